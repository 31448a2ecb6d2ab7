// Every way a file from outside comes in, with the same hostile files: a
// catalogue update file, a distribution file, a chosen prescription file, a
// backup read for a restore, a backup chosen to recover a closed year, a
// closed year's file consulted, an older file before its upgrade, and the
// prescription store. Each entry refuses each file through the one gate,
// says so in its own words and why, and leaves the file, the live database
// and the application folder byte for byte as they were (no scratch file,
// no journal played back, no year's file made). The rules themselves are
// tried one by one in tst_archivo_ajeno; here each entry shows it applies
// them.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "actualizacion/ArchivoActualizado.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "actualizacion/GestionCerrada.h"
#include "administracion/BackUpSistema.h"
#include "almacen/ArchivoDistribucion.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/GeneradorDis.h"
#include "apoyo/GeneradorImportacion.h"
#include "apoyo/GeneradorVersiones.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "catalogos/ArchivoActualizacion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "intercambio/ImportacionArchivos.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kCodigo = QStringLiteral("123456");

// What an entry needs of its file: how to make a sound one at `ruta`, the
// table and column its hostile forms touch, the two tables a page is copied
// between (a wider one's over a narrower one's), and how it is read:
// the text the user is shown of a refusal (empty when it was taken).
struct Entrada {
  QString nombre;
  std::function<void(const QString&)> crear;
  QString tabla;
  QString columna;
  QString tablaAncha;
  QString tablaAngosta;
  // Where the file lies: the closed year's and the store's own place, or
  // any chosen place.
  QString lugar;
  // Reads the file as the entry does, answering its boxes (those of a
  // sound file, or the one refusal); the refusal's text, or empty.
  std::function<QString(const QString&, bool)> leer;
  // What the text of the refusal of each hostile form holds, when it is not
  // the gate's own sentence.
  QHash<QString, QString> propios = {};
};

// The closed year 2014 open in a file, its December IMM and REPES and
// fourth-quarter CPT, and a row in each of a wide and a narrow table.
QStringList AnioCerrado() {
  return {"INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (1, 2014, '0', 1)",
          "INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 12, 1)",
          "INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 12, 1)",
          "INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (1, 4, 1)",
          "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (1, 'UNA')",
          "INSERT INTO TblMovimiento (MovId, MvsId, SelId, MovFch, MovEnt) VALUES (1, 10, 0, '2014-05-03', 5)"};
}

// The live database as it is made, with the facility, the closed year 2014
// open in it and its December IMM and REPES and fourth-quarter CPT, and a
// row in each of a wide and a narrow table: what a backup of that year holds.
void CrearRespaldoGestion(const QString& ruta) {
  QFile::remove(ruta);
  QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
  QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
  apoyo::EjecutarEnArchivo(ruta, QStringList{
                                     QString("UPDATE TblAdministrativos SET AdmCod = '%1', ResId = 0").arg(kCodigo),
                                     "INSERT INTO TblResponsables (ResId, ResNom, ResApe) VALUES (0, 'ANA', 'ROJAS')",
                                 } + AnioCerrado());
}

// The same as a closed year of data version 18, before its upgrade.
void CrearRespaldoAnterior(const QString& ruta) {
  QString error;
  QVERIFY2(apoyo::CrearArchivoVersion(ruta, 18, &error), qPrintable(error));
  apoyo::EjecutarEnArchivo(
      ruta, QStringList{
                QString("INSERT INTO TblAdministrativos (AdmCod, AdmVer) VALUES ('%1', 18)").arg(kCodigo),
            } + AnioCerrado());
}

const QString kNoValido = QStringLiteral("El archivo no es valido o esta dañado.");

