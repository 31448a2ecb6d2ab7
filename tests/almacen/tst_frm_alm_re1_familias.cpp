// The balance, inventory, cost, availability and party reports of the stock
// report window as a person uses them, on the shared hand-worked ledger: the
// balances recomputed by source and by programme and printed as shown, then
// searched by code and printed from the query with "TODAS"; the physical
// inventory's valued view and its print; a cost kind chosen from the menu;
// the availability's drill-down into a supply's lots and its print; a
// supplier list printed without its pink marks; a supplier's receipts
// drilled into.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "almacen/FrmAlmRe1.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/LibroAlmacen.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;

namespace {

constexpr int kAnio = 2024;

QStringList Columna(const Grilla& g, int columna) {
  QStringList textos;
  for (int f = 1; f < g.Rows(); ++f) textos << g.TextMatrix(f, columna);
  return textos;
}

// The one print written since the last call, read back.
prueba::LibroLeido UltimoImpreso(const apoyo::EntornoPrueba& entorno, const QString& prefijo) {
  QStringList escritos = prueba::ReportesEscritos(entorno);
  escritos.erase(std::remove_if(escritos.begin(), escritos.end(),
                                [&](const QString& r) { return !QFileInfo(r).fileName().startsWith(prefijo + "_"); }),
                 escritos.end());
  if (escritos.isEmpty()) return {};
  std::sort(escritos.begin(), escritos.end());
  return prueba::LeerXlsx(escritos.last());
}

}  // namespace

