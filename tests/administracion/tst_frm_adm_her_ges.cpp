// The working-year window as a person uses it.
//
// Closed years ("AdmHerGesCer"): "&Nuevo" lists the closed years, each
// "Cerrada"; a click on a row shows whether its file is there; Delete on a
// row whose file is there asks twice, then the password, and moves the file
// into Seguridad ("Eliminada"). Insert on a row whose file is missing asks,
// then rebuilds the file from a backup the user picks ("Recuperada").
// "&Aceptar" on a chosen year asks and opens that year in place of the live
// database: the window locks and "&Cancelar" leaves the reports' menus. The
// keys act only on a clicked row.
//
// Opening ("AdmHerGesAbr"): "&Nuevo", the password, and the window shows the
// open year with its counts and the year to open; "&Aceptar" refuses while a
// closing report of the year is missing, informs, asks, forces a backup,
// asks once more and opens the next year: the restore copy and the closed
// year's file hold the year as it was, the live database holds the new year
// with the lots' balances carried.

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoAdministracion.h"
#include "administracion/FrmAdmHerGes.h"
#include "administracion/Gestiones.h"
#include "apoyo/ArchivoAlDia.h"
#include "apoyo/GeneradorVersiones.h"
#include "apoyo/TextosCaben.h"
#include "datos/GeneralEstado.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::TextosCuadros;

namespace {

// Facility 30105, user ANA, years 2022 and 2023 closed, 2024 open (GesId 3),
// one supply with a lot of 25 units, stage 8; no closing report yet.
void BaseViva() {
  QVERIFY(AbrirBaseLocal());
  Establecimiento("30105");
  Usuario(1, "ANA");
  InsertarFila("TblGestion", {{"GesId", 1},
                              {"GesNro", 2022},
                              {"GesDir", "\\bdTalvo_2022.db"},
                              {"GesFch", "2022-01-03"},
                              {"GesAct", 0},
                              {"GesMee", 11}});
  InsertarFila("TblGestion", {{"GesId", 2},
                              {"GesNro", 2023},
                              {"GesDir", "\\bdTalvo_2023.db"},
                              {"GesFch", "2023-01-02"},
                              {"GesAct", 0},
                              {"GesMee", 12}});
  InsertarFila("TblGestion",
               {{"GesId", 3}, {"GesNro", 2024}, {"GesDir", "0"}, {"GesFch", "2024-01-02"}, {"GesAct", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 10}, {"MvsTip", "INGRESO"}, {"NomNro", 1}});
  InsertarFila("TblSeleccion",
               {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "M1"}, {"SelNom", "PARACETAMOL"}, {"SelAct", 1}});
  InsertarFila("TblLotes", {{"LotId", 7},
                            {"LotNro", "L7"},
                            {"LotVto", "2026-05-31"},
                            {"LotCos", "0.5"},
                            {"LotAct", 1},
                            {"LotGen", 1},
                            {"LotNac", 1}});
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 10},
                                 {"SelId", 1},
                                 {"LotId", 7},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"MovFch", "2024-06-01"},
                                 {"MovEnt", 25}});
  InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 8}, {"RstFch", "2024-12-20"}});
  CerrarConexion();
  GestionActual = 2024;
}

void AgregarInforme(const QString& sql) {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(sql);
  CerrarConexion();
}

// The pointer moved over a control (its hint is set then).
void PasarPuntero(QWidget* control) {
  QMouseEvent mover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(control, &mover);
}

QString ValorViva(const QString& sql) { return apoyo::ValorArchivo(RutaBaseLocal(), sql); }

// A copy of the live database as it was while `anio` (GesId `id`) was open,
// with its closing reports, changed further by `cambios`: a backup of that
// year, or the year's own file.
void ArchivoGestionCerrada(const QString& ruta, int id, int anio, const QStringList& cambios = {}) {
  CrearRespaldo(ruta,
                QStringList{QStringLiteral("UPDATE TblGestion SET GesAct = (GesNro = %1)").arg(anio),
                            QStringLiteral("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 12, %1)").arg(id),
                            QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 12, %1)").arg(id),
                            QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (1, 4, %1)").arg(id)} +
                    cambios);
}

}  // namespace

