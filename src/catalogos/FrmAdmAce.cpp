/*
 * Builds the about window and drives its maintenance run. The constructor lays out three read-only
 * version boxes, the visible update list VfxAct, the hidden lot list VfxLot and three buttons,
 * then shows the locked look. Nuevo opens the local database, fills the boxes, lists and colours
 * the updates, and outside read-only mode runs the repairs; the connection is closed before the
 * central-server check and before the negative-lot review, which goes through EnBaseLocal. A
 * database error and Cancelar both empty the window and call MostrarBloqueado; MostrarCargado is
 * reached only after Nuevo gets past its database work.
 */
#include "catalogos/FrmAdmAce.h"

#include <QContextMenuEvent>
#include <limits>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "catalogos/CorreccionLotesNegativos.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "exportar/DisenoAdmAce.h"
#include "exportar/Exportar.h"
#include "datos/Nube.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Grilla.h"

const QString FrmAdmAce::kFechaPublicacion = QStringLiteral("Martes 01 de Abril, 2025 (12:47)");

namespace {

// Messages separate their paragraphs with a pair of these.
const QChar CR = QLatin1Char('\r');

// The parameters update is kind 6.
constexpr int kActualizacionParametros = 6;

// The columns of the update list.
constexpr int kColActId = 0;
// The list's SELECT fills grid columns 0 to 3 in order, so column 2 holds ActFch (installed) and
// column 3 holds ActAct (needed).
constexpr int kColActual = 2;
constexpr int kColNecesita = 3;

// A date cell of the list as a date; the earliest possible day when the cell
// holds none, so that any real date is later.
qint64 DiaCelda(const Grilla& grilla, int fila, int columna) {
  const QDate fecha = LeerFechaTexto(grilla.TextMatrix(fila, columna));
  // A blank or unreadable cell becomes the minimum, so it never counts as later than anything. If
  // the parameters row itself is blank, any dated row is later and paints it orange.
  return fecha.isValid() ? fecha.toJulianDay() : std::numeric_limits<qint64>::min();
}

// The right click on the update list pops the grid menu with the colours'
// legend.
class FiltroMenuLista : public QObject {
 public:
  FiltroMenuLista(QObject* padre, std::function<void(const QPoint&)> accion)
      : QObject(padre), accion_(std::move(accion)) {}
  bool eventFilter(QObject*, QEvent* evento) override {
    // Other events pass on untouched. A context-menu event is consumed, so only the legend menu
    // opens.
    if (evento->type() != QEvent::ContextMenu) return false;
    accion_(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
  }

 private:
  std::function<void(const QPoint&)> accion_;
};

}  // namespace

FrmAdmAce::FrmAdmAce(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmAce"));
  setWindowTitle(QStringLiteral("Administración > Acerca del Sistema TALVO"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  QLabel* titulo = NuevaEtiqueta(this, QStringLiteral("Acerca del Sistema TALVO"), QRect(20, 12, 600, 32));
  QFont grande = titulo->font();
  grande.setPointSize(grande.pointSize() + 5);
  titulo->setFont(grande);
  NuevaEtiqueta(this, QStringLiteral("Número de versión del Sistema TALVO:"), QRect(20, 60, 400, 21));
  TxtVer = NuevaCajaLectura(this, "TxtVer", QRect(430, 60, 160, 21));
  NuevaEtiqueta(this, QStringLiteral("Número de versión de la Base de Datos:"), QRect(20, 88, 400, 21));
  TxtBas = NuevaCajaLectura(this, "TxtBas", QRect(430, 88, 160, 21));
  NuevaEtiqueta(this, QStringLiteral("Fecha de publicación del instalador del Sistema TALVO:"),
                QRect(20, 116, 400, 21));
  TxtFch = NuevaCajaLectura(this, "TxtFch", QRect(430, 116, 300, 21));

  VfxAct = new Grilla(this);
  VfxAct->setObjectName(QStringLiteral("VfxAct"));
  VfxAct->setGeometry(10, 150, 1000, 450);
  VfxLot = new Grilla(this);
  VfxLot->setObjectName(QStringLiteral("VfxLot"));
  VfxLot->setVisible(false);

  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(700, 615, 97, 25), QStringLiteral("NU4"));
  CmdImprimir =
      NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), QRect(804, 615, 97, 25), QStringLiteral("IM1"));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(908, 615, 97, 25), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdNuevo, CmdImprimir, CmdCancelar}) InstalarColorFoco(boton);
  // Tab runs from "&Nuevo" into the list and on to "&Imprimir" and "&Cancelar", matching the
  // Return key in the list that jumps to "&Imprimir".
  setTabOrder(CmdNuevo, VfxAct);
  setTabOrder(VfxAct, CmdImprimir);
  setTabOrder(CmdImprimir, CmdCancelar);

  AlPresionarTecla(VfxAct, Qt::Key_Return, [this] { CmdImprimir->setFocus(Qt::TabFocusReason); });
  // Each time the list gains focus, its first row is selected again.
  AlEvento(VfxAct, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxAct); });
  // The filter is a child of VfxAct, so it is destroyed with the grid.
  auto* filtro = new FiltroMenuLista(VfxAct, [this](const QPoint& p) { MostrarMenuLista(p); });
  VfxAct->installEventFilter(filtro);
  // Right clicks over the cells reach the scroll area's viewport rather than the grid itself, so
  // the filter must watch both.
  if (VfxAct->viewport()) VfxAct->viewport()->installEventFilter(filtro);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmAce::Nuevo);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmAdmAce::Imprimir);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmAce::Cancelar);

  // Nothing is read from the database on opening.
  MostrarBloqueado();
}

