/*
 * Keeps the selection list (TblSeleccion), the services (TblPrestacion) and the supplies outside
 * the list, and looks up their keys. AgregarMedicamentosPrestacion and AgregarInsumosPrestacion
 * give AgregarRelacionados a relation query and a type (1 or 2). It reads the related items, then
 * writes the missing ones through RegistrarSeleccion inside one savepoint, and leaves the count in
 * NumeroAuxiliar. The GuardarEstado routines all set an active flag through one helper. The two
 * lookups leave the key they find in IdRegistro.
 */
#include "datos/GeneralSeleccion.h"

#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Mensajes.h"

namespace {

// One row of the relation query. Every row is read into this list and the query closed before the
// first insert.
struct Relacionado {
  QString codigo;
  QString nombre;
  QString forma;
  QString concentracion;
};

// Adds the national items related to a service that the selection lacks.
// `consulta` gives code, name, form and concentration of each related item
// for the service code bound to its one marker. The rows are written in one
// savepoint, their keys read inside it: all of them or none, and never a key
// that another row took since the caller read the highest one.
int AgregarRelacionados(int ultimoId, const QString& codigo, const QString& consulta, int tipo, bool avisar) {
  // Set only in the loop. A statement that throws leaves the block before NumeroAuxiliar or the
  // message is touched.
  int agregados = 0;
  {
    PuntoGuardado punto;
    QList<Relacionado> relacionados;
    {
      QSqlQuery q = EjecutarSql(consulta, {codigo});
      while (q.next()) {
        relacionados << Relacionado{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString()};
      }
    }
    // -1 when the service has no related item, unlike 0 when all of them are already present.
    // Nothing is written in that case, NumeroAuxiliar keeps its value and no message is shown.
    if (relacionados.isEmpty()) return -1;

    // The next key counts on from the larger of the caller's highest key and the table's. For
    // example, ultimoId 40 with a table maximum of 42 gives 43 as the first new key.
    int id =
        std::max(ultimoId, ValorSql(QStringLiteral("SELECT IFNULL(MAX(a.SelId), 0) FROM TblSeleccion AS a")).toInt());
    for (const Relacionado& r : relacionados) {
      // Looked up row by row, so an item that the relation lists twice (under
      // two sources or programmes) is added once.
      const bool presente = EjecutarSql(QStringLiteral("SELECT 1 FROM TblSeleccion AS a "
                                                       "WHERE a.SelCod = ? LIMIT 1"),
                                        {r.codigo})
                                .next();
      // An item counts as present by its code alone, whatever its type or active flag. A skipped
      // item uses no key, so the new keys stay consecutive.
      if (presente) continue;
      ++id;
      RegistrarSeleccion(id, tipo, r.codigo, r.nombre, r.forma, r.concentracion);
      ++agregados;
    }
    punto.Confirmar();
  }
  NumeroAuxiliar = agregados;
  if (avisar) MostrarInformacion(TextoRelacionadosAgregados(tipo, NumeroAuxiliar));
  return agregados;
}

// The table and column names are put into the SQL text; only the key and the value are bound. The
// flag is written on every row whose key column equals `id`.
void GuardarEstado(const QString& tabla, const QString& campoId, const QString& campoAct, int id, int valor) {
  ActualizarFilas(tabla, {{campoAct, valor}}, campoId + QStringLiteral(" = ?"), {id});
}

}  // namespace

// The caller chooses the key, and nothing here checks it. The new row starts active, with cost
// text "0", SelPor 10 and SelSal, SelDis and SelCla at 0.
void RegistrarSeleccion(int id, int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                        const QString& concentracion) {
  InsertarFila(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), id},
                                                {QStringLiteral("SelTip"), tipo},
                                                {QStringLiteral("SelCod"), codigo},
                                                {QStringLiteral("SelNom"), nombre},
                                                {QStringLiteral("SelFof"), forma},
                                                {QStringLiteral("SelCon"), concentracion},
                                                {QStringLiteral("SelCos"), QStringLiteral("0")},
                                                {QStringLiteral("SelPor"), 10},
                                                {QStringLiteral("SelSal"), 0},
                                                {QStringLiteral("SelDis"), 0},
                                                {QStringLiteral("SelCla"), 0},
                                                {QStringLiteral("SelAct"), 1}});
}

// As with the selection, the key is the caller's and the row starts active with PreCla 0.
void RegistrarPrestacion(int id, const QString& codigo, const QString& nombre, int financiamiento, int programa) {
  InsertarFila(QStringLiteral("TblPrestacion"), {{QStringLiteral("PreId"), id},
                                                 {QStringLiteral("PreCod"), codigo},
                                                 {QStringLiteral("PreNom"), nombre},
                                                 {QStringLiteral("FinId"), financiamiento},
                                                 {QStringLiteral("PrgId"), programa},
                                                 {QStringLiteral("PreCla"), 0},
                                                 {QStringLiteral("PreAct"), 1}});
}

