// The deletion window as a person uses it.
//
// Stock documents ("AdmEliMov"): "&Nuevo", the password, and the window
// lists the receipts, adjustments and outputs of the month of the year's
// last movement and of the month before. The person clicks a row (or
// focuses the grid), presses "&Eliminar" or Delete, answers two questions,
// and the document goes with its rows, after a safety copy of the live
// database; a month with its report, or a receipt or positive adjustment
// whose lot was used afterwards, is refused.
//
// Distributions ("AdmEliDsv", "AdmEliDsf"): "&Nuevo" lists at once; a
// variable-balance distribution after which the kits' ledger moved is
// refused; a fixed list goes without a check; the row leaves the grid.
//
// The kits' ledger: a receipt or positive adjustment whose lot was lent to a
// kit afterwards is refused like one whose lot was dispensed; an internal
// consumption saved in "Consumo Directo" goes with its automatic
// distribution, unless the kits' ledger moved that lot since. On these
// documents, saved through the program's own saves, the database after the
// deletion is compared whole with a copy taken just before the document was
// saved.

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ApoyoAdministracion.h"
#include "administracion/Eliminaciones.h"
#include "administracion/FrmAdmEli.h"
#include "almacen/GuardadoAlmacen.h"
#include "apoyo/LibroAlmacen.h"
#include "datos/GeneralClaves.h"
#include "distribucion/GuardadoBotiquin.h"
#include "apoyo/TextosCaben.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace administracion_prueba;
using apoyo::LibroAlmacen;
using apoyo::LineaLibro;

namespace {

QDate D(int mes, int dia) { return QDate(2024, mes, dia); }

void Lotes(std::initializer_list<int> lotes) {
  for (int l : lotes) LibroAlmacen::Lote(l, QStringLiteral("L%1").arg(l), QDate(2026, 6, 30), "1.5");
}

// The ledger of 2024 the movement tests share (MovId in writing order):
//   01-10 inventory  PosId 1 (type 20)  lot 1 +100        never listed
//   02-05 receipt    E-001  lot 2 +50
//   02-20 output     R-002  lot 2 -5                      uses E-001's lot
//   03-01 receipt    E-006  lot 6 +8
//   03-03 receipt    E-002  lot 3 +30
//   03-05 receipt    E-005  lot 3 +10, positive P-003 lot 3 +5 (later, not outputs)
//   03-10 receipt    E-003  lot 4 +20
//   03-02 output     R-005  lot 4 -3   written after E-003, dated before it
//   03-04 positive   P-002  lot 5 +10;  03-07 negative NegId 8 lot 5 -1
//   03-06 output     SalId 3 (type 33) lot 1 -2           never listed
//   03-08 negative   NegId 7 lot 6 -8                     empties lot 6
//   03-09 output     R-004  lot 1 -4, with a kit row, a service and a diagnosis
//   03-11 receipt    E-009  lot 7 +12                     the lot's only row
void LibroMovimientos() {
  LibroAlmacen::Tipos();
  LibroAlmacen::Suministro(1, 1, "M1", "PARACETAMOL", "TABLETA", "500 mg");
  LibroAlmacen::Suministro(2, 1, "M2", "AMOXICILINA", "CAPSULA", "500 mg");
  Lotes({1, 2, 3, 4, 5, 6, 7});
  LibroAlmacen l;
  l.Positivo(1, "1", 20, D(1, 10), 1, 0, {LineaLibro(1, 1, 100)});
  l.Entrada(1, "E-001", D(2, 5), 1, 0, {LineaLibro(1, 2, 50)});
  l.Salida(2, "R-002", 30, D(2, 20), 1, 0, {LineaLibro(1, 2, 5)});
  l.Entrada(6, "E-006", D(3, 1), 1, 0, {LineaLibro(2, 6, 8)});
  l.Entrada(2, "E-002", D(3, 3), 1, 0, {LineaLibro(2, 3, 30)});
  l.Entrada(5, "E-005", D(3, 5), 1, 0, {LineaLibro(2, 3, 10)});
  l.Positivo(3, "P-003", 21, D(3, 5), 1, 0, {LineaLibro(2, 3, 5)});
  l.Entrada(3, "E-003", D(3, 10), 1, 0, {LineaLibro(1, 4, 20)});
  l.Salida(5, "R-005", 30, D(3, 2), 1, 0, {LineaLibro(1, 4, 3)});
  l.Positivo(2, "P-002", 21, D(3, 4), 1, 0, {LineaLibro(1, 5, 10)});
  l.Negativo(8, 42, D(3, 7), 1, 0, {LineaLibro(1, 5, 1)});
  l.Salida(3, "S-003", 33, D(3, 6), 1, 0, {LineaLibro(1, 1, 2)});
  l.Negativo(7, 41, D(3, 8), 1, 0, {LineaLibro(2, 6, 8)});
  l.Salida(4, "R-004", 30, D(3, 9), 1, 0, {LineaLibro(1, 1, 4)});
  l.Entrada(9, "E-009", D(3, 11), 1, 0, {LineaLibro(1, 7, 12)});
  EjecutarSql("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 6");
  InsertarFila("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "BOTIQUIN NORTE"}, {"BqsSgs", "BN"}, {"BqsAct", 1}});
  InsertarFila("TblMovimientoBot", {{"MvbId", 1},
                                    {"MvsId", 31},
                                    {"SelId", 1},
                                    {"FinId", 1},
                                    {"PrgId", 0},
                                    {"BqsId", 1},
                                    {"SalId", 4},
                                    {"MvbSal", 4},
                                    {"LotId", 1},
                                    {"MvbFch", "2024-03-09"}});
  InsertarFila("TblRelSalPre",
               {{"SalId", 4}, {"PreId", 1}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "0"}});
  InsertarFila("TblRelSalDia",
               {{"SalId", 4}, {"DiaId", 1}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "0"}});
}

