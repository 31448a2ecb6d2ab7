// The lists of saved balance controls, programmings of needs and quotation
// requests as their report windows use them: the window writes its key and
// shows the list; the user narrows every saved record of the database by a
// column (a name or a date in three boxes), chooses one and accepts, and
// the window's loader gets the row; Delete, answered twice, deletes any row
// with its lines (balance controls only of the personal kind). Each list is
// checked for its layout, rows (every year, "TODAS" for every source, a
// control whose people are gone), the call it makes, each search column,
// its limit, the refusals, a failing statement and the emptied list.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoInformesGuardados.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Globales.h"
#include "listas/ListasInformes.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using apoyo::Textos;
using prueba_informes::Ejecutar;
using prueba_informes::ElegirFila;
using prueba_informes::Buscar;
using prueba_informes::Claves;
using prueba_informes::ReceptorPrueba;
using prueba_informes::Suprimir;

namespace {

// The three kind names are shared by the inserted rows, the expected cells, the loader calls and
// the refusal messages, so each must match character for character wherever it is compared.
const QString kInicio = QStringLiteral("Regularización de punto de partida (Por única vez)");
const QString kCambio = QStringLiteral("Regularización por cambio de responsable de la (FIM)");
const QString kPersonal = QStringLiteral("Regularización personal (Debidamente respaldada)");

// Balance controls of three years and the three kinds: 10 has lost its
// responsible, 11 its representative. Programmings 1 to 3 (2 saved for
// every source), 4 of an unknown source and 5 of an unknown programme;
// quotation requests 1 to 3 (2 for every source). Every one has lines.
void LlenarRegistros() {
  // The kind names are spliced into the SQL text, so each SalNom holds exactly kInicio, kCambio or
  // kPersonal. DsrId 99 and RepId 98 have no rows in the people tables, and FinId 0 or PrgId 0
  // give the "TODAS" and "SP" cells the lists show.
  Ejecutar({
      "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts, DsrAct) VALUES "
      "(1, 'ANA', 'ROJAS', 'VACA', 1, 1), (2, 'LUIS', 'PAZ', NULL, 1, 1)",
      "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
      "(1, 'CARLOS', 'MAMANI', 'QUISPE', 1, 1), (2, 'ELENA', 'ARCE', 'LIMA', 1, 1)",
      "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) VALUES "
      "(1, 1, '" +
          kInicio +
          "', 1, 1, '2024-01-10', '0'), "
          "(2, 2, '" +
          kCambio +
          "', 2, 2, '2025-10-02', 'Cambio'), "
          "(3, 3, '" +
          kPersonal +
          "', 1, 2, '2026-03-15', '0'), "
          "(10, 3, '" +
          kPersonal +
          "', 99, 1, '2026-12-01', 'Sin responsable'), "
          "(11, 3, '" +
          kPersonal + "', 2, 98, '2026-11-29', '0')",
      "INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (1, 1, 5, 5, '1.00'), "
      "(2, 1, 5, 4, '1.00'), (3, 1, 4, 4, '1.00'), (3, 2, 9, 8, '2.50'), (10, 1, 1, 1, '1.00'), "
      "(11, 1, 1, 1, '1.00')",
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'Malaria', 'MAL', 1, 1)",
      "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch) VALUES "
      "(1, 1, 1, 0, 'ENERO A DICIEMBRE 2025', '120', 'TODAS', '2025-12-20'), "
      "(2, 1, 0, 0, 'ENERO A DICIEMBRE 2026', '80', 'ANTIBIOTICOS', '2026-01-05'), "
      "(3, 1, 2, 1, 'JULIO 2025 A JUNIO 2026', '15', 'MAL', '2026-07-11'), "
      "(4, 1, 9, 0, 'ENERO A DICIEMBRE 2026', '1', 'TODAS', '2026-02-01'), "
      "(5, 1, 3, 7, 'ENERO A DICIEMBRE 2026', '1', 'TODAS', '2026-02-01')",
      "INSERT INTO TblProgramacion (PgsId, SelId) VALUES (1, 1), (2, 1), (2, 2), (3, 1)",
      "INSERT INTO TblCotizaciones (CotId, FinId, PrgId, CotTip, CotLis, CotSol, CotCla, CotFch) VALUES "
      "(1, 1, 0, 'COMPRA DIRECTA', 'LISTA NACIONAL', '30', 'TODAS', '2026-02-14'), "
      "(2, 0, 0, 'LICITACION', 'LISTA PROPIA', '12', 'VACUNAS', '2026-10-03'), "
      "(3, 3, 1, 'COMPRA DIRECTA', 'LISTA PROPIA', '5', '', '2025-11-30')",
      "INSERT INTO TblCotizacion (CotId, SelId, CotCan, CotCos) VALUES (1, 1, 30, '1.00'), (2, 1, 12, '2.00'), "
      "(3, 2, 5, '3.00')",
  });
}

