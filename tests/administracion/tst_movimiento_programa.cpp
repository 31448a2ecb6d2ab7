// Moving a health programme's data in the configuration window, as the
// administrator does it: after "&Nuevo" and his password he chooses the
// origin in CboPro and the destination in CboPrd, presses "Mover", answers
// four questions, saves the backup under the name the dialog proposes,
// answers the last question, and the origin's report headers and source-P
// rows now carry the destination's key; the origin is inactive and gone
// from both combos.
//
// What must hold: nothing moves unless both backups were written whole and
// checked (they hold the data of before the move); the move is all or
// nothing; the checks are made again inside it; an acronym or facility code
// that would put a path into the backup's names refuses the move.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include "ApoyoAdministracion.h"
#include "administracion/FrmAdmHerCon.h"
#include "administracion/MovimientoPrograma.h"
#include "apoyo/ApoyoVentanas.h"
#include "datos/GeneralEstado.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::TextosCuadros;

namespace {

const QString CR = "\r";

// The rows that name a programme (the placeholder rows of key 0 aside), as
// "table:key:programme".
const QString kProgramas =
    "SELECT 'CPP:' || CPPId || ':' || PrgId FROM TblCPPs UNION ALL "
    "SELECT 'IMP:' || IMPId || ':' || PrgId FROM TblIMPs UNION ALL "
    "SELECT 'Dia:' || DiaId || ':' || PrgId FROM TblDiagnosticos WHERE DiaId > 0 UNION ALL "
    "SELECT 'Mov:' || MovId || ':' || PrgId FROM TblMovimiento UNION ALL "
    "SELECT 'Mvb:' || MvbId || ':' || PrgId FROM TblMovimientoBot UNION ALL "
    "SELECT 'Sal:' || SalId || ':' || PrgId FROM TblSalidas WHERE SalId > 0 UNION ALL "
    "SELECT 'Dis:' || DisId || ':' || PrgId FROM TblDistribuciones WHERE DisId > 0 UNION ALL "
    "SELECT 'Cob:' || FinId || ':' || PrgId FROM TblCobertura ORDER BY 1";

// Facility 123, user ANA. Programmes: 7 ABC (stock 6 under P, a row of
// source 1 too), 9 XYZ (rows of balance 0), 12 ABC again, 13 CER (rows of
// balance 0), 14 DES (stock), 100 CIE and 101 NUE (no rows). ABC's rows of
// every kind, of source P and of other sources, and a coverage row; free
// pages in the file, so that the backup compacts it.
void BaseProgramas() {
  QVERIFY(AbrirBaseLocal());
  Establecimiento("123");
  Usuario(1, "ANA");
  const QList<QPair<int, QString>> programas = {{7, "ABC"},  {9, "XYZ"},   {12, "ABC"}, {13, "CER"},
                                                {14, "DES"}, {100, "CIE"}, {101, "NUE"}};
  for (const auto& [id, sigla] : programas) {
    InsertarFila("TblProgramas",
                 {{"PrgId", id}, {"PrgNom", "PROGRAMA " + sigla}, {"PrgSgs", sigla}, {"PrgTip", 1}, {"PrgAct", 1}});
  }
  InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "L1"}, {"LotVto", "2030-01-31"}, {"LotCos", "1"}, {"LotAct", 1}});
  // MovId, source, programme, in, out.
  const QList<QList<int>> libro = {{1, 2, 7, 10, 0}, {2, 2, 7, 0, 4},  {3, 1, 7, 1, 0},  {4, 2, 9, 5, 0},
                                   {5, 2, 9, 0, 5},  {6, 2, 13, 3, 0}, {7, 2, 13, 0, 3}, {8, 2, 14, 2, 0}};
  for (const QList<int>& f : libro) {
    InsertarFila("TblMovimiento", {{"MovId", f[0]},
                                   {"MvsId", 10},
                                   {"SelId", 5},
                                   {"FinId", f[1]},
                                   {"PrgId", f[2]},
                                   {"LotId", 1},
                                   {"MovEnt", f[3]},
                                   {"MovSal", f[4]},
                                   {"MovFch", "2026-03-01"}});
  }
  for (const auto& [id, fuente] : QList<QPair<int, int>>{{1, 2}, {2, 3}}) {
    InsertarFila("TblMovimientoBot", {{"MvbId", id},
                                      {"SelId", 5},
                                      {"FinId", fuente},
                                      {"PrgId", 7},
                                      {"BqsId", 1},
                                      {"LotId", 1},
                                      {"MvbBot", 2},
                                      {"MvbFch", "2026-03-02"}});
    InsertarFila("TblSalidas", {{"SalId", id}, {"SalTip", 30}, {"FinId", fuente == 2 ? 2 : 1}, {"PrgId", 7}});
    InsertarFila(
        "TblDiagnosticos",
        {{"DiaId", id}, {"DiaCod", "A0" + QString::number(id)}, {"FinId", fuente}, {"PrgId", 7}, {"DiaAct", 1}});
  }
  InsertarFila("TblDistribuciones",
               {{"DisId", 1}, {"FinId", 2}, {"PrgId", 7}, {"BqsId", 1}, {"DisRev", "0"}, {"DisFch", "2026-03-02"}});
  InsertarFila("TblCPPs", {{"CPPId", 1}, {"PrgId", 7}, {"CPPNro", 1}});
  InsertarFila("TblIMPs", {{"IMPId", 1}, {"PrgId", 7}, {"IMPNro", 3}});
  InsertarFila("TblCobertura", {{"FinId", 2}, {"PrgId", 7}, {"CobNro", 1}, {"Cobd1", 0}, {"Coba1", 5}});
  EjecutarSql("CREATE TABLE Relleno (Datos BLOB)");
  EjecutarSql(
      "INSERT INTO Relleno WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50) "
      "SELECT randomblob(4000) FROM c");
  EjecutarSql("DROP TABLE Relleno");
  CargarDatosEstablecimiento();
  CerrarConexion();
}

