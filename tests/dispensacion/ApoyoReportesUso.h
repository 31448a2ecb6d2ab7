#pragma once
// The facility the grouped attentions, attentions performed and transactions
// reports are checked on: services and diagnoses of the three sources and
// two programmes, patients, prescribers, eleven output documents of March
// 2026 (and around it) and stock receipts and adjustments over two dates,
// each worked by hand in the comments of ApoyoReportesUso.cpp.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"

class QWidget;

namespace prueba_uso {

inline constexpr int kAnio = 2026;
inline const QDate kDesde{2026, 3, 1};
inline const QDate kHasta{2026, 3, 31};

// Programmes 7 ("TB") and 8 ("MAL"), prescribers 21 and 22.
inline constexpr int kProgramaTb = 7;
inline constexpr int kProgramaMal = 8;
inline constexpr int kPrescriptorCarlos = 21;

// Writes the facility on the open live database and sets the working year.
void Preparar();

// What a window opened modal from a report was handed: the list mode, the
// record's key and the report texts 0 to 6.
struct Visita {
  QString clave;
  QString lista;
  long long id = 0;
  QStringList textos;
};
// Registers under `clave` a dialog that notes what it was handed into
// `visitas` and closes at once (the list and R/R windows live in other
// folders).
void EspiarVentana(const QString& clave, QList<Visita>* visitas);

// A report window test's start and end: a fresh application folder with the
// facility, the registry with the area's windows and a spy under the key
// the report opens modal, no print preview left over.
class EntornoReporte {
 public:
  void Iniciar(const QString& claveEspiada);
  // Deletes the window when it is still open, then cleans up.
  void Terminar(QWidget* ventana);

  apoyo::EntornoPrueba entorno;
  apoyo::PrincipalFalsa principal;
  QList<Visita> visitas;
};

}  // namespace prueba_uso
