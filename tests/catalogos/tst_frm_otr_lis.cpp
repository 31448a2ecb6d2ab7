// The pick lists as the windows that open them use them: a caller writes its
// key (and its source, programme or sub-key) and shows the list; the user
// searches by a column, chooses a row in the grid and accepts, and the row
// arrives at the caller's receiver. Each list is opened under each of its
// callers' keys and checked for the rows it offers, its grid's widths, its
// search columns, its empty messages and the call it makes; then Delete
// (inactivation, deletion, the placeholder refused), the register window
// handing a saved record back, the list shown again from inside its
// callback, and the frame's keys and colours.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoListas.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListaClasificaciones.h"
#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaLotes.h"
#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaPrescriptores.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
using namespace prueba_listas;
using listas::DescripcionLista;

namespace {

using Describir = DescripcionLista (*)();

// Maps the three-letter list name used by the tests' rows to the function that describes that
// list. Any name not matched here, including "Pac", falls through to the patients list. Abrir
// calls the returned function to build the list.
Describir Descriptor(const QString& lista) {
  if (lista == QLatin1String("Psr")) return listas::ListaPrescriptores;
  if (lista == QLatin1String("Dia")) return listas::ListaDiagnosticos;
  if (lista == QLatin1String("Lot")) return listas::ListaLotes;
  if (lista == QLatin1String("Cla")) return listas::ListaClasificaciones;
  if (lista == QLatin1String("Sel")) return listas::ListaSeleccion;
  return listas::ListaPacientes;
}

// Reads column 0 of the grid as text and converts each cell with toInt. A cell that is not a
// number also gives 0, the same as the placeholder id 0. The tests treat Rows() as one more than
// the ids returned here: 615 asserts this, and 741 shows an emptied grid with Rows() of 1.
QList<int> Ids(const Grilla& g) {
  QList<int> ids;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) ids << t.toInt();
  return ids;
}

using apoyo::Textos;

}  // namespace

