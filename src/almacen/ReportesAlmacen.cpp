/*
 * Describes the store's reports by key and answers the report window's questions about each.
 * ClavesReporteAlmacen holds the static list of keys, titles and follow-up questions,
 * BuscarClaveReporte finds an entry in it, and FamiliaDeReporte maps a key (plus the option, for
 * reports that ask one) to the family that builds the grid. LlenarReporte runs a family's
 * statement and completion into the grid. Separate lookups give the search column kind, legend,
 * double-click target and print template, each returning an empty value or null for an unknown
 * key. The helpers at the end build shared supply conditions, the WHERE clause, a totals row and
 * two-decimal value columns.
 */
#include "almacen/ReportesAlmacen.h"

#include <QHash>

#include "almacen/FamiliasReporteAlmacen.h"
#include "datos/Busqueda.h"
#include "datos/CargaPorPartes.h"
#include "datos/Consultas.h"
#include "datos/GeneralCostos.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

// The totals row's back colour (&HC07000).
constexpr ColorVb kAzulTotales = 0xC07000;

// Group prefixes: Titulo adds kTituloReportesAlmacen in front, so "Entradas" of the first group
// reads "… > Gestión de Movimientos > Entradas".
const QString kGmo = QStringLiteral("Gestión de Movimientos > ");
const QString kGco = QStringLiteral("Gestión de Costos > ");
const QString kPmo = QStringLiteral("Periodo de Movimientos > ");

QString Titulo(const QString& resto) { return kTituloReportesAlmacen + QStringLiteral(" > ") + resto; }

ClaveReporteAlmacen Simple(const char* clave, const QString& resto) {
  // Asks nothing after the report is chosen; the menu, its title and options stay empty.
  return {QString::fromUtf8(clave), Titulo(resto), PreguntaNuevo::Nada, {}, {}, {}};
}

ClaveReporteAlmacen PorFuente(const char* clave, const QString& resto) {
  // Asks for a source before running; no option menu.
  return {QString::fromUtf8(clave), Titulo(resto), PreguntaNuevo::Fuente, {}, {}, {}};
}

ClaveReporteAlmacen PorOpcion(const char* clave, const QString& resto, const char* menu, QList<OpcionNuevo> opciones) {
  // The option menu reuses the report's full title as its own title, and the options are moved
  // into the entry.
  return {QString::fromUtf8(clave), Titulo(resto), PreguntaNuevo::Opcion,
          QString::fromUtf8(menu),  Titulo(resto), std::move(opciones)};
}

}  // namespace

const QList<ClaveReporteAlmacen>& ClavesReporteAlmacen() {
  // Built once on first call; as a function-local static it lives to program end, so the pointers
  // BuscarClaveReporte returns into it stay valid.
  static const QList<ClaveReporteAlmacen> claves{
      Simple("AlmRepIni", QStringLiteral("Inventario Físico Inicial")),
      PorFuente("AlmRepGmoEnt", kGmo + QStringLiteral("Entradas")),
      PorFuente("AlmRepGmoPos", kGmo + QStringLiteral("Ajustes Positivos")),
      PorFuente("AlmRepGmoNeg", kGmo + QStringLiteral("Ajustes Negativos")),
      PorFuente("AlmRepGmoCon", kGmo + QStringLiteral("Consumos")),
      PorFuente("AlmRepGcoEnt", kGco + QStringLiteral("Entradas")),
      PorFuente("AlmRepGcoPos", kGco + QStringLiteral("Ajustes Positivos")),
      PorFuente("AlmRepGcoNeg", kGco + QStringLiteral("Ajustes Negativos")),
      PorFuente("AlmRepGcoCon", kGco + QStringLiteral("Consumos")),
      PorFuente("AlmRepPmoEnt", kPmo + QStringLiteral("Entradas")),
      PorFuente("AlmRepPmoPos", kPmo + QStringLiteral("Ajustes Positivos")),
      PorFuente("AlmRepPmoNeg", kPmo + QStringLiteral("Ajustes Negativos")),
      PorFuente("AlmRepPmoCon", kPmo + QStringLiteral("Consumos")),
      Simple("AlmRepSdo", QStringLiteral("Saldos")),
      Simple("AlmRepLot", QStringLiteral("Lotes")),
      PorOpcion("AlmRepCos", QStringLiteral("Costos"), "MnuCos",
                {{QStringLiteral("Lote"), QStringLiteral("Lote")},
                 {QStringLiteral("Promedio"), QStringLiteral("Promedio")},
                 {QStringLiteral("Valorizado"), QStringLiteral("Valorizado")},
                 {QStringLiteral("Venta"), QStringLiteral("Venta")}}),
      Simple("AlmRepVid", QStringLiteral("Vida Útil")),
      Simple("AlmRepDis", QStringLiteral("Disponibilidad")),
      Simple("AlmRepInv", QStringLiteral("Inventario Físico")),
      PorOpcion("AlmRepPro", QStringLiteral("Proveedores"), "MnuPro",
                {{QStringLiteral("Lista"), QStringLiteral("Lista")},
                 {QStringLiteral("Entradas"), QStringLiteral("Entradas")},
                 {QStringLiteral("Positivos"), QStringLiteral("Ajustes Positivos")}}),
      PorOpcion("AlmRepRec", QStringLiteral("Receptores"), "MnuRec",
                {{QStringLiteral("Lista"), QStringLiteral("Lista")},
                 {QStringLiteral("Negativos"), QStringLiteral("Ajustes Negativos")}}),
      PorOpcion("AlmRepRep", QStringLiteral("Representantes"), "MnuRep",
                {{QStringLiteral("Lista"), QStringLiteral("Lista")},
                 {QStringLiteral("Entradas"), QStringLiteral("Entradas")},
                 {QStringLiteral("Positivos"), QStringLiteral("Ajustes Positivos")},
                 {QStringLiteral("Negativos"), QStringLiteral("Ajustes Negativos")}}),
  };
  return claves;
}

