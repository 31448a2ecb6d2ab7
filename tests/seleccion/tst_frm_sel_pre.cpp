// The selection of services, programmes and kits as a person uses it: the
// window opened by each of its four keys, locked until "&Nuevo"; the
// catalogue and the selection listed and searched (code, the three boxes of
// a service, level, empty boxes, a pasted quote, a "%" typed); adding a new
// service with its related medicines and supplies, the first addition at
// stage 2 opening stage 3, removing and adding again under the old key, the
// duplicate messages read from the table; the source-P services kept under
// the programme chosen at "&Nuevo"; programmes with their limit and their
// removal refused while a balance or a selected service exists, and written
// all or nothing; kits; "&Aceptar" and "&Cancelar".

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "seleccion/FrmSelPre.h"
#include "shell/VentanasSistema.h"
#include "ApoyoSeleccionPre.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::FilaBase;
using apoyo::ValorBase;
using apoyo_pre::ClicFila;
using apoyo_pre::FilaCon;
using apoyo_pre::Sql;

namespace {

const QString kGuardado = QStringLiteral("La selección se guardó correctamente.");

using apoyo::Textos;

int EtapasTres() { return ValorBase("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 3").toInt(); }

}  // namespace

class PruebaFrmSelPre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmSelPre> ventana_;

  FrmSelPre* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmSelPre*>(AbrirVentana(clave));
    if (!ventana_) return nullptr;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // "&Nuevo", with OpcionActual moved meanwhile by another window.
  static void Nuevo(FrmSelPre* v) {
    OpcionActual = QStringLiteral("Mdi");
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
  }

  // The catalogue row with the code (column 0) picked, then "Agregar >>".
  static void Agregar(FrmSelPre* v, const QString& codigo) {
    const int fila = FilaCon(*v->VfxPre, 0, codigo);
    QVERIFY2(fila > 0, qPrintable(codigo));
    ClicFila(v->VfxPre, fila, 0);
    QVERIFY(v->CmdAgregar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAgregar), colores::Amarillo);
    QVERIFY(!v->CmdQuitar->isEnabled());
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
  }

  // The selection row with the code (column 1) picked, then "<< Quitar".
  static void Quitar(FrmSelPre* v, const QString& codigo) {
    const int fila = FilaCon(*v->VfxSel, 1, codigo);
    QVERIFY2(fila > 0, qPrintable(codigo));
    ClicFila(v->VfxSel, fila, 1);
    QVERIFY(v->CmdQuitar->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled());
    QTest::mouseClick(v->CmdQuitar, Qt::LeftButton);
  }

  // Selected services of source S, as earlier sessions left them.
  static void Seleccionado(int id, const QString& codigo, int fuente, int programa, int activo) {
    InsertarFila("TblPrestacion", {{"PreId", id},
                                   {"PreCod", codigo},
                                   {"PreNom", codigo},
                                   {"FinId", fuente},
                                   {"PrgId", programa},
                                   {"PreCla", 0},
                                   {"PreAct", activo}});
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasSistema();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    NivelRestriccion = 4;
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROGRAMAS");
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    apoyo_pre::Catalogos();
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    const QStringList inesperados = respuestasMenu::Inesperados();
    const int pendientes = respuestasMenu::Pendientes();
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // Opened by each key: its caption and banner, locked, nothing read; the
  // menu item of another of its keys only brings it forward, with its key.
  void abreBloqueado_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    QTest::newRow("SelPrePrs") << "SelPrePrs"
                               << "Selección > Servicios > Servicios SUS"
                               << "\\Imagenes\\SelPrePrsSUS.jpg";
    QTest::newRow("SelPrePrp") << "SelPrePrp"
                               << "Selección > Servicios > Servicios PROGRAMAS"
                               << "\\Imagenes\\SelPrePrp.jpg";
    QTest::newRow("SelPrg") << "SelPrg"
                            << "Selección > Programas de Salud"
                            << "\\Imagenes\\SelPrg.jpg";
    QTest::newRow("SelBqs") << "SelBqs"
                            << "Selección > Botiquines"
                            << "\\Imagenes\\SelBqs.jpg";
  }
  void abreBloqueado() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    FrmSelPre* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->BannerVentana, banner);
    QCOMPARE(v->OpcionVentana, clave);
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* campo : std::initializer_list<QWidget*>{v->CboPre, v->TxtPre, v->CboSel, v->TxtSel, v->TxtNro}) {
      QVERIFY(!campo->isEnabled());
      QCOMPARE(ColorFondo(campo), colores::SombraBoton);
    }
    // The grids as designed, without data.
    for (Grilla* grilla : {v->VfxPre, v->VfxSel}) {
      for (const QString& texto : ColumnaGrilla(*grilla, 0)) QVERIFY(texto.isEmpty());
      QCOMPARE(grilla->BackColor(), colores::SombraBoton);
      QVERIFY(!grilla->isEnabled());
    }
    QCOMPARE(v->CboPre->count(), 0);
    for (QWidget* boton :
         std::initializer_list<QWidget*>{v->CmdPre, v->CmdSel, v->CmdAgregar, v->CmdQuitar, v->CmdAceptar, v->ChkBus}) {
      QVERIFY(!boton->isEnabled());
    }
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QVERIFY(!ConexionActiva.isOpen());

    const QString otra = clave == QLatin1String("SelPrg") ? QStringLiteral("SelBqs") : QStringLiteral("SelPrg");
    OpcionActual = otra;
    QCOMPARE(AbrirVentana(otra), nullptr);
    QCOMPARE(v->OpcionVentana, clave);
    QCOMPARE(v->windowTitle(), titulo);
  }

  // "&Nuevo" of the services of source S: three search options with
  // "Servicio" chosen (the three boxes shown), at most 50 rows in each pane
  // while the count holds every active service of the source; a search
  // with empty boxes lists them all. OpcionActual is the window's again.
  void nuevoServicios() {
    QVERIFY(AbrirBaseLocal());
    for (int i = 1; i <= 60; ++i) {
      const QString codigo = QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0'));
      apoyo_pre::Servicio(codigo, QStringLiteral("ZONA %1").arg(codigo), 1, 0, 1, 1, 1);
      if (i <= 55) Seleccionado(i, codigo, 1, 0, 1);
    }
    // Neither a removed service nor one of source P counts.
    Seleccionado(56, QStringLiteral("Z056"), 1, 0, 0);
    Seleccionado(57, QStringLiteral("L001"), 2, apoyo_pre::kSsr, 1);
    CerrarConexion();

    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrs"));
    Nuevo(v);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(OpcionActual, QString("SelPrePrs"));
    QVERIFY(!v->VentanaBloqueada);
    for (QComboBox* combo : {v->CboPre, v->CboSel}) {
      QCOMPARE(combo->count(), 3);
      QCOMPARE(combo->itemText(0), QString("Código"));
      QCOMPARE(combo->itemData(2).toInt(), 3);
      QCOMPARE(combo->currentText(), QString("Servicio"));
    }
    QVERIFY(v->TxtPr1->isVisible());
    QVERIFY(!v->TxtPre->isVisible());
    QVERIFY(v->TxtSe3->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtPr1));
    QCOMPARE(v->VfxPre->Rows() - 1, 50);
    QCOMPARE(v->VfxSel->Rows() - 1, 50);
    QCOMPARE(v->TxtNro->text(), QString("55"));
    QVERIFY(!v->TxtNro->isEnabled());
    QCOMPARE(ColorFondo(v->TxtNro), colores::Blanco);
    QCOMPARE(v->VfxPre->Cols(), 5);
    QCOMPARE(v->VfxSel->Cols(), 6);
    QCOMPARE(v->VfxPre->ColWidth(1), 3000);
    QCOMPARE(v->VfxSel->ColWidth(0), 0);
    // The first of the list by name, the key hidden before the code.
    QCOMPARE(v->VfxPre->TextMatrix(1, 0), QString("I002"));
    QCOMPARE(v->VfxSel->TextMatrix(1, 0), QString("1"));
    QCOMPARE(v->VfxSel->TextMatrix(1, 1), QString("Z001"));
    QVERIFY(!v->CmdAgregar->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdPre->isEnabled());
    QVERIFY(!ConexionActiva.isOpen());

    QTest::keyClick(v->TxtPr1, Qt::Key_Backspace);
    QTest::keyClick(v->TxtPr1, Qt::Key_Return);
    QCOMPARE(v->VfxPre->Rows() - 1, 66);
    v->TxtSe1->setFocus();
    QTest::keyClick(v->TxtSe1, Qt::Key_Return);
    QCOMPARE(v->VfxSel->Rows() - 1, 55);
  }

  // The searches of both panes, typed as a person types them (upper case,
  // quotes dropped, a pasted text filtered alike) and run by Enter.
  void busquedas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("catalogo");
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<bool>("pegar");
    QTest::addColumn<QStringList>("codigos");
    const QString s = QStringLiteral("SelPrePrs");
    for (bool catalogo : {true, false}) {
      const char* panel = catalogo ? "catálogo " : "selección ";
      auto fila = [&](const char* nombre) -> QTestData& {
        return QTest::newRow(qPrintable(QString::fromUtf8(panel) + QString::fromUtf8(nombre)));
      };
      fila("código prefijo") << s << catalogo << "Código" << QStringList{"l0"} << false
                             << QStringList{"L002", "L003", "L001", "L010"};
      fila("código más largo") << s << catalogo << "Código" << QStringList{"L01"} << false << QStringList{"L010"};
      fila("tres cajas") << s << catalogo << "Servicio" << QStringList{"glucosa", "lab", "proc"} << false
                         << QStringList{"L002", "L003"};
      fila("grupo solo") << s << catalogo << "Servicio" << QStringList{"", "IMAG", ""} << false
                         << QStringList{"I002", "I001"};
      fila("acentos y minúsculas") << s << catalogo << "Servicio" << QStringList{"radiografia", "", ""} << false
                                   << QStringList{"I001"};
      fila("cajas vacías") << s << catalogo << "Servicio" << QStringList{"", "", ""} << false
                           << QStringList{"I002", "L002", "L003", "L001", "L010", "I001"};
      fila("nivel exacto") << s << catalogo << "Nivel" << QStringList{"i"} << false << QStringList{"I002", "L001"};
      fila("porcentaje literal") << s << catalogo << "Servicio" << QStringList{"glucosa 0,9%", "", ""} << false
                                 << QStringList{"L002"};
      fila("comilla tecleada") << s << catalogo << "Servicio" << QStringList{"hemo'gra\"ma", "", ""} << false
                               << QStringList{"L001"};
      fila("comilla pegada") << s << catalogo << "Servicio" << QStringList{"hemo'grama", "", ""} << true
                             << QStringList{"L001"};
      fila("sin resultado") << s << catalogo << "Código" << QStringList{"x"} << false << QStringList{};
    }
    const QString p = QStringLiteral("SelPrg");
    QTest::newRow("programas código") << p << true << "Código" << QStringList{"1"} << false
                                      << QStringList{"10", "11", "12"};
    QTest::newRow("programas nombre") << p << true << "Programa" << QStringList{"vacunacion"} << false
                                      << QStringList{"12"};
    QTest::newRow("programas siglas seleccionados")
        << p << false << "Siglas" << QStringList{"t"} << false << QStringList{"11"};
    QTest::newRow("programas sin resultado") << p << true << "Siglas" << QStringList{"mal"} << false << QStringList{};
    const QString b = QStringLiteral("SelBqs");
    QTest::newRow("botiquines nombre") << b << true << "Botiquín" << QStringList{"botiquin c"} << false
                                       << QStringList{"3"};
    QTest::newRow("botiquines siglas") << b << true << "Siglas" << QStringList{"b"} << false
                                       << QStringList{"1", "2", "3"};
    QTest::newRow("botiquines seleccionados") << b << false << "Código" << QStringList{""} << false << QStringList{"1"};
    QTest::newRow("botiquines sin resultado") << b << false << "Código" << QStringList{"2"} << false << QStringList{};
  }
  void busquedas() {
    QFETCH(QString, clave);
    QFETCH(bool, catalogo);
    QFETCH(QString, opcion);
    QFETCH(QStringList, textos);
    QFETCH(bool, pegar);
    QFETCH(QStringList, codigos);
    QVERIFY(AbrirBaseLocal());
    // Every service of source S selected, so that both panes list alike.
    const QStringList servicios{"L001", "L002", "L003", "L010", "I001", "I002"};
    for (int i = 0; i < servicios.size(); ++i) Seleccionado(i + 1, servicios.at(i), 1, 0, 1);
    CerrarConexion();

    FrmSelPre* v = Abrir(clave);
    Nuevo(v);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QComboBox* combo = catalogo ? v->CboPre : v->CboSel;
    apoyo::Elegir(combo, opcion);
    const QList<QLineEdit*> cajas = textos.size() == 3 ? (catalogo ? QList<QLineEdit*>{v->TxtPr1, v->TxtPr2, v->TxtPr3}
                                                                   : QList<QLineEdit*>{v->TxtSe1, v->TxtSe2, v->TxtSe3})
                                                       : QList<QLineEdit*>{catalogo ? v->TxtPre : v->TxtSel};
    for (int i = 0; i < cajas.size(); ++i) {
      QVERIFY(cajas.at(i)->isVisible());
      if (pegar) {
        cajas.at(i)->setFocus();
        QGuiApplication::clipboard()->setText(textos.at(i));
        QTest::keyClick(cajas.at(i), Qt::Key_V, Qt::ControlModifier);
      } else {
        apoyo::Reescribir(cajas.at(i), textos.at(i));
      }
    }
    QVERIFY(!cajas.at(0)->text().contains(QLatin1Char('\'')));
    QVERIFY(!cajas.at(0)->text().contains(QLatin1Char('"')));
    QCOMPARE(cajas.at(0)->text(), cajas.at(0)->text().toUpper());
    if (codigos.isEmpty()) respuestas::Aceptar();
    QTest::keyClick(cajas.last(), Qt::Key_Return);
    Grilla* grilla = catalogo ? v->VfxPre : v->VfxSel;
    QCOMPARE(ColumnaGrilla(*grilla, catalogo ? 0 : 1), codigos);
    if (codigos.isEmpty()) {
      const QString esperado =
          clave == QLatin1String("SelPrePrs") ? QStringLiteral("No hay servicios con esa búsqueda.")
          : clave == QLatin1String("SelPrg")  ? QStringLiteral("No hay programas de salud con esa búsqueda.")
                                              : QStringLiteral("No hay botiquínes con esa búsqueda.");
      QCOMPARE(Textos(), QStringList{esperado});
      QCOMPARE(grilla->Rows(), 1);
    }
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Enter searches only once a key has been typed into a search box (Enter
  // itself counts); the automatic search (F2) follows every change and is
  // stored as the user's option, with the "?" buttons disabled.
  void enterYBusquedaAutomatica() {
    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrs"));
    Nuevo(v);
    Sql("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, GruCod, TipCod, NivCod) "
        "VALUES ('N001', 1, 0, 'NUEVO', 1, 1, 1)");
    QTest::keyClick(v->TxtPr1, Qt::Key_Return);
    QCOMPARE(v->VfxPre->Rows() - 1, 6);
    QVERIFY(v->TextoEscrito());
    QTest::keyClick(v->TxtPr1, Qt::Key_Return);
    QCOMPARE(v->VfxPre->Rows() - 1, 7);

    QTest::keyClick(v->TxtPr1, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QCOMPARE(OpcionBusqueda, 1);
    QVERIFY(!v->CmdPre->isEnabled());
    QVERIFY(!v->CmdSel->isEnabled());
    apoyo::Teclear(v->TxtPr1, QStringLiteral("or"));
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), QStringList{"L010"});
    QTest::keyClick(v->TxtPr1, Qt::Key_Backspace);
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), QStringList{"L010"});
    QTest::keyClick(v->TxtPr1, Qt::Key_Backspace);
    QCOMPARE(v->VfxPre->Rows() - 1, 7);
    // Up to the combo, Down to the grid.
    QTest::keyClick(v->TxtPr1, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboPre));
    v->TxtPr1->setFocus();
    QTest::keyClick(v->TxtPr1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxPre));
    QVERIFY(v->CmdAgregar->isEnabled());
    // F2 in the grid goes back to the search box.
    QTest::keyClick(v->VfxPre, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtPr1));
    QVERIFY(!v->CmdAgregar->isEnabled());
    QTest::keyClick(v->TxtPr1, Qt::Key_F2);
    QVERIFY(!v->ChkBus->isChecked());
    QCOMPARE(OpcionBusqueda, 0);
    QVERIFY(v->CmdPre->isEnabled());
  }

  // The right click on a grid pops the grid menu with its data rows and
  // columns (the hidden key counts); the tooltip of a selected row is its
  // code and name, never its key.
  void menuYAyudaDeGrillas() {
    QVERIFY(AbrirBaseLocal());
    Seleccionado(7, QStringLiteral("L001"), 1, 0, 1);
    CerrarConexion();
    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrs"));
    Nuevo(v);
    for (Grilla* grilla : {v->VfxPre, v->VfxSel}) {
      respuestasMenu::Limpiar();
      respuestasMenu::Descartar();
      const QPoint punto = grilla->visualRect(grilla->model()->index(1, 1)).center();
      QContextMenuEvent menu(QContextMenuEvent::Mouse, punto, grilla->viewport()->mapToGlobal(punto));
      QApplication::sendEvent(grilla->viewport(), &menu);
      QCOMPARE(respuestasMenu::Mostrados().size(), 1);
      const QStringList contenido = respuestasMenu::Mostrados()[0].contenido;
      const bool catalogo = grilla == v->VfxPre;
      QVERIFY2(contenido.contains(catalogo ? "Número de Filas: 6" : "Número de Filas: 1"),
               qPrintable(contenido.join('|')));
      QVERIFY2(contenido.contains(catalogo ? "Número de Columnas: 4" : "Número de Columnas: 5"),
               qPrintable(contenido.join('|')));
      QVERIFY(!ConexionActiva.isOpen());
    }
    const QRect celda = v->VfxSel->visualRect(v->VfxSel->model()->index(1, 2));
    QMouseEvent mover(QEvent::MouseMove, celda.center(), v->VfxSel->viewport()->mapToGlobal(celda.center()),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->VfxSel->viewport(), &mover);
    QCOMPARE(v->VfxSel->toolTip(), QString("L001, HEMOGRAMA COMPLETO"));
  }

  // A new service of source S at stage 2: its row under key 1, its related
  // medicines and supplies not yet selected (a removed one stays removed)
  // with the two counts, stage 3 appended once; then a service whose
  // related medicine is there already (0), one without relations (no box),
  // the duplicate, a removal answered No and Yes, and the removed code back
  // under its old key without related rows.
  void agregarYQuitarServicios() {
    NivelRestriccion = 2;
    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrs"));
    Nuevo(v);
    respuestas::Aceptar();
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("L001"));
    QCOMPARE(Textos(), (QStringList{"Se agregaron (1) medicamentos a la lista de selección.",
                                    "Se agregaron (1) insumos a la lista de selección."}));
    QCOMPARE(FilaBase("SELECT PreId, PreNom, FinId, PrgId, PreAct FROM TblPrestacion WHERE PreCod = 'L001'"),
             (QVariantList{1, "HEMOGRAMA COMPLETO", 1, 0, 1}));
    QCOMPARE(FilaBase("SELECT SelId, SelTip, SelNom, SelAct FROM TblSeleccion WHERE SelCod = 'M001'"),
             (QVariantList{6, 1, "AMOXICILINA", 1}));
    QCOMPARE(FilaBase("SELECT SelId, SelTip, SelAct FROM TblSeleccion WHERE SelCod = 'S100'"), (QVariantList{7, 2, 1}));
    QCOMPARE(ValorBase("SELECT SelAct FROM TblSeleccion WHERE SelCod = 'M002'").toInt(), 0);
    QCOMPARE(EtapasTres(), 1);
    QCOMPARE(NivelRestriccion, 3);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), QStringList{"1"});
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 2), QStringList{"HEMOGRAMA COMPLETO"});
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAgregar), colores::CaraBoton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtPr1));
    // The catalogue row stays.
    QVERIFY(FilaCon(*v->VfxPre, 0, QStringLiteral("L001")) > 0);

    respuestas::Limpiar();
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("L010"));
    QCOMPARE(Textos(), QStringList{"Se agregaron (0) medicamentos a la lista de selección."});
    respuestas::Limpiar();
    Agregar(v, QStringLiteral("I002"));
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ValorBase("SELECT PreId FROM TblPrestacion WHERE PreCod = 'I002'").toInt(), 3);
    QCOMPARE(v->TxtNro->text(), QString("3"));
    QCOMPARE(ContarBase("TblSeleccion"), 4);
    QCOMPARE(EtapasTres(), 1);

    // The duplicate, found in the table while the selection grid is
    // narrowed to another service.
    apoyo::Elegir(v->CboSel, QStringLiteral("Código"));
    apoyo::Reescribir(v->TxtSel, QStringLiteral("I"));
    QTest::keyClick(v->TxtSel, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), QStringList{"I002"});
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("L001"));
    QCOMPARE(Textos(), QStringList{"Este servicio ya fue seleccionado."});
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtPr1));
    QCOMPARE(ContarBase("TblPrestacion"), 4);
    QCOMPARE(v->VfxSel->Rows() - 1, 1);
    QCOMPARE(v->TxtNro->text(), QString("3"));

    // No keeps it; Yes removes it from the table and the grid.
    QTest::keyClick(v->TxtSel, Qt::Key_Backspace);
    QTest::keyClick(v->TxtSel, Qt::Key_Return);
    respuestas::Limpiar();
    respuestas::No();
    Quitar(v, QStringLiteral("L001"));
    QCOMPARE(Textos(), QStringList{"¿Desea quitar este servicio de la lista de selección?"});
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 1").toInt(), 1);
    QCOMPARE(v->VfxSel->Rows() - 1, 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSel));
    respuestas::Si();
    Quitar(v, QStringLiteral("L001"));
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 1").toInt(), 0);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), (QStringList{"I002", "L010"}));
    QCOMPARE(v->TxtNro->text(), QString("2"));
    QVERIFY(!v->CmdQuitar->isEnabled());
    QCOMPARE(EtapasTres(), 1);

    respuestas::Limpiar();
    Agregar(v, QStringLiteral("L001"));
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 1").toInt(), 1);
    QCOMPARE(ContarBase("TblPrestacion"), 4);
    QCOMPARE(ContarBase("TblSeleccion"), 4);
    QCOMPARE(v->VfxSel->TextMatrix(v->VfxSel->Rows() - 1, 0), QString("1"));
    QCOMPARE(v->TxtNro->text(), QString("3"));
  }

  // A write failing part-way (a related supply refused) leaves nothing: no
  // service row, no related row, no stage; the panes and the count as they
  // were, and the user told.
  void agregarTodoONada() {
    NivelRestriccion = 2;
    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrs"));
    Nuevo(v);
    Sql("CREATE TRIGGER falla BEFORE INSERT ON TblSeleccion WHEN NEW.SelTip = 2 "
        "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("L001"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(!respuestas::Mostrados()[0].texto.contains(QLatin1String("rechazado")));
    QCOMPARE(ContarBase("TblPrestacion"), 1);
    QCOMPARE(ContarBase("TblSeleccion"), 2);
    QCOMPARE(EtapasTres(), 0);
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(v->VfxSel->Rows(), 1);
    QCOMPARE(v->TxtNro->text(), QString("0"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Source P: the programme chosen from the popup over "&Nuevo" names the
  // caption and keeps the window's lists and writes, even after another
  // popup changed CodigoMenu; the next "&Nuevo" chooses again.
  void serviciosDeUnPrograma() {
    QVERIFY(AbrirBaseLocal());
    Seleccionado(1, QStringLiteral("L001"), 1, 0, 1);
    Seleccionado(2, QStringLiteral("P900"), 2, apoyo_pre::kTb, 1);
    CerrarConexion();
    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrp"));
    respuestasMenu::Elegir(QStringLiteral("MnuPrgP01"));
    Nuevo(v);
    QCOMPARE(respuestasMenu::Mostrados().size(), 1);
    const auto menu = respuestasMenu::Mostrados()[0];
    // The active programmes of services only.
    QVERIFY(menu.contenido.contains("SSR"));
    QVERIFY(menu.contenido.contains("TB"));
    QVERIFY(!menu.contenido.contains("PAI"));
    QVERIFY(!menu.contenido.contains("MAL"));
    // Opening upwards over "&Nuevo": 320 twips an item and 40 more.
    const QPoint arriba = v->mapToGlobal(QPoint(v->CmdNuevo->x(), v->CmdNuevo->y() - (320 * 2 + 40) / 15));
    QCOMPARE(menu.posicion.x(), arriba.x());
    QVERIFY2(qAbs(menu.posicion.y() - arriba.y()) <= 1, qPrintable(QString::number(menu.posicion.y() - arriba.y())));
    QCOMPARE(v->windowTitle(), QString("Selección > Servicios > Servicios PROGRAMAS (SSR)"));
    QCOMPARE(v->Ambito().programa, apoyo_pre::kSsr);
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), (QStringList{"P005", "L001"}));
    QCOMPARE(v->VfxSel->Rows(), 1);
    QCOMPARE(v->TxtNro->text(), QString("0"));

    // Another window's popup moves the shared values.
    CodigoMenu = apoyo_pre::kTb;
    IdPrograma = apoyo_pre::kTb;
    respuestas::Aceptar();
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("L001"));
    QCOMPARE(FilaBase("SELECT PreId, FinId, PrgId, PreAct FROM TblPrestacion WHERE PreId = 3"),
             (QVariantList{3, 2, apoyo_pre::kSsr, 1}));
    respuestas::Limpiar();
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("L001"));
    QCOMPARE(Textos(), QStringList{"Este servicio ya fue seleccionado."});
    v->TxtPr1->setFocus();
    QTest::keyClick(v->TxtPr1, Qt::Key_Return);
    QTest::keyClick(v->TxtPr1, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), (QStringList{"P005", "L001"}));
    v->TxtSe1->setFocus();
    QTest::keyClick(v->TxtSe1, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), QStringList{"L001"});

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    respuestasMenu::Elegir(QStringLiteral("MnuPrgP02"));
    Nuevo(v);
    QCOMPARE(v->windowTitle(), QString("Selección > Servicios > Servicios PROGRAMAS (TB)"));
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), QStringList{"P900"});
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), QStringList{"2"});
    QCOMPARE(v->TxtNro->text(), QString("1"));
  }

  // Without a choice from the popup the window stays locked with "&Nuevo"
  // marked; without any active programme of services no popup opens.
  void sinPrograma() {
    FrmSelPre* v = Abrir(QStringLiteral("SelPrePrp"));
    respuestasMenu::Descartar();
    Nuevo(v);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CboPre->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(v->windowTitle(), QString("Selección > Servicios > Servicios PROGRAMAS"));
    QVERIFY(!ConexionActiva.isOpen());

    Sql("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgTip = 3");
    respuestasMenu::Limpiar();
    Nuevo(v);
    QVERIFY(respuestasMenu::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!ConexionActiva.isOpen());
  }

  // The national programmes (never the facility's own): adding one, the
  // duplicate read from the table while the grid hides the selected row.
  void programas() {
    NivelRestriccion = 2;
    FrmSelPre* v = Abrir(QStringLiteral("SelPrg"));
    Nuevo(v);
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), (QStringList{"10", "11", "12"}));
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), (QStringList{"10", "11"}));
    QCOMPARE(v->VfxPre->ColWidth(1), 4600);
    QCOMPARE(v->VfxPre->ColWidth(3), 0);
    QCOMPARE(v->TxtNro->text(), QString("2"));
    QCOMPARE(v->CboPre->currentText(), QString("Programa"));
    QVERIFY(v->TxtPre->isVisible());
    Agregar(v, QStringLiteral("12"));
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ValorBase("SELECT PrgAct FROM TblProgramas WHERE PrgId = 12").toInt(), 1);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), (QStringList{"10", "11", "12"}));
    QCOMPARE(v->TxtNro->text(), QString("3"));
    QCOMPARE(EtapasTres(), 1);

    apoyo::Elegir(v->CboSel, QStringLiteral("Siglas"));
    apoyo::Reescribir(v->TxtSel, QStringLiteral("SSR"));
    QTest::keyClick(v->TxtSel, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), QStringList{"10"});
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("11"));
    QCOMPARE(Textos(), QStringList{"Este programa ya fue seleccionado."});
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), QStringList{"10"});
    QCOMPARE(v->TxtNro->text(), QString("3"));
  }

  // The facility's own programmes, active or not, count up to 25: with 24
  // a national one is selected, with 25 none is.
  void limiteProgramas_data() {
    QTest::addColumn<int>("propios");
    QTest::addColumn<bool>("agrega");
    QTest::newRow("24") << 24 << true;
    QTest::newRow("25") << 25 << false;
  }
  void limiteProgramas() {
    QFETCH(int, propios);
    QFETCH(bool, agrega);
    QVERIFY(AbrirBaseLocal());
    for (int i = 2; i <= propios; ++i) {
      apoyo_pre::Programa(900000 + i, QStringLiteral("PROPIO %1").arg(i), QStringLiteral("P%1").arg(i), 1, i % 2);
    }
    CerrarConexion();
    FrmSelPre* v = Abrir(QStringLiteral("SelPrg"));
    Nuevo(v);
    if (!agrega) respuestas::Aceptar();
    Agregar(v, QStringLiteral("12"));
    QCOMPARE(ValorBase("SELECT PrgAct FROM TblProgramas WHERE PrgId = 12").toInt(), agrega ? 1 : 0);
    QCOMPARE(v->VfxSel->Rows() - 1, agrega ? 3 : 2);
    if (!agrega) {
      QCOMPARE(Textos(),
               QStringList{"El Sistema TALVO no permitirá registrar o seleccionar más de 25 programas de Salud."});
      QVERIFY(!v->CmdAgregar->isEnabled());
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtPre));
    }
  }

  // Removing a programme or a kit: refused while its ledger does not add up
  // to 0 (a debt too) and, for a programme, while a service of it is
  // selected (the balance told first); otherwise removed after the question.
  void quitarProgramaOBotiquin_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QList<int>>("movimientos");
    QTest::addColumn<bool>("servicio");
    QTest::addColumn<QString>("mensaje");
    const QString saldoPrg = QStringLiteral(
        "No puede quitar el programa mientras tenga saldos a favor o en contra.\r"
        "Regularice estos saldos para poder quitar el programa.");
    const QString serviciosPrg = QStringLiteral(
        "No puede quitar el programa mientras tenga servicios seleccionados.\r"
        "Quite estos servicios para poder quitar el programa.");
    const QString saldoBqs = QStringLiteral(
        "No puede quitar el botiquín mientras tenga saldos a favor o en contra.\r"
        "Regularice estos saldos para poder quitar el botiquín.");
    QTest::newRow("programa con saldo") << "SelPrg" << QList<int>{5} << false << saldoPrg;
    QTest::newRow("programa en contra") << "SelPrg" << QList<int>{-2} << false << saldoPrg;
    QTest::newRow("programa saldo antes que servicios") << "SelPrg" << QList<int>{5} << true << saldoPrg;
    QTest::newRow("programa con servicios") << "SelPrg" << QList<int>{} << true << serviciosPrg;
    QTest::newRow("programa en cero") << "SelPrg" << QList<int>{5, -5} << false << QString();
    QTest::newRow("botiquín con saldo") << "SelBqs" << QList<int>{3} << false << saldoBqs;
    QTest::newRow("botiquín en contra") << "SelBqs" << QList<int>{-3} << false << saldoBqs;
    QTest::newRow("botiquín en cero") << "SelBqs" << QList<int>{4, -4} << false << QString();
    QTest::newRow("botiquín sin movimientos") << "SelBqs" << QList<int>{} << false << QString();
  }
  void quitarProgramaOBotiquin() {
    QFETCH(QString, clave);
    QFETCH(QList<int>, movimientos);
    QFETCH(bool, servicio);
    QFETCH(QString, mensaje);
    const bool programa = clave == QLatin1String("SelPrg");
    // Programme 10 and kit 1 are selected.
    const int id = programa ? apoyo_pre::kSsr : 1;
    QVERIFY(AbrirBaseLocal());
    for (int m : movimientos) programa ? apoyo_pre::MovimientoPrograma(id, m) : apoyo_pre::MovimientoBotiquin(id, m);
    if (servicio) Seleccionado(1, QStringLiteral("L001"), 2, id, 1);
    CerrarConexion();
    NivelRestriccion = 2;
    FrmSelPre* v = Abrir(clave);
    Nuevo(v);
    const int filas = v->VfxSel->Rows();
    if (mensaje.isEmpty()) {
      respuestas::Si();
    } else {
      respuestas::Aceptar();
    }
    Quitar(v, QString::number(id));
    const QString tabla = programa ? QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = ?")
                                   : QStringLiteral("SELECT BqsAct FROM TblBotiquines WHERE BqsId = ?");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    if (mensaje.isEmpty()) {
      QCOMPARE(respuestas::Mostrados()[0].texto,
               programa ? QString("¿Desea quitar este programa de la lista de selección?")
                        : QString("¿Desea quitar este botiquín de la lista de selección?"));
      QCOMPARE(ValorBase(tabla, {id}).toInt(), 0);
      QCOMPARE(v->VfxSel->Rows(), filas - 1);
      QCOMPARE(FilaCon(*v->VfxSel, 1, QString::number(id)), -1);
    } else {
      QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
      QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
      QCOMPARE(ValorBase(tabla, {id}).toInt(), 1);
      QCOMPARE(v->VfxSel->Rows(), filas);
      QCOMPARE(v->VfxSel->BackColorSel(), colores::GrisClaro);
    }
    QCOMPARE(v->TxtNro->text(), QString::number(filas - 1 - (mensaje.isEmpty() ? 1 : 0)));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSel));
    // Removals never write a stage.
    QCOMPARE(EtapasTres(), 0);
  }

  // A programme removed loses its services in the national list, their
  // relations, its update record and its saved monthly and quarterly
  // reports; another programme keeps all of them. A failure part-way
  // leaves the programme selected with every row in place.
  void quitarProgramaBorra_data() {
    QTest::addColumn<bool>("falla");
    QTest::newRow("completo") << false;
    QTest::newRow("falla a medias") << true;
  }
  void quitarProgramaBorra() {
    QFETCH(bool, falla);
    QVERIFY(AbrirBaseLocal());
    for (int prg : {apoyo_pre::kSsr, apoyo_pre::kTb}) {
      InsertarFila("TblRelPreMed", {{"PreCod", "P005"}, {"MedCod", "M001"}, {"FinId", 2}, {"PrgId", prg}});
      InsertarFila("TblRelPreIns", {{"PreCod", "P005"}, {"InsCod", "S100"}, {"FinId", 2}, {"PrgId", prg}});
      InsertarFila("TblActualizaciones", {{"ActId", prg}, {"ActNom", "PROGRAMA"}});
      InsertarFila("TblIMPs", {{"IMPId", prg}, {"PrgId", prg}});
      InsertarFila("TblIMP", {{"IMPId", prg}, {"SelId", 1}});
      InsertarFila("TblCPPs", {{"CPPId", prg}, {"PrgId", prg}});
      InsertarFila("TblCPP", {{"CPPId", prg}, {"SelId", 1}});
    }
    if (falla) EjecutarSql("CREATE TRIGGER falla BEFORE DELETE ON TblCPPs BEGIN SELECT RAISE(ABORT, 'no'); END");
    CerrarConexion();
    auto cuenta = [](const QString& sql) { return ValorBase(sql, {apoyo_pre::kSsr}).toInt(); };
    const QStringList consultas{
        "SELECT COUNT(*) FROM TblPrestaciones WHERE FinId = 2 AND PrgId = ?",
        "SELECT COUNT(*) FROM TblRelPreMed WHERE PrgId = ?",
        "SELECT COUNT(*) FROM TblRelPreIns WHERE PrgId = ?",
        "SELECT COUNT(*) FROM TblActualizaciones WHERE ActId = ?",
        "SELECT COUNT(*) FROM TblIMPs WHERE PrgId = ?",
        "SELECT COUNT(*) FROM TblIMP WHERE IMPId = ?",
        "SELECT COUNT(*) FROM TblCPPs WHERE PrgId = ?",
        "SELECT COUNT(*) FROM TblCPP WHERE CPPId = ?",
    };
    QList<int> antes;
    for (const QString& c : consultas) antes << cuenta(c);
    QCOMPARE(antes, (QList<int>{2, 1, 1, 1, 1, 1, 1, 1}));
    const int tb = ValorBase("SELECT COUNT(*) FROM TblPrestaciones WHERE PrgId = ?", {apoyo_pre::kTb}).toInt();

    FrmSelPre* v = Abrir(QStringLiteral("SelPrg"));
    Nuevo(v);
    respuestas::Si();
    if (falla) respuestas::Aceptar();
    Quitar(v, QString::number(apoyo_pre::kSsr));
    QList<int> despues;
    for (const QString& c : consultas) despues << cuenta(c);
    QCOMPARE(despues, (falla ? antes : QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(ValorBase("SELECT PrgAct FROM TblProgramas WHERE PrgId = ?", {apoyo_pre::kSsr}).toInt(), falla ? 1 : 0);
    QCOMPARE(ContarBase("TblProgramas"), 5);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblPrestaciones WHERE PrgId = ?", {apoyo_pre::kTb}).toInt(), tb);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblCPPs WHERE PrgId = ?", {apoyo_pre::kTb}).toInt(), 1);
    QCOMPARE(v->VfxSel->Rows() - 1, falla ? 2 : 1);
    QCOMPARE(v->TxtNro->text(), QString(falla ? "2" : "1"));
    if (falla) QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
  }

  // Kits: the catalogue of every kit above key 0, one added, the
  // duplicate read from the table.
  void botiquines() {
    FrmSelPre* v = Abrir(QStringLiteral("SelBqs"));
    Nuevo(v);
    QCOMPARE(ColumnaGrilla(*v->VfxPre, 0), (QStringList{"1", "2", "3"}));
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 2), QStringList{"BOTIQUÍN ALTO"});
    QCOMPARE(v->VfxPre->ColWidth(1), 4900);
    QCOMPARE(v->TxtNro->text(), QString("1"));
    Agregar(v, QStringLiteral("3"));
    QCOMPARE(ValorBase("SELECT BqsAct FROM TblBotiquines WHERE BqsId = 3").toInt(), 1);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), (QStringList{"1", "3"}));
    QCOMPARE(v->TxtNro->text(), QString("2"));
    respuestas::Aceptar();
    Agregar(v, QStringLiteral("1"));
    QCOMPARE(Textos(), QStringList{"Este botiquñin ya fue seleccionado."});
    QCOMPARE(v->VfxSel->Rows() - 1, 2);
  }

  // "&Aceptar" at stage 2 without any addition appends stage 3 once, shows
  // the saved look and locks; "&Nuevo" edits again with each combo holding
  // its three options once; "&Aceptar" at stage 3 writes no stage.
  // "&Cancelar" while editing empties and locks without a question; in the
  // locked window it closes under the stage's menu profile.
  void aceptarYCancelar() {
    NivelRestriccion = 2;
    FrmSelPre* v = Abrir(QStringLiteral("SelBqs"));
    Nuevo(v);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{kGuardado});
    QCOMPARE(EtapasTres(), 1);
    QCOMPARE(NivelRestriccion, 3);
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* campo : std::initializer_list<QWidget*>{v->CboPre, v->TxtPre, v->CboSel, v->TxtSel, v->TxtNro}) {
      QVERIFY(!campo->isEnabled());
      QCOMPARE(ColorFondo(campo), colores::Cian);
    }
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QCOMPARE(v->VfxSel->BackColor(), colores::Cian);
    QVERIFY(!v->VfxPre->isEnabled());
    QVERIFY(!v->ChkBus->isEnabled());
    for (QPushButton* b : {v->CmdPre, v->CmdSel, v->CmdAgregar, v->CmdQuitar, v->CmdAceptar}) QVERIFY(!b->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));

    Nuevo(v);
    QCOMPARE(v->CboPre->count(), 3);
    QCOMPARE(v->CboSel->count(), 3);
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(EtapasTres(), 1);

    Nuevo(v);
    apoyo::Teclear(v->TxtPre, QStringLiteral("BOT"));
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->TextoEscrito());
    QVERIFY(v->TxtPre->text().isEmpty());
    QVERIFY(v->TxtNro->text().isEmpty());
    QCOMPARE(v->CboPre->count(), 0);
    QCOMPARE(v->VfxPre->Rows(), 0);
    QCOMPARE(v->VfxSel->Cols(), 0);
    QCOMPARE(ColorFondo(v->TxtPre), colores::SombraBoton);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(principal_.llamadas, QStringList{"Tercera"});
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFrmSelPre);
#include "tst_frm_sel_pre.moc"
