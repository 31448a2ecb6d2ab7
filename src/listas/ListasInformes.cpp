/*
 * Builds and registers eight lists of saved reports. Three cover the working year: IMM, REPES and
 * CPT. Two are per-source variants, IMM-F and CPT-F. Three span every year: balance controls,
 * programmings and quotation requests. Each list is a ListaDocumentos whose modes fill a
 * DescripcionLista. Shared helpers choose one of two layouts, add the working-year filter, and
 * attach delete rules: SuprimirUltimo allows only the first row of an opening that has not
 * searched yet, while SuprimirCualquiera allows any row. A chosen row goes either to the
 * saved-reports viewer through Visor or to the window open under a fixed key.
 * RegistrarListasInformes puts each list's factory into the window registry under its constant.
 */
#include "listas/ListasInformes.h"

#include <QList>
#include <memory>

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "informes/VisorInformes.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/InformesGuardados.h"
#include "listas/PiezasConsulta.h"
#include "plataforma/Grilla.h"

namespace listas {

namespace {

// ---- The two windows ------------------------------------------------------------------------------

// The national reports' list: 7200 × 3225 twips, the caption painted
// across the top, one search box.
DisposicionLista DisposicionAngosta() {
  DisposicionLista l;
  // All sizes are in twips: the client area is 7200 wide and 3225 high.
  l.cliente = QSize(7200, 3225);
  l.banner = QRect(0, 0, 7200, 420);
  l.cboCol = QRect(1050, 450, 2030, 315);
  l.txtBus = QRect(3090, 450, 1140, 315);
  // The three boxes share the single box's span: 3090 + 1140 = 4230, and the third ends at 3860 +
  // 370 = 4230.
  l.txtBu1 = QRect(3090, 450, 370, 315);
  l.txtBu2 = QRect(3475, 450, 370, 315);
  l.txtBu3 = QRect(3860, 450, 370, 315);
  // Starts 10 twips after the boxes end at 4230.
  l.cmdBuscar = QRect(4240, 450, 495, 315);
  l.chkBus = QRect(4880, 510, 195, 195);
  l.vfxLis = QRect(80, 840, 7050, 1560);
  l.cmdAceptar = QRect(4080, 2580, 1460, 375);
  // Ends at 5640 + 1460 = 7100, inside the 7200 width.
  l.cmdCancelar = QRect(5640, 2580, 1460, 375);
  return l;
}

// The balance controls', programmings' and quotation requests' list:
// 14250 × 6000 twips under a banner, the three boxes of a name or a date in
// the single box's place.
DisposicionLista DisposicionAmplia() {
  DisposicionLista l;
  l.cliente = QSize(14250, 6000);
  l.banner = QRect(0, 0, 14250, 420);
  l.cboCol = QRect(1050, 450, 3720, 315);
  l.txtBus = QRect(4790, 450, 6490, 315);
  // Contiguous boxes: 4790 to 6950, 6950 to 9110, then 9110 to 11290, ten twips past the single
  // box's end at 4790 + 6490 = 11280.
  l.txtBu1 = QRect(4790, 450, 2160, 315);
  l.txtBu2 = QRect(6950, 450, 2160, 315);
  l.txtBu3 = QRect(9110, 450, 2180, 315);
  // Starts where the third box ends, at 11290.
  l.cmdBuscar = QRect(11290, 450, 495, 315);
  l.chkBus = QRect(11930, 510, 195, 195);
  l.vfxLis = QRect(75, 840, 14100, 4340);
  l.cmdAceptar = QRect(11130, 5360, 1460, 375);
  // Ends at 12690 + 1460 = 14150, inside the 14250 width.
  l.cmdCancelar = QRect(12690, 5360, 1460, 375);
  return l;
}

// ---- Deleting ------------------------------------------------------------------------------------------

struct TextosSupresion {
  QString cerrado;   // the refusal while a closed year is consulted
  QString pregunta;  // the first question, "Que", before the row's name
  QString seguro;    // the second, "Exc"
  // Copied into the rule's exito for display after a delete.
  QString exito;
};

// Both questions name the row by the cell of `columna`.
void Preguntar(ReglaSupresion& r, const TextosSupresion& t, int columna) {
  // GestionesCerradas is read each time the rule runs, not when the list is described.
  r.rechazoPrevio = [cerrado = t.cerrado] { return GestionesCerradas ? cerrado : QString(); };
  // Both texts are copied into the lambda. The row's name comes from column `columna` at the
  // moment of asking.
  r.preguntas = [t, columna](const Fila& f) {
    return QList<Pregunta>{{t.pregunta + f.Texto(columna) + QStringLiteral("?"), QStringLiteral("Que")},
                           {t.seguro + f.Texto(columna) + QStringLiteral("?"), QStringLiteral("Exc")}};
  };
  r.exito = t.exito;
}

// Delete of the newest report only: row 1 of the list as it opened, until
// the first search (even an empty one) of this opening.
void SuprimirUltimo(DescripcionLista& d, const TextosSupresion& t, int columna,
                    std::function<void(const Fila&)> eliminar) {
  // Shared so that alLlenar and actua see one flag, which each call of SuprimirUltimo creates
  // anew.
  auto sinBuscar = std::make_shared<bool>(true);
  // This replaces any earlier alLlenar of the description. A fill with busqueda false leaves the
  // flag unchanged.
  d.alLlenar = [sinBuscar](FrmOtrLis&, bool busqueda) {
    if (busqueda) *sinBuscar = false;
  };
  // For example, row 1 after a search, or row 2 before one, is not offered for delete.
  d.supresion.actua = [sinBuscar](const Fila& f) { return *sinBuscar && f.numero == 1; };
  Preguntar(d.supresion, t, columna);
  // The eliminar function is moved into the lambda. An exception it throws leaves before the empty
  // return.
  d.supresion.escribir = [eliminar = std::move(eliminar)](const Fila& f) {
    eliminar(f);
    return QString();
  };
}

// Delete of any row, searched or not, named by its number.
void SuprimirCualquiera(DescripcionLista& d, const TextosSupresion& t, void (*eliminar)(long long)) {
  // Column 0, the row's number, names it in both questions.
  Preguntar(d.supresion, t, 0);
  d.supresion.escribir = [eliminar](const Fila& f) {
    // Only the key in column 0 reaches the delete function.
    eliminar(f.Entero(0));
    return QString();
  };
}

// ---- The national reports of the working year ------------------------------------------------------

// What the three lists of one kind share: the window, the year's headers
// joined to their year, newest first.
void DescribirDelAnio(DescripcionLista& d, const QString& titulo, const QString& tablas, const QStringList& uniones) {
  // Every list of the working year uses the narrow window.
  d.disposicion = DisposicionAngosta();
  d.titulo = titulo;
  d.tablas = tablas;
  d.uniones = uniones;
  // GestionActual is bound as a value, read when the list is described.
  d.filtro.condiciones = {QStringLiteral("b.GesNro = ?")};
  d.filtro.valores = {GestionActual};
}

// The viewer the chosen report goes to: the one open, whatever key it
// serves (one window serves the five and may show another report than the
// one it was opened for); with none open, one opened through the registry
// under `clave`, the viewer's key of this list. OpcionActual is kept: a
// per-source list's loader reads its key there.
VisorInformesGuardados* Visor(const QString& clave) {
  // Saved so that the key set below does not outlive this call.
  const QString opcion = OpcionActual;
  // The key is changed only when no viewer is open. An open viewer is reused whatever key it was
  // opened for.
  if (!VisorInformesAbierto()) OpcionActual = clave;
  VisorInformesGuardados* visor = TraerVisorInformes(clave);
  // Restored even when TraerVisorInformes returns null.
  OpcionActual = opcion;
  return visor;
}

// A list that always serves the one key `clave`: it does not read
// OpcionActual.
ListaDocumentos ListaFija(const QString& nombre, const QString& clave,
                          std::function<void(DescripcionLista&, const QString&)> describir) {
  ListaDocumentos l;
  l.nombre = nombre;
  // The key is fixed, so the list never reads OpcionActual.
  l.clave = [clave] { return clave; };
  l.modos = {{{clave}, std::move(describir)}};
  return l;
}

void DescribirImm(DescripcionLista& d, const QString&) {
  DescribirDelAnio(d, QStringLiteral("Lista de Reportes (IMM)"), QStringLiteral("TblIMMs AS a, TblGestion AS b"),
                   {QStringLiteral("a.GesId = b.GesId")});
  // The one search column is the month text.
  d.columnas = {UnaCaja(QStringLiteral("Mes"), QStringLiteral("a.IMMMes"))};
  // Row layout: 0 key, 1 number, 2 month, 3 year; the hand-over and the delete read these indexes.
  d.seleccion = QStringLiteral("a.IMMId, a.IMMNro, a.IMMMes, b.GesNro");
  d.orden = QStringLiteral("a.IMMId DESC");
  d.mensajeInicial = QStringLiteral("No hay (IMM) registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay (IMM) con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes"), QStringLiteral("Gestión")};
  // Width 0 hides the key and the number.
  d.anchos = {0, 0, 5700, 980};
  d.devolver = [](const Fila& f) {
    // A null viewer drops the row.
    if (VisorInformesGuardados* visor = Visor(QStringLiteral("DudRepImm")))
      visor->CargarImm(f.Entero(0), int(f.Entero(1)), f.Texto(2));
  };
  // Captured when the list is described, so the delete uses this year even if GestionActual
  // changes later.
  const int gestion = GestionActual;
  // Column 2, the month, names the row in the questions.
  SuprimirUltimo(d,
                 {QStringLiteral("No se puede eliminar el (IMM) en modo GESTIONES CERRADAS."),
                  QStringLiteral("¿Desea eliminar el (IMM) de "),
                  QStringLiteral("¿Esta totalmente seguro que desea eliminar el (IMM) de "),
                  QStringLiteral("El (IMM) se eliminó correctamente.")},
                 2, [gestion](const Fila& f) {
                   // The grid held twelve reports when December was deleted.
                   EliminarImm(f.Entero(0), int(f.Entero(1)), gestion, f.filas >= 12);
                 });
  // A quarter's last month waits until the quarter's CPT is deleted.
  d.supresion.reparo = [](const Fila& f) {
    // A zero quarter means the month closes none, and the delete may go on.
    const int trimestre = TrimestreCierre(int(f.Entero(1)));
    // Passing true makes the CPT check open and close the live database itself.
    if (trimestre == 0 || !ExisteInformeCpt(trimestre, true)) return QString();
    // For example, if TrimestreCierre returns 1 and that CPT exists, the text names the month from
    // column 2 and OrdinalTrimestre(1).
    return QStringLiteral("Antes de eliminar el (IMM) de %1 debe eliminar el (CPT) del %2 trimestre.")
        .arg(f.Texto(2), OrdinalTrimestre(trimestre));
  };
}

void DescribirRps(DescripcionLista& d, const QString&) {
  DescribirDelAnio(d, QStringLiteral("Lista de Reportes (REPES)"), QStringLiteral("TblFOPOs AS a, TblGestion AS b"),
                   {QStringLiteral("a.GesId = b.GesId")});
  // The one search column is the reported month.
  d.columnas = {UnaCaja(QStringLiteral("Mes"), QStringLiteral("a.FOPOMes"))};
  d.seleccion = QStringLiteral("a.FOPOId, a.FOPONro, a.FOPOMes, b.GesNro");
  d.orden = QStringLiteral("a.FOPOId DESC");
  d.mensajeInicial = QStringLiteral("No hay (REPES) registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay (REPES) con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes reportado"), QStringLiteral("Gestión")};
  d.anchos = {0, 0, 5700, 980};
  // The key "DudRepRps" is used only when no viewer is open.
  d.devolver = [](const Fila& f) {
    if (VisorInformesGuardados* visor = Visor(QStringLiteral("DudRepRps")))
      visor->CargarRps(f.Entero(0), int(f.Entero(1)), f.Texto(2));
  };
  // The REPES delete takes only the key; it needs neither the number nor the year and has no
  // reparo.
  SuprimirUltimo(d,
                 {QStringLiteral("No se puede eliminar el (REPES) en modo GESTIONES CERRADAS."),
                  QStringLiteral("¿Desea eliminar el (REPES) de "),
                  QStringLiteral("¿Esta totalmente seguro que desea eliminar el (REPES) de "),
                  QStringLiteral("El (REPES) se eliminó correctamente.")},
                 2, [](const Fila& f) { EliminarRps(f.Entero(0)); });
}

