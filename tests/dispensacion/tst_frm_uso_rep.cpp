// The complementary-services viewer as a person uses it: opened from the
// menu under each of its five keys it is locked with the key's caption and
// banner; a saved document handed over as the document list hands it shows
// its header, its lines (services of the selection, or diagnoses, by the
// source and the programme), the totals of lines without tariff and the
// observation; a transfer shows its amounts and its patient line. The
// searches narrow the lines by code, name, number of services or unit cost,
// bound and literal; the print writes the header cells of its key and every
// line from row 13 (15 for a transfer), read back from the .xlsx. Opened by
// an entry window's F5 it takes the viewer key of that window's kind and
// gives the entry key back on "&Cancelar".
//
// The documents are inserted directly, as a save writes them.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/VentanasDispensacion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;

namespace {

void Prestacion(int preId, const QString& codigo, int fin, int prg, const QString& nombre, const QString& costo,
                int activa = 1) {
  InsertarFila("TblPrestaciones",
               {{"PreCod", codigo}, {"FinId", fin}, {"PrgId", prg}, {"PreNom", nombre}, {"PreCos", costo}});
  InsertarFila(
      "TblPrestacion",
      {{"PreId", preId}, {"PreCod", codigo}, {"PreNom", nombre}, {"FinId", fin}, {"PrgId", prg}, {"PreAct", activa}});
}

void Documento(int salId, int rre, int tip, int fin, int prg, int pacId = 0) {
  InsertarFila("TblSalidas", {{"SalId", salId},
                              {"SalRre", rre},
                              {"SalNro", salId},
                              {"SalTip", tip},
                              {"FinId", fin},
                              {"PrgId", prg},
                              {"PacId", pacId},
                              {"SalAno", 44},
                              {"SalMes", 1},
                              {"SalDia", 7},
                              {"SalDoc", QStringLiteral("D-%1").arg(salId)},
                              {"SalFch", "2024-06-10"}});
}

void LineaServicio(int salId, int preId, int nro, const QString& costo) {
  InsertarFila("TblRelSalPre",
               {{"SalId", salId}, {"PreId", preId}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", nro}, {"RelCos", costo}});
}

void LineaDiagnostico(int salId, int diaId, int nro, const QString& costo) {
  InsertarFila("TblRelSalDia",
               {{"SalId", salId}, {"DiaId", diaId}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", nro}, {"RelCos", costo}});
}

// Source S: a hemogram of 15.5 and a glucose test without tariff, and a
// service of source S of another code not selected. Programme 7 (TB) has a
// service of its own; programme 8 has none, and its documents carry
// diagnoses. Documents: 1 laboratory of source S (2 hemograms, 1 glucose
// recorded at 12.5); 2 imaging of programme 7; 3 health promotion of
// programme 8; 4 a transfer of source V with its patient; 5 a laboratory
// document without lines.
void Establecimiento() {
  prueba::PrepararEstablecimiento();
  Prestacion(1, "L01", 1, 0, "HEMOGRAMA", "15.5");
  Prestacion(2, "L02", 1, 0, "GLUCOSA", "0");
  Prestacion(3, "P01", 2, 7, "BACILOSCOPIA", "20");
  InsertarFila("TblDiagnosticos", {{"DiaId", 4},
                                   {"DiaCod", "A15"},
                                   {"DiaNom", "TUBERCULOSIS PULMONAR"},
                                   {"DiaCos", "30"},
                                   {"FinId", 2},
                                   {"PrgId", 8},
                                   {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 5},
                                   {"DiaCod", "Z00"},
                                   {"DiaNom", "CONTROL GENERAL"},
                                   {"DiaCos", ""},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 11},
                                {"PacNom", "ANA"},
                                {"PacApe", "LOPEZ"},
                                {"PacApm", "ROCA"},
                                {"PacSex", "F"},
                                {"PacFch", "1980-05-03"},
                                {"PacSts", 1}});
  InsertarFila("TblObservaciones", {{"ObsId", 3}, {"ObsTxt", "URGENTE"}});
  Documento(1, 6, 4, 1, 0);
  LineaServicio(1, 1, 2, "0");
  LineaServicio(1, 2, 1, "12.5");
  Documento(2, 7, 5, 2, 7);
  LineaServicio(2, 3, 3, "0");
  Documento(3, 10, 8, 2, 8);
  LineaDiagnostico(3, 4, 2, "0");
  Documento(4, 9, 7, 3, 0, 11);
  LineaDiagnostico(4, 4, 1, "150");
  LineaDiagnostico(4, 5, 1, "1000.5");
  Documento(5, 6, 4, 1, 0);
  CerrarConexion();
}

using apoyo::Textos;

}  // namespace

class PruebaFrmUsoRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoRep> ventana_;

  FrmUsoRep* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmUsoRep>(clave); }

  // The document as the list of saved documents hands it over.
  static void Mostrar(FrmUsoRep* v, int salId, const QString& clase, int fin, int prg, const QString& fuente = "SUS",
                      const QString& programa = "", long long obs = 0) {
    QString texto = clase;
    v->CargarPrestacionesCom(salId, QString::number(salId), QStringLiteral("D-%1").arg(salId), texto, fuente, programa,
                             "junio", "JUAN PEREZ", obs, fin, prg);
  }

  static void Buscar(FrmUsoRep* v, const QString& columna, const QString& texto) {
    apoyo::Elegir(v->CboCol, columna);
    v->TxtBus->setText(texto);
    v->CmdBuscar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    plataforma::vistas::Limpiar();
    CargandoRegistro = false;
    OpcionBusqueda = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    if (ventana_) {
      ventana_->hide();
      delete ventana_;
    }
    OlvidarVentanas();
    CargandoRegistro = false;
    FijarVentanaPrincipal(nullptr);
    plataforma::vistas::Limpiar();
    CerrarConexion();
    entorno_.Terminar();
  }

  void abreBloqueadaPorClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    const QString t = "Uso Racional > Reportes > Servicios Complementarios > ";
    QTest::newRow("Lab") << "UsoRepPreLab" << t + "Laboratorio";
    QTest::newRow("Ima") << "UsoRepPreIma" << t + "Imágenes y Gabinete";
    QTest::newRow("Ser") << "UsoRepPreSer" << t + "Banco de Sangre";
    QTest::newRow("Pro") << "UsoRepPrePro" << t + "Promoción de la Salud";
    QTest::newRow("Tra") << "UsoRepPreTra" << t + "Traslados de Emergencia";
  }
  void abreBloqueadaPorClave() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    FrmUsoRep* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->BannerVentana, "\\Imagenes\\" + clave + ".jpg");
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    // The document list lands with the lists: until then the registry says
    // the option is not available, and the window stays as it was.
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(OpcionActual, clave);
    QVERIFY(v->VentanaBloqueada);
  }

  // A laboratory document of source S: header, lines by name, the glucose
  // test without tariff totalled by its recorded cost, the observation.
  void muestraDocumentoDeServicios() {
    FrmUsoRep* v = Abrir("UsoRepPreLab");
    Mostrar(v, 1, "Laboratorio", 1, 0, "SUS", "", 3);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("D-1"));
    QCOMPARE(v->TxtNro->text(), QStringLiteral("1"));
    QCOMPARE(v->TxtObs->text(), QStringLiteral("URGENTE"));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxCab, 0),
             (QStringList{"F. / Reposición:", "Programa:", "Representante:", "Mes:", "Número de Servicios:"}));
    QCOMPARE(v->VfxCab->TextMatrix(0, 0), QStringLiteral("Servicios Complementarios:"));
    QCOMPARE(v->VfxCab->TextMatrix(0, 1), QStringLiteral("Laboratorio"));
    QCOMPARE(v->VfxCab->TextMatrix(4, 1), QStringLiteral("junio"));
    QCOMPARE(v->VfxCab->TextMatrix(5, 1), QStringLiteral("3"));
    QCOMPARE(v->VfxCab->Rows(), 6);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"1", "2"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), (QStringList{"L02", "L01"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 2), (QStringList{"GLUCOSA", "HEMOGRAMA"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 4), (QStringList{"1", "2"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 5), (QStringList{"0", "15.5"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 6), (QStringList{"12.5", "31"}));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("43.50"));
    QCOMPARE(v->CboCol->count(), 4);
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Servicio"));
    QVERIFY(v->TxtBus->isVisibleTo(v));
  }

  // Source P shows the services when the programme has some in the
  // selection, else the diagnoses; source V the diagnoses.
  void lineasPorFuente_data() {
    QTest::addColumn<int>("salId");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("total");
    QTest::newRow("P con servicios") << 2 << 2 << 7 << QStringList{"P01"} << "60.00";
    QTest::newRow("P sin servicios") << 3 << 2 << 8 << QStringList{"A15"} << "60.00";
  }
  void lineasPorFuente() {
    QFETCH(int, salId);
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QStringList, codigos);
    QFETCH(QString, total);
    FrmUsoRep* v = Abrir("UsoRepPreIma");
    Mostrar(v, salId, "Imágenes y Gabinete", fuente, programa, "PRO", "TB");
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), codigos);
    QCOMPARE(v->TxtTot->text(), total);
  }

  // A transfer: its amounts as unit cost and total, and its patient with the
  // age stored with the document; the patient stays after a search.
  void muestraTraslado() {
    FrmUsoRep* v = Abrir("UsoRepPreTra");
    Mostrar(v, 4, "Traslados de Emergencia", 3, 0, "VOL");
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 2), (QStringList{"CONTROL GENERAL", "TUBERCULOSIS PULMONAR"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 5), (QStringList{"1000.5", "150"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 6), (QStringList{"1000.5", "150"}));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("1,150.50"));
    QCOMPARE(v->VfxCab->Rows(), 7);
    QCOMPARE(v->VfxCab->TextMatrix(6, 0), QStringLiteral("Paciente:"));
    QCOMPARE(v->VfxCab->TextMatrix(6, 1), QStringLiteral("ANA LOPEZ ROCA, 03/05/1980, 44a. 1m. 7d. (F)"));
    Buscar(v, "Servicio", "TUB");
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), QStringList{"A15"});
    QCOMPARE(v->VfxCab->TextMatrix(6, 1), QStringLiteral("ANA LOPEZ ROCA, 03/05/1980, 44a. 1m. 7d. (F)"));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("150.00"));
  }

  void documentoSinLineas() {
    FrmUsoRep* v = Abrir("UsoRepPreLab");
    respuestas::Aceptar();
    Mostrar(v, 5, "Laboratorio", 1, 0);
    QCOMPARE(Textos(), QStringList{"No hay servicios complementarios registrados."});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxRep->Rows(), 1);
    QCOMPARE(v->VfxCab->TextMatrix(5, 1), QStringLiteral("0"));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("0.00"));
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(Textos().last(), QStringLiteral("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // The searches: the text columns from their beginning, the number columns
  // whole with the option off and from their beginning with it on; the
  // typed text is bound and its "%" is literal.
  void busquedas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("mientrasEscribe");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("servicios");
    QTest::newRow("servicio") << "Servicio"
                              << "HEM" << false << QStringList{"L01"} << "2";
    QTest::newRow("servicio vacio") << "Servicio"
                                    << "" << false << QStringList{"L02", "L01"} << "3";
    QTest::newRow("codigo") << "Código"
                            << "L0" << false << QStringList{"L02", "L01"} << "3";
    QTest::newRow("codigo exacto no hace falta") << "Código"
                                                 << "L02" << false << QStringList{"L02"} << "1";
    QTest::newRow("numero entero") << "Número de Servicios"
                                   << "2" << false << QStringList{"L01"} << "2";
    QTest::newRow("numero vacio") << "Número de Servicios"
                                  << "" << false << QStringList{} << "0";
    QTest::newRow("costo entero") << "Costo Unitario"
                                  << "15.5" << false << QStringList{"L01"} << "2";
    QTest::newRow("costo prefijo apagado") << "Costo Unitario"
                                           << "15" << false << QStringList{} << "0";
    QTest::newRow("costo prefijo encendido") << "Costo Unitario"
                                             << "15" << true << QStringList{"L01"} << "2";
    QTest::newRow("comodin literal") << "Servicio"
                                     << "%" << false << QStringList{} << "0";
    QTest::newRow("comilla simple") << "Servicio"
                                    << "H' OR '1'='1" << false << QStringList{} << "0";
  }
  void busquedas() {
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    QFETCH(bool, mientrasEscribe);
    QFETCH(QStringList, codigos);
    QFETCH(QString, servicios);
    OpcionBusqueda = mientrasEscribe ? 1 : 0;
    FrmUsoRep* v = Abrir("UsoRepPreLab");
    Mostrar(v, 1, "Laboratorio", 1, 0);
    if (codigos.isEmpty()) respuestas::Aceptar();
    apoyo::Elegir(v->CboCol, columna);
    // The box is set as a paste would set it; the search runs by "?".
    v->TxtBus->setText(texto);
    if (mientrasEscribe) v->BusquedaTecleada = true;
    v->CmdBuscar->setEnabled(true);
    v->CmdBuscar->click();
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 1), codigos);
    QCOMPARE(v->VfxCab->TextMatrix(5, 1), servicios);
    if (codigos.isEmpty()) QCOMPARE(Textos(), QStringList{"No hay servicios complementarios con esa búsqueda."});
  }

  // The print of a services document: the header cells, the lines from row
  // 13 in A to G (the recorded cost left out), the totals and the dispenser
  // in the template's rows for two lines.
  void imprimeServicios() {
    FrmUsoRep* v = Abrir("UsoRepPreLab");
    Mostrar(v, 1, "Laboratorio", 1, 0, "SUS", "", 3);
    v->CmdImprimir->click();
    QCOMPARE(plataforma::vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos[0]);
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(3, 7), QStringLiteral("D-1"));
    QCOMPARE(libro.Celda(5, 3), QStringLiteral("Laboratorio"));
    QCOMPARE(libro.Celda(5, 5), QStringLiteral("SUS "));
    QCOMPARE(libro.Celda(7, 5), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(8, 5), QStringLiteral("JUAN PEREZ"));
    QCOMPARE(libro.Celda(9, 5), QStringLiteral("junio"));
    QCOMPARE(libro.Fila(13, 8), (QStringList{"1", "L02", "GLUCOSA", "", "1", "0", "12.5", ""}));
    QCOMPARE(libro.Fila(14, 8), (QStringList{"2", "L01", "HEMOGRAMA", "", "2", "15.5", "31", ""}));
    QCOMPARE(libro.Celda(15, 5), QStringLiteral("3"));
    QVERIFY(libro.EsNumero(15, 7));
    QCOMPARE(libro.Mostrado(15, 7), QStringLiteral("43.50"));
    QCOMPARE(libro.Celda(17, 3), QStringLiteral("Ana Rojas Vaca"));
    QVERIFY(libro.protegida);
    QVERIFY(v->isEnabled());
    QVERIFY(v->CmdImprimir->hasFocus() || !v->isActiveWindow());
  }

  // After a search only the lines found are printed, with their number of
  // services and total; a single line pulls the rows below up by one.
  void imprimeBusqueda() {
    FrmUsoRep* v = Abrir("UsoRepPreLab");
    Mostrar(v, 1, "Laboratorio", 1, 0);
    Buscar(v, "Servicio", "HEM");
    v->CmdImprimir->click();
    const auto libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Fila(13, 7), (QStringList{"1", "L01", "HEMOGRAMA", "", "2", "15.5", "31"}));
    QCOMPARE(libro.Celda(14, 5), QStringLiteral("2"));
    QCOMPARE(libro.Mostrado(14, 7), QStringLiteral("31.00"));
    QCOMPARE(libro.Celda(16, 3), QStringLiteral("Ana Rojas Vaca"));
  }

  // A long document asks at 100 lines whether to go on; No prints the
  // first 100.
  void imprimeLargoPregunta() {
    QVERIFY(AbrirBaseLocal());
    for (int i = 0; i < 101; ++i) LineaServicio(5, 1, 1, "0");
    CerrarConexion();
    FrmUsoRep* v = Abrir("UsoRepPreLab");
    Mostrar(v, 5, "Laboratorio", 1, 0);
    QCOMPARE(v->VfxRep->Rows(), 102);
    respuestas::No();
    v->CmdImprimir->click();
    QCOMPARE(Textos(), QStringList{"Ya se exportaron (100 de 101) registros.\r\r¿desea continuar exportando más "
                                   "registros?"});
    const auto libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(112, 1), QStringLiteral("100"));
    QCOMPARE(libro.Celda(113, 2), QString());
  }

  // A transfer prints on its own template: the patient on C11 and the lines
  // from row 15.
  void imprimeTraslado() {
    FrmUsoRep* v = Abrir("UsoRepPreTra");
    Mostrar(v, 4, "Traslados de Emergencia", 3, 0, "VOL");
    v->CmdImprimir->click();
    const auto libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(5, 3), QStringLiteral("Traslados de Emergencia"));
    QCOMPARE(libro.Celda(11, 3), QStringLiteral("ANA LOPEZ ROCA, 03/05/1980, 44a. 1m. 7d. (F)"));
    QCOMPARE(libro.Fila(15, 7), (QStringList{"1", "Z00", "CONTROL GENERAL", "", "1", "1000.5", "1000.5"}));
    QCOMPARE(libro.Fila(16, 7), (QStringList{"2", "A15", "TUBERCULOSIS PULMONAR", "", "1", "150", "150"}));
    QCOMPARE(libro.Celda(17, 5), QStringLiteral("2"));
    QCOMPARE(libro.Mostrado(17, 7), QStringLiteral("1,150.50"));
    QCOMPARE(libro.Celda(19, 3), QStringLiteral("Ana Rojas Vaca"));
  }

  // F5 of the modification window of blood bank: the viewer takes the key
  // of the same kind and fills the kind itself; "&Cancelar" closes it and
  // gives the entry key back, without the menu profile.
  void abiertaPorF5() {
    FrmUsoRep::MostrarGuardado("AdmModPreSer", 1, "1", "D-1", "", "SUS", "", "junio", "JUAN PEREZ", 0, 1, 0);
    ventana_ = FrmUsoRep::Abierta();
    QVERIFY(ventana_);
    QCOMPARE(ventana_->OpcionVentana, QStringLiteral("UsoRepPreSer"));
    QCOMPARE(ventana_->windowTitle(),
             QStringLiteral("Uso Racional > Reportes > Servicios Complementarios > Banco de Sangre"));
    QCOMPARE(ventana_->VfxCab->TextMatrix(0, 1), QStringLiteral("Banco de Sangre"));
    QCOMPARE(apoyo::ColumnaGrilla(*ventana_->VfxRep, 1), (QStringList{"L02", "L01"}));
    ventana_->CmdCancelar->click();
    QTRY_VERIFY(!ventana_);
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QStringLiteral("AdmModPreSer"));
    QVERIFY(principal_.llamadas.isEmpty());

    // A transfer's F5 shows its patient.
    FrmUsoRep::MostrarGuardado("UsoPreTra", 4, "4", "D-4", "Traslados de Emergencia", "VOL", "", "junio", "JUAN", 0, 3,
                               0);
    ventana_ = FrmUsoRep::Abierta();
    QVERIFY(ventana_);
    QCOMPARE(ventana_->OpcionVentana, QStringLiteral("UsoRepPreTra"));
    QCOMPARE(ventana_->VfxCab->TextMatrix(6, 0), QStringLiteral("Paciente:"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRep);
#include "tst_frm_uso_rep.moc"
