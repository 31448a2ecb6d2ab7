/*
 * Builds the reagents window of the off-list family by handing FrmAdmRegNoe a fixed design: kind
 * 6, its captions and labels, the object names TxtNom, TxtPre, TxtUni and VfxRea, and the messages
 * of its checks and question. The base class creates and wires every control; this constructor
 * only gives the second field, the third field and the grid names of their own.
 */
#include "catalogos/FrmAdmRegRea.h"

namespace {

// With signosNombre false, the name is not tested for signs; the presentation's sign test runs
// last, after all three emptiness tests.
DisenoRegistroNoe DisenoReactivos() {
  return {
      6,
      "FrmAdmRegRea",
      QStringLiteral("Administración > Registros > Reactivos Fuera del Listado"),
      QStringLiteral("Reactivos Fuera del Listado"),
      QStringLiteral("Reactivos Fuera del Listado Registrados"),
      QStringLiteral("Datos del Reactivo Fuera del Listado"),
      {QStringLiteral("Nombre:"), QStringLiteral("Presentación:"), QStringLiteral("Unidad de manejo:")},
      {"TxtNom", "TxtPre", "TxtUni"},
      "VfxRea",
      {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"),
       QStringLiteral("Unidad de Manejo")},
      {QStringLiteral("Registrar el nombre."), QStringLiteral("Registrar la presentación."),
       QStringLiteral("Registrar la unidad de manejo.")},
      false,
      QStringLiteral("Este reactivo ya se encuentra registrado."),
      QStringLiteral("Este reactivo ya se encuentra registrado en el menú: "
                     "Selección > Reactivos > Reactivos Esenciales."),
      QStringLiteral("¿Desea guardar los registros del reactivo no esencial?"),
  };
}

}  // namespace

// Campo2, Campo3 and Vfx already exist once the base constructor ends, so TxtPre, TxtUni and
// VfxRea point at those same controls.
FrmAdmRegRea::FrmAdmRegRea(QWidget* padre)
    : FrmAdmRegNoe(DisenoReactivos(), padre), TxtPre(Campo2), TxtUni(Campo3), VfxRea(Vfx) {}
