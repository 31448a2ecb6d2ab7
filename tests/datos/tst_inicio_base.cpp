// The start: the first opening of the live database in a run. It removes
// what copies cut short left (never a user's file nor a safety copy), and it
// reads every page of the live file only when the file is not as the last
// clean exit left it, checked; a file damaged since is still found and the
// restore offered.

#include <QDir>
#include <QDirIterator>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>

#include "apoyo/PaginasSqlite.h"
#include "datos/AvisoErrorBase.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/SentenciasVistas.h"
#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/RestosCopias.h"
#include "datos/Sql.h"
#include "plataforma/CarpetaEnUso.h"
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
    QTest::newRow("base nueva") << ".bdTalvoDis.db.nueva"
                                << "archivo" << true;
    QTest::newRow("archivo recibido") << ".archivo-12-3.recibido"
                                      << "archivo" << true;
    QTest::newRow("registro de un archivo recibido") << ".archivo-12-3.recibido-wal"
                                                     << "archivo" << true;
    QTest::newRow("compactación de la base viva") << "bdTalvoDisTem.db"
                                                  << "archivo" << true;
    QTest::newRow("compactación de otra base") << ".bdTalvo_2024.db.imagen.compactando"
                                               << "archivo" << true;
    QTest::newRow("copia de restauración a prueba") << ".bdRespaldo.db.prueba"
                                                    << "archivo" << true;
    QTest::newRow("copia de restauración en camino") << ".bdTalvoDis.db.restaurando"
                                                     << "archivo" << true;
    QTest::newRow("diario apartado") << ".bdRespaldo.db-journal.reemplazado"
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

  // A scratch file outside the program's folders (an image beside the
  // backup the user chose) is in the record of those under way while it is
  // written: after a kill the start removes it, and only a scratch file of
  // that record.
  void restosAnotados() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    const QString elegida = entorno_.Ruta("usb");
    QVERIFY(QDir().mkpath(elegida));
    const QString imagen = elegida + "/.Respaldo.tlv.imagen";
    const QString ajeno = elegida + "/notas.txt";
    {
      // The kill: the object that would take it out of the record never
      // goes.
      auto* anotado = new RestoAnotado(imagen);
      Q_UNUSED(anotado);
      auto* otro = new RestoAnotado(ajeno);
      Q_UNUSED(otro);
    }
    apoyo::EscribirArchivo(imagen, "a medias");
    apoyo::EscribirArchivo(imagen + "-journal", "a medias");
    apoyo::EscribirArchivo(ajeno, "del usuario");

    NuevaEjecucion();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(!QFile::exists(imagen));
    QVERIFY(!QFile::exists(imagen + "-journal"));
    QCOMPARE(apoyo::LeerArchivo(ajeno), QByteArray("del usuario"));
    QVERIFY(!QFile::exists(entorno_.Ruta("bdEnCurso.reg")));
  }

  // A second program started on the folder another one works in says so
  // and ends before it touches anything: the first one's scratch files (a
  // file from outside as the gate received it, a copy under way) stay, as
  // does every byte of the folder. The lock goes with the first program
  // when it is killed: a start then works, and removes what it left.
  void segundoInicioEnCarpetaEnUso() {
    QVERIFY(CrearBaseLocal(RutaBaseLocal()));
    plataforma::SoltarCarpetaAplicacion();
    int aviso[2];
    QVERIFY(::pipe(aviso) == 0);
    const pid_t primero = ::fork();
    QVERIFY(primero >= 0);
    if (primero == 0) {
      const char tomada = plataforma::TomarCarpetaAplicacion() == plataforma::UsoCarpeta::Propia ? 1 : 0;
      if (::write(aviso[1], &tomada, 1) != 1) ::_exit(2);
      for (;;) ::pause();
    }
    struct Matar {
      pid_t hijo;
      void operator()() {
        if (hijo <= 0) return;
        ::kill(hijo, SIGKILL);
        int estado = 0;
        while (::waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
        }
        hijo = 0;
      }
      ~Matar() { (*this)(); }
    } matar{primero};
    ::close(aviso[1]);
    char tomada = 0;
    QCOMPARE(::read(aviso[0], &tomada, 1), ssize_t(1));
    ::close(aviso[0]);
    QCOMPARE(int(tomada), 1);

    const QStringList restos{".archivo-12-3.recibido", ".bdRespaldo.db.copiando"};
    for (const QString& nombre : restos) apoyo::EscribirArchivo(entorno_.Ruta(nombre), "en uso");
    const auto contenido = [this] {
      QStringList archivos;
      QDirIterator it(entorno_.Carpeta(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString ruta = it.next();
        archivos << ruta + ": " + QString::fromLatin1(apoyo::LeerArchivo(ruta).toHex()) + " " +
                        it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
      }
      archivos.sort();
      return archivos;
    };
    const QStringList antes = contenido();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"El Sistema TALVO ya está abierto con esta misma carpeta de datos (" +
                         QDir::toNativeSeparators(entorno_.Carpeta()) +
                         "). Use la ventana que ya está abierta, o ciérrela antes de volver a abrir el Sistema "
                         "TALVO."});
    QCOMPARE(contenido(), antes);

    matar();
    respuestas::Limpiar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QCOMPARE(respuestas::Mostrados().size(), 0);
    for (const QString& nombre : restos) QVERIFY2(!QFile::exists(entorno_.Ruta(nombre)), qPrintable(nombre));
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

  // Damage that a failing disk leaves in place after a clean exit, the time
  // of change kept: the start does not read every page and does not see it,
  // but the exit copy checks the copy it wrote, whole, every time. A damaged
  // page of a table, an entry of the ledger's index by date naming another
  // movement (which SQLite's quick check passes): the restore copy keeps its
  // bytes, the clean exit's record goes, and the restore questions follow.
  void danoEnSuLugarTrasCierreLimpio_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("página de TblPacientes") << "pacientes";
    QTest::newRow("entrada de IxMovimientoFecha") << "indice";
  }
  void danoEnSuLugarTrasCierreLimpio() {
    QFETCH(QString, caso);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacAct) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM c WHERE i < 600) SELECT i, printf('NOMBRE %0040d', i), 'APELLIDO', 1 FROM c");
    EjecutarSql(
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg) "
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
        "SELECT i, 1, 1, 1, 0, 1, printf('2025-%02d-01', i % 12 + 1), i, 0, 0, 0 FROM c");
    CerrarConexion();
    SalirLimpio();
    const QString viva = RutaBaseLocal();
    const QByteArray copia = apoyo::LeerArchivo(RutaBaseRespaldo());
    const QDateTime hora = QFileInfo(viva).lastModified();
    if (caso == "pacientes") {
      const QList<int> paginas = apoyo::PaginasDeTabla(viva, "TblPacientes");
      QVERIFY(paginas.size() > 4);
      QFile f(viva);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.seek(qint64(paginas.at(3) - 1) * 4096));
      QVERIFY(f.write(QByteArray(4096, char(0xA5))) == 4096);
    } else {
      QVERIFY(apoyo::DesacordarArbol(viva, "IxMovimientoFecha",
                                     "UPDATE TblMovimiento SET MovFch = CASE MovId WHEN 20 THEN '2025-10-01' "
                                     "ELSE '2025-09-01' END WHERE MovId IN (20, 21)"));
    }
    {
      QFile f(viva);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }
    const QByteArray danada = apoyo::LeerArchivo(viva);

    // The next run: the start says nothing, a few lists are read.
    NuevaEjecucion();
    apoyo::SentenciasVistas vistas;
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(vistas.Con("quick_check").size(), 0);
    QCOMPARE(ValorSql("SELECT count(*) FROM TblAdministrativos").toInt(), 1);
    CerrarConexion();
    // Its exit.
    QString motivo;
    bool vivaDanada = false;
    QVERIFY(!RespaldarBaseViva(&motivo, &vivaDanada));
    QVERIFY(vivaDanada);
    QCOMPARE(motivo, QString("La base de datos del Sistema TALVO está dañada."));
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), copia);
    QVERIFY(!QFile::exists(entorno_.Ruta("bdTalvoDis.cierre")));
    QVERIFY(HayDanoBase());
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AtenderDanoBase());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Critico);
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("La base de datos del Sistema TALVO esta dañada\r"));
    QCOMPARE(apoyo::LeerArchivo(viva), danada);
  }

  // A page the login reads damaged after a clean exit: the first read of it
  // answers "damaged", and that leads to the restore questions (not to a
  // message at every start); agreed to, the restore copy comes back.
  void danoLeidoAlIngresar() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    SalirLimpio();
    const QString viva = RutaBaseLocal();
    const QByteArray copia = apoyo::LeerArchivo(RutaBaseRespaldo());
    const QDateTime hora = QFileInfo(viva).lastModified();
    const QList<int> paginas = apoyo::PaginasDeTabla(viva, "TblGestion");
    QVERIFY(!paginas.isEmpty() && paginas[0] > 1);
    {
      QFile f(viva);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.seek(qint64(paginas[0] - 1) * 4096));
      QVERIFY(f.write(QByteArray(4096, char(0xA5))) == 4096);
      QVERIFY(f.flush());
      QVERIFY(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }

    NuevaEjecucion();
    apoyo::SentenciasVistas vistas;
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(vistas.Con("quick_check").size(), 0);
    try {
      ValorSql("SELECT a.GesNro FROM TblGestion AS a ORDER BY GesId DESC");
      QFAIL("la lectura de una página dañada terminó");
    } catch (const ErrorBaseDatos& e) {
      QVERIFY(HayDanoBase());
      QVERIFY(!QFile::exists(entorno_.Ruta("bdTalvoDis.cierre")));
      respuestas::Si();
      respuestas::Si();
      respuestas::Aceptar();
      QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, MostrarErrorBase(e));
    }
    QCOMPARE(respuestas::Mostrados().size(), 3);
    const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*.db"});
    QCOMPARE(apartados.size(), 1);
    QVERIFY(respuestas::Mostrados().last().texto.startsWith(
        "La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.\r\r"));
    QVERIFY(
        respuestas::Mostrados().last().texto.contains(" se guardó aparte como " + apartados[0] + " en la carpeta "));
    QCOMPARE(apoyo::LeerArchivo(viva), copia);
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
