/*
 * Shows one prescription/receipt (R/R) read-only. It has a header of boxes, a grid of services or
 * diagnoses, and a grid of supplies with expiry colours and their total. Form_Load titles the
 * window and loads the banner by the key the window opened with. CmdNuevo_Click opens the list
 * window, and CargarRecetarioDudRep fills everything from the values handed in plus the patient,
 * people, lines and observation read from the base. When it is opened as a caller's visit
 * (CargandoRegistro), the window rekeys itself for the national reports, and closeEvent gives the
 * previous key back. Printing copies the box texts into TextosReporte before calling
 * ImprimirRecetario.
 */
#include "informes/FrmDudRepRre.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/LecturaRecetario.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Form_Load compares the window key with these three keys to choose the title and banner. kLista
// is the modal that "&Nuevo" opens.
const QString kDistribucion = QStringLiteral("DisRepRre");
const QString kUsoRacional = QStringLiteral("UsoRepRre");
const QString kReportes = QStringLiteral("DudRepRre");
const QString kLista = QStringLiteral("OtrLisRre");

// For this source, an empty line list reports missing services. For any other source it reports
// missing diagnoses.
constexpr int kFuenteSeguro = 1;

// The supply grid's columns: expiry and the line's cost.
constexpr int kColVencimiento = 3;
// The supply grid's columns count from 0: code, name, lot, expiry (3), prescribed, dispensed, unit
// cost, total (7), and a hidden ninth column.
constexpr int kColTotal = 7;

// The window (twips): label, box and the right edge of each of three
// columns of the header.
constexpr int kAncho = 15180;
// One box height, and the vertical step from one header row to the next.
constexpr int kAltoCaja = 315;
constexpr int kPaso = 375;
constexpr int kDerecha = 15060;

// One labelled box of the header: the label's text, the box's name, and
// where both stand (twips).
struct CampoCabecera {
  // izquierda is the label's left edge, caja the box's left edge, and derecha the box's right
  // edge.
  const char* nombre;
  QString etiqueta;
  int izquierda;
  int caja;
  int derecha;
};

QLineEdit* CajaConEtiqueta(QWidget* padre, const CampoCabecera& c, int arriba) {
  // The label fills the space up to 60 twips before the box. For example, TxtNro gets a label 1500
  // - 120 - 60 = 1320 wide and a box 4200 - 1500 = 2700 wide.
  NuevaEtiqueta(padre, c.etiqueta, LugarTwips(c.izquierda, arriba + 30, c.caja - c.izquierda - 60, 255));
  return NuevaCajaLectura(padre, c.nombre, LugarTwips(c.caja, arriba, c.derecha - c.caja, kAltoCaja));
}

}  // namespace

FrmDudRepRre::FrmDudRepRre(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDudRepRre"));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  // The services grid gets the shared grid menu. The supply grid gets its own menu with the expiry
  // legend.
  InstalarMenuGrilla(VfxDia);
  // The counts, the legend of the expiry colours and the export item.
  MarcoInforme::InstalarMenu(VfxSum, {{3, QStringLiteral("CincoColores")},
                                      {4, QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)")},
                                      {5, QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)")},
                                      {6, QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)")},
                                      {7, QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)")},
                                      {8, QStringLiteral("Rojo: (Sin saldo para dispensar)")},
                                      {10, QStringLiteral("Exportar")}});
  InstalarAyudaGrilla(VfxDia, [this](int fila, int columna) { return AyudaServicios(fila, columna); });
  InstalarAyudaCeldas(VfxSum);
  Form_Load();
}

QWidget* FrmDudRepRre::Abrir() { return AbrirVentanaUnica<FrmDudRepRre>(); }

// ---- Controls ---------------------------------------------------------------------------------------

