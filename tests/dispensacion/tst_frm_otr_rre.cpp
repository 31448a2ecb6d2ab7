// The view of one recorded R/R, as a report or list window opens it: the
// document's key in IdRegistro, the window opened by its key "OtrRre". It
// shows the header with the kind's prefix, the patient with the age recorded
// for the attention, the services (by name) or diagnoses (as stored) with
// their N and R boxes, the supply lines by kind and name with their totals
// row, the observation, the prescriber and the dispenser (pink when
// inactive); "&Imprimir" writes the R/R's sheet, read back here from the
// .xlsx: the header cells, both blocks grown or shrunk to their lines, the
// footer moved with them, the total in H25 and, for a sale document (source
// V, whatever its name), again in H26; "&Cancelar" gives the caller its row
// count back.
//
// The recorded documents are built directly in the database as the save
// leaves them: a TblSalidas row, its ledger rows and its service or
// diagnosis relations.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmOtrRre.h"
#include "dispensacion/VentanasDispensacion.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/ModeloGrilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;
namespace respuestasMenu = plataforma::respuestasMenu;

using apoyo::FilaGrilla;

namespace {

constexpr int kFuenteS = 1;
constexpr int kFuenteV = 3;
const QString kMarcada(ModeloGrilla::kCasillaMarcada);
const QString kVacia(ModeloGrilla::kCasillaVacia);

// One statement on the live database.
void Sql(const QString& sql, const QVariantList& valores = {}) { apoyo::ValorBase(sql, valores); }

// The facility the printout's header names, the user's dispenser, the
// patient (inactive 12 as well), prescribers 4 (active) and 8 (inactive),
// dispenser 5; four supplies of three kinds with a lot each; two services
// of source S and two diagnoses of source V, each pair named so that the
// name order is the reverse of the key order.
void Catalogos() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblResponsables", {{"ResId", 0}, {"ResNom", "Luis"}, {"ResApe", "Paz"}, {"ResApm", "Soto"}});
  ActualizarFilas(
      "TblAdministrativos",
      {{"AdmCla", "Centro de Salud"}, {"AdmEst", "San Roque"}, {"AdmRed", "Red Norte"}, {"AdmMun", "Sucre"}}, "1 = 1");
  InsertarFila("TblDispensadores",
               {{"DsrId", 5}, {"DsrNom", "ROSA"}, {"DsrApe", "MAMANI"}, {"DsrApm", "QUISPE"}, {"DsrSts", 1}});
  InsertarFila("TblUsuarios", {{"UsuId", 7}, {"UsuNom", "rosa"}, {"DsrId", 5}});
  InsertarFila("TblPrescriptores",
               {{"PsrId", 4}, {"PsrNom", "JUAN"}, {"PsrApe", "PEREZ"}, {"PsrApm", "LUNA"}, {"PsrSts", 1}});
  InsertarFila("TblPrescriptores",
               {{"PsrId", 8}, {"PsrNom", "EVA"}, {"PsrApe", "CRUZ"}, {"PsrApm", "MITA"}, {"PsrSts", 0}});
  for (const auto& [id, sts] : {std::pair{11, 1}, std::pair{12, 0}}) {
    InsertarFila("TblPacientes", {{"PacId", id},
                                  {"PacAfi", "050390ALR"},
                                  {"PacOtr", "HC-77"},
                                  {"PacNom", "ANA"},
                                  {"PacApe", "LOPEZ"},
                                  {"PacApm", "ROCA"},
                                  {"PacSex", "F"},
                                  {"PacIde", "4455667"},
                                  {"DepCod", "1"},
                                  {"PacDom", "CALLE SUCRE 12"},
                                  {"PacFch", "1990-03-05"},
                                  {"PacSts", sts},
                                  {"PacAct", 1}});
  }
  const QList<QVariantList> suministros{{1, 2, "I0020", "JERINGA", "DESCARTABLE", "5 ml"},
                                        {2, 1, "M0150", "PARACETAMOL", "TABLETA", "500 mg"},
                                        {3, 1, "M0010", "AMOXICILINA", "CAPSULA", "500 mg"},
                                        {4, 3, "R0001", "GLUCOSA", "REACTIVO", "100 ml"}};
  for (const auto& s : suministros) {
    InsertarFila(
        "TblSeleccion",
        {{"SelId", s[0]}, {"SelTip", s[1]}, {"SelCod", s[2]}, {"SelNom", s[3]}, {"SelFof", s[4]}, {"SelCon", s[5]}});
    InsertarFila("TblLotes", {{"LotId", s[0]},
                              {"LotNro", "L-" + s[0].toString()},
                              {"LotVto", "2027-05-31"},
                              {"LotCos", "1.00"},
                              {"LotAct", 1}});
  }
  for (const auto& [id, cod, nombre] : {std::tuple{1, "P02", "CURACION"}, std::tuple{2, "P01", "CONSULTA EXTERNA"}}) {
    InsertarFila(
        "TblPrestacion",
        {{"PreId", id}, {"PreCod", cod}, {"PreNom", nombre}, {"FinId", kFuenteS}, {"PrgId", 0}, {"PreAct", 1}});
    InsertarFila("TblPrestaciones", {{"PreCod", cod}, {"FinId", kFuenteS}, {"PrgId", 0}, {"PreNom", nombre}});
  }
  for (const auto& [id, cod, nombre] :
       {std::tuple{1, "J00", "RINOFARINGITIS AGUDA"}, std::tuple{2, "A09", "DIARREA"}}) {
    InsertarFila(
        "TblDiagnosticos",
        {{"DiaId", id}, {"DiaCod", cod}, {"DiaNom", nombre}, {"FinId", kFuenteV}, {"PrgId", 0}, {"DiaAct", 1}});
  }
  InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "PACIENTE REFERIDO"}});
  CerrarConexion();
}

