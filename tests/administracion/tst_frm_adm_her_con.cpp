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
#include "administracion/CorreccionDatos.h"
#include "apoyo/LibroAlmacen.h"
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
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "INMUNIZACION"}, {"PrgSgs", "PAI"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas", {{"PrgId", 8}, {"PrgNom", "ZOONOSIS"}, {"PrgSgs", "ZOO"}, {"PrgTip", 1}, {"PrgAct", 0}});
  CargarDatosEstablecimiento();
  CerrarConexion();
}

QString Ajustes() {
  return apoyo::ValorArchivo(RutaBaseLocal(),
                             "SELECT AdmCt1 || AdmCt2 || AdmCt3 || AdmCt4 || AdmCt5 FROM TblAdministrativos");
}

QStringList Coberturas() {
  return apoyo::FilasBase(
      "SELECT FinId, PrgId, CobNro, Cobd1, Coba1, Cobd2, Coba2, Cobd3, Coba3 FROM TblCobertura "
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
    VersionDatos = 1;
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
    QTest::newRow("S uno 0-5") << "S"
                               << "" << QStringList{"0-5"} << ""
                               << ""
                               << "1|0|1|0|5|0|0|0|0";
    QTest::newRow("P sin programa") << "P"
                                    << "" << QStringList{"0-5"} << "Seleccionar el programa de salud."
                                    << "CboPrg"
                                    << "";
    QTest::newRow("P programa") << "P"
                                << "PAI" << QStringList{"0-5", "60-120"} << ""
                                << ""
                                << "2|7|2|0|5|60|120|0|0";
    QTest::newRow("10 a 9") << "V"
                            << "" << QStringList{"10-9", "20-30"}
                            << "La edad final no puede ser menor a la edad de inicio."
                            << "CboRa1"
                            << "";
    QTest::newRow("rango 3 invertido") << "V"
                                       << "" << QStringList{"1-2", "3-4", "50-49"}
                                       << "La edad final no puede ser menor a la edad de inicio."
                                       << "CboRa3"
                                       << "";
    QTest::newRow("9 a 10 como números") << "V"
                                         << "" << QStringList{"9-10"} << ""
                                         << ""
                                         << "3|0|1|9|10|0|0|0|0";
    QTest::newRow("5 a 5") << "V"
                           << "" << QStringList{"5-5"} << ""
                           << ""
                           << "3|0|1|5|5|0|0|0|0";
    QTest::newRow("solapados") << "S"
                               << "" << QStringList{"0-10", "5-15"} << ""
                               << ""
                               << "1|0|2|0|10|5|15|0|0";
    QTest::newRow("sin fin del rango 2") << "S"
                                         << "" << QStringList{"0-10", "5-"}
                                         << "Seleccione la edad final para el rango 2."
                                         << "CboRa2"
                                         << "";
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
      QCOMPARE(textos.first(),
               "¿Esta seguro que desea agregar estos ragos de edad para (" + nombre + " " + programa + ") ?");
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

  // ---- Corrections ----------------------------------------------------------------------------

  // Supplies 7 (cost "12,50") with rows in both ledgers and a saved report,
  // 250 without any, 8 with a lot-ledger row, 9 with a row in the same
  // report as 7; patients 15 and 482 (two documents of 482).
  static void BaseCorrecciones() {
    QVERIFY(AbrirBaseLocal());
    apoyo::LibroAlmacen::Suministro(7, 1, "M7", "SIETE", "TABLETA", "1 mg", 0, "12,50");
    apoyo::LibroAlmacen::Suministro(250, 1, "M250", "DOSCIENTOS", "TABLETA", "1 mg");
    apoyo::LibroAlmacen::Suministro(8, 1, "M8", "OCHO", "TABLETA", "1 mg");
    apoyo::LibroAlmacen::Suministro(9, 1, "M9", "NUEVE", "TABLETA", "1 mg");
    for (int i = 1; i <= 3; ++i) {
      InsertarFila("TblMovimiento", {{"MovId", i},
                                     {"MvsId", 10},
                                     {"SelId", i == 3 ? 8 : 7},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"LotId", 1},
                                     {"MovFch", "2026-03-01"},
                                     {"MovEnt", 5}});
    }
    InsertarFila("TblMovimientoBot", {{"MvbId", 1},
                                      {"SelId", 7},
                                      {"FinId", 1},
                                      {"PrgId", 0},
                                      {"LotId", 1},
                                      {"MvbFch", "2026-03-02"},
                                      {"MvbBot", 1},
                                      {"MvbPos", 2}});
    InsertarFila("TblIMM", {{"IMMId", 3}, {"SelId", 7}});
    InsertarFila("TblIMM", {{"IMMId", 3}, {"SelId", 9}});
    for (long long p : {15, 482}) {
      InsertarFila("TblPacientes", {{"PacId", p}, {"PacNom", "PACIENTE"}, {"PacAct", 1}});
    }
    InsertarFila("TblSalidas", {{"SalId", 1}, {"SalTip", 30}, {"PacId", 482}});
    InsertarFila("TblSalidas", {{"SalId", 2}, {"SalTip", 31}, {"PacId", 482}});
    InsertarFila("TblSalidas", {{"SalId", 3}, {"SalTip", 30}, {"PacId", 15}});
    CerrarConexion();
  }

  // The new supply refused, each for its reason; a refused one withdraws an
  // accepted one.
  void suministroNuevoRechazado_data() {
    QTest::addColumn<long long>("nuevo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("el mismo") << 7LL << "Este suministro ya fue seleccionado.";
    QTest::newRow("con kardex") << 8LL << "Este suministro ya tiene movimientos registrados.";
    QTest::newRow("mismo reporte") << 9LL << "Este suministro ya tiene movimientos de botiquín o reportes";
  }
  void suministroNuevoRechazado() {
    QFETCH(long long, nuevo);
    QFETCH(QString, mensaje);
    BaseCorrecciones();
    FrmAdmHerCon* v = AbrirEditando();
    v->CargarSuministroOriginal(7, "M7", "SIETE", "12,50");
    v->CargarSuministroNuevo(250, "M250", "DOSCIENTOS");
    QVERIFY(v->CmdTransferir->isEnabled());
    respuestas::Aceptar();
    v->CargarSuministroNuevo(nuevo, "X", "X");
    QVERIFY(TextosCuadros(respuestas::Mostrados()).first().startsWith(mensaje));
    QVERIFY(!v->CmdTransferir->isEnabled());
    QVERIFY(v->TxtSun->text().isEmpty());
    QVERIFY(v->CmdSumNue->isEnabled());
  }

  // The transfer: after the safety copy every row of 7 goes to 250, the
  // cost "12,50" stored "12.50", 7 inactive with cost "0", the audit row.
  void transferir() {
    BaseCorrecciones();
    UsuarioActual = 1;
    FrmAdmHerCon* v = AbrirEditando();
    v->CargarSuministroOriginal(7, "M7", "SIETE", "12,50");
    v->CargarSuministroNuevo(250, "M250", "DOSCIENTOS");
    for (int i = 0; i < 3; ++i) respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdTransferir, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos[1],
             QString("¿Esta seguro que desea transferir todos los movimientos?\r\rDe: SIETE\r\rA: DOSCIENTOS"));
    QCOMPARE(textos.last(), QString("La transferencia se realizó correctamente."));
    QCOMPARE(apoyo::FilasBase("SELECT SelId FROM TblMovimiento ORDER BY MovId"), (QStringList{"250", "250", "8"}));
    QCOMPARE(apoyo::FilasBase("SELECT SelId FROM TblMovimientoBot"), QStringList{"250"});
    QCOMPARE(apoyo::FilasBase("SELECT SelId FROM TblIMM ORDER BY SelId"), (QStringList{"9", "250"}));
    QCOMPARE(apoyo::FilasBase("SELECT SelId, SelCos, SelAct FROM TblSeleccion WHERE SelId IN (7, 250) ORDER BY SelId"),
             (QStringList{"7|0|0", "250|12.50|1"}));
    QCOMPARE(apoyo::FilasBase("SELECT ModNom, ModTip, ModNro, UsuId FROM TblModificaciones"),
             QStringList{"Transferir Mov. de Suministros|(7) a (250)|7|1"});
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(RutaBaseLocal()), QString());
    QCOMPARE(CopiasSeguridad().size(), 1);
    QVERIFY(CopiasSeguridad().first().startsWith("Transferir_(7)_(250)_"));
    QVERIFY(v->VentanaBloqueada && v->CmdSumOri->isEnabled() && !v->CmdSumNue->isEnabled());
  }

  // No at each question, a failed safety copy, a failure at each write, a
  // closed year: nothing changes.
  void transferirSinCambios_data() {
    QTest::addColumn<int>("sies");
    QTest::addColumn<QString>("falla");
    QTest::newRow("No 1") << 0 << "";
    QTest::newRow("No 2") << 1 << "";
    QTest::newRow("No 3") << 2 << "";
    QTest::newRow("copia") << 3 << "copia";
    QTest::newRow("gestión cerrada") << 0 << "cerrada";
    for (const char* t : {"TblMovimiento", "TblMovimientoBot", "TblIMM", "TblCPP", "TblSeleccion"}) {
      QTest::addRow("UPDATE %s", t)
          << 3 << QString("CREATE TRIGGER F BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'f'); END").arg(t);
    }
    QTest::newRow("auditoría")
        << 3 << "CREATE TRIGGER F BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, 'f'); END";
  }
  void transferirSinCambios() {
    QFETCH(int, sies);
    QFETCH(QString, falla);
    BaseCorrecciones();
    if (falla.startsWith("CREATE")) {
      QVERIFY(AbrirBaseLocal());
      EjecutarSql(falla);
      EjecutarSql("INSERT INTO TblCPP (CPPId, SelId) VALUES (1, 7)");
      CerrarConexion();
    }
    const QStringList antes = apoyo::VolcadoBase();
    FrmAdmHerCon* v = AbrirEditando();
    v->CargarSuministroOriginal(7, "M7", "SIETE", "12,50");
    v->CargarSuministroNuevo(250, "M250", "DOSCIENTOS");
    if (falla == "copia") FijarFallaPaso([](PasoArchivo, const QString&) { return true; });
    if (falla == "cerrada") GestionesCerradas = true;
    for (int i = 0; i < sies; ++i) respuestas::Si();
    if (sies < 3 && falla.isEmpty()) respuestas::No();
    if (sies == 3 || falla == "cerrada") respuestas::Aceptar();
    QTest::mouseClick(v->CmdTransferir, Qt::LeftButton);
    GestionesCerradas = false;
    FijarFallaPaso({});
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(CopiasSeguridad().size(), falla.startsWith("CREATE") ? 1 : 0);
    QVERIFY(v->CmdTransferir->isEnabled());
    QVERIFY(!TextosCuadros(respuestas::Mostrados()).last().contains("correctamente"));
  }

  // The grouping: 482's documents to 15, 482 inactive, "(15) en (482)";
  // the same patient refused; a failure at a write leaves all as it was.
  void agrupar() {
    BaseCorrecciones();
    FrmAdmHerCon* v = AbrirEditando();
    v->CargarPacienteOriginal(15, "PACIENTE 15");
    respuestas::Aceptar();
    v->CargarPacienteDuplicado(15, "PACIENTE 15");
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Este paciente ya fue seleccionado."});
    QVERIFY(!v->CmdAgrupar->isEnabled());
    v->CargarPacienteDuplicado(482, "PACIENTE 482");

    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TRIGGER F BEFORE UPDATE ON TblPacientes BEGIN SELECT RAISE(ABORT, 'f'); END");
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    for (int i = 0; i < 3; ++i) respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgrupar, Qt::LeftButton);
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DROP TRIGGER F");
    CerrarConexion();

    respuestas::Limpiar();
    for (int i = 0; i < 3; ++i) respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgrupar, Qt::LeftButton);
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), QString("El agrupado se realizó correctamente."));
    QCOMPARE(apoyo::FilasBase("SELECT PacId FROM TblSalidas ORDER BY SalId"), (QStringList{"15", "15", "15"}));
    QCOMPARE(apoyo::FilasBase("SELECT PacId, PacAct FROM TblPacientes WHERE PacId > 0 ORDER BY PacId"),
             (QStringList{"15|1", "482|0"}));
    QCOMPARE(apoyo::FilasBase("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"),
             QStringList{"Agrupar Pacientes|(15) en (482)|15"});
    QCOMPARE(CopiasSeguridad().size(), 2);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerCon);

#include "tst_frm_adm_her_con.moc"
