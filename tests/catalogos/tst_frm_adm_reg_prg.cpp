// The health programmes register as a person uses it: the locked window,
// "&Nuevo" with the facility's programmes, the key filter, every check of
// "&Aceptar" in order with its message, mark and focus (duplicates of the
// facility's and of national programmes, case and accents aside), the limit
// of 25 programmes, the save under a key of the facility's own range, and
// "&Cancelar".

#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/CuadrosReales.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmRegPrg.h"
#include "catalogos/RegistroProgramas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"
#include "plataforma/Aspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::Reescribir;
using apoyo::ValorBase;

namespace {

const QString kGuardado = QStringLiteral("Los registros se guardaron correctamente.");
const QString kLimite =
    QStringLiteral("El Sistema TALVO no permitirá registrar o seleccionar más de 25 programas de Salud.");

void Programa(long long id, const QString& nombre, const QString& siglas, int tipo, int activo) {
  InsertarFila("TblProgramas",
               {{"PrgId", id}, {"PrgNom", nombre}, {"PrgSgs", siglas}, {"PrgTip", tipo}, {"PrgAct", activo}});
}

// Two national programmes (one with services of its own, the other with
// accents and ñ) and two of the facility's (one inactive), under old keys.
void Programas() {
  QVERIFY(AbrirBaseLocal());
  Programa(1, "Salud Sexual y Reproductiva", "SSR", 3, 1);
  Programa(2, "Niñez Saludable Pública", "NSP", 2, 0);
  Programa(3, "TUBERCULOSIS", "TB", 1, 1);
  Programa(7, "MALARIA", "MAL", 1, 0);
  CerrarConexion();
}

}  // namespace

