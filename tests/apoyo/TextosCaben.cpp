/*
 * Walks every widget of a window and measures, with its own font metrics and style geometry,
 * whether its text fits the room the widget gives it. Each text that does not fit, and each label
 * whose text runs over an input control beside it, becomes a TextoCortado. TextosCortados polishes
 * the window and its children first, then a Revision visits the window and each visible child once
 * and dispatches by type to a measuring method. Every method appends to the shared cortados_ list,
 * and DescribirCortados turns that list into one readable line per finding.
 */
#include "apoyo/TextosCaben.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextEdit>

#include "plataforma/Grilla.h"

namespace apoyo {

namespace {

// The margin a text box keeps between its frame and its text on each side
// (fixed inside Qt's text box).
constexpr int kMargenCaja = 2;
// The margin a combo keeps inside its edit area on each side.
constexpr int kMargenCombo = 2;
// A frame's title is drawn a little in from its left edge and needs as
// much room on the right.
constexpr int kMargenTituloMarco = 8;

// Names each widget from the control up to the window, which is left out, using its class name
// when it has no objectName; a button "aceptar" inside an unnamed QFrame gives "QFrame/aceptar".
QString Ruta(const QWidget* control, const QWidget* ventana) {
  QStringList partes;
  for (const QWidget* w = control; w && w != ventana; w = w->parentWidget()) {
    partes.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
  }
  return partes.join(QLatin1Char('/'));
}

// "&&" is parked as a private-use character so that each single '&' can be removed, then it comes
// back as one literal '&'; "&Guardar && salir" becomes "Guardar & salir".
QString SinMnemonico(QString texto) {
  texto.replace(QLatin1String("&&"), QString(QChar(0xE000)));
  texto.remove(QLatin1Char('&'));
  texto.replace(QChar(0xE000), QLatin1Char('&'));
  return texto;
}

// The controls a label's text must not cover; every button kind counts through QAbstractButton.
bool EsControlDeEntrada(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w);
}

// Hidden by the window's code (a control shown only in some states); a
// window not shown yet hides nothing.
bool Oculto(const QWidget* control, const QWidget* ventana) {
  for (const QWidget* w = control; w && w != ventana; w = w->parentWidget()) {
    // The attribute tells a widget hidden by code apart from one merely not shown yet, so a window
    // measured before show() still has all its controls checked.
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  }
  return false;
}

class Revision {
 public:
  explicit Revision(QWidget* ventana) : ventana_(ventana) {}

  QList<TextoCortado> Revisar() {
    QList<QWidget*> controles = ventana_->findChildren<QWidget*>();
    controles.prepend(ventana_);
    for (QWidget* w : controles) {
      // Only children are skipped when hidden; the window itself is always measured.
      if (w != ventana_ && Oculto(w, ventana_)) continue;
      // A control inside another one (a combo's own text box, a grid's
      // fixed rows) is measured with its owner.
      if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
        Etiqueta(etiqueta);
      } else if (auto* boton = qobject_cast<QPushButton*>(w)) {
        Boton(boton, QStyle::SE_PushButtonContents);
      } else if (auto* casilla = qobject_cast<QCheckBox*>(w)) {
        Boton(casilla, QStyle::SE_CheckBoxContents);
      } else if (auto* opcion = qobject_cast<QRadioButton*>(w)) {
        Boton(opcion, QStyle::SE_RadioButtonContents);
      } else if (auto* marco = qobject_cast<QGroupBox*>(w)) {
        Marco(marco);
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        Combo(combo);
      } else if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        // A line edit owned by a combo or spin box is skipped, since its owner is measured
        // instead.
        if (!qobject_cast<QComboBox*>(caja->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(caja->parentWidget()))
          Caja(caja);
      } else if (auto* grilla = qobject_cast<Grilla*>(w)) {
        Celdas(grilla);
      }
    }
    return cortados_;
  }

