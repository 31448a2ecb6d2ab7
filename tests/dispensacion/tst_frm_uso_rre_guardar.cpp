// "&Aceptar" of the R/R window as a person uses it: an R/R of each key
// filled (kind, number, patient, services or diagnoses, two lines of one
// supply from two lots, prescriber, the default dispenser) and saved after
// the confirmation: the header, the ledger rows with their running balance
// chained, the used-up lot, the services or diagnoses with the total shared
// among them, the kit rows at a kit, the stage, the pending marks, the
// saved look. Every check of the save with its message and nothing
// written; an R/R without supplies after the two questions; a failure at
// each write leaving the database as it was; the imported prescription the
// R/R was taken over from deleted from the prescription store in the R/R's
// own transaction, so that it is dispensed once and a failure leaves it
// pending and the R/R unsaved.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "ApoyoReceta.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/BorradoDenegado.h"
#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaSincronizacion.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using apoyo::FilaBase;
using apoyo::Reescribir;
using apoyo::ValorBase;
using namespace receta_prueba;

namespace {

const QString kParacetamolTexto = "PARACETAMOL, TABLETA, 500 MG";
// The programme popup lists MAT (no services of its own) before TB.
const QString kMenuMAT = "MnuPrgP01";
const QString kMenuTB = "MnuPrgP02";

using apoyo::Textos;

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

QStringList Volcado() {
  if (!AbrirBaseLocal()) return {};
  const QStringList v = VolcadoBase();
  CerrarConexion();
  return v;
}

// The prescription store with two prescriptions (5 and 6), each with its
// patient, a service and a supply.
void Prescripciones() {
  QVERIFY(AbrirBasePrescripcion());
  for (int rec : {5, 6}) {
    InsertarFila("TblReceta", {{"RecId", rec}, {"RecTip", 1}, {"FinId", 1}, {"PrgSgs", "0"}, {"RecNro", "9"}});
    InsertarFila("TblPacientes", {{"RecId", rec}, {"PacNom", "ANA"}, {"PacApe", "LOPEZ"}});
    InsertarFila("TblPrestaciones", {{"RecId", rec}, {"PreCod", "P01"}, {"PreNue", 1}, {"PreRep", 0}, {"PreNro", 1}});
    InsertarFila("TblSuministros", {{"RecId", rec}, {"SumCod", "M001"}, {"SumRec", 8}});
  }
  CerrarConexion();
}

// Stock again for the next R/R of a test: 20 more of each lot of
// PARACETAMOL, both lots active.
void Reponer() {
  QVERIFY(AbrirBaseLocal());
  const long long movId = ValorSql("SELECT max(MovId) FROM TblMovimiento").toLongLong();
  for (int lote : {1, 2})
    InsertarFila("TblMovimiento", {{"MovId", movId + lote},
                                   {"MvsId", 10},
                                   {"SelId", kParacetamol},
                                   {"FinId", 1},
                                   {"EntId", 1},
                                   {"MovEnt", 20},
                                   {"LotId", lote},
                                   {"MovFch", FormatearFechaSql(Hoy())}});
  Sql("UPDATE TblLotes SET LotAct = 1");
  CerrarConexion();
}

// The synchronisation window, standing in for the exchange: it records the
// run it was asked for and closes.
class SincronizacionFalsa : public QDialog, public VentanaSincronizacion {
 public:
  void SincronizarTodo(bool todos) override { todos_ = todos; }
  bool SincronizacionCorrecta() const override { return true; }
  static inline int corridas = 0;
  static inline bool todos_ = true;

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    ++corridas;
    QTimer::singleShot(0, this, [this] { accept(); });
  }
};

int FilasPrescripcion(const QString& tabla, int rec) {
  if (!AbrirBasePrescripcion()) return -1;
  const int n = ValorSql("SELECT count(*) FROM " + tabla + " WHERE RecId = ?", {rec}).toInt();
  CerrarConexion();
  return n;
}

