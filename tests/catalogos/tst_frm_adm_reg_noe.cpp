// The registers of medicines, supplies and reagents outside the national
// lists, driven as a person uses them: opening locked, "&Nuevo" with the
// first items, the checks of "&Aceptar" in screen order, the save and its
// code, the look-alikes while typing and the duplicate tests (without regard
// to case or accents, Ñ kept apart from N), "&Cancelar", and a save that
// fails half-way.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmRegIns.h"
#include "catalogos/FrmAdmRegMed.h"
#include "catalogos/FrmAdmRegNoe.h"
#include "catalogos/FrmAdmRegRea.h"
#include "catalogos/SuministrosFueraLista.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;
using apoyo::ColumnaGrilla;
using apoyo::Teclear;
using apoyo::TextosCuadros;

namespace {

// The tables and control names of one window's kind.
struct Clase {
  // Each field is one name, set per kind by DeClave: tabla is the kind's own table of items
  // outside the list, nacional the table of the national list searched for duplicates, prefijo the
  // start of every column name, campo2 and campo3 the object names of the second and third text
  // fields, and grilla the object name of the grid.
  QString tabla;
  QString nacional;
  QString prefijo;
  QString campo2;
  QString campo3;
  QString grilla;
};

// Maps a menu key to its kind; any key other than the medicines and supplies keys falls through to
// the reagents, so a mistyped key quietly tests reagents.
Clase DeClave(const QString& clave) {
  if (clave == "AdmRegMed") return {"TblMedicamentosNoe", "TblMedicamentos", "Med", "TxtFof", "TxtCon", "VfxMed"};
  if (clave == "AdmRegIns") return {"TblInsumosNoe", "TblInsumos", "Ins", "TxtPre", "TxtUni", "VfxIns"};
  return {"TblReactivosNoe", "TblReactivos", "Rea", "TxtPre", "TxtUni", "VfxRea"};
}

// Every kind uses the same four column suffixes, so for supplies and reagents the presentation
// goes into the Fof column and the unit of handling into Con; for example prefix "Ins" writes
// InsCod, InsNom, InsFof and InsCon.
void Insertar(const QString& tabla, const QString& prefijo, const QString& codigo, const QString& nombre,
              const QString& forma, const QString& concentracion) {
  InsertarFila(tabla, {{prefijo + "Cod", codigo},
                       {prefijo + "Nom", nombre},
                       {prefijo + "Fof", forma},
                       {prefijo + "Con", concentracion}});
}

// The rows of a table as "code|name|form|concentration", by code.
QStringList Filas(const QString& tabla, const QString& prefijo) {
  // Opens the local base only when no connection is open and closes only what it opened, so a
  // caller that holds the connection open keeps it afterwards.
  const bool abierta = ConexionActiva.isOpen();
  if (!abierta) AbrirBaseLocal();
  QStringList filas;
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.%1Cod, a.%1Nom, a.%1Fof, a.%1Con FROM %2 AS a ORDER BY 1").arg(prefijo, tabla));
  while (q.next()) {
    filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                 .join('|');
  }
  if (!abierta) CerrarConexion();
  return filas;
}

void MoverRaton(QWidget* control, const QPoint& punto) {
  // A move with no button pressed, given both the local point and its global position, is what a
  // pointer hovering over the control produces.
  QMouseEvent evento(QEvent::MouseMove, QPointF(punto), QPointF(control->mapToGlobal(punto)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the event at once and returns, so the tooltip can be checked on the very
  // next line without running the event loop.
  QApplication::sendEvent(control, &evento);
}

// The information text expected after every successful save.
const QString kGuardado = QStringLiteral("Los registros se guardaron correctamente.");
// The warning for signs at either end of a text; the expected message adds ">>|", the offending
// trimmed text and "|<<" after the two carriage returns.
const QString kSignos = QStringLiteral("No puede registrar signos al comienzo o al final del texto.\r\r");

}  // namespace

// Each private slot below is one QtTest case; init and cleanup run around every case, and entorno_
// gives each case a fresh environment.
class PruebaFrmAdmRegNoe : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The window of the key, opened from the menu as the main window does,
  // shown and active.
  static FrmAdmRegNoe* Abrir(const QString& clave) {
    // The current option is set before the window opens, as a menu choice would set it.
    OpcionActual = clave;
    // qobject_cast yields null when the key opens no window or opens one of another class, and the
    // caller's QVERIFY then fails.
    auto* v = qobject_cast<FrmAdmRegNoe*>(AbrirVentana(clave));
    if (!v) return nullptr;
    v->activateWindow();
    // Returns null when the window never becomes active, because the focus and key checks later in
    // a case need an active window.
    if (!QTest::qWaitForWindowActive(v)) return nullptr;
    return v;
  }

  static QLineEdit* Campo(FrmAdmRegNoe* v, int n) {
    // The kind is read back from the window's own OpcionVentana, so one helper serves all three
    // kinds.
    const Clase c = DeClave(v->OpcionVentana);
    // Index 0 is the name field for every kind; 1 and 2 are the kind's second and third fields, so
    // n must be 0, 1 or 2.
    const QString nombres[] = {"TxtNom", c.campo2, c.campo3};
    return v->findChild<QLineEdit*>(nombres[n]);
  }

  // "&Nuevo", then the three texts typed into their fields.
  static void Escribir(FrmAdmRegNoe* v, const QString& nombre, const QString& campo2, const QString& campo3) {
    // Typed in screen order, one field after another; the grid's look-alike search runs while
    // typing, so the order decides which searches take place.
    Teclear(Campo(v, 0), nombre);
    Teclear(Campo(v, 1), campo2);
    Teclear(Campo(v, 2), campo3);
  }

 private slots:
  void init() {
    // A fresh environment for each case, with no window left registered from the case before.
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasSistema();
    // Checks that the local base opens, then closes it, so each case starts with the connection
    // closed and opens it only to seed rows.
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
  }
  void cleanup() {
    // Deletes whichever of the three windows is still open; deleting a null pointer does nothing,
    // so closed windows need no test.
    for (const char* clave : {"AdmRegMed", "AdmRegIns", "AdmRegRea"}) delete VentanaAbierta(clave);
    OlvidarVentanas();
    // Clears the fake main window that cancelar installs, so it is not used after its stack frame
    // is gone.
    FijarVentanaPrincipal(nullptr);
    entorno_.Terminar();
  }

  // ---- Opening and "&Nuevo" ----

  void abreBloqueada_data() {
    // One row per kind: the menu key, the expected class name, the window title and the label
    // texts that must appear somewhere on the window.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("etiquetas");
    QTest::newRow("medicamentos") << "AdmRegMed"
                                  << "FrmAdmRegMed"
                                  << "Administración > Registros > Medicamentos Fuera del Listado"
                                  << QStringList{"Medicamentos Fuera del Listado",
                                                 "Medicamentos Fuera del Listado Registrados",
                                                 "Datos del Medicamento Fuera del Listado",
                                                 "Nombre Genérico:",
                                                 "Forma Farmacéutica:",
                                                 "Concentración:"};
    QTest::newRow("insumos") << "AdmRegIns"
                             << "FrmAdmRegIns"
                             << "Administración > Registros > Insumos Fuera del Listado"
                             << QStringList{"Insumos Fuera del Listado",
                                            "Insumos Fuera del Listado Registrados:",
                                            "Datos del Insumo Fuera del Listado",
                                            "Nombre:",
                                            "Presentación:",
                                            "Unidad de manejo:"};
    QTest::newRow("reactivos") << "AdmRegRea"
                               << "FrmAdmRegRea"
                               << "Administración > Registros > Reactivos Fuera del Listado"
                               << QStringList{"Reactivos Fuera del Listado",
                                              "Reactivos Fuera del Listado Registrados",
                                              "Datos del Reactivo Fuera del Listado",
                                              "Nombre:",
                                              "Presentación:",
                                              "Unidad de manejo:"};
  }
  void abreBloqueada() {
    QFETCH(QString, clave);
    QFETCH(QString, clase);
    QFETCH(QString, titulo);
    QFETCH(QStringList, etiquetas);
    FrmAdmRegNoe* v = Abrir(clave);
    QVERIFY(v);
    // className comes from the meta-object, so the check passes only if the most derived class
    // matches, not merely FrmAdmRegNoe.
    QCOMPARE(v->metaObject()->className(), clase);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->OpcionVentana, clave);
    QVERIFY(v->VentanaBloqueada);
    QStringList vistas;
    // Every label text is gathered first, so the expected labels are checked as a set, in any
    // order and among other labels.
    for (const QLabel* l : v->findChildren<QLabel*>()) vistas << l->text();
    for (const QString& e : etiquetas) QVERIFY2(vistas.contains(e), qPrintable(e));

    const Clase c = DeClave(clave);
    // The expected maximum lengths of the name, second and third fields, in the same order as
    // Campo.
    const int largos[] = {75, 45, 45};
    for (int i = 0; i < 3; ++i) {
      QLineEdit* campo = Campo(v, i);
      QVERIFY(campo);
      QVERIFY(!campo->isEnabled());
      QCOMPARE(ColorFondo(campo), colores::SombraBoton);
      QCOMPARE(campo->maxLength(), largos[i]);
    }
    // The grid is looked up by the kind's object name, while the other cases reach it through
    // v->Vfx.
    auto* grilla = v->findChild<Grilla*>(c.grilla);
    QVERIFY(grilla);
    QVERIFY(!grilla->isEnabled());
    QCOMPARE(grilla->BackColor(), colores::SombraBoton);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
    QCOMPARE(v->CmdAceptar->text(), QString("&Aceptar"));
    QCOMPARE(v->CmdNuevo->text(), QString("&Nuevo"));
    QCOMPARE(v->CmdCancelar->text(), QString("&Cancelar"));
    // Buttons in one row, "&Aceptar", "&Nuevo", "&Cancelar" from left to right, under the fields.
    QVERIFY(v->CmdAceptar->x() < v->CmdNuevo->x() && v->CmdNuevo->x() < v->CmdCancelar->x());
    // Only "&Nuevo" is compared with the last field; the previous line already places the three
    // buttons on one row.
    QVERIFY(v->CmdNuevo->y() > Campo(v, 2)->y());
  }

