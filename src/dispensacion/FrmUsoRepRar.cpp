/*
 * Builds the attentions-performed (RAR) report: one row per attention, with patient, document,
 * dates, age, sex, service or diagnosis and costs, under many filters. The classification pair
 * works in two steps. A kind in CboClt fills CboCla with that kind's groups, and picking a group
 * writes marks for it into the local database. Generar then narrows the report to the marked kind
 * whenever CboCla holds a group. The llenando_ flag keeps the change handlers quiet while CboCla
 * is being refilled. Generar also keeps the filter texts that Imprimir copies into TextosReporte.
 */
#include "dispensacion/FrmUsoRepRar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ReporteRar.h"
#include "exportar/Exportar.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace rar = dispensacion::rar;

namespace {

const QString kTodos = QStringLiteral("TODOS");
constexpr int kFilaInicial = 13;
// The kinds of the classification list and the marks each writes.
const QStringList kClases{QStringLiteral("Pre"), QStringLiteral("Dia"), QStringLiteral("Pac")};
const QStringList kMarcas{QStringLiteral("PRE"), QStringLiteral("DIA"), QStringLiteral("PAC")};
// The classification kinds of services, diagnoses and patients.
constexpr int kTipoClasificacion[] = {2, 3, 4};

}  // namespace

FrmUsoRepRar::FrmUsoRepRar(QWidget* padre)
    : VentanaReporteUso(QStringLiteral("Uso Racional > Reportes > Reporte de Atenciones Realizadas (RAR)"), "VfxRar",
                        padre) {
  setObjectName(QStringLiteral("FrmUsoRepRar"));
  // VfxRar points at the grid the base created under the name "VfxRar".
  VfxRar = &Reporte();
  CrearControles();
  CrearMarco(1500, 7120);
  ConectarControles();
  InstalarColoresFocoHijos();
}

QWidget* FrmUsoRepRar::Abrir() { return AbrirVentanaUnica<FrmUsoRepRar>(); }

QList<QComboBox*> FrmUsoRepRar::Filtros() const {
  return {CboFin, CboPrg, CboPsr, CboSex, CboAn1, CboAn2, CboClt, CboCla};
}

void FrmUsoRepRar::CrearControles() {
  NuevaEtiqueta(this, QStringLiteral("Reporte de Atenciones Realizadas (RAR)"), LugarTwips(120, 30, 9000, 330), 1.3);
  CboFin = NuevaLista(QStringLiteral("Fuente de Reposición:"), 120, "CboFin", QRect(2685, 450, 4530, 315));
  CboPrg = NuevaLista(QStringLiteral("Programa de Salud:"), 7500, "CboPrg", QRect(9615, 450, 5520, 315));
  UbicarPeriodo(QStringLiteral("Periodo del:"), 120, 1500, 780, 405);
  CboPsr = NuevaLista(QStringLiteral("Prescriptor:"), 4850, "CboPsr", QRect(6170, 780, 8970, 315));
  CboSex = NuevaLista(QStringLiteral("Sexo:"), 120, "CboSex", QRect(770, 1110, 660, 315));
  CboAn1 = NuevaLista(QStringLiteral("Edad de:"), 1470, "CboAn1", QRect(2490, 1110, 1100, 315));
  CboAn2 = NuevaLista(QStringLiteral("a:"), 3650, "CboAn2", QRect(3930, 1110, 1100, 315));
  CboClt = NuevaLista(QStringLiteral("Clasificación:"), 5150, "CboClt", QRect(6690, 1110, 890, 315));
  CboCla = NuevoCombo(this, "CboCla", LugarTwips(7590, 1110, 6030, 315));
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(13630, 1110, 1500, 315));
  CmdGenerar->setToolTip(QStringLiteral("Generar información de atenciones realizadas."));
  // ChkSum starts unchecked; clicking it shows or hides both cost columns together.
  ChkSum = new QCheckBox(QStringLiteral("Costo (Pres./Diag. - Sum.)"), this);
  ChkSum->setObjectName(QStringLiteral("ChkSum"));
  ChkSum->setGeometry(LugarTwips(120, 8860, 3200, 255));
  MostrarAyudaColumna(ChkSum, QStringLiteral("CSU"));
}

