// A new installation as a person takes it, from an empty application folder
// on a computer with Bolivia's regional settings (decimal comma): the first
// login with the built-in account, which corrects the regional settings on
// the way, then the national update files that the update-file tool
// (tests/herramientas/generar_act) writes, the whole set written by the very
// routine the tool runs, each applied from the main window's menu through
// the update window: "&Nuevo", the file chosen in the file dialog, "&Aceptar"
// and every box answered, parameters first. The last national kind opens the
// first workflow stage; the programme's own services follow once the
// facility has selected its programme; in the end every list holds the rows
// of its file. The national suppliers are those of the facility's
// department, which is known once the facility data are saved at stage 1:
// the parameters file applied once more then brings them in.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmAct.h"
#include "catalogos/FrmAdmRegAdm.h"
#include "datos/Conexion.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuLog.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

const QDate kFecha(2026, 3, 2);
constexpr int kPrograma = 110;
const QString kExito = QStringLiteral("La actualización se realizo correctamente.");

// Where the rows of a file table land in a new installation: the local table
// and the part of it that stands for the file (the placeholder rows of key 0
// stay beside a merged table's rows; the services of each source and
// programme are replaced apart).
struct Cuenta {
  const char* clave;
  const char* tablaArchivo;
  const char* tablaLocal;
  const char* condicionLocal;
};

const QList<Cuenta> kCuentas = {
    {"AdmActPar", "TblMovimientos", "TblMovimientos", ""},
    {"AdmActPar", "TblFinanciamiento", "TblFinanciamiento", ""},
    {"AdmActPar", "TblProgramas", "TblProgramas", "PrgId > 0"},
    {"AdmActPar", "TblActualizaciones", "TblActualizaciones", "ActId < 99"},
    {"AdmActPar", "TblCargos", "TblCargos", ""},
    {"AdmActPar", "TblProfesiones", "TblProfesiones", "PrfId > 0"},
    {"AdmActPar", "TblBotiquines", "TblBotiquines", "BqsId > 0"},
    {"AdmActPar", "TblNiveles", "TblNiveles", ""},
    {"AdmActMed", "TblMedicamentos", "TblMedicamentos", ""},
    {"AdmActIns", "TblInsumos", "TblInsumos", ""},
    {"AdmActRea", "TblReactivos", "TblReactivos", ""},
    {"AdmActPre", "TblPrestaciones", "TblPrestaciones", "FinId = 1 AND PrgId = 0"},
    {"AdmActPre", "TblGrupos", "TblGrupos", ""},
    {"AdmActPre", "TblTipos", "TblTipos", ""},
    {"AdmActPre", "TblRelPreMed", "TblRelPreMed", "FinId = 1 AND PrgId = 0"},
    {"AdmActPre", "TblRelPreIns", "TblRelPreIns", "FinId = 1 AND PrgId = 0"},
    {"AdmActPrp", "TblPrestaciones", "TblPrestaciones", "FinId = 2 AND PrgId = 110"},
    {"AdmActPrp", "TblRelPreMed", "TblRelPreMed", "FinId = 2 AND PrgId = 110"},
    {"AdmActPrp", "TblRelPreIns", "TblRelPreIns", "FinId = 2 AND PrgId = 110"},
    {"AdmActDia", "TblDiagnosticos", "TblDiagnostico", ""},
    {"AdmActRed", "TblEstablecimientos", "TblEstablecimientos", ""},
    {"AdmActRed", "TblMunicipios", "TblMunicipios", ""},
    {"AdmActRed", "TblProvincias", "TblProvincias", ""},
    {"AdmActRed", "TblRedes", "TblRedes", ""},
    {"AdmActRed", "TblDepartamentos", "TblDepartamentos", ""},
    {"AdmActEqu", "TblEquivalencias", "TblEquivalencias", ""},
    {"AdmActSup", "TblPreguntas", "TblPreguntas", ""},
    {"AdmActSup", "TblRespuestas", "TblRespuestas", ""},
    {"AdmActSup", "TblMonitoreos", "TblMonitoreos", ""},
    {"AdmActSup", "TblMonitoreo", "TblMonitoreo", ""},
};