void DescribirCpt(DescripcionLista& d, const QString&) {
  DescribirDelAnio(d, QStringLiteral("Lista de Reportes (CPT)"), QStringLiteral("TblCPTs AS a, TblGestion AS b"),
                   {QStringLiteral("a.GesId = b.GesId")});
  // Three search columns: quarter, maximum level and minimum level.
  d.columnas = {UnaCaja(QStringLiteral("Trimestre"), QStringLiteral("a.CPTTri")),
                UnaCaja(QStringLiteral("Nivel Máximo"), QStringLiteral("a.CPTMax")),
                UnaCaja(QStringLiteral("Nivel Mínimo"), QStringLiteral("a.CPTMin"))};
  // Row layout: 0 key, 1 number, 2 quarter, 3 maximum, 4 minimum, 5 year.
  d.seleccion = QStringLiteral("a.CPTId, a.CPTNro, a.CPTTri, a.CPTMax, a.CPTMin, b.GesNro");
  d.orden = QStringLiteral("a.CPTId DESC");
  d.mensajeInicial = QStringLiteral("No hay (CPT) registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay suministros con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"),           QStringLiteral("Nro"),          QStringLiteral("Trimestre"),
               QStringLiteral("Nivel Máximo"), QStringLiteral("Nivel Mínimo"), QStringLiteral("Gestión")};
  // Width 0 hides the key and the number.
  d.anchos = {0, 0, 3300, 1200, 1200, 980};
  d.devolver = [](const Fila& f) {
    // The viewer gets the quarter and both levels; the year in column 5 is not passed.
    if (VisorInformesGuardados* visor = Visor(QStringLiteral("DudRepCpt")))
      visor->CargarCpt(f.Entero(0), int(f.Entero(1)), f.Texto(2), f.Texto(3), f.Texto(4));
  };
  // Captured when the list is described, like the IMM's year.
  const int gestion = GestionActual;
  SuprimirUltimo(d,
                 {QStringLiteral("No se puede eliminar el (CPT) en modo GESTIONES CERRADAS."),
                  QStringLiteral("¿Desea eliminar el (CPT) del "),
                  QStringLiteral("¿Esta totalmente seguro que desea eliminar el (CPT) del "),
                  QStringLiteral("El (CPT) se eliminó correctamente.")},
                 2, [gestion](const Fila& f) { EliminarCpt(f.Entero(0), int(f.Entero(1)), gestion); });
}