 private:
  void Anotar(const QWidget* control, const QString& texto, int necesario, int disponible) {
    // Only overflows are recorded; encima false marks a size finding, not an overlap.
    if (necesario > disponible) cortados_.append({Ruta(control, ventana_), texto, necesario, disponible, false});
  }

  void Etiqueta(QLabel* etiqueta) {
    // Empty labels and picture labels have no text to measure, and rich text is skipped because
    // plain font metrics would not measure its markup.
    if (etiqueta->text().isEmpty() || !etiqueta->pixmap().isNull()) return;
    if (etiqueta->textFormat() == Qt::RichText ||
        (etiqueta->textFormat() == Qt::AutoText && Qt::mightBeRichText(etiqueta->text())))
      return;
    const QString texto = etiqueta->buddy() ? SinMnemonico(etiqueta->text()) : etiqueta->text();
    const QFontMetrics medida(etiqueta->font());
    QRect area = etiqueta->contentsRect();
    // Margin and indent shrink the area on all four sides; a negative indent counts as 0.
    const int margen = etiqueta->margin() + std::max(0, etiqueta->indent());
    area.adjust(margen, margen, -margen, -margen);
    const int banderas = int(etiqueta->alignment()) | (etiqueta->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect ocupado = medida.boundingRect(area, banderas, texto);
    // A wrapping label can only overflow downward, so its wrapped height is compared; otherwise
    // each line's width is compared on its own.
    if (etiqueta->wordWrap()) {
      Anotar(etiqueta, texto, ocupado.height(), area.height());
    } else {
      for (const QString& linea : texto.split(QLatin1Char('\n')))
        Anotar(etiqueta, linea, medida.horizontalAdvance(linea), area.width());
    }
    // The text must not run over a control beside the label.
    QWidget* padre = etiqueta->parentWidget();
    if (!padre) return;
    // The text's rectangle moves into the parent's coordinates, where the siblings' geometry
    // lives; only direct children of the same parent are compared.
    const QRect enPadre = ocupado.translated(etiqueta->pos());
    for (QWidget* vecino : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (vecino == etiqueta || Oculto(vecino, ventana_) || !EsControlDeEntrada(vecino)) continue;
      if (enPadre.intersects(vecino->geometry())) {
        // An overlap records the neighbour's path as the text, the text's right edge as necesario
        // and the neighbour's left x as disponible, which is how DescribirCortados prints it.
        cortados_.append({Ruta(etiqueta, ventana_), Ruta(vecino, ventana_), enPadre.right(), vecino->x(), true});
      }
    }
  }

  void Boton(QAbstractButton* boton, QStyle::SubElement contenido) {
    if (boton->text().isEmpty()) return;
    QStyleOptionButton opcion;
    opcion.initFrom(boton);
    opcion.text = boton->text();
    opcion.icon = boton->icon();
    opcion.iconSize = boton->iconSize();
    int disponible = boton->style()->subElementRect(contenido, &opcion, boton).width();
    // For a push button with an icon, the icon's width plus 4 px of spacing comes off the style's
    // content width.
    if (!boton->icon().isNull() && qobject_cast<QPushButton*>(boton)) disponible -= boton->iconSize().width() + 4;
    const QString texto = SinMnemonico(boton->text());
    Anotar(boton, texto, QFontMetrics(boton->font()).horizontalAdvance(texto), disponible);
  }

  void Marco(QGroupBox* marco) {
    if (marco->title().isEmpty()) return;
    const QString texto = SinMnemonico(marco->title());
    QFont letra = marco->font();
    // A 200 px frame leaves 200 - 16 = 184 px for its title.
    Anotar(marco, texto, QFontMetrics(letra).horizontalAdvance(texto), marco->width() - 2 * kMargenTituloMarco);
  }

  void Combo(QComboBox* combo) {
    const QString texto = combo->currentText();
    if (texto.isEmpty()) return;
    QStyleOptionComboBox opcion;
    opcion.initFrom(combo);
    opcion.editable = combo->isEditable();
    opcion.frame = combo->hasFrame();
    opcion.currentText = texto;
    const QRect area =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, combo);
    Anotar(combo, texto, QFontMetrics(combo->font()).horizontalAdvance(texto), area.width() - 2 * kMargenCombo);
  }

