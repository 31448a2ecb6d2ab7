// The modification window as a person uses it: opened by a key of the
// administration menu it shows that key's caption, locked; "&Nuevo" shows the
// key's pick list (or, for health programmes, the programme menu over the
// button) and the chosen record arrives as one grid row per field; a row
// opens in its text, combo or date editor, typing is filtered by the row's
// rule, the apply button checks the value and writes it into the row;
// "&Aceptar" refuses an open edit, asks, and saves; "&Cancelar" drops what
// was applied without asking, or closes the window once nothing is edited.

#include <QPointer>

#include "ApoyoModificacion.h"
#include "administracion/CuentaPropia.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/TextosCaben.h"
#include "plataforma/Aspecto.h"

using namespace administracion_prueba;
using namespace modificacion_prueba;
using apoyo::ColumnaGrilla;
using apoyo::Textos;
using apoyo::ValorBase;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

const QString kVacioTexto = QStringLiteral("Registrar la modificación correspontiente.");
const QString kVacioSeleccion = QStringLiteral("Seleccionar la modificación correspontiente.");

}  // namespace

class PruebaFrmAdmMod : public QObject {
  Q_OBJECT
  EntornoModificacion entorno_;
  QPointer<FrmAdmMod> ventana_;
  Claves k_;

  FrmAdmMod* AbrirClave(const QString& clave) {
    ventana_ = Abrir(clave);
    return ventana_;
  }
  // The key's window with the record `id` loaded, ready to edit.
  FrmAdmMod* Cargado(const QString& clave, long long id) {
    FrmAdmMod* v = AbrirClave(clave);
    if (!v) return nullptr;
    Nuevo(v, id);
    respuestas::Limpiar();
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    k_ = entorno_.k;
  }
  void cleanup() { entorno_.Terminar(ventana_); }

