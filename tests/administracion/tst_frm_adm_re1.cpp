// The balance-control viewer as a person uses it: opened from the menu,
// "&Nuevo" shows the list of saved controls, whose choice loads the header,
// the lines (largest surplus first, painted by their difference) and the
// three summary lines; the person searches among the lines, prints the
// control to the template of its kind and closes with "&Cancelar". The
// balance-control tool hands a control just saved as it will: the hand-over
// flag set, its own key current. The list stands in here as a small dialog
// that hands the chosen row over as the real one does.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "administracion/ControlSaldos.h"
#include "administracion/FrmAdmRe1.h"
#include "administracion/VentanasAdministracion.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kTipo2 = QStringLiteral("Regularización por cambio de responsable de la (FIM)");

// Stands in for the list of saved controls: hands control 4 over with the
// texts of its row, then closes.
class ListaFalsa : public QDialog {
 public:
  ListaFalsa() {
    QTimer::singleShot(0, this, [this] {
      if (FrmAdmRe1* v = FrmAdmRe1::Abierta())
        v->CargarControlSaldos(4, kTipo2, "LUIS PAZ SOTO", "ELENA ARCE LIMA", "Cambio de turno", "02/10/2025", 2);
      reject();
    });
  }
};

void Suministro(long long selId, const QString& codigo, const QString& nombre, int tipo = 1) {
  InsertarFila("TblSeleccion", {{"SelId", selId},
                                {"SelTip", tipo},
                                {"SelCod", codigo},
                                {"SelNom", nombre},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelCla", 0},
                                {"SelAct", 1}});
}

void Linea(long long control, long long selId, int sistema, int fisico, const QString& costo) {
  InsertarFila("TblSaldo",
               {{"SalId", control}, {"SelId", selId}, {"SalSis", sistema}, {"SalFis", fisico}, {"SalCos", costo}});
}

// Control 4, the worked example: 10 → 12 at 2.50 (+20 %), 20 → 15 at 1.00
// (−25 %), 5 → 5 at 3.00; and a line of another control that never shows.
void Ejemplo() {
  QVERIFY(AbrirBaseLocal());
  Suministro(10, "M10", "AMOXICILINA");
  Suministro(11, "M11", "PARACETAMOL");
  Suministro(12, "X12", "GASA", 5);
  Linea(4, 10, 10, 12, "2.50");
  Linea(4, 11, 20, 15, "1.00");
  Linea(4, 12, 5, 5, "3.00");
  Linea(5, 10, 1, 99, "2.50");
  CerrarConexion();
}

QStringList Cabecera(const FrmAdmRe1& v) {
  QStringList valores;
  for (int f = 0; f < v.VfxCab->Rows(); ++f) valores << v.VfxCab->TextMatrix(f, 1);
  return valores;
}

// The row's mark: light yellow or orange, else white (no mark).
ColorVb Marca(const Grilla& g, int fila) {
  const ColorVb c = g.ColorFondoCelda(fila, 1);
  return c == colores::Naranja || c == colores::AmarilloClaro ? c : colores::Blanco;
}

}  // namespace

