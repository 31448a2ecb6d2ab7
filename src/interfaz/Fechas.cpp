#include "interfaz/Fechas.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "datos/Globales.h"
#include "plataforma/Mensajes.h"

namespace {
const QString kFormatoTexto = QStringLiteral("dd/MM/yyyy");
const QString kFormatoMes = QStringLiteral("MM/yyyy");

// A whole date typed into a picker, day, month and year one after the other.
// The picker's own editing takes each part against the other parts shown:
// with all the text selected the first digits are refused, a "/" typed after
// a part that filled itself skips the next part, a day 31 is refused while
// the shown month has 30 days and 29/02 is cut to the 28th while the shown
// year is not a leap year. So the digits and separators of a typing run are
// taken here: each part is kept as typed, the picker shows the date they
// make so far (the day cut to the month only for the look while the month or
// year is still to come), and the part to type next is selected.
//
// A run starts at the first part when the picker has just taken the focus
// (by Tab, Shift+Tab, a click or a check), at the part under the cursor when
// the user moved there inside the picker (a click into the focused picker,
// the arrows). It ends when the last part is full, at any other key, a click
// or the focus leaving; only then does the picker report its new date, so
// that the windows' checks (a date later than today) judge the typed date,
// not a half-typed one.
//
// The picker is one stop of the tab order: Tab and Shift+Tab leave it from
// any part (the picker's own handling would walk its parts first), unless
// the date just typed was refused and the window's check kept the focus on
// it. The Left and Right arrows move to the part beside, whole.
class TecleoFecha : public QObject {
 public:
  explicit TecleoFecha(QDateEdit& selector) : QObject(&selector), selector_(selector) {
    selector.installEventFilter(this);
    if (QLineEdit* caja = selector.findChild<QLineEdit*>()) caja->installEventFilter(this);
  }

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    switch (evento->type()) {
      case QEvent::FocusIn:
        if (objeto == &selector_) AlEntrar(static_cast<QFocusEvent*>(evento)->reason());
        return false;
      case QEvent::FocusOut:
        if (objeto == &selector_) Terminar();
        return false;
      case QEvent::MouseButtonPress:
        // The click that brought the focus keeps the run for the first part;
        // a later click chooses the part.
        if (clicDeEntrada_) {
          clicDeEntrada_ = false;
        } else {
          Terminar();
          alEntrar_ = false;
        }
        return false;
      case QEvent::ShortcutOverride: {
        // A key that may end in a shortcut (Alt+A) ends the run first. The
        // keys that move end it at their press, which must know whether the
        // window's check refused the date.
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        if (objeto == &selector_ && !EsTecleo(tecla) && !EsTab(tecla) && !EsFlecha(tecla)) Terminar();
        return false;
      }
      case QEvent::KeyPress:
        return objeto == &selector_ && AlTeclear(*static_cast<QKeyEvent*>(evento));
      default:
        return false;
    }
  }

