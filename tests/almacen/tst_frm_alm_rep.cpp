// The viewer of saved receipts and adjustments as a person uses it: opened
// by its key from the menu, locked; a document handed over by the document
// list (its load methods, called as the list calls them) shows its header,
// its lot lines and the total; the search row narrows the lines; the print
// writes the lines on show with the report key's header; "&Cancelar" empties
// the window and a second one closes it.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "DocumentosPrueba.h"
#include "almacen/FrmAlmRep.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;

using namespace documentos_prueba;

class PruebaFrmAlmRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAlmRep> ventana_;

  FrmAlmRep* Abrir(const QString& clave) {
    ventana_ = apoyo::AbrirPorClave<FrmAlmRep>(clave);
    return ventana_;
  }

  // The document of the key, handed over as the list hands its row.
  static void Cargar(FrmAlmRep* v, const QString& clave) {
    if (clave == "AlmRepEnt")
      v->CargarEntrada(1, "E-100", "P", "SM", "CEASS", "ANA ROCA LUNA", "05/03/2026", 1);
    else if (clave == "AlmRepPos")
      v->CargarPositivo(2, "P-200", "P", "SM", "DONACION", "CEASS", "ANA ROCA LUNA", "05/03/2026", 0);
    else
      v->CargarNegativo(3, "3", "P", "SM", "VENCIMIENTO", "HOSPITAL NORTE", "ANA ROCA LUNA", "05/03/2026", 0);
  }

  prueba::LibroLeido Imprimir(FrmAlmRep* v) {
    const QDir carpeta(entorno_.Ruta("Reportes"));
    for (const QString& viejo : carpeta.entryList({"*.xlsx"}, QDir::Files)) QFile::remove(carpeta.filePath(viejo));
    v->CmdImprimir->click();
    const QStringList escritos = carpeta.entryList({"*.xlsx"}, QDir::Files);
    if (escritos.size() != 1) {
      qWarning() << "reportes escritos:" << escritos << apoyo::TextosCuadros(respuestas::Mostrados());
      return {};
    }
    return prueba::LeerXlsx(carpeta.filePath(escritos.first()));
  }

  static void Buscar(FrmAlmRep* v, const QString& columna, const QStringList& textos) {
    apoyo::Elegir(v->CboCol, columna);
    if (v->TxtBus->isVisibleTo(v)) {
      apoyo::Reescribir(v->TxtBus, textos.value(0));
    } else {
      QLineEdit* cajas[] = {v->TxtBu1, v->TxtBu2, v->TxtBu3};
      for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], textos.value(i));
    }
    v->CmdBuscar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    FijarVentanaPrincipal(&principal_);
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    vistas::Limpiar();
    respuestas::Limpiar();
    UsuarioActual = 7;
    OpcionBusqueda = 0;
    TextosReporte.fill(QString());
    Catalogos();
    Documentos();
  }
  void cleanup() {
    apoyo::TerminarVentana(ventana_, entorno_);
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    CargandoRegistro = false;
  }

  // Each key: caption, header rows, lines, total; the print through its
  // report key and template (the write-off as a negative adjustment), the
  // receipt leaving entry 7 as it was.
  void cadaClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("filasCabecera");
    QTest::addColumn<QStringList>("celdas");
    QTest::newRow("entradas") << "AlmRepEnt"
                              << "Almacenamiento > Reportes > Entradas" << 5
                              << QStringList{"I3=1",
                                             "G5=E-100",
                                             "D7=05/03/2026",
                                             "B9=CEASS",
                                             "E9=ANA ROCA LUNA",
                                             "I15=1012",
                                             "B17=DONACION DEL MUNICIPIO"};
    QTest::newRow("positivos") << "AlmRepPos"
                               << "Almacenamiento > Reportes > Ajustes Positivos" << 6
                               << QStringList{"I3=2", "G3=P-200", "G5=DONACION", "B9=CEASS", "E9=ANA ROCA LUNA"};
    QTest::newRow("negativos") << "AlmRepNeg"
                               << "Almacenamiento > Reportes > Ajustes Negativos" << 6
                               << QStringList{"I3=3", "G3=3", "G5=VENCIMIENTO", "B9=HOSPITAL NORTE"};
    QTest::newRow("baja de botiquín") << "DisRepNeg"
                                      << "Distribución > Reportes > Ajustes Negativos" << 6
                                      << QStringList{"I3=3", "G5=VENCIMIENTO", "B9=HOSPITAL NORTE"};
  }
  void cadaClave() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(int, filasCabecera);
    QFETCH(QStringList, celdas);
    FrmAlmRep* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QVERIFY(!v->CmdImprimir->isEnabled());
    Cargar(v, clave);
    QCOMPARE(v->VfxCab->Rows(), filasCabecera);
    QCOMPARE(v->VfxCab->TextMatrix(2, 0), QStringLiteral("Fecha:"));
    QCOMPARE(v->VfxRep->Rows(), 4);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 4), (QStringList{"P-1", "P-2", "J-1"}));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("1,012.00"));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Suministro"));
    QVERIFY(!v->CmdNuevo->isEnabled());
    TextosReporte[7] = QStringLiteral("anterior");
    const prueba::LibroLeido libro = Imprimir(v);
    QVERIFY(libro.valido);
    for (const QString& celda : celdas) QCOMPARE(libro.celdas.value(celda.section('=', 0, 0)), celda.section('=', 1));
    QCOMPARE(TextosReporte[7], clave == "AlmRepEnt" ? QStringLiteral("anterior") : QStringLiteral("ANA ROCA LUNA"));
    QCOMPARE(libro.Fila(14, 9),
             (QStringList{"I0020", "JERINGA", "DESCARTABLE", "5 ml", "J-1", "31/05/2027", "6", "2", "12"}));
  }

  // The searches: each column's rule, the expiry by day, month and year as
  // prefixes, nothing found; the print after a search has the lines found
  // and their total.
  void busquedas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("lotes");
    QTest::newRow("código") << "Código" << QStringList{"m01"} << QStringList{"P-1", "P-2"};
    QTest::newRow("nombre sin acento") << "Suministro" << QStringList{"jeringá"} << QStringList{"J-1"};
    QTest::newRow("forma") << "Suministro" << QStringList{"", "tab"} << QStringList{"P-1", "P-2"};
    QTest::newRow("esencial") << "Suministro Esencial" << QStringList{} << QStringList{"P-1", "P-2"};
    QTest::newRow("no esencial") << "Suministro NO Esencial" << QStringList{} << QStringList{"J-1"};
    QTest::newRow("lote") << "Nº de Lote" << QStringList{"p-2"} << QStringList{"P-2"};
    QTest::newRow("día 1: 1 y 10 a 19") << "Fecha de Vencimiento" << QStringList{"1"} << QStringList{"P-1", "J-1"};
    QTest::newRow("mes 1") << "Fecha de Vencimiento" << QStringList{"", "1"} << QStringList{"P-1"};
    QTest::newRow("año 20: 2000 a 2099") << "Fecha de Vencimiento" << QStringList{"", "", "20"}
                                         << QStringList{"P-1", "J-1"};
    QTest::newRow("% es un carácter") << "Nº de Lote" << QStringList{"%"} << QStringList{};
  }
  void busquedas() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, lotes);
    // Expiries 15/01/2027 (P-1), 29/02/2128 (P-2), 01/05/2027 (J-1).
    Sql("UPDATE TblLotes SET LotVto = '2027-01-15' WHERE LotId = 2");
    Sql("UPDATE TblLotes SET LotVto = '2128-02-29' WHERE LotId = 3");
    Sql("UPDATE TblLotes SET LotVto = '2027-05-01' WHERE LotId = 1");
    FrmAlmRep* v = Abrir("AlmRepEnt");
    Cargar(v, "AlmRepEnt");
    if (lotes.isEmpty()) respuestas::Aceptar();
    Buscar(v, columna, textos);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 4), lotes);
    if (lotes.isEmpty()) {
      QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
               QStringList{QStringLiteral("No hay suministros con esa búsqueda.")});
      return;
    }
    const prueba::LibroLeido libro = Imprimir(v);
    QVERIFY(libro.valido);
    QStringList impresos;
    for (int i = 0; i < lotes.size(); ++i) impresos << libro.Celda(12 + i, 5);
    QCOMPARE(impresos, lotes);
    // The total below the lines found (a single line takes the spare row).
    QCOMPARE(libro.Celda(12 + int(lotes.size()), 9).toDouble(), v->TxtTot->text().remove(',').toDouble());
  }

  // The total's two formats: up to 999 plain, above with thousands.
  void formatoDelTotal_data() {
    QTest::addColumn<QString>("costo");
    QTest::addColumn<QString>("total");
    // 950 + 20 × the cost of lot P-2 + 12.
    QTest::newRow("999.5") << "1.875"
                           << "999.50";
    QTest::newRow("1000") << "1.9"
                          << "1,000.00";
  }
  void formatoDelTotal() {
    QFETCH(QString, costo);
    QFETCH(QString, total);
    Sql("UPDATE TblLotes SET LotCos = ? WHERE LotId = 3", {costo});
    FrmAlmRep* v = Abrir("AlmRepEnt");
    Cargar(v, "AlmRepEnt");
    QCOMPARE(v->TxtTot->text(), total);
  }

  // "&Cancelar" with a document empties the window; the second closes it.
  void cancelar() {
    FrmAlmRep* v = Abrir("AlmRepPos");
    Cargar(v, "AlmRepPos");
    v->CmdCancelar->click();
    QVERIFY(v->TxtDoc->text().isEmpty());
    QCOMPARE(v->VfxRep->Rows(), 0);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!ventana_);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmRep);
#include "tst_frm_alm_rep.moc"
