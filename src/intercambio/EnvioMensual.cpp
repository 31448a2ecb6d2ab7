/*
 * Reads the saved monthly reports and their per-supply lines from the local database, asks the
 * central server whether a month already holds a closed header, fills each line's consumption
 * indicators and turns the month into the header-and-lines request that EnviarConCabecera writes.
 * The expected order is MesesIMM to pick a month, LeerLineasIMM for its lines,
 * CalcularIndicadoresMensual to fill CP, ME and CS, then EnviarInformeMensual.
 * LeerEstadoMesServidor stands apart: it only tells whether the month is already on the server.
 * Local reads go through EjecutarSql, central ones through EjecutarConsultaCentral.
 */
#include "intercambio/EnvioMensual.h"

#include <QSqlQuery>
#include <cmath>

#include "datos/Consultas.h"
#include "datos/GeneralConsumos.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"

QList<MesImm> MesesIMM(int anio) {
  // The year is matched on TblGestion's GesNro, not on the report's own key; IMMNro DESC puts the
  // highest month number first.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT b.GesNro, a.IMMMes, a.IMMNro FROM TblIMMs AS a "
                                           "JOIN TblGestion AS b ON a.GesId = b.GesId "
                                           "WHERE b.GesNro = ? ORDER BY a.IMMNro DESC"),
                            {anio});
  QList<MesImm> meses;
  while (q.next()) meses << MesImm{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
  return meses;
}

bool LeerEstadoMesServidor(long long punId, int numero, int anio, EstadoMesServidor& estado) {
  // Reset first, so a failed query or an empty answer leaves enviado false and every field empty.
  estado = {};
  QSqlQuery rs;
  // Only closed headers (MenAct 1) count; when there are several, ORDER BY MenId DESC LIMIT 1
  // keeps the newest.
  if (!EjecutarConsultaCentral(rs,
                               QStringLiteral("SELECT b.PunCod AS Cod, CONCAT(b.PunTip, ' ', b.PunNom) AS Pun, "
                                              "a.MenFch AS Fch, a.MenReg AS Reg, a.MenAct AS Act "
                                              "FROM TblMensuales AS a, TblPuntos AS b "
                                              "WHERE a.PunId = ? AND a.PunId = b.PunId AND a.MenNro = ? "
                                              "AND a.MenGes = ? AND a.MenAct = 1 ORDER BY a.MenId DESC LIMIT 1"),
                               {punId, numero, anio})) {
    // False only for a failed query; a month not found still gives true with enviado false.
    return false;
  }
  if (rs.next()) {
    estado.enviado = true;
    estado.codigo = rs.value(0).toString();
    estado.punto = rs.value(1).toString();
    estado.fecha = rs.value(2).toDate();
    estado.registros = rs.value(3).toLongLong();
  }
  return true;
}

QList<LineaMensual> LeerLineasIMM(int anio, int mes) {
  // Each figure adds the S, P and V columns with each null read as 0, so a line whose three
  // sources are all null yields 0 rather than null; ORDER BY rowid keeps the order the report
  // stored.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT c.SelId, d.SelCod, "
                                 "IFNULL(c.IMMSMS, 0) + IFNULL(c.IMMSMP, 0) + IFNULL(c.IMMSMV, 0), "
                                 "IFNULL(c.IMMRMS, 0) + IFNULL(c.IMMRMP, 0) + IFNULL(c.IMMRMV, 0), "
                                 "IFNULL(c.IMMCMS, 0) + IFNULL(c.IMMCMP, 0) + IFNULL(c.IMMCMV, 0), "
                                 "IFNULL(c.IMMAPS, 0) + IFNULL(c.IMMAPP, 0) + IFNULL(c.IMMAPV, 0), "
                                 "IFNULL(c.IMMANS, 0) + IFNULL(c.IMMANP, 0) + IFNULL(c.IMMANV, 0), d.SelCos "
                                 "FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                 "JOIN TblIMM AS c ON a.IMMId = c.IMMId JOIN TblSeleccion AS d ON c.SelId = d.SelId "
                                 "WHERE b.GesNro = ? AND a.IMMNro = ? ORDER BY c.rowid"),
                  {anio, mes});
  QList<LineaMensual> lineas;
  while (q.next()) {
    LineaMensual l;
    l.selId = q.value(0).toLongLong();
    // The code and the cost stay QVariant so they reach TextoCentral as stored, a null included.
    l.codigo = q.value(1);
    l.sm = q.value(2).toDouble();
    l.rm = q.value(3).toDouble();
    l.cm = q.value(4).toDouble();
    l.ap = q.value(5).toDouble();
    l.an = q.value(6).toDouble();
    l.costo = q.value(7);
    lineas << l;
  }
  return lineas;
}

