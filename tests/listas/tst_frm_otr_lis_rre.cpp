// The list of recorded R/R as its openers use it: the view of one R/R (or
// the correction of an R/R) writes its key and shows the list; the list
// shows that key's kinds of R/R, newest first and at most 50, searches by a
// column (prefixes of the boxes' texts, or every R/R of a period between
// two dates), remembers the column for its next opening (but never the
// period), and "&Aceptar" hands the chosen row to the window of the key:
// the view, or the correction after its month checks.
//
// The documents: R/R 1 to 3 at the pharmacy (kind 1), 4 and 5 at kits (kind
// 2), 6 an internal consumption (kind 3), the placeholder 0, 7 an R/R whose
// patient row is missing; registered on 01/03, 10/03, 19/03, 02/04, 11/04,
// 11/04 and 11/04/2026; the last ledger movement on 10/03/2026.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudRepRre.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/ListaRecetarios.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The correction window stands in: it records what it was handed.
class CorreccionPrueba : public QWidget, public ReceptorRecetarioCorreccion {
 public:
  static inline QStringList recibidos;
  void CargarRecetarioAdmMod(long long salId, const QString& numero, const QString& documento, const QString& programa,
                             const QString& registro, const QString& atencion, const QString& alta, int finId,
                             int prgId, int tipo) override {
    recibidos << QStringList{QString::number(salId),
                             numero,
                             documento,
                             programa,
                             registro,
                             atencion,
                             alta,
                             QString::number(finId),
                             QString::number(prgId),
                             QString::number(tipo)}
                     .join(QLatin1Char('|'));
  }
};

void Salida(long long id, int tip, const char* fecha, int pac = 1) {
  InsertarFila(QStringLiteral("TblSalidas"), {{"SalId", id},
                                              {"SalNro", id + 10},
                                              {"SalDoc", QStringLiteral("D-%1").arg(id)},
                                              {"SalTip", tip},
                                              {"SalRre", 1},
                                              {"FinId", 1},
                                              {"PrgId", 0},
                                              {"PacId", pac},
                                              {"ObsId", 0},
                                              {"SalFch", QLatin1String(fecha)},
                                              {"SalAte", QLatin1String(fecha)},
                                              {"SalAlt", QLatin1String(fecha)}});
}

void LlenarBase() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila(QStringLiteral("TblPacientes"),
               {{"PacId", 1}, {"PacNom", "JUAN"}, {"PacApe", "PEREZ"}, {"PacApm", "LOPEZ"}, {"PacOtr", "X9"}});
  Salida(1, 1, "2026-03-01");
  Salida(2, 1, "2026-03-10");
  Salida(3, 1, "2026-03-19");
  Salida(4, 2, "2026-04-02");
  Salida(5, 2, "2026-04-11");
  Salida(6, 3, "2026-04-11");
  Salida(7, 1, "2026-04-11", 55);
  InsertarFila(QStringLiteral("TblMovimiento"), {{"MvsId", 1}, {"SelId", 1}, {"FinId", 1}, {"MovFch", "2026-03-10"}});
  InsertarFila(QStringLiteral("TblGestion"), {{"GesId", 1}, {"GesNro", 2026}});
  CerrarConexion();
}

QStringList Numeros(const Grilla& g) { return apoyo::ColumnaGrilla(g, 0); }

}  // namespace

