/*
 * Holds the six supply kinds as a fixed table found by window key or SelTip, and builds from them
 * the captions and messages, the SQL text with its bound values for both panes, and the two
 * writes. ConsultaCatalogo and ConsultaSeleccion both narrow through AgregarBusqueda, so a search
 * means the same in either pane. AgregarSuministro refuses duplicates, then reuses the row a code
 * already has or appends one under a new key, and puts NivelRestriccion back when anything throws.
 * Both writes read globals (IdRegistro, UltimoId, UltimoSaldo, NivelRestriccion) that the lookup
 * called just before has set.
 */
#include "seleccion/SeleccionSuministros.h"

#include <QSqlQuery>
#include <QStringList>

#include "datos/Busqueda.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace suministros {

const char kMensajeBusquedaSeleccion[] = "No hay suministros con esa búsqueda.";
const char kColumnaCodigo[] = "Código";
const char kColumnaSuministro[] = "Suministro";

namespace {

// Kinds 1 to 3 are the national lists and 4 to 6 the facility's registers (nacional false). The
// last " > " part of each titulo is what the messages call the list.
constexpr ClaseSuministro kClases[] = {
    {1, "SelMedEse", "Selección > Medicamentos > Medicamentos Esenciales", "Seleccionar > Medicamentos Esenciales",
     "TblMedicamentos", "Med", "Medicamento", true},
    {2, "SelInsEse", "Selección > Insumos > Insumos Esenciales", "Seleccionar > Insumos Esenciales", "TblInsumos",
     "Ins", "Insumo", true},
    {3, "SelReaEse", "Selección > Reactivos > Reactivos Esenciales", "Seleccionar > Reactivos Esenciales",
     "TblReactivos", "Rea", "Reactivo", true},
    {4, "SelMedNoe", "Selección > Medicamentos > Medicamentos NO Esenciales",
     "Seleccionar > Medicamentos NO Esenciales", "TblMedicamentosNoe", "Med", "Medicamento", false},
    {5, "SelInsNoe", "Selección > Insumos > Insumos NO Esenciales", "Seleccionar > Insumos NO Esenciales",
     "TblInsumosNoe", "Ins", "Insumo", false},
    {6, "SelReaNoe", "Selección > Reactivos > Reactivos NO Esenciales", "Seleccionar > Reactivos NO Esenciales",
     "TblReactivosNoe", "Rea", "Reactivo", false},
};

// The plural of the kind, in the messages: "medicamentos", "insumos",
// "reactivos".
QString Plural(const ClaseSuministro& clase) { return QString::fromUtf8(clase.palabra).toLower() + QLatin1Char('s'); }

// Qualifies a catalogue column under the alias "a": prefix "Med" with suffix "Cod" gives
// "a.MedCod".
QString Columna(const ClaseSuministro& clase, const char* sufijo) {
  return QStringLiteral("a.") + QLatin1String(clase.prefijo) + QLatin1String(sufijo);
}

// The conditions of a search on the code column or on the three name
// columns; the other search items narrow nothing.
void AgregarBusqueda(const Busqueda& b, const QString& codigo, const QStringList& nombre, QStringList& condiciones,
                     QVariantList& valores) {
  // Conditions and their values are appended together, so each value stays at the place of its "?"
  // in the final WHERE.
  switch (b.columna) {
    case Busqueda::Columna::Codigo:
      AgregarCondicion(CondicionBusqueda(codigo, b.codigo, ModoBusqueda::Prefijo), condiciones, valores);
      break;
    case Busqueda::Columna::Nombre:
      for (int i = 0; i < 3; ++i) {
        // Box i binds to column i of `nombre` (name, form, concentration), so `nombre` must hold
        // at least three columns; both callers pass exactly three.
        AgregarCondicion(CondicionBusqueda(nombre.at(i), b.textos.at(std::size_t(i)), ModoBusqueda::Prefijo),
                         condiciones, valores);
      }
      break;
    case Busqueda::Columna::Ninguna:
      break;
  }
}

}  // namespace

