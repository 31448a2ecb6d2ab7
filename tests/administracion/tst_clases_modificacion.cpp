// The kinds of record of the modification window, each as a person edits
// it: the record chosen in its pick list (programmes in the menu), one field
// applied, "&Aceptar" answered Yes; then the record's columns, the audit row
// and what was never written are read back. Also every uniqueness refusal of
// a changed value (and the save passing when the value is unchanged), the
// programme's balance refusal and report cascade, and a failure injected at
// each written table, which leaves the whole database as it was.

#include <QPointer>

#include "ApoyoModificacion.h"
#include "apoyo/ApoyoDocumentos.h"

using namespace administracion_prueba;
using namespace modificacion_prueba;
using apoyo::FilasBase;
using apoyo::Textos;
using apoyo::ValorBase;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

// The text of the saved box; tests compare it with the last text shown to tell a save that went
// through from one that was refused.
const QString kGuardado = QStringLiteral("Las modificaciones se guardaron correctamente.");

// One field change: row, editor kind ("T" text, "C" combo, "F" date) and
// the value typed, chosen or picked (dd/MM/yyyy).
struct Cambio {
  // Row of the window's field grid (VfxMod) that AbrirFila opens; in the patient data row, row 2
  // is the one whose typed "CONDORI" is read back as PacApe.
  int fila;
  // Aplicar compares this with "T", "C" and "F" exactly, so any other text applies nothing.
  QString editor;
  // For "C" it must equal an item's text, since findText gives -1 otherwise and index -1 leaves
  // the combo with no choice.
  QString valor;
};

}  // namespace

// Registering the type lets QList<Cambio> be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Cambio)

class PruebaClasesModificacion : public QObject {
  Q_OBJECT
  EntornoModificacion entorno_;
  // QPointer becomes null once the window is deleted, so the deletes inside tests leave cleanup a
  // null pointer rather than a dangling one.
  QPointer<FrmAdmMod> ventana_;
  // Copied from the environment in init, so each data row works with the keys of its own freshly
  // written records.
  Claves k_;

  // Turns a data row's record name into the fixture's key; an unknown name gives 0, and with 0 the
  // pick list is closed without a choice.
  long long Id(const QString& nombre) const {
    // Built on each call because k_ is replaced in every init.
    const QHash<QString, long long> ids{
        {"paciente", k_.paciente},           {"prescriptor", k_.prescriptor},     {"dispensador", k_.dispensador},
        {"representante", k_.representante}, {"diagnostico", k_.diagnostico},     {"nacional", k_.nacional},
        {"programa", k_.programa},           {"programaLibre", k_.programaLibre}, {"proveedor", k_.proveedor},
        {"receptor", k_.receptor},           {"suministro", k_.suministro},       {"lote", k_.lote}};
    return ids.value(nombre);
  }

  // Opens the key's window as the menu does, loads record `id` through "&Nuevo" and returns the
  // window, or null when it did not open.
  FrmAdmMod* Cargado(const QString& clave, long long id) {
    ventana_ = Abrir(clave);
    if (!ventana_) return nullptr;
    // Programmes by acronym in the menu: MAL (free), TB (with a balance).
    Nuevo(ventana_, id, id == k_.programaLibre ? "MnuPrgP01" : "MnuPrgP02");
    // Clears the boxes queued and shown while loading, so the texts a test compares start with its
    // own steps.
    respuestas::Limpiar();
    return ventana_;
  }

  // The three checks are independent, so exactly one editor is used per change and an unknown kind
  // is passed over.
  static void Aplicar(FrmAdmMod* v, const Cambio& c) {
    if (c.editor == QLatin1String("T")) AplicarTexto(v, c.fila, c.valor);
    if (c.editor == QLatin1String("C")) AplicarCombo(v, c.fila, c.valor);
    if (c.editor == QLatin1String("F")) {
      // Two Yes answers are queued before the date is applied, to answer boxes that applying a
      // date may show.
      respuestas::Si();
      respuestas::Si();
      // Parsed as dd/MM/yyyy, so "15/02/2027" becomes QDate(2027, 2, 15).
      AplicarFecha(v, c.fila, QDate::fromString(c.valor, "dd/MM/yyyy"));
    }
  }

 private slots:
  // Runs before every data row: a fresh folder and database, user 1 and the fixture's records.
  void init() {
    entorno_.Iniciar();
    k_ = entorno_.k;
  }
  // Reports popup menu answers nobody consumed and closes the window; ventana_ is null when it
  // never opened or was deleted.
  void cleanup() { entorno_.Terminar(ventana_); }

