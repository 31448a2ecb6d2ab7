/*
 * Builds the description of the services pick list from three globals read once per call: the
 * caller's key (OpcionActual), the financing source (IdFinanciamiento) and the programme
 * (IdPrograma). The description carries the query pieces, the search boxes, the grid's titles and
 * widths, and callbacks that FrmOtrLis runs. devolver hands the chosen row to the receiver
 * registered under the key. supresion asks before removing and writes through QuitarPrestacion.
 * The button closes the list before opening the selection dialog. MostrarListaPrestaciones passes
 * the builder itself, not its result, to FrmOtrLis::Mostrar.
 */
#include "catalogos/ListaPrestaciones.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisPre");

// The kind of service (PreSts of the national row) each key takes: from
// `desde` to `hasta`.
struct Clase {
  const char* clave;
  int desde;
  int hasta;
};
// A key missing from this table gets no PreSts condition and so sees every kind; "UsoRrp" sees
// only kind 1, "UsoRrs" kinds 1 to 4.
const Clase kClases[] = {
    {"UsoRrs", 1, 4},       {"DisDesRrs", 1, 4}, {"AdmModRre", 1, 4},    {"UsoRrp", 1, 1},
    {"DisDesRrp", 1, 1},    {"UsoPreLab", 2, 2}, {"AdmModPreLab", 2, 2}, {"UsoPreIma", 3, 3},
    {"AdmModPreIma", 3, 3}, {"UsoPreSer", 4, 4}, {"AdmModPreSer", 4, 4}, {"UsoPreTra", 5, 5},
    {"AdmModPreTra", 5, 5}, {"UsoPrePro", 6, 6}, {"AdmModPrePro", 6, 6},
};

// Key, code and name; and the same with the cost.
const QStringList kRecetas{QStringLiteral("DisDesRrs"), QStringLiteral("UsoRrs"), QStringLiteral("DisDesRrp"),
                           QStringLiteral("UsoRrp"), QStringLiteral("AdmModRre")};
// Keys in neither this list nor kRecetas get no devolver callback, so nothing is handed back under
// them.
const QStringList kServicios{QStringLiteral("UsoPreLab"),    QStringLiteral("UsoPreIma"),
                             QStringLiteral("UsoPreSer"),    QStringLiteral("UsoPrePro"),
                             QStringLiteral("AdmModPreLab"), QStringLiteral("AdmModPreIma"),
                             QStringLiteral("AdmModPreSer"), QStringLiteral("AdmModPrePro"),
                             QStringLiteral("UsoPreTra"),    QStringLiteral("AdmModPreTra")};

// The source of the programmes.
constexpr int kFuenteProgramas = 2;

}  // namespace

// The state write and the last-use stamp share one PuntoGuardado, and Confirmar is reached only
// after both calls return. The id is narrowed to int for GuardarEstadoPrestacion.
void QuitarPrestacion(long long id) {
  PuntoGuardado punto;
  GuardarEstadoPrestacion(int(id), 0);
  RegistrarUltimoUso();
  punto.Confirmar();
}

