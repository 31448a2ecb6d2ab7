/*
 * Sets the hints of buttons, indicator boxes, observation boxes and column check boxes. Fixed
 * key-to-text tables, built once on first use, supply the button, column and observation tooltips.
 * An indicator's text is assembled from its key, the box's background colour and the numbers kept
 * in TextosIndicador. The grid helpers at the end read the pointer's global position to find the
 * column under it, and MostrarEstado uses that column so a status legend appears only over the
 * chosen column.
 */
#include "interfaz/Ayudas.h"

#include <QCursor>
#include <QHash>
#include <QWidget>

#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

using Textos = QHash<QString, QString>;

// Function-local static, built on the first call; the keys are the short codes the windows pass,
// such as "AC1" or "CA1".
const Textos& TextosBoton() {
  static const Textos textos = {
      {QStringLiteral("AC1"), QStringLiteral("Guardar los datos registrados.")},
      {QStringLiteral("AC2"), QStringLiteral("Guardar la modificación de datos.")},
      {QStringLiteral("AC3"), QStringLiteral("Guardar la actualización de datos.")},
      {QStringLiteral("AC4"), QStringLiteral("Aceptar el registro seleccionado.")},
      {QStringLiteral("AG1"), QStringLiteral("Agregar registros a la grilla.")},
      {QStringLiteral("NU1"), QStringLiteral("Habilitar ventana para registrar datos.")},
      {QStringLiteral("NU2"), QStringLiteral("Habilitar ventana para modificar datos.")},
      {QStringLiteral("NU3"), QStringLiteral("Habilitar ventana para actualizar datos.")},
      {QStringLiteral("NU4"), QStringLiteral("Habilitar ventana para imprimir datos.")},
      {QStringLiteral("NU5"), QStringLiteral("Habilitar ventana para graficar datos.")},
      {QStringLiteral("NU6"), QStringLiteral("Habilitar ventana para ver datos en un cubo dinamico.")},
      {QStringLiteral("CA1"), QStringLiteral("Cancelar ventana.")},
      {QStringLiteral("IM1"), QStringLiteral("Imprimir datos en un archivo Excel.")},
      {QStringLiteral("GR1"), QStringLiteral("Graficar los datos en un archivo Excel.")},
      {QStringLiteral("GE1"), QStringLiteral("Generar información.")},
      {QStringLiteral("BUS"), QStringLiteral("Buscar registros.")},
      {QStringLiteral("SSU"), QStringLiteral("Seleccionar el suministro.")},
  };
  return textos;
}

// The sending windows' wording: the same table with a few texts of their own
// and without "NU6".
const Textos& TextosBotonSC() {
  // Copied from the common table on first use, so any key the common table holds reaches this one
  // unless it is removed or overwritten here.
  static const Textos textos = [] {
    Textos t = TextosBoton();
    t.remove(QStringLiteral("NU6"));
    t[QStringLiteral("AC2")] = QStringLiteral("Guardar la modificación registrada.");
    t[QStringLiteral("AC3")] = QStringLiteral("Guardar la actualización de registrada.");
    t[QStringLiteral("NU4")] = QStringLiteral("Habilitar ventana para imprimir.");
    t[QStringLiteral("NU5")] = QStringLiteral("Habilitar ventana para graficar.");
    t[QStringLiteral("IM1")] = QStringLiteral("Exportar datos en un archivo Excel.");
    return t;
  }();
  return textos;
}

// Keys of the check boxes that show or hide a grid column, one per column code.
const Textos& TextosColumna() {
  static const Textos textos = {
      {QStringLiteral("COD"), QStringLiteral("Mostrar/Ocultar Columna (Código).")},
      {QStringLiteral("SUM"), QStringLiteral("Mostrar/Ocultar Columna (Suministro).")},
      {QStringLiteral("FOF"), QStringLiteral("Mostrar/Ocultar Columna (Forma Farmacéutica/Presentación).")},
      {QStringLiteral("CON"), QStringLiteral("Mostrar/Ocultar Columna (COncentración/Unidad de Manejo).")},
      {QStringLiteral("PRE"), QStringLiteral("Mostrar/Ocultar Columna (Servicio).")},
      {QStringLiteral("NPR"), QStringLiteral("Mostrar/Ocultar Columna (Número de servicios).")},
      {QStringLiteral("UNI"), QStringLiteral("Mostrar/Ocultar Columna (Costo unitario).")},
      {QStringLiteral("CTO"), QStringLiteral("Mostrar/Ocultar Columna (Costo total).")},
      {QStringLiteral("CSU"), QStringLiteral("Mostrar/Ocultar Columna (Costo suministros).")},
  };
  return textos;
}

// Pointer first, then the tooltip: the key's text, or the key itself.
void FijarAyuda(QWidget* control, const Textos& textos, const QString& clave) {
  if (!control) return;
  control->setCursor(Qt::WhatsThisCursor);
  // QHash::value with the key as default returns the key itself when the table has no entry for
  // it.
  control->setToolTip(textos.value(clave, clave));
}

// Slot k of TextosIndicador, as the texts below read it: 0 the balance, 1 to 3 the cost
// percentages, 4 the reference price, 5 the average consumption, 6 the over- or under-supply
// percentage, 7 the expiring percentage.
QString Ranura(int k) { return TextosIndicador[k]; }

