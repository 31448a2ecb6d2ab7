/*
 * Hides the viewer frame's document-number box, and also any label directly under the frame whose
 * text is exactly "Nº Doc:"; labels nested deeper are left visible.
 */
#include "programacion/VisoresProgramacion.h"

#include <QLabel>
#include <QLineEdit>

#include "interfaz/VentanaVisorDocumentos.h"

namespace programacion {

void OcultarNumeroDocumento(VentanaVisorDocumentos& visor) {
  visor.TxtDoc->hide();
  for (QLabel* etiqueta : visor.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (etiqueta->text() == QStringLiteral("Nº Doc:")) etiqueta->hide();
}

}  // namespace programacion
