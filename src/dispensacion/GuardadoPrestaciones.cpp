/*
 * Maps a window key to the kind of complementary-services document, then writes new documents and
 * modifications or reads saved ones back into the window. ClaseServiciosDeClave turns the key into
 * the kind's codes and texts. The window fills a DocumentoServicios with those codes and passes it
 * to GuardarDocumentoServicios or ModificarDocumentoServicios. Each of these runs its writes
 * inside one Transaccion and puts the in-memory NivelRestriccion back when any step throws. For a
 * modification, LeerCabeceraServicios and one of the two grid loaders read the document back.
 * AjustarCostosGrilla must follow the loader, because it reinterprets the Tarifa column that the
 * loader fills with the stored RelCos.
 */
#include "dispensacion/GuardadoPrestaciones.h"

#include <QSqlQuery>

#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace {

// The grid's columns.
constexpr int kColUnitario = 4;
constexpr int kColTotal = 5;
constexpr int kColTarifa = 6;
// The seven columns are Id, code, name, quantity, unit cost, total and tariff. Both loaders'
// SELECT lists yield exactly these seven values, in this order.
constexpr int kColumnas = 7;

// The source whose services depend on the programme.
constexpr int kFuenteProgramas = 2;

// One complementary-services kind: the three-letter suffix of the window key that selects it, its
// SalRre and SalTip codes, and its title and lower-case name as UTF-8 text.
struct Clase {
  const char* sufijo;
  int salRre;
  int salTip;
  const char* titulo;
  const char* nombre;
};
// Searched by the key's last three characters. For example, "AdmModPreIma" ends in "Ima", which
// gives SalRre 7, SalTip 5 and the title "Imágenes y Gabinete".
const Clase kClases[] = {
    {"Lab", 6, 4, "Laboratorio", "laboratorio"},
    {"Ima", 7, 5, "Imágenes y Gabinete", "imágenes y gabinete"},
    {"Ser", 8, 6, "Banco de Sangre", "banco de sangre"},
    {"Pro", 10, 8, "Promoción de la Salud", "promoción de la salud"},
};

// Wraps a message of this file's own in ErrorBaseDatos, the type a failing statement throws, with
// an empty statement text. A caller therefore catches one type for both cases.
ErrorBaseDatos ErrorPropio(const QString& texto) {
  return ErrorBaseDatos(QSqlError(texto, QString(), QSqlError::StatementError), QString());
}

}  // namespace

// Accepts only "UsoPre" plus three characters (9 in all) or "AdmModPre" plus three (12 in all),
// and the last three must match a kClases suffix. Any other key returns the default ClaseServicios
// with salRre 0. This includes a key of the right length with an unknown suffix, such as
// "UsoPreXyz".
ClaseServicios ClaseServiciosDeClave(const QString& clave) {
  ClaseServicios c;
  const bool registro = clave.startsWith(QLatin1String("UsoPre")) && clave.size() == 9;
  const bool modificacion = clave.startsWith(QLatin1String("AdmModPre")) && clave.size() == 12;
  if (!registro && !modificacion) return c;
  const QString sufijo = clave.right(3);
  for (const Clase& k : kClases) {
    if (sufijo != QLatin1String(k.sufijo)) continue;
    const QString titulo = QString::fromUtf8(k.titulo);
    const QString nombre = QString::fromUtf8(k.nombre);
    c.modificacion = modificacion;
    c.salRre = k.salRre;
    c.salTip = k.salTip;
    // The caption joins the key family's menu path to the kind's title, e.g. "Uso Racional >
    // Servicios Complementarios > Laboratorio".
    c.titulo = (modificacion ? QStringLiteral("Administración > Modificaciones > Servicios Complementarios > ")
                             : QStringLiteral("Uso Racional > Servicios Complementarios > ")) +
               titulo;
    // The banner always uses the register prefix, so a modification key shows the same picture as
    // the register key of its kind.
    c.banner = QStringLiteral("UsoPre") + sufijo;
    c.nombre = nombre;
    c.nombreAuditoria = titulo;
    // The blood-bank and health-promotion modifications ask with two blanks
    // before "modificaciones", as they always did.
    if (!modificacion) {
      c.pregunta =
          QStringLiteral("¿Desea guardar los servicios complementarios de ") + nombre + QStringLiteral(" Nº Doc: ");
    } else {
      // SalRre 8 and 10 are blood bank and health promotion; only these two get the text with the
      // double blank.
      const bool dosBlancos = k.salRre == 8 || k.salRre == 10;
      c.pregunta = (dosBlancos ? QStringLiteral("¿Desea guardar las  modificaciones de servicios complementarios de ")
                               : QStringLiteral("¿Desea guardar las modificaciones de servicios complementarios de ")) +
                   nombre + QStringLiteral(" Nº Doc: ");
    }
    c.visor = QStringLiteral("UsoRepPre") + sufijo;
    return c;
  }
  return c;
}

