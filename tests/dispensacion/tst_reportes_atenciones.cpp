// The three rational-use reports' statements, run on the hand-worked
// facility of ApoyoReportesUso: which documents and lines each choice of
// source, programme, type, prescriber, sex, age, classification and concept
// takes, how the rows are grouped, priced and ordered, and the counts beside
// the grouped report.

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ApoyoReportesUso.h"
#include "dispensacion/ReporteRaa.h"
#include "dispensacion/ReporteRar.h"
#include "dispensacion/ReporteTransacciones.h"
#include "apoyo/ApoyoVentanas.h"
#include "plataforma/Grilla.h"

using dispensacion::TextoConsulta;
namespace raa = dispensacion::raa;
namespace rar = dispensacion::rar;
namespace rt = dispensacion::rt;

namespace {

// The statement's rows, each as its cells joined by "|".
QStringList Filas(const TextoConsulta& q) {
  QSqlQuery c = EjecutarSql(q.sql, q.valores);
  QStringList filas;
  while (c.next()) {
    QStringList celdas;
    for (int i = 0; i < c.record().count(); ++i) celdas << c.value(i).toString();
    filas << celdas.join('|');
  }
  return filas;
}

// One column of every row.
QStringList Columna(const TextoConsulta& q, int columna) {
  QStringList valores;
  for (const QString& f : Filas(q)) valores << f.section('|', columna, columna);
  return valores;
}

int Contar(const TextoConsulta& q) {
  ContarRegistrosConsulta(q.sql, q.valores);
  return NumeroRegistros;
}

// The grouped attentions report as the window shows it (grid loaded, total
// cost adjusted): the texts of `columnas` of each row, joined by "|".
QStringList TextosRaa(const raa::OpcionesRaa& o, std::initializer_list<int> columnas) {
  Grilla g;
  g.SetCols(raa::kColumnas);
  g.SetRows(1);
  g.SetFixedRows(1);
  const TextoConsulta q = raa::ConsultaReporte(o);
  CargarGrilla(g, q.sql, raa::kColumnas, QString(), false, q.valores);
  raa::AjustarCostoTotal(g);
  QStringList filas;
  for (int f = 1; f < g.Rows(); ++f) {
    QStringList celdas;
    for (int c : columnas) celdas << g.TextMatrix(f, c);
    filas << celdas.join('|');
  }
  return filas;
}

raa::OpcionesRaa Raa(int posicion, const QString& tipo, int programa = 0) {
  raa::OpcionesRaa o;
  o.posicion = posicion;
  o.programa = programa;
  o.tipo = tipo;
  o.desde = prueba_uso::kDesde;
  o.hasta = prueba_uso::kHasta;
  return o;
}

rar::OpcionesRar Rar(int posicion, int programa = 0) {
  rar::OpcionesRar o;
  o.posicion = posicion;
  o.programa = programa;
  o.desde = prueba_uso::kDesde;
  o.hasta = prueba_uso::kHasta;
  o.anio = prueba_uso::kAnio;
  return o;
}

rt::OpcionesRt Rt(const QString& tipo, int posicion, const QString& concepto, int programa = 0) {
  rt::OpcionesRt o;
  o.tipo = tipo;
  o.posicion = posicion;
  o.concepto = concepto;
  o.programa = programa;
  o.desde = prueba_uso::kDesde;
  o.hasta = prueba_uso::kHasta;
  return o;
}

}  // namespace

