/*
 * Closes the open working year and opens the next one, and supports the lists of years and the
 * handling of closed years' files. PrepararGestion checks that exactly one year is open and that
 * it is the current one. It then builds the row that closes it (with its file path and 17 counts),
 * the lot balances at December 31 with each lot's source and programme, and the row of the new
 * year. EscribirArchivosApertura compacts the live database and writes the restore copy and the
 * closed year's file. GuardarApertura, in one transaction, updates the closed year, inserts the
 * new one, and runs purge groups 1 to 5 in table order with the kept sums suspended and then
 * rebuilt. It then carries each positive lot balance as an initial-inventory movement.
 */
#include "administracion/Gestiones.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "datos/ArchivosRevisados.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/Ajustes.h"

namespace gestiones {

namespace {

// The movement type of the carried balances (initial inventory).
constexpr int kTipoSaldoInicial = 20;
// The positive-adjustment header the carried rows hang from.
constexpr int kPositivoInicial = 1;
// The workflow stage the opening appends.
constexpr int kEtapaApertura = 9;
// Patients born this many years before the closed year are purged.
constexpr int kAniosPaciente = 110;
// Quarterly orders and supervisions are kept for the closed year and the two before it.
constexpr int kAniosReportes = 2;

// A NULL or non-numeric result counts as 0 through toInt.
int Contar(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

QString TextoNumero(double valor) {
  // Up to 15 significant digits with a dot as decimal separator, so 37.5 becomes "37.5".
  QString texto = QString::number(valor, 'g', 15);
  texto.replace(QLatin1Char(','), QLatin1Char('.'));
  return texto;
}

// Which year a purge statement binds.
enum class Anio { Ninguno, Cerrado, Reportes, Pacientes };
// One purge statement: its group, its SQL, and which year, if any, it binds to its single
// placeholder.
struct Purga {
  int grupo;
  const char* sql;
  Anio anio;
};

// The connection's secure deletion (freed pages overwritten with zeros)
// turned off while the object lives, and put back as it was.
class BorradoSinLimpiar {
 public:
  // Reads the current secure_delete setting and turns it off only when it was on. If the read
  // fails, antes_ stays 0 and nothing is changed or restored. finish() releases the read before
  // the next statement on the same connection.
  explicit BorradoSinLimpiar(const QSqlDatabase& db) : db_(db) {
    QSqlQuery q(db_);
    if (q.exec(QStringLiteral("PRAGMA secure_delete")) && q.next()) antes_ = q.value(0).toInt();
    q.finish();
    if (antes_ != 0) QSqlQuery(db_).exec(QStringLiteral("PRAGMA secure_delete = 0"));
  }
  // Restores the exact value read, and only if it was changed.
  ~BorradoSinLimpiar() {
    if (antes_ != 0) QSqlQuery(db_).exec(QStringLiteral("PRAGMA secure_delete = %1").arg(antes_));
  }
  // Copying is deleted so the setting is restored exactly once.
  BorradoSinLimpiar(const BorradoSinLimpiar&) = delete;
  BorradoSinLimpiar& operator=(const BorradoSinLimpiar&) = delete;

 private:
  QSqlDatabase db_;
  int antes_ = 0;
};

// The purge, in the order of its groups: every detail table before its
// headers, since the detail finds its rows through them.
const Purga kPurgas[] = {
    {1, "DELETE FROM TblMovimientoBot", Anio::Ninguno},
    {1, "DELETE FROM TblMovimiento", Anio::Ninguno},
    {1, "DELETE FROM TblRelSalDia", Anio::Ninguno},
    {1, "DELETE FROM TblRelSalPre", Anio::Ninguno},
    {1, "DELETE FROM TblModificaciones", Anio::Ninguno},
    {1, "DELETE FROM TblErrores", Anio::Ninguno},
    {1, "DELETE FROM TblFOPO", Anio::Ninguno},
    {1, "DELETE FROM TblFOPOs", Anio::Ninguno},

    {2, "DELETE FROM TblEntradas WHERE EntId > 0", Anio::Ninguno},
    {2, "DELETE FROM TblPositivos WHERE PosId > 0", Anio::Ninguno},
    {2, "DELETE FROM TblNegativos WHERE NegId > 0", Anio::Ninguno},
    {2, "DELETE FROM TblSalidas WHERE SalId > 0", Anio::Ninguno},
    {2, "DELETE FROM TblBotiquin WHERE BotId > 0", Anio::Ninguno},
    {2, "DELETE FROM TblLotes WHERE LotId > 0", Anio::Ninguno},
    {2, "DELETE FROM TblObservaciones WHERE ObsId > 0", Anio::Ninguno},

    // The monthly reports of the years before, then January to November.
    {3,
     "DELETE FROM TblIMM WHERE IMMId IN (SELECT b.IMMId FROM TblIMMs AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro < ?)",
     Anio::Cerrado},
    {3, "DELETE FROM TblIMMs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)", Anio::Cerrado},
    {3,
     "DELETE FROM TblIMP WHERE IMPId IN (SELECT b.IMPId FROM TblIMPs AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro < ?)",
     Anio::Cerrado},
    {3, "DELETE FROM TblIMPs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)", Anio::Cerrado},
    {3,
     "DELETE FROM TblIMM WHERE IMMId IN (SELECT b.IMMId FROM TblIMMs AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro = ? AND b.IMMNro < 12)",
     Anio::Cerrado},
    {3, "DELETE FROM TblIMMs WHERE IMMNro < 12 AND GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro = ?)",
     Anio::Cerrado},
    {3,
     "DELETE FROM TblIMP WHERE IMPId IN (SELECT b.IMPId FROM TblIMPs AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro = ? AND b.IMPNro < 12)",
     Anio::Cerrado},
    {3, "DELETE FROM TblIMPs WHERE IMPNro < 12 AND GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro = ?)",
     Anio::Cerrado},

    // Quarterly orders and supervisions older than two years before.
    {4,
     "DELETE FROM TblCPP WHERE CPPId IN (SELECT b.CPPId FROM TblCPPs AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro < ?)",
     Anio::Reportes},
    {4, "DELETE FROM TblCPPs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)", Anio::Reportes},
    {4,
     "DELETE FROM TblCPT WHERE CPTId IN (SELECT b.CPTId FROM TblCPTs AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro < ?)",
     Anio::Reportes},
    {4, "DELETE FROM TblCPTs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)", Anio::Reportes},
    {4, "DELETE FROM TblProgramacion", Anio::Ninguno},
    {4, "DELETE FROM TblProgramaciones", Anio::Ninguno},
    {4, "DELETE FROM TblCotizacion", Anio::Ninguno},
    {4, "DELETE FROM TblCotizaciones", Anio::Ninguno},
    {4,
     "DELETE FROM TblSupervision WHERE SupId IN (SELECT b.SupId FROM TblSupervisiones AS b JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE c.GesNro < ?)",
     Anio::Reportes},
    {4, "DELETE FROM TblSupervisiones WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)",
     Anio::Reportes},
    // Balance controls of kinds 2 and 3; the starting point (kind 1) stays.
    {4, "DELETE FROM TblSaldo WHERE SalId IN (SELECT b.SalId FROM TblSaldos AS b WHERE b.SalTip > 1)", Anio::Ninguno},
    {4, "DELETE FROM TblSaldos WHERE SalTip > 1", Anio::Ninguno},

    // People and registers: the inactive ones registered locally.
    {5, "DELETE FROM TblPacientes WHERE PacAct = 0 AND PacId > 0", Anio::Ninguno},
    {5, "DELETE FROM TblPacientes WHERE CAST(strftime('%Y', PacFch) AS INTEGER) < ? AND PacId > 0", Anio::Pacientes},
    {5, "DELETE FROM TblPrescriptores WHERE PsrAct = 0 AND PsrId > 0", Anio::Ninguno},
    {5, "DELETE FROM TblRepresentantes WHERE RepAct = 0 AND RepId > 0", Anio::Ninguno},
    {5, "DELETE FROM TblProveedores WHERE ProAct = 0 AND ProTip = 1 AND ProId > 0", Anio::Ninguno},
    {5, "DELETE FROM TblReceptores WHERE RecAct = 0 AND RecId > 0", Anio::Ninguno},
    {5, "DELETE FROM TblDiagnosticos WHERE DiaAct = 0 AND DiaTip = 1 AND DiaId > 0", Anio::Ninguno},
    {5, "DELETE FROM TblProgramas WHERE PrgAct = 0 AND PrgTip = 1 AND PrgId > 0", Anio::Ninguno},
};

}  // namespace

// ---- The years grid ---------------------------------------------------------------------

QStringList TitulosGestiones() {
  // 22 titles in the column order of the SELECT in CargarGestiones: key, year, file, date, state,
  // then the 17 counts.
  return {QStringLiteral("Nº"),     QStringLiteral("Gestión"), QStringLiteral("Dirección"), QStringLiteral("Fecha"),
          QStringLiteral("Estado"), QStringLiteral("Med/E"),   QStringLiteral("Med/N"),     QStringLiteral("Ins/E"),
          QStringLiteral("Ins/N"),  QStringLiteral("Rea/E"),   QStringLiteral("Rea/N"),     QStringLiteral("Pre."),
          QStringLiteral("Dia."),   QStringLiteral("R/S"),     QStringLiteral("R/P"),       QStringLiteral("R/V"),
          QStringLiteral("Ent."),   QStringLiteral("Pos."),    QStringLiteral("Neg."),      QStringLiteral("Dis."),
          QStringLiteral("Pac."),   QStringLiteral("Ate.")};
}

QList<int> AnchosGestiones() {
  // One width per title (22), in twips.
  return {400, 720, 1700, 1000, 1250, 720, 720, 720, 720, 720, 720,
          600, 600, 600,  600,  600,  600, 600, 600, 600, 600, 600};
}

QString AyudaColumnaGestion(int columna) {
  const QString enGestion = QStringLiteral(" seleccionados en la gestión.");
  // Only the count columns 5 to 21 have an explanation; every other column gets an empty string.
  // Column 13, for example, reads "Recetario/Recibo " plus FinanciamientoS plus " registrados en
  // la gestión.".
  switch (columna) {
    case 5:
      return QStringLiteral("Medicamentos esenciales") + enGestion;
    case 6:
      return QStringLiteral("Medicamentos NO esenciales") + enGestion;
    case 7:
      return QStringLiteral("Insumos esenciales") + enGestion;
    case 8:
      return QStringLiteral("Insumos NO esenciales") + enGestion;
    case 9:
      return QStringLiteral("Reactivos esenciales") + enGestion;
    case 10:
      return QStringLiteral("Reactivos NO esenciales") + enGestion;
    case 11:
      return QStringLiteral("Servicios ") + FinanciamientoS + enGestion;
    case 12:
      return QStringLiteral("Diagnósticos registrados en la gestión.");
    case 13:
      return QStringLiteral("Recetario/Recibo ") + FinanciamientoS + QStringLiteral(" registrados en la gestión.");
    case 14:
      return QStringLiteral("Recetario/Recibo ") + FinanciamientoP + QStringLiteral(" registrados en la gestión.");
    case 15:
      return QStringLiteral("Recetario/Recibo ") + FinanciamientoV + QStringLiteral(" registrados en la gestión.");
    case 16:
      return QStringLiteral("Estradas registradas en la gestión.");
    case 17:
      return QStringLiteral("Ajustes Positivos registrados en la gestión.");
    case 18:
      return QStringLiteral("Ajustes Negativos registrados en la gestión.");
    case 19:
      return QStringLiteral("Distribuciones Internas registradas en la gestión.");
    case 20:
      return QStringLiteral("Pacientes registrados hasta esta gestión.");
    case 21:
      return QStringLiteral("Pacientes atendidos en la gestión.");
    default:
      return QString();
  }
}

QList<QStringList> CargarGestiones(int estado) {
  // Loads the years whose GesAct equals estado: 1 for open (as PrepararGestion asks) and 0 for
  // closed (as MostrarEstadoGestiones reads).
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.GesId, a.GesNro, a.GesDir, a.GesFch, a.GesAct, a.GesMee, a.GesMen, a.GesIne, a.GesInn, "
                     "a.GesRee, a.GesRen, a.GesPre, a.GesDia, a.GesRes, a.GesRep, a.GesRev, a.GesEnt, a.GesPos, "
                     "a.GesNeg, a.GesDis, a.GesPac, a.GesAte FROM TblGestion AS a WHERE a.GesAct = ?"),
      {estado});
  QList<QStringList> filas;
  while (q.next()) {
    QStringList fila;
    for (int c = 0; c < kColumnas; ++c) fila << q.value(c).toString();
    // Only the first ten characters are parsed, so a stored time is ignored. "2023-01-15 08:00:00"
    // becomes "15/01/2023", and text that does not parse as ISO is left as it was.
    const QDate fecha = QDate::fromString(fila[kColFecha].left(10), Qt::ISODate);
    if (fecha.isValid()) fila[kColFecha] = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    filas << fila;
  }
  return filas;
}

