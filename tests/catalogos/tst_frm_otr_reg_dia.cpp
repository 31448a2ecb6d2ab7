// The diagnosis register as a person uses it from the diagnosis list's
// "&Registrar", for the source and programme the document window left: the
// checks of "&Aceptar" (name first, then code and cost, the cost's form), the
// code and the name unique among the active diagnoses of the same source and
// programme only, the look-alike grid of that source and programme, the
// first key, and a diagnosis of the national list changing only its cost.

#include <QLineEdit>
#include <QPushButton>

#include "ApoyoRegistros.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrRegDia.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ContarBase;
using apoyo::Foco;
using apoyo::Reescribir;
using apoyo::Similares;
using apoyo::ValorBase;

namespace {

void Diagnostico(long long id, const QString& cod, const QString& nom, int fin, int prg, int act, int tip = 1) {
  InsertarFila("TblDiagnosticos", {{"DiaId", id},
                                   {"DiaCod", cod},
                                   {"DiaNom", nom},
                                   {"DiaCos", "10.5"},
                                   {"DiaCla", 0},
                                   {"DiaTip", tip},
                                   {"FinId", fin},
                                   {"PrgId", prg},
                                   {"DiaAct", act}});
}

// Programme 110 (TB); in source 2, programme 110: A01 FIEBRE TIFOIDEA
// (active), B02 DENGUE (inactive), N10 ÑANDÚ FEVER (national); in source 1
// without programme: C03 COLERA.
void Fixture() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblProgramas",
               {{"PrgId", 110}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 2}, {"PrgAct", 1}});
  Diagnostico(3, "A01", "FIEBRE TIFOIDEA", 2, 110, 1);
  Diagnostico(4, "B02", "DENGUE", 2, 110, 0);
  Diagnostico(5, "N10", "ÑANDÚ FEVER", 2, 110, 1, 2);
  Diagnostico(6, "C03", "COLERA", 1, 0, 1);
  CerrarConexion();
}

}  // namespace

