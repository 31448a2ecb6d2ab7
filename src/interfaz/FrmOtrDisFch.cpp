/*
 * Builds a date picker limited to 2000 to 2050 and set to today, plus two buttons. Aceptar checks
 * the chosen date against today and asks for confirmation, showing the time between the two dates.
 * It then hands the date, as text, to the receptor. The dialog closes as accepted only when the
 * receptor returns without throwing. A refused date, a "no" answer or a database error leaves the
 * dialog open, with focus back on the picker.
 */
#include "interfaz/FrmOtrDisFch.h"

#include <QDateEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "plataforma/Mensajes.h"

FrmOtrDisFch::FrmOtrDisFch(ReceptorFechaRevision& receptor, QWidget* padre)
    : DialogoEstado(padre), receptor_(receptor) {
  setObjectName(QStringLiteral("FrmOtrDisFch"));
  setWindowTitle(QStringLiteral("Próxima Revisión"));
  // 5370 × 1590 twips.
  setFixedSize(358, 106);

  DtpRev = new QDateEdit(this);
  DtpRev->setObjectName(QStringLiteral("DtpRev"));
  PrepararSelectorFecha(*DtpRev);
  DtpRev->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
  DtpRev->setGeometry(213, 30, 140, 21);
  DtpRev->setDate(QDate::currentDate());

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(150, 63, 97, 25),
                          QStringLiteral("Cargar el botiquín seleccionado."));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(254, 63, 97, 25), QStringLiteral("CA1"));
  ColorearFocoBoton(CmdAceptar);
  ColorearFocoBoton(CmdCancelar);
  setTabOrder(DtpRev, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  // Return in the picker does not accept. It only moves focus to Aceptar, so the date check and
  // the confirmation run only through that button.
  AlPresionarTecla(DtpRev, Qt::Key_Return, [this] { CmdAceptar->setFocus(); });
  AlPresionarTecla(DtpRev, Qt::Key_Escape, [this] { reject(); });

  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrDisFch::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  DtpRev->setFocus();
}

void FrmOtrDisFch::Aceptar() {
  const QDate hoy = QDate::currentDate();
  const QDate elegida = DtpRev->date();
  // Equal dates are refused too: choosing today gives the warning, so the earliest date accepted
  // is tomorrow.
  if (elegida <= hoy) {
    MostrarAdvertencia(QStringLiteral("La fecha de revisión no puede ser menor o igual a la fecha de hoy."));
    DtpRev->setFocus();
    return;
  }
  const QString tiempo = CalcularAniosMesesDias(hoy, elegida);
  if (!PreguntarUsuario(
          QStringLiteral("¿Esta seguro que desea realizar la próxima revisión en: (") + tiempo + QStringLiteral(")?"),
          QStringLiteral("Que"))) {
    DtpRev->setFocus();
    return;
  }
  try {
    // The receptor throws ErrorBaseDatos when it cannot store the date. accept() is reached only
    // after this call returns normally, so an accepted dialog always means a stored date.
    receptor_.ModificarFechaRevision(EscribirFechaTexto(elegida));
  } catch (const ErrorBaseDatos& e) {
    // The date was not stored: say so and keep the dialog open.
    MostrarErrorBase(e, QStringLiteral("No se pudo guardar la nueva fecha de revisión.\r\r") + e.Descripcion());
    DtpRev->setFocus();
    return;
  }
  accept();
}

void FrmOtrDisFch::paintEvent(QPaintEvent*) {
  // The caption is painted on the background in the strip left of the picker, on the same row (y
  // 30, height 21). There is no label widget that could take focus or be found by name.
  PintarFondoConRotulo(QRect(8, 30, 200, 21), QStringLiteral("Fecha de la próxima revisión:"));
}
