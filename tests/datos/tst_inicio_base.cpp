// The start: the first opening of the live database in a run. It removes
// what copies cut short left (never a user's file nor a safety copy), and it
// reads every page of the live file only when the file is not as the last
// clean exit left it, checked; a file damaged since is still found and the
// restore offered.

#include <QDir>
#include <QFile>

#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "apoyo/SentenciasVistas.h"
#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"

namespace respuestas = plataforma::respuestas;

class PruebaInicioBase : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The exit as "Sali&r" makes it: the exit copy (which checks every page
  // of the live file), then the clean exit's record. The file was last
  // written a while before, as it is when a person leaves the program.
  void SalirLimpio() {
    apoyo::EnvejecerArchivo(RutaBaseLocal());
    QString motivo;
    QVERIFY2(RespaldarBaseViva(&motivo), qPrintable(motivo));
    RegistrarCierreLimpio();
  }

  // A new run of the program: nothing of this one is remembered.
  static void NuevaEjecucion() {
    OlvidarProbadas();
    OlvidarAperturas();
  }

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // What copies cut short leave beside their targets in the application
  // folder and in Seguridad goes at the start; anything else stays.
  void restosDeCopias_data() {
    QTest::addColumn<QString>("nombre");  // in the application folder
    QTest::addColumn<QString>("tipo");    // archivo, carpeta, enlace
    QTest::addColumn<bool>("borrado");
    QTest::newRow("copia de la salida") << ".bdRespaldo.db.copiando"
                                        << "archivo" << true;
    QTest::newRow("imagen") << ".bdTalvoDis.db.imagen"
                            << "archivo" << true;
    QTest::newRow("diario de una imagen") << ".bdTalvoDis.db.imagen-journal"
                                          << "archivo" << true;
    QTest::newRow("registro de una imagen") << ".bdTalvo_2024.db.imagen-wal"
                                            << "archivo" << true;
    QTest::newRow("base nueva de una imagen") << ".bdTalvoDis.db.imagen.nueva"
                                              << "archivo" << true;
    QTest::newRow("imagen en Seguridad") << "Seguridad/.Respaldo 2024.tlv.imagen"
                                         << "archivo" << true;
    QTest::newRow("copia de seguridad") << "Seguridad/Respaldo 2024.tlv"
                                        << "archivo" << false;
    QTest::newRow("copia de restauración") << "bdRespaldo.db"
                                           << "archivo" << false;
    QTest::newRow("sin punto delante") << "bdTalvoDis.db.imagen"
                                       << "archivo" << false;
    QTest::newRow("otro final") << ".notas.imagen.txt"
                                << "archivo" << false;
    QTest::newRow("solo el final") << ".imagen"
                                   << "archivo" << false;
    QTest::newRow("en una subcarpeta") << "Seguridad/viejas/.x.db.imagen"
                                       << "archivo" << false;
    QTest::newRow("carpeta") << ".x.db.imagen"
                             << "carpeta" << false;
    QTest::newRow("enlace") << ".x.db.imagen"
                            << "enlace" << false;
  }
  void restosDeCopias() {
    QFETCH(QString, nombre);
    QFETCH(QString, tipo);
    QFETCH(bool, borrado);
    const QString ruta = entorno_.Ruta(nombre);
    QVERIFY(QDir().mkpath(QFileInfo(ruta).absolutePath()));
    const QString usuario = entorno_.Ruta("notas.txt");
    apoyo::EscribirArchivo(usuario, "del usuario");
    if (tipo == "archivo") apoyo::EscribirArchivo(ruta, "restos");
    if (tipo == "carpeta") QVERIFY(QDir().mkdir(ruta));
    if (tipo == "enlace") QVERIFY(QFile::link(usuario, ruta));
    QVERIFY(CrearBaseLocal(RutaBaseLocal()));
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QCOMPARE(QFileInfo(ruta).exists() || QFileInfo(ruta).isSymLink(), !borrado);
    QCOMPARE(apoyo::LeerArchivo(usuario), QByteArray("del usuario"));
  }

  // Only the start removes them: a copy under way later in the run (a
  // safety copy is written on a thread of its own while the window works
  // on the database) keeps its scratch file.
  void copiaEnCursoNoSeBorra() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    const QString imagen = entorno_.Ruta("Seguridad/.copia.tlv.imagen");
    QVERIFY(QDir().mkpath(entorno_.Ruta("Seguridad")));
    apoyo::EscribirArchivo(imagen, "en curso");
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QCOMPARE(apoyo::LeerArchivo(imagen), QByteArray("en curso"));
  }

  // Every page is read, and the kept sums' totals summed against every
  // ledger row, at the start unless the file is as the last clean exit
  // recorded it.
  void comprobacionAlIniciar_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("completa");
    QTest::newRow("tras un cierre limpio") << "limpio" << false;
    QTest::newRow("sin cierre limpio") << "sin cierre" << true;
    QTest::newRow("escrita tras el cierre") << "escrita" << true;
    QTest::newRow("escrita, sin moverse de tamaño ni de hora") << "misma hora" << true;
    QTest::newRow("cambiada por una copia igual") << "reemplazada" << true;
    QTest::newRow("diario de un corte al lado") << "diario" << true;
    QTest::newRow("registro ajeno") << "ajeno" << true;
  }
  void comprobacionAlIniciar() {
    QFETCH(QString, caso);
    QFETCH(bool, completa);
    const QString viva = RutaBaseLocal();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    if (caso != "sin cierre") SalirLimpio();
    if (caso == "escrita" || caso == "misma hora") {
      const QDateTime hora = QFileInfo(viva).lastModified();
      QVERIFY(AbrirBaseLocal());
      EjecutarSql("UPDATE TblAdministrativos SET AdmCod = '999999'");
      CerrarConexion();
      // Only SQLite's change counter tells this state from the recorded one.
      if (caso == "misma hora") {
        QFile f(viva);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(hora, QFileDevice::FileModificationTime));
      }
    }
    if (caso == "reemplazada") {
      // The same bytes and time of change: only the file on the disk is
      // another.
      const QString copia = entorno_.Ruta("copia.db");
      QVERIFY(QFile::copy(viva, copia));
      {
        QFile f(copia);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QFileInfo(viva).lastModified(), QFileDevice::FileModificationTime));
      }
      QVERIFY(QFile::remove(viva));
      QVERIFY(QFile::rename(copia, viva));
    }
    if (caso == "diario")
      QVERIFY(apoyo::DejarCambiosPendientes(viva, "UPDATE TblAdministrativos SET AdmCod = 'x'", false));
    if (caso == "ajeno")
      apoyo::EscribirArchivo(entorno_.Ruta("bdTalvoDis.cierre"), "talvo-cierre-limpio 1 0 0 0 0 0 0\n");

    NuevaEjecucion();
    apoyo::SentenciasVistas vistas;
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QCOMPARE(vistas.Con("quick_check").size(), completa ? 1 : 0);
    QCOMPARE(vistas.Con("SUM(KmsFil)").isEmpty(), !completa);
  }

  // The promise kept: a live file whose pages broke after a clean exit is
  // found at the next start, and the restore is offered. The pages broken
  // are of the second half of the file, past the table list, which the
  // opening reads anyway: only the page check finds them.
  void danoTrasCierreLimpio() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    SalirLimpio();
    QByteArray datos = apoyo::LeerArchivo(RutaBaseLocal());
    const int pagina = 4096;
    QVERIFY(datos.size() >= 8 * pagina);
    for (int i = datos.size() / 2 / pagina * pagina; i < datos.size(); ++i) datos[i] = char(0xA5);
    apoyo::EscribirArchivo(RutaBaseLocal(), datos);

    NuevaEjecucion();
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), datos);
  }

  // The record holds only a state that the full check saw: after a write
  // that no check has seen, recording the exit removes the old record.
  void registroSoloDeLoComprobado() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    SalirLimpio();
    QVERIFY(QFile::exists(entorno_.Ruta("bdTalvoDis.cierre")));
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblAdministrativos SET AdmCod = '999999'");
    CerrarConexion();
    RegistrarCierreLimpio();
    QVERIFY(!QFile::exists(entorno_.Ruta("bdTalvoDis.cierre")));
  }
};

REGISTRAR_PRUEBA(PruebaInicioBase);
#include "tst_inicio_base.moc"
