// The two actions on a closed year of the closed-years list: its recovery
// from a backup the user picks (Insert on a year whose file is missing) and
// its consultation in place of the live database ("&Aceptar"). Both test
// the file in one order (valid, data version, facility, open year, the
// December IMM and REPES and the fourth-quarter CPT), ask before upgrading
// an older layout and leave every file as it was when anything fails. The
// boxes are answered from the queue; the files are then read.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <sys/stat.h>
#include <unistd.h>

#include "apoyo/PaginasSqlite.h"

#include "ApoyoActualizacion.h"
#include "actualizacion/ArchivoActualizado.h"
#include "actualizacion/GestionCerrada.h"
#include "apoyo/PrincipalFalsa.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/ArchivosRevisados.h"
#include "interfaz/PerfilMenu.h"
#include "datos/Sql.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Cuadros.h"

using namespace actualizacion_prueba;
using actualizacion::Consulta;
using actualizacion::Recuperacion;
namespace respuestas = plataforma::respuestas;

namespace {

const QString kRecuperada = "La base de datos se recuperó correctamente.";
const QString kActualizado = "El archivo se actualizó a la versión 1 correctamente.";
const QString kAbierta =
    "La información de la gestión 2014 se abrió correctamente.\r\rNOTA:\r"
    "Para volver a la gestión actual, debe salir del sistema he ingresar nuevamente.";

QString PreguntaVersion(int v) {
  return QStringLiteral(
             "El archivo seleccionado no corresponde a la versión del Sistema TALVO.\r"
             "¿Desea que el Sistema TALVO actualice el archivo de la versión %1 a la 1?")
      .arg(v);
}

// The permission bits of a file; 0 when it cannot be looked at.
mode_t Permisos(const QString& ruta) {
  struct stat datos {};
  return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? mode_t(datos.st_mode & 0777) : mode_t(0);
}

QStringList Textos() {
  QStringList t;
  for (const auto& c : respuestas::Mostrados()) t << c.texto;
  return t;
}

}  // namespace

class PruebaGestionCerrada : public QObject {
  Q_OBJECT
  EntornoActualizacion entorno_;

  QString Respaldo(int version, const QStringList& cambios = {}) {
    return Archivo(entorno_.Ruta("Respaldo 2014.tlv"), version, GestionCompleta(2014, version) + cambios);
  }
  QString Anio() const { return actualizacion::RutaBaseGestion(2014); }
  // The year's file as the list names it.
  QString ArchivoAnio(int version, const QStringList& cambios = {}) {
    return Archivo(Anio(), version, GestionCompleta(2014, version) + cambios);
  }

  // A year's file of the current layout whose kept sums are missing or out
  // of step with its ledger, and whose lot 1 (10 in, 5 out) is marked
  // inactive.
  static void TablaSumas() {
    QTest::addColumn<QStringList>("cambios");
    QTest::newRow("tabla ausente") << QStringList{"DROP TABLE TblKardexMes"};
    QTest::newRow("tabla desfasada") << QStringList{"UPDATE TblSaldoKardex SET SkrSdo = SkrSdo + 7"};
    // Three units of lot 1 moved to lot 2 in the kept table only: every
    // total and count stays as the ledger's.
    QTest::newRow("saldos de dos lotes cambiados entre sí")
        << QStringList{"INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovSal, MovFch) "
                       "VALUES (3, 1, 1, 0, 2, 8, 0, '2014-03-01')",
                       "UPDATE TblSaldoKardex SET SkrSdo = CASE LotId WHEN 1 THEN SkrSdo - 3 WHEN 2 THEN SkrSdo + 3 "
                       "ELSE SkrSdo END"};
  }
  static QStringList LoteMarcado() {
    return {"INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (1, 'A1', '2016-02-29', '10,50', 0)",
            "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovSal, MovFch) VALUES "
            "(1, 1, 1, 0, 1, 10, 0, '2014-01-10'), (2, 1, 1, 0, 1, 0, 5, '2014-02-03')"};
  }
  // The year's file made live: every kept table equal to its ledger, the
  // lot active.
  void SumasAlDia() {
    QCOMPARE(apoyo::SumasDesacordes(Anio()), QString());
    QCOMPARE(apoyo::LotesDesacordes(Anio()), QString());
    QCOMPARE(Valor(Anio(),
                   "SELECT SkrSdo || ':' || LotAct FROM TblSaldoKardex AS k, TblLotes AS l "
                   "WHERE k.LotId = l.LotId AND l.LotId = 1"),
             QString("5:1"));
  }

  // The table of refusals both actions share, with the message and its kind;
  // `conClaves`, with the rows a key of the layout refuses (CasosClaves), as
  // a chosen backup's refusal says them.
  static void TablaRechazos(bool conClaves = false) {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("porque");  // after the file note; %1 the file's name
    QTest::newRow("no valido") << 1 << QStringList{"DROP TABLE TblMovimientoBot"}
                               << "El archivo no es valido o esta dañado." << true
                               << "\r\rEl archivo %1 no es un archivo del Sistema TALVO de esta clase: no tiene la "
                                  "tabla TblMovimientoBot.";
    // Without a table the checks do not read: every check would pass, and
    // the facility could not be read afterwards. Refused before any check.
    QTest::newRow("sin una tabla que los chequeos no leen")
        << 1 << QStringList{"DROP TABLE TblDepartamentos"} << "El archivo no es valido o esta dañado." << true
        << "\r\rEl archivo %1 no es un archivo del Sistema TALVO de esta clase: no tiene la tabla "
           "TblDepartamentos.";
    QTest::newRow("version 0") << 1 << QStringList{"DELETE FROM TblAdministrativos"}
                               << "El archivo que intenta abrir esta dañado." << true << QString();
    QTest::newRow("version 12, otro establecimiento")
        << 1 << QStringList{"UPDATE TblAdministrativos SET AdmVer = 12, AdmCod = '999'"}
        << "El archivo que intenta abrir no corresponde a una versión que pueda ser actualizada por el Sistema TALVO."
        << false << QString();
    QTest::newRow("otro establecimiento")
        << 1 << QStringList{"UPDATE TblAdministrativos SET AdmCod = '999'"}
        << "El archivo no corresponde a este establecimiento de salud." << true << QString();
    QTest::newRow("gestion ya cerrada") << 1 << QStringList{"UPDATE TblGestion SET GesAct = 0"}
                                        << "El archivo no contiene la gestión 2014." << true << QString();
    QTest::newRow("version 15 gestion cerrada") << 15 << QStringList{"UPDATE TblGestion SET GesSts = 1"}
                                                << "El archivo no contiene la gestión 2014." << true << QString();
    QTest::newRow("sin IMM, con REPES y CPT")
        << 1 << QStringList{"DELETE FROM TblIMMs"} << "El archivo no contiene todos los (IMM) de la gestión 2014."
        << false << QString();
    QTest::newRow("sin REPES") << 1 << QStringList{"DELETE FROM TblFOPOs"}
                               << "El archivo no contiene todos los (REPES) de la gestión 2014." << false << QString();
    QTest::newRow("sin CPT") << 1 << QStringList{"UPDATE TblCPTs SET CPTNro = 3"}
                             << "El archivo no contiene todos los (CPT) de la gestión 2014." << false << QString();
    if (!conClaves) return;
    for (const CasoClave& c : CasosClaves()) {
      QTest::newRow(qPrintable(c.nombre)) << c.version << c.cambios << "El archivo no es valido o esta dañado." << true
                                          << "\r\rEl archivo %1 no es válido: " + c.causa;
    }
  }

