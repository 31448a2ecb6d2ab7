// The consolidation export as a person uses it: "&Nuevo" shows the working
// year and the facility code and offers the months; choosing a month shows
// the states of its IMM, REPES and (for the last month of a quarter) the
// quarter's CPT, and the nine counts of its reports with the non-essential
// rows coloured; "&Aceptar" asks the database for the reports again, refuses
// in the order IMM, REPES, CPT, code "0", asks, and writes the whole
// database as the chosen file: the live one compacted, or in closed-year
// mode the closed year's file as it is.
//
// Whatever step fails, an older file of the chosen name keeps its bytes, the
// data of the live database stay as they were (only the stamp of last use,
// written before the copy, moves) and no success is shown.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoAdministracion.h"
#include "administracion/ConsolidacionMensual.h"
#include "administracion/FrmAdmHerExp.h"
#include "datos/ImagenBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::ColumnaGrilla;
using apoyo::EscribirArchivo;
using apoyo::LeerArchivo;
using apoyo::TextosCuadros;
using apoyo::ValorArchivo;

namespace {

// On the open connection: the month's IMM of year 1 with, for each supply
// kind given, that many lines (each a supply of its own); the month's REPES
// with that many service lines; the quarter's CPT.
void Imm(int id, int mes, const QList<QPair<int, int>>& lineasPorTipo = {{1, 1}}) {
  InsertarFila("TblIMMs", {{"IMMId", id}, {"IMMNro", mes}, {"IMMMes", "mes"}, {"GesId", 1}});
  for (const auto& [tipo, lineas] : lineasPorTipo) {
    const long long base = ValorSql("SELECT ifnull(max(SelId), 0) FROM TblSeleccion").toLongLong();
    EjecutarSql(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom) WITH RECURSIVE c(i) AS (SELECT 1 UNION "
        "ALL SELECT i + 1 FROM c WHERE i < ?) SELECT ? + i, ?, 'C', 'S' FROM c",
        {lineas, base, tipo});
    EjecutarSql("INSERT INTO TblIMM (IMMId, SelId) SELECT ?, SelId FROM TblSeleccion WHERE SelId > ?", {id, base});
  }
}
void Repes(int id, int mes, int lineas = 1) {
  InsertarFila("TblFOPOs", {{"FOPOId", id}, {"FOPONro", mes}, {"FOPOMes", "mes"}, {"GesId", 1}});
  const long long base = ValorSql("SELECT ifnull(max(PreId), 0) FROM TblPrestacion").toLongLong();
  EjecutarSql(
      "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId, PreAct) WITH RECURSIVE c(i) AS (SELECT 1 "
      "UNION ALL SELECT i + 1 FROM c WHERE i < ?) SELECT ? + i, 'P', 1, 0, 1 FROM c",
      {lineas, base});
  EjecutarSql("INSERT INTO TblFOPO (FOPOId, PreId) SELECT ?, PreId FROM TblPrestacion WHERE PreId > ?", {id, base});
}
void Cpt(int id, int trimestre) { InsertarFila("TblCPTs", {{"CPTId", id}, {"CPTNro", trimestre}, {"GesId", 1}}); }

// The live database: facility 123456 registered in the health network,
// working year 2024, and April with its IMM and REPES.
void BaseViva(const QString& codigo = "123456", bool registrado = true) {
  QVERIFY(AbrirBaseLocal());
  Establecimiento(codigo);
  if (registrado) InsertarFila("TblEstablecimientos", {{"EstCod", codigo}, {"EstNom", "CENTRO"}});
  Gestion(1, 2024);
  Imm(1, 4);
  Repes(1, 4);
  CerrarConexion();
}

// The live database's rows but the stamp of last use, which an export writes
// before it copies.
QStringList DatosSinUltimoUso() {
  QStringList filas = apoyo::VolcadoBase();
  for (QString& fila : filas) {
    if (fila.startsWith("TblAdministrativos:")) fila = "TblAdministrativos";
  }
  return filas;
}

}  // namespace

