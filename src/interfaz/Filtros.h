#pragma once
// Key filters of the text boxes: one kind per sort of box (codes, e-mail
// addresses, telephones, names, numbers, lots, costs, free texts …), each
// allowing only its own characters.
//
// The per-key routines take the code of one key and return it unchanged when
// the kind allows it, 0 (no character) otherwise; they convert nothing.
// Codes are Unicode code points, which equal the keyboard's single-byte codes
// for every key the filters name (8 backspace, 32 space, 209 Ñ, 180 the acute
// accent, 193 Á …).
//
// InstalarFiltro puts a kind on a box: from then on every character that
// enters the box — typed, pasted, dropped or inserted by code — is first
// turned to upper case (to lower case in e-mail boxes; telephone, number and
// decimal boxes keep it as it comes) and then passed through the kind's
// filter; refused characters never reach the box. Control characters
// (line breaks and tabs of a pasted text) never enter a box.

#include <QString>

class QLineEdit;
class QValidator;

enum class TipoFiltro {
  Codigo,        // codes (diagnosis codes)
  Correo,        // e-mail addresses
  Telefono,      // telephone, mobile and fax numbers
  Letras,        // first names and surnames
  Alfanumerica,  // user names, passwords, affiliation numbers
  Numero,        // quantities, document, identity numbers
  Lote,          // lot numbers
  Decimal,       // unit costs, stock limits in months
  Comillas,      // free texts: everything but the quote characters
  Texto,         // observations, names and addresses
  TextoSinComa,  // names, presentations, units … of off-list items
};

// ---- One key ------------------------------------------------------------------------

// A to Z, Ñ, 0 to 9, full stop, backspace.
int FiltrarTeclaCodigo(int tecla);
// a to z, 0 to 9, underscore, at sign, hyphen, full stop, backspace.
int FiltrarTeclaCorreo(int tecla);
// The same keys as FiltrarTeclaCorreo: the name under which the registers of
// users and people filter their e-mail boxes.
int FiltrarTeclaUsuario(int tecla);
// 0 to 9, space, backspace.
int FiltrarTeclaTelefono(int tecla);
// A to Z, Ñ, space, backspace.
int FiltrarTeclaLetras(int tecla);
// A to Z, Ñ, 0 to 9, backspace.
int FiltrarTeclaAlfanumerica(int tecla);
// 0 to 9, backspace.
int FiltrarTeclaNumero(int tecla);
// A to Z, Ñ, 0 to 9, slash, hyphen, space, backspace and code 7.
int FiltrarTeclaLote(int tecla);
// 0 to 9, full stop, backspace.
int FiltrarTeclaDecimal(int tecla);
// Every key but the acute accent (180), the apostrophe, the double quote and
// the grave accent.
int FiltrarTeclaComillas(int tecla);
// A to Z, Ñ, the codes 40 to 58 ( ) * + , - . / 0-9 :, space, #, %, backspace.
int FiltrarTeclaTexto(int tecla);
// As FiltrarTeclaTexto without the comma.
int FiltrarTeclaTextoSinComa(int tecla);

// The kind's routine.
int FiltrarTecla(TipoFiltro tipo, int tecla);
// The key as the box's key handler hands it to the filter: upper case, lower
// case for e-mail boxes, unchanged for telephone, number and decimal boxes.
int ConvertirTecla(TipoFiltro tipo, int tecla);

// ---- Whole texts and boxes --------------------------------------------------------------

// The text as a box of the kind takes it: each character converted and
// filtered, the refused ones and control characters left out.
QString FiltrarTexto(TipoFiltro tipo, const QString& texto);

// Puts the kind's filter on the box (replacing any filter or validator it
// had). The filter belongs to the box and goes with it.
void InstalarFiltro(QLineEdit* caja, TipoFiltro tipo);
// The filter installed on the box, if any.
const QValidator* FiltroInstalado(const QLineEdit* caja);
