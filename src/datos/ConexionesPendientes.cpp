/*
 * Reads and writes the text record of central-server connections, checking the whole file before
 * any line is parsed. LeerConexionesPendientes rejects a foreign file by its type, size, first
 * line or line count, parses the rest line by line through LeerLinea, keeps only well-formed lines
 * that are not repeats, and logs once. Its `reemplazar` flag tells the caller to rewrite the file.
 * GuardarConexionesPendientes holds each connection to the same rules LeerLinea checks, so
 * anything it writes reads back unchanged. Names from NuevoNombreConexion always pass
 * NombreValido.
 */
#include "datos/ConexionesPendientes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

#include "datos/ArchivoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

namespace {

const QString kNombreArchivo = QStringLiteral("ConexionesCentrales.lst");
const QString kPrimeraLinea = QStringLiteral("TALVO conexiones del Servidor Central 2");
// The first line of the record's first version, whose lines the server
// cannot prove.
const QString kPrimeraLineaAnterior = QStringLiteral("TALVO conexiones del Servidor Central 1");
const QChar kSeparador = QLatin1Char('\t');
const QString kPorTerminar = QStringLiteral("E");
const QString kAbandonada = QStringLiteral("A");
const QString kPrefijoNombre = QStringLiteral("talvo-c-");
// Random bytes of a name: 128 bits, which no other connection guesses.
constexpr int kBytesNombre = 16;
// The largest id a line holds (18 digits).
constexpr long long kIdMaximo = 999999999999999999LL;
// The longest line the program writes: an id of up to 18 digits, the name,
// the state, two separators and the line's end.
constexpr qint64 kLargoLinea = 18 + 8 + 2 * kBytesNombre + 1 + 3;
// Worked bound: a line is 18 + 8 + 32 + 1 + 3 = 62 bytes, so the file is at most 64 + 64 × 62 =
// 4032 bytes; the 64 covers the 40-byte first line with its newline.
constexpr qint64 kTamanoMaximo = 64 + kMaximoConexionesPendientes * kLargoLinea;

const QString kDonde = QStringLiteral("Conexiones del Servidor Central");

// The whole file is not the program's: it names no connection.
void AnotarRegistroAjeno(const QString& ruta, const QString& detalle) {
  // Only logs; replacing the file is left to the caller through `reemplazar`.
  plataforma::RegistrarDetalleTecnico(
      kDonde, ruta + QStringLiteral(": ") + detalle +
                  QStringLiteral("; no se termina ninguna conexión por él y se lo reemplaza por uno vacío"));
}

bool NombreValido(const QString& nombre) {
  // Built once and anchored at both ends. Only lowercase hex is accepted, which is what
  // QByteArray::toHex produces.
  static const QRegularExpression kNombre(QStringLiteral("^talvo-c-[0-9a-f]{32}$"));
  return kNombre.match(nombre).hasMatch();
}

// One line of the record; false when it is not of the record's shape.
bool LeerLinea(const QString& linea, ConexionCentral& conexion) {
  // No leading zero and at most 18 digits, so 0 is refused and toLongLong cannot overflow past
  // kIdMaximo.
  static const QRegularExpression kId(QStringLiteral("^[1-9][0-9]{0,17}$"));
  // Any line without exactly two tabs fails here, including one with a trailing tab. A CRLF line
  // keeps its '\r' in the state field and fails the E/A check below.
  const QStringList campos = linea.split(kSeparador);
  if (campos.size() != 3) return false;
  if (!kId.match(campos[0]).hasMatch() || !NombreValido(campos[1])) return false;
  if (campos[2] != kPorTerminar && campos[2] != kAbandonada) return false;
  conexion.id = campos[0].toLongLong();
  conexion.nombre = campos[1];
  conexion.abandonada = campos[2] == kAbandonada;
  return true;
}

}  // namespace

QString NuevoNombreConexion() {
  // Four 32-bit words make the 16 bytes; fillRange counts words, not bytes, and toHex turns them
  // into 32 digits.
  std::array<quint32, kBytesNombre / 4> azar{};
  QRandomGenerator::system()->fillRange(azar.data(), azar.size());
  const QByteArray bytes(reinterpret_cast<const char*>(azar.data()), kBytesNombre);
  return kPrefijoNombre + QString::fromLatin1(bytes.toHex());
}

QString RutaConexionesPendientes() { return plataforma::RutaAplicacion(kNombreArchivo); }

