// The rational-use charts as a person uses them: opened by the key
// "UsoGra", "&Nuevo" offers the services and the diagnoses chart above the
// button; each loads a row for its source and one per active programme of
// its type; "&Imprimir" prints the data sheet or the chart of shares.
//
// The figures are worked by hand from Seleccion() below.

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include "almacen/GraficasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoGra.h"
#include "dispensacion/VentanasDispensacion.h"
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

const QString kTitulo = QStringLiteral("Uso Racional > Gráficas");

// Programmes: 7 "TB" (type 3, active), 8 "MAL" (type 3, inactive), 9 "CHA"
// and 10 "VIH" (type 2, active).
// Services (source/programme, active, lines): 1 S/0 yes 1; 2 S/0 yes 0;
// 3 S/0 no 2 (used but no longer selected); 4 P/7 yes 1; 5 P/7 yes 2;
// 6 P/8 yes 1; 7 P/9 yes 1.
// Diagnoses: the placeholder 0 (V/0, active, no line); 11 V/0 yes 1; 12 V/0
// no 1; 13 P/9 yes 0; none of VIH.
void Seleccion() {
  QVERIFY(AbrirBaseLocal());
  {
    Transaccion t;
    for (const auto& [id, sigla, tipo, activo] : std::initializer_list<std::tuple<int, const char*, int, int>>{
             {7, "TB", 3, 1}, {8, "MAL", 3, 0}, {9, "CHA", 2, 1}, {10, "VIH", 2, 1}})
      InsertarFila("TblProgramas",
                   {{"PrgId", id}, {"PrgNom", sigla}, {"PrgSgs", sigla}, {"PrgTip", tipo}, {"PrgAct", activo}});
    int salida = 0;
    for (const auto& [id, fuente, programa, activo, lineas] :
         std::initializer_list<std::tuple<int, int, int, int, int>>{{1, 1, 0, 1, 1},
                                                                    {2, 1, 0, 1, 0},
                                                                    {3, 1, 0, 0, 2},
                                                                    {4, 2, 7, 1, 1},
                                                                    {5, 2, 7, 1, 2},
                                                                    {6, 2, 8, 1, 1},
                                                                    {7, 2, 9, 1, 1}}) {
      InsertarFila("TblPrestacion", {{"PreId", id},
                                     {"PreCod", QString("P%1").arg(id)},
                                     {"FinId", fuente},
                                     {"PrgId", programa},
                                     {"PreAct", activo}});
      for (int l = 0; l < lineas; ++l)
        InsertarFila("TblRelSalPre", {{"SalId", ++salida}, {"PreId", id}, {"RelNro", 1}});
    }
    for (const auto& [id, fuente, programa, activo, lineas] :
         std::initializer_list<std::tuple<int, int, int, int, int>>{
             {11, 3, 0, 1, 1}, {12, 3, 0, 0, 1}, {13, 2, 9, 1, 0}}) {
      InsertarFila("TblDiagnosticos", {{"DiaId", id},
                                       {"DiaCod", QString("D%1").arg(id)},
                                       {"FinId", fuente},
                                       {"PrgId", programa},
                                       {"DiaAct", activo}});
      for (int l = 0; l < lineas; ++l)
        InsertarFila("TblRelSalDia", {{"SalId", ++salida}, {"DiaId", id}, {"RelNro", 1}});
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

}  // namespace

class PruebaFrmUsoGra : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoGra> ventana_;

  FrmUsoGra* Cargada(const QString& elemento) {
    ventana_ = apoyo::AbrirPorClave<FrmUsoGra>("UsoGra");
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
    RegistrarVentanasDispensacion();
    vistas::Limpiar();
    respuestas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    EjecutarSql(
        QStringLiteral("INSERT OR IGNORE INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'LA PAZ', 'LP')"));
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET DepCod = '1', AdmRed = 'RED NORTE', AdmMun = 'EL ALTO'"));
    CerrarConexion();
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("Programas");
    FinanciamientoV = QStringLiteral("Vida");
    Seleccion();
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

  // Each chart: the source row, then the active programmes of its type; an
  // item no longer selected is not counted as used, so "NO Utilizados" is
  // never negative; a programme of the type without selected items reads 0.
  void graficas_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<bool>("sinProgramas");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("cabecera");
    QTest::addColumn<QList<QStringList>>("filas");
    const QStringList servicios{" Nro", " Fuente de Reposición", " Servicios Seleccionados", " Servicios Utilizados",
                                " Servicios NO Utilizados"};
    const QStringList diagnosticos{" Nro", " Fuente de Reposición", " Diagnósticos Seleccionados",
                                   " Diagnósticos Utilizados", " Diagnósticos NO Utilizados"};
    QTest::newRow("servicios") << "MnuOpcNr1" << false << "Uso de Servicios" << servicios
                               << QList<QStringList>{{"Fila", "Servicios SUS", "2", "1", "1"},
                                                     {"Fila", "Servicios Programas (TB)", "2", "2", "0"}};
    QTest::newRow("servicios sin programas") << "MnuOpcNr1" << true << "Uso de Servicios" << servicios
                                             << QList<QStringList>{{"Fila", "Servicios SUS", "2", "1", "1"}};
    // The placeholder diagnosis is one of the selected of V.
    QTest::newRow("diagnósticos") << "MnuOpcNr2" << false << "Uso de Diagnósticos" << diagnosticos
                                  << QList<QStringList>{{"Fila", "Diagnósticos Vida", "2", "1", "1"},
                                                        {"Fila", "Diagnósticos Programas (CHA)", "1", "0", "1"},
                                                        {"Fila", "Diagnósticos Programas (VIH)", "0", "0", "0"}};
  }
  void graficas() {
    QFETCH(QString, elemento);
    QFETCH(bool, sinProgramas);
    QFETCH(QString, titulo);
    QFETCH(QStringList, cabecera);
    QFETCH(QList<QStringList>, filas);
    if (sinProgramas) {
      QVERIFY(AbrirBaseLocal());
      EjecutarSql(QStringLiteral("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgTip = 3"));
      CerrarConexion();
    }
    FrmUsoGra* v = Cargada(elemento);
    QVERIFY(v);
    QCOMPARE(rm::Mostrados()[0].contenido, (QStringList{"Uso de Servicios", "Uso de Diagnósticos"}));
    QCOMPARE(rm::Mostrados()[0].posicion, v->mapToGlobal(QPoint(v->CmdNuevo->x(), (v->CmdNuevo->y() * 15 - 680) / 15)));
    QCOMPARE(OpcionActual, QStringLiteral("UsoGra"));
    QCOMPARE(v->windowTitle(), kTitulo + QStringLiteral(" (") + titulo + QLatin1Char(')'));
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\UsoGraNr%1.jpg").arg(elemento.right(1)));
    QStringList titulos;
    for (int c = 0; c < v->VfxGra->Cols(); ++c) titulos << v->VfxGra->TextMatrix(0, c);
    QCOMPARE(titulos, cabecera);
    QCOMPARE(Filas(*v->VfxGra), filas);
    QCOMPARE(v->VfxGra->ColWidth(0), 0);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(!v->CmdNuevo->isEnabled());
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmUsoGra"), cortados)));
  }

  // "Datos" of the services: the facility's header and the rows from 10,
  // grid columns 1 to 4 in A to D.
  void imprimirDatos() {
    FrmUsoGra* v = Cargada(QStringLiteral("MnuOpcNr1"));
    QVERIFY(v);
    rm::Elegir(QStringLiteral("MnuImpDat"));
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(QStringLiteral("UsoGraPreDat_")));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(!libro.protegida);
    QCOMPARE(libro.Celda(5, 4), QStringLiteral("RED NORTE"));
    QCOMPARE(libro.Celda(6, 4), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Fila(9, 4), (QStringList{"Fuente de Reposición", "Servicios Seleccionados", "Servicios Utilizados",
                                            "Servicios NO Utilizados"}));
    QCOMPARE(libro.Fila(10, 5), (QStringList{"Servicios SUS", "2", "1", "1", ""}));
    QCOMPARE(libro.Fila(11, 5), (QStringList{"Servicios Programas (TB)", "2", "2", "0", ""}));
    QCOMPARE(libro.Celda(13, 2), QStringLiteral("Ana Rojas Vaca"));
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QVERIFY(v->isEnabled());
  }

  // "Gráfica" of the diagnoses: of the selected, the shares used and not
  // used from row 6; a row with nothing selected 0 and 0; the third row
  // inserted between the prepared two.
  void imprimirGrafica() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblDiagnosticos", {{"DiaId", 14}, {"DiaCod", "D14"}, {"FinId", 3}, {"PrgId", 0}, {"DiaAct", 1}});
    CerrarConexion();
    FrmUsoGra* v = Cargada(QStringLiteral("MnuOpcNr2"));
    QVERIFY(v);
    rm::Elegir(QStringLiteral("MnuImpGra"));
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(QStringLiteral("UsoGraDiaGra_")));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.protegida);
    QCOMPARE(libro.Fila(6, 3), (QStringList{"Diagnósticos Vida", "0.333", "0.667"}));
    QCOMPARE(libro.Fila(7, 3), (QStringList{"Diagnósticos Programas (CHA)", "0", "1"}));
    QCOMPARE(libro.Fila(8, 3), (QStringList{"Diagnósticos Programas (VIH)", "0", "0"}));
    QVERIFY(v->isEnabled());
  }

  // The grid's menu counts the source and programme rows and four columns.
  void menuDeLaGrilla() {
    FrmUsoGra* v = Cargada(QStringLiteral("MnuOpcNr2"));
    QVERIFY(v);
    rm::Descartar();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxGra->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxGra->viewport(), &menu);
    QVERIFY(rm::Mostrados().last().contenido.contains(QStringLiteral("Número de Filas: 3")));
    QVERIFY(rm::Mostrados().last().contenido.contains(QStringLiteral("Número de Columnas: 4")));
  }

  // A chart template that cannot be found is reported by the export; the
  // window stays usable and a "Datos" print still works afterwards.
  void plantillaQueFalta() {
    GraficaVentana g;
    g.elemento = QStringLiteral("Uso de Suministros");
    g.clave = QStringLiteral("AlmGraUso");
    g.plantillaDatos = QStringLiteral("\\Graficas\\AlmGraUsoDat.kvx");
    g.plantillaGrafica = QStringLiteral("\\Graficas\\NoHayGra.kvx");
    g.cargar = almacen::CargarUsoSuministros;
    VentanaGraficas v({QStringLiteral("FrmPrueba"), kTitulo, QStringLiteral("UsoGra"), {g}});
    apoyo::MostrarActiva(&v);
    rm::Elegir(QStringLiteral("MnuOpcNr1"));
    v.CmdNuevo->click();
    QCOMPARE(v.VfxGra->Rows(), 5);
    respuestas::Aceptar();
    rm::Elegir(QStringLiteral("MnuImpGra"));
    v.CmdImprimir->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.startsWith(QStringLiteral("No se puede imprimir esta gráfica")));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    QVERIFY(v.isEnabled());
    QCOMPARE(ColorFondo(v.CmdImprimir), colores::Amarillo);
    rm::Elegir(QStringLiteral("MnuImpDat"));
    v.CmdImprimir->click();
    QCOMPARE(prueba::ReportesEscritos(entorno_).size(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoGra);
#include "tst_frm_uso_gra.moc"