// Before the move every row above names 7; after it those of source P
// and the report headers name 9.
QStringList ProgramasAntes() {
  return {"CPP:1:7",  "IMP:1:7",  "Dia:1:7",  "Dia:2:7", "Mov:1:7", "Mov:2:7", "Mov:3:7", "Mov:4:9", "Mov:5:9",
          "Mov:6:13", "Mov:7:13", "Mov:8:14", "Mvb:1:7", "Mvb:2:7", "Sal:1:7", "Sal:2:7", "Dis:1:7", "Cob:2:7"};
}
QStringList ProgramasDespues() {
  return {"CPP:1:9",  "IMP:1:9",  "Dia:1:9",  "Dia:2:7", "Mov:1:9", "Mov:2:9", "Mov:3:7", "Mov:4:9", "Mov:5:9",
          "Mov:6:13", "Mov:7:13", "Mov:8:14", "Mvb:1:9", "Mvb:2:7", "Sal:1:9", "Sal:2:7", "Dis:1:9", "Cob:2:7"};
}

QString Seguridad() { return CarpetaSeguridad() + "/AntesMoverInformacionABC_ES-123.tlv"; }

// The combo's item of that key, chosen as a person does.
void Elegir(QComboBox* combo, int id) {
  const int i = combo->findData(id);
  QVERIFY2(i >= 0, qPrintable(QString("sin programa %1").arg(id)));
  combo->setCurrentIndex(i);
  emit combo->activated(i);
}

}  // namespace