void FrmDudRepRre::CrearControles() {
  PicTit = NuevoBanner(this, LugarTwips(0, 0, kAncho, 600));

  int arriba = 690;
  // There are six header rows, each 375 twips below the one before. The boxes are collected in
  // reading order, so the indices assigned below depend on this table's order.
  const QList<QList<CampoCabecera>> filas{{{"TxtNro", QStringLiteral("Nº R/R:"), 120, 1500, 4200},
                                           {"TxtDoc", QStringLiteral("Nº Doc.:"), 4400, 5700, 8400},
                                           {"TxtFch", QStringLiteral("Fecha de Registro:"), 8600, 10800, kDerecha}},
                                          {{"TxtFin", QStringLiteral("F. / Reposición:"), 120, 1500, 8400},
                                           {"TxtAte", QStringLiteral("Fecha de Atención:"), 8600, 10800, kDerecha}},
                                          {{"TxtPrg", QStringLiteral("Programa:"), 120, 1500, 8400},
                                           {"TxtAlt", QStringLiteral("Fecha de Alta:"), 8600, 10800, kDerecha}},
                                          {{"TxtPac", QStringLiteral("Paciente:"), 120, 1500, kDerecha}},
                                          {{"TxtIde", QStringLiteral("Doc. Ident.:"), 120, 1500, 4200},
                                           {"TxtAfi", QStringLiteral("Afiliación:"), 4400, 5700, 8400},
                                           {"TxtOtr", QStringLiteral("Otro Registro:"), 8600, 10800, kDerecha}},
                                          {{"TxtDom", QStringLiteral("Domicilio:"), 120, 1500, kDerecha}}};
  QList<QLineEdit*> cajas;
  for (const auto& fila : filas) {
    for (const CampoCabecera& c : fila) cajas << CajaConEtiqueta(this, c, arriba);
    arriba += kPaso;
  }
  // The indices follow the table above, row by row, left to right.
  TxtNro = cajas.at(0);
  TxtDoc = cajas.at(1);
  TxtFch = cajas.at(2);
  TxtFin = cajas.at(3);
  TxtAte = cajas.at(4);
  TxtPrg = cajas.at(5);
  TxtAlt = cajas.at(6);
  TxtPac = cajas.at(7);
  TxtIde = cajas.at(8);
  TxtAfi = cajas.at(9);
  TxtOtr = cajas.at(10);
  TxtDom = cajas.at(11);
  for (QLineEdit* caja : {TxtNro, TxtDoc}) caja->setAlignment(Qt::AlignCenter);

  // A 60-twip gap, then the services grid (1500 twips tall) and the supply grid (2400 twips tall),
  // each followed by a 90-twip gap.
  arriba += 60;
  VfxDia = new Grilla(this);
  VfxDia->setObjectName(QStringLiteral("VfxDia"));
  VfxDia->setGeometry(LugarTwips(120, arriba, kDerecha - 120, 1500));
  arriba += 1500 + 90;
  VfxSum = new Grilla(this);
  VfxSum->setObjectName(QStringLiteral("VfxSum"));
  VfxSum->setGeometry(LugarTwips(120, arriba, kDerecha - 120, 2400));
  arriba += 2400 + 90;

  TxtObs = CajaConEtiqueta(this, {"TxtObs", QStringLiteral("Observaciones:"), 120, 1500, 11000}, arriba);
  TxtTot = CajaConEtiqueta(this, {"TxtTot", QStringLiteral("Total:"), 11200, 12200, kDerecha}, arriba);
  TxtTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  arriba += kPaso;
  TxtPsr = CajaConEtiqueta(this, {"TxtPsr", QStringLiteral("Prescriptor:"), 120, 1500, 7500}, arriba);
  TxtDsr = CajaConEtiqueta(this, {"TxtDsr", QStringLiteral("Dispensador:"), 7700, 9100, kDerecha}, arriba);
  arriba += kPaso + 90;

  // With kDerecha 15060 this is 10635. The third button ends at 10635 + 2970 + 1455 = 15060, the
  // right edge.
  int x = kDerecha - 3 * 1455 - 60;
  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(x, arriba, 1455, 375),
                           QStringLiteral("IM1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(x + 1485, arriba, 1455, 375),
                        QStringLiteral("NU4"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(x + 2970, arriba, 1455, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdImprimir, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  setFixedSize(Pixeles(kAncho), Pixeles(arriba + 375 + 120));
  setTabOrder(VfxDia, VfxSum);
  setTabOrder(VfxSum, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void FrmDudRepRre::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmDudRepRre::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmDudRepRre::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmDudRepRre::CmdCancelar_Click);
  // Each lambda captures its own grid, so each grid selects its own first row.
  for (Grilla* grilla : {VfxDia, VfxSum})
    AlEvento(grilla, QEvent::FocusIn, [grilla] { SeleccionarPrimeraFila(*grilla); });
  // Enter passes on only while a row is chosen.
  AlPresionarTecla(VfxDia, Qt::Key_Return, [this] {
    if (VfxDia->Rows() > 1) VfxSum->setFocus();
  });
  AlPresionarTecla(VfxSum, Qt::Key_Return, [this] {
    if (VfxSum->Rows() > 1 && CmdImprimir->isEnabled()) CmdImprimir->setFocus();
  });
}

// Supplies the services grid's pointer hint from the cell under the pointer.
QString FrmDudRepRre::AyudaServicios(int fila, int columna) const {
  // Over any data row, the hint is the service name in column 1, provided the grid holds at least
  // one data row.
  if (fila >= 1 && VfxDia->Rows() > 1) return VfxDia->TextMatrix(fila, 1);
  // Over the header, columns 2 to 4 (N, R, Nro.) get their meanings. Every other case falls back
  // to the grid's tooltip.
  if (fila == 0) {
    switch (columna) {
      case 2:
        return QStringLiteral("Servicio o Diagnóstico NUEVO");
      case 3:
        return QStringLiteral("Servicio o Diagnóstico REPETIDO");
      case 4:
        return QStringLiteral("Número de atenciones/días atendidos");
      default:
        break;
    }
  }
  return VfxDia->toolTip();
}

// All 16 boxes, in the order used when painting and clearing them. Print order is set separately
// in CmdImprimir_Click.
QList<QLineEdit*> FrmDudRepRre::Cajas() const {
  return {TxtNro, TxtDoc, TxtFin, TxtPrg, TxtFch, TxtAte, TxtAlt, TxtPac,
          TxtIde, TxtAfi, TxtOtr, TxtDom, TxtObs, TxtTot, TxtPsr, TxtDsr};
}

void FrmDudRepRre::TitularGrillas() {
  TitularGrilla(*VfxDia, 5,
                {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("N"), QStringLiteral("R"),
                 QStringLiteral("Nro.")});
  // The services grid has five columns, with the wide second column holding the service name.
  DimensionarGrilla(*VfxDia, 5, {900, 12500, 300, 300, 750});
  TitularGrilla(*VfxSum, 9,
                {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Nº de Lote"),
                 QStringLiteral("Fecha Vto."), QStringLiteral("Recetado"), QStringLiteral("Dispensado"),
                 QStringLiteral("C./Unitario"), QStringLiteral("C./Total"), QString()});
  // The ninth supply column has width 0, so it is held but not shown.
  DimensionarGrilla(*VfxSum, 9, {900, 7290, 1500, 1000, 1020, 1040, 1000, 1000, 0});
}

// ---- Load -------------------------------------------------------------------------------------------

void FrmDudRepRre::Form_Load() {
  // An unknown key keeps the title "Reportes" and loads no banner.
  OpcionVentana = OpcionActual;
  QString titulo = QStringLiteral("Reportes");
  QString banner;
  if (OpcionVentana == kDistribucion) {
    titulo = QStringLiteral("Distribución > Reportes > Recetario/Recibo (R/R)");
    banner = QStringLiteral("OtrLisRreDis");
  } else if (OpcionVentana == kUsoRacional) {
    titulo = QStringLiteral("Uso Racional > Reportes > Recetario/Recibo (R/R)");
    banner = QStringLiteral("OtrLisRreUso");
  } else if (OpcionVentana == kReportes) {
    titulo = QStringLiteral("ZUZU > Reportes > Recetario/Recibo (R/R)");
    banner = QStringLiteral("OtrLisRreDud");
  }
  setWindowTitle(titulo);
  if (!banner.isEmpty()) CargarBanner(PicTit, banner);
  // Shaded boxes and disabled, locked grids mark the window as empty until a document is loaded.
  for (QLineEdit* caja : Cajas()) PintarFondo(caja, colores::SombraBoton);
  for (Grilla* grilla : {VfxDia, VfxSum}) {
    LimpiarGrilla(*grilla, true);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ColorearGrillaBloqueada(*grilla);
    grilla->setEnabled(false);
  }
  TitularGrillas();
  VentanaBloqueada = true;
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// Fills the window from one document. The arguments give the ids and header texts, and the rest is
// read from the base by CargarLineas.
void FrmDudRepRre::CargarRecetarioDudRep(long long salId, int numero, const QString& documento, const QString& fuente,
                                         const QString& programa, const QString& registro, const QString& atencion,
                                         const QString& alta, int finId, int prgId, int tipo, long long obsId) {
  // When a caller loads the window directly, this branch saves the previous key, switches to the
  // national reports key and reloads, so the title and banner match that key.
  if (CargandoRegistro) {
    // A caller's visit: the window keys itself for the national reports
    // and gives the key it held back when the visit ends.
    ClaveRetorno = OpcionVentana;
    visitaLlamador_ = true;
    OpcionActual = kReportes;
    Form_Load();
  }
  // The previous document's lines and titles are dropped before the new ones load.
  for (Grilla* grilla : {VfxDia, VfxSum}) {
    ColorearGrillaBloqueada(*grilla);
    LimpiarGrilla(*grilla, true);
  }
  TitularGrillas();
  for (QLineEdit* caja : Cajas()) {
    caja->clear();
    PintarFondo(caja, colores::Blanco);
  }
  // The ids are kept in members because CargarLineas and the print read them later.
  IdSalida = salId;
  IdFuente = finId;
  IdPrograma = prgId;
  TxtDoc->setText(documento);
  // The displayed number depends on the document type. An empty result leaves the box cleared.
  const QString nro = dispensacion::NumeroRecetario(tipo, QString::number(numero));
  if (!nro.isEmpty()) TxtNro->setText(nro);
  TxtFin->setText(fuente);
  TxtPrg->setText(programa);
  TxtAte->setText(atencion);
  TxtAlt->setText(alta);
  TxtFch->setText(registro);

  try {
    // If the base does not open, this returns before the grids are enabled and the total is set.
    if (!AbrirBaseLocal()) return;
    CargarLineas();
    // The observation is read by its id on the same connection.
    TxtObs->setText(ObtenerTextoObservacion(obsId));
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
  }

  // Columns 2 and 3 (N and R) are drawn as check boxes.
  DibujarCasillasGrilla(*VfxDia, 2);
  DibujarCasillasGrilla(*VfxDia, 3);
  for (Grilla* grilla : {VfxDia, VfxSum}) {
    ColorearGrillaNormal(*grilla);
    grilla->setEnabled(true);
  }
  // The lots' expiry counted from the first day of the attention month.
  const QDate atendido = LeerFechaTexto(TxtAte->text());
  // For example, a document attended on the 20th of a month is compared from the 1st of that
  // month. An unreadable date leaves the supply rows uncoloured.
  if (atendido.isValid()) ColorearVencimientos(*VfxSum, kColVencimiento, QDate(atendido.year(), atendido.month(), 1));
  // The total is the sum of column 7 after CargarLineas formatted each line to two decimals.
  TxtTot->setText(SumarColumnaGrilla(*VfxSum, kColTotal));
  VentanaBloqueada = false;
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

// Runs on the open connection set up by CargarRecetarioDudRep, filling the patient, the lines, the
// prescriber, the dispenser and the supplies.
void FrmDudRepRre::CargarLineas() {
  const dispensacion::PacienteRecetario paciente = dispensacion::LeerPacienteRecetario(IdSalida);
  // A patient that is not found leaves the patient boxes empty.
  if (paciente.hallado) {
    TxtPac->setText(paciente.resumen);
    TxtIde->setText(paciente.identidad);
    TxtAfi->setText(paciente.afiliacion);
    TxtOtr->setText(paciente.otroRegistro);
    TxtDom->setText(paciente.domicilio);
    BloquearTexto(TxtPac, paciente.estado);
  }
  // The lines the document holds: its services, else its diagnoses, for
  // every source.
  dispensacion::CargarPrestacionesRecetario(*VfxDia, IdSalida, IdFuente, IdPrograma, 5);
  // Rows() <= 1 means only the header row, so no services were loaded.
  if (VfxDia->Rows() <= 1) {
    const QString mensaje = IdFuente == kFuenteSeguro ? QStringLiteral("No hay servicios registrados.")
                                                      : QStringLiteral("No hay diagnósticos registrados.");
    dispensacion::CargarDiagnosticosRecetario(*VfxDia, IdSalida, IdFuente, IdPrograma, 5, mensaje);
  }
  // The prescriber and the dispenser are filled only when found, and their boxes are then set by
  // their state.
  const dispensacion::PersonaRecetario prescriptor = dispensacion::LeerPrescriptorRecetario(IdSalida);
  if (prescriptor.hallada) {
    TxtPsr->setText(prescriptor.nombre);
    BloquearTexto(TxtPsr, prescriptor.estado);
  }
  const dispensacion::PersonaRecetario dispensador = dispensacion::LeerDispensadorRecetario(IdSalida);
  if (dispensador.hallada) {
    TxtDsr->setText(dispensador.nombre);
    BloquearTexto(TxtDsr, dispensador.estado);
  }
  // The statement is kept in the TextoSql global as well as being run here, bound to the document
  // id.
  TextoSql = dispensacion::SqlSuministrosRecetario();
  CargarGrilla(*VfxSum, TextoSql, 8, QStringLiteral("No hay suministros registrados."), false, {IdSalida});
  // The line's cost with two decimals.
  for (int fila = 1; fila < VfxSum->Rows(); ++fila)
    VfxSum->SetTextMatrix(fila, kColTotal, QString::number(VfxSum->TextMatrix(fila, kColTotal).toDouble(), 'f', 2));
}

// ---- Buttons -----------------------------------------------------------------------------------------

void FrmDudRepRre::CmdNuevo_Click() {
  // The window's key is put back into OpcionActual before the list opens.
  OpcionActual = OpcionVentana;
  AbrirVentanaModal(kLista);
}

void FrmDudRepRre::CmdImprimir_Click() {
  // An empty supply grid prints nothing.
  if (ValidarGrillaVacia(*VfxSum)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  // Slots 0 to 16; the total goes twice.
  const QList<QLineEdit*> textos{TxtNro, TxtDoc, TxtFin, TxtPrg, TxtAte, TxtAlt, TxtFch, TxtPac, TxtIde,
                                 TxtAfi, TxtOtr, TxtDom, TxtObs, TxtTot, TxtPsr, TxtDsr, TxtTot};
  // There are 17 entries: TxtTot fills both slot 13 and slot 16.
  for (int i = 0; i < textos.size(); ++i) TextosReporte[size_t(i)] = textos.at(i)->text();
  // The services grid and the print button are handed to the printing routine with the document's
  // ids.
  dispensacion::ImprimirRecetario(*this, IdSalida, IdFuente, *VfxDia, *CmdImprimir);
}

void FrmDudRepRre::CmdCancelar_Click() {
  // During a caller's visit Cancel closes the window. While locked it closes through the menu
  // profile. Otherwise it empties and locks the window.
  if (VentanaBloqueada || (visitaLlamador_ && CargandoRegistro)) {
    if (visitaLlamador_ && CargandoRegistro)
      CerrarVentana();
    else
      CerrarConPerfilMenu();
    return;
  }
  for (QLineEdit* caja : Cajas()) {
    caja->clear();
    PintarFondo(caja, colores::SombraBoton);
  }
  for (Grilla* grilla : {VfxDia, VfxSum}) {
    LimpiarGrilla(*grilla, false);
    ColorearGrillaBloqueada(*grilla);
    grilla->setEnabled(false);
  }
  // These three boxes are disabled outright, since loading a document may have set them through
  // BloquearTexto.
  for (QLineEdit* caja : {TxtPac, TxtPsr, TxtDsr}) caja->setEnabled(false);
  VentanaBloqueada = true;
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
  CmdNuevo->setFocus();
}

void FrmDudRepRre::closeEvent(QCloseEvent* evento) {
  // However it closes, a caller's visit ends: its key comes back.
  if (visitaLlamador_ && CargandoRegistro) {
    // Clearing CargandoRegistro and restoring the saved key here means the visit ends however the
    // window is closed, before the base class handles the event.
    CargandoRegistro = false;
    OpcionActual = ClaveRetorno;
  }
  VentanaTrabajo::closeEvent(evento);
}