DescripcionLista ListaPrestaciones() {
  const QString clave = OpcionActual;
  const int fuente = IdFinanciamiento;
  const int programa = IdPrograma;
  DescripcionLista d;
  d.nombre = kNombre;
  // Only source 2 gets the programme title and banner; every other source value gets the plain
  // ones.
  if (fuente == kFuenteProgramas) {
    d.titulo = QStringLiteral("Lista de Selección de Servicios PROGRAMA");
    d.banner = QStringLiteral("OtrLisPrePrp.jpg");
  } else {
    d.titulo = QStringLiteral("Lista de Selección de Servicios");
    d.banner = QStringLiteral("OtrLisPrePrs.jpg");
  }

  d.columnas = {UnaCaja(QStringLiteral("Código"), QStringLiteral("a.PreCod")),
                TresCajas(QStringLiteral("Servicio"), QStringLiteral("b.PreNom"), QStringLiteral("c.GruNom"),
                          QStringLiteral("d.TipNom")),
                UnaCaja(QStringLiteral("Costo"), QStringLiteral("b.PreCos"), ModoCriterio::Costo)};
  // Starts on the search column remembered from the last opening. recordarColumna stores only
  // non-negative indices, so a negative one leaves the remembered column as it was.
  d.columnaInicial = ColumnaBusquedaPre;
  d.recordarColumna = [](int indice) {
    if (indice >= 0) ColumnaBusquedaPre = indice;
  };

  d.seleccion = QStringLiteral("a.PreId, a.PreCod, b.PreNom, b.PreCos, c.GruNom, d.TipNom");
  d.tablas = QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d");
  d.uniones = {QStringLiteral("a.PreAct = 1"), QStringLiteral("a.PreCod = b.PreCod"),
               QStringLiteral("b.GruCod = c.GruCod"), QStringLiteral("b.TipCod = d.TipCod")};
  // The placeholders bind in order to fuente, programa, fuente, programa, so the selection row (a)
  // and the national row (b) must both belong to the same source and programme.
  d.filtro = {{QStringLiteral("a.FinId = ?"), QStringLiteral("a.PrgId = ?"), QStringLiteral("b.FinId = ?"),
               QStringLiteral("b.PrgId = ?")},
              {fuente, programa, fuente, programa}};
  // The loop does not stop at the first match; every matching entry appends its own BETWEEN with
  // two values. For "UsoPreLab" this adds "b.PreSts BETWEEN ? AND ?" bound to 2 and 2.
  for (const Clase& c : kClases) {
    if (clave != QLatin1String(c.clave)) continue;
    d.filtro.condiciones << QStringLiteral("b.PreSts BETWEEN ? AND ?");
    d.filtro.valores << c.desde << c.hasta;
  }
  d.orden = OrdenEspanol(QStringLiteral("b.PreNom"));

  d.mensajeBusqueda = QStringLiteral("No hay servicios con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay servicios seleccionados.");

  d.titulos = {QStringLiteral("Id"),    QStringLiteral("Código"), QStringLiteral("Servicio"),
               QStringLiteral("Costo"), QStringLiteral("Grupo"),  QStringLiteral("Tipo")};
  // Titles and widths run parallel to the six selected columns. Width 0 hides PreId while
  // f.Entero(0) still reads it.
  d.anchos = {0, 700, 7500, 600, 3500, 1500};

  if (kRecetas.contains(clave)) {
    // Row columns as selected: 0 PreId, 1 PreCod, 2 PreNom, 3 PreCos; this receiver takes no cost.
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPrestacion>(clave))
        r->CargarPrestacion(f.Entero(0), f.Texto(1), f.Texto(2));
    };
  } else if (kServicios.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPrestacionCosto>(clave))
        r->CargarPrestacion(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3));
    };
  }

  d.supresion.preguntas = [](const Fila&) {
    return QList<Pregunta>{
        {QStringLiteral("¿Desea quitar este servicio de la lista de selección?"), QStringLiteral("Que")}};
  };
  // An empty returned text reports no refusal, so the removal is always taken as done once
  // QuitarPrestacion returns.
  d.supresion.escribir = [](const Fila& f) {
    QuitarPrestacion(f.Entero(0));
    return QString();
  };
  d.supresion.exito = QStringLiteral("El servicio se quitó correctamente.");
  d.supresion.ajustarControles = false;

  d.boton.nombre = QStringLiteral("CmdSeleccionar");
  d.boton.texto = QStringLiteral("&Seleccionar");
  d.boton.ayuda = QStringLiteral("Seleccionar servicios.");
  // The list closes first; the dialog works on the source and programme the
  // opening window left.
  d.boton.accion = [](FrmOtrLis& lista) {
    lista.DescargarYLuego([] { AbrirVentanaModal(QStringLiteral("OtrSelPre")); });
  };
  return d;
}

}  // namespace listas

void MostrarListaPrestaciones(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisPre"), listas::ListaPrestaciones, padre);
}
