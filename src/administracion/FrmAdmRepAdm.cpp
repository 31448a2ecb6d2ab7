/*
 * Builds, fills and prints a one-page administrative summary. CrearControles lays out a bold
 * title, three group boxes of 37 read-only boxes registered in cajas_ by object name, a users grid
 * and three buttons. The window starts locked. "&Nuevo" fills the boxes from
 * reporte_administrativo::CargarTextos by matching map keys to box names, loads the users grid,
 * warns about missing updates or an unknown facility code, then unlocks. "&Imprimir" turns the box
 * texts into the 24 report texts and exports the users statement that "&Nuevo" kept.
 * VentanaBloqueada decides whether "&Cancelar" clears back to the locked state or closes the
 * window.
 */
#include "administracion/FrmAdmRepAdm.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "administracion/ReporteAdministrativo.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "exportar/DisenoAdmRep.h"
#include "exportar/Exportar.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

const QString kTitulo = QStringLiteral("Administración > Reportes > Administrativos");
// This is the template row handed to the export for the user rows.
constexpr int kFilaInicial = 58;

// Rows of captions and boxes inside a section, in pixels.
constexpr int kAlto = 21;
// Row i sits 25 px below row i-1, starting at 22 px, and boxes are kAlto (21 px) high, leaving 4
// px between rows. Row 6 is at 172, so its bottom at 193 fits inside the 204 px sections.
int Fila(int i) { return 22 + i * 25; }

}  // namespace

QWidget* FrmAdmRepAdm::Abrir() { return AbrirVentanaUnica<FrmAdmRepAdm>(); }

FrmAdmRepAdm::FrmAdmRepAdm(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmRepAdm"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
  // The buttons are created here, so the connections and hover help below must follow.
  CrearControles();
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRepAdm::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmAdmRepAdm::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRepAdm::CmdCancelar_Click);
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
  // The filter handles the grid's focus and Enter key; see eventFilter.
  VfxAdm->installEventFilter(this);
  // Focus colours go only to the boxes, so cajas_ must already be filled.
  InstalarColoresFocoHijos(QList<QWidget*>(cajas_.cbegin(), cajas_.cend()));
  InstalarMenuGrilla(VfxAdm);
  InstalarAyudaCeldas(VfxAdm);
  Form_Load();
}

