#pragma once
// The data side of the working-year window (FrmAdmHerGes): the years grid
// (the open year with its seventeen counts and the year to open, or the
// closed years), the lot balances carried into a new year, the three checks
// that a year is complete, the deletion of a closed year's file, and the
// opening of the next working year with its purge and its carried balances.
//
// Unless a routine says otherwise it runs on the shared connection its
// caller holds open, binds every value and throws ErrorBaseDatos when a
// statement fails. Grid rows are lists of texts, one per column, as the
// window shows them.
//
// The opening changes the live database only after its files are in place:
// the restore copy (bdRespaldo.db) and the closed year's file
// (bdTalvo_<year>.db) are written as checked images holding the year open;
// then the two TblGestion rows, the purge, the carried balances and the
// workflow stage 9 are one transaction. GestionActual and NivelRestriccion
// change only once it is committed.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "datos/ImagenBase.h"

namespace gestiones {

// ---- The years grid ---------------------------------------------------------------------

constexpr int kColumnas = 22;
constexpr int kColNro = 0;      // GesId
constexpr int kColGestion = 1;  // GesNro
constexpr int kColDir = 2;      // GesDir
constexpr int kColFecha = 3;    // GesFch, dd/mm/yyyy
constexpr int kColEstado = 4;   // "Abierta", "Cerrada", "Por abrir", the file's state
constexpr int kColPrimerConteo = 5;
constexpr int kConteos = 17;  // columns 5 to 21

QStringList TitulosGestiones();
QList<int> AnchosGestiones();
// The hint of the heading of a column (empty for 0 to 4); the services
// and R/R columns name the financing sources as FinanciamientoS/P/V say.
QString AyudaColumnaGestion(int columna);

// The states a row of the closed years shows.
inline const QString kCerrada = QStringLiteral("Cerrada");
inline const QString kAbierta = QStringLiteral("Abierta");
inline const QString kPorAbrir = QStringLiteral("Por abrir");
inline const QString kDisponible = QStringLiteral("Disponible");
inline const QString kNoEncontrada = QStringLiteral("NO encontrada");
inline const QString kEliminada = QStringLiteral("Eliminada");
inline const QString kRecuperada = QStringLiteral("Recuperada");

// Every TblGestion row whose GesAct is `estado`, in the table's own order:
// the 22 columns as texts (the date as dd/mm/yyyy, GesAct as stored).
QList<QStringList> CargarGestiones(int estado);
// The "Estado" cell of every row: "0" becomes "Cerrada", anything else
// "Abierta".
void MostrarEstadoGestiones(QList<QStringList>& filas);

// ---- Counts of the year being closed ------------------------------------------------------

// R/R documents (SalTip below 3: at the pharmacy or at a kit) of the source.
int ContarRecetarios(int fuente);
// Headers above the placeholder 0.
int ContarEntradas();
int ContarPositivos();
int ContarNegativos();
int ContarDistribuciones();
// The seventeen counts of columns 5 to 21, in their order.
QStringList ContarGestion();

// ---- Report checks ------------------------------------------------------------------------

// Whether the December IMM (IMMNro 12), the December REPES (FOPONro 12) or
// the fourth-quarter CPT (CPTNro 4) of the year exist in the database open.
bool ExisteImmDiciembre(int gestion);
bool ExisteFopoDiciembre(int gestion);
bool ExisteCptCuartoTrimestre(int gestion);

// ---- Lot balances at 31 December -------------------------------------------------------

constexpr int kColumnasInventario = 10;
constexpr int kInvSel = 0, kInvLot = 1, kInvNro = 2, kInvGen = 3, kInvNac = 4, kInvVto = 5, kInvCos = 6, kInvSdo = 7,
              kInvFin = 8, kInvPrg = 9;
QStringList TitulosInventario();
QList<int> AnchosInventario();

// The cut-off of the year as an ISO date: "<year>-12-31".
QString CorteGestion(int gestion);
// Columns 0 to 7: every active lot (LotAct 1) of an active selected supply
// (SelAct 1, key above 0) with ledger rows dated up to the cut-off, with its
// balance over them, in ascending SelId. Every lot is loaded (no row-count
// question may leave lots out of the carried balances).
QList<QStringList> CargarSaldosLotes(int gestion);
// Columns 8 and 9: the source and programme of the lot's ledger row of a
// movement type with NomNro 1 and the lowest MovId; "1" and "0" without one.
void CargarFuentesLotes(QList<QStringList>& lotes);
// Columns 3 and 4: "1" becomes "SI", anything else "NO".
void ConvertirIndicadoresLotes(QList<QStringList>& lotes);

// ---- The preparation ----------------------------------------------------------------------

struct PreparacionGestion {
  int gestion = 0;           // Y, the year being closed
  QStringList filaCerrar;    // row 1: the open year and its counts
  QStringList filaAbrir;     // row 2: the year to open
  QList<QStringList> lotes;  // the hidden lot grid
  QString rechazo;           // not empty: why nothing was prepared
};

// What "AbrirGestion" fills: GestionActual read again and every lot's
// active flag recomputed, then the open year's row with its counts and
// "\bdTalvo_<Y>.db" as its file, the lots, and the row of Y + 1 (highest
// GesId + 1, today, "Por abrir", seventeen "0"). Without exactly one open
// TblGestion row, or when the open row is not GestionActual, `rechazo`
// says so and nothing else is filled. `paso` is called after each stage
// (1 to 8) for the progress window.
PreparacionGestion PrepararGestion(const QDate& hoy = QDate::currentDate(), const std::function<void(int)>& paso = {});

// ---- The opening -----------------------------------------------------------------------------

// The closed year's GesDir: "\bdTalvo_<year>.db".
QString DireccionGestion(int gestion);

// Where the file steps of the opening failed.
enum class ArchivoApertura { Compactacion, Respaldo, Gestion };
struct FallaApertura {
  ArchivoApertura archivo = ArchivoApertura::Compactacion;
  FallaArchivo falla;
};
// The opening's sentence for a failed file step.
QString TextoFallaApertura(const FallaApertura& falla, int gestion);

// The live database compacted, then the restore copy bdRespaldo.db and the
// closed year's file bdTalvo_<gestion>.db written as checked images holding
// `gestion` open (an older file of either name is replaced only by the
// rename of its checked image). Needs the shared connection released and
// leaves it released; on failure the live database is unchanged.
bool EscribirArchivosApertura(int gestion, FallaApertura* falla);

// The 43 statements of the purge of the year `gestion`, in their five
// groups (8, 7, 8, 12 and 8 statements). `grupo` 1 to 5.
void PurgarGrupo(int grupo, int gestion);
// The header of the carried balances: TblPositivos row 1 (document 1, no
// supplier, representative or observation).
void GuardarPositivoInicial();
// The carried rows of the lots whose balance is above 0, in grid order:
// type 20, header 1, dated 31/12 of `gestion`, the lot found again or made
// by BuscarLote, MovSdo the supply's running balance and MovVal it times
// the cost; keys from ObtenerUltimoIdMovimiento + 1 on. `usuario` is UsuId.
void GuardarSaldosIniciales(const QList<QStringList>& lotes, int gestion, long long usuario);

// The two TblGestion writes: the row of the closed year (its GesDir and
// seventeen counts from row 1, GesAct 0) and the appended row of the next
// year (GesDir "0", opened `hoy`, counts 0, GesAct 1).
void GuardarGestionCerrada(const PreparacionGestion& preparacion);
void GuardarGestionNueva(const PreparacionGestion& preparacion, const QDate& hoy);

// The whole change of the live database, in one transaction on the open
// connection: Y closed with its counts and file, Y + 1 appended and open,
// the five purge groups, the header, the carried rows and stage 9. `fase`
// is called before each part (2 to 8). On a failure everything is rolled
// back, NivelRestriccion is as before, and the error is thrown; on success
// NivelRestriccion is 9 (GestionActual is left to the caller, which reads
// it again).
void GuardarApertura(const PreparacionGestion& preparacion, long long usuario, const QDate& hoy = QDate::currentDate(),
                     const std::function<void(int)>& fase = {});

// ---- Closed years' files ------------------------------------------------------------------------

// The state of a closed year's row: "Disponible" when the file the
// resolver gives for the row's year and GesDir is a regular file,
// otherwise "NO encontrada".
QString EstadoArchivoGestion(int gestion, const QString& direccion);

// The deletion of a closed year's file: moved with its companions into
// Seguridad as bdTalvo_<year>_<yyyy-MM-dd_hh-mm>.tlv (a backup the recovery
// accepts), never erased.
enum class ResultadoEliminacion { Eliminada, NoEncontrada, Fallida };
ResultadoEliminacion EliminarArchivoGestion(int gestion, const QString& direccion, const QDateTime& momento,
                                            FallaArchivo* falla, QString* destino = nullptr);

// The working year of the file open on the connection: the GesNro of the
// highest GesId, or the present year when TblGestion is empty.
int CargarGestionArchivo();

}  // namespace gestiones
