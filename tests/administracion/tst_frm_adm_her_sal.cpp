// The balance control as the pharmacist uses it: "&Nuevo" lists every active
// supply with ledger rows and its system balance; he chooses the kind, takes
// the responsible (and the representative) from the pick lists, types each
// physical balance into the grid's editor and saves with "&Aceptar". The
// rows turn orange (missing) or light yellow (excess), the code cell blue
// once counted, and the totals follow. After the save F5 shows the control
// in the report window.
//
// What must hold: header and lines are saved together or not at all, with
// the number read at the save; kind 1 only once; the editor takes digits
// only.

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

#include "ApoyoAdministracion.h"
#include "apoyo/ApoyoVentanas.h"
#include "administracion/HerramientaSaldos.h"
#include "administracion/FrmAdmHerSal.h"
#include "apoyo/LibroAlmacen.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "interfaz/ReceptoresLista.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::LibroAlmacen;
using apoyo::TextosCuadros;

namespace {

const QString kPuntoPartida = "Regularización de punto de partida (Por única vez)";
const QString kCambio = "Regularización por cambio de responsable de la (FIM)";
const QString kPersonal = "Regularización personal (Debidamente respaldada)";

// The stand-in of the balance-control report window: what it was handed.
class ReporteFalso : public QWidget, public ReceptorControlSaldos {
 public:
  QStringList llamadas;
  void CargarControlSaldos(long long numero, const QString& nombreTipo, const QString& responsable,
                           const QString& representante, const QString& observacion, const QString& fecha,
                           int tipo) override {
    llamadas << QStringList{QString::number(numero),
                            nombreTipo,
                            responsable,
                            representante,
                            observacion,
                            fecha,
                            QString::number(tipo),
                            CargandoRegistro ? "cargando" : "-"}
                    .join('|');
  }
};

// Supplies (balance, lot cost): AMOXICILINA 10 at "2.5", BENCILO 4 at "1",
// CLORURO 0 at "12,50" (in 5, out 5); DIAZEPAM never moved, ETER inactive.
void LibroSaldos() {
  QVERIFY(AbrirBaseLocal());
  Establecimiento("123456");
  LibroAlmacen::Tipos();
  LibroAlmacen::Suministro(1, 1, "M0001", "AMOXICILINA", "CAPSULA", "500 mg");
  LibroAlmacen::Suministro(2, 1, "M0002", "BENCILO", "TABLETA", "10 mg");
  LibroAlmacen::Suministro(3, 1, "M0003", "CLORURO", "SOLUCION", "0.9 %");
  LibroAlmacen::Suministro(4, 1, "M0004", "DIAZEPAM", "TABLETA", "5 mg");
  LibroAlmacen::Suministro(5, 1, "M0005", "ETER", "LIQUIDO", "100 ml");
  EjecutarSql("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 5");
  LibroAlmacen::Lote(1, "A-1", QDate(2030, 1, 1), "2.5");
  LibroAlmacen::Lote(2, "B-1", QDate(2030, 1, 1), "1");
  LibroAlmacen::Lote(3, "C-1", QDate(2030, 1, 1), "12,50");
  LibroAlmacen::Lote(5, "E-1", QDate(2030, 1, 1), "1");
  LibroAlmacen libro;
  const QDate d(2026, 3, 1);
  libro.Entrada(1, "E-1", d, 1, 0, {{1, 1, 10}, {2, 2, 4}, {3, 3, 5}, {5, 5, 8}});
  libro.Salida(1, "R-1", 30, d, 1, 0, {{3, 3, 5}});
  CerrarConexion();
}

QStringList Filas(const QString& sql) { return apoyo::FilasBase(sql); }

}  // namespace