  void Caja(QLineEdit* caja) {
    // The shown text is measured, so a password box is measured by its mask characters.
    const QString texto = caja->displayText();
    if (texto.isEmpty()) return;
    const QMargins margenes = caja->textMargins();
    // With 120 px of contents, no text margins and a frame width of 1, the room is 120 - 4 - 0 - 2
    // = 114 px.
    int disponible = caja->contentsRect().width() - 2 * kMargenCaja - margenes.left() - margenes.right();
    if (caja->hasFrame()) disponible -= 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja);
    Anotar(caja, texto, QFontMetrics(caja->font()).horizontalAdvance(texto), disponible);
  }

  void Celdas(Grilla* grilla) {
    const ModeloGrilla* modelo = grilla->Modelo();
    // The padding of a cell's text on each side, as the grid's style draws
    // it, and the grid line that takes the cell's last pixel.
    const int relleno = grilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grilla) + 1;
    const int linea = grilla->showGrid() ? 1 : 0;
    for (int c = 0; c < grilla->Cols(); ++c) {
      // Columns with a ColWidth of zero or less, or hidden, are skipped; the room itself comes
      // from columnWidth.
      if (grilla->ColWidth(c) <= 0 || grilla->isColumnHidden(c)) continue;
      // A 100 px column with the grid shown and a padding of 3 leaves 100 - 1 - 6 = 93 px.
      const int disponible = grilla->columnWidth(c) - linea - 2 * relleno;
      for (int f = 0; f < grilla->Rows(); ++f) {
        const QString& texto = modelo->Texto(f, c);
        if (texto.isEmpty()) continue;
        const QModelIndex indice = modelo->index(f, c);
        // Cells with a RolCasilla value are skipped.
        if (modelo->data(indice, ModeloGrilla::RolCasilla).isValid()) continue;
        const QVariant fuente = modelo->data(indice, Qt::FontRole);
        // A cell font given through FontRole takes every property it does not set from the grid's
        // font.
        const QFont letra = fuente.isValid() ? fuente.value<QFont>().resolve(grilla->font()) : grilla->font();
        const int necesario = QFontMetrics(letra).horizontalAdvance(texto);
        if (necesario > disponible) {
          // The path gains the cell's row and column, as "tabla[3,1]".
          cortados_.append(
              {Ruta(grilla, ventana_) + QStringLiteral("[%1,%2]").arg(f).arg(c), texto, necesario, disponible, false});
        }
      }
    }
  }

  QWidget* ventana_;
  QList<TextoCortado> cortados_;
};

}  // namespace

QList<TextoCortado> TextosCortados(QWidget* ventana) {
  if (!ventana) return {};
  // Polishing first applies styles and fonts, so a window not yet shown is measured as it will be
  // drawn.
  ventana->ensurePolished();
  for (QWidget* w : ventana->findChildren<QWidget*>()) w->ensurePolished();
  return Revision(ventana).Revisar();
}

QString DescribirCortados(const QString& ventana, const QList<TextoCortado>& cortados) {
  QStringList lineas;
  for (const TextoCortado& c : cortados) {
    // For an overlap, c.texto holds the covered control's path and the two numbers are x
    // positions.
    if (c.encima) {
      lineas << QStringLiteral("%1: %2 sobre %3 (llega a x=%4, el control empieza en x=%5)")
                    .arg(ventana, c.control, c.texto)
                    .arg(c.necesario)
                    .arg(c.disponible);
    } else {
      lineas << QStringLiteral("%1: %2 \"%3\" necesita %4 px, tiene %5 px")
                    .arg(ventana, c.control, c.texto)
                    .arg(c.necesario)
                    .arg(c.disponible);
    }
  }
  return lineas.join(QLatin1Char('\n'));
}

}  // namespace apoyo
