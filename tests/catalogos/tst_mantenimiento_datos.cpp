// The data maintenance of the about window: selection costs from the lots,
// rows with overflowed values (shown, asked, removed with what depends on
// them in one transaction), the placeholder rows, the output totals, the lot
// expiries and flags, the refusal while the database is only consulted, a
// failing repair that leaves nothing of its own, and a full disk.

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>

#include "ApoyoAcerca.h"
#include "apoyo/DiscoLleno.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmAce.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/TextosError.h"

namespace respuestas = plataforma::respuestas;
using prueba_ace::AbrirAcerca;

namespace {

void Suministro(int sel, const QString& costo, int activo = 1) {
  InsertarFila("TblSeleccion", {{"SelId", sel},
                                {"SelTip", 1},
                                {"SelCod", QStringLiteral("M%1").arg(sel)},
                                {"SelNom", "IBUPROFENO"},
                                {"SelCos", costo},
                                {"SelAct", activo}});
}

void Lote(int lote, const QString& costo, const QString& vencimiento = QStringLiteral("2025-06-30"),
          const QString& numero = QStringLiteral("L")) {
  InsertarFila("TblLotes",
               {{"LotId", lote}, {"LotNro", numero}, {"LotVto", vencimiento}, {"LotCos", costo}, {"LotAct", 1}});
}

void Movimiento(int id, int sel, int lote, int entrada, const QString& costo = QStringLiteral("1"), int salida = 0,
                int salId = 0) {
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"MvsId", entrada ? 10 : 30},
                                 {"SelId", sel},
                                 {"FinId", 1},
                                 {"SalId", salId},
                                 {"MovEnt", entrada},
                                 {"MovSal", salida},
                                 {"MovSdo", 0},
                                 {"MovCos", costo},
                                 {"MovVal", "0"},
                                 {"LotId", lote},
                                 {"MovFch", "2024-03-05"}});
}

void MovimientoBotiquin(int id, int sel, int lote, const QString& valor = QStringLiteral("0"), int salId = 0) {
  InsertarFila("TblMovimientoBot", {{"MvbId", id},
                                    {"MvsId", 11},
                                    {"SelId", sel},
                                    {"FinId", 1},
                                    {"BqsId", 1},
                                    {"SalId", salId},
                                    {"MvbBot", 1},
                                    {"MvbCos", "1"},
                                    {"MvbVal", valor},
                                    {"LotId", lote},
                                    {"MvbFch", "2024-03-05"}});
}

void Salida(int id, const QString& total, const QString& documento = QStringLiteral("15")) {
  InsertarFila("TblSalidas", {{"SalId", id},
                              {"SalRre", 1},
                              {"SalTip", 1},
                              {"FinId", 1},
                              {"SalTot", total},
                              {"SalCos", "0"},
                              {"SalDoc", documento},
                              {"SalFch", "2024-03-05"}});
}

int Contar(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

// Supplies whose new costs outgrow the pages of a file with no room left.
constexpr int kSuministrosDiscoLleno = 2000;

// A little of everything the maintenance repairs.
void BaseParaReparar() {
  Suministro(1, "0");
  Lote(1, "4.5", "2025-02-15");  // expiry not at the end of its month
  Lote(2, "1", "2025-04-30");    // balance 0, still active
  Lote(3, "################");   // overflowed cost, with its rows
  Movimiento(1, 1, 1, 10, "4.5");
  Movimiento(2, 1, 2, 3);
  Movimiento(3, 1, 2, 0, "1", 3);
  Movimiento(4, 1, 3, 6);
  Salida(1, " 1,250.00");
  EjecutarSql("UPDATE TblPacientes SET PacAct = 0 WHERE PacId = 0");
}

}  // namespace