void MostrarEstadoGestiones(QList<QStringList>& filas) {
  // "0" becomes kCerrada and any other value becomes kAbierta, replacing the raw flag in place.
  for (QStringList& fila : filas) fila[kColEstado] = fila[kColEstado] == QLatin1String("0") ? kCerrada : kAbierta;
}

// ---- Counts -----------------------------------------------------------------------------------

int ContarRecetarios(int fuente) {
  // Only output documents with a positive key and SalTip below 3 for the given financing source
  // are counted.
  return Contar(
      QStringLiteral("SELECT count(*) FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalTip < 3 AND a.FinId = ?"),
      {fuente});
}
// The positive-key condition here and in the next three counts matches the rows purge group 2
// deletes.
int ContarEntradas() { return Contar(QStringLiteral("SELECT count(*) FROM TblEntradas AS a WHERE a.EntId > 0")); }
int ContarPositivos() { return Contar(QStringLiteral("SELECT count(*) FROM TblPositivos AS a WHERE a.PosId > 0")); }
int ContarNegativos() { return Contar(QStringLiteral("SELECT count(*) FROM TblNegativos AS a WHERE a.NegId > 0")); }
int ContarDistribuciones() { return Contar(QStringLiteral("SELECT count(*) FROM TblBotiquin AS a WHERE a.BotId > 0")); }