// Two kits with a representative each; variable-balance distributions 1
// (kit 1, then distribution 2 to kit 2 moved the kits' ledger) and 3 (kit
// 1, no kit-ledger row); fixed lists 1 and 2.
void LibroDistribuciones() {
  LibroAlmacen::Tipos();
  InsertarFila("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "BOTIQUIN NORTE"}, {"BqsSgs", "BN"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN SUR"}, {"BqsSgs", "BS"}, {"BqsAct", 1}});
  InsertarFila("TblRepresentantes", {{"RepId", 1}, {"RepNom", "JUAN"}, {"RepApe", "PEREZ"}, {"RepApm", "LUNA"}});
  for (int bot : {1, 2, 3}) InsertarFila("TblBotiquin", {{"BotId", bot}, {"BqsId", bot == 2 ? 2 : 1}, {"RepId", 1}});
  int mvb = 1;
  for (int bot : {1, 1, 2}) {
    InsertarFila("TblMovimientoBot", {{"MvbId", mvb++},
                                      {"MvsId", 10},
                                      {"SelId", 1},
                                      {"FinId", 1},
                                      {"PrgId", 0},
                                      {"BqsId", bot},
                                      {"BotId", bot},
                                      {"MvbBot", 5},
                                      {"LotId", 1},
                                      {"MvbFch", "2024-03-01"}});
  }
  for (int dis : {1, 2}) {
    InsertarFila("TblDistribuciones", {{"DisId", dis},
                                       {"FinId", 1},
                                       {"PrgId", 0},
                                       {"BqsId", dis},
                                       {"RepId", 1},
                                       {"DisRev", "0"},
                                       {"DisFch", "2024-02-01"}});
    InsertarFila("TblDistribucion", {{"DisId", dis}, {"SelId", 1}, {"DisCan", 10}, {"DisCos", "1"}});
  }
}

QStringList Filas(const QString& sql) { return apoyo::FilasBase(sql); }

// ---- Documents saved by the program's own saves ------------------------------------------

// Supply 1; kits 1 "BOTIQUIN NORTE" and 2 "BOTIQUIN SUR"; representative 1.
void CatalogoBotiquines() {
  LibroAlmacen::Tipos();
  LibroAlmacen::Suministro(1, 1, "M1", "PARACETAMOL", "TABLETA", "500 mg");
  InsertarFila("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "BOTIQUIN NORTE"}, {"BqsSgs", "BN"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN SUR"}, {"BqsSgs", "BS"}, {"BqsAct", 1}});
  InsertarFila("TblRepresentantes", {{"RepId", 1}, {"RepNom", "JUAN"}, {"RepApe", "PEREZ"}, {"RepApm", "LUNA"}});
}

// A receipt (or, with `positivo`, a positive adjustment) of supply 1 in the
// lot numbered `lote` (expiry and cost always the same, so that a number
// received again finds its active lot), saved as the receipt window saves
// it. Returns the lot's key.
int Recibir(const QString& documento, const QString& lote, int cantidad, const QDate& fecha, bool positivo = false) {
  ModeloGrilla grilla;
  grilla.FijarColumnas(12);
  grilla.FijarFilas(2);
  namespace ce = columnas_entrada;
  const QList<QPair<int, QString>> celdas = {{ce::kSuministro, "1"},
                                             {ce::kLote, lote},
                                             {ce::kGenerico, "NO"},
                                             {ce::kNacional, "NO"},
                                             {ce::kVencimiento, "30/06/2030"},
                                             {ce::kCantidad, QString::number(cantidad)},
                                             {ce::kUnitario, "1.50"},
                                             {ce::kValorizar, "0"},
                                             {ce::kCosto, "1.50"}};
  for (const auto& [columna, texto] : celdas) grilla.FijarTexto(1, columna, texto);
  DocumentoAlmacen d;
  d.tipo = positivo ? TipoDocumentoAlmacen::Positivo : TipoDocumentoAlmacen::Entrada;
  d.clave = ObtenerNumeroDocumento(d.tipo);
  d.representante = 1;
  d.numero = documento;
  d.fuente = 1;
  d.tipoAjuste = positivo ? 21 : 0;
  d.fecha = fecha;
  d.lineas = LeerLineasGrilla(grilla, d.tipo);
  GuardarDocumentoAlmacen(d, QString(), grilla);
  return ValorSql("SELECT LotId FROM TblMovimiento ORDER BY MovId DESC LIMIT 1").toInt();
}

// One line of a kit document: `cantidad` of supply 1 from lot `lote`.
LineaBotiquin LineaLote(int lote, int cantidad, bool agota = false) {
  LineaBotiquin l;
  l.suministro = 1;
  l.lote = lote;
  l.cantidad = cantidad;
  l.unitario = "1.50";
  l.agotaLote = agota;
  return l;
}

DocumentoBotiquin DocumentoKit(long long clave, int botiquin, const QDate& fecha, const QList<LineaBotiquin>& lineas) {
  DocumentoBotiquin d;
  d.clave = clave;
  d.total = "0.00";
  d.fuente = 1;
  d.botiquin = botiquin;
  d.representante = 1;
  d.fecha = fecha;
  d.lineas = lineas;
  return d;
}

