/*
 * Opens the variable-balance kit distribution as a single-instance window built on the shared
 * kit-lots window for distribution documents.
 */
#include "distribucion/FrmDisRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/SaldosBotiquin.h"
#include "exportar/DisenoDisRep.h"
#include "exportar/Exportar.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

const QString kTitulo = QStringLiteral("Distribución > Reportes");
const QString kClave = QStringLiteral("DisRepSdo");

// Six columns; the zero width of the first hides the supply id while the grid still holds it.
constexpr int kColumnas = 6;
const QStringList kTitulos{QStringLiteral("SelId"),          QStringLiteral("Código"),     QStringLiteral("Nombre"),
                           QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Saldo")};
const QList<int> kAnchos{0, 900, 6150, 3500, 3000, 1200};

// The print: the template and its first data row.
const QString kPlantilla = QStringLiteral("\\Reportes\\DisRepSdo.kvx");
constexpr int kFilaInicial = 9;

}  // namespace

QWidget* FrmDisRe1::Abrir() { return AbrirVentanaUnica<FrmDisRe1>(); }

FrmDisRe1::FrmDisRe1(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmDisRe1"));
  VfxRep = CrearControlesLista("VfxRep");
  NuevaEtiqueta(this, QStringLiteral("Buscar:"), LugarTwips(120, 480, 900, 255));
  NuevaEtiqueta(this, QStringLiteral("Búsqueda Automática (F2)"), LugarTwips(13095, 480, 2115, 255));
  // The dates take the place of the search box: the date of the balances,
  // and beside it the last kit movement, shown for reference.
  CrearFechasLista();

  ConectarControlesLista();
  connect(CboBus, &QComboBox::activated, this, &FrmDisRe1::CboBus_Click);

  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxRep);
  InstalarAyudaCeldas(VfxRep);
  // Form_Load runs last, once every control exists and is connected.
  Form_Load();
}

void FrmDisRe1::Form_Load() {
  setWindowTitle(kTitulo);
  // Only when the window was opened under the key "DisRepSdo" does the title name the balance
  // report and show its banner.
  if (OpcionVentana == kClave) {
    setWindowTitle(kTitulo + QStringLiteral(" > Saldos Distribución Interna (SV)"));
    MostrarBanner(kClave);
  }
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  // The three search boxes, the search combo and the dates stay hidden until a column that needs
  // them is picked.
  MostrarFechas(false);
  BloquearLista();
  DtpIni->setEnabled(false);
  DtpFin->setEnabled(false);
}

