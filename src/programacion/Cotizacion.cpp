/*
 * Builds what the quotation request window reads and writes: the two supply lists "&Generar" loads
 * into the request grid, the figures of one supply, and the save and report query of a request.
 * The supply's figures come in three steps: the four newest orders' saved CPM, a month-by-month
 * consumption history read back from up to 12 orders and averaged over 6 to 36 months, then the
 * months of stock and quantity to request for each row found. Every statement goes through
 * EjecutarSql, InsertarFila or CargarGrilla, so a save's inserts run inside the one Transaccion
 * that GuardarCotizacion opens and confirms last.
 */
#include "programacion/Cotizacion.h"

#include <QSqlQuery>
#include <QStringList>

#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionCpt.h"
#include "plataforma/Grilla.h"
#include "plataforma/ModeloGrilla.h"
#include "programacion/Programacion.h"

namespace programacion {

namespace {

// The history rows of the data grid: months and label.
struct Historia {
  // Months of history this row averages; the order's reports must cover at least this many months
  // (3 per report) for the row to be filled.
  int meses;
  int fila;  // 4 to 8 of FigurasSuministro
};
// Rows 0 to 3 of FigurasSuministro belong to the four newest orders, so the history starts at row
// 4.
constexpr std::array<Historia, 5> kHistorias{{{6, 4}, {12, 5}, {18, 6}, {24, 7}, {36, 8}}};

QString EtiquetaHistoria(int meses) { return QStringLiteral("Consumo histórico %1 Meses atrás:").arg(meses); }

}  // namespace

// ---- Supply lists ------------------------------------------------------------------------------

void CargarListaCpt(Grilla& grilla, int fuente, int programa, bool conClase) {
  // DISTINCT keeps a supply once even when several orders of the programme hold it.
  QString sql = QStringLiteral("SELECT DISTINCT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip ");
  QVariantList valores;
  // Only source P narrows by programme, through TblCPPs; any other source reads every supply with
  // a line in TblCPT, and `programa` is not bound.
  if (fuente == kFuenteP) {
    sql += QStringLiteral(
        "FROM TblSeleccion AS a, TblCPP AS b, TblCPPs AS c "
        "WHERE a.SelId = b.SelId AND b.CPPId = c.CPPId AND c.PrgId = ? ");
    valores << programa;
  } else {
    sql += QStringLiteral("FROM TblSeleccion AS a WHERE a.SelId IN (SELECT b.SelId FROM TblCPT AS b) ");
  }
  // Both branches end inside a WHERE clause, so the class mark can be appended with AND in either
  // case.
  if (conClase) sql += QStringLiteral("AND a.SelCla = 1 ");
  sql += OrdenSeleccion(QStringLiteral("a"));
  CargarGrilla(grilla, sql, 5, QStringLiteral("No hay suministros registrados en algún (CPT)."), true, valores);
}

void CargarListaSeleccion(Grilla& grilla, bool conClase) {
  QString sql = QStringLiteral(
      "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a WHERE a.SelAct = 1 ");
  if (conClase) sql += QStringLiteral("AND a.SelCla = 1 ");
  sql += OrdenSeleccion(QStringLiteral("a"));
  CargarGrilla(grilla, sql, 5, QStringLiteral("No hay suministros seleccionados."), true);
}

// ---- Figures of a supply --------------------------------------------------------------------------

ConsumoMensual CargarConsumoHistorico(int suministro, int fuente, int programa) {
  QString sql;
  QVariantList valores;
  if (fuente == kFuenteP) {
    sql = QStringLiteral(
        "SELECT a.CPPId, b.CPPCP1, b.CPPCP2, b.CPPCP3 FROM TblCPPs AS a, TblCPP AS b "
        "WHERE a.CPPId = b.CPPId AND a.PrgId = ? AND b.SelId = ? ORDER BY a.CPPId DESC");
    valores << programa << suministro;
  } else {
    // The column prefix picks the source's consumption columns: CPTCV for source V, CPTCS for the
    // rest, each followed by 1, 2 and 3.
    const QString c = QStringLiteral("a.CPTC") + (fuente == kFuenteV ? QStringLiteral("V") : QStringLiteral("S"));
    sql = QStringLiteral("SELECT a.CPTId, ") + c + QStringLiteral("1, ") + c + QStringLiteral("2, ") + c +
          QStringLiteral("3 FROM TblCPT AS a WHERE a.SelId = ? ORDER BY a.CPTId DESC");
    valores << suministro;
  }
  ConsumoMensual consumo;
  QSqlQuery q = EjecutarSql(sql, valores);
  // Rows come newest first; row r fills entries 3r+1 to 3r+3, so entry 1 is the newest order's
  // third column. The bound stops at r = 11 (entries 34 to 36): 12 orders at most, entry 0 never
  // written.
  for (int r = 0; q.next() && 3 * r + 3 < 37; ++r) {
    const int n = 3 * r + 3;
    // Columns 3, 2, 1 go to the nearer, middle and farther month, so months count backwards in
    // time as the index grows.
    consumo.meses[size_t(n - 2)] = RedondearPar(q.value(3).toDouble());
    consumo.meses[size_t(n - 1)] = RedondearPar(q.value(2).toDouble());
    consumo.meses[size_t(n)] = RedondearPar(q.value(1).toDouble());
    // Counts the orders read; CargarFigurasSuministro takes reportes × 3 as the months the history
    // covers.
    consumo.reportes = r + 1;
  }
  return consumo;
}

QString ConsumoHistorico(const ConsumoMensual& consumo, int meses) {
  long long suma = 0;
  int conConsumo = 0;
  // Reads at most 36 entries even when `meses` is larger.
  for (int m = 1; m <= meses && m <= 36; ++m) {
    suma += consumo.meses[size_t(m)];
    // Months with no consumption add nothing and are left out of the divisor. Example, 6 months of
    // 10, 0, 20, 0, 0, 30: sum 60 over 3 months gives "20".
    if (consumo.meses[size_t(m)] > 0) ++conConsumo;
  }
  if (conConsumo == 0 || suma == 0) return QStringLiteral("0");
  return FormatearNumero(static_cast<double>(suma) / conConsumo, 0);
}

MedCantidad CalcularCantidadSolicitar(double saldo, double cpm, double maximo) {
  MedCantidad r;
  // The quotient with one decimal is the quarterly order's months of stock.
  r.med = saldo == 0 || cpm == 0 ? QStringLiteral("0.0") : MesesExistencia(TextoCifra(saldo), TextoCifra(cpm));
  // The quantity is "0" only when both are 0; with saldo 10, cpm 0 it is maximo × 0 − 10 = "-10",
  // and with saldo 0, cpm 5, maximo 3 it is "15" while MED stays "0.0".
  r.cantidad = saldo == 0 && cpm == 0 ? QStringLiteral("0") : FormatearNumero(maximo * cpm - saldo, 0);
  return r;
}

FigurasSuministro CargarFigurasSuministro(int suministro, int fuente, int programa, const QString& saldo,
                                          const QString& maximo) {
  FigurasSuministro filas;
  // The CPM saved in each of the four newest orders.
  QString sql;
  QVariantList valores;
  if (fuente == kFuenteP) {
    sql = QStringLiteral(
        "SELECT a.GesNro, b.CPPNro, c.CPPCPM FROM TblGestion AS a, TblCPPs AS b, TblCPP AS c "
        "WHERE a.GesId = b.GesId AND b.CPPId = c.CPPId AND b.PrgId = ? AND c.SelId = ? "
        "ORDER BY b.CPPId DESC LIMIT 4");
    valores << programa << suministro;
  } else {
    sql = QStringLiteral(
              "SELECT a.GesNro, b.CPTNro, c.%1 FROM TblGestion AS a, TblCPTs AS b, TblCPT AS c "
              "WHERE a.GesId = b.GesId AND b.CPTId = c.CPTId AND c.SelId = ? ORDER BY b.CPTId DESC LIMIT 4")
              .arg(fuente == kFuenteV ? QStringLiteral("CPTCPMV") : QStringLiteral("CPTCPMS"));
    valores << suministro;
  }
  QSqlQuery q = EjecutarSql(sql, valores);
  // Fewer than four saved orders leave the remaining rows at their "-" defaults.
  for (int fila = 0; fila < 4 && q.next(); ++fila) {
    filas[size_t(fila)].etiqueta =
        QStringLiteral("(CPT) %1 Trimestre de la gestión %2").arg(q.value(1).toLongLong()).arg(q.value(0).toLongLong());
    // A null saved CPM shows as "0" rather than "-", so that row still gets its MED and quantity
    // below.
    filas[size_t(fila)].cpm = q.value(2).isNull() ? QStringLiteral("0") : TextoReal(q.value(2).toDouble());
  }
  // The history of 6 to 36 months, for those the orders cover.
  const ConsumoMensual consumo = CargarConsumoHistorico(suministro, fuente, programa);
  for (const Historia& h : kHistorias) {
    // Example: 5 orders cover 15 months, so only the 6- and 12-month rows are filled; 18, 24 and
    // 36 stay "-".
    if (consumo.reportes * 3 < h.meses) continue;
    filas[size_t(h.fila)].etiqueta = EtiquetaHistoria(h.meses);
    filas[size_t(h.fila)].cpm = ConsumoHistorico(consumo, h.meses);
  }
  const double s = ValorNumerico(saldo);
  const double m = ValorNumerico(maximo);
  // Rows still labelled "-" have no CPM and are skipped; every other row has its MED and quantity
  // from the same balance and maximum.
  for (FilaFiguras& f : filas) {
    if (f.etiqueta == QStringLiteral("-")) continue;
    const MedCantidad r = CalcularCantidadSolicitar(s, ValorNumerico(f.cpm), m);
    f.med = r.med;
    f.cantidad = r.cantidad;
  }
  return filas;
}

QString CostoUnitarioSolicitud(const QString& referencia, const QString& promedio) {
  return ValorNumerico(referencia) != 0 ? referencia : promedio;
}

// ---- Save ---------------------------------------------------------------------------------------

int ContarSuministrosSolicitados(const ModeloGrilla& filas) {
  int cuenta = 0;
  // Row 0 is the grid's header row, so counting starts at row 1.
  for (int fila = 1; fila < filas.Filas(); ++fila)
    if (ValorNumerico(filas.Texto(fila, kColCantidad)) > 0) ++cuenta;
  return cuenta;
}

long long SiguienteNumeroCotizacion() {
  // ORDER BY 1 DESC puts the highest CotId first; the next number is read from the shared
  // UltimoId.
  ObtenerUltimoId(QStringLiteral("SELECT a.CotId AS Id FROM TblCotizaciones AS a ORDER BY 1 DESC"));
  return UltimoId + 1;
}

void GuardarCotizacion(const CabeceraCotizacion& cabecera, const ModeloGrilla& filas) {
  // Confirmar is the last step; a throwing insert leaves it unreached, so the header, the lines
  // and the last-use stamp are kept together or not at all.
  Transaccion transaccion;
  InsertarFila(
      QStringLiteral("TblCotizaciones"),
      {{QStringLiteral("CotId"), cabecera.numero},
       {QStringLiteral("FinId"), cabecera.fuente},
       {QStringLiteral("PrgId"), cabecera.fuente == kFuenteP ? cabecera.programa : 0},
       {QStringLiteral("CotTip"), cabecera.tipo},
       {QStringLiteral("CotLis"), cabecera.lista},
       {QStringLiteral("CotSol"), cabecera.solicitados},
       {QStringLiteral("CotCla"), cabecera.clasificacion.isEmpty() ? QStringLiteral("0") : cabecera.clasificacion},
       {QStringLiteral("CotFch"), cabecera.fecha.toString(QStringLiteral("yyyy-MM-dd"))}});
  // Rows with no or a zero quantity are not saved as lines, though the header's "solicitados" text
  // still counts every grid row.
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    const QString cantidad = filas.Texto(fila, kColCantidad);
    if (ValorNumerico(cantidad) <= 0) continue;
    InsertarFila(QStringLiteral("TblCotizacion"),
                 {{QStringLiteral("CotId"), cabecera.numero},
                  {QStringLiteral("SelId"), filas.Texto(fila, kColCotSelId).toLongLong()},
                  {QStringLiteral("CotCan"), static_cast<qlonglong>(ValorNumerico(cantidad))},
                  {QStringLiteral("CotCos"), filas.Texto(fila, kColUnitario)}});
  }
  // Runs inside the transaction, so a failed save does not stamp the use.
  RegistrarUltimoUso();
  transaccion.Confirmar();
}

