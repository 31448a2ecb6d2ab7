/*
 * Sets a report window's combos to the locked or the open look; each step changes the colour and
 * the enabled state together.
 */
#include "interfaz/EstadoCombos.h"

#include <QComboBox>

#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"

void BloquearCombos(const QList<QComboBox*>& combos, bool vaciar) {
  for (QComboBox* combo : combos) {
    if (vaciar) combo->clear();
    PintarFondo(combo, colores::SombraBoton);
    combo->setEnabled(false);
  }
}

void AbrirCombos(const QList<QComboBox*>& combos) {
  for (QComboBox* combo : combos) {
    // The index is set to -1 before enabling, so no stale choice is visible when the list opens.
    combo->setCurrentIndex(-1);
    combo->setEnabled(true);
    PintarFondo(combo, colores::Blanco);
  }
}

// Disabled combos keep their grey, so only combos the user can use are reset to white.
void BlanquearCombosHabilitados(const QList<QComboBox*>& combos) {
  for (QComboBox* combo : combos) {
    if (combo->isEnabled()) PintarFondo(combo, colores::Blanco);
  }
}