class PruebaFrmAdmRegPrg : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmRegPrg> ventana_;

  FrmAdmRegPrg* Abrir() {
    OpcionActual = QStringLiteral("AdmRegPrg");
    ventana_ = new FrmAdmRegPrg;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  static void Llenar(FrmAdmRegPrg* v, const QString& nombre, const QString& siglas) {
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Reescribir(v->TxtNom, nombre);
    Reescribir(v->TxtSgs, siglas);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    NivelRestriccion = 4;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // Opened by its key: locked, grey, without programmes; the tab order runs
  // "&Nuevo", name, acronym, "&Aceptar", "&Cancelar", grid.
  void abreBloqueado() {
    Programas();
    RegistrarVentanasSistema();
    OpcionActual = QStringLiteral("AdmRegPrg");
    ventana_ = qobject_cast<FrmAdmRegPrg*>(AbrirVentana(QStringLiteral("AdmRegPrg")));
    QVERIFY(ventana_);
    FrmAdmRegPrg* v = ventana_;
    QCOMPARE(v->windowTitle(), QString("Administración > Registros > Programas de Salud"));
    QCOMPARE(v->OpcionVentana, QString("AdmRegPrg"));
    QVERIFY(v->VentanaBloqueada);
    for (QLineEdit* caja : {v->TxtNom, v->TxtSgs}) {
      QVERIFY(!caja->isEnabled());
      QCOMPARE(ColorFondo(caja), colores::SombraBoton);
    }
    QCOMPARE(v->TxtNom->maxLength(), 200);
    QCOMPARE(v->TxtSgs->maxLength(), 15);
    for (const QString& clave : ColumnaGrilla(*v->VfxPrg, 0)) QVERIFY(clave.isEmpty());
    QCOMPARE(v->VfxPrg->BackColor(), colores::SombraBoton);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());

    const QStringList orden = apoyo::OrdenFoco(v, v->CmdNuevo, 10);
    QCOMPARE(orden, (QStringList{"CmdNuevo", "TxtNom", "TxtSgs", "CmdAceptar", "CmdCancelar", "VfxPrg"}));
  }

  // "&Nuevo" lists only the facility's programmes, active and inactive, in
  // acronym order; a cell's text is the grid's tooltip under the pointer.
  void nuevoListaProgramas() {
    Programas();
    FrmAdmRegPrg* v = Abrir();
    OpcionActual = QStringLiteral("Mdi");
    v->CmdNuevo->setFocus();
    QTest::keyClick(v->CmdNuevo, Qt::Key_Space);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(OpcionActual, QString("AdmRegPrg"));
    const Grilla& g = *v->VfxPrg;
    QCOMPARE(g.Cols(), 4);
    QCOMPARE(g.TextMatrix(0, 0), QString(" Código"));
    QCOMPARE(g.ColWidth(1), 10630);
    QCOMPARE(ColumnaGrilla(g, 0), (QStringList{"7", "3"}));
    QCOMPARE(ColumnaGrilla(g, 2), (QStringList{"MAL", "TB"}));
    QCOMPARE(ColumnaGrilla(g, 3),
             (QStringList{QString(ModeloGrilla::kCasillaVacia), QString(ModeloGrilla::kCasillaMarcada)}));
    QCOMPARE(g.BackColor(), colores::Blanco);
    QVERIFY(g.isEnabled());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtSgs), colores::Blanco);
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtNom));
    QVERIFY(!ConexionActiva.isOpen());

    QWidget* vista = v->VfxPrg->viewport();
    const QRect celda = v->VfxPrg->visualRect(v->VfxPrg->model()->index(2, 1));
    QMouseEvent mover(QEvent::MouseMove, celda.center(), vista->mapToGlobal(celda.center()), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vista, &mover);
    QCOMPARE(v->VfxPrg->toolTip(), QString("TUBERCULOSIS"));
  }

  // Lower case turns upper (ñ to Ñ); accents, quotes and other keys outside
  // the free-text set are dropped; Enter moves on to "&Aceptar".
  void tecleo() {
    FrmAdmRegPrg* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Reescribir(v->TxtNom, "niñez 'sana' (ámbito)_1;#%");
    QCOMPARE(v->TxtNom->text(), QString("NIÑEZ SANA (MBITO)1#%"));
    Reescribir(v->TxtSgs, "abcdefghijklmnopq");
    QCOMPARE(v->TxtSgs->text(), QString("ABCDEFGHIJKLMNO"));
    v->TxtNom->setFocus();
    QTest::keyClick(v->TxtNom, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSgs));
    QTest::keyClick(v->TxtSgs, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
  }

  // Each check with the earlier ones passed: its warning, its mark (yellow
  // for an empty box, red for a duplicate), the focus; nothing is written.
  void comprobaciones_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("siglas");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<qlonglong>("color");
    const qlonglong am = colores::Amarillo;
    const qlonglong rojo = colores::Rojo;
    const QString propioNom = QStringLiteral("Este programa ya se encuentra registrado.");
    const QString propioSgs = QStringLiteral("Estas siglas ya se encuentran registradas.");
    const QString nacionalNom =
        QStringLiteral("Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud.");
    const QString nacionalSgs =
        QStringLiteral("Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud.");
    QTest::newRow("nombre vacío") << ""
                                  << "X"
                                  << "Registrar el nombre del programa de salud."
                                  << "TxtNom" << am;
    QTest::newRow("nombre en blanco") << "   "
                                      << "X"
                                      << "Registrar el nombre del programa de salud."
                                      << "TxtNom" << am;
    QTest::newRow("siglas vacías") << "DENGUE"
                                   << "  "
                                   << "Registrar las sglas del programa de salud."
                                   << "TxtSgs" << am;
    QTest::newRow("nombre propio inactivo") << "malaria"
                                            << "MA2" << propioNom << "TxtNom" << rojo;
    QTest::newRow("siglas propias con blancos") << "DENGUE"
                                                << "  tb " << propioSgs << "TxtSgs" << rojo;
    QTest::newRow("nombre nacional en otra caja") << "salud sexual y reproductiva"
                                                  << "S2" << nacionalNom << "TxtNom" << rojo;
    QTest::newRow("nombre nacional con ñ y acentos") << "niñez saludable publica"
                                                     << "N2" << nacionalNom << "TxtNom" << rojo;
    QTest::newRow("siglas nacionales") << "DENGUE"
                                       << "ssr" << nacionalSgs << "TxtSgs" << rojo;
    // The facility's own programme is named before a national one.
    QTest::newRow("siglas propias antes que nombre nacional") << "salud sexual y reproductiva"
                                                              << "TB" << propioSgs << "TxtSgs" << rojo;
  }
  void comprobaciones() {
    QFETCH(QString, nombre);
    QFETCH(QString, siglas);
    QFETCH(QString, mensaje);
    QFETCH(QString, campo);
    QFETCH(qlonglong, color);
    Programas();
    FrmAdmRegPrg* v = Abrir();
    Llenar(v, nombre, siglas);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    QWidget* control = v->findChild<QWidget*>(campo);
    QCOMPARE(ColorFondo(control), color);
    QCOMPARE(QApplication::focusWidget(), control);
    // The boxes show the trimmed texts.
    QCOMPARE(v->TxtNom->text(), v->TxtNom->text().trimmed());
    QCOMPARE(v->TxtSgs->text(), v->TxtSgs->text().trimmed());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ContarBase("TblProgramas"), 5);
  }

  // As a person sees it, with a real box: the name is already red while the
  // warning is up; once the box is closed the name has the focus, still red,
  // and "&Aceptar" is no longer yellow.
  void marcaVisibleConElCuadro() {
    Programas();
    FrmAdmRegPrg* v = Abrir();
    Llenar(v, QStringLiteral("salud sexual y reproductiva"), QStringLiteral("S2"));
    v->CmdAceptar->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    ColorVb marca = -1;
    QRgb enPantalla = 0;
    const QStringList cuadros = apoyo::ConCuadrosReales([&] { v->CmdAceptar->click(); },
                                                        [&](QMessageBox*) {
                                                          marca = ColorFondo(v->TxtNom);
                                                          const QImage imagen = apoyo::EnPantalla(v->TxtNom);
                                                          enPantalla =
                                                              imagen.pixel(imagen.width() - 4, imagen.height() / 2);
                                                        });
    QCOMPARE(cuadros,
             QStringList{"Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud."});
    QCOMPARE(marca, colores::Rojo);
    QCOMPARE(QColor(enPantalla), QColor(Qt::red));
    QTRY_COMPARE(QApplication::focusWidget(), v->TxtNom);
    QCOMPARE(ColorFondo(v->TxtNom), colores::Rojo);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::CaraBoton);
  }

  // Ñ stays a letter of its own; case and the vowels' accents do not count.
  void plegado() {
    QCOMPARE(PlegarTexto("niñez pública ÜÍ"), QString("NIÑEZ PUBLICA UI"));
    QVERIFY(PlegarTexto("NINEZ") != PlegarTexto("NIÑEZ"));
  }

  // The facility's own programmes, active or not, count up to 25: with 24
  // the 25th is saved, with 25 the save is refused with both boxes red.
  void limite_data() {
    QTest::addColumn<int>("existentes");
    QTest::addColumn<bool>("guarda");
    QTest::newRow("24") << 24 << true;
    QTest::newRow("25") << 25 << false;
  }
  void limite() {
    QFETCH(int, existentes);
    QFETCH(bool, guarda);
    QVERIFY(AbrirBaseLocal());
    // National programmes do not count.
    Programa(1, "NACIONAL", "NAC", 2, 1);
    for (int i = 1; i <= existentes; ++i) {
      Programa(900000 + i, QStringLiteral("PROGRAMA %1").arg(i), QStringLiteral("P%1").arg(i), 1, i % 2);
    }
    CerrarConexion();
    FrmAdmRegPrg* v = Abrir();
    Llenar(v, "DENGUE", "DEN");
    if (guarda) {
      respuestas::Si();
      respuestas::Aceptar();
    } else {
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // Saved as the 25th, or refused at 25.
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblProgramas WHERE PrgTip = 1").toInt(), 25);
    if (guarda) {
      QCOMPARE(respuestas::Mostrados().last().texto, kGuardado);
      QCOMPARE(v->VfxPrg->Rows() - 1, 25);
    } else {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados()[0].texto, kLimite);
      QCOMPARE(ColorFondo(v->TxtNom), colores::Rojo);
      QCOMPARE(ColorFondo(v->TxtSgs), colores::Rojo);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSgs));
      QVERIFY(!v->VentanaBloqueada);
    }
  }

  // The question, the row written under the facility's key range whatever
  // keys lie below it or were skipped, the last-use stamp, the saved look,
  // and "&Cancelar" then closing the window with the stage's menu.
  void guardar_data() {
    QTest::addColumn<QList<qlonglong>>("propias");
    QTest::addColumn<QList<qlonglong>>("nacionales");
    QTest::addColumn<qlonglong>("clave");
    QTest::newRow("primera") << QList<qlonglong>{} << QList<qlonglong>{5} << 900001LL;
    QTest::newRow("tras claves antiguas") << QList<qlonglong>{3, 7} << QList<qlonglong>{901} << 900001LL;
    QTest::newRow("tras un hueco") << QList<qlonglong>{900001, 900004} << QList<qlonglong>{} << 900005LL;
    QTest::newRow("nacional en el rango") << QList<qlonglong>{900002} << QList<qlonglong>{900010} << 900011LL;
  }
  void guardar() {
    QFETCH(QList<qlonglong>, propias);
    QFETCH(QList<qlonglong>, nacionales);
    QFETCH(qlonglong, clave);
    QVERIFY(AbrirBaseLocal());
    for (qlonglong id : propias) Programa(id, QStringLiteral("PROPIO %1").arg(id), QStringLiteral("P%1").arg(id), 1, 1);
    for (qlonglong id : nacionales) {
      Programa(id, QStringLiteral("NACIONAL %1").arg(id), QStringLiteral("N%1").arg(id), 2, 1);
    }
    ActualizarFilas("TblAdministrativos", {{"AdmUlt", "2000-01-01 00:00:00"}}, QString());
    CerrarConexion();

    FrmAdmRegPrg* v = Abrir();
    Llenar(v, "  control de dengue ", " den ");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto cuadros = respuestas::Mostrados();
    QCOMPARE(cuadros.size(), 2);
    QCOMPARE(cuadros[0].texto, QString("¿Desea guardar los registros del programa de salud (DEN)?"));
    QCOMPARE(cuadros[0].icono, IconoCuadro::Pregunta);
    QCOMPARE(cuadros[1].texto, kGuardado);

    QCOMPARE(v->IdProgramaNuevo, clave);
    AbrirBaseLocal();
    QSqlQuery q = EjecutarSql("SELECT PrgNom, PrgSgs, PrgTip, PrgAct FROM TblProgramas WHERE PrgId = ?", {clave});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("CONTROL DE DENGUE"));
    QCOMPARE(q.value(1).toString(), QString("DEN"));
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toInt(), 1);
    q = QSqlQuery();
    CerrarConexion();
    QVERIFY(ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString() > QString("2000-01-01 00:00:00"));
    QCOMPARE(ContarBase("TblProgramas"), 2 + propias.size() + nacionales.size());

    QVERIFY(v->VentanaBloqueada);
    for (QLineEdit* caja : {v->TxtNom, v->TxtSgs}) {
      QCOMPARE(ColorFondo(caja), colores::Cian);
      QVERIFY(!caja->isEnabled());
    }
    QCOMPARE(v->TxtNom->text(), QString("CONTROL DE DENGUE"));
    QVERIFY(ColumnaGrilla(*v->VfxPrg, 0).contains(QString::number(clave)));
    QCOMPARE(v->VfxPrg->BackColor(), colores::Cian);
    QVERIFY(!v->VfxPrg->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::CaraBoton);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QVERIFY(!ConexionActiva.isOpen());

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(principal_.llamadas, QStringList{"Cuarta"});
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }

  // No keeps the entry with its values; a save failing part-way leaves
  // nothing and says so.
  void noYFalla() {
    Programas();
    FrmAdmRegPrg* v = Abrir();
    Llenar(v, "DENGUE", "DEN");
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(ContarBase("TblProgramas"), 5);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtSgs->text(), QString("DEN"));

    // The stamp of last use, written after the programme, fails.
    QVERIFY(AbrirBaseLocal());
    ActualizarFilas("TblAdministrativos", {{"AdmUlt", "2000-01-01 00:00:00"}}, QString());
    EjecutarSql("CREATE TRIGGER falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].icono, IconoCuadro::Critico);
    QCOMPARE(ContarBase("TblProgramas"), 5);
    QCOMPARE(ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString(), QString("2000-01-01 00:00:00"));
    QVERIFY(v->isEnabled());
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!ConexionActiva.isOpen());
  }

  // "&Cancelar" while editing asks nothing and leaves an empty grid; in the
  // locked window it applies the stage's menu and closes.
  void cancelar() {
    Programas();
    FrmAdmRegPrg* v = Abrir();
    Llenar(v, "DENGUE", "DEN");
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtNom->text().isEmpty());
    QVERIFY(v->TxtSgs->text().isEmpty());
    QCOMPARE(v->VfxPrg->Rows(), 0);
    QCOMPARE(ColorFondo(v->TxtNom), colores::SombraBoton);
    QVERIFY(!v->TxtNom->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(principal_.llamadas, QStringList{"Cuarta"});
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmRegPrg);
#include "tst_frm_adm_reg_prg.moc"