// A variable-balance distribution to the kit, as its window saves it; its key.
long long Distribuir(int botiquin, const QDate& fecha, const QList<LineaBotiquin>& lineas) {
  const long long clave = ObtenerNuevoIdBotiquin();
  GuardarDistribucionVariable(DocumentoKit(clave, botiquin, fecha, lineas), "PRESTAMO AL BOTIQUIN");
  return clave;
}

// An internal consumption of the kit numbered `documento`, with the
// automatic distribution when `directo`; its key.
long long Consumir(const QString& documento, int botiquin, const QDate& fecha, const QList<LineaBotiquin>& lineas,
                   bool directo) {
  DocumentoBotiquin d = DocumentoKit(ObtenerNuevoIdSalida(), botiquin, fecha, lineas);
  d.numero = documento;
  GuardarConsumoInterno(d, QString(), directo);
  return d.clave;
}

// The live database copied aside as it is now, to compare with later.
QString CopiaSinDocumento(const QString& ruta) {
  LiberarConexion();
  QFile::remove(ruta);
  return QFile::copy(RutaBaseLocal(), ruta) ? ruta : QString();
}

// Every row of every table of the database file, as "Tabla: v1|v2|…",
// sorted; the audit rows, the last-use stamp and the observations (which a
// deletion leaves, as it leaves the document's own) aside. A file that could
// not be read is named, so that two of them never compare equal.
QStringList Libros(const QString& ruta) {
  LiberarConexion();
  const QStringList volcado = apoyo::VolcadoArchivo(ruta);
  if (volcado.isEmpty()) return {QStringLiteral("no se pudo leer ") + ruta};
  QStringList filas;
  for (const QString& fila : volcado) {
    if (!fila.startsWith("TblModificaciones: ") && !fila.startsWith("TblAdministrativos: ") &&
        !fila.startsWith("TblObservaciones: ")) {
      filas << fila;
    }
  }
  filas.sort();
  return filas;
}

