// The list of complementary-service and transfer documents as its openers
// use it: the services viewer (five keys, whose list also deletes) and the
// services and transfer windows in modification mode (five keys). The
// opener writes its key and shows the list; the user narrows it, chooses a
// document and accepts, and the document reaches the opener; a
// modification whose month's services report (REPES) exists is refused,
// naming the kind and the month. Each key is opened and checked for its
// caption, grid, the kind of documents it lists and whether Delete acts;
// then every search column, the limit of 50 rows, the empty messages and
// the delete: the REPES warning, either No, the four tables and the audit
// row in one transaction, a failure leaving the document whole, the last
// row.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPre.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/ListaServicios.h"
#include "listas/VentanasListasDocumentos.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The user set in init; the audit row written by a delete must carry this UsuId, which differs
// from the UsuId 1 of the seeded audit row.
constexpr int kUsuario = 3;

// Runs the statements in order on the local base and closes the connection, so every fixture
// change is written before a list is built. QVERIFY returns from this helper only, so a failed
// open records a failure and runs no statement.
void Ejecutar(const QStringList& sentencias) {
  QVERIFY(AbrirBaseLocal());
  for (const QString& sql : sentencias) EjecutarSql(sql);
  CerrarConexion();
}

// Laboratory documents 1 (March, whose REPES exists), 2 and 3 (numbers 1,
// 2 and 12), one document of each other kind (the health promotion in
// March), an R/R, a laboratory document whose representative has no row,
// and the placeholder output; each document with its ledger row and lines.
void LlenarServicios() {
  // Worked dates: document 1 (2026-03-05) and document 7 (2026-03-20) fall in the month of the
  // single TblFOPOs row, MARZO of gestion 1 (GesNro 2026); document 2 falls in November and
  // document 3 in January. SalId 0 and SalId 9 (RepId 99, no representative row) never show in the
  // lists. Documents 1 and 2 have one service and one diagnosis line; document 3 has only a
  // service line. The seeded audit row has ModId 4, so a new one gets 5.
  QStringList sql{
      "INSERT INTO TblGestion (GesId, GesNro) VALUES (1, 2026)",
      "INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 3, 'MARZO', 1)",
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'Programa Uno', 'PAI', 1, 1)",
      "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
      "(1, 'CARLOS', 'MAMANI', 'QUISPE', 1, 1), (2, 'ELENA', 'ARCE', NULL, 1, 1)",
      "INSERT INTO TblSalidas (SalId, SalNro, SalTip, FinId, PrgId, RepId, SalDoc, ObsId, SalFch) VALUES "
      "(0, 0, 4, 1, 0, 0, '0', 0, '2026-01-01'), (1, 1, 4, 1, 0, 1, '100', 0, '2026-03-05'), "
      "(2, 2, 4, 2, 1, 2, '120', 6, '2026-11-15'), (3, 12, 4, 3, 0, 1, '12', 0, '2026-01-12'), "
      "(4, 1, 5, 1, 0, 1, 'I-1', 0, '2026-02-01'), (5, 1, 6, 1, 0, 2, 'B-1', 0, '2026-02-10'), "
      "(6, 1, 7, 1, 0, 1, 'T-1', 0, '2026-04-10'), (7, 1, 8, 2, 1, 1, 'P-1', 0, '2026-03-20'), "
      "(8, 1, 1, 1, 0, 1, 'R-1', 0, '2026-05-01'), (9, 3, 4, 1, 0, 99, 'L-9', 0, '2026-05-02')",
      "INSERT INTO TblRelSalPre (SalId, PreId, RelNro) VALUES (1, 5, 2), (2, 5, 1), (3, 6, 1)",
      "INSERT INTO TblRelSalDia (SalId, DiaId, RelNro) VALUES (1, 3, 1), (2, 3, 4)",
      "INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, FinId, PrgId, DiaAct) VALUES "
      "(3, 'Z00', 'CONTROL', '5', 2, 1, 1)",
      "INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) VALUES "
      "(4, 'Salidas (PC-Imágenes y Gabinete)', 'Eliminación', 9, '2026-01-02', 1)",
  };
  // One ledger row for each of documents 1 to 9; the placeholder 0 gets none.
  for (int salida = 1; salida <= 9; ++salida)
    sql << QStringLiteral("INSERT INTO TblMovimiento (MvsId, SelId, FinId, PrgId, SalId) VALUES (33, 0, 1, 0, %1)")
               .arg(salida);
  Ejecutar(sql);
}

