/*
 * Describes, as data for the shared document-list template, the kit-document list under each of
 * its three keys, and the hand-over of a chosen row to the viewer open under that key.
 * ListaDistribuciones gives one mode for the three keys. DescribirDistribuciones picks the layout
 * and installs a devolver that reads the row's cells by position, so each kind's selection order
 * must match its viewer call. Columnas builds the search combo shared by the kinds, adding the
 * revision date only where a kind has one.
 */
#include "listas/ListaDistribuciones.h"

#include <QWidget>

#include "distribucion/FrmDisRepCarga.h"
#include "interfaz/ReceptoresLista.h"
#include "listas/PiezasConsulta.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisDis");

// "Nº Documento", the second search column, is chosen at load.
constexpr int kColumnaInicial = 1;

// The search columns every kind offers, in the combo's order; the date
// columns and the representative take the three boxes.
QList<ColumnaBusqueda> Columnas(const QString& numero, const QString& documento, const QString& fuente,
                                const QString& programa, const QString& botiquin, const QString& representante,
                                const QString& fechaRevision, const QString& fecha) {
  // The first six entries are the same for every kind; only the dates vary. Example: the
  // fixed-balance lists pass a.DisRev and get eight entries, the other kinds pass an empty string
  // and get seven.
  QList<ColumnaBusqueda> c{
      UnaCaja(QStringLiteral("Nº"), numero),
      UnaCaja(QStringLiteral("Nº Documento"), documento),
      UnaCaja(QStringLiteral("F. / Reposición"), fuente),
      UnaCaja(QStringLiteral("Programa"), programa),
      UnaCaja(QStringLiteral("Botiquín"), botiquin),
      NombreTresCajas(QStringLiteral("Representante"), representante, QStringLiteral("Rep")),
  };
  // An empty path means the kind has no revision date, and the column is left out of the combo
  // entirely.
  if (!fechaRevision.isEmpty()) c << FechaTresCajas(QStringLiteral("Fecha Revisión"), fechaRevision);
  c << FechaTresCajas(QStringLiteral("Fecha"), fecha);
  return c;
}

void DescribirVariable(DescripcionLista& d) {
  d.titulo = QStringLiteral("Lista de Reportes (Distribución Interna (Saldo Variable))");
  d.banner = QStringLiteral("OtrLisDisDsv.jpg");
  // No revision date under this key: no column holds one.
  d.columnas = Columnas(QStringLiteral("a.BotId"), QStringLiteral("a.BotId"), QStringLiteral("c.FinNom"),
                        QStringLiteral("d.PrgSgs"), QStringLiteral("e.BqsNom"), QStringLiteral("f"), QString(),
                        QStringLiteral("b.MvbFch"));
  // One row per distinct source, programme and date of the document's
  // kit-ledger rows.
  d.distinta = true;
  // Eight cells, the number twice (key and shown Nº Doc.), then source, programme, kit,
  // representative, ledger date and observation key, matching the eight titles and widths.
  d.seleccion = QStringLiteral("a.BotId, a.BotId, c.FinNom, d.PrgSgs, e.BqsNom, ") +
                NombreCompleto(QStringLiteral("f"), QStringLiteral("Rep")) + QStringLiteral(", b.MvbFch, a.ObsId");
  d.tablas = QStringLiteral(
      "TblBotiquin AS a, TblMovimientoBot AS b, TblFinanciamiento AS c, TblProgramas AS d, TblBotiquines AS e, "
      "TblRepresentantes AS f");
  d.uniones = {QStringLiteral("a.BotId = b.BotId"), QStringLiteral("a.BotId > 0"),
               QStringLiteral("b.FinId = c.FinId"), QStringLiteral("b.PrgId = d.PrgId"),
               QStringLiteral("a.BqsId = e.BqsId"), QStringLiteral("a.RepId = f.RepId")};
  d.orden = QStringLiteral("a.BotId DESC");
  d.mensajeInicial = QStringLiteral("No hay distribuciones internas registradas.");
  d.mensajeBusqueda = QStringLiteral("No hay distribuciones internas con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),       QStringLiteral("Nº Doc."),  QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"), QStringLiteral("Botiquín"), QStringLiteral("Representante"),
               QStringLiteral("Fecha"),    QStringLiteral("ObsId")};
  // The observation key's width 0 keeps it out of sight while it still travels as cell 7.
  d.anchos = {700, 1000, 2000, 2000, 3100, 4000, 1000, 0};
}

