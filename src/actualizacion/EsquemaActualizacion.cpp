/*
 * Carries out the schema changes and row fills the drivers ask for, and paces a driver's run on
 * the shared connection. IniciarCorrida records the connection's name and clears the group. Each
 * Fase then names its group, reports the step to the observer, may be failed by a test hook, and
 * pulses the progress window. Every pulse lets the event loop run, so afterwards the connection
 * must still be the recorded one and open, or the run fails under the current group. The test
 * hooks live in function-local statics, so a hook set before any run stays until replaced.
 */
#include "actualizacion/EsquemaActualizacion.h"

#include <QDate>

#include "datos/Globales.h"
#include "datos/GeneralEstado.h"
#include "interfaz/FrmOtrPrg.h"

namespace actualizacion {

namespace {

// Built on first use and kept for the whole program; empty until FijarPulso, and then Pulso falls
// back to the progress window.
std::function<void(int, int)>& PulsoFijado() {
  static std::function<void(int, int)> pulso;
  return pulso;
}

std::function<bool(const QString&)>& FallaFijada() {
  static std::function<bool(const QString&)> falla;
  return falla;
}

std::function<void(const QString&)>& ObservadorPasos() {
  static std::function<void(const QString&)> observador;
  return observador;
}

// The group Fase last opened; every ErrorBaseDatos thrown here carries it, so a failure reports
// where the run stood.
QString& Grupo() {
  static QString grupo;
  return grupo;
}

// The connection the run began on: a pulse lets the event loop run, and
// nothing may have put another file in its place meanwhile.
QString& ConexionCorrida() {
  static QString nombre;
  return nombre;
}

// A removal: its failure (the object is not there, SQLite cannot remove it)
// is of no consequence. A savepoint keeps a failing statement from touching
// the caller's transaction.
void Quitar(const QString& sql) {
  PuntoGuardado punto;
  try {
    EjecutarSql(sql);
    punto.Confirmar();
  } catch (const ErrorBaseDatos&) {
    // Nothing to remove.
  }
}

void Pulso(int maximo, int cierre) {
  if (PulsoFijado()) {
    PulsoFijado()(maximo, cierre);
  } else {
    FrmOtrPrg::Pausar(maximo, cierre);
  }
  // The event loop may have run during the pulse: a connection other than the one IniciarCorrida
  // recorded, or a closed one, stops the run rather than letting it write to another file.
  if (ConexionActiva.connectionName() != ConexionCorrida() || !ConexionActiva.isOpen()) {
    throw ErrorBaseDatos(
        QSqlError(QString(), QStringLiteral("Otra tarea cambió la base de datos abierta durante la actualización.")),
        Grupo());
  }
}

}  // namespace

void AgregarColumnaEntera(const QString& columna, const QString& tabla) {
  EjecutarSql(QStringLiteral("Alter Table %1 Add Column %2 INTEGER").arg(tabla, columna));
}

void AgregarColumnaTexto(const QString& columna, int largo, const QString& tabla) {
  // SQLite keeps no length: the text column of the layout.
  Q_UNUSED(largo);
  EjecutarSql(QStringLiteral("Alter Table %1 Add Column %2 TEXT").arg(tabla, columna));
}

void AgregarColumnaFecha(const QString& columna, const QString& tabla) {
  // Nullable: existing rows hold no date until their migration writes one.
  EjecutarSql(QStringLiteral("Alter Table %1 Add Column %2 TEXT").arg(tabla, columna));
}

void EliminarTabla(const QString& tabla) { Quitar(QStringLiteral("Drop Table %1").arg(tabla)); }

void EliminarColumna(const QString& tabla, const QString& columna) {
  Quitar(QStringLiteral("Alter Table %1 Drop Column %2").arg(tabla, columna));
}

void EliminarRestriccion(const QString& tabla, const QString& restriccion) {
  Q_UNUSED(tabla);
  Q_UNUSED(restriccion);
}

void EliminarIndice(const QString& indice, const QString& tabla) {
  // Automatic indexes that SQLite makes for constraints have NULL sql, so only indexes created by
  // statement qualify. The name stored in the file is the one dropped, quoted, so a name given in
  // another case still matches.
  const QVariant propio =
      ValorSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE "
                              "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
               {indice, tabla});
  if (propio.isNull()) return;
  Quitar(QStringLiteral("Drop Index \"%1\"").arg(propio.toString()));
}

void LlenarFilas(const QString& tabla, const CamposSql& valores, const QString& condicion) {
  // An empty condition becomes "1 = 1", so every row of the table is filled.
  ActualizarFilas(tabla, valores, condicion.isEmpty() ? QStringLiteral("1 = 1") : condicion);
}

void AgregarFila(const QString& tabla, const CamposSql& valores) { InsertarFila(tabla, valores); }

QString FechaTexto(const QString& ddmmyyyy) {
  // For example, "05/03/2019" gives "2019-03-05"; a text not in dd/MM/yyyy gives an invalid date,
  // whose text is empty.
  return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy-MM-dd"));
}

QString VersionPrograma() {
  return QStringLiteral("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);
}

int VersionMayor() { return TALVO_VERSION_MAYOR; }

// Must run before the first Fase: Pulso compares the connection against the name recorded here.
void IniciarCorrida() {
  Grupo().clear();
  ConexionCorrida() = ConexionActiva.connectionName();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = TituloActualizacion();
}

QString TituloActualizacion() { return QStringLiteral("Actualizando..."); }

void EmpezarPaso(const QString& paso) {
  if (ObservadorPasos()) ObservadorPasos()(paso);
}

void Fase(const QString& grupo, int maximo, int cierre) {
  Grupo() = grupo;
  EmpezarPaso(QStringLiteral("la actualización de %1").arg(grupo));
  // The hook is asked after the step is reported and before the pulse, so an observer sees the
  // failing group named first.
  if (FallaFijada() && FallaFijada()(grupo)) {
    throw ErrorBaseDatos(QSqlError(QString(), QStringLiteral("El sistema no pudo completar este paso.")), grupo);
  }
  Pulso(maximo, cierre);
}

void EstamparVersiones() {
  GuardarVersionDatos(VersionMayor());
  GuardarVersionSistema(VersionPrograma());
}

void PulsoFinal() {
  // Closed on both sides of the pulse, so the window is down when the final pulse is given.
  FrmOtrPrg::Instancia().Cerrar();
  Pulso(400, 30);
  FrmOtrPrg::Instancia().Cerrar();
}

QString GrupoActual() { return Grupo(); }

void FijarPulso(std::function<void(int, int)> pulso) { PulsoFijado() = std::move(pulso); }

void FijarFallaGrupo(std::function<bool(const QString&)> falla) { FallaFijada() = std::move(falla); }

void FijarObservadorPasos(std::function<void(const QString&)> observador) {
  ObservadorPasos() = std::move(observador);
}

}  // namespace actualizacion
