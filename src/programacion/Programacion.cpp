/*
 * Computes a programming of needs from consumption history, saves it and builds the statement of
 * its report. CargarListaSuministros fills the supply columns, CargarCostoPromedio the average
 * cost, and CargarConsumoMensual one month column per call, with the MesReporte that MesDelPeriodo
 * gives for that column. CalcularConsumoPromedio reads the twelve month cells and
 * CalcularConsumoTotal reads the CPM cell, so the average has to be written before the total.
 * AplicarIncremento turns a row's total into its programmed quantity with half-even rounding, and
 * ConsultaLineasProgramacion repeats that rounding in SQL so the report shows the same quantity.
 * The grid routines skip row 0 and work on cell texts.
 */
#include "programacion/Programacion.h"

#include <QComboBox>
#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <limits>

#include "datos/Busqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralCombos.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"
#include "plataforma/ModeloGrilla.h"

namespace programacion {

namespace {

// A month's consumption as the grid shows it: whole numbers without
// separators, others with at most 15 significant digits.
QString TextoNumero(const QVariant& valor) {
  // A NULL cell shows as "0"; with the summed columns of all sources, NULL in any one of the three
  // makes the sum NULL.
  return valor.isNull() ? QStringLiteral("0") : TextoReal(valor.toDouble());
}

// A grid number as the table keeps it: whole numbers as integers.
QVariant NumeroCelda(const QString& texto) {
  const double valor = ValorNumerico(texto);
  // Whole values under 9e15 in size become integers, so "12" is saved as 12 and "12.5" as a real;
  // the bound stays under 2^53 ≈ 9.007e15, where a double still holds every whole number exactly.
  if (std::trunc(valor) == valor && std::fabs(valor) < 9.0e15) return QVariant(static_cast<qlonglong>(valor));
  return valor;
}

// The columns of the saved order read as C1, C2 and C3 for each source.
QString ColumnasCpt(int fuente) {
  // The default branch serves kFuenteTodas and any other code: the three sources are added up for
  // each month of the quarter.
  switch (fuente) {
    case kFuenteS:
      return QStringLiteral("b.CPTCS1, b.CPTCS2, b.CPTCS3");
    case kFuenteP:
      return QStringLiteral("b.CPTCP1, b.CPTCP2, b.CPTCP3");
    case kFuenteV:
      return QStringLiteral("b.CPTCV1, b.CPTCV2, b.CPTCV3");
    default:
      return QStringLiteral(
          "b.CPTCS1 + b.CPTCP1 + b.CPTCV1, b.CPTCS2 + b.CPTCP2 + b.CPTCV2, b.CPTCS3 + b.CPTCP3 + b.CPTCV3");
  }
}

}  // namespace

const QStringList& Periodos() {
  static const QStringList periodos{QStringLiteral("enero - diciembre"),   QStringLiteral("diciembre - noviembre"),
                                    QStringLiteral("noviembre - octubre"), QStringLiteral("octubre - septiembre"),
                                    QStringLiteral("septiembre - agosto"), QStringLiteral("agosto - julio"),
                                    QStringLiteral("julio - junio"),       QStringLiteral("junio - mayo"),
                                    QStringLiteral("mayo - abril"),        QStringLiteral("abril - marzo"),
                                    QStringLiteral("marzo - febrero"),     QStringLiteral("febrero - enero")};
  return periodos;
}

MesReporte MesDelPeriodo(int periodo, int anio, int mes) {
  int calendario = mes;
  int anioMes = anio;
  if (periodo > 0) {
    // Example: periodo 2 ("noviembre - octubre"), mes 1 → ((12 − 2 + 0) % 12) + 1 = 11, November
    // of the year before; mes 2 → December of the year before; mes 3 → 12 % 12 + 1 = 1, January of
    // `anio`.
    calendario = ((12 - periodo + mes - 1) % 12) + 1;
    // The months from the starting one to December come from the year before.
    if (mes <= periodo) anioMes = anio - 1;
  }
  // Calendar month 11 → quarter (10 / 3) + 1 = 4 and month of quarter 10 % 3 + 1 = 2.
  return {anioMes, (calendario - 1) / 3 + 1, (calendario - 1) % 3 + 1};
}

// ---- Class entries --------------------------------------------------------------------------

TipoClase TipoEntradaClase(const QComboBox& combo) {
  const int indice = combo.currentIndex();
  // An entry whose item data is 0 counts as no class.
  if (indice < 0 || combo.currentData().toLongLong() == 0) return TipoClase::Ninguna;
  const int separador = combo.findText(kSeparadorClasificaciones, Qt::MatchExactly);
  // Without a separator findText gives −1, so every real entry reads as a monitoring group.
  return separador >= 0 && indice < separador ? TipoClase::Clasificacion : TipoClase::Monitoreo;
}

void MarcarClase(TipoClase tipo, long long dato) {
  if (tipo == TipoClase::Ninguna) return;
  const QString kSuministros = QStringLiteral("SUM");
  // The clearing runs inside the same transaction as the marking, so only the chosen class is left
  // marked.
  Transaccion transaccion;
  LimpiarClasificacion(kSuministros);
  if (tipo == TipoClase::Clasificacion)
    MarcarClasificacion(static_cast<int>(dato), kSuministros);
  else
    MarcarMonitoreo(static_cast<int>(dato), kSuministros);
  transaccion.Confirmar();
}

QString OrdenSeleccion(const QString& alias) {
  const QString a = alias + QLatin1Char('.');
  // With alias "b": "ORDER BY b.SelTip, " then the Spanish ordering of b.SelNom, b.SelFof and
  // b.SelCon, with a trailing space so that more text can follow.
  return QStringLiteral("ORDER BY %1SelTip, ").arg(a) +
         OrdenEspanol(
             QStringList{a + QStringLiteral("SelNom"), a + QStringLiteral("SelFof"), a + QStringLiteral("SelCon")}) +
         QLatin1Char(' ');
}

// ---- Generation ------------------------------------------------------------------------------

void CargarListaSuministros(Grilla& grilla, bool conClase) {
  QString sql = QStringLiteral(
      "SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con "
      "FROM TblSeleccion AS a WHERE a.SelId > 0 AND a.SelAct = 1 ");
  // Narrows the list to the supplies MarcarClase left marked.
  if (conClase) sql += QStringLiteral("AND a.SelCla = 1 ");
  sql += OrdenSeleccion(QStringLiteral("a"));
  // The five selected columns land in kColSelId to kColConcentracion.
  CargarGrilla(grilla, sql, 5, QStringLiteral("No hay suministros seleccionados."), true);
}

void CargarCostoPromedio(ModeloGrilla& filas) {
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    const int suministro = filas.Texto(fila, kColSelId).toInt();
    filas.FijarTexto(fila, kColCosto, ObtenerCostoPromedioLotes(suministro, false));
  }
}