QList<Entrada> Entradas() {
  QList<Entrada> e;
  e.append({"actualización",
            [](const QString& ruta) {
              apoyo::OpcionesAct op = apoyo::OpcionesJuegoAct("AdmActDia", QDate(2026, 3, 1));
              QString error;
              QVERIFY2(apoyo::EscribirArchivoActualizacion(ruta, op, &error), qPrintable(error));
            },
            "TblDiagnosticos",
            "DiaNom",
            "TblActualizacion",
            "TblDiagnosticos",
            "",
            [](const QString& ruta, bool) {
              std::array<std::unique_ptr<Grilla>, 9> g;
              GrillasActualizacion p{};
              for (size_t i = 0; i < 9; ++i) {
                g[i] = std::make_unique<Grilla>();
                p[i] = g[i].get();
              }
              const TipoActualizacion* tipo = BuscarTipoActualizacion("AdmActDia");
              const ExamenActualizacion x =
                  ExaminarArchivoActualizacion(*tipo, ruta, "01/03/2026", apoyo::CodigoCabeceraAct("AdmActDia"), p);
              return x.resultado == ResultadoExamen::Aceptado ? QString() : x.mensaje;
            },
            {{"columna que falta", "no se pudo leer la tabla TblDiagnosticos"}}});
  e.append({"distribución",
            [](const QString& ruta) {
              apoyo::OpcionesDis op;
              op.destino = kCodigo;
              op.lineas = apoyo::LineasGeneradasDis(40, {"M0001", "M0002"});
              QString error;
              QVERIFY2(apoyo::EscribirArchivoDistribucion(ruta, op, &error), qPrintable(error));
            },
            "TblEntrada", "EntLot", "TblEntrada", "TblDistribucion", "",
            [](const QString& ruta, bool) {
              const LecturaDistribucion l = LeerArchivoDistribucion(ruta, kCodigo);
              return l.resultado == ResultadoDistribucion::Leido ? QString() : l.mensaje;
            }});
  e.append({"importación",
            [](const QString& ruta) {
              QString error;
              QVERIFY2(apoyo::EscribirArchivoTablas(ruta, apoyo::TablasPrescripcion(60), &error), qPrintable(error));
            },
            "TblReceta", "RecNro", "TblReceta", "TblSuministros", "",
            [](const QString& ruta, bool) {
              const LecturaImportacion l = LeerArchivoImportacion(ruta, ClaseImportacion::Prescripciones);
              return l.valida ? QString() : l.mensaje;
            }});
  e.append({"restauración", CrearRespaldoGestion, "TblObservaciones", "ObsTxt", "TblMovimiento", "TblObservaciones", "",
            [](const QString& ruta, bool) {
              Respaldo r;
              if (LeerRespaldo(ruta, VersionDatos, &r) == EstadoRespaldo::Aceptado) return QString();
              return ConMotivo(kNoValido, r.rechazo);
            }});
  e.append({"recuperación", CrearRespaldoAnterior, "TblGestion", "GesNro", "TblMovimiento", "TblObservaciones", "",
            [](const QString& ruta, bool sano) {
              respuestas::EncolarArchivo(ruta);
              if (sano) {
                respuestas::Si();
                respuestas::Aceptar();
              }
              respuestas::Aceptar();
              const auto resultado = actualizacion::RecuperarBaseGestion(2014, nullptr);
              return resultado == actualizacion::Recuperacion::Recuperada ? QString()
                                                                          : respuestas::Mostrados().value(0).texto;
            }});
  e.append({"consulta", CrearRespaldoGestion, "TblObservaciones", "ObsTxt", "TblMovimiento", "TblObservaciones",
            "bdTalvo_2014.db", [](const QString&, bool) {
              respuestas::Si();
              respuestas::Aceptar();
              const auto resultado = actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible");
              return resultado == actualizacion::Consulta::Abierta ? QString() : respuestas::Mostrados().value(1).texto;
            }});
  e.append(
      {"archivo anterior", CrearRespaldoAnterior, "TblGestion", "GesNro", "TblMovimiento", "TblObservaciones", "",
       [](const QString& ruta, bool) {
         actualizacion::FallaActualizacion falla;
         if (actualizacion::ActualizarArchivo(ruta, plataforma::RutaAplicacion("actualizado.db"), 18, 2014, &falla)) {
           return QString();
         }
         return actualizacion::TextoFallaActualizacion(falla);
       }});
  e.append({"almacén de prescripciones",
            [](const QString&) {
              QVERIFY(AbrirBasePrescripcion());
              apoyo::LlenarAlmacenPrescripcion(60, false);
              LiberarConexion();
            },
            "TblReceta", "RecId", "TblReceta", "TblSuministros", "bdPrescripcion.db",
            [](const QString&, bool) { return AbrirBasePrescripcion() ? QString() : QStringLiteral("rechazado"); }});
  return e;
}

const QStringList kHostiles{"disparador",     "vista recursiva",      "columna calculada", "índice sobre una expresión",
                            "diario al lado", "página de otra tabla", "columna que falta", "0 bytes",
                            "carpeta",        "enlace a otra carpeta"};

// The names of the application folder and below, with the size of each
// file: what the entry may not change.
QStringList Contenido(const QString& carpeta) {
  QStringList lista;
  QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (it.fileName() == "talvo.log") continue;
    lista << it.filePath().mid(carpeta.size()) + (it.fileInfo().isFile() && !it.fileInfo().isSymLink()
                                                      ? QString(" %1").arg(it.fileInfo().size())
                                                      : QString());
  }
  lista.sort();
  return lista;
}

}  // namespace

