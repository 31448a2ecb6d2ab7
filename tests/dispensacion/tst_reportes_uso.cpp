// The statements of the rational-use reports, run on a small worked year
// (apoyo/ApoyoUsoRacional.h): which rows each key lists for a source, and
// how each search column narrows them. The cases are those where a wrong
// rule would list other rows: the document kinds the people keys count,
// services of the national list with PreSts 1 only, inactive records, a
// code held by two programmes, ages across year and month boundaries, dates
// matched part by part, exact and prefix numbers.

#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/ApoyoUsoRacional.h"
#include "apoyo/Pruebas.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/OrdenPacientes.h"
#include "datos/Sql.h"
#include "dispensacion/ReportesUso.h"

namespace {

const int kAnio = 2026;

uso::BusquedaUso Periodo() {
  uso::BusquedaUso b;
  b.inicio = QDate(kAnio, 1, 1);
  b.fin = QDate(kAnio, 12, 31);
  return b;
}

uso::BusquedaUso Busqueda(const QString& columna, const QStringList& textos, const QVariant& dato = {}) {
  uso::BusquedaUso b = Periodo();
  b.columna = columna;
  if (textos.size() == 1) b.texto = textos[0];
  for (int k = 0; k < 3 && textos.size() == 3; ++k) b.textos[std::size_t(k)] = textos[k];
  b.dato = dato;
  return b;
}

// The rows of the statement, each as the chosen columns joined by "|".
QStringList Filas(const QString& clave, int fuente, const uso::BusquedaUso& b, bool buscando,
                  const QList<int>& columnas) {
  const uso::ConsultaUso q = uso::ArmarConsulta(clave, fuente, b, buscando);
  QSqlQuery r = EjecutarSql(q.sql, q.valores);
  QStringList filas;
  while (r.next()) {
    QStringList celdas;
    for (int c : columnas) celdas << r.value(c).toString();
    filas << celdas.join(QLatin1Char('|'));
  }
  return filas;
}

// Patients of the given key and names (given names, surname, mother's
// surname), active and unmarked.
using Paciente = std::tuple<int, const char*, const char*, const char*>;
void AgregarPacientes(const QList<Paciente>& pacientes) {
  for (const auto& [id, nom, ape, apm] : pacientes) {
    InsertarFila("TblPacientes", {{"PacId", id},
                                  {"PacNom", nom},
                                  {"PacApe", ape},
                                  {"PacApm", apm},
                                  {"PacSex", "F"},
                                  {"DepCod", "LP"},
                                  {"PacAfi", "AF"},
                                  {"PacOtr", "OR"},
                                  {"PacAct", 1},
                                  {"PacCla", 0}});
  }
}

// Patients whose names tie in the Spanish order (case never decides, an
// accent only between otherwise equal names), one document of a patient
// not on record, and documents on month edges, with a service, a diagnosis
// and a supply line each.
void AgregarEmpates() {
  AgregarPacientes({{10, "ANA", "LOPEZ", "LOPEZ"},
                    {11, "ana", "lopez", "lopez"},
                    {12, "ÁNGEL", "ÁLVAREZ", "ÑANCO"},
                    {13, "ANGEL", "ALVAREZ", "NANCO"}});
  // Document, patient, kind, date, total.
  const QList<std::tuple<int, int, int, const char*, const char*>> documentos{
      {20, 10, 1, "2026-01-31", "1.10"}, {21, 11, 2, "2026-02-01", "2.20"}, {22, 10, 1, "2026-12-31", "3.30"},
      {23, 12, 1, "2026-01-01", "4.40"}, {24, 13, 1, "2026-06-30", "5.50"}, {25, 99, 1, "2026-03-03", "6.60"}};
  for (const auto& [id, paciente, tipo, fecha, total] : documentos) {
    InsertarFila("TblSalidas", {{"SalId", id},
                                {"SalRre", 1},
                                {"SalNro", id},
                                {"SalTip", tipo},
                                {"FinId", 2},
                                {"PrgId", 1},
                                {"PacId", paciente},
                                {"DsrId", 1},
                                {"PsrId", 1},
                                {"SalAno", 30},
                                {"SalMes", 0},
                                {"SalDia", 0},
                                {"SalTot", total},
                                {"SalDoc", QString::number(100 + id)},
                                {"SalFch", fecha},
                                {"SalAte", fecha},
                                {"SalAlt", fecha}});
    InsertarFila("TblRelSalPre", {{"SalId", id}, {"PreId", 3}, {"RelNro", 1}, {"RelCos", "0"}});
    InsertarFila("TblRelSalDia", {{"SalId", id}, {"DiaId", 1}, {"RelNro", 1}, {"RelCos", "0"}});
    InsertarFila("TblMovimiento", {{"MovId", 200 + id},
                                   {"MvsId", 31},
                                   {"SelId", 1},
                                   {"FinId", 2},
                                   {"SalId", id},
                                   {"MovSal", 1},
                                   {"MovRec", 1},
                                   {"MovSdo", 0},
                                   {"MovCos", "1"},
                                   {"MovFch", fecha},
                                   {"UsuId", 1}});
  }
}

// The monthly report as one grouped join of the documents with every table
// it names: the plain statement the report's figures must equal.
QString MensualDeUnaVez(const QString& clave, int fuente) {
  const bool costo = clave.startsWith(QLatin1String("UsoRepGco"));
  const QString mes = "CAST(substr(a.SalFch, 6, 2) AS INTEGER)";
  QStringList valores{costo ? "printf('%.2f', SUM(CAST(a.SalTot AS REAL)))" : "COUNT(a.SalId)"};
  for (int m = 1; m <= 12; ++m) {
    valores << (costo ? QString("CASE WHEN SUM(CASE WHEN %1 = %2 THEN 1 END) IS NULL THEN NULL ELSE "
                                "printf('%.2f', SUM(CASE WHEN %1 = %2 THEN CAST(a.SalTot AS REAL) END)) END")
                            .arg(mes)
                            .arg(m)
                      : QString("SUM(CASE WHEN %1 = %2 THEN 1 END)").arg(mes).arg(m));
  }
  const QString fin = fuente < 4 ? QString(" AND a.FinId = %1").arg(fuente) : QString();
  if (clave.endsWith(QLatin1String("Pac"))) {
    return "SELECT a.PacId, b.PacNom, IFNULL(b.PacApe, '') || ' ' || IFNULL(b.PacApm, ''), b.PacAfi, b.PacOtr, " +
           valores.join(", ") +
           " FROM TblSalidas AS a, TblPacientes AS b WHERE a.SalId > 0 AND a.SalTip IN (1, 2) AND b.PacAct = 1 "
           "AND a.PacId = b.PacId" +
           fin +
           " GROUP BY a.PacId ORDER BY b.PacNom COLLATE ESPANOL, b.PacApe COLLATE ESPANOL, b.PacApm COLLATE ESPANOL, "
           "a.PacId";
  }
  if (clave.endsWith(QLatin1String("Psr"))) {
    return "SELECT a.PsrId, b.PsrNom, IFNULL(b.PsrApe, '') || ' ' || IFNULL(b.PsrApm, ''), c.PrfNom, d.CarNom, " +
           valores.join(", ") +
           " FROM TblSalidas AS a, TblPrescriptores AS b, TblProfesiones AS c, TblCargos AS d WHERE a.SalId > 0 "
           "AND a.SalTip IN (1, 2) AND b.PsrAct = 1 AND a.PsrId = b.PsrId AND b.PrfId = c.PrfId AND b.CarId = d.CarId" +
           fin +
           " GROUP BY a.PsrId ORDER BY b.PsrNom COLLATE ESPANOL, b.PsrApe COLLATE ESPANOL, b.PsrApm COLLATE ESPANOL, a.PsrId";
  }
  if (clave.endsWith(QLatin1String("Pre"))) {
    return "SELECT b.PreId, c.PreCod, d.PreNom, e.GruNom, f.TipNom, " + valores.join(", ") +
           " FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d, TblGrupos AS e, "
           "TblTipos AS f, TblPacientes AS g WHERE a.SalId = b.SalId AND a.PacId = g.PacId AND b.PreId = c.PreId "
           "AND c.PreCod = d.PreCod AND d.PrgId = c.PrgId AND d.GruCod = e.GruCod AND d.TipCod = f.TipCod "
           "AND d.PreSts = 1" +
           QString(" AND a.FinId = %1 AND c.FinId = %1 AND d.FinId = %1").arg(fuente) +
           " GROUP BY b.PreId ORDER BY d.PreNom COLLATE ESPANOL, e.GruNom COLLATE ESPANOL, f.TipNom COLLATE ESPANOL, b.PreId";
  }
  return "SELECT b.DiaId, c.DiaCod, c.DiaNom, d.PrgSgs, '', " + valores.join(", ") +
         " FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c, TblProgramas AS d, TblPacientes AS e "
         "WHERE a.SalId = b.SalId AND c.DiaAct = 1 AND a.PacId = e.PacId AND b.DiaId = c.DiaId AND c.PrgId = d.PrgId" +
         fin + " GROUP BY b.DiaId ORDER BY c.DiaNom COLLATE ESPANOL, d.PrgSgs COLLATE ESPANOL, b.DiaId";
}

// Every row of a statement, every column joined by "|".
QStringList Todas(const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery r = EjecutarSql(sql, valores);
  QStringList filas;
  while (r.next()) {
    QStringList celdas;
    for (int c = 0; c < r.record().count(); ++c) celdas << r.value(c).toString();
    filas << celdas.join(QLatin1Char('|'));
  }
  return filas;
}

// Two more patients: one whose given names hold the searched text only
// inside ("MAJU"), one with an accent and small letters ("júlia"), the
// latter with two attentions on one date, each of two supply lines.
void AgregarMismaFecha() {
  AgregarPacientes({{14, "MAJU", "LOPEZ", "PEREZ"}, {15, "júlia", "ñuñez", "Ávila"}});
  const QList<std::tuple<int, int>> documentos{{30, 14}, {31, 15}, {32, 15}};
  int movimiento = 300;
  for (const auto& [id, paciente] : documentos) {
    InsertarFila("TblSalidas", {{"SalId", id},
                                {"SalRre", 1},
                                {"SalNro", id},
                                {"SalTip", 1},
                                {"FinId", 2},
                                {"PrgId", 1},
                                {"PacId", paciente},
                                {"DsrId", 1},
                                {"PsrId", 1},
                                {"SalTot", "1"},
                                {"SalDoc", QString::number(100 + id)},
                                {"SalFch", "2026-05-05"},
                                {"SalAte", "2026-05-05"},
                                {"SalAlt", "2026-05-06"}});
    for (const int suministro : {2, 1}) {
      InsertarFila("TblMovimiento", {{"MovId", ++movimiento},
                                     {"MvsId", 31},
                                     {"SelId", suministro},
                                     {"FinId", 2},
                                     {"SalId", id},
                                     {"MovSal", suministro},
                                     {"MovRec", 3},
                                     {"MovSdo", 0},
                                     {"MovCos", "1"},
                                     {"MovFch", "2026-05-05"},
                                     {"UsuId", 1}});
    }
  }
}

// The supplies detail as one plain join: every name made on each line, the
// patients sorted by the collation, lines tied on names and date in the
// order of patient, document and ledger row. The rows the report must list.
QString SuministrosDeUnaVez(int fuente, const std::array<QString, 3>& textos, QVariantList& valores) {
  QStringList condiciones{"a.PacId = b.PacId", "a.PsrId = c.PsrId", "a.DsrId = d.DsrId",
                          "a.SalId = e.SalId", "e.SelId = f.SelId", "f.SelId > 0"};
  if (fuente < 4) {
    condiciones << "a.FinId = ?";
    valores << fuente;
  }
  condiciones << "a.SalAte >= ?"
              << "a.SalAte <= ?";
  valores << QString("%1-01-01").arg(kAnio) << QString("%1-12-31").arg(kAnio);
  const char* const columnas[3] = {"b.PacNom", "b.PacApe", "b.PacApm"};
  for (int k = 0; k < 3; ++k) {
    const QString& t = textos.at(std::size_t(k));
    if (t.isEmpty()) {
      condiciones << QString("%1 IS NOT NULL").arg(columnas[k]);
    } else {
      condiciones << QString("PLEGAR(%1) LIKE PLEGAR(?) || '%'").arg(columnas[k]);
      valores << t;
    }
  }
  return "SELECT IFNULL(c.PsrNom, '') || ' ' || IFNULL(c.PsrApe, '') || ' ' || IFNULL(c.PsrApm, ''), "
         "IFNULL(d.DsrNom, '') || ' ' || IFNULL(d.DsrApe, '') || ' ' || IFNULL(d.DsrApm, ''), "
         "IFNULL(b.PacNom, '') || ' ' || IFNULL(b.PacApe, '') || ' ' || IFNULL(b.PacApm, ''), f.SelCod, "
         "IFNULL(f.SelNom, '') || ', ' || IFNULL(f.SelFof, '') || ', ' || IFNULL(f.SelCon, ''), e.MovRec, e.MovSal, "
         "a.SalDoc, strftime('%d/%m/%Y', a.SalAlt), a.SalId FROM TblSalidas AS a, TblPacientes AS b, "
         "TblPrescriptores AS c, TblDispensadores AS d, TblMovimiento AS e, TblSeleccion AS f WHERE " +
         condiciones.join(" AND ") + " ORDER BY " + OrdenColacionPacientes("b") +
         ", a.SalAte, a.PacId, a.SalId, e.MovId";
}

}  // namespace