// One ledger line of a recorded R/R.
struct Linea {
  int sel;
  int recetado;
  int dispensado;
  QString costo;
};

// A recorded R/R: its header row, its ledger lines (lot = supply key; a
// supply 0 line takes the lot 0) and its relations (services for source S,
// diagnoses otherwise), each as (key, new, repeated, number).
struct Receta {
  long long id = 1;
  int fuente = kFuenteS;
  int tipo = 3;
  int numero = 27;
  QString documento = "5501";
  int observacion = 1;
  int paciente = 11;
  int prescriptor = 4;
  QList<Linea> lineas;
  QList<QList<int>> relaciones;
};

void Guardar(const Receta& r) {
  QVERIFY(AbrirBaseLocal());
  {
    Transaccion t;
    InsertarFila("TblSalidas", {{"SalId", r.id},
                                {"SalRre", r.tipo},
                                {"SalNro", r.numero},
                                {"SalTip", 1},
                                {"FinId", r.fuente},
                                {"PrgId", 0},
                                {"PacId", r.paciente},
                                {"DsrId", 5},
                                {"PsrId", r.prescriptor},
                                {"SalAno", 34},
                                {"SalMes", 2},
                                {"SalDia", 10},
                                {"SalDoc", r.documento},
                                {"ObsId", r.observacion},
                                {"SalFch", "2026-03-20"},
                                {"SalAte", "2026-03-15"},
                                {"SalAlt", "2026-03-18"}});
    long long mov = ValorSql("SELECT ifnull(max(MovId), 0) FROM TblMovimiento").toLongLong();
    for (const Linea& l : r.lineas) {
      InsertarFila("TblMovimiento", {{"MovId", ++mov},
                                     {"MvsId", 30},
                                     {"SelId", l.sel},
                                     {"FinId", r.fuente},
                                     {"SalId", r.id},
                                     {"MovSal", l.dispensado},
                                     {"MovRec", l.recetado},
                                     {"MovCos", l.costo},
                                     {"LotId", l.sel},
                                     {"MovFch", "2026-03-20"}});
    }
    const QString tabla = r.fuente == kFuenteS ? "TblRelSalPre" : "TblRelSalDia";
    const QString clave = r.fuente == kFuenteS ? "PreId" : "DiaId";
    for (const auto& rel : r.relaciones) {
      InsertarFila(tabla,
                   {{"SalId", r.id}, {clave, rel[0]}, {"RelNue", rel[1]}, {"RelRep", rel[2]}, {"RelNro", rel[3]}});
    }
    t.Confirmar();
  }
  CerrarConexion();
}

