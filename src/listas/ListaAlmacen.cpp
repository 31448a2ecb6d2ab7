/*
 * Describes, as data for the shared document-list template, the stock-document list under each of
 * its four keys: caption, banner, search columns, query, grid and the hand-over of a chosen row.
 * ListaAlmacen gives one mode for all four keys. DescribirAlmacen picks the layout by key and
 * installs a devolver that, when a row is chosen, finds the viewer open under that key and passes
 * it the row's cells in query order. Each kind joins its header table to the ledger TblMovimiento,
 * the lookup tables and TblRepresentantes, and selects the observation key last.
 */
#include "listas/ListaAlmacen.h"

#include <QWidget>

#include "interfaz/ReceptoresLista.h"
#include "almacen/CargaAlmacen.h"
#include "listas/PiezasConsulta.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisAlm");

// "Nº Documento", the second search column, is chosen at load.
constexpr int kColumnaInicial = 1;

// The negative adjustments' kinds: of the pharmacy and of the kits.
constexpr int kNegativoFarmacia = 1;
constexpr int kNegativoBotiquin = 2;

// The ledger date's three boxes: day, month, year.
ColumnaBusqueda ColumnaFecha() { return FechaTresCajas(QStringLiteral("Fecha"), QStringLiteral("b.MovFch")); }

// Every kind joins TblRepresentantes under its own letter (f for receipts, g for adjustments), so
// the alias is passed in; the three boxes search the full name.
ColumnaBusqueda ColumnaRepresentante(const QString& alias) {
  return NombreTresCajas(QStringLiteral("Representante"), alias, QStringLiteral("Rep"));
}

// Eight selected expressions, eight titles and eight widths, in the same order; the observation
// key, last, has width 0 and is out of sight, yet reaches the viewer as cell 7.
void DescribirEntradas(DescripcionLista& d) {
  d.titulo = QStringLiteral("Lista de Reportes (Entradas)");
  d.banner = QStringLiteral("OtrLisAlmEnt.jpg");
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.EntId")),
                UnaCaja(QStringLiteral("Nº Documento"), QStringLiteral("a.EntDoc")),
                UnaCaja(QStringLiteral("F. / Reposición"), QStringLiteral("c.FinNom")),
                UnaCaja(QStringLiteral("Programa"), QStringLiteral("d.PrgSgs")),
                UnaCaja(QStringLiteral("Proveedor"), QStringLiteral("e.ProNom")),
                ColumnaRepresentante(QStringLiteral("f")),
                ColumnaFecha()};
  // The ledger join gives one row per ledger line; distinct rows merge the lines that agree on
  // every selected value, so a receipt spread over two sources or programmes still shows twice.
  d.distinta = true;
  d.seleccion = QStringLiteral("a.EntId, a.EntDoc, c.FinNom, d.PrgSgs, e.ProNom, ") +
                NombreCompleto(QStringLiteral("f"), QStringLiteral("Rep")) + QStringLiteral(", b.MovFch, a.ObsId");
  d.tablas = QStringLiteral(
      "TblEntradas AS a, TblMovimiento AS b, TblFinanciamiento AS c, TblProgramas AS d, TblProveedores AS e, "
      "TblRepresentantes AS f");
  // Every join is a plain condition, so a receipt lacking ledger rows, a supplier or a
  // representative drops out of the list.
  d.uniones = {QStringLiteral("a.EntId = b.EntId"), QStringLiteral("a.EntId > 0"),
               QStringLiteral("b.FinId = c.FinId"), QStringLiteral("b.PrgId = d.PrgId"),
               QStringLiteral("a.ProId = e.ProId"), QStringLiteral("a.RepId = f.RepId")};
  d.orden = QStringLiteral("a.EntId DESC");
  d.mensajeInicial = QStringLiteral("No hay entradas registradas.");
  d.mensajeBusqueda = QStringLiteral("No hay entradas con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),       QStringLiteral("Nº Doc."),   QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"), QStringLiteral("Proveedor"), QStringLiteral("Representante"),
               QStringLiteral("Fecha"),    QStringLiteral("Obs")};
  d.anchos = {700, 1000, 1500, 1600, 3000, 5000, 1000, 0};
}

