// The registers of receivers and suppliers as a person uses them from the
// pick list's "&Registrar": every check of "&Aceptar" in screen order with
// its message, mark and focus (an address beginning or ending with a sign
// refused); the name unique in the whole table whatever its letter case and
// accents, Ñ a letter of its own, the placeholder's and the national
// suppliers' names included; the look-alike grid that only informs; the
// keys (receivers highest + 1; the facility's suppliers in their own range,
// never a national key); modify mode (the name checked only when changed,
// an inactive party made active, a national supplier refused and never
// written).

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ApoyoRegistros.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrRegParte.h"
#include "catalogos/RegistroPartes.h"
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

void Receptor(long long id, const QString& nombre, int activo = 1) {
  InsertarFila("TblReceptores", {{"RecId", id},
                                 {"RecNom", nombre},
                                 {"RecDir", "CALLE 1"},
                                 {"RecTel", "2"},
                                 {"RecFax", "3"},
                                 {"RecCor", "r@x.bo"},
                                 {"RecSts", 0},
                                 {"RecAct", activo}});
}

void Proveedor(long long id, const QString& nombre, int tipo, int activo = 1) {
  InsertarFila("TblProveedores", {{"ProId", id},
                                  {"ProNom", nombre},
                                  {"ProDir", "AV. 2"},
                                  {"ProTel", "2"},
                                  {"ProFax", "3"},
                                  {"ProCor", "p@x.bo"},
                                  {"ProSts", 0},
                                  {"ProAct", activo},
                                  {"ProTip", tipo}});
}

// Receivers: PEÑA HERMANOS (active) and HOSPITAL ÁREA NORTE (inactive).
// Suppliers: the facility's 1 to 5 (FARMACIA n; 3 inactive) and the
// national 10 CEASS and 600 DROGUERÍA ÑANDÚ.
void Fixture() {
  QVERIFY(AbrirBaseLocal());
  Receptor(1, "PEÑA HERMANOS");
  Receptor(2, "HOSPITAL ÁREA NORTE", 0);
  for (int i = 1; i <= 5; ++i) Proveedor(i, QString("FARMACIA %1").arg(i), 1, i == 3 ? 0 : 1);
  Proveedor(10, "CEASS", 2);
  Proveedor(600, "DROGUERÍA ÑANDÚ", 2);
  CerrarConexion();
}

FrmOtrRegParte* Abrir(bool proveedor, apoyo::ListaPrueba& lista, bool modificar, long long id = 0) {
  if (proveedor) return apoyo::AbrirRegistro<FrmOtrRegPro>(lista, modificar, id);
  return apoyo::AbrirRegistro<FrmOtrRegRec>(lista, modificar, id);
}

void Llenar(FrmOtrRegParte* v, const QStringList& t) {
  QList<QLineEdit*> cajas{v->TxtNom, v->TxtDir, v->TxtTel, v->TxtFax, v->TxtCor};
  for (int i = 0; i < cajas.size(); ++i)
    if (!t.value(i).isEmpty()) Reescribir(cajas[i], t.value(i));
  if (!t.value(5).isEmpty()) apoyo::Elegir(v->CboDat, t.value(5));
}

const QStringList kCompleto{"CLINICA SAN JUAN", "CALLE SUCRE 12", "4 645 12", "4 645 13", "info@sj.bo", "COMPLETOS"};

}  // namespace

