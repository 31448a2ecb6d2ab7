// The shared connection: opening the live database (new, damaged, locked),
// the restore from the restore copy, closed-year mode, the import stores,
// chosen files and the closing rules.

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"

using plataforma::ProgramaTerminado;
namespace respuestas = plataforma::respuestas;

namespace {

using apoyo::LeerArchivo;
using apoyo::EscribirArchivo;

// A small SQLite file with one marked row, to tell files apart.
void CrearBaseMarcada(const QString& ruta, const QString& marca) {
  const QString nombre = "prueba_marcada";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE Marca (Texto TEXT)"));
    QVERIFY(q.prepare("INSERT INTO Marca VALUES (?)"));
    q.addBindValue(marca);
    QVERIFY(q.exec());
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
}

QString MarcaDeConexion() { return ValorSql("SELECT Texto FROM Marca").toString(); }

const QByteArray kBasura = QByteArray("esto no es una base de datos ").repeated(200);

}  // namespace

class PruebaConexion : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void baseInexistenteSeCrea() {
    QVERIFY(!QFile::exists(RutaBaseLocal()));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ServidorActual, QString("Servidor Local"));
    QVERIFY(ConexionActiva.isOpen());
    QVERIFY(QFile::exists(RutaBaseLocal()));
    QVERIFY(ConexionActiva.tables().contains("TblUsuarios"));
    QCOMPARE(RutaBaseLocal(), entorno_.Ruta("bdTalvoDis.db"));
    CerrarConexion();
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QVERIFY(!ConexionActiva.isValid());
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
    QCOMPARE(mostrados[2].texto,
             QString("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema."));

    // The restored file is the restore copy; the damaged one is kept aside.
    QCOMPARE(LeerArchivo(RutaBaseLocal()), LeerArchivo(RutaBaseRespaldo()));
    const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*.db"});
    QCOMPARE(apartados.size(), 1);
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartados[0])), kBasura);
    QVERIFY(!QFile::exists(entorno_.Ruta("bdTalvoDis.restaurando.db")));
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
    QTest::newRow("sin copia") << "sin copia" << "No se encontró la copia de restauración";
    QTest::newRow("copia dañada") << "copia dañada" << "también está dañada";
    QTest::newRow("copia fallida") << "copia fallida" << "No se pudo copiar la copia de restauración";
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
      QVERIFY(QDir().mkpath(entorno_.Ruta("bdTalvoDis.restaurando.db/ocupado")));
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
    QTest::addColumn<bool>("existe");
    QTest::newRow("inexistente") << false;
    QTest::newRow("dañada") << true;
  }
  void gestionCerradaDanada() {
    QFETCH(bool, existe);
    CrearBaseMarcada(RutaBaseLocal(), "viva");
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    if (existe) EscribirArchivo(entorno_.Ruta("bdTalvo_2024.db"), kBasura);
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

  void archivoElegidoNoCambiaEtiqueta() {
    CrearBaseMarcada(entorno_.Ruta("copia.tlv"), "copia");
    CerrarConexion();
    AbrirBaseArchivo(entorno_.Ruta("copia.tlv"));
    QCOMPARE(MarcaDeConexion(), QString("copia"));
    QCOMPARE(ServidorActual, QString("Ninguna"));
    // With the label at "Ninguna" closing does nothing: the file stays open
    // until the next opening replaces it.
    CerrarConexion();
    QVERIFY(ConexionActiva.isOpen());
  }

  void archivoElegidoInvalido_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("inexistente") << "inexistente";
    QTest::newRow("texto") << "texto";
    QTest::newRow("sqlite dañado") << "sqlite dañado";
  }
  void archivoElegidoInvalido() {
    QFETCH(QString, caso);
    const QString ruta = entorno_.Ruta("elegido.act");
    if (caso == "texto") EscribirArchivo(ruta, "hola");
    if (caso == "sqlite dañado") {
      CrearBaseMarcada(ruta, "x");
      QByteArray datos = LeerArchivo(ruta);
      for (int i = 200; i < datos.size(); ++i) datos[i] = char(0x5A);
      EscribirArchivo(ruta, datos);
    }
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, AbrirBaseArchivo(ruta));
    QVERIFY(!ConexionActiva.isOpen());
    if (caso == "inexistente") QVERIFY(!QFile::exists(ruta));
  }

  void archivoJet() {
    AbrirBaseArchivo(apoyo::CarpetaFixturesJet() + "/V2003-test.mdb");
    QVERIFY(ConexionActiva.isOpen());
    QVERIFY(ConexionActiva.tables().contains("Table1"));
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
