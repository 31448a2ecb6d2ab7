/*
 * Builds the kit chooser and fills its combo during construction. On Aceptar it checks the chosen
 * kit's ledger balance before it writes the two globals and closes with accept. The combo holds
 * the kit key as item data and the kit name as text, and both are read only after the checks pass.
 * A database failure while loading or checking is shown, and the dialog stays open without a
 * choice.
 */
#include "seleccion/FrmOtrSelBqs.h"

#include <QComboBox>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Mensajes.h"
#include "seleccion/SeleccionPrestaciones.h"

void FrmOtrSelBqs::Mostrar(QWidget* padre) {
  // The dialog lives on the stack, and exec blocks until accept or reject. It is destroyed when
  // Mostrar returns, so the result survives only in the globals.
  FrmOtrSelBqs dialogo(padre);
  dialogo.exec();
}

FrmOtrSelBqs::FrmOtrSelBqs(QWidget* padre) : DialogoEstado(padre) {
  setObjectName(QStringLiteral("FrmOtrSelBqs"));
  setWindowTitle(QStringLiteral("Selección de Botiquín"));
  setFixedSize(358, 106);

  CboBqs = NuevoCombo(this, "CboBqs", QRect(88, 24, 263, 21));
  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(150, 63, 97, 25),
                          QStringLiteral("Cargar el botiquín seleccionado."));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(254, 63, 97, 25), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  InstalarColorFoco(CboBqs);
  ColorearFocoBoton(CmdAceptar);
  ColorearFocoBoton(CmdCancelar);
  setTabOrder(CboBqs, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  // Return on the combo only moves the focus to Aceptar, so confirming takes a second step. Escape
  // rejects straight from the combo.
  AlPresionarTecla(CboBqs, Qt::Key_Return, [this] { CmdAceptar->setFocus(); });
  AlPresionarTecla(CboBqs, Qt::Key_Escape, [this] { reject(); });
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrSelBqs::CmdAceptar_Click);
  // Closing leaves the caller's 0 in BotiquinSeleccionado.
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

  SinBotonPredeterminado();
  // Form_Load runs inside the constructor, before exec, so the empty-list warning appears before
  // the dialog itself is on screen.
  Form_Load();
  CboBqs->setFocus();
}

void FrmOtrSelBqs::Form_Load() {
  // Every selected kit, whatever its balance, in the order of its key.
  try {
    CargarBotiquinesCombo(*CboBqs, true);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  PintarFondo(CboBqs, colores::Blanco);
  if (CboBqs->count() == 0) MostrarAdvertencia(QStringLiteral("No hay botiquines seleccionados."));
}

void FrmOtrSelBqs::CmdAceptar_Click() {
  if (ValidarComboVacio(*CboBqs, QStringLiteral("Seleccionar el botiquín."))) return;
  const int botiquin = CboBqs->currentData().toInt();
  long long saldo = 0;
  try {
    saldo = seleccion::SaldoBotiquin(botiquin);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  // Only a kit with stock to move: nothing when its ledger sums to 0 or
  // less.
  if (saldo <= 0) {
    // A balance of 0 or -3 is refused and the focus goes back to the combo for another pick; a
    // balance of 12 passes.
    MostrarAdvertencia(QStringLiteral("El botiquín seleccionado no tiene saldos para realizar movimientos."));
    CboBqs->setFocus();
    return;
  }
  // Both globals are written only here, after every check has passed, so a cancelled or refused
  // choice leaves the caller's values untouched.
  BotiquinSeleccionado = botiquin;
  NombreBotiquin = CboBqs->currentText();
  accept();
}

// The "Botiquín:" caption is painted directly onto the dialog, to the left of the combo, rather
// than placed as a label widget.
void FrmOtrSelBqs::paintEvent(QPaintEvent*) { PintarFondoConRotulo(QRect(8, 24, 74, 21), QStringLiteral("Botiquín:")); }
