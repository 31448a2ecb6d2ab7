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

QString RutaSeguridad(const QString& nombre) {
  if (!NombreSeguridadValido(nombre)) return QString();
  return CarpetaSeguridad() + QLatin1Char('/') + nombre;
}

// The names and sentences of one moment.
struct TextosBackUp {
  QString anio;           // the year the texts name
  QString accion;         // "cerrar" / "abrir"
  QString propuesto;      // the name the dialog proposes
  QString seguridad;      // the safety copy's path
  QString Reemplazo(const QString& nombre) const;
  bool apertura = false;
};

QString TextosBackUp::Reemplazo(const QString& nombre) const {
  const QString linea = apertura ? QStringLiteral("(") + nombre + QStringLiteral(").")
                                 : QStringLiteral("( ") + nombre + QStringLiteral(" )");
  return QStringLiteral("Exite un Back Up con el mismo nombre.") + CR + linea + CR +
         QStringLiteral("¿Desea remplazar el Back Up existente?");
}

TextosBackUp Textos(MomentoBackUp momento, int gestion) {
  TextosBackUp t;
  t.apertura = momento == MomentoBackUp::AntesAbrir;
  const int anio = t.apertura ? gestion + 1 : gestion;
  t.anio = QString::number(anio);
  t.accion = t.apertura ? QStringLiteral("abrir") : QStringLiteral("cerrar");
  t.propuesto = (t.apertura ? QStringLiteral("AntesAbrirGestión-") : QStringLiteral("AntesCerrarGestión-")) + t.anio +
                QStringLiteral("_ES-") + CodigoEstablecimiento;
  t.seguridad = t.apertura ? RutaCopiaSeguridadApertura(anio, CodigoEstablecimiento)
                           : RutaCopiaSeguridadCierre(anio, CodigoEstablecimiento);
  return t;
}

ResultadoBackUp AvisarFallo(const TextosBackUp& t, const QString& que, const QString& porque) {
  MostrarAdvertencia(QStringLiteral("No se pudo guardar el Back Up antes de ") + t.accion + QStringLiteral(" la gestión ") +
                     t.anio + QStringLiteral(": ") + que + CR + CR + porque + CR + CR + QStringLiteral("La gestión no se ") +
                     (t.apertura ? QStringLiteral("abrió.") : QStringLiteral("cerró.")));
  return ResultadoBackUp::Fallido;
}

}  // namespace

QString RutaCopiaSeguridadCierre(int gestion, const QString& codigo) {
  return RutaSeguridad(QStringLiteral("bdTalvoAntesCerrar%1_ES-%2.tlv").arg(gestion).arg(codigo));
}

QString RutaCopiaSeguridadApertura(int gestionNueva, const QString& codigo) {
  return RutaSeguridad(QStringLiteral("bdTalvoAntesAbrir%1_ES-%2.tlv").arg(gestionNueva).arg(codigo));
}

ResultadoBackUp GuardarBackUpForzado(QWidget* ventana, MomentoBackUp momento, int gestion) {
  const TextosBackUp t = Textos(momento, gestion);
  if (t.seguridad.isEmpty()) {
    MostrarAdvertencia(QStringLiteral("No se puede ") + t.accion + QStringLiteral(" la gestión ") + t.anio +
                       QStringLiteral(": el código del establecimiento (") + CodigoEstablecimiento +
                       QStringLiteral(") no puede formar parte del nombre del Back Up.") + CR +
                       QStringLiteral("Corrija el código del establecimiento y vuelva a intentarlo."));
    return ResultadoBackUp::Fallido;
  }
  const QString elegido = plataforma::ElegirArchivoGuardar(ventana, QStringLiteral("Guardar Back Up (Sistema TALVO)"),
                                                           QStringLiteral("Back Up Sistema TALVO (*.tlv)"), t.propuesto);
  if (elegido.isEmpty()) return ResultadoBackUp::Cancelado;
  if (QFileInfo::exists(elegido)) {
    if (!PreguntarUsuario(t.Reemplazo(QFileInfo(elegido).fileName()), QStringLiteral("Exc"))) {
      return ResultadoBackUp::NoReemplazado;
    }
    // The old file is replaced by the new copy only once that copy is whole.
  }

  VentanaOcupada ocupada(ventana);
  // The compaction needs the live database closed, also while the main
  // window keeps the connection open.
  LiberarConexion();
  QString porque;
  const QString que = EscribirBackUpCierre(t.seguridad, elegido, &porque, t.apertura ? gestion : 0);
  if (!que.isEmpty()) {
    ocupada.Terminar();
    if (porque.isEmpty()) {
      // The compaction has said why.
      MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos antes de ") + t.accion +
                         QStringLiteral(" la gestión ") + t.anio + QStringLiteral(".") + CR + CR +
                         QStringLiteral("La gestión no se ") +
                         (t.apertura ? QStringLiteral("abrió.") : QStringLiteral("cerró.")));
      return ResultadoBackUp::Fallido;
    }
    return AvisarFallo(t, que, porque);
  }
  ocupada.Terminar();
  MostrarInformacion(QStringLiteral("El Back Up antes de ") + t.accion + QStringLiteral(" gestión ") + t.anio +
                     QStringLiteral(" se guardó correctamente."));
  return ResultadoBackUp::Guardado;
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
  if (!EscribirCopiaSeguridad(base, seguridad, VersionArchivo(base), &falla, abierta)) {
    *porque = falla.motivo;
    return QStringLiteral("la copia en la carpeta Seguridad");
  }
  // The chosen file receives the image just checked, checked again where
  // it lands.
  if (!EscribirImagen(seguridad, elegido, VersionArchivo(base), &falla, abierta)) {
    *porque = falla.motivo;
    return QStringLiteral("la copia en ") + QDir::toNativeSeparators(elegido);
  }
  return QString();
}