void CargarConsumoMensual(ModeloGrilla& filas, const MesReporte& mes, int fuente, int programa, int columna) {
  // The quarter's lines at once; a supply with lines in two orders of the
  // same quarter takes those of the first saved.
  QString sql;
  // Year and quarter bind the two placeholders GesNro and CPTNro/CPPNro; a programme's query binds
  // PrgId third.
  QVariantList valores{mes.anio, mes.trimestre};
  if (fuente == kFuenteP && programa > 0) {
    sql = QStringLiteral(
        "SELECT b.SelId, b.CPPCP1, b.CPPCP2, b.CPPCP3 FROM TblCPPs AS a, TblCPP AS b, TblGestion AS c "
        "WHERE a.CPPId = b.CPPId AND a.GesId = c.GesId AND c.GesNro = ? AND a.CPPNro = ? AND a.PrgId = ? "
        "ORDER BY a.CPPId");
    valores << programa;
  } else {
    sql = QStringLiteral("SELECT b.SelId, ") + ColumnasCpt(fuente) +
          QStringLiteral(
              " FROM TblCPTs AS a, TblCPT AS b, TblGestion AS c "
              "WHERE a.GesId = c.GesId AND a.CPTId = b.CPTId AND c.GesNro = ? AND a.CPTNro = ? "
              "ORDER BY a.CPTId");
  }
  QHash<qlonglong, QVariant> consumos;
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    const qlonglong suministro = q.value(0).toLongLong();
    // Column 0 is SelId, so mesTrimestre 1 to 3 picks C1, C2 or C3; with the rows ordered by order
    // id, the first one seen for a supply is kept.
    if (!consumos.contains(suministro)) consumos.insert(suministro, q.value(mes.mesTrimestre));
  }
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    const auto hallado = consumos.constFind(filas.Texto(fila, kColSelId).toLongLong());
    // A supply that has no line in the quarter shows "0".
    filas.FijarTexto(fila, columna, hallado == consumos.constEnd() ? QStringLiteral("0") : TextoNumero(*hallado));
  }
}