  void nuevoListaPrimeros_data() {
    QTest::addColumn<QString>("clave");
    // registrados is how many items are saved before the window opens; the zero row checks the
    // empty list.
    QTest::addColumn<int>("registrados");
    QTest::addColumn<QStringList>("titulos");
    // The column titles begin with a blank, and the test compares them exactly.
    const QStringList med{" Código", " Nombre Genérico", " Forma Farmacéutica", " Concentración"};
    const QStringList otros{" Código", " Nombre", " Presentación", " Unidad de Manejo"};
    QTest::newRow("medicamentos, 25 registrados") << "AdmRegMed" << 25 << med;
    QTest::newRow("insumos, 25 registrados") << "AdmRegIns" << 25 << otros;
    QTest::newRow("reactivos, 25 registrados") << "AdmRegRea" << 25 << otros;
    QTest::newRow("medicamentos, ninguno registrado") << "AdmRegMed" << 0 << med;
  }
  void nuevoListaPrimeros() {
    QFETCH(QString, clave);
    QFETCH(int, registrados);
    QFETCH(QStringList, titulos);
    const Clase c = DeClave(clave);
    QVERIFY(AbrirBaseLocal());
    // Saved from the last name to the first: the list comes in name order.
    for (int i = registrados; i >= 1; --i) {
      // Saved from 25 down to 1, so that storage order is the reverse of name order; the two-digit
      // number keeps text order equal to number order: "ITEM 02" sorts before "ITEM 10", while
      // "ITEM 2" would sort after "ITEM 10".
      Insertar(c.tabla, c.prefijo, QString("X%1").arg(i), QString("ITEM %1").arg(i, 2, 10, QChar('0')), "F", "C");
    }
    CerrarConexion();

    FrmAdmRegNoe* v = Abrir(clave);
    QVERIFY(v);
    // A different current option is set before "&Nuevo" so that the check below shows the click
    // puts back the window's own key.
    OpcionActual = "Mdi";
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(OpcionActual, clave);
    QStringList esperados;
    // Only the first twenty items by name are expected: with 25 saved, X1 to X20; with none saved,
    // an empty list.
    for (int i = 1; i <= qMin(registrados, 20); ++i) esperados << QString("X%1").arg(i);
    QCOMPARE(ColumnaGrilla(*v->Vfx), esperados);
    QCOMPARE(v->Vfx->Cols(), 4);
    QCOMPARE(v->Vfx->FixedRows(), 1);
    for (int col = 0; col < 4; ++col) QCOMPARE(v->Vfx->TextMatrix(0, col), titulos[col]);
    // The expected column widths, compared exactly for each column.
    const int anchos[] = {750, 6000, 4000, 4000};
    for (int col = 0; col < 4; ++col) QCOMPARE(v->Vfx->ColWidth(col), anchos[col]);
    // The first data row sits at row 1, under the one fixed title row; it is checked only when
    // something was saved.
    if (registrados > 0) {
      QCOMPARE(v->Vfx->TextMatrix(1, 1), QString("ITEM 01"));
      QCOMPARE(v->Vfx->TextMatrix(1, 2), QString("F"));
      QCOMPARE(v->Vfx->TextMatrix(1, 3), QString("C"));
    }

    // Editing: white fields, the grid in the normal look, the focus on the name.
    QVERIFY(!v->VentanaBloqueada);
    for (int i = 0; i < 3; ++i) QVERIFY(Campo(v, i)->isEnabled());
    // The name field is not checked for white here because it has the focus and is expected
    // yellow, as checked below.
    QCOMPARE(ColorFondo(Campo(v, 1)), colores::Blanco);
    QCOMPARE(ColorFondo(Campo(v, 2)), colores::Blanco);
    QVERIFY(v->Vfx->isEnabled());
    QCOMPARE(v->Vfx->BackColor(), colores::Blanco);
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Campo(v, 0));
    QCOMPARE(ColorFondo(Campo(v, 0)), colores::Amarillo);
    // The tab order runs over the fields to "&Aceptar" and "&Cancelar".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Campo(v, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Campo(v, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v->CmdAceptar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v->CmdCancelar);
  }

  // ---- The checks of "&Aceptar" ----

  void validaciones_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("campo2");
    QTest::addColumn<QString>("campo3");
    QTest::addColumn<QString>("mensaje");  // a warning, or the confirmation question
    // A field index of 0 to 2 means a warning refused that field; -1 means every check passed and
    // the save question came.
    QTest::addColumn<int>("campo");        // the refused field (0 to 2), -1 when the question came

    const QString pMed = "¿Desea guardar los registros del medicamento?";
    const QString pIns = "¿Desea guardar los registros del insumo?";
    const QString pRea = "¿Desea guardar los registros del reactivo no esencial?";

    // Medicines: name, its signs, form, its signs, concentration.
    QTest::newRow("med: todo vacío") << "AdmRegMed"
                                     << ""
                                     << ""
                                     << ""
                                     << "Registrar el nombre genérico." << 0;
    QTest::newRow("med: nombre de blancos") << "AdmRegMed"
                                            << "   "
                                            << "TABLETA"
                                            << "5 MG"
                                            << "Registrar el nombre genérico." << 0;
    // Only the first refused check is shown: the empty form and concentration are never reached
    // because the name's leading sign stops the checks first.
    QTest::newRow("med: nombre con guion al inicio") << "AdmRegMed"
                                                     << "-PARACETAMOL"
                                                     << ""
                                                     << "" << kSignos + ">>|-PARACETAMOL|<<" << 0;
    QTest::newRow("med: nombre con barra al final") << "AdmRegMed"
                                                    << "PARACETAMOL/"
                                                    << "TABLETA"
                                                    << "5 MG" << kSignos + ">>|PARACETAMOL/|<<" << 0;
    // The blanks are trimmed before the sign check, so the message quotes "PARACETAMOL." and the
    // dot counts as the last character.
    QTest::newRow("med: nombre con punto tras blancos") << "AdmRegMed"
                                                        << "PARACETAMOL.  "
                                                        << ""
                                                        << "" << kSignos + ">>|PARACETAMOL.|<<" << 0;
    QTest::newRow("med: forma vacía") << "AdmRegMed"
                                      << "PARACETAMOL"
                                      << ""
                                      << ""
                                      << "Registrar la forma farmacéutica." << 1;
    QTest::newRow("med: forma con numeral") << "AdmRegMed"
                                            << "PARACETAMOL"
                                            << "#TABLETA"
                                            << "" << kSignos + ">>|#TABLETA|<<" << 1;
    QTest::newRow("med: concentración vacía") << "AdmRegMed"
                                              << "PARACETAMOL"
                                              << "TABLETA"
                                              << ""
                                              << "Registrar la concentración." << 2;
    // For medicines the concentration gets no sign check, so a dot at either end of it passes and
    // the save question comes.
    QTest::newRow("med: concentración con punto al final") << "AdmRegMed"
                                                           << "PARACETAMOL"
                                                           << "TABLETA"
                                                           << "5." << pMed << -1;
    QTest::newRow("med: concentración con punto al inicio") << "AdmRegMed"
                                                            << "PARACETAMOL"
                                                            << "TABLETA"
                                                            << ".5 MG" << pMed << -1;

    // Supplies and reagents: the three texts, then the signs of the presentation only.
    QTest::newRow("ins: todo vacío") << "AdmRegIns"
                                     << ""
                                     << ""
                                     << ""
                                     << "Registrar el nombre." << 0;
    QTest::newRow("ins: presentación vacía") << "AdmRegIns"
                                             << "GASA"
                                             << ""
                                             << "UNIDAD"
                                             << "Registrar la presentación." << 1;
    // Empty texts are checked for all three fields before any signs: the name "GASA-" and
    // presentation "/CAJA" would be refused later, yet the empty unit is reported first.
    QTest::newRow("ins: unidad vacía antes que signos") << "AdmRegIns"
                                                        << "GASA-"
                                                        << "/CAJA"
                                                        << ""
                                                        << "Registrar la unidad de manejo." << 2;
    QTest::newRow("ins: presentación con barra") << "AdmRegIns"
                                                 << "GASA-"
                                                 << "/CAJA"
                                                 << "UNIDAD" << kSignos + ">>|/CAJA|<<" << 1;
    // For supplies and reagents only the presentation is checked for signs, so a dash ending the
    // name and a dot ending the unit both pass.
    QTest::newRow("ins: nombre con guion y unidad con punto") << "AdmRegIns"
                                                              << "GASA-"
                                                              << "CAJA"
                                                              << "UNIDAD." << pIns << -1;
    QTest::newRow("rea: todo vacío") << "AdmRegRea"
                                     << ""
                                     << ""
                                     << ""
                                     << "Registrar el nombre." << 0;
    QTest::newRow("rea: unidad vacía") << "AdmRegRea"
                                       << "TIRA"
                                       << "FRASCO"
                                       << ""
                                       << "Registrar la unidad de manejo." << 2;
    QTest::newRow("rea: presentación con punto") << "AdmRegRea"
                                                 << "TIRA"
                                                 << "FRASCO."
                                                 << "ML" << kSignos + ">>|FRASCO.|<<" << 1;
    QTest::newRow("rea: nombre con guion y unidad con punto") << "AdmRegRea"
                                                              << "TIRA-"
                                                              << "FRASCO"
                                                              << "ML." << pRea << -1;
  }
  void validaciones() {
    QFETCH(QString, clave);
    QFETCH(QString, nombre);
    QFETCH(QString, campo2);
    QFETCH(QString, campo3);
    QFETCH(QString, mensaje);
    QFETCH(int, campo);
    FrmAdmRegNoe* v = Abrir(clave);
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Escribir(v, nombre, campo2, campo3);
    // The fake answers are queued before the click: "Aceptar" closes the warning; "No" declines
    // the save question, so nothing is written either way.
    if (campo >= 0) {
      respuestas::Aceptar();
    } else {
      respuestas::No();
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);

    const auto mostrados = respuestas::Mostrados();
    // Exactly one box is expected, so a case that shows two messages, or none, fails here.
    QCOMPARE(TextosCuadros(mostrados), QStringList{mensaje});
    QCOMPARE(mostrados[0].titulo, QString("TALVO"));
    if (campo >= 0) {
      QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
      QCOMPARE(QApplication::focusWidget(), Campo(v, campo));
      QCOMPARE(ColorFondo(Campo(v, campo)), colores::Amarillo);
      // The fields not refused are white again.
      for (int i = 0; i < 3; ++i) {
        // Only the refused field keeps the focus and the yellow, while the other two return to
        // white.
        if (i != campo) QCOMPARE(ColorFondo(Campo(v, i)), colores::Blanco);
      }
    } else {
      QCOMPARE(mostrados[0].icono, IconoCuadro::Pregunta);
      QVERIFY(mostrados[0].pregunta);
    }
    // Blanks around the texts are gone; the window is still editing; nothing saved.
    QCOMPARE(Campo(v, 0)->text(), nombre.trimmed());
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    const Clase c = DeClave(clave);
    // The kind's own table must still be empty after every row, whether the input was refused or
    // the save was declined.
    QVERIFY(Filas(c.tabla, c.prefijo).isEmpty());
  }

  // ---- Saving ----

  void guarda_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QString>("codigo");
    // The expected code is the kind's prefix followed by 1, because the table holds no code with
    // that prefix beforehand.
    QTest::newRow("medicamentos") << "AdmRegMed"
                                  << "¿Desea guardar los registros del medicamento?"
                                  << "OM1";
    QTest::newRow("insumos") << "AdmRegIns"
                             << "¿Desea guardar los registros del insumo?"
                             << "OI1";
    QTest::newRow("reactivos") << "AdmRegRea"
                               << "¿Desea guardar los registros del reactivo no esencial?"
                               << "OR1";
  }
  void guarda() {
    QFETCH(QString, clave);
    QFETCH(QString, pregunta);
    QFETCH(QString, codigo);
    const Clase c = DeClave(clave);
    QVERIFY(AbrirBaseLocal());
    // A look-alike of another concentration, listed with the new item.
    Insertar(c.tabla, c.prefijo, "X9", "ÑANDUTI AZUL", "CAJA", "100 G");
    CerrarConexion();

    FrmAdmRegNoe* v = Abrir(clave);
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Lower case typed reads as upper case; blanks at the ends are dropped.
    Escribir(v, "  ñanduti azul ", "caja", "10 g");
    // Two answers are queued: "Si" for the save question and "Aceptar" for the information box
    // that follows.
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);

    // Both boxes are expected in this order: the question, then the saved message.
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), (QStringList{pregunta, kGuardado}));
    QCOMPARE(respuestas::Mostrados()[1].icono, IconoCuadro::Informacion);
    // The new row holds the upper-case trimmed texts; "10 g" is stored as "10 G".
    QCOMPARE(Filas(c.tabla, c.prefijo),
             (QStringList{codigo + "|ÑANDUTI AZUL|CAJA|10 G", "X9|ÑANDUTI AZUL|CAJA|100 G"}));
    QVERIFY(AbrirBaseLocal());
    // The last-use stamp in TblAdministrativos is expected to differ from the value compared here,
    // showing that the save wrote it.
    QVERIFY(ValorSql("SELECT AdmUlt FROM TblAdministrativos").toString() != "2000-01-01 00:00:00");
    CerrarConexion();

    // The saved look: the texts on light blue, the grid with the item's
    // look-alikes, "&Nuevo" yellow with the focus.
    QVERIFY(v->VentanaBloqueada);
    // The window itself stays enabled after the save; only its fields and grid are locked.
    QVERIFY(v->isEnabled());
    QCOMPARE(Campo(v, 0)->text(), QString("ÑANDUTI AZUL"));
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(ColorFondo(Campo(v, i)), colores::Cian);
      QVERIFY(!Campo(v, i)->isEnabled());
    }
    // After the save the grid lists the item's look-alikes, here the new row and X9, which share
    // the name and form.
    QCOMPARE(ColumnaGrilla(*v->Vfx), (QStringList{codigo, "X9"}));
    QCOMPARE(v->Vfx->BackColor(), colores::Cian);
    QVERIFY(!v->Vfx->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::CaraBoton);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), v->CmdNuevo);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);

    // A new "&Nuevo" clears the fields and lists the first items again.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(!v->VentanaBloqueada);
    for (int i = 0; i < 3; ++i) {
      QVERIFY(Campo(v, i)->text().isEmpty());
      QCOMPARE(ColorFondo(Campo(v, i)), i == 0 ? colores::Amarillo : colores::Blanco);
    }
    // The same two codes come back because they are the whole first list, not because they are
    // look-alikes this time.
    QCOMPARE(ColumnaGrilla(*v->Vfx), (QStringList{codigo, "X9"}));
    QCOMPARE(v->Vfx->BackColor(), colores::Blanco);
  }

  // The code follows the highest number in use for the prefix, so that it
  // never repeats one, whatever the row count.
  void codigoSigueAlMayor_data() {
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("nuevo");
    QStringList nueve;
    // Nine codes OM1 to OM9 lead to OM10, where a longer number first appears.
    for (int i = 1; i <= 9; ++i) nueve << QString("OM%1").arg(i);
    QStringList noventaYNueve;
    for (int i = 1; i <= 99; ++i) noventaYNueve << QString("OM%1").arg(i);
    QTest::newRow("el décimo") << nueve << "OM10";
    QTest::newRow("el centésimo") << noventaYNueve << "OM100";
    // Three rows with a gap: a code made from the row count plus one would give OM4, which is
    // taken; the highest number plus one gives OM5.
    QTest::newRow("un hueco en la numeración") << QStringList{"OM1", "OM2", "OM4"} << "OM5";
    // Taking the highest code as text would pick OM9 and make OM10 again; taking it as a number
    // gives OM11.
    QTest::newRow("OM10 sobre OM9") << QStringList{"OM9", "OM10"} << "OM11";
  }
  void codigoSigueAlMayor() {
    QFETCH(QStringList, existentes);
    QFETCH(QString, nuevo);
    QVERIFY(AbrirBaseLocal());
    for (int i = 0; i < existentes.size(); ++i) {
      // Every seeded name is distinct, so none of them is a duplicate of "NUEVO".
      Insertar("TblMedicamentosNoe", "Med", existentes[i], QString("ANTERIOR %1").arg(i), "F", "C");
    }
    CerrarConexion();
    FrmAdmRegNoe* v = Abrir("AdmRegMed");
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Escribir(v, "NUEVO", "TABLETA", "1 MG");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // Only the last box is checked, because the question comes before it.
    QCOMPARE(respuestas::Mostrados().last().texto, kGuardado);
    const QStringList filas = Filas("TblMedicamentosNoe", "Med");
    QCOMPARE(filas.size(), existentes.size() + 1);
    // contains is used rather than a position because Filas sorts codes as text, where "OM100"
    // does not come last.
    QVERIFY2(filas.contains(nuevo + "|NUEVO|TABLETA|1 MG"), qPrintable(filas.join('\n')));
  }

  // A save that fails half-way (the last-use stamp refused) leaves no row,
  // says so, and leaves the entry as it was; the next try saves it.
  void falloAlGuardarNoDejaNada() {
    QVERIFY(AbrirBaseLocal());
    // The trigger makes every update of TblAdministrativos fail, so the save breaks at the
    // last-use stamp, after its other steps.
    EjecutarSql("CREATE TRIGGER Rechazo BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'no'); END");
    CerrarConexion();
    FrmAdmRegNoe* v = Abrir("AdmRegMed");
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Escribir(v, "PARACETAMOL", "TABLETA", "500 MG");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    // Two boxes: the save question, then the critical error.
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados[1].icono, IconoCuadro::Critico);
    QVERIFY2(mostrados[1].texto.contains("no se guardó ningún dato"), qPrintable(mostrados[1].texto));
    // No row is expected in the medicines table, so the row written before the stamp failed must
    // not remain.
    QVERIFY(Filas("TblMedicamentosNoe", "Med").isEmpty());
    QVERIFY(v->isEnabled());
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(Campo(v, 0)->text(), QString("PARACETAMOL"));
    QCOMPARE(Campo(v, 2)->text(), QString("500 MG"));
    // No override cursor may remain after the failure, so a busy cursor set during the save must
    // have been put back.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    QVERIFY(AbrirBaseLocal());
    // The trigger is removed so that the second try can succeed.
    EjecutarSql("DROP TRIGGER Rechazo");
    CerrarConexion();
    // Clears the boxes recorded so far, so that last() below refers to the second try alone.
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, kGuardado);
    // The code is OM1 again, because the failed try left no row behind.
    QCOMPARE(Filas("TblMedicamentosNoe", "Med"), QStringList{"OM1|PARACETAMOL|TABLETA|500 MG"});
  }

  // ---- Duplicates ----

  void duplicados_data() {
    QTest::addColumn<QString>("clave");
    // donde picks where the saved copy is put before typing; a table name puts it into that table
    // with the "Ins" prefix.
    QTest::addColumn<QString>("donde");  // "propia", "nacional", "ambas", or the table of another kind
    QTest::addColumn<QStringList>("guardado");
    QTest::addColumn<QStringList>("tecleado");
    // An empty message means the input is not a duplicate, so the save question must come, and it
    // is declined.
    QTest::addColumn<QString>("mensaje");  // empty: accepted (the question comes)

    const QString propioMed = "Este medicamento ya se encuentra registrado.";
    const QString nacionalMed =
        "Este medicamento ya se encuentra registrado en el menú: Selección > "
        "Medicamentos > Medicamentos Listado Nacional.";
    const QStringList paracetamol{"PARACETAMOL", "TABLETA", "500 MG"};
    QTest::newRow("igual en la tabla propia") << "AdmRegMed"
                                              << "propia" << paracetamol << paracetamol << propioMed;
    QTest::newRow("nombre tecleado con blancos")
        << "AdmRegMed"
        << "propia" << paracetamol << QStringList{"  PARACETAMOL  ", "TABLETA", "500 MG"} << propioMed;
    // The same name and form with another concentration is accepted, so all three texts must match
    // for a duplicate.
    QTest::newRow("otra concentración") << "AdmRegMed"
                                        << "propia" << paracetamol << QStringList{"PARACETAMOL", "TABLETA", "100 MG"}
                                        << "";
    QTest::newRow("guardado en minúsculas y con acentos")
        << "AdmRegMed"
        << "propia" << QStringList{"Ácido Fólico", "Tableta", "5 mg"} << QStringList{"ACIDO FOLICO", "TABLETA", "5 MG"}
        << propioMed;
    QTest::newRow("igual en la lista nacional") << "AdmRegMed"
                                                << "nacional" << paracetamol << paracetamol << nacionalMed;
    QTest::newRow("nacional con acentos") << "AdmRegMed"
                                          << "nacional" << QStringList{"ÁCIDO ASCÓRBICO", "TABLETA", "500 MG"}
                                          << QStringList{"ACIDO ASCORBICO", "TABLETA", "500 MG"} << nacionalMed;
    // The copy is present in both tables, and the own table's message is expected, so the own
    // table is checked first.
    QTest::newRow("en ambas: primero la propia") << "AdmRegMed"
                                                 << "ambas" << paracetamol << paracetamol << propioMed;
    // A copy in the supplies table does not count against a medicine.
    QTest::newRow("en la tabla de insumos no cuenta") << "AdmRegMed"
                                                      << "TblInsumosNoe" << paracetamol << paracetamol << "";

    QTest::newRow("insumo: ñ minúscula guardada")
        << "AdmRegIns"
        << "propia" << QStringList{"cañula nasal", "pieza", "unidad"} << QStringList{"CAÑULA NASAL", "PIEZA", "UNIDAD"}
        << "Este insumo ya se encuentra registrado.";
    // The national list holds "CANULA" and the input is "CAÑULA": this is accepted, because Ñ is
    // not folded to N.
    QTest::newRow("insumo: Ñ no es N") << "AdmRegIns"
                                       << "nacional" << QStringList{"CANULA NASAL", "PIEZA", "UNIDAD"}
                                       << QStringList{"CAÑULA NASAL", "PIEZA", "UNIDAD"} << "";
    QTest::newRow("insumo: en la lista nacional")
        << "AdmRegIns"
        << "nacional" << QStringList{"Cañula Nasal", "Pieza", "Unidad"}
        << QStringList{"CAÑULA NASAL", "PIEZA", "UNIDAD"}
        << "Este insumo ya se encuentra registrado en el menú: Selección > Insumos > Insumos Listado Nacional.";
    QTest::newRow("reactivo: propio") << "AdmRegRea"
                                      << "propia" << QStringList{"TINCIÓN DE GRAM", "KIT", "ML"}
                                      << QStringList{"TINCION DE GRAM", "KIT", "ML"}
                                      << "Este reactivo ya se encuentra registrado.";
    QTest::newRow("reactivo: en la lista nacional")
        << "AdmRegRea"
        << "nacional" << QStringList{"tinción de gram", "kit", "ml"} << QStringList{"TINCION DE GRAM", "KIT", "ML"}
        << "Este reactivo ya se encuentra registrado en el menú: Selección > Reactivos > Reactivos Esenciales.";
  }
  void duplicados() {
    QFETCH(QString, clave);
    QFETCH(QString, donde);
    QFETCH(QStringList, guardado);
    QFETCH(QStringList, tecleado);
    QFETCH(QString, mensaje);
    const Clase c = DeClave(clave);
    QVERIFY(AbrirBaseLocal());
    if (donde == "propia" || donde == "ambas")
      Insertar(c.tabla, c.prefijo, "X1", guardado[0], guardado[1], guardado[2]);
    if (donde == "nacional" || donde == "ambas") {
      Insertar(c.nacional, c.prefijo, "N1", guardado[0], guardado[1], guardado[2]);
    }
    // The "Ins" prefix matches only the supplies table, which is the only table name used in the
    // data.
    if (donde.startsWith("Tbl")) Insertar(donde, "Ins", "X1", guardado[0], guardado[1], guardado[2]);
    CerrarConexion();

    FrmAdmRegNoe* v = Abrir(clave);
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Escribir(v, tecleado[0], tecleado[1], tecleado[2]);
    // With no expected warning, "No" declines the question; otherwise "Aceptar" closes the
    // warning.
    if (mensaje.isEmpty()) {
      respuestas::No();
    } else {
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    // Exactly one box: either the duplicate warning or the question, never both.
    QCOMPARE(mostrados.size(), 1);
    if (mensaje.isEmpty()) {
      QVERIFY(mostrados[0].pregunta);
    } else {
      QCOMPARE(mostrados[0].texto, mensaje);
      QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
      // A duplicate sends the focus back to the name field, whichever of the three texts matched.
      QCOMPARE(QApplication::focusWidget(), Campo(v, 0));
      QCOMPARE(ColorFondo(Campo(v, 0)), colores::Amarillo);
    }
    QVERIFY(!v->VentanaBloqueada);
    // The own table keeps just the seeded copy, or stays empty, so nothing new was written in any
    // row.
    const int antes = (donde == "propia" || donde == "ambas") ? 1 : 0;
    QCOMPARE(Filas(c.tabla, c.prefijo).size(), antes);
  }

  // ---- Look-alikes while typing ----

  void similares_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("concentracion");
    QTest::addColumn<QStringList>("codigos");
    // In the order of name, form and concentration, read without regard to case or accents.
    QTest::newRow("prefijo del nombre") << "PARAC"
                                        << ""
                                        << "" << QStringList{"M2", "M3", "M1", "M4"};
    QTest::newRow("nombre y forma") << "PARACETAMOL"
                                    << "TA"
                                    << "" << QStringList{"M3", "M1", "M4"};
    // The concentration must start with "5": "500 MG" matches, while "100 mg" and "10 MG" do not,
    // leaving only M1.
    QTest::newRow("los tres") << "PARACETAMOL"
                              << "TA"
                              << "5" << QStringList{"M1"};
    // An empty name still searches by form alone; only M2 has a form starting with "JA".
    QTest::newRow("sólo la forma") << ""
                                   << "JA"
                                   << "" << QStringList{"M2"};
    // "Ñ" matches ÑAME and the lower-case ñandú, but not NAFAZOLINA.
    QTest::newRow("Ñ: no las N") << "Ñ"
                                 << ""
                                 << "" << QStringList{"M10", "M12"};
    QTest::newRow("N: no las Ñ") << "N"
                                 << ""
                                 << "" << QStringList{"M11"};
    QTest::newRow("ñ tecleada en minúscula") << "ñand"
                                             << ""
                                             << "" << QStringList{"M12"};
    QTest::newRow("acento guardado") << "ACIDO"
                                     << ""
                                     << "" << QStringList{"M13"};
    // The % is matched as a plain character: "1%" matches M8's "1%" but not M9's "10 ML", which a
    // wildcard would also match.
    QTest::newRow("% es un carácter") << "POVIDONA"
                                      << ""
                                      << "1%" << QStringList{"M8"};
    QTest::newRow("ninguno") << "XILO"
                             << ""
                             << "" << QStringList{};
    // M14 has null form and concentration, yet it is still found by its name.
    QTest::newRow("fila con columnas nulas") << "ZIN"
                                             << ""
                                             << "" << QStringList{"M14"};
    // The first list: Ñ between N and O, a sign before a digit, case and
    // accents not counted.
    QTest::newRow("todos en orden español")
        << ""
        << ""
        << "" << QStringList{"M13", "M5", "M11", "M10", "M12", "M2", "M3", "M1", "M4", "M8", "M9", "M14"};
  }
  void similares() {
    QFETCH(QString, nombre);
    QFETCH(QString, forma);
    QFETCH(QString, concentracion);
    QFETCH(QStringList, codigos);
    QVERIFY(AbrirBaseLocal());
    // fromUtf8 turns the literal's bytes into the accented and Ñ text the rows need.
    const auto fila = [](const char* cod, const char* nom, const char* fof, const char* con) {
      Insertar("TblMedicamentosNoe", "Med", cod, QString::fromUtf8(nom), QString::fromUtf8(fof),
               QString::fromUtf8(con));
    };
    fila("M1", "PARACETAMOL", "TABLETA", "500 MG");
    fila("M2", "PARACETAMOL", "JARABE", "120 MG/5 ML");
    fila("M3", "paracetamol", "tableta", "100 mg");
    fila("M4", "PARACETINA", "TABLETA", "10 MG");
    fila("M5", "IBUPROFENO", "TABLETA", "400 MG");
    fila("M8", "POVIDONA YODADA", "SOLUCION", "1%");
    fila("M9", "POVIDONA YODADA", "SOLUCION", "10 ML");
    fila("M10", "ÑAME", "POLVO", "1 G");
    fila("M11", "NAFAZOLINA", "GOTAS", "0.1%");
    fila("M12", "ñandú extracto", "polvo", "1 g");
    fila("M13", "Ácido Fólico", "Tableta", "5 mg");
    // Inserted by hand so that MedFof and MedCon stay null, which Insertar cannot produce.
    EjecutarSql("INSERT INTO TblMedicamentosNoe (MedCod, MedNom) VALUES ('M14', 'ZINC')");
    CerrarConexion();

    FrmAdmRegNoe* v = Abrir("AdmRegMed");
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Escribir(v, nombre, forma, concentracion);
    QCOMPARE(ColumnaGrilla(*v->Vfx), codigos);
    // The title row must survive a search, so the title is still the medicines' name column.
    QCOMPARE(v->Vfx->TextMatrix(0, 1), QString(" Nombre Genérico"));
  }

  // The search uses the first seven characters of the name (two of the other
  // fields) and runs only while the caret stands within them: a key typed
  // further on does not search at all (an item saved meanwhile stays
  // unlisted), a key typed within them does.
  void similaresSoloDentroDelPrefijo() {
    // Each saved row opens and closes its own connection, so rows can be added while the window is
    // open without the window seeing a held connection.
    const auto guardar = [](const char* cod, const char* nom, const char* fof) {
      QVERIFY(AbrirBaseLocal());
      Insertar("TblMedicamentosNoe", "Med", cod, nom, fof, "1 MG");
      CerrarConexion();
    };
    guardar("M1", "PARACETAMOL", "TABLETA");
    guardar("M3", "ARACETIL", "TABLETA");
    FrmAdmRegNoe* v = Abrir("AdmRegMed");
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QLineEdit* nombre = Campo(v, 0);
    // Seven characters, the whole search prefix, list M1 only; ARACETIL does not start with
    // "PARACET".
    Teclear(nombre, "PARACET");
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{"M1"});
    // PARACETINA is saved after the search and matches "PARACETI", but the eighth key lies past
    // the prefix and does not search, so M2 stays unlisted.
    guardar("M2", "PARACETINA", "TABLETA");
    Teclear(nombre, "I");
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{"M1"});
    // Deleting the first letter, with the caret at the start, searches again.
    nombre->setCursorPosition(0);
    // Deleting at position 0 changes the first seven characters and searches "ARACETI", which
    // matches ARACETIL (M3) only.
    QTest::keyClick(nombre, Qt::Key_Delete);
    QCOMPARE(nombre->text(), QString("ARACETI"));
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{"M3"});

    QLineEdit* forma = Campo(v, 1);
    // The form narrows the name's result: "TA" keeps M3, whose form is TABLETA.
    Teclear(forma, "TA");
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{"M3"});
    guardar("M4", "ARACETIL", "TAPON");
    // The third character of the form lies past its two-character prefix, so M4 (ARACETIL TAPON),
    // saved just before, is not listed.
    Teclear(forma, "X");
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{"M3"});
    forma->setCursorPosition(2);
    // Backspace with the caret at 2 removes the "A" inside the prefix, so "TX" is searched and
    // nothing matches.
    QTest::keyClick(forma, Qt::Key_Backspace);
    QCOMPARE(forma->text(), QString("TX"));
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{});
    forma->setCursorPosition(1);
    // Typing at position 1 gives "TAX", and only its first two characters "TA" are searched, which
    // lists M3 and now M4 too.
    Teclear(forma, "A");
    QCOMPARE(ColumnaGrilla(*v->Vfx), (QStringList{"M3", "M4"}));
  }

  // ---- "&Cancelar" ----

  void cancelar() {
    QVERIFY(AbrirBaseLocal());
    Insertar("TblInsumosNoe", "Ins", "OI1", "GASA", "CAJA", "UNIDAD");
    CerrarConexion();
    // The fake main window records the menu-profile calls that closing the window makes.
    apoyo::PrincipalFalsa principal;
    FijarVentanaPrincipal(&principal);
    // The restriction level is set for this case; the profile name expected below is checked under
    // that level.
    NivelRestriccion = 2;
    // QPointer turns null when the window is destroyed, so it can be checked after closing.
    QPointer<FrmAdmRegNoe> v = Abrir("AdmRegIns");
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Escribir(v, "GASA", "CAJA", "PIEZA");
    // Tecleado is expected to report that something was typed since "&Nuevo".
    QVERIFY(v->Tecleado());

    // While editing: nothing asked, nothing written, the locked look again.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->Tecleado());
    for (int i = 0; i < 3; ++i) {
      QVERIFY(Campo(v, i)->text().isEmpty());
      QVERIFY(!Campo(v, i)->isEnabled());
      QCOMPARE(ColorFondo(Campo(v, i)), colores::SombraBoton);
    }
    // The locked look empties the grid down to no rows and no columns, not just its data rows.
    QCOMPARE(v->Vfx->Rows(), 0);
    QCOMPARE(v->Vfx->Cols(), 0);
    QCOMPARE(v->Vfx->BackColor(), colores::SombraBoton);
    QVERIFY(!v->Vfx->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    // The seeded row is still the only one, so cancelling an edit writes nothing.
    QCOMPARE(Filas("TblInsumosNoe", "Ins").size(), 1);
    QVERIFY(principal.llamadas.isEmpty());

    // While locked: the stage's menu profile, and the window closes.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    // The second "&Cancelar" finds the window locked, asks for one menu profile, and resets the
    // current option.
    QCOMPARE(principal.llamadas, QStringList{"Segunda"});
    QCOMPARE(OpcionActual, QString("Mdi"));
    // The window may be destroyed only after the event loop runs, so QTRY_VERIFY polls until the
    // pointer clears.
    QTRY_VERIFY(v.isNull());
    QVERIFY(!VentanaAbierta("AdmRegIns"));
  }

  // ---- Keys, hints and menus ----

  void teclasAyudasYMenus() {
    QVERIFY(AbrirBaseLocal());
    Insertar("TblReactivosNoe", "Rea", "OR1", "TIRA REACTIVA", "FRASCO", "UNIDAD");
    CerrarConexion();
    FrmAdmRegNoe* v = Abrir("AdmRegRea");
    QVERIFY(v);
    // Checks the window's menu state with the point given to the helper.
    apoyo::VerificarMenuEstado(v, QPoint(900, 20));

    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Only the field filter's characters, in upper case; a refused key counts as typed.
    QVERIFY(!v->Tecleado());
    // A comma is refused by the field's filter, yet Tecleado still turns true.
    Teclear(Campo(v, 0), ",");
    QVERIFY(v->Tecleado());
    Teclear(Campo(v, 0), "tira, 'á\"(ñ)#%");
    // Letters are turned to upper case and ñ to Ñ; the comma, apostrophe, "á" and double quote are
    // dropped, while blanks, "(", ")", "#" and "%" stay, so "tira, 'á\"(ñ)#%" reads "TIRA (Ñ)#%".
    QCOMPARE(Campo(v, 0)->text(), QString("TIRA (Ñ)#%"));

    // Enter runs through the fields to "&Aceptar"; from the grid to the name.
    Campo(v, 0)->setFocus();
    QTest::keyClick(Campo(v, 0), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Campo(v, 1));
    QTest::keyClick(Campo(v, 1), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Campo(v, 2));
    QTest::keyClick(Campo(v, 2), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CmdAceptar);
    // The button that receives the focus turns yellow, and the field it left goes back to white.
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QCOMPARE(ColorFondo(Campo(v, 2)), colores::Blanco);

    // Back to the first list, then the grid's hint over a cell.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(ColumnaGrilla(*v->Vfx), QStringList{"OR1"});
    // Row 1 is the first data row under the fixed title row, and column 2 is the presentation, so
    // the hint is expected to read FRASCO.
    const QRect celda = v->Vfx->visualRect(v->Vfx->model()->index(1, 2));
    MoverRaton(v->Vfx->viewport(), celda.center());
    QCOMPARE(v->Vfx->toolTip(), QString("FRASCO"));
    // Near the viewport's bottom-right corner, past the one data row, there is no cell, so the
    // hint must be empty.
    MoverRaton(v->Vfx->viewport(), QPoint(v->Vfx->viewport()->width() - 2, v->Vfx->viewport()->height() - 2));
    QCOMPARE(v->Vfx->toolTip(), QString());
    v->Vfx->setFocus();
    // Enter on the grid sends the focus back to the name field.
    QTest::keyClick(v->Vfx, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Campo(v, 0));

    // The buttons' hints.
    MoverRaton(v->CmdAceptar, QPoint(5, 5));
    MoverRaton(v->CmdNuevo, QPoint(5, 5));
    MoverRaton(v->CmdCancelar, QPoint(5, 5));
    QCOMPARE(v->CmdAceptar->toolTip(), QString("Guardar los datos registrados."));
    QCOMPARE(v->CmdNuevo->toolTip(), QString("Habilitar ventana para registrar datos."));
    QCOMPARE(v->CmdCancelar->toolTip(), QString("Cancelar ventana."));
  }

  // ---- The shared routines on their own ----

  void plegado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("plegado");
    QTest::newRow("minúsculas") << "paracetamol"
                                << "PARACETAMOL";
    QTest::newRow("acentos") << "Ácido fólico, ÚLTIMO, pingüino"
                             << "ACIDO FOLICO, ULTIMO, PINGUINO";
    QTest::newRow("ñ") << "caña"
                       << "CAÑA";
    // N followed by the combining tilde U+0303 must come out as the single letter Ñ, the same as a
    // typed Ñ.
    QTest::newRow("Ñ descompuesta") << QString("CAN") + QChar(0x0303) + "A"
                                    << "CAÑA";
    // The blanks, "%" and "_" stay as they are; only the letter is turned to upper case.
    QTest::newRow("comodines y blancos") << " 10% _x "
                                         << " 10% _X ";
  }
  void plegado() {
    QFETCH(QString, texto);
    QFETCH(QString, plegado);
    // PlegarTexto is checked on its own, with no window open.
    QCOMPARE(PlegarTexto(texto), plegado);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmRegNoe);
#include "tst_frm_adm_reg_noe.moc"