class PruebaReportesAtenciones : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    prueba_uso::Preparar();
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Grouped attentions ----------------------------------------------------------------------

  // Rows (code, attentions, unit cost, total, supplies, source, programme)
  // by source position and type, worked from the fixture's comments.
  void raaFilasPorFuenteYTipo_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<int>("pacientes");
    QTest::addColumn<int>("atenciones");
    // S: documents 1, 2, 5 and 11; the one of the year before is out.
    QTest::newRow("S todos") << 0 << 0 << "TOD" << QStringList{"L01|4|15.5|62|8|1|0", "L02|2|0|12.5|12.5|1|0"} << 2
                             << 2;
    QTest::newRow("S ambulatorio") << 0 << 0 << "AMB" << QStringList{"L01|2|15.5|31|8|1|0", "L02|2|0|12.5|12.5|1|0"}
                                   << 1 << 2;
    QTest::newRow("S internacion") << 0 << 0 << "INT" << QStringList{"L01|1|15.5|15.5|0|1|0"} << 1 << 1;
    // V: diagnoses only, the transfer's control and the R/R's.
    QTest::newRow("V todos") << 2 << 0 << "TOD" << QStringList{"Z00|2||150|150|3|0"} << 2 << 1;
    // P with a programme: its services; its diagnoses (none of TB).
    QTest::newRow("P TB") << 1 << 7 << "TOD" << QStringList{"P01|3|20|60|6|2|7"} << 1 << 1;
    // P with "TODOS": services and diagnoses of every programme; the
    // health promotion document counts.
    QTest::newRow("P todos") << 1 << 0 << "TOD" << QStringList{"A15|3|30|90|4|2|8", "P01|3|20|60|6|2|7"} << 2 << 2;
    QTest::newRow("P odontologia") << 1 << 0 << "ODO" << QStringList{"A15|2|30|60|4|2|8"} << 1 << 1;
    // "TODOS": services of S and of P (one row per source), diagnoses of all.
    QTest::newRow("TODOS todos") << 3 << 0 << "TOD"
                                 << QStringList{"A15|3|30|90|4|2|8", "L01|4|15.5|62|8|1|0", "L02|2|0|12.5|12.5|1|0",
                                                "P01|3|20|60|6|2|7", "Z00|2||150|150|3|0"}
                                 << 3 << 5;
    // Complementary: output kinds 4 to 8 only (laboratory, transfer,
    // health promotion).
    QTest::newRow("TODOS complementarias")
        << 3 << 0 << "COM" << QStringList{"A15|1|30|30|0|2|8", "L01|1|15.5|15.5|0|1|0", "Z00|1||150|150|3|0"} << 3 << 3;
  }
  void raaFilasPorFuenteYTipo() {
    QFETCH(int, posicion);
    QFETCH(int, programa);
    QFETCH(QString, tipo);
    QFETCH(QStringList, filas);
    QFETCH(int, pacientes);
    QFETCH(int, atenciones);
    const raa::OpcionesRaa o = Raa(posicion, tipo, programa);
    QCOMPARE(TextosRaa(o, {2, 4, 5, 6, 7, 8, 9}), filas);
    QCOMPARE(Contar(raa::ConsultaPacientes(o)), pacientes);
    QCOMPARE(Contar(raa::ConsultaAtenciones(o)), atenciones);
  }

  void raaCodigosDeTipo() {
    QCOMPARE(raa::CodigoTipo("COMPLEMENTARIAS"), QStringLiteral("COM"));
    QCOMPARE(raa::CodigoTipo("TODOS"), QStringLiteral("TOD"));
    QCOMPARE(raa::CodigoTipo("INTERNACION"), QStringLiteral("INT"));
    QCOMPARE(raa::CodigoTipo("OTRO"), QString());
    // A choice that is none of the positions composes nothing.
    QVERIFY(raa::ConsultaReporte(Raa(-1, "TOD")).Vacia());
  }

  // The distinct patients counted against the plain form (every document
  // joined with the register, then made distinct), on documents that test
  // the register look-up: a patient key missing from the register, patient
  // 0, a patient attended in two sources, one seen only the year before and
  // one only on the first day after the period.
  void raaPacientesComoLaFormaLlana_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("pacientes");
    QTest::newRow("S todos") << 0 << 0 << "TOD" << 2;
    QTest::newRow("S ambulatorio") << 0 << 0 << "AMB" << 1;
    QTest::newRow("P TB") << 1 << prueba_uso::kProgramaTb << "TOD" << 1;
    QTest::newRow("P todos") << 1 << 0 << "TOD" << 2;
    QTest::newRow("V todos") << 2 << 0 << "TOD" << 2;
    QTest::newRow("TODOS todos") << 3 << 0 << "TOD" << 3;
    QTest::newRow("TODOS complementarias") << 3 << 0 << "COM" << 3;
    QTest::newRow("TODOS internacion") << 3 << 0 << "INT" << 1;
  }
  void raaPacientesComoLaFormaLlana() {
    QFETCH(int, posicion);
    QFETCH(int, programa);
    QFETCH(QString, tipo);
    QFETCH(int, pacientes);
    // 20: S, ambulatory, on the period's last day, of patient 99 (not in the
    // register); 21: of patient 14, registered, only in the year before;
    // 22: of patient 14 on 1 April.
    InsertarFila("TblPacientes", {{"PacId", 14}, {"PacNom", "LUIS"}, {"PacApe", "PAZ"}, {"PacAct", 1}});
    const struct {
      int salId, pac;
      const char* fch;
    } documentos[] = {{20, 99, "2026-03-31"}, {21, 14, "2025-03-15"}, {22, 14, "2026-04-01"}};
    for (const auto& d : documentos)
      InsertarFila("TblSalidas", {{"SalId", d.salId},
                                  {"SalRre", 1},
                                  {"SalTip", 1},
                                  {"FinId", 1},
                                  {"PrgId", 0},
                                  {"PacId", d.pac},
                                  {"SalFch", d.fch}});
    const TextoConsulta q = raa::ConsultaPacientes(Raa(posicion, tipo, programa));
    // The plain form on the same conditions and values.
    const QString marca = QStringLiteral("WHERE b.PacId > 0 ");
    const qsizetype desde = q.sql.indexOf(marca) + marca.size();
    const qsizetype hasta = q.sql.indexOf(QStringLiteral(") AS x"));
    QVERIFY(desde >= marca.size() && hasta > desde);
    TextoConsulta llana;
    llana << QStringLiteral(
                 "SELECT DISTINCT a.PacId FROM TblPacientes AS a, TblSalidas AS b "
                 "WHERE a.PacId = b.PacId AND a.PacId > 0 ")
          << q.sql.mid(desde, hasta - desde);
    llana.valores = q.valores;
    QStringList esperadas = Filas(llana), obtenidas = Filas(q);
    esperadas.sort();
    obtenidas.sort();
    QCOMPARE(obtenidas, esperadas);
    QCOMPARE(obtenidas.size(), pacientes);
  }

  // The report read through the line indexes that carry counts and costs
  // against the same report read through two-column indexes (lines looked
  // up in their tables), every cell as the window shows it. Document 1 gains
  // three more lines of its service, written out of the indexes' order, with
  // costs whose sum depends on the order it is taken in, a zero-cost line
  // and a line of a service of V.
  void raaIndicesCubrientesMismasCifras_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("S todos") << 0 << 0 << "TOD";
    QTest::newRow("P TB") << 1 << prueba_uso::kProgramaTb << "TOD";
    QTest::newRow("P todos") << 1 << 0 << "TOD";
    QTest::newRow("V todos") << 2 << 0 << "TOD";
    QTest::newRow("TODOS todos") << 3 << 0 << "TOD";
    QTest::newRow("TODOS ambulatorio") << 3 << 0 << "AMB";
    QTest::newRow("TODOS complementarias") << 3 << 0 << "COM";
  }
  void raaIndicesCubrientesMismasCifras() {
    QFETCH(int, posicion);
    QFETCH(int, programa);
    QFETCH(QString, tipo);
    const struct {
      int salId, preId, nro;
      const char* costo;
    } lineas[] = {{1, 1, 1, "0.3"}, {1, 1, 1, "0.1"}, {1, 1, 1, "0.2"}, {1, 2, 1, "0"}, {8, 1, 2, "0.7"}};
    for (const auto& l : lineas)
      InsertarFila("TblRelSalPre", {{"SalId", l.salId},
                                    {"PreId", l.preId},
                                    {"RelNue", 1},
                                    {"RelRep", 0},
                                    {"RelNro", l.nro},
                                    {"RelCos", l.costo}});
    InsertarFila("TblRelSalDia",
                 {{"SalId", 8}, {"DiaId", 5}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "0.45"}});
    const raa::OpcionesRaa o = Raa(posicion, tipo, programa);
    const auto plan = [](const TextoConsulta& q) {
      QSqlQuery c = EjecutarSql(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.valores);
      QStringList pasos;
      while (c.next()) pasos << c.value(3).toString();
      return pasos.join('\n');
    };
    const TextoConsulta q = raa::ConsultaReporte(o);
    QVERIFY2(plan(q).contains(QRegularExpression(QStringLiteral("USING COVERING INDEX IxRelSal(Pre|Dia)Salida"))),
             qPrintable(plan(q)));
    const QStringList cubrientes = TextosRaa(o, {0, 2, 3, 4, 5, 6, 7, 8, 9});
    QVERIFY(!cubrientes.isEmpty());
    EjecutarSql(QStringLiteral("DROP INDEX IxRelSalPreSalida"));
    EjecutarSql(QStringLiteral("DROP INDEX IxRelSalDiaSalida"));
    EjecutarSql(QStringLiteral("CREATE INDEX IxRelSalPreSalida ON TblRelSalPre (SalId, PreId)"));
    EjecutarSql(QStringLiteral("CREATE INDEX IxRelSalDiaSalida ON TblRelSalDia (SalId, DiaId)"));
    QVERIFY(plan(q).contains(QRegularExpression(QStringLiteral("USING INDEX IxRelSal(Pre|Dia)Salida"))));
    QCOMPARE(cubrientes, TextosRaa(o, {0, 2, 3, 4, 5, 6, 7, 8, 9}));
  }

  // ---- Attentions performed ----------------------------------------------------------------------

  // The documents (SalId) of the rows in order, by source, programme,
  // prescriber, sex and age.
  void rarComposicion_data() {
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("programa");
    QTest::addColumn<int>("prescriptor");
    QTest::addColumn<QString>("sexo");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QStringList>("documentos");
    // S: document 11 attended in February first; 2 discharged in April and
    // 10 of another year are out.
    QTest::newRow("S") << 0 << 0 << 0 << "" << -1 << -1 << QStringList{"11", "1", "1", "5"};
    QTest::newRow("P TB servicios") << 1 << 7 << 0 << "" << -1 << -1 << QStringList{"3"};
    QTest::newRow("P MAL diagnosticos") << 1 << 8 << 0 << "" << -1 << -1 << QStringList{"4", "9"};
    QTest::newRow("P todos") << 1 << 0 << 0 << "" << -1 << -1 << QStringList{"3", "4", "9"};
    QTest::newRow("V") << 2 << 0 << 0 << "" << -1 << -1 << QStringList{"7", "8"};
    QTest::newRow("TODOS") << 3 << 0 << 0 << "" << -1 << -1
                           << QStringList{"11", "1", "1", "3", "4", "5", "7", "8", "9"};
    QTest::newRow("prescriptor") << 0 << 0 << 21 << "" << -1 << -1 << QStringList{"1", "1", "5"};
    QTest::newRow("sexo F") << 0 << 0 << 0 << "F" << -1 << -1 << QStringList{"11", "1", "1"};
    QTest::newRow("edad desde") << 0 << 0 << 0 << "" << 30 << -1 << QStringList{"11", "1", "1"};
    QTest::newRow("edad hasta") << 0 << 0 << 0 << "" << -1 << 5 << QStringList{"5"};
    QTest::newRow("edad ambas") << 3 << 0 << 0 << "" << 5 << 31 << QStringList{"11", "1", "1", "4", "5", "9"};
    QTest::newRow("edad invertida") << 0 << 0 << 0 << "" << 30 << 5 << QStringList{};
    QTest::newRow("hasta cero") << 2 << 0 << 0 << "" << -1 << 0 << QStringList{"8"};
  }
  void rarComposicion() {
    QFETCH(int, posicion);
    QFETCH(int, programa);
    QFETCH(int, prescriptor);
    QFETCH(QString, sexo);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QStringList, documentos);
    rar::OpcionesRar o = Rar(posicion, programa);
    o.prescriptor = prescriptor;
    o.sexo = sexo;
    if (desde >= 0) o.edadDesde = desde;
    if (hasta >= 0) o.edadHasta = hasta;
    const bool servicios = programa > 0 && ExistePrestacionProgramaCodigo(programa, false);
    QCOMPARE(Columna(rar::ConsultaReporte(o, servicios), rar::kSalId), documentos);
  }

  // One row's twenty cells: patient, document, dates shown dd/mm/yyyy,
  // age, sex, line counts, code, national name and cost, supplies cost.
  void rarCeldasDeUnaFila() {
    const QStringList filas = Filas(rar::ConsultaReporte(Rar(1, 7), true));
    QCOMPARE(filas,
             QStringList{"|113|MARIA|ARCE PAZ||R-3|12/03/2026|12/03/2026|60|2|3|F|1|2|3|P01|BACILOSCOPIA|20|6|3"});
  }

  // A services classification narrows only the services parts; a
  // diagnoses one only the diagnoses part; a patients one every part.
  void rarClasificaciones_data() {
    QTest::addColumn<int>("clase");
    QTest::addColumn<QStringList>("documentos");
    QTest::newRow("servicios") << int(rar::Clase::Prestaciones) << QStringList{"1", "5", "4", "7", "8", "9"};
    QTest::newRow("diagnosticos") << int(rar::Clase::Diagnosticos) << QStringList{"11", "1", "1", "3", "5", "4", "9"};
    QTest::newRow("pacientes") << int(rar::Clase::Pacientes) << QStringList{"11", "1", "1", "4", "9"};
  }
  void rarClasificaciones() {
    QFETCH(int, clase);
    QFETCH(QStringList, documentos);
    // The hemogram, the tuberculosis diagnosis and Ana marked.
    ActualizarFilas("TblPrestacion", {{"PreCla", 1}}, "PreId = 1");
    ActualizarFilas("TblDiagnosticos", {{"DiaCla", 1}}, "DiaId = 4");
    ActualizarFilas("TblPacientes", {{"PacCla", 1}}, "PacId = 11");
    rar::OpcionesRar o = Rar(3);
    o.clase = rar::Clase(clase);
    QStringList obtenidos = Columna(rar::ConsultaReporte(o, false), rar::kSalId);
    // Services before diagnoses of the same date are not ordered among
    // themselves: compare the documents as sets of lines.
    obtenidos.sort();
    documentos.sort();
    QCOMPARE(obtenidos, documentos);
  }

  // ---- Transactions ---------------------------------------------------------------------------------

  void rtConceptos() {
    QCOMPARE(rt::Conceptos(rt::kEgresos, 2), (QStringList{"Entradas", "Ajustes Negativos", "Todos los egresos"}));
    QCOMPARE(rt::Conceptos(rt::kEgresos, -1).size(), 3);
    QCOMPARE(rt::Conceptos(rt::kIngresos, 0).size(), 20);
    QCOMPARE(rt::Conceptos(rt::kIngresos, 1).size(), 34);
    QCOMPARE(rt::Conceptos(rt::kIngresos, 2).size(), 20);
    QCOMPARE(rt::Conceptos(rt::kIngresos, 3), rt::Conceptos(rt::kIngresos, 1));
    QVERIFY(rt::Conceptos(rt::kIngresos, -1).isEmpty());
    QVERIFY(rt::Conceptos(QString(), 1).isEmpty());
    QVERIFY(rt::Conceptos(rt::kIngresos, 0).contains("R/R-Servicios/Servicios Com."));
    QVERIFY(!rt::Conceptos(rt::kIngresos, 0).contains("R/R-Diagnósticos"));
    QVERIFY(!rt::Conceptos(rt::kIngresos, 2).contains("R/R-Servicios"));
    QCOMPARE(rt::Conceptos(rt::kIngresos, 1).last(), QStringLiteral("R/R-Suministros/Frac./Ajustes Pos."));
    // A concept of the other type has no composition.
    QVERIFY(!rt::ConsultaReporte(Rt(rt::kIngresos, 0, "Entradas")));
    QVERIFY(!rt::ConsultaReporte(Rt(rt::kEgresos, 0, "R/R-Suministros")));
  }

  // Every concept offered composes a statement that runs, under each source;
  // the health promotion document (9) is in none of them.
  void rtCadaConceptoCompone() {
    for (int posicion = 0; posicion <= 3; ++posicion) {
      for (const QString& tipo : {rt::kIngresos, rt::kEgresos}) {
        for (const QString& concepto : rt::Conceptos(tipo, posicion)) {
          const auto q = rt::ConsultaReporte(Rt(tipo, posicion, concepto));
          QVERIFY2(q, qPrintable(concepto));
          for (const QString& fila : Filas(*q))
            QVERIFY2(fila.section('|', 0, 0) != QLatin1String("9") || fila.section('|', 3, 3).startsWith("Ajustes"),
                     qPrintable(concepto + ": " + fila));
        }
      }
    }
  }

  // Rows (key, date, kind, source, programme, document, amount) of each
  // concept, worked by hand.
  void rtComposicion_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("concepto");
    QTest::addColumn<QStringList>("filas");
    const QString i = rt::kIngresos;
    const QString e = rt::kEgresos;
    // Shown by attention date, filtered by document date.
    QTest::newRow("suministros") << i << 0 << 0 << "R/R-Suministros"
                                 << QStringList{"11|27/02/2026|Suministros|S|SP|R-11|1000.00",
                                                "1|05/03/2026|Suministros|S|SP|R-1|40.00",
                                                "2|09/03/2026|Suministros|S|SP|R-2|10.00"};
    // INT also takes internal consumption of an INT document.
    QTest::newRow("suministros INT") << i << 0 << 0 << "R/R-Suministros (INT)"
                                     << QStringList{"2|09/03/2026|Suministros|S|SP|R-2|10.00",
                                                    "6|21/03/2026|Suministros|S|SP|R-6|7.25"};
    QTest::newRow("consumo interno") << i << 0 << 0 << "Consumo Interno"
                                     << QStringList{"6|21/03/2026|Suministros|S|SP|R-6|7.25"};
    // Several service lines, one row: 2 × 15.5 + 1 × 0.
    QTest::newRow("servicios") << i << 0 << 0 << "R/R-Servicios"
                               << QStringList{"11|27/02/2026|Servicios|S|SP|R-11|0.00",
                                              "1|05/03/2026|Servicios|S|SP|R-1|31.00",
                                              "2|09/03/2026|Servicios|S|SP|R-2|15.50"};
    QTest::newRow("servicios P TB") << i << 1 << 7 << "R/R-Servicios"
                                    << QStringList{"3|12/03/2026|Servicios|P|TB|R-3|60.00"};
    // Priced by each document's own source and programme under "TODOS";
    // the transfer at its recorded line cost.
    QTest::newRow("complementarios TODOS")
        << i << 3 << 0 << "Servicios Complementarios"
        << QStringList{"5|20/03/2026|Servicios|S|SP|R-5|15.50", "7|22/03/2026|Servicios|V|SP|R-7|100.00"};
    QTest::newRow("servicios y diagnosticos P")
        << i << 1 << 0 << "R/R-Servicios y Diagnósticos"
        << QStringList{"3|12/03/2026|Servicios|P|TB|R-3|60.00", "4|15/03/2026|Diagnósticos|P|MAL|R-4|60.00"};
    // Health promotion (document 9) is in no concept.
    QTest::newRow("diagnosticos complementarios")
        << i << 3 << 0 << "Diagnósticos Complementarios" << QStringList{"7|22/03/2026|Diagnósticos|V|SP|R-7|150.00"};
    QTest::newRow("positivos") << i << 0 << 0 << "Ajustes Positivos"
                               << QStringList{"2|04/03/2026|Ajustes Positivos|S|SP|A-2|10.00"};
    // A receipt over two dates, two rows; a negative adjustment shows its
    // key as its number.
    QTest::newRow("egresos S") << e << 0 << 0 << "Todos los egresos"
                               << QStringList{"1|02/03/2026|Entradas|S|SP|E-1|25.00",
                                              "1|03/03/2026|Entradas|S|SP|E-1|4.00",
                                              "3|06/03/2026|Ajustes Negativos|S|SP|3|2.50"};
    QTest::newRow("entradas P TB") << e << 1 << 7 << "Entradas" << QStringList{"1|03/03/2026|Entradas|P|TB|E-1|6.00"};
  }
  void rtComposicion() {
    QFETCH(QString, tipo);
    QFETCH(int, posicion);
    QFETCH(int, programa);
    QFETCH(QString, concepto);
    QFETCH(QStringList, filas);
    const auto q = rt::ConsultaReporte(Rt(tipo, posicion, concepto, programa));
    QVERIFY(q);
    QStringList obtenidas;
    for (const QString& f : Filas(*q)) {
      QStringList c = f.split('|');
      QCOMPARE(c.size(), 8);
      QCOMPARE(c.at(rt::kConcepto), concepto);
      c.removeAt(rt::kConcepto);
      obtenidas << c.join('|');
    }
    QCOMPARE(obtenidas, filas);
  }

  // Dispenser and prescriber narrow the outputs; "TODOS" of the ledger
  // takes every source's rows.
  void rtFiltros() {
    rt::OpcionesRt o = Rt(rt::kIngresos, 0, "R/R-Suministros");
    o.prescriptor = prueba_uso::kPrescriptorCarlos;
    QCOMPARE(Columna(*rt::ConsultaReporte(o), rt::kClave), QStringList{"1"});
    o.prescriptor = 0;
    o.dispensador = 6;
    QVERIFY(Filas(*rt::ConsultaReporte(o)).isEmpty());
    QStringList montos = Columna(*rt::ConsultaReporte(Rt(rt::kEgresos, 3, "Entradas")), rt::kMonto);
    montos.sort();
    QCOMPARE(montos, (QStringList{"25.00", "4.00", "6.00"}));
  }
};

REGISTRAR_PRUEBA(PruebaReportesAtenciones);
#include "tst_reportes_atenciones.moc"
