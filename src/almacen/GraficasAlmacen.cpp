/*
 * Builds the storage charts' grids from SQL counts: the use of each supply kind, the monthly trend
 * of the saved IMM lines per kind for one year, and the month-by-month ledger rows of entries and
 * positive adjustments per lot flag. Each loader first titles and sizes the grid, then appends
 * rows after the rows already there. The trend and lot loaders record where their rows begin and
 * afterwards rewrite only the first cells of the appended rows. ColumnasMeses builds the twelve
 * month columns that both of those statements share.
 */
#include "almacen/GraficasAlmacen.h"

#include <QDate>
#include <QStringList>

#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

// Month headings placed after the two leading columns, which makes the 14 columns of the trend and
// lot grids.
const QStringList kMeses{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// Twelve counts of the rows whose month expression `mes` gives 1 to 12; a
// month without rows is Null (an empty cell).
QString ColumnasMeses(const QString& mes, const QString& contado) {
  QStringList columnas;
  for (int m = 1; m <= 12; ++m)
    columnas << QStringLiteral("NULLIF(COUNT(CASE WHEN %1 = %2 THEN %3 END), 0)").arg(mes).arg(m).arg(contado);
  // Joined with commas so the twelve columns drop straight into a SELECT list after other columns.
  return columnas.join(QStringLiteral(", "));
}

// Active selected items of `tipos` (empty: every kind) with a ledger row.
int ContarUtilizados(const QString& tipos) {
  // `tipos` is spliced in as an SQL list: "2, 5" gives "a.SelTip IN (2, 5)", and "" admits any
  // positive kind.
  const QString condicion =
      tipos.isEmpty() ? QStringLiteral("a.SelTip > 0") : QStringLiteral("a.SelTip IN (%1)").arg(tipos);
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 AND ") + condicion +
                  QStringLiteral(" AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)"));
  // A query that yields no row reads as 0.
  return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

void CargarUsoSuministros(Grilla& grilla) {
  TitularGrilla(grilla, 5,
                {QStringLiteral("Nro"), QStringLiteral("Selección"), QStringLiteral("Seleccionados Total"),
                 QStringLiteral("Seleccionados Utilizados"), QStringLiteral("Seleccionados NO Utilizados")});
  DimensionarGrilla(grilla, 5, {0, 7250, 2500, 2500, 2500});
  struct Fila {
    const char* titulo;
    int (*total)();
    const char* tipos;
  };
  // The "Suministros" row passes "" so its used count covers every kind; the totals come from the
  // Contar* functions, the used counts from ContarUtilizados.
  static constexpr Fila kFilas[] = {
      {"Suministros", ContarSuministros, ""},
      {"Medicamentos", ContarMedicamentos, "1, 4"},
      {"Insumos", ContarInsumos, "2, 5"},
      {"Reactivos", ContarReactivosTodos, "3, 6"},
  };
  for (const Fila& f : kFilas) {
    const int total = f.total();
    const int usados = ContarUtilizados(QLatin1String(f.tipos));
    // Each row is appended at the end, after any row the grid already holds.
    grilla.SetRows(grilla.Rows() + 1);
    const int fila = grilla.Rows() - 1;
    grilla.SetTextMatrix(fila, 0, QStringLiteral("1"));
    grilla.SetTextMatrix(fila, 1, QString::fromUtf8(f.titulo));
    grilla.SetTextMatrix(fila, 2, QString::number(total));
    grilla.SetTextMatrix(fila, 3, QString::number(usados));
    // The unused count is total minus used: 120 in total and 95 used gives 25.
    grilla.SetTextMatrix(fila, 4, QString::number(total - usados));
  }
}

void CargarTendenciaUso(Grilla& grilla, int gestion) {
  TitularGrilla(grilla, 14, QStringList{QStringLiteral("Suministros"), QStringLiteral("Sgs")} + kMeses);
  // The "Sgs" column is given width 0.
  QList<int> anchos{5150, 0};
  for (int m = 0; m < 12; ++m) anchos << 800;
  DimensionarGrilla(grilla, 14, anchos);
  // The first column carries the kind number and the second is left empty, to be replaced below;
  // IMMNro serves as the month number, and each kind is one group.
  const QString sql = QStringLiteral("SELECT a.SelTip AS Tip, '', ") +
                      ColumnasMeses(QStringLiteral("c.IMMNro"), QStringLiteral("a.SelTip")) +
                      QStringLiteral(
                          " FROM TblGestion AS d "
                          "JOIN TblIMMs AS c ON c.GesId = d.GesId "
                          "JOIN TblIMM AS b ON b.IMMId = c.IMMId "
                          "JOIN TblSeleccion AS a ON a.SelId = b.SelId "
                          "WHERE d.GesNro = ? "
                          "GROUP BY a.SelTip ORDER BY a.SelTip");
  // Rows from here on are the ones this load appends, so earlier rows are never rewritten.
  const int primera = grilla.Rows();
  CargarGrillaReporte(grilla, sql, 14, QString(), true, {gestion});
  struct Tipo {
    const char* nombre;
    const char* sigla;
  };
  // Indexed by kind − 1: kind 4 becomes "Medicamentos NO Esenciales" / "MedNoe".
  static constexpr Tipo kTipos[] = {{"Medicamentos Esenciales", "MedEse"}, {"Insumos Esenciales", "InsEse"},
                                    {"Reactivos Esenciales", "ReaEse"},    {"Medicamentos NO Esenciales", "MedNoe"},
                                    {"Insumos NO Esenciales", "InsNoe"},   {"Reactivos NO Esenciales", "ReaNoe"}};
  for (int f = primera; f < grilla.Rows(); ++f) {
    bool numero = false;
    const int tipo = grilla.TextMatrix(f, 0).toInt(&numero);
    // A first cell that is not a number from 1 to 6 is left as loaded.
    if (!numero || tipo < 1 || tipo > 6) continue;
    grilla.SetTextMatrix(f, 0, QString::fromUtf8(kTipos[tipo - 1].nombre));
    grilla.SetTextMatrix(f, 1, QLatin1String(kTipos[tipo - 1].sigla));
  }
}

void CargarLotesGrafica(Grilla& grilla, const char* campo, int gestion) {
  // `campo` is spliced in as the column name, so it must be a column of TblLotes.
  const QString flag = QStringLiteral("a.") + QLatin1String(campo);
  // Only "LotGen" takes the "Genérico" heading; any other value is titled "Nacional".
  const bool generico = qstrcmp(campo, "LotGen") == 0;
  TitularGrilla(
      grilla, 14,
      QStringList{generico ? QStringLiteral("Genérico") : QStringLiteral("Nacional"), QStringLiteral("Total")} +
          kMeses);
  QList<int> anchos{4150, 1000};
  for (int m = 0; m < 12; ++m) anchos << 800;
  DimensionarGrilla(grilla, 14, anchos);
  // The year as a range of dates, so that the ledger's date index serves.
  const QString sql = QStringLiteral("SELECT ") + flag + QStringLiteral(", COUNT(*), ") +
                      ColumnasMeses(QStringLiteral("CAST(substr(b.MovFch, 6, 2) AS INTEGER)"), QStringLiteral("1")) +
                      QStringLiteral(
                          " FROM TblMovimiento AS b "
                          "JOIN TblMovimientos AS c ON c.MvsId = b.MvsId "
                          "JOIN TblLotes AS a ON a.LotId = b.LotId "
                          "WHERE b.MovFch >= ? AND b.MovFch < ? AND c.ClaNro < 3 "
                          "GROUP BY ") +
                      flag + QStringLiteral(" ORDER BY ") + flag + QStringLiteral(" DESC");
  const int primera = grilla.Rows();
  // The bounds are 1 January of `gestion`, included, and 1 January of the next year, excluded,
  // both as ISO text.
  CargarGrillaReporte(grilla, sql, 14, QString(), true,
                      {QDate(gestion, 1, 1).toString(Qt::ISODate), QDate(gestion + 1, 1, 1).toString(Qt::ISODate)});
  for (int f = primera; f < grilla.Rows(); ++f) {
    bool numero = false;
    const int valor = grilla.TextMatrix(f, 0).toInt(&numero);
    // Only a numeric 1 reads "SI"; NULL, 0, any other number or non-numeric text reads "NO".
    grilla.SetTextMatrix(f, 0, numero && valor == 1 ? QStringLiteral("SI") : QStringLiteral("NO"));
  }
}

}  // namespace almacen
