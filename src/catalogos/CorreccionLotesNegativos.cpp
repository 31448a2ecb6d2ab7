/*
 * Finds supply lots whose kept balance is negative and corrects them in the ledger.
 * TitularGrillaLotes lays out the work list, BuscarLotesNegativos fills it, and
 * CorregirLotesNegativos writes the adjustments and then copies each row's outcome back into the
 * list. Inside one transaction, a positive adjustment (movement type 28) first brings each lot
 * that is still negative back to zero. Negative adjustments (type 44) then take the same quantity
 * from the supply's other lots, earliest expiry first. Every row is dated by
 * ObtenerFechaCorreccion, inside an open month of the current year. FilaCorreccion carries each
 * list row's keys and the identifiers written for it from one phase to the next.
 */
#include "catalogos/CorreccionLotesNegativos.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "catalogos/MantenimientoDatos.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"

namespace {

const QChar CR = QLatin1Char('\r');

// Movement types of the correcting rows.
constexpr int kTipoPositivo = 28;
constexpr int kTipoNegativo = 44;

// One row of the work list while it is corrected.
struct FilaCorreccion {
  // The list row that the outcome is written back to.
  int fila = 0;
  int sel = 0;
  int lote = 0;
  int pendiente = 0;  // quantity still to take back from other lots
  QString costo;
  // Source and programme of the lot's earliest ledger row; negative rows fall back to them.
  int fin = 0;
  int prg = 0;
  // pos and mov are the positive document and its ledger row; neg is the negative document, 0
  // until the first negative row is written, so one document serves all of a lot's negative rows.
  long long pos = 0;
  long long mov = 0;
  // The supply balance read just before the positive row was written.
  int sdoIni = 0;
  long long neg = 0;
  // lotTom, sdoLot and cosTom describe the last lot taken from; sdoFin is the supply balance after
  // the last negative row.
  int lotTom = 0;
  int sdoLot = 0;
  QString cosTom = QStringLiteral("0");
  int sdoFin = 0;
  // Set only once the positive row exists; both the negative phase and the result counts depend on
  // it.
  bool positivoEscrito = false;
  QString motivo;  // why nothing was written for it
};

// A cost text as the ledger keeps it: "." as decimal point.
QString TextoCosto(QString costo) {
  // Example: "12,50" becomes "12.50", and a blank cost becomes "0".
  costo.replace(QLatin1Char(','), QLatin1Char('.'));
  return costo.trimmed().isEmpty() ? QStringLiteral("0") : costo.trimmed();
}

// Source and programme of the earliest ledger row of the supply in the lot.
bool FuenteLote(int sel, int lote, int* fin, int* prg) {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.FinId, a.PrgId FROM TblMovimiento AS a "
                                           "WHERE a.SelId = ? AND a.LotId = ? ORDER BY a.MovId LIMIT 1"),
                            {sel, lote});
  // With no row, the outputs are left untouched, so callers can pass defaults in them.
  if (!q.next()) return false;
  *fin = q.value(0).toInt();
  *prg = q.value(1).toInt();
  return true;
}

long long Maximo(const QString& sql) { return ValorSql(sql).toLongLong(); }

void InsertarMovimiento(long long movId, int tipo, const FilaCorreccion& f, int fin, int prg, long long posId,
                        long long negId, int cantidad, int saldo, const QString& costo, int lote,
                        const QString& fecha) {
  const QString cos = TextoCosto(costo);
  const bool positivo = tipo == kTipoPositivo;
  // The quantity goes into MovPos or MovNeg according to the type, and the other stays 0. MovSdo
  // is the supply balance after the row, and MovVal is that balance times the cost: a balance of
  // 40 at cost "2.5" gives 100.
  InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), movId},
                                                 {QStringLiteral("MvsId"), tipo},
                                                 {QStringLiteral("SelId"), f.sel},
                                                 {QStringLiteral("FinId"), fin},
                                                 {QStringLiteral("PrgId"), prg},
                                                 {QStringLiteral("EntId"), 0},
                                                 {QStringLiteral("PosId"), posId},
                                                 {QStringLiteral("SalId"), 0},
                                                 {QStringLiteral("NegId"), negId},
                                                 {QStringLiteral("MovEnt"), 0},
                                                 {QStringLiteral("MovPos"), positivo ? cantidad : 0},
                                                 {QStringLiteral("MovSal"), 0},
                                                 {QStringLiteral("MovNeg"), positivo ? 0 : cantidad},
                                                 {QStringLiteral("MovSdo"), saldo},
                                                 {QStringLiteral("MovCos"), cos},
                                                 {QStringLiteral("MovVal"), TextoReal(saldo * LeerCosto(cos))},
                                                 {QStringLiteral("LotId"), lote},
                                                 {QStringLiteral("MovRec"), 0},
                                                 {QStringLiteral("MovFch"), fecha},
                                                 {QStringLiteral("UsuId"), UsuarioActual}});
}

