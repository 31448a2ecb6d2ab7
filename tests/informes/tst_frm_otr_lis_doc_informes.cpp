// The report windows' drill-downs reach the real list of reference
// documents: a cell of the monthly movement report opens, modal, the
// receipts or R/R of the supply in that month (one source, or every source
// from a total column), a service of the monthly services report its
// patients of the month, a cell of the quarterly order the R/R that consumed
// the supply in that month from that source; the record's code and name
// are above the documents, and "&Cancelar" brings the report back.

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
#include "apoyo/PrincipalFalsa.h"
#include "informes/FrmDudCpt.h"
#include "informes/FrmDudImm.h"
#include "informes/FrmDudRps.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/VentanasListas.h"
#include "plataforma/Grilla.h"
#include "tst_cpt_fixture.h"
#include "tst_imm_libro.h"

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
  apoyo::PrincipalFalsa principal_;

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasListas();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // March of the monthly movement report: BENZATINA's receipts of source P
  // (the one receipt of March, not January's), then AMOXICILINA's total
  // consumption (every source: the R/R of source P).
  void informeMensual() {
    libro::LibroMarzo();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("INSERT INTO TblMovimientos (MvsId, MvsTip) VALUES (1, 'ENTRADA'), (3, 'RECETARIO')"));
    EjecutarSql(QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom) VALUES (1, 'DROGUERIA')"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblEntradas (EntId, ProId, EntDoc, ObsId) VALUES (7, 1, 'F-77', 0), "
                       "(6, 1, 'F-66', 0)"));
    EjecutarSql(QStringLiteral("UPDATE TblMovimiento SET EntId = 7 WHERE SelId = 2 AND MovFch = '2026-03-02'"));
    EjecutarSql(QStringLiteral("UPDATE TblMovimiento SET EntId = 6 WHERE SelId = 2 AND MovFch = '2026-01-07'"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm) VALUES (1, 'ANA', 'PAZ', 'GIL')"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblSalidas (SalId, SalNro, SalDoc, SalTip, FinId, PrgId, PacId, SalFch) "
                       "VALUES (9, 12, 'R-12', 1, 2, 1, 1, '2026-03-10')"));
    EjecutarSql(
        QStringLiteral("UPDATE TblMovimiento SET SalId = 9, MvsId = 3 WHERE SelId = 1 AND MovFch = '2026-03-10'"));
    CerrarConexion();
    NivelRestriccion = 9;
    OpcionActual = QStringLiteral("DudImm");
    QPointer<FrmDudImm> v = new FrmDudImm;
    apoyo::MostrarActiva(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboMes, QStringLiteral("marzo"));
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    v->VfxImm->SetRow(2);  // BENZATINA: RM-P 10
    ListaVista entradas;
    LeerYCerrar(entradas, {0, 1, 2, 3, 4});
    v->MostrarDocumentosCelda(10);
    QCOMPARE(entradas.codigo, v->VfxImm->TextMatrix(2, 1));
    QVERIFY2(entradas.nombre.startsWith(QStringLiteral("BENZATINA")), qPrintable(entradas.nombre));
    QCOMPARE(entradas.filas, (QStringList{"1|7|F-77|10|ENTRADA (P MAL)", "|||10|"}));
    v->VfxImm->SetRow(1);  // AMOXICILINA: consumption 3 of source P
    ListaVista recetas;
    LeerYCerrar(recetas, {1, 2, 3, 5, 7});
    v->MostrarDocumentosCelda(16);
    QCOMPARE(recetas.filas, (QStringList{"12|R-12|3|ANA PAZ GIL|9", "||3||"}));
    QVERIFY(v->isVisible());
    delete v.data();
  }

  // March of the monthly services report: CONSULTA's patients of March,
  // whatever the document's source (not April's).
  void informeServicios() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    libro::Gestion(1, 2026);
    libro::InformeImm(1, 3, 1);
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES "
                       "('P01', 1, 0, 'CONSULTA', '15.5')"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES "
                       "(1, 'P01', 'P01', 1, 0, 1)"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm) VALUES (1, 'ANA', 'PAZ', 'GIL'), "
                       "(2, 'LUIS', 'MAMANI', 'COPA')"));
    for (const auto& [id, fuente, paciente, fecha, veces] : {std::tuple{1, 1, 1, "2026-03-05", 2},
                                                             {2, 1, 2, "2026-03-20", 1},
                                                             {3, 2, 2, "2026-03-06", 5},
                                                             {4, 1, 1, "2026-04-01", 4}}) {
      EjecutarSql(
          QStringLiteral("INSERT INTO TblSalidas (SalId, SalNro, SalDoc, SalTip, FinId, PacId, SalFch, SalAte) "
                         "VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
          {id, id, QStringLiteral("R-%1").arg(id), fuente, paciente, QLatin1String(fecha), QLatin1String(fecha)});
      EjecutarSql(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (?, 1, ?, '0')"),
                  {id, veces});
    }
    CerrarConexion();
    NivelRestriccion = 6;
    OpcionActual = QStringLiteral("DudRps");
    QPointer<FrmDudRps> v = new FrmDudRps;
    apoyo::MostrarActiva(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboMes, QStringLiteral("marzo"));
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    v->VfxRps->SetRow(1);
    ListaVista vista;
    LeerYCerrar(vista, {0, 1, 3, 4, 8});
    v->MostrarPacientesPrestacion();
    QCOMPARE(vista.codigo, QStringLiteral("P01"));
    QCOMPARE(vista.nombre, QStringLiteral("CONSULTA"));
    QCOMPARE(vista.filas,
             (QStringList{"1|1|2|ANA PAZ GIL|1", "2|3|5|LUIS MAMANI COPA|3", "3|2|1|LUIS MAMANI COPA|2", "||8||"}));
    QVERIFY(v->isVisible());
    delete v.data();
  }

  // The order's consumption of ALFA from source P in February: the two
  // R/R of February of that source, not the one of source S nor the one of
  // March; the totals row sums them.
  void pedidoTrimestral() {
    QVERIFY(AbrirBaseLocal());
    fixture_cpt::TrimestreUno();
    fixture_cpt::EtapaSeis();
    EjecutarSql(QStringLiteral("INSERT INTO TblMovimientos (MvsId, MvsTip) VALUES (3, 'RECETARIO')"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm) VALUES (1, 'JUAN', 'PEREZ', "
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
