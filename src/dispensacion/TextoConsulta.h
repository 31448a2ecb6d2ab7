#pragma once
// An SQL statement put together piece by piece, with its bound values in the
// order their markers appear. The rational-use reports compose their
// statements from fixed fragments; every value that comes from the user's
// choices (list data, dates, texts) goes in as a bound value.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace dispensacion {

struct TextoConsulta {
  QString sql;
  QVariantList valores;

  // Appends a fragment without markers.
  TextoConsulta& operator<<(const QString& fragmento) {
    sql += fragmento;
    return *this;
  }
  // Appends a fragment holding one marker, and its value.
  TextoConsulta& Valor(const QString& fragmento, const QVariant& valor) {
    sql += fragmento;
    valores.append(valor);
    return *this;
  }
  // Appends "columna BETWEEN ? AND ? " with the two dates as stored.
  TextoConsulta& Periodo(const QString& columna, const QDate& desde, const QDate& hasta) {
    sql += columna + QStringLiteral(" BETWEEN ? AND ? ");
    valores << desde.toString(Qt::ISODate) << hasta.toString(Qt::ISODate);
    return *this;
  }
  bool Vacia() const { return sql.isEmpty(); }
};

// The position of the chosen row of a report's source list: the three
// sources of TblFinanciamiento in key order (S, P, V), then "TODOS".
enum PosicionFuente { kFuenteS = 0, kFuenteP = 1, kFuenteV = 2, kFuenteTodos = 3 };

// The source of the rows of alias `alias` by the position: S, P (with the
// programme when above 0), V, or any of the three; nothing without a
// source.
inline void CondicionFuente(TextoConsulta& q, int posicion, int programa, const QString& alias) {
  switch (posicion) {
    case kFuenteS:
      q << QStringLiteral("AND %1.FinId = 1 ").arg(alias);
      break;
    case kFuenteP:
      q << QStringLiteral("AND %1.FinId = 2 ").arg(alias);
      if (programa > 0) q.Valor(QStringLiteral("AND %1.PrgId = ? ").arg(alias), programa);
      break;
    case kFuenteV:
      q << QStringLiteral("AND %1.FinId = 3 ").arg(alias);
      break;
    case kFuenteTodos:
      q << QStringLiteral("AND %1.FinId < 4 ").arg(alias);
      break;
    default:
      break;
  }
}

}  // namespace dispensacion