// The positive adjustment of one negative lot: its header and its ledger row.
void EscribirPositivo(FilaCorreccion& f, const QString& fecha) {
  // Key 1 belongs to the initial inventory and the carried balances: the
  // correction documents start at 2.
  f.pos = std::max<long long>(Maximo(QStringLiteral("SELECT IFNULL(MAX(PosId), 0) FROM TblPositivos")), 1) + 1;
  // Example: with no positive documents, MAX is 0, raised to 1, giving 2; with 7 already present,
  // it gives 8. PosDoc repeats the key as the document number.
  InsertarFila(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), f.pos},
                                                {QStringLiteral("ProId"), 0},
                                                {QStringLiteral("RepId"), 0},
                                                {QStringLiteral("PosDoc"), QString::number(f.pos)},
                                                {QStringLiteral("ObsId"), 0}});
  // Read before the row is inserted, so the row's balance is this plus the quantity: a lot at -5
  // in a supply holding 20 gives a positive of 5 with MovSdo 25.
  f.sdoIni = ObtenerSaldoSuministro(f.sel, false);
  f.mov = Maximo(QStringLiteral("SELECT IFNULL(MAX(MovId), 0) FROM TblMovimiento")) + 1;
  InsertarMovimiento(f.mov, kTipoPositivo, f, f.fin, f.prg, f.pos, 0, f.pendiente, f.sdoIni + f.pendiente, f.costo,
                     f.lote, fecha);
  f.positivoEscrito = true;
}

// Takes the quantity back from the supply's other lots, earliest expiry
// first, under one negative document.
void EscribirNegativos(FilaCorreccion& f, const QString& fecha) {
  // Each pass writes one negative row against one lot and then reads the balances again, so a
  // quantity is spread over several lots when the earliest one holds too little.
  while (f.pendiente > 0) {
    const int sdoFin = ObtenerSaldoSuministro(f.sel, false);
    f.sdoFin = sdoFin;
    // Nothing is left in the supply to give back.
    if (sdoFin <= 0) return;
    // The lots' kept balances, kept up to date by the rows this correction
    // has written so far.
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.LotId, a.LotCos, SUM(b.SkrSdo) AS Sdo "
                                             "FROM TblLotes AS a JOIN TblSaldoKardex AS b ON b.LotId = a.LotId "
                                             "WHERE b.SelId = ? AND a.LotId > 0 "
                                             "GROUP BY a.LotId, a.LotVto, a.LotCos HAVING Sdo > 0 "
                                             "ORDER BY a.LotVto ASC, a.LotId ASC LIMIT 1"),
                              {f.sel});
    // No lot of the supply holds anything.
    if (!q.next()) return;
    f.lotTom = q.value(0).toInt();
    f.cosTom = q.value(1).toString();
    // Example: with 5 pending, a supply holding 25 and the earliest lot holding 3, this pass takes
    // 3 with MovSdo 22, and the next pass takes the other 2 from the next lot.
    f.sdoLot = q.value(2).toInt();
    // Never more than the lot holds, what remains, or what the supply holds.
    const int cantidad = std::min({f.sdoLot, f.pendiente, sdoFin});

    // The negative document is created with the first row taken, so a lot from which nothing could
    // be taken gets none, and its list row shows N.
    if (f.neg == 0) {
      f.neg = Maximo(QStringLiteral("SELECT IFNULL(MAX(NegId), 0) FROM TblNegativos")) + 1;
      InsertarFila(QStringLiteral("TblNegativos"), {{QStringLiteral("NegId"), f.neg},
                                                    {QStringLiteral("NegTip"), 1},
                                                    {QStringLiteral("RecId"), 0},
                                                    {QStringLiteral("RepId"), 0},
                                                    {QStringLiteral("ObsId"), 0}});
    }
    // The lot taken from keeps its own source and programme.
    int fin = f.fin;
    int prg = f.prg;
    // The result is ignored: when the lot taken from has no ledger row, the corrected lot's source
    // and programme set above remain.
    FuenteLote(f.sel, f.lotTom, &fin, &prg);
    const long long mov = Maximo(QStringLiteral("SELECT IFNULL(MAX(MovId), 0) FROM TblMovimiento")) + 1;
    InsertarMovimiento(mov, kTipoNegativo, f, fin, prg, 0, f.neg, cantidad, sdoFin - cantidad, f.cosTom, f.lotTom,
                       fecha);
    // Whatever cannot be taken, because one of the two returns above ends the loop, stays in
    // pendiente and marks the lot as partly corrected.
    f.pendiente -= cantidad;
    f.sdoFin = sdoFin - cantidad;
  }
}

