#include "informes/CierreAnio.h"

#include <QDir>
#include <QFileInfo>

#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

const QString CR = QStringLiteral("\r");

// The scratch file of the compaction, beside the live database.
const QString kTemporal = QStringLiteral("bdTalvoDisTem.db");

void AvisarFallo(const QString& que, const QString& porque) {
  MostrarAdvertencia(QStringLiteral("No se pudo guardar el Back Up antes de cerrar la gestión ") +
                     QString::number(GestionActual) + QStringLiteral(": ") + que + CR + CR + porque + CR + CR +
                     QStringLiteral("La gestión no se cerró."));
}

}  // namespace

QString RutaCopiaSeguridadCierre(int gestion, const QString& codigo) {
  const QString nombre = QStringLiteral("bdTalvoAntesCerrar%1_ES-%2.tlv").arg(gestion).arg(codigo);
  if (!NombreSeguridadValido(nombre)) return QString();
  return CarpetaSeguridad() + QLatin1Char('/') + nombre;
}

bool GuardarBackUpAntesCerrar(QWidget* ventana) {
  const QString gestion = QString::number(GestionActual);
  const QString seguridad = RutaCopiaSeguridadCierre(GestionActual, CodigoEstablecimiento);
  if (seguridad.isEmpty()) {
    MostrarAdvertencia(QStringLiteral("No se puede cerrar la gestión ") + gestion +
                       QStringLiteral(": el código del establecimiento (") + CodigoEstablecimiento +
                       QStringLiteral(") no puede formar parte del nombre del Back Up.") + CR +
                       QStringLiteral("Corrija el código del establecimiento y vuelva a intentarlo."));
    return false;
  }
  const QString elegido = plataforma::ElegirArchivoGuardar(
      ventana, QStringLiteral("Guardar Back Up (Sistema TALVO)"), QStringLiteral("Back Up Sistema TALVO (*.tlv)"),
      QStringLiteral("AntesCerrarGestión-") + gestion + QStringLiteral("_ES-") + CodigoEstablecimiento);
  if (elegido.isEmpty()) return false;
  if (QFileInfo::exists(elegido)) {
    if (!PreguntarUsuario(QStringLiteral("Exite un Back Up con el mismo nombre.") + CR + QStringLiteral("( ") +
                              QFileInfo(elegido).fileName() + QStringLiteral(" )") + CR +
                              QStringLiteral("¿Desea remplazar el Back Up existente?"),
                          QStringLiteral("Exc"))) {
      return false;
    }
    // The old file is replaced by the new copy only once that copy is whole.
  }

  VentanaOcupada ocupada(ventana);
  // The compaction needs the live database closed, also while the main
  // window keeps the connection open.
  LiberarConexion();
  QString porque;
  const QString que = EscribirBackUpCierre(seguridad, elegido, &porque);
  if (!que.isEmpty()) {
    ocupada.Terminar();
    if (porque.isEmpty()) {
      // The compaction has said why.
      MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos antes de cerrar la gestión ") +
                         gestion + QStringLiteral(".") + CR + CR + QStringLiteral("La gestión no se cerró."));
    } else {
      AvisarFallo(que, porque);
    }
    return false;
  }
  ocupada.Terminar();
  MostrarInformacion(QStringLiteral("El Back Up antes de cerrar gestión ") + gestion +
                     QStringLiteral(" se guardó correctamente."));
  return true;
}

QString EscribirBackUpCierre(const QString& seguridad, const QString& elegido, QString* porque) {
  const QString base = RutaBaseLocal();
  porque->clear();
  // The live file is checked once before it is copied, and its image once
  // after. Compaction gains nothing on a file without free pages: it is
  // copied as it is; otherwise the compaction checks the file itself before
  // it rewrites it.
  if (NecesitaCompactacion(base)) {
    if (!CompactarBase(base, plataforma::RutaAplicacion(kTemporal))) return QStringLiteral("la compactación");
  } else {
    QString detalle;
    int codigo = 0;
    const EstadoArchivoBase estado = ProbarArchivoBase(base, &detalle, true, &codigo);
    if (estado != EstadoArchivoBase::Sano) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("EscribirBackUpCierre"), detalle);
      *porque = MotivoBaseViva(estado, codigo);
      return QStringLiteral("la comprobación de la base de datos");
    }
  }
  FallaArchivo falla;
  if (!EscribirCopiaSeguridad(base, seguridad, VersionArchivo(base), &falla)) {
    *porque = falla.motivo;
    return QStringLiteral("la copia en la carpeta Seguridad");
  }
  // The chosen file receives the image just checked, byte for byte.
  QString error;
  if (!CopiarArchivoSinAvisos(seguridad, elegido, &error)) {
    *porque = error;
    return QStringLiteral("la copia en ") + QDir::toNativeSeparators(elegido);
  }
  return QString();
}