QStringList ContarGestion() {
  // These 17 counts must stay in the order of ColumnasConteo and of grid columns 5 to 21;
  // GuardarGestionCerrada stores them by position.
  const QList<int> conteos{ContarMedicamentosLista(),
                           ContarMedicamentosFueraLista(),
                           ContarInsumosLista(),
                           ContarInsumosFueraLista(),
                           ContarReactivosLista(),
                           ContarReactivosFueraLista(),
                           ContarPrestaciones(true, 0, 0),
                           ContarDiagnosticos(true, 0, 0),
                           ContarRecetarios(1),
                           ContarRecetarios(2),
                           ContarRecetarios(3),
                           ContarEntradas(),
                           ContarPositivos(),
                           ContarNegativos(),
                           ContarDistribuciones(),
                           ContarPacientes(),
                           ContarPacientesAtendidos()};
  QStringList textos;
  for (int n : conteos) textos << QString::number(n);
  return textos;
}

// ---- Report checks ------------------------------------------------------------------------

bool ExisteImmDiciembre(int gestion) {
  // True when the year has its December monthly report; the next two check the December FOPO and
  // the fourth-quarter CPT the same way.
  return Contar(QStringLiteral("SELECT count(*) FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                               "WHERE b.GesNro = ? AND a.IMMNro = 12"),
                {gestion}) > 0;
}
bool ExisteFopoDiciembre(int gestion) {
  return Contar(QStringLiteral("SELECT count(*) FROM TblFOPOs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                               "WHERE b.GesNro = ? AND a.FOPONro = 12"),
                {gestion}) > 0;
}
bool ExisteCptCuartoTrimestre(int gestion) {
  return Contar(QStringLiteral("SELECT count(*) FROM TblCPTs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                               "WHERE b.GesNro = ? AND a.CPTNro = 4"),
                {gestion}) > 0;
}

// ---- Lot balances ---------------------------------------------------------------------------

QStringList TitulosInventario() {
  // Ten columns: the eight read by CargarSaldosLotes, then FinId and PrgId, which
  // CargarFuentesLotes fills.
  return {QStringLiteral("SelId"),  QStringLiteral("LotId"),  QStringLiteral("LotNro"), QStringLiteral("LotGen"),
          QStringLiteral("LotNac"), QStringLiteral("LotVto"), QStringLiteral("LotCos"), QStringLiteral("LotSdo"),
          QStringLiteral("FinId"),  QStringLiteral("PrgId")};
}
QList<int> AnchosInventario() { return {800, 800, 1500, 800, 800, 1500, 1500, 1500, 800, 800}; }

// The year is zero-padded to four digits, so 2023 gives "2023-12-31" and 999 gives "0999-12-31".
QString CorteGestion(int gestion) { return QStringLiteral("%1-12-31").arg(gestion, 4, 10, QLatin1Char('0')); }

QList<QStringList> CargarSaldosLotes(int gestion) {
  // The kept balances per supply and lot (TblSaldoKardex) less the rows
  // dated after the cut-off (or without a date), which the date index finds
  // among the year's last rows: the ledger is not read whole. "Up to the
  // cut-off" is "before the next day", which also holds for a date stored
  // with its time. A supply and lot appear when they have ledger rows up to
  // the cut-off (the kept row counts less the later rows).
  const QString quitar = QStringLiteral(
      "SELECT IFNULL(m.SelId, -1), IFNULL(m.LotId, -1), "
      "-(IFNULL(m.MovEnt, 0) + IFNULL(m.MovPos, 0) - IFNULL(m.MovSal, 0) - IFNULL(m.MovNeg, 0)), -1 "
      "FROM TblMovimiento AS m WHERE m.MovFch ");
  // The bound date is the next year's first day ("2024-01-01" for 2023). Only active supplies with
  // a positive key and active lots are kept, ordered by supply and lot.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT b.SelId, c.LotId, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, s.Sdo "
                                 "FROM (SELECT k.SelId AS SelId, k.LotId AS LotId, sum(k.Sdo) AS Sdo FROM ("
                                 "SELECT a.SelId AS SelId, a.LotId AS LotId, a.SkrSdo AS Sdo, a.SkrFil AS Fil "
                                 "FROM TblSaldoKardex AS a UNION ALL ") +
                      quitar + QStringLiteral(">= ? UNION ALL ") + quitar +
                      QStringLiteral("IS NULL) AS k GROUP BY k.SelId, k.LotId HAVING sum(k.Fil) > 0) AS s "
                                     "JOIN TblSeleccion AS b ON b.SelId = s.SelId "
                                     "JOIN TblLotes AS c ON c.LotId = s.LotId "
                                     "WHERE b.SelId > 0 AND b.SelAct = 1 AND c.LotAct = 1 "
                                     "ORDER BY b.SelId, c.LotId"),
                  {QStringLiteral("%1-01-01").arg(gestion + 1, 4, 10, QLatin1Char('0'))});
  QList<QStringList> lotes;
  while (q.next()) {
    QStringList fila;
    // The first columns come from the query; the two empty columns appended are the source and
    // programme.
    for (int c = 0; c <= kInvSdo; ++c) fila << q.value(c).toString();
    fila << QString() << QString();
    lotes << fila;
  }
  return lotes;
}

void CargarFuentesLotes(QList<QStringList>& lotes) {
  // For each lot, its row of a NomNro 1 type with the lowest key: the lot's
  // rows are walked in key order (the lot index keeps them so; the unary +
  // keeps the type index out, which would walk every row of the type) and
  // the first such row, mostly the lot's first row, ends the walk. Without
  // any NomNro 1 type no lot has a source row.
  QHash<qlonglong, QPair<QString, QString>> fuentes;
  // When no movement type has NomNro 1, the lookup is skipped and every lot gets the defaults
  // below.
  if (Contar(QStringLiteral("SELECT count(*) FROM TblMovimientos AS c WHERE c.NomNro = 1")) > 0) {
    QSqlQuery q = EjecutarSql(
        QStringLiteral("SELECT l.LotId, m.FinId, m.PrgId FROM TblLotes AS l JOIN TblMovimiento AS m ON m.MovId = "
                       "(SELECT b.MovId FROM TblMovimiento AS b WHERE b.LotId = l.LotId AND +b.MvsId IN "
                       "(SELECT c.MvsId FROM TblMovimientos AS c WHERE c.NomNro = 1) ORDER BY b.MovId LIMIT 1)"));
    while (q.next()) fuentes.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()});
  }
  for (QStringList& fila : lotes) {
    const auto hallada = fuentes.constFind(fila[kInvLot].toLongLong());
    if (hallada != fuentes.constEnd()) {
      fila[kInvFin] = hallada->first;
      fila[kInvPrg] = hallada->second;
    } else {
      fila[kInvFin] = QStringLiteral("1");
      fila[kInvPrg] = QStringLiteral("0");
    }
  }
}

