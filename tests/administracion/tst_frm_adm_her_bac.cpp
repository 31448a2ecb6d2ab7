// The backup window as a person uses it: "&Nuevo" unlocks it, the options
// (or the G and A keys on "&Aceptar") choose saving or restoring;
// "&Aceptar" saves the compacted live database under the name chosen in the
// dialog, asking before an older file of that name is replaced; restoring
// asks once, then the password, then the restore (AbrirBackUp) picks a file,
// checks it, shows its last dates, asks twice and replaces the live
// database, keeping a safety copy of it in Seguridad.
//
// What must hold whatever fails: the live database and an older file of the
// chosen name keep their bytes, no success is shown, and the window stays in
// editing with "&Aceptar" yellow.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "ApoyoAdministracion.h"
#include "apoyo/GeneradorVersiones.h"
#include "apoyo/PaginasSqlite.h"
#include "administracion/BackUpSistema.h"
#include "administracion/FrmAdmHerBac.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivoBase.h"
#include "datos/ArchivosRevisados.h"
#include "datos/ConexionRetenida.h"
#include "datos/Fallas.h"
#include "datos/ImagenBase.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrLog.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::EscribirArchivo;
using apoyo::LeerArchivo;
using apoyo::TextosCuadros;

namespace {

const QString kInformacion =
    "Últimos registros y movimientos:\r\rÚltimo registro en el sistema:  17/05/2024 10:20:30\r"
    "Último movimiento de kardex: 03/05/2024.";
const QString kExito = "La información contenida en el Back Up se abrió correctamente.";

QString ProgramaActual() {
  return QStringLiteral("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);
}

// Alt with the letter, where the keyboard is: the focused control, else the
// active window (a key with neither goes nowhere).
void Alt(Qt::Key tecla) {
  QVERIFY2(QApplication::focusWidget() || QApplication::activeWindow(), "ninguna ventana tiene el teclado");
  QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
}

}  // namespace

class PruebaFrmAdmHerBac : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmHerBac> ventana_;

  FrmAdmHerBac* Abrir() { return ventana_ = apoyo::AbrirPorClave<FrmAdmHerBac>("AdmHerBac"); }

  // Opened, "&Nuevo", and the mode chosen by its key on "&Aceptar".
  FrmAdmHerBac* AbrirEnModo(Qt::Key tecla) {
    FrmAdmHerBac* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    v->CmdAceptar->setFocus();
    QTest::keyClick(v->CmdAceptar, tecla);
    return v;
  }

  // The window left in editing after a stop, "&Aceptar" yellow.
  static void EnEdicion(FrmAdmHerBac* v) {
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
  }

