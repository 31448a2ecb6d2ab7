/*
 * Runs the single stock-report window. The constructor builds the list controls, the date boxes
 * and a right-click filter, and Form_Load leaves the window locked under its key's title.
 * CmdNuevo_Click keeps the current Estado, asks through ElegirOpcionNuevo, and in one EnBaseLocal
 * runs Generar: the family start, the column list, the titles and the first load. Every early
 * outcome puts the kept Estado back. CboCol_Click shows the search control that suits a column,
 * and CmdBuscar_Click either lets the family search the grid itself or reloads it. Double-click,
 * the grid menu and printing all read Estado and the grid through the key's tables.
 */
#include "almacen/FrmAlmRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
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
#include "exportar/DisenoAlmRe1.h"
#include "exportar/Exportar.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/VisoresDocumento.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

using namespace almacen;

namespace {

// The right click on the grid: the window's legend in the grid menu.
class FiltroMenuReporte : public QObject {
 public:
  // The window is the Qt parent, so the filter is deleted together with it.
  explicit FiltroMenuReporte(FrmAlmRe1* ventana) : QObject(ventana), ventana_(ventana) {}
  // Only context-menu events are handled; every other event passes on. The menu texts are filled
  // before the menu shows. Returning true keeps the grid from handling the same right click again.
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::ContextMenu) return false;
    ContextoMenu = QStringLiteral("Grilla");
    ventana_->LlenarTextosMenu();
    FrmOtrMnuVar::MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
  }

 private:
  FrmAlmRe1* ventana_;
};

// The name of the source `fuente` (1 to 3), or "TODAS" (4).
QString NombreFuente(int fuente) {
  // Any value other than 1, 2 or 3 gives "TODAS", not only 4.
  switch (fuente) {
    case 1:
      return FinanciamientoS;
    case 2:
      return FinanciamientoP;
    case 3:
      return FinanciamientoV;
    default:
      return QStringLiteral("TODAS");
  }
}

}  // namespace

QWidget* FrmAlmRe1::Abrir() { return AbrirVentanaUnica<FrmAlmRe1>(); }

// Every control exists before the connections and filters are set. Form_Load comes last because it
// hides and disables some of those controls.
FrmAlmRe1::FrmAlmRe1(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmAlmRe1"));
  VfxRep = CrearControlesLista("VfxRep");
  NuevaEtiqueta(this, QStringLiteral("Buscar:"), LugarTwips(120, 480, 900, 255));
  NuevaEtiqueta(this, QStringLiteral("Búsqueda Automática (F2)"), LugarTwips(13095, 480, 2115, 255));
  // The period (or the inventory date) in place of the search boxes.
  CrearFechasLista();

  ConectarControlesLista();
  connect(CboBus, &QComboBox::activated, this, &FrmAlmRe1::CboBus_Click);
  // ColumnaPrevia is saved on focus-in, before any pick, so that the switch columns in
  // CboCol_Click can put the earlier column back.
  AlEvento(CboCol, QEvent::FocusIn, [this] { ColumnaPrevia = CboCol->currentIndex(); });
  connect(VfxRep, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& celda) { VfxRep_DblClick(celda.column()); });

  InstalarColoresFocoHijos();
  auto* menu = new FiltroMenuReporte(this);
  VfxRep->installEventFilter(menu);
  // Right clicks on the cells reach the viewport rather than the grid itself, so the filter is
  // installed on both.
  if (VfxRep->viewport()) VfxRep->viewport()->installEventFilter(menu);
  InstalarAyudaCeldas(VfxRep);
  Form_Load();
}

// The general title stays only when the key is not found; otherwise the key's title and banner
// replace it. The search boxes and dates stay hidden and disabled until "&Nuevo".
void FrmAlmRe1::Form_Load() {
  setWindowTitle(kTituloReportesAlmacen);
  if (const ClaveReporteAlmacen* clave = BuscarClaveReporte(OpcionVentana)) {
    setWindowTitle(clave->titulo);
    MostrarBanner(clave->clave);
  }
  Estado.clave = OpcionVentana;
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  MostrarFechas(false, false);
  BloquearLista();
  DtpIni->setEnabled(false);
  DtpFin->setEnabled(false);
}

// The family depends on both the key and the chosen option, so it may be nullptr.
const FamiliaReporte* FrmAlmRe1::Familia() const { return FamiliaDeReporte(Estado.clave, Estado.opcion); }