// ---- Per source -----------------------------------------------------------------------------------------

// What a per-source key stands for: the source's number handed to the
// viewer (1 S, 3 V, 0 all; 2 the programmes) and the text shown for it.
struct Fuente {
  // Left at 0 for the every-source case.
  int id = 0;
  QString texto;
};

// Only the key's last letter counts: "DudRepIms" gives 1 with FinanciamientoS, "DudRepImv" gives 3
// with FinanciamientoV, and "DudRepImo" gives 0 with "TODAS".
Fuente FuenteDeClave(const QString& clave) {
  if (clave.endsWith(QLatin1Char('s'))) return {1, FinanciamientoS};
  if (clave.endsWith(QLatin1Char('v'))) return {3, FinanciamientoV};
  return {0, QStringLiteral("TODAS")};
}

// The source's text in every row, written by the program after the query
// (a quote in a source's name never reaches the statement).
void RotularFuente(DescripcionLista& d, const QString& texto, int columna) {
  // Row 0 is the grid's header, so rows from 1 on are written. This runs after each fill, searched
  // or not.
  d.alLlenar = [texto, columna](FrmOtrLis& lista, bool) {
    for (int r = 1; r < lista.VfxLis->Rows(); ++r) lista.VfxLis->SetTextMatrix(r, columna, texto);
  };
}

