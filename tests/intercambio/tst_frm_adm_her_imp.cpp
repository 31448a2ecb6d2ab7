// The import window as the administrator uses it, under its two keys:
// "&Nuevo" checks the store (a prescription file is taken only when no
// prescription is pending, and the pending ones may be deleted here); "..."
// chooses a file, which is read and checked whole and shown in the preview
// grids; "&Aceptar" asks and writes what was read into the store in one
// transaction; "&Cancelar" drops the entry without a question, or closes the
// locked window.
//
// A file that is not a database, lacks a table or column the grids read, or
// holds a value out of the form the stores' readers need is refused with its
// name and a line naming the table and row; the store stays exactly as it
// was, and so it does when the import fails half-way.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/BaseEnUso.h"
#include "apoyo/GeneradorImportacion.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/PaginasSqlite.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/RecetaSoaps.h"
#include "intercambio/FrmAdmHerImp.h"
#include "intercambio/ImportacionArchivos.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::TablaArchivo;
using apoyo::Textos;

namespace {

const QString kPendiente = QStringLiteral(
    "No se puede importar el archivo de prescripción mintras no se descargen o eliminen las prescripciones "
    "pendientes.");
const QString kNoValido = QStringLiteral("El archivo no es valido o esta dañado.");

// Every row of every table of a database file, read on a connection of the
// test's own ("<tabla>: v1|v2|…", each value with its storage class).
QStringList Volcado(const QString& ruta) {
  QStringList filas;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("volcado_importacion"));
    db.setDatabaseName(ruta);
    if (db.open()) {
      QSqlQuery tablas(db);
      tablas.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
      QStringList nombres;
      while (tablas.next()) nombres << tablas.value(0).toString();
      for (const QString& tabla : nombres) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY rowid"));
        while (q.next()) {
          QStringList valores;
          for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            valores << (v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
          }
          filas << tabla + QStringLiteral(": ") + valores.join(QLatin1Char('|'));
        }
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("volcado_importacion"));
  return filas;
}

// The rows of one table of a database file as texts, "v1|v2|…" (Null empty).
QStringList Filas(const QString& ruta, const QString& sql) {
  QStringList filas;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filas_importacion"));
    db.setDatabaseName(ruta);
    if (db.open()) {
      QSqlQuery q(db);
      q.exec(sql);
      while (q.next()) {
        QStringList valores;
        for (int c = 0; c < q.record().count(); ++c) valores << q.value(c).toString();
        filas << valores.join(QLatin1Char('|'));
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("filas_importacion"));
  return filas;
}

}  // namespace

