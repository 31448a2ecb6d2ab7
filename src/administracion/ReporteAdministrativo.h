#pragma once
// The administrative summary of the installation: the facility's
// identification and stock limits, the counts of the selection and of the
// registers, the working years, the time in operation, the last use and the
// last ledger movement, and the active users. Read-only; every routine runs
// on the caller's connection, after the facility globals were loaded
// (CargarDatosEstablecimiento).

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace reporte_administrativo {

// The 37 boxes of the summary by their names, in the order they are filled.
const QStringList& Cajas();

// Every box's text (the name of Cajas() → its text). `nivel` is the
// workflow stage: below 2 the time in operation is "0".
QMap<QString, QString> CargarTextos(int nivel);

// The responsible person's line: name, ", ", identity number, blank, the
// issuing department, ", ", position; "" when there is none.
QString LineaResponsable();
// The last use (FechaUltimoUso) as dd/mm/yyyy, and its time when it is not
// midnight.
QString TextoUltimoUso(const QDateTime& ultimoUso);
// "3a. 2m. 5d. (15/03/2021)": the time from the registration of the user
// of key 1 to the day of last use; "" without that user.
QString CalcularFuncionamiento(const QDate& ultimoUso);
// The ledger row recorded last (highest key): key, class (type), date;
// "" on an empty ledger.
QString CargarUltimoMovimiento();

// The active users (key above 0), one line each with the dispenser's names,
// identity, department, profession, position and login name; users whose
// dispenser lacks one of those rows are not listed.
QString ConsultaUsuariosSistema();

// The 24 report texts of the print, from the boxes' texts.
std::array<QString, 24> TextosImpresion(const QMap<QString, QString>& textos);

}  // namespace reporte_administrativo