// ---- The update list -------------------------------------------------------------

void FrmAdmAce::TitularGrillaActualizaciones() {
  TitularGrilla(*VfxAct, 5,
                {QStringLiteral("NroAct"), QStringLiteral("Lista de Actualizaciones"), QStringLiteral("   Actual"),
                 QStringLiteral(" Necesita"), QString()});
  // The widths of 0 hide the id column and the fifth column, leaving the name and the two dates
  // visible.
  DimensionarGrilla(*VfxAct, 5, {0, 12450, 1150, 1150, 0});
}

// The leading :: calls the free function of the same name instead of recursing into this member.
void FrmAdmAce::TitularGrillaLotes() { ::TitularGrillaLotes(*VfxLot); }

void FrmAdmAce::ListarActualizacionParametros() {
  // kActualizacionParametros is bound to the single placeholder, so only rows with ActId 6 load
  // here.
  CargarGrilla(*VfxAct,
               QStringLiteral("SELECT a.ActId, a.ActNom, a.ActFch, a.ActAct FROM TblActualizaciones AS a "
                              "WHERE a.ActId = ?"),
               4, QString(), false, {kActualizacionParametros});
}

void FrmAdmAce::ListarActualizaciones() {
  // The same bound value with <> excludes the parameters kind, so across the two listings each
  // ActId appears once.
  CargarGrilla(*VfxAct,
               QStringLiteral("SELECT a.ActId, a.ActNom, a.ActFch, a.ActAct FROM TblActualizaciones AS a "
                              "WHERE a.ActId <> ? ORDER BY a.ActFch DESC, a.ActId ASC"),
               4, QString(), false, {kActualizacionParametros});
}

