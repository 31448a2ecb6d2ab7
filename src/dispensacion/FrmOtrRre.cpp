/*
 * Builds a fixed-size, read-only window for one recorded output document. It holds boxes for the
 * header, patient, prescriber, dispenser and observation, a grid of services and diagnoses, and a
 * grid of supply lines closed by a totals row. The constructor creates and wires the controls,
 * installs the grid menus and hints, then runs Form_Load. Form_Load does every read in one
 * EnBaseLocal call: the header first, because it sets the source and programme that the service
 * and diagnosis loads need, then the people, then the grids. CmdImprimir_Click copies the shown
 * texts into TextosReporte slots before handing the document to ImprimirRecetario.
 */
#include "dispensacion/FrmOtrRre.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolTip>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/LecturaRecetario.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/MenuGrillaTotales.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The window's client area (twips).
constexpr int kAncho = 12750;
constexpr int kAlto = 7050;
// The height of each box, and the vertical step from one row of labels and boxes to the next.
constexpr int kAltoCaja = 315;
constexpr int kPaso = 360;
// Three columns of labels and boxes; the right edge of the boxes.
constexpr int kEtiqueta1 = 120;
constexpr int kCampo1 = 2580;
constexpr int kEtiqueta2 = 5880;
constexpr int kCampo2 = 8040;
constexpr int kEtiqueta3 = 9540;
constexpr int kCampo3 = 11280;
// Every full-width box and both grids end at this edge.
constexpr int kDerecha = 12630;

// The totals row of the supply grid: white bold text on blue.
constexpr ColorVb kAzulTotales = 0xC07000;

// A stored date (yyyy-MM-dd, or a stamp starting with one) as the window
// shows it, dd/mm/yyyy; any other text as it is.
QString FechaMostrada(const QVariant& valor) {
  // Only the first ten characters are parsed, so a stamp that carries a time shows just its date.
  // Text that does not parse, the empty text included, is returned as it is.
  const QString texto = valor.toString();
  const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

// Takes a right edge, not a width. kCampo1 to kEtiqueta2 - 150 gives 5730 - 2580 = 3150 twips.
QLineEdit* Caja(QWidget* padre, const char* nombre, int izquierda, int arriba, int derecha) {
  return NuevaCajaLectura(padre, nombre, LugarTwips(izquierda, arriba, derecha - izquierda, kAltoCaja));
}

// The services grid's tooltips: over a data row the full name of its
// service or diagnosis, which the column may cut; over the header the
// meaning of the "N", "R" and "Nro." columns.
class AyudaServicios : public QObject {
 public:
  explicit AyudaServicios(Grilla* grilla) : QObject(grilla), grilla_(grilla) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::MouseMove) {
      const QModelIndex celda = grilla_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
      // A data row shows column 1, the service or diagnosis name.
      if (celda.isValid() && celda.row() >= grilla_->FixedRows()) {
        grilla_->setToolTip(grilla_->TextMatrix(celda.row(), 1));
      } else if (celda.isValid()) {
        // Header cells of columns 2, 3 and 4 explain N, R and Nro. The other header columns keep
        // the last hint. These indexes must stay in step with ConfigurarGrillaPrestaciones.
        switch (celda.column()) {
          case 2:
            grilla_->setToolTip(QStringLiteral("Servicio/Diagnóstico NUEVO."));
            break;
          case 3:
            grilla_->setToolTip(QStringLiteral("Servicio/Diagnóstico REPETIDO."));
            break;
          case 4:
            grilla_->setToolTip(QStringLiteral("Número de atenciones/número de días atendidos."));
            break;
          default:
            break;
        }
      }
      return false;
    }
    // Consumed so that no default tooltip appears as well. An empty hint hides the one shown.
    if (evento->type() == QEvent::ToolTip) {
      if (grilla_->toolTip().isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), grilla_->toolTip(), grilla_->viewport());
      }
      return true;
    }
    return false;
  }

 private:
  Grilla* grilla_;
};

}  // namespace