// The comparison is exact and case-sensitive: "selmedese" finds no kind.
const ClaseSuministro* ClasePorClave(const QString& clave) {
  for (const ClaseSuministro& c : kClases) {
    if (clave == QLatin1String(c.clave)) return &c;
  }
  return nullptr;
}

const ClaseSuministro* ClasePorTipo(int tipo) {
  for (const ClaseSuministro& c : kClases) {
    if (c.tipo == tipo) return &c;
  }
  return nullptr;
}

// Types 1 and 4 are the essential and non-essential medicines.
bool EsMedicamento(const ClaseSuministro& clase) { return clase.tipo == 1 || clase.tipo == 4; }

QString MensajeBusquedaCatalogo(const ClaseSuministro& clase) {
  return QStringLiteral("No hay ") + Plural(clase) + QStringLiteral(" con esa búsqueda.");
}

QString MensajeCatalogoVacio(const ClaseSuministro& clase) {
  const QString plural = Plural(clase);
  if (clase.nacional) {
    return QStringLiteral("El Sistema TALVO no tiene la actualización de ") + plural + QStringLiteral(" esenciales.");
  }
  // "Medicamentos NO Esenciales" and the like: the register's menu item.
  const QString registro = QString::fromUtf8(clase.titulo).section(QStringLiteral(" > "), -1);
  // Lines are separated by "\r", and "\r\r" leaves a blank line before the note.
  return QStringLiteral("No hay registros de ") + plural + QStringLiteral(" no esenciales.\r\rNOTA:\r") +
         QStringLiteral("Para registrar ") + plural + QStringLiteral(" no esenciales ir a: \r") +
         QStringLiteral("Administración > Registros > ") + registro + QLatin1Char('.');
}

namespace {
// "la lista de Medicamentos NO Esenciales": the kind as its selection window
// names it.
QString NombreLista(int tipo) {
  const ClaseSuministro* clase = ClasePorTipo(tipo);
  // A SelTip outside 1 to 6 gives "Este suministro ya fue seleccionado en otra lista.".
  if (!clase) return QStringLiteral("otra lista");
  return QStringLiteral("la lista de ") + QString::fromUtf8(clase->titulo).section(QStringLiteral(" > "), -1);
}
}  // namespace

QString MensajeActivoEnOtraClase(int tipo) {
  return QStringLiteral("Este suministro ya fue seleccionado en ") + NombreLista(tipo) + QLatin1Char('.');
}

QString MensajeDevueltoAOtraClase(int tipo) {
  return QStringLiteral("Este suministro fue seleccionado antes en ") + NombreLista(tipo) +
         QStringLiteral(": volvió a la selección en esa lista.");
}

Consulta ConsultaCatalogo(const ClaseSuministro& clase, const Busqueda* busqueda) {
  const QString codigo = Columna(clase, "Cod");
  const QStringList nombre{Columna(clase, "Nom"), Columna(clase, "Fof"), Columna(clase, "Con")};
  Consulta c;
  QStringList condiciones;
  // Search values go into c.valores before the SQL is assembled, in the order their conditions are
  // joined into the WHERE.
  if (busqueda) AgregarBusqueda(*busqueda, codigo, nombre, condiciones, c.valores);
  c.sql = QStringLiteral("SELECT ") + codigo + QStringLiteral(", ") + nombre.join(QStringLiteral(", ")) +
          QStringLiteral(" FROM ") + QLatin1String(clase.tabla) + QStringLiteral(" AS a");
  if (!condiciones.isEmpty()) c.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  c.sql += QStringLiteral(" ORDER BY ") + OrdenEspanol(nombre);
  // Only a missing search is limited: a search whose column is Ninguna adds no condition and
  // returns every row of the catalogue.
  if (!busqueda) c.sql += QStringLiteral(" LIMIT %1").arg(kFilasIniciales);
  return c;
}

Consulta ConsultaSeleccion(int tipo, const Busqueda* busqueda) {
  const QStringList nombre{QStringLiteral("a.SelNom"), QStringLiteral("a.SelFof"), QStringLiteral("a.SelCon")};
  Consulta c;
  // The SelTip placeholder comes first, so `tipo` must be the first value, ahead of any search
  // value; SelAct = 1 leaves removed rows out.
  QStringList condiciones{QStringLiteral("a.SelTip = ?"), QStringLiteral("a.SelAct = 1")};
  c.valores << tipo;
  if (busqueda) AgregarBusqueda(*busqueda, QStringLiteral("a.SelCod"), nombre, condiciones, c.valores);
  c.sql = QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a WHERE ") +
          condiciones.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + OrdenEspanol(nombre);
  return c;
}

