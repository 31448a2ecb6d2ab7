// The rational-use report window as a person uses it: opened locked under
// one of its fifteen keys; "&Nuevo" asks for the key's sources in a menu
// just above the button (the lists open at once), titles the window with
// the source and lists the report; the search column shows its input (one
// box, three boxes, a list, the period); choosing a classification marks it
// and searches; Enter searches only once a key was typed; the monthly
// reports close with a totals row; a double click opens the document or
// the patient's attentions of a month; "&Imprimir" writes the last query's
// rows under the key's header; "&Cancelar" clears, then closes.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoUsoRacional.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRe1.h"
#include "dispensacion/VentanasDispensacion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/Controles.h"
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
using apoyo::Textos;

namespace {

const int kAnio = QDate::currentDate().year();

// Picks the entry of CboBus as a person does, which the window hears.
void ElegirEnLista(QComboBox* combo, const QString& texto) {
  const int i = combo->findText(texto);
  QVERIFY2(i >= 0, qPrintable(texto));
  combo->setCurrentIndex(i);
  emit combo->activated(i);
}

// Double click on a grid cell.
void DobleClic(Grilla* g, int fila, int columna) {
  QApplication::processEvents();
  const QRect celda = g->visualRect(g->model()->index(fila, columna));
  QVERIFY(celda.isValid());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
}

}  // namespace

