#pragma once
// The date pickers as the windows use them, and the guards the windows run
// on them. Date texts and arithmetic are in datos/Fechas.h.

#include "datos/Fechas.h"

class QDateEdit;

// ---- Date pickers -------------------------------------------------------------------------------

// A picker as the windows use it: dd/MM/yyyy with a calendar, reaching back
// to the empty date. A whole date typed into it after it takes the focus (by
// Tab, Shift+Tab or a click), "10/12/2026" or "10122026", gives exactly that
// date, and the picker reports it once the typing ends. It is one stop of
// the tab order: Tab and Shift+Tab leave it, the Left and Right arrows move
// between the day, the month and the year.
void PrepararSelectorFecha(QDateEdit& selector);
// A month picker (an expiry): MM/yyyy, typed the same way ("08/2028").
void PrepararSelectorMes(QDateEdit& selector);

// ---- Date guards --------------------------------------------------------------------------------
// Each answers true when it refused the date, after it has warned the user
// and given the picker the focus; the caller then stops its save or query.

// The picker still holds the empty date: warns with the caller's message.
bool ValidarFechaVacia(QDateEdit& selector, const QString& mensaje);
// The expiry date is today or earlier.
bool ValidarVencimiento(QDateEdit& selector, const QDate& hoy = QDate::currentDate());
// The date lies outside the working year (GestionActual).
bool ValidarFechaGestion(QDateEdit& selector);
// Either end lies outside the working year, or the period ends before it
// begins; the focus goes to the `desde` picker. A one-day period passes.
bool ValidarPeriodo(QDateEdit& desde, QDateEdit& hasta);
// A record date later than the computer's date is put back to today (after a
// warning titled as the central-server boxes) and the picker focused; the
// caller goes on with the corrected date.
void ValidarFechaRegistro(QDateEdit& selector, const QDate& hoy = QDate::currentDate());
// Moves the picker's date to the last day of its month (February the 28th).
void AjustarUltimoDiaMes(QDateEdit& selector);