long long ConsumoPromedio(const std::array<double, 12>& meses) {
  double suma = 0;
  int conConsumo = 0;
  for (const double valor : meses) {
    suma += valor;
    if (valor > 0) ++conConsumo;
  }
  // Returning here also keeps the division below from dividing by zero; a negative month adds to
  // the sum without being counted.
  if (conConsumo == 0) return 0;
  // Taken to 15 significant digits first, so that an average a hair above a
  // whole number counts as that number.
  const double promedio = QString::number(suma / conConsumo, 'g', 15).toDouble();
  return static_cast<long long>(std::ceil(promedio));
}

void CalcularConsumoPromedio(ModeloGrilla& filas) {
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    std::array<double, 12> meses{};
    for (int m = 0; m < 12; ++m) meses[size_t(m)] = ValorNumerico(filas.Texto(fila, kColMes1 + m));
    filas.FijarTexto(fila, kColCpm, QString::number(ConsumoPromedio(meses)));
  }
}

void CalcularConsumoTotal(ModeloGrilla& filas) {
  for (int fila = 1; fila < filas.Filas(); ++fila)
    filas.FijarTexto(fila, kColTotal, TextoReal(ValorNumerico(filas.Texto(fila, kColCpm)) * 12));
}

// ---- Increment --------------------------------------------------------------------------------

long long RedondearPar(double valor) {
  // The default rounding mode rounds a half to the even neighbour.
  const double redondeado = std::nearbyint(valor);
  constexpr double kLimite = 9.2e18;
  // 9.2e18 lies just under 2^63 ≈ 9.22e18: larger values saturate, because casting them would be
  // undefined.
  if (redondeado >= kLimite) return std::numeric_limits<long long>::max();
  if (redondeado <= -kLimite) return std::numeric_limits<long long>::min();
  return static_cast<long long>(redondeado);
}

// Example: total 96 at 15 % → 14.4 → 14; total 90 at 5 % → 4.5 → 4, the even neighbour.
long long IncrementoDe(double total, double porcentaje) { return RedondearPar(total * porcentaje / 100.0); }

void AplicarIncremento(ModeloGrilla& filas, int fila, const QString& texto, int porcentaje) {
  filas.FijarTexto(fila, kColIncremento, texto);
  if (texto.isEmpty()) {
    filas.FijarTexto(fila, kColPorcentaje, QStringLiteral("0"));
    for (int columna : {kColProgramado, kColCostoProgramado, kColObservacion}) filas.FijarTexto(fila, columna, {});
    return;
  }
  filas.FijarTexto(fila, kColPorcentaje, QString::number(porcentaje));
  const double total = ValorNumerico(filas.Texto(fila, kColTotal));
  // Continuing the example: 96 + 14 = 110 programmed.
  const double programado = static_cast<double>(IncrementoDe(total, porcentaje)) + total;
  filas.FijarTexto(fila, kColProgramado, TextoReal(programado));
  // The cost reads the programmed cell back, so it multiplies the text as written by the row's
  // average cost, to two decimals.
  filas.FijarTexto(
      fila, kColCostoProgramado,
      FormatearNumero(ValorNumerico(filas.Texto(fila, kColProgramado)) * LeerCosto(filas.Texto(fila, kColCosto)), 2));
}

int ContarSuministrosProgramados(const ModeloGrilla& filas) {
  int cuenta = 0;
  for (int fila = 1; fila < filas.Filas(); ++fila)
    if (ValorNumerico(filas.Texto(fila, kColProgramado)) > 0) ++cuenta;
  return cuenta;
}

// ---- Save ---------------------------------------------------------------------------------------

