// The classifications window as a person uses it: opened by one of its
// eight keys (caption, locked look), "&Nuevo" takes the next key and lists
// the first rows of the kind with Null marks turned to 0; each click on a row
// writes its tick at once, also across searches; "&Aceptar" checks the name,
// the abbreviation and that something the save would write is ticked, asks,
// and saves the header and the members in one go. The modify keys choose the
// classification in the landed pick list, which is also where it is deleted
// (refused while a closed year is consulted). A failing write is reported
// and changes nothing.

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include "administracion/ApoyoClasificaciones.h"
#include "administracion/FrmAdmCla.h"
#include "administracion/VentanasAdministracion.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::Teclear;
using apoyo::ValorBase;

namespace {

const QString kMarcada = QString(ModeloGrilla::kCasillaMarcada);
const QString kVacia = QString(ModeloGrilla::kCasillaVacia);
const QString kGuardado = QStringLiteral("Los registros se guardaron correctamente.");

QStringList Miembros(long long id) {
  AbrirBaseLocal();
  QStringList filas;
  QSqlQuery q =
      EjecutarSql("SELECT SelId, PreId, DiaId, PacId FROM TblClasificacion WHERE ClaId = ? ORDER BY rowid", {id});
  while (q.next())
    filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                 .join('|');
  CerrarConexion();
  return filas;
}

QString Marcas(const QString& sql) { return ValorBase(sql).toString(); }
QString MarcasSuministros() {
  return Marcas(
      "SELECT group_concat(IFNULL(SelCla, 'N'), ',') FROM (SELECT SelCla FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId)");
}

// The classifications pick list, once it shows, runs `accion` on itself.
void EnLista(std::function<void(FrmOtrLis&)> accion) {
  QTimer::singleShot(0, [accion] {
    FrmOtrLis* lista = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisCla"));
    if (!lista) QFAIL("la lista de clasificaciones no se mostró");
    accion(*lista);
  });
}
// Chooses the row of the abbreviation in the pick list.
void ElegirEnLista(const QString& siglas) {
  EnLista([siglas](FrmOtrLis& lista) {
    const int fila = int(ColumnaGrilla(*lista.VfxLis, 2).indexOf(siglas)) + 1;
    if (fila < 1) {
      qWarning("%s", qPrintable(ColumnaGrilla(*lista.VfxLis, 2).join(',')));
      lista.CmdCancelar_Click();
      QFAIL("la clasificación no está en la lista");
    }
    lista.VfxLis->setFocus();
    QApplication::processEvents();
    lista.VfxLis->SetRow(fila);
    lista.FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
    lista.CmdAceptar->click();
  });
}

}  // namespace

class PruebaFrmAdmCla : public QObject {
  Q_OBJECT

  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmCla> v_;

  FrmAdmCla* Abrir(const QString& clave) {
    v_ = apoyo::AbrirPorClave<FrmAdmCla>(clave);
    return v_;
  }
  // "&Nuevo" of a new classification.
  FrmAdmCla* Nueva(const QString& clave = "AdmClaSum") {
    FrmAdmCla* v = Abrir(clave);
    v->CmdNuevo->click();
    return v;
  }
  static void ClickFila(FrmAdmCla* v, int fila) {
    v->VfxCla->ShowCell(fila, 1);
    QApplication::processEvents();
    const QRect celda = v->VfxCla->visualRect(v->VfxCla->model()->index(fila, 1));
    QTest::mouseClick(v->VfxCla->viewport(), Qt::LeftButton, {}, celda.center());
  }
  // The row of the record key in the grid.
  static int Fila(FrmAdmCla* v, long long id) {
    return int(ColumnaGrilla(*v->VfxCla, 0).indexOf(QString::number(id))) + 1;
  }
  static void Aceptar(FrmAdmCla* v) {
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAdministracion();
    FijarVentanaPrincipal(&principal_);
    NivelRestriccion = 6;
    OpcionBusqueda = 0;
    GestionesCerradas = false;
    QVERIFY(AbrirBaseLocal());
    clasificaciones_prueba::LlenarEstablecimiento();
    InsertarFila("TblUsuarios", {{"UsuId", 7}, {"UsuNom", "ANA"}, {"UsuBus", 0}, {"UsuAct", 1}});
    CerrarConexion();
    UsuarioActual = 7;
  }
  void cleanup() {
    GestionesCerradas = false;
    ArchivoGestion.clear();
    apoyo::TerminarVentana(v_, entorno_);
  }

