// The complementary-services window as a person uses it: opened by each of
// its eight keys, locked, with the key's caption and banner; "&Nuevo" with
// the kind's next sequence number and the sources and programmes; the
// document number refused when the kind already has it; the programme only
// under source P; the representative; services with a tariff (quantity
// typed) and without (unit cost typed), added, corrected, deleted and
// abandoned; "&Aceptar" with each of its checks, then the rows written for a
// laboratory document of source S, an imaging document of a programme with
// services, a health-promotion document of a programme without services
// (diagnoses) and a blood-bank document of source V; a failure at any write
// leaving the database as it was; "&Cancelar"; F5 handing the saved document
// to its viewer; and the modification of a saved document, loaded as the
// document list hands it over, rewritten with its audit row.
//
// The pick lists are stood in for by their hand-backs (CargarRepresentante,
// CargarPrestacion), called as the lists call them with the window's key in
// OpcionActual; which list a source opens is checked on the lists
// themselves, and the services list is driven once to the end.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPre.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/GuardadoPrestaciones.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::AnchosGrilla;
using apoyo::ContarBase;
using apoyo::FilaBase;
using apoyo::FilaGrilla;
using apoyo::Reescribir;
using apoyo::TitulosGrilla;
using apoyo::ValorBase;

namespace {

const QDate kHoy = QDate::currentDate();
constexpr int kUsuario = 3;
constexpr int kRepresentante = 4;
// Programmes: TB has a service in the facility's selection, PAI none.
constexpr int kProgramaTB = 7;
constexpr int kProgramaPAI = 8;
// A saved laboratory document, with its two lines, to modify.
constexpr int kGuardado = 10;

const QString kNoDisponible = QStringLiteral("Esta opción todavía no está disponible en el sistema.");

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Three laboratory documents (numbers "100" to "102") and one imaging one
// ("500"); the saved laboratory document 10 ("150": HEMOGRAMA x2 at the
// tariff, CULTIVO typed at 30, an observation, its ledger row); a
// health-promotion document 11 of programme PAI with one diagnosis line;
// the services of source S (one with a tariff of 12.50, one without) and of
// programme TB; the diagnoses of programme PAI and of source V; two
// representatives.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblUsuarios", {{"UsuId", kUsuario}, {"UsuNom", "ROSA"}});
  InsertarFila("TblProgramas",
               {{"PrgId", kProgramaTB}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", kProgramaPAI}, {"PrgNom", "INMUNIZACION"}, {"PrgSgs", "PAI"}, {"PrgTip", 1}, {"PrgAct", 1}});
  struct Servicio {
    int id;
    const char* codigo;
    const char* nombre;
    const char* costo;
    int fuente;
    int programa;
  };
  for (const Servicio& s : {Servicio{1, "L01", "HEMOGRAMA", "12.50", 1, 0}, Servicio{2, "L02", "CULTIVO", "0", 1, 0},
                            Servicio{3, "T01", "BACILOSCOPIA", "8", 2, kProgramaTB}}) {
    InsertarFila("TblPrestaciones", {{"PreCod", s.codigo},
                                     {"FinId", s.fuente},
                                     {"PrgId", s.programa},
                                     {"PreNom", s.nombre},
                                     {"PreCos", s.costo},
                                     {"PreSts", 2},
                                     {"GruCod", 1},
                                     {"TipCod", 1}});
    InsertarFila("TblPrestacion", {{"PreId", s.id},
                                   {"PreCod", s.codigo},
                                   {"PreNom", s.nombre},
                                   {"FinId", s.fuente},
                                   {"PrgId", s.programa},
                                   {"PreAct", 1}});
  }
  InsertarFila("TblGrupos", {{"GruCod", 1}, {"GruNom", "LABORATORIO"}});
  InsertarFila("TblTipos", {{"TipCod", 1}, {"TipNom", "GENERAL"}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 21},
                                   {"DiaCod", "Z00"},
                                   {"DiaNom", "CONTROL"},
                                   {"DiaCos", "5"},
                                   {"FinId", 2},
                                   {"PrgId", kProgramaPAI},
                                   {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 22},
                                   {"DiaCod", "A09"},
                                   {"DiaNom", "DIARREA"},
                                   {"DiaCos", "0"},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblRepresentantes", {{"RepId", kRepresentante},
                                     {"RepNom", "JUAN"},
                                     {"RepApe", "PEREZ"},
                                     {"RepApm", "ROJAS"},
                                     {"RepSts", 1},
                                     {"RepAct", 1}});
  InsertarFila(
      "TblRepresentantes",
      {{"RepId", 5}, {"RepNom", "EVA"}, {"RepApe", "SOLIZ"}, {"RepApm", "VACA"}, {"RepSts", 0}, {"RepAct", 1}});
  for (int i = 1; i <= 3; ++i)
    InsertarFila("TblSalidas",
                 {{"SalId", i}, {"SalRre", 6}, {"SalTip", 4}, {"SalNro", i}, {"SalDoc", QString::number(99 + i)}});
  InsertarFila("TblSalidas", {{"SalId", 4}, {"SalRre", 7}, {"SalTip", 5}, {"SalNro", 1}, {"SalDoc", "500"}});

  const QString fecha = FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1));
  InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "OBSERVACION ANTERIOR"}});
  InsertarFila("TblSalidas", {{"SalId", kGuardado},
                              {"SalRre", 6},
                              {"SalTip", 4},
                              {"SalNro", 4},
                              {"FinId", 1},
                              {"PrgId", 0},
                              {"RepId", kRepresentante},
                              {"SalDoc", "150"},
                              {"ObsId", 1},
                              {"SalFch", fecha},
                              {"SalAte", fecha},
                              {"SalAlt", fecha}});
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 33},
                                 {"SelId", 0},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"SalId", kGuardado},
                                 {"MovSdo", 0},
                                 {"MovFch", fecha},
                                 {"UsuId", kUsuario}});
  InsertarFila("TblRelSalPre",
               {{"SalId", kGuardado}, {"PreId", 1}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 2}, {"RelCos", "0"}});
  InsertarFila("TblRelSalPre",
               {{"SalId", kGuardado}, {"PreId", 2}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "30"}});
  InsertarFila("TblSalidas", {{"SalId", 11},
                              {"SalRre", 10},
                              {"SalTip", 8},
                              {"SalNro", 1},
                              {"FinId", 2},
                              {"PrgId", kProgramaPAI},
                              {"RepId", 5},
                              {"SalDoc", "7"},
                              {"ObsId", 0},
                              {"SalFch", fecha}});
  InsertarFila("TblRelSalDia",
               {{"SalId", 11}, {"DiaId", 21}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 3}, {"RelCos", "0"}});
  CerrarConexion();
}

using apoyo::Textos;

