#include "plataforma/Apariencia.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include "plataforma/TextosError.h"

namespace plataforma {

const QString kFamiliaLetra = QStringLiteral("Liberation Sans");
const QString kRutaIcono = QStringLiteral(":/recursos/Imagenes/Talvo.png");

namespace {

// Points are 1/72 inch.
constexpr double kPuntosPorPulgada = 72.0;
// The dots an inch when there is no screen to ask.
constexpr double kPuntosPantallaComunes = 96.0;

// The locale of Qt's own texts and dates: the program's users are in
// Bolivia.
QLocale LocaleEspanol() { return QLocale(QLocale::Spanish, QLocale::Bolivia); }

// The file type texts of Qt's file dialog ("Folder", "%1 File"), which
// Qt's Spanish translations lack: their source changed its context name,
// and the translations still carry the old one.
class TiposArchivoEspanol : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
    if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return QString();
    static const QHash<QByteArray, QString> tipos = {
        {"Folder", QStringLiteral("Carpeta")},          {"File", QStringLiteral("Archivo")},
        {"%1 File", QStringLiteral("Archivo %1")},      {"Drive", QStringLiteral("Unidad")},
        {"Shortcut", QStringLiteral("Acceso directo")}, {"Alias", QStringLiteral("Alias")},
        {"Unknown", QStringLiteral("Desconocido")}};
    return tipos.value(QByteArray(texto));
  }
};

bool& Cargadas() {
  static bool cargadas = false;
  return cargadas;
}

bool CargarTraducciones() {
  // One translator for the life of the application.
  static QTranslator* traductor = nullptr;
  if (traductor) return true;
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* nuevo = new QTranslator(qApp);
  // Looks for qtbase_es_BO.qm, then qtbase_es.qm.
  if (!nuevo->load(LocaleEspanol(), QStringLiteral("qtbase"), QStringLiteral("_"), carpeta) ||
      !QCoreApplication::installTranslator(nuevo)) {
    delete nuevo;
    RegistrarDetalleTecnico(QStringLiteral("traducciones de Qt"),
                            QStringLiteral("qtbase_es.qm no se pudo cargar de ") + QDir::toNativeSeparators(carpeta));
    return false;
  }
  traductor = nuevo;
  QCoreApplication::installTranslator(new TiposArchivoEspanol(qApp));
  return true;
}

}  // namespace

QFont LetraAplicacion() {
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  const double ppp = pantalla ? pantalla->logicalDotsPerInchY() : kPuntosPantallaComunes;
  QFont letra(kFamiliaLetra);
  letra.setStyleHint(QFont::SansSerif);
  letra.setPointSizeF(kPixelesLetra * kPuntosPorPulgada / (ppp > 0 ? ppp : kPuntosPantallaComunes));
  return letra;
}

bool PrepararAplicacion() {
  QApplication::setFont(LetraAplicacion());
  QLocale::setDefault(LocaleEspanol());
  QApplication::setWindowIcon(QIcon(kRutaIcono));
  Cargadas() = CargarTraducciones();
  return Cargadas();
}

bool TraduccionesQtCargadas() { return Cargadas(); }

}  // namespace plataforma