void DescribirPositivos(DescripcionLista& d) {
  d.titulo = QStringLiteral("Lista de Reportes (Ajustes Positivos)");
  d.banner = QStringLiteral("OtrLisAlmPos.jpg");
  // Against the receipts, the movement type (c.MvsTip through TblMovimientos) sits between
  // programme and supplier, which pushes the observation key to cell 8.
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.PosId")),
                UnaCaja(QStringLiteral("Nº Documento"), QStringLiteral("a.PosDoc")),
                UnaCaja(QStringLiteral("F. / Reposición"), QStringLiteral("d.FinNom")),
                UnaCaja(QStringLiteral("Programa"), QStringLiteral("e.PrgSgs")),
                UnaCaja(QStringLiteral("Tipo de Ajuste"), QStringLiteral("c.MvsTip")),
                UnaCaja(QStringLiteral("Proveedor"), QStringLiteral("f.ProNom")),
                ColumnaRepresentante(QStringLiteral("g")),
                ColumnaFecha()};
  d.distinta = true;
  d.seleccion = QStringLiteral("a.PosId, a.PosDoc, d.FinNom, e.PrgSgs, c.MvsTip, f.ProNom, ") +
                NombreCompleto(QStringLiteral("g"), QStringLiteral("Rep")) + QStringLiteral(", b.MovFch, a.ObsId");
  d.tablas = QStringLiteral(
      "TblPositivos AS a, TblMovimiento AS b, TblMovimientos AS c, TblFinanciamiento AS d, TblProgramas AS e, "
      "TblProveedores AS f, TblRepresentantes AS g");
  // Adjustment 1 is the initial inventory, which has its own window.
  d.uniones = {QStringLiteral("a.PosId = b.PosId"), QStringLiteral("a.PosId > 1"),
               QStringLiteral("b.MvsId = c.MvsId"), QStringLiteral("b.FinId = d.FinId"),
               QStringLiteral("b.PrgId = e.PrgId"), QStringLiteral("a.ProId = f.ProId"),
               QStringLiteral("a.RepId = g.RepId")};
  d.orden = QStringLiteral("a.PosId DESC");
  d.mensajeInicial = QStringLiteral("No hay ajustes positivos registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay ajustes positivos con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),
               QStringLiteral("Nº Doc."),
               QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"),
               QStringLiteral("Tipo de Ajuste"),
               QStringLiteral("Proveedor"),
               QStringLiteral("Representante"),
               QStringLiteral("Fecha"),
               QStringLiteral("Obs")};
  d.anchos = {700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0};
}

