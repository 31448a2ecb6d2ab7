// Two kit documents open at once, as a person works with them: a kit
// write-off (FrmAlmNeg under "DisDesNeg") and an R/R at a kit ("DisDesRrs")
// each choose their kit at "&Nuevo" through the same kit chooser. While one
// document is being written, the other window's "&Nuevo" chooses another
// kit, or its chooser is cancelled; the first document's lines, messages,
// caption and save stay with the kit it was started for.
//
// Kit ALTO (2) holds 6 PARACETAMOL, kit BAJO (3) holds 4: a line of 5 is
// within ALTO's balance only, so a line or a save that read the kit chosen
// last would refuse it (BAJO), or find no kit at all (chooser cancelled).

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoReceta.h"
#include "almacen/VentanaAlmacen.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::FilasBase;
using apoyo::Reescribir;
using namespace receta_prueba;

namespace {

const QString kParacetamolTexto = "PARACETAMOL, TABLETA, 500 MG";
constexpr int kAjusteNegativo = 41;
constexpr int kReceptor = 6;
constexpr int kRepresentante = 5;

QStringList Textos() { return apoyo::TextosCuadros(respuestas::Mostrados()); }

// What a write-off needs besides the R/R's facility: a negative adjustment
// type, a receiver and a representative.
void Partes() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblMovimientos", {{"MvsId", kAjusteNegativo}, {"MvsTip", "VENCIMIENTO"}, {"ClaNro", 4}});
  InsertarFila("TblReceptores", {{"RecId", kReceptor}, {"RecNom", "HOSPITAL NORTE"}, {"RecSts", 1}, {"RecAct", 1}});
  InsertarFila("TblRepresentantes", {{"RepId", kRepresentante},
                                     {"RepNom", "ANA"},
                                     {"RepApe", "ROJAS"},
                                     {"RepApm", "VACA"},
                                     {"RepSts", 1},
                                     {"RepAct", 1}});
  CerrarConexion();
}

}  // namespace

