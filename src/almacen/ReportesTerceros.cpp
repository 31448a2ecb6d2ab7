#include "almacen/ReportesTerceros.h"

#include "datos/Busqueda.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

const QString kPro = QStringLiteral("AlmRepPro");
const QString kRec = QStringLiteral("AlmRepRec");
const QString kRep = QStringLiteral("AlmRepRep");

void Prefijo(const QString& campo, const QString& texto, QStringList& condiciones, QVariantList& valores) {
  AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
}

// ---- The supplier and receiver lists ---------------------------------------------------------

FamiliaReporte ListaProveedoresOReceptores(const QString& p, const QString& tabla, const QString& nombre) {
  FamiliaReporte r;
  r.columnas = {QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
                QStringLiteral("Teléfono Fax"), QStringLiteral("Correo Electrónico")};
  r.columnaInicial = 0;
  r.titulos = {QStringLiteral("Código"),       QStringLiteral("Nombre"),
               QStringLiteral("Dirección"),    QStringLiteral("Teléfono"),
               QStringLiteral("Teléfono Fax"), QStringLiteral("Correo Electrónico"),
               QStringLiteral("Sts")};
  r.anchos = {900, 4000, 4450, 1200, 1200, 3000, 0};
  r.mensajeVacio = QStringLiteral("No hay %1 registrados.").arg(nombre);
  r.mensajeBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(nombre);
  r.consulta = [p, tabla](const BusquedaReporte* b, const ContextoReporte&) {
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
    return ConsultaReporte{QStringLiteral("SELECT %1Id, %1Nom, %1Dir, %1Tel, %1Fax, %1Cor, %1Sts FROM %2").arg(p, tabla) +
                               Donde(condiciones) + QStringLiteral(" ORDER BY ") + OrdenEspanol(p + QStringLiteral("Nom")),
                           valores};
  };
  r.despues = [](Grilla& g, const ContextoReporte&) { MarcarFilasSinValor(g, 6); };
  r.quitarColoresAlImprimir = true;
  return r;
}

// ---- The representative list --------------------------------------------------------------

FamiliaReporte ListaRepresentantes() {
  FamiliaReporte r;
  r.columnas = {QStringLiteral("Representante"), QStringLiteral("Documento de Identidad"), QStringLiteral("Profesión"),
                QStringLiteral("Cargo"), QStringLiteral("Celular"), QStringLiteral("Correo Electrónico")};
  r.columnaInicial = 0;
  r.titulos = {QStringLiteral("Código"),  QStringLiteral("Nombre"),   QStringLiteral("Apellidos"),
               QStringLiteral("Doc. de Identidad"), QStringLiteral("Profesión"), QStringLiteral("Cargo"),
               QStringLiteral("Celular"), QStringLiteral("Correo Electrónico"), QStringLiteral("Sts")};
  r.anchos = {900, 2000, 3000, 1500, 1700, 1650, 1000, 3000, 0};
  r.mensajeVacio = QStringLiteral("No hay representantes registrados.");
  r.mensajeBusqueda = QStringLiteral("No hay representantes con esa búsqueda.");
  r.consulta = [](const BusquedaReporte* b, const ContextoReporte&) {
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
        QStringLiteral("SELECT a.RepId, a.RepNom, a.RepApe || ' ' || a.RepApm, a.RepIde || ' ' || IFNULL(e.DepSgs, ''), "
                       "c.PrfNom, d.CarNom, a.RepCel, a.RepCor, a.RepSts FROM TblRepresentantes AS a "
                       "LEFT JOIN TblDepartamentos AS e ON a.DepCod = e.DepCod "
                       "LEFT JOIN TblProfesiones AS c ON a.PrfId = c.PrfId "
                       "LEFT JOIN TblCargos AS d ON a.CarId = d.CarId") +
            Donde(condiciones) + QStringLiteral(" ORDER BY ") +
            OrdenEspanol(QStringList{QStringLiteral("a.RepApe"), QStringLiteral("a.RepApm"), QStringLiteral("a.RepNom")}),
        valores};
  };
  r.despues = [](Grilla& g, const ContextoReporte&) { MarcarFilasSinValor(g, 8); };
  r.quitarColoresAlImprimir = true;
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

