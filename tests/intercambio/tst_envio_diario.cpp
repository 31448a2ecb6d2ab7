// The daily sending's data on a hand-built ledger of one day, 09/06/2025:
// the days listed for a month, the five sets read from the live database
// (the lots' balances up to the day with the placeholder row, lots of the
// same number merged, no services row, the patients' names cut 18/15/15, the
// seven counts in order), and their writing into a real central server: one
// closed header per day with every line once, also when a sending stopped at
// any statement is repeated, when an earlier try left lines of only some
// tables, and when the answer to a closing was lost.

#include "ApoyoCentral.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/EnvioDiario.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QDate kDia(2025, 6, 9);
const QString kPublicacion = QStringLiteral("Martes 01 de Abril, 2025 (12:47)");

// A row of a set as text: values joined by "|", dates as yyyy-MM-dd, null
// as NULL.
QString Texto(const QVariantList& fila) {
  QStringList t;
  for (const QVariant& v : fila) {
    if (v.isNull()) {
      t << "NULL";
    } else if (v.metaType().id() == QMetaType::QDate) {
      t << v.toDate().toString("yyyy-MM-dd");
    } else if (v.metaType().id() == QMetaType::QDateTime) {
      t << v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    } else {
      t << v.toString();
    }
  }
  return t.join('|');
}
QStringList Textos(const FilasCentrales& filas) {
  QStringList t;
  for (const QVariantList& f : filas) t << Texto(f);
  return t;
}

void Mov(long long id, int mvs, long long sel, long long lote, const QString& fecha, const CamposSql& otros) {
  CamposSql campos{{"MovId", id},   {"MvsId", mvs},    {"SelId", sel}, {"FinId", 1},
                   {"LotId", lote}, {"MovFch", fecha}, {"MovSdo", 50}};
  campos += otros;
  InsertarFila("TblMovimiento", campos);
}