const ClaveReporteAlmacen* BuscarClaveReporte(const QString& clave) {
  // A linear search in list order that returns the first entry with the exact key.
  for (const ClaveReporteAlmacen& c : ClavesReporteAlmacen())
    if (c.clave == clave) return &c;
  return nullptr;
}

const FamiliaReporte* FamiliaDeReporte(const QString& clave, const QString& opcion) {
  using Fabrica = const FamiliaReporte& (*)();
  // Option-asking reports are keyed "clave/opcion", so "AlmRepCos" with "Venta" finds
  // "AlmRepCos/Venta"; the others by their key alone.
  static const QHash<QString, Fabrica> familias{
      {QStringLiteral("AlmRepIni"), &FamiliaInventarioInicial},
      {QStringLiteral("AlmRepGmoEnt"), &FamiliaMovimientosGestion},
      {QStringLiteral("AlmRepGmoPos"), &FamiliaMovimientosGestion},
      {QStringLiteral("AlmRepGmoNeg"), &FamiliaMovimientosGestion},
      {QStringLiteral("AlmRepGmoCon"), &FamiliaMovimientosGestion},
      {QStringLiteral("AlmRepGcoEnt"), &FamiliaCostosGestion},
      {QStringLiteral("AlmRepGcoPos"), &FamiliaCostosGestion},
      {QStringLiteral("AlmRepGcoNeg"), &FamiliaCostosGestion},
      {QStringLiteral("AlmRepGcoCon"), &FamiliaCostosGestion},
      {QStringLiteral("AlmRepPmoEnt"), &FamiliaPeriodoMovimientos},
      {QStringLiteral("AlmRepPmoPos"), &FamiliaPeriodoMovimientos},
      {QStringLiteral("AlmRepPmoNeg"), &FamiliaPeriodoMovimientos},
      {QStringLiteral("AlmRepPmoCon"), &FamiliaPeriodoMovimientos},
      {QStringLiteral("AlmRepSdo"), &FamiliaSaldos},
      {QStringLiteral("AlmRepLot"), &FamiliaLotes},
      {QStringLiteral("AlmRepInv"), &FamiliaInventarioFisico},
      {QStringLiteral("AlmRepVid"), &FamiliaVidaUtil},
      {QStringLiteral("AlmRepDis"), &FamiliaDisponibilidad},
      {QStringLiteral("AlmRepCos/Lote"), &FamiliaCostoLote},
      {QStringLiteral("AlmRepCos/Promedio"), &FamiliaCostoPromedio},
      {QStringLiteral("AlmRepCos/Valorizado"), &FamiliaCostoValorizado},
      {QStringLiteral("AlmRepCos/Venta"), &FamiliaCostoVenta},
      {QStringLiteral("AlmRepPro/Lista"), &FamiliaListaProveedores},
      {QStringLiteral("AlmRepPro/Entradas"), &FamiliaProveedoresEntradas},
      {QStringLiteral("AlmRepPro/Positivos"), &FamiliaProveedoresPositivos},
      {QStringLiteral("AlmRepRec/Lista"), &FamiliaListaReceptores},
      {QStringLiteral("AlmRepRec/Negativos"), &FamiliaReceptoresNegativos},
      {QStringLiteral("AlmRepRep/Lista"), &FamiliaListaRepresentantes},
      {QStringLiteral("AlmRepRep/Entradas"), &FamiliaRepresentantesEntradas},
      {QStringLiteral("AlmRepRep/Positivos"), &FamiliaRepresentantesPositivos},
      {QStringLiteral("AlmRepRep/Negativos"), &FamiliaRepresentantesNegativos},
  };
  const ClaveReporteAlmacen* c = BuscarClaveReporte(clave);
  if (!c) return nullptr;
  // For a report that asks no option the option text is ignored, so "AlmRepSdo" with any option
  // still finds FamiliaSaldos.
  const QString llave = c->pregunta == PreguntaNuevo::Opcion ? clave + QLatin1Char('/') + opcion : clave;
  const auto it = familias.constFind(llave);
  // The factory is called on every lookup, and the address of the family it returns by reference
  // is handed back; a key with no factory gives null.
  return it == familias.constEnd() ? nullptr : &(*it)();
}