// The list value and its text are filled only when CboBus has a selection; otherwise they keep
// their defaults.
BusquedaReporte FrmAlmRe1::LeerBusquedaReporte() const {
  BusquedaReporte b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  if (CboBus->currentIndex() >= 0) {
    b.dato = CboBus->currentData();
    b.textoLista = CboBus->currentText();
  }
  b.prefijo = ChkBus->isChecked();
  return b;
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

bool FrmAlmRe1::ElegirOpcionNuevo(const ClaveReporteAlmacen& clave) {
  // The key decides whether there is no question, a source question or a variant question.
  switch (clave.pregunta) {
    case PreguntaNuevo::Nada:
      return true;
    case PreguntaNuevo::Fuente: {
      // CodigoMenu is reset to 0 first, so a menu closed without a choice fails the 1-to-4 test. A
      // choice of 4, for example, gives a title ending in "(TODAS)".
      CodigoMenu = 0;
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
      plataforma::MostrarMenu(menus.MnuFue(), PosicionMenu(4));
      menus.CerrarMenu();
      if (CodigoMenu < 1 || CodigoMenu > 4) return false;
      Estado.fuente = CodigoMenu;
      setWindowTitle(clave.titulo + QStringLiteral(" (") + NombreFuente(Estado.fuente) + QLatin1Char(')'));
      return true;
    }
    case PreguntaNuevo::Opcion: {
      // OpcionMenu is reset to "0" first. The picked value must equal one of the key's options;
      // otherwise the result is false.
      OpcionMenu = QStringLiteral("0");
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
      QMenu* menu = menus.Menu(clave.menu);
      plataforma::MostrarMenu(menu, PosicionMenu(int(clave.opciones.size())));
      menus.CerrarMenu();
      for (const OpcionNuevo& o : clave.opciones) {
        if (o.opcion != OpcionMenu) continue;
        Estado.opcion = o.opcion;
        setWindowTitle(clave.base + QStringLiteral(" (") + o.leyenda + QLatin1Char(')'));
        return true;
      }
      return false;
    }
  }
  return false;
}

// Paso records how far the unit of work got. It stays at Pregunta when the database did not open,
// or when the question threw before a step was set. Every outcome other than Reporte restores the
// kept Estado.
void FrmAlmRe1::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  PintarFondo(CmdNuevo, colores::CaraBoton);
  const ClaveReporteAlmacen* clave = BuscarClaveReporte(OpcionVentana);
  if (!clave) return;
  // The choice is the new report's: until a choice is made the last one
  // stays as it was.
  const EstadoReporteAlmacen anterior = Estado;
  // A fresh state keeps only the key and the year, so no switch or search from the last report
  // carries over.
  Estado = EstadoReporteAlmacen{};
  Estado.clave = OpcionVentana;
  Estado.gestion = GestionActual;
  // The question and the report are one unit of work: the database is
  // opened once per "&Nuevo" (an opening reads the whole layout again,
  // which costs more than a small report's statement).
  enum class Paso { Pregunta, SinEleccion, NoDisponible, Reporte };
  Paso paso = Paso::Pregunta;
  const ResultadoBase r = EnBaseLocal([&] {
    if (!ElegirOpcionNuevo(*clave)) {
      paso = Paso::SinEleccion;
      return;
    }
    const FamiliaReporte* familia = Familia();
    if (!familia || !familia->Disponible()) {
      paso = Paso::NoDisponible;
      return;
    }
    paso = Paso::Reporte;
    ConsultaActual = {};
    Generar();
  });
  switch (paso) {
    case Paso::Pregunta:
      // The database did not open, or the question failed (the user was
      // told): nothing changes.
      Estado = anterior;
      return;
    case Paso::SinEleccion:
      Estado = anterior;
      SalidaTemprana();
      return;
    case Paso::NoDisponible:
      Estado = anterior;
      MostrarInformacion(QStringLiteral("Este reporte aún no está disponible."));
      SalidaTemprana();
      return;
    case Paso::Reporte:
      break;
  }
  // Paso reached Reporte but Generar failed partway, so the grid keeps only its titles, and the
  // window still enters its loaded state.
  if (r.Fallo()) VaciarGrilla();
  EntrarEstadoCargado();
  DtpIni->setEnabled(true);
  // The inventory-date column searches a single date, so the end box stays disabled for it.
  DtpFin->setEnabled(ColumnaDeBusqueda(CboCol->currentText()).control != ControlColumnaReporte::FechaInventario);
}

