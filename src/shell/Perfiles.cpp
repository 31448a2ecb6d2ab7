/*
 * Decides, per profile, which menu entries are enabled, how the window title reads, and how
 * captions that depend on financing sources read. Enablement lives in one constexpr table pairing
 * entry names with a set of profile bits. Stage numbers there become the same bit positions that
 * Bit gives a profile from its enum value. A hash built once over that table serves single
 * lookups. EstadosPerfil instead walks the table for a whole profile and then applies the "Consumo
 * Directo" overrides taken from DatosPerfil. A second table gives each profile its printable name
 * and whether the title shows the user.
 */
#include "shell/Perfiles.h"

#include <array>

namespace {

// One bit per profile, at the profile's enum value. HabilitadaEnPerfil and EstadosPerfil test a
// profile against the same bit positions that E sets for stage numbers, so stage n in the table
// means the profile whose enum value is n.
constexpr ConjuntoPerfiles Bit(Perfil p) { return ConjuntoPerfiles(1) << int(p); }
// Stages a to b, both included.
constexpr ConjuntoPerfiles E(int a, int b) {
  // Sets bits a to b inclusive. For example, E(5, 7) | E(10, 11) sets bits 5, 6, 7, 10 and 11,
  // which is the "5-7, 10, 11" group. If a is greater than b, the loop never runs and the result
  // is empty.
  ConjuntoPerfiles r = 0;
  for (int i = a; i <= b; ++i) r |= ConjuntoPerfiles(1) << i;
  return r;
}
// A single stage, such as E(8) for bit 8 alone.
constexpr ConjuntoPerfiles E(int a) { return E(a, a); }
// The bit of the Actualizacion profile, which the table comments call A. It is combined with stage
// ranges in the same bit set.
constexpr ConjuntoPerfiles A = Bit(Perfil::Actualizacion);

// Each item once, in groups of items enabled by the same profiles (A is the
// profile of a new installation, numbers are stages).
constexpr HabilitacionMenu kTabla[] = {
    // A, 0-12
    {"MnuAdm", A | E(0, 12)},
    {"MnuAdmAce", A | E(0, 12)},
    {"MnuSal", A | E(0, 12)},
    // A, 1-12
    {"MnuAdmHer", A | E(1, 12)},
    // A, 1-11
    {"MnuAdmHerBac", A | E(1, 11)},
    // A, 1-7, 9-11
    {"MnuAdmAct", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActPar", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActMed", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActIns", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActRea", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActPre", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActPrp", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActDia", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActRed", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActEqu", A | E(1, 7) | E(9, 11)},
    {"MnuAdmActSup", A | E(1, 7) | E(9, 11)},
    // 0-11
    {"MnuAdmReg", E(0, 11)},
    {"MnuAdmRegUsu", E(0, 11)},
    // 0, 4-7, 9-11
    {"MnuAdmHerCon", E(0) | E(4, 7) | E(9, 11)},
    // 1-12
    {"MnuAdmRef", E(1, 12)},
    {"MnuAdmRefMed", E(1, 12)},
    {"MnuAdmRefIns", E(1, 12)},
    {"MnuAdmRefRea", E(1, 12)},
    {"MnuAdmRefPrs", E(1, 12)},
    {"MnuAdmRefPrp", E(1, 12)},
    {"MnuAdmRefDia", E(1, 12)},
    {"MnuAdmRefPrg", E(1, 12)},
    {"MnuAdmRefBqs", E(1, 12)},
    {"MnuAdmRefEst", E(1, 12)},
    {"MnuAdmRefMun", E(1, 12)},
    {"MnuAdmRefCoo", E(1, 12)},
    {"MnuAdmRefEqu", E(1, 12)},
    // 1-11
    {"MnuAdmRegAdm", E(1, 11)},
    // 2-12
    {"MnuSel", E(2, 12)},
    {"MnuAdmMod", E(2, 12)},
    {"MnuAdmRep", E(2, 12)},
    {"MnuAdmRepAdm", E(2, 12)},
    {"MnuAdmRepPrg", E(2, 12)},
    {"MnuAdmRepSum", E(2, 12)},
    {"MnuAdmRepMod", E(2, 12)},
    // 2-11
    {"MnuAdmModUsu", E(2, 11)},
    // 2-7, 9-11
    {"MnuSelMed", E(2, 7) | E(9, 11)},
    {"MnuSelMedEse", E(2, 7) | E(9, 11)},
    {"MnuSelMedNoe", E(2, 7) | E(9, 11)},
    {"MnuSelIns", E(2, 7) | E(9, 11)},
    {"MnuSelInsEse", E(2, 7) | E(9, 11)},
    {"MnuSelInsNoe", E(2, 7) | E(9, 11)},
    {"MnuSelRea", E(2, 7) | E(9, 11)},
    {"MnuSelReaEse", E(2, 7) | E(9, 11)},
    {"MnuSelReaNoe", E(2, 7) | E(9, 11)},
    {"MnuSelPre", E(2, 7) | E(9, 11)},
    {"MnuSelPrePrs", E(2, 7) | E(9, 11)},
    {"MnuSelPrePrp", E(2, 7) | E(9, 11)},
    {"MnuSelPrg", E(2, 7) | E(9, 11)},
    {"MnuSelBqs", E(2, 7) | E(9, 11)},
    {"MnuAdmRegPrg", E(2, 7) | E(9, 11)},
    {"MnuAdmRegMed", E(2, 7) | E(9, 11)},
    {"MnuAdmRegIns", E(2, 7) | E(9, 11)},
    {"MnuAdmRegRea", E(2, 7) | E(9, 11)},
    {"MnuAdmModPrg", E(2, 7) | E(9, 11)},
    // 3-12
    {"MnuSelRep", E(3, 12)},
    {"MnuSelRepSum", E(3, 12)},
    {"MnuSelRepPrs", E(3, 12)},
    {"MnuSelRepPrp", E(3, 12)},
    {"MnuSelRepPrg", E(3, 12)},
    {"MnuSelRepBqs", E(3, 12)},
    {"MnuSelGra", E(3, 12)},
    {"MnuAlm", E(3, 12)},
    {"MnuAdmCla", E(3, 12)},
    {"MnuAdmClaSum", E(3, 12)},
    {"MnuAdmClaPre", E(3, 12)},
    {"MnuAdmModCla", E(3, 12)},
    {"MnuAdmModClaSum", E(3, 12)},
    {"MnuAdmModClaPre", E(3, 12)},
    // 3-11
    {"MnuAdmEli", E(3, 11)},
    // 3-7, 9-11
    {"MnuAlmEnt", E(3, 7) | E(9, 11)},
    {"MnuAlmPos", E(3, 7) | E(9, 11)},
    // 3-5
    {"MnuAlmIni", E(3, 5)},
    // 4-12
    {"MnuAlmRep", E(4, 12)},
    {"MnuAlmRepIni", E(4, 12)},
    {"MnuAlmRepSdo", E(4, 12)},
    {"MnuAlmRepLot", E(4, 12)},
    {"MnuAlmRepCos", E(4, 12)},
    {"MnuAlmRepInv", E(4, 12)},
    {"MnuAlmRepVen", E(4, 12)},
    {"MnuAlmRepPro", E(4, 12)},
    {"MnuAlmRepRep", E(4, 12)},
    {"MnuAlmGra", E(4, 12)},
    {"MnuDis", E(4, 12)},
    {"MnuUso", E(4, 12)},
    {"MnuDud", E(4, 12)},
    {"MnuDudRep", E(4, 12)},
    {"MnuDudRepKar", E(4, 12)},
    // 4-8, 10-12
    {"MnuAlmRepEnt", E(4, 8) | E(10, 12)},
    {"MnuAlmRepPos", E(4, 8) | E(10, 12)},
    {"MnuAlmRepGmo", E(4, 8) | E(10, 12)},
    {"MnuAlmRepGmoEnt", E(4, 8) | E(10, 12)},
    {"MnuAlmRepGmoPos", E(4, 8) | E(10, 12)},
    {"MnuAlmRepGco", E(4, 8) | E(10, 12)},
    {"MnuAlmRepGcoEnt", E(4, 8) | E(10, 12)},
    {"MnuAlmRepGcoPos", E(4, 8) | E(10, 12)},
    {"MnuAlmRepPmo", E(4, 8) | E(10, 12)},
    {"MnuAlmRepPmoEnt", E(4, 8) | E(10, 12)},
    {"MnuAlmRepPmoPos", E(4, 8) | E(10, 12)},
    // 4-7, 9-11
    {"MnuAlmNeg", E(4, 7) | E(9, 11)},
    {"MnuDisDsv", E(4, 7) | E(9, 11)},
    {"MnuDisDsf", E(4, 7) | E(9, 11)},
    {"MnuUsoRrs", E(4, 7) | E(9, 11)},
    {"MnuUsoRrp", E(4, 7) | E(9, 11)},
    {"MnuUsoRrv", E(4, 7) | E(9, 11)},
    {"MnuUsoPre", E(4, 7) | E(9, 11)},
    {"MnuUsoPreLab", E(4, 7) | E(9, 11)},
    {"MnuUsoPreIma", E(4, 7) | E(9, 11)},
    {"MnuUsoPreSer", E(4, 7) | E(9, 11)},
    {"MnuUsoPrePro", E(4, 7) | E(9, 11)},
    {"MnuUsoPreTra", E(4, 7) | E(9, 11)},
    {"MnuAdmHerPrn", E(4, 7) | E(9, 11)},
    {"MnuAdmHerLis", E(4, 7) | E(9, 11)},
    {"MnuAdmModRep", E(4, 7) | E(9, 11)},
    {"MnuAdmModPro", E(4, 7) | E(9, 11)},
    {"MnuAdmModSum", E(4, 7) | E(9, 11)},
    {"MnuAdmModLot", E(4, 7) | E(9, 11)},
    // 5-12
    {"MnuAlmRepVid", E(5, 12)},
    {"MnuAlmRepDis", E(5, 12)},
    {"MnuAlmRepRec", E(5, 12)},
    {"MnuDisRep", E(5, 12)},
    {"MnuDisRepDsf", E(5, 12)},
    {"MnuUsoRep", E(5, 12)},
    {"MnuUsoRepPac", E(5, 12)},
    {"MnuUsoRepDia", E(5, 12)},
    {"MnuUsoRepPsr", E(5, 12)},
    {"MnuUsoRepDsr", E(5, 12)},
    {"MnuUsoGra", E(5, 12)},
    {"MnuAdmClaDia", E(5, 12)},
    {"MnuAdmClaPac", E(5, 12)},
    {"MnuAdmModClaDia", E(5, 12)},
    {"MnuAdmModClaPac", E(5, 12)},
    {"MnuAdmInd", E(5, 12)},
    {"MnuAdmRepSal", E(5, 12)},
    // 5-8, 10-12
    {"MnuAlmRepNeg", E(5, 8) | E(10, 12)},
    {"MnuAlmRepGmoNeg", E(5, 8) | E(10, 12)},
    {"MnuAlmRepGmoCon", E(5, 8) | E(10, 12)},
    {"MnuAlmRepGcoNeg", E(5, 8) | E(10, 12)},
    {"MnuAlmRepGcoCon", E(5, 8) | E(10, 12)},
    {"MnuAlmRepPmoNeg", E(5, 8) | E(10, 12)},
    {"MnuAlmRepPmoCon", E(5, 8) | E(10, 12)},
    {"MnuDisRepDsv", E(5, 8) | E(10, 12)},
    {"MnuDisRepFra", E(5, 8) | E(10, 12)},
    {"MnuDisRepRre", E(5, 8) | E(10, 12)},
    {"MnuDisRepNeg", E(5, 8) | E(10, 12)},
    {"MnuDisRepSal", E(5, 8) | E(10, 12)},
    {"MnuDisRepKar", E(5, 8) | E(10, 12)},
    {"MnuUsoRepRre", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPdi", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPdiPre", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPdiDia", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPdiSum", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPre", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPreLab", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPreIma", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPreSer", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPrePro", E(5, 8) | E(10, 12)},
    {"MnuUsoRepPreTra", E(5, 8) | E(10, 12)},
    {"MnuUsoRepRaa", E(5, 8) | E(10, 12)},
    {"MnuUsoRepRar", E(5, 8) | E(10, 12)},
    {"MnuUsoRepTra", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGat", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGatPac", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGatPsr", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGatDsr", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGatPre", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGatDia", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGco", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGcoPac", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGcoPsr", E(5, 8) | E(10, 12)},
    {"MnuUsoRepGcoDsr", E(5, 8) | E(10, 12)},
    {"MnuDudRepRre", E(5, 8) | E(10, 12)},
    // 5-11
    {"MnuDudRps", E(5, 11)},
    // 5-7, 9-11
    {"MnuDudImm", E(5, 7) | E(9, 11)},
    {"MnuAdmHerSal", E(5, 7) | E(9, 11)},
    {"MnuAdmModPac", E(5, 7) | E(9, 11)},
    {"MnuAdmModPsr", E(5, 7) | E(9, 11)},
    {"MnuAdmModDsr", E(5, 7) | E(9, 11)},
    {"MnuAdmModDia", E(5, 7) | E(9, 11)},
    {"MnuAdmModRec", E(5, 7) | E(9, 11)},
    // 5-7, 10, 11 (and stage 4 in "Consumo Directo", applied apart)
    {"MnuDisDes", E(5, 7) | E(10, 11)},
    {"MnuDisDesFra", E(5, 7) | E(10, 11)},
    // 5-7, 10, 11
    {"MnuDisDesRrs", E(5, 7) | E(10, 11)},
    {"MnuDisDesRrp", E(5, 7) | E(10, 11)},
    {"MnuDisDesRrv", E(5, 7) | E(10, 11)},
    {"MnuDisDesNeg", E(5, 7) | E(10, 11)},
    {"MnuAdmModRre", E(5, 7) | E(10, 11)},
    {"MnuAdmModPre", E(5, 7) | E(10, 11)},
    {"MnuAdmModPreLab", E(5, 7) | E(10, 11)},
    {"MnuAdmModPreIma", E(5, 7) | E(10, 11)},
    {"MnuAdmModPreSer", E(5, 7) | E(10, 11)},
    {"MnuAdmModPrePro", E(5, 7) | E(10, 11)},
    {"MnuAdmModPreTra", E(5, 7) | E(10, 11)},
    {"MnuAdmEliMov", E(5, 7) | E(10, 11)},
    {"MnuAdmEliDsv", E(5, 7) | E(10, 11)},
    {"MnuAdmEliDsf", E(5, 7) | E(10, 11)},
    // 6-8, 10-12
    {"MnuDudRepImm", E(6, 8) | E(10, 12)},
    {"MnuDudRepRps", E(6, 8) | E(10, 12)},
    {"MnuDudRepImf", E(6, 8) | E(10, 12)},
    // 6-8, 11, 12
    {"MnuAdmHerEid", E(6, 8) | E(11, 12)},
    {"MnuAdmHerEim", E(6, 8) | E(11, 12)},
    {"MnuAdmHerExp", E(6, 8) | E(11, 12)},
    // 6-8, 11
    {"MnuDudCpt", E(6, 8) | E(11)},
    // 7-12
    {"MnuPro", E(7, 12)},
    {"MnuProRep", E(7, 12)},
    {"MnuProRepCon", E(7, 12)},
    {"MnuAdq", E(7, 12)},
    {"MnuAdqRep", E(7, 12)},
    {"MnuAdqRepCot", E(7, 12)},
    {"MnuDudRepMed", E(7, 12)},
    // 7-11
    {"MnuProCon", E(7, 11)},
    {"MnuAdqCot", E(7, 11)},
    // 7, 8, 11, 12
    {"MnuDudRepCpt", E(7, 8) | E(11, 12)},
    {"MnuDudRepCpf", E(7, 8) | E(11, 12)},
    // 8-12
    {"MnuAdmRepGes", E(8, 12)},
    // 8
    {"MnuAdmHerGes", E(8)},
    // 9-12
    {"MnuAdmHerCer", E(9, 12)},
};

// One row per profile, looked up by a linear search in Resumen. The third field decides whether
// TituloVentanaPerfil adds the user to the window title: Actualizacion, Bloqueado and Primera do
// not, and every later profile does.
constexpr ResumenPerfil kResumen[] = {
    {Perfil::Actualizacion, "Actualizacion", false, 16, 16},
    {Perfil::Bloqueado, "Bloqueado", false, 6, 6},
    {Perfil::Primera, "Primera", false, 32, 32},
    {Perfil::Segunda, "Segunda", true, 59, 59},
    {Perfil::Tercera, "Tercera", true, 77, 77},
    {Perfil::Cuarta, "Cuarta", true, 122, 123},
    {Perfil::Quinta, "Quinta", true, 201, 191},
    {Perfil::Sexta, "Sexta", true, 207, 197},
    {Perfil::Septima, "Septima", true, 218, 208},
    {Perfil::Octava, "Octava", true, 146, 141},
    {Perfil::Novena, "Novena", true, 146, 145},
    {Perfil::Decima, "Decima", true, 214, 204},
    {Perfil::Decimaprimera, "Decimaprimera", true, 220, 210},
    {Perfil::Decimasegunda, "Decimasegunda", true, 136, 131},
};

// Linear search over the profile rows. A profile with no row falls back to the first row, so
// NombrePerfil then returns "Actualizacion" and the title shows no user.
const ResumenPerfil& Resumen(Perfil p) {
  for (const auto& r : kResumen) {
    if (r.perfil == p) return r;
  }
  return kResumen[0];
}

// Name-to-profiles hash over kTabla, built once on first call through a function-local static.
const QHash<QString, ConjuntoPerfiles>& PorNombre() {
  static const QHash<QString, ConjuntoPerfiles> tabla = [] {
    QHash<QString, ConjuntoPerfiles> r;
    // A repeated name would keep its last row's set. The table lists each item once, so no set is
    // lost.
    for (const auto& h : kTabla) r.insert(QString::fromUtf8(h.nombre), h.perfiles);
    return r;
  }();
  return tabla;
}

}  // namespace

// A view over the static enablement table, valid for the program's life.
std::span<const HabilitacionMenu> TablaPerfiles() { return kTabla; }

// A view over the static profile rows, in declaration order.
std::span<const ResumenPerfil> ResumenPerfiles() { return kResumen; }

// Goes through Resumen, so an unlisted profile gets the first row's name.
QString NombrePerfil(Perfil p) { return QString::fromUtf8(Resumen(p).nombre); }

// The ten entries that EstadosPerfil forces off whenever "Consumo Directo" is set: internal
// distribution, the discharges except "MnuDisDesFra", and their reports.
QStringList EntradasSaldoVariable() {
  return {QStringLiteral("MnuDisDsv"),    QStringLiteral("MnuDisDesRrs"), QStringLiteral("MnuDisDesRrp"),
          QStringLiteral("MnuDisDesRrv"), QStringLiteral("MnuDisDesNeg"), QStringLiteral("MnuDisRepDsv"),
          QStringLiteral("MnuDisRepRre"), QStringLiteral("MnuDisRepNeg"), QStringLiteral("MnuDisRepSal"),
          QStringLiteral("MnuDisRepKar")};
}

// Four entry names, one each from Selección, its reports, Actualizaciones and Referencias.
// TitulosPerfil also gives all four a caption built from financiamientoP.
QStringList EntradasProgramaServicios() {
  return {QStringLiteral("MnuSelPrePrp"), QStringLiteral("MnuSelRepPrp"), QStringLiteral("MnuAdmActPrp"),
          QStringLiteral("MnuAdmRefPrp")};
}

// Profiles whose row has conUsuario false get the bare title. The rest append the user in
// brackets, so an empty user still produces the bracket text.
QString TituloVentanaPerfil(Perfil p, const DatosPerfil& datos) {
  if (!Resumen(p).conUsuario) return QStringLiteral("TALVO");
  return QStringLiteral("TALVO - [Usuario:") + datos.usuario + QStringLiteral("]");
}

// A name missing from kTabla yields an empty set, and therefore false. That covers the help menu's
// entries and every separator. For example, "MnuDudCpt" (6-8, 11) is enabled for the profile at
// value 11 and disabled at 9. This lookup does not apply the "Consumo Directo" overrides of
// EstadosPerfil.
bool HabilitadaEnPerfil(const QString& nombre, Perfil p) { return (PorNombre().value(nombre) & Bit(p)) != 0; }

// Returns one flag for each name in kTabla. Entries not in the table, such as help and separators,
// are not in the result, so the caller decides their state itself.
QHash<QString, bool> EstadosPerfil(Perfil p, const DatosPerfil& datos) {
  QHash<QString, bool> estados;
  // The plain table state, which the overrides below then adjust.
  for (const auto& h : kTabla) estados.insert(QString::fromUtf8(h.nombre), (h.perfiles & Bit(p)) != 0);
  // At stage 4 the kits in "Consumo Directo" already discharge their
  // internal consumption.
  if (p == Perfil::Cuarta && datos.consumoDirecto) {
    // The table enables these two only at stages 5-7, 10 and 11. Without this override, Cuarta
    // would show them disabled even with "Consumo Directo" set.
    estados[QStringLiteral("MnuDisDes")] = true;
    estados[QStringLiteral("MnuDisDesFra")] = true;
  }
  // Applied after the stage-4 override. Neither "MnuDisDes" nor "MnuDisDesFra" is in the
  // saldo-variable list, so the two steps never fight over an entry. This applies to every
  // profile, including ones where the table already enables these entries.
  if (datos.consumoDirecto) {
    for (const QString& nombre : EntradasSaldoVariable()) estados[nombre] = false;
  }
  return estados;
}

// Captions rebuilt from DatosPerfil for fifteen entries. All other entries keep the caption from
// the menu table. Each S, P or V caption is a fixed prefix followed by the matching financing
// text, so an empty financing text leaves the prefix with its trailing space.
QHash<QString, QString> TitulosPerfil(const DatosPerfil& datos) {
  const QString servicios = QStringLiteral("Servicios ");
  const QString seleccion = QStringLiteral("Lista de Selección de Servicios ");
  const QString recetario = QStringLiteral("Recetario/Recibo ");
  const QString lista = QStringLiteral("Lista de Servicios ");
  // The entry "MnuAdmHerGes" shows the next gestión, not the current one: a gestion of 7 gives a
  // caption ending in 8.
  return {
      {QStringLiteral("MnuSelPrePrs"), servicios + datos.financiamientoS},
      {QStringLiteral("MnuSelPrePrp"), servicios + datos.financiamientoP},
      {QStringLiteral("MnuSelRepPrs"), seleccion + datos.financiamientoS},
      {QStringLiteral("MnuSelRepPrp"), seleccion + datos.financiamientoP},
      {QStringLiteral("MnuDisDesRrs"), recetario + datos.financiamientoS},
      {QStringLiteral("MnuDisDesRrp"), recetario + datos.financiamientoP},
      {QStringLiteral("MnuDisDesRrv"), recetario + datos.financiamientoV},
      {QStringLiteral("MnuUsoRrs"), recetario + datos.financiamientoS},
      {QStringLiteral("MnuUsoRrp"), recetario + datos.financiamientoP},
      {QStringLiteral("MnuUsoRrv"), recetario + datos.financiamientoV},
      {QStringLiteral("MnuAdmActPre"), servicios + datos.financiamientoS},
      {QStringLiteral("MnuAdmActPrp"), servicios + datos.financiamientoP},
      {QStringLiteral("MnuAdmHerGes"), QStringLiteral("Abrir Gestión ") + QString::number(datos.gestion + 1)},
      {QStringLiteral("MnuAdmRefPrs"), lista + datos.financiamientoS},
      {QStringLiteral("MnuAdmRefPrp"), lista + datos.financiamientoP},
  };
}