class PruebaFrmUsoRe1 : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoRe1> ventana_;

  FrmUsoRe1* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmUsoRe1*>(AbrirVentana(clave));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }
  // Opened and "&Nuevo" with the source item `fuente` (none for a list).
  FrmUsoRe1* Nuevo(const QString& clave, const QString& fuente = {}) {
    FrmUsoRe1* v = Abrir(clave);
    if (!fuente.isEmpty()) rm::Elegir(fuente);
    v->CmdNuevo->click();
    return v;
  }
  static bool Visible(QWidget* control) { return control->isVisibleTo(control->parentWidget()); }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    vistas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    apoyo::PrepararUsoRacional(kAnio);
    CerrarConexion();
    GestionActual = kAnio;
    OpcionBusqueda = 0;
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROGRAMAS");
    FinanciamientoV = QStringLiteral("VOLUNTARIO");
    FijarVentanaPrincipal(&principal_);
    TextosReporte.fill(QStringLiteral("de otro reporte"));
  }
  void cleanup() {
    delete ventana_.data();
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    QVERIFY2(rm::Inesperados().isEmpty(), qPrintable(rm::Inesperados().join("; ")));
    rm::Desactivar();
    entorno_.Terminar();
  }

  // Each key's sources, in a menu whose top sits 320 twips an item and 40
  // more above "&Nuevo"; the first source titles the window.
  void fuentes_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("titulo");
    const QStringList sp{"S", "P"}, pv{"P", "V"}, todas{"S", "P", "V", "TODAS"};
    QTest::newRow("PdiPre") << "UsoRepPdiPre" << sp << "Prescripción/Dispensación > Servicios (SUS)";
    QTest::newRow("PdiDia") << "UsoRepPdiDia" << pv << "Prescripción/Dispensación > Diagnósticos (PROGRAMAS)";
    QTest::newRow("PdiSum") << "UsoRepPdiSum" << todas << "Prescripción/Dispensación > Suministros (SUS)";
    QTest::newRow("GatPac") << "UsoRepGatPac" << todas << "Gestión de Atenciones > Pacientes (SUS)";
    QTest::newRow("GatPre") << "UsoRepGatPre" << sp << "Gestión de Atenciones > Servicios (SUS)";
    QTest::newRow("GatDia") << "UsoRepGatDia" << pv << "Gestión de Atenciones > Diagnósticos (PROGRAMAS)";
    QTest::newRow("GcoDsr") << "UsoRepGcoDsr" << todas << "Gestión de Costos > Dispensadores (SUS)";
  }
  void fuentes() {
    QFETCH(QString, clave);
    QFETCH(QStringList, menu);
    QFETCH(QString, titulo);
    FrmUsoRe1* v = Abrir(clave);
    QCOMPARE(v->windowTitle(), "Uso Racional > Reportes > " + titulo.left(titulo.lastIndexOf(" (")));
    QVERIFY(v->VentanaBloqueada && !v->CboCol->isEnabled() && !v->CmdImprimir->isEnabled());
    respuestas::Aceptar();  // an empty report is possible for some sources
    rm::Elegir(menu[0] == "S" ? "MnuFueFu1" : "MnuFueFu2");
    v->CmdNuevo->click();
    respuestas::Limpiar();
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados()[0].menu, QString("MnuFue"));
    QCOMPARE(rm::Mostrados()[0].contenido, menu);
    const int twips = menu.size() == 2 ? 680 : 1320;
    QCOMPARE(rm::Mostrados()[0].posicion,
             v->mapToGlobal(QPoint(v->CmdNuevo->x(), Pixeles(v->CmdNuevo->y() * 15 - twips))));
    QCOMPARE(v->windowTitle(), "Uso Racional > Reportes > " + titulo);
    QCOMPARE(v->FuenteReporte, menu[0] == "S" ? 1 : 2);
    QVERIFY(!v->VentanaBloqueada && v->CboCol->isEnabled() && v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
  }

  // A dismissed menu leaves the window locked, "&Nuevo" yellow with the
  // focus; "TODAS" gives source 4.
  void sinFuenteYTodas() {
    FrmUsoRe1* v = Abrir("UsoRepGatPsr");
    rm::Descartar();
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled());
    QCOMPARE(v->FuenteReporte, 0);
    QCOMPARE(v->CboCol->count(), 0);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QVERIFY(v->CmdNuevo->hasFocus());
    rm::Elegir("MnuFueFu4");
    v->CmdNuevo->click();
    QCOMPARE(v->windowTitle(), QString("Uso Racional > Reportes > Gestión de Atenciones > Prescriptores (TODAS)"));
    QCOMPARE(v->FuenteReporte, 4);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 1), (QStringList{"LUIS", "MARIA", ""}));
  }

  // A list opens at once, with no menu and its caption unchanged.
  void listaSinMenu() {
    FrmUsoRe1* v = Nuevo("UsoRepDia");
    QVERIFY(rm::Mostrados().isEmpty());
    QCOMPARE(v->windowTitle(), QString("Uso Racional > Reportes > Lista de Diagnósticos"));
    QCOMPARE(v->FuenteReporte, 0);
    QCOMPARE(v->CboCol->currentText(), QString("Diagnóstico"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 2), (QStringList{"COLERA", "CANCER", "Sin Diagnóstico"}));
  }

  // What each search column shows, and what the list offers.
  void reaccionColumnas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("lista");
    QTest::newRow("tipo de atención") << "UsoRepGatPac"
                                      << "Tipo de Atención"
                                      << "CboBus"
                                      << QStringList{"AMBULATORIO", "INTERNACIÓN", "ODONTOLOGIA", "ESPECIALIDAD"};
    QTest::newRow("programa") << "UsoRepGatPac"
                              << "Programa de Salud"
                              << "CboBus" << QStringList{"PUNO", "PDOS"};
    QTest::newRow("clasificaciones pac") << "UsoRepGatPac"
                                         << "Clasificaciones (Pac)"
                                         << "CboBus" << QStringList{"CRONICOS", "-------------------------"};
    QTest::newRow("clasificaciones sum") << "UsoRepPdiSum"
                                         << "Clasificaciones (Sum)"
                                         << "CboBus" << QStringList{"ANALG", "-------------------------", "TRAZADORES"};
    QTest::newRow("combinada") << "UsoRepPdiSum"
                               << "Clasificaciones (Pac) y (Sum)"
                               << "CboBus" << QStringList{" / "};
    QTest::newRow("edad") << "UsoRepGatPac"
                          << "Edad/Paciente (Menor a: a/m/d)"
                          << "TxtBu1" << QStringList{};
    QTest::newRow("suministro") << "UsoRepPdiSum"
                                << "Suministro Esencial"
                                << "TxtBu1" << QStringList{};
    QTest::newRow("periodo") << "UsoRepPdiSum"
                             << "Periodo de Atención"
                             << "DtpIni" << QStringList{};
    QTest::newRow("una caja") << "UsoRepPdiSum"
                              << "Recetado"
                              << "TxtBus" << QStringList{};
  }
  void reaccionColumnas() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QString, control);
    QFETCH(QStringList, lista);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblMonitoreos", {{"MonId", 100}, {"MonTip", 1}, {"MonNom", "TRAZADORES"}});
    CerrarConexion();
    FrmUsoRe1* v = Nuevo(clave, "MnuFueFu2");
    apoyo::Elegir(v->CboCol, columna);
    QCOMPARE(Visible(v->CboBus), control == "CboBus");
    QCOMPARE(Visible(v->TxtBu1) && Visible(v->TxtBu2) && Visible(v->TxtBu3), control == "TxtBu1");
    QCOMPARE(Visible(v->DtpIni) && Visible(v->DtpFin), control == "DtpIni");
    QCOMPARE(Visible(v->TxtBus), control == "TxtBus");
    if (control == "CboBus") {
      QCOMPARE(apoyo::Textos(*v->CboBus), lista);
      if (columna == "Tipo de Atención") QCOMPARE(v->CboBus->currentIndex(), -1);
    }
  }

  // Choosing classifications marks their members (one kind at a time), and
  // the combined column then reads both names and needs both marks; a
  // monitoring list marks by code; the separator does nothing.
  void marcas() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblMonitoreos", {{"MonId", 100}, {"MonTip", 1}, {"MonNom", "TRAZADORES"}});
    InsertarFila("TblMonitoreo", {{"MonId", 100}, {"MonCod", "N01"}});
    EjecutarSql("UPDATE TblPacientes SET PacCla = 1 WHERE PacId = 2");
    CerrarConexion();
    FrmUsoRe1* v = Nuevo("UsoRepPdiSum", "MnuFueFu4");
    apoyo::Elegir(v->CboCol, "Clasificaciones (Pac)");
    ElegirEnLista(v->CboBus, "CRONICOS");
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(PacId) FROM TblPacientes WHERE PacCla = 1").toString(),
             QString("1"));
    QCOMPARE(v->ClasificacionPaciente, QString("CRONICOS"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 9), (QStringList{"1", "3"}));

    apoyo::Elegir(v->CboCol, "Clasificaciones (Sum)");
    ElegirEnLista(v->CboBus, "TRAZADORES");
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(),
             QString("2"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 9), QStringList{"2"});
    ElegirEnLista(v->CboBus, "-------------------------");
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(),
             QString("2"));
    ElegirEnLista(v->CboBus, "ANALG");
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(),
             QString("1"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 9), (QStringList{"5", "1", "3"}));

    apoyo::Elegir(v->CboCol, "Clasificaciones (Pac) y (Sum)");
    QCOMPARE(apoyo::Textos(*v->CboBus), QStringList{"CRONICOS / ANALG"});
    ElegirEnLista(v->CboBus, "CRONICOS / ANALG");
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 9), (QStringList{"1", "3"}));
  }

  // Enter searches only once a key reached a search box since "&Cancelar";
  // F2 flips the automatic search and stores it for the user.
  void tecleo() {
    FrmUsoRe1* v = Nuevo("UsoRepPdiSum", "MnuFueFu4");
    QVERIFY(v->ConsultaReporte.endsWith("LIMIT 50"));
    v->TxtBu2->setText("PAZ");
    v->TxtBu2->setFocus();
    QTest::keyClick(v->TxtBu2, Qt::Key_Return);
    QVERIFY(v->ConsultaReporte.endsWith("LIMIT 50"));
    QTest::keyClick(v->TxtBu1, Qt::Key_B);
    QVERIFY(v->BusquedaEscrita);
    QCOMPARE(v->TxtBu1->text(), QString("B"));
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 9), QStringList{"2"});
    // Pasted text passes the same filter as typed text.
    QApplication::clipboard()->setText("pa'z");
    v->TxtBu2->clear();
    v->TxtBu2->setFocus();
    QTest::keySequence(v->TxtBu2, QKeySequence::Paste);
    QCOMPARE(v->TxtBu2->text(), QString("PAZ"));
    QTest::keyClick(v->TxtBu1, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked() && !v->CmdBuscar->isEnabled());
    QCOMPARE(apoyo::ValorBase("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7").toInt(), 1);
    v->CmdCancelar->click();
    QVERIFY(!v->BusquedaEscrita);
  }

  // The period searches on Enter in a picker only when it is valid.
  void periodo() {
    FrmUsoRe1* v = Nuevo("UsoRepPdiSum", "MnuFueFu4");
    QCOMPARE(v->DtpIni->date(), QDate(kAnio, 1, 15));
    QCOMPARE(v->DtpFin->date(), QDate(kAnio, 12, 5));
    apoyo::Elegir(v->CboCol, "Periodo de Atención");
    v->DtpIni->setDate(QDate(kAnio, 3, 1));
    v->DtpFin->setDate(QDate(kAnio, 2, 1));
    respuestas::Aceptar();
    v->DtpFin->setFocus();
    QTest::keyClick(v->DtpFin, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{"El periodo seleccionado es incorrecto."});
    QCOMPARE(v->VfxRep->Rows(), 5);
    v->DtpFin->setDate(QDate(kAnio, 3, 31));
    QTest::keyClick(v->DtpFin, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 9), (QStringList{"2", "3"}));
  }

  // The monthly reports' totals row: counts plain, costs formatted, in
  // bold white on blue, row 1 current; zeros on an empty result.
  void totales() {
    FrmUsoRe1* v = Nuevo("UsoRepGatPac", "MnuFueFu4");
    const Grilla& g = *v->VfxRep;
    QCOMPARE(g.Rows(), 4);
    QCOMPARE(apoyo::FilaGrilla(g, 3).mid(5, 4), (QStringList{"4", "1", "0", "2"}));
    QVERIFY(g.TextMatrix(3, 1).isEmpty());
    QCOMPARE(g.ColorFondoCelda(3, 5), ColorVb(0xC07000));
    QCOMPARE(g.ColorTextoCelda(3, 9), colores::Blanco);
    QVERIFY(g.NegritaCelda(3, 17));
    QCOMPARE(g.Row(), 1);
    apoyo::Elegir(v->CboCol, "Otro Registro");
    v->TxtBus->setText("NADIE");
    respuestas::Aceptar();
    v->CmdBuscar->click();
    QCOMPARE(Textos(), QStringList{"No hay atenciones con esa búsqueda."});
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.TextMatrix(1, 5), QString("0"));
    delete v;
    respuestas::Limpiar();
    FrmUsoRe1* c = Nuevo("UsoRepGcoPac", "MnuFueFu4");
    QCOMPARE(apoyo::FilaGrilla(*c->VfxRep, 3).mid(5, 4), (QStringList{"1,518.75", "10.00", "0.00", "1,505.75"}));
  }

  // Double clicks: the R/R of a detail row; a patient's attentions of the
  // month under the pointer, or of the year on "Total"; nothing on an empty
  // month, the totals row or an empty grid.
  void dobleClic() {
    QList<long long> documentos;
    RegistrarVentana("OtrRre", [&documentos] {
      documentos << IdRegistro;
      auto* d = new QDialog;
      QTimer::singleShot(0, d, &QDialog::accept);
      return d;
    });
    QStringList listas;
    RegistrarVentana("OtrLisDoc", [&listas] {
      listas << QStringList{ListaReferencia,  QString::number(IdRegistro),
                            TextosReporte[0], TextosReporte[1],
                            TextosReporte[2], TextosReporte[3],
                            TextosReporte[4]}
                    .join('|');
      auto* d = new QDialog;
      QTimer::singleShot(0, d, &QDialog::accept);
      return d;
    });
    FrmUsoRe1* v = Nuevo("UsoRepPdiPre", "MnuFueFu1");
    DobleClic(v->VfxRep, 2, 1);
    QCOMPARE(documentos, QList<long long>{1});
    apoyo::Elegir(v->CboCol, "Código");
    v->TxtBus->setText("X");
    respuestas::Aceptar();
    v->CmdBuscar->click();
    DobleClic(v->VfxRep, 0, 1);
    QCOMPARE(documentos.size(), 1);
    delete v;
    respuestas::Limpiar();

    v = Nuevo("UsoRepGatPac", "MnuFueFu2");
    DobleClic(v->VfxRep, 1, 8);  // March
    DobleClic(v->VfxRep, 1, 5);  // the year
    DobleClic(v->VfxRep, 1, 6);  // January: empty
    DobleClic(v->VfxRep, 3, 8);  // the totals row
    QCOMPARE(listas, (QStringList{"ListaAtencionesPorPacienteMes|1|OR1|ANA ROJAS VACA|3|2|0",
                                  "ListaAtencionesPorPacienteMes|1|OR1|ANA ROJAS VACA|0|2|0"}));
    listas.clear();
    apoyo::Elegir(v->CboCol, "Programa de Salud");
    ElegirEnLista(v->CboBus, "PDOS");
    DobleClic(v->VfxRep, 1, 5);
    QCOMPARE(listas, QStringList{"ListaAtencionesPorPacienteMes|2|OR2|BETO PAZ SOTO|0|2|2"});
  }

  // The grid menu's texts by key.
  void menuGrilla() {
    FrmUsoRe1* v = Nuevo("UsoRepPsr");
    QCOMPARE(v->VfxRep->ColorFondoCelda(2, 1), colores::Rosado);
    QVERIFY(v->VfxRep->ColorFondoCelda(1, 1) != colores::Rosado);
    rm::Descartar();
    emit v->VfxRep->customContextMenuRequested(QPoint(5, 5));
    const QStringList menu = rm::Mostrados().last().contenido;
    QVERIFY2(menu.contains("Número de Filas: 2"), qPrintable(menu.join(';')));
    QVERIFY2(menu.join(';').contains("Rosado: (Datos Incompletos)"), qPrintable(menu.join(';')));
  }

  // Another key while open brings the window forward with its own key;
  // "&Cancelar" twice clears (keeping the caption), then closes.
  void otraClaveYCancelar() {
    FrmUsoRe1* v = Nuevo("UsoRepPdiDia", "MnuFueFu3");
    OpcionActual = "UsoRepPac";
    QVERIFY(AbrirVentana("UsoRepPac") == nullptr);
    QCOMPARE(v->OpcionVentana, QString("UsoRepPdiDia"));
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CboCol->isEnabled());
    QCOMPARE(v->VfxRep->Rows(), 0);
    QCOMPARE(v->windowTitle(),
             QString("Uso Racional > Reportes > Prescripción/Dispensación > Diagnósticos (VOLUNTARIO)"));
    QCOMPARE(v->FuenteReporte, 3);
    rm::Elegir("MnuFueFu2");
    v->CmdNuevo->click();
    QCOMPARE(OpcionActual, QString("UsoRepPdiDia"));
    v->CmdCancelar->click();
    QPointer<FrmUsoRe1> p(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(!p || !p->isVisible());
  }

  // A failing query: the system error, the grid empty under its titles.
  void errorBase() {
    FrmUsoRe1* v = Nuevo("UsoRepGcoPsr", "MnuFueFu4");
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DROP TABLE TblCargos");
    CerrarConexion();
    respuestas::Aceptar();
    v->CmdBuscar->click();
    QCOMPARE(Textos(), QStringList{"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."});
    QCOMPARE(v->VfxRep->Rows(), 1);
    QCOMPARE(v->VfxRep->Cols(), 18);
  }

  // The prints: the key's header cells and the last query's rows, without
  // the totals row; an empty grid is refused, an empty monthly report
  // prints.
  void imprimir() {
    FrmUsoRe1* v = Nuevo("UsoRepGatPac", "MnuFueFu2");
    apoyo::Elegir(v->CboCol, "Programa de Salud");
    ElegirEnLista(v->CboBus, "PUNO");
    v->CmdImprimir->click();
    QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    auto libro = prueba::LeerXlsx(escritos[0]);
    QCOMPARE(libro.Celda(7, 12), QString("PUNO (PROGRAMAS)"));
    QCOMPARE(libro.Celda(6, 12), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(10, 2), QString("ANA"));
    QCOMPARE(libro.Celda(10, 6), QString("1"));
    QVERIFY(libro.Celda(11, 2).isEmpty());
    // The dispenser below the one data row (the template's second row gone).
    QCOMPARE(libro.Celda(14, 4), QString("Ana Rojas Vaca"));
    QVERIFY(!libro.protegida);
    delete v;
    QFile::remove(escritos[0]);

    v = Nuevo("UsoRepDia");
    apoyo::Elegir(v->CboCol, "Clasificaciones (Dia)");
    v->CmdImprimir->click();
    escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    libro = prueba::LeerXlsx(escritos[0]);
    QCOMPARE(libro.Celda(10, 3), QString("COLERA"));
    QCOMPARE(libro.Celda(12, 3), QString("Sin Diagnóstico"));
    delete v;
    QFile::remove(escritos[0]);

    // An empty detail is refused; an empty monthly report prints.
    v = Nuevo("UsoRepPdiSum", "MnuFueFu4");
    apoyo::Elegir(v->CboCol, "Código");
    v->TxtBus->setText("X");
    respuestas::Aceptar();
    v->CmdBuscar->click();
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(Textos().last(), QString("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    delete v;
    respuestas::Limpiar();
    respuestas::Aceptar();
    v = Nuevo("UsoRepGcoDsr", "MnuFueFu3");
    QCOMPARE(Textos(), QStringList{"No hay costos registrados."});
    QCOMPARE(v->VfxRep->Rows(), 2);
    v->CmdImprimir->click();
    QCOMPARE(prueba::ReportesEscritos(entorno_).size(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRe1);
#include "tst_frm_uso_re1.moc"