// Per programme: latest period first, programmes by acronym within it.
QString OrdenProgramas(const QString& numero) {
  // For the IMM-F this gives "a.IMPNro DESC, " followed by OrdenEspanol("c.PrgSgs").
  return numero + QStringLiteral(" DESC, ") + OrdenEspanol(QStringLiteral("c.PrgSgs"));
}

const QStringList kUnionesPrograma{QStringLiteral("a.GesId = b.GesId"), QStringLiteral("a.PrgId = c.PrgId")};

void DescribirImf(DescripcionLista& d, const QString& clave) {
  // Only "DudRepImp" reads the per-programme table. The other three keys read the IMMs themselves.
  const bool programas = clave == QLatin1String("DudRepImp");
  DescribirDelAnio(d, QStringLiteral("Lista de Reportes (IMM-F)"),
                   programas ? QStringLiteral("TblIMPs AS a, TblGestion AS b, TblProgramas AS c")
                             : QStringLiteral("TblIMMs AS a, TblGestion AS b"),
                   programas ? kUnionesPrograma : QStringList{QStringLiteral("a.GesId = b.GesId")});
  if (programas) {
    d.columnas = {UnaCaja(QStringLiteral("Mes"), QStringLiteral("a.IMPMes")),
                  UnaCaja(QStringLiteral("Programa"), QStringLiteral("c.PrgSgs"))};
    // Row layout: 0 key, 1 number, 2 month, 3 acronym, 4 year, 5 source 2, 6 programme key.
    d.seleccion = QStringLiteral("a.IMPId, a.IMPNro, a.IMPMes, c.PrgSgs, b.GesNro, 2, a.PrgId");
    // Sorted by the report's number rather than its key, latest period first.
    d.orden = OrdenProgramas(QStringLiteral("a.IMPNro"));
  } else {
    const Fuente fuente = FuenteDeClave(clave);
    d.columnas = {UnaCaja(QStringLiteral("Mes"), QStringLiteral("a.IMMMes"))};
    // An empty column 3 holds the place that RotularFuente fills. The source's number is an
    // integer written into the statement, and the programme key is 0.
    d.seleccion = QStringLiteral("a.IMMId, a.IMMNro, a.IMMMes, '', b.GesNro, %1, 0").arg(fuente.id);
    d.orden = QStringLiteral("a.IMMId DESC");
    // Column 3 matches the '' placeholder above.
    RotularFuente(d, fuente.texto, 3);
  }
  d.mensajeInicial = QStringLiteral("No hay (IMM-F) registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay (IMM-F) con esa búsqueda.");
  d.titulos = {
      QStringLiteral("Id"),      QStringLiteral("Nro"),   QStringLiteral("Mes"),  QStringLiteral("F. / Reposición"),
      QStringLiteral("Gestión"), QStringLiteral("FinId"), QStringLiteral("PrgId")};
  d.anchos = {0, 0, 2000, 3700, 980, 0, 0};
  // Column 3 holds either the acronym or the source text; columns 5 and 6 give the source and
  // programme numbers.
  d.devolver = [](const Fila& f) {
    if (VisorInformesGuardados* visor = Visor(QStringLiteral("DudRepImf")))
      visor->CargarImf(f.Entero(0), int(f.Entero(1)), f.Texto(2), f.Texto(3), int(f.Entero(5)), int(f.Entero(6)));
  };
  // Cancel leaves OpcionActual at "DudRepImf", whichever of the four keys opened the list.
  d.alCancelar = [] { OpcionActual = QStringLiteral("DudRepImf"); };
}