class PruebaReportesUso : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    apoyo::PrepararUsoRacional(kAnio);
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Detail reports as they open: the source's lines in the period, ordered
  // by the patient's surnames and the attention date; the hidden last
  // column is the document. A code the facility holds under two programmes
  // lists each line once.
  void detalles_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QStringList>("documentos");
    QTest::newRow("suministros todas") << "UsoRepPdiSum" << 4 << QStringList{"5", "2", "1", "3"};
    QTest::newRow("suministros V") << "UsoRepPdiSum" << 3 << QStringList{"5"};
    QTest::newRow("suministros S") << "UsoRepPdiSum" << 1 << QStringList{"2", "1"};
    QTest::newRow("servicios S") << "UsoRepPdiPre" << 1 << QStringList{"2", "1", "1", "4"};
    QTest::newRow("servicios P, dos programas") << "UsoRepPdiPre" << 2 << QStringList{"6", "3"};
    QTest::newRow("diagnósticos P") << "UsoRepPdiDia" << 2 << QStringList{"6", "6", "3"};
    QTest::newRow("diagnósticos V") << "UsoRepPdiDia" << 3 << QStringList{"5"};
  }
  void detalles() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(QStringList, documentos);
    QCOMPARE(Filas(clave, fuente, Periodo(), false, {uso::ColumnaDocumento(clave)}), documentos);
  }

  // The period applies to every query, searched or not.
  void periodo() {
    uso::BusquedaUso b = Busqueda("Prescriptor", {"", "", ""});
    b.inicio = QDate(kAnio, 3, 1);
    b.fin = QDate(kAnio, 3, 31);
    QCOMPARE(Filas("UsoRepPdiSum", 4, b, true, {9}), (QStringList{"2", "3"}));
    QCOMPARE(Filas("UsoRepPdiSum", 4, b, false, {9}), (QStringList{"2", "3"}));
  }

  // Search columns of the supplies' detail (all sources: documents 5, 2, 1,
  // 3 with ages 40/0/0, 3/0/5, 1/8/0, 2/6/0).
  void busquedasDetalle_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<bool>("mientrasEscribe");
    QTest::addColumn<QStringList>("documentos");
    const QString menor = "Edad/Paciente (Menor a: a/m/d)";
    const QString igual = "Edad/Paciente (Igual a: a/m/d)";
    const QString mayor = "Edad/Paciente (Mayor a: a/m/d)";
    QTest::newRow("menor 2a 6m: 1a 8m sí, 2a 6m no") << menor << QStringList{"2", "6", ""} << false << QStringList{"1"};
    QTest::newRow("menor 2 años") << menor << QStringList{"2", "", ""} << false << QStringList{"1"};
    QTest::newRow("menor 3a 0m 6d") << menor << QStringList{"3", "0", "6"} << false << QStringList{"2", "1", "3"};
    QTest::newRow("igual 3 años") << igual << QStringList{"3", "", ""} << false << QStringList{"2"};
    QTest::newRow("igual 3a 0m 4d") << igual << QStringList{"3", "0", "4"} << false << QStringList{};
    QTest::newRow("mayor 2a 6m") << mayor << QStringList{"2", "6", ""} << false << QStringList{"5", "2"};
    QTest::newRow("edad no numérica") << menor << QStringList{"DOS", "1,5", "-1"} << false
                                      << QStringList{"5", "2", "1", "3"};
    QTest::newRow("nacimiento mes 1: enero y noviembre")
        << "Fecha de Nacimiento" << QStringList{"", "1", ""} << false << QStringList{"5", "2"};
    QTest::newRow("nacimiento día 1: 1, 10 y 15")
        << "Fecha de Nacimiento" << QStringList{"1", "", ""} << false << QStringList{"5", "2", "1", "3"};
    QTest::newRow("paciente por primer apellido")
        << "Paciente" << QStringList{"", "ROJ", ""} << false << QStringList{"1", "3"};
    QTest::newRow("paciente comodín literal") << "Paciente" << QStringList{"%", "", ""} << false << QStringList{};
    QTest::newRow("suministro no esencial")
        << "Suministro NO Esencial" << QStringList{"", "", ""} << false << QStringList{"2"};
    QTest::newRow("suministro esencial, forma")
        << "Suministro Esencial" << QStringList{"", "TAB", ""} << false << QStringList{"5", "1", "3"};
    QTest::newRow("recetado 1 exacto") << "Recetado" << QStringList{"1"} << false << QStringList{"5"};
    QTest::newRow("recetado 1 prefijo") << "Recetado" << QStringList{"1"} << true << QStringList{"5", "1"};
    QTest::newRow("código") << "Código" << QStringList{"n0"} << false << QStringList{"2"};
    QTest::newRow("sexo") << "Sexo del paciente" << QStringList{"m"} << false << QStringList{"2"};
    QTest::newRow("periodo sin más condición")
        << "Periodo de Atención" << QStringList{} << false << QStringList{"5", "2", "1", "3"};
  }
  void busquedasDetalle() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(bool, mientrasEscribe);
    QFETCH(QStringList, documentos);
    uso::BusquedaUso b = Busqueda(columna, textos);
    b.mientrasEscribe = mientrasEscribe;
    QCOMPARE(Filas("UsoRepPdiSum", 4, b, true, {9}), documentos);
  }

  // "Nro." of a service line: 2 exactly, or every number beginning with 2.
  void numeroLinea() {
    uso::BusquedaUso b = Busqueda("Nro.", {"2"});
    QCOMPARE(Filas("UsoRepPdiPre", 1, b, true, {5}), QStringList{"2"});
    b.mientrasEscribe = true;
    QCOMPARE(Filas("UsoRepPdiPre", 1, b, true, {5}), (QStringList{"20", "2"}));
  }

  // Programme: the document and the service of that programme; none chosen
  // narrows nothing.
  void programa() {
    QCOMPARE(Filas("UsoRepPdiPre", 2, Busqueda("Programa de Salud", {}, 1), true, {8}), QStringList{"3"});
    QCOMPARE(Filas("UsoRepPdiPre", 2, Busqueda("Programa de Salud", {}), true, {8}), (QStringList{"6", "3"}));
    QCOMPARE(Filas("UsoRepGatPre", 2, Busqueda("Programa de Salud", {}, 2), true, {0, 5}), QStringList{"4|1"});
  }

  // Classification marks: patients, supplies, and both on the same line.
  void clasificaciones() {
    EjecutarSql("UPDATE TblPacientes SET PacCla = 1 WHERE PacId = 1");
    EjecutarSql("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 2");
    QCOMPARE(Filas("UsoRepPdiSum", 4, Busqueda("Clasificaciones (Pac)", {}), true, {9}), (QStringList{"1", "3"}));
    QCOMPARE(Filas("UsoRepPdiSum", 4, Busqueda("Clasificaciones (Sum)", {}), true, {9}), QStringList{"2"});
    QCOMPARE(Filas("UsoRepPdiSum", 4, Busqueda("Clasificaciones (Pac) y (Sum)", {}), true, {9}), QStringList{});
    EjecutarSql("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 1");
    QCOMPARE(Filas("UsoRepPdiSum", 4, Busqueda("Clasificaciones (Pac) y (Sum)", {}), true, {9}),
             (QStringList{"1", "3"}));
  }

  // Without a search a detail lists its first 50 lines; any search lists all.
  void primeros50() {
    for (int k = 0; k < 60; ++k) {
      InsertarFila("TblMovimiento", {{"MovId", 100 + k},
                                     {"SelId", 1},
                                     {"FinId", 1},
                                     {"SalId", 1},
                                     {"MovRec", 1},
                                     {"MovSal", 1},
                                     {"MovFch", "2026-01-15"}});
    }
    QCOMPARE(Filas("UsoRepPdiSum", 4, Periodo(), false, {9}).size(), 50);
    QCOMPARE(Filas("UsoRepPdiSum", 4, Busqueda("Periodo de Atención", {}), true, {9}).size(), 64);
  }

  // A list opens on its first 50 rows; a search with the boxes empty lists
  // every active patient.
  void listaPrimeros50() {
    for (int k = 0; k < 55; ++k) {
      InsertarFila("TblPacientes", {{"PacId", 100 + k},
                                    {"PacNom", QStringLiteral("ZOE %1").arg(k, 2, 10, QLatin1Char('0'))},
                                    {"PacApe", "A"},
                                    {"PacApm", "B"},
                                    {"DepCod", "LP"},
                                    {"PacAct", 1}});
    }
    const QStringList primeros = Filas("UsoRepPac", 0, Periodo(), false, {1});
    QCOMPARE(primeros.size(), 50);
    QCOMPARE(primeros.mid(0, 3), (QStringList{"ANA", "BETO", "ZOE 00"}));
    QCOMPARE(Filas("UsoRepPac", 0, Busqueda("Paciente", {"", "", ""}), true, {1}).size(), 57);
  }

  // Monthly reports: the key column, the year's value and the twelve months
  // (empty where nothing happened).
  void mensuales_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QStringList>("filas");
    // Key | total | Jan | Feb | Mar | May | Dec
    QTest::newRow("pacientes: R/R 1 y 2 solamente, activos")
        << "UsoRepGatPac" << 4 << QStringList{"1|2|1||1||", "2|2|||1|1|"};
    QTest::newRow("pacientes S") << "UsoRepGatPac" << 1 << QStringList{"1|1|1||||", "2|1|||1||"};
    QTest::newRow("costos de pacientes") << "UsoRepGcoPac" << 4
                                         << QStringList{"1|15.50|10.00||5.50||", "2|1503.25|||1500.25|3.00|"};
    QTest::newRow("prescriptores") << "UsoRepGatPsr" << 4 << QStringList{"1|3|1||1|1|", "2|1|||1||"};
    QTest::newRow("costos de dispensadores V: inactivo fuera") << "UsoRepGcoDsr" << 3 << QStringList{};
    QTest::newRow("servicios S: PreSts 1, todo tipo de documento") << "UsoRepGatPre" << 1 << QStringList{"1|3|1|1|1||"};
    QTest::newRow("servicios P: una línea por programa")
        << "UsoRepGatPre" << 2 << QStringList{"4|1||||1|", "3|1|||1||"};
    QTest::newRow("diagnósticos P: activos") << "UsoRepGatDia" << 2 << QStringList{"1|2|||1|1|"};
    QTest::newRow("diagnósticos V: paciente inactivo contado") << "UsoRepGatDia" << 3 << QStringList{"3|1|||||1"};
  }
  void mensuales() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(QStringList, filas);
    QCOMPARE(Filas(clave, fuente, Periodo(), false, {0, 5, 6, 7, 8, 10, 17}), filas);
  }

  // Search columns of the monthly reports.
  void busquedasMensual_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QVariant>("dato");
    QTest::addColumn<QStringList>("claves");
    QTest::newRow("tipo de atención") << "UsoRepGatPac" << 4 << "Tipo de Atención" << QStringList{} << QVariant(2)
                                      << QStringList{"2"};
    QTest::newRow("tipo sin elegir") << "UsoRepGatPac" << 4 << "Tipo de Atención" << QStringList{} << QVariant()
                                     << QStringList{"1", "2"};
    QTest::newRow("afiliación") << "UsoRepGcoPac" << 4 << "Código Afiliación" << QStringList{"af2"} << QVariant()
                                << QStringList{"2"};
    QTest::newRow("edad menor 2a 6m") << "UsoRepGatPac" << 4 << "Edad/Paciente (Menor a: a/m/d)"
                                      << QStringList{"2", "6", ""} << QVariant() << QStringList{"1", "2"};
    QTest::newRow("edad igual 3") << "UsoRepGatPac" << 4 << "Edad/Paciente (Igual a: a/m/d)" << QStringList{"3", "", ""}
                                  << QVariant() << QStringList{"2"};
    QTest::newRow("servicio por grupo") << "UsoRepGatPre" << 1 << "Servicio" << QStringList{"", "GRUPO B", ""}
                                        << QVariant() << QStringList{};
    QTest::newRow("servicio por nombre") << "UsoRepGatPre" << 1 << "Servicio" << QStringList{"CONS", "", ""}
                                         << QVariant() << QStringList{"1"};
    QTest::newRow("profesión") << "UsoRepGatDsr" << 4 << "Profesión" << QStringList{"MED"} << QVariant()
                               << QStringList{"1", "2"};
    QTest::newRow("sexo en diagnósticos")
        << "UsoRepGatDia" << 2 << "Sexo del paciente" << QStringList{"F"} << QVariant() << QStringList{"1"};
  }
  void busquedasMensual() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QVariant, dato);
    QFETCH(QStringList, claves);
    QCOMPARE(Filas(clave, fuente, Busqueda(columna, textos, dato), true, {0}), claves);
  }

  // The lists: active rows only, in their order; the search columns.
  void listas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("filas");
    QTest::newRow("pacientes") << "UsoRepPac"
                               << "" << QStringList{} << QStringList{"1|1001 LPZ", "2|1002 LPZ"};
    QTest::newRow("registro mes 1: octubre")
        << "UsoRepPac"
        << "Fecha de Registro" << QStringList{"", "1", ""} << QStringList{"1|1001 LPZ"};
    QTest::newRow("diagnósticos") << "UsoRepDia"
                                  << "" << QStringList{} << QStringList{"1|P", "3|V", "0|V"};
    QTest::newRow("costo cualquiera") << "UsoRepDia"
                                      << "Costo" << QStringList{""} << QStringList{"1|P", "0|V"};
    QTest::newRow("costo exacto") << "UsoRepDia"
                                  << "Costo" << QStringList{"10.50"} << QStringList{"1|P"};
    QTest::newRow("costo no prefijo") << "UsoRepDia"
                                      << "Costo" << QStringList{"10"} << QStringList{};
    QTest::newRow("prescriptores") << "UsoRepPsr"
                                   << "" << QStringList{} << QStringList{"1|77 LPZ", "2|77 LPZ"};
    QTest::newRow("dispensadores por apellido")
        << "UsoRepDsr"
        << "Dispensador" << QStringList{"", "MEN", "R"} << QStringList{"1|77 LPZ", "2|77 LPZ"};
  }
  void listas() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, filas);
    const bool buscando = !columna.isEmpty();
    QCOMPARE(Filas(clave, 0, Busqueda(columna, textos), buscando, {0, 3}), filas);
  }
  // Each monthly report gives the rows, figures and order of one grouped
  // join of the documents with every table it names, on patients whose
  // names tie, a document of a patient not on record, month edges and
  // inactive records.
  void mensualComoUnaConsulta_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    for (const char* clave :
         {"UsoRepGatPac", "UsoRepGcoPac", "UsoRepGatPsr", "UsoRepGcoPsr", "UsoRepGatPre", "UsoRepGatDia"}) {
      for (int fuente : {1, 2, 3, 4}) {
        // The sources each key offers.
        if (!uso::BuscarClaveUso(QLatin1String(clave))->fuentes.contains(fuente)) continue;
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(clave)).arg(fuente)))
            << QString(clave) << fuente;
      }
    }
  }
  void mensualComoUnaConsulta() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    AgregarEmpates();
    const uso::ConsultaUso q = uso::ArmarConsulta(clave, fuente, Periodo(), false);
    const QStringList esperadas = Todas(MensualDeUnaVez(clave, fuente));
    QVERIFY(!esperadas.isEmpty() || fuente == 3);
    QCOMPARE(Todas(q.sql, q.valores), esperadas);
  }

  // A detail's first page reads the patients in their Spanish order: the
  // same lines as a search that starts from the period's documents, the
  // names never decreasing, and the lines of patients whose names tie
  // taken by attention date across those patients (documents 20 and 22 of
  // one patient around document 21 of the other).
  void detallePorPaciente_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::newRow("servicios P") << "UsoRepPdiPre" << 2;
    QTest::newRow("diagnósticos P") << "UsoRepPdiDia" << 2;
    QTest::newRow("suministros todas") << "UsoRepPdiSum" << 4;
  }
  void detallePorPaciente() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    AgregarEmpates();
    const int doc = uso::ColumnaDocumento(clave);
    const QStringList primera = Filas(clave, fuente, Periodo(), false, {doc});
    QStringList porDocumentos = Filas(clave, fuente, Busqueda("Periodo de Atención", {}), true, {doc});
    QStringList ordenadas = primera;
    ordenadas.sort();
    porDocumentos.sort();
    QCOMPARE(ordenadas, porDocumentos);
    QVERIFY(!primera.contains("25"));
    QCOMPARE(primera.mid(primera.indexOf("20"), 3), (QStringList{"20", "21", "22"}));
    QString anterior;
    QString fechaAnterior;
    for (const QString& salida : primera) {
      QSqlQuery r = EjecutarSql(
          "SELECT b.PacApe || '|' || b.PacApm || '|' || b.PacNom, a.SalAte FROM TblSalidas AS a, "
          "TblPacientes AS b WHERE a.PacId = b.PacId AND a.SalId = ?",
          {salida.toInt()});
      QVERIFY(r.next());
      const QString nombres = r.value(0).toString();
      const QString fecha = r.value(1).toString();
      if (!anterior.isEmpty()) {
        const QStringList x = anterior.split('|'), y = nombres.split('|');
        int c = 0;
        for (int k = 0; k < 3 && c == 0; ++k) c = CompararEspanol(x[k], y[k]);
        QVERIFY2(c <= 0, qPrintable(anterior + " > " + nombres));
        if (c == 0) QVERIFY2(fechaAnterior <= fecha, qPrintable(nombres + " " + fechaAnterior + " > " + fecha));
      }
      anterior = nombres;
      fechaAnterior = fecha;
    }
  }

  // The details read patients first, in the order index's order: the same
  // rows in the same order as the statement sorted by the collation (the
  // documents' sequence; lines of one document tie), opened and searched.
  void detallesComoColacion_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<bool>("buscando");
    for (const bool buscando : {false, true}) {
      const char* modo = buscando ? "búsqueda" : "apertura";
      QTest::addRow("servicios P, %s", modo) << "UsoRepPdiPre" << 2 << buscando;
      QTest::addRow("diagnósticos P, %s", modo) << "UsoRepPdiDia" << 2 << buscando;
      QTest::addRow("suministros todas, %s", modo) << "UsoRepPdiSum" << 4 << buscando;
    }
  }
  void detallesComoColacion() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(bool, buscando);
    AgregarEmpates();
    const uso::BusquedaUso b = buscando ? Busqueda("Paciente", {"", "", ""}) : Periodo();
    const uso::ConsultaUso q = uso::ArmarConsulta(clave, fuente, b, buscando);
    QVERIFY2(q.sql.contains("CROSS JOIN"), qPrintable(q.sql));
    QString colacion = q.sql;
    colacion.replace(OrdenIndicePacientes("b"), OrdenColacionPacientes("b"))
        .replace("TblPacientes AS b CROSS JOIN TblSalidas AS a, ", "TblSalidas AS a, TblPacientes AS b, ");
    QVERIFY(!colacion.contains("CROSS JOIN") && colacion.contains("COLLATE"));
    const int doc = uso::ColumnaDocumento(clave);
    const auto leer = [&](const QString& sql, QStringList& documentos) {
      QSqlQuery r = EjecutarSql(sql, q.valores);
      QStringList filas;
      while (r.next()) {
        QStringList celdas;
        for (int c = 0; c < r.record().count(); ++c) celdas << r.value(c).toString();
        filas << celdas.join('|');
        documentos << r.value(doc).toString();
      }
      filas.sort();
      return filas;
    };
    QStringList porIndice, porColacion;
    const QStringList filasIndice = leer(q.sql, porIndice);
    QCOMPARE(filasIndice, leer(colacion, porColacion));
    QVERIFY(porIndice.size() > 5);
    QCOMPARE(porIndice, porColacion);
  }

  // The supplies detail searched by patient lists the rows of the plain
  // join in its order: names that tie but for case, accents and Ñ, two
  // attentions of one patient on one date (their lines in the order
  // written), a text found only inside a name, typed accents, no match.
  void suministrosComoUnaConsulta_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("minimo");
    QTest::newRow("todos, todas") << 4 << QStringList{"", "", ""} << 10;
    QTest::newRow("todos, P") << 2 << QStringList{"", "", ""} << 10;
    QTest::newRow("JU solo al comienzo") << 4 << QStringList{"JU", "", ""} << 4;
    QTest::newRow("apellido con acento") << 2 << QStringList{"", "lóp", ""} << 3;
    QTest::newRow("Ñ y acentos") << 4 << QStringList{"", "Ñ", "avila"} << 4;
    QTest::newRow("ninguno") << 4 << QStringList{"ZZ", "", ""} << 0;
  }
  void suministrosComoUnaConsulta() {
    QFETCH(int, fuente);
    QFETCH(QStringList, textos);
    QFETCH(int, minimo);
    AgregarEmpates();
    AgregarMismaFecha();
    const uso::BusquedaUso b = Busqueda("Paciente", textos);
    const uso::ConsultaUso q = uso::ArmarConsulta("UsoRepPdiSum", fuente, b, true);
    QVariantList valores;
    const QStringList esperadas = Todas(SuministrosDeUnaVez(fuente, b.textos, valores), valores);
    QCOMPARE(Todas(q.sql, q.valores), esperadas);
    QVERIFY(esperadas.size() >= minimo);
    QCOMPARE(esperadas.isEmpty(), minimo == 0);
    const int documento = uso::ColumnaDocumento("UsoRepPdiSum");
    QStringList documentos;
    for (const QString& fila : esperadas) documentos << fila.section('|', documento, documento);
    if (textos.at(0) == "JU") QVERIFY(!documentos.contains("30"));
    if (textos.at(1) == "Ñ")
      QCOMPARE(documentos.mid(documentos.indexOf("31"), 4), (QStringList{"31", "31", "32", "32"}));
  }
};

REGISTRAR_PRUEBA(PruebaReportesUso);
#include "tst_reportes_uso.moc"