class PruebaFrmAlmRe1Familias : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAlmRe1> ventana_;
  // The document lists opened by a double-click: the list, the key and the
  // two texts handed to it.
  QStringList listas_;

  FrmAlmRe1* Producido(const QString& clave, const QString& opcion = QString()) {
    ventana_ = apoyo::AbrirPorClave<FrmAlmRe1>(clave);
    if (!opcion.isEmpty()) respuestasMenu::Elegir(opcion);
    ventana_->CmdNuevo->click();
    return ventana_;
  }

  void ElegirLista(FrmAlmRe1* v, const QString& columna, const QString& entrada) {
    apoyo::Elegir(v->CboCol, columna);
    apoyo::Elegir(v->CboBus, entrada);
    emit v->CboBus->activated(v->CboBus->currentIndex());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    vistas::Limpiar();
    respuestasMenu::Activar();
    prueba::PrepararEstablecimiento();
    EjecutarSql("UPDATE TblUsuarios SET UsuBus = 0 WHERE UsuId = 7");
    apoyo::EscribirLibroEjemplo(kAnio);
    CerrarConexion();
    GestionActual = kAnio;
    OpcionBusqueda = 0;
    FinanciamientoS = "S";
    FinanciamientoP = "P";
    FinanciamientoV = "V";
    FijarVentanaPrincipal(&principal_);
    TextosReporte.fill(QStringLiteral("de otro reporte"));
    listas_.clear();
    RegistrarVentana(QStringLiteral("OtrLisDoc"), [this] {
      listas_ << QStringLiteral("%1 %2 %3 / %4")
                     .arg(ListaReferencia)
                     .arg(IdRegistro)
                     .arg(TextosReporte[0], TextosReporte[1]);
      auto* lista = new QDialog;
      QTimer::singleShot(0, lista, &QDialog::accept);
      return lista;
    });
  }
  void cleanup() {
    respuestasMenu::Desactivar();
    vistas::Limpiar();
    FijarVentanaPrincipal(nullptr);
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // Source S from 1 January of the working year: paracetamol 100 + 40 +
  // 200 + 10 − 3 − 4 − 7 − 9 = 327; the others have no S rows. Programme TB:
  // amoxicillin 50 + 5 − 5 − 12 = 38.
  void saldosPorFuenteYProgramaImpresos() {
    FrmAlmRe1* v = Producido("AlmRepSdo");
    QCOMPARE(Columna(*v->VfxRep, 1), (QStringList{"M0002", "M0001", "I0003"}));
    QCOMPARE(Columna(*v->VfxRep, 5), (QStringList{"68", "1327", "2380"}));
    ElegirLista(v, "F. / Reposición", "S");
    QCOMPARE(Columna(*v->VfxRep, 5), (QStringList{"0", "327", "0"}));
    QCOMPARE(v->VfxRep->ColorFondoCelda(1, 1), colores::Rojo);
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::Textos().join('\n')));
    prueba::LibroLeido grilla = UltimoImpreso(entorno_, "AlmRepSdo");
    QVERIFY(grilla.valido);
    QCOMPARE(grilla.Celda(7, 5), QString("S"));
    QCOMPARE(grilla.Celda(10, 2), QString("M0002"));
    QCOMPARE(grilla.Celda(11, 6), QString("327"));

    ElegirLista(v, "Programa de Salud", "TB");
    QCOMPARE(Columna(*v->VfxRep, 5), (QStringList{"38", "0", "0"}));

    // By code: the query again, printed with "TODAS".
    apoyo::Elegir(v->CboCol, "Código");
    v->TxtBus->setText("M");
    v->CmdBuscar->click();
    QCOMPARE(Columna(*v->VfxRep, 5), (QStringList{"68", "1327"}));
    vistas::Limpiar();
    v->CmdImprimir->click();
    const prueba::LibroLeido consulta = UltimoImpreso(entorno_, "AlmRepSdo");
    QCOMPARE(consulta.Celda(7, 5), QString("TODAS"));
    QCOMPARE(consulta.Celda(11, 6), QString("1327"));
  }

  // The inventory opens at the last movement; the valued view shows the
  // cost columns and a totals row, and prints under "AlmRepInvVal".
  void inventarioValorizadoImpreso() {
    FrmAlmRe1* v = Producido("AlmRepInv");
    QCOMPARE(v->DtpIni->date(), QDate(kAnio + 1, 1, 5));
    const int lineas = v->VfxRep->Rows() - 1;
    QVERIFY(lineas > 0);
    apoyo::Elegir(v->CboCol, "Valorizado");
    QCOMPARE(v->VfxRep->Rows() - 1, lineas + 1);
    QCOMPARE(v->VfxRep->ColWidth(10), 1400);
    const QString total = v->VfxRep->TextMatrix(v->VfxRep->Rows() - 1, 10);
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = UltimoImpreso(entorno_, "AlmRepInvVal");
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(6, 9), EscribirFechaTexto(QDate(kAnio + 1, 1, 5)));
    QCOMPARE(libro.Celda(11 + lineas - 2, 11).toDouble(), QString(total).remove(',').toDouble());
  }

  // A cost kind from the menu; the mean of amoxicillin's lots 1.2 and 2.
  void costoPromedio() {
    FrmAlmRe1* v = Producido("AlmRepCos", "MnuCosPro");
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Reportes > Costos (Promedio)"));
    QCOMPARE(Columna(*v->VfxRep, 1), (QStringList{"M0002", "M0001", "I0003"}));
    QCOMPARE(Columna(*v->VfxRep, 5), (QStringList{"1.60", "0.38", "0.80"}));
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = UltimoImpreso(entorno_, "AlmRepCosPro");
    QCOMPARE(libro.Fila(10, 6), (QStringList{"2", "M0002", "AMOXICILINA", "CAPSULA", "500 mg", "1.6"}));
  }

  // Without saved CPT rows every supply is "Sin Consumo" in red; a
  // double-click lists the supply's lots; the print's header has today.
  void disponibilidad() {
    FrmAlmRe1* v = Producido("AlmRepDis");
    QCOMPARE(Columna(*v->VfxRep, 9), (QStringList{"Sin Consumo", "Sin Consumo", "Sin Consumo"}));
    QCOMPARE(v->VfxRep->ColorFondoCelda(2, 1), colores::Rojo);
    v->VfxRep->SetRow(2);
    v->VfxRep_DblClick(2);
    QCOMPARE(listas_, QStringList{"ListaLotesFechasSaldo 1 M0001 / PARACETAMOL, TABLETA, 500 mg"});
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = UltimoImpreso(entorno_, "AlmRepDis");
    QCOMPARE(libro.Celda(7, 5), EscribirFechaTexto(QDate::currentDate()));
    QCOMPARE(libro.Celda(10, 1), QString("M0002"));
    QCOMPARE(libro.Celda(10, 9), QString("Sin Consumo"));
  }

  // A supplier with incomplete data is pink until the list prints.
  void listaProveedoresSinMarcasAlImprimir() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct) VALUES (2, 'BOTICA', 0, 1)");
    CerrarConexion();
    FrmAlmRe1* v = Producido("AlmRepPro", "MnuProLis");
    QCOMPARE(Columna(*v->VfxRep, 1), (QStringList{"BOTICA", "DROGUERIA ANDINA", "Sin Proveedor"}));
    QCOMPARE(v->VfxRep->ColorFondoCelda(1, 1), colores::Rosado);
    v->CmdImprimir->click();
    QVERIFY(v->VfxRep->ColorFondoCelda(1, 1) != colores::Rosado);
    const prueba::LibroLeido libro = UltimoImpreso(entorno_, "AlmRepProLis");
    QVERIFY(libro.valido);
    QCOMPARE(libro.Fila(12, 2), (QStringList{"0", "Sin Proveedor"}));
  }

  // The supplier's positive adjustments: the placeholder's opening
  // inventory opens nothing; the supplier's row opens its documents with
  // its key and name.
  void desgloseProveedor() {
    FrmAlmRe1* v = Producido("AlmRepPro", "MnuProPos");
    QCOMPARE(Columna(*v->VfxRep, 0).first(), QString("DROGUERIA ANDINA"));
    QCOMPARE(Columna(*v->VfxRep, 0).last(), QString("Sin Proveedor"));
    v->VfxRep->SetRow(v->VfxRep->Rows() - 1);
    v->VfxRep_DblClick(0);
    QVERIFY(listas_.isEmpty());
    v->VfxRep->SetRow(1);
    v->VfxRep_DblClick(0);
    QCOMPARE(listas_, QStringList{"ListaProveedorPositivos 1 1 / DROGUERIA ANDINA"});
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmRe1Familias);
#include "tst_frm_alm_re1_familias.moc"
