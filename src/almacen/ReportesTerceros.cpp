// The reports on the parties named on stock documents, nine variants under
// three keys of the storage report window:
//
// - "AlmRepPro" (suppliers): "Lista", "Entradas" (quantities received per
//   supplier and supply), "Positivos" (positive adjustments);
// - "AlmRepRec" (receivers): "Lista", "Negativos";
// - "AlmRepRep" (representatives): "Lista", "Entradas", "Positivos",
//   "Negativos".
//
// The lists mark in pink the parties registered with incomplete data (their
// mark 0); the marks are removed before a list prints. The supplier and
// receiver quantity reports carry the party's key in a hidden last column,
// from which a double-click opens that party's documents. The
// representative quantity reports group by the representative (two
// namesakes are two rows) and show the names; the representative list
// keeps a representative whose department, profession or post has no row.
// The placeholder parties of key 0 are listed and counted.

#include "almacen/CondicionesReporte.h"
#include "almacen/FamiliasReporteAlmacen.h"

#include "datos/Busqueda.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

void Prefijo(const QString& campo, const QString& texto, QStringList& condiciones, QVariantList& valores) {
  AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
}

// ---- The supplier and receiver lists ---------------------------------------------------------

FamiliaReporte ListaProveedoresOReceptores(const QString& p, const QString& tabla, const QString& nombre) {
  FamiliaReporte r;
  r.columnas = [](const EstadoReporteAlmacen&) {
    return QStringList{QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
                       QStringLiteral("Teléfono Fax"), QStringLiteral("Correo Electrónico")};
  };
  r.columnaInicial = 0;
  r.titular = [=](const EstadoReporteAlmacen&) {
    return DisenoGrillaReporte{
        QStringList{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Dirección"),
                    QStringLiteral("Teléfono"), QStringLiteral("Teléfono Fax"), QStringLiteral("Correo Electrónico"),
                    QStringLiteral("Sts")},
        QList<int>{900, 4000, 4450, 1200, 1200, 3000, 0}};
  };
  r.mensajeVacio = QStringLiteral("No hay %1 registrados.").arg(nombre);
  r.mensajeVacioBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(nombre);
  r.consultar = [p, tabla](const EstadoReporteAlmacen&, const BusquedaReporte* b) {
    QStringList condiciones{p + QStringLiteral("Act = 1")};
    QVariantList valores;
    if (b) {
      static const QStringList columnas{QStringLiteral("Nombre"), QStringLiteral("Dirección"),
                                        QStringLiteral("Teléfono"), QStringLiteral("Teléfono Fax"),
                                        QStringLiteral("Correo Electrónico")};
      static const QStringList campos{QStringLiteral("Nom"), QStringLiteral("Dir"), QStringLiteral("Tel"),
                                      QStringLiteral("Fax"), QStringLiteral("Cor")};
      const int i = int(columnas.indexOf(b->columna));
      if (i >= 0) Prefijo(p + campos[i], b->texto, condiciones, valores);
    }
    return ConsultaReporte{
        QStringLiteral("SELECT %1Id, %1Nom, %1Dir, %1Tel, %1Fax, %1Cor, %1Sts FROM %2").arg(p, tabla) +
            Donde(condiciones) + QStringLiteral(" ORDER BY ") + OrdenEspanol(p + QStringLiteral("Nom")),
        valores};
  };
  r.completar = [](Grilla& g, EstadoReporteAlmacen&, const BusquedaReporte*) { MarcarFilasSinValor(g, 6); };
  return r;
}

// ---- The representative list --------------------------------------------------------------

