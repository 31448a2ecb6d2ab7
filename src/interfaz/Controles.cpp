/*
 * Builds the controls of the entry windows with a shared look: bold buttons and labels, named line
 * edits with a length limit and input filter, read-only boxes, combos and date editors, each
 * placed at the caller's rectangle. The footer builders put the observation box, the total and the
 * Aceptar, Nuevo and Cancelar buttons on fixed rows, with positions given in twips through
 * LugarTwips.
 */
#include "interfaz/Controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/VentanaTrabajo.h"

namespace {

QFont Negrita(QFont fuente) {
  fuente.setBold(true);
  return fuente;
}

QLineEdit* Caja(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(QLatin1String(nombre));
  caja->setGeometry(lugar);
  return caja;
}

}  // namespace

QPushButton* NuevoBoton(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar,
                        const QString& ayuda) {
  auto* boton = new QPushButton(texto, padre);
  boton->setObjectName(QLatin1String(nombre));
  boton->setFont(Negrita(boton->font()));
  boton->setGeometry(lugar);
  // A push button answers Enter only when it may be a dialog's default
  // button; outside dialogs it is made so too. A window's own reaction to
  // Enter on the button, when it has one, still comes first.
  boton->setAutoDefault(true);
  // The hint is set again on every mouse move over the button; an empty key installs no handler,
  // so the button gets no hint.
  if (!ayuda.isEmpty()) AlEvento(boton, QEvent::MouseMove, [boton, ayuda] { MostrarAyudaBoton(boton, ayuda); });
  return boton;
}

void ColorearFocoBoton(QPushButton* boton) { InstalarColorFoco(boton); }

QLabel* NuevaEtiqueta(QWidget* padre, const QString& texto, const QRect& lugar, double escala) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setGeometry(lugar);
  QFont fuente = Negrita(etiqueta->font());
  // Only the point size changes and the bold stays; for example, a scale of 1.5 turns 8 points
  // into 12.
  if (escala != 1.0) fuente.setPointSizeF(fuente.pointSizeF() * escala);
  etiqueta->setFont(fuente);
  return etiqueta;
}

QLineEdit* NuevaCaja(QWidget* padre, const char* nombre, int maximo, TipoFiltro filtro, const QRect& lugar) {
  QLineEdit* caja = Caja(padre, nombre, lugar);
  caja->setMaxLength(maximo);
  // The filter is chosen by `filtro`, so the line edit accepts only that kind of input on top of
  // the length limit.
  InstalarFiltro(caja, filtro);
  return caja;
}

QLineEdit* NuevaCajaLectura(QWidget* padre, const char* nombre, const QRect& lugar) {
  QLineEdit* caja = Caja(padre, nombre, lugar);
  caja->setReadOnly(true);
  // NoFocus keeps the box out of the tab order, so Tab skips it.
  caja->setFocusPolicy(Qt::NoFocus);
  return caja;
}

QComboBox* NuevoCombo(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* combo = new QComboBox(padre);
  combo->setObjectName(QLatin1String(nombre));
  // Not editable, so the text is always one of the entries, which the selectors and validators
  // compare against.
  combo->setEditable(false);
  combo->setGeometry(lugar);
  return combo;
}

QLabel* EtiquetaCampo(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho) {
  // The label sits 30 twips below the field's top with a fixed height of 255; for example, a top
  // of 8670 puts it at 8700.
  return NuevaEtiqueta(padre, texto, LugarTwips(izquierda, arriba + 30, ancho, 255));
}

QDateEdit* NuevaFecha(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* fecha = new QDateEdit(padre);
  fecha->setObjectName(QLatin1String(nombre));
  PrepararSelectorFecha(*fecha);
  fecha->setGeometry(lugar);
  return fecha;
}

BotonesPie NuevosBotonesPie(QWidget* padre) {
  // Each button is 1455 twips wide with a gap of 30: 10560 + 1485 = 12045, and 12045 + 1485 =
  // 13530.
  return {NuevoBoton(padre, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10560, 8640, 1455, 375),
                     QStringLiteral("AC1")),
          NuevoBoton(padre, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12045, 8640, 1455, 375),
                     QStringLiteral("NU1")),
          NuevoBoton(padre, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13530, 8640, 1455, 375),
                     QStringLiteral("CA1"))};
}

PieDocumento NuevoPieDocumento(QWidget* padre, const LugaresPie& l) {
  // Each box stands 20 twips right of its label.
  constexpr int kFila = 8670;
  // With an anchoEtiqueta of 1000, the label at 120 ends at 1120 and the box starts at 1140.
  EtiquetaCampo(padre, l.observacion, 120, kFila, l.anchoEtiqueta);
  PieDocumento pie;
  pie.observacion =
      NuevaCaja(padre, "TxtObs", l.largo, TipoFiltro::Texto, LugarTwips(140 + l.anchoEtiqueta, kFila, l.ancho, 315));
  EtiquetaCampo(padre, l.total, l.izquierdaTotal, kFila, l.anchoEtiquetaTotal);
  // The total box is 1800 twips wide, read-only and right-aligned for amounts.
  pie.total =
      NuevaCajaLectura(padre, "TxtTot", LugarTwips(l.izquierdaTotal + l.anchoEtiquetaTotal + 20, kFila, 1800, 315));
  pie.total->setAlignment(Qt::AlignRight);
  // The buttons sit at 8640, 30 twips above the boxes, and their height of 375 spans the boxes'
  // height of 315.
  pie.botones = NuevosBotonesPie(padre);
  // The labels are not returned; they belong to `padre` and are deleted with it.
  return pie;
}