// The facility's day: receipts (one of a supplier that is gone), a positive
// adjustment, two R/R of which one at a kit and a line with nothing given,
// a kit's internal consumption, a negative adjustment, a services row, rows
// before and after the day, and the audit rows.
void Libro() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblSeleccion",
               {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "MED01"}, {"SelNom", "PARACETAMOL"}, {"SelAct", 1}});
  InsertarFila("TblSeleccion",
               {{"SelId", 2}, {"SelTip", 2}, {"SelCod", "INS02"}, {"SelNom", "JERINGA"}, {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 3},
                                {"SelTip", 5},
                                {"SelCod", "FUE03"},
                                {"SelNom", "GASA 'ESTERIL'"},
                                {"SelFof", "PAQUETE"},
                                {"SelCon", "10X10"},
                                {"SelAct", 0}});
  InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "L-A"}, {"LotVto", "2026-12-31"}, {"LotCos", "1.5"}});
  InsertarFila("TblLotes", {{"LotId", 2}, {"LotNro", "L-A"}, {"LotVto", "2026-12-31"}, {"LotCos", "1.5"}});
  InsertarFila("TblLotes", {{"LotId", 3}, {"LotNro", "L-B"}, {"LotVto", "2027-01-31"}, {"LotCos", "2.0"}});
  InsertarFila("TblLotes", {{"LotId", 4}, {"LotNro", "L-C"}, {"LotVto", "2027-05-31"}, {"LotCos", "3"}});
  InsertarFila("TblProveedores", {{"ProId", 1}, {"ProNom", "DROGUERIA O'HARA"}});
  InsertarFila("TblEntradas", {{"EntId", 1}, {"ProId", 1}, {"EntDoc", "FAC-1"}});
  InsertarFila("TblEntradas", {{"EntId", 2}, {"ProId", 1}, {"EntDoc", "FAC-2"}});
  InsertarFila("TblEntradas", {{"EntId", 3}, {"ProId", 99}, {"EntDoc", "FAC-3"}});
  InsertarFila("TblPositivos", {{"PosId", 1}, {"ProId", 1}, {"PosDoc", "AJ-1"}});
  InsertarFila("TblPacientes", {{"PacId", 1},
                                {"PacNom", "MARIA ALEJANDRA BEATRIZ"},
                                {"PacApe", "FERNANDEZ DE CORDOVA"},
                                {"PacApm", "ROCA"},
                                {"PacIde", "4455667"},
                                {"PacFch", "1980-02-29"},
                                {"PacSex", "F"}});
  InsertarFila("TblPacientes", {{"PacId", 2},
                                {"PacNom", "ANA"},
                                {"PacApe", "PAZ"},
                                {"PacIde", "11"},
                                {"PacFch", "2001-07-01"},
                                {"PacSex", "F"}});
  InsertarFila("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "BOTIQUIN NORTE"}, {"BqsAct", 1}});
  InsertarFila("TblSalidas", {{"SalId", 1}, {"PacId", 1}, {"SalDoc", "RR-1"}});
  InsertarFila("TblSalidas", {{"SalId", 2}, {"PacId", 2}, {"SalDoc", "RR-2"}});
  InsertarFila("TblSalidas", {{"SalId", 3}, {"BqsId", 1}, {"SalDoc", "CI-3"}});
  InsertarFila("TblSalidas", {{"SalId", 4}, {"PacId", 1}, {"SalDoc", "SV-4"}});
  InsertarFila("TblReceptores", {{"RecId", 1}, {"RecNom", "HOSPITAL VECINO"}});
  InsertarFila("TblNegativos", {{"NegId", 1}, {"RecId", 1}});
  const QString d = "2025-06-09";
  Mov(1, 1, 1, 1, "2025-06-01", {{"EntId", 1}, {"MovEnt", 10}});
  Mov(2, 1, 1, 2, d, {{"EntId", 2}, {"MovEnt", 5}});
  Mov(3, 21, 2, 3, d, {{"PosId", 1}, {"MovPos", 4}});
  Mov(4, 30, 1, 1, d, {{"SalId", 1}, {"MovSal", 2}, {"MovRec", 3}});
  Mov(5, 31, 1, 1, d, {{"SalId", 2}, {"MovSal", 1}, {"MovRec", 1}});
  Mov(6, 30, 1, 1, d, {{"SalId", 1}, {"MovSal", 0}, {"MovRec", 2}});
  Mov(7, 32, 2, 3, d, {{"SalId", 3}, {"MovSal", 1}});
  Mov(8, 40, 2, 3, d, {{"NegId", 1}, {"MovNeg", 1}});
  Mov(9, 33, 1, 1, d, {{"SalId", 4}, {"MovSal", 1}});
  Mov(10, 1, 2, 3, "2025-06-10", {{"EntId", 1}, {"MovEnt", 100}});
  Mov(11, 1, 3, 4, "2025-05-02", {{"EntId", 1}, {"MovEnt", 3}});
  Mov(12, 40, 3, 4, "2025-05-03", {{"NegId", 1}, {"MovNeg", 3}});
  Mov(13, 1, 2, 3, d, {{"EntId", 3}, {"MovEnt", 7}});
  for (const auto& [id, tipo, fecha] : {std::tuple{1, "Modificación de receta", d},
                                        {2, "Modificación de lote", d},
                                        {3, "Eliminación de entrada", d},
                                        {4, "Modificación de lote", "2025-06-08"}}) {
    InsertarFila("TblModificaciones", {{"ModId", id}, {"ModNom", "TblSalidas"}, {"ModTip", tipo}, {"ModFch", fecha}});
  }
  InsertarFila(
      "TblDispensadores",
      {{"DsrId", 1}, {"DsrNom", "ANA MARIA"}, {"DsrApe", "ROCA"}, {"DsrApm", "PAZ"}, {"DsrIde", "123"}, {"DsrAct", 1}});
  InsertarFila(
      "TblDispensadores",
      {{"DsrId", 2}, {"DsrNom", "LUIS"}, {"DsrApe", "D'ARCY"}, {"DsrApm", "SOLIZ"}, {"DsrIde", "456"}, {"DsrAct", 1}});
  InsertarFila("TblUsuarios",
               {{"UsuId", 1}, {"UsuNom", "ANA"}, {"DsrId", 1}, {"UsuAct", 1}, {"UsuAcc", "2025-06-08 17:45:10"}});
  InsertarFila("TblUsuarios", {{"UsuId", 2}, {"UsuNom", "LUIS"}, {"DsrId", 2}, {"UsuAct", 0}});
  InsertarFila("TblUsuarios", {{"UsuId", 3}, {"UsuNom", "SIN"}, {"DsrId", 0}, {"UsuAct", 1}});
  CerrarConexion();
}

DatosDia LeerDia(const QDate& dia) {
  DatosDia d;
  if (!AbrirBaseLocal()) return d;
  d.saldosLote = CargarSaldosLote(dia);
  d.movimientos = CargarMovimientosDia(dia);
  d.registros = CargarRegistrosDia(dia);
  d.suministrosFuera = CargarSuministrosFuera();
  d.versiones = CargarVersionesUsuarios("1.0.0", kPublicacion);
  CerrarConexion();
  return d;
}