class PruebaFrmOtrRegParte : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ListaPrueba lista_;
  QPointer<FrmOtrRegParte> ventana_;

  FrmOtrRegParte* AbrirV(bool proveedor, bool modificar = false, long long id = 0) {
    ventana_ = Abrir(proveedor, lista_, modificar, id);
    return ventana_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    lista_.recibidos.clear();
    Fixture();
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    OpcionMenu = QStringLiteral("0");
    IdRegistro = 0;
    entorno_.Terminar();
  }

  // Each check with those before it passed: its box and kind, the mark and
  // the focus; nothing written, the list not told.
  void comprobaciones_data() {
    QTest::addColumn<bool>("proveedor");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("control");
    QTest::addColumn<qlonglong>("color");
    const qlonglong am = colores::Amarillo;
    const qlonglong rojo = colores::Rojo;
    const QString signos = "No puede registrar signos al comienzo o al final del texto.\r\r>>|";
    for (bool pro : {false, true}) {
      const QString n = pro ? "pro " : "rec ";
      const QString repetido = pro ? "Este proveedor ya fué registrado." : "Este receptor ya fué registrado.";
      QTest::newRow(qPrintable(n + "nombre vacío")) << pro << 0 << "  "
                                                    << "Registrar el nombre."
                                                    << "TxtNom" << am;
      QTest::newRow(qPrintable(n + "dirección vacía")) << pro << 1 << ""
                                                       << "Registrar la dirección."
                                                       << "TxtDir" << am;
      QTest::newRow(qPrintable(n + "dirección con punto final")) << pro << 1 << "CALLE 1." << signos + "CALLE 1.|<<"
                                                                 << "TxtDir" << am;
      QTest::newRow(qPrintable(n + "dirección con guion inicial")) << pro << 1 << "-CALLE 1" << signos + "-CALLE 1|<<"
                                                                   << "TxtDir" << am;
      QTest::newRow(qPrintable(n + "dirección con # final")) << pro << 1 << "CALLE #" << signos + "CALLE #|<<"
                                                             << "TxtDir" << am;
      QTest::newRow(qPrintable(n + "teléfono vacío")) << pro << 2 << ""
                                                      << "Registrar el número de teléfono."
                                                      << "TxtTel" << am;
      QTest::newRow(qPrintable(n + "fax vacío")) << pro << 3 << ""
                                                 << "Registrar el número de teléfono fax."
                                                 << "TxtFax" << am;
      QTest::newRow(qPrintable(n + "correo vacío")) << pro << 4 << ""
                                                    << "Registrar la dirección de correo electrónico."
                                                    << "TxtCor" << am;
      QTest::newRow(qPrintable(n + "marcador en mayúsculas"))
          << pro << 0 << (pro ? "sin proveedor" : "sin receptor") << repetido << "TxtNom" << rojo;
      QTest::newRow(qPrintable(n + "sin datos")) << pro << 5 << ""
                                                 << "Seleccionar de que manera se registraron los datos."
                                                 << "CboDat" << am;
    }
    const QString rec = "Este receptor ya fué registrado.";
    const QString pro = "Este proveedor ya fué registrado.";
    QTest::newRow("rec ñ en minúscula") << false << 0 << "peña hermanos" << rec << "TxtNom" << rojo;
    QTest::newRow("rec sin acento e inactivo") << false << 0 << "HOSPITAL AREA NORTE" << rec << "TxtNom" << rojo;
    QTest::newRow("pro nacional") << true << 0 << "ceass" << pro << "TxtNom" << rojo;
    QTest::newRow("pro nacional con ñ y sin acento") << true << 0 << "DROGUERIA ÑANDU" << pro << "TxtNom" << rojo;
    QTest::newRow("pro propio inactivo") << true << 0 << "farmacia 3" << pro << "TxtNom" << rojo;
  }
  void comprobaciones() {
    QFETCH(bool, proveedor);
    QFETCH(int, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensaje);
    QFETCH(QString, control);
    QFETCH(qlonglong, color);
    FrmOtrRegParte* v = AbrirV(proveedor);
    QStringList textos = kCompleto;
    textos[campo] = texto;
    Llenar(v, textos);
    if (campo == 0 && texto.trimmed().isEmpty()) v->TxtNom->setText(texto);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QWidget* w = v->findChild<QWidget*>(control);
    QCOMPARE(ColorFondo(w), color);
    QCOMPARE(Foco(), color == colores::Rojo ? static_cast<QWidget*>(v->CmdAceptar) : w);
    QVERIFY(v->isVisible());
    QVERIFY(lista_.recibidos.isEmpty());
    QCOMPARE(ContarBase(proveedor ? "TblProveedores" : "TblReceptores"), proveedor ? 8 : 3);
  }

  // The grid lists the names that begin like the typed one (inactive rows
  // and national suppliers too) and never refuses: Ñ is not N, and a name
  // that only begins like others is saved.
  void similaresInforman() {
    FrmOtrRegParte* v = AbrirV(true);
    Reescribir(v->TxtNom, "farmacia");
    QCOMPARE(Similares(*v->VfxSim).size(), 5);
    Reescribir(v->TxtNom, "drogueria n");
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    Reescribir(v->TxtNom, "drogueria ñ");
    QCOMPARE(Similares(*v->VfxSim), QStringList{"DROGUERÍA ÑANDÚ"});
    QStringList textos = kCompleto;
    textos[0] = "FARMACIA";
    Llenar(v, textos);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea guardar los registros del proveedor. (FARMACIA)?",
                          "Los registros se guardaron correctamente."}));
    QCOMPARE(lista_.recibidos.size(), 1);
  }

  // The keys: receivers highest + 1 (1 beside the placeholder alone); the
  // facility's suppliers above the national range whatever keys they held
  // before, never a national key, then the highest of the range + 1. Every
  // column written, active, kind 1; texts as typed after the trimming.
  void guardar_data() {
    QTest::addColumn<bool>("proveedor");
    QTest::addColumn<bool>("soloMarcador");
    QTest::addColumn<QList<qlonglong>>("extras");
    QTest::addColumn<qlonglong>("clave");
    QTest::newRow("primer receptor") << false << true << QList<qlonglong>{} << 1LL;
    QTest::newRow("receptor siguiente") << false << false << QList<qlonglong>{} << 3LL;
    QTest::newRow("primer proveedor propio del rango") << true << false << QList<qlonglong>{} << 900001LL;
    QTest::newRow("tras uno del rango") << true << false << QList<qlonglong>{900004} << 900005LL;
    QTest::newRow("tabla vacía") << true << true << QList<qlonglong>{} << 900001LL;
  }
  void guardar() {
    QFETCH(bool, proveedor);
    QFETCH(bool, soloMarcador);
    QFETCH(QList<qlonglong>, extras);
    QFETCH(qlonglong, clave);
    const QString tabla = proveedor ? "TblProveedores" : "TblReceptores";
    const QString p = proveedor ? "Pro" : "Rec";
    QVERIFY(AbrirBaseLocal());
    if (soloMarcador) EjecutarSql("DELETE FROM " + tabla + " WHERE " + p + "Id > 0");
    for (qlonglong id : extras) Proveedor(id, QString("LOCAL %1").arg(id), 1);
    CerrarConexion();
    const int antes = ContarBase(tabla);
    FrmOtrRegParte* v = AbrirV(proveedor);
    QStringList textos = kCompleto;
    textos[0] = " CLINICA  SAN JUAN ";
    Llenar(v, textos);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(lista_.recibidos, QList<long long>{clave});
    QCOMPARE(ContarBase(tabla), antes + 1);
    QCOMPARE(apoyo::FilaBase(
                 QString("SELECT %1Nom, %1Dir, %1Tel, %1Fax, %1Cor, %1Sts, %1Act FROM %2 WHERE %1Id = ?").arg(p, tabla),
                 {clave}),
             (QVariantList{"CLINICA  SAN JUAN", "CALLE SUCRE 12", "4 645 12", "4 645 13", "info@sj.bo", 1LL, 1LL}));
    if (proveedor) QCOMPARE(ValorBase("SELECT ProTip FROM TblProveedores WHERE ProId = ?", {clave}).toInt(), 1);
    QVERIFY(!v->isVisible());
  }

  // Modify mode: the name unchanged is not checked, even when another row
  // has it; changed to another's, refused; an inactive party becomes
  // active; the kind is not written.
  void modificar() {
    QVERIFY(AbrirBaseLocal());
    Receptor(3, "PEÑA HERMANOS", 0);
    CerrarConexion();
    FrmOtrRegParte* v = AbrirV(false, true, 3);
    QCOMPARE(v->windowTitle(), QString("Modificar Receptor"));
    QCOMPARE(v->TxtNom->text(), QString("PEÑA HERMANOS"));
    QCOMPARE(v->CboDat->currentIndex(), 0);
    QCOMPARE(v->VfxSim->BackColor(), colores::SombraBoton);
    Reescribir(v->TxtNom, "HOSPITAL");
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    Reescribir(v->TxtNom, "hospital area norte");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Este receptor ya fué registrado."});
    respuestas::Limpiar();
    Reescribir(v->TxtNom, "PEÑA HERMANOS");
    Reescribir(v->TxtCor, "nuevo@x.bo");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea guardar las modificaciones del receptor. (PEÑA HERMANOS)?",
                          "Los registros se modificaron correctamente."}));
    QCOMPARE(lista_.recibidos, QList<long long>{3});
    QCOMPARE(apoyo::FilaBase("SELECT RecCor, RecAct FROM TblReceptores WHERE RecId = 3"),
             (QVariantList{"nuevo@x.bo", 1LL}));
  }

  // A national supplier, or a placeholder, is never opened for modification:
  // the refusal, the window closing, nothing written; nor does the data side
  // rewrite a national supplier.
  void nacionalNoSeModifica_data() {
    QTest::addColumn<bool>("proveedor");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QString>("mensaje");
    const QString fin = ") por que es un registro necesario para el Sistema TALVO.";
    QTest::newRow("nacional") << true << 600LL << "No se puede modificar el proveedor: (DROGUERÍA ÑANDÚ" + fin;
    QTest::newRow("sin proveedor") << true << 0LL << "No se puede modificar el proveedor: (Sin Proveedor" + fin;
    QTest::newRow("sin receptor") << false << 0LL << "No se puede modificar el receptor: (Sin Receptor" + fin;
  }
  void nacionalNoSeModifica() {
    QFETCH(bool, proveedor);
    QFETCH(qlonglong, id);
    QFETCH(QString, mensaje);
    respuestas::Aceptar();
    FrmOtrRegParte* v = AbrirV(proveedor, true, id);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QTRY_VERIFY(!v->isVisible());
    QVERIFY(lista_.recibidos.isEmpty());
    if (id == 600) {
      QVERIFY(AbrirBaseLocal());
      GuardarParte(TablaProveedores(), {"OTRO", "X", "1", "1", "a@b.bo", 1, 1}, 600);
      CerrarConexion();
      QCOMPARE(ValorBase("SELECT ProNom FROM TblProveedores WHERE ProId = 600").toString(), QString("DROGUERÍA ÑANDÚ"));
    }
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrRegParte);
#include "tst_frm_otr_reg_parte.moc"
