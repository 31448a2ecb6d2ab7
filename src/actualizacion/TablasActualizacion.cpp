/*
 * Keeps the column layouts of the tables that the upgrades create in one static table keyed by
 * table name, and turns a layout into a Create Table statement. The rest of the routines seed
 * fixed rows through AgregarFila, with each value's kind matching its column's kind in the layout.
 * A layout's column order is the order of the created columns.
 */
#include "actualizacion/TablasActualizacion.h"

#include <QHash>
#include <QStringList>
#include <vector>

#include "actualizacion/EsquemaActualizacion.h"

namespace actualizacion {

namespace {

using Columnas = std::vector<Columna>;

// One-letter aliases keep each layout row on a short line.
constexpr Tipo E = Tipo::Entero;
constexpr Tipo T = Tipo::Texto;
constexpr Tipo F = Tipo::Fecha;

// A function-local static, built on the first call and then shared by every later call; C++ makes
// that first build safe across threads.
const QHash<QString, Columnas>& Layouts() {
  static const QHash<QString, Columnas> layouts = {
      {"TblGrupos", {{"GruCod", E}, {"GruNom", T}, {"GruSgs", T}}},
      {"TblTipos", {{"TipCod", E}, {"TipNom", T}, {"TipSgs", T}}},
      {"TblEstablecimientos",
       {{"EstCod", T}, {"MunCod", T}, {"RedCod", T}, {"EstNom", T}, {"EstAre", T}, {"EstNiv", E}, {"EstTip", T}}},
      {"TblMunicipios", {{"MunCod", T}, {"ProCod", T}, {"MunNom", T}}},
      {"TblProvincias", {{"ProCod", T}, {"DepCod", T}, {"ProNom", T}}},
      {"TblRedes", {{"RedCod", T}, {"DepCod", T}, {"RedNom", T}}},
      {"TblDepartamentos", {{"DepCod", T}, {"DepNom", T}, {"DepSgs", T}}},
      {"TblClasificaciones", {{"ClaId", E}, {"ClaTip", E}, {"ClaNom", T}, {"ClaSgs", T}}},
      {"TblClasificacion", {{"ClaId", E}, {"SelId", E}, {"PreId", E}, {"DiaId", E}, {"PacId", E}}},
      {"TblModificaciones", {{"ModId", E}, {"ModNom", T}, {"ModTip", T}, {"ModNro", E}, {"ModFch", F}, {"UsuId", E}}},
      {"TblEquivalencias", {{"MedCod", T}, {"EquEmp", T}, {"EquReg", T}, {"EquNom", T}}},
      {"TblErrores", {{"ErrId", E}, {"ErrVen", T}, {"ErrNom", T}, {"ErrTip", T}, {"ErrSis", T}, {"ErrFch", F}}},
      {"TblNiveles", {{"NivCod", E}, {"NivNom", T}, {"NivSgs", T}}},
      {"TblDiagnostico", {{"DiaCod", T}, {"DiaNom", T}}},
      {"TblPreguntas", {{"PtaCod", T}, {"PtaTip", E}, {"PtaOrd", E}, {"PtaNom", T}, {"InsId", E}, {"RtaTip", E}}},
      {"TblRespuestas", {{"RtaId", E}, {"RtaTip", E}, {"RtaOpc", T}}},
      {"TblSupervisiones", {{"SupId", E}, {"SupNro", E}, {"SupTri", T}, {"DsrId", E}, {"GesId", E}}},
      {"TblSupervision", {{"SupId", E}, {"PtaCod", T}, {"RtaId", E}, {"RtaSup", T}}},
      {"TblCobertura",
       {{"FinId", E},
        {"PrgId", E},
        {"CobNro", E},
        {"Cobd1", E},
        {"Coba1", E},
        {"Cobd2", E},
        {"Coba2", E},
        {"Cobd3", E},
        {"Coba3", E}}},
      {"TblMonitoreos", {{"MonId", E}, {"MonTip", E}, {"MonNom", T}}},
      {"TblMonitoreo", {{"MonId", E}, {"MonCod", T}}},
      {"TblSaldos",
       {{"SalId", E}, {"SalTip", E}, {"SalNom", T}, {"DsrId", E}, {"RepId", E}, {"SalFch", F}, {"SalObs", T}}},
      {"TblSaldo", {{"SalId", E}, {"SelId", E}, {"SalSis", E}, {"SalFis", E}, {"SalCos", T}}},
      {"TblDistribuciones",
       {{"DisId", E},
        {"FinId", E},
        {"PrgId", E},
        {"BqsId", E},
        {"RepId", E},
        {"DisRev", F},
        {"DisFch", F},
        {"DisObs", T}}},
      {"TblDistribucion", {{"DisId", E}, {"SelId", E}, {"DisCan", E}, {"DisCos", T}}},
      {"TblProfesiones", {{"PrfId", E}, {"PrfNom", T}}},
      {"TblActualizaciones", {{"ActId", E}, {"ActNom", T}, {"ActFch", F}, {"ActAct", F}}},
      {"TblCotizaciones",
       {{"CotId", E},
        {"FinId", E},
        {"PrgId", E},
        {"CotTip", T},
        {"CotLis", T},
        {"CotSol", T},
        {"CotCla", T},
        {"CotFch", F}}},
      {"TblCotizacion", {{"CotId", E}, {"SelId", E}, {"CotCan", E}, {"CotCos", T}}},
      {"TblPrestaciones",
       {{"PreCod", T},
        {"FinId", E},
        {"PrgId", E},
        {"PreNom", T},
        {"PreCos", T},
        {"PreTip", E},
        {"PreSts", E},
        {"PreSbs", E},
        {"GruCod", E},
        {"TipCod", E},
        {"NivCod", E}}},
  };
  return layouts;
}

}  // namespace

void CrearTablaNueva(const QString& tabla) {
  const auto it = Layouts().constFind(tabla);
  // An unknown name throws before any statement runs. The error carries an empty driver text, a
  // message naming the table, and the table itself.
  if (it == Layouts().constEnd()) {
    throw ErrorBaseDatos(QSqlError(QString(), QStringLiteral("No se conoce el diseño de la tabla %1.").arg(tabla)),
                         tabla);
  }
  QStringList definiciones;
  // Only Entero becomes INTEGER; Texto and Fecha columns both become TEXT. For example,
  // TblMonitoreo gives "MonId INTEGER, MonCod TEXT".
  for (const Columna& c : *it) {
    definiciones << QString::fromLatin1(c.nombre) +
                        (c.tipo == Tipo::Entero ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
  }
  // The names go straight into the statement text, and only names held in the layout table get
  // this far.
  EjecutarSql(QStringLiteral("Create Table %1 (%2)").arg(tabla, definiciones.join(QStringLiteral(", "))));
}

// Each of the fourteen names has a layout in Layouts, so CrearTablaNueva accepts every one of
// them.
const QStringList& TablasVersion17() {
  static const QStringList tablas = {"TblDiagnostico",    "TblCotizaciones",  "TblCotizacion",  "TblPreguntas",
                                     "TblRespuestas",     "TblSupervisiones", "TblSupervision", "TblCobertura",
                                     "TblMonitoreos",     "TblMonitoreo",     "TblSaldos",      "TblSaldo",
                                     "TblDistribuciones", "TblDistribucion"};
  return tablas;
}

void AgregarNivelCero() {
  // NivCod is an integer column in its layout, so the key is the number 0.
  AgregarFila(QStringLiteral("TblNiveles"), {{"NivCod", 0}, {"NivNom", "Sin Nivel"}, {"NivSgs", "SN"}});
}

void AgregarDepartamentoCero() {
  // DepCod is a text column in its layout, so the key is the text "0".
  AgregarFila(QStringLiteral("TblDepartamentos"), {{"DepCod", "0"}, {"DepNom", "OTRO"}, {"DepSgs", "OTR"}});
}

void AgregarProfesionCero() { AgregarFila(QStringLiteral("TblProfesiones"), {{"PrfId", 0}, {"PrfNom", "OTRO"}}); }

// Both dates pass through FechaTexto before they are stored: ActFch takes `fecha` and ActAct takes
// `proxima`.
void AgregarActualizacion(int id, const QString& nombre, const QString& fecha, const QString& proxima) {
  AgregarFila(QStringLiteral("TblActualizaciones"),
              {{"ActId", id}, {"ActNom", nombre}, {"ActFch", FechaTexto(fecha)}, {"ActAct", FechaTexto(proxima)}});
}

}  // namespace actualizacion