class PruebaMantenimientoDatos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    NivelRestriccion = 5;
    OpcionesEstablecimiento = {};
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    GestionesCerradas = false;
    NivelRestriccion = 0;
    ArchivoGestion.clear();
    CerrarConexion();
    entorno_.Terminar();
  }

  // The valued cost follows the highest cost of the supply's lots, compared
  // as numbers and written with two decimals.
  void costosDeLaSeleccion_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QStringList>("lotes");
    QTest::addColumn<int>("activo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("igual como número") << "12.5" << QStringList{"12.50", "3"} << 1 << "12.5";
    QTest::newRow("el más alto") << "12.5" << QStringList{"13", "10"} << 1 << "13.00";
    QTest::newRow("entero") << "5" << QStringList{"5"} << 1 << "5";
    QTest::newRow("baja") << "9.99" << QStringList{"2.125"} << 1 << "2.13";
    QTest::newRow("sin lotes") << "7" << QStringList{} << 1 << "7";
    QTest::newRow("inactivo") << "7" << QStringList{"20"} << 0 << "7";
    // A cost written with a comma reads as every cost is read: "10,50" is
    // 10.5, above 9.8 (read up to the comma it would be 10).
    QTest::newRow("lote con coma") << "0" << QStringList{"10,50", "9.8"} << 1 << "10.50";
    QTest::newRow("actual con coma, igual") << "10,5" << QStringList{"10.50"} << 1 << "10,5";
  }
  void costosDeLaSeleccion() {
    QFETCH(QString, actual);
    QFETCH(QStringList, lotes);
    QFETCH(int, activo);
    QFETCH(QString, esperado);
    Suministro(3, actual, activo);
    // A lot without ledger rows of the supply does not count.
    Lote(99, "500");
    for (int i = 0; i < lotes.size(); ++i) {
      Lote(i + 1, lotes[i]);
      Movimiento(i + 1, 3, i + 1, 1);
    }
    const int cambiados = ActualizarCostosSeleccion();
    QCOMPARE(ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = 3").toString(), esperado);
    QCOMPARE(cambiados, esperado == actual ? 0 : 1);
  }

  // Every row holding the marker is found and described, with what depends
  // on it; Yes removes them all together with their dependants.
  void valoresDesbordados() {
    Suministro(1, "1");
    Lote(3, "################", "2025-06-30", "X-77");
    Lote(4, "2");
    Movimiento(1, 1, 3, 5);
    Movimiento(2, 1, 3, 0, "1", 2, 8);
    Movimiento(3, 1, 4, 9);
    Movimiento(4, 1, 4, 0, "################", 1);
    MovimientoBotiquin(1, 1, 3);
    MovimientoBotiquin(2, 1, 4, "################");
    MovimientoBotiquin(3, 1, 4, "0", 9);
    Salida(8, "10.00");
    Salida(9, "################", "0045");
    Movimiento(5, 1, 4, 0, "2", 1, 9);
    InsertarFila("TblRelSalDia", {{"SalId", 9}, {"DiaId", 1}, {"RelNro", 1}});
    InsertarFila("TblRelSalPre", {{"SalId", 9}, {"PreId", 1}, {"RelNro", 1}});
    InsertarFila("TblRelSalPre", {{"SalId", 8}, {"PreId", 1}, {"RelNro", 1}});
    // The placeholder lot keeps its row; only the marker goes.
    EjecutarSql("UPDATE TblLotes SET LotNro = ? WHERE LotId = 0", {kValorDesbordado});

    const QList<RegistroDesbordado> r = BuscarValoresDesbordados();
    QStringList encontrados;
    for (const auto& x : r) encontrados << x.tabla + ":" + QString::number(x.id) + ":" + x.columnas.join(',');
    QCOMPARE(encontrados, (QStringList{"TblLotes:0:LotNro", "TblLotes:3:LotCos", "TblSalidas:9:SalTot",
                                       "TblMovimiento:4:MovCos", "TblMovimientoBot:2:MvbVal"}));
    QCOMPARE(r[1].movimientos, 3);
    QCOMPARE(r[2].movimientos, 2);
    QCOMPARE(r[2].lineas, 2);

    const QString pregunta = PreguntaValoresDesbordados(r);
    QVERIFY(pregunta.startsWith("Se encontraron (5) registros con valores desbordados (################):"));
    QVERIFY2(pregunta.contains("- Lote 3 (Nº X-77, costo ################, vence 30/06/2025), con 3 movimientos."),
             qPrintable(pregunta));
    QVERIFY2(pregunta.contains("- Documento de salida 9 (Nº 0045, del 05/03/2024), con 2 movimientos y 2 líneas de "
                               "diagnósticos o servicios."),
             qPrintable(pregunta));
    QVERIFY2(pregunta.contains("es una fila de referencia, se pondrá 0 en LotNro."), qPrintable(pregunta));
    QVERIFY(pregunta.endsWith("¿Desea eliminar estos registros? Si responde No, no se elimina nada."));

    BorrarValoresDesbordados(r);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblLotes WHERE LotId = 3"), 0);
    QCOMPARE(ValorSql("SELECT LotNro FROM TblLotes WHERE LotId = 0").toString(), QStringLiteral("0"));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSalidas WHERE SalId = 9"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRelSalDia"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRelSalPre"), 1);
    // Left: lot 4's receipt and document 8 with its service line.
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento"), 1);
    QCOMPARE(Contar("SELECT MovId FROM TblMovimiento"), 3);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimientoBot"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSalidas WHERE SalId = 8"), 1);
    QCOMPARE(ObtenerSaldoSuministro(1, false), 9);
  }

  // The disk fills up under the maintenance's first save (the selection
  // costs): SQLite's own "disk is full", told in Spanish after the window's
  // message; the file is left exactly as it was.
  void discoLlenoNoCambiaLaBase() {
    // Enough supplies that the new costs need pages the file does not have.
    {
      Transaccion t;
      for (int sel = 1; sel <= kSuministrosDiscoLleno; ++sel) {
        Suministro(sel, "0");
        Lote(sel, "1234567.89");
        Movimiento(sel, sel, sel, 1);
      }
      t.Confirmar();
    }
    CerrarConexion();
    const QByteArray antes = apoyo::LeerArchivo(RutaBaseLocal());

    {
      apoyo::DiscoLleno lleno(RutaBaseLocal());
      QPointer<FrmAdmAce> v = AbrirAcerca();
      respuestas::Aceptar();
      v->CmdNuevo->click();
      QVERIFY(apoyo::DiscoLleno::ConexionesLimitadas() > 0);
      const auto mostrados = respuestas::Mostrados();
      QCOMPARE(mostrados.size(), 1);
      QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Critico);
      QCOMPARE(mostrados[0].texto,
               QStringLiteral("No se pudo completar el mantenimiento de datos. Las reparaciones anteriores a la "
                              "falla quedaron guardadas; la que falló no dejó ningún cambio.\r\rError: El disco "
                              "está lleno: no se pudo guardar la información. Libere espacio en el disco y vuelva a "
                              "intentarlo."));
      QVERIFY(v->VentanaBloqueada);
      delete v;
    }
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), antes);
    QVERIFY(!QFile::exists(RutaBaseLocal() + QStringLiteral("-journal")));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0 AND SelCos = '0'"), kSuministrosDiscoLleno);
    // The driver's own text went to the program's log, not to the box.
    const QString registro = QString::fromUtf8(apoyo::LeerArchivo(plataforma::RutaRegistroTecnico()));
    QVERIFY2(registro.contains(QStringLiteral("database or disk is full")), qPrintable(registro));
  }

  // A failure while removing them leaves every row in place.
  void fallaAlBorrarNoDejaNada() {
    Suministro(1, "1");
    Lote(3, "################");
    Movimiento(1, 1, 3, 5);
    Salida(9, "################");
    EjecutarSql(
        "CREATE TRIGGER FallaSalidas BEFORE DELETE ON TblSalidas "
        "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
    const auto r = BuscarValoresDesbordados();
    QCOMPARE(r.size(), 2);
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, BorrarValoresDesbordados(r));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblLotes WHERE LotId = 3"), 1);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento"), 1);
  }

  // The placeholder rows carry their fixed values; only the values compared
  // make a row be rewritten, and a missing row is added.
  void filasSinDefinir_data() {
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QStringList>("escritas");
    QTest::addColumn<QString>("verificacion");  // must give 1
    QTest::newRow("todo en orden") << "" << QStringList{} << "SELECT 1";
    QTest::newRow("paciente inactivo") << "UPDATE TblPacientes SET PacAct = 0 WHERE PacId = 0"
                                       << QStringList{"TblPacientes"}
                                       << "SELECT PacAct = 1 AND PacNom = 'Sin' FROM TblPacientes WHERE PacId = 0";
    QTest::newRow("suministro activo") << "UPDATE TblSeleccion SET SelAct = 1 WHERE SelId = 0"
                                       << QStringList{"TblSeleccion"}
                                       << "SELECT SelAct = 0 FROM TblSeleccion WHERE SelId = 0";
    QTest::newRow("diagnóstico de otra fuente")
        << "UPDATE TblDiagnosticos SET FinId = 1, PrgId = 4 WHERE DiaId = 0" << QStringList{"TblDiagnosticos"}
        << "SELECT FinId = 3 AND PrgId = 0 FROM TblDiagnosticos WHERE DiaId = 0";
    QTest::newRow("programa del diagnóstico no se compara")
        << "UPDATE TblDiagnosticos SET PrgId = 4 WHERE DiaId = 0" << QStringList{}
        << "SELECT PrgId = 4 FROM TblDiagnosticos WHERE DiaId = 0";
    QTest::newRow("tipo de proveedor no se compara")
        << "UPDATE TblProveedores SET ProTip = 1 WHERE ProId = 0" << QStringList{}
        << "SELECT ProTip = 1 FROM TblProveedores WHERE ProId = 0";
    QTest::newRow("nombre de dispensador")
        << "UPDATE TblDispensadores SET DsrApe = 'X' WHERE DsrId = 0" << QStringList{"TblDispensadores"}
        << "SELECT DsrApe = 'Dispensador' FROM TblDispensadores WHERE DsrId = 0";
    QTest::newRow("receptor ausente") << "DELETE FROM TblReceptores WHERE RecId = 0" << QStringList{"TblReceptores"}
                                      << "SELECT RecNom = 'Sin Receptor' AND RecAct = 1 FROM TblReceptores "
                                         "WHERE RecId = 0";
  }
  void filasSinDefinir() {
    QFETCH(QString, cambio);
    QFETCH(QStringList, escritas);
    QFETCH(QString, verificacion);
    if (!cambio.isEmpty()) EjecutarSql(cambio);
    QCOMPARE(RegistrarSinDefinidos(), escritas);
    QCOMPARE(ValorSql(verificacion).toInt(), 1);
    // A second run finds everything in order.
    QCOMPARE(RegistrarSinDefinidos(), QStringList{});
  }

  void totalesDeSalidas() {
    Salida(1, " 1,250.00");
    Salida(2, "300.00");
    Salida(3, "2 000");
    QuitarEspaciosColumna("TblSalidas", "SalTot");
    QuitarComasColumna("TblSalidas", "SalTot");
    QCOMPARE(ValorSql("SELECT SalTot FROM TblSalidas WHERE SalId = 1").toString(), QStringLiteral("1250.00"));
    QCOMPARE(ValorSql("SELECT SalTot FROM TblSalidas WHERE SalId = 2").toString(), QStringLiteral("300.00"));
    QCOMPARE(ValorSql("SELECT SalTot FROM TblSalidas WHERE SalId = 3").toString(), QStringLiteral("2000"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, QuitarComasColumna("TblSalidas; DROP TABLE x", "SalTot"));
  }

  // "&Nuevo" runs every repair; the overflowed rows only after Yes.
  void nuevoReparaLaBase_data() {
    QTest::addColumn<bool>("borrar");
    QTest::newRow("sí") << true;
    QTest::newRow("no") << false;
  }
  void nuevoReparaLaBase() {
    QFETCH(bool, borrar);
    BaseParaReparar();
    QPointer<FrmAdmAce> v = AbrirAcerca();
    if (borrar)
      respuestas::Si();
    else
      respuestas::No();
    v->CmdNuevo->click();
    QVERIFY(!v->VentanaBloqueada);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QVERIFY(mostrados[0].pregunta);
    QVERIFY(mostrados[0].texto.contains("- Lote 3 "));

    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql("SELECT LotVto FROM TblLotes WHERE LotId = 1").toString(), QStringLiteral("2025-02-28"));
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 2").toInt(), 0);
    QCOMPARE(ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), QStringLiteral("4.50"));
    QCOMPARE(ValorSql("SELECT PacAct FROM TblPacientes WHERE PacId = 0").toInt(), 1);
    QCOMPARE(ValorSql("SELECT SalTot FROM TblSalidas WHERE SalId = 1").toString(), QStringLiteral("1250.00"));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblLotes WHERE LotId = 3"), borrar ? 0 : 1);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE LotId = 3"), borrar ? 0 : 1);
    CerrarConexion();
    delete v;
  }

  // In the reports mode and in a consulted closed year the window is filled
  // but nothing is repaired, and the user is told.
  void rechazadoSoloConsulta_data() {
    QTest::addColumn<bool>("gestionCerrada");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("modo reportes") << false << "El mantenimiento de datos no está disponible en el modo REPORTES";
    QTest::newRow("gestión cerrada") << true
                                     << "El mantenimiento de datos no está disponible durante la consulta de una "
                                        "gestión cerrada";
  }
  void rechazadoSoloConsulta() {
    QFETCH(bool, gestionCerrada);
    QFETCH(QString, mensaje);
    BaseParaReparar();
    InsertarFila("TblActualizaciones",
                 {{"ActId", 6}, {"ActNom", "Parámetros"}, {"ActFch", "2024-01-01"}, {"ActAct", "2024-01-01"}});
    CerrarConexion();
    QString archivo = RutaBaseLocal();
    if (gestionCerrada) {
      // The closed year's file is a copy of this database.
      ArchivoGestion = QStringLiteral("bdTalvo_2023.db");
      archivo = entorno_.Ruta(ArchivoGestion);
      QVERIFY(QFile::copy(RutaBaseLocal(), archivo));
      GestionesCerradas = true;
    }
    ModoReportes = true;
    NivelRestriccion = 12;
    QPointer<FrmAdmAce> v = AbrirAcerca();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Advertencia);
    QVERIFY2(mostrados[0].texto.startsWith(mensaje), qPrintable(mostrados[0].texto));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxAct->Rows(), 2);
    delete v;

    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ConexionActiva.databaseName(), archivo);
    QCOMPARE(ValorSql("SELECT LotVto FROM TblLotes WHERE LotId = 1").toString(), QStringLiteral("2025-02-15"));
    QCOMPARE(ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), QStringLiteral("0"));
    QCOMPARE(ValorSql("SELECT PacAct FROM TblPacientes WHERE PacId = 0").toInt(), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblLotes WHERE LotId = 3"), 1);
    QCOMPARE(ValorSql("SELECT SalTot FROM TblSalidas WHERE SalId = 1").toString(), QStringLiteral(" 1,250.00"));
  }

  // A repair that fails is reported and leaves nothing of its own; the ones
  // before it stay; the window goes back to its locked look.
  void reparacionFallida() {
    BaseParaReparar();
    EjecutarSql("UPDATE TblDispensadores SET DsrAct = 0 WHERE DsrId = 0");
    EjecutarSql("UPDATE TblSeleccion SET SelAct = 1 WHERE SelId = 0");
    // The placeholder step fails at its fifth table, after it has rewritten
    // the patient and the dispenser.
    EjecutarSql(
        "CREATE TRIGGER FallaSeleccion BEFORE UPDATE ON TblSeleccion WHEN OLD.SelId = 0 "
        "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    QPointer<FrmAdmAce> v = AbrirAcerca();
    respuestas::No();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados[1].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(mostrados[1].texto.startsWith("No se pudo completar el mantenimiento de datos."));
    QVERIFY(mostrados[1].texto.contains("La base de datos rechazó un dato no válido."));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->TxtVer->text().isEmpty());

    QVERIFY(AbrirBaseLocal());
    // The placeholder step left nothing; the steps before it stay; the
    // totals after it were not reached.
    QCOMPARE(ValorSql("SELECT PacAct FROM TblPacientes WHERE PacId = 0").toInt(), 0);
    QCOMPARE(ValorSql("SELECT DsrAct FROM TblDispensadores WHERE DsrId = 0").toInt(), 0);
    QCOMPARE(ValorSql("SELECT LotVto FROM TblLotes WHERE LotId = 1").toString(), QStringLiteral("2025-02-28"));
    QCOMPARE(ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), QStringLiteral("4.50"));
    QCOMPARE(ValorSql("SELECT SalTot FROM TblSalidas WHERE SalId = 1").toString(), QStringLiteral(" 1,250.00"));
    CerrarConexion();
    delete v;
  }
};

REGISTRAR_PRUEBA(PruebaMantenimientoDatos);
#include "tst_mantenimiento_datos.moc"
