// The layers of the source tree: the table below holds every arrow allowed
// between the folders of src/, and the check reads every include of every
// source file of the tree, resolved to the folder it reaches however it is
// written ("interfaz/X.h", <interfaz/X.h>, "../interfaz/X.h",
// "datos/../interfaz/X.h"). Every arrow of the table goes down the order in
// which src/CMakeLists.txt stacks the folders' libraries, so the table has
// no cycle and the link refuses what the table refuses.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "apoyo/Pruebas.h"

namespace {

// The folders of the layout, in its order, whether or not they hold code
// yet, each with the folders its files may include besides its own.
const QList<std::pair<QString, QStringList>> kFlechas = {
    {"plataforma", {}},
    {"datos", {"plataforma"}},
    {"interfaz", {"plataforma", "datos"}},
    {"shell",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion", "distribucion", "informes", "listas", "programacion", "administracion", "intercambio"}},
    {"catalogos", {"plataforma", "datos", "interfaz", "exportar", "actualizacion"}},
    {"seleccion", {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos"}},
    {"almacen", {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion"}},
    {"dispensacion",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen"}},
    {"distribucion",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion"}},
    {"informes",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion", "distribucion"}},
    {"exportar", {"plataforma", "datos", "interfaz"}},
    {"listas",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion", "distribucion", "informes"}},
    {"programacion",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion", "distribucion", "informes", "listas"}},
    {"administracion",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion", "distribucion", "informes", "listas", "programacion"}},
    {"actualizacion", {"plataforma", "datos", "interfaz", "exportar"}},
    {"intercambio",
     {"plataforma", "datos", "interfaz", "exportar", "actualizacion", "catalogos", "seleccion", "almacen",
      "dispensacion", "distribucion", "informes", "listas", "programacion", "administracion"}},
};

QStringList CarpetasTabla() {
  QStringList carpetas;
  for (const auto& [carpeta, permitidas] : kFlechas) carpetas << carpeta;
  return carpetas;
}

QStringList Permitidas(const QString& carpeta) {
  for (const auto& [origen, permitidas] : kFlechas) {
    if (origen == carpeta) return permitidas;
  }
  return {};
}

// Marks an include that climbs out of src/.
const QString kFuera = QStringLiteral("..");

// The folder of src/ that an include reaches, resolved as the compiler does:
// a quoted name beside the including file first, then from src/. "" for a
// header that is no folder's (Qt's, the system's), kFuera out of src/.
QString CarpetaIncluida(const QDir& raiz, const QString& archivo, const QString& nombre, bool comillas) {
  const QString junto = QFileInfo(archivo).path() + QLatin1Char('/') + nombre;
  const bool relativo = nombre.startsWith(QLatin1String("./")) || nombre.startsWith(QLatin1String("../"));
  const QString destino = QDir::cleanPath(
      comillas && (relativo || QFileInfo::exists(junto)) ? junto : raiz.path() + QLatin1Char('/') + nombre);
  const QString relativa = raiz.relativeFilePath(destino);
  if (relativa == kFuera || relativa.startsWith(QLatin1String("../"))) return kFuera;
  const int barra = relativa.indexOf(QLatin1Char('/'));
  if (barra < 0) return {};
  const QString carpeta = relativa.left(barra);
  return CarpetasTabla().contains(carpeta) || QFileInfo(raiz.filePath(carpeta)).isDir() ? carpeta : QString();
}

// "archivo: línea" for every include of the tree that the table does not
// allow.
QStringList InclusionesProhibidas(const QString& raizTexto) {
  const QDir raiz(raizTexto);
  static const QRegularExpression inclusion(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
  QStringList faltas;
  QDirIterator it(raiz.path(), {"*.h", "*.hpp", "*.cpp", "*.cc", "*.inc", "*.ipp"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    const QString relativa = raiz.relativeFilePath(ruta);
    const int barra = relativa.indexOf(QLatin1Char('/'));
    if (barra < 0) continue;
    const QString origen = relativa.left(barra);
    const QStringList permitidas = Permitidas(origen);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
      faltas << relativa + QStringLiteral(": no se pudo leer");
      continue;
    }
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& linea : lineas) {
      const auto m = inclusion.match(linea);
      if (!m.hasMatch()) continue;
      const QString carpeta = CarpetaIncluida(raiz, ruta, m.captured(2), m.captured(1) == QLatin1String("\""));
      if (carpeta.isEmpty() || carpeta == origen || permitidas.contains(carpeta)) continue;
      faltas << relativa + QStringLiteral(": ") + linea.trimmed();
    }
  }
  return faltas;
}

// The folders of the tree that have no row in the table.
QStringList CarpetasSinLugar(const QString& raiz) {
  QStringList faltas;
  for (const QString& carpeta : QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!CarpetasTabla().contains(carpeta)) faltas << carpeta;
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
    const QStringList sinLugar = CarpetasSinLugar(QStringLiteral(TALVO_FUENTES));
    QVERIFY2(sinLugar.isEmpty(), qPrintable(QStringLiteral("carpetas sin fila en la tabla: ") + sinLugar.join(' ')));
  }

  // Every allowed arrow goes to a folder stacked lower in the libraries of
  // src/CMakeLists.txt (so the table has no cycle), and both know the same
  // folders.
  void tablaSigueElOrdenDeEnlace() {
    const QString texto = QString::fromUtf8(apoyo::LeerArchivo(QStringLiteral(TALVO_FUENTES "/CMakeLists.txt")));
    static const QRegularExpression capas(QStringLiteral("set\\(TALVO_CAPAS\\s([^)]*)\\)"));
    const auto m = capas.match(texto);
    QVERIFY(m.hasMatch());
    const QStringList orden = m.captured(1).simplified().split(QLatin1Char(' '));
    QStringList tabla = CarpetasTabla();
    QStringList ordenadas = orden;
    tabla.sort();
    ordenadas.sort();
    QCOMPARE(ordenadas, tabla);
    for (const auto& [origen, permitidas] : kFlechas) {
      for (const QString& destino : permitidas) {
        QVERIFY2(orden.indexOf(destino) < orden.indexOf(origen), qPrintable(origen + QStringLiteral(" -> ") + destino));
      }
    }
  }

  void inclusionSembradaSeDetecta_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("prohibida");
    QTest::newRow("datos incluye interfaz") << "datos/Malo.cpp"
                                            << "#include \"interfaz/Mensajes.h\"" << true;
    QTest::newRow("plataforma incluye shell") << "plataforma/Malo.h"
                                              << "#  include <shell/FrmMdi.h>" << true;
    QTest::newRow("datos incluye subsistema") << "datos/Malo.cpp"
                                              << "#include \"catalogos/X.h\"" << true;
    QTest::newRow("datos incluye plataforma") << "datos/Bueno.cpp"
                                              << "#include \"plataforma/Grilla.h\"" << false;
    QTest::newRow("interfaz incluye shell") << "interfaz/Malo.cpp"
                                            << "#include \"shell/FrmMdi.h\"" << true;
    QTest::newRow("cabecera de Qt") << "datos/Bueno.cpp"
                                    << "#include <QtSql/QSqlQuery>" << false;
    QTest::newRow("otra carpeta del árbol") << "datos/Malo.cpp"
                                            << "#include \"nueva/X.h\"" << true;
    QTest::newRow("subiendo con ..") << "datos/Malo.cpp"
                                     << "#include \"../interfaz/X.h\"" << true;
    QTest::newRow("bajando con ..") << "interfaz/Bueno.cpp"
                                    << "#include \"../datos/X.h\"" << false;
    QTest::newRow("rodeo por otra carpeta") << "catalogos/Malo.cpp"
                                            << "#include \"datos/../shell/X.h\"" << true;
    QTest::newRow("fuera del árbol") << "datos/Malo.cpp"
                                     << "#include \"../../tests/apoyo/X.h\"" << true;
    QTest::newRow("de la misma carpeta") << "datos/Bueno.cpp"
                                         << "#include \"Bueno.h\"" << false;
    QTest::newRow("plataforma incluye datos") << "plataforma/Malo.cpp"
                                              << "#include \"datos/Globales.h\"" << true;
    QTest::newRow("interfaz incluye exportar") << "interfaz/Malo.cpp"
                                               << "#include \"exportar/X.h\"" << true;
    QTest::newRow("exportar incluye interfaz") << "exportar/Bueno.cpp"
                                               << "#include \"interfaz/X.h\"" << false;
    QTest::newRow("catalogos incluye seleccion") << "catalogos/Malo.cpp"
                                                 << "#include \"seleccion/X.h\"" << true;
    QTest::newRow("seleccion incluye catalogos") << "seleccion/Bueno.cpp"
                                                 << "#include \"catalogos/X.h\"" << false;
    QTest::newRow("informes incluye shell") << "informes/Malo.h"
                                            << "#include <shell/FrmOtrLog.h>" << true;
    QTest::newRow("shell incluye un área") << "shell/Bueno.cpp"
                                           << "#include \"listas/X.h\"" << false;
    QTest::newRow("carpeta nueva vacía") << "almacen/Malo.cpp"
                                         << "#include \"administracion/X.h\"" << true;
  }

  void inclusionSembradaSeDetecta() {
    QFETCH(QString, archivo);
    QFETCH(QString, linea);
    QFETCH(bool, prohibida);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString raiz = dir.filePath(QStringLiteral("src"));
    QDir(raiz).mkpath(QFileInfo(archivo).path());
    for (const char* carpeta : {"plataforma", "datos", "nueva"}) QDir(raiz).mkpath(QLatin1String(carpeta));
    apoyo::EscribirArchivo(raiz + QLatin1Char('/') + archivo, ("// x\n" + linea + "\n").toUtf8());
    QCOMPARE(InclusionesProhibidas(raiz).size(), prohibida ? 1 : 0);
  }

  // A folder of the tree with no row fails the tree, whatever it includes.
  void carpetaSinFilaSeDetecta() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* carpeta : {"plataforma", "datos", "nueva"}) QDir(dir.path()).mkpath(QLatin1String(carpeta));
    QCOMPARE(CarpetasSinLugar(dir.path()), QStringList{"nueva"});
  }
};

REGISTRAR_PRUEBA(PruebaCapas);
#include "tst_capas.moc"
