#pragma once
// How a long task (the copy of a database, the check of every page of one,
// the hash of a backup, a long statement) shows that it is working: it calls
// AvisarAvance between its parts, and the window layer decides what that
// does (the progress window takes a step, is painted again and lets the
// program answer the desktop). What the user types or clicks is not handled
// meanwhile, so no other task can reach the database in the middle of the
// work.

#include <functional>

struct sqlite3;

// What AvisarAvance does from now on; an empty function ends it.
void FijarAvisoAvance(std::function<void()> aviso);

// Calls the function set, at most once in kIntervaloAvisoMs and only on the
// thread of the interface (copies that run on threads of their own say
// nothing), never from within itself; harmless when none is set.
void AvisarAvance();

// The least time between two calls of the function set.
constexpr int kIntervaloAvisoMs = 150;

// Steps of SQLite's virtual machine between two calls of AvisarAvance from a
// long statement (a compaction, a check of every page).
constexpr int kPasosEntreAvisos = 100000;

// Has the statements of `conexion` call AvisarAvance every kPasosEntreAvisos
// steps. Every connection the program opens through AbrirSqlite has it from
// its opening.
void AvisarAvanceDesde(sqlite3* conexion);