  // Each key opens the window with its caption, locked: grey disabled
  // editors, only "&Nuevo" and "&Cancelar" act.
  void abreBloqueado_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    const QList<QPair<QString, QString>> claves{{"AdmModUsu", "Usuario"},
                                                {"AdmModPac", "Pacientes"},
                                                {"AdmModPsr", "Prescriptores"},
                                                {"AdmModDsr", "Dispensadores"},
                                                {"AdmModRep", "Representantes"},
                                                {"AdmModDia", "Diagnósticos"},
                                                {"AdmModPrg", "Programas de Salud"},
                                                {"AdmModPro", "Proveedores"},
                                                {"AdmModRec", "Receptores"},
                                                {"AdmModSum", "Suministros"},
                                                {"AdmModLot", "Lotes"}};
    for (const auto& [clave, titulo] : claves) {
      QTest::newRow(qPrintable(clave)) << clave << "Administración > Modificaciones > " + titulo;
    }
  }
  void abreBloqueado() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    FrmAdmMod* v = AbrirClave(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->OpcionVentana, clave);
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* editor : QList<QWidget*>{v->TxtReg, v->CboReg, v->DtpReg}) QVERIFY(!editor->isEnabled());
    QCOMPARE(ColorFondo(v->TxtReg), colores::SombraBoton);
    QCOMPARE(v->VfxMod->BackColor(), colores::SombraBoton);
    QVERIFY(!v->CmdAgregar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
  }

  // "&Nuevo" that loads nothing leaves the window locked with "&Nuevo"
  // yellow: a list closed without a choice, no facility programme, the
  // programme menu dismissed; the own account is not available yet.
  void nuevoSinRegistro_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("caso");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("lista sin elección") << "AdmModSum" << 0 << QStringList{};
    QTest::newRow("menú descartado") << "AdmModPrg" << 1 << QStringList{};
    QTest::newRow("sin programas") << "AdmModPrg" << 2 << QStringList{};
    // No user logged in: the account cannot be found.
    QTest::newRow("cuenta propia") << "AdmModUsu" << 0 << QStringList{kAvisoCuentaNoEncontrada};
  }
  void nuevoSinRegistro() {
    QFETCH(QString, clave);
    QFETCH(int, caso);
    QFETCH(QStringList, textos);
    if (caso == 2) {
      QVERIFY(AbrirBaseLocal());
      EjecutarSql("UPDATE TblProgramas SET PrgTip = 2 WHERE PrgTip = 1");
      CerrarConexion();
    }
    FrmAdmMod* v = AbrirClave(clave);
    if (clave == QLatin1String("AdmModSum")) ElegirEnLista(ListaDe(clave), 0);
    if (caso == 1) respuestasMenu::Descartar();
    for (int i = 0; i < textos.size(); ++i) respuestas::Aceptar();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(Textos(), textos);
    QCOMPARE(respuestasMenu::Mostrados().size(), caso == 1 ? 1 : 0);
    QCOMPARE(v->VfxMod->Rows(), 0);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(v->focusWidget(), v->CmdNuevo);
    QCOMPARE(OpcionActual, clave);
  }

  // The programme menu lists the facility's programmes over "&Nuevo"; the
  // one chosen loads its three rows and the window enters editing.
  void nuevoPrograma() {
    FrmAdmMod* v = AbrirClave("AdmModPrg");
    Nuevo(v, 0, "MnuPrgP02");  // by acronym: MAL, TB
    const auto mostrados = respuestasMenu::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].menu, QString("MnuPrg"));
    QVERIFY(mostrados[0].contenido.contains("MAL") && mostrados[0].contenido.contains("TB"));
    QVERIFY(mostrados[0].posicion.y() < v->CmdNuevo->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(v->IdRegistroActual, k_.programa);
    QCOMPARE(ColumnaGrilla(*v->VfxMod, 2), (QStringList{"TUBERCULOSIS", "TB", "ACTIVO"}));
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->VfxMod->hasFocus());
    QCOMPARE(v->VfxMod->BackColorSel(), colores::GrisClaro);
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados("FrmAdmMod", cortados)));
  }

  // The grid's six columns, four hidden; a record chosen from its pick list.
  void filasDelRegistro() {
    FrmAdmMod* v = Cargado("AdmModPro", k_.proveedor);
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxMod).size(), 6);
    QCOMPARE(apoyo::AnchosGrilla(*v->VfxMod), (QList<int>{3150, 0, 11600, 0, 0, 0}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxMod, 1),
             (QStringList{"Nombre:", "0", "FARMA SA", "ComponenteTexto", "RegistrarTexto", "1"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxMod, 7), (QStringList{"El registro del proveedor está:", "1", "ACTIVO",
                                                            "ComponenteCombo", "CargarComboActividad", "1"}));
  }

  // What each key-filter name keeps of what is typed, and how long.
  void filtrosTexto_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<int>("largo");
    QTest::newRow("RegistrarTexto") << "AdmModPro" << 1 << "ñandú 1 sa."
                                    << "ÑAND  SA" << 45;
    QTest::newRow("RegistrarTextoSignos") << "AdmModPro" << 2 << "av. 6 #2, (n)'"
                                          << "AV. 6 #2, (N)" << 200;
    QTest::newRow("RegistrarNumeros") << "AdmModPro" << 3 << "22a-33 4"
                                      << "22334" << 15;
    QTest::newRow("RegistrarCorreo") << "AdmModPro" << 5 << "Ana_B@X.bo!"
                                     << "ana_b@x.bo" << 50;
    QTest::newRow("RegistrarTextoNumeros") << "AdmModPac" << 9 << "ab-12 c"
                                           << "AB12C" << 50;
    QTest::newRow("RegistrarCosto") << "AdmModSum" << 2 << "1a.5,0"
                                    << "1.50" << 10;
    QTest::newRow("RegistrarLote") << "AdmModLot" << 1 << "l-7/b.x"
                                   << "L-7/BX" << 20;
    QTest::newRow("RegistrarTextoCie") << "AdmModDia" << 1 << "a0-1.2"
                                       << "A01.2" << 10;
  }
  void filtrosTexto() {
    QFETCH(QString, clave);
    QFETCH(int, fila);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);
    QFETCH(int, largo);
    const QHash<QString, long long> ids{{"AdmModPro", k_.proveedor},
                                        {"AdmModPac", k_.paciente},
                                        {"AdmModSum", k_.suministro},
                                        {"AdmModLot", k_.lote},
                                        {"AdmModDia", k_.diagnostico}};
    FrmAdmMod* v = Cargado(clave, ids.value(clave));
    AbrirFila(v, fila);
    QVERIFY(!v->TxtReg->isHidden());
    QVERIFY(v->CboReg->isHidden() && v->DtpReg->isHidden());
    QCOMPARE(v->TxtReg->text(), v->Fila(fila).valor);
    QCOMPARE(v->TxtReg->maxLength(), largo);
    v->TxtReg->clear();
    apoyo::Teclear(v->TxtReg, tecleado);
    QCOMPARE(v->TxtReg->text(), queda);
  }

  // The apply step refuses blank text, no combo item, no date and a wrong
  // cost, leaving the edit open and the row as it was; a padded text is
  // applied trimmed and "&Aceptar" then acts.
  void aplicarRechazado_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("valido");
    QTest::newRow("texto en blanco") << "AdmModPro" << 1 << "   " << kVacioTexto << "NUEVO";
    QTest::newRow("combo sin elección") << "AdmModPro" << 6 << "" << kVacioSeleccion << "";
    QTest::newRow("fecha sin elegir") << "AdmModLot" << 2 << "" << kVacioSeleccion << "";
    QTest::newRow("costo con dos puntos") << "AdmModSum" << 2 << "1.2.3"
                                          << "El costo registrado es incorrecto."
                                          << "7";
    QTest::newRow("costo de diagnóstico") << "AdmModDia" << 3 << ".5"
                                          << "El costo registrado es incorrecto."
                                          << "7";
  }
  void aplicarRechazado() {
    QFETCH(QString, clave);
    QFETCH(int, fila);
    QFETCH(QString, texto);
    QFETCH(QString, mensaje);
    QFETCH(QString, valido);
    const QHash<QString, long long> ids{{"AdmModPro", k_.proveedor},
                                        {"AdmModSum", k_.suministro},
                                        {"AdmModLot", k_.lote},
                                        {"AdmModDia", k_.diagnostico}};
    FrmAdmMod* v = Cargado(clave, ids.value(clave));
    const FilaCampo antes = v->Fila(fila);
    AbrirFila(v, fila);
    if (!v->TxtReg->isHidden()) v->TxtReg->setText(texto);
    if (!v->CboReg->isHidden()) v->CboReg->setCurrentIndex(-1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(Textos().size(), 1);
    QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().first()));
    QVERIFY(EdicionAbierta(v));
    QVERIFY(v->CmdAgregar->isEnabled());
    QCOMPARE(v->Fila(fila), antes);
    QVERIFY(!v->CmdAceptar->isEnabled());

    respuestas::Limpiar();
    if (!valido.isEmpty()) {
      v->TxtReg->setText("  " + valido + "  ");
      QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
      QVERIFY(Textos().isEmpty());
      QCOMPARE(v->Fila(fila).valor, valido);
      QVERIFY(!EdicionAbierta(v));
      QVERIFY(v->CmdAceptar->isEnabled());
    }
  }

  // A date row opens at 01/01/1900 whatever it holds; a lot's expiry is
  // applied as the last day of its month (February the 28th).
  void vencimientoLote_data() {
    QTest::addColumn<QDate>("elegida");
    QTest::addColumn<QString>("aplicada");
    QTest::newRow("febrero") << QDate(2025, 2, 15) << "28/02/2025";
    QTest::newRow("febrero bisiesto") << QDate(2028, 2, 10) << "28/02/2028";
    QTest::newRow("abril") << QDate(2025, 4, 10) << "30/04/2025";
    QTest::newRow("diciembre") << QDate(2025, 12, 1) << "31/12/2025";
  }
  void vencimientoLote() {
    QFETCH(QDate, elegida);
    QFETCH(QString, aplicada);
    FrmAdmMod* v = Cargado("AdmModLot", k_.lote);
    QCOMPARE(v->Fila(2).valor, QString("31/05/2026"));
    AbrirFila(v, 2);
    QVERIFY(!v->DtpReg->isHidden());
    QCOMPARE(v->DtpReg->date(), QDate(1900, 1, 1));
    AplicarFecha(v, 2, elegida);
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->Fila(2).valor, aplicada);
  }

  // A new birth date asks the age twice; a No to either leaves the row as it
  // was and the edit open.
  void edadPaciente_data() {
    QTest::addColumn<bool>("primera");
    QTest::addColumn<bool>("segunda");
    QTest::newRow("sí, sí") << true << true;
    QTest::newRow("no") << false << false;
    QTest::newRow("sí, no") << true << false;
  }
  void edadPaciente() {
    QFETCH(bool, primera);
    QFETCH(bool, segunda);
    FrmAdmMod* v = Cargado("AdmModPac", k_.paciente);
    const QDate nacimiento = QDate::currentDate().addYears(-30);
    primera ? respuestas::Si() : respuestas::No();
    if (primera) segunda ? respuestas::Si() : respuestas::No();
    AplicarFecha(v, 7, nacimiento);
    const QStringList textos = Textos();
    QCOMPARE(textos.size(), primera ? 2 : 1);
    QCOMPARE(textos[0], QString("¿Esta seguro que la edad del paciente es de: (30a. 0m. 0d.)?"));
    if (primera) QCOMPARE(textos[1], QString("¿Esta totalmente seguro que la edad es de: (30a. 0m. 0d.)?"));
    const bool aplicada = primera && segunda;
    QCOMPARE(v->Fila(7).valor, aplicada ? nacimiento.toString("dd/MM/yyyy") : QString("01/01/1990"));
    QCOMPARE(EdicionAbierta(v), !aplicada);
  }

  // A read-only row opens nothing; Escape and the grid taking the focus drop
  // an open edit, the row keeping its value.
  void cerrarEdicion() {
    FrmAdmMod* v = Cargado("AdmModSum", k_.suministro);
    AbrirFila(v, 1);
    QVERIFY(!EdicionAbierta(v));
    QVERIFY(!v->TxtReg->isEnabled());
    AbrirFila(v, 5);  // the pending-synchronisation mark
    QVERIFY(!EdicionAbierta(v));

    AbrirFila(v, 3);
    QVERIFY(EdicionAbierta(v));
    QVERIFY(v->TxtReg->hasFocus());
    QCOMPARE(ColorFondo(v->TxtReg), colores::Amarillo);
    v->TxtReg->setText("99");
    QTest::keyClick(v->TxtReg, Qt::Key_Escape);
    QVERIFY(!EdicionAbierta(v));
    QVERIFY(!v->TxtReg->isEnabled());
    QVERIFY(v->TxtReg->text().isEmpty());
    QVERIFY(v->VfxMod->hasFocus());
    QCOMPARE(v->Fila(3).valor, QString("10"));

    AbrirFila(v, 4);
    QTest::keyClick(v->TxtReg, Qt::Key_Return);
    QVERIFY(v->CmdAgregar->hasFocus());
    v->VfxMod->setFocus();
    QApplication::processEvents();
    QVERIFY(!EdicionAbierta(v));
    QCOMPARE(v->Fila(4).valor, QString("5"));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // Each loader key fills the combo with its items and item data, nothing
  // chosen; a key in the wrong case gives nothing. Opening a combo row
  // selects its shown value.
  void combos_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("datos");
    QTest::newRow("Expedicion") << "CargarComboExpedicion" << QStringList{"CBA", "LP", "OTR"}
                                << QStringList{"CB", "LP", "0"};
    QTest::newRow("Sexo") << "CargarComboSexo" << QStringList{"MASCULINO", "FEMENINO"} << QStringList{"1", "2"};
    QTest::newRow("Estado") << "CargarComboEstado" << QStringList{"INCOMPLETOS", "COMPLETOS"} << QStringList{"1", "2"};
    QTest::newRow("Actividad") << "CargarComboActividad" << QStringList{"INACTIVO", "ACTIVO"} << QStringList{"1", "2"};
    QTest::newRow("Profesiones") << "CargarComboProfesiones" << QStringList{"ENFERMERA", "MEDICO", "OTRO"}
                                 << QStringList{"2", "1", "0"};
    QTest::newRow("Cargos") << "CargarComboCargos" << QStringList{"AUXILIAR", "JEFE"} << QStringList{"2", "1"};
    QTest::newRow("SiNo") << "CargarComboSiNo" << QStringList{"SI", "NO"} << QStringList{"1", "2"};
    QTest::newRow("minúsculas") << "cargarcombosexo" << QStringList{} << QStringList{};
  }
  void combos() {
    QFETCH(QString, clave);
    QFETCH(QStringList, items);
    QFETCH(QStringList, datos);
    QComboBox combo;
    combo.addItem("ANTES");
    CargarComboRegistro(combo, clave);
    QCOMPARE(apoyo::Textos(combo), items);
    QStringList leidos;
    for (int i = 0; i < combo.count(); ++i) leidos << combo.itemData(i).toString();
    QCOMPARE(leidos, datos);
    QCOMPARE(combo.currentIndex(), -1);
  }
  void comboMuestraValor() {
    FrmAdmMod* v = Cargado("AdmModPsr", k_.prescriptor);
    AbrirFila(v, 8);
    QVERIFY(!v->CboReg->isHidden() && v->TxtReg->isHidden());
    QCOMPARE(v->CboReg->currentText(), QString("MEDICO"));
    AplicarCombo(v, 8, "ENFERMERA");
    QCOMPARE(v->Fila(8).codigo, QString("2"));
    QCOMPARE(v->Fila(8).valor, QString("ENFERMERA"));
  }

  // "&Aceptar" with a row open warns and keeps the edit; No leaves
  // "&Aceptar" yellow and the database as it was; Yes saves, shows the saved
  // look and adds one audit row.
  void aceptar() {
    FrmAdmMod* v = Cargado("AdmModRec", k_.receptor);
    AplicarTexto(v, 3, "4444444");
    AbrirFila(v, 1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"¡Hay un registro en proceso de modificación de dato!\n\nPresione el botón agregar "
                                   "para modificar el dato o presione (ESCAPE) para cancelarlo."});
    QVERIFY(EdicionAbierta(v));
    QCOMPARE(ColorFondo(v->CmdAgregar), colores::Amarillo);
    QVERIFY(v->CmdAgregar->hasFocus());
    QTest::keyClick(v->CmdAgregar, Qt::Key_Escape);

    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Limpiar();
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"¿Desea guardar las modificaciones registradas?"});
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);

    respuestas::Limpiar();
    Guardar(v);
    QCOMPARE(Textos().last(), QString("Las modificaciones se guardaron correctamente."));
    QCOMPARE(ValorBase("SELECT RecTel FROM TblReceptores WHERE RecId = ?", {k_.receptor}).toString(),
             QString("4444444"));
    QCOMPARE(apoyo::FilaBase("SELECT ModId, ModNom, ModTip, ModNro, UsuId FROM TblModificaciones"),
             (QVariantList{1, "Receptores", "Modificación", k_.receptor, 1}));
    QCOMPARE(v->IdModificacion, 1);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxMod->BackColor(), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtReg), colores::Cian);
    QVERIFY(!v->VfxMod->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QVERIFY(v->CmdNuevo->hasFocus());
    QCOMPARE(v->Fila(3).valor, QString("4444444"));

    // After a save, "&Cancelar" closes the window.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!v->isVisible());
  }

  // "&Cancelar" with two fields applied asks nothing, drops them and locks.
  void cancelarEdicion() {
    FrmAdmMod* v = Cargado("AdmModPro", k_.proveedor);
    const QStringList antes = apoyo::VolcadoBase();
    AplicarTexto(v, 1, "OTRO NOMBRE");
    AplicarCombo(v, 7, "INACTIVO");
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(v->VfxMod->Rows(), 0);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->isVisible());
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled() && !v->VfxMod->isEnabled());
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmMod);
#include "tst_frm_adm_mod.moc"