// How the user recognises a lot: the supply's code and name, the lot's number.
QString NombreLote(int sel, int lote) {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelCod, a.SelNom, (SELECT b.LotNro FROM TblLotes AS b "
                                           "WHERE b.LotId = ?) FROM TblSeleccion AS a WHERE a.SelId = ?"),
                            {lote, sel});
  // A supply missing from the selection table still gets a name from its keys; when the lot is not
  // found, the lot number is left empty.
  if (!q.next()) return QStringLiteral("Suministro %1, lote %2").arg(sel).arg(lote);
  return QStringLiteral("%1 %2, lote Nº %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
}

// Aju ends as the quantity still not taken back (0 when fully corrected), and Neg shows OK only
// when a negative document was written.
void EscribirEnLista(Grilla& lista, const FilaCorreccion& f, const QString& sts, const QString& fecha) {
  using namespace lista_lotes;
  const int r = f.fila;
  lista.SetTextMatrix(r, Aju, QString::number(f.pendiente));
  lista.SetTextMatrix(r, Sts, sts);
  lista.SetTextMatrix(r, FinId, QString::number(f.fin));
  lista.SetTextMatrix(r, PrgId, QString::number(f.prg));
  lista.SetTextMatrix(r, PosId, QString::number(f.pos));
  lista.SetTextMatrix(r, MovId, QString::number(f.mov));
  lista.SetTextMatrix(r, SdoIni, QString::number(f.sdoIni));
  lista.SetTextMatrix(r, Fecha, fecha);
  lista.SetTextMatrix(r, NegId, QString::number(f.neg));
  lista.SetTextMatrix(r, LotTom, QString::number(f.lotTom));
  lista.SetTextMatrix(r, SdoLot, QString::number(f.sdoLot));
  lista.SetTextMatrix(r, CosTom, f.cosTom);
  lista.SetTextMatrix(r, SdoFin, QString::number(f.sdoFin));
  lista.SetTextMatrix(r, Neg, f.neg > 0 ? QStringLiteral("OK") : QStringLiteral("N"));
}

void CerrarProgreso() { FrmOtrPrg::Instancia().Cerrar(); }

void MostrarResultado(const ResultadoCorreccion& r) {
  const QString fecha = EscribirFechaTexto(r.fecha);
  // Every list row falls into exactly one of the three counts, so total is the number of rows
  // worked.
  const int total = r.corregidos + r.parciales + r.sinCorregir;
  if (r.parciales == 0 && r.sinCorregir == 0) {
    MostrarInformacion(QStringLiteral("La corección se realizó correctamente.") + CR + CR +
                       QStringLiteral("Se corrigieron (%1) lotes con ajustes positivos y negativos del ").arg(total) +
                       fecha + QStringLiteral("."));
    return;
  }
  QString texto = QStringLiteral("La corrección se realizó en parte.") + CR + CR;
  if (r.corregidos > 0) {
    texto +=
        QStringLiteral("Se corrigieron por completo (%1) de (%2) lotes con ajustes del ").arg(r.corregidos).arg(total) +
        fecha + QStringLiteral(".") + CR + CR;
  } else {
    texto += QStringLiteral("Ninguno de los (%1) lotes se corrigió por completo.").arg(total) + CR + CR;
  }
  texto += QStringLiteral("No se corrigieron por completo:") + CR + r.detalles.join(CR);
  MostrarAdvertencia(texto);
}

}  // namespace

