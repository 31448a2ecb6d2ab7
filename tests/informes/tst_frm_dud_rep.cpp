// The viewer of saved national reports as a person uses it: it opens locked
// under its key; a list of saved reports (or a report window's F5) hands it a
// saved IMM, REPES, CPT, or an IMM or CPT of one source; the user reads the
// header and the coloured rows, narrows them by a column or a
// classification, double-clicks a quantity to list the documents behind it,
// shows the values of a per-source report with "Valorizado", prints, and
// cancels back to the locked window and out of it.
//
// The saved reports are written straight into the report tables with
// figures worked by hand; the lists of saved reports and the document list
// are stand-ins registered by the test that record what the viewer handed
// them (the lists call the viewer's loaders as the real ones will).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "informes/FrmDudRep.h"
#include "informes/VentanasInformes.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;
using apoyo::ColumnaGrilla;

namespace {

bool Visible(const QWidget* w) { return w->isVisibleTo(w->window()); }

// What a drill-down handed the document list when it opened.
struct Entrega {
  QString lista;
  long long id = 0;
  int fuente = -1;
  int programa = -1;
  int mes = 0;
  QString codigo;
  QString descripcion;
  QString mesTexto;
};

// The saved reports of the working year 2026, worked by hand.
//
// Supplies (SelId, kind, code, name, cost, minimum balance):
//   1 medicine M01 PARACETAMOL 2.5, min 0; 2 medicine M02 AMOXICILINA 1.5,
//   min 5; 3 supply I01 JERINGA 0, min 4; 4 off-list OM1 ÁCIDO FÓLICO 1.55,
//   min 0; 5 medicine M05 ZINC 10, min 0.
// IMM 1 (March): PARACETAMOL ends at 0 (red, its minimum 0 too),
//   AMOXICILINA at 3 below its minimum 5 (orange), JERINGA at 4 equal to its
//   minimum (no colour), ÁCIDO FÓLICO with adjustments in every source; a
//   line of a supply no longer in the selection is not shown.
// IMM 2: only the line of the supply that is gone.
// IMP 7 (programme 5, March): PARACETAMOL 3 at the start (7.50 valued).
// CPT 1 (third quarter): MED "0", "00", "0.0", "4.0", "2.0" on supplies 1 to 5.
// CPP 9 (programme 5): PARACETAMOL.
// REPES 1 (March): CONSULTA EXTERNA 3 × 15.50 (supplies 4.5), CONSULTA
//   PEDIATRICA 2 at cost 0 (supplies 7.25); HEMOGRAMA given 0 times and a
//   programme's service are not shown. REPES 2: nothing given.
void LlenarInformes() {
  QVERIFY(AbrirBaseLocal());
  const QStringList sentencias = {
      "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelSal, SelCla, SelAct) VALUES "
      "(1, 1, 'M01', 'PARACETAMOL', 'COMPRIMIDO', '500 MG', '2.5', 0, 0, 1),"
      "(2, 1, 'M02', 'AMOXICILINA', 'CAPSULA', '500 MG', '1.5', 5, 0, 1),"
      "(3, 2, 'I01', 'JERINGA', 'DESCARTABLE', '5 ML', '0', 4, 0, 1),"
      "(4, 4, 'OM1', 'ÁCIDO FÓLICO', 'TABLETA', '5 MG', '1.55', 0, 0, 1),"
      "(5, 1, 'M05', 'ZINC', 'TABLETA', '20 MG', '10', 0, 0, 1)",
      "INSERT INTO TblIMMs (IMMId, IMMNro, IMMMes, GesId) VALUES (1, 3, 'marzo', 1), (2, 4, 'abril', 1)",
      "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV, "
      "IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) VALUES "
      "(1, 1, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),"
      "(1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
      "(1, 3, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
      "(1, 4, 10, 0, 0, 0, 0, 0, 1, 0, 0, 5, 2, 3, 1, 0, 1),"
      "(1, 99, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5),"
      "(2, 99, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
      "INSERT INTO TblIMPs (IMPId, PrgId, IMPNro, IMPMes, GesId) VALUES (7, 5, 3, 'marzo', 1), (8, 6, 3, 'marzo', 1)",
      "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES (7, 1, 3, 4, 2, 1, 1)",
      "INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES (1, 3, 'tercer trimestre', '4', '2', 1)",
      "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, "
      "CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) VALUES "
      "(1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', 0, 0, 0),"
      "(1, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '00', 0, 0, 0),"
      "(1, 3, 0, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, '0.0', 4, 0, 0),"
      "(1, 4, 8, 2, 2, 2, 0, 1, 1, 0, 5, 1, 2, 4, 0, 0, 1, '4.0', 4, 8, 4),"
      "(1, 5, 2, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, '2.0', 4, 0, 0)",
      "INSERT INTO TblCPPs (CPPId, PrgId, CPPNro, CPPTri, CPPMax, CPPMin, GesId) VALUES "
      "(9, 5, 3, 'tercer trimestre', '4', '2', 1)",
      "INSERT INTO TblCPP (CPPId, SelId, CPPSFP, CPPCP1, CPPCP2, CPPCP3, CPPCPM, CPPMED, CPPCMP) VALUES "
      "(9, 1, 2, 1, 3, 2, 2, '1.0', 8)",
      "INSERT INTO TblPrestaciones (PreCod, PreNom, FinId, PrgId) VALUES ('P01', 'CONSULTA EXTERNA', 1, 0),"
      "('P02', 'CONSULTA PEDIATRICA', 1, 0), ('P03', 'HEMOGRAMA', 1, 0), ('V01', 'VACUNA', 2, 5)",
      "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId, PreCla, PreAct) VALUES (1, 'P01', 1, 0, 0, 1),"
      "(2, 'P02', 1, 0, 0, 1), (3, 'P03', 1, 0, 0, 1), (4, 'V01', 2, 5, 0, 1)",
      "INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 3, 'marzo', 1), (2, 4, 'abril', 1)",
      "INSERT INTO TblFOPO (FOPOId, PreId, FOPONro, FOPOCos, FOPOSum) VALUES (1, 1, 3, '15.50', '4.5'),"
      "(1, 2, 2, '0', '7.25'), (1, 3, 0, '10', '0'), (1, 4, 5, '1', '0'), (2, 1, 0, '15.50', '0')",
      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANTIBIOTICOS', 'ANTB'),"
      "(2, 2, 'SERVICIOS CLAVE', 'SCLV')",
      "INSERT INTO TblClasificacion (ClaId, SelId, PreId) VALUES (1, 2, 0), (1, 4, 0), (2, 0, 2)",
      "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (100, 1, 'TRAZADORES')",
      "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (100, 'M01'), (100, 'I01')",
  };
  for (const QString& s : sentencias) EjecutarSql(s);
  CerrarConexion();
}

// The codes of the data rows (the REPES's codes are in column 1).
QStringList Codigos(const Grilla& g, int columna = 0) {
  QStringList codigos = ColumnaGrilla(g, columna);
  return codigos;
}

}  // namespace

class PruebaFrmDudRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDudRep> ventana_;
  QList<Entrega> entregas_;
  QStringList listasAbiertas_;
  // What the stand-in lists hand back when they open.
  std::function<void(VisorInformesGuardados&)> eleccion_;

  FrmDudRep* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmDudRep*>(AbrirVentana(clave));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // The viewer under `clave` showing what a list handed to it.
  FrmDudRep* Mostrando(const QString& clave, const std::function<void(FrmDudRep&)>& cargar) {
    FrmDudRep* v = Abrir(clave);
    if (!v) return nullptr;
    cargar(*v);
    return v;
  }
  FrmDudRep* Imm() {
    return Mostrando(QStringLiteral("DudRepImm"), [](FrmDudRep& v) { v.CargarImm(1, 3, QStringLiteral("marzo")); });
  }
  FrmDudRep* Rps() {
    return Mostrando(QStringLiteral("DudRepRps"), [](FrmDudRep& v) { v.CargarRps(1, 3, QStringLiteral("marzo")); });
  }
  FrmDudRep* Cpt() {
    return Mostrando(QStringLiteral("DudRepCpt"), [](FrmDudRep& v) {
      v.CargarCpt(1, 3, QStringLiteral("tercer trimestre"), QStringLiteral("4"), QStringLiteral("2"));
    });
  }
  // A per-source report as its list hands it: the per-source key in
  // OpcionActual, then the loader.
  FrmDudRep* Imf(const QString& clavePorFuente, long long id, int fuente, int programa) {
    FrmDudRep* v = Abrir(QStringLiteral("DudRepImf"));
    OpcionActual = clavePorFuente;
    v->CargarImf(id, 3, QStringLiteral("marzo"), QStringLiteral("P"), fuente, programa);
    return v;
  }
  FrmDudRep* Cpf(const QString& clavePorFuente, long long id, int fuente, int programa) {
    FrmDudRep* v = Abrir(QStringLiteral("DudRepCpf"));
    OpcionActual = clavePorFuente;
    v->CargarCpf(id, 3, QStringLiteral("tercer trimestre"), QStringLiteral("S"), QStringLiteral("4"),
                 QStringLiteral("2"), fuente, programa);
    return v;
  }

  static QStringList Cabecera(const Grilla& g) {
    QStringList filas;
    for (int f = 0; f < g.Rows(); ++f) filas << g.TextMatrix(f, 0) + QLatin1Char('|') + g.TextMatrix(f, 1);
    return filas;
  }

  // The report the last print wrote, read back.
  prueba::LibroLeido Impreso(const QString& plantilla) {
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    for (const QString& e : escritos) {
      if (QFileInfo(e).fileName().startsWith(plantilla + QLatin1Char('_'))) return prueba::LeerXlsx(e);
    }
    return {};
  }
  void BorrarImpresos() {
    for (const QString& e : prueba::ReportesEscritos(entorno_)) QFile::remove(e);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    CerrarConexion();
    LlenarInformes();
    OlvidarVentanas();
    RegistrarVentanasInformes();
    FijarVentanaPrincipal(&principal_);
    principal_.llamadas.clear();
    GestionActual = 2026;
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROG");
    FinanciamientoV = QStringLiteral("VOL");
    NivelMaximoStock = QStringLiteral("4");
    NivelMinimoStock = QStringLiteral("2");
    OpcionBusqueda = 0;
    NivelRestriccion = 3;
    entregas_.clear();
    listasAbiertas_.clear();
    eleccion_ = nullptr;
    RegistrarVentana(QStringLiteral("OtrLisDoc"), [this]() -> QWidget* {
      entregas_ << Entrega{ListaReferencia, IdRegistro,       IdFinanciamiento, IdPrograma,
                           MesParametro,    TextosReporte[0], TextosReporte[1], TextosReporte[2]};
      return nullptr;
    });
    for (const char* lista : {"OtrLisImm", "OtrLisRps", "OtrLisCpt", "OtrLisImf", "OtrLisCpf"}) {
      const QString nombre = QLatin1String(lista);
      RegistrarVentana(nombre, [this, nombre]() -> QWidget* {
        listasAbiertas_ << nombre + QLatin1Char(':') + OpcionActual;
        if (eleccion_) eleccion_(*VisorInformesAbierto());
        return nullptr;
      });
    }
  }
  void cleanup() {
    if (ventana_) delete ventana_.data();
    const QStringList inesperados = rm::Inesperados();
    const int pendientes = rm::Pendientes();
    rm::Limpiar();
    rm::Desactivar();
    FrmOtrMnuVar::Ventana().CerrarMenu();
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // ---- Opening, the two states and Cancelar -----------------------------------------------------

  void apertura_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("IMM") << "DudRepImm"
                         << "ZUZU > Reportes > Informe Mensual de Movimiento (IMM)";
    QTest::newRow("REPES") << "DudRepRps"
                           << "ZUZU > Reportes > Reporte de Servicios Establecidos (REPES)";
    QTest::newRow("CPT") << "DudRepCpt"
                         << "ZUZU > Reportes > Consolidado de Pedido Trimestral (CPT)";
    QTest::newRow("IMM-F") << "DudRepImf"
                           << "ZUZU > Reportes > IMM por F. / Reposición (IMM-F)";
    QTest::newRow("CPT-F") << "DudRepCpf"
                           << "ZUZU > Reportes > CPT por F. / Reposición (CPT-F)";
  }
  // Opened locked under its key, then cancelled: closed under the stage's
  // menu.
  void apertura() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    FrmDudRep* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->ClaveVentana(), clave);
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\%1.jpg").arg(clave));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!Visible(v->ChkOpt));
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{v->CmdImprimir, v->CmdBuscar, v->ChkBus, v->ChkOpt, v->VfxRep,
                                                      v->VfxCab, v->CboCol, v->TxtBus})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(ColorFondo(v->TxtBus), colores::SombraBoton);
    QCOMPARE(v->VfxCab->BackColor(), colores::SombraBoton);
    // Every text fits its control.
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(clave, cortados)));
    // Asked for again under another key, the open viewer keeps its own.
    OpcionActual = QStringLiteral("DudRepRps");
    QVERIFY(!AbrirVentana(QStringLiteral("DudRepRps")) || clave == QStringLiteral("DudRepRps"));
    QCOMPARE(v->ClaveVentana(), clave);

    v->CmdCancelar->click();
    QCOMPARE(principal_.llamadas, QStringList{"Tercera"});
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QTRY_VERIFY(ventana_.isNull());
  }

  // An IMM-F of a programme shown, then Cancelar: locked, empty, the key
  // that asks for the source back in the window and in OpcionActual.
  void cancelarPorFuente() {
    FrmDudRep* v = Imf(QStringLiteral("DudRepImp"), 7, 2, 5);
    QCOMPARE(v->ClaveVentana(), QStringLiteral("DudRepImp"));
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(Visible(v->ChkOpt));
    QCOMPARE(v->ChkOpt->text(), QStringLiteral("Valorizado"));
    v->ChkOpt->click();
    apoyo::Teclear(v->TxtBu1, QStringLiteral("P"));
    QVERIFY(v->BusquedaDigitada());

    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->isVisible());
    QCOMPARE(v->ClaveVentana(), QStringLiteral("DudRepImf"));
    QCOMPARE(OpcionActual, QStringLiteral("DudRepImf"));
    QVERIFY(!v->ChkOpt->isChecked());
    QVERIFY(!v->BusquedaDigitada());
    QCOMPARE(v->VfxRep->Rows(), 0);
    QCOMPARE(v->VfxCab->Rows(), 0);
    QCOMPARE(v->CboCol->count(), 0);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(!v->ChkOpt->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());
    // "&Nuevo" asks for the source again.
    rm::Descartar();
    v->CmdNuevo->click();
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados().at(0).menu, QStringLiteral("MnuFue"));
  }

  // F5 from the monthly report window while the viewer shows a CPT: the
  // viewer takes the IMM's key, caption and banner and shows it; its
  // Cancelar closes it and gives the CPT's key back.
  void f5ConCptMostrado() {
    FrmDudRep* v = Cpt();
    QCOMPARE(v->ClaveVentana(), QStringLiteral("DudRepCpt"));
    apoyo::Teclear(v->TxtBu1, QStringLiteral("Z"));
    OpcionActual = QStringLiteral("DudImm");
    AbrirInformeGuardado(QStringLiteral("DudRepImm"),
                         [](VisorInformesGuardados& visor) { visor.CargarImm(1, 3, QStringLiteral("marzo")); });
    QCOMPARE(FrmDudRep::Abierta(), v);
    QVERIFY(CargandoRegistro);
    QCOMPARE(v->ClaveVentana(), QStringLiteral("DudRepImm"));
    QCOMPARE(v->windowTitle(), QStringLiteral("ZUZU > Reportes > Informe Mensual de Movimiento (IMM)"));
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\DudRepImm.jpg"));
    QCOMPARE(v->ClaveAnterior, QStringLiteral("DudRepCpt"));
    // Only the new report's rows; the search typed before is gone.
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "M01", "I01", "OM1"}));
    QCOMPARE(v->TxtBu1->text(), QString());
    QVERIFY(!v->VentanaBloqueada);

    v->CmdCancelar->click();
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QStringLiteral("DudRepCpt"));
    QVERIFY(principal_.llamadas.isEmpty());
    QTRY_VERIFY(ventana_.isNull());
  }

  // F5 with the viewer closed opens it; its Cancelar gives back the key of
  // the window that pressed F5.
  void f5ConVisorCerrado() {
    OpcionActual = QStringLiteral("DudRps");
    AbrirInformeGuardado(QStringLiteral("DudRepRps"),
                         [](VisorInformesGuardados& visor) { visor.CargarRps(1, 3, QStringLiteral("marzo")); });
    ventana_ = FrmDudRep::Abierta();
    QVERIFY(ventana_);
    QCOMPARE(ventana_->ClaveVentana(), QStringLiteral("DudRepRps"));
    QCOMPARE(Codigos(*ventana_->VfxRep, 1), (QStringList{"P01", "P02", ""}));
    ventana_->CmdCancelar->click();
    QCOMPARE(OpcionActual, QStringLiteral("DudRps"));
    QVERIFY(!CargandoRegistro);
    QTRY_VERIFY(ventana_.isNull());
  }

  // ---- Loading ------------------------------------------------------------------------------------

  // IMM: header rows, the columns, the rows in kind and name order with
  // their colours, the line of a supply that is gone left out.
  void cargaImm() {
    FrmDudRep* v = Imm();
    QCOMPARE(Cabecera(*v->VfxCab), (QStringList{"Mes Reportado:|marzo", "P./Inf. Registrados:|1",
                                                "P./Inf. Reportados:|1", "P./Inf. Consolidados:|1"}));
    QCOMPARE(v->VfxRep->Cols(), 28);
    QCOMPARE(v->VfxRep->TextMatrix(0, 25), QStringLiteral(" SFM-T"));
    QCOMPARE(v->VfxRep->ColWidth(26), 0);
    QCOMPARE(v->VfxRep->ColWidth(27), 0);
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "M01", "I01", "OM1"}));
    // ÁCIDO FÓLICO: SFM-S 10 + 5 − 1 − 1 = 13, SFM-P 2, SFM-V 3 − 1 = 2.
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 4).mid(22, 4), (QStringList{"13", "2", "2", "17"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 3).mid(8, 4), (QStringList{"1", "2", "1", "4"}));
    // Orange: 3 below the minimum 5; red: SFM-T 0 with a minimum 0; none:
    // the minimum equal to SFM-T, and no minimum.
    QCOMPARE(v->VfxRep->ColorFondoCelda(1, 0), colores::Naranja);
    QCOMPARE(v->VfxRep->ColorFondoCelda(2, 0), colores::Rojo);
    QCOMPARE(v->VfxRep->ColorFondoCelda(3, 0), ColorVb(0));
    QCOMPARE(v->VfxRep->ColorFondoCelda(4, 0), ColorVb(0));
    QCOMPARE(apoyo::Textos(*v->CboCol), (QStringList{"Código", "Suministro", "Suministro Esencial",
                                                     "Suministro NO Esencial", "Clasificaciones (Sum)"}));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Suministro"));
    QVERIFY(Visible(v->TxtBu1) && !Visible(v->TxtBus) && !Visible(v->CboBus));
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdImprimir->isEnabled());
    QCOMPARE(v->VfxRep->BackColor(), colores::Blanco);
    QVERIFY(!Visible(v->ChkOpt));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // CPT: the header with the quarter's period in the working year, the
  // quarter's months, and the rows coloured by their months of stock
  // against the facility's present levels (4 and 2).
  void cargaCpt() {
    FrmDudRep* v = Cpt();
    QCOMPARE(Cabecera(*v->VfxCab),
             (QStringList{"Trimestre Reportado:|tercer trimestre", "Nivel Máximo:|4", "Nivel Mínimo:|2",
                          "Periodo Inicio:|01/07/2026", "Periodo Final:|30/09/2026", "P./Inf. Registrados:|1",
                          "P./Inf. Reportados:|1", "P./Inf. Consolidados:|1"}));
    QCOMPARE((QList<int>{v->MesTrimestre1, v->MesTrimestre2, v->MesTrimestre3}), (QList<int>{7, 8, 9}));
    QCOMPARE(v->VfxRep->Cols(), 31);
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "M01", "M05", "I01", "OM1"}));
    // "00" light yellow; "0" red; "2.0" equal to the minimum and "4.0"
    // equal to the maximum uncoloured; "0.0" orange (below the minimum).
    const QList<ColorVb> esperados = {colores::AmarilloClaro, colores::Rojo, ColorVb(0), colores::Naranja, ColorVb(0)};
    for (int f = 1; f <= 5; ++f) QCOMPARE(v->VfxRep->ColorFondoCelda(f, 0), esperados[f - 1]);
    // CS T: the maxima less the balances, negative included.
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 1).mid(26, 4), (QStringList{"-6", "0", "0", "-6"}));
    QCOMPARE(v->VfxRep->TextMatrix(5, 7), QStringLiteral("12"));
  }

  // REPES: only the services of source S given at least once, numbered;
  // a unit cost 0 shows "0" and its supplies' cost as total; the counts in
  // the header; the totals row.
  void cargaRps() {
    FrmDudRep* v = Rps();
    QCOMPARE(Cabecera(*v->VfxCab), (QStringList{"Mes Reportado:|marzo", "Nº de Servicios:|2", "Nº de Atenciones:|5"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 1).mid(0, 8),
             (QStringList{"1", "P01", "CONSULTA EXTERNA", "", "3", "15.50", "46.5", "4.5"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 2).mid(0, 8),
             (QStringList{"2", "P02", "CONSULTA PEDIATRICA", "", "2", "0", "7.25", "7.25"}));
    QCOMPARE(v->VfxRep->Rows(), 4);
    QCOMPARE(v->VfxRep->TextMatrix(3, 0), QString());
    QCOMPARE(v->VfxRep->TextMatrix(3, 4), QStringLiteral("5"));
    QCOMPARE(v->VfxRep->TextMatrix(3, 6), QStringLiteral("53.75"));
    QCOMPARE(v->VfxRep->ColorFondoCelda(3, 2), visor::kAzulTotales);
    QVERIFY(v->VfxRep->NegritaCelda(3, 2));
  }

  // Costs kept with a decimal comma, as older rows and typed costs have
  // them, count at their value: a REPES unit cost of 10,50 given 3 times is
  // 31.5, one of 0,55 is a cost (not 0, which would take the supplies' cost
  // as total); a supply valued at 0,55 values its quantities.
  void costosConComa() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("UPDATE TblFOPO SET FOPOCos = '10,50' WHERE FOPOId = 1 AND PreId = 1"));
    EjecutarSql(QStringLiteral("UPDATE TblFOPO SET FOPOCos = '0,55' WHERE FOPOId = 1 AND PreId = 2"));
    EjecutarSql(QStringLiteral("UPDATE TblSeleccion SET SelCos = '0,55' WHERE SelId = 4"));
    CerrarConexion();
    FrmDudRep* v = Rps();
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 1).mid(4, 3), (QStringList{"3", "10,50", "31.5"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 2).mid(4, 3), (QStringList{"2", "0,55", "1.1"}));
    QCOMPARE(v->VfxRep->TextMatrix(3, 6), QStringLiteral("32.60"));
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana_.isNull());

    // ÁCIDO FÓLICO, source S: 10 at the start, 5 positive, 13 at the end.
    v = Imf(QStringLiteral("DudRepIms"), 1, 1, 0);
    const int fila = int(Codigos(*v->VfxRep).indexOf(QStringLiteral("OM1"))) + 1;
    QVERIFY(fila > 0);
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, fila).mid(4, 3), (QStringList{"0,55", "10", "5.50"}));
    QCOMPARE(v->VfxRep->TextMatrix(fila, 12), QStringLiteral("2.75"));
    QCOMPARE(v->VfxRep->TextMatrix(fila, 16), QStringLiteral("7.15"));
  }

  // A report without lines, or whose lines point to supplies that are gone:
  // the kind's message, the header kept, the shown state.
  void sinLineas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<long long>("id");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("filas");
    QTest::newRow("IMM de suministros borrados") << "DudRepImm" << 2LL << "El (IMM) no se guardó correctamente." << 1;
    QTest::newRow("REPES sin servicios") << "DudRepRps" << 2LL << "Este (REPES) se guardó sin servicios establecidos."
                                         << 2;
    QTest::newRow("CPT") << "DudRepCpt" << 5LL << "El (CPT) no se guardó correctamente." << 1;
    QTest::newRow("IMM-F S") << "DudRepIms" << 2LL << "El (IMM-F) se guardó sin el registro de suministros." << 1;
    QTest::newRow("IMM-F programa") << "DudRepImp" << 8LL << "El (IMM-F) no se guardó correctamente." << 1;
    QTest::newRow("CPT-F todas") << "DudRepCpo" << 5LL << "El (CPT-F) se guardó sin el registro de suministros." << 1;
  }
  void sinLineas() {
    QFETCH(QString, clave);
    QFETCH(long long, id);
    QFETCH(QString, mensaje);
    QFETCH(int, filas);
    respuestas::Aceptar();
    FrmDudRep* v = nullptr;
    if (clave == QStringLiteral("DudRepImm")) {
      v = Mostrando(clave, [id](FrmDudRep& w) { w.CargarImm(id, 4, QStringLiteral("abril")); });
    } else if (clave == QStringLiteral("DudRepRps")) {
      v = Mostrando(clave, [id](FrmDudRep& w) { w.CargarRps(id, 4, QStringLiteral("abril")); });
    } else if (clave == QStringLiteral("DudRepCpt")) {
      v = Mostrando(clave, [id](FrmDudRep& w) {
        w.CargarCpt(id, 1, QStringLiteral("primer trimestre"), QStringLiteral("4"), QStringLiteral("2"));
      });
    } else if (clave.startsWith(QStringLiteral("DudRepIm"))) {
      v = Imf(clave, id, 1, 0);
    } else {
      v = Cpf(clave, id, 0, 0);
    }
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().at(0).texto, mensaje);
    QCOMPARE(v->VfxRep->Rows(), filas);
    QVERIFY(v->VfxCab->Rows() >= 3);
    QVERIFY(!v->VentanaBloqueada);
    if (clave == QStringLiteral("DudRepRps")) {
      QCOMPARE(v->VfxCab->TextMatrix(1, 1), QStringLiteral("0"));
      QCOMPARE(v->VfxCab->TextMatrix(2, 1), QStringLiteral("0"));
      QCOMPARE(v->VfxRep->TextMatrix(1, 6), QStringLiteral("0.00"));
    }
  }

  // The per-source reports: each source's figures of the same supply, the
  // programme's read by its own report key, all sources added line by line;
  // the values at the supply's present cost hidden until "Valorizado".
  void cargaPorFuente_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<long long>("id");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("celdas");  // columns 4 to 16 of the supply's row
    // PARACETAMOL at 2.5: programme 5 of March, 3 + 4 + 1 − 2 − 1 = 5.
    QTest::newRow("IMM-F programa") << "DudRepImp" << 7LL << 2 << "M01"
                                    << QStringList{"2.5", "3",    "7.50", "4",    "10.00", "2",    "5.00",
                                                   "1",   "2.50", "1",    "2.50", "5",     "12.50"};
    // ÁCIDO FÓLICO at 1.55: source S 10 + 0 + 5 − 1 − 1 = 13.
    QTest::newRow("IMM-F S") << "DudRepIms" << 1LL << 1 << "OM1"
                             << QStringList{"1.55", "10",   "15.50", "0",    "0.00", "1",    "1.55",
                                            "5",    "7.75", "1",     "1.55", "13",   "20.15"};
    QTest::newRow("IMM-F V") << "DudRepImv" << 1LL << 3 << "OM1"
                             << QStringList{"1.55", "0",    "0.00", "0",    "0.00", "0",   "0.00",
                                            "3",    "4.65", "1",    "1.55", "2",    "3.10"};
    QTest::newRow("IMM-F todas") << "DudRepImo" << 1LL << 0 << "OM1"
                                 << QStringList{"1.55", "10",    "15.50", "0",    "0.00", "1",    "1.55",
                                                "10",   "15.50", "2",     "3.10", "17",   "26.35"};
    // JERINGA at cost 0: every value 0.00.
    QTest::newRow("IMM-F S sin costo") << "DudRepIms" << 1LL << 1 << "I01"
                                       << QStringList{"0", "0",    "0.00", "1",    "0.00", "0",   "0.00",
                                                      "0", "0.00", "0",    "0.00", "1",    "0.00"};
  }
  void cargaPorFuente() {
    QFETCH(QString, clave);
    QFETCH(long long, id);
    QFETCH(int, fuente);
    QFETCH(QString, codigo);
    QFETCH(QStringList, celdas);
    FrmDudRep* v = Imf(clave, id, fuente, fuente == 2 ? 5 : 0);
    QCOMPARE(v->VfxRep->Cols(), 18);
    QCOMPARE(Cabecera(*v->VfxCab).mid(0, 2), (QStringList{"Mes Reportado:|marzo", "F. / Reposición:|P"}));
    const int fila = int(Codigos(*v->VfxRep).indexOf(codigo)) + 1;
    QVERIFY(fila > 0);
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, fila).mid(4, 13), celdas);
    for (int c : {4, 6, 8, 10, 12, 14, 16}) QCOMPARE(v->VfxRep->ColWidth(c), 0);
    QCOMPARE(v->VfxRep->ColWidth(5), 800);
    QCOMPARE(v->CboCol->count(), 6);
    QCOMPARE(v->CboCol->itemText(4), QStringLiteral("Costo Unitario"));
  }

  // CPT-F: source S and V take the CPT's one months of stock and colour by
  // it; the programme's report reads its own lines by CPPId.
  void cargaCpf_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<long long>("id");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QStringList>("celdas");  // columns 5 to 19 of the first row
    QTest::addColumn<ColorVb>("color");
    // AMOXICILINA first: SFP-S 6 at 1.5, MED "00" light yellow; CS 0 − 6.
    QTest::newRow("CPT-F S") << "DudRepCps" << 1LL << 1
                             << QStringList{"6", "9.00", "0",  "0.00", "0",    "0.00", "0",    "0.00",
                                            "0", "0.00", "00", "0",    "0.00", "-6",   "-9.00"}
                             << colores::AmarilloClaro;
    // PARACETAMOL at 2.5 of programme 5: MED "1.0" orange; CS 8 − 2.
    QTest::newRow("CPT-F programa") << "DudRepCpp" << 9LL << 2
                                    << QStringList{"2", "5.00", "1",   "2.50", "3",     "7.50", "2",    "5.00",
                                                   "2", "5.00", "1.0", "8",    "20.00", "6",    "15.00"}
                                    << colores::Naranja;
  }
  void cargaCpf() {
    QFETCH(QString, clave);
    QFETCH(long long, id);
    QFETCH(int, fuente);
    QFETCH(QStringList, celdas);
    QFETCH(ColorVb, color);
    FrmDudRep* v = Cpf(clave, id, fuente, fuente == 2 ? 5 : 0);
    QCOMPARE(v->VfxRep->Cols(), 21);
    QCOMPARE(Cabecera(*v->VfxCab).mid(4, 2), (QStringList{"Periodo Inicio:|01/07/2026", "Periodo Final:|30/09/2026"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 1).mid(5, 15), celdas);
    QCOMPARE(v->VfxRep->ColorFondoCelda(1, 0), color);
    QCOMPARE((QList<int>{v->MesTrimestre1, v->MesTrimestre2, v->MesTrimestre3}), (QList<int>{7, 8, 9}));
  }

  // ---- The valued view ----------------------------------------------------------------------------

  void valorizado() {
    FrmDudRep* v = Imf(QStringLiteral("DudRepIms"), 1, 1, 0);
    QCOMPARE(v->VfxRep->Rows(), 5);
    v->ChkOpt->click();
    QCOMPARE(v->VfxRep->Rows(), 6);
    QCOMPARE(v->VfxRep->ColWidth(4), 1000);
    for (int c : {6, 8, 10, 12, 14, 16}) QCOMPARE(v->VfxRep->ColWidth(c), 1300);
    // S values: AMOXICILINA 3 × 1.5, PARACETAMOL 2 × 2.5 and 0, ÁCIDO FÓLICO.
    QCOMPARE(v->VfxRep->TextMatrix(5, 6), QStringLiteral("25.00"));
    QCOMPARE(v->VfxRep->TextMatrix(5, 16), QStringLiteral("24.65"));
    QCOMPARE(v->VfxRep->TextMatrix(5, 0), QString());
    QCOMPARE(v->VfxRep->ColorFondoCelda(5, 1), visor::kAzulTotales);
    v->ChkOpt->click();
    QCOMPARE(v->VfxRep->Rows(), 5);
    QCOMPARE(v->VfxRep->TextMatrix(4, 0), QStringLiteral("OM1"));
    for (int c : {4, 6, 16}) QCOMPARE(v->VfxRep->ColWidth(c), 0);
    // CPT-F: seven valued columns.
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana_.isNull());
    v = Cpf(QStringLiteral("DudRepCpo"), 1, 0, 0);
    v->ChkOpt->click();
    QCOMPARE(v->VfxRep->Rows(), 7);
    for (int c : {6, 8, 10, 12, 14, 17, 19}) QCOMPARE(v->VfxRep->ColWidth(c), 1300);
    QCOMPARE(v->VfxRep->ColWidth(15), 800);
    // CM of all sources at cost: 0 + 0 + 4 × 0 + 16 × 1.55 + 4 × 10.
    QCOMPARE(v->VfxRep->TextMatrix(6, 17), QStringLiteral("64.80"));
  }

  // ---- Drill-down ---------------------------------------------------------------------------------

  void drill_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("lista");  // "" opens nothing
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<int>("mes");
    const QString e = QStringLiteral("ListaEntradasPorSuministroMes");
    const QString r = QStringLiteral("ListaRecetariosPorSuministroMes");
    const QString p = QStringLiteral("ListaPositivosPorSuministroMes");
    const QString n = QStringLiteral("ListaNegativosPorSuministroMes");
    QTest::newRow("IMM RM-S") << "DudRepImm"
                              << "I01" << 8 << e << 1 << 0 << 3;
    QTest::newRow("IMM RM-V") << "DudRepImm"
                              << "I01" << 10 << e << 3 << 0 << 3;
    QTest::newRow("IMM RM-T") << "DudRepImm"
                              << "I01" << 11 << e << 0 << 0 << 3;
    QTest::newRow("IMM CM-S") << "DudRepImm"
                              << "M01" << 12 << r << 1 << 0 << 3;
    QTest::newRow("IMM CM-T") << "DudRepImm"
                              << "OM1" << 15 << r << 0 << 0 << 3;
    QTest::newRow("IMM AP-P") << "DudRepImm"
                              << "OM1" << 18 << p << 2 << 0 << 3;
    QTest::newRow("IMM AN-V") << "DudRepImm"
                              << "OM1" << 21 << n << 3 << 0 << 3;
    QTest::newRow("IMM AN-P cero") << "DudRepImm"
                                   << "OM1" << 19 << "" << 0 << 0 << 0;
    QTest::newRow("IMM CM-V cero") << "DudRepImm"
                                   << "M01" << 14 << "" << 0 << 0 << 0;
    QTest::newRow("IMM saldo inicial") << "DudRepImm"
                                       << "OM1" << 4 << "" << 0 << 0 << 0;
    QTest::newRow("IMM saldo final") << "DudRepImm"
                                     << "OM1" << 25 << "" << 0 << 0 << 0;
    QTest::newRow("CPT CS-1") << "DudRepCpt"
                              << "I01" << 8 << r << 1 << 0 << 7;
    QTest::newRow("CPT CP-2") << "DudRepCpt"
                              << "OM1" << 13 << r << 2 << 0 << 8;
    QTest::newRow("CPT CV-1") << "DudRepCpt"
                              << "OM1" << 16 << r << 3 << 0 << 7;
    QTest::newRow("CPT CV-3") << "DudRepCpt"
                              << "M05" << 18 << "" << 0 << 0 << 0;
    QTest::newRow("CPT CPM-S") << "DudRepCpt"
                               << "I01" << 11 << "" << 0 << 0 << 0;
    QTest::newRow("IMM-F programa CM") << "DudRepImp"
                                       << "M01" << 9 << r << 2 << 5 << 3;
    QTest::newRow("IMM-F programa RM") << "DudRepImp"
                                       << "M01" << 7 << e << 2 << 5 << 3;
    QTest::newRow("IMM-F programa valor") << "DudRepImp"
                                          << "M01" << 10 << "" << 0 << 0 << 0;
    QTest::newRow("IMM-F todas AP") << "DudRepImo"
                                    << "OM1" << 11 << p << 0 << 0 << 3;
    QTest::newRow("CPT-F programa CM-2") << "DudRepCpp"
                                         << "M01" << 9 << r << 2 << 5 << 8;
    QTest::newRow("CPT-F programa CPM") << "DudRepCpp"
                                        << "M01" << 13 << "" << 0 << 0 << 0;
  }
  void drill() {
    QFETCH(QString, clave);
    QFETCH(QString, codigo);
    QFETCH(int, columna);
    QFETCH(QString, lista);
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(int, mes);
    FrmDudRep* v = nullptr;
    if (clave == QStringLiteral("DudRepImm"))
      v = Imm();
    else if (clave == QStringLiteral("DudRepCpt"))
      v = Cpt();
    else if (clave == QStringLiteral("DudRepImp"))
      v = Imf(clave, 7, 2, 5);
    else if (clave == QStringLiteral("DudRepImo"))
      v = Imf(clave, 1, 0, 0);
    else
      v = Cpf(clave, 9, 2, 5);
    // Another window's drill-down changes the shared month meanwhile.
    MesParametro = 11;
    const int fila = int(Codigos(*v->VfxRep).indexOf(codigo)) + 1;
    QVERIFY(fila > 0);
    v->VfxRep->SetRow(fila);
    v->VfxRep_DblClick(columna);
    if (lista.isEmpty()) {
      QVERIFY(entregas_.isEmpty());
      return;
    }
    QCOMPARE(entregas_.size(), 1);
    const Entrega& d = entregas_.first();
    QCOMPARE(d.lista, lista);
    QCOMPARE(d.fuente, fuente);
    QCOMPARE(d.programa, programa);
    QCOMPARE(d.mes, mes);
    QCOMPARE(d.codigo, codigo);
    QCOMPARE(d.descripcion, QStringList({v->VfxRep->TextMatrix(fila, 1), v->VfxRep->TextMatrix(fila, 2),
                                         v->VfxRep->TextMatrix(fila, 3)})
                                .join(QStringLiteral(", ")));
    QCOMPARE(
        d.id,
        v->VfxRep->TextMatrix(fila, v->VfxRep->Cols() - (clave == QStringLiteral("DudRepImm") ? 2 : 1)).toLongLong());
  }

  // REPES: any column of a service row opens its patients of the month; the
  // totals row nothing. A valued per-source totals row opens nothing, nor
  // does a grid left without data rows.
  void drillServiciosYTotales() {
    FrmDudRep* v = Rps();
    MesParametro = 11;
    v->VfxRep->SetRow(2);
    v->VfxRep_DblClick(5);
    QCOMPARE(entregas_.size(), 1);
    QCOMPARE(entregas_[0].lista, QStringLiteral("ListaPacientesPorPrestacionMes"));
    QCOMPARE(entregas_[0].id, 2LL);
    QCOMPARE(entregas_[0].codigo, QStringLiteral("P02"));
    QCOMPARE(entregas_[0].descripcion, QStringLiteral("CONSULTA PEDIATRICA"));
    QCOMPARE(entregas_[0].mesTexto, QStringLiteral("3"));
    v->VfxRep->SetRow(3);
    v->VfxRep_DblClick(4);
    QCOMPARE(entregas_.size(), 1);
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana_.isNull());

    v = Imf(QStringLiteral("DudRepIms"), 1, 1, 0);
    v->ChkOpt->click();
    v->VfxRep->SetRow(v->VfxRep->Rows() - 1);
    for (int c : {7, 9, 11, 13}) v->VfxRep_DblClick(c);
    QVERIFY(entregas_.size() == 1);
    // A search that found nothing leaves no data row.
    v->CboCol->setCurrentIndex(0);
    respuestas::Aceptar();
    apoyo::Teclear(v->TxtBus, QStringLiteral("X"));
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(v->VfxRep->Rows(), 1);
    v->VfxRep->SetRow(0);
    v->VfxRep_DblClick(9);
    QVERIFY(entregas_.size() == 1);
  }

  // ---- The search ---------------------------------------------------------------------------------

  void busqueda_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");  // one box, or the three boxes
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("IMM código") << "DudRepImm"
                                << "Código" << QStringList{"m0"} << QStringList{"M02", "M01"};
    QTest::newRow("IMM nombre acento") << "DudRepImm"
                                       << "Suministro" << QStringList{"ACIDO", "", ""} << QStringList{"OM1"};
    QTest::newRow("IMM forma") << "DudRepImm"
                               << "Suministro" << QStringList{"", "CAP", ""} << QStringList{"M02"};
    QTest::newRow("CPT esenciales") << "DudRepCpt"
                                    << "Suministro Esencial" << QStringList{"", "", ""}
                                    << QStringList{"M02", "M01", "M05", "I01"};
    QTest::newRow("CPT no esenciales") << "DudRepCpt"
                                       << "Suministro NO Esencial" << QStringList{"", "", ""} << QStringList{"OM1"};
    QTest::newRow("CPT comodín") << "DudRepCpt"
                                 << "Código" << QStringList{"%"} << QStringList{};
    QTest::newRow("IMM-F costo exacto") << "DudRepIms"
                                        << "Costo Unitario" << QStringList{"1.5"} << QStringList{"M02"};
    QTest::newRow("REPES servicio") << "DudRepRps"
                                    << "Servicio" << QStringList{"consulta p"} << QStringList{"P02", ""};
    QTest::newRow("REPES veces") << "DudRepRps"
                                 << "Nº de Servicios" << QStringList{"3"} << QStringList{"P01", ""};
    QTest::newRow("REPES costo exacto") << "DudRepRps"
                                        << "Costo Unitario" << QStringList{"15.5"} << QStringList{""};
    QTest::newRow("REPES costo como se ve") << "DudRepRps"
                                            << "Costo Unitario" << QStringList{"15.50"} << QStringList{"P01", ""};
  }
  // A column chosen, the text typed, Enter: only the rows that match, in
  // the report's order; nothing found shows the kind's message.
  void busqueda() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, codigos);
    FrmDudRep* v = nullptr;
    if (clave == QStringLiteral("DudRepImm"))
      v = Imm();
    else if (clave == QStringLiteral("DudRepCpt"))
      v = Cpt();
    else if (clave == QStringLiteral("DudRepRps"))
      v = Rps();
    else
      v = Imf(clave, 1, 1, 0);
    apoyo::Elegir(v->CboCol, columna);
    QLineEdit* ultima = v->TxtBus;
    if (textos.size() == 1) {
      apoyo::Teclear(v->TxtBus, textos[0]);
    } else {
      const QList<QLineEdit*> cajas = {v->TxtBu1, v->TxtBu2, v->TxtBu3};
      for (int i = 0; i < 3; ++i) {
        if (!textos[i].isEmpty()) {
          apoyo::Teclear(cajas[i], textos[i]);
          ultima = cajas[i];
        }
      }
      if (ultima == v->TxtBus) {
        // Nothing typed: Enter twice (the first only counts as typed).
        ultima = v->TxtBu1;
        QTest::keyClick(ultima, Qt::Key_Return);
      }
    }
    // Nothing found: only the REPES's totals row stays.
    const bool vacio = codigos.isEmpty() || codigos == QStringList{QString()};
    if (vacio) respuestas::Aceptar();
    QTest::keyClick(ultima, Qt::Key_Return);
    const int columnaCodigo = clave == QStringLiteral("DudRepRps") ? 1 : 0;
    QCOMPARE(Codigos(*v->VfxRep, columnaCodigo), codigos);
    if (vacio) {
      QCOMPARE(respuestas::Mostrados().last().texto, clave == QStringLiteral("DudRepRps")
                                                         ? QStringLiteral("No hay servicios con esa búsqueda.")
                                                         : QStringLiteral("No hay suministros con esa búsqueda."));
    }
  }

  // REPES: the counts follow the rows found.
  void busquedaRecuentaServicios() {
    FrmDudRep* v = Rps();
    apoyo::Elegir(v->CboCol, QStringLiteral("Código"));
    apoyo::Teclear(v->TxtBus, QStringLiteral("P01"));
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(v->VfxCab->TextMatrix(1, 1), QStringLiteral("1"));
    QCOMPARE(v->VfxCab->TextMatrix(2, 1), QStringLiteral("3"));
    QCOMPARE(v->VfxRep->TextMatrix(2, 6), QStringLiteral("46.50"));
  }

  // With the search option on, each keystroke searches; F2 stores the
  // option for the user; a text set by the program searches nothing.
  void opcionPorTecla() {
    OpcionBusqueda = 1;
    FrmDudRep* v = Imm();
    QVERIFY(v->ChkBus->isChecked());
    QVERIFY(!v->CmdBuscar->isEnabled());
    v->TxtBu1->setText(QStringLiteral("ZZZ"));
    QCOMPARE(v->VfxRep->Rows(), 5);
    v->TxtBu1->clear();
    QTest::keyClick(v->TxtBu1, Qt::Key_A);
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "OM1"}));
    QTest::keyClick(v->TxtBu1, Qt::Key_M);
    QCOMPARE(Codigos(*v->VfxRep), QStringList{"M02"});
    QTest::keyClick(v->TxtBu1, Qt::Key_Backspace);
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "OM1"}));

    QTest::keyClick(v->TxtBu1, Qt::Key_F2);
    QVERIFY(!v->ChkBus->isChecked());
    QCOMPARE(OpcionBusqueda, 0);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 0);
    QVERIFY(v->CmdBuscar->isEnabled());
    apoyo::Teclear(v->TxtBu1, QStringLiteral("X"));
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "OM1"}));
  }

  // A classification or a monitoring group marks its members and searches;
  // the separator searches nothing; a search on a valued view unticks it;
  // the print afterwards has only the rows found.
  void clasificaciones() {
    FrmDudRep* v = Imf(QStringLiteral("DudRepIms"), 1, 1, 0);
    v->ChkOpt->click();
    apoyo::Elegir(v->CboCol, QStringLiteral("Clasificaciones (Sum)"));
    QVERIFY(!v->ChkOpt->isChecked());
    QCOMPARE(v->VfxRep->Rows(), 5);
    QVERIFY(Visible(v->CboBus) && !Visible(v->TxtBus) && !Visible(v->TxtBu1));
    QCOMPARE(apoyo::Textos(*v->CboBus), (QStringList{"ANTB", "-------------------------", "TRAZADORES"}));

    apoyo::Elegir(v->CboBus, QStringLiteral("TRAZADORES"));
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M01", "I01"}));

    v->ChkOpt->click();
    apoyo::Elegir(v->CboBus, QStringLiteral("-------------------------"));
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QVERIFY(v->ChkOpt->isChecked());
    QCOMPARE(v->VfxRep->Rows(), 4);

    apoyo::Elegir(v->CboBus, QStringLiteral("ANTB"));
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QVERIFY(!v->ChkOpt->isChecked());
    QCOMPARE(Codigos(*v->VfxRep), (QStringList{"M02", "OM1"}));
    QCOMPARE(
        apoyo::ValorBase(QStringLiteral("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1")).toString(),
        QStringLiteral("2,4"));

    v->CmdImprimir->click();
    const prueba::LibroLeido libro = Impreso(QStringLiteral("DudRepImf"));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(5, 10), QStringLiteral("ANTB"));
    QCOMPARE(libro.Celda(15, 1), QStringLiteral("M02"));
    QCOMPARE(libro.Celda(16, 1), QStringLiteral("OM1"));
    QVERIFY(!libro.Tiene(17, 1));
  }

  // ---- Printing -----------------------------------------------------------------------------------

  void imprimirImm() {
    FrmDudRep* v = Imm();
    TextosReporte.fill(QStringLiteral("de otro reporte"));
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = Impreso(QStringLiteral("DudRepImm"));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(3, 22), QString());
    QCOMPARE(libro.Celda(6, 22), QStringLiteral("marzo"));
    QCOMPARE(libro.Celda(5, 22), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(12, 1), QStringLiteral("M02"));
    QCOMPARE(libro.Celda(15, 1), QStringLiteral("OM1"));
    // Four rows: the counts and the dispenser two rows lower.
    QCOMPARE(libro.Celda(19, 6), QStringLiteral("1"));
    QCOMPARE(libro.Celda(21, 3), QStringLiteral("Ana Rojas Vaca"));
    QVERIFY(libro.protegida);
    QCOMPARE(vistas::Mostradas().size(), 1);
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QVERIFY(!v->CmdNuevo->isEnabled());
  }

  // The CPT's period dates are date values read day first from the header.
  void imprimirCpt() {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FrmDudRep* v = Cpt();
    v->CmdImprimir->click();
    QLocale::setDefault(antes);
    QCOMPARE(FechaInicioPeriodo, QDate(2026, 7, 1));
    QCOMPARE(FechaFinPeriodo, QDate(2026, 9, 30));
    const prueba::LibroLeido libro = Impreso(QStringLiteral("DudRepCpt"));
    QVERIFY(libro.valido);
    QVERIFY(libro.EsNumero(7, 5));
    QCOMPARE(libro.Celda(7, 5), QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 7, 1))));
    QCOMPARE(libro.Celda(7, 9), QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 9, 30))));
    QCOMPARE(libro.Celda(7, 15), QStringLiteral("tercer trimestre"));
    QCOMPARE(libro.Celda(6, 25), QStringLiteral("4"));
    QCOMPARE(libro.Celda(7, 25), QStringLiteral("2"));
    QCOMPARE(libro.Celda(14, 22), QStringLiteral("00"));
    QVERIFY(libro.protegida);
    // The grid lost its colours for the print.
    QCOMPARE(v->VfxRep->ColorFondoCelda(2, 0), ColorVb(0));
  }

  // REPES: the rows without the totals row, the total from it; a second
  // print is the same and the grid keeps its totals row.
  void imprimirRps() {
    FrmDudRep* v = Rps();
    v->CmdImprimir->click();
    const prueba::LibroLeido primero = Impreso(QStringLiteral("DudRepRps"));
    QVERIFY(primero.valido);
    QCOMPARE(primero.Celda(7, 5), QStringLiteral("marzo"));
    QCOMPARE(primero.Celda(8, 7), QStringLiteral("2026"));
    QCOMPARE(primero.Celda(12, 3), QStringLiteral("CONSULTA EXTERNA"));
    QCOMPARE(primero.Celda(13, 3), QStringLiteral("CONSULTA PEDIATRICA"));
    QCOMPARE(primero.Celda(14, 5), QStringLiteral("5"));
    QCOMPARE(primero.Celda(14, 7), QStringLiteral("53.75"));
    QCOMPARE(v->VfxRep->Rows(), 4);
    BorrarImpresos();
    v->CmdImprimir->click();
    const prueba::LibroLeido segundo = Impreso(QStringLiteral("DudRepRps"));
    QCOMPARE(segundo.celdas, primero.celdas);
  }

  void imprimirPorFuente_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("valorado");
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<int>("filaDatos");
    QTest::addColumn<bool>("protegida");
    QTest::newRow("IMM-F") << "DudRepIms" << false << "DudRepImf" << 15 << true;
    QTest::newRow("IMM-F valorado") << "DudRepIms" << true << "DudRepImfVal" << 14 << false;
    QTest::newRow("CPT-F") << "DudRepCps" << false << "DudRepCpf" << 15 << true;
    QTest::newRow("CPT-F valorado") << "DudRepCps" << true << "DudRepCpfVal" << 16 << false;
  }
  void imprimirPorFuente() {
    QFETCH(QString, clave);
    QFETCH(bool, valorado);
    QFETCH(QString, plantilla);
    QFETCH(int, filaDatos);
    QFETCH(bool, protegida);
    const bool imf = clave.startsWith(QStringLiteral("DudRepIm"));
    FrmDudRep* v = imf ? Imf(clave, 1, 1, 0) : Cpf(clave, 1, 1, 0);
    if (valorado) v->ChkOpt->click();
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = Impreso(plantilla);
    QVERIFY(libro.valido);
    QCOMPARE(libro.protegida, protegida);
    QCOMPARE(libro.Celda(filaDatos, 1), QStringLiteral("M02"));
    const int filas = imf ? 4 : 5;
    QVERIFY(libro.Tiene(filaDatos + filas - 1, 1));
    QVERIFY(!libro.Tiene(filaDatos + filas, 1));
    if (imf) {
      const int c = valorado ? 4 : 3;
      QCOMPARE(libro.Celda(5, c), QStringLiteral("P"));
      QCOMPARE(libro.Celda(valorado ? 8 : 9, valorado ? 15 : 10), QStringLiteral("marzo"));
      if (valorado) {
        // The totals below the data, from the grid's totals row (numbers in
        // the sheet).
        QCOMPARE(libro.Celda(16 + filas - 2, 7).toDouble(), 25.0);
        QCOMPARE(libro.Celda(16 + filas - 2, 17).toDouble(), 24.65);
      }
    } else {
      QCOMPARE(libro.Celda(5, valorado ? 4 : 3), QStringLiteral("S"));
      QCOMPARE(libro.Celda(9, valorado ? 4 : 8), QStringLiteral("De: 01/07/2026 a: 30/09/2026"));
      QCOMPARE(libro.Celda(9, valorado ? 10 : 17), QStringLiteral("tercer trimestre"));
      // SFP of source S at cost: 6 × 1.5 + 0 + 0 + 2 × 10 + 8 × 1.55.
      if (valorado) QCOMPARE(libro.Celda(18 + filas - 2, 7).toDouble(), 41.4);
    }
  }

  // An empty grid prints nothing.
  void imprimirVacio() {
    respuestas::Aceptar();
    FrmDudRep* v =
        Mostrando(QStringLiteral("DudRepImm"), [](FrmDudRep& w) { w.CargarImm(2, 4, QStringLiteral("abril")); });
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(respuestas::Mostrados().last().texto, QStringLiteral("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
  }

  // ---- "&Nuevo" -----------------------------------------------------------------------------------

  void nuevoLista_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("item");  // "" closes the menu without a choice
    QTest::addColumn<QString>("lista");
    QTest::newRow("IMM") << "DudRepImm"
                         << ""
                         << "OtrLisImm:DudRepImm";
    QTest::newRow("REPES") << "DudRepRps"
                           << ""
                           << "OtrLisRps:DudRepRps";
    QTest::newRow("CPT") << "DudRepCpt"
                         << ""
                         << "OtrLisCpt:DudRepCpt";
    QTest::newRow("IMM-F S") << "DudRepImf"
                             << "MnuFueFu1"
                             << "OtrLisImf:DudRepIms";
    QTest::newRow("IMM-F P") << "DudRepImf"
                             << "MnuFueFu2"
                             << "OtrLisImf:DudRepImp";
    QTest::newRow("IMM-F V") << "DudRepImf"
                             << "MnuFueFu3"
                             << "OtrLisImf:DudRepImv";
    QTest::newRow("IMM-F todas") << "DudRepImf"
                                 << "MnuFueFu4"
                                 << "OtrLisImf:DudRepImo";
    QTest::newRow("CPT-F S") << "DudRepCpf"
                             << "MnuFueFu1"
                             << "OtrLisCpf:DudRepCps";
    QTest::newRow("CPT-F todas") << "DudRepCpf"
                                 << "MnuFueFu4"
                                 << "OtrLisCpf:DudRepCpo";
    QTest::newRow("CPT-F sin fuente") << "DudRepCpf"
                                      << "-"
                                      << "";
  }
  void nuevoLista() {
    QFETCH(QString, clave);
    QFETCH(QString, item);
    QFETCH(QString, lista);
    FrmDudRep* v = Abrir(clave);
    OpcionActual = QStringLiteral("Mdi");
    if (item == QStringLiteral("-"))
      rm::Descartar();
    else if (!item.isEmpty())
      rm::Elegir(item);
    v->CmdNuevo->setFocus();
    v->CmdNuevo->click();
    if (!item.isEmpty()) {
      // The three sources' names and "TODAS", 1320 twips above the button.
      const rm::MenuMostrado menu = rm::Mostrados().at(0);
      QCOMPARE(menu.contenido, (QStringList{"S", "P", "V", "TODAS"}));
      QCOMPARE(menu.posicion, v->mapToGlobal(QPoint(v->CmdNuevo->x(), v->CmdNuevo->y() - Pixeles(1320))));
    }
    if (lista.isEmpty()) {
      QVERIFY(listasAbiertas_.isEmpty());
      QCOMPARE(OpcionActual, QStringLiteral("DudRepCpf"));
      QVERIFY(v->CmdNuevo->hasFocus());
      QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
      return;
    }
    QCOMPARE(listasAbiertas_, QStringList{lista});
    QVERIFY(v->VentanaBloqueada);
  }

  // The list's choice shown under the per-source key it was opened with.
  void nuevoMuestraEleccion() {
    FrmDudRep* v = Abrir(QStringLiteral("DudRepImf"));
    eleccion_ = [](VisorInformesGuardados& visor) {
      visor.CargarImf(7, 3, QStringLiteral("marzo"), QStringLiteral("PROG - PAI"), 2, 5);
    };
    rm::Elegir(QStringLiteral("MnuFueFu2"));
    v->CmdNuevo->click();
    QCOMPARE(v->ClaveVentana(), QStringLiteral("DudRepImp"));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->IdReporte, 7LL);
    QCOMPARE(v->IdProgramaReporte, 5);
    QCOMPARE(Codigos(*v->VfxRep), QStringList{"M01"});
  }

  // ---- Grid aids ----------------------------------------------------------------------------------

  void ayudas() {
    FrmDudRep* v = Imm();
    QCOMPARE(visor::AyudaReporte(v->ClaveVentana(), *v->VfxRep, 1, 9),
             QStringLiteral("M02, AMOXICILINA, CAPSULA, 500 MG"));
    QCOMPARE(visor::AyudaReporte(v->ClaveVentana(), *v->VfxRep, -1, 9), QStringLiteral("Recibido en el Mes PROG."));
    QCOMPARE(visor::AyudaReporte(v->ClaveVentana(), *v->VfxRep, 0, 19), QStringLiteral("Ajuste Negativo (-) PROG."));
    QCOMPARE(visor::AyudaReporte(v->ClaveVentana(), *v->VfxRep, -1, 25), QStringLiteral("Saldo Final del Mes TOTAL."));
    QCOMPARE(visor::AyudaReporte(QStringLiteral("DudRepCpt"), *v->VfxRep, -1, 14),
             QStringLiteral("Consumo PROG (IMM-3)."));
    QCOMPARE(visor::AyudaReporte(QStringLiteral("DudRepCpt"), *v->VfxRep, -1, 28),
             QStringLiteral("Cantidad a Solicitar VOL."));
    QCOMPARE(visor::AyudaReporte(QStringLiteral("DudRepCpp"), *v->VfxRep, -1, 18),
             QStringLiteral("Cantidad a Solicitar."));
    QCOMPARE(visor::AyudaReporte(QStringLiteral("DudRepRps"), *v->VfxRep, 1, 1), QString());

    // The report grid's menu: its counts, legend and double-click columns.
    rm::Descartar();
    emit v->VfxRep->customContextMenuRequested(QPoint(5, 5));
    const QStringList contenido = rm::Mostrados().last().contenido;
    const QString todo = contenido.join(QLatin1Char('\n'));
    QVERIFY2(todo.contains(QStringLiteral("Número de Filas: 4")), qPrintable(todo));
    QVERIFY2(todo.contains(QStringLiteral("Naranja: (Saldo Mínimo)")), qPrintable(todo));
    QVERIFY2(todo.contains(QStringLiteral("AN(-)-S, P, V")), qPrintable(todo));
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudRep);
#include "tst_frm_dud_rep.moc"