class PruebaFrmAdmHerGes : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmHerGes> ventana_;

  FrmAdmHerGes* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmAdmHerGes>(clave); }

  // The closed years listed.
  FrmAdmHerGes* Cerradas() {
    FrmAdmHerGes* v = Abrir("AdmHerGesCer");
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    return v;
  }

  static void ClickFila(FrmAdmHerGes* v, int fila) {
    v->VfxGes->ShowCell(fila, 1);
    QApplication::processEvents();
    const QRect celda = v->VfxGes->visualRect(v->VfxGes->model()->index(fila, 1));
    QTest::mouseClick(v->VfxGes->viewport(), Qt::LeftButton, {}, celda.center());
  }

  // The opening window prepared: "&Nuevo" and the password.
  FrmAdmHerGes* Preparada() {
    FrmAdmHerGes* v = Abrir("AdmHerGesAbr");
    ResponderContrasena();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    VersionDatos = 1;
    CodigoEstablecimiento = "30105";
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    BaseViva();
  }
  void cleanup() { entorno_.Terminar(ventana_); }

  // Load: the captions and texts of each key, locked, and the texts fit.
  void carga() {
    FrmAdmHerGes* v = Abrir("AdmHerGesAbr");
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Abrir Gestión 2025"));
    QVERIFY(v->LblTex->text().startsWith("El Sistema TALVO creará una copia de la base de datos de la gestión 2024 "));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->TxtGes), colores::SombraBoton);
    PasarPuntero(v->CmdAceptar);
    QCOMPARE(v->CmdAceptar->toolTip(), QString("Abrir gestión 2025."));
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(),
             qPrintable(apoyo::DescribirCortados("AdmHerGesAbr", apoyo::TextosCortados(v))));
    // One window serves both keys: the other key opens only once it is gone.
    delete v;
    v = Abrir("AdmHerGesCer");
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Abrir Gestiones Cerradas"));
    PasarPuntero(v->CmdNuevo);
    QCOMPARE(v->CmdNuevo->toolTip(), QString("Habilitar ventana para abrir una gestión cerrada."));
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(),
             qPrintable(apoyo::DescribirCortados("AdmHerGesCer", apoyo::TextosCortados(v))));
  }

  // The closed years in the table's order, each "Cerrada" with its stored
  // counts; hints; the keys do nothing before a click; a click checks the
  // file; "&Cancelar" twice closes.
  void listaCerradas() {
    apoyo::EscribirArchivo(entorno_.Ruta("bdTalvo_2023.db"), "x");
    FrmAdmHerGes* v = Cerradas();
    QCOMPARE(v->VfxGes->Rows(), 3);
    QCOMPARE(v->VfxGes->TextMatrix(1, 1), QString("2022"));
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("Cerrada"));
    QCOMPARE(v->VfxGes->TextMatrix(1, 5), QString("11"));
    QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("Cerrada"));
    QCOMPARE(v->VfxGes->TextMatrix(2, 3), QString("02/01/2023"));
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->AyudaGrilla(2, 7), QString("2023"));
    QCOMPARE(v->AyudaGrilla(0, 3), QString());
    QCOMPARE(v->AyudaGrilla(0, 16), QString("Estradas registradas en la gestión."));
    // Before a click: Delete, Insert and "&Aceptar" refuse or do nothing.
    QTest::keyClick(v->VfxGes, Qt::Key_Delete);
    QTest::keyClick(v->VfxGes, Qt::Key_Insert);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccione la gestión que desea abrir."});
    ClickFila(v, 2);
    QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("Disponible"));
    QCOMPARE(v->TxtGes->text(), QString("Abrir gestión 2023 (Base de datos Disponible)"));
    ClickFila(v, 1);
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("NO encontrada"));
    QCOMPARE(v->TxtGes->text(), QString("Abrir gestión 2022 (Base de datos NO encontrada)"));
    // Delete on a missing file does nothing.
    QTest::keyClick(v->VfxGes, Qt::Key_Delete);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxGes->Rows(), 0);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(!ventana_ || !ventana_->isVisible());
  }

  void sinCerradas() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblGestion WHERE GesAct = 0");
    CerrarConexion();
    respuestas::Aceptar();
    FrmAdmHerGes* v = Cerradas();
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"El Sistema TALVO no tiene gestiones cerradas."});
    QCOMPARE(v->VfxGes->Rows(), 1);
    QVERIFY(!v->VentanaBloqueada);
  }

  // Delete: two questions, the password, the file moved into Seguridad; a
  // No at either question, or the password cancelled, changes nothing.
  void eliminar_data() {
    QTest::addColumn<int>("caso");
    QTest::newRow("eliminada") << 0;
    QTest::newRow("no a la primera") << 1;
    QTest::newRow("no a la segunda") << 2;
    QTest::newRow("contraseña cancelada") << 3;
    QTest::newRow("archivo desaparecido") << 4;
  }
  void eliminar() {
    QFETCH(int, caso);
    const QString archivo = entorno_.Ruta("bdTalvo_2023.db");
    apoyo::EscribirArchivo(archivo, "gestión 2023");
    FrmAdmHerGes* v = Cerradas();
    ClickFila(v, 2);
    if (caso == 1) {
      respuestas::No();
    } else if (caso == 2) {
      respuestas::Si();
      respuestas::No();
    } else {
      respuestas::Si();
      respuestas::Si();
      ResponderContrasena(caso == 3);
      if (caso != 3) respuestas::Aceptar();
    }
    // The file vanishes between the click and the deletion.
    if (caso == 4) QFile::remove(archivo);
    QTest::keyClick(v->VfxGes, Qt::Key_Delete);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.value(0), QString("¿Desea eliminar la base de datos de la gestión 2023?"));
    if (caso == 0) {
      QCOMPARE(textos.value(1), QString("¿Esta totalmente seguro de eliminar la base de datos de la gestión 2023?"));
      QCOMPARE(textos.value(2), QString("La base de datos se eliminó correctamente."));
      QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("Eliminada"));
      QCOMPARE(v->TxtGes->text(), QString("Abrir gestión 2023 (Base de datos Eliminada)"));
      QVERIFY(!QFileInfo::exists(archivo));
      const QStringList copias = CopiasSeguridad();
      QCOMPARE(copias.size(), 1);
      QVERIFY(copias[0].startsWith("bdTalvo_2023_") && copias[0].endsWith(".tlv"));
      QCOMPARE(apoyo::LeerArchivo(CarpetaSeguridad() + "/" + copias[0]), QByteArray("gestión 2023"));
      QCOMPARE(v->VfxGes->BackColorSel(), colores::GrisClaro);
      // A later click shows the file gone.
      ClickFila(v, 2);
      QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("NO encontrada"));
      return;
    }
    if (caso == 4) {
      QCOMPARE(textos.value(2),
               QString("La base de datos de la gestión 2023 no se encontró: no se eliminó ningún archivo."));
      QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("NO encontrada"));
      QCOMPARE(CopiasSeguridad(), QStringList());
      return;
    }
    QCOMPARE(apoyo::LeerArchivo(archivo), QByteArray("gestión 2023"));
    QCOMPARE(CopiasSeguridad(), QStringList());
    QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("Disponible"));
    // Cancelled password: the selection stays red and the keys wait for a click.
    QCOMPARE(v->VfxGes->BackColorSel(), caso == 3 ? colores::Rojo : colores::GrisClaro);
  }

  // While a closed year is consulted, Delete is refused.
  void eliminarEnGestionCerrada() {
    apoyo::EscribirArchivo(entorno_.Ruta("bdTalvo_2023.db"), "gestión 2023");
    FrmAdmHerGes* v = Cerradas();
    ClickFila(v, 2);
    GestionesCerradas = true;
    respuestas::Aceptar();
    QTest::keyClick(v->VfxGes, Qt::Key_Delete);
    GestionesCerradas = false;
    QVERIFY(
        TextosCuadros(respuestas::Mostrados())
            .value(0)
            .startsWith(
                "No se puede eliminar la base de datos de una gestión cerrada mientras se consulta una gestión cerrada."));
    QCOMPARE(apoyo::LeerArchivo(entorno_.Ruta("bdTalvo_2023.db")), QByteArray("gestión 2023"));
  }

  // Insert on a year whose file is missing: a question, then the backup
  // picked and checked. Each outcome leaves the
  // row chosen again (light grey); only a recovery changes its state, and
  // the rebuilt file is then found by a click and can be consulted. A row
  // naming the .mdb of an older installation finds the rebuilt .db.
  void recuperar_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("direccion");
    QTest::newRow("no a la pregunta") << "no"
                                      << "\\bdTalvo_2022.db";
    QTest::newRow("diálogo cancelado") << "cancelado"
                                       << "\\bdTalvo_2022.db";
    QTest::newRow("otro establecimiento") << "otro"
                                          << "\\bdTalvo_2022.db";
    QTest::newRow("actualización declinada") << "declinada"
                                             << "\\bdTalvo_2022.db";
    // A view of its own, made never to end, in place of a table the checks
    // read: refused unread, the window as before.
    QTest::newRow("vista recursiva") << "vista"
                                     << "\\bdTalvo_2022.db";
    QTest::newRow("recuperada") << "recuperada"
                                << "\\bdTalvo_2022.db";
    QTest::newRow("recuperada, fila de un mdb") << "recuperada"
                                                << "\\bdTalvo_2022.mdb";
  }
  void recuperar() {
    QFETCH(QString, caso);
    QFETCH(QString, direccion);
    const QString respaldo = entorno_.Ruta("Respaldo 2022.tlv");
    ArchivoGestionCerrada(respaldo, 1, 2022,
                          caso == "otro"        ? QStringList{"UPDATE TblAdministrativos SET AdmCod = '999'"}
                          : caso == "declinada" ? QStringList{"UPDATE TblAdministrativos SET AdmVer = 16"}
                          : caso == "vista"
                              ? QStringList{"DROP TABLE TblIMMs",
                                            "CREATE VIEW TblIMMs AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
                                            "SELECT i + 1 FROM c) SELECT i AS IMMId, 12 AS IMMNro, 1 AS GesId FROM c"}
                              : QStringList{});
    const QByteArray antes = apoyo::LeerArchivo(respaldo);
    AgregarInforme(QStringLiteral("UPDATE TblGestion SET GesDir = '%1' WHERE GesId = 1").arg(direccion));
    FrmAdmHerGes* v = Cerradas();
    ClickFila(v, 1);
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("NO encontrada"));
    if (caso == "no") {
      respuestas::No();
    } else {
      respuestas::Si();
      respuestas::EncolarArchivo(caso == "cancelado" ? QString() : respaldo);
      if (caso == "declinada") {
        respuestas::No();
      } else if (caso != "cancelado") {
        respuestas::Aceptar();
      }
    }
    QTest::keyClick(v->VfxGes, Qt::Key_Insert);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.value(0), QString("¿Desea recuperar la base de datos de la gestión 2022?"));
    QCOMPARE(respuestas::Mostrados().value(0).icono, plataforma::IconoCuadro::Pregunta);
    QCOMPARE(respuestas::Pendientes(), 0);
    QCOMPARE(v->VfxGes->BackColorSel(), colores::GrisClaro);
    QCOMPARE(apoyo::LeerArchivo(respaldo), antes);
    const QString anio = entorno_.Ruta("bdTalvo_2022.db");
    if (caso != "recuperada") {
      QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("NO encontrada"));
      QCOMPARE(v->TxtGes->text(), QString("Abrir gestión 2022 (Base de datos NO encontrada)"));
      QVERIFY(!QFileInfo::exists(anio));
      if (caso == "otro") {
        QCOMPARE(textos.value(1),
                 QString("El archivo no corresponde a este establecimiento de salud.\r(Respaldo 2022.tlv)."));
      }
      if (caso == "declinada") QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->VfxGes));
      if (caso == "vista") {
        QCOMPARE(textos.value(1),
                 QString("El archivo no es valido o esta dañado.\r(Respaldo 2022.tlv).\r\rEl archivo Respaldo 2022.tlv "
                         "no es válido: además de tablas simples contiene vistas, disparadores, tablas virtuales, "
                         "columnas calculadas o índices sobre expresiones, que el Sistema TALVO no lee."));
        QVERIFY(v->VfxGes->isEnabled());
        QVERIFY(!v->VentanaBloqueada);
      }
      return;
    }
    QCOMPARE(textos.mid(1), QStringList{"La base de datos se recuperó correctamente."});
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("Recuperada"));
    QCOMPARE(v->TxtGes->text(), QString("Abrir gestión 2022 (Base de datos Recuperada)"));
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    QCOMPARE(apoyo::ValorArchivo(anio, "SELECT GesNro FROM TblGestion WHERE GesAct = 1"), QString("2022"));
    // The live database still holds 2024 open and the row's own GesDir.
    QCOMPARE(ValorViva("SELECT GesDir FROM TblGestion WHERE GesId = 1"), direccion);
    ClickFila(v, 1);
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("Disponible"));
    respuestas::Limpiar();
    respuestas::Si(), respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).value(0),
             QString("¿Desea abrir la información de la gestión 2022?"));
    QVERIFY(GestionesCerradas);
    QCOMPARE(GestionActual, 2022);
  }

  // A closed year written by an older version of the system (data versions
  // 15 to 18, in that version's own layout, with the rows its upgrade
  // reshapes): Insert on its row recovers it from its backup, upgraded after
  // the question; the file then holds the current version, its kept sums
  // equal to its ledger and its lots' states by their balances; a click
  // finds it and "&Aceptar" consults it.
  void recuperarYConsultarArchivoAntiguo_data() {
    QTest::addColumn<int>("version");
    for (int v : {15, 16, 17, 18}) QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  void recuperarYConsultarArchivoAntiguo() {
    QFETCH(int, version);
    const QString respaldo = entorno_.Ruta("Respaldo 2014.tlv");
    QString error;
    QVERIFY2(apoyo::CrearArchivoVersion(respaldo, version, &error, true), qPrintable(error));
    apoyo::EjecutarEnArchivo(respaldo, {"UPDATE TblAdministrativos SET AdmCod = '30105'"});
    AgregarInforme(
        "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) "
        "VALUES (4, 2014, '\\bdTalvo_2014.mdb', '2014-01-02', 0)");
    FrmAdmHerGes* v = Cerradas();
    ClickFila(v, 3);
    QCOMPARE(v->VfxGes->TextMatrix(3, 1), QString("2014"));
    QCOMPARE(v->VfxGes->TextMatrix(3, 4), QString("NO encontrada"));
    respuestas::Si();
    respuestas::EncolarArchivo(respaldo);
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxGes, Qt::Key_Insert);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).mid(1),
             (QStringList{QStringLiteral("El archivo seleccionado no corresponde a la versión del Sistema TALVO.\r"
                                         "¿Desea que el Sistema TALVO actualice el archivo de la versión %1 a la 1?")
                              .arg(version),
                          "El archivo se actualizó a la versión 1 correctamente.",
                          "La base de datos se recuperó correctamente."}));
    QCOMPARE(v->VfxGes->TextMatrix(3, 4), QString("Recuperada"));
    const QString anio = entorno_.Ruta("bdTalvo_2014.db");
    QCOMPARE(apoyo::ValorArchivo(anio, "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
    QCOMPARE(apoyo::SumasDesacordes(anio), QString());
    QCOMPARE(apoyo::LotesDesacordes(anio), QString());
    ClickFila(v, 3);
    QCOMPARE(v->VfxGes->TextMatrix(3, 4), QString("Disponible"));
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).value(0),
             QString("¿Desea abrir la información de la gestión 2014?"));
    QVERIFY(GestionesCerradas);
    QCOMPARE(GestionActual, 2014);
    QCOMPARE(NombreEstablecimiento, QString("HOSPITAL 2014"));
  }

  // "&Aceptar" on a chosen closed year: the question, the file's checks,
  // then the year opened in place of the live database. Opened, the window
  // locks with "&Cancelar" yellow, which then closes it under the reports'
  // menus; a No gives "&Aceptar" back; a declined upgrade gives the grid the
  // focus; a refusal keeps the program on the live database with the row
  // still chosen.
  void consultar_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("abierta") << "abierta" << QStringList{}
                             << "La información de la gestión 2023 se abrió correctamente.\r\rNOTA:\rPara volver a la "
                                "gestión actual, debe salir del sistema he ingresar nuevamente.";
    QTest::newRow("no a la pregunta") << "no" << QStringList{} << "";
    QTest::newRow("sin la gestión abierta") << "rechazada" << QStringList{"UPDATE TblGestion SET GesAct = 0"}
                                            << "El archivo no contiene la gestión 2023.\r(\\bdTalvo_2023.db).";
    QTest::newRow("actualización declinada")
        << "declinada" << QStringList{"UPDATE TblAdministrativos SET AdmVer = 16"} << "";
    // Files whose every check passes but which the program could not read
    // as a year: refused before the checks, the program on the live
    // database and the window ready for another choice.
    QTest::newRow("sin una tabla que los chequeos no leen")
        << "rechazada" << QStringList{"DROP TABLE TblResponsables"}
        << "El archivo no es valido o esta dañado.\r(\\bdTalvo_2023.db).\r\rEl archivo bdTalvo_2023.db no es un "
           "archivo del Sistema TALVO de esta clase: no tiene la tabla TblResponsables.";
    QTest::newRow("un disparador que el programa dispararía")
        << "rechazada"
        << QStringList{"CREATE TRIGGER Ajeno AFTER UPDATE ON TblAdministrativos BEGIN DELETE FROM TblLotes; END"}
        << "El archivo no es valido o esta dañado.\r(\\bdTalvo_2023.db).\r\rEl archivo bdTalvo_2023.db no es válido: "
           "además de tablas simples contiene vistas, disparadores, tablas virtuales, columnas calculadas o índices "
           "sobre expresiones, que el Sistema TALVO no lee.";
    QTest::newRow("no encontrada") << "no encontrada" << QStringList{}
                                   << "La base de datos de la gestión 2022 no pudo ser encontrada.";
  }
  void consultar() {
    QFETCH(QString, caso);
    QFETCH(QStringList, cambios);
    QFETCH(QString, aviso);
    const QString archivo = entorno_.Ruta("bdTalvo_2023.db");
    ArchivoGestionCerrada(archivo, 2, 2023, cambios);
    const QByteArray antes = apoyo::LeerArchivo(archivo);
    FrmAdmHerGes* v = Cerradas();
    ClickFila(v, caso == "no encontrada" ? 1 : 2);
    if (caso == "no") {
      respuestas::No();
    } else if (caso == "no encontrada") {
      respuestas::Aceptar();
    } else {
      respuestas::Si();
      if (caso == "declinada") {
        respuestas::No();
      } else {
        respuestas::Aceptar();
      }
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(respuestas::Pendientes(), 0);
    if (caso != "no encontrada") QCOMPARE(textos.value(0), QString("¿Desea abrir la información de la gestión 2023?"));
    if (!aviso.isEmpty()) QCOMPARE(textos.last(), aviso);
    if (caso == "abierta") {
      QVERIFY(GestionesCerradas);
      QCOMPARE(GestionActual, 2023);
      QCOMPARE(NivelRestriccion, 12);
      QVERIFY(AbrirBaseLocal());
      QCOMPARE(ValorSql("SELECT GesNro FROM TblGestion WHERE GesAct = 1").toInt(), 2023);
      CerrarConexion();
      QVERIFY(v->VentanaBloqueada);
      QCOMPARE(ColorFondo(v->TxtGes), colores::Cian);
      QVERIFY(!v->VfxGes->isEnabled());
      QVERIFY(!v->CmdAceptar->isEnabled());
      QVERIFY(!v->CmdNuevo->isEnabled());
      QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
      QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
      entorno_.principal.llamadas.clear();
      QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
      QVERIFY(!ventana_ || !ventana_->isVisible());
      QCOMPARE(entorno_.principal.llamadas, QStringList{"Decimasegunda"});
      return;
    }
    // Still on the live database, the window ready for another choice.
    QVERIFY(!GestionesCerradas);
    QVERIFY(ArchivoGestion.isEmpty());
    QCOMPARE(GestionActual, 2024);
    QCOMPARE(apoyo::LeerArchivo(archivo), antes);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->VfxGes->BackColorSel(), colores::GrisClaro);
    if (caso == "no") {
      QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
      QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    }
    if (caso == "declinada") QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->VfxGes));
  }

  // The preparation after the password: the two rows and the hidden lots.
  void preparacion() {
    FrmAdmHerGes* v = Preparada();
    QCOMPARE(v->TxtGes->text(), QString(" Abrir gestión 2025"));
    QCOMPARE(v->VfxGes->Rows(), 3);
    QCOMPARE(v->VfxGes->TextMatrix(1, 0), QString("3"));
    QCOMPARE(v->VfxGes->TextMatrix(1, 2), QString("\\bdTalvo_2024.db"));
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("Abierta"));
    QCOMPARE(v->VfxGes->TextMatrix(1, 5), QString("1"));
    QCOMPARE(v->VfxGes->TextMatrix(2, 0), QString("4"));
    QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("Por abrir"));
    QCOMPARE(v->VfxInv->Rows(), 2);
    QCOMPARE(v->VfxInv->TextMatrix(1, 7), QString("25"));
    QVERIFY(!v->VfxInv->isVisible());
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    // "&Cancelar" asks nothing and empties the grids.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(v->VfxGes->Rows(), 0);
    QCOMPARE(v->VfxInv->Rows(), 0);
    QVERIFY(v->VentanaBloqueada);
  }

  // Every stop before the opening, in one window as a person tries again:
  // each missing report in order, a No at each question, the backup dialog
  // cancelled, the replacement declined, the cancellation confirmed; the
  // live database keeps its rows throughout. Then the opening itself.
  void paradasYApertura() {
    FrmAdmHerGes* v = Preparada();
    auto intentar = [&](const QStringList& esperados) {
      const int desde = respuestas::Mostrados().size();
      QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      QCOMPARE(TextosCuadros(respuestas::Mostrados()).mid(desde), esperados);
      QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
      QVERIFY(v->CmdAceptar->isEnabled());
    };
    const QString info =
        "Es importante que sepa que al abrir la gestión 2025 se borraran todos los saldos de las distribuciones (Saldo "
        "Variable).\rEsto debido a que se debe inventariar todos los suministros existentes en el Establecimiento de "
        "Salud.\rUna vez regularizados los saldos se podrán realizar distribuciones en la nueva gestión.";
    const QString p1 = "¿Desea abrir la Gestión 2025?";
    const QString p2 = "¿Esta totalmente seguro de abrir la gestión 2025?";
    const QString p3 =
        "Antes de abrir la gestión 2025 es necesario que guarde un Back Up del Sistema TALVO.\r¿Desea "
        "guardar un Back Up del Sistema TALVO?";
    const QString guardado = "El Back Up antes de abrir gestión 2025 se guardó correctamente.";
    const QString p9 = "¿Desea continuar abriendo la gestión 2025?";
    const QString p9b = "¿Esta seguro que desea cancelar la apertura de la gestión 2025?";

    respuestas::Aceptar();
    intentar({"No se puede abrir la gestión 2025 sin generar el (IMM) de diciembre."});
    AgregarInforme("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 12, 3)");
    respuestas::Aceptar();
    intentar({"No se puede abrir la gestión 2025 sin generar el (REPES) de diciembre."});
    AgregarInforme("INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 12, 3)");
    respuestas::Aceptar();
    intentar({"No se puede abrir la gestión 2025 sin generar el (CPT) del cuarto trimestre."});
    AgregarInforme("INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (1, 4, 3)");
    const QStringList vivaCompleta = apoyo::VolcadoBase();
    respuestas::Aceptar(), respuestas::No();
    intentar({info, p1});
    respuestas::Aceptar(), respuestas::Si(), respuestas::No();
    intentar({info, p1, p2});
    respuestas::Aceptar(), respuestas::Si(), respuestas::Si(), respuestas::No();
    intentar({info, p1, p2, p3});
    respuestas::Aceptar(), respuestas::Si(), respuestas::Si(), respuestas::Si(), respuestas::EncolarArchivo("");
    intentar({info, p1, p2, p3});
    QCOMPARE(respuestas::Dialogos().value(0).propuesta, QString("AntesAbrirGestión-2025_ES-30105"));
    QCOMPARE(respuestas::Dialogos().value(0).titulo, QString("Guardar Back Up (Sistema TALVO)"));
    QVERIFY(!v->BackUpGuardado());
    QCOMPARE(CopiasSeguridad(), QStringList());
    // A backup saved, then the cancellation confirmed.
    const QString elegido = entorno_.Ruta("antes.tlv");
    respuestas::Aceptar(), respuestas::Si(), respuestas::Si(), respuestas::Si(), respuestas::EncolarArchivo(elegido);
    respuestas::Aceptar(), respuestas::No(), respuestas::Si();
    intentar({info, p1, p2, p3, guardado, p9, p9b});
    QVERIFY(v->BackUpGuardado());
    // Declining to replace it goes on with the earlier backup: No, then No, opens.
    QCOMPARE(apoyo::VolcadoBase(), vivaCompleta);
    const QByteArray antes = apoyo::LeerArchivo(RutaBaseLocal());
    respuestas::Limpiar();
    respuestas::Aceptar(), respuestas::Si(), respuestas::Si(), respuestas::Si(), respuestas::EncolarArchivo(elegido);
    respuestas::No();                    // do not replace antes.tlv
    respuestas::No(), respuestas::No();  // not continue? not cancel: it opens
    respuestas::Aceptar();               // opened
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.mid(4),
             (QStringList{"Exite un Back Up con el mismo nombre.\r(antes.tlv).\r¿Desea remplazar el Back "
                          "Up existente?",
                          p9, p9b, "La gestión 2025 se abrió correctamente."}));

    // The four files hold 2024 open, as the live database was.
    for (const QString& archivo : {elegido, CarpetaSeguridad() + "/bdTalvoAntesAbrir2025_ES-30105.tlv",
                                   RutaBaseRespaldo(), entorno_.Ruta("bdTalvo_2024.db")}) {
      QCOMPARE(apoyo::ValorArchivo(archivo, "SELECT GesNro FROM TblGestion WHERE GesAct = 1"), QString("2024"));
      QCOMPARE(apoyo::ValorArchivo(archivo, "SELECT count(*) FROM TblMovimiento"), QString("1"));
    }
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), antes);
    // The live database: 2025 open, the lot carried, stage 9.
    QCOMPARE(GestionActual, 2025);
    QCOMPARE(NivelRestriccion, 9);
    QCOMPARE(
        ValorViva("SELECT group_concat(GesNro || ':' || GesAct || ':' || GesDir) FROM TblGestion WHERE GesId >= 3"),
        QString("2024:0:\\bdTalvo_2024.db,2025:1:0"));
    QCOMPARE(ValorViva("SELECT MvsId || '|' || MovPos || '|' || MovSdo || '|' || MovVal || '|' || MovFch "
                       "FROM TblMovimiento"),
             QString("20|25|25|12.5|2024-12-31"));
    QCOMPARE(ValorViva("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), QString("9"));
    QCOMPARE(v->VfxGes->TextMatrix(1, 4), QString("Cerrada"));
    QCOMPARE(v->VfxGes->TextMatrix(2, 4), QString("Abierta"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->TxtGes), colores::Cian);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
  }

  // The forced backup failing at its safety copy or at the chosen file: the
  // step said, no backup counted, nothing opened.
  void backUpFallido_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("que");
    QTest::newRow("copia de seguridad") << "bdTalvoAntesAbrir2025_ES-30105.tlv"
                                        << "la copia en la carpeta Seguridad";
    QTest::newRow("archivo elegido") << "antes.tlv"
                                     << "la copia en ";
  }
  void backUpFallido() {
    QFETCH(QString, archivo);
    QFETCH(QString, que);
    AgregarInforme("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 12, 3)");
    AgregarInforme("INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 12, 3)");
    AgregarInforme("INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (1, 4, 3)");
    FrmAdmHerGes* v = Preparada();
    FijarFallaPaso([archivo](PasoArchivo paso, const QString& ruta) {
      return paso == PasoArchivo::Renombre && ruta.endsWith(archivo);
    });
    respuestas::Aceptar(), respuestas::Si(), respuestas::Si(), respuestas::Si();
    respuestas::EncolarArchivo(entorno_.Ruta("antes.tlv"));
    respuestas::Aceptar();
    const QStringList antes = apoyo::VolcadoBase();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    FijarFallaPaso({});
    const QString fallo = TextosCuadros(respuestas::Mostrados()).last();
    QVERIFY2(fallo.startsWith("No se pudo guardar el Back Up antes de abrir la gestión 2025: " + que),
             qPrintable(fallo));
    QVERIFY(fallo.endsWith("La gestión no se abrió."));
    QVERIFY(!v->BackUpGuardado());
    QVERIFY(!QFileInfo::exists(entorno_.Ruta("antes.tlv")));
    QVERIFY(!QFileInfo::exists(RutaBaseRespaldo()));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
  }

  // A failure after the backup, at the closed year's file or in the
  // transaction, says what failed and leaves the live database as it was.
  void aperturaFallida_data() {
    QTest::addColumn<bool>("archivo");
    QTest::newRow("archivo de la gestión") << true;
    QTest::newRow("etapa 9") << false;
  }
  void aperturaFallida() {
    QFETCH(bool, archivo);
    AgregarInforme("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 12, 3)");
    AgregarInforme("INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 12, 3)");
    AgregarInforme("INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (1, 4, 3)");
    if (!archivo)
      AgregarInforme("CREATE TRIGGER falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'x'); END");
    FrmAdmHerGes* v = Preparada();
    if (archivo) {
      FijarFallaPaso([](PasoArchivo paso, const QString& ruta) {
        return paso == PasoArchivo::Renombre && ruta.endsWith("bdTalvo_2024.db");
      });
    }
    respuestas::Aceptar(), respuestas::Si(), respuestas::Si(), respuestas::Si();
    respuestas::EncolarArchivo(entorno_.Ruta("antes.tlv"));
    respuestas::Aceptar(), respuestas::Si(), respuestas::Aceptar();
    const QStringList antes = apoyo::VolcadoBase();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    FijarFallaPaso({});
    const QString fallo = TextosCuadros(respuestas::Mostrados()).last();
    QVERIFY2(fallo.startsWith(archivo ? "No se pudo abrir la gestión 2025: la base de datos de la gestión 2024 "
                                        "(bdTalvo_2024.db): falló el reemplazo del archivo."
                                      : "No se pudo abrir la gestión 2025."),
             qPrintable(fallo));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(GestionActual, 2024);
    QCOMPARE(NivelRestriccion, 6);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerGes);
#include "tst_frm_adm_her_ges.moc"