long long SiguienteNumeroProgramacion() {
  // ObtenerUltimoId sets the global UltimoId from the first row of the descending order; the next
  // line reads that global, so the two must stay together.
  ObtenerUltimoId(QStringLiteral("SELECT a.PgsId AS Id FROM TblProgramaciones AS a ORDER BY 1 DESC"));
  return UltimoId + 1;
}

// "0/120" is consumption-only; "10/120" is not, since it begins with "10".
bool EsSoloConsumos(const QString& programados) { return programados.startsWith(QStringLiteral("0/")); }

void GuardarProgramacion(const CabeceraProgramacion& cabecera, const ModeloGrilla& filas) {
  const bool soloConsumos = EsSoloConsumos(cabecera.programados);
  Transaccion transaccion;
  InsertarFila(
      QStringLiteral("TblProgramaciones"),
      {{QStringLiteral("PgsId"), cabecera.numero},
       {QStringLiteral("PgsTip"), 1},
       {QStringLiteral("FinId"), cabecera.fuente},
       {QStringLiteral("PrgId"), cabecera.programa},
       {QStringLiteral("PgsPer"), cabecera.periodo},
       {QStringLiteral("PgsPro"), soloConsumos ? QStringLiteral("Solo consumos") : cabecera.programados},
       {QStringLiteral("PgsCla"), cabecera.clasificacion.isEmpty() ? QStringLiteral("0") : cabecera.clasificacion},
       {QStringLiteral("PgsFch"), cabecera.fecha.toString(QStringLiteral("yyyy-MM-dd"))}});
  // Lines follow the header under the same PgsId, in grid order, inside the same transaction.
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    if (!soloConsumos && ValorNumerico(filas.Texto(fila, kColProgramado)) <= 0) continue;
    CamposSql campos{{QStringLiteral("PgsId"), cabecera.numero},
                     {QStringLiteral("SelId"), NumeroCelda(filas.Texto(fila, kColSelId))},
                     {QStringLiteral("PgmCos"), LeerCosto(filas.Texto(fila, kColCosto))}};
    for (int m = 0; m < 12; ++m)
      campos.append({QStringLiteral("PgmMs%1").arg(m + 1), NumeroCelda(filas.Texto(fila, kColMes1 + m))});
    campos.append({QStringLiteral("PgmCPM"), NumeroCelda(filas.Texto(fila, kColCpm))});
    campos.append({QStringLiteral("PgmCon"), NumeroCelda(filas.Texto(fila, kColTotal))});
    // Longer observations are cut to kLargoObservacion characters, not refused.
    const QString observacion = filas.Texto(fila, kColObservacion).left(kLargoObservacion);
    campos.append(
        {QStringLiteral("PgmInc"), soloConsumos ? QVariant(0) : NumeroCelda(filas.Texto(fila, kColPorcentaje))});
    // An empty observation is also stored as "0".
    campos.append(
        {QStringLiteral("PgmObs"), soloConsumos || observacion.isEmpty() ? QStringLiteral("0") : observacion});
    InsertarFila(QStringLiteral("TblProgramacion"), campos);
  }
  // The last-use stamp is written before Confirmar, so it is kept only together with the
  // programming.
  RegistrarUltimoUso();
  transaccion.Confirmar();
}

// ---- Report ---------------------------------------------------------------------------------------

const QStringList& ColumnasBusquedaReporte() {
  // The order matches BusquedaReporte minus one, which FrmProRep uses when it turns the combo
  // position into a search.
  static const QStringList columnas{QStringLiteral("Código"), QStringLiteral("Suministro"),
                                    QStringLiteral("Suministro Esencial"), QStringLiteral("Suministro NO Esencial"),
                                    QStringLiteral("Costo Promedio")};
  return columnas;
}

namespace {

// The half-even whole number of an SQL expression: its floor, plus one
// above a half, plus one at a half when the floor is odd.
QString RedondeoParSql(const QString& v) {
  // CAST truncates toward zero; subtracting 1 when the value is below that gives the floor.
  // Example −2.5: CAST −2, −2.5 < −2 → floor −3; the difference is exactly 0.5 and −3 is odd → −2.
  // For 4.5 the floor 4 is even → 4.
  const QString piso = QStringLiteral("(CAST(%1 AS INTEGER) - ((%1) < CAST(%1 AS INTEGER)))").arg(v);
  return QStringLiteral(
             "(CASE WHEN (%1) - %2 > 0.5 THEN %2 + 1 WHEN (%1) - %2 < 0.5 THEN %2 "
             "ELSE %2 + (%2 % 2 <> 0) END)")
      .arg(v, piso);
}

}  // namespace