const QStringList kSaldos{"1|MED01|L-A|2026-12-31|11|1.5", "2|INS02|L-B|2027-01-31|9|2.0"};
const QStringList kMovimientos{
    "FAC-2|DROGUERIA O'HARA|0|2000-01-01|0|1|MED01|1|L-A|2026-12-31|5|0|50|1.5|2025-06-09",
    "AJ-1|DROGUERIA O'HARA|0|2000-01-01|0|21|INS02|1|L-B|2027-01-31|4|0|50|2.0|2025-06-09",
    "RR-1|MARIA ALEJANDRA BE FERNANDEZ DE CO ROCA|4455667|1980-02-29|F|30|MED01|1|L-A|2026-12-31|2|3|50|1.5|2025-06-09",
    "RR-2|ANA PAZ |11|2001-07-01|F|31|MED01|1|L-A|2026-12-31|1|1|50|1.5|2025-06-09",
    "CI-3|BOTIQUIN NORTE|0|2000-01-01|0|32|INS02|1|L-B|2027-01-31|1|0|50|2.0|2025-06-09",
    "1|HOSPITAL VECINO|0|2000-01-01|0|40|INS02|1|L-B|2027-01-31|1|0|50|2.0|2025-06-09"};
const QStringList kRegistros{"Número de Recetas|1|2",           "Número de Consumos Internos|3|1",
                             "Número de Entradas|4|2",          "Número de Ajustes Positivos|5|1",
                             "Número de Ajustes Negativos|6|1", "Número de Modificaciones|12|2",
                             "Número de Eliminaciones|13|1"};

}  // namespace