FamiliaReporte ListaRepresentantes() {
  FamiliaReporte r;
  r.columnas = [](const EstadoReporteAlmacen&) {
    return QStringList{QStringLiteral("Representante"), QStringLiteral("Documento de Identidad"),
                       QStringLiteral("Profesión"),     QStringLiteral("Cargo"),
                       QStringLiteral("Celular"),       QStringLiteral("Correo Electrónico")};
  };
  r.columnaInicial = 0;
  r.titular = [=](const EstadoReporteAlmacen&) {
    return DisenoGrillaReporte{
        QStringList{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                    QStringLiteral("Doc. de Identidad"), QStringLiteral("Profesión"), QStringLiteral("Cargo"),
                    QStringLiteral("Celular"), QStringLiteral("Correo Electrónico"), QStringLiteral("Sts")},
        QList<int>{900, 2000, 3000, 1500, 1700, 1650, 1000, 3000, 0}};
  };
  r.mensajeVacio = QStringLiteral("No hay representantes registrados.");
  r.mensajeVacioBusqueda = QStringLiteral("No hay representantes con esa búsqueda.");
  r.consultar = [](const EstadoReporteAlmacen&, const BusquedaReporte* b) {
    QStringList condiciones{QStringLiteral("a.RepId > 0"), QStringLiteral("a.RepAct = 1")};
    QVariantList valores;
    if (b) {
      const QString& col = b->columna;
      if (col == QStringLiteral("Representante")) {
        Prefijo(QStringLiteral("a.RepNom"), b->textos[0], condiciones, valores);
        Prefijo(QStringLiteral("a.RepApe"), b->textos[1], condiciones, valores);
        Prefijo(QStringLiteral("a.RepApm"), b->textos[2], condiciones, valores);
      } else if (col == QStringLiteral("Documento de Identidad")) {
        Prefijo(QStringLiteral("a.RepIde"), b->texto, condiciones, valores);
      } else if (col == QStringLiteral("Profesión")) {
        Prefijo(QStringLiteral("c.PrfNom"), b->texto, condiciones, valores);
      } else if (col == QStringLiteral("Cargo")) {
        Prefijo(QStringLiteral("d.CarNom"), b->texto, condiciones, valores);
      } else if (col == QStringLiteral("Celular")) {
        Prefijo(QStringLiteral("a.RepCel"), b->texto, condiciones, valores);
      } else if (col == QStringLiteral("Correo Electrónico")) {
        Prefijo(QStringLiteral("a.RepCor"), b->texto, condiciones, valores);
      }
    }
    // Outer joins: a representative whose department, profession or post
    // has no row is listed all the same.
    return ConsultaReporte{
        QStringLiteral(
            "SELECT a.RepId, a.RepNom, a.RepApe || ' ' || a.RepApm, a.RepIde || ' ' || IFNULL(e.DepSgs, ''), "
            "c.PrfNom, d.CarNom, a.RepCel, a.RepCor, a.RepSts FROM TblRepresentantes AS a "
            "LEFT JOIN TblDepartamentos AS e ON a.DepCod = e.DepCod "
            "LEFT JOIN TblProfesiones AS c ON a.PrfId = c.PrfId "
            "LEFT JOIN TblCargos AS d ON a.CarId = d.CarId") +
            Donde(condiciones) + QStringLiteral(" ORDER BY ") +
            OrdenEspanol(
                QStringList{QStringLiteral("a.RepApe"), QStringLiteral("a.RepApm"), QStringLiteral("a.RepNom")}),
        valores};
  };
  r.completar = [](Grilla& g, EstadoReporteAlmacen&, const BusquedaReporte*) { MarcarFilasSinValor(g, 8); };
  return r;
}

// ---- The quantity reports ------------------------------------------------------------------

// One kind of document: its header table, key and quantity column.
struct Documento {
  QString tabla;     // TblEntradas, TblPositivos, TblNegativos
  QString clave;     // EntId, PosId, NegId
  QString cantidad;  // MovEnt, MovPos, MovNeg
};

const Documento kEntradas{QStringLiteral("TblEntradas"), QStringLiteral("EntId"), QStringLiteral("MovEnt")};
const Documento kPositivos{QStringLiteral("TblPositivos"), QStringLiteral("PosId"), QStringLiteral("MovPos")};
const Documento kNegativos{QStringLiteral("TblNegativos"), QStringLiteral("NegId"), QStringLiteral("MovNeg")};

