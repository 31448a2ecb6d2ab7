/*
 * Builds the monthly report window and moves it between a locked look and an open look. In the
 * locked look the counters and month list are shaded and only "&Cancelar" works; "&Nuevo" makes
 * them white and reloads the months. CmdGenerar_Click runs GeneracionImm over the visible grid and
 * the two hidden working grids, and only when it succeeds does it fill the three counters and pass
 * the turn to "&Aceptar". CmdAceptar_Click refuses through ValidarGuardado, asks, applies the
 * month-end or year-close rule and then calls GuardarInforme. GuardarInforme writes all three
 * grids and turns to the cyan look that the viewer shortcut checks for.
 */
#include "informes/FrmDudImm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/CierreAnio.h"
#include "informes/ColumnasInforme.h"
#include "informes/GeneracionImm.h"
#include "informes/GuardadoImm.h"
#include "informes/VisorInformes.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using namespace imm;

namespace {

// The line break that joins the lines of the multi-line warnings and questions below.
const QString CR = QStringLiteral("\r");
// The menu path added to both negative-balance warnings, telling the user where to correct them.
const QString kCorrija = QStringLiteral("Administración > Acerca del Sistema TALVO o presione (F11).");

// The title tooltip of a report column ("" for the key, code, name, form
// and ledger columns).
QString AyudaTitulo(int columna) {
  // Concentration is the only single column with a tooltip; every other title tooltip comes from a
  // movement group.
  if (columna == kConcentracion) return QStringLiteral("Concentración/Unidad de Manejo.");
  struct Grupo {
    int desde;
    QString texto;
    bool total;
  };
  // Each group starts at `desde`. Groups with a total span four columns (S, P, V, TOTAL); the two
  // adjustment groups span only three.
  static const Grupo grupos[] = {
      {kSimS, QStringLiteral("Saldo Inicio del Mes "), true}, {kRmS, QStringLiteral("Recibido en el Mes "), true},
      {kCmS, QStringLiteral("Consumo del Mes "), true},       {kApS, QStringLiteral("Ajuste Positivo (+) "), false},
      {kAnS, QStringLiteral("Ajuste Negativo (-) "), false},  {kSfmS, QStringLiteral("Saldo Final del Mes "), true}};
  // Indexed by the offset inside a group. Offset 3 ("TOTAL") is reached only by the groups marked
  // `total`.
  const QString fuentes[] = {FinanciamientoS, FinanciamientoP, FinanciamientoV, QStringLiteral("TOTAL")};
  for (const Grupo& g : grupos) {
    const int ancho = g.total ? 4 : 3;
    // For example, column kApS + 2 falls in the three-wide positive-adjustment group and gives
    // "Ajuste Positivo (+) " + FinanciamientoV + ".".
    if (columna >= g.desde && columna < g.desde + ancho) {
      return g.texto + fuentes[columna - g.desde] + QStringLiteral(".");
    }
  }
  // Columns before the first group, or not in any group, have no title tooltip.
  return QString();
}

}  // namespace

