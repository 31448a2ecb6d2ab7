#include "catalogos/SuministrosFueraLista.h"

#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"

namespace {

// The tables of a kind and the prefix of their columns.
struct TablasTipo {
  QString fueraLista;
  QString nacional;
  QString prefijo;
};

TablasTipo Tablas(int tipo) {
  switch (tipo) {
    case 4:
      return {QStringLiteral("TblMedicamentosNoe"), QStringLiteral("TblMedicamentos"), QStringLiteral("Med")};
    case 5:
      return {QStringLiteral("TblInsumosNoe"), QStringLiteral("TblInsumos"), QStringLiteral("Ins")};
    case 6:
      return {QStringLiteral("TblReactivosNoe"), QStringLiteral("TblReactivos"), QStringLiteral("Rea")};
    default:
      throw std::invalid_argument("la clase de suministro fuera del listado es 4, 5 o 6");
  }
}

// Every row of the table, code first, in the database's order of the three
// texts (the caller orders them again by their folded form).
QList<SuministroFueraLista> LeerTabla(const QString& tabla, const QString& prefijo) {
  const QString sql = QStringLiteral("SELECT a.%1Cod, a.%1Nom, a.%1Fof, a.%1Con FROM %2 AS a "
                                     "ORDER BY a.%1Nom, a.%1Fof, a.%1Con, a.%1Cod")
                          .arg(prefijo, tabla);
  QSqlQuery q = EjecutarSql(sql);
  QList<SuministroFueraLista> filas;
  // A Null column reads as an empty text and does not drop its row.
  while (q.next()) {
    filas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  }
  if (q.lastError().type() != QSqlError::NoError) throw ErrorBaseDatos(q.lastError(), sql);
  return filas;
}

}  // namespace

QList<SuministroFueraLista> BuscarSuministrosFueraLista(int tipo, const QString& nombre, const QString& forma,
                                                        const QString& concentracion, int limite) {
  const TablasTipo t = Tablas(tipo);
  const QString pNombre = PlegarTexto(nombre);
  const QString pForma = PlegarTexto(forma);
  const QString pConcentracion = PlegarTexto(concentracion);

  struct Candidata {
    QString nombre, forma, concentracion;
    SuministroFueraLista fila;
  };
  QList<Candidata> candidatas;
  for (const SuministroFueraLista& fila : LeerTabla(t.fueraLista, t.prefijo)) {
    Candidata c{PlegarTexto(fila.nombre), PlegarTexto(fila.forma), PlegarTexto(fila.concentracion), fila};
    if (c.nombre.startsWith(pNombre) && c.forma.startsWith(pForma) && c.concentracion.startsWith(pConcentracion)) {
      candidatas.append(c);
    }
  }
  // Stable: equal folded texts keep the database's order.
  std::stable_sort(candidatas.begin(), candidatas.end(), [](const Candidata& a, const Candidata& b) {
    return std::tie(a.nombre, a.forma, a.concentracion) < std::tie(b.nombre, b.forma, b.concentracion);
  });
  QList<SuministroFueraLista> resultado;
  for (const Candidata& c : candidatas) {
    if (resultado.size() >= limite) break;
    resultado.append(c.fila);
  }
  return resultado;
}

bool ExisteSuministro(int tipo, ListaSuministros lista, const QString& nombre, const QString& forma,
                      const QString& concentracion) {
  const TablasTipo t = Tablas(tipo);
  const QString pNombre = PlegarTexto(nombre.trimmed());
  const QString pForma = PlegarTexto(forma.trimmed());
  const QString pConcentracion = PlegarTexto(concentracion.trimmed());
  const QString tabla = lista == ListaSuministros::FueraLista ? t.fueraLista : t.nacional;
  const QList<SuministroFueraLista> filas = LeerTabla(tabla, t.prefijo);
  return std::any_of(filas.cbegin(), filas.cend(), [&](const SuministroFueraLista& f) {
    return PlegarTexto(f.nombre.trimmed()) == pNombre && PlegarTexto(f.forma.trimmed()) == pForma &&
           PlegarTexto(f.concentracion.trimmed()) == pConcentracion;
  });
}

QString GuardarSuministroFueraLista(int tipo, const QString& nombre, const QString& forma,
                                    const QString& concentracion) {
  Tablas(tipo);  // refuses a kind that has no off-list table
  PuntoGuardado transaccion;
  const QString codigo = GenerarCodigoFueraLista(tipo);
  RegistrarSuministroFueraLista(tipo, codigo, nombre, forma, concentracion);
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return codigo;
}
