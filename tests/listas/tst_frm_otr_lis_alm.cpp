// The list of receipts and adjustments as the stock-document viewer uses
// it: the viewer writes its key and shows the list; the user narrows it by
// a column, chooses a row and accepts, and the document reaches the
// viewer's load method with the row's cells. A test viewer stands in for
// the viewer, which comes with the stock reports. Each of the four keys is
// opened and checked for its caption, grid, search columns, the documents
// it offers (kinds, key 0, the initial inventory, documents without their
// rows) and the call it makes; then every search column, the limit of 50
// rows and both empty messages.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "almacen/CargaAlmacen.h"
#include "listas/ListaAlmacen.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The viewer: it writes each call down.
class VisorAlmacenPrueba : public QWidget, public CargaAlmacen {
 public:
  // Shared by every viewer the tests create and cleared before each test. Each load method appends
  // exactly one line, so comparing the whole list against a single expected string proves that
  // exactly one load call was made and shows which one it was.
  static inline QStringList llamadas;
  void CargarEntrada(long long id, const QString& d, const QString& f, const QString& p, const QString& pr,
                     const QString& r, const QString& fe, long long o) override {
    // Joins the method name, the key, each cell and the observation key with '|'. In the receipts
    // case the third row gives 2, E-010, P, PAI, DROGUERIA SUR, "ELENA ARCE " and 15/10/2026, and
    // then ObsId 7 from receipt 2. The trailing space comes from the NULL second surname of
    // representative 2.
    llamadas
        << QStringList{QStringLiteral("CargarEntrada"), QString::number(id), d, f, p, pr, r, fe, QString::number(o)}
               .join(QLatin1Char('|'));
  }
  // Same layout as the receipt line, with the adjustment type t placed between the program and the
  // provider. For positive adjustment 3 that type is "Préstamo Recibido", which comes from its
  // ledger row's MvsId 3.
  void CargarPositivo(long long id, const QString& d, const QString& f, const QString& p, const QString& t,
                      const QString& pr, const QString& r, const QString& fe, long long o) override {
    llamadas
        << QStringList{QStringLiteral("CargarPositivo"), QString::number(id), d, f, p, t, pr, r, fe, QString::number(o)}
               .join(QLatin1Char('|'));
  }
  // Like the positive line, but the receiver re takes the provider's place. Negative adjustments
  // have no document column, so the second field d carries the adjustment number again. For
  // adjustment 1 it reads "1|1".
  void CargarNegativo(long long id, const QString& d, const QString& f, const QString& p, const QString& t,
                      const QString& re, const QString& r, const QString& fe, long long o) override {
    llamadas
        << QStringList{QStringLiteral("CargarNegativo"), QString::number(id), d, f, p, t, re, r, fe, QString::number(o)}
               .join(QLatin1Char('|'));
  }
};

// Opens the local base, runs the statements in order and closes it again, so the list later opens
// the base by itself. If the base does not open, QVERIFY fails the test and returns from this
// helper only, so none of the statements run.
void Ejecutar(const QStringList& sentencias) {
  QVERIFY(AbrirBaseLocal());
  for (const QString& sql : sentencias) EjecutarSql(sql);
  CerrarConexion();
}

