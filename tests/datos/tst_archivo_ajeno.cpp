// The gate of files from outside, on its own: what it opens (a sound file,
// through a link too, read only, the server label untouched), what it
// refuses and how it says why (every kind of hostile or broken file, each
// left byte for byte as it was, nothing left beside it), the limits on a
// file it opened, the layout of a backup by its data version, and the two
// import stores, which it reads as outside files.

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "Fallas.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/GeneradorImportacion.h"
#include "apoyo/GeneradorVersiones.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/ArchivosRevisados.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/TextosError.h"

namespace {

using apoyo::EscribirArchivo;
using apoyo::LeerArchivo;
using fallas::CrearBaseConPaginas;
using fallas::CrearBaseMarcada;

QString MarcaDeConexion() { return ValorSql("SELECT Texto FROM Marca").toString(); }

const QByteArray kBasura = QByteArray("esto no es una base de datos ").repeated(200);

// The names in the folder besides those given: what an opening left there.
QStringList Sobrantes(const QString& carpeta, const QStringList& esperados) {
  QStringList sobran;
  for (const QString& n :
       QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    // The program's log of technical details is no file of the opening.
    if (!esperados.contains(n) && !n.startsWith("talvo.log")) sobran << n;
  }
  return sobran;
}

// `trabajo` run in a child process that sees a small disk mounted at
// `carpeta` (fallas::EnDiscoPequeno); the lines it reports are handed back
// through the file `informe`, outside that disk (none when it failed).
// `resultado` receives the child's answer: fallas::kSinDiscoPequeno where
// the system allows no such disk.
QStringList InformeEnDiscoPequeno(const QString& carpeta, qint64 tamano, const QString& informe,
                                  const std::function<QStringList()>& trabajo, int* resultado) {
  *resultado = fallas::EnDiscoPequeno(carpeta, tamano, [&] {
    const QStringList lineas = trabajo();
    QFile salida(informe);
    return !lineas.isEmpty() && salida.open(QIODevice::WriteOnly) && salida.write(lineas.join('\n').toUtf8()) >= 0;
  });
  return QString::fromUtf8(LeerArchivo(informe)).split('\n');
}

// The layout of the test files: Marca (Texto) and Datos (Id, Texto).
const DisenoArchivo kDisenoMarcada{{"Marca", {{"Texto", FormaColumna::Texto}}},
                                   {"Datos", {{"Id", FormaColumna::Entero, true}, {"Texto", FormaColumna::Texto}}}};

}  // namespace