void DescribirCpf(DescripcionLista& d, const QString& clave) {
  // Only "DudRepCpp" reads the per-programme table.
  const bool programas = clave == QLatin1String("DudRepCpp");
  DescribirDelAnio(d, QStringLiteral("Lista de Reportes (CPT-F)"),
                   programas ? QStringLiteral("TblCPPs AS a, TblGestion AS b, TblProgramas AS c")
                             : QStringLiteral("TblCPTs AS a, TblGestion AS b"),
                   programas ? kUnionesPrograma : QStringList{QStringLiteral("a.GesId = b.GesId")});
  if (programas) {
    d.columnas = {UnaCaja(QStringLiteral("Trimestre"), QStringLiteral("a.CPPTri")),
                  UnaCaja(QStringLiteral("Programa"), QStringLiteral("c.PrgSgs"))};
    // Row layout: 0 key, 1 number, 2 quarter, 3 acronym, 4 maximum, 5 minimum, 6 year, 7 source 2,
    // 8 programme key.
    d.seleccion = QStringLiteral("a.CPPId, a.CPPNro, a.CPPTri, c.PrgSgs, a.CPPMax, a.CPPMin, b.GesNro, 2, a.PrgId");
    d.orden = OrdenProgramas(QStringLiteral("a.CPPNro"));
  } else {
    const Fuente fuente = FuenteDeClave(clave);
    d.columnas = {UnaCaja(QStringLiteral("Trimestre"), QStringLiteral("a.CPTTri"))};
    // Same layout as the programme case, with '' in column 3 for RotularFuente and 0 as the
    // programme key.
    d.seleccion = QStringLiteral("a.CPTId, a.CPTNro, a.CPTTri, '', a.CPTMax, a.CPTMin, b.GesNro, %1, 0").arg(fuente.id);
    d.orden = QStringLiteral("a.CPTId DESC");
    RotularFuente(d, fuente.texto, 3);
  }
  d.mensajeInicial = QStringLiteral("No hay (CPT-F) registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay (CPT-F) con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nro"),
               QStringLiteral("Trimestre reportado"),
               QStringLiteral("F. / Reposición"),
               QStringLiteral("Nivel Max."),
               QStringLiteral("Nivel Min."),
               QStringLiteral("Gestión"),
               QStringLiteral("FinId"),
               QStringLiteral("PrgId")};
  // The source's column gives the three titles beside it what they need.
  d.anchos = {0, 0, 1600, 2530, 930, 870, 750, 0, 0};
  d.devolver = [](const Fila& f) {
    if (VisorInformesGuardados* visor = Visor(QStringLiteral("DudRepCpf")))
      visor->CargarCpf(f.Entero(0), int(f.Entero(1)), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), int(f.Entero(7)),
                       int(f.Entero(8)));
  };
  // Cancel leaves OpcionActual at "DudRepCpf", whichever key opened the list.
  d.alCancelar = [] { OpcionActual = QStringLiteral("DudRepCpf"); };
}

// ---- Every year: balance controls, programmings, quotation requests ---------------------------------

// The wide window under any key; its mode fills it under its own.
ListaDocumentos ListaAmplia(const QString& nombre, const QString& clave,
                            std::function<void(DescripcionLista&, const QString&)> describir) {
  ListaDocumentos l;
  l.nombre = nombre;
  l.titulo = QStringLiteral("Lista de Reportes");
  // Runs under any key, so even a key outside the mode gets the wide window.
  l.comun = [](DescripcionLista& d, const QString&) { d.disposicion = DisposicionAmplia(); };
  l.modos = {{{clave}, std::move(describir)}};
  return l;
}

