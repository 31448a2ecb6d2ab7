/*
 * Builds the list of recorded R/R output documents under four keys. ListaRecetarios registers one
 * mode for all four keys, and DescribirRecetarios fills a DescripcionLista for each key: the
 * output-kind filter, the search columns, the selection with its joins, the sort, and the
 * hand-over of the chosen row. The remembered search column lives in ColumnaBusquedaRre's static
 * and is shared by every opening during the run. Each description resets it when it points at the
 * period. Under the correction key, the hand-over first asks RechazoCorreccionRecetario, which
 * checks the month's IMM and then its REPES.
 */
#include "listas/ListaRecetarios.h"

#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralGuardas.h"
#include "datos/Sql.h"
#include "datos/Globales.h"
#include "catalogos/FrmOtrLis.h"
#include "interfaz/ReceptoresLista.h"
#include "listas/PiezasConsulta.h"
#include "plataforma/Mensajes.h"

#include <QDateEdit>

namespace listas {

namespace {

// The list's name, handed to ListaDocumentos::nombre by ListaRecetarios.
const QString kNombre = QStringLiteral("FrmOtrLisRre");

// The output kinds listed: R/R at the pharmacy and at a community kit.
constexpr int kSalidaFarmacia = 1;
// Both kinds are bound as values of the filter and never written into the statement.
constexpr int kSalidaBotiquin = 2;

// The grid's columns that the hand-overs read.
enum ColumnaRre {
  // Each value is the index of a field in d.seleccion and must follow its order: kColRegistro 6 is
  // a.SalFch, kColTipo 11 is a.SalRre, kColObsId 12 is a.ObsId.
  kColId = 0,
  kColNumero,
  kColDocumento,
  kColFuente,
  kColPrograma,
  kColPaciente,
  kColRegistro,
  kColAtencion,
  kColAlta,
  kColFinId,
  kColPrgId,
  kColTipo,
  kColObsId,
};

// The kind is written "+a.SalTip" so that SQLite never reads the outputs by
// their kind's index: R/R are nearly every output, and through that index the
// opening would sort all of them to show its newest 50, where reading the
// outputs newest first stops at the 50th (and a search reads them once).
void DescribirRecetarios(DescripcionLista& d, const QString& clave) {
  // Only the distribution and rational-use keys narrow the kind. "DudRepRre", "AdmModRre" and any
  // other key take the last branch and list both kinds.
  if (clave == kRreDistribucion) {
    d.titulo = QStringLiteral("Lista de Recetario/Recibo (Distribución)");
    d.banner = QStringLiteral("OtrLisRreDis.jpg");
    d.filtro = {{QStringLiteral("+a.SalTip = ?")}, {kSalidaBotiquin}};
  } else if (clave == kRreUsoRacional) {
    d.titulo = QStringLiteral("Lista de Recetario/Recibo (Uso Racional)");
    d.banner = QStringLiteral("OtrLisRreUso.jpg");
    d.filtro = {{QStringLiteral("+a.SalTip = ?")}, {kSalidaFarmacia}};
  } else {
    d.titulo = QStringLiteral("Lista de Recetario/Recibo");
    d.banner = QStringLiteral("OtrLisRreDud.jpg");
    // Two placeholders take the two kinds in order: 1, then 2.
    d.filtro = {{QStringLiteral("+a.SalTip IN (?, ?)")}, {kSalidaFarmacia, kSalidaBotiquin}};
  }
  // The order of these nine columns fixes their indexes, so the Periodo entry must stay at index 8
  // to match kColumnaPeriodoRre.
  d.columnas = {TresCajas(QStringLiteral("Nº Doc./Nº R/R/Nº"), QStringLiteral("a.SalDoc"), QStringLiteral("a.SalNro"),
                          QStringLiteral("a.SalId")),
                NombreTresCajas(QStringLiteral("Paciente"), QStringLiteral("d"), QStringLiteral("Pac")),
                UnaCaja(QStringLiteral("Código (Otro Registro)"), QStringLiteral("d.PacOtr")),
                FechaTresCajas(QStringLiteral("Fecha de Registro"), QStringLiteral("a.SalFch")),
                FechaTresCajas(QStringLiteral("Fecha de Atención"), QStringLiteral("a.SalAte")),
                FechaTresCajas(QStringLiteral("Fecha de Alta"), QStringLiteral("a.SalAlt")),
                UnaCaja(QStringLiteral("F. / Reposición"), QStringLiteral("b.FinNom")),
                UnaCaja(QStringLiteral("Programa"), QStringLiteral("c.PrgSgs")),
                Periodo(QStringLiteral("Periodo"), QStringLiteral("a.SalFch"))};
  // The column last chosen, but never the period: a list opens on its
  // newest documents.
  if (ColumnaBusquedaRre() == kColumnaPeriodoRre) ColumnaBusquedaRre() = 0;
  // Read after the reset above, so a remembered 8 opens on column 0.
  d.columnaInicial = ColumnaBusquedaRre();
  // A negative index leaves the remembered column as it was.
  d.recordarColumna = [](int indice) {
    if (indice >= 0) ColumnaBusquedaRre() = indice;
  };
  // ifnull keeps one missing name part from turning the whole patient cell NULL: a patient with no
  // PacApe shows as "Name  (code)".
  d.seleccion = QStringLiteral(
      "a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, ifnull(d.PacNom, '') || ' ' || "
      "ifnull(d.PacApe, '') || ' (' || ifnull(d.PacOtr, '') || ')', a.SalFch, a.SalAte, a.SalAlt, "
      "a.FinId, a.PrgId, a.SalRre, a.ObsId");
  d.tablas = QStringLiteral("TblSalidas AS a, TblFinanciamiento AS b, TblProgramas AS c, TblPacientes AS d");
  // These are inner joins, so an output whose source, programme or patient row is missing is not
  // listed. "a.SalId > 0" drops keys of zero and below.
  d.uniones = {QStringLiteral("a.FinId = b.FinId"), QStringLiteral("a.PrgId = c.PrgId"),
               QStringLiteral("a.PacId = d.PacId"), QStringLiteral("a.SalId > 0")};
  // The highest key comes first. Together with "+a.SalTip", this lets the opening stop at its 50th
  // row.
  d.orden = QStringLiteral("a.SalId DESC");
  d.mensajeInicial = QStringLiteral("No hay recetario/recibo registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay recetario/recibo con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),         QStringLiteral("Nº R/R"),
               QStringLiteral("Nº Doc."),    QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"),   QStringLiteral("Paciente"),
               QStringLiteral("Fecha Reg."), QStringLiteral("Fecha Ate."),
               QStringLiteral("Fecha Alt."), QStringLiteral("FinId"),
               QStringLiteral("PrgId"),      QStringLiteral("SalRre"),
               QStringLiteral("ObsId")};
  // A width of 0 hides the four id columns, which only the hand-over reads.
  d.anchos = {700, 800, 1000, 2000, 1570, 4700, 1000, 1000, 1000, 0, 0, 0, 0};
  // The pickers open on the day of the last ledger movement.
  d.alCargar = [](FrmOtrLis& lista) {
    // Without the pickers, or when the local database does not open, the pickers keep the dates
    // they had.
    if (!lista.DtpIni || !AbrirBaseLocal()) return;
    QDate ultima;
    // A database error is swallowed, and ultima stays invalid.
    try {
      ultima = QDate::fromString(ObtenerUltimaFechaMovimiento(), QStringLiteral("dd/MM/yyyy"));
    } catch (const ErrorBaseDatos&) {
    }
    // Runs whether the read succeeded or threw, so the connection opened above is always closed.
    CerrarConexion();
    // Also covers a date text that is not in dd/MM/yyyy form, which fromString returns as invalid.
    if (!ultima.isValid()) ultima = QDate::currentDate();
    lista.DtpIni->setDate(ultima);
    lista.DtpFin->setDate(ultima);
  };

  // Only the correction key checks the month's reports before handing over.
  if (clave == kRreCorreccion) {
    d.devolver = [clave](const Fila& f) {
      // The month is that of the registration date. Any non-empty text refuses the row and is
      // shown as an error.
      const QString rechazo = RechazoCorreccionRecetario(f.Fecha(kColRegistro).month());
      if (!rechazo.isEmpty()) {
        MostrarError(rechazo);
        return;
      }
      // A null receptor (no correction window under the key) drops the row silently.
      if (auto* r = ReceptorDeClave<ReceptorRecetarioCorreccion>(clave))
        r->CargarRecetarioAdmMod(f.Entero(kColId), f.Texto(kColNumero), f.Texto(kColDocumento), f.Texto(kColPrograma),
                                 f.Texto(kColRegistro), f.Texto(kColAtencion), f.Texto(kColAlta),
                                 int(f.Entero(kColFinId)), int(f.Entero(kColPrgId)), int(f.Entero(kColTipo)));
    };
  } else {
    // The three view keys hand the number as an integer and add the source text and the
    // observation key, which the correction does not receive.
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorRecetario>(clave))
        r->CargarRecetarioDudRep(f.Entero(kColId), int(f.Entero(kColNumero)), f.Texto(kColDocumento),
                                 f.Texto(kColFuente), f.Texto(kColPrograma), f.Texto(kColRegistro),
                                 f.Texto(kColAtencion), f.Texto(kColAlta), int(f.Entero(kColFinId)),
                                 int(f.Entero(kColPrgId)), int(f.Entero(kColTipo)), f.Entero(kColObsId));
    };
  }
}

}  // namespace

// A function-local static: it starts at 0 and keeps its value for the whole run.
int& ColumnaBusquedaRre() {
  static int columna = 0;
  return columna;
}

// IMM is checked before REPES. For month 3 with both saved, the text names "IMM" and only that.
QString RechazoCorreccionRecetario(int mes, bool abrir) {
  const QString texto =
      QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (%1) del mes de %2.");
  // Each check may throw ErrorBaseDatos to the caller; nothing here catches it.
  if (ExisteInformeImm(mes, abrir)) return texto.arg(QStringLiteral("IMM"), NombreMes(mes));
  if (ExisteInformeFopo(mes, abrir)) return texto.arg(QStringLiteral("REPES"), NombreMes(mes));
  // An empty string means the correction may go ahead.
  return QString();
}

ListaDocumentos ListaRecetarios() {
  ListaDocumentos l;
  l.nombre = kNombre;
  l.titulo = QStringLiteral("Lista de Recetario/Recibo");
  // One mode serves all four keys. DescribirRecetarios receives the key and chooses from it.
  l.modos = {{{kRreDistribucion, kRreUsoRacional, kRreReportes, kRreCorreccion}, DescribirRecetarios}};
  return l;
}

}  // namespace listas
