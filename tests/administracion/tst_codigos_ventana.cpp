// The favourite window codes and their menu paths, in both directions: the
// none entry, exact comparisons, the paths that end in a financing source's
// name (read at each call, the earlier row winning when both sources share a
// name), the one row whose shown path is not the path read back, and the
// window list the favourite rows offer.

#include <QComboBox>
#include <QSet>

#include "administracion/CodigosVentana.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"

class PruebaCodigosVentana : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
  }

  void ruta_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("ruta");
    QTest::newRow("ninguno") << "0"
                             << "Ninguno";
    QTest::newRow("primera") << "SelMedEse"
                             << "Seleccion > Medicamentos > Medicamentos Esenciales";
    QTest::newRow("minusculas") << "selmedese"
                                << "0";
    QTest::newRow("vacio") << ""
                           << "0";
    QTest::newRow("fecha") << "13/12/2026 10:00:00"
                           << "0";
    QTest::newRow("fuente S") << "SelPrePre"
                              << "Seleccion > Servicios > Servicios S";
    QTest::newRow("fuente P") << "AdmRefPrp"
                              << "Administración > Referencias > Lista de Servicios P";
    QTest::newRow("inventario") << "AlmIni"
                                << "Almacenamiento > Iniventario Físico Inicial";
    QTest::newRow("sin item") << "AdmModClaSum"
                              << "Administración > Modificaciones > Clasificaciones > Suministros";
    QTest::newRow("clasif pacientes") << "AdmModClaPac"
                                      << "0";
    QTest::newRow("programas") << "AdmModPrg"
                               << "0";
    QTest::newRow("configuracion") << "AdmHerCon"
                                   << "0";
    QTest::newRow("ultima") << "AdmRefEqu"
                            << "Administración > Referencias > Lista de Equivalencias";
  }
  void ruta() {
    QFETCH(QString, codigo);
    QFETCH(QString, ruta);
    QCOMPARE(ObtenerRutaVentana(codigo), ruta);
  }

  void codigo_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("ninguna") << "Ninguna"
                             << "0";
    QTest::newRow("ninguno") << "Ninguno"
                             << "0";
    QTest::newRow("vacio") << ""
                           << "0";
    QTest::newRow("mostrada de AlmIni") << "Almacenamiento > Iniventario Físico Inicial"
                                        << "0";
    QTest::newRow("reconocida de AlmIni") << "Almacenamiento > Inventario Físico Inicial"
                                          << "AlmIni";
    QTest::newRow("errores") << "Administración > Registros > Errores y Sugerencias"
                             << "0";
    QTest::newRow("botiquines") << "Administración > Modificaciones > Botiquines"
                                << "0";
    QTest::newRow("fuente sin nombre") << "Seleccion > Servicios > Servicios "
                                       << "0";
    QTest::newRow("fuente P") << "Seleccion > Reportes > Lista de Selección de Servicios P"
                              << "SelRepPrp";
    QTest::newRow("mayusculas") << "SELECCION > GRÁFICAS"
                                << "0";
  }
  void codigo() {
    QFETCH(QString, ruta);
    QFETCH(QString, codigo);
    QCOMPARE(ObtenerCodigoVentana(ruta), codigo);
  }

  // The source's name is read at each call: after a rename the stored code
  // shows the new name, and the old path no longer stands for it.
  void fuenteRenombrada() {
    const QString antes = ObtenerRutaVentana("SelPrePre");
    QCOMPARE(ObtenerCodigoVentana(antes), QString("SelPrePre"));
    FinanciamientoS = QStringLiteral("SUS");
    QCOMPARE(ObtenerRutaVentana("SelPrePre"), QString("Seleccion > Servicios > Servicios SUS"));
    QCOMPARE(ObtenerCodigoVentana(antes), QString("0"));
    QCOMPARE(ObtenerCodigoVentana("Seleccion > Servicios > Servicios SUS"), QString("SelPrePre"));
  }

  // Both sources under one name: each pair has one path, and it is read back
  // as the earlier row's code.
  void fuentesIgualesDanLaFilaAnterior() {
    FinanciamientoP = FinanciamientoS;
    QCOMPARE(ObtenerRutaVentana("SelPrePrp"), ObtenerRutaVentana("SelPrePre"));
    QCOMPARE(ObtenerCodigoVentana(ObtenerRutaVentana("SelPrePrp")), QString("SelPrePre"));
    QCOMPARE(ObtenerCodigoVentana(ObtenerRutaVentana("SelRepPrp")), QString("SelRepPre"));
    QCOMPARE(ObtenerCodigoVentana(ObtenerRutaVentana("AdmRefPrp")), QString("AdmRefPrs"));
  }

  // Every code but AlmIni comes back from its own path, and no two codes share one.
  void idaYVuelta() {
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROPIOS");
    const QStringList codigos = CodigosVentana();
    QCOMPARE(codigos.size(), 104);
    QSet<QString> rutas;
    for (const QString& c : codigos) {
      const QString ruta = ObtenerRutaVentana(c);
      rutas.insert(ruta);
      QCOMPARE(ObtenerCodigoVentana(ruta), c == QLatin1String("AlmIni") ? QString("0") : c);
    }
    QCOMPARE(rutas.size(), 104);
  }

  // The list's order: 104 items, the two code-less paths at 69 and 90, the
  // service-report rows before the prescription rows, no item for the
  // classification modifications.
  void lista() {
    const QStringList lista = ListaVentanas();
    QCOMPARE(lista.size(), 104);
    QCOMPARE(lista.first(), QString("Ninguna"));
    QCOMPARE(lista[1], ObtenerRutaVentana("SelMedEse"));
    QCOMPARE(lista[7], QString("Seleccion > Servicios > Servicios S"));
    QCOMPARE(lista[13], QString("Almacenamiento > Inventario Físico Inicial"));
    QCOMPARE(lista[46], ObtenerRutaVentana("UsoPreTra"));
    QCOMPARE(lista[47], ObtenerRutaVentana("UsoRepPreLab"));
    QCOMPARE(lista[51], ObtenerRutaVentana("UsoRepPreTra"));
    QCOMPARE(lista[52], ObtenerRutaVentana("UsoRepPdiPre"));
    QCOMPARE(lista[54], ObtenerRutaVentana("UsoRepPdiSum"));
    QCOMPARE(lista[68], ObtenerRutaVentana("AdmRegRea"));
    QCOMPARE(lista[69], QString("Administración > Registros > Errores y Sugerencias"));
    QCOMPARE(lista[70], ObtenerRutaVentana("AdmClaSum"));
    QCOMPARE(lista[89], ObtenerRutaVentana("AdmModLot"));
    QCOMPARE(lista[90], QString("Administración > Modificaciones > Botiquines"));
    QCOMPARE(lista[91], ObtenerRutaVentana("AdmEliMov"));
    QCOMPARE(lista[103], ObtenerRutaVentana("AdmRefEqu"));
    for (const char* c : {"AdmModClaSum", "AdmModClaPre", "AdmModClaDia"}) {
      QVERIFY(!lista.contains(ObtenerRutaVentana(c)));
    }
    QCOMPARE(QSet<QString>(lista.begin(), lista.end()).size(), 104);

    QComboBox combo;
    CargarComboVentana(combo);
    QCOMPARE(combo.count(), 104);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.itemText(90), lista[90]);
    QVERIFY(!combo.itemData(1).isValid());
  }
};

REGISTRAR_PRUEBA(PruebaCodigosVentana);
#include "tst_codigos_ventana.moc"
