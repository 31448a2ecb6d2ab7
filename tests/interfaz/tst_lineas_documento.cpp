// The lines of a document entry window, on a bare document whose line is a
// supply and a quantity: a person takes a supply, types the quantity and
// presses "Agregar" (a new row, the total written, the focus back on the
// supply button); presses Enter on a row to take it back (yellow), changes
// it and adds it again into the same row (the focus back on the grid);
// abandons a line with Escape or by going to the grid; removes a row with
// Delete after the question. A database failure while adding leaves the
// grid as it was.

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <memory>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Sql.h"
#include "interfaz/Controles.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/LineasDocumento.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Columns: 0 key, 1 code, 2 name, 3 quantity.
constexpr int kCantidad = 3;

// This is the smallest window that LineasDocumento can drive. The window keeps the chosen supply
// in nombre_, and its callbacks write the name and quantity into the row that LineasDocumento
// chooses.
class DocumentoPrueba : public VentanaTrabajo {
 public:
  DocumentoPrueba() {
    resize(700, 400);
    // The window starts unlocked so that corrections are allowed. The test
    // sinFilasOBloqueadaNoCorrige sets it to true to check that Corregir then does nothing.
    VentanaBloqueada = false;
    Vfx = new Grilla(this);
    Vfx->setObjectName(QStringLiteral("Vfx"));
    Vfx->setGeometry(10, 80, 600, 250);
    // Row 0 holds the titles, so the first line lands in row 1, and two lines give Rows() == 3.
    TitularGrilla(
        *Vfx, 4,
        {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Cantidad")});
    TxtCnt = new QLineEdit(this);
    TxtCnt->setObjectName(QStringLiteral("TxtCnt"));
    TxtCnt->setGeometry(10, 40, 100, 21);
    CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("&Suministro"), QRect(10, 10, 90, 25));
    CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), QRect(120, 40, 90, 25));
    TxtTot = NuevaCajaLectura(this, "TxtTot", QRect(500, 340, 100, 21));
    // The first group gives the grid, the two buttons, the total box and the entry chain starting
    // at TxtCnt. The second gives columns 1 and 2, with the quantity column supplied through a
    // lambda. The third gives callbacks to clear, paint and enable the entry, to add and to
    // correct a line, and to handle a key.
    lineas = new LineasDocumento(
        this, {Vfx, CmdSuministro, CmdAgregar, TxtTot, {TxtCnt, CmdAgregar, CmdSuministro}},
        {1, 2, [] { return kCantidad; }},
        {[this] { TxtCnt->clear(); }, [this](ColorVb color) { PintarFondo(TxtCnt, color); },
         [this](bool habilitar) { TxtCnt->setEnabled(habilitar); }, [this] { Agregar(); }, [this] { Corregir(); },
         [this](QWidget* control, int tecla) {
           // Enter in the quantity box moves the focus to "Agregar" and returns true to mark the
           // key as handled. Any other control or key returns false and is left to
           // LineasDocumento.
           if (control != TxtCnt || tecla != Qt::Key_Return) return false;
           CmdAgregar->setFocus();
           return true;
         }});
    // The click goes through LineasDocumento, which calls this window's Agregar. An error thrown
    // there surfaces as a single message, as the database-failure test shows.
    connect(CmdAgregar, &QPushButton::clicked, this, [this] { lineas->Agregar(); });
  }

  // The supply list handing a supply back.
  void TomarSuministro(const QString& nombre) {
    // After a line is added the entry is left disabled and shadowed, so taking a supply must
    // repaint it white and re-enable it before typing.
    nombre_ = nombre;
    PintarFondo(TxtCnt, colores::Blanco);
    TxtCnt->setEnabled(true);
    CmdAgregar->setEnabled(true);
    TxtCnt->setFocus();
  }

  Grilla* Vfx = nullptr;
  QLineEdit* TxtCnt = nullptr;
  QPushButton* CmdSuministro = nullptr;
  QPushButton* CmdAgregar = nullptr;
  QLineEdit* TxtTot = nullptr;
  LineasDocumento* lineas = nullptr;
  // When this is set, Agregar throws a copy of it, simulating a database error while adding a
  // line.
  std::unique_ptr<ErrorBaseDatos> falla;

 private:
  // The throw comes before the grid is touched, which is why a failure leaves the rows and the
  // total as they were. FilaDeLinea yields a new row for a fresh line, or the row under
  // correction. Terminar then finishes the line, after which the tests see the total rewritten and
  // the entry cleared.
  void Agregar() {
    if (falla) throw *falla;
    const int fila = lineas->FilaDeLinea();
    Vfx->SetTextMatrix(fila, 2, nombre_);
    Vfx->SetTextMatrix(fila, kCantidad, TxtCnt->text());
    lineas->Terminar(fila);
  }
  // The row under the grid cursor is loaded back into nombre_ and the entry, so adding again
  // rewrites the same name. AbrirCorreccion then receives the entry, which takes the focus.
  void Corregir() {
    nombre_ = Vfx->TextMatrix(Vfx->Row(), 2);
    TxtCnt->setText(Vfx->TextMatrix(Vfx->Row(), kCantidad));
    ResaltarSeleccionAmarillo(*Vfx);
    lineas->AbrirCorreccion(TxtCnt);
  }

  QString nombre_;
};

}  // namespace