// The indicator's hint for its key and colour; a null text when the pair
// has none.
QString TextoIndicador(const QString& clave, ColorVb color) {
  using namespace colores;
  // Built for every key, though only "Saldo" and "VencimientoLote" use it.
  const QString promedio = QStringLiteral("Según consumo promedio de (") + Ranura(5) + QStringLiteral("), ");

  if (clave == QLatin1String("Codigo")) {
    if (color == Rojo) {
      return QStringLiteral("Saldo negativo de (") + Ranura(0) + QStringLiteral(") en esta fuente de reposición.");
    }
    if (color == Naranja || color == Blanco) {
      return QStringLiteral("Saldo de (") + Ranura(0) + QStringLiteral(") en esta fuente de reposición.");
    }
    return QString();
  }

  // Maps the three cost keys to their percentage slot, with 0 meaning none, since slot 0 is not a
  // cost slot. For example, "CostoUni" on a white box reads "(<slot 2>%) Menor al precio
  // referencial (<slot 4>)."
  const int ranuraCosto = clave == QLatin1String("CostoVal")   ? 1
                          : clave == QLatin1String("CostoUni") ? 2
                          : clave == QLatin1String("CostoPro") ? 3
                                                               : 0;
  if (ranuraCosto != 0) {
    const QString inicio = QStringLiteral("(") + Ranura(ranuraCosto) + QStringLiteral("%) ");
    const QString referencia = QStringLiteral(" al precio referencial (") + Ranura(4) + QStringLiteral(").");
    if (color == Blanco) return inicio + QStringLiteral("Menor") + referencia;
    if (color == AmarilloClaro || color == Naranja || color == Rojo) {
      return inicio + QStringLiteral("Superior") + referencia;
    }
    return QString();
  }

  if (clave == QLatin1String("Saldo")) {
    if (color == Blanco) return promedio + QStringLiteral("saldo adecuado.");
    if (color == AmarilloClaro) {
      return promedio + QStringLiteral("saldo sobreabastecido en (") + Ranura(6) + QStringLiteral("%).");
    }
    if (color == Naranja) {
      return promedio + QStringLiteral("saldo desabastecido en (") + Ranura(6) + QStringLiteral("%).");
    }
    if (color == Rojo) {
      // A supply without consumption (average 0) has no average to speak of.
      if (ValorNumerico(Ranura(5)) == 0.0) return QStringLiteral("Sin consumo, sin saldo.");
      return promedio + QStringLiteral("Sin saldo.");
    }
    return QString();
  }

  // The expiry bands depend on the colour alone, and no number slot is read.
  if (clave == QLatin1String("Vencimiento")) {
    if (color == Blanco) return QStringLiteral("Mayor a 1 año de vencimiento.");
    if (color == Verde) return QStringLiteral("De 7 a 12 meses de vencimiento.");
    if (color == AmarilloClaro) return QStringLiteral("De 4 a 6 meses de vencimiento.");
    if (color == Naranja) return QStringLiteral("De 1 a 3 meses de vencimiento.");
    if (color == Rojo) return QStringLiteral("Vencido.");
    return QString();
  }

  if (clave == QLatin1String("VencimientoLote")) {
    if (color == Blanco) return promedio + QStringLiteral("saldo adecuado en este lote.");
    if (color == AmarilloClaro || color == Naranja || color == Rojo) {
      // The yellow, orange and red colours share one text, and the percentage in slot 7 tells them
      // apart.
      return promedio + QStringLiteral("se vencerá el (") + Ranura(7) + QStringLiteral("%) del saldo de este lote.");
    }
    return QString();
  }
  // Any other key yields a null string, which the caller treats as leaving the tooltip unchanged.
  return QString();
}

}  // namespace

void MostrarAyudaBoton(QWidget* boton, const QString& clave) { FijarAyuda(boton, TextosBoton(), clave); }

void MostrarAyudaBotonSC(QWidget* boton, const QString& clave) { FijarAyuda(boton, TextosBotonSC(), clave); }

void MostrarAyudaIndicador(QWidget* caja, const QString& clave) {
  if (!caja) return;
  caja->setCursor(Qt::WhatsThisCursor);
  // The colour is read back from the box, so the result matches only after the indicator routines
  // have painted it.
  const QString texto = TextoIndicador(clave, ColorFondo(caja));
  // This tests isNull, not isEmpty: every text built above is non-empty, so only the no-match
  // cases skip setting the tooltip.
  if (!texto.isNull()) caja->setToolTip(texto);
}

void MostrarAyudaObservacion(QWidget* caja, const QString& clave) {
  // There is only one key; any other key is set through as its own tooltip text.
  static const Textos textos = {
      {QStringLiteral("OBS"), QStringLiteral("Si desea registrar alguna observación esta deberá contener de 5 a 250 "
                                             "letras, caso contrario dejar en blanco.")},
  };
  FijarAyuda(caja, textos, clave);
}

void MostrarAyudaColumna(QWidget* casilla, const QString& clave) { FijarAyuda(casilla, TextosColumna(), clave); }

QString MostrarEstado(const Grilla& grilla, int columna, const QString& marcado, const QString& desmarcado) {
  // An empty return makes the grid's tooltip filter hide the tooltip, so the legend shows over
  // this column only.
  if (ColumnaBajoPuntero(grilla) != columna) return QString();
  return QStringLiteral("Estado: [v] ") + marcado + QStringLiteral(".  [  ] ") + desmarcado + QStringLiteral(".");
}

int ColumnaBajoPuntero(const Grilla& grilla) {
  const QWidget* area = grilla.viewport();
  // Uses the cursor's global position rather than an event's, so it can be called from any
  // callback, such as the grid tooltip callback.
  const QPoint punto = area->mapFromGlobal(QCursor::pos());
  // columnAt reads only x, so a point below or above the viewport would still match a column
  // without this check.
  if (!area->rect().contains(punto)) return -1;
  return grilla.columnAt(punto.x());
}
