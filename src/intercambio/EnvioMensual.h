#pragma once
// The monthly sending's data: the saved monthly movement reports (IMM) by
// year, what the central server says of each month, one month's lines with
// their average consumption (CP), months of stock (ME) and quantity required
// (CS), and their writing into the central TblMensuales and TblMensual.
//
// A month counts as sent when the server holds a closed header (MenAct 1)
// of this installation for its month number and year; nothing about it is
// kept locally. The readers run on the live database the caller has opened
// and throw ErrorBaseDatos; the central routines run on the central
// connection the caller has opened and give false after the central routines
// have reported the failure.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "intercambio/EnvioCabecera.h"

// The values every month's header closes with: the count of reports, the
// maximum and the minimum stock in months. Fixed for every facility; the
// facility's own limits are not read here, and CS is computed with the same
// maximum.
inline const QString kMesesConsolidados = QStringLiteral("1");
inline const QString kStockMaximoEnvio = QStringLiteral("4.5");
inline const QString kStockMinimoEnvio = QStringLiteral("1.5");

// One saved IMM of a year.
struct MesImm {
  int anio = 0;    // GesNro
  QString mes;     // IMMMes, as the report window saved it
  int numero = 0;  // IMMNro, 1 to 12
};
// The year's saved IMM, newest month first.
QList<MesImm> MesesIMM(int anio);

// What the server holds of one month.
struct EstadoMesServidor {
  bool enviado = false;
  QString codigo;           // PunCod
  QString punto;            // PunTip, a blank, PunNom
  QDate fecha;              // MenFch
  long long registros = 0;  // MenReg
};
// The latest closed header of the month; false when the query failed.
bool LeerEstadoMesServidor(long long punId, int numero, int anio, EstadoMesServidor& estado);

// One line of the month: one supply of the IMM, the three sources added up.
// The figures are numbers as the report's cells read them; they reach the
// server as their plain text (NumeroCentral), never rounded on the way.
struct LineaMensual {
  long long selId = 0;
  QVariant codigo;  // SelCod
  double sm = 0, rm = 0, cm = 0, ap = 0, an = 0;
  int cp = 0;                        // average monthly consumption
  QString me = QStringLiteral("0");  // months of stock: one decimal, or "00"
  double cs = 0;                     // quantity required, not rounded
  QVariant costo;                    // SelCos as stored
  // The month's closing balance SM + RM − CM + AP − AN.
  double Sfm() const { return sm + rm - cm + ap - an; }
};

// The lines of the year's month `mes`, one per supply of its IMM, in the
// order the report holds them; CP, ME and CS still to be worked out.
QList<LineaMensual> LeerLineasIMM(int anio, int mes);

// CP from the supply's four newest quarterly report lines (every supply's
// read at once by ObtenerConsumosCptTodos); with CP above 0, ME = SFM / CP with one decimal and CS = CP × 4.5 − SFM, or
// 0 when that is below 0; otherwise ME "00" and CS 0. On the open local
// connection.
void CalcularIndicadoresMensual(QList<LineaMensual>& lineas);

// ME as its text: one decimal, halves away from zero, "." as the point.
QString TextoMesesExistencia(double meses);

// The month's header and lines (EnviarConCabecera). A month whose IMM has
// no line is sent as a closed header with MenReg 0. The figures go as the
// window's cells read them: CS as "38.5", the fixed 1, 4.5 and 1.5 as those
// texts, so that the server keeps them as it keeps the bare figures.
ResultadoEnvio EnviarInformeMensual(long long punId, const MesImm& mes, const QList<LineaMensual>& lineas,
                                    const QDate& hoy = QDate::currentDate());
