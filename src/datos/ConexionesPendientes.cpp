#include "datos/ConexionesPendientes.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "datos/ArchivoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

namespace {

const QString kNombreArchivo = QStringLiteral("ConexionesCentrales.lst");
const QString kPrimeraLinea = QStringLiteral("TALVO conexiones del Servidor Central 1");
const QChar kSeparador = QLatin1Char('\t');
const QString kPorTerminar = QStringLiteral("E");
const QString kAbandonada = QStringLiteral("A");
// A record of the program holds a few lines; anything far larger is not one.
constexpr qint64 kTamanoMaximo = 64 * 1024;
constexpr int kLargoCliente = 255;

void AnotarRegistroAjeno(const QString& ruta, const QString& detalle) {
  plataforma::RegistrarDetalleTecnico(QStringLiteral("Conexiones del Servidor Central"),
                                      ruta + QStringLiteral(": ") + detalle +
                                          QStringLiteral("; no se termina ninguna conexión por él"));
}

// A client's address as the server lists it: printable, no separator.
bool ClienteValido(const QString& cliente) {
  if (cliente.isEmpty() || cliente.size() > kLargoCliente) return false;
  for (const QChar c : cliente) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || !c.isPrint()) return false;
  }
  return true;
}

// One line of the record; false when it is not of the record's shape.
bool LeerLinea(const QString& linea, ConexionCentral& conexion) {
  static const QRegularExpression kId(QStringLiteral("^[1-9][0-9]{0,17}$"));
  static const QRegularExpression kArranque(QStringLiteral("^-?[0-9]{1,18}$"));
  const QStringList campos = linea.split(kSeparador);
  if (campos.size() != 4) return false;
  if (!kId.match(campos[0]).hasMatch() || !kArranque.match(campos[1]).hasMatch()) return false;
  if (campos[2] != kPorTerminar && campos[2] != kAbandonada) return false;
  if (!ClienteValido(campos[3])) return false;
  conexion.id = campos[0].toLongLong();
  conexion.arranque = campos[1].toLongLong();
  conexion.abandonada = campos[2] == kAbandonada;
  conexion.cliente = campos[3];
  return true;
}

}  // namespace

QString RutaConexionesPendientes() { return plataforma::RutaAplicacion(kNombreArchivo); }

QList<ConexionCentral> LeerConexionesPendientes(const QString& ruta) {
  QList<ConexionCentral> conexiones;
  switch (TipoEnDisco(ruta)) {
    case TipoRuta::Inexistente:
      return conexiones;
    case TipoRuta::Regular:
      break;
    default:
      AnotarRegistroAjeno(ruta, QStringLiteral("no es un archivo regular"));
      return conexiones;
  }
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) {
    AnotarRegistroAjeno(ruta, QStringLiteral("no se pudo leer: ") + archivo.errorString());
    return conexiones;
  }
  const QByteArray datos = archivo.read(kTamanoMaximo + 1);
  if (datos.size() > kTamanoMaximo) {
    AnotarRegistroAjeno(ruta, QStringLiteral("demasiado grande"));
    return conexiones;
  }
  const QStringList lineas = QString::fromUtf8(datos).split(QLatin1Char('\n'));
  if (lineas.first() != kPrimeraLinea) {
    AnotarRegistroAjeno(ruta, QStringLiteral("no es un registro de conexiones del programa"));
    return conexiones;
  }
  for (qsizetype i = 1; i < lineas.size(); ++i) {
    if (lineas[i].isEmpty()) continue;
    ConexionCentral conexion;
    if (!LeerLinea(lineas[i], conexion)) {
      AnotarRegistroAjeno(ruta, QStringLiteral("la línea %1 no es de una conexión").arg(i + 1));
      continue;
    }
    const bool repetida = std::any_of(conexiones.cbegin(), conexiones.cend(),
                                      [&](const ConexionCentral& c) { return c.MismaQue(conexion); });
    if (!repetida) conexiones << conexion;
  }
  return conexiones;
}

bool GuardarConexionesPendientes(const QList<ConexionCentral>& conexiones, QString* error, const QString& ruta) {
  QStringList lineas{kPrimeraLinea};
  for (const ConexionCentral& c : conexiones) {
    if (c.id <= 0 || !ClienteValido(c.cliente)) {
      // Such a line would not be read back: the connection would go
      // unrecorded.
      plataforma::RegistrarDetalleTecnico(QStringLiteral("Conexiones del Servidor Central"),
                                          QStringLiteral("conexión %1 de cliente no registrable").arg(c.id));
      if (error) *error = QStringLiteral("El servidor describe la conexión de una forma que no se puede registrar.");
      return false;
    }
    lineas << QStringList{QString::number(c.id), QString::number(c.arranque),
                          c.abandonada ? kAbandonada : kPorTerminar, c.cliente}
                  .join(kSeparador);
  }
  return EscribirArchivoCompleto(ruta, (lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
}
