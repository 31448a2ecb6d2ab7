#pragma once
// The administration tools, registered by their window keys: the backup
// window and the consolidation export.

void RegistrarVentanasAdministracion();