FrmDudImm::FrmDudImm(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDudImm"));
  setWindowTitle(QStringLiteral("ZUZU > Informe Mensual de Movimiento (IMM)"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  NuevaEtiqueta(this, QStringLiteral("Mes a reportar:"), QRect(10, 31, 110, 21));
  CboMes = NuevoCombo(this, "CboMes", LugarTwips(1890, 460, 4210, 315));
  NuevaEtiqueta(this, QStringLiteral("Med.:"), QRect(430, 31, 40, 21));
  TxtMed = NuevaCajaLectura(this, "TxtMed", QRect(472, 31, 90, 21));
  NuevaEtiqueta(this, QStringLiteral("Ins.:"), QRect(575, 31, 36, 21));
  TxtIns = NuevaCajaLectura(this, "TxtIns", QRect(613, 31, 90, 21));
  NuevaEtiqueta(this, QStringLiteral("Rea.:"), QRect(716, 31, 40, 21));
  TxtRea = NuevaCajaLectura(this, "TxtRea", QRect(758, 31, 90, 21));
  for (QLineEdit* caja : {TxtMed, TxtIns, TxtRea}) caja->setAlignment(Qt::AlignCenter);

  // Only VfxImm is placed and shown. VfxPrg and VfxImp get no geometry but are still filled by
  // GeneracionImm and written by GuardarInformeImm.
  VfxImm = new Grilla(this);
  VfxImm->setObjectName(QStringLiteral("VfxImm"));
  VfxImm->setGeometry(LugarTwips(75, 855, 15060, 7770));
  VfxPrg = new Grilla(this);
  VfxPrg->setObjectName(QStringLiteral("VfxPrg"));
  VfxPrg->hide();
  VfxImp = new Grilla(this);
  VfxImp->setObjectName(QStringLiteral("VfxImp"));
  VfxImp->hide();

  MarcoInforme::Lugares lugares;
  lugares.generar = LugarTwips(13630, 460, 1500, 315);
  lugares.ayudaGenerar = QStringLiteral("Generar informacion de movimiento de suministros.");
  lugares.aceptar = LugarTwips(10530, 8800, 1460, 375);
  lugares.nuevo = LugarTwips(12090, 8800, 1460, 375);
  lugares.cancelar = LugarTwips(13650, 8800, 1460, 375);
  // The four handlers are listed in the same order as the places set above: generar, aceptar,
  // nuevo, cancelar.
  marco_ = new MarcoInforme(this, *this, lugares,
                            {[this] { CmdGenerar_Click(); }, [this] { CmdAceptar_Click(); },
                             [this] { CmdNuevo_Click(); }, [this] { CmdCancelar_Click(); }});
  // Every column box sits on one row at top 8900, 760 twips wide, and differs only in its left
  // edge.
  const auto casilla = [this](const char* nombre, const char* texto, int izquierda) {
    return marco_->NuevaCasilla(nombre, QString::fromLatin1(texto), LugarTwips(izquierda, 8900, 760, 255));
  };
  ChkSum = casilla("ChkSum", "Sum", 140);
  ChkFof = casilla("ChkFof", "For", 940);
  ChkCon = casilla("ChkCon", "Con", 1710);
  ChkSeg = casilla("ChkSeg", "S", 2490);
  ChkPro = casilla("ChkPro", "P", 3150);
  ChkVen = casilla("ChkVen", "V", 3810);
  ChkTot = casilla("ChkTot", "T", 4470);
  // The S, P and V boxes each toggle one column from every one of the six movement groups. T
  // toggles only four columns, because the two adjustment groups have no total column.
  InstalarAlternarColumnas(ChkSum, VfxImm, {kSuministro}, 1700, QStringLiteral("SUM"));
  InstalarAlternarColumnas(ChkFof, VfxImm, {kForma}, 1700, QStringLiteral("FOF"));
  InstalarAlternarColumnas(ChkCon, VfxImm, {kConcentracion}, 1700, QStringLiteral("CON"));
  const QString movimientos = QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ");
  InstalarAlternarColumnas(ChkSeg, VfxImm, {5, 9, 13, 17, 20, 23}, 800,
                           movimientos + FinanciamientoS + QStringLiteral(")."));
  InstalarAlternarColumnas(ChkPro, VfxImm, {6, 10, 14, 18, 21, 24}, 800,
                           movimientos + FinanciamientoP + QStringLiteral(")."));
  InstalarAlternarColumnas(ChkVen, VfxImm, {7, 11, 15, 19, 22, 25}, 800,
                           movimientos + FinanciamientoV + QStringLiteral(")."));
  InstalarAlternarColumnas(ChkTot, VfxImm, {8, 12, 16, 26}, 800, movimientos + QStringLiteral("TOTAL)."));

  // The key handler leads to AbrirInformeGuardadoImm, which does nothing unless the grid shows the
  // saved look.
  marco_->InstalarTeclas(CboMes, VfxImm, [this] { AbrirInformeGuardadoImm(); });
  InstalarAyudaGrilla(VfxImm, [this](int fila, int columna) { return AyudaCelda(fila, columna); });
  MarcoInforme::InstalarMenu(VfxImm, {{3, QStringLiteral("UnColor")},
                                      {4, QStringLiteral("Rojo: (Saldo Cero)")},
                                      {11, QStringLiteral("DobleClic")},
                                      {12, QStringLiteral("CuatroColumnas")},
                                      {13, QStringLiteral("RM-S, P, V, T")},
                                      {14, QStringLiteral("CM-S, P, V, T")},
                                      {15, QStringLiteral("AP(+)-S, P, V")},
                                      {16, QStringLiteral("AN(-)-S, P, V")}});
  // The handler gets only the column; MostrarDocumentosCelda takes the row from the grid's current
  // row.
  MarcoInforme::InstalarDobleClic(VfxImm, [this](int columna) { MostrarDocumentosCelda(columna); });

  InstalarColoresFocoHijos();

  // Load: locked, without a report until "&Nuevo".
  ColorearGrillaBloqueada(*VfxImm);
  MostrarBloqueado();
}

// ---- Looks ---------------------------------------------------------------------------------

void FrmDudImm::LimpiarContadores() {
  for (QLineEdit* caja : {TxtMed, TxtIns, TxtRea}) caja->clear();
}

void FrmDudImm::LimpiarMeses() { CboMes->clear(); }

void FrmDudImm::ColorearContadores(ColorVb color) {
  for (QLineEdit* caja : {TxtMed, TxtIns, TxtRea}) PintarFondo(caja, color);
}

void FrmDudImm::ColorearMeses(ColorVb color) { PintarFondo(CboMes, color); }

void FrmDudImm::HabilitarMeses(bool habilitar) { CboMes->setEnabled(habilitar); }

void FrmDudImm::Bloquear() { marco_->Bloquear(); }

// Used both when the window loads and by "&Cancelar". Buttons are blocked first and Cancelar is
// re-enabled afterwards, because in this state Cancelar is the only way to close the window.
void FrmDudImm::MostrarBloqueado() {
  ColorearContadores(colores::SombraBoton);
  ColorearMeses(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxImm);
  Bloquear();
  CmdCancelar->setEnabled(true);
}

QString FrmDudImm::AyudaCelda(int fila, int columna) const {
  // Row 0 is the title row and gets the column's title tooltip; data rows get the supply's
  // description.
  if (fila < 0 || columna < 0) return QString();
  if (fila < 1) return AyudaTitulo(columna);
  // With only the title row there is no supply to describe.
  if (VfxImm->Rows() < 2) return QString();
  // For example, a data row gives "code, supply, form, concentration", joined with commas.
  return QStringList{VfxImm->TextMatrix(fila, kCodigo), VfxImm->TextMatrix(fila, kSuministro),
                     VfxImm->TextMatrix(fila, kForma), VfxImm->TextMatrix(fila, kConcentracion)}
      .join(QStringLiteral(", "));
}

// ---- "&Nuevo" and "&Cancelar" --------------------------------------------------------------

void FrmDudImm::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  LimpiarContadores();
  LimpiarMeses();
  // The grids are rebuilt before the month list is reloaded, so nothing from an earlier report is
  // left in them.
  PrepararGrillasImm(*VfxImm, *VfxPrg, *VfxImp);
  CargarMesesCombo(*CboMes);
  // No month is preselected, so "&Generar" makes the user choose one.
  CboMes->setCurrentIndex(-1);
  ColorearContadores(colores::Blanco);
  ColorearMeses(colores::Blanco);
  ColorearGrillaNormal(*VfxImm);
  marco_->Abrir();
}

void FrmDudImm::CmdCancelar_Click() {
  // A second "&Cancelar" in the locked look closes the window.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  LimpiarContadores();
  LimpiarMeses();
  for (Grilla* g : {VfxImm, VfxPrg, VfxImp}) LimpiarGrilla(*g, false);
  for (QPushButton* boton : {CmdGenerar, CmdAceptar, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  MostrarBloqueado();
  // Painted after MostrarBloqueado, so the button whose next press closes the window is marked.
  PintarFondo(CmdCancelar, colores::Amarillo);
}

void FrmDudImm::AbrirInformeGuardadoImm() {
  // Only the saved look (the grid's cyan selection) has a report to show.
  if (VfxImm->BackColorSel() != colores::Cian) return;
  const int mes = CboMes->currentData().toInt();
  const QString nombre = CboMes->currentText();
  // The viewer gets the key of the last save together with the month that is still selected. The
  // month list is disabled after generation, so the two belong together.
  const long long id = IdImm;
  AbrirInformeGuardado(QStringLiteral("DudRepImm"),
                       [&](VisorInformesGuardados& visor) { visor.CargarImm(id, mes, nombre); });
}

void FrmDudImm::MostrarDocumentosCelda(int columna) {
  const int fila = VfxImm->Row();
  // The title row and any row outside the grid open nothing.
  if (fila < 1 || fila >= VfxImm->Rows()) return;
  struct Lista {
    int desde;
    int hasta;
    const char* nombre;
  };
  // Columns 9–12 are receipts and 13–16 consumption, each with S, P, V and total. Columns 17–19
  // and 20–22 are the adjustments, which have no total.
  static const Lista listas[] = {{9, 12, "ListaEntradasPorSuministroMes"},
                                 {13, 16, "ListaRecetariosPorSuministroMes"},
                                 {17, 19, "ListaPositivosPorSuministroMes"},
                                 {20, 22, "ListaNegativosPorSuministroMes"}};
  const Lista* lista = nullptr;
  for (const Lista& l : listas) {
    if (columna >= l.desde && columna <= l.hasta) lista = &l;
  }
  // Only a cell holding a positive amount in one of these ranges opens a list; zero, empty or
  // negative cells are ignored.
  if (!lista || LeerNumeroFlexible(VfxImm->TextMatrix(fila, columna)) <= 0) return;
  // The record, its code and description, the month and the list name are set just before the
  // modal opens.
  IdRegistro = VfxImm->TextMatrix(fila, kSelId).toLongLong();
  TextosReporte[0] = VfxImm->TextMatrix(fila, kCodigo);
  TextosReporte[1] = QStringList{VfxImm->TextMatrix(fila, kSuministro), VfxImm->TextMatrix(fila, kForma),
                                 VfxImm->TextMatrix(fila, kConcentracion)}
                         .join(QStringLiteral(", "));
  MesParametro = CboMes->currentData().toInt();
  ListaReferencia = QString::fromLatin1(lista->nombre);
  // The total columns (receipts and consumption) list every source.
  const int posicion = columna - lista->desde;
  // Worked example: column 14 gives position 1 and source 2; column 19 gives position 2 and source
  // 3; column 16, the consumption total, gives position 3 and source 0.
  IdFinanciamiento = posicion == 3 ? 0 : posicion + 1;
  // Reset on every drill-down, so a programme from an earlier call does not carry over.
  IdPrograma = 0;
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

// ---- "&Generar" ----------------------------------------------------------------------------

void FrmDudImm::RechazarMes(const QString& aviso) {
  // The month choice is always cleared. An empty warning means the user already declined a
  // question, so the list is only marked yellow and focused.
  CboMes->setCurrentIndex(-1);
  if (aviso.isEmpty()) {
    PintarFondo(CboMes, colores::Amarillo);
    CboMes->setFocus(Qt::OtherFocusReason);
    return;
  }
  RechazarCampo(CboMes, aviso);
}

void FrmDudImm::CmdGenerar_Click() {
  // Clears the marks left by an earlier refusal before anything is checked again.
  ColorearMeses(colores::Blanco);
  PintarFondo(CmdGenerar, colores::CaraBoton);
  // Stops when no month is chosen; the helper returns true when it refused.
  if (ValidarComboVacio(*CboMes, QStringLiteral("Seleccione el mes a reportar."))) return;
  const int mes = CboMes->currentData().toInt();
  if (!AbrirBaseLocal()) return;
  // Built outside the try, so the counters it fills can still be read after the connection is
  // closed.
  GeneracionImm generacion(*VfxImm, *VfxPrg, *VfxImp, mes);
  try {
    const PuertaMesImm puerta = ValidarMesImm(mes);
    // A refused month closes the connection before the list is marked, so no path out of the gate
    // leaves it open.
    if (!puerta.generar) {
      CerrarConexion();
      RechazarMes(puerta.aviso);
      return;
    }
    // A month without ledger movement is generated only if the user agrees. Declining refuses
    // without a second warning.
    if (!ExisteMovimientoMes(mes) &&
        !PreguntarUsuario(QStringLiteral("Este mes no tiene movimientos en Kárdex Valorado.") + CR +
                              QStringLiteral("¿Desea generar el (IMM) de todas formas?"),
                          QStringLiteral("Exc"))) {
      CerrarConexion();
      RechazarMes(QString());
      return;
    }
    // The progress globals are reset so the progress window does not start from an earlier run's
    // values.
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Generando...");
    generacion.Generar([this](int fase) {
      // Phase 1 paces a task of 100; the others the report's rows.
      FrmOtrPrg::Pausar(fase == 1 ? 100 : VfxImm->Rows(), fase <= 7 ? 10 : 5);
    });
  } catch (const ErrorBaseDatos& e) {
    // On a database error the progress window and connection are closed before the message is
    // shown.
    FrmOtrPrg::Instancia().Cerrar();
    CerrarConexion();
    // A half-made report is dropped: a new attempt starts from empty grids.
    PrepararGrillasImm(*VfxImm, *VfxPrg, *VfxImp);
    MostrarErrorBase(e);
    return;
  }
  FrmOtrPrg::Instancia().Cerrar();
  CerrarConexion();
  TxtMed->setText(generacion.TextoMedicamentos);
  TxtIns->setText(generacion.TextoInsumos);
  TxtRea->setText(generacion.TextoReactivos);
  // Disabling "&Generar" is what ValidarGuardado reads as "generated"; while it stays enabled, a
  // save is refused.
  HabilitarMeses(false);
  CmdGenerar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  CmdAceptar->setEnabled(true);
  // Phase 12: the animation alone.
  ProgresoMaximo = VfxImm->Rows();
  ProgresoCierre = 30;
  MarcoInforme::MarcarBoton(CmdAceptar);
  FrmOtrPrg::Instancia().exec();
  // The keyboard back from the progress window.
  activateWindow();
  // The mark is set again after the modal progress window returns.
  MarcoInforme::MarcarBoton(CmdAceptar);
}

// ---- "&Aceptar" ----------------------------------------------------------------------------

bool FrmDudImm::ValidarGuardado(const QString& nombreMes) {
  if (ValidarComboVacio(*CboMes, QStringLiteral("Seleccione el mes a reportar."))) return true;
  if (CmdGenerar->isEnabled()) {
    MostrarAdvertencia(QStringLiteral("Falta generar la información."));
    CmdGenerar->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // This check, like the ledger checks, can throw ErrorBaseDatos; CmdAceptar_Click catches it and
  // closes the connection.
  if (ExisteSaldoNegativoLote()) {
    MostrarAdvertencia(QStringLiteral("¡Hay lotes con saldos negativos!") + CR + CR +
                       QStringLiteral("Antes de guardar el (IMM) debe corregir estos saldos en:") + CR + kCorrija);
    MarcoInforme::MarcarBoton(CmdCancelar);
    return true;
  }
  // A difference gets one silent correction. The save is refused only if the difference is still
  // there after correcting.
  if (ExisteDiferenciaKardex(*VfxImm->Modelo())) {
    // Silent: the corrected opening balances stay in the grid.
    CorregirDiferenciaKardex(*VfxImm->Modelo());
    if (ExisteDiferenciaKardex(*VfxImm->Modelo())) {
      MostrarAdvertencia(QStringLiteral("No puede guardar el (IMM) de ") + nombreMes +
                         QStringLiteral(" por que existe diferencia de saldos con el Kárdex Valorado."));
      MarcoInforme::MarcarBoton(CmdCancelar);
      return true;
    }
  }
  if (ExisteSaldoFinalNegativo(*VfxImm->Modelo())) {
    MostrarAdvertencia(QStringLiteral("No se puede guardar el (IMM) de ") + nombreMes +
                       QStringLiteral(" con saldos negativos en la columna SFM-T.") + CR + CR +
                       QStringLiteral("Para corregir estos saldos ir a:") + CR + kCorrija);
    MarcoInforme::MarcarBoton(CmdCancelar);
    return true;
  }
  return false;
}

// Three questions in a row; any "no" returns false before the backup. Only a backup that succeeds
// lets December's save go on.
bool FrmDudImm::ConfirmarCierreGestion(const QString& nombreMes) {
  const QString gestion = QString::number(GestionActual);
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar el (IMM) de ") + nombreMes +
                            QStringLiteral(" y cerrar la gestión ") + gestion + QStringLiteral("?"),
                        QStringLiteral("Que"))) {
    return false;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro de cerrar la gestión ") + gestion + QStringLiteral("?"),
                        QStringLiteral("Exc"))) {
    return false;
  }
  if (!PreguntarUsuario(QStringLiteral("Antes de cerrar la gestión ") + gestion +
                            QStringLiteral(" es necesario que guarde un Back Up del Sistema TALVO.") + CR +
                            QStringLiteral("¿Desea guardar un Back Up del Sistema TALVO?"),
                        QStringLiteral("Exc"))) {
    return false;
  }
  BackUpGuardado = GuardarBackUpAntesCerrar(this);
  return BackUpGuardado;
}

void FrmDudImm::CmdAceptar_Click() {
  ColorearMeses(colores::Blanco);
  for (QPushButton* boton : {CmdGenerar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  const QString nombreMes = CboMes->currentText();
  try {
    // Any database error during the checks closes the connection and stops the save.
    if (ValidarGuardado(nombreMes)) return;
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar el (IMM) de ") + nombreMes + QStringLiteral("?"),
                        QStringLiteral("Que"))) {
    MarcoInforme::MarcarBoton(CmdAceptar);
    return;
  }
  const int mes = CboMes->currentData().toInt();
  // Months 1–11 need the month to be over by today's date. Month 12 goes instead through the
  // year-close confirmation and is saved with the year closed.
  if (mes < 12) {
    if (!MesFinalizado(mes, GestionActual, QDate::currentDate())) {
      MostrarAdvertencia(QStringLiteral("No se puede guardar el (IMM) de ") + nombreMes +
                         QStringLiteral(" sin fianlizar el mes, espere a los primeros dias del proximo mes."));
      MarcoInforme::MarcarBoton(CmdAceptar);
      return;
    }
    GuardarInforme(false);
    return;
  }
  // Cleared so a backup from an earlier December attempt cannot count for this one.
  BackUpGuardado = false;
  if (!ConfirmarCierreGestion(nombreMes)) {
    MarcoInforme::MarcarBoton(CmdAceptar);
    return;
  }
  GuardarInforme(true);
}

void FrmDudImm::GuardarInforme(bool cerrarGestion) {
  const QString nombreMes = CboMes->currentText();
  GuardadoVentana guardado(this);
  // The keys are stored inside the saving step, so they change only when the write goes through.
  const ResultadoBase hecho = guardado.Guardar([&] {
    const ClavesImm claves = GuardarInformeImm(*VfxImm->Modelo(), *VfxPrg->Modelo(), *VfxImp->Modelo(),
                                               CboMes->currentData().toInt(), nombreMes, cerrarGestion);
    IdImm = claves.idImm;
    IdGestionImm = claves.idGestion;
  });
  if (hecho.Fallo()) {
    // Nothing was written: the report stays generated.
    MarcoInforme::MarcarBoton(CmdAceptar);
    return;
  }
  // Any other unsuccessful result returns without the saved look and without marking a button.
  if (!hecho) return;

  // The cyan look is the one AbrirInformeGuardadoImm checks for, which enables F5 on the saved
  // report.
  ColorearContadores(colores::Cian);
  ColorearMeses(colores::Cian);
  ColorearGrillaSeleccion(*VfxImm);
  Bloquear();
  guardado.Terminar();

  MostrarInformacion(QStringLiteral("El (IMM) de ") + nombreMes + QStringLiteral(" se guardó correctamente."));
  // Row 0 of VfxPrg is its title row, so 4 rows mean 3 programme reports were saved.
  if (VfxPrg->Rows() > 1) {
    MostrarInformacion(
        QStringLiteral("Tambien se guardaron los (IMMP) de %1 programas de salud.").arg(VfxPrg->Rows() - 1));
  }
  MarcoInforme::MarcarBoton(CmdNuevo);
}
