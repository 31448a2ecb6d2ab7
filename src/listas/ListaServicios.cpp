/*
 * Describes the list of output documents of kinds 4 to 8 for ten keys held in a static table.
 * ClaseServiciosDe finds a key's entry, and DescribirServicios fills the list from it. Viewer keys
 * hand the row to FrmUsoRep and may delete it: first a REPES warning, then two questions, then
 * EliminarDocumentoServicios. Modification keys hand the row to FrmUsoPre, or to FrmUsoPreTra for
 * kind 7, but only while the month's REPES is absent. Every REPES check opens and closes the live
 * database itself.
 */
#include "listas/ListaServicios.h"

#include <QList>
#include <QWidget>

#include "datos/AvisoErrorBase.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPre.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRep.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/PiezasConsulta.h"
#include "plataforma/Mensajes.h"

namespace listas {

namespace {

namespace cs = columnas_servicios;

// The list's name, handed to ListaDocumentos::nombre.
const QString kNombre = QStringLiteral("FrmOtrLisPrc");

// "Nº Documento", the second search column, is chosen at load.
constexpr int kColumnaInicial = 1;

// The emergency transfers' output kind: their own modification window.
constexpr int kTipoTraslado = 7;

// Built once on the first call. ClaseServiciosDe returns pointers into this static, and they stay
// valid for the run.
const QList<ClaseServicios>& Clases() {
  static const QList<ClaseServicios> clases{
      {QStringLiteral("UsoRepPreLab"), QStringLiteral("Lista de Reportes (Laboratorio)"),
       QStringLiteral("OtrLisPrcLab.jpg"), 4, QStringLiteral("Laboratorio"), true},
      {QStringLiteral("UsoRepPreIma"), QStringLiteral("Lista de Reportes (Imágenes y Gabinete)"),
       QStringLiteral("OtrLisPrcIma.jpg"), 5, QStringLiteral("Imágenes y Gabinete"), true},
      {QStringLiteral("UsoRepPreSer"), QStringLiteral("Lista de Reportes (Banco de Sangre)"),
       QStringLiteral("OtrLisPrcSer.jpg"), 6, QStringLiteral("Banco de Sangre"), true},
      {QStringLiteral("UsoRepPrePro"), QStringLiteral("Lista de Reportes (Promoción de la Salud)"),
       QStringLiteral("OtrLisPrcPro.jpg"), 8, QStringLiteral("Promoción de la Salud"), true},
      {QStringLiteral("UsoRepPreTra"), QStringLiteral("Lista de Reportes (Traslados de Emergencia)"),
       QStringLiteral("OtrLisPrcTra.jpg"), 7, QStringLiteral("Traslados de Emergencia"), true},
      {QStringLiteral("AdmModPreLab"), QStringLiteral("Servicios Complementarios de Laboratorio"),
       QStringLiteral("OtrModPrcLab.jpg"), 4, QStringLiteral("Laboratorio"), false},
      {QStringLiteral("AdmModPreIma"), QStringLiteral("Servicios Complementarios de Imágenes y Gabinete"),
       QStringLiteral("OtrModPrcIma.jpg"), 5, QStringLiteral("Imágenes y Gabinete"), false},
      {QStringLiteral("AdmModPreSer"), QStringLiteral("Servicios Complementarios de Banco de Sangre"),
       QStringLiteral("OtrModPrcSer.jpg"), 6, QStringLiteral("Banco de Sangre"), false},
      {QStringLiteral("AdmModPrePro"), QStringLiteral("Servicios Complementarios de Promoción de la Salud"),
       QStringLiteral("OtrModPrcPro.jpg"), 8, QStringLiteral("Promoción de la Salud"), false},
      {QStringLiteral("AdmModPreTra"), QStringLiteral("Servicios Complementarios de Traslados de Emergencia"),
       QStringLiteral("OtrModPrcTra.jpg"), 7, QStringLiteral("Traslados de Emergencia"), false},
  };
  // Five viewer keys first, then five modification keys; the order becomes the list's key order in
  // ListaServicios.
  return clases;
}

// The statements of a delete, in order: ledger row, service lines,
// diagnosis lines (a document has lines of one kind, but none may be left
// under a deleted key), the document.
const char* const kTablasEliminadas[] = {"TblMovimiento", "TblRelSalPre", "TblRelSalDia", "TblSalidas"};

// Whether the working year's REPES of the month of the row's date exists;
// it opens and closes the live database itself. A failure to read it is
// reported and counts as present, so nothing goes ahead on a guess.
bool ExisteRepesFila(const Fila& fila) {
  // Passing true makes the check open and close the live database itself.
  try {
    return ExisteInformeFopo(fila.Fecha(cs::kFecha).month(), true);
  } catch (const ErrorBaseDatos& e) {
    // The error is shown before the row is treated as blocked.
    MostrarErrorBase(e);
    return true;
  }
}

// "&Aceptar" of a modification key: refused, naming kind and month, while
// the month's REPES exists; otherwise the document goes to the window open
// under the key.
void EntregarModificacion(const ClaseServicios& clase, const Fila& f) {
  const QDate fecha = f.Fecha(cs::kFecha);
  // Stays false only if the read succeeds and finds no REPES.
  bool repes = false;
  try {
    repes = ExisteInformeFopo(fecha.month(), true);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    // A failed read drops the hand-over, unlike ExisteRepesFila, which counts it as present.
    return;
  }
  if (repes) {
    // The refusal names the kind in lower case and the month of the row's date.
    MostrarError(RechazoModificacionServicios(clase, fecha));
    return;
  }
  // Whatever window is open under the key; the casts below check that it is the expected class.
  QWidget* abierta = VentanaAbierta(clase.clave);
  if (clase.tipoSalida == kTipoTraslado) {
    auto* ventana = dynamic_cast<FrmUsoPreTra*>(abierta);
    // A null window or one of another class is reported by AvisarSinReceptor with the expected
    // class name, and nothing is loaded.
    if (!ventana) return AvisarSinReceptor(clase.clave, "FrmUsoPreTra");
    // The date is passed as a QDate. The source and programme keys are narrowed to int, and the
    // representative and observation keys stay long long.
    ventana->CargarPrestacionesComTra(f.Entero(cs::kId), f.Texto(cs::kNumero), f.Texto(cs::kDocumento),
                                      f.Texto(cs::kFuente), f.Texto(cs::kPrograma), f.Texto(cs::kRepresentante), fecha,
                                      f.Entero(cs::kIdRepresentante), f.Entero(cs::kIdObservacion),
                                      int(f.Entero(cs::kIdFuente)), int(f.Entero(cs::kIdPrograma)));
    // Ends here so a transfer never reaches the FrmUsoPre path.
    return;
  }
  auto* ventana = dynamic_cast<FrmUsoPre*>(abierta);
  if (!ventana) return AvisarSinReceptor(clase.clave, "FrmUsoPre");
  // Same arguments as the transfer call, in the same order.
  ventana->CargarPrestacionesCom(f.Entero(cs::kId), f.Texto(cs::kNumero), f.Texto(cs::kDocumento), f.Texto(cs::kFuente),
                                 f.Texto(cs::kPrograma), f.Texto(cs::kRepresentante), fecha,
                                 f.Entero(cs::kIdRepresentante), f.Entero(cs::kIdObservacion),
                                 int(f.Entero(cs::kIdFuente)), int(f.Entero(cs::kIdPrograma)));
}

// "&Aceptar" of a viewer key: the document goes to the services viewer.
void EntregarVista(const ClaseServicios& clase, const Fila& f) {
  // The viewer must be an FrmUsoRep open under the key, or the row goes nowhere.
  auto* visor = dynamic_cast<FrmUsoRep*>(VentanaAbierta(clase.clave));
  if (!visor) return AvisarSinReceptor(clase.clave, "FrmUsoRep");
  QString tipo = f.Texto(cs::kTipo);
  // The viewer gets the month name of column 6 instead of the date, plus the kind text bound into
  // column 3.
  visor->CargarPrestacionesCom(f.Entero(cs::kId), f.Texto(cs::kNumero), f.Texto(cs::kDocumento), tipo,
                               f.Texto(cs::kFuente), f.Texto(cs::kPrograma), f.Texto(cs::kMes),
                               f.Texto(cs::kRepresentante), f.Entero(cs::kIdObservacion), int(f.Entero(cs::kIdFuente)),
                               int(f.Entero(cs::kIdPrograma)));
}

}  // namespace

// Linear search over the ten entries; the first entry whose key matches wins.
const ClaseServicios* ClaseServiciosDe(const QString& clave) {
  for (const ClaseServicios& c : Clases()) {
    if (c.clave == clave) return &c;
  }
  return nullptr;
}

namespace {

void DescribirServicios(DescripcionLista& d, const QString& clave) {
  // Set before the lookup, so an unknown key still has column 1 chosen but no title, columns or
  // query.
  d.columnaInicial = kColumnaInicial;
  const ClaseServicios* clase = ClaseServiciosDe(clave);
  // With no class, devolver and the delete rule stay unset, so the list neither hands over nor
  // deletes.
  if (!clase) return;
  d.titulo = clase->titulo;
  d.banner = clase->banner;
  const QString fecha = QStringLiteral("a.SalFch");
  // Six search columns. The date column takes three boxes and the representative's name takes
  // three as well.
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.SalNro")),
                UnaCaja(QStringLiteral("Nº Documento"), QStringLiteral("a.SalDoc")),
                UnaCaja(QStringLiteral("F. / Reposición"), QStringLiteral("c.FinSgs")),
                UnaCaja(QStringLiteral("Programa"), QStringLiteral("d.PrgSgs")),
                NombreTresCajas(QStringLiteral("Representante"), QStringLiteral("b"), QStringLiteral("Rep")),
                FechaTresCajas(QStringLiteral("Fecha"), fecha)};
  // The kind text is column 3 of every row: bound, first of the values.
  d.seleccion = QStringLiteral("a.SalId, a.SalNro, a.SalDoc, ?, c.FinSgs, d.PrgSgs, ") + NombreMesSql(fecha) +
                QStringLiteral(", ") + NombreCompleto(QStringLiteral("b"), QStringLiteral("Rep")) +
                QStringLiteral(", a.SalFch, a.RepId, a.ObsId, a.FinId, a.PrgId");
  d.tablas = QStringLiteral("TblSalidas AS a, TblRepresentantes AS b, TblFinanciamiento AS c, TblProgramas AS d");
  d.uniones = {QStringLiteral("a.RepId = b.RepId"), QStringLiteral("a.FinId = c.FinId"),
               QStringLiteral("a.PrgId = d.PrgId")};
  // "a.SalId > 0" drops keys of zero and below from every key's list.
  d.filtro.condiciones = {QStringLiteral("a.SalTip = ?"), QStringLiteral("a.SalId > 0")};
  // Values follow the order of the placeholders. For "UsoRepPreLab" that is "Laboratorio" for
  // column 3, then 4 for a.SalTip.
  d.filtro.valores = {clase->tipo, clase->tipoSalida};
  // The highest key comes first.
  d.orden = QStringLiteral("a.SalId DESC");
  d.mensajeInicial = QStringLiteral("No hay servicios complementarios registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay servicios complementarios con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nº"),
               QStringLiteral("Nº de Doc."),
               QStringLiteral("Servicios Complementarios"),
               QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"),
               QStringLiteral("Mes"),
               QStringLiteral("Representante"),
               QStringLiteral("Fecha"),
               QStringLiteral("RepId"),
               QStringLiteral("ObsId"),
               QStringLiteral("FinId"),
               QStringLiteral("PrgId")};
  // A width of 0 hides the Id column and the four trailing keys, which only the hand-overs read.
  d.anchos = {0, 800, 1000, 3000, 2000, 2000, 1000, 3000, 1000, 0, 0, 0, 0};

