// The report layouts that print a window's grid into its template, checked
// against the template itself: every column the template titles above its
// first data row gets the grid's cell, and no title is one of the keys that
// only the windows read (SalId, EntId, PosId, NegId…). Each key is printed
// from a grid whose every cell holds a text, with the start row its window
// passes.

#include <QRegularExpression>

#include "ApoyoExportar.h"
#include "LectorXlsx.h"
#include "exportar/DisenoAdmAce.h"
#include "exportar/DisenoAdmRep.h"
#include "exportar/DisenoAlmRep.h"
#include "exportar/Exportar.h"
#include "plataforma/Hoja.h"
#include "plataforma/VistaHoja.h"

namespace vistas = plataforma::vistas;

namespace {

// A key of the form the tables' keys have: three letters and "Id".
const QRegularExpression kClaveInterna(QStringLiteral("^[A-Z][a-z]{2}Id$"));

// The titled columns of the template's row `fila`: column and title.
QList<QPair<int, QString>> Titulos(const QString& plantilla, int fila) {
  Hoja hoja;
  if (!hoja.AbrirPlantilla(plantilla)) return {};
  QList<QPair<int, QString>> titulos;
  for (int c = 1; c <= hoja.UltimaColumna(); ++c) {
    const QString titulo = hoja.Texto(fila, c).trimmed();
    if (!titulo.isEmpty()) titulos.append({c, titulo});
  }
  return titulos;
}

}  // namespace

class PruebaDisenosGrilla : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    prueba::PrepararEstablecimiento();
    exportar::RegistrarDisenosAlmRep();
    exportar::RegistrarDisenoAdmInd();
    exportar::RegistrarDisenoAdmAce();
  }
  void cleanup() {
    CerrarConexion();
    vistas::Limpiar();
    entorno_.Terminar();
  }

  void columnasDeLaPlantilla_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("filaInicial");
    for (const auto& [clave, fila] : {std::pair{"DudRepKar", 10},
                                      {"DudRepRps", 12},
                                      {"DudRepMed", 10},
                                      {"AdmInd", 10},
                                      {"AdmAce", 13},
                                      {"AlmRepSdo", 10},
                                      {"AlmRepVid", 10},
                                      {"AlmRepDis", 10},
                                      {"UsoRepRaa", 13},
                                      {"UsoRepRaaSum", 13},
                                      {"UsoRepRar", 13},
                                      {"UsoRepRarSum", 13},
                                      {"UsoRepPre", 13},
                                      {"UsoRepPreTra", 15}})
      QTest::newRow(clave) << QString::fromLatin1(clave) << fila;
  }
  void columnasDeLaPlantilla() {
    QFETCH(QString, clave);
    QFETCH(int, filaInicial);
    const QString plantilla = QStringLiteral("\\Reportes\\%1.kvx").arg(clave);
    const auto titulos = Titulos(plantilla, filaInicial - 1);
    QVERIFY2(!titulos.isEmpty(), qPrintable(plantilla));
    for (const auto& [columna, titulo] : titulos)
      QVERIFY2(!kClaveInterna.match(titulo).hasMatch(),
               qPrintable(QStringLiteral("%1 en la columna %2").arg(titulo).arg(columna)));

    // Three data rows: a layout may leave the grid's last row (its totals) out.
    Grilla g;
    prueba::LlenarGrilla(g, 3, 40);
    int fila = filaInicial;
    QVERIFY(ExportarGrillaReporte(g, plantilla, fila, true, clave, false));
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    for (const auto& [columna, titulo] : titulos) {
      QVERIFY2(!libro.Celda(filaInicial, columna).isEmpty(),
               qPrintable(QStringLiteral("\"%1\" (columna %2) queda vacía").arg(titulo).arg(columna)));
    }
  }
};

REGISTRAR_PRUEBA(PruebaDisenosGrilla);
#include "tst_disenos_grilla.moc"
