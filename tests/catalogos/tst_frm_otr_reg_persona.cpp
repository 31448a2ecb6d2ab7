// The registers of prescribers, representatives and dispensers as a person
// uses them from the pick list's "&Registrar": the window in new and modify
// mode, the keys each box takes, every check of "&Aceptar" in screen order
// with its message, mark and focus, the identity document unique with its
// department ("0" exempt), the look-alike rule firing whenever the last
// search found someone and not otherwise, No keeping everything typed, the
// save (first key 1, then the highest + 1, active, last use stamped, one
// transaction) and the hand-back to the list; a record without its
// catalogue rows closes with a warning; a failing save is told and leaves
// the window working. The three registers are one window told apart by
// table and nouns, so the cases run over the three.

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include "ApoyoRegistros.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/CuadrosReales.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrRegPersona.h"
#include "catalogos/VentanasRegistros.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ContarBase;
using apoyo::Foco;
using apoyo::Reescribir;
using apoyo::Similares;
using apoyo::ValorBase;

namespace {

struct Tabla {
  QString clave;
  QString tabla;
  QString p;
  QString sustantivo;
  QString nombre;
};

const QList<Tabla> kTablas{
    {"OtrRegPsr", "TblPrescriptores", "Psr", "Prescriptor", "prescriptor"},
    {"OtrRegRep", "TblRepresentantes", "Rep", "Representante", "representante"},
    {"OtrRegDsr", "TblDispensadores", "Dsr", "Dispensador", "dispensador"},
};

Tabla TablaDe(const QString& clave) {
  for (const Tabla& t : kTablas)
    if (t.clave == clave) return t;
  return {};
}

void Persona(const Tabla& t, long long id, const QString& nom, const QString& ape, const QString& apm,
             const QString& ide, const QString& dep, int activo = 1, long long cargo = 1) {
  InsertarFila(t.tabla, {{t.p + "Id", id},
                         {t.p + "Nom", nom},
                         {t.p + "Ape", ape},
                         {t.p + "Apm", apm},
                         {t.p + "Ide", ide},
                         {"DepCod", dep},
                         {t.p + "Cel", "7000000"},
                         {t.p + "Cor", "a@b.bo"},
                         {"PrfId", 1},
                         {"CarId", cargo},
                         {t.p + "Sts", 0},
                         {t.p + "Act", activo}});
}

// The catalogues, and one person of each table: ANA LUISA ROJAS VACA,
// identity 4455 of CHQ, key 7.
void Fixture() {
  QVERIFY(AbrirBaseLocal());
  apoyo::CatalogosRegistro();
  for (const Tabla& t : kTablas) Persona(t, 7, "ANA LUISA", "ROJAS", "VACA", "4455", "1");
  CerrarConexion();
}

FrmOtrRegPersona* Abrir(const QString& clave, apoyo::ListaPrueba& lista, bool modificar, long long id = 0) {
  if (clave == "OtrRegPsr") return apoyo::AbrirRegistro<FrmOtrRegPsr>(lista, modificar, id);
  if (clave == "OtrRegRep") return apoyo::AbrirRegistro<FrmOtrRegRep>(lista, modificar, id);
  return apoyo::AbrirRegistro<FrmOtrRegDsr>(lista, modificar, id);
}

// Everything typed and chosen as a person fills it in screen order.
void Llenar(FrmOtrRegPersona* v, const QStringList& textos) {
  QList<QLineEdit*> cajas{v->TxtNom, v->TxtApe, v->TxtApm, v->TxtIde};
  for (int i = 0; i < cajas.size(); ++i)
    if (!textos.value(i).isEmpty()) Reescribir(cajas[i], textos.value(i));
  if (!textos.value(4).isEmpty()) apoyo::Elegir(v->CboExp, textos.value(4));
  if (!textos.value(5).isEmpty()) Reescribir(v->TxtCel, textos.value(5));
  if (!textos.value(6).isEmpty()) Reescribir(v->TxtCor, textos.value(6));
  if (!textos.value(7).isEmpty()) apoyo::Elegir(v->CboPro, textos.value(7));
  if (!textos.value(8).isEmpty()) apoyo::Elegir(v->CboCar, textos.value(8));
  if (!textos.value(9).isEmpty()) apoyo::Elegir(v->CboDat, textos.value(9));
}

const QStringList kCompleto{"PEDRO",    "MAMANI",         "QUISPE",    "8877",      "LPZ",
                            "71234567", "pedro@salud.bo", "ENFERMERA", "RESIDENTE", "COMPLETOS"};

}  // namespace