class PruebaArchivoAjeno : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    RestablecerLimitesArchivoAjeno();
    FijarGanchoRecepcion({});
    FijarTiemposEnSegundos(false);
    entorno_.Terminar();
  }

  void archivoElegidoNoCambiaEtiqueta() {
    CrearBaseMarcada(entorno_.Ruta("copia.tlv"), "copia");
    CerrarConexion();
    const QByteArray antes = LeerArchivo(entorno_.Ruta("copia.tlv"));
    RechazoArchivo rechazo;
    QVERIFY(AbrirBaseArchivo(entorno_.Ruta("copia.tlv"), &rechazo));
    QCOMPARE(rechazo.motivo, MotivoRechazo::Ninguno);
    QCOMPARE(MarcaDeConexion(), QString("copia"));
    QCOMPARE(ServidorActual, QString("Ninguna"));
    // A chosen file is only read.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, EjecutarSql("INSERT INTO Marca VALUES ('otra')"));
    QCOMPARE(LeerArchivo(entorno_.Ruta("copia.tlv")), antes);
    // With the label at "Ninguna" closing does nothing: the file stays open
    // until the next opening replaces it.
    CerrarConexion();
    QVERIFY(ConexionActiva.isOpen());
  }

  // A symbolic link is followed to the regular file it names: that file is
  // read, and a journal beside it (not beside the link) refuses it.
  void enlaceAUnArchivo() {
    QDir().mkpath(entorno_.Ruta("otra"));
    const QString real = entorno_.Ruta("otra/real.tlv");
    CrearBaseConPaginas(real, "real");
    const QString enlace = entorno_.Ruta("enlace.tlv");
    QVERIFY(QFile::link(real, enlace));
    RechazoArchivo rechazo;
    QVERIFY2(AbrirArchivoAjeno(enlace, kDisenoMarcada, &rechazo), qPrintable(rechazo.texto));
    QCOMPARE(MarcaDeConexion(), QString("real"));
    // What is read is the program's own copy of the file's bytes, made in
    // the application folder: neither the link nor the file it names.
    QCOMPARE(QFileInfo(ArchivoAjenoLeido()).absolutePath(), QFileInfo(RutaBaseLocal()).absolutePath());
    QVERIFY(ArchivoAjenoLeido().endsWith(".recibido"));
    NuevaConexion("QSQLITE");

    QVERIFY(apoyo::DejarCambiosPendientes(real, "UPDATE Datos SET Texto = upper(Texto)", false));
    const QByteArray antes = LeerArchivo(real);
    QVERIFY(!AbrirBaseArchivo(enlace, &rechazo));
    QCOMPARE(rechazo.motivo, MotivoRechazo::CambiosPendientes);
    QVERIFY2(rechazo.texto.startsWith("El archivo enlace.tlv no se puede leer"), qPrintable(rechazo.texto));
    QCOMPARE(LeerArchivo(real), antes);
    QVERIFY(QFile::exists(real + "-journal"));
  }

  // Chosen files that are refused, each with why in a Spanish sentence that
  // names the file, the connection left unopened and the server label as it
  // was: no file at all, no database, a damaged or cut file, what is no
  // regular file (a FIFO or device is refused before anything opens it:
  // opening a FIFO waits for a writer, a device reads without end), code of
  // the file's making (a view, trigger, virtual table, generated column or
  // expression index runs where a table is read or checked), and changes
  // left unfinished beside it. Nothing is written to the file or beside it.
  void archivoElegidoInvalido_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<MotivoRechazo>("motivo");
    QTest::addColumn<QString>("mensaje");
    const QString danado = "El archivo elegido.act está dañado: está incompleto o sus páginas e índices no concuerdan.";
    // What is no regular file is named as what it is.
    const QString noRegular = "elegido.act no es un archivo de datos: es %1.";
    const QString noTablas =
        "El archivo elegido.act no es válido: además de tablas simples contiene vistas, disparadores, "
        "tablas virtuales, columnas calculadas o índices sobre expresiones, que el Sistema TALVO no lee.";
    const QString diario =
        "El archivo elegido.act no se puede leer: a su lado quedó un diario de cambios sin terminar "
        "(elegido.act-journal o elegido.act-wal), y leerlo modificaría el archivo. Cópielo de nuevo desde su "
        "origen, sin ese diario.";
    QTest::newRow("inexistente") << "inexistente" << MotivoRechazo::Inexistente << "El archivo elegido.act no existe.";
    QTest::newRow("texto") << "texto" << MotivoRechazo::NoEsBase << "El archivo elegido.act no es una base de datos.";
    QTest::newRow("0 bytes") << "vacio" << MotivoRechazo::NoEsBase
                             << "El archivo elegido.act está vacío: no es una base de datos.";
    QTest::newRow("sqlite dañado") << "sqlite dañado" << MotivoRechazo::Danado << danado;
    // Each field of the header out of the format, with its own reason (%1:
    // the file's size, %2 its page size).
    QTest::newRow("cortado un byte")
        << "byte" << MotivoRechazo::Danado
        << "El archivo elegido.act está incompleto: su tamaño (%1 bytes) no es un número entero de páginas de %2 "
           "bytes.";
    QTest::newRow("cortado una página")
        << "pagina" << MotivoRechazo::Danado
        << "El archivo elegido.act está incompleto: tiene %1 bytes y su cabecera cuenta %3 páginas de %2 bytes.";
    QTest::newRow("cabecera sin tamaño de página")
        << "pagina cero" << MotivoRechazo::Danado
        << "El archivo elegido.act no es válido: su cabecera indica un tamaño de página que no existe (0).";
    QTest::newRow("versión de escritura 255")
        << "escritura" << MotivoRechazo::Danado
        << "El archivo elegido.act no es válido: su cabecera indica una versión de escritura que el Sistema TALVO "
           "no admite (255).";
    QTest::newRow("versión de lectura 3")
        << "lectura" << MotivoRechazo::Danado
        << "El archivo elegido.act no es válido: su cabecera indica una versión de lectura que el Sistema TALVO no "
           "admite (3).";
    QTest::newRow("bytes reservados de más")
        << "reservado" << MotivoRechazo::Danado
        << "El archivo elegido.act no es válido: su cabecera reserva en cada página más espacio del que el formato "
           "permite (40 bytes).";
    QTest::newRow("fracciones de página")
        << "fracciones" << MotivoRechazo::Danado
        << "El archivo elegido.act no es válido: su cabecera indica fracciones de página que el formato no permite.";
    // Rows that break a CHECK or NOT NULL constraint of their table: the
    // opening of the live database would call such a file damaged.
    QTest::newRow("restricción CHECK")
        << "check" << MotivoRechazo::FueraDeDiseno
        << "El archivo elegido.act no es válido: la tabla Datos tiene filas que no cumplen sus restricciones.";
    // integrity_check finds what the quick check passes: an index that has
    // lost a row of its table.
    QTest::newRow("índice sin una fila") << "indice roto" << MotivoRechazo::Danado << danado;
    QTest::newRow("FIFO") << "fifo" << MotivoRechazo::NoRegular << noRegular.arg("una tubería con nombre (FIFO)");
    QTest::newRow("dispositivo") << "dispositivo" << MotivoRechazo::NoRegular << noRegular.arg("un dispositivo");
    QTest::newRow("carpeta") << "carpeta" << MotivoRechazo::NoRegular << noRegular.arg("una carpeta");
    QTest::newRow("enlace a una carpeta") << "enlace carpeta" << MotivoRechazo::NoRegular
                                          << noRegular.arg("una carpeta");
    QTest::newRow("enlace roto") << "enlace roto" << MotivoRechazo::NoRegular
                                 << noRegular.arg("un enlace que no lleva a ningún archivo");
    QTest::newRow("vista recursiva") << "vista" << MotivoRechazo::NoAdmitido << noTablas;
    QTest::newRow("disparador") << "disparador" << MotivoRechazo::NoAdmitido << noTablas;
    QTest::newRow("tabla virtual") << "virtual" << MotivoRechazo::NoAdmitido << noTablas;
    QTest::newRow("columna calculada") << "calculada" << MotivoRechazo::NoAdmitido << noTablas;
    QTest::newRow("índice sobre una expresión") << "indice" << MotivoRechazo::NoAdmitido << noTablas;
    // A function or a collation of another program's named in the schema:
    // the check of the rows needs it, and no page is damaged.
    QTest::newRow("función desconocida en un CHECK")
        << "funcion" << MotivoRechazo::NoAdmitido
        << "El archivo elegido.act no es válido: usa una función (nada) que el Sistema TALVO no conoce.";
    QTest::newRow("intercalación desconocida en un índice")
        << "intercalacion" << MotivoRechazo::NoAdmitido
        << "El archivo elegido.act no es válido: usa una intercalación (nada) que el Sistema TALVO no conoce.";
    QTest::newRow("diario de cambios al lado") << "diario" << MotivoRechazo::CambiosPendientes << diario;
    QTest::newRow("registro de cambios al lado") << "wal" << MotivoRechazo::CambiosPendientes << diario;
  }
  void archivoElegidoInvalido() {
    QFETCH(QString, caso);
    QFETCH(MotivoRechazo, motivo);
    QFETCH(QString, mensaje);
    const QString ruta = entorno_.Ruta("elegido.act");
    auto ejecutar = [&ruta](const QString& sql) { apoyo::EjecutarEnArchivo(ruta, QStringList{sql}); };
    if (caso == "texto") EscribirArchivo(ruta, "hola");
    if (caso == "vacio") EscribirArchivo(ruta, QByteArray());
    if (caso == "sqlite dañado") {
      CrearBaseMarcada(ruta, "x");
      QByteArray datos = LeerArchivo(ruta);
      for (int i = 200; i < datos.size(); ++i) datos[i] = char(0x5A);
      EscribirArchivo(ruta, datos);
    }
    const QStringList cabecera{"byte", "pagina", "pagina cero", "escritura", "lectura", "reservado", "fracciones"};
    if (cabecera.contains(caso)) {
      // The smallest pages, where 40 bytes kept aside leave less than the
      // format's least usable part (480).
      if (caso == "reservado") {
        apoyo::EjecutarEnArchivo(ruta, QStringList{"PRAGMA page_size = 512", "CREATE TABLE Marca (Texto TEXT)",
                                                   "INSERT INTO Marca VALUES ('x')"});
      } else {
        CrearBaseConPaginas(ruta, "x");
      }
      const qint64 largo = QFile(ruta).size();
      const int pagina = fallas::TamanoPagina(ruta);
      if (caso == "byte") {
        fallas::Recortar(ruta, largo - 1);
        mensaje = mensaje.arg(largo - 1).arg(pagina);
      }
      if (caso == "pagina") {
        fallas::Recortar(ruta, largo - pagina);
        mensaje = mensaje.arg(largo - pagina).arg(pagina).arg(largo / pagina);
      }
      // The header's fields: page size (16-17), write and read versions
      // (18, 19), bytes kept aside at the end of each page (20), the
      // fractions a row may fill (21-23).
      const QHash<QString, QList<QPair<int, char>>> campos{
          {"pagina cero", {{16, 0}, {17, 0}}}, {"escritura", {{18, char(0xff)}}}, {"lectura", {{19, 3}}},
          {"reservado", {{20, 40}}},           {"fracciones", {{21, 70}}}};
      if (campos.contains(caso)) {
        QByteArray datos = LeerArchivo(ruta);
        for (const auto& [posicion, valor] : campos.value(caso)) datos[posicion] = valor;
        EscribirArchivo(ruta, datos);
      }
    }
    if (caso == "check") {
      CrearBaseConPaginas(ruta, "x");
      // The rows are there before the constraint: a file made by a program
      // that does not check them.
      apoyo::EjecutarEnArchivo(
          ruta, QStringList{"PRAGMA writable_schema = ON",
                            "UPDATE sqlite_master SET sql = replace(sql, 'Texto TEXT', "
                            "'Texto TEXT CHECK (length(Texto) < 3)') WHERE name = 'Datos'"});
    }
    if (caso == "funcion") {
      CrearBaseConPaginas(ruta, "x");
      apoyo::EjecutarEnArchivo(
          ruta, QStringList{"PRAGMA writable_schema = ON",
                            "UPDATE sqlite_master SET sql = replace(sql, 'Texto TEXT', "
                            "'Texto TEXT CHECK (nada(Texto) IS NOT NULL)') WHERE name = 'Datos'"});
    }
    if (caso == "intercalacion") {
      CrearBaseConPaginas(ruta, "x");
      ejecutar("CREATE INDEX IxTexto ON Datos (Texto)");
      apoyo::EjecutarEnArchivo(ruta, QStringList{"PRAGMA writable_schema = ON",
                                                 "UPDATE sqlite_master SET sql = replace(sql, '(Texto)', "
                                                 "'(Texto COLLATE nada)') WHERE name = 'IxTexto'"});
    }
    if (caso == "indice roto") {
      // Two files alike but for one row's text (of the same length): the
      // table's pages of the second written over the first's leave its
      // index with the old text.
      CrearBaseConPaginas(ruta, "x");
      ejecutar("CREATE INDEX IxTexto ON Datos (Texto)");
      const QString otra = entorno_.Ruta("otra.db");
      QVERIFY(QFile::copy(ruta, otra));
      apoyo::EjecutarEnArchivo(otra, QStringList{"UPDATE Datos SET Texto = replace(Texto, '0', '9') WHERE Id = 3"});
      const int pagina = fallas::TamanoPagina(ruta);
      const QByteArray datosOtra = LeerArchivo(otra);
      QByteArray datos = LeerArchivo(ruta);
      QCOMPARE(datos.size(), datosOtra.size());
      for (int n : apoyo::PaginasDeTabla(otra, "Datos")) {
        datos.replace(qsizetype(n - 1) * pagina, pagina, datosOtra.mid(qsizetype(n - 1) * pagina, pagina));
      }
      EscribirArchivo(ruta, datos);
      QFile::remove(otra);
      QCOMPARE(apoyo::ValorArchivo(ruta, "PRAGMA quick_check"), QString("ok"));
      QVERIFY(apoyo::ValorArchivo(ruta, "PRAGMA integrity_check") != "ok");
    }
    if (caso == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    if (caso == "dispositivo") QVERIFY(QFile::link("/dev/zero", ruta));
    if (caso == "carpeta") QVERIFY(QDir().mkpath(ruta));
    if (caso == "enlace carpeta") QVERIFY(QFile::link(entorno_.Carpeta(), ruta));
    if (caso == "enlace roto") QVERIFY(QFile::link(entorno_.Ruta("nada.db"), ruta));
    if (caso == "vista" || caso == "disparador" || caso == "virtual" || caso == "calculada" || caso == "indice") {
      CrearBaseMarcada(ruta, "x");
      if (caso == "calculada") {
        ejecutar("ALTER TABLE Marca ADD COLUMN Copia TEXT GENERATED ALWAYS AS (Texto || Texto) VIRTUAL");
      } else if (caso == "indice") {
        ejecutar("CREATE INDEX IxMarca ON Marca (upper(Texto))");
      } else if (caso == "vista") {
        ejecutar("DROP TABLE Marca");
        ejecutar(
            "CREATE VIEW Marca AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
            "SELECT x AS Texto FROM c");
      } else if (caso == "disparador") {
        ejecutar("CREATE TRIGGER Otra AFTER INSERT ON Marca BEGIN DELETE FROM Marca; END");
      } else {
        ejecutar("CREATE VIRTUAL TABLE Buscar USING fts5(Texto)");
      }
    }
    if (caso == "diario" || caso == "wal") {
      CrearBaseConPaginas(ruta, "x");
      QVERIFY(apoyo::DejarCambiosPendientes(ruta, "UPDATE Datos SET Texto = replace(Texto, '0', '1')", caso == "wal"));
    }
    const QStringList presentes =
        QDir(entorno_.Carpeta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const bool regular = QFileInfo(ruta).isFile();
    const QByteArray antes = regular ? LeerArchivo(ruta) : QByteArray();
    ServidorActual = "Servidor Local";
    RechazoArchivo rechazo;
    QVERIFY(!AbrirBaseArchivo(ruta, &rechazo));
    QCOMPARE(rechazo.motivo, motivo);
    QCOMPARE(rechazo.texto, mensaje);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(ServidorActual, QString("Servidor Local"));
    if (regular) QCOMPARE(LeerArchivo(ruta), antes);
    // Nothing made beside it, nothing taken away (a journal stays).
    QCOMPARE(Sobrantes(entorno_.Carpeta(), presentes), QStringList());
    for (const QString& n : presentes)
      QVERIFY2(QFileInfo::exists(entorno_.Ruta(n)) || QFileInfo(entorno_.Ruta(n)).isSymLink(), qPrintable(n));
    QCOMPARE(sqlite3_hard_heap_limit64(-1), sqlite3_int64(0));
  }

  // A file the user may not read is told apart from a damaged one.
  void archivoSinPermiso() {
    const QString ruta = entorno_.Ruta("ajeno.tlv");
    CrearBaseMarcada(ruta, "x");
    QVERIFY(QFile::setPermissions(ruta, QFileDevice::Permissions()));
    const int motivo = apoyo::SinPrivilegios([&ruta] {
      RechazoArchivo rechazo;
      AbrirBaseArchivo(ruta, &rechazo);
      return rechazo.texto == "No tiene permiso para leer el archivo ajeno.tlv." ? int(rechazo.motivo) : 100;
    });
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(motivo, int(MotivoRechazo::SinPermiso));
  }

  // The file rewritten while the gate copies it, by another program that
  // keeps its size and sets its time of writing back afterwards: the copy
  // would hold part of each version. The time of the last change of the
  // file's state, which no program can set back, tells it. On a file system
  // that keeps times in whole seconds, a rewrite in the same second as the
  // file's last write keeps both times as they were, whoever writes it: the
  // gate waits that second out before it reads. Left alone, the same file
  // is received whole.
  void cambioDuranteLaCopia_data() {
    QTest::addColumn<bool>("reescrito");
    QTest::addColumn<bool>("segundos");
    QTest::newRow("sin cambio") << false << false;
    QTest::newRow("reescrito del mismo tamaño, con su hora devuelta") << true << false;
    QTest::newRow("reloj de segundos, sin cambio") << false << true;
    QTest::newRow("reloj de segundos, reescrito del mismo tamaño en el segundo de su escritura") << true << true;
  }
  void cambioDuranteLaCopia() {
    QFETCH(bool, reescrito);
    QFETCH(bool, segundos);
    const QString ruta = entorno_.Ruta("elegido.tlv");
    const QString otra = entorno_.Ruta("otra.db");
    // Two versions of the same length that differ on every page: a file
    // larger than one block of the copy, so that the change comes between
    // two of them.
    CrearBaseConPaginas(ruta, "uno", 12000);
    QVERIFY(QFile::copy(ruta, otra));
    apoyo::EjecutarEnArchivo(otra, QStringList{"UPDATE Marca SET Texto = 'dos'",
                                               "UPDATE Datos SET Texto = replace(Texto, '0', '9')"});
    const QByteArray segunda = LeerArchivo(otra);
    QCOMPARE(segunda.size(), QFileInfo(ruta).size());
    QVERIFY(segunda.size() > 4 * 1024 * 1024);
    const auto reescribir = [&](const QString& real, const QByteArray& datos) {
      const int fd = ::open(QFile::encodeName(real).constData(), O_WRONLY | O_CLOEXEC);
      QVERIFY(fd >= 0);
      QCOMPARE(::pwrite(fd, datos.constData(), size_t(datos.size()), 0), ssize_t(datos.size()));
      ::close(fd);
    };
    if (segundos) {
      // The file written again, with its own bytes, a tenth into a second
      // (past the lag of the clock the file system stamps with): the gate
      // and the rewrite below fall in the same second.
      const QByteArray primera = LeerArchivo(ruta);
      timespec ahora{};
      ::clock_gettime(CLOCK_REALTIME, &ahora);
      const long decimo = 100000000;
      const long espera = (ahora.tv_nsec < decimo ? 0 : 1000000000) + decimo - ahora.tv_nsec;
      const timespec pausa{espera / 1000000000, espera % 1000000000};
      ::nanosleep(&pausa, nullptr);
      reescribir(ruta, primera);
      FijarTiemposEnSegundos(true);
    } else {
      apoyo::EnvejecerArchivo(ruta);
    }
    struct stat antes {};
    QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &antes), 0);
    int bloques = 0;
    FijarGanchoRecepcion([&](MomentoRecepcion momento, const QString& real) {
      if (momento != MomentoRecepcion::BloqueLeido || ++bloques != 1 || !reescrito) return;
      reescribir(real, segunda);
      if (segundos) return;
      const timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
      QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(real).constData(), tiempos, 0), 0);
    });
    RechazoArchivo rechazo;
    const bool abierto = AbrirArchivoAjeno(ruta, kDisenoMarcada, &rechazo);
    FijarGanchoRecepcion({});
    FijarTiemposEnSegundos(false);
    QVERIFY(bloques > 1);
    if (!reescrito) {
      QVERIFY2(abierto, qPrintable(rechazo.texto));
      QCOMPARE(MarcaDeConexion(), QString("uno"));
      return;
    }
    QCOMPARE(LeerArchivo(ruta), segunda);
    if (!segundos) {
      // What size and time say is as before the copy.
      struct stat despues {};
      QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &despues), 0);
      QCOMPARE(despues.st_size, antes.st_size);
      QCOMPARE(despues.st_mtim.tv_sec, antes.st_mtim.tv_sec);
      QCOMPARE(despues.st_mtim.tv_nsec, antes.st_mtim.tv_nsec);
    }
    QVERIFY(!abierto);
    QCOMPARE(rechazo.motivo, MotivoRechazo::Cambiado);
    QCOMPARE(rechazo.texto, QString("El archivo elegido.tlv cambió mientras el Sistema TALVO lo leía. Espere a que "
                                    "termine lo que lo está escribiendo y vuelva a intentarlo."));
    QCOMPARE(Sobrantes(entorno_.Carpeta(), {"elegido.tlv", "otra.db", "bdTalvoDis.db"}), QStringList());
  }

  // A file is read only once its last change, of its bytes or of its state
  // (a time of writing set back leaves that one), lies the margin in the
  // past: a write in the same tick of the file system's clock would leave
  // its times as they were, and a change while it is read could not be
  // told. Times without a fraction of a second are taken as a clock of
  // whole seconds, two seconds long.
  void lecturaTrasElMargen_data() {
    QTest::addColumn<bool>("segundos");
    QTest::addColumn<bool>("devuelta");
    QTest::addColumn<qint64>("margen");
    const qint64 dosSegundos = 2LL * 1000000000;
    QTest::newRow("recién escrito") << false << false << kMargenHuellaNs;
    QTest::newRow("hora de escritura devuelta") << false << true << kMargenHuellaNs;
    QTest::newRow("reloj de segundos") << true << false << dosSegundos;
    QTest::newRow("reloj de segundos, hora de escritura devuelta") << true << true << dosSegundos;
  }
  void lecturaTrasElMargen() {
    QFETCH(bool, segundos);
    QFETCH(bool, devuelta);
    QFETCH(qint64, margen);
    const QString ruta = entorno_.Ruta("reciente.tlv");
    CrearBaseConPaginas(ruta, "x");
    if (devuelta) {
      struct stat datos {};
      QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &datos), 0);
      const timespec tiempos[2] = {datos.st_atim, {datos.st_mtim.tv_sec - 3600, 0}};
      QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), tiempos, 0), 0);
    }
    struct stat datos {};
    QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &datos), 0);
    const auto ns = [segundos](const timespec& t) {
      return qint64(t.tv_sec) * 1000000000 + (segundos ? 0 : t.tv_nsec);
    };
    const qint64 cambio = std::max(ns(datos.st_mtim), ns(datos.st_ctim));
    qint64 lectura = 0;
    FijarTiemposEnSegundos(segundos);
    FijarGanchoRecepcion([&](MomentoRecepcion momento, const QString&) {
      if (momento != MomentoRecepcion::BloqueLeido || lectura != 0) return;
      timespec ahora{};
      ::clock_gettime(CLOCK_REALTIME, &ahora);
      lectura = qint64(ahora.tv_sec) * 1000000000 + ahora.tv_nsec;
    });
    RechazoArchivo rechazo;
    const bool abierto = AbrirArchivoAjeno(ruta, kDisenoMarcada, &rechazo);
    FijarGanchoRecepcion({});
    FijarTiemposEnSegundos(false);
    QVERIFY2(abierto, qPrintable(rechazo.texto));
    QVERIFY2(lectura - cambio >= margen, qPrintable(QString::number(lectura - cambio)));
  }

  // The path checked as a regular file, then swapped before the copy opens
  // it: named as what it is now, in the gate's words for that kind.
  void rutaCambiadaAntesDeLaCopia_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<MotivoRechazo>("motivo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("FIFO") << "fifo" << MotivoRechazo::NoRegular
                          << "elegido.tlv no es un archivo de datos: es una tubería con nombre (FIFO).";
    QTest::newRow("carpeta") << "carpeta" << MotivoRechazo::NoRegular
                             << "elegido.tlv no es un archivo de datos: es una carpeta.";
    QTest::newRow("nada") << "nada" << MotivoRechazo::Inexistente << "El archivo elegido.tlv no existe.";
  }
  void rutaCambiadaAntesDeLaCopia() {
    QFETCH(QString, caso);
    QFETCH(MotivoRechazo, motivo);
    QFETCH(QString, mensaje);
    const QString ruta = entorno_.Ruta("elegido.tlv");
    CrearBaseMarcada(ruta, "x");
    FijarGanchoRecepcion([&](MomentoRecepcion momento, const QString& real) {
      if (momento != MomentoRecepcion::AntesDeAbrir) return;
      QVERIFY(QFile::remove(real));
      if (caso == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(real).constData(), 0600), 0);
      if (caso == "carpeta") QVERIFY(QDir().mkpath(real));
    });
    RechazoArchivo rechazo;
    const bool abierto = AbrirBaseArchivo(ruta, &rechazo);
    FijarGanchoRecepcion({});
    QVERIFY(!abierto);
    QCOMPARE(rechazo.motivo, motivo);
    QCOMPARE(rechazo.texto, mensaje);
    // Nothing of the file was read: its kind's own message is not shown.
    QCOMPARE(ConMotivo("El archivo no es valido o esta dañado.", rechazo), mensaje);
  }

  // An application folder that cannot take the copy of the chosen file (a
  // full disk): said so with the system's reason, alone, never as a fault
  // of the file; nothing of the copy is left. A Jet file's copy too.
  void carpetaLlena_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<int>("disco");  // KiB
    QTest::newRow("SQLite") << "grande.tlv" << 64;
    // The Jet file's copy is a few pages of SQLite.
    QTest::newRow("Jet") << "V2003-test.mdb" << 8;
  }
  void carpetaLlena() {
    QFETCH(QString, archivo);
    QFETCH(int, disco);
    const QString ruta = archivo.endsWith(".mdb") ? apoyo::CarpetaFixturesJet() + "/" + archivo
                                                  : entorno_.Ruta(archivo);
    if (!archivo.endsWith(".mdb")) CrearBaseConPaginas(ruta, "x", 400);
    const QString carpeta = entorno_.Ruta("disco");
    QVERIFY(QDir().mkpath(carpeta));
    int resultado = 0;
    const QStringList visto = InformeEnDiscoPequeno(
        carpeta, disco * 1024, entorno_.Ruta("informe.txt"),
        [&] {
          qputenv("TALVO_CARPETA", QFile::encodeName(carpeta));
          RechazoArchivo rechazo;
          const bool abierto = AbrirBaseArchivo(ruta, &rechazo);
          return QStringList{
              abierto ? "abierto" : "rechazado", QString::number(int(rechazo.motivo)),
              ConMotivo("El archivo no es valido o esta dañado.", rechazo),
              QDir(carpeta).entryList({"*.recibido*", "*.nueva*"}, QDir::Files | QDir::Hidden).join(",")};
        },
        &resultado);
    if (resultado == fallas::kSinDiscoPequeno) {
      QSKIP("este sistema no permite montar un disco pequeño de prueba (tmpfs en un espacio de nombres propio)");
    }
    QCOMPARE(resultado, 0);
    QCOMPARE(visto.size(), 4);
    QCOMPARE(visto[0], QString("rechazado"));
    QCOMPARE(visto[1].toInt(), int(MotivoRechazo::SinCopia));
    // The system's reason: of the plain copy, or of SQLite writing the Jet
    // file's rows.
    QCOMPARE(visto[2], "No se pudo copiar el archivo " + archivo + " en la carpeta del Sistema TALVO. " +
                           (archivo.endsWith(".mdb") ? plataforma::TextoErrorSqlite(SQLITE_FULL)
                                                     : plataforma::TextoErrorSistema(ENOSPC)));
    QCOMPARE(visto[3], QString());
  }

  // A backup to be brought into the layout (it has an index of its own),
  // in an application folder that takes its received copy but not all of
  // the new file of the layout: the disk full when the new file is made,
  // while its rows are copied (more of them than SQLite keeps in memory),
  // or only at the commit. Each time said as the full disk it is, with the
  // system's reason, as a copy the folder cannot take, never as a fault of
  // the file; nothing of the conversion is left, the live database as it
  // was.
  void conversionSinLugar_data() {
    QTest::addColumn<int>("filas");       // KiB of rows in the backup
    QTest::addColumn<bool>("conDiseno");  // room for the new file of the layout before its rows
    QTest::addColumn<QString>("paso");    // the statement that met the full disk, as the log names it
    QTest::newRow("al hacer el archivo del diseño") << 1200 << false << "COMMIT";
    QTest::newRow("al copiar las filas") << 4000 << true << "INSERT INTO main.\"TblObservaciones\"";
    QTest::newRow("al confirmar la copia") << 1200 << true << "COMMIT";
  }
  void conversionSinLugar() {
    QFETCH(int, filas);
    QFETCH(bool, conDiseno);
    QFETCH(QString, paso);
    QVERIFY(AbrirBaseLocal());
    LiberarConexion();
    const QString ruta = entorno_.Ruta("respaldo.tlv");
    QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    apoyo::EjecutarEnArchivo(ruta, QStringList{"CREATE INDEX IxPropio ON TblAdministrativos (AdmCod)",
                                               QString("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                       "FROM c WHERE i < %1) INSERT INTO TblObservaciones "
                                                       "(ObsId, ObsTxt) SELECT i, printf('%.*c', 1000, 'x') FROM c")
                                                   .arg(filas)});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const qint64 respaldo = QFileInfo(ruta).size();
    // Beside the received copy: a new file of the layout (the size of a new
    // live database) and room for the journal of what its rows change.
    const qint64 dejar = respaldo + (conDiseno ? viva.size() + 1024 * 1024 : 64 * 1024);
    const QString carpeta = entorno_.Ruta("disco");
    QVERIFY(QDir().mkpath(carpeta));
    int resultado = 0;
    const QStringList visto = InformeEnDiscoPequeno(
        carpeta, dejar + viva.size() + 16 * 1024 * 1024, entorno_.Ruta("informe.txt"),
        [&] {
          qputenv("TALVO_CARPETA", QFile::encodeName(carpeta));
          EscribirArchivo(RutaBaseLocal(), viva);
          // The log's first page taken: its lines still fit on the full disk.
          EscribirArchivo(plataforma::RutaRegistroTecnico(), "\n");
          struct statvfs disco {};
          if (::statvfs(QFile::encodeName(carpeta).constData(), &disco) != 0) return QStringList();
          const qint64 libre = qint64(disco.f_bavail) * qint64(disco.f_frsize);
          const int relleno = ::open(QFile::encodeName(carpeta + "/relleno").constData(), O_WRONLY | O_CREAT, 0600);
          if (relleno < 0 || ::posix_fallocate(relleno, 0, libre - dejar) != 0) return QStringList();
          ::close(relleno);
          int version = 0;
          RechazoArchivo rechazo;
          const bool abierto = AbrirRespaldoAjeno(ruta, &version, &rechazo);
          LiberarConexion();
          return QStringList{abierto ? "abierto" : "rechazado",
                             QString::number(int(rechazo.motivo)),
                             rechazo.texto,
                             Sobrantes(carpeta, {"bdTalvoDis.db", "relleno"}).join(","),
                             LeerArchivo(RutaBaseLocal()) == viva ? "intacta" : "cambiada",
                             QString::fromUtf8(LeerArchivo(plataforma::RutaRegistroTecnico()))};
        },
        &resultado);
    if (resultado == fallas::kSinDiscoPequeno) {
      QSKIP("este sistema no permite montar un disco pequeño de prueba (tmpfs en un espacio de nombres propio)");
    }
    QCOMPARE(resultado, 0);
    QVERIFY(visto.size() >= 6);
    QCOMPARE(visto[0], QString("rechazado"));
    QCOMPARE(visto[1].toInt(), int(MotivoRechazo::SinCopia));
    QCOMPARE(visto[2], "No se pudo copiar el archivo respaldo.tlv en la carpeta del Sistema TALVO. " +
                           plataforma::TextoErrorSqlite(SQLITE_FULL));
    QCOMPARE(visto[3], QString());
    QCOMPARE(visto[4], QString("intacta"));
    const QString registro = visto.mid(5).join('\n');
    QVERIFY2(registro.contains("full") && registro.contains(" — " + paso), qPrintable(registro));
  }

  // The limits on a chosen file: a statement that spends its budget of
  // steps, one that needs more memory than the cap, a value larger than
  // allowed. Each stops with its own Spanish sentence; the next statement
  // has a budget of its own; the cap ends with the file's connection.
  void limitesArchivoElegido_data() {
    QTest::addColumn<QString>("limite");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("pasos") << "pasos" << SQLITE_INTERRUPT
                           << "La lectura del archivo grande.tlv se detuvo porque tardaba demasiado: no es un "
                              "archivo que el Sistema TALVO pueda leer.";
    QTest::newRow("memoria") << "memoria" << SQLITE_NOMEM
                             << "El archivo grande.tlv necesita más memoria de la que el Sistema TALVO permite para "
                                "leerlo.";
    QTest::newRow("largo") << "largo" << SQLITE_TOOBIG
                           << "El archivo grande.tlv contiene un valor demasiado grande para el Sistema TALVO.";
  }
  void limitesArchivoElegido() {
    QFETCH(QString, limite);
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    const QString ruta = entorno_.Ruta("grande.tlv");
    CrearBaseConPaginas(ruta, "x", 20000);
    LimitesArchivoAjeno limites = LimitesArchivoVigentes();
    if (limite == "pasos") limites.pasos = 200000;
    if (limite == "memoria") limites.memoria = 2 * 1024 * 1024;
    if (limite == "largo") limites.largo = 1000;
    FijarLimitesArchivoAjeno(limites);

    RechazoArchivo rechazo;
    QVERIFY2(AbrirBaseArchivo(ruta, &rechazo), qPrintable(rechazo.texto));
    QCOMPARE(MarcaDeConexion(), QString("x"));
    const QString pesada = limite == "largo" ? "SELECT group_concat(Texto) FROM Datos"
                                             : "SELECT COUNT(*) FROM (SELECT Texto || Id FROM Datos ORDER BY 1 DESC)";
    try {
      ValorSql(pesada);
      QFAIL("la consulta terminó");
    } catch (const ErrorBaseDatos& e) {
      QCOMPARE(e.CodigoSqlite(), codigo);
      QCOMPARE(e.Descripcion(), plataforma::TextoErrorSqlite(codigo));
      QCOMPARE(TextoFallaLectura(e.CodigoSqlite(), ruta), texto);
    }
    QCOMPARE(MarcaDeConexion(), QString("x"));
    NuevaConexion("QSQLITE");
    QCOMPARE(sqlite3_hard_heap_limit64(-1), sqlite3_int64(0));
    // Without the lowered limits the same file reads whole.
    RestablecerLimitesArchivoAjeno();
    QVERIFY(AbrirBaseArchivo(ruta, &rechazo));
    QCOMPARE(ValorSql(pesada).isNull(), false);
  }

  void archivoJet() {
    RechazoArchivo rechazo;
    QVERIFY(AbrirBaseArchivo(apoyo::CarpetaFixturesJet() + "/V2003-test.mdb", &rechazo));
    QVERIFY(ConexionActiva.isOpen());
    QVERIFY(ConexionActiva.tables().contains("Table1"));
    // What is read is the SQLite copy the gate made, never the Jet file.
    QVERIFY(ArchivoAjenoLeido().endsWith(".recibido"));
  }

  // The layout of the kind: a table or column missing, a value of another
  // class than its column's, a key without a value, and a page of one table
  // copied over another (every tree stays whole, so the page check passes
  // it; the rows are wider than the table). Each refused with why.
  void disenoDeLaClase_data() {
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<bool>("copiarPagina");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sano") << QStringList{} << false << "";
    QTest::newRow("sin la tabla") << QStringList{"DROP TABLE Marca"} << false
                                  << "El archivo elegido.dis no es un archivo del Sistema TALVO de esta clase: no "
                                     "tiene la tabla Marca.";
    QTest::newRow("sin la columna") << QStringList{"ALTER TABLE Datos RENAME COLUMN Texto TO Txt"} << false
                                    << "El archivo elegido.dis no es un archivo del Sistema TALVO de esta clase: la "
                                       "tabla Datos no tiene la columna Texto.";
    QTest::newRow("texto en una columna de números")
        << QStringList{"ALTER TABLE Datos RENAME TO Viejo", "CREATE TABLE Datos (Id, Texto TEXT)",
                       "INSERT INTO Datos SELECT * FROM Viejo", "UPDATE Datos SET Id = 'siete' WHERE Id = 7",
                       "DROP TABLE Viejo"}
        << false
        << "El archivo elegido.dis no es válido: la tabla Datos tiene valores que no son de la clase de su columna, "
           "o filas sin su clave.";
    QTest::newRow("página de otra tabla") << QStringList{} << true
                                          << "El archivo elegido.dis no es válido: la tabla Marca tiene filas que no "
                                             "son de esa tabla.";
  }
  void disenoDeLaClase() {
    QFETCH(QStringList, cambios);
    QFETCH(bool, copiarPagina);
    QFETCH(QString, mensaje);
    const QString ruta = entorno_.Ruta("elegido.dis");
    CrearBaseConPaginas(ruta, "x", 60);
    if (!cambios.isEmpty()) apoyo::EjecutarEnArchivo(ruta, cambios);
    if (copiarPagina) {
      const QList<int> marca = apoyo::PaginasDeTabla(ruta, "Marca");
      const QList<int> datos = apoyo::PaginasDeTabla(ruta, "Datos");
      QVERIFY(!marca.isEmpty() && datos.size() > 1);
      QVERIFY(apoyo::CopiarPagina(ruta, datos.last(), marca.first()));
      QCOMPARE(apoyo::ValorArchivo(ruta, "PRAGMA integrity_check"), QString("ok"));
    }
    const QByteArray antes = LeerArchivo(ruta);
    RechazoArchivo rechazo;
    QCOMPARE(AbrirArchivoAjeno(ruta, kDisenoMarcada, &rechazo), mensaje.isEmpty());
    QCOMPARE(rechazo.texto, mensaje);
    QCOMPARE(ConexionActiva.isOpen(), mensaje.isEmpty());
    if (!mensaje.isEmpty()) QCOMPARE(rechazo.motivo, MotivoRechazo::FueraDeDiseno);
    QCOMPARE(LeerArchivo(ruta), antes);
  }

  // A backup or a closed year is checked against the layout of its data
  // version: the whole layout for the current one (and 19, the same layout
  // stamped by an older program), the tables the checks read for the older
  // ones, which are upgraded on a copy.
  void disenoDeUnRespaldo_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("falta");  // empty: accepted
    QTest::newRow("la base de datos del sistema") << 1 << QStringList{} << "";
    QTest::newRow("versión 19") << 1 << QStringList{"UPDATE TblAdministrativos SET AdmVer = 19"} << "";
    QTest::newRow("versión 0, sin el establecimiento") << 1 << QStringList{"DELETE FROM TblAdministrativos"} << "";
    QTest::newRow("solo las tablas de los chequeos")
        << 1 << QStringList{"DROP TABLE TblMovimiento"} << "no tiene la tabla TblMovimiento.";
    QTest::newRow("TblMovimiento de dos columnas")
        << 1 << QStringList{"DROP TABLE TblMovimiento", "CREATE TABLE TblMovimiento (MovId INTEGER, SelId INTEGER)"}
        << "la tabla TblMovimiento no tiene la columna";
    QTest::newRow("una columna con otro nombre")
        << 1 << QStringList{"ALTER TABLE TblSeleccion RENAME COLUMN SelDis TO SelDiz"}
        << "la tabla TblSeleccion no tiene la columna SelDis.";
    QTest::newRow("versión 16 con el sello de la 1")
        << 16 << QStringList{"UPDATE TblAdministrativos SET AdmVer = 1"} << "no tiene la";
    QTest::newRow("versión 16") << 16 << QStringList{} << "";
    QTest::newRow("versión 15 sin su estado de gestión")
        << 15 << QStringList{"ALTER TABLE TblGestion RENAME COLUMN GesSts TO GesEst"}
        << "la tabla TblGestion no tiene la columna GesSts.";
  }
  void disenoDeUnRespaldo() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(QString, falta);
    const QString ruta = entorno_.Ruta("respaldo.tlv");
    if (version == 1) {
      QVERIFY(AbrirBaseLocal());
      LiberarConexion();
      QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    } else {
      QString error;
      QVERIFY2(apoyo::CrearArchivoVersion(ruta, version, &error), qPrintable(error));
      apoyo::EjecutarEnArchivo(
          ruta, QStringList{QString("INSERT INTO TblAdministrativos (AdmCod, AdmVer) VALUES ('1', %1)").arg(version)});
    }
    if (!cambios.isEmpty()) apoyo::EjecutarEnArchivo(ruta, cambios);
    int leida = -1;
    RechazoArchivo rechazo;
    QCOMPARE(AbrirRespaldoAjeno(ruta, &leida, &rechazo), falta.isEmpty());
    if (falta.isEmpty()) {
      QCOMPARE(rechazo.motivo, MotivoRechazo::Ninguno);
    } else {
      QCOMPARE(rechazo.motivo, MotivoRechazo::FueraDeDiseno);
      QVERIFY2(rechazo.texto.startsWith("El archivo respaldo.tlv no es un archivo del Sistema TALVO de esta clase: "),
               qPrintable(rechazo.texto));
      QVERIFY2(rechazo.texto.contains(falta), qPrintable(rechazo.texto));
    }
    LiberarConexion();
  }

  // Ledger quantities whose kept sums would not fit SQLite's whole numbers
  // (their rebuild, and with it a restore or a recovery, would stop half
  // way): refused at the gate, naming the ledger and the sums. Quantities as
  // large whose sums do fit are received.
  void sumasQueNoCaben_data() {
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<QString>("mensaje");  // empty: received
    const QString mov =
        "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovSal, MovFch) VALUES ";
    const QString mayor = "9223372036854775807";
    const QString grande = "5000000000000000000";
    const QString no = "El archivo respaldo.tlv no es válido: las cantidades de la tabla %1 suman más de lo que el "
                       "Sistema TALVO puede guardar (%2).";
    QTest::newRow("grandes que caben")
        << QStringList{mov + "(1, 4, 1, 0, 1, 9000000000000000000, 0, '2024-04-01'), "
                             "(2, 4, 1, 0, 1, 0, 9000000000000000000, '2024-05-01')"}
        << "";
    QTest::newRow("dos entradas del mayor entero")
        << QStringList{mov + QString("(1, 4, 1, 0, 1, %1, 0, '2024-04-01'), (2, 4, 1, 0, 1, %1, 0, '2024-04-02')")
                                 .arg(mayor)}
        << no.arg("TblMovimiento", "saldos del kardex");
    QTest::newRow("cada lote cabe, su total no")
        << QStringList{mov + QString("(1, 4, 1, 0, 1, %1, 0, '2024-04-01'), (2, 4, 1, 0, 2, %1, 0, '2024-05-01')")
                                 .arg(grande)}
        << no.arg("TblMovimiento", "saldos del kardex");
    QTest::newRow("cada saldo cabe, las entradas del mes no")
        << QStringList{mov + QString("(1, 4, 1, 0, 1, %1, %1, '2024-04-01'), (2, 4, 1, 0, 1, %1, %1, '2024-04-02')")
                                 .arg(mayor)}
        << no.arg("TblMovimiento", "movimientos mensuales");
    QTest::newRow("botiquines")
        << QStringList{QString("INSERT INTO TblMovimientoBot (MvbId, BqsId, SelId, FinId, PrgId, LotId, MvbBot) "
                               "VALUES (1, 1, 4, 1, 0, 1, %1), (2, 1, 4, 1, 0, 1, %1)")
                           .arg(mayor)}
        << no.arg("TblMovimientoBot", "saldos de botiquines");
    // A column of no type keeps reals as reals, whose sums fit; the file is
    // brought into the layout, whose whole-number column keeps a real
    // without a fraction as a whole number, whose sums do not.
    const QStringList sinTipo{"PRAGMA writable_schema = ON",
                              "UPDATE sqlite_master SET sql = replace(sql, 'MovEnt INTEGER DEFAULT 0', "
                              "'MovEnt DEFAULT 0') WHERE name = 'TblMovimiento'",
                              "PRAGMA writable_schema = RESET"};
    QTest::newRow("reales enteros en una columna sin tipo")
        << sinTipo + QStringList{mov +
                                 "(1, 4, 1, 0, 1, 9.0e18, 0, '2024-04-01'), (2, 4, 1, 0, 1, 9.0e18, 0, "
                                 "'2024-04-02')"}
        << no.arg("TblMovimiento", "saldos del kardex");
    // Reals beyond the whole numbers stay reals in the layout too.
    QTest::newRow("reales más allá de los enteros en una columna sin tipo")
        << sinTipo + QStringList{mov +
                                 "(1, 4, 1, 0, 1, 1.0e19, 0, '2024-04-01'), (2, 4, 1, 0, 1, 1.0e19, 0, "
                                 "'2024-04-02')"}
        << "";
  }
  void sumasQueNoCaben() {
    QFETCH(QStringList, filas);
    QFETCH(QString, mensaje);
    const QString ruta = entorno_.Ruta("respaldo.tlv");
    QVERIFY(AbrirBaseLocal());
    LiberarConexion();
    QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    apoyo::EjecutarEnArchivo(ruta, filas);
    int version = 0;
    RechazoArchivo rechazo;
    QCOMPARE(AbrirRespaldoAjeno(ruta, &version, &rechazo), mensaje.isEmpty());
    QCOMPARE(rechazo.texto, mensaje);
    if (!mensaje.isEmpty()) QCOMPARE(rechazo.motivo, MotivoRechazo::Excesivo);
    LiberarConexion();
  }

  // A whole number in a column that the layout declares REAL (the kits'
  // ledger's balance, a programming's cost), which the backup declares
  // INTEGER: the file is brought into the layout, whose column keeps it as
  // a real, exact up to 2^53 and beyond it only where a real holds it. One
  // the layout would round is refused at the gate, naming the table, the
  // column and the value; one it keeps is received and held exactly.
  void enterosQueUnRealRedondea_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("rechazado");
    QTest::newRow("2^53 + 1") << "TblMovimientoBot" << "MvbSdo" << "9007199254740993" << true;
    QTest::newRow("-2^53 - 1") << "TblMovimientoBot" << "MvbSdo" << "-9007199254740993" << true;
    QTest::newRow("el mayor entero") << "TblMovimientoBot" << "MvbSdo" << "9223372036854775807" << true;
    QTest::newRow("costo de una programación") << "TblProgramacion" << "PgmCos" << "9007199254740993" << true;
    QTest::newRow("2^53") << "TblMovimientoBot" << "MvbSdo" << "9007199254740992" << false;
    QTest::newRow("-2^53") << "TblMovimientoBot" << "MvbSdo" << "-9007199254740992" << false;
    QTest::newRow("2^53 + 2, que un real guarda") << "TblMovimientoBot" << "MvbSdo" << "9007199254740994" << false;
    QTest::newRow("el menor entero, que un real guarda")
        << "TblMovimientoBot" << "MvbSdo" << "-9223372036854775808" << false;
  }
  void enterosQueUnRealRedondea() {
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QFETCH(QString, valor);
    QFETCH(bool, rechazado);
    const QString ruta = entorno_.Ruta("respaldo.tlv");
    QVERIFY(AbrirBaseLocal());
    LiberarConexion();
    QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    apoyo::EjecutarEnArchivo(ruta, {"PRAGMA writable_schema = ON",
                                    QString("UPDATE sqlite_master SET sql = replace(sql, '%2 REAL', '%2 INTEGER') "
                                            "WHERE name = '%1'")
                                        .arg(tabla, columna),
                                    "PRAGMA writable_schema = RESET",
                                    QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columna, valor)});
    QCOMPARE(apoyo::ValorArchivo(ruta, QString("SELECT typeof(%2) || ' ' || %2 FROM %1").arg(tabla, columna)),
             "integer " + valor);
    int version = 0;
    RechazoArchivo rechazo;
    QCOMPARE(AbrirRespaldoAjeno(ruta, &version, &rechazo), !rechazado);
    if (rechazado) {
      QCOMPARE(rechazo.texto, QString("El archivo respaldo.tlv no es válido: la tabla %1 tiene en la columna %2 el "
                                      "valor %3, que el Sistema TALVO no puede guardar sin redondearlo.")
                                  .arg(tabla, columna, valor));
      QCOMPARE(rechazo.motivo, MotivoRechazo::Excesivo);
      QCOMPARE(rechazo.tabla, tabla);
    } else {
      QVERIFY2(rechazo.texto.isEmpty(), qPrintable(rechazo.texto));
      QCOMPARE(ValorSql(QString("SELECT count(*) FROM %1 WHERE typeof(%2) = 'real' AND %2 = ?").arg(tabla, columna),
                        {valor.toLongLong()})
                   .toInt(),
               1);
    }
    LiberarConexion();
  }

  void almacenesDeImportacion() {
    QVERIFY(AbrirBaseExterna());
    QVERIFY(ConexionActiva.tables().contains("TblPacientes"));
    QVERIFY(AbrirBasePrescripcion());
    QVERIFY(ConexionActiva.tables().contains("TblReceta"));
    QVERIFY(ServidorActual.isEmpty());
    CerrarConexion();

    EscribirArchivo(entorno_.Ruta("bdExterna.db"), kBasura);
    QVERIFY(!AbrirBaseExterna());
    QVERIFY(!ConexionActiva.isOpen());
    // A store cut short is damaged too, though SQLite would read it.
    const QString prescripcion = entorno_.Ruta("bdPrescripcion.db");
    fallas::Recortar(prescripcion, QFile(prescripcion).size() - 1);
    QVERIFY(!AbrirBasePrescripcion());
    QVERIFY(!ConexionActiva.isOpen());
  }

  // The prescription store holds what outside files brought: each opening
  // reads it as an outside file. Code of the file's making in its schema (a
  // recursive view would hang the pick list), a page of one table copied or
  // swapped into another (SQLite's own page check passes it, and half the
  // prescriptions would be read), a key without a value or a value of
  // another kind refuse it, promptly, with the connection left closed.
  void almacenHostil_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("abre");
    QTest::newRow("sano") << "sano" << true;
    QTest::newRow("páginas intercambiadas") << "intercambio" << false;
    QTest::newRow("página copiada") << "copia" << false;
    QTest::newRow("vista recursiva") << "vista" << false;
    QTest::newRow("disparador") << "disparador" << false;
    QTest::newRow("columna calculada") << "calculada" << false;
    QTest::newRow("receta sin clave") << "clave" << false;
    QTest::newRow("receta de clave en texto") << "clase" << false;
    // What the outside system wrote in other columns is checked by the
    // reader that uses it (a kind in letters refuses that prescription).
    QTest::newRow("tipo en texto") << "tipo" << true;
  }
  void almacenHostil() {
    QFETCH(QString, caso);
    QFETCH(bool, abre);
    const QString ruta = entorno_.Ruta("bdPrescripcion.db");
    QVERIFY(AbrirBasePrescripcion());
    apoyo::LlenarAlmacenPrescripcion(60, true);
    CerrarConexion();
    const QList<int> pacientes = apoyo::PaginasDeTabla(ruta, "TblPacientes");
    const QList<int> suministros = apoyo::PaginasDeTabla(ruta, "TblSuministros");
    QVERIFY(pacientes.size() >= 3);
    QCOMPARE(suministros.size(), 1);
    if (caso == "intercambio") QVERIFY(apoyo::IntercambiarPaginas(ruta, pacientes[0], suministros[0]));
    if (caso == "copia") QVERIFY(apoyo::CopiarPagina(ruta, pacientes.last(), suministros[0]));
    if (caso == "vista") {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "DROP TABLE TblReceta"));
      QVERIFY(apoyo::EjecutarEnArchivo(
          ruta,
          "CREATE VIEW TblReceta AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
          "SELECT i AS RecId, 1 AS RecTip, 1 AS FinId, '0' AS PrgSgs, i AS RecNro, '2026-03-01' AS RecAte, "
          "NULL AS RecAlt, NULL AS PsrIde FROM c"));
    }
    if (caso == "disparador") {
      QVERIFY(apoyo::EjecutarEnArchivo(
          ruta, "CREATE TRIGGER Borrar AFTER DELETE ON TblReceta BEGIN DELETE FROM TblPacientes; END"));
    }
    if (caso == "calculada") {
      QVERIFY(apoyo::EjecutarEnArchivo(
          ruta,
          "ALTER TABLE TblReceta ADD COLUMN Pesada TEXT GENERATED ALWAYS AS (printf('%.*c', 1000000, 'x')) VIRTUAL"));
    }
    if (caso == "clave")
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblSuministros SET RecId = NULL WHERE rowid = 5"));
    if (caso == "clase")
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblPacientes SET RecId = 'tres' WHERE RecId = 3"));
    if (caso == "tipo") QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblReceta SET RecTip = 'AMB' WHERE RecId = 3"));

    const QString servidor = ServidorActual;
    QCOMPARE(AbrirBasePrescripcion(), abre);
    QCOMPARE(ConexionActiva.isOpen(), abre);
    if (abre) {
      QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblReceta").toInt(), 60);
      // The store is the program's to write.
      EjecutarSql("DELETE FROM TblSuministros WHERE RecId = 1");
      QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblSuministros").toInt(), 59);
    }
    QCOMPARE(ServidorActual, servidor);
    NuevaConexion("QSQLITE");
    QCOMPARE(sqlite3_hard_heap_limit64(-1), sqlite3_int64(0));
    // A save that writes the store with the live database attaches it only
    // after the same review.
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(AdjuntarBasePrescripcion("soaps"), abre);
    if (abre) SepararBase("soaps");
    QCOMPARE(sqlite3_hard_heap_limit64(-1), sqlite3_int64(0));
    LiberarConexion();
  }
};

REGISTRAR_PRUEBA(PruebaArchivoAjeno);
#include "tst_archivo_ajeno.moc"