class PruebaFrmOtrLisRre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  QPointer<FrmOtrLis> lista_;

  FrmOtrLis* Abrir(const QString& clave) {
    delete lista_.data();
    OpcionActual = clave;
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(listas::ListaRecetarios()));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  static void Aceptar(FrmOtrLis* lista, int fila) {
    lista->VfxLis->setFocus();
    QApplication::processEvents();
    lista->VfxLis->SetRow(fila);
    lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
    lista->CmdAceptar->click();
  }

  static void Buscar(FrmOtrLis* lista, const QString& columna, const QStringList& textos) {
    apoyo::Elegir(lista->CboCol, columna);
    if (lista->TxtBus->isVisibleTo(lista)) {
      apoyo::Reescribir(lista->TxtBus, textos.value(0));
    } else if (lista->TxtBu1->isVisibleTo(lista)) {
      QLineEdit* cajas[] = {lista->TxtBu1, lista->TxtBu2, lista->TxtBu3};
      for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], textos.value(i));
    }
    lista->CmdBuscar_Click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    LlenarBase();
    GestionActual = 2026;
    OpcionBusqueda = 0;
    listas::ColumnaBusquedaRre() = 0;
    CorreccionPrueba::recibidos.clear();
  }

  void cleanup() {
    delete lista_.data();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<CorreccionPrueba*>(w) || qobject_cast<FrmDudRepRre*>(w)) delete w;
    }
    OlvidarVentanas();
    OpcionActual.clear();
    CargandoRegistro = false;
    entorno_.Terminar();
  }

  // Each key lists its kinds of R/R, newest first; never other outputs,
  // the placeholder or a document whose patient is missing.
  void claves_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("numeros");
    QTest::newRow("distribucion") << "DisRepRre"
                                  << "Lista de Recetario/Recibo (Distribución)" << QStringList{"5", "4"};
    QTest::newRow("uso racional") << "UsoRepRre"
                                  << "Lista de Recetario/Recibo (Uso Racional)" << QStringList{"3", "2", "1"};
    QTest::newRow("reportes") << "DudRepRre"
                              << "Lista de Recetario/Recibo" << QStringList{"5", "4", "3", "2", "1"};
    QTest::newRow("correccion") << "AdmModRre"
                                << "Lista de Recetario/Recibo" << QStringList{"5", "4", "3", "2", "1"};
  }
  void claves() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QStringList, numeros);
    FrmOtrLis* lista = Abrir(clave);
    QCOMPARE(lista->windowTitle(), titulo);
    QCOMPARE(Numeros(*lista->VfxLis), numeros);
    QCOMPARE(lista->VfxLis->TextMatrix(1, 5), QStringLiteral("JUAN PEREZ (X9)"));
    QVERIFY(!CargandoRegistro);
  }

  // The boxes search by prefix: a day box "1" finds days 1 and 10 to 19, a
  // month box "4" April; the R/R number alone with the other boxes empty.
  void busquedas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("numeros");
    QTest::newRow("dia 1") << "Fecha de Registro" << QStringList{"1", "", ""} << QStringList{"5", "3", "2", "1"};
    QTest::newRow("mes 4") << "Fecha de Registro" << QStringList{"", "4", ""} << QStringList{"5", "4"};
    QTest::newRow("numero de R/R solo") << "Nº Doc./Nº R/R/Nº" << QStringList{"", "13", ""} << QStringList{"3"};
    QTest::newRow("paciente") << "Paciente" << QStringList{"jua", "", ""} << QStringList{"5", "4", "3", "2", "1"};
    QTest::newRow("otro registro") << "Código (Otro Registro)" << QStringList{"X"}
                                   << QStringList{"5", "4", "3", "2", "1"};
    QTest::newRow("programa sin resultado") << "Programa" << QStringList{"TB"} << QStringList{};
  }
  void busquedas() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, numeros);
    FrmOtrLis* lista = Abrir(QStringLiteral("DudRepRre"));
    if (numeros.isEmpty()) respuestas::Aceptar();
    Buscar(lista, columna, textos);
    QCOMPARE(Numeros(*lista->VfxLis), numeros);
    if (numeros.isEmpty())
      QCOMPARE(apoyo::Textos(), QStringList{QStringLiteral("No hay recetario/recibo con esa búsqueda.")});
  }

  // The pickers open on the last movement's day; a period search lists
  // every R/R of the period, more than 50, newest first; Enter in a picker
  // searches.
  void periodo() {
    QVERIFY(AbrirBaseLocal());
    for (int id = 100; id < 160; ++id) Salida(id, 1, "2026-05-05");
    CerrarConexion();
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepRre"));
    QCOMPARE(Numeros(*lista->VfxLis).size(), 50);
    QVERIFY(lista->DtpIni);
    QCOMPARE(lista->DtpIni->date(), QDate(2026, 3, 10));
    QCOMPARE(lista->DtpFin->date(), QDate(2026, 3, 10));
    apoyo::Elegir(lista->CboCol, QStringLiteral("Periodo"));
    QVERIFY(lista->DtpIni->isVisibleTo(lista));
    QVERIFY(!lista->TxtBu1->isVisibleTo(lista));
    QVERIFY(!lista->TxtBus->isVisibleTo(lista));
    lista->CmdBuscar_Click();
    QCOMPARE(Numeros(*lista->VfxLis), QStringList{"2"});
    lista->DtpIni->setDate(QDate(2026, 3, 1));
    lista->DtpFin->setDate(QDate(2026, 5, 31));
    lista->DtpFin->setFocus();
    QTest::keyClick(lista->DtpFin, Qt::Key_Return);
    const QStringList numeros = Numeros(*lista->VfxLis);
    QCOMPARE(numeros.size(), 63);
    QCOMPARE(numeros.first(), QStringLiteral("159"));
    QCOMPARE(numeros.last(), QStringLiteral("1"));
  }

  // The column chosen is chosen again at the next opening; the period is
  // turned back to the first column.
  void columnaRecordada() {
    FrmOtrLis* lista = Abrir(QStringLiteral("DudRepRre"));
    apoyo::Elegir(lista->CboCol, QStringLiteral("Programa"));
    lista = Abrir(QStringLiteral("DudRepRre"));
    QCOMPARE(lista->CboCol->currentText(), QStringLiteral("Programa"));
    QVERIFY(lista->TxtBus->isVisibleTo(lista));
    QVERIFY(lista->TxtBus->text().isEmpty());
    QCOMPARE(Numeros(*lista->VfxLis).size(), 5);
    apoyo::Elegir(lista->CboCol, QStringLiteral("Periodo"));
    lista = Abrir(QStringLiteral("DudRepRre"));
    QCOMPARE(lista->CboCol->currentIndex(), 0);
  }

  // "&Aceptar" hands the row to the view open under the key, which shows it.
  void entregaAlVisor() {
    OpcionActual = QStringLiteral("UsoRepRre");
    RegistrarVentana(QStringLiteral("UsoRepRre"), [] { return FrmDudRepRre::Abrir(); });
    QPointer<FrmDudRepRre> visor = qobject_cast<FrmDudRepRre*>(AbrirVentana(QStringLiteral("UsoRepRre")));
    QVERIFY(visor);
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepRre"));
    respuestas::Aceptar();  // the document has no supply lines
    respuestas::Aceptar();  // nor services
    Aceptar(lista, 2);
    QCOMPARE(visor->IdSalida, 2LL);
    QCOMPARE(visor->TxtNro->text(), QStringLiteral("AMB-12"));
    QCOMPARE(visor->TxtDoc->text(), QStringLiteral("D-2"));
    QCOMPARE(visor->TxtFch->text(), QStringLiteral("10/03/2026"));
    QVERIFY(!visor->VentanaBloqueada);
    delete visor.data();
  }

  // The correction: a month with its IMM is refused with the IMM's text
  // (also when its REPES exists), one with only its REPES with the REPES'
  // text; the list closes either way; a month without either is handed
  // over.
  void correccion_data() {
    QTest::addColumn<bool>("imm");
    QTest::addColumn<bool>("repes");
    QTest::addColumn<QString>("error");
    const QString texto = QStringLiteral(
        "No puede modificar este recetario/recibo sin antes eliminar el (%1) del mes "
        "de marzo.");
    QTest::newRow("IMM y REPES") << true << true << texto.arg(QStringLiteral("IMM"));
    QTest::newRow("solo REPES") << false << true << texto.arg(QStringLiteral("REPES"));
    QTest::newRow("ninguno") << false << false << QString();
  }
  void correccion() {
    QFETCH(bool, imm);
    QFETCH(bool, repes);
    QFETCH(QString, error);
    QVERIFY(AbrirBaseLocal());
    if (imm) InsertarFila(QStringLiteral("TblIMMs"), {{"IMMId", 1}, {"IMMNro", 3}, {"GesId", 1}});
    if (repes) InsertarFila(QStringLiteral("TblFOPOs"), {{"FOPOId", 1}, {"FOPONro", 3}, {"GesId", 1}});
    CerrarConexion();
    RegistrarVentana(QStringLiteral("AdmModRre"), [] { return new CorreccionPrueba; });
    AbrirVentana(QStringLiteral("AdmModRre"));
    FrmOtrLis* lista = Abrir(QStringLiteral("AdmModRre"));
    if (!error.isEmpty()) respuestas::Aceptar();
    Aceptar(lista, 3);  // R/R 3, registered in March
    QVERIFY(lista->Descargada());
    if (error.isEmpty()) {
      QCOMPARE(CorreccionPrueba::recibidos,
               QStringList{QStringLiteral("3|13|D-3|SP|19/03/2026|19/03/2026|19/03/2026|1|0|1")});
    } else {
      QCOMPARE(apoyo::Textos(), QStringList{error});
      QVERIFY(CorreccionPrueba::recibidos.isEmpty());
    }
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisRre);
#include "tst_frm_otr_lis_rre.moc"