class PruebaFrmOtrRegDia : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ListaPrueba lista_;
  QPointer<FrmOtrRegDia> ventana_;

  FrmOtrRegDia* AbrirV(bool modificar = false, long long id = 0) {
    ventana_ = apoyo::AbrirRegistro<FrmOtrRegDia>(lista_, modificar, id);
    return ventana_;
  }

  static void Llenar(FrmOtrRegDia* v, const QString& cod, const QString& cos, const QString& nom) {
    Reescribir(v->TxtCod, cod);
    Reescribir(v->TxtCos, cos);
    Reescribir(v->TxtNom, nom);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    lista_.recibidos.clear();
    IdFinanciamiento = 2;
    IdPrograma = 110;
    Fixture();
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    OpcionMenu = QStringLiteral("0");
    IdRegistro = 0;
    IdFinanciamiento = 0;
    IdPrograma = 0;
    entorno_.Terminar();
  }

  // Each refusal with its box, mark and focus; accepted cases save under
  // the next key for the list's source and programme.
  void comprobaciones_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("costo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<qlonglong>("color");
    const qlonglong am = colores::Amarillo;
    const qlonglong rojo = colores::Rojo;
    QTest::newRow("todo vacío: el nombre primero") << ""
                                                   << ""
                                                   << ""
                                                   << "Registrar el nombre."
                                                   << "TxtNom" << am;
    QTest::newRow("código vacío") << ""
                                  << ""
                                  << "GRIPE"
                                  << "Registrar el código."
                                  << "TxtCod" << am;
    QTest::newRow("costo vacío") << "X9"
                                 << ""
                                 << "GRIPE"
                                 << "Registrar el costo."
                                 << "TxtCos" << am;
    QTest::newRow("costo 0") << "X9"
                             << "0"
                             << "GRIPE"
                             << "El costo registrado es incorrecto."
                             << "TxtCos" << rojo;
    QTest::newRow("código activo repetido") << "a01"
                                            << "1.5"
                                            << "GRIPE"
                                            << "Este código ya fué registrado."
                                            << "TxtCod" << rojo;
    QTest::newRow("nombre activo repetido con código nuevo") << "X9"
                                                             << "1.5"
                                                             << "fiebre tifoidea"
                                                             << "Este diagnóstico ya fué registrado."
                                                             << "TxtNom" << rojo;
    QTest::newRow("nombre nacional sin acento") << "X9"
                                                << "1.5"
                                                << "ÑANDU FEVER"
                                                << "Este diagnóstico ya fué registrado."
                                                << "TxtNom" << rojo;
    QTest::newRow("código de inactivo") << "B02"
                                        << "0.0"
                                        << "DENGUE" << QString() << "" << 0LL;
    QTest::newRow("código de otra fuente") << "C03"
                                           << "2"
                                           << "COLERA" << QString() << "" << 0LL;
  }
  void comprobaciones() {
    QFETCH(QString, codigo);
    QFETCH(QString, costo);
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    QFETCH(QString, campo);
    QFETCH(qlonglong, color);
    FrmOtrRegDia* v = AbrirV();
    Llenar(v, codigo, costo, nombre);
    if (mensaje.isEmpty()) respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    if (mensaje.isEmpty()) {
      QCOMPARE(lista_.recibidos, QList<long long>{7});
      QCOMPARE(apoyo::FilaBase("SELECT DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct "
                               "FROM TblDiagnosticos WHERE DiaId = 7"),
               (QVariantList{codigo, nombre, costo, 0LL, 1LL, 2LL, 110LL, 1LL}));
      return;
    }
    QCOMPARE(respuestas::Mostrados().size(), 1);
    // The cost's refusal goes on with its reason and the note on 0.0.
    if (mensaje.startsWith("El costo"))
      QVERIFY2(respuestas::Mostrados()[0].texto.startsWith(mensaje + "\r") &&
                   respuestas::Mostrados()[0].texto.contains("(0.0)"),
               qPrintable(respuestas::Mostrados()[0].texto));
    else
      QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
    QWidget* w = v->findChild<QWidget*>(campo);
    QCOMPARE(ColorFondo(w), color);
    QCOMPARE(Foco(), mensaje.startsWith("Este") ? static_cast<QWidget*>(v->CmdAceptar) : w);
    QCOMPARE(ContarBase("TblDiagnosticos"), 5);
    QVERIFY(lista_.recibidos.isEmpty());
  }

  // The cost box takes the 20 characters the column holds, digits and the
  // point only.
  void costo() {
    FrmOtrRegDia* v = AbrirV();
    Reescribir(v->TxtCos, "12a.5,6789012345678901234");
    QCOMPARE(v->TxtCos->text(), QString("12.56789012345678901"));
    QCOMPARE(v->TxtCos->maxLength(), 20);
  }

  // The look-alikes are the source's and programme's, inactive too; a code
  // beginning with "0" empties the grid; the grid never refuses.
  void similares() {
    FrmOtrRegDia* v = AbrirV();
    Reescribir(v->TxtCod, "a");
    QCOMPARE(Similares(*v->VfxSim), QStringList{"FIEBRE TIFOIDEA, A01, P TB, 10.5"});
    Reescribir(v->TxtCod, "");
    QCOMPARE(Similares(*v->VfxSim).size(), 3);
    Reescribir(v->TxtCod, "c");
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    Reescribir(v->TxtCod, "0A");
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    Reescribir(v->TxtCod, "B");
    Reescribir(v->TxtNom, "DEN");
    QCOMPARE(Similares(*v->VfxSim), QStringList{"DENGUE, B02, P TB, 10.5"});
    Reescribir(v->TxtCos, "1");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(lista_.recibidos, QList<long long>{7});
  }

  // A national diagnosis: code and name disabled, Enter from the cost to
  // "&Aceptar", only the cost written.
  void nacionalSoloCosto() {
    FrmOtrRegDia* v = AbrirV(true, 5);
    QCOMPARE(v->windowTitle(), QString("Modificar Diagnóstico"));
    QVERIFY(!v->TxtCod->isEnabled());
    QVERIFY(!v->TxtNom->isEnabled());
    Reescribir(v->TxtCos, "7.25");
    QTest::keyClick(v->TxtCos, Qt::Key_Return);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->CmdAceptar));
    v->TxtNom->setText("OTRO");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(lista_.recibidos, QList<long long>{5});
    QCOMPARE(apoyo::FilaBase("SELECT DiaCod, DiaNom, DiaCos, DiaTip FROM TblDiagnosticos WHERE DiaId = 5"),
             (QVariantList{"N10", "ÑANDÚ FEVER", "7.25", 2LL}));
  }

  // Modify mode: unchanged code and name are not checked; a changed code
  // that another active diagnosis has is refused; source and programme
  // untouched.
  void modificar() {
    QVERIFY(AbrirBaseLocal());
    Diagnostico(8, "A01", "FIEBRE TIFOIDEA", 2, 110, 1);
    CerrarConexion();
    FrmOtrRegDia* v = AbrirV(true, 8);
    QCOMPARE(v->TxtCod->text(), QString("A01"));
    Reescribir(v->TxtCos, "3.5");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea guardar las modificaciones del diagnóstico. (FIEBRE TIFOIDEA)?",
                          "Los registros se modificaron correctamente."}));
    QCOMPARE(ValorBase("SELECT DiaCos FROM TblDiagnosticos WHERE DiaId = 8").toString(), QString("3.5"));
    delete ventana_;
    respuestas::Limpiar();
    v = AbrirV(true, 3);
    Reescribir(v->TxtCod, "N10");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Este código ya fué registrado."});
  }

  // The first diagnosis beside the placeholder takes key 1.
  void primeraClave() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblDiagnosticos WHERE DiaId > 0");
    CerrarConexion();
    FrmOtrRegDia* v = AbrirV();
    Llenar(v, "Z1", "0.0", "  GRIPE  ");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados()[0].texto, QString("¿Desea guardar los registros del diagnóstico. (GRIPE)?"));
    QCOMPARE(lista_.recibidos, QList<long long>{1});
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrRegDia);
#include "tst_frm_otr_reg_dia.moc"
