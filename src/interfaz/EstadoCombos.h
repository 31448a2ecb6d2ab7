#pragma once
// The looks of the lists a report window chooses its report by.

#include <QList>

class QComboBox;

// Locked: grey and off; emptied first with `vaciar`.
void BloquearCombos(const QList<QComboBox*>& combos, bool vaciar);
// Open after "&Nuevo": nothing chosen, on and white.
void AbrirCombos(const QList<QComboBox*>& combos);
// Those that are on back to white (a refusal paints the one it names).
void BlanquearCombosHabilitados(const QList<QComboBox*>& combos);
