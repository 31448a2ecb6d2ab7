// The pick lists of dispensers, representatives, receptors and suppliers
// as the documents, the balance control and the master-data modification
// use them: the caller writes its key and shows the list; the user searches
// by a column, chooses a row and accepts, and the row arrives at the
// caller's receiver with the texts that caller takes. Each list is opened
// under each of its callers' keys and checked for the rows it offers, its
// caption, its grid's widths, its register button and the call it makes;
// then the searches by column, Delete (inactivation, and the refusals of the
// placeholders and of the national suppliers), the register window handing
// a saved record back, the balance control showing the list again from
// inside its callback, and the empty lists.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "ApoyoListas.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListaDispensadores.h"
#include "catalogos/ListaProveedores.h"
#include "catalogos/ListaReceptores.h"
#include "catalogos/ListaRepresentantes.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"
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

// A window that opens these lists: it writes each call down, then runs
// `alRecibir` (the balance control shows the list again from inside its
// callback).
class LlamadoraPersonas : public QWidget,
                          public ReceptorDispensador,
                          public ReceptorResponsable,
                          public ReceptorRepresentante,
                          public ReceptorReceptor,
                          public ReceptorProveedor,
                          public ReceptorModificacionPersonas {
 public:
  // Static so that the lambda a test sets reaches the window that the registry's factory creates.
  // Both init and cleanup reset it, so a callback that captures a test's locals never runs in a
  // later test.
  static inline std::function<void()> alRecibir;

  // Each five-argument receiver writes down the id, the text and the third number in the exact
  // form that claves expects. For example, choosing Juan under UsoRrs gives
  // "CargarDispensador(1|JUAN PEREZ LOPEZ|1)": the last 1 is DsrSts, while Ana's DsrSts 0 gives
  // "|0".
  void CargarDispensador(long long id, const QString& n, int e) override {
    Anotar(QStringLiteral("CargarDispensador(%1|%2|%3)").arg(id).arg(n).arg(e));
  }
  void CargarResponsable(long long id, const QString& d, int e) override {
    Anotar(QStringLiteral("CargarResponsable(%1|%2|%3)").arg(id).arg(d).arg(e));
  }
  void CargarRepresentante(long long id, const QString& t, int e) override {
    Anotar(QStringLiteral("CargarRepresentante(%1|%2|%3)").arg(id).arg(t).arg(e));
  }
  void CargarReceptor(long long id, const QString& n, int e) override {
    Anotar(QStringLiteral("CargarReceptor(%1|%2|%3)").arg(id).arg(n).arg(e));
  }
  void CargarProveedor(long long id, const QString& n, int e) override {
    Anotar(QStringLiteral("CargarProveedor(%1|%2|%3)").arg(id).arg(n).arg(e));
  }
  // The one-argument overloads take only the key. The master-data modification keys arrive here,
  // so AdmModDsr on row 3 expects "CargarDispensador(3)".
  void CargarDispensador(long long id) override { Anotar(QStringLiteral("CargarDispensador(%1)").arg(id)); }
  void CargarRepresentante(long long id) override { Anotar(QStringLiteral("CargarRepresentante(%1)").arg(id)); }
  void CargarReceptor(long long id) override { Anotar(QStringLiteral("CargarReceptor(%1)").arg(id)); }
  void CargarProveedor(long long id) override { Anotar(QStringLiteral("CargarProveedor(%1)").arg(id)); }

 private:
  // The call is recorded before the callback runs, so a list shown again from inside the callback
  // still finds the first choice already written down. The callback is copied first because a
  // callback that reassigns alRecibir while it is running through the static would destroy the
  // very function object it is executing.
  void Anotar(const QString& llamada) {
    Llamadas() << llamada;
    if (alRecibir) {
      auto accion = alRecibir;
      accion();
    }
  }
};

// The factory is registered under the caller's key, so a list looking up its caller by that key
// gets a LlamadoraPersonas. A failed QVERIFY here returns only from this helper; the failure is
// still recorded.
void AbrirLlamadoraPersonas(const QString& clave) {
  RegistrarVentana(clave, [] { return new LlamadoraPersonas; });
  QVERIFY(AbrirVentana(clave));
}

// The people and suppliers the lists search, beside the departments and
// professions of LlenarDatos. Dispensers 1 and 2 active, 3 inactive; users
// point twice to 3 and once to 2. Representative 3 and receptor 3
// inactive. Suppliers 10 and 11 national, 1 the facility's own, 2 the
// facility's own and inactive.
void LlenarPersonas() {
  // Every insert goes through the local base's connection, which is closed again once all of them
  // have run.
  QVERIFY(AbrirBaseLocal());
  // The Sts column becomes the third number of the five-argument calls, and ProTip 2 marks the
  // national suppliers. nuevoRegistroNacional reads that value back from grid column 7 as "2".
  const QStringList sql{
      "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, DsrSts, DsrAct) VALUES "
      "(1, 'JUAN', 'PEREZ', 'LOPEZ', '111', '1', 1, 1, 1), (2, 'ANA', 'PEREZ', 'MAMANI', '222', '2', 2, 0, 1), "
      "(3, 'LUIS', 'ROJAS', 'VACA', '333', '1', 1, 1, 0)",
      "INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuAct) VALUES (1, 'LUIS', 3, 1), (2, 'LROJAS', 3, 0), "
      "(3, 'ANA', 2, 1)",
      "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepSts, RepAct) VALUES "
      "(1, 'CARLOS', 'MAMANI', 'QUISPE', '555', '1', '7000', 1, 1), "
      "(2, 'ELENA', 'ARCE', 'PAZ', '666', '2', '7111', 0, 1), "
      "(3, 'PEDRO', 'ZAPATA', 'RIOS', '777', '1', '7222', 1, 0)",
      "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) VALUES "
      "(1, 'HOSPITAL DEL NIÑO', 'AV. SUCRE 1', '222', '0', 'hn@salud.bo', 1, 1), "
      "(2, 'CENTRO ANDINO', 'CALLE 2', '333', '0', 'ca@salud.bo', 0, 1), "
      "(3, 'ALBERGUE ZETA', 'CALLE 3', '444', '0', 'az@salud.bo', 1, 0)",
      "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) VALUES "
      "(1, 'LOCAL UNO', 'CALLE A', '100', '0', 'lu@prov.bo', 1, 1, 1), "
      "(2, 'ALFA LOCAL', 'CALLE B', '200', '0', 'al@prov.bo', 0, 0, 1), "
      "(10, 'NACIONAL BETA', 'AV. C', '300', '0', 'nb@prov.bo', 1, 1, 2), "
      "(11, 'DROGUERIA SUR', 'AV. D', '400', '0', 'ds@prov.bo', 0, 1, 2)",
  };
  // The statements run in order, and their results are not checked here.
  for (const QString& s : sql) EjecutarSql(s);
  CerrarConexion();
}