class PruebaFrmAdmHerSal : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmHerSal> ventana_;
  QPointer<ReporteFalso> reporte_;

  FrmAdmHerSal* AbrirNuevo() {
    FrmAdmHerSal* v = ventana_ = apoyo::AbrirPorClave<FrmAdmHerSal>("AdmHerSal");
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    return v;
  }

  // The physical balance typed into the editor of `fila` and Enter.
  static void Teclear(FrmAdmHerSal* v, int fila, const QString& texto) {
    v->VfxSal->SetRow(fila);
    v->VfxSal->setFocus();
    QTest::keyClick(v->VfxSal, Qt::Key_Return);
    QVERIFY(v->TxtRes->isVisible());
    v->TxtRes->selectAll();
    QTest::keyClick(v->TxtRes, Qt::Key_Backspace);
    QTest::keyClicks(v->TxtRes, texto);
    QTest::keyClick(v->TxtRes, Qt::Key_Return);
  }

  // Kind, people and every row counted as its system balance.
  static void Completar(FrmAdmHerSal* v, const QString& tipo) {
    apoyo::ElegirActivando(v->CboTip, tipo);
    if (tipo != kPersonal) respuestas::Si();
    v->CargarResponsable(2, "ANA PEREZ", 1);
    if (tipo != kPersonal) v->CargarRepresentante(3, "ELENA ARCE", 1);
    for (int f = 1; f < v->VfxSal->Rows(); ++f) Teclear(v, f, v->VfxSal->TextMatrix(f, FrmAdmHerSal::kColSistema));
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    RegistrarVentana("AdmRepSal", [this] { return reporte_ = new ReporteFalso; });
    LibroSaldos();
  }
  void cleanup() {
    delete reporte_;
    entorno_.Terminar(ventana_);
  }

  // "&Nuevo": the number, the active supplies with ledger rows by name, the
  // average lot cost with two decimals (a cost written "12,50" included) and
  // the balance over the whole ledger; zero balances listed.
  void nuevoLeeSaldos() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
        "VALUES (4, 3, 'x', 1, 0, '2026-01-01', '0')");
    CerrarConexion();
    FrmAdmHerSal* v = AbrirNuevo();
    QCOMPARE(v->TxtNro->text(), QString("5"));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxSal, 1), (QStringList{"M0001", "M0002", "M0003"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxSal, FrmAdmHerSal::kColCosto), (QStringList{"2.50", "1.00", "12.50"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxSal, FrmAdmHerSal::kColSistema), (QStringList{"10", "4", "0"}));
    QCOMPARE(v->TxtSal->text(), QString("0/3"));
    QCOMPARE(v->CboTip->count(), 3);
    QCOMPARE(v->CboTip->currentIndex(), -1);
    QVERIFY(!v->CmdNuevo->isEnabled() && v->CmdAceptar->isEnabled());
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // The system balances come from the kept balances: the same figures as
  // the rule that sums the ledger, row by row, over the awkward rows —
  // Null quantities, a lot that is not registered or is Null, a lot with
  // many rows (which weighs more in the mean cost), costs written "2,25",
  // "" or "abc", several sources and programmes, a negative balance, and
  // rows moved to another supply or deleted after they were written.
  void saldosGuardadosComoElLibro() {
    QVERIFY(AbrirBaseLocal());
    for (int s = 6; s <= 10; ++s) {
      LibroAlmacen::Suministro(s, 1, QString("M%1").arg(s, 4, 10, QChar('0')), QString("SUMINISTRO %1").arg(s),
                               "TABLETA", "1 mg");
    }
    const QStringList costos = {"10.5", "2,25", "", "abc", "0.125", "0.135"};
    for (int i = 0; i < costos.size(); ++i) {
      InsertarFila("TblLotes", {{"LotId", 10 + i},
                                {"LotNro", QString("L%1").arg(i)},
                                {"LotVto", "2030-01-31"},
                                {"LotCos", costos[i]},
                                {"LotAct", 1}});
    }
    // MovId, supply, source, programme, lot (0: Null), in, out (-1: Null).
    const QList<QList<int>> filas = {
        {100, 6, 1, 0, 10, 7, 0},  {101, 6, 1, 0, 10, 7, -1}, {102, 6, 2, 3, 10, -1, -1}, {103, 6, 1, 0, 11, 0, 3},
        {104, 6, 3, 0, 10, 4, 1},  {110, 7, 1, 0, 99, 50, 0}, {111, 7, 1, 0, 12, 5, 0},   {112, 7, 1, 0, 0, 9, 0},
        {113, 7, 1, 0, 12, 1, 0},  {120, 8, 1, 0, 99, 8, 0},  {130, 9, 1, 0, 13, 2, 6},   {140, 10, 1, 0, 14, 1, 0},
        {141, 10, 1, 0, 15, 1, 0}, {150, 5, 1, 0, 5, 3, 0},
    };
    const auto nulo = [](int v) { return v < 0 ? QVariant() : QVariant(v); };
    for (const QList<int>& f : filas) {
      InsertarFila("TblMovimiento", {{"MovId", f[0]},
                                     {"MvsId", 10},
                                     {"SelId", f[1]},
                                     {"FinId", f[2]},
                                     {"PrgId", f[3]},
                                     {"LotId", f[4] ? QVariant(f[4]) : QVariant()},
                                     {"MovEnt", nulo(f[5])},
                                     {"MovSal", nulo(f[6])},
                                     {"MovFch", "2026-03-01"}});
    }
    EjecutarSql("UPDATE TblMovimiento SET SelId = 9 WHERE MovId = 104");
    EjecutarSql("UPDATE TblMovimiento SET MovEnt = 2 WHERE MovId = 100");
    EjecutarSql("DELETE FROM TblMovimiento WHERE MovId = 113");

    // The rule the grid followed before, over the whole ledger.
    const QString libro = "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, printf('%.2f', AVG(" +
                          LeerCostoSql("c.LotCos") + ")) AS Cos, " + SumaSaldoMovimiento("a") +
                          " AS Sal FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c "
                          "WHERE a.SelId = b.SelId AND a.LotId = c.LotId AND b.SelId > 0 AND b.SelAct = 1 "
                          "GROUP BY b.SelId ORDER BY b.SelTip, b.SelNom";
    const auto leer = [](const QString& sql) {
      QStringList filas;
      QSqlQuery q = EjecutarSql(sql);
      while (q.next()) {
        QStringList valores;
        for (int c = 0; c < 7; ++c) valores << q.value(c).toString();
        filas << valores.join('|');
      }
      return filas;
    };
    const QStringList esperadas = leer(libro);
    const QStringList leidas = leer(ConsultaSaldosSistema());
    CerrarConexion();
    QCOMPARE(leidas, esperadas);
    // 6: lot 10.5 on three rows, 2.25 on one: (31.5 + 2.25) / 4; 2 + 7 - 3.
    QCOMPARE(leidas.filter("|SUMINISTRO 6|"), QStringList{"6|M0006|SUMINISTRO 6|TABLETA|1 mg|8.44|6"});
    // 7 by its registered lot alone; 8 (no registered lot) and ETER (inactive) absent.
    QCOMPARE(leidas.filter("|SUMINISTRO 7|"), QStringList{"7|M0007|SUMINISTRO 7|TABLETA|1 mg|0.00|5"});
    QVERIFY(leidas.filter("|SUMINISTRO 8|").isEmpty() && leidas.filter("|ETER|").isEmpty());
    QCOMPARE(leidas.filter("|SUMINISTRO 9|"), QStringList{"9|M0009|SUMINISTRO 9|TABLETA|1 mg|5.25|-1"});
    QCOMPARE(leidas.size(), 7);
  }

  // The kinds: 1 refused once one is saved; 3 needs no representative.
  void tipos() {
    FrmAdmHerSal* v = AbrirNuevo();
    apoyo::ElegirActivando(v->CboTip, kPersonal);
    QCOMPARE(v->TxtRep->text(), QString("No necesita"));
    QVERIFY(!v->CmdRepresentante->isEnabled() && v->CmdResponsable->isEnabled());
    QVERIFY(v->LblTex->text().endsWith("los ajustes (+) y/o (-) correspondientes."));
    apoyo::ElegirActivando(v->CboTip, kPuntoPartida);
    QVERIFY(v->TxtRep->text().isEmpty());
    QVERIFY(v->CmdRepresentante->isEnabled());
    const QString explicacion = v->LblTex->text();

    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
        "VALUES (1, 1, 'x', 1, 1, '2026-01-01', '0')");
    CerrarConexion();
    apoyo::ElegirActivando(v->CboTip, kCambio);
    respuestas::Aceptar();
    apoyo::ElegirActivando(v->CboTip, kPuntoPartida);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             QStringList{"El control de saldos (" + kPuntoPartida + ") ya se encuentra registrado."});
    QCOMPARE(v->CboTip->currentIndex(), -1);
    QVERIFY(!v->CmdResponsable->isEnabled() && !v->CmdRepresentante->isEnabled());
    QVERIFY(v->LblTex->text() != explicacion);  // kind 2's text stays
  }

  // The pick buttons: nothing without a kind. Kind 2: the notice, then the
  // responsibles' list; the person chosen there and "No" to the question
  // offers the list again; "Sí" keeps him. The representatives' list hands
  // its row back too.
  void listasDePersonas() {
    FrmAdmHerSal* v = AbrirNuevo();
    respuestas::Aceptar();
    v->CmdResponsable->setEnabled(true);
    QTest::mouseClick(v->CmdResponsable, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccionar el tipo de control de saldos."});

    apoyo::ElegirActivando(v->CboTip, kCambio);
    QStringList titulos;
    // Cancels the pick list once it shows, keeping its title.
    const auto cancelarLista = [&titulos] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* l = qobject_cast<FrmOtrLis*>(w); l && l->isVisible()) {
          titulos << l->windowTitle();
          QTest::mouseClick(l->CmdCancelar, Qt::LeftButton);
          return true;
        }
      }
      return false;
    };
    // (The lists are empty here: each says so as it opens.)
    respuestas::Limpiar();
    respuestas::Aceptar();
    respuestas::Aceptar();
    apoyo::Reintentar(cancelarLista);
    QTest::mouseClick(v->CmdResponsable, Qt::LeftButton);
    QCOMPARE(titulos, QStringList{"Lista de Responsables (FIM)"});
    QCOMPARE(OpcionActual, QString("AdmHerSal"));
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"El control de saldos (" + kCambio +
                              ") necesita que registre el responsable ANTERIOR de "
                              "la FIM.",
                          "No hay responsables registrados."}));
    // No to the question: the name emptied and the list offered again.
    respuestas::Limpiar();
    respuestas::No();
    respuestas::Aceptar();
    respuestas::Aceptar();
    apoyo::Reintentar(cancelarLista);
    v->CargarResponsable(2, "ANA PEREZ", 1);
    QTRY_COMPARE(titulos.size(), 2);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).first(),
             QString("¿Es (ANA PEREZ) el responsable ANTERIOR de la (FIM)?"));
    QVERIFY(v->TxtDsr->text().isEmpty());
    // Yes: kept, with the look of its status (0: pink, read-only).
    respuestas::Si();
    v->CargarResponsable(2, "ANA PEREZ", 0);
    QCOMPARE(v->TxtDsr->text(), QString("ANA PEREZ"));
    QVERIFY(v->TxtDsr->isReadOnly());

    respuestas::Aceptar();
    apoyo::Reintentar(cancelarLista);
    QTest::mouseClick(v->CmdRepresentante, Qt::LeftButton);
    QCOMPARE(titulos.size(), 3);
    QCOMPARE(titulos.last(), QString("Lista de Representantes"));
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // The Part's figures: 10 counted 7 at 2.50, 4 counted 6 at 1.00; then an
  // equal count and an emptied one.
  void totalesYColores() {
    FrmAdmHerSal* v = AbrirNuevo();
    Teclear(v, 1, "7");
    QCOMPARE(v->VfxSal->Row(), 2);
    QCOMPARE(v->TxtNeg->text(), QString("7.50"));
    QCOMPARE(v->TxtPos->text(), QString("0.00"));
    QCOMPARE(v->TxtTot->text(), QString("-7.50"));
    QCOMPARE(v->VfxSal->Modelo()->Estilo(1, 3).fondo, ColorVb(49407));
    QCOMPARE(v->VfxSal->Modelo()->Estilo(1, 1).fondo, ColorVb(12611584));
    Teclear(v, 2, "6");
    QCOMPARE(v->VfxSal->Modelo()->Estilo(2, 3).fondo, ColorVb(6750207));
    QCOMPARE(v->TxtPos->text(), QString("2.00"));
    QCOMPARE(v->TxtTot->text(), QString("-5.50"));
    QCOMPARE(v->TxtSal->text(), QString("2/3"));
    // "0" for a balance of 0: counted, white, nothing added; Enter on the
    // last row stays there.
    Teclear(v, 3, "0");
    QCOMPARE(v->VfxSal->Row(), 3);
    QCOMPARE(v->TxtSal->text(), QString("3/3"));
    QCOMPARE(v->VfxSal->Modelo()->Estilo(3, 3).fondo, ColorVb(0));
    QCOMPARE(v->VfxSal->Modelo()->Estilo(3, 1).fondo, ColorVb(12611584));
    QCOMPARE(v->TxtTot->text(), QString("-5.50"));
    // Emptied: the count one lower, the row back to the default colour.
    Teclear(v, 1, "");
    QCOMPARE(v->TxtSal->text(), QString("2/3"));
    QCOMPARE(v->VfxSal->Modelo()->Estilo(1, 3).fondo, ColorVb(0));
    QCOMPARE(v->VfxSal->Modelo()->Estilo(1, 1).fondo, ColorVb(0));
    QCOMPARE(v->TxtNeg->text(), QString("0.00"));
  }

  // The editor: letters typed or pasted never enter; Escape keeps the old
  // value.
  void editor() {
    FrmAdmHerSal* v = AbrirNuevo();
    Teclear(v, 1, "1a2-");
    QCOMPARE(v->VfxSal->TextMatrix(1, FrmAdmHerSal::kColFisico), QString("12"));
    v->VfxSal->SetRow(1);
    v->VfxSal->setFocus();
    QTest::keyClick(v->VfxSal, Qt::Key_Return);
    v->TxtRes->selectAll();
    v->TxtRes->insert("9x9");
    QCOMPARE(v->TxtRes->text(), QString("99"));
    QTest::keyClick(v->TxtRes, Qt::Key_Escape);
    QVERIFY(!v->TxtRes->isVisible());
    QCOMPARE(v->VfxSal->TextMatrix(1, FrmAdmHerSal::kColFisico), QString("12"));
  }

  // "&Aceptar"'s refusals in order, each leaving nothing written.
  void rechazosAlGuardar() {
    FrmAdmHerSal* v = AbrirNuevo();
    auto rechazo = [v](const QString& texto) {
      respuestas::Limpiar();
      respuestas::Aceptar();
      QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{texto});
    };
    rechazo("Seleccione el tipo de control de saldos.");
    apoyo::ElegirActivando(v->CboTip, kCambio);
    rechazo("Seleccione el responsable de la FIM.");
    respuestas::Si();
    v->CargarResponsable(2, "ANA PEREZ", 1);
    rechazo("Seleccione el respresentante del Gobierno Municipal Autónomo (GMA).");
    v->CargarRepresentante(3, "ELENA ARCE", 1);
    Teclear(v, 1, "10");
    rechazo("No se puede guardar el control de saldos sin antes registrar todos los saldos físicos.");
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    Teclear(v, 2, "4");
    Teclear(v, 3, "0");
    v->TxtObs->setText("ABC");
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    respuestas::Limpiar();
    v->TxtObs->clear();
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"¿Desea guardar el control de saldos?"});
    QCOMPARE(Filas("SELECT COUNT(*) FROM TblSaldos"), QStringList{"0"});
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // A save of kind 3: the number read at the save (another control saved
  // meanwhile), RepId 0, observation "0", the lines in grid order with the
  // costs as shown; the saved look; F5 hands the control to the report
  // window, before the save nothing.
  void guardarYMostrar() {
    FrmAdmHerSal* v = AbrirNuevo();
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QVERIFY(!reporte_);
    Completar(v, kPersonal);
    v->DtpFch->setDate(QDate(2026, 2, 3));
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
        "VALUES (1, 2, 'x', 1, 1, '2026-01-01', '0')");
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Filas("SELECT SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs FROM TblSaldos WHERE SalId = 2"),
             QStringList{"2|3|" + kPersonal + "|2|0|2026-02-03|0"});
    QCOMPARE(Filas("SELECT SalId, SelId, SalSis, SalFis, SalCos FROM TblSaldo ORDER BY rowid"),
             (QStringList{"2|1|10|10|2.50", "2|2|4|4|1.00", "2|3|0|0|12.50"}));
    QCOMPARE(v->TxtNro->text(), QString("2"));
    QCOMPARE(ColorFondo(v->CboTip), colores::Cian);
    QVERIFY(!v->VfxSal->isEnabled() && !v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());

    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(reporte_);
    QCOMPARE(reporte_->llamadas, QStringList{"2|" + kPersonal + "|ANA PEREZ|No necesita||03/02/2026|3|cargando"});
    // The first "&Cancelar" after a save locks without asking, the second
    // closes.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxSal->Rows(), 0);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // Kind 1 saved by another window meanwhile is refused at the save; no
  // data rows at all saves the header alone.
  void puntoPartidaEntreTanto() {
    FrmAdmHerSal* v = AbrirNuevo();
    Completar(v, kPuntoPartida);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
        "VALUES (7, 1, 'x', 1, 1, '2026-01-01', '0')");
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(),
             "El control de saldos (" + kPuntoPartida + ") ya se encuentra registrado.");
    QCOMPARE(Filas("SELECT COUNT(*) FROM TblSaldos"), QStringList{"1"});
    QCOMPARE(Filas("SELECT COUNT(*) FROM TblSaldo"), QStringList{"0"});

    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblMovimiento");
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();  // the cancel question
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    respuestas::Aceptar();  // "No hay saldos registrados."
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtSal->text(), QString("0/0"));
    apoyo::ElegirActivando(v->CboTip, kPersonal);
    v->CargarResponsable(2, "ANA PEREZ", 1);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Filas("SELECT COUNT(*) FROM TblSaldos"), QStringList{"2"});
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // A failure at either write leaves nothing of the control.
  void fallaAlEscribir_data() {
    QTest::addColumn<QString>("tabla");
    QTest::newRow("cabecera") << "TblSaldos";
    QTest::newRow("líneas") << "TblSaldo";
  }
  void fallaAlEscribir() {
    QFETCH(QString, tabla);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TRIGGER Falla BEFORE INSERT ON " + tabla + " BEGIN SELECT RAISE(ABORT, 'falla'); END");
    CerrarConexion();
    FrmAdmHerSal* v = AbrirNuevo();
    Completar(v, kPersonal);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Filas("SELECT (SELECT COUNT(*) FROM TblSaldos) || (SELECT COUNT(*) FROM TblSaldo)"), QStringList{"00"});
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // A double click on a supply with stock opens its lots; on a zero
  // balance nothing.
  void dobleClicLotes() {
    QStringList abiertas;
    RegistrarVentana("OtrLisDoc", [&abiertas] {
      abiertas << ListaReferencia + "|" + QString::number(IdRegistro) + "|" + TextosReporte[0] + "|" + TextosReporte[1];
      auto* d = new QDialog;
      QTimer::singleShot(0, d, &QDialog::reject);
      return d;
    });
    FrmAdmHerSal* v = AbrirNuevo();
    for (int fila : {3, 1}) {
      v->VfxSal->SetRow(fila);
      const QRect celda = v->VfxSal->visualRect(v->VfxSal->model()->index(fila, 2));
      QTest::mouseDClick(v->VfxSal->viewport(), Qt::LeftButton, {}, celda.center());
    }
    QCOMPARE(abiertas, QStringList{"ListaLotesFechasSaldo|1|M0001|AMOXICILINA, CAPSULA, 500 mg"});
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerSal);

#include "tst_frm_adm_her_sal.moc"
