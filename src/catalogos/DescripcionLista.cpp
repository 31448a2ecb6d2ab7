/*
 * Builds each pick list's SQL from its description and supplies the small builders that
 * descriptions are made of. ArmarConsulta collects the join conditions, the key filters and the
 * chosen search column's conditions, each with its bound values in the same order, and Sentencia
 * turns them into one SELECT. A list with its own `consulta` skips this assembly entirely.
 * ArmarConsultaRegistro reads a single record by key. The remaining functions build search
 * columns, date-part expressions, the register button and a Delete rule that inactivates the row.
 */
#include "catalogos/DescripcionLista.h"

#include "datos/Busqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/Fechas.h"

namespace listas {

namespace {

// The conditions of the chosen search column; a column index that is no
// search column adds nothing.
void AgregarCriterios(const DescripcionLista& lista, const Busqueda& busqueda, QStringList& condiciones,
                      QVariantList& valores) {
  // An index of -1 (no combo choice) or past the columns falls out here, so the query keeps only
  // the list's own filters.
  if (busqueda.columna < 0 || busqueda.columna >= lista.columnas.size()) return;
  const ColumnaBusqueda& columna = lista.columnas.at(busqueda.columna);
  // A period uses only its first criterion's field, and the dates are sent as yyyy-MM-dd text so
  // they compare with the stored dates.
  if (columna.cajas == Cajas::Periodo) {
    // The two dates are sent as chosen, even when the first is after the
    // second (the period is then empty).
    if (columna.criterios.isEmpty()) return;
    condiciones << columna.criterios.first().campo + QStringLiteral(" BETWEEN ? AND ?");
    valores << busqueda.desde.toString(QStringLiteral("yyyy-MM-dd"))
            << busqueda.hasta.toString(QStringLiteral("yyyy-MM-dd"));
    return;
  }
  // Each criterion appends its conditions and values in order, reading the box its index names.
  const TextosBusqueda textos{columna.titulo, busqueda.texto, busqueda.textos, busqueda.mientrasEscribe};
  for (const Criterio& c : columna.criterios) AgregarCriterio(c, textos, condiciones, valores);
  // The fixed condition binds nothing, so the placeholders already added still line up with their
  // values.
  if (!columna.condicion.isEmpty()) condiciones << columna.condicion;
}

QString Sentencia(const DescripcionLista& lista, const QStringList& condiciones, bool limitada) {
  // A `limite` of 0 or below means no LIMIT even when one is asked for; `limite` 50 with
  // `limitada` true adds " LIMIT 50".
  limitada = limitada && lista.limite > 0;
  QString sql = QStringLiteral("SELECT ");
  if (lista.distinta) sql += QStringLiteral("DISTINCT ");
  sql += lista.seleccion + QStringLiteral(" FROM ") + lista.tablas;
  // Joins, key filters and search conditions are joined by AND, so a row must pass all of them.
  if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  if (!lista.agrupacion.isEmpty()) sql += QStringLiteral(" GROUP BY ") + lista.agrupacion;
  if (!lista.orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + lista.orden;
  if (limitada) sql += QStringLiteral(" LIMIT %1").arg(lista.limite);
  return sql;
}

}  // namespace

QDate Fila::Fecha(int columna) const { return LeerFechaTexto(Texto(columna).trimmed()); }

ConsultaLista ArmarConsulta(const DescripcionLista& lista, const Busqueda* busqueda) {
  // The list's own query replaces everything below, including the unlimited period search.
  if (lista.consulta) return lista.consulta(busqueda);
  // The values start with the filter's, so the join conditions must carry no placeholders or every
  // later value would shift.
  QStringList condiciones = lista.uniones;
  condiciones << lista.filtro.condiciones;
  QVariantList valores = lista.filtro.valores;
  if (busqueda) AgregarCriterios(lista, *busqueda, condiciones, valores);
  // A period search has no row limit.
  const bool periodo = busqueda && busqueda->columna >= 0 && busqueda->columna < lista.columnas.size() &&
                       lista.columnas.at(busqueda->columna).cajas == Cajas::Periodo;
  // A period search lists the whole period; any other load or search stops at `limite` rows.
  return {Sentencia(lista, condiciones, !periodo), valores};
}

// A record query is never limited, and it applies the key's filters only when
// `filtrarNuevoRegistro` says so.
ConsultaLista ArmarConsultaRegistro(const DescripcionLista& lista, long long id) {
  QStringList condiciones = lista.uniones;
  QVariantList valores;
  if (lista.filtrarNuevoRegistro) {
    condiciones << lista.filtro.condiciones;
    valores << lista.filtro.valores;
  }
  // The key condition comes last, matching `id` as the last bound value.
  condiciones << lista.campoClave + QStringLiteral(" = ?");
  valores << id;
  return {Sentencia(lista, condiciones, false), valores};
}

ColumnaBusqueda UnaCaja(const QString& titulo, const QString& campo, ModoCriterio modo) {
  return {titulo, Cajas::Una, {{campo, modo, -1}}, QString()};
}

ColumnaBusqueda TresCajas(const QString& titulo, const QString& campo1, const QString& campo2, const QString& campo3,
                          const QString& condicion) {
  QList<Criterio> criterios;
  const QString campos[] = {campo1, campo2, campo3};
  // An empty field leaves its box unsearched, but the others keep their own box index: fields "",
  // "b", "c" give criteria for boxes 1 and 2.
  for (int i = 0; i < 3; ++i) {
    if (!campos[i].isEmpty()) criterios.append({campos[i], ModoCriterio::Prefijo, i});
  }
  return {titulo, Cajas::Tres, criterios, condicion};
}

ColumnaBusqueda Periodo(const QString& titulo, const QString& campo) {
  return {titulo, Cajas::Periodo, {{campo, ModoCriterio::Prefijo, -1}}, QString()};
}

QString Unir(const QString& a, const QString& b) {
  // Unir("a.Nom", "a.Ape") gives "IFNULL(a.Nom, '') || ' ' || IFNULL(a.Ape, '')"; a Null first
  // part leaves the text starting with a blank.
  return QStringLiteral("IFNULL(%1, '') || ' ' || IFNULL(%2, '')").arg(a, b);
}

// CAST drops strftime's leading zero: a stored day "07" becomes 7.
QString DiaDe(const QString& campo) { return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(campo); }
QString MesDe(const QString& campo) { return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(campo); }
QString AnioDe(const QString& campo) { return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(campo); }

ColumnaBusqueda NombreTresCajas(const QString& titulo, const QString& alias, const QString& prefijo) {
  // With alias "a" and prefix "Pac", the boxes search a.PacNom, a.PacApe and a.PacApm.
  const QString base = alias + QLatin1Char('.') + prefijo;
  return TresCajas(titulo, base + QStringLiteral("Nom"), base + QStringLiteral("Ape"), base + QStringLiteral("Apm"));
}

ColumnaBusqueda FechaTresCajas(const QString& titulo, const QString& campo) {
  return TresCajas(titulo, DiaDe(campo), MesDe(campo), AnioDe(campo));
}

void InactivarRegistro(const QString& tabla, const QString& prefijo, long long id) {
  // Sets the flag to 0 with the key bound; other fields of the record stay as they are.
  ActualizarCampoConsulta(tabla, prefijo + QStringLiteral("Id = ?"), {id}, prefijo + QStringLiteral("Act"), 0);
}

void BotonRegistrar(DescripcionLista& d, const QString& ayuda, const QString& menu, const QString& claveRegistro,
                    bool habilitado) {
  d.boton.nombre = QStringLiteral("CmdRegistrar");
  d.boton.texto = QStringLiteral("&Registrar");
  d.boton.ayuda = ayuda;
  d.boton.menu = menu;
  d.boton.habilitado = habilitado;
  d.boton.claveRegistro = claveRegistro;
}

void SupresionInactivar(DescripcionLista& d, const QString& sustantivo, const QString& plural,
                        const std::function<QString(const Fila&)>& nombreFila, std::function<void(long long)> inactivar,
                        bool rechazarClaveCero) {
  d.supresion.nombre = nombreFila;
  // The texts are captured by value, so the questions can be built after this call has returned.
  d.supresion.preguntas = [sustantivo, plural, nombreFila](const Fila& f) {
    const QString nombre = nombreFila(f);
    return QList<Pregunta>{
        {QStringLiteral("¿Desea inactivar el ") + sustantivo + QStringLiteral(": (") + nombre +
             QStringLiteral(")?\r\rAVISO:\rSi más adelante desea activar el ") + sustantivo +
             QStringLiteral(" ir a:\rAdministración > Modificaciones > ") + plural + QStringLiteral("."),
         QStringLiteral("Que")},
        {QStringLiteral("¿Esta totalmente seguro que desea inactivar el ") + sustantivo + QStringLiteral(": (") +
             nombre + QStringLiteral(")?"),
         QStringLiteral("Exc")}};
  };
  // The key is read from the row's first cell, and the empty return tells the frame that nothing
  // was refused.
  d.supresion.escribir = [inactivar = std::move(inactivar)](const Fila& f) {
    inactivar(f.Entero(0));
    return QString();
  };
  d.supresion.exito = QStringLiteral("El ") + sustantivo + QStringLiteral(" se inactivó correctamente.");
  d.boton.nombreFila = nombreFila;
  // These are only the refusal openings; the row's name and RegistroNecesario() complete them.
  if (rechazarClaveCero) {
    d.supresion.rechazoClaveCero = QStringLiteral("No se puede inactivar el ") + sustantivo + QStringLiteral(": (");
    d.boton.rechazoModificar = QStringLiteral("No se puede modificar el ") + sustantivo + QStringLiteral(": (");
  }
}

QString RegistroNecesario() { return QStringLiteral(") por que es un registro necesario para el Sistema TALVO."); }

}  // namespace listas
