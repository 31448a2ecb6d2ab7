// The expiry report as a person uses it: opened by its key, "&Nuevo" fills
// the two month boxes and the classifications, a range is chosen and
// "&Generar" lists the active lots with their balances, painted by expiry
// band from the first day of the current month; a classification keeps its
// members; "&Imprimir" prints the last generated list under the texts of
// that generation.
//
// The day is set on the window (Hoy), so the months are reckoned from a
// known date: 15 March 2026 unless a case says otherwise.

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>

#include "almacen/FrmAlmRepVen.h"
#include "almacen/ReporteVencimientos.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;

namespace {

const QDate k15Marzo(2026, 3, 15);

// Supply 1 (PARACETAMOL) in one lot per band and beyond; supply 2
// (AMOXICILINA, member of classification 1) in one lot; an inactive lot, an
// inactive supply and the placeholder lot 0, none ever listed. Each lot has
// a receipt of 10, lot L-MAY also an issue of 4.
void Lotes() {
  QVERIFY(AbrirBaseLocal());
  {
    Transaccion t;
    InsertarFila("TblResponsables", {{"ResId", 0}, {"ResNom", "Luis"}, {"ResApe", "Paz"}, {"ResApm", "Soto"}});
    InsertarFila("TblSeleccion", {{"SelId", 1},
                                  {"SelTip", 1},
                                  {"SelCod", "M0150"},
                                  {"SelNom", "PARACETAMOL"},
                                  {"SelFof", "TABLETA"},
                                  {"SelCon", "500 mg"},
                                  {"SelAct", 1}});
    InsertarFila("TblSeleccion", {{"SelId", 2},
                                  {"SelTip", 1},
                                  {"SelCod", "M0010"},
                                  {"SelNom", "AMOXICILINA"},
                                  {"SelFof", "CAPSULA"},
                                  {"SelCon", "500 mg"},
                                  {"SelAct", 1}});
    InsertarFila("TblSeleccion", {{"SelId", 3},
                                  {"SelTip", 1},
                                  {"SelCod", "M0999"},
                                  {"SelNom", "RETIRADO"},
                                  {"SelFof", "TABLETA"},
                                  {"SelCon", "1 g"},
                                  {"SelAct", 0}});
    InsertarFila("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "Antibióticos"}, {"ClaSgs", "ATB"}});
    InsertarFila("TblClasificacion", {{"ClaId", 1}, {"SelId", 2}});
    const QList<std::tuple<int, int, QString, QString, int>> lotes{
        {11, 1, "L-FEB", "2026-02-28", 1},  {12, 1, "L-MAR", "2026-03-20", 1}, {13, 1, "L-MAY", "2026-05-31", 1},
        {14, 1, "L-JUN", "2026-06-01", 1},  {15, 1, "L-SEP", "2026-09-15", 1}, {16, 1, "L-27", "2027-03-01", 1},
        {17, 1, "L-LEAP", "2028-02-29", 1}, {18, 2, "L-AMX", "2026-04-10", 1}, {19, 1, "L-INA", "2026-04-01", 0},
        {20, 3, "L-RET", "2026-04-01", 1},  {0, 1, "", "2026-03-10", 1}};
    long long mov = 0;
    for (const auto& [lote, sel, nro, vto, activo] : lotes) {
      if (lote > 0)
        InsertarFila("TblLotes",
                     {{"LotId", lote}, {"LotNro", nro}, {"LotVto", vto}, {"LotCos", "1.00"}, {"LotAct", activo}});
      else
        ActualizarFilas("TblLotes", {{"LotVto", vto}, {"LotAct", 1}}, "LotId = 0");
      InsertarFila("TblMovimiento", {{"MovId", ++mov},
                                     {"MvsId", 10},
                                     {"SelId", sel},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"LotId", lote},
                                     {"MovEnt", 10},
                                     {"MovFch", "2026-01-05"}});
    }
    InsertarFila("TblMovimiento", {{"MovId", ++mov},
                                   {"MvsId", 30},
                                   {"SelId", 1},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"LotId", 13},
                                   {"MovSal", 4},
                                   {"MovFch", "2026-02-05"}});
    t.Confirmar();
  }
  CerrarConexion();
}

}  // namespace

