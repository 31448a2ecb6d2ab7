// The main window as a frame: its fixed normal size, what a change of its
// state does to the active working window and to the menu, the refusal of
// every close, the status menu on its background, the help entry and the
// exit through "Sali&r" with the restore copy of the live database.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "apoyo/SentenciasVistas.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Sql.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/MenuEmergente.h"
#include "shell/ApoyoMdi.h"

namespace respuestas = plataforma::respuestas;
using namespace apoyo_mdi;

namespace {

// Rows of a table in a database file, read on a connection of its own.
int ContarFilas(const QString& archivo, const QString& tabla) {
  int n = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prueba_copia");
    db.setDatabaseName(archivo);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("SELECT COUNT(*) FROM " + tabla) && q.next()) n = q.value(0).toInt();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase("prueba_copia");
  return n;
}

void Esperar() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

namespace {

// The first of the two restore questions of a damaged live database.
const QString kPreguntaRestaurar = QStringLiteral(
    "La base de datos del Sistema TALVO esta dañada\r¿Desea restaurar el Sistema TALVO con la información guardada "
    "hasta la última vez que cerro el sistema?");

}  // namespace

class PruebaFrmMdi : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

 private slots:
  void init() { entorno_.Iniciar(11); }
  void cleanup() { entorno_.Terminar(); }

  void tamanoNormalFijo_data() {
    QTest::addColumn<bool>("reciente");
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("Windows reciente") << true << QSize(15450 / 15, 10350 / 15);
    QTest::newRow("Windows 5.10") << false << QSize(15330 / 15, 685);
  }
  // The first showing applies the stage's profile and the normal picture;
  // a drag of the border at normal size snaps back.
  void tamanoNormalFijo() {
    QFETCH(bool, reciente);
    QFETCH(QSize, tamano);
    WindowsReciente = reciente;
    FrmMdi* mdi = NuevaPrincipal();
    QCOMPARE(mdi->WindowState(), 0);
    QCOMPARE(mdi->frameGeometry().size(), tamano);
    QCOMPARE(mdi->Fondo(), QStringLiteral("Mdi.jpg"));
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO - [Usuario:ANA]"));
    QCOMPARE(mdi->PicSho->height(), 1);
    mdi->resize(600, 400);
    Esperar();
    QCOMPARE(mdi->frameGeometry().size(), tamano);
  }

  // Maximising with a working window active: the window turns normal at
  // 15300 x 9890 twips, the picture changes and the profile comes back.
  void maximizarConVentanaActiva() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->Accion("MnuAlmEnt")->trigger();
    QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
    QMdiSubWindow* hija = mdi->Area->currentSubWindow();
    QVERIFY(hija && hija->isMaximized());
    mdi->showMaximized();
    Esperar();
    QCOMPARE(mdi->WindowState(), 2);
    QCOMPARE(mdi->Fondo(), QStringLiteral("MdiMax.jpg"));
    QVERIFY(!hija->isMaximized());
    QCOMPARE(hija->size(), QSize(1020, 659));
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    // A child maximised by the user in a maximised frame returns to normal.
    hija->showMaximized();
    Esperar();
    QVERIFY(!hija->isMaximized());
    QCOMPARE(hija->size(), QSize(1020, 659));
  }

  // Back to normal: with a working window active it is maximised, the
  // caption is "TALVO" and the top menus go off; with none, the profile.
  void restaurarANormal() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    Esperar();
    mdi->Accion("MnuAlmEnt")->trigger();
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    mdi->showNormal();
    Esperar();
    QCOMPARE(mdi->WindowState(), 0);
    QCOMPARE(mdi->Fondo(), QStringLiteral("Mdi.jpg"));
    QVERIFY(mdi->Area->currentSubWindow()->isMaximized());
    QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO"));
    QCOMPARE(mdi->frameGeometry().size(), FrmMdi::TamanoNormal());

    mdi->Area->closeAllSubWindows();
    Esperar();
    mdi->showMaximized();
    Esperar();
    mdi->showNormal();
    Esperar();
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO - [Usuario:ANA]"));
  }

  // Minimising changes nothing; restoring runs the rule again.
  void minimizarYRestaurar() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->Accion("MnuAlmEnt")->trigger();
    OpcionActual = "AlmEnt";
    mdi->showMinimized();
    Esperar();
    QCOMPARE(mdi->WindowState(), 1);
    QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
    QCOMPARE(OpcionActual, QStringLiteral("AlmEnt"));
    mdi->showMaximized();
    Esperar();
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
  }

  // Every close asked of the frame is refused, silently.
  void cierreRechazado() {
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(!mdi->close());
    QVERIFY(mdi->isVisible());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  void menuDelFondo_data() {
    QTest::addColumn<int>("boton");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("abre");
    QTest::newRow("derecho") << int(Qt::RightButton) << int(Qt::NoModifier) << true;
    QTest::newRow("derecho con Shift") << int(Qt::RightButton) << int(Qt::ShiftModifier) << true;
    QTest::newRow("derecho con Ctrl") << int(Qt::RightButton) << int(Qt::ControlModifier) << true;
    QTest::newRow("izquierdo") << int(Qt::LeftButton) << int(Qt::NoModifier) << false;
  }
  // A right click on the background pops the status menu, loaded with the
  // context "Fondo" and the database open, and closes the connection
  // afterwards; other buttons pop nothing.
  void menuDelFondo() {
    QFETCH(int, boton);
    QFETCH(int, modificadores);
    QFETCH(bool, abre);
    FrmMdi* mdi = NuevaPrincipal();
    namespace menus = plataforma::respuestasMenu;
    menus::Activar();
    menus::Limpiar();
    if (abre) menus::Descartar();
    QTest::mousePress(mdi->Area->viewport(), Qt::MouseButton(boton), Qt::KeyboardModifiers(modificadores),
                      QPoint(200, 200));
    const QList<menus::MenuMostrado> mostrados = menus::Mostrados();
    const QStringList inesperados = menus::Inesperados();
    const int pendientes = menus::Pendientes();
    menus::Limpiar();
    menus::Desactivar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join("\n")));
    QCOMPARE(pendientes, 0);
    QCOMPARE(mostrados.size(), abre ? 1 : 0);
    if (abre) {
      QCOMPARE(mostrados[0].menu, QStringLiteral("MnuDer"));
      QCOMPARE(mostrados[0].posicion, mdi->Area->viewport()->mapToGlobal(QPoint(200, 200)));
      QVERIFY2(mostrados[0].contenido.join("\n").contains("Conexión activa (Servidor Local)"),
               qPrintable(mostrados[0].contenido.join("\n")));
      QCOMPARE(ContextoMenu, QStringLiteral("Fondo"));
      QVERIFY(!ConexionActiva.isOpen());
    }
  }

  // An item of the status menu that names a window opens it from the main
  // window, which first gives up its top menus.
  void menuDelFondoAbreVentana() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    QApplication::processEvents();
    namespace menus = plataforma::respuestasMenu;
    menus::Activar();
    menus::Limpiar();
    menus::Elegir("MnuDerUsu");
    QTest::mousePress(mdi->Area->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    const QStringList inesperados = menus::Inesperados();
    menus::Limpiar();
    menus::Desactivar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join("\n")));
    QCOMPARE(ClavesAbiertas(mdi), QStringList{"AdmRegUsu"});
    QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
  }

  // The help entry shows the page of the key held and leaves the menus.
  void entradaDeAyuda() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->Accion("MnuAyuAyu")->trigger();
    FrmAyuMod* ayuda = FrmAyuMod::Abierta();
    QVERIFY(ayuda && ayuda->isVisible());
    QVERIFY(ayuda->parentWidget() == nullptr);
    QCOMPARE(ayuda->Pagina().toString(), QStringLiteral("qrc:/recursos/Ayuda/Mdi.htm"));
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
  }

  // The main window's state as the shared connection reads it: kept open
  // while the frame is maximised.
  void estadoParaLaConexion() {
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(!ConexionActiva.isOpen());
    mdi->showMaximized();
    Esperar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(ConexionActiva.isOpen());
  }

  void salirNo() {
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    respuestas::No();
    mdi->Accion("MnuSal")->trigger();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().first().texto, QStringLiteral("¿Esta seguro que desea salir?"));
    QVERIFY(respuestas::Mostrados().first().pregunta);
    QVERIFY(!QFile::exists(RutaBaseRespaldo()));
  }

  // Yes: the restore copy is written (replacing an older one) and the
  // program ends.
  void salirSiEscribeRespaldo_data() {
    QTest::addColumn<bool>("habiaCopia");
    QTest::newRow("sin copia anterior") << false;
    QTest::newRow("con copia anterior") << true;
  }
  void salirSiEscribeRespaldo() {
    QFETCH(bool, habiaCopia);
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    if (habiaCopia) apoyo::EscribirArchivo(RutaBaseRespaldo(), "copia vieja");
    // Last written a while ago, as when a person leaves the program.
    apoyo::EnvejecerArchivo(RutaBaseLocal());
    respuestas::Si();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, mdi->MnuSal_Click());
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), apoyo::LeerArchivo(RutaBaseLocal()));
    // The exit copy checked every page: the next run's start does not read
    // them again.
    OlvidarProbadas();
    OlvidarAperturas();
    apoyo::SentenciasVistas vistas;
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(vistas.Con("quick_check").isEmpty());
  }

  // The copy is taken with the connection closed, even when the maximised
  // frame keeps it open, so the copy holds what was written.
  void respaldoConConexionAbierta() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    Esperar();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TABLE TblPruebaRespaldo (Id INTEGER)");
    EjecutarSql("INSERT INTO TblPruebaRespaldo (Id) VALUES (?)", {7});
    CerrarConexion();
    QVERIFY(ConexionActiva.isOpen());
    QVERIFY(mdi->RespaldarBase());
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(ContarFilas(RutaBaseRespaldo(), "TblPruebaRespaldo"), 1);
  }

  // A copy that fails leaves the old restore copy whole, says why, and the
  // exit still ends the program.
  void respaldoFallido_data() {
    QTest::addColumn<bool>("sinBaseViva");
    QTest::newRow("no se puede escribir") << false;
    QTest::newRow("no hay base viva") << true;
  }
  void respaldoFallido() {
    QFETCH(bool, sinBaseViva);
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    apoyo::EscribirArchivo(RutaBaseRespaldo(), "copia vieja");
    if (sinBaseViva) {
      QVERIFY(QFile::remove(RutaBaseLocal()));
    } else {
      // Where the new copy would be written, something that is no file.
      QVERIFY(QDir(entorno_.Carpeta()).mkdir(".bdRespaldo.db.copiando"));
    }
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, mdi->MnuSal_Click());
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(respuestas::Mostrados()[1].texto.startsWith("No se pudo actualizar la copia de respaldo"));
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), QByteArray("copia vieja"));
  }

  // A damaged live database never replaces the restore copy: the exit says
  // so, keeps the old copy byte for byte, asks the restore questions and
  // ends the program (answered No, nothing else changes).
  void respaldoConBaseDanada_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("cortada un byte") << "byte";
    QTest::newRow("cortada una página") << "pagina";
    QTest::newRow("cabecera en ceros") << "ceros";
    QTest::newRow("páginas rotas") << "paginas";
  }
  void respaldoConBaseDanada() {
    QFETCH(QString, caso);
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(mdi->RespaldarBase());
    const QByteArray copia = apoyo::LeerArchivo(RutaBaseRespaldo());
    QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    QVERIFY(viva.size() > 8192);
    if (caso == "byte") viva.chop(1);
    if (caso == "pagina") viva.chop(4096);
    if (caso == "ceros") viva.replace(0, 100, QByteArray(100, '\0'));
    if (caso == "paginas") {
      for (int i = 4096 + 100; i < viva.size(); ++i) viva[i] = char(0xA5);
    }
    apoyo::EscribirArchivo(RutaBaseLocal(), viva);

    respuestas::Si();
    respuestas::Aceptar();
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, mdi->MnuSal_Click());
    QCOMPARE(respuestas::Mostrados().size(), 3);
    QCOMPARE(respuestas::Mostrados()[1].icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(respuestas::Mostrados()[1].texto,
             QStringLiteral("No se pudo actualizar la copia de respaldo de la base de datos.\r\rLa base de datos del "
                            "Sistema TALVO está dañada. La copia de respaldo anterior se conservó sin cambios."));
    QCOMPARE(respuestas::Mostrados()[2].texto, kPreguntaRestaurar);
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), copia);
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
    QVERIFY(!QFile::exists(plataforma::RutaAplicacion("bdTalvoDis.cierre")));
  }
};

REGISTRAR_PRUEBA(PruebaFrmMdi);
#include "tst_frm_mdi.moc"
