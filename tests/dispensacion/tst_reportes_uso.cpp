// The statements of the rational-use reports, run on a small worked year
// (apoyo/ApoyoUsoRacional.h): which rows each key lists for a source, and
// how each search column narrows them. The cases are those where a wrong
// rule would list other rows: the document kinds the people keys count,
// services of the national list with PreSts 1 only, inactive records, a
// code held by two programmes, ages across year and month boundaries, dates
// matched part by part, exact and prefix numbers.

#include <QSqlQuery>

#include "apoyo/ApoyoUsoRacional.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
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
QStringList Filas(const QString& clave, int fuente, const uso::BusquedaUso& b, bool buscando, const QList<int>& columnas) {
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
    QTest::newRow("nacimiento mes 1: enero y noviembre") << "Fecha de Nacimiento" << QStringList{"", "1", ""} << false
                                                          << QStringList{"5", "2"};
    QTest::newRow("nacimiento día 1: 1, 10 y 15") << "Fecha de Nacimiento" << QStringList{"1", "", ""} << false
                                                   << QStringList{"5", "2", "1", "3"};
    QTest::newRow("paciente por primer apellido") << "Paciente" << QStringList{"", "ROJ", ""} << false
                                                  << QStringList{"1", "3"};
    QTest::newRow("paciente comodín literal") << "Paciente" << QStringList{"%", "", ""} << false << QStringList{};
    QTest::newRow("suministro no esencial") << "Suministro NO Esencial" << QStringList{"", "", ""} << false
                                            << QStringList{"2"};
    QTest::newRow("suministro esencial, forma") << "Suministro Esencial" << QStringList{"", "TAB", ""} << false
                                                << QStringList{"5", "1", "3"};
    QTest::newRow("recetado 1 exacto") << "Recetado" << QStringList{"1"} << false << QStringList{"5"};
    QTest::newRow("recetado 1 prefijo") << "Recetado" << QStringList{"1"} << true << QStringList{"5", "1"};
    QTest::newRow("código") << "Código" << QStringList{"n0"} << false << QStringList{"2"};
    QTest::newRow("sexo") << "Sexo del paciente" << QStringList{"m"} << false << QStringList{"2"};
    QTest::newRow("periodo sin más condición") << "Periodo de Atención" << QStringList{} << false
                                               << QStringList{"5", "2", "1", "3"};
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
      InsertarFila("TblMovimiento", {{"MovId", 100 + k}, {"SelId", 1}, {"FinId", 1}, {"SalId", 1}, {"MovRec", 1},
                                     {"MovSal", 1}, {"MovFch", "2026-01-15"}});
    }
    QCOMPARE(Filas("UsoRepPdiSum", 4, Periodo(), false, {9}).size(), 50);
    QCOMPARE(Filas("UsoRepPdiSum", 4, Busqueda("Periodo de Atención", {}), true, {9}).size(), 64);
  }

  // A list opens on its first 50 rows; a search with the boxes empty lists
  // every active patient.
  void listaPrimeros50() {
    for (int k = 0; k < 55; ++k) {
      InsertarFila("TblPacientes", {{"PacId", 100 + k}, {"PacNom", QStringLiteral("ZOE %1").arg(k, 2, 10, QLatin1Char('0'))},
                                    {"PacApe", "A"}, {"PacApm", "B"}, {"DepCod", "LP"}, {"PacAct", 1}});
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
    QTest::newRow("pacientes: R/R 1 y 2 solamente, activos") << "UsoRepGatPac" << 4
                                                              << QStringList{"1|2|1||1||", "2|2|||1|1|"};
    QTest::newRow("pacientes S") << "UsoRepGatPac" << 1 << QStringList{"1|1|1||||", "2|1|||1||"};
    QTest::newRow("costos de pacientes") << "UsoRepGcoPac" << 4
                                         << QStringList{"1|15.50|10.00||5.50||", "2|1503.25|||1500.25|3.00|"};
    QTest::newRow("prescriptores") << "UsoRepGatPsr" << 4 << QStringList{"1|3|1||1|1|", "2|1|||1||"};
    QTest::newRow("costos de dispensadores V: inactivo fuera") << "UsoRepGcoDsr" << 3 << QStringList{};
    QTest::newRow("servicios S: PreSts 1, todo tipo de documento") << "UsoRepGatPre" << 1
                                                                    << QStringList{"1|3|1|1|1||"};
    QTest::newRow("servicios P: una línea por programa") << "UsoRepGatPre" << 2
                                                          << QStringList{"4|1||||1|", "3|1|||1||"};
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
    QTest::newRow("edad igual 3") << "UsoRepGatPac" << 4 << "Edad/Paciente (Igual a: a/m/d)"
                                  << QStringList{"3", "", ""} << QVariant() << QStringList{"2"};
    QTest::newRow("servicio por grupo") << "UsoRepGatPre" << 1 << "Servicio" << QStringList{"", "GRUPO B", ""}
                                        << QVariant() << QStringList{};
    QTest::newRow("servicio por nombre") << "UsoRepGatPre" << 1 << "Servicio" << QStringList{"CONS", "", ""}
                                         << QVariant() << QStringList{"1"};
    QTest::newRow("profesión") << "UsoRepGatDsr" << 4 << "Profesión" << QStringList{"MED"} << QVariant()
                               << QStringList{"1", "2"};
    QTest::newRow("sexo en diagnósticos") << "UsoRepGatDia" << 2 << "Sexo del paciente" << QStringList{"F"}
                                          << QVariant() << QStringList{"1"};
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
    QTest::newRow("pacientes") << "UsoRepPac" << "" << QStringList{} << QStringList{"1|1001 LPZ", "2|1002 LPZ"};
    QTest::newRow("registro mes 1: octubre") << "UsoRepPac" << "Fecha de Registro" << QStringList{"", "1", ""}
                                             << QStringList{"1|1001 LPZ"};
    QTest::newRow("diagnósticos") << "UsoRepDia" << "" << QStringList{}
                                  << QStringList{"1|P", "3|V", "0|V"};
    QTest::newRow("costo cualquiera") << "UsoRepDia" << "Costo" << QStringList{""} << QStringList{"1|P", "0|V"};
    QTest::newRow("costo exacto") << "UsoRepDia" << "Costo" << QStringList{"10.50"} << QStringList{"1|P"};
    QTest::newRow("costo no prefijo") << "UsoRepDia" << "Costo" << QStringList{"10"} << QStringList{};
    QTest::newRow("prescriptores") << "UsoRepPsr" << "" << QStringList{} << QStringList{"1|77 LPZ", "2|77 LPZ"};
    QTest::newRow("dispensadores por apellido") << "UsoRepDsr" << "Dispensador" << QStringList{"", "MEN", "R"}
                                                << QStringList{"1|77 LPZ", "2|77 LPZ"};
  }
  void listas() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, filas);
    const bool buscando = !columna.isEmpty();
    QCOMPARE(Filas(clave, 0, Busqueda(columna, textos), buscando, {0, 3}), filas);
  }
};

REGISTRAR_PRUEBA(PruebaReportesUso);
#include "tst_reportes_uso.moc"
