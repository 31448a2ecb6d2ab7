// The list of kit documents as the distribution viewer uses it: the viewer
// writes its key and shows the list; the user narrows it by a column,
// chooses a row and accepts, and the document reaches the viewer's load
// method of its kind with the row's cells. Each of the three keys is
// opened and checked for its caption, grid, search columns (no revision
// date for the distributions by lot), the documents it offers (number 0,
// documents without ledger rows, outputs of other kinds) and the call it
// makes; then every search column, the limit of the distributions by lot,
// the unlimited lists and the empty messages.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisRep.h"
#include "distribucion/VentanasDistribucion.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/ListaDistribuciones.h"
#include "listas/VentanasListasDocumentos.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Opens the local base, runs the statements in order and closes it again. If the base does not
// open, QVERIFY returns from this helper alone, and none of the statements run.
void Ejecutar(const QStringList& sentencias) {
  QVERIFY(AbrirBaseLocal());
  for (const QString& sql : sentencias) EjecutarSql(sql);
  CerrarConexion();
}

// Distributions by lot 1, 2 and 12 (12 with kit-ledger rows of two
// sources), 13 without kit-ledger rows and the placeholder 0; fixed-balance
// lists 0 and 1, and 5 whose representative has no row; internal-consumption
// discharges 1 and 4 (numbers 1 and 2), an R/R and the placeholder output.
void LlenarDistribuciones() {
  // Kit-ledger rows with MvsId 20 tie the distributions by lot to their BotId. Rows 4 and 5 give
  // 12 two different FinId, so it is listed twice. List 5 points at RepId 99, which has no
  // representative row. Output 5 has SalTip 1, while all the others have 3.
  Ejecutar({
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'Programa Uno', 'PAI', 1, 1)",
      "INSERT INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) VALUES (1, 'BOTIQUÍN ÑUÑOA', 'BN', 1), "
      "(2, 'BOTIQUIN RIO', 'BR', 1)",
      "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
      "(1, 'CARLOS', 'MAMANI', 'QUISPE', 1, 1), (2, 'ELENA', 'ARCE', NULL, 1, 1)",
      "INSERT INTO TblBotiquin (BotId, BqsId, RepId, ObsId) VALUES (0, 0, 0, 0), (1, 1, 1, 0), (2, 2, 2, 5), "
      "(12, 1, 2, 0), (13, 1, 1, 0)",
      "INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, MvbFch) VALUES "
      "(1, 20, 1, 1, 0, 1, 1, '2026-03-05'), (2, 20, 2, 1, 0, 1, 1, '2026-03-05'), "
      "(3, 20, 1, 2, 1, 2, 2, '2026-10-15'), (4, 20, 1, 3, 0, 1, 12, '2026-11-01'), "
      "(5, 20, 2, 1, 0, 1, 12, '2026-11-01'), (6, 21, 1, 1, 0, 1, 0, '2026-11-02')",
      "INSERT INTO TblDistribuciones (DisId, FinId, PrgId, BqsId, RepId, DisRev, DisFch, DisObs) VALUES "
      "(0, 1, 0, 1, 1, '2026-01-10', '2026-01-01', 'Lista cero'), "
      "(1, 2, 1, 2, 2, '2099-12-20', '2026-06-15', 'Revisar'), "
      "(5, 3, 0, 1, 99, '2026-02-01', '2026-01-15', '')",
      "INSERT INTO TblSalidas (SalId, SalNro, SalTip, FinId, PrgId, BqsId, RepId, SalDoc, ObsId, SalFch) VALUES "
      "(0, 0, 3, 1, 0, 1, 1, '0', 0, '2026-01-01'), (1, 1, 3, 1, 0, 1, 1, 'C-1', 0, '2026-02-03'), "
      "(4, 2, 3, 2, 1, 2, 2, 'C-20', 3, '2026-11-12'), (5, 3, 1, 1, 0, 1, 1, 'R-3', 0, '2026-11-13')",
  });
}

