#include "plataforma/Apariencia.h"

#include <QApplication>
#include <QDir>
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