  // Rows a key of the layout refuses, in a file that lacks the key: an
  // older layout keeps its tables without keys, and its upgrade would keep
  // the rows so. Two rows of one PRIMARY KEY (lots, responsible people), a
  // text where the key is the row's number, and two rows of one source and
  // programme, which the layout's UNIQUE index keeps single (a file of the
  // current layout without that index too). Each is refused before the
  // question that upgrades it, naming the table and the row (`causa`).
  struct CasoClave {
    QString nombre;
    int version;
    QStringList cambios;
    QString causa;
  };
  static QList<CasoClave> CasosClaves() {
    const QString unaSola = "y el Sistema TALVO admite solo una.";
    QList<CasoClave> casos;
    for (int version = 15; version <= 18; ++version) {
      const QString v = QString("versión %1, ").arg(version);
      casos.append({v + "lote repetido", version,
                    QStringList{"INSERT INTO TblLotes (LotId, LotNro) VALUES (7, 'A1'), (7, 'B2')"},
                    "la tabla TblLotes tiene más de una fila con LotId 7, " + unaSola});
      casos.append({v + "responsable repetido", version,
                    QStringList{"INSERT INTO TblResponsables (ResId, ResNom, ResApe) VALUES (5, 'EVA', 'PAZ'), "
                                "(5, 'LUIS', 'CRUZ')"},
                    "la tabla TblResponsables tiene más de una fila con ResId 5, " + unaSola});
      casos.append(
          {v + "texto en la clave de los lotes", version,
           QStringList{"INSERT INTO TblLotes (LotId, LotNro) VALUES ('L7', 'A1')"},
           "la tabla TblLotes tiene una fila con LotId 'L7', y el Sistema TALVO admite allí solo números enteros."});
    }
    const QStringList cobertura{"DROP INDEX IF EXISTS IdxCoberturaFuentePrograma",
                                "INSERT INTO TblCobertura (FinId, PrgId, CobNro) VALUES (1, 0, 5), (1, 0, 6)"};
    const QString coberturaRepetida = "la tabla TblCobertura tiene más de una fila con FinId 1 y PrgId 0, " + unaSola;
    casos.append({"cobertura repetida sin su índice", 1, cobertura, coberturaRepetida});
    casos.append({"versión 18, cobertura repetida", 18, cobertura, coberturaRepetida});
    return casos;
  }

  // The year's file replaced by a copy of itself: the same bytes under a
  // new file, as a copy of the whole folder holds it.
  void CopiarAnioEnSuLugar() {
    const QString copia = entorno_.Ruta("copia.db");
    QVERIFY(QFile::copy(Anio(), copia));
    QVERIFY(QFile::remove(Anio()));
    QVERIFY(QFile::rename(copia, Anio()));
  }

