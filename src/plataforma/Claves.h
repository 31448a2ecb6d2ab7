#pragma once
// Passwords and random texts: users' passwords are kept only as salted
// hashes (Argon2id through libsodium), and the texts that identify this
// installation are drawn from the cryptographic random source.

#include <QString>

namespace plataforma {

// The salted hash of a password, as text to store in place of the password
// (it carries its own salt and cost). Throws std::runtime_error when the
// hash cannot be made (out of memory).
QString CifrarContrasena(const QString& contrasena);

// Whether the typed password is the one behind the stored hash. A stored
// value that is not such a hash (empty, or a password kept in the clear by
// an older database) never matches.
bool VerificarContrasena(const QString& contrasena, const QString& hashGuardado);

// Whether a stored value is a hash made by CifrarContrasena.
bool EsContrasenaCifrada(const QString& valor);

// Compares two secrets in a time that does not depend on where they differ.
bool CompararSecretos(const QString& a, const QString& b);

// `largo` characters drawn uniformly from `alfabeto` with the cryptographic
// random source.
QString TextoAleatorio(const QString& alfabeto, int largo);

}  // namespace plataforma