void FrmUsoRepRar::ConectarControles() {
  // Both handlers are skipped while CboClt_Click refills CboCla, so clearing and filling it writes
  // no marks.
  connect(CboClt, &QComboBox::currentIndexChanged, this, [this] {
    if (!llenando_) CboClt_Click();
  });
  connect(CboCla, &QComboBox::currentIndexChanged, this, [this] {
    if (!llenando_) CboCla_Click();
  });
  connect(ChkSum, &QCheckBox::clicked, this, [this] {
    MostrarOcultarColumna(*ChkSum, *VfxRar, rar::kCostoUnitario, 1800);
    MostrarOcultarColumna(*ChkSum, *VfxRar, rar::kCostoSuministros, 2000);
  });
  // Focus goes to the first of programme or start date that is enabled; otherwise it stays.
  AlPresionarTecla(CboFin, Qt::Key_Return, [this] {
    if (CboPrg->isEnabled())
      CboPrg->setFocus();
    else if (DtpIni->isEnabled())
      DtpIni->setFocus();
  });
  AlPresionarTecla(CboPrg, Qt::Key_Return, [this] { DtpIni->setFocus(); });
  AlPresionarTecla(DtpIni, Qt::Key_Return, [this] { DtpFin->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Return, [this] { CboPsr->setFocus(); });
  // Each Return moves focus to the next widget; CmdGenerar, the last, gets no handler.
  const QList<QWidget*> cadena{CboPsr, CboSex, CboAn1, CboAn2, CboClt, CboCla, CmdGenerar};
  for (qsizetype i = 0; i + 1 < cadena.size(); ++i) {
    QWidget* siguiente = cadena.at(i + 1);
    AlPresionarTecla(cadena.at(i), Qt::Key_Return, [siguiente] { siguiente->setFocus(); });
  }
  AlPresionarTecla(DtpIni, Qt::Key_Backspace, [this] {
    if (CboPrg->isEnabled()) CboPrg->setFocus();
  });
  AlPresionarTecla(DtpFin, Qt::Key_Backspace, [this] { DtpIni->setFocus(); });
}

void FrmUsoRepRar::TitularReporte() {
  TitularGrilla(*VfxRar, rar::kColumnas,
                {QStringLiteral("Nº"),
                 QStringLiteral("Doc. Identidad"),
                 QStringLiteral("Nombre"),
                 QStringLiteral("Apellidos"),
                 QStringLiteral("Otro Registro"),
                 QStringLiteral("Nº de Doc."),
                 QStringLiteral("Fch/Ate"),
                 QStringLiteral("Fch/Alt"),
                 QStringLiteral("Años"),
                 QStringLiteral("Meses"),
                 QStringLiteral("Días"),
                 QStringLiteral("Sex"),
                 QStringLiteral(" N"),
                 QStringLiteral(" R"),
                 QStringLiteral("Nro."),
                 QStringLiteral("Código"),
                 QStringLiteral("Servicio/Diagnóstico"),
                 QStringLiteral("Costo Pres./Diag."),
                 QStringLiteral("Costo Suministros"),
                 QStringLiteral("SalId")});
  // The last three columns start at width 0; SalId is read by AbrirDetalle.
  DimensionarGrilla(*VfxRar, rar::kColumnas, {500, 1300, 1500, 2000, 1200, 980, 1000, 1000, 560, 680,
                                              550, 490,  500,  500,  500,  700, 4000, 0,    0,   0});
}

void FrmUsoRepRar::LlenarFiltros() {
  CargarFuentesCombo(*CboFin, false);
  CargarProgramasCombo(*CboPrg, false);
  CargarPrescriptoresCombo(*CboPsr, false);
  for (QComboBox* combo : {CboFin, CboPrg, CboPsr}) combo->addItem(kTodos, 0);
  CargarOpcionesCombo(*CboSex, 3, {QString(), QStringLiteral("M"), QStringLiteral("F")}, -1);
  for (QComboBox* combo : {CboAn1, CboAn2})
    CargarRangoCombo(*combo, 0, 60, QStringLiteral("año"), QStringLiteral("años"), true);
  CargarOpcionesCombo(*CboClt, 3, kClases, -1);
}

void FrmUsoRepRar::HabilitarColumnas(bool habilitar) { ChkSum->setEnabled(habilitar); }

void FrmUsoRepRar::LimpiarResultados() { textosGenerados_.clear(); }

void FrmUsoRepRar::CboClt_Click() {
  // An empty or unknown kind gives -1, leaving CboCla empty.
  const qsizetype clase = kClases.indexOf(CboClt->currentText());
  llenando_ = true;
  // The scope guard clears the flag on every exit, including the early return and a database
  // error.
  const auto fin = qScopeGuard([this] { llenando_ = false; });
  CboCla->clear();
  if (clase < 0) return;
  try {
    CargarClasificacionesCombo(*CboCla, kTipoClasificacion[clase], true);
  } catch (const ErrorBaseDatos& e) {
    // On a database error the message is shown, and the empty entry below is still added.
    MostrarDescripcionBase(e);
  }
  // The empty entry has data 0, and nothing is selected, so no group is chosen until the user
  // picks one.
  CboCla->addItem(QString(), 0);
  CboCla->setCurrentIndex(-1);
}

void FrmUsoRepRar::CboCla_Click() {
  // With no selection, or the empty entry, dato is 0.
  const long long dato = CboCla->currentIndex() < 0 ? 0 : CboCla->currentData().toLongLong();
  const qsizetype clase = kClases.indexOf(CboClt->currentText());
  // The separator and the empty entry keep the marks as they are.
  if (dato == 0 || clase < 0) return;
  try {
    // If the local database cannot be opened, no marks are written.
    if (!AbrirBaseLocal()) return;
    // The kind's marks cleared and the group's set in one transaction.
    MarcarSoloGrupo(dato, kMarcas.at(clase));
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    // The connection is closed on the error path too, before the message is shown.
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
}

// Sex, ages and classification are optional and are not checked.
bool FrmUsoRepRar::RechazarFiltros() {
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return true;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return true;
  if (ValidarComboVacio(*CboPsr, QStringLiteral("Seleccionar el prescriptor."))) return true;
  return ValidarPeriodo(*DtpIni, *DtpFin);
}

void FrmUsoRepRar::Generar() {
  rar::OpcionesRar o;
  o.posicion = PosicionFuente();
  o.programa = ProgramaElegido();
  o.prescriptor = CboPsr->currentText() == kTodos ? 0 : DatoElegido(CboPsr);
  o.sexo = CboSex->currentText();
  // An empty age entry leaves that bound at its default in OpcionesRar.
  if (!CboAn1->currentText().isEmpty()) o.edadDesde = DatoElegido(CboAn1);
  if (!CboAn2->currentText().isEmpty()) o.edadHasta = DatoElegido(CboAn2);
  // A classification, not the separator nor the empty entry, narrows.
  if (DatoElegido(CboCla) != 0) {
    const qsizetype clase = kClases.indexOf(CboClt->currentText());
    // The kind index maps to the report class: 0 Prestaciones, 1 Diagnosticos, anything else
    // Pacientes.
    o.clase = clase == 0 ? rar::Clase::Prestaciones : clase == 1 ? rar::Clase::Diagnosticos : rar::Clase::Pacientes;
  }
  o.desde = DtpIni->date();
  o.hasta = DtpFin->date();
  // The current year goes into the options together with the period.
  o.anio = GestionActual;

  IniciarProgreso();
  FrmOtrPrg::Pausar(50, 30);
  LimpiarGrilla(*VfxRar, true);
  TitularReporte();
  ColorearGrillaNormal(*VfxRar);
  FrmOtrPrg::Pausar(100, 20);
  const bool hecho = TrabajarEnBase([&] {
    // This is set only for source P with a chosen programme for which
    // ExistePrestacionProgramaCodigo holds, and it changes the query ConsultaReporte builds.
    const bool servicios =
        o.posicion == dispensacion::kFuenteP && o.programa > 0 && ExistePrestacionProgramaCodigo(o.programa, false);
    const dispensacion::TextoConsulta q = rar::ConsultaReporte(o, servicios);
    // An empty query leaves the grid with its titles only, and no totals are added.
    if (!q.Vacia()) CargarGrilla(*VfxRar, q.sql, rar::kColumnas, QString(), false, q.valores);
  });
  if (!hecho) return;
  NumerarFilasGrilla(*VfxRar, rar::kNumero);
  FrmOtrPrg::Pausar(100, 20);
  if (VfxRar->Rows() > 1)
    TotalizarReporte({rar::kNuevos, rar::kRepetidos, rar::kNro}, {rar::kCostoUnitario, rar::kCostoSuministros});
  FrmOtrPrg::Pausar(100, 20);
  // Six texts in the order Imprimir copies them into slots 0 to 5. The last joins sex and ages
  // with ", ", so with all three empty it is ", ".
  textosGenerados_ = {
      CboCla->currentText(),
      CboFin->currentText(),
      CboPrg->currentText(),
      QStringLiteral("del: %1 al: %2").arg(EscribirFechaTexto(o.desde), EscribirFechaTexto(o.hasta)),
      CboPsr->currentText(),
      QStringList{CboSex->currentText(), CboAn1->currentText(), CboAn2->currentText()}.join(QStringLiteral(", "))};
  ColorearGrillaNormal(*VfxRar);
  VentanaBloqueada = false;
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
  FrmOtrPrg::Pausar(100, 30);
  FrmOtrPrg::Instancia().Cerrar();
  VfxRar->setFocus();
}

void FrmUsoRepRar::AbrirDetalle(int fila) {
  const long long salida = VfxRar->TextMatrix(fila, rar::kSalId).toLongLong();
  // A row whose SalId reads as zero or less opens nothing.
  if (salida <= 0) return;
  IdRegistro = salida;
  AbrirVentanaModal(QStringLiteral("OtrRre"));
}

void FrmUsoRepRar::Imprimir() {
  const int total = VfxRar->Rows() - 1;
  // QStringList::value returns an empty string past the end, so before any run slots 0 to 5 are
  // blank.
  for (int i = 0; i < 6; ++i) TextosReporte[size_t(i)] = textosGenerados_.value(i);
  const int sumas[] = {rar::kNuevos, rar::kRepetidos, rar::kNro, rar::kCostoUnitario, rar::kCostoSuministros};
  // Slots 6 to 10 take the last row's new, repeated, count and two cost cells.
  for (int i = 0; i < 5; ++i) TextosReporte[size_t(6 + i)] = VfxRar->TextMatrix(total, sumas[i]);
  // The totals row stays in the grid: the layout leaves it out of the sheet.
  const bool conCostos = ChkSum->isChecked();
  int fila = kFilaInicial;
  ExportarGrillaReporte(
      *VfxRar, conCostos ? QStringLiteral("\\Reportes\\UsoRepRarSum.kvx") : QStringLiteral("\\Reportes\\UsoRepRar.kvx"),
      fila, true, conCostos ? QStringLiteral("UsoRepRarSum") : QStringLiteral("UsoRepRar"), !conCostos);
}