// Assumes Familia() is not nullptr, which CmdNuevo_Click checks before calling here. The boxes'
// dates are read into Estado before iniciar runs, and any valid dates that iniciar sets are
// written back into the boxes. The column list is then loaded, the grid is cleared and titled, and
// it is filled without a search.
void FrmAlmRe1::Generar() {
  const FamiliaReporte& f = *Familia();
  LeerFechas();
  if (f.iniciar) f.iniciar(Estado);
  if (Estado.inicio.isValid()) DtpIni->setDate(Estado.inicio);
  if (Estado.fin.isValid()) DtpFin->setDate(Estado.fin);
  const QStringList columnas = f.columnas ? f.columnas(Estado) : QStringList{};
  CargarOpcionesCombo(*CboCol, int(columnas.size()), columnas, f.columnaInicial);
  LimpiarGrilla(*VfxRep, true);
  Titular();
  Consultar(false);
}

void FrmAlmRe1::Titular() { TitularReporte(*VfxRep, *Familia(), Estado); }

// The dates are read again, since the user may have changed them. A search is passed only when
// busqueda is true, and the statement that filled the grid is kept in ConsultaActual for printing.
void FrmAlmRe1::Consultar(bool busqueda) {
  LeerFechas();
  const BusquedaReporte b = LeerBusquedaReporte();
  ConsultaActual = LlenarReporte(*VfxRep, *Familia(), Estado, busqueda ? &b : nullptr);
}

void FrmAlmRe1::LeerFechas() {
  Estado.inicio = DtpIni->date();
  Estado.fin = DtpFin->date();
}

void FrmAlmRe1::VaciarGrilla() {
  // Row 0 is the title row, so 1 row means titles only.
  if (VfxRep->Rows() > 1) VfxRep->SetRows(1);
}

// ---- The search ---------------------------------------------------------------------------------

void FrmAlmRe1::MostrarFechas(bool mostrar, bool soloInicio) {
  DtpIni->setVisible(mostrar);
  DtpFin->setVisible(mostrar);
  // The end date is enabled only when it is shown, takes part in the search, and the window is not
  // locked.
  DtpFin->setEnabled(mostrar && !soloInicio && !VentanaBloqueada);
}

// "Valorizado" and "Sin Cantidad (0)" act as switches rather than search columns. The first pick
// turns the switch on; every pick sets CboCol back to ColumnaPrevia. The valued view widens
// columns 9 and 10 and appends a total row. The balance switch searches again at once.
void FrmAlmRe1::CboCol_Click() {
  const ColumnaReporte c = ColumnaDeBusqueda(CboCol->currentText());
  switch (c.control) {
    case ControlColumnaReporte::Valorizado:
      if (!Estado.vistaValorizada) {
        Estado.vistaValorizada = true;
        CboCol->setCurrentIndex(ColumnaPrevia);
        VfxRep->SetColWidth(9, 1000);
        VfxRep->SetColWidth(10, 1400);
        AgregarFilaTotal(*VfxRep);
      } else {
        CboCol->setCurrentIndex(ColumnaPrevia);
      }
      return;
    case ControlColumnaReporte::SinCantidad:
      if (!Estado.soloConSaldo) {
        Estado.soloConSaldo = true;
        CboCol->setCurrentIndex(ColumnaPrevia);
        CmdBuscar_Click();
      } else {
        CboCol->setCurrentIndex(ColumnaPrevia);
      }
      return;
    default:
      break;
  }
  // Every real column starts with the dates hidden, and the chosen control then shows what it
  // needs.
  MostrarFechas(false, false);
  switch (c.control) {
    case ControlColumnaReporte::Lista: {
      MostrarControlBusqueda(ControlColumna::Combo);
      try {
        switch (c.lista) {
          case ListaColumnaReporte::Fuentes:
            CargarFuentesCombo(*CboBus, true);
            break;
          case ListaColumnaReporte::Programas:
            CargarProgramasCombo(*CboBus, true);
            break;
          case ListaColumnaReporte::Clasificaciones:
            CargarClasificacionesCombo(*CboBus, 1, true);
            break;
          case ListaColumnaReporte::AjustesPositivos:
            CargarTiposAjustePositivoCombo(*CboBus, true);
            break;
          case ListaColumnaReporte::AjustesNegativos:
            CargarTiposAjusteNegativoCombo(*CboBus, true);
            break;
          case ListaColumnaReporte::Ninguna:
            break;
        }
      } catch (const ErrorBaseDatos& e) {
        MostrarErrorBase(e);
      }
      // No selection means nothing is searched until the user picks a list entry.
      CboBus->setCurrentIndex(-1);
      break;
    }
    case ControlColumnaReporte::Tres:
      MostrarControlBusqueda(ControlColumna::Tres);
      break;
    case ControlColumnaReporte::Periodo:
    case ControlColumnaReporte::FechaInventario:
      MostrarControlBusqueda(ControlColumna::Una);
      TxtBus->hide();
      // An inventory-date search shows only the start date.
      MostrarFechas(true, c.control == ControlColumnaReporte::FechaInventario);
      break;
    default:
      MostrarControlBusqueda(ControlColumna::Una);
      break;
  }
}