// Reads one grid column as integers in grid order, without the heading row. Text that is not a
// number becomes 0.
QList<int> Columna(const Grilla& g, int columna) {
  QList<int> n;
  for (const QString& t : apoyo::ColumnaGrilla(g, columna)) n << t.toInt();
  return n;
}

using apoyo::Textos;

}  // namespace

// Unlike the stock tests, most cases build the list directly and check its rows and cells. Only
// visor opens the real viewer and goes through its "&Nuevo".
class PruebaFrmOtrLisDis : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer, so it reads as null if the list is destroyed first, and cleanup's delete then does
  // nothing.
  QPointer<FrmOtrLis> lista_;

  // The list as the viewer's "&Nuevo" shows it.
  FrmOtrLis* Abrir(const QString& clave) {
    // No viewer is opened here. The key alone selects what the shared distribution description
    // shows.
    OpcionActual = clave;
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(listas::ListaDistribuciones()));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // Fills the single box when the chosen column shows it; otherwise it fills the three boxes, with
  // missing texts left empty through value(). The search is then run through the click handler.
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

  // The document keys the grid lists (the hidden key of the discharges).
  static QList<int> Claves(FrmOtrLis* lista) { return Columna(*lista->VfxLis, 0); }

 private slots:
  // There are no recorded calls to clear here. Each test starts from a fresh environment, an empty
  // window registry, the same data and OpcionBusqueda set to 0.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    LlenarDistribuciones();
    OpcionBusqueda = 0;
  }

  void cleanup() {
    delete lista_.data();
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
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("celdas");

    // The search columns shared by all three keys. Each key adds one or two date columns after
    // them.
    const QStringList comunes{"Nº", "Nº Documento", "F. / Reposición", "Programa", "Botiquín", "Representante"};
    // Row 3 is distribution 2. Its number and its document are both "2", FinId 2 shows as P, and
    // ObsId 5 sits in the hidden last column.
    QTest::newRow("saldo variable") << "DisRepDsv"
                                    << "Lista de Reportes (Distribución Interna (Saldo Variable))"
                                    << QStringList{"Nº",       "Nº Doc.",       "F. / Reposición", "Programa",
                                                   "Botiquín", "Representante", "Fecha",           "ObsId"}
                                    << QList<int>{700, 1000, 2000, 2000, 3100, 4000, 1000, 0}
                                    << comunes + QStringList{"Fecha"}
                                    // 12 once per source of its kit-ledger rows; 13 has none; 0 never.
                                    << QList<int>{12, 12, 2, 1} << 3
                                    << QStringList{"2",           "2",          "P", "PAI", "BOTIQUIN RIO",
                                                   "ELENA ARCE ", "15/10/2026", "5"};
    // Fixed-balance lists include number 0, unlike the other keys. They also carry a revision date
    // and the observation text instead of its key.
    QTest::newRow("saldo fijo") << "DisRepDsf"
                                << "Lista de Reportes (Distribución Interna (Saldo Fijo))"
                                << QStringList{"Nº",         "Nº Doc.",  "F. / Reposición",
                                               "Programa",   "Botiquín", "Representante",
                                               "Fecha Rev.", "Fecha",    "ObsTxt"}
                                << QList<int>{700, 1000, 2000, 2000, 3100, 3000, 1000, 1000, 0}
                                << comunes + QStringList{"Fecha Revisión", "Fecha"}
                                // Number 0 is listed; 5 has no representative row.
                                << QList<int>{1, 0} << 1
                                << QStringList{"1",           "1",          "P",          "PAI",    "BOTIQUIN RIO",
                                               "ELENA ARCE ", "20/12/2099", "15/06/2026", "Revisar"};
    // Outputs are ordered by SalNro, highest first: output 4 (number 2) and then output 1 (number
    // 1). Here the representative without a second surname reads "ELENA ARCE", with no trailing
    // space.
    QTest::newRow("consumo interno") << "DisRepFra"
                                     << "Lista de Reportes (Consumo Interno)"
                                     << QStringList{"Id",       "Nº",       "Nº Doc.",       "F. / Reposición",
                                                    "Programa", "Botiquín", "Representante", "Fecha",
                                                    "ObsId"}
                                     << QList<int>{0, 700, 1000, 2000, 2000, 3100, 4000, 1000, 0}
                                     << comunes + QStringList{"Fecha"}
                                     // Kind 3 only, by number: the R/R 5 and the placeholder are not listed.
                                     << QList<int>{4, 1} << 1
                                     << QStringList{"4",          "2",          "C-20", "P", "PAI", "BOTIQUIN RIO",
                                                    "ELENA ARCE", "12/11/2026", "3"};
  }

  // Compares every cell of the chosen row, hidden columns included, because this path makes no
  // call to a viewer.
  void claves() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QStringList, columnas);
    QFETCH(QList<int>, anchos);
    QFETCH(QStringList, opciones);
    QFETCH(QList<int>, claves);
    QFETCH(int, fila);
    QFETCH(QStringList, celdas);

    FrmOtrLis* lista = Abrir(clave);
    QCOMPARE(lista->windowTitle(), titulo);
    QCOMPARE(apoyo::TitulosGrilla(*lista->VfxLis), columnas);
    QCOMPARE(apoyo::AnchosGrilla(*lista->VfxLis), anchos);
    QCOMPARE(Textos(*lista->CboCol), opciones);
    QCOMPARE(lista->CboCol->currentText(), QStringLiteral("Nº Documento"));
    QVERIFY(lista->TxtBus->isVisibleTo(lista));
    QCOMPARE(Claves(lista), claves);
    QStringList leidas;
    // Reads every column up to Cols(), so a column added to or dropped from the grid breaks the
    // comparison.
    for (int c = 0; c < lista->VfxLis->Cols(); ++c) leidas << lista->VfxLis->TextMatrix(fila, c);
    QCOMPARE(leidas, celdas);
  }

  // ---- The search columns -------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<int>>("claves");

    QTest::newRow("V: Nº") << "DisRepDsv"
                           << "Nº" << QStringList{"1"} << QList<int>{12, 12, 1};
    QTest::newRow("V: Nº Documento es el número") << "DisRepDsv"
                                                  << "Nº Documento" << QStringList{"1"} << QList<int>{12, 12, 1};
    // Only 12's row with FinId 3 shows V, so 12 appears once even though it has two kit-ledger
    // rows.
    QTest::newRow("V: fuente") << "DisRepDsv"
                               << "F. / Reposición" << QStringList{"v"} << QList<int>{12};
    QTest::newRow("V: programa") << "DisRepDsv"
                                 << "Programa" << QStringList{"PAI"} << QList<int>{2};
    // "botiquin ñ" finds "BOTIQUÍN ÑUÑOA": the accent on Í is ignored, while ñ still matches Ñ.
    // That gives the kit-1 rows 12, 12 and 1.
    QTest::newRow("V: botiquín sin acentos") << "DisRepDsv"
                                             << "Botiquín" << QStringList{"botiquin ñ"} << QList<int>{12, 12, 1};
    QTest::newRow("V: representante") << "DisRepDsv"
                                      << "Representante" << QStringList{"", "ARC", ""} << QList<int>{12, 12, 2};
    QTest::newRow("V: día 1 y 10 a 19") << "DisRepDsv"
                                        << "Fecha" << QStringList{"1", "", ""} << QList<int>{12, 12, 2};
    QTest::newRow("V: mes") << "DisRepDsv"
                            << "Fecha" << QStringList{"", "3", "2026"} << QList<int>{1};
    QTest::newRow("F: Nº 0") << "DisRepDsf"
                             << "Nº" << QStringList{"0"} << QList<int>{0};
    QTest::newRow("F: botiquín") << "DisRepDsf"
                                 << "Botiquín" << QStringList{"BOTIQUIN R"} << QList<int>{1};
    QTest::newRow("F: fecha de revisión") << "DisRepDsf"
                                          << "Fecha Revisión" << QStringList{"20", "12", "2099"} << QList<int>{1};
    // Revision month "1" finds list 0 (January) and list 1 (December, month 12).
    QTest::newRow("F: revisión por mes") << "DisRepDsf"
                                         << "Fecha Revisión" << QStringList{"", "1", ""} << QList<int>{1, 0};
    QTest::newRow("F: fecha") << "DisRepDsf"
                              << "Fecha" << QStringList{"", "6", ""} << QList<int>{1};
    // CARLOS finds only list 0. List 5 has representative 1's neighbour RepId 99 with no row, so
    // it is never listed.
    QTest::newRow("F: representante") << "DisRepDsf"
                                      << "Representante" << QStringList{"CARLOS", "", ""} << QList<int>{0};
    // For consumption, "Nº" searches the output number SalNro. Number 2 belongs to output 4.
    QTest::newRow("C: Nº es el número de salida") << "DisRepFra"
                                                  << "Nº" << QStringList{"2"} << QList<int>{4};
    QTest::newRow("C: Nº Documento es el documento") << "DisRepFra"
                                                     << "Nº Documento" << QStringList{"c-1"} << QList<int>{1};
    // Only output 1 is found. The placeholder and output 5 (kind 1) also use representative 1, but
    // they are never listed.
    QTest::newRow("C: segundo apellido buscado") << "DisRepFra"
                                                 << "Representante" << QStringList{"", "", "QUISPE"} << QList<int>{1};
    QTest::newRow("C: fecha") << "DisRepFra"
                              << "Fecha" << QStringList{"12", "11", "2026"} << QList<int>{4};
    QTest::newRow("C: nada") << "DisRepFra"
                             << "Programa" << QStringList{"XX"} << QList<int>{};
  }

  // The only empty case uses the consumption key, so a single message text is checked.
  void busquedas() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QList<int>, claves);

    FrmOtrLis* lista = Abrir(clave);
    if (claves.isEmpty()) respuestas::Aceptar();
    Buscar(lista, columna, textos);
    QCOMPARE(Claves(lista), claves);
    if (claves.isEmpty()) QCOMPARE(Textos(), QStringList{QStringLiteral("No hay consumo interno con esa búsqueda.")});
  }

  // ---- The viewer's "&Nuevo" ---------------------------------------------------------------------

  // The viewer opens the list under its key; the row accepted shows in the
  // viewer beneath it (the list leaves CargandoRegistro false); "&Cancelar"
  // leaves the viewer as it was.
  void visor_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("documento");
    QTest::newRow("saldo variable") << "DisRepDsv" << 3 << "2"
                                    << "2";
    QTest::newRow("saldo fijo") << "DisRepDsf" << 1 << "1"
                                << "1";
    // The hidden output key goes to the number box, the document number
    // to its own.
    QTest::newRow("consumo interno") << "DisRepFra" << 1 << "4"
                                     << "C-20";
    QTest::newRow("cancelado") << "DisRepDsv" << 0 << ""
                               << "";
  }

  // The real windows and lists are registered, and the viewer opens under the key. The list then
  // opens from the viewer's "&Nuevo", inside its own modal showing.
  void visor() {
    QFETCH(QString, clave);
    QFETCH(int, fila);
    QFETCH(QString, numero);
    QFETCH(QString, documento);
    RegistrarVentanasDistribucion();
    RegistrarListasDocumentos();
    OpcionActual = clave;
    QPointer<QWidget> abierta = AbrirVentana(clave);
    auto* visor = qobject_cast<FrmDisRep*>(abierta.data());
    QVERIFY(visor);
    bool vista = false;
    // The list's part runs inside its modal showing; a timer that finds no
    // list goes with this test.
    QObject contexto;
    // A zero-delay timer runs once the list's modal loop is processing events. The list is found
    // by its name; fila 0 cancels, and any other row is chosen and accepted just as Aceptar does
    // in the stock tests. Tying the timer to contexto cancels it when the test returns.
    QTimer::singleShot(0, &contexto, [&] {
      FrmOtrLis* lista = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisDis"));
      if (!lista) return;
      vista = true;
      if (fila == 0) {
        lista->CmdCancelar->click();
        return;
      }
      lista->VfxLis->setFocus();
      QApplication::processEvents();
      lista->VfxLis->SetRow(fila);
      lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
      lista->CmdAceptar->click();
    });
    // The viewer's own word on the document shown: no lines, or the time
    // left to the list's revision.
    if (fila != 0) respuestas::Aceptar();
    if (clave == QLatin1String("DisRepDsf")) respuestas::Aceptar();
    // CargandoRegistro is set to true before the click, so finding it false afterwards shows that
    // the list's path reset it, for cancel too.
    CargandoRegistro = true;
    visor->CmdNuevo->click();
    // Proves the timer actually found the list. Without this check, a list that never opened would
    // pass through an empty callback.
    QVERIFY(vista);
    QVERIFY(!CargandoRegistro);
    QCOMPARE(visor->TxtNro->text(), numero);
    QCOMPARE(visor->TxtDoc->text(), documento);
    QCOMPARE(OpcionActual, clave);
    delete abierta.data();
  }

  // ---- Row limits ---------------------------------------------------------------------------------

  void limites() {
    // Adds 60 distributions by lot (100 to 159), each with a kit-ledger row, and 60 fixed-balance
    // lists with the same numbers.
    QStringList sql;
    for (int id = 100; id < 160; ++id) {
      sql << QStringLiteral("INSERT INTO TblBotiquin (BotId, BqsId, RepId) VALUES (%1, 1, 1)").arg(id)
          << QStringLiteral(
                 "INSERT INTO TblMovimientoBot (MvsId, SelId, FinId, PrgId, BqsId, BotId, MvbFch) "
                 "VALUES (20, 1, 1, 0, 1, %1, '2026-06-01')")
                 .arg(id)
          << QStringLiteral(
                 "INSERT INTO TblDistribuciones (DisId, FinId, PrgId, BqsId, RepId, DisRev, DisFch) "
                 "VALUES (%1, 1, 0, 1, 1, '2026-07-01', '2026-06-01')")
                 .arg(id);
    }
    Ejecutar(sql);
    // Distributions by lot: the 50 highest.
    FrmOtrLis* lista = Abrir(QStringLiteral("DisRepDsv"));
    QList<int> altos;
    for (int id = 159; id > 109; --id) altos << id;
    // Distributions by lot stop at 50 rows: 159 down to 110.
    QCOMPARE(Claves(lista), altos);
    delete lista;
    // Fixed-balance lists: every one.
    lista = Abrir(QStringLiteral("DisRepDsf"));
    // Fixed-balance lists have no limit. The 60 new lists plus 0 and 1 make 62 rows, while list 5
    // stays out for lack of a representative.
    QCOMPARE(lista->VfxLis->Rows() - 1, 62);
  }

  // ---- Nothing to list ----------------------------------------------------------------------------

  void vacia_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("saldo variable") << "DisRepDsv"
                                    << "No hay distribuciones internas registradas.";
    QTest::newRow("saldo fijo") << "DisRepDsf"
                                << "No hay distribuciones registradas.";
    QTest::newRow("consumo interno") << "DisRepFra"
                                     << "No hay consumo interno registrados.";
  }

  void vacia() {
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    // Emptying the kit ledger, the lists and the outputs leaves nothing for any of the three keys.
    Ejecutar({"DELETE FROM TblMovimientoBot", "DELETE FROM TblDistribuciones", "DELETE FROM TblSalidas"});
    // The "registradas" message appears as the list opens, so its answer is queued beforehand.
    // Afterwards only "Cancelar" is left enabled.
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(clave);
    QCOMPARE(Textos(), QStringList{mensaje});
    for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->CmdBuscar, lista->VfxLis, lista->ChkBus,
                                      lista->CmdAceptar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(lista->CmdCancelar->isEnabled());
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisDis);

#include "tst_frm_otr_lis_dis.moc"
