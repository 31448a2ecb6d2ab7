// The correction of a recorded R/R as a person uses it: "&Nuevo" opens the
// list of recorded R/R and the chosen document loads (caption by source,
// programme combo, people painted by their status, the dispensed lines and
// their total); the person changes the kind, source, programme, dates,
// patient, services or diagnoses, answers the questions and presses
// "&Aceptar"; the corrections are written in one transaction and the
// window shows its saved look. The pick lists are stood in for by their
// hand-backs (CargarPaciente, CargarPrestacion), called as the lists call
// them; the R/R list and the patients list are driven once each.
//
// The data side (ModificacionRecetario) is also called alone for what a
// person cannot reach in between: a report saved, a document deleted or a
// closed year opened after the document was chosen, and a failure at each
// write of the save.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "ApoyoAdministracion.h"
#include "administracion/FrmAdmModRre.h"
#include "administracion/ModificacionRecetario.h"
#include "apoyo/LibroAlmacen.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "catalogos/FrmOtrLis.h"
#include "listas/ListaRecetarios.h"
#include "listas/PlantillaListas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/ModeloGrilla.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::LibroAlmacen;
using apoyo::LineaLibro;

namespace {

QDate D(int mes, int dia) { return QDate(2024, mes, dia); }

void Persona(const QString& tabla, const QString& p, int id, const QString& nombre, int estado) {
  const QStringList partes = nombre.split(' ');
  InsertarFila(tabla, {{p + "Id", id},
                       {p + "Nom", partes.value(0)},
                       {p + "Ape", partes.value(1)},
                       {p + "Apm", partes.value(2)},
                       {p + "Sts", estado},
                       {p + "Act", 1}});
}

void Salida(int id, int fuente, int programa, int tipo, const QString& doc, const QDate& fch, const QDate& ate,
            const QDate& alt, int paciente, int psr, int obs) {
  InsertarFila("TblSalidas", {{"SalId", id},
                              {"SalRre", tipo},
                              {"SalNro", id},
                              {"SalTip", 1},
                              {"FinId", fuente},
                              {"PrgId", programa},
                              {"PacId", paciente},
                              {"DsrId", 1},
                              {"PsrId", psr},
                              {"SalAno", 33},
                              {"SalMes", 10},
                              {"SalDia", 0},
                              {"SalDoc", doc},
                              {"ObsId", obs},
                              {"SalFch", FormatearFechaSql(fch)},
                              {"SalAte", FormatearFechaSql(ate)},
                              {"SalAlt", FormatearFechaSql(alt)}});
}

void Relacion(const char* tabla, const char* clave, int salida, int id, int nro) {
  InsertarFila(tabla, {{"SalId", salida}, {clave, id}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", nro}, {"RelCos", "0"}});
}

// The documents of March 2024 (registration, attention, discharge):
//   1  S     AMB "100"  10/03 08/03 08/03  patient 1, psr 1, no observation;
//         services CONSULTA (P01) and CURACION (P02); 3 of lot L1 at 411.50
//   2  V     INT "200"  12/03 05/03 11/03  patient 2 (incomplete), psr 2
//         (incomplete), observation "PACIENTE CRONICO"; diagnosis COLERA;
//         2 of lot L2 (a lot that only source V received)
//   3  P/TB  AMB "300"  15/03             patient 1; service CONSULTA TB;
//         no dispensed line
//   4  P/OLD AMB "400"  15/03             programme OLD inactive; diagnosis
//         MALARIA; 1 of lot L1
// Lot L1 was received under S (100), V (50), P/TB (20) and P/MAL (20).
void Recetarios() {
  LibroAlmacen::Tipos();
  LibroAlmacen::Suministro(1, 1, "M1", "PARACETAMOL", "TABLETA", "500 mg");
  LibroAlmacen::Lote(1, "L1", QDate(2026, 6, 30), "411.5");
  LibroAlmacen::Lote(2, "L2", QDate(2026, 6, 30), "1");
  LibroAlmacen::Programa(7, "TB", "TUBERCULOSIS");
  LibroAlmacen::Programa(8, "MAL", "MALARIA");
  LibroAlmacen::Programa(9, "OLD", "ANTIGUO");
  EjecutarSql("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgId = 9");
  Persona("TblPacientes", "Pac", 1, "ANA ROJAS PAZ", 1);
  Persona("TblPacientes", "Pac", 2, "LUIS MAMANI QUISPE", 0);
  EjecutarSql("UPDATE TblPacientes SET PacSex = 'F', PacFch = '1990-05-10' WHERE PacId = 1");
  EjecutarSql("UPDATE TblPacientes SET PacSex = 'M', PacFch = '2020-01-15' WHERE PacId = 2");
  Persona("TblPrescriptores", "Psr", 1, "EVA CRUZ LIMA", 1);
  Persona("TblPrescriptores", "Psr", 2, "JOSE VARGAS SOLIZ", 0);
  Persona("TblDispensadores", "Dsr", 1, "ROSA MAMANI QUISPE", 1);
  for (const auto& [cod, fin, prg, nom, sbs] :
       QList<std::tuple<QString, int, int, QString, int>>{{"P01", 1, 0, "CONSULTA", 5},
                                                          {"P02", 1, 0, "CURACION", 3},
                                                          {"P03", 1, 0, "INYECCION", 0},
                                                          {"P01", 2, 7, "CONSULTA TB", 6}})
    InsertarFila("TblPrestaciones", {{"PreCod", cod},
                                     {"FinId", fin},
                                     {"PrgId", prg},
                                     {"PreNom", nom},
                                     {"PreSts", 1},
                                     {"PreSbs", sbs},
                                     {"GruCod", 1},
                                     {"TipCod", 1}});
  InsertarFila("TblGrupos", {{"GruCod", 1}, {"GruNom", "CONSULTAS"}, {"GruSgs", "CON"}});
  InsertarFila("TblTipos", {{"TipCod", 1}, {"TipNom", "AMBULATORIO"}, {"TipSgs", "AMB"}});
  int pre = 1;
  for (const auto& [cod, fin, prg, nom] : QList<std::tuple<QString, int, int, QString>>{{"P01", 1, 0, "CONSULTA"},
                                                                                        {"P02", 1, 0, "CURACION"},
                                                                                        {"P03", 1, 0, "INYECCION"},
                                                                                        {"P01", 2, 7, "CONSULTA TB"}})
    InsertarFila("TblPrestacion",
                 {{"PreId", pre++}, {"PreCod", cod}, {"PreNom", nom}, {"FinId", fin}, {"PrgId", prg}, {"PreAct", 1}});
  InsertarFila("TblDiagnosticos",
               {{"DiaId", 1}, {"DiaCod", "A00"}, {"DiaNom", "COLERA"}, {"FinId", 3}, {"PrgId", 0}, {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos",
               {{"DiaId", 2}, {"DiaCod", "P02"}, {"DiaNom", "HERIDA"}, {"FinId", 3}, {"PrgId", 0}, {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos",
               {{"DiaId", 3}, {"DiaCod", "B50"}, {"DiaNom", "MALARIA"}, {"FinId", 2}, {"PrgId", 9}, {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos",
               {{"DiaId", 4}, {"DiaCod", "B51"}, {"DiaNom", "PALUDISMO"}, {"FinId", 2}, {"PrgId", 8}, {"DiaAct", 1}});
  InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "PACIENTE CRONICO"}});

  LibroAlmacen l;
  l.Entrada(1, "E-1", D(3, 1), 1, 0, {LineaLibro(1, 1, 100)});
  l.Entrada(2, "E-2", D(3, 1), 3, 0, {LineaLibro(1, 1, 50), LineaLibro(1, 2, 10)});
  l.Entrada(3, "E-3", D(3, 1), 2, 7, {LineaLibro(1, 1, 20)});
  l.Entrada(4, "E-4", D(3, 1), 2, 8, {LineaLibro(1, 1, 20)});
  Salida(1, 1, 0, 1, "100", D(3, 10), D(3, 8), D(3, 8), 1, 1, 0);
  l.Salida(1, "100", 30, D(3, 10), 1, 0, {LineaLibro(1, 1, 3)});
  Relacion("TblRelSalPre", "PreId", 1, 1, 1);
  Relacion("TblRelSalPre", "PreId", 1, 2, 2);
  Salida(2, 3, 0, 2, "200", D(3, 12), D(3, 5), D(3, 11), 2, 2, 1);
  l.Salida(2, "200", 30, D(3, 12), 3, 0, {LineaLibro(1, 2, 2)});
  Relacion("TblRelSalDia", "DiaId", 2, 1, 4);
  Salida(3, 2, 7, 1, "300", D(3, 15), D(3, 15), D(3, 15), 1, 1, 0);
  Relacion("TblRelSalPre", "PreId", 3, 4, 1);
  Salida(4, 2, 9, 1, "400", D(3, 15), D(3, 15), D(3, 15), 1, 1, 0);
  l.Salida(4, "400", 30, D(3, 15), 2, 9, {LineaLibro(1, 1, 1)});
  Relacion("TblRelSalDia", "DiaId", 4, 3, 1);
}

// The list row of each document as the R/R list hands it over.
struct Fila {
  QString numero, documento, programa, registro, atencion, alta;
  int fuente, prg, tipo;
};
Fila FilaDe(int salida) {
  switch (salida) {
    case 1:
      return {"1", "100", "SP", "10/03/2024", "08/03/2024", "08/03/2024", 1, 0, 1};
    case 2:
      return {"2", "200", "SP", "12/03/2024", "05/03/2024", "11/03/2024", 3, 0, 2};
    case 3:
      return {"3", "300", "TB", "15/03/2024", "15/03/2024", "15/03/2024", 2, 7, 1};
    default:
      return {"4", "400", "OLD", "15/03/2024", "15/03/2024", "15/03/2024", 2, 9, 1};
  }
}

QStringList Filas(const QString& sql) { return apoyo::FilasBase(sql); }

QStringList Textos() {
  QStringList t;
  for (const auto& c : respuestas::Mostrados()) t << c.texto;
  return t;
}

void FallarEn(const QString& tabla, const QString& operacion) {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(QStringLiteral("CREATE TRIGGER TrgFalla BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                  .arg(operacion, tabla));
  CerrarConexion();
}

const QString kCambioFuente = QStringLiteral("¿Esta seguro que desea cambiar la fuente de reposición de: %1 a: %2?");
const QString kCoberturaPregunta = QStringLiteral(
    "¡El paciente esta fuera de la cobertura de atención!\r"
    "¿Desea registrar la atención a un paciente de (%1 Años) de todas formas?");

}  // namespace

class PruebaFrmAdmModRre : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmModRre> ventana_;

  FrmAdmModRre* Abrir() { return ventana_ = apoyo::AbrirPorClave<FrmAdmModRre>(QStringLiteral("AdmModRre")); }

  // The document loaded as the R/R list hands it over.
  static FrmAdmModRre* Cargar(FrmAdmModRre* v, int salida) {
    const Fila f = FilaDe(salida);
    v->CargarRecetarioAdmMod(salida, f.numero, f.documento, f.programa, f.registro, f.atencion, f.alta, f.fuente, f.prg,
                             f.tipo);
    return v;
  }
  FrmAdmModRre* Cargada(int salida) { return Cargar(Abrir(), salida); }

  static QStringList Columna(Grilla* g, int columna) {
    QStringList c;
    for (int r = 1; r < g->Rows(); ++r) c << g->TextMatrix(r, columna);
    return c;
  }

  // "&Aceptar" with every question answered Yes (the last confirmation and
  // the success message included): the texts shown.
  static QStringList Guardar(FrmAdmModRre* v, int preguntas) {
    respuestas::Limpiar();
    for (int i = 0; i < preguntas; ++i) respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    return Textos();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    respuestas::Limpiar();
    VersionDatos = 1;
    UsuarioActual = 1;
    GestionActual = 2024;
    GestionesCerradas = false;
    FinanciamientoS = "S";
    FinanciamientoP = "P";
    FinanciamientoV = "V";
    QVERIFY(AbrirBaseLocal());
    Establecimiento("30105");
    Usuario(1, "ANA");
    Gestion(1, 2024);
    Recetarios();
    CerrarConexion();
  }
  void cleanup() {
    GestionesCerradas = false;
    if (ventana_) ventana_->VentanaBloqueada = true;
    entorno_.Terminar(ventana_);
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(respuestas::Inesperados().join(" | ")));
  }

  // Opened locked: grey, "&Nuevo" alone enabled; "&Cancelar" closes it.
  void apertura() {
    FrmAdmModRre* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Administración > Modificaciones > Recetario/Recibo"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    for (QWidget* w : QList<QWidget*>{v->CmdAceptar, v->TxtDoc, v->CboFin, v->CmdPaciente, v->CmdDiagnostico})
      QVERIFY(!w->isEnabled());
    QCOMPARE(ColorFondo(v->TxtDoc), colores::SombraBoton);
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(),
             qPrintable(apoyo::DescribirCortados("AdmModRre", apoyo::TextosCortados(v))));
    v->CmdCancelar->click();
    QTRY_VERIFY(!ventana_);
  }

  // "&Nuevo" puts the window's key back before the R/R list opens (another
  // window rewrote it meanwhile); the row chosen there loads.
  void nuevoPorLista() {
    RegistrarVentana("OtrLisRre", [] { return listas::CrearListaDocumentos(listas::ListaRecetarios()); });
    FrmAdmModRre* v = Abrir();
    OpcionActual = "UsoRrs";
    QString claveLista;
    QTimer::singleShot(0, this, [&claveLista] {
      FrmOtrLis* lista = FrmOtrLis::Cargada("FrmOtrLisRre");
      if (!lista) return;
      claveLista = OpcionActual;
      lista->VfxLis->setFocus();
      QApplication::processEvents();
      lista->VfxLis->SetRow(lista->VfxLis->Rows() - 1);  // the oldest: document 1
      lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
      lista->CmdAceptar->click();
    });
    v->CmdNuevo->click();
    QCOMPARE(claveLista, QString("AdmModRre"));
    QCOMPARE(v->IdSalida, 1);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtDoc->text(), QString("100"));
  }

  // Each source loads with its caption, programme combo, grids, total and
  // people; an observation of key 0 shows empty; incomplete people pink.
  void carga_data() {
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<bool>("conPrograma");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("observacion");
    QTest::addColumn<bool>("rosados");
    QTest::newRow("S") << 1 << "Administración > Modificaciones > Recetario/Recibo S"
                       << "" << false << QStringList{"CONSULTA", "CURACION"} << "1,234.50"
                       << "" << false;
    QTest::newRow("V") << 2 << "Administración > Modificaciones > Recetario/Recibo V"
                       << "" << false << QStringList{"COLERA"} << "2.00"
                       << "PACIENTE CRONICO" << true;
    QTest::newRow("P") << 3 << "Administración > Modificaciones > Recetario/Recibo P(TB)"
                       << "TB" << true << QStringList{"CONSULTA TB"} << "0.00"
                       << "" << false;
    QTest::newRow("P inactivo") << 4 << "Administración > Modificaciones > Recetario/Recibo P(OLD)"
                                << "" << true << QStringList{"MALARIA"} << "411.50"
                                << "" << false;
  }
  void carga() {
    QFETCH(int, salida);
    QFETCH(QString, titulo);
    QFETCH(QString, programa);
    QFETCH(bool, conPrograma);
    QFETCH(QStringList, filas);
    QFETCH(QString, total);
    QFETCH(QString, observacion);
    QFETCH(bool, rosados);
    FrmAdmModRre* v = Cargada(salida);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->CboPrg->currentText(), programa);
    QCOMPARE(v->ProgramaCargado, programa);
    QCOMPARE(v->CboPrg->isEnabled(), conPrograma);
    QCOMPARE(ColorFondo(v->CboPrg), conPrograma ? colores::Blanco : colores::SombraBoton);
    QCOMPARE(Columna(v->VfxDia, 2), filas);
    QCOMPARE(v->TxtDia->text(), QString::number(filas.size()));
    QCOMPARE(v->TxtTot->text(), total);
    QCOMPARE(v->TxtObs->text(), observacion);
    QCOMPARE(ColorFondo(v->TxtPac) == colores::Rosado, rosados);
    QCOMPARE(ColorFondo(v->TxtPsr) == colores::Rosado, rosados);
    QCOMPARE(v->CboRre->currentText(), salida == 2 ? QString("INT") : QString("AMB"));
    // New cases are ticked boxes; the hidden "PreTar" holds 0.
    QCOMPARE(v->VfxDia->TextMatrix(1, 3), QString(ModeloGrilla::kCasillaMarcada));
    QCOMPARE(v->VfxDia->TextMatrix(1, 6), QString("0"));
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->DtpFch->isEnabled());
    if (salida == 1) {
      QCOMPARE(v->TxtPac->text(), QString("ANA ROJAS PAZ, 10/05/1990, 33a. 10m. 0d. (F)"));
      QCOMPARE(v->VfxSum->TextMatrix(1, 2), QString("L1"));
      QCOMPARE(v->VfxSum->TextMatrix(1, 5), QString("3"));
    }
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(),
             qPrintable(apoyo::DescribirCortados("AdmModRre", apoyo::TextosCortados(v))));
  }