class PruebaLineasDocumento : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // The test owns the window so that cleanup can destroy it before the environment is shut down.
  std::unique_ptr<DocumentoPrueba> documento_;

  DocumentoPrueba* Abrir() {
    documento_ = std::make_unique<DocumentoPrueba>();
    // hasFocus is true only in the active window, so the focus checks depend on the window being
    // shown and active.
    apoyo::MostrarActiva(documento_.get());
    return documento_.get();
  }

  // Enter in the quantity box must move the focus to "Agregar" through the key callback, and this
  // is verified before the click.
  static void AgregarLinea(DocumentoPrueba* v, const QString& nombre, const QString& cantidad) {
    v->TomarSuministro(nombre);
    apoyo::Teclear(v->TxtCnt, cantidad);
    QTest::keyClick(v->TxtCnt, Qt::Key_Return);
    QVERIFY(v->CmdAgregar->hasFocus());
    v->CmdAgregar->click();
  }

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    documento_.reset();
    entorno_.Terminar();
  }

  void agregarLineasNuevas() {
    DocumentoPrueba* v = Abrir();
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    AgregarLinea(v, QStringLiteral("PARACETAMOL"), QStringLiteral("25"));
    // Two lines plus the title row give 3 rows, and the total is 10+25=35. A new line returns to
    // the supply button.
    QCOMPARE(v->Vfx->Rows(), 3);
    QCOMPARE(v->Vfx->TextMatrix(2, 2), QStringLiteral("PARACETAMOL"));
    QCOMPARE(v->TxtTot->text().toDouble(), 35.0);
    QCOMPARE(v->lineas->Retorno(), QStringLiteral("Boton"));
    QVERIFY(v->CmdSuministro->hasFocus());
    QVERIFY(v->TxtCnt->text().isEmpty());
    QVERIFY(!v->TxtCnt->isEnabled());
    QCOMPARE(ColorFondo(v->TxtCnt), colores::SombraBoton);
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(v->Vfx->Row(), 2);
  }

  void corregirEnLaMismaFila() {
    DocumentoPrueba* v = Abrir();
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    AgregarLinea(v, QStringLiteral("PARACETAMOL"), QStringLiteral("25"));
    v->Vfx->setFocus();
    v->Vfx->SetRow(1);
    // Enter on grid row 1 goes to the Corregir callback, which loads "10" and disables the supply
    // button until the correction ends.
    QTest::keyClick(v->Vfx, Qt::Key_Return);
    QVERIFY(v->lineas->EnCorreccion());
    QCOMPARE(v->TxtCnt->text(), QStringLiteral("10"));
    QVERIFY(v->TxtCnt->hasFocus());
    QVERIFY(!v->CmdSuministro->isEnabled());
    QVERIFY(v->CmdAgregar->isEnabled());

    v->TxtCnt->selectAll();
    apoyo::Teclear(v->TxtCnt, QStringLiteral("12"));
    // Adding during a correction rewrites row 1 instead of appending a row, so the total becomes
    // 12+25=37 and the focus returns to the grid.
    v->CmdAgregar->click();
    QCOMPARE(v->Vfx->Rows(), 3);
    QCOMPARE(v->Vfx->TextMatrix(1, kCantidad), QStringLiteral("12"));
    QCOMPARE(v->Vfx->TextMatrix(1, 2), QStringLiteral("AMOXICILINA"));
    QCOMPARE(v->TxtTot->text().toDouble(), 37.0);
    QCOMPARE(v->lineas->Retorno(), QStringLiteral("Grilla"));
    QVERIFY(v->Vfx->hasFocus());
    QVERIFY(!v->lineas->EnCorreccion());
    QVERIFY(v->CmdSuministro->isEnabled());
  }

  // A correction abandoned by Escape, or by going back to the grid, leaves
  // the row as it was and the focus on the grid.
  void abandonarCorreccion_data() {
    QTest::addColumn<bool>("porEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("entrar a la grilla") << false;
  }
  void abandonarCorreccion() {
    QFETCH(bool, porEscape);
    DocumentoPrueba* v = Abrir();
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    v->Vfx->setFocus();
    QTest::keyClick(v->Vfx, Qt::Key_Return);
    QVERIFY(v->lineas->EnCorreccion());
    QVERIFY(v->TxtCnt->hasFocus());
    if (porEscape)
      QTest::keyClick(v->TxtCnt, Qt::Key_Escape);
    else
      v->Vfx->setFocus();
    QVERIFY(!v->lineas->EnCorreccion());
    QVERIFY(v->Vfx->hasFocus());
    QVERIFY(v->TxtCnt->text().isEmpty());
    QVERIFY(!v->TxtCnt->isEnabled());
    QVERIFY(v->CmdSuministro->isEnabled());
    QCOMPARE(v->Vfx->TextMatrix(1, kCantidad), QStringLiteral("10"));
  }

  void eliminarTrasLaPregunta_data() {
    QTest::addColumn<bool>("si");
    QTest::newRow("no") << false;
    QTest::newRow("sí") << true;
  }
  void eliminarTrasLaPregunta() {
    QFETCH(bool, si);
    DocumentoPrueba* v = Abrir();
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    AgregarLinea(v, QStringLiteral("PARACETAMOL"), QStringLiteral("25"));
    v->Vfx->setFocus();
    v->Vfx->SetRow(2);
    // The answer is armed before Delete. The question names the supply taken from column 2 of the
    // current row.
    si ? respuestas::Si() : respuestas::No();
    QTest::keyClick(v->Vfx, Qt::Key_Delete);
    QCOMPARE(apoyo::Textos(), QStringList{"¿Desea eliminar (PARACETAMOL) de la grilla?"});
    QCOMPARE(v->Vfx->Rows(), si ? 2 : 3);
    QCOMPARE(v->TxtTot->text().toDouble(), si ? 10.0 : 35.0);
    QVERIFY(v->Vfx->hasFocus());

    // The last row removed: the focus goes to the supply button.
    if (!si) return;
    // The second Delete removes the only remaining line, leaving just the title row.
    respuestas::Si();
    QTest::keyClick(v->Vfx, Qt::Key_Delete);
    QCOMPARE(v->Vfx->Rows(), 1);
    QVERIFY(v->CmdSuministro->hasFocus());
  }

  void sinFilasOBloqueadaNoCorrige() {
    DocumentoPrueba* v = Abrir();
    // With only the title row present there is nothing to correct. A locked window also refuses,
    // even when a row exists.
    v->lineas->Corregir();
    QVERIFY(!v->lineas->EnCorreccion());
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    v->VentanaBloqueada = true;
    v->lineas->Corregir();
    QVERIFY(!v->lineas->EnCorreccion());
    QVERIFY(v->TxtCnt->text().isEmpty());
  }

  void fallaDeLaBaseAlAgregar() {
    DocumentoPrueba* v = Abrir();
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    // The driver text "disk I/O error" is planted so that the test can check it never reaches the
    // message.
    v->falla = std::make_unique<ErrorBaseDatos>(
        QSqlError(QString(), QStringLiteral("disk I/O error"), QSqlError::StatementError, QStringLiteral("10")),
        QStringLiteral("SELECT 1"));
    v->TomarSuministro(QStringLiteral("PARACETAMOL"));
    apoyo::Teclear(v->TxtCnt, QStringLiteral("5"));
    // One answer is armed for the single error box that the failed add shows.
    respuestas::Aceptar();
    v->CmdAgregar->click();
    // A clear message, never the driver's own text.
    QCOMPARE(apoyo::Textos().size(), 1);
    QVERIFY(!apoyo::Textos().first().contains(QStringLiteral("disk I/O")));
    // Only the title row and the first line remain, and the total is still the first line's 10.
    QCOMPARE(v->Vfx->Rows(), 2);
    QCOMPARE(v->TxtTot->text().toDouble(), 10.0);
    // The line stays in the entry, to be added again.
    QCOMPARE(v->TxtCnt->text(), QStringLiteral("5"));
  }

  void lineaRechazadaPorLoteInactivo() {
    DocumentoPrueba* v = Abrir();
    AgregarLinea(v, QStringLiteral("AMOXICILINA"), QStringLiteral("10"));
    v->Vfx->setFocus();
    v->lineas->Corregir();
    respuestas::Aceptar();
    // When a correction is under way, rejecting an inactive lot shows one message naming the lot
    // and ends the correction. The row stays in the grid.
    v->lineas->RechazarLoteInactivo(QStringLiteral("L-7"));
    QCOMPARE(apoyo::Textos(),
             QStringList{"El lote (L-7) ya no está activo: no se puede corregir esta fila, elimínela si ya no "
                         "corresponde."});
    QVERIFY(!v->lineas->EnCorreccion());
    QCOMPARE(v->Vfx->Rows(), 2);
  }
};

REGISTRAR_PRUEBA(PruebaLineasDocumento);
#include "tst_lineas_documento.moc"
