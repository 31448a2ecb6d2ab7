#pragma once
// What the programming window and the quotation request window share above
// and around their grids: the number box and the source, programme and date
// filters of their first line, the programme combo that follows the source,
// Enter moving along the filters, the class marks of the chosen entry, the
// supply's chart and the titles of the grid menu.

#include <QString>
#include <functional>

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPoint;
class QWidget;

namespace programacion {

struct FiltrosFuente {
  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
};

// The window's title, the "Nº" box at (izquierdaNro, arribaNro, anchoNro)
// and the first filter line (source combo `anchoFuente` twips wide,
// programme, date), each with its label.
FiltrosFuente CrearFiltrosFuente(QWidget* ventana, const QString& titulo, int izquierdaNro, int arribaNro, int anchoNro,
                                 int anchoFuente);

// Enter on a filter: the focus to `destino` when it is enabled, else to
// `otro` when given and enabled.
std::function<void()> PasarFoco(QWidget* destino, QWidget* otro = nullptr);

// A class entry chosen (not the separator or the empty entry): its
// supplies marked, on a connection of its own. False when the marking
// failed (the user was told).
bool MarcarClaseElegida(const QComboBox& clase);

// The consumption chart of the supply in the source (and programme),
// shown modally over `ventana`.
void MostrarGraficaSuministro(QWidget* ventana, int suministro, int fuente, int programa);

// The grid menu's row and column counts and its export item, then the
// window's own items (`textos`, by position), popped at `posicion`.
void MostrarMenuGrillaCon(const Grilla& grilla, const QPoint& posicion, const QList<std::pair<int, QString>>& textos);

}  // namespace programacion
