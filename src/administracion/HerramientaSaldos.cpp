/*
 * Supports the balance control, which compares a physical stock count with the system balance per
 * supply. It lists the three control kinds and their explanations, and builds the grid query of
 * system balances and average costs for active supplies. It totals a counted grid into excess and
 * shortfall valued at cost. It saves a control as one TblSaldos header plus one TblSaldo line per
 * supply, inside a transaction opened before the kind-1 check and the number read.
 */
#include "administracion/HerramientaSaldos.h"

#include <QVariant>

#include "datos/Busqueda.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"

const QStringList& TiposControlSaldos() {
  // Built once on first call; the list index is the kind minus one, so the order must match kinds
  // 1 to 3.
  static const QStringList tipos = {
      QStringLiteral("Regularización de punto de partida (Por única vez)"),
      QStringLiteral("Regularización por cambio de responsable de la (FIM)"),
      QStringLiteral("Regularización personal (Debidamente respaldada)"),
  };
  return tipos;
}

QString ExplicacionTipoControl(int tipo) {
  switch (tipo) {
    case kControlPuntoPartida:
      return QStringLiteral(
          "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
          "responsable de la (FIM), todas las diferencias encontradas deberán ser resueltas mediante el registro de "
          "ajustes (+) y/o (-) y el tipo de ajuste (Control de Saldos), las diferencias no necesariamente podrán ser "
          "respaldadas ya que no se sabe con claridad cómo, ni quien, ni cuando se originaron.");
    case kControlCambioResponsable:
      return QStringLiteral(
          "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la NUEVA "
          "persona responsable de la (FIM), todas las diferencias encontradas deberán ser resueltas mediante el "
          "registro de ajustes (+) y/o (-) mediante el tipo de ajuste (Control de Saldos), las diferencias "
          "encontradas son responsabilidad de la ANTERIOR responsable de la (FIM) y el (GAM) ejecutor de estas.");
    case kControlPersonal:
      return QStringLiteral(
          "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
          "responsable de la (FIM), los cuales deberán ser debidamente respaldados a la hora de registrar los "
          "ajustes (+) y/o (-) correspondientes.");
    // Any other kind yields an empty explanation.
    default:
      return QString();
  }
}

bool ExisteControlPuntoPartida() {
  // LIMIT 1 stops at the first kind-1 row; existence is judged only by whether a value came back.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblSaldos WHERE SalTip = ? LIMIT 1"), {kControlPuntoPartida}).isValid();
}

long long ObtenerNumeroControl() {
  // COALESCE makes an empty table give 1; with a highest SalId of 7 the next number is 8.
  return ValorSql(QStringLiteral("SELECT COALESCE(MAX(SalId), 0) + 1 FROM TblSaldos")).toLongLong();
}

QString ConsultaSaldosSistema() {
  return QStringLiteral(
             "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, printf('%.2f', s.Cos) AS Cos, "
             "s.Sdo AS Sal FROM ") +
         SaldosCostosSuministros() +
         QStringLiteral(
             " AS s, TblSeleccion AS b WHERE s.SelId = b.SelId AND b.SelId > 0 AND b.SelAct = 1 "
             "ORDER BY b.SelTip, ") +
         OrdenEspanol(QStringList{QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")});
}

TotalesSaldos CalcularTotalesSaldos(const QList<FilaSaldo>& filas) {
  TotalesSaldos t;
  for (const FilaSaldo& f : filas) {
    // Uncounted rows are neither registered nor valued.
    if (f.fisico.isEmpty()) continue;
    ++t.registrados;
    const double s = ValorNumerico(f.sistema);
    const double fis = ValorNumerico(f.fisico);
    const double c = ValorNumerico(f.costo);
    // Example: system 10, physical 7, cost 2.5 adds 7.5 to the shortfall; equal balances add
    // nothing to either side.
    if (fis < s) t.faltante += (s - fis) * c;
    if (fis > s) t.exceso += (fis - s) * c;
  }
  return t;
}

ResultadoControlSaldos GuardarControlSaldos(const CabeceraSaldos& cabecera, const QList<LineaSaldo>& lineas,
                                            long long* numero) {
  Transaccion transaccion;
  // Checked inside the open transaction, so a kind-1 control saved meanwhile is caught; returning
  // here skips Confirmar.
  if (cabecera.tipo == kControlPuntoPartida && ExisteControlPuntoPartida()) {
    return ResultadoControlSaldos::PuntoPartidaExistente;
  }
  const long long id = ObtenerNumeroControl();
  EjecutarSql(QStringLiteral("INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {id, cabecera.tipo, cabecera.nombre, cabecera.responsable, cabecera.representante,
               cabecera.fecha.toString(QStringLiteral("yyyy-MM-dd")),
               cabecera.observacion.isEmpty() ? QStringLiteral("0") : cabecera.observacion});
  for (const LineaSaldo& l : lineas) {
    EjecutarSql(QStringLiteral("INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (?, ?, ?, ?, ?)"),
                {id, l.suministro, static_cast<long long>(ValorNumerico(l.sistema)),
                 static_cast<long long>(ValorNumerico(l.fisico)), l.costo});
  }
  transaccion.Confirmar();
  // numero may be null and is written only after a successful commit.
  if (numero) *numero = id;
  return ResultadoControlSaldos::Guardado;
}