// Only list columns react here. Any list other than classifications searches at once.
void FrmAlmRe1::CboBus_Click() {
  const ColumnaReporte c = ColumnaDeBusqueda(CboCol->currentText());
  if (c.control != ControlColumnaReporte::Lista) return;
  if (c.lista != ListaColumnaReporte::Clasificaciones) {
    CmdBuscar_Click();
    return;
  }
  const long long dato = CboBus->currentData().toLongLong();
  // The separator marks nothing and searches nothing.
  if (dato == 0) return;
  // The chosen group is marked in the database first, and the search runs only when that unit of
  // work succeeded.
  if (!EnBaseLocal([&] { MarcarSoloGrupo(dato, QStringLiteral("SUM")); })) return;
  CmdBuscar_Click();
}

void FrmAlmRe1::CmdBuscar_Click() {
  const FamiliaReporte* f = Familia();
  // Before "&Nuevo", CboCol is empty and the family is nullptr, so the search does nothing.
  if (CboCol->count() == 0 || !f || !f->Disponible()) return;
  const ResultadoBase r = EnBaseLocal([&] {
    // A family that handles the search on the grid itself returns true, and the grid is then
    // neither titled nor queried again.
    if (f->buscarEnGrilla && f->buscarEnGrilla(*VfxRep, Estado, LeerBusquedaReporte())) return;
    Titular();
    Consultar(true);
  });
  if (r.Fallo()) VaciarGrilla();
}

// ---- Grid menu and drill-down --------------------------------------------------------------------