// The quantity of each supply that went through each party's documents of
// the kind: `columnas` are the report's columns before the quantity, on the
// party `a` (its table `tablaParte` with key `clave`) and the supply `d`;
// `despues` those after it; `ordenParte` the parties' order on the alias p.
// The sums are taken by the keys first, from the document index that holds
// the supply and the quantity; the party and the supply are each ranked once
// over their own table (ROW_NUMBER, the key deciding between names that
// compare alike), so that the sums sort by two numbers rather than by names
// compared for every pair of rows. The joins are written in the order they
// run (CROSS JOIN): the sums lead and are read as they come out of their
// grouping, rather than first written whole into a temporary table; the
// party and the supply follow (a search on them drops a row before its
// ranks are looked up).
QString CantidadesPorParte(const QString& columnas, const QString& despues, const QString& tablaParte,
                           const QString& clave, const QString& ordenParte, const Documento& doc,
                           const QStringList& condiciones) {
  return QStringLiteral(
             "SELECT %1, x.Cantidad%2 FROM (SELECT b.%3 AS Parte, c.SelId AS SelId, SUM(c.%4) AS Cantidad "
             "FROM %5 AS b JOIN TblMovimiento AS c ON b.%6 = c.%6 WHERE c.%6 > 0 GROUP BY b.%3, c.SelId) AS x "
             "CROSS JOIN %7 AS a ON a.%3 = x.Parte CROSS JOIN TblSeleccion AS d ON d.SelId = x.SelId "
             "CROSS JOIN (SELECT p.%3, ROW_NUMBER() OVER (ORDER BY %8) AS Orden FROM %7 AS p) AS op "
             "ON op.%3 = x.Parte CROSS JOIN (SELECT s.SelId, ROW_NUMBER() OVER (ORDER BY ")
             .arg(columnas, despues, clave, doc.cantidad, doc.tabla, doc.clave, tablaParte, ordenParte) +
         OrdenSuministrosTotal(QStringLiteral("s")) +
         QStringLiteral(") AS Orden FROM TblSeleccion AS s) AS os ON os.SelId = x.SelId") + Donde(condiciones) +
         QStringLiteral(" ORDER BY op.Orden, os.Orden");
}

// The supply columns of the six reports' search (the party's column first).
QStringList ColumnasCantidades(const QString& parte) {
  return {parte, kColCodigo, kColSuministro, kColEsencial, kColNoEsencial, kColClasificaciones};
}

// The supplier's or receiver's quantities: p "Pro" or "Rec".
FamiliaReporte CantidadesParte(const QString& p, const QString& tabla, const QString& titulo, const QString& nombre,
                               const Documento& doc) {
  FamiliaReporte r;
  r.columnas = [=](const EstadoReporteAlmacen&) { return ColumnasCantidades(titulo); };
  r.columnaInicial = 0;
  r.titular = [=](const EstadoReporteAlmacen&) {
    return DisenoGrillaReporte{
        QStringList{titulo, QStringLiteral("Código"), QStringLiteral("Suministro"),
                    QStringLiteral("Forma Farmacéutica/Present."), QStringLiteral("Concentración/Unidad de M."),
                    QStringLiteral("Cantidad"), p + QStringLiteral("Id")},
        QList<int>{4000, 900, 4000, 2500, 2350, 1000, 0}};
  };
  r.mensajeVacio = QStringLiteral("No hay %1/suministros registrados.").arg(nombre);
  r.mensajeVacioBusqueda = QStringLiteral("No hay %1/suministros con esa búsqueda.").arg(nombre);
  r.consultar = [p, tabla, titulo, doc](const EstadoReporteAlmacen&, const BusquedaReporte* b) {
    QStringList condiciones;
    QVariantList valores;
    if (b && !CondicionSuministro(*b, QStringLiteral("d"), condiciones, valores) && b->columna == titulo)
      Prefijo(QStringLiteral("a.%1Nom").arg(p), b->texto, condiciones, valores);
    return ConsultaReporte{
        CantidadesPorParte(QStringLiteral("a.%1Nom, d.SelCod, d.SelNom, d.SelFof, d.SelCon").arg(p),
                           QStringLiteral(", a.%1Id").arg(p), tabla, p + QStringLiteral("Id"),
                           OrdenEspanol(QStringLiteral("p.%1Nom").arg(p)) + QStringLiteral(", p.%1Id").arg(p), doc,
                           condiciones),
        valores};
  };
  return r;
}