void FrmAdmAce::MarcarParametrosDesactualizados() {
  // With several parameters rows the last one counts; without one nothing is
  // painted.
  int filaParametros = 0;
  // Holds the installed day, as a Julian day number, of the last parameters row found.
  qint64 comparacion = 0;
  for (int f = 1; f < VfxAct->Rows(); ++f) {
    if (ValorNumerico(VfxAct->TextMatrix(f, kColActId)) == kActualizacionParametros) {
      filaParametros = f;
      comparacion = DiaCelda(*VfxAct, f, kColActual);
    }
  }
  if (filaParametros == 0) return;
  for (int f = 1; f < VfxAct->Rows(); ++f) {
    // Every row is compared, the parameters row included, and a day never exceeds itself. So only
    // a strictly later installation paints orange: with the parameters row at day N, another kind
    // at N+1 paints it, while another at N does not.
    if (DiaCelda(*VfxAct, f, kColActual) > comparacion) {
      ColorearFilaGrilla(*VfxAct, filaParametros, colores::Naranja, false);
    }
  }
}

void FrmAdmAce::MarcarActualizacionesPendientes() {
  for (int f = 1; f < VfxAct->Rows(); ++f) {
    const QDate actual = LeerFechaTexto(VfxAct->TextMatrix(f, kColActual));
    const QDate necesita = LeerFechaTexto(VfxAct->TextMatrix(f, kColNecesita));
    // When both cells read as dates they are compared as days rather than as text. Otherwise the
    // raw texts are compared, so two blank cells match, while a blank against a date differs.
    const bool distintas = actual.isValid() && necesita.isValid()
                               ? actual != necesita
                               : VfxAct->TextMatrix(f, kColActual) != VfxAct->TextMatrix(f, kColNecesita);
    if (distintas) ColorearFilaGrilla(*VfxAct, f, colores::Rojo, false);
  }
}

void FrmAdmAce::ColorearVersiones(ColorVb color) {
  for (QLineEdit* caja : {TxtVer, TxtBas, TxtFch}) PintarFondo(caja, color);
}

void FrmAdmAce::LimpiarVersiones() {
  for (QLineEdit* caja : {TxtVer, TxtBas, TxtFch}) caja->clear();
}

// ---- The two looks -------------------------------------------------------------------

void FrmAdmAce::MostrarBloqueado() {
  // VentanaBloqueada, set at the end, is what Cancelar reads to choose between closing the window
  // and resetting it.
  ColorearVersiones(colores::SombraBoton);
  for (QLineEdit* caja : {TxtVer, TxtBas, TxtFch}) caja->setEnabled(false);
  ColorearGrillaBloqueada(*VfxAct);
  VfxAct->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
  VentanaBloqueada = true;
}

void FrmAdmAce::MostrarCargado() {
  for (QLineEdit* caja : {TxtVer, TxtBas, TxtFch}) caja->setEnabled(true);
  ColorearVersiones(colores::Blanco);
  ColorearGrillaNormal(*VfxAct);
  // After the two listings, row 1 is the parameters row whenever kind 6 exists.
  ResaltarFilaGrilla(*VfxAct, 1, colores::Negro);
  VentanaBloqueada = false;
  VfxAct->setEnabled(true);
  CmdImprimir->setEnabled(true);
  // "&Nuevo" stays off while loaded, so the maintenance cannot run again without a "&Cancelar"
  // first.
  CmdNuevo->setEnabled(false);
}

// ---- "&Nuevo": the data maintenance ----------------------------------------------------

void FrmAdmAce::RepararDatos() {
  {
    // Every lot expires on the last day of its month; its active flag
    // follows its balance.
    Transaccion t;
    // Both lot fixes sit in one transaction. t.Confirmar() is reached only when both return, so an
    // exception leaves the block unconfirmed.
    CorregirVencimientosLotes();
    ActualizarEstadoLotes();
    t.Confirmar();
  }

  // Rows whose texts overflowed are removed only when the user, having seen
  // them, agrees.
  const QList<RegistroDesbordado> desbordados = BuscarValoresDesbordados();
  // The question is asked only when something overflowed. Declining keeps every row.
  if (!desbordados.isEmpty() && PreguntarUsuario(PreguntaValoresDesbordados(desbordados), QStringLiteral("Exc"))) {
    BorrarValoresDesbordados(desbordados);
  }

  RegistrarSinDefinidos();

  {
    // Output totals as plain numbers: blanks first, then thousands commas.
    Transaccion t;
    // Both cleanups of SalTot are confirmed together; an exception in either leaves Confirmar
    // unreached.
    QuitarEspaciosColumna(QStringLiteral("TblSalidas"), QStringLiteral("SalTot"));
    QuitarComasColumna(QStringLiteral("TblSalidas"), QStringLiteral("SalTot"));
    t.Confirmar();
  }
}

