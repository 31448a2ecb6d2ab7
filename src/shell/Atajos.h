#pragma once
// The keys of the main window's key strip: function keys, Shift and
// Ctrl+Shift letter combinations, the user's six favourite keys, and the
// favourite codes that name menu entries. Only the tables and the choice of
// action live here; the main window runs what they choose.

#include <QString>
#include <QStringList>
#include <Qt>

// Modifier mask of a key press: Shift 1, Ctrl 2, Alt 4, added together.
constexpr int kMascaraShift = 1;
constexpr int kMascaraCtrl = 2;
constexpr int kMascaraAlt = 4;

// The platform's virtual-key code of a Qt key: letters by their upper-case
// code (65 to 90), F1 = 112 to F12 = 123, Delete = 46, Esc = 27; 0 for any
// other key.
int CodigoTeclaVirtual(int teclaQt);
int MascaraModificadores(Qt::KeyboardModifiers modificadores);

// What one key press on the key strip runs.
struct AccionesTecla {
  // Step 1, the function keys: a menu entry whose handler runs ("MnuAyuAyu",
  // "MnuAdmInd", …), or the favourite 0 to 5 (F2 to F7), or neither.
  QString entradaFuncion;
  int favorita = -1;
  // Step 2, the letter table: a menu entry whose handler runs, or the end of
  // the program (Ctrl+Shift+Delete).
  QString entradaLetra;
  bool terminarPrograma = false;
};
AccionesTecla AccionesTeclaTira(int codigo, int mascara);

// The menu entry that a favourite code opens ("" for none: an empty text,
// "Ninguno", a date or any unknown code). Exact, case-sensitive comparison.
QString EntradaDeFavorito(const QString& codigo);

// The favourite codes, in the order they are compared.
QStringList CodigosFavoritos();
