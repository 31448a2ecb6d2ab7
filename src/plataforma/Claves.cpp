/*
 * Wraps libsodium for salted password hashes in its self-describing string format, a format check
 * on stored values, a constant-time secret comparison and uniformly random texts. Each function
 * that calls into the library first runs IniciarSodium, which calls sodium_init once per process.
 * EsContrasenaCifrada only inspects the string and needs no initialisation.
 */
#include "plataforma/Claves.h"

#include <sodium.h>

#include <QByteArray>
#include <mutex>
#include <stdexcept>

namespace plataforma {

namespace {

// libsodium must be initialised once before its first use.
void IniciarSodium() {
  static std::once_flag una;
  // If sodium_init fails, the exception leaves the once_flag unset, so the next call tries again.
  std::call_once(una, [] {
    if (sodium_init() < 0) throw std::runtime_error("no se pudo iniciar libsodium");
  });
}

}  // namespace

QString CifrarContrasena(const QString& contrasena) {
  IniciarSodium();
  const QByteArray clave = contrasena.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  // The result is a NUL-terminated string that fits in crypto_pwhash_STRBYTES, which is why
  // fromLatin1 stops at its end.
  if (crypto_pwhash_str(hash, clave.constData(), static_cast<unsigned long long>(clave.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("no se pudo cifrar la contraseña");
  }
  return QString::fromLatin1(hash);
}

bool EsContrasenaCifrada(const QString& valor) {
  // STRBYTES counts the terminating NUL, so a real hash string is always shorter than it.
  return valor.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) && valor.size() < crypto_pwhash_STRBYTES;
}

bool VerificarContrasena(const QString& contrasena, const QString& hashGuardado) {
  // A plain-text stored value fails here, without the cost of running verification.
  if (!EsContrasenaCifrada(hashGuardado)) return false;
  IniciarSodium();
  const QByteArray hash = hashGuardado.toLatin1();
  const QByteArray clave = contrasena.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), clave.constData(), static_cast<unsigned long long>(clave.size())) ==
         0;
}

bool CompararSecretos(const QString& a, const QString& b) {
  IniciarSodium();
  // Compare fixed-size digests, so that neither the length nor the first
  // differing character shows in the time taken.
  unsigned char da[crypto_generichash_BYTES];
  unsigned char db[crypto_generichash_BYTES];
  const QByteArray ba = a.toUtf8();
  const QByteArray bb = b.toUtf8();
  // Both inputs are reduced to crypto_generichash_BYTES each, so the comparison always covers
  // equal lengths.
  crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(ba.constData()),
                     static_cast<unsigned long long>(ba.size()), nullptr, 0);
  crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(bb.constData()),
                     static_cast<unsigned long long>(bb.size()), nullptr, 0);
  return sodium_memcmp(da, db, sizeof da) == 0;
}

QString TextoAleatorio(const QString& alfabeto, int largo) {
  IniciarSodium();
  QString texto;
  // IniciarSodium has already run, so an empty alphabet or a non-positive length still initialises
  // the library and returns an empty text.
  if (alfabeto.isEmpty() || largo <= 0) return texto;
  texto.reserve(largo);
  for (int i = 0; i < largo; ++i) {
    // randombytes_uniform returns an index in [0, size) without modulo bias; for example, a
    // 10-character alphabet gives indices 0 to 9.
    texto.append(alfabeto.at(int(randombytes_uniform(static_cast<uint32_t>(alfabeto.size())))));
  }
  return texto;
}

}  // namespace plataforma