void ConvertirIndicadoresLotes(QList<QStringList>& lotes) {
  for (QStringList& fila : lotes) {
    // The generic and national flags become "SI" for "1" and "NO" for anything else, as the lot
    // grid shows them.
    for (int c : {kInvGen, kInvNac})
      fila[c] = fila[c] == QLatin1String("1") ? QStringLiteral("SI") : QStringLiteral("NO");
  }
}

// ---- The preparation ----------------------------------------------------------------------

PreparacionGestion PrepararGestion(const QDate& hoy, const std::function<void(int)>& paso) {
  // The progress callback is optional; steps 1 to 5 are reported when it is set.
  auto avanzar = [&paso](int n) {
    if (paso) paso(n);
  };
  PreparacionGestion p;
  // GestionActual must be read before it is compared with the open year.
  LeerGestionActual();
  const QList<QStringList> abiertas = CargarGestiones(1);
  // Zero or several open years reject the opening; with 2 open, the message reports 2.
  if (abiertas.size() != 1) {
    p.rechazo = abiertas.isEmpty()
                    ? QStringLiteral(
                          "No se puede abrir una nueva gestión: el Sistema TALVO no tiene ninguna gestión "
                          "abierta.")
                    : QStringLiteral(
                          "No se puede abrir una nueva gestión: el Sistema TALVO tiene %1 gestiones "
                          "abiertas y debe tener solo una.")
                          .arg(abiertas.size());
    return p;
  }
  // The single open year must also be GestionActual, otherwise the opening is rejected with both
  // years.
  if (abiertas[0][kColGestion].toInt() != GestionActual) {
    p.rechazo = QStringLiteral(
                    "No se puede abrir una nueva gestión: la gestión abierta (%1) no es la última gestión "
                    "registrada (%2).")
                    .arg(abiertas[0][kColGestion])
                    .arg(GestionActual);
    return p;
  }
  p.gestion = GestionActual;
  // Lot states are updated before the balances are read, because that read keeps only active lots.
  ActualizarEstadoLotes();
  avanzar(1);
  p.filaCerrar = abiertas[0];
  // The closed year's file column gets "\" plus its file name, and the state flag becomes its
  // text.
  p.filaCerrar[kColDir] = DireccionGestion(p.gestion);
  p.filaCerrar[kColEstado] = p.filaCerrar[kColEstado] == QLatin1String("1") ? kAbierta : kCerrada;
  avanzar(2);
  const QStringList conteos = ContarGestion();
  // The counts overwrite kConteos columns starting at kColPrimerConteo, in ContarGestion's order.
  for (int i = 0; i < kConteos; ++i) p.filaCerrar[kColPrimerConteo + i] = conteos[i];
  avanzar(3);
  p.lotes = CargarSaldosLotes(p.gestion);
  avanzar(4);
  // Sources and SI/NO flags are added only when some lot has a balance.
  if (!p.lotes.isEmpty()) {
    CargarFuentesLotes(p.lotes);
    ConvertirIndicadoresLotes(p.lotes);
  }
  avanzar(5);
  const long long ultimo = ObtenerUltimoIdGestion();
  // The new year's row: last key plus one, year plus one, a placeholder file, today's date in
  // dd/MM/yyyy and kPorAbrir, followed by zero counts. For example, with last key 7 and year 2023,
  // the row starts "8", "2024".
  p.filaAbrir = {QString::number(ultimo + 1), QString::number(p.gestion + 1), QStringLiteral("\\bdTalvo.mbd"),
                 hoy.toString(QStringLiteral("dd/MM/yyyy")), kPorAbrir};
  for (int i = 0; i < kConteos; ++i) p.filaAbrir << QStringLiteral("0");
  return p;
}

