#pragma once
// The kinds of record the modification window edits, each registered under
// its window key: patients, prescribers, dispensers, representatives,
// diagnoses, health programmes, suppliers, receivers, selected supplies and
// lots. What an edit writes, and what it never writes (keys, the kind of a
// diagnosis and its source and programme, a programme's kind, a supply's
// identity and its pending-synchronisation mark, the active marks of supplies
// and lots), is said beside each kind.

// Registers the ten kinds (again, replacing them, when called twice).
void RegistrarClasesModificacion();