QString TextoMesesExistencia(double meses) {
  // Halves away from zero, as the report's one-decimal figures; no "-0.0".
  double redondeado = std::round(meses * 10.0) / 10.0;
  // −0.04 gives round(−0.4) = −0.0, which compares equal to 0.0 and is replaced here.
  if (redondeado == 0.0) redondeado = 0.0;
  // QString::number does not follow the locale, and 'f' with 1 always prints one decimal: 3
  // becomes "3.0", 2.25 becomes "2.3".
  return QString::number(redondeado, 'f', 1);
}

void CalcularIndicadoresMensual(QList<LineaMensual>& lineas) {
  // The same constant goes into the header as MenMax, so CS and the sent maximum agree.
  const double maximo = kStockMaximoEnvio.toDouble();
  // One read for every supply; a supply absent from the hash gets 0 from value() and falls into
  // the else branch.
  const QHash<long long, int> consumos = ObtenerConsumosCptTodos();
  for (LineaMensual& l : lineas) {
    l.cp = consumos.value(l.selId);
    if (l.cp > 0) {
      const double sfm = l.Sfm();
      // Example: SFM 10 and CP 4 give ME "2.5" and CS 4 × 4.5 − 10 = 8; with SFM 25, CS would be
      // 18 − 25 = −7 and qMax makes it 0.
      l.me = TextoMesesExistencia(sfm / l.cp);
      l.cs = qMax(0.0, l.cp * maximo - sfm);
    } else {
      // "00" stands for a supply without consumption, and no division by zero is attempted.
      l.me = QStringLiteral("00");
      l.cs = 0;
    }
  }
}

ResultadoEnvio EnviarInformeMensual(long long punId, const MesImm& mes, const QList<LineaMensual>& lineas,
                                    const QDate& hoy) {
  CabeceraEnvio e;
  e.punId = punId;
  e.tabla = QStringLiteral("TblMensuales");
  e.clave = QStringLiteral("MenId");
  e.marca = QStringLiteral("MenAct");
  e.propia = {{QStringLiteral("PunId"), punId}};
  e.cerrada = {
      {QStringLiteral("PunId"), punId}, {QStringLiteral("MenNro"), mes.numero}, {QStringLiteral("MenGes"), mes.anio}};
  // The provisional values are zeros, "0" and today's date; the month's real number, name, year
  // and constants come only in cierre.
  e.provisional = {{QStringLiteral("MenNro"), 0},   {QStringLiteral("MenMes"), QStringLiteral("0")},
                   {QStringLiteral("MenGes"), 0},   {QStringLiteral("MenCon"), 0},
                   {QStringLiteral("MenMax"), 0},   {QStringLiteral("MenMin"), 0},
                   {QStringLiteral("MenFch"), hoy}, {QStringLiteral("MenReg"), 0}};
  e.tablasLineas = {QStringLiteral("TblMensual")};

  // The twelve column names must pair one-to-one with the twelve values each loop pass appends: CP
  // goes as the plain integer, MenDI as 0 and MenMU as "0".
  LineasEnvio filas{
      QStringLiteral("TblMensual"),
      {QStringLiteral("SelCod"), QStringLiteral("MenSM"), QStringLiteral("MenRM"), QStringLiteral("MenCM"),
       QStringLiteral("MenAP"), QStringLiteral("MenAN"), QStringLiteral("MenCP"), QStringLiteral("MenDI"),
       QStringLiteral("MenME"), QStringLiteral("MenMU"), QStringLiteral("MenCS"), QStringLiteral("MenCO")},
      {}};
  for (const LineaMensual& l : lineas) {
    filas.filas << QVariantList{TextoCentral(l.codigo),
                                NumeroCentral(l.sm),
                                NumeroCentral(l.rm),
                                NumeroCentral(l.cm),
                                NumeroCentral(l.ap),
                                NumeroCentral(l.an),
                                l.cp,
                                0,
                                l.me,
                                QStringLiteral("0"),
                                NumeroCentral(l.cs),
                                TextoCentral(l.costo)};
  }
  e.lineas = {filas};
  e.cierre = {{QStringLiteral("MenNro"), mes.numero},
              {QStringLiteral("MenMes"), mes.mes},
              {QStringLiteral("MenGes"), mes.anio},
              {QStringLiteral("MenCon"), NumeroCentral(kMesesConsolidados)},
              {QStringLiteral("MenMax"), NumeroCentral(kStockMaximoEnvio)},
              {QStringLiteral("MenMin"), NumeroCentral(kStockMinimoEnvio)},
              {QStringLiteral("MenFch"), hoy},
              {QStringLiteral("MenReg"), qlonglong(lineas.size())}};
  return EnviarConCabecera(e);
}
