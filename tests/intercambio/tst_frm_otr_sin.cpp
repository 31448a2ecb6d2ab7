// The balance synchronisation as the program runs it: a stock save passes
// the one-minute gate and the window sends the marked supplies; the status
// menu sends every active supply. The window works on its first timer tick
// and closes itself. Against a real central server: one row per code
// (inserted, then updated), the marks cleared only for what the server took
// and for what had nothing to send, and every failure (a wrong password, a
// server that is down, an installation not registered, a connection cut
// after some rows, an insert whose answer is lost while the server still
// runs it) leaving the rest marked for a run that sends it once.

#include <QDialog>

#include "ApoyoCentral.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/SincronizacionSaldos.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/RegistroCentral.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaSincronizacion.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using apoyo::TextosCuadros;
using apoyo::ValorBase;

namespace {

const QString kSinSaldos = QStringLiteral("No hay saldos para sincronizar.");
const QString kSinConexion = QStringLiteral(
    "No hay conexión con el Servidor Central; el sistema sigue trabajando con su información local.\r\r"
    "Póngase en contacto con el personal de informática para restablecer la conexión.");

// A supply of the selection.
void Suministro(long long id, const QString& codigo, int activo, int marcado) {
  InsertarFila("TblSeleccion", {{"SelId", id},
                                {"SelTip", 1},
                                {"SelCod", codigo},
                                {"SelNom", "SUMINISTRO " + codigo},
                                {"SelAct", activo},
                                {"SelDis", marcado}});
}

// A ledger row: received (above 0) or issued (below 0).
void Movimiento(long long id, long long selId, int cantidad, const QString& fecha) {
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"MvsId", cantidad > 0 ? 1 : 30},
                                 {"SelId", selId},
                                 {"FinId", 1},
                                 {"MovEnt", qMax(0, cantidad)},
                                 {"MovSal", qMax(0, -cantidad)},
                                 {"MovSdo", 0},
                                 {"LotId", 1},
                                 {"MovFch", fecha}});
}

// A (active, marked, 10 − 3 on two days), B (inactive, marked, with rows),
// C (active, marked, no row), D (active, not marked, 4).
void CuatroSuministros() {
  QVERIFY(AbrirBaseLocal());
  Suministro(1, "A1", 1, 1);
  Suministro(2, "B2", 0, 1);
  Suministro(3, "C3", 1, 1);
  Suministro(4, "D4", 1, 0);
  Movimiento(1, 1, 10, "2025-03-01");
  Movimiento(2, 1, -3, "2025-03-07");
  Movimiento(3, 2, 8, "2025-03-02");
  Movimiento(4, 4, 4, "2025-02-10");
  CerrarConexion();
}

// S1 to S5, active and marked, with 10, 20 … 50 on 01/03/2025.
void CincoSuministros() {
  QVERIFY(AbrirBaseLocal());
  for (int i = 1; i <= 5; ++i) {
    Suministro(i, QString("S%1").arg(i), 1, 1);
    Movimiento(i, i, 10 * i, "2025-03-01");
  }
  CerrarConexion();
}

QStringList Marcados() {
  QStringList codigos;
  if (!AbrirBaseLocal()) return {QStringLiteral("(la base no abre)")};
  QSqlQuery q = EjecutarSql("SELECT SelCod FROM TblSeleccion WHERE SelDis = 1 ORDER BY SelId");
  while (q.next()) codigos << q.value(0).toString();
  CerrarConexion();
  return codigos;
}

QString Estampa() { return ValorBase("SELECT IFNULL(AdmHra, '') FROM TblAdministrativos").toString(); }

void Estampar(const QDateTime& momento) {
  QVERIFY(AbrirBaseLocal());
  ActualizarFilas("TblAdministrativos", {{"AdmHra", momento.toString("yyyy-MM-dd HH:mm:ss")}}, QString());
  CerrarConexion();
}

