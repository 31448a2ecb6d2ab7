/*
 * Builds the medicines window of the off-list family by handing FrmAdmRegNoe a fixed design: kind
 * 4, its captions and labels, the object names TxtNom, TxtFof, TxtCon and VfxMed, and the messages
 * of its checks and question. The base class creates and wires every control; this constructor
 * only gives the form field, the concentration field and the grid names of their own.
 */
#include "catalogos/FrmAdmRegMed.h"

namespace {

// With signosNombre true, the generic name is tested for signs right after its emptiness test. The
// form is then tested for emptiness and signs before the concentration.
DisenoRegistroNoe DisenoMedicamentos() {
  return {
      4,
      "FrmAdmRegMed",
      QStringLiteral("Administración > Registros > Medicamentos Fuera del Listado"),
      QStringLiteral("Medicamentos Fuera del Listado"),
      QStringLiteral("Medicamentos Fuera del Listado Registrados"),
      QStringLiteral("Datos del Medicamento Fuera del Listado"),
      {QStringLiteral("Nombre Genérico:"), QStringLiteral("Forma Farmacéutica:"), QStringLiteral("Concentración:")},
      {"TxtNom", "TxtFof", "TxtCon"},
      "VfxMed",
      {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
       QStringLiteral("Concentración")},
      {QStringLiteral("Registrar el nombre genérico."), QStringLiteral("Registrar la forma farmacéutica."),
       QStringLiteral("Registrar la concentración.")},
      true,
      QStringLiteral("Este medicamento ya se encuentra registrado."),
      QStringLiteral("Este medicamento ya se encuentra registrado en el menú: "
                     "Selección > Medicamentos > Medicamentos Listado Nacional."),
      QStringLiteral("¿Desea guardar los registros del medicamento?"),
  };
}

}  // namespace

// The base constructor has already created Campo2, Campo3 and Vfx, so TxtFof, TxtCon and VfxMed
// point at those same controls.
FrmAdmRegMed::FrmAdmRegMed(QWidget* padre)
    : FrmAdmRegNoe(DisenoMedicamentos(), padre), TxtFof(Campo2), TxtCon(Campo3), VfxMed(Vfx) {}