// The name of the person of `alias` (a table of `prefijo`Nom, Ape, Apm)
// joined by blanks; empty when the person's row is missing.
QString NombreOpcional(const QString& alias, const QString& prefijo, const QString& clave) {
  // With alias b, prefix "Dsr" and key "DsrId", a control with no responsible row has a NULL
  // b.DsrId after the LEFT JOIN and shows ''.
  return QStringLiteral("CASE WHEN %1.%2 IS NULL THEN '' ELSE %3 END")
      .arg(alias, clave, NombreCompleto(alias, prefijo));
}

// A source's name, "TODAS" for what was saved for every source (FinId 0,
// which has no row of its own).
QString NombreFuente() { return QStringLiteral("CASE WHEN a.FinId = 0 THEN 'TODAS' ELSE b.FinNom END"); }

// The rows of a known source or of every source, with their programme.
const QStringList kUnionesFuente{QStringLiteral("(a.FinId = 0 OR b.FinId IS NOT NULL)"),
                                 QStringLiteral("a.PrgId = c.PrgId")};

// The date searches with three boxes under the title "Fecha".
ColumnaBusqueda ColumnaFecha(const QString& campo) { return FechaTresCajas(QStringLiteral("Fecha"), campo); }

// Column 1, chosen at load: the responsible or the source.
constexpr int kColumnaInicialAmplia = 1;

void DescribirAdm(DescripcionLista& d, const QString&) {
  d.titulo = QStringLiteral("Lista de Reportes (Control de Saldos (FIM/GAM))");
  d.banner = QStringLiteral("OtrLisAdmSal.jpg");
  // There is no working-year filter, so controls of every year are listed.
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.SalId")),
                NombreTresCajas(QStringLiteral("Responsable (FIM)"), QStringLiteral("b"), QStringLiteral("Dsr")),
                NombreTresCajas(QStringLiteral("Representante (GAM)"), QStringLiteral("c"), QStringLiteral("Rep")),
                ColumnaFecha(QStringLiteral("a.SalFch"))};
  // Column 1 is the responsible's name.
  d.columnaInicial = kColumnaInicialAmplia;
  // A control whose responsible or representative is gone is listed with
  // that name empty.
  d.seleccion = QStringLiteral("a.SalId, a.SalNom, ") +
                NombreOpcional(QStringLiteral("b"), QStringLiteral("Dsr"), QStringLiteral("DsrId")) +
                QStringLiteral(", ") +
                NombreOpcional(QStringLiteral("c"), QStringLiteral("Rep"), QStringLiteral("RepId")) +
                QStringLiteral(", a.SalObs, a.SalFch, a.SalTip");
  // Both LEFT JOINs keep every control, including one whose responsible or representative row is
  // missing.
  d.tablas = QStringLiteral(
      "TblSaldos AS a LEFT JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
      "LEFT JOIN TblRepresentantes AS c ON a.RepId = c.RepId");
  d.orden = QStringLiteral("a.SalId DESC");
  d.limite = 0;
  d.mensajeInicial = QStringLiteral("No hay control de saldos registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay control de saldos con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),
               QStringLiteral("Tipo de control"),
               QStringLiteral("Responsable (FIM)"),
               QStringLiteral("Representante (GAM)"),
               QStringLiteral("Observaciones"),
               QStringLiteral("Fecha"),
               QStringLiteral("Tipo")};
  // Observaciones (4) and Tipo (6) are hidden but still read by the hand-over and the delete rule.
  d.anchos = {800, 5000, 3500, 3500, 0, 1000, 0};
  d.devolver = [](const Fila& f) {
    // The hand-over goes only to a ReceptorControlSaldos open under "AdmRepSal"; otherwise the row
    // is dropped.
    if (auto* ventana = ReceptorDeClave<ReceptorControlSaldos>(QStringLiteral("AdmRepSal")))
      ventana->CargarControlSaldos(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5),
                                   int(f.Entero(6)));
  };
  // Any row may be deleted, searched or not, by its key in column 0.
  SuprimirCualquiera(d,
                     {QStringLiteral("No se puede eliminar el control de saldos en modo GESTIONES CERRADAS."),
                      QStringLiteral("¿Desea eliminar el control de saldos Nº "),
                      QStringLiteral("¿Esta totalmente seguro que desea eliminar el control de saldos Nº "),
                      QStringLiteral("El control de saldos se eliminó correctamente.")},
                     EliminarControlSaldos);
  // Only the personal regularisations are deleted here.
  d.supresion.error = [](const Fila& f) {
    constexpr int kPersonal = 3;
    // Any type other than 3 is refused with a text naming the control's kind from column 1.
    return f.Entero(6) == kPersonal ? QString()
                                    : QStringLiteral("No se puede eliminar el control de saldos (%1).").arg(f.Texto(1));
  };
}