// The shared values as a program just started holds them: the user, the
// stage, the facility and the financing names the login, the start-up and
// the updates read and write (other test cases leave their own behind).
void ValoresDeProgramaNuevo() {
  NombreUsuario.clear();
  UsuarioActual = 0;
  OpcionBusqueda = OpcionRelacion = OpcionDispensador = 0;
  OpcionVencimiento = OpcionDisponible = OpcionSaldo = OpcionCosto = 0;
  TeclasFavoritas = {};
  VersionDatos = 0;
  NivelRestriccion = 0;
  ExisteProgramaServicios = false;
  for (QString* valor : {&CodigoEstablecimiento,
                         &DepartamentoEstablecimiento,
                         &RedEstablecimiento,
                         &MunicipioEstablecimiento,
                         &ClaseEstablecimiento,
                         &NombreEstablecimiento,
                         &DireccionEstablecimiento,
                         &TelefonoEstablecimiento,
                         &TipoEstablecimiento,
                         &NivelEstablecimiento,
                         &NivelMaximoStock,
                         &NivelMinimoStock,
                         &HoraUltimoUso,
                         &NombreResponsable,
                         &FinanciamientoS,
                         &FinanciamientoP,
                         &FinanciamientoV,
                         &VersionSistema,
                         &TokenSistema,
                         &NombrePrograma,
                         &ContextoMenu}) {
    valor->clear();
  }
  FechaUltimoUso = QDateTime();
  OpcionesEstablecimiento = {};
  GestionActual = 0;
  IdPrograma = 0;
  CodigoMenu = 0;
  OpcionMenu = QStringLiteral("0");
}

int FilasLocales(const QString& tabla, const QString& condicion) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabla;
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  return ValorSql(sql).toInt();
}

}  // namespace