void DescribirFija(DescripcionLista& d) {
  d.titulo = QStringLiteral("Lista de Reportes (Distribución Interna (Saldo Fijo))");
  d.banner = QStringLiteral("OtrLisDisDsf.jpg");
  // Source, programme and kit come from the TblDistribuciones header itself, with no ledger table
  // joined to multiply the rows, so no distinct rows are asked for.
  d.columnas = Columnas(QStringLiteral("a.DisId"), QStringLiteral("a.DisId"), QStringLiteral("b.FinNom"),
                        QStringLiteral("c.PrgSgs"), QStringLiteral("d.BqsNom"), QStringLiteral("e"),
                        QStringLiteral("a.DisRev"), QStringLiteral("a.DisFch"));
  // Cell 8 here is the observation text DisObs, not a key, and the viewer takes it as a text.
  d.seleccion = QStringLiteral("a.DisId, a.DisId, b.FinNom, c.PrgSgs, d.BqsNom, ") +
                NombreCompleto(QStringLiteral("e"), QStringLiteral("Rep")) +
                QStringLiteral(", a.DisRev, a.DisFch, a.DisObs");
  d.tablas = QStringLiteral(
      "TblDistribuciones AS a, TblFinanciamiento AS b, TblProgramas AS c, TblBotiquines AS d, "
      "TblRepresentantes AS e");
  // No condition on the number: every list whose rows exist, 0 included.
  d.uniones = {QStringLiteral("a.FinId = b.FinId"), QStringLiteral("a.PrgId = c.PrgId"),
               QStringLiteral("a.BqsId = d.BqsId"), QStringLiteral("a.RepId = e.RepId")};
  d.orden = QStringLiteral("a.DisId DESC");
  // A limit of 0 lists every document; the lot distributions keep the template's limit.
  d.limite = 0;
  d.mensajeInicial = QStringLiteral("No hay distribuciones registradas.");
  d.mensajeBusqueda = QStringLiteral("No hay distribuciones con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),         QStringLiteral("Nº Doc."),  QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"),   QStringLiteral("Botiquín"), QStringLiteral("Representante"),
               QStringLiteral("Fecha Rev."), QStringLiteral("Fecha"),    QStringLiteral("ObsTxt")};
  d.anchos = {700, 1000, 2000, 2000, 3100, 3000, 1000, 1000, 0};
}

void DescribirFraccionables(DescripcionLista& d) {
  d.titulo = QStringLiteral("Lista de Reportes (Consumo Interno)");
  d.banner = QStringLiteral("OtrLisDisFra.jpg");
  // Nº searches the output's own number a.SalNro and Nº Documento a.SalDoc, while cell 0 of each
  // row is the key a.SalId.
  d.columnas = Columnas(QStringLiteral("a.SalNro"), QStringLiteral("a.SalDoc"), QStringLiteral("b.FinNom"),
                        QStringLiteral("c.PrgSgs"), QStringLiteral("d.BqsNom"), QStringLiteral("e"), QString(),
                        QStringLiteral("a.SalFch"));
  // The grid shows the first name and surname only; the search still reads
  // the second surname from the third box.
  d.seleccion = QStringLiteral("a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, d.BqsNom, ") +
                UnirNombre({QStringLiteral("e.RepNom"), QStringLiteral("e.RepApe")}) +
                QStringLiteral(", a.SalFch, a.ObsId");
  d.tablas = QStringLiteral(
      "TblSalidas AS a, TblFinanciamiento AS b, TblProgramas AS c, TblBotiquines AS d, TblRepresentantes AS e");
  d.uniones = {QStringLiteral("a.FinId = b.FinId"), QStringLiteral("a.PrgId = c.PrgId"),
               QStringLiteral("a.BqsId = d.BqsId"), QStringLiteral("a.RepId = e.RepId")};
  // Outputs of the internal-consumption kind only, the placeholder left out.
  d.filtro.condiciones = {QStringLiteral("a.SalTip = ?"), QStringLiteral("a.SalId > 0")};
  d.filtro.valores = {3};
  // Sorted by the shown number, not by the key that cell 0 carries.
  d.orden = QStringLiteral("a.SalNro DESC");
  d.limite = 0;
  d.mensajeInicial = QStringLiteral("No hay consumo interno registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay consumo interno con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nº"),
               QStringLiteral("Nº Doc."),
               QStringLiteral("F. / Reposición"),
               QStringLiteral("Programa"),
               QStringLiteral("Botiquín"),
               QStringLiteral("Representante"),
               QStringLiteral("Fecha"),
               QStringLiteral("ObsId")};
  // The key's width 0 hides it; nine titles and widths for the nine cells.
  d.anchos = {0, 700, 1000, 2000, 2000, 3100, 4000, 1000, 0};
}

// The mode of every key: its own layout and query, and the hand-over to
// the viewer open under the key, with the cells of the row as shown.
void DescribirDistribuciones(DescripcionLista& d, const QString& clave) {
  d.columnaInicial = kColumnaInicial;
  // DisRepFra and any other key fall to the internal-consumption outputs.
  if (clave == kDisVariable)
    DescribirVariable(d);
  else if (clave == kDisFija)
    DescribirFija(d);
  else
    DescribirFraccionables(d);
  d.devolver = [clave](const Fila& f) {
    // Looked up when a row is chosen, so the viewer must still be open under the key; without one
    // the row is dropped.
    CargaDistribucion* visor = ReceptorDeClave<CargaDistribucion>(clave);
    if (!visor) return;
    // Example, a lot distribution: cells 0 and 7 go as integers (number, observation key), cells 1
    // to 6 as the texts shown.
    if (clave == kDisVariable)
      visor->CargarDistribucionVariable(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5),
                                        f.Texto(6), f.Entero(7));
    else if (clave == kDisFija)
      visor->CargarDistribucionFija(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), f.Texto(6),
                                    f.Texto(7), f.Texto(8));
    else
      // The hidden output key, not the shown number.
      visor->CargarFraccionables(f.Entero(0), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5), f.Texto(6), f.Texto(7),
                                 f.Entero(8));
  };
}

}  // namespace

ListaDocumentos ListaDistribuciones() {
  ListaDocumentos l;
  l.nombre = kNombre;
  l.titulo = QStringLiteral("Lista de Reportes");
  // One mode holds the three keys; the describer tells them apart by the key it receives.
  l.modos = {{{kDisVariable, kDisFija, kDisFraccionables}, DescribirDistribuciones}};
  return l;
}

}  // namespace listas