  // Copied by value so each lambda holds its own entry, not a pointer into the table.
  const ClaseServicios c = *clase;
  // Modification keys set no delete rule, so Delete has nothing to run under them.
  if (!c.vista) {
    d.devolver = [c](const Fila& f) { EntregarModificacion(c, f); };
    return;
  }
  d.devolver = [c](const Fila& f) { EntregarVista(c, f); };
  // Only the viewer's keys delete.
  d.supresion.aviso = [c](const Fila& f) {
    // When the REPES exists or cannot be read, the warning names the kind and the month; an empty
    // text lets the delete go on.
    return ExisteRepesFila(f) ? AvisoEliminacionServicios(c.tipo, f.Fecha(cs::kFecha)) : QString();
  };
  d.supresion.preguntas = [c](const Fila& f) {
    // For the laboratory and document number 15 this gives "Laboratorio Nº: 15?".
    const QString documento = c.tipo + QStringLiteral(" Nº: ") + f.Texto(cs::kNumero) + QStringLiteral("?");
    return QList<Pregunta>{
        {QStringLiteral("¿Desea eliminar los servicios complementarios de ") + documento, QStringLiteral("Que")},
        {QStringLiteral("¿Esta totalmente seguro que desea eliminar los servicios complementarios de ") + documento,
         QStringLiteral("Exc")}};
  };
  d.supresion.escribir = [c](const Fila& f) {
    // The kind and the number go into the audit row written inside the delete.
    EliminarDocumentoServicios(f.Entero(cs::kId), c.tipo, int(f.Entero(cs::kNumero)));
    return QString();
  };
  d.supresion.exito = QStringLiteral("Los servicios complementarios se eliminaron correctamente.");
}

}  // namespace

