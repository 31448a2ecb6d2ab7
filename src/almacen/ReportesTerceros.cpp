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
// the kind, one row per party (by key) and supply: the party's text
// `nombre` on its table `tablaParte` (alias a, key `clave`), with the key
// after the quantity when `conClave`; the supply's code, name, form and
// strength; the sum. The parties are in the order `ordenParte` (on a), the
// supplies in the reports' supply order. `condicionesParte` are on a,
// `condicionesSuministro` on the supply d (a search is on one or the other,
// so the values are bound as the one condition made them).
//
// The party and the supply are each ranked once over their own small table
// (ROW_NUMBER, the key deciding between names that compare alike), the
// search conditions applied there, and the texts shown are taken along. Each
// document line is given its two ranks as one number, so that the one sort
// that groups the lines (read from the document index that holds the supply
// and the quantity) already leaves the sums in the report's order: no second
// sort of the grouped rows, and no name is read from the tables per row.
// Every line of a group has the same party and supply, so the texts taken
// along are that party's and that supply's.
QString CantidadesPorParte(const QString& nombre, bool conClave, const QString& tablaParte, const QString& clave,
                           const QString& ordenParte, const Documento& doc, const QStringList& condicionesParte,
                           const QStringList& condicionesSuministro) {
  // The two ranks as one number (party rank high, supply rank low): a single
  // integer per line for the sort to compare.
  static const QString orden = QStringLiteral("op.Orden * 4294967296 + os.Orden");
  return QStringLiteral(
             "WITH op AS MATERIALIZED (SELECT a.%1 AS Parte, %2 AS Nombre, ROW_NUMBER() OVER (ORDER BY %3) AS Orden "
             "FROM %4 AS a%5), ")
             .arg(clave, nombre, ordenParte, tablaParte, Donde(condicionesParte)) +
         QStringLiteral(
             "os AS MATERIALIZED (SELECT d.SelId, d.SelCod, d.SelNom, d.SelFof, d.SelCon, ROW_NUMBER() OVER (ORDER "
             "BY ") +
         OrdenSuministrosTotal(QStringLiteral("d")) + QStringLiteral(") AS Orden FROM TblSeleccion AS d") +
         Donde(condicionesSuministro) +
         QStringLiteral(
             ") SELECT op.Nombre, os.SelCod, os.SelNom, os.SelFof, os.SelCon, SUM(c.%1)%2 FROM TblMovimiento AS c "
             "CROSS JOIN %3 AS b ON b.%4 = c.%4 CROSS JOIN op ON op.Parte = b.%5 CROSS JOIN os ON os.SelId = c.SelId "
             "WHERE c.%4 > 0 GROUP BY %6 ORDER BY %6")
             .arg(doc.cantidad, conClave ? QStringLiteral(", op.Parte") : QString(), doc.tabla, doc.clave, clave,
                  orden);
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
    QStringList parte, suministro;
    QVariantList valores;
    if (b && !CondicionSuministro(*b, QStringLiteral("d"), suministro, valores) && b->columna == titulo)
      Prefijo(QStringLiteral("a.%1Nom").arg(p), b->texto, parte, valores);
    return ConsultaReporte{
        CantidadesPorParte(QStringLiteral("a.%1Nom").arg(p), true, tabla, p + QStringLiteral("Id"),
                           OrdenEspanol(QStringLiteral("a.%1Nom").arg(p)) + QStringLiteral(", a.%1Id").arg(p), doc,
                           parte, suministro),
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
    QStringList parte, suministro;
    QVariantList valores;
    if (b && !CondicionSuministro(*b, QStringLiteral("d"), suministro, valores) &&
        b->columna == QStringLiteral("Representante")) {
      Prefijo(QStringLiteral("a.RepNom"), b->textos[0], parte, valores);
      Prefijo(QStringLiteral("a.RepApe"), b->textos[1], parte, valores);
      Prefijo(QStringLiteral("a.RepApm"), b->textos[2], parte, valores);
    }
    return ConsultaReporte{
        CantidadesPorParte(QStringLiteral("a.RepNom || ' ' || a.RepApe || ' ' || a.RepApm"), false,
                           QStringLiteral("TblRepresentantes"), QStringLiteral("RepId"),
                           OrdenEspanol(QStringList{QStringLiteral("a.RepApe"), QStringLiteral("a.RepApm"),
                                                    QStringLiteral("a.RepNom")}) +
                               QStringLiteral(", a.RepId"),
                           doc, parte, suministro),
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
