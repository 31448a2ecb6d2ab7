#pragma once
// The preview grids of the catalogue update window: the heading row and the
// column widths of each grid for each kind of update, and the four boxes
// that describe the examined file. The grids are what the apply reads back,
// so the column order here is the order in which the apply writes the
// columns of each table.

#include <QString>
#include <QStringList>
#include <array>

#include "plataforma/Colores.h"

class Grilla;
class QLineEdit;
class QPushButton;
class VentanaTrabajo;

// VfxRe1 … VfxRe9, in that order.
using GrillasActualizacion = std::array<Grilla*, 9>;

// TxtExa, TxtNro, TxtNom, TxtFch.
struct CamposArchivo {
  QLineEdit* TxtExa = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtFch = nullptr;
};

// The layout of one kind: each grid of the kind gets its headings and widths
// and is left with the heading row only; the grids the kind does not use are
// not touched.
void PrepararGrillasParametros(const GrillasActualizacion& grillas);
void PrepararGrillasMedicamentos(const GrillasActualizacion& grillas);
void PrepararGrillasInsumos(const GrillasActualizacion& grillas);
void PrepararGrillasReactivos(const GrillasActualizacion& grillas);
// Services and the services of one health programme share this layout.
void PrepararGrillasPrestaciones(const GrillasActualizacion& grillas);
void PrepararGrillasDiagnosticos(const GrillasActualizacion& grillas);
void PrepararGrillasRedes(const GrillasActualizacion& grillas);
void PrepararGrillasEquivalencias(const GrillasActualizacion& grillas);
void PrepararGrillasSupervision(const GrillasActualizacion& grillas);

// The layout of the kind served by the window key ("AdmActPar" …
// "AdmActSup"); an unknown key lays out nothing.
void PrepararGrillasActualizacion(const QString& clave, const GrillasActualizacion& grillas);

// The headings (without the leading blank the heading row shows) and the
// widths in twips of grid `indice` (0 for VfxRe1) for the kind; empty lists
// when the kind does not use that grid.
QStringList TitulosGrillaActualizacion(const QString& clave, int indice);
QList<int> AnchosGrillaActualizacion(const QString& clave, int indice);

// Empties TxtExa, TxtNro, TxtNom and TxtFch.
void LimpiarDatosArchivo(const CamposArchivo& campos);
// Paints the background of the four boxes.
void ColorearDatosArchivo(const CamposArchivo& campos, ColorVb color);

// "&Examinar", "&Aceptar" and "&Nuevo" of a window that reads such a file.
struct BotonesArchivo {
  QPushButton* examinar = nullptr;
  QPushButton* aceptar = nullptr;
  QPushButton* nuevo = nullptr;
};
// Locked: "&Nuevo" alone on. Open (after "&Nuevo"): "&Examinar" and
// "&Aceptar" on, "&Examinar" with the focus, "&Nuevo" off. The window's
// VentanaBloqueada follows.
void HabilitarBotonesArchivo(VentanaTrabajo& ventana, const BotonesArchivo& botones, bool abierta);
