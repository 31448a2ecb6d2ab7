/*
 * Checks an update file of a chosen kind and loads its tables into the update window's preview
 * grids. ExaminarArchivoActualizacion clears the grids, and ExaminarAbierto opens the file on the
 * shared connection. ExaminarAbierto then checks the marker table, the country, the header's
 * layout and values, and the file date. Next it runs Revisar on every table the kind's steps list,
 * and only then fills the grids with Leer. Each Lector describes one table's columns and feeds
 * ConsultaDe, which builds the SQL both passes use. Failures become ErrorLecturaArchivo, which
 * ExaminarAbierto turns into a refusal with its message; on every path the live database gets the
 * connection back.
 */
#include "catalogos/ArchivoActualizacion.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/ArchivoBase.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Fechas.h"
#include "plataforma/Grilla.h"

namespace {

// ---- Kinds ---------------------------------------------------------------------------

const std::vector<TipoActualizacion>& Tipos() {
  // Built once, on the first call. BuscarTipoActualizacion hands out pointers into this vector, so
  // they stay valid for the rest of the run.
  static const std::vector<TipoActualizacion> tipos = {
      {QStringLiteral("AdmActPar"), 60, 0, ArchivoMarcado::ActActualizaciones, QStringLiteral("Parámetros"), 0},
      {QStringLiteral("AdmActMed"), 1, 1, ArchivoMarcado::ActMedicamentos,
       QStringLiteral("Medicamentos Listado Nacional"), 0},
      {QStringLiteral("AdmActIns"), 2, 2, ArchivoMarcado::ActInsumos, QStringLiteral("Insumos Listado Nacional"), 0},
      {QStringLiteral("AdmActRea"), 3, 3, ArchivoMarcado::ActReactivos, QStringLiteral("Reactivos Listado Nacional"),
       0},
      {QStringLiteral("AdmActPre"), 40, 4, ArchivoMarcado::ActPrestaciones, QStringLiteral("Servicios"), 0},
      {QStringLiteral("AdmActPrp"), 0, 0, ArchivoMarcado::ActPrestaciones, QStringLiteral("Servicios"), 0},
      {QStringLiteral("AdmActDia"), 9, 9, ArchivoMarcado::ActDiagnosticos, QStringLiteral("Diagnósticos"), 0},
      {QStringLiteral("AdmActRed"), 70, 7, ArchivoMarcado::ActEstablecimientos, QStringLiteral("Redes de Salud"), 3},
      {QStringLiteral("AdmActEqu"), 8, 8, ArchivoMarcado::ActEquivalencias, QStringLiteral("Equivalencias"), 0},
      {QStringLiteral("AdmActSup"), 10, 10, ArchivoMarcado::ActPreguntas, QStringLiteral("Supervisión Automática"), 0},
  };
  return tipos;
}

// ---- Readers -------------------------------------------------------------------------

// One file table as the preview reads it: its columns in the order read,
// each with what it holds (the layout the table must keep, FormaTablas.h).
// A column of nullptr is read as an empty text (the installed date of the
// update rows, which the apply fills).
struct Lector {
  // Used in the FROM clause and as the table named in every error message about this reader.
  const char* tabla;
  // The SELECT lists these in this order, and the grid gets one column per entry, constants
  // included.
  std::vector<ColumnaForma> columnas;
  // The last column is the care level, read from the file only when the
  // file is dated after this day (dd/mm/yyyy); "0" before.
  const char* umbralNivel = nullptr;
  // Only the suppliers of the facility's department.
  bool porDepartamento = false;
};

// Short aliases keep the reader tables below on one line each; kClave marks the key columns that
// TablaEnForma checks as such.
constexpr FormaColumna E = FormaColumna::Entero;
constexpr FormaColumna T = FormaColumna::Texto;
constexpr FormaColumna F = FormaColumna::Fecha;
constexpr bool kClave = true;

// The suppliers' department: not shown, but every row is chosen by it.
const ColumnaForma kDepartamentoProveedor{"DepCod", T, kClave};

const Lector kMovimientos{
    "TblMovimientos",
    {{"MvsId", E, kClave}, {"MvsTip", T}, {"MvsSgs", T}, {"ClaNro", E}, {"MvsCla", T}, {"NomNro", E}, {"MvsNom", T}}};
const Lector kFinanciamiento{"TblFinanciamiento", {{"FinId", E, kClave}, {"FinNom", T}, {"FinSgs", T}}};
const Lector kProgramas{"TblProgramas", {{"PrgId", E, kClave}, {"PrgNom", T}, {"PrgSgs", T}, {"PrgTip", E}}};
// The unnamed third column selects '' and is left out of the columns read. The null check and the
// layout check never see it, yet the grid keeps a column in that place.
const Lector kActualizaciones{"TblActualizaciones", {{"ActId", E, kClave}, {"ActNom", T}, {nullptr, T}, {"ActAct", F}}};
const Lector kCargos{"TblCargos", {{"CarId", E, kClave}, {"CarNom", T}}};
const Lector kProfesiones{"TblProfesiones", {{"ProId", E, kClave}, {"ProNom", T}}};
const Lector kBotiquines{"TblBotiquines", {{"BqsId", E, kClave}, {"BqsNom", T}, {"BqsSgs", T}}};
const Lector kNiveles{"TblNiveles", {{"NivCod", E, kClave}, {"NivNom", T}, {"NivSgs", T}}};
// No care-level threshold; its rows are filtered by department, so Revisar also checks DepCod even
// though it is not selected.
const Lector kProveedores{
    "TblProveedores",
    {{"ProId", E, kClave}, {"ProNom", T}, {"ProDir", T}, {"ProTel", T}, {"ProFax", T}, {"ProCor", T}},
    nullptr,
    true};
// The six-column layout shared by the three national supply lists; NivCod is last because
// umbralNivel always acts on the last column.
std::vector<ColumnaForma> ListaNacional(const char* cod, const char* nom, const char* fof, const char* con,
                                        const char* cos) {
  return {{cod, T, kClave}, {nom, T}, {fof, T}, {con, T}, {cos, T}, {"NivCod", E}};
}
// The threshold is compared strictly, so a file dated exactly 01/01/2012 still gets '0' for the
// level.
const Lector kMedicamentos{"TblMedicamentos", ListaNacional("MedCod", "MedNom", "MedFof", "MedCon", "MedCos"),
                           "01/01/2012"};
const Lector kInsumos{"TblInsumos", ListaNacional("InsCod", "InsNom", "InsFof", "InsCon", "InsCos"), "01/09/2012"};
const Lector kReactivos{"TblReactivos", ListaNacional("ReaCod", "ReaNom", "ReaFof", "ReaCon", "ReaCos"), "01/01/2012"};
// Its last column is also NivCod, so the same threshold rule replaces it with '0' for older files.
const Lector kPrestaciones{"TblPrestaciones",
                           {{"PreCod", T, kClave},
                            {"PreTip", E},
                            {"FinId", E},
                            {"PrgId", E},
                            {"PreNom", T},
                            {"PreCos", T},
                            {"PreSts", E},
                            {"PreSbs", E},
                            {"GruCod", E},
                            {"TipCod", E},
                            {"NivCod", E}},
                           "01/01/2012"};
const Lector kGrupos{"TblGrupos", {{"GruCod", E, kClave}, {"GruNom", T}, {"GruSgs", T}}};
const Lector kTipos{"TblTipos", {{"TipCod", E, kClave}, {"TipNom", T}, {"TipSgs", T}}};
// All four columns form the key, so TablaEnForma checks each of them as a key column.
const Lector kRelPreMed{"TblRelPreMed",
                        {{"PreCod", T, kClave}, {"MedCod", T, kClave}, {"FinId", E, kClave}, {"PrgId", E, kClave}}};
const Lector kRelPreIns{"TblRelPreIns",
                        {{"PreCod", T, kClave}, {"InsCod", T, kClave}, {"FinId", E, kClave}, {"PrgId", E, kClave}}};
const Lector kDiagnosticos{"TblDiagnosticos", {{"DiaCod", T, kClave}, {"DiaNom", T}}};
const Lector kEstablecimientos{
    "TblEstablecimientos",
    {{"EstCod", T, kClave}, {"MunCod", T}, {"RedCod", T}, {"EstNom", T}, {"EstAre", T}, {"EstNiv", E}, {"EstTip", T}}};
const Lector kMunicipios{"TblMunicipios", {{"MunCod", T, kClave}, {"ProCod", T}, {"MunNom", T}}};
const Lector kProvincias{"TblProvincias", {{"ProCod", T, kClave}, {"DepCod", T}, {"ProNom", T}}};
const Lector kRedes{"TblRedes", {{"RedCod", T, kClave}, {"DepCod", T}, {"RedNom", T}}};
const Lector kDepartamentos{"TblDepartamentos", {{"DepCod", T, kClave}, {"DepNom", T}, {"DepSgs", T}}};
const Lector kEquivalencias{"TblEquivalencias", {{"MedCod", T, kClave}, {"EquEmp", T}, {"EquReg", T}, {"EquNom", T}}};
const Lector kPreguntas{
    "TblPreguntas",
    {{"PtaCod", T, kClave}, {"PtaTip", E}, {"PtaOrd", E}, {"PtaNom", T}, {"InsId", E}, {"RtaTip", E}, {"PtaPer", E}}};
const Lector kRespuestas{"TblRespuestas", {{"RtaId", E, kClave}, {"RtaTip", E}, {"RtaOpc", T}}};
const Lector kMonitoreos{"TblMonitoreos", {{"MonId", E, kClave}, {"MonTip", E}, {"MonNom", T}}};
// The key is the pair MonId and MonCod.
const Lector kMonitoreo{"TblMonitoreo", {{"MonId", E, kClave}, {"MonCod", T, kClave}}};

// What the preview selects of a table: the columns (or the constant texts
// in their place), the columns of the file read, the condition and its
// values.
struct ConsultaLector {
  // One entry per reader column: "a.<name>" or a quoted constant.
  QStringList campos;
  // Only the columns actually taken from the file; the null check and the layout check use these.
  std::vector<ColumnaForma> leidas;
  QString condicion;
  // Bound in order to the ? placeholders of condicion.
  QVariantList valores;
  // Shared by the count query in Revisar and the SELECT in Leer, so both see the same rows.
  QString desde;
};

// Example: kMedicamentos with file date 15/06/2011 gives campos a.MedCod, a.MedNom, a.MedFof,
// a.MedCon, a.MedCos and '0'. leidas then holds five columns, so NivCod is neither checked nor
// read.
ConsultaLector ConsultaDe(const Lector& lector, const QString& fechaArchivo) {
  ConsultaLector c;
  const int n = int(lector.columnas.size());
  for (int i = 0; i < n; ++i) {
    const ColumnaForma& columna = lector.columnas[size_t(i)];
    if (columna.nombre.isNull()) {
      c.campos << QStringLiteral("''");
      continue;
    }
    // Only the last column, and only for readers that have a threshold; a file after the
    // threshold, or one whose date cannot be read, keeps the real column.
    if (lector.umbralNivel && i == n - 1 && !ArchivoConNivel(fechaArchivo, QString::fromLatin1(lector.umbralNivel))) {
      c.campos << QStringLiteral("'0'");
      continue;
    }
    c.campos << QStringLiteral("a.") + columna.nombre;
    c.leidas.push_back(columna);
  }
  if (lector.porDepartamento) {
    // Compared as text, whatever type the file gives the column.
    c.condicion = QStringLiteral("CAST(a.DepCod AS TEXT) = ?");
    // The department is taken as the first character of the facility code; a code starting with
    // "3" keeps only the rows whose DepCod reads "3".
    c.valores << CodigoEstablecimiento.left(1);
  }
  c.desde = QStringLiteral(" FROM ") + QString::fromLatin1(lector.tabla) + QStringLiteral(" AS a");
  return c;
}

// The checks of a table before any of its rows is shown: every column read
// holds a value in the rows read (a Null would show as an empty cell and
// then be written as a real value), and the table keeps its layout.
void Revisar(const Lector& lector, const QString& fechaArchivo) {
  // Both checks run over the same rows and columns that Leer will load, as ConsultaDe gives them.
  const QString tabla = QString::fromLatin1(lector.tabla);
  const ConsultaLector c = ConsultaDe(lector, fechaArchivo);
  try {
    if (!c.leidas.empty()) {
      QStringList vacios;
      for (const ColumnaForma& columna : c.leidas) {
        vacios << QStringLiteral("a.") + columna.nombre + QStringLiteral(" IS NULL");
      }
      const QString sqlVacios = QStringLiteral("SELECT COUNT(*)") + c.desde + QStringLiteral(" WHERE ") +
                                (c.condicion.isEmpty() ? QString() : c.condicion + QStringLiteral(" AND ")) +
                                QLatin1Char('(') + vacios.join(QStringLiteral(" OR ")) + QLatin1Char(')');
      // A Null in any column read, in any selected row, is enough: valoresVacios then picks the
      // "datos vacíos" wording of TextoIncompleto.
      if (ValorSql(sqlVacios, c.valores).toLongLong() > 0) throw ErrorLecturaArchivo(tabla, true);
    }
    std::vector<ColumnaForma> forma = c.leidas;
    if (lector.porDepartamento) forma.push_back(kDepartamentoProveedor);
    QString detalle;
    if (!TablaEnForma(tabla, forma, &detalle)) {
      ErrorLecturaArchivo e(tabla, false, detalle);
      // Set after construction. It makes ExaminarAbierto report the file as damaged instead of
      // incomplete.
      e.fueraDeForma = true;
      throw e;
    }
  } catch (const ErrorBaseDatos& e) {
    // The SQLite code travels with the error so that Excede can tell memory, interruption and size
    // limits from other read failures.
    throw ErrorLecturaArchivo(tabla, false, e.Descripcion(), e.CodigoSqlite());
  }
}

// The column count passed on includes the constant columns, so every grid column keeps its place
// whatever the file's date.
void Leer(const Lector& lector, Grilla& grilla, const QString& fechaArchivo = QString()) {
  const ConsultaLector c = ConsultaDe(lector, fechaArchivo);
  const QString sql = QStringLiteral("SELECT ") + c.campos.join(QStringLiteral(", ")) + c.desde +
                      (c.condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.condicion);
  try {
    CargarGrilla(grilla, sql, int(c.campos.size()), QString(), false, c.valores);
  } catch (const ErrorBaseDatos& e) {
    throw ErrorLecturaArchivo(QString::fromLatin1(lector.tabla), false, e.Descripcion(), e.CodigoSqlite());
  }
}

// One table on its own: checked, then loaded.
void RevisarYLeer(const Lector& lector, Grilla& grilla, const QString& fechaArchivo = QString()) {
  // Checked first, so a table that fails never leaves rows in the grid.
  Revisar(lector, fechaArchivo);
  Leer(lector, grilla, fechaArchivo);
}

// ---- Examination steps -----------------------------------------------------------------

struct Lectura {
  const Lector* lector;
  // Index into GrillasActualizacion; a null grid there means the table is neither checked nor
  // loaded.
  int grilla;  // 0 for VfxRe1
};

struct Paso {
  // maximo and cierre go to the pausa callback before the step's reads; a step with no reads still
  // calls it.
  int maximo;
  int cierre;
  std::vector<Lectura> lecturas;
};

// One entry per progress stage of a kind. AdmActPrp fills only grids 0, 3 and 4, leaving the group
// and type grids alone, while AdmActPre fills all five. An unknown key gives no steps, so nothing
// is read.
std::vector<Paso> PasosDe(const QString& clave) {
  if (clave == QLatin1String("AdmActPar")) {
    return {{100, 20, {{&kMovimientos, 0}, {&kFinanciamiento, 1}}},
            {100, 20, {{&kProgramas, 2}, {&kActualizaciones, 3}}},
            {100, 10, {{&kCargos, 4}, {&kProfesiones, 5}}},
            {100, 10, {{&kBotiquines, 6}, {&kNiveles, 7}, {&kProveedores, 8}}}};
  }
  if (clave == QLatin1String("AdmActMed")) return {{100, 60, {{&kMedicamentos, 0}}}};
  if (clave == QLatin1String("AdmActIns")) return {{100, 60, {{&kInsumos, 0}}}};
  if (clave == QLatin1String("AdmActRea")) return {{100, 60, {{&kReactivos, 0}}}};
  if (clave == QLatin1String("AdmActPre")) {
    return {{100, 10, {{&kPrestaciones, 0}}},
            {100, 10, {{&kGrupos, 1}}},
            {100, 10, {{&kTipos, 2}}},
            {100, 10, {{&kRelPreMed, 3}}},
            {100, 20, {{&kRelPreIns, 4}}}};
  }
  if (clave == QLatin1String("AdmActPrp")) {
    return {{100, 20, {{&kPrestaciones, 0}}}, {100, 20, {{&kRelPreMed, 3}}}, {100, 20, {{&kRelPreIns, 4}}}};
  }
  if (clave == QLatin1String("AdmActDia")) return {{100, 60, {{&kDiagnosticos, 0}}}};
  if (clave == QLatin1String("AdmActRed")) {
    return {{100, 10, {{&kEstablecimientos, 0}}},
            {900, 20, {{&kMunicipios, 1}}},
            {900, 10, {{&kProvincias, 2}}},
            {900, 10, {{&kDepartamentos, 4}}},
            {900, 10, {{&kRedes, 3}}}};
  }
  // The second step reads nothing; it only gives the callback another stage.
  if (clave == QLatin1String("AdmActEqu")) return {{100, 30, {{&kEquivalencias, 0}}}, {900, 30, {}}};
  if (clave == QLatin1String("AdmActSup")) {
    return {{100, 15, {{&kPreguntas, 0}}},
            {900, 15, {{&kRespuestas, 1}}},
            {900, 15, {{&kMonitoreos, 2}, {&kMonitoreo, 3}}},
            {900, 15, {}}};
  }
  return {};
}

// ---- Messages --------------------------------------------------------------------------

// A message that names the chosen file: its text, a line break and the
// file's name without its folder in parentheses.
QString ConNombreArchivo(const QString& texto, const QString& ruta) {
  // Example: "C:\datos\x.act" adds "\r(x.act)." to the text.
  return texto + QStringLiteral("\r(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
}

// Takes the examination by value, so a header already read stays in it. filas is zeroed so no
// count is shown for a refused file.
ExamenActualizacion Rechazo(ExamenActualizacion examen, ResultadoExamen resultado, const QString& mensaje, bool error) {
  examen.resultado = resultado;
  examen.mensaje = mensaje;
  examen.error = error;
  examen.filas = 0;
  return examen;
}

// SQLite's codes for a reading stopped by the limits of an outside file.
constexpr int kSinMemoria = 7;
constexpr int kInterrumpida = 9;
constexpr int kDemasiadoGrande = 18;

const QString kTextoSinMemoria = QStringLiteral(
    "No hay memoria suficiente para leer el archivo de actualización. No se puede usar para actualizar; "
    "no se modificó nada.");

// True only for the three codes above; every other read failure is reported as an incomplete file.
bool Excede(const ErrorLecturaArchivo& e) {
  return e.codigo == kSinMemoria || e.codigo == kInterrumpida || e.codigo == kDemasiadoGrande;
}

// The default branch covers kDemasiadoGrande, and also the header layout refusal, which passes
// that code on purpose.
QString TextoExcesivo(const ErrorLecturaArchivo& e) {
  switch (e.codigo) {
    case kSinMemoria:
      return kTextoSinMemoria;
    case kInterrumpida:
      return QStringLiteral("La lectura del archivo de actualización se detuvo porque la tabla ") + e.tabla +
             QStringLiteral(" tardaba demasiado en leerse. No se puede usar para actualizar; no se modificó nada.");
    default:
      return QStringLiteral("El archivo de actualización tiene un dato demasiado grande en la tabla ") + e.tabla +
             QStringLiteral(". No se puede usar para actualizar; no se modificó nada.");
  }
}

// valoresVacios comes from the null count in Revisar; any other failure, layout failures aside,
// reads as a table that could not be read.
QString TextoIncompleto(const ErrorLecturaArchivo& e) {
  if (e.valoresVacios) {
    return QStringLiteral("El archivo de actualización está incompleto: la tabla ") + e.tabla +
           QStringLiteral(" tiene datos vacíos. No se puede usar para actualizar.");
  }
  return QStringLiteral("El archivo de actualización está incompleto: no se pudo leer la tabla ") + e.tabla +
         QStringLiteral(". No se puede usar para actualizar.");
}

// The checks and the loading, on the connection open on the file.
ExamenActualizacion ExaminarAbierto(const TipoActualizacion& tipo, const QString& ruta, const QString& fechaRequerida,
                                    long long codigoEsperado, const GrillasActualizacion& grillas,
                                    const PausaProgreso& pausa) {
  // The checks run in a fixed order, each able to stop the examination: gate, marker table,
  // country, header layout, header values, date, tables.
  ExamenActualizacion examen;
  const QString mensajeMarca = ConNombreArchivo(
      QStringLiteral("El archivo seleccionado no contiene información de ") + tipo.nombre + QLatin1Char('.'), ruta);
  const QString mensajeDanado = ConNombreArchivo(QStringLiteral("El archivo seleccionado esta dañado."), ruta);
  // The gate of every file from outside; its refusal keeps the message of
  // the kind and adds why.
  RechazoArchivo rechazo;
  if (!AbrirBaseArchivo(ruta, &rechazo)) {
    // A journal beside the file: the file alone is not what was sent. Any
    // other refusal means the file cannot be read as one of this kind.
    switch (rechazo.motivo) {
      case MotivoRechazo::CambiosPendientes:
        return Rechazo(examen, ResultadoExamen::Danado, ConMotivo(mensajeDanado, rechazo), true);
      case MotivoRechazo::Excesivo:
        return Rechazo(examen, ResultadoExamen::Excesivo, ConMotivo(mensajeDanado, rechazo), true);
      default:
        return Rechazo(examen, ResultadoExamen::SinMarca, ConMotivo(mensajeMarca, rechazo), true);
    }
  }
  try {
    // A database error here counts as a file that does not carry this kind's marker.
    ExisteTabla(tipo.marca);
  } catch (const ErrorBaseDatos&) {
    return Rechazo(examen, ResultadoExamen::SinMarca, mensajeMarca, true);
  }
  // Any file whose header has no ActPai equal to "BOL" is refused here.
  if (!VerificarPaisActualizacion()) {
    return Rechazo(examen, ResultadoExamen::OtroPais,
                   QStringLiteral("El archivo que intenta cargar no pertenece a Bolivia."), true);
  }
  // The header is read before the tables of the kind: its own layout first.
  if (!RevisarDisenoArchivo({{QStringLiteral("TblActualizacion"),
                              {{QStringLiteral("ActPai")},
                               {QStringLiteral("ActCod")},
                               {QStringLiteral("ActNom")},
                               {QStringLiteral("ActFch")}}}},
                            &rechazo)) {
    // A value larger than allowed, in whichever table: said as a reading of
    // that table would say it.
    if (rechazo.motivo == MotivoRechazo::Excesivo && !rechazo.tabla.isEmpty()) {
      // The same wording as a table that failed with the size code during reading, naming the
      // table the gate reported.
      return Rechazo(examen, ResultadoExamen::Excesivo,
                     ConNombreArchivo(TextoExcesivo(ErrorLecturaArchivo(rechazo.tabla, false, rechazo.detalle,
                                                                        kDemasiadoGrande)),
                                      ruta),
                     true);
    }
    return Rechazo(examen,
                   rechazo.motivo == MotivoRechazo::Excesivo ? ResultadoExamen::Excesivo : ResultadoExamen::Danado,
                   ConMotivo(mensajeDanado, rechazo), true);
  }

  try {
    // A header that cannot be read is replaced by an empty one, and the code check below then
    // decides.
    examen.cabecera = LeerCabeceraActualizacion();
  } catch (const ErrorBaseDatos&) {
    examen.cabecera = CabeceraActualizacion();
  }
  // Code 0 stands for no usable integer in ActCod, as LeerCabeceraActualizacion leaves it; a
  // present but different code is a wrong file instead, refused with the error flag off.
  if (examen.cabecera.codigo == 0) return Rechazo(examen, ResultadoExamen::Danado, mensajeDanado, true);
  if (examen.cabecera.codigo != codigoEsperado) {
    return Rechazo(examen, ResultadoExamen::Incorrecto,
                   ConNombreArchivo(QStringLiteral("El archivo seleccionado es incorrecto."), ruta), false);
  }
  const QDate fechaArchivo = LeerFechaTexto(examen.cabecera.fecha);
  // Kinds with a filaFecha accept only a file whose date equals the required date exactly; both
  // dates must be readable.
  if (tipo.filaFecha != 0) {
    const QDate requerida = LeerFechaTexto(fechaRequerida);
    if (!fechaArchivo.isValid() || !requerida.isValid() || fechaArchivo != requerida) {
      return Rechazo(examen, ResultadoExamen::OtraFecha,
                     QStringLiteral("El archivo de actualizacion no tiene la fecha que necesita el Sistema TALVO."),
                     false);
    }
  } else if (!fechaArchivo.isValid()) {
    // The date becomes the kind's installed date and chooses the care-level
    // column: a header without a date cannot be applied.
    return Rechazo(examen, ResultadoExamen::Danado, mensajeDanado, true);
  }

  try {
    // Every table is checked before the first of them is shown.
    const std::vector<Paso> pasos = PasosDe(tipo.clave);
    // First pass: check every table with a grid before any grid is filled, so a bad last table
    // leaves nothing shown.
    for (const Paso& paso : pasos) {
      for (const Lectura& l : paso.lecturas) {
        if (grillas[size_t(l.grilla)]) Revisar(*l.lector, examen.cabecera.fecha);
      }
    }
    for (const Paso& paso : pasos) {
      // Second pass: each step reports its progress stage first, then loads its tables in the
      // listed order.
      if (pausa) pausa(paso.maximo, paso.cierre);
      for (const Lectura& l : paso.lecturas) {
        Grilla* grilla = grillas[size_t(l.grilla)];
        if (grilla) Leer(*l.lector, *grilla, examen.cabecera.fecha);
      }
    }
  } catch (const ErrorLecturaArchivo& e) {
    // Grids filled by earlier steps are cleared, so a refused file shows no partial preview.
    PrepararGrillasActualizacion(tipo.clave, grillas);
    if (e.fueraDeForma) {
      return Rechazo(examen, ResultadoExamen::Danado,
                     mensajeDanado + QStringLiteral("\r\rLa tabla %1 tiene filas que no son de esa tabla o valores "
                                                    "que no son de la clase de su columna.")
                                         .arg(e.tabla),
                     true);
    }
    if (Excede(e)) return Rechazo(examen, ResultadoExamen::Excesivo, ConNombreArchivo(TextoExcesivo(e), ruta), true);
    return Rechazo(examen, ResultadoExamen::Incompleto, ConNombreArchivo(TextoIncompleto(e), ruta), true);
  }

  const Grilla* cuenta = grillas[size_t(tipo.grillaCuenta)];
  // One grid row is left out of the count, never going below zero: a grid of 11 rows gives 10. A
  // kind whose counting grid is absent reports 0.
  examen.filas = cuenta ? std::max(0, cuenta->Rows() - 1) : 0;
  examen.resultado = ResultadoExamen::Aceptado;
  return examen;
}

// The live database takes the shared connection back from the file; the
// unit of work then ends as usual.
void RestaurarBaseViva() {
  // Closing runs only when the local database opened again.
  if (AbrirBaseLocal()) CerrarConexion();
}

}  // namespace

// what() carries the table name, so a caught std::exception still says which table failed.
ErrorLecturaArchivo::ErrorLecturaArchivo(const QString& tabla_, bool valoresVacios_, const QString& detalle_,
                                         int codigo_)
    : std::runtime_error(tabla_.toStdString()),
      tabla(tabla_),
      valoresVacios(valoresVacios_),
      detalle(detalle_),
      codigo(codigo_) {}

// A linear search over the ten kinds; an unknown key gives nullptr.
const TipoActualizacion* BuscarTipoActualizacion(const QString& clave) {
  for (const TipoActualizacion& t : Tipos()) {
    if (t.clave == clave) return &t;
  }
  return nullptr;
}

// Example: AdmActPrp with FinanciamientoP "X" and sigla "Y" gives "Abrir Archivo de Actualización
// (Servicios X (Y))". Kinds other than the two service kinds use their table name.
QString TituloDialogoActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma) {
  QString nombre = tipo.nombre;
  if (tipo.clave == QLatin1String("AdmActPre")) {
    nombre = QStringLiteral("Servicios ") + FinanciamientoS;
  } else if (tipo.clave == QLatin1String("AdmActPrp")) {
    nombre = QStringLiteral("Servicios ") + FinanciamientoP + QStringLiteral(" (") + siglaPrograma + QLatin1Char(')');
  }
  return QStringLiteral("Abrir Archivo de Actualización (") + nombre + QLatin1Char(')');
}