// ---- Report -----------------------------------------------------------------------------------------

const QStringList& ColumnasBusquedaCotizacion() {
  // A function-local static: built on the first call and shared by every later one.
  static const QStringList columnas{QStringLiteral("Código"), QStringLiteral("Suministro"),
                                    QStringLiteral("Suministro Esencial"), QStringLiteral("Suministro NO Esencial"),
                                    QStringLiteral("Costo Unitario")};
  return columnas;
}

ConsultaReporte ConsultaLineasCotizacion(long long id, BusquedaReporte busqueda, const TextosBusquedaReporte& textos,
                                         bool costoPorPrefijo) {
  // The total is the quantity times the stored cost text read back as a number by LeerCostoSql,
  // formatted by SQLite's printf with two decimals.
  const QString sql = QStringLiteral(
                          "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.CotCan, a.CotCos, printf('%.2f', "
                          "a.CotCan * %1) FROM TblCotizacion AS a, TblSeleccion AS b WHERE a.SelId = b.SelId "
                          "AND a.CotId = ? ")
                          .arg(LeerCostoSql(QStringLiteral("a.CotCos")));
  QStringList condiciones;
  // The request id goes first because its placeholder comes before every condition the search
  // appends.
  QVariantList valores{id};
  AgregarBusquedaReporte(busqueda, textos, QStringLiteral("a.CotCos"), costoPorPrefijo, condiciones, valores);
  return {sql + CondicionesYOrdenReporte(condiciones), valores};
}

}  // namespace programacion
