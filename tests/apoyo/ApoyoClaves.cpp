/*
 * Caches each password's hash for the whole process, so the slow hashing runs once per distinct
 * password.
 */
#include "apoyo/ApoyoClaves.h"

#include <QHash>

#include "plataforma/Claves.h"

namespace apoyo {

QString HashClave(const QString& clave) {
  static QHash<QString, QString> hechos;
  if (!hechos.contains(clave)) hechos.insert(clave, plataforma::CifrarContrasena(clave));
  return hechos.value(clave);
}

}  // namespace apoyo
