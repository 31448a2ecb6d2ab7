/*
 * Fills a list description for a table of people whose columns all share one prefix. It sets the
 * search boxes, the pieces of the SELECT with its joins to departments and professions, the sort
 * order, and the grid's titles and widths. The grid is laid out one way for modification, with a
 * checkbox column, and another way otherwise.
 */
#include "catalogos/ListasPersonas.h"

#include "datos/Busqueda.h"

namespace listas {

// Columns 1 and 2 of the row are the names and the joined surnames, the second and third items of
// the selection built below, so "Ana" and "Pérez Rojas" give "Ana Pérez Rojas".
QString NombrePersonaFila(const Fila& fila) { return fila.Texto(1) + QLatin1Char(' ') + fila.Texto(2); }

void DescribirListaPersonas(DescripcionLista& d, const QString& encabezado, const QString& tabla,
                            const QString& prefijo, bool modificacion) {
  // Builds a qualified column from the prefix: with prefijo "Psr", campo("Ide") gives "a.PsrIde".
  const auto campo = [&prefijo](const char* sufijo) { return QStringLiteral("a.") + prefijo + QLatin1String(sufijo); };
  d.columnas = {NombreTresCajas(encabezado, QStringLiteral("a"), prefijo),
                UnaCaja(QStringLiteral("Documento de Identidad"), campo("Ide")),
                UnaCaja(QStringLiteral("Profesión"), QStringLiteral("c.PrfNom"))};
  d.columnaInicial = 0;

  // The seven selected items (key, names, surnames, document, profession, state, active flag) line
  // up one to one with the seven titles and widths below.
  d.seleccion = campo("Id") + QStringLiteral(", ") + campo("Nom") + QStringLiteral(", ") +
                Unir(campo("Ape"), campo("Apm")) + QStringLiteral(", ") +
                Unir(campo("Ide"), QStringLiteral("b.DepSgs")) + QStringLiteral(", c.PrfNom, ") + campo("Sts") +
                QStringLiteral(", ") + campo("Act");
  d.tablas = tabla + QStringLiteral(" AS a, TblDepartamentos AS b, TblProfesiones AS c");
  d.uniones = {QStringLiteral("a.DepCod = b.DepCod"), QStringLiteral("a.PrfId = c.PrfId")};
  d.orden = OrdenEspanol({campo("Ape"), campo("Apm"), campo("Nom")});

  d.titulos = {QStringLiteral("Id"),        QStringLiteral("Nombres"),
               QStringLiteral("Apellidos"), QStringLiteral("Doc. de Identidad"),
               QStringLiteral("Profesión"), QStringLiteral("PacSts"),
               QStringLiteral("A")};
  if (modificacion) {
    // A width of 0 hides the key and state columns. Only in modification mode does column 6, the
    // active flag, get a width (320) and become the checkbox column.
    d.anchos = {0, 3800, 5000, 2000, 2680, 0, 320};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 3800, 5000, 2000, 3000, 0, 0};
  }
}

}  // namespace listas
