// The layers of the source tree: the platform layer (src/plataforma) and the
// data layer (src/datos) sit under every window, so neither may include a
// header of the interface, the shell or a subsystem folder. The check reads
// every source file of the two lower folders.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "apoyo/Pruebas.h"

namespace {

const QStringList kCapasBajas = {"plataforma", "datos"};
// The folders above them: the interface, the shell and every subsystem
// folder of the layout, whether or not it holds code yet.
const QStringList kCapasAltas = {"interfaz",     "shell",    "catalogos",     "seleccion",      "almacen",
                                 "dispensacion", "distribucion", "informes", "exportar",      "listas",
                                 "programacion", "administracion", "actualizacion", "intercambio"};

// "archivo: línea" for every include of a lower-layer file that names a
// higher folder: one of the layout or any other folder of the tree.
QStringList InclusionesProhibidas(const QString& raiz) {
  QStringList altas = kCapasAltas;
  for (const QString& carpeta : QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!kCapasBajas.contains(carpeta) && !altas.contains(carpeta)) altas << carpeta;
  }
  static const QRegularExpression inclusion(QStringLiteral("^\\s*#\\s*include\\s*[\"<]([A-Za-z_]+)/"));
  QStringList faltas;
  for (const QString& capa : kCapasBajas) {
    QDirIterator it(raiz + QLatin1Char('/') + capa, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString ruta = it.next();
      QFile f(ruta);
      if (!f.open(QIODevice::ReadOnly)) {
        faltas << ruta + QStringLiteral(": no se pudo leer");
        continue;
      }
      const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
      for (const QString& linea : lineas) {
        const auto m = inclusion.match(linea);
        if (m.hasMatch() && altas.contains(m.captured(1))) {
          faltas << QDir(raiz).relativeFilePath(ruta) + QStringLiteral(": ") + linea.trimmed();
        }
      }
    }
  }
  return faltas;
}

}  // namespace

class PruebaCapas : public QObject {
  Q_OBJECT

 private slots:
  void arbolRespetaLasCapas() {
    QVERIFY(QDir(QStringLiteral(TALVO_FUENTES "/datos")).exists());
    const QStringList faltas = InclusionesProhibidas(QStringLiteral(TALVO_FUENTES));
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
  }

  void inclusionSembradaSeDetecta_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("prohibida");
    QTest::newRow("datos incluye interfaz") << "datos/Malo.cpp" << "#include \"interfaz/Mensajes.h\"" << true;
    QTest::newRow("plataforma incluye shell") << "plataforma/Malo.h" << "#  include <shell/FrmMdi.h>" << true;
    QTest::newRow("datos incluye subsistema") << "datos/Malo.cpp" << "#include \"catalogos/X.h\"" << true;
    QTest::newRow("datos incluye plataforma") << "datos/Bueno.cpp" << "#include \"plataforma/Grilla.h\"" << false;
    QTest::newRow("interfaz incluye shell") << "interfaz/Bueno.cpp" << "#include \"shell/FrmMdi.h\"" << false;
    QTest::newRow("cabecera de Qt") << "datos/Bueno.cpp" << "#include <QtSql/QSqlQuery>" << false;
    QTest::newRow("otra carpeta del árbol") << "datos/Malo.cpp" << "#include \"nueva/X.h\"" << true;
  }

  void inclusionSembradaSeDetecta() {
    QFETCH(QString, archivo);
    QFETCH(QString, linea);
    QFETCH(bool, prohibida);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkpath(QFileInfo(archivo).path());
    QDir(dir.path()).mkpath(QStringLiteral("plataforma"));
    QDir(dir.path()).mkpath(QStringLiteral("datos"));
    QDir(dir.path()).mkpath(QStringLiteral("nueva"));
    apoyo::EscribirArchivo(dir.filePath(archivo), ("// x\n" + linea + "\n").toUtf8());
    QCOMPARE(InclusionesProhibidas(dir.path()).size(), prohibida ? 1 : 0);
  }
};

REGISTRAR_PRUEBA(PruebaCapas);
#include "tst_capas.moc"