class PruebaEntradasAjenas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    GestionesCerradas = false;
    ArchivoGestion.clear();
    actualizacion::FijarPulso([](int, int) {});
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    VersionDatos = 1;
    CodigoEstablecimiento = kCodigo;
    GestionActual = 2015;
  }
  void cleanup() {
    actualizacion::FijarPulso({});
    GestionesCerradas = false;
    ArchivoGestion.clear();
    entorno_.Terminar();
  }

  void rechazos_data() {
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("hostil");
    const QList<Entrada> entradas = Entradas();
    for (int i = 0; i < entradas.size(); ++i) {
      QTest::addRow("%s sano", qPrintable(entradas[i].nombre)) << i << QString();
      for (const QString& h : kHostiles) {
        // The store is the program's own file in its own place: it is
        // never a folder or a link of the user's choosing.
        // A journal beside it is a transaction of the program's own that a
        // crash left: rolled back, not refused.
        if (!entradas[i].lugar.isEmpty() && entradas[i].lugar.startsWith("bdPrescripcion") &&
            (h == "carpeta" || h == "enlace a otra carpeta" || h == "0 bytes" || h == "diario al lado")) {
          continue;
        }
        QTest::addRow("%s, %s", qPrintable(entradas[i].nombre), qPrintable(h)) << i << h;
      }
    }
  }
  void rechazos() {
    QFETCH(int, entrada);
    QFETCH(QString, hostil);
    const Entrada e = Entradas().at(entrada);
    QDir().mkpath(entorno_.Ruta("fuera"));
    const QString elegido =
        e.lugar.isEmpty() ? entorno_.Ruta("fuera/elegido.arc") : plataforma::RutaAplicacion(e.lugar);
    const QString sano = entorno_.Ruta("fuera/sano.arc");
    e.crear(elegido);
    if (QTest::currentTestFailed()) return;
    QString ruta = elegido;
    const auto ejecutar = [&](const QStringList& sql) { apoyo::EjecutarEnArchivo(elegido, sql); };
    if (hostil == "disparador") {
      ejecutar({QString("CREATE TRIGGER Ajeno AFTER UPDATE ON %1 BEGIN DELETE FROM %1; END").arg(e.tabla)});
    } else if (hostil == "vista recursiva") {
      ejecutar(
          {QString("CREATE VIEW Ajena AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                   "SELECT x FROM c")});
    } else if (hostil == "columna calculada") {
      ejecutar({QString("ALTER TABLE %1 ADD COLUMN Pesada TEXT GENERATED ALWAYS AS "
                        "(printf('%.*c', 1000000, 'x')) VIRTUAL")
                    .arg(e.tabla)});
    } else if (hostil == "índice sobre una expresión") {
      ejecutar({QString("CREATE INDEX IxAjeno ON %1 (upper(%2))").arg(e.tabla, e.columna)});
    } else if (hostil == "diario al lado") {
      QVERIFY(apoyo::DejarCambiosPendientes(elegido, QString("UPDATE %1 SET %2 = %2").arg(e.tabla, e.columna), false));
    } else if (hostil == "página de otra tabla") {
      const QList<int> ancha = apoyo::PaginasDeTabla(elegido, e.tablaAncha);
      const QList<int> angosta = apoyo::PaginasDeTabla(elegido, e.tablaAngosta);
      QVERIFY(!ancha.isEmpty() && !angosta.isEmpty());
      QVERIFY(apoyo::CopiarPagina(elegido, ancha.last(), angosta.first()));
    } else if (hostil == "columna que falta") {
      ejecutar({QString("ALTER TABLE %1 RENAME COLUMN %2 TO Otra%2").arg(e.tabla, e.columna)});
    } else if (hostil == "0 bytes") {
      apoyo::EscribirArchivo(elegido, QByteArray());
    } else if (hostil == "carpeta") {
      QFile::remove(elegido);
      QVERIFY(QDir().mkpath(elegido));
    } else if (hostil == "enlace a otra carpeta") {
      QFile::rename(elegido, sano);
      QVERIFY(QFile::link(entorno_.Ruta("fuera"), elegido));
    }
    const QByteArray antes = QFileInfo(ruta).isFile() ? apoyo::LeerArchivo(ruta) : QByteArray();
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    const QStringList contenido = Contenido(entorno_.Carpeta());

    const QString mensaje = e.leer(ruta, hostil.isEmpty());
    LiberarConexion();
    if (hostil.isEmpty()) {
      QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
      return;
    }
    QVERIFY2(!mensaje.isEmpty(), "el archivo fue tomado");
    // Why, after the entry's own words (the store says nothing: its readers
    // say the store cannot be opened, and the log says why).
    static const QHash<QString, QString> kPorque{{"disparador", "además de tablas simples"},
                                                 {"vista recursiva", "además de tablas simples"},
                                                 {"columna calculada", "además de tablas simples"},
                                                 {"índice sobre una expresión", "además de tablas simples"},
                                                 {"diario al lado", "diario de cambios sin terminar"},
                                                 {"página de otra tabla", "filas que no son de esa tabla"},
                                                 {"columna que falta", "no tiene la columna"},
                                                 {"0 bytes", "está vacío"},
                                                 {"carpeta", "no es un archivo de datos"},
                                                 {"enlace a otra carpeta", "no es un archivo de datos"}};
    if (e.nombre != "almacén de prescripciones") {
      const QString porque = e.propios.value(hostil, kPorque.value(hostil));
      // A page of another table whose values are not of the classes of the
      // columns they land in is damage SQLite's own check finds.
      QVERIFY2(mensaje.contains(porque) || (hostil == "página de otra tabla" && mensaje.contains(" está dañado")),
               qPrintable(mensaje));
    }
    if (!antes.isEmpty()) QCOMPARE(apoyo::LeerArchivo(ruta), antes);
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(Contenido(entorno_.Carpeta()), contenido);
    QVERIFY(!GestionesCerradas);
    respuestas::Limpiar();
  }
};

REGISTRAR_PRUEBA(PruebaEntradasAjenas);
#include "tst_entradas_ajenas.moc"
