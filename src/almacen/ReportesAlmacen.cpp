#include "almacen/ReportesAlmacen.h"

#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

// National-list kinds (medicine, supply, reagent) are 1 to 3; the same
// outside the lists 4 to 6.
constexpr int kUltimoTipoLista = 3;

}  // namespace

EntradaBusqueda EntradaDeColumna(const QString& columna) {
  static const QStringList tres{kColSuministro, kColEsencial, kColNoEsencial, kColVencimiento,
                                QStringLiteral("Representante")};
  static const QStringList listas{kColClasificaciones, QStringLiteral("F. / Reposición"),
                                  QStringLiteral("Programa de Salud")};
  if (tres.contains(columna)) return EntradaBusqueda::Tres;
  if (listas.contains(columna)) return EntradaBusqueda::Lista;
  if (columna == QStringLiteral("Fecha de Inventario")) return EntradaBusqueda::Fechas;
  if (columna == QStringLiteral("Valorizado") || columna == QStringLiteral("Sin Cantidad (0)"))
    return EntradaBusqueda::Ninguna;
  return EntradaBusqueda::Texto;
}

void TitularReporte(Grilla& grilla, const FamiliaReporte& familia) {
  const int columnas = int(familia.titulos.size());
  TitularGrilla(grilla, columnas, familia.titulos);
  DimensionarGrilla(grilla, columnas, familia.anchos);
}

ConsultaReporte CargarReporte(Grilla& grilla, const FamiliaReporte& familia, const BusquedaReporte* busqueda,
                              const ContextoReporte& contexto) {
  const ConsultaReporte consulta = familia.consulta(busqueda, contexto);
  const int columnas = familia.columnasConsulta > 0 ? familia.columnasConsulta : int(familia.titulos.size());
  CargarGrilla(grilla, consulta.sql, columnas, busqueda ? familia.mensajeBusqueda : familia.mensajeVacio, true,
               consulta.valores);
  if (familia.despues) familia.despues(grilla, contexto);
  return consulta;
}

std::optional<double> NumeroBusqueda(const QString& texto) { return LeerNumeroEstricto(texto); }

bool CondicionSuministro(const BusquedaReporte& b, const QString& alias, QStringList& condiciones,
                         QVariantList& valores) {
  const QString& columna = b.columna;
  if (columna == kColCodigo) {
    AgregarCondicion(CondicionBusqueda(alias + QStringLiteral(".SelCod"), b.texto, ModoBusqueda::Prefijo),
                     condiciones, valores);
    return true;
  }
  if (columna == kColSuministro || columna == kColEsencial || columna == kColNoEsencial) {
    const QStringList campos{QStringLiteral(".SelNom"), QStringLiteral(".SelFof"), QStringLiteral(".SelCon")};
    for (int i = 0; i < 3; ++i)
      AgregarCondicion(CondicionBusqueda(alias + campos[i], b.textos[size_t(i)], ModoBusqueda::Prefijo), condiciones,
                       valores);
    if (columna == kColEsencial) condiciones << QStringLiteral("%1.SelTip <= %2").arg(alias).arg(kUltimoTipoLista);
    if (columna == kColNoEsencial) condiciones << QStringLiteral("%1.SelTip > %2").arg(alias).arg(kUltimoTipoLista);
    return true;
  }
  if (columna == kColClasificaciones) {
    condiciones << alias + QStringLiteral(".SelCla = 1");
    return true;
  }
  return false;
}

void CondicionSegunCasilla(const QString& columna, const BusquedaReporte& b, QStringList& condiciones,
                           QVariantList& valores) {
  AgregarCondicion(CondicionBusqueda(columna, b.texto, b.mientrasEscribe ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto),
                   condiciones, valores);
}

QString DiaSql(const QString& columna) {
  return QStringLiteral("CAST(CAST(strftime('%d', substr(%1, 1, 10)) AS INTEGER) AS TEXT)").arg(columna);
}
QString MesSql(const QString& columna) {
  return QStringLiteral("CAST(CAST(strftime('%m', substr(%1, 1, 10)) AS INTEGER) AS TEXT)").arg(columna);
}
QString AnioSql(const QString& columna) {
  return QStringLiteral("CAST(CAST(strftime('%Y', substr(%1, 1, 10)) AS INTEGER) AS TEXT)").arg(columna);
}
QString FechaVisibleSql(const QString& columna) {
  return QStringLiteral("CASE WHEN %1 LIKE '____-__-__%' THEN strftime('%d/%m/%Y', substr(%1, 1, 10)) ELSE %1 END")
      .arg(columna);
}

QString OrdenSuministros(const QString& b) {
  return b + QStringLiteral(".SelTip, ") +
         OrdenEspanol(QStringList{b + QStringLiteral(".SelNom"), b + QStringLiteral(".SelFof"),
                                  b + QStringLiteral(".SelCon")});
}

QString Donde(const QStringList& condiciones) {
  return condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
}

}  // namespace almacen
