/*
 * Builds the controls the prescription windows share, placing each in twips from the
 * lugares_receta constants and from the row top `arriba` each caller passes. The grid's height and
 * the foot's rows both hang from kPie, so the grid stops just above the foot wherever it starts.
 * Each routine only creates its own controls and stores them in the struct's pointers.
 */
#include "dispensacion/ControlesReceta.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "interfaz/Controles.h"
#include "plataforma/Grilla.h"

using namespace lugares_receta;

namespace {

// The top of the foot.
constexpr int kPie = 7890;

}  // namespace

void ControlesReceta::CrearNumeroReceta(QWidget* ventana, int arriba) {
  EtiquetaCampo(ventana, QStringLiteral("Nº:"), kDerecha, arriba, 600);
  // Right-column boxes are kAncho - 120 - kCampoDerecha wide: 15210 - 120 - 13560 = 1530 twips,
  // which leaves a 120-twip margin at the window's right edge.
  TxtNro =
      NuevaCajaLectura(ventana, "TxtNro", LugarTwips(kCampoDerecha, arriba, kAncho - 120 - kCampoDerecha, kAltoCaja));
  TxtNro->setAlignment(Qt::AlignCenter);
}

void ControlesReceta::CrearPacienteReceta(QWidget* ventana, int arriba) {
  EtiquetaCampo(ventana, QStringLiteral("Paciente:"), 120, arriba, 1300);
  CmdPaciente = NuevoBoton(ventana, "CmdPaciente", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                           QStringLiteral("Seleccionar el paciente."));
  // The box starts 30 twips after the 390-wide picker and stops 120 before the right column. That
  // makes it 12660 - 120 - 1560 - 420 = 10560 wide, running from 1980 to 12540.
  TxtPac =
      NuevaCajaLectura(ventana, "TxtPac", LugarTwips(kCampo + 420, arriba, kDerecha - 120 - kCampo - 420, kAltoCaja));
  EtiquetaCampo(ventana, QStringLiteral("Fecha:"), kDerecha, arriba, 900);
  DtpFch = NuevaFecha(ventana, "DtpFch", LugarTwips(kCampoDerecha, arriba, kAncho - 120 - kCampoDerecha, kAltoCaja));
}

void ControlesReceta::CrearGrillaSuministros(QWidget* ventana, int arriba) {
  VfxSum = new Grilla(ventana);
  VfxSum->setObjectName(QStringLiteral("VfxSum"));
  // The height is kPie - 90 - arriba: a grid started at 2000 is 5800 tall and ends at 7800, 90
  // twips above the foot's first row.
  VfxSum->setGeometry(LugarTwips(120, arriba, kAncho - 240, kPie - 90 - arriba));
}

void ControlesReceta::CrearPieReceta(QWidget* ventana, const QString& ayudaAceptar, const QString& ayudaNuevo) {
  int arriba = kPie;
  EtiquetaCampo(ventana, QStringLiteral("Observaciones:"), 120, arriba, 1450);
  TxtObs = NuevaCaja(ventana, "TxtObs", 250, TipoFiltro::Texto,
                     LugarTwips(kCampo, arriba, kDerecha - 120 - kCampo, kAltoCaja));
  EtiquetaCampo(ventana, QStringLiteral("Total:"), kDerecha, arriba, 700);
  TxtTot =
      NuevaCajaLectura(ventana, "TxtTot", LugarTwips(kCampoDerecha, arriba, kAncho - 120 - kCampoDerecha, kAltoCaja));
  TxtTot->setAlignment(Qt::AlignRight);
  // The foot's rows fall at 7890, then 7890 + 420 = 8310, then the buttons at 8310 + 480 = 8790.
  arriba += 420;

  EtiquetaCampo(ventana, QStringLiteral("Prescriptor:"), 120, arriba, 1400);
  CmdPrescriptor =
      NuevoBoton(ventana, "CmdPrescriptor", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                 QStringLiteral("Seleccionar el prescriptor."));
  TxtPsr = NuevaCajaLectura(ventana, "TxtPsr", LugarTwips(kCampo + 420, arriba, 5300, kAltoCaja));
  EtiquetaCampo(ventana, QStringLiteral("Dispensador:"), 7500, arriba, 1400);
  CmdDispensador = NuevoBoton(ventana, "CmdDispensador", QStringLiteral("..."),
                              LugarTwips(8940, arriba, 390, kAltoCaja), QStringLiteral("Seleccionar el dispensador."));
  // The box ends at 9360 + 5730 = 15090, keeping the same 120-twip right margin as the right
  // column.
  TxtDsr = NuevaCajaLectura(ventana, "TxtDsr", LugarTwips(9360, arriba, 5730, kAltoCaja));
  arriba += 480;

  CmdAceptar =
      NuevoBoton(ventana, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10560, arriba, 1455, 375), ayudaAceptar);
  CmdNuevo =
      NuevoBoton(ventana, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12045, arriba, 1455, 375), ayudaNuevo);
  // The three 1455-wide buttons sit 30 twips apart, and the last ends at 14985. Only Cancelar's
  // help key is fixed; the other two come from each window.
  CmdCancelar = NuevoBoton(ventana, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13530, arriba, 1455, 375),
                           QStringLiteral("CA1"));
}