// Receipts 1, 2 and 12 (12 with ledger rows on two dates), receipt 13
// without ledger rows and the placeholder 0; the initial inventory 1 and
// positive adjustments 2 and 3; negative adjustments 1 and 3 of the
// pharmacy, 2 of a kit. Representative 2 has no second surname.
void LlenarAlmacen() {
  // Ledger rows 4 and 5 both belong to receipt 12, so it is listed twice. Row 3 is the only row
  // with PrgId 1 (PAI) and FinId 2, which makes receipt 2 the only match for the "Programa" and
  // "F. / Reposición" searches. Rows 6 to 11 tie the adjustments to their MvsId, and that MvsId
  // names the adjustment type shown.
  Ejecutar({
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'Programa Uno', 'PAI', 1, 1)",
      "INSERT INTO TblMovimientos (MvsId, MvsTip) VALUES (1, 'Entrada Normal'), (2, 'Donación Recibida'), "
      "(3, 'Préstamo Recibido'), (5, 'Vencimiento'), (6, 'Pérdida')",
      "INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES (1, 'ÑANDÚ FARMA', 1, 1, 1), "
      "(2, 'DROGUERIA SUR', 1, 1, 1)",
      "INSERT INTO TblReceptores (RecId, RecNom, RecSts, RecAct) VALUES (1, 'HOSPITAL DEL NIÑO', 1, 1), "
      "(2, 'CENTRO ANDINO', 1, 1)",
      "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
      "(1, 'CARLOS', 'MAMANI', 'QUISPE', 1, 1), (2, 'ELENA', 'ARCE', NULL, 1, 1)",
      "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (0, 0, 0, '0', 0), "
      "(1, 1, 1, 'E-001', 0), (2, 2, 2, 'E-010', 7), (12, 1, 2, '120', 0), (13, 1, 1, '13', 0)",
      "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (1, 1, 1, 'INV', 0), "
      "(2, 1, 1, 'P-2', 0), (3, 2, 2, 'P-3', 4)",
      "INSERT INTO TblNegativos (NegId, NegTip, RecId, RepId, ObsId) VALUES (1, 1, 1, 1, 0), (2, 2, 2, 2, 9), "
      "(3, 1, 2, 1, 0)",
      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, NegId, MovFch) VALUES "
      "(1, 1, 1, 1, 0, 1, 0, 0, '2026-03-05'), (2, 1, 2, 1, 0, 1, 0, 0, '2026-03-05'), "
      "(3, 1, 1, 2, 1, 2, 0, 0, '2026-10-15'), (4, 1, 1, 3, 0, 12, 0, 0, '2026-11-01'), "
      "(5, 1, 1, 3, 0, 12, 0, 0, '2026-12-01'), (6, 1, 1, 1, 0, 0, 1, 0, '2026-01-01'), "
      "(7, 2, 1, 1, 0, 0, 2, 0, '2026-02-02'), (8, 3, 1, 2, 1, 0, 3, 0, '2026-01-20'), "
      "(9, 5, 1, 1, 0, 0, 0, 1, '2026-04-18'), (10, 6, 1, 3, 0, 0, 0, 2, '2026-02-11'), "
      "(11, 5, 1, 1, 0, 0, 0, 3, '2026-05-30')",
  });
}

// Reads the grid's first column, "Nº", as integers, in the order the grid shows it. The heading
// row is not part of the result, as the empty case shows: there Rows() is 1 and the list is empty.
QList<int> Numeros(const Grilla& g) {
  QList<int> n;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) n << t.toInt();
  return n;
}

using apoyo::Textos;

}  // namespace

