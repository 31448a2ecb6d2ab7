// The report windows' drill-downs reach the real list of reference
// documents: a cell of the quarterly order opens, modal, the R/R that
// consumed the supply in that month from that source, with the supply's
// code and name above them; "&Cancelar" brings the report back.

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudCpt.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/VentanasListas.h"
#include "plataforma/Grilla.h"
#include "tst_cpt_fixture.h"

namespace {

// What the list showed while it was open: its header boxes and the cells of
// the chosen columns, row by row ("|" between cells).
struct ListaVista {
  QString codigo;
  QString nombre;
  QStringList filas;
};

// Reads the list once it shows, then closes it with "&Cancelar".
void LeerYCerrar(ListaVista& vista, QList<int> columnas) {
  QTimer::singleShot(0, [&vista, columnas] {
    FrmOtrLis* lista = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisDoc"));
    QVERIFY(lista);
    QVERIFY(lista->isModal());
    vista.codigo = lista->findChild<QLineEdit*>(QStringLiteral("TxtCod"))->text();
    vista.nombre = lista->findChild<QLineEdit*>(QStringLiteral("TxtNom"))->text();
    const Grilla& g = *lista->VfxLis;
    for (int f = 1; f < g.Rows(); ++f) {
      QStringList celdas;
      for (int c : columnas) celdas << g.TextMatrix(f, c);
      vista.filas << celdas.join(QLatin1Char('|'));
    }
    lista->CmdCancelar->click();
  });
}

}  // namespace

class PruebaListaDocumentosInformes : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasListas();
  }
  void cleanup() {
    OlvidarVentanas();
    entorno_.Terminar();
  }

  // The order's consumption of ALFA from source P in February: the two
  // R/R of February of that source, not the one of source S nor the one of
  // March; the totals row sums them.
  void pedidoTrimestral() {
    QVERIFY(AbrirBaseLocal());
    fixture_cpt::TrimestreUno();
    fixture_cpt::EtapaSeis();
    EjecutarSql(QStringLiteral("INSERT INTO TblMovimientos (MvsId, MvsTip) VALUES (3, 'RECETARIO')"));
    EjecutarSql(QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm) VALUES (1, 'JUAN', 'PEREZ', "
                               "'LOPEZ')"));
    const auto receta = [](int salId, int nro, int fuente, int programa, const char* fecha, int cantidad) {
      EjecutarSql(QStringLiteral("INSERT INTO TblSalidas (SalId, SalNro, SalDoc, SalTip, SalRre, FinId, PrgId, PacId, "
                                 "SalFch) VALUES (?, ?, ?, 1, 1, ?, ?, 1, ?)"),
                  {salId, nro, QStringLiteral("R-%1").arg(nro), fuente, programa, QLatin1String(fecha)});
      EjecutarSql(QStringLiteral("INSERT INTO TblMovimiento (MvsId, SelId, FinId, PrgId, SalId, MovSal, MovFch) "
                                 "VALUES (3, 10, ?, ?, ?, ?, ?)"),
                  {fuente, programa, salId, cantidad, QLatin1String(fecha)});
    };
    receta(500, 7, 2, 5, "2026-02-10", 3);
    receta(501, 8, 2, 6, "2026-02-20", 1);
    receta(502, 9, 1, 0, "2026-02-11", 2);
    receta(503, 10, 2, 5, "2026-03-02", 5);
    CerrarConexion();

    OpcionActual = QStringLiteral("DudCpt");
    QPointer<FrmDudCpt> v = new FrmDudCpt;
    apoyo::MostrarActiva(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboTri, QStringLiteral("primer trimestre"));
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    v->VfxCpt->SetRow(1);  // ALFA: P 0, 4, 5
    ListaVista vista;
    LeerYCerrar(vista, {0, 1, 3, 7});
    v->MostrarRecetariosCelda(14);
    QCOMPARE(vista.codigo, QStringLiteral("A10"));
    QCOMPARE(vista.nombre, QStringLiteral("ALFA, TABLETA, 500 MG"));
    QCOMPARE(vista.filas, (QStringList{"1|7|3|500", "2|8|1|501", "||4|"}));
    QVERIFY(v->isVisible());
    delete v.data();
  }
};

REGISTRAR_PRUEBA(PruebaListaDocumentosInformes);
#include "tst_frm_otr_lis_doc_informes.moc"