// The supply columns of the six reports' search (the party's column first).
QStringList ColumnasCantidades(const QString& parte) {
  return {parte, kColCodigo, kColSuministro, kColEsencial, kColNoEsencial, kColClasificaciones};
}


// The supplier's or receiver's quantities: p "Pro" or "Rec".
FamiliaReporte CantidadesParte(const QString& p, const QString& tabla, const QString& titulo, const QString& nombre,
                               const Documento& doc) {
  FamiliaReporte r;
  r.columnas = ColumnasCantidades(titulo);
  r.columnaInicial = 0;
  r.titulos = {titulo,
               QStringLiteral("Código"),
               QStringLiteral("Suministro"),
               QStringLiteral("Forma Farmacéutica/Present."),
               QStringLiteral("Concentración/Unidad de M."),
               QStringLiteral("Cantidad"),
               p + QStringLiteral("Id")};
  r.anchos = {4000, 900, 4000, 2500, 2350, 1000, 0};
  r.mensajeVacio = QStringLiteral("No hay %1/suministros registrados.").arg(nombre);
  r.mensajeBusqueda = QStringLiteral("No hay %1/suministros con esa búsqueda.").arg(nombre);
  r.consulta = [p, tabla, titulo, doc](const BusquedaReporte* b, const ContextoReporte&) {
    QStringList condiciones{QStringLiteral("c.%1 > 0").arg(doc.clave)};
    QVariantList valores;
    if (b && !CondicionSuministro(*b, QStringLiteral("d"), condiciones, valores) && b->columna == titulo)
      Prefijo(QStringLiteral("a.%1Nom").arg(p), b->texto, condiciones, valores);
    return ConsultaReporte{
        QStringLiteral("SELECT a.%1Nom, d.SelCod, d.SelNom, d.SelFof, d.SelCon, SUM(c.%2), a.%1Id "
                       "FROM %3 AS a JOIN %4 AS b ON a.%1Id = b.%1Id JOIN TblMovimiento AS c ON b.%5 = c.%5 "
                       "JOIN TblSeleccion AS d ON c.SelId = d.SelId")
                .arg(p, doc.cantidad, tabla, doc.tabla, doc.clave) +
            Donde(condiciones) +
            QStringLiteral(" GROUP BY a.%1Nom, d.SelTip, d.SelCod, d.SelNom, d.SelFof, d.SelCon, a.%1Id ORDER BY ")
                .arg(p) +
            OrdenEspanol(QStringLiteral("a.%1Nom").arg(p)) + QStringLiteral(", ") + OrdenSuministros(QStringLiteral("d")) +
            QStringLiteral(", a.%1Id").arg(p),
        valores};
  };
  return r;
}

// The representatives' quantities, one row per representative (by key) and
// supply.
FamiliaReporte CantidadesRepresentantes(const Documento& doc) {
  FamiliaReporte r;
  r.columnas = ColumnasCantidades(QStringLiteral("Representante"));
  r.columnaInicial = 0;
  r.titulos = {QStringLiteral("Representante"), QStringLiteral("Código"),     QStringLiteral("Suministro"),
               QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Cantidad")};
  r.anchos = {4000, 900, 4000, 2500, 2350, 1000};
  r.mensajeVacio = QStringLiteral("No hay representante/suministros registrados.");
  r.mensajeBusqueda = QStringLiteral("No hay representante/suministros con esa búsqueda.");
  r.consulta = [doc](const BusquedaReporte* b, const ContextoReporte&) {
    QStringList condiciones{QStringLiteral("c.%1 > 0").arg(doc.clave)};
    QVariantList valores;
    if (b && !CondicionSuministro(*b, QStringLiteral("d"), condiciones, valores) &&
        b->columna == QStringLiteral("Representante")) {
      Prefijo(QStringLiteral("a.RepNom"), b->textos[0], condiciones, valores);
      Prefijo(QStringLiteral("a.RepApe"), b->textos[1], condiciones, valores);
      Prefijo(QStringLiteral("a.RepApm"), b->textos[2], condiciones, valores);
    }
    return ConsultaReporte{
        QStringLiteral("SELECT a.RepNom || ' ' || a.RepApe || ' ' || a.RepApm, d.SelCod, d.SelNom, d.SelFof, "
                       "d.SelCon, SUM(c.%1) FROM TblRepresentantes AS a JOIN %2 AS b ON a.RepId = b.RepId "
                       "JOIN TblMovimiento AS c ON b.%3 = c.%3 JOIN TblSeleccion AS d ON c.SelId = d.SelId")
                .arg(doc.cantidad, doc.tabla, doc.clave) +
            Donde(condiciones) +
            QStringLiteral(" GROUP BY a.RepId, a.RepApe, a.RepApm, a.RepNom, d.SelTip, d.SelCod, d.SelNom, d.SelFof, "
                           "d.SelCon ORDER BY ") +
            OrdenEspanol(QStringList{QStringLiteral("a.RepApe"), QStringLiteral("a.RepApm"), QStringLiteral("a.RepNom")}) +
            QStringLiteral(", a.RepId, ") + OrdenSuministros(QStringLiteral("d")),
        valores};
  };
  return r;
}

FamiliaReporte ConImpresion(FamiliaReporte r, const QString& clave, const char* sufijo) {
  r.plantilla = QStringLiteral("\\Reportes\\%1%2.kvx").arg(clave, QLatin1String(sufijo));
  r.claveImpresion = clave;
  return r;
}

}  // namespace