QList<ConexionCentral> LeerConexionesPendientes(const QString& ruta, bool* reemplazar) {
  QList<ConexionCentral> conexiones;
  bool ajeno = false;
  // Clears whatever was already parsed, so a foreign file yields an empty list whatever it held.
  const auto ajenoEntero = [&](const QString& detalle) {
    AnotarRegistroAjeno(ruta, detalle);
    ajeno = true;
    conexiones.clear();
  };
  switch (TipoEnDisco(ruta)) {
    // An absent file is simply empty and does not ask for a rewrite.
    case TipoRuta::Inexistente:
      break;
    case TipoRuta::Regular: {
      QFile archivo(ruta);
      if (!archivo.open(QIODevice::ReadOnly)) {
        ajenoEntero(QStringLiteral("no se pudo leer: ") + plataforma::TextoErrorArchivo(archivo));
        break;
      }
      // Reading one byte past the bound detects an oversized file without reading all of it: 4033
      // bytes read means too large.
      const QByteArray datos = archivo.read(kTamanoMaximo + 1);
      if (datos.size() > kTamanoMaximo) {
        ajenoEntero(QStringLiteral("más grande que cualquier registro del programa"));
        break;
      }
      // Blank lines, including the one after the final newline, are skipped rather than counted as
      // bad.
      const QStringList lineas = QString::fromUtf8(datos).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      if (lineas.isEmpty() || lineas.first() != kPrimeraLinea) {
        ajenoEntero(!lineas.isEmpty() && lineas.first() == kPrimeraLineaAnterior
                        ? QStringLiteral("registro de una versión anterior, cuyas conexiones el servidor no puede "
                                         "reconocer")
                        : QStringLiteral("no es un registro de conexiones del programa"));
        break;
      }
      // The first line is not a connection, so 65 lines are allowed.
      if (lineas.size() - 1 > kMaximoConexionesPendientes) {
        ajenoEntero(QStringLiteral("más de %1 conexiones").arg(kMaximoConexionesPendientes));
        break;
      }
      int malas = 0;
      for (qsizetype i = 1; i < lineas.size(); ++i) {
        ConexionCentral conexion;
        if (!LeerLinea(lineas[i], conexion)) {
          ++malas;
          continue;
        }
        // A repeat is the same id and name; the first copy stays and each later copy counts as
        // bad. The same id under another name is kept.
        const bool repetida = std::any_of(conexiones.cbegin(), conexiones.cend(),
                                          [&](const ConexionCentral& c) { return c.MismaQue(conexion); });
        // The program never writes a connection twice.
        if (repetida) {
          ++malas;
        } else {
          conexiones << conexion;
        }
      }
      // The good lines are still returned, but the file is flagged for rewriting.
      if (malas > 0) {
        ajeno = true;
        plataforma::RegistrarDetalleTecnico(
            kDonde,
            ruta + (malas == 1 ? QStringLiteral(": una línea que no es de una conexión; se la quita del registro")
                               : QStringLiteral(": %1 líneas que no son de una conexión; se las quita del "
                                                "registro")
                                     .arg(malas)));
      }
      break;
    }
    default:
      ajenoEntero(QStringLiteral("no es un archivo regular"));
      break;
  }
  if (reemplazar) *reemplazar = ajeno;
  return conexiones;
}

bool GuardarConexionesPendientes(const QList<ConexionCentral>& conexiones, QString* error, const QString& ruta) {
  // Refused before anything is written, so the old file is left untouched.
  if (conexiones.size() > kMaximoConexionesPendientes) {
    if (error) {
      *error = QStringLiteral(
                   "El registro de conexiones está lleno: el Servidor Central aún no terminó %1 "
                   "conexiones anteriores.")
                   .arg(kMaximoConexionesPendientes);
    }
    return false;
  }
  QStringList lineas{kPrimeraLinea};
  for (const ConexionCentral& c : conexiones) {
    // Mirrors LeerLinea's id and name checks, so a line that could not be read back is never
    // written.
    if (c.id <= 0 || c.id > kIdMaximo || !NombreValido(c.nombre)) {
      // Such a line would not be read back: the connection would go
      // unrecorded.
      plataforma::RegistrarDetalleTecnico(kDonde, QStringLiteral("conexión %1 no registrable").arg(c.id));
      if (error) *error = QStringLiteral("El servidor describe la conexión de una forma que no se puede registrar.");
      return false;
    }
    lineas << QStringList{QString::number(c.id), c.nombre, c.abandonada ? kAbandonada : kPorTerminar}.join(kSeparador);
  }
  // Ends with a newline. An empty list writes only the first line.
  return EscribirArchivoCompleto(ruta, (lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
}