  // Each kind loaded, one field applied, saved: the record's columns as the
  // rows show them (flags as 0/1), and one audit row with the kind's name.
  void guardar_data() {
    // Columns: window key, fixture record name, changes, a query with one '?' for the key, its
    // expected row joined by '|', and the audit name.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QList<Cambio>>("cambios");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("auditoria");
    // Department CBA is saved as CB (the department whose acronym is CBA), MASCULINO as M, and
    // 03/04/1985 is read back as 1985-04-03.
    QTest::newRow("paciente")
        << "AdmModPac"
        << "paciente"
        << QList<Cambio>{{2, "T", "CONDORI"},
                         {5, "C", "CBA"},
                         {6, "C", "MASCULINO"},
                         {7, "F", "03/04/1985"},
                         {11, "C", "INCOMPLETOS"}}
        << "SELECT PacNom, PacApe, PacIde, DepCod, PacSex, PacFch, PacOtr, PacSts, PacAct FROM TblPacientes "
           "WHERE PacId = ?"
        << "MARIA|CONDORI|4455|CB|M|1985-04-03|OT1|0|1"
        << "Pacientes";
    // Profession ENFERMERA and post AUXILIAR are saved as their ids 2 and 2; INACTIVO in row 11
    // leaves PsrAct 0.
    QTest::newRow("prescriptor")
        << "AdmModPsr"
        << "prescriptor"
        << QList<Cambio>{{6, "T", "71234567"}, {8, "C", "ENFERMERA"}, {9, "C", "AUXILIAR"}, {11, "C", "INACTIVO"}}
        << "SELECT PsrNom, PsrIde, DepCod, PsrCel, PsrCor, PrfId, CarId, PsrSts, PsrAct FROM TblPrescriptores "
           "WHERE PsrId = ?"
        << "JUAN|111|LP|71234567|ana@salud.bo|2|2|1|0"
        << "Prescriptores";
    // Only the given names change; the surname written by the fixture stays ROJAS.
    QTest::newRow("dispensador") << "AdmModDsr"
                                 << "dispensador" << QList<Cambio>{{1, "T", "ANA MARIA"}}
                                 << "SELECT DsrNom, DsrApe, DsrAct FROM TblDispensadores WHERE DsrId = ?"
                                 << "ANA MARIA|ROJAS|1"
                                 << "Dispensadores";
    QTest::newRow("representante") << "AdmModRep"
                                   << "representante" << QList<Cambio>{{7, "T", "eva@x.bo"}}
                                   << "SELECT RepNom, RepCor, RepSts FROM TblRepresentantes WHERE RepId = ?"
                                   << "EVA|eva@x.bo|1"
                                   << "Representantes";
    // Code, name and cost all change; the cost "12.75" is read back as written.
    QTest::newRow("diagnóstico") << "AdmModDia"
                                 << "diagnostico"
                                 << QList<Cambio>{{1, "T", "A00.1"}, {2, "T", "COLERA GRAVE"}, {3, "T", "12.75"}}
                                 << "SELECT DiaCod, DiaNom, DiaCos, DiaTip, FinId, DiaAct FROM TblDiagnosticos "
                                    "WHERE DiaId = ?"
                                 << "A00.1|COLERA GRAVE|12.75|1|1|1"
                                 << "Diagnósticos";
    // Only cost and state are changed; code and name stay B20 and VIH, which diagnosticoNacional
    // shows read-only.
    QTest::newRow("diagnóstico nacional")
        << "AdmModDia"
        << "nacional" << QList<Cambio>{{3, "T", "7"}, {4, "C", "INACTIVO"}}
        << "SELECT DiaCod, DiaNom, DiaCos, DiaTip, DiaAct FROM TblDiagnosticos WHERE DiaId = ?"
        << "B20|VIH|7|2|0"
        << "Diagnósticos";
    // Loaded through menu item MnuPrgP02, since this is not the free programme; its acronym TB
    // becomes TBC.
    QTest::newRow("programa") << "AdmModPrg"
                              << "programa" << QList<Cambio>{{2, "T", "TBC"}}
                              << "SELECT PrgNom, PrgSgs, PrgTip, PrgAct FROM TblProgramas WHERE PrgId = ?"
                              << "TUBERCULOSIS|TBC|1|1"
                              << "Programas de Salud";
    QTest::newRow("proveedor") << "AdmModPro"
                               << "proveedor"
                               << QList<Cambio>{{2, "T", "CALLE 2"}, {4, "T", "123"}, {6, "C", "INCOMPLETOS"}}
                               << "SELECT ProNom, ProDir, ProTel, ProFax, ProSts, ProAct, ProTip FROM TblProveedores "
                                  "WHERE ProId = ?"
                               << "FARMA SA|CALLE 2|2222222|123|0|1|1"
                               << "Proveedores";
    QTest::newRow("receptor") << "AdmModRec"
                              << "receptor" << QList<Cambio>{{1, "T", "HOSPITAL CENTRAL"}}
                              << "SELECT RecNom, RecCor, RecAct FROM TblReceptores WHERE RecId = ?"
                              << "HOSPITAL CENTRAL|ventas@farma.bo|1"
                              << "Receptores";
    // Row 4 takes 2147483647, the largest value numeroExcedido shows accepted.
    QTest::newRow("suministro") << "AdmModSum"
                                << "suministro"
                                << QList<Cambio>{{2, "T", "1.25"}, {3, "T", "15"}, {4, "T", "2147483647"}}
                                << "SELECT SelCod, SelNom, SelCos, SelPor, SelSal, SelDis, SelAct FROM TblSeleccion "
                                   "WHERE SelId = ?"
                                << "M1|PARACETAMOL|1.25|15|2147483647|1|1"
                                << "Suministros";
    // The expiry picked as 15/02/2027 is expected back as 2027-02-28, the last day of that month.
    QTest::newRow("lote") << "AdmModLot"
                          << "lote" << QList<Cambio>{{1, "T", "L8-B"}, {2, "F", "15/02/2027"}, {3, "T", "0.75"}}
                          << "SELECT LotNro, LotVto, LotCos, LotGen, LotNac, LotAct FROM TblLotes WHERE LotId = ?"
                          << "L8-B|2027-02-28|0.75|1|0|1"
                          << "Lotes";
  }
  // One kind per data row: load, apply every change, save, then read the record, the audit table
  // and the ledger back.
  void guardar() {
    QFETCH(QString, clave);
    QFETCH(QString, registro);
    QFETCH(QList<Cambio>, cambios);
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    QFETCH(QString, auditoria);
    const long long id = Id(registro);
    QVERIFY(AbrirBaseLocal());
    // A prior audit row with key 41, so the new row is expected at key 42 and found by ModId > 41.
    EjecutarSql(
        "INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) "
        "VALUES (41, 'Lotes', 'Eliminación', 3, '01/01/2024', 1)");
    CerrarConexion();
    // Ledger snapshot taken before the save, compared at the end.
    const QStringList movimientos = FilasBase("SELECT * FROM TblMovimiento");

    FrmAdmMod* v = Cargado(clave, id);
    // A loaded record shows at least one field row.
    QVERIFY(v && v->FilasCampoGrilla() > 0);
    QCOMPARE(v->IdRegistroActual, id);
    for (const Cambio& c : cambios) Aplicar(v, c);
    // Drops whatever the applied changes showed, so Textos() below holds only the save's two
    // boxes.
    respuestas::Limpiar();
    Guardar(v);
    // Exactly two texts: the save question answered Yes, then the saved box.
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar las modificaciones registradas?", kGuardado}));
    // The '?' is replaced by the key, e.g. the patient query ends in WHERE PacId = k_.paciente.
    QCOMPARE(FilasBase(consulta.replace("?", QString::number(id))), QStringList{esperado});
    QCOMPARE(FilasBase("SELECT ModId, ModNom, ModTip, ModNro, UsuId FROM TblModificaciones WHERE ModId > 41"),
             QStringList{QStringLiteral("42|%1|Modificación|%2|1").arg(auditoria).arg(id)});
    // The new audit date is compared as today's date in ISO form.
    QCOMPARE(ValorBase("SELECT ModFch FROM TblModificaciones WHERE ModId = 42").toString(),
             QDate::currentDate().toString(Qt::ISODate));
    // Ledger rows keep their cost and value.
    QCOMPARE(FilasBase("SELECT * FROM TblMovimiento"), movimientos);
  }

