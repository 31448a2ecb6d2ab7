#pragma once
// Password hashes for the users a test writes into the database.

#include <QString>

namespace apoyo {

// The stored hash of a password, made once per password in the whole test
// program: each hash takes a noticeable time by design.
QString HashClave(const QString& clave);

}  // namespace apoyo
