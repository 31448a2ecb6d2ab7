// The frame of the document viewers, driven through a small viewer of two
// keys: opened from the menu it is locked with its key's caption; a document
// handed over shows its header rows and lines with the search row (one box
// or three by the column); Enter searches only once a key was typed, and
// with the search-while-typing option every change searches; the grids'
// keys act only once the grid took the focus with rows; "&Imprimir" refuses
// an empty line grid; "&Cancelar" clears the window, then closes it under
// the menu profile. Opened by an entry window's F5 it takes the viewer key
// of that window, closes on the first "&Cancelar" and gives the entry key
// back without the menu profile.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/VentanaVisorDocumentos.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

VentanaVisorDocumentos::DescripcionVisor DescripcionPrueba() {
  return {QStringLiteral("Reportes"),
          {{QStringLiteral("VisA"),
            QStringLiteral("Reportes > A"),
            QStringLiteral("VisA"),
            QStringLiteral("Clase A"),
            {QStringLiteral("EntA"), QStringLiteral("ModA")}},
           {QStringLiteral("VisB"),
            QStringLiteral("Reportes > B"),
            QStringLiteral("VisB"),
            QStringLiteral("Clase B"),
            {QStringLiteral("EntB")}}},
          QStringLiteral("ListaVis"),
          {QStringLiteral("Lote")}};
}

// A viewer whose lines are the texts it was handed, narrowed by the search
// text as a prefix.
class VisorPrueba : public VentanaVisorDocumentos {
 public:
  VisorPrueba() : VentanaVisorDocumentos(DescripcionPrueba()) { Form_Load(); }

  QStringList lineas;
  int busquedas = 0;
  int impresiones = 0;
  QString claseCargada;

  void Cargar(const QStringList& nuevas) {
    const ClaveVisor* clave = IniciarCargaDocumento();
    claseCargada = clave ? clave->clase : QString();
    lineas = nuevas;
    TxtDoc->setText(QStringLiteral("D-1"));
    AgregarFilaCabecera(QStringLiteral("Clase:"), claseCargada);
    AgregarFilaCabecera(QStringLiteral("Mes:"), QStringLiteral("junio"));
    Llenar(QString());
    MostrarDocumento(
        {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Suministro"), QStringLiteral("Lote")},
        1);
  }

 protected:
  void TitularLineas() override {
    TitularGrilla(*VfxRep, 2, {QStringLiteral("Nº"), QStringLiteral("Servicio")});
    DimensionarGrilla(*VfxRep, 2, {500, 5000});
  }
  void BuscarLineas() override {
    ++busquedas;
    Llenar(TxtBus->text());
  }
  void ExportarDocumento() override { ++impresiones; }

 private:
  void Llenar(const QString& prefijo) {
    for (const QString& l : lineas) {
      if (!l.startsWith(prefijo)) continue;
      VfxRep->AddItem(QString::number(VfxRep->Rows()));
      VfxRep->SetTextMatrix(VfxRep->Rows() - 1, 1, l);
    }
  }
};

using apoyo::Textos;

}  // namespace