  // What the application folder holds, its log aside.
  QStringList CarpetaActual() const {
    QStringList nombres = QDir(entorno_.Ruta("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    nombres.removeAll("talvo.log");
    return nombres;
  }

  // Older years that pass their own version's gate and whose upgraded copy
  // breaks a rule the gate holds a file of the present layout to: the year's
  // file would be refused when a copy of it comes in again. A column the
  // older gate does not read keeps a text where the layout keeps numbers, or
  // a blob where it keeps texts; a lot without its key. `causa`: what the
  // check of the upgraded copy says.
  static QList<CasoClave> CasosActualizadasRechazadas() {
    const QString clase = "la tabla %1 tiene valores que no son de la clase de su columna, o filas sin su clave.";
    QList<CasoClave> casos;
    for (int version = 15; version <= 18; ++version) {
      casos.append({QString("versión %1, texto en una columna de números").arg(version), version,
                    QStringList{"INSERT INTO TblResponsables (ResId, ResNom, ResApe, CarId) VALUES (5, 'EVA', 'PAZ', "
                                "'X')"},
                    clase.arg("TblResponsables")});
    }
    casos.append({"versión 17, dato binario en una columna de texto", 17,
                  QStringList{"INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResIde) VALUES (5, 'EVA', 'PAZ', "
                              "X'00')"},
                  clase.arg("TblResponsables")});
    casos.append({"versión 15, lote sin su clave", 15,
                  QStringList{"INSERT INTO TblLotes (LotId, LotNro) VALUES (NULL, 'A1')"}, clase.arg("TblLotes")});
    return casos;
  }
  static QString FallaComprobacion(const QString& causa) {
    return "El archivo no se pudo actualizar: falló la comprobación del archivo actualizado.\rEl archivo actualizado "
           "no es válido: " +
           causa + "\rEl archivo quedó como estaba.";
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    GestionActual = 2015;
    NivelRestriccion = 6;
  }
  void cleanup() { entorno_.Terminar(); }

  // ---- Recovery ---------------------------------------------------------------------------

  void recuperacionCancelada() {
    respuestas::EncolarArchivo("");
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Cancelada);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(respuestas::Dialogos().value(0).titulo, QString("Recuperar (Gestión Cerrada)"));
    QVERIFY(!QFile::exists(Anio()));
  }

  void recuperacionRechazada_data() { TablaRechazos(true); }
  void recuperacionRechazada() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(QString, texto);
    QFETCH(bool, error);
    QFETCH(QString, porque);
    const QString respaldo = Respaldo(version, cambios);
    const QByteArray antes = apoyo::LeerArchivo(respaldo);
    respuestas::EncolarArchivo(respaldo);
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Rechazada);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].texto, texto + "\r(Respaldo 2014.tlv)." + porque.arg("Respaldo 2014.tlv"));
    QCOMPARE(mostrados[0].icono, error ? plataforma::IconoCuadro::Critico : plataforma::IconoCuadro::Advertencia);
    QCOMPARE(apoyo::LeerArchivo(respaldo), antes);
    QVERIFY(!QFile::exists(Anio()));
  }

  // An older backup whose keys are all distinct: recovered, and the year's
  // file so written comes in through the gate again, consulted from a copy
  // of it (its tables still without the layout's keys: brought into the
  // layout on the way).
  void recuperacionClavesDistintas_data() {
    QTest::addColumn<int>("version");
    for (int v : {15, 16, 17, 18}) QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  void recuperacionClavesDistintas() {
    QFETCH(int, version);
    respuestas::EncolarArchivo(Respaldo(
        version, {"INSERT INTO TblLotes (LotId, LotNro) VALUES (7, 'A1'), ('8', 'B2')",
                  "INSERT INTO TblResponsables (ResId, ResNom, ResApe) VALUES (5, 'EVA', 'PAZ'), (6, 'LUIS', 'CRUZ')"}));
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos().last(), kRecuperada);
    CopiarAnioEnSuLugar();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(Textos().last(), kAbierta);
    CerrarConexion();
    LiberarConexion();
    QCOMPARE(Valores(Anio(), "SELECT LotId || LotNro AS v FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             QString("7A1|8B2"));
    QCOMPARE(Valores(Anio(), "SELECT ResId AS v FROM TblResponsables ORDER BY ResId"), QString("0|5|6"));
  }

  // Such a year is refused at the check of its upgraded copy, naming what
  // breaks the rule; nothing is recovered and nothing is left in the
  // application folder.
  void recuperacionActualizadaRechazada_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("causa");
    for (const CasoClave& c : CasosActualizadasRechazadas()) {
      QTest::newRow(qPrintable(c.nombre)) << c.version << c.cambios << c.causa;
    }
  }
  void recuperacionActualizadaRechazada() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(QString, causa);
    const QString respaldo = Respaldo(version, cambios);
    const QStringList carpeta = CarpetaActual();
    respuestas::EncolarArchivo(respaldo);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Fallida);
    QCOMPARE(Textos(), (QStringList{PreguntaVersion(version), FallaComprobacion(causa)}));
    QVERIFY(!QFile::exists(Anio()));
    QCOMPARE(CarpetaActual(), carpeta);
  }

  // A version the recovery does not take passes every check and is refused.
  void recuperacionVersion19() {
    respuestas::EncolarArchivo(Respaldo(1, {"UPDATE TblAdministrativos SET AdmVer = 19"}));
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Rechazada);
    QCOMPARE(Textos(), QStringList{"La base de datos no pudo se recuperada."});
    QVERIFY(!QFile::exists(Anio()));
  }

  // The current layout is copied without a question. The year's file is
  // new: it gets the permissions of any new file of the program, not those
  // of the scratch copy it was made in (kept to the owner).
  void recuperacionVersion1() {
    const QString respaldo = Respaldo(1);
    respuestas::EncolarArchivo(respaldo);
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos(), QStringList{kRecuperada});
    QCOMPARE(Valor(Anio(), "SELECT AdmEst FROM TblAdministrativos"), QString("HOSPITAL 2014"));
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    QCOMPARE(Permisos(Anio()), mode_t(0666 & ~mascara));
  }

  void recuperacionActualizacionDeclinada() {
    respuestas::EncolarArchivo(Respaldo(16));
    respuestas::No();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Declinada);
    QCOMPARE(Textos(), QStringList{PreguntaVersion(16)});
    QVERIFY(!QFile::exists(Anio()));
    QVERIFY(!QFile::exists(RutaImagenTemporal(Anio())));
  }

  // Accepted: upgraded in the new file, compacted; the backup untouched. A
  // version-15 backup passes the year check by its old status column.
  void recuperacionActualizada_data() {
    QTest::addColumn<int>("version");
    for (int v : {15, 16, 17, 18}) QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  void recuperacionActualizada() {
    QFETCH(int, version);
    const QString respaldo = Respaldo(
        version, {"CREATE TABLE Relleno (x)", "INSERT INTO Relleno VALUES (zeroblob(50000))", "DROP TABLE Relleno"});
    const QByteArray antes = apoyo::LeerArchivo(respaldo);
    respuestas::EncolarArchivo(respaldo);
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos(), (QStringList{PreguntaVersion(version), kActualizado, kRecuperada}));
    QCOMPARE(Valor(Anio(), "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
    QCOMPARE(Valor(Anio(), "SELECT GesAct FROM TblGestion WHERE GesNro = 2014"), QString("1"));
    QCOMPARE(Valor(Anio(), "PRAGMA freelist_count"), QString("0"));
    QCOMPARE(apoyo::LeerArchivo(respaldo), antes);
  }

  // A backup whose texts are kept in UTF-16. Of the current layout it is
  // brought into the program's encoding and recovered; of an older layout
  // its upgrade would keep that encoding, and the prescription store could
  // never be attached to it: refused before the upgrade's question, saying
  // why, the backup untouched.
  void recuperacionEnOtraCodificacion_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("texto");
    QTest::newRow("versión 1") << 1 << kRecuperada;
    QTest::newRow("versión 17")
        << 17
        << "El archivo no es valido o esta dañado.\r(Respaldo 2014.tlv).\r\rEl archivo Respaldo 2014.tlv guarda sus "
           "textos en UTF-16le, y el Sistema TALVO solo actualiza archivos de versiones anteriores que los guardan "
           "en UTF-8.";
  }
  void recuperacionEnOtraCodificacion() {
    QFETCH(int, version);
    QFETCH(QString, texto);
    const QString respaldo = Respaldo(version);
    apoyo::RecodificarArchivo(respaldo, "UTF-16le");
    QCOMPARE(Valor(respaldo, "PRAGMA encoding"), QString("UTF-16le"));
    const QByteArray antes = apoyo::LeerArchivo(respaldo);
    respuestas::EncolarArchivo(respaldo);
    respuestas::Aceptar();
    const bool recuperada = version == 1;
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr),
             recuperada ? Recuperacion::Recuperada : Recuperacion::Rechazada);
    QCOMPARE(Textos(), QStringList{texto});
    QCOMPARE(apoyo::LeerArchivo(respaldo), antes);
    QCOMPARE(QFile::exists(Anio()), recuperada);
    if (recuperada) {
      QCOMPARE(Valor(Anio(), "PRAGMA encoding"), QString("UTF-8"));
      QCOMPARE(Valor(Anio(), "SELECT AdmEst FROM TblAdministrativos"), QString("HOSPITAL 2014"));
    }
  }

  // The kept sums of a recovered year: made from its ledger before the
  // file takes the year's place.
  void recuperacionSumas_data() { TablaSumas(); }
  void recuperacionSumas() {
    QFETCH(QStringList, cambios);
    respuestas::EncolarArchivo(Respaldo(1, LoteMarcado() + cambios));
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos(), QStringList{kRecuperada});
    SumasAlDia();
  }

  // A closed year as each older version wrote it (its own layout, the rows
  // its migrations reshape): recovered from its backup and upgraded, then
  // consulted.
  void recuperacionDeEjemplo_data() {
    QTest::addColumn<int>("version");
    for (int v : {15, 16, 17, 18}) QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  void recuperacionDeEjemplo() {
    QFETCH(int, version);
    respuestas::EncolarArchivo(Archivo(entorno_.Ruta("Respaldo 2014.tlv"), version, {}, true));
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos(), (QStringList{PreguntaVersion(version), kActualizado, kRecuperada}));
    QCOMPARE(Valor(Anio(), "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
    QCOMPARE(apoyo::SumasDesacordes(Anio()), QString());
    QCOMPARE(apoyo::LotesDesacordes(Anio()), QString());
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(NombreEstablecimiento, QString("HOSPITAL 2014"));
    QCOMPARE(GestionActual, 2014);
  }

  // An existing year's file is never replaced.
  void recuperacionDestinoPresente() {
    apoyo::EscribirArchivo(Anio(), "año presente");
    respuestas::EncolarArchivo(Respaldo(1));
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Rechazada);
    QCOMPARE(apoyo::LeerArchivo(Anio()), QByteArray("año presente"));
  }

  // A failing file step is reported by name and never followed by success.
  void recuperacionFallida() {
    const QString respaldo = Respaldo(16);
    FijarFallaPaso([](PasoArchivo p, const QString&) { return p == PasoArchivo::Renombre; });
    respuestas::EncolarArchivo(respaldo);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Fallida);
    const QStringList textos = Textos();
    QCOMPARE(textos.size(), 2);
    QVERIFY(textos[1].contains(NombrePaso(PasoArchivo::Renombre)));
    QVERIFY(!textos.contains(kRecuperada) && !textos.contains(kActualizado));
    QVERIFY(!QFile::exists(Anio()));
  }

  // A Jet file goes through the same opening and is refused as not valid;
  // the fixture keeps its bytes and nothing is left.
  void recuperacionJet() {
    const QString jet = apoyo::CarpetaFixturesJet() + "/V2000-test.mdb";
    const QByteArray antes = apoyo::LeerArchivo(jet);
    respuestas::EncolarArchivo(jet);
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Rechazada);
    QCOMPARE(Textos(), QStringList{"El archivo no es valido o esta dañado.\r(V2000-test.mdb).\r\rEl archivo "
                                   "V2000-test.mdb no es un archivo del Sistema TALVO de esta clase: no tiene la tabla "
                                   "TblMovimientoBot."});
    QCOMPARE(apoyo::LeerArchivo(jet), antes);
    QVERIFY(!QFile::exists(Anio()));
  }

  // A backup copied while it was being written, with its log of committed
  // changes beside it: refused unread. The backup, its log and the
  // application folder stay as they were (no year's file, no scratch file).
  void recuperacionConRegistroAlLado() {
    const QString respaldo = Respaldo(1);
    QVERIFY(apoyo::DejarCambiosPendientes(respaldo, "UPDATE TblAdministrativos SET AdmEst = 'OTRO'", true));
    const QByteArray antes = apoyo::LeerArchivo(respaldo);
    const QByteArray registro = apoyo::LeerArchivo(respaldo + "-wal");
    const QStringList carpeta = CarpetaActual();
    respuestas::EncolarArchivo(respaldo);
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Rechazada);
    QVERIFY2(Textos().value(0).startsWith("El archivo no es valido o esta dañado.\r(Respaldo 2014.tlv).\r\rEl "
                                          "archivo Respaldo 2014.tlv no se puede leer: a su lado quedó un diario"),
             qPrintable(Textos().value(0)));
    QCOMPARE(apoyo::LeerArchivo(respaldo), antes);
    QCOMPARE(apoyo::LeerArchivo(respaldo + "-wal"), registro);
    QCOMPARE(CarpetaActual(), carpeta);
  }

  // A backup written with a write-ahead log, an empty log left beside it:
  // recovered from the gate's copy, which writes with a rollback journal;
  // the log beside the backup is left alone, and nothing but the year's file
  // is left in the application folder.
  void recuperacionEnModoRegistro() {
    const QString respaldo = Respaldo(1);
    apoyo::EjecutarEnArchivo(respaldo, QStringList{"PRAGMA journal_mode = WAL"});
    QCOMPARE(apoyo::LeerArchivo(respaldo).mid(18, 2), QByteArray("\x02\x02", 2));
    apoyo::EscribirArchivo(respaldo + "-wal", QByteArray());
    QStringList esperada = CarpetaActual() << QFileInfo(Anio()).fileName();
    respuestas::EncolarArchivo(respaldo);
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(2014, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos(), QStringList{kRecuperada});
    QCOMPARE(apoyo::LeerArchivo(Anio()).mid(18, 2), QByteArray("\x01\x01", 2));
    QVERIFY(QFile::exists(respaldo + "-wal"));
    QStringList carpeta = CarpetaActual();
    carpeta.removeAll("bdGestiones.reg");
    esperada.removeAll("bdGestiones.reg");
    carpeta.sort();
    esperada.sort();
    QCOMPARE(carpeta, esperada);
  }

  // ---- Consultation -----------------------------------------------------------------------

  // A year's file of the current layout without the layout's indexes and
  // kept sums gets them on a copy renamed into its place: the file as it
  // was (still reachable through a second name) is not written, and the
  // copy keeps its permissions.
  void consultaDaIndicesEnUnaCopia() {
    const QString anio = ArchivoAnio(1);
    QStringList sinIndices;
    for (const QString& indice :
         Valor(anio, "SELECT group_concat(name) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
             .split(',', Qt::SkipEmptyParts)) {
      sinIndices << "DROP INDEX " + indice;
    }
    if (!sinIndices.isEmpty()) apoyo::EjecutarEnArchivo(anio, sinIndices);
    QCOMPARE(Valor(anio, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), QString("0"));
    QVERIFY(QFile::setPermissions(anio, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray antes = apoyo::LeerArchivo(anio);
    const QString testigo = entorno_.Ruta("testigo.db");
    QVERIFY(::link(QFile::encodeName(anio).constData(), QFile::encodeName(testigo).constData()) == 0);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(apoyo::LeerArchivo(testigo), antes);
    QVERIFY(Valor(anio, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL").toInt() > 0);
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(anio), QString());
    QVERIFY(!QFile::exists(RutaImagenTemporal(anio)));
    QCOMPARE(Permisos(anio), mode_t(0640));
  }

  // A year's file that is a link into another folder: the file there is
  // read (through the gate) and never written; the year's file becomes the
  // program's own, in the application folder.
  void consultaPorUnEnlace() {
    QDir().mkpath(entorno_.Ruta("otra"));
    const QString lejano = Archivo(entorno_.Ruta("otra/lejano.db"), 1, GestionCompleta(2014, 1));
    const QByteArray antes = apoyo::LeerArchivo(lejano);
    QVERIFY(QFile::link(lejano, Anio()));
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(apoyo::LeerArchivo(lejano), antes);
    QVERIFY(!QFileInfo(Anio()).isSymLink());
    QVERIFY(QFileInfo(Anio()).isFile());
    QCOMPARE(Valor(Anio(), "SELECT AdmEst FROM TblAdministrativos"), QString("HOSPITAL 2014"));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ArchivoConexion(ConexionActiva), QFileInfo(Anio()).canonicalFilePath());
    CerrarConexion();
    QCOMPARE(apoyo::LeerArchivo(lejano), antes);
  }

  void consultaNoEncontrada() {
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "NO encontrada"), Consulta::Rechazada);
    QCOMPARE(Textos(), QStringList{"La base de datos de la gestión 2014 no pudo ser encontrada."});
  }

  void consultaDeclinada() {
    ArchivoAnio(1);
    respuestas::No();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Cancelada);
    QCOMPARE(Textos(), QStringList{"¿Desea abrir la información de la gestión 2014?"});
    QVERIFY(!GestionesCerradas);
  }

  // Each refusal names the file as the list does and leaves the program on
  // the live database.
  void consultaRechazada_data() { TablaRechazos(); }
  void consultaRechazada() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(QString, texto);
    QFETCH(QString, porque);
    const QString anio = ArchivoAnio(version, cambios);
    const QByteArray antes = apoyo::LeerArchivo(anio);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Rechazada);
    QCOMPARE(Textos().value(1), texto + "\r(\\bdTalvo_2014.db)." + porque.arg("bdTalvo_2014.db"));
    QVERIFY(!GestionesCerradas);
    QVERIFY(ArchivoGestion.isEmpty());
    QCOMPARE(GestionActual, 2015);
    QCOMPARE(NivelRestriccion, 6);
    QCOMPARE(apoyo::LeerArchivo(anio), antes);
  }

  // The year's own file refused for its rows, and left untouched: rows a
  // key of the layout refuses are said as what the year holds, before the
  // upgrade's question; an older year whose upgraded copy breaks a rule of
  // the present layout's gate (CasosActualizadasRechazadas) fails at the
  // check of that copy, after the question.
  void consultaFilasRechazadas_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QStringList>("textos");  // after the question that opens the year
    for (const CasoClave& c : CasosClaves()) {
      QTest::newRow(qPrintable(c.nombre))
          << c.version << c.cambios
          << QStringList{"La base de datos de la gestión 2014 (bdTalvo_2014.db) no se puede abrir: " + c.causa};
    }
    for (const CasoClave& c : CasosActualizadasRechazadas()) {
      QTest::newRow(qPrintable("actualizada: " + c.nombre))
          << c.version << c.cambios << QStringList{PreguntaVersion(c.version), FallaComprobacion(c.causa)};
    }
  }
  void consultaFilasRechazadas() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(QStringList, textos);
    const bool actualizada = textos.size() > 1;
    const QString anio = ArchivoAnio(version, cambios);
    const QByteArray antes = apoyo::LeerArchivo(anio);
    respuestas::Si();
    if (actualizada) respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"),
             actualizada ? Consulta::Fallida : Consulta::Rechazada);
    QCOMPARE(Textos(), QStringList{"¿Desea abrir la información de la gestión 2014?"} + textos);
    QCOMPARE(apoyo::LeerArchivo(anio), antes);
    QVERIFY(!GestionesCerradas);
    QVERIFY(ArchivoGestion.isEmpty());
  }

  // A year's file an earlier version of the program wrote with rows the
  // layout's keys refuse: it recovered an older backup without looking at
  // its keys (the upgrade keeps the older tables, without keys) and
  // recorded the file as its own. Where it lies, in its recorded state, it
  // is consulted; a copy of it (a copied folder) passes the gate and is
  // refused with the one true cause, naming the table and the row.
  void consultaDeAnioConClavesRechazadas_data() {
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("causa");
    QTest::newRow("lote repetido") << QStringList{"INSERT INTO TblLotes (LotId, LotNro) VALUES (7, 'A1'), (7, 'B2')"}
                                   << "la tabla TblLotes tiene más de una fila con LotId 7, y el Sistema TALVO admite "
                                      "solo una.";
    QTest::newRow("texto en la clave de los lotes")
        << QStringList{"INSERT INTO TblLotes (LotId, LotNro) VALUES ('L7', 'A1')"}
        << "la tabla TblLotes tiene una fila con LotId 'L7', y el Sistema TALVO admite allí solo números enteros.";
  }
  void consultaDeAnioConClavesRechazadas() {
    QFETCH(QStringList, cambios);
    QFETCH(QString, causa);
    const QString antiguo = Archivo(entorno_.Ruta("antiguo.db"), 18, GestionCompleta(2014, 18));
    const QString recibido = entorno_.Ruta("recibido.db");
    QVERIFY(QFile::copy(antiguo, recibido));
    actualizacion::FallaActualizacion falla;
    QVERIFY2(actualizacion::ActualizarArchivo(std::make_shared<ArchivoRecibido>(antiguo, recibido, false), Anio(), 18,
                                              2014, &falla),
             qPrintable(actualizacion::TextoFallaActualizacion(falla)));
    // The rows as that earlier version kept them through the upgrade.
    apoyo::EjecutarEnArchivo(Anio(), cambios);
    QVERIFY(RegistrarGestionPropia(Anio()));
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    CerrarConexion();
    LiberarConexion();
    // A new run of the program, on a copy of the folder.
    GestionesCerradas = false;
    ArchivoGestion.clear();
    OlvidarProbadas();
    OlvidarAperturas();
    CopiarAnioEnSuLugar();
    const QByteArray antes = apoyo::LeerArchivo(Anio());
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Rechazada);
    QCOMPARE(Textos(), (QStringList{"¿Desea abrir la información de la gestión 2014?",
                                    "La base de datos de la gestión 2014 (bdTalvo_2014.db) no se puede abrir: " + causa}));
    QCOMPARE(apoyo::LeerArchivo(Anio()), antes);
    QVERIFY(!GestionesCerradas);
  }

  // A damaged year's file is refused; the program goes on, on the live
  // database.
  void consultaDanada() {
    apoyo::EscribirArchivo(Anio(), QByteArray("SQLite format 3") + QByteArray(5000, 'x'));
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Rechazada);
    QCOMPARE(Textos().value(1),
             QString("La Base de Datos de esta gestión esta dañada.\r\rEl archivo bdTalvo_2014.db no es una base de "
                     "datos."));
    QVERIFY(!GestionesCerradas);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ArchivoConexion(ConexionActiva), QFileInfo(RutaBaseLocal()).canonicalFilePath());
    CerrarConexion();
  }

  void consultaActualizacionDeclinada() {
    const QString anio = ArchivoAnio(16);
    const QByteArray antes = apoyo::LeerArchivo(anio);
    respuestas::Si();
    respuestas::No();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Declinada);
    QCOMPARE(apoyo::LeerArchivo(anio), antes);
    QVERIFY(!GestionesCerradas);
  }

  // The upgrade failing: its step named, the file untouched, on the live
  // database.
  void consultaActualizacionFallida() {
    const QString anio = ArchivoAnio(18, {"INSERT INTO TblPreguntas (PtaCod, PtaNom) VALUES ('P', 'N')"});
    actualizacion::FijarFallaGrupo([](const QString& grupo) { return grupo == "los periodos de las preguntas"; });
    const QByteArray antes = apoyo::LeerArchivo(anio);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Fallida);
    QVERIFY(Textos().value(2).contains("los periodos de las preguntas"));
    QCOMPARE(apoyo::LeerArchivo(anio), antes);
    QVERIFY(!GestionesCerradas);
  }

  // Opened: an older layout after its upgrade (kept first in Seguridad), the
  // current one and a later one unchanged and without a question. The
  // program is then in closed-year mode with the file's facility.
  void consultaAbierta_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("16") << 16 << QStringList{} << true;
    QTest::newRow("15") << 15 << QStringList{} << true;
    QTest::newRow("1") << 1 << QStringList{} << false;
    QTest::newRow("19") << 1 << QStringList{"UPDATE TblAdministrativos SET AdmVer = 19"} << false;
  }
  void consultaAbierta() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(bool, pregunta);
    ArchivoAnio(version, cambios);
    respuestas::Si();
    if (pregunta) {
      respuestas::Si();
      respuestas::Aceptar();
    }
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(Textos().last(), kAbierta);
    if (pregunta) {
      QCOMPARE(Textos().value(1), PreguntaVersion(version));
      QCOMPARE(Textos().value(2), kActualizado);
      const QString copia = CarpetaSeguridad() + QStringLiteral("/bdTalvo_2014_version%1.db").arg(version);
      QCOMPARE(Valor(copia, "SELECT AdmVer FROM TblAdministrativos"), QString::number(version));
    }
    QVERIFY(GestionesCerradas);
    QCOMPARE(ArchivoGestion, QString("bdTalvo_2014.db;"));
    QCOMPARE(GestionActual, 2014);
    QCOMPARE(NivelRestriccion, 12);
    QCOMPARE(NombreEstablecimiento, QString("HOSPITAL 2014"));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ArchivoConexion(ConexionActiva), QFileInfo(Anio()).canonicalFilePath());
    QCOMPARE(ValorSql("SELECT GesNro FROM TblGestion WHERE GesAct = 1").toInt(), 2014);
    CerrarConexion();
    // The menus of the year: the reports-only profile of stage 12.
    apoyo::PrincipalFalsa principal;
    FijarVentanaPrincipal(&principal);
    AplicarPerfilMenu();
    FijarVentanaPrincipal(nullptr);
    QCOMPARE(principal.llamadas, QStringList{"Decimasegunda"});
  }

  // The kept sums of a consulted year: made from its ledger at its opening,
  // before any window reads it.
  void consultaSumas_data() { TablaSumas(); }
  void consultaSumas() {
    QFETCH(QStringList, cambios);
    ArchivoAnio(1, LoteMarcado() + cambios);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    CerrarConexion();
    LiberarConexion();
    SumasAlDia();
  }

  // A year's file the program opened once is its own while nothing changes
  // it: the next run consults it without checking every page again. One
  // committed write, or the same bytes under another file (a copy put in its
  // place), and the whole check runs again; a change that damaged it is
  // found.
  void consultaDeArchivoPropio() {
    ArchivoAnio(1, LoteMarcado());
    const auto consultar = [&] {
      // A new run of the program: nothing of the last one is remembered in
      // memory, and the file system's clock has moved past the last write
      // (a file changed within the last few milliseconds is never taken as
      // known).
      QTest::qWait(30);
      GestionesCerradas = false;
      ArchivoGestion.clear();
      LiberarConexion();
      OlvidarProbadas();
      OlvidarAperturas();
      respuestas::Limpiar();
      respuestas::Si();
      respuestas::Aceptar();
      const int antes = ChequeosCompletosArchivoAjeno();
      const Consulta c = actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible");
      CerrarConexion();
      LiberarConexion();
      return std::pair{c, ChequeosCompletosArchivoAjeno() - antes};
    };
    QCOMPARE(consultar(), std::pair(Consulta::Abierta, 1));
    QVERIFY(EsGestionPropia(Anio()));
    QCOMPARE(consultar(), std::pair(Consulta::Abierta, 0));
    QCOMPARE(Textos().last(), kAbierta);

    QVERIFY(apoyo::EjecutarSentencias(Anio(), {"UPDATE TblAdministrativos SET AdmTel = '2-2222222'"}, nullptr));
    QVERIFY(!EsGestionPropia(Anio()));
    QCOMPARE(consultar(), std::pair(Consulta::Abierta, 1));
    QCOMPARE(consultar(), std::pair(Consulta::Abierta, 0));

    const QString copia = entorno_.Ruta("copia.db");
    QVERIFY(QFile::copy(Anio(), copia));
    QVERIFY(QFile::remove(Anio()));
    QVERIFY(QFile::rename(copia, Anio()));
    QCOMPARE(consultar(), std::pair(Consulta::Abierta, 1));

    // The ledger's pages of a copy whose one date differs (same length)
    // written over the recorded file by another program: its header is as
    // recorded, its index no longer matches its table, and the whole check
    // finds it.
    QCOMPARE(consultar(), std::pair(Consulta::Abierta, 0));
    const QString otra = entorno_.Ruta("otra.db");
    QVERIFY(QFile::copy(Anio(), otra));
    QVERIFY(
        apoyo::EjecutarSentencias(otra, {"UPDATE TblMovimiento SET MovFch = '2014-01-19' WHERE MovId = 1"}, nullptr));
    QByteArray datos = apoyo::LeerArchivo(Anio());
    const QByteArray cabecera = datos.left(100);
    const QByteArray datosOtra = apoyo::LeerArchivo(otra);
    QCOMPARE(datos.size(), datosOtra.size());
    const int pagina = uchar(datos[16]) << 8 | uchar(datos[17]);
    for (int n : apoyo::PaginasDeTabla(otra, "TblMovimiento")) {
      QVERIFY(n > 1);
      datos.replace(qsizetype(n - 1) * pagina, pagina, datosOtra.mid(qsizetype(n - 1) * pagina, pagina));
    }
    {
      QFile f(Anio());
      QVERIFY(f.open(QIODevice::ReadWrite));
      QCOMPARE(f.write(datos), datos.size());
    }
    QCOMPARE(apoyo::LeerArchivo(Anio()).left(100), cabecera);
    QCOMPARE(consultar().first, Consulta::Rechazada);
    QVERIFY(Textos().value(1).startsWith("La Base de Datos de esta gestión esta dañada."));
    QVERIFY(!GestionesCerradas);
  }

  // A year's file as each older version wrote it, consulted: upgraded in
  // place after the question, its kept sums and lots' states from its
  // ledger.
  void consultaDeEjemplo_data() {
    QTest::addColumn<int>("version");
    for (int v : {15, 16, 17, 18}) QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  void consultaDeEjemplo() {
    QFETCH(int, version);
    Archivo(Anio(), version, {}, true);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(Textos().value(2), kActualizado);
    QCOMPARE(GestionActual, 2014);
    CerrarConexion();
    LiberarConexion();
    QCOMPARE(Valor(Anio(), "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
    QCOMPARE(apoyo::SumasDesacordes(Anio()), QString());
    QCOMPARE(apoyo::LotesDesacordes(Anio()), QString());
  }

  // Older closed years with a row in every table they hold, the old services
  // list among them: two services as that list keeps them, without source
  // or programme (version 18's list has them). Each year is consulted from
  // its own file (upgraded in place), consulted again in a new run from a
  // copy of that file (which comes in through the gate whole and is brought
  // into the layout), and recovered from a backup of it and consulted:
  // never refused, the services kept under source 1 without programme, as
  // the services' relations are. Version 17 keeps the old list for a
  // working year up to 2013 and replaces it with an empty one after. A row
  // the upgrade makes the second of one key goes, the file's own stays: two
  // services of one code in the old list (the first stays), the update of
  // kind 8 of a version-16 file that had one (the file's stays).
  void anteriorConFilaEnCadaTabla_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("anio");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("lectura");
    QTest::addColumn<QString>("esperados");
    const QString lista = "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, PreTip, PreSts) VALUES "
                          "('P01', 'CONSULTA VIEJA', '10', 1, 1), ('P02', 'CURACION', '5', 2, 1)";
    const QString repetidos = "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, PreTip, PreSts) VALUES "
                              "('P01', 'CONSULTA NUEVA', '12', 1, 1), ('P02', 'CURACION', '5', 2, 1)";
    const QString servicios =
        "SELECT PreCod || ':' || PreNom || ':' || PreCos || ':' || FinId || PrgId AS v FROM TblPrestaciones "
        "ORDER BY PreCod";
    const QString conservados = "A01:CONSULTA:10:10|P01:CONSULTA VIEJA:10:10|P02:CURACION:5:10";
    QTest::newRow("versión 15") << 15 << 2014 << QStringList{lista} << servicios << conservados;
    QTest::newRow("versión 16") << 16 << 2014 << QStringList{lista} << servicios << conservados;
    QTest::newRow("versión 17 de 2013") << 17 << 2013 << QStringList{lista} << servicios << conservados;
    QTest::newRow("versión 17 de 2014") << 17 << 2014 << QStringList{lista} << servicios << QString();
    QTest::newRow("versión 18") << 18 << 2014
                                << QStringList{lista, "UPDATE TblPrestaciones SET FinId = 1, PrgId = 0"} << servicios
                                << conservados;
    for (int version : {15, 16, 17}) {
      QTest::newRow(qPrintable(QString("versión %1, dos servicios de un código").arg(version)))
          << version << 2013 << QStringList{lista, repetidos} << servicios << conservados;
    }
    QTest::newRow("versión 16, con la actualización de equivalencias")
        << 16 << 2014
        << QStringList{"INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) "
                       "VALUES (8, 'YA', '2011-01-01', '2012-01-01')"}
        << "SELECT ActId || ':' || ActNom || ':' || ActFch AS v FROM TblActualizaciones WHERE ActId = 8"
        << "8:YA:2011-01-01";
  }
  void anteriorConFilaEnCadaTabla() {
    QFETCH(int, version);
    QFETCH(int, anio);
    QFETCH(QStringList, cambios);
    QFETCH(QString, lectura);
    QFETCH(QString, esperados);
    // The sample is a year 2014 that closed 2013: a year 2013 is the one
    // 2013 left open, with its reports.
    QStringList filas;
    if (anio == 2013) {
      filas << "DELETE FROM TblGestion WHERE GesNro = 2014"
            << (version == 15 ? "UPDATE TblGestion SET GesSts = 0" : "UPDATE TblGestion SET GesAct = 1");
      for (const char* informes : {"TblIMMs", "TblFOPOs", "TblCPTs", "TblCPPs", "TblIMPs"}) {
        filas << QString("UPDATE %1 SET GesId = 1").arg(informes);
      }
    }
    const QString ruta = actualizacion::RutaBaseGestion(anio);
    const QString gestion = QString("\\bdTalvo_%1.db").arg(anio);
    const QString abrir = QString("¿Desea abrir la información de la gestión %1?").arg(anio);
    const QString abierta = QString(kAbierta).replace("2014", QString::number(anio));
    const QString respaldo = entorno_.Ruta("Respaldo.tlv");
    Archivo(respaldo, version, filas + cambios, true);
    QString error;
    QVERIFY2(apoyo::FilaEnCadaTabla(respaldo, &error), qPrintable(error));
    // A new run of the program: nothing of the last one in memory.
    const auto consultar = [&](bool actualiza) {
      QTest::qWait(30);
      GestionesCerradas = false;
      ArchivoGestion.clear();
      GestionActual = 2015;
      LiberarConexion();
      OlvidarProbadas();
      OlvidarAperturas();
      respuestas::Limpiar();
      respuestas::Si();
      if (actualiza) {
        respuestas::Si();
        respuestas::Aceptar();
      }
      respuestas::Aceptar();
      const Consulta c = actualizacion::ConsultarGestionCerrada(anio, gestion, "Disponible");
      CerrarConexion();
      LiberarConexion();
      QCOMPARE(c, Consulta::Abierta);
      QStringList textos{abrir};
      if (actualiza) textos << PreguntaVersion(version) << kActualizado;
      textos << abierta;
      QCOMPARE(Textos(), textos);
      QCOMPARE(Valores(ruta, lectura), esperados);
      QCOMPARE(Valor(ruta, "SELECT CarNom FROM TblCargos WHERE CarId = 901"), QString("Z"));
    };

    // The year's own file, upgraded in place.
    QVERIFY(QFile::copy(respaldo, ruta));
    consultar(true);
    if (QTest::currentTestFailed()) return;
    // A copy of it put in its place, as a copy of the folder holds it.
    const QString copia = entorno_.Ruta("copia.db");
    QVERIFY(QFile::copy(ruta, copia));
    QVERIFY(QFile::remove(ruta));
    QVERIFY(QFile::rename(copia, ruta));
    consultar(false);
    if (QTest::currentTestFailed()) return;

    // Recovered from its backup, then consulted.
    QVERIFY(QFile::remove(ruta));
    respuestas::Limpiar();
    respuestas::EncolarArchivo(respaldo);
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::RecuperarBaseGestion(anio, nullptr), Recuperacion::Recuperada);
    QCOMPARE(Textos(), (QStringList{PreguntaVersion(version), kActualizado, kRecuperada}));
    QCOMPARE(Valores(ruta, lectura), esperados);
    consultar(false);
  }

  // The consultation of an older year as the user sees it: from the first
  // reading of the file to the opened year the progress window is up at
  // every step, the driver's pauses run in it, and it is closed only for the
  // boxes (the upgrade question, the upgrade's message, the opening's).
  void consultaConVentanaDeProgreso() {
    Archivo(Anio(), 15, {}, true);
    FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
    // The driver's pauses, short, in the window itself.
    actualizacion::FijarPulso([](int, int) { FrmOtrPrg::Pausar(50, 2); });
    QStringList pasos;
    QStringList sinVentana;
    actualizacion::FijarObservadorPasos([&](const QString& paso) {
      pasos << paso;
      if (!ventana.isVisible()) sinVentana << paso;
    });
    QSignalSpy cierres(&ventana, &QDialog::finished);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QVERIFY(!ventana.isVisible());
    QCOMPARE(sinVentana, QStringList());
    QCOMPARE(cierres.count(), 3);
    const QStringList fases = pasos.filter(QRegularExpression("^la actualización de "));
    QCOMPARE(fases.size(), 18);
    for (const QString& fase : fases) pasos.removeOne(fase);
    QCOMPARE(pasos, QStringList({"la revisión del archivo", "la copia de seguridad del archivo",
                                 "la comprobación del archivo", "la compleción del diseño de la base de datos",
                                 "la reconstrucción de los saldos del kardex",
                                 "el registro de los cambios en el archivo",
                                 "la comprobación del archivo actualizado", "la puesta al día del archivo",
                                 "la comprobación de la copia", "la compactación de la base de datos",
                                 "el reemplazo del archivo", "la apertura de la gestión"}));
    QCOMPARE(Textos().value(3), kAbierta);
  }

  // A year whose file lacks its facility's department (a version-15 file on
  // a seat other than 0 gets a department code that the upgrade's list does
  // not hold; a year closed before the networks update) or its responsible
  // person opens with the consultation's boxes alone: the facility is the
  // file's, its department and responsible person those the live database
  // gave.
  void consultaSinRedDeSalud_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("codigo");  // the facility's department code in the opened file
    QTest::addColumn<QString>("departamento");
    QTest::addColumn<QString>("responsable");
    QTest::newRow("versión 15 en la sede 4")
        << 15 << QStringList{"UPDATE TblAdministrativos SET SedId = 4"} << "1" << "LA PAZ" << "ANA ROJAS 0";
    QTest::newRow("departamento ausente")
        << 1 << QStringList{"UPDATE TblAdministrativos SET DepCod = '7'"} << "7" << "LA PAZ" << "ANA ROJAS ";
    QTest::newRow("responsable ausente")
        << 16 << QStringList{"DELETE FROM TblResponsables"} << "0" << "OTRO" << "LUIS MAMANI";
  }
  void consultaSinRedDeSalud() {
    QFETCH(int, version);
    QFETCH(QStringList, cambios);
    QFETCH(QString, codigo);
    QFETCH(QString, departamento);
    QFETCH(QString, responsable);
    ArchivoAnio(version, cambios);
    DepartamentoEstablecimiento = "LA PAZ";
    NombreResponsable = "LUIS MAMANI";
    respuestas::Si();
    QStringList esperados{"¿Desea abrir la información de la gestión 2014?"};
    if (version != 1) {
      respuestas::Si();
      respuestas::Aceptar();
      esperados << PreguntaVersion(version) << kActualizado;
    }
    respuestas::Aceptar();
    esperados << kAbierta;
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.db", "Disponible"), Consulta::Abierta);
    QCOMPARE(Textos(), esperados);
    QCOMPARE(NombreEstablecimiento, QString("HOSPITAL 2014"));
    CerrarConexion();
    LiberarConexion();
    QCOMPARE(Valor(Anio(), "SELECT DepCod FROM TblAdministrativos"), codigo);
    QCOMPARE(DepartamentoEstablecimiento, departamento);
    QCOMPARE(NombreResponsable, responsable);
  }

  // Only the year's own file is followed: a list naming another file is
  // refused as not found, whatever that file holds. A list naming the .mdb of
  // an older installation consults the year's .db once that exists (rebuilt
  // from a backup, say).
  void consultaSoloArchivoDeGestion() {
    ArchivoAnio(1);
    QVERIFY(QFile::copy(Anio(), entorno_.Ruta("otra.db")));
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\otra.db", "Disponible"), Consulta::Rechazada);
    QCOMPARE(Textos().value(1), QString("La base de datos de la gestión 2014 no pudo ser encontrada."));
    QVERIFY(!GestionesCerradas);
    QVERIFY(ArchivoGestion.isEmpty());
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.mdb", "Disponible"), Consulta::Abierta);
    QCOMPARE(ArchivoGestion, QString("bdTalvo_2014.db;"));
  }

  // A year whose list names a Jet file of the old platform is consulted
  // through the year's SQLite file; the Jet file is never written. A Jet file
  // that is no file of the system is refused and nothing is made of it.
  void consultaJet() {
    const QString mdb = entorno_.Ruta("bdTalvo_2014.mdb");
    QVERIFY(QFile::copy(apoyo::CarpetaFixturesJet() + "/V2003-test.mdb", mdb));
    const QByteArray antes = apoyo::LeerArchivo(mdb);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.mdb", "Disponible"), Consulta::Rechazada);
    QCOMPARE(Textos().value(1), QString("El archivo no es valido o esta dañado.\r(\\bdTalvo_2014.mdb).\r\rEl archivo "
                                        "bdTalvo_2014.mdb no es un archivo del Sistema TALVO de esta clase: no tiene "
                                        "la tabla TblMovimientoBot."));
    QVERIFY(!QFile::exists(Anio()));
    respuestas::Limpiar();

    ArchivoAnio(1);
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(actualizacion::ConsultarGestionCerrada(2014, "\\bdTalvo_2014.mdb", "Disponible"), Consulta::Abierta);
    QCOMPARE(ArchivoGestion, QString("bdTalvo_2014.db;"));
    QCOMPARE(apoyo::LeerArchivo(mdb), antes);
  }
};

REGISTRAR_PRUEBA(PruebaGestionCerrada);
#include "tst_gestion_cerrada.moc"
