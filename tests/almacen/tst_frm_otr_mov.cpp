// The movement viewer as its callers use it: a report, the stock card or a
// document list asks for one recorded document by its viewer key and key
// (listas::MostrarMovimiento), the viewer shows it modal above them, and the
// person reads the header and the lot lines with their blue total, opens
// the grid menus, prints the document on its template and closes it with
// "&Cancelar", Esc or the title bar; the caller's row count is its own again.
//
// The recorded documents are written straight into the database as the
// saves leave them: a header row per kind, its ledger rows (a supply in two
// lots, another in one) and its parties.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "almacen/DocumentoMovimiento.h"
#include "almacen/FrmOtrMov.h"
#include "almacen/VentanasAlmacen.h"
#include "DocumentosPrueba.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VisoresDocumento.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;

using apoyo::FilaGrilla;

using namespace documentos_prueba;

namespace {

const QStringList kFilaTotal{"", "", "", "", "", "", "", "", "1,012.00"};

}  // namespace

class PruebaFrmOtrMov : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The viewer of the key on the document, as a caller opens it: modal,
  // `mientras` running on it once it shows, then closed by "&Cancelar"
  // unless `mientras` closed it.
  void Ver(const QString& clave, long long id, const std::function<void(FrmOtrMov*)>& mientras) {
    bool visto = false;
    QTimer espera;
    espera.setInterval(5);
    connect(&espera, &QTimer::timeout, [&] {
      FrmOtrMov* v = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmOtrMov*>(w); f && f->isVisible()) v = f;
      if (!v) return;
      espera.stop();
      visto = true;
      apoyo::MostrarActiva(v);
      QPointer<FrmOtrMov> guarda(v);
      mientras(v);
      if (guarda) guarda->CmdCancelar->click();
    });
    espera.start();
    listas::MostrarMovimiento(clave, id);
    QVERIFY(visto);
    // The closed viewer is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  prueba::LibroLeido Imprimir(FrmOtrMov* v) {
    v->CmdImprimir->click();
    const QDir carpeta(entorno_.Ruta("Reportes"));
    const QStringList escritos = carpeta.entryList({"*.xlsx"}, QDir::Files);
    if (escritos.size() != 1) {
      qWarning() << "reportes escritos:" << escritos << apoyo::TextosCuadros(respuestas::Mostrados());
      return {};
    }
    return prueba::LeerXlsx(carpeta.filePath(escritos.first()));
  }

  static QStringList Cabecera(const Grilla& g) {
    QStringList filas;
    for (int f = 0; f < g.Rows(); ++f) filas << g.TextMatrix(f, 0) + ' ' + g.TextMatrix(f, 1);
    return filas;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    vistas::Limpiar();
    respuestas::Limpiar();
    UsuarioActual = 7;
    TextosReporte.fill(QString());
    Catalogos();
    Documentos();
  }
  void cleanup() {
    vistas::Limpiar();
    OlvidarVentanas();
    entorno_.Terminar();
  }

  // Each key on its document: caption, number and key, the header rows,
  // the three lines by kind, name and lot, the blue total; the
  // observation ("0" and none read empty).
  void muestraCadaClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QStringList>("cabecera");
    QTest::addColumn<QString>("observacion");
    const QString fin = "F. / Reposición: P", prg = "Programa: SM", rep = "Representante: ANA ROCA LUNA";
    const QString finB = "F. / Reposición: S", prgB = "Programa: SP", bqs = "Botiquín: BOTIQUIN LAJAS";
    QTest::newRow("entrada") << "OtrMovEnt" << 1 << "Entradas"
                             << "E-100" << QStringList{fin, prg, "Fecha: 05/03/2026", "Proveedor: CEASS", rep}
                             << "DONACION DEL MUNICIPIO";
    QTest::newRow("positivo")
        << "OtrMovPos" << 2 << "Ajustes Positivos"
        << "P-200" << QStringList{fin, prg, "Tipo de Ajuste: DONACION", "Fecha: 05/03/2026", "Proveedor: CEASS", rep}
        << "";
    QTest::newRow("negativo")
        << "OtrMovNeg" << 3 << "Ajustes Negativos"
        << "3"
        << QStringList{fin, prg, "Tipo de Ajuste: VENCIMIENTO", "Fecha: 05/03/2026", "Receptor: HOSPITAL NORTE", rep}
        << "";
    QTest::newRow("distribución") << "OtrMvbDis" << 4 << "Distribución (Saldo Variable)"
                                  << "4" << QStringList{finB, prgB, "Fecha: 07/03/2026", bqs, rep}
                                  << "DONACION DEL MUNICIPIO";
    QTest::newRow("consumo interno") << "OtrMvbFra" << 5 << "Consumo Interno"
                                     << "F-500" << QStringList{finB, prgB, "Fecha: 07/03/2026", bqs, rep} << "";
    QTest::newRow("baja de botiquín") << "OtrMvbNeg" << 6 << "Ajustes Negativos"
                                      << "6"
                                      << QStringList{finB, prgB, "Tipo de Ajuste: VENCIMIENTO", "Fecha: 07/03/2026",
                                                     bqs,  rep}
                                      << "";
  }
  void muestraCadaClave() {
    QFETCH(QString, clave);
    QFETCH(int, id);
    QFETCH(QString, titulo);
    QFETCH(QString, documento);
    QFETCH(QStringList, cabecera);
    QFETCH(QString, observacion);
    Ver(clave, id, [&](FrmOtrMov* v) {
      QCOMPARE(v->windowTitle(), titulo);
      QCOMPARE(v->windowModality(), Qt::ApplicationModal);
      QCOMPARE(v->TxtDoc->text(), documento);
      QCOMPARE(v->TxtNro->text(), QString::number(id));
      QCOMPARE(Cabecera(*v->VfxCab), cabecera);
      QCOMPARE(v->TxtObs->text(), observacion);
      QCOMPARE(v->VfxSum->Rows(), 5);
      QCOMPARE(FilaGrilla(*v->VfxSum, 1),
               (QStringList{"M0150", "PARACETAMOL", "TABLETA", "500 mg", "P-1", "31/01/2027", "100", "9.50", "950"}));
      QCOMPARE(FilaGrilla(*v->VfxSum, 2),
               (QStringList{"M0150", "PARACETAMOL", "TABLETA", "500 mg", "P-2", "29/02/2028", "20", "2.5", "50"}));
      QCOMPARE(FilaGrilla(*v->VfxSum, 3),
               (QStringList{"I0020", "JERINGA", "DESCARTABLE", "5 ml", "J-1", "31/05/2027", "6", "2.00", "12"}));
      QCOMPARE(FilaGrilla(*v->VfxSum, 4), kFilaTotal);
      QCOMPARE(v->VfxSum->ColorFondoCelda(4, 8), ColorVb(0xC07000));
      QVERIFY(v->VfxSum->NegritaCelda(4, 0));
      QCOMPARE(NumeroRegistros, 3);
    });
  }

  // The print of each key, read back: the report key's header cells (the
  // write-off names its kit in B9, the distribution its date in D7), the
  // lines from row 12 and the total below them.
  void imprimeCadaClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("celdas");  // "B9=value"
    QTest::newRow("entrada") << "OtrMovEnt" << 1 << QStringList{"I3=1",
                                                                "G5=E-100",
                                                                "G6=P",
                                                                "G7=SM",
                                                                "D7=05/03/2026",
                                                                "B9=CEASS",
                                                                "E9=ANA ROCA LUNA",
                                                                "B17=DONACION DEL MUNICIPIO"};
    QTest::newRow("positivo") << "OtrMovPos" << 2 << QStringList{"I3=2",          "G3=P-200", "G5=DONACION",
                                                                 "D7=05/03/2026", "B9=CEASS", "E9=ANA ROCA LUNA"};
    QTest::newRow("negativo") << "OtrMovNeg" << 3
                              << QStringList{"I3=3", "G3=3", "G5=VENCIMIENTO", "B9=HOSPITAL NORTE", "E9=ANA ROCA LUNA"};
    QTest::newRow("baja de botiquín") << "OtrMvbNeg" << 6
                                      << QStringList{"I3=6",  "G3=6",          "G5=VENCIMIENTO",    "G6=S",
                                                     "G7=SP", "D7=07/03/2026", "B9=BOTIQUIN LAJAS", "E9=ANA ROCA LUNA"};
    QTest::newRow("distribución") << "OtrMvbDis" << 4 << QStringList{"G5=4",
                                                                     "G6=S",
                                                                     "D7=07/03/2026",
                                                                     "G7=SP",
                                                                     "B9=BOTIQUIN LAJAS",
                                                                     "F9=ANA ROCA LUNA",
                                                                     "B17=DONACION DEL MUNICIPIO"};
    QTest::newRow("consumo interno") << "OtrMvbFra" << 5 << QStringList{"G5=F-500", "I5=5", "B9=BOTIQUIN LAJAS"};
  }
  void imprimeCadaClave() {
    QFETCH(QString, clave);
    QFETCH(int, id);
    QFETCH(QStringList, celdas);
    Ver(clave, id, [&](FrmOtrMov* v) {
      const prueba::LibroLeido libro = Imprimir(v);
      QVERIFY(libro.valido);
      QVERIFY(libro.protegida);
      for (const QString& celda : celdas) {
        const QString ref = celda.section('=', 0, 0);
        QCOMPARE(libro.celdas.value(ref), celda.section('=', 1));
      }
      // The rows as the statement gives them: numbers as numbers.
      QCOMPARE(libro.Fila(12, 9),
               (QStringList{"M0150", "PARACETAMOL", "TABLETA", "500 mg", "P-1", "31/01/2027", "100", "9.5", "950"}));
      QCOMPARE(libro.Celda(14, 1), QStringLiteral("I0020"));
      // The total row of the template moved down with the third line.
      QCOMPARE(libro.Celda(14, 9), QStringLiteral("12"));
      QCOMPARE(libro.Celda(15, 9), QStringLiteral("1012"));
      QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
      QVERIFY(v->isEnabled());
    });
  }

  // The grid menus count the header's rows and column, the supplies' rows
  // with the total row and their eight columns, with the legend.
  void menusDeGrilla() {
    Ver("OtrMovEnt", 1, [](FrmOtrMov* v) {
      QStringList contenidos;
      respuestasMenu::Activar();
      for (Grilla* g : {v->VfxCab, v->VfxSum}) {
        respuestasMenu::Limpiar();
        respuestasMenu::Descartar();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5), g->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(g->viewport(), &clic);
        const auto menus = respuestasMenu::Mostrados();
        contenidos << (menus.size() == 1 ? menus.first().contenido.join('|') : QString());
      }
      respuestasMenu::Desactivar();
      QVERIFY2(contenidos[0].contains("Número de Filas: 4") && contenidos[0].contains("Número de Columnas: 1") &&
                   !contenidos[0].contains("Azul: (Totales)"),
               qPrintable(contenidos[0]));
      QVERIFY2(contenidos[1].contains("Número de Filas: 4") && contenidos[1].contains("Número de Columnas: 8") &&
                   contenidos[1].contains("Azul: (Totales)"),
               qPrintable(contenidos[1]));
    });
  }

  // The caller's row count comes back whichever way the window closes:
  // "&Cancelar", Esc on a grid, Enter through to "&Cancelar", the title bar.
  void devuelveElContador_data() {
    QTest::addColumn<QString>("cierre");
    QTest::newRow("cancelar") << "cancelar";
    QTest::newRow("escape") << "escape";
    QTest::newRow("enter") << "enter";
    QTest::newRow("barra de título") << "barra";
  }
  void devuelveElContador() {
    QFETCH(QString, cierre);
    NumeroRegistros = 77;
    QPointer<FrmOtrMov> visor;
    Ver("OtrMovPos", 2, [&](FrmOtrMov* v) {
      visor = v;
      QCOMPARE(NumeroRegistros, 3);
      if (cierre == "escape") {
        QTest::keyClick(v->VfxSum, Qt::Key_Escape);
      } else if (cierre == "enter") {
        v->VfxCab->setFocus();
        QTest::keyClick(v->VfxCab, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxSum));
        QTest::keyClick(v->VfxSum, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
        QTest::keyClick(v->CmdCancelar, Qt::Key_Return);
      } else if (cierre == "barra") {
        v->close();
      }
    });
    QTRY_VERIFY(!visor);
    QCOMPARE(NumeroRegistros, 77);
  }

  // Parties whose rows are gone show empty, the rest of the document shows;
  // a document without ledger rows shows its number and key, the message and
  // a total of 0.00.
  void partesFaltantesYSinLineas() {
    Sql("DELETE FROM TblProveedores WHERE ProId = 3");
    Sql("DELETE FROM TblRepresentantes WHERE RepId = 9");
    Ver("OtrMovEnt", 1, [](FrmOtrMov* v) {
      QCOMPARE(v->TxtDoc->text(), QStringLiteral("E-100"));
      QCOMPARE(v->VfxCab->TextMatrix(3, 1), QString());
      QCOMPARE(v->VfxCab->TextMatrix(4, 1), QString());
      QCOMPARE(v->VfxCab->TextMatrix(0, 1), QStringLiteral("P"));
      QCOMPARE(v->VfxSum->Rows(), 5);
    });
    Sql("DELETE FROM TblMovimiento WHERE EntId = 1");
    respuestas::Aceptar();
    Ver("OtrMovEnt", 1, [](FrmOtrMov* v) {
      QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
               QStringList{QStringLiteral("No hay suministros registrados.")});
      QCOMPARE(v->TxtDoc->text(), QStringLiteral("E-100"));
      QCOMPARE(v->TxtNro->text(), QStringLiteral("1"));
      QCOMPARE(v->VfxSum->Rows(), 2);
      QCOMPARE(v->VfxSum->TextMatrix(1, 8), QStringLiteral("0.00"));
    });
  }

  // A total of 999.5 keeps "0.00"; the value cells stay unformatted.
  void totalSinSeparador() {
    Sql("UPDATE TblLotes SET LotCos = '9.4' WHERE LotId = 2");
    Sql("UPDATE TblMovimiento SET MovEnt = 5 WHERE EntId = 1 AND LotId = 3");
    // 6 × 2 + 100 × 9.4 + 5 × 2.5 = 12 + 940 + 12.5 = 964.5; 35 more by lot 1.
    Sql("UPDATE TblMovimiento SET MovEnt = 23.5 WHERE EntId = 1 AND LotId = 1");
    Ver("OtrMovEnt", 1, [](FrmOtrMov* v) {
      QCOMPARE(v->VfxSum->TextMatrix(4, 8), QStringLiteral("999.50"));
      QCOMPARE(v->VfxSum->TextMatrix(1, 8), QStringLiteral("940"));
    });
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrMov);
#include "tst_frm_otr_mov.moc"