// Type 1. The join drops any related code that has no row in TblMedicamentos, so such a code is
// never added.
int AgregarMedicamentosPrestacion(int ultimoId, const QString& codigo, bool avisar) {
  return AgregarRelacionados(ultimoId, codigo,
                             QStringLiteral("SELECT a.MedCod, b.MedNom, b.MedFof, b.MedCon "
                                            "FROM TblRelPreMed AS a, TblMedicamentos AS b "
                                            "WHERE a.PreCod = ? "
                                            "AND a.MedCod = b.MedCod"),
                             1, avisar);
}

// Type 2, over TblRelPreIns and TblInsumos, with the same rule for codes missing from the
// catalogue.
int AgregarInsumosPrestacion(int ultimoId, const QString& codigo, bool avisar) {
  return AgregarRelacionados(ultimoId, codigo,
                             QStringLiteral("SELECT a.InsCod, b.InsNom, b.InsFof, b.InsCon "
                                            "FROM TblRelPreIns AS a, TblInsumos AS b "
                                            "WHERE a.PreCod = ? "
                                            "AND a.InsCod = b.InsCod"),
                             2, avisar);
}

// Type 1 reads as "medicamentos" and any other type as "insumos". For example, (2, 3) gives "Se
// agregaron (3) insumos a la lista de selección.".
QString TextoRelacionadosAgregados(int tipo, int cantidad) {
  return QStringLiteral("Se agregaron (%1) %2 a la lista de selección.")
      .arg(cantidad)
      .arg(tipo == 1 ? QStringLiteral("medicamentos") : QStringLiteral("insumos"));
}

void RegistrarSuministroFueraLista(int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                                   const QString& concentracion) {
  QString tabla;
  QString prefijo;
  // The type picks the table and the column prefix. For example, 5 writes InsCod, InsNom, InsFof
  // and InsCon into TblInsumosNoe. Any type other than 4, 5 or 6 throws before anything is
  // written.
  switch (tipo) {
    case 4:
      tabla = QStringLiteral("TblMedicamentosNoe");
      prefijo = QStringLiteral("Med");
      break;
    case 5:
      tabla = QStringLiteral("TblInsumosNoe");
      prefijo = QStringLiteral("Ins");
      break;
    case 6:
      tabla = QStringLiteral("TblReactivosNoe");
      prefijo = QStringLiteral("Rea");
      break;
    default:
      throw std::invalid_argument("RegistrarSuministroFueraLista: tipo fuera de 4, 5 o 6");
  }
  InsertarFila(tabla, {{prefijo + QStringLiteral("Cod"), codigo},
                       {prefijo + QStringLiteral("Nom"), nombre},
                       {prefijo + QStringLiteral("Fof"), forma},
                       {prefijo + QStringLiteral("Con"), concentracion}});
}

void GuardarEstadoPrestacion(int id, int valor) {
  GuardarEstado(QStringLiteral("TblPrestacion"), QStringLiteral("PreId"), QStringLiteral("PreAct"), id, valor);
}

void GuardarEstadoSeleccion(int id, int valor) {
  GuardarEstado(QStringLiteral("TblSeleccion"), QStringLiteral("SelId"), QStringLiteral("SelAct"), id, valor);
}

void GuardarEstadoPrograma(int id, int valor) {
  GuardarEstado(QStringLiteral("TblProgramas"), QStringLiteral("PrgId"), QStringLiteral("PrgAct"), id, valor);
}

void GuardarEstadoBotiquin(int id, int valor) {
  GuardarEstado(QStringLiteral("TblBotiquines"), QStringLiteral("BqsId"), QStringLiteral("BqsAct"), id, valor);
}

// The service must also have its code in TblPrestaciones. Among several matches the lowest PreId
// wins. When nothing matches, IdRegistro keeps its previous value.
bool BuscarPrestacion(const QString& codigo, int financiamiento, int programa) {
  const QVariant id = ValorSql(QStringLiteral("SELECT a.PreId FROM TblPrestacion AS a "
                                              "WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? "
                                              "AND EXISTS (SELECT 1 FROM TblPrestaciones AS b "
                                              "WHERE b.PreCod = a.PreCod) "
                                              "ORDER BY a.PreId LIMIT 1"),
                               {codigo, financiamiento, programa});
  if (id.isNull()) return false;
  IdRegistro = id.toLongLong();
  return true;
}

// Matches by code alone, whatever the type or active flag, and takes the lowest SelId. When
// nothing matches, IdRegistro is left unchanged.
bool BuscarSeleccionCodigo(const QString& codigo) {
  const QVariant id = ValorSql(QStringLiteral("SELECT a.SelId FROM TblSeleccion AS a "
                                              "WHERE a.SelCod = ? "
                                              "ORDER BY a.SelId LIMIT 1"),
                               {codigo});
  if (id.isNull()) return false;
  IdRegistro = id.toLongLong();
  return true;
}