  void titulos_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("AdmClaSum") << "AdmClaSum"
                               << "Administración > Clasificaciones > Suministros";
    QTest::newRow("AdmClaPre") << "AdmClaPre"
                               << "Administración > Clasificaciones > Servicios";
    QTest::newRow("AdmClaDia") << "AdmClaDia"
                               << "Administración > Clasificaciones > Diagnósticos";
    QTest::newRow("AdmClaPac") << "AdmClaPac"
                               << "Administración > Clasificaciones > Pacientes";
    QTest::newRow("AdmModClaSum") << "AdmModClaSum"
                                  << "Administración > Modificaciones > Clasificaciones > Suministros";
    QTest::newRow("AdmModClaPre") << "AdmModClaPre"
                                  << "Administración > Modificaciones > Clasificaciones > Servicios";
    QTest::newRow("AdmModClaDia") << "AdmModClaDia"
                                  << "Administración > Modificaciones > Clasificaciones > Diagnósticos";
    QTest::newRow("AdmModClaPac") << "AdmModClaPac"
                                  << "Administración > Modificaciones > Clasificaciones > Pacientes";
  }
  void titulos() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    FrmAdmCla* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->OpcionVentana, clave);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    for (QWidget* w : QList<QWidget*>{v->CmdAceptar, v->TxtNom, v->TxtSgs, v->CboCol, v->ChkBus, v->CmdBuscar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(v->VfxCla->Rows() <= 1);
  }

  // Each kind's new classification: its items, default, titles and first
  // rows, none ticked (the Null marks now 0).
  void nuevaDeCadaTipo_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("claves");
    QTest::addColumn<QString>("nulos");
    QTest::newRow("sum") << "AdmClaSum"
                         << "Suministro" << QStringList{"2", "1", "3", "5"}
                         << "SELECT COUNT(*) FROM TblSeleccion WHERE SelCla IS NOT 0";
    QTest::newRow("pre") << "AdmClaPre"
                         << "Servicio" << QStringList{"2", "1", "5"}
                         << "SELECT COUNT(*) FROM TblPrestacion WHERE PreCla IS NOT 0";
    QTest::newRow("dia") << "AdmClaDia"
                         << "Diagnóstico" << QStringList{"1", "2", "0"}
                         << "SELECT COUNT(*) FROM TblDiagnosticos WHERE DiaCla IS NOT 0";
    QTest::newRow("pac") << "AdmClaPac"
                         << "Paciente" << QStringList{"4", "0", "2", "1"}
                         << "SELECT COUNT(*) FROM TblPacientes WHERE PacCla IS NOT 0";
  }
  void nuevaDeCadaTipo() {
    QFETCH(QString, clave);
    QFETCH(QString, item);
    QFETCH(QStringList, claves);
    QFETCH(QString, nulos);
    FrmAdmCla* v = Nueva(clave);
    QCOMPARE(v->TxtNro->text(), QString("5"));
    QCOMPARE(v->CboCol->currentText(), item);
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), claves);
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 6), QStringList(claves.size(), kVacia));
    QCOMPARE(ValorBase(nulos).toInt(), 0);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled() && !v->CmdNuevo->isEnabled());
    QVERIFY(v->TxtNom->hasFocus());
  }

  // Tick, search, tick, save: both ticks written at once and both saved, in
  // the kind's order; texts trimmed; the saved look.
  void nuevaConTicksEnDosBusquedas() {
    FrmAdmCla* v = Nueva();
    ClickFila(v, Fila(v, 1));
    QCOMPARE(v->VfxCla->TextMatrix(Fila(v, 1), 6), kMarcada);
    QCOMPARE(MarcasSuministros(), QString("1,0,0,0,0"));
    apoyo::Elegir(v->CboCol, "Código");
    Teclear(v->TxtBus, "n");
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), QStringList{"3"});
    ClickFila(v, 1);
    QCOMPARE(MarcasSuministros(), QString("1,0,1,0,0"));
    Teclear(v->TxtNom, "  dolor / fiebre. ");
    Teclear(v->TxtSgs, " dol ");
    Aceptar(v);
    QCOMPARE(respuestas::Mostrados().last().texto, kGuardado);
    QCOMPARE(respuestas::Mostrados().first().texto,
             QString("¿Desea guardar los registros de la clasificación: (DOL)?"));
    QCOMPARE(v->TxtNom->text(), QString("DOLOR / FIEBRE."));
    QCOMPARE(
        ValorBase("SELECT ClaTip || '|' || ClaNom || '|' || ClaSgs FROM TblClasificaciones WHERE ClaId = 5").toString(),
        QString("1|DOLOR / FIEBRE.|DOL"));
    QCOMPARE(Miembros(5), QStringList({"1|0|0|0", "3|0|0|0"}));
    // The saved look: the members listed, everything but "&Nuevo" and
    // "&Cancelar" locked.
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 6), QStringList({kMarcada, kMarcada}));
    QCOMPARE(ColorFondo(v->TxtNro), colores::Cian);
    QCOMPARE(v->TxtNro->text(), QString("5"));
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    QVERIFY(!v->VfxCla->isEnabled() && !v->ChkBus->isEnabled() && !v->TxtBus->isEnabled());
    // The marks are left as the save found them.
    QCOMPARE(MarcasSuministros(), QString("1,0,1,0,0"));
  }

  void validaciones_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("siglas");
    QTest::addColumn<bool>("marcar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("marcada");
    QTest::newRow("sin nombre") << "  "
                                << "AB" << true << "Registrar el nombre."
                                << "TxtNom";
    QTest::newRow("sin siglas") << "NOM"
                                << " " << true << "Registrar las siglas."
                                << "TxtSgs";
    QTest::newRow("signo al final de las siglas")
        << "NOM"
        << "AB/" << true << "No puede registrar signos al comienzo o al final del texto."
        << "TxtSgs";
    QTest::newRow("signo al comienzo de las siglas")
        << "NOM"
        << "#AB" << true << "No puede registrar signos al comienzo o al final del texto."
        << "TxtSgs";
    // The name is not tested for signs: the next check refuses.
    QTest::newRow("nada marcado") << "-NOM."
                                  << "AB" << false << "No hay suministros clasificados para: (AB)."
                                  << "";
  }
  void validaciones() {
    QFETCH(QString, nombre);
    QFETCH(QString, siglas);
    QFETCH(bool, marcar);
    QFETCH(QString, mensaje);
    QFETCH(QString, marcada);
    FrmAdmCla* v = Nueva();
    if (marcar) ClickFila(v, 1);
    Teclear(v->TxtNom, nombre);
    Teclear(v->TxtSgs, siglas);
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(respuestas::Mostrados()[0].texto.startsWith(mensaje), qPrintable(respuestas::Mostrados()[0].texto));
    if (!marcada.isEmpty()) QCOMPARE(ColorFondo(v->findChild<QLineEdit*>(marcada)), colores::Amarillo);
    QCOMPARE(apoyo::ContarBase("TblClasificaciones"), 4);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled());
  }

  // A tick of a row that then became inactive is not something the save
  // would write: refused as if nothing were ticked.
  void marcadoInactivoRechazado() {
    FrmAdmCla* v = Nueva();
    ClickFila(v, Fila(v, 2));
    ValorBase("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 2");
    Teclear(v->TxtNom, "NOM");
    Teclear(v->TxtSgs, "AB");
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().last().texto, QString("No hay suministros clasificados para: (AB)."));
    QCOMPARE(apoyo::ContarBase("TblClasificaciones"), 4);
  }

  // The first classification gets key 1, and the same key again after a
  // cancel; a cancel keeps the written ticks and writes no member; a second
  // cancel closes the window.
  void primeraClaveYCancelar() {
    ValorBase("DELETE FROM TblClasificaciones");
    ValorBase("DELETE FROM TblClasificacion");
    FrmAdmCla* v = Nueva();
    QCOMPARE(v->TxtNro->text(), QString("1"));
    ClickFila(v, Fila(v, 5));
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    QVERIFY(v->TxtNro->text().isEmpty() && v->CboCol->count() == 0);
    QCOMPARE(v->VfxCla->Rows(), 0);
    QCOMPARE(MarcasSuministros(), QString("0,0,0,0,1"));
    QCOMPARE(apoyo::ContarBase("TblClasificacion"), 0);
    v->CmdNuevo->click();
    QCOMPARE(v->TxtNro->text(), QString("1"));
    // The rebuild of "&Nuevo" clears the cancelled ticks.
    QCOMPARE(MarcasSuministros(), QString("0,0,0,0,0"));
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QTRY_VERIFY(!v_);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // An existing classification: every active member ticked with no 50-row
  // limit, the others unmarked; renamed and re-ticked, its members are
  // rewritten, the inactive one dropped, its kind kept.
  void existente() {
    AbrirBaseLocal();
    for (int i = 100; i < 155; ++i) {
      InsertarFila("TblSeleccion", {{"SelId", i},
                                    {"SelTip", 2},
                                    {"SelCod", QString("X%1").arg(i)},
                                    {"SelNom", "VENDA"},
                                    {"SelFof", "ROLLO"},
                                    {"SelCon", QString::number(i)},
                                    {"SelCla", 0},
                                    {"SelAct", 1}});
      InsertarFila("TblClasificacion", {{"ClaId", 1}, {"SelId", i}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}});
    }
    CerrarConexion();
    FrmAdmCla* v = Abrir("AdmModClaSum");
    ElegirEnLista("ANALG");
    v->CmdNuevo->click();
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QCOMPARE(v->TxtNom->text(), QString("ANALGESICOS"));
    QCOMPARE(v->TxtSgs->text(), QString("ANALG"));
    QCOMPARE(v->VfxCla->Rows() - 1, 56);
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 6), QStringList(56, kMarcada));
    QCOMPARE(ValorBase("SELECT group_concat(SelId, ',') FROM TblSeleccion WHERE SelCla = 1 AND SelId < 100").toString(),
             QString("1,4"));
    QVERIFY(!v->VentanaBloqueada);

    apoyo::Reescribir(v->TxtNom, "CALMANTES");
    ClickFila(v, Fila(v, 1));
    apoyo::Elegir(v->CboCol, "Código");
    Teclear(v->TxtBus, "M002");
    v->CmdBuscar->click();
    ClickFila(v, 1);
    Aceptar(v);
    QCOMPARE(respuestas::Mostrados().last().texto, kGuardado);
    QCOMPARE(
        ValorBase("SELECT ClaTip || '|' || ClaNom || '|' || ClaSgs FROM TblClasificaciones WHERE ClaId = 1").toString(),
        QString("1|CALMANTES|ANALG"));
    const QStringList miembros = Miembros(1);
    QCOMPARE(miembros.size(), 56);
    QCOMPARE(miembros.first(), QString("2|0|0|0"));
    QVERIFY(!miembros.contains("1|0|0|0") && !miembros.contains("4|0|0|0"));
    QCOMPARE(apoyo::ContarBase("TblClasificaciones"), 4);
  }

  // The pick list closed without a choice changes nothing, also after a
  // save: the saved classification stays shown, the window locked.
  void listaSinEleccion() {
    FrmAdmCla* v = Abrir("AdmModClaPac");
    EnLista([](FrmOtrLis& lista) { lista.CmdCancelar_Click(); });
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled());
    QVERIFY(v->VfxCla->Rows() <= 1);

    ElegirEnLista("CRO");
    v->CmdNuevo->click();
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), QStringList{"4"});
    Aceptar(v);
    EnLista([](FrmOtrLis& lista) { lista.CmdCancelar_Click(); });
    v->CmdNuevo->click();
    QCOMPARE(v->TxtNro->text(), QString("4"));
    QCOMPARE(v->TxtSgs->text(), QString("CRO"));
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(Miembros(4), QStringList{"0|0|0|4"});
  }

  // While a closed year is consulted the pick list refuses to delete.
  void eliminarEnGestionCerrada() {
    const QString cerrada = plataforma::RutaAplicacion("bdTalvo_2025.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), cerrada));
    GestionesCerradas = true;
    ArchivoGestion = "\\bdTalvo_2025.db;";
    FrmAdmCla* v = Abrir("AdmModClaDia");
    EnLista([](FrmOtrLis& lista) {
      respuestas::Aceptar();
      lista.VfxLis->SetRow(1);
      lista.SuprimirFila();
      lista.CmdCancelar_Click();
    });
    v->CmdNuevo->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QString("No se puede eliminar la clasificación en modo GESTIONES CERRADAS."));
    QCOMPARE(apoyo::ContarBase("TblClasificaciones"), 4);
    QCOMPARE(Miembros(3), QStringList{"0|0|2|0"});
  }

  // A write refused by the database: the save is reported, nothing of it
  // stays, the window keeps editing; a refused tick puts its box back.
  void fallas() {
    FrmAdmCla* v = Nueva("AdmClaDia");
    ClickFila(v, Fila(v, 2));
    Teclear(v->TxtNom, "FIEBRES");
    Teclear(v->TxtSgs, "FIE");
    ValorBase("CREATE TRIGGER falla BEFORE INSERT ON TblClasificacion BEGIN SELECT RAISE(ABORT, 'x'); END");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].texto,
             QString("No se pudo guardar la clasificación; no se guardó ninguno de sus datos."));
    QCOMPARE(apoyo::ContarBase("TblClasificaciones"), 4);
    QCOMPARE(apoyo::ContarBase("TblClasificacion"), 5);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled() && v->isEnabled());

    ValorBase("CREATE TRIGGER falla2 BEFORE UPDATE ON TblDiagnosticos BEGIN SELECT RAISE(ABORT, 'x'); END");
    respuestas::Aceptar();
    ClickFila(v, 1);
    QCOMPARE(respuestas::Mostrados().size(), 3);
    QCOMPARE(v->VfxCla->TextMatrix(1, 6), kMarcada);
    QCOMPARE(ValorBase("SELECT DiaCla FROM TblDiagnosticos WHERE DiaId = 2").toInt(), 1);
  }

  // Enter searches only once a key reached a box (one the filter drops
  // counts); "Clasificados" lists the marked rows at once.
  void cuandoBusca() {
    FrmAdmCla* v = Nueva();
    QCOMPARE(v->VfxCla->Rows() - 1, 4);
    v->TxtBu1->setFocus();
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(v->VfxCla->Rows() - 1, 4);
    QTest::keyClick(v->TxtBu1, Qt::Key_Apostrophe);
    QCOMPARE(v->TxtBu1->text(), QString());
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), QStringList({"2", "1", "5"}));

    ClickFila(v, 3);
    apoyo::Elegir(v->CboCol, "Clasificados");
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), QStringList{"5"});
    ClickFila(v, 1);
    respuestas::Aceptar();
    apoyo::Elegir(v->CboCol, "Código");
    apoyo::Elegir(v->CboCol, "Clasificados");
    QCOMPARE(respuestas::Mostrados().last().texto, QString("No hay suministros con esa búsqueda."));
    QCOMPARE(v->VfxCla->Rows(), 1);
  }

  // A pasted text passes the box's filter: the quote is dropped, the search
  // runs on what is left.
  void textoPegado() {
    FrmAdmCla* v = Nueva();
    v->TxtBu1->setFocus();
    v->TxtBu1->insert("PARA'CET");
    QCOMPARE(v->TxtBu1->text(), QString("PARACET"));
    v->CmdBuscar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), QStringList({"2", "1"}));
  }

  // F2 in a box turns the option over and stores it; a click before the
  // window holds a kind stores nothing.
  void opcionDeBusqueda() {
    FrmAdmCla* v = Abrir("AdmClaSum");
    v->ChkBus->setEnabled(true);
    v->ChkBus->click();
    QCOMPARE(ValorBase("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7").toInt(), 0);
    v->ChkBus->setChecked(false);
    v->CmdNuevo->click();
    QVERIFY(!v->ChkBus->isChecked() && v->CmdBuscar->isEnabled());
    QTest::keyClick(v->TxtBu1, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QVERIFY(!v->CmdBuscar->isEnabled());
    QCOMPARE(ValorBase("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7").toInt(), 1);
    // With the option on, every typed key searches.
    Teclear(v->TxtBu2, "JAR");
    QCOMPARE(ColumnaGrilla(*v->VfxCla, 0), QStringList{"2"});
  }

  // Space ticks only once the grid had the focus with rows; the grid menu
  // counts data rows and the columns less one.
  void teclasDeLaGrilla() {
    FrmAdmCla* v = Nueva();
    QTest::keyClick(v->VfxCla, Qt::Key_Space);
    QCOMPARE(MarcasSuministros(), QString("0,0,0,0,0"));
    v->VfxCla->setFocus();
    QTRY_VERIFY(v->VfxCla->hasFocus());
    QTest::keyClick(v->VfxCla, Qt::Key_Space);
    QCOMPARE(MarcasSuministros(), QString("0,1,0,0,0"));
    QCOMPARE(v->VfxCla->TextMatrix(1, 6), kMarcada);

    plataforma::respuestasMenu::Activar();
    plataforma::respuestasMenu::Descartar();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(20, 20), v->VfxCla->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(v->VfxCla->viewport(), &evento);
    const auto menus = plataforma::respuestasMenu::Mostrados();
    QCOMPARE(menus.size(), 1);
    const QString contenido = menus[0].contenido.join('\n');
    QVERIFY2(contenido.contains("Número de Filas: 4"), qPrintable(contenido));
    QVERIFY2(contenido.contains("Número de Columnas: 6"), qPrintable(contenido));
    plataforma::respuestasMenu::Desactivar();
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmCla);
#include "tst_frm_adm_cla.moc"