// ---- The opening ---------------------------------------------------------------------------

QString DireccionGestion(int gestion) { return QStringLiteral("\\") + NombreArchivoGestion(gestion); }

QString TextoFallaApertura(const FallaApertura& falla, int gestion) {
  QString que;
  // Names which file failed. For the two copies it adds the failed step, and for the closed year's
  // file also its number and file name.
  switch (falla.archivo) {
    case ArchivoApertura::Compactacion:
      que = QStringLiteral("la compactación de la base de datos");
      break;
    case ArchivoApertura::Respaldo:
      que = QStringLiteral("la copia de restauración (bdRespaldo.db): falló ") + NombrePaso(falla.falla.paso);
      break;
    case ArchivoApertura::Gestion:
      que = QStringLiteral("la base de datos de la gestión %1 (%2): falló ")
                .arg(gestion)
                .arg(NombreArchivoGestion(gestion)) +
            NombrePaso(falla.falla.paso);
      break;
  }
  // The message names the year being opened (gestion + 1), adds the failure's reason after a blank
  // line when there is one, and ends by stating the database was not modified.
  QString texto = QStringLiteral("No se pudo abrir la gestión %1: ").arg(gestion + 1) + que + QLatin1Char('.');
  if (!falla.falla.motivo.isEmpty()) texto += QStringLiteral("\r\r") + falla.falla.motivo;
  return texto + QStringLiteral("\r\rLa base de datos del Sistema TALVO no se modificó.");
}

