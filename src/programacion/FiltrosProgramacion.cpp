/*
 * Builds and drives the controls the programming and quotation windows share around their grids.
 * CrearFiltrosFuente places the title, the number box and the first filter line and hands back the
 * controls the window keeps; PasarFoco makes the Enter handlers for those filters; the rest act on
 * a chosen class, a supply's chart and the grid's context menu. The menu writes its items into the
 * shared TextosMenu before FrmOtrMnuVar pops it.
 */
#include "programacion/FiltrosProgramacion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "datos/AvisoErrorBase.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Controles.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrGra.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "programacion/Programacion.h"

namespace programacion {

FiltrosFuente CrearFiltrosFuente(QWidget* ventana, const QString& titulo, int izquierdaNro, int arribaNro, int anchoNro,
                                 int anchoFuente) {
  FiltrosFuente f;
  NuevaEtiqueta(ventana, titulo, LugarTwips(120, 60, 6000, 330), 1.4);
  // The label sits 505 twips left of the number box and 15 twips lower, so its text lines up with
  // the box's text wherever the window puts the box.
  NuevaEtiqueta(ventana, QStringLiteral("Nº:"), LugarTwips(izquierdaNro - 505, arribaNro + 15, 480, 255));
  f.TxtNro = NuevaCajaLectura(ventana, "TxtNro", LugarTwips(izquierdaNro, arribaNro, anchoNro, 285));
  f.TxtNro->setAlignment(Qt::AlignCenter);
  NuevaEtiqueta(ventana, QStringLiteral("Fuente de Reposición:"), LugarTwips(75, 480, 2580, 255));
  f.CboFin = NuevoCombo(ventana, "CboFin", LugarTwips(2685, 450, anchoFuente, 315));
  NuevaEtiqueta(ventana, QStringLiteral("Programa de Salud:"), LugarTwips(6550, 480, 2220, 255));
  f.CboPrg = NuevoCombo(ventana, "CboPrg", LugarTwips(8800, 450, 4040, 315));
  NuevaEtiqueta(ventana, QStringLiteral("Fecha:"), LugarTwips(12930, 480, 800, 255));
  f.DtpFch = new QDateEdit(ventana);
  f.DtpFch->setObjectName(QStringLiteral("DtpFch"));
  f.DtpFch->setGeometry(LugarTwips(13755, 450, 1380, 315));
  // Dates outside 2000 to 2050 cannot be picked.
  f.DtpFch->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
  PrepararSelectorFecha(*f.DtpFch);
  return f;
}

std::function<void()> PasarFoco(QWidget* destino, QWidget* otro) {
  // The widgets are captured as raw pointers, so both must live as long as the handler that holds
  // this function.
  return [destino, otro] {
    if (destino->isEnabled())
      destino->setFocus();
    else if (otro && otro->isEnabled())
      otro->setFocus();
  };
}

bool MarcarClaseElegida(const QComboBox& clase) {
  const TipoClase tipo = TipoEntradaClase(clase);
  // With no class chosen nothing is marked and nothing is reported as failing.
  if (tipo == TipoClase::Ninguna) return true;
  const long long dato = clase.currentData().toLongLong();
  // Marking runs on a local connection; a failure there turns into false here.
  return static_cast<bool>(EnBaseLocal([&] { MarcarClase(tipo, dato); }));
}

void MostrarGraficaSuministro(QWidget* ventana, int suministro, int fuente, int programa) {
  FrmOtrGra grafica(ventana);
  // The chart is loaded before the window shows; a database error shows its description and the
  // chart window is never opened.
  try {
    grafica.CargarGrafica(suministro, fuente, programa);
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    return;
  }
  grafica.exec();
}

void MostrarMenuGrillaCon(const Grilla& grilla, const QPoint& posicion, const QList<std::pair<int, QString>>& textos) {
  // Clears every item of the previous menu first, as TextosMenu is shared between windows.
  TextosMenu.fill(QString());
  // Both counts leave out the header row and column: a grid of 41 rows reads "Número de Filas:
  // 40".
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla.Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla.Cols() - 1);
  TextosMenu[10] = QStringLiteral("Exportar");
  // The window's items go in last, so an item at position 0, 1 or 10 replaces the counts or the
  // export entry.
  for (const auto& [posicionTexto, texto] : textos) TextosMenu[std::size_t(posicionTexto)] = texto;
  FrmOtrMnuVar::MostrarMenuGrilla(posicion);
}

}  // namespace programacion