class PruebaFrmAdmHerExp : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmHerExp> ventana_;

  FrmAdmHerExp* Abrir() { return ventana_ = apoyo::AbrirPorClave<FrmAdmHerExp>("AdmHerExp"); }
  FrmAdmHerExp* AbrirConMes(const QString& mes) {
    FrmAdmHerExp* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboMes, mes);
    return v;
  }
  static QStringList Estados(FrmAdmHerExp* v) { return {v->TxtImm->text(), v->TxtRep->text(), v->TxtCpt->text()}; }

  // "&Aceptar", Yes, and the file dialog answered with `archivo`.
  static void Exportar(FrmAdmHerExp* v, const QString& archivo) {
    respuestas::Si();
    respuestas::EncolarArchivo(archivo);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    GestionActual = 2024;
    FinanciamientoS = "SUS";
  }
  void cleanup() {
    GestionesCerradas = false;
    ArchivoGestion.clear();
    entorno_.Terminar(ventana_);
  }

  // Locked at load; "&Nuevo" shows the year and the code, the twelve months
  // (none chosen) and the nine indicators with empty answers.
  void nuevo() {
    BaseViva();
    FrmAdmHerExp* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Exportar Archivo de Conslolidación (AC)"));
    QVERIFY(!v->CboMes->isEnabled() && !v->CmdAceptar->isEnabled() && v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtCod), colores::SombraBoton);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(v->TxtGes->text(), QString("2024"));
    QCOMPARE(v->TxtCod->text(), QString("123456"));
    QCOMPARE(ColorFondo(v->TxtCod), colores::Blanco);
    QCOMPARE(v->CboMes->count(), 12);
    QCOMPARE(v->CboMes->itemText(0), QString("enero"));
    QCOMPARE(v->CboMes->itemText(11), QString("diciembre"));
    QCOMPARE(v->CboMes->currentIndex(), -1);
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxInd),
             (QStringList{"NroPre", "Indicadores del archivo de consolidación (AC)", "Respuesta"}));
    QCOMPARE(ColumnaGrilla(*v->VfxInd, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(v->VfxInd->TextMatrix(2, 1), QString("Número de suministros NO esenciales para reportar"));
    QCOMPARE(v->VfxInd->TextMatrix(9, 1), QString("Número de servicios SUS para reportar"));
    QCOMPARE(ColumnaGrilla(*v->VfxInd, 2), QStringList(9, QString()));
    QVERIFY(!v->VentanaBloqueada && v->CboMes->isEnabled() && v->CmdAceptar->isEnabled() && !v->CmdNuevo->isEnabled());
  }

  // The advice of "&Nuevo": a national update missing, a code unknown to the
  // health network (red, and still exported).
  void avisosDeNuevo() {
    BaseViva("555", false);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblActualizaciones",
                 {{"ActId", 1}, {"ActNom", "REDES"}, {"ActFch", "2024-06-01"}, {"ActAct", "2024-01-01"}});
    CerrarConexion();
    respuestas::Aceptar();
    respuestas::Aceptar();
    FrmAdmHerExp* v = AbrirConMes("abril");
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¡El Sistema TALVO no tiene las actualizaciones necesarias para enviar información al nivel "
                          "superior!\r\rVea actualizaciones en:\rAdministración > Acerca del Sistema TALVO o presione "
                          "(F11).",
                          "EL código PI (555) no se encuentra registrado en la estructura de redes de salud del "
                          "SNIS-VE."}));
    QCOMPARE(ColorFondo(v->TxtCod), colores::Rojo);
    respuestas::Limpiar();
    const QString archivo = entorno_.Ruta("2024-abril_ES-555");
    Exportar(v, archivo);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("El archivo de consolidación (AC) de abril se exporto correctamente."));
    QVERIFY(QFile::exists(archivo));
  }

  // The states of a month's reports: the last month of a quarter needs its
  // quarter's CPT, any other month "No necesita".
  void estadosDelMes_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("cptPrimero");
    QTest::addColumn<QStringList>("estados");
    QTest::newRow("marzo sin CPT") << "marzo" << false << QStringList{"Generado", "Generado", "Falta Generar"};
    QTest::newRow("marzo con el CPT del 1º") << "marzo" << true << QStringList{"Generado", "Generado", "Generado"};
    QTest::newRow("junio con el CPT del 1º")
        << "junio" << true << QStringList{"Generado", "Falta Generar", "Falta Generar"};
    QTest::newRow("diciembre con su CPT") << "diciembre" << false << QStringList{"Generado", "Generado", "Generado"};
    QTest::newRow("abril") << "abril" << false << QStringList{"Generado", "Generado", "No necesita"};
    QTest::newRow("mayo sin nada") << "mayo" << true << QStringList{"Falta Generar", "Falta Generar", "No necesita"};
  }
  void estadosDelMes() {
    QFETCH(QString, mes);
    QFETCH(bool, cptPrimero);
    QFETCH(QStringList, estados);
    BaseViva();
    QVERIFY(AbrirBaseLocal());
    Imm(2, 3);
    Repes(2, 3);
    Imm(3, 6);
    if (cptPrimero) Cpt(1, 1);
    Imm(4, 12);
    Repes(4, 12);
    Cpt(4, 4);
    CerrarConexion();
    FrmAdmHerExp* v = AbrirConMes(mes);
    QCOMPARE(Estados(v), estados);
    QCOMPARE(ColorFondo(v->CboMes), colores::Amarillo);
  }

  // The nine counts of a month: lines of its IMM by supply kind, the lines
  // of its REPES; another month's and another year's reports are not
  // counted.
  void cuentas() {
    BaseViva();
    QVERIFY(AbrirBaseLocal());
    Gestion(2, 2023, 0);
    Imm(2, 3, {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}});
    Repes(2, 3, 3);
    InsertarFila("TblIMMs", {{"IMMId", 9}, {"IMMNro", 3}, {"GesId", 2}});
    EjecutarSql("INSERT INTO TblIMM (IMMId, SelId) SELECT 9, SelId FROM TblSeleccion WHERE SelId > 0");
    CerrarConexion();
    FrmAdmHerExp* v = AbrirConMes("marzo");
    QCOMPARE(ColumnaGrilla(*v->VfxInd, 2), (QStringList{"4", "4", "2", "1", "1", "1", "1", "2", "3"}));
    apoyo::Elegir(v->CboMes, "abril");
    QCOMPARE(ColumnaGrilla(*v->VfxInd, 2), (QStringList{"1", "0", "1", "0", "0", "0", "0", "0", "1"}));
  }

  // The colour bands of the non-essential rows, bounds inclusive; the
  // services row never coloured.
  void bandasDeColor_data() {
    QTest::addColumn<int>("lineas");
    QTest::addColumn<ColorVb>("color");
    QTest::newRow("0") << 0 << ColorVb(0);
    QTest::newRow("50") << 50 << colores::AmarilloClaro;
    QTest::newRow("51") << 51 << colores::Naranja;
    QTest::newRow("200") << 200 << colores::Naranja;
    QTest::newRow("201") << 201 << colores::Rojo;
  }
  void bandasDeColor() {
    QFETCH(int, lineas);
    QFETCH(ColorVb, color);
    BaseViva();
    QVERIFY(AbrirBaseLocal());
    QList<QPair<int, int>> tipos{{1, 3}};
    if (lineas > 0) tipos << qMakePair(5, lineas);
    Imm(2, 5, tipos);
    Repes(2, 5, 300);
    CerrarConexion();
    FrmAdmHerExp* v = AbrirConMes("mayo");
    QCOMPARE(v->VfxInd->TextMatrix(6, 2), QString::number(lineas));
    QCOMPARE(v->VfxInd->TextMatrix(9, 2), QString("300"));
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(v->VfxInd->ColorFondoCelda(6, c), color);
      QCOMPARE(v->VfxInd->ColorFondoCelda(2, c), color);
      QCOMPARE(v->VfxInd->ColorFondoCelda(4, c), ColorVb(0));
      QCOMPARE(v->VfxInd->ColorFondoCelda(1, c), ColorVb(0));
      QCOMPARE(v->VfxInd->ColorFondoCelda(9, c), ColorVb(0));
    }
  }

  // "&Aceptar" refuses in order: no month, IMM, REPES, CPT, code "0"; each
  // time only the warning, nothing written, the window in editing.
  void rechazos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin mes") << "sinmes"
                             << "Seleccione el mes que desea exportar.";
    QTest::newRow("IMM") << "imm"
                         << "Falta generar el (IMM) del mes de marzo.";
    QTest::newRow("REPES") << "repes"
                           << "Falta generar el (REPES) del mes de marzo.";
    QTest::newRow("CPT") << "cpt"
                         << "Falta generar el (CPT) del mes de correspondiente.";
    QTest::newRow("código 0") << "codigo"
                              << "El código PI es incorrecto.";
  }
  void rechazos() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    BaseViva(caso == "codigo" ? "0" : "123456");
    QVERIFY(AbrirBaseLocal());
    if (caso != "imm") Imm(2, 3);
    if (caso == "cpt" || caso == "codigo") Repes(2, 3);
    if (caso == "codigo") Cpt(1, 1);
    CerrarConexion();
    const QStringList datos = DatosSinUltimoUso();
    FrmAdmHerExp* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    if (caso != "sinmes") apoyo::Elegir(v->CboMes, "marzo");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QVERIFY(v->CboMes->hasFocus());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(DatosSinUltimoUso(), datos);
  }

  // The reports are asked again at "&Aceptar": a report deleted after the
  // month was chosen refuses the export; one made since lets it through.
  void aceptarPreguntaDeNuevo() {
    BaseViva();
    FrmAdmHerExp* v = AbrirConMes("abril");
    QCOMPARE(Estados(v), (QStringList{"Generado", "Generado", "No necesita"}));
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblFOPOs");
    CerrarConexion();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Falta generar el (REPES) del mes de abril."});
    QCOMPARE(v->TxtRep->text(), QString("Falta Generar"));
    QVERIFY(AbrirBaseLocal());
    Repes(5, 4);
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             QStringList{"¿Desea exportar el archivo de consolidación (AC) de abril de 2024?"});
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
  }

  // The export: the file is the live database byte for byte, stamped with
  // the moment of the export; the window takes its saved look; "&Nuevo"
  // then empties the months but keeps the states, and asks for a month.
  void exporta() {
    BaseViva();
    QVERIFY(AbrirBaseLocal());
    // Free pages, which the compaction gives back.
    EjecutarSql(
        "INSERT INTO TblObservaciones (ObsId, ObsTxt) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM c WHERE i < 2000) SELECT i, printf('%0300d', i) FROM c");
    EjecutarSql("DELETE FROM TblObservaciones WHERE ObsId > 1");
    CerrarConexion();
    const qint64 antes = QFile(RutaBaseLocal()).size();
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    FrmAdmHerExp* v = AbrirConMes("abril");
    const QString archivo = entorno_.Ruta("2024-abril_ES-123456");
    Exportar(v, archivo);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea exportar el archivo de consolidación (AC) de abril de 2024?",
                          "El archivo de consolidación (AC) de abril se exporto correctamente."}));
    const plataforma::Dialogo d = respuestas::Dialogos().value(0);
    QCOMPARE(d.titulo, QString("Exportar Archivo de Consolidación (AC)"));
    QCOMPARE(d.filtro, QString("Exportar Archivo de Consolidación (*.con)"));
    QCOMPARE(d.propuesta, QString("2024-abril_ES-123456"));
    QCOMPARE(LeerArchivo(archivo), LeerArchivo(RutaBaseLocal()));
    QVERIFY(QFile(RutaBaseLocal()).size() < antes);
    const QDateTime estampa =
        QDateTime::fromString(ValorArchivo(archivo, "SELECT AdmUlt FROM TblAdministrativos"), "yyyy-MM-dd HH:mm:ss");
    QVERIFY2(estampa >= inicio && estampa <= QDateTime::currentDateTime(), qPrintable(estampa.toString()));
    QCOMPARE(ColorFondo(v->CboMes), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtImm), colores::Cian);
    QCOMPARE(v->VfxInd->BackColor(), colores::Cian);
    QVERIFY(v->VentanaBloqueada && !v->CmdAceptar->isEnabled() && !v->CboMes->isEnabled() && v->CmdNuevo->isEnabled());
    QTRY_VERIFY(v->CmdCancelar->hasFocus());
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QCOMPARE(Estados(v), (QStringList{"Generado", "Generado", "No necesita"}));

    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->CboMes->currentIndex(), -1);
    QCOMPARE(Estados(v), (QStringList{"Generado", "Generado", "No necesita"}));
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccione el mes que desea exportar."});
  }

  // An older file of the name: replaced only when the user agrees; the
  // dialog cancelled writes nothing.
  void archivoExistente_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("reemplazo aceptado") << "si";
    QTest::newRow("reemplazo rechazado") << "no";
    QTest::newRow("diálogo cancelado") << "cancelado";
  }
  void archivoExistente() {
    QFETCH(QString, caso);
    BaseViva();
    const QString archivo = entorno_.Ruta("abril.con");
    if (caso != "cancelado") EscribirArchivo(archivo, "antiguo");
    FrmAdmHerExp* v = AbrirConMes("abril");
    respuestas::Si();
    respuestas::EncolarArchivo(caso == "cancelado" ? QString() : archivo);
    if (caso == "si") respuestas::Si(), respuestas::Aceptar();
    if (caso == "no") respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    if (caso != "cancelado") {
      QCOMPARE(TextosCuadros(respuestas::Mostrados()).at(1),
               QString("Exite un archivo de consolidación (AC) con el mismo nombre.\r(abril.con).\r¿Desea remplazar "
                       "el archivo existente?"));
    }
    if (caso == "si") {
      QCOMPARE(LeerArchivo(archivo), LeerArchivo(RutaBaseLocal()));
      return;
    }
    QCOMPARE(QFile::exists(archivo), caso == "no");
    if (caso == "no") QCOMPARE(LeerArchivo(archivo), QByteArray("antiguo"));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
  }

  // A failure at any file step of the export: the older file keeps its
  // bytes, the live database its data, and no success is shown.
  void fallaAlExportar_data() {
    QTest::addColumn<int>("paso");
    QTest::newRow("compactación") << int(PasoArchivo::Compactacion);
    QTest::newRow("copia") << int(PasoArchivo::Copia);
    QTest::newRow("comprobación") << int(PasoArchivo::Prueba);
    QTest::newRow("reemplazo") << int(PasoArchivo::Renombre);
  }
  void fallaAlExportar() {
    QFETCH(int, paso);
    BaseViva();
    const QString archivo = entorno_.Ruta("abril.con");
    EscribirArchivo(archivo, "antiguo");
    const QStringList datos = DatosSinUltimoUso();
    FijarFallaPaso([paso](PasoArchivo p, const QString&) { return int(p) == paso; });
    FrmAdmHerExp* v = AbrirConMes("abril");
    respuestas::Si();
    respuestas::EncolarArchivo(archivo);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const QString texto = respuestas::Mostrados().last().texto;
    QVERIFY2(texto.startsWith("El archivo de consolidación (AC) de abril no se exportó: falló " +
                              NombrePaso(PasoArchivo(paso)) + "."),
             qPrintable(texto));
    QVERIFY(texto.endsWith("El archivo abril.con existente se conservó sin cambios."));
    QCOMPARE(LeerArchivo(archivo), QByteArray("antiguo"));
    QCOMPARE(DatosSinUltimoUso(), datos);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QVERIFY(v->isEnabled());
  }

  // Closed-year mode: the closed year's file, stamped, copied as it is (its
  // free pages kept: no compaction), the live database untouched.
  void anioCerrado() {
    BaseViva();
    const QString cerrada = plataforma::RutaAplicacion("bdTalvo_2024.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), cerrada));
    apoyo::EjecutarEnArchivo(cerrada, {"UPDATE TblObservaciones SET ObsTxt = 'CERRADA' WHERE ObsId = 0",
                                       "INSERT INTO TblObservaciones (ObsId, ObsTxt) WITH RECURSIVE c(i) AS (SELECT "
                                       "1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000) SELECT i, printf('%0300d', "
                                       "i) FROM c",
                                       "DELETE FROM TblObservaciones WHERE ObsId > 0"});
    const qint64 tamano = QFile(cerrada).size();
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    GestionesCerradas = true;
    ArchivoGestion = "\\bdTalvo_2024.db;";
    FrmAdmHerExp* v = AbrirConMes("abril");
    const QString archivo = entorno_.Ruta("cerrada.con");
    Exportar(v, archivo);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("El archivo de consolidación (AC) de abril se exporto correctamente."));
    QCOMPARE(LeerArchivo(archivo), LeerArchivo(cerrada));
    QCOMPARE(QFile(cerrada).size(), tamano);
    QCOMPARE(ValorArchivo(archivo, "SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 0"), QString("CERRADA"));
    QVERIFY(ValorArchivo(archivo, "SELECT AdmUlt FROM TblAdministrativos")
                .startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
  }

  // "&Cancelar" in editing empties and locks the window without a question;
  // locked, it re-applies the stage's menu and closes.
  void cancelar() {
    BaseViva();
    FrmAdmHerExp* v = AbrirConMes("abril");
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->isVisible() && v->VentanaBloqueada);
    QCOMPARE(v->CboMes->count(), 0);
    QCOMPARE(v->TxtImm->text(), QString());
    QCOMPARE(v->VfxInd->Rows(), 0);
    QCOMPARE(ColorFondo(v->TxtGes), colores::SombraBoton);
    QVERIFY(!v->CboMes->isEnabled() && !v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());
    QVERIFY(entorno_.principal.llamadas.isEmpty());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(entorno_.principal.llamadas, QStringList{"Sexta"});
    QVERIFY(respuestas::Mostrados().isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerExp);

#include "tst_frm_adm_her_exp.moc"