bool EscribirArchivosApertura(int gestion, FallaApertura* falla) {
  // The connection is released before the live file is compacted and copied.
  LiberarConexion();
  const QString viva = RutaBaseLocal();
  FallaArchivo paso;
  // Records which file failed together with the step last written to paso; falla may be null.
  auto fallar = [&](ArchivoApertura archivo) {
    if (falla) *falla = {archivo, paso};
    return false;
  };
  // Compaction comes first, and the version is read from the compacted file.
  if (!CompactarPaso(viva, &paso)) return fallar(ArchivoApertura::Compactacion);
  const int version = VersionArchivo(viva);
  // Both copied at once from the live database held once: the restore copy
  // checked whole, the closed year's file compared with the same held file;
  // the restore copy in place first.
  const QString cerrada = plataforma::RutaAplicacion(NombreArchivoGestion(gestion));
  int fallida = 0;
  if (!EscribirImagenes(viva, RutaBaseRespaldo(), cerrada, version, &paso, gestion, &fallida)) {
    // The value 1 in fallida marks the closed year's file; any other value is blamed on the
    // restore copy.
    return fallar(fallida == 1 ? ArchivoApertura::Gestion : ArchivoApertura::Respaldo);
  }
  // Holding the checked bytes: the closed year's file is the program's own.
  RegistrarGestionPropia(cerrada);
  return true;
}

void PurgarGrupo(int grupo, int gestion) {
  // Statements run in table order, skipping other groups, so detail tables are purged before their
  // headers.
  for (const Purga& purga : kPurgas) {
    if (purga.grupo != grupo) continue;
    QVariantList valores;
    switch (purga.anio) {
      case Anio::Ninguno:
        break;
      case Anio::Cerrado:
        // Worked with gestion 2023: Cerrado binds 2023, Reportes binds 2021 (rows of years before
        // 2021 go, so 2021 to 2023 stay), and Pacientes binds 1913.
        valores << gestion;
        break;
      case Anio::Reportes:
        valores << gestion - kAniosReportes;
        break;
      case Anio::Pacientes:
        valores << gestion - kAniosPaciente;
        break;
    }
    EjecutarSql(QString::fromUtf8(purga.sql), valores);
  }
}