// Any database error, such as a missing header table, counts as a file from another country.
bool VerificarPaisActualizacion() {
  try {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.ActPai AS Cod FROM TblActualizacion AS a WHERE a.ActPai = ?"),
                              {QStringLiteral("BOL")});
    // One matching row is enough; other rows in the header table are not looked at.
    return q.next();
  } catch (const ErrorBaseDatos&) {
    return false;
  }
}

CabeceraActualizacion LeerCabeceraActualizacion() {
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.ActCod AS Cod, a.ActNom AS Nom, a.ActFch AS Fch FROM TblActualizacion AS a"));
  CabeceraActualizacion cabecera;
  if (!q.next()) return cabecera;
  // Set even when the code below is rejected, so a header row with an unusable code still counts
  // as present.
  cabecera.hayFila = true;
  const QVariant codigo = q.value(0);
  bool entero = false;
  const double numero = codigo.toString().trimmed().toDouble(&entero);
  // Accepts texts such as " 12 " or "12.0" as 12. It rejects null, non-numeric text, fractions
  // like "12.5" and magnitudes of 1e15 or more, leaving codigo unset.
  if (!codigo.isNull() && entero && std::fabs(numero) < 1e15 && numero == std::trunc(numero)) {
    cabecera.codigo = qint64(numero);
  }
  cabecera.nombre = q.value(1).toString();
  cabecera.fecha = TextoFechaArchivo(q.value(2));
  return cabecera;
}

