// The storage charts as a person uses them: opened by the key "AlmGra",
// "&Nuevo" offers the four charts above the button and loads the chosen one;
// "&Imprimir" prints it as data (read back from the spreadsheet) or as a
// chart; a dismissed menu does nothing; "&Cancelar" locks and then closes.
//
// The figures below are worked by hand from the small ledger of Libro(),
// working year 2026.

#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QPushButton>

#include "almacen/FrmAlmGra.h"
#include "almacen/GraficasAlmacen.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;

namespace {

const QString kTitulo = QStringLiteral("Almacenamiento > Gráficas");

// Supplies (SelId, kind, active): 1 (1) moved by receipts; 2 (4) only by an
// issue (class 3); 3 (2) never moved; 4 (5) inactive, moved; 5 (1) only by a
// write-off (class 4) of 2025; no reagent.
// Lots with (LotGen, LotNac): 11 (1, 1), 12 (0, 2), 13 (2, Null),
// 14 (Null, 0).
// Ledger: lot 11 receipt 10/01, positive 20/01, receipt 05/03, issue 01/02
// (supply 2), receipt 31/12/2025; lot 12 receipt 31/03, write-off
// 01/06/2025 (supply 5), receipt 01/01/2027; lot 13 positive 31/12; lot 14
// receipt 01/07 (supply 4).
// Saved monthly reports: January 2026 with supplies 1, 2, 3; February 2026
// with 1 and 5; January 2025 with 1.
void Libro() {
  QVERIFY(AbrirBaseLocal());
  {
    Transaccion t;
    for (const auto& [id, clase] : std::initializer_list<std::pair<int, int>>{{10, 1}, {21, 2}, {30, 3}, {41, 4}})
      InsertarFila("TblMovimientos", {{"MvsId", id}, {"MvsTip", "Tipo"}, {"ClaNro", clase}});
    for (const auto& [id, tipo, activo] :
         std::initializer_list<std::tuple<int, int, int>>{{1, 1, 1}, {2, 4, 1}, {3, 2, 1}, {4, 5, 0}, {5, 1, 1}})
      InsertarFila("TblSeleccion", {{"SelId", id},
                                    {"SelTip", tipo},
                                    {"SelCod", QString("C%1").arg(id)},
                                    {"SelNom", "SUMINISTRO"},
                                    {"SelAct", activo}});
    const QVariant nulo;
    const QList<std::tuple<int, QVariant, QVariant>> lotes{{11, 1, 1}, {12, 0, 2}, {13, 2, nulo}, {14, nulo, 0}};
    for (const auto& [id, gen, nac] : lotes)
      InsertarFila("TblLotes", {{"LotId", id},
                                {"LotNro", QString("L%1").arg(id)},
                                {"LotVto", "2028-01-01"},
                                {"LotAct", 1},
                                {"LotGen", gen},
                                {"LotNac", nac}});
    int mov = 0;
    const QList<std::tuple<int, int, int, QString>> libro{
        {11, 10, 1, "2026-01-10"}, {11, 21, 1, "2026-01-20"}, {11, 10, 1, "2026-03-05"}, {11, 30, 2, "2026-02-01"},
        {11, 10, 1, "2025-12-31"}, {12, 10, 1, "2026-03-31"}, {12, 41, 5, "2025-06-01"}, {12, 10, 1, "2027-01-01"},
        {13, 21, 1, "2026-12-31"}, {14, 10, 4, "2026-07-01"}};
    for (const auto& [lote, tipo, sel, fecha] : libro)
      InsertarFila("TblMovimiento", {{"MovId", ++mov},
                                     {"MvsId", tipo},
                                     {"SelId", sel},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"LotId", lote},
                                     {"MovEnt", 1},
                                     {"MovFch", fecha}});
    InsertarFila("TblGestion", {{"GesId", 904}, {"GesNro", 2025}});
    InsertarFila("TblGestion", {{"GesId", 905}, {"GesNro", 2026}});
    const QList<std::tuple<int, int, int, QList<int>>> informes{
        {1, 1, 905, {1, 2, 3}}, {2, 2, 905, {1, 5}}, {3, 1, 904, {1}}};
    for (const auto& [id, mes, gestion, suministros] : informes) {
      InsertarFila("TblIMMs", {{"IMMId", id}, {"IMMNro", mes}, {"GesId", gestion}});
      for (int sel : suministros) InsertarFila("TblIMM", {{"IMMId", id}, {"SelId", sel}});
    }
    t.Confirmar();
  }
  CerrarConexion();
}