namespace {

// Its result is the flag that every relation call of a save receives. A modification deletes and
// rewrites with this one value, so both steps work on the same kind of relation rows. The globals
// change only for source 2 with service lines; otherwise they keep whatever they held before.
bool LineasPrestacionesGuardado(const DocumentoServicios& d) {
  const bool prestaciones = LineasSonPrestaciones(d.fuente, d.programa, false);
  // The pick lists and the viewer read the source and programme of the
  // document just written.
  if (d.fuente == kFuenteProgramas && prestaciones) {
    IdFinanciamiento = kFuenteProgramas;
    IdPrograma = d.programa;
  }
  return prestaciones;
}

// EtapaSiguienteServicios returns 0 when the current level has no next stage, and then nothing is
// recorded. RegistrarRestriccion can move NivelRestriccion, which is why both savers take a
// snapshot of it before they start.
void AvanzarEtapa() {
  const int etapa = EtapaSiguienteServicios(NivelRestriccion);
  if (etapa != 0) RegistrarRestriccion(etapa);
}

}  // namespace

// GuardarObservacion runs before the insert, because the insert's ObsId column reads
// UltimoIdObservacion.
long long GuardarDocumentoServicios(const DocumentoServicios& d) {
  const int nivelPrevio = NivelRestriccion;
  try {
    Transaccion t;
    GuardarObservacion(d.observacion);
    const long long salId = ObtenerNuevoIdSalida();
    const QString fecha = FormatearFechaSql(d.fecha);
    // A services document has no patient, dispenser, prescriber, community kit, age or totals, so
    // these columns get 0. One date fills SalFch, SalAte and SalAlt. SalNro comes from toLongLong,
    // which gives 0 for text that isn't a number.
    InsertarFila(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), salId},
                                                {QStringLiteral("SalRre"), d.salRre},
                                                {QStringLiteral("SalNro"), d.numero.toLongLong()},
                                                {QStringLiteral("SalTip"), d.salTip},
                                                {QStringLiteral("FinId"), d.fuente},
                                                {QStringLiteral("PrgId"), d.programa},
                                                {QStringLiteral("BqsId"), 0},
                                                {QStringLiteral("PacId"), 0},
                                                {QStringLiteral("DsrId"), 0},
                                                {QStringLiteral("PsrId"), 0},
                                                {QStringLiteral("RepId"), d.representante},
                                                {QStringLiteral("SalAno"), 0},
                                                {QStringLiteral("SalMes"), 0},
                                                {QStringLiteral("SalDia"), 0},
                                                {QStringLiteral("SalTot"), QStringLiteral("0")},
                                                {QStringLiteral("SalCos"), QStringLiteral("0")},
                                                {QStringLiteral("SalDoc"), d.documento},
                                                {QStringLiteral("ObsId"), UltimoIdObservacion},
                                                {QStringLiteral("SalFch"), fecha},
                                                {QStringLiteral("SalAte"), fecha},
                                                {QStringLiteral("SalAlt"), fecha}});
    // Order within the transaction: the ledger row, then the relation rows, the stage and the
    // last-use stamp. A throw at any of them skips Confirmar.
    RegistrarMovimientoServicio(salId, d.fuente, d.programa, d.fecha);
    RegistrarRelacionLineas(salId, d.lineas, LineasPrestacionesGuardado(d));
    AvanzarEtapa();
    RegistrarUltimoUso();
    t.Confirmar();
    return salId;
  } catch (...) {
    // Only the in-memory level is restored here; the database side rests on the unconfirmed
    // Transaccion.
    NivelRestriccion = nivelPrevio;
    throw;
  }
}

void ModificarDocumentoServicios(const DocumentoServicios& d, const QString& nombreAuditoria) {
  const int nivelPrevio = NivelRestriccion;
  try {
    Transaccion t;
    GuardarObservacion(d.observacion);
    // Only the representative, document text and observation are rewritten; ActualizarFilas
    // returns how many rows the update changed.
    const int cambiadas = ActualizarFilas(QStringLiteral("TblSalidas"),
                                          {{QStringLiteral("RepId"), d.representante},
                                           {QStringLiteral("SalDoc"), d.documento},
                                           {QStringLiteral("ObsId"), UltimoIdObservacion}},
                                          QStringLiteral("SalId = ?"), {d.salId});
    // Zero changed rows means no header has this key. The throw comes before any relation row is
    // deleted.
    if (cambiadas != 1) throw ErrorPropio(QStringLiteral("El documento ya no existe."));
    const bool prestaciones = LineasPrestacionesGuardado(d);
    // The old relation rows are deleted before the current lines are written again, so a line
    // removed in the window leaves no row behind.
    EliminarRelacionLineas(d.salId, prestaciones);
    RegistrarRelacionLineas(d.salId, d.lineas, prestaciones);
    RegistrarModificacion(int(ObtenerNuevoIdModificacion()), nombreAuditoria, QStringLiteral("Modificación"),
                          int(d.salId));
    AvanzarEtapa();
    RegistrarUltimoUso();
    t.Confirmar();
  } catch (...) {
    NivelRestriccion = nivelPrevio;
    throw;
  }
}