void GuardarPositivoInicial() {
  // Group 2 deletes every positive with PosId > 0, including this one, so the header the carried
  // rows reference is inserted again after the purge.
  InsertarFila(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), kPositivoInicial},
                                                {QStringLiteral("ProId"), 0},
                                                {QStringLiteral("RepId"), 0},
                                                {QStringLiteral("PosDoc"), QStringLiteral("1")},
                                                {QStringLiteral("ObsId"), 0}});
}

void GuardarSaldosIniciales(const QList<QStringList>& lotes, int gestion, long long usuario) {
  // New movement keys continue from the highest one, one per carried lot.
  long long movimiento = ObtenerUltimoIdMovimiento();
  const QString fecha = CorteGestion(gestion);
  for (const QStringList& fila : lotes) {
    const int saldo = fila[kInvSdo].toInt();
    // Lots with a zero or negative balance are not carried.
    if (saldo <= 0) continue;
    ++movimiento;
    const int suministro = fila[kInvSel].toInt();
    // The supply's balance before this row sets MovSdo and the value. For example, a previous
    // balance of 10, a carry of 5 and a cost of "2,5" give MovSdo 15, cost "2.5" and MovVal
    // "37.5".
    const int anterior = ObtenerSaldoSuministro(suministro, false);
    QString costo = fila[kInvCos];
    costo.replace(QLatin1Char(','), QLatin1Char('.'));
    // The lot key is looked up from the row's number, flags, expiry and cost.
    const int lote = BuscarLote(suministro, fila[kInvNro], fila[kInvGen], fila[kInvNac], fila[kInvVto], fila[kInvCos]);
    // Each carried balance is a positive adjustment of the initial-inventory type, dated on the
    // closed year's last day.
    InsertarFila(QStringLiteral("TblMovimiento"),
                 {{QStringLiteral("MovId"), movimiento},
                  {QStringLiteral("MvsId"), kTipoSaldoInicial},
                  {QStringLiteral("SelId"), suministro},
                  {QStringLiteral("FinId"), fila[kInvFin].toInt()},
                  {QStringLiteral("PrgId"), fila[kInvPrg].toInt()},
                  {QStringLiteral("EntId"), 0},
                  {QStringLiteral("SalId"), 0},
                  {QStringLiteral("PosId"), kPositivoInicial},
                  {QStringLiteral("NegId"), 0},
                  {QStringLiteral("MovEnt"), 0},
                  {QStringLiteral("MovSal"), 0},
                  {QStringLiteral("MovPos"), saldo},
                  {QStringLiteral("MovNeg"), 0},
                  {QStringLiteral("MovSdo"), anterior + saldo},
                  {QStringLiteral("MovCos"), costo},
                  {QStringLiteral("MovVal"), TextoNumero(double(anterior + saldo) * LeerCosto(costo))},
                  {QStringLiteral("LotId"), lote},
                  {QStringLiteral("MovRec"), 0},
                  {QStringLiteral("MovFch"), fecha},
                  {QStringLiteral("UsuId"), usuario}});
  }
}

namespace {

const QStringList& ColumnasConteo() {
  // The count columns of TblGestion, in the order of ContarGestion and of grid columns 5 to 21.
  static const QStringList columnas{QStringLiteral("GesMee"), QStringLiteral("GesMen"), QStringLiteral("GesIne"),
                                    QStringLiteral("GesInn"), QStringLiteral("GesRee"), QStringLiteral("GesRen"),
                                    QStringLiteral("GesPre"), QStringLiteral("GesDia"), QStringLiteral("GesRes"),
                                    QStringLiteral("GesRep"), QStringLiteral("GesRev"), QStringLiteral("GesEnt"),
                                    QStringLiteral("GesPos"), QStringLiteral("GesNeg"), QStringLiteral("GesDis"),
                                    QStringLiteral("GesPac"), QStringLiteral("GesAte")};
  return columnas;
}

}  // namespace

void GuardarGestionCerrada(const PreparacionGestion& p) {
  // The closed year keeps its counts and its file.
  CamposSql cerrada{{QStringLiteral("GesDir"), p.filaCerrar[kColDir]}, {QStringLiteral("GesAct"), 0}};
  for (int i = 0; i < kConteos; ++i) {
    // The stored counts are the preparation's texts converted to integers.
    cerrada << qMakePair(ColumnasConteo()[i], QVariant(p.filaCerrar[kColPrimerConteo + i].toInt()));
  }
  // Exactly one row must change. Otherwise the year has vanished since the preparation, and the
  // thrown error aborts the whole opening.
  if (ActualizarFilas(QStringLiteral("TblGestion"), cerrada, QStringLiteral("GesId = ?"),
                      {p.filaCerrar[kColNro].toLongLong()}) != 1) {
    throw ErrorBaseDatos(QSqlError(QStringLiteral("La gestión %1 ya no está registrada.").arg(p.gestion), QString(),
                                   QSqlError::StatementError),
                         QString());
  }
}