void AgregarBusquedaReporte(BusquedaReporte busqueda, const TextosBusquedaReporte& textos, const QString& columnaCosto,
                            bool costoPorPrefijo, QStringList& condiciones, QVariantList& valores) {
  switch (busqueda) {
    // No condition: only the PgsId filter of the statement applies.
    case BusquedaReporte::Ninguna:
      break;
    case BusquedaReporte::Codigo:
      AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelCod"), textos.texto, ModoBusqueda::Prefijo), condiciones,
                       valores);
      break;
    case BusquedaReporte::Suministro:
    case BusquedaReporte::Esencial:
    case BusquedaReporte::NoEsencial:
      AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelNom"), textos.nombre, ModoBusqueda::Prefijo), condiciones,
                       valores);
      AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelFof"), textos.forma, ModoBusqueda::Prefijo), condiciones,
                       valores);
      AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelCon"), textos.concentracion, ModoBusqueda::Prefijo),
                       condiciones, valores);
      // After the same three name conditions, Esencial keeps kinds below 4 and NoEsencial kinds
      // above 3.
      if (busqueda == BusquedaReporte::Esencial) condiciones << QStringLiteral("b.SelTip < 4");
      if (busqueda == BusquedaReporte::NoEsencial) condiciones << QStringLiteral("b.SelTip > 3");
      break;
    case BusquedaReporte::Costo:
      // `columnaCosto` is the formatted expression, so a search compares against the text as
      // shown, e.g. "3.50".
      AgregarCondicion(
          CondicionBusqueda(columnaCosto, textos.texto, costoPorPrefijo ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto),
          condiciones, valores);
      break;
  }
}

QString CondicionesYOrdenReporte(const QStringList& condiciones) {
  QString sql;
  // Each condition starts with AND because the statement already ends in its WHERE; an empty list
  // leaves only the order.
  for (const QString& condicion : condiciones) sql += QStringLiteral("AND ") + condicion + QLatin1Char(' ');
  return sql + OrdenSeleccion(QStringLiteral("b"));
}

ConsultaReporte ConsultaLineasProgramacion(long long id, BusquedaReporte busqueda, const QString& texto,
                                           const QString& nombre, const QString& forma, const QString& concentracion,
                                           bool costoPorPrefijo) {
  // Two decimals, so 3.5 shows and searches as "3.50".
  const QString costo = QStringLiteral("printf('%.2f', a.PgmCos)");
  // The subquery adds Pro = PgmCon + half-even(PgmCon × PgmInc / 100), the same as IncrementoDe;
  // the increment column reads as e.g. "15 %".
  QString sql = QStringLiteral(
                    "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, %1, a.PgmMs1, a.PgmMs2, a.PgmMs3, a.PgmMs4, "
                    "a.PgmMs5, a.PgmMs6, a.PgmMs7, a.PgmMs8, a.PgmMs9, a.PgmMs10, a.PgmMs11, a.PgmMs12, a.PgmCPM, "
                    "a.PgmCon, CAST(a.PgmInc AS INTEGER) || ' %', a.Pro, printf('%.2f', a.Pro * a.PgmCos), a.PgmObs "
                    "FROM (SELECT x.*, x.PgmCon + %2 AS Pro FROM TblProgramacion AS x) AS a, TblSeleccion AS b "
                    "WHERE a.SelId = b.SelId AND a.PgsId = ? ")
                    .arg(costo, RedondeoParSql(QStringLiteral("x.PgmCon * x.PgmInc / 100.0")));
  QStringList condiciones;
  // The id binds the statement's one placeholder first; the search values follow in the order of
  // their conditions.
  QVariantList valores{id};
  AgregarBusquedaReporte(busqueda, {texto, nombre, forma, concentracion}, costo, costoPorPrefijo, condiciones, valores);
  return {sql + CondicionesYOrdenReporte(condiciones), valores};
}

}  // namespace programacion