void FrmAdmAce::Nuevo() {
  OpcionActual = OpcionVentana;
  // Both lists are emptied and retitled before the connection opens. A failed AbrirBaseLocal
  // therefore leaves them titled but empty, with the window still locked.
  LimpiarGrilla(*VfxAct, true);
  LimpiarGrilla(*VfxLot, true);
  TitularGrillaActualizaciones();
  TitularGrillaLotes();

  // In the reports mode and in a consulted closed year the window shows what
  // the database holds but repairs nothing.
  const QString soloConsulta = MotivoSoloConsulta(QStringLiteral("El mantenimiento de datos"));

  if (!AbrirBaseLocal()) return;
  try {
    LeerVersionDatos();
    LeerVersionSistema();
    TxtVer->setText(VersionSistema);
    TxtBas->setText(QString::number(VersionDatos));
    TxtFch->setText(kFechaPublicacion);

    if (soloConsulta.isEmpty()) ActualizarCostosSeleccion();

    ListarActualizacionParametros();
    ListarActualizaciones();
    // The orange pass runs before the red one, so a parameters row that is both late and
    // mismatched ends up red.
    MarcarParametrosDesactualizados();
    MarcarActualizacionesPendientes();

    // Repairs run after the lists are read, so the colours show the state before any repair.
    if (soloConsulta.isEmpty()) RepararDatos();
  } catch (const ErrorBaseDatos& e) {
    // On a database error everything shown so far is discarded: the connection is closed, the
    // boxes and both lists are emptied, and the locked look returns before the message.
    CerrarConexion();
    LimpiarVersiones();
    LimpiarGrilla(*VfxAct, false);
    LimpiarGrilla(*VfxLot, false);
    MostrarBloqueado();
    MostrarErrorBase(e, QStringLiteral("No se pudo completar el mantenimiento de datos. Las reparaciones anteriores a "
                                       "la falla quedaron guardadas; la que falló no dejó ningún cambio.") +
                            CR + CR + QStringLiteral("Error: ") + e.Descripcion());
    return;
  }
  // The local connection is closed before any server connection is made.
  CerrarConexion();

  // The program's version against the one the central server publishes,
  // only when the central server is in use.
  if (OpcionesEstablecimiento[5] == 1) {
    // A failed connection skips the version check, but CerrarConexion still runs.
    if (ConectarServidorCentral()) VerificarVersionServidor(TxtVer->text());
    CerrarConexion();
  }

  // The loaded look is set before the read-only notice and the lot review, so both dialogs appear
  // over a filled window.
  MostrarCargado();

  if (!soloConsulta.isEmpty()) {
    MostrarAdvertencia(soloConsulta + CR + CR +
                       QStringLiteral("Se muestran las versiones y las actualizaciones sin reparar la base de datos."));
    return;
  }
  // Stage 8: the working year is closed; no lot is corrected.
  if (NivelRestriccion != 8) RevisarLotesNegativos();
}