// A type outside 1 to 6 counts 0.
int ContarSeleccion(const ClaseSuministro& clase) {
  switch (clase.tipo) {
    case 1:
      return ContarMedicamentosLista();
    case 2:
      return ContarInsumosLista();
    case 3:
      return ContarReactivosLista();
    case 4:
      return ContarMedicamentosFueraLista();
    case 5:
      return ContarInsumosFueraLista();
    case 6:
      return ContarReactivosFueraLista();
    default:
      return 0;
  }
}

// ---- Adding and removing -------------------------------------------------------------------

ResultadoAgregar AgregarSuministro(int tipo, const FilaCatalogo& fila, bool registrarEtapa) {
  ResultadoAgregar r;
  // Kept so that a stage moved to 3 by RegistrarRestriccion can be undone if the transaction
  // fails.
  const int etapaAnterior = NivelRestriccion;
  try {
    Transaccion transaccion;
    // Looked up inside the write, so that the answer still holds when the
    // row is written.
    if (ExisteRegistro(QStringLiteral("TblSeleccion As a"), 1, QStringLiteral("a.SelCod"), fila.codigo, QString(),
                       QString(), QString(), QString(), 2, QStringLiteral("a.SelTip"), tipo, QStringLiteral("a.SelAct"),
                       1, QString(), 0, false)) {
      r.duplicado = true;
      // The early returns leave before Confirmar; nothing has been written by then.
      return r;
    }
    // A hit leaves the row's key in IdRegistro, read just below.
    if (BuscarSeleccionCodigo(fila.codigo)) {
      // One row per code: the old row comes back with its key and kind;
      // while it is active under another kind it is left as it is.
      r.id = IdRegistro;
      QSqlQuery q =
          EjecutarSql(QStringLiteral("SELECT a.SelTip, a.SelAct FROM TblSeleccion AS a WHERE a.SelId = ?"), {r.id});
      // The row exists, since its key was found for this code inside the same transaction.
      q.next();
      r.tipo = q.value(0).toInt();
      if (q.value(1).toInt() == 1 && r.tipo != tipo) {
        r.activoEnOtraClase = true;
        return r;
      }
      // Reached with an inactive row of any kind (an active one of this kind was refused above),
      // so r.tipo may differ from `tipo` and the caller can tell the user where the row went back.
      GuardarEstadoSeleccion(int(r.id), 1);
    } else {
      ObtenerUltimoId(QStringLiteral("SELECT a.SelId AS Id FROM TblSeleccion AS a ORDER BY 1 DESC"));
      // The highest key + 1: with SelId 41 the highest, the new row gets 42.
      r.id = UltimoId + 1;
      r.tipo = tipo;
      RegistrarSeleccion(int(r.id), tipo, fila.codigo, fila.nombre, fila.forma, fila.concentracion);
    }
    // Only stage 2 moves; any other stage is left as it is.
    if (registrarEtapa && NivelRestriccion == 2) RegistrarRestriccion(3);
    RegistrarUltimoUso();
    transaccion.Confirmar();
  } catch (...) {
    // The stage row was rolled back with the rest.
    NivelRestriccion = etapaAnterior;
    // Rethrown so the caller still sees the ErrorBaseDatos.
    throw;
  }
  return r;
}

ResultadoQuitar QuitarSuministro(long long id) {
  Transaccion transaccion;
  // A supply without ledger rows, or whose last balance is 0 or negative, is removed; a positive
  // balance returns before Confirmar, writing nothing.
  if (ObtenerUltimoSaldoMovimiento(int(id)) && UltimoSaldo > 0) return ResultadoQuitar::ConSaldo;
  GuardarEstadoSeleccion(int(id), 0);
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return ResultadoQuitar::Quitado;
}

}  // namespace suministros