void FrmAdmRepAdm::CrearControles() {
  auto* titulo = NuevaEtiqueta(this, QStringLiteral("Administrativos"), LugarTwips(150, 60, 6000, 360));
  QFont negrita = titulo->font();
  negrita.setBold(true);
  // The title is bold and 1.4 times the window font, for example 8 pt becomes 11.2 pt.
  negrita.setPointSizeF(negrita.pointSizeF() * 1.4);
  titulo->setFont(negrita);

  const auto seccion = [this](const QString& texto, const QRect& lugar) {
    auto* marco = new QGroupBox(texto, this);
    marco->setGeometry(lugar);
    return marco;
  };
  // Each box is registered under its object name. That name is the key CargarTextos returns and
  // TextosImpresion reads, so renaming a box breaks both mappings.
  const auto caja = [this](QWidget* marco, const char* nombre, const QRect& lugar) {
    QLineEdit* c = NuevaCajaLectura(marco, nombre, lugar);
    cajas_.insert(QString::fromLatin1(nombre), c);
    return c;
  };
  // Captions are right-aligned so they end next to their box.
  const auto etiqueta = [](QWidget* marco, const QString& texto, const QRect& lugar) {
    QLabel* e = NuevaEtiqueta(marco, texto, lugar);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
  };

  // The facility: two columns of captions and boxes, then the responsible.
  QGroupBox* est = seccion(QStringLiteral("Datos del Establecimiento de Salud"), QRect(5, 30, 1004, 204));
  const struct {
    const char* nombre;
    const char* texto;
  } izquierda[] = {{"TxtEst", "Establecimiento de Salud (ES):"},
                   {"TxtCod", "Código PI:"},
                   {"TxtMun", "Municipio (MU):"},
                   {"TxtCoo", "Coordinación de Red (CR):"},
                   {"TxtDep", "Servicio Departamental de Salud (SEDES):"},
                   {"TxtDir", "Dirección:"}},
    derecha[] = {{"TxtTel", "Teléfono/Celular:"},
                 {"TxtTip", "Tipo de Farmacia:"},
                 {"TxtNiv", "Nivel de Atención:"},
                 {"TxtMax", "Nivel de Abastecimiento Máximo (Meses):"},
                 {"TxtMin", "Nivel de Abastecimiento Mínimo (Meses):"}};
  // The left column has six rows and the right column five, so row 6 is left free for the
  // responsible, whose box spans both columns (246 to 994 px).
  for (int i = 0; i < 6; ++i) {
    etiqueta(est, QString::fromUtf8(izquierda[i].texto), QRect(6, Fila(i), 236, kAlto));
    caja(est, izquierda[i].nombre, QRect(246, Fila(i), 250, kAlto));
  }
  for (int i = 0; i < 5; ++i) {
    etiqueta(est, QString::fromUtf8(derecha[i].texto), QRect(506, Fila(i), 240, kAlto));
    caja(est, derecha[i].nombre, QRect(750, Fila(i), 244, kAlto));
  }
  etiqueta(est, QStringLiteral("Responsable del Establecimiento de Salud:"), QRect(6, Fila(6), 236, kAlto));
  caja(est, "TxtRes", QRect(246, Fila(6), 748, kAlto));

  // The counts: the selection by kind, then the registers two by two.
  QGroupBox* reg = seccion(QStringLiteral("Datos de Registros"), QRect(5, 238, 555, 204));
  const char* filas[] = {"Suministros Seleccionados........:", "Medicamentos Seleccionados....:",
                         "Insumos Seleccionados..............:", "Reactivos Seleccionados...........:"};
  const char* nombres[][3] = {{"TxtSu1", "TxtSu2", "TxtSu3"},
                              {"TxtMe1", "TxtMe2", "TxtMe3"},
                              {"TxtIn1", "TxtIn2", "TxtIn3"},
                              {"TxtRe1", "TxtRe2", "TxtRe3"}};
  // Each kind gets one row of three boxes: selected total, essentials and non-essentials.
  for (int i = 0; i < 4; ++i) {
    etiqueta(reg, QString::fromUtf8(filas[i]), QRect(6, Fila(i), 190, kAlto));
    caja(reg, nombres[i][0], QRect(200, Fila(i), 60, kAlto));
    etiqueta(reg, QStringLiteral("Esenciales:"), QRect(262, Fila(i), 78, kAlto));
    caja(reg, nombres[i][1], QRect(344, Fila(i), 55, kAlto));
    etiqueta(reg, QStringLiteral("NO Esenciales:"), QRect(401, Fila(i), 90, kAlto));
    caja(reg, nombres[i][2], QRect(494, Fila(i), 55, kAlto));
  }
  const struct {
    const char* nombre;
    const char* texto;
  } registros[] = {{"TxtPre", "Prestaciones Seleccionadas:"}, {"TxtDia", "Diagnósticos Registrados:"},
                   {"TxtPac", "Pacientes Registrados:"},      {"TxtAfi", "Pacientes Atendidos:"},
                   {"TxtPro", "Proveedores Registrados:"},    {"TxtRep", "Representantes registrados:"}};
  // Registers sit two per row: even indexes at x 6 and odd ones at x 280, on rows 4 to 6. For
  // example, i = 3 ("Pacientes Atendidos") goes to x 280, row Fila(5) = 147.
  for (int i = 0; i < 6; ++i) {
    const int x = i % 2 == 0 ? 6 : 280;
    etiqueta(reg, QString::fromUtf8(registros[i].texto), QRect(x, Fila(4 + i / 2), 190, kAlto));
    caja(reg, registros[i].nombre, QRect(x + 194, Fila(4 + i / 2), 66, kAlto));
  }

  // The working years, the time in operation, the last use and movement.
  QGroupBox* tec = seccion(QStringLiteral("Datos Técnicos"), QRect(565, 238, 444, 204));
  const struct {
    const char* nombre;
    const char* texto;
  } tecnicos[] = {{"TxtGes", "Gestión:"},
                  {"TxtCer", "Gestiones cerradas:"},
                  {"TxtFun", "Funcionamiento:"},
                  {"TxtFch", "Último registro (Sistema):"},
                  {"TxtKar", "Último registro (Kárdex):"},
                  {"TxtMov", "Último movimiento registrado:"}};
  for (int i = 0; i < 6; ++i) {
    etiqueta(tec, QString::fromUtf8(tecnicos[i].texto), QRect(6, Fila(i), 170, kAlto));
    // Row 3's box is half width (180 to 306 px) so that TxtHor, added below at 310, shares the
    // row.
    caja(tec, tecnicos[i].nombre, QRect(180, Fila(i), i == 3 ? 126 : 256, kAlto));
  }
  caja(tec, "TxtHor", QRect(310, Fila(3), 126, kAlto));

  QGroupBox* usu = seccion(QStringLiteral("Usuarios Registrados"), QRect(5, 446, 1004, 158));
  VfxAdm = NuevaGrilla(usu, "VfxAdm", QRect(6, 20, 992, 132));

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 9105, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 9105, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 9105, 1460, 375));
}

void FrmAdmRepAdm::Form_Load() {
  // The window takes the key that was current when it opened.
  OpcionVentana = OpcionActual;
  setWindowTitle(kTitulo);
  ColorearCampos(colores::SombraBoton);
  // Locked look: shaded boxes, a greyed grid, and only "&Nuevo" and "&Cancelar" enabled.
  ColorearGrillaBloqueada(*VfxAdm);
  VentanaBloqueada = true;
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
  CmdCancelar->setEnabled(true);
}

