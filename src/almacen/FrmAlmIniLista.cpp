// The list of the counted lot rows of the initial inventory window (VfxIni):
// its layout and loading, the search row and the removal of one supply's
// count.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "almacen/FrmAlmIni.h"
#include "almacen/InventarioInicial.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// This must match the 11 titles and the 11 widths given in TitularInventarios.
constexpr int kColumnas = 11;
// The supply's key in the list (hidden).
constexpr int kColumnaSuministro = 1;

}  // namespace

// Clears the list and then sets its titles and widths. MovId and SelId get width 0, so they stay
// hidden but can still be read, as EliminarInventario does with SelId.
void FrmAlmIni::TitularInventarios() {
  LimpiarGrilla(*VfxIni, true);
  TitularGrilla(*VfxIni, kColumnas,
                {QStringLiteral("MovId"), QStringLiteral("SelId"), QStringLiteral("Código"),
                 QStringLiteral("Suministro"), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
                 QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"),
                 QStringLiteral("Saldo"), QStringLiteral("C./Unitario")});
  DimensionarGrilla(*VfxIni, kColumnas, {0, 0, 900, 4650, 1500, 1500, 2000, 1000, 1000, 1200, 1000});
}

// With buscar false, the list loads without an empty-list message; with true, the search row's
// column, texts and option filter the load. The values go to CargarGrilla together with the
// statement.
void FrmAlmIni::CargarInventarios(bool buscar) {
  const ConsultaInventarios c = SqlInventarios(buscar, CboCol->currentData().toInt(), TxtBus->text(), TxtBu1->text(),
                                               TxtBu2->text(), TxtBu3->text(), ChkBus->isChecked());
  CargarGrilla(*VfxIni, c.sql, kColumnas, buscar ? QStringLiteral("No hay suministros con esa búsqueda.") : QString(),
               false, c.valores);
}

void FrmAlmIni::CmdBuscar_Click() {
  TitularInventarios();
  EnBaseLocal([&] { CargarInventarios(true); });
}

// A column that takes three texts shows three search boxes; any other column shows one.
void FrmAlmIni::CboCol_Click() {
  const bool tres = ColumnaTresTextos(CboCol->currentData().toInt());
  filaBusqueda_->Mostrar(tres ? FilaBusqueda::Control::Tres : FilaBusqueda::Control::Una);
}

void FrmAlmIni::ChkBus_Click() { filaBusqueda_->GuardarOpcion(); }

// Clears, greys and disables the supply, the rows, their marks and the programmes.
void FrmAlmIni::VaciarEntrada() {
  DesmarcarFilas();
  LimpiarSuministro();
  for (int n = 1; n <= kFilas; ++n) LimpiarFila(n);
  ColorearSuministro(colores::SombraBoton);
  for (int n = 1; n <= kFilas; ++n) ColorearFila(n, colores::SombraBoton);
  HabilitarMarcas(false);
  for (int n = 1; n <= kFilas; ++n) HabilitarFila(n, false);
  HabilitarProgramas(false);
}

// Works only when a data row is selected. Row 0 is the header, so there must be at least 2 rows
// and a current row of 1 or more. The selection turns red while the question is open, and a no
// restores the first-row selection.
void FrmAlmIni::EliminarInventario() {
  if (VfxIni->Rows() < 2 || VfxIni->Row() < 1) return;
  ResaltarSeleccionRojo(*VfxIni);
  if (!PreguntarUsuario(QStringLiteral("¿Desea eliminar el inventario de este suministro?"), QStringLiteral("Que"))) {
    SeleccionarPrimeraFila(*VfxIni);
    return;
  }
  const int suministro = VfxIni->TextMatrix(VfxIni->Row(), kColumnaSuministro).toInt();
  const QString noEliminado = QStringLiteral("No se pudo eliminar el inventario; no se eliminó ninguno de sus datos.");
  bool eliminado = false;
  // A false from EliminarInventarioSuministro, inside a successful unit of work, means the supply
  // already has other movements, so nothing was removed.
  ResultadoBase uso = EnBaseLocal([&] { eliminado = EliminarInventarioSuministro(suministro); }, noEliminado);
  if (uso && !eliminado) {
    MostrarAdvertencia(
        QStringLiteral("No se puede eliminar este suministro por que ya tiene registrados otros movimientos."));
    SeleccionarPrimeraFila(*VfxIni);
    return;
  }
  if (uso) {
    TitularInventarios();
    uso = EnBaseLocal([&] { CargarInventarios(false); }, noEliminado);
  }
  // A failed unit of work, whether the delete or the reload, has already shown noEliminado, so
  // only the selection is reset. Any other unsuccessful result returns without touching the list.
  if (uso.Fallo()) {
    SeleccionarPrimeraFila(*VfxIni);
    return;
  }
  if (!uso) return;
  // An entry under way in the window is dropped: its supply may be the one
  // whose count went.
  if (ColorFondo(TxtCod) == colores::Blanco) VaciarEntrada();
  SeleccionarPrimeraFila(*VfxIni);
  MostrarInformacion(QStringLiteral("El inventario se eliminó correctamente."));
  filaBusqueda_->Enfocar();
}