// The grid's data rows, every column.
QList<QStringList> Filas(const Grilla& g) {
  QList<QStringList> filas;
  for (int f = 1; f < g.Rows(); ++f) filas << apoyo::FilaGrilla(g, f);
  return filas;
}

// A month row: the first cells, then the twelve months (empty where none
// is given).
QStringList Meses(QStringList inicio, const QMap<int, QString>& meses) {
  for (int m = 1; m <= 12; ++m) inicio << meses.value(m);
  return inicio;
}

}  // namespace

class PruebaFrmAlmGra : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAlmGra> ventana_;

  FrmAlmGra* Cargada(const QString& elemento) {
    ventana_ = apoyo::AbrirPorClave<FrmAlmGra>("AlmGra");
    if (!ventana_) return nullptr;
    rm::Elegir(elemento);
    ventana_->CmdNuevo->click();
    return ventana_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    FijarVentanaPrincipal(&principal_);
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    vistas::Limpiar();
    respuestas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    EjecutarSql(
        QStringLiteral("INSERT OR IGNORE INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'LA PAZ', 'LP')"));
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET DepCod = '1', AdmRed = 'RED NORTE', AdmMun = 'EL ALTO'"));
    CerrarConexion();
    GestionActual = 2026;
    Libro();
  }
  void cleanup() {
    const QStringList inesperados = rm::Inesperados();
    const int pendientes = rm::Pendientes();
    rm::Limpiar();
    rm::Desactivar();
    FrmOtrMnuFij::Ventana().CerrarMenu();
    apoyo::TerminarVentana(ventana_, entorno_);
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // The four charts offered above "&Nuevo"; each fills its grid, and the
  // caption names it.
  void graficas_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QList<QStringList>>("filas");
    const QStringList meses{" Ene", " Feb", " Mar", " Abr", " May", " Jun",
                            " Jul", " Ago", " Sep", " Oct", " Nov", " Dic"};
    // Used: supply 1 by receipts, 2 by an issue only, 5 by a write-off of
    // another year; 3 never; the inactive 4 not at all; no reagent.
    QTest::newRow("uso") << "MnuOpcNr1"
                         << "Uno"
                         << "Uso de Suministros"
                         << QStringList{" Nro", " Selección", " Seleccionados Total", " Seleccionados Utilizados",
                                        " Seleccionados NO Utilizados"}
                         << QList<QStringList>{{"1", "Suministros", "4", "3", "1"},
                                               {"1", "Medicamentos", "3", "3", "0"},
                                               {"1", "Insumos", "1", "0", "1"},
                                               {"1", "Reactivos", "0", "0", "0"}};
    // Lines of the 2026 reports per kind: January 1, 2, 3; February 1, 5.
    QTest::newRow("tendencia") << "MnuOpcNr2"
                               << "Dos"
                               << "Tendencia de Uso de Suministros" << QStringList{" Suministros", " Sgs"} + meses
                               << QList<QStringList>{Meses({"Medicamentos Esenciales", "MedEse"}, {{1, "1"}, {2, "2"}}),
                                                     Meses({"Insumos Esenciales", "InsEse"}, {{1, "1"}}),
                                                     Meses({"Medicamentos NO Esenciales", "MedNoe"}, {{1, "1"}})};
    // Receipts and positives of 2026 only; flags 2, 1, 0 and Null in
    // descending order, each a row; the issue and the write-off not counted.
    QTest::newRow("genéricos") << "MnuOpcNr3"
                               << "Tres"
                               << "Lotes Genéricos" << QStringList{" Genérico", " Total"} + meses
                               << QList<QStringList>{Meses({"NO", "1"}, {{12, "1"}}),
                                                     Meses({"SI", "3"}, {{1, "2"}, {3, "1"}}),
                                                     Meses({"NO", "1"}, {{3, "1"}}), Meses({"NO", "1"}, {{7, "1"}})};
    QTest::newRow("nacionales") << "MnuOpcNr4"
                                << "Cuatro"
                                << "Lotes Nacionales" << QStringList{" Nacional", " Total"} + meses
                                << QList<QStringList>{Meses({"NO", "1"}, {{3, "1"}}),
                                                      Meses({"SI", "3"}, {{1, "2"}, {3, "1"}}),
                                                      Meses({"NO", "1"}, {{7, "1"}}), Meses({"NO", "1"}, {{12, "1"}})};
  }
  void graficas() {
    QFETCH(QString, elemento);
    QFETCH(QString, opcion);
    QFETCH(QString, nombre);
    QFETCH(QStringList, titulos);
    QFETCH(QList<QStringList>, filas);
    FrmAlmGra* v = Cargada(elemento);
    QVERIFY(v);
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados()[0].menu, QStringLiteral("MnuOpc"));
    QCOMPARE(rm::Mostrados()[0].contenido, (QStringList{"Uso de Suministros", "Tendencia de Uso de Suministros",
                                                        "Lotes Genéricos", "Lotes Nacionales"}));
    // Four items of 320 twips and 40 more above "&Nuevo".
    QCOMPARE(rm::Mostrados()[0].posicion,
             v->mapToGlobal(QPoint(v->CmdNuevo->x(), (v->CmdNuevo->y() * 15 - 4 * 320 - 40) / 15)));
    QCOMPARE(OpcionActual, QStringLiteral("AlmGra"));
    QCOMPARE(v->OpcionGrafica, opcion);
    QCOMPARE(v->windowTitle(), kTitulo + QStringLiteral(" (") + nombre + QLatin1Char(')'));
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\AlmGraNr%1.jpg").arg(elemento.right(1)));
    QStringList cabecera;
    for (int c = 0; c < v->VfxGra->Cols(); ++c) cabecera << v->VfxGra->TextMatrix(0, c);
    QCOMPARE(cabecera, titulos);
    QCOMPARE(Filas(*v->VfxGra), filas);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmAlmGra"), cortados)));
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // "Datos": the chart's data template from row 10, the facility in the
  // header cells of its layout, the grid columns where the layout puts them.
  void imprimirDatos_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<int>("columnaRed");
    QTest::addColumn<QList<int>>("columnas");  // grid column of sheet column 1, 2, …; -1 nothing
    QList<int> tendencia{0}, lotes;
    for (int c = 2; c <= 13; ++c) tendencia << c;
    for (int c = 0; c <= 13; ++c) lotes << c;
    QTest::newRow("uso") << "MnuOpcNr1"
                         << "AlmGraUsoDat_" << 4 << QList<int>{1, 2, 3, 4, -1};
    QTest::newRow("tendencia") << "MnuOpcNr2"
                               << "AlmGraTusDat_" << 9 << tendencia + QList<int>{-1};
    QTest::newRow("genéricos") << "MnuOpcNr3"
                               << "AlmGraGenDat_" << 9 << lotes + QList<int>{-1};
    QTest::newRow("nacionales") << "MnuOpcNr4"
                                << "AlmGraNacDat_" << 9 << lotes + QList<int>{-1};
  }
  void imprimirDatos() {
    QFETCH(QString, elemento);
    QFETCH(QString, plantilla);
    QFETCH(int, columnaRed);
    QFETCH(QList<int>, columnas);
    FrmAlmGra* v = Cargada(elemento);
    QVERIFY(v);
    rm::Elegir(QStringLiteral("MnuImpDat"));
    v->CmdImprimir->click();
    QCOMPARE(rm::Mostrados().last().menu, QStringLiteral("MnuImp"));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY2(QFileInfo(escritos.first()).fileName().startsWith(plantilla), qPrintable(escritos.first()));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(!libro.protegida);
    QCOMPARE(libro.Celda(5, 2), QStringLiteral("LA PAZ"));
    QCOMPARE(libro.Celda(5, columnaRed), QStringLiteral("RED NORTE"));
    QCOMPARE(libro.Celda(6, 2), QStringLiteral("EL ALTO"));
    QCOMPARE(libro.Celda(6, columnaRed), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(7, 2), QStringLiteral("Luis Paz Soto"));
    const Grilla& g = *v->VfxGra;
    for (int f = 1; f < g.Rows(); ++f) {
      QStringList esperada;
      for (int c : columnas) esperada << (c < 0 ? QString() : g.TextMatrix(f, c));
      QCOMPARE(libro.Fila(9 + f, columnas.size()), esperada);
    }
    // The dispenser below the rows (two prepared rows, more inserted).
    const int ultima = 9 + std::max(2, g.Rows() - 1) + 2;
    QCOMPARE(libro.Celda(ultima, 2), QStringLiteral("Ana Rojas Vaca"));
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QCOMPARE(v->focusWidget(), v->CmdImprimir);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // "Gráfica": the chart template of the chart, both lot charts under one
  // print key; the chart is shown.
  void imprimirGrafica_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("plantilla");
    QTest::newRow("uso") << "MnuOpcNr1"
                         << "AlmGraUsoGra_";
    QTest::newRow("nacionales") << "MnuOpcNr4"
                                << "AlmGraNacGra_";
  }
  void imprimirGrafica() {
    QFETCH(QString, elemento);
    QFETCH(QString, plantilla);
    FrmAlmGra* v = Cargada(elemento);
    QVERIFY(v);
    rm::Elegir(QStringLiteral("MnuImpGra"));
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    QCOMPARE(vistas::Mostradas().first().graficos, 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(plantilla));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.protegida);
    QCOMPARE(libro.Celda(elemento == QLatin1String("MnuOpcNr1") ? 6 : 2, 1),
             v->VfxGra->TextMatrix(1, elemento == QLatin1String("MnuOpcNr1") ? 1 : 0));
    QVERIFY(v->isEnabled());
  }

  // A year without saved monthly reports: an empty trend, whose printing is
  // refused before any menu.
  void tendenciaSinInformes() {
    GestionActual = 2024;
    FrmAlmGra* v = Cargada(QStringLiteral("MnuOpcNr2"));
    QVERIFY(v);
    QCOMPARE(v->VfxGra->Rows(), 1);
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("No hay registros para imprimir."));
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // Menus closed without a choice: "&Nuevo" keeps the window locked with the
  // caption of load; "&Imprimir" prints nothing.
  void menusDescartados() {
    ventana_ = apoyo::AbrirPorClave<FrmAlmGra>("AlmGra");
    FrmAlmGra* v = ventana_;
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), kTitulo);
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\AlmGra.jpg"));
    rm::Descartar();
    v->CmdNuevo->click();
    QCOMPARE(v->OpcionGrafica, QStringLiteral("0"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->windowTitle(), kTitulo);
    QVERIFY(v->CmdNuevo->hasFocus());
    QVERIFY(!v->CmdImprimir->isEnabled());

    rm::Elegir(QStringLiteral("MnuOpcNr3"));
    v->CmdNuevo->click();
    rm::Descartar();
    v->CmdImprimir->click();
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    QVERIFY(vistas::Mostradas().isEmpty());
    QVERIFY(v->CmdImprimir->hasFocus());
    QCOMPARE(v->VfxGra->Rows(), 5);
  }

  // Another chart takes "&Cancelar" and "&Nuevo" again; a second
  // "&Cancelar" closes the window.
  void cancelarYOtraGrafica() {
    FrmAlmGra* v = Cargada(QStringLiteral("MnuOpcNr1"));
    QVERIFY(v);
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxGra->Rows(), 0);
    QVERIFY(!v->CmdImprimir->isEnabled());
    QCOMPARE(v->windowTitle(), kTitulo + QStringLiteral(" (Uso de Suministros)"));
    rm::Elegir(QStringLiteral("MnuOpcNr4"));
    v->CmdNuevo->click();
    QCOMPARE(v->VfxGra->TextMatrix(0, 0), QStringLiteral(" Nacional"));
    QCOMPARE(v->VfxGra->Rows(), 5);
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana_.isNull());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmGra);
#include "tst_frm_alm_gra.moc"