// Column 0 read from grid row 1 onward, so a key's grid row is its index in this list plus one, as
// the row lookups below use.
QList<int> Claves(const Grilla& g) {
  QList<int> n;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) n << t.toInt();
  return n;
}

// Every column's text of one grid row, in column order, for whole-row comparisons.
QStringList Fila(const Grilla& g, int fila) {
  QStringList t;
  for (int c = 0; c < g.Cols(); ++c) t << g.TextMatrix(fila, c);
  return t;
}

// The rows the document `salida` still has: ledger, service lines,
// diagnosis lines, header.
QList<int> RestosDocumento(int salida) {
  // Counts in the fixed order ledger, service lines, diagnosis lines, header; expected lists such
  // as {1, 1, 0, 1} depend on it.
  QList<int> n;
  for (const char* tabla : {"TblMovimiento", "TblRelSalPre", "TblRelSalDia", "TblSalidas"})
    n << apoyo::ValorBase(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SalId = ?").arg(QLatin1String(tabla)), {salida})
             .toInt();
  return n;
}

// Counts every audit row; with the seeded row, 1 means the delete wrote none.
int Auditorias() { return apoyo::ValorBase(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")).toInt(); }

using apoyo::Textos;

}  // namespace

// Each test opens the list through Abrir. lista_ and ventana_ are QPointers, so when the list or
// window is destroyed before cleanup they read null and cleanup's delete does nothing.
class PruebaFrmOtrLisPrc : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // Set as the main window in init and unset in cleanup.
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmOtrLis> lista_;
  QPointer<QWidget> ventana_;

  // The list as its opener shows it.
  FrmOtrLis* Abrir(const QString& clave) {
    // The key is written before the list is built, as an opener does; the captions, kinds and
    // delete behaviour checked in claves follow it.
    OpcionActual = clave;
    // The list is given the description of the services documents; every test builds it the same
    // way.
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(listas::ListaServicios()));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // The grid takes the focus and pending events run before the row is set, as when a user clicks
  // it; the state is then marked Elegida, which suprimirNo expects to survive a No.
  static void Elegir(FrmOtrLis* lista, int fila) {
    lista->VfxLis->setFocus();
    QApplication::processEvents();
    lista->VfxLis->SetRow(fila);
    lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
  }

  // Delete is sent to the grid on the chosen row; what follows (warning, questions or nothing)
  // depends on the key and the document's month.
  static void Suprimir(FrmOtrLis* lista, int fila) {
    Elegir(lista, fila);
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
  }

  // One box when TxtBus is visible for the column, otherwise three boxes; value() turns absent
  // entries into empty text, so {"", "", "QUI"} fills only the third box. The search then runs
  // through CmdBuscar_Click.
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
  // The window registry is emptied before the dispensing windows are registered, so only these can
  // be opened by key. GestionActual 2026 matches GesNro of the seeded gestion, which the REPES
  // checks depend on.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    FijarVentanaPrincipal(&principal_);
    UsuarioActual = kUsuario;
    NivelRestriccion = 5;
    GestionActual = 2026;
    LlenarServicios();
    OpcionBusqueda = 0;
  }

  // Restores every global that init or a test changed, and deletes what is still open, so no list,
  // window or key carries over to the next test.
  void cleanup() {
    delete lista_.data();
    delete ventana_.data();
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    OpcionActual.clear();
    entorno_.Terminar();
  }

  // ---- Each key -----------------------------------------------------------------------------------

  void claves_data() {
    // For each key: the key, the expected caption, the listed keys in grid order, the kind text in
    // column 3, and whether Delete acts.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("suprime");

    // The five viewer keys delete; the five modification keys below do not. Keys are listed
    // highest first, so laboratory shows 3, 2, 1.
    QTest::newRow("UsoRepPreLab") << "UsoRepPreLab"
                                  << "Lista de Reportes (Laboratorio)" << QList<int>{3, 2, 1} << "Laboratorio" << true;
    QTest::newRow("UsoRepPreIma") << "UsoRepPreIma"
                                  << "Lista de Reportes (Imágenes y Gabinete)" << QList<int>{4} << "Imágenes y Gabinete"
                                  << true;
    QTest::newRow("UsoRepPreSer") << "UsoRepPreSer"
                                  << "Lista de Reportes (Banco de Sangre)" << QList<int>{5} << "Banco de Sangre"
                                  << true;
    QTest::newRow("UsoRepPrePro") << "UsoRepPrePro"
                                  << "Lista de Reportes (Promoción de la Salud)" << QList<int>{7}
                                  << "Promoción de la Salud" << true;
    QTest::newRow("UsoRepPreTra") << "UsoRepPreTra"
                                  << "Lista de Reportes (Traslados de Emergencia)" << QList<int>{6}
                                  << "Traslados de Emergencia" << true;
    QTest::newRow("AdmModPreLab") << "AdmModPreLab"
                                  << "Servicios Complementarios de Laboratorio" << QList<int>{3, 2, 1} << "Laboratorio"
                                  << false;
    QTest::newRow("AdmModPreIma") << "AdmModPreIma"
                                  << "Servicios Complementarios de Imágenes y Gabinete" << QList<int>{4}
                                  << "Imágenes y Gabinete" << false;
    QTest::newRow("AdmModPreSer") << "AdmModPreSer"
                                  << "Servicios Complementarios de Banco de Sangre" << QList<int>{5}
                                  << "Banco de Sangre" << false;
    QTest::newRow("AdmModPrePro") << "AdmModPrePro"
                                  << "Servicios Complementarios de Promoción de la Salud" << QList<int>{7}
                                  << "Promoción de la Salud" << false;
    QTest::newRow("AdmModPreTra") << "AdmModPreTra"
                                  << "Servicios Complementarios de Traslados de Emergencia" << QList<int>{6}
                                  << "Traslados de Emergencia" << false;
  }

  void claves() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QList<int>, claves);
    QFETCH(QString, tipo);
    QFETCH(bool, suprime);

    // Caption, grid headings, widths, search columns and the default column are the same shape for
    // all ten keys; only the caption and the rows vary.
    FrmOtrLis* lista = Abrir(clave);
    QCOMPARE(lista->windowTitle(), titulo);
    QVERIFY(lista->PicTit);
    QCOMPARE(lista->VfxLis->Cols(), 13);
    QCOMPARE(apoyo::TitulosGrilla(*lista->VfxLis),
             (QStringList{"Id", "Nº", "Nº de Doc.", "Servicios Complementarios", "F. / Reposición", "Programa", "Mes",
                          "Representante", "Fecha", "RepId", "ObsId", "FinId", "PrgId"}));
    QCOMPARE(apoyo::AnchosGrilla(*lista->VfxLis),
             (QList<int>{0, 800, 1000, 3000, 2000, 2000, 1000, 3000, 1000, 0, 0, 0, 0}));
    QCOMPARE(Textos(*lista->CboCol),
             (QStringList{"Nº", "Nº Documento", "F. / Reposición", "Programa", "Representante", "Fecha"}));
    QCOMPARE(lista->CboCol->currentText(), QStringLiteral("Nº Documento"));
    // Kind only, key 0 and documents without a representative's row left out.
    QCOMPARE(Claves(*lista->VfxLis), claves);
    // Every data row shows the key's kind text, so no document of another kind slips in.
    for (int fila = 1; fila < lista->VfxLis->Rows(); ++fila) QCOMPARE(lista->VfxLis->TextMatrix(fila, 3), tipo);

    // Delete only in the viewer's keys: answered No here, it asks (a
    // document whose REPES is absent), or it does nothing at all.
    const int fila = int(Claves(*lista->VfxLis).indexOf(claves.first())) + 1;
    // Key 7, the promotion document, is dated in the REPES month, so Delete gives one warning to
    // accept; the other first keys have no REPES and get a question answered No.
    if (suprime && claves.first() != 7) respuestas::No();
    if (suprime && claves.first() == 7) respuestas::Aceptar();
    Suprimir(lista, fila);
    // One dialog for a viewer key, none for a modification key.
    QCOMPARE(respuestas::Mostrados().size(), suprime ? 1 : 0);
    // Nothing is deleted in any row: ledger and header stay at 1, and only document 3 has a
    // service line; none of these documents has a diagnosis line.
    QCOMPARE(RestosDocumento(claves.first()), (QList<int>{1, claves.first() == 3 ? 1 : 0, 0, 1}));
  }

  // The cells of one document as the grid shows them: the kind text, the
  // source's abbreviation, the month in lower case, the joined name.
  void celdas() {
    // Row 2 is document 2: SalNro 2, SalDoc 120, November written as "noviembre", and a trailing
    // space where the NULL second surname would go.
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreLab"));
    QCOMPARE(Fila(*lista->VfxLis, 2), (QStringList{"2", "2", "120", "Laboratorio", "P", "PAI", "noviembre",
                                                   "ELENA ARCE ", "15/11/2026", "2", "6", "2", "1"}));
    // Row 1 is document 3, dated January; row 3 is document 1, dated March.
    QCOMPARE(lista->VfxLis->TextMatrix(1, 6), QStringLiteral("enero"));
    QCOMPARE(lista->VfxLis->TextMatrix(3, 6), QStringLiteral("marzo"));
  }

  // ---- The search columns -------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<int>>("claves");

    // Number matches from the start: "1" takes SalNro 12 and 1, not 2.
    QTest::newRow("Nº por el comienzo") << "Nº" << QStringList{"1"} << QList<int>{3, 1};
    // Document numbers also match from the start: "12" takes '12' and '120'.
    QTest::newRow("Nº Documento") << "Nº Documento" << QStringList{"12"} << QList<int>{3, 2};
    // The underscore is compared literally; as a LIKE wildcard it would match '100' of document 1.
    QTest::newRow("un _ es un carácter") << "Nº Documento" << QStringList{"1_0"} << QList<int>{};
    // Only document 3, the one laboratory document with FinId 3, matches.
    QTest::newRow("F. / Reposición") << "F. / Reposición" << QStringList{"v"} << QList<int>{3};
    // Document 2 is the only one with PrgId 1, whose program PAI starts with "PA".
    QTest::newRow("Programa") << "Programa" << QStringList{"PA"} << QList<int>{2};
    // Name boxes: the first matches the first name, the third the second surname; "QUI" takes
    // RepId 1, documents 3 and 1.
    QTest::newRow("Representante") << "Representante" << QStringList{"ELE", "", ""} << QList<int>{2};
    QTest::newRow("segundo apellido") << "Representante" << QStringList{"", "", "QUI"} << QList<int>{3, 1};
    // Day box: "1" takes day 12 and day 15, not day 5 of document 1.
    QTest::newRow("día 1 y 10 a 19") << "Fecha" << QStringList{"1", "", ""} << QList<int>{3, 2};
    // Month box: "1" takes month 1 (document 3) and month 11 (document 2), not month 3.
    QTest::newRow("mes 1, 10 a 12") << "Fecha" << QStringList{"", "1", ""} << QList<int>{3, 2};
    // All three boxes together narrow to document 1, 5 March 2026.
    QTest::newRow("día, mes y año") << "Fecha" << QStringList{"5", "3", "2026"} << QList<int>{1};
  }

  void busquedas() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QList<int>, claves);
    FrmOtrLis* lista = Abrir(QStringLiteral("AdmModPreLab"));
    // An empty result shows a message, so an acceptance is armed before the search.
    if (claves.isEmpty()) respuestas::Aceptar();
    Buscar(lista, columna, textos);
    QCOMPARE(Claves(*lista->VfxLis), claves);
    if (claves.isEmpty())
      QCOMPARE(Textos(), QStringList{QStringLiteral("No hay servicios complementarios con esa búsqueda.")});
  }

  // Sixty more laboratory documents, 100 to 159, make 63 rows in all; the list shows only the 50
  // highest, 159 down to 110. The search "1" matches every one of them and still stops at the same
  // 50.
  void cincuentaFilas() {
    QStringList sql;
    for (int id = 100; id < 160; ++id)
      sql << QStringLiteral(
                 "INSERT INTO TblSalidas (SalId, SalNro, SalTip, FinId, PrgId, RepId, SalDoc, SalFch) "
                 "VALUES (%1, %1, 4, 1, 0, 1, 'X', '2026-06-01')")
                 .arg(id);
    Ejecutar(sql);
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreLab"));
    QList<int> altos;
    for (int id = 159; id > 109; --id) altos << id;
    QCOMPARE(Claves(*lista->VfxLis), altos);
    Buscar(lista, QStringLiteral("Nº"), {QStringLiteral("1")});
    QCOMPARE(Claves(*lista->VfxLis), altos);
  }

  void vacia() {
    // Document 5 is the only one listed under UsoRepPreSer, so deleting its kind leaves the list
    // empty.
    Ejecutar({"DELETE FROM TblSalidas WHERE SalTip = 6"});
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreSer"));
    // The empty message appears while the list opens, and every control but Cancelar is disabled.
    QCOMPARE(Textos(), QStringList{QStringLiteral("No hay servicios complementarios registrados.")});
    for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->CmdBuscar, lista->VfxLis, lista->ChkBus,
                                      lista->CmdAceptar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // Delete in the disabled grid does nothing.
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    // Still the one message from opening: Delete added no dialog.
    QCOMPARE(respuestas::Mostrados().size(), 1);
  }

  // ---- The modification windows -----------------------------------------------------------------

  // "&Aceptar" under a modification key: the document reaches the window
  // open under the key, unless its month's REPES exists; the list closes
  // either way.
  void modificar_data() {
    // salida is the document chosen; an empty error means the hand-over succeeds.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("error");
    // Document 2 is dated November, a month with no REPES.
    QTest::newRow("laboratorio") << "AdmModPreLab" << 2 << "";
    QTest::newRow("laboratorio con REPES")
        << "AdmModPreLab" << 1
        << "No puede modificar servicios complementarios de laboratorio sin antes eliminar el (REPES) del mes de "
           "marzo.";
    QTest::newRow("promoción con REPES")
        << "AdmModPrePro" << 7
        << "No puede modificar servicios complementarios de promoción de la salud sin antes eliminar el (REPES) del "
           "mes de marzo.";
  }

  void modificar() {
    QFETCH(QString, clave);
    QFETCH(int, salida);
    QFETCH(QString, error);
    // The window under the key is opened before the list, so an accepted document has a window to
    // reach.
    ventana_ = AbrirVentana(clave);
    auto* ventana = qobject_cast<FrmUsoPre*>(ventana_.data());
    QVERIFY(ventana);
    FrmOtrLis* lista = Abrir(clave);
    // The chosen document's row is its key's index plus one.
    Elegir(lista, int(Claves(*lista->VfxLis).indexOf(salida)) + 1);
    if (!error.isEmpty()) respuestas::Aceptar();
    lista->CmdAceptar->click();
    // The list closes whether the hand-over succeeds or is refused.
    QVERIFY(lista->Descargada());
    if (error.isEmpty()) {
      QVERIFY(respuestas::Mostrados().isEmpty());
      // Document 2's number, document and representative reach the window; the globals take its
      // FinId 2 and PrgId 1; its diagnosis line shows code Z00 from diagnosis 3.
      QCOMPARE(ventana->TxtNro->text(), QStringLiteral("2"));
      QCOMPARE(ventana->TxtDoc->text(), QStringLiteral("120"));
      QCOMPARE(ventana->TxtRep->text(), QStringLiteral("ELENA ARCE "));
      QCOMPARE(IdFinanciamiento, 2);
      QCOMPARE(IdPrograma, 1);
      QCOMPARE(ventana->VfxPre->TextMatrix(1, 1), QStringLiteral("Z00"));
    } else {
      // The refusal is a critical message naming the kind and the month, and the window stays
      // empty.
      QCOMPARE(Textos(), QStringList{error});
      QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
      QVERIFY(ventana->TxtNro->text().isEmpty());
    }
    // The key is unchanged after either outcome.
    QCOMPARE(OpcionActual, clave);
  }

  // ---- The openers' "&Nuevo" --------------------------------------------------------------------

  // The viewer and the two modification windows open the list under their
  // key; the document accepted shows in the window beneath it.
  void abridores_data() {
    // numero is the SalNro the window's number box must show after the hand-over, e.g. 12 for
    // document 3.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("numero");
    QTest::newRow("visor") << "UsoRepPreLab" << 2 << "2";
    QTest::newRow("visor de traslados") << "UsoRepPreTra" << 6 << "1";
    QTest::newRow("modificación") << "AdmModPreLab" << 3 << "12";
    QTest::newRow("modificación de traslado") << "AdmModPreTra" << 6 << "1";
  }

  void abridores() {
    QFETCH(QString, clave);
    QFETCH(int, salida);
    QFETCH(QString, numero);
    // The document lists are registered so the window's CmdNuevo can open the list by name.
    RegistrarListasDocumentos();
    // The key is written before the window opens, so the window opens under it.
    OpcionActual = clave;
    ventana_ = AbrirVentana(clave);
    QVERIFY(ventana_);
    QPushButton* nuevo = ventana_->findChild<QPushButton*>(QStringLiteral("CmdNuevo"));
    QLineEdit* nro = ventana_->findChild<QLineEdit*>(QStringLiteral("TxtNro"));
    QVERIFY(nuevo && nro);
    bool vista = false;
    QObject contexto;
    // The timer fires inside the event loop the click starts, finds the loaded list, chooses the
    // document and accepts; if no list is loaded, vista stays false and the check below fails.
    // contexto's lifetime bounds the timer to this test.
    QTimer::singleShot(0, &contexto, [&] {
      FrmOtrLis* lista = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisPrc"));
      if (!lista) return;
      vista = true;
      Elegir(lista, int(Claves(*lista->VfxLis).indexOf(salida)) + 1);
      lista->CmdAceptar->click();
    });
    // Whatever the window says of the document it shows (its lines) is its
    // own; the list's part is the hand-over.
    respuestas::Activar();
    // The global is moved off the key, so a list that opens under the right key shows the window
    // wrote it.
    OpcionActual = QStringLiteral("Mdi");
    // The button is enabled directly, whatever state the window left it in.
    nuevo->setEnabled(true);
    nuevo->click();
    QVERIFY(vista);
    QCOMPARE(nro->text(), numero);
    // Answers still armed are dropped before cleanup.
    respuestas::Limpiar();
  }

  // ---- Delete -------------------------------------------------------------------------------------

  // The REPES of the document's month: the warning, no question, nothing
  // deleted.
  void suprimirConRepes() {
    // Row 3 is document 1, dated March, whose REPES exists.
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreLab"));
    respuestas::Aceptar();
    Suprimir(lista, 3);
    QCOMPARE(Textos(),
             QStringList{QStringLiteral(
                 "Antes de eliminar los servicios complementarios de Laboratorio debe eliminar el (REPES) de marzo.")});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Advertencia);
    // All four kinds of rows stay and no audit row is written.
    QCOMPARE(RestosDocumento(1), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(Auditorias(), 1);
  }

  void suprimirNo_data() {
    // How many questions appear before the No: 1 means the first is refused, 2 means the first is
    // accepted and the second refused.
    QTest::addColumn<int>("pregunta");
    QTest::newRow("primera") << 1;
    QTest::newRow("segunda") << 2;
  }

  void suprimirNo() {
    QFETCH(int, pregunta);
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreLab"));
    // Answers are consumed in order, so Si goes first when the second question is to get the No.
    if (pregunta == 2) respuestas::Si();
    respuestas::No();
    Suprimir(lista, 2);
    QStringList esperadas{QStringLiteral("¿Desea eliminar los servicios complementarios de Laboratorio Nº: 2?"),
                          QStringLiteral("¿Esta totalmente seguro que desea eliminar los servicios complementarios "
                                         "de Laboratorio Nº: 2?")};
    // Only the questions asked so far appear: one for pregunta 1, both for pregunta 2.
    QCOMPARE(Textos(), esperadas.mid(0, pregunta));
    QCOMPARE(RestosDocumento(2), (QList<int>{1, 1, 1, 1}));
    // A refused delete keeps the selection and the three rows under the header.
    QCOMPARE(lista->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QCOMPARE(lista->VfxLis->Rows(), 4);
  }

  void suprimir() {
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreLab"));
    // Two Si for the two questions, then an acceptance for the success message.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Suprimir(lista, 2);
    QCOMPARE(Textos().last(), QStringLiteral("Los servicios complementarios se eliminaron correctamente."));
    // Row 2 is document 2; its ledger row, service and diagnosis lines and header are all gone.
    QCOMPARE(RestosDocumento(2), (QList<int>{0, 0, 0, 0}));
    // The other documents keep their rows.
    QCOMPARE(RestosDocumento(1), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(RestosDocumento(3), (QList<int>{1, 1, 0, 1}));
    // Newest audit row first: ModId 5, after the seeded 4.
    const QVariantList auditoria = apoyo::FilaBase(QStringLiteral(
        "SELECT ModId, ModNom, ModTip, ModNro, UsuId, ModFch FROM TblModificaciones ORDER BY ModId DESC"));
    // ModNro takes SalNro 2 and UsuId the current user.
    QCOMPARE(auditoria.mid(0, 5),
             (QVariantList{5, QStringLiteral("Salidas (PC-Laboratorio)"), QStringLiteral("Eliminación"), 2, kUsuario}));
    QCOMPARE(auditoria.at(5).toString(), QDate::currentDate().toString(Qt::ISODate));
    // The grid drops document 2, keeps 3 and 1, and returns the focus to itself.
    QCOMPARE(Claves(*lista->VfxLis), (QList<int>{3, 1}));
    QVERIFY(lista->VfxLis->hasFocus());
  }

  // A statement that fails inside the delete (the document's header, or
  // the audit row) leaves every row and says so.
  void suprimirFalla_data() {
    // An SQLite trigger that aborts the statement, set on the header delete or on the audit
    // insert.
    QTest::addColumn<QString>("disparador");
    // The header is deleted after the other tables, so the lines deleted before it must come back
    // for the document to stay whole.
    QTest::newRow("al borrar el documento")
        << "CREATE TRIGGER falla BEFORE DELETE ON TblSalidas BEGIN SELECT RAISE(ABORT, 'falla'); END";
    // The audit insert comes after every delete, so all four tables must be restored.
    QTest::newRow("al auditar")
        << "CREATE TRIGGER falla BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, 'falla'); END";
  }

  void suprimirFalla() {
    QFETCH(QString, disparador);
    Ejecutar({disparador});
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreLab"));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Suprimir(lista, 2);
    // Two questions and one error message, the last critical.
    QCOMPARE(respuestas::Mostrados().size(), 3);
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    // The message does not carry the database's own error text.
    QVERIFY(!Textos().last().contains(QLatin1String("falla")));
    // Every row of the document and no new audit row: the deletes and the audit row stand or fall
    // together.
    QCOMPARE(RestosDocumento(2), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(Auditorias(), 1);
    QCOMPARE(lista->VfxLis->Rows(), 4);
  }

  // The last row deleted: only "&Cancelar" is left, yellow, with the focus.
  void suprimirUltima() {
    // Under UsoRepPreTra the only row is document 6, so deleting it empties the list.
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRepPreTra"));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Suprimir(lista, 1);
    QCOMPARE(RestosDocumento(6), (QList<int>{0, 0, 0, 0}));
    // Only the header row remains.
    QCOMPARE(lista->VfxLis->Rows(), 1);
    for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->TxtBu1, lista->CmdBuscar, lista->VfxLis,
                                      lista->ChkBus, lista->CmdAceptar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(lista->CmdCancelar->hasFocus());
    // Cancelar takes the focus and a yellow button colour, 255, 255, 0.
    QCOMPARE(lista->CmdCancelar->palette().color(QPalette::Button), QColor(255, 255, 0));
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisPrc);

#include "tst_frm_otr_lis_prc.moc"
