// The upgrade of a data-version-17 file: the notebooks and, after 2013, the
// old national services list removed; the fourteen tables of the later
// versions created; source and programme added to the catalogues'
// relations, diagnoses, programmings and selected services; the facility's
// settings; the stamps.

#include "actualizacion/Actualizaciones.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "actualizacion/MigracionesComunes.h"
#include "actualizacion/TablasActualizacion.h"

namespace actualizacion {

namespace {

// The year from which the national services list has the new layout.
constexpr int kUltimoAnioServiciosAntiguos = 2013;

}  // namespace

void ActualizarDatosVersion17(int anio) {
  const bool serviciosNuevos = anio > kUltimoAnioServiciosAntiguos;
  IniciarCorrida();
  Fase(QStringLiteral("la eliminación de tablas antiguas"), 300, 20);
  if (serviciosNuevos) {
    EliminarRestriccion(QStringLiteral("TblRelPreMed"), QStringLiteral("TblPrestacionesTblRelPreMed"));
    EliminarRestriccion(QStringLiteral("TblRelPreIns"), QStringLiteral("TblPrestacionesTblRelPreIns"));
    EliminarTabla(QStringLiteral("TblPrestaciones"));
  }
  EliminarTabla(QStringLiteral("TblCuadernos"));

  Fase(QStringLiteral("las tablas nuevas y los diagnósticos"), 500, 10);
  for (const QString& tabla : TablasVersion17()) CrearTablaNueva(tabla);
  if (serviciosNuevos) CrearTablaNueva(QStringLiteral("TblPrestaciones"));
  MigrarDiagnosticosAnteriores(false);

  Fase(QStringLiteral("las relaciones, la selección y los proveedores"), 500, 10);
  MigrarRelacionesSeleccionProveedores();

  Fase(QStringLiteral("las programaciones"), 500, 10);
  MigrarProgramaciones();

  Fase(QStringLiteral("la configuración del establecimiento"), 500, 10);
  for (const char* columna : {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"}) {
    AgregarColumnaEntera(QString::fromLatin1(columna), QStringLiteral("TblAdministrativos"));
  }
  LlenarFilas(QStringLiteral("TblAdministrativos"), ConfiguracionInicial());

  Fase(QStringLiteral("las prestaciones seleccionadas"), 500, 20);
  MigrarPrestacionSeleccionada();

  Fase(QStringLiteral("las versiones del archivo"), 500, 10);
  EstamparVersiones();
  PulsoFinal();
}

}  // namespace actualizacion
