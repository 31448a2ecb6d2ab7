// The list of reference documents as the report windows use it: a report
// writes the mode into ListaReferencia, the reported record and the mode's
// filters into the shared values, and opens the list by its key; the list
// shows the record's code and name, the documents behind the report cell
// numbered and with their total, lets the user narrow them by a column and
// opens a document with a double click (the R/R viewer, or the stock
// document viewer), then "&Cancelar" gives the row counter back.
//
// The database is crafted by hand: one supply with receipts, adjustments
// and R/R in March, April and May of 2026 and in 2025, lots expiring around
// the current month, two services (one of a programme), a diagnosis, two
// patients, a supplier without observation rows. Every expected row below
// was worked out from those rows.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "almacen/FrmOtrMov.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmOtrRre.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/ConsultasDocumentos.h"
#include "listas/FrmOtrLisDoc.h"
#include "interfaz/VisoresDocumento.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;

namespace {

// Checks the reference-document list window in every mode against a small local database that init
// refills before each test. Abrir writes one Apertura into the shared values (ListaReferencia,
// IdRegistro, TextosReporte, MesParametro, IdFinanciamiento, IdPrograma), then builds the window
// with CrearFrmOtrLisDoc; it deletes any earlier list first, so only one is alive at a time. Tests
// read the grid through Columna, search through Buscar and open documents through DobleClic.
// Viewer windows registered by a test record what they were given in static lists that init
// clears. cleanup deletes the window, resets every shared value and fails when the menu responder
// reports unexpected entries.
constexpr ColorVb kAzulTotales = 0xC07000;

// The opener's values of one drill-down.
struct Apertura {
  // Key written into ListaReferencia; it picks the mode, and the comparison is case-sensitive:
  // sinConsulta's "listaLotesFechasSaldo" finds no mode.
  QString lista;
  // Written into IdRegistro: the patient for the attention modes, the supply (10) for the item and
  // lot modes, the supplier for the ListaProveedor modes.
  long long registro = 0;
  QStringList textos;  // TextosReporte 2 to 6
  // Written into MesParametro. The item modes read it; in them 13 finds nothing, for example
  // "entradas mes 13".
  int mes = 0;
  // Written into IdFinanciamiento. Zero lists every source, as in "entradas programa sin fuente",
  // where programme 6 is then ignored too.
  int fuente = 0;
  // Written into IdPrograma; a non-zero value only narrows the rows together with source 2
  // ("entradas P TB" against "entradas P MAL").
  int programa = 0;
};
}  // namespace
// Lets QTest::addColumn and QFETCH carry an Apertura as a data column. The macro specialises a
// template in the global namespace, so it has to sit between the two anonymous-namespace blocks.
Q_DECLARE_METATYPE(Apertura)

namespace {

// The first day of the current month, from which the lots' expiry counts.
QDate Referencia() {
  // The lot dates below are built from this day, so each lot lands in the same expiry band
  // whatever day the tests run.
  const QDate hoy = QDate::currentDate();
  return QDate(hoy.year(), hoy.month(), 1);
}

// Runs one statement on the connection LlenarBase opened; statements without parameters pass an
// empty list.
void Ejecutar(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Inserts one dispensation row. The three dates are ISO text: registration, attention and
// discharge. The search tests match day, month and year on them, for example "recetario dia 1" on
// SalFch.
void Salida(int id, int nro, const char* doc, int tip, int rre, int fin, int prg, int pac, const char* fch,
            const char* ate, const char* alt) {
  Ejecutar(QStringLiteral("INSERT INTO TblSalidas (SalId, SalNro, SalDoc, SalTip, SalRre, FinId, PrgId, PacId, SalFch, "
                          "SalAte, SalAlt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {id, nro, QLatin1String(doc), tip, rre, fin, prg, pac, QLatin1String(fch), QLatin1String(ate),
            QLatin1String(alt)});
}

// One ledger row: kind (1 receipt, 2 positive, 3 R/R, 4 negative), source,
// programme, the document's key, its quantity, lot and date.
void Movimiento(int mvs, int fin, int prg, int documento, int cantidad, int lote, const char* fecha) {
  // Both tables are indexed by kind minus one, so mvs must be 1 to 4. Each kind fills its own key
  // and quantity column and leaves the other three pairs unset.
  static const char* claves[] = {"EntId", "PosId", "SalId", "NegId"};
  static const char* cantidades[] = {"MovEnt", "MovPos", "MovSal", "MovNeg"};
  // SelId is always 10, the one supply, which is why Item() always opens record 10.
  Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MvsId, SelId, FinId, PrgId, %1, %2, LotId, MovFch) "
                          "VALUES (?, 10, ?, ?, ?, ?, ?, ?)")
               .arg(QLatin1String(claves[mvs - 1]), QLatin1String(cantidades[mvs - 1])),
           {mvs, fin, prg, documento, cantidad, lote, QLatin1String(fecha)});
}

