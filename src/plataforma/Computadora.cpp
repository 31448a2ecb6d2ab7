/*
 * Answers the registry-style reads of the other platform from QSysInfo and from text files under a
 * folder that defaults to /proc. ConectarRegistro sets a shared flag that LeerRegistro and
 * ObtenerProcesador check, so it has to run first; until then both give nothing.
 * ObtenerVersionSistemaOperativo reads the version through LeerRegistro and writes
 * FamiliaSistemaOperativo, which ObtenerProcesador uses to choose its key. The memory and speed
 * readers go to the files directly and need no connection.
 */
#include "plataforma/Computadora.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <cmath>
#include <limits>

#include "plataforma/Mensajes.h"

namespace {

// LeerRegistro compares these keys without regard to case; ObtenerProcesador builds the processor
// key in two parts that join to kClaveProcesador.
const QString kClaveNt = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
const QString kClave9x = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
const QString kClaveProcesador = QStringLiteral("HARDWARE\\Description\\System\\CentralProcessor\\0");

QString& CarpetaSistema() {
  static QString carpeta = QStringLiteral("/proc");
  return carpeta;
}

// Whether the last ConectarRegistro succeeded.
bool& RegistroConectado() {
  // Starts false, so every read before a successful ConectarRegistro comes back empty.
  static bool conectado = false;
  return conectado;
}

QString LeerArchivoSistema(const QString& nombre) {
  QFile f(CarpetaSistema() + QLatin1Char('/') + nombre);
  // A file that cannot be opened reads as an empty text, and every caller turns that into an empty
  // answer.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// The value of the first "campo : valor" line of a /proc text whose field is
// one of `campos` (tried in that order).
QString CampoSistema(const QString& texto, const QStringList& campos) {
  const QStringList lineas = texto.split(QLatin1Char('\n'));
  // Fields are tried in list order over all the lines, so an earlier field wins even when a later
  // one comes first in the text.
  for (const QString& campo : campos) {
    for (const QString& linea : lineas) {
      const int dos = linea.indexOf(QLatin1Char(':'));
      if (dos < 0) continue;
      if (linea.left(dos).trimmed().compare(campo, Qt::CaseInsensitive) == 0) return linea.mid(dos + 1).trimmed();
    }
  }
  return {};
}

// The kernel's version as "major.minor".
QString VersionNucleo() {
  static const QRegularExpression patron(QStringLiteral("^(\\d+)\\.(\\d+)"));
  // A release such as "6.8.0-45-generic" gives "6.8"; a text without two leading numbers gives "".
  const auto m = patron.match(LeerArchivoSistema(QStringLiteral("sys/kernel/osrelease")).trimmed());
  return m.hasMatch() ? m.captured(1) + QLatin1Char('.') + m.captured(2) : QString();
}

QString NombreProcesador() {
  return CampoSistema(LeerArchivoSistema(QStringLiteral("cpuinfo")),
                      {QStringLiteral("model name"), QStringLiteral("Processor"), QStringLiteral("cpu model"),
                       QStringLiteral("Hardware")})
      .simplified();
}

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The version text as the two readers of the version take it: the older
// family's value first, the newer family's when that one is empty.
QString LeerVersion() {
  // LeerRegistro answers VersionNumber under this key with "", so the value taken is the kernel's
  // version from the NT key.
  QString version =
      LeerRegistro(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"), QStringLiteral("VersionNumber"));
  if (version.isEmpty()) {
    version = LeerRegistro(QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion"),
                           QStringLiteral("CurrentVersion"));
  }
  return version;
}

// Two decimals with "." whatever the language.
QString DosDecimales(double valor) { return QString::number(valor, 'f', 2); }

}  // namespace

QString ObtenerNombreComputadora() { return QSysInfo::machineHostName(); }

int ConectarRegistro(const QString& nombre) {
  // An empty name, or this machine's host name in any case, counts as this computer; any other
  // name clears the flag, so later reads come back empty.
  const bool propio = nombre.isEmpty() || Igual(nombre, ObtenerNombreComputadora());
  RegistroConectado() = propio;
  if (!propio) {
    MostrarAdvertencia(QStringLiteral("No se pudo conectar con el registro de su computadora"));
    return 1;
  }
  return 0;
}

QString LeerRegistro(const QString& subclave, const QString& nombre) {
  if (!RegistroConectado()) return {};
  if (Igual(subclave, kClaveNt)) {
    if (Igual(nombre, QStringLiteral("CurrentVersion"))) return VersionNucleo();
    if (Igual(nombre, QStringLiteral("ProductName"))) return QSysInfo::prettyProductName();
    return {};
  }
  if (Igual(subclave, kClave9x)) {
    if (Igual(nombre, QStringLiteral("ProductName"))) return QSysInfo::prettyProductName();
    return {};
  }
  if (Igual(subclave, kClaveProcesador)) {
    if (Igual(nombre, QStringLiteral("ProcessorNameString"))) return NombreProcesador();
    return {};
  }
  return {};
}

int DigitosVersion(const QString& version) {
  bool ok = false;
  const double valor = version.trimmed().toDouble(&ok);
  // A text that is not a number, or is zero or negative, gives 0, which the caller treats as no
  // version.
  if (!ok || !std::isfinite(valor) || valor <= 0) return 0;
  const double digitos = std::round(valor * 100.0);
  // A huge version such as "30000000" would give 3e9, so the result stops at the largest int.
  if (digitos > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(digitos);
}

void ObtenerVersionSistemaOperativo() {
  const int digitos = DigitosVersion(LeerVersion());
  // The digits remain the family only when neither branch below replaces them; a kernel "4.19"
  // gives 419 and so "9x", while "5.15" gives 515 and so "NT".
  FamiliaSistemaOperativo = QString::number(digitos);
  if (digitos >= 500) {
    FamiliaSistemaOperativo = QStringLiteral("NT");
  } else if (digitos >= 101) {
    FamiliaSistemaOperativo = QStringLiteral("9x");
  } else {
    MostrarAdvertencia(QStringLiteral(
        "El Sistema TALVO no puede capturar el sistema operativo de su computadora, por favor realice este "
        "registro manualmente.\r"
        "Este dato lo podrá encontrar en:\r"
        "Clic en Inicio > Clic derecho en Mi PC/Equipo > Clic en Propiedades."));
  }
}

// "5.1" gives 510 and false; "5.15" gives 515 and true.
void VerificarVersionSistemaOperativo(bool& reciente) { reciente = DigitosVersion(LeerVersion()) > 510; }

int ObtenerProcesador(QString& sistema, QString& procesador) {
  if (!RegistroConectado()) return 1;
  // Any family other than "NT", including an unset one, takes the 9x key, which answers
  // ProductName the same way.
  const QString clave = FamiliaSistemaOperativo == QLatin1String("NT") ? kClaveNt : kClave9x;
  sistema = LeerRegistro(clave, QStringLiteral("ProductName"));
  procesador = LeerRegistro(QStringLiteral("HARDWARE\\Description\\System") + QStringLiteral("\\CentralProcessor\\0"),
                            QStringLiteral("ProcessorNameString"));
  return 0;
}

QString ObtenerMemoria() {
  // "MemTotal:  16318480 kB": kibibytes, read whole (64 bits).
  const QString valor = CampoSistema(LeerArchivoSistema(QStringLiteral("meminfo")), {QStringLiteral("MemTotal")});
  static const QRegularExpression patron(QStringLiteral("^(\\d+)\\s*kB$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = patron.match(valor);
  if (!m.hasMatch()) return {};
  bool ok = false;
  const qulonglong kib = m.captured(1).toULongLong(&ok);
  if (!ok) return {};
  // 16318480 kB / 1048576 is about 15.5625, written as "15.56 GB".
  const double gib = double(kib) / (1024.0 * 1024.0);
  return DosDecimales(gib) + QStringLiteral(" GB");
}

QString ObtenerVelocidadProcesador() {
  const QString valor = CampoSistema(LeerArchivoSistema(QStringLiteral("cpuinfo")), {QStringLiteral("cpu MHz")});
  bool ok = false;
  const double mhz = valor.toDouble(&ok);
  if (!ok || !std::isfinite(mhz) || mhz <= 0 || mhz > std::numeric_limits<int>::max()) return {};
  // Whole megahertz, halves to the even neighbour, then gigahertz of 1000.
  const double entero = std::nearbyint(mhz);
  // "cpu MHz : 2399.998" rounds to 2400 and gives "2.40 GHz".
  return DosDecimales(entero / 1000.0) + QStringLiteral(" GHz");
}

void FijarCarpetaSistema(const QString& carpeta) {
  // Every file read shares this folder, so a test that sets it affects all later reads until it
  // passes "".
  CarpetaSistema() = carpeta.isEmpty() ? QStringLiteral("/proc") : carpeta;
}