  // The answers of a restore of `archivo` up to its end: the file, the
  // information box, both questions and the closing message.
  static void EncolarRestauracion(const QString& archivo) {
    respuestas::EncolarArchivo(archivo);
    respuestas::Aceptar();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
  }
  static void RestaurarConfirmando(FrmAdmHerBac* v, const QString& archivo) {
    EncolarRestauracion(archivo);
    v->AbrirBackUp();
  }
  // The window opened in the main window's work area and brought, with the
  // keyboard alone (Alt+N, A), to a restore of a backup whose observation
  // reads "RESPALDO", every answer queued: Alt+A on "&Aceptar" starts it.
  void ListaParaRestaurar(FrmMdi** mdi, FrmAdmHerBac** ventana) {
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    *mdi = FrmMdi::Instancia();
    apoyo::MostrarActiva(*mdi);
    OpcionActual = "AdmHerBac";
    ventana_ = qobject_cast<FrmAdmHerBac*>(AbrirVentana(OpcionActual));
    FrmAdmHerBac* v = ventana_;
    QVERIFY(v && (*mdi)->isAncestorOf(v));
    QTRY_VERIFY(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()));
    Alt(Qt::Key_N);
    QTRY_VERIFY(v->CmdAceptar->hasFocus());
    QTest::keyClick(v->CmdAceptar, Qt::Key_A);
    QVERIFY(v->OptAbr->isChecked());
    respuestas::Si();  // ¿Esta seguro que desea abrir un Back Up…?
    EncolarRestauracion(archivo);
    ResponderContrasena();
    *ventana = v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    BaseParaRespaldo();
  }
  void cleanup() {
    entorno_.Terminar(ventana_);
    delete FrmMdi::Existente();
  }

  // The name proposed for a backup, from the last use and the facility code.
  void nombresPropuestos_data() {
    QTest::addColumn<QDateTime>("ultimoUso");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nombre");
    const QString hoy = QDate::currentDate().toString("yyyy-MM-dd");
    QTest::newRow("registrado") << QDateTime(QDate(2024, 5, 17), QTime(10, 20)) << "123456"
                                << "2024-05-17_ES-123456";
    QTest::newRow("sin uso") << QDateTime() << "123456" << hoy + "_ES-0";
    QTest::newRow("fecha cero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << "123456" << hoy + "_ES-0";
    QTest::newRow("sin establecimiento") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << ""
                                         << "2000-01-01_ES-";
  }
  void nombresPropuestos() {
    QFETCH(QDateTime, ultimoUso);
    QFETCH(QString, codigo);
    QFETCH(QString, nombre);
    QCOMPARE(NombreBackUp(ultimoUso, codigo), nombre);
  }

  // The save dialog as the window sets it up: its title, filter and the name
  // it proposes from the last use and the code freshly read (a cancelled
  // dialog leaves the window in editing).
  void dialogoDeGuardar_data() {
    QTest::addColumn<QString>("ultimoUso");
    QTest::addColumn<QString>("propuesta");
    QTest::newRow("último uso") << "2024-05-17 10:20:30"
                                << "2024-05-17_ES-123456";
    QTest::newRow("sin último uso") << "" << QDate::currentDate().toString("yyyy-MM-dd") + "_ES-0";
  }
  void dialogoDeGuardar() {
    QFETCH(QString, ultimoUso);
    QFETCH(QString, propuesta);
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_G);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblAdministrativos SET AdmUlt = ?", {ultimoUso.isEmpty() ? QVariant() : QVariant(ultimoUso)});
    CerrarConexion();
    respuestas::EncolarArchivo(QString());
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Dialogos().size(), 1);
    const plataforma::Dialogo d = respuestas::Dialogos().first();
    QCOMPARE(d.titulo, QString("Guardar Back Up (Sistema TALVO)"));
    QCOMPARE(d.filtro, QString("Back Up Sistema TALVO (*.tlv)"));
    QCOMPARE(d.propuesta, propuesta);
    EnEdicion(v);
    respuestas::EncolarArchivo(QString());
    v->AbrirBackUp();
    QCOMPARE(respuestas::Dialogos().last().titulo, QString("Abrir Back Up (Sistema TALVO)"));
    QCOMPARE(respuestas::Dialogos().last().propuesta, QString());
    EnEdicion(v);
  }

  // Locked at load; "&Nuevo" unlocks; G and A on "&Aceptar" (also with
  // Shift) choose the mode and its prompt, other keys nothing; "&Aceptar"
  // without a mode only warns.
  void modosYTeclas() {
    FrmAdmHerBac* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Back Up (Sistema TALVO)"));
    QVERIFY(v->LblTex1->text().startsWith("Esta opción le permite realizar Back Up (Copia de seguridad)"));
    QVERIFY(v->LblTex2->text().endsWith("en la creación de un Back Up."));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->OptGua->isEnabled() && !v->OptAbr->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->TxtGua), colores::SombraBoton);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(!v->VentanaBloqueada && !v->CmdNuevo->isEnabled() && v->OptGua->isEnabled());
    QCOMPARE(ColorFondo(v->TxtAbr), colores::Blanco);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Seleciones una opción de Back Up."});
    v->CmdAceptar->setFocus();
    QTest::keyClick(v->CmdAceptar, Qt::Key_G, Qt::ShiftModifier);
    QVERIFY(v->OptGua->isChecked() && !v->OptAbr->isChecked());
    QCOMPARE(v->TxtGua->text(), QString("Guardar un archivo de respaldo (*.tlv)"));
    QCOMPARE(ColorFondo(v->TxtGua), colores::Amarillo);
    QTest::keyClick(v->CmdAceptar, Qt::Key_A);
    QVERIFY(v->OptAbr->isChecked() && !v->OptGua->isChecked());
    QCOMPARE(v->TxtAbr->text(), QString("Abrir un archivo de respaldo (*.tlv)"));
    QCOMPARE(v->TxtGua->text(), QString());
    QCOMPARE(ColorFondo(v->TxtGua), colores::Blanco);
    QTest::keyClick(v->CmdAceptar, Qt::Key_X);
    QVERIFY(v->OptAbr->isChecked());
    // A click on the option's caption.
    QTest::mouseClick(v->OptGua, Qt::LeftButton, {}, QPoint(30, v->OptGua->height() / 2));
    QVERIFY(v->OptGua->isChecked() && !v->OptAbr->isChecked());
    QVERIFY(v->CmdAceptar->hasFocus());
  }

  // Saving: the file equals the live database after its compaction; an
  // older file of the name is replaced only when the user agrees.
  void guardaBackUp_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("nuevo") << "nuevo";
    QTest::newRow("reemplazo aceptado") << "aceptado";
    QTest::newRow("reemplazo rechazado") << "rechazado";
    QTest::newRow("diálogo cancelado") << "cancelado";
  }
  void guardaBackUp() {
    QFETCH(QString, caso);
    const QString elegido = entorno_.Ruta("2024-05-17_ES-123456");
    if (caso == "aceptado" || caso == "rechazado") EscribirArchivo(elegido, "antiguo");
    const QStringList volcado = apoyo::VolcadoBase();
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_G);
    respuestas::EncolarArchivo(caso == "cancelado" ? QString() : elegido);
    if (caso == "aceptado") respuestas::Si();
    if (caso == "rechazado") respuestas::No();
    if (caso == "nuevo" || caso == "aceptado") respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Pendientes(), 0);
    QCOMPARE(apoyo::VolcadoBase(), volcado);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    if (caso == "nuevo" || caso == "aceptado") {
      QCOMPARE(textos.last(), QString("El Back Up se guardó correctamente."));
      QCOMPARE(LeerArchivo(elegido), LeerArchivo(RutaBaseLocal()));
      QCOMPARE(v->TxtGua->text(), QString("Back Up Guardado."));
      QCOMPARE(ColorFondo(v->TxtAbr), colores::Cian);
      QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
      // The test platform activates every window it shows, the progress
      // window too when the save takes long enough for it to be painted;
      // the window's activation then comes back through the event loop.
      QTRY_VERIFY(v->CmdCancelar->hasFocus());
    } else {
      EnEdicion(v);
      QCOMPARE(QFile::exists(elegido), caso == "rechazado");
      if (caso == "rechazado") QCOMPARE(LeerArchivo(elegido), QByteArray("antiguo"));
    }
    if (caso == "aceptado" || caso == "rechazado") {
      QCOMPARE(textos.first(), QString("Exite un Back Up con el mismo nombre.\r(2024-05-17_ES-123456)\r"
                                       "¿Desea remplazar el Back Up existente?"));
    }
    QCOMPARE(QDir(entorno_.Carpeta()).entryList(QStringList{".*imagen", "*Tem.db"}, QDir::Files | QDir::Hidden),
             QStringList());
  }

  // A failure at any file step of the saving: the older file and the live
  // database keep their bytes, the step is named, no success is shown.
  void fallaAlGuardar_data() {
    QTest::addColumn<int>("paso");
    QTest::newRow("compactación") << int(PasoArchivo::Compactacion);
    QTest::newRow("copia") << int(PasoArchivo::Copia);
    QTest::newRow("comprobación") << int(PasoArchivo::Prueba);
    QTest::newRow("reemplazo") << int(PasoArchivo::Renombre);
  }
  void fallaAlGuardar() {
    QFETCH(int, paso);
    const QString elegido = entorno_.Ruta("respaldo.tlv");
    EscribirArchivo(elegido, "antiguo");
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    FijarFallaPaso([paso](PasoArchivo p, const QString&) { return int(p) == paso; });
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_G);
    respuestas::EncolarArchivo(elegido);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const QString texto = respuestas::Mostrados().last().texto;
    QVERIFY2(texto.startsWith("El Back Up no se guardó: falló " + NombrePaso(PasoArchivo(paso)) + "."),
             qPrintable(texto));
    QVERIFY(
        texto.endsWith("La información del Sistema TALVO no se modificó.\rEl archivo respaldo.tlv existente se "
                       "conservó sin cambios."));
    QCOMPARE(LeerArchivo(elegido), QByteArray("antiguo"));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QVERIFY(v->TxtGua->text() != "Back Up Guardado.");
    EnEdicion(v);
  }

  // With the main window maximised the shared connection stays open between
  // units of work, and a writer died inside a transaction on the live
  // database: the backup still closes the database, settles it and holds
  // what was committed.
  void guardaConBaseAbiertaYTrasChoque() {
    FijarLectorEstadoVentana([] { return 2; });
    fallas::Escritura escritura;
    escritura.confirmadas = {"UPDATE TblObservaciones SET ObsTxt = 'CONFIRMADA' WHERE ObsId = 1"};
    escritura.pendientes = fallas::TransaccionGrande("UPDATE TblObservaciones SET ObsTxt = 'A MEDIAS'");
    QVERIFY(fallas::EscribirYMorir(RutaBaseLocal(), escritura));
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_G);
    QVERIFY(ConexionActiva.isOpen());
    const QString elegido = entorno_.Ruta("respaldo.tlv");
    respuestas::EncolarArchivo(elegido);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"El Back Up se guardó correctamente."});
    QCOMPARE(apoyo::ValorArchivo(elegido, "SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1"),
             QString("CONFIRMADA"));
    QCOMPARE(LeerArchivo(elegido), LeerArchivo(RutaBaseLocal()));
  }

  // "&Cancelar" in editing locks the window and keeps it open; locked (at
  // load or after a save) it re-applies the stage's menu and closes, then
  // warns of a missing national update.
  void cancelar() {
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada && v->isVisible());
    QVERIFY(!v->OptAbr->isChecked() && !v->OptAbr->isEnabled() && v->CmdNuevo->isEnabled());
    QCOMPARE(v->TxtAbr->text(), QString());
    QCOMPARE(ColorFondo(v->TxtAbr), colores::SombraBoton);
    QVERIFY(entorno_.principal.llamadas.isEmpty());
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblActualizaciones",
                 {{"ActId", 1}, {"ActNom", "MEDICAMENTOS"}, {"ActFch", "2024-06-01"}, {"ActAct", "2024-01-01"}});
    CerrarConexion();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(entorno_.principal.llamadas, QStringList{"Sexta"});
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             QStringList{"¡El Sistema TALVO no tiene las actualizaciones necesarias para su correcto funcionamiento!"
                         "\r\rVea actualizaciones en:\rAdministración > Acerca del Sistema TALVO o presione (F11)."});
    QTRY_VERIFY(!ventana_ || !ventana_->isVisible());
  }

  // The restore of a backup of the live version, from another facility: the
  // information box, both questions, the safety copy of the replaced
  // database, the program version stamped, the facility's values re-read.
  void restauraVersionViva() {
    const QString archivo = entorno_.Ruta("otro.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'",
                            "UPDATE TblAdministrativos SET AdmCod = '999', AdmVSi = '0.9.0'"});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{kInformacion, "¿Desea abrir la información contenida en este Back Up?\r(otro.tlv).",
                          "La información actual del Sistema TALVO será remplazada con el Back Up que intenta abrir."
                          "\r¿Esta totalmente seguro de abrir la información contenida en este Back Up?\r(otro.tlv).",
                          kExito}));
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT AdmVSi || '/' || AdmVer FROM TblAdministrativos"),
             ProgramaActual() + "/1");
    QCOMPARE(CodigoEstablecimiento, QString("999"));
    QCOMPARE(VersionSistema, ProgramaActual());
    QCOMPARE(UsuarioActual, 1LL);
    QCOMPARE(v->TxtAbr->text(), QString("Back Up Abierto."));
    QCOMPARE(ColorFondo(v->TxtGua), colores::Cian);
    const QStringList copias = CopiasSeguridad();
    QCOMPARE(copias.size(), 1);
    QVERIFY2(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d_ES-123456_bdSeg\\.tlv$").match(copias[0]).hasMatch(),
        qPrintable(copias[0]));
    QCOMPARE(LeerArchivo(CarpetaSeguridad() + "/" + copias[0]), viva);
    QVERIFY(!QFile::exists(RutaImagenTemporal(RutaBaseLocal())));
    // The database it replaced was kept only until the restored one was
    // read back: neither it nor a companion of it is left, so the next
    // start finds no restore to finish and says nothing.
    for (const QString& resto : QStringList{RutaBaseAnterior()} + CompanerosBase(RutaBaseAnterior()))
      QVERIFY2(!QFile::exists(resto), qPrintable(resto));
    const int mostrados = respuestas::Mostrados().size();
    OlvidarProbadas();
    OlvidarAperturas();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    QCOMPARE(respuestas::Mostrados().size(), mostrados);
  }

  // A backup saved by this window and chosen again for a restore: its length
  // and bytes match the record written when it was saved, so the gate does
  // not check every page and index a second time; the same file with one
  // byte changed (its length kept), or a backup from elsewhere, is checked
  // in full, and refused when that check finds damage. Throughout, the
  // progress window says what is being done, and is gone at the end.
  void restauraCopiaPropia_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<bool>("aceptado");
    QTest::newRow("la guardada") << "propia" << false << true;
    QTest::newRow("un byte cambiado, sana") << "cambiada" << true << true;
    QTest::newRow("un byte cambiado, dañada") << "danada" << true << false;
    QTest::newRow("de otro lugar") << "ajena" << true << true;
  }
  void restauraCopiaPropia() {
    QFETCH(QString, caso);
    QFETCH(bool, completo);
    QFETCH(bool, aceptado);
    QStringList titulos;
    FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
    progreso.setWindowTitle(QString());
    const auto conexion =
        connect(&progreso, &QWidget::windowTitleChanged, this, [&](const QString& t) { titulos << t; });
    const QString archivo = entorno_.Ruta("2024-05-17_ES-123456.tlv");
    FrmAdmHerBac* v = nullptr;
    if (caso == "ajena") {
      CrearRespaldo(archivo);
      v = AbrirEnModo(Qt::Key_A);
    } else {
      v = AbrirEnModo(Qt::Key_G);
      respuestas::EncolarArchivo(archivo);
      respuestas::Aceptar();
      QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      QCOMPARE(respuestas::Pendientes(), 0);
      QVERIFY(QFile::exists(RutaRegistroCopias()));
      QCOMPARE(titulos, QStringList{"Guardando el Back Up..."});
      QFile f(archivo);
      QVERIFY(f.open(QIODevice::ReadWrite));
      const qint64 largo = f.size();
      if (caso == "cambiada") {
        // The last byte of the header's user version: the file stays sound.
        QVERIFY(f.seek(63));
        QVERIFY(f.putChar(char(7)));
      } else if (caso == "danada") {
        // The type of the observations' page: no valid page has it.
        const QList<int> paginas = apoyo::PaginasDeTabla(archivo, "TblObservaciones");
        QVERIFY(!paginas.isEmpty() && paginas[0] > 1);
        QVERIFY(f.seek(qint64(paginas[0] - 1) * fallas::TamanoPagina(archivo)));
        QVERIFY(f.putChar(char(1)));
      }
      f.close();
      QCOMPARE(QFileInfo(archivo).size(), largo);
      respuestas::Limpiar();
      titulos.clear();
      QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
      v->CmdAceptar->setFocus();
      QTest::keyClick(v->CmdAceptar, Qt::Key_A);
    }
    // The time a person takes before choosing the file (a file changed in
    // the same tick of the clock is never taken for unchanged).
    {
      QFile f(archivo);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const int antes = ChequeosCompletosArchivoAjeno();
    if (aceptado) {
      EncolarRestauracion(archivo);
    } else {
      respuestas::EncolarArchivo(archivo);
      respuestas::Aceptar();
    }
    v->AbrirBackUp();
    disconnect(conexion);
    QCOMPARE(respuestas::Pendientes(), 0);
    QCOMPARE(ChequeosCompletosArchivoAjeno() - antes, completo ? 1 : 0);
    QVERIFY(!progreso.isVisible());
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    if (aceptado) {
      QCOMPARE(textos.last(), kExito);
      QCOMPARE(titulos, (QStringList{"Revisando el Back Up...", "Abriendo el Back Up..."}));
    } else {
      QVERIFY2(textos.first().startsWith("El archivo no es valido o esta dañado.\r(2024-05-17_ES-123456.tlv)."),
               qPrintable(textos.first()));
      QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
      QCOMPARE(titulos, QStringList{"Revisando el Back Up..."});
    }
  }

  // A backup of data version 19 is taken and stamped as the current layout.
  void restauraVersion19() {
    const QString archivo = entorno_.Ruta("antiguo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblAdministrativos SET AdmVer = 19, AdmVSi = '0.5'",
                            "UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    VersionSistema.clear();
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    QCOMPARE(respuestas::Mostrados().last().texto, kExito);
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT AdmVer || '/' || AdmVSi FROM TblAdministrativos"),
             QString("1/1.1.1"));
    QCOMPARE(VersionDatos, 1);
    QCOMPARE(VersionSistema, QString("1.1.1"));
    QCOMPARE(Observacion(), QString("RESPALDO"));
  }

  // A backup whose kept sums are gone or out of step with its ledger, and
  // whose lot is marked inactive with a balance of 10 - 5 = 5: the restored
  // database holds every kept table equal to its ledger and the lot active,
  // before anything reads it.
  void restauraSumasDelKardex_data() {
    QTest::addColumn<QStringList>("cambios");
    QTest::newRow("tabla ausente") << QStringList{"DROP TABLE TblSaldoKardex"};
    QTest::newRow("tabla desfasada") << QStringList{"UPDATE TblSaldoKardex SET SkrSdo = SkrSdo + 7"};
    QTest::newRow("control ausente") << QStringList{"DELETE FROM TblKardexControl"};
    // Three units of the lot moved to the other row of the kept table: the
    // totals and the rows' counts stay as the ledger's.
    QTest::newRow("saldos de dos lotes cambiados entre sí")
        << QStringList{"UPDATE TblSaldoKardex SET SkrSdo = CASE LotId WHEN 1 THEN SkrSdo - 3 ELSE SkrSdo + 3 END"};
  }
  void restauraSumasDelKardex() {
    QFETCH(QStringList, cambios);
    const QString archivo = entorno_.Ruta("sumas.tlv");
    CrearRespaldo(archivo, QStringList{"INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) "
                                       "VALUES (1, 'A1', '2026-02-28', '10,50', 0)",
                                       "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovSal, "
                                       "MovFch) VALUES (2, 4, 1, 0, 1, 10, 0, '2024-04-01'), "
                                       "(3, 4, 1, 0, 1, 0, 5, '2024-04-02')"} +
                               cambios);
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    QCOMPARE(respuestas::Mostrados().last().texto, kExito);
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT count(*) FROM TblSaldoKardex"), QString("2"));
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(RutaBaseLocal()), QString());
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT SkrSdo FROM TblSaldoKardex WHERE LotId = 1"), QString("5"));
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(),
                                 "SELECT KctFil || ':' || KctUlt || ':' || KctSdo "
                                 "FROM TblKardexControl WHERE KctTab = 'TblMovimiento'"),
             QString("3:3:10"));
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT LotAct FROM TblLotes WHERE LotId = 1"), QString("1"));
  }

  // Files refused before any question: nothing is copied, the live database
  // keeps its bytes, no safety copy, the window stays in editing. A file the
  // gate of outside files refuses says why after the message: among them
  // backups the program could not use, whose layout is not the program's
  // though their marker and version are.
  void rechazados_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    const QString invalido = "El archivo no es valido o esta dañado.\r(%1).";
    const QString danado = "El Back Up que intenta abrir esta dañado\r(%1).";
    const QString otraClase = invalido + "\r\rEl archivo %1 no es un archivo del Sistema TALVO de esta clase: ";
    QTest::newRow("versión 0") << "version0" << danado;
    QTest::newRow("sin establecimiento") << "sinfila" << danado;
    QTest::newRow("versión 18") << "version18"
                                << "El Back Up que intenta abrir no corresponde a una versión que pueda ser "
                                   "actualizada por el Sistema TALVO.\r(%1).";
    QTest::newRow("sin TblMovimientoBot") << "sinbot" << otraClase + "no tiene la tabla TblMovimientoBot.";
    QTest::newRow("Jet") << "jet" << otraClase + "no tiene la tabla TblMovimientoBot.";
    QTest::newRow("cortado") << "cortado"
                             << invalido +
                                    "\r\rEl archivo %1 está incompleto: su tamaño (%2 bytes) no es un número "
                                    "entero de páginas de %3 bytes.";
    QTest::newRow("texto") << "texto" << invalido + "\r\rEl archivo %1 no es una base de datos.";
    QTest::newRow("solo el marcador y el establecimiento")
        << "solomarca" << otraClase + "no tiene la tabla TblResponsables.";
    QTest::newRow("TblMovimiento de dos columnas")
        << "movimiento2" << otraClase + "la tabla TblMovimiento no tiene la columna MvsId.";
    QTest::newRow("una columna renombrada")
        << "seldis" << otraClase + "la tabla TblSeleccion no tiene la columna SelDis.";
    QTest::newRow("versión 16 con el sello 19")
        << "version16" << otraClase + "la tabla TblAdministrativos no tiene la columna AdmCpu.";
    // A constraint its rows break: the opening of the live database would
    // call it damaged.
    QTest::newRow("restricción que sus filas no cumplen")
        << "check"
        << invalido + "\r\rEl archivo %1 no es válido: la tabla TblUsuarios tiene filas que no cumplen sus "
                      "restricciones.";
    // Quantities whose kept sums would not fit SQLite's whole numbers: the
    // restore would fail once both questions were answered.
    QTest::newRow("cantidades que no caben en los saldos")
        << "cantidades"
        << invalido + "\r\rEl archivo %1 no es válido: las cantidades de la tabla TblMovimiento suman más de lo que "
                      "el Sistema TALVO puede guardar (saldos del kardex).";
    // A whole number that the layout's REAL column would round: the restore
    // would keep it rounded without a word.
    QTest::newRow("entero que el diseño redondearía")
        << "redondeo"
        << invalido + "\r\rEl archivo %1 no es válido: la tabla TblMovimientoBot tiene en la columna MvbSdo el valor "
                      "9007199254740993, que el Sistema TALVO no puede guardar sin redondearlo.";
    // A check that calls a function of another program's.
    QTest::newRow("función desconocida")
        << "funcion" << invalido + "\r\rEl archivo %1 no es válido: usa una función (nada) que el Sistema TALVO no "
                                  "conoce.";
    QTest::newRow("diario al lado")
        << "diario"
        << invalido +
               "\r\rEl archivo %1 no se puede leer: a su lado quedó un diario de cambios sin terminar "
               "(%1-journal o %1-wal), y leerlo modificaría el archivo. Cópielo de nuevo desde su origen, "
               "sin ese diario.";
  }
  void rechazados() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QString archivo = entorno_.Ruta("respaldo.tlv");
    if (caso == "version0") CrearRespaldo(archivo, {"UPDATE TblAdministrativos SET AdmVer = 0"});
    if (caso == "sinfila") CrearRespaldo(archivo, {"DELETE FROM TblAdministrativos"});
    if (caso == "version18") CrearRespaldo(archivo, {"UPDATE TblAdministrativos SET AdmVer = 18"});
    if (caso == "sinbot") CrearRespaldo(archivo, {"DROP TABLE TblMovimientoBot"});
    if (caso == "jet") archivo = apoyo::CarpetaFixturesJet() + "/V2000-test.mdb";
    if (caso == "cortado") {
      CrearRespaldo(archivo);
      const qint64 largo = QFile(archivo).size() - fallas::TamanoPagina(archivo) - 100;
      mensaje = mensaje.arg(QStringLiteral("%1"), QString::number(largo), QString::number(fallas::TamanoPagina(archivo)));
      fallas::Recortar(archivo, largo);
    }
    if (caso == "texto") EscribirArchivo(archivo, "no es una base de datos");
    if (caso == "solomarca") {
      QStringList borrar;
      LiberarConexion();
      const QString tablas =
          apoyo::ValorArchivo(RutaBaseLocal(),
                              "SELECT group_concat(name, '|') FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                              "('TblMovimientoBot', 'TblAdministrativos') AND name NOT LIKE 'sqlite%'");
      for (const QString& t : tablas.split('|')) borrar << "DROP TABLE " + t;
      CrearRespaldo(archivo, borrar);
    }
    if (caso == "movimiento2") {
      CrearRespaldo(archivo, {"DROP TABLE TblMovimiento", "CREATE TABLE TblMovimiento (MovId INTEGER, SelId INTEGER)"});
    }
    if (caso == "seldis") CrearRespaldo(archivo, {"ALTER TABLE TblSeleccion RENAME COLUMN SelDis TO SelDiz"});
    if (caso == "version16") {
      QString error;
      QVERIFY2(apoyo::CrearArchivoVersion(archivo, 16, &error), qPrintable(error));
      apoyo::EjecutarEnArchivo(archivo, QStringList{"INSERT INTO TblAdministrativos (AdmCod, AdmVer) SELECT '1', 19 "
                                                    "WHERE NOT EXISTS (SELECT 1 FROM TblAdministrativos)",
                                                    "UPDATE TblAdministrativos SET AdmVer = 19"});
    }
    if (caso == "diario") {
      CrearRespaldo(archivo);
      QVERIFY(apoyo::DejarCambiosPendientes(archivo, "UPDATE TblObservaciones SET ObsTxt = 'OTRA'", false));
    }
    if (caso == "cantidades") {
      CrearRespaldo(archivo, {"INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) VALUES "
                              "(2, 4, 1, 0, 1, 9223372036854775807, '2024-04-01'), "
                              "(3, 4, 1, 0, 1, 9223372036854775807, '2024-04-02')"});
    }
    if (caso == "redondeo") {
      CrearRespaldo(archivo, {"PRAGMA writable_schema = ON",
                              "UPDATE sqlite_master SET sql = replace(sql, 'MvbSdo REAL', 'MvbSdo INTEGER') "
                              "WHERE name = 'TblMovimientoBot'",
                              "PRAGMA writable_schema = RESET",
                              "INSERT INTO TblMovimientoBot (MvbId, BqsId, SelId, FinId, PrgId, LotId, MvbSdo) "
                              "VALUES (1, 1, 4, 1, 0, 1, 9007199254740993)"});
    }
    if (caso == "funcion") {
      CrearRespaldo(archivo, {"PRAGMA writable_schema = ON",
                              "UPDATE sqlite_master SET sql = replace(sql, 'UsuNom TEXT', "
                              "'UsuNom TEXT CHECK (nada(UsuNom) IS NOT NULL)') WHERE name = 'TblUsuarios'"});
    }
    if (caso == "check") {
      CrearRespaldo(archivo, {"PRAGMA writable_schema = ON",
                              "UPDATE sqlite_master SET sql = replace(sql, 'UsuNom TEXT', 'UsuNom TEXT CHECK (0)') "
                              "WHERE name = 'TblUsuarios'"});
    }
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const QByteArray elegido = LeerArchivo(archivo);
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    respuestas::EncolarArchivo(archivo);
    respuestas::Aceptar();
    v->AbrirBackUp();
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{mensaje.arg(QFileInfo(archivo).fileName())});
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(LeerArchivo(archivo), elegido);
    QVERIFY(!QDir(CarpetaSeguridad()).exists());
    QVERIFY(!ConexionActiva.isOpen());
    EnEdicion(v);
  }

  // A backup that passes every check but cannot be used once it is the
  // live database (nobody could enter it) is not left in place: the restore
  // is undone, the database it replaced is back byte for byte, with the
  // values in memory, and the message says so. The same when the chosen
  // file is itself a safety copy, of which no new safety copy is made.
  void restauracionDeshecha_data() {
    QTest::addColumn<bool>("deSeguridad");
    QTest::newRow("un Back Up") << false;
    QTest::newRow("una copia de seguridad") << true;
  }
  void restauracionDeshecha() {
    QFETCH(bool, deSeguridad);
    QDir().mkpath(CarpetaSeguridad());
    const QString archivo =
        deSeguridad ? CarpetaSeguridad() + "/2024-05-17_10-30_ES-123456_bdSeg.tlv" : entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"DELETE FROM TblUsuarios WHERE UsuId > 0", "UPDATE TblAdministrativos SET AdmCod = '999'",
                            "UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const QStringList copiasAntes = CopiasSeguridad();
    CodigoEstablecimiento = "123456";
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    EncolarRestauracion(archivo);
    v->AbrirBackUp();
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QVERIFY(!textos.contains(kExito));
    QCOMPARE(textos.last(),
             QString("La información del Back Up no se pudo leer después de abrirla:\r\rNo tiene ningún usuario con "
                     "el que se pueda ingresar al Sistema TALVO.\r\rSe deshizo la apertura del Back Up: el Sistema "
                     "TALVO tiene otra vez la información que tenía antes."));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(Observacion(), QString("VIVA"));
    QCOMPARE(CodigoEstablecimiento, QString("123456"));
    QCOMPARE(UsuarioActual, 1LL);
    QCOMPARE(CopiasSeguridad().size(), copiasAntes.size() + (deSeguridad ? 0 : 1));
    QVERIFY(!QFile::exists(RutaBaseAnterior()));
    QVERIFY(!QFile::exists(RutaImagenTemporal(RutaBaseLocal())));
    QVERIFY(v->TxtAbr->text() != "Back Up Abierto.");
    EnEdicion(v);
  }

  // The undo itself failing: the database the restore replaced is set aside
  // under a name that no start removes, and the message names it, and the
  // safety copy only when this restore wrote one (a safety copy restored
  // writes none), and says that the next start puts it back.
  void deshacerFallido_data() { restauracionDeshecha_data(); }
  void deshacerFallido() {
    QFETCH(bool, deSeguridad);
    QDir().mkpath(CarpetaSeguridad());
    const QString archivo =
        deSeguridad ? CarpetaSeguridad() + "/2024-05-17_10-30_ES-123456_bdSeg.tlv" : entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"DELETE FROM TblUsuarios WHERE UsuId > 0"});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const QStringList copiasAntes = CopiasSeguridad();
    // The second rename onto the live database is the undo's.
    int renombres = 0;
    FijarFallaPaso([&renombres](PasoArchivo p, const QString& ruta) {
      return p == PasoArchivo::Renombre && ruta == RutaBaseLocal() && ++renombres == 2;
    });
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    EncolarRestauracion(archivo);
    // The refused database stays live until the next start puts the
    // previous data back: the program ends rather than write into it.
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, v->AbrirBackUp());
    FijarFallaPaso({});
    const QStringList apartadas =
        QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.anterior-*.db"}, QDir::Files | QDir::Hidden);
    QCOMPARE(apartadas.size(), 1);
    const QString apartada = QDir::toNativeSeparators(entorno_.Ruta(apartadas[0]));
    QCOMPARE(LeerArchivo(entorno_.Ruta(apartadas[0])), viva);
    QString donde = "La información anterior del Sistema TALVO está en el archivo " + apartada;
    const QStringList copias = CopiasSeguridad();
    if (!deSeguridad) {
      QCOMPARE(copias.size(), copiasAntes.size() + 1);
      QString nueva;
      for (const QString& c : copias)
        if (!copiasAntes.contains(c)) nueva = c;
      donde += " y en la copia de seguridad " + nueva + " de la carpeta Seguridad";
    } else {
      QCOMPARE(copias, copiasAntes);
    }
    QVERIFY2(respuestas::Mostrados().last().texto.endsWith(
                 donde + ". El Sistema TALVO volverá a intentar ponerla en uso la próxima vez que se abra.\r\r"
                         "El Sistema TALVO se cerrará."),
             qPrintable(respuestas::Mostrados().last().texto));
    QVERIFY(!QFile::exists(RutaBaseAnterior()));
  }

  // A No at either question: nothing copied, no safety copy.
  void respuestaNo_data() {
    QTest::addColumn<int>("siAntes");
    QTest::newRow("primera") << 0;
    QTest::newRow("segunda") << 1;
  }
  void respuestaNo() {
    QFETCH(int, siAntes);
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    respuestas::EncolarArchivo(archivo);
    respuestas::Aceptar();
    for (int i = 0; i < siAntes; ++i) respuestas::Si();
    respuestas::No();
    v->AbrirBackUp();
    QCOMPARE(respuestas::Mostrados().size(), 2 + siAntes);
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QVERIFY(!QDir(CarpetaSeguridad()).exists());
    EnEdicion(v);
  }

  // A safety copy is restored after its own two questions and leaves no new
  // safety copy.
  void restauraCopiaDeSeguridad() {
    QVERIFY(QDir().mkpath(CarpetaSeguridad()));
    const QString archivo = CarpetaSeguridad() + "/2024-05-17_10-30_ES-123456_bdSeg.tlv";
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'SEGURIDAD'"});
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    const QString nombre = "\r(2024-05-17_10-30_ES-123456_bdSeg.tlv).";
    QCOMPARE(
        TextosCuadros(respuestas::Mostrados()).mid(1, 2),
        (QStringList{"¿Desea restaurar el Sistema TALVO con el Back Up de seguridad?" + nombre,
                     "¿Esta totalmente seguro de restaurar el Sistema TALVO con el Back Up de seguridad?" + nombre}));
    QCOMPARE(Observacion(), QString("SEGURIDAD"));
    QCOMPARE(CopiasSeguridad(), QStringList{"2024-05-17_10-30_ES-123456_bdSeg.tlv"});
    QVERIFY(!EsCopiaSeguridad(CarpetaSeguridad() + "/x_BDSEG.tlv"));
    QVERIFY(!EsCopiaSeguridad(CarpetaSeguridad() + "/x_bdSeg.tlv.bak"));
  }

  // Two restores within one minute: the second safety copy takes "-2" and
  // the first is kept.
  void dosRestauracionesEnUnMinuto() {
    if (QTime::currentTime().second() >= 50) QTest::qWait((61 - QTime::currentTime().second()) * 1000);
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    const QByteArray primera = LeerArchivo(RutaBaseLocal());
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    const QByteArray segunda = LeerArchivo(RutaBaseLocal());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    RestaurarConfirmando(v, archivo);
    QStringList copias = CopiasSeguridad();
    QCOMPARE(copias.size(), 2);
    // The first one written is the one without "-2".
    if (copias[0].endsWith("-2_bdSeg.tlv")) copias.swapItemsAt(0, 1);
    QCOMPARE(copias[1], QString(copias[0]).replace("_bdSeg.tlv", "-2_bdSeg.tlv"));
    QCOMPARE(LeerArchivo(CarpetaSeguridad() + "/" + copias[0]), primera);
    QCOMPARE(LeerArchivo(CarpetaSeguridad() + "/" + copias[1]), segunda);
  }

  // The user after a restore: found by name (case aside) under the backup's
  // key; missing from the backup, or the built-in account, is asked to log
  // in again after the success message rather than switched silently to
  // another user.
  void usuarioTrasRestaurar_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("encontrado") << "encontrado";
    QTest::newRow("no encontrado") << "ausente";
    QTest::newRow("cuenta integrada") << "integrada";
  }
  void usuarioTrasRestaurar() {
    QFETCH(QString, caso);
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {caso == "encontrado" ? "UPDATE TblUsuarios SET UsuId = 7, UsuNom = 'ana' WHERE UsuId = 1"
                                                 : "UPDATE TblUsuarios SET UsuNom = 'LUIS' WHERE UsuId = 1"});
    if (caso == "integrada") {
      UsuarioActual = 0;
      NombreUsuario = "TALVO";
    }
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    if (caso == "encontrado") {
      RestaurarConfirmando(v, archivo);
      QCOMPARE(UsuarioActual, 7LL);
      QCOMPARE(NombreUsuario, QString("ana"));
      return;
    }
    EncolarRestauracion(archivo);
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, v->AbrirBackUp());
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.at(textos.size() - 2), kExito);
    QCOMPARE(textos.last(),
             QString("Por favor ingrese nuevamente al Sistema TALVO con un usuario de la información restaurada."));
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT UsuNom FROM TblUsuarios WHERE UsuId = 1"), QString("LUIS"));
  }

  // A failure at any file step of the restore (the check of the new
  // database, the safety copy, the rename) leaves the live database byte for
  // byte, no success, and the window in editing. (The chosen file is read
  // once, at its reading, by the gate: a failure there is a refusal.)
  void fallaAlRestaurar_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("comprobación") << "comprobación";
    QTest::newRow("copia de seguridad") << "seguridad";
    QTest::newRow("reemplazo") << "reemplazo";
  }
  void fallaAlRestaurar() {
    QFETCH(QString, caso);
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    const QStringList volcado = apoyo::VolcadoBase();
    FijarFallaPaso([caso](PasoArchivo p, const QString& ruta) {
      const bool seguridad = ruta.contains("/Seguridad/");
      if (caso == "seguridad") return p == PasoArchivo::Copia && seguridad;
      if (caso == "comprobación") return p == PasoArchivo::Prueba && !seguridad;
      return p == PasoArchivo::Renombre && !seguridad;
    });
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    const QString texto = respuestas::Mostrados().last().texto;
    const PasoArchivo paso = caso == "comprobación" ? PasoArchivo::Prueba
                             : caso == "reemplazo"  ? PasoArchivo::Renombre
                                                    : PasoArchivo::Copia;
    QVERIFY2(texto.startsWith("El Back Up no se abrió: falló " + NombrePaso(paso) + "."), qPrintable(texto));
    QVERIFY(texto.endsWith("La información actual del Sistema TALVO no se modificó."));
    QVERIFY(!TextosCuadros(respuestas::Mostrados()).contains(kExito));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(apoyo::VolcadoBase(), volcado);
    QCOMPARE(CopiasSeguridad().size(), caso == "reemplazo" ? 1 : 0);
    QVERIFY(!QFile::exists(RutaImagenTemporal(RutaBaseLocal())));
    QVERIFY(v->TxtAbr->text() != "Back Up Abierto.");
    EnEdicion(v);
  }

  // The whole way as a person goes: "&Nuevo", A, "&Aceptar", Yes, the
  // password, then the restore; the main window maximised keeps the shared
  // connection open, and the live file is still replaced.
  // The chosen file is read once, by the gate, into a copy of the
  // program's own, and that copy is what is restored: what happens to the
  // chosen file afterwards (a journal of unfinished changes put beside it,
  // the file replaced by one the gate would refuse, its link pointed at such
  // a file) changes nothing of what is restored, and nothing of the chosen
  // file is written or deleted.
  void elegidoCambiadoTrasLaLectura_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("diario al lado") << "diario";
    QTest::newRow("reemplazado") << "reemplazado";
    QTest::newRow("enlace a otro") << "enlace";
  }
  void elegidoCambiadoTrasLaLectura() {
    QFETCH(QString, caso);
    const QString real = entorno_.Ruta("respaldo.tlv");
    const QString hostil = entorno_.Ruta("hostil.tlv");
    CrearRespaldo(hostil, {"UPDATE TblObservaciones SET ObsTxt = 'HOSTIL'",
                           "CREATE TRIGGER Borrar AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento; END"});
    CrearRespaldo(real, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    QString elegido = real;
    if (caso == "enlace") {
      elegido = entorno_.Ruta("enlace.tlv");
      QVERIFY(QFile::link(real, elegido));
    }
    Respaldo respaldo;
    QCOMPARE(LeerRespaldo(elegido, 1, &respaldo), EstadoRespaldo::Aceptado);
    if (caso == "diario") {
      QVERIFY(apoyo::DejarCambiosPendientes(real, "UPDATE TblObservaciones SET ObsTxt = 'DIARIO'", false));
    }
    if (caso == "reemplazado") {
      QVERIFY(QFile::remove(real));
      QVERIFY(QFile::copy(hostil, real));
    }
    if (caso == "enlace") {
      QVERIFY(QFile::remove(elegido));
      QVERIFY(QFile::link(hostil, elegido));
    }
    const QByteArray elegidoAntes = LeerArchivo(real);
    const QByteArray diarioAntes = LeerArchivo(real + "-journal");
    FallaArchivo falla;
    QVERIFY2(RestaurarRespaldo(respaldo, 1, "2.0.0", QString(), &falla), qPrintable(falla.motivo));
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QCOMPARE(apoyo::ValorArchivo(RutaBaseLocal(), "SELECT count(*) FROM sqlite_master WHERE name = 'Borrar'"),
             QString("0"));
    QCOMPARE(LeerArchivo(real), elegidoAntes);
    QCOMPARE(LeerArchivo(real + "-journal"), diarioAntes);
    QCOMPARE(QFile::exists(real + "-journal"), caso == "diario");
  }

  // A backup written with a write-ahead log, an empty log left beside it:
  // restored as any other, the log beside it left alone, and the restored
  // database writes with a rollback journal, with nothing of the log's kind
  // left in the application folder.
  void respaldoConRegistro() {
    const QString archivo = entorno_.Ruta("registro.tlv");
    CrearRespaldo(archivo, {"PRAGMA journal_mode = WAL", "UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    QCOMPARE(LeerArchivo(archivo).mid(18, 2), QByteArray("\x02\x02", 2));
    apoyo::EscribirArchivo(archivo + "-wal", QByteArray());
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    RestaurarConfirmando(v, archivo);
    QCOMPARE(respuestas::Mostrados().last().texto, kExito);
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QCOMPARE(LeerArchivo(RutaBaseLocal()).mid(18, 2), QByteArray("\x01\x01", 2));
    QVERIFY(QFile::exists(archivo + "-wal"));
    QCOMPARE(QFileInfo(archivo + "-wal").size(), 0);
    QStringList sobrantes =
        QDir(entorno_.Carpeta()).entryList({"*-wal", "*-shm", "*.recibido*"}, QDir::Files | QDir::Hidden);
    sobrantes.removeAll("registro.tlv-wal");
    QCOMPARE(sobrantes, QStringList());
  }

  void restauraPorLaContrasena() {
    FijarLectorEstadoVentana([] { return 2; });
    const QString archivo = entorno_.Ruta("respaldo.tlv");
    CrearRespaldo(archivo, {"UPDATE TblObservaciones SET ObsTxt = 'RESPALDO'"});
    FrmAdmHerBac* v = AbrirEnModo(Qt::Key_A);
    respuestas::Si();  // ¿Esta seguro que desea abrir un Back Up…?
    EncolarRestauracion(archivo);
    ResponderContrasena();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).first(),
             QString("¿Esta seguro que desea abrir un Back Up del Sistema TALVO?"));
    QCOMPARE(respuestas::Mostrados().last().texto, kExito);
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QCOMPARE(v->TxtAbr->text(), QString("Back Up Abierto."));
  }

  // In the main window's work area, with the keyboard alone: Alt+N, A,
  // Alt+A, Yes, the password and the restore's answers; right after
  // "Back Up Abierto." the keyboard is on "&Cancelar" of the active window,
  // and its Alt keys work at once: Alt+N starts again, Alt+C locks.
  void tecladoTrasRestaurar() {
    FrmMdi* mdi = nullptr;
    FrmAdmHerBac* v = nullptr;
    ListaParaRestaurar(&mdi, &v);
    QVERIFY(v);
    Alt(Qt::Key_A);
    QTRY_COMPARE(v->TxtAbr->text(), QString("Back Up Abierto."));
    QTRY_VERIFY(!FrmOtrPrg::Instancia().isVisible());
    QCOMPARE(respuestas::Mostrados().last().texto, kExito);
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QApplication::processEvents();
    QVERIFY(v->CmdCancelar->hasFocus());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(mdi));
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);

    QSignalSpy nuevo(v->CmdNuevo, &QPushButton::clicked);
    Alt(Qt::Key_N);
    QTRY_COMPARE(nuevo.size(), 1);
    QVERIFY(!v->VentanaBloqueada && v->OptAbr->isEnabled());
    Alt(Qt::Key_C);
    QTRY_VERIFY(v->VentanaBloqueada);
    QVERIFY(v->isVisible());
  }

  // What the user presses while the restore checks the backup (its
  // progress window up) starts nothing: Alt+A and a click on "&Aceptar" of
  // the window that started it, given as the check runs, neither start a
  // second restore (no second question box) during the first nor once it is
  // over; the first ends as it would alone.
  void teclasDuranteLaRevision() {
    FrmMdi* mdi = nullptr;
    FrmAdmHerBac* v = nullptr;
    ListaParaRestaurar(&mdi, &v);
    QVERIFY(v);
    // As soon as the progress window says the check runs.
    FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
    QStringList titulos;
    bool durante = false;
    const auto conexion = connect(&progreso, &QWidget::windowTitleChanged, this, [&](const QString& titulo) {
      titulos << titulo;
      if (titulo != "Revisando el Back Up...") return;
      QTimer::singleShot(0, this, [&] {
        durante = progreso.isVisible() && progreso.windowTitle() == "Revisando el Back Up...";
        Alt(Qt::Key_A);
        QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      });
    });
    Alt(Qt::Key_A);
    QTRY_COMPARE(v->TxtAbr->text(), QString("Back Up Abierto."));
    // An Alt key's click comes after a short animation.
    QTest::qWait(300);
    disconnect(conexion);
    QVERIFY(durante);
    QCOMPARE(titulos, (QStringList{"Revisando el Back Up...", "Abriendo el Back Up..."}));
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(respuestas::Inesperados().join('\n')));
    QCOMPARE(respuestas::Pendientes(), 0);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.filter("¿Desea abrir la información contenida en este Back Up?").size(), 1);
    QCOMPARE(textos.last(), kExito);
    QCOMPARE(Observacion(), QString("RESPALDO"));
    QVERIFY(v->VentanaBloqueada);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerBac);

#include "tst_frm_adm_her_bac.moc"
