// The lists of saved national reports as their viewer uses them: the viewer
// writes its key (for the per-source views, the source's key) and shows the
// list; the user narrows the year's reports by a column, chooses one and
// accepts, and the viewer's loader gets the row; in the IMM, REPES and CPT
// lists Delete on the newest report, answered twice, deletes it with its
// lines (and, for IMM and CPT, the per-programme reports of its period).
// Each list is checked for its caption, grid, search columns, the year's
// rows in their order and the call it makes; then the searches, the 50-row
// limit, the empty year, every way Delete does nothing, the quarter rule,
// December's stage, a failing statement that leaves every row, the
// closed-year refusal, and "&Cancelar" and Esc of the per-source lists.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "ApoyoInformesGuardados.h"
#include "informes/FrmDudRep.h"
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

// Working year 2026 (GesId 2) and 2025 (GesId 1). Programmes MAL (1) and
// TB (2), so that acronym order and key order differ. IMM of January to
// April 2026 and April 2025, per-programme IMM of March and April 2026 and
// April 2025; CPT of the first two quarters of 2026 and the second of 2025,
// per-programme CPT of both 2026 quarters and of the second of 2025; REPES
// of January and February 2026 and February 2025. Every header has lines.
void LlenarInformes() {
  // Rows with GesId 1 belong to 2025 (IMM 50, IMP 5, CPT 7, CPP 4, FOPO 9). In miembros, each
  // list's keys leave them out, so they are the other year's row for every list. The delete tests
  // also use IMP 5 and CPP 4 as rows that must survive.
  Ejecutar({
      "INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (1, 2025, 0), (2, 2026, 1)",
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'Malaria', 'MAL', 1, 1), "
      "(2, 'Tuberculosis', 'TB', 1, 1)",
      "INSERT INTO TblIMMs (IMMId, IMMNro, IMMMes, GesId) VALUES (1, 1, 'enero', 2), (2, 2, 'febrero', 2), "
      "(3, 3, 'marzo', 2), (4, 4, 'abril', 2), (50, 4, 'abril', 1)",
      "INSERT INTO TblIMM (IMMId, SelId) VALUES (1, 1), (3, 1), (4, 1), (4, 2), (50, 1)",
      "INSERT INTO TblIMPs (IMPId, PrgId, IMPNro, IMPMes, GesId) VALUES (1, 1, 3, 'marzo', 2), "
      "(2, 2, 3, 'marzo', 2), (3, 1, 4, 'abril', 2), (4, 2, 4, 'abril', 2), (5, 1, 4, 'abril', 1)",
      "INSERT INTO TblIMP (IMPId, SelId) VALUES (1, 1), (3, 1), (4, 1), (5, 1)",
      "INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES "
      "(1, 1, 'primer trimestre', '6', '2', 2), (2, 2, 'segundo trimestre', '6', '2', 2), "
      "(7, 2, 'segundo trimestre', '5', '1', 1)",
      "INSERT INTO TblCPT (CPTId, SelId) VALUES (1, 1), (2, 1), (2, 2), (7, 1)",
      "INSERT INTO TblCPPs (CPPId, PrgId, CPPNro, CPPTri, CPPMax, CPPMin, GesId) VALUES "
      "(1, 1, 2, 'segundo trimestre', '6', '2', 2), (2, 2, 2, 'segundo trimestre', '6', '2', 2), "
      "(3, 1, 1, 'primer trimestre', '6', '2', 2), (4, 1, 2, 'segundo trimestre', '5', '1', 1)",
      "INSERT INTO TblCPP (CPPId, SelId) VALUES (1, 1), (2, 1), (3, 1), (4, 1)",
      "INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 1, 'enero', 2), (2, 2, 'febrero', 2), "
      "(9, 2, 'febrero', 1)",
      "INSERT INTO TblFOPO (FOPOId, PreId, FOPONro) VALUES (1, 1, 1), (2, 1, 2), (2, 2, 2), (9, 1, 2)",
  });
}

// The year's IMM replaced by months `desde` to December (keys = months).
void ImmHastaDiciembre(int desde) {
  // Each month m becomes a header whose IMMId and IMMNro are both m. For example, desde = 2 gives
  // eleven headers, ids 2 to 12, the newest being December (12).
  QStringList filas;
  for (int mes = desde; mes <= 12; ++mes) filas << QStringLiteral("(%1, %1, 'mes %1', 2)").arg(mes);
  // Only December gets a line and a per-programme report (IMP 20). Deleting the newest row must
  // therefore take IMP 20, which is why diciembre expects TblIMPs to drop from 6 to 5.
  Ejecutar({"DELETE FROM TblIMMs WHERE GesId = 2",
            "INSERT INTO TblIMMs (IMMId, IMMNro, IMMMes, GesId) VALUES " + filas.join(", "),
            "INSERT INTO TblIMM (IMMId, SelId) VALUES (12, 1)",
            "INSERT INTO TblIMPs (IMPId, PrgId, IMPNro, IMPMes, GesId) VALUES (20, 1, 12, 'diciembre', 2)"});
}

// Maps a data row's short name to the list description. Any name other than the first four, "Cpf"
// included, falls through to ListaCpf.
listas::ListaDocumentos Lista(const QString& nombre) {
  if (nombre == "Imm") return listas::ListaImm();
  if (nombre == "Rps") return listas::ListaRps();
  if (nombre == "Cpt") return listas::ListaCpt();
  if (nombre == "Imf") return listas::ListaImf();
  return listas::ListaCpf();
}

// Gives the query's result rows. The single-column queries below compare them as one string per
// row, in the query's ORDER BY.
QStringList Filas(const QString& sql) { return apoyo::FilasBase(sql); }

}  // namespace

