/*
 * Builds the description that the shared list window uses for classifications. It sets the query
 * that joins each classification header to its member rows and counts them, the search boxes and
 * grid columns, and the deletion steps. For the key in OpcionActual it also sets the ClaTip filter
 * and the receiver method that gets the chosen row.
 */
#include "catalogos/ListaClasificaciones.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisCla");

// The classifications window's keys and the kind of classification each
// modifies (ClaTip).
struct ClaveClasificacion {
  const char* clave;
  int tipo;
  void (ReceptorClasificacion::*metodo)(long long, const QString&, const QString&);
};
// Each entry ties a window key to its ClaTip value and to the receiver method that is fed the
// row's id, name and abbreviation. Adding a kind means adding one entry here.
const ClaveClasificacion kClaves[] = {
    {"AdmModClaSum", 1, &ReceptorClasificacion::CargarSumunistros},
    {"AdmModClaPre", 2, &ReceptorClasificacion::CargarPrestaciones},
    {"AdmModClaDia", 3, &ReceptorClasificacion::CargarDiagnosticos},
    {"AdmModClaPac", 4, &ReceptorClasificacion::CargarPacientes},
};

// The list opens on "Siglas" every time.
constexpr int kColumnaSiglas = 2;

}  // namespace

// The member rows in TblClasificacion are deleted before the header in TblClasificaciones.
// Confirmar is reached only after both deletes return.
void EliminarClasificacion(long long id) {
  Transaccion transaccion;
  EjecutarSql(QStringLiteral("DELETE FROM TblClasificacion WHERE ClaId = ?"), {id});
  EjecutarSql(QStringLiteral("DELETE FROM TblClasificaciones WHERE ClaId = ?"), {id});
  transaccion.Confirmar();
}

DescripcionLista ListaClasificaciones() {
  // The key is copied once, and the returned callbacks capture this copy, so they keep the key
  // even if OpcionActual changes later.
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Clasificaciones");

  // The key is searched by the beginning of its digits, like the texts.
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("CAST(a.ClaId AS TEXT)")),
                UnaCaja(QStringLiteral("Nombre"), QStringLiteral("a.ClaNom")),
                UnaCaja(QStringLiteral("Siglas"), QStringLiteral("a.ClaSgs"))};
  // Index 2 of columnas is the Siglas box, which is also the field the rows are ordered by.
  d.columnaInicial = kColumnaSiglas;

  d.seleccion = QStringLiteral("a.ClaId, a.ClaNom, a.ClaSgs, COUNT(b.ClaId)");
  d.tablas = QStringLiteral("TblClasificaciones AS a, TblClasificacion AS b");
  d.uniones = {QStringLiteral("a.ClaId = b.ClaId")};
  // Only the matching entry sets filtro and devolver. With any other key both keep their defaults,
  // and no ClaTip condition is added, so every kind is listed.
  for (const ClaveClasificacion& c : kClaves) {
    if (clave != QLatin1String(c.clave)) continue;
    d.filtro = {{QStringLiteral("a.ClaTip = ?")}, {c.tipo}};
    const auto metodo = c.metodo;
    // Row cells follow seleccion: 0 is ClaId, 1 is ClaNom, 2 is ClaSgs and 3 is the member count.
    // Nothing is called when no receiver is registered under the key.
    d.devolver = [clave, metodo](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorClasificacion>(clave)) (r->*metodo)(f.Entero(0), f.Texto(1), f.Texto(2));
    };
  }
  // Grouping by the header fields makes COUNT(b.ClaId) a member count for each classification,
  // which the Clasificados column shows.
  d.agrupacion = QStringLiteral("a.ClaId, a.ClaTip, a.ClaNom, a.ClaSgs");
  d.orden = OrdenEspanol(QStringLiteral("a.ClaSgs"));

  d.mensajeBusqueda = QStringLiteral("No hay clasificaciones con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay clasificaciones registradas.");

  d.titulos = {QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas"),
               QStringLiteral("Clasificados")};
  d.anchos = {500, 3450, 1680, 1050};

  // A closed year is only consulted: nothing of it is deleted.
  d.supresion.rechazoPrevio = [] {
    return GestionesCerradas ? QStringLiteral("No se puede eliminar la clasificación en modo GESTIONES CERRADAS.")
                             : QString();
  };
  d.supresion.nombre = [](const Fila& f) { return f.Texto(1); };
  d.supresion.preguntas = [](const Fila& f) {
    return QList<Pregunta>{{QStringLiteral("¿Desea eliminar la clasificación: (") + f.Texto(1) + QStringLiteral(")?"),
                            QStringLiteral("Exc")},
                           {QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (") +
                                f.Texto(1) + QStringLiteral(")?"),
                            QStringLiteral("Exc")}};
  };
  d.supresion.escribir = [](const Fila& f) {
    EliminarClasificacion(f.Entero(0));
    return QString();
  };
  d.supresion.exito = QStringLiteral("La clasificación se eliminó correctamente.");
  return d;
}

}  // namespace listas

void MostrarListaClasificaciones(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisCla"), listas::ListaClasificaciones, padre);
}