// A trigger that makes `operacion` ("DELETE", "INSERT", "UPDATE") on `tabla` fail.
void FallarEn(const QString& tabla, const QString& operacion) {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(QStringLiteral("CREATE TRIGGER TrgFalla BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                  .arg(operacion, tabla));
  CerrarConexion();
}

}  // namespace

class PruebaFrmAdmEli : public QObject {
  Q_OBJECT
  EntornoHerramientas entorno_;
  QPointer<FrmAdmEli> ventana_;

  FrmAdmEli* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmAdmEli>(clave); }

  // The window opened and listed ("&Nuevo", and the password for the stock
  // documents).
  FrmAdmEli* Listada(const QString& clave) {
    FrmAdmEli* v = Abrir(clave);
    if (clave == eliminaciones::kClaveMovimientos) ResponderContrasena();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    return v;
  }

  // The documents listed, by their "Nº Doc." (column 10, or 1 for the
  // distributions).
  static QStringList Documentos(FrmAdmEli* v, int columna = eliminaciones::kColDocumento) {
    QStringList d;
    for (int r = 1; r < v->VfxEli->Rows(); ++r) d << v->VfxEli->TextMatrix(r, columna);
    return d;
  }

  // A click on the row showing `documento`.
  static void ClickDocumento(FrmAdmEli* v, const QString& documento, int columna = eliminaciones::kColDocumento) {
    const int fila = static_cast<int>(Documentos(v, columna).indexOf(documento)) + 1;
    QVERIFY2(fila > 0, qPrintable(documento));
    v->VfxEli->ShowCell(fila, columna);
    QApplication::processEvents();
    const QRect celda = v->VfxEli->visualRect(v->VfxEli->model()->index(fila, columna));
    QTest::mouseClick(v->VfxEli->viewport(), Qt::LeftButton, {}, celda.center());
  }

  static QString UltimoTexto() {
    const auto cuadros = respuestas::Mostrados();
    return cuadros.isEmpty() ? QString() : cuadros.last().texto;
  }

  // "&Eliminar" on the row showing `documento`, both questions answered Yes
  // when `confirmar` (else only a refusal's box awaited): the last text shown.
  static QString PulsarEliminar(FrmAdmEli* v, const QString& documento, bool confirmar) {
    ClickDocumento(v, documento);
    if (confirmar) {
      respuestas::Si();
      respuestas::Si();
    }
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    return UltimoTexto();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    respuestas::Limpiar();
    VersionDatos = 1;
    CodigoEstablecimiento = "30105";
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    GestionActual = 2024;
    GestionesCerradas = false;
    QVERIFY(AbrirBaseLocal());
    Establecimiento("30105");
    Usuario(1, "ANA");
    Gestion(1, 2024);
    CerrarConexion();
  }
  void cleanup() {
    GestionesCerradas = false;
    entorno_.Terminar(ventana_);
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(respuestas::Inesperados().join(" | ")));
  }

  // Load: each key's caption, locked with "&Eliminar" disabled, texts fit.
  void carga_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("movimientos") << "AdmEliMov"
                                 << "Administración > Eliminaciones > Movimiento de Suministros";
    QTest::newRow("variable") << "AdmEliDsv"
                              << "Administración > Eliminaciones > Distribución Interna (Saldo Variable)";
    QTest::newRow("fijo") << "AdmEliDsf"
                          << "Administración > Eliminaciones > Distribución Interna (Saldo Fijo)";
  }
  void carga() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    FrmAdmEli* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdEliminar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(v->VfxEli->Rows(), 1);
    QVERIFY2(apoyo::TextosCortados(v).isEmpty(), qPrintable(apoyo::DescribirCortados(clave, apoyo::TextosCortados(v))));
    // Delete in the locked grid deletes nothing.
    respuestas::Aceptar();
    v->VfxEli->setFocus();
    QTest::keyClick(v->VfxEli, Qt::Key_Delete);
    QVERIFY(UltimoTexto().startsWith("No hay "));
    // "&Cancelar" on the locked window closes it.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!ventana_);
  }

  // The period: the month of the year's last movement and the month before
  // (January alone); the documents newest first.
  void periodo_data() {
    QTest::addColumn<QList<QDate>>("fechas");
    QTest::addColumn<QStringList>("listados");
    QTest::newRow("enero") << QList<QDate>{D(1, 5), D(1, 20)} << QStringList{"E-2", "E-1"};
    QTest::newRow("marzo") << QList<QDate>{D(1, 20), D(2, 10), D(3, 15), QDate(2023, 3, 1)}
                           << QStringList{"E-3", "E-2"};
  }
  void periodo() {
    QFETCH(QList<QDate>, fechas);
    QFETCH(QStringList, listados);
    QVERIFY(AbrirBaseLocal());
    LibroAlmacen::Tipos();
    LibroAlmacen::Suministro(1, 1, "M1", "PARACETAMOL", "TABLETA", "500 mg");
    Lotes({1});
    LibroAlmacen l;
    for (int i = 0; i < fechas.size(); ++i) {
      l.Entrada(i + 1, QStringLiteral("E-%1").arg(i + 1), fechas[i], 1, 0, {LineaLibro(1, 1, 10)});
    }
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliMov");
    QCOMPARE(Documentos(v), listados);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(!v->CmdNuevo->isEnabled());
  }

  // The list of the shared ledger: February and March, without the opening
  // inventory and type 33; a negative adjustment shows its key; a row counts
  // as chosen only once the grid has the focus.
  void lista() {
    QVERIFY(AbrirBaseLocal());
    LibroMovimientos();
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliMov");
    QCOMPARE(Documentos(v), QStringList({"E-009", "R-004", "7", "8", "P-002", "R-005", "E-003", "P-003", "E-005",
                                         "E-002", "E-006", "R-002", "E-001"}));
    QCOMPARE(v->PeriodoEliminacion().primero, 2);
    QCOMPARE(v->VfxEli->TextMatrix(3, eliminaciones::kColNeg), QString("7"));
    QCOMPARE(v->VfxEli->TextMatrix(3, eliminaciones::kColFecha), QString("08/03/2024"));
    QCOMPARE(v->VfxEli->TextMatrix(1, eliminaciones::kColFuente), QString("S SP"));
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(), QString("No hay movimientos para eliminar."));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    // "&Cancelar" empties and locks; "&Nuevo" lists again.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->VfxEli->isEnabled());
    QVERIFY(!v->CmdEliminar->isEnabled());
    QCOMPARE(v->VfxEli->Rows(), 0);
  }

  // An empty year lists nothing; "&Eliminar" warns.
  void listaVacia() {
    FrmAdmEli* v = Listada("AdmEliMov");
    QCOMPARE(v->VfxEli->Rows(), 1);
    v->VfxEli->setFocus();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(), QString("No hay movimientos para eliminar."));
  }

  // Each kind deleted with its rows, the audit row, the lots' states and a
  // safety copy that still holds the document; the list keeps its months.
  void eliminacion_data() {
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("auditoria");
    QTest::addColumn<int>("clave");
    QTest::addColumn<QString>("quedan");  // rows of the document left in any table
    QTest::addColumn<QString>("lotes");   // LotAct of lots 3, 6 and 7 afterwards
    QTest::newRow("entrada") << "E-002"
                             << "Entradas" << 2
                             << "SELECT (SELECT count(*) FROM TblMovimiento WHERE EntId = 2) + "
                                "(SELECT count(*) FROM TblEntradas WHERE EntId = 2)"
                             << "1|0|1";
    QTest::newRow("positivo") << "P-003"
                              << "Ajustes Positivos" << 3
                              << "SELECT (SELECT count(*) FROM TblMovimiento WHERE PosId = 3) + "
                                 "(SELECT count(*) FROM TblPositivos WHERE PosId = 3)"
                              << "1|0|1";
    QTest::newRow("salida") << "R-004"
                            << "Salidas (Recetario/Recibo)" << 4
                            << "SELECT (SELECT count(*) FROM TblMovimiento WHERE SalId = 4) + "
                               "(SELECT count(*) FROM TblMovimientoBot WHERE SalId = 4) + "
                               "(SELECT count(*) FROM TblRelSalPre WHERE SalId = 4) + "
                               "(SELECT count(*) FROM TblRelSalDia WHERE SalId = 4) + "
                               "(SELECT count(*) FROM TblSalidas WHERE SalId = 4)"
                            << "1|0|1";
    // The lot that the adjustment had emptied is active again.
    QTest::newRow("negativo") << "7"
                              << "Ajustes Negativos" << 7
                              << "SELECT (SELECT count(*) FROM TblMovimiento WHERE NegId = 7) + "
                                 "(SELECT count(*) FROM TblNegativos WHERE NegId = 7)"
                              << "1|1|1";
    // The lot left without any ledger row keeps its state.
    QTest::newRow("entrada sola") << "E-009"
                                  << "Entradas" << 9
                                  << "SELECT (SELECT count(*) FROM TblMovimiento WHERE EntId = 9) + "
                                     "(SELECT count(*) FROM TblEntradas WHERE EntId = 9)"
                                  << "1|0|1";
  }
  void eliminacion() {
    QFETCH(QString, documento);
    QFETCH(QString, auditoria);
    QFETCH(int, clave);
    QFETCH(QString, quedan);
    QFETCH(QString, lotes);
    QVERIFY(AbrirBaseLocal());
    LibroMovimientos();
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliMov");
    const int listados = v->VfxEli->Rows() - 1;
    ClickDocumento(v, documento);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(), QString("El movimiento se eliminó correctamente."));
    QCOMPARE(Filas(quedan), QStringList{"0"});
    QCOMPARE(Filas("SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones"),
             QStringList{QStringLiteral("1|%1|Eliminación|%2|%3|1")
                             .arg(auditoria)
                             .arg(clave)
                             .arg(QDate::currentDate().toString(Qt::ISODate))});
    QCOMPARE(Filas("SELECT group_concat(LotAct, '|') FROM (SELECT LotAct FROM TblLotes WHERE LotId IN (3, 6, 7) "
                   "ORDER BY LotId)"),
             QStringList{lotes});
    QVERIFY(
        Filas("SELECT AdmUlt FROM TblAdministrativos").first().startsWith(QDate::currentDate().toString(Qt::ISODate)));
    // The safety copy holds the database as it was before.
    const QStringList copias = CopiasSeguridad();
    QCOMPARE(copias.size(), 1);
    QVERIFY(copias.first().endsWith("_ES-30105_bdSeg.tlv"));
    QCOMPARE(apoyo::ValorArchivo(CarpetaSeguridad() + "/" + copias.first(), "SELECT count(*) FROM TblModificaciones"),
             QString("0"));
    // Reloaded over the same months, the document gone.
    QCOMPARE(v->VfxEli->Rows() - 1, listados - 1);
    QVERIFY(!Documentos(v).contains(documento));
    QCOMPARE(v->PeriodoEliminacion().primero, 2);
    QTRY_COMPARE(v->focusWidget(), static_cast<QWidget*>(v->VfxEli));
  }

  // Refusals: the month's reports, a receipt or positive adjustment whose lot
  // was used afterwards (also by an output dated before it). A "No" to the
  // second question also leaves everything.
  void rechazos_data() {
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("informe");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("IMM") << "E-002"
                         << "INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 3, 1)"
                         << "Antes de eliminar el movimiento debe eliminar el (IMM) de marzo.";
    QTest::newRow("REPES") << "R-002"
                           << "INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 2, 1)"
                           << "Antes de eliminar el movimiento debe eliminar el (REPES) de febrero.";
    QTest::newRow("IMM de otro año") << "E-002"
                                     << "INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (9, 2023, 0); "
                                        "INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 3, 9)"
                                     << "";
    QTest::newRow("entrada usada") << "E-001"
                                   << ""
                                   << "La Entrada no puede eliminarse por que ya tiene salidas registradas.";
    QTest::newRow("salida de fecha anterior") << "E-003"
                                              << ""
                                              << "La Entrada no puede eliminarse por que ya tiene salidas registradas.";
    QTest::newRow("positivo usado") << "P-002"
                                    << ""
                                    << "El Ajuste Positivo no puede eliminarse por que ya tiene salidas registradas.";
  }
  void rechazos() {
    QFETCH(QString, documento);
    QFETCH(QString, informe);
    QFETCH(QString, mensaje);
    QVERIFY(AbrirBaseLocal());
    LibroMovimientos();
    for (const QString& s : informe.split("; ", Qt::SkipEmptyParts)) EjecutarSql(s);
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliMov");
    const QStringList antes = apoyo::VolcadoBase();
    ClickDocumento(v, documento);
    if (mensaje.isEmpty()) {
      // Not refused: the questions come, and a No keeps everything.
      respuestas::Si();
      respuestas::No();
    } else {
      respuestas::Aceptar();
    }
    QTest::keyClick(v->VfxEli, Qt::Key_Delete);
    if (!mensaje.isEmpty()) QCOMPARE(UltimoTexto(), mensaje);
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(CopiasSeguridad().isEmpty());
    QCOMPARE(v->VfxEli->BackColorSel(), colores::GrisClaro);
    QVERIFY(Documentos(v).contains(documento));
  }

  // A report saved between the questions and the deletion refuses it inside
  // the transaction.
  void informeEntretanto() {
    QVERIFY(AbrirBaseLocal());
    LibroMovimientos();
    CerrarConexion();
    QVERIFY(AbrirBaseLocal());
    const QString rechazo = [] {
      Transaccion t;
      EjecutarSql("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 3, 1)");
      t.Confirmar();
      eliminaciones::Documento d;
      d.ent = 2;
      d.fecha = D(3, 3);
      return eliminaciones::EliminarMovimiento(d);
    }();
    CerrarConexion();
    QCOMPARE(rechazo, QString("Antes de eliminar el movimiento debe eliminar el (IMM) de marzo."));
    QCOMPARE(Filas("SELECT count(*) FROM TblEntradas WHERE EntId = 2"), QStringList{"1"});
  }

  // A lot lent to a kit after the receipt (or positive adjustment) that
  // brought it refuses the document's deletion, also when the loan is dated
  // before the receipt; a lot received again is refused by a loan of the
  // receipt's own day. Nothing is written then. A lot received again and
  // lent only before that receipt lets it go, and the database is as if it
  // had never been saved.
  void prestamoBotiquin_data() {
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("mensaje");  // empty: deleted
    const QString entrada = "La Entrada no puede eliminarse por que ya tiene salidas registradas.";
    QTest::newRow("lote prestado") << "E-100" << entrada;
    QTest::newRow("positivo prestado")
        << "P-200"
        << "El Ajuste Positivo no puede eliminarse por que ya tiene salidas registradas.";
    QTest::newRow("préstamo de fecha anterior") << "E-300" << entrada;
    QTest::newRow("lote repetido, préstamo del mismo día") << "E-400" << entrada;
    QTest::newRow("lote repetido, préstamos anteriores") << "E-500"
                                                         << "";
  }
  void prestamoBotiquin() {
    QFETCH(QString, documento);
    QFETCH(QString, mensaje);
    QVERIFY(AbrirBaseLocal());
    CatalogoBotiquines();
    const int a1 = Recibir("E-100", "A1", 100, D(3, 1));
    Distribuir(1, D(3, 2), {LineaLote(a1, 10)});
    const int b1 = Recibir("P-200", "B1", 50, D(3, 3), true);
    Distribuir(2, D(3, 4), {LineaLote(b1, 5)});
    const int c1 = Recibir("E-300", "C1", 30, D(3, 10));
    Distribuir(1, D(3, 5), {LineaLote(c1, 3)});
    QCOMPARE(Recibir("E-400", "A1", 20, D(3, 12)), a1);
    Distribuir(2, D(3, 12), {LineaLote(a1, 2)});
    const QString sinDocumento = CopiaSinDocumento(entorno_.Ruta("sin_documento.db"));
    QVERIFY(!sinDocumento.isEmpty());
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Recibir("E-500", "A1", 40, D(3, 20)), a1);
    CerrarConexion();

    FrmAdmEli* v = Listada("AdmEliMov");
    const QStringList antes = apoyo::VolcadoBase();
    if (!mensaje.isEmpty()) {
      QCOMPARE(PulsarEliminar(v, documento, false), mensaje);
      QCOMPARE(apoyo::VolcadoBase(), antes);
      QVERIFY(CopiasSeguridad().isEmpty());
      return;
    }
    QCOMPARE(PulsarEliminar(v, documento, true), QString("El movimiento se eliminó correctamente."));
    QCOMPARE(Libros(RutaBaseLocal()), Libros(sinDocumento));
    QCOMPARE(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"), QStringList{"Entradas|Eliminación|4"});
  }

  // An internal consumption goes. In "Consumo Directo" its automatic
  // distribution goes with it (a second audit row names it); in "Consumo
  // Real" the distribution of the same lines saved just before it stays.
  // Either way the database is as if the consumption had never been saved,
  // the lot it used up active again.
  void consumo_data() {
    QTest::addColumn<bool>("directo");
    QTest::newRow("directo") << true;
    QTest::newRow("real") << false;
  }
  void consumo() {
    QFETCH(bool, directo);
    QVERIFY(AbrirBaseLocal());
    CatalogoBotiquines();
    const int a1 = Recibir("E-100", "A1", 100, D(3, 1));
    const int b1 = Recibir("E-101", "B1", 8, D(3, 1));
    Distribuir(2, D(3, 2), {LineaLote(a1, 5)});
    const QList<LineaBotiquin> lineas = {LineaLote(a1, 12), LineaLote(b1, 8, true)};
    // Without the automatic distribution the kit consumes what it was lent.
    if (!directo) Distribuir(1, D(3, 10), lineas);
    const QString sinDocumento = CopiaSinDocumento(entorno_.Ruta("sin_documento.db"));
    QVERIFY(!sinDocumento.isEmpty());
    QVERIFY(AbrirBaseLocal());
    const long long salida = Consumir("C-1", 1, D(3, 10), lineas, directo);
    const long long automatica = eliminaciones::DistribucionAutomatica(salida);
    CerrarConexion();
    QCOMPARE(automatica, directo ? 2LL : 0LL);
    QCOMPARE(Filas(QString("SELECT LotAct FROM TblLotes WHERE LotId = %1").arg(b1)), QStringList{"0"});

    FrmAdmEli* v = Listada("AdmEliMov");
    QCOMPARE(PulsarEliminar(v, "C-1", true), QString("El movimiento se eliminó correctamente."));
    QCOMPARE(Libros(RutaBaseLocal()), Libros(sinDocumento));
    QStringList auditoria{QString("Salidas (Recetario/Recibo)|Eliminación|%1").arg(salida)};
    if (directo) auditoria << QString("Distribución (Saldo Variable)|Eliminación|%1").arg(automatica);
    QCOMPARE(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones ORDER BY ModId"), auditoria);
    QVERIFY(!Documentos(v).contains("C-1"));
  }

  // The kits' ledger moved after a "Consumo Directo" consumption: a row of a
  // lot of its automatic distribution, even in another kit, refuses the
  // deletion, naming that distribution, and nothing is written; a row of
  // another lot lets the consumption and its distribution go and stays.
  void consumoDirectoPosterior_data() {
    QTest::addColumn<bool>("mismoLote");
    QTest::newRow("mismo lote, otro botiquín") << true;
    QTest::newRow("otro lote") << false;
  }
  void consumoDirectoPosterior() {
    QFETCH(bool, mismoLote);
    QVERIFY(AbrirBaseLocal());
    CatalogoBotiquines();
    const int a1 = Recibir("E-100", "A1", 100, D(3, 1));
    const int b1 = Recibir("E-101", "B1", 50, D(3, 1));
    Consumir("C-1", 1, D(3, 10), {LineaLote(a1, 12)}, true);
    const long long posterior = Distribuir(2, D(3, 11), {LineaLote(mismoLote ? a1 : b1, 3)});
    CerrarConexion();

    FrmAdmEli* v = Listada("AdmEliMov");
    const QStringList antes = apoyo::VolcadoBase();
    if (mismoLote) {
      QCOMPARE(PulsarEliminar(v, "C-1", false),
               QString("El Consumo Interno no puede eliminarse porque la distribución interna automática Nº 1 del "
                       "botiquín (BOTIQUIN NORTE) ya tiene movimientos posteriores registrados."));
      QCOMPARE(apoyo::VolcadoBase(), antes);
      QVERIFY(CopiasSeguridad().isEmpty());
      return;
    }
    QCOMPARE(PulsarEliminar(v, "C-1", true), QString("El movimiento se eliminó correctamente."));
    QCOMPARE(Filas("SELECT BotId FROM TblBotiquin"), QStringList{QString::number(posterior)});
    QCOMPARE(Filas("SELECT BotId, SalId, LotId, MvbBot, MvbSal FROM TblMovimientoBot"),
             QStringList{QString("%1|0|%2|3|0").arg(posterior).arg(b1)});
    QCOMPARE(Filas("SELECT BqsId, LotId, SkbSdo FROM TblSaldoKardexBot"), QStringList{QString("2|%1|3").arg(b1)});
    QCOMPARE(Filas("SELECT LotId, SkrSdo FROM TblSaldoKardex ORDER BY LotId"),
             QStringList({QString("%1|100").arg(a1), QString("%1|50").arg(b1)}));
    LiberarConexion();
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(RutaBaseLocal()), QString());
  }

  // Distributions: the lists (variable with kit rows only, at most 50), a
  // later kit row of another kit refuses, the deletions with their audit
  // rows, the row leaving the grid; the last one moves the focus to
  // "&Cancelar".
  void distribucionVariable() {
    QVERIFY(AbrirBaseLocal());
    LibroDistribuciones();
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliDsv");
    QCOMPARE(Documentos(v, 1), QStringList({"2", "1"}));
    QCOMPARE(v->VfxEli->TextMatrix(1, 5), QString("JUAN PEREZ LUNA"));
    QCOMPARE(v->VfxEli->TextMatrix(1, 4), QString("BOTIQUIN SUR"));
    QCOMPARE(v->VfxEli->TextMatrix(1, 6), QString("01/03/2024"));
    const QStringList antes = apoyo::VolcadoBase();
    ClickDocumento(v, "1", 1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(),
             QString("No puede eliminar la distribución por que ya tiene movimientos posteriores registrados."));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    // Distribution 2, the newest, goes.
    ClickDocumento(v, "2", 1);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(), QString("La distribución interna (saldo variable) se eliminó correctamente."));
    QCOMPARE(Filas("SELECT (SELECT count(*) FROM TblMovimientoBot WHERE BotId = 2) + "
                   "(SELECT count(*) FROM TblBotiquin WHERE BotId = 2)"),
             QStringList{"0"});
    QCOMPARE(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"),
             QStringList{"Distribución (Saldo Variable)|Eliminación|2"});
    QCOMPARE(Documentos(v, 1), QStringList{"1"});
    QCOMPARE(CopiasSeguridad().size(), 1);
    // Now distribution 1 is the last: it goes, and "&Cancelar" takes over.
    ClickDocumento(v, "1", 1);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxEli, Qt::Key_Delete);
    QCOMPARE(v->VfxEli->Rows(), 1);
    QTRY_COMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(), QString("No hay distribuciones internas (saldo variable) para eliminar."));
  }

  void distribucionVariableCincuenta() {
    QVERIFY(AbrirBaseLocal());
    LibroDistribuciones();
    for (int bot = 4; bot <= 60; ++bot) {
      InsertarFila("TblBotiquin", {{"BotId", bot}, {"BqsId", 1}, {"RepId", 1}});
      InsertarFila("TblMovimientoBot", {{"MvbId", bot + 10},
                                        {"MvsId", 10},
                                        {"SelId", 1},
                                        {"FinId", 1},
                                        {"PrgId", 0},
                                        {"BqsId", 1},
                                        {"BotId", bot},
                                        {"MvbBot", 1},
                                        {"LotId", 1},
                                        {"MvbFch", "2024-03-02"}});
    }
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliDsv");
    QCOMPARE(v->VfxEli->Rows() - 1, 50);
    QCOMPARE(v->VfxEli->TextMatrix(1, 0), QString("60"));
    QCOMPARE(v->VfxEli->TextMatrix(50, 0), QString("11"));
  }

  void distribucionFijo() {
    QVERIFY(AbrirBaseLocal());
    LibroDistribuciones();
    CerrarConexion();
    FrmAdmEli* v = Listada("AdmEliDsf");
    QCOMPARE(Documentos(v, 1), QStringList({"2", "1"}));
    ClickDocumento(v, "1", 1);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    QCOMPARE(UltimoTexto(), QString("La distribución interna (saldo fijo) se eliminó correctamente."));
    QCOMPARE(Filas("SELECT DisId FROM TblDistribuciones UNION ALL SELECT DisId FROM TblDistribucion"),
             QStringList({"2", "2"}));
    QCOMPARE(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"),
             QStringList{"Distribución (Saldo Fijo)|Eliminación|1"});
    QCOMPARE(Documentos(v, 1), QStringList{"2"});
    QTRY_COMPARE(v->focusWidget(), static_cast<QWidget*>(v->VfxEli));
  }

  // While a closed year is consulted each deletion is refused.
  void gestionCerrada_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<int>("columna");
    QTest::newRow("movimientos") << "AdmEliMov"
                                 << "R-004" << int(eliminaciones::kColDocumento);
    QTest::newRow("variable") << "AdmEliDsv"
                              << "2" << 1;
    QTest::newRow("fijo") << "AdmEliDsf"
                          << "1" << 1;
  }
  void gestionCerrada() {
    QFETCH(QString, clave);
    QFETCH(QString, documento);
    QFETCH(int, columna);
    QVERIFY(AbrirBaseLocal());
    LibroMovimientos();
    InsertarFila("TblRepresentantes", {{"RepId", 1}, {"RepNom", "JUAN"}, {"RepApe", "PEREZ"}, {"RepApm", "LUNA"}});
    InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN SUR"}, {"BqsSgs", "BS"}, {"BqsAct", 1}});
    InsertarFila("TblBotiquin", {{"BotId", 2}, {"BqsId", 2}, {"RepId", 1}});
    InsertarFila("TblMovimientoBot", {{"MvbId", 5},
                                      {"MvsId", 10},
                                      {"SelId", 1},
                                      {"FinId", 1},
                                      {"PrgId", 0},
                                      {"BqsId", 2},
                                      {"BotId", 2},
                                      {"MvbBot", 5},
                                      {"LotId", 1},
                                      {"MvbFch", "2024-03-10"}});
    InsertarFila("TblDistribuciones", {{"DisId", 1},
                                       {"FinId", 1},
                                       {"PrgId", 0},
                                       {"BqsId", 2},
                                       {"RepId", 1},
                                       {"DisRev", "0"},
                                       {"DisFch", "2024-02-01"}});
    CerrarConexion();
    FrmAdmEli* v = Listada(clave);
    const QStringList antes = apoyo::VolcadoBase();
    ClickDocumento(v, documento, columna);
    GestionesCerradas = true;
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    GestionesCerradas = false;
    QVERIFY(UltimoTexto().contains("gestión cerrada"));
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // A failure at the safety copy or at any write leaves the database as it
  // was, says so, and keeps the row listed.
  void fallas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("tabla");  // empty: the safety copy fails
    QTest::addColumn<QString>("operacion");
    const QString mov = "AdmEliMov";
    QTest::newRow("copia") << mov << "E-002"
                           << ""
                           << "";
    QTest::newRow("ledger") << mov << "E-002"
                            << "TblMovimiento"
                            << "DELETE";
    QTest::newRow("entradas") << mov << "E-002"
                              << "TblEntradas"
                              << "DELETE";
    QTest::newRow("positivos") << mov << "P-003"
                               << "TblPositivos"
                               << "DELETE";
    QTest::newRow("botiquin salida") << mov << "R-004"
                                     << "TblMovimientoBot"
                                     << "DELETE";
    QTest::newRow("prestaciones") << mov << "R-004"
                                  << "TblRelSalPre"
                                  << "DELETE";
    QTest::newRow("diagnosticos") << mov << "R-004"
                                  << "TblRelSalDia"
                                  << "DELETE";
    QTest::newRow("salidas") << mov << "R-004"
                             << "TblSalidas"
                             << "DELETE";
    QTest::newRow("negativos") << mov << "7"
                               << "TblNegativos"
                               << "DELETE";
    QTest::newRow("auditoria") << mov << "7"
                               << "TblModificaciones"
                               << "INSERT";
    QTest::newRow("lotes") << mov << "7"
                           << "TblLotes"
                           << "UPDATE";
    QTest::newRow("ultimo uso") << mov << "E-002"
                                << "TblAdministrativos"
                                << "UPDATE";
    QTest::newRow("variable copia") << "AdmEliDsv"
                                    << "2"
                                    << ""
                                    << "";
    QTest::newRow("variable libro") << "AdmEliDsv"
                                    << "2"
                                    << "TblMovimientoBot"
                                    << "DELETE";
    QTest::newRow("variable cabecera") << "AdmEliDsv"
                                       << "2"
                                       << "TblBotiquin"
                                       << "DELETE";
    QTest::newRow("variable auditoria") << "AdmEliDsv"
                                        << "2"
                                        << "TblModificaciones"
                                        << "INSERT";
    QTest::newRow("fijo copia") << "AdmEliDsf"
                                << "1"
                                << ""
                                << "";
    QTest::newRow("fijo lineas") << "AdmEliDsf"
                                 << "1"
                                 << "TblDistribucion"
                                 << "DELETE";
    QTest::newRow("fijo cabecera") << "AdmEliDsf"
                                   << "1"
                                   << "TblDistribuciones"
                                   << "DELETE";
    QTest::newRow("fijo ultimo uso") << "AdmEliDsf"
                                     << "1"
                                     << "TblAdministrativos"
                                     << "UPDATE";
  }
  void fallas() {
    QFETCH(QString, clave);
    QFETCH(QString, documento);
    QFETCH(QString, tabla);
    QFETCH(QString, operacion);
    QVERIFY(AbrirBaseLocal());
    if (clave == eliminaciones::kClaveMovimientos) {
      LibroMovimientos();
    } else {
      LibroDistribuciones();
    }
    CerrarConexion();
    if (!tabla.isEmpty()) FallarEn(tabla, operacion);
    FrmAdmEli* v = Listada(clave);
    const int columna = clave == eliminaciones::kClaveMovimientos ? int(eliminaciones::kColDocumento) : 1;
    const QStringList antes = apoyo::VolcadoBase();
    const QStringList listados = Documentos(v, columna);
    if (tabla.isEmpty()) FijarFallaPaso([](PasoArchivo paso, const QString&) { return paso == PasoArchivo::Copia; });
    ClickDocumento(v, documento, columna);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEliminar, Qt::LeftButton);
    FijarFallaPaso({});
    QVERIFY2(UltimoTexto().contains("no se eliminó") && UltimoTexto().contains("no se modificó"),
             qPrintable(UltimoTexto()));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(Documentos(v, columna), listados);
    if (tabla.isEmpty()) QVERIFY(CopiasSeguridad().isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmEli);
#include "tst_frm_adm_eli.moc"
