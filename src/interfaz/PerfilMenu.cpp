#include "interfaz/PerfilMenu.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>
#include <QtDebug>

#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Mensajes.h"

namespace {

PerfilesVentanaPrincipal* gVentana = nullptr;
std::function<PerfilesVentanaPrincipal*()> gFabrica;

PerfilesVentanaPrincipal* VentanaPrincipal() {
  if (!gVentana && gFabrica) gVentana = gFabrica();
  return gVentana;
}

// The stamp taken when the last synchronisation is unknown (a new
// installation): long enough ago for the time test to pass.
QDateTime EstampaInicial() { return QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1)); }

// AdmHra as stored ("yyyy-MM-dd HH:mm:ss", or a bare date); the initial
// stamp when Null or not readable.
QDateTime UltimaSincronizacion(const QVariant& valor) {
  if (valor.isNull()) return EstampaInicial();
  const QString texto = valor.toString().trimmed();
  QDateTime estampa = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!estampa.isValid()) {
    const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (fecha.isValid()) estampa = QDateTime(fecha, QTime(0, 0));
  }
  return estampa.isValid() ? estampa : EstampaInicial();
}

// Closes the shared connection when the gate is done with it, also when a
// statement throws.
struct CierreConexion {
  ~CierreConexion() { CerrarConexion(); }
};

}  // namespace

void FijarVentanaPrincipal(PerfilesVentanaPrincipal* ventana) { gVentana = ventana; }

void FijarFabricaVentanaPrincipal(std::function<PerfilesVentanaPrincipal*()> fabrica) { gFabrica = std::move(fabrica); }

void AplicarPerfilMenu() {
  OpcionActual = QStringLiteral("Mdi");
  using Perfil = void (PerfilesVentanaPrincipal::*)();
  static constexpr Perfil kPerfiles[] = {
      &PerfilesVentanaPrincipal::Bloqueado,     &PerfilesVentanaPrincipal::Primera,
      &PerfilesVentanaPrincipal::Segunda,       &PerfilesVentanaPrincipal::Tercera,
      &PerfilesVentanaPrincipal::Cuarta,        &PerfilesVentanaPrincipal::Quinta,
      &PerfilesVentanaPrincipal::Sexta,         &PerfilesVentanaPrincipal::Septima,
      &PerfilesVentanaPrincipal::Octava,        &PerfilesVentanaPrincipal::Novena,
      &PerfilesVentanaPrincipal::Decima,        &PerfilesVentanaPrincipal::Decimaprimera,
      &PerfilesVentanaPrincipal::Decimasegunda,
  };
  constexpr int kNiveles = int(std::size(kPerfiles));
  if (NivelRestriccion < 0 || NivelRestriccion >= kNiveles) {
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  PerfilesVentanaPrincipal* ventana = VentanaPrincipal();
  if (!ventana) {
    qCritical("AplicarPerfilMenu: no main window has been registered");
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  (ventana->*kPerfiles[NivelRestriccion])();
}

bool VerificarSincronizacionPendiente(const QDateTime& ahora) {
  if (OpcionesEstablecimiento[5] != 1) return false;
  if (!AbrirBaseLocal()) return false;
  CierreConexion cierre;

  const QDateTime ultima =
      UltimaSincronizacion(ValorSql(QStringLiteral("SELECT a.AdmHra AS Fch FROM TblAdministrativos AS a LIMIT 1")));
  // The present moment to the second, as the stamp is written and read back.
  const QDateTime presente(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  if (!(ultima.addSecs(60) < presente)) return false;
  // The stamp is written by the synchronisation itself once it succeeded,
  // so a failed one is tried again at the next save.
  return ExisteSincronizacionPendiente();
}

void AplicarOpcionBusqueda(QCheckBox& casilla, QWidget& boton) {
  const bool automatica = OpcionBusqueda == 1;
  {
    const QSignalBlocker bloqueo(casilla);
    casilla.setChecked(automatica);
  }
  boton.setEnabled(!automatica);
}

int CalcularPosicionMenu(int arriba, int elementos) { return arriba - 320 * elementos - 40; }