 private:
  static bool EsModificador(int tecla) {
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
           tecla == Qt::Key_AltGr;
  }
  static bool SinModificadores(const QKeyEvent& tecla) {
    return !(tecla.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
  }
  static bool EsDigito(const QKeyEvent& tecla) {
    return SinModificadores(tecla) && tecla.text().size() == 1 && tecla.text().at(0).isDigit();
  }
  static bool EsSeparador(const QKeyEvent& tecla) {
    return SinModificadores(tecla) && tecla.text().size() == 1 && QStringLiteral("/-.").contains(tecla.text().at(0));
  }
  static bool EsTecleo(const QKeyEvent& tecla) {
    return EsModificador(tecla.key()) || EsDigito(tecla) || EsSeparador(tecla);
  }
  // Tab or Shift+Tab (Ctrl and Alt with Tab belong to the window).
  static bool EsTab(const QKeyEvent& tecla) {
    return (tecla.key() == Qt::Key_Tab || tecla.key() == Qt::Key_Backtab) && SinModificadores(tecla);
  }
  static bool EsFlecha(const QKeyEvent& tecla) {
    return (tecla.key() == Qt::Key_Left || tecla.key() == Qt::Key_Right) && !(tecla.modifiers() & ~Qt::KeypadModifier);
  }

  int Partes() const { return selector_.sectionCount(); }
  QDateTimeEdit::Section Parte(int i) const { return selector_.sectionAt(i); }
  int Largo(int i) const { return Parte(i) == QDateTimeEdit::YearSection ? 4 : 2; }
  // A part of two digits whose first digit no second digit can follow (a day
  // from 4, a month from 2) is full with one.
  bool Llena(int i) const {
    const QString& texto = tecleado_[i];
    if (texto.size() >= Largo(i)) return true;
    if (Largo(i) != 2 || texto.size() != 1) return false;
    const int tope = Parte(i) == QDateTimeEdit::DaySection ? 3 : 1;
    return texto.toInt() > tope;
  }

  void AlEntrar(Qt::FocusReason motivo) {
    Terminar();
    // Back from the calendar the picker keeps where the user was.
    if (motivo == Qt::PopupFocusReason) return;
    alEntrar_ = true;
    clicDeEntrada_ = motivo == Qt::MouseFocusReason;
    // Once the picker's own handling (and the click's cursor) is done, the
    // first part is shown selected.
    QTimer::singleShot(0, this, [this] {
      if (alEntrar_ && !enCurso_ && selector_.hasFocus()) Seleccionar(0);
    });
  }

  bool AlTeclear(const QKeyEvent& tecla) {
    if (EsModificador(tecla.key())) return false;
    if (Partes() < 1 || Partes() > kMaxPartes) return false;
    if (EsTab(tecla)) return AlTabular(tecla.key() == Qt::Key_Tab && !(tecla.modifiers() & Qt::ShiftModifier));
    if (EsFlecha(tecla)) {
      const bool intacta = Terminar();
      alEntrar_ = false;
      if (intacta) {
        const int paso = tecla.key() == Qt::Key_Right ? 1 : -1;
        Seleccionar(qBound(0, qBound(0, selector_.currentSectionIndex(), Partes() - 1) + paso, Partes() - 1));
      }
      return true;
    }
    if (selector_.isReadOnly()) return false;
    if (EsDigito(tecla)) {
      if (!enCurso_) Empezar();
      tecleado_[parte_] += tecla.text();
      if (Llena(parte_)) ++parte_;
      Mostrar();
      return true;
    }
    if (EsSeparador(tecla) && enCurso_) {
      // A separator closes the part under way; right after a part that
      // filled itself it is the one the user typed to close it.
      if (!tecleado_[parte_].isEmpty()) ++parte_;
      Mostrar();
      return true;
    }
    Terminar();
    alEntrar_ = false;
    return false;
  }

  // Tab leaves the picker through the window's own tab order: from its last
  // part (Shift+Tab: its first) the picker hands the key on. A date the
  // window's check refused keeps the focus, its first part selected.
  bool AlTabular(bool adelante) {
    if (!Terminar()) {
      alEntrar_ = true;
      if (selector_.window()->focusWidget() == &selector_) Seleccionar(0);
      return true;
    }
    alEntrar_ = false;
    Seleccionar(adelante ? Partes() - 1 : 0);
    return false;
  }

  void Empezar() {
    enCurso_ = true;
    parte_ = alEntrar_ ? 0 : qBound(0, selector_.currentSectionIndex(), Partes() - 1);
    alEntrar_ = false;
    clicDeEntrada_ = false;
    inicial_ = selector_.date();
    for (QString& texto : tecleado_) texto.clear();
  }

  // The date the typed parts make, the other parts as they were. A year is
  // taken once its four digits are there; a day beyond the month is cut to
  // its last day unless `exacta`.
  QDate Tecleada() const {
    int dia = inicial_.day();
    int mes = inicial_.month();
    int anio = inicial_.year();
    for (int i = 0; i < Partes(); ++i) {
      const QString& texto = tecleado_[i];
      if (texto.isEmpty()) continue;
      const int valor = texto.toInt();
      switch (Parte(i)) {
        case QDateTimeEdit::DaySection:
          dia = qBound(1, valor, 31);
          break;
        case QDateTimeEdit::MonthSection:
          mes = qBound(1, valor, 12);
          break;
        case QDateTimeEdit::YearSection:
          if (texto.size() == 4) anio = qMax(1, valor);
          break;
        default:
          break;
      }
    }
    return QDate(anio, mes, qMin(dia, QDate(anio, mes, 1).daysInMonth()));
  }

  void Mostrar() {
    {
      const QSignalBlocker bloqueo(&selector_);
      selector_.setDate(Tecleada());
    }
    if (parte_ >= Partes()) {
      Terminar();
      Seleccionar(Partes() - 1);
    } else {
      Seleccionar(parte_);
    }
  }

  // Ends the run: the picker reports its date, once, when it changed.
  // Answers false when the window's check refused the typed date (it put
  // another date or took the focus away).
  bool Terminar() {
    if (!enCurso_) return true;
    enCurso_ = false;
    const QDate tecleada = selector_.date();
    {
      const QSignalBlocker bloqueo(&selector_);
      selector_.setDate(inicial_);
    }
    selector_.setDate(tecleada);
    // The window's own focus, which a message box that has just closed
    // leaves in place even before the window is active again.
    return selector_.date() == tecleada && selector_.window()->focusWidget() == &selector_;
  }

  void Seleccionar(int i) {
    selector_.setCurrentSectionIndex(i);
    selector_.setSelectedSection(Parte(i));
  }

  static constexpr int kMaxPartes = 3;
  QDateEdit& selector_;
  bool alEntrar_ = false;
  bool clicDeEntrada_ = false;
  bool enCurso_ = false;
  int parte_ = 0;
  QDate inicial_;
  QString tecleado_[kMaxPartes];
};

void PrepararTecleo(QDateEdit& selector, const QString& formato) {
  selector.setDisplayFormat(formato);
  // Prepared twice, a picker still takes each key once.
  static const char kConTecleo[] = "talvoTecleoFecha";
  if (selector.property(kConTecleo).toBool()) return;
  selector.setProperty(kConTecleo, true);
  new TecleoFecha(selector);
}

}  // namespace

