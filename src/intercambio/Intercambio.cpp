#include "intercambio/Intercambio.h"

#include <QSqlQuery>
#include <cmath>

#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"

namespace {

// The country of this system's points on the server.
const QString kPais = QStringLiteral("BOL");
// TokenSistema while the installation has not generated its token, and the
// server's mark of a point with no token: neither identifies anyone.
const QString kTokenNoGenerado = QStringLiteral("00");
const QString kSinToken = QStringLiteral("NN");

// The server refuses a statement with more bound values than this (the
// protocol counts them in 16 bits); kept below it.
constexpr int kMaximoValores = 60000;
// The size of one statement kept well under the smallest max_allowed_packet
// a server of the network may run with (1 MiB on older servers).
constexpr qsizetype kMaximoBytes = 512 * 1024;
// What one bound value costs in a statement beyond its own bytes (the
// placeholder, its type and length).
constexpr qsizetype kBytesPorValor = 12;

qsizetype BytesValor(const QVariant& v) {
  if (v.isNull()) return 1;
  switch (v.metaType().id()) {
    case QMetaType::QString:
      return v.toString().toUtf8().size();
    case QMetaType::QByteArray:
      return v.toByteArray().size();
    default:
      return 8;
  }
}

}  // namespace

long long BuscarPuntoServidor(bool& ok) {
  ok = true;
  const QString codigo = CodigoEstablecimiento.trimmed();
  if (codigo.isEmpty() || codigo == QLatin1String("0") || TokenSistema.isEmpty() || TokenSistema == kTokenNoGenerado ||
      TokenSistema == kSinToken) {
    return 0;
  }
  QSqlQuery rs;
  // The token is compared byte for byte: a token differing only in case or
  // in trailing blanks is another installation's.
  if (!EjecutarConsultaCentral(rs,
                               QStringLiteral("SELECT a.PunId AS Id FROM TblPuntos AS a "
                                              "WHERE a.PunCod = ? AND a.PunPai = ? "
                                              "AND a.PunTok = CAST(? AS BINARY) AND a.PunId > 0 "
                                              "ORDER BY 1 DESC LIMIT 1"),
                               {codigo, kPais, TokenSistema})) {
    ok = false;
    return 0;
  }
  return rs.next() ? rs.value(0).toLongLong() : 0;
}

bool InsertarFilasCentrales(const QString& tabla, const QStringList& columnas, const FilasCentrales& filas) {
  const QString cabeza = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                         columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
  QStringList marcas;
  for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  const QString fila = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');

  qsizetype desde = 0;
  while (desde < filas.size()) {
    // The rows of this part: added while they fit.
    QVariantList valores;
    qsizetype bytes = cabeza.size();
    qsizetype hasta = desde;
    while (hasta < filas.size()) {
      qsizetype bytesFila = fila.size() + 2;
      for (const QVariant& v : filas.at(hasta)) bytesFila += BytesValor(v) + kBytesPorValor;
      const bool cabe = valores.size() + columnas.size() <= kMaximoValores && bytes + bytesFila <= kMaximoBytes;
      if (!cabe && hasta > desde) break;
      bytes += bytesFila;
      valores += filas.at(hasta);
      ++hasta;
    }
    QStringList lista;
    for (qsizetype i = desde; i < hasta; ++i) lista << fila;
    QSqlQuery rs;
    if (!EjecutarConsultaCentral(rs, cabeza + lista.join(QStringLiteral(", ")), valores)) return false;
    desde = hasta;
  }
  return true;
}

QVariant FechaCentral(const QVariant& local) {
  if (local.isNull()) return QVariant(QMetaType::fromType<QDate>());
  if (local.metaType().id() == QMetaType::QDate) return local;
  const QString texto = local.toString().trimmed();
  QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!fecha.isValid()) fecha = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
  return fecha.isValid() ? QVariant(fecha) : QVariant(QMetaType::fromType<QDate>());
}

QVariant MomentoCentral(const QVariant& local) {
  const QString texto = local.isNull() ? QString() : local.toString().trimmed();
  if (texto.isEmpty() || texto == QLatin1String("0")) return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy"}) {
    const QDateTime momento = QDateTime::fromString(texto, QLatin1String(formato));
    if (momento.isValid()) return momento;
  }
  return QVariant(QMetaType::fromType<QDateTime>());
}

QVariant EnteroCentral(const QVariant& local) {
  if (local.isNull()) return QVariant(QMetaType::fromType<qlonglong>());
  bool ok = false;
  const qlonglong n = local.toLongLong(&ok);
  if (ok) return n;
  // A real number kept as text ("12.0") keeps its value.
  const double d = local.toString().trimmed().toDouble(&ok);
  return ok ? QVariant(qlonglong(qRound64(d))) : QVariant(QMetaType::fromType<qlonglong>());
}

QVariant NumeroCentral(const QVariant& local) {
  const QVariant nulo(QMetaType::fromType<qlonglong>());
  if (local.isNull()) return nulo;
  bool ok = false;
  double valor = 0;
  switch (local.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      valor = local.toDouble(&ok);
      break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString texto = local.toString().trimmed();
      const qlonglong n = texto.toLongLong(&ok);
      if (ok) return n;
      valor = texto.toDouble(&ok);
      break;
    }
    default: {
      const qlonglong n = local.toLongLong(&ok);
      if (ok) return n;
    }
  }
  if (!ok || !std::isfinite(valor)) return nulo;
  // The figure as its grid cell reads: a whole value bare, any other as
  // its text, never rounded here (a double handed to the server would be
  // rounded by it half to even).
  const QString texto = TextoReal(valor);
  bool entero = false;
  const qlonglong n = texto.toLongLong(&entero);
  return entero ? QVariant(n) : QVariant(texto);
}

QVariant TextoCentral(const QVariant& local) {
  if (local.isNull()) return QVariant(QMetaType::fromType<QString>());
  return local.toString();
}