void TitularGrillaLotes(Grilla& lista) {
  // The 17 headings and widths match by position. LotId and Costo each appear twice: once for the
  // corrected lot and once for the lot taken from.
  TitularGrilla(lista, lista_lotes::Total,
                {QStringLiteral("SelId"), QStringLiteral("LotId"), QStringLiteral("Aju"), QStringLiteral("Costo"),
                 QStringLiteral("Sts"), QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("PosId"),
                 QStringLiteral("MovId"), QStringLiteral("SdoIni"), QStringLiteral("Fecha"), QStringLiteral("NegId"),
                 QStringLiteral("LotId"), QStringLiteral("SdoLot"), QStringLiteral("Costo"), QStringLiteral("SdoFin"),
                 QStringLiteral("Neg")});
  DimensionarGrilla(lista, lista_lotes::Total,
                    {600, 600, 500, 700, 400, 500, 500, 600, 700, 700, 950, 600, 600, 700, 700, 700, 400});
}

void BuscarLotesNegativos(Grilla& lista) {
  // The five selected values fill the first five headings: the supply, the lot, its negative
  // balance (under Aju), the lot's cost, and N under Sts. The sum covers every kardex row of the
  // lot, and rows come by supply, then expiry, then lot.
  CargarGrilla(lista,
               QStringLiteral("SELECT a.SelId, b.LotId, SUM(a.SkrSdo), b.LotCos, 'N' "
                              "FROM TblSaldoKardex AS a, TblLotes AS b "
                              "WHERE a.LotId = b.LotId AND a.SelId > 0 "
                              "GROUP BY a.SelId, b.LotId, b.LotVto, b.LotCos "
                              "HAVING SUM(a.SkrSdo) < 0 "
                              "ORDER BY a.SelId, b.LotVto, b.LotId"),
               5, QString(), false);
}

QDate ObtenerFechaCorreccion(QString* motivo) {
  LeerGestionActual();
  const QDate ultima = LeerFechaTexto(ObtenerUltimaFechaMovimiento());
  // The highest monthly report number of the current year; 12 means December is reported and no
  // month remains open.
  const int ultimoInforme = ValorSql(QStringLiteral("SELECT IFNULL(MAX(a.IMMNro), 0) FROM TblIMMs AS a "
                                                    "JOIN TblGestion AS b ON a.GesId = b.GesId WHERE b.GesNro = ?"),
                                     {GestionActual})
                                .toInt();
  const QString gestion = QString::number(GestionActual);
  if (ultimoInforme >= 12) {
    if (motivo) {
      *motivo = QStringLiteral("No se pueden corregir los lotes con saldos negativos: la gestión ") + gestion +
                QStringLiteral(" ya tiene el (IMM) de Diciembre y no queda un mes abierto para registrar los ajustes.");
    }
    return QDate();
  }
  // The first day of the first month without a report, unless the ledger
  // already reaches further into that open stretch.
  const QDate abierto(GestionActual, ultimoInforme + 1, 1);
  // Example: with reports up to 3, the date is 1 April; a last movement on 15 April moves it to 15
  // April, and one on 10 March leaves 1 April. With no report yet, the date starts at 1 January.
  const QDate fecha = ultima.isValid() && ultima > abierto ? ultima : abierto;
  // A last movement in a later year pushes the date out of the current year, and that is refused.
  if (fecha.year() != GestionActual) {
    if (motivo) {
      *motivo = QStringLiteral("No se pueden corregir los lotes con saldos negativos: el último movimiento (") +
                EscribirFechaTexto(ultima) + QStringLiteral(") está fuera de la gestión ") + gestion +
                QStringLiteral(".");
    }
    return QDate();
  }
  return fecha;
}