void FrmAlmRe1::LlenarTextosMenu() const {
  // Every entry is cleared first so that nothing from an earlier report stays. The counts are one
  // less than Rows() and Cols(), so 1 title row plus 20 data rows shows 20. Without colours only
  // the counts are filled. Otherwise the colours go to entry 3, at most 5 legend lines go to
  // entries 4 to 8, and the double-click markers go to 11 to 13.
  TextosMenu.fill(QString());
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(VfxRep->Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(VfxRep->Cols() - 1);
  const LeyendaReporte l = LeyendaDeReporte(Estado.clave, Estado.opcion);
  if (l.colores.isEmpty()) return;
  TextosMenu[3] = l.colores;
  for (int k = 0; k < l.leyenda.size() && k < 5; ++k) TextosMenu[4 + k] = l.leyenda[k];
  if (l.dobleClic) {
    TextosMenu[11] = QStringLiteral("DobleClic");
    TextosMenu[12] = QStringLiteral("UnaColumna");
    TextosMenu[13] = QStringLiteral("Cualquiera");
  }
}

void FrmAlmRe1::VfxRep_DblClick(int columnaPuntero) {
  const int fila = VfxRep->Row();
  // A locked window, the title row and a row outside the grid are ignored.
  if (VentanaBloqueada || fila < 1 || fila >= VfxRep->Rows()) return;
  // Columns outside the grid read as empty text, so the key's table can name any column without a
  // range check.
  const auto valor = [&](int c) { return c >= 0 && c < VfxRep->Cols() ? VfxRep->TextMatrix(fila, c) : QString(); };
  const DobleClicReporte d = DobleClicDeReporte(Estado.clave, Estado.opcion, columnaPuntero, valor);
  switch (d.destino) {
    case DestinoDobleClic::Nada:
      return;
    case DestinoDobleClic::ListaDocumentos:
      ListaReferencia = d.lista;
      IdRegistro = valor(d.columnaClave).toLongLong();
      if (d.textosSuministro) {
        TextosReporte[0] = valor(1);
        // A supply's texts are column 1, then columns 2, 3 and 4 joined with ", ".
        TextosReporte[1] = valor(2) + QStringLiteral(", ") + valor(3) + QStringLiteral(", ") + valor(4);
      } else {
        // A party's documents: its key and name in the list's code and
        // name boxes, not what an earlier report left there.
        TextosReporte[0] = valor(d.columnaClave);
        TextosReporte[1] = valor(0);
      }
      AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
      return;
    case DestinoDobleClic::Movimiento:
      IdRegistro = valor(d.columnaClave).toLongLong();
      listas::MostrarMovimiento(d.ventana, IdRegistro);
      return;
    case DestinoDobleClic::Rre:
      IdRegistro = valor(d.columnaClave).toLongLong();
      listas::MostrarVisorModal(QStringLiteral("OtrRre"));
      return;
  }
}

// ---- Printing and cancelling -----------------------------------------------------------------------

void FrmAlmRe1::ExportarLista() {
  // The key, the option, the current column and the valued switch choose the template and the text
  // layout; Ninguna prints nothing. The total is column 10 of the last row, which is the row the
  // valued view appends.
  const ImpresionReporte imp =
      ImpresionDeReporte(Estado.clave, Estado.opcion, CboCol->currentText(), Estado.vistaValorizada);
  if (imp.exportacion == ExportacionReporte::Ninguna) return;
  const QString columna = CboCol->currentText();
  const QString total =
      VfxRep->Rows() > 1 && VfxRep->Cols() > 10 ? VfxRep->TextMatrix(VfxRep->Rows() - 1, 10) : QString();
  TextosReporte[0].clear();
  // Source 2 gains the chosen programme in brackets only when the programme list is visible.
  if (Estado.fuente >= 1 && Estado.fuente <= 4) {
    TextosReporte[1] = NombreFuente(Estado.fuente);
    if (Estado.fuente == 2 && columna == QStringLiteral("Programa de Salud") && CboBus->isVisibleTo(this))
      TextosReporte[1] += QStringLiteral(" (") + CboBus->currentText() + QLatin1Char(')');
  }
  if (columna == QStringLiteral("Clasificaciones (Sum)")) TextosReporte[0] = CboBus->currentText();
  if (columna == QStringLiteral("Ajustes Positivos") || columna == QStringLiteral("Ajustes Negativos"))
    TextosReporte[1] += QStringLiteral(" (") + CboBus->currentText() + QLatin1Char(')');
  // The period is the default for entry 2. The layouts below may overwrite it with the total.
  TextosReporte[2] = EscribirFechaTexto(DtpIni->date()) + QStringLiteral(" - ") + EscribirFechaTexto(DtpFin->date());
  // Everything runs in one database use because TotalEn2ConFecha reads the inventory date and the
  // export itself queries. A query export reruns ConsultaActual; otherwise the grid is exported as
  // shown, so SinColores strips its colours first.
  EnBaseLocal([&] {
    switch (imp.textos) {
      case TextosImpresion::TotalEn2ConFecha:
        TextosReporte[2] = total;
        FechaDocumentoReporte = LeerFechaTexto(ObtenerFechaInventarioInicial());
        break;
      case TextosImpresion::TotalEn3:
        TextosReporte[3] = total;
        break;
      case TextosImpresion::GrupoEn4:
        TextosReporte[4] = CboBus->currentText();
        break;
      case TextosImpresion::TodasEn4:
        TextosReporte[4] = QStringLiteral("TODAS");
        break;
      case TextosImpresion::HoyEn1:
        TextosReporte[1] = EscribirFechaTexto(QDate::currentDate());
        break;
      case TextosImpresion::InicioEn1:
        TextosReporte[1] = EscribirFechaTexto(DtpIni->date());
        break;
      case TextosImpresion::InicioEn1TotalEn2:
        TextosReporte[1] = EscribirFechaTexto(DtpIni->date());
        TextosReporte[2] = total;
        break;
      case TextosImpresion::SinColores:
        QuitarColoresGrilla(*VfxRep);
        break;
      case TextosImpresion::Ninguno:
        break;
    }
    exportar::RegistrarDisenosAlmRe1();
    if (imp.exportacion == ExportacionReporte::Consulta) {
      ExportarConsultaExcel(ConsultaActual.sql, ConsultaActual.valores, imp.plantilla, imp.filaInicial, imp.cabecera,
                            true, imp.claveReporte, imp.final);
    } else {
      int fila = imp.filaInicial;
      ExportarGrillaReporte(*VfxRep, imp.plantilla, fila, imp.cabecera, imp.claveReporte, imp.final);
    }
  });
}

void FrmAlmRe1::OlvidarLista() {
  // Clearing the kept statement means a later print cannot rerun a report that is no longer on
  // show.
  ConsultaActual = {};
  MostrarFechas(false, false);
  DtpIni->setEnabled(false);
  DtpFin->setEnabled(false);
}
