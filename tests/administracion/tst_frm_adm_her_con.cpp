// The configuration window as the administrator uses it: "&Nuevo" and his
// password unlock it; the five settings combos show the stored values and
// "Configurar" writes them; the age-range section adds a row per source or
// programme with "Agregar" and removes it with Delete on the grid. Every
// change ends in one look: the settings combos blank, "&Cancelar" closing.
//
// What must hold: only 0 or 1 ever reaches a setting (a blank combo keeps its
// value), one row per source and programme whatever the grid lists, and no
// row removed while a closed year is consulted.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoAdministracion.h"
#include "administracion/AjustesSistema.h"
#include "administracion/FrmAdmHerCon.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/ServidorMariaDB.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "interfaz/EnlacesShell.h"
#include "shell/EnlacesPrincipal.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::TextosCuadros;

namespace {

// The facility with settings 1, 0, 1, 0, 0 stored and read into memory, the
// user ANA and the programmes 7 (PAI) and 8 (ZOO, inactive).
void BaseConfiguracion() {
  QVERIFY(AbrirBaseLocal());
  Establecimiento("123456");
  Usuario(1, "ANA");
  EjecutarSql("UPDATE TblAdministrativos SET AdmCt1 = 1, AdmCt2 = 0, AdmCt3 = 1, AdmCt4 = 0, AdmCt5 = 0");
  InsertarFila("TblProgramas", {{"PrgId", 7}, {"PrgNom", "INMUNIZACION"}, {"PrgSgs", "PAI"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas", {{"PrgId", 8}, {"PrgNom", "ZOONOSIS"}, {"PrgSgs", "ZOO"}, {"PrgTip", 1}, {"PrgAct", 0}});
  CargarDatosEstablecimiento();
  CerrarConexion();
}

QString Ajustes() {
  return apoyo::ValorArchivo(RutaBaseLocal(),
                             "SELECT AdmCt1 || AdmCt2 || AdmCt3 || AdmCt4 || AdmCt5 FROM TblAdministrativos");
}

QStringList Coberturas() {
  return apoyo::FilasBase("SELECT FinId, PrgId, CobNro, Cobd1, Coba1, Cobd2, Coba2, Cobd3, Coba3 FROM TblCobertura "
                          "ORDER BY FinId, PrgId");
}

}  // namespace

class PruebaFrmAdmHerCon : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmHerCon> ventana_;

  // Opened by its key, "&Nuevo" and the right password.
  FrmAdmHerCon* AbrirEditando() {
    FrmAdmHerCon* v = ventana_ = apoyo::AbrirPorClave<FrmAdmHerCon>("AdmHerCon");
    ResponderContrasena();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    return v;
  }

  // A row added through the section: source, programme, then the ranges as
  // "desde-hasta" pairs; the question answered Yes.
  static void AgregarRangos(FrmAdmHerCon* v, const QString& fuente, const QString& programa,
                            const QStringList& rangos) {
    apoyo::ElegirActivando(v->CboFue, fuente);
    if (!programa.isEmpty()) apoyo::ElegirActivando(v->CboPrg, programa);
    apoyo::ElegirActivando(v->CboNro, QStringList{"Uno", "Dos", "Tres"}[rangos.size() - 1]);
    QComboBox* desde[] = {v->CboRd1, v->CboRd2, v->CboRd3};
    QComboBox* hasta[] = {v->CboRa1, v->CboRa2, v->CboRa3};
    for (int i = 0; i < rangos.size(); ++i) {
      apoyo::ElegirActivando(desde[i], rangos[i].section('-', 0, 0));
      apoyo::ElegirActivando(hasta[i], rangos[i].section('-', 1, 1));
    }
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    BaseConfiguracion();
  }
  void cleanup() {
    GestionesCerradas = false;
    entorno_.Terminar(ventana_);
  }

  // Locked at load: only "&Nuevo" and "&Cancelar"; a cancelled password
  // leaves it so. After the password the settings show the values stored,
  // and "Configurar" waits for a choice of the user.
  void abrirYDesbloquear() {
    FrmAdmHerCon* v = ventana_ = apoyo::AbrirPorClave<FrmAdmHerCon>("AdmHerCon");
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Configuraciones"));
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CboNum->isEnabled() && !v->CmdConfigurar->isEnabled() && !v->CmdSumOri->isEnabled());
    QCOMPARE(v->CboFue->count(), 0);
    ResponderContrasena(true);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CboNum->isEnabled());

    ResponderContrasena();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->CboNum->currentText(), QString("SI"));
    QCOMPARE(v->CboAle->currentText(), QString("NO"));
    QCOMPARE(v->CboAct->currentText(), QString("SI"));
    QCOMPARE(v->CboReg->currentText(), QString("Consumo Real"));
    QCOMPARE(v->CboSer->currentText(), QString("NO"));
    QCOMPARE(v->CboPrg->count(), 1);  // the active programme only
    QCOMPARE(v->CboRa3->count(), 121);
    QCOMPARE(v->CboRa3->itemText(120), QString("120"));
    QVERIFY(!v->CmdConfigurar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->CboFue->isEnabled() && !v->CboPrg->isEnabled() && !v->CboNro->isEnabled());
    apoyo::ElegirActivando(v->CboAle, "SI");
    QVERIFY(v->CmdConfigurar->isEnabled());
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // "Configurar" at stage 0 asks first (No writes nothing); at any other
  // stage it saves at once. Neither touches the workflow stage.
  void configurarPorEtapa_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("respuesta");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("etapa 0, No") << 0 << false << "10100";
    QTest::newRow("etapa 0, Sí") << 0 << true << "10110";
    QTest::newRow("etapa 6") << 6 << true << "10110";
  }
  void configurarPorEtapa() {
    QFETCH(int, etapa);
    QFETCH(bool, respuesta);
    QFETCH(QString, guardado);
    NivelRestriccion = etapa;
    FrmAdmHerCon* v = AbrirEditando();
    apoyo::ElegirActivando(v->CboReg, "Consumo Directo");
    if (etapa == 0) respuesta ? respuestas::Si() : respuestas::No();
    if (respuesta) respuestas::Aceptar();
    QTest::mouseClick(v->CmdConfigurar, Qt::LeftButton);
    QCOMPARE(Ajustes(), guardado);
    QCOMPARE(NivelRestriccion, etapa);
    QCOMPARE(OpcionesEstablecimiento[4], respuesta ? 1 : 0);
    if (etapa == 0) {
      QVERIFY(TextosCuadros(respuestas::Mostrados())
                  .first()
                  .startsWith("¿Esta seguro que desea administrar el sistema TALVO solo para el registro de (R/R)"));
    }
    QCOMPARE(v->VentanaBloqueada, respuesta);
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // After "Configurar": CboSer disabled, the other four at hand; a second
  // save stores CboSer's unchanged choice. After an age range was added the
  // five combos are blank and "Configurar" keeps what the user did not touch;
  // "&Cancelar" then closes and the menu follows the stage.
  void ajustesTrasUnCambio() {
    FrmAdmHerCon* v = AbrirEditando();
    apoyo::ElegirActivando(v->CboReg, "Consumo Directo");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdConfigurar, Qt::LeftButton);
    QVERIFY(!v->CboSer->isEnabled());
    for (QComboBox* c : {v->CboNum, v->CboAle, v->CboAct, v->CboReg}) QVERIFY(c->isEnabled());
    QCOMPARE(v->CboReg->currentText(), QString("Consumo Directo"));
    apoyo::ElegirActivando(v->CboNum, "NO");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdConfigurar, Qt::LeftButton);
    QCOMPARE(Ajustes(), QString("00110"));

    AgregarRangos(v, "S", "", {"0-5"});
    for (QComboBox* c : {v->CboNum, v->CboAle, v->CboAct, v->CboReg, v->CboSer}) QCOMPARE(c->currentIndex(), -1);
    QVERIFY(!v->CboReg->isEnabled() && !v->CboSer->isEnabled());
    apoyo::ElegirActivando(v->CboAle, "SI");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdConfigurar, Qt::LeftButton);
    QCOMPARE(Ajustes(), QString("01110"));

    entorno_.principal.llamadas.clear();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(!ventana_ || !ventana_->isVisible());
    QCOMPARE(entorno_.principal.llamadas, QStringList{"Sexta"});
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // "&Cancelar" while editing: every list and the grid emptied, "&Nuevo"
  // back; at stage 0 closing applies the Actualizacion profile.
  void cancelarEditando() {
    NivelRestriccion = 0;
    QVERIFY(AbrirBaseLocal());
    GuardarCobertura({1, 0, 1, {0, 0, 0}, {5, 0, 0}});
    CerrarConexion();
    FrmAdmHerCon* v = AbrirEditando();
    QCOMPARE(v->VfxCob->Rows(), 2);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(v->CboFue->count() + v->CboNum->count() + v->CboRd1->count(), 0);
    QCOMPARE(v->VfxCob->Rows(), 0);
    QVERIFY(!v->CboFue->isEnabled() && !v->CmdSumOri->isEnabled());
    // The main window's Actualizacion profile, as the stand-in receives it.
    EnlacesShell enlaces;
    enlaces.perfilActualizacion = [this] { entorno_.principal.Actualizacion(); };
    InstalarEnlacesShell(enlaces);
    entorno_.principal.llamadas.clear();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    InstalarEnlacesPrincipal();
    QCOMPARE(entorno_.principal.llamadas, QStringList{"Actualizacion"});
  }

  // "SI" for the central server stands only while the server answers: with
  // the test server stopped (try again: No) the driver message and "NO".
  void servidorCentral() {
    if (!apoyo::ServidorMariaDB::Instalado()) QSKIP("mariadbd is not installed");
    apoyo::ServidorMariaDB servidor;
    QVERIFY2(servidor.Iniciar(), qPrintable(servidor.Error()));
    servidor.EscribirAjustes();
    FrmAdmHerCon* v = AbrirEditando();
    apoyo::ElegirActivando(v->CboSer, "SI");
    QCOMPARE(v->CboSer->currentText(), QString("SI"));
    QVERIFY(v->CmdConfigurar->isEnabled());
    QVERIFY(respuestas::Mostrados().isEmpty());

    servidor.Detener();
    respuestas::No();
    respuestas::Aceptar();
    apoyo::ElegirActivando(v->CboSer, "SI");
    QCOMPARE(v->CboSer->currentText(), QString("NO"));
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("Para activar esta opción la computadora debe tener instalado el Driver de MySQL Connector/ODBC "
                     "8.0 (32-bit)"));
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(Ajustes(), QString("10100"));
  }

  // "Agregar" as the Part's cases: what it refuses with which message and
  // which combo marked, and what it stores.
  void agregarRangos_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QStringList>("rangos");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("marcado");
    QTest::addColumn<QString>("fila");
    QTest::newRow("S uno 0-5") << "S" << "" << QStringList{"0-5"} << "" << "" << "1|0|1|0|5|0|0|0|0";
    QTest::newRow("P sin programa") << "P" << "" << QStringList{"0-5"} << "Seleccionar el programa de salud."
                                    << "CboPrg" << "";
    QTest::newRow("P programa") << "P" << "PAI" << QStringList{"0-5", "60-120"} << "" << "" << "2|7|2|0|5|60|120|0|0";
    QTest::newRow("10 a 9") << "V" << "" << QStringList{"10-9", "20-30"}
                            << "La edad final no puede ser menor a la edad de inicio." << "CboRa1" << "";
    QTest::newRow("rango 3 invertido") << "V" << "" << QStringList{"1-2", "3-4", "50-49"}
                                       << "La edad final no puede ser menor a la edad de inicio." << "CboRa3" << "";
    QTest::newRow("9 a 10 como números") << "V" << "" << QStringList{"9-10"} << "" << "" << "3|0|1|9|10|0|0|0|0";
    QTest::newRow("5 a 5") << "V" << "" << QStringList{"5-5"} << "" << "" << "3|0|1|5|5|0|0|0|0";
    QTest::newRow("solapados") << "S" << "" << QStringList{"0-10", "5-15"} << "" << "" << "1|0|2|0|10|5|15|0|0";
    QTest::newRow("sin fin del rango 2") << "S" << "" << QStringList{"0-10", "5-"}
                                         << "Seleccione la edad final para el rango 2." << "CboRa2" << "";
  }
  void agregarRangos() {
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(QStringList, rangos);
    QFETCH(QString, mensaje);
    QFETCH(QString, marcado);
    QFETCH(QString, fila);
    FrmAdmHerCon* v = AbrirEditando();
    apoyo::ElegirActivando(v->CboFue, fuente);
    if (!programa.isEmpty()) apoyo::ElegirActivando(v->CboPrg, programa);
    apoyo::ElegirActivando(v->CboNro, QStringList{"Uno", "Dos", "Tres"}[rangos.size() - 1]);
    QComboBox* desde[] = {v->CboRd1, v->CboRd2, v->CboRd3};
    QComboBox* hasta[] = {v->CboRa1, v->CboRa2, v->CboRa3};
    for (int i = 0; i < rangos.size(); ++i) {
      apoyo::ElegirActivando(desde[i], rangos[i].section('-', 0, 0));
      if (!rangos[i].section('-', 1, 1).isEmpty()) apoyo::ElegirActivando(hasta[i], rangos[i].section('-', 1, 1));
    }
    if (mensaje.isEmpty()) {
      respuestas::Si();
      respuestas::Aceptar();
    } else {
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    if (mensaje.isEmpty()) {
      QCOMPARE(Coberturas(), QStringList{fila});
      const QString nombre = v->VfxCob->TextMatrix(1, 2);
      QCOMPARE(textos.first(), "¿Esta seguro que desea agregar estos ragos de edad para (" + nombre + " " + programa +
                                   ") ?");
      QCOMPARE(textos.last(), QString("La cobertura se agregó correctamente."));
      QCOMPARE(v->VfxCob->Rows(), 2);
      QCOMPARE(v->VfxCob->TextMatrix(1, 4), fila.section('|', 2, 2));
      QCOMPARE(v->CboFue->currentIndex(), -1);
    } else {
      QCOMPARE(textos, QStringList{mensaje});
      QCOMPARE(Coberturas(), QStringList{});
      QCOMPARE(ColorFondo(v->findChild<QComboBox*>(marcado)), colores::Amarillo);
      QVERIFY(!v->VentanaBloqueada);
    }
  }

  // "Tres" with range 3 filled, then "Uno": ranges 2 and 3 cleared and
  // disabled, stored as zeros.
  void tresLuegoUno() {
    FrmAdmHerCon* v = AbrirEditando();
    apoyo::ElegirActivando(v->CboFue, "S");
    apoyo::ElegirActivando(v->CboNro, "Tres");
    for (QComboBox* c : {v->CboRd1, v->CboRa1, v->CboRd2, v->CboRa2, v->CboRd3, v->CboRa3}) {
      QVERIFY(c->isEnabled());
      apoyo::ElegirActivando(c, "30");
    }
    apoyo::ElegirActivando(v->CboNro, "Uno");
    QCOMPARE(v->CboRa1->currentText(), QString("30"));
    for (QComboBox* c : {v->CboRd2, v->CboRa2, v->CboRd3, v->CboRa3}) {
      QVERIFY(!c->isEnabled());
      QCOMPARE(c->currentIndex(), -1);
    }
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(Coberturas(), QStringList{"1|0|1|30|30|0|0|0|0"});
  }

  // A second row of a source or programme is refused, also when the grid
  // does not list the first one (a programme row missing from the catalogue);
  // the unique index keeps it out whatever writes it.
  void repetidos() {
    QVERIFY(AbrirBaseLocal());
    GuardarCobertura({2, 99, 1, {0, 0, 0}, {5, 0, 0}});
    EjecutarSql("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (9, 'X', 'XX', 1, 1)");
    CerrarConexion();
    FrmAdmHerCon* v = AbrirEditando();
    QCOMPARE(v->VfxCob->Rows(), 1);  // programme 99 has no catalogue row
    AgregarRangos(v, "S", "", {"0-5"});
    respuestas::Limpiar();
    apoyo::ElegirActivando(v->CboFue, "S");
    apoyo::ElegirActivando(v->CboNro, "Uno");
    apoyo::ElegirActivando(v->CboRd1, "1");
    apoyo::ElegirActivando(v->CboRa1, "2");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Esta fuente de reposición ya fue registrada."});
    QCOMPARE(ColorFondo(v->CmdAgregar), colores::Amarillo);
    QVERIFY(AbrirBaseLocal());
    QVERIFY(ExisteCobertura(2, 99));
    QVERIFY(!ExisteCobertura(2, 9));
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarCobertura({2, 99, 1, {0, 0, 0}, {9, 0, 0}}));
    CerrarConexion();
    QCOMPARE(Coberturas().size(), 2);
  }

  // Delete on the grid: nothing on an empty grid; No keeps the row; Yes
  // removes every row of that source and programme; refused while a closed
  // year is consulted.
  void quitarRangos() {
    FrmAdmHerCon* v = AbrirEditando();
    v->VfxCob->setFocus();
    QTest::keyClick(v->VfxCob, Qt::Key_Delete);
    QVERIFY(respuestas::Mostrados().isEmpty());
    AgregarRangos(v, "S", "", {"0-5"});
    AgregarRangos(v, "P", "PAI", {"0-5"});
    respuestas::Limpiar();
    v->VfxCob->SetRow(2);
    respuestas::No();
    QTest::keyClick(v->VfxCob, Qt::Key_Delete);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             QStringList{"¿Esta seguro que desea quitar estos rangos de edad para (" + v->VfxCob->TextMatrix(2, 2) +
                         " PAI) ?"});
    QCOMPARE(Coberturas().size(), 2);

    GestionesCerradas = true;
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->VfxCob->SetRow(2);
    QTest::keyClick(v->VfxCob, Qt::Key_Delete);
    GestionesCerradas = false;
    QVERIFY(TextosCuadros(respuestas::Mostrados()).first().contains("gestión cerrada"));
    QCOMPARE(Coberturas().size(), 2);

    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->VfxCob->SetRow(2);
    QTest::keyClick(v->VfxCob, Qt::Key_Delete);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), QString("La cobertura se quitó correctamente."));
    QCOMPARE(Coberturas(), QStringList{"1|0|1|0|5|0|0|0|0"});
    QCOMPARE(v->VfxCob->Rows(), 2);
    QVERIFY(respuestas::Inesperados().isEmpty());
  }

  // The reader of the rows: P with programme 7 covering 0–5 and 60–120.
  void validarCobertura_data() {
    QTest::addColumn<int>("programa");
    QTest::addColumn<int>("edad");
    QTest::addColumn<bool>("cubierto");
    for (int edad : {0, 5, 60, 120}) QTest::addRow("7, %d", edad) << 7 << edad << true;
    for (int edad : {6, 59}) QTest::addRow("7, %d", edad) << 7 << edad << false;
    for (int edad : {6, 59}) QTest::addRow("sin fila, %d", edad) << 8 << edad << true;
  }
  void validarCobertura() {
    QFETCH(int, programa);
    QFETCH(int, edad);
    QFETCH(bool, cubierto);
    QVERIFY(AbrirBaseLocal());
    GuardarCobertura({2, 7, 2, {0, 60, 99}, {5, 120, 99}});
    CerrarConexion();
    QCOMPARE(ValidarCobertura(2, programa, edad, true), cubierto);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerCon);

#include "tst_frm_adm_her_con.moc"