void FrmAdmRepAdm::ConfigurarGrilla() {
  // Column 0, the user id, has zero width and stays hidden; only the names show.
  TitularGrilla(*VfxAdm, 2, {QStringLiteral("UsuId"), QStringLiteral("Usuarios del Sistema TALVO")});
  DimensionarGrilla(*VfxAdm, 2, {0, 14750});
}

void FrmAdmRepAdm::LimpiarCampos() {
  for (QLineEdit* c : std::as_const(cajas_)) c->clear();
}

void FrmAdmRepAdm::ColorearCampos(ColorVb color) {
  for (QLineEdit* c : std::as_const(cajas_)) PintarFondo(c, color);
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

void FrmAdmRepAdm::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // The grid is cleared and retitled before the base opens, so a failed open leaves an empty,
  // still-locked window.
  LimpiarGrilla(*VfxAdm, true);
  ConfigurarGrilla();
  if (!AbrirBaseLocal()) return;
  try {
    CargarDatosEstablecimiento();
    const QMap<QString, QString> textos = reporte_administrativo::CargarTextos(NivelRestriccion);
    // Keys without a matching box are ignored because cajas_.value returns null for them.
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
      if (QLineEdit* c = cajas_.value(it.key())) c->setText(it.value());
    ConsultaUsuarios = reporte_administrativo::ConsultaUsuariosSistema();
    CargarGrilla(*VfxAdm, ConsultaUsuarios, 2, QString(), true);
    // The connection is closed on success here and on failure in the handler.
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  ColorearCampos(colores::Blanco);
  ColorearGrillaNormal(*VfxAdm);
  // When the check returns true, "&Nuevo" is repainted and the warning is shown, but the load
  // still goes on to unlock.
  if (ValidarActualizacionesCatalogo(true)) {
    PintarFondo(CmdNuevo, colores::CaraBoton);
    MostrarAdvertencia(
        QStringLiteral("¡El Sistema TALVO no tiene las actualizaciones necesarias para su correcto "
                       "funcionamiento!\r\rVea actualizaciones en:\rAdministración > Acerca del "
                       "Sistema TALVO o presione (F11)."));
  }
  // The code is bound, whatever it holds.
  QLineEdit* codigo = cajas_.value(QStringLiteral("TxtCod"));
  if (!ExisteRegistro(QStringLiteral("TblEstablecimientos AS a"), 1, QStringLiteral("a.EstCod"), codigo->text(),
                      QString(), QString(), QString(), QString(), 0, QString(), 0, QString(), 0, QString(), 0, true)) {
    // An unregistered code only turns its box red and warns; the window unlocks anyway.
    PintarFondo(codigo, colores::Rojo);
    MostrarAdvertencia(QStringLiteral("EL código PI (") + codigo->text() +
                       QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del SNIS-VE."));
  }
  // Unlocked state: the grid and "&Imprimir" are enabled and "&Nuevo" is disabled until
  // "&Cancelar".
  VentanaBloqueada = false;
  VfxAdm->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

// ---- "&Imprimir" and "&Cancelar" ----------------------------------------------------------------

void FrmAdmRepAdm::CmdImprimir_Click() {
  // With an empty grid, nothing is printed; only the button is repainted.
  if (ValidarGrillaVacia(*VfxAdm)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  setCursor(Qt::WaitCursor);
  // The window is disabled during the export so no click can start a second print.
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  QMap<QString, QString> textos;
  // The texts of all 37 boxes are gathered by name.
  for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) textos.insert(it.key(), it.value()->text());
  const std::array<QString, 24> impresion = reporte_administrativo::TextosImpresion(textos);
  // The 24 computed texts fill TextosReporte[0] through [23] for the template.
  for (std::size_t i = 0; i < impresion.size(); ++i) TextosReporte[i] = impresion[i];
  EnBaseLocal([&] {
    exportar::RegistrarDisenosAdmRep();
    // The users statement has no bound values, so an empty list is passed.
    ExportarConsultaExcel(ConsultaUsuarios, {}, QStringLiteral("\\Reportes\\AdmRepAdm.kvx"), kFilaInicial, true, true,
                          QStringLiteral("AdmRepAdm"), true);
  });
  unsetCursor();
  setEnabled(true);
  // The cursor and window are restored, and focus returns to "&Imprimir".
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmAdmRepAdm::CmdCancelar_Click() {
  // From the locked state, "&Cancelar" closes the window.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Clearing restores the locked look and enabling that Form_Load set.
  LimpiarCampos();
  LimpiarGrilla(*VfxAdm, false);
  ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxAdm);
  VentanaBloqueada = true;
  VfxAdm->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

bool FrmAdmRepAdm::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxAdm) {
    // Entering the grid selects its first row.
    if (evento->type() == QEvent::FocusIn) SeleccionarPrimeraFila(*VfxAdm);
    // Enter, while the selection colour is light grey, is consumed even when "&Imprimir" is
    // disabled; focus moves only when it is enabled.
    if (evento->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(evento)->key()) &&
        VfxAdm->BackColorSel() == colores::GrisClaro) {
      if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
      return true;
    }
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