class PruebaFrmOtrRegPersona : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ListaPrueba lista_;
  QPointer<FrmOtrRegPersona> ventana_;

  FrmOtrRegPersona* AbrirV(const QString& clave, bool modificar = false, long long id = 0) {
    ventana_ = Abrir(clave, lista_, modificar, id);
    return ventana_;
  }

  static void Claves() {
    QTest::addColumn<QString>("clave");
    for (const Tabla& t : kTablas) QTest::newRow(qPrintable(t.clave)) << t.clave;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    lista_.recibidos.clear();
    Fixture();
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    OpcionMenu = QStringLiteral("0");
    IdRegistro = 0;
    entorno_.Terminar();
  }

  // New mode: its caption, the catalogues in their order with nothing
  // chosen, the completeness combo, an empty white look-alike grid, the
  // focus on the names, the screen order; no connection left open.
  void abreNuevo_data() { Claves(); }
  void abreNuevo() {
    QFETCH(QString, clave);
    const Tabla t = TablaDe(clave);
    FrmOtrRegPersona* v = AbrirV(clave);
    QCOMPARE(v->windowTitle(), "Registrar " + t.sustantivo);
    QCOMPARE(v->CboExp->count(), 3);
    QCOMPARE(v->CboExp->itemText(0), QString("CHQ"));
    QCOMPARE(v->CboExp->itemData(1).toString(), QString("2"));
    QCOMPARE(v->CboPro->itemText(0), QString("ENFERMERA"));
    QCOMPARE(v->CboCar->count(), 2);
    for (QComboBox* c : {v->CboExp, v->CboPro, v->CboCar, v->CboDat}) {
      QCOMPARE(c->currentIndex(), -1);
      QVERIFY(!c->isEditable());
    }
    QCOMPARE(v->CboDat->itemText(0), QString("INCOMPLETOS"));
    QCOMPARE(v->CboDat->itemText(1), QString("COMPLETOS"));
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    QCOMPARE(v->VfxSim->BackColor(), colores::Blanco);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->TxtNom));
    const auto enfocable = [v](QWidget* w) {
      return v->isAncestorOf(w) && !w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus);
    };
    QCOMPARE(apoyo::OrdenFoco(v->TxtNom, enfocable, 14),
             (QStringList{"TxtNom", "TxtApe", "TxtApm", "TxtIde", "CboExp", "TxtCel", "TxtCor", "CboPro", "CboCar",
                          "CboDat", "CmdAceptar", "CmdCancelar"}));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Names take letters in upper case (ñ becomes Ñ, accents and digits are
  // dropped), the identity digits, the mobile digits and spaces, the e-mail
  // lower case without spaces; limits 45, 15, 10, 50. Enter walks the
  // screen order and leaves the completeness for "&Aceptar".
  void tecleo() {
    FrmOtrRegPersona* v = AbrirV("OtrRegPsr");
    Reescribir(v->TxtNom, "josé ñuñez 2");
    QCOMPARE(v->TxtNom->text(), QString("JOS ÑUÑEZ "));
    Reescribir(v->TxtIde, "12a-34");
    QCOMPARE(v->TxtIde->text(), QString("1234"));
    Reescribir(v->TxtCel, "7 12x");
    QCOMPARE(v->TxtCel->text(), QString("7 12"));
    Reescribir(v->TxtCor, "Ana Paz@Mail.BO");
    QCOMPARE(v->TxtCor->text(), QString("anapaz@mail.bo"));
    QCOMPARE(v->TxtNom->maxLength(), 45);
    QCOMPARE(v->TxtIde->maxLength(), 15);
    QCOMPARE(v->TxtCel->maxLength(), 10);
    QCOMPARE(v->TxtCor->maxLength(), 50);
    v->TxtApm->setFocus();
    QTest::keyClick(v->TxtApm, Qt::Key_Return);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->TxtIde));
    QCOMPARE(ColorFondo(v->TxtIde), colores::Amarillo);
    QCOMPARE(ColorFondo(v->TxtApm), colores::Blanco);
    v->CboDat->setFocus();
    QTest::keyClick(v->CboDat, Qt::Key_Return);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->CmdAceptar));
  }

  // With the fields before it filled, each empty field stops "&Aceptar" with
  // its warning, yellow and focused; nothing is written.
  void comprobaciones_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("vacio");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("campo");
    const QStringList mensajes{"Registrar el o los nombres.",
                               "Registrar el apellido paterno.",
                               "Registrar el apellido materno.",
                               "Registrar el número de documento de identidad.",
                               "Seleccionar el lugar de expedición.",
                               "Registrar el número de celular.",
                               "Registrar la dirección de correo electrónico.",
                               "Seleccionar la profesión.",
                               "Seleccionar el cargo.",
                               "Seleccionar de que manera se registraron los datos."};
    const QStringList campos{"TxtNom", "TxtApe", "TxtApm", "TxtIde", "CboExp",
                             "TxtCel", "TxtCor", "CboPro", "CboCar", "CboDat"};
    for (const Tabla& t : kTablas) {
      for (int i = 0; i < campos.size(); ++i)
        QTest::newRow(qPrintable(t.clave + " " + campos[i])) << t.clave << i << mensajes[i] << campos[i];
    }
    QTest::newRow("nombres en blanco") << "OtrRegPsr" << -1 << mensajes[0] << "TxtNom";
  }
  void comprobaciones() {
    QFETCH(QString, clave);
    QFETCH(int, vacio);
    QFETCH(QString, mensaje);
    QFETCH(QString, campo);
    const Tabla t = TablaDe(clave);
    FrmOtrRegPersona* v = AbrirV(clave);
    QStringList textos = kCompleto;
    if (vacio >= 0) textos[vacio].clear();
    Llenar(v, textos);
    if (vacio < 0) v->TxtNom->setText("   ");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Advertencia);
    QWidget* control = v->findChild<QWidget*>(campo);
    QCOMPARE(ColorFondo(control), colores::Amarillo);
    QCOMPARE(Foco(), control);
    QVERIFY(v->isVisible());
    QCOMPARE(ContarBase(t.tabla), 2);
    QVERIFY(lista_.recibidos.isEmpty());
  }

  // The identity with its department: the same pair is refused (inactive
  // rows count); another department passes that check, but the identity
  // search lists the other person and the look-alike rule refuses; "0" is
  // exempt and searched by nothing; in modify mode an unchanged identity is
  // not checked, a changed one is.
  void identidad_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("modificar");
    QTest::addColumn<QString>("identidad");
    QTest::addColumn<QString>("departamento");
    QTest::addColumn<QString>("mensaje");
    const QString repetida = "Este documento de identidad ya fue registrado.";
    for (const Tabla& t : kTablas) {
      const QString similar = "Este " + t.nombre + " ya fué registrado.";
      QTest::newRow(qPrintable(t.clave + " misma")) << t.clave << false << "4455"
                                                    << "CHQ" << repetida;
      QTest::newRow(qPrintable(t.clave + " inactiva")) << t.clave << false << "9911"
                                                       << "LPZ" << repetida;
      QTest::newRow(qPrintable(t.clave + " otro departamento")) << t.clave << false << "4455"
                                                                << "LPZ" << similar;
      QTest::newRow(qPrintable(t.clave + " cero")) << t.clave << false << "0"
                                                   << "CHQ" << QString();
      QTest::newRow(qPrintable(t.clave + " modificar sin cambio")) << t.clave << true << "3300"
                                                                   << "LPZ" << QString();
      QTest::newRow(qPrintable(t.clave + " modificar a otra")) << t.clave << true << "4455"
                                                               << "CHQ" << repetida;
    }
  }
  void identidad() {
    QFETCH(QString, clave);
    QFETCH(bool, modificar);
    QFETCH(QString, identidad);
    QFETCH(QString, departamento);
    QFETCH(QString, mensaje);
    const Tabla t = TablaDe(clave);
    QVERIFY(AbrirBaseLocal());
    Persona(t, 8, "ZOE", "ZAPATA", "ZEA", "9911", "2", 0);
    Persona(t, 9, "YOLA", "YUCRA", "YANA", "0", "1");
    // Modified: a person already holding the identity 3300 of LPZ, and a
    // second one holding the same pair (from an older data version).
    Persona(t, 10, "XIMENA", "XAVIER", "XOLO", "3300", "2");
    Persona(t, 11, "WALTER", "WAYAR", "WARA", "3300", "2");
    CerrarConexion();
    FrmOtrRegPersona* v = AbrirV(clave, modificar, modificar ? 10 : 0);
    if (modificar) {
      QCOMPARE(v->TxtIde->text(), QString("3300"));
      Reescribir(v->TxtIde, identidad);
      apoyo::Elegir(v->CboExp, departamento);
      QVERIFY(Similares(*v->VfxSim).isEmpty());
    } else {
      QStringList textos = kCompleto;
      textos[3] = identidad;
      textos[4] = departamento;
      Llenar(v, textos);
      if (identidad == "0") QVERIFY(Similares(*v->VfxSim).isEmpty());
    }
    if (mensaje.isEmpty()) {
      respuestas::Si();
      respuestas::Aceptar();
    } else {
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    if (mensaje.isEmpty()) {
      QCOMPARE(respuestas::Mostrados().size(), 2);
      QCOMPARE(lista_.recibidos.size(), 1);
      QCOMPARE(ValorBase("SELECT " + t.p + "Ide FROM " + t.tabla + " WHERE " + t.p + "Id = ?", {lista_.recibidos[0]})
                   .toString(),
               identidad);
      return;
    }
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QVERIFY(lista_.recibidos.isEmpty());
    QCOMPARE(ContarBase(t.tabla), 6);
    if (mensaje.startsWith("Este documento")) {
      QCOMPARE(ColorFondo(v->TxtIde), colores::Amarillo);
      QCOMPARE(ColorFondo(v->CboExp), colores::Amarillo);
      QCOMPARE(Foco(), static_cast<QWidget*>(v->TxtIde));
    } else {
      QCOMPARE(Similares(*v->VfxSim), QStringList{"ANA LUISA, ROJAS VACA, 4455"});
      QCOMPARE(ColorFondo(v->TxtIde), colores::Rojo);
    }
  }

  // The look-alike rule tests what the last search found: any person
  // beginning like the typed prefixes refuses the save (names, surname and
  // maternal surname red, "&Aceptar" yellow and focused); a search that
  // found no one lets it go on. Emptying a box lists anyone.
  void similares_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("lista");
    const QStringList ana{"ANA LUISA, ROJAS VACA, 4455"};
    QTest::newRow("nombres que empiezan igual") << "TxtNom"
                                                << "AN" << ana;
    QTest::newRow("nombres distintos") << "TxtNom"
                                       << "PEDRO" << QStringList{};
    QTest::newRow("nombres con blanco final") << "TxtNom"
                                              << "ANA LUISA " << ana;
    QTest::newRow("apellido con la inicial") << "TxtApe"
                                             << "RO" << ana;
    QTest::newRow("materno con las iniciales") << "TxtApm"
                                               << "V" << ana;
    QTest::newRow("identidad que empieza igual") << "TxtIde"
                                                 << "44" << ana;
    QTest::newRow("identidad que empieza con cero") << "TxtIde"
                                                    << "04455" << QStringList{};
  }
  void similares() {
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    QFETCH(QStringList, lista);
    FrmOtrRegPersona* v = AbrirV("OtrRegPsr");
    QStringList textos = kCompleto;
    if (caja == "TxtApe" || caja == "TxtApm") textos[0] = "ALBA";
    if (caja == "TxtApm") textos[1] = "RIOS";
    Llenar(v, textos);
    QLineEdit* campo = v->findChild<QLineEdit*>(caja);
    Reescribir(campo, texto);
    if (lista.isEmpty()) {
      respuestas::Si();
      respuestas::Aceptar();
    } else {
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // What the last search found (the names' again, when trimming them
    // changed them).
    QCOMPARE(Similares(*v->VfxSim), lista);
    if (lista.isEmpty()) {
      QCOMPARE(lista_.recibidos.size(), 1);
      return;
    }
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Este prescriptor ya fué registrado."});
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
    for (QLineEdit* c : {v->TxtNom, v->TxtApe, v->TxtApm, v->TxtIde}) QCOMPARE(ColorFondo(c), colores::Rojo);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->CmdAceptar));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QCOMPARE(ContarBase("TblPrescriptores"), 2);
    // Emptying the names lists anyone, the placeholder included.
    Reescribir(v->TxtNom, "");
    QCOMPARE(Similares(*v->VfxSim).size(), 2);
  }

  // No keeps everything typed, "&Aceptar" yellow and focused; Yes saves:
  // first key 1 beside the placeholder, then the highest + 1; every column,
  // active; the last use stamped; the saved look behind the information
  // box; the window closed and the list told the key.
  void guardar_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("vacia");
    QTest::addColumn<qlonglong>("esperada");
    for (const Tabla& t : kTablas) {
      QTest::newRow(qPrintable(t.clave + " primera")) << t.clave << true << 1LL;
      QTest::newRow(qPrintable(t.clave + " siguiente")) << t.clave << false << 8LL;
    }
  }
  void guardar() {
    QFETCH(QString, clave);
    QFETCH(bool, vacia);
    QFETCH(qlonglong, esperada);
    const Tabla t = TablaDe(clave);
    QVERIFY(AbrirBaseLocal());
    if (vacia) EjecutarSql("DELETE FROM " + t.tabla + " WHERE " + t.p + "Id > 0");
    ActualizarFilas("TblAdministrativos", {{"AdmUlt", "2000-01-01 00:00:00"}}, QString());
    CerrarConexion();
    FrmOtrRegPersona* v = AbrirV(clave);
    Llenar(v, kCompleto);
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"¿Desea guardar los registros del " + t.nombre + ". (PEDRO MAMANI QUISPE)?"});
    QCOMPARE(v->TxtCor->text(), QString("pedro@salud.bo"));
    QCOMPARE(v->CboCar->currentText(), QString("RESIDENTE"));
    QCOMPARE(Foco(), static_cast<QWidget*>(v->CmdAceptar));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QVERIFY(lista_.recibidos.isEmpty());

    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const ColorVb aspecto = ColorFondo(v->TxtNom);
    const bool habilitada = v->isEnabled();
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()).last(),
             QString("Los registros se guardaron correctamente."));
    QCOMPARE(aspecto, colores::Cian);
    QCOMPARE(v->VfxSim->BackColor(), colores::Cian);
    QVERIFY(habilitada);
    QVERIFY(!v->isVisible());
    QCOMPARE(v->result(), int(QDialog::Accepted));
    QCOMPARE(lista_.recibidos, QList<long long>{esperada});
    const QVariantList fila = apoyo::FilaBase(
        QString("SELECT %1Nom, %1Ape, %1Apm, %1Ide, DepCod, %1Cel, %1Cor, PrfId, CarId, %1Sts, %1Act FROM %2 "
                "WHERE %1Id = ?")
            .arg(t.p, t.tabla),
        {esperada});
    QCOMPARE(fila, (QVariantList{"PEDRO", "MAMANI", "QUISPE", "8877", "2", "71234567", "pedro@salud.bo", 2LL, 2LL, 1LL,
                                 1LL}));
    QVERIFY(ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString() > QString("2000-01-01 00:00:00"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // As a person sees it, with real boxes: while the information box is up
  // the window behind it shows the saved look (light blue, enabled); it
  // closes once the box is closed, and only then is the list told.
  void aspectoGuardadoConElCuadro() {
    FrmOtrRegPersona* v = AbrirV("OtrRegPsr");
    Llenar(v, kCompleto);
    ColorVb fondo = -1;
    QColor enPantalla;
    bool visible = false;
    bool habilitada = false;
    int recibidos = -1;
    const QStringList cuadros =
        apoyo::ConCuadrosReales([&] { v->CmdAceptar->click(); },
                                [&](QMessageBox* cuadro) {
                                  if (!cuadro->text().startsWith("Los registros")) return;
                                  fondo = ColorFondo(v->TxtNom);
                                  const QImage imagen = apoyo::EnPantalla(v->TxtNom);
                                  enPantalla = QColor(imagen.pixel(imagen.width() - 4, imagen.height() / 2));
                                  visible = v->isVisible();
                                  habilitada = v->isEnabled();
                                  recibidos = int(lista_.recibidos.size());
                                });
    QCOMPARE(cuadros, (QStringList{"¿Desea guardar los registros del prescriptor. (PEDRO MAMANI QUISPE)?",
                                   "Los registros se guardaron correctamente."}));
    QCOMPARE(fondo, colores::Cian);
    QCOMPARE(enPantalla, QColor(0, 255, 255));
    QVERIFY(visible);
    QVERIFY(habilitada);
    QCOMPARE(recibidos, 0);
    QVERIFY(!v->isVisible());
    QCOMPARE(lista_.recibidos, QList<long long>{8});
  }

  // Modify mode loads the record (grey grid, no search while typing), keeps
  // the key, rewrites the columns and makes an inactive person active.
  void modificar_data() { Claves(); }
  void modificar() {
    QFETCH(QString, clave);
    const Tabla t = TablaDe(clave);
    QVERIFY(AbrirBaseLocal());
    Persona(t, 12, "LUIS", "PAZ", "SOTO", "5566", "2", 0, 2);
    CerrarConexion();
    FrmOtrRegPersona* v = AbrirV(clave, true, 12);
    QCOMPARE(v->windowTitle(), "Modificar " + t.sustantivo);
    QCOMPARE(v->TxtNom->text(), QString("LUIS"));
    QCOMPARE(v->CboExp->currentText(), QString("LPZ"));
    QCOMPARE(v->CboPro->currentText(), QString("MEDICO"));
    QCOMPARE(v->CboCar->currentText(), QString("RESIDENTE"));
    QCOMPARE(v->CboDat->currentText(), QString("INCOMPLETOS"));
    QCOMPARE(v->VfxSim->BackColor(), colores::SombraBoton);
    Reescribir(v->TxtNom, "A");
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    Reescribir(v->TxtNom, "LUIS ALBERTO");
    apoyo::Elegir(v->CboDat, "COMPLETOS");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea guardar las modificaciones del " + t.nombre + ". (LUIS ALBERTO PAZ SOTO)?",
                          "Los registros se modificaron correctamente."}));
    QCOMPARE(lista_.recibidos, QList<long long>{12});
    QCOMPARE(apoyo::FilaBase(QString("SELECT %1Nom, %1Sts, %1Act, CarId FROM %2 WHERE %1Id = 12").arg(t.p, t.tabla)),
             (QVariantList{"LUIS ALBERTO", 1LL, 1LL, 2LL}));
    QCOMPARE(ContarBase(t.tabla), 3);
  }

  // A person whose post has no catalogue row cannot be shown: a warning,
  // the window closes as it shows, nothing written, the list not called.
  void sinCatalogo() {
    const Tabla t = TablaDe("OtrRegRep");
    QVERIFY(AbrirBaseLocal());
    Persona(t, 13, "RAUL", "CRUZ", "LIMA", "123", "1", 1, 99);
    CerrarConexion();
    respuestas::Aceptar();
    FrmOtrRegPersona* v = AbrirV("OtrRegRep", true, 13);
    QVERIFY(v->CargaFallida());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Advertencia);
    QTRY_VERIFY(!v->isVisible());
    QVERIFY(lista_.recibidos.isEmpty());
    QCOMPARE(ValorBase("SELECT RepNom FROM TblRepresentantes WHERE RepId = 13").toString(), QString("RAUL"));
  }

  // The last-use stamp fails after the row: the save is one transaction, so
  // nothing stays; the error is told and the window works on, as typed.
  void fallaBase() {
    QVERIFY(AbrirBaseLocal());
    ActualizarFilas("TblAdministrativos", {{"AdmUlt", "2000-01-01 00:00:00"}}, QString());
    EjecutarSql("CREATE TRIGGER falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'x'); END");
    CerrarConexion();
    FrmOtrRegPersona* v = AbrirV("OtrRegPsr");
    Llenar(v, kCompleto);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(ContarBase("TblPrescriptores"), 2);
    QVERIFY(v->isEnabled());
    QVERIFY(v->isVisible());
    QCOMPARE(v->TxtNom->text(), QString("PEDRO"));
    QVERIFY(lista_.recibidos.isEmpty());
    QVERIFY(!ConexionActiva.isOpen());
  }

  // "&Cancelar" and Esc write nothing and tell the list nothing.
  void cancelar() {
    FrmOtrRegPersona* v = AbrirV("OtrRegDsr");
    Llenar(v, kCompleto);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(!v->isVisible());
    QCOMPARE(v->result(), int(QDialog::Rejected));
    delete ventana_;
    v = AbrirV("OtrRegDsr");
    Llenar(v, kCompleto);
    QTest::keyClick(v->TxtCor, Qt::Key_Escape);
    QVERIFY(!v->isVisible());
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ContarBase("TblDispensadores"), 2);
    QVERIFY(lista_.recibidos.isEmpty());
  }

  // The pick lists open the registers by key through the window registry,
  // modal: each key its window; the prescriber saved through it reaches the
  // list.
  void porLaLista() {
    RegistrarVentanasRegistros();
    const QList<QPair<QString, QString>> ventanas{{"OtrRegPsr", "FrmOtrRegPsr"}, {"OtrRegRep", "FrmOtrRegRep"},
                                                  {"OtrRegDsr", "FrmOtrRegDsr"}, {"OtrRegRec", "FrmOtrRegRec"},
                                                  {"OtrRegPro", "FrmOtrRegPro"}, {"OtrRegPac", "FrmOtrRegPac"},
                                                  {"OtrRegDia", "FrmOtrRegDia"}};
    OpcionMenu = "Nuevo";
    for (const auto& [clave, clase] : ventanas) {
      QString abierta;
      QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        abierta = modal->objectName();
        QTest::keyClick(modal, Qt::Key_Escape);
      });
      AbrirRegistroLista(clave, lista_);
      QCOMPARE(abierta, clase);
    }
    QTimer::singleShot(0, [&] {
      auto* v = qobject_cast<FrmOtrRegPersona*>(QApplication::activeModalWidget());
      QVERIFY(v);
      Llenar(v, kCompleto);
      respuestas::Si();
      respuestas::Aceptar();
      v->CmdAceptar->click();
      if (v->isVisible()) v->reject();
    });
    AbrirRegistroLista("OtrRegPsr", lista_);
    QCOMPARE(lista_.recibidos, QList<long long>{8});
    QCOMPARE(ValorBase("SELECT PsrNom FROM TblPrescriptores WHERE PsrId = 8").toString(), QString("PEDRO"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrRegPersona);
#include "tst_frm_otr_reg_persona.moc"