void DescribirPgs(DescripcionLista& d, const QString&) {
  d.titulo = QStringLiteral("Lista de Reportes (Consumo Histórico)");
  d.banner = QStringLiteral("OtrLisPgsCon.jpg");
  // Column 1 searches the same CASE expression that the selection shows, so "TODAS" finds the
  // FinId 0 rows.
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.PgsId")),
                UnaCaja(QStringLiteral("F. / Reposición"), NombreFuente()),
                UnaCaja(QStringLiteral("Programa de Salud"), QStringLiteral("c.PrgSgs")),
                UnaCaja(QStringLiteral("Periodo"), QStringLiteral("a.PgsPer")),
                UnaCaja(QStringLiteral("Clasificación"), QStringLiteral("a.PgsCla")),
                ColumnaFecha(QStringLiteral("a.PgsFch"))};
  d.columnaInicial = kColumnaInicialAmplia;
  d.seleccion = QStringLiteral("a.PgsId, ") + NombreFuente() +
                QStringLiteral(", c.PrgSgs, a.PgsPer, a.PgsPro, a.PgsCla, a.PgsFch");
  // The financing table is LEFT JOINed so that FinId 0, which has no row there, still reaches the
  // WHERE.
  d.tablas =
      QStringLiteral("TblProgramaciones AS a LEFT JOIN TblFinanciamiento AS b ON a.FinId = b.FinId, TblProgramas AS c");
  // A row passes with FinId 0 or with a matching source, and it always needs a programme row.
  d.uniones = kUnionesFuente;
  d.orden = QStringLiteral("a.PgsId DESC");
  d.mensajeInicial = QStringLiteral("No hay programaciones registradas.");
  d.mensajeBusqueda = QStringLiteral("No hay programaciones con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),      QStringLiteral("F. / Reposición"), QStringLiteral("Programa de Salud"),
               QStringLiteral("Periodo"), QStringLiteral("Programados"),     QStringLiteral("Clasificación"),
               QStringLiteral("Fecha")};
  // Every selected column is shown; none is hidden.
  d.anchos = {400, 2000, 2000, 3000, 2400, 3000, 1000};
  d.devolver = [](const Fila& f) {
    if (auto* visor = ReceptorDeClave<ReceptorProgramaciones>(QStringLiteral("ProRepCon")))
      visor->CargarProgramaciones(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), f.Texto(6));
  };
  SuprimirCualquiera(d,
                     {QStringLiteral("No se puede eliminar la programación en modo GESTIONES CERRADAS."),
                      QStringLiteral("¿Desea eliminar la programación Nº "),
                      QStringLiteral("¿Esta totalmente seguro que desea eliminar la programación Nº "),
                      QStringLiteral("La programación se eliminó correctamente.")},
                     EliminarProgramacion);
}

void DescribirAdq(DescripcionLista& d, const QString&) {
  d.titulo = QStringLiteral("Lista de Reportes (Solicitud de Cotización)");
  d.banner = QStringLiteral("OtrLisAdqCot.jpg");
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.CotId")),
                UnaCaja(QStringLiteral("F. / Reposición"), NombreFuente()),
                UnaCaja(QStringLiteral("Programa de Salud"), QStringLiteral("c.PrgSgs")),
                UnaCaja(QStringLiteral("Tipo de Solicitud"), QStringLiteral("a.CotTip")),
                UnaCaja(QStringLiteral("Lista de Suministros"), QStringLiteral("a.CotLis")),
                UnaCaja(QStringLiteral("Clasificación"), QStringLiteral("a.CotCla")),
                ColumnaFecha(QStringLiteral("a.CotFch"))};
  d.columnaInicial = kColumnaInicialAmplia;
  // Row layout: 0 key, 1 source, 2 acronym, 3 type, 4 supplies list, 5 requested, 6
  // classification, 7 date.
  d.seleccion = QStringLiteral("a.CotId, ") + NombreFuente() +
                QStringLiteral(", c.PrgSgs, a.CotTip, a.CotLis, a.CotSol, a.CotCla, a.CotFch");
  d.tablas =
      QStringLiteral("TblCotizaciones AS a LEFT JOIN TblFinanciamiento AS b ON a.FinId = b.FinId, TblProgramas AS c");
  d.uniones = kUnionesFuente;
  d.orden = QStringLiteral("a.CotId DESC");
  d.mensajeInicial = QStringLiteral("No hay cotizaciones registradas.");
  d.mensajeBusqueda = QStringLiteral("No hay cotizaciones con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),
               QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa de Salud"),
               QStringLiteral("Tipo Solicitud"),
               QStringLiteral("Lista Suministros"),
               QStringLiteral("Solicitados"),
               QStringLiteral("Clasificación"),
               QStringLiteral("Fecha")};
  // Every column is shown, including "Solicitados".
  d.anchos = {800, 2000, 2000, 2000, 2000, 1000, 3000, 1000};
  // The date goes fourth, ahead of the columns shown before it.
  d.devolver = [](const Fila& f) {
    if (auto* visor = ReceptorDeClave<ReceptorCotizaciones>(QStringLiteral("AdqRepCot")))
      visor->CargarCotizaciones(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(7), f.Texto(3), f.Texto(4), f.Texto(5),
                                f.Texto(6));
  };
  SuprimirCualquiera(d,
                     {QStringLiteral("No se puede eliminar la solicitud de cotización en modo GESTIONES CERRADAS."),
                      QStringLiteral("¿Desea eliminar la solicitud de cotización Nº "),
                      QStringLiteral("¿Esta totalmente seguro que desea eliminar la solicitud de cotización Nº "),
                      QStringLiteral("La solicitud de cotización se eliminó correctamente.")},
                     EliminarCotizacion);
}

}  // namespace