// ---- Search columns ---------------------------------------------------------------------------

ColumnaReporte ColumnaDeBusqueda(const QString& columna) {
  using C = ControlColumnaReporte;
  using L = ListaColumnaReporte;
  // Column titles map to the search control they need and, for list controls, the list that fills
  // it.
  static const QHash<QString, ColumnaReporte> columnas{
      {QStringLiteral("F. / Reposición"), {C::Lista, L::Fuentes}},
      {QStringLiteral("Programa de Salud"), {C::Lista, L::Programas}},
      {QStringLiteral("Clasificaciones (Sum)"), {C::Lista, L::Clasificaciones}},
      {QStringLiteral("Ajustes Positivos"), {C::Lista, L::AjustesPositivos}},
      {QStringLiteral("Ajustes Negativos"), {C::Lista, L::AjustesNegativos}},
      {QStringLiteral("Suministro"), {C::Tres, L::Ninguna}},
      {QStringLiteral("Suministro Esencial"), {C::Tres, L::Ninguna}},
      {QStringLiteral("Suministro NO Esencial"), {C::Tres, L::Ninguna}},
      {QStringLiteral("Fecha de Vencimiento"), {C::Tres, L::Ninguna}},
      {QStringLiteral("Representante"), {C::Tres, L::Ninguna}},
      {QStringLiteral("Periodo"), {C::Periodo, L::Ninguna}},
      {QStringLiteral("Fecha de Inventario"), {C::FechaInventario, L::Ninguna}},
      {QStringLiteral("Valorizado"), {C::Valorizado, L::Ninguna}},
      {QStringLiteral("Sin Cantidad (0)"), {C::SinCantidad, L::Ninguna}},
  };
  // A title not in the table gets a default-constructed ColumnaReporte.
  return columnas.value(columna, ColumnaReporte{});
}

// ---- Running a family -------------------------------------------------------------------------

void TitularReporte(Grilla& grilla, const FamiliaReporte& familia, const EstadoReporteAlmacen& estado) {
  const DisenoGrillaReporte d = familia.titular(estado);
  // The column count comes from the design's own title and width lists, which may differ in size.
  TitularGrilla(grilla, int(d.titulos.size()), d.titulos);
  DimensionarGrilla(grilla, int(d.anchos.size()), d.anchos);
}

