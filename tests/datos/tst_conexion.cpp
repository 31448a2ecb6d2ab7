// The shared connection: opening the live database (new, damaged, locked,
// left by a crash, cut short, in a read-only folder), the restore from the
// restore copy, closed-year mode and the closing rules.

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

#include "Fallas.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/CarpetaEnUso.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/TextosError.h"

using plataforma::ProgramaTerminado;
namespace respuestas = plataforma::respuestas;

namespace {

using apoyo::LeerArchivo;
using apoyo::EscribirArchivo;

using fallas::CrearBaseConPaginas;
using fallas::CompanerosPresentes;
using fallas::CrearBaseMarcada;

QString MarcaDeConexion() { return ValorSql("SELECT Texto FROM Marca").toString(); }

// Every mark of the open connection, in order.
QStringList MarcasDeConexion() {
  QStringList marcas;
  QSqlQuery q = EjecutarSql("SELECT Texto FROM Marca ORDER BY rowid");
  while (q.next()) marcas << q.value(0).toString();
  return marcas;
}

const QByteArray kBasura = QByteArray("esto no es una base de datos ").repeated(200);

const QString kRestaurada =
    QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.");

// The restore's last message when the damaged file went aside as
// `apartado`, in the application folder `carpeta`.
QString TextoRestaurada(const QString& apartado, const QString& carpeta) {
  return kRestaurada + QStringLiteral(
                           "\r\rLa base de datos dañada, con lo registrado desde la última vez que cerró el sistema, "
                           "se guardó aparte como %1 en la carpeta %2.")
                           .arg(apartado, QDir::toNativeSeparators(carpeta));
}

}  // namespace