class PruebaMovimientoPrograma : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmHerCon> ventana_;

  QString Elegido() const { return entorno_.Ruta("Elegido.tlv"); }

  // Opened for editing, origin and destination chosen.
  FrmAdmHerCon* Elegidos(int origen, int destino) {
    FrmAdmHerCon* v = ventana_ = apoyo::AbrirPorClave<FrmAdmHerCon>("AdmHerCon");
    ResponderContrasena();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    if (origen) Elegir(v->CboPro, origen);
    if (destino) Elegir(v->CboPrd, destino);
    return v;
  }

  // The four questions answered Yes and the file chosen.
  void HastaElBackUp(const QString& elegido) {
    for (int i = 0; i < 4; ++i) respuestas::Si();
    respuestas::EncolarArchivo(elegido);
  }

  static QStringList Programas() { return apoyo::FilasBase(kProgramas); }
  static QStringList Ordenadas(QStringList filas) {
    filas.sort();
    return filas;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    VersionDatos = 1;
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    BaseProgramas();
  }
  void cleanup() {
    GestionesCerradas = false;
    FijarLectorEstadoVentana({});
    entorno_.Terminar(ventana_);
  }

  // The move, also while the main window is maximised (the shared
  // connection then stays open between units of work, and the compaction
  // still gets the file closed), and with No then No at the last question.
  // The chosen file and the safety copy existed: each is replaced by the
  // whole new copy, which holds the data of before the move.
  void mover_data() {
    QTest::addColumn<int>("estado");
    QTest::addColumn<bool>("noNo");
    QTest::newRow("normal") << 0 << false;
    QTest::newRow("maximizada") << 2 << false;
    QTest::newRow("No y No al final") << 0 << true;
  }
  void mover() {
    QFETCH(int, estado);
    QFETCH(bool, noNo);
    FijarLectorEstadoVentana([estado] { return estado; });
    QDir().mkpath(CarpetaSeguridad());
    apoyo::EscribirArchivo(Seguridad(), "antiguo");
    apoyo::EscribirArchivo(Elegido(), "antiguo");
    FrmAdmHerCon* v = ventana_ = apoyo::AbrirPorClave<FrmAdmHerCon>("AdmHerCon");
    ResponderContrasena();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(v->CboPro->isEnabled() && !v->CboPrd->isEnabled() && !v->CmdMover->isEnabled());
    Elegir(v->CboPro, 7);
    QVERIFY(v->CboPrd->isEnabled() && !v->CmdMover->isEnabled());
    Elegir(v->CboPrd, 9);
    QVERIFY(v->CmdMover->isEnabled());

    QCOMPARE(Programas(), Ordenadas(ProgramasAntes()));
    HastaElBackUp(Elegido());
    respuestas::Si();       // replace the existing file
    respuestas::Aceptar();  // backup saved
    if (noNo) {
      respuestas::No();
      respuestas::No();
    } else {
      respuestas::Si();
    }
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdMover, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());

    const QString delAl = CR + CR + "Del programa de salud: ABC" + CR + CR + "Al programa de salud: XYZ";
    QStringList esperados = {
        "¿Esta seguro que desea mover información de un programa de salud a otro?",
        "¿Esta seguro que desea mover información?" + delAl,
        "Una vez movida la información al programa de salud: XYZ" + CR + "El programa de salud ABC será inactivado." +
            CR + CR + "¿Desea continuar moviendo la información?",
        "Antes de mover información es necesario que guarde un Back Up del Sistema TALVO." + CR +
            "¿Desea guardar un Back Up del Sistema TALVO?",
        "Exite un Back Up con el mismo nombre." + CR + "(Elegido.tlv)." + CR + "¿Desea remplazar el Back Up existente?",
        "El Back Up antes de mover información se guardó correctamente.",
        "¿Desea continuar moviendo información?" + delAl};
    if (noNo) esperados << "¿Esta seguro que desea cancelar el movimiento de información?";
    esperados << "La información se movió correctamente.";
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), esperados);
    const QList<plataforma::Dialogo> dialogos = respuestas::Dialogos();
    QCOMPARE(dialogos.size(), 1);
    QCOMPARE(dialogos[0].titulo, QString("Guardar Back Up (Sistema TALVO)"));
    QCOMPARE(dialogos[0].propuesta, QString("AntesMoverInformacion_ABC-XYZ_ES-123"));

    QCOMPARE(Programas(), Ordenadas(ProgramasDespues()));
    QCOMPARE(apoyo::FilasBase("SELECT ModNom, ModTip, ModNro, UsuId FROM TblModificaciones"),
             QStringList{"Mover Programa de Salud|(ABC) a (XYZ)|7|1"});
    QCOMPARE(apoyo::FilasBase("SELECT PrgId FROM TblProgramas WHERE PrgAct = 0 AND PrgId > 0"), QStringList{"7"});
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(RutaBaseLocal()), QString());
    // Both backups: whole databases of before the move.
    for (const QString& copia : {Seguridad(), Elegido()}) {
      QCOMPARE(apoyo::ValorArchivo(copia,
                                   "SELECT group_concat(PrgId) FROM (SELECT PrgId FROM TblMovimiento "
                                   "ORDER BY MovId)"),
               QString("7,7,7,9,9,13,13,14"));
      QCOMPARE(apoyo::ValorArchivo(copia, "SELECT COUNT(*) FROM TblModificaciones"), QString("0"));
    }
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "PRAGMA freelist_count"), QString("0"));
    QCOMPARE(QDir(CarpetaSeguridad()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"AntesMoverInformacionABC_ES-123.tlv"});

    // The look after a change: the origin offered no more.
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->CboPro->currentIndex(), -1);
    QCOMPARE(v->CboPro->findData(7), -1);
    QCOMPARE(v->CboPrd->findData(7), -1);
    QCOMPARE(v->CboPrd->findData(9), 0);
    QVERIFY(v->CboPro->isEnabled() && !v->CboPrd->isEnabled() && !v->CmdMover->isEnabled());
  }

  // Each check's message, before any question; nothing read or written
  // past it.
  void comprobaciones_data() {
    QTest::addColumn<int>("origen");
    QTest::addColumn<int>("destino");
    QTest::addColumn<QString>("sigla");  // XYZ's acronym
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensaje");
    const QString nota = CR + CR + "NOTA:" + CR;
    QTest::newRow("sin origen") << 0 << 0 << "XYZ"
                                << "123"
                                << "Seleccione el programa de salud de origen.";
    QTest::newRow("sin destino") << 7 << 0 << "XYZ"
                                 << "123"
                                 << "Seleccione el programa de salud de destino.";
    QTest::newRow("misma sigla")
        << 7 << 12 << "XYZ"
        << "123"
        << "El programa de salud de ORIGEN no puede ser igual al programa de salud de DESTINO.";
    QTest::newRow("101 sin filas")
        << 101 << 9 << "XYZ"
        << "123"
        << "El programa de salud (NUE) no tiene información que pueda ser movida." + nota +
               "Si  desea quitar este programa de salud debe ir a: Selección > Programas de Salud.";
    QTest::newRow("100 sin filas")
        << 100 << 9 << "XYZ"
        << "123"
        << "El programa de salud (CIE) no tiene información que pueda ser movida." + nota +
               "Si  desea inactivar este programa de salud debe ir a: Administración > Modificaciones  > Programas de "
               "Salud.";
    QTest::newRow("saldo 0 con filas") << 13 << 9 << "XYZ"
                                       << "123"
                                       << "El programa de salud (CER) no tiene información que pueda ser movida.";
    QTest::newRow("destino con saldo")
        << 7 << 14 << "XYZ"
        << "123"
        << "El programa de salud (DES) ya tiene información." + nota +
               "Si  desea mover información a este programa de salud debe realizarlo mediante el uso de Ajustes "
               "Positivos y Negativos.";
    QTest::newRow("código con ..") << 7 << 9 << "XYZ"
                                   << "../123"
                                   << "No se puede mover información: las siglas";
    QTest::newRow("sigla con /") << 7 << 9 << "X/Z"
                                 << "123"
                                 << "No se puede mover información: las siglas";
  }
  void comprobaciones() {
    QFETCH(int, origen);
    QFETCH(int, destino);
    QFETCH(QString, sigla);
    QFETCH(QString, codigo);
    QFETCH(QString, mensaje);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblProgramas SET PrgSgs = ? WHERE PrgId = 9", {sigla});
    EjecutarSql("UPDATE TblAdministrativos SET AdmCod = ?", {codigo});
    CargarDatosEstablecimiento();
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    FrmAdmHerCon* v = Elegidos(origen, destino);
    if (!destino) v->CmdMover->setEnabled(true);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdMover, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos[0].startsWith(mensaje), qPrintable(textos[0]));
    QVERIFY(respuestas::Dialogos().isEmpty());
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!QDir(CarpetaSeguridad()).exists() || QDir(CarpetaSeguridad()).isEmpty());
  }

  // Nothing moves: No at each question; the dialog cancelled; a closed year
  // consulted; a failed step of the backup (the step said); Yes to the
  // cancel question (the backup kept); a failure at each write (all rolled
  // back, the backup kept).
  void sinMover_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("sies");
    QTest::addColumn<QString>("texto");  // the last message begins so
    for (int i = 0; i < 4; ++i) QTest::addRow("No %d", i + 1) << "" << i << "";
    QTest::newRow("diálogo cancelado") << "cancelar" << 4 << "";
    QTest::newRow("gestión cerrada") << "cerrada" << 0 << "El movimiento de información de un programa de salud no";
    QTest::newRow("compactación") << "compactación" << 4
                                  << "No se pudo compactar la base de datos antes de mover información.";
    QTest::newRow("copia Seguridad") << "Seguridad" << 4
                                     << "No se pudo guardar el Back Up antes de mover información: la copia en la "
                                        "carpeta Seguridad";
    QTest::newRow("copia elegida") << "Elegido" << 4
                                   << "No se pudo guardar el Back Up antes de mover información: la copia en";
    QTest::newRow("cancelado al final") << "cancelado" << 4 << "";
    for (const char* t : {"TblCPPs", "TblIMPs", "TblDiagnosticos", "TblMovimiento", "TblMovimientoBot", "TblSalidas",
                          "TblDistribuciones", "TblProgramas"}) {
      QTest::addRow("UPDATE %s", t)
          << QString("CREATE TRIGGER F BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'f'); END").arg(t) << 4
          << "No se pudo mover la información: no se modificó ningún dato.";
    }
    QTest::newRow("auditoría")
        << "CREATE TRIGGER F BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, 'f'); END" << 4
        << "No se pudo mover la información: no se modificó ningún dato.";
  }
  void sinMover() {
    QFETCH(QString, caso);
    QFETCH(int, sies);
    QFETCH(QString, texto);
    if (caso.startsWith("CREATE")) apoyo::EjecutarEnArchivo(RutaBaseLocal(), {caso});
    // A scratch folder where the compaction must write makes it fail.
    if (caso == "compactación") QVERIFY(QDir().mkpath(entorno_.Ruta("bdTalvoDisTem.db/x")));
    const QStringList antes = apoyo::VolcadoBase();
    const QString kDisparadores = "SELECT name || sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name";
    const QStringList disparadores = apoyo::FilasBase(kDisparadores);
    FrmAdmHerCon* v = Elegidos(7, 9);
    if (caso == "cerrada") GestionesCerradas = true;
    if (caso == "Seguridad" || caso == "Elegido") {
      FijarFallaPaso([caso](PasoArchivo paso, const QString& ruta) {
        return paso == PasoArchivo::Renombre && ruta.contains(caso == "Seguridad" ? "AntesMoverInformacion" : caso);
      });
    }
    for (int i = 0; i < sies; ++i) respuestas::Si();
    if (sies < 4 && caso.isEmpty()) respuestas::No();
    const bool guarda =
        sies == 4 && caso != "cancelar" && caso != "compactación" && caso != "Seguridad" && caso != "Elegido";
    if (sies == 4) respuestas::EncolarArchivo(caso == "cancelar" ? QString() : Elegido());
    if (caso == "cerrada" || caso == "compactación" || caso == "Seguridad" || caso == "Elegido") respuestas::Aceptar();
    if (caso == "compactación") respuestas::Aceptar();  // the compaction's own warning first
    if (guarda) {
      respuestas::Aceptar();
      if (caso == "cancelado") {
        respuestas::No();
        respuestas::Si();
      } else {
        respuestas::Si();
        respuestas::Aceptar();
      }
    }
    QTest::mouseClick(v->CmdMover, Qt::LeftButton);
    GestionesCerradas = false;
    FijarFallaPaso({});
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(respuestas::Pendientes(), 0);
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(apoyo::FilasBase(kDisparadores), disparadores);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    if (!texto.isEmpty()) QVERIFY2(textos.last().startsWith(texto), qPrintable(textos.last()));
    if (caso == "compactación" || caso == "Seguridad" || caso == "Elegido") {
      QVERIFY(textos.last().endsWith("No se movió ninguna información."));
    }
    // The backup counts only when both copies were written.
    QCOMPARE(QFileInfo::exists(Seguridad()), guarda || caso == "Elegido");
    QCOMPARE(QFileInfo::exists(Elegido()), guarda);
    QVERIFY(v->CmdMover->isEnabled());
    if (caso != "cerrada") QCOMPARE(ColorFondo(v->CmdMover), colores::Amarillo);
  }

  // A second move in the same window, after a backup saved and the move
  // cancelled: its chosen file exists and the replacement is refused, so
  // nothing moves, the earlier backup notwithstanding.
  void reemplazoRehusado() {
    const QStringList antes = apoyo::VolcadoBase();
    FrmAdmHerCon* v = Elegidos(7, 9);
    HastaElBackUp(Elegido());
    respuestas::Aceptar();
    respuestas::No();
    respuestas::Si();
    QTest::mouseClick(v->CmdMover, Qt::LeftButton);
    const QByteArray primera = apoyo::LeerArchivo(Elegido());
    QVERIFY(!primera.isEmpty());

    respuestas::Limpiar();
    HastaElBackUp(Elegido());
    respuestas::No();
    QTest::mouseClick(v->CmdMover, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), "Exite un Back Up con el mismo nombre." + CR +
                                                                "(Elegido.tlv)." + CR +
                                                                "¿Desea remplazar el Back Up existente?");
    QCOMPARE(apoyo::LeerArchivo(Elegido()), primera);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // The move checks the balances again inside its transaction: a
  // destination that received stock, or an origin emptied, since the
  // window checked them refuses it with nothing written.
  void compruebaDeNuevo_data() {
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<int>("motivo");
    QTest::newRow("destino con saldo") << "UPDATE TblMovimiento SET MovEnt = 6 WHERE MovId = 4"
                                       << int(MotivoMovimiento::DestinoConSaldo);
    QTest::newRow("origen vaciado") << "UPDATE TblMovimiento SET MovSal = 11 WHERE MovId = 2"
                                    << int(MotivoMovimiento::OrigenSinSaldo);
  }
  void compruebaDeNuevo() {
    QFETCH(QString, cambio);
    QFETCH(int, motivo);
    const ProgramaSalud abc{7, "ABC"};
    const ProgramaSalud xyz{9, "XYZ"};
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(RevisarMovimientoPrograma(abc, xyz), MotivoMovimiento::Ninguno);
    EjecutarSql(cambio);
    const QStringList antes = apoyo::VolcadoTablas();
    MotivoMovimiento leido = MotivoMovimiento::Ninguno;
    QCOMPARE(MoverPrograma(abc, xyz, &leido), ResultadoMovimiento::Rechazado);
    QCOMPARE(int(leido), motivo);
    QCOMPARE(apoyo::VolcadoTablas(), antes);
    CerrarConexion();
  }
};

REGISTRAR_PRUEBA(PruebaMovimientoPrograma);

#include "tst_movimiento_programa.moc"