ConsultaReporte LlenarReporte(Grilla& grilla, const FamiliaReporte& familia, EstadoReporteAlmacen& estado,
                              const BusquedaReporte* busqueda) {
  // The statement is always built and returned, even when the grid is filled in parts from another
  // statement.
  const ConsultaReporte consulta = familia.consultar(estado, busqueda);
  // A search that finds nothing shows the family's search message rather than its plain one.
  const QString vacio = busqueda ? familia.mensajeVacioBusqueda : familia.mensajeVacio;
  // Three load paths, in precedence order: loading in parts when the family gives `partes`, then
  // the report loader, then the plain grid loader.
  if (familia.partes) {
    const PartesReporte partes = familia.partes(estado, busqueda);
    CargarGrillaPorPartes(grilla, partes.sql, partes.valores, partes.resto, grilla.Cols(), vacio, true);
  } else if (familia.cargaReporte) {
    CargarGrillaReporte(grilla, consulta.sql, grilla.Cols(), vacio, true, consulta.valores);
  } else {
    CargarGrilla(grilla, consulta.sql, grilla.Cols(), vacio, true, consulta.valores);
  }
  if (familia.completar) {
    // The colours, figures and totals are many cell changes: the view takes
    // them in once, at the end.
    grilla.IniciarCarga();
    // If completar throws, TerminarCarga still runs before the exception is rethrown, so the grid
    // is never left between IniciarCarga and TerminarCarga.
    try {
      familia.completar(grilla, estado, busqueda);
    } catch (...) {
      grilla.TerminarCarga();
      throw;
    }
    grilla.TerminarCarga();
  }
  return consulta;
}

// ---- Grid menu --------------------------------------------------------------------------------

LeyendaReporte LeyendaDeReporte(const QString& clave, const QString& opcion) {
  // The initial and physical inventories share the five expiry colours.
  if (clave == QStringLiteral("AlmRepIni") || clave == QStringLiteral("AlmRepInv"))
    return {
        QStringLiteral("CincoColores"),
        {QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)"), QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)"),
         QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)"),
         QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)"), QStringLiteral("Rojo: (Vencido)")},
        false};
  if (clave == QStringLiteral("AlmRepSdo"))
    return {QStringLiteral("DosColores"),
            {QStringLiteral("Rojo: (Saldo Cero)"), QStringLiteral("Naranja: (Saldo Mínimo)")},
            true};
  if (clave == QStringLiteral("AlmRepVid"))
    return {QStringLiteral("CuatroColores"),
            {QStringLiteral("Blanco: (Adecuado)"), QStringLiteral("Amarillo: (Hasta 20% de Pérdida)"),
             QStringLiteral("Naranja: (De 21% a 50% Pérdida)"), QStringLiteral("Rojo: (Más del 50% de Pérdida)")},
            false};
  if (clave == QStringLiteral("AlmRepDis"))
    return {QStringLiteral("CuatroColores"),
            {QStringLiteral("Blanco: (Adecuado)"), QStringLiteral("Amarillo: (Sobreabastecido)"),
             QStringLiteral("Naranja: (Desabastecido)"), QStringLiteral("Rojo: (Sin Saldo/Sin Consumo)")},
            true};
  // Of the three option reports, only their "Lista" option has a legend, for complete and
  // incomplete data.
  if ((clave == QStringLiteral("AlmRepPro") || clave == QStringLiteral("AlmRepRec") ||
       clave == QStringLiteral("AlmRepRep")) &&
      opcion == QStringLiteral("Lista"))
    return {QStringLiteral("DosColores"),
            {QStringLiteral("Blanco: (Datos Completos)"), QStringLiteral("Rosado: (Datos Incompletos)")},
            false};
  // Every other report, or option, gets an empty legend.
  return {};
}

// ---- Double-click -----------------------------------------------------------------------------

