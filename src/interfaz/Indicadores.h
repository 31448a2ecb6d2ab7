#pragma once
// The lot indicators of the windows that issue stock lot by lot: the expiry
// box coloured by how far the lot's expiry lies after the document's date,
// the available-balance box coloured by the share of the lot's balance that
// the supply's average monthly consumption will not use up before the lot
// expires, and the warning for a lot with a negative balance.
//
// Colours: white, green, light yellow, orange, red (a box's colour is read
// back with ColorFondo, as the indicator hints and the lot check do). A
// coloured box is enabled, read-only and shows the arrow pointer.

#include <QDate>
#include <QString>

class QLineEdit;

// Colours the expiry box (dd/mm/yyyy) against the document date: white from
// 12 months after it on, green from 6, light yellow from 3, orange from the
// date itself, red before it (already expired; an unreadable date counts as
// expired). Returns the colour number as decimal text ("16777215", "5287936",
// "6750207", "49407" or "255").
QString ColorearVencimientoTexto(QLineEdit* vencimiento, const QDate& fechaDocumento);

// Colours the balance box by the risk that part of the lot's balance
// expires unused. The months from `referencia` up to the expiry (monthly
// steps that do not pass it, at most 25) times the average monthly
// consumption (TextosIndicador slot 5) give the expected use, rounded
// half to even. A balance above it leaves the expiring percentage in slot 7
// ("0.00") and paints red above 50, orange above 20, light yellow above 0
// (a percentage of 0.00 leaves the box exactly as it was); otherwise white.
// `referencia` is advanced by the months counted: pass a copy of the
// document's date.
void CalcularRiesgoVencimientoLote(QLineEdit* saldo, const QString& vencimiento, QDate& referencia);

// Warns when the box's value is below 0.
void AvisarLoteNegativo(const QLineEdit* saldo);