// Builds every row the expectations rely on. It has to run before each test, because tests such as
// saldoLoteConColumnaNula change rows.
void LlenarBase() {
  // A failed QVERIFY here only returns from this helper; QtTest still records the failure for the
  // running test.
  QVERIFY(AbrirBaseLocal());
  Ejecutar(
      QStringLiteral("INSERT INTO TblMovimientos (MvsId, MvsTip) VALUES (1, 'ENTRADA'), (2, 'AJUSTE POSITIVO'), "
                     "(3, 'RECETARIO'), (4, 'AJUSTE NEGATIVO')"));
  Ejecutar(
      QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
                     "(5, 'TUBERCULOSIS', 'TB', 1, 1), (6, 'MALARIA', 'MAL', 1, 1)"));
  Ejecutar(
      QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) "
                     "VALUES (10, 1, 'M01', 'PARACETAMOL', 'TABLETA', '500 MG', 1)"));
  Ejecutar(
      QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom) VALUES (1, 'LABORATORIOS ANDES'), "
                     "(2, 'DROGUERIA SUR')"));
  Ejecutar(QStringLiteral("INSERT INTO TblReceptores (RecId, RecNom) VALUES (1, 'HOSPITAL NORTE')"));
  Ejecutar(QStringLiteral("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (1, 'DONACION DE INVIERNO')"));
  // Supplier 2's only receipt, F-300, points at observation 99, which has no row; proveedorVacio
  // expects that supplier's list to load empty. Receipt 4 (F-050) gets the 2025 ledger lines used
  // by gestion.
  Ejecutar(
      QStringLiteral("INSERT INTO TblEntradas (EntId, ProId, EntDoc, ObsId) VALUES (1, 1, 'F-100', 1), "
                     "(2, 1, 'F-200', 0), (3, 2, 'F-300', 99), (4, 1, 'F-050', 1)"));
  Ejecutar(QStringLiteral("INSERT INTO TblPositivos (PosId, ProId, PosDoc, ObsId) VALUES (1, 1, 'P-10', 0)"));
  Ejecutar(QStringLiteral("INSERT INTO TblNegativos (NegId, NegTip, RecId, ObsId) VALUES (1, 1, 1, 0), (2, 1, 1, 0)"));
  // The accented and Ñ names are what the folded-accent searches match: "maria" finds MARÍA, and
  // "ñ" and "ñu" find ÑUÑEZ.
  Ejecutar(
      QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm) VALUES "
                     "(1, 'JUAN', 'PEREZ', 'LOPEZ'), (2, 'MARÍA', 'ÑUÑEZ', 'ROJAS')"));
  // Service P02 belongs to source 2, programme 5. The "periodo P con servicios" row finds
  // attention 102 through it.
  Ejecutar(
      QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES "
                     "(1, 'P01', 'CONSULTA', 1, 0, 1), (2, 'P02', 'BACILOSCOPIA', 2, 5, 1)"));
  Ejecutar(
      QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom) VALUES "
                     "('P01', 1, 0, 'CONSULTA EXTERNA'), ('P02', 2, 5, 'BACILOSCOPIA DE ESPUTO')"));
  Ejecutar(QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom) VALUES (1, 'D01', 'NEUMONIA')"));
  // Six attentions: five in March and 102 in April. Patient 1 owns 100, 102, 104 and 105; patient
  // 2 owns 101 and 103, which is why "periodo V diagnostico" opens patient 1 yet expects 103 only
  // through the row it is asked about.
  Salida(100, 1, "R-1", 1, 1, 1, 0, 1, "2026-03-05", "2026-03-04", "2026-03-06");
  Salida(101, 2, "R-2", 1, 2, 1, 0, 2, "2026-03-15", "2026-03-14", "2026-03-18");
  Salida(102, 3, "R-3", 2, 1, 2, 5, 1, "2026-04-10", "2026-04-10", "2026-04-10");
  Salida(103, 4, "R-4", 1, 1, 3, 0, 2, "2026-03-20", "2026-03-20", "2026-03-20");
  Salida(104, 1, "L-1", 4, 0, 1, 0, 1, "2026-03-25", "2026-03-25", "2026-03-25");
  Salida(105, 5, "R-5", 1, 1, 2, 6, 1, "2026-03-22", "2026-03-22", "2026-03-22");
  Ejecutar(
      QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro) VALUES (100, 1, 2), (101, 1, 1), "
                     "(104, 1, 5), (102, 2, 3)"));
  // Attentions with a diagnosis row instead of a service row. 105 has RelNro 4, so "paciente
  // todas, mes 13" sums 2 + 4 + 5 + 3 = 14.
  Ejecutar(QStringLiteral("INSERT INTO TblRelSalDia (SalId, DiaId, RelNro) VALUES (103, 1, 1), (105, 1, 4)"));
  const QDate d = Referencia();
  // Writes the expiry date as yyyy-MM-dd. The last argument is LotAct; 0 leaves lot 25 out of the
  // lot list.
  const auto lote = [](int id, const char* nro, const QDate& vence, int activo) {
    Ejecutar(QStringLiteral("INSERT INTO TblLotes (LotId, LotNro, LotVto, LotAct) VALUES (?, ?, ?, ?)"),
             {id, QLatin1String(nro), vence.toString(QStringLiteral("yyyy-MM-dd")), activo});
  };
  // One lot per band against the reference day: expired the day before, then 2, 5 and 9 months
  // ahead, then 2 years ahead. coloresLotes expects them in that row order.
  lote(20, "L-20", d.addDays(-1), 1);
  lote(21, "L-21", d.addMonths(2), 1);
  lote(22, "L-22", d.addMonths(5), 1);
  lote(23, "L-23", d.addMonths(9), 1);
  lote(24, "L-24", d.addYears(2), 1);
  lote(25, "L-25", d.addYears(2), 0);
  // Lots 26 and 27 share a number and an expiry date, so the lot list shows them as one row with
  // the summed balance 3 + 3 = 6.
  lote(26, "L-26", d.addYears(3), 1);
  lote(27, "L-26", d.addYears(3), 1);
  // Lot L-20's balance: receipt 100 + positive 5 − R/R 10 − R/R 2 − negative 1 = 92, the first
  // balance coloresLotes expects.
  Movimiento(1, 1, 0, 1, 100, 20, "2026-03-02");
  // The source 2, programme 5 receipt. March receipts total 100 + 50 = 150; source 1 alone gives
  // 100 and TB alone gives 50.
  Movimiento(1, 2, 5, 2, 50, 21, "2026-03-10");
  Movimiento(1, 1, 0, 3, 30, 22, "2026-04-01");
  Movimiento(2, 1, 0, 1, 5, 20, "2026-03-12");
  // R/R lines keyed by SalId. March for the supply gives 10 + 4 + 2 = 16, with document numbers 1,
  // 2 and 4, the "recetarios" row.
  Movimiento(3, 1, 0, 100, 10, 20, "2026-03-05");
  Movimiento(3, 1, 0, 101, 4, 21, "2026-03-15");
  Movimiento(3, 2, 5, 102, 3, 21, "2026-04-10");
  Movimiento(3, 3, 0, 103, 2, 20, "2026-03-20");
  Movimiento(4, 1, 0, 1, 1, 20, "2026-03-28");
  // The only May line, so "negativos mayo" lists negative 2 with total 2. It also brings L-22 down
  // to 30 − 2 = 28.
  Movimiento(4, 1, 0, 2, 2, 22, "2026-05-02");
  // Five 2025 lines of receipt 4, the inactive lot 25 among them. In 2025 March therefore lists
  // "4" five times with total 7 + 1 + 9 + 3 + 3 = 23.
  for (const auto& [lote, cantidad] : {std::pair{23, 7}, {24, 1}, {25, 9}, {26, 3}, {27, 3}})
    Movimiento(1, 1, 0, 4, cantidad, lote, "2025-03-03");
  // Closes the fill connection. saldoLoteConColumnaNula opens and closes it the same way before
  // building the window.
  CerrarConexion();
}

// Opener for the attention modes: a patient and the report texts, with month, source and programme
// left at zero.
Apertura Atencion(const char* lista, long long registro, const QStringList& textos) {
  return {QLatin1String(lista), registro, textos, 0, 0, 0};
}
// Opener for the item modes: always supply 10 with no texts. Source and programme default to zero,
// which lists every source.
Apertura Item(const char* lista, int mes, int fuente = 0, int programa = 0) {
  return {QLatin1String(lista), 10, {}, mes, fuente, programa};
}
// Opener for the lot and supplier modes, which need only the key and the record.
Apertura Parte(const char* lista, long long registro) { return {QLatin1String(lista), registro, {}, 0, 0, 0}; }

const QStringList kMarzo{"1", "0", "TODOS", "01/03/2026", "31/03/2026"};

using apoyo::Textos;

// The R/R viewer stands in as the real one is: a working window (not a
// dialog) that reads IdRegistro when it loads and deletes itself on
// closing; it closes as soon as it shows.
struct VisorRre : QWidget {
  // The IdRegistro each viewer read when built, in order. dobleClic uses it to tell which
  // attention a click opened.
  static inline QList<long long> leidos;
  VisorRre() {
    // Combined with the queued close, each viewer is gone before the next click.
    setAttribute(Qt::WA_DeleteOnClose);
    leidos << IdRegistro;
    // A zero-delay shot closes the window on the next pass of the event loop, after the list has
    // shown it.
    QTimer::singleShot(0, this, &QWidget::close);
  }
};

// The stock-document viewer: told the key and number, then closes.
struct VisorMov : QDialog, VisorMovimiento {
  // One "key number" entry per document loaded, for example "OtrMovEnt 1".
  static inline QStringList cargados;
  void CargarVentana(const QString& clave, long long numero) override {
    cargados << QStringLiteral("%1 %2").arg(clave).arg(numero);
    // Accepting on the next event loop pass ends the dialog's own loop, so a list waiting on it
    // goes on.
    QTimer::singleShot(0, this, &QDialog::accept);
  }
};

}  // namespace

