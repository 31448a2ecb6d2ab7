#include "plataforma/Cuadros.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <deque>

namespace plataforma {

namespace {

struct EstadoRespuestas {
  bool activa = false;
  std::deque<respuestas::Respuesta> cola;
  std::deque<QString> archivos;
  QList<Cuadro> mostrados;
  QStringList inesperados;
  QList<Dialogo> dialogos;
};

EstadoRespuestas& Estado() {
  static EstadoRespuestas estado;
  return estado;
}

QMessageBox::Icon IconoQt(IconoCuadro icono) {
  switch (icono) {
    case IconoCuadro::Informacion:
      return QMessageBox::Information;
    case IconoCuadro::Advertencia:
      return QMessageBox::Warning;
    case IconoCuadro::Critico:
      return QMessageBox::Critical;
    case IconoCuadro::Pregunta:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

bool ResponderDesdeCola(const Cuadro& cuadro) {
  auto& e = Estado();
  e.mostrados.append(cuadro);
  const QString descripcion = QStringLiteral("[%1] %2").arg(cuadro.titulo, cuadro.texto);
  if (e.cola.empty()) {
    e.inesperados.append(QStringLiteral("cuadro sin respuesta: ") + descripcion);
    return false;
  }
  const auto r = e.cola.front();
  e.cola.pop_front();
  if (cuadro.pregunta) {
    if (r == respuestas::Respuesta::Aceptar) {
      e.inesperados.append(QStringLiteral("se esperaba un aviso y llegó una pregunta: ") + descripcion);
      return false;
    }
    return r == respuestas::Respuesta::Si;
  }
  if (r != respuestas::Respuesta::Aceptar) {
    e.inesperados.append(QStringLiteral("se esperaba una pregunta y llegó un aviso: ") + descripcion);
  }
  return false;
}

// The widest line a box gives its text, in pixels: Qt's message box grows up
// to the screen's width less 480 pixels (1000 at most; the whole width of
// a screen of 1024 or less), of which the icon and the margins take about
// kMargenIcono.
int AnchoMaximoTexto(const QMessageBox& caja) {
  constexpr int kMargenIcono = 100;
  const QScreen* pantalla = caja.screen();
  const int ancho = pantalla ? pantalla->availableGeometry().width() : 1024;
  return (ancho <= 1024 ? ancho : std::min(ancho - 480, 1000)) - kMargenIcono;
}

// The word joiner: no width, no line break on either side of it.
constexpr QChar kUnion(u'\u2060');

// A box's text with each path on one line: a word (a run without blanks)
// that holds a "/" takes a word joiner after each "/", so that the box
// breaks its lines at the blanks around it, not inside it (a folder named
// whole). A word too wide for the widest line of a box keeps its breaks,
// so that it still shows whole, broken at its "/". The joiners are for the
// screen only (CopiasSinUniones).
QString RutasEnUnaLinea(const QString& texto, const QMessageBox& caja) {
  const QFontMetrics metrica(caja.font());
  const int ancho = AnchoMaximoTexto(caja);
  QString resultado;
  resultado.reserve(texto.size());
  qsizetype i = 0;
  while (i < texto.size()) {
    if (texto.at(i).isSpace()) {
      resultado += texto.at(i++);
      continue;
    }
    qsizetype fin = i;
    while (fin < texto.size() && !texto.at(fin).isSpace()) ++fin;
    QString palabra = texto.mid(i, fin - i);
    if (palabra.contains(QLatin1Char('/')) && metrica.horizontalAdvance(palabra) <= ancho)
      palabra.replace(QLatin1Char('/'), QStringLiteral("/") + kUnion);
    resultado += palabra;
    i = fin;
  }
  return resultado;
}

// While the box is up, a text copied from it (the text selected in it and
// copied by Ctrl+C or its context menu, the mouse's selection, the box's own
// copy of its title, text and buttons where the platform gives one) reaches
// the clipboard without the word joiners: a path pasted elsewhere is the
// real path. Every way to copy from the box ends on the clipboard, so it is
// mended there, once the copy is in place; only a text that is the box's,
// a part of it or holds it whole, is touched.
void CopiasSinUniones(QMessageBox& caja) {
  QClipboard* portapapeles = QApplication::clipboard();
  if (!portapapeles) return;
  QObject::connect(portapapeles, &QClipboard::changed, &caja, [portapapeles, &caja](QClipboard::Mode modo) {
    const QString copiado = portapapeles->text(modo);
    const QString mostrado = caja.text();
    if (!copiado.contains(kUnion) || !(mostrado.contains(copiado) || copiado.contains(mostrado))) return;
    portapapeles->setText(QString(copiado).remove(kUnion), modo);
  });
}

}  // namespace

bool MostrarCuadro(const Cuadro& cuadro) {
  if (Estado().activa) {
    return ResponderDesdeCola(cuadro);
  }
  // The texts break lines with carriage returns; the box wants line feeds.
  QString texto = cuadro.texto;
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QPointer<QWidget> dueno = VentanaDelUsuario();
  QMessageBox caja(IconoQt(cuadro.icono), cuadro.titulo, QString(), QMessageBox::NoButton, dueno);
  caja.setTextFormat(Qt::PlainText);
  caja.setText(RutasEnUnaLinea(texto, caja));
  CopiasSinUniones(caja);
  if (cuadro.pregunta) {
    caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    caja.setDefaultButton(QMessageBox::Yes);
    caja.setEscapeButton(QMessageBox::No);
  } else {
    caja.setStandardButtons(QMessageBox::Ok);
  }
  const bool si = caja.exec() == QMessageBox::Yes;
  // The keyboard goes back to the window that had it, as on the original
  // platform; not every window manager gives it back by itself.
  if (dueno && dueno->isVisible()) dueno->activateWindow();
  return si;
}

QWidget* VentanaDelUsuario() {
  if (QWidget* activa = QApplication::activeWindow()) return activa;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* principal = nullptr;
  QWidget* unica = nullptr;
  int mostradas = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType tipo = w->windowType();
    if (!w->isVisible() || (tipo != Qt::Window && tipo != Qt::Dialog)) continue;
    if (qobject_cast<QMainWindow*>(w)) principal = principal ? principal : w;
    unica = w;
    ++mostradas;
  }
  if (principal) return principal;
  return mostradas == 1 ? unica : nullptr;
}

namespace respuestas {

void Activar() { Estado().activa = true; }
void Desactivar() { Estado().activa = false; }
bool Activa() { return Estado().activa; }
void Encolar(Respuesta r) { Estado().cola.push_back(r); }
void EncolarArchivo(const QString& ruta) { Estado().archivos.push_back(ruta); }
QList<Cuadro> Mostrados() { return Estado().mostrados; }
QStringList Inesperados() { return Estado().inesperados; }
QList<Dialogo> Dialogos() { return Estado().dialogos; }
int Pendientes() { return int(Estado().cola.size() + Estado().archivos.size()); }

bool TomarArchivo(QString* ruta, const Dialogo& dialogo) {
  auto& e = Estado();
  e.dialogos.append(dialogo);
  if (e.archivos.empty()) {
    e.inesperados.append(QStringLiteral("diálogo de archivo sin respuesta"));
    return false;
  }
  *ruta = e.archivos.front();
  e.archivos.pop_front();
  return true;
}

void Limpiar() {
  auto& e = Estado();
  e.cola.clear();
  e.archivos.clear();
  e.mostrados.clear();
  e.inesperados.clear();
  e.dialogos.clear();
}

}  // namespace respuestas
}  // namespace plataforma