// Maps a test row's short name to the list description the window is built from; any name other
// than "Adm" or "Pgs" falls through to the quotation list.
listas::ListaDocumentos Lista(const QString& nombre) {
  if (nombre == "Adm") return listas::ListaAdm();
  if (nombre == "Pgs") return listas::ListaPgs();
  return listas::ListaAdq();
}

// Gives the key each report window writes before showing its list; the list reads it to decide
// what to load, so Abrir sets it before building the window.
QString Clave(const QString& nombre) {
  if (nombre == "Adm") return QStringLiteral("AdmRepSal");
  if (nombre == "Pgs") return QStringLiteral("ProRepCon");
  return QStringLiteral("AdqRepCot");
}

}  // namespace

// Each test builds one list window through Abrir over a freshly filled database, drives it with
// keys, clicks and queued box answers, and checks the grid, the shown texts, the loader calls and
// the stored rows.
class PruebaFrmOtrLisAdm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer becomes null if the window is destroyed elsewhere, and deleting a null pointer does
  // nothing, so Abrir and cleanup can delete it unconditionally.
  QPointer<FrmOtrLis> lista_;

  // Deletes any earlier window first, so a test that calls Abrir twice, as limites does, checks
  // only the newer list.
  FrmOtrLis* Abrir(const QString& nombre, const QString& clave = QString()) {
    delete lista_.data();
    // The global key must be set before the constructor runs, because the window reads it while
    // loading; an explicit clave overrides the mapped one, as otraClave does with "Mdi".
    OpcionActual = clave.isEmpty() ? Clave(nombre) : clave;
    // The window is built from the description of the chosen list, so the title, the columns, the
    // search options and the query all come from that description.
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(Lista(nombre)));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

 private slots:
  // The environment is started before the rows are inserted, and the search option is reset, so no
  // test inherits another test's database or search column.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    LlenarRegistros();
    // A global that a previous test may have changed; resetting it to 0 makes every window open on
    // the same starting search option.
    OpcionBusqueda = 0;
    prueba_informes::AbrirReceptores();
  }

  // Teardown runs in reverse: the window goes first, while the receivers and the environment it
  // may use still exist; then the key is cleared.
  void cleanup() {
    // Deleting here also covers tests that fail midway, since QPointer is null when no window was
    // opened.
    delete lista_.data();
    prueba_informes::CerrarReceptores();
    OpcionActual.clear();
    entorno_.Terminar();
  }

  // ---- Each list as its window opens it ------------------------------------------------------------

  void miembros_data() {
    // One row per list: its title, grid headers and widths, search options with the initial one,
    // the keys in grid order, and one grid row spelled out cell by cell.
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QList<int>>("anchos");
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("celdas");

    // Every year; the people's missing rows leave their names empty.
    QTest::newRow("controles")
        << "Adm"
        << "Lista de Reportes (Control de Saldos (FIM/GAM))"
        << QStringList{"Nº",  "Tipo de control", "Responsable (FIM)", "Representante (GAM)", "Observaciones", "Fecha",
                       "Tipo"}
        << QList<int>{800, 5000, 3500, 3500, 0, 1000, 0}
        << QStringList{"Nº", "Responsable (FIM)", "Representante (GAM)", "Fecha"} << "Responsable (FIM)"
        << QList<int>{11, 10, 3, 2, 1} << 2
        << QStringList{"10", kPersonal, "", "CARLOS MAMANI QUISPE", "Sin responsable", "01/12/2026", "3"};
    // Row 1 is control 11, whose representative 98 is missing. Its responsible LUIS PAZ has a NULL
    // third name, so the joined name keeps a trailing space: "LUIS PAZ ".
    QTest::newRow("controles sin representante")
        << "Adm"
        << "Lista de Reportes (Control de Saldos (FIM/GAM))"
        << QStringList{"Nº",  "Tipo de control", "Responsable (FIM)", "Representante (GAM)", "Observaciones", "Fecha",
                       "Tipo"}
        << QList<int>{800, 5000, 3500, 3500, 0, 1000, 0}
        << QStringList{"Nº", "Responsable (FIM)", "Representante (GAM)", "Fecha"} << "Responsable (FIM)"
        << QList<int>{11, 10, 3, 2, 1} << 1 << QStringList{"11", kPersonal, "LUIS PAZ ", "", "0", "29/11/2026", "3"};
    // "TODAS" for every source; unknown sources and programmes left out.
    QTest::newRow("programaciones")
        << "Pgs"
        << "Lista de Reportes (Consumo Histórico)"
        << QStringList{"Nº", "F. / Reposición", "Programa de Salud", "Periodo", "Programados", "Clasificación", "Fecha"}
        << QList<int>{400, 2000, 2000, 3000, 2400, 3000, 1000}
        << QStringList{"Nº", "F. / Reposición", "Programa de Salud", "Periodo", "Clasificación", "Fecha"}
        << "F. / Reposición" << QList<int>{3, 2, 1} << 2
        << QStringList{"2", "TODAS", "SP", "ENERO A DICIEMBRE 2026", "80", "ANTIBIOTICOS", "05/01/2026"};
    // Keys come out as 3, 2, 1, ordered by key rather than by date. Row 1 is request 3: source 3
    // shows "V", programme 1 shows its acronym "MAL", and its empty classification stays empty.
    QTest::newRow("cotizaciones") << "Adq"
                                  << "Lista de Reportes (Solicitud de Cotización)" << QStringList{"Nº",
                                                                                                  "F. / Reposición",
                                                                                                  "Programa de Salud",
                                                                                                  "Tipo Solicitud",
                                                                                                  "Lista Suministros",
                                                                                                  "Solicitados",
                                                                                                  "Clasificación",
                                                                                                  "Fecha"}
                                  << QList<int>{800, 2000, 2000, 2000, 2000, 1000, 3000, 1000}
                                  << QStringList{"Nº",
                                                 "F. / Reposición",
                                                 "Programa de Salud",
                                                 "Tipo de Solicitud",
                                                 "Lista de Suministros",
                                                 "Clasificación",
                                                 "Fecha"}
                                  << "F. / Reposición" << QList<int>{3, 2, 1} << 1
                                  << QStringList{"3", "V", "MAL",       "COMPRA DIRECTA", "LISTA PROPIA",
                                                 "5", "",  "30/11/2025"};
  }

  // Opens the list under its own key and checks it before any user action, so everything seen here
  // comes from the load alone.
  void miembros() {
    QFETCH(QString, nombre);
    QFETCH(QString, titulo);
    QFETCH(QStringList, titulos);
    QFETCH(QList<int>, anchos);
    QFETCH(QStringList, opciones);
    QFETCH(QString, inicial);
    QFETCH(QList<int>, claves);
    QFETCH(int, fila);
    QFETCH(QStringList, celdas);
    FrmOtrLis* lista = Abrir(nombre);
    QCOMPARE(lista->objectName(), "FrmOtrLis" + nombre);
    QCOMPARE(lista->windowTitle(), titulo);
    // The sizes are written as quotients of 15, so the window must measure 950 by 400 pixels.
    QCOMPARE(lista->size(), QSize(14250 / 15, 6000 / 15));
    QVERIFY(lista->PicTit);
    // Zero widths, as in the controls' "Observaciones" and "Tipo", count as columns too, so
    // headers and widths stay aligned position by position.
    QCOMPARE(apoyo::TitulosGrilla(*lista->VfxLis), titulos);
    QCOMPARE(apoyo::AnchosGrilla(*lista->VfxLis), anchos);
    QCOMPARE(Textos(*lista->CboCol), opciones);
    QCOMPARE(lista->CboCol->currentText(), inicial);
    // A name's three parts in three boxes; one box for the others.
    const bool tres = nombre == "Adm";
    // isVisibleTo checks visibility relative to the window, so the check holds whether or not the
    // window is on screen. Only the controls search by a person's name split into three boxes.
    QCOMPARE(lista->TxtBu1->isVisibleTo(lista), tres);
    QCOMPARE(lista->TxtBus->isVisibleTo(lista), !tres);
    // Claves reads the key column from row 1 down. For "Adm" that gives 11, 10, 3, 2, 1, one per
    // saved control, including the two whose people are missing.
    QCOMPARE(Claves(lista), claves);
    // Row indexes count the header as row 0; for "Adm", row 2 is control 10, whose missing
    // responsible leaves that cell empty.
    QCOMPARE(apoyo::FilaGrilla(*lista->VfxLis, fila), celdas);
    // Opening the list must leave the global loading flag down; only accepting a row hands one
    // over.
    QVERIFY(!CargandoRegistro);
  }

  // Under any other key the list loads nothing and only closes.
  void otraClave() {
    // The key "Mdi" belongs to no list: the title drops its parenthesised part and the grid keeps
    // only its header row.
    FrmOtrLis* lista = Abrir("Pgs", "Mdi");
    QCOMPARE(lista->windowTitle(), QString("Lista de Reportes"));
    // Rows() counts the header, so 1 means no records were loaded.
    QCOMPARE(lista->VfxLis->Rows(), 1);
    prueba_informes::VerificarSoloCancelar(lista);
  }

  void aceptar_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("llamada");
    // Grid row 4 is control 2. The call joins the loader's name and the row's fields with "|":
    // key, kind name, both names, observation, a day/month/year date and the kind number.
    QTest::newRow("control") << "Adm" << 4
                             << "CargarControlSaldos|2|" + kCambio + "|LUIS PAZ |ELENA ARCE LIMA|Cambio|02/10/2025|2";
    QTest::newRow("control sin observación")
        << "Adm" << 5 << "CargarControlSaldos|1|" + kInicio + "|ANA ROJAS VACA|CARLOS MAMANI QUISPE|0|10/01/2024|1";
    // Programming 2 has source 0 and programme 0, so the loader receives "TODAS" and "SP" as the
    // grid shows them, not the stored zeros.
    QTest::newRow("programación TODAS")
        << "Pgs" << 2 << "CargarProgramaciones|2|TODAS|SP|ENERO A DICIEMBRE 2026|80|ANTIBIOTICOS|05/01/2026";
    // The date fourth, the classification last.
    QTest::newRow("cotización") << "Adq" << 1 << "CargarCotizaciones|3|V|MAL|30/11/2025|COMPRA DIRECTA|LISTA PROPIA|5|";
    // Request 2 has source 0 and programme 0, so it shows "TODAS" and "SP". Its classification
    // "VACUNAS" closes the call, while request 3's empty one leaves a trailing "|".
    QTest::newRow("cotización TODAS") << "Adq" << 2
                                      << "CargarCotizaciones|2|TODAS|SP|03/10/2026|LICITACION|LISTA PROPIA|12|VACUNAS";
  }

  // Accepting with Return on the grid must make exactly one loader call and unload the list.
  void aceptar() {
    QFETCH(QString, nombre);
    QFETCH(int, fila);
    QFETCH(QString, llamada);
    FrmOtrLis* lista = Abrir(nombre);
    // ElegirFila selects a grid row, counting the header as row 0.
    ElegirFila(lista, fila);
    QTest::keyClick(lista->VfxLis, Qt::Key_Return);
    QCOMPARE(ReceptorPrueba::Llamadas(), QStringList{llamada});
    // After the hand-over the list is unloaded, so the report window's loader is the only thing
    // left to act on the row.
    QVERIFY(lista->Descargada());
  }

  // ---- Searching ---------------------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<int>>("claves");
    // The key search is a prefix match on the text: "1" finds 1, 10 and 11, while 2 and 3 are left
    // out.
    QTest::newRow("control: Nº 1 es 1, 10 a 19") << "Adm"
                                                 << "Nº" << QStringList{"1"} << QList<int>{11, 10, 1};
    QTest::newRow("control: responsable, apellido")
        << "Adm"
        << "Responsable (FIM)" << QStringList{"", "ROJ", ""} << QList<int>{3, 1};
    // With all three boxes empty the search keeps every row, in the same descending key order as
    // the load.
    QTest::newRow("control: cajas vacías, todos")
        << "Adm"
        << "Representante (GAM)" << QStringList{"", "", ""} << QList<int>{11, 10, 3, 2, 1};
    QTest::newRow("control: representante")
        << "Adm"
        << "Representante (GAM)" << QStringList{"ELE", "", "LI"} << QList<int>{3, 2};
    // Day "1" keeps the days beginning with 1: control 10 on day 1, control 3 on day 15 and
    // control 1 on day 10, but not control 11 on day 29 nor control 2 on day 2.
    QTest::newRow("control: día 1 es 1 y 10 a 19") << "Adm"
                                                   << "Fecha" << QStringList{"1", "", ""} << QList<int>{10, 3, 1};
    // Month "1" matches January and months 10 to 12, so controls 11, 10, 2 and 1 stay, and control
    // 3, from March, goes.
    QTest::newRow("control: mes 1 es enero y octubre a diciembre")
        << "Adm"
        << "Fecha" << QStringList{"", "1", ""} << QList<int>{11, 10, 2, 1};
    QTest::newRow("control: día, mes y año") << "Adm"
                                             << "Fecha" << QStringList{"1", "1", "2026"} << QList<int>{10};
    // The source column is searched as shown, so "TOD" finds programming 2, whose stored source is
    // 0; programmings 4 and 5 never reach the grid.
    QTest::newRow("programación: TODAS") << "Pgs"
                                         << "F. / Reposición" << QStringList{"TOD"} << QList<int>{2};
    QTest::newRow("programación: programa") << "Pgs"
                                            << "Programa de Salud" << QStringList{"MA"} << QList<int>{3};
    QTest::newRow("programación: periodo") << "Pgs"
                                           << "Periodo" << QStringList{"ENERO"} << QList<int>{2, 1};
    // Lowercase "anti" still finds "ANTIBIOTICOS", so this column's search ignores case.
    QTest::newRow("programación: clasificación") << "Pgs"
                                                 << "Clasificación" << QStringList{"anti"} << QList<int>{2};
    QTest::newRow("programación: año") << "Pgs"
                                       << "Fecha" << QStringList{"", "", "2026"} << QList<int>{3, 2};
    QTest::newRow("cotización: tipo") << "Adq"
                                      << "Tipo de Solicitud" << QStringList{"LIC"} << QList<int>{2};
    QTest::newRow("cotización: lista") << "Adq"
                                       << "Lista de Suministros" << QStringList{"LISTA P"} << QList<int>{3, 2};
    // Month "2" finds only February's request 1; requests 2 and 3, from October and November, do
    // not begin with 2.
    QTest::newRow("cotización: febrero") << "Adq"
                                         << "Fecha" << QStringList{"", "2", ""} << QList<int>{1};
    // Month "1" keeps requests 3 and 2, from November and October; request 1, from February, drops
    // out.
    QTest::newRow("cotización: mes 1") << "Adq"
                                       << "Fecha" << QStringList{"", "1", ""} << QList<int>{3, 2};
  }

  // Buscar fills the search boxes under the chosen column and runs the search; the remaining keys
  // are then read in grid order.
  void busquedas() {
    QFETCH(QString, nombre);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QList<int>, claves);
    FrmOtrLis* lista = Abrir(nombre);
    Buscar(lista, columna, textos);
    QCOMPARE(Claves(lista), claves);
  }

  // Choosing another column keeps the three boxes' texts: the next search
  // looks for them in the representative's name.
  void otraColumnaMismosTextos() {
    // The first search narrows to controls 3 and 1, whose responsible is ANA ROJAS VACA.
    FrmOtrLis* lista = Abrir("Adm");
    Buscar(lista, "Responsable (FIM)", {"ANA", "", ""});
    QCOMPARE(Claves(lista), (QList<int>{3, 1}));
    // Changing the column leaves the three boxes as they were, so "ANA" is now searched among the
    // representatives.
    apoyo::Elegir(lista->CboCol, "Representante (GAM)");
    QCOMPARE(lista->TxtBu1->text(), QString("ANA"));
    // Queues the answer for the box the next search shows; without it the message box would wait
    // for a click.
    respuestas::Aceptar();
    lista->CmdBuscar_Click();
    // No representative is named ANA, so the search shows the empty-result message instead of an
    // empty grid.
    QCOMPARE(Textos(), QStringList{"No hay control de saldos con esa búsqueda."});
  }

  // No limit for the controls; 50 programmings, an older one reached by
  // searching it.
  void limites() {
    QStringList controles, programaciones;
    // Adds 60 controls and 60 programmings, keys 100 to 159, on top of those already inserted.
    for (int id = 100; id < 160; ++id) {
      controles << QStringLiteral("(%1, 3, 'X', 1, 1, '2026-01-01', '0')").arg(id);
      programaciones << QStringLiteral("(%1, 1, 1, 0, 'P', '1', 'C', '2026-01-01')").arg(id);
    }
    Ejecutar(
        {"INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) VALUES " + controles.join(", "),
         "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch) VALUES " +
             programaciones.join(", ")});
    FrmOtrLis* lista = Abrir("Adm");
    // Controls have no limit: 5 inserted plus 60 added, plus the header row, make 66.
    QCOMPARE(lista->VfxLis->Rows(), 66);
    lista = Abrir("Pgs");
    // Programmings stop at 50 rows plus the header. Of the 63 listable ones (keys 1 to 3 and 100
    // to 159), the highest keys are kept, 159 down to 110.
    QCOMPARE(lista->VfxLis->Rows(), 51);
    // Row 50 is the last data row, key 110; keys 109 and below are cut by the limit.
    QCOMPARE(lista->VfxLis->TextMatrix(50, 0), QString("110"));
    // Searching reaches past the limit: key 2 is found though the first load dropped it.
    Buscar(lista, "Nº", {"2"});
    QCOMPARE(Claves(lista), QList<int>{2});
  }

  void vacio_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("mensaje");
    // Each list shows its own message when its header table is empty, and then leaves only Cancel
    // available.
    QTest::newRow("controles") << "Adm"
                               << "TblSaldos"
                               << "No hay control de saldos registrados.";
    QTest::newRow("programaciones") << "Pgs"
                                    << "TblProgramaciones"
                                    << "No hay programaciones registradas.";
    QTest::newRow("cotizaciones") << "Adq"
                                  << "TblCotizaciones"
                                  << "No hay cotizaciones registradas.";
  }

  void vacio() {
    QFETCH(QString, nombre);
    QFETCH(QString, tabla);
    QFETCH(QString, mensaje);
    // Only the header table is emptied; the line rows stay, so the message depends on the headers
    // alone.
    Ejecutar({"DELETE FROM " + tabla});
    // The empty-list message appears while the window loads, so its answer must be queued before
    // Abrir.
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(nombre);
    QCOMPARE(Textos(), QStringList{mensaje});
    prueba_informes::VerificarSoloCancelar(lista);
  }

  // ---- Deleting ----------------------------------------------------------------------------------------

  // Starting points and changes of responsible are refused by their kind,
  // before any question; nothing changes.
  void suprimirTipo_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("mensaje");
    // Row 5 is control 1 (starting point) and row 4 is control 2 (change of responsible).
    QTest::newRow("punto de partida") << 5 << "No se puede eliminar el control de saldos (" + kInicio + ").";
    QTest::newRow("cambio de responsable") << 4 << "No se puede eliminar el control de saldos (" + kCambio + ").";
  }

  void suprimirTipo() {
    QFETCH(int, fila);
    QFETCH(QString, mensaje);
    // A full dump taken before opening proves the refused delete changed no row in any table.
    const QStringList antes = apoyo::VolcadoBase();
    FrmOtrLis* lista = Abrir("Adm");
    ElegirFila(lista, fila);
    respuestas::Aceptar();
    // Delete on the grid starts deletion; for these kinds the single critical box is the only
    // message, with no question before it.
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{mensaje});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(apoyo::VolcadoBase(), antes);
    // The chosen row stays chosen after the refusal, so the user can still accept it.
    QCOMPARE(lista->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
  }

  // Any row, also after a search: the record and its lines go, the others
  // stay.
  void suprimir_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("preguntas");
    QTest::addColumn<QString>("cabeceras");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<QString>("lineas");
    QTest::addColumn<QStringList>("quedanLineas");
    // After the search the grid holds controls 3 and 1, so row 1 is control 3, a personal one; its
    // header and both of its lines go, and controls 1, 2, 10 and 11 stay.
    QTest::newRow("control personal tras buscar")
        << "Adm"
        << "Responsable (FIM)" << QStringList{"", "ROJ", ""} << 1
        << QStringList{"¿Desea eliminar el control de saldos Nº 3?",
                       "¿Esta totalmente seguro que desea eliminar el control de saldos Nº 3?",
                       "El control de saldos se eliminó correctamente."}
        << "SELECT SalId FROM TblSaldos ORDER BY SalId" << QStringList{"1", "2", "10", "11"}
        << "SELECT DISTINCT SalId FROM TblSaldo ORDER BY SalId" << QStringList{"1", "2", "10", "11"};
    // Row 3 is programming 1; it and its one line go. Programmings 4 and 5, never listed, remain
    // in the header table.
    QTest::newRow("programación fila 3")
        << "Pgs"
        << "" << QStringList{} << 3
        << QStringList{"¿Desea eliminar la programación Nº 1?",
                       "¿Esta totalmente seguro que desea eliminar la programación Nº 1?",
                       "La programación se eliminó correctamente."}
        << "SELECT PgsId FROM TblProgramaciones ORDER BY PgsId" << QStringList{"2", "3", "4", "5"}
        << "SELECT DISTINCT PgsId FROM TblProgramacion ORDER BY PgsId" << QStringList{"2", "3"};
    // Row 2 is request 2; its key appears in both questions, and its line goes with its header.
    QTest::newRow("cotización TODAS")
        << "Adq"
        << "" << QStringList{} << 2
        << QStringList{"¿Desea eliminar la solicitud de cotización Nº 2?",
                       "¿Esta totalmente seguro que desea eliminar la solicitud de cotización Nº 2?",
                       "La solicitud de cotización se eliminó correctamente."}
        << "SELECT CotId FROM TblCotizaciones ORDER BY CotId" << QStringList{"1", "3"}
        << "SELECT DISTINCT CotId FROM TblCotizacion ORDER BY CotId" << QStringList{"1", "3"};
  }

  void suprimir() {
    QFETCH(QString, nombre);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(int, fila);
    QFETCH(QStringList, preguntas);
    QFETCH(QString, cabeceras);
    QFETCH(QStringList, quedan);
    QFETCH(QString, lineas);
    QFETCH(QStringList, quedanLineas);
    FrmOtrLis* lista = Abrir(nombre);
    if (!columna.isEmpty()) Buscar(lista, columna, textos);
    // The row count is taken after any search, so the check below compares against the searched
    // grid, not the full one.
    const int filas = lista->VfxLis->Rows();
    // Suprimir chooses the row, presses Delete and answers both questions yes; the three messages
    // are then the question, the warning and the confirmation, in that order.
    Suprimir(lista, fila);
    QCOMPARE(Textos(), preguntas);
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Pregunta);
    QCOMPARE(respuestas::Mostrados().at(1).icono, plataforma::IconoCuadro::Advertencia);
    // FilasBase returns the query's first column as text, so both the headers and the distinct
    // keys left among the lines can be compared as lists.
    QCOMPARE(apoyo::FilasBase(cabeceras), quedan);
    QCOMPARE(apoyo::FilasBase(lineas), quedanLineas);
    // Only the deleted row leaves the grid, and focus returns to it, ready for another choice.
    QCOMPARE(lista->VfxLis->Rows(), filas - 1);
    QCOMPARE(lista->focusWidget(), lista->VfxLis);
  }

  // The last row of a searched list: locked, only "&Cancelar", focused.
  void ultimaFila() {
    FrmOtrLis* lista = Abrir("Pgs");
    Buscar(lista, "F. / Reposición", {"TOD"});
    // Searching "TOD" leaves only programming 2; deleting it empties the grid down to its header.
    Suprimir(lista, 1);
    QCOMPARE(lista->VfxLis->Rows(), 1);
    prueba_informes::VerificarSoloCancelar(lista);
    // With no rows left the focus moves to Cancel, painted yellow, since there is nothing else to
    // act on.
    QCOMPARE(lista->focusWidget(), lista->CmdCancelar);
    QCOMPARE(ColorFondo(lista->CmdCancelar), colores::Amarillo);
  }

  // The second statement refused: the failure reported, both left.
  void falla_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<int>("fila");
    // Row 3 of the controls is control 3, a personal one, so the delete passes the kind check and
    // reaches the statements.
    QTest::newRow("control") << "Adm"
                             << "TblSaldos" << 3;
    QTest::newRow("programación") << "Pgs"
                                  << "TblProgramaciones" << 1;
    QTest::newRow("cotización") << "Adq"
                                << "TblCotizaciones" << 1;
  }

  void falla() {
    QFETCH(QString, nombre);
    QFETCH(QString, tabla);
    QFETCH(int, fila);
    // The trigger aborts any delete on the header table, so the statement on the headers fails
    // while the earlier one on the lines does not.
    Ejecutar({"CREATE TRIGGER Falla BEFORE DELETE ON " + tabla + " BEGIN SELECT RAISE(ABORT, 'falla'); END"});
    const QStringList antes = apoyo::VolcadoBase();
    FrmOtrLis* lista = Abrir(nombre);
    const int filas = lista->VfxLis->Rows();
    Suprimir(lista, fila);
    // Both questions, then the failure, which the next check shows as critical; no confirmation
    // appears.
    QCOMPARE(Textos().size(), 3);
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    // The dump equals the one before, so the lines deleted before the failing statement are back
    // too, and the grid keeps every row.
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(lista->VfxLis->Rows(), filas);
  }

  // A closed year's file: listed and handed over; Delete refused first,
  // also on a search that found nothing.
  void anioCerrado_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("controles") << "Adm"
                               << "No se puede eliminar el control de saldos en modo GESTIONES CERRADAS.";
    QTest::newRow("programaciones") << "Pgs"
                                    << "No se puede eliminar la programación en modo GESTIONES CERRADAS.";
    QTest::newRow("cotizaciones") << "Adq"
                                  << "No se puede eliminar la solicitud de cotización en modo GESTIONES CERRADAS.";
  }

  void anioCerrado() {
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    // A copy of the live database is made before the live tables are emptied, so every listed row
    // can only come from the closed year's copy.
    const QString cerrada = plataforma::RutaAplicacion("bdTalvo_2025.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), cerrada));
    Ejecutar({"DELETE FROM TblSaldos", "DELETE FROM TblProgramaciones", "DELETE FROM TblCotizaciones"});
    const QByteArray archivo = apoyo::LeerArchivo(cerrada);
    // With the closed-years mode on and the global pointing at the copy, the list reads from that
    // file.
    GestionesCerradas = true;
    ArchivoGestion = "\\bdTalvo_2025.db;";
    FrmOtrLis* lista = Abrir(nombre);
    // The copy holds 5 controls or 3 programmings or 3 requests, so with the header the grid has 6
    // rows for "Adm" and 4 for the others.
    QCOMPARE(lista->VfxLis->Rows(), nombre == "Adm" ? 6 : 4);
    ElegirFila(lista, 1);
    respuestas::Aceptar();
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{mensaje});
    respuestas::Aceptar();
    // Key "9" matches nothing, leaving only the header, yet Delete is still refused with the same
    // message.
    Buscar(lista, "Nº", {"9"});
    QCOMPARE(lista->VfxLis->Rows(), 1);
    respuestas::Aceptar();
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos().last(), mensaje);
    // An empty search restores every row, so accepting still hands one row to the loader in this
    // mode.
    Buscar(lista, "Nº", {""});
    ElegirFila(lista, 1);
    QTest::mouseClick(lista->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ReceptorPrueba::Llamadas().size(), 1);
    // The copy's bytes are unchanged, so neither the refusals nor the accept wrote to the closed
    // file.
    QCOMPARE(apoyo::LeerArchivo(cerrada), archivo);
  }

  // Every text fits its box, under each search column.
  void textosCaben_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::newRow("controles") << "Adm"
                               << "AdmRepSal";
    QTest::newRow("programaciones") << "Pgs"
                                    << "ProRepCon";
    QTest::newRow("cotizaciones") << "Adq"
                                  << "AdqRepCot";
  }

  void textosCaben() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    // The key is passed explicitly, so each list is checked with its own columns under every
    // search option.
    prueba_informes::VerificarTextosCaben(Abrir(nombre, clave));
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisAdm);
#include "tst_frm_otr_lis_adm.moc"
