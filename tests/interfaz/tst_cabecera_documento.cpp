// The header of the document entry windows, on a bare document: a person
// chooses the source (source P opens the programme, any other clears and
// greys it), enters the programme before any source (refused), types a date
// after today (put back), and picks the representative from his list, which
// runs under the window's own key and hands the name back.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "interfaz/CabeceraDocumento.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

class DocumentoPrueba : public VentanaTrabajo {
 public:
  explicit DocumentoPrueba(bool restaurarOpcion) {
    OpcionVentana = QStringLiteral("DocA");
    resize(600, 200);
    CboFin = NuevoCombo(this, "CboFin", QRect(10, 10, 120, 21));
    CboFin->addItems({QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V")});
    CboFin->setCurrentIndex(-1);
    CboPrg = NuevoCombo(this, "CboPrg", QRect(140, 10, 120, 21));
    CboPrg->addItems({QStringLiteral("PROGRAMA A"), QStringLiteral("PROGRAMA B")});
    DtpFch = new QDateEdit(QDate::currentDate(), this);
    DtpFch->setGeometry(270, 10, 100, 21);
    TxtRep = NuevaCajaLectura(this, "TxtRep", QRect(10, 40, 200, 21));
    CmdRepresentante = NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), QRect(220, 40, 30, 21));
    CmdSiguiente = NuevoBoton(this, "CmdSiguiente", QStringLiteral("&Suministro"), QRect(260, 40, 90, 21));
    cabecera = new CabeceraDocumento(
        this, {CboFin, CboPrg, DtpFch, TxtRep, CmdRepresentante},
        [this] {
          opcionEnLista = OpcionActual;
          // Another window's key written meanwhile.
          OpcionActual = QStringLiteral("Otra");
        },
        restaurarOpcion);
  }

  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QLineEdit* TxtRep = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QPushButton* CmdSiguiente = nullptr;
  CabeceraDocumento* cabecera = nullptr;
  QString opcionEnLista;
};

void Elegir(QComboBox* combo, int indice) {
  combo->setCurrentIndex(indice);
  emit combo->activated(indice);
}

}  // namespace

class PruebaCabeceraDocumento : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  std::unique_ptr<DocumentoPrueba> documento_;

  DocumentoPrueba* Abrir(bool restaurarOpcion = true) {
    documento_ = std::make_unique<DocumentoPrueba>(restaurarOpcion);
    apoyo::MostrarActiva(documento_.get());
    return documento_.get();
  }

 private slots:
  void init() { entorno_.Iniciar(); }

  // Enter walks the header: the source goes to the programme while it is
  // open (source P), past it otherwise; a disabled next control keeps the
  // focus where it is.
  void enterDeFuenteYPrograma() {
    DocumentoPrueba* d = Abrir();
    EnterFuentePrograma(*d->CboFin, *d->CboPrg, d->CmdRepresentante);

    Elegir(d->CboFin, 1);
    QVERIFY(d->CboPrg->isEnabled());
    d->CboFin->setFocus();
    QTest::keyClick(d->CboFin, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->CboPrg);
    QTest::keyClick(d->CboPrg, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->CmdRepresentante);

    Elegir(d->CboFin, 0);
    QVERIFY(!d->CboPrg->isEnabled());
    d->CboFin->setFocus();
    QTest::keyClick(d->CboFin, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->CmdRepresentante);

    d->CmdRepresentante->setEnabled(false);
    d->CboFin->setFocus();
    QTest::keyClick(d->CboFin, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->CboFin);
  }
  void cleanup() {
    documento_.reset();
    entorno_.Terminar();
  }

  void elProgramaSigueALaFuente() {
    DocumentoPrueba* v = Abrir();
    Elegir(v->CboFin, 1);
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(ColorFondo(v->CboPrg), colores::Blanco);
    v->CboPrg->setCurrentIndex(1);
    Elegir(v->CboFin, 2);
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QCOMPARE(ColorFondo(v->CboPrg), colores::SombraBoton);
  }

  void programaAntesQueLaFuente() {
    DocumentoPrueba* v = Abrir();
    v->CboPrg->setEnabled(true);
    respuestas::Aceptar();
    v->CboPrg->setFocus();
    QCOMPARE(apoyo::Textos(), QStringList{"Seleccionar la fuente de reposición."});
    // With a source chosen the programme is entered without a word.
    Elegir(v->CboFin, 1);
    v->CmdSiguiente->setFocus();
    v->CboPrg->setFocus();
    QCOMPARE(apoyo::Textos().size(), 1);
  }

  void fechaPosteriorAHoy() {
    DocumentoPrueba* v = Abrir();
    respuestas::Aceptar();
    v->DtpFch->setDate(QDate::currentDate().addDays(3));
    QCOMPARE(v->DtpFch->date(), QDate::currentDate());
    QCOMPARE(apoyo::Textos().size(), 1);
    QVERIFY(apoyo::Textos().first().startsWith(QStringLiteral("La fecha de registro no puede ser mayor")));
    v->DtpFch->setDate(QDate::currentDate().addDays(-3));
    QCOMPARE(v->DtpFch->date(), QDate::currentDate().addDays(-3));
  }

  void representanteBajoLaClaveDeLaVentana_data() {
    QTest::addColumn<bool>("restaurar");
    QTest::addColumn<QString>("despues");
    QTest::newRow("vuelve a la clave de la ventana") << true << "DocA";
    QTest::newRow("deja la clave como quedó") << false << "Otra";
  }
  void representanteBajoLaClaveDeLaVentana() {
    QFETCH(bool, restaurar);
    QFETCH(QString, despues);
    DocumentoPrueba* v = Abrir(restaurar);
    OpcionActual = QStringLiteral("Menu");
    v->CmdRepresentante->click();
    QCOMPARE(v->opcionEnLista, QStringLiteral("DocA"));
    QCOMPARE(OpcionActual, despues);
  }

  void representanteMostrado() {
    DocumentoPrueba* v = Abrir();
    v->cabecera->MostrarRepresentante(QStringLiteral("ANA PEREZ"), 1, v->CmdSiguiente);
    QCOMPARE(v->TxtRep->text(), QStringLiteral("ANA PEREZ"));
    QCOMPARE(ColorFondo(v->TxtRep), colores::Blanco);
    QVERIFY(v->CmdSiguiente->hasFocus());
    // No longer active: pink; a disabled next control keeps no focus.
    v->CmdRepresentante->setFocus();
    v->CmdSiguiente->setEnabled(false);
    v->cabecera->MostrarRepresentante(QStringLiteral("LUIS ROJAS"), 0, v->CmdSiguiente);
    QCOMPARE(v->TxtRep->text(), QStringLiteral("LUIS ROJAS"));
    QCOMPARE(ColorFondo(v->TxtRep), colores::Rosado);
    QVERIFY(v->CmdRepresentante->hasFocus());
  }
};

REGISTRAR_PRUEBA(PruebaCabeceraDocumento);
#include "tst_cabecera_documento.moc"
