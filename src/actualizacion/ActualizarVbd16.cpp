// The upgrade of a data-version-16 file: seventeen tables created, the
// notebooks removed, the level and updates rows added, new columns filled
// in the catalogues, users and facility, the programmings reshaped, the
// lots' expiries and states repaired, the stamps. The national services
// list stays; it only gains its level.

#include "actualizacion/Actualizaciones.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "actualizacion/MigracionesComunes.h"
#include "actualizacion/TablasActualizacion.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/SumasGuardadas.h"

namespace actualizacion {

void ActualizarDatosVersion16() {
  IniciarCorrida();
  Fase(QStringLiteral("las tablas nuevas"), 1600, 10);
  for (const char* tabla : {"TblEquivalencias", "TblErrores", "TblNiveles"}) {
    CrearTablaNueva(QString::fromLatin1(tabla));
  }
  for (const QString& tabla : TablasVersion17()) CrearTablaNueva(tabla);

  Fase(QStringLiteral("los diagnósticos"), 1600, 10);
  MigrarDiagnosticosAnteriores(true);

  Fase(QStringLiteral("las relaciones, la selección y los proveedores"), 1600, 10);
  MigrarRelacionesSeleccionProveedores();

  Fase(QStringLiteral("las columnas nuevas"), 1600, 10);
  AgregarColumnaEntera(QStringLiteral("PacCla"), QStringLiteral("TblPacientes"));
  AgregarColumnaEntera(QStringLiteral("PacId"), QStringLiteral("TblClasificacion"));
  for (const char* tabla : {"TblPrestaciones", "TblMedicamentos", "TblInsumos", "TblReactivos"}) {
    AgregarColumnaEntera(QStringLiteral("NivCod"), QString::fromLatin1(tabla));
  }
  for (const char* columna : {"UsuVto", "UsuDis", "UsuSdo", "UsuCos"}) {
    AgregarColumnaEntera(QString::fromLatin1(columna), QStringLiteral("TblUsuarios"));
  }
  for (const char* columna : {"AdmCpu", "AdmRam", "AdmWin"}) {
    AgregarColumnaTexto(QString::fromLatin1(columna), 250, QStringLiteral("TblAdministrativos"));
  }
  for (const char* columna : {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"}) {
    AgregarColumnaEntera(QString::fromLatin1(columna), QStringLiteral("TblAdministrativos"));
  }

  Fase(QStringLiteral("los niveles y los pacientes"), 1600, 10);
  AgregarNivelCero();
  LlenarFilas(QStringLiteral("TblPacientes"), {{"PacCla", 0}});

  Fase(QStringLiteral("los niveles de los catálogos"), 1600, 10);
  LlenarFilas(QStringLiteral("TblPrestaciones"), {{"NivCod", 0}});
  LlenarFilas(QStringLiteral("TblMedicamentos"), {{"NivCod", 0}});

  Fase(QStringLiteral("los usuarios y el establecimiento"), 1600, 10);
  LlenarFilas(QStringLiteral("TblInsumos"), {{"NivCod", 0}});
  LlenarFilas(QStringLiteral("TblReactivos"), {{"NivCod", 0}});
  AgregarActualizacion(8, QStringLiteral("Actualización de Equivalencias"), QStringLiteral("01/01/2000"),
                       QStringLiteral("01/01/2012"));
  LlenarFilas(QStringLiteral("TblClasificacion"), {{"PacId", 0}});
  LlenarFilas(QStringLiteral("TblUsuarios"), {{"UsuVto", 1}, {"UsuDis", 1}, {"UsuSdo", 1}, {"UsuCos", 1}});
  LlenarFilas(QStringLiteral("TblAdministrativos"),
              CamposSql{{"AdmCpu", "0"}, {"AdmRam", "0"}, {"AdmWin", "0"}} + ConfiguracionInicial());

  Fase(QStringLiteral("las programaciones y las prestaciones seleccionadas"), 1600, 10);
  MigrarProgramaciones();
  MigrarPrestacionSeleccionada();

  Fase(QStringLiteral("los lotes y las versiones del archivo"), 1600, 10);
  CorregirVencimientosLotes();
  // The lots' states from their ledger balances: the file's kept sums are
  // made from its ledger first, in this same transaction (an older file
  // has none).
  CuadrarConKardex(ConexionActiva);
  EstamparVersiones();
  PulsoFinal();
}

}  // namespace actualizacion