// Each test fills the base in init, opens the test viewer and the list under one of the four keys
// through Abrir, and drives the list with Aceptar or Buscar. cleanup then removes both windows and
// the key.
class PruebaFrmOtrLisAlm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer, so if the list is destroyed while a test runs it reads as null, and deleting it in
  // cleanup does nothing.
  QPointer<FrmOtrLis> lista_;

  // The viewer open under its key, then the list as its "&Nuevo" shows it.
  FrmOtrLis* Abrir(const QString& clave) {
    // The key is registered with a factory for the test viewer before the viewer is opened, so the
    // viewer the list finds under that key is the one that records calls. OpcionActual is set
    // afterwards, before the list is built, because the list reads it to decide which documents to
    // offer.
    RegistrarVentana(clave, [] { return new VisorAlmacenPrueba; });
    AbrirVentana(clave);
    OpcionActual = clave;
    // All four keys use the same description. Only OpcionActual makes the caption, columns and
    // rows differ.
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(listas::ListaAlmacen()));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // Gives the grid focus and lets pending events run before the row is set, so the choice is made
  // with the focus where a user's click would leave it. The selection is then marked as chosen and
  // "Aceptar" is clicked. fila counts from 1 because row 0 holds the headings.
  static void Aceptar(FrmOtrLis* lista, int fila) {
    lista->VfxLis->setFocus();
    QApplication::processEvents();
    lista->VfxLis->SetRow(fila);
    lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
    lista->CmdAceptar->click();
  }

  // Choosing the column decides which boxes the list shows. A single visible box gets the first
  // text. Otherwise the three boxes get texts 0 to 2, and any text not given becomes empty through
  // value(). The search is then started by calling the click handler directly.
  static void Buscar(FrmOtrLis* lista, const QString& columna, const QStringList& textos) {
    apoyo::Elegir(lista->CboCol, columna);
    if (lista->TxtBus->isVisibleTo(lista)) {
      apoyo::Reescribir(lista->TxtBus, textos.value(0));
    } else {
      QLineEdit* cajas[] = {lista->TxtBu1, lista->TxtBu2, lista->TxtBu3};
      for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], textos.value(i));
    }
    lista->CmdBuscar_Click();
  }

 private slots:
  // The environment starts first, and then no viewer from an earlier test stays registered. The
  // data is loaded, the recorded calls are cleared and OpcionBusqueda is reset to 0, so each test
  // starts from the same state whatever ran before it.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    LlenarAlmacen();
    VisorAlmacenPrueba::llamadas.clear();
    OpcionBusqueda = 0;
  }

  // The list goes first, while the viewers it might reach still exist. Then every test viewer
  // still open as a top-level window is deleted, the registry is emptied and the key is cleared
  // before the environment ends.
  void cleanup() {
    delete lista_.data();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<VisorAlmacenPrueba*>(w)) delete w;
    }
    OlvidarVentanas();
    OpcionActual.clear();
    entorno_.Terminar();
  }

  // ---- Each key as the viewer opens it ------------------------------------------------------------

  void claves_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("columnas");
    QTest::addColumn<QList<int>>("anchos");
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<QList<int>>("numeros");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("llamada");

    // The first five headings shared by the positive and negative grids. Each of those rows adds
    // its own four columns to them.
    const QStringList ajustes{"Nº", "Nº Doc.", "F. / Reposición", "Programa", "Tipo de Ajuste"};
    // The numbers run from highest to lowest: 12, 12, 2, 1. Row 3 is the third of these, receipt
    // 2. The last width, 0, hides Obs, yet the call still carries its value, 7.
    QTest::newRow("entradas")
        << "AlmRepEnt"
        << "Lista de Reportes (Entradas)"
        << QStringList{"Nº", "Nº Doc.", "F. / Reposición", "Programa", "Proveedor", "Representante", "Fecha", "Obs"}
        << QList<int>{700, 1000, 1500, 1600, 3000, 5000, 1000, 0}
        << QStringList{"Nº", "Nº Documento", "F. / Reposición", "Programa", "Proveedor", "Representante", "Fecha"}
        // Receipt 12 once per ledger date; 13 has no ledger rows; 0 never.
        << QList<int>{12, 12, 2, 1} << 3 << "CargarEntrada|2|E-010|P|PAI|DROGUERIA SUR|ELENA ARCE |15/10/2026|7";
    // Only adjustments 3 and 2 appear, highest first. Row 1 is adjustment 3, which is why its call
    // carries ObsId 4 and provider 2.
    QTest::newRow("positivos") << "AlmRepPos"
                               << "Lista de Reportes (Ajustes Positivos)"
                               << ajustes + QStringList{"Proveedor", "Representante", "Fecha", "Obs"}
                               << QList<int>{700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0}
                               << QStringList{"Nº",
                                              "Nº Documento",
                                              "F. / Reposición",
                                              "Programa",
                                              "Tipo de Ajuste",
                                              "Proveedor",
                                              "Representante",
                                              "Fecha"}  // The initial inventory (1) is not listed.
                               << QList<int>{3, 2} << 1
                               << "CargarPositivo|3|P-3|P|PAI|Préstamo Recibido|DROGUERIA SUR|ELENA ARCE |20/01/2026|4";
    // Only the pharmacy adjustments, those with NegTip 1, are listed: 3 and then 1. Row 2 is
    // adjustment 1, with FinId 1 shown as S and PrgId 0 shown as SP. It uses receiver 1 and
    // representative 1, who has both surnames, so there is no trailing space.
    QTest::newRow("negativos") << "AlmRepNeg"
                               << "Lista de Reportes (Ajustes Negativos)"
                               << ajustes + QStringList{"Receptor", "Representante", "Fecha", "Obs"}
                               << QList<int>{700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0}
                               << QStringList{"Nº",
                                              "Nº Documento",
                                              "F. / Reposición",
                                              "Programa",
                                              "Tipo de Ajuste",
                                              "Receptor",
                                              "Representante",
                                              "Fecha"}
                               << QList<int>{3, 1} << 2
                               << "CargarNegativo|1|1|S|SP|Vencimiento|HOSPITAL DEL NIÑO|CARLOS MAMANI QUISPE|"
                                  "18/04/2026|0";
    // Under this key only adjustment 2, the one with NegTip 2, is listed. Its ledger row has MvsId
    // 6, "Pérdida", and FinId 3, shown as V.
    QTest::newRow("negativos de botiquín")
        << "DisRepNeg"
        << "Lista de Reportes (Ajustes Negativos - Distribución)"
        << ajustes + QStringList{"Receptor", "Representante", "Fecha", "Obs"}
        << QList<int>{700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0} << QStringList{"Nº",
                                                                                       "Nº Documento",
                                                                                       "F. / Reposición",
                                                                                       "Programa",
                                                                                       "Tipo de Ajuste",
                                                                                       "Receptor",
                                                                                       "Representante",
                                                                                       "Fecha"}
        << QList<int>{2} << 1 << "CargarNegativo|2|2|V|SP|Pérdida|CENTRO ANDINO|ELENA ARCE |11/02/2026|9";
  }

  // One data row per key. The test checks the layout, then the default search column, then the
  // rows offered, and finally the single call made when a row is accepted.
  void claves() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QStringList, columnas);
    QFETCH(QList<int>, anchos);
    QFETCH(QStringList, opciones);
    QFETCH(QList<int>, numeros);
    QFETCH(int, fila);
    QFETCH(QString, llamada);

    FrmOtrLis* lista = Abrir(clave);
    QCOMPARE(lista->windowTitle(), titulo);
    QCOMPARE(apoyo::TitulosGrilla(*lista->VfxLis), columnas);
    QCOMPARE(apoyo::AnchosGrilla(*lista->VfxLis), anchos);
    QCOMPARE(Textos(*lista->CboCol), opciones);
    // "Nº Documento" is chosen, with the single box.
    QCOMPARE(lista->CboCol->currentText(), QStringLiteral("Nº Documento"));
    // With "Nº Documento" chosen, the single text box shows and the first of the three boxes stays
    // hidden.
    QVERIFY(lista->TxtBus->isVisibleTo(lista));
    QVERIFY(!lista->TxtBu1->isVisibleTo(lista));
    // Receipt 13 and the placeholder 0 are missing here, as is positive adjustment 1. This shows
    // that a document needs ledger rows, and must not be one of the excluded ones, to be offered.
    QCOMPARE(Numeros(*lista->VfxLis), numeros);

    // Accepting must lead to exactly one call to the load method of the key's kind, and then to
    // the list being unloaded.
    Aceptar(lista, fila);
    QCOMPARE(VisorAlmacenPrueba::llamadas, QStringList{llamada});
    QVERIFY(lista->Descargada());
    // The list reads the viewer's key and leaves it.
    QCOMPARE(OpcionActual, clave);
  }

  // ---- The search columns -------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<int>>("numeros");

    // The match is on the start of the number: "1" finds 12 (twice) and 1, but not 2. Receipt 13
    // is not found because it is not listed at all.
    QTest::newRow("Nº por el comienzo") << "AlmRepEnt"
                                        << "Nº" << QStringList{"1"} << QList<int>{12, 12, 1};
    // Matching ignores case: "e-0" finds E-010 and E-001. Receipt 12's document, "120", does not
    // match.
    QTest::newRow("Nº Documento") << "AlmRepEnt"
                                  << "Nº Documento" << QStringList{"e-0"} << QList<int>{2, 1};
    // Because "%" is compared as a plain character, nothing matches. An empty result also brings
    // up the "con esa búsqueda" message.
    QTest::newRow("un % es un carácter") << "AlmRepEnt"
                                         << "Nº Documento" << QStringList{"%"} << QList<int>{};
    QTest::newRow("F. / Reposición") << "AlmRepEnt"
                                     << "F. / Reposición" << QStringList{"p"} << QList<int>{2};
    QTest::newRow("Programa") << "AlmRepEnt"
                              << "Programa" << QStringList{"PA"} << QList<int>{2};
    // Accents and case are ignored: "ñandu" finds ÑANDÚ FARMA. That gives receipts 12 and 1, but
    // not 13, which has no ledger rows.
    QTest::newRow("Proveedor sin acentos") << "AlmRepEnt"
                                           << "Proveedor" << QStringList{"ñandu"} << QList<int>{12, 12, 1};
    QTest::newRow("Representante nombre") << "AlmRepEnt"
                                          << "Representante" << QStringList{"ELENA", "", ""} << QList<int>{12, 12, 2};
    // With all three boxes filled, every part must match, which leaves only representative 1's
    // receipt 1.
    QTest::newRow("Representante tres cajas") << "AlmRepEnt"
                                              << "Representante" << QStringList{"CAR", "MAM", "QUI"} << QList<int>{1};
    // The day is matched from its start without a leading zero. "1" finds day 1 (receipt 12's 1
    // Nov and 1 Dec) and day 15 (receipt 2), but not receipt 1's day 5.
    QTest::newRow("día 1 y 10 a 19") << "AlmRepEnt"
                                     << "Fecha" << QStringList{"1", "", ""} << QList<int>{12, 12, 2};
    // The month works the same way: "1" finds months 11 and 12 (receipt 12) and month 10 (receipt
    // 2), but not receipt 1's month 3.
    QTest::newRow("mes 1, 10 a 12") << "AlmRepEnt"
                                    << "Fecha" << QStringList{"", "1", ""} << QList<int>{12, 12, 2};
    QTest::newRow("mes y año") << "AlmRepEnt"
                               << "Fecha" << QStringList{"", "3", "2026"} << QList<int>{1};
    QTest::newRow("tipo de ajuste") << "AlmRepPos"
                                    << "Tipo de Ajuste" << QStringList{"donacion"} << QList<int>{2};
    QTest::newRow("proveedor del ajuste") << "AlmRepPos"
                                          << "Proveedor" << QStringList{"DRO"} << QList<int>{3};
    QTest::newRow("Nº Documento del ajuste") << "AlmRepPos"
                                             << "Nº Documento" << QStringList{"P-3"} << QList<int>{3};
    QTest::newRow("receptor") << "AlmRepNeg"
                              << "Receptor" << QStringList{"hospital del niño"} << QList<int>{1};
    QTest::newRow("negativo: Nº Documento es el número") << "AlmRepNeg"
                                                         << "Nº Documento" << QStringList{"3"} << QList<int>{3};
    // The year "26" does not find adjustment 3, dated 30 May 2026. The result is empty and shows
    // the negative adjustments' message.
    QTest::newRow("negativo: fecha") << "AlmRepNeg"
                                     << "Fecha" << QStringList{"30", "5", "26"} << QList<int>{};
    // Only the second-surname box is filled. It finds representative 1's adjustments 3 and 1, and
    // not representative 2, who has no second surname.
    QTest::newRow("negativo: representante") << "AlmRepNeg"
                                             << "Representante" << QStringList{"", "", "QUIS"} << QList<int>{3, 1};
    QTest::newRow("botiquín: tipo") << "DisRepNeg"
                                    << "Tipo de Ajuste" << QStringList{"PER"} << QList<int>{2};
  }

  // For an empty result, an accepting answer is queued before the search, because the message the
  // search shows must be answered. The texts it showed are then read back through Textos().
  void busquedas() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QList<int>, numeros);

    FrmOtrLis* lista = Abrir(clave);
    if (numeros.isEmpty()) respuestas::Aceptar();
    Buscar(lista, columna, textos);
    QCOMPARE(Numeros(*lista->VfxLis), numeros);
    if (numeros.isEmpty()) {
      // The empty rows in the data use only the receipts key and the pharmacy negative key, so
      // these two messages cover every case.
      const QString esperado = clave == QLatin1String("AlmRepEnt")
                                   ? QStringLiteral("No hay entradas con esa búsqueda.")
                                   : QStringLiteral("No hay ajustes negativos con esa búsqueda.");
      QCOMPARE(Textos(), QStringList{esperado});
      // The search controls stay usable.
      QVERIFY(lista->CboCol->isEnabled());
      QVERIFY(lista->CmdAceptar->isEnabled());
    }
  }

  // ---- 50 rows at most ----------------------------------------------------------------------------

  void cincuentaFilas() {
    // Adds receipts 100 to 159, each with one ledger row. Together with 12 (twice), 2 and 1, that
    // makes more rows than the limit.
    QStringList sql;
    for (int id = 100; id < 160; ++id) {
      sql << QStringLiteral("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc) VALUES (%1, 1, 1, 'X%1')").arg(id)
          << QStringLiteral(
                 "INSERT INTO TblMovimiento (MvsId, SelId, FinId, PrgId, EntId, MovFch) "
                 "VALUES (1, 1, 1, 0, %1, '2026-06-01')")
                 .arg(id);
    }
    Ejecutar(sql);
    FrmOtrLis* lista = Abrir(QStringLiteral("AlmRepEnt"));
    QList<int> esperados;
    // The first 50 when counting down from 159 are 159 to 110.
    for (int id = 159; id > 109; --id) esperados << id;
    QCOMPARE(Numeros(*lista->VfxLis), esperados);
    // A search keeps the limit: the 50 highest of the 61 that begin with 1.
    Buscar(lista, QStringLiteral("Nº"), {QStringLiteral("1")});
    // The search returns the same 50 rows as the full list, so the limit also applies after a
    // search.
    QCOMPARE(Numeros(*lista->VfxLis), esperados);
  }

  // ---- Nothing to list ----------------------------------------------------------------------------

  void vacia_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("entradas") << "AlmRepEnt"
                              << "No hay entradas registradas.";
    QTest::newRow("positivos") << "AlmRepPos"
                               << "No hay ajustes positivos registrados.";
    QTest::newRow("negativos") << "AlmRepNeg"
                               << "No hay ajustes negativos registrados.";
    QTest::newRow("negativos de botiquín") << "DisRepNeg"
                                           << "No hay ajustes negativos registrados.";
  }

  void vacia() {
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    // With the ledger empty, no document of any kind is offered.
    Ejecutar({"DELETE FROM TblMovimiento"});
    // The "registradas" message appears while the list opens, so its answer must be queued before
    // Abrir.
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(clave);
    QCOMPARE(Textos(), QStringList{mensaje});
    // Only the heading row is left. Every search and choice control is disabled, while "Cancelar"
    // stays usable.
    QCOMPARE(lista->VfxLis->Rows(), 1);
    for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->CmdBuscar, lista->VfxLis, lista->ChkBus,
                                      lista->CmdAceptar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(lista->CmdCancelar->isEnabled());
    // Cancelling unloads the list without calling the viewer.
    lista->CmdCancelar->click();
    QVERIFY(lista->Descargada());
    QVERIFY(VisorAlmacenPrueba::llamadas.isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisAlm);

#include "tst_frm_otr_lis_alm.moc"