DobleClicReporte DobleClicDeReporte(const QString& clave, const QString& opcion, int columnaPuntero,
                                    const std::function<QString(int)>& valor) {
  // A cell counts only when its text reads as a number above 0; empty or non-numeric text does
  // not.
  const auto positivo = [&](int columna) { return LeerNumeroFlexible(valor(columna)) > 0; };
  // Balances and availability open the lot list from any column, provided column 5 is above 0.
  if (clave == QStringLiteral("AlmRepSdo") || clave == QStringLiteral("AlmRepDis")) {
    if (!positivo(5)) return {};
    return {DestinoDobleClic::ListaDocumentos, QStringLiteral("ListaLotesFechasSaldo"), {}, 0, true};
  }
  if (clave == QStringLiteral("AlmRepLot")) {
    struct Celda {
      int puntero;
      int clave;
      DestinoDobleClic destino;
      const char* ventana;
    };
    // Each entry pairs the clicked column with the column holding its document key: a click in
    // column 13 checks column 17 and opens OtrMovEnt.
    static const Celda celdas[] = {{13, 17, DestinoDobleClic::Movimiento, "OtrMovEnt"},
                                   {14, 18, DestinoDobleClic::Rre, ""},
                                   {15, 19, DestinoDobleClic::Movimiento, "OtrMovPos"},
                                   {16, 20, DestinoDobleClic::Movimiento, "OtrMovNeg"}};
    for (const Celda& c : celdas) {
      if (c.puntero != columnaPuntero) continue;
      if (!positivo(c.clave)) return {};
      return {c.destino, {}, QString::fromUtf8(c.ventana), c.clave, false};
    }
    // A click in any other column of the lots report does nothing.
    return {};
  }
  QString lista;
  // Only these three options have a document list; the representatives' reports and the other
  // options fall through to an empty result.
  if (clave == QStringLiteral("AlmRepPro") && opcion == QStringLiteral("Entradas"))
    lista = QStringLiteral("ListaProveedorEntradas");
  else if (clave == QStringLiteral("AlmRepPro") && opcion == QStringLiteral("Positivos"))
    lista = QStringLiteral("ListaProveedorPositivos");
  else if (clave == QStringLiteral("AlmRepRec") && opcion == QStringLiteral("Negativos"))
    lista = QStringLiteral("ListaProveedorNegativos");
  // The document key is read from column 6, and a key of 0 or less opens nothing.
  if (lista.isEmpty() || !positivo(6)) return {};
  return {DestinoDobleClic::ListaDocumentos, lista, {}, 6, false};
}

// ---- Printing ---------------------------------------------------------------------------------

ImpresionReporte ImpresionDeReporte(const QString& clave, const QString& opcion, const QString& columna,
                                    bool valorizada) {
  const auto plantilla = [](const QString& nombre) {
    // "AlmRepLot" becomes "\Reportes\AlmRepLot.kvx".
    return QStringLiteral("\\Reportes\\") + nombre + QStringLiteral(".kvx");
  };
  using E = ExportacionReporte;
  using T = TextosImpresion;
  if (clave == QStringLiteral("AlmRepIni"))
    return {E::Consulta, plantilla(clave), clave, 9, true, true, T::TotalEn2ConFecha};
  if (clave.startsWith(QStringLiteral("AlmRepGmo")) || clave.startsWith(QStringLiteral("AlmRepGco")) ||
      clave.startsWith(QStringLiteral("AlmRepPmo"))) {
    // The prefix alone is not enough: only keys in the list are printed. The export name keeps the
    // first nine characters, so "AlmRepGmoEnt" exports as "AlmRepGmo".
    if (!BuscarClaveReporte(clave)) return {};
    const bool periodo = clave.startsWith(QStringLiteral("AlmRepPmo"));
    return {E::Consulta, plantilla(clave), clave.left(9), 10, true, false, periodo ? T::TotalEn3 : T::Ninguno};
  }
  if (clave == QStringLiteral("AlmRepSdo")) {
    // Balances searched by source or programme are printed from the grid as shown; any other
    // search prints from the statement.
    if (columna == QStringLiteral("F. / Reposición") || columna == QStringLiteral("Programa de Salud"))
      return {E::Grilla, plantilla(clave), clave, 10, true, false, T::GrupoEn4};
    return {E::Consulta, plantilla(clave), clave, 10, true, false, T::TodasEn4};
  }
  if (clave == QStringLiteral("AlmRepLot")) return {E::Consulta, plantilla(clave), clave, 9, true, false, T::Ninguno};
  if (clave == QStringLiteral("AlmRepVid") || clave == QStringLiteral("AlmRepDis"))
    return {E::Grilla, plantilla(clave), clave, 10, true, false, T::HoyEn1};
  if (clave == QStringLiteral("AlmRepInv")) {
    // The valued inventory has a template and export name of its own.
    if (valorizada)
      return {E::Consulta,
              plantilla(QStringLiteral("AlmRepInvVal")),
              QStringLiteral("AlmRepInvVal"),
              9,
              true,
              false,
              T::InicioEn1TotalEn2};
    return {E::Consulta, plantilla(clave), clave, 10, true, false, T::InicioEn1};
  }
  // The option picks the template's suffix, so "AlmRepCos" with "Venta" prints "AlmRepCosVen".
  static const QHash<QString, QString> sufijos{
      {QStringLiteral("Lote"), QStringLiteral("Lot")},       {QStringLiteral("Promedio"), QStringLiteral("Pro")},
      {QStringLiteral("Valorizado"), QStringLiteral("Val")}, {QStringLiteral("Venta"), QStringLiteral("Ven")},
      {QStringLiteral("Lista"), QStringLiteral("Lis")},      {QStringLiteral("Entradas"), QStringLiteral("Ent")},
      {QStringLiteral("Positivos"), QStringLiteral("Pos")},  {QStringLiteral("Negativos"), QStringLiteral("Neg")},
  };
  const ClaveReporteAlmacen* c = BuscarClaveReporte(clave);
  if (!c || c->pregunta != PreguntaNuevo::Opcion) return {};
  bool ofrecida = false;
  // The option must be one the report offers: "AlmRepRec" with "Entradas" prints nothing.
  for (const OpcionNuevo& o : c->opciones) ofrecida = ofrecida || o.opcion == opcion;
  if (!ofrecida) return {};
  const bool lista = opcion == QStringLiteral("Lista");
  return {E::Consulta, plantilla(clave + sufijos.value(opcion)), clave, 10, true,
          false,       lista ? T::SinColores : T::Ninguno};
}