FrmOtrRre::FrmOtrRre(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmOtrRre"));
  setWindowTitle(QStringLiteral("Recetario/Recibo"));
  // A window of its own, at its own size, over whichever window opened it.
  setFixedSize(Pixeles(kAncho), Pixeles(kAlto));
  setProperty("ventanaPropia", true);
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxDia);
  InstalarMenuGrillaTotales(VfxSum);
  InstalarAyudaCeldas(VfxSum);
  // Tracking makes MouseMove reach AyudaServicios without a pressed button.
  if (VfxDia->viewport()) {
    VfxDia->viewport()->setMouseTracking(true);
    VfxDia->viewport()->installEventFilter(new AyudaServicios(VfxDia));
  }
  // The load runs only once every control and filter exists. The focus then rests on Cancel.
  Form_Load();
  CmdCancelar->setFocus();
}

QWidget* FrmOtrRre::Abrir() { return AbrirVentanaUnica<FrmOtrRre>(); }

// ---- Controls ------------------------------------------------------------------------------

void FrmOtrRre::CrearControles() {
  // Rows go down from 90 twips. Each row adds kPaso, and wider gaps separate the blocks.
  int arriba = 90;
  EtiquetaCampo(this, QStringLiteral("Nº Doc:"), kEtiqueta1, arriba, 900);
  TxtDoc = Caja(this, "TxtDoc", 1050, arriba, 3600);
  TxtDoc->setAlignment(Qt::AlignCenter);
  NuevaEtiqueta(this, QStringLiteral("Recetario/Recibo (R/R)"), LugarTwips(3900, arriba, 5000, kAltoCaja), 1.3)
      ->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Nº:"), kEtiqueta3 + 840, arriba, 500);
  TxtNro = Caja(this, "TxtNro", kCampo3 - 300, arriba, kDerecha);
  TxtNro->setAlignment(Qt::AlignCenter);
  arriba += kPaso + 60;

  EtiquetaCampo(this, QStringLiteral("Fuente de Reposición:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtFin = Caja(this, "TxtFin", kCampo1, arriba, kEtiqueta2 - 150);
  EtiquetaCampo(this, QStringLiteral("Fecha de Atención:"), kEtiqueta2, arriba, kCampo2 - kEtiqueta2);
  TxtAte = Caja(this, "TxtAte", kCampo2, arriba, kEtiqueta3 - 150);
  EtiquetaCampo(this, QStringLiteral("Fecha de Registro:"), kEtiqueta3, arriba, kCampo3 - kEtiqueta3);
  TxtReg = Caja(this, "TxtReg", kCampo3, arriba, kDerecha);
  arriba += kPaso;
  EtiquetaCampo(this, QStringLiteral("Programa de Salud:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtPrg = Caja(this, "TxtPrg", kCampo1, arriba, kEtiqueta2 - 150);
  EtiquetaCampo(this, QStringLiteral("Fecha de Alta:"), kEtiqueta2, arriba, kCampo2 - kEtiqueta2);
  TxtAlt = Caja(this, "TxtAlt", kCampo2, arriba, kEtiqueta3 - 150);
  arriba += kPaso;
  EtiquetaCampo(this, QStringLiteral("Paciente:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtPac = Caja(this, "TxtPac", kCampo1, arriba, kDerecha);
  arriba += kPaso;
  EtiquetaCampo(this, QStringLiteral("Documento de Identidad:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtIde = Caja(this, "TxtIde", kCampo1, arriba, kEtiqueta2 - 150);
  EtiquetaCampo(this, QStringLiteral("Código de Afiliación:"), kEtiqueta2, arriba, kCampo2 - kEtiqueta2);
  TxtAfi = Caja(this, "TxtAfi", kCampo2, arriba, kEtiqueta3 - 150);
  EtiquetaCampo(this, QStringLiteral("Otro Registro:"), kEtiqueta3, arriba, kCampo3 - kEtiqueta3);
  TxtOtr = Caja(this, "TxtOtr", kCampo3, arriba, kDerecha);
  arriba += kPaso;
  EtiquetaCampo(this, QStringLiteral("Domicilio:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtDom = Caja(this, "TxtDom", kCampo1, arriba, kDerecha);
  arriba += kPaso + 60;

  VfxDia = new Grilla(this);
  VfxDia->setObjectName(QStringLiteral("VfxDia"));
  // The services grid is 1260 twips high, and a 90-twip gap separates it from the supplies grid
  // below.
  VfxDia->setGeometry(LugarTwips(kEtiqueta1, arriba, kDerecha - kEtiqueta1, 1260));
  arriba += 1260 + 90;
  VfxSum = new Grilla(this);
  VfxSum->setObjectName(QStringLiteral("VfxSum"));
  VfxSum->setGeometry(LugarTwips(kEtiqueta1, arriba, kDerecha - kEtiqueta1, 1950));
  arriba += 1950 + 90;

  EtiquetaCampo(this, QStringLiteral("Observaciones:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtObs = Caja(this, "TxtObs", kCampo1, arriba, kDerecha);
  arriba += kPaso;
  EtiquetaCampo(this, QStringLiteral("Prescriptor:"), kEtiqueta1, arriba, kCampo1 - kEtiqueta1);
  TxtPsr = Caja(this, "TxtPsr", kCampo1, arriba, kEtiqueta2 + 300);
  EtiquetaCampo(this, QStringLiteral("Dispensador:"), kEtiqueta2 + 450, arriba, 1500);
  TxtDsr = Caja(this, "TxtDsr", kCampo2, arriba, kDerecha);
  arriba += kPaso + 90;

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"),
                           LugarTwips(kDerecha - 2 * 1455 - 30, arriba, 1455, 375), QStringLiteral("IM1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"),
                           LugarTwips(kDerecha - 1455, arriba, 1455, 375), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdImprimir, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // The focus order runs services grid, supplies grid, Imprimir, Cancelar.
  setTabOrder(VfxDia, VfxSum);
  setTabOrder(VfxSum, CmdImprimir);
  setTabOrder(CmdImprimir, CmdCancelar);
}

void FrmOtrRre::ConectarControles() {
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmOtrRre::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrRre::CmdCancelar_Click);
  // Enter moves the focus down the window: services grid, then supplies grid, then Cancel.
  AlPresionarTecla(VfxDia, Qt::Key_Return, [this] { VfxSum->setFocus(); });
  AlPresionarTecla(VfxSum, Qt::Key_Return, [this] { CmdCancelar->setFocus(); });
  for (Grilla* grilla : {VfxDia, VfxSum}) {
    // Escape on a grid closes through CmdCancelar_Click, so NumeroRegistros is restored there too.
    AlPresionarTecla(grilla, Qt::Key_Escape, [this] { CmdCancelar_Click(); });
    // Each grid is captured by value, so each handler selects the first row of its own grid.
    AlEvento(grilla, QEvent::FocusIn, [grilla] { SeleccionarPrimeraFila(*grilla); });
  }
  AlPresionarTecla(CmdCancelar, Qt::Key_Escape, [this] { CmdCancelar_Click(); });
}

// ---- Load ------------------------------------------------------------------------------------

void FrmOtrRre::ConfigurarGrillaPrestaciones() {
  // PreSbs has width 0 and stays hidden. Columns 2 and 3 become check boxes in Form_Load, and
  // column 1 feeds the hint.
  TitularGrilla(*VfxDia, 6,
                {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("N"), QStringLiteral("R"),
                 QStringLiteral("Nro."), QStringLiteral("PreSbs")});
  DimensionarGrilla(*VfxDia, 6, {900, 10030, 300, 300, 750, 0});
}

void FrmOtrRre::ConfigurarGrillaSuministros() {
  TitularGrilla(*VfxSum, 8,
                {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Nº de Lote"),
                 QStringLiteral("Fecha Vto."), QStringLiteral("Recet."), QStringLiteral("Dispen."),
                 QStringLiteral("C./Unit."), QStringLiteral("C./Total")});
  // Column 7 holds the line total. AgregarFilaTotales sums it, and the printout reads it from the
  // last row.
  DimensionarGrilla(*VfxSum, 8, {900, 5180, 2000, 1000, 750, 750, 830, 870});
}

void FrmOtrRre::Form_Load() {
  for (Grilla* grilla : {VfxDia, VfxSum}) {
    // Both grids are colored as locked and emptied before their titles and widths are set.
    ColorearGrillaBloqueada(*grilla);
    LimpiarGrilla(*grilla, true);
  }
  ConfigurarGrillaPrestaciones();
  ConfigurarGrillaSuministros();
  // Read-only grids: neither cells nor columns change under the user.
  for (Grilla* grilla : {VfxDia, VfxSum}) grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid loads below overwrite NumeroRegistros, so its value is kept first. The document shown
  // is whatever IdRegistro holds at this moment.
  NumeroRegistrosPrevio = NumeroRegistros;
  IdSalidaRecetario = IdRegistro;

  // A database error inside the reads is shown by MostrarDescripcionBase. The order matters:
  // MostrarCabeceraRecetario sets IdFuenteRecetario and IdProgramaRecetario before the service and
  // diagnosis loads use them.
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        MostrarCabeceraRecetario();
        MostrarPacienteRecetario();
        MostrarPrescriptorRecetario();
        MostrarDispensadorRecetario();
        CargarPrestacionesRecetario();
        CargarDiagnosticosRecetario();
        CargarSuministrosRecetario();
      },
      MostrarDescripcionBase);
  // When SinAbrir holds, the check boxes, colors, totals row and the restore of NumeroRegistros
  // are all skipped.
  if (uso.SinAbrir()) return;

  // Columns 2 (N) and 3 (R) are drawn as check boxes from their stored values.
  DibujarCasillasGrilla(*VfxDia, 2);
  DibujarCasillasGrilla(*VfxDia, 3);
  ColorearGrillaNormal(*VfxDia);
  ColorearGrillaNormal(*VfxSum);
  // An observation stored as "0" shows as an empty box.
  if (TxtObs->text() == QLatin1String("0")) TxtObs->clear();
  // The totals row is added after the normal coloring, so its own colors are kept.
  AgregarFilaTotales();
  // The caller finds its own row count whether or not it waits for the
  // window to close (the grids know their own rows).
  NumeroRegistros = NumeroRegistrosPrevio;
  // Every box but patient, prescriber and dispenser turns white. Those three keep the coloring
  // BloquearTexto gave them from their status.
  for (QLineEdit* caja : findChildren<QLineEdit*>()) {
    if (caja != TxtPac && caja != TxtPsr && caja != TxtDsr) PintarFondo(caja, colores::Blanco);
  }
}

void FrmOtrRre::MostrarCabeceraRecetario() {
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.SalNro, a.SalDoc, a.SalRre, a.SalAte, a.SalAlt, a.SalFch, b.ObsTxt, c.FinNom, "
                     "d.PrgSgs, a.FinId, a.PrgId "
                     "FROM TblSalidas AS a, TblObservaciones AS b, TblFinanciamiento AS c, TblProgramas AS d "
                     "WHERE a.SalId = ? AND a.ObsId = b.ObsId AND a.FinId = c.FinId AND a.PrgId = d.PrgId"),
      {IdSalidaRecetario});
  // The query joins the observation, source and programme rows. If any of them is missing, no row
  // returns: the boxes stay empty and the source and programme stay 0.
  if (!q.next()) return;
  // The value indexes follow the SELECT list: 9 is FinId, 10 is PrgId, 2 is the kind, 0 is SalNro.
  IdFuenteRecetario = q.value(9).toInt();
  IdProgramaRecetario = q.value(10).toInt();
  TxtFin->setText(q.value(7).toString());
  TxtPrg->setText(q.value(8).toString());
  TxtDoc->setText(q.value(1).toString());
  const int tipo = q.value(2).toInt();
  const QString numero = dispensacion::NumeroRecetario(tipo, q.value(0).toString());
  // An empty formatted number leaves TxtNro as it was.
  if (!numero.isEmpty()) TxtNro->setText(numero);
  TxtAte->setText(FechaMostrada(q.value(3)));
  TxtAlt->setText(FechaMostrada(q.value(4)));
  TxtReg->setText(FechaMostrada(q.value(5)));
  TxtObs->setText(q.value(6).toString());
}

void FrmOtrRre::MostrarPacienteRecetario() {
  const dispensacion::PacienteRecetario p = dispensacion::LeerPacienteRecetario(IdSalidaRecetario);
  // A patient that was not found leaves all five boxes untouched.
  if (!p.hallado) return;
  TxtPac->setText(p.resumen);
  TxtIde->setText(p.identidad);
  TxtAfi->setText(p.afiliacion);
  TxtOtr->setText(p.otroRegistro);
  TxtDom->setText(p.domicilio);
  BloquearTexto(TxtPac, p.estado);
}

void FrmOtrRre::MostrarPrescriptorRecetario() {
  const dispensacion::PersonaRecetario p = dispensacion::LeerPrescriptorRecetario(IdSalidaRecetario);
  // A prescriber that was not found leaves the box empty and uncolored.
  if (!p.hallada) return;
  TxtPsr->setText(p.nombre);
  BloquearTexto(TxtPsr, p.estado);
}

void FrmOtrRre::MostrarDispensadorRecetario() {
  const dispensacion::PersonaRecetario p = dispensacion::LeerDispensadorRecetario(IdSalidaRecetario);
  if (!p.hallada) return;
  TxtDsr->setText(p.nombre);
  BloquearTexto(TxtDsr, p.estado);
}

void FrmOtrRre::CargarPrestacionesRecetario() {
  // 6 is the services grid's column count. The diagnoses call below appends to the same grid.
  dispensacion::CargarPrestacionesRecetario(*VfxDia, IdSalidaRecetario, IdFuenteRecetario, IdProgramaRecetario, 6);
}

// The diagnoses follow the services in the order the database keeps them.
void FrmOtrRre::CargarDiagnosticosRecetario() {
  dispensacion::CargarDiagnosticosRecetario(*VfxDia, IdSalidaRecetario, IdFuenteRecetario, IdProgramaRecetario, 6);
}

void FrmOtrRre::CargarSuministrosRecetario() {
  // The statement is kept in TextoSql, which the printout also uses, and is bound to this
  // document's SalId.
  TextoSql = dispensacion::SqlSuministrosRecetario();
  CargarGrilla(*VfxSum, TextoSql, 8, QString(), false, {IdSalidaRecetario});
}

void FrmOtrRre::AgregarFilaTotales() {
  // The totals row fills only column 7. The sum is taken before that cell is set.
  VfxSum->AddItem();
  const int fila = VfxSum->Rows() - 1;
  VfxSum->SetTextMatrix(fila, 7, SumarColumnaGrilla(*VfxSum, 7));
  ResaltarFilaGrilla(*VfxSum, fila, colores::Blanco);
  ColorearFilaGrilla(*VfxSum, fila, kAzulTotales, true);
}

// ---- Buttons ---------------------------------------------------------------------------------

void FrmOtrRre::CmdImprimir_Click() {
  auto& t = TextosReporte;
  t[0] = TxtNro->text();
  t[1] = TxtDoc->text();
  t[2] = TxtFin->text();
  t[3] = TxtPrg->text();
  t[4] = TxtAte->text();
  t[5] = TxtAlt->text();
  t[6] = TxtReg->text();
  t[7] = TxtPac->text();
  t[8] = TxtIde->text();
  t[9] = TxtAfi->text();
  t[10] = TxtOtr->text();
  t[11] = TxtDom->text();
  t[12] = TxtObs->text();
  t[14] = TxtPsr->text();
  t[15] = TxtDsr->text();
  // The last row of the supplies grid is the totals row, so this is the document's total cost.
  t[16] = VfxSum->TextMatrix(VfxSum->Rows() - 1, 7);
  // CmdImprimir is passed along with the window and the services grid.
  dispensacion::ImprimirRecetario(*this, IdSalidaRecetario, IdFuenteRecetario, *VfxDia, *CmdImprimir);
}

void FrmOtrRre::CmdCancelar_Click() {
  // The caller finds its own row count again.
  NumeroRegistros = NumeroRegistrosPrevio;
  CerrarVentana();
}