ListaDocumentos ListaImm() {
  // Each fixed list serves only its own viewer key and reads no OpcionActual.
  return ListaFija(QStringLiteral("FrmOtrLisImm"), QStringLiteral("DudRepImm"), DescribirImm);
}
ListaDocumentos ListaRps() {
  return ListaFija(QStringLiteral("FrmOtrLisRps"), QStringLiteral("DudRepRps"), DescribirRps);
}
ListaDocumentos ListaCpt() {
  return ListaFija(QStringLiteral("FrmOtrLisCpt"), QStringLiteral("DudRepCpt"), DescribirCpt);
}

ListaDocumentos ListaImf() {
  ListaDocumentos l;
  l.nombre = QStringLiteral("FrmOtrLisImf");
  l.titulo = QStringLiteral("Lista de Reportes (IMM-F)");
  // Sets the narrow window for any key. DescribirDelAnio sets the same layout again for the four
  // keys served.
  l.comun = [](DescripcionLista& d, const QString&) { d.disposicion = DisposicionAngosta(); };
  // One mode for the four keys; DescribirImf tells the programme key from the source keys by its
  // text.
  l.modos = {{{QStringLiteral("DudRepIms"), QStringLiteral("DudRepImp"), QStringLiteral("DudRepImv"),
               QStringLiteral("DudRepImo")},
              DescribirImf}};
  return l;
}

ListaDocumentos ListaCpf() {
  ListaDocumentos l;
  l.nombre = QStringLiteral("FrmOtrLisCpf");
  l.titulo = QStringLiteral("Lista de Reportes (CPT-F)");
  l.comun = [](DescripcionLista& d, const QString&) { d.disposicion = DisposicionAngosta(); };
  // Same scheme as the IMM-F: DescribirCpf reads the key and chooses its table.
  l.modos = {{{QStringLiteral("DudRepCps"), QStringLiteral("DudRepCpp"), QStringLiteral("DudRepCpv"),
               QStringLiteral("DudRepCpo")},
              DescribirCpf}};
  return l;
}

ListaDocumentos ListaAdm() {
  // Each wide list serves one key, the one its hand-over window is opened under.
  return ListaAmplia(QStringLiteral("FrmOtrLisAdm"), QStringLiteral("AdmRepSal"), DescribirAdm);
}
ListaDocumentos ListaPgs() {
  return ListaAmplia(QStringLiteral("FrmOtrLisPgs"), QStringLiteral("ProRepCon"), DescribirPgs);
}
ListaDocumentos ListaAdq() {
  return ListaAmplia(QStringLiteral("FrmOtrLisAdq"), QStringLiteral("AdqRepCot"), DescribirAdq);
}

void RegistrarListasInformes() {
  // Pairs each registry constant with the function that builds its list.
  const QList<std::pair<QString, ListaDocumentos (*)()>> listas{
      {kListaImm, ListaImm}, {kListaRps, ListaRps}, {kListaCpt, ListaCpt}, {kListaImf, ListaImf},
      {kListaCpf, ListaCpf}, {kListaAdm, ListaAdm}, {kListaPgs, ListaPgs}, {kListaAdq, ListaAdq}};
  // The factory calls the list function each time the window is created, so each window starts
  // from a fresh description.
  for (const auto& [clave, lista] : listas) RegistrarVentana(clave, [lista] { return CrearListaDocumentos(lista()); });
}

}  // namespace listas
