// Imported prescriptions in the R/R window. "&Nuevo" at the pharmacy keys
// offers the pending ones of the source and programme (never at a kit); the
// list of imported prescriptions, which lands later, is stood in for by a
// registered stand-in that takes the prescription over as the list's
// "&Aceptar" will, through ConfigurarRecetaSoaps. A prescription taken over
// fills a new R/R: its number and kind, dates, the patient found by
// identity or by names, sex and birth date (added or updated, as the
// facility's third setting says), the prescriber, the services joined to
// the selection or the facility's diagnoses, and the prescribed supplies
// the selection has. A prescription with a kind outside 1 to 4 or a birth
// date that is no date is refused with a message and writes nothing. Every
// value of the store reaches SQL bound.
//
// The store bdPrescripcion.db is made by the tests with prescriptions of
// each source.

#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/BaseEnUso.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivosRevisados.h"
#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "dispensacion/RecetaSoaps.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/ModeloGrilla.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
namespace cd = columnas_diagnostico;
namespace cr = columnas_receta;
using apoyo::ValorBase;

namespace {

constexpr int kUsuario = 3;
constexpr int kDispensador = 5;
constexpr int kProgramaTb = 7;
constexpr int kProgramaMalaria = 8;
const QDate kFechaHoy = QDate::currentDate();
const QString kHoy = kFechaHoy.toString("yyyy-MM-dd");
// An attention at the start of this month, a discharge today: inside the
// rules of the R/R's dates for a registration today.
const QDate kInicioMes(kFechaHoy.year(), kFechaHoy.month(), 1);

void Sql(const QString& sql, const QVariantList& valores = {}) { ValorBase(sql, valores); }

// The facility: the user's dispenser; programmes TB (with an active
// selected service) and MAL (without); the selected services P01 (source
// S) and T01 (TB), the national services P01, P05 (S) and T01, T05 (TB);
// the diagnoses J00 of source V and M01 of MAL; the supplies M0150 and
// I0020; the prescriber with identity "PSR-100"; the patient 11.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblUsuarios", {{"UsuId", kUsuario}, {"UsuNom", "ROSA"}, {"UsuDsr", kDispensador}, {"UsuRel", 0}});
  InsertarFila("TblDispensadores", {{"DsrId", kDispensador},
                                    {"DsrNom", "ROSA"},
                                    {"DsrApe", "MAMANI"},
                                    {"DsrApm", "QUISPE"},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", kProgramaTb}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", kProgramaMalaria}, {"PrgNom", "MALARIA"}, {"PrgSgs", "MAL"}, {"PrgTip", 1}, {"PrgAct", 1}});
  for (const auto& [cod, fin, prg, nombre, sbs] :
       {std::tuple{"P01", 1, 0, "CONSULTA EXTERNA", 1}, std::tuple{"P05", 1, 0, "CURACION", 2},
        std::tuple{"T01", 2, kProgramaTb, "CONTROL TB", 3}, std::tuple{"T05", 2, kProgramaTb, "BACILOSCOPIA", 4}}) {
    InsertarFila("TblPrestaciones",
                 {{"PreCod", cod}, {"FinId", fin}, {"PrgId", prg}, {"PreNom", nombre}, {"PreSbs", sbs}});
  }
  InsertarFila(
      "TblPrestacion",
      {{"PreId", 1}, {"PreCod", "P01"}, {"PreNom", "CONSULTA EXTERNA"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
  InsertarFila(
      "TblPrestacion",
      {{"PreId", 2}, {"PreCod", "T01"}, {"PreNom", "CONTROL TB"}, {"FinId", 2}, {"PrgId", kProgramaTb}, {"PreAct", 1}});
  InsertarFila(
      "TblDiagnosticos",
      {{"DiaId", 1}, {"DiaCod", "J00"}, {"DiaNom", "RINOFARINGITIS AGUDA"}, {"FinId", 3}, {"PrgId", 0}, {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos",
               {{"DiaId", 2}, {"DiaCod", "A09"}, {"DiaNom", "DIARREA"}, {"FinId", 3}, {"PrgId", 0}, {"DiaAct", 0}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 3},
                                   {"DiaCod", "M01"},
                                   {"DiaNom", "MALARIA VIVAX"},
                                   {"FinId", 2},
                                   {"PrgId", kProgramaMalaria},
                                   {"DiaAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0150"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 2},
                                {"SelCod", "I0020"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "DESCARTABLE"},
                                {"SelCon", "5 ml"}});
  InsertarFila("TblPrescriptores", {{"PsrId", 4},
                                    {"PsrNom", "JUAN"},
                                    {"PsrApe", "PEREZ"},
                                    {"PsrApm", "LUNA"},
                                    {"PsrIde", "PSR-100"},
                                    {"PsrSts", 1},
                                    {"PsrAct", 0}});
  InsertarFila("TblPacientes", {{"PacId", 11},
                                {"PacAfi", "VIEJO"},
                                {"PacOtr", "HC-77"},
                                {"PacNom", "ANA"},
                                {"PacApe", "LOPEZ"},
                                {"PacApm", "ROCA"},
                                {"PacSex", "F"},
                                {"PacIde", "4455667"},
                                {"DepCod", "1"},
                                {"PacDom", "CALLE SUCRE 12"},
                                {"PacFch", "1990-03-05"},
                                {"PacReg", "2020-01-01"},
                                {"PacSts", 1},
                                {"PacAct", 1},
                                {"PacCla", 1}});
  CerrarConexion();
}

// The imported patient: by default the local patient 11 exactly.
struct PacienteImportado {
  QString otro = "HC-77";
  QString nombre = "ANA";
  QString paterno = "LOPEZ";
  QString materno = "ROCA";
  QString sexo = "F";
  QString identidad = "4455667";
  QString expedicion = "01";
  QString domicilio = "CALLE SUCRE 12";
  QString nacimiento = "05/03/1990";
};

struct Importada {
  long long id = 1;
  int fuente = 1;
  QString programa = "0";
  QVariant tipo = 2;
  QString numero = "9001";
  QString atencion = kInicioMes.toString("yyyy-MM-dd");
  QString alta = kHoy;
  QString prescriptor = "PSR-100";
  PacienteImportado paciente;
  QList<QStringList> prestaciones;  // code, new, repeated, number
  QList<QStringList> suministros;   // code, prescribed
};

void Importar(const Importada& r) {
  QVERIFY(AbrirBasePrescripcion());
  InsertarFila("TblReceta", {{"RecId", r.id},
                             {"RecTip", r.tipo},
                             {"FinId", r.fuente},
                             {"PrgSgs", r.programa},
                             {"RecNro", r.numero},
                             {"RecAte", r.atencion},
                             {"RecAlt", r.alta},
                             {"PsrIde", r.prescriptor}});
  const PacienteImportado& p = r.paciente;
  InsertarFila("TblPacientes", {{"RecId", r.id},
                                {"PacOtr", p.otro},
                                {"PacNom", p.nombre},
                                {"PacApe", p.paterno},
                                {"PacApm", p.materno},
                                {"PacSex", p.sexo},
                                {"PacIde", p.identidad},
                                {"PacExp", p.expedicion},
                                {"PacDom", p.domicilio},
                                {"PacFch", p.nacimiento},
                                {"PacCom", "COM"},
                                {"Segip", "1"},
                                {"CodMuOr", "010101"},
                                {"CodEsOr", "200"},
                                {"CodEnt", "3"},
                                {"PacNac", "1"}});
  for (const QStringList& s : r.prestaciones) {
    InsertarFila("TblPrestaciones",
                 {{"RecId", r.id}, {"PreCod", s[0]}, {"PreNue", s[1]}, {"PreRep", s[2]}, {"PreNro", s[3]}});
  }
  for (const QStringList& s : r.suministros)
    InsertarFila("TblSuministros", {{"RecId", r.id}, {"SumCod", s[0]}, {"SumRec", s[1]}});
  CerrarConexion();
}

int ContarEnAlmacen(const QString& tabla) {
  if (!AbrirBasePrescripcion()) return -1;
  const int n = ValorSql("SELECT count(*) FROM " + tabla).toInt();
  CerrarConexion();
  return n;
}

QStringList Columna(const Grilla& g, int columna) { return apoyo::ColumnaGrilla(g, columna); }

}  // namespace

class PruebaRecetaSoaps : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoRre> ventana_;
  // What the stand-in list was asked for, and the prescription it takes.
  QStringList listas_;
  long long elegida_ = 0;

  FrmUsoRre* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmUsoRre>(clave); }

  // "&Nuevo" as a person gives it (the programme of the menu item for
  // source P: P01 is MAL, P02 TB; the kit 2 at a kit).
  void Nuevo(FrmUsoRre* v, const QString& programa = "MnuPrgP02") {
    if (v->Modo().programa) respuestasMenu::Elegir(programa);
    if (v->Modo().botiquin) apoyo::RegistrarSelectorBotiquin(2, "BOTIQUIN ALTO");
    v->CmdNuevo->click();
  }

  // The R/R of the key with the prescription `id` taken over from the
  // offer of "&Nuevo".
  FrmUsoRre* TomarDesdeNuevo(const QString& clave, long long id, const QString& programa = "MnuPrgP02") {
    elegida_ = id;
    FrmUsoRre* v = Abrir(clave);
    Nuevo(v, programa);
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    // The stand-in of the list: it notes the key it was opened under and
    // hands the chosen prescription to the R/R window of that key.
    RegistrarVentana("OtrLisSoa", [this]() -> QWidget* {
      listas_ << OpcionActual;
      if (auto* rr = qobject_cast<FrmUsoRre*>(VentanaAbierta(OpcionActual))) rr->ConfigurarRecetaSoaps(elegida_);
      return nullptr;
    });
    listas_.clear();
    elegida_ = 0;
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    UsuarioActual = kUsuario;
    OpcionDispensador = kDispensador;
    OpcionRelacion = 0;
    OpcionesEstablecimiento.fill(0);
    NivelRestriccion = 5;
    GestionActual = kFechaHoy.year();
    FinanciamientoS = "SUS";
    FinanciamientoP = "PRO";
    FinanciamientoV = "VOL";
    BotiquinSeleccionado = 0;
    IdPrograma = 0;
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    GestionActual = 0;
    OpcionesEstablecimiento.fill(0);
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // "&Nuevo" opens the list only for the pending prescriptions of its own
  // source and programme, and never at a kit; otherwise a blank R/R.
  void ofertaDeNuevo_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<bool>("ofrecida");
    QTest::newRow("S") << "UsoRrs" << 1 << "0" << true;
    QTest::newRow("S con programa no se cuenta") << "UsoRrs" << 1 << "TB" << false;
    QTest::newRow("P del programa elegido") << "UsoRrp" << 2 << "TB" << true;
    QTest::newRow("P de otro programa") << "UsoRrp" << 2 << "MAL" << false;
    QTest::newRow("V") << "UsoRrv" << 3 << "0" << true;
    QTest::newRow("V con la de S") << "UsoRrv" << 1 << "0" << false;
    QTest::newRow("botiquín S") << "DisDesRrs" << 1 << "0" << false;
  }
  void ofertaDeNuevo() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(QString, programa);
    QFETCH(bool, ofrecida);
    Importada r;
    r.fuente = fuente;
    r.programa = programa;
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo(clave, 1, "MnuPrgP02");
    QCOMPARE(listas_, ofrecida ? QStringList{clave} : QStringList{});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->IdRecetaSoaps, ofrecida ? 1LL : 0LL);
    QCOMPARE(v->TxtDoc->text(), ofrecida ? QStringLiteral("9001") : QString());
    QCOMPARE(OpcionActual, clave);
  }

  // A store that cannot be read at "&Nuevo" is said, not passed over as a
  // store with nothing pending: damaged (its message: which store, the live
  // database untouched, what to do) or held by another program. The R/R
  // goes on blank, the store left as it was. No store at all is made
  // empty, and nothing is said.
  void almacenQueNoAbre_data() {
    QTest::addColumn<QString>("estado");
    QTest::newRow("carpeta en su lugar") << "carpeta";
    QTest::newRow("página dañada") << "pagina";
    QTest::newRow("en uso") << "en uso";
    QTest::newRow("sin almacén") << "ninguno";
  }
  void almacenQueNoAbre() {
    QFETCH(QString, estado);
    Importada r;
    Importar(r);
    const QString almacen = entorno_.Ruta("bdPrescripcion.db");
    if (estado == "carpeta") {
      QFile::remove(almacen);
      QVERIFY(QDir().mkpath(almacen));
    }
    if (estado == "pagina") QVERIFY(apoyo::DanarPagina(almacen, "TblReceta"));
    if (estado == "ninguno") QVERIFY(QFile::remove(almacen));
    const QByteArray antes = apoyo::LeerArchivo(almacen);
    if (estado != "ninguno") respuestas::Aceptar();
    FrmUsoRre* v = nullptr;
    {
      std::optional<apoyo::BaseEnUso> otro;
      if (estado == "en uso") QVERIFY(otro.emplace(almacen).Tomada());
      v = TomarDesdeNuevo("UsoRrs", 1);
    }
    QVERIFY(listas_.isEmpty());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->IdRecetaSoaps, 0LL);
    if (estado == "ninguno") {
      QVERIFY(respuestas::Mostrados().isEmpty());
      QVERIFY(QFileInfo(almacen).isFile());
      return;
    }
    QCOMPARE(respuestas::Mostrados().size(), 1);
    const plataforma::Cuadro cuadro = respuestas::Mostrados().front();
    QCOMPARE(cuadro.icono, plataforma::IconoCuadro::Advertencia);
    if (estado == "en uso") {
      QCOMPARE(cuadro.texto,
               QStringLiteral("No se pudo abrir la base de datos de prescripciones importadas (bdPrescripcion.db).\r\r"
                              "La base de datos está siendo usada por otro programa. Cierre ese programa y vuelva a "
                              "intentarlo."));
    } else {
      QCOMPARE(cuadro.texto, TextoAlmacenDanado(almacen));
      QVERIFY(cuadro.texto.startsWith("La base de datos de prescripciones importadas (bdPrescripcion.db) está dañada"));
    }
    if (estado != "carpeta") QCOMPARE(apoyo::LeerArchivo(almacen), antes);
    QVERIFY(!HayDanoBase());
  }

  // A prescription of source S taken over: the patient matched by identity
  // and left as it is; a selected service, a national one that joins the
  // selection and an unknown code kept as the placeholder; the supply the
  // selection has, the other dropped; the prescriber; kind, numbers and
  // dates.
  void tomaServicios() {
    Importada r;
    r.prestaciones = {{"P01", "1", "0", "2"}, {"P05", "0", "1", "3"}, {"X99", "1", "0", "1"}};
    r.suministros = {{"M0150", "20"}, {"ZZ999", "5"}};
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(v->IdRecetaSoaps, 1LL);

    QCOMPARE(v->CboRre->currentText(), QStringLiteral("INT"));
    QCOMPARE(v->TxtNro->text(), QStringLiteral("1"));
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("9001"));
    QCOMPARE(v->DtpAte->date(), kInicioMes);
    QCOMPARE(v->DtpAlt->date(), kFechaHoy);

    QCOMPARE(v->IdPaciente, 11LL);
    QVERIFY(v->TxtPac->text().startsWith("ANA LOPEZ ROCA, 05/03/1990, "));
    QCOMPARE(ValorBase("SELECT PacAfi || PacCla FROM TblPacientes WHERE PacId = 11").toString(),
             QStringLiteral("VIEJO1"));
    QCOMPARE(apoyo::ContarBase("TblPacientes"), 2);

    QCOMPARE(v->IdPrescriptor, 4LL);
    QCOMPARE(v->TxtPsr->text(), QStringLiteral("JUAN PEREZ LUNA"));

    const int nuevo = ValorBase("SELECT PreId FROM TblPrestacion WHERE PreCod = 'P05'").toInt();
    QCOMPARE(ValorBase("SELECT FinId || '-' || PrgId || '-' || PreAct FROM TblPrestacion WHERE PreId = ?", {nuevo})
                 .toString(),
             QStringLiteral("1-0-1"));
    QCOMPARE(Columna(*v->VfxDia, cd::kId), (QStringList{"1", QString::number(nuevo), "0"}));
    QCOMPARE(Columna(*v->VfxDia, cd::kCodigo), (QStringList{"P01", "P05", "0"}));
    QCOMPARE(Columna(*v->VfxDia, cd::kNombre), (QStringList{"CONSULTA EXTERNA", "CURACION", "0"}));
    QCOMPARE(Columna(*v->VfxDia, cd::kTarifa), (QStringList{"1", "2", ""}));
    QCOMPARE(Columna(*v->VfxDia, cd::kNumero), (QStringList{"2", "3", "1"}));
    const QString si(ModeloGrilla::kCasillaMarcada), no(ModeloGrilla::kCasillaVacia);
    QCOMPARE(Columna(*v->VfxDia, cd::kNueva), (QStringList{si, no, si}));
    QCOMPARE(Columna(*v->VfxDia, cd::kRepetida), (QStringList{no, si, no}));
    QCOMPARE(v->TxtDia->text(), QStringLiteral("3"));

    QCOMPARE(v->VfxSum->Rows(), 2);
    QCOMPARE(v->VfxSum->TextMatrix(1, cr::kSuministro), QStringLiteral("1"));
    QCOMPARE(v->VfxSum->TextMatrix(1, cr::kDescripcion), QStringLiteral("PARACETAMOL, TABLETA, 500 mg"));
    QCOMPARE(v->VfxSum->TextMatrix(1, cr::kRecetado), QStringLiteral("20"));
    QCOMPARE(v->VfxSum->TextMatrix(1, cr::kLote), QStringLiteral("0"));
    // Taken over, the prescription stays pending until the R/R is saved.
    QCOMPARE(ContarEnAlmacen("TblReceta"), 1);
  }

  // With automatic numbering the document number is still the
  // prescription's.
  void numeracionAutomatica() {
    OpcionesEstablecimiento[1] = 1;
    Importar(Importada{});
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->TxtNro->text(), QStringLiteral("1"));
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("9001"));
  }

  // A prescription number the document box cannot hold as it is (it keeps
  // up to 20 digits) is taken as the box holds it, and a warning names both
  // numbers; blanks around a number are no part of it.
  void numeroQueNoCabe_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("final");  // the warning's last line; empty: no warning
    const QString lleva = "El recetario/recibo llevará el Nº Doc. ";
    QTest::newRow("letras y guion") << "AB-777"
                                    << "777" << lleva + "777.";
    QTest::newRow("sin dígitos") << "S/N"
                                 << ""
                                 << "El recetario/recibo queda sin Nº Doc.; regístrelo antes de guardar.";
    QTest::newRow("más de 20 dígitos") << "1234567890123456789012"
                                       << "12345678901234567890" << lleva + "12345678901234567890.";
    QTest::newRow("blancos alrededor") << " 9001 "
                                       << "9001"
                                       << "";
  }
  void numeroQueNoCabe() {
    QFETCH(QString, numero);
    QFETCH(QString, documento);
    QFETCH(QString, final);
    Importada r;
    r.numero = numero;
    Importar(r);
    if (!final.isEmpty()) respuestas::Aceptar();
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->IdRecetaSoaps, 1LL);
    QCOMPARE(v->TxtDoc->text(), documento);
    const auto mostrados = respuestas::Mostrados();
    if (final.isEmpty()) {
      QVERIFY2(mostrados.isEmpty(), qPrintable(apoyo::TextosMostrados()));
      return;
    }
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados.at(0).texto, "El número de la prescripción importada (" + numero.trimmed() +
                                        ") no puede registrarse tal como está: el Nº Doc. del recetario/recibo "
                                        "admite solo dígitos, hasta 20.\r" +
                                        final);
  }

  // Source P: a programme with an active selected service takes services
  // (a national one of the programme joins the selection under source 2
  // and the programme); one without takes the programme's diagnoses.
  void fuenteP_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("nombres");
    QTest::newRow("TB, servicios") << "TB"
                                   << "MnuPrgP02" << QStringList{"T01", "T05", "0"}
                                   << QStringList{"CONTROL TB", "BACILOSCOPIA", "0"};
    QTest::newRow("MAL, diagnósticos") << "MAL"
                                       << "MnuPrgP01" << QStringList{"M01"} << QStringList{"MALARIA VIVAX"};
  }
  void fuenteP() {
    QFETCH(QString, programa);
    QFETCH(QString, menu);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, nombres);
    Importada r;
    r.fuente = 2;
    r.programa = programa;
    r.prestaciones = {{"T01", "1", "0", "1"}, {"T05", "1", "0", "1"}, {"M01", "1", "0", "1"}};
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrp", 1, menu);
    QCOMPARE(v->IdRecetaSoaps, 1LL);
    QCOMPARE(Columna(*v->VfxDia, cd::kNombre), nombres);
    QCOMPARE(Columna(*v->VfxDia, cd::kCodigo), codigos);
    if (programa == "TB") {
      QCOMPARE(ValorBase("SELECT FinId || '-' || PrgId FROM TblPrestacion WHERE PreCod = 'T05'").toString(),
               QStringLiteral("2-%1").arg(kProgramaTb));
    } else {
      QCOMPARE(apoyo::ContarBase("TblPrestacion"), 3);
    }
  }

  // Source V takes the facility's active diagnoses only; a prescription
  // whose diagnoses are all missing leaves the grid with its titles.
  void diagnosticosV_data() {
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("quedan");
    QTest::newRow("uno activo, uno inactivo, uno ajeno")
        << QStringList{"A09", "J00", "T01"} << QStringList{"RINOFARINGITIS AGUDA"};
    QTest::newRow("ninguno") << QStringList{"A09"} << QStringList{};
  }
  void diagnosticosV() {
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, quedan);
    Importada r;
    r.fuente = 3;
    for (const QString& c : codigos) r.prestaciones.append({c, "1", "0", "1"});
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrv", 1);
    QCOMPARE(Columna(*v->VfxDia, cd::kNombre), quedan);
    QCOMPARE(v->TxtDia->text(), QString::number(quedan.size()));
    QCOMPARE(v->VfxDia->Cols(), cd::kColumnas);
    QCOMPARE(v->VfxDia->TextMatrix(0, cd::kNombre).trimmed(), QStringLiteral("Diagnóstico"));
    QCOMPARE(apoyo::ContarBase("TblDiagnosticos"), 4);
  }

  // The imported dates pass the rules of a typed date once the kind is
  // chosen: a refused one is said and replaced as for a typed one.
  void fechas_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("atencion");
    QTest::addColumn<QDate>("alta");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QDate>("atencionQueda");
    QTest::addColumn<QDate>("altaQueda");
    QTest::newRow("AMB, el alta es la atención") << 1 << kInicioMes << kFechaHoy << "" << kInicioMes << kInicioMes;
    QTest::newRow("AMB, atención de otro mes") << 1 << kInicioMes.addDays(-1) << kFechaHoy
                                               << "La fecha de atención no puede estar fuera" << kFechaHoy << kFechaHoy;
    QTest::newRow("INT, dentro de las reglas") << 2 << kInicioMes << kFechaHoy << "" << kInicioMes << kFechaHoy;
    QTest::newRow("INT, alta después del registro")
        << 2 << kInicioMes << kFechaHoy.addDays(1) << "La fecha de alta no puede" << kInicioMes << kFechaHoy;
  }
  void fechas() {
    QFETCH(int, tipo);
    QFETCH(QDate, atencion);
    QFETCH(QDate, alta);
    QFETCH(QString, mensaje);
    QFETCH(QDate, atencionQueda);
    QFETCH(QDate, altaQueda);
    Importada r;
    r.tipo = tipo;
    r.atencion = atencion.toString("yyyy-MM-dd");
    r.alta = alta.toString("dd/MM/yyyy");
    Importar(r);
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), mensaje.isEmpty() ? 0 : 1);
    if (!mensaje.isEmpty()) QVERIFY2(mostrados.at(0).texto.startsWith(mensaje), qPrintable(mostrados.at(0).texto));
    QCOMPARE(v->DtpAte->date(), atencionQueda);
    QCOMPARE(v->DtpAlt->date(), altaQueda);
  }

  // The patient: found by identity, or by names, sex and birth date, and
  // updated when a real value differs (the facility's third setting decides
  // whether the imported values overwrite the local ones); added when
  // nobody matches; never added twice.
  void paciente_data() {
    QTest::addColumn<QString>("identidad");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("domicilio");
    QTest::addColumn<int>("sobrescribir");
    QTest::addColumn<long long>("id");
    QTest::addColumn<QString>("afiliacion");  // PacAfi afterwards
    QTest::addColumn<QString>("dato");        // PacNom|PacDom|PacIde|PacCla|PacReg afterwards
    QTest::addColumn<QString>("mostrado");    // the name the R/R shows
    const QString reg = "2020-01-01";
    QTest::newRow("identidad, sin diferencias") << "4455667"
                                                << "ANA"
                                                << "CALLE SUCRE 12" << 0 << 11LL << "VIEJO"
                                                << "ANA|CALLE SUCRE 12|4455667|1|" + reg << "ANA LOPEZ ROCA";
    QTest::newRow("identidad, otro domicilio, sin sobrescribir")
        << "4455667"
        << "ANITA"
        << "AV. BOLIVAR 5" << 0 << 11LL << "050390ALR"
        << "ANA|CALLE SUCRE 12|4455667|0|" + reg << "ANA LOPEZ ROCA";
    QTest::newRow("identidad, otro domicilio, sobrescribiendo")
        << "4455667"
        << "ANITA"
        << "AV. BOLIVAR 5" << 1 << 11LL << "050390ALR"
        << "ANITA|AV. BOLIVAR 5|4455667|0|" + reg << "ANITA LOPEZ ROCA";
    QTest::newRow("sin identidad: por nombres") << "0"
                                                << "ANA"
                                                << "CALLE SUCRE 12" << 0 << 11LL << "VIEJO"
                                                << "ANA|CALLE SUCRE 12|4455667|1|" + reg << "ANA LOPEZ ROCA";
    QTest::newRow("identidad desconocida: por nombres, actualizado")
        << "9990001"
        << "ANA"
        << "CALLE SUCRE 12" << 1 << 11LL << "050390ALR"
        << "ANA|CALLE SUCRE 12|9990001|0|" + reg << "ANA LOPEZ ROCA";
    QTest::newRow("identidad de un carácter: por nombres") << "-"
                                                           << "ANA"
                                                           << "-" << 1 << 11LL << "VIEJO"
                                                           << "ANA|CALLE SUCRE 12|4455667|1|" + reg << "ANA LOPEZ ROCA";
    QTest::newRow("nadie: agregado") << "7000001"
                                     << "BETO"
                                     << "-" << 0 << 12LL << "050390BLR"
                                     << "BETO|-|7000001|0|" + kHoy << "BETO LOPEZ ROCA";
  }
  void paciente() {
    QFETCH(QString, identidad);
    QFETCH(QString, nombre);
    QFETCH(QString, domicilio);
    QFETCH(int, sobrescribir);
    QFETCH(long long, id);
    QFETCH(QString, afiliacion);
    QFETCH(QString, dato);
    QFETCH(QString, mostrado);
    OpcionesEstablecimiento[3] = sobrescribir;
    Importada r;
    r.paciente.identidad = identidad;
    r.paciente.nombre = nombre;
    r.paciente.domicilio = domicilio;
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->IdPaciente, id);
    QCOMPARE(v->EstadoPaciente, 1);
    QVERIFY2(v->TxtPac->text().startsWith(mostrado + ", 05/03/1990, "), qPrintable(v->TxtPac->text()));
    QCOMPARE(apoyo::ContarBase("TblPacientes"), id == 11 ? 2 : 3);
    QCOMPARE(ValorBase("SELECT PacAfi FROM TblPacientes WHERE PacId = ?", {id}).toString(), afiliacion);
    QCOMPARE(ValorBase("SELECT PacNom || '|' || PacDom || '|' || PacIde || '|' || PacCla || '|' || PacReg "
                       "FROM TblPacientes WHERE PacId = ?",
                       {id})
                 .toString(),
             dato);
    QCOMPARE(ValorBase("SELECT PacFch || PacSts || PacAct FROM TblPacientes WHERE PacId = ?", {id}).toString(),
             QStringLiteral("1990-03-0511"));
  }

  // An inactive patient found unchanged otherwise is updated: active again.
  void pacienteInactivoReactivado() {
    Sql("UPDATE TblPacientes SET PacAct = 0, PacSts = 0 WHERE PacId = 11");
    Importar(Importada{});
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->IdPaciente, 11LL);
    QCOMPARE(ValorBase("SELECT PacSts || PacAct || PacCla FROM TblPacientes WHERE PacId = 11").toString(),
             QStringLiteral("110"));
  }

  // A prescription that cannot be taken over is refused with a message:
  // nothing written, a blank R/R, the prescription still pending.
  void rechazada_data() {
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<QString>("nacimiento");
    QTest::addColumn<QString>("mensaje");
    const QString tipo = "no tiene un tipo de recetario/recibo válido";
    const QString fecha = "no es una fecha válida";
    QTest::newRow("tipo 0") << QVariant(0) << "05/03/1990" << tipo;
    QTest::newRow("tipo 5") << QVariant(5) << "05/03/1990" << tipo;
    QTest::newRow("tipo texto") << QVariant("AMB") << "05/03/1990" << tipo;
    QTest::newRow("nacimiento imposible") << QVariant(1) << "31/02/1990" << fecha;
    QTest::newRow("nacimiento no fecha") << QVariant(1) << "ayer" << fecha;
  }
  void rechazada() {
    QFETCH(QVariant, tipo);
    QFETCH(QString, nacimiento);
    QFETCH(QString, mensaje);
    Importada r;
    r.tipo = tipo;
    r.paciente.identidad = "7000001";
    r.paciente.nombre = "BETO";
    r.paciente.nacimiento = nacimiento;
    r.prestaciones = {{"P05", "1", "0", "1"}};
    Importar(r);
    respuestas::Aceptar();
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QVERIFY2(mostrados.at(0).texto.contains(mensaje), qPrintable(mostrados.at(0).texto));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->IdRecetaSoaps, 0LL);
    QCOMPARE(v->VfxDia->Rows(), 1);
    QCOMPARE(apoyo::ContarBase("TblPacientes"), 2);
    QCOMPARE(apoyo::ContarBase("TblPrestacion"), 3);
    QCOMPARE(ContarEnAlmacen("TblReceta"), 1);
  }

  // A write of the take-over that fails leaves nothing of itself: the
  // services joined before it in the same take-over go too; the R/R is
  // blank again and the prescription pending.
  void fallaAlUnirServicios() {
    Sql("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreSbs) VALUES ('P06', 1, 0, 'SUTURA', 1)");
    Sql("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
        "VALUES (5, 'P06', 'SUTURA', 1, 0, 0)");
    Sql("CREATE TRIGGER Falla BEFORE INSERT ON TblPrestacion WHEN NEW.PreCod = 'P05' "
        "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END");
    Importada r;
    r.paciente.identidad = "7000001";
    r.paciente.nombre = "BETO";
    r.prestaciones = {{"P06", "1", "0", "1"}, {"P05", "1", "0", "1"}};
    Importar(r);
    respuestas::Aceptar();
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 5").toInt(), 0);
    QCOMPARE(apoyo::ContarBase("TblPrestacion"), 4);
    QCOMPARE(apoyo::ContarBase("TblPacientes"), 2);
    QCOMPARE(v->IdRecetaSoaps, 0LL);
    QCOMPARE(v->VfxDia->Rows(), 1);
    QCOMPARE(ContarEnAlmacen("TblReceta"), 1);
  }

  // Texts of the store are values, never SQL: quotes and wildcards match
  // only themselves.
  void valoresEnlazados() {
    Sql("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacSex, PacIde, PacFch, PacSts, PacAct) "
        "VALUES (20, 'X', 'Y', 'Z', 'M', 'A%', '1980-01-01', 1, 1)");
    Importada r;
    r.paciente.identidad = "' OR '1'='1";
    r.paciente.nombre = "D'ARCY";
    r.paciente.paterno = "%";
    r.prescriptor = "' OR ''='";
    r.prestaciones = {{"P0' OR '1'='1", "1", "0", "1"}};
    r.suministros = {{"M%", "2"}};
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->IdPaciente, 21LL);
    QCOMPARE(ValorBase("SELECT PacNom || PacApe || PacIde FROM TblPacientes WHERE PacId = 21").toString(),
             QStringLiteral("D'ARCY%' OR '1'='1"));
    QCOMPARE(v->IdPrescriptor, 0LL);
    QCOMPARE(Columna(*v->VfxDia, cd::kCodigo), (QStringList{"0"}));
    QCOMPARE(v->VfxSum->Rows(), 1);
  }

  // A prescription taken over, its prescribed supply completed, and saved
  // leaves the store (its patient row stays); the R/R carries the services
  // and the supply of the prescription.
  void guardadaSaleDelAlmacen() {
    Importada r;
    r.prestaciones = {{"P01", "1", "0", "2"}, {"P05", "0", "1", "3"}};
    r.suministros = {{"M0150", "20"}, {"ZZ999", "5"}};
    Importar(r);
    Importada otra;
    otra.id = 2;
    Importar(otra);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->VfxSum->Rows(), 2);
    // The prescribed supply, without stock, is completed as prescribed
    // without dispensing; then the confirmation and the success.
    v->VfxSum->SetRow(1);
    respuestas::Si();
    v->CorregirLineaSuministro();
    v->CmdAgregar->click();
    QCOMPARE(v->VfxSum->TextMatrix(1, cr::kDispensado), QStringLiteral("0"));
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(respuestas::Inesperados().join('\n')));
    QCOMPARE(respuestas::Pendientes(), 0);
    QVERIFY(v->IdSalida > 0);
    QCOMPARE(ValorBase("SELECT SalDoc || '|' || SalRre || '|' || PacId || '|' || PsrId FROM TblSalidas WHERE SalId = ?",
                       {v->IdSalida})
                 .toString(),
             QStringLiteral("9001|2|11|4"));
    QCOMPARE(ValorBase("SELECT group_concat(RelNro, ',') FROM (SELECT RelNro FROM TblRelSalPre WHERE SalId = ? "
                       "ORDER BY RelNro)",
                       {v->IdSalida})
                 .toString(),
             QStringLiteral("2,3"));
    QCOMPARE(ValorBase("SELECT SelId || '|' || LotId || '|' || MovRec || '|' || MovSal FROM TblMovimiento "
                       "WHERE SalId = ?",
                       {v->IdSalida})
                 .toString(),
             QStringLiteral("1|0|20|0"));
    QCOMPARE(v->IdRecetaSoaps, 0LL);
    QVERIFY(AbrirBasePrescripcion());
    QCOMPARE(ValorSql("SELECT count(*) FROM TblReceta WHERE RecId = 1").toInt(), 0);
    QCOMPARE(ValorSql("SELECT count(*) FROM TblPrestaciones WHERE RecId = 1").toInt(), 0);
    QCOMPARE(ValorSql("SELECT count(*) FROM TblSuministros WHERE RecId = 1").toInt(), 0);
    QCOMPARE(ValorSql("SELECT count(*) FROM TblPacientes WHERE RecId = 1").toInt(), 1);
    QCOMPARE(ValorSql("SELECT count(*) FROM TblReceta WHERE RecId = 2").toInt(), 1);
    CerrarConexion();
  }

  // The store found damaged as the R/R made from one of its prescriptions
  // is saved (a page of it damaged on the disk since the prescription was
  // taken over): nothing is saved, the message names the store and what can
  // be done, and the live database is not taken for damaged (the last
  // exit's record stays, no restore question). The store is left as it is.
  void almacenDanadoAlGuardar() {
    Importada r;
    r.prestaciones = {{"P01", "1", "0", "2"}};
    Importar(r);
    FrmUsoRre* v = TomarDesdeNuevo("UsoRrs", 1);
    QCOMPARE(v->IdRecetaSoaps, 1LL);
    apoyo::EnvejecerArchivo(RutaBaseLocal());
    QString motivo;
    QVERIFY2(RespaldarBaseViva(&motivo), qPrintable(motivo));
    RegistrarCierreLimpio();
    const QString almacen = entorno_.Ruta("bdPrescripcion.db");
    QVERIFY(apoyo::DanarPagina(almacen, "TblReceta"));
    const QByteArray danado = apoyo::LeerArchivo(almacen);
    // The save asked for, also without supplies; then its failure.
    for (int i = 0; i < 3; ++i) respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 4);
    QCOMPARE(respuestas::Mostrados().at(3).texto,
             QStringLiteral("No se pudo guardar el recetario/recibo; no se guardó ninguno de sus datos.\r\r"
                            "La base de datos de prescripciones importadas (bdPrescripcion.db) está dañada; la base "
                            "de datos del Sistema TALVO no está afectada. Puede registrar el recetario/recibo sin la "
                            "prescripción importada. Para volver a importar prescripciones, saque el archivo "
                            "bdPrescripcion.db de la carpeta %1 y guárdelo en otro lugar: el sistema creará una base "
                            "de prescripciones nueva, vacía, en la que podrá importar otra vez el archivo de "
                            "prescripciones (*.pre).")
                 .arg(QDir::toNativeSeparators(entorno_.Carpeta())));
    QVERIFY(!HayDanoBase());
    QVERIFY(QFile::exists(entorno_.Ruta("bdTalvoDis.cierre")));
    QCOMPARE(v->IdSalida, 0LL);
    QCOMPARE(ValorBase("SELECT count(*) FROM TblSalidas").toInt(), 0);
    QCOMPARE(apoyo::LeerArchivo(almacen), danado);
  }

  // The data side alone: the affiliation code and the stored dates.
  void afiliacionYFechas() {
    PacienteSoaps p;
    p.nacimiento = QDate(1990, 3, 5);
    p.nombre = "ana";
    p.paterno = "Baz";
    p.materno = "";
    QCOMPARE(CodigoAfiliacionSoaps(p), QStringLiteral("050390aB"));
    QCOMPARE(LeerFechaSoaps("1990-03-05"), QDate(1990, 3, 5));
    QCOMPARE(LeerFechaSoaps("05/03/1990"), QDate(1990, 3, 5));
    QVERIFY(!LeerFechaSoaps("1990-02-30").isValid());
    QVERIFY(!LeerFechaSoaps("").isValid());
  }
};

REGISTRAR_PRUEBA(PruebaRecetaSoaps);
#include "tst_receta_soaps.moc"