  // Kind, source and programme changes: the question names the loaded text;
  // No puts it back; a source change empties the grid and sets the
  // programme combo; the loaded text chosen again asks nothing.
  void combos() {
    FrmAdmModRre* v = Cargada(1);
    respuestas::No();
    apoyo::ElegirActivando(v->CboRre, "INT");
    QCOMPARE(Textos(), QStringList{"¿Esta seguro que desea cambiar el tipo de recetario/recibo de: AMB a: INT?"});
    QCOMPARE(v->CboRre->currentText(), QString("AMB"));

    respuestas::Limpiar();
    respuestas::No();
    apoyo::ElegirActivando(v->CboFin, "V");
    QCOMPARE(Textos(), QStringList{kCambioFuente.arg("S", "V")});
    QCOMPARE(v->CboFin->currentText(), QString("S"));
    QCOMPARE(v->VfxDia->Rows(), 3);

    respuestas::Limpiar();
    respuestas::Si();
    apoyo::ElegirActivando(v->CboFin, "P");
    QCOMPARE(v->VfxDia->Rows(), 1);
    QCOMPARE(v->TxtDia->text(), QString("0"));
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentText(), QString());
    // Without a loaded programme, choosing one asks nothing.
    respuestas::Limpiar();
    apoyo::ElegirActivando(v->CboPrg, "TB");
    QVERIFY(Textos().isEmpty());
    v->CargarPrestacion(4, "P01", "CONSULTA TB");
    QCOMPARE(v->VfxDia->Rows(), 2);
    // Back to the loaded source: no question, the row added under P goes,
    // the programme combo disabled and empty.
    apoyo::ElegirActivando(v->CboFin, "S");
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->VfxDia->Rows(), 1);
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
  }

  // A loaded programme: another one asks, No puts TB back with the grid
  // untouched, Yes empties the grid.
  void programa() {
    FrmAdmModRre* v = Cargada(3);
    const QString pregunta = "¿Esta seguro que desea cambiar el programa de salud de: TB a: MAL?";
    respuestas::No();
    apoyo::ElegirActivando(v->CboPrg, "MAL");
    QCOMPARE(Textos(), QStringList{pregunta});
    QCOMPARE(v->CboPrg->currentText(), QString("TB"));
    QCOMPARE(v->VfxDia->Rows(), 2);
    respuestas::Limpiar();
    respuestas::Si();
    apoyo::ElegirActivando(v->CboPrg, "MAL");
    QCOMPARE(v->VfxDia->Rows(), 1);
  }

  // Typed keys: the observation in upper case without accented letters or
  // quotes, the document number digits only.
  void teclas() {
    FrmAdmModRre* v = Cargada(1);
    v->TxtObs->clear();
    v->TxtObs->setFocus();
    QTest::keyClicks(v->TxtObs, "dolor \"");
    QKeyEvent acento(QEvent::KeyPress, Qt::Key_Aacute, Qt::NoModifier, QString::fromUtf8("á"));
    QApplication::sendEvent(v->TxtObs, &acento);
    QTest::keyClicks(v->TxtObs, "' agudo");
    QCOMPARE(v->TxtObs->text(), QString("DOLOR  AGUDO"));
    v->TxtDoc->clear();
    v->TxtDoc->setFocus();
    QTest::keyClicks(v->TxtDoc, "12a3");
    QCOMPARE(v->TxtDoc->text(), QString("123"));
  }

  // The date rules by kind: the warning, and the dates as they are left.
  void fechas_data() {
    QTest::addColumn<int>("salida");
    QTest::addColumn<bool>("atencion");  // the attention date changed, else the discharge date
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QDate>("alt");
    QTest::newRow("AMB después del registro")
        << 1 << true << D(3, 11) << "La fecha de atención no puede ser mayor a la fecha de registro." << D(3, 10)
        << D(3, 10);
    QTest::newRow("AMB otro mes") << 1 << true << D(2, 28)
                                  << "La fecha de atención no puede estar fuera del mes de marzo." << D(3, 10)
                                  << D(3, 10);
    QTest::newRow("AMB antes, el mismo mes") << 1 << true << D(3, 2) << "" << D(3, 2) << D(3, 2);
    QTest::newRow("AMB alta distinta")
        << 1 << false << D(3, 9) << "La fecha de alta debe ser agual a la fecha de atención en un recetario/recibo AMB."
        << D(3, 8) << D(3, 8);
    QTest::newRow("INT atención de otro mes") << 2 << true << D(2, 20) << "" << D(2, 20) << D(3, 11);
    QTest::newRow("INT atención después del alta")
        << 2 << true << D(3, 12) << "La fecha de atención no puede ser mayor a la fecha de alta." << D(3, 11)
        << D(3, 11);
    QTest::newRow("INT alta de otro mes")
        << 2 << false << D(4, 1) << "La fecha de alta no puede estar fuera del mes de marzo." << D(3, 5) << D(3, 12);
    QTest::newRow("INT alta antes de la atención")
        << 2 << false << D(3, 4) << "La fecha de alta no puede ser menor a la fecha de atención." << D(3, 5) << D(3, 5);
  }
  void fechas() {
    QFETCH(int, salida);
    QFETCH(bool, atencion);
    QFETCH(QDate, fecha);
    QFETCH(QString, aviso);
    QFETCH(QDate, ate);
    QFETCH(QDate, alt);
    FrmAdmModRre* v = Cargada(salida);
    if (!aviso.isEmpty()) respuestas::Aceptar();
    (atencion ? v->DtpAte : v->DtpAlt)->setDate(fecha);
    QCOMPARE(Textos(), aviso.isEmpty() ? QStringList{} : QStringList{aviso});
    QCOMPARE(v->DtpAte->date(), ate);
    QCOMPARE(v->DtpAlt->date(), alt);
  }

  // The age at the attention date and the coverage of the source shown: a
  // bound is covered; outside, Yes keeps the patient and No empties the box
  // and opens the patients list again (closed here without a choice).
  void cobertura() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblCobertura", {{"FinId", 1}, {"PrgId", 0}, {"CobNro", 1}, {"Cobd1", 0}, {"Coba1", 33}});
    CerrarConexion();
    FrmAdmModRre* v = Cargada(1);
    v->CargarPaciente(1, "ANA ROJAS PAZ", "F", QDate(1990, 5, 10), 1);
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->EdadAnios, 33);
    QCOMPARE(v->EdadMeses, 9);
    QCOMPARE(v->EdadDias, 29);
    // The attention date a year later is outside the ranges: asked again
    // with the new age.
    respuestas::Si();
    v->CargarPaciente(1, "ANA ROJAS PAZ", "F", QDate(1990, 3, 7), 1);
    QCOMPARE(Textos(), QStringList{kCoberturaPregunta.arg(34)});
    QCOMPARE(v->TxtPac->text(), QString("ANA ROJAS PAZ, 07/03/1990, 34a. 0m. 1d. (F)"));
    respuestas::Limpiar();
    respuestas::No();
    bool listaAbierta = false;
    QTimer::singleShot(0, this, [&listaAbierta] {
      if (FrmOtrLis* lista = FrmOtrLis::Cargada("FrmOtrLisPac")) {
        listaAbierta = true;
        lista->CmdCancelar->click();
      }
    });
    v->CargarPaciente(1, "ANA ROJAS PAZ", "F", QDate(1990, 3, 7), 1);
    QVERIFY(listaAbierta);
    QVERIFY(v->TxtPac->text().isEmpty());
    QCOMPARE(OpcionActual, QString("AdmModRre"));
  }

  // Services and diagnoses: a key already there is refused; a new row is
  // new with "1" and the national service's PreSbs of its code; N and R;
  // the number list; Delete answered No, then Yes.
  void diagnosticos() {
    FrmAdmModRre* v = Cargada(2);
    respuestas::Aceptar();
    v->CargarPrestacion(1, "A00", "COLERA");
    QCOMPARE(Textos(), QStringList{"Este diagnóstico ya fue registrado."});
    QCOMPARE(v->TxtDia->text(), QString("1"));
    v->CargarPrestacion(2, "P02", "HERIDA");
    QCOMPARE(v->TxtDia->text(), QString("2"));
    QCOMPARE(v->VfxDia->TextMatrix(2, 5), QString("1"));
    QCOMPARE(v->VfxDia->TextMatrix(2, 6), QString("3"));
    QCOMPARE(v->VfxDia->TextMatrix(2, 3), QString(ModeloGrilla::kCasillaMarcada));
    QCOMPARE(v->VfxDia->Row(), 2);
    v->VfxDia->setFocus();
    v->VfxDia->SetRow(2);
    QTest::keyClick(v->VfxDia, Qt::Key_R);
    QCOMPARE(v->VfxDia->TextMatrix(2, 3), QString(ModeloGrilla::kCasillaVacia));
    QCOMPARE(v->VfxDia->TextMatrix(2, 4), QString(ModeloGrilla::kCasillaMarcada));
    QTest::keyClick(v->VfxDia, Qt::Key_O);
    QVERIFY(v->CboNro->isVisible());
    v->CboNro->setCurrentIndex(11);
    QTest::keyClick(v->CboNro, Qt::Key_Return);
    QCOMPARE(v->VfxDia->TextMatrix(2, 5), QString("12"));
    QVERIFY(!v->CboNro->isVisible());

    respuestas::Limpiar();
    respuestas::No();
    v->VfxDia->setFocus();
    v->VfxDia->SetRow(1);
    QTest::keyClick(v->VfxDia, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{"¿Desea eliminar el diagnóstico (COLERA)?"});
    QCOMPARE(v->VfxDia->Rows(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdDiagnostico));
    respuestas::Si();
    v->VfxDia->setFocus();
    v->VfxDia->SetRow(1);
    QTest::keyClick(v->VfxDia, Qt::Key_Delete);
    QCOMPARE(Columna(v->VfxDia, 2), QStringList{"HERIDA"});
    QCOMPARE(v->TxtDia->text(), QString("1"));
  }

  // The button's list by the source and programme shown: services for S
  // and for a programme with selected services, diagnoses otherwise; P
  // without a programme asks for one first.
  void listaPorFuente_data() {
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("lista");
    QTest::newRow("S") << 1 << ""
                       << "FrmOtrLisPre";
    QTest::newRow("V") << 2 << ""
                       << "FrmOtrLisDia";
    QTest::newRow("P con servicios") << 3 << "TB"
                                     << "FrmOtrLisPre";
    QTest::newRow("P sin servicios") << 3 << "MAL"
                                     << "FrmOtrLisDia";
    QTest::newRow("P sin programa") << 4 << ""
                                    << "";
  }
  void listaPorFuente() {
    QFETCH(int, salida);
    QFETCH(QString, programa);
    QFETCH(QString, lista);
    FrmAdmModRre* v = Cargada(salida);
    if (programa != v->CboPrg->currentText()) {
      respuestas::Si();
      apoyo::ElegirActivando(v->CboPrg, programa);
    }
    respuestas::Limpiar();
    QString abierta;
    QTimer::singleShot(0, this, [&abierta] {
      for (const char* n : {"FrmOtrLisPre", "FrmOtrLisDia"})
        if (FrmOtrLis* l = FrmOtrLis::Cargada(n)) {
          abierta = QString::fromLatin1(n);
          l->CmdCancelar->click();
        }
    });
    if (lista.isEmpty()) respuestas::Aceptar();
    v->CmdDiagnostico->click();
    QCOMPARE(abierta, lista);
    if (lista.isEmpty()) QCOMPARE(Textos(), QStringList{"Seleccionar el programa de salud."});
    if (!lista.isEmpty()) QCOMPARE(IdFinanciamiento, FilaDe(salida).fuente);
  }

  // Each check of "&Aceptar" stops the save with its message and nothing
  // written.
  void chequeos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("documento") << "documento" << QStringList{"Registrar el número de documento."};
    QTest::newRow("tipo No") << "tipo"
                             << QStringList{
                                    "¿Esta seguro que desea modificar el tipo de recetario/recibo de: AMB a: ODO?"};
    QTest::newRow("paciente") << "paciente" << QStringList{"Seleccione el paciente de la lista de pacientes."};
    QTest::newRow("sin diagnósticos No")
        << "grilla"
        << QStringList{
               "¡No hay diagnósticos registrados!\r¿Desea guardar las modificaciones sin el registro de diagnósticos?"};
    QTest::newRow("observación corta")
        << "observacion"
        << QStringList{
               "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario dejar en blanco."};
    QTest::newRow("prescriptor") << "prescriptor"
                                 << QStringList{"Seleccionar el prescriptor de la lista de prescriptores."};
    QTest::newRow("confirmación No") << "confirmacion"
                                     << QStringList{
                                            "¿Desea guardar las modificaciones del recetario/recibo S Nº Doc: 100?"};
  }
  void chequeos() {
    QFETCH(QString, caso);
    QFETCH(QStringList, mensajes);
    FrmAdmModRre* v = Cargada(1);
    const QStringList antes = apoyo::VolcadoBase();
    if (caso == "documento") v->TxtDoc->clear();
    if (caso == "tipo") {
      respuestas::Si();
      apoyo::ElegirActivando(v->CboRre, "ODO");
    }
    if (caso == "paciente") v->TxtPac->clear();
    if (caso == "grilla") {
      LimpiarGrilla(*v->VfxDia, true);
      v->ConfigurarGrillaDiagnosticos();
    }
    if (caso == "observacion") v->TxtObs->setText("ABC");
    if (caso == "prescriptor") v->TxtPsr->clear();
    respuestas::Limpiar();
    if (mensajes.first().startsWith("¿") || mensajes.first().startsWith("¡"))
      respuestas::No();
    else
      respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), mensajes);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // The writes: header, ledger rows, relations, audit row and last use;
  // the messages name the loaded source.
  void guardadoSinCambios() {
    FrmAdmModRre* v = Cargada(1);
    v->TxtObs->setText("CONTROL MENSUAL");
    v->CargarPrestacion(3, "P03", "INYECCION");
    QCOMPARE(Guardar(v, 1), (QStringList{"¿Desea guardar las modificaciones del recetario/recibo S Nº Doc: 100?",
                                         "El Recetario/Recibo S Nº Doc: 100 se modifico correctamente."}));
    // Three rows share the total of 1,234.50.
    QCOMPARE(Filas("SELECT PreId, RelNue, RelNro, RelCos FROM TblRelSalPre WHERE SalId = 1 ORDER BY PreId"),
             (QStringList{"1|1|1|411.50", "2|1|2|411.50", "3|1|1|411.50"}));
    QCOMPARE(Filas("SELECT a.FinId, a.PrgId, b.ObsTxt, a.SalAte, a.SalAlt FROM TblSalidas AS a JOIN TblObservaciones "
                   "AS b ON a.ObsId = b.ObsId WHERE a.SalId = 1"),
             QStringList{"1|0|CONTROL MENSUAL|2024-03-08|2024-03-08"});
    QCOMPARE(Filas("SELECT FinId, PrgId FROM TblMovimiento WHERE SalId = 1"), QStringList{"1|0"});
    QCOMPARE(
        Filas("SELECT ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones"),
        QStringList{"Salidas (Recetario/Recibo)|Modificación|1|" + QDate::currentDate().toString(Qt::ISODate) + "|1"});
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
  }

  // Source and programme changes move the ledger rows and the relations to
  // the new source's table; a lot left negative under the new source is
  // refused by name with nothing written.
  void cambioFuente_data() {
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<int>("preguntas");
    QTest::addColumn<QString>("movimientos");
    QTest::addColumn<QString>("relaciones");
    QTest::addColumn<QString>("error");
    QTest::newRow("S a V") << 1 << "V"
                           << "" << 2 << "3|0"
                           << "Dia:1|Pre:0"
                           << "";
    QTest::newRow("S a P con servicios") << 1 << "P"
                                         << "TB" << 2 << "2|7"
                                         << "Dia:0|Pre:1"
                                         << "";
    QTest::newRow("S a P sin servicios") << 1 << "P"
                                         << "MAL" << 2 << "2|8"
                                         << "Dia:1|Pre:0"
                                         << "";
    QTest::newRow("V a S, lote negativo")
        << 2 << "S"
        << "" << 2 << "3|0"
        << "Dia:1|Pre:0"
        << "No se puede cambiar la fuente de reposición o el programa de salud: el lote L2 del suministro M1 "
           "(PARACETAMOL) quedaría con saldo negativo.";
    QTest::newRow("programa inactivo a TB") << 4 << "P"
                                            << "TB" << 1 << "2|7"
                                            << "Dia:0|Pre:1"
                                            << "";
  }
  void cambioFuente() {
    QFETCH(int, salida);
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(int, preguntas);
    QFETCH(QString, movimientos);
    QFETCH(QString, relaciones);
    QFETCH(QString, error);
    FrmAdmModRre* v = Cargada(salida);
    const QStringList antes = apoyo::VolcadoBase();
    if (fuente != v->CboFin->currentText()) {
      respuestas::Si();
      apoyo::ElegirActivando(v->CboFin, fuente);
    }
    if (!programa.isEmpty()) apoyo::ElegirActivando(v->CboPrg, programa);
    // One row for the new source's list.
    v->CargarPrestacion(salida == 2 || programa == "MAL" ? 2 : 4, "X", "NUEVA");
    respuestas::Limpiar();
    for (int i = 0; i < preguntas; ++i) respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().last(), error.isEmpty() ? Textos().last() : error);
    if (!error.isEmpty()) {
      QCOMPARE(apoyo::VolcadoBase(), antes);
      QVERIFY(!v->VentanaBloqueada);
      return;
    }
    QVERIFY(Textos().last().endsWith("se modifico correctamente."));
    QCOMPARE(Filas(QString("SELECT DISTINCT FinId, PrgId FROM TblMovimiento WHERE SalId = %1").arg(salida)),
             QStringList{movimientos});
    QCOMPARE(Filas(QString("SELECT FinId, PrgId FROM TblSalidas WHERE SalId = %1").arg(salida)),
             QStringList{movimientos});
    QCOMPARE(Filas(QString("SELECT 'Dia:' || (SELECT COUNT(*) FROM TblRelSalDia WHERE SalId = %1) || '|Pre:' || "
                           "(SELECT COUNT(*) FROM TblRelSalPre WHERE SalId = %1)")
                       .arg(salida)),
             QStringList{relaciones});
    // Kit ledger, quantities and costs untouched; the kept balances follow.
    QCOMPARE(Filas("SELECT SUM(MovSal) FROM TblMovimiento WHERE SalId > 0"), QStringList{"6"});
  }

  // The programme question answered No keeps TB; the kind INT keeps its
  // discharge date, any other takes the attention date; an empty grid
  // confirmed writes no relation.
  void guardadoReglas() {
    FrmAdmModRre* v = Cargada(3);
    respuestas::Si();
    apoyo::ElegirActivando(v->CboPrg, "MAL");
    LimpiarGrilla(*v->VfxDia, true);
    v->ConfigurarGrillaDiagnosticos();
    respuestas::Limpiar();
    respuestas::No();  // programme: keep TB
    respuestas::Si();  // no diagnoses: save all the same
    respuestas::Si();  // last confirmation
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().first(), QString("¿Esta seguro que desea cambiar el programa de salud de: TB a: MAL?"));
    QCOMPARE(Filas("SELECT FinId, PrgId FROM TblSalidas WHERE SalId = 3"), QStringList{"2|7"});
    QCOMPARE(Filas("SELECT COUNT(*) FROM TblRelSalPre WHERE SalId = 3"), QStringList{"0"});

    Cargar(v, 2);
    respuestas::Limpiar();
    respuestas::Si();
    apoyo::ElegirActivando(v->CboRre, "AMB");
    QCOMPARE(Guardar(v, 2).size(), 3);
    QCOMPARE(Filas("SELECT SalRre, SalAte, SalAlt FROM TblSalidas WHERE SalId = 2"),
             QStringList{"1|2024-03-05|2024-03-05"});
  }

  // "&Cancelar" while editing asks once (No keeps everything); a document
  // without dispensed lines resets without asking.
  void cancelar() {
    FrmAdmModRre* v = Cargada(1);
    respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar la modificación?"});
    QCOMPARE(v->TxtDoc->text(), QString("100"));
    respuestas::Si();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtDoc->text().isEmpty());
    QVERIFY(v->VfxSum->Rows() <= 1);
    respuestas::Limpiar();
    Cargar(v, 3);
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
  }

  // Refusals found inside the save's transaction, nothing written: a report
  // of the month saved since the document was chosen, the document deleted
  // meanwhile, a closed year consulted.
  void rechazosDentro_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("IMM") << "INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 3, 1)"
                         << "No puede modificar este recetario/recibo sin antes eliminar el (IMM) del mes de marzo.";
    QTest::newRow("REPES")
        << "INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 3, 1)"
        << "No puede modificar este recetario/recibo sin antes eliminar el (REPES) del mes de marzo.";
    QTest::newRow("eliminado") << "DELETE FROM TblSalidas WHERE SalId = 1"
                               << "El recetario/recibo ya no existe: no se modificó.";
    QTest::newRow("gestión cerrada") << ""
                                     << "";
  }
  void rechazosDentro() {
    QFETCH(QString, sql);
    QFETCH(QString, mensaje);
    FrmAdmModRre* v = Cargada(1);
    QVERIFY(AbrirBaseLocal());
    if (!sql.isEmpty()) EjecutarSql(sql);
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    if (sql.isEmpty()) {
      GestionesCerradas = true;
      mensaje = MotivoSoloConsulta("La modificación");
      QVERIFY(!mensaje.isEmpty());
    }
    QCOMPARE(Guardar(v, 1).last(), mensaje);
    QVERIFY(!v->VentanaBloqueada);
    if (sql.isEmpty()) {
      // "&Nuevo" refuses at once too.
      v->VentanaBloqueada = true;
      v->CmdNuevo->setEnabled(true);
      respuestas::Limpiar();
      respuestas::Aceptar();
      v->CmdNuevo->click();
      QCOMPARE(Textos(), QStringList{mensaje});
      GestionesCerradas = false;
      v->VentanaBloqueada = false;
    }
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // A failure at each write of the save leaves the database as it was and
  // the window editing.
  void fallas_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("operacion");
    QTest::newRow("observación") << "TblObservaciones"
                                 << "INSERT";
    QTest::newRow("cabecera") << "TblSalidas"
                              << "UPDATE";
    QTest::newRow("movimientos") << "TblMovimiento"
                                 << "UPDATE";
    QTest::newRow("borrar servicios") << "TblRelSalPre"
                                      << "DELETE";
    QTest::newRow("escribir diagnósticos") << "TblRelSalDia"
                                           << "INSERT";
    QTest::newRow("auditoría") << "TblModificaciones"
                               << "INSERT";
    QTest::newRow("último uso") << "TblAdministrativos"
                                << "UPDATE";
  }
  void fallas() {
    QFETCH(QString, tabla);
    QFETCH(QString, operacion);
    FallarEn(tabla, operacion);
    FrmAdmModRre* v = Cargada(1);
    v->TxtObs->setText("CONTROL MENSUAL");
    respuestas::Si();
    apoyo::ElegirActivando(v->CboFin, "V");
    v->CargarPrestacion(1, "A00", "COLERA");
    const QStringList antes = apoyo::VolcadoBase();
    const QStringList textos = Guardar(v, 2);
    QVERIFY2(textos.last().startsWith("No se guardó la modificación del recetario/recibo"), qPrintable(textos.last()));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmModRre);
#include "tst_frm_adm_mod_rre.moc"