// The list offers the ten keys in table order, all described by one function.
ListaDocumentos ListaServicios() {
  ListaDocumentos l;
  l.nombre = kNombre;
  l.titulo = QStringLiteral("Lista de Reportes");
  QStringList claves;
  for (const ClaseServicios& c : Clases()) claves << c.clave;
  l.modos = {{claves, DescribirServicios}};
  return l;
}

QString RechazoModificacionServicios(const ClaseServicios& clase, const QDate& fecha) {
  // For the laboratory and a row dated in March this gives "…de laboratorio sin antes eliminar el
  // (REPES) del mes de " followed by NombreMes(3) and a full stop.
  return QStringLiteral("No puede modificar servicios complementarios de ") + clase.tipo.toLower() +
         QStringLiteral(" sin antes eliminar el (REPES) del mes de ") + NombreMes(fecha.month()) + QStringLiteral(".");
}

QString AvisoEliminacionServicios(const QString& tipo, const QDate& fecha) {
  // Unlike the refusal, the kind keeps its original case here.
  return QStringLiteral("Antes de eliminar los servicios complementarios de ") + tipo +
         QStringLiteral(" debe eliminar el (REPES) de ") + NombreMes(fecha.month()) + QStringLiteral(".");
}

void EliminarDocumentoServicios(long long salId, const QString& tipo, int numero) {
  // Every statement below runs inside this transaction. An exception leaves the function before
  // Confirmar.
  Transaccion t;
  // Goes in the order of kTablasEliminadas, so the document row goes last, after every row that
  // refers to its key.
  for (const char* tabla : kTablasEliminadas)
    EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE SalId = ?").arg(QLatin1String(tabla)), {salId});
  // The audit key is read inside the same transaction as the deletes.
  const long long id = ObtenerNuevoIdModificacion();
  RegistrarModificacion(int(id), QStringLiteral("Salidas (PC-") + tipo + QStringLiteral(")"),
                        QStringLiteral("Eliminación"), numero);
  // Only reached after all four deletes and the audit row succeed.
  t.Confirmar();
}

}  // namespace listas
