// The administration lists as a person uses them: the window opened by one
// of its four keys, "&Nuevo" loads the list (for the off-list supplies after
// choosing the kind in the popup), the person narrows it by a column and
// what he types, prints it, and "&Cancelar" locks the window again.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "administracion/FrmAdmRep.h"
#include "administracion/ListasAdministracion.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;

namespace {

// Three programmes of kind 1 (MALARIA, TUBERCULOSIS, CHAGAS) and one of kind 2 (NACIONAL);
// `programas` expects only the kind-1 rows, with TUBERCULOSIS the one printing 0 for its last
// cell. Key 12 is why a code search for "1" returns both 12 and 1.
void Programas() {
  for (const QVariantList& p : QList<QVariantList>{{1, "MALARIA", "MAL", 1, 1},
                                                   {2, "TUBERCULOSIS", "TB", 1, 0},
                                                   {3, "NACIONAL", "NAC", 2, 1},
                                                   {12, "CHAGAS", "CHA", 1, 1}})
    InsertarFila("TblProgramas",
                 {{"PrgId", p[0]}, {"PrgNom", p[1]}, {"PrgSgs", p[2]}, {"PrgTip", p[3]}, {"PrgAct", p[4]}});
}

// `n` rows in each of the three off-list tables, named so that the order
// across the tables interleaves them.
void SuministrosNoe(int n) {
  for (int i = 1; i <= n; ++i) {
    // Width 3, base 10, zero fill: 7 becomes "007", so the names sort as text in the same order as
    // their numbers.
    const QString nro = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    InsertarFila("TblMedicamentosNoe",
                 {{"MedCod", "OM" + nro}, {"MedNom", "M" + nro}, {"MedFof", "TABLETA"}, {"MedCon", "500 MG"}});
    InsertarFila("TblInsumosNoe",
                 {{"InsCod", "OI" + nro}, {"InsNom", "I" + nro}, {"InsFof", "CAJA"}, {"InsCon", "PIEZA"}});
    InsertarFila("TblReactivosNoe",
                 {{"ReaCod", "OR" + nro}, {"ReaNom", "R" + nro}, {"ReaFof", "FRASCO"}, {"ReaCon", "ML"}});
  }
}

// Closed years 1 to `n` (the key), year 1900 + key.
void Gestiones(int n) {
  // Empties TblGestion so it holds only the rows written below.
  EjecutarSql("DELETE FROM TblGestion");
  // Closed years have GesAct 0. With n = 60 they run from 1901 to 1960, and the first load shows
  // only 1901 to 1950. The "Gestión" search for 195 reaching 1951 to 1959 proves the search goes
  // back to the table, not to the loaded rows.
  for (int i = 1; i <= n; ++i)
    InsertarFila(
        "TblGestion",
        {{"GesId", i}, {"GesNro", 1900 + i}, {"GesAct", 0}, {"GesFch", "2020-01-01"}, {"GesMee", 3}, {"GesAte", 9}});
  // The open year takes key n + 1 and GesAct 1 and never appears among the closed ones. With n = 2
  // the grid has 3 rows: titles plus 1901 and 1902.
  InsertarFila("TblGestion", {{"GesId", n + 1}, {"GesNro", 2026}, {"GesAct", 1}});
}

// Two users: ANA ROJAS VACA (1) and ANTONIO PEREZ without second surname (2).
void Modificaciones() {
  // Users 41 and 42 point at dispensers 31 and 32. The log's user column shows the dispenser's
  // full name in capitals, for example "ANA ROJAS VACA".
  InsertarFila("TblDispensadores", {{"DsrId", 31}, {"DsrNom", "ANA"}, {"DsrApe", "ROJAS"}, {"DsrApm", "VACA"}});
  InsertarFila("TblDispensadores", {{"DsrId", 32}, {"DsrNom", "ANTONIO"}, {"DsrApe", "PEREZ"}});
  InsertarFila("TblUsuarios", {{"UsuId", 41}, {"UsuNom", "ana"}, {"DsrId", 31}});
  InsertarFila("TblUsuarios", {{"UsuId", 42}, {"UsuNom", "antonio"}, {"DsrId", 32}});
  // Row 4's "50%" and row 5's "50X" check that % and _ are taken literally: "ingreso 50_" must
  // find nothing, though as a wildcard it would match row 5. Row 6 carries a quote. Row 7's user
  // 99 has no TblUsuarios row, and the loaded log counts only 6 rows.
  const QList<QVariantList> filas{
      {1, "Pacientes", "Modificación", 7, "2024-01-01", 41},  {2, "Lotes", "Eliminación", 12, "2024-01-10", 41},
      {3, "Pacientes", "Modificación", 21, "2024-05-01", 42}, {4, "Ingreso 50%", "Eliminación", 2, "2024-12-19", 41},
      {5, "Ingreso 50X", "Eliminación", 3, "2023-01-01", 41}, {6, "O'BRIEN", "Modificación", 1, "2024-02-02", 41},
      {7, "Huérfana", "Modificación", 1, "2024-02-02", 99}};
  for (const QVariantList& f : filas)
    InsertarFila(
        "TblModificaciones",
        {{"ModId", f[0]}, {"ModNom", f[1]}, {"ModTip", f[2]}, {"ModNro", f[3]}, {"ModFch", f[4]}, {"UsuId", f[5]}});
}

}  // namespace