class PruebaBotiquinDosVentanas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<VentanaAlmacen> baja_;
  QPointer<FrmUsoRre> receta_;

  // "&Nuevo" of a kit window, its kit chooser answered with `kit` (0: the
  // chooser cancelled), after the user was elsewhere.
  static void Nuevo(QPushButton* nuevo, int kit, const QString& nombre) {
    apoyo::RegistrarSelectorBotiquin(kit, nombre);
    OpcionActual = QStringLiteral("Mdi");
    nuevo->click();
  }

  // The write-off's header: source S, the adjustment type, the receiver and
  // the representative from their lists.
  static void CabeceraBaja(VentanaAlmacen* v) {
    apoyo::ElegirActivando(v->CboFin, "S");
    apoyo::ElegirActivando(v->CboAju, "VENCIMIENTO");
    OpcionActual = v->OpcionVentana;
    dynamic_cast<ReceptorReceptor*>(v)->CargarReceptor(kReceptor, "HOSPITAL NORTE", 1);
    v->CargarRepresentante(kRepresentante, "ANA ROJAS VACA", 1);
  }

  // The R/R's header and services: AMB number 100, the patient, CONSULTA.
  static void CabeceraReceta(FrmUsoRre* v) {
    apoyo::Elegir(v->CboRre, "AMB");
    emit v->CboRre->activated(v->CboRre->currentIndex());
    Reescribir(v->TxtDoc, "100");
    OpcionActual = v->OpcionVentana;
    v->CargarPaciente(kPaciente, "ANA LOPEZ ROCA", "F", QDate(2000, 3, 15), 1);
    v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    v->CargarPrescriptor(kPrescriptor, "JUAN PEREZ LOPEZ", 1);
  }

  // The other window's "&Nuevo" while a document is being written: the
  // R/R at a kit or the write-off, by `otra`.
  void OtraVentanaEligeBotiquin(const QString& otra, int kit, const QString& nombre) {
    QPushButton* nuevo = nullptr;
    if (otra == "DisDesRrs") {
      receta_ = apoyo::AbrirPorClave<FrmUsoRre>(otra);
      QVERIFY(receta_);
      nuevo = receta_->CmdNuevo;
    } else {
      baja_ = apoyo::AbrirPorClave<VentanaAlmacen>(otra);
      QVERIFY(baja_);
      nuevo = baja_->CmdNuevo;
    }
    Nuevo(nuevo, kit, nombre);
    QCOMPARE(BotiquinSeleccionado, kit);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    RegistrarVentanasDispensacion();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
    Partes();
  }
  void cleanup() {
    delete receta_;
    apoyo::TerminarVentana(baja_, entorno_);
  }

  void otraEleccion_data() {
    QTest::addColumn<int>("otroKit");
    QTest::addColumn<QString>("otroNombre");
    QTest::newRow("la otra ventana elige el botiquín 3") << kBotiquinBajo << "BOTIQUIN BAJO";
    QTest::newRow("la otra ventana cancela su elección") << 0 << "";
  }

  // The write-off started for kit ALTO; the R/R at a kit then chooses
  // another kit or none. The line of 5 passes against ALTO's balance, the
  // save writes ALTO's kit row, and the caption still names ALTO.
  void bajaConservaSuBotiquin_data() { otraEleccion_data(); }
  void bajaConservaSuBotiquin() {
    QFETCH(int, otroKit);
    QFETCH(QString, otroNombre);
    baja_ = apoyo::AbrirPorClave<VentanaAlmacen>("DisDesNeg");
    QVERIFY(baja_);
    VentanaAlmacen* v = baja_;
    Nuevo(v->CmdNuevo, kBotiquinAlto, "BOTIQUIN ALTO");
    const QString titulo = "Distribución > Descargos > Ajustes Negativos (BOTIQUIN ALTO)";
    QCOMPARE(v->windowTitle(), titulo);
    CabeceraBaja(v);

    OtraVentanaEligeBotiquin("DisDesRrs", otroKit, otroNombre);
    if (QTest::currentTestFailed()) return;

    respuestas::Limpiar();
    OpcionActual = v->OpcionVentana;
    v->CargarSuministro(kParacetamol, "M001", kParacetamolTexto, "10.00");
    QVERIFY2(Textos().isEmpty(), qPrintable(Textos().join('\n')));
    Reescribir(v->TxtCnt, "5");
    v->CmdAgregar->click();
    QVERIFY2(Textos().isEmpty(), qPrintable(Textos().join('\n')));
    QCOMPARE(v->Vfx->Rows(), 2);

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QVERIFY2(Textos().last().endsWith("se guardaron correctamente."), qPrintable(Textos().join('\n')));
    QCOMPARE(FilasBase("SELECT BqsId, SelId, MvbNeg FROM TblMovimientoBot WHERE NegId = 1"), QStringList{"2|1|5"});
    QCOMPARE(v->windowTitle(), titulo);
  }

  // The R/R started for kit ALTO; the write-off then chooses another kit or
  // none. The line of 5 passes against ALTO's balance, the question and the
  // save name and write ALTO.
  void recetaConservaSuBotiquin_data() { otraEleccion_data(); }
  void recetaConservaSuBotiquin() {
    QFETCH(int, otroKit);
    QFETCH(QString, otroNombre);
    receta_ = apoyo::AbrirPorClave<FrmUsoRre>("DisDesRrs");
    QVERIFY(receta_);
    FrmUsoRre* v = receta_;
    Nuevo(v->CmdNuevo, kBotiquinAlto, "BOTIQUIN ALTO");
    const QString titulo = v->windowTitle();
    QVERIFY2(titulo.endsWith("(BOTIQUIN ALTO)"), qPrintable(titulo));
    CabeceraReceta(v);

    OtraVentanaEligeBotiquin("DisDesNeg", otroKit, otroNombre);
    if (QTest::currentTestFailed()) return;

    respuestas::Limpiar();
    OpcionActual = v->OpcionVentana;
    v->CargarSuministro(kParacetamol, "M001", kParacetamolTexto, "10.00");
    QVERIFY2(Textos().isEmpty(), qPrintable(Textos().join('\n')));
    Reescribir(v->TxtRec, "5");
    Reescribir(v->TxtDis, "5");
    v->CmdAgregar->click();
    QVERIFY2(Textos().isEmpty(), qPrintable(Textos().join('\n')));
    QCOMPARE(v->VfxSum->Rows(), 2);

    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 2);
    QVERIFY2(Textos().first().endsWith("\r(BOTIQUIN ALTO)."), qPrintable(Textos().first()));
    QVERIFY2(Textos().last().endsWith("se guardó correctamente."), qPrintable(Textos().last()));
    QCOMPARE(apoyo::FilaBase("SELECT BqsId, SelId, MvbSal FROM TblMovimientoBot WHERE SalId = ?", {v->IdSalida}),
             (QVariantList{kBotiquinAlto, kParacetamol, 5}));
    QCOMPARE(v->windowTitle(), titulo);
  }
};

REGISTRAR_PRUEBA(PruebaBotiquinDosVentanas);
#include "tst_botiquin_dos_ventanas.moc"
