// The data side of the working-year window, without the window: what the
// preparation of an opening reads (the open year's row with its counts, the
// row of the next year, the lots' balances at 31 December with their
// sources), the three report checks, the files of closed years, and the
// opening itself: its files written before any change, then one transaction
// holding the two year rows, the purge, the carried balances and stage 9.

#include <QDir>
#include <QFileInfo>

#include "ApoyoAdministracion.h"
#include "administracion/Gestiones.h"
#include "datos/ArchivoBase.h"
#include "datos/ArchivosRevisados.h"
#include "datos/GeneralEstado.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using namespace gestiones;

namespace {

// Movement types: 10 a receipt (NomNro 1), 30 an issue, 40 a positive adjustment.
void Tipos() {
  InsertarFila("TblMovimientos", {{"MvsId", 10}, {"MvsTip", "INGRESO"}, {"NomNro", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 30}, {"MvsTip", "SALIDA"}, {"NomNro", 3}});
  InsertarFila("TblMovimientos", {{"MvsId", 40}, {"MvsTip", "AJUSTE"}, {"NomNro", 2}});
}

void Suministro(long long id, int tipo, int activo = 1) {
  InsertarFila("TblSeleccion", {{"SelId", id},
                                {"SelTip", tipo},
                                {"SelCod", QString("C%1").arg(id)},
                                {"SelNom", QString("SUMINISTRO %1").arg(id)},
                                {"SelAct", activo}});
}

void Lote(long long id, const QString& nro, const QString& vto, const QString& cos, int gen = 1, int nac = 0) {
  InsertarFila("TblLotes", {{"LotId", id},
                            {"LotNro", nro},
                            {"LotVto", vto},
                            {"LotCos", cos},
                            {"LotAct", 1},
                            {"LotGen", gen},
                            {"LotNac", nac}});
}

// One ledger row: `cantidad` above 0 received (type 10), below 0 issued (type 30).
void Mov(long long id, long long sel, long long lot, const QString& fecha, int cantidad, int fin = 1, int prg = 0,
         int tipo = 0) {
  if (tipo == 0) tipo = cantidad > 0 ? 10 : 30;
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"MvsId", tipo},
                                 {"SelId", sel},
                                 {"LotId", lot},
                                 {"FinId", fin},
                                 {"PrgId", prg},
                                 {"MovFch", fecha},
                                 {"MovEnt", cantidad > 0 ? cantidad : 0},
                                 {"MovSal", cantidad < 0 ? -cantidad : 0}});
}

// Working years 2022 and 2023 closed, 2024 open under GesId 3.
void Anios() {
  InsertarFila("TblGestion", {{"GesId", 1},
                              {"GesNro", 2022},
                              {"GesDir", "\\bdTalvo_2022.db"},
                              {"GesFch", "2022-01-03"},
                              {"GesAct", 0},
                              {"GesMee", 7}});
  InsertarFila(
      "TblGestion",
      {{"GesId", 2}, {"GesNro", 2023}, {"GesDir", "\\bdTalvo_2023.db"}, {"GesFch", "2023-01-02"}, {"GesAct", 0}});
  InsertarFila("TblGestion",
               {{"GesId", 3}, {"GesNro", 2024}, {"GesDir", "0"}, {"GesFch", "2024-01-02"}, {"GesAct", 1}});
}

// The report headers of a year: `imm`, `fopo`, `cpt` the month/quarter numbers.
void Informes(long long gesId, const QList<int>& imm, const QList<int>& fopo, const QList<int>& cpt) {
  static int id = 100;
  for (int n : imm) InsertarFila("TblIMMs", {{"IMMId", ++id}, {"IMMNro", n}, {"GesId", gesId}});
  for (int n : fopo) InsertarFila("TblFOPOs", {{"FOPOId", ++id}, {"FOPONro", n}, {"GesId", gesId}});
  for (int n : cpt) InsertarFila("TblCPTs", {{"CPTId", ++id}, {"CPTNro", n}, {"GesId", gesId}});
}

QStringList Filas(const QString& sql) { return apoyo::FilasBase(sql); }

}  // namespace