// The SalRre filter makes a key of another kind return nullopt. The LEFT JOINs still return the
// header when its source, programme or representative row is missing, with empty names in its
// place. The name parts are joined with blanks and only trimmed at the ends, so "Ana", "" and
// "Rojas" give "Ana  Rojas" with two blanks.
std::optional<CabeceraServicios> LeerCabeceraServicios(long long salId, int salRre) {
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.SalId, a.SalNro, a.SalDoc, ifnull(b.FinNom, ''), ifnull(c.PrgSgs, ''), "
                     "trim(ifnull(d.RepNom, '') || ' ' || ifnull(d.RepApe, '') || ' ' || ifnull(d.RepApm, '')), "
                     "a.SalFch, a.RepId, a.ObsId, a.FinId, a.PrgId "
                     "FROM TblSalidas AS a "
                     "LEFT JOIN TblFinanciamiento AS b ON b.FinId = a.FinId "
                     "LEFT JOIN TblProgramas AS c ON c.PrgId = a.PrgId "
                     "LEFT JOIN TblRepresentantes AS d ON d.RepId = a.RepId "
                     "WHERE a.SalId = ? AND a.SalRre = ?"),
      {salId, salRre});
  if (!q.next()) return std::nullopt;
  CabeceraServicios c;
  c.salId = q.value(0).toLongLong();
  c.numero = q.value(1).toString();
  c.documento = q.value(2).toString();
  c.fuente = q.value(3).toString();
  c.programa = q.value(4).toString();
  c.representante = q.value(5).toString();
  // Parsed only in yyyy-MM-dd form; stored text in any other form gives an invalid QDate.
  c.fecha = QDate::fromString(q.value(6).toString(), QStringLiteral("yyyy-MM-dd"));
  c.repId = q.value(7).toLongLong();
  c.obsId = q.value(8).toLongLong();
  c.finId = q.value(9).toInt();
  c.prgId = q.value(10).toInt();
  return c;
}

// A line's id leads to TblPrestacion for the code, and the code leads to TblPrestaciones for the
// name and cost. Both tables are filtered by the document's source and programme, so a line with
// no catalogue row in them is not shown. The total is computed in SQL as RelNro times the cost
// expression that LeerCostoSql returns.
void CargarPrestacionesDocumento(Grilla& grilla, long long salId, int fuente, int programa) {
  CargarGrilla(grilla,
               QStringLiteral("SELECT a.PreId, b.PreCod, c.PreNom, a.RelNro, c.PreCos, a.RelNro * ") +
                   LeerCostoSql(QStringLiteral("c.PreCos")) +
                   QStringLiteral(", a.RelCos "
                                  "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                                  "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod "
                                  "AND b.FinId = ? AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? "
                                  "ORDER BY c.PreNom COLLATE ESPANOL"),
               kColumnas, QStringLiteral("No hay servicios registrados."), false,
               {salId, fuente, programa, fuente, programa});
}

// Diagnoses keep the code, name and cost in one table, so a single join filtered by source and
// programme is enough.
void CargarDiagnosticosDocumento(Grilla& grilla, long long salId, int fuente, int programa) {
  CargarGrilla(grilla,
               QStringLiteral("SELECT a.DiaId, b.DiaCod, b.DiaNom, a.RelNro, b.DiaCos, a.RelNro * ") +
                   LeerCostoSql(QStringLiteral("b.DiaCos")) +
                   QStringLiteral(", a.RelCos "
                                  "FROM TblRelSalDia AS a, TblDiagnosticos AS b "
                                  "WHERE a.SalId = ? AND a.DiaId = b.DiaId AND b.FinId = ? AND b.PrgId = ? "
                                  "ORDER BY b.DiaNom COLLATE ESPANOL"),
               kColumnas, QStringLiteral("No hay diagnósticos registrados."), false, {salId, fuente, programa});
}

// Starts at row 1, leaving the heading row alone. For example, Tarifa "12.5" makes the unit cost
// and the total both "12.5" and Tarifa "0"; the total is not multiplied by the quantity. Tarifa
// "0" becomes "1".
void AjustarCostosGrilla(ModeloGrilla& grilla) {
  for (int fila = 1; fila < grilla.Filas(); ++fila) {
    const QString guardado = grilla.Texto(fila, kColTarifa);
    if (LeerNumeroFlexible(guardado) != 0) {
      grilla.FijarTexto(fila, kColUnitario, guardado);
      grilla.FijarTexto(fila, kColTotal, guardado);
      grilla.FijarTexto(fila, kColTarifa, QStringLiteral("0"));
    } else {
      grilla.FijarTexto(fila, kColTarifa, QStringLiteral("1"));
    }
  }
}