// Examples: the text "2012-01-01" becomes a date-only text. "2012-01-01 08:30:00" becomes
// "01/01/2012 08:30:00". A QDateTime at midnight drops its time, and an unrecognised value is
// returned as its own text, untrimmed.
QString TextoFechaArchivo(const QVariant& valor) {
  if (valor.isNull()) return QString();
  switch (valor.typeId()) {
    case QMetaType::QDate:
      return EscribirFechaTexto(valor.toDate());
    case QMetaType::QDateTime: {
      const QDateTime momento = valor.toDateTime();
      if (momento.time() == QTime(0, 0)) return EscribirFechaTexto(momento.date());
      return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
      break;
  }
  const QString texto = valor.toString().trimmed();
  const QDate fecha = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
  if (fecha.isValid()) return EscribirFechaTexto(fecha);
  for (const QString& formato : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
    const QDateTime momento = QDateTime::fromString(texto, formato);
    if (momento.isValid()) return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  return valor.toString();
}

// Strictly after: a file dated on the threshold day counts as not having the level column.
bool ArchivoConNivel(const QString& fechaArchivo, const QString& umbral) {
  const QDate fecha = LeerFechaTexto(fechaArchivo);
  const QDate limite = LeerFechaTexto(umbral);
  // A file without a readable date is taken as a recent one: its level
  // column must then be there.
  if (!fecha.isValid() || !limite.isValid()) return true;
  return fecha > limite;
}

// Each loader checks one table and then loads it with no file date. The loaders without a date
// never touch a threshold, since their readers have none.
void CargarArchivoMovimientos(Grilla& grilla) { RevisarYLeer(kMovimientos, grilla); }
void CargarArchivoFinanciamiento(Grilla& grilla) { RevisarYLeer(kFinanciamiento, grilla); }
void CargarArchivoProgramas(Grilla& grilla) { RevisarYLeer(kProgramas, grilla); }
void CargarArchivoActualizaciones(Grilla& grilla) { RevisarYLeer(kActualizaciones, grilla); }
void CargarArchivoCargos(Grilla& grilla) { RevisarYLeer(kCargos, grilla); }
void CargarArchivoProfesiones(Grilla& grilla) { RevisarYLeer(kProfesiones, grilla); }
void CargarArchivoBotiquines(Grilla& grilla) { RevisarYLeer(kBotiquines, grilla); }
void CargarArchivoNiveles(Grilla& grilla) { RevisarYLeer(kNiveles, grilla); }
void CargarArchivoProveedores(Grilla& grilla) { RevisarYLeer(kProveedores, grilla); }
// The dated loaders pass the file date to the threshold; an empty or unreadable date keeps the
// real level column.
void CargarArchivoMedicamentos(Grilla& grilla, const QString& fechaArchivo) {
  RevisarYLeer(kMedicamentos, grilla, fechaArchivo);
}
void CargarArchivoInsumos(Grilla& grilla, const QString& fechaArchivo) { RevisarYLeer(kInsumos, grilla, fechaArchivo); }
void CargarArchivoReactivos(Grilla& grilla, const QString& fechaArchivo) {
  RevisarYLeer(kReactivos, grilla, fechaArchivo);
}
void CargarArchivoPrestaciones(Grilla& grilla, const QString& fechaArchivo) {
  RevisarYLeer(kPrestaciones, grilla, fechaArchivo);
}
void CargarArchivoGrupos(Grilla& grilla) { RevisarYLeer(kGrupos, grilla); }
void CargarArchivoTipos(Grilla& grilla) { RevisarYLeer(kTipos, grilla); }
void CargarArchivoRelPreMed(Grilla& grilla) { RevisarYLeer(kRelPreMed, grilla); }
void CargarArchivoRelPreIns(Grilla& grilla) { RevisarYLeer(kRelPreIns, grilla); }
void CargarArchivoDiagnosticos(Grilla& grilla) { RevisarYLeer(kDiagnosticos, grilla); }
void CargarArchivoEstablecimientos(Grilla& grilla) { RevisarYLeer(kEstablecimientos, grilla); }
void CargarArchivoMunicipios(Grilla& grilla) { RevisarYLeer(kMunicipios, grilla); }
void CargarArchivoProvincias(Grilla& grilla) { RevisarYLeer(kProvincias, grilla); }
void CargarArchivoRedes(Grilla& grilla) { RevisarYLeer(kRedes, grilla); }
void CargarArchivoDepartamentos(Grilla& grilla) { RevisarYLeer(kDepartamentos, grilla); }
void CargarArchivoEquivalencias(Grilla& grilla) { RevisarYLeer(kEquivalencias, grilla); }
void CargarArchivoPreguntas(Grilla& grilla) { RevisarYLeer(kPreguntas, grilla); }
void CargarArchivoRespuestas(Grilla& grilla) { RevisarYLeer(kRespuestas, grilla); }
void CargarArchivoMonitoreos(Grilla& grilla) { RevisarYLeer(kMonitoreos, grilla); }
void CargarArchivoMonitoreo(Grilla& grilla) { RevisarYLeer(kMonitoreo, grilla); }

// The grids are emptied before the file is opened, so a previous preview never mixes with this
// one.
ExamenActualizacion ExaminarArchivoActualizacion(const TipoActualizacion& tipo, const QString& ruta,
                                                 const QString& fechaRequerida, long long codigoEsperado,
                                                 const GrillasActualizacion& grillas, const PausaProgreso& pausa) {
  PrepararGrillasActualizacion(tipo.clave, grillas);
  ExamenActualizacion examen;
  try {
    examen = ExaminarAbierto(tipo, ruta, fechaRequerida, codigoEsperado, grillas, pausa);
  } catch (const std::bad_alloc&) {
    // What was read is let go before anything else is tried.
    PrepararGrillasActualizacion(tipo.clave, grillas);
    // The grids are cleared first to free their memory, and only then is the live database
    // reopened; the refusal starts from a fresh examination, so no header is kept.
    RestaurarBaseViva();
    return Rechazo(ExamenActualizacion(), ResultadoExamen::Excesivo, ConNombreArchivo(kTextoSinMemoria, ruta), true);
  } catch (...) {
    PrepararGrillasActualizacion(tipo.clave, grillas);
    RestaurarBaseViva();
    // Other failures are passed on unchanged, but only after the grids are cleared and the live
    // database has the connection back.
    throw;
  }
  // Reached on every refusal or success that ExaminarAbierto returned normally, so the file is
  // never left as the open database.
  RestaurarBaseViva();
  return examen;
}