class PruebaFrmAdmRe1 : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;

  static FrmAdmRe1* Abrir() {
    OpcionActual = "AdmRepSal";
    AbrirVentana("AdmRepSal");
    FrmAdmRe1* v = FrmAdmRe1::Abierta();
    if (v) apoyo::MostrarActiva(v);
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAdministracion();
    RegistrarVentana("OtrLisAdm", [] { return new ListaFalsa; });
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    CargandoRegistro = false;
  }
  void cleanup() {
    delete FrmAdmRe1::Abierta();
    CargandoRegistro = false;
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  // The worked example through the list: order, marks, figures, summary.
  void desdeLaLista() {
    Ejemplo();
    FrmAdmRe1* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Administración > Reportes > Control de Saldos (FIM/GAM)"));
    QVERIFY(!v->CmdImprimir->isEnabled() && !v->TxtBu1->isEnabled());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtNro->text(), QString("4"));
    QCOMPARE(v->TxtObs->text(), QString("Cambio de turno"));
    QCOMPARE(Cabecera(*v), (QStringList{kTipo2, "LUIS PAZ SOTO", "ELENA ARCE LIMA", "02/10/2025",
                                        "Positivos (6.67 %), Negativos (-8.33 %), Total (15 %)",
                                        "Positivos (1 Sum.), Negativos (1 Sum.), Total (2 Sum.)",
                                        "Positivos (5.00 Bs.), Negativos (5.00 Bs.), Total (0)"}));
    // Surplus, no difference, shortage.
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 1),
             (QStringList{"M10", "AMOXICILINA", "TABLETA", "500 MG", "2.50", "10", "12", "2", "5.00", "20.00"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"M10", "X12", "M11"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 9), (QStringList{"20.00", "0.00", "-25.00"}));
    QCOMPARE(Marca(*v->VfxRep, 1), colores::AmarilloClaro);
    QCOMPARE(Marca(*v->VfxRep, 2), colores::Blanco);
    QCOMPARE(Marca(*v->VfxRep, 3), colores::Naranja);
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QCOMPARE(v->CboCol->currentText(), QString("Suministro"));
    QVERIFY(v->TxtBu1->isVisibleTo(v) && !v->TxtBus->isVisibleTo(v));
    QVERIFY(v->CmdImprimir->isEnabled() && !v->CmdNuevo->isEnabled());
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmAdmRe1"), cortados)));

    // A search narrows the lines and their total, never the header.
    apoyo::Teclear(v->TxtBu1, "amo");
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"M10"}));
    QCOMPARE(v->TxtTot->text(), QString("5.00"));
    QCOMPARE(Cabecera(*v).at(4), QString("Positivos (6.67 %), Negativos (-8.33 %), Total (15 %)"));
    apoyo::Elegir(v->CboCol, "Suministro NO Esencial");
    v->TxtBu1->clear();
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"X12"}));
    // Quotes typed or pasted never reach the box; a search of none says so.
    v->TxtBu1->insert("O'B");
    QCOMPARE(v->TxtBu1->text(), QString("OB"));
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros con esa búsqueda."}));
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QCOMPARE(v->TxtNro->text(), QString("4"));

    // "&Cancelar": the empty look, then closed with the menu profile.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdImprimir->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!FrmAdmRe1::Abierta());
    QVERIFY(!principal_.llamadas.isEmpty());
  }

  // The stored cost is found exactly with the option off, by its beginning
  // with it on.
  void busquedaCosto_data() {
    QTest::addColumn<bool>("prefijo");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("exacto") << false << QStringList{};
    QTest::newRow("prefijo") << true << QStringList{"M10"};
  }
  void busquedaCosto() {
    QFETCH(bool, prefijo);
    QFETCH(QStringList, codigos);
    Ejemplo();
    FrmAdmRe1* v = Abrir();
    v->CargarControlSaldos(4, kTipo2, "", "", "", "02/10/2025", 2);
    apoyo::Elegir(v->CboCol, "Costo Promedio");
    QVERIFY(v->TxtBus->isVisibleTo(v));
    v->ChkBus->setChecked(prefijo);
    v->TxtBus->setText("2.5");
    if (codigos.isEmpty()) respuestas::Aceptar();
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), codigos);
  }

  // The summary's rules on lines of their own (cost, system, counted).
  void resumen_data() {
    QTest::addColumn<QList<QStringList>>("lineas");
    QTest::addColumn<QStringList>("resumen");
    QList<QStringList> iguales;
    for (int i = 0; i < 4; ++i) iguales << QStringList{"1.00", "7", "7"};
    QTest::newRow("todas iguales") << iguales
                                   << QStringList{"Positivos (0.00 %), Negativos (0.00 %), Total (0 %)",
                                                  "Positivos (0 Sum.), Negativos (0 Sum.), Total (0 Sum.)",
                                                  "Positivos (0 Bs.), Negativos (0 Bs.), Total (0)"};
    QList<QStringList> diez;
    for (int i = 0; i < 9; ++i) diez << QStringList{"1.00", "10", "10"};
    diez << QStringList{"0.10", "10", "15"};
    QTest::newRow("una de diez +50 %") << diez
                                       << QStringList{"Positivos (5.00 %), Negativos (0.00 %), Total (5 %)",
                                                      "Positivos (1 Sum.), Negativos (0 Sum.), Total (1 Sum.)",
                                                      "Positivos (0.50 Bs.), Negativos (0 Bs.), Total (0.5)"};
    // Counted while the system had none: no share, but counted and valued.
    QTest::newRow("saldo del sistema 0") << QList<QStringList>{{"2.00", "0", "3"}, {"1,50", "4", "2"}}
                                         << QStringList{"Positivos (0.00 %), Negativos (-25.00 %), Total (25 %)",
                                                        "Positivos (1 Sum.), Negativos (1 Sum.), Total (2 Sum.)",
                                                        "Positivos (6.00 Bs.), Negativos (3.00 Bs.), Total (3)"};
  }
  void resumen() {
    QFETCH(QList<QStringList>, lineas);
    QFETCH(QStringList, resumen);
    QVERIFY(AbrirBaseLocal());
    for (int i = 0; i < lineas.size(); ++i) {
      Suministro(20 + i, QStringLiteral("S%1").arg(20 + i), QStringLiteral("SUMINISTRO %1").arg(i));
      Linea(7, 20 + i, lineas[i][1].toInt(), lineas[i][2].toInt(), lineas[i][0]);
    }
    CerrarConexion();
    FrmAdmRe1* v = Abrir();
    v->CargarControlSaldos(7, "Regularización personal (Debidamente respaldada)", "", "", "", "", 3);
    QCOMPARE(Cabecera(*v).mid(4), resumen);
  }

  void saldoSistemaCero() {
    QVERIFY(AbrirBaseLocal());
    Suministro(10, "M10", "AMOXICILINA");
    Linea(4, 10, 0, 3, "2.00");
    CerrarConexion();
    FrmAdmRe1* v = Abrir();
    v->CargarControlSaldos(4, kTipo2, "", "", "", "", 2);
    QCOMPARE(apoyo::FilaGrilla(*v->VfxRep, 1).mid(5), (QStringList{"0", "3", "3", "6.00", ""}));
    QCOMPARE(Marca(*v->VfxRep, 1), colores::AmarilloClaro);
  }

  void sinLineas() {
    FrmAdmRe1* v = Abrir();
    respuestas::Aceptar();
    v->CargarControlSaldos(9, kTipo2, "A", "B", "", "01/01/2026", 2);
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros registrados."}));
    QCOMPARE(Cabecera(*v).mid(4), (QStringList{"0", "0", "0"}));
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QCOMPARE(v->VfxRep->Rows(), 1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdImprimir, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // The tool's hand-over: the viewer opens on the control, and its first
  // "&Cancelar" closes it and gives the tool its key back.
  void entregaDeLaHerramienta_data() {
    QTest::addColumn<bool>("yaAbierta");
    QTest::newRow("cerrada") << false;
    QTest::newRow("abierta desde el menú") << true;
  }
  void entregaDeLaHerramienta() {
    QFETCH(bool, yaAbierta);
    Ejemplo();
    if (yaAbierta) QVERIFY(Abrir());
    OpcionActual = "AdmHerSal";
    CargandoRegistro = true;
    if (!yaAbierta) AbrirVentana("AdmRepSal");
    FrmAdmRe1* v = FrmAdmRe1::Abierta();
    QVERIFY(v);
    auto* receptor = ReceptorDeClave<ReceptorControlSaldos>("AdmRepSal");
    QCOMPARE(receptor, static_cast<ReceptorControlSaldos*>(v));
    receptor->CargarControlSaldos(4, kTipo2, "LUIS PAZ SOTO", "ELENA ARCE LIMA", "", "02/10/2025", 2);
    QCOMPARE(v->OpcionVentana, QString("AdmRepSal"));
    QCOMPARE(v->windowTitle(), QString("Administración > Reportes > Control de Saldos (FIM/GAM)"));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"M10", "X12", "M11"}));
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!FrmAdmRe1::Abierta());
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QString("AdmHerSal"));
    QVERIFY(principal_.llamadas.isEmpty());
  }

  // The print of each kind: its template, the header cells, the lines of
  // the last search from row 12 and, below them, the observation and the
  // dispenser; kinds 1 and 2 protected again with their filter, others not.
  void imprimir_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("protegida");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("punto de partida") << 1 << true << "Regularización de punto de partida";
    QTest::newRow("cambio de responsable") << 2 << true << "Regularización por cambio de responsable";
    QTest::newRow("personal") << 3 << false << "Regularización personal";
    QTest::newRow("otro tipo") << 7 << false << "Regularización personal";
  }
  void imprimir() {
    QFETCH(int, tipo);
    QFETCH(bool, protegida);
    QFETCH(QString, titulo);
    prueba::PrepararEstablecimiento();
    Suministro(10, "M10", "AMOXICILINA");
    Suministro(11, "M11", "PARACETAMOL");
    Suministro(12, "X12", "GASA", 5);
    Linea(4, 10, 10, 12, "2.50");
    Linea(4, 11, 20, 15, "1.00");
    Linea(4, 12, 5, 5, "3.00");
    CerrarConexion();
    FrmAdmRe1* v = Abrir();
    v->CargarControlSaldos(4, "Tipo", "LUIS PAZ SOTO", "ELENA ARCE LIMA", "Sin novedad", "02/10/2025", tipo);
    apoyo::Elegir(v->CboCol, "Suministro Esencial");
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"M10", "M11"}));
    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(libro.Celda(2, 1).endsWith(titulo));
    QCOMPARE(libro.Celda(3, 9), QString("4"));
    QCOMPARE(libro.Celda(6, 6), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(7, 2), QString("Tipo"));
    QCOMPARE(libro.Celda(7, 6), QString("LUIS PAZ SOTO"));
    QCOMPARE(libro.Celda(8, 6), QString("ELENA ARCE LIMA"));
    // The summary of the whole control, not of the lines found.
    QCOMPARE(libro.Celda(8, 2), QString("Positivos (6.67 %), Negativos (-8.33 %), Total (15 %)"));
    QCOMPARE(libro.Celda(9, 2), QString("Positivos (1 Sum.), Negativos (1 Sum.), Total (2 Sum.)"));
    QCOMPARE(libro.Celda(9, 6), QString("Positivos (5.00 Bs.), Negativos (5.00 Bs.), Total (0)"));
    QCOMPARE(libro.Celda(12, 1), QString("M10"));
    QCOMPARE(libro.Celda(12, 8), QString("2"));
    QCOMPARE(libro.Celda(13, 1), QString("M11"));
    QCOMPARE(libro.Celda(13, 10), QString("-25"));
    QCOMPARE(libro.Celda(14, 1), QString());
    QCOMPARE(libro.Celda(15, 2), QString("Sin novedad"));
    QCOMPARE(libro.Celda(17, 2), QString("Ana Rojas Vaca"));
    QCOMPARE(libro.protegida, protegida);
    QCOMPARE(libro.autofiltro.isEmpty(), !protegida);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmRe1);
#include "tst_frm_adm_re1.moc"