// The rows of every table a save writes, to tell that nothing changed.
QList<int> Conteos() {
  QList<int> c;
  for (const char* t : {"TblSalidas", "TblMovimiento", "TblRelSalPre", "TblRelSalDia", "TblObservaciones",
                        "TblRestriccion", "TblModificaciones"})
    c << ContarBase(t);
  return c;
}

// The whole of the rows a modification touches.
QString Instantanea() {
  QString t;
  if (!AbrirBaseLocal()) return QStringLiteral("sin base");
  for (const char* sql : {"SELECT * FROM TblSalidas ORDER BY SalId", "SELECT * FROM TblRelSalPre ORDER BY rowid",
                          "SELECT * FROM TblRelSalDia ORDER BY rowid", "SELECT * FROM TblObservaciones",
                          "SELECT * FROM TblModificaciones", "SELECT * FROM TblMovimiento",
                          "SELECT RstId, RstCod FROM TblRestriccion", "SELECT AdmUlt FROM TblAdministrativos"}) {
    QSqlQuery q = EjecutarSql(QString::fromLatin1(sql));
    while (q.next()) {
      for (int i = 0; i < q.record().count(); ++i) t += q.value(i).toString() + QLatin1Char('|');
      t += QLatin1Char('\n');
    }
  }
  CerrarConexion();
  return t;
}

// The viewer as F5 reaches it: it keeps what it was handed.
class VisorFalso : public VentanaTrabajo, public VisorServicios {
 public:
  QStringList recibido;
  void CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento, const QString& tipo,
                             const QString& fuente, const QString& programa, const QString& mes,
                             const QString& representante, long long obsId, int finId, int prgId) override {
    recibido = {QString::number(salId),
                numero,
                documento,
                tipo,
                fuente,
                programa,
                mes,
                representante,
                QString::number(obsId),
                QString::number(finId),
                QString::number(prgId)};
  }
};

}  // namespace

