#pragma once
// The 63 indicators of the quarterly automatic supervision, computed from
// the database, the generated quarterly order and the computer's facts into
// the hidden indicator grid: one row per indicator, its code ("I001" …
// "I059", "T001" … "T004"), its answer code ("1001" a count, "2001" an
// average or a system text) and its value as text.
//
// Runs on the shared connection that the caller holds open; a failing
// statement throws ErrorBaseDatos. The only write is the class mark SelCla
// of the selection, which the monitoring families clear and set (after a
// load it marks the supplies of monitoring list 102).

#include <QDate>
#include <QString>
#include <functional>

class Grilla;

// What the indicators are computed for.
struct ContextoIndicadores {
  int mesInicial = 0;  // first and last month of the supervised quarter
  int mesFinal = 0;
  int gestion = 0;  // GestionActual
  // The order grid VfxCpt as the generation left it, and the stock levels.
  const Grilla* cpt = nullptr;
  QString nivelMaximo;
  QString nivelMinimo;
  // The present date, for the expiry windows.
  QDate hoy;
  // The screen's resolution as "<width>x<height>".
  QString resolucion;
};

// Every indicator in its order. `entreGrupos` (may be empty) runs between
// two of the nine groups, for the progress window's pauses.
void CalcularIndicadores(Grilla& aut, const ContextoIndicadores& contexto,
                         const std::function<void()>& entreGrupos = {});

// A processor, memory or system text shortened to at most 50 characters by
// the supervision's rule; "Sin Datos" when it cannot be.
QString AcortarTextoSistema(const QString& texto);
