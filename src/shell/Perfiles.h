#pragma once
// The menu profiles of the workflow stages as tables: which menu items each
// profile enables, the number of items each profile leaves enabled in the
// two consumption modes of the community kits, and the captions that every
// profile rewrites from the financing sources and the working year. The main
// window applies them; the tests check them against the same tables.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

// Stages 0 to 12 by their profile, and the profile of a new installation.
enum class Perfil : int {
  Bloqueado = 0,
  Primera,
  Segunda,
  Tercera,
  Cuarta,
  Quinta,
  Sexta,
  Septima,
  Octava,
  Novena,
  Decima,
  Decimaprimera,
  Decimasegunda,
  Actualizacion,
};
constexpr int kNumeroPerfiles = 14;

// One bit per profile, bit n for Perfil(n).
using ConjuntoPerfiles = std::uint32_t;

// One menu item and the profiles that enable it.
struct HabilitacionMenu {
  const char* nombre;
  ConjuntoPerfiles perfiles;
};

// The 222 items that the profiles set (every item of the tree except the
// help menu, its entry and the separators), in groups of equal profiles.
std::span<const HabilitacionMenu> TablaPerfiles();

// What each profile leaves: whether its caption names the user, and how
// many items stay enabled in "Consumo Real" and in "Consumo Directo".
struct ResumenPerfil {
  Perfil perfil;
  const char* nombre;
  bool conUsuario;
  int habilitadasReal;
  int habilitadasDirecto;
};
std::span<const ResumenPerfil> ResumenPerfiles();

QString NombrePerfil(Perfil p);

// The items that "Consumo Directo" disables at every stage: the
// variable-balance distribution and what depends on it.
QStringList EntradasSaldoVariable();
// The programme-service items, visible only while a programme of services
// exists.
QStringList EntradasProgramaServicios();

// The values a profile reads when it is applied.
struct DatosPerfil {
  QString usuario;
  QString financiamientoS;
  QString financiamientoP;
  QString financiamientoV;
  int gestion = 0;
  bool consumoDirecto = false;
  bool existeProgramaServicios = false;
};

// The main window's caption under a profile.
QString TituloVentanaPerfil(Perfil p, const DatosPerfil& datos);

// Whether the profile's table enables the item (before the settings rules).
bool HabilitadaEnPerfil(const QString& nombre, Perfil p);

// The enabled state of every one of the 222 items once the whole profile is
// applied: the table, stage 4's kits rule and the "Consumo Directo" rule.
QHash<QString, bool> EstadosPerfil(Perfil p, const DatosPerfil& datos);

// The fifteen captions rewritten at every application, by item name.
QHash<QString, QString> TitulosPerfil(const DatosPerfil& datos);
