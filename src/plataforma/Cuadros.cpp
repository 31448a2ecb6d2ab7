#include "plataforma/Cuadros.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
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

}  // namespace

bool MostrarCuadro(const Cuadro& cuadro) {
  if (Estado().activa) {
    return ResponderDesdeCola(cuadro);
  }
  // The texts break lines with carriage returns; the box wants line feeds.
  QString texto = cuadro.texto;
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QPointer<QWidget> dueno = QApplication::activeWindow();
  QMessageBox caja(IconoQt(cuadro.icono), cuadro.titulo, texto, QMessageBox::NoButton, dueno);
  caja.setTextFormat(Qt::PlainText);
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