// The R/R of source S that most cases use: two services, two lines of 600.5
// and 450.
Receta RecetaServicios() {
  Receta r;
  r.lineas = {{2, 10, 10, "60.05"}, {1, 5, 5, "90.00"}};
  r.relaciones = {{1, 0, 1, 2}, {2, 1, 0, 1}};
  return r;
}

}  // namespace

class PruebaFrmOtrRre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  QPointer<FrmOtrRre> ventana_;

  FrmOtrRre* Abrir(long long salId) {
    IdRegistro = salId;
    OpcionActual = "OtrRre";
    ventana_ = qobject_cast<FrmOtrRre*>(AbrirVentana("OtrRre"));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  prueba::LibroLeido Imprimir(FrmOtrRre* v) {
    v->CmdImprimir->click();
    const QDir carpeta(entorno_.Ruta("Reportes"));
    const QStringList escritos = carpeta.entryList({"*.xlsx"}, QDir::Files);
    if (escritos.size() != 1) {
      qWarning() << "reportes escritos:" << escritos << apoyo::TextosCuadros(respuestas::Mostrados());
      return {};
    }
    return prueba::LeerXlsx(carpeta.filePath(escritos.first()));
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    vistas::Limpiar();
    UsuarioActual = 7;
    TextosReporte.fill(QString());
    Catalogos();
  }
  void cleanup() {
    if (ventana_) {
      ventana_->hide();
      delete ventana_;
    }
    vistas::Limpiar();
    OlvidarVentanas();
    entorno_.Terminar();
  }

  // Everything the document holds, in its fields and grids; the services
  // by name; the supply lines by kind; the totals row.
  void muestraLaReceta() {
    Sql("UPDATE TblFinanciamiento SET FinNom = 'SUS' WHERE FinId = 1");
    Guardar(RecetaServicios());
    FrmOtrRre* v = Abrir(1);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QStringLiteral("Recetario/Recibo"));
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("5501"));
    QCOMPARE(v->TxtNro->text(), QStringLiteral("ODO-27"));
    QCOMPARE(v->TxtFin->text(), QStringLiteral("SUS"));
    QCOMPARE(v->TxtPrg->text(), QStringLiteral("SP"));
    QCOMPARE(v->TxtAte->text(), QStringLiteral("15/03/2026"));
    QCOMPARE(v->TxtAlt->text(), QStringLiteral("18/03/2026"));
    QCOMPARE(v->TxtReg->text(), QStringLiteral("20/03/2026"));
    QCOMPARE(v->TxtPac->text(), QStringLiteral("ANA LOPEZ ROCA, 05/03/1990, 34a. 2m. 10d. (F)"));
    QCOMPARE(v->TxtIde->text(), QStringLiteral("4455667"));
    QCOMPARE(v->TxtAfi->text(), QStringLiteral("050390ALR"));
    QCOMPARE(v->TxtOtr->text(), QStringLiteral("HC-77"));
    QCOMPARE(v->TxtDom->text(), QStringLiteral("CALLE SUCRE 12"));
    QCOMPARE(v->TxtObs->text(), QStringLiteral("PACIENTE REFERIDO"));
    QCOMPARE(v->TxtPsr->text(), QStringLiteral("JUAN PEREZ LUNA"));
    QCOMPARE(v->TxtDsr->text(), QStringLiteral("ROSA MAMANI QUISPE"));
    QCOMPARE(ColorFondo(v->TxtPac), colores::Blanco);
    QVERIFY(!v->TxtPac->isEnabled());

    QCOMPARE(v->VfxDia->Rows(), 3);
    QCOMPARE(FilaGrilla(*v->VfxDia, 1), (QStringList{"P01", "CONSULTA EXTERNA", kMarcada, kVacia, "1", "0"}));
    QCOMPARE(FilaGrilla(*v->VfxDia, 2), (QStringList{"P02", "CURACION", kVacia, kMarcada, "2", "0"}));
    QCOMPARE(v->VfxDia->ColWidth(5), 0);

    QCOMPARE(v->VfxSum->Rows(), 4);
    QCOMPARE(FilaGrilla(*v->VfxSum, 1),
             (QStringList{"M0150", "PARACETAMOL, TABLETA, 500 mg", "L-2", "31/05/2027", "10", "10", "60.05", "600.5"}));
    QCOMPARE(FilaGrilla(*v->VfxSum, 2),
             (QStringList{"I0020", "JERINGA, DESCARTABLE, 5 ml", "L-1", "31/05/2027", "5", "5", "90.00", "450"}));
    QCOMPARE(FilaGrilla(*v->VfxSum, 3), (QStringList{"", "", "", "", "", "", "", "1,050.50"}));
    QCOMPARE(v->VfxSum->ColorFondoCelda(3, 7), ColorVb(0xC07000));
    QVERIFY(v->VfxSum->NegritaCelda(3, 7));
    QCOMPARE(v->TextoSql.isEmpty(), false);
  }

  // Opened as its callers open it: modal, over them, for the key in
  // IdRegistro.
  void abreModal() {
    Guardar(RecetaServicios());
    IdRegistro = 1;
    OpcionActual = "OtrRre";
    QCOMPARE(AbrirVentanaModal("OtrRre"), -1);
    FrmOtrRre* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<FrmOtrRre*>(w)) v = f;
    }
    QVERIFY(v);
    ventana_ = v;
    QVERIFY(v->isVisible());
    QCOMPARE(v->windowModality(), Qt::ApplicationModal);
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("5501"));
    v->CmdCancelar->click();
    QTRY_VERIFY(!ventana_);
  }

  // Diagnoses come in the order the database keeps them; an inactive
  // patient and prescriber show pink and locked.
  void diagnosticosYPersonasInactivas() {
    Receta r;
    r.fuente = kFuenteV;
    r.paciente = 12;
    r.prescriptor = 8;
    r.lineas = {{3, 2, 2, "4.50"}};
    r.relaciones = {{1, 1, 0, 3}, {2, 0, 0, 1}};
    Guardar(r);
    FrmOtrRre* v = Abrir(1);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxDia, 1), (QStringList{"RINOFARINGITIS AGUDA", "DIARREA"}));
    QCOMPARE(v->VfxDia->TextMatrix(1, 2), kMarcada);
    for (QLineEdit* caja : {v->TxtPac, v->TxtPsr}) {
      QCOMPARE(ColorFondo(caja), colores::Rosado);
      QVERIFY(caja->isReadOnly());
    }
    QCOMPARE(v->TxtPsr->text(), QStringLiteral("EVA CRUZ MITA"));
    QCOMPARE(v->VfxSum->TextMatrix(2, 7), QStringLiteral("9.00"));
  }

  void prefijoDelTipo_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::newRow("AMB") << 1 << "AMB-27";
    QTest::newRow("INT") << 2 << "INT-27";
    QTest::newRow("ODO") << 3 << "ODO-27";
    QTest::newRow("ESP") << 4 << "ESP-27";
    QTest::newRow("fuera de los cuatro") << 5 << "";
  }
  void prefijoDelTipo() {
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    Receta r = RecetaServicios();
    r.tipo = tipo;
    Guardar(r);
    FrmOtrRre* v = Abrir(1);
    QCOMPARE(v->TxtNro->text(), numero);
  }

  // Saved without an observation nor supplies: the observation 0 shows
  // empty, the placeholder supply and lot show as one line, the total 0.00;
  // a document with neither services nor diagnoses shows the header only.
  void sinObservacionNiSuministros() {
    Receta r;
    r.observacion = 0;
    r.lineas = {{0, 0, 0, "0"}};
    Guardar(r);
    FrmOtrRre* v = Abrir(1);
    QCOMPARE(v->TxtObs->text(), QString());
    QCOMPARE(v->VfxDia->Rows(), 1);
    QCOMPARE(v->VfxSum->Rows(), 3);
    QCOMPARE(v->VfxSum->TextMatrix(1, 0), QStringLiteral("0"));
    QCOMPARE(v->VfxSum->TextMatrix(2, 7), QStringLiteral("0.00"));
  }

  // A total of exactly 999 has no thousands separator.
  void totalSinSeparador() {
    Receta r = RecetaServicios();
    r.lineas = {{2, 1, 1, "999"}};
    Guardar(r);
    QCOMPARE(Abrir(1)->VfxSum->TextMatrix(2, 7), QStringLiteral("999.00"));
  }

  // The supply grid's popup counts the totals row and shows its legend.
  void menuDeSuministros() {
    Guardar(RecetaServicios());
    FrmOtrRre* v = Abrir(1);
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    respuestasMenu::Descartar();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxSum->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxSum->viewport(), &clic);
    const auto menus = respuestasMenu::Mostrados();
    respuestasMenu::Desactivar();
    QCOMPARE(menus.size(), 1);
    const QString contenido = menus.at(0).contenido.join('|');
    for (const char* texto : {"Número de Filas: 3", "Número de Columnas: 7", "Azul: (Totales)"})
      QVERIFY2(contenido.contains(texto), qPrintable(contenido));
  }

  // The caller's row count stays its own while the window is open and when
  // "&Cancelar" closes it.
  void cancelarDevuelveElContador() {
    Guardar(RecetaServicios());
    NumeroRegistros = 321;
    FrmOtrRre* v = Abrir(1);
    QCOMPARE(NumeroRegistros, 321);
    QCOMPARE(v->NumeroRegistrosPrevio, 321);
    NumeroRegistros = 5;
    v->CmdCancelar->click();
    QCOMPARE(NumeroRegistros, 321);
    QTRY_VERIFY(!ventana_);
  }

  // The printout: header cells, both blocks fitted to their lines, the
  // footer moved with them; the total in H25 and, for source V only (not
  // for a source named "VENTA"), again in H26.
  void imprime_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("nombreFuente");
    QTest::addColumn<int>("suministros");
    QTest::addColumn<int>("relaciones");
    QTest::addColumn<QString>("total");
    QTest::newRow("S llamada VENTA, dos y dos") << kFuenteS << "VENTA" << 2 << 2 << "1,050.50";
    QTest::newRow("V con otro nombre, dos y dos") << kFuenteV << "VOLUNTARIO" << 2 << 2 << "1,050.50";
    QTest::newRow("V, una y una") << kFuenteV << "V" << 1 << 1 << "600.50";
    QTest::newRow("S, tres y cuatro") << kFuenteS << "S" << 3 << 4 << "1,059.50";
    QTest::newRow("S, una y ninguna") << kFuenteS << "S" << 1 << 0 << "600.50";
  }
  void imprime() {
    QFETCH(int, fuente);
    QFETCH(QString, nombreFuente);
    QFETCH(int, suministros);
    QFETCH(int, relaciones);
    QFETCH(QString, total);
    Sql("UPDATE TblFinanciamiento SET FinNom = ? WHERE FinId = ?", {nombreFuente, fuente});
    if (relaciones > 2) {
      // Two more services of source S.
      for (int id : {3, 4}) {
        const QString cod = QString("P0%1").arg(id);
        Sql("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES (?, ?, ?, 1, 0, 1)",
            {id, cod, "SERVICIO " + cod});
        Sql("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom) VALUES (?, 1, 0, ?)", {cod, "SERVICIO " + cod});
      }
    }
    Receta r;
    r.fuente = fuente;
    const QList<Linea> lineas{{2, 10, 10, "60.05"}, {1, 5, 5, "90.00"}, {4, 3, 3, "3.00"}};
    r.lineas = lineas.mid(0, suministros);
    for (int i = 1; i <= relaciones; ++i) r.relaciones.append({i, i % 2, 0, i});
    Guardar(r);
    FrmOtrRre* v = Abrir(1);
    QCOMPARE(v->VfxDia->Rows(), relaciones + 1);

    const auto libro = Imprimir(v);
    QVERIFY(libro.valido);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosCuadros(respuestas::Mostrados()).join('\n')));
    QCOMPARE(vistas::Mostradas().size(), 1);
    QVERIFY(libro.protegida);
    QVERIFY(libro.autofiltro.isEmpty());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);

    // The header, where the template keeps it.
    QCOMPARE(libro.Celda(4, 2), QStringLiteral("5501"));
    QCOMPARE(libro.Celda(4, 6), QStringLiteral("ODO-27"));
    QCOMPARE(libro.Celda(6, 5), QStringLiteral("Red Norte"));
    QCOMPARE(libro.Celda(7, 2), QStringLiteral("Sucre"));
    QCOMPARE(libro.Celda(7, 5), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(9, 2), v->TxtPac->text());
    QCOMPARE(libro.Celda(11, 2), QStringLiteral("4455667"));
    QCOMPARE(libro.Celda(11, 7), nombreFuente);
    QCOMPARE(libro.Celda(12, 2), QStringLiteral("050390ALR"));
    QCOMPARE(libro.Celda(12, 4), QStringLiteral("15/03/2026"));
    QCOMPARE(libro.Celda(12, 7), QStringLiteral("SP"));
    QCOMPARE(libro.Celda(13, 2), QStringLiteral("HC-77"));
    QCOMPARE(libro.Celda(13, 4), QStringLiteral("18/03/2026"));
    QCOMPARE(libro.Celda(13, 7), QStringLiteral("20/03/2026"));
    QCOMPARE(libro.Celda(15, 2), QStringLiteral("CALLE SUCRE 12"));

    // The services block from row 18, one row per line (the template's two
    // rows kept empty when there is none).
    for (int i = 1; i <= relaciones; ++i) {
      const int fila = 17 + i;
      QCOMPARE(libro.Celda(fila, 1), v->VfxDia->TextMatrix(i, 0));
      QCOMPARE(libro.Celda(fila, 2), v->VfxDia->TextMatrix(i, 1));
      // The boxes print as "X" when ticked, nothing otherwise.
      QCOMPARE(libro.Celda(fila, 6), v->VfxDia->TextMatrix(i, 2) == kMarcada ? QStringLiteral("X") : QString());
      QCOMPARE(libro.Celda(fila, 7), QString());
      QCOMPARE(libro.Celda(fila, 8), v->VfxDia->TextMatrix(i, 4));
    }
    const auto desplazamiento = [](int lineas) { return lineas > 2 ? lineas - 2 : (lineas == 1 ? -1 : 0); };
    const int corrimiento = desplazamiento(relaciones);
    QCOMPARE(libro.Celda(22 + corrimiento, 2), QStringLiteral("Suministro"));

    // The supply lines below it, then the footer.
    const int primera = 23 + corrimiento;
    for (int i = 1; i <= suministros; ++i) {
      QCOMPARE(libro.Celda(primera + i - 1, 1), v->VfxSum->TextMatrix(i, 0));
      QCOMPARE(libro.Celda(primera + i - 1, 3), v->VfxSum->TextMatrix(i, 2));
      QCOMPARE(libro.Celda(primera + i - 1, 8).toDouble(), v->VfxSum->TextMatrix(i, 7).toDouble());
    }
    const int pie = 25 + corrimiento + desplazamiento(suministros);
    QCOMPARE(libro.Celda(pie, 7), QStringLiteral("Total:"));
    // The totals are numbers, shown with the window's digits.
    QVERIFY(libro.EsNumero(pie, 8) && libro.EsNumero(pie + 1, 8));
    QCOMPARE(libro.Mostrado(pie, 8), total);
    QCOMPARE(libro.Celda(pie + 1, 2), QStringLiteral("PACIENTE REFERIDO"));
    QCOMPARE(libro.Mostrado(pie + 1, 8), fuente == kFuenteV ? total : QStringLiteral("0"));
    QCOMPARE(libro.Celda(pie + 3, 4), QStringLiteral("JUAN PEREZ LUNA"));
    QCOMPARE(libro.Celda(pie + 4, 4), QStringLiteral("ROSA MAMANI QUISPE"));
    QCOMPARE(libro.Celda(pie + 6, 2), QStringLiteral("ROSA MAMANI QUISPE"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrRre);
#include "tst_frm_otr_rre.moc"
