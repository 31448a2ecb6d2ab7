#include "intercambio/EnvioCabecera.h"

#include <QSqlQuery>

#include "datos/ServidorCentral.h"

namespace {

// "a = ? AND b = ? …" over the columns, their values appended to `valores`.
QString Condiciones(const CamposSql& campos, QVariantList& valores) {
  QStringList partes;
  for (const auto& [columna, valor] : campos) {
    partes << QStringLiteral("a.") + columna + QStringLiteral(" = ?");
    valores << valor;
  }
  return partes.join(QStringLiteral(" AND "));
}

// Whether a closed header of the installation names the same day or month;
// with a `clave`, whether that header is one.
bool BuscarCabeceraCerrada(const CabeceraEnvio& e, bool& cerrada, long long clave = 0) {
  QVariantList valores;
  QString sql = QStringLiteral("SELECT a.%1 AS Id FROM %2 AS a WHERE ").arg(e.clave, e.tabla);
  if (clave > 0) {
    sql += QStringLiteral("a.%1 = ? AND ").arg(e.clave);
    valores << clave;
  }
  sql += Condiciones(e.cerrada, valores) + QStringLiteral(" AND a.%1 = 1 LIMIT 1").arg(e.marca);
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(rs, sql, valores)) return false;
  cerrada = rs.next();
  return true;
}

// The key of the installation's oldest unfinished header; 0 when none.
bool BuscarCabeceraPendiente(const CabeceraEnvio& e, long long& clave) {
  QVariantList valores;
  const QString sql = QStringLiteral("SELECT a.%1 AS Id FROM %2 AS a WHERE ").arg(e.clave, e.tabla) +
                      Condiciones(e.propia, valores) +
                      QStringLiteral(" AND a.%1 = 0 AND a.%2 > 0 ORDER BY a.%2 ASC LIMIT 1").arg(e.marca, e.clave);
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(rs, sql, valores)) return false;
  clave = rs.next() ? rs.value(0).toLongLong() : 0;
  return true;
}

// A reused header loses whatever lines an earlier try left, in every line
// table, whichever of them that try reached.
bool LimpiarCabeceraPendiente(const CabeceraEnvio& e, long long clave) {
  for (const QString& tabla : e.tablasLineas) {
    QSqlQuery rs;
    if (!EjecutarConsultaCentral(rs, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, e.clave), {clave}))
      return false;
  }
  return true;
}

// A new header with key 0 (numbered by the server) and the key the server
// gave this very insert: another header inserted meanwhile, by a sending
// that does not take the installation's lock, is never taken for it.
bool RegistrarCabecera(const CabeceraEnvio& e, long long& clave) {
  QStringList columnas{e.clave};
  QVariantList valores{0};
  for (const auto& [columna, valor] : e.propia + e.provisional) {
    columnas << columna;
    valores << valor;
  }
  columnas << e.marca;
  valores << 0;
  QStringList marcas;
  for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(
          rs,
          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(e.tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
          valores)) {
    return false;
  }
  clave = rs.lastInsertId().toLongLong();
  // A server that did not number the header leaves nothing to send into.
  return clave > 0;
}

bool EnviarLineas(const CabeceraEnvio& e, long long clave) {
  for (const LineasEnvio& l : e.lineas) {
    FilasCentrales filas;
    filas.reserve(l.filas.size());
    for (const QVariantList& fila : l.filas) filas << (QVariantList{clave} + fila);
    if (!InsertarFilasCentrales(l.tabla, QStringList{e.clave} + l.columnas, filas)) return false;
  }
  return true;
}

// The final values and the flag 1, on the header only while it is still
// unfinished: a header closed meanwhile is never written twice. An update
// that changed nothing is no failure by itself: the header is read again,
// and closed for the same day or month it holds this sending.
bool CerrarCabecera(const CabeceraEnvio& e, long long clave) {
  QStringList asignaciones;
  QVariantList valores;
  for (const auto& [columna, valor] : e.cierre) {
    asignaciones << columna + QStringLiteral(" = ?");
    valores << valor;
  }
  asignaciones << e.marca + QStringLiteral(" = 1");
  valores << clave;
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(rs,
                               QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = 0")
                                   .arg(e.tabla, asignaciones.join(QStringLiteral(", ")), e.clave, e.marca),
                               valores)) {
    return false;
  }
  if (rs.numRowsAffected() == 1) return true;
  bool cerrada = false;
  return BuscarCabeceraCerrada(e, cerrada, clave) && cerrada;
}

// One run of the sending. `cierreEnviado` says whether an earlier run of
// the same sending sent the closing: a closed header found then is that
// closing, which reached the server although its answer was lost.
ResultadoEnvio EnviarUnaVez(const CabeceraEnvio& e, bool& cierreEnviado) {
  bool cerrada = false;
  if (!BuscarCabeceraCerrada(e, cerrada)) return ResultadoEnvio::Fallido;
  if (cerrada) return cierreEnviado ? ResultadoEnvio::Enviado : ResultadoEnvio::YaEnviado;

  long long clave = 0;
  if (!BuscarCabeceraPendiente(e, clave)) return ResultadoEnvio::Fallido;
  if (clave > 0) {
    if (!LimpiarCabeceraPendiente(e, clave)) return ResultadoEnvio::Fallido;
  } else if (!RegistrarCabecera(e, clave)) {
    return ResultadoEnvio::Fallido;
  }
  if (!EnviarLineas(e, clave)) return ResultadoEnvio::Fallido;
  cierreEnviado = true;
  if (!CerrarCabecera(e, clave)) {
    return EscrituraSinConfirmar() ? ResultadoEnvio::SinConfirmar : ResultadoEnvio::Fallido;
  }
  return ResultadoEnvio::Enviado;
}

}  // namespace

ResultadoEnvio EnviarConCabecera(const CabeceraEnvio& e) {
  // A write lost with the connection, when the user reconnects, is followed
  // by the whole sending again: its checks find what reached the server
  // (a closed header, an unfinished one with some lines) and it goes on
  // from there without writing anything twice.
  bool cierreEnviado = false;
  ResultadoEnvio resultado = ResultadoEnvio::Fallido;
  RepetirTrasReconexion([&] {
    resultado = ResultadoEnvio::Fallido;
    return ConCandadoCentral(e.punId, [&] {
      resultado = EnviarUnaVez(e, cierreEnviado);
      return resultado != ResultadoEnvio::Fallido && resultado != ResultadoEnvio::SinConfirmar;
    });
  });
  return resultado;
}