class PruebaEnvioDiario : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // Sends the day's sets; no box is expected.
  ResultadoEnvio Enviar(const DatosDia& d) {
    if (!ConectarServidorCentral()) return ResultadoEnvio::Fallido;
    const ResultadoEnvio r = EnviarInventarioDiario(7, kDia, d, QDateTime(QDate(2025, 6, 10), QTime(8, 30, 15)));
    CerrarConexion();
    return r;
  }

  // The day's headers: key|InvAct|InvFch|InvReg.
  static QStringList Cabeceras() {
    return central::Filas("SELECT InvId, InvAct, InvFch, InvReg FROM TblInventarios ORDER BY InvId");
  }
  static int Contar(const QString& tabla) { return central::Valor("SELECT COUNT(*) FROM " + tabla).toInt(); }

 private slots:
  void init() {
    entorno_.Iniciar();
    central::Establecimiento();
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- The days ------------------------------------------------------------------------------

  // The month number alone counts (another year's June too); today's
  // movements wait until the day is over; newest first, each day once.
  void diasDelMes() {
    QVERIFY(AbrirBaseLocal());
    for (const auto& [id, fecha] : {std::pair{1, "2025-06-09"},
                                    {2, "2025-06-09"},
                                    {3, "2025-06-10"},
                                    {4, "2024-06-15"},
                                    {5, "2025-05-31"},
                                    {6, "2025-06-01"}}) {
      Mov(id, 1, 1, 1, fecha, {{"MovEnt", 1}});
    }
    QCOMPARE(DiasMovimiento(6, QDate(2025, 6, 10)),
             (QList<QDate>{QDate(2025, 6, 9), QDate(2025, 6, 1), QDate(2024, 6, 15)}));
    QCOMPARE(DiasMovimiento(6, QDate(2025, 6, 1)), QList<QDate>{QDate(2024, 6, 15)});
    QCOMPARE(DiasMovimiento(7, QDate(2025, 6, 10)), QList<QDate>{});
    CerrarConexion();
  }

  // ---- The five sets ------------------------------------------------------------------------

  void cincoConjuntos() {
    Libro();
    const DatosDia d = LeerDia(kDia);
    QCOMPARE(Textos(d.saldosLote), kSaldos);
    QCOMPARE(Textos(d.movimientos), kMovimientos);
    QCOMPARE(Textos(d.registros), kRegistros);
    QCOMPARE(Textos(d.suministrosFuera), QStringList{"5|FUE03|GASA 'ESTERIL'|PAQUETE|10X10|0"});
    QCOMPARE(Textos(d.versiones),
             (QStringList{"1|3|1|ANA MARIA|ROCA|PAZ|123|Farmacia|1.0.0|" + kPublicacion + "|2025-06-08 17:45:10|1",
                          "2|3|1|LUIS|D'ARCY|SOLIZ|456|Farmacia|1.0.0|" + kPublicacion + "|1899-12-30 00:00:00|0"}));
  }

  // A day whose only row is a service, on a ledger with no balance left:
  // the placeholder lot row, no movement, no count.
  void diaSoloServicios() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblSeleccion", {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "MED01"}, {"SelAct", 1}});
    InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "L-A"}, {"LotVto", "2026-12-31"}, {"LotCos", "1.5"}});
    InsertarFila("TblSalidas", {{"SalId", 4}, {"PacId", 0}, {"SalDoc", "SV-4"}});
    Mov(1, 1, 1, 1, "2025-06-01", {{"MovEnt", 1}});
    Mov(2, 33, 1, 1, "2025-06-09", {{"SalId", 4}, {"MovSal", 1}});
    CerrarConexion();
    const DatosDia d = LeerDia(kDia);
    QCOMPARE(Textos(d.saldosLote), QStringList{"0|00000|0|2000-01-01|0|0"});
    QVERIFY(d.movimientos.isEmpty());
    QVERIFY(d.registros.isEmpty());
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QCOMPARE(Enviar(d), ResultadoEnvio::Enviado);
    QCOMPARE(central::Filas("SELECT SelCod, InvLot, InvVto, InvCan, InvCos FROM TblInventario"),
             QStringList{"00000|0|2000-01-01|0|0"});
    QCOMPARE(Contar("TblMovimiento") + Contar("TblInventarioReg"), 0);
    QCOMPARE(central::Filas("SELECT InvAct, InvReg, ModNom FROM TblInventarios"), QStringList{"1|0|Farmacia"});
  }

  // ---- Writing --------------------------------------------------------------------------------

  // Everything as the central tables keep it, the standing data replaced.
  void envioCompleto() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Libro();
    const DatosDia d = LeerDia(kDia);
    QVERIFY(central::Sql("INSERT INTO TblSuministrosFue (PunId, SumCod) VALUES (7, 'VIEJO'), (8, 'AJENO')"));
    QCOMPARE(Enviar(d), ResultadoEnvio::Enviado);
    QCOMPARE(central::Filas("SELECT PunId, MosId, ModCod, ModNom, InvFch, InvEnv, InvUlt, InvReg, InvAct "
                            "FROM TblInventarios"),
             QStringList{"7|3|1|Farmacia|2025-06-09|2025-06-10 08:30:15|0|6|1"});
    const QString inv = central::Valor("SELECT InvId FROM TblInventarios").toString();
    QStringList lotes;
    for (const QString& s : kSaldos) lotes << inv + "|" + s.section('|', 1);
    QCOMPARE(central::Filas("SELECT InvId, SelCod, InvLot, InvVto, InvCan, InvCos FROM TblInventario ORDER BY InvLot"),
             lotes);
    QStringList movimientos;
    for (const QString& m : kMovimientos) movimientos << inv + "|" + m;
    QCOMPARE(central::Filas("SELECT InvId, MovDoc, MovPun, MovIde, MovNac, MovSex, MvsId, SelCod, FueId, MovLot, "
                            "MovVto, MovCan, MovRec, MovSdo, MovCos, MovFch FROM TblMovimiento ORDER BY MovDoc"),
             [&] {
               QStringList ordenadas = movimientos;
               ordenadas.sort();
               return ordenadas;
             }());
    QCOMPARE(central::Filas("SELECT RegId, RegNro FROM TblInventarioReg ORDER BY RegNro DESC, RegId"),
             (QStringList{"1|2", "12|2", "4|2", "13|1", "3|1", "5|1", "6|1"}));

    QVERIFY(ConectarServidorCentral());
    QVERIFY(EnviarSuministrosFuera(7, d.suministrosFuera));
    QVERIFY(EnviarVersionesUsuarios(7, d.versiones));
    QVERIFY(EnviarSuministrosFuera(7, {}));
    CerrarConexion();
    QCOMPARE(central::Filas("SELECT PunId, SumTip, SumCod, SumNom, SumAct FROM TblSuministrosFue ORDER BY PunId"),
             (QStringList{"7|5|FUE03|GASA 'ESTERIL'|0", "8|NULL|AJENO|NULL|NULL"}));
    QCOMPARE(central::Filas("SELECT UsuId, SisId, MosId, ModCod, DsrApe, ModNom, ModVer, ModPub, UsuAcc, UsuAct "
                            "FROM TblVersiones ORDER BY UsuId"),
             (QStringList{"1|5|1|1|ROCA|Farmacia|1.0.0|" + kPublicacion + "|2025-06-08 17:45:10|1",
                          "2|5|1|1|D'ARCY|Farmacia|1.0.0|" + kPublicacion + "|1899-12-30 00:00:00|0"}));
  }

  // A sending cut before any of its statements (1 the installation's lock,
  // 2 the check for a closed day, 3 the search for an unfinished header, 4
  // its insert, 5 the lots, 6 the movements, 7 the counts, 8 the closing),
  // then repeated: one closed header, each line once, InvReg right.
  void envioInterrumpido_data() {
    QTest::addColumn<int>("sentencia");
    for (int n = 1; n <= 8; ++n) QTest::newRow(qPrintable(QString("antes de la sentencia %1").arg(n))) << n;
  }
  void envioInterrumpido() {
    QFETCH(int, sentencia);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Libro();
    const DatosDia d = LeerDia(kDia);
    central::CortarAntesDe(sentencia);
    respuestas::No();
    respuestas::Aceptar();
    QCOMPARE(Enviar(d), ResultadoEnvio::Fallido);
    QVERIFY(respuestas::Mostrados().at(0).texto.endsWith(central::kPreguntaConexion));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarios WHERE InvAct = 1").toInt(), 0);

    central::CortarAntesDe(0);
    QCOMPARE(Enviar(d), ResultadoEnvio::Enviado);
    const QStringList cabeceras = Cabeceras();
    QCOMPARE(cabeceras.size(), 1);
    QCOMPARE(cabeceras.first().section('|', 1), QString("1|2025-06-09|6"));
    QCOMPARE(Contar("TblInventario"), 2);
    QCOMPARE(Contar("TblMovimiento"), 6);
    QCOMPARE(Contar("TblInventarioReg"), 7);
    QCOMPARE(central::Valor("SELECT COUNT(DISTINCT InvId) FROM TblMovimiento").toString(), QString("1"));
  }

  // The server restarts between the delete of the off-list items and their
  // insert (statements 2 and 3, after the installation's lock); after Yes
  // the pair runs again: the items are there once.
  void listaReanudada() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Libro();
    const DatosDia d = LeerDia(kDia);
    QVERIFY(central::Sql("INSERT INTO TblSuministrosFue (PunId, SumCod) VALUES (7, 'VIEJO')"));
    QVERIFY(ConectarServidorCentral());
    central::ReiniciarAntesDe(3);
    respuestas::Si();
    QVERIFY(EnviarSuministrosFuera(7, d.suministrosFuera));
    CerrarConexion();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(central::Filas("SELECT PunId, SumCod FROM TblSuministrosFue"), QStringList{"7|FUE03"});
  }

  // An earlier try left movement and count rows but no lot row under its
  // unfinished header: the header is reused and loses them all.
  void cabeceraConLineasSueltas() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Libro();
    QVERIFY(
        central::Sql("INSERT INTO TblInventarios (InvId, PunId, MosId, ModCod, ModNom, InvFch, InvAct) "
                     "VALUES (5, 7, 3, 1, '0', '2025-06-01', 0), (6, 7, 3, 1, '0', '2025-06-01', 0), "
                     "(4, 7, 9, 1, '0', '2025-06-01', 0)"));
    QVERIFY(central::Sql("INSERT INTO TblMovimiento (InvId, MovDoc) VALUES (5, 'VIEJO'), (5, 'VIEJO')"));
    QVERIFY(central::Sql("INSERT INTO TblInventarioReg (InvId, RegId, RegNro) VALUES (5, '1', 99)"));
    QCOMPARE(Enviar(LeerDia(kDia)), ResultadoEnvio::Enviado);
    QCOMPARE(Cabeceras(), (QStringList{"4|0|2025-06-01|NULL", "5|1|2025-06-09|6", "6|0|2025-06-01|NULL"}));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMovimiento WHERE InvId = 5").toInt(), 6);
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMovimiento WHERE MovDoc = 'VIEJO'").toInt(), 0);
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarioReg WHERE RegNro = 99").toInt(), 0);
  }

  // The closing reached the server but its answer was lost: the next try
  // finds the day closed and writes nothing; there is one closed header.
  void cierreSinRespuesta() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Libro();
    const DatosDia d = LeerDia(kDia);
    central::CortarAntesDe(8);
    respuestas::No();
    respuestas::Aceptar();
    QCOMPARE(Enviar(d), ResultadoEnvio::Fallido);
    QVERIFY(central::Sql("UPDATE TblInventarios SET InvAct = 1, InvFch = '2025-06-09', InvReg = 6"));
    central::CortarAntesDe(0);
    QCOMPARE(Enviar(d), ResultadoEnvio::YaEnviado);
    QCOMPARE(Cabeceras().size(), 1);
    QCOMPARE(Contar("TblMovimiento"), 6);
  }
};

REGISTRAR_PRUEBA(PruebaEnvioDiario);
#include "tst_envio_diario.moc"
