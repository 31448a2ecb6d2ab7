#pragma once
// A stand-in for the main window in the tests of what applies the menu
// profile of a workflow stage: it records which profile routines were
// called, in order.

#include <QStringList>

#include "interfaz/PerfilMenu.h"

namespace apoyo {

class PrincipalFalsa : public PerfilesVentanaPrincipal {
 public:
  // The names of the routines called: "Bloqueado", "Primera" …
  // "Decimasegunda", "Actualizacion".
  QStringList llamadas;

  void Bloqueado() override;
  void Primera() override;
  void Segunda() override;
  void Tercera() override;
  void Cuarta() override;
  void Quinta() override;
  void Sexta() override;
  void Septima() override;
  void Octava() override;
  void Novena() override;
  void Decima() override;
  void Decimaprimera() override;
  void Decimasegunda() override;
  void Actualizacion() override;
};

}  // namespace apoyo
