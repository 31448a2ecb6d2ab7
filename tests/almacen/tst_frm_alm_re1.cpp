// The stock report window as a person uses it: opened by a report's key,
// locked; "&Nuevo" asks the source where the key has one (a dismissed menu
// produces nothing), then lists the report; the search row (typed flag,
// search while typing, F2 storing the option, the column choices and their
// fields); the print read back from the spreadsheet; "&Cancelar" twice; a
// second report key only bringing the window forward.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "almacen/FrmAlmRe1.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/LibroAlmacen.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;
using apoyo::ColumnaGrilla;
using apoyo::Textos;

namespace {

constexpr int kAnio = 2024;

QString Fecha(int mes, int dia, int anio = kAnio) { return QDate(anio, mes, dia).toString("dd/MM/yyyy"); }

}  // namespace

class PruebaFrmAlmRe1 : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAlmRe1> ventana_;

  FrmAlmRe1* Abrir(const QString& clave) {
    ventana_ = apoyo::AbrirPorClave<FrmAlmRe1>(clave);
    return ventana_;
  }

  // Opened and produced, the source chosen by its item where the key asks.
  FrmAlmRe1* Producido(const QString& clave, int fuente = 0) {
    FrmAlmRe1* v = Abrir(clave);
    if (fuente > 0) respuestasMenu::Elegir(QStringLiteral("MnuFueFu%1").arg(fuente));
    v->CmdNuevo->click();
    return v;
  }

  // Every statement over the lots fails from here on.
  void QuitarTablaLotes() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DROP TABLE TblLotes");
    CerrarConexion();
  }

  QString UsuBus() { return apoyo::ValorBase("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7").toString(); }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    vistas::Limpiar();
    respuestasMenu::Activar();
    prueba::PrepararEstablecimiento();
    EjecutarSql("UPDATE TblUsuarios SET UsuBus = 0 WHERE UsuId = 7");
    apoyo::EscribirLibroEjemplo(kAnio);
    CerrarConexion();
    GestionActual = kAnio;
    OpcionBusqueda = 0;
    FinanciamientoS = "S";
    FinanciamientoP = "P";
    FinanciamientoV = "V";
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    TextosReporte.fill(QStringLiteral("de otro reporte"));
  }
  void cleanup() {
    respuestasMenu::Desactivar();
    vistas::Limpiar();
    FijarVentanaPrincipal(nullptr);
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // The caption of the key; locked: only "&Nuevo" and "&Cancelar".
  void abreBloqueada_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("ini") << "AlmRepIni"
                         << "Almacenamiento > Reportes > Inventario Físico Inicial";
    QTest::newRow("gco") << "AlmRepGcoPos"
                         << "Almacenamiento > Reportes > Gestión de Costos > Ajustes Positivos";
    QTest::newRow("rep") << "AlmRepRep"
                         << "Almacenamiento > Reportes > Representantes";
  }
  void abreBloqueada() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    FrmAlmRe1* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled() && !v->CboCol->isEnabled() && !v->ChkBus->isEnabled());
  }

  // The source menu dismissed: nothing produced, caption unchanged, "&Nuevo"
  // yellow and focused; then "TODAS" sets source 4 and " (TODAS)".
  void menuFuentes() {
    FrmAlmRe1* v = Abrir("AlmRepGmoEnt");
    const int filas = v->VfxRep->Rows();
    respuestasMenu::Descartar();
    v->CmdNuevo->click();
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Reportes > Gestión de Movimientos > Entradas"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(v->VfxRep->Rows(), filas);
    QCOMPARE(v->CboCol->count(), 0);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(respuestasMenu::Mostrados().last().contenido, (QStringList{"S", "P", "V", "TODAS"}));

    respuestasMenu::Elegir("MnuFueFu4");
    v->CmdNuevo->click();
    QCOMPARE(v->Estado.fuente, 4);
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Reportes > Gestión de Movimientos > Entradas (TODAS)"));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"M0002", "M0001", "I0003"}));
    QVERIFY(Textos().isEmpty());
  }

  // Another stock report asked for while the window is open only brings it
  // forward; its "&Nuevo" writes its own key back.
  void otraClaveConservaLaSuya() {
    FrmAlmRe1* v = Abrir("AlmRepIni");
    OpcionActual = "AlmRepSdo";
    QVERIFY(!AbrirVentana("AlmRepSdo"));
    QCOMPARE(v->OpcionVentana, QString("AlmRepIni"));
    v->CmdNuevo->click();
    QCOMPARE(OpcionActual, QString("AlmRepIni"));
    QCOMPARE(v->VfxRep->Cols(), 11);
  }

  // Which fields each column shows.
  void columnas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("visibles");
    QTest::newRow("código") << "Código"
                            << "TxtBus";
    QTest::newRow("suministro") << "Suministro"
                                << "TxtBu1,TxtBu2,TxtBu3";
    QTest::newRow("vencimiento") << "Fecha de Vencimiento"
                                 << "TxtBu1,TxtBu2,TxtBu3";
    QTest::newRow("fuente") << "F. / Reposición"
                            << "CboBus";
    QTest::newRow("clasificaciones") << "Clasificaciones (Sum)"
                                     << "CboBus";
  }
  void columnas() {
    QFETCH(QString, columna);
    QFETCH(QString, visibles);
    FrmAlmRe1* v = Producido("AlmRepIni");
    apoyo::Elegir(v->CboCol, columna);
    QStringList vistos;
    for (QWidget* w : QList<QWidget*>{v->TxtBus, v->TxtBu1, v->TxtBu2, v->TxtBu3, v->CboBus, v->DtpIni, v->DtpFin})
      if (w->isVisibleTo(v)) vistos << w->objectName();
    QCOMPARE(vistos.join(","), visibles);
    if (columna == "F. / Reposición") {
      QCOMPARE(apoyo::Textos(*v->CboBus), (QStringList{"S", "P", "V"}));
      QCOMPARE(v->CboBus->currentIndex(), -1);
    }
  }

  // The period keys show the two dates, both in play.
  void periodoMuestraFechas() {
    FrmAlmRe1* v = Producido("AlmRepPmoEnt", 1);
    QCOMPARE(v->CboCol->currentText(), QString("Periodo"));
    QVERIFY(v->DtpIni->isVisibleTo(v) && v->DtpFin->isVisibleTo(v) && v->DtpFin->isEnabled());
    QCOMPARE(v->DtpIni->date(), QDate(kAnio, 1, 20));
    QCOMPARE(v->DtpFin->date(), QDate(kAnio, 10, 5));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 1), (QStringList{"E-001", ""}));
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Reportes > Periodo de Movimientos > Entradas (S)"));
  }

  // Enter before any key was typed only marks the row as typed; the second
  // Enter searches; with the option on every keystroke searches, cleared only
  // Enter does.
  void marcaDeTecleo() {
    FrmAlmRe1* v = Producido("AlmRepIni");
    apoyo::Elegir(v->CboCol, "Código");
    v->TxtBus->setText("M0002");
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(v->VfxRep->Rows(), 7);
    QVERIFY(v->BusquedaTecleada);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 6), (QStringList{"AM-01", "AM-02", ""}));

    // Cleared option: typing alone does not search.
    apoyo::Reescribir(v->TxtBus, "I");
    QCOMPARE(v->VfxRep->Rows(), 4);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 6), (QStringList{"JE-01", ""}));
    // F2 turns the option on and stores it; now each key searches.
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QVERIFY(!v->CmdBuscar->isEnabled());
    QCOMPARE(UsuBus(), QString("1"));
    apoyo::Reescribir(v->TxtBus, "M0001");
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 6), (QStringList{"PA-01", "PA-02", ""}));
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QCOMPARE(UsuBus(), QString("0"));
    QVERIFY(Textos().isEmpty());
  }

  // Typed characters turn to upper case and lose the quotes; a typed "%"
  // matches itself.
  void filtroDeTecleo() {
    FrmAlmRe1* v = Producido("AlmRepIni");
    apoyo::Elegir(v->CboCol, "Código");
    apoyo::Reescribir(v->TxtBus, "m'0\"001");
    QCOMPARE(v->TxtBus->text(), QString("M0001"));
    apoyo::Reescribir(v->TxtBus, "%");
    respuestas::Aceptar();
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{"No hay suministros con esa búsqueda."});
    QCOMPARE(v->VfxRep->Rows(), 2);
  }

  // The option box of a locked window stores nothing.
  void opcionBloqueadaNoSeGuarda() {
    FrmAlmRe1* v = Abrir("AlmRepIni");
    v->ChkBus->setChecked(true);
    v->ChkBus_Click();
    QCOMPARE(UsuBus(), QString("0"));
  }

  // "Valorizado" and "Sin Cantidad (0)" act once and go back to the column
  // chosen before.
  void valorizadoYSinCantidad() {
    FrmAlmRe1* v = Producido("AlmRepIni");
    v->CboCol->addItem("Valorizado", 12);
    v->CboCol->addItem("Sin Cantidad (0)", 13);
    apoyo::Elegir(v->CboCol, "Código");
    v->ColumnaPrevia = v->CboCol->currentIndex();
    const int filas = v->VfxRep->Rows();
    apoyo::Elegir(v->CboCol, "Valorizado");
    QVERIFY(v->Estado.vistaValorizada);
    QCOMPARE(v->CboCol->currentText(), QString("Código"));
    QCOMPARE(v->VfxRep->Rows(), filas + 1);
    QCOMPARE(v->VfxRep->ColWidth(9), 1000);
    QCOMPARE(v->VfxRep->ColWidth(10), 1400);
    apoyo::Elegir(v->CboCol, "Valorizado");
    QCOMPARE(v->VfxRep->Rows(), filas + 1);

    apoyo::Elegir(v->CboCol, "Sin Cantidad (0)");
    QVERIFY(v->Estado.soloConSaldo);
    QCOMPARE(v->CboCol->currentText(), QString("Código"));
    QCOMPARE(v->VfxRep->Rows(), filas);  // searched again: one totals row
    v->VfxRep->SetRows(3);
    apoyo::Elegir(v->CboCol, "Sin Cantidad (0)");
    QCOMPARE(v->VfxRep->Rows(), 3);
  }

  // The grid menu counts the totals row and shows the key's legend.
  void menuGrilla() {
    FrmAlmRe1* v = Producido("AlmRepIni");
    v->LlenarTextosMenu();
    QCOMPARE(TextosMenu[0], QString("Número de Filas: 6"));
    QCOMPARE(TextosMenu[1], QString("Número de Columnas: 10"));
    QCOMPARE(TextosMenu[3], QString("CincoColores"));
    QCOMPARE(TextosMenu[8], QString("Rojo: (Vencido)"));
    QCOMPARE(TextosMenu[11], QString());
  }

  // The initial inventory's print: the header cells with the inventory's
  // date as a date value and the total below every row of the query on show
  // (search included) from row 9; the sheet protected.
  void imprimeInventario() {
    FrmAlmRe1* v = Producido("AlmRepIni");
    apoyo::Elegir(v->CboCol, "Código");
    v->TxtBus->setText("M");
    v->CmdBuscar->click();
    // A drill-down or another load meanwhile does not change what prints.
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(Textos().join('\n')));
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(libro.protegida);
    QCOMPARE(libro.Celda(5, 9), QString("Centro de Salud San Roque"));
    QVERIFY(libro.EsNumero(6, 9));
    QCOMPARE(libro.Celda(6, 9).toInt(), int(QDate(1899, 12, 30).daysTo(QDate(kAnio, 1, 20))));
    QCOMPARE(libro.Fila(9, 7), (QStringList{"M0001", "PARACETAMOL", "TABLETA", "500 mg", "S", "SP", "PA-01"}));
    QCOMPARE(libro.Celda(12, 7), QString("AM-02"));
    QCOMPARE(libro.Mostrado(13, 11), QString("130.00"));
    QCOMPARE(libro.Celda(17, 3), QString("Ana Rojas Vaca"));
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
  }

  // Without an opening inventory the print still goes (its totals row) and
  // leaves the date cell empty.
  void imprimeInventarioSinApertura() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblMovimiento WHERE MvsId = 20");
    CerrarConexion();
    respuestas::Aceptar();
    FrmAlmRe1* v = Producido("AlmRepIni");
    respuestas::Limpiar();
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(Textos().join('\n')));
    const prueba::LibroLeido libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(6, 9), QString());
  }

  // The period's print: the source, the period, the total, every line.
  void imprimePeriodo() {
    FrmAlmRe1* v = Producido("AlmRepPmoCon", 4);
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(Textos().join('\n')));
    const prueba::LibroLeido libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QVERIFY(libro.valido);
    QVERIFY(!libro.protegida);
    QCOMPARE(libro.Celda(7, 7), QString("TODAS"));
    QCOMPARE(libro.Celda(7, 10), Fecha(1, 20) + " - " + Fecha(12, 31));
    QCOMPARE(libro.Celda(10, 2), QString("R-002"));
    QCOMPARE(libro.Celda(13, 2), QString("R-003"));
    QCOMPARE(libro.Mostrado(14, 11), QString("169.40"));
  }

  // The month report's print names the source in parentheses-free form, and
  // the programme searched by for source P.
  void imprimeGestionPrograma() {
    FrmAlmRe1* v = Producido("AlmRepGmoEnt", 2);
    apoyo::Elegir(v->CboCol, "Programa de Salud");
    apoyo::Elegir(v->CboBus, "MAL");
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QCOMPARE(ColumnaGrilla(*v->VfxRep), QStringList{"M0002"});
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(Textos().join('\n')));
    const prueba::LibroLeido libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QCOMPARE(libro.Celda(7, 11), QString("P (MAL)"));
    QCOMPARE(libro.Fila(10, 5), (QStringList{"M0002", "AMOXICILINA", "CAPSULA", "500 mg", "30"}));
    QCOMPARE(libro.Celda(10, 10), QString("30"));
  }

  // An empty grid is not printed.
  void imprimeVacioRechazado() {
    FrmAlmRe1* v = Producido("AlmRepGmoNeg", 1);
    respuestas::Aceptar();
    apoyo::Elegir(v->CboCol, "Código");
    v->TxtBus->setText("ZZ");
    v->CmdBuscar->click();
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(Textos(), QStringList{"No hay registros para imprimir."});
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // A failing statement: the system's error box, the connection closed, the
  // grid empty under its titles.
  void errorDeBase() {
    FrmAlmRe1* v = Producido("AlmRepIni");
    QuitarTablaLotes();
    respuestas::Aceptar();
    v->CmdBuscar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(v->VfxRep->Rows(), 1);
    QCOMPARE(v->VfxRep->TextMatrix(0, 6).trimmed(), QString("Nº de Lote"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // "&Nuevo" runs its question and its report on one opening of the
  // database: a statement failing in the report shows one error box, leaves
  // the titles alone and the connection closed, and the window holds the
  // new report.
  void nuevoConErrorDeBase() {
    FrmAlmRe1* v = Abrir("AlmRepIni");
    QuitarTablaLotes();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(v->VfxRep->Rows(), 1);
    QCOMPARE(v->VfxRep->TextMatrix(0, 6).trimmed(), QString("Nº de Lote"));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->Estado.clave, QString("AlmRepIni"));
  }

  // Every text fits, locked and with each report of this window on show.
  void textosCaben_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::newRow("ini") << "AlmRepIni" << 0;
    QTest::newRow("gmo") << "AlmRepGmoPos" << 4;
    QTest::newRow("gco") << "AlmRepGcoEnt" << 4;
    QTest::newRow("pmo") << "AlmRepPmoCon" << 2;
  }
  void textosCaben() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    FrmAlmRe1* v = Abrir(clave);
    QApplication::processEvents();
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(), qPrintable(apoyo::DescribirCortados(clave, apoyo::TextosCortados(v))));
    if (fuente > 0) respuestasMenu::Elegir(QStringLiteral("MnuFueFu%1").arg(fuente));
    v->CmdNuevo->click();
    QApplication::processEvents();
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(), qPrintable(apoyo::DescribirCortados(clave, apoyo::TextosCortados(v))));
  }

  // "&Cancelar" resets the report window, then closes it and re-applies the
  // menu profile; the caption still names the last report after the reset.
  void cancelarDosVeces() {
    FrmAlmRe1* v = Producido("AlmRepGcoCon", 3);
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxRep->Rows(), 0);
    QCOMPARE(v->CboCol->count(), 0);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdImprimir->isEnabled());
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Reportes > Gestión de Costos > Consumos (V)"));
    QPointer<FrmAlmRe1> p(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(!p || !p->isVisible());
    QVERIFY(!principal_.llamadas.isEmpty());
    QVERIFY(Textos().isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmRe1);
#include "tst_frm_alm_re1.moc"