// Each slot runs against a fresh environment and report set from init. The list under test is held
// in lista_ so that cleanup can remove it.
class PruebaFrmOtrLisInf : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer becomes null once the form is destroyed, so deleting its data() is a no-op when the
  // list has already gone or was deleted by the test itself.
  QPointer<FrmOtrLis> lista_;

  // The list as the viewer's "&Nuevo" shows it, with `clave` in
  // OpcionActual.
  FrmOtrLis* Abrir(const QString& nombre, const QString& clave) {
    // Only one list is kept open through lista_. suprimirUltimos clears lista_ before opening a
    // second list so that the first one survives.
    delete lista_.data();
    // The key is written before the form is built and shown, because the rows, columns and labels
    // loaded (see miembros) differ by key.
    OpcionActual = clave;
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(Lista(nombre)));
    // Shown and made active, so that the focus, default-button and visibility checks run on a live
    // window.
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

 private slots:
  // The environment comes first, and the report rows are inserted into it only after the
  // registered windows have been forgotten.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    LlenarInformes();
    // 2026 is the GesNro of GesId 2, so the lists show the GesId 2 rows unless a test changes the
    // year.
    GestionActual = 2026;
    // These labels appear as the source column of the IMM-F and CPT-F S and V rows. The apostrophe
    // in the V label is what the "una comilla" row checks.
    FinanciamientoS = "SUS";
    FinanciamientoV = "O'HIGGINS";
    // The stored search option starts unset. opcionAlAbrir sets it to 1.
    OpcionBusqueda = 0;
    // The receivers record each Cargar… call as "Name|arg|…", and that record is what
    // ReceptorPrueba::Llamadas returns.
    prueba_informes::AbrirReceptores();
  }

  void cleanup() {
    // The list is deleted before the receivers close and the environment ends. The cleared key
    // keeps one test's OpcionActual from leaking into the next.
    delete lista_.data();
    prueba_informes::CerrarReceptores();
    OpcionActual.clear();
    entorno_.Terminar();
  }

  // ---- Each list as its viewer opens it ------------------------------------------------------------

  void miembros_data() {
    // nombre picks the list and clave is the viewer key written before opening. claves are the
    // grid's keys from top to bottom, and celdas are every cell of the 1-based row fila.
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QList<int>>("anchos");
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("celdas");

    // IMM-F grid: Id, Nro, FinId and PrgId have width 0, so only month, source label and year take
    // space. The last two cells are FinId and PrgId.
    const QStringList imf{"Id", "Nro", "Mes", "F. / Reposición", "Gestión", "FinId", "PrgId"};
    const QList<int> anchosImf{0, 0, 2000, 3700, 980, 0, 0};
    // The CPT-F grid adds the two level columns. It has the same four zero-width columns as IMM-F.
    const QStringList cpf{
        "Id", "Nro", "Trimestre reportado", "F. / Reposición", "Nivel Max.", "Nivel Min.", "Gestión", "FinId", "PrgId"};
    const QList<int> anchosCpf{0, 0, 1600, 2530, 930, 870, 750, 0, 0};
    // Other years never listed; newest first.
    QTest::newRow("IMM") << "Imm"
                         << "DudRepImm"
                         << "Lista de Reportes (IMM)" << QStringList{"Id", "Nro", "Mes", "Gestión"}
                         << QList<int>{0, 0, 5700, 980} << QStringList{"Mes"} << QList<int>{4, 3, 2, 1} << 1
                         << QStringList{"4", "4", "abril", "2026"};
    // REPES lists the FOPO headers of 2026: ids 2 then 1. Row 2 is January (id 1), and FOPO 9 of
    // 2025 is left out.
    QTest::newRow("REPES") << "Rps"
                           << "DudRepRps"
                           << "Lista de Reportes (REPES)" << QStringList{"Id", "Nro", "Mes reportado", "Gestión"}
                           << QList<int>{0, 0, 5700, 980} << QStringList{"Mes"} << QList<int>{2, 1} << 2
                           << QStringList{"1", "1", "enero", "2026"};
    // The CPT list searches by quarter and by both levels, and lists ids 2 then 1. Row 1 is the
    // second quarter, with levels 6 and 2.
    QTest::newRow("CPT") << "Cpt"
                         << "DudRepCpt"
                         << "Lista de Reportes (CPT)"
                         << QStringList{"Id", "Nro", "Trimestre", "Nivel Máximo", "Nivel Mínimo", "Gestión"}
                         << QList<int>{0, 0, 3300, 1200, 1200, 980}
                         << QStringList{"Trimestre", "Nivel Máximo", "Nivel Mínimo"} << QList<int>{2, 1} << 1
                         << QStringList{"2", "2", "segundo trimestre", "6", "2", "2026"};
    // S, V and all sources: the same periods, each with its label and number.
    QTest::newRow("IMM-F S") << "Imf"
                             << "DudRepIms"
                             << "Lista de Reportes (IMM-F)" << imf << anchosImf << QStringList{"Mes"}
                             << QList<int>{4, 3, 2, 1} << 1 << QStringList{"4", "4", "abril", "SUS", "2026", "1", "0"};
    // The V source lists the same IMM headers (4, 3, 2, 1) as the plain list. Row 4 is January,
    // labelled O'HIGGINS, with FinId 3 and PrgId 0.
    QTest::newRow("IMM-F V, una comilla")
        << "Imf"
        << "DudRepImv"
        << "Lista de Reportes (IMM-F)" << imf << anchosImf << QStringList{"Mes"} << QList<int>{4, 3, 2, 1} << 4
        << QStringList{"1", "1", "enero", "O'HIGGINS", "2026", "3", "0"};
    // For all sources, the label is TODAS and both FinId and PrgId are 0. Row 2 is March (id 3).
    QTest::newRow("IMM-F todas") << "Imf"
                                 << "DudRepImo"
                                 << "Lista de Reportes (IMM-F)" << imf << anchosImf << QStringList{"Mes"}
                                 << QList<int>{4, 3, 2, 1} << 2
                                 << QStringList{"3", "3", "marzo", "TODAS", "2026", "0", "0"};
    // Per programme: latest month first, acronyms in order within it.
    QTest::newRow("IMM-F P") << "Imf"
                             << "DudRepImp"
                             << "Lista de Reportes (IMM-F)" << imf << anchosImf << QStringList{"Mes", "Programa"}
                             << QList<int>{3, 4, 1, 2} << 2 << QStringList{"4", "4", "abril", "TB", "2026", "2", "2"};
    QTest::newRow("CPT-F S") << "Cpf"
                             << "DudRepCps"
                             << "Lista de Reportes (CPT-F)" << cpf << anchosCpf << QStringList{"Trimestre"}
                             << QList<int>{2, 1} << 1
                             << QStringList{"2", "2", "segundo trimestre", "SUS", "6", "2", "2026", "1", "0"};
    QTest::newRow("CPT-F V") << "Cpf"
                             << "DudRepCpv"
                             << "Lista de Reportes (CPT-F)" << cpf << anchosCpf << QStringList{"Trimestre"}
                             << QList<int>{2, 1} << 2
                             << QStringList{"1", "1", "primer trimestre", "O'HIGGINS", "6", "2", "2026", "3", "0"};
    QTest::newRow("CPT-F todas") << "Cpf"
                                 << "DudRepCpo"
                                 << "Lista de Reportes (CPT-F)" << cpf << anchosCpf << QStringList{"Trimestre"}
                                 << QList<int>{2, 1} << 1
                                 << QStringList{"2", "2", "segundo trimestre", "TODAS", "6", "2", "2026", "0", "0"};
    // The CPP headers of 2026 in order are 1 (MAL, second quarter), 2 (TB, second quarter) and 3
    // (MAL, first quarter). Row 3 has Id 3 but Nro 1, which shows that the two columns are kept
    // apart.
    QTest::newRow("CPT-F P") << "Cpf"
                             << "DudRepCpp"
                             << "Lista de Reportes (CPT-F)" << cpf << anchosCpf << QStringList{"Trimestre", "Programa"}
                             << QList<int>{1, 2, 3} << 3
                             << QStringList{"3", "1", "primer trimestre", "MAL", "6", "2", "2026", "2", "1"};
  }

  void miembros() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QStringList, titulos);
    QFETCH(QList<int>, anchos);
    QFETCH(QStringList, opciones);
    QFETCH(QList<int>, claves);
    QFETCH(int, fila);
    QFETCH(QStringList, celdas);

    // Abrir sets OpcionActual to clave first, so this one form shows the variant that the key
    // selects.
    FrmOtrLis* lista = Abrir(nombre, clave);
    // The object name is "FrmOtrLis" followed by the short name, whatever the key.
    QCOMPARE(lista->objectName(), "FrmOtrLis" + nombre);
    QCOMPARE(lista->windowTitle(), titulo);
    // Size in twips at 15 per pixel: 7200 × 3225 twips gives 480 × 215 pixels.
    QCOMPARE(lista->size(), QSize(7200 / 15, 3225 / 15));
    QCOMPARE(apoyo::TitulosGrilla(*lista->VfxLis), titulos);
    QCOMPARE(apoyo::AnchosGrilla(*lista->VfxLis), anchos);
    QCOMPARE(Textos(*lista->CboCol), opciones);
    QCOMPARE(lista->CboCol->currentIndex(), 0);
    QVERIFY(lista->TxtBus->isVisibleTo(lista));
    // Checks that only the current year's rows appear, in the expected order.
    QCOMPARE(Claves(lista), claves);
    QCOMPARE(apoyo::FilaGrilla(*lista->VfxLis, fila), celdas);
    // Loaded for the viewer beneath: CargandoRegistro cleared.
    QVERIFY(!CargandoRegistro);
    // The focus starts on the column combo, not on the grid or the search box.
    QCOMPARE(lista->focusWidget(), lista->CboCol);
  }

  // "&Aceptar" hands the chosen row to the viewer's loader, in the
  // arguments' order, and closes the list; the source key stays.
  void aceptar_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    // llamada is the receiver name followed by the chosen row's arguments. For IMM, row 2 is id 3,
    // which gives "CargarImm|3|3|marzo" (Id, Nro, Mes). The year column is never passed.
    QTest::addColumn<QString>("llamada");
    QTest::newRow("IMM") << "Imm"
                         << "DudRepImm" << 2 << "CargarImm|3|3|marzo";
    QTest::newRow("REPES") << "Rps"
                           << "DudRepRps" << 1 << "CargarRps|2|2|febrero";
    QTest::newRow("CPT") << "Cpt"
                         << "DudRepCpt" << 2 << "CargarCpt|1|1|primer trimestre|6|2";
    // For the V source, row 1 is April: id 4, label O'HIGGINS, FinId 3, PrgId 0.
    QTest::newRow("IMM-F V") << "Imf"
                             << "DudRepImv" << 1 << "CargarImf|4|4|abril|O'HIGGINS|3|0";
    QTest::newRow("IMM-F P") << "Imf"
                             << "DudRepImp" << 2 << "CargarImf|4|4|abril|TB|2|2";
    QTest::newRow("CPT-F todas") << "Cpf"
                                 << "DudRepCpo" << 1 << "CargarCpf|2|2|segundo trimestre|TODAS|6|2|0|0";
    // For CPT-F per programme, row 3 passes Id 3, Nro 1, the quarter, MAL, both levels, FinId 2
    // and PrgId 1.
    QTest::newRow("CPT-F P") << "Cpf"
                             << "DudRepCpp" << 3 << "CargarCpf|3|1|primer trimestre|MAL|6|2|2|1";
  }

  void aceptar() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(int, fila);
    QFETCH(QString, llamada);
    FrmOtrLis* lista = Abrir(nombre, clave);
    // The row has to be chosen before "&Aceptar", otherwise nothing is handed over (see
    // aceptarTrasEscribir).
    ElegirFila(lista, fila);
    QTest::mouseClick(lista->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ReceptorPrueba::Llamadas(), QStringList{llamada});
    // Descargada reports that the list has closed itself after handing the row over.
    QVERIFY(lista->Descargada());
    // Accepting keeps even a per-source key such as DudRepImv, unlike "&Cancelar" (see cancelar).
    QCOMPARE(OpcionActual, clave);
  }

  // With the real viewer. A list opened by the viewer's "&Nuevo" loads the
  // chosen report into that same viewer; with no viewer open, the list
  // opens one by the viewer's key.
  void visorReal_data() {
    QTest::addColumn<QString>("abierto");
    // Opened through an open viewer's "&Nuevo", or as a list with no viewer open.
    QTest::newRow("desde el visor") << "DudRepImm";
    QTest::newRow("sin visor abierto") << "";
  }
  void visorReal() {
    QFETCH(QString, abierto);
    // The test receivers are closed so that the real FrmDudRep opener can be registered under the
    // same viewer keys.
    prueba_informes::CerrarReceptores();
    for (const char* clave : {"DudRepImm", "DudRepRps", "DudRepCpt", "DudRepImf", "DudRepCpf"})
      RegistrarVentana(QString::fromLatin1(clave), &FrmDudRep::Abrir);
    // Registers the list keys such as "OtrLisImm" that AbrirVentanaModal opens below.
    listas::RegistrarListasInformes();
    // IMM 4 has lines with SelId 1 and 2. These names are what the viewer's grid shows once April
    // is loaded (A, B).
    Ejecutar(
        {"INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelAct) VALUES (1, 1, 'M1', 'A', 1), "
         "(2, 1, 'M2', 'B', 1)"});
    // Once the list shows, its first row (April) is taken with Enter.
    auto intentos = std::make_shared<int>(0);
    auto tomada = std::make_shared<bool>(false);
    // However the case ends, no later test's list is taken.
    struct Parar {
      std::shared_ptr<int> intentos;
      ~Parar() { *intentos = -1; }
    } parar{intentos};
    // The lambda returns true to stop. It stops on Parar's signal, once TomarPrimeraFila succeeds,
    // or after 300 failed tries.
    apoyo::Reintentar([intentos, tomada] {
      if (*intentos < 0) return true;
      if (prueba_informes::TomarPrimeraFila()) {
        *tomada = true;
        return true;
      }
      return ++*intentos >= 300;
    });
    QPointer<FrmDudRep> visor;
    if (abierto == "DudRepImm") {
      OpcionActual = abierto;
      visor = qobject_cast<FrmDudRep*>(AbrirVentana(abierto));
      QVERIFY(visor);
      // "&Nuevo" is expected to open the IMM list, and the retry takes its first row with Enter.
      QTest::mouseClick(visor->CmdNuevo, Qt::LeftButton);
    } else {
      QVERIFY(!FrmDudRep::Abierta());
      OpcionActual = "DudRepImm";
      // With no viewer, the list is opened by its registry key. After the row is taken, a viewer
      // must exist, opened by the "DudRepImm" key.
      AbrirVentanaModal("OtrLisImm");
      visor = FrmDudRep::Abierta();
      QVERIFY(visor);
    }
    // Proves that the row was actually taken, not merely that a viewer exists.
    QVERIFY(*tomada);
    // The report went to the single open viewer. In the first case this is the one that opened the
    // list.
    QCOMPARE(FrmDudRep::Abierta(), visor.data());
    QCOMPARE(visor->OpcionVentana, QString("DudRepImm"));
    // Id 4 and month 4 are April, the newest row of 2026.
    QCOMPARE(visor->IdReporte, 4LL);
    QCOMPARE(visor->MesInforme, 4);
    QCOMPARE(apoyo::ColumnaGrilla(*visor->VfxRep, 1), (QStringList{"A", "B"}));
    QVERIFY(!visor->VentanaBloqueada);
    // No message box was shown along the whole path.
    QVERIFY(respuestas::Mostrados().isEmpty());
    delete visor.data();
  }

  // Typing in the search box after the grid had the focus leaves no row
  // chosen: "&Aceptar" warns and hands nothing over.
  void aceptarTrasEscribir() {
    // Row 2 is chosen first. Typing "m" after that must clear the choice, not keep it.
    FrmOtrLis* lista = Abrir("Imm", "DudRepImm");
    ElegirFila(lista, 2);
    lista->TxtBus->setFocus();
    QTest::keyClicks(lista->TxtBus, "m");
    // The OK for the expected warning is queued before the click that shows it.
    respuestas::Aceptar();
    QTest::mouseClick(lista->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"Seleccionar el registro de la lista."});
    QVERIFY(ReceptorPrueba::Llamadas().isEmpty());
    // The list stays open after the warning.
    QVERIFY(!lista->Descargada());
  }

  // Opened by its registry key from the viewer's "&Nuevo": the chosen
  // report reaches the viewer open under the viewer's key.
  void porClave_data() {
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("llamada");
    // Opened by key, the first row is the newest report of each list. For CPT-F under DudRepCpp,
    // that is CPP 1 (MAL, second quarter, FinId 2, PrgId 1).
    QTest::newRow("IMM") << "OtrLisImm"
                         << "DudRepImm"
                         << "CargarImm|4|4|abril";
    QTest::newRow("REPES") << "OtrLisRps"
                           << "DudRepRps"
                           << "CargarRps|2|2|febrero";
    QTest::newRow("CPT") << "OtrLisCpt"
                         << "DudRepCpt"
                         << "CargarCpt|2|2|segundo trimestre|6|2";
    QTest::newRow("IMM-F") << "OtrLisImf"
                           << "DudRepIms"
                           << "CargarImf|4|4|abril|SUS|1|0";
    QTest::newRow("CPT-F") << "OtrLisCpf"
                           << "DudRepCpp"
                           << "CargarCpf|1|2|segundo trimestre|MAL|6|2|2|1";
  }

  void porClave() {
    QFETCH(QString, registro);
    QFETCH(QString, clave);
    QFETCH(QString, llamada);
    // Without this registration the registry keys below would open nothing.
    listas::RegistrarListasInformes();
    OpcionActual = clave;
    // Queued with a zero delay so that it runs from the event loop once the modal list is showing,
    // rather than before it opens.
    QTimer::singleShot(0, [] { prueba_informes::TomarPrimeraFila(); });
    AbrirVentanaModal(registro);
    // Exactly one call, to the receiver that the viewer key leads to.
    QCOMPARE(ReceptorPrueba::Llamadas(), QStringList{llamada});
  }

  // ---- Searching ---------------------------------------------------------------------------------------

  void busquedas_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<QString>("mensaje");
    // Searches match from the start of the value and ignore case. "MAR" finds marzo (id 3).
    QTest::newRow("IMM prefijo") << "Imm"
                                 << "DudRepImm"
                                 << "Mes"
                                 << "MAR" << QList<int>{3} << "";
    // "R" appears in febrero, marzo and abril, but no month starts with it, so nothing is found
    // and the list's "no results" message is shown.
    QTest::newRow("IMM empieza, no contiene") << "Imm"
                                              << "DudRepImm"
                                              << "Mes"
                                              << "R" << QList<int>{} << "No hay (IMM) con esa búsqueda.";
    // An empty text brings back the whole year.
    QTest::newRow("IMM vacío") << "Imm"
                               << "DudRepImm"
                               << "Mes"
                               << "" << QList<int>{4, 3, 2, 1} << "";
    QTest::newRow("REPES") << "Rps"
                           << "DudRepRps"
                           << "Mes"
                           << "ENE" << QList<int>{1} << "";
    // "%" matches nothing, so it is not taken as a wildcard.
    QTest::newRow("REPES nada") << "Rps"
                                << "DudRepRps"
                                << "Mes"
                                << "%" << QList<int>{} << "No hay (REPES) con esa búsqueda.";
    QTest::newRow("CPT máximo") << "Cpt"
                                << "DudRepCpt"
                                << "Nivel Máximo"
                                << "6" << QList<int>{2, 1} << "";
    // The only minimum level of 1 belongs to CPT 7 of 2025. The year stays restricted during a
    // search, so nothing is found. The expected message differs in wording from the other lists.
    QTest::newRow("CPT mínimo") << "Cpt"
                                << "DudRepCpt"
                                << "Nivel Mínimo"
                                << "1" << QList<int>{} << "No hay suministros con esa búsqueda.";
    QTest::newRow("CPT trimestre") << "Cpt"
                                   << "DudRepCpt"
                                   << "Trimestre"
                                   << "PRIM" << QList<int>{1} << "";
    // "T" on the programme column finds TB's reports, April's (4) before March's (2).
    QTest::newRow("IMM-F P programa") << "Imf"
                                      << "DudRepImp"
                                      << "Programa"
                                      << "T" << QList<int>{4, 2} << "";
    QTest::newRow("IMM-F P mes") << "Imf"
                                 << "DudRepImp"
                                 << "Mes"
                                 << "MAR" << QList<int>{1, 2} << "";
    // For all sources, "F" on the month finds febrero (IMM id 2).
    QTest::newRow("IMM-F todas") << "Imf"
                                 << "DudRepImo"
                                 << "Mes"
                                 << "F" << QList<int>{2} << "";
    QTest::newRow("IMM-F nada") << "Imf"
                                << "DudRepIms"
                                << "Mes"
                                << "Z" << QList<int>{} << "No hay (IMM-F) con esa búsqueda.";
    // "MA" finds MAL's CPP 1 (second quarter) before CPP 3 (first quarter), so the newest period
    // stays first.
    QTest::newRow("CPT-F P programa") << "Cpf"
                                      << "DudRepCpp"
                                      << "Programa"
                                      << "MA" << QList<int>{1, 3} << "";
    QTest::newRow("CPT-F nada") << "Cpf"
                                << "DudRepCps"
                                << "Trimestre"
                                << "Z" << QList<int>{} << "No hay (CPT-F) con esa búsqueda.";
  }

  void busquedas() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    QFETCH(QList<int>, claves);
    QFETCH(QString, mensaje);
    FrmOtrLis* lista = Abrir(nombre, clave);
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    // Chooses the column by its combo text and searches for the given text.
    Buscar(lista, columna, {texto});
    QCOMPARE(Claves(lista), claves);
    QCOMPARE(Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    // A search that finds nothing leaves the search usable.
    QVERIFY(lista->CboCol->isEnabled());
    QVERIFY(lista->TxtBus->isEnabled());
    // The per-source label also in the rows a search brings.
    if (clave == "DudRepImo" && !claves.isEmpty()) QCOMPARE(lista->VfxLis->TextMatrix(1, 3), QString("TODAS"));
  }

  // At most 50 rows, the newest first, also after a search.
  void limite() {
    // Sixty March headers, ids 100 to 159, are added to the two existing 2026 REPES headers, 62 in
    // total.
    QStringList filas;
    for (int id = 100; id < 160; ++id) filas << QStringLiteral("(%1, 3, 'marzo', 2)").arg(id);
    Ejecutar({"INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES " + filas.join(", ")});
    FrmOtrLis* lista = Abrir("Rps", "DudRepRps");
    // 51 rows are the header row plus the 50-row limit. Ids go from 159 down to 110, so the newest
    // ids come first.
    QCOMPARE(lista->VfxLis->Rows(), 51);
    QCOMPARE(lista->VfxLis->TextMatrix(1, 0), QString("159"));
    QCOMPARE(lista->VfxLis->TextMatrix(50, 0), QString("110"));
    // An empty search reloads the year and still stops at 50.
    Buscar(lista, "Mes", {""});
    QCOMPARE(lista->VfxLis->Rows(), 51);
  }

  // A year without reports: the message, and only "&Cancelar" usable.
  void vacio_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("IMM") << "Imm"
                         << "DudRepImm"
                         << "No hay (IMM) registrados.";
    QTest::newRow("REPES") << "Rps"
                           << "DudRepRps"
                           << "No hay (REPES) registrados.";
    QTest::newRow("CPT") << "Cpt"
                         << "DudRepCpt"
                         << "No hay (CPT) registrados.";
    QTest::newRow("IMM-F") << "Imf"
                           << "DudRepIms"
                           << "No hay (IMM-F) registrados.";
    QTest::newRow("IMM-F P") << "Imf"
                             << "DudRepImp"
                             << "No hay (IMM-F) registrados.";
    QTest::newRow("CPT-F") << "Cpf"
                           << "DudRepCpv"
                           << "No hay (CPT-F) registrados.";
  }

  void vacio() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    // 2027 has no TblGestion row, so no list has anything for it.
    GestionActual = 2027;
    // The OK for the "none registered" message is queued before opening, since the message comes
    // during loading.
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(nombre, clave);
    QCOMPARE(Textos(), QStringList{mensaje});
    prueba_informes::VerificarSoloCancelar(lista);
  }

  // Applying the stored search option at opening stores nothing.
  void opcionAlAbrir() {
    // The stored option is set both in the user row and in the global, so that the dump taken next
    // already includes it.
    Ejecutar({"UPDATE TblUsuarios SET UsuBus = 1"});
    OpcionBusqueda = 1;
    const QStringList antes = apoyo::VolcadoBase();
    FrmOtrLis* lista = Abrir("Imm", "DudRepImm");
    QVERIFY(lista->ChkBus->isChecked());
    // With the option checked, the "&Buscar" button is disabled.
    QVERIFY(!lista->CmdBuscar->isEnabled());
    QCOMPARE(lista->focusWidget(), lista->CboCol);
    // Opening must not write the option or anything else back: the whole database dump is
    // unchanged.
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // ---- Deleting ----------------------------------------------------------------------------------------

  // April goes with April's per-programme reports of the year; March then
  // waits for the first quarter's CPT. The CPT list deletes the second
  // quarter with its per-programme CPT, then the first, which leaves it
  // empty; March can go then.
  void suprimirUltimos() {
    FrmOtrLis* imm = Abrir("Imm", "DudRepImm");
    // Suprimir answers both questions Yes and the final notice OK. Row 1 is April.
    Suprimir(imm, 1);
    QCOMPARE(Textos(), (QStringList{"¿Desea eliminar el (IMM) de abril?",
                                    "¿Esta totalmente seguro que desea eliminar el (IMM) de abril?",
                                    "El (IMM) se eliminó correctamente."}));
    // The first question has the question icon and the second the warning icon.
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Pregunta);
    QCOMPARE(respuestas::Mostrados().at(1).icono, plataforma::IconoCuadro::Advertencia);
    // IMM 4 and both of its lines go. The 2025 April (50) and its line stay.
    QCOMPARE(Filas("SELECT IMMId FROM TblIMMs ORDER BY IMMId"), (QStringList{"1", "2", "3", "50"}));
    QCOMPARE(Filas("SELECT IMMId FROM TblIMM ORDER BY IMMId"), (QStringList{"1", "3", "50"}));
    // April's per-programme reports of 2026 (IMP 3 and 4) go with their lines. IMP 5, April of
    // 2025, stays.
    QCOMPARE(Filas("SELECT IMPId FROM TblIMPs ORDER BY IMPId"), (QStringList{"1", "2", "5"}));
    QCOMPARE(Filas("SELECT IMPId FROM TblIMP ORDER BY IMPId"), (QStringList{"1", "5"}));
    QCOMPARE(Claves(imm), (QList<int>{3, 2, 1}));
    // After the delete the list still has a chosen row, now March at row 1.
    QCOMPARE(imm->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);

    // March, now row 1, while the first quarter's CPT exists.
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::keyClick(imm->VfxLis, Qt::Key_Delete);
    // March is blocked while the first quarter's CPT (CPT 1) exists. The header count stays at 4
    // (ids 1, 2, 3, 50).
    QCOMPARE(Textos(), QStringList{"Antes de eliminar el (IMM) de marzo debe eliminar el (CPT) del primer trimestre."});
    QCOMPARE(imm->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QCOMPARE(apoyo::ContarBase("TblIMMs"), 4);
    // The IMM list is kept through its own QPointer. Clearing lista_ stops Abrir from deleting it
    // when the CPT list opens.
    QPointer<FrmOtrLis> primera = imm;
    lista_ = nullptr;

    FrmOtrLis* cpt = Abrir("Cpt", "DudRepCpt");
    respuestas::Limpiar();
    // Row 1 is the second quarter (CPT 2).
    Suprimir(cpt, 1);
    QCOMPARE(Textos(), (QStringList{"¿Desea eliminar el (CPT) del segundo trimestre?",
                                    "¿Esta totalmente seguro que desea eliminar el (CPT) del segundo trimestre?",
                                    "El (CPT) se eliminó correctamente."}));
    // CPT 2 goes with its two lines and with CPP 1 and 2 (second quarter 2026). CPP 4 of 2025
    // stays.
    QCOMPARE(Filas("SELECT CPTId FROM TblCPTs ORDER BY CPTId"), (QStringList{"1", "7"}));
    QCOMPARE(Filas("SELECT CPTId FROM TblCPT ORDER BY CPTId"), (QStringList{"1", "7"}));
    QCOMPARE(Filas("SELECT CPPId FROM TblCPPs ORDER BY CPPId"), (QStringList{"3", "4"}));
    QCOMPARE(Filas("SELECT CPPId FROM TblCPP ORDER BY CPPId"), (QStringList{"3", "4"}));
    // Now the first quarter (CPT 1) is row 1. It goes with CPP 3, which leaves only CPP 4 of 2025.
    Suprimir(cpt, 1);
    QCOMPARE(Filas("SELECT CPPId FROM TblCPPs ORDER BY CPPId"), (QStringList{"4"}));
    // The last row gone: only "&Cancelar", focused.
    QCOMPARE(cpt->VfxLis->Rows(), 1);
    prueba_informes::VerificarSoloCancelar(cpt);
    QCOMPARE(cpt->focusWidget(), cpt->CmdCancelar);
    // The focused "&Cancelar" is painted yellow, and "&Aceptar" stops being the default button.
    QCOMPARE(ColorFondo(cpt->CmdCancelar), colores::Amarillo);
    QVERIFY(!cpt->CmdAceptar->isDefault());
    // lista_ points to this list, and its QPointer becomes null, so cleanup does not delete it
    // again.
    delete cpt;

    // March goes now, with March's per-programme reports.
    apoyo::MostrarActiva(primera);
    respuestas::Limpiar();
    // With no first-quarter CPT left, March (row 1) can go, and IMP 1 and 2 (March 2026) go with
    // it.
    Suprimir(primera, 1);
    QCOMPARE(Textos().last(), QString("El (IMM) se eliminó correctamente."));
    QCOMPARE(Filas("SELECT IMPId FROM TblIMPs ORDER BY IMPId"), (QStringList{"5"}));
    delete primera.data();
  }

  // Delete does nothing and shows nothing: on row 2, after any search (an
  // empty one too), and in the per-source lists on any row.
  void suprimirInerte_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("buscar");
    QTest::addColumn<int>("fila");
    // Only row 1, the newest report, can be deleted. Row 2 must be ignored without any message.
    QTest::newRow("IMM fila 2") << "Imm"
                                << "DudRepImm" << false << 2;
    // After a search, even an empty one, Delete does nothing on row 1 too.
    QTest::newRow("IMM tras buscar") << "Imm"
                                     << "DudRepImm" << true << 1;
    QTest::newRow("REPES fila 2") << "Rps"
                                  << "DudRepRps" << false << 2;
    QTest::newRow("REPES tras buscar") << "Rps"
                                       << "DudRepRps" << true << 1;
    QTest::newRow("CPT fila 2") << "Cpt"
                                << "DudRepCpt" << false << 2;
    QTest::newRow("CPT tras buscar") << "Cpt"
                                     << "DudRepCpt" << true << 1;
    // The per-source lists never delete, even on row 1.
    QTest::newRow("IMM-F") << "Imf"
                           << "DudRepImo" << false << 1;
    QTest::newRow("CPT-F P") << "Cpf"
                             << "DudRepCpp" << false << 1;
  }

  void suprimirInerte() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(bool, buscar);
    QFETCH(int, fila);
    // The dump is taken before opening, so it also covers anything the opening might write.
    const QStringList antes = apoyo::VolcadoBase();
    FrmOtrLis* lista = Abrir(nombre, clave);
    const int filas = lista->VfxLis->Rows();
    // Searches the first combo column with empty text. This brings back the same rows, but counts
    // as a search.
    if (buscar) Buscar(lista, lista->CboCol->itemText(0), {""});
    ElegirFila(lista, fila);
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(lista->VfxLis->Rows(), filas);
    // The row stays chosen after the ignored Delete.
    QCOMPARE(lista->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // A No at either question leaves everything and the grey selection.
  void preguntasNo_data() {
    // sies is the number of Yes answers before the No. 0 answers No to the first question, 1
    // answers Yes then No.
    QTest::addColumn<int>("sies");
    QTest::newRow("primera") << 0;
    QTest::newRow("segunda") << 1;
  }

  void preguntasNo() {
    QFETCH(int, sies);
    const QStringList antes = apoyo::VolcadoBase();
    FrmOtrLis* lista = Abrir("Rps", "DudRepRps");
    ElegirFila(lista, 1);
    for (int i = 0; i < sies; ++i) respuestas::Si();
    respuestas::No();
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    // Only the questions asked appear: one for "primera", two for "segunda". No success notice
    // follows.
    QCOMPARE(Textos().size(), sies + 1);
    QCOMPARE(lista->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    // The selection is left in light grey.
    QCOMPARE(lista->VfxLis->BackColorSel(), colores::GrisClaro);
    // Header row plus the two REPES of 2026, still listed.
    QCOMPARE(lista->VfxLis->Rows(), 3);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // December at stage 8: stage 11 when the list held twelve reports, else
  // 6; at another stage no stage row. The month's per-programme report goes
  // too.
  void diciembre_data() {
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("esperado");
    // Twelve reports at stage 8 lead to stage 11. Eleven (desde = 2) lead to 6. At stage 9 no
    // stage row is written.
    QTest::newRow("doce en la etapa 8") << 1 << 8 << 11;
    QTest::newRow("once en la etapa 8") << 2 << 8 << 6;
    QTest::newRow("doce en la etapa 9") << 1 << 9 << 0;
  }

  void diciembre() {
    QFETCH(int, desde);
    QFETCH(int, nivel);
    QFETCH(int, esperado);
    ImmHastaDiciembre(desde);
    NivelRestriccion = nivel;
    // The stage table is counted before the delete, so that growth by exactly one can be checked.
    const int etapas = apoyo::ContarBase("TblRestriccion");
    FrmOtrLis* lista = Abrir("Imm", "DudRepImm");
    // 14 - desde is the header row plus 13 - desde reports. For example, desde = 1 gives 13 rows.
    QCOMPARE(lista->VfxLis->Rows(), 14 - desde);
    // Row 1 is December, the only header with lines.
    Suprimir(lista, 1);
    QCOMPARE(Textos().last(), QString("El (IMM) se eliminó correctamente."));
    // The six IMP rows (five from LlenarInformes plus IMP 20) drop to 5, because December's
    // per-programme report goes with it.
    QCOMPARE(apoyo::ContarBase("TblIMPs"), 5);
    QCOMPARE(Filas("SELECT COUNT(*) FROM TblIMM WHERE IMMId = 12"), QStringList{"0"});
    if (esperado == 0) {
      QCOMPARE(apoyo::ContarBase("TblRestriccion"), etapas);
      QCOMPARE(NivelRestriccion, nivel);
    } else {
      QCOMPARE(apoyo::ContarBase("TblRestriccion"), etapas + 1);
      // The newest stage row, by RstId, holds the new stage code. The global NivelRestriccion
      // takes the same value.
      QCOMPARE(Filas("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"),
               QStringList{QString::number(esperado)});
      QCOMPARE(NivelRestriccion, esperado);
    }
  }

  // A statement refused half-way: the failure is reported instead of the
  // success, every row stays (the stage too), the row stays listed and the
  // list usable.
  void fallaDeshaceTodo_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("disparador");
    QTest::addColumn<bool>("diciembre");
    // Each row names a table and an event for a trigger that makes that statement fail.
    QTest::newRow("IMM: cabecera") << "Imm"
                                   << "BEFORE DELETE ON TblIMMs" << false;
    QTest::newRow("IMM: líneas por programa") << "Imm"
                                              << "BEFORE DELETE ON TblIMP" << false;
    QTest::newRow("IMM: cabecera por programa") << "Imm"
                                                << "BEFORE DELETE ON TblIMPs" << false;
    // The stage insert only happens for December at stage 8, so this row builds the twelve months
    // first.
    QTest::newRow("IMM: etapa") << "Imm"
                                << "BEFORE INSERT ON TblRestriccion" << true;
    QTest::newRow("CPT: por programa") << "Cpt"
                                       << "BEFORE DELETE ON TblCPPs" << false;
    QTest::newRow("REPES: cabecera") << "Rps"
                                     << "BEFORE DELETE ON TblFOPOs" << false;
  }

  void fallaDeshaceTodo() {
    QFETCH(QString, nombre);
    QFETCH(QString, disparador);
    QFETCH(bool, diciembre);
    // December data is added only for the stage row. Every row starts at stage 8.
    if (diciembre) ImmHastaDiciembre(1);
    NivelRestriccion = 8;
    // RAISE(ABORT) in SQLite makes the triggering statement fail with the message 'falla'.
    Ejecutar({"CREATE TRIGGER Falla " + disparador + " BEGIN SELECT RAISE(ABORT, 'falla'); END"});
    // The dump is taken after the trigger exists, so it is the state that the failed delete must
    // leave.
    const QStringList antes = apoyo::VolcadoBase();
    FrmOtrLis* lista = Abrir(nombre, "DudRep" + nombre);
    const int filas = lista->VfxLis->Rows();
    ElegirFila(lista, 1);
    // Two Yes answers pass both questions. The OK is for the failure message shown instead of the
    // success notice.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    // Three texts: the two questions and the failure.
    QCOMPARE(Textos().size(), 3);
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    QVERIFY(!Textos().last().contains("correctamente"));
    // Statements that ran before the failing one are undone as well. The whole dump matches.
    QCOMPARE(apoyo::VolcadoBase(), antes);
    // The stage in memory is not moved either.
    QCOMPARE(NivelRestriccion, 8);
    QCOMPARE(lista->VfxLis->Rows(), filas);
    QVERIFY(lista->VfxLis->isEnabled());
  }

  // A closed year's file: its reports are listed and handed over; Delete is
  // refused first, whatever the row, and the file is left as it was.
  void anioCerrado_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("IMM") << "Imm"
                         << "No se puede eliminar el (IMM) en modo GESTIONES CERRADAS.";
    QTest::newRow("REPES") << "Rps"
                           << "No se puede eliminar el (REPES) en modo GESTIONES CERRADAS.";
    QTest::newRow("CPT") << "Cpt"
                         << "No se puede eliminar el (CPT) en modo GESTIONES CERRADAS.";
  }

  void anioCerrado() {
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    // The copy of the live database plays the closed year's file. QFile::copy refuses to overwrite
    // an existing file, so it must not already exist.
    const QString cerrada = plataforma::RutaAplicacion("bdTalvo_2025.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), cerrada));
    // The live database loses its reports: the list reads the closed file.
    Ejecutar({"DELETE FROM TblIMMs", "DELETE FROM TblCPTs", "DELETE FROM TblFOPOs"});
    // Read before the delete attempt, so that a byte-for-byte comparison can follow.
    const QByteArray archivo = apoyo::LeerArchivo(cerrada);
    GestionesCerradas = true;
    ArchivoGestion = "\\bdTalvo_2025.db;";
    // In 2025 each list has one report (IMM 50, CPT 7, FOPO 9), hence header plus one row.
    GestionActual = 2025;
    FrmOtrLis* lista = Abrir(nombre, "DudRep" + nombre);
    QCOMPARE(lista->VfxLis->Rows(), 2);
    ElegirFila(lista, 1);
    respuestas::Aceptar();
    // The closed-year refusal comes first, with the critical icon and no questions, even on row 1.
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{mensaje});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(lista->VfxLis->Rows(), 2);
    // "&Aceptar" still hands the report over, so a closed year is read-only, not hidden.
    QTest::mouseClick(lista->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ReceptorPrueba::Llamadas().size(), 1);
    QCOMPARE(apoyo::LeerArchivo(cerrada), archivo);
  }

  // "&Cancelar" gives the viewer's key back; Esc leaves the source key.
  void cancelar_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("queda");
    // "&Cancelar" on a per-source list writes the viewer's key back. For example, DudRepImp
    // becomes DudRepImf and DudRepCpo becomes DudRepCpf.
    QTest::newRow("IMM-F cancelar") << "Imf"
                                    << "DudRepImp" << false << "DudRepImf";
    // Esc on the grid closes the list but leaves the source key as it was.
    QTest::newRow("IMM-F escape") << "Imf"
                                  << "DudRepImp" << true << "DudRepImp";
    QTest::newRow("CPT-F cancelar") << "Cpf"
                                    << "DudRepCpo" << false << "DudRepCpf";
    QTest::newRow("CPT-F escape") << "Cpf"
                                  << "DudRepCpo" << true << "DudRepCpo";
    // For the plain IMM list, cancelling leaves its key unchanged.
    QTest::newRow("IMM cancelar") << "Imm"
                                  << "DudRepImm" << false << "DudRepImm";
  }

  void cancelar() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(bool, escape);
    QFETCH(QString, queda);
    FrmOtrLis* lista = Abrir(nombre, clave);
    if (escape) {
      // A row is chosen before Esc, so that closing does not depend on the grid having nothing
      // selected.
      ElegirFila(lista, 1);
      QTest::keyClick(lista->VfxLis, Qt::Key_Escape);
    } else {
      QTest::mouseClick(lista->CmdCancelar, Qt::LeftButton);
    }
    QVERIFY(lista->Descargada());
    QCOMPARE(OpcionActual, queda);
    // Neither way of closing hands a row to the viewer.
    QVERIFY(ReceptorPrueba::Llamadas().isEmpty());
  }

  // Every text fits its box, under each search column.
  void textosCaben_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::newRow("IMM") << "Imm"
                         << "DudRepImm";
    QTest::newRow("REPES") << "Rps"
                           << "DudRepRps";
    QTest::newRow("CPT") << "Cpt"
                         << "DudRepCpt";
    QTest::newRow("IMM-F todas") << "Imf"
                                 << "DudRepImo";
    QTest::newRow("IMM-F P") << "Imf"
                             << "DudRepImp";
    QTest::newRow("CPT-F V") << "Cpf"
                             << "DudRepCpv";
    QTest::newRow("CPT-F P") << "Cpf"
                             << "DudRepCpp";
  }

  void textosCaben() {
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    // The check runs on every search column of the list, as the section comment states. The rows
    // cover each kind of grid and label.
    prueba_informes::VerificarTextosCaben(Abrir(nombre, clave));
  }
};

// The generated moc file included after this line is needed because the Q_OBJECT class is declared
// in this source file.
REGISTRAR_PRUEBA(PruebaFrmOtrLisInf);
#include "tst_frm_otr_lis_inf.moc"