// Qt Test fixture. Each private slot is a test. init and cleanup run around every test, and a
// slot's "_data" companion supplies the rows it reads with QFETCH.
class PruebaFrmOtrLis : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer becomes null when the list is destroyed, so delete lista_.data() in cleanup and in
  // the tests deletes nothing when the list is already gone.
  QPointer<FrmOtrLis> lista_;

  // The list made and loaded as its callers load it, shown and active.
  FrmOtrLis* Abrir(const QString& lista, const QString& clave, int fuente = 0, int programa = 0,
                   const QString& subclave = QString()) {
    // The caller's key and its source, programme and sub-key are global state, written before the
    // list is built and shown. The claves rows depend on them: "Dia UsoRrp" with source 2 and
    // programme 110 offers only id 3, while source 3 offers ids 1, 2 and 0.
    OpcionActual = clave;
    IdFinanciamiento = fuente;
    IdPrograma = programa;
    TipoEstablecimiento = subclave;
    // Descriptor returns a function pointer, and the trailing call produces the DescripcionLista
    // that the constructor receives.
    lista_ = new FrmOtrLis(Descriptor(lista)());
    // The list is shown and activated here, so each test starts with its rows already loaded and
    // its empty-load message already answered.
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    // Popup menu answers are switched on and emptied, so the test's rm::Elegir and rm::Descartar
    // calls are the only answers, and cleanup can report any popup that was not scripted.
    rm::Activar();
    rm::Limpiar();
    // Windows registered by an earlier test are forgotten, so a register window only exists where
    // RegistrarVentana is called. registroNoDisponible relies on this.
    OlvidarVentanas();
    // Reloads the shared test data, so deletions, inactivations and triggers from an earlier test
    // never leak into the next.
    LlenarDatos();
    Llamadas().clear();
    // Clears the callback a caller window runs on receipt, so mostradaDeNuevo's re-showing handler
    // cannot fire in another test.
    VentanaLlamadora::alRecibir = nullptr;
    RegistroPrueba::abiertos.clear();
    // Tests write these remembered options: cajasYColumnas stores column 4 for patients and
    // buscarAlEscribir turns on search-while-typing. They are reset so each test opens with column
    // 0 (patients), column 1 (diagnoses) and the option off.
    OpcionBusqueda = 0;
    ColumnaBusquedaDia = 1;
    ColumnaBusquedaPac = 0;
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
    FinanciamientoV = QStringLiteral("V");
  }

  void cleanup() {
    // Deletes the list if it still exists. When it already unloaded and was destroyed, the
    // QPointer is null and the delete does nothing.
    delete lista_.data();
    // Caller windows opened by AbrirLlamadora are top-level widgets of type VentanaLlamadora. They
    // are removed here so the next test's receiver lookup finds only its own window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<VentanaLlamadora*>(w)) delete w;
    }
    OlvidarVentanas();
    VentanaLlamadora::alRecibir = nullptr;
    // Unexpected popups are collected before rm::Limpiar empties them. The check waits until after
    // the teardown, because a failed QVERIFY returns at once and would skip the rest of cleanup.
    const QStringList inesperados = rm::Inesperados();
    rm::Limpiar();
    rm::Desactivar();
    OpcionActual.clear();
    TipoEstablecimiento.clear();
    IdFinanciamiento = 0;
    IdPrograma = 0;
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // ---- Each list under each caller key ---------------------------------------------------------

  void claves_data() {
    // One row per list and caller key: the ids offered in grid order, the column widths, the
    // 1-based row to accept, and the call the caller should receive. An empty "llamada" means no
    // call.
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("subclave");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("anchos");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("llamada");

    // Prescriber widths under the document keys and under an unrelated key.
    const QList<int> psr{0, 3800, 5000, 2000, 3000, 0, 0};
    // Under AdmModPsr the fifth width shrinks from 3000 to 2680, and the last column takes the 320
    // removed. The total width stays the same.
    const QList<int> psrMod{0, 3800, 5000, 2000, 2680, 0, 320};
    // The expected text is the receiver's name followed by the row's fields joined by "|".
    const QString juan = QStringLiteral("CargarPrescriptor(1|JUAN PEREZ LOPEZ|1)");
    // Under these four keys the list offers ids 1 and 2 only. Accepting row 1 hands prescriber 1
    // over.
    for (const char* c : {"UsoRrs", "UsoRrp", "DisDesRrs", "DisDesRrp"})
      QTest::addRow("Psr %s", c) << "Psr" << c << 0 << 0 << "" << QList<int>{1, 2} << psr << 1 << juan;
    // These keys also offer the placeholder id 0 as a third row. Accepting row 3 hands it over
    // with its placeholder name.
    for (const char* c : {"UsoRrv", "DisDesRrv", "AdmModRre"})
      QTest::addRow("Psr %s", c) << "Psr" << c << 0 << 0 << "" << QList<int>{1, 2, 0} << psr << 3
                                 << "CargarPrescriptor(0|Sin Prescriptor Definido|1)";
    // The modification key also offers id 3. The call carries only the chosen id: row 2 gives id
    // 2.
    QTest::newRow("Psr AdmModPsr") << "Psr"
                                   << "AdmModPsr" << 0 << 0 << "" << QList<int>{1, 2, 3} << psrMod << 2
                                   << "CargarPrescriptor(2)";
    // An unrelated key offers every row, including 0 and 3, and accepting makes no call, as the
    // empty expected call asserts.
    QTest::newRow("Psr ajena") << "Psr"
                               << "AlmEnt" << 0 << 0 << "" << QList<int>{1, 2, 0, 3} << psr << 1 << "";

    const QList<int> dia{0, 900, 8900, 3000, 1000, 0, 0, 0};
    // As with prescribers, the modification layout moves 320 out of one column (8900 becomes 8580)
    // into column 5.
    const QList<int> diaMod{0, 900, 8580, 3000, 1000, 320, 0, 0};
    for (const char* c : {"UsoRrv", "DisDesRrv"})
      QTest::addRow("Dia %s", c) << "Dia" << c << 3 << 0 << "" << QList<int>{1, 2, 0} << dia << 2
                                 << "CargarPrestacion(2|A01|FIEBRE TIFOIDEA)";
    // Source 2 with programme 110 narrows the list to id 3 alone, so row 1 is that diagnosis.
    for (const char* c : {"UsoRrp", "DisDesRrp", "AdmModRre"})
      QTest::addRow("Dia %s", c) << "Dia" << c << 2 << 110 << "" << QList<int>{3} << dia << 1
                                 << "CargarPrestacion(3|B20|VIH)";
    // Under these keys the call carries a fourth field after the diagnosis name.
    for (const char* c : {"UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "UsoPreTra", "AdmModPreLab",
                          "AdmModPreIma", "AdmModPreSer", "AdmModPrePro", "AdmModPreTra"})
      QTest::addRow("Dia %s", c) << "Dia" << c << 3 << 0 << "" << QList<int>{1, 2, 0} << dia << 1
                                 << "CargarPrestacion(1|A00|COLERA|10)";
    // Under AdmModDia the order is 1, 2, 4, 3, so row 3 is id 4.
    QTest::newRow("Dia AdmModDia") << "Dia"
                                   << "AdmModDia" << 0 << 0 << "" << QList<int>{1, 2, 4, 3} << diaMod << 3
                                   << "CargarDiagnostico(4)";
    QTest::newRow("Dia ajena") << "Dia"
                               << "AlmEnt" << 0 << 0 << "" << QList<int>{1, 2, 4, 0, 3} << dia << 1 << "";

    // Lots appear as id 2 then id 1, so row 2 is lot 1 under both keys.
    QTest::newRow("Lot AdmModLot") << "Lot"
                                   << "AdmModLot" << 0 << 0 << "" << QList<int>{2, 1}
                                   << QList<int>{0, 2000, 1000, 900, 4880, 2500, 2500} << 2 << "CargarLote(1)";
    QTest::newRow("Lot ajena") << "Lot"
                               << "AlmEnt" << 0 << 0 << "" << QList<int>{2, 1}
                               << QList<int>{0, 2000, 1000, 900, 4880, 2500, 2500} << 1 << "";

    // Classifications use the same widths under every key.
    const QList<int> cla{500, 3450, 1680, 1050};
    QTest::newRow("Cla Sum") << "Cla"
                             << "AdmModClaSum" << 0 << 0 << "" << QList<int>{10, 1} << cla << 2
                             << "CargarSumunistros(1|ANTIBIOTICOS|ATB)";
    QTest::newRow("Cla Pac") << "Cla"
                             << "AdmModClaPac" << 0 << 0 << "" << QList<int>{2} << cla << 1
                             << "CargarPacientes(2|CRONICOS|CRO)";
    // These two keys find no classifications. The row's empty ids make claves answer the
    // empty-load message and check only that "&Aceptar" is disabled.
    QTest::newRow("Cla Pre") << "Cla"
                             << "AdmModClaPre" << 0 << 0 << "" << QList<int>{} << cla << 0 << "";
    QTest::newRow("Cla Dia") << "Cla"
                             << "AdmModClaDia" << 0 << 0 << "" << QList<int>{} << cla << 0 << "";
    // The unrelated key offers classifications 10, 1 and 2 together.
    QTest::newRow("Cla ajena") << "Cla"
                               << "AlmEnt" << 0 << 0 << "" << QList<int>{10, 1, 2} << cla << 3 << "";

    const QList<int> pac{0, 2800, 4000, 2000, 2000, 2000, 0, 1000, 0, 0};
    // The patients modification layout takes 320 from column 2 (4000 becomes 3680) and gives it to
    // the last column.
    const QList<int> pacMod{0, 2800, 3680, 2000, 2000, 2000, 0, 1000, 0, 320};
    for (const char* c : {"UsoRrs", "UsoRrp", "DisDesRrs", "DisDesRrp"})
      QTest::addRow("Pac %s", c) << "Pac" << c << 0 << 0 << "" << QList<int>{2, 1} << pac << 1
                                 << "CargarPaciente(2|JOSE QUISPE CHOQUE|M|05/10/1985|0)";
    // Under these keys id 0 comes first, so row 3 is patient 1.
    for (const char* c : {"UsoRrv", "DisDesRrv", "AdmModRre"})
      QTest::addRow("Pac %s", c) << "Pac" << c << 0 << 0 << "" << QList<int>{0, 2, 1} << pac << 3
                                 << "CargarPaciente(1|MARIA QUISPE MAMANI|F|15/01/1990|1)";
    // These keys send a longer call, with two extra fields between sex and birth date.
    for (const char* c : {"UsoPreTra", "AdmModPreTra"})
      QTest::addRow("Pac %s", c) << "Pac" << c << 0 << 0 << "" << QList<int>{2, 1} << pac << 2
                                 << "CargarPaciente(1|MARIA QUISPE MAMANI|F|AF100|OT1|15/01/1990|1)";
    QTest::newRow("Pac AdmModPac") << "Pac"
                                   << "AdmModPac" << 0 << 0 << "" << QList<int>{3, 2, 1} << pacMod << 1
                                   << "CargarPaciente(3)";
    // The sub-key, written to TipoEstablecimiento, selects the receiver name: "Original" gives
    // CargarPacienteOriginal, and the next row gives CargarPacienteDuplicado.
    QTest::newRow("Pac AdmHerCon Original") << "Pac"
                                            << "AdmHerCon" << 0 << 0 << "Original" << QList<int>{2, 1} << pac << 2
                                            << "CargarPacienteOriginal(1|MARIA QUISPE MAMANI, 4455 LPZ, F, 15/01/1990)";
    QTest::newRow("Pac AdmHerCon Duplicado")
        << "Pac"
        << "AdmHerCon" << 0 << 0 << "Duplicado" << QList<int>{2, 1} << pac << 1
        << "CargarPacienteDuplicado(2|JOSE QUISPE CHOQUE, 7788 CBA, M, 05/10/1985)";
    QTest::newRow("Pac ajena") << "Pac"
                               << "AlmEnt" << 0 << 0 << "" << QList<int>{3, 0, 2, 1} << pac << 1 << "";
  }
  void claves() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QString, subclave);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, anchos);
    QFETCH(int, fila);
    QFETCH(QString, llamada);
    // A caller window for the key is opened first, so accepting has a receiver. sinReceptor covers
    // the case without one.
    AbrirLlamadora(clave);
    // An empty list shows a message while loading, so its answer is queued before the list opens.
    if (ids.isEmpty()) respuestas::Aceptar();
    FrmOtrLis* v = Abrir(lista, clave, fuente, programa, subclave);
    QCOMPARE(Ids(*v->VfxLis), ids);
    QCOMPARE(apoyo::AnchosGrilla(*v->VfxLis), anchos);
    if (ids.isEmpty()) {
      QVERIFY(!v->CmdAceptar->isEnabled());
      return;
    }
    // The helper chooses the 1-based row and accepts it.
    Aceptar(v, fila);
    QCOMPARE(Llamadas(), llamada.isEmpty() ? QStringList{} : QStringList{llamada});
    // The list has unloaded, and the caller's key is as the caller left it.
    QVERIFY(v->Descargada());
    QVERIFY(!v->isVisible());
    QCOMPARE(OpcionActual, clave);
  }

  // ---- Search columns --------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("tres");
    QTest::addColumn<bool>("mientras");
    QTest::addColumn<QList<int>>("ids");
    // "tres" holds the texts for columns that search with several boxes, and "texto" is the single
    // box's text. "sin" marks a single-box column.
    const QStringList sin;
    QTest::newRow("Psr nombres") << "Psr"
                                 << "AlmEnt" << 0 << "" << QStringList{"", "PER"} << false << QList<int>{1, 2};
    QTest::newRow("Psr tres cajas") << "Psr"
                                    << "AlmEnt" << 0 << "" << QStringList{"an", "pe", "ma"} << false << QList<int>{2};
    QTest::newRow("Psr documento") << "Psr"
                                   << "AlmEnt" << 1 << "22" << sin << false << QList<int>{2};
    // Compare with "Psr documento": "22" finds id 2, but "222 CBA" finds nothing.
    QTest::newRow("Psr documento sin sigla") << "Psr"
                                             << "AlmEnt" << 1 << "222 CBA" << sin << false << QList<int>{};
    QTest::newRow("Psr profesion") << "Psr"
                                   << "AlmEnt" << 2 << "MED" << sin << false << QList<int>{1, 3};
    QTest::newRow("Dia codigo") << "Dia"
                                << "AlmEnt" << 0 << "A0" << sin << false << QList<int>{1, 2};
    QTest::newRow("Dia nombre") << "Dia"
                                << "AlmEnt" << 1 << "" << QStringList{"fie"} << false << QList<int>{2};
    QTest::newRow("Dia costo exacto") << "Dia"
                                      << "AlmEnt" << 2 << "10" << sin << false << QList<int>{1};
    // The same text "10" finds only id 1 on a normal search, but ids 1 and 3 when
    // search-while-typing is on.
    QTest::newRow("Dia costo al escribir") << "Dia"
                                           << "AlmEnt" << 2 << "10" << sin << true << QList<int>{1, 3};
    QTest::newRow("Dia cod/dia/cos") << "Dia"
                                     << "AlmEnt" << 3 << "" << QStringList{"A", "F", "15"} << false << QList<int>{2};
    QTest::newRow("Lot numero") << "Lot"
                                << "AlmEnt" << 0 << "L-A" << sin << false << QList<int>{1};
    // A day of "1" finds ids 2 and 1. 299 shows that for patients "01" finds nothing, where "1"
    // (297) finds ids 3, 0 and 1.
    QTest::newRow("Lot dia 1") << "Lot"
                               << "AlmEnt" << 1 << "" << QStringList{"1"} << false << QList<int>{2, 1};
    QTest::newRow("Lot anio") << "Lot"
                              << "AlmEnt" << 1 << "" << QStringList{"", "", "2027"} << false << QList<int>{1};
    QTest::newRow("Lot mes 01") << "Lot"
                                << "AlmEnt" << 1 << "" << QStringList{"", "01"} << false << QList<int>{};
    QTest::newRow("Lot codigo") << "Lot"
                                << "AlmEnt" << 2 << "N0" << sin << false << QList<int>{2};
    QTest::newRow("Lot suministro") << "Lot"
                                    << "AlmEnt" << 3 << "" << QStringList{"PARA", "TAB", "500"} << false
                                    << QList<int>{1};
    // Columns 4 and 5 take no text. Choosing the column alone filters lots 1 and 2 apart.
    QTest::newRow("Lot esencial") << "Lot"
                                  << "AlmEnt" << 4 << "" << sin << false << QList<int>{1};
    QTest::newRow("Lot no esencial") << "Lot"
                                     << "AlmEnt" << 5 << "" << sin << false << QList<int>{2};
    QTest::newRow("Cla numero") << "Cla"
                                << "AdmModClaSum" << 0 << "1" << sin << false << QList<int>{10, 1};
    QTest::newRow("Cla nombre") << "Cla"
                                << "AlmEnt" << 1 << "CRO" << sin << false << QList<int>{2};
    QTest::newRow("Cla siglas") << "Cla"
                                << "AlmEnt" << 2 << "A" << sin << false << QList<int>{10, 1};
    QTest::newRow("Pac nombre") << "Pac"
                                << "AlmEnt" << 0 << "" << QStringList{"", "QUI", "MAM"} << false << QList<int>{1};
    QTest::newRow("Pac documento") << "Pac"
                                   << "AlmEnt" << 1 << "77" << sin << false << QList<int>{2};
    QTest::newRow("Pac dia 1") << "Pac"
                               << "AlmEnt" << 2 << "" << QStringList{"1"} << false << QList<int>{3, 0, 1};
    QTest::newRow("Pac dia 01") << "Pac"
                                << "AlmEnt" << 2 << "" << QStringList{"01"} << false << QList<int>{};
    QTest::newRow("Pac mes 1") << "Pac"
                               << "AlmEnt" << 2 << "" << QStringList{"", "1"} << false << QList<int>{3, 0, 2, 1};
    QTest::newRow("Pac anio") << "Pac"
                              << "AlmEnt" << 2 << "" << QStringList{"", "", "198"} << false << QList<int>{2};
    QTest::newRow("Pac afiliacion") << "Pac"
                                    << "AlmEnt" << 3 << "AF1" << sin << false << QList<int>{1};
    QTest::newRow("Pac otro exacto") << "Pac"
                                     << "AlmEnt" << 4 << "OT1" << sin << false << QList<int>{1};
    QTest::newRow("Pac otro al escribir") << "Pac"
                                          << "AlmEnt" << 4 << "OT1" << sin << true << QList<int>{3, 2, 1};
    // "%" finds no patient, so it is matched as a literal character rather than as a pattern.
    QTest::newRow("Pac comodin literal") << "Pac"
                                         << "AlmEnt" << 1 << "%" << sin << false << QList<int>{};
  }
  void busquedas() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(QStringList, tres);
    QFETCH(bool, mientras);
    QFETCH(QList<int>, ids);
    FrmOtrLis* v = Abrir(lista, clave);
    // The option is set before typing, because with it on each keystroke searches.
    v->ChkBus->setChecked(mientras);
    // With the option on, every keystroke searches; the last one counts.
    if (ids.isEmpty() || mientras) {
      // Each keystroke, or the final search, may show the no-results message, so twelve answers
      // are queued. Answers left over are cleared at the end of the test.
      for (int i = 0; i < 12; ++i) respuestas::Aceptar();
    }
    Buscar(v, columna, texto, tres);
    QCOMPARE(Ids(*v->VfxLis), ids);
    if (ids.isEmpty()) {
      // A search with no results ends on an information message, unlike the critical and warning
      // icons used elsewhere.
      QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Informacion);
      QVERIFY(respuestas::Mostrados().last().texto.contains(QStringLiteral("con esa búsqueda.")));
      // A search that finds nothing leaves the search usable.
      QVERIFY(v->CboCol->isEnabled());
    }
    respuestas::Limpiar();
  }

  // The search boxes by column, the remembered column and the typed and
  // pasted texts.
  void cajasYColumnas() {
    // Index 2 is stored as the patients' remembered column. The list opens on it, and that column
    // searches with the three boxes rather than the single one.
    ColumnaBusquedaPac = 2;
    FrmOtrLis* v = Abrir(QStringLiteral("Pac"), QStringLiteral("AlmEnt"));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Fecha de Nacimiento"));
    QVERIFY(v->TxtBu1->isVisible() && !v->TxtBus->isVisible());
    apoyo::Elegir(v->CboCol, QStringLiteral("Otro registro"));
    QVERIFY(v->TxtBus->isVisible() && !v->TxtBu1->isVisible());
    // Choosing "Otro registro" writes its index, 4, back to the remembered column.
    QCOMPARE(ColumnaBusquedaPac, 4);
    QCOMPARE(v->CboCol->itemText(3), QStringLiteral("Códifo de Afiliación"));
    // Lower case becomes upper case, quotes never enter, typed or pasted.
    apoyo::Reescribir(v->TxtBus, QStringLiteral("o't\"1"));
    QCOMPARE(v->TxtBus->text(), QStringLiteral("OT1"));
    v->TxtBus->clear();
    // insert goes the paste path rather than the keystroke path, so both are checked against the
    // same result.
    v->TxtBus->insert(QStringLiteral("ot'1"));
    QCOMPARE(v->TxtBus->text(), QStringLiteral("OT1"));
    // Enter in a box searches, also while "?" is disabled.
    v->ChkBus->setChecked(true);
    // "?" is disabled to show that Enter searches on its own, not by pressing the button. The ids
    // 3, 2, 1 match the "Pac otro al escribir" row.
    v->CmdBuscar->setEnabled(false);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(Ids(*v->VfxLis), (QList<int>{3, 2, 1}));
    // The first list is deleted and lista_ becomes null before the next Abrir replaces it.
    delete lista_.data();
    // The diagnoses list opens on its remembered column and never writes it.
    ColumnaBusquedaDia = 3;
    v = Abrir(QStringLiteral("Dia"), QStringLiteral("AlmEnt"));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Cod/Dia/Cos"));
    apoyo::Elegir(v->CboCol, QStringLiteral("Código"));
    // Choosing "Código" leaves the remembered diagnoses column at 3.
    QCOMPARE(ColumnaBusquedaDia, 3);
    delete lista_.data();
    // The classifications list opens on "Siglas" every time.
    v = Abrir(QStringLiteral("Cla"), QStringLiteral("AlmEnt"));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Siglas"));
    QVERIFY(v->TxtBus->isVisible());
    // findChild returning null means the classifications list has no child with that name.
    QCOMPARE(v->findChild<QPushButton*>(QStringLiteral("CmdRegistrar")), nullptr);
  }

  // Search while typing: F2 in a box turns it on and stores it as the
  // user's option; each change then searches.
  void buscarAlEscribir() {
    QVERIFY(AbrirBaseLocal());
    // User 7 starts with UsuBus 0, so the list opens with the option off. The connection is closed
    // again before the list opens.
    EjecutarSql(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuBus) VALUES (7, 0)"));
    CerrarConexion();
    UsuarioActual = 7;
    FrmOtrLis* v = Abrir(QStringLiteral("Psr"), QStringLiteral("AlmEnt"));
    QVERIFY(!v->ChkBus->isChecked());
    v->TxtBu1->setFocus();
    // F2 is sent while the first search box has the focus.
    QTest::keyClick(v->TxtBu1, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    // While the option is on, "?" is disabled.
    QVERIFY(!v->CmdBuscar->isEnabled());
    QCOMPARE(OpcionBusqueda, 1);
    // The option is written both to the global and to the user's row in TblUsuarios.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 1);
    // Typing "r" in the second box is enough to search: only prescriber 3 remains, and no button
    // is pressed.
    apoyo::Teclear(v->TxtBu2, QStringLiteral("r"));
    QCOMPARE(Ids(*v->VfxLis), (QList<int>{3}));
    // cleanup does not reset the current user, so the test restores it.
    UsuarioActual = 0;
  }

  // ---- Empty lists -----------------------------------------------------------------------------

  void listasVacias_data() {
    // For each list: the table its rows come from, the message of an empty first load, and the
    // message of a search that finds nothing.
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("busqueda");
    QTest::newRow("Psr") << "Psr"
                         << "TblPrescriptores"
                         << "No hay prescriptores registrados."
                         << "No hay prescriptores con esa búsqueda.";
    QTest::newRow("Dia") << "Dia"
                         << "TblDiagnosticos"
                         << "No hay diagnósticos registrados."
                         << "No hay diagnósticos con esa búsqueda.";
    QTest::newRow("Lot") << "Lot"
                         << "TblMovimiento"
                         << "No hay lotes registrados."
                         << "No hay lotes con esa búsqueda.";
    QTest::newRow("Cla") << "Cla"
                         << "TblClasificacion"
                         << "No hay clasificaciones registradas."
                         << "No hay clasificaciones con esa búsqueda.";
    QTest::newRow("Pac") << "Pac"
                         << "TblPacientes"
                         << "No hay pacientes registrados."
                         << "No hay pacientes con esa búsqueda.";
    QTest::newRow("Sel") << "Sel"
                         << "TblSeleccion"
                         << "No hay suministros seleccionados."
                         << "No hay suministros con esa búsqueda.";
  }
  void listasVacias() {
    QFETCH(QString, lista);
    QFETCH(QString, tabla);
    QFETCH(QString, mensaje);
    QFETCH(QString, busqueda);
    // A search that finds nothing: its message, the search still usable.
    FrmOtrLis* v = Abrir(lista, QStringLiteral("AlmEnt"));
    // Answer for the no-results message of the "ZZZ" search.
    respuestas::Aceptar();
    // Column 0 is searched with "ZZZ" both as the single text and as the first box, so the search
    // misses whichever kind of column 0 the list has.
    Buscar(v, 0, QStringLiteral("ZZZ"), {QStringLiteral("ZZZ")});
    QCOMPARE(Textos(), QStringList{busqueda});
    QVERIFY(v->CboCol->isEnabled() && v->CmdBuscar->isEnabled());
    delete lista_.data();
    respuestas::Limpiar();
    // The first load that finds nothing: its message, only the button and
    // "&Cancelar" usable.
    QVERIFY(AbrirBaseLocal());
    // Emptying the list's own table makes the next first load find nothing. Lots read
    // TblMovimiento and classifications read TblClasificacion.
    EjecutarSql(QStringLiteral("DELETE FROM ") + tabla);
    CerrarConexion();
    respuestas::Aceptar();
    v = Abrir(lista, QStringLiteral("AlmEnt"));
    QCOMPARE(Textos(), QStringList{mensaje});
    for (QWidget* w :
         {static_cast<QWidget*>(v->CboCol), static_cast<QWidget*>(v->TxtBus), static_cast<QWidget*>(v->CmdBuscar),
          static_cast<QWidget*>(v->ChkBus), static_cast<QWidget*>(v->VfxLis), static_cast<QWidget*>(v->CmdAceptar)})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(v->CmdCancelar->isEnabled());
    // CmdBoton is null for some lists, so it is checked only when present.
    if (v->CmdBoton) QVERIFY(v->CmdBoton->isEnabled());
    // "&Aceptar" on an empty list closes nothing.
    respuestas::Aceptar();
    // The slot is called directly because clicking a disabled button does nothing. The list must
    // stay loaded.
    v->CmdAceptar_Click();
    QVERIFY(!v->Descargada());
  }

  // ---- The chosen row -----------------------------------------------------------------------------

  // "&Aceptar" right after typing (the grid never had the focus) is
  // refused; the grid's focus chooses row 1 (light grey), a search box's
  // focus unchooses it (white).
  void filaElegida() {
    AbrirLlamadora(QStringLiteral("UsoRrs"));
    FrmOtrLis* v = Abrir(QStringLiteral("Psr"), QStringLiteral("UsoRrs"));
    // Right after opening no row is chosen, and the grid's selection colour is white.
    QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Ninguna);
    QCOMPARE(v->VfxLis->BackColorSel(), colores::Blanco);
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{QStringLiteral("Seleccionar el registro de la lista.")});
    QVERIFY(Llamadas().isEmpty());
    // Down in the first search box moves into the grid, and that alone chooses row 1.
    QTest::keyClick(v->TxtBu1, Qt::Key_Down);
    QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QCOMPARE(v->VfxLis->BackColorSel(), colores::GrisClaro);
    // Once a row is chosen "&Aceptar" is the default button, so Enter accepts.
    QVERIFY(v->CmdAceptar->isDefault());
    v->TxtBu1->setFocus();
    QCOMPARE(v->VfxLis->BackColorSel(), colores::Blanco);
    v->VfxLis->setFocus();
    // Enter in the focused grid accepts row 1 and delivers the call.
    QTest::keyClick(v->VfxLis, Qt::Key_Return);
    QCOMPARE(Llamadas(), QStringList{QStringLiteral("CargarPrescriptor(1|JUAN PEREZ LOPEZ|1)")});
  }

  // A key whose window is not open: the user is told; nothing silent.
  void sinReceptor() {
    // No caller window is opened for UsoRrs, so the accept has no receiver.
    FrmOtrLis* v = Abrir(QStringLiteral("Psr"), QStringLiteral("UsoRrs"));
    respuestas::Aceptar();
    Aceptar(v, 1);
    // Exactly one message, a critical one, and the list unloads anyway instead of staying open.
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    QVERIFY(v->Descargada());
  }

  // Esc in the grid, a box or the combo, and "&Cancelar", close without a call.
  void cerrar_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("grilla") << "VfxLis";
    QTest::newRow("caja") << "TxtBu1";
    QTest::newRow("combo") << "CboCol";
    QTest::newRow("cancelar") << "CmdCancelar";
    QTest::newRow("Enter en cancelar") << "CmdCancelar Enter";
  }
  void cerrar() {
    QFETCH(QString, control);
    AbrirLlamadora(QStringLiteral("UsoRrs"));
    FrmOtrLis* v = Abrir(QStringLiteral("Psr"), QStringLiteral("UsoRrs"));
    // The text before the space is the control's objectName. The " Enter" suffix asks for Return
    // on the focused cancel button instead of a click.
    QWidget* w = v->findChild<QWidget*>(control.section(QLatin1Char(' '), 0, 0));
    if (control.endsWith(QLatin1String(" Enter"))) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Return);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      b->click();
    } else {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Escape);
    }
    QVERIFY(v->Descargada());
    QVERIFY(Llamadas().isEmpty());
  }

  // ---- Delete --------------------------------------------------------------------------------------

  void inactivar_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("fila");
    // "\r" separates the lines of the question text.
    QTest::addColumn<QString>("pregunta");
    // For diagnoses the query concatenates three columns, and all three must read 0 afterwards,
    // giving "000". For prescribers only the active flag is read.
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("prescriptor") << "Psr"
                                 << "UsoRrs" << 0 << 2
                                 << "¿Desea inactivar el prescriptor: (ANA PEREZ MAMANI)?\r\rAVISO:\rSi más adelante "
                                    "desea activar el prescriptor ir a:\rAdministración > Modificaciones > "
                                    "Prescriptores."
                                 << "SELECT PsrAct FROM TblPrescriptores WHERE PsrId = 2"
                                 << "0";
    QTest::newRow("diagnostico") << "Dia"
                                 << "UsoRrv" << 3 << 1
                                 << "¿Desea inactivar el diagnóstico: (A00, COLERA)?\r\rAVISO:\rSi más adelante "
                                    "desea activar el diagnóstico ir a:\rAdministración > Modificaciones > "
                                    "Diagnósticos."
                                 << "SELECT FinId || PrgId || DiaAct FROM TblDiagnosticos WHERE DiaId = 1"
                                 << "000";
  }
  void inactivar() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(int, fila);
    QFETCH(QString, pregunta);
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    FrmOtrLis* v = Abrir(lista, clave, fuente);
    // Row and value counts are taken before any attempt, to compare after each answer.
    const int filas = v->VfxLis->Rows();
    const QString antes = apoyo::ValorBase(consulta).toString();
    // No to the first question, then No to the second: nothing written.
    ElegirFila(v, fila);
    // One No stops at the first question.
    respuestas::No();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos().first(), pregunta);
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Pregunta);
    // Si then No reaches the second question. Textos then holds the first attempt's question at 0,
    // the repeated first question at 1, and the second question at 2.
    respuestas::Si();
    respuestas::No();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QVERIFY(Textos().at(2).startsWith(QStringLiteral("¿Esta totalmente seguro que desea inactivar")));
    QCOMPARE(respuestas::Mostrados().at(2).icono, plataforma::IconoCuadro::Advertencia);
    QCOMPARE(apoyo::ValorBase(consulta).toString(), antes);
    // After a refused inactivation the row stays chosen (light grey).
    QCOMPARE(v->VfxLis->BackColorSel(), colores::GrisClaro);
    // Yes to both: written, the row gone, the grid focused and chosen.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QVERIFY(Textos().last().endsWith(QStringLiteral("se inactivó correctamente.")));
    QCOMPARE(apoyo::ValorBase(consulta).toString(), esperado);
    // The inactivated row leaves the grid, and the grid still has a chosen row.
    QCOMPARE(v->VfxLis->Rows(), filas - 1);
    QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
  }

  // The placeholder record is refused before any question, also for
  // "Modificar".
  void registroNecesario_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("inactivar");
    QTest::addColumn<QString>("modificar");
    // The placeholder message text is compared whole, with this shared ending.
    const QString fin = QStringLiteral(" por que es un registro necesario para el Sistema TALVO.");
    QTest::newRow("prescriptor") << "Psr" << 0 << "MnuRegMod"
                                 << "No se puede inactivar el prescriptor: (Sin Prescriptor Definido)" + fin
                                 << "No se puede modificar el prescriptor: (Sin Prescriptor Definido)" + fin;
    QTest::newRow("diagnostico") << "Dia" << 3 << "MnuDiaMod"
                                 << "No se puede inactivar el diagnóstico: (0, Sin Diagnóstico)" + fin
                                 << "No se puede modificar el diagnóstico: (0, Sin Diagnóstico)" + fin;
    // Patients have no Delete, so the empty "inactivar" expects no message from it.
    QTest::newRow("paciente") << "Pac" << 0 << "MnuPacMod"
                              << ""
                              << "No se puede modificar el paciente: (Sin Paciente Definido)" + fin;
  }
  void registroNecesario() {
    QFETCH(QString, lista);
    QFETCH(int, fuente);
    QFETCH(QString, menu);
    QFETCH(QString, inactivar);
    QFETCH(QString, modificar);
    FrmOtrLis* v = Abrir(lista, QStringLiteral("UsoRrv"), fuente);
    // Converts the placeholder's 0-based position among the ids into a 1-based grid row. For
    // prescribers under UsoRrv the ids are {1, 2, 0}, so the index is 2 and the row is 3.
    const int fila = Ids(*v->VfxLis).indexOf(0) + 1;
    QVERIFY(fila > 0);
    ElegirFila(v, fila);
    // The message is answered only for lists that refuse with one.
    if (!inactivar.isEmpty()) respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), inactivar.isEmpty() ? QStringList{} : QStringList{inactivar});
    // The placeholder row stays: Rows() is still one more than the ids.
    QCOMPARE(v->VfxLis->Rows(), int(Ids(*v->VfxLis).size()) + 1);
    respuestas::Limpiar();
    ElegirFila(v, fila);
    // The menu choice is scripted before CmdBoton shows its popup.
    rm::Elegir(menu);
    respuestas::Aceptar();
    v->CmdBoton->click();
    QCOMPARE(Textos(), QStringList{modificar});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    // The refusal comes before any register window opens.
    QVERIFY(RegistroPrueba::abiertos.isEmpty());
  }

  // Inactivating the last row leaves the search disabled and the focus
  // on "&Cancelar"; deleting a classification removes it and its members.
  void eliminarUltimaClasificacion() {
    FrmOtrLis* v = Abrir(QStringLiteral("Cla"), QStringLiteral("AdmModClaPac"));
    // Under AdmModClaPac only classification 2 is offered, so deleting it empties the grid.
    QCOMPARE(Ids(*v->VfxLis), QList<int>{2});
    ElegirFila(v, 1);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), (QStringList{QStringLiteral("¿Desea eliminar la clasificación: (CRONICOS)?"),
                                    QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: "
                                                   "(CRONICOS)?"),
                                    QStringLiteral("La clasificación se eliminó correctamente.")}));
    // Both the classification row and its members go. Three members of other classifications
    // remain.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT COUNT(*) FROM TblClasificaciones WHERE ClaId = 2")).toInt(), 0);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT COUNT(*) FROM TblClasificacion WHERE ClaId = 2")).toInt(), 0);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT COUNT(*) FROM TblClasificacion")).toInt(), 3);
    // One row left means only the row that Rows() counts beyond the data.
    QCOMPARE(v->VfxLis->Rows(), 1);
    QVERIFY(!v->CboCol->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdCancelar->hasFocus());
  }

  // The two deletes are one transaction: a failing second leaves the
  // members in place.
  void eliminacionAtomica() {
    QVERIFY(AbrirBaseLocal());
    // The trigger makes every delete on TblClasificaciones abort, so the classification delete
    // fails after the members delete.
    EjecutarSql(
        QStringLiteral("CREATE TRIGGER NoBorrar BEFORE DELETE ON TblClasificaciones "
                       "BEGIN SELECT RAISE(ABORT, 'prohibido'); END"));
    CerrarConexion();
    FrmOtrLis* v = Abrir(QStringLiteral("Cla"), QStringLiteral("AdmModClaPac"));
    ElegirFila(v, 1);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    // The member row remaining shows that the members delete was undone along with the failure.
    // The grid keeps its row.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT COUNT(*) FROM TblClasificacion WHERE ClaId = 2")).toInt(), 1);
    QCOMPARE(v->VfxLis->Rows(), 2);
  }

  // Lots and patients have no Delete.
  void sinSupresion_data() {
    QTest::addColumn<QString>("lista");
    QTest::newRow("lotes") << "Lot";
    QTest::newRow("pacientes") << "Pac";
  }
  void sinSupresion() {
    QFETCH(QString, lista);
    FrmOtrLis* v = Abrir(lista, QStringLiteral("AlmEnt"));
    const int filas = v->VfxLis->Rows();
    ElegirFila(v, 1);
    // Delete on these lists neither removes a row nor shows a message.
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(v->VfxLis->Rows(), filas);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // ---- Register and CargarNuevoRegistro ------------------------------------------------------------

  // The registers are not built yet: "Nuevo" says the option is not
  // available and changes nothing.
  void registroNoDisponible() {
    FrmOtrLis* v = Abrir(QStringLiteral("Psr"), QStringLiteral("UsoRrs"));
    // No window was registered for the register in this test, since init forgot them all. "Nuevo"
    // shows one message and the three rows stay.
    rm::Elegir(QStringLiteral("MnuRegNue"));
    respuestas::Aceptar();
    v->CmdBoton->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(v->VfxLis->Rows(), 3);
  }

  // A register that saves shows its record alone, chosen, even when the
  // list was empty; "Modificar" hands the row's key over.
  void nuevoRegistro_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("nuevo");
    QTest::addColumn<QString>("modificar");
    QTest::addColumn<int>("id");
    QTest::newRow("prescriptor") << "Psr"
                                 << "UsoRrs"
                                 << "OtrRegPsr"
                                 << "MnuRegNue"
                                 << "MnuRegMod" << 3;
    QTest::newRow("diagnostico") << "Dia"
                                 << "UsoRrp"
                                 << "OtrRegDia"
                                 << "MnuDiaNue"
                                 << "MnuDiaMod" << 1;
    QTest::newRow("paciente") << "Pac"
                              << "AdmModRre"
                              << "OtrRegPac"
                              << "MnuPacNue"
                              << "MnuPacMod" << 2;
  }
  void nuevoRegistro() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(QString, registro);
    QFETCH(QString, nuevo);
    QFETCH(QString, modificar);
    QFETCH(int, id);
    // The test register is registered under the list's register name. Its static clave is the id
    // it reports as saved.
    RegistrarVentana(registro, [] { return new RegistroPrueba; });
    RegistroPrueba::clave = id;
    // Source 2 and programme 110 are given to every list here, not only to diagnoses.
    FrmOtrLis* v = Abrir(lista, clave, 2, 110);
    // "Modificar" with no row chosen is refused.
    rm::Elegir(modificar);
    respuestas::Aceptar();
    v->CmdBoton->click();
    QCOMPARE(Textos(), QStringList{QStringLiteral("Seleccionar el registro que desea modificar.")});
    QVERIFY(RegistroPrueba::abiertos.isEmpty());
    // Emptied by a search that finds nothing, then "Nuevo".
    respuestas::Aceptar();
    // A search that finds nothing leaves only the counted extra row, so the saved record arrives
    // in an empty grid.
    Buscar(v, 1, QStringLiteral("ZZZ"), {QStringLiteral("ZZZ")});
    QCOMPARE(v->VfxLis->Rows(), 1);
    rm::Elegir(nuevo);
    v->CmdBoton->click();
    // The register records each opening as its mode followed by IdRegistro.
    QCOMPARE(RegistroPrueba::abiertos, QStringList{QStringLiteral("Nuevo %1").arg(IdRegistro)});
    // After "Nuevo" the grid holds only the saved record, already chosen and with accepting
    // enabled.
    QCOMPARE(Ids(*v->VfxLis), QList<int>{id});
    QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QVERIFY(v->VfxLis->isEnabled() && v->CmdAceptar->isEnabled());
    // "Modificar" on the chosen row opens the register on its key.
    rm::Elegir(modificar);
    v->CmdBoton->click();
    QCOMPARE(RegistroPrueba::abiertos.last(), QStringLiteral("Modificar %1").arg(id));
    // "Modificar" hands over the chosen row's id through IdRegistro.
    QCOMPARE(IdRegistro, id);
    // The register button is disabled under the modification keys.
    delete lista_.data();
    // The modification key is "AdmMod" plus the list name, for example "AdmModPsr". Under it the
    // register button is disabled.
    v = Abrir(lista, QStringLiteral("AdmMod") + lista);
    QVERIFY(!v->CmdBoton->isEnabled());
  }

  // CargarNuevoRegistro of the patients list keeps the key's filter: an
  // inactive patient is not handed to a document, but is to the
  // modification.
  void nuevoRegistroFiltrado() {
    FrmOtrLis* v = Abrir(QStringLiteral("Pac"), QStringLiteral("UsoRrs"));
    respuestas::Aceptar();
    // Patient 3 is not offered under UsoRrs (claves shows {2, 1}). Loading it leaves the grid
    // empty and shows a warning.
    v->CargarNuevoRegistro(3);
    QCOMPARE(v->VfxLis->Rows(), 1);
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Advertencia);
    delete lista_.data();
    v = Abrir(QStringLiteral("Pac"), QStringLiteral("AdmModPac"));
    // Under AdmModPac, patient 3 passes the filter and is shown alone.
    v->CargarNuevoRegistro(3);
    QCOMPARE(Ids(*v->VfxLis), QList<int>{3});
    // The prescribers list shows the record whatever its key's filter.
    delete lista_.data();
    v = Abrir(QStringLiteral("Psr"), QStringLiteral("UsoRrs"));
    // Prescriber 3, which is also absent under UsoRrs, is shown regardless.
    v->CargarNuevoRegistro(3);
    QCOMPARE(Ids(*v->VfxLis), QList<int>{3});
  }

  // ---- Shown again from inside the callback --------------------------------------------------------

  // The R/R declines the first patient and shows the list again from
  // inside CargarPaciente: the list reappears with its rows, without a new
  // load, and the second choice arrives too.
  void mostradaDeNuevo() {
    // The key is set directly because MostrarListaPacientes opens the list itself instead of going
    // through Abrir.
    OpcionActual = QStringLiteral("UsoRrs");
    AbrirLlamadora(OpcionActual);
    int vuelta = 0;
    // The caller runs this on each receipt. The first time it shows the list again from inside the
    // call; the second time it returns, which ends the nesting.
    VentanaLlamadora::alRecibir = [&vuelta] {
      if (++vuelta > 1) return;
      // The handler for the re-shown list is registered before the call that shows it, since the
      // handler is what chooses and accepts.
      AlMostrar([] {
        FrmOtrLis* otra = Lista(QStringLiteral("FrmOtrLisPac"));
        QVERIFY(otra);
        QVERIFY(otra->isVisible());
        // The re-shown list still holds only patient 2, the result of the earlier "77" search,
        // showing that it was not loaded again.
        QCOMPARE(Ids(*otra->VfxLis), (QList<int>{2}));
        Aceptar(otra, 1);
      });
      MostrarListaPacientes();
    };
    AlMostrar([] {
      FrmOtrLis* v = Lista(QStringLiteral("FrmOtrLisPac"));
      QVERIFY(v);
      respuestas::Aceptar();
      // The document search "77" leaves patient 2 alone, so Rows() is 2.
      Buscar(v, 1, QStringLiteral("77"));
      QCOMPARE(v->VfxLis->Rows(), 2);
      respuestas::Limpiar();
      Aceptar(v, 1);
    });
    MostrarListaPacientes();
    QCOMPARE(Llamadas(), (QStringList{QStringLiteral("CargarPaciente(2|JOSE QUISPE CHOQUE|M|05/10/1985|0)"),
                                      QStringLiteral("CargarPaciente(2|JOSE QUISPE CHOQUE|M|05/10/1985|0)")}));
    // After both choices the patients list is no longer loaded.
    QCOMPARE(FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisPac")), nullptr);
  }

  // ---- Popups and looks ----------------------------------------------------------------------------

  // The grid's popup counts rows and columns; the lots list has no export
  // line.
  void menuGrilla_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<bool>("exportar");
    QTest::newRow("prescriptores") << "Psr" << true;
    QTest::newRow("lotes") << "Lot" << false;
  }
  void menuGrilla() {
    QFETCH(QString, lista);
    QFETCH(bool, exportar);
    FrmOtrLis* v = Abrir(lista, QStringLiteral("AlmEnt"));
    // The popup's answer is to dismiss it. The test only inspects what the popup held.
    rm::Descartar();
    // A mouse context event is sent to the grid's viewport at (5, 5), with the matching global
    // position.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxLis->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxLis->viewport(), &evento);
    QCOMPARE(rm::Mostrados().size(), 1);
    const QStringList contenido = rm::Mostrados().first().contenido;
    // The row count in the popup is Rows() minus 1, the data rows only.
    QVERIFY2(contenido.contains(QStringLiteral("Número de Filas: %1").arg(v->VfxLis->Rows() - 1)),
             qPrintable(contenido.join(QLatin1Char('/'))));
    QCOMPARE(contenido.contains(QStringLiteral("Exportar Grilla a Excel (F5)")), exportar);
  }

  // Every text fits its box, each list under its widest layout with rows.
  void textosCaben_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    for (const char* l : {"Psr", "Dia", "Lot", "Cla", "Pac"}) {
      QTest::addRow("%s", l) << l << "AlmEnt";
      QTest::addRow("%s mod", l) << l << QStringLiteral("AdmMod") + QLatin1String(l);
    }
  }
  void textosCaben() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    // Source 3 is passed so the diagnoses list has rows under both keys.
    FrmOtrLis* v = Abrir(lista, clave, 3);
    // When the load found no rows, its message is cleared, and the next check reports the empty
    // grid.
    if (v->VfxLis->Rows() < 2) respuestas::Limpiar();
    QVERIFY(v->VfxLis->Rows() > 1);
    // Each column is chosen in turn because the columns show different boxes. processEvents lets
    // the layout settle before the texts are measured.
    for (int i = 0; i < v->CboCol->count(); ++i) {
      v->CboCol->setCurrentIndex(i);
      QApplication::processEvents();
      const auto cortados = apoyo::TextosCortados(v);
      QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(lista, cortados)));
    }
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLis);
#include "tst_frm_otr_lis.moc"
