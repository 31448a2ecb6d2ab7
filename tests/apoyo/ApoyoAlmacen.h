#pragma once
// Test support for the windows that start a document at a community kit:
// the kit chooser, registered under its key "OtrSelBqs", answered as a
// person answers it.

#include <QString>

namespace apoyo {

// Registers a kit chooser that, once shown, hands back the kit `id` with
// its name (BotiquinSeleccionado, NombreBotiquin), as a person's choice does;
// id 0 leaves BotiquinSeleccionado at 0, as a cancelled choice does. It
// closes itself at once.
void RegistrarSelectorBotiquin(int id, const QString& nombre);

}  // namespace apoyo
