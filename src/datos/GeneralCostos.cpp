/*
 * Reads, writes and formats supply costs, and paints the cost and balance indicator boxes. Every
 * cost text passes through CostoConPunto and ValorNumerico (together LeerCosto), and every shown
 * figure through FormatearNumero. The readers and box routines hold a UnidadTrabajo only around
 * their statements, so the arithmetic and painting run after the connection is released when
 * `abrir` is true. Both boxes finish in PintarCajaIndicador and leave their figures in the shared
 * TextosIndicador slots: 0 for the balance, 1 to 4 for the cost comparison.
 */
#include "datos/GeneralCostos.h"

#include <QDate>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/ModeloGrilla.h"

namespace {

QString CostoConPunto(QString costo) { return costo.replace(QLatin1Char(','), QLatin1Char('.')); }

// The reference cost on the open connection: the national list of the
// supply's kind, by its code. Null when there is none.
QVariant LeerCostoReferencial(int suministro) {
  // This takes two steps on one connection. The supply's code and kind (SelTip) come first, and
  // the kind then picks the national table and cost column. A missing supply or a kind outside 1
  // to 3 gives an invalid QVariant, which callers turn into "" with toString.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.SelCod, a.SelTip FROM TblSeleccion AS a WHERE a.SelId = ?"), {suministro});
  if (!q.next()) return QVariant();
  const QString codigo = q.value(0).toString();
  QString sql;
  switch (q.value(1).toInt()) {
    case 1:
      sql = QStringLiteral("SELECT b.MedCos FROM TblMedicamentos AS b WHERE b.MedCod = ?");
      break;
    case 2:
      sql = QStringLiteral("SELECT b.InsCos FROM TblInsumos AS b WHERE b.InsCod = ?");
      break;
    case 3:
      sql = QStringLiteral("SELECT b.ReaCos FROM TblReactivos AS b WHERE b.ReaCod = ?");
      break;
    default:
      return QVariant();
  }
  return ValorSql(sql, {codigo});
}

}  // namespace

// ---- Numbers in texts ---------------------------------------------------------------------

double ValorNumerico(const QString& texto) {
  int i = 0;
  const int n = texto.size();
  while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t'))) ++i;
  const int inicio = i;
  if (i < n && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-'))) ++i;
  int digitos = 0;
  // isDigit also accepts digits of other scripts; the test below 128 keeps the slice to ASCII 0 to
  // 9.
  while (i < n && texto.at(i).isDigit() && texto.at(i).unicode() < 128) {
    ++i;
    ++digitos;
  }
  if (i < n && texto.at(i) == QLatin1Char('.')) {
    ++i;
    while (i < n && texto.at(i).isDigit() && texto.at(i).unicode() < 128) {
      ++i;
      ++digitos;
    }
  }
  // A sign or a point with no digit on either side ("-", "+.") is no number; "5." and ".5" both
  // count.
  if (digitos == 0) return 0.0;
  int fin = i;
  // An exponent counts only when digits follow it.
  if (i < n && (texto.at(i) == QLatin1Char('e') || texto.at(i) == QLatin1Char('E'))) {
    int j = i + 1;
    if (j < n && (texto.at(j) == QLatin1Char('+') || texto.at(j) == QLatin1Char('-'))) ++j;
    const int inicioExponente = j;
    while (j < n && texto.at(j).isDigit() && texto.at(j).unicode() < 128) ++j;
    // In "2e" or "2e+" the exponent has no digits, so fin stays before the "e" and the text reads
    // 2.
    if (j > inicioExponente) fin = j;
  }
  bool ok = false;
  const double valor = texto.mid(inicio, fin - inicio).toDouble(&ok);
  // A failed or non-finite conversion also reads as 0.
  return ok && std::isfinite(valor) ? valor : 0.0;
}

double LeerCosto(const QString& texto) { return ValorNumerico(CostoConPunto(texto)); }

QString LeerCostoSql(const QString& columna) {
  // CAST takes the longest number the text begins with (blanks skipped) and
  // 0.0 when there is none, as ValorNumerico does.
  return QStringLiteral("IFNULL(CAST(REPLACE(%1, ',', '.') AS REAL), 0)").arg(columna);
}

QString FormatearNumero(double valor, int decimales) {
  // Example: 2.675 with 2 decimals scales to about 267.49999, the nudge lifts it to 267.5, and
  // std::round, which takes halves away from zero, gives 268, so the text is "2.68". The nudge is
  // relative (1e-12 of the value), so it grows with the magnitude.
  const double escala = std::pow(10.0, decimales);
  double escalado = valor * escala;
  // A value written with these decimals (2.675) may be stored a hair below
  // its half; the nudge rounds it as it was written.
  escalado += std::copysign(std::fabs(escalado) * 1e-12, escalado);
  double redondeado = std::round(escalado);
  // Rounding -0.004 gives -0.0; assigning 0.0 drops the sign.
  if (redondeado == 0.0) redondeado = 0.0;  // no "-0.00"
  return QString::number(redondeado / escala, 'f', decimales);
}

// ---- Readers ------------------------------------------------------------------------------

QString ObtenerCostoSeleccion(int suministro, bool abrir) {
  UnidadTrabajo u(abrir);
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelCos FROM TblSeleccion AS a WHERE a.SelId = ?"), {suministro});
  // With no row the result is "0", not "0.00"; a row with an empty or Null cost gives "0.00".
  if (!q.next()) return QStringLiteral("0");
  return FormatearNumero(LeerCosto(q.value(0).toString()), 2);
}

QString ObtenerCostoLote(int lote, bool abrir) {
  UnidadTrabajo u(abrir);
  const QVariant costo = ValorSql(QStringLiteral("SELECT a.LotCos FROM TblLotes AS a WHERE a.LotId = ?"), {lote});
  return FormatearNumero(LeerCosto(costo.toString()), 2);
}

QString ObtenerCostoPromedioLotes(int suministro, bool abrir) {
  // The distinct cost texts are read as numbers here, so that texts that
  // differ only in form ("10.5", "10,50") count once.
  std::vector<double> costos;
  {
    // The braces end the unit of work before the sort and the average, which need no database.
    UnidadTrabajo u(abrir);
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT DISTINCT a.LotCos FROM TblLotes AS a "
                                             "WHERE a.LotCos IS NOT NULL AND a.LotId IN "
                                             "(SELECT b.LotId FROM TblSaldoKardex AS b WHERE b.SelId = ?)"),
                              {suministro});
    while (q.next()) costos.push_back(LeerCosto(q.value(0).toString()));
  }
  if (costos.empty()) return FormatearNumero(0.0, 2);
  // Summed in ascending order, so that the result never depends on the
  // order the rows came in.
  std::sort(costos.begin(), costos.end());
  // Equal numbers sit together after the sort, so unique keeps one. Example: "10.5", "10,50" and
  // "12" become 10.5 and 12, averaging 11.25, shown as "11.25".
  costos.erase(std::unique(costos.begin(), costos.end()), costos.end());
  double suma = 0;
  for (const double c : costos) suma += c;
  return FormatearNumero(suma / static_cast<double>(costos.size()), 2);
}