void FrmAdmAce::RevisarLotesNegativos() {
  const ResultadoBase uso =
      EnBaseLocal([&] { BuscarLotesNegativos(*VfxLot); },
                  [](const ErrorBaseDatos& e) {
                    MostrarErrorBase(e, QStringLiteral("No se pudieron buscar los lotes con saldos negativos.") + CR +
                                            CR + QStringLiteral("Error: ") + e.Descripcion());
                  });
  // A search error was already shown by the handler, so nothing is asked.
  if (!uso) return;
  const int n = VfxLot->Rows();
  // Rows() counts the title row, so 1 means no lot was found and n − 1 is the count in the
  // question; for example, 4 rows give 3 lots.
  if (n <= 1) return;
  const QString pregunta =
      QStringLiteral("¡Hay (") + QString::number(n - 1) + QStringLiteral(") lotes con saldos negativos!") + CR + CR +
      QStringLiteral("¿Desea que el sistema TALVO corrija estos lotes mediante ajustes positivos y negativos?");
  if (PreguntarUsuario(pregunta, QStringLiteral("Exc"))) CorregirLotesNegativos(*VfxLot);
}

// ---- "&Imprimir" and "&Cancelar" --------------------------------------------------------

void FrmAdmAce::Imprimir() {
  if (ValidarGrillaVacia(*VfxAct)) return;
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  // The report gets the three version texts through TextosReporte[0] to [2], set before the design
  // is registered and the export runs.
  TextosReporte[0] = TxtVer->text();
  TextosReporte[1] = TxtBas->text();
  TextosReporte[2] = TxtFch->text();
  exportar::RegistrarDisenoAdmAce();
  UnidadTrabajo::Ejecutar([&] {
    int fila = 13;
    ExportarGrillaReporte(*VfxAct, QStringLiteral("\\Reportes\\AdmAce.kvx"), fila, true, QStringLiteral("AdmAce"),
                          true);
  });
  // The wait cursor and the disabled window are undone once the export returns. "&Nuevo" stays
  // off, as the loaded look keeps it.
  unsetCursor();
  setEnabled(true);
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus(Qt::OtherFocusReason);
}

void FrmAdmAce::Cancelar() {
  // In the locked look Cancelar closes the window. Which menu profile comes back depends on
  // whether the stage history is empty.
  if (VentanaBloqueada) {
    bool sinEtapas = false;
    try {
      sinEtapas = ValidarRestriccionVacia(true);
    } catch (const ErrorBaseDatos&) {
      // Without the stage history the stage's own profile applies.
    }
    if (sinEtapas) {
      AplicarPerfilActualizacion();
    } else {
      AplicarPerfilMenu();
    }
    CerrarVentana();
    return;
  }
  // In the loaded look everything is emptied and the window locks again, but stays open.
  LimpiarVersiones();
  LimpiarGrilla(*VfxAct, false);
  LimpiarGrilla(*VfxLot, false);
  MostrarBloqueado();
}

// ---- The grid menu and the background -----------------------------------------------------

void FrmAdmAce::MostrarMenuLista(const QPoint& posicion) {
  // Slots not set below, such as 2 and 7 to 9, are left empty rather than keeping another window's
  // texts.
  TextosMenu.fill(QString());
  // Both counts are shown minus one; for example, 5 grid columns show as 4.
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(VfxAct->Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(VfxAct->Cols() - 1);
  TextosMenu[3] = QStringLiteral("TresColores");
  TextosMenu[4] = QStringLiteral("Blanco: (Actualizado)");
  TextosMenu[5] = QStringLiteral("Naranja: (Falta Actualizar)");
  TextosMenu[6] = QStringLiteral("Rojo: (Urgente Actualizar)");
  TextosMenu[10] = QStringLiteral("Exportar");
  FrmOtrMnuVar::MostrarMenuGrilla(posicion);
}

void FrmAdmAce::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  PintarDegradadoVentana(pintor, rect());
  // The frame around the update list.
  pintor.setPen(QColor(128, 128, 128));
  // A stroked QRect spans one pixel past its width and height. With adjusted(-4, -4, 3, 3), the
  // frame therefore sits 4 pixels outside the list on every side.
  pintor.drawRect(VfxAct->geometry().adjusted(-4, -4, 3, 3));
}
