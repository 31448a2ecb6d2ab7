#include "datos/Nube.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include "datos/ServidorCentral.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Ajustes.h"

namespace {

const QString CR = QStringLiteral("\r");
constexpr int kModuloPrograma = 14;

// Where the new versions are published: the setting DireccionDescarga of
// the central server's group; by default the downloads page of the central
// server's own host.
QString DireccionDescarga() {
  const QString servidor =
      plataforma::LeerAjuste(QStringLiteral("ServidorCentral/Servidor"), QStringLiteral("127.0.0.1")).toString();
  return plataforma::LeerAjuste(QStringLiteral("ServidorCentral/DireccionDescarga"),
                                QStringLiteral("http://%1/descargas").arg(servidor))
      .toString();
}

// How the notice names the program: the setting NombreModulo of the central
// server's group; by default the system's own name.
QString NombreModulo() {
  return plataforma::LeerAjuste(QStringLiteral("ServidorCentral/NombreModulo"), QStringLiteral("El Sistema TALVO"))
      .toString();
}

// The publication date as the notice shows it: dd/mm/yyyy when the server
// gives a date, the server's text otherwise.
QString TextoPublicacion(const QVariant& valor) {
  const QDate fecha = valor.toDate();
  return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : valor.toString();
}

}  // namespace

bool VerificarVersionServidor(const QString& version) {
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(
          rs,
          QStringLiteral("SELECT a.MosId AS Ide, a.MosNom AS Nom, a.MosVer AS Ver, a.MosPub AS Pub "
                         "FROM TblModulos AS a WHERE a.MosId = ?"),
          {kModuloPrograma})) {
    return false;
  }
  if (!rs.next()) return false;
  const QString publicada = rs.value(2).toString();
  if (publicada == version) return false;
  const QString pub = TextoPublicacion(rs.value(3));
  rs.finish();
  MostrarInformacionSC(QStringLiteral("¡") + NombreModulo() + QStringLiteral(" está desactualizado!") + CR +
                       QStringLiteral("Debe actualizarse para obtener el mejor rendimiento.") + CR + CR +
                       QStringLiteral("Versión actual: ") + version + CR + CR + QStringLiteral("Versión disponible: ") +
                       publicada + CR + QStringLiteral("Fecha de publicación: ") + pub + CR + CR +
                       QStringLiteral("Para descargar la versión actualizada, vaya a:") + CR + DireccionDescarga());
  return true;
}