void DescribirNegativos(DescripcionLista& d, bool botiquin) {
  // One describer for both negative keys: the flag picks caption, banner and the bound kind,
  // nothing else.
  d.titulo = botiquin ? QStringLiteral("Lista de Reportes (Ajustes Negativos - Distribución)")
                      : QStringLiteral("Lista de Reportes (Ajustes Negativos)");
  d.banner = botiquin ? QStringLiteral("OtrLisAlmNed.jpg") : QStringLiteral("OtrLisAlmNeg.jpg");
  // A negative adjustment has no document number of its own: "Nº
  // Documento" is its number as well.
  d.columnas = {UnaCaja(QStringLiteral("Nº"), QStringLiteral("a.NegId")),
                UnaCaja(QStringLiteral("Nº Documento"), QStringLiteral("a.NegId")),
                UnaCaja(QStringLiteral("F. / Reposición"), QStringLiteral("d.FinNom")),
                UnaCaja(QStringLiteral("Programa"), QStringLiteral("e.PrgSgs")),
                UnaCaja(QStringLiteral("Tipo de Ajuste"), QStringLiteral("c.MvsTip")),
                UnaCaja(QStringLiteral("Receptor"), QStringLiteral("f.RecNom")),
                ColumnaRepresentante(QStringLiteral("g")),
                ColumnaFecha()};
  d.distinta = true;
  // NegId is selected twice so the cells line up with the positive adjustments': cell 1, shown as
  // Nº Doc., repeats cell 0.
  d.seleccion = QStringLiteral("a.NegId, a.NegId, d.FinNom, e.PrgSgs, c.MvsTip, f.RecNom, ") +
                NombreCompleto(QStringLiteral("g"), QStringLiteral("Rep")) + QStringLiteral(", b.MovFch, a.ObsId");
  d.tablas = QStringLiteral(
      "TblNegativos AS a, TblMovimiento AS b, TblMovimientos AS c, TblFinanciamiento AS d, TblProgramas AS e, "
      "TblReceptores AS f, TblRepresentantes AS g");
  d.uniones = {QStringLiteral("a.NegId = b.NegId"), QStringLiteral("a.NegId > 0"),
               QStringLiteral("b.MvsId = c.MvsId"), QStringLiteral("b.FinId = d.FinId"),
               QStringLiteral("b.PrgId = e.PrgId"), QStringLiteral("a.RecId = f.RecId"),
               QStringLiteral("a.RepId = g.RepId")};
  // The kind is bound: 2 under DisRepNeg, 1 under any other key that reaches here.
  d.filtro.condiciones = {QStringLiteral("a.NegTip = ?")};
  d.filtro.valores = {botiquin ? kNegativoBotiquin : kNegativoFarmacia};
  d.orden = QStringLiteral("a.NegId DESC");
  d.mensajeInicial = QStringLiteral("No hay ajustes negativos registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay ajustes negativos con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),
               QStringLiteral("Nº Doc."),
               QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"),
               QStringLiteral("Tipo de Ajuste"),
               QStringLiteral("Receptor"),
               QStringLiteral("Representante"),
               QStringLiteral("Fecha"),
               QStringLiteral("Obs")};
  d.anchos = {700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0};
}

// The mode of every key: its own layout and query, and the hand-over to
// the viewer open under the key.
void DescribirAlmacen(DescripcionLista& d, const QString& clave) {
  // None of the three describers sets it, so every key opens its search on the document number.
  d.columnaInicial = kColumnaInicial;
  // Any key but the two named, AlmRepNeg included, falls to the negative adjustments; only
  // DisRepNeg turns them to the kits' kind.
  if (clave == kAlmEntradas)
    DescribirEntradas(d);
  else if (clave == kAlmPositivos)
    DescribirPositivos(d);
  else
    DescribirNegativos(d, clave == kDisNegativos);
  // The viewer open under the key takes the row's cells: the number, the
  // texts as shown and the observation's key.
  d.devolver = [clave](const Fila& f) {
    // Looked up when a row is chosen, not when the list is built, so the viewer must still be open
    // under the same key; without one the row is dropped and nothing loads.
    CargaAlmacen* visor = ReceptorDeClave<CargaAlmacen>(clave);
    if (!visor) return;
    // Example, a receipt row: cells 0 and 7 go as integers (number and observation key), cells 1
    // to 6 as the shown texts, date included.
    if (clave == kAlmEntradas)
      visor->CargarEntrada(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), f.Texto(6),
                           f.Entero(7));
    else if (clave == kAlmPositivos)
      visor->CargarPositivo(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), f.Texto(6),
                            f.Texto(7), f.Entero(8));
    else
      visor->CargarNegativo(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), f.Texto(6),
                            f.Texto(7), f.Entero(8));
  };
}

}  // namespace

ListaDocumentos ListaAlmacen() {
  ListaDocumentos l;
  l.nombre = kNombre;
  l.titulo = QStringLiteral("Lista de Reportes");
  // A single mode holds the four keys, so one describer serves them all and tells them apart by
  // the key it receives.
  l.modos = {{{kAlmEntradas, kAlmPositivos, kAlmNegativos, kDisNegativos}, DescribirAlmacen}};
  return l;
}

}  // namespace listas