// QtTest calls init before every test slot and cleanup after it, so each case starts from a fresh
// environment with the programmes and the log already stored.
class PruebaFrmAdmRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // QPointer turns null once the window is destroyed, so cleanup's delete is harmless after a
  // window is deleted by other means. It tracks only the latest window opened through Abrir.
  QPointer<FrmAdmRep> ventana_;

  FrmAdmRep* Abrir(const QString& clave) {
    // The key is written before the window is built. The keys used here are AdmRepSum, AdmRepGes,
    // AdmRepMod and AdmRepPrg.
    OpcionActual = clave;
    ventana_ = new FrmAdmRep;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }
  // The popup choice is queued before "&Nuevo" is clicked, because the off-list supplies raise
  // their popup during that click. An empty choice queues nothing, for the lists without a popup.
  FrmAdmRep* Cargada(const QString& clave, const QString& eleccion = {}) {
    FrmAdmRep* v = Abrir(clave);
    if (!eleccion.isEmpty()) rm::Elegir(eleccion);
    v->CmdNuevo->click();
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    // From here on, popups are answered from the queue filled by rm::Elegir or rm::Descartar
    // instead of waiting for a person.
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    Programas();
    Modificaciones();
    // The seeding connection is closed before any window opens. Each test that adds rows reopens
    // the database and closes it again the same way.
    CerrarConexion();
    OpcionBusqueda = 0;
    // Both globals are reset because tipoPropio overwrites OpcionMenu and a later case must not
    // inherit that value.
    OpcionMenu = QStringLiteral("0");
  }
  void cleanup() {
    delete ventana_.data();
    // The leftovers are read before rm::Limpiar clears them. They are checked only after the
    // teardown, because a failing QVERIFY returns at once and would otherwise skip closing the
    // menus and Terminar.
    const QStringList inesperados = rm::Inesperados();
    const int pendientes = rm::Pendientes();
    rm::Limpiar();
    rm::Desactivar();
    // The shared menu windows are closed so that a popup left open cannot carry into the next
    // case.
    FrmOtrMnuVar::Ventana().CerrarMenu();
    FrmOtrMnuFij::Ventana().CerrarMenu();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // First loads: the 50 first rows of each off-list table (150 together),
  // 50 of one kind, the 50 oldest closed years; the captions by kind.
  void primeraCarga_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("eleccion");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("primera");
    QTest::addColumn<QString>("ultima");
    // 150 is three tables times the 50-row first load, even though each table holds 60 rows.
    QTest::newRow("todos") << "AdmRepSum"
                           << "MnuNoeSum"
                           << "Lista de Suministros NO Esenciales" << 150 << "I001"
                           << "R050";
    QTest::newRow("medicamentos") << "AdmRepSum"
                                  << "MnuNoeMed"
                                  << "Lista de Medicamentos NO Esenciales" << 50 << "M001"
                                  << "M050";
    QTest::newRow("reactivos") << "AdmRepSum"
                               << "MnuNoeRea"
                               << "Lista de Reactivos NO Esenciales" << 50 << "R001"
                               << "R050";
    QTest::newRow("gestiones") << "AdmRepGes"
                               << ""
                               << "Lista de Gestiones Cerradas" << 50 << "1901"
                               << "1950";
  }
  void primeraCarga() {
    QFETCH(QString, clave);
    QFETCH(QString, eleccion);
    QFETCH(QString, titulo);
    QFETCH(int, filas);
    QFETCH(QString, primera);
    QFETCH(QString, ultima);
    QVERIFY(AbrirBaseLocal());
    SuministrosNoe(60);
    Gestiones(60);
    CerrarConexion();
    FrmAdmRep* v = Cargada(clave, eleccion);
    QCOMPARE(v->windowTitle(), "Administración > Reportes > " + titulo);
    // Row 0 holds the titles, so the data rows are Rows() − 1.
    QCOMPARE(v->VfxRep->Rows() - 1, filas);
    QCOMPARE(v->VfxRep->TextMatrix(1, 1), primera);
    QCOMPARE(v->VfxRep->TextMatrix(filas, 1), ultima);
    // A loaded list is unlocked with printing on, and "&Nuevo" stays off until "&Cancelar".
    QVERIFY(!v->VentanaBloqueada && v->CmdImprimir->isEnabled() && !v->CmdNuevo->isEnabled());
    // "&Cancelar" locks the window and keeps its caption.
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->windowTitle(), "Administración > Reportes > " + titulo);
  }

  // The searches of each list, by a column and the boxes it shows.
  void busqueda_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("cajas");  // TxtBus, or TxtBu1 to TxtBu3
    QTest::addColumn<int>("columnaGrilla");
    QTest::addColumn<QStringList>("esperado");
    // The key is matched by its beginning: 2, then 20 to 29. Twelve and 32 do not start with 2,
    // and 61 is the open year.
    QTest::newRow("Nº 2 de gestiones") << "AdmRepGes"
                                       << "Nº" << QStringList{"2"} << 0
                                       << QStringList{"2", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};
    QTest::newRow("gestión más allá de las 50")
        << "AdmRepGes"
        << "Gestión" << QStringList{"195"} << 1
        << QStringList{"1950", "1951", "1952", "1953", "1954", "1955", "1956", "1957", "1958", "1959"};
    // The day box matches the beginning of the unpadded day: "1" finds 01-01, 05-01, 01-10 and
    // 12-19, newest key first. Row 6's 02-02 does not match.
    QTest::newRow("día 1 de 2024") << "AdmRepMod"
                                   << "Fecha" << QStringList{"1", "", "2024"} << 0 << QStringList{"4", "3", "2", "1"};
    // The padded month "05" finds nothing, while "5" below finds row 3, dated May.
    QTest::newRow("mes 05") << "AdmRepMod"
                            << "Fecha" << QStringList{"", "05", ""} << 0 << QStringList{};
    QTest::newRow("mes 5") << "AdmRepMod"
                           << "Fecha" << QStringList{"", "5", ""} << 0 << QStringList{"3"};
    // Only ana's rows come back. Row 3, by antonio, is left out although his name also begins with
    // "an"; he has no second surname.
    QTest::newRow("usuario con una caja")
        << "AdmRepMod"
        << "Usuario" << QStringList{"an", "", ""} << 0 << QStringList{"6", "5", "4", "2", "1"};
    QTest::newRow("% literal") << "AdmRepMod"
                               << "Nombre del Registro" << QStringList{"ingreso 50%"} << 0 << QStringList{"4"};
    QTest::newRow("_ literal") << "AdmRepMod"
                               << "Nombre del Registro" << QStringList{"ingreso 50_"} << 0 << QStringList{};
    // "eliminacion" without the accent still finds all three "Eliminación" rows.
    QTest::newRow("acento plegado") << "AdmRepMod"
                                    << "Acción" << QStringList{"eliminacion"} << 0 << QStringList{"5", "4", "2"};
    QTest::newRow("programa por código") << "AdmRepPrg"
                                         << "Código" << QStringList{"1"} << 0 << QStringList{"12", "1"};
    QTest::newRow("programa sin resultado") << "AdmRepPrg"
                                            << "Nombre" << QStringList{"nac"} << 0 << QStringList{};
  }
  void busqueda() {
    QFETCH(QString, clave);
    QFETCH(QString, columna);
    QFETCH(QStringList, cajas);
    QFETCH(int, columnaGrilla);
    QFETCH(QStringList, esperado);
    QVERIFY(AbrirBaseLocal());
    Gestiones(60);
    CerrarConexion();
    FrmAdmRep* v = Cargada(clave);
    apoyo::Elegir(v->CboCol, columna);
    if (cajas.size() == 1) {
      QVERIFY(v->TxtBus->isVisibleTo(v));
      apoyo::Teclear(v->TxtBus, cajas[0]);
    } else {
      QVERIFY(v->TxtBu1->isVisibleTo(v) && !v->TxtBus->isVisibleTo(v));
      const QList<QLineEdit*> tres{v->TxtBu1, v->TxtBu2, v->TxtBu3};
      for (int i = 0; i < 3; ++i)
        if (!cajas[i].isEmpty()) apoyo::Teclear(tres[i], cajas[i]);
    }
    // When no rows are expected, an "accept" is queued for the message box before the click that
    // raises it.
    if (esperado.isEmpty()) respuestas::Aceptar();
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, columnaGrilla), esperado);
    if (esperado.isEmpty()) QVERIFY(apoyo::Textos().last().endsWith("con esa búsqueda."));
  }

  // Programmes: the facility's own, inactive ones with an empty box; the
  // national one and the placeholder never; the print carries 0 and 1.
  void programas() {
    FrmAdmRep* v = Cargada("AdmRepPrg");
    QCOMPARE(v->CboCol->currentText(), QString("Siglas"));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 2), (QStringList{"CHA", "MAL", "TB"}));
    QCOMPARE(v->VfxRep->Cols(), 5);
    // Column 3 shows the active state: CHA (active) differs from TB (inactive) and matches MAL
    // (active).
    QVERIFY(v->VfxRep->TextMatrix(1, 3) != v->VfxRep->TextMatrix(3, 3));
    QCOMPARE(v->VfxRep->TextMatrix(1, 3), v->VfxRep->TextMatrix(2, 3));
    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(6, 4), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(7, 2), QString("Luis Paz Soto"));
    // Row 10 is the first data row of the print; Fila takes its first four cells.
    QCOMPARE(libro.Fila(10, 4), (QStringList{"12", "CHAGAS", "CHA", "1"}));
    QCOMPARE(libro.Fila(12, 4), (QStringList{"2", "TUBERCULOSIS", "TB", "0"}));
    // The dispenser below the three rows.
    QCOMPARE(libro.Celda(16, 2), QString("Ana Rojas Vaca"));
    QVERIFY(libro.protegida);
  }

  // The prints of the closed years and of the log: their own header columns.
  void imprimirGestionesYModificaciones() {
    QVERIFY(AbrirBaseLocal());
    Gestiones(2);
    CerrarConexion();
    FrmAdmRep* g = Cargada("AdmRepGes");
    g->CmdImprimir->click();
    // g is deleted here because ventana_ tracks only the window Cargada opens next.
    delete g;
    FrmAdmRep* m = Cargada("AdmRepMod");
    // Six rows, not seven: the entry whose user is 99 is left out.
    QCOMPARE(m->VfxRep->Rows() - 1, 6);
    QCOMPARE(apoyo::FilaGrilla(*m->VfxRep, 1).last(), QString("ANA ROJAS VACA"));
    m->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 2);
    // The two files are told apart by the first closed year at cell (10, 2), so their order in the
    // list does not matter.
    for (const QString& ruta : escritos) {
      const auto libro = prueba::LeerXlsx(ruta);
      QVERIFY(libro.valido);
      if (libro.Celda(10, 2) == "1901") {
        QCOMPARE(libro.Celda(6, 15), QString("Centro de Salud San Roque"));
        QCOMPARE(libro.Celda(7, 6), QString("Luis Paz Soto"));
        QCOMPARE(libro.Celda(15, 4), QString("Ana Rojas Vaca"));
      } else {
        QCOMPARE(libro.Celda(10, 1), QString("6"));
        QCOMPARE(libro.Celda(6, 6), QString("Centro de Salud San Roque"));
        QCOMPARE(libro.Celda(19, 2), QString("Ana Rojas Vaca"));
      }
    }
  }

  // Both empty messages; quotes never reach a box.
  void vacias() {
    // The empty-list message appears during "&Nuevo", so its answer must be queued first.
    respuestas::Aceptar();
    FrmAdmRep* v = Cargada("AdmRepSum", "MnuNoeIns");
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay insumo NO esenciales registrados."}));
    QCOMPARE(v->VfxRep->Rows(), 1);
    // Typed text is shown in capitals and the quote is dropped.
    apoyo::Teclear(v->TxtBu1, "o'b");
    QCOMPARE(v->TxtBu1->text(), QString("OB"));
    v->TxtBu1->clear();
    // insert goes the way of a paste, and both kinds of quote are filtered there too.
    v->TxtBu1->insert("X\"Y'");
    QCOMPARE(v->TxtBu1->text(), QString("XY"));
    respuestas::Aceptar();
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(apoyo::Textos().last(), QString("No hay insumo NO esenciales con esa búsqueda."));
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(apoyo::Textos().last(), QString("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // The kind chosen at "&Nuevo" holds for the searches and the print even
  // when another window's popup changes OpcionMenu; a popup closed without
  // a choice leaves the window locked.
  void tipoPropio() {
    QVERIFY(AbrirBaseLocal());
    SuministrosNoe(3);
    CerrarConexion();
    FrmAdmRep* v = Abrir("AdmRepSum");
    // The popup is closed without a choice, so "&Nuevo" leaves the window locked.
    rm::Descartar();
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    rm::Elegir("MnuNoeMed");
    v->CmdNuevo->click();
    QCOMPARE(v->VfxRep->Rows() - 1, 3);
    // Another window's popup is mimicked by changing OpcionMenu. The search still returns the
    // medicines' OM codes.
    OpcionMenu = QStringLiteral("Reactivos");
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRep, 0), (QStringList{"OM001", "OM002", "OM003"}));
    OpcionMenu = QStringLiteral("0");
    v->CmdImprimir->click();
    const auto libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QVERIFY(libro.valido);
    // The printed header column is the medicines' own, chosen at "&Nuevo".
    QCOMPARE(libro.Celda(9, 2), QString("Nombre Genérico"));
    QCOMPARE(libro.Celda(10, 1), QString("OM001"));
  }

  // The closed years' tooltips: the year over a row, the column's meaning
  // over the titles.
  void ayudasGestiones() {
    QVERIFY(AbrirBaseLocal());
    Gestiones(2);
    CerrarConexion();
    // The help text takes the funding name from FinanciamientoS, so it is set before asking for
    // column 8.
    FinanciamientoS = "SUS";
    QCOMPARE(listas_administracion::AyudaColumnaGestiones(8), QString("Servicios SUS seleccionados en la gestión."));
    // Columns outside the described range, such as 0 and 20, have no help.
    QCOMPARE(listas_administracion::AyudaColumnaGestiones(0), QString());
    QCOMPARE(listas_administracion::AyudaColumnaGestiones(20), QString());
    FrmAdmRep* v = Cargada("AdmRepGes");
    QCOMPARE(v->VfxRep->Rows(), 3);
    // Over a data row the help is that row's year: row 2 gives 1902 whatever the column.
    QCOMPARE(v->AyudaGrilla(2, 5), QString("1902"));
    QCOMPARE(v->AyudaGrilla(0, 18), QString("Pacientes atendidos en la gestión."));
    // Row −1 gives the same column help as the titles row 0.
    QCOMPARE(v->AyudaGrilla(-1, 19), QString("Fecha de aperura de gestión."));
    QCOMPARE(v->AyudaGrilla(0, 1), QString());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmRep);
#include "tst_frm_adm_rep.moc"