class PruebaFrmUsoPre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoPre> ventana_;

  FrmUsoPre* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmUsoPre>(clave); }

  // "&Nuevo" from another key in OpcionActual, as the main window leaves it.
  static void Nuevo(FrmUsoPre* v) {
    OpcionActual = "Mdi";
    v->CmdNuevo->click();
  }

  static void Fuente(FrmUsoPre* v, const QString& fuente, const QString& programa = QString()) {
    apoyo::Elegir(v->CboFin, fuente);
    emit v->CboFin->activated(v->CboFin->currentIndex());
    if (!programa.isEmpty()) apoyo::Elegir(v->CboPrg, programa);
  }

  static void Representante(FrmUsoPre* v, int id = kRepresentante, const QString& nombre = "JUAN PEREZ ROJAS",
                            int estado = 1) {
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(id, nombre, estado);
  }

  // A line as a person enters it: the service from its list, then the
  // quantity (tariff) or the unit cost (no tariff), then "A&gregar".
  static void Linea(FrmUsoPre* v, long long id, const QString& codigo, const QString& nombre, const QString& costo,
                    const QString& valor) {
    OpcionActual = v->OpcionVentana;
    v->CargarPrestacion(id, codigo, nombre, costo);
    Reescribir(v->TxtCan->isEnabled() ? v->TxtCan : v->TxtUni, valor);
    v->CmdAgregar->click();
  }

  // A laboratory document of source S ready to save: number "200", the
  // representative, HEMOGRAMA x3 and CULTIVO at 20.5.
  FrmUsoPre* DocumentoCompleto() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    Reescribir(v->TxtDoc, "200");
    Fuente(v, "S");
    Representante(v);
    Linea(v, 1, "L01", "HEMOGRAMA", "12.50", "3");
    Linea(v, 2, "L02", "CULTIVO", "0", "20.5");
    return v;
  }

  // The name of the pick list `accion` opens, the list cancelled.
  QString ListaAbierta(const std::function<void()>& accion) {
    QString nombre;
    QTimer::singleShot(0, this, [&nombre] {
      for (const char* n : {"FrmOtrLisPre", "FrmOtrLisDia"}) {
        if (FrmOtrLis* lista = FrmOtrLis::Cargada(n)) {
          nombre = QString::fromLatin1(n);
          lista->CmdCancelar->click();
        }
      }
    });
    accion();
    return nombre;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    UsuarioActual = kUsuario;
    NivelRestriccion = 5;
    GestionActual = kHoy.year();
    IdFinanciamiento = 0;
    IdPrograma = 0;
    IdRegistro = 0;
    CargandoRegistro = false;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
    respuestas::Limpiar();
  }
  void cleanup() { apoyo::TerminarVentana(ventana_, entorno_); }

  // What each key makes of the window: kind, codes, the confirmation (two
  // blanks in the blood-bank and health-promotion modifications), the
  // audit name and the viewer.
  void clases_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("salRre");
    QTest::addColumn<int>("salTip");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QString>("auditoria");
    QTest::addColumn<QString>("visor");
    const QString g = "¿Desea guardar los servicios complementarios de ";
    const QString m = "¿Desea guardar las modificaciones de servicios complementarios de ";
    const QString m2 = "¿Desea guardar las  modificaciones de servicios complementarios de ";
    QTest::newRow("UsoPreLab") << "UsoPreLab" << 6 << 4 << g + "laboratorio Nº Doc: "
                               << "Laboratorio"
                               << "UsoRepPreLab";
    QTest::newRow("UsoPreIma") << "UsoPreIma" << 7 << 5 << g + "imágenes y gabinete Nº Doc: "
                               << "Imágenes y Gabinete"
                               << "UsoRepPreIma";
    QTest::newRow("UsoPreSer") << "UsoPreSer" << 8 << 6 << g + "banco de sangre Nº Doc: "
                               << "Banco de Sangre"
                               << "UsoRepPreSer";
    QTest::newRow("UsoPrePro") << "UsoPrePro" << 10 << 8 << g + "promoción de la salud Nº Doc: "
                               << "Promoción de la Salud"
                               << "UsoRepPrePro";
    QTest::newRow("AdmModPreLab") << "AdmModPreLab" << 6 << 4 << m + "laboratorio Nº Doc: "
                                  << "Laboratorio"
                                  << "UsoRepPreLab";
    QTest::newRow("AdmModPreIma") << "AdmModPreIma" << 7 << 5 << m + "imágenes y gabinete Nº Doc: "
                                  << "Imágenes y Gabinete"
                                  << "UsoRepPreIma";
    QTest::newRow("AdmModPreSer") << "AdmModPreSer" << 8 << 6 << m2 + "banco de sangre Nº Doc: "
                                  << "Banco de Sangre"
                                  << "UsoRepPreSer";
    QTest::newRow("AdmModPrePro") << "AdmModPrePro" << 10 << 8 << m2 + "promoción de la salud Nº Doc: "
                                  << "Promoción de la Salud"
                                  << "UsoRepPrePro";
    QTest::newRow("otra") << "UsoPreTra" << 0 << 0 << ""
                          << ""
                          << "";
  }
  void clases() {
    QFETCH(QString, clave);
    QFETCH(int, salRre);
    QFETCH(int, salTip);
    QFETCH(QString, pregunta);
    QFETCH(QString, auditoria);
    QFETCH(QString, visor);
    const ClaseServicios c = ClaseServiciosDeClave(clave);
    QCOMPARE(c.salRre, salRre);
    QCOMPARE(c.salTip, salTip);
    QCOMPARE(c.pregunta, pregunta);
    QCOMPARE(c.nombreAuditoria, auditoria);
    QCOMPARE(c.visor, visor);
    QCOMPARE(c.modificacion, clave.startsWith("AdmMod"));
  }

  // Opened by each key: caption, banner of the register key, the locked
  // look; "&Nuevo" under a register key prepares a blank document with the
  // kind's next number, the sources and programmes and the empty grid; under
  // a modification key it opens the document list (not available yet) and
  // changes nothing.
  void abreYNuevo_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("numero");
    const QString u = "Uso Racional > Servicios Complementarios > ";
    const QString a = "Administración > Modificaciones > Servicios Complementarios > ";
    QTest::newRow("UsoPreLab") << "UsoPreLab" << u + "Laboratorio"
                               << "\\Imagenes\\UsoPreLab.jpg"
                               << "5";
    QTest::newRow("UsoPreIma") << "UsoPreIma" << u + "Imágenes y Gabinete"
                               << "\\Imagenes\\UsoPreIma.jpg"
                               << "2";
    QTest::newRow("UsoPreSer") << "UsoPreSer" << u + "Banco de Sangre"
                               << "\\Imagenes\\UsoPreSer.jpg"
                               << "1";
    QTest::newRow("UsoPrePro") << "UsoPrePro" << u + "Promoción de la Salud"
                               << "\\Imagenes\\UsoPrePro.jpg"
                               << "2";
    QTest::newRow("AdmModPreLab") << "AdmModPreLab" << a + "Laboratorio"
                                  << "\\Imagenes\\UsoPreLab.jpg"
                                  << "";
    QTest::newRow("AdmModPrePro") << "AdmModPrePro" << a + "Promoción de la Salud"
                                  << "\\Imagenes\\UsoPrePro.jpg"
                                  << "";
  }
  void abreYNuevo() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    QFETCH(QString, numero);
    FrmUsoPre* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->BannerVentana, banner);
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* w :
         QList<QWidget*>{v->TxtNro, v->TxtRep, v->TxtTot, v->TxtDoc, v->CboFin, v->TxtObs, v->TxtCod, v->TxtCan})
      QCOMPARE(ColorFondo(w), colores::SombraBoton);
    for (QWidget* w : QList<QWidget*>{v->TxtDoc, v->CboFin, v->CboPrg, v->DtpFch, v->TxtObs, v->TxtCan, v->TxtUni,
                                      v->CmdRepresentante, v->CmdPrestacion, v->CmdAgregar, v->CmdAceptar, v->VfxPre})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    QCOMPARE(v->VfxPre->BackColor(), colores::SombraBoton);

    if (numero.isEmpty()) {
      respuestas::Aceptar();
      Nuevo(v);
      QCOMPARE(Textos(), QStringList{kNoDisponible});
      QVERIFY(v->VentanaBloqueada);
      QVERIFY(v->TxtNro->text().isEmpty());
      QCOMPARE(OpcionActual, clave);
      return;
    }
    Nuevo(v);
    QVERIFY2(Textos().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(OpcionActual, clave);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtNro->text(), numero);
    QCOMPARE(v->CboFin->count(), 3);
    QCOMPARE(v->CboFin->itemData(1).toInt(), 2);
    QCOMPARE(v->CboFin->currentIndex(), -1);
    QCOMPARE(v->CboPrg->count(), 2);
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QCOMPARE(v->DtpFch->date(), kHoy);
    QCOMPARE(TitulosGrilla(*v->VfxPre),
             (QStringList{"Id", "Código", "Servicio", "Cantidad", "C./Unitario", "C./Total", "Tarifa"}));
    QCOMPARE(AnchosGrilla(*v->VfxPre), (QList<int>{0, 1000, 10550, 1000, 1000, 1200, 0}));
    QCOMPARE(v->VfxPre->Rows(), 1);
    QCOMPARE(v->VfxPre->BackColor(), colores::Blanco);
    for (QWidget* w : QList<QWidget*>{v->TxtNro, v->TxtRep, v->CboFin, v->TxtObs})
      QCOMPARE(ColorFondo(w), colores::Blanco);
    // The document number has the focus.
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Amarillo);
    QCOMPARE(ColorFondo(v->TxtCod), colores::SombraBoton);
    for (QWidget* w : QList<QWidget*>{v->TxtDoc, v->CboFin, v->CboPrg, v->DtpFch, v->TxtObs, v->CmdRepresentante,
                                      v->CmdPrestacion, v->CmdAceptar})
      QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!v->TxtCan->isEnabled() && !v->TxtUni->isEnabled() && !v->CmdAgregar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), v->TxtDoc);
  }

  // The header: Enter in an empty document number asks nothing; a number
  // the kind already has is refused (the imaging kind's "500" is not the
  // laboratory's); the programme only under source P, and asks for the
  // source first; a future date goes back to today; the representative by
  // its status.
  void cabecera() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    v->TxtDoc->setFocus();
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QVERIFY(Textos().isEmpty());
    QCOMPARE(QApplication::focusWidget(), v->CboFin);

    respuestas::Aceptar();
    v->CboPrg->setFocus();
    QCOMPARE(Textos(), QStringList{"Seleccionar la fuente de reposición."});
    QCOMPARE(ColorFondo(v->CboFin), colores::Amarillo);
    respuestas::Limpiar();

    Reescribir(v->TxtDoc, "101");
    respuestas::Aceptar();
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{"El Nº Doc. (101) ya fue registrado para servicios complementarios de "
                                   "laboratorio."});
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), v->TxtDoc);
    respuestas::Limpiar();
    // Pasted text passes the digits filter too.
    v->TxtDoc->clear();
    v->TxtDoc->insert("5'0 0;");
    QCOMPARE(v->TxtDoc->text(), QString("500"));
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QVERIFY(Textos().isEmpty());

    Fuente(v, "P");
    QVERIFY(v->CboPrg->isEnabled());
    apoyo::Elegir(v->CboPrg, "TB");
    Fuente(v, "V");
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QCOMPARE(ColorFondo(v->CboPrg), colores::SombraBoton);

    respuestas::Aceptar();
    v->DtpFch->setDate(kHoy.addDays(3));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().first().titulo, QString("TALVO-ES"));
    QCOMPARE(v->DtpFch->date(), kHoy);
    respuestas::Limpiar();

    Representante(v, 5, "EVA SOLIZ VACA", 0);
    QCOMPARE(v->IdRepresentante, 5);
    QCOMPARE(v->TxtRep->text(), QString("EVA SOLIZ VACA"));
    QCOMPARE(ColorFondo(v->TxtRep), colores::Rosado);
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);
  }

  // Enter moves along the header and the line; Escape abandons a line
  // being entered; F2 goes between the service button and the grid.
  void teclas() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    Fuente(v, "P", "TB");
    v->CboFin->setFocus();
    QTest::keyClick(v->CboFin, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CboPrg);
    QTest::keyClick(v->CboPrg, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CmdRepresentante);
    v->DtpFch->setFocus();
    QTest::keyClick(v->DtpFch, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);
    v->TxtObs->setFocus();
    QTest::keyClick(v->TxtObs, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CmdAceptar);
    // The observation is upper case, typed or pasted.
    v->TxtObs->clear();
    v->TxtObs->insert("muestra \"urgente\"");
    QCOMPARE(v->TxtObs->text(), QString("MUESTRA URGENTE"));

    OpcionActual = v->OpcionVentana;
    v->CargarPrestacion(3, "T01", "BACILOSCOPIA", "8");
    QTest::keyClicks(v->TxtCan, "2");
    QTest::keyClick(v->TxtCan, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CmdAgregar);
    QTest::keyClick(v->CmdAgregar, Qt::Key_Escape);
    QVERIFY(v->TxtCod->text().isEmpty() && !v->CmdAgregar->isEnabled());
    QCOMPARE(v->VfxPre->Rows(), 1);
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);
    Linea(v, 3, "T01", "BACILOSCOPIA", "8", "2");
    QTest::keyClick(v->CmdPrestacion, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), v->VfxPre);
    QTest::keyClick(v->VfxPre, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);
    QVERIFY(Textos().isEmpty());
  }

  // The source decides the list: S the services, P the services when the
  // programme has some, else the diagnoses, V the diagnoses; without a
  // source or (P) a programme the list does not open.
  void listaPorFuente_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin fuente") << ""
                                << ""
                                << ""
                                << "Seleccionar la fuente de reposición.";
    QTest::newRow("P sin programa") << "P"
                                    << ""
                                    << ""
                                    << "Seleccionar el programa de salud.";
    QTest::newRow("S") << "S"
                       << ""
                       << "FrmOtrLisPre"
                       << "";
    QTest::newRow("P con servicios") << "P"
                                     << "TB"
                                     << "FrmOtrLisPre"
                                     << "";
    QTest::newRow("P sin servicios") << "P"
                                     << "PAI"
                                     << "FrmOtrLisDia"
                                     << "";
    QTest::newRow("V") << "V"
                       << ""
                       << "FrmOtrLisDia"
                       << "";
  }
  void listaPorFuente() {
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(QString, lista);
    QFETCH(QString, mensaje);
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    if (!fuente.isEmpty()) Fuente(v, fuente, programa);
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    OpcionActual = "Mdi";
    QCOMPARE(ListaAbierta([v] { v->CmdPrestacion->click(); }), lista);
    QCOMPARE(Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    QCOMPARE(OpcionActual, QString("UsoPreLab"));
  }

  // The services list driven to the end hands its row back to the window.
  void listaDevuelveServicio() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    Fuente(v, "S");
    QTimer::singleShot(0, this, [] {
      FrmOtrLis* lista = FrmOtrLis::Cargada("FrmOtrLisPre");
      if (!lista) return;
      lista->VfxLis->setFocus();
      QApplication::processEvents();
      const int fila = apoyo::ColumnaGrilla(*lista->VfxLis, 1).indexOf("L01") + 1;
      if (fila < 1) {
        lista->CmdCancelar->click();
        return;
      }
      lista->VfxLis->SetRow(fila);
      lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
      lista->CmdAceptar->click();
    });
    v->CmdPrestacion->click();
    QCOMPARE(v->IdPrestacion, 1);
    QCOMPARE(v->TxtCod->text(), QString("L01"));
    QCOMPARE(v->TxtPre->text(), QString("HEMOGRAMA"));
    QCOMPARE(v->TxtUni->text(), QString("12.50"));
    QVERIFY(v->TxtCan->isEnabled() && !v->TxtUni->isEnabled());
  }

  // A line with a tariff: its quantity typed, its cost fixed, the total as
  // typed; the same service refused a second time while the line being
  // entered keeps its own; a line without tariff: quantity 1, its unit cost
  // typed (and well-formed), the same service taken again; the document
  // total with the thousands separator; the source fixed from the first
  // line on.
  void lineas() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    Fuente(v, "S");
    OpcionActual = v->OpcionVentana;
    v->CargarPrestacion(1, "L01", "HEMOGRAMA", "12.50");
    QVERIFY(v->TxtCan->isEnabled() && !v->TxtUni->isEnabled());
    QCOMPARE(v->TxtUni->text(), QString("12.50"));
    QVERIFY(v->TxtCan->text().isEmpty());
    respuestas::Aceptar();
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"Registrar la cantidad."});
    respuestas::Limpiar();
    Reescribir(v->TxtCan, "3");
    QCOMPARE(v->TxtCto->text(), QString("37.50"));
    QCOMPARE(ColorFondo(v->TxtCod), colores::Blanco);
    v->CmdAgregar->click();
    QCOMPARE(FilaGrilla(*v->VfxPre, 1), (QStringList{"1", "L01", "HEMOGRAMA", "3", "12.50", "37.50", "1"}));
    QCOMPARE(v->TxtTot->text(), QString("37.50"));
    QVERIFY(!v->CboFin->isEnabled() && !v->CboPrg->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled() && v->TxtCod->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);

    // A service without tariff being entered; the tariff one comes back.
    v->CargarPrestacion(2, "L02", "CULTIVO", "0");
    QCOMPARE(v->TxtCan->text(), QString("1"));
    QVERIFY(!v->TxtCan->isEnabled() && v->TxtUni->isEnabled());
    respuestas::Aceptar();
    v->CargarPrestacion(1, "L01", "HEMOGRAMA", "12.50");
    QCOMPARE(Textos(), QStringList{"Este servicio ya fue registrado."});
    QCOMPARE(ColorFondo(v->CmdPrestacion), colores::Amarillo);
    QCOMPARE(v->IdPrestacion, 2);
    QCOMPARE(v->TxtPre->text(), QString("CULTIVO"));
    respuestas::Limpiar();

    // The unit cost: "." is no cost, "1.2.3" no well-formed one.
    Reescribir(v->TxtUni, ".");
    respuestas::Aceptar();
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"Registrar el costo unitario."});
    respuestas::Limpiar();
    Reescribir(v->TxtUni, "1.2.3");
    respuestas::Aceptar();
    v->CmdAgregar->click();
    QCOMPARE(Textos().size(), 1);
    QVERIFY(Textos().first().startsWith("El costo registrado es incorrecto."));
    QCOMPARE(ColorFondo(v->TxtUni), colores::Rojo);
    QCOMPARE(v->VfxPre->Rows(), 2);
    respuestas::Limpiar();
    Reescribir(v->TxtUni, "1000");
    v->CmdAgregar->click();
    QCOMPARE(FilaGrilla(*v->VfxPre, 2), (QStringList{"2", "L02", "CULTIVO", "1", "1000", "1000.00", "0"}));
    QCOMPARE(v->TxtTot->text(), QString("1,037.50"));
    // Without tariff the same service stands in a second line.
    Linea(v, 2, "L02", "CULTIVO", "0", "5");
    QCOMPARE(v->VfxPre->Rows(), 4);
    QVERIFY(Textos().isEmpty());
  }

  // Correcting, deleting and abandoning a line from the grid.
  void correccionYEliminacion() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    Fuente(v, "S");
    Linea(v, 1, "L01", "HEMOGRAMA", "12.50", "3");
    Linea(v, 2, "L02", "CULTIVO", "0", "20");
    v->VfxPre->setFocus();
    QCOMPARE(v->VfxPre->BackColorSel(), colores::GrisClaro);
    v->VfxPre->SetRow(1);
    QTest::keyClick(v->VfxPre, Qt::Key_Return);
    QCOMPARE(v->VfxPre->BackColorSel(), colores::Amarillo);
    QVERIFY(v->TxtCan->isEnabled() && !v->TxtUni->isEnabled() && !v->CmdPrestacion->isEnabled());
    QCOMPARE(v->TxtCan->text(), QString("3"));
    QCOMPARE(QApplication::focusWidget(), v->TxtCan);
    // Escape leaves the row as it was and goes back to the grid.
    Reescribir(v->TxtCan, "9");
    QTest::keyClick(v->TxtCan, Qt::Key_Escape);
    QCOMPARE(v->VfxPre->TextMatrix(1, 3), QString("3"));
    QCOMPARE(QApplication::focusWidget(), v->VfxPre);
    QVERIFY(v->CmdPrestacion->isEnabled() && !v->CmdAgregar->isEnabled());

    // The correction saved in place.
    v->VfxPre->SetRow(1);
    v->CorregirPrestacionGrilla();
    Reescribir(v->TxtCan, "4");
    QTest::keyClick(v->TxtCan, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v->CmdAgregar);
    v->CmdAgregar->click();
    QCOMPARE(v->VfxPre->Rows(), 3);
    QCOMPARE(FilaGrilla(*v->VfxPre, 1), (QStringList{"1", "L01", "HEMOGRAMA", "4", "12.50", "50.00", "1"}));
    QCOMPARE(v->TxtTot->text(), QString("70.00"));
    QCOMPARE(QApplication::focusWidget(), v->VfxPre);
    // A line without tariff is corrected by its unit cost.
    v->VfxPre->SetRow(2);
    v->CorregirPrestacionGrilla();
    QVERIFY(!v->TxtCan->isEnabled() && v->TxtUni->isEnabled());
    QCOMPARE(v->TxtCos->text(), QString("0"));
    Reescribir(v->TxtUni, "25");
    v->CmdAgregar->click();
    QCOMPARE(FilaGrilla(*v->VfxPre, 2), (QStringList{"2", "L02", "CULTIVO", "1", "25", "25.00", "0"}));

    // Delete asks; No keeps the row, Yes removes it and the total follows.
    v->VfxPre->setFocus();
    v->VfxPre->SetRow(2);
    respuestas::No();
    QTest::keyClick(v->VfxPre, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{"¿Desea eliminar (CULTIVO) de la grilla?"});
    QCOMPARE(v->VfxPre->Rows(), 3);
    respuestas::Limpiar();
    v->VfxPre->SetRow(2);
    respuestas::Si();
    QTest::keyClick(v->VfxPre, Qt::Key_Delete);
    QCOMPARE(v->VfxPre->Rows(), 2);
    QCOMPARE(v->TxtTot->text(), QString("50.00"));
    v->VfxPre->SetRow(1);
    respuestas::Si();
    v->EliminarPrestacionGrilla();
    QCOMPARE(v->VfxPre->Rows(), 1);
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);
    // The source stays fixed once a line was added.
    QVERIFY(!v->CboFin->isEnabled());
  }

  // Each check of "&Aceptar" in its order, with its message; nothing is
  // written on a refusal or on No.
  void comprobaciones_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensaje");
    const QString cr = "\r";
    QTest::newRow("sin número") << 1 << "Registrar el número de documento.";
    QTest::newRow("número repetido") << 2
                                     << "El Nº Doc. (102) ya fue registrado para servicios complementarios de "
                                        "laboratorio.";
    QTest::newRow("fuera de la gestión") << 3
                                         << "La fecha no puede estar fuera de la gestión " +
                                                QString::number(kHoy.year()) + ".";
    QTest::newRow("antes del último movimiento") << 4 << "";
    QTest::newRow("mes cerrado") << 5 << "";
    QTest::newRow("sin representante") << 6 << "Seleccione un representante de la lista de representantes.";
    QTest::newRow("línea en registro") << 7
                                       << "¡Hay un servicio en proceso de registro de datos!" + cr + cr +
                                              "Registre los datos y presiones el botón agregar o presione "
                                              "(ESCAPE) para cancelarlo.";
    QTest::newRow("línea en corrección") << 8
                                         << "¡Hay un servicio en proceso de corrección de datos!" + cr + cr +
                                                "Presione el botón agregar para corregir los datos o presione "
                                                "(ESCAPE) para cancelarlo.";
    QTest::newRow("observación corta") << 9
                                       << "Si registra una observación esta debe tener entre 6 y 250 letras, caso "
                                          "contrario dejar en blanco.";
    QTest::newRow("confirmación No") << 10
                                     << "¿Desea guardar los servicios complementarios de laboratorio Nº Doc: "
                                        "200?";
  }
  void comprobaciones() {
    QFETCH(int, caso);
    QFETCH(QString, mensaje);
    const QList<int> antes = Conteos();
    FrmUsoPre* v = DocumentoCompleto();
    switch (caso) {
      case 1:
        v->TxtDoc->clear();
        break;
      case 2:
        Reescribir(v->TxtDoc, "102");
        break;
      case 3:
        v->DtpFch->setDate(QDate(kHoy.year() - 1, 12, 31));
        break;
      case 4: {
        if (kHoy.dayOfYear() == 1) QSKIP("no earlier day in this working year");
        QVERIFY(AbrirBaseLocal());
        Sql("UPDATE TblMovimiento SET MovFch = ?", {FormatearFechaSql(kHoy)});
        CerrarConexion();
        v->DtpFch->setDate(kHoy.addDays(-1));
        mensaje = "La fecha no puede ser menor a (" + EscribirFechaTexto(kHoy) + ").";
        break;
      }
      case 5:
        QVERIFY(AbrirBaseLocal());
        Sql("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {kHoy.year()});
        Sql("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, ?, 1)", {kHoy.month()});
        CerrarConexion();
        mensaje = "No puede guardar registros el mes de " + QLocale(QLocale::Spanish).monthName(kHoy.month()).toLower();
        break;
      case 6:
        v->TxtRep->clear();
        break;
      case 7:
        OpcionActual = v->OpcionVentana;
        v->CargarPrestacion(3, "L03", "OTRO", "0");
        break;
      case 8:
        v->VfxPre->SetRow(1);
        v->CorregirPrestacionGrilla();
        break;
      case 9:
        Reescribir(v->TxtObs, "ABCDE");
        break;
      default:
        break;
    }
    if (caso == 10)
      respuestas::No();
    else
      respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 1);
    QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().first()));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(Conteos(), antes);
  }

  // A document with one line asks first; No saves nothing.
  void unSoloServicio() {
    FrmUsoPre* v = Abrir("UsoPreSer");
    Nuevo(v);
    Reescribir(v->TxtDoc, "1");
    Fuente(v, "V");
    Representante(v);
    Linea(v, 22, "A09", "DIARREA", "0", "15");
    const QList<int> antes = Conteos();
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{"¿Esta seguro que desea guardar los servicios complementarios con un solo "
                                   "servicio?"});
    QCOMPARE(QApplication::focusWidget(), v->CmdPrestacion);
    QCOMPARE(Conteos(), antes);
  }

  // The four documents saved, each with its rows: the header, the ledger
  // row of zeros, the relation rows (services or diagnoses, tariff lines
  // without their own cost), the observation, the stage.
  void guardar_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("observacion");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("etapa");
    QTest::newRow("laboratorio S") << "UsoPreLab"
                                   << "S"
                                   << ""
                                   << "MUESTRAS DE LA MAÑANA" << 4 << 5;
    QTest::newRow("imágenes P con servicios") << "UsoPreIma"
                                              << "P"
                                              << "TB"
                                              << "" << 9 << 10;
    QTest::newRow("promoción P sin servicios") << "UsoPrePro"
                                               << "P"
                                               << "PAI"
                                               << "ABCDEF" << 5 << 0;
    QTest::newRow("banco de sangre V") << "UsoPreSer"
                                       << "V"
                                       << ""
                                       << "" << 4 << 5;
  }
  void guardar() {
    QFETCH(QString, clave);
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(QString, observacion);
    QFETCH(int, nivel);
    QFETCH(int, etapa);
    NivelRestriccion = nivel;
    const int restricciones = ContarBase("TblRestriccion");
    const int observaciones = ContarBase("TblObservaciones");
    const int numero = ClaseServiciosDeClave(clave).salRre == 6    ? 5
                       : ClaseServiciosDeClave(clave).salRre == 7  ? 2
                       : ClaseServiciosDeClave(clave).salRre == 10 ? 2
                                                                   : 1;
    FrmUsoPre* v = Abrir(clave);
    Nuevo(v);
    Reescribir(v->TxtDoc, "321");
    Fuente(v, fuente, programa);
    Representante(v);
    // The lines of the source and programme: a tariff line and a typed one.
    QList<QVariantList> esperadas;
    bool prestaciones = true;
    if (fuente == "S") {
      Linea(v, 1, "L01", "HEMOGRAMA", "12.50", "3");
      Linea(v, 2, "L02", "CULTIVO", "0", "20.5");
      esperadas = {{1, 3, "0"}, {2, 1, "20.5"}};
    } else if (programa == "TB") {
      Linea(v, 3, "T01", "BACILOSCOPIA", "8", "2");
      Linea(v, 2, "L02", "CULTIVO", "0", "7.25");
      esperadas = {{3, 2, "0"}, {2, 1, "7.25"}};
    } else if (programa == "PAI") {
      prestaciones = false;
      Linea(v, 21, "Z00", "CONTROL", "5", "4");
      Linea(v, 22, "A09", "DIARREA", "0", "3");
      esperadas = {{21, 4, "0"}, {22, 1, "3"}};
    } else {
      prestaciones = false;
      Linea(v, 22, "A09", "DIARREA", "0", "15");
      Linea(v, 22, "A09", "DIARREA", "0", "16");
      esperadas = {{22, 1, "15"}, {22, 1, "16"}};
    }
    Reescribir(v->TxtObs, observacion);
    QCOMPARE(v->TxtNro->text(), QString::number(numero));
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{ClaseServiciosDeClave(clave).pregunta + "321?",
                                    "Los servicios complemetarios Nº Doc: 321 se guardaron correctamente."}));

    const ClaseServicios c = ClaseServiciosDeClave(clave);
    const int finId = fuente == "S" ? 1 : fuente == "P" ? 2 : 3;
    const int prgId = programa == "TB" ? kProgramaTB : programa == "PAI" ? kProgramaPAI : 0;
    QCOMPARE(v->IdSalida, 12);
    const QVariantList salida = FilaBase(
        "SELECT SalRre, SalTip, SalNro, FinId, PrgId, BqsId, PacId, DsrId, PsrId, RepId, SalAno, SalMes, SalDia, "
        "SalTot, SalCos, SalDoc, ObsId, SalFch, SalAte, SalAlt FROM TblSalidas WHERE SalId = 12");
    const QString hoy = FormatearFechaSql(kHoy);
    const long long obs = observacion.isEmpty() ? 0 : 2;
    QCOMPARE(salida, (QVariantList{c.salRre, c.salTip, numero, finId, prgId, 0,     0,   0,   0,   kRepresentante,
                                   0,        0,        0,      "0",   "0",   "321", obs, hoy, hoy, hoy}));
    QCOMPARE(ContarBase("TblObservaciones"), observaciones + (observacion.isEmpty() ? 0 : 1));
    if (!observacion.isEmpty())
      QCOMPARE(ValorBase("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 2").toString(), observacion);
    QCOMPARE(FilaBase("SELECT MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, NegId, MovEnt, MovPos, MovSal, MovNeg, "
                      "MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId FROM TblMovimiento WHERE SalId = 12"),
             (QVariantList{2, 33, 0, finId, prgId, 0, 0, 0, 0, 0, 0, 0, 0, "0", "0", 0, 0, hoy, kUsuario}));
    const QString tabla = prestaciones ? "TblRelSalPre" : "TblRelSalDia";
    const QString id = prestaciones ? "PreId" : "DiaId";
    QVERIFY(AbrirBaseLocal());
    QSqlQuery q = EjecutarSql(QString("SELECT %1, RelNro, RelCos, RelNue, RelRep FROM %2 WHERE SalId = 12 "
                                      "ORDER BY rowid")
                                  .arg(id, tabla));
    QList<QVariantList> escritas;
    while (q.next()) {
      QCOMPARE(q.value(3).toInt(), 1);
      QCOMPARE(q.value(4).toInt(), 0);
      escritas << QVariantList{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};
    }
    const int otras =
        ValorSql(
            QString("SELECT count(*) FROM %1 WHERE SalId = 12").arg(prestaciones ? "TblRelSalDia" : "TblRelSalPre"))
            .toInt();
    CerrarConexion();
    QCOMPARE(escritas, esperadas);
    QCOMPARE(otras, 0);
    QCOMPARE(ContarBase("TblRestriccion"), restricciones + (etapa ? 1 : 0));
    if (etapa) {
      QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC").toInt(), etapa);
      QCOMPARE(NivelRestriccion, etapa);
    }
    QVERIFY(!ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString().isEmpty());

    // The saved look: light blue, nothing editable but "&Nuevo".
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxPre->BackColorSel(), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Cian);
    QVERIFY(!v->VfxPre->isEnabled() && !v->TxtDoc->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), v->CmdNuevo);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    // "&Nuevo" numbers the next document of the kind.
    Nuevo(v);
    QCOMPARE(v->TxtNro->text(), QString::number(numero + 1));
  }

  // A failure at any write leaves the database as it was, the document
  // still on screen; the same save then goes through.
  void falla_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("observación") << "BEFORE INSERT ON TblObservaciones";
    QTest::newRow("salida") << "BEFORE INSERT ON TblSalidas";
    QTest::newRow("movimiento") << "BEFORE INSERT ON TblMovimiento";
    QTest::newRow("segunda línea") << "BEFORE INSERT ON TblRelSalPre WHEN NEW.PreId = 2";
    QTest::newRow("etapa") << "BEFORE INSERT ON TblRestriccion";
    QTest::newRow("último uso") << "BEFORE UPDATE ON TblAdministrativos";
  }
  void falla() {
    QFETCH(QString, disparador);
    NivelRestriccion = 4;
    const QString antes = Instantanea();
    FrmUsoPre* v = DocumentoCompleto();
    Reescribir(v->TxtObs, "OBSERVACION NUEVA");
    QVERIFY(AbrirBaseLocal());
    Sql("CREATE TRIGGER Falla " + disparador + " BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 2);
    QVERIFY(!Textos().last().contains("falla de prueba"));
    QCOMPARE(Instantanea(), antes);
    QCOMPARE(NivelRestriccion, 4);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxPre->Rows(), 3);

    QVERIFY(AbrirBaseLocal());
    Sql("DROP TRIGGER Falla");
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(ContarBase("TblRelSalPre"), 4);
    QCOMPARE(NivelRestriccion, 5);
  }

  // "&Cancelar": without lines it asks nothing; with lines it asks, No keeps
  // the document; the locked window closes under the menu profile; the saved
  // one closes at once.
  void cancelar() {
    FrmUsoPre* v = Abrir("UsoPreLab");
    Nuevo(v);
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QCOMPARE(v->VfxPre->Rows(), 0);

    Nuevo(v);
    Fuente(v, "S");
    Linea(v, 1, "L01", "HEMOGRAMA", "12.50", "3");
    respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxPre->Rows(), 2);
    respuestas::Limpiar();
    respuestas::Si();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtTot->text().isEmpty());
    QVERIFY(!v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!v->isVisible());
    QVERIFY(principal_.llamadas.size() > 0);
    delete ventana_;

    v = DocumentoCompleto();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    respuestas::Limpiar();
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QTRY_VERIFY(!v->isVisible());
  }

  // F5 in the saved look hands the document to the kind's viewer: not
  // available while none is registered; a viewer receives the key, numbers,
  // source, month, representative and observation. Before the save, F5 does
  // nothing.
  void f5Visor() {
    FrmUsoPre* v = DocumentoCompleto();
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
    Reescribir(v->TxtObs, "CON OBSERVACION");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    respuestas::Limpiar();

    // The services viewer shows the document just saved.
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
    QPointer<FrmUsoRep> real = FrmUsoRep::Abierta();
    QVERIFY(real);
    QCOMPARE(real->IdSalida(), 12);
    delete real;
    CargandoRegistro = false;
    OpcionActual = QStringLiteral("UsoPreLab");
    respuestas::Limpiar();

    // Every value of the hand-over, in its order.

    QPointer<VisorFalso> visor;
    RegistrarVentana("UsoRepPreLab", [&visor] {
      visor = new VisorFalso;
      return visor.data();
    });
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(visor);
    QVERIFY(CargandoRegistro);
    const QString mes = QLocale(QLocale::Spanish).monthName(kHoy.month()).toLower();
    QCOMPARE(visor->recibido, (QStringList{"12", "5", "200", "", "S", "", mes, "JUAN PEREZ ROJAS", "2", "1", "0"}));
    delete visor;
    CargandoRegistro = false;
  }

  // A saved document loaded as the document list hands it over: its lines
  // with the catalogue's cost (tariff) or their own, its observation, its
  // source, programme and date fixed; then changed and saved with its audit
  // row, and nothing else of it changing.
  void modificar() {
    FrmUsoPre* v = Abrir("AdmModPreLab");
    IdRegistro = 999;
    QVERIFY(!v->CargarDocumentoRegistro());
    QVERIFY(v->VentanaBloqueada);
    IdRegistro = kGuardado;
    QVERIFY(v->CargarDocumentoRegistro());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtNro->text(), QString("4"));
    QCOMPARE(v->TxtDoc->text(), QString("150"));
    QCOMPARE(v->TxtRep->text(), QString("JUAN PEREZ ROJAS"));
    QCOMPARE(v->TxtObs->text(), QString("OBSERVACION ANTERIOR"));
    QCOMPARE(v->CboFin->currentText(), QString("S"));
    QCOMPARE(v->DtpFch->date(), QDate(kHoy.year(), kHoy.month(), 1));
    QCOMPARE(FilaGrilla(*v->VfxPre, 1), (QStringList{"2", "L02", "CULTIVO", "1", "30", "30", "0"}));
    // A line with tariff: quantity times the catalogue's cost, as the product
    // comes from the database.
    QCOMPARE(FilaGrilla(*v->VfxPre, 2), (QStringList{"1", "L01", "HEMOGRAMA", "2", "12.50", "25", "1"}));
    QCOMPARE(v->TxtTot->text(), QString("55.00"));
    QVERIFY(!v->CboFin->isEnabled() && !v->CboPrg->isEnabled() && !v->DtpFch->isEnabled());
    QVERIFY(v->TxtDoc->isEnabled() && v->CmdPrestacion->isEnabled() && v->CmdAceptar->isEnabled());
    // Enter on a number of another document asks nothing in a modification.
    Reescribir(v->TxtDoc, "101");
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QVERIFY(Textos().isEmpty());
    // "&Aceptar" refuses it.
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{"El Nº Doc. (101) ya fue registrado para servicios complementarios de "
                                   "laboratorio."});
    respuestas::Limpiar();

    // Another number, representative, observation and lines.
    Reescribir(v->TxtDoc, "151");
    Representante(v, 5, "EVA SOLIZ VACA", 0);
    Reescribir(v->TxtObs, "CAMBIO DE REPRESENTANTE");
    v->VfxPre->SetRow(1);
    respuestas::Si();
    v->EliminarPrestacionGrilla();
    Linea(v, 2, "L02", "CULTIVO", "0", "45");
    respuestas::Limpiar();
    const QVariantList movimiento = FilaBase("SELECT * FROM TblMovimiento");
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar las modificaciones de servicios complementarios de laboratorio "
                                    "Nº Doc: 151?",
                                    "Los servicios complemetarios Nº Doc: 151 se modificaron correctamente."}));
    const QString primero = FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1));
    QCOMPARE(FilaBase("SELECT SalRre, SalTip, SalNro, FinId, PrgId, RepId, SalDoc, ObsId, SalFch FROM TblSalidas "
                      "WHERE SalId = ?",
                      {kGuardado}),
             (QVariantList{6, 4, 4, 1, 0, 5, "151", 2, primero}));
    QCOMPARE(ValorBase("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 2").toString(),
             QString("CAMBIO DE REPRESENTANTE"));
    QVERIFY(AbrirBaseLocal());
    QSqlQuery q =
        EjecutarSql("SELECT PreId, RelNro, RelCos FROM TblRelSalPre WHERE SalId = ? ORDER BY rowid", {kGuardado});
    QStringList lineas;
    while (q.next()) lineas << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
    CerrarConexion();
    QCOMPARE(lineas, (QStringList{"1/2/0", "2/1/45"}));
    QCOMPARE(FilaBase("SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones"),
             (QVariantList{1, "Laboratorio", "Modificación", kGuardado, FormatearFechaSql(kHoy), kUsuario}));
    QCOMPARE(FilaBase("SELECT * FROM TblMovimiento"), movimiento);
    QCOMPARE(ContarBase("TblMovimiento"), 1);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxPre->BackColorSel(), colores::Cian);
    // Its number kept: no uniqueness test on the next save of the same one.
    IdRegistro = kGuardado;
    QVERIFY(v->CargarDocumentoRegistro());
    QCOMPARE(v->DocumentoOriginal, QString("151"));
    QCOMPARE(v->TxtObs->text(), QString("CAMBIO DE REPRESENTANTE"));
  }

  // A service cost kept with a comma, as older rows have it, counts whole
  // in the line's total of a document brought back for modification.
  void modificarCostoConComa() {
    QVERIFY(AbrirBaseLocal());
    Sql("UPDATE TblPrestaciones SET PreCos = '12,50' WHERE PreCod = 'L01'");
    CerrarConexion();
    FrmUsoPre* v = Abrir("AdmModPreLab");
    IdRegistro = kGuardado;
    QVERIFY(v->CargarDocumentoRegistro());
    QCOMPARE(FilaGrilla(*v->VfxPre, 2), (QStringList{"1", "L01", "HEMOGRAMA", "2", "12,50", "25", "1"}));
    QCOMPARE(v->TxtTot->text(), QString("55.00"));
  }

  // A health-promotion document of a programme without services comes back
  // with its diagnoses.
  void modificarDiagnosticos() {
    // Another health-promotion document already carries the same number:
    // a document that keeps its own number is not tested against it.
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblSalidas", {{"SalId", 20}, {"SalRre", 10}, {"SalTip", 8}, {"SalNro", 2}, {"SalDoc", "7"}});
    CerrarConexion();
    FrmUsoPre* v = Abrir("AdmModPrePro");
    OpcionActual = "AdmModPrePro";
    v->CargarPrestacionesCom(11, "1", "7", "P", "PAI", "EVA SOLIZ VACA", QDate(kHoy.year(), kHoy.month(), 1), 5, 0, 2,
                             kProgramaPAI);
    QCOMPARE(FilaGrilla(*v->VfxPre, 1), (QStringList{"21", "Z00", "CONTROL", "3", "5", "15", "1"}));
    QCOMPARE(v->CboPrg->currentText(), QString("PAI"));
    QVERIFY(v->TxtObs->text().isEmpty());
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().at(1), QString("¿Desea guardar las  modificaciones de servicios complementarios de promoción "
                                     "de la salud Nº Doc: 7?"));
    QCOMPARE(ValorBase("SELECT RelNro FROM TblRelSalDia WHERE SalId = 11").toInt(), 3);
    QCOMPARE(ValorBase("SELECT ModNom FROM TblModificaciones").toString(), QString("Promoción de la Salud"));
  }

  // A failure at any write of a modification leaves the document as it was.
  void fallaModificacion_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("observación") << "BEFORE INSERT ON TblObservaciones";
    QTest::newRow("cabecera") << "BEFORE UPDATE ON TblSalidas";
    QTest::newRow("borrado de líneas") << "BEFORE DELETE ON TblRelSalPre";
    QTest::newRow("líneas") << "BEFORE INSERT ON TblRelSalPre WHEN NEW.PreId = 2";
    QTest::newRow("auditoría") << "BEFORE INSERT ON TblModificaciones";
  }
  void fallaModificacion() {
    QFETCH(QString, disparador);
    const QString antes = Instantanea();
    FrmUsoPre* v = Abrir("AdmModPreLab");
    IdRegistro = kGuardado;
    QVERIFY(v->CargarDocumentoRegistro());
    Representante(v, 5, "EVA SOLIZ VACA", 0);
    Reescribir(v->TxtObs, "OTRA OBSERVACION");
    QVERIFY(AbrirBaseLocal());
    Sql("CREATE TRIGGER Falla " + disparador + " BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 2);
    QCOMPARE(Instantanea(), antes);
    QVERIFY(!v->VentanaBloqueada);
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoPre);
#include "tst_frm_uso_pre.moc"