class PruebaVentanaVisorDocumentos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<VisorPrueba> visor_;

  VisorPrueba* Abrir(const QString& clave) {
    OpcionActual = clave;
    visor_ = new VisorPrueba;
    apoyo::MostrarActiva(visor_);
    return visor_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    CargandoRegistro = false;
    // The live database, for the search option the check box stores.
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete visor_;
    CargandoRegistro = false;
    FijarVentanaPrincipal(nullptr);
    entorno_.Terminar();
  }

  void abreBloqueadaConLaClave() {
    VisorPrueba* v = Abrir(QStringLiteral("VisB"));
    QCOMPARE(v->windowTitle(), QStringLiteral("Reportes > B"));
    QCOMPARE(v->OpcionVentana, QStringLiteral("VisB"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdBuscar->isEnabled());
    QVERIFY(!v->CboCol->isEnabled());
    QVERIFY(!v->ChkBus->isEnabled());
    QCOMPARE(ColorFondo(v->TxtDoc), colores::SombraBoton);
    QCOMPARE(ColorFondo(v->TxtBus), colores::SombraBoton);

    // Another key keeps the general caption.
    delete visor_;
    v = Abrir(QStringLiteral("Otra"));
    QCOMPARE(v->windowTitle(), QStringLiteral("Reportes"));
  }

  void muestraElDocumento() {
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    v->Cargar({QStringLiteral("ALFA"), QStringLiteral("BETA")});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->claseCargada, QStringLiteral("Clase A"));
    QCOMPARE(v->VfxCab->Rows(), 2);
    QCOMPARE(v->VfxCab->TextMatrix(0, 0), QStringLiteral("Clase:"));
    QCOMPARE(v->VfxCab->TextMatrix(1, 1), QStringLiteral("junio"));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), (QStringList{"ALFA", "BETA"}));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Servicio"));
    QVERIFY(v->TxtBus->isVisibleTo(v));
    QVERIFY(!v->TxtBu1->isVisibleTo(v));
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Blanco);

    // A three-box column (a supply's always, and the viewer's own) shows the
    // three boxes.
    for (const QString& columna : {QStringLiteral("Suministro"), QStringLiteral("Lote")}) {
      apoyo::Elegir(v->CboCol, QStringLiteral("Código"));
      QVERIFY(v->TxtBus->isVisibleTo(v));
      apoyo::Elegir(v->CboCol, columna);
      QVERIFY(!v->TxtBus->isVisibleTo(v));
      QVERIFY(v->TxtBu1->isVisibleTo(v) && v->TxtBu2->isVisibleTo(v) && v->TxtBu3->isVisibleTo(v));
    }
  }

  void buscaConEnterYMientrasEscribe() {
    OpcionBusqueda = 0;
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    v->Cargar({QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("ALMA")});
    QVERIFY(!v->ChkBus->isChecked());
    QVERIFY(v->CmdBuscar->isEnabled());

    // The first Enter only counts as typed; the second searches.
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(v->busquedas, 0);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(v->busquedas, 1);

    // Typed text is upper case, and with the option off only Enter searches.
    apoyo::Teclear(v->TxtBus, QStringLiteral("al"));
    QCOMPARE(v->TxtBus->text(), QStringLiteral("AL"));
    QCOMPARE(v->busquedas, 1);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), (QStringList{"ALFA", "ALMA"}));

    // F2 turns the option on, stores it and disables "?"; every change
    // searches then.
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QCOMPARE(OpcionBusqueda, 1);
    QVERIFY(!v->CmdBuscar->isEnabled());
    const int antes = v->busquedas;
    apoyo::Teclear(v->TxtBus, QStringLiteral("F"));
    QCOMPARE(v->busquedas, antes + 1);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), QStringList{"ALFA"});
  }

  void teclasDeLasGrillas() {
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    v->Cargar({QStringLiteral("ALFA")});
    // Not active (never focused with rows): F2 does nothing.
    QTest::keyClick(v->VfxRep, Qt::Key_F2);
    QVERIFY(!v->TxtBus->hasFocus());
    v->VfxRep->setFocus();
    QCOMPARE(v->VfxRep->BackColorSel(), colores::GrisClaro);
    QTest::keyClick(v->VfxRep, Qt::Key_Return);
    QVERIFY(v->CmdImprimir->hasFocus());
    v->VfxCab->setFocus();
    QTest::keyClick(v->VfxCab, Qt::Key_Return);
    QVERIFY(v->TxtBus->hasFocus());
    // The search box taking the focus ends the line grid's activity.
    QVERIFY(v->VfxRep->BackColorSel() != colores::GrisClaro);
  }

  void imprimeSoloConLineas() {
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    v->Cargar({});
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(Textos(), QStringList{"No hay registros para imprimir."});
    QCOMPARE(v->impresiones, 0);
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);

    delete visor_;
    v = Abrir(QStringLiteral("VisA"));
    v->Cargar({QStringLiteral("ALFA")});
    v->CmdImprimir->click();
    QCOMPARE(v->impresiones, 1);
    QVERIFY(v->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
  }

  void cancelarDesdeElMenu() {
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    v->Cargar({QStringLiteral("ALFA")});
    apoyo::Teclear(v->TxtBus, QStringLiteral("X"));
    QVERIFY(v->BusquedaTecleada);
    v->CmdCancelar->click();
    QVERIFY(visor_);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->BusquedaTecleada);
    QCOMPARE(v->CboCol->count(), 0);
    QVERIFY(v->TxtDoc->text().isEmpty());
    QCOMPARE(v->VfxRep->Rows(), 0);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());

    v->CmdCancelar->click();
    QTRY_VERIFY(!visor_);
    QCOMPARE(principal_.llamadas.size(), 1);
  }

  void abiertaPorF5() {
    // The entry window's key is current when its F5 creates the viewer.
    OpcionActual = QStringLiteral("ModA");
    visor_ = new VisorPrueba;
    apoyo::MostrarActiva(visor_);
    VisorPrueba* v = visor_;
    CargandoRegistro = true;
    v->Cargar({QStringLiteral("ALFA")});
    QCOMPARE(v->OpcionOrigen, QStringLiteral("ModA"));
    QCOMPARE(v->OpcionVentana, QStringLiteral("VisA"));
    QCOMPARE(OpcionActual, QStringLiteral("VisA"));
    QCOMPARE(v->windowTitle(), QStringLiteral("Reportes > A"));
    QCOMPARE(v->claseCargada, QStringLiteral("Clase A"));

    v->CmdCancelar->click();
    QTRY_VERIFY(!visor_);
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QStringLiteral("ModA"));
    QVERIFY(principal_.llamadas.isEmpty());
  }

  void f5ConElVisorYaAbierto() {
    // Open from the menu under its own key, it takes the entry window's key
    // from OpcionActual.
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    OpcionActual = QStringLiteral("EntB");
    CargandoRegistro = true;
    v->Cargar({QStringLiteral("ALFA")});
    QCOMPARE(v->OpcionOrigen, QStringLiteral("EntB"));
    QCOMPARE(v->OpcionVentana, QStringLiteral("VisB"));
    QCOMPARE(v->claseCargada, QStringLiteral("Clase B"));
    // Closed any way, it ends the hand-over.
    v->close();
    QTRY_VERIFY(!visor_);
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QStringLiteral("EntB"));
  }

  void nuevoAbreLaListaDelVisor() {
    VisorPrueba* v = Abrir(QStringLiteral("VisA"));
    OpcionActual = QStringLiteral("Otra");
    // The list is not registered here: the registry says so.
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(OpcionActual, QStringLiteral("VisA"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(v->VentanaBloqueada);
  }
};

REGISTRAR_PRUEBA(PruebaVentanaVisorDocumentos);
#include "tst_ventana_visor_documentos.moc"
