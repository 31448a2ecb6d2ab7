// The start: the first opening of the live database in a run. It removes
// what copies cut short left (never a user's file nor a safety copy), and it
// reads every page of the live file only when the file is not as the last
// clean exit left it, checked; a file damaged since is still found and the
// restore offered.

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <csignal>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fallas.h"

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
#include "datos/UnidadTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/CarpetaEnUso.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The user "nobody", whom the tests become where root would be let through.
constexpr uid_t kNadie = 65534;

}  // namespace

class PruebaInicioBase : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // A path as lstat sees it (kind and permissions, owner, size, time of the
  // last change of its bytes), with the hash of a regular file's bytes. A
  // FIFO is never opened.
  QString EstadoEntrada(const QString& ruta) const {
    struct stat datos {};
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0) return ruta + ": no existe";
    QString estado = QStringLiteral("%1: %2 %3 %4 %5.%6")
                         .arg(ruta)
                         .arg(datos.st_mode, 0, 8)
                         .arg(datos.st_uid)
                         .arg(datos.st_size)
                         .arg(datos.st_mtim.tv_sec)
                         .arg(datos.st_mtim.tv_nsec);
    if (S_ISREG(datos.st_mode)) {
      estado += ' ' + QCryptographicHash::hash(apoyo::LeerArchivo(ruta), QCryptographicHash::Sha256).toHex();
    }
    return estado;
  }

  // The folder and everything in it: what a start refused must not change.
  QStringList EstadoCarpeta(QString carpeta = {}) const {
    if (carpeta.isEmpty()) carpeta = entorno_.Carpeta();
    QStringList estado{EstadoEntrada(carpeta)};
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) estado << EstadoEntrada(it.next());
    estado.sort();
    return estado;
  }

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
  // does every byte of the folder. The lock is on the folder itself, so no
  // file in it matters: an old ".talvo.bloqueo" of any kind (a file, a
  // read-only one, a link, a folder, a FIFO, one nobody may read, another
  // user's, one deleted and replaced while the first program runs) lets the
  // first program take the folder at once and refuses the second at once,
  // and it is left as it is. The lock goes with the first program when it
  // is killed: a start then works, and removes what it left.
  void segundoInicioEnCarpetaEnUso_data() {
    QTest::addColumn<QString>("bloqueo");
    QTest::newRow("sin archivo de bloqueo") << "ninguno";
    QTest::newRow("archivo") << "archivo";
    QTest::newRow("de solo lectura") << "solo lectura";
    QTest::newRow("enlace simbólico") << "enlace";
    QTest::newRow("carpeta") << "carpeta";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("ilegible (modo 000)") << "ilegible";
    QTest::newRow("de otro usuario (modo 0600)") << "otro usuario";
    QTest::newRow("borrado y reemplazado") << "reemplazado";
  }
  void segundoInicioEnCarpetaEnUso() {
    QFETCH(QString, bloqueo);
    const bool root = ::geteuid() == 0;
    if (bloqueo == "otro usuario" && !root) QSKIP("solo root puede dejar en la carpeta un archivo de otro usuario");
    QVERIFY(CrearBaseLocal(RutaBaseLocal()));
    const QString ruta = entorno_.Ruta(".talvo.bloqueo");
    const QByteArray nativa = QFile::encodeName(ruta);
    if (bloqueo == "archivo" || bloqueo == "reemplazado") apoyo::EscribirArchivo(ruta, "");
    if (bloqueo == "solo lectura" || bloqueo == "ilegible" || bloqueo == "otro usuario") {
      apoyo::EscribirArchivo(ruta, "");
      QVERIFY(::chmod(nativa.constData(), bloqueo == "solo lectura" ? 0444 : bloqueo == "ilegible" ? 0 : 0600) == 0);
    }
    if (bloqueo == "enlace") QVERIFY(QFile::link("bdTalvoDis.db", ruta));
    if (bloqueo == "carpeta") QVERIFY(QDir().mkdir(ruta));
    if (bloqueo == "fifo") QVERIFY(::mkfifo(nativa.constData(), 0644) == 0);
    // Permissions hold root back from nothing: the first program then runs
    // as another user (nobody), who may write in the folder, and the file
    // belongs to yet another.
    const bool comoOtro = root && (bloqueo == "ilegible" || bloqueo == "otro usuario");
    if (comoOtro) {
      QVERIFY(::chown(QFile::encodeName(entorno_.Carpeta()).constData(), kNadie, kNadie) == 0);
      if (bloqueo == "otro usuario") QVERIFY(::chown(nativa.constData(), kNadie - 1, kNadie - 1) == 0);
    }

    plataforma::SoltarCarpetaAplicacion();
    int aviso[2];
    QVERIFY(::pipe(aviso) == 0);
    const pid_t primero = ::fork();
    QVERIFY(primero >= 0);
    if (primero == 0) {
      if (comoOtro && (::setgroups(0, nullptr) != 0 || ::setgid(kNadie) != 0 || ::setuid(kNadie) != 0)) ::_exit(2);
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
    // The first program takes the folder at once: it waits for nothing.
    pollfd espera{aviso[0], POLLIN, 0};
    QCOMPARE(::poll(&espera, 1, 10000), 1);
    char tomada = 0;
    QCOMPARE(::read(aviso[0], &tomada, 1), ssize_t(1));
    ::close(aviso[0]);
    QCOMPARE(int(tomada), 1);

    if (bloqueo == "reemplazado") {
      QVERIFY(QFile::remove(ruta));
      apoyo::EscribirArchivo(ruta, "otro");
    }
    const QStringList restos{".archivo-12-3.recibido", ".bdRespaldo.db.copiando"};
    for (const QString& nombre : restos) apoyo::EscribirArchivo(entorno_.Ruta(nombre), "en uso");
    const QString dejado = EstadoEntrada(ruta);
    const QStringList antes = EstadoCarpeta();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"El Sistema TALVO ya está abierto con esta misma carpeta de datos (" +
                         QDir::toNativeSeparators(entorno_.Carpeta()) +
                         "). Use la ventana que ya está abierta, o ciérrela antes de volver a abrir el Sistema "
                         "TALVO."});
    QCOMPARE(EstadoCarpeta(), antes);

    matar();
    respuestas::Limpiar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QCOMPARE(respuestas::Mostrados().size(), 0);
    for (const QString& nombre : restos) QVERIFY2(!QFile::exists(entorno_.Ruta(nombre)), qPrintable(nombre));
    QCOMPARE(EstadoEntrada(ruta), dejado);
  }

  // A folder the program cannot lock for another reason than a program
  // holding it, or cannot write in, is said at the start, naming the folder
  // and why, and the program ends without a byte of the folder changed (its
  // log included). Root is held back by no permission: the start then runs
  // as another user; a read-only disk is a read-only mount of the folder,
  // in a mount namespace of the start's own.
  void carpetaInutilizable_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    const QString bloqueo =
        "El Sistema TALVO no puede usar la carpeta de datos (%1): no se pudo comprobar que ningún otro programa la "
        "esté usando.\r\r";
    const QString escritura = "El Sistema TALVO no puede guardar información en la carpeta de datos (%1).\r\r";
    const QString permiso = "No tiene permiso para usar el archivo o su carpeta.";
    QTest::newRow("sin permiso para abrirla") << "sin acceso" << bloqueo + permiso;
    QTest::newRow("sin permiso para escribir") << "sin escritura" << escritura + permiso;
    QTest::newRow("inmutable") << "inmutable" << escritura + permiso;
    QTest::newRow("montada de solo lectura") << "montaje" << escritura + "El disco es de solo lectura.";
  }
  void carpetaInutilizable() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    const bool root = ::geteuid() == 0;
    QVERIFY(CrearBaseLocal(RutaBaseLocal()));
    const QByteArray carpeta = QFile::encodeName(entorno_.Carpeta());
    std::unique_ptr<fallas::CarpetaSoloLectura> inmutable;
    if (caso == "inmutable") {
      if (!root) QSKIP("solo root puede marcar una carpeta como inmutable");
      inmutable = std::make_unique<fallas::CarpetaSoloLectura>(entorno_.Carpeta());
      if (!inmutable->activa()) QSKIP("el sistema de archivos no permite una carpeta inmutable aquí");
    }
    const QStringList antes = EstadoCarpeta();
    // The permissions: as root, those of the others, for the start runs as
    // another user then.
    if (caso == "sin acceso") QVERIFY(::chmod(carpeta.constData(), root ? 0700 : 0) == 0);
    if (caso == "sin escritura") QVERIFY(::chmod(carpeta.constData(), root ? 0755 : 0555) == 0);

    plataforma::SoltarCarpetaAplicacion();
    int tubo[2];
    QVERIFY(::pipe(tubo) == 0);
    // The start in a process of its own: the texts it showed, through the
    // pipe, and whether it ended the program.
    const auto iniciar = [&tubo] {
      respuestas::Limpiar();
      respuestas::Aceptar();
      bool terminado = false;
      try {
        AbrirBaseLocal();
      } catch (const plataforma::ProgramaTerminado&) {
        terminado = true;
      }
      QByteArray textos;
      QDataStream salida(&textos, QIODevice::WriteOnly);
      salida << apoyo::TextosCuadros(respuestas::Mostrados());
      return ::write(tubo[1], textos.constData(), size_t(textos.size())) == textos.size() && terminado;
    };
    int estado = 0;
    if (caso == "montaje") {
      estado = fallas::EnMontajeSoloLectura(entorno_.Carpeta(), iniciar);
    } else if (caso == "inmutable") {
      // Root itself is refused: the start runs here.
      estado = iniciar() ? 0 : 1;
    } else {
      estado = apoyo::SinPrivilegios([&] { return iniciar() ? 0 : 1; });
    }
    ::close(tubo[1]);
    QByteArray leido;
    char bloque[4096];
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;) leido.append(bloque, int(n));
    ::close(tubo[0]);
    if (caso.startsWith("sin ")) QVERIFY(::chmod(carpeta.constData(), 0700) == 0);
    if (estado == fallas::kSinDiscoPequeno) QSKIP("el sistema no permite montar aquí una carpeta de solo lectura");
    QStringList textos;
    QDataStream entrada(leido);
    entrada >> textos;
    QCOMPARE(textos, QStringList{mensaje.arg(QDir::toNativeSeparators(entorno_.Carpeta()))});
    QCOMPARE(estado, 0);
    inmutable.reset();
    QCOMPARE(EstadoCarpeta(), antes);
  }
  // The folder moved while the program runs (renamed by hand, another
  // program's folder moved into its name): the program holds the folder it
  // started with, but opens its files by name. The next opening of the
  // database, save, settings write or exit copy writes nothing under the
  // name, whatever is there now (a new folder where another program made
  // its database, another facility's folder, nothing), says so and ends;
  // the moved folder keeps every byte. A folder that is not there is not
  // made again.
  void carpetaMovidaDuranteLaEjecucion_data() {
    QTest::addColumn<QString>("enSuNombre");  // what is put under the name
    QTest::addColumn<QString>("accion");
    for (const char* enSuNombre : {"carpeta nueva", "otra carpeta", "nada"}) {
      for (const char* accion : {"apertura", "guardado", "ajustes", "copia de salida"}) {
        QTest::addRow("%s, %s", enSuNombre, accion) << enSuNombre << accion;
      }
    }
  }
  void carpetaMovidaDuranteLaEjecucion() {
    QFETCH(QString, enSuNombre);
    QFETCH(QString, accion);
    const QString carpeta = entorno_.Ruta("talvo");
    const QString movida = entorno_.Ruta("talvo movida");
    qputenv("TALVO_CARPETA", QFile::encodeName(carpeta));
    // The start of a new installation makes the folder and its database.
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblAdministrativos SET AdmCod = 'PROPIO'");
    CerrarConexion();
    QVERIFY(QFile::exists(carpeta + "/bdTalvoDis.db"));

    QVERIFY(QDir().rename(carpeta, movida));
    if (enSuNombre == "carpeta nueva") {
      // Another program started on the name and made its database there.
      QVERIFY(QDir().mkdir(carpeta));
      QVERIFY(CrearBaseLocal(carpeta + "/bdTalvoDis.db"));
    } else if (enSuNombre == "otra carpeta") {
      const QString otra = entorno_.Ruta("otro establecimiento");
      QVERIFY(QDir().mkdir(otra));
      QVERIFY(CrearBaseLocal(otra + "/bdTalvoDis.db"));
      apoyo::EscribirArchivo(otra + "/talvo.conf", "[Regional]\nIdioma=es_BO\n");
      QVERIFY(QDir().rename(otra, carpeta));
    }
    const QStringList antesNombre = EstadoCarpeta(carpeta);
    const QStringList antesMovida = EstadoCarpeta(movida);

    respuestas::Aceptar();
    if (accion == "apertura") {
      QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AbrirBaseLocal());
    } else if (accion == "guardado") {
      QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, UnidadTrabajo::Ejecutar([] {
                                 EjecutarSql("UPDATE TblAdministrativos SET AdmCod = 'AJENO'");
                               }));
    } else if (accion == "ajustes") {
      QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, plataforma::AplicarFormatoRegional());
    } else {
      QString motivo;
      QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, RespaldarBaseViva(&motivo));
    }
    // The windows closing as the program ends build paths into the folder
    // again: the program ends without a second box.
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, plataforma::RutaAplicacion("talvo.conf"));
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"La carpeta de datos del Sistema TALVO (" + QDir::toNativeSeparators(carpeta) +
                         ") se movió o se reemplazó mientras el sistema estaba abierto. El Sistema TALVO se cerrará "
                         "sin guardar nada en esa carpeta; vuelva a abrirlo con la carpeta de datos en su lugar."});
    QCOMPARE(EstadoCarpeta(carpeta), antesNombre);
    QCOMPARE(EstadoCarpeta(movida), antesMovida);
    QCOMPARE(apoyo::ValorArchivo(movida + "/bdTalvoDis.db", "SELECT AdmCod FROM TblAdministrativos"),
             QString("PROPIO"));
  }

  // A live file that another folder's program can reach by another name (a
  // symbolic link to that folder's file, or a second hard link of it) would
  // be written by two programs, each under its own folder's lock: the
  // start refuses it, saying why and how to give the folder a file of its
  // own (the link's file named, the folder named), and touches nothing of
  // either folder.
  void baseVivaConOtroNombre_data() {
    QTest::addColumn<QString>("enlace");
    // %1 the live file, %2 its folder, %3 the file a symbolic link points to.
    QTest::addColumn<QString>("motivo");
    QTest::newRow("enlace simbólico")
        << "simbólico"
        << "El archivo %1 es un enlace simbólico al archivo %3, que otro programa podría estar usando con otra carpeta "
           "de datos: dos programas que escriben en un mismo archivo lo dañan. No se modificó nada.\r\rPara que esta "
           "carpeta tenga su propio archivo, cierre el Sistema TALVO, borre el enlace bdTalvoDis.db (el archivo %3 no "
           "se borra) y copie ese archivo en la carpeta %2 con el nombre bdTalvoDis.db.";
    QTest::newRow("enlace duro")
        << "duro"
        << "El archivo %1 tiene también otro nombre (un enlace duro), con el que otro programa podría estar usándolo "
           "desde otra carpeta de datos: dos programas que escriben en un mismo archivo lo dañan. No se modificó "
           "nada.\r\rPara que esta carpeta tenga su propio archivo, cierre el Sistema TALVO, haga una copia de "
           "bdTalvoDis.db en la carpeta %2 (por ejemplo con Copiar y Pegar), borre bdTalvoDis.db (el otro nombre "
           "conserva el archivo) y dele a la copia el nombre bdTalvoDis.db.";
  }
  void baseVivaConOtroNombre() {
    QFETCH(QString, enlace);
    QFETCH(QString, motivo);
    const QString otra = entorno_.Ruta("otra carpeta");
    QVERIFY(QDir().mkdir(otra));
    QVERIFY(CrearBaseLocal(otra + "/bdTalvoDis.db"));
    const QByteArray viva = QFile::encodeName(RutaBaseLocal());
    const QByteArray destino = QFile::encodeName(otra + "/bdTalvoDis.db");
    QCOMPARE(enlace == "simbólico" ? ::symlink(destino.constData(), viva.constData())
                                   : ::link(destino.constData(), viva.constData()),
             0);
    const QStringList antes = EstadoCarpeta();
    const QString texto = "No se pudo abrir la base de datos del Sistema TALVO.\r\r" +
                          motivo.arg(QDir::toNativeSeparators(RutaBaseLocal()),
                                     QDir::toNativeSeparators(entorno_.Carpeta()),
                                     QDir::toNativeSeparators(QDir(otra).canonicalPath() + "/bdTalvoDis.db"));

    respuestas::Aceptar();
    QVERIFY(!AbrirBaseLocal());
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{texto});
    QCOMPARE(EstadoCarpeta(), antes);
  }

  // Only the start of a new installation makes the live database: one
  // removed later in the run is not made again empty, and the restore
  // questions follow.
  void baseVivaBorradaDuranteLaEjecucion() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(QFile::remove(RutaBaseLocal()));
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("La base de datos del Sistema TALVO esta dañada\r"));
    QVERIFY(!QFile::exists(RutaBaseLocal()));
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