class PruebaFrmAdmHerImp : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmHerImp> ventana_;

  QString Prescripcion() const { return entorno_.Ruta("bdPrescripcion.db"); }
  QString Externa() const { return entorno_.Ruta("bdExterna.db"); }

  FrmAdmHerImp* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmAdmHerImp*>(AbrirVentana(clave));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }
  // A file of the tables written into the test's folder.
  QString Archivo(const QString& nombre, const QList<TablaArchivo>& tablas) {
    const QString ruta = entorno_.Ruta(nombre);
    QString error;
    if (!apoyo::EscribirArchivoTablas(ruta, tablas, &error)) qWarning("%s", qPrintable(error));
    return ruta;
  }
  // "&Nuevo" (nothing asked), then "..." answered with `ruta`.
  static void Examinar(FrmAdmHerImp* v, const QString& ruta) {
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(!v->VentanaBloqueada);
    respuestas::EncolarArchivo(ruta);
    QTest::mouseClick(v->CmdExaminar, Qt::LeftButton);
  }
  // "&Aceptar", Yes, and the closing message.
  static void Importar(FrmAdmHerImp* v) {
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
  }
  // The store with prescriptions already imported (keys `desde`…).
  void Pendientes(int recetas, long long desde = 1) {
    QVERIFY(AbrirBasePrescripcion());
    CerrarConexion();
    for (const TablaArchivo& t : apoyo::TablasPrescripcion(recetas, desde)) {
      QStringList marcas;
      for (int i = 0; i < t.columnas.size(); ++i) marcas << "?";
      for (const QVariantList& fila : t.filas) {
        QVERIFY(AbrirBasePrescripcion());
        EjecutarSql("INSERT INTO " + t.nombre + " (" + t.columnas.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
                    fila);
        CerrarConexion();
      }
    }
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasIntercambio();
    FijarVentanaPrincipal(&principal_);
    NivelRestriccion = 6;
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    CerrarConexion();
    entorno_.Terminar();
  }

  // The prescription file's four tables shown and imported: the rows read
  // back from the store equal the file's, dates as yyyy-MM-dd, the five
  // name columns trimmed and the others as they were. "&Nuevo" right after
  // finds the new prescriptions pending.
  void importaPrescripciones() {
    QList<TablaArchivo> tablas = apoyo::TablasPrescripcion(3, 11);
    // A Jet date comes with its time of day; an outside system may write
    // dd/mm/yyyy too.
    tablas[0].filas[0][5] = "2026-03-20 00:00:00";
    tablas[0].filas[1][6] = QVariant();
    tablas[3].filas[2][9] = "05/06/1990";
    tablas[3].filas[2][2] = "D'ARC \"LA\" 100%";
    const QString ruta = Archivo("recetas.pre", tablas);

    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Importar Archivo de Prescripción (AP)"));
    QVERIFY(v->VentanaBloqueada && !v->CmdExaminar->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->TxtExa), colores::SombraBoton);
    Examinar(v, ruta);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->TxtExa->text(), ruta);
    QCOMPARE(v->TxtNro->text(), QString("3"));
    QCOMPARE(v->TxtNom->text(), QString("Prescripciones"));
    QCOMPARE(v->TxtFch->text(), QString("20/03/2026"));
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxRe[0]),
             (QStringList{"RecId", "RecTip", "FinId", "PrgId", "RecNro", "RecAte", "RecAlt", "PsrId"}));
    QCOMPARE(ColumnaGrilla(*v->VfxRe[0], 5), (QStringList{"20/03/2026", "13/03/2026", "14/03/2026"}));
    QCOMPARE(ColumnaGrilla(*v->VfxRe[0], 6), (QStringList{"12/03/2026", "", "14/03/2026"}));
    QCOMPARE(v->VfxRe[2]->Rows(), 7);
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxRe[3]).at(9), QString("PacNac"));
    QCOMPARE(ColumnaGrilla(*v->VfxRe[3], 9).at(2), QString("05/06/1990"));
    QVERIFY(v->CmdAceptar->isEnabled());

    Importar(v);
    QCOMPARE(Textos(),
             (QStringList{"¿Desea importar prescripciones con este archivo?", "El archivo se importó correctamente."}));
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->TxtExa), colores::Cian);
    QCOMPARE(v->VfxRe[0]->Rows(), 4);

    QCOMPARE(
        Filas(Prescripcion(), "SELECT RecId, RecTip, FinId, PrgSgs, RecNro, RecAte, RecAlt, PsrIde FROM TblReceta"),
        (QStringList{"11|1|1|0|R-11|2026-03-20|2026-03-12|3000001", "12|1|1|0|R-12|2026-03-13||3000001",
                     "13|1|1|0|R-13|2026-03-14|2026-03-14|3000001"}));
    QCOMPARE(Filas(Prescripcion(), "SELECT count(*) FROM TblPrestaciones").front(), QString("3"));
    QCOMPARE(Filas(Prescripcion(), "SELECT RecId, SumCod, SumRec FROM TblSuministros WHERE RecId = 12"),
             (QStringList{"12|M0001|10", "12|M0002|2"}));
    QCOMPARE(Filas(Prescripcion(),
                   "SELECT PacNom, PacApe, PacApm, PacDom, PacCom, Segip, PacFch FROM TblPacientes "
                   "ORDER BY RecId"),
             (QStringList{"ANA 11|PEREZ|ROJAS|CALLE 11| COM | 0 |1980-01-12",
                          "ANA 12|PEREZ|ROJAS|CALLE 12| COM | 0 |1980-01-13",
                          "D'ARC \"LA\" 100%|PEREZ|ROJAS|CALLE 13| COM | 0 |1990-06-05"}));

    // Through the dispensing's readers: pending for source S, and loaded.
    QCOMPARE(ContarPrescripcionesSoaps(1, "0"), 3);
    QString motivo;
    const std::optional<RecetaSoaps> r = LeerRecetaSoaps(13, &motivo);
    QVERIFY2(r.has_value(), qPrintable(motivo));
    QCOMPARE(r->paciente.nombre, QString("D'ARC \"LA\" 100%"));
    QCOMPARE(r->paciente.nacimiento, QDate(1990, 6, 5));
    QCOMPARE(r->atencion, QDate(2026, 3, 14));

    respuestas::Limpiar();
    respuestas::Aceptar();
    respuestas::No();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(Textos(), (QStringList{kPendiente, "¿Desea eliminar las prescripciones pendientes?"}));
    QVERIFY(v->VentanaBloqueada);
  }

  // Pending prescriptions at "&Nuevo": No at either question deletes
  // nothing; Yes twice deletes the services, items and prescriptions (the
  // store's patients stay) and the window stays locked; the next "&Nuevo"
  // unlocks.
  void pendientes_data() {
    QTest::addColumn<QList<bool>>("respuestasDadas");
    QTest::newRow("no") << QList<bool>{false};
    QTest::newRow("sí, no") << QList<bool>{true, false};
    QTest::newRow("sí, sí") << QList<bool>{true, true};
  }
  void pendientes() {
    QFETCH(QList<bool>, respuestasDadas);
    Pendientes(2);
    const QStringList antes = Volcado(Prescripcion());
    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    respuestas::Aceptar();
    for (bool si : respuestasDadas) si ? respuestas::Si() : respuestas::No();
    const bool elimina = respuestasDadas == QList<bool>{true, true};
    if (elimina) respuestas::Aceptar();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada && !v->CmdExaminar->isEnabled());
    if (!elimina) {
      QCOMPARE(Volcado(Prescripcion()), antes);
      return;
    }
    QCOMPARE(Textos().last(), QString("Las prescripciones pendientes se eliminaron correctamente."));
    QCOMPARE(Textos().at(2), QString("¿Esta totalmente seguro de eliminar las prescripciones pendientes?"));
    for (const char* tabla : {"TblReceta", "TblPrestaciones", "TblSuministros"}) {
      QCOMPARE(Filas(Prescripcion(), QString("SELECT count(*) FROM ") + tabla).front(), QString("0"));
    }
    QCOMPARE(Filas(Prescripcion(), "SELECT count(*) FROM TblPacientes").front(), QString("2"));
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(!v->VentanaBloqueada && v->CmdExaminar->isEnabled());
  }

  // Keys of 0 or below are nothing pending; a prescription whose patient row
  // is missing still is.
  void reglaDePendientes() {
    QVERIFY(AbrirBasePrescripcion());
    EjecutarSql("INSERT INTO TblReceta (RecId, RecTip, FinId) VALUES (0, 1, 1), (-3, 1, 1)");
    CerrarConexion();
    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(!v->VentanaBloqueada);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(AbrirBasePrescripcion());
    EjecutarSql("INSERT INTO TblReceta (RecId, RecTip, FinId) VALUES (4, 1, 1)");
    CerrarConexion();
    respuestas::Aceptar();
    respuestas::No();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(Textos().front(), kPendiente);
    QVERIFY(v->VentanaBloqueada);
  }

  // A patient row left in the store under a key of the new file (patients
  // are never deleted with their prescriptions) is replaced by the file's,
  // so the new prescription does not join the earlier patient.
  void pacienteAnteriorReemplazado() {
    Pendientes(1, 5);
    QVERIFY(AbrirBasePrescripcion());
    EjecutarSql("DELETE FROM TblReceta");
    EjecutarSql("UPDATE TblPacientes SET PacNom = 'ANTERIOR'");
    CerrarConexion();
    QList<TablaArchivo> tablas = apoyo::TablasPrescripcion(2, 5);
    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    Examinar(v, Archivo("recetas.pre", tablas));
    Importar(v);
    QCOMPARE(Filas(Prescripcion(), "SELECT RecId, PacNom FROM TblPacientes ORDER BY RecId"),
             (QStringList{"5|ANA 5", "6|ANA 6"}));
  }

  // A file whose TblReceta is empty passes, shows 0 and no date, and
  // "&Aceptar" warns that it holds nothing to import.
  void archivoSinPrescripciones() {
    const QString ruta = Archivo("vacio.pre", apoyo::TablasPrescripcion(0));
    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    Examinar(v, ruta);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->TxtNro->text(), QString("0"));
    QCOMPARE(v->TxtFch->text(), QString());
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"El archivo de prescripción no contiene prescripciones para importar."});
    QCOMPARE(Filas(Prescripcion(), "SELECT count(*) FROM TblPacientes").front(), QString("0"));
  }

  // The list replaces the stored one whole (a shorter list leaves only its
  // patients): names trimmed, other columns as they were, quotes kept.
  void importaLista() {
    FrmAdmHerImp* v = Abrir("AdmHerImpLis");
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Importar Lista Externa (LE)"));
    QVERIFY(!v->VfxRe[1]->isVisible());
    Examinar(v, Archivo("lista.lis", apoyo::TablasLista(4)));
    QCOMPARE(v->TxtNro->text(), QString("4"));
    QCOMPARE(v->TxtNom->text(), QString("Pacientes"));
    QCOMPARE(v->TxtFch->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxRe[0]).front(), QString("PacCod"));
    Importar(v);
    QCOMPARE(Textos().front(), QString("¿Desea importar pacientes con este archivo?"));
    QCOMPARE(Filas(Externa(), "SELECT count(*) FROM TblPacientes").front(), QString("4"));

    QList<TablaArchivo> corta = apoyo::TablasLista(2);
    corta[0].filas[1][3] = "  O'BRIEN  ";
    respuestas::Limpiar();
    Examinar(v, Archivo("corta.lis", corta));
    Importar(v);
    QCOMPARE(Filas(Externa(), "SELECT PacCod, PacNom, PacApe, PacDom, PacCom FROM TblPacientes ORDER BY PacCod"),
             (QStringList{"E00001|ANA 1|PEREZ|CALLE 1| COM ", "E00002|ANA 2|O'BRIEN|CALLE 2| COM "}));
  }

  // Files refused under each key: the message names the file and what is
  // wrong, "&Aceptar" stays disabled and the store keeps every byte.
  void rechazos_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("linea");
    const QStringList claves{"AdmHerImpPre", "AdmHerImpLis"};
    for (const QString& clave : claves) {
      const QString k = clave.right(3) + ": ";
      QTest::newRow(qPrintable(k + "texto")) << clave << "texto"
                                             << "";
      QTest::newRow(qPrintable(k + "cortado")) << clave << "cortado"
                                               << "";
      QTest::newRow(qPrintable(k + "ajeno")) << clave << "ajeno"
                                             << "";
      QTest::newRow(qPrintable(k + "jet ajeno")) << clave << "jet"
                                                 << "";
    }
    QTest::newRow("Pre: archivo de lista") << "AdmHerImpPre"
                                           << "otro"
                                           << "";
    QTest::newRow("Lis: archivo de prescripción") << "AdmHerImpLis"
                                                  << "otro"
                                                  << "";
    QTest::newRow("sin tabla") << "AdmHerImpPre"
                               << "sin tabla"
                               << "El archivo malo.pre no es un archivo del Sistema TALVO de esta clase: no tiene la "
                                  "tabla TblSuministros.";
    QTest::newRow("sin columna") << "AdmHerImpPre"
                                 << "sin columna"
                                 << "El archivo malo.pre no es un archivo del Sistema TALVO de esta clase: la tabla "
                                    "TblPrestaciones no tiene la columna PreNro.";
    QTest::newRow("RecId texto") << "AdmHerImpPre"
                                 << "RecId abc"
                                 << "Tabla TblReceta, fila 2: RecId (abc) no es un número entero de 1 o más.";
    QTest::newRow("RecId 0") << "AdmHerImpPre"
                             << "RecId 0"
                             << "Tabla TblReceta, fila 2: RecId (0) no es un número entero de 1 o más.";
    QTest::newRow("RecId fracción") << "AdmHerImpPre"
                                    << "RecId 2.5"
                                    << "Tabla TblReceta, fila 2: RecId (2.5) no es un número entero de 1 o más.";
    QTest::newRow("RecId repetido") << "AdmHerImpPre"
                                    << "RecId repetido"
                                    << "Tabla TblReceta, fila 2: RecId (1) está repetido.";
    QTest::newRow("RecTip 5") << "AdmHerImpPre"
                              << "RecTip 5"
                              << "Tabla TblReceta, fila 1: RecTip (5) no está entre 1 y 4.";
    QTest::newRow("FinId 0") << "AdmHerImpPre"
                             << "FinId 0"
                             << "Tabla TblReceta, fila 1: FinId (0) no está entre 1 y 3.";
    QTest::newRow("RecAte") << "AdmHerImpPre"
                            << "RecAte"
                            << "Tabla TblReceta, fila 1: RecAte (31/02/2026) no es una fecha.";
    QTest::newRow("sin paciente") << "AdmHerImpPre"
                                  << "sin paciente"
                                  << "Tabla TblReceta, fila 2: la prescripción 2 no tiene paciente.";
    QTest::newRow("dos pacientes") << "AdmHerImpPre"
                                   << "dos pacientes"
                                   << "Tabla TblPacientes, fila 3: la prescripción 1 ya tiene un paciente (fila 1).";
    QTest::newRow("servicio suelto")
        << "AdmHerImpPre"
        << "servicio suelto"
        << "Tabla TblPrestaciones, fila 1: RecId (9) no corresponde a ninguna prescripción "
           "del archivo.";
    QTest::newRow("PreNro") << "AdmHerImpPre"
                            << "PreNro"
                            << "Tabla TblPrestaciones, fila 1: PreNro (uno) no es un número.";
    QTest::newRow("SumRec") << "AdmHerImpPre"
                            << "SumRec"
                            << "Tabla TblSuministros, fila 2: SumRec (x) no es un número.";
    QTest::newRow("PacFch") << "AdmHerImpPre"
                            << "PacFch"
                            << "Tabla TblPacientes, fila 1: PacFch (ayer) no es una fecha.";
    QTest::newRow("PacCod vacío") << "AdmHerImpLis"
                                  << "PacCod"
                                  << "Tabla TblPacientes, fila 2: PacCod está vacío.";
  }
  void rechazos() {
    QFETCH(QString, clave);
    QFETCH(QString, caso);
    QFETCH(QString, linea);
    const bool recetas = clave == "AdmHerImpPre";
    QList<TablaArchivo> tablas = recetas ? apoyo::TablasPrescripcion(2) : apoyo::TablasLista(2);
    const QString nombre = recetas ? "malo.pre" : "malo.lis";
    const QString ruta = entorno_.Ruta(nombre);
    if (caso == "texto") {
      apoyo::EscribirArchivo(ruta, "RecId;RecTip\n1;1\n");
    } else if (caso == "cortado") {
      QVERIFY(apoyo::EscribirArchivoTablas(ruta, tablas));
      const QByteArray bytes = apoyo::LeerArchivo(ruta);
      apoyo::EscribirArchivo(ruta, bytes.left(bytes.size() - 700));
    } else if (caso == "ajeno") {
      QVERIFY(apoyo::EscribirArchivoTablas(ruta, {{"TblOtra", {"Cod"}, {{1}}}}));
    } else if (caso == "jet") {
      QVERIFY(QFile::copy(apoyo::CarpetaFixturesJet() + "/V2000-test.mdb", ruta));
    } else if (caso == "otro") {
      QVERIFY(apoyo::EscribirArchivoTablas(ruta, recetas ? apoyo::TablasLista(2) : apoyo::TablasPrescripcion(2)));
    } else {
      if (caso == "sin tabla") tablas.removeAt(2);
      if (caso == "sin columna") {
        tablas[1].columnas.removeLast();
        for (QVariantList& fila : tablas[1].filas) fila.removeLast();
      }
      if (caso == "RecId abc") tablas[0].filas[1][0] = "abc";
      if (caso == "RecId 0") tablas[0].filas[1][0] = 0;
      if (caso == "RecId 2.5") tablas[0].filas[1][0] = 2.5;
      if (caso == "RecId repetido") tablas[0].filas[1][0] = 1;
      if (caso == "RecTip 5") tablas[0].filas[0][1] = 5;
      if (caso == "FinId 0") tablas[0].filas[0][2] = 0;
      if (caso == "RecAte") tablas[0].filas[0][5] = "31/02/2026";
      if (caso == "sin paciente") tablas[3].filas.removeLast();
      if (caso == "dos pacientes") tablas[3].filas << tablas[3].filas.front();
      if (caso == "servicio suelto") tablas[1].filas[0][0] = 9;
      if (caso == "PreNro") tablas[1].filas[0][4] = "uno";
      if (caso == "SumRec") tablas[2].filas[1][2] = "x";
      if (caso == "PacFch") tablas[3].filas[0][9] = "ayer";
      if (caso == "PacCod") tablas[0].filas[1][0] = "  ";
      QVERIFY(apoyo::EscribirArchivoTablas(ruta, tablas));
    }
    if (recetas) Pendientes(0);
    QVERIFY(recetas ? AbrirBasePrescripcion() : AbrirBaseExterna());
    CerrarConexion();
    const QString almacen = recetas ? Prescripcion() : Externa();
    const QByteArray antes = apoyo::LeerArchivo(almacen);

    FrmAdmHerImp* v = Abrir(clave);
    respuestas::Aceptar();
    Examinar(v, ruta);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    const QString esperado = kNoValido + "\r( " + nombre + " )." + (linea.isEmpty() ? QString() : "\r" + linea);
    if (linea.isEmpty()) {
      QVERIFY2(Textos().front().startsWith(kNoValido + "\r( " + nombre + " )."), qPrintable(Textos().front()));
    } else {
      QCOMPARE(Textos().front(), esperado);
    }
    QVERIFY(!v->CmdAceptar->isEnabled());
    QCOMPARE(v->TxtExa->text(), ruta);
    QCOMPARE(v->VfxRe[0]->Rows(), 1);
    QCOMPARE(apoyo::LeerArchivo(almacen), antes);
  }

  // A store that answers "damaged" is told as such wherever the window
  // opens it: at "&Nuevo", and at "&Aceptar" when it was damaged after the
  // file was chosen. The message says which store, that the live database
  // is not touched and what to do; never that the store is missing. A store
  // kept from opening by another program is said so. The window stays
  // locked at "&Nuevo" (in editing at "&Aceptar") and the store is left as
  // it was.
  void almacenQueNoAbre_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("paso");    // "nuevo" or "aceptar"
    QTest::addColumn<QString>("estado");  // "basura", "pagina" or "en uso"
    QTest::newRow("prescripciones dañadas al Nuevo") << "AdmHerImpPre"
                                                     << "nuevo"
                                                     << "basura";
    QTest::newRow("lista dañada al Nuevo") << "AdmHerImpLis"
                                           << "nuevo"
                                           << "basura";
    QTest::newRow("prescripciones con una página dañada al Nuevo") << "AdmHerImpPre"
                                                                   << "nuevo"
                                                                   << "pagina";
    QTest::newRow("prescripciones dañadas al Aceptar") << "AdmHerImpPre"
                                                       << "aceptar"
                                                       << "basura";
    QTest::newRow("lista con una página dañada al Aceptar") << "AdmHerImpLis"
                                                            << "aceptar"
                                                            << "pagina";
    QTest::newRow("prescripciones en uso al Nuevo") << "AdmHerImpPre"
                                                    << "nuevo"
                                                    << "en uso";
    QTest::newRow("lista en uso al Aceptar") << "AdmHerImpLis"
                                             << "aceptar"
                                             << "en uso";
  }
  void almacenQueNoAbre() {
    QFETCH(QString, clave);
    QFETCH(QString, paso);
    QFETCH(QString, estado);
    const bool recetas = clave == "AdmHerImpPre";
    const QString almacen = recetas ? Prescripcion() : Externa();
    const QString nombre = recetas ? "bdPrescripcion.db" : "bdExterna.db";
    // The store made, nothing pending.
    QVERIFY(recetas ? AbrirBasePrescripcion() : AbrirBaseExterna());
    CerrarConexion();
    FrmAdmHerImp* v = Abrir(clave);
    if (paso == "aceptar") {
      Examinar(v, Archivo(recetas ? "recetas.pre" : "lista.lis",
                          recetas ? apoyo::TablasPrescripcion(2) : apoyo::TablasLista(3)));
      QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    }
    if (estado == "basura") apoyo::EscribirArchivo(almacen, QByteArray(8192, 'x'));
    if (estado == "pagina") QVERIFY(apoyo::DanarPagina(almacen, "TblPacientes"));
    const QByteArray antes = apoyo::LeerArchivo(almacen);
    if (paso == "aceptar") respuestas::Si();
    respuestas::Aceptar();
    {
      std::optional<apoyo::BaseEnUso> otro;
      if (estado == "en uso") QVERIFY(otro.emplace(almacen).Tomada());
      QTest::mouseClick(paso == "nuevo" ? v->CmdNuevo : v->CmdAceptar, Qt::LeftButton);
    }
    const QStringList textos = Textos();
    QCOMPARE(textos.size(), paso == "nuevo" ? 1 : 2);
    const QString texto = textos.last();
    QVERIFY2(!texto.contains("No se encuentra"), qPrintable(texto));
    if (estado == "en uso") {
      QCOMPARE(texto, (recetas ? QString("No se pudo abrir la base de datos de prescripciones importadas (%1).")
                               : QString("No se pudo abrir la base de datos de pacientes externos (%1)."))
                              .arg(nombre) +
                          "\r\rLa base de datos está siendo usada por otro programa. Cierre ese programa y vuelva a "
                          "intentarlo.");
    } else {
      QCOMPARE(texto, TextoAlmacenDanado(almacen));
      QVERIFY(texto.startsWith(recetas ? "La base de datos de prescripciones importadas (bdPrescripcion.db) está dañada"
                                       : "La base de datos de pacientes externos (bdExterna.db) está dañada"));
    }
    QCOMPARE(v->VentanaBloqueada, paso == "nuevo");
    QCOMPARE(v->CmdExaminar->isEnabled(), paso == "aceptar");
    QCOMPARE(apoyo::LeerArchivo(almacen), antes);
  }

  // At its opening the window gives the keyboard to "&Nuevo" with its
  // yellow mark, as the other windows do: Space presses it at once.
  void tecladoAlAbrir_data() {
    QTest::addColumn<QString>("clave");
    QTest::newRow("prescripciones") << "AdmHerImpPre";
    QTest::newRow("lista") << "AdmHerImpLis";
  }
  void tecladoAlAbrir() {
    QFETCH(QString, clave);
    FrmAdmHerImp* v = Abrir(clave);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QTest::keyClick(v->CmdNuevo, Qt::Key_Space);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(!v->VentanaBloqueada && v->CmdExaminar->isEnabled());
  }

  // The dialog cancelled after a valid file was shown: the four fields
  // empty, the grids kept, and "&Aceptar" asks for a file.
  void dialogoCancelado() {
    FrmAdmHerImp* v = Abrir("AdmHerImpLis");
    Examinar(v, Archivo("lista.lis", apoyo::TablasLista(3)));
    respuestas::EncolarArchivo("");
    QTest::mouseClick(v->CmdExaminar, Qt::LeftButton);
    for (QLineEdit* caja : {v->TxtExa, v->TxtNro, v->TxtNom, v->TxtFch}) QVERIFY(caja->text().isEmpty());
    QCOMPARE(v->VfxRe[0]->Rows(), 4);
    QVERIFY(v->CmdAceptar->isEnabled());
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"Busque el archivo de lista externa (*.lis) para importar pacientes."});
    QCOMPARE(Filas(Externa(), "SELECT count(*) FROM TblPacientes").front(), QString("0"));
  }

  // "&Cancelar" while editing asks nothing and empties grids and fields;
  // locked, it closes the window under the menu profile.
  void cancelar() {
    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    Examinar(v, Archivo("recetas.pre", apoyo::TablasPrescripcion(2)));
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    for (Grilla* g : v->VfxRe) QCOMPARE(g->Rows(), 1);
    QVERIFY(v->TxtExa->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtExa), colores::SombraBoton);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }

  // The one window keeps the key it opened with when the other key is asked
  // for while it is open.
  void unaVentanaParaDosClaves() {
    FrmAdmHerImp* v = Abrir("AdmHerImpLis");
    OpcionActual = "AdmHerImpPre";
    QVERIFY(AbrirVentana("AdmHerImpPre") == nullptr);
    QCOMPARE(v->Clase(), ClaseImportacion::ListaPacientes);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(OpcionActual, QString("AdmHerImpLis"));
  }

  // A failure half-way (the store refuses the fourth table's last row, a
  // name its column does not take empty)
  // leaves the store as it was, says so, and the window stays in editing.
  void fallaAMitad() {
    QVERIFY(AbrirBasePrescripcion());
    EjecutarSql("DROP TABLE TblPacientes");
    EjecutarSql(
        "CREATE TABLE TblPacientes (RecId INTEGER, PacOtr TEXT, PacNom TEXT NOT NULL, "
        "PacApe TEXT, PacApm TEXT, PacSex TEXT, PacIde TEXT, PacExp TEXT, PacDom TEXT, PacFch TEXT, "
        "PacCom TEXT, Segip TEXT, CodMuOr TEXT, CodEsOr TEXT, CodEnt TEXT, PacNac TEXT)");
    // A patient kept from an earlier prescription of key 3, which the
    // import replaces on its way: the failure must bring it back.
    EjecutarSql("INSERT INTO TblPacientes (RecId, PacNom) VALUES (3, 'ANTERIOR')");
    CerrarConexion();
    const QStringList antes = Volcado(Prescripcion());
    QList<TablaArchivo> tablas = apoyo::TablasPrescripcion(3);
    tablas[3].filas[2][2] = QVariant();
    FrmAdmHerImp* v = Abrir("AdmHerImpPre");
    Examinar(v, Archivo("recetas.pre", tablas));
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QVERIFY2(Textos().last().startsWith("No se pudo importar el archivo; no se guardó ninguno de sus datos."),
             qPrintable(Textos().join('\n')));
    QCOMPARE(Volcado(Prescripcion()), antes);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerImp);
#include "tst_frm_adm_her_imp.moc"