  // Flags stored as 2 show as the "1" text and are saved as 1; a sex stored
  // in small letters shows its meaning and is written back as stored.
  void banderasYSexo() {
    // Opened directly on the file, before any window exists, to plant stored values the writers
    // never produce.
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblProveedores SET ProSts = 2, ProAct = 2 WHERE ProId = ?", {k_.proveedor});
    EjecutarSql("UPDATE TblPacientes SET PacSex = 'f' WHERE PacId = ?", {k_.paciente});
    CerrarConexion();
    FrmAdmMod* v = Cargado("AdmModPro", k_.proveedor);
    // A flag stored as 2 shows COMPLETOS with the code "1".
    QCOMPARE(v->Fila(6).valor, QString("COMPLETOS"));
    QCOMPARE(v->Fila(6).codigo, QString("1"));
    // An unrelated field, row 3, is changed so that the save writes the record.
    AplicarTexto(v, 3, "555");
    Guardar(v);
    // Both flags come back as 1 although only the fax was edited.
    QCOMPARE(FilasBase(QStringLiteral("SELECT ProSts, ProAct FROM TblProveedores WHERE ProId = %1").arg(k_.proveedor)),
             QStringList{"1|1"});
    // Deleting nulls ventana_; Cargado then opens a new window.
    delete ventana_;

    v = Cargado("AdmModPac", k_.paciente);
    // The small 'f' shows as FEMENINO, and after saving another field it is still stored as 'f'.
    QCOMPARE(v->Fila(6).valor, QString("FEMENINO"));
    AplicarTexto(v, 8, "CALLE 9");
    Guardar(v);
    QCOMPARE(ValorBase("SELECT PacSex FROM TblPacientes WHERE PacId = ?", {k_.paciente}).toString(), QString("f"));
  }

