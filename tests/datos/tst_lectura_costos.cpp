// Costs are kept as text (SelCos, LotCos, PreCos, FOPOCos…), and older rows
// and typed costs carry a decimal comma: a statement that computes with one
// must read it through LeerCostoSql, as the database's own arithmetic and a
// plain CAST read "10,50" as 10. The check reads the SQL texts of every
// source file of the tree (the string literals, once the columns handed to
// LeerCostoSql are set aside) and finds no cost column under arithmetic, a
// cast or an aggregate. The rule is tried first on statements that break it
// and statements that keep it.

#include <QDirIterator>
#include <QRegularExpression>

#include "apoyo/Pruebas.h"

namespace {

const QString kColumnas = QStringLiteral(
    "(?:MedCos|InsCos|ReaCos|PreCos|SelCos|DiaCos|SalCos|SalTot|RelCos|LotCos|MovCos|MovVal|MvbCos|MvbVal|DisCos|"
    "FOPOCos|FOPOSum|CotCos)");

// The SQL texts of a source: its string literals, each apart, without the
// columns read by LeerCostoSql and without comment lines.
QString TextosSql(const QString& fuente) {
  static const QRegularExpression leidas(
      QStringLiteral("LeerCostoSql\\(\\s*(?:QStringLiteral|QLatin1String)?\\(?\\s*\"[^\"]*\"\\s*\\)?\\s*\\)"));
  static const QRegularExpression comentario(QStringLiteral("^\\s*//.*$"), QRegularExpression::MultilineOption);
  static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
  QString texto = fuente;
  texto.remove(comentario);
  texto.replace(leidas, QStringLiteral("LeerCostoSql()"));
  QStringList partes;
  for (auto it = literal.globalMatch(texto); it.hasNext();) partes << it.next().captured(1);
  return partes.join(QLatin1Char(' '));
}

// The places where a cost column is computed with outside the reading.
QStringList CalculosConCosto(const QString& fuente) {
  static const QList<QRegularExpression> reglas = {
      // an operator before the column, or after it
      QRegularExpression(QStringLiteral("[-*/+]\\s*\\(?\\s*(?:\\w+\\.)?%1\\b").arg(kColumnas)),
      QRegularExpression(QStringLiteral("\\b(?:\\w+\\.)?%1\\s*\\)?\\s*[-*/+]").arg(kColumnas)),
      // a cast or an aggregate of it
      QRegularExpression(
          QStringLiteral("\\b(?:CAST|SUM|TOTAL|AVG|ROUND|ABS)\\s*\\(\\s*(?:\\w+\\.)?%1\\b").arg(kColumnas),
          QRegularExpression::CaseInsensitiveOption),
  };
  QStringList hallados;
  const QString sql = TextosSql(fuente);
  for (const QRegularExpression& regla : reglas) {
    for (auto it = regla.globalMatch(sql); it.hasNext();) hallados << it.next().captured(0).simplified();
  }
  return hallados;
}

}  // namespace

class PruebaLecturaCostos : public QObject {
  Q_OBJECT

 private slots:
  void regla_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<bool>("calcula");
    QTest::newRow("producto de texto") << "QStringLiteral(\"a.FOPONro * a.FOPOCos\")" << true;
    QTest::newRow("CAST de texto") << "QStringLiteral(\"printf('%.2f', CAST(b.SelCos AS REAL) * (%1))\")" << true;
    QTest::newRow("suma") << "QStringLiteral(\"SELECT SUM(a.LotCos) FROM TblLotes AS a\")" << true;
    QTest::newRow("columna antes del operador") << "QStringLiteral(\"a.CotCos*a.CotCan\")" << true;
    QTest::newRow("por la lectura") << "QStringLiteral(\"a.FOPONro * \") + LeerCostoSql(QStringLiteral(\"a.FOPOCos\"))"
                                    << false;
    QTest::newRow("mostrada tal cual") << "QStringLiteral(\"SELECT a.SelCos, a.SelNom FROM TblSeleccion AS a\")"
                                       << false;
    QTest::newRow("comparada como texto") << "QStringLiteral(\"a.SelCos <> '0'\")" << false;
    QTest::newRow("en un comentario") << "// SelCos * 2 is wrong\nint x = 1;" << false;
  }
  void regla() {
    QFETCH(QString, fuente);
    QFETCH(bool, calcula);
    QCOMPARE(!CalculosConCosto(fuente).isEmpty(), calcula);
  }

  void fuentesDelPrograma() {
    QStringList faltas;
    int archivos = 0;
    QDirIterator it(QStringLiteral(TALVO_FUENTES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString ruta = it.next();
      ++archivos;
      for (const QString& hallado : CalculosConCosto(QString::fromUtf8(apoyo::LeerArchivo(ruta))))
        faltas << QDir(QStringLiteral(TALVO_FUENTES)).relativeFilePath(ruta) + QStringLiteral(": ") + hallado;
    }
    QVERIFY(archivos > 100);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
  }
};

REGISTRAR_PRUEBA(PruebaLecturaCostos);
#include "tst_lectura_costos.moc"