// The representatives' quantities, one row per representative (by key) and
// supply.
FamiliaReporte CantidadesRepresentantes(const Documento& doc) {
  FamiliaReporte r;
  r.columnas = [=](const EstadoReporteAlmacen&) { return ColumnasCantidades(QStringLiteral("Representante")); };
  r.columnaInicial = 0;
  r.titular = [=](const EstadoReporteAlmacen&) {
    return DisenoGrillaReporte{
        QStringList{QStringLiteral("Representante"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                    QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Cantidad")},
        QList<int>{4000, 900, 4000, 2500, 2350, 1000}};
  };
  r.mensajeVacio = QStringLiteral("No hay representante/suministros registrados.");
  r.mensajeVacioBusqueda = QStringLiteral("No hay representante/suministros con esa búsqueda.");
  r.consultar = [doc](const EstadoReporteAlmacen&, const BusquedaReporte* b) {
    QStringList condiciones;
    QVariantList valores;
    if (b && !CondicionSuministro(*b, QStringLiteral("d"), condiciones, valores) &&
        b->columna == QStringLiteral("Representante")) {
      Prefijo(QStringLiteral("a.RepNom"), b->textos[0], condiciones, valores);
      Prefijo(QStringLiteral("a.RepApe"), b->textos[1], condiciones, valores);
      Prefijo(QStringLiteral("a.RepApm"), b->textos[2], condiciones, valores);
    }
    return ConsultaReporte{
        CantidadesPorParte(QStringLiteral("a.RepNom || ' ' || a.RepApe || ' ' || a.RepApm, d.SelCod, d.SelNom, "
                                          "d.SelFof, d.SelCon"),
                           QString(), QStringLiteral("TblRepresentantes"), QStringLiteral("RepId"),
                           OrdenEspanol(QStringList{QStringLiteral("p.RepApe"), QStringLiteral("p.RepApm"),
                                                    QStringLiteral("p.RepNom")}) +
                               QStringLiteral(", p.RepId"),
                           doc, condiciones),
        valores};
  };
  return r;
}

}  // namespace

const FamiliaReporte& FamiliaListaProveedores() {
  static const FamiliaReporte f = ListaProveedoresOReceptores(QStringLiteral("Pro"), QStringLiteral("TblProveedores"),
                                                              QStringLiteral("proveedores"));
  return f;
}
const FamiliaReporte& FamiliaProveedoresEntradas() {
  static const FamiliaReporte f = CantidadesParte(QStringLiteral("Pro"), QStringLiteral("TblProveedores"),
                                                  QStringLiteral("Proveedor"), QStringLiteral("proveedor"), kEntradas);
  return f;
}
const FamiliaReporte& FamiliaProveedoresPositivos() {
  static const FamiliaReporte f = CantidadesParte(QStringLiteral("Pro"), QStringLiteral("TblProveedores"),
                                                  QStringLiteral("Proveedor"), QStringLiteral("proveedor"), kPositivos);
  return f;
}
const FamiliaReporte& FamiliaListaReceptores() {
  static const FamiliaReporte f =
      ListaProveedoresOReceptores(QStringLiteral("Rec"), QStringLiteral("TblReceptores"), QStringLiteral("receptores"));
  return f;
}
const FamiliaReporte& FamiliaReceptoresNegativos() {
  static const FamiliaReporte f = CantidadesParte(QStringLiteral("Rec"), QStringLiteral("TblReceptores"),
                                                  QStringLiteral("Receptor"), QStringLiteral("receptor"), kNegativos);
  return f;
}
const FamiliaReporte& FamiliaListaRepresentantes() {
  static const FamiliaReporte f = ListaRepresentantes();
  return f;
}
const FamiliaReporte& FamiliaRepresentantesEntradas() {
  static const FamiliaReporte f = CantidadesRepresentantes(kEntradas);
  return f;
}
const FamiliaReporte& FamiliaRepresentantesPositivos() {
  static const FamiliaReporte f = CantidadesRepresentantes(kPositivos);
  return f;
}
const FamiliaReporte& FamiliaRepresentantesNegativos() {
  static const FamiliaReporte f = CantidadesRepresentantes(kNegativos);
  return f;
}

}  // namespace almacen