// The same count on a store the program refuses to open (one holding more
// than tables): read on a connection of the test's own, past the check.
int FilasPrescripcionSinRevision(const QString& tabla, int rec) {
  int n = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prueba_cruda"));
    db.setDatabaseName(plataforma::RutaAplicacion(QStringLiteral("bdPrescripcion.db")));
    if (db.open()) {
      QSqlQuery q(db);
      q.prepare("SELECT count(*) FROM " + tabla + " WHERE RecId = ?");
      q.addBindValue(rec);
      if (q.exec() && q.next()) n = q.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("prueba_cruda"));
  return n;
}

}  // namespace

class PruebaFrmUsoRreGuardar : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoRre> ventana_;

  QString Foco() const {
    return ventana_ && ventana_->focusWidget() ? ventana_->focusWidget()->objectName() : QString();
  }

  // A complete R/R of the key, ready to save: AMB number 100, the patient,
  // the service CONSULTA (S, P with TB) or a diagnosis (V, P with MAT), two
  // lines of PARACETAMOL (at the pharmacy 5 of 8 from lot L-A and the whole
  // 10 of lot L-B; at a kit 4 and 2), the prescriber and the default
  // dispenser.
  FrmUsoRre* Receta(const QString& clave, const QString& programa = kMenuTB) {
    ventana_ = apoyo::AbrirPorClave<FrmUsoRre>(clave);
    if (!ventana_) return nullptr;
    FrmUsoRre* v = ventana_;
    if (v->Modo().programa) respuestasMenu::Elegir(programa);
    if (v->Modo().botiquin) apoyo::RegistrarSelectorBotiquin(kBotiquinAlto, "BOTIQUIN ALTO");
    v->CmdNuevo->click();
    apoyo::Elegir(v->CboRre, "AMB");
    emit v->CboRre->activated(v->CboRre->currentIndex());
    Reescribir(v->TxtDoc, "100");
    OpcionActual = clave;
    v->CargarPaciente(kPaciente, "ANA LOPEZ ROCA", "F", QDate(2000, 3, 15), 1);
    if (v->Modo().fuente == 3 || (v->Modo().programa && programa == kMenuMAT))
      v->CargarPrestacion(kDiagnostico, "A00", "COLERA");
    else
      v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    const bool botiquin = v->Modo().botiquin;
    Linea(v, 0, "8", botiquin ? "4" : "5");
    Linea(v, 1, botiquin ? "2" : "10", botiquin ? "2" : "10");
    v->CargarPrescriptor(kPrescriptor, "JUAN PEREZ LOPEZ", 1);
    respuestas::Limpiar();
    return v;
  }

  static void Linea(FrmUsoRre* v, int lote, const QString& recetado, const QString& dispensado) {
    v->CargarSuministro(kParacetamol, "M001", kParacetamolTexto, "10.00");
    v->CboLot->setCurrentIndex(lote);
    emit v->CboLot->activated(lote);
    Reescribir(v->TxtRec, recetado);
    Reescribir(v->TxtDis, dispensado);
    if (v->Modo().fuente == 3) Reescribir(v->TxtUni, lote == 0 ? "3" : "3.5");
    if (recetado != dispensado) respuestas::Si();
    v->CmdAgregar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    // The list of imported prescriptions, which "&Nuevo" offers while the
    // store holds some of the source, answered as its "&Cancelar": a blank
    // R/R.
    RegistrarVentana("OtrLisSoa", []() -> QWidget* {
      if (auto* rr = qobject_cast<FrmUsoRre*>(VentanaAbierta(OpcionActual))) rr->ConfigurarReceta();
      return nullptr;
    });
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    OpcionesEstablecimiento.fill(0);
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // The rows a saved R/R of each key leaves.
  void guarda_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("relacion");
    QTest::newRow("UsoRrs") << "UsoRrs"
                            << ""
                            << "TblRelSalPre";
    QTest::newRow("UsoRrp TB") << "UsoRrp" << kMenuTB << "TblRelSalPre";
    QTest::newRow("UsoRrp MAT") << "UsoRrp" << kMenuMAT << "TblRelSalDia";
    QTest::newRow("UsoRrv") << "UsoRrv"
                            << ""
                            << "TblRelSalDia";
    QTest::newRow("DisDesRrs") << "DisDesRrs"
                               << ""
                               << "TblRelSalPre";
    QTest::newRow("DisDesRrp") << "DisDesRrp" << kMenuTB << "TblRelSalPre";
    QTest::newRow("DisDesRrv") << "DisDesRrv"
                               << ""
                               << "TblRelSalDia";
  }
  void guarda() {
    QFETCH(QString, clave);
    QFETCH(QString, programa);
    QFETCH(QString, relacion);
    NivelRestriccion = 4;
    FrmUsoRre* v = Receta(clave, programa);
    QVERIFY(v);
    const bool botiquin = v->Modo().botiquin;
    const int fuente = v->Modo().fuente;
    const QString nombre = fuente == 1 ? "SUS" : fuente == 2 ? "PRO" : "VOL";
    // OpcionActual may hold another key: the cost follows the window's own.
    OpcionActual = "UsoRrs";
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    const QString interna = botiquin ? "distribución interna " : "";
    QCOMPARE(Textos(),
             (QStringList{"¿Desea guardar el recetario/recibo " + interna + nombre + " Nº Doc: 100?" +
                              (botiquin ? "\r(BOTIQUIN ALTO)." : ""),
                          "El recetario/recibo " + interna + nombre + " Nº Doc: 100 se guardó correctamente."}));

    QVERIFY(AbrirBaseLocal());
    const QString total = fuente == 3 ? (botiquin ? "19.00" : "50.00") : (botiquin ? "16.00" : "42.50");
    const int programaId = fuente == 2 ? (programa == kMenuTB ? kProgramaTB : kProgramaMAT) : 0;
    QCOMPARE(apoyo::PrimeraFila("SELECT SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, DsrId, PsrId, "
                                "RepId, SalAno, SalTot, SalCos, SalDoc, ObsId, SalFch, SalAlt FROM TblSalidas"),
             (QVariantList{1, 1, 1, botiquin ? 2 : 1, fuente, programaId, botiquin ? kBotiquinAlto : 0, kPaciente,
                           kDispensador, kPrescriptor, 0, v->AniosPaciente, total, fuente == 3 ? total : "0", "100", 0,
                           FormatearFechaSql(Hoy()), FormatearFechaSql(Hoy())}));
    QCOMPARE(v->IdSalida, 1);
    // Ledger rows: the supply's balance chained (30 − 5 − 10 at the
    // pharmacy, 30 − 4 − 2 at a kit), value = balance × price.
    QSqlQuery q = EjecutarSql(
        "SELECT MvsId, SelId, SalId, MovSal, MovSdo, MovCos, MovVal, LotId, MovRec, FinId, PrgId "
        "FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId");
    QStringList filas;
    while (q.next()) {
      QStringList f;
      for (int c = 0; c < 11; ++c) f << q.value(c).toString();
      filas << f.join(',');
    }
    const QString mvs = botiquin ? "31" : "30";
    const QString fp = QString::number(fuente) + "," + QString::number(programaId);
    const QString costo1 = fuente == 3 ? "3" : "2.50";
    const QString costo2 = fuente == 3 ? "3.5" : "3.00";
    if (botiquin) {
      QCOMPARE(filas, (QStringList{mvs + ",1,1,4,26," + costo1 + "," + (fuente == 3 ? "78" : "65") + ",1,8," + fp,
                                   mvs + ",1,1,2,24," + costo2 + "," + (fuente == 3 ? "84" : "72") + ",2,2," + fp}));
    } else {
      QCOMPARE(filas,
               (QStringList{mvs + ",1,1,5,25," + costo1 + "," + (fuente == 3 ? "75" : "62.5") + ",1,8," + fp,
                            mvs + ",1,1,10,15," + costo2 + "," + (fuente == 3 ? "52.5" : "45") + ",2,10," + fp}));
    }
    // The line that took lot L-B whole deactivates it (pharmacy only).
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 2").toInt(), botiquin ? 1 : 0);
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 1").toInt(), 1);
    // One relation row, the whole total on it.
    const QString otra = relacion == "TblRelSalPre" ? "TblRelSalDia" : "TblRelSalPre";
    const QString claveRel = relacion == "TblRelSalPre" ? "PreId" : "DiaId";
    QCOMPARE(apoyo::PrimeraFila("SELECT SalId, " + claveRel + ", RelNue, RelRep, RelNro, RelCos FROM " + relacion),
             (QVariantList{1, claveRel == "PreId" ? kConsulta : kDiagnostico, 1, 0, 1, total}));
    QCOMPARE(ValorSql("SELECT count(*) FROM " + otra).toInt(), 0);
    // The kit rows: balance over every kit (6 + 4), the kit's key.
    q = EjecutarSql(
        "SELECT MvsId, BqsId, SalId, MvbSal, MvbSdo, LotId, MvbRec FROM TblMovimientoBot "
        "WHERE SalId = 1 ORDER BY MvbId");
    filas.clear();
    while (q.next()) {
      QStringList f;
      for (int c = 0; c < 7; ++c) f << q.value(c).toString();
      filas << f.join(',');
    }
    QCOMPARE(filas, botiquin ? (QStringList{"31,2,1,4,6,1,8", "31,2,1,2,4,2,2"}) : QStringList{});
    QCOMPARE(ValorSql("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 5);
    QCOMPARE(ValorSql("SELECT SelDis FROM TblSeleccion WHERE SelId = ?", {kParacetamol}).toInt(), 1);
    QCOMPARE(ValorSql("SELECT SelDis FROM TblSeleccion WHERE SelId = ?", {kJeringa}).toInt(), 0);
    QVERIFY(!ValorSql("SELECT AdmUlt FROM TblAdministrativos").toString().isEmpty());
    CerrarConexion();
    QCOMPARE(NivelRestriccion, 5);

    // The saved look, "&Nuevo" next.
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxSum->BackColorSel(), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled() && !v->VfxSum->isEnabled() && v->CmdNuevo->isEnabled());
    QCOMPARE(v->VfxSum->Rows(), 3);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(Foco(), QString("CmdNuevo"));
    QCOMPARE(OpcionActual, clave);
  }

  // A total above 999 is stored without its thousands separator, at
  // source V as the document's cost too; an observation gets its row; an
  // internment keeps its own discharge date; at stage 9 the first R/R moves
  // the stage to 10.
  void totalObservacionYAlta() {
    NivelRestriccion = 9;
    FrmUsoRre* v = Receta("UsoRrv");
    v->VfxSum->SetRow(2);
    v->CorregirLineaSuministro();
    Reescribir(v->TxtUni, "123.4");
    v->CmdAgregar->click();
    QCOMPARE(v->TxtTot->text(), QString("1,249.00"));
    Reescribir(v->TxtObs, "PACIENTE CRONICO");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(FilaBase("SELECT SalTot, SalCos, ObsId FROM TblSalidas"), (QVariantList{"1249.00", "1249.00", 1}));
    QCOMPARE(ValorBase("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1").toString(), QString("PACIENTE CRONICO"));
    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 10);
    delete v;
    respuestas::Limpiar();
    Reponer();

    // An internment: the discharge date of its own; the same document
    // number under another kind is accepted.
    v = Receta("UsoRrs");
    apoyo::Elegir(v->CboRre, "INT");
    emit v->CboRre->activated(v->CboRre->currentIndex());
    Reescribir(v->TxtDoc, "100");
    const QDate atencion = Hoy().addDays(-1).month() == Hoy().month() ? Hoy().addDays(-1) : Hoy();
    v->DtpAte->setDate(atencion);
    // A second service, repeated, attended three times: the total of 42.50
    // shared between the two rows.
    v->CargarPrestacion(kCuracion, "P02", "CURACION");
    v->VfxDia->SetRow(2);
    v->MarcarAtencion(false);
    v->VfxDia->SetTextMatrix(2, 5, "3");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QVERIFY2(Textos().last().endsWith("se guardó correctamente."), qPrintable(Textos().join('\n')));
    QCOMPARE(FilaBase("SELECT SalRre, SalNro, SalAte, SalAlt, ObsId FROM TblSalidas WHERE SalId = 2"),
             (QVariantList{2, 1, FormatearFechaSql(atencion), FormatearFechaSql(Hoy()), 0}));
    QCOMPARE(FilaBase("SELECT group_concat(PreId || ',' || RelNue || ',' || RelRep || ',' || RelNro || ',' || RelCos, "
                      "';') FROM (SELECT * FROM TblRelSalPre WHERE SalId = 2 ORDER BY rowid)"),
             (QVariantList{"21,1,0,1,21.25;22,0,1,3,21.25"}));
  }

  // Each check of the save: its message, where the focus goes, and nothing
  // written, the R/R still being edited.
  void verificaciones_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("tipo") << "tipo"
                          << "Seleccionar el tipo de recetario/recibo."
                          << "CboRre";
    QTest::newRow("documento") << "documento"
                               << "Registrar el número de documento."
                               << "TxtDoc";
    QTest::newRow("documento repetido") << "repetido"
                                        << "El Nº Doc. (100) ya fue registrado para un recetario/recibo AMB."
                                        << "TxtDoc";
    QTest::newRow("paciente") << "paciente"
                              << "Seleccione el paciente de la lista de pacientes."
                              << "CmdPaciente";
    QTest::newRow("gestión") << "gestion"
                             << "La fecha no puede estar fuera de la gestión " + QString::number(Hoy().year() + 1) + "."
                             << "DtpFch";
    QTest::newRow("último movimiento") << "ultimo"
                                       << "La fecha no puede ser menor a (" + EscribirFechaTexto(Hoy().addDays(1)) +
                                              ")."
                                       << "DtpFch";
    QTest::newRow("mes cerrado") << "mes"
                                 << "No puede guardar registros el mes de "
                                 << "CmdAceptar";
    QTest::newRow("diagnósticos") << "diagnosticos"
                                  << "No hay diagnósticos registrados."
                                  << "CmdDiagnostico";
    QTest::newRow("alta fuera de gestión")
        << "alta"
        << "La fecha no puede estar fuera de la gestión " + QString::number(Hoy().year()) + "."
        << "DtpAlt";
    QTest::newRow("línea pendiente") << "pendiente"
                                     << "No se puede guardar el recetario/recibo sin registrar cantidades dispensadas."
                                     << "VfxSum";
    QTest::newRow("observación") << "observacion"
                                 << "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario "
                                    "dejar en blanco."
                                 << "TxtObs";
    QTest::newRow("prescriptor") << "prescriptor"
                                 << "Seleccionar el prescriptor de la lista de prescriptores."
                                 << "CmdPrescriptor";
    QTest::newRow("dispensador") << "dispensador"
                                 << "Seleccionar el dispensador de la lista de dispensadores."
                                 << "CmdDispensador";
    QTest::newRow("en corrección") << "correccion"
                                   << "¡Hay un suministro en proceso de corrección de datos!\r\r"
                                      "Presione el botón agregar para corregir los datos o presione "
                                      "(ESCAPE) para cancelarlo."
                                   << "CmdAgregar";
    QTest::newRow("en registro") << "registro"
                                 << "¡Hay un suministro en proceso de registro de datos!\r\r"
                                    "Registre los datos y presiones el botón agregar o presione "
                                    "(ESCAPE) para cancelarlo."
                                 << "CmdAgregar";
    QTest::newRow("sin suministros, No") << "sinSuministros"
                                         << "¡El recetario/recibo no tiene suministros registrados!\r"
                                            "Posiblemente el documento recetario/recibo no tenga suministros "
                                            "prescritos.\r\r¿Desea guardar el recetario/recibo sin el registro de "
                                            "suministros?"
                                         << "CmdSuministro";
    QTest::newRow("lote gastado") << "lote"
                                  << "¡Alguno de los lotes ya no tiene saldo suficiente!"
                                  << "VfxSum";
    QTest::newRow("botiquín gastado") << "botiquin"
                                      << "El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente del suministro "
                                         "(PARACETAMOL, TABLETA, 500 MG): su saldo es 3."
                                      << "";
    QTest::newRow("confirmación No") << "confirmacion"
                                     << "¿Desea guardar el recetario/recibo SUS Nº Doc: 100?"
                                     << "";
  }
  void verificaciones() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    FrmUsoRre* v = Receta(caso == "botiquin" ? "DisDesRrs" : "UsoRrs");
    QVERIFY(v);
    QVERIFY(AbrirBaseLocal());
    if (caso == "repetido") InsertarFila("TblSalidas", {{"SalId", 7}, {"SalRre", 1}, {"SalNro", 1}, {"SalDoc", "100"}});
    if (caso == "ultimo")
      InsertarFila("TblMovimiento", {{"MovId", 99},
                                     {"MvsId", 10},
                                     {"SelId", kJeringa},
                                     {"FinId", 1},
                                     {"EntId", 1},
                                     {"MovEnt", 1},
                                     {"LotId", 0},
                                     {"MovFch", FormatearFechaSql(Hoy().addDays(1))}});
    if (caso == "mes") {
      InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", Hoy().year()}});
      InsertarFila("TblIMMs", {{"IMMId", 1}, {"GesId", 1}, {"IMMNro", Hoy().month()}});
    }
    if (caso == "lote")
      InsertarFila("TblMovimiento", {{"MovId", 99},
                                     {"MvsId", 30},
                                     {"SelId", kParacetamol},
                                     {"FinId", 1},
                                     {"MovSal", 1},
                                     {"LotId", 2},
                                     {"MovFch", FormatearFechaSql(Hoy())}});
    if (caso == "botiquin")
      InsertarFila("TblMovimientoBot", {{"MvbId", 99},
                                        {"MvsId", 32},
                                        {"SelId", kParacetamol},
                                        {"FinId", 1},
                                        {"BqsId", kBotiquinAlto},
                                        {"MvbSal", 3},
                                        {"LotId", 1},
                                        {"MvbFch", FormatearFechaSql(Hoy())}});
    CerrarConexion();
    if (caso == "tipo") v->CboRre->setCurrentIndex(-1);
    if (caso == "documento") v->TxtDoc->clear();
    if (caso == "paciente") v->TxtPac->clear();
    if (caso == "gestion") GestionActual = Hoy().year() + 1;
    if (caso == "diagnosticos") v->VfxDia->RemoveItem(1);
    if (caso == "alta") {
      const QSignalBlocker bloqueo(v->DtpAlt);
      v->DtpAlt->setDate(Hoy().addYears(1));
    }
    if (caso == "pendiente") v->AgregarLineaPendiente(kJeringa, "I001", "JERINGA", "2");
    if (caso == "observacion") Reescribir(v->TxtObs, "ABCDE");
    if (caso == "prescriptor") v->TxtPsr->clear();
    if (caso == "dispensador") v->TxtDsr->clear();
    if (caso == "correccion") {
      v->VfxSum->SetRow(1);
      v->CorregirLineaSuministro();
    }
    if (caso == "registro") v->CargarSuministro(kParacetamol, "M001", kParacetamolTexto, "10.00");
    if (caso == "sinSuministros") {
      v->VfxSum->RemoveItem(2);
      v->VfxSum->RemoveItem(1);
    }
    const QStringList antes = Volcado();
    if (caso == "sinSuministros" || caso == "confirmacion")
      respuestas::No();
    else
      respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().join('\n')));
    if (!foco.isEmpty()) QCOMPARE(Foco(), foco);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(Volcado(), antes);
  }

  // Without supply lines: two questions (No to the second saves nothing);
  // then one ledger row and, at a kit, one kit row of zeros.
  void sinSuministros() {
    FrmUsoRre* v = Receta("DisDesRrs");
    v->VfxSum->setFocus();
    v->VfxSum->SetRow(1);
    QTest::keyClick(v->VfxSum, Qt::Key_Delete);
    QTest::keyClick(v->VfxSum, Qt::Key_Delete);
    QCOMPARE(v->VfxSum->Rows(), 1);
    v->TxtTot->clear();
    respuestas::Si();
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(Textos().last(),
             QString("¿Esta totalmente seguro que desea guardar el recetario/recibo sin el registro de suministros?"));
    QCOMPARE(apoyo::ContarBase("TblSalidas"), 0);
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 4);
    QCOMPARE(v->TxtTot->text(), QString("0"));
    QCOMPARE(FilaBase("SELECT SalTot, SalCos FROM TblSalidas WHERE SalId = 1"), (QVariantList{"0.00", "0"}));
    QCOMPARE(FilaBase("SELECT MvsId, SelId, MovSal, MovSdo, MovCos, MovVal, LotId, MovRec FROM TblMovimiento "
                      "WHERE SalId = 1"),
             (QVariantList{31, 0, 0, 0, "0", "0", 0, 0}));
    QCOMPARE(ValorBase("SELECT count(*) FROM TblMovimiento WHERE SalId = 1").toInt(), 1);
    QCOMPARE(FilaBase("SELECT MvsId, BqsId, SelId, MvbSal, MvbSdo, LotId FROM TblMovimientoBot WHERE SalId = 1"),
             (QVariantList{31, kBotiquinAlto, 0, 0, 0, 0}));
    QCOMPARE(ValorBase("SELECT count(*) FROM TblSeleccion WHERE SelDis = 1").toInt(), 0);
    QCOMPARE(FilaBase("SELECT RelCos FROM TblRelSalPre WHERE SalId = 1"), (QVariantList{"0.00"}));
  }

  // A failure at any write of the save leaves the database exactly as it
  // was, says so, and leaves the R/R being edited.
  void fallaAlGuardar_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("evento");
    QTest::newRow("observación") << "UsoRrs"
                                 << "TblObservaciones"
                                 << "INSERT";
    QTest::newRow("cabecera") << "UsoRrs"
                              << "TblSalidas"
                              << "INSERT";
    QTest::newRow("kárdex") << "UsoRrs"
                            << "TblMovimiento"
                            << "INSERT";
    QTest::newRow("lote agotado") << "UsoRrs"
                                  << "TblLotes"
                                  << "UPDATE";
    QTest::newRow("servicios") << "UsoRrs"
                               << "TblRelSalPre"
                               << "INSERT";
    QTest::newRow("diagnósticos") << "UsoRrv"
                                  << "TblRelSalDia"
                                  << "INSERT";
    QTest::newRow("kárdex de botiquín") << "DisDesRrs"
                                        << "TblMovimientoBot"
                                        << "INSERT";
    QTest::newRow("etapa") << "UsoRrs"
                           << "TblRestriccion"
                           << "INSERT";
    QTest::newRow("sincronización") << "UsoRrs"
                                    << "TblSeleccion"
                                    << "UPDATE";
    QTest::newRow("último uso") << "UsoRrs"
                                << "TblAdministrativos"
                                << "UPDATE";
  }
  void fallaAlGuardar() {
    QFETCH(QString, clave);
    QFETCH(QString, tabla);
    QFETCH(QString, evento);
    NivelRestriccion = 4;
    Prescripciones();
    FrmUsoRre* v = Receta(clave);
    v->IdRecetaSoaps = 5;
    Reescribir(v->TxtObs, "OBSERVACION LARGA");
    const QStringList antes = Volcado();
    QVERIFY(AbrirBaseLocal());
    Sql(QString("CREATE TRIGGER falla AFTER %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(evento, tabla));
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QVERIFY2(Textos().last().startsWith("No se pudo guardar el recetario/recibo"), qPrintable(Textos().join('\n')));
    QVERIFY(!Textos().last().contains("falla"));
    QVERIFY(AbrirBaseLocal());
    Sql("DROP TRIGGER falla");
    CerrarConexion();
    QCOMPARE(Volcado(), antes);
    QCOMPARE(NivelRestriccion, 4);
    QVERIFY(!v->VentanaBloqueada && v->isEnabled() && v->CmdAceptar->isEnabled());
    // The prescription stays pending in the store while its R/R is not
    // saved, whole, also when the failure came after it left the store
    // (the last-use stamp is written last).
    for (const char* t : {"TblReceta", "TblPrestaciones", "TblSuministros"}) QCOMPARE(FilasPrescripcion(t, 5), 1);
    QCOMPARE(v->IdRecetaSoaps, 5);
  }

  // With the central server in use and a supply marked, the save runs the
  // synchronisation of the marked supplies; with the server off it does
  // not. "&Nuevo" is next either way.
  void sincronizacion() {
    RegistrarVentana(QStringLiteral("OtrSin"), [] { return new SincronizacionFalsa; });
    SincronizacionFalsa::corridas = 0;
    OpcionesEstablecimiento[5] = 1;
    FrmUsoRre* v = Receta("UsoRrs");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(SincronizacionFalsa::corridas, 1);
    QVERIFY(!SincronizacionFalsa::todos_);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    delete v;
    respuestas::Limpiar();
    Reponer();

    OpcionesEstablecimiento[5] = 0;
    v = Receta("UsoRrs");
    Reescribir(v->TxtDoc, "101");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(SincronizacionFalsa::corridas, 1);
    QCOMPARE(Foco(), QString("CmdNuevo"));
  }

  // The R/R taken over from an imported prescription: saved, the
  // prescription's services, supplies and header leave the store (its
  // patient and the other prescription stay); the next R/R, typed by hand,
  // deletes nothing. A store that cannot take part in the save refuses the
  // R/R, and nothing of it is written.
  void prescripcionImportada() {
    Prescripciones();
    FrmUsoRre* v = Receta("UsoRrs");
    v->IdRecetaSoaps = 5;
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    for (const char* t : {"TblReceta", "TblPrestaciones", "TblSuministros"}) {
      QCOMPARE(FilasPrescripcion(t, 5), 0);
      QCOMPARE(FilasPrescripcion(t, 6), 1);
    }
    QCOMPARE(FilasPrescripcion("TblPacientes", 5), 1);
    QCOMPARE(v->IdRecetaSoaps, 0);
    delete v;
    respuestas::Limpiar();
    Reponer();

    v = Receta("UsoRrs");
    Reescribir(v->TxtDoc, "101");
    QCOMPARE(v->IdRecetaSoaps, 0);
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(FilasPrescripcion("TblReceta", 6), 1);
    delete v;
    respuestas::Limpiar();
    Reponer();

    // A store holding more than tables (here a trigger that would refuse
    // the deletion) never joins the live database's transaction: the
    // program never writes one, it is told as the store's damage.
    QVERIFY(AbrirBasePrescripcion());
    Sql("CREATE TRIGGER falla BEFORE DELETE ON TblReceta BEGIN SELECT RAISE(ABORT, 'falla'); END");
    CerrarConexion();
    v = Receta("UsoRrs");
    Reescribir(v->TxtDoc, "102");
    v->IdRecetaSoaps = 6;
    const QStringList antes = Volcado();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QVERIFY2(Textos().at(1).startsWith("No se pudo guardar el recetario/recibo; no se guardó ninguno de sus datos."),
             qPrintable(Textos().join('\n')));
    QVERIFY(Textos().at(1).endsWith(TextoAlmacenDanado(entorno_.Ruta("bdPrescripcion.db"))));
    QCOMPARE(Volcado(), antes);
    for (const char* t : {"TblReceta", "TblPrestaciones", "TblSuministros"})
      QCOMPARE(FilasPrescripcionSinRevision(t, 6), 1);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled());
    QCOMPARE(v->IdRecetaSoaps, 6);
  }

  // An imported prescription is dispensed once: a second R/R taken over
  // from it (in another copy of the program, or before the first was
  // saved) finds it no longer pending at its save, is refused, and writes
  // nothing; the first R/R stays the only one.
  void prescripcionDispensadaUnaVez() {
    Prescripciones();
    FrmUsoRre* v = Receta("UsoRrs");
    v->IdRecetaSoaps = 5;
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QVERIFY2(Textos().last().endsWith("se guardó correctamente."), qPrintable(Textos().join('\n')));
    delete v;
    respuestas::Limpiar();
    Reponer();

    v = Receta("UsoRrs");
    Reescribir(v->TxtDoc, "101");
    v->IdRecetaSoaps = 5;
    const QStringList antes = Volcado();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(Textos().at(1), QString("No se pudo guardar el recetario/recibo; no se guardó ninguno de sus datos.\r\r"
                                     "La prescripción importada ya no está en la lista de prescripciones pendientes: "
                                     "ya fue registrada en otro recetario/recibo o fue eliminada de la lista. Cancele "
                                     "este recetario/recibo."));
    QCOMPARE(Volcado(), antes);
    QCOMPARE(ValorBase("SELECT count(*) FROM TblSalidas").toInt(), 1);
    QCOMPARE(FilasPrescripcion("TblReceta", 6), 1);
    QVERIFY(!v->VentanaBloqueada);
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRreGuardar);
#include "tst_frm_uso_rre_guardar.moc"