QString ObtenerCostoReferencial(int suministro, bool abrir) {
  UnidadTrabajo u(abrir);
  // An invalid QVariant gives "" here.
  return LeerCostoReferencial(suministro).toString();
}

QString CalcularPrecioConPorcentaje(int suministro, const QString& costo, bool abrir) {
  UnidadTrabajo u(abrir);
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelPor FROM TblSeleccion AS a WHERE a.SelId = ?"), {suministro});
  if (!q.next()) return QStringLiteral("0");
  const double porcentaje = q.value(0).toDouble();
  const double c = LeerCosto(costo);
  return FormatearNumero(c / 100.0 * porcentaje + c, 2);
}

// ---- Writers ------------------------------------------------------------------------------

void ActualizarCostoSeleccion(int suministro, const QString& costo) {
  // Only the commas change; the text is stored without reformatting to two decimals.
  ActualizarFilas(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelCos"), CostoConPunto(costo)}},
                  QStringLiteral("SelId = ?"), {suministro});
}

void ValorizarSuministros(const ModeloGrilla& filas, int columnaMarca, int columnaSuministro, int columnaCosto) {
  // Confirmar is reached only after every update in the loop, so an exception from any of them
  // leaves the point unconfirmed.
  PuntoGuardado punto;
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    // Any text that reads as exactly 1 marks the row: "1", "1.0" and "1x" do, while "", "0" and
    // "2" do not.
    if (ValorNumerico(filas.Texto(fila, columnaMarca)) != 1.0) continue;
    // The cast truncates: "12.9" names supply 12.
    const int suministro = static_cast<int>(ValorNumerico(filas.Texto(fila, columnaSuministro)));
    ActualizarCostoSeleccion(suministro, filas.Texto(fila, columnaCosto));
  }
  punto.Confirmar();
}

// ---- Information boxes ----------------------------------------------------------------------

void PintarCajaIndicador(QLineEdit* caja, ColorVb color) {
  if (!caja) return;
  PintarFondo(caja, color);
  caja->setEnabled(true);
  caja->setReadOnly(true);
  caja->setCursor(Qt::ArrowCursor);
}

