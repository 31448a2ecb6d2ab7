// The restore's file steps, below the window: the restored database must
// pass what its opening checks on the very file that takes the live
// database's place, keeps the permissions of the file it replaces, and a
// restore cut short by a kill is finished or undone at the next start.
//
// The restore keeps the database it replaces under a second name until the
// restored one has been read back (facility, a real user, the values held
// in memory). A program killed in between leaves both files; the next start
// reads the restored database back as the restore does and keeps it, or
// puts the previous one back, and one message says which and where the
// previous data are. A program killed before the swap leaves the live file
// under two names (or, where the file system has no second names, beside
// its copy byte for byte): the second goes and nothing is set aside.
//
// The previous data set aside at that start are named even when the start
// is killed right after the set-aside; a set-aside that fails says so, with
// why and where the data are, and the next start tries it again without
// saying again what was said.
//
// A restore refused at its read-back whose undo fails leaves the refused
// database live: the next start reads the live file back, whatever its
// device and inode, and puts the previous data back before anything else
// when it is refused or missing, keeping it under a name of its own and
// saying where each is; a file that reads back (a backup copied in by hand)
// stays live and the start says where the previous data are. An undo killed
// before its message is said by the next start.

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

#include "ApoyoAdministracion.h"
#include "administracion/BackUpSistema.h"
#include "datos/ArchivosRevisados.h"
#include "datos/ConexionRetenida.h"
#include "datos/Fallas.h"
#include "apoyo/SinEnlacesDuros.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::LeerArchivo;

namespace {

const QString kInicio = "El Sistema TALVO se cerró mientras abría un Back Up.";
const QString kAntes = "La información que el Sistema TALVO tenía antes de abrir un Back Up";
const QString kReintento = "; el Sistema TALVO volverá a intentar guardarla aparte la próxima vez que se abra.";
const QString kReposicion = "Sistema TALVO volverá a intentar ponerla en uso la próxima vez que se abra.";
// What such a message adds where the program then ends.
const QString kCierre = "\r\rEl Sistema TALVO se cerrará.";
const QString kRepuesta =
    "La información de un Back Up que se abrió no se pudo usar y se deshizo su apertura: el Sistema TALVO tiene otra "
    "vez la información que tenía antes, en el archivo bdTalvoDis.db de la carpeta ";
// What that start says of a live file that reads back in place of the
// refused one (%1 the folder), before the name the previous data were set
// aside as.
const QString kEnUso =
    "La información de un Back Up que se abrió no se pudo usar, pero el archivo bdTalvoDis.db que está ahora en la "
    "carpeta %1 se comprobó y quedó en uso. La información que el Sistema TALVO tenía antes de abrir ese Back Up";
const QString kSinUsuario = "DELETE FROM TblUsuarios WHERE UsuId > 0";

mode_t Permisos(const QString& ruta) {
  struct stat datos {};
  return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? mode_t(datos.st_mode & 0777) : mode_t(0);
}

// The files of the application folder set aside under a name of their own:
// the previous data, or with `rechazadas` the refused databases.
QStringList Apartadas(const QString& carpeta, bool rechazadas = false) {
  return QDir(carpeta).entryList({rechazadas ? "bdTalvoDis.rechazada-*.db" : "bdTalvoDis.anterior-*.db"},
                                 QDir::Files | QDir::Hidden);
}

// The undo's rename onto the live database and, with `apartado`, the
// set-aside of the previous data, failing.
void FallarDeshacer(bool apartado) {
  FijarFallaPaso([apartado](PasoArchivo paso, const QString& ruta) {
    return (paso == PasoArchivo::Renombre && ruta == RutaBaseLocal()) || (apartado && paso == PasoArchivo::Apartado);
  });
}

}  // namespace