const FamiliaReporte* FamiliaTerceros(const QString& clave, const QString& variante) {
  static const FamiliaReporte proLista = ConImpresion(
      ListaProveedoresOReceptores(QStringLiteral("Pro"), QStringLiteral("TblProveedores"), QStringLiteral("proveedores")),
      kPro, "Lis");
  static const FamiliaReporte proEntradas = ConImpresion(
      CantidadesParte(QStringLiteral("Pro"), QStringLiteral("TblProveedores"), QStringLiteral("Proveedor"),
                      QStringLiteral("proveedor"), kEntradas),
      kPro, "Ent");
  static const FamiliaReporte proPositivos = ConImpresion(
      CantidadesParte(QStringLiteral("Pro"), QStringLiteral("TblProveedores"), QStringLiteral("Proveedor"),
                      QStringLiteral("proveedor"), kPositivos),
      kPro, "Pos");
  static const FamiliaReporte recLista = ConImpresion(
      ListaProveedoresOReceptores(QStringLiteral("Rec"), QStringLiteral("TblReceptores"), QStringLiteral("receptores")),
      kRec, "Lis");
  static const FamiliaReporte recNegativos = ConImpresion(
      CantidadesParte(QStringLiteral("Rec"), QStringLiteral("TblReceptores"), QStringLiteral("Receptor"),
                      QStringLiteral("receptor"), kNegativos),
      kRec, "Neg");
  static const FamiliaReporte repLista = ConImpresion(ListaRepresentantes(), kRep, "Lis");
  static const FamiliaReporte repEntradas = ConImpresion(CantidadesRepresentantes(kEntradas), kRep, "Ent");
  static const FamiliaReporte repPositivos = ConImpresion(CantidadesRepresentantes(kPositivos), kRep, "Pos");
  static const FamiliaReporte repNegativos = ConImpresion(CantidadesRepresentantes(kNegativos), kRep, "Neg");
  if (clave == kPro) {
    if (variante == kVarLista) return &proLista;
    if (variante == kVarEntradas) return &proEntradas;
    if (variante == kVarPositivos) return &proPositivos;
  } else if (clave == kRec) {
    if (variante == kVarLista) return &recLista;
    if (variante == kVarNegativos) return &recNegativos;
  } else if (clave == kRep) {
    if (variante == kVarLista) return &repLista;
    if (variante == kVarEntradas) return &repEntradas;
    if (variante == kVarPositivos) return &repPositivos;
    if (variante == kVarNegativos) return &repNegativos;
  }
  return nullptr;
}

QString ListaDesgloseTerceros(const QString& clave, const QString& variante) {
  if (clave == kPro && variante == kVarEntradas) return QStringLiteral("ListaProveedorEntradas");
  if (clave == kPro && variante == kVarPositivos) return QStringLiteral("ListaProveedorPositivos");
  if (clave == kRec && variante == kVarNegativos) return QStringLiteral("ListaProveedorNegativos");
  return {};
}

int TerceroDeFila(const Grilla& grilla, int fila) {
  if (fila < 1 || fila >= grilla.Rows() || grilla.Cols() < 7) return 0;
  return int(LeerNumeroFlexible(grilla.TextMatrix(fila, 6)));
}

}  // namespace almacen
