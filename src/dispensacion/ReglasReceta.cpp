/*
 * Keeps the attention and discharge dates of an R/R within the rules set by its registration date,
 * and provides a patient text and a coverage check. Internment prescriptions (kRecetaInternacion)
 * let the discharge follow the attention date; every other kind requires the two dates to be
 * equal. When a rule fails, the user is warned, the editor is reset with its signals blocked and
 * it takes the focus. FijarFechaReceta is also what copies the attention date into the discharge
 * editor.
 */
#include "dispensacion/ReglasReceta.h"

#include <QDateEdit>
#include <QLocale>
#include <QSignalBlocker>

#include "datos/AvisoErrorBase.h"
#include "datos/GeneralGuardas.h"
#include "datos/Sql.h"
#include "dispensacion/DatosReceta.h"
#include "datos/Fechas.h"
#include "plataforma/Mensajes.h"

namespace {

// The month's full name as the date messages write it.
QString NombreMesFecha(int mes) { return QLocale(QLocale::Spanish).monthName(mes, QLocale::LongFormat).toLower(); }

// Warns first, then resets the date, then moves the focus, so the user lands on the corrected
// field.
void RechazarFecha(QDateEdit* fecha, const QString& mensaje, const QDate& valor) {
  MostrarAdvertencia(mensaje);
  FijarFechaReceta(fecha, valor);
  fecha->setFocus();
}

}  // namespace

void FijarFechaReceta(QDateEdit* fecha, const QDate& valor) {
  // While the blocker lives, setDate emits no signals, so resetting a date does not re-run slots
  // connected to the editor.
  const QSignalBlocker bloqueo(fecha);
  fecha->setDate(valor);
}

// For internment, only an attention date after the discharge is refused: it is set to the
// discharge date and the focus goes to the discharge editor. For other kinds, the first failing
// check resets the date to the registration date. With a registration on 15 March, 10 February
// fails the month check, 20 March fails the day check and 10 March passes.
void AplicarReglaAtencion(int tipo, const QDate& registro, QDateEdit* DtpAte, QDateEdit* DtpAlt) {
  if (tipo == kRecetaInternacion) {
    if (DtpAlt->date() < DtpAte->date()) {
      MostrarAdvertencia(QStringLiteral("La fecha de atención no puede ser mayor a la fecha de alta."));
      FijarFechaReceta(DtpAte, DtpAlt->date());
      DtpAlt->setFocus();
    }
    return;
  }
  const QDate atencion = DtpAte->date();
  if (atencion.year() != registro.year()) {
    RechazarFecha(DtpAte,
                  QStringLiteral("La fecha de atención no puede estar fuera de la gestión ") +
                      QString::number(registro.year()) + QLatin1Char('.'),
                  registro);
  } else if (atencion.month() != registro.month()) {
    RechazarFecha(DtpAte,
                  QStringLiteral("La fecha de atención no puede estar fuera del mes de ") +
                      NombreMesFecha(registro.month()) + QLatin1Char('.'),
                  registro);
  } else if (atencion.day() > registro.day()) {
    RechazarFecha(DtpAte, QStringLiteral("La fecha de atención no puede ser mayor a la fecha de registro."), registro);
  }
  // Outside internment, discharge always follows the attention date, including one that was just
  // reset.
  FijarFechaReceta(DtpAlt, DtpAte->date());
}

// An internment discharge must fall in the registration's year and month, no later than the
// registration date and no earlier than the attention date. The last check resets to the attention
// date; the others reset to the registration date.
void AplicarReglaAlta(int tipo, const QString& textoTipo, const QDate& registro, QDateEdit* DtpAte, QDateEdit* DtpAlt) {
  const QDate alta = DtpAlt->date();
  if (tipo == kRecetaInternacion) {
    if (alta.year() != registro.year())
      RechazarFecha(DtpAlt,
                    QStringLiteral("La fecha de alta no puede estar fuera de la gestión ") +
                        QString::number(registro.year()) + QLatin1Char('.'),
                    registro);
    else if (alta.month() != registro.month())
      RechazarFecha(DtpAlt,
                    QStringLiteral("La fecha de alta no puede estar fuera del mes de ") +
                        NombreMesFecha(registro.month()) + QLatin1Char('.'),
                    registro);
    else if (alta > registro)
      RechazarFecha(DtpAlt, QStringLiteral("La fecha de alta no puede ser mayor a la fecha de registro."), registro);
    else if (alta < DtpAte->date())
      RechazarFecha(DtpAlt, QStringLiteral("La fecha de alta no puede ser menor a la fecha de atención."),
                    DtpAte->date());
    return;
  }
  // Other kinds need the discharge to equal the attention date, and the message names the kind
  // through textoTipo.
  if (alta != DtpAte->date()) {
    RechazarFecha(DtpAlt,
                  QStringLiteral("La fecha de alta debe ser agual a la fecha de atención en un recetario/recibo ") +
                      textoTipo + QLatin1Char('.'),
                  DtpAte->date());
  }
}

QString TextoPacienteReceta(const QString& nombre, const QDate& nacimiento, const QString& edad, const QString& sexo) {
  // The same layout as the transfer line: "name, date, age (sex)".
  return nombre + QStringLiteral(", ") + EscribirFechaTexto(nacimiento) + QStringLiteral(", ") + edad +
         QStringLiteral(" (") + sexo + QLatin1Char(')');
}

bool AceptarCoberturaPaciente(int fuente, int programa, int anios) {
  bool cubierto = true;
  try {
    // When the database throws, the error is shown and cubierto stays true, so no question is
    // asked.
    cubierto = ValidarCobertura(fuente, programa, anios, true);
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
  }
  // Outside coverage, the user's answer decides whether the attention is accepted.
  return cubierto || PreguntarUsuario(QStringLiteral("¡El paciente esta fuera de la cobertura de atención!\r"
                                                     "¿Desea registrar la atención a un paciente de (") +
                                          QString::number(anios) + QStringLiteral(" Años) de todas formas?"),
                                      QStringLiteral("Exc"));
}