class PruebaRestauracion : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;

  // The backup read through the gate and restored, as the window does it,
  // with a safety copy in Seguridad.
  static bool Restaurar(const QString& archivo, FallaArchivo* falla) {
    Respaldo respaldo;
    if (LeerRespaldo(archivo, VersionDatos, &respaldo) != EstadoRespaldo::Aceptado) return false;
    return RestaurarRespaldo(respaldo, VersionDatos, "2.0.0", CarpetaSeguridad() + "/prueba_bdSeg.tlv", falla);
  }

  // A new run of the program: nothing of the killed one is remembered, and
  // nobody has logged in yet.
  static void NuevaEjecucion() {
    OlvidarProbadas();
    OlvidarAperturas();
    UsuarioActual = 0;
    NombreUsuario.clear();
  }

  // The live database as a start leaves it (the states of its lots set),
  // its bytes in `viva`; then a restore of `archivo` killed once it has
  // swapped the files, or, with `antesDelCambio`, at the rename that would
  // put the backup in place. The database it replaces is kept.
  static void CortarRestauracion(const QString& archivo, bool antesDelCambio, QByteArray* viva) {
    VivaTrasInicio(viva);
    QVERIFY(fallas::MorirTras([&] {
      if (antesDelCambio) {
        FijarFallaPaso([](PasoArchivo paso, const QString& ruta) {
          if (paso == PasoArchivo::Renombre && ruta == RutaBaseLocal()) std::raise(SIGKILL);
          return false;
        });
      }
      FallaArchivo falla;
      Restaurar(archivo, &falla);
    }));
    QVERIFY(QFile::exists(RutaBaseAnterior()));
  }

  // The live database's bytes as a start leaves it (the states of its lots
  // set).
  static void VivaTrasInicio(QByteArray* viva) {
    NuevaEjecucion();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    *viva = LeerArchivo(RutaBaseLocal());
    LiberarConexion();
  }

  // A backup nobody can enter (`archivo`), restored as the window restores
  // it, over the live database as a start leaves it (its bytes in `viva`):
  // the read-back refuses it.
  static void RechazarEnVentana(const QString& archivo, QByteArray* viva) {
    VivaTrasInicio(viva);
    FallaArchivo falla;
    QVERIFY2(Restaurar(archivo, &falla), qPrintable(falla.motivo));
    QString motivo;
    QCOMPARE(ReleerBaseRestaurada(true, &motivo), Relectura::Fallida);
  }

  // The window's undo of a refused restore, its message said.
  static void DeshacerEnVentana() {
    FallaArchivo falla;
    DeshacerRestauracion(&falla);
    ApartadoDicho();
  }

  // respaldo.tlv, a backup nobody can enter (its read-back refuses it), and
  // otro.tlv, one that reads back (its observation 'OTRO'), written from the
  // live database; the first's path.
  QString CrearRespaldos() {
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'", kSinUsuario});
    CrearRespaldo(entorno_.Ruta("otro.tlv"), {"UPDATE TblObservaciones SET ObsTxt = 'OTRO'"});
    return archivo;
  }

  // respaldo.tlv refused in the window (RechazarEnVentana) and its undo
  // failing, with `apartadoFalla` the set-aside of the previous data too:
  // the refused database stays live, the previous data's bytes in `viva`.
  void DeshacerFallidoEnVentana(bool apartadoFalla, QByteArray* viva) {
    RechazarEnVentana(CrearRespaldos(), viva);
    if (QTest::currentTestFailed()) return;
    FallarDeshacer(apartadoFalla);
    DeshacerEnVentana();
    FijarFallaPaso({});
  }

  // A new run's start that ends the program after its message (a refused
  // database still live that could not give its place back): the texts it
  // showed.
  static QStringList IniciarCerrando() {
    NuevaEjecucion();
    respuestas::Limpiar();
    respuestas::Aceptar();
    [] { QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, AbrirBaseLocal()); }();
    LiberarConexion();
    return apoyo::TextosCuadros(respuestas::Mostrados());
  }

  // The live name changed by hand between two runs, as `cambio` says:
  // "rechazada copiada" (a byte copy of the file renamed over it: the same
  // bytes under another inode), "carpeta copiada" (every file of the folder
  // copied into a new folder, where the next run starts), "respaldo encima"
  // (the backup `otro` written into the live file, which keeps its inode),
  // "respaldo tras borrarla" (the live file deleted and `otro` copied in its
  // place: the file system may hand the freed inode out again), "respaldo
  // renombrado" (a copy of `otro` renamed over the live file: another
  // inode), "sin base" (the live file deleted); "ninguno" leaves it.
  void CambiarViva(const QString& cambio, const QString& otro) {
    const QString viva = RutaBaseLocal();
    const QByteArray nombre = QFile::encodeName(viva);
    struct stat antes {};
    QVERIFY(::stat(nombre.constData(), &antes) == 0);
    if (cambio == "rechazada copiada" || cambio == "respaldo renombrado") {
      QVERIFY(QFile::copy(cambio == "rechazada copiada" ? viva : otro, viva + ".copia"));
      QVERIFY(::rename(QFile::encodeName(viva + ".copia").constData(), nombre.constData()) == 0);
    } else if (cambio == "carpeta copiada") {
      const QString copia = entorno_.Ruta("copia");
      QVERIFY(QDir().mkdir(copia));
      const QDir carpeta(entorno_.Carpeta());
      for (const QString& archivo : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        QVERIFY(QFile::copy(carpeta.filePath(archivo), copia + "/" + archivo));
      }
      qputenv("TALVO_CARPETA", QFile::encodeName(copia));
    } else if (cambio == "respaldo encima") {
      apoyo::EscribirArchivo(viva, LeerArchivo(otro));
    } else if (cambio == "respaldo tras borrarla") {
      QVERIFY(QFile::remove(viva));
      QVERIFY(QFile::copy(otro, viva));
    } else if (cambio == "sin base") {
      QVERIFY(QFile::remove(viva));
    }
    struct stat despues {};
    if (cambio != "respaldo tras borrarla" && ::stat(QFile::encodeName(RutaBaseLocal()).constData(), &despues) == 0) {
      // Another file where the change makes one, the same elsewhere.
      QCOMPARE(despues.st_dev == antes.st_dev && despues.st_ino == antes.st_ino,
               cambio == "ninguno" || cambio == "respaldo encima");
    }
  }

  // The start after a set-aside of the previous data (`viva`) that failed
  // or that a kill left unsaid: the file set aside holds them byte for byte
  // and the start names it and its folder; the start after it says nothing.
  void ApartarAlReintentar(const QByteArray& viva) {
    const QStringList textos = Iniciar();
    const QStringList apartadas = Apartadas(entorno_.Carpeta());
    QCOMPARE(apartadas.size(), 1);
    QCOMPARE(textos, QStringList{kAntes + " se guardó aparte como " + apartadas[0] + " en la carpeta " +
                                 QDir::toNativeSeparators(entorno_.Carpeta()) + "."});
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartadas[0])), viva);
    QVERIFY(!QFile::exists(RutaBaseAnterior()));
    QCOMPARE(Iniciar(), QStringList());
  }

  // A new run's start, its boxes answered: the texts it showed.
  static QStringList Iniciar() {
    NuevaEjecucion();
    respuestas::Limpiar();
    respuestas::Aceptar();
    [] { QVERIFY(AbrirBaseLocal()); }();
    CerrarConexion();
    const QStringList textos = apoyo::TextosCuadros(respuestas::Mostrados());
    // Only the boxes shown were answered.
    if (textos.isEmpty()) respuestas::Limpiar();
    return textos;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    BaseParaRespaldo();
  }
  void cleanup() { entorno_.Terminar(nullptr); }

  // The gate's copy of the backup changed after the gate checked it (a
  // page added that no table uses: another program writing in the
  // application folder, a failing disk) passes every step of the restore
  // that reads it, and fails only what the opening of the live database
  // checks. The live database stays as it was, and no safety copy is left.
  void copiaCambiadaTrasLaRevision() {
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    Respaldo respaldo;
    QCOMPARE(LeerRespaldo(archivo, VersionDatos, &respaldo), EstadoRespaldo::Aceptado);
    const QString copia = respaldo.recibido->Ruta();
    QByteArray bytes = LeerArchivo(copia);
    const int pagina = fallas::TamanoPagina(copia);
    qToBigEndian<quint32>(quint32(bytes.size() / pagina + 1), bytes.data() + 28);
    bytes.append(QByteArray(pagina, '\0'));
    apoyo::EscribirArchivo(copia, bytes);
    FallaArchivo falla;
    QVERIFY(!RestaurarRespaldo(respaldo, VersionDatos, "2.0.0", CarpetaSeguridad() + "/prueba_bdSeg.tlv", &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Prueba));
    QCOMPARE(falla.motivo, QString("La información del Back Up no pasó la comprobación de la base de datos."));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(CopiasSeguridad(), QStringList());
    QVERIFY(!QFile::exists(RutaBaseAnterior()));
  }

  // The restored database takes the permissions of the live file it
  // replaces, not those of the gate's scratch copy (kept to the owner).
  void permisosDelArchivoReemplazado() {
    QVERIFY(QFile::setPermissions(RutaBaseLocal(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    FallaArchivo falla;
    QVERIFY2(Restaurar(archivo, &falla), qPrintable(falla.motivo));
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QCOMPARE(Permisos(RutaBaseLocal()), mode_t(0640));
    OlvidarBaseAnterior();
  }

  // The program killed after the swap, before the read-back ended (a
  // backup that passes it, and one without a real user), or between the
  // second name of the live file and the swap: the next start proves or
  // undoes the restore and says so in one message that names where the
  // previous data are; nothing is set aside that the message does not name.
  void restauracionInterrumpida_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("cambios");
    QTest::newRow("tras el cambio, comprobada") << "comprobada" << QStringList{};
    QTest::newRow("tras el cambio, sin usuario") << "deshecha" << QStringList{"DELETE FROM TblUsuarios WHERE UsuId > 0"};
    QTest::newRow("antes del cambio") << "no abierta" << QStringList{};
    QTest::newRow("antes del cambio, sin enlaces duros") << "no abierta, copia" << QStringList{};
  }
  void restauracionInterrumpida() {
    QFETCH(QString, caso);
    QFETCH(QStringList, cambios);
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, QStringList{"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"} + cambios);
    const bool antesDelCambio = caso.startsWith("no abierta");
    std::optional<apoyo::SinEnlacesDuros> sinEnlaces;
    if (caso == "no abierta, copia") sinEnlaces.emplace();
    QByteArray viva;
    CortarRestauracion(archivo, antesDelCambio, &viva);
    sinEnlaces.reset();
    if (QTest::currentTestFailed()) return;
    if (antesDelCambio) {
      QCOMPARE(QFileInfo(RutaBaseAnterior()).fileName(), QString(".bdTalvoDis.db.anterior"));
      struct stat a {}, b {};
      QVERIFY(::stat(QFile::encodeName(RutaBaseAnterior()).constData(), &a) == 0);
      QVERIFY(::stat(QFile::encodeName(RutaBaseLocal()).constData(), &b) == 0);
      // The live file's second name, or where there are none its copy.
      QCOMPARE(a.st_ino == b.st_ino, caso == "no abierta");
      QCOMPARE(LeerArchivo(RutaBaseAnterior()), viva);
    }

    const QStringList textos = Iniciar();
    QCOMPARE(textos.size(), 1);
    const QStringList apartadas = Apartadas(entorno_.Carpeta());
    QVERIFY(!QFile::exists(RutaBaseAnterior()));
    const QString carpeta = QDir::toNativeSeparators(entorno_.Carpeta());
    if (caso == "comprobada") {
      QCOMPARE(apartadas.size(), 1);
      QCOMPARE(LeerArchivo(entorno_.Ruta(apartadas[0])), viva);
      QCOMPARE(Observacion(), QString("RESPALDO"));
      QCOMPARE(textos[0], kInicio +
                              " La información del Back Up se comprobó y quedó en uso; la información anterior se "
                              "guardó aparte como " +
                              apartadas[0] + " en la carpeta " + carpeta + ".");
    } else {
      QCOMPARE(apartadas, QStringList());
      QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
      QCOMPARE(textos[0], caso == "deshecha"
                              ? kInicio +
                                    " La información del Back Up no se pudo usar:\r\rNo tiene ningún usuario con el "
                                    "que se pueda ingresar al Sistema TALVO.\r\rEl Sistema TALVO tiene otra vez la "
                                    "información que tenía antes."
                              : kInicio +
                                    " El Sistema TALVO tiene la misma información que tenía antes de abrir el Back "
                                    "Up; si lo necesita, vuelva a abrirlo.");
    }
    // Settled: the start after it says nothing.
    QCOMPARE(Iniciar(), QStringList());
  }

  // The start that settles a restore cut after its swap sets the previous
  // data aside. Killed right after the set-aside's rename, or after its
  // record and before the rename, it showed nothing: the next start names
  // the file set aside (holding those data byte for byte) and its folder;
  // the start after it says nothing.
  void apartadoInterrumpido_data() {
    QTest::addColumn<bool>("renombrada");
    QTest::newRow("tras el cambio de nombre") << true;
    QTest::newRow("antes del cambio de nombre") << false;
  }
  void apartadoInterrumpido() {
    QFETCH(bool, renombrada);
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    QByteArray viva;
    CortarRestauracion(archivo, false, &viva);
    if (QTest::currentTestFailed()) return;
    NuevaEjecucion();
    QVERIFY(fallas::MorirTras([renombrada] {
      FijarFallaPaso([renombrada](PasoArchivo paso, const QString& ruta) {
        if (paso != PasoArchivo::Apartado) return false;
        if (renombrada) {
          ::rename(QFile::encodeName(RutaBaseAnterior()).constData(), QFile::encodeName(ruta).constData());
        }
        std::raise(SIGKILL);
        return false;
      });
      AbrirBaseLocal();
    }));
    QCOMPARE(Apartadas(entorno_.Carpeta()).size(), renombrada ? 1 : 0);
    ApartarAlReintentar(viva);
    QCOMPARE(Observacion(), QString("RESPALDO"));
  }

  // The set-aside at that start failing: its message says that the previous
  // data could not be set aside, why, and where they are (the kept file,
  // byte for byte). Another restore meanwhile is refused before it writes
  // anything, rather than take their place. Each later start tries the
  // set-aside again and says only what happened then: the failure again
  // while it fails, the file set aside once it works; then nothing.
  void apartadoFallido() {
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    QByteArray viva;
    CortarRestauracion(archivo, false, &viva);
    if (QTest::currentTestFailed()) return;
    const QString carpeta = QDir::toNativeSeparators(entorno_.Carpeta());
    const QString falla = ": falló el apartado del archivo.\r\rEl sistema no pudo completar este paso.\r\r";
    const QString sigue = " sigue en el archivo .bdTalvoDis.db.anterior de la carpeta " + carpeta + kReintento;
    FijarFallaPaso([](PasoArchivo paso, const QString&) { return paso == PasoArchivo::Apartado; });
    QCOMPARE(Iniciar(), QStringList{kInicio +
                                    " La información del Back Up se comprobó y quedó en uso, pero la información "
                                    "anterior no se pudo guardar aparte" +
                                    falla + "La información anterior" + sigue});
    QCOMPARE(LeerArchivo(RutaBaseAnterior()), viva);
    QCOMPARE(Observacion(), QString("RESPALDO"));

    const QString otro = entorno_.Ruta("otro.tlv");
    CrearRespaldo(otro, {"UPDATE TblObservaciones SET ObsTxt = 'OTRO'"});
    const QByteArray restaurada = LeerArchivo(RutaBaseLocal());
    const QStringList copias = CopiasSeguridad();
    FallaArchivo rechazo;
    QVERIFY(!Restaurar(otro, &rechazo));
    QCOMPARE(int(rechazo.paso), int(PasoArchivo::Apartado));
    QCOMPARE(rechazo.motivo, kAntes + sigue);
    QCOMPARE(LeerArchivo(RutaBaseAnterior()), viva);
    QCOMPARE(LeerArchivo(RutaBaseLocal()), restaurada);
    QCOMPARE(CopiasSeguridad(), copias);

    QCOMPARE(Iniciar(), QStringList{kAntes + " no se pudo guardar aparte" + falla + "Esa información" + sigue});
    FijarFallaPaso({});
    ApartarAlReintentar(viva);
  }
  // A restore refused at its read-back whose undo fails, in the window or at
  // the start that finishes a restore a kill cut, with the set-aside of the
  // previous data failing too or not: the refused database stays live and
  // the message says where the previous data are and that the next start
  // puts them back. Before that start the live name may change by hand
  // (CambiarViva): the refused file under other numbers, a backup that
  // reads back put there over it or as a new file, or nothing. That start
  // reads the live file back. Refused or missing, it gives its place back
  // to the previous data (byte for byte) and is kept under a name of its
  // own, in one message saying where each is; a backup that reads back
  // stays live, and the message says where the previous data were set
  // aside, never calling it the backup's information. The start after it
  // says nothing.
  void reposicionTrasDeshacerFallido_data() {
    QTest::addColumn<bool>("enVentana");
    QTest::addColumn<bool>("apartadoFalla");
    QTest::addColumn<QString>("cambio");
    QTest::newRow("en la ventana, sin apartar") << true << true << "ninguno";
    QTest::newRow("en la ventana, apartada") << true << false << "ninguno";
    QTest::newRow("al iniciar, sin apartar") << false << true << "ninguno";
    QTest::newRow("al iniciar, apartada") << false << false << "ninguno";
    for (const char* cambio : {"rechazada copiada", "carpeta copiada", "respaldo encima", "respaldo tras borrarla",
                               "respaldo renombrado", "sin base"}) {
      QTest::addRow("sin apartar, %s", cambio) << true << true << cambio;
      QTest::addRow("apartada, %s", cambio) << true << false << cambio;
    }
  }
  void reposicionTrasDeshacerFallido() {
    QFETCH(bool, enVentana);
    QFETCH(bool, apartadoFalla);
    QFETCH(QString, cambio);
    QByteArray viva;
    if (enVentana) {
      DeshacerFallidoEnVentana(apartadoFalla, &viva);
    } else {
      CortarRestauracion(CrearRespaldos(), false, &viva);
      if (QTest::currentTestFailed()) return;
      FallarDeshacer(apartadoFalla);
      const QString carpeta = QDir::toNativeSeparators(entorno_.Carpeta());
      const QStringList textos = IniciarCerrando();
      const QStringList apartadas = Apartadas(entorno_.Carpeta());
      const QString paso = "\r\rEl sistema no pudo completar este paso.\r\r";
      QCOMPARE(textos, QStringList{kInicio +
                                   " La información del Back Up no se pudo usar:\r\rNo tiene ningún usuario con el que "
                                   "se pueda ingresar al Sistema TALVO.\r\rNo se pudo volver a poner la información "
                                   "anterior: falló el reemplazo del archivo." +
                                   paso +
                                   (apartadoFalla ? "La información anterior tampoco se pudo guardar aparte: falló el "
                                                    "apartado del archivo." +
                                                        paso +
                                                        "Esa información sigue en el archivo .bdTalvoDis.db.anterior de "
                                                        "la carpeta " +
                                                        carpeta + "; el " + kReposicion
                                                  : "La información anterior se guardó aparte como " +
                                                        apartadas.value(0) + " en la carpeta " + carpeta +
                                                        ". El " + kReposicion) +
                                   kCierre});
      FijarFallaPaso({});
    }
    if (QTest::currentTestFailed()) return;
    const QStringList apartadas = Apartadas(entorno_.Carpeta());
    QCOMPARE(apartadas.size(), apartadoFalla ? 0 : 1);
    QCOMPARE(LeerArchivo(apartadoFalla ? RutaBaseAnterior() : entorno_.Ruta(apartadas[0])), viva);
    QCOMPARE(Observacion(), QString("RESPALDO"));
    CambiarViva(cambio, entorno_.Ruta("otro.tlv"));
    if (QTest::currentTestFailed()) return;
    const QByteArray enLaViva = LeerArchivo(RutaBaseLocal());
    const QString carpeta = plataforma::CarpetaAplicacion();
    const QString nativa = QDir::toNativeSeparators(carpeta);

    const QStringList textos = Iniciar();
    const QStringList anteriores = Apartadas(carpeta);
    const QStringList rechazadas = Apartadas(carpeta, true);
    QVERIFY(!QFile::exists(RutaBaseAnterior()));
    if (cambio.startsWith("respaldo")) {
      QCOMPARE(rechazadas, QStringList());
      QCOMPARE(anteriores.size(), 1);
      QCOMPARE(textos, QStringList{kEnUso.arg(nativa) + " se guardó aparte como " + anteriores[0] +
                                   " en la misma carpeta."});
      QCOMPARE(Observacion(), QString("OTRO"));
      QCOMPARE(LeerArchivo(carpeta + "/" + anteriores[0]), viva);
    } else {
      QCOMPARE(anteriores, QStringList());
      QCOMPARE(rechazadas.size(), cambio == "sin base" ? 0 : 1);
      QCOMPARE(textos, QStringList{kRepuesta + nativa +
                                   (rechazadas.isEmpty() ? QString()
                                                         : "; la información que no se pudo usar se guardó aparte "
                                                           "como " + rechazadas[0] + " en la misma carpeta") +
                                   "."});
      QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
      if (!rechazadas.isEmpty()) QCOMPARE(LeerArchivo(carpeta + "/" + rechazadas[0]), enLaViva);
    }
    QCOMPARE(Iniciar(), QStringList());
  }

  // A backup that reads back put in place of the refused database by hand
  // while the previous data wait under the kept name, and their set-aside
  // failing at the start: the backup stays live, the message says why the
  // previous data could not be set aside and where they are (byte for
  // byte); the next start sets them aside and names the file; then nothing.
  void respaldoEnUsoConApartadoFallido() {
    QByteArray viva;
    DeshacerFallidoEnVentana(true, &viva);
    if (QTest::currentTestFailed()) return;
    CambiarViva("respaldo tras borrarla", entorno_.Ruta("otro.tlv"));
    const QString carpeta = QDir::toNativeSeparators(entorno_.Carpeta());
    FijarFallaPaso([](PasoArchivo paso, const QString&) { return paso == PasoArchivo::Apartado; });
    QCOMPARE(Iniciar(), QStringList{kEnUso.arg(carpeta) +
                                    " no se pudo guardar aparte: falló el apartado del archivo.\r\rEl sistema no "
                                    "pudo completar este paso.\r\rEsa información sigue en el archivo "
                                    ".bdTalvoDis.db.anterior de la carpeta " +
                                    carpeta + kReintento});
    FijarFallaPaso({});
    QCOMPARE(Observacion(), QString("OTRO"));
    QCOMPARE(LeerArchivo(RutaBaseAnterior()), viva);
    ApartarAlReintentar(viva);
    QCOMPARE(Observacion(), QString("OTRO"));
  }

  // After a failed undo whose set-aside worked, another backup restored and
  // read back: the live database reads back, so the next start leaves it in
  // use and only names where the previous data are.
  void otraRestauracionTrasDeshacerFallido() {
    QByteArray viva;
    DeshacerFallidoEnVentana(false, &viva);
    if (QTest::currentTestFailed()) return;
    const QStringList apartadas = Apartadas(entorno_.Carpeta());
    QCOMPARE(apartadas.size(), 1);
    FallaArchivo falla;
    QVERIFY2(Restaurar(entorno_.Ruta("otro.tlv"), &falla), qPrintable(falla.motivo));
    QString motivo;
    QVERIFY(ReleerBaseRestaurada(true, &motivo) != Relectura::Fallida);
    OlvidarBaseAnterior();

    QCOMPARE(Iniciar(), QStringList{kEnUso.arg(QDir::toNativeSeparators(entorno_.Carpeta())) +
                                    " se guardó aparte como " + apartadas[0] + " en la misma carpeta."});
    QCOMPARE(Observacion(), QString("OTRO"));
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartadas[0])), viva);
    QCOMPARE(Apartadas(entorno_.Carpeta(), true), QStringList());
    QCOMPARE(Iniciar(), QStringList());
  }

  // That put-back failing at the start, at either of its steps (the refused
  // database moved aside, the previous data renamed into place): the refused
  // database stays live, byte for byte, and the previous data where they
  // were; the message says which step failed, where each is, and that the
  // next start tries again, which then puts them back.
  void reposicionFallida_data() {
    QTest::addColumn<int>("paso");
    QTest::newRow("apartar la rechazada") << int(PasoArchivo::Apartado);
    QTest::newRow("reponer la anterior") << int(PasoArchivo::Renombre);
  }
  void reposicionFallida() {
    QFETCH(int, paso);
    QByteArray viva;
    DeshacerFallidoEnVentana(true, &viva);
    if (QTest::currentTestFailed()) return;
    const QByteArray rechazada = LeerArchivo(RutaBaseLocal());
    // Only the first step of the kind: the refused database's way back to
    // the live name is a set-aside too.
    int pasos = 0;
    FijarFallaPaso([paso, &pasos](PasoArchivo p, const QString&) { return int(p) == paso && ++pasos == 1; });
    const QStringList textos = IniciarCerrando();
    FijarFallaPaso({});
    QCOMPARE(textos,
             QStringList{"La información de un Back Up que se abrió no se pudo usar, y la información que el Sistema "
                         "TALVO tenía antes no se pudo volver a poner en uso: falló " +
                         NombrePaso(PasoArchivo(paso)) +
                         ".\r\rEl sistema no pudo completar este paso.\r\rLa información que no se pudo usar está en el "
                         "archivo "
                         "bdTalvoDis.db y la anterior en el archivo .bdTalvoDis.db.anterior, los dos en la carpeta " +
                         QDir::toNativeSeparators(entorno_.Carpeta()) + "; el " + kReposicion + kCierre});
    QCOMPARE(LeerArchivo(RutaBaseLocal()), rechazada);
    QCOMPARE(LeerArchivo(RutaBaseAnterior()), viva);
    QCOMPARE(Apartadas(entorno_.Carpeta(), true), QStringList());

    QCOMPARE(Iniciar().size(), 1);
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(Iniciar(), QStringList());
  }

  // The undo killed right after it put the previous data back, before its
  // message: in the window, at the start that undoes a restore a kill cut,
  // and at the start that puts them back after a failed undo. The next start
  // says it once, naming where the data are (and the refused database, where
  // it was kept); the start after it says nothing.
  void reposicionSinAviso_data() {
    QTest::addColumn<QString>("donde");
    QTest::newRow("en la ventana") << "ventana";
    QTest::newRow("al iniciar") << "inicio";
    QTest::newRow("al reponer tras deshacer fallido") << "reposicion";
  }
  void reposicionSinAviso() {
    QFETCH(QString, donde);
    QByteArray viva;
    if (donde == "inicio") {
      CortarRestauracion(CrearRespaldos(), false, &viva);
    } else if (donde == "ventana") {
      RechazarEnVentana(CrearRespaldos(), &viva);
    } else {
      DeshacerFallidoEnVentana(true, &viva);
    }
    if (QTest::currentTestFailed()) return;
    NuevaEjecucion();
    QVERIFY(fallas::MorirTras([donde] {
      FijarFallaPaso([](PasoArchivo paso, const QString& ruta) {
        if (paso == PasoArchivo::Renombre && ruta == RutaBaseLocal()) {
          ::rename(QFile::encodeName(RutaBaseAnterior()).constData(), QFile::encodeName(ruta).constData());
          std::raise(SIGKILL);
        }
        return false;
      });
      if (donde == "ventana") {
        DeshacerEnVentana();
      } else {
        AbrirBaseLocal();
      }
    }));
    QCOMPARE(Observacion(), QString("VIVA"));

    const QStringList textos = Iniciar();
    const QStringList rechazadas = Apartadas(entorno_.Carpeta(), true);
    QCOMPARE(rechazadas.size(), donde == "reposicion" ? 1 : 0);
    QCOMPARE(textos, QStringList{kRepuesta + QDir::toNativeSeparators(entorno_.Carpeta()) +
                                 (rechazadas.isEmpty()
                                      ? QString()
                                      : "; la información que no se pudo usar se guardó aparte como " +
                                            rechazadas[0] + " en la misma carpeta") +
                                 "."});
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(Iniciar(), QStringList());
  }
};

REGISTRAR_PRUEBA(PruebaRestauracion);

#include "tst_restauracion.moc"
