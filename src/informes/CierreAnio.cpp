#include "informes/CierreAnio.h"

#include <QDir>
#include <QFileInfo>

#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/RestosCopias.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

const QString CR = QStringLiteral("\r");

QString RutaSeguridad(const QString& nombre) {
  if (!NombreSeguridadValido(nombre)) return QString();
  return CarpetaSeguridad() + QLatin1Char('/') + nombre;
}

// The names and sentences of the backup before closing or opening `gestion`.
BackUpObligatorio Textos(MomentoBackUp momento, int gestion) {
  BackUpObligatorio b;
  const bool apertura = momento == MomentoBackUp::AntesAbrir;
  const QString anio = QString::number(apertura ? gestion + 1 : gestion);
  const QString accion = apertura ? QStringLiteral("abrir") : QStringLiteral("cerrar");
  b.propuesto = (apertura ? QStringLiteral("AntesAbrirGestión-") : QStringLiteral("AntesCerrarGestión-")) + anio +
                QStringLiteral("_ES-") + CodigoEstablecimiento;
  b.seguridad = apertura ? RutaCopiaSeguridadApertura(gestion + 1, CodigoEstablecimiento)
                         : RutaCopiaSeguridadCierre(gestion, CodigoEstablecimiento);
  b.nombreInvalido = QStringLiteral("No se puede ") + accion + QStringLiteral(" la gestión ") + anio +
                     QStringLiteral(": el código del establecimiento (") + CodigoEstablecimiento +
                     QStringLiteral(") no puede formar parte del nombre del Back Up.") + CR +
                     QStringLiteral("Corrija el código del establecimiento y vuelva a intentarlo.");
  b.lineaReemplazo = apertura ? QStringLiteral("(%1).") : QStringLiteral("( %1 )");
  b.accion = accion + QStringLiteral(" la gestión ") + anio;
  b.sinCambio = apertura ? QStringLiteral("La gestión no se abrió.") : QStringLiteral("La gestión no se cerró.");
  b.exito = QStringLiteral("El Back Up antes de ") + accion + QStringLiteral(" gestión ") + anio +
            QStringLiteral(" se guardó correctamente.");
  b.abierta = apertura ? gestion : 0;
  return b;
}

}  // namespace

QString RutaCopiaSeguridadCierre(int gestion, const QString& codigo) {
  return RutaSeguridad(QStringLiteral("bdTalvoAntesCerrar%1_ES-%2.tlv").arg(gestion).arg(codigo));
}

QString RutaCopiaSeguridadApertura(int gestionNueva, const QString& codigo) {
  return RutaSeguridad(QStringLiteral("bdTalvoAntesAbrir%1_ES-%2.tlv").arg(gestionNueva).arg(codigo));
}

ResultadoBackUp GuardarBackUpObligatorio(QWidget* ventana, const BackUpObligatorio& b) {
  if (b.seguridad.isEmpty()) {
    MostrarAdvertencia(b.nombreInvalido);
    return ResultadoBackUp::Fallido;
  }
  const QString elegido =
      plataforma::ElegirArchivoGuardar(ventana, QStringLiteral("Guardar Back Up (Sistema TALVO)"),
                                       QStringLiteral("Back Up Sistema TALVO (*.tlv)"), b.propuesto);
  if (elegido.isEmpty()) return ResultadoBackUp::Cancelado;
  if (QFileInfo::exists(elegido)) {
    if (!PreguntarUsuario(QStringLiteral("Exite un Back Up con el mismo nombre.") + CR +
                              b.lineaReemplazo.arg(QFileInfo(elegido).fileName()) + CR +
                              QStringLiteral("¿Desea remplazar el Back Up existente?"),
                          QStringLiteral("Exc"))) {
      return ResultadoBackUp::NoReemplazado;
    }
    // The old file is replaced by the new copy only once that copy is whole.
  }

  VentanaOcupada ocupada(ventana);
  // The compaction needs the live database closed, also while the main
  // window keeps the connection open.
  LiberarConexion();
  QString porque;
  ProgresoArchivo progreso(QStringLiteral("Guardando el Back Up..."));
  const QString que = EscribirBackUpCierre(b.seguridad, elegido, &porque, b.abierta);
  progreso.Terminar();
  ocupada.Terminar();
  if (!que.isEmpty()) {
    if (porque.isEmpty()) {
      // The compaction has said why.
      MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos antes de ") + b.accion +
                         QStringLiteral(".") + CR + CR + b.sinCambio);
    } else {
      MostrarAdvertencia(QStringLiteral("No se pudo guardar el Back Up antes de ") + b.accion + QStringLiteral(": ") +
                         que + CR + CR + porque + CR + CR + b.sinCambio);
    }
    return ResultadoBackUp::Fallido;
  }
  MostrarInformacion(b.exito);
  return ResultadoBackUp::Guardado;
}

ResultadoBackUp GuardarBackUpForzado(QWidget* ventana, MomentoBackUp momento, int gestion) {
  return GuardarBackUpObligatorio(ventana, Textos(momento, gestion));
}

ResultadoBackUp GuardarBackUpAntesAbrir(QWidget* ventana, int gestion) {
  return GuardarBackUpForzado(ventana, MomentoBackUp::AntesAbrir, gestion);
}

bool GuardarBackUpAntesCerrar(QWidget* ventana) {
  return GuardarBackUpForzado(ventana, MomentoBackUp::AntesCerrar, GestionActual) == ResultadoBackUp::Guardado;
}

QString EscribirBackUpCierre(const QString& seguridad, const QString& elegido, QString* porque, int abierta) {
  const QString base = RutaBaseLocal();
  porque->clear();
  // Compaction gains nothing on a file without free pages: it is copied as
  // it is; otherwise the compaction checks the file itself before it
  // rewrites it.
  if (NecesitaCompactacion(base) && !CompactarBase(base, RutaCompactacion(base))) {
    return QStringLiteral("la compactación");
  }
  const int version = VersionArchivo(base);
  // The file is copied to both places at once, held unchanged: the safety
  // copy is checked whole on its own bytes, the chosen file holds the same
  // bytes (compared with the same held file) and is put in place only after
  // the safety copy is.
  FallaArchivo falla;
  int fallida = 0;
  if (!EscribirImagenes(base, seguridad, elegido, version, &falla, abierta, &fallida)) {
    *porque = falla.motivo;
    // The copy equal to the live file failed its check: the live file is
    // what is damaged.
    if (HayDanoBase()) return QStringLiteral("la comprobación de la base de datos");
    return fallida == 1 ? QStringLiteral("la copia en ") + QDir::toNativeSeparators(elegido)
                        : QStringLiteral("la copia en la carpeta Seguridad");
  }
  return QString();
}