class PruebaConexion : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // No live database: a new empty one only for a new installation. With a
  // restore copy there is data to keep, so the restore questions come as
  // for a damaged file, and the copy (not an empty database) is put in place.
  void baseInexistenteSeCrea_data() {
    QTest::addColumn<bool>("conCopia");
    QTest::newRow("instalación nueva") << false;
    QTest::newRow("con copia de restauración") << true;
  }
  void baseInexistenteSeCrea() {
    QFETCH(bool, conCopia);
    QVERIFY(!QFile::exists(RutaBaseLocal()));
    if (!conCopia) {
      QVERIFY(AbrirBaseLocal());
      QCOMPARE(ServidorActual, QString("Servidor Local"));
      QVERIFY(ConexionActiva.isOpen());
      QVERIFY(QFile::exists(RutaBaseLocal()));
      QVERIFY(ConexionActiva.tables().contains("TblUsuarios"));
      QCOMPARE(RutaBaseLocal(), entorno_.Ruta("bdTalvoDis.db"));
      CerrarConexion();
      QCOMPARE(ServidorActual, QString("Ninguna"));
      QVERIFY(!ConexionActiva.isValid());
      return;
    }
    CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
    const QByteArray copia = LeerArchivo(RutaBaseRespaldo());
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Critico);
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("La base de datos del Sistema TALVO esta dañada"));
    // No live file was set aside: nothing to name.
    QCOMPARE(respuestas::Mostrados().last().texto, kRestaurada);
    QCOMPARE(LeerArchivo(RutaBaseLocal()), copia);
    QCOMPARE(LeerArchivo(RutaBaseRespaldo()), copia);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(MarcaDeConexion(), QString("respaldo"));
  }

  // The live database after a fault, and what the opening makes of it. A
  // crash is recovery, not damage: the committed data opens without a
  // question. A file cut short or with its header gone is damage even where
  // SQLite would read the missing part as zeros: the restore questions, and
  // the damaged file kept aside byte for byte. A read-only folder stops no
  // reading.
  void aperturaTrasFalla_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("danada");
    QTest::newRow("diario pendiente de un proceso terminado") << "diario" << false;
    QTest::newRow("registro WAL pendiente de un proceso terminado") << "wal" << false;
    QTest::newRow("cortada un byte") << "byte" << true;
    QTest::newRow("cortada una página") << "pagina" << true;
    QTest::newRow("cortada en la mitad") << "mitad" << true;
    QTest::newRow("cabecera en ceros") << "ceros" << true;
    QTest::newRow("carpeta de solo lectura") << "solo lectura" << false;
    QTest::newRow("bloqueada por otro proceso a medio escribir") << "bloqueada" << false;
  }
  void aperturaTrasFalla() {
    QFETCH(QString, caso);
    QFETCH(bool, danada);
    const QString viva = RutaBaseLocal();
    CrearBaseConPaginas(viva, "viva");
    CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
    const QByteArray sana = LeerArchivo(viva);
    const int pagina = fallas::TamanoPagina(viva);
    QVERIFY(pagina >= 512 && sana.size() >= 4 * pagina);
    if (caso == "diario" || caso == "wal") {
      fallas::Escritura escritura;
      escritura.wal = caso == "wal";
      escritura.confirmadas = {"INSERT INTO Marca VALUES ('confirmada')"};
      escritura.pendientes = fallas::TransaccionGrande("UPDATE Marca SET Texto = 'a medias'");
      QVERIFY(fallas::EscribirYMorir(viva, escritura));
      // The child really left its traces: a hot journal beside a file that
      // already holds part of the transaction, or a log with the commit.
      if (caso == "diario") {
        QVERIFY(QFile(viva + "-journal").size() > 0);
        QVERIFY(LeerArchivo(viva) != sana);
      } else {
        QVERIFY(QFile(viva + "-wal").size() > 0);
      }
    } else if (caso == "byte") {
      fallas::Recortar(viva, sana.size() - 1);
    } else if (caso == "pagina") {
      fallas::Recortar(viva, sana.size() - pagina);
    } else if (caso == "mitad") {
      fallas::Recortar(viva, (sana.size() / pagina / 2) * pagina);
    } else if (caso == "ceros") {
      QByteArray datos = sana;
      datos.replace(0, 100, QByteArray(100, '\0'));
      EscribirArchivo(viva, datos);
    }
    const QByteArray antes = LeerArchivo(viva);

    if (danada) {
      respuestas::Si();
      respuestas::Si();
      respuestas::Aceptar();
      QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
      QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("La base de datos del Sistema TALVO esta dañada"));
      QCOMPARE(LeerArchivo(viva), LeerArchivo(RutaBaseRespaldo()));
      const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*.db"});
      QCOMPARE(apartados.size(), 1);
      QCOMPARE(respuestas::Mostrados().last().texto, TextoRestaurada(apartados[0], entorno_.Carpeta()));
      QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[0])), antes);
      return;
    }

    if (caso == "bloqueada") {
      // The journal beside the file is no crash while its writer lives: the
      // file is in use, and nothing may roll back under the writer.
      {
        fallas::Escritura escritura;
        escritura.pendientes = fallas::TransaccionGrande("UPDATE Marca SET Texto = 'a medias'");
        fallas::EscritorVivo escritor(viva, escritura);
        QVERIFY(escritor.listo());
        const QByteArray diario = LeerArchivo(viva + "-journal");
        const QByteArray durante = LeerArchivo(viva);
        QVERIFY(!diario.isEmpty());
        respuestas::Aceptar();
        QVERIFY(!AbrirBaseLocal());
        QCOMPARE(respuestas::Mostrados().size(), 1);
        QVERIFY2(respuestas::Mostrados().at(0).texto.contains("siendo usada por otro programa"),
                 qPrintable(apoyo::TextosMostrados()));
        QCOMPARE(LeerArchivo(viva + "-journal"), diario);
        QCOMPARE(LeerArchivo(viva), durante);
      }
      // The writer died without committing: now it is a crash, recovered.
      QVERIFY(AbrirBaseLocal());
      QCOMPARE(MarcasDeConexion(), QStringList{"viva"});
      QVERIFY(!ConexionActiva.tables().contains("Relleno"));
      return;
    }
    std::unique_ptr<fallas::CarpetaSoloLectura> soloLectura;
    if (caso == "solo lectura") {
      // Made read-only while the program runs: a start refuses such a
      // folder before it opens anything.
      QCOMPARE(plataforma::TomarCarpetaAplicacion(), plataforma::UsoCarpeta::Propia);
      soloLectura = std::make_unique<fallas::CarpetaSoloLectura>(entorno_.Carpeta());
      if (!soloLectura->activa()) QSKIP("el sistema de archivos no permite una carpeta de solo lectura aquí");
    }
    QVERIFY2(AbrirBaseLocal(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(respuestas::Mostrados().isEmpty());
    const QStringList esperadas = caso == "solo lectura" ? QStringList{"viva"} : QStringList{"viva", "confirmada"};
    QCOMPARE(MarcasDeConexion(), esperadas);
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM Datos").toInt(), 40);
    QVERIFY(!ConexionActiva.tables().contains("Relleno"));
    QCOMPARE(ValorSql("PRAGMA quick_check").toString(), QString("ok"));
    CerrarConexion();
    QVERIFY2(CompanerosPresentes(viva).isEmpty(), qPrintable(CompanerosPresentes(viva).join(",")));
    QVERIFY(QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*"}).isEmpty());
  }

  // A crash in a folder that has since become read-only, while the program
  // runs: the rollback cannot be finished there (the journal cannot be
  // removed), which is no damage.
  // The program says so and neither restores nor sets anything aside; once
  // the folder can be written again the committed data opens.
  void diarioEnCarpetaDeSoloLectura() {
    const QString viva = RutaBaseLocal();
    CrearBaseConPaginas(viva, "viva");
    CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
    fallas::Escritura escritura;
    escritura.pendientes = fallas::TransaccionGrande("UPDATE Marca SET Texto = 'a medias'");
    QVERIFY(fallas::EscribirYMorir(viva, escritura));
    const QByteArray diario = LeerArchivo(viva + "-journal");
    QVERIFY(!diario.isEmpty());
    {
      // Read-only since the program took it: a start refuses such a folder
      // before it opens anything.
      QCOMPARE(plataforma::TomarCarpetaAplicacion(), plataforma::UsoCarpeta::Propia);
      fallas::CarpetaSoloLectura soloLectura(entorno_.Carpeta());
      if (!soloLectura.activa()) QSKIP("el sistema de archivos no permite una carpeta de solo lectura aquí");
      respuestas::Aceptar();
      QVERIFY(!AbrirBaseLocal());
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QVERIFY2(respuestas::Mostrados().at(0).texto.startsWith("No se pudo abrir la base de datos del Sistema TALVO."),
               qPrintable(apoyo::TextosMostrados()));
      QVERIFY(!respuestas::Mostrados().at(0).texto.contains("dañada"));
      QVERIFY(respuestas::Mostrados().at(0).texto.endsWith(plataforma::TextoErrorSqlite(SQLITE_READONLY)));
      QVERIFY(!ConexionActiva.isOpen());
      // The journal is still there to finish the rollback later.
      QCOMPARE(LeerArchivo(viva + "-journal"), diario);
    }
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(MarcasDeConexion(), QStringList{"viva"});
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM Datos").toInt(), 40);
    QVERIFY(!ConexionActiva.tables().contains("Relleno"));
  }

  void baseSanaSeAbre() {
    CrearBaseMarcada(RutaBaseLocal(), "viva");
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(MarcaDeConexion(), QString("viva"));
  }

  void danoRestauradoDesdeRespaldo() {
    EscribirArchivo(RutaBaseLocal(), kBasura);
    CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 3);
    QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(mostrados[0].texto,
             QString("La base de datos del Sistema TALVO esta dañada\r¿Desea restaurar el Sistema TALVO con la "
                     "información guardada hasta la última vez que cerro el sistema?"));
    QCOMPARE(mostrados[1].icono, plataforma::IconoCuadro::Pregunta);

    // The restored file is the restore copy; the damaged one is kept aside,
    // and the last message says where.
    QCOMPARE(LeerArchivo(RutaBaseLocal()), LeerArchivo(RutaBaseRespaldo()));
    const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*.db"});
    QCOMPARE(apartados.size(), 1);
    QCOMPARE(mostrados[2].texto, TextoRestaurada(apartados[0], entorno_.Carpeta()));
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[0])), kBasura);
    QVERIFY(!QFile::exists(entorno_.Ruta("bdTalvoDis.restaurando.db")));
  }

  // The damaged file goes aside with its companions: here the shared-memory
  // index a crash in log mode leaves behind. Nothing of the damaged file
  // stays at the live name beside the restored one.
  void restauracionApartaCompaneros() {
    const QString viva = RutaBaseLocal();
    CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
    EscribirArchivo(viva, kBasura);
    const QByteArray indice = QByteArray("indice de un registro ").repeated(1000);
    EscribirArchivo(viva + "-shm", indice);

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
    QVERIFY(CompanerosPresentes(viva).isEmpty());
    const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*"});
    QCOMPARE(apartados.size(), 2);
    QCOMPARE(respuestas::Mostrados().last().texto, TextoRestaurada(apartados[0], entorno_.Carpeta()));
    QVERIFY(apartados[1].endsWith(".db-shm"));
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[0])), kBasura);
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[1])), indice);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(MarcasDeConexion(), QStringList{"respaldo"});
  }

  void danoSinRestaurar_data() {
    QTest::addColumn<bool>("primera");
    QTest::newRow("no a la primera") << false;
    QTest::newRow("no a la segunda") << true;
  }
  void danoSinRestaurar() {
    QFETCH(bool, primera);
    EscribirArchivo(RutaBaseLocal(), kBasura);
    CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
    if (primera) {
      respuestas::Si();
    }
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(LeerArchivo(RutaBaseLocal()), kBasura);
    QVERIFY(QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*"}).isEmpty());
  }

  // Later openings in the same run still notice a file whose header is gone.
  void danoTrasPrimeraApertura() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    EscribirArchivo(RutaBaseLocal(), kBasura);
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Critico);
  }

  // A file that SQLite opens but whose pages are broken is damaged too.
  void paginasRotasSonDano() {
    CrearBaseMarcada(RutaBaseLocal(), "viva");
    QByteArray datos = LeerArchivo(RutaBaseLocal());
    QVERIFY(datos.size() >= 4096);
    for (int i = 1024 + 100; i < datos.size(); ++i) datos[i] = char(0xA5);
    EscribirArchivo(RutaBaseLocal(), datos);
    QCOMPARE(ProbarArchivoBase(RutaBaseLocal()), EstadoArchivoBase::Danado);
  }

  void restauracionFallida_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin copia") << "sin copia"
                               << "No se encontró la copia de restauración";
    QTest::newRow("copia dañada") << "copia dañada"
                                  << "también está dañada";
    QTest::newRow("copia fallida") << "copia fallida"
                                   << "No se pudo copiar la copia de restauración";
  }
  void restauracionFallida() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    EscribirArchivo(RutaBaseLocal(), kBasura);
    if (caso == "copia dañada") {
      EscribirArchivo(RutaBaseRespaldo(), kBasura + "x");
    } else if (caso == "copia fallida") {
      CrearBaseMarcada(RutaBaseRespaldo(), "respaldo");
      // A folder where the copy must land makes the copy fail.
      QVERIFY(QDir().mkpath(entorno_.Ruta(".bdTalvoDis.db.restaurando/ocupado")));
    }
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
    const auto mostrados = respuestas::Mostrados();
    QVERIFY2(mostrados.last().texto.contains(mensaje), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(mostrados.last().icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(LeerArchivo(RutaBaseLocal()), kBasura);
  }

  void baseBloqueadaPorOtroPrograma() {
    CrearBaseMarcada(RutaBaseLocal(), "viva");
    const QByteArray antes = LeerArchivo(RutaBaseLocal());
    {
      QSqlDatabase otro = QSqlDatabase::addDatabase("QSQLITE", "otro_programa");
      otro.setDatabaseName(RutaBaseLocal());
      QVERIFY(otro.open());
      QSqlQuery q(otro);
      QVERIFY(q.exec("BEGIN EXCLUSIVE"));
      QVERIFY(q.exec("INSERT INTO Marca VALUES ('en curso')"));

      respuestas::Aceptar();
      QVERIFY(!AbrirBaseLocal());
      QVERIFY(respuestas::Mostrados().at(0).texto.contains("siendo usada por otro programa"));
      QVERIFY(ServidorActual.isEmpty());

      QVERIFY(q.exec("ROLLBACK"));
      otro.close();
    }
    QSqlDatabase::removeDatabase("otro_programa");
    QCOMPARE(LeerArchivo(RutaBaseLocal()), antes);
    QVERIFY(AbrirBaseLocal());
  }

  void gestionCerrada() {
    CrearBaseMarcada(RutaBaseLocal(), "viva");
    CrearBaseMarcada(entorno_.Ruta("bdTalvo_2025.db"), "2025");
    GestionesCerradas = true;
    ArchivoGestion = "\\bdTalvo_2025.db;";
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(MarcaDeConexion(), QString("2025"));
    QCOMPARE(ServidorActual, QString("Servidor Local"));
  }

  void gestionCerradaDanada_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("inexistente") << "inexistente";
    QTest::newRow("dañada") << "dañada";
    QTest::newRow("cortada un byte") << "byte";
    // A file put in the year's place after the gate read it, with a trigger
    // of its own making: its first opening runs none of it.
    QTest::newRow("con un disparador ajeno") << "disparador";
  }
  void gestionCerradaDanada() {
    QFETCH(QString, caso);
    CrearBaseMarcada(RutaBaseLocal(), "viva");
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const QString gestion = entorno_.Ruta("bdTalvo_2024.db");
    if (caso == "dañada") EscribirArchivo(gestion, kBasura);
    if (caso == "byte") {
      CrearBaseConPaginas(gestion, "2024");
      fallas::Recortar(gestion, QFile(gestion).size() - 1);
    }
    if (caso == "disparador") {
      CrearBaseMarcada(gestion, "2024");
      apoyo::EjecutarEnArchivo(gestion, QStringList{"CREATE TRIGGER Borrar AFTER INSERT ON Marca BEGIN DELETE FROM Marca; END"});
    }
    GestionesCerradas = true;
    ArchivoGestion = "bdTalvo_2024.db";
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
    QCOMPARE(respuestas::Mostrados().at(0).texto, QString("La Base de Datos de esta gestión esta dañada."));
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Advertencia);
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
  }

  void cerrarConexionReglas() {
    // Before any opening the label is empty: closing sets "Ninguna".
    CerrarConexion();
    QCOMPARE(ServidorActual, QString("Ninguna"));
    CerrarConexion();
    QCOMPARE(ServidorActual, QString("Ninguna"));

    // With the main window maximised the connection stays open.
    int estado = 2;
    FijarLectorEstadoVentana([&estado] { return estado; });
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QVERIFY(ConexionActiva.isOpen());
    QCOMPARE(ServidorActual, QString("Servidor Local"));
    // A second opening replaces the connection without complaint.
    QVERIFY(AbrirBaseLocal());
    estado = 0;
    CerrarConexion();
    QVERIFY(!ConexionActiva.isValid());
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // No live database and a damaged restore copy: nothing can be restored.
  // One question says what to do (bring the database back by hand, or start
  // from a new one); no restore questions. Yes puts the damaged copy aside
  // with its journal, never deleted, and the start goes on with a new
  // database; the next start asks nothing. No ends the program with nothing
  // changed, and the next start asks the same.
  void sinBaseConCopiaDanada_data() {
    QTest::addColumn<bool>("empezar");
    QTest::newRow("empieza de nuevo") << true;
    QTest::newRow("sale") << false;
  }
  void sinBaseConCopiaDanada() {
    QFETCH(bool, empezar);
    const QString respaldo = RutaBaseRespaldo();
    EscribirArchivo(respaldo, kBasura);
    EscribirArchivo(respaldo + "-journal", "diario de la copia");
    const QString pregunta =
        QString(
            "No se encontró la base de datos del Sistema TALVO (bdTalvoDis.db) y su copia de restauración "
            "(bdRespaldo.db) está dañada, así que no se puede restaurar.\r\rSi tiene la base de datos en otro lugar "
            "(otra computadora, una memoria USB), responda No, cópiela como bdTalvoDis.db en la carpeta %1 y vuelva a "
            "ingresar al sistema.\r\r¿Desea empezar con una base de datos nueva, vacía? La copia dañada se guardará "
            "aparte como bdRespaldo.dañada-")
            .arg(QDir::toNativeSeparators(entorno_.Carpeta()));
    for (int inicio = 0; inicio < (empezar ? 1 : 2); ++inicio) {
      respuestas::Limpiar();
      if (empezar) {
        respuestas::Si();
        QVERIFY(AbrirBaseLocal());
      } else {
        respuestas::No();
        QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, AbrirBaseLocal());
      }
      const auto mostrados = respuestas::Mostrados();
      QCOMPARE(mostrados.size(), 1);
      QVERIFY2(mostrados[0].texto.startsWith(pregunta), qPrintable(mostrados[0].texto));
      QVERIFY(mostrados[0].texto.endsWith(".db, sin borrarla."));
      QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Advertencia);
      QVERIFY(mostrados[0].pregunta);
    }
    const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdRespaldo.dañada-*"});
    if (!empezar) {
      QCOMPARE(LeerArchivo(respaldo), kBasura);
      QCOMPARE(LeerArchivo(respaldo + "-journal"), QByteArray("diario de la copia"));
      QVERIFY(!QFile::exists(RutaBaseLocal()));
      QVERIFY(apartados.isEmpty());
      return;
    }
    QVERIFY(ConexionActiva.tables().contains("TblUsuarios"));
    QVERIFY(!QFile::exists(respaldo));
    QVERIFY(CompanerosPresentes(respaldo).isEmpty());
    QCOMPARE(apartados.size(), 2);
    QVERIFY(respuestas::Mostrados()[0].texto.contains(apartados[0]));
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[0])), kBasura);
    QCOMPARE(apartados[1], apartados[0] + "-journal");
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[1])), QByteArray("diario de la copia"));
    CerrarConexion();
    respuestas::Limpiar();
    QVERIFY(AbrirBaseLocal());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  void cerrarSistema() {
    QVERIFY(AbrirBaseLocal());
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, CerrarSistema());
    QCOMPARE(IntentosCierre, 1);
    QCOMPARE(ServidorActual, QString("Ninguna"));
    IntentosCierre = 7;
    QVERIFY(AbrirBaseLocal());
    QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, CerrarSistema());
    QCOMPARE(IntentosCierre, 7);
    QCOMPARE(ServidorActual, QString("Servidor Local"));
  }
};

REGISTRAR_PRUEBA(PruebaConexion);
#include "tst_conexion.moc"