class PruebaInstalacionNueva : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  plataforma::FormatoRegional bolivia_;

  // The file of a kind among the ones the tool wrote.
  static QString ArchivoDe(const QStringList& rutas, const QString& clave) {
    const QString nombre = apoyo::NombreArchivoAct(clave, kPrograma);
    for (const QString& ruta : rutas) {
      if (ruta.endsWith(QLatin1Char('/') + nombre)) return ruta;
    }
    return QString();
  }

  // The first login with the built-in account: the regional check offers the
  // correction (Yes, Yes), the second "&Aceptar" starts the system for this
  // month (Yes, Yes) and welcomes the user to the updates.
  static void PrimerIngreso() {
    QPointer<FrmLog> ingreso = new FrmLog;
    ingreso->show();
    QVERIFY(QTest::qWaitForWindowActive(ingreso));
    QTest::keyClicks(ingreso->TxtUsu, QStringLiteral("TALVO"));
    QTest::keyClicks(ingreso->TxtCon, QStringLiteral("PREVU"));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(ingreso->CmdAceptar, Qt::LeftButton);
    auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 3);
    QVERIFY(mostrados.at(0).texto.startsWith(
        QStringLiteral("La configuración del punto decimal de su computadora no es compatible")));
    QCOMPARE(mostrados.at(2).texto, QStringLiteral("La configuración se realizó correctamente."));
    QVERIFY(!FrmMdi::Existente());

    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(ingreso->CmdAceptar, Qt::LeftButton);
    mostrados = respuestas::Mostrados();
    QVERIFY2(mostrados.size() == 3, qPrintable(apoyo::TextosMostrados()));
    QVERIFY(mostrados.at(0).texto.startsWith(QStringLiteral("¿Desea iniciar el Sistema TALVO el mes de ")));
    QCOMPARE(mostrados.at(2).texto,
             QStringLiteral("¡Bienvenido! Estas en el proceso de actualizaciones del Sistema TALVO."));
    QVERIFY(FrmMdi::Existente() && FrmMdi::Existente()->isVisible());
    QCOMPARE(NivelRestriccion, 0);
    respuestas::Limpiar();
  }

  // One kind from the main menu to the closed window: the menu item, "&Nuevo"
  // (choosing the programme for the programme's services), "..." answered
  // with the file, the preview counted, "&Aceptar" with its question and its
  // closing message, the saved look, "&Cancelar".
  static void Actualizar(FrmMdi* mdi, const QString& clave, const QString& ruta) {
    QAction* item = mdi->Accion(QStringLiteral("Mnu") + clave);
    QVERIFY2(item && item->isVisible() && item->isEnabled(), qPrintable(clave));
    item->trigger();
    QPointer<FrmAdmAct> v = mdi->Area->findChild<FrmAdmAct*>();
    QVERIFY2(v && v->OpcionVentana == clave, qPrintable(clave));

    if (clave == QLatin1String("AdmActPrp")) respuestasMenu::Elegir(QStringLiteral("MnuPrgP01"));
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY2(!v->VentanaBloqueada, qPrintable(apoyo::TextosMostrados()));
    respuestas::EncolarArchivo(ruta);
    QTest::mouseClick(v->CmdExaminar, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->TxtExa->text(), ruta);
    QCOMPARE(v->TxtFch->text(), kFecha.toString(QStringLiteral("dd/MM/yyyy")));
    // The count is that of the kind's main table (the networks' coordinations).
    const QString principal =
        clave == QLatin1String("AdmActRed") ? QStringLiteral("TblRedes") : apoyo::TablasClaseAct(clave).value(1);
    const int filasPrincipal = apoyo::ContarFilasArchivoAct(ruta, principal);
    QVERIFY(filasPrincipal > 0);
    QCOMPARE(v->TxtNro->text(), QString::number(filasPrincipal));

    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    QVERIFY2(mostrados.size() == 2 && mostrados.at(0).pregunta && mostrados.at(1).texto.startsWith(kExito),
             qPrintable(apoyo::TextosMostrados()));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtExa), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled());
    if (clave == QLatin1String("AdmActPar")) {
      // The update kept each kind's installed date: none before the stage
      // opens, the files' date once every kind is in.
      const QString instalada =
          NivelRestriccion == 0 ? QStringLiteral("01/01/2000") : kFecha.toString(QStringLiteral("dd/MM/yyyy"));
      const Grilla& fechas = *v->VfxRe[3];
      QVERIFY(fechas.Rows() > 1);
      for (int fila = 1; fila < fechas.Rows(); ++fila) {
        QCOMPARE(fechas.TextMatrix(fila, 2), instalada);
      }
    }
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(v.isNull());
  }

  // The facility data from the main menu, as stage 1 asks: "&Nuevo", every
  // field, the PI code `codigo` of the national list, "&Aceptar" answered
  // yes, then "&Cancelar". The department is the one the code begins with.
  static void RegistrarEstablecimiento(FrmMdi* mdi, const QString& codigo) {
    QAction* item = mdi->Accion(QStringLiteral("MnuAdmRegAdm"));
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QPointer<FrmAdmRegAdm> v = mdi->Area->findChild<FrmAdmRegAdm*>();
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    const int departamento = v->CboDep->findData(codigo.left(1));
    QVERIFY2(departamento >= 0, qPrintable(codigo));
    apoyo::Elegir(v->CboDep, v->CboDep->itemText(departamento));
    apoyo::Reescribir(v->TxtCoo, QStringLiteral("RED URBANA"));
    apoyo::Reescribir(v->TxtMun, QStringLiteral("EL ALTO"));
    apoyo::Elegir(v->CboCla, QStringLiteral("C.S."));
    apoyo::Reescribir(v->TxtEst, QStringLiteral("VILLA ADELA"));
    apoyo::Reescribir(v->TxtDir, QStringLiteral("AV. BOLIVIA 12"));
    apoyo::Reescribir(v->TxtTel, QStringLiteral("2845512"));
    apoyo::Elegir(v->CboTip, QStringLiteral("FIM"));
    apoyo::Elegir(v->CboNiv, QStringLiteral("Primer Nivel"));
    apoyo::Reescribir(v->TxtCod, codigo);
    apoyo::Reescribir(v->TxtNom, QStringLiteral("ANA MARIA"));
    apoyo::Reescribir(v->TxtApe, QStringLiteral("QUISPE"));
    apoyo::Reescribir(v->TxtApm, QStringLiteral("MAMANI"));
    apoyo::Reescribir(v->TxtIde, QStringLiteral("4455667"));
    apoyo::Elegir(v->CboExp, v->CboExp->itemText(departamento));
    QVERIFY(v->CboPro->count() > 0 && v->CboCar->count() > 0);
    apoyo::Elegir(v->CboPro, v->CboPro->itemText(0));
    apoyo::Elegir(v->CboCar, v->CboCar->itemText(0));
    apoyo::Reescribir(v->TxtCel, QStringLiteral("71234567"));
    apoyo::Reescribir(v->TxtCor, QStringLiteral("ana@salud.bo"));
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    QVERIFY2(mostrados.size() == 2 && mostrados.at(0).pregunta, qPrintable(apoyo::TextosMostrados()));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(CodigoEstablecimiento, codigo);
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(v.isNull());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    ValoresDeProgramaNuevo();
    bolivia_ = plataforma::FormatoDesdeLocale(QLocale(QStringLiteral("es_BO")));
    plataforma::FijarFormatoEquipo(&bolivia_);
    OlvidarVentanas();
    RegistrarVentanasSistema();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
  }

  void cleanup() {
    const QStringList menus = respuestasMenu::Inesperados();
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    delete FrmMdi::Existente();
    delete FrmAyuMod::Abierta();
    if (FrmOtrMnuLog::Cargada()) FrmOtrMnuLog::Instancia()->CerrarMenu();
    FrmOtrMnuVar::Ventana().CerrarMenu();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<FrmLog*>(w)) delete w;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OlvidarVentanas();
    plataforma::FijarFormatoEquipo(nullptr);
    ValoresDeProgramaNuevo();
    entorno_.Terminar();
    QVERIFY2(menus.isEmpty(), qPrintable(menus.join(QLatin1Char('\n'))));
  }

  void instalacionConLosArchivosDeLaHerramienta() {
    QString error;
    const QStringList rutas =
        apoyo::EscribirJuegoAct(entorno_.Ruta(QStringLiteral("Actualizaciones")), kFecha, kPrograma, &error);
    QVERIFY2(rutas.size() == apoyo::ClavesAct().size(), qPrintable(error));

    PrimerIngreso();
    if (QTest::currentTestFailed()) return;
    FrmMdi* mdi = FrmMdi::Existente();

    // The nine national kinds in the menu's order, parameters first; the
    // last one still missing opens stage 1.
    QStringList nacionales = apoyo::ClavesAct();
    nacionales.removeAll(QStringLiteral("AdmActPrp"));
    QCOMPARE(nacionales.first(), QStringLiteral("AdmActPar"));
    for (const QString& clave : nacionales) {
      Actualizar(mdi, clave, ArchivoDe(rutas, clave));
      if (QTest::currentTestFailed()) return qWarning("al actualizar %s", qPrintable(clave));
      const bool ultima = clave == nacionales.last();
      QVERIFY2(NivelRestriccion == (ultima ? 1 : 0), qPrintable(clave));
    }
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 1")).toInt(), 1);
    CerrarConexion();
    // The main menu of stage 1: the facility data open, the selection not yet.
    QVERIFY(mdi->Habilitada(QStringLiteral("MnuAdmRegAdm")));
    QVERIFY(!mdi->Habilitada(QStringLiteral("MnuSel")));

    // The facility selects the national programme whose services the tool
    // wrote. The selection window is not built yet: the routine that records
    // a programme's selection stands in for it, and the main menu is brought
    // up to date as on closing that window.
    QVERIFY(!ExisteProgramaServicios);
    QVERIFY(AbrirBaseLocal());
    GuardarEstadoPrograma(kPrograma, 1);
    VerificarProgramaServicios();
    CerrarConexion();
    AplicarPerfilMenu();
    Actualizar(mdi, QStringLiteral("AdmActPrp"), ArchivoDe(rutas, QStringLiteral("AdmActPrp")));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(NivelRestriccion, 1);

    // Every list holds what its file brought; every kind is installed with
    // the files' date.
    QVERIFY(AbrirBaseLocal());
    for (const Cuenta& c : kCuentas) {
      const QString ruta = ArchivoDe(rutas, QLatin1String(c.clave));
      const int enArchivo = apoyo::ContarFilasArchivoAct(ruta, QLatin1String(c.tablaArchivo));
      const int locales = FilasLocales(QLatin1String(c.tablaLocal), QString::fromLatin1(c.condicionLocal));
      const QString donde = QStringLiteral("%1 de %2").arg(QLatin1String(c.tablaArchivo), QLatin1String(c.clave));
      QVERIFY2(enArchivo > 0, qPrintable(donde));
      QVERIFY2(locales == enArchivo, qPrintable(donde + QStringLiteral(": %1 de %2").arg(locales).arg(enArchivo)));
    }
    // The suppliers are taken for the facility's department, the first
    // character of its code, which a new installation has not registered
    // yet (the facility data come at stage 1): none of the file's suppliers
    // of every department is taken.
    const QString parametros = ArchivoDe(rutas, QStringLiteral("AdmActPar"));
    QVERIFY(apoyo::ContarFilasArchivoAct(parametros, QStringLiteral("TblProveedores")) > 0);
    QCOMPARE(FilasLocales(QStringLiteral("TblProveedores"), QStringLiteral("ProId > 0")), 0);
    const auto todoInstalado = [] {
      QCOMPARE(ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblActualizaciones WHERE ActFch <> ?"),
                        {kFecha.toString(QStringLiteral("yyyy-MM-dd"))})
                   .toInt(),
               0);
      QCOMPARE(ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblActualizaciones WHERE ActId = ?"), {kPrograma}).toInt(),
               1);
    };
    todoInstalado();
    // A PI code of the national list, of a department with suppliers.
    const QString codigo =
        ValorSql(QStringLiteral("SELECT MIN(EstCod) FROM TblEstablecimientos WHERE EstCod LIKE '2%'")).toString();
    QVERIFY(!codigo.isEmpty());
    CerrarConexion();

    // The road's end: the facility data saved, the parameters file applied
    // once more brings the suppliers of the facility's department, and only
    // those; every kind stays installed with its date.
    RegistrarEstablecimiento(mdi, codigo);
    if (QTest::currentTestFailed()) return;
    Actualizar(mdi, QStringLiteral("AdmActPar"), parametros);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(NivelRestriccion, 1);
    const int delDepartamento = apoyo::ContarFilasArchivoAct(parametros, QStringLiteral("TblProveedores"),
                                                             QStringLiteral("DepCod = ?"), {codigo.left(1)});
    QVERIFY(delDepartamento > 0);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(FilasLocales(QStringLiteral("TblProveedores"), QStringLiteral("ProId > 0")), delDepartamento);
    QCOMPARE(FilasLocales(QStringLiteral("TblProveedores"), QStringLiteral("ProId > 0 AND ProAct = 1 AND ProTip = 2")),
             delDepartamento);
    todoInstalado();
    CerrarConexion();
  }
};

REGISTRAR_PRUEBA(PruebaInstalacionNueva);
#include "tst_instalacion_nueva.moc"