// ---- Date pickers -------------------------------------------------------------------------------

void PrepararSelectorFecha(QDateEdit& selector) {
  PrepararTecleo(selector, kFormatoTexto);
  selector.setCalendarPopup(true);
  selector.setMinimumDate(FechaVacia());
}

void PrepararSelectorMes(QDateEdit& selector) { PrepararTecleo(selector, kFormatoMes); }

// ---- Date guards --------------------------------------------------------------------------------

bool ValidarFechaVacia(QDateEdit& selector, const QString& mensaje) {
  if (selector.date() != FechaVacia()) return false;
  MostrarAdvertencia(mensaje);
  selector.setFocus();
  return true;
}

bool ValidarVencimiento(QDateEdit& selector, const QDate& hoy) {
  // An expiry date of today is refused too: the supply must still be usable tomorrow.
  const QDate manana = SumarAFecha(hoy, 0, 0, 1);
  if (selector.date() >= manana) return false;
  MostrarAdvertencia(QStringLiteral("La fecha de vencimiento esta expirada."));
  selector.setFocus();
  return true;
}

bool ValidarFechaGestion(QDateEdit& selector) {
  if (selector.date().year() == GestionActual) return false;
  MostrarAdvertencia(QStringLiteral("La fecha no puede estar fuera de la gestión %1.").arg(GestionActual));
  selector.setFocus();
  return true;
}

bool ValidarPeriodo(QDateEdit& desde, QDateEdit& hasta) {
  if (desde.date().year() != GestionActual || hasta.date().year() != GestionActual) {
    MostrarAdvertencia(QStringLiteral("El periodo no puede estar fuera de la gestión %1.").arg(GestionActual));
    desde.setFocus();
    return true;
  }
  if (hasta.date() < desde.date()) {
    MostrarAdvertencia(QStringLiteral("El periodo seleccionado es incorrecto."));
    desde.setFocus();
    return true;
  }
  return false;
}

void ValidarFechaRegistro(QDateEdit& selector, const QDate& hoy) {
  if (selector.date() <= hoy) return;
  MostrarAdvertenciaSC(
      QStringLiteral("La fecha de registro no puede ser mayor a la fecha de la computadora.\r\r"
                     "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."));
  selector.setDate(hoy);
  selector.setFocus();
}

void AjustarUltimoDiaMes(QDateEdit& selector) {
  const QDate ajustada = UltimoDiaMesVencimiento(selector.date());
  if (ajustada.isValid()) selector.setDate(ajustada);
}