void MostrarCostoSuministro(QLineEdit* caja, int suministro, const QString& tipo, bool abrir) {
  if (!caja) return;
  QString referencia;
  {
    UnidadTrabajo u(abrir);
    referencia = LeerCostoReferencial(suministro).toString();
  }
  // Returning here, before painting, leaves the box's colour and every slot as the previous supply
  // left them.
  if (referencia.isEmpty()) return;
  const double v = LeerCosto(caja->text());
  const double r = LeerCosto(referencia);
  // Both must be above 0; a zero reference would divide by zero below.
  if (!(v > 0 && r > 0)) return;

  const QString porcentaje = FormatearNumero(v / r * 100.0 - 100.0, 2);
  // The colour follows the percentage as shown: 30.00 is not above 30.
  const double p = ValorNumerico(porcentaje);
  ColorVb color = colores::Blanco;
  if (p > 30) {
    color = colores::Rojo;
  } else if (p > 15) {
    color = colores::Naranja;
  } else if (p > 0) {
    color = colores::AmarilloClaro;
  }
  PintarCajaIndicador(caja, color);

  // Any other `tipo` still paints the box and writes slot 4 but leaves slots 1 to 3 unchanged.
  if (tipo == QLatin1String("Valorizado")) {
    TextosIndicador[1] = porcentaje;
  } else if (tipo == QLatin1String("Unitario")) {
    TextosIndicador[2] = porcentaje;
  } else if (tipo == QLatin1String("Promedio")) {
    TextosIndicador[3] = porcentaje;
  }
  TextosIndicador[4] = referencia;
}

int ObtenerSaldoCierreAnterior(int suministro, int fuente) {
  QString columnas;
  // Source 2 has its own routine (ObtenerSaldoCierreAnteriorPrograma); any other source returns 0
  // without a query.
  if (fuente == 1) {
    columnas = QStringLiteral("b.IMMSMS + b.IMMRMS + b.IMMAPS - b.IMMCMS - b.IMMANS");
  } else if (fuente == 3) {
    columnas = QStringLiteral("b.IMMSMV + b.IMMRMV + b.IMMAPV - b.IMMCMV - b.IMMANV");
  } else {
    return 0;
  }
  // If the previous year has several December reports, the one with the highest IMMId is taken.
  return static_cast<int>(ValorSql(QStringLiteral("SELECT ") + columnas +
                                       QStringLiteral(" AS Sdo FROM TblIMM AS b "
                                                      "JOIN TblIMMs AS a ON a.IMMId = b.IMMId "
                                                      "JOIN TblGestion AS g ON g.GesId = a.GesId "
                                                      "WHERE b.SelId = ? AND a.IMMNro = 12 AND g.GesNro = ? "
                                                      "ORDER BY a.IMMId DESC LIMIT 1"),
                                   {suministro, GestionActual - 1})
                              .toLongLong());
}

int ObtenerSaldoCierreAnteriorPrograma(int suministro, int programa) {
  return static_cast<int>(ValorSql(QStringLiteral("SELECT b.IMPSM + b.IMPRM + b.IMPAP - b.IMPCM - b.IMPAN AS Sdo "
                                                  "FROM TblIMP AS b "
                                                  "JOIN TblIMPs AS a ON a.IMPId = b.IMPId "
                                                  "JOIN TblGestion AS g ON g.GesId = a.GesId "
                                                  "WHERE b.SelId = ? AND a.PrgId = ? AND a.IMPNro = 12 "
                                                  "AND g.GesNro = ? "
                                                  "ORDER BY a.IMPId DESC LIMIT 1"),
                                   {suministro, programa, GestionActual - 1})
                              .toLongLong());
}

void MostrarSaldoSuministro(QLineEdit* caja, int suministro, int fuente, int programa, bool abrir) {
  long long saldo = 0;
  {
    UnidadTrabajo u(abrir);
    // A source other than 1, 2 or 3 starts from 0, so the balance is only the year's movements.
    if (fuente == 1 || fuente == 3) {
      saldo = ObtenerSaldoCierreAnterior(suministro, fuente);
    } else if (fuente == 2) {
      saldo = ObtenerSaldoCierreAnteriorPrograma(suministro, programa);
    }
    // This working year's movements in the source and programme, from the
    // kept monthly sums.
    saldo += ObtenerMovimientoAnio(suministro, fuente, programa, GestionActual);
  }
  // The sum is kept as long long, then narrowed to int.
  const int total = static_cast<int>(saldo);
  TextosIndicador[0] = QString::number(total);
  // Example: -1 is red, 0 to 9 orange, 10 and above white. Slot 0 is written even when `caja` is
  // null; the painter then returns at once.
  PintarCajaIndicador(caja, total < 0 ? colores::Rojo : total < 10 ? colores::Naranja : colores::Blanco);
}