// The server's balances: code|balance|last date, by code.
QStringList SaldosCentrales() {
  return central::Filas("SELECT SelCod, SalCan, SalUlt FROM TblSaldos WHERE PunId = 7 ORDER BY SelCod, SalId");
}

// Runs the window as the callers do; whether it reported success.
bool Sincronizar(bool todos) {
  bool correcta = false;
  int ejecuciones = 0;
  AbrirVentanaModal(
      "OtrSin", [todos](QWidget* v) { dynamic_cast<VentanaSincronizacion*>(v)->SincronizarTodo(todos); },
      [&](QWidget* v) {
        ++ejecuciones;
        correcta = dynamic_cast<VentanaSincronizacion*>(v)->SincronizacionCorrecta();
      });
  if (ejecuciones != 1) qWarning("la ventana de sincronización no terminó");
  return correcta;
}

}  // namespace

class PruebaFrmOtrSin : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasIntercambio();
    central::Establecimiento();
    OpcionActual = "Mdi";
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    OlvidarVentanas();
    CerrarConexion();
    OpcionesEstablecimiento = {};
    entorno_.Terminar();
  }

  // ---- The progress ----------------------------------------------------------------------

  // The percentage after given rows: the 95 points from 5 to 100 spread
  // over the rows.
  void progreso_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("filas");
    QTest::addColumn<QList<int>>("porcentajes");
    QTest::newRow("1 fila") << 1 << QList<int>{1} << QList<int>{100};
    QTest::newRow("95 filas: un punto por fila") << 95 << QList<int>{1, 50, 94, 95} << QList<int>{6, 55, 99, 100};
    QTest::newRow("96 filas: el último punto tras dos")
        << 96 << QList<int>{1, 94, 95, 96} << QList<int>{6, 99, 99, 100};
    QTest::newRow("200 filas: 85 cada 2, 10 cada 3")
        << 200 << QList<int>{1, 2, 170, 171, 172, 173, 197, 200} << QList<int>{5, 6, 90, 90, 90, 91, 99, 100};
    QTest::newRow("40 filas: 2 puntos, luego 3") << 40 << QList<int>{1, 25, 26, 40} << QList<int>{7, 55, 58, 100};
  }
  void progreso() {
    QFETCH(int, total);
    QFETCH(QList<int>, filas);
    QFETCH(QList<int>, porcentajes);
    for (int i = 0; i < filas.size(); ++i) {
      QCOMPARE(PorcentajeSincronizacion(filas[i], total), porcentajes[i]);
    }
  }

  // For any number of rows the bar never goes back, never passes 100, and
  // ends at 100 on the last row.
  void progresoSiempreLlegaACien() {
    for (int total = 1; total <= 400; ++total) {
      int anterior = 5;
      for (int fila = 1; fila <= total; ++fila) {
        const int p = PorcentajeSincronizacion(fila, total);
        QVERIFY2(p >= anterior && p <= 100, qPrintable(QString("%1 de %2: %3").arg(fila).arg(total).arg(p)));
        anterior = p;
      }
      QCOMPARE(anterior, 100);
    }
  }

  // ---- Both modes ------------------------------------------------------------------------

  // After a save: the marked supply with a balance is sent; the marked ones
  // with nothing to send (inactive, no ledger row) are cleared too; the one
  // not marked stays out. A second run updates the same row.
  void pendientes() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
    CuatroSuministros();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(Sincronizar(false));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(SaldosCentrales(), QStringList{"A1|7|2025-03-07"});
    QCOMPARE(Marcados(), QStringList{});
    const QDateTime estampa = QDateTime::fromString(Estampa(), "yyyy-MM-dd HH:mm:ss");
    QVERIFY2(estampa >= antes, qPrintable(Estampa()));
    const QDateTime enviado = central::Valor("SELECT SalFch FROM TblSaldos").toDateTime();
    QVERIFY(enviado >= antes && enviado <= QDateTime::currentDateTime());

    QVERIFY(AbrirBaseLocal());
    Movimiento(5, 1, -2, "2025-03-09");
    ActualizarFilas("TblSeleccion", {{"SelDis", 1}}, "SelId = 1");
    CerrarConexion();
    QVERIFY(Sincronizar(false));
    QCOMPARE(SaldosCentrales(), QStringList{"A1|5|2025-03-09"});
  }

  // From the status menu: every active supply with rows, marks left as they
  // are; the stamp is the menu's, after the window reports success.
  void todos() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
    CuatroSuministros();
    QVERIFY(Sincronizar(true));
    QCOMPARE(SaldosCentrales(), (QStringList{"A1|7|2025-03-07", "D4|4|2025-02-10"}));
    QCOMPARE(Marcados(), (QStringList{"A1", "B2", "C3"}));
    QCOMPARE(Estampa(), QString());

    SincronizarServidorCentral();
    QVERIFY(!Estampa().isEmpty());
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblSaldos").toInt(), 2);
  }

  // Marked supplies with nothing to send: the message, every mark cleared,
  // the server never asked.
  void nadaQueEnviar() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(AbrirBaseLocal());
    Suministro(2, "B2", 0, 1);
    Suministro(3, "C3", 1, 1);
    Movimiento(3, 2, 8, "2025-03-02");
    CerrarConexion();
    int sentencias = 0;
    FijarGanchoSentenciasCentrales([&sentencias](int) { ++sentencias; });
    respuestas::Aceptar();
    QVERIFY(Sincronizar(false));
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{kSinSaldos});
    QCOMPARE(respuestas::Mostrados().at(0).titulo, QString("TALVO"));
    QCOMPARE(Marcados(), QStringList{});
    QCOMPARE(sentencias, 0);
  }

  // ---- Failures ------------------------------------------------------------------------------

  // Nothing reaches the server: the supply with a balance stays marked (the
  // ones with nothing to send are cleared), no stamp, no success.
  void fallas_data() {
    QTest::addColumn<QString>("falla");
    QTest::addColumn<QStringList>("avisos");  // endings of the boxes' texts
    QTest::newRow("contraseña equivocada") << "clave" << QStringList{"¿Desea intentar conectarte de nuevo?"};
    QTest::newRow("servidor apagado") << "puerto" << QStringList{"¿Desea intentar conectarte de nuevo?"};
    QTest::newRow("no registrado") << "registro" << QStringList{central::kNoRegistrado};
    QTest::newRow("otro token") << "token" << QStringList{central::kNoRegistrado};
  }
  void fallas() {
    QFETCH(QString, falla);
    QFETCH(QStringList, avisos);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    if (falla != "registro") QVERIFY(central::RegistrarPunto(7, falla == "token" ? "OTRO" : central::kToken));
    if (falla == "clave") plataforma::GuardarAjuste("ServidorCentral/Clave", "mala");
    if (falla == "puerto") plataforma::GuardarAjuste("ServidorCentral/Puerto", apoyo::ServidorMariaDB::PuertoLibre());
    CuatroSuministros();
    if (avisos.first().startsWith("¿")) {
      respuestas::No();
    } else {
      respuestas::Aceptar();
    }
    QVERIFY(!Sincronizar(false));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(respuestas::Mostrados().at(0).texto.endsWith(avisos.first()), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(respuestas::Mostrados().at(0).titulo, QString("TALVO-ES"));
    QCOMPARE(Marcados(), QStringList{"A1"});
    QCOMPARE(Estampa(), QString());
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblSaldos").toInt(), 0);
  }

  // The server stops under the third of five rows (before its insert).
  // Yes, with the server back: the row is looked up again and sent, and the
  // run goes on to the end, every mark cleared, the stamp set. No: the
  // warning says the program goes on, and the message how many balances
  // were left for the next synchronisation; their marks stay.
  void servidorDetenidoBajoUnSaldo_data() {
    QTest::addColumn<bool>("reintentar");
    QTest::newRow("Sí, el servidor de vuelta") << true;
    QTest::newRow("No") << false;
  }
  void servidorDetenidoBajoUnSaldo() {
    QFETCH(bool, reintentar);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
    CincoSuministros();
    // 1 identifies, 2 takes the installation's lock; each row then takes a
    // look-up and a write.
    const int insercion = 2 + 2 * 2 + 2;
    if (reintentar) {
      central::ReiniciarAntesDe(insercion);
      respuestas::Si();
    } else {
      central::DetenerAntesDe(insercion);
      respuestas::No();
      respuestas::Aceptar();
      respuestas::Aceptar();
    }
    QCOMPARE(Sincronizar(false), reintentar);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QVERIFY(textos.at(0).startsWith("Hubo un problema con la conexión al Servidor Local."));
    QCOMPARE(IntentosCierre, 0);
    if (!reintentar) {
      QCOMPARE(textos.mid(1), (QStringList{kSinConexion,
                                           "Los saldos de 3 suministros no se sincronizaron con el Servidor "
                                           "Central.\rSe enviarán en la próxima sincronización."}));
      QCOMPARE(Marcados(), (QStringList{"S3", "S4", "S5"}));
      QCOMPARE(Estampa(), QString());
      return;
    }
    QCOMPARE(textos.size(), 1);
    QCOMPARE(SaldosCentrales(), (QStringList{"S1|10|2025-03-01", "S2|20|2025-03-01", "S3|30|2025-03-01",
                                             "S4|40|2025-03-01", "S5|50|2025-03-01"}));
    QCOMPARE(Marcados(), QStringList{});
    QVERIFY(!Estampa().isEmpty());
  }

  // The connection is cut after two of five rows: those two are on the
  // server and unmarked, the other three stay marked; the next run sends
  // exactly those three, and the server holds one row per code.
  void corteTrasDosFilas() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
    CincoSuministros();
    // Statement 1 identifies, 2 takes the installation's lock; each row then
    // takes a look-up and a write.
    central::CortarAntesDe(2 + 2 * 2 + 1);
    respuestas::No();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QVERIFY(!Sincronizar(false));
    // The balance rows go through the routine whose question names the
    // local server, as it stands; its No says what really follows.
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.size(), 3);
    QVERIFY(textos.at(0).startsWith("Hubo un problema con la conexión al Servidor Local."));
    QCOMPARE(textos.at(1), kSinConexion);
    QCOMPARE(textos.at(2), QString("Los saldos de 3 suministros no se sincronizaron con el Servidor Central.\r"
                                   "Se enviarán en la próxima sincronización."));
    QCOMPARE(IntentosCierre, 0);
    QCOMPARE(SaldosCentrales(), (QStringList{"S1|10|2025-03-01", "S2|20|2025-03-01"}));
    QCOMPARE(Marcados(), (QStringList{"S3", "S4", "S5"}));
    QCOMPARE(Estampa(), QString());

    central::CortarAntesDe(0);
    int sentencias = 0;
    FijarGanchoSentenciasCentrales([&sentencias](int) { ++sentencias; });
    QVERIFY(Sincronizar(false));
    QCOMPARE(sentencias, 2 + 2 * 3);
    QCOMPARE(SaldosCentrales(), (QStringList{"S1|10|2025-03-01", "S2|20|2025-03-01", "S3|30|2025-03-01",
                                             "S4|40|2025-03-01", "S5|50|2025-03-01"}));
    QCOMPARE(Marcados(), QStringList{});
  }

  // The first balance's insert waits on the server, behind rows another
  // connection holds, past the program's wait: its answer is lost while the
  // server still runs it. Yes: that connection is ended on the server
  // before the supply is looked up again (and the rows let go), so the held
  // insert cannot land beside the new one. No: the message says that one
  // balance could not be confirmed and the rest were not sent; the marks
  // stay, and the next synchronisation, whether it starts while the insert
  // still waits (it ends that connection first) or after the insert
  // landed, leaves one row per supply.
  void saldoSinRespuesta_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("Sí") << "si";
    QTest::newRow("No, y otra sincronización al momento") << "no";
    QTest::newRow("No, y otra cuando el servidor terminó") << "no, servidor terminado";
  }
  void saldoSinRespuesta() {
    QFETCH(QString, caso);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
    CincoSuministros();
    // 1 identifies, 2 takes the installation's lock, 3 looks S1 up, 4
    // inserts it; after Yes, 5 takes the lock again, 6 looks S1 up again and
    // 7 inserts it. The rows are let go between the look-up and the insert,
    // where a held insert still alive would land beside the new one.
    QVERIFY(central::RetenerDesde(4, "TblSaldos", caso == "si" ? 7 : 0));
    const QStringList todos{"S1|10|2025-03-01", "S2|20|2025-03-01", "S3|30|2025-03-01", "S4|40|2025-03-01",
                            "S5|50|2025-03-01"};
    if (caso == "si") {
      respuestas::Si();
      QVERIFY(Sincronizar(false));
      const QStringList textos = TextosCuadros(respuestas::Mostrados());
      QCOMPARE(textos.size(), 1);
      QVERIFY(textos.at(0).startsWith("Hubo un problema con la conexión al Servidor Local."));
      QVERIFY(central::EsperarServidor());
      QCOMPARE(SaldosCentrales(), todos);
      QCOMPARE(Marcados(), QStringList{});
      return;
    }
    respuestas::No();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QVERIFY(!Sincronizar(false));
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).mid(1),
             (QStringList{kSinConexion,
                          "No se pudo confirmar que el saldo de un suministro llegó al Servidor Central. Los saldos "
                          "de otros 4 suministros no se sincronizaron.\rSe enviarán en la próxima sincronización."}));
    QCOMPARE(Marcados(), (QStringList{"S1", "S2", "S3", "S4", "S5"}));
    if (caso == "no, servidor terminado") {
      QVERIFY(central::Soltar());
      QVERIFY(central::EsperarServidor());
      // The held insert landed after all.
      QCOMPARE(SaldosCentrales(), QStringList{"S1|10|2025-03-01"});
    } else {
      central::SoltarAntesDe(4);
    }
    respuestas::Limpiar();
    QVERIFY(Sincronizar(false));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(central::EsperarServidor());
    QCOMPARE(SaldosCentrales(), todos);
    QCOMPARE(Marcados(), QStringList{});
  }

  // ---- The gate after a save ----------------------------------------------------------------

  // A save within a minute of the last synchronisation, or with the central
  // server switched off, reaches no server; one after it sends and stamps.
  void compuertaDeUnMinuto() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
    CuatroSuministros();
    int sentencias = 0;
    FijarGanchoSentenciasCentrales([&sentencias](int) { ++sentencias; });

    Estampar(QDateTime::currentDateTime().addSecs(-30));
    SincronizarTrasGuardar();
    OpcionesEstablecimiento[5] = 0;
    Estampar(QDateTime::currentDateTime().addSecs(-600));
    SincronizarTrasGuardar();
    QCOMPARE(sentencias, 0);
    QCOMPARE(Marcados(), (QStringList{"A1", "B2", "C3"}));

    OpcionesEstablecimiento[5] = 1;
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    SincronizarTrasGuardar();
    QVERIFY(sentencias > 0);
    QCOMPARE(SaldosCentrales(), QStringList{"A1|7|2025-03-07"});
    QVERIFY(QDateTime::fromString(Estampa(), "yyyy-MM-dd HH:mm:ss") >= antes);
    QCOMPARE(Marcados(), QStringList{});
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrSin);
#include "tst_frm_otr_sin.moc"