ResultadoCorreccion CorregirLotesNegativos(Grilla& lista) {
  ResultadoCorreccion r;
  // Row 0 is the heading, so an empty list returns the default result without touching the
  // database.
  const int filas = lista.Rows() - 1;
  if (filas < 1) return r;
  const QString soloConsulta = MotivoSoloConsulta(QStringLiteral("La corrección de lotes con saldos negativos"));
  if (!soloConsulta.isEmpty()) {
    MostrarAdvertencia(soloConsulta);
    return r;
  }

  QList<FilaCorreccion> correccion;
  // The keys and cost are copied out of the grid before any writing; the grid itself is written
  // only after the transaction ends.
  for (int i = 1; i <= filas; ++i) {
    FilaCorreccion f;
    f.fila = i;
    f.sel = lista.TextMatrix(i, lista_lotes::SelId).toInt();
    f.lote = lista.TextMatrix(i, lista_lotes::LotId).toInt();
    f.costo = lista.TextMatrix(i, lista_lotes::Costo);
    correccion << f;
  }

  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Corrigiendo...");
  // Each of the three phases runs under its own progress pause sized by the row count, closed and
  // restarted between phases.
  FrmOtrPrg::Pausar(filas, 10);
  if (!AbrirBaseLocal()) {
    CerrarProgreso();
    return r;
  }

  QString fechaTexto;
  try {
    QString motivo;
    // The date is decided before the transaction starts, so a refused date leaves the database
    // untouched.
    r.fecha = ObtenerFechaCorreccion(&motivo);
    if (!r.fecha.isValid()) {
      CerrarConexion();
      CerrarProgreso();
      MostrarAdvertencia(motivo);
      return r;
    }
    fechaTexto = EscribirFechaTexto(r.fecha);
    const QString fechaSql = FormatearFechaSql(r.fecha);

    // Everything up to Confirmar is one unit of work: an ErrorBaseDatos thrown anywhere in it,
    // including while naming lots for the message, skips Confirmar and reaches the handler below.
    Transaccion t;
    // Positive adjustments: each lot back to zero, under the source and
    // programme of its earliest ledger row. The balance is read again here:
    // the list may be older than the ledger.
    for (FilaCorreccion& f : correccion) {
      const int saldo = ObtenerSaldoLote(f.sel, f.lote, false);
      // The source lookup comes first, so a lot with no ledger rows is reported that way even when
      // its balance is no longer negative.
      if (!FuenteLote(f.sel, f.lote, &f.fin, &f.prg)) {
        f.motivo = QStringLiteral("no tiene movimientos de su suministro; no se registró ningún ajuste.");
        continue;
      }
      if (saldo >= 0) {
        f.motivo = QStringLiteral("su saldo ya no es negativo; no se registró ningún ajuste.");
        continue;
      }
      // pendiente becomes the shortfall: a balance of -5 gives 5.
      f.pendiente = -saldo;
      EscribirPositivo(f, fechaSql);
    }
    CerrarProgreso();
    FrmOtrPrg::Pausar(filas, 10);

    // The corrected lots, now at zero, drop out of the lots to take from.
    ActualizarEstadoLotes();
    for (FilaCorreccion& f : correccion) {
      // Lots whose positive was skipped get no negatives and keep pendiente at 0.
      if (f.positivoEscrito) EscribirNegativos(f, fechaSql);
    }
    ActualizarEstadoLotes();
    CerrarProgreso();
    FrmOtrPrg::Pausar(filas, 10);

    // A skipped lot counts as not corrected, with its reason. A lot raised to zero whose quantity
    // could not all be taken elsewhere counts as partial. The rest are fully corrected.
    for (FilaCorreccion& f : correccion) {
      if (!f.positivoEscrito) {
        ++r.sinCorregir;
        r.detalles << QStringLiteral("- ") + NombreLote(f.sel, f.lote) + QStringLiteral(": ") + f.motivo;
      } else if (f.pendiente > 0) {
        ++r.parciales;
        r.detalles << QStringLiteral("- ") + NombreLote(f.sel, f.lote) +
                          QStringLiteral(
                              ": quedó en cero, pero (%1) unidades no se pudieron descontar de otros "
                              "lotes porque ya no les queda saldo; el saldo del suministro aumentó en (%1).")
                              .arg(f.pendiente);
      } else {
        ++r.corregidos;
      }
    }
    t.Confirmar();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    CerrarProgreso();
    MostrarErrorBase(e, QStringLiteral("No se pudieron corregir los lotes con saldos negativos: la base de datos "
                                       "quedó como estaba, sin ningún ajuste de la corrección.") +
                            CR + CR + QStringLiteral("Error: ") + e.Descripcion());
    // A fresh result drops any counts gathered before the failure, so the caller sees nothing
    // done.
    return ResultadoCorreccion{};
  }
  // The list is updated only after the commit, so a failed correction leaves its rows as they
  // were.
  CerrarConexion();
  r.realizada = true;

  for (const FilaCorreccion& f : correccion) {
    // OK only for a lot that was raised to zero and fully offset by negatives; X otherwise.
    const QString sts = f.positivoEscrito && f.pendiente == 0 ? QStringLiteral("OK") : QStringLiteral("X");
    EscribirEnLista(lista, f, sts, fechaTexto);
  }

  CerrarProgreso();
  ProgresoMaximo = 100;
  ProgresoCierre = 30;
  // The progress form is shown once more, with maximum 100 and close tick 30, before the summary
  // message.
  FrmOtrPrg::Instancia().exec();
  MostrarResultado(r);
  return r;
}
