// The facility, user, stage, working-year, source-name, version and token
// loaders and the small writers of that state, against a live database made
// from the layout.

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QWidget>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Deletes every row of the table. The name is pasted into the statement, so only literal table
// names belong here.
void Vaciar(const QString& tabla) { EjecutarSql(QStringLiteral("DELETE FROM ") + tabla); }

// Shorthand that returns the first column of the first row that ValorSql gives back.
QVariant Valor(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores); }

// The facility row with its department and responsible person.
void Establecimiento(const QString& depCod = "3", const QString& apellidoMaterno = "Paz") {
  // Emptying the three tables first leaves exactly one facility, department and responsible row
  // for the loader to read.
  Vaciar("TblAdministrativos");
  Vaciar("TblDepartamentos");
  Vaciar("TblResponsables");
  InsertarFila("TblDepartamentos", {{"DepCod", "3"}, {"DepNom", "COCHABAMBA"}, {"DepSgs", "CB"}});
  // ResId 2 matches the facility's ResId. The full responsible name is built from ResNom, ResApe
  // and ResApm.
  InsertarFila("TblResponsables", {{"ResId", 2}, {"ResNom", "Ana"}, {"ResApe", "Rojas"}, {"ResApm", apellidoMaterno}});
  // AdmUlt and AdmHra are stored as "yyyy-MM-dd HH:mm:ss". AdmCt1 to AdmCt5 become
  // OpcionesEstablecimiento[1] to [5], and AdmVer and AdmVSi are what the version readers return.
  InsertarFila("TblAdministrativos", {{"AdmCod", "300123"},
                                      {"DepCod", depCod},
                                      {"AdmRed", "RED I"},
                                      {"AdmMun", "SACABA"},
                                      {"AdmCla", "C.S."},
                                      {"AdmEst", "CENTRO NORTE"},
                                      {"AdmDir", "Av. Siempre 1"},
                                      {"AdmTel", "4400000"},
                                      {"AdmTip", "FIM"},
                                      {"AdmNiv", "Primer Nivel"},
                                      {"AdmMax", "4.5"},
                                      {"AdmMin", "1.5"},
                                      {"AdmUlt", "2026-03-03 14:05:09"},
                                      {"AdmHra", "2026-03-02 09:05:00"},
                                      {"AdmCt1", 1},
                                      {"AdmCt2", 0},
                                      {"AdmCt3", 1},
                                      {"AdmCt4", 0},
                                      {"AdmCt5", 1},
                                      {"ResId", 2},
                                      {"AdmVer", 1},
                                      {"AdmVSi", "1.2.3"}});
}

void Usuario(long long usuId, long long dsrId, int bus = 1, int rel = 0, int dsr = 0) {
  // UsuBus, UsuRel and UsuDsr come back as OpcionBusqueda, OpcionRelacion and OpcionDispensador.
  // UsuVe1 to UsuVe6 become TeclasFavoritas[0] to [5], and DsrId links the user to a dispenser
  // row.
  InsertarFila("TblUsuarios", {{"UsuId", usuId},
                               {"UsuNom", QString("U%1").arg(usuId)},
                               {"UsuPsw", "x"},
                               {"UsuBus", bus},
                               {"UsuRel", rel},
                               {"UsuDsr", dsr},
                               {"DsrId", dsrId},
                               {"UsuVe1", "AlmEnt"},
                               {"UsuVe2", "UsoRrs"},
                               {"UsuVe3", "0"},
                               {"UsuVe4", "0"},
                               {"UsuVe5", "DudRepImm"},
                               {"UsuVe6", "03/03/2026 08:00:00"},
                               {"UsuAct", 1}});
}

void Dispensador(long long dsrId, const QString& nombre, const QString& paterno, const QString& materno, int estado) {
  // DsrSts is what LeerDispensadorUsuario reports as EstadoEncontrado.
  InsertarFila("TblDispensadores", {{"DsrId", dsrId},
                                    {"DsrNom", nombre},
                                    {"DsrApe", paterno},
                                    {"DsrApm", materno},
                                    {"DsrSts", estado},
                                    {"DsrAct", 1}});
}

