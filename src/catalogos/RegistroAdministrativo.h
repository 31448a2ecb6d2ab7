#pragma once
// The facility record: the one row of TblAdministrativos (who and where the
// facility is, its stock limits, the description of the computer, the five
// settings) and TblResponsables, the history of the facility's responsible
// persons, whose newest row the facility row points to.
//
// Department codes (DepCod) are texts from end to end: the combos carry the
// code itself as their item data, so a code with a leading zero or a letter
// is written back exactly as the department list holds it.
//
// Every routine runs on the shared connection that the caller holds open; a
// failing statement throws ErrorBaseDatos. The loader of the facility
// globals, CargarDatosEstablecimiento, and the stamps of last use and last
// synchronisation live with the other shared state in datos/GeneralEstado.h.

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class QComboBox;

// What the facility data window writes into the facility row.
struct DatosEstablecimiento {
  QString codigo;        // AdmCod, the PI code
  QString departamento;  // DepCod
  QString red;           // AdmRed
  QString municipio;     // AdmMun
  QString clase;         // AdmCla ("C.S.", ...)
  QString nombre;        // AdmEst
  QString direccion;     // AdmDir
  QString telefono;      // AdmTel
  QString tipo;          // AdmTip ("FIM", "FIM-R", "FI")
  QString nivel;         // AdmNiv ("Primer Nivel", ...)
  QString maximo;        // AdmMax, months as typed ("4.5")
  QString minimo;        // AdmMin
  QString cpu;           // AdmCpu
  QString ram;           // AdmRam
  QString sistema;       // AdmWin
};

// One responsible person as a save appends it.
struct DatosResponsable {
  QString nombres;          // ResNom
  QString paterno;          // ResApe
  QString materno;          // ResApm
  QString identidad;        // ResIde
  QString departamento;     // DepCod where the identity document was issued
  long long profesion = 0;  // PrfId
  long long cargo = 0;      // CarId
  QString celular;          // ResCel
  QString correo;           // ResCor
};

// The newest responsible person as the facility window shows it: the
// department by its abbreviation, profession and post by their names.
struct ResponsableMostrado {
  QString nombres;
  QString paterno;
  QString materno;
  QString identidad;
  QString departamento;  // DepSgs
  QString profesion;     // PrfNom
  QString cargo;         // CarNom
  QString celular;
  QString correo;
};

// The computer as stored in the facility row.
struct DescripcionComputadora {
  QString cpu;
  QString ram;
  QString sistema;
};

// ---- Writers ---------------------------------------------------------------------------------

// The key of the responsible row about to be appended: the highest ResId + 1
// (1 in an empty table), read through ObtenerUltimoId.
long long ObtenerNuevoIdResponsable();
// Appends the responsible row with key `resId`.
void GuardarResponsable(long long resId, const DatosResponsable& responsable);
// Rewrites the facility row with the window's fifteen values and points it to
// the responsible row `resId`. A database without its facility row gets the
// row here, so that the save never reports success without one.
void GuardarDatosEstablecimiento(const DatosEstablecimiento& datos, long long resId);
// The whole save of the facility data, in one transaction: the new
// responsible row, the facility row pointing to it and the stamp of last use;
// then the facility globals are loaded again. Returns the responsible row's
// key. When any statement fails nothing of it is left written.
long long GuardarRegistroAdministrativo(const DatosEstablecimiento& datos, const DatosResponsable& responsable,
                                        const QDateTime& ahora = QDateTime::currentDateTime());
// The five facility settings (entries 0 to 4 for AdmCt1 to AdmCt5, each the
// chosen list index, 0 or 1), also into OpcionesEstablecimiento.
void GuardarOpcionesEstablecimiento(const std::array<int, 5>& opciones);

// ---- Readers ---------------------------------------------------------------------------------

// The facility has never been registered: its row holds "0" both as name
// and as pharmacy kind.
bool EstablecimientoNoRegistrado();
// The newest responsible person whose department, profession and post are
// all in their lists; none when there is no such row.
std::optional<ResponsableMostrado> CargarDatosResponsable();
// The computer's description stored in the facility row (empty texts when
// the row is missing).
DescripcionComputadora CargarDatosComputadora();

// ---- The department combos -------------------------------------------------------------------

// Every department by name (DepNom), ordered by abbreviation; item data the
// code as text. Nothing is selected. Runs on the caller's connection. (The
// issuing department goes by abbreviation: CargarDepartamentosCombo.)
void CargarDepartamentos(QComboBox& combo);

// ---- Stock limits ----------------------------------------------------------------------------

// A stock limit in months as the facility accepts it: digits with at most one
// decimal point, which neither begins nor ends the text. An empty text is
// not a limit either.
bool NivelStockCorrecto(const QString& texto);
