// The two selection pick lists as the stock, dispensing and services
// windows use them: the supplies list (all active supplies, those without a
// cost for the initial inventory, those that went through a kit under the
// kit keys) and the services list (the selected services of the caller's
// source and programme, of the kind its key takes). Each is opened under
// its callers' keys and checked for its rows, widths and call; Delete takes
// a row out of the selection (a supply not while it has stock in the
// pharmacy ledger); "&Seleccionar" closes the list and opens the selection
// dialog.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "ApoyoListas.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListaPrestaciones.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "seleccion/VentanasSeleccion.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
using namespace prueba_listas;

namespace {

// Reads column 0 of the grid as text and turns each cell into an int, so the row keys come back in
// the order shown; the data rows compare against that order, and a cell that is not a number would
// come back as 0.
QList<int> Ids(const Grilla& g) {
  QList<int> ids;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) ids << t.toInt();
  return ids;
}

using apoyo::Textos;

// Supplies beyond the shared ones: a medical supply without a cost that
// went to two kits, a reagent with a cost that went to one kit and whose
// pharmacy balance came back to 0. Services of source S and of programme
// 110, with their groups and types. The paracetamol's cost is kept with a
// comma, as older rows have it: the list shows it as 10.50.
void LlenarSeleccion() {
  QVERIFY(AbrirBaseLocal());
  // Seven statements that run in order. Supply 4 has two TblMovimientoBot rows and supply 5 has
  // one. Supply 5's ledger goes in 3, then out 3, leaving a last MovSdo of 0. Service row 5 (P05)
  // points at group 99, which has no TblGrupos row. Service row 6 repeats P01 with PreAct 0.
  // Neither of these two appears in any expected list.
  const QStringList sql{
      "UPDATE TblSeleccion SET SelCos = '10,5' WHERE SelId = 1",
      "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct) VALUES "
      "(4, 2, 'I001', 'GASA', 'PAQUETE', '10 CM', '0', 1), (5, 3, 'R001', 'REACTIVO A', 'FRASCO', '1 L', '10', 1)",
      "INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, BqsId, MvbBot, MvbSdo, MvbFch) VALUES "
      "(1, 4, 1, 1, 5, 5, '2026-01-01'), (2, 4, 1, 2, 5, 5, '2026-01-01'), (3, 5, 1, 1, 2, 2, '2026-01-01')",
      "INSERT INTO TblMovimiento (MovId, SelId, LotId, FinId, MovEnt, MovSal, MovSdo, MovFch) VALUES "
      "(6, 5, 2, 1, 3, 0, 3, '2026-01-01'), (7, 5, 2, 1, 0, 3, 0, '2026-01-02')",
      "INSERT INTO TblGrupos (GruCod, GruNom) VALUES (1, 'CONSULTA'), (2, 'LABORATORIO')",
      "INSERT INTO TblTipos (TipCod, TipNom) VALUES (1, 'GENERAL'), (2, 'ESPECIAL')",
      "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, PreSts, GruCod, TipCod) VALUES "
      "('P01', 1, 0, 'CONSULTA EXTERNA', '15', 1, 1, 1), ('P02', 1, 0, 'HEMOGRAMA', '30', 2, 2, 1), "
      "('P03', 1, 0, 'TRASLADO', '100', 5, 1, 2), ('P04', 2, 110, 'CONSULTA TB', '0', 1, 1, 1), "
      "('P05', 1, 0, 'SIN GRUPO', '5', 1, 99, 1)",
      "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES "
      "(1, 'P01', '', 1, 0, 0, 1), (2, 'P02', '', 1, 0, 0, 1), (3, 'P03', '', 1, 0, 0, 1), "
      "(4, 'P04', '', 2, 110, 0, 1), (5, 'P05', '', 1, 0, 0, 1), (6, 'P01', '', 1, 0, 0, 0)",
  };
  for (const QString& s : sql) EjecutarSql(s);
  CerrarConexion();
}

}  // namespace