  // A number beyond 32 bits is refused in the supply's rows 3 and 4.
  void numeroExcedido() {
    FrmAdmMod* v = Cargado("AdmModSum", k_.suministro);
    respuestas::Aceptar();
    // 2147483648 is 2^31, one past the largest 32-bit signed value; the Aceptar queued above
    // answers the refusal.
    AplicarTexto(v, 4, "2147483648");
    QCOMPARE(Textos(), QStringList{"El número registrado no puede ser mayor a 2147483647."});
    // Editing stays open (yellow selection) and the row keeps 5, the SelSal written by Registros.
    QVERIFY(EdicionAbierta(v));
    QCOMPARE(v->Fila(4).valor, QString("5"));
  }

  // Uniqueness of a changed value, the record itself aside: refused with the
  // register's message (the grid focused, nothing written); the same value
  // unchanged saves.
  void unicidad_data() {
    // An empty message means the save must pass; any other text is the refusal expected.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QList<Cambio>>("cambios");
    QTest::addColumn<QString>("mensaje");
    const QString identidad = "Este documento de identidad ya fue registrado.";
    QTest::newRow("paciente identidad") << "AdmModPac"
                                        << "paciente" << QList<Cambio>{{4, "T", "9900"}} << identidad;
    // The same identity passes once the department changes too, so a clash needs both to match.
    QTest::newRow("paciente identidad otro dep")
        << "AdmModPac"
        << "paciente" << QList<Cambio>{{4, "T", "9900"}, {5, "C", "CBA"}} << "";
    QTest::newRow("paciente identidad 0") << "AdmModPac"
                                          << "paciente" << QList<Cambio>{{4, "T", "0"}} << "";
    QTest::newRow("paciente otro registro")
        << "AdmModPac"
        << "paciente" << QList<Cambio>{{10, "T", "OT2"}} << "Este código (Otro Registro) ya fue registrado.";
    QTest::newRow("paciente sin cambio") << "AdmModPac"
                                         << "paciente" << QList<Cambio>{{4, "T", "4455"}} << "";
    QTest::newRow("prescriptor identidad") << "AdmModPsr"
                                           << "prescriptor" << QList<Cambio>{{4, "T", "222"}} << identidad;
    QTest::newRow("prescriptor sin cambio") << "AdmModPsr"
                                            << "prescriptor" << QList<Cambio>{{4, "T", "111"}} << "";
    // Refused although the stored name is "Droguería Niño": case and the accent make no difference
    // here.
    QTest::newRow("proveedor nombre") << "AdmModPro"
                                      << "proveedor" << QList<Cambio>{{1, "T", "DROGUERIA NIÑO"}}
                                      << "Este proveedor ya fué registrado.";
    QTest::newRow("proveedor sin cambio") << "AdmModPro"
                                          << "proveedor" << QList<Cambio>{{1, "T", "FARMA SA"}} << "";
    // Refused against "Hospital Sur", a name that differs only in case.
    QTest::newRow("receptor nombre") << "AdmModRec"
                                     << "receptor" << QList<Cambio>{{1, "T", "HOSPITAL SUR"}}
                                     << "Este receptor ya fué registrado.";
    QTest::newRow("diagnóstico código") << "AdmModDia"
                                        << "diagnostico" << QList<Cambio>{{1, "T", "A01"}}
                                        << "Este código ya fué registrado.";
    QTest::newRow("diagnóstico nombre") << "AdmModDia"
                                        << "diagnostico" << QList<Cambio>{{2, "T", "FIEBRE TIFOIDEA"}}
                                        << "Este diagnóstico ya fué registrado.";
    QTest::newRow("diagnóstico sin cambio") << "AdmModDia"
                                            << "diagnostico" << QList<Cambio>{{1, "T", "A00"}} << "";
    // MALARIA is the free programme's name, so the loaded programme cannot take it.
    QTest::newRow("programa nombre") << "AdmModPrg"
                                     << "programa" << QList<Cambio>{{1, "T", "MALARIA"}}
                                     << "Este programa ya se encuentra registrado.";
    QTest::newRow("programa siglas") << "AdmModPrg"
                                     << "programa" << QList<Cambio>{{2, "T", "MAL"}}
                                     << "Estas siglas ya se encuentran registradas.";
    QTest::newRow("programa sin cambio") << "AdmModPrg"
                                         << "programa" << QList<Cambio>{{2, "T", "TB"}} << "";
  }
  void unicidad() {
    QFETCH(QString, clave);
    QFETCH(QString, registro);
    QFETCH(QList<Cambio>, cambios);
    QFETCH(QString, mensaje);
    FrmAdmMod* v = Cargado(clave, Id(registro));
    for (const Cambio& c : cambios) Aplicar(v, c);
    respuestas::Limpiar();
    // Database dump taken before the save, to prove a refusal wrote nothing.
    const QStringList antes = apoyo::VolcadoBase();
    if (mensaje.isEmpty()) {
      Guardar(v);
      QCOMPARE(Textos().last(), kGuardado);
      return;
    }
    // Only Aceptar is queued and Textos() must hold just the refusal, so no save question shows
    // before a refused value.
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{mensaje});
    // The grid takes focus back and the window is not left blocked.
    QVERIFY(v->VfxMod->hasFocus());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // An inactive diagnosis coming back is checked against the active ones
  // even with its code and name unchanged.
  void diagnosticoReactivado() {
    QVERIFY(AbrirBaseLocal());
    // The fixture's A00 is made inactive and another active diagnosis, key 60, takes the same code
    // A00.
    EjecutarSql("UPDATE TblDiagnosticos SET DiaAct = 0 WHERE DiaId = ?", {k_.diagnostico});
    InsertarFila("TblDiagnosticos", {{"DiaId", 60},
                                     {"DiaCod", "A00"},
                                     {"DiaNom", "COLERA NUEVO"},
                                     {"DiaCos", "1"},
                                     {"DiaCla", 0},
                                     {"DiaTip", 1},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"DiaAct", 1}});
    CerrarConexion();
    FrmAdmMod* v = Cargado("AdmModDia", k_.diagnostico);
    // Only the state changes back to ACTIVO; code and name are unchanged.
    AplicarCombo(v, 4, "ACTIVO");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"Este código ya fué registrado."});
    // The refusal leaves the diagnosis inactive.
    QCOMPARE(ValorBase("SELECT DiaAct FROM TblDiagnosticos WHERE DiaId = ?", {k_.diagnostico}).toInt(), 0);
  }

  // A diagnosis of kind 2 shows code and name read-only.
  void diagnosticoNacional() {
    FrmAdmMod* v = Cargado("AdmModDia", k_.nacional);
    // Row 1 as the grid shows it: caption, a 0 column, the code, two empty columns and a 0 column.
    QCOMPARE(apoyo::FilaGrilla(*v->VfxMod, 1), (QStringList{"Código:", "0", "B20", "", "", "0"}));
    AbrirFila(v, 2);
    // Opening row 2 (the name) with Enter starts no editing.
    QVERIFY(!EdicionAbierta(v));
  }

  // A programme with a balance cannot become inactive; one without is
  // inactivated and its saved monthly and quarterly reports are deleted in
  // the same save; those of the other programme stay.
  void programaInactivo() {
    // The programme with the ledger row of 25 units from Registros.
    FrmAdmMod* v = Cargado("AdmModPrg", k_.programa);
    AplicarCombo(v, 3, "INACTIVO");
    // Only Aceptar is queued: one critical box is expected and no save question.
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].texto, QString("No puede inactivar un programa de salud mientras tenga saldos a favor o en "
                                         "contra.\nRegularice estos saldos para poder inactivar el programa."));
    QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(ValorBase("SELECT PrgAct FROM TblProgramas WHERE PrgId = ?", {k_.programa}).toInt(), 1);
    // The first window is closed before the free programme is loaded in a new one.
    delete ventana_;

    respuestas::Limpiar();
    // The free programme has saved monthly report 1 and quarterly report 1 from Registros.
    v = Cargado("AdmModPrg", k_.programaLibre);
    AplicarCombo(v, 3, "INACTIVO");
    Guardar(v);
    QCOMPARE(Textos().last(), kGuardado);
    QCOMPARE(ValorBase("SELECT PrgAct FROM TblProgramas WHERE PrgId = ?", {k_.programaLibre}).toInt(), 0);
    // Only monthly report 2, of the other programme, and its line remain.
    QCOMPARE(FilasBase("SELECT IMPId, PrgId FROM TblIMPs"), QStringList{QStringLiteral("2|%1").arg(k_.programa)});
    QCOMPARE(FilasBase("SELECT IMPId FROM TblIMP"), QStringList{"2"});
    // Both quarterly tables are empty, since their only rows were the free programme's.
    QCOMPARE(apoyo::ContarBase("TblCPPs") + apoyo::ContarBase("TblCPP"), 0);
  }

  // A failure at each written table (the record's, the reports', the audit
  // row's, the facility's stamp) is reported, leaves every table as it was,
  // and keeps the record in editing with its applied fields.
  void fallaInyectada_data() {
    // Each table gets the statement the save runs on it: INSERT for the audit row, DELETE for
    // quarterly reports, UPDATE for the programme and the facility.
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("evento");
    for (const char* t : {"TblProgramas", "TblCPPs", "TblModificaciones", "TblAdministrativos"}) {
      QTest::newRow(t) << t
                       << (QString(t) == "TblModificaciones" ? "INSERT"
                                                             : (QString(t) == "TblCPPs" ? "DELETE" : "UPDATE"));
    }
  }
  void fallaInyectada() {
    QFETCH(QString, tabla);
    QFETCH(QString, evento);
    QVERIFY(AbrirBaseLocal());
    // A BEFORE trigger with RAISE(ABORT) makes that statement fail on the chosen table.
    EjecutarSql(QStringLiteral("CREATE TRIGGER TrgFalla BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                    .arg(evento, tabla));
    CerrarConexion();
    FrmAdmMod* v = Cargado("AdmModPrg", k_.programaLibre);
    // Name and state both change, so the save writes the programme, deletes its reports, adds an
    // audit row and updates the facility.
    AplicarTexto(v, 1, "MALARIA VIVAX");
    AplicarCombo(v, 3, "INACTIVO");
    // Taken after the fields were applied and before the save, the dump is what a failed save must
    // leave behind.
    const QStringList antes = apoyo::VolcadoBase();
    // Yes for the save question, Aceptar for the error box.
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    // Two boxes: the question, then a critical one with the failure.
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados[1].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(!Textos().contains(kGuardado));
    // Every table matches the dump, so the statements before the failing one were undone too.
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    // The applied name is still shown, so the person can save again without retyping it.
    QCOMPARE(v->Fila(1).valor, QString("MALARIA VIVAX"));
  }

  // A record whose department row is gone warns and leaves no grid row, so
  // "&Nuevo" takes nothing as loaded.
  void registroIncompleto() {
    QVERIFY(AbrirBaseLocal());
    // Post 9 has no row in TblCargos.
    EjecutarSql("UPDATE TblPrescriptores SET CarId = 9 WHERE PsrId = ?", {k_.prescriptor});
    CerrarConexion();
    ventana_ = Abrir("AdmModPsr");
    respuestas::Aceptar();
    // The loader is called directly, without the pick list, so only the warning box is shown.
    ventana_->CargarPrescriptor(k_.prescriptor);
    QCOMPARE(Textos(), QStringList{"No se encontró el registro seleccionado."});
    // No grid rows are left, so "&Nuevo" finds no loaded record.
    QCOMPARE(ventana_->VfxMod->Rows(), 0);
  }
};

REGISTRAR_PRUEBA(PruebaClasesModificacion);
#include "tst_clases_modificacion.moc"
