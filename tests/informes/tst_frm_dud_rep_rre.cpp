// The view of one recorded R/R as a person uses it: it opens locked from a
// report menu; the list of R/R (or the R/R window's F5) hands it a
// document; it shows the header it was handed, the patient, prescriber and
// dispenser read from their rows (pink when their data is incomplete), the
// services or else the diagnoses, the supply lines with their expiry colours
// measured from the first day of the attention month, and the total; it
// prints; "&Cancelar" clears it, and a second one closes it (a caller's
// visit closes at once and gives the caller's key back).
//
// Documents crafted by hand (attention in March 2026): 100 of source S with
// a service and two lines (4 × 2.5 from a lot expiring 10/03/2026, 2 × 1.25
// from a lot of 2028: total 12.50), 101 of source V with a diagnosis (3 × 2),
// 102 of source P (programme TB) with its service, 103 of source P
// (programme MAL) with only a diagnosis, 104 of an unknown kind, 105 whose
// patient, prescriber and dispenser rows are missing.

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "informes/FrmDudRepRre.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;

namespace {

constexpr ColorVb kRosa = 0x9664FF;

struct Documento {
  long long id;
  int numero;
  const char* fuente;
  const char* programa;
  int finId;
  int prgId;
  int tipo;
};

void Salida(long long id, int nro, int tipo, int fin, int prg, int pac, int psr, int dsr) {
  InsertarFila(QStringLiteral("TblSalidas"), {{"SalId", id},
                                              {"SalNro", nro},
                                              {"SalDoc", QStringLiteral("D-%1").arg(id)},
                                              {"SalTip", 1},
                                              {"SalRre", tipo},
                                              {"FinId", fin},
                                              {"PrgId", prg},
                                              {"PacId", pac},
                                              {"PsrId", psr},
                                              {"DsrId", dsr},
                                              {"SalAno", 26},
                                              {"SalMes", 2},
                                              {"SalDia", 14},
                                              {"SalFch", "2026-03-16"},
                                              {"SalAte", "2026-03-15"},
                                              {"SalAlt", "2026-03-15"}});
}

void Linea(long long salida, int lote, int recetado, int dispensado, const char* costo) {
  InsertarFila(QStringLiteral("TblMovimiento"), {{"MvsId", 3},
                                                 {"SelId", 10},
                                                 {"FinId", 1},
                                                 {"SalId", salida},
                                                 {"LotId", lote},
                                                 {"MovRec", recetado},
                                                 {"MovSal", dispensado},
                                                 {"MovCos", QLatin1String(costo)},
                                                 {"MovFch", "2026-03-16"}});
}

void LlenarBase() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila(QStringLiteral("TblProgramas"),
               {{"PrgId", 5}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgAct", 1}});
  InsertarFila(QStringLiteral("TblProgramas"), {{"PrgId", 6}, {"PrgNom", "MALARIA"}, {"PrgSgs", "MAL"}, {"PrgAct", 1}});
  InsertarFila(QStringLiteral("TblSeleccion"), {{"SelId", 10},
                                                {"SelTip", 1},
                                                {"SelCod", "M01"},
                                                {"SelNom", "PARACETAMOL"},
                                                {"SelFof", "TABLETA"},
                                                {"SelCon", "500 MG"},
                                                {"SelAct", 1}});
  InsertarFila(QStringLiteral("TblLotes"), {{"LotId", 20}, {"LotNro", "L-20"}, {"LotVto", "2026-03-10"}});
  InsertarFila(QStringLiteral("TblLotes"), {{"LotId", 21}, {"LotNro", "L-21"}, {"LotVto", "2028-03-31"}});
  InsertarFila(QStringLiteral("TblPacientes"), {{"PacId", 1},
                                                {"PacNom", "JUAN"},
                                                {"PacApe", "PEREZ"},
                                                {"PacApm", "LOPEZ"},
                                                {"PacSex", "M"},
                                                {"PacFch", "2000-01-02"},
                                                {"PacIde", "CI-1"},
                                                {"PacAfi", "AF-1"},
                                                {"PacOtr", "OT-1"},
                                                {"PacDom", "CALLE 1"},
                                                {"PacSts", 1}});
  InsertarFila(QStringLiteral("TblPacientes"),
               {{"PacId", 2}, {"PacNom", "ANA"}, {"PacApe", "ROJAS"}, {"PacApm", ""}, {"PacSts", 0}});
  InsertarFila(QStringLiteral("TblPrescriptores"),
               {{"PsrId", 3}, {"PsrNom", "LUIS"}, {"PsrApe", "PAZ"}, {"PsrApm", "SOTO"}, {"PsrSts", 0}});
  InsertarFila(QStringLiteral("TblDispensadores"),
               {{"DsrId", 4}, {"DsrNom", "EVA"}, {"DsrApe", "LUNA"}, {"DsrApm", "MAR"}, {"DsrSts", 1}});
  InsertarFila(QStringLiteral("TblPrestacion"),
               {{"PreId", 1}, {"PreCod", "P01"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
  InsertarFila(QStringLiteral("TblPrestacion"),
               {{"PreId", 2}, {"PreCod", "P02"}, {"FinId", 2}, {"PrgId", 5}, {"PreAct", 1}});
  InsertarFila(QStringLiteral("TblPrestaciones"),
               {{"PreCod", "P01"}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "CONSULTA EXTERNA"}});
  InsertarFila(QStringLiteral("TblPrestaciones"),
               {{"PreCod", "P02"}, {"FinId", 2}, {"PrgId", 5}, {"PreNom", "BACILOSCOPIA"}});
  InsertarFila(QStringLiteral("TblDiagnosticos"),
               {{"DiaId", 1}, {"DiaCod", "D01"}, {"DiaNom", "NEUMONIA"}, {"FinId", 3}, {"PrgId", 0}});
  InsertarFila(QStringLiteral("TblDiagnosticos"),
               {{"DiaId", 2}, {"DiaCod", "D02"}, {"DiaNom", "PALUDISMO"}, {"FinId", 2}, {"PrgId", 6}});
  InsertarFila(QStringLiteral("TblObservaciones"), {{"ObsId", 9}, {"ObsTxt", "CONTROL EN 7 DIAS"}});
  Salida(100, 7, 1, 1, 0, 1, 3, 4);
  Salida(101, 8, 3, 3, 0, 2, 3, 4);
  Salida(102, 9, 2, 2, 5, 1, 3, 4);
  Salida(103, 10, 4, 2, 6, 1, 3, 4);
  Salida(104, 11, 9, 1, 0, 1, 3, 4);
  Salida(105, 12, 1, 1, 0, 99, 98, 97);
  InsertarFila(QStringLiteral("TblRelSalPre"),
               {{"SalId", 100}, {"PreId", 1}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 2}});
  InsertarFila(QStringLiteral("TblRelSalPre"),
               {{"SalId", 102}, {"PreId", 2}, {"RelNue", 0}, {"RelRep", 1}, {"RelNro", 1}});
  InsertarFila(QStringLiteral("TblRelSalDia"),
               {{"SalId", 101}, {"DiaId", 1}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
  InsertarFila(QStringLiteral("TblRelSalDia"),
               {{"SalId", 103}, {"DiaId", 2}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 3}});
  Linea(100, 20, 5, 4, "2.5");
  Linea(100, 21, 2, 2, "1.25");
  Linea(101, 21, 3, 3, "2");
  Linea(102, 21, 1, 1, "3");
  Linea(103, 21, 1, 1, "3");
  Linea(104, 21, 1, 1, "1");
  Linea(105, 21, 1, 1, "1");
  CerrarConexion();
}

const Documento kDocumentos[] = {
    {100, 7, "S", ".", 1, 0, 1},    {101, 8, "V", ".", 3, 0, 3},  {102, 9, "P", "TB", 2, 5, 2},
    {103, 10, "P", "MAL", 2, 6, 4}, {104, 11, "S", ".", 1, 0, 9}, {105, 12, "S", ".", 1, 0, 1},
};

const Documento& Doc(long long id) {
  for (const Documento& d : kDocumentos)
    if (d.id == id) return d;
  return kDocumentos[0];
}

}  // namespace

class PruebaFrmDudRepRre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDudRepRre> v_;

  FrmDudRepRre* Abrir(const QString& clave) {
    OpcionActual = clave;
    v_ = qobject_cast<FrmDudRepRre*>(AbrirVentana(clave));
    if (v_) apoyo::MostrarActiva(v_);
    return v_;
  }

  static void Cargar(FrmDudRepRre* v, long long id) {
    const Documento& d = Doc(id);
    v->CargarRecetarioDudRep(d.id, d.numero, QStringLiteral("D-%1").arg(d.id), QLatin1String(d.fuente),
                             QLatin1String(d.programa), QStringLiteral("16/03/2026"), QStringLiteral("15/03/2026"),
                             QStringLiteral("15/03/2026"), d.finId, d.prgId, d.tipo, id == 100 ? 9 : 0);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    FijarVentanaPrincipal(&principal_);
    LlenarBase();
    OlvidarVentanas();
    for (const char* clave : {"DisRepRre", "UsoRepRre", "DudRepRre"})
      RegistrarVentana(QLatin1String(clave), [] { return FrmDudRepRre::Abrir(); });
    CargandoRegistro = false;
    plataforma::vistas::Limpiar();
  }

  void cleanup() {
    delete v_.data();
    OlvidarVentanas();
    CargandoRegistro = false;
    OpcionActual.clear();
    TextosReporte.fill(QString());
    FijarVentanaPrincipal(nullptr);
    entorno_.Terminar();
  }

  // Each document: the number with its kind's prefix, the lines of the
  // services grid (services, else diagnoses, whatever the source), the
  // supply lines' costs and the total.
  void documentos_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("costos");
    QTest::addColumn<QString>("total");
    QTest::newRow("S con servicio") << 100 << "AMB-7" << QStringList{"P01"} << QStringList{"10.00", "2.50"} << "12.50";
    QTest::newRow("V con diagnostico") << 101 << "ODO-8" << QStringList{"D01"} << QStringList{"6.00"} << "6.00";
    QTest::newRow("P con servicio del programa")
        << 102 << "INT-9" << QStringList{"P02"} << QStringList{"3.00"} << "3.00";
    QTest::newRow("P sin servicio: su diagnostico")
        << 103 << "ESP-10" << QStringList{"D02"} << QStringList{"3.00"} << "3.00";
  }
  void documentos() {
    QFETCH(int, id);
    QFETCH(QString, numero);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, costos);
    QFETCH(QString, total);
    FrmDudRepRre* v = Abrir(QStringLiteral("DudRepRre"));
    QCOMPARE(v->windowTitle(), QStringLiteral("ZUZU > Reportes > Recetario/Recibo (R/R)"));
    Cargar(v, id);
    QCOMPARE(v->TxtNro->text(), numero);
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("D-%1").arg(id));
    QCOMPARE(ColumnaGrilla(*v->VfxDia, 0), codigos);
    QCOMPARE(ColumnaGrilla(*v->VfxSum, 7), costos);
    QCOMPARE(v->TxtTot->text(), total);
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
  }

  // The patient as recorded with the document, the people's status
  // colours, the observation, and the expiry colours from 01/03/2026: the
  // lot of 10/03 is within three months (orange), not expired.
  void cabeceraYColores() {
    FrmDudRepRre* v = Abrir(QStringLiteral("UsoRepRre"));
    QCOMPARE(v->windowTitle(), QStringLiteral("Uso Racional > Reportes > Recetario/Recibo (R/R)"));
    Cargar(v, 100);
    QCOMPARE(v->TxtPac->text(), QStringLiteral("JUAN PEREZ LOPEZ, 02/01/2000, 26a. 2m. 14d. (M)"));
    QCOMPARE(v->TxtIde->text(), QStringLiteral("CI-1"));
    QCOMPARE(v->TxtDom->text(), QStringLiteral("CALLE 1"));
    QCOMPARE(v->TxtObs->text(), QStringLiteral("CONTROL EN 7 DIAS"));
    QCOMPARE(v->TxtPsr->text(), QStringLiteral("LUIS PAZ SOTO"));
    QCOMPARE(ColorFondo(v->TxtPsr), ColorVb(kRosa));
    QVERIFY(!v->TxtDsr->isEnabled());
    QCOMPARE(ColorFondo(v->TxtDsr), colores::Blanco);
    QCOMPARE(v->VfxSum->ColorFondoCelda(1, 3), colores::Naranja);
    QVERIFY(v->VfxSum->ColorFondoCelda(2, 3) != colores::Naranja);
    QCOMPARE(v->VfxDia->TextMatrix(1, 4), QStringLiteral("2"));
  }

  // The services grid's hints as the pointer passes: the title of "N",
  // "R" and "Nro." explained, a data row's full name, and over another
  // title the hint left as it was.
  void ayudasServicios() {
    FrmDudRepRre* v = Abrir(QStringLiteral("DudRepRre"));
    Cargar(v, 100);
    QWidget* vista = v->VfxDia->viewport();
    auto mover = [&](int fila, int columna) {
      const QRect celda = v->VfxDia->visualRect(v->VfxDia->model()->index(fila, columna));
      QMouseEvent e(QEvent::MouseMove, celda.center(), vista->mapToGlobal(celda.center()), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(vista, &e);
      return v->VfxDia->toolTip();
    };
    QCOMPARE(ColumnaGrilla(*v->VfxDia, 0), QStringList{"P01"});
    QCOMPARE(mover(0, 2), QStringLiteral("Servicio o Diagnóstico NUEVO"));
    QCOMPARE(mover(0, 1), QStringLiteral("Servicio o Diagnóstico NUEVO"));
    QCOMPARE(mover(0, 3), QStringLiteral("Servicio o Diagnóstico REPETIDO"));
    QCOMPARE(mover(0, 4), QStringLiteral("Número de atenciones/días atendidos"));
    QCOMPARE(mover(1, 3), QStringLiteral("CONSULTA EXTERNA"));
  }

  // A kind outside 1 to 4 leaves the number empty; missing people leave
  // their boxes empty, nothing fails.
  void casosLimite() {
    FrmDudRepRre* v = Abrir(QStringLiteral("DisRepRre"));
    QCOMPARE(v->windowTitle(), QStringLiteral("Distribución > Reportes > Recetario/Recibo (R/R)"));
    respuestas::Aceptar();
    Cargar(v, 104);
    QVERIFY(apoyo::Textos().contains(QStringLiteral("No hay servicios registrados.")));
    QVERIFY(v->TxtNro->text().isEmpty());
    respuestas::Aceptar();
    Cargar(v, 105);
    QVERIFY(v->TxtPac->text().isEmpty());
    QVERIFY(v->TxtPsr->text().isEmpty());
    QVERIFY(v->TxtDsr->text().isEmpty());
    QCOMPARE(v->TxtTot->text(), QStringLiteral("1.00"));
  }

  // The print: the total twice, and the sale amount only for source V.
  void imprimir_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("venta");
    QTest::newRow("S") << 100 << "0";
    QTest::newRow("V") << 101 << "6.00";
  }
  void imprimir() {
    QFETCH(int, id);
    QFETCH(QString, venta);
    prueba::PrepararEstablecimiento();
    CerrarConexion();
    FrmDudRepRre* v = Abrir(QStringLiteral("DudRepRre"));
    Cargar(v, id);
    v->CmdImprimir->click();
    QCOMPARE(TextosReporte[13], v->TxtTot->text());
    QCOMPARE(TextosReporte[16], v->TxtTot->text());
    QCOMPARE(TextosReporte[17], venta);
    QCOMPARE(TextosReporte[0], v->TxtNro->text());
    QCOMPARE(prueba::ReportesEscritos(entorno_).size(), 1);
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
  }

  // Opened from the menu: the first "&Cancelar" clears, the second closes.
  void cancelarDesdeMenu() {
    FrmDudRepRre* v = Abrir(QStringLiteral("DudRepRre"));
    Cargar(v, 100);
    v->CmdCancelar->click();
    QVERIFY(v_);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtPac->text().isEmpty());
    QCOMPARE(v->VfxSum->Rows(), 0);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!v_ || !v_->isVisible());
  }

  // A caller's visit (the R/R window's F5): the view keys itself for the
  // national reports, and its first "&Cancelar" closes it and gives the
  // caller's key back.
  void visitaDelLlamador() {
    OpcionActual = QStringLiteral("UsoRreAmb");
    CargandoRegistro = true;
    v_ = qobject_cast<FrmDudRepRre*>(AbrirVentana(QStringLiteral("DudRepRre")));
    QVERIFY(v_);
    Cargar(v_, 100);
    QCOMPARE(v_->OpcionVentana, QStringLiteral("DudRepRre"));
    QCOMPARE(v_->windowTitle(), QStringLiteral("ZUZU > Reportes > Recetario/Recibo (R/R)"));
    QCOMPARE(v_->TxtTot->text(), QStringLiteral("12.50"));
    v_->CmdCancelar->click();
    QTRY_VERIFY(!v_ || !v_->isVisible());
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QStringLiteral("UsoRreAmb"));
  }

  void textosCaben() {
    FrmDudRepRre* v = Abrir(QStringLiteral("DudRepRre"));
    Cargar(v, 100);
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmDudRepRre"), cortados)));
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudRepRre);
#include "tst_frm_dud_rep_rre.moc"