// Each slot runs between init and cleanup, so every case starts from a fresh environment, freshly
// filled data and default search settings.
class PruebaFrmOtrLisSel : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer nulls itself when the list destroys itself on closing, so cleanup's delete is then
  // a delete of null and does nothing.
  QPointer<FrmOtrLis> lista_;

  // Sets the globals the list is opened under, then builds the supplies or services list and shows
  // it active. The list is kept in lista_ for cleanup, and also returned.
  FrmOtrLis* Abrir(bool servicios, const QString& clave, int fuente = 0, int programa = 0,
                   const QString& subclave = QString()) {
    OpcionActual = clave;
    IdFinanciamiento = fuente;
    IdPrograma = programa;
    TipoEstablecimiento = subclave;
    lista_ = new FrmOtrLis(servicios ? listas::ListaPrestaciones() : listas::ListaSeleccion());
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

 private slots:
  // Order matters here. The shared data goes in first and this file's extra rows go on top of it.
  // The recorded calls are cleared only after that, so only the calls the test itself causes are
  // compared. The search settings go back to column 1, because busquedas checks the column each
  // list remembers.
  void init() {
    entorno_.Iniciar();
    rm::Activar();
    rm::Limpiar();
    OlvidarVentanas();
    LlenarDatos();
    LlenarSeleccion();
    Llamadas().clear();
    OpcionBusqueda = 0;
    ColumnaBusquedaSel = 1;
    ColumnaBusquedaPre = 1;
    OpcionesEstablecimiento.fill(0);
  }

  // Deletes the list, then every top-level caller window that AbrirLlamadora left open.
  void cleanup() {
    delete lista_.data();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<VentanaLlamadora*>(w)) delete w;
    }
    OlvidarVentanas();
    // The unexpected menu answers are read before rm::Limpiar runs. They are checked only at the
    // very end, because a failing QVERIFY2 returns at once and would otherwise skip resetting the
    // globals.
    const QStringList inesperados = rm::Inesperados();
    rm::Limpiar();
    rm::Desactivar();
    OpcionActual.clear();
    TipoEstablecimiento.clear();
    IdFinanciamiento = 0;
    IdPrograma = 0;
    OpcionesEstablecimiento.fill(0);
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // Columns: servicios picks the list; clave, fuente, programa and subclave become the caller's
  // globals; consumoDirecto goes into OpcionesEstablecimiento[4]. ids are the expected keys in
  // order, fila is the 1-based row accepted, and llamada is the expected recorded call ("" when
  // none is expected).
  void claves_data() {
    QTest::addColumn<bool>("servicios");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("subclave");
    QTest::addColumn<int>("consumoDirecto");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("llamada");
    const QString paracetamol = QStringLiteral("1|M001|PARACETAMOL, TABLETA, 500 MG");
    // The stock, use and dispensing keys list all four active supplies. The cost stored as '10,5'
    // reaches the call as 10.50.
    for (const char* c : {"AlmEnt", "AlmPos", "AlmNeg", "UsoRrs", "UsoRrp", "UsoRrv", "DisDsv", "DisDsf"})
      QTest::addRow("Sel %s", c) << false << c << 0 << 0 << "" << 0 << QList<int>{1, 4, 5, 2} << 1
                                 << "CargarSuministro(" + paracetamol + "|10.50)";
    // The initial inventory lists only the supplies without a cost: 4, whose cost is '0', and
    // shared supply 2.
    QTest::newRow("Sel AlmIni") << false << "AlmIni" << 0 << 0 << "" << 0 << QList<int>{4, 2} << 1
                                << "CargarSuministro(4|I001|GASA, PAQUETE, 10 CM)";
    // These keys list only supplies 4 and 5, the ones with TblMovimientoBot rows. Row 2 is supply
    // 5, whose cost '10' comes out as 10.00.
    for (const char* c : {"DisDesRrs", "DisDesRrp", "DisDesRrv", "DisDesNeg"})
      QTest::addRow("Sel %s", c) << false << c << 0 << 0 << "" << 0 << QList<int>{4, 5} << 2
                                 << "CargarSuministro(5|R001|REACTIVO A, FRASCO, 1 L|10.00)";
    // This key sends name, form and concentration as separate fields.
    QTest::newRow("Sel DisRepKar") << false << "DisRepKar" << 0 << 0 << "" << 0 << QList<int>{4, 5} << 1
                                   << "CargarSuministro(4|I001|GASA|PAQUETE|10 CM|0.00)";
    QTest::newRow("Sel DudRepKar") << false << "DudRepKar" << 0 << 0 << "" << 0 << QList<int>{1, 4, 5, 2} << 1
                                   << "CargarSuministro(1|M001|PARACETAMOL|TABLETA|500 MG|10.50)";
    QTest::newRow("Sel DisDesFra real") << false << "DisDesFra" << 0 << 0 << "" << 0 << QList<int>{4, 5} << 1
                                        << "CargarSuministro(4|I001|GASA, PAQUETE, 10 CM|0.00)";
    // With OpcionesEstablecimiento[4] set to 1, the same DisDesFra key lists every supply instead
    // of only 4 and 5.
    QTest::newRow("Sel DisDesFra directo") << false << "DisDesFra" << 0 << 0 << "" << 1 << QList<int>{1, 4, 5, 2} << 1
                                           << "CargarSuministro(" + paracetamol + "|10.50)";
    // The call carries only the key: row 4 of 1, 4, 5, 2 is supply 2.
    QTest::newRow("Sel AdmModSum") << false << "AdmModSum" << 0 << 0 << "" << 0 << QList<int>{1, 4, 5, 2} << 4
                                   << "CargarSuministro(2)";
    // The subkey picks the call. "Nuevo" leaves the cost out, and any other subkey makes no call.
    QTest::newRow("Sel AdmHerCon Original")
        << false << "AdmHerCon" << 0 << 0 << "Original" << 0 << QList<int>{1, 4, 5, 2} << 1
        << "CargarSuministroOriginal(" + paracetamol + "|10.50)";
    QTest::newRow("Sel AdmHerCon Nuevo") << false << "AdmHerCon" << 0 << 0 << "Nuevo" << 0 << QList<int>{1, 4, 5, 2}
                                         << 1 << "CargarSuministroNuevo(" + paracetamol + ")";
    QTest::newRow("Sel AdmHerCon otra") << false << "AdmHerCon" << 0 << 0 << "Duplicado" << 0 << QList<int>{1, 4, 5, 2}
                                        << 1 << "";
    // A key that is not among the supplies' callers still closes the list after accepting, without
    // a call.
    QTest::newRow("Sel ajena") << false << "AdmModPac" << 0 << 0 << "" << 0 << QList<int>{1, 4, 5, 2} << 1 << "";

    // Source 1 with no programme gives services 1 and 2 only. Row 2 is HEMOGRAMA, sent without its
    // cost.
    for (const char* c : {"UsoRrs", "DisDesRrs", "AdmModRre"})
      QTest::addRow("Pre %s", c) << true << c << 1 << 0 << "" << 0 << QList<int>{1, 2} << 2
                                 << "CargarPrestacion(2|P02|HEMOGRAMA)";
    // Source 2 with programme 110 gives only service 4.
    for (const char* c : {"UsoRrp", "DisDesRrp"})
      QTest::addRow("Pre %s", c) << true << c << 2 << 110 << "" << 0 << QList<int>{4} << 1
                                 << "CargarPrestacion(4|P04|CONSULTA TB)";
    // Laboratory keys list only P02 (PreSts 2), and the call adds its cost, 30.
    for (const char* c : {"UsoPreLab", "AdmModPreLab"})
      QTest::addRow("Pre %s", c) << true << c << 1 << 0 << "" << 0 << QList<int>{2} << 1
                                 << "CargarPrestacion(2|P02|HEMOGRAMA|30)";
    // No service has these kinds, so the list opens empty, shows the empty notice and keeps its
    // button enabled.
    for (const char* c : {"UsoPreIma", "AdmModPreIma", "UsoPreSer", "AdmModPreSer", "UsoPrePro", "AdmModPrePro"})
      QTest::addRow("Pre %s", c) << true << c << 1 << 0 << "" << 0 << QList<int>{} << 0 << "";
    for (const char* c : {"UsoPreTra", "AdmModPreTra"})
      QTest::addRow("Pre %s", c) << true << c << 1 << 0 << "" << 0 << QList<int>{3} << 1
                                 << "CargarPrestacion(3|P03|TRASLADO|100)";
    // A key outside the services' callers lists services 1, 2 and 3, and accepting makes no call.
    QTest::newRow("Pre ajena") << true << "AlmEnt" << 1 << 0 << "" << 0 << QList<int>{1, 2, 3} << 1 << "";
  }
  void claves() {
    QFETCH(bool, servicios);
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QString, subclave);
    QFETCH(int, consumoDirecto);
    QFETCH(QList<int>, ids);
    QFETCH(int, fila);
    QFETCH(QString, llamada);
    // Must be set before the list opens; only the DisDesFra rows set it to something other than 0.
    OpcionesEstablecimiento[4] = consumoDirecto;
    // A caller window under the same key gives the recorded call a receiver.
    AbrirLlamadora(clave);
    // The empty notice shows while the list opens, so its answer has to be queued beforehand.
    if (ids.isEmpty()) respuestas::Aceptar();
    FrmOtrLis* v = Abrir(servicios, clave, fuente, programa, subclave);
    QCOMPARE(Ids(*v->VfxLis), ids);
    // The first width of 0 keeps the key column out of sight in both lists.
    QCOMPARE(apoyo::AnchosGrilla(*v->VfxLis),
             servicios ? (QList<int>{0, 700, 7500, 600, 3500, 1500}) : (QList<int>{0, 900, 6000, 3000, 2980, 900}));
    if (ids.isEmpty()) {
      QCOMPARE(Textos(), QStringList{QStringLiteral("No hay servicios seleccionados.")});
      QVERIFY(v->CmdBoton->isEnabled());
      return;
    }
    // Accepts the 1-based row. Descargada must hold even in the rows where no call is expected.
    Aceptar(v, fila);
    QCOMPARE(Llamadas(), llamada.isEmpty() ? QStringList{} : QStringList{llamada});
    QVERIFY(v->Descargada());
  }

  // columna indexes CboCol and texto is typed into the search box. tres fills the other search
  // choices, and mientras sets ChkBus.
  void busquedas_data() {
    QTest::addColumn<bool>("servicios");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("tres");
    QTest::addColumn<bool>("mientras");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("Sel codigo") << false << 0 << "M0" << QStringList{} << false << QList<int>{1};
    QTest::newRow("Sel suministro") << false << 1 << "" << QStringList{"", "FRA"} << false << QList<int>{5, 2};
    QTest::newRow("Sel esencial") << false << 2 << "" << QStringList{"", "FRA"} << false << QList<int>{5};
    QTest::newRow("Sel no esencial") << false << 3 << "" << QStringList{} << false << QList<int>{2};
    // With an exact cost only "10" matches, so only supply 5 comes back.
    QTest::newRow("Sel costo exacto") << false << 4 << "10" << QStringList{} << false << QList<int>{5};
    // While typing, "10" also matches paracetamol's 10.50, giving 1 and 5.
    QTest::newRow("Sel costo al escribir") << false << 4 << "10" << QStringList{} << true << QList<int>{1, 5};
    QTest::newRow("Pre codigo") << true << 0 << "P02" << QStringList{} << false << QList<int>{2};
    QTest::newRow("Pre servicio") << true << 1 << "" << QStringList{"", "LAB", "GEN"} << false << QList<int>{2};
    // No service costs exactly 1.
    QTest::newRow("Pre costo exacto") << true << 2 << "1" << QStringList{} << false << QList<int>{};
    // While typing, "1" matches 15 and 100 (services 1 and 3) but not 30.
    QTest::newRow("Pre costo al escribir") << true << 2 << "1" << QStringList{} << true << QList<int>{1, 3};
  }
  void busquedas() {
    QFETCH(bool, servicios);
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(QStringList, tres);
    QFETCH(bool, mientras);
    QFETCH(QList<int>, ids);
    // Opened under source 1 so that both lists have several rows to search.
    FrmOtrLis* v = Abrir(servicios, QStringLiteral("AlmEnt"), 1, 0);
    v->ChkBus->setChecked(mientras);
    if (ids.isEmpty() || mientras) {
      // Every typed character can run a search and show a notice, so twelve answers are queued.
      // The unused ones are dropped by respuestas::Limpiar after the checks.
      for (int i = 0; i < 12; ++i) respuestas::Aceptar();
    }
    // Textos() gathers every box shown so far, which is why the check reads the last one.
    Buscar(v, columna, texto, tres);
    QCOMPARE(Ids(*v->VfxLis), ids);
    if (ids.isEmpty()) QCOMPARE(Textos().last(), QStringLiteral("No hay servicios con esa búsqueda."));
    respuestas::Limpiar();
    // Each list remembers the column the user chose.
    QCOMPARE(servicios ? ColumnaBusquedaPre : ColumnaBusquedaSel, columna);
  }

  // Delete takes a supply out unless its last pharmacy balance is 1 or
  // more; the search stays usable when the last row goes.
  void quitarSuministro_data() {
    // Supply 1 is shared and still has a balance. Supply 4 has no ledger rows. Supply 5's last
    // balance is 0.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("quitado");
    QTest::newRow("con saldo") << 1 << false;
    QTest::newRow("sin movimientos") << 4 << true;
    QTest::newRow("saldo vuelto a cero") << 5 << true;
  }
  void quitarSuministro() {
    QFETCH(int, id);
    QFETCH(bool, quitado);
    FrmOtrLis* v = Abrir(false, QStringLiteral("AlmEnt"));
    // indexOf is 0-based and ElegirFila takes 1-based rows, hence the +1.
    ElegirFila(v, Ids(*v->VfxLis).indexOf(id) + 1);
    // The first Delete is answered No, so only the question shows and nothing changes.
    respuestas::No();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{QStringLiteral("¿Desea quitar este suministro de la lista de selección?")});
    // The second Delete gets Si to the question and Aceptar to the result or refusal box.
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos().last(), quitado ? QStringLiteral("El suministro se quitó correctamente.")
                                      : QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex "
                                                       "Valorado."));
    // Removing a supply sets SelAct to 0 rather than deleting the row.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT SelAct FROM TblSeleccion WHERE SelId = ?"), {id}).toInt(),
             quitado ? 0 : 1);
    QCOMPARE(Ids(*v->VfxLis).contains(id), !quitado);
  }

  void quitarServicio() {
    FrmOtrLis* v = Abrir(true, QStringLiteral("UsoPreLab"), 1, 0);
    QCOMPARE(Ids(*v->VfxLis), QList<int>{2});
    ElegirFila(v, 1);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), (QStringList{QStringLiteral("¿Desea quitar este servicio de la lista de selección?"),
                                    QStringLiteral("El servicio se quitó correctamente.")}));
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT PreAct FROM TblPrestacion WHERE PreId = 2")).toInt(), 0);
    // The grid still reports 1 row after its only service goes, and the search column box stays
    // enabled.
    QCOMPARE(v->VfxLis->Rows(), 1);
    QVERIFY(v->CboCol->isEnabled());
  }

  // Every text fits its box, under each search column.
  void textosCaben() {
    for (bool servicios : {true, false}) {
      FrmOtrLis* v = Abrir(servicios, QStringLiteral("AlmEnt"), 1, 0);
      QVERIFY(v->VfxLis->Rows() > 1);
      for (int i = 0; i < v->CboCol->count(); ++i) {
        v->CboCol->setCurrentIndex(i);
        // Lets the layout settle after the column change before the texts are measured.
        QApplication::processEvents();
        const auto cortados = apoyo::TextosCortados(v);
        QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(v->objectName(), cortados)));
      }
      // Deletes the first list so that the second Abrir replaces it; cleanup then finds a null
      // pointer.
      delete lista_.data();
    }
  }

  void tituloServicios_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("S") << 1 << "Lista de Selección de Servicios";
    QTest::newRow("P") << 2 << "Lista de Selección de Servicios PROGRAMA";
  }
  void tituloServicios() {
    QFETCH(int, fuente);
    QFETCH(QString, titulo);
    // Source 2 is opened with programme 110, the one the fixture's programme service uses.
    FrmOtrLis* v = Abrir(true, QStringLiteral("UsoRrp"), fuente, fuente == 2 ? 110 : 0);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->PicTit != nullptr, true);
  }

  // "&Seleccionar" closes the list without a call and opens the selection
  // dialog (through the window registry), the supplies' of the kind chosen
  // in its menu.
  void seleccionar_data() {
    QTest::addColumn<bool>("servicios");
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("suministros") << false << "FrmOtrSelSum";
    QTest::newRow("servicios") << true << "FrmOtrSelPre";
  }
  void seleccionar() {
    QFETCH(bool, servicios);
    QFETCH(QString, dialogo);
    RegistrarVentanasSeleccion();
    OpcionActual = QStringLiteral("UsoRrs");
    IdFinanciamiento = 1;
    AbrirLlamadora(OpcionActual);
    QString abierto;
    int codigo = -1;
    // The dialog is modal and runs its own loop, so a timer polls every 20 ms for it. It records
    // the dialog's name and CodigoMenu, then closes it so the test can go on.
    QTimer vigia;
    vigia.setInterval(20);
    // The lambda captures the locals by reference; they live until the function returns, which is
    // after QTRY_COMPARE has stopped waiting.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != dialogo) return;
      abierto = modal->objectName();
      codigo = CodigoMenu;
      modal->close();
    });
    AlMostrar([&] {
      FrmOtrLis* v = Lista(servicios ? QStringLiteral("FrmOtrLisPre") : QStringLiteral("FrmOtrLisSel"));
      QVERIFY(v);
      // Only the supplies list picks a kind from its menu. The code 2 checked below comes from
      // this choice.
      if (!servicios) rm::Elegir(QStringLiteral("MnuSumInsEse"));
      vigia.start();
      // Each dialog says at its load that the national list of its kind
      // has not been loaded in this facility.
      respuestas::Aceptar();
      v->CmdBoton->click();
    });
    // Opens the list through its show function. The AlMostrar callback above then drives it once
    // it appears.
    if (servicios)
      MostrarListaPrestaciones();
    else
      MostrarListaSeleccion();
    // Waits, up to QTRY's timeout, until the timer has seen the expected dialog.
    QTRY_COMPARE(abierto, dialogo);
    if (!servicios) QCOMPARE(codigo, 2);
    QVERIFY(Llamadas().isEmpty());
    // After "&Seleccionar" the list must no longer be loaded under its name.
    QCOMPARE(FrmOtrLis::Cargada(servicios ? QStringLiteral("FrmOtrLisPre") : QStringLiteral("FrmOtrLisSel")), nullptr);
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisSel);
#include "tst_frm_otr_lis_sel.moc"