class PruebaGestiones : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;

  void Abrir() { QVERIFY(AbrirBaseLocal()); }

  // The open year of 2024 prepared on the live database.
  PreparacionGestion Preparar() {
    UnidadTrabajo unidad(true);
    return PrepararGestion(QDate(2025, 1, 6));
  }

  // The whole change of an opening, on the live database.
  void Abrir2025(const PreparacionGestion& p) {
    UnidadTrabajo unidad(true);
    GuardarApertura(p, 1, QDate(2025, 1, 6));
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    NivelRestriccion = 8;
  }
  void cleanup() { entorno_.Terminar(nullptr); }

  // The open year's row: GesId 3 of 2024 with its seventeen counts live
  // from the database; R/R at a kit counts, internal consumption does not;
  // "Pac." only active patients, "Ate." distinct patients of any output
  // document; then the row of 2025. ("Pre." and "Dia." are the register
  // counts as they stand, which include the placeholder rows of key 0.)
  void preparacionFilas() {
    Abrir();
    Anios();
    for (auto [id, tipo] : QList<QPair<int, int>>{{1, 1}, {2, 1}, {3, 4}, {4, 2}, {5, 5}, {6, 5}, {7, 3}, {8, 6}}) {
      Suministro(id, tipo);
    }
    Suministro(9, 1, 0);
    InsertarFila("TblPacientes", {{"PacId", 1}, {"PacAct", 1}});
    InsertarFila("TblPacientes", {{"PacId", 2}, {"PacAct", 1}});
    InsertarFila("TblPacientes", {{"PacId", 3}, {"PacAct", 0}});
    // R/R at the pharmacy (1) and at a kit (2) count; internal consumption (3) and services (4) do not.
    const QList<QList<int>> salidas{{1, 1, 1, 1}, {2, 2, 1, 3}, {3, 3, 1, 2}, {4, 4, 1, 2},
                                    {5, 1, 2, 1}, {6, 1, 3, 0}, {7, 2, 3, 0}};
    for (const auto& s : salidas) {
      InsertarFila("TblSalidas", {{"SalId", s[0]}, {"SalTip", s[1]}, {"FinId", s[2]}, {"PacId", s[3]}});
    }
    for (int i = 1; i <= 2; ++i) InsertarFila("TblEntradas", {{"EntId", i}});
    InsertarFila("TblPositivos", {{"PosId", 1}});
    for (int i = 1; i <= 3; ++i) InsertarFila("TblNegativos", {{"NegId", i}});
    InsertarFila("TblBotiquin", {{"BotId", 1}});
    CerrarConexion();

    const PreparacionGestion p = Preparar();
    QVERIFY2(p.rechazo.isEmpty(), qPrintable(p.rechazo));
    QCOMPARE(p.gestion, 2024);
    QCOMPARE(p.filaCerrar, (QStringList{"3",          "2024",    "\\bdTalvo_2024.db",
                                        "02/01/2024", "Abierta", "2",
                                        "1",          "1",       "2",
                                        "1",          "1",       "1",
                                        "1",          "2",       "1",
                                        "2",          "2",       "1",
                                        "3",          "1",       "2",
                                        "3"}));
    QStringList siguiente{"4", "2025", "\\bdTalvo.mbd", "06/01/2025", "Por abrir"};
    for (int i = 0; i < kConteos; ++i) siguiente << "0";
    QCOMPARE(p.filaAbrir, siguiente);
  }

  // Without exactly one open year nothing is prepared.
  void preparacionRechazada_data() {
    QTest::addColumn<int>("abiertas");
    QTest::newRow("ninguna") << 0;
    QTest::newRow("dos") << 2;
  }
  void preparacionRechazada() {
    QFETCH(int, abiertas);
    Abrir();
    InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", 2023}, {"GesAct", abiertas == 2 ? 1 : 0}});
    InsertarFila("TblGestion", {{"GesId", 2}, {"GesNro", 2024}, {"GesAct", abiertas ? 1 : 0}});
    CerrarConexion();
    const PreparacionGestion p = Preparar();
    QVERIFY(!p.rechazo.isEmpty());
    QVERIFY(p.filaCerrar.isEmpty());
    QVERIFY(p.lotes.isEmpty());
  }

  // Lots at 31/12/2024: 100 in and 30 out give 70; a movement of 2025 does
  // not count; a lot whose whole ledger sums to 0 and a lot of an inactive
  // supply are absent; the source is the NomNro 1 row with the lowest key;
  // "SI"/"NO".
  void saldosLotes() {
    Abrir();
    Anios();
    Tipos();
    Suministro(1, 1);
    Suministro(2, 1, 0);
    Lote(1, "A1", "2026-05-31", "1.5", 1, 0);
    Lote(2, "B2", "2026-06-30", "2", 0, 1);
    Lote(3, "C3", "2026-07-31", "3");
    Lote(4, "D4", "2026-08-31", "4");
    // Issue first under source 3, then receipts of sources 2/7 and 3/9.
    Mov(1, 1, 1, "2024-02-01", -30, 3, 9);
    Mov(2, 1, 1, "2024-01-10", 60, 2, 7);
    Mov(3, 1, 1, "2024-03-10", 40, 3, 9);
    Mov(4, 1, 2, "2024-04-01", 10);
    Mov(5, 1, 2, "2024-05-01", -10);
    Mov(6, 2, 3, "2024-04-01", 50);
    // Lot 4: 20 in the year and 5 after it, only by adjustment (no NomNro 1 row).
    Mov(7, 1, 4, "2024-12-31", 20, 2, 4, 40);
    Mov(8, 1, 4, "2025-01-03", 5, 2, 4, 40);
    CerrarConexion();

    const PreparacionGestion p = Preparar();
    QCOMPARE(p.lotes.size(), 2);
    QCOMPARE(p.lotes[0], (QStringList{"1", "1", "A1", "SI", "NO", "2026-05-31", "1.5", "70", "2", "7"}));
    QCOMPARE(p.lotes[1], (QStringList{"1", "4", "D4", "SI", "NO", "2026-08-31", "4", "20", "1", "0"}));
    // The zero-sum lot was made inactive by the preparation.
    QCOMPARE(Filas("SELECT LotAct FROM TblLotes WHERE LotId = 2"), QStringList{"0"});
  }

  // The lots' balances read from the kept sums less the later rows, and
  // each lot's source row found by walking the lot, give what the whole
  // ledger gives: rows of an earlier year count, a stamp of 31 December with
  // its time counts, rows of the next year and rows without a date do not, a
  // lot with rows only after the cut-off is absent, a lot at 0 on the
  // cut-off is listed at 0, one lot under two supplies gives two rows; the
  // source is the NomNro 1 row with the lowest key (not the earliest date),
  // and a lot without one keeps source 1, programme 0.
  void lecturasIgualanAlKardex() {
    Abrir();
    Anios();
    Tipos();
    Suministro(1, 1);
    Suministro(2, 1);
    for (int l = 1; l <= 5; ++l) Lote(l, QString("L%1").arg(l), "2027-01-31", "1");
    Mov(1, 1, 1, "2024-02-01", -5, 3, 9);
    Mov(2, 1, 1, "2024-03-01", 40, 2, 7);
    Mov(3, 1, 1, "2023-06-01", 30, 3, 8);
    Mov(4, 1, 1, "2024-12-31 23:59:59", -10);
    Mov(5, 1, 1, "2025-01-01", -20);
    Mov(6, 1, 2, "2025-02-01", 15);
    Mov(7, 1, 3, "2024-05-01", 12);
    Mov(8, 1, 3, "2024-06-01", -12);
    Mov(9, 1, 3, "2025-01-02", 4);
    Mov(10, 2, 3, "2024-07-01", 6, 2, 5);
    Mov(11, 1, 4, "2024-04-01", 8, 1, 0, 40);
    Mov(12, 2, 5, "2024-08-01", 3);
    EjecutarSql("UPDATE TblMovimiento SET MovFch = NULL WHERE MovId = 12");
    Mov(13, 2, 5, "2024-09-01", 9, 4, 2);
    CerrarConexion();

    const PreparacionGestion p = Preparar();
    const QStringList kardex = Filas(
        "SELECT b.SelId || '|' || c.LotId || '|' || s.Sdo FROM (SELECT a.SelId AS SelId, a.LotId AS LotId, "
        "IFNULL(Sum(a.MovEnt), 0) + IFNULL(Sum(a.MovPos), 0) - IFNULL(Sum(a.MovSal), 0) - IFNULL(Sum(a.MovNeg), 0) "
        "AS Sdo FROM TblMovimiento AS a WHERE a.MovFch < '2025-01-01' GROUP BY a.SelId, a.LotId) AS s "
        "JOIN TblSeleccion AS b ON b.SelId = s.SelId JOIN TblLotes AS c ON c.LotId = s.LotId "
        "WHERE b.SelId > 0 AND b.SelAct = 1 AND c.LotAct = 1 ORDER BY b.SelId, c.LotId");
    QStringList leidos;
    for (const QStringList& fila : p.lotes) leidos << fila[0] + "|" + fila[1] + "|" + fila[7];
    QCOMPARE(leidos, kardex);
    QCOMPARE(leidos, (QStringList{"1|1|55", "1|3|0", "1|4|8", "2|3|6", "2|5|9"}));

    QHash<QString, QString> fuentes;
    for (const QString& f : Filas("SELECT b.LotId || '|' || b.FinId || '|' || b.PrgId || '|' || min(b.MovId) "
                                  "FROM TblMovimiento AS b JOIN TblMovimientos AS c ON b.MvsId = c.MvsId "
                                  "WHERE c.NomNro = 1 GROUP BY b.LotId")) {
      fuentes.insert(f.section('|', 0, 0), f.section('|', 1, 2));
    }
    for (const QStringList& fila : p.lotes) {
      QCOMPARE(fila[8] + "|" + fila[9], fuentes.value(fila[1], "1|0"));
    }
    QCOMPARE(p.lotes[0][8] + "|" + p.lotes[0][9], QString("2|7"));
    QCOMPARE(p.lotes[2][8] + "|" + p.lotes[2][9], QString("1|0"));
  }

  // Over 2,000 lots: every one is loaded.
  void muchosLotes() {
    Abrir();
    Anios();
    Tipos();
    Suministro(1, 1);
    EjecutarSql(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100) "
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
        "SELECT i, 'L' || i, '2027-01-31', '1', 1, 0, 0 FROM n");
    EjecutarSql(
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, LotId, FinId, PrgId, MovFch, MovEnt) "
        "SELECT LotId, 10, 1, LotId, 1, 0, '2024-06-01', 1 FROM TblLotes WHERE LotId > 0");
    CerrarConexion();
    QCOMPARE(Preparar().lotes.size(), 2100);
  }

  // The three checks, each on its own report and month.
  void informes_data() {
    QTest::addColumn<QList<int>>("imm");
    QTest::addColumn<QList<int>>("fopo");
    QTest::addColumn<QList<int>>("cpt");
    QTest::addColumn<QList<bool>>("existe");
    QTest::newRow("todos") << QList<int>{12} << QList<int>{12} << QList<int>{4} << QList<bool>{true, true, true};
    QTest::newRow("sin REPES") << QList<int>{12} << QList<int>{11} << QList<int>{4} << QList<bool>{true, false, true};
    QTest::newRow("IMM de noviembre") << QList<int>{11} << QList<int>{12} << QList<int>{3}
                                      << QList<bool>{false, true, false};
  }
  void informes() {
    QFETCH(QList<int>, imm);
    QFETCH(QList<int>, fopo);
    QFETCH(QList<int>, cpt);
    QFETCH(QList<bool>, existe);
    Abrir();
    Anios();
    Informes(3, imm, fopo, cpt);
    // Complete reports of another year do not count.
    Informes(2, {12}, {12}, {4});
    QCOMPARE((QList<bool>{ExisteImmDiciembre(2024), ExisteFopoDiciembre(2024), ExisteCptCuartoTrimestre(2024)}),
             existe);
    CerrarConexion();
  }

  // The closed year's file a row names, and its state.
  void estadoArchivo_data() {
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("estado");
    QTest::newRow("presente") << "\\bdTalvo_2023.db"
                              << "bdTalvo_2023.db" << kDisponible;
    QTest::newRow("ausente") << "\\bdTalvo_2023.db"
                             << "" << kNoEncontrada;
    QTest::newRow("mdb de una instalación anterior") << "\\bdTalvo_2023.mdb"
                                                     << "bdTalvo_2023.mdb" << kDisponible;
    QTest::newRow("mdb rehecha como db") << "\\bdTalvo_2023.mdb"
                                         << "bdTalvo_2023.db" << kDisponible;
    QTest::newRow("otro año") << "\\bdTalvo_2022.db"
                              << "bdTalvo_2022.db" << kNoEncontrada;
    QTest::newRow("otro archivo") << "\\bdTalvoDis.db"
                                  << "bdTalvoDis.db" << kNoEncontrada;
    QTest::newRow("fuera de la carpeta") << "\\..\\bdTalvo_2023.db"
                                         << "bdTalvo_2023.db" << kNoEncontrada;
    QTest::newRow("carpeta") << "\\Seguridad\\bdTalvo_2023.db"
                             << "bdTalvo_2023.db" << kNoEncontrada;
  }
  void estadoArchivo() {
    QFETCH(QString, direccion);
    QFETCH(QString, archivo);
    QFETCH(QString, estado);
    if (!archivo.isEmpty()) apoyo::EscribirArchivo(entorno_.Ruta(archivo), "x");
    QCOMPARE(EstadoArchivoGestion(2023, direccion), estado);
  }

  // Closed-year mode opens only what the resolver gives.
  void modoCerradoSoloArchivoDeGestion() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QFile::copy(RutaBaseLocal(), entorno_.Ruta("otra.db"));
    GestionesCerradas = true;
    ArchivoGestion = "\\otra.db;";
    respuestas::Aceptar();
    QVERIFY(!AbrirBaseLocal());
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("No se pudo abrir la base de datos de esta gestión."));
    GestionesCerradas = false;
    ArchivoGestion.clear();
  }

  // The deletion moves the file with its companions into Seguridad.
  void eliminarArchivo() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    const QString archivo = entorno_.Ruta("bdTalvo_2023.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), archivo));
    apoyo::EscribirArchivo(archivo + "-journal", "");
    const QByteArray antes = apoyo::LeerArchivo(archivo);
    FallaArchivo falla;
    QString destino;
    QCOMPARE(
        EliminarArchivoGestion(2023, "\\bdTalvo_2023.db", QDateTime(QDate(2025, 2, 3), QTime(9, 5)), &falla, &destino),
        ResultadoEliminacion::Eliminada);
    QCOMPARE(destino, CarpetaSeguridad() + "/bdTalvo_2023_2025-02-03_09-05.tlv");
    QCOMPARE(apoyo::LeerArchivo(destino), antes);
    QVERIFY(!QFileInfo::exists(archivo));
    QVERIFY(!QFileInfo::exists(archivo + "-journal"));
    QVERIFY(QFileInfo::exists(destino + "-journal"));
    // Gone now: said, nothing moved.
    QCOMPARE(EliminarArchivoGestion(2023, "\\bdTalvo_2023.db", QDateTime::currentDateTime(), &falla),
             ResultadoEliminacion::NoEncontrada);
    // A move that fails leaves the file where it was.
    QVERIFY(QFile::copy(destino, archivo));
    FijarFallaPaso([](PasoArchivo paso, const QString&) { return paso == PasoArchivo::Apartado; });
    QCOMPARE(EliminarArchivoGestion(2023, "\\bdTalvo_2023.db", QDateTime::currentDateTime(), &falla),
             ResultadoEliminacion::Fallida);
    QCOMPARE(apoyo::LeerArchivo(archivo), antes);
    QCOMPARE(CopiasSeguridad(),
             (QStringList{"bdTalvo_2023_2025-02-03_09-05.tlv", "bdTalvo_2023_2025-02-03_09-05.tlv-journal"}));
  }

  // CargarGestionArchivo: the year of the highest GesId, or the present year.
  void gestionArchivo() {
    Abrir();
    QCOMPARE(CargarGestionArchivo(), QDate::currentDate().year());
    InsertarFila("TblGestion", {{"GesId", 5}, {"GesNro", 2021}, {"GesAct", 1}});
    InsertarFila("TblGestion", {{"GesId", 2}, {"GesNro", 2030}, {"GesAct", 0}});
    QCOMPARE(CargarGestionArchivo(), 2021);
    CerrarConexion();
  }

  // What the purge keeps and what it removes.
  void purga() {
    Abrir();
    InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", 2021}, {"GesAct", 0}});
    InsertarFila("TblGestion", {{"GesId", 2}, {"GesNro", 2022}, {"GesAct", 0}});
    InsertarFila("TblGestion", {{"GesId", 3}, {"GesNro", 2023}, {"GesAct", 0}});
    InsertarFila("TblGestion", {{"GesId", 4}, {"GesNro", 2024}, {"GesAct", 1}});
    // IMM: 2023 December, 2024 November and December (with their per-programme rows).
    for (auto [id, nro, ges] : QList<std::tuple<int, int, int>>{{1, 12, 3}, {2, 11, 4}, {3, 12, 4}}) {
      InsertarFila("TblIMMs", {{"IMMId", id}, {"IMMNro", nro}, {"GesId", ges}});
      InsertarFila("TblIMM", {{"IMMId", id}, {"SelId", 1}});
      InsertarFila("TblIMPs", {{"IMPId", id}, {"IMPNro", nro}, {"GesId", ges}});
      InsertarFila("TblIMP", {{"IMPId", id}, {"SelId", 1}});
    }
    InsertarFila("TblFOPOs", {{"FOPOId", 1}, {"FOPONro", 12}, {"GesId", 4}});
    InsertarFila("TblFOPO", {{"FOPOId", 1}, {"FOPONro", 12}});
    for (int ges = 1; ges <= 4; ++ges) {
      InsertarFila("TblCPTs", {{"CPTId", ges}, {"CPTNro", 4}, {"GesId", ges}});
      InsertarFila("TblCPT", {{"CPTId", ges}, {"SelId", 1}});
      InsertarFila("TblCPPs", {{"CPPId", ges}, {"CPPNro", 4}, {"GesId", ges}});
      InsertarFila("TblCPP", {{"CPPId", ges}, {"SelId", 1}});
      InsertarFila("TblSupervisiones", {{"SupId", ges}, {"SupTri", "4"}, {"GesId", ges}});
      InsertarFila("TblSupervision", {{"SupId", ges}, {"PtaCod", "P1"}, {"RtaSup", "SI"}});
    }
    for (int tip = 1; tip <= 3; ++tip) {
      InsertarFila("TblSaldos", {{"SalId", tip}, {"SalTip", tip}});
      InsertarFila("TblSaldo", {{"SalId", tip}, {"SelId", 1}});
    }
    InsertarFila("TblPacientes", {{"PacId", 1}, {"PacAct", 1}, {"PacFch", "1913-12-31"}});
    InsertarFila("TblPacientes", {{"PacId", 2}, {"PacAct", 1}, {"PacFch", "1914-01-01"}});
    InsertarFila("TblPacientes", {{"PacId", 3}, {"PacAct", 0}, {"PacFch", "1990-05-05"}});
    InsertarFila("TblPacientes", {{"PacId", 4}, {"PacAct", 1}});
    for (auto [id, act, tip] : QList<std::tuple<int, int, int>>{{1, 0, 1}, {2, 0, 2}, {3, 1, 1}}) {
      InsertarFila("TblProveedores", {{"ProId", id}, {"ProAct", act}, {"ProTip", tip}});
      InsertarFila("TblDiagnosticos", {{"DiaId", id}, {"DiaAct", act}, {"DiaTip", tip}});
      InsertarFila("TblProgramas", {{"PrgId", id}, {"PrgAct", act}, {"PrgTip", tip}});
    }
    InsertarFila("TblPrescriptores", {{"PsrId", 1}, {"PsrAct", 0}});
    InsertarFila("TblPrescriptores", {{"PsrId", 2}, {"PsrAct", 1}});
    InsertarFila("TblDispensadores", {{"DsrId", 1}, {"DsrAct", 0}});
    InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "X"}});
    InsertarFila("TblSalidas", {{"SalId", 1}, {"SalTip", 1}});
    const int ceros = ValorSql("SELECT count(*) FROM TblObservaciones WHERE ObsId = 0").toInt();
    for (int grupo = 1; grupo <= 5; ++grupo) PurgarGrupo(grupo, 2024);
    CerrarConexion();

    QCOMPARE(Filas("SELECT IMMId FROM TblIMMs"), QStringList{"3"});
    QCOMPARE(Filas("SELECT IMMId FROM TblIMM"), QStringList{"3"});
    QCOMPARE(Filas("SELECT IMPId FROM TblIMPs"), QStringList{"3"});
    QCOMPARE(Filas("SELECT IMPId FROM TblIMP"), QStringList{"3"});
    QCOMPARE(Filas("SELECT count(*) FROM TblFOPOs"), QStringList{"0"});
    QCOMPARE(Filas("SELECT count(*) FROM TblFOPO"), QStringList{"0"});
    for (const QString tabla : {"TblCPTs", "TblCPT", "TblCPPs", "TblCPP", "TblSupervisiones", "TblSupervision"}) {
      const QString clave = tabla.startsWith("TblCPT") ? "CPTId" : tabla.startsWith("TblCPP") ? "CPPId" : "SupId";
      QCOMPARE(Filas(QString("SELECT %1 FROM %2 ORDER BY 1").arg(clave, tabla)), (QStringList{"2", "3", "4"}));
    }
    QCOMPARE(Filas("SELECT SalId FROM TblSaldos"), QStringList{"1"});
    QCOMPARE(Filas("SELECT SalId FROM TblSaldo"), QStringList{"1"});
    QCOMPARE(Filas("SELECT PacId FROM TblPacientes WHERE PacId > 0 ORDER BY 1"), (QStringList{"2", "4"}));
    for (const QString tabla : {"TblProveedores:ProId", "TblDiagnosticos:DiaId", "TblProgramas:PrgId"}) {
      const QStringList t = tabla.split(':');
      QCOMPARE(Filas(QString("SELECT %1 FROM %2 WHERE %1 > 0 ORDER BY 1").arg(t[1], t[0])), (QStringList{"2", "3"}));
    }
    QCOMPARE(Filas("SELECT PsrId FROM TblPrescriptores WHERE PsrId > 0"), QStringList{"2"});
    QCOMPARE(Filas("SELECT DsrId FROM TblDispensadores WHERE DsrId > 0"), QStringList{"1"});
    QCOMPARE(Filas("SELECT count(*) FROM TblObservaciones WHERE ObsId > 0"), QStringList{"0"});
    QCOMPARE(Filas("SELECT count(*) FROM TblObservaciones WHERE ObsId = 0"), QStringList{QString::number(ceros)});
    QCOMPARE(Filas("SELECT count(*) FROM TblSalidas WHERE SalId > 0"), QStringList{"0"});
  }

  // The opening's whole change: the year rows, the carried balances
  // (10 at 1.5, 5 at 2, 20 at 1 give MovSdo 10, 15, 35 and MovVal 15, 30,
  // 35; two old lots of the same number, expiry and cost become one new
  // lot; no stock and inactive supplies are not carried), stage 9.
  void apertura() {
    Abrir();
    Anios();
    Tipos();
    Suministro(1, 1);
    Suministro(2, 1);
    Suministro(3, 1, 0);
    Suministro(4, 1);
    Lote(11, "A", "2026-01-31", "1.5");
    Lote(12, "B", "2026-02-28", "2", 0, 1);
    Lote(13, "C", "2026-03-31", "1");
    Lote(21, "X", "2026-04-30", "3");
    Lote(22, "X", "2026-04-30", "3");
    Lote(31, "I", "2026-05-31", "1");
    Lote(41, "N", "2026-06-30", "1");
    Mov(1, 1, 11, "2024-03-01", 10, 2, 5);
    Mov(2, 1, 12, "2024-03-01", 5);
    Mov(3, 1, 13, "2024-03-01", 20);
    Mov(4, 2, 21, "2024-03-01", 4);
    Mov(5, 2, 22, "2024-03-01", 6);
    Mov(6, 3, 31, "2024-03-01", 50);
    // Negative at 31/12, back above 0 afterwards: active, not carried.
    Mov(7, 4, 41, "2024-03-01", -3);
    Mov(8, 4, 41, "2025-01-02", 8);
    InsertarFila("TblMovimientoBot", {{"MvbId", 1}, {"SelId", 1}, {"BqsId", 1}});
    InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 8}, {"RstFch", "2024-12-30"}});
    CerrarConexion();

    const PreparacionGestion p = Preparar();
    QCOMPARE(p.lotes.size(), 6);
    Abrir2025(p);
    QCOMPARE(NivelRestriccion, 9);
    QCOMPARE(Filas("SELECT GesId, GesNro, GesDir, GesAct, GesMee FROM TblGestion WHERE GesId >= 3 ORDER BY 1"),
             (QStringList{"3|2024|\\bdTalvo_2024.db|0|3", "4|2025|0|1|0"}));
    QCOMPARE(Filas("SELECT GesFch FROM TblGestion WHERE GesId = 4"), QStringList{"2025-01-06"});
    QCOMPARE(Filas("SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos WHERE PosId > 0"),
             QStringList{"1|0|0|1|0"});
    QCOMPARE(
        Filas("SELECT MovId, MvsId, SelId, FinId, PrgId, PosId, MovPos, MovSdo, MovCos, MovVal, LotId, MovFch, "
              "UsuId, MovEnt + MovSal + MovNeg + EntId + SalId + NegId + MovRec FROM TblMovimiento ORDER BY MovId"),
        (QStringList{"1|20|1|2|5|1|10|10|1.5|15|1|2024-12-31|1|0", "2|20|1|1|0|1|5|15|2|30|2|2024-12-31|1|0",
                     "3|20|1|1|0|1|20|35|1|35|3|2024-12-31|1|0", "4|20|2|1|0|1|4|4|3|12|4|2024-12-31|1|0",
                     "5|20|2|1|0|1|6|10|3|30|4|2024-12-31|1|0"}));
    QCOMPARE(Filas("SELECT LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac FROM TblLotes WHERE LotId > 0"),
             (QStringList{"1|A|2026-01-31|1.5|1|1|0", "2|B|2026-02-28|2|1|0|1", "3|C|2026-03-31|1|1|1|0",
                          "4|X|2026-04-30|3|1|1|0"}));
    QCOMPARE(Filas("SELECT count(*) FROM TblMovimientoBot"), QStringList{"0"});
    QCOMPARE(Filas("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), QStringList{"9"});
  }

  // A failure at any write of the transaction leaves the live database as
  // it was, and the stage too.
  void aperturaFallida_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("fila de la gestión cerrada") << "BEFORE UPDATE ON TblGestion";
    QTest::newRow("gestión nueva") << "BEFORE INSERT ON TblGestion";
    QTest::newRow("grupo 1") << "BEFORE DELETE ON TblFOPOs";
    QTest::newRow("grupo 2") << "BEFORE DELETE ON TblLotes";
    QTest::newRow("grupo 3") << "BEFORE DELETE ON TblIMMs";
    QTest::newRow("grupo 4") << "BEFORE DELETE ON TblSaldos";
    QTest::newRow("grupo 5") << "BEFORE DELETE ON TblPacientes";
    QTest::newRow("encabezado") << "BEFORE INSERT ON TblPositivos";
    QTest::newRow("saldo trasladado") << "BEFORE INSERT ON TblMovimiento";
    QTest::newRow("etapa 9") << "BEFORE INSERT ON TblRestriccion";
  }
  void aperturaFallida() {
    QFETCH(QString, disparador);
    Abrir();
    Anios();
    Tipos();
    Suministro(1, 1);
    Lote(1, "A", "2026-01-31", "1");
    Mov(1, 1, 1, "2024-03-01", 10);
    Informes(2, {11}, {12}, {4});
    InsertarFila("TblSaldos", {{"SalId", 1}, {"SalTip", 2}});
    InsertarFila("TblPacientes", {{"PacId", 1}, {"PacAct", 0}});
    InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 8}, {"RstFch", "2024-12-30"}});
    EjecutarSql(QString("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(disparador));
    CerrarConexion();
    const PreparacionGestion p = Preparar();
    const QStringList antes = apoyo::VolcadoBase();
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, Abrir2025(p));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(NivelRestriccion, 8);
  }

  // The purge leaves freed pages uncleared, for this transaction only: the
  // connection clears them again afterwards, whether the opening was saved
  // or rolled back.
  void borradoSeguroRestablecido_data() {
    QTest::addColumn<bool>("falla");
    QTest::newRow("guardada") << false;
    QTest::newRow("deshecha") << true;
  }
  void borradoSeguroRestablecido() {
    QFETCH(bool, falla);
    Abrir();
    Anios();
    Tipos();
    Suministro(1, 1);
    Lote(1, "A", "2026-01-31", "1");
    Mov(1, 1, 1, "2024-03-01", 10);
    if (falla) EjecutarSql("CREATE TRIGGER falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'x'); END");
    CerrarConexion();
    const PreparacionGestion p = Preparar();
    UnidadTrabajo unidad(true);
    const int antes = ValorSql("PRAGMA secure_delete").toInt();
    QCOMPARE(antes, 1);
    try {
      GuardarApertura(p, 1, QDate(2025, 1, 6));
      QVERIFY(!falla);
    } catch (const ErrorBaseDatos&) {
      QVERIFY(falla);
    }
    QCOMPARE(ValorSql("PRAGMA secure_delete").toInt(), antes);
  }

  // The files of an opening: both hold the year open, as the live database
  // was; a failure at any step leaves the live database and an older file
  // of that name as they were.
  void archivosApertura() {
    Abrir();
    Anios();
    CerrarConexion();
    FallaApertura falla;
    QVERIFY(EscribirArchivosApertura(2024, &falla));
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), viva);
    QCOMPARE(apoyo::LeerArchivo(entorno_.Ruta("bdTalvo_2024.db")), viva);
    // The closed year's file is the program's own: its first consultation
    // needs no second check of every page.
    QVERIFY(EsGestionPropia(entorno_.Ruta("bdTalvo_2024.db")));
    QVERIFY(!EsGestionPropia(RutaBaseRespaldo()));
  }

  void archivosAperturaFallidos_data() {
    QTest::addColumn<int>("paso");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("compactación") << int(PasoArchivo::Compactacion) << "bdTalvoDis.db"
                                  << "No se pudo abrir la gestión 2025: la compactación de la base de datos.";
    for (const QString& archivo : {QString("bdRespaldo.db"), QString("bdTalvo_2024.db")}) {
      const QString que = archivo == "bdRespaldo.db" ? "la copia de restauración (bdRespaldo.db)"
                                                     : "la base de datos de la gestión 2024 (bdTalvo_2024.db)";
      for (PasoArchivo paso : {PasoArchivo::Copia, PasoArchivo::Prueba, PasoArchivo::Renombre}) {
        QTest::addRow("%s, %s", qPrintable(archivo), qPrintable(NombrePaso(paso)))
            << int(paso) << archivo << "No se pudo abrir la gestión 2025: " + que + ": falló " + NombrePaso(paso) + ".";
      }
    }
  }
  void archivosAperturaFallidos() {
    QFETCH(int, paso);
    QFETCH(QString, archivo);
    QFETCH(QString, texto);
    Abrir();
    Anios();
    EjecutarSql("DELETE FROM TblObservaciones WHERE ObsId > 0");
    CerrarConexion();
    apoyo::EscribirArchivo(RutaBaseRespaldo(), "respaldo anterior");
    apoyo::EscribirArchivo(entorno_.Ruta("bdTalvo_2024.db"), "gestión anterior");
    // The live database compacted already, so a failure later leaves its bytes.
    FallaArchivo f;
    QVERIFY(CompactarPaso(RutaBaseLocal(), &f));
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    FijarFallaPaso([&](PasoArchivo p, const QString& ruta) {
      return int(p) == paso && QFileInfo(ruta).fileName().contains(QFileInfo(archivo).completeBaseName());
    });
    FallaApertura falla;
    QVERIFY(!EscribirArchivosApertura(2024, &falla));
    FijarFallaPaso({});
    QVERIFY(TextoFallaApertura(falla, 2024).startsWith(texto));
    QVERIFY(TextoFallaApertura(falla, 2024).endsWith("La base de datos del Sistema TALVO no se modificó."));
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
    if (archivo != "bdRespaldo.db" || paso == int(PasoArchivo::Compactacion)) {
      QCOMPARE(apoyo::LeerArchivo(entorno_.Ruta("bdTalvo_2024.db")), QByteArray("gestión anterior"));
    }
    if (archivo == "bdRespaldo.db" || paso == int(PasoArchivo::Compactacion)) {
      QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), QByteArray("respaldo anterior"));
    }
    // No scratch image is left behind.
    QCOMPARE(QDir(entorno_.Carpeta()).entryList({"*.imagen"}, QDir::Files | QDir::Hidden), QStringList());
  }
};

REGISTRAR_PRUEBA(PruebaGestiones);
#include "tst_gestiones.moc"
