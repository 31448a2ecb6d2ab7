/*
 * Ends document-window tests by deleting the window and resetting shared state, and dumps database
 * contents as string lists for comparisons. Each row becomes its values joined by '|', read on the
 * open connection, on a connection opened for the call, or on a separate file.
 */
#include "apoyo/ApoyoDocumentos.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"

namespace apoyo {

void ElegirActivando(QComboBox* combo, const QString& texto) {
  Elegir(combo, texto);
  // Elegir only sets the index, and the windows react only to activated, so the signal is emitted
  // by hand.
  emit combo->activated(combo->currentIndex());
}

void TerminarVentana(QWidget* ventana, EntornoPrueba& entorno) {
  if (ventana) {
    ventana->hide();
    delete ventana;
  }
  // Clearing these after the delete keeps the next test from inheriting this test's windows or
  // restriction level.
  OlvidarVentanas();
  FijarVentanaPrincipal(nullptr);
  NivelRestriccion = 0;
  entorno.Terminar();
}

QStringList VolcadoTablas() { return VolcadoTablas(ConexionActiva); }

QStringList VolcadoTablas(const QSqlDatabase& db) {
  QStringList filas;
  QStringList tablas;
  // Tables are read in name order, so two dumps of the same content line up for comparison.
  QSqlQuery t = EjecutarSqlEn(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  while (t.next()) tablas << t.value(0).toString();
  for (const QString& tabla : tablas) {
    QSqlQuery q = EjecutarSqlEn(db, "SELECT * FROM " + tabla);
    while (q.next()) {
      QStringList valores;
      for (int c = 0; c < q.record().count(); ++c) valores << q.value(c).toString();
      filas << tabla + ": " + valores.join('|');
    }
  }
  return filas;
}

QStringList VolcadoBase() {
  // A database that cannot be opened gives an empty list instead of an error.
  if (!AbrirBaseLocal()) return {};
  QStringList filas = VolcadoTablas();
  CerrarConexion();
  return filas;
}

QStringList VolcadoArchivo(const QString& ruta) {
  QStringList filas;
  LeerEnArchivo(ruta, [&](const QSqlDatabase& db) { filas = VolcadoTablas(db); });
  return filas;
}

QStringList FilasConsulta(const QString& sql, const QVariantList& valores) {
  QStringList filas;
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    QStringList v;
    for (int c = 0; c < q.record().count(); ++c) v << q.value(c).toString();
    filas << v.join('|');
  }
  return filas;
}

QStringList FilasBase(const QString& sql) {
  if (!AbrirBaseLocal()) return {};
  const QStringList filas = FilasConsulta(sql);
  CerrarConexion();
  return filas;
}

}  // namespace apoyo