void Restriccion(int rstId, int rstCod) {
  // RstId orders the stage rows and RstCod is the stage; the date is fixed because only
  // RegistrarRestriccion's own rows have their date checked.
  InsertarFila("TblRestriccion", {{"RstId", rstId}, {"RstCod", rstCod}, {"RstFch", "2025-06-01"}});
}

}  // namespace

class PruebaGeneralEstado : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    // The globals of this concern start from known values in every case.
    CodigoEstablecimiento = NombreEstablecimiento = NombreResponsable = HoraUltimoUso = QString();
    FechaUltimoUso = QDateTime();
    OpcionesEstablecimiento = {};
    UsuarioActual = 0;
    OpcionBusqueda = OpcionDispensador = OpcionRelacion = 0;
    TeclasFavoritas = {};
    IdRegistro = 0;
    NombreDispensador.clear();
    // −1 cannot come from the readers under test, so a −1 left over shows that a reader wrote
    // nothing.
    EstadoEncontrado = -1;
    NivelRestriccion = -1;
    GestionActual = 0;
    FinanciamientoS = FinanciamientoP = FinanciamientoV = QString();
    VersionDatos = -1;
    // A sentinel text for the same purpose as −1: it shows whether a version reader wrote
    // anything.
    VersionSistema = "sin leer";
    TokenSistema.clear();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    // The connection is closed before the environment is torn down, since several cases leave it
    // open.
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Facility ----

  void cargarDatosEstablecimiento_data() {
    QTest::addColumn<QString>("materno");
    QTest::addColumn<QString>("responsable");
    QTest::newRow("completo") << "Paz"
                              << "Ana Rojas Paz";
    // The parts of the name are joined with spaces, so an empty mother's surname leaves a trailing
    // space.
    QTest::newRow("sin materno") << ""
                                 << "Ana Rojas ";
  }

  void cargarDatosEstablecimiento() {
    QFETCH(QString, materno);
    QFETCH(QString, responsable);
    Establecimiento("3", materno);
    CargarDatosEstablecimiento();
    QCOMPARE(CodigoEstablecimiento, QString("300123"));
    QCOMPARE(DepartamentoEstablecimiento, QString("COCHABAMBA"));
    QCOMPARE(RedEstablecimiento, QString("RED I"));
    QCOMPARE(MunicipioEstablecimiento, QString("SACABA"));
    QCOMPARE(ClaseEstablecimiento, QString("C.S."));
    QCOMPARE(NombreEstablecimiento, QString("CENTRO NORTE"));
    QCOMPARE(DireccionEstablecimiento, QString("Av. Siempre 1"));
    QCOMPARE(TelefonoEstablecimiento, QString("4400000"));
    QCOMPARE(TipoEstablecimiento, QString("FIM"));
    QCOMPARE(NivelEstablecimiento, QString("Primer Nivel"));
    QCOMPARE(NivelMaximoStock, QString("4.5"));
    QCOMPARE(NivelMinimoStock, QString("1.5"));
    QCOMPARE(FechaUltimoUso, QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9)));
    QCOMPARE(HoraUltimoUso, QString("02/03/2026 09:05:00"));
    QCOMPARE(NombreResponsable, responsable);
    QCOMPARE(OpcionesEstablecimiento[1], 1);
    QCOMPARE(OpcionesEstablecimiento[2], 0);
    QCOMPARE(OpcionesEstablecimiento[3], 1);
    QCOMPARE(OpcionesEstablecimiento[4], 0);
    QCOMPARE(OpcionesEstablecimiento[5], 1);
    // A complete facility row loads without showing any dialog.
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // The facility without its department (the networks update) or its
  // responsible person: the live database warns and keeps what it had; a
  // consulted closed year's file, which never takes that update, is read
  // without a word and keeps, of the missing row, what the live database
  // gave.
  void establecimientoSinRedDeSalud_data() {
    QTest::addColumn<bool>("sinDepartamento");
    QTest::addColumn<bool>("cerrada");
    QTest::newRow("departamento ausente") << true << false;
    QTest::newRow("responsable ausente") << false << false;
    QTest::newRow("gestión cerrada, departamento ausente") << true << true;
    QTest::newRow("gestión cerrada, responsable ausente") << false << true;
  }

  void establecimientoSinRedDeSalud() {
    QFETCH(bool, sinDepartamento);
    QFETCH(bool, cerrada);
    Establecimiento();
    if (sinDepartamento) {
      Vaciar("TblDepartamentos");
    } else {
      Vaciar("TblResponsables");
    }
    // Earlier values, so the checks can tell which globals the loader overwrote and which it kept.
    CodigoEstablecimiento = "ANTERIOR";
    NombreEstablecimiento = "ANTERIOR";
    DepartamentoEstablecimiento = "LA PAZ";
    NombreResponsable = "Quien Estaba";
    GestionesCerradas = cerrada;
    // Queues an answer for the single warning expected in the live case.
    if (!cerrada) respuestas::Aceptar();
    CargarDatosEstablecimiento();
    GestionesCerradas = false;
    const auto cuadros = respuestas::Mostrados();
    if (cerrada) {
      QCOMPARE(cuadros.size(), 0);
      QCOMPARE(CodigoEstablecimiento, QString("300123"));
      QCOMPARE(NombreEstablecimiento, QString("CENTRO NORTE"));
      QCOMPARE(FechaUltimoUso, QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9)));
      QCOMPARE(OpcionesEstablecimiento[5], 1);
      // In a closed file only the globals fed by the missing row keep their old value. A missing
      // department keeps "LA PAZ" but still reads the responsible; a missing responsible keeps
      // "Quien Estaba" but still reads the department.
      QCOMPARE(DepartamentoEstablecimiento, QString(sinDepartamento ? "LA PAZ" : "COCHABAMBA"));
      QCOMPARE(NombreResponsable, QString(sinDepartamento ? "Ana Rojas Paz" : "Quien Estaba"));
      return;
    }
    QCOMPARE(cuadros.size(), 1);
    QCOMPARE(cuadros[0].icono, plataforma::IconoCuadro::Advertencia);
    QCOMPARE(cuadros[0].texto, QString("El Sistema TALVO no tiene la actualización de redes de salud.\r\r"
                                       "Vea actualizaciones en:\r"
                                       "Administración > Acerca del Sistema TALVO o presione (F11)."));
    // In the live case the last-use date is set to 1 January 2000 instead of being read.
    QCOMPARE(FechaUltimoUso.date(), QDate(2000, 1, 1));
    // The code, name and responsible all keep their prior values, so nothing from the incomplete
    // row is loaded.
    QCOMPARE(CodigoEstablecimiento, QString("ANTERIOR"));
    QCOMPARE(NombreEstablecimiento, QString("ANTERIOR"));
    QCOMPARE(NombreResponsable, QString("Quien Estaba"));
  }

  void sellosDeUsoYSincronizacion_data() {
    QTest::addColumn<QDateTime>("ahora");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("tarde") << QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9)) << "2026-03-03 14:05:09"
                           << "03/03/2026 14:05:09";
    // A single-digit hour and zero seconds are zero-padded in both the stored and the shown form.
    QTest::newRow("hora con cero") << QDateTime(QDate(2026, 11, 20), QTime(9, 5, 0)) << "2026-11-20 09:05:00"
                                   << "20/11/2026 09:05:00";
  }

  void sellosDeUsoYSincronizacion() {
    QFETCH(QDateTime, ahora);
    QFETCH(QString, guardado);
    QFETCH(QString, mostrado);
    Establecimiento();
    RegistrarUltimoUso(ahora);
    QCOMPARE(Valor("SELECT AdmUlt FROM TblAdministrativos").toString(), guardado);
    // ObtenerUltimoAcceso reads AdmUlt back from the row in dd/MM/yyyy HH:mm:ss, not from the
    // global.
    QCOMPARE(ObtenerUltimoAcceso(), mostrado);
    // The stamp writers do not refresh the globals.
    QVERIFY(!FechaUltimoUso.isValid());

    RegistrarUltimaSincronizacion(ahora.addSecs(60));
    QCOMPARE(Valor("SELECT AdmHra FROM TblAdministrativos").toString(),
             ahora.addSecs(60).toString("yyyy-MM-dd HH:mm:ss"));
    CargarDatosEstablecimiento();
    QCOMPARE(FechaUltimoUso, ahora);
    QCOMPARE(HoraUltimoUso, ahora.addSecs(60).toString("dd/MM/yyyy HH:mm:ss"));
  }

  void ultimoAccesoSinFila() {
    Vaciar("TblAdministrativos");
    QCOMPARE(ObtenerUltimoAcceso(), QString());
    // Without a facility row, the data version read straight from the database is 0.
    QCOMPARE(ObtenerVersionDatos(), 0);
  }

  // ---- Versions ----

  void versiones() {
    Establecimiento();
    // Both readers copy AdmVer and AdmVSi into the globals.
    LeerVersionDatos();
    LeerVersionSistema();
    QCOMPARE(VersionDatos, 1);
    QCOMPARE(VersionSistema, QString("1.2.3"));
    QCOMPARE(ObtenerVersionDatos(), 1);

    GuardarVersionDatos(19);
    GuardarVersionSistema("1.1.1");
    QCOMPARE(VersionDatos, 19);
    QCOMPARE(VersionSistema, QString("1.1.1"));
    QCOMPARE(Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 19);
    QCOMPARE(Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), QString("1.1.1"));
    QCOMPARE(ObtenerVersionDatos(), 19);

    // No facility row: the reads leave the values as they were.
    Vaciar("TblAdministrativos");
    LeerVersionDatos();
    LeerVersionSistema();
    QCOMPARE(VersionDatos, 19);
    QCOMPARE(VersionSistema, QString("1.1.1"));
  }

  void versionesDeUnDisenioAntiguo() {
    // A facility table older than the version columns reads version 0 / "0".
    EjecutarSql("DROP TABLE TblAdministrativos");
    EjecutarSql("CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmEst TEXT)");
    EjecutarSql("INSERT INTO TblAdministrativos VALUES ('1', 'X')");
    LeerVersionDatos();
    LeerVersionSistema();
    // Once the columns are gone, the readers give 0 and "0" instead of failing.
    QCOMPARE(VersionDatos, 0);
    QCOMPARE(VersionSistema, QString("0"));

    // Without the table at all, nothing changes and nothing is thrown.
    EjecutarSql("DROP TABLE TblAdministrativos");
    // Values set beforehand show that reading from a missing table leaves the globals unchanged.
    VersionDatos = 7;
    VersionSistema = "7.0.0";
    LeerVersionDatos();
    LeerVersionSistema();
    QCOMPARE(VersionDatos, 7);
    QCOMPARE(VersionSistema, QString("7.0.0"));
  }

  // ---- User ----

  void cargarDatosUsuario() {
    Vaciar("TblUsuarios");
    // User 3 with dispenser 5, search option 0, relation 1 and default dispenser 9.
    Usuario(3, 5, 0, 1, 9);
    UsuarioActual = 3;
    CargarDatosUsuario();
    QCOMPARE(OpcionBusqueda, 0);
    QCOMPARE(OpcionRelacion, 1);
    QCOMPARE(OpcionDispensador, 9);
    QCOMPARE(TeclasFavoritas[0], QString("AlmEnt"));
    QCOMPARE(TeclasFavoritas[1], QString("UsoRrs"));
    QCOMPARE(TeclasFavoritas[4], QString("DudRepImm"));
    // The sixth key holds the stored date text as written, with no date parsing.
    QCOMPARE(TeclasFavoritas[5], QString("03/03/2026 08:00:00"));

    // Another user without a row: nothing changes.
    UsuarioActual = 4;
    CargarDatosUsuario();
    QCOMPARE(OpcionDispensador, 9);
    // The current user is a long long and is not reset by a failed load.
    QCOMPARE(UsuarioActual, 4LL);
  }

  void dispensadorDelUsuario() {
    Vaciar("TblUsuarios");
    Vaciar("TblDispensadores");
    Dispensador(5, "LUIS ALBERTO", "VACA", "DIEZ", 1);
    Dispensador(6, "OTRA", "PERSONA", "", 0);
    Usuario(3, 5, 1, 0, 6);  // the default dispenser (6) is not the user's own record (5)
    UsuarioActual = 3;
    // The lookup follows the user's DsrId (5), not the default dispenser in UsuDsr (6). It fills
    // the id, the full name joined with spaces, and the status.
    LeerDispensadorUsuario();
    QCOMPARE(IdRegistro, 5LL);
    QCOMPARE(NombreDispensador, QString("LUIS ALBERTO VACA DIEZ"));
    QCOMPARE(EstadoEncontrado, 1);

    // This reader returns only DsrNom, not the full name.
    QCOMPARE(ObtenerNombreDispensadorUsuario(false), QString("LUIS ALBERTO"));
    const QString conexion = ConexionActiva.connectionName();
    QVERIFY(ConexionActiva.isOpen());
    // With the flag false, the reader uses the current connection and leaves it open under the
    // same name.
    QCOMPARE(ConexionActiva.connectionName(), conexion);

    // With the open flag the routine opens and closes the connection itself.
    CerrarConexion();
    QCOMPARE(ObtenerNombreDispensadorUsuario(true), QString("LUIS ALBERTO"));
    QVERIFY(!ConexionActiva.isOpen());
    // After the reader closes its own connection, the server name reads "Ninguna".
    QCOMPARE(ServidorActual, QString("Ninguna"));
    // Reopened for the rest of the case, since the next reads pass false.
    QVERIFY(AbrirBaseLocal());

    // A user without a dispenser record changes nothing.
    UsuarioActual = 8;
    LeerDispensadorUsuario();
    // A user with no dispenser row leaves IdRegistro at the previous 5, while the name reader
    // gives an empty string.
    QCOMPARE(IdRegistro, 5LL);
    QCOMPARE(ObtenerNombreDispensadorUsuario(false), QString());
  }

  void guardarOpcionBusqueda_data() {
    QTest::addColumn<int>("valor");
    QTest::addColumn<bool>("cuadroVisible");
    QTest::addColumn<bool>("cuadroHabilitado");
    QTest::addColumn<bool>("conFila");
    QTest::addColumn<bool>("botonHabilitado");
    QTest::addColumn<bool>("recibeFoco");
    // The search button is enabled only for option 0, searching with the button. Focus moves to
    // the search box only when the box is visible and enabled.
    QTest::newRow("busca al escribir") << 1 << true << true << true << false << true;
    QTest::newRow("busca con boton") << 0 << true << true << true << true << true;
    QTest::newRow("cuadro oculto") << 1 << false << true << true << false << false;
    QTest::newRow("cuadro deshabilitado") << 0 << true << false << true << true << false;
    QTest::newRow("sin fila de usuario") << 1 << true << true << false << false << true;
  }

  void guardarOpcionBusqueda() {
    QFETCH(int, valor);
    QFETCH(bool, cuadroVisible);
    QFETCH(bool, cuadroHabilitado);
    QFETCH(bool, conFila);
    QFETCH(bool, botonHabilitado);
    QFETCH(bool, recibeFoco);
    Vaciar("TblUsuarios");
    // The row starts with the opposite option, so the write can be seen. Without conFila the row
    // belongs to user 2 while the current user is 3.
    Usuario(conFila ? 3 : 2, 0, 1 - valor);
    UsuarioActual = 3;
    OpcionBusqueda = 1 - valor;

    QWidget ventana;
    auto* otro = new QLineEdit(&ventana);
    auto* cuadro = new QLineEdit(&ventana);
    auto* boton = new QPushButton("&Buscar", &ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(otro);
    capa->addWidget(cuadro);
    capa->addWidget(boton);
    // The button starts in the state opposite to the expected result, so the routine must change
    // it.
    boton->setEnabled(valor == 1);
    cuadro->setVisible(cuadroVisible);
    cuadro->setEnabled(cuadroHabilitado);
    // The window is shown and focus parked on another edit, so a focus change to the box can be
    // observed.
    ventana.show();
    otro->setFocus();

    GuardarOpcionBusqueda(valor, boton, cuadro);
    QCOMPARE(OpcionBusqueda, valor);
    QCOMPARE(boton->isEnabled(), botonHabilitado);
    QCOMPARE(ventana.focusWidget() == cuadro, recibeFoco);
    if (conFila) {
      QCOMPARE(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 3").toInt(), valor);
    } else {
      QCOMPARE(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 2").toInt(), 1 - valor);
    }
  }

  void opcionesQueAbrenSuConexion() {
    Vaciar("TblUsuarios");
    Usuario(3, 0, 1, 0, 0);
    Usuario(4, 0, 1, 0, 0);
    UsuarioActual = 3;
    CerrarConexion();

    GuardarOpcionDispensadorUsuario(12);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(OpcionDispensador, 12);
    QCheckBox casilla;
    casilla.setChecked(true);
    GuardarOpcionRelacionUsuario(&casilla);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(OpcionRelacion, 1);

    // Reopened only to read back what the writers stored.
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Valor("SELECT UsuDsr FROM TblUsuarios WHERE UsuId = 3").toInt(), 12);
    QCOMPARE(Valor("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 3").toInt(), 1);
    // User 4 keeps 0, so the update is limited to UsuarioActual.
    QCOMPARE(Valor("SELECT UsuDsr FROM TblUsuarios WHERE UsuId = 4").toInt(), 0);

    casilla.setChecked(false);
    GuardarOpcionRelacionUsuario(&casilla);
    QCOMPARE(OpcionRelacion, 0);
    // The relation writer closed the connection again, so it is reopened before the check.
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Valor("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 3").toInt(), 0);
  }

  // ---- Token ----

  void tokenDelUsuarioCero() {
    Vaciar("TblUsuarios");
    LeerTokensUsuarioCero();
    // With no users at all, the token falls back to "00".
    QCOMPARE(TokenSistema, QString("00"));
    // User 0's token is UsuVe1 followed by UsuVe2.
    InsertarFila("TblUsuarios", {{"UsuId", 0},
                                 {"UsuNom", "TALVO"},
                                 {"UsuVe1", "ABCDEFGHIJKL"},
                                 {"UsuVe2", "MNOPQRSTUVWXYZ0"},
                                 {"DsrId", 0},
                                 {"UsuAct", 1}});
    // User 1's keys differ, showing that only user 0's fields make up the token.
    Usuario(1, 0);
    LeerTokensUsuarioCero();
    QCOMPARE(TokenSistema, QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ0"));
  }

  // ---- Workflow stage ----

  void registrarRestriccion_data() {
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<int>("nueva");
    // The new id is the highest existing RstId plus one, or 1 on an empty table: {7, 3, 5} gives 8
    // and {0} gives 1.
    QTest::newRow("vacia") << QList<int>{} << 1;
    QTest::newRow("fila cero") << QList<int>{0} << 1;
    QTest::newRow("hasta siete") << QList<int>{7, 3, 5} << 8;
  }

  void registrarRestriccion() {
    QFETCH(QList<int>, claves);
    QFETCH(int, nueva);
    Vaciar("TblRestriccion");
    // Every existing row has stage 11, higher than the 5 about to be written.
    for (int k : claves) Restriccion(k, 11);
    RegistrarRestriccion(5, QDate(2026, 3, 3));
    // The global takes the stage just written even though a higher one is stored.
    QCOMPARE(NivelRestriccion, 5);
    QCOMPARE(SiguienteIdRestriccion, static_cast<long long>(nueva));
    QSqlQuery q = EjecutarSql("SELECT RstCod, RstFch FROM TblRestriccion WHERE RstId = ?", {nueva});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5);
    QCOMPARE(q.value(1).toString(), QString("2026-03-03"));
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblRestriccion").toInt(), int(claves.size()) + 1);

    // A lower stage is recorded just the same, and read back as the stage.
    RegistrarRestriccion(2);
    NivelRestriccion = -1;
    // Reading gives 2 although rows with 11 and 5 exist, so the stage comes from the newest row,
    // not the largest code.
    LeerNivelRestriccion();
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(Valor("SELECT RstFch FROM TblRestriccion WHERE RstId = ?", {nueva + 1}).toString(),
             QDate::currentDate().toString("yyyy-MM-dd"));
  }

  void restriccionDentroDeUnGuardado() {
    Vaciar("TblRestriccion");
    Restriccion(1, 1);
    {
      Transaccion guardado;  // the set-up window's save, rolled back
      RegistrarRestriccion(2);
    }
    QCOMPARE(Valor("SELECT MAX(RstId) FROM TblRestriccion").toInt(), 1);
    {
      Transaccion guardado;
      RegistrarRestriccion(2);
      // Once the transaction is confirmed, the write is kept and read back as the stage.
      guardado.Confirmar();
    }
    LeerNivelRestriccion();
    QCOMPARE(NivelRestriccion, 2);
  }

  void leerNivelRestriccionVacia() {
    Vaciar("TblRestriccion");
    LeerNivelRestriccion();
    // An empty table reads as stage 0.
    QCOMPARE(NivelRestriccion, 0);
  }

  void validarRestriccionVacia_data() {
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<bool>("vacia");
    QTest::newRow("sin filas") << QList<int>{} << true;
    QTest::newRow("solo la fila cero") << QList<int>{0} << true;
    QTest::newRow("fila uno") << QList<int>{0, 1} << false;
  }

  void validarRestriccionVacia() {
    QFETCH(QList<int>, claves);
    QFETCH(bool, vacia);
    Vaciar("TblRestriccion");
    for (int k : claves) Restriccion(k, 0);
    QCOMPARE(ValidarRestriccionVacia(false), vacia);
    QVERIFY(ConexionActiva.isOpen());
    CerrarConexion();
    QCOMPARE(ValidarRestriccionVacia(true), vacia);
    QVERIFY(!ConexionActiva.isOpen());
    // Reopened so cleanup and later steps find an open database.
    QVERIFY(AbrirBaseLocal());
  }

  // ---- Working year and source names ----

  void gestionActual() {
    Vaciar("TblGestion");
    LeerGestionActual();
    // An empty table falls back to the current calendar year.
    QCOMPARE(GestionActual, QDate::currentDate().year());
    InsertarFila("TblGestion", {{"GesId", 2}, {"GesNro", 2025}, {"GesAct", 1}});
    // The active 2025 row wins over the inactive 2024 row, even though the inactive one has the
    // lower id.
    InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", 2024}, {"GesAct", 0}});
    LeerGestionActual();
    QCOMPARE(GestionActual, 2025);
  }

  void nombresFuentes() {
    Vaciar("TblFinanciamiento");
    LeerNombresFuentes();
    // With no rows, the source names default to the single letters S, P and V.
    QCOMPARE(FinanciamientoS, QString("S"));
    QCOMPARE(FinanciamientoP, QString("P"));
    QCOMPARE(FinanciamientoV, QString("V"));

    InsertarFila("TblFinanciamiento", {{"FinId", 3}, {"FinNom", "Venta"}, {"FinSgs", "V"}});
    // Rows inserted out of order, plus a row 0, must still put each name on its own source, and
    // row 0 takes no source's place.
    InsertarFila("TblFinanciamiento", {{"FinId", 0}, {"FinNom", "TODAS"}, {"FinSgs", "T"}});
    InsertarFila("TblFinanciamiento", {{"FinId", 1}, {"FinNom", "SUS"}, {"FinSgs", "S"}});
    InsertarFila("TblFinanciamiento", {{"FinId", 2}, {"FinNom", "Programas"}, {"FinSgs", "P"}});
    LeerNombresFuentes();
    QCOMPARE(FinanciamientoS, QString("SUS"));
    QCOMPARE(FinanciamientoP, QString("Programas"));
    QCOMPARE(FinanciamientoV, QString("Venta"));
  }

  // ---- Pending synchronisation ----

  void sincronizacionPendiente() {
    Vaciar("TblSeleccion");
    // Supplies 0, 4 and 5 all start with SelDis 0, so nothing is pending yet.
    for (int id : {0, 4, 5}) {
      InsertarFila("TblSeleccion",
                   {{"SelId", id}, {"SelTip", 1}, {"SelCod", QString::number(id)}, {"SelDis", 0}, {"SelAct", 1}});
    }
    QVERIFY(!ExisteSincronizacionPendiente());
    // The placeholder supply never counts as pending.
    MarcarSincronizacionPendiente(0);
    QVERIFY(!ExisteSincronizacionPendiente());
    MarcarSincronizacionPendiente(5);
    QVERIFY(ExisteSincronizacionPendiente());
    QCOMPARE(Valor("SELECT SelDis FROM TblSeleccion WHERE SelId = 5").toInt(), 1);
    QCOMPARE(Valor("SELECT SelDis FROM TblSeleccion WHERE SelId = 4").toInt(), 0);
  }
};

REGISTRAR_PRUEBA(PruebaGeneralEstado);

#include "tst_general_estado.moc"