void GuardarGestionNueva(const PreparacionGestion& p, const QDate& hoy) {
  // The new year starts open, with file "0", today's ISO date and zero counts.
  CamposSql nueva{{QStringLiteral("GesId"), p.filaAbrir[kColNro].toLongLong()},
                  {QStringLiteral("GesNro"), p.filaAbrir[kColGestion].toInt()},
                  {QStringLiteral("GesDir"), QStringLiteral("0")},
                  {QStringLiteral("GesFch"), hoy.toString(Qt::ISODate)},
                  {QStringLiteral("GesAct"), 1}};
  for (const QString& columna : ColumnasConteo()) nueva << qMakePair(columna, QVariant(0));
  InsertarFila(QStringLiteral("TblGestion"), nueva);
}

void GuardarApertura(const PreparacionGestion& p, long long usuario, const QDate& hoy,
                     const std::function<void(int)>& fase) {
  auto avanzar = [&fase](int n) {
    if (fase) fase(n);
  };
  // NivelRestriccion is saved so that a failure anywhere, including after RegistrarRestriccion,
  // puts it back before rethrowing.
  const int nivelAntes = NivelRestriccion;
  // The purge frees most of the file's pages. They are left as they are
  // rather than overwritten with zeros (each one written to the journal
  // first, then again to the file): the deleted rows stay in the closed
  // year's file, and the compaction that ends the opening drops the free
  // pages from the live one.
  const BorradoSinLimpiar borrado(ConexionActiva);
  try {
    Transaccion transaccion;
    // The purge deletes most of the ledger: the kept sums are rebuilt once
    // after it instead of being updated row by row by their triggers.
    SuspenderSumasGuardadas(ConexionActiva);
    // Phases: 2 while the year rows are written, 3 to 7 for purge groups 1 to 5, and 8 while
    // balances are carried.
    avanzar(2);
    GuardarGestionCerrada(p);
    GuardarGestionNueva(p, hoy);
    for (int grupo = 1; grupo <= 5; ++grupo) {
      avanzar(2 + grupo);
      PurgarGrupo(grupo, p.gestion);
    }
    // The carried rows read and keep their balances as any other row.
    ReconstruirSumasGuardadas(ConexionActiva);
    avanzar(8);
    GuardarPositivoInicial();
    GuardarSaldosIniciales(p.lotes, p.gestion, usuario);
    // The opening's workflow stage is recorded inside the same transaction.
    RegistrarRestriccion(kEtapaApertura);
    // Nothing is confirmed unless every step above succeeded.
    transaccion.Confirmar();
  } catch (...) {
    NivelRestriccion = nivelAntes;
    throw;
  }
}

// ---- Closed years' files ------------------------------------------------------------------------

QString EstadoArchivoGestion(int gestion, const QString& direccion) {
  const QString ruta = RutaGestionCerrada(direccion, gestion);
  // A year's file is available only when its path resolves and it is a regular file on disk.
  return !ruta.isEmpty() && TipoEnDisco(ruta) == TipoRuta::Regular ? kDisponible : kNoEncontrada;
}

ResultadoEliminacion EliminarArchivoGestion(int gestion, const QString& direccion, const QDateTime& momento,
                                            FallaArchivo* falla, QString* destino) {
  const QString ruta = RutaGestionCerrada(direccion, gestion);
  // A path that does not resolve, or is not a regular file, reports NoEncontrada without touching
  // anything.
  if (ruta.isEmpty() || TipoEnDisco(ruta) != TipoRuta::Regular) return ResultadoEliminacion::NoEncontrada;
  // The file is moved rather than deleted: it goes to a free name in the security folder built
  // from the year and the moment to the minute, with the ".tlv" extension.
  const QString apartado = RutaSeguridadLibre(
      QStringLiteral("bdTalvo_%1_%2").arg(gestion).arg(momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm"))),
      QStringLiteral(".tlv"));
  // A folder that cannot be created fails with the Apartado step and its own message.
  if (!QDir().mkpath(CarpetaSeguridad())) {
    if (falla) *falla = {PasoArchivo::Apartado, QStringLiteral("No se pudo crear la carpeta Seguridad.")};
    return ResultadoEliminacion::Fallida;
  }
  if (!ApartarArchivo(ruta, apartado, falla)) return ResultadoEliminacion::Fallida;
  // The new location is reported only after a successful move.
  if (destino) *destino = apartado;
  return ResultadoEliminacion::Eliminada;
}

int CargarGestionArchivo() {
  // Returns the year of the highest-keyed row; with no rows, the current calendar year.
  const QVariant anio = ValorSql(QStringLiteral("SELECT a.GesNro FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1"));
  return anio.isNull() ? QDate::currentDate().year() : anio.toInt();
}

}  // namespace gestiones