class PruebaFrmAlmRepVen : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAlmRepVen> ventana_;

  FrmAlmRepVen* Abrir(const QDate& hoy = k15Marzo) {
    ventana_ = apoyo::AbrirPorClave<FrmAlmRepVen>("AlmRepVen");
    if (!ventana_) return nullptr;
    ventana_->Hoy = hoy;
    ventana_->CmdNuevo->click();
    return ventana_;
  }

  static void Rango(FrmAlmRepVen* v, int desde, int hasta) {
    v->CboMe1->setCurrentIndex(desde);
    v->CboMe2->setCurrentIndex(hasta);
  }

  // The lot numbers listed, each with the band colour of its row.
  static QStringList Listado(const Grilla& g) {
    QStringList filas;
    for (int f = 1; f < g.Rows(); ++f) filas << g.TextMatrix(f, 4);
    return filas;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    FijarVentanaPrincipal(&principal_);
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    vistas::Limpiar();
    respuestas::Limpiar();
    UsuarioActual = 1;
    TextosReporte.fill(QString());
    Lotes();
  }
  void cleanup() {
    apoyo::TerminarVentana(ventana_, entorno_);
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
  }

  // The month boxes: the empty item, 1 to 60 as "1 mes", "2 meses", …,
  // "Vencido" last.
  void cajasDeMeses() {
    FrmAlmRepVen* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->CboMe1->count(), 62);
    QCOMPARE(v->CboMe1->itemText(0), QString());
    QCOMPARE(v->CboMe1->itemText(1), QStringLiteral("1 mes"));
    QCOMPARE(v->CboMe1->itemText(2), QStringLiteral("2 meses"));
    QCOMPARE(v->CboMe2->itemText(60), QStringLiteral("60 meses"));
    QCOMPARE(v->CboMe2->itemText(61), QStringLiteral("Vencido"));
    QVERIFY(!v->CmdNuevo->isEnabled());
  }

  // The ranges of the two boxes on a day, the lots they list (by name and
  // expiry) and whether the rows are painted.
  void rangos_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QStringList>("lotes");
    QTest::addColumn<bool>("pintado");
    const QStringList desdeMarzo{"L-AMX", "L-MAR", "L-MAY", "L-JUN", "L-SEP", "L-27", "L-LEAP"};
    QTest::newRow("mes 1 a 3") << k15Marzo << 1 << 3 << QStringList{"L-AMX", "L-MAR", "L-MAY"} << true;
    QTest::newRow("mes 1 solo: todo desde el día 1") << k15Marzo << 1 << 0 << desdeMarzo << true;
    QTest::newRow("Vencido primero gana") << k15Marzo << 61 << 5 << QStringList{"L-FEB"} << true;
    QTest::newRow("Vencido segundo gana") << k15Marzo << 2 << 61 << QStringList{"L-FEB"} << true;
    QTest::newRow("3 a 3, sin pintar") << k15Marzo << 3 << 3 << QStringList{"L-MAY"} << false;
    QTest::newRow("1 a 1: el 20 aún no vence") << k15Marzo << 1 << 1 << QStringList{"L-MAR"} << false;
    QTest::newRow("hasta el mes 4") << k15Marzo << 0 << 4 << QStringList{"L-AMX", "L-FEB", "L-MAR", "L-MAY", "L-JUN"}
                                    << true;
    QTest::newRow("sin rango") << k15Marzo << 0 << 0
                               << QStringList{"L-AMX", "L-FEB", "L-MAR", "L-MAY", "L-JUN", "L-SEP", "L-27", "L-LEAP"}
                               << true;
    QTest::newRow("el 31: mes 2 es febrero, bisiesto")
        << QDate(2028, 1, 31) << 2 << 2 << QStringList{"L-LEAP"} << false;
  }
  void rangos() {
    QFETCH(QDate, hoy);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QStringList, lotes);
    QFETCH(bool, pintado);
    FrmAlmRepVen* v = Abrir(hoy);
    Rango(v, desde, hasta);
    v->CmdGenerar->click();
    QVERIFY(apoyo::TextosCuadros(respuestas::Mostrados()).isEmpty());
    QCOMPARE(Listado(*v->VfxVen), lotes);
    bool alguno = false;
    for (int f = 1; f < v->VfxVen->Rows(); ++f) alguno = alguno || v->VfxVen->ColorFondoCelda(f, 0) != 0;
    QCOMPARE(alguno, pintado);
  }

  // The five bands from 1 March 2026, and the balances (lot 13: 10 − 4).
  void bandas() {
    FrmAlmRepVen* v = Abrir();
    v->CmdGenerar->click();
    const Grilla& g = *v->VfxVen;
    QHash<QString, ColorVb> colores;
    QHash<QString, QString> saldos;
    for (int f = 1; f < g.Rows(); ++f) {
      colores[g.TextMatrix(f, 4)] = g.ColorFondoCelda(f, 6);
      saldos[g.TextMatrix(f, 4)] = g.TextMatrix(f, 6);
    }
    QCOMPARE(colores.value("L-FEB"), colores::Rojo);
    QCOMPARE(colores.value("L-MAR"), colores::Naranja);
    QCOMPARE(colores.value("L-MAY"), colores::Naranja);
    QCOMPARE(colores.value("L-JUN"), colores::AmarilloClaro);
    QCOMPARE(colores.value("L-SEP"), colores::Verde);
    QCOMPARE(colores.value("L-27"), ColorVb(0));
    QCOMPARE(saldos.value("L-MAY"), QStringLiteral("6"));
    QCOMPARE(saldos.value("L-MAR"), QStringLiteral("10"));
    QCOMPARE(g.TextMatrix(1, 5), QStringLiteral("10/04/2026"));
  }

  // 3 to 2 is refused: both boxes red, nothing listed.
  void rangoInvertido() {
    FrmAlmRepVen* v = Abrir();
    Rango(v, 3, 2);
    respuestas::Aceptar();
    v->CmdGenerar->click();
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{QStringLiteral("La selección de meses es incorrecta.")});
    QCOMPARE(ColorFondo(v->CboMe1), colores::Rojo);
    QCOMPARE(ColorFondo(v->CboMe2), colores::Rojo);
    QCOMPARE(v->VfxVen->Rows(), 1);
  }

  // A classification marks its members in one go and keeps only them; the
  // empty item filters nothing and leaves the marks as they were.
  void clasificacion() {
    apoyo::ValorBase("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 1");
    FrmAlmRepVen* v = Abrir();
    apoyo::ElegirActivando(v->CboCla, "ATB");
    QCOMPARE(apoyo::FilasBase("SELECT SelId FROM TblSeleccion WHERE SelCla = 1"), QStringList{"2"});
    v->CmdGenerar->click();
    QCOMPARE(Listado(*v->VfxVen), QStringList{"L-AMX"});
    apoyo::ElegirActivando(v->CboCla, "");
    v->CmdGenerar->click();
    QCOMPARE(Listado(*v->VfxVen).size(), 8);
    QCOMPARE(apoyo::FilasBase("SELECT SelId FROM TblSeleccion WHERE SelCla = 1"), QStringList{"2"});
  }

  // The print carries the rows and the texts of the last generation, even
  // after the boxes changed.
  void imprimeLoGenerado() {
    FrmAlmRepVen* v = Abrir();
    Rango(v, 1, 3);
    v->CmdGenerar->click();
    Rango(v, 0, 61);
    v->CmdImprimir->click();
    const QDir carpeta(entorno_.Ruta("Reportes"));
    const QStringList escritos = carpeta.entryList({"*.xlsx"}, QDir::Files);
    QCOMPARE(escritos.size(), 1);
    const prueba::LibroLeido libro = prueba::LeerXlsx(carpeta.filePath(escritos.first()));
    QCOMPARE(libro.Celda(7, 5), QStringLiteral("1 mes - 3 meses"));
    QCOMPARE(libro.Celda(3, 5), QString());
    QCOMPARE(libro.Fila(10, 7),
             (QStringList{"M0010", "AMOXICILINA", "CAPSULA", "500 mg", "L-AMX", "10/04/2026", "10"}));
    QCOMPARE(libro.Celda(12, 5), QStringLiteral("L-MAY"));
    QVERIFY(libro.protegida);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmRepVen);
#include "tst_frm_alm_rep_ven.moc"