// ---- Shared conditions ------------------------------------------------------------------------

bool CondicionSuministro(const BusquedaReporte& b, const QString& s, QStringList& condiciones, QVariantList& valores) {
  const QString& c = b.columna;
  // `s` is the supply table's alias: with "a", "SelCod" becomes "a.SelCod".
  const auto campo = [&](const char* nombre) { return s + QLatin1Char('.') + QLatin1String(nombre); };
  if (c == QStringLiteral("Código")) {
    // A code search matches the single text as a prefix.
    AgregarCondicion(CondicionBusqueda(campo("SelCod"), b.texto, ModoBusqueda::Prefijo), condiciones, valores);
    return true;
  }
  if (c == QStringLiteral("Clasificaciones (Sum)")) {
    // A fixed condition that binds no value.
    condiciones << campo("SelCla") + QStringLiteral(" = 1");
    return true;
  }
  const bool esencial = c == QStringLiteral("Suministro Esencial");
  const bool noEsencial = c == QStringLiteral("Suministro NO Esencial");
  // False tells the caller the column is not a supply column, and nothing was added.
  if (c != QStringLiteral("Suministro") && !esencial && !noEsencial) return false;
  // Reads three texts (name, form, concentration), so `textos` must hold at least three entries.
  AgregarCondicion(CondicionBusqueda(campo("SelNom"), b.textos[0], ModoBusqueda::Prefijo), condiciones, valores);
  AgregarCondicion(CondicionBusqueda(campo("SelFof"), b.textos[1], ModoBusqueda::Prefijo), condiciones, valores);
  AgregarCondicion(CondicionBusqueda(campo("SelCon"), b.textos[2], ModoBusqueda::Prefijo), condiciones, valores);
  // Types below 4 count as essential and types above 3 as non-essential, so the two searches split
  // every type between them.
  if (esencial) condiciones << campo("SelTip") + QStringLiteral(" < 4");
  if (noEsencial) condiciones << campo("SelTip") + QStringLiteral(" > 3");
  return true;
}

QString Donde(const QStringList& condiciones) {
  // No conditions give an empty text so the statement stays unfiltered; two give " WHERE x AND y".
  return condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
}

// ---- Totals row -------------------------------------------------------------------------------

void AgregarFilaTotal(Grilla& grilla, const QList<int>& columnas) {
  // The totals row goes below the last row, and each listed column gets SumarColumnaGrilla's
  // figure.
  const int fila = grilla.Rows();
  grilla.SetRows(fila + 1);
  for (int columna : columnas) grilla.SetTextMatrix(fila, columna, SumarColumnaGrilla(grilla, columna));
  ResaltarFilaGrilla(grilla, fila, colores::Blanco);
  ColorearFilaGrilla(grilla, fila, kAzulTotales, true);
}

void FormatearColumnaValores(Grilla& grilla, const QList<int>& columnas) {
  // Starts below the fixed rows and reaches every row, a totals row included. Empty cells are
  // skipped, so a blank never becomes "0.00".
  for (int fila = grilla.FixedRows(); fila < grilla.Rows(); ++fila) {
    for (int columna : columnas) {
      const QString texto = grilla.TextMatrix(fila, columna);
      if (texto.isEmpty()) continue;
      grilla.SetTextMatrix(fila, columna, FormatearNumero(ValorNumerico(texto), 2));
    }
  }
}

}  // namespace almacen