class PruebaFrmOtrLisDoc : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // The QPointer turns null once the window deletes itself (Cancelar, Escape), so the delete in
  // Abrir and cleanup then deletes a null pointer, which does nothing.
  QPointer<FrmOtrLis> lista_;

  // The shared values must be set before CrearFrmOtrLisDoc, because the window reads them while it
  // loads. The code and name texts are the fixed M01 supply that modos checks in TxtCod and
  // TxtNom.
  FrmOtrLis* Abrir(const Apertura& a) {
    delete lista_.data();
    ListaReferencia = a.lista;
    IdRegistro = a.registro;
    // Emptied first so texts of an earlier opener cannot remain. A five-text period opener
    // followed by the one-text prestacion opener would otherwise keep indexes 3 to 6.
    TextosReporte.fill(QString());
    TextosReporte[0] = QStringLiteral("M01");
    TextosReporte[1] = QStringLiteral("PARACETAMOL, TABLETA, 500 MG");
    for (int i = 0; i < a.textos.size(); ++i) TextosReporte[2 + i] = a.textos.at(i);
    MesParametro = a.mes;
    IdFinanciamiento = a.fuente;
    IdPrograma = a.programa;
    // The cast yields null when the created window is no FrmOtrLis; every test then fails on first
    // use.
    lista_ = qobject_cast<FrmOtrLis*>(CrearFrmOtrLisDoc());
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // The texts of a column in the data rows, the totals row left out when
  // there is one.
  static QStringList Columna(const Grilla& g, int columna, bool totales = true) {
    // Column texts from row 1 on, as modos' checks against numeros show.
    QStringList c = apoyo::ColumnaGrilla(g, columna);
    // The ListaProveedor modes pass false because they have no totals row, so their last document
    // is kept.
    if (totales && !c.isEmpty()) c.removeLast();
    return c;
  }

  // Chooses the search item, then fills either the single box or the three boxes. textos.value()
  // returns an empty string past the end, so unused boxes are emptied rather than left with
  // earlier text.
  static void Buscar(FrmOtrLis* v, const QString& item, const QStringList& textos) {
    apoyo::Elegir(v->CboCol, item);
    if (v->TxtBus->isVisibleTo(v)) {
      apoyo::Reescribir(v->TxtBus, textos.value(0));
    } else {
      QLineEdit* cajas[] = {v->TxtBu1, v->TxtBu2, v->TxtBu3};
      for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], textos.value(i));
    }
    v->CmdBuscar->click();
  }

  static void DobleClic(FrmOtrLis* v, int fila, int columna) {
    // Processes pending layout so that visualRect gives the cell's place as it stands now.
    QApplication::processEvents();
    const QRect celda = v->VfxLis->visualRect(v->VfxLis->model()->index(fila, columna));
    // An invalid rectangle means the row or column is not laid out. The click would then miss, so
    // the test stops here.
    QVERIFY(celda.isValid());
    QTest::mouseDClick(v->VfxLis->viewport(), Qt::LeftButton, {}, celda.center());
  }

 private slots:
  // Order matters: the environment first, then the menu responder is switched on and emptied, then
  // the database is refilled. GestionActual 2026 matches the ledger dates; gestion changes it to
  // 2025.
  void init() {
    entorno_.Iniciar();
    rm::Activar();
    rm::Limpiar();
    plataforma::vistas::Limpiar();
    LlenarBase();
    GestionActual = 2026;
    OpcionBusqueda = 0;
    NumeroRegistros = 0;
    VisorRre::leidos.clear();
    VisorMov::cargados.clear();
    OlvidarVentanas();
  }

  // rm::Inesperados is read before rm::Limpiar empties it. The QVERIFY2 comes last because it
  // returns on failure, and the shared values must be reset either way.
  void cleanup() {
    delete lista_.data();
    OlvidarVentanas();
    const QStringList inesperados = rm::Inesperados();
    rm::Limpiar();
    rm::Desactivar();
    ListaReferencia.clear();
    IdRegistro = 0;
    TextosReporte.fill(QString());
    MesParametro = 0;
    IdFinanciamiento = 0;
    IdPrograma = 0;
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // Each mode as its openers open it: the document numbers of column 1 (or
  // the lots' numbers), the hidden keys, the total, the initial item.
  void modos_data() {
    // For each mode: the opener, column 1's expected texts, the column holding each row's key, the
    // keys, the expected total ("" for modes without a totals row) and the search item preselected
    // on load.
    QTest::addColumn<Apertura>("apertura");
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<int>("columnaClave");
    QTest::addColumn<QStringList>("claves");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("item");

    const QString pac = QStringLiteral("Paciente");
    const char* periodo = "ListaPacientesPorAtencionPeriodo";
    // Only attention 100 is "AMBULATORIO" in March, with RelNro 2, so the total is 2.
    QTest::newRow("periodo ambulatorio") << Atencion(periodo, 1, {"1", "0", "AMBULATORIO", "01/03/2026", "31/03/2026"})
                                         << QStringList{"1"} << 8 << QStringList{"100"} << "2" << pac;
    QTest::newRow("periodo internacion") << Atencion(periodo, 1, {"1", "0", "INTERNACION", "01/03/2026", "31/03/2026"})
                                         << QStringList{"2"} << 8 << QStringList{"101"} << "1" << pac;
    QTest::newRow("periodo complementarias")
        << Atencion(periodo, 1, {"1", "0", "COMPLEMENTARIAS", "01/03/2026", "31/03/2026"}) << QStringList{"1"} << 8
        << QStringList{"104"} << "5" << pac;
    QTest::newRow("periodo todos") << Atencion(periodo, 1, kMarzo) << QStringList{"1", "2", "1"} << 8
                                   << QStringList{"100", "101", "104"} << "8" << pac;
    QTest::newRow("periodo tipo ajeno") << Atencion(periodo, 1, {"1", "0", "OTRO", "01/03/2026", "31/03/2026"})
                                        << QStringList{"1", "2", "1"} << 8 << QStringList{"100", "101", "104"} << "8"
                                        << pac;
    // The 1 to 10 March period holds only attention 100 (registered on 5 March).
    QTest::newRow("periodo corto") << Atencion(periodo, 1, {"1", "0", "TODOS", "01/03/2026", "10/03/2026"})
                                   << QStringList{"1"} << 8 << QStringList{"100"} << "2" << pac;
    // A start date after the end date lists nothing, yet still shows a totals row of 0.
    QTest::newRow("periodo invertido") << Atencion(periodo, 1, {"1", "0", "TODOS", "31/03/2026", "01/03/2026"})
                                       << QStringList{} << 8 << QStringList{} << "0" << pac;
    // Patient 2, source 2, programme 5, March to April: attention 102, whose service P02 is of
    // programme 5. Its RelNro 3 is the total.
    QTest::newRow("periodo P con servicios") << Atencion(periodo, 2, {"2", "5", "TODOS", "01/03/2026", "30/04/2026"})
                                             << QStringList{"3"} << 8 << QStringList{"102"} << "3" << pac;
    QTest::newRow("periodo P sin servicios: diagnostico")
        << Atencion(periodo, 1, {"2", "6", "TODOS", "01/03/2026", "30/04/2026"}) << QStringList{"5"} << 8
        << QStringList{"105"} << "4" << pac;
    QTest::newRow("periodo V diagnostico") << Atencion(periodo, 1, {"3", "0", "TODOS", "01/03/2026", "31/03/2026"})
                                           << QStringList{"4"} << 8 << QStringList{"103"} << "1" << pac;

    const char* paciente = "ListaAtencionesPorPacienteMes";
    const QString ate = QStringLiteral("Atención");
    // For this mode the texts are month, source and programme. Month 3, source 1 gives 100 and 104
    // with 2 + 5 = 7.
    QTest::newRow("paciente S") << Atencion(paciente, 1, {"3", "1", "0"}) << QStringList{"1", "1"} << 8
                                << QStringList{"100", "104"} << "7" << ate;
    QTest::newRow("paciente P diagnosticos")
        << Atencion(paciente, 1, {"3", "2", "0"}) << QStringList{"5"} << 8 << QStringList{"105"} << "4" << ate;
    QTest::newRow("paciente P programa") << Atencion(paciente, 1, {"4", "2", "5"}) << QStringList{"3"} << 8
                                         << QStringList{"102"} << "3" << ate;
    // Month 13 and month 0 both list every month in this mode, unlike the item and prestacion
    // modes, where 13 finds nothing.
    QTest::newRow("paciente todas, mes 13")
        << Atencion(paciente, 1, {"13", "4", "0"}) << QStringList{"1", "5", "1", "3"} << 8
        << QStringList{"100", "105", "104", "102"} << "14" << ate;
    QTest::newRow("paciente todas, mes 0") << Atencion(paciente, 1, {"0", "4", "0"}) << QStringList{"1", "5", "1", "3"}
                                           << 8 << QStringList{"100", "105", "104", "102"} << "14" << ate;
    // Patient 1 has no source 3 attention (103 belongs to patient 2), so the list is empty with
    // total 0.
    QTest::newRow("paciente V vacio") << Atencion(paciente, 1, {"3", "3", "0"}) << QStringList{} << 8 << QStringList{}
                                      << "0" << ate;

    const char* prestacion = "ListaPacientesPorPrestacionMes";
    const QString atenciones = QStringLiteral("Nro. de Atenciones");
    QTest::newRow("prestacion marzo") << Atencion(prestacion, 1, {"3"}) << QStringList{"1", "2", "1"} << 8
                                      << QStringList{"100", "101", "104"} << "8" << atenciones;
    QTest::newRow("prestacion mes 13") << Atencion(prestacion, 1, {"13"}) << QStringList{} << 8 << QStringList{} << "0"
                                       << atenciones;

    const QString doc = QStringLiteral("Nº Documento");
    // March receipts: entry 1 (100) and entry 2 (50). Column 1 holds the entry number, which is
    // also the key.
    QTest::newRow("entradas") << Item("ListaEntradasPorSuministroMes", 3) << QStringList{"1", "2"} << 1
                              << QStringList{"1", "2"} << "150" << doc;
    QTest::newRow("entradas S") << Item("ListaEntradasPorSuministroMes", 3, 1) << QStringList{"1"} << 1
                                << QStringList{"1"} << "100" << doc;
    QTest::newRow("entradas P TB") << Item("ListaEntradasPorSuministroMes", 3, 2, 5) << QStringList{"2"} << 1
                                   << QStringList{"2"} << "50" << doc;
    QTest::newRow("entradas P MAL") << Item("ListaEntradasPorSuministroMes", 3, 2, 6) << QStringList{} << 1
                                    << QStringList{} << "0" << doc;
    QTest::newRow("entradas programa sin fuente")
        << Item("ListaEntradasPorSuministroMes", 3, 0, 6) << QStringList{"1", "2"} << 1 << QStringList{"1", "2"}
        << "150" << doc;
    QTest::newRow("entradas abril") << Item("ListaEntradasPorSuministroMes", 4) << QStringList{"3"} << 1
                                    << QStringList{"3"} << "30" << doc;
    QTest::newRow("entradas mes 13") << Item("ListaEntradasPorSuministroMes", 13) << QStringList{} << 1 << QStringList{}
                                     << "0" << doc;
    // The R/R rows carry SalId in hidden column 7. March gives 100, 101 and 103 with quantities 10
    // + 4 + 2 = 16.
    QTest::newRow("recetarios") << Item("ListaRecetariosPorSuministroMes", 3) << QStringList{"1", "2", "4"} << 7
                                << QStringList{"100", "101", "103"} << "16" << doc;
    QTest::newRow("recetarios V") << Item("ListaRecetariosPorSuministroMes", 3, 3) << QStringList{"4"} << 7
                                  << QStringList{"103"} << "2" << doc;
    QTest::newRow("positivos") << Item("ListaPositivosPorSuministroMes", 3) << QStringList{"1"} << 1 << QStringList{"1"}
                               << "5" << doc;
    QTest::newRow("negativos") << Item("ListaNegativosPorSuministroMes", 3) << QStringList{"1"} << 2 << QStringList{"1"}
                               << "1" << doc;
    QTest::newRow("negativos mayo") << Item("ListaNegativosPorSuministroMes", 5) << QStringList{"2"} << 2
                                    << QStringList{"2"} << "2" << doc;

    // Column 1 shows the supply's name on every lot row. The keys are the lot numbers, L-25 being
    // inactive and L-26 standing for both L-26 rows. The total 92 + 43 + 28 + 7 + 1 + 6 = 177.
    QTest::newRow("lotes") << Parte("ListaLotesFechasSaldo", 10)
                           << QStringList{"PARACETAMOL, TABLETA, 500 MG", "PARACETAMOL, TABLETA, 500 MG",
                                          "PARACETAMOL, TABLETA, 500 MG", "PARACETAMOL, TABLETA, 500 MG",
                                          "PARACETAMOL, TABLETA, 500 MG", "PARACETAMOL, TABLETA, 500 MG"}
                           << 2 << QStringList{"L-20", "L-21", "L-22", "L-23", "L-24", "L-26"} << "177"
                           << "Nº de Lote";

    const QString nroDoc = QStringLiteral("Nº de Documento");
    // An empty total: the supplier modes have no totals row. Supplier 1's receipts come in the
    // order 4, 2, 1.
    QTest::newRow("proveedor entradas") << Parte("ListaProveedorEntradas", 1) << QStringList{"4", "2", "1"} << 2
                                        << QStringList{"F-050", "F-200", "F-100"} << "" << nroDoc;
    QTest::newRow("proveedor positivos") << Parte("ListaProveedorPositivos", 1) << QStringList{"1"} << 2
                                         << QStringList{"P-10"} << "" << nroDoc;
    QTest::newRow("proveedor negativos") << Parte("ListaProveedorNegativos", 1) << QStringList{"2", "1"} << 2
                                         << QStringList{"2", "1"} << "" << nroDoc;
  }
  // Compares the expected rows of one opener, then the row numbers and, where there is one, the
  // totals row.
  void modos() {
    QFETCH(Apertura, apertura);
    QFETCH(QStringList, numeros);
    QFETCH(int, columnaClave);
    QFETCH(QStringList, claves);
    QFETCH(QString, total);
    QFETCH(QString, item);
    FrmOtrLis* v = Abrir(apertura);
    Grilla& g = *v->VfxLis;
    const bool totales = !total.isEmpty();
    QCOMPARE(v->windowTitle(), QStringLiteral("  Lista de Documentos de Referencia"));
    QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("TxtCod"))->text(), QStringLiteral("M01"));
    QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("TxtNom"))->text(),
             QStringLiteral("PARACETAMOL, TABLETA, 500 MG"));
    // This list has neither a title picture nor an accept button; only Cancelar closes it.
    QVERIFY(!v->PicTit && !v->CmdAceptar);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(Columna(g, 1, totales), numeros);
    QCOMPARE(Columna(g, columnaClave, totales), claves);
    QCOMPARE(v->CboCol->currentText(), item);
    // Only the "Paciente" item uses the three boxes (names); every other item uses the single
    // TxtBus.
    const bool tres = item == QLatin1String("Paciente");
    QCOMPARE(v->TxtBu1->isVisible(), tres);
    QCOMPARE(v->TxtBus->isVisible(), !tres);
    // Row numbers 1 to n, but in the lots.
    if (apertura.lista != QLatin1String("ListaLotesFechasSaldo")) {
      QStringList esperados;
      for (int i = 1; i <= numeros.size(); ++i) esperados << QString::number(i);
      QCOMPARE(Columna(g, 0, totales), esperados);
    }
    if (!totales) {
      // Without totals the grid holds only the title row and the data rows.
      QCOMPARE(g.Rows(), numeros.size() + 1);
      return;
    }
    // The totals row: the column's sum, white bold on blue, no number.
    const int ultima = g.Rows() - 1;
    QCOMPARE(ultima, numeros.size() + 1);
    // The sum is under Saldo (column 4) for the lots, and under column 3 for every other mode.
    const int columna = apertura.lista == QLatin1String("ListaLotesFechasSaldo") ? 4 : 3;
    QCOMPARE(g.TextMatrix(ultima, columna), total);
    QCOMPARE(g.TextMatrix(ultima, 0), QString());
    for (int c = 0; c < g.Cols(); ++c) {
      QCOMPARE(g.ColorFondoCelda(ultima, c), kAzulTotales);
      QCOMPARE(g.ColorTextoCelda(ultima, c), colores::Blanco);
      QVERIFY(g.NegritaCelda(ultima, c));
    }
    // Searching stays possible, also over an empty result.
    QVERIFY(v->CboCol->isEnabled() && g.isEnabled());
  }

  // The ten layouts: titles and widths (0 hides the key column).
  void disenos_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QList<int>>("anchos");
    // The widths are compared as the grid reports them. The trailing 0 hides the SalId key used to
    // open each R/R.
    const QList<int> pac{400, 1000, 1000, 1000, 7400, 1000, 1000, 1000, 0};
    const QStringList pacientes{"Nº",         "Nº R/R",     "Nº Doc.",    "Nro./Ate.", "Paciente",
                                "Fecha Reg.", "Fecha Ate.", "Fecha Alt.", "SalId"};
    // The attention-by-patient layout differs from the patient layouts only in column 4's title.
    QStringList atenciones = pacientes;
    atenciones[4] = QStringLiteral("Atención");
    const QList<int> item{400, 1000, 1000, 1000, 3900, 5500, 1000};
    const QList<int> prov{400, 1000, 1000, 2500, 2500, 5400, 1000};
    QTest::newRow("periodo") << "ListaPacientesPorAtencionPeriodo" << pacientes << pac;
    QTest::newRow("paciente") << "ListaAtencionesPorPacienteMes" << atenciones << pac;
    QTest::newRow("prestacion") << "ListaPacientesPorPrestacionMes" << pacientes << pac;
    QTest::newRow("entradas") << "ListaEntradasPorSuministroMes"
                              << QStringList{"Nº", "Nº Ent.", "Nº. Doc", "Cantidad", "Movimiento", "Proveedor", "Fecha"}
                              << item;
    QTest::newRow("recetarios") << "ListaRecetariosPorSuministroMes"
                                << QStringList{"Nº",         "Nº R/R",   "Nº Doc.",    "Cantidad",
                                               "Movimiento", "Paciente", "Fecha Reg.", "SalId"}
                                << (QList<int>(item) << 0);
    QTest::newRow("positivos") << "ListaPositivosPorSuministroMes"
                               << QStringList{"Nº", "Nº Pos.", "Nº Doc", "Cantidad", "Movimiento", "Proveedor", "Fecha"}
                               << item;
    QTest::newRow("negativos") << "ListaNegativosPorSuministroMes"
                               << QStringList{"Nº", "Nº Neg.", "Nº Doc", "Cantidad", "Movimiento", "Receptor", "Fecha"}
                               << item;
    QTest::newRow("lotes") << "ListaLotesFechasSaldo"
                           << QStringList{"Código", "Suministro", "Nº de Lote", "Fecha Vto.", "Saldo"}
                           << QList<int>{900, 8800, 2000, 1000, 1100};
    // The three supplier layouts share widths and titles except the key title, built here from the
    // abbreviation ("Nº Ent." and so on).
    for (const char* n : {"Ent.", "Pos.", "Neg."}) {
      const QString clave = QStringLiteral("ListaProveedor") + (n[0] == 'E'   ? "Entradas"
                                                                : n[0] == 'P' ? "Positivos"
                                                                              : "Negativos");
      QTest::newRow(qPrintable(clave)) << clave << QStringList{"Nº",       QStringLiteral("Nº ") + n,
                                                               "Nº Doc",   "F. / Reposición",
                                                               "Programa", "Observaciones",
                                                               "Fecha"}
                                       << prov;
    }
  }
  void disenos() {
    QFETCH(QString, lista);
    QFETCH(QStringList, titulos);
    QFETCH(QList<int>, anchos);
    // Values under which every mode finds rows.
    const bool suministro = lista.contains(QLatin1String("Suministro")) || lista.contains(QLatin1String("Lotes"));
    // Texts each mode reads in its own form: one month for prestacion, month, source and programme
    // for the attention mode, and the March period otherwise.
    const QStringList textos = lista == QLatin1String("ListaPacientesPorPrestacionMes")  ? QStringList{"3"}
                               : lista == QLatin1String("ListaAtencionesPorPacienteMes") ? QStringList{"3", "1", "0"}
                                                                                         : kMarzo;
    FrmOtrLis* v = Abrir({lista, suministro ? 10 : 1, textos, 3, 0, 0});
    QVERIFY(v->VfxLis->Rows() > 1);
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxLis), titulos);
    QCOMPARE(apoyo::AnchosGrilla(*v->VfxLis), anchos);
    // A search lays the grid out again.
    v->CmdBuscar->click();
    QCOMPARE(v->VfxLis->Cols(), titulos.size());
  }

  // Searching each mode by its items: prefixes, the three boxes of a name
  // or date (digits as prefixes), folded accents, and the empty result's
  // message with a totals row of 0.
  void busquedas_data() {
    QTest::addColumn<Apertura>("apertura");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<QString>("mensaje");
    // The per-row comments give the data behind each match. Patient 2 owns attentions 101 and 103,
    // so "maria" and "ñ" list R/R 2 and 4.
    const Apertura rec = Item("ListaRecetariosPorSuministroMes", 3);
    QTest::newRow("recetario numero") << rec << "Nro. Recetario/Recibo" << QStringList{"4"} << QStringList{"4"} << "";
    QTest::newRow("recetario documento") << rec << "Nº Documento" << QStringList{"r-1"} << QStringList{"1"} << "";
    QTest::newRow("recetario paciente") << rec << "Paciente" << QStringList{"maria", "ñ"} << QStringList{"2", "4"}
                                        << "";
    // The day box is a prefix: "1" matches the 15th (101) but not the 5th or the 20th.
    QTest::newRow("recetario dia 1") << rec << "Fecha Registro" << QStringList{"1"} << QStringList{"2"} << "";
    QTest::newRow("recetario dia 2") << rec << "Fecha Registro" << QStringList{"2", "3", "2026"} << QStringList{"4"}
                                     << "";
    QTest::newRow("recetario nada") << rec << "Nº Documento" << QStringList{"X"} << QStringList{}
                                    << "No hay consumos con esa búsqueda.";
    // A literal "%" matches no document number, so it is not taken as a wildcard.
    QTest::newRow("recetario porcentaje")
        << rec << "Nº Documento" << QStringList{"%"} << QStringList{} << "No hay consumos con esa búsqueda.";
    const Apertura pre = Atencion("ListaPacientesPorPrestacionMes", 1, {"3"});
    QTest::newRow("prestacion alta") << pre << "Fecha de Alta" << QStringList{"18", "3", "2026"} << QStringList{"2"}
                                     << "";
    // An empty first box matches any day, so month 3 alone keeps all three March attentions.
    QTest::newRow("prestacion atencion mes")
        << pre << "Fecha de Atención" << QStringList{"", "3"} << QStringList{"1", "2", "1"} << "";
    QTest::newRow("prestacion paciente") << pre << "Paciente" << QStringList{"juan"} << QStringList{"1", "1"} << "";
    // Searches the attention count: only 104 has 5.
    QTest::newRow("prestacion atenciones") << pre << "Nro. de Atenciones" << QStringList{"5"} << QStringList{"1"} << "";
    QTest::newRow("prestacion nada") << pre << "Nº Recetario/Recibo" << QStringList{"9"} << QStringList{}
                                     << "No hay pacientes atendidos con esa búsqueda.";
    const Apertura per = Atencion("ListaPacientesPorAtencionPeriodo", 1, kMarzo);
    QTest::newRow("periodo paciente") << per << "Paciente" << QStringList{"", "ñu"} << QStringList{"2"} << "";
    QTest::newRow("periodo documento") << per << "Nº Documento" << QStringList{"l"} << QStringList{"1"} << "";
    const Apertura ate = Atencion("ListaAtencionesPorPacienteMes", 1, {"13", "4", "0"});
    // With every month listed, "neu" finds 105 through its diagnosis NEUMONIA, while "bacil" finds
    // 102 through its service.
    QTest::newRow("atencion diagnostico") << ate << "Atención" << QStringList{"neu"} << QStringList{"5"} << "";
    QTest::newRow("atencion servicio") << ate << "Atención" << QStringList{"bacil"} << QStringList{"3"} << "";
    QTest::newRow("atencion nada") << ate << "Atención" << QStringList{"zz"} << QStringList{}
                                   << "No hay servicios establecidos con esa búsqueda.";
    const Apertura ent = Item("ListaEntradasPorSuministroMes", 3);
    QTest::newRow("entrada proveedor") << ent << "Proveedor" << QStringList{"lab"} << QStringList{"1", "2"} << "";
    QTest::newRow("entrada numero") << ent << "Nº Entrada" << QStringList{"2"} << QStringList{"2"} << "";
    QTest::newRow("entrada nada") << ent << "Nº Documento" << QStringList{"Z"} << QStringList{}
                                  << "No hay entradas con esa búsqueda.";
    const Apertura neg = Item("ListaNegativosPorSuministroMes", 3);
    QTest::newRow("negativo receptor") << neg << "Receptor" << QStringList{"hosp"} << QStringList{"1"} << "";
    QTest::newRow("negativo documento") << neg << "Nº Documento" << QStringList{"1"} << QStringList{"1"} << "";
    QTest::newRow("negativo nada") << neg << "Nº Negativo" << QStringList{"2"} << QStringList{}
                                   << "No hay ajustes negativos con esa búsqueda.";
    QTest::newRow("positivo nada") << Item("ListaPositivosPorSuministroMes", 3) << "Proveedor" << QStringList{"dro"}
                                   << QStringList{} << "No hay ajustes positivos con esa búsqueda.";
    // The lot search shows the supply's name in column 1, so a match is checked by that text.
    const Apertura lot = Parte("ListaLotesFechasSaldo", 10);
    QTest::newRow("lote") << lot << "Nº de Lote" << QStringList{"l-21"} << QStringList{"PARACETAMOL, TABLETA, 500 MG"}
                          << "";
    QTest::newRow("lote nada") << lot << "Nº de Lote" << QStringList{"x"} << QStringList{}
                               << "No hay lotes con esa búsqueda.";
    const Apertura pro = Parte("ListaProveedorEntradas", 1);
    QTest::newRow("proveedor fuente") << pro << "F. / Reposición" << QStringList{"s"} << QStringList{"4", "1"} << "";
    // "tb" matches programme 5's short name, carried by receipt 2.
    QTest::newRow("proveedor programa") << pro << "Programa de Salud" << QStringList{"tb"} << QStringList{"2"} << "";
    // "don" matches observation 1, DONACION DE INVIERNO, held by receipts 4 and 1.
    QTest::newRow("proveedor observacion")
        << pro << "Observaciones" << QStringList{"don"} << QStringList{"4", "1"} << "";
    // Only the year box is filled: receipt 4 is the one dated in 2025.
    QTest::newRow("proveedor anio") << pro << "Fecha Registro" << QStringList{"", "", "2025"} << QStringList{"4"} << "";
    QTest::newRow("proveedor documento") << pro << "Nº de Documento" << QStringList{"f-2"} << QStringList{"2"} << "";
    QTest::newRow("proveedor nada") << pro << "Nº de Documento" << QStringList{"q"} << QStringList{}
                                    << "No hay entradas con esa búsqueda.";
    // The expected text is compared exactly as this mode shows it.
    QTest::newRow("negativos proveedor nada")
        << Parte("ListaProveedorNegativos", 1) << "Observaciones" << QStringList{"q"} << QStringList{}
        << "No hay ajustes negtivos con esa búsqueda.";
  }
  // Runs one search and checks the message, column 1 and, for an empty result with totals, a
  // single totals row holding 0.
  void busquedas() {
    QFETCH(Apertura, apertura);
    QFETCH(QString, item);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, numeros);
    QFETCH(QString, mensaje);
    FrmOtrLis* v = Abrir(apertura);
    // The answer is queued before the search so the empty-result message box is closed once shown;
    // Textos() then holds the texts of the boxes shown.
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    Buscar(v, item, textos);
    QCOMPARE(Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    // The supplier modes have no totals row, so Columna keeps their last row.
    const bool totales = !apertura.lista.startsWith(QLatin1String("ListaProveedor"));
    QCOMPARE(Columna(*v->VfxLis, 1, totales), numeros);
    if (totales && numeros.isEmpty()) {
      QCOMPARE(v->VfxLis->Rows(), 2);
      QCOMPARE(v->VfxLis->TextMatrix(1, apertura.lista == QLatin1String("ListaLotesFechasSaldo") ? 4 : 3),
               QStringLiteral("0"));
    }
    // Nothing is disabled by a search.
    QVERIFY(v->CboCol->isEnabled() && v->VfxLis->isEnabled());
  }

  // The working year bounds the item modes: in 2025 the March receipts
  // are the five lines of one receipt.
  void gestion() {
    // Set before opening, since the item modes read the working year when they load; receipt 4's
    // March 2025 lines come in.
    GestionActual = 2025;
    FrmOtrLis* v = Abrir(Item("ListaEntradasPorSuministroMes", 3));
    // One row per ledger line: five lines of receipt 4, totalling 23.
    QCOMPARE(Columna(*v->VfxLis, 1), (QStringList{"4", "4", "4", "4", "4"}));
    QCOMPARE(v->VfxLis->TextMatrix(v->VfxLis->Rows() - 1, 3), QStringLiteral("23"));
    QCOMPARE(v->VfxLis->TextMatrix(1, 4), QStringLiteral("ENTRADA (S SP)"));
  }

  // The lots by expiry against the first day of this month: expired red,
  // within 3 months orange, 6 light yellow, 12 green, later white; two
  // lots of one number and date are one row; an inactive lot is left out.
  void coloresLotes() {
    // Lot rows are ordered by expiry, L-20 first, and row 7 is the totals row.
    FrmOtrLis* v = Abrir(Parte("ListaLotesFechasSaldo", 10));
    const Grilla& g = *v->VfxLis;
    // Expected fill of the lot-number column per row. The last two, L-24 and the merged L-26, are
    // expected as 0.
    const QList<ColorVb> colores{colores::Rojo, colores::Naranja, colores::AmarilloClaro, colores::Verde, 0, 0};
    // Per-lot balances traced from the ledger; for example L-21 is 50 − 4 − 3 = 43.
    const QStringList saldos{"92", "43", "28", "7", "1", "6"};
    QCOMPARE(g.Rows(), 8);
    for (int f = 1; f <= 6; ++f) {
      QCOMPARE(g.ColorFondoCelda(f, 2), colores.at(f - 1));
      QCOMPARE(g.TextMatrix(f, 4), saldos.at(f - 1));
      QCOMPARE(g.TextMatrix(f, 0), QStringLiteral("M01"));
    }
    // The first lot expired the day before the reference day, shown as dd/MM/yyyy.
    QCOMPARE(g.TextMatrix(1, 3), Referencia().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(g.ColorFondoCelda(7, 0), kAzulTotales);
  }

  // A lot whose ledger rows carry no value (Null) in some quantity columns,
  // as rows of older files do: its balance counts the columns that have one.
  void saldoLoteConColumnaNula() {
    // Changes the rows after init's fill and before the window opens, so the load reads the
    // changed rows.
    QVERIFY(AbrirBaseLocal());
    // L-23 has only its 2025 receipt of 7; nulling two other quantity columns must leave the
    // balance at 7, not void it.
    Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovPos = NULL, MovSal = NULL WHERE LotId = 23"));
    CerrarConexion();
    FrmOtrLis* v = Abrir(Parte("ListaLotesFechasSaldo", 10));
    // Row 4 is still L-23, the fourth lot by expiry.
    QCOMPARE(v->VfxLis->TextMatrix(4, 2), QStringLiteral("L-23"));
    QCOMPARE(v->VfxLis->TextMatrix(4, 4), QStringLiteral("7"));
  }

  // A period that is no date, a source the mode does not list by, a key of
  // no mode: an empty list, no message, only "&Cancelar".
  void sinConsulta_data() {
    QTest::addColumn<Apertura>("apertura");
    // 31/02/2026 is not a valid date, so the period cannot be parsed.
    QTest::newRow("periodo sin fecha") << Atencion("ListaPacientesPorAtencionPeriodo", 1,
                                                   {"1", "0", "TODOS", "31/02/2026", "31/03/2026"});
    QTest::newRow("periodo texto") << Atencion("ListaPacientesPorAtencionPeriodo", 1, {"1", "0", "TODOS", "x", "y"});
    // Source 4 is none the period mode filters by; source 5 and an empty source do the same in the
    // attention mode.
    QTest::newRow("periodo fuente 4") << Atencion("ListaPacientesPorAtencionPeriodo", 1,
                                                  {"4", "0", "TODOS", "01/03/2026", "31/03/2026"});
    QTest::newRow("paciente fuente 5") << Atencion("ListaAtencionesPorPacienteMes", 1, {"3", "5", "0"});
    QTest::newRow("paciente fuente vacia") << Atencion("ListaAtencionesPorPacienteMes", 1, {"3", "", "0"});
    // Differs from the lot key only in the first letter's case, and finds no mode.
    QTest::newRow("clave desconocida") << Parte("listaLotesFechasSaldo", 10);
    QTest::newRow("clave vacia") << Parte("", 10);
  }
  // With no query: only the title row, no message, every search control and the grid disabled, and
  // Cancelar enabled, focused and closing the window.
  void sinConsulta() {
    QFETCH(Apertura, apertura);
    FrmOtrLis* v = Abrir(apertura);
    QCOMPARE(v->VfxLis->Rows(), 1);
    QVERIFY(respuestas::Mostrados().isEmpty());
    for (QWidget* w :
         {static_cast<QWidget*>(v->CboCol), static_cast<QWidget*>(v->TxtBus), static_cast<QWidget*>(v->TxtBu1),
          static_cast<QWidget*>(v->CmdBuscar), static_cast<QWidget*>(v->ChkBus), static_cast<QWidget*>(v->VfxLis)})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(v->CmdCancelar->isEnabled() && v->CmdCancelar->hasFocus());
    v->CmdCancelar->click();
    QVERIFY(v->Descargada());
  }

  // A supplier without documents that have an observation row: the load's
  // message, then only "&Cancelar".
  void proveedorVacio() {
    // Queued before opening, because the message appears while the list loads.
    respuestas::Aceptar();
    FrmOtrLis* v = Abrir(Parte("ListaProveedorEntradas", 2));
    QCOMPARE(Textos(), QStringList{QStringLiteral("No hay entradas registradas.")});
    QCOMPARE(v->VfxLis->Rows(), 1);
    QVERIFY(!v->CboCol->isEnabled() && !v->VfxLis->isEnabled() && !v->ChkBus->isEnabled());
  }

  // A double click on any cell of a numbered row opens its document: the
  // R/R with IdRegistro set to its SalId (and given back afterwards), a
  // receipt in the stock-document viewer; the title row, the totals row
  // and the lots open nothing; a viewer not yet built says so.
  void dobleClic() {
    // Registered under the keys the list asks for, so a double click builds these recording
    // viewers.
    RegistrarVentana(QStringLiteral("OtrRre"), [] { return new VisorRre; });
    RegistrarVentana(QStringLiteral("OtrMovEnt"), [] { return new VisorMov; });
    FrmOtrLis* v = Abrir(Item("ListaRecetariosPorSuministroMes", 3));
    // Row 2, column 5 of the March R/R is attention 101. After the viewer, IdRegistro is the
    // supply 10 again.
    DobleClic(v, 2, 5);
    QCOMPARE(VisorRre::leidos, QList<long long>{101});
    QCOMPARE(IdRegistro, 10);
    QVERIFY(v->isVisible());
    // Neither the totals row (row 4 after three documents) nor the title row opens anything;
    // leidos stays at one entry.
    DobleClic(v, 4, 1);  // the totals row
    DobleClic(v, 0, 1);  // the title row
    QCOMPARE(VisorRre::leidos, QList<long long>{101});
    // After the viewer, a search still lists the same supply's documents.
    v->CmdBuscar->click();
    QCOMPARE(Columna(*v->VfxLis, 7), (QStringList{"100", "101", "103"}));

    v = Abrir(Parte("ListaProveedorEntradas", 1));
    // Supplier 1's rows run 4, 2, 1, so row 3 is receipt 1, loaded as "OtrMovEnt 1".
    DobleClic(v, 3, 6);
    QCOMPARE(VisorMov::cargados, QStringList{QStringLiteral("OtrMovEnt 1")});
    v = Abrir(Item("ListaEntradasPorSuministroMes", 3));
    // Row 2 of March receipts is entry 2; even column 0, the row number, opens it.
    DobleClic(v, 2, 0);
    QCOMPARE(VisorMov::cargados.last(), QStringLiteral("OtrMovEnt 2"));

    v = Abrir(Atencion("ListaAtencionesPorPacienteMes", 1, {"13", "4", "0"}));
    // With every month, row 2 is attention 105 (order 100, 105, 104, 102); IdRegistro returns to
    // the patient, 1.
    DobleClic(v, 2, 4);
    QCOMPARE(VisorRre::leidos.last(), 105);
    QCOMPARE(IdRegistro, 1);

    v = Abrir(Parte("ListaLotesFechasSaldo", 10));
    // A lot row opens no viewer, so both recording lists keep their two entries.
    DobleClic(v, 1, 1);
    QCOMPARE(VisorRre::leidos.size(), 2);
    QCOMPARE(VisorMov::cargados.size(), 2);

    // The real movement viewer opens above the list on the negative
    // adjustment double-clicked, and the list waits until it closes.
    RegistrarVentana(QStringLiteral("OtrMovNeg"), [] { return FrmOtrMov::Abrir(); });
    v = Abrir(Parte("ListaProveedorNegativos", 1));
    QString visto;
    // The double click blocks while the viewer waits, so this timer, polling every 5 ms, finds the
    // shown viewer, reads it and cancels it.
    QTimer espera;
    espera.setInterval(5);
    connect(&espera, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* visor = qobject_cast<FrmOtrMov*>(w);
        if (!visor || !visor->isVisible()) continue;
        espera.stop();
        visto = visor->windowTitle() + ' ' + visor->TxtNro->text();
        visor->CmdCancelar->click();
      }
    });
    espera.start();
    DobleClic(v, 1, 1);
    // Stopped in case no viewer ever showed, so the timer does not outlive the test.
    espera.stop();
    // Row 1 of supplier 1's negatives is adjustment 2 (order 2, 1).
    QCOMPARE(visto, QStringLiteral("Ajustes Negativos 2"));
    QVERIFY(v->isVisible());
  }

  // The real R/R view opens above the list on the double-clicked R/R and
  // the list waits until it closes.
  void visorRecetario() {
    // The real R/R window opens here, unlike dobleClic's recording viewer.
    RegistrarVentana(QStringLiteral("OtrRre"), [] { return FrmOtrRre::Abrir(); });
    FrmOtrLis* v = Abrir(Atencion("ListaPacientesPorPrestacionMes", 1, {"3"}));
    QString documento;
    bool modal = false;
    // Once the view shows: what it shows, then "&Cancelar".
    QTimer espera;
    espera.setInterval(20);
    // Runs inside the view's wait; it records the document and the modality, then cancels so
    // DobleClic returns.
    connect(&espera, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* visor = qobject_cast<FrmOtrRre*>(w);
        if (!visor || !visor->isVisible()) continue;
        espera.stop();
        documento = visor->TxtDoc->text();
        modal = visor->windowModality() == Qt::ApplicationModal;
        visor->CmdCancelar->click();
      }
    });
    espera.start();
    // Row 2 of the March patient list is attention 101, document R-2.
    DobleClic(v, 2, 4);
    QCOMPARE(documento, QStringLiteral("R-2"));
    QVERIFY(modal);
    QCOMPARE(IdRegistro, 1);
    QVERIFY(v->isVisible());
    // The hidden SalId keys are unchanged after the view closed and IdRegistro was set back.
    QCOMPARE(Columna(*v->VfxLis, 8), (QStringList{"100", "101", "104"}));
  }

  // The values of the opening stay the list's: a search after a viewer
  // wrote into the shared values, or after F5 exported the grid (which
  // overwrites TextosReporte), lists the same documents.
  void valoresDeApertura() {
    FrmOtrLis* v = Abrir(Atencion("ListaPacientesPorAtencionPeriodo", 1, kMarzo));
    // Overwrites every shared value after opening; the following search must ignore them.
    ListaReferencia = QStringLiteral("ListaLotesFechasSaldo");
    IdRegistro = 2;
    TextosReporte.fill(QStringLiteral("9"));
    // Answers the question F5 asks before exporting, so the export goes on to one view.
    respuestas::Si();
    v->VfxLis->setFocus();
    QTest::keyClick(v->VfxLis, Qt::Key_F5);
    QCOMPARE(TituloReporte, QStringLiteral("  Lista de Documentos de Referencia"));
    QCOMPARE(plataforma::vistas::Mostradas().size(), 1);
    // Only checks that TextosReporte no longer carries the opener's "1" source text, which the
    // search below does not need.
    QVERIFY(TextosReporte[2] != QLatin1String("1"));
    respuestas::Limpiar();
    // Still the March period for patient 1, with all nine columns.
    v->CmdBuscar->click();
    QCOMPARE(Columna(*v->VfxLis, 8), (QStringList{"100", "101", "104"}));
    QCOMPARE(v->VfxLis->Cols(), 9);

    v = Abrir(Item("ListaEntradasPorSuministroMes", 3, 1));
    // Month, source and year changed after opening; the search still uses March, source 1 and 2026
    // from the opening, so only entry 1 is listed.
    MesParametro = 4;
    IdFinanciamiento = 0;
    GestionActual = 2025;
    v->CmdBuscar->click();
    QCOMPARE(Columna(*v->VfxLis, 1), QStringList{"1"});
  }

  // "&Cancelar" gives NumeroRegistros back the value it had at opening;
  // Escape leaves the count of the last fill.
  void numeroRegistros() {
    // A value to tell apart from the 3 that the fill of March prestaciones writes.
    NumeroRegistros = 77;
    FrmOtrLis* v = Abrir(Atencion("ListaPacientesPorPrestacionMes", 1, {"3"}));
    // The fill sets the count to the three listed attentions.
    QCOMPARE(NumeroRegistros, 3);
    v->CmdCancelar->click();
    QVERIFY(v->Descargada());
    QCOMPARE(NumeroRegistros, 77);
    v = Abrir(Atencion("ListaPacientesPorPrestacionMes", 1, {"3"}));
    v->VfxLis->setFocus();
    // Escape closes the window as well, but leaves the fill's count of 3.
    QTest::keyClick(v->VfxLis, Qt::Key_Escape);
    QVERIFY(v->Descargada());
    QCOMPARE(NumeroRegistros, 3);
  }

  // The grid's popup: rows with the totals row, the colour legend, the
  // double-click lines except in the lots.
  void menuGrilla_data() {
    QTest::addColumn<Apertura>("apertura");
    QTest::addColumn<QString>("filas");
    QTest::addColumn<bool>("lotes");
    // Row counts include the totals row: 3 R/R plus totals gives 4, and 6 lots plus totals gives
    // 7.
    QTest::newRow("recetarios") << Item("ListaRecetariosPorSuministroMes", 3) << "Número de Filas: 4" << false;
    QTest::newRow("lotes") << Parte("ListaLotesFechasSaldo", 10) << "Número de Filas: 7" << true;
  }
  void menuGrilla() {
    QFETCH(Apertura, apertura);
    QFETCH(QString, filas);
    QFETCH(bool, lotes);
    FrmOtrLis* v = Abrir(apertura);
    // Prepares the menu responder before the event, so the popup shown is recorded in
    // rm::Mostrados.
    rm::Descartar();
    // A mouse context event at the viewport's (5, 5), in local and global coordinates, is sent
    // straight to the viewport.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxLis->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxLis->viewport(), &evento);
    QCOMPARE(rm::Mostrados().size(), 1);
    const QStringList contenido = rm::Mostrados().first().contenido;
    const QString todo = contenido.join(QLatin1Char('/'));
    QVERIFY2(contenido.contains(filas), qPrintable(todo));
    QVERIFY2(todo.contains(QStringLiteral("Azul: (Totales)")), qPrintable(todo));
    QVERIFY(contenido.contains(QStringLiteral("Exportar Grilla a Excel (F5)")));
    QCOMPARE(todo.contains(QStringLiteral("Rojo: (Vencido)")), lotes);
    // The lot list has the expiry legend but no double-click lines, since a lot row opens nothing.
    QCOMPARE(todo.contains(QStringLiteral("Doble Clic (Columna)")), !lotes);
    if (!lotes) QVERIFY2(todo.contains(QStringLiteral("Cualquiera")), qPrintable(todo));
  }

  // Every text fits its box and cell, each layout with its rows and each
  // search item chosen.
  void textosCaben_data() {
    QTest::addColumn<Apertura>("apertura");
    QTest::newRow("pacientes") << Atencion("ListaPacientesPorPrestacionMes", 1, {"3"});
    QTest::newRow("atenciones") << Atencion("ListaAtencionesPorPacienteMes", 1, {"13", "4", "0"});
    QTest::newRow("recetarios") << Item("ListaRecetariosPorSuministroMes", 3);
    QTest::newRow("lotes") << Parte("ListaLotesFechasSaldo", 10);
    QTest::newRow("proveedor") << Parte("ListaProveedorEntradas", 1);
  }
  void textosCaben() {
    QFETCH(Apertura, apertura);
    FrmOtrLis* v = Abrir(apertura);
    // Each search item is chosen in turn, because the boxes shown change with the item.
    for (int i = 0; i < v->CboCol->count(); ++i) {
      v->CboCol->setCurrentIndex(i);
      // Applies the layout change from the new item before the texts are measured.
      QApplication::processEvents();
      const auto cortados = apoyo::TextosCortados(v);
      QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(apertura.lista, cortados)));
    }
  }

  // Opened by its key as the report windows open it: modal, and the
  // CargandoRegistro of the opener left alone.
  void porClave() {
    // Registers the real list windows so the key "OtrLisDoc" builds FrmOtrLisDoc.
    RegistrarVentanasListasPrueba();
    ListaReferencia = QStringLiteral("ListaPositivosPorSuministroMes");
    IdRegistro = 10;
    MesParametro = 3;
    IdFinanciamiento = 0;
    IdPrograma = 0;
    // Set before opening; the list must leave it true.
    CargandoRegistro = true;
    QString visto;
    // Runs inside the modal loop AbrirVentanaModal starts; it checks modality, reads positive P-10
    // from row 1 and cancels, which ends the loop.
    QTimer::singleShot(0, [&visto] {
      auto* lista = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisDoc"));
      QVERIFY(lista && lista->isModal());
      visto = lista->VfxLis->TextMatrix(1, 2);
      lista->CmdCancelar->click();
    });
    // Blocks until the queued shot cancels the list.
    AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
    QCOMPARE(visto, QStringLiteral("P-10"));
    QVERIFY(CargandoRegistro);
    CargandoRegistro = false;
  }

 private:
  static void RegistrarVentanasListasPrueba();
};

#include "listas/VentanasListas.h"
// Calls RegistrarVentanasListas, declared in the header included just above, so porClave registers
// the same windows the program does.
void PruebaFrmOtrLisDoc::RegistrarVentanasListasPrueba() { RegistrarVentanasListas(); }

// The moc include is required because the Q_OBJECT class is declared in this source file.
REGISTRAR_PRUEBA(PruebaFrmOtrLisDoc);
#include "tst_frm_otr_lis_doc.moc"
