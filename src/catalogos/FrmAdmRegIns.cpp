/*
 * Builds the supplies window of the off-list family by handing FrmAdmRegNoe a fixed design: kind
 * 5, its captions and labels, the object names TxtNom, TxtPre, TxtUni and VfxIns, and the messages
 * of its checks and question. The base class creates and wires every control; this constructor
 * only gives the second field, the third field and the grid names of their own.
 */
#include "catalogos/FrmAdmRegIns.h"

namespace {

// The values follow the member order of DisenoRegistroNoe. With signosNombre false, the sign test
// skips the name and runs on the presentation only, after both emptiness tests.
DisenoRegistroNoe DisenoInsumos() {
  return {
      5,
      "FrmAdmRegIns",
      QStringLiteral("Administración > Registros > Insumos Fuera del Listado"),
      QStringLiteral("Insumos Fuera del Listado"),
      QStringLiteral("Insumos Fuera del Listado Registrados:"),
      QStringLiteral("Datos del Insumo Fuera del Listado"),
      {QStringLiteral("Nombre:"), QStringLiteral("Presentación:"), QStringLiteral("Unidad de manejo:")},
      {"TxtNom", "TxtPre", "TxtUni"},
      "VfxIns",
      {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"),
       QStringLiteral("Unidad de Manejo")},
      {QStringLiteral("Registrar el nombre."), QStringLiteral("Registrar la presentación."),
       QStringLiteral("Registrar la unidad de manejo.")},
      false,
      QStringLiteral("Este insumo ya se encuentra registrado."),
      QStringLiteral("Este insumo ya se encuentra registrado en el menú: "
                     "Selección > Insumos > Insumos Listado Nacional."),
      QStringLiteral("¿Desea guardar los registros del insumo?"),
  };
}

}  // namespace

// The base is built first, so Campo2, Campo3 and Vfx already exist when TxtPre, TxtUni and VfxIns
// copy them; these pointers name the same controls for the window's whole life.
FrmAdmRegIns::FrmAdmRegIns(QWidget* padre)
    : FrmAdmRegNoe(DisenoInsumos(), padre), TxtPre(Campo2), TxtUni(Campo3), VfxIns(Vfx) {}