using Describir = DescripcionLista (*)();

// Maps the short list code to its description function. Any code other than "Dsr", "Rep" or "Rec"
// falls through to the supplier list.
Describir Descriptor(const QString& lista) {
  if (lista == QLatin1String("Dsr")) return listas::ListaDispensadores;
  if (lista == QLatin1String("Rep")) return listas::ListaRepresentantes;
  if (lista == QLatin1String("Rec")) return listas::ListaReceptores;
  return listas::ListaProveedores;
}

// Reads the grid's key column as numbers. An empty grid, which has only its header row, yields an
// empty list, as the searches that find nothing expect.
QList<int> Ids(const Grilla& g) {
  QList<int> ids;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) ids << t.toInt();
  return ids;
}

using apoyo::Textos;

// Returns the first value of the query as text, for example "1" or "0" for an active flag, or the
// group_concat of the user rows.
QString Valor(const QString& sql) { return apoyo::ValorBase(sql).toString(); }

}  // namespace

class PruebaListasPersonas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer, so cleanup deletes the list only if it still exists. If the list has already gone,
  // the pointer is null and deleting null does nothing.
  QPointer<FrmOtrLis> lista_;

  // The list made and loaded as its callers load it, shown and active.
  FrmOtrLis* Abrir(const QString& lista, const QString& clave) {
    // The key must be written before the list is built, because the rows, widths and call that
    // claves expects differ from one key to another under the same list.
    OpcionActual = clave;
    lista_ = new FrmOtrLis(Descriptor(lista)());
    // Showing the list matters for the checks: isVisible() on TxtBu1 or TxtBus is false inside a
    // window that was never shown.
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // The grid's row of the key `id` (fails when it is not listed).
  static int FilaDe(FrmOtrLis* v, int id) {
    // Grid rows are one-based below the header, so the key's index is shifted by one. Under Rec
    // AlmNeg the ids are {2,1,0}, so id 0 gives index 2 and row 3. A missing key gives index -1,
    // which becomes row 0 and is warned about.
    const int fila = int(Ids(*v->VfxLis).indexOf(id)) + 1;
    if (fila < 1) qWarning("la clave %d no está en la lista", id);
    return fila;
  }

 private slots:
  // Scripted menu answers are switched on and emptied, and known windows are forgotten, before the
  // base is filled. The call log is cleared after LlenarDatos and LlenarPersonas, so nothing done
  // while filling the base counts as a call.
  void init() {
    entorno_.Iniciar();
    rm::Activar();
    rm::Limpiar();
    OlvidarVentanas();
    LlenarDatos();
    LlenarPersonas();
    Llamadas().clear();
    LlamadoraPersonas::alRecibir = nullptr;
    RegistroPrueba::abiertos.clear();
    OpcionBusqueda = 0;
  }

  // The list is deleted before its callers, and leftover menu answers are read before Limpiar
  // erases them. The QVERIFY2 comes last so the whole teardown runs even when unused answers make
  // the test fail.
  void cleanup() {
    delete lista_.data();
    // The cast picks out only the caller windows this file's factory created, leaving other
    // top-level windows alone.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<LlamadoraPersonas*>(w)) delete w;
    }
    OlvidarVentanas();
    LlamadoraPersonas::alRecibir = nullptr;
    const QStringList inesperados = rm::Inesperados();
    rm::Limpiar();
    rm::Desactivar();
    OpcionActual.clear();
    IdRegistro = 0;
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // ---- Each list under each caller key ---------------------------------------------------------

  void claves_data() {
    // One row per list and key. The columns hold: the expected keys in grid order, the column
    // widths, the caption, whether the register button is enabled, the row that is accepted, and
    // the single call expected, where an empty string means no call at all.
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("anchos");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("registrar");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("llamada");

    // Under the modification key, 320 is taken from column 4 and given to column 6: 2680 + 320 =
    // 3000, so the total width stays the same.
    const QList<int> dsr{0, 3800, 5000, 2000, 3000, 0, 0};
    const QList<int> dsrMod{0, 3800, 5000, 2000, 2680, 0, 320};
    const QString dispensadores = QStringLiteral("Lista de Dispensadores");
    // These keys list only the active dispensers 1 and 2, with no placeholder and without the
    // inactive 3, so row 1 is Juan.
    for (const char* c : {"UsoRrs", "UsoRrp", "DisDesRrs", "DisDesRrp"})
      QTest::addRow("Dsr %s", c) << "Dsr" << c << QList<int>{1, 2} << dsr << dispensadores << true << 1
                                 << "CargarDispensador(1|JUAN PEREZ LOPEZ|1)";
    // These keys put the placeholder 0 first, so accepting row 1 sends key 0 with its placeholder
    // text and a 1.
    for (const char* c : {"UsoRrv", "DisDesRrv", "AdmModRre"})
      QTest::addRow("Dsr %s", c) << "Dsr" << c << QList<int>{0, 1, 2} << dsr << dispensadores << true << 1
                                 << "CargarDispensador(0|Sin Dispensador Definido|1)";
    // Under the same key, row 3 is Ana, whose DsrSts 0 shows up as the last number of the call.
    QTest::newRow("Dsr AdmModRre estado") << "Dsr"
                                          << "AdmModRre" << QList<int>{0, 1, 2} << dsr << dispensadores << true << 3
                                          << "CargarDispensador(2|ANA PEREZ MAMANI|0)";
    // The modification list also holds the inactive dispenser 3. Its register button is disabled,
    // and its call carries only the key.
    QTest::newRow("Dsr AdmModDsr") << "Dsr"
                                   << "AdmModDsr" << QList<int>{1, 2, 3} << dsrMod << dispensadores << false << 3
                                   << "CargarDispensador(3)";
    // The users' dispensers, inactive ones included, once per user row.
    QTest::newRow("Dsr AdmHerSal") << "Dsr"
                                   << "AdmHerSal" << QList<int>{2, 3, 3} << dsr << "Lista de Responsables (FIM)"
                                   << false << 1 << "CargarResponsable(2|ANA PEREZ MAMANI, 222 CBA, ENFERMERA|0)";
    // AlmEnt is not one of this list's caller keys. The list then shows everything, placeholder
    // and inactive 3 included, and accepting makes no call even though a caller is registered
    // under AlmEnt.
    QTest::newRow("Dsr ajena") << "Dsr"
                               << "AlmEnt" << QList<int>{0, 1, 2, 3} << dsr << dispensadores << true << 1 << "";

    const QList<int> rep{0, 3800, 5000, 2000, 3000, 0, 0};
    const QList<int> repMod{0, 3800, 5000, 2000, 2680, 0, 320};
    const QString representantes = QStringLiteral("Lista de Representantes");
    // The long text adds the document and a department text after the name. The second group of
    // keys receives only the name.
    const QString largo = QStringLiteral("CargarRepresentante(2|ELENA ARCE PAZ, 666 CBA|0)");
    const QString corto = QStringLiteral("CargarRepresentante(2|ELENA ARCE PAZ|0)");
    // The expected lists fix the grid's order as well as its contents: Elena (2) comes before
    // Carlos (1) under every one of these keys.
    for (const char* c : {"AlmEnt", "AlmPos", "AlmNeg", "DisDesNeg", "DisDsv", "DisDsf", "DisDesFra", "AdmHerSal"})
      QTest::addRow("Rep %s", c) << "Rep" << c << QList<int>{2, 1} << rep << representantes << true << 1 << largo;
    for (const char* c : {"UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "UsoPreTra", "AdmModPreLab",
                          "AdmModPreIma", "AdmModPreSer", "AdmModPrePro", "AdmModPreTra"})
      QTest::addRow("Rep %s", c) << "Rep" << c << QList<int>{2, 1} << rep << representantes << true << 1 << corto;
    // Only the modification key adds the inactive representative 3, which the accepted row 3 hands
    // back by key alone.
    QTest::newRow("Rep AdmModRep") << "Rep"
                                   << "AdmModRep" << QList<int>{2, 1, 3} << repMod << representantes << false << 3
                                   << "CargarRepresentante(3)";
    // UsoRrs is not a representative key, so the list shows the placeholder 0 and the inactive 3
    // as well, and no call is made.
    QTest::newRow("Rep ajena") << "Rep"
                               << "UsoRrs" << QList<int>{2, 1, 0, 3} << rep << representantes << true << 1 << "";

    const QList<int> rec{0, 5800, 4500, 1500, 2000, 0, 0};
    // As with people, 320 of the name column (5800 = 5480 + 320) moves to column 6 under the
    // modification key.
    const QList<int> recMod{0, 5480, 4500, 1500, 2000, 0, 320};
    const QString receptores = QStringLiteral("Lista de Receptores");
    // Under both keys the placeholder 0 comes last, after Centro Andino (2) and Hospital (1). Row
    // 2 therefore hands back the hospital and row 3 hands back "Sin Receptor".
    for (const char* c : {"AlmNeg", "DisDesNeg"}) {
      QTest::addRow("Rec %s", c) << "Rec" << c << QList<int>{2, 1, 0} << rec << receptores << true << 2
                                 << "CargarReceptor(1|HOSPITAL DEL NIÑO|1)";
      QTest::addRow("Rec %s Sin Receptor", c)
          << "Rec" << c << QList<int>{2, 1, 0} << rec << receptores << true << 3 << "CargarReceptor(0|Sin Receptor|1)";
    }
    // The modification list includes the inactive receptor 3 and no placeholder, so row 1 is the
    // Albergue.
    QTest::newRow("Rec AdmModRec") << "Rec"
                                   << "AdmModRec" << QList<int>{3, 2, 1} << recMod << receptores << false << 1
                                   << "CargarReceptor(3)";
    QTest::newRow("Rec ajena") << "Rec"
                               << "AlmEnt" << QList<int>{3, 2, 1, 0} << rec << receptores << true << 1 << "";

    // Suppliers have an eighth column, of width 0, which holds the type (2 for national).
    const QList<int> pro{0, 5800, 4500, 1500, 2000, 0, 0, 0};
    const QList<int> proMod{0, 5480, 4500, 1500, 2000, 0, 320, 0};
    const QString proveedores = QStringLiteral("Lista de Proveedores");
    // National suppliers first, each kind by name; a national one is chosen
    // like any other.
    QTest::newRow("Pro AlmEnt") << "Pro"
                                << "AlmEnt" << QList<int>{11, 10, 1} << pro << proveedores << true << 1
                                << "CargarProveedor(11|DROGUERIA SUR|0)";
    // AlmPos appends the placeholder 0 after the three active suppliers, so it is accepted from
    // row 4.
    QTest::newRow("Pro AlmPos") << "Pro"
                                << "AlmPos" << QList<int>{11, 10, 1, 0} << pro << proveedores << true << 4
                                << "CargarProveedor(0|Sin Proveedor|1)";
    // The modification list holds only the facility's own suppliers, the inactive 2 included, and
    // leaves out the national 10 and 11.
    QTest::newRow("Pro AdmModPro") << "Pro"
                                   << "AdmModPro" << QList<int>{2, 1} << proMod << proveedores << false << 1
                                   << "CargarProveedor(2)";
    // A key foreign to suppliers lists all five keys, national, own, inactive and placeholder
    // alike, and accepts without a call.
    QTest::newRow("Pro ajena") << "Pro"
                               << "UsoRrs" << QList<int>{11, 10, 2, 1, 0} << pro << proveedores << true << 1 << "";
  }
  void claves() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, anchos);
    QFETCH(QString, titulo);
    QFETCH(bool, registrar);
    QFETCH(int, fila);
    QFETCH(QString, llamada);
    // The caller is registered under the key before the list opens, so the call made on acceptance
    // has somewhere to arrive.
    AbrirLlamadoraPersonas(clave);
    FrmOtrLis* v = Abrir(lista, clave);
    QCOMPARE(Ids(*v->VfxLis), ids);
    QCOMPARE(apoyo::AnchosGrilla(*v->VfxLis), anchos);
    QCOMPARE(v->windowTitle(), titulo);
    // The button is always the register button; only its enabled state varies with the key.
    QCOMPARE(v->CmdBoton->objectName(), QStringLiteral("CmdRegistrar"));
    QCOMPARE(v->CmdBoton->isEnabled(), registrar);
    // The list opens on its first column, with the three boxes.
    QCOMPARE(v->CboCol->currentIndex(), 0);
    QVERIFY(v->TxtBu1->isVisible() && !v->TxtBus->isVisible());
    Aceptar(v, fila);
    // An empty expected call means the log must stay empty after accepting.
    QCOMPARE(Llamadas(), llamada.isEmpty() ? QStringList{} : QStringList{llamada});
    // The list has unloaded, and the caller's key is as the caller left it.
    QVERIFY(v->Descargada());
    // Opening and accepting must not overwrite OpcionActual, which Abrir set to the same key.
    QCOMPARE(OpcionActual, clave);
  }

  // The search columns of each list, and its banner and hint.
  void columnas_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("columnas");
    QTest::addColumn<QString>("ayuda");
    QTest::addColumn<bool>("banner");
    // The banner picture exists only for the dispenser list, under both of its captions.
    QTest::newRow("Dsr") << "Dsr"
                         << "UsoRrs" << QStringList{"Dispensador", "Documento de Identidad", "Profesión"}
                         << "Registrar o modificar un dispensador" << true;
    QTest::newRow("Dsr responsables") << "Dsr"
                                      << "AdmHerSal"
                                      << QStringList{"Responsable", "Documento de Identidad", "Profesión"}
                                      << "Registrar o modificar un dispensador" << true;
    QTest::newRow("Rep") << "Rep"
                         << "AlmEnt" << QStringList{"Representante", "Documento de Identidad", "Teléfono/Celular"}
                         << "Registrar o modificar un representante." << false;
    QTest::newRow("Rec") << "Rec"
                         << "AlmNeg" << QStringList{"Receptor", "Correo Electrónico"}
                         << "Registrar o modificar un receptor." << false;
    QTest::newRow("Pro") << "Pro"
                         << "AlmEnt" << QStringList{"Proveedor", "Correo Electrónico"}
                         << "Registrar o modificar un proveedor." << false;
  }
  void columnas() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(QStringList, columnas);
    QFETCH(QString, ayuda);
    QFETCH(bool, banner);
    FrmOtrLis* v = Abrir(lista, clave);
    // The second row shows the combo's first entry changing to "Responsable" under the balance
    // control's key.
    QCOMPARE(Textos(*v->CboCol), columnas);
    // The hint comes with the mouse over the button.
    QMouseEvent encima(QEvent::MouseMove, QPointF(5, 5), v->CmdBoton->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move at once, so the tooltip can be read straight after it.
    QApplication::sendEvent(v->CmdBoton, &encima);
    QCOMPARE(v->CmdBoton->toolTip(), ayuda);
    QCOMPARE(v->PicTit != nullptr, banner);
    // The first column takes three boxes, the others one.
    for (int i = 1; i < columnas.size(); ++i) {
      // Index 0, the three-box column, is already checked in claves, so the loop starts at the
      // second column.
      v->CboCol->setCurrentIndex(i);
      QVERIFY(v->TxtBus->isVisible() && !v->TxtBu1->isVisible());
    }
  }

  // ---- Searches ---------------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("columna");
    // `texto` feeds the single box of columns 1 and up; `tres` fills the three boxes of column 0
    // in order, and any box left out stays empty.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("tres");
    QTest::addColumn<QList<int>>("ids");
    const QStringList sin;
    // With only the second box filled, "per" matches both PEREZ rows regardless of case.
    QTest::newRow("Dsr apellido") << "Dsr"
                                  << "UsoRrs" << 0 << "" << QStringList{"", "per"} << QList<int>{1, 2};
    // The boxes are name, first surname and second surname. Juan's second surname LOPEZ fails
    // "MA", leaving only Ana.
    QTest::newRow("Dsr tres cajas") << "Dsr"
                                    << "UsoRrs" << 0 << "" << QStringList{"AN", "PE", "MA"} << QList<int>{2};
    QTest::newRow("Dsr documento") << "Dsr"
                                   << "UsoRrs" << 1 << "22" << sin << QList<int>{2};
    // The displayed "222 CBA" matches nothing, so the search runs against the stored document and
    // not against the shown text.
    QTest::newRow("Dsr documento con sigla") << "Dsr"
                                             << "UsoRrs" << 1 << "222 CBA" << sin << QList<int>{};
    // Under AdmModDsr the inactive Luis is searchable, so profession "MED" gives both 1 and 3.
    QTest::newRow("Dsr profesion") << "Dsr"
                                   << "AdmModDsr" << 2 << "MED" << sin << QList<int>{1, 3};
    // The responsible search keeps one row per user, so Luis's two user rows both remain.
    QTest::newRow("Dsr responsable") << "Dsr"
                                     << "AdmHerSal" << 0 << "" << QStringList{"LU"} << QList<int>{3, 3};
    // Juan has no user row, so he cannot be found as a responsible.
    QTest::newRow("Dsr responsable ninguno") << "Dsr"
                                             << "AdmHerSal" << 0 << "" << QStringList{"JUAN"} << QList<int>{};
    QTest::newRow("Rep nombres") << "Rep"
                                 << "AlmEnt" << 0 << "" << QStringList{"car", "", "qui"} << QList<int>{1};
    QTest::newRow("Rep documento") << "Rep"
                                   << "AlmEnt" << 1 << "66" << sin << QList<int>{2};
    QTest::newRow("Rep documento con sigla") << "Rep"
                                             << "AlmEnt" << 1 << "666 CBA" << sin << QList<int>{};
    // "72" is matched from the start of the number: 7222 is found, while 7111 and 7000 are not.
    QTest::newRow("Rep telefono") << "Rep"
                                  << "AdmModRep" << 2 << "72" << sin << QList<int>{3};
    QTest::newRow("Rec nombre") << "Rec"
                                << "AlmNeg" << 0 << "" << QStringList{"hos"} << QList<int>{1};
    // For receptors the three boxes are name, address and phone: "CALLE" plus "33" leaves only
    // Centro Andino, since the Albergue is inactive under AlmNeg.
    QTest::newRow("Rec direccion y telefono") << "Rec"
                                              << "AlmNeg" << 0 << "" << QStringList{"", "CALLE", "33"} << QList<int>{2};
    QTest::newRow("Rec nombre con Ñ") << "Rec"
                                      << "AlmNeg" << 0 << "" << QStringList{"HOSPITAL DEL NIÑ"} << QList<int>{1};
    QTest::newRow("Rec correo") << "Rec"
                                << "AdmModRec" << 1 << "A" << sin << QList<int>{3};
    QTest::newRow("Pro nombre") << "Pro"
                                << "AlmEnt" << 0 << "" << QStringList{"NAC"} << QList<int>{10};
    QTest::newRow("Pro direccion") << "Pro"
                                   << "AlmPos" << 0 << "" << QStringList{"", "AV."} << QList<int>{11, 10};
    // The third box is the phone: "2" matches 200 and not 100, leaving ALFA LOCAL in the
    // modification list.
    QTest::newRow("Pro telefono") << "Pro"
                                  << "AdmModPro" << 0 << "" << QStringList{"", "", "2"} << QList<int>{2};
    QTest::newRow("Pro correo") << "Pro"
                                << "AlmEnt" << 1 << "LU@" << sin << QList<int>{1};
    // A typed "%" finds no row, so it is not taken as a wildcard.
    QTest::newRow("Pro comodin literal") << "Pro"
                                         << "AlmEnt" << 1 << "%" << sin << QList<int>{};
  }
  void busquedas() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(QStringList, tres);
    QFETCH(QList<int>, ids);
    FrmOtrLis* v = Abrir(lista, clave);
    // The answer is queued before the search because a search that finds nothing shows an
    // information box, which must be answered.
    if (ids.isEmpty()) respuestas::Aceptar();
    Buscar(v, columna, texto, tres);
    QCOMPARE(Ids(*v->VfxLis), ids);
    if (ids.isEmpty()) {
      // Exactly one box is shown for an empty result, and it is informational rather than a
      // warning.
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Informacion);
      QVERIFY(Textos().first().endsWith(QStringLiteral("con esa búsqueda.")));
      // A search that finds nothing leaves the search usable.
      QVERIFY(v->CboCol->isEnabled());
    }
  }

  // The balance control's search speaks of responsibles.
  void mensajeResponsables() {
    FrmOtrLis* v = Abrir(QStringLiteral("Dsr"), QStringLiteral("AdmHerSal"));
    respuestas::Aceptar();
    // "999" in the document column matches nobody, which brings up the balance control's own
    // wording.
    Buscar(v, 1, QStringLiteral("999"));
    QCOMPARE(Textos(), QStringList{QStringLiteral("No hay responsables con esa búsqueda.")});
  }

  // ---- Empty lists -----------------------------------------------------------------------------

  void listasVacias_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    // `vaciar` is the SQL that leaves the list with nothing to show under that key.
    QTest::addColumn<QString>("vaciar");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("Dsr") << "Dsr"
                         << "UsoRrs"
                         << "UPDATE TblDispensadores SET DsrAct = 0"
                         << "No hay dispensadores registrados.";
    // The dispensers stay active: removing the user rows alone is enough to empty the responsibles
    // list.
    QTest::newRow("Dsr responsables") << "Dsr"
                                      << "AdmHerSal"
                                      << "DELETE FROM TblUsuarios WHERE UsuId > 0"
                                      << "No hay responsables registrados.";
    QTest::newRow("Rep") << "Rep"
                         << "AlmEnt"
                         << "UPDATE TblRepresentantes SET RepAct = 0"
                         << "No hay representantes registrados.";
    QTest::newRow("Rec") << "Rec"
                         << "AlmNeg"
                         << "UPDATE TblReceptores SET RecAct = 0"
                         << "No hay receptores registrados.";
    QTest::newRow("Pro") << "Pro"
                         << "AlmEnt"
                         << "UPDATE TblProveedores SET ProAct = 0"
                         << "No hay proveedores registrados.";
  }
  void listasVacias() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(QString, vaciar);
    QFETCH(QString, mensaje);
    // The base is changed before the list opens, and the answer is queued before it too, because
    // the empty list shows its box while it is being opened.
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(vaciar);
    CerrarConexion();
    respuestas::Aceptar();
    FrmOtrLis* v = Abrir(lista, clave);
    QCOMPARE(Textos(), QStringList{mensaje});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Informacion);
    // Every control that searches or accepts is disabled; Cancel alone stays usable to leave the
    // list.
    for (QWidget* w :
         {static_cast<QWidget*>(v->CboCol), static_cast<QWidget*>(v->TxtBu1), static_cast<QWidget*>(v->CmdBuscar),
          static_cast<QWidget*>(v->VfxLis), static_cast<QWidget*>(v->CmdAceptar)})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(v->CmdCancelar->isEnabled());
  }

  // ---- Delete ----------------------------------------------------------------------------------

  // No to either question writes nothing; Yes to both inactivates the row,
  // which leaves the grid.
  void inactivar_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("consulta");
    // The first question is the name followed by this notice, with %1 the kind of record and %2
    // the menu entry where it can be activated again. The second question repeats the name in
    // parentheses.
    const QString aviso = QStringLiteral(
        ")?\r\rAVISO:\rSi más adelante desea activar el %1 ir a:\r"
        "Administración > Modificaciones > %2.");
    QTest::newRow("dispensador") << "Dsr"
                                 << "UsoRrs" << 2
                                 << QStringList{"¿Desea inactivar el dispensador: (ANA PEREZ MAMANI" +
                                                    aviso.arg("dispensador", "Dispensadores"),
                                                "¿Esta totalmente seguro que desea inactivar el dispensador: "
                                                "(ANA PEREZ MAMANI)?",
                                                "El dispensador se inactivó correctamente."}
                                 << "SELECT DsrAct FROM TblDispensadores WHERE DsrId = 2";
    // The responsible is a dispenser: its row is inactivated, its user
    // rows stay as they are.
    QTest::newRow("responsable") << "Dsr"
                                 << "AdmHerSal" << 2
                                 << QStringList{"¿Desea inactivar el dispensador: (ANA PEREZ MAMANI" +
                                                    aviso.arg("dispensador", "Dispensadores"),
                                                "¿Esta totalmente seguro que desea inactivar el dispensador: "
                                                "(ANA PEREZ MAMANI)?",
                                                "El dispensador se inactivó correctamente."}
                                 << "SELECT DsrAct FROM TblDispensadores WHERE DsrId = 2";
    QTest::newRow("representante") << "Rep"
                                   << "UsoPreLab" << 1
                                   << QStringList{"¿Desea inactivar el representante: (CARLOS MAMANI QUISPE" +
                                                      aviso.arg("representante", "Representantes"),
                                                  "¿Esta totalmente seguro que desea inactivar el representante: "
                                                  "(CARLOS MAMANI QUISPE)?",
                                                  "El representante se inactivó correctamente."}
                                   << "SELECT RepAct FROM TblRepresentantes WHERE RepId = 1";
    QTest::newRow("receptor") << "Rec"
                              << "DisDesNeg" << 1
                              << QStringList{"¿Desea inactivar el receptor: (HOSPITAL DEL NIÑO" +
                                                 aviso.arg("receptor", "Receptores"),
                                             "¿Esta totalmente seguro que desea inactivar el receptor: "
                                             "(HOSPITAL DEL NIÑO)?",
                                             "El receptor se inactivó correctamente."}
                              << "SELECT RecAct FROM TblReceptores WHERE RecId = 1";
    // A supplier of the facility's own (ProTip 1) can be inactivated, unlike the national ones
    // refused in rechazos.
    QTest::newRow("proveedor propio") << "Pro"
                                      << "AlmPos" << 1
                                      << QStringList{"¿Desea inactivar el proveedor: (LOCAL UNO" +
                                                         aviso.arg("proveedor", "Proveedores"),
                                                     "¿Esta totalmente seguro que desea inactivar el proveedor: "
                                                     "(LOCAL UNO)?",
                                                     "El proveedor se inactivó correctamente."}
                                      << "SELECT ProAct FROM TblProveedores WHERE ProId = 1";
  }
  void inactivar() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, id);
    QFETCH(QStringList, textos);
    QFETCH(QString, consulta);
    FrmOtrLis* v = Abrir(lista, clave);
    // The row count and the user rows are saved first, so the final checks can show that exactly
    // one row left and that no user changed.
    const int filas = v->VfxLis->Rows();
    const QString usuarios = Valor(QStringLiteral("SELECT group_concat(UsuId || DsrId || UsuAct) FROM TblUsuarios"));
    ElegirFila(v, FilaDe(v, id));
    // First round: No to the first question stops there, so only one text appears and it carries
    // the question icon.
    respuestas::No();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), textos.mid(0, 1));
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Pregunta);
    // Clearing both the queued answers and the boxes already shown keeps each round's checks to
    // its own boxes.
    respuestas::Limpiar();
    // Second round: Yes and then No shows both questions and writes nothing. The flag still reads
    // "1", and the grid keeps its rows.
    respuestas::Si();
    respuestas::No();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), textos.mid(0, 2));
    QCOMPARE(respuestas::Mostrados().at(1).icono, plataforma::IconoCuadro::Advertencia);
    QCOMPARE(Valor(consulta), QStringLiteral("1"));
    // A declined second question leaves the selection colour at the chosen grey.
    QCOMPARE(v->VfxLis->BackColorSel(), colores::GrisClaro);
    QCOMPARE(v->VfxLis->Rows(), filas);
    respuestas::Limpiar();
    // Third round: two Yes answers and an Aceptar for the final notice. The flag becomes "0" and
    // the row leaves the grid; under UsoRrs, 2 rows become 1, while the selection state stays
    // Elegida.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), textos);
    QCOMPARE(Valor(consulta), QStringLiteral("0"));
    QCOMPARE(v->VfxLis->Rows(), filas - 1);
    QVERIFY(!Ids(*v->VfxLis).contains(id));
    QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QCOMPARE(Valor(QStringLiteral("SELECT group_concat(UsuId || DsrId || UsuAct) FROM TblUsuarios")), usuarios);
  }

  // The placeholders and the national suppliers are refused by Delete and
  // by "Modificar" before anything is asked, written or opened.
  void rechazos_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("inactivar");
    QTest::addColumn<QString>("modificar");
    // Every refusal text ends with this same suffix.
    const QString fin = QStringLiteral(" por que es un registro necesario para el Sistema TALVO.");
    // The placeholder has its own row at key 0, which reads active ("1") and must still read so
    // after the refusal.
    QTest::newRow("dispensador de clave 0") << "Dsr"
                                            << "UsoRrv" << 0 << "SELECT DsrAct FROM TblDispensadores WHERE DsrId = 0"
                                            << "No se puede inactivar el dispensador: (Sin Dispensador Definido)" + fin
                                            << "No se puede modificar el dispensador: (Sin Dispensador Definido)" + fin;
    QTest::newRow("Sin Receptor en AlmNeg") << "Rec"
                                            << "AlmNeg" << 0 << "SELECT RecAct FROM TblReceptores WHERE RecId = 0"
                                            << "No se puede inactivar el receptor: (Sin Receptor)" + fin
                                            << "No se puede modificar el receptor: (Sin Receptor)" + fin;
    QTest::newRow("Sin Receptor en DisDesNeg") << "Rec"
                                               << "DisDesNeg" << 0 << "SELECT RecAct FROM TblReceptores WHERE RecId = 0"
                                               << "No se puede inactivar el receptor: (Sin Receptor)" + fin
                                               << "No se puede modificar el receptor: (Sin Receptor)" + fin;
    QTest::newRow("Sin Proveedor") << "Pro"
                                   << "AlmPos" << 0 << "SELECT ProAct FROM TblProveedores WHERE ProId = 0"
                                   << "No se puede inactivar el proveedor: (Sin Proveedor)" + fin
                                   << "No se puede modificar el proveedor: (Sin Proveedor)" + fin;
    // A national supplier is refused under both of its keys, AlmEnt and AlmPos.
    QTest::newRow("proveedor nacional en AlmEnt")
        << "Pro"
        << "AlmEnt" << 10 << "SELECT ProAct FROM TblProveedores WHERE ProId = 10"
        << "No se puede inactivar el proveedor: (NACIONAL BETA)" + fin
        << "No se puede modificar el proveedor: (NACIONAL BETA)" + fin;
    QTest::newRow("proveedor nacional en AlmPos")
        << "Pro"
        << "AlmPos" << 11 << "SELECT ProAct FROM TblProveedores WHERE ProId = 11"
        << "No se puede inactivar el proveedor: (DROGUERIA SUR)" + fin
        << "No se puede modificar el proveedor: (DROGUERIA SUR)" + fin;
  }
  void rechazos() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, id);
    QFETCH(QString, consulta);
    QFETCH(QString, inactivar);
    QFETCH(QString, modificar);
    // A test register window is registered under "OtrReg" plus the list code. Any register that
    // "Modificar" opened would be written to RegistroPrueba::abiertos, which must stay empty.
    RegistrarVentana(QStringLiteral("OtrReg") + lista, [] { return new RegistroPrueba; });
    FrmOtrLis* v = Abrir(lista, clave);
    const QList<int> ids = Ids(*v->VfxLis);
    const int fila = FilaDe(v, id);
    ElegirFila(v, fila);
    // A single answer is queued: the refusal is the only box, with no question before it.
    respuestas::Aceptar();
    QTest::keyClick(v->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{inactivar});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(Valor(consulta), QStringLiteral("1"));
    // Neither the grid nor the base changes, as the flag still reading "1" shows.
    QCOMPARE(Ids(*v->VfxLis), ids);
    // The red of the confirmation turns back to the chosen grey.
    QCOMPARE(v->VfxLis->BackColorSel(), colores::GrisClaro);
    respuestas::Limpiar();
    ElegirFila(v, fila);
    // The menu choice is queued so that the click on the register button takes its "Modificar"
    // entry.
    rm::Elegir(QStringLiteral("MnuRegMod"));
    respuestas::Aceptar();
    v->CmdBoton->click();
    QCOMPARE(Textos(), QStringList{modificar});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    QVERIFY(RegistroPrueba::abiertos.isEmpty());
  }

  // ---- Register and CargarNuevoRegistro ------------------------------------------------------------

  // "Nuevo" opens the register, which shows its saved record alone and
  // chosen, also when the list was emptied; "Modificar" opens it on the
  // row's key (a representative has no placeholder refusal, a supplier of
  // the facility passes the type test).
  void nuevoRegistro_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    // `id` is the record that the test register reports as saved; `llamada` is what accepting it
    // must send.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("llamada");
    // Dispenser 3 is inactive and absent from UsoRrs's list, yet once handed back by the register
    // it can be accepted, with its DsrSts 1.
    QTest::newRow("dispensador inactivo") << "Dsr"
                                          << "UsoRrs" << 3 << "CargarDispensador(3|LUIS ROJAS VACA|1)";
    QTest::newRow("representante") << "Rep"
                                   << "DisDsf" << 2 << "CargarRepresentante(2|ELENA ARCE PAZ, 666 CBA|0)";
    QTest::newRow("receptor") << "Rec"
                              << "AlmNeg" << 2 << "CargarReceptor(2|CENTRO ANDINO|0)";
    QTest::newRow("proveedor") << "Pro"
                               << "AlmEnt" << 1 << "CargarProveedor(1|LOCAL UNO|1)";
  }
  void nuevoRegistro() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    QFETCH(int, id);
    QFETCH(QString, llamada);
    AbrirLlamadoraPersonas(clave);
    RegistrarVentana(QStringLiteral("OtrReg") + lista, [] { return new RegistroPrueba; });
    // The saved key is given to the test register before the list opens.
    RegistroPrueba::clave = id;
    FrmOtrLis* v = Abrir(lista, clave);
    // "Modificar" with no row chosen is refused.
    rm::Elegir(QStringLiteral("MnuRegMod"));
    respuestas::Aceptar();
    v->CmdBoton->click();
    QCOMPARE(Textos(), QStringList{QStringLiteral("Seleccionar el registro que desea modificar.")});
    QVERIFY(RegistroPrueba::abiertos.isEmpty());
    respuestas::Limpiar();
    // Emptied by a search that finds nothing, then "Nuevo".
    respuestas::Aceptar();
    // "ZZZ" in the second column empties the grid down to its header row.
    Buscar(v, 1, QStringLiteral("ZZZ"));
    QCOMPARE(v->VfxLis->Rows(), 1);
    // IdRegistro is set to 0 so that "Nuevo" is recorded as "Nuevo 0", with no key carried into
    // the register.
    IdRegistro = 0;
    rm::Elegir(QStringLiteral("MnuRegNue"));
    v->CmdBoton->click();
    QCOMPARE(RegistroPrueba::abiertos, QStringList{QStringLiteral("Nuevo 0")});
    // The grid now holds the saved record alone, in the seven columns of people and receptors or
    // the eight of suppliers that claves' widths also show.
    QCOMPARE(Ids(*v->VfxLis), QList<int>{id});
    QCOMPARE(v->VfxLis->Cols(), lista == QLatin1String("Pro") ? 8 : 7);
    QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QVERIFY(v->VfxLis->isEnabled() && v->CmdAceptar->isEnabled());
    // "Modificar" on the chosen row opens the register on its key.
    rm::Elegir(QStringLiteral("MnuRegMod"));
    v->CmdBoton->click();
    // "Modificar" passes the chosen row's key through IdRegistro, and the register records it.
    QCOMPARE(RegistroPrueba::abiertos.last(), QStringLiteral("Modificar %1").arg(id));
    QCOMPARE(IdRegistro, id);
    // The saved record is handed back like a searched one.
    v->CmdAceptar->click();
    QCOMPARE(Llamadas(), QStringList{llamada});
  }

  // A national supplier shown by CargarNuevoRegistro carries its type, and
  // is refused as a searched one is.
  void nuevoRegistroNacional() {
    FrmOtrLis* v = Abrir(QStringLiteral("Pro"), QStringLiteral("AlmEnt"));
    // Called directly, CargarNuevoRegistro loads key 10 as if a register had just saved it.
    v->CargarNuevoRegistro(10);
    QCOMPARE(Ids(*v->VfxLis), QList<int>{10});
    // Row 1, column 7 holds the type "2", which is what the national refusal checks.
    QCOMPARE(v->VfxLis->TextMatrix(1, 7), QStringLiteral("2"));
    rm::Elegir(QStringLiteral("MnuRegMod"));
    respuestas::Aceptar();
    v->CmdBoton->click();
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    QVERIFY(Textos().first().startsWith(QStringLiteral("No se puede modificar el proveedor: (NACIONAL BETA)")));
  }

  // ---- Shown again from inside the callback --------------------------------------------------------

  // The balance control declines the first responsible and shows the list
  // again from inside CargarResponsable: the list reappears with its rows,
  // without a new load, and the second choice arrives through the same
  // callback; the list is gone when both have returned.
  void responsableDeNuevo() {
    // The balance control's key is set before the caller is registered and the list is shown.
    OpcionActual = QStringLiteral("AdmHerSal");
    AbrirLlamadoraPersonas(OpcionActual);
    // Counts the calls into the callback. It is captured by reference, so the lambda must not
    // outlive this test, which is why cleanup resets alRecibir.
    int vuelta = 0;
    LlamadoraPersonas::alRecibir = [&vuelta] {
      // Only the first choice shows the list again. Returning on the second call stops the
      // nesting.
      if (++vuelta > 1) return;
      // The inner action is queued before the inner show. It finds the same list still holding the
      // two rows of the earlier "MED" search, and it accepts Luis's second user row.
      AlMostrar([] {
        FrmOtrLis* otra = Lista(QStringLiteral("FrmOtrLisDsr"));
        QVERIFY(otra);
        QVERIFY(otra->isVisible());
        QCOMPARE(Ids(*otra->VfxLis), (QList<int>{3, 3}));
        Aceptar(otra, 2);
      });
      MostrarListaDispensadores();
    };
    AlMostrar([] {
      FrmOtrLis* v = Lista(QStringLiteral("FrmOtrLisDsr"));
      QVERIFY(v);
      QCOMPARE(v->windowTitle(), QStringLiteral("Lista de Responsables (FIM)"));
      // Profession "MED" leaves Luis's two user rows (3, 3), and Ana, whose profession is 2, drops
      // out.
      Buscar(v, 2, QStringLiteral("MED"));
      Aceptar(v, 1);
    });
    MostrarListaDispensadores();
    const QString luis = QStringLiteral("CargarResponsable(3|LUIS ROJAS VACA, 333 LPZ, MEDICO|1)");
    // Both choices are dispenser 3 and arrive through CargarResponsable with the same text, one
    // call per choice.
    QCOMPARE(Llamadas(), (QStringList{luis, luis}));
    // Once both shows have returned, no list remains loaded under that name.
    QCOMPARE(FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisDsr")), nullptr);
  }

  // ---- Looks -----------------------------------------------------------------------------------------

  // Every text fits its box, each list under its layouts with rows.
  void textosCaben_data() {
    // Each row picks one key per layout: a placeholder key, a modification key and, for
    // dispensers, the balance control.
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clave");
    for (const char* c : {"UsoRrv", "AdmModDsr", "AdmHerSal"}) QTest::addRow("Dsr %s", c) << "Dsr" << c;
    for (const char* c : {"AlmEnt", "AdmModRep"}) QTest::addRow("Rep %s", c) << "Rep" << c;
    for (const char* c : {"AlmNeg", "AdmModRec"}) QTest::addRow("Rec %s", c) << "Rec" << c;
    for (const char* c : {"AlmPos", "AdmModPro"}) QTest::addRow("Pro %s", c) << "Pro" << c;
  }
  void textosCaben() {
    QFETCH(QString, lista);
    QFETCH(QString, clave);
    FrmOtrLis* v = Abrir(lista, clave);
    // The grid must have rows, so that cell texts are measured as well as the boxes and captions.
    QVERIFY(v->VfxLis->Rows() > 1);
    for (int i = 0; i < v->CboCol->count(); ++i) {
      v->CboCol->setCurrentIndex(i);
      // Pending events are processed so that the change of search boxes caused by the new column
      // is applied before the texts are measured.
      QApplication::processEvents();
      const auto cortados = apoyo::TextosCortados(v);
      QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(lista, cortados)));
    }
  }
};

REGISTRAR_PRUEBA(PruebaListasPersonas);
#include "tst_frm_otr_lis_personas.moc"