void FrmDisRe1::MostrarFechas(bool mostrar) {
  DtpIni->setVisible(mostrar);
  DtpFin->setVisible(mostrar);
  // The second date only shows the last kit movement, so it is disabled each time the dates are
  // shown or hidden.
  DtpFin->setEnabled(false);
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

void FrmDisRe1::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // A new load starts with no kit narrowing the balances.
  BotiquinFiltro = 0;
  // If the local base cannot be opened, the handler returns before any date or grid is touched.
  if (!AbrirBaseLocal()) return;
  try {
    // Both dates take the last kit movement, so the first load gives the balances as of that date.
    const QDate ultima = LeerFechaTexto(ObtenerUltimaFechaBotiquin());
    DtpIni->setDate(ultima);
    DtpFin->setDate(ultima);
    ConfigurarReporte();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  // The loaded state is entered only after a load with no database error; then only the balance
  // date can be changed.
  EntrarEstadoCargado();
  DtpIni->setEnabled(true);
  DtpFin->setEnabled(false);
}

void FrmDisRe1::ConfigurarReporte() {
  // The column combo is filled from the balances' search columns.
  CargarOpcionesCombo(*CboCol, int(distribucion::ColumnasSaldos().size()), distribucion::ColumnasSaldos(), 1);
  LimpiarGrilla(*VfxRep, true);
  TitularReporte();
  // The first load is not a search: every balance at the date, with no kit filter.
  CargarSaldos(false);
}

void FrmDisRe1::TitularReporte() {
  TitularGrilla(*VfxRep, kColumnas, kTitulos);
  DimensionarGrilla(*VfxRep, kColumnas, kAnchos);
}

// With busqueda false the search fields are ignored and a null search is passed, so the query
// covers every balance at DtpIni's date.
void FrmDisRe1::CargarSaldos(bool busqueda) {
  distribucion::BusquedaSaldos b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
  // The kit narrows only a search by the kit column; the blank entry of the kit combo has empty
  // text and gives 0, which means every kit.
  if (busqueda && b.columna == distribucion::kColumnaBotiquin)
    BotiquinFiltro = CboBus->currentText().isEmpty() ? 0 : CboBus->currentData().toInt();
  else
    BotiquinFiltro = 0;
  b.botiquin = BotiquinFiltro;
  // The kit's name is kept for the print, empty when no kit narrows the balances.
  BotiquinReporte = BotiquinFiltro > 0 ? CboBus->currentText() : QString();
  const distribucion::ConsultaSaldos consulta = ArmarConsultaSaldos(busqueda ? &b : nullptr, DtpIni->date());
  // The query and its values are kept so that the print repeats what the grid shows.
  ConsultaReporte = consulta.sql;
  ValoresReporte = consulta.valores;
  CargarGrilla(
      *VfxRep, consulta.sql, kColumnas,
      busqueda ? QStringLiteral("No hay saldos con esa búsqueda.") : QStringLiteral("No hay saldos registrados."), true,
      consulta.valores);
}

// ---- The search ---------------------------------------------------------------------------------

void FrmDisRe1::CboCol_Click() {
  const QString columna = CboCol->currentText();
  // The kit narrows the balances only while it is the column searched by.
  if (columna != distribucion::kColumnaBotiquin) BotiquinFiltro = 0;
  MostrarFechas(false);
  switch (distribucion::ControlDeColumnaSaldos(columna)) {
    case distribucion::ControlSaldos::Combo:
      MostrarControlBusqueda(ControlColumna::Combo);
      try {
        if (columna == distribucion::kColumnaBotiquin) {
          CargarBotiquinesCombo(*CboBus, true);
          // A blank entry with data 0 lets a search drop the kit filter.
          CboBus->addItem(QString(), 0);
        } else {
          CargarClasificacionesCombo(*CboBus, 1, true);
        }
      } catch (const ErrorBaseDatos& e) {
        MostrarErrorBase(e);
      }
      break;
    case distribucion::ControlSaldos::Tres:
      MostrarControlBusqueda(ControlColumna::Tres);
      break;
    case distribucion::ControlSaldos::Una:
      MostrarControlBusqueda(ControlColumna::Una);
      break;
    // A date column reuses the single-box control but hides its box and shows the dates in its
    // place.
    case distribucion::ControlSaldos::Fechas:
      MostrarControlBusqueda(ControlColumna::Una);
      TxtBus->hide();
      MostrarFechas(true);
      break;
  }
}

// Picking a kit searches at once; picking a classification first marks that group in the local
// base and then searches; for any other column the pick does nothing.
void FrmDisRe1::CboBus_Click() {
  const QString columna = CboCol->currentText();
  if (columna == distribucion::kColumnaBotiquin) {
    CmdBuscar_Click();
    return;
  }
  if (columna != distribucion::kColumnaClasificaciones) return;
  const long long dato = CboBus->currentData().toLongLong();
  // The separator marks nothing and searches nothing.
  if (dato == 0) return;
  // If marking the group fails, no search runs.
  const ResultadoBase uso = EnBaseLocal([&] { MarcarSoloGrupo(dato, QStringLiteral("SUM")); });
  if (!uso) return;
  CmdBuscar_Click();
}

void FrmDisRe1::CmdBuscar_Click() {
  // With an empty column combo there is nothing to search by, so the search does nothing.
  if (CboCol->count() == 0) return;
  ListarConConexion([this] {
    TitularReporte();
    CargarSaldos(true);
  });
}

// ---- Printing and cancelling -----------------------------------------------------------------------

void FrmDisRe1::ExportarLista() {
  UnidadTrabajo::Ejecutar([&] {
    const QString columna = CboCol->currentText();
    // The print's first text is the classification searched by, empty for any other column; the
    // third is the balance date as text.
    TextosReporte[0] = columna == distribucion::kColumnaClasificaciones ? CboBus->currentText() : QString();
    // The kit printed is the one the balances on show were narrowed to.
    TextosReporte[1] = BotiquinReporte;
    TextosReporte[2] = EscribirFechaTexto(DtpIni->date());
    exportar::RegistrarDisenosDistribucion();
    ExportarConsultaExcel(ConsultaReporte, ValoresReporte, kPlantilla, kFilaInicial, true, true, kClave, false);
  });
}

// Clears the kept query, its values and the kit, so a later print cannot reuse them; the dates are
// hidden and the balance date disabled.
void FrmDisRe1::OlvidarLista() {
  ConsultaReporte.clear();
  ValoresReporte.clear();
  BotiquinFiltro = 0;
  BotiquinReporte.clear();
  MostrarFechas(false);
  DtpIni->setEnabled(false);
}
