// The attentions performed report as a person uses it: "&Nuevo" fills the
// eight lists; "&Generar" refuses a missing prescriber after the source and
// programme; a report lists the lines discharged in the period with the
// totals row, the cost columns shown by the box until the next "&Generar";
// a double click opens the row's R/R; choosing a classification marks its
// members; "&Imprimir" prints both keys, read back from the .xlsx.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ApoyoReportesUso.h"
#include "dispensacion/FrmUsoRepRar.h"
#include "dispensacion/VentanasDispensacion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;

class PruebaFrmUsoRepRar : public QObject {
  Q_OBJECT
  prueba_uso::EntornoReporte entorno_;
  QPointer<FrmUsoRepRar> ventana_;

  FrmUsoRepRar* Abrir() {
    ventana_ = apoyo::AbrirPorClave<FrmUsoRepRar>("UsoRepRar");
    ventana_->CmdNuevo->click();
    return ventana_;
  }
  static void Elegir(FrmUsoRepRar* v, const QString& fuente, const QString& prescriptor) {
    apoyo::Elegir(v->CboFin, fuente);
    if (!prescriptor.isEmpty()) apoyo::Elegir(v->CboPsr, prescriptor);
    v->DtpIni->setDate(prueba_uso::kDesde);
    v->DtpFin->setDate(prueba_uso::kHasta);
  }

 private slots:
  void init() { entorno_.Iniciar("OtrRre"); }
  void cleanup() { entorno_.Terminar(ventana_); }

  void nuevoLlenaLasListas() {
    FrmUsoRepRar* v = Abrir();
    // By surnames, the placeholder prescriber among them, then "TODOS".
    QCOMPARE(apoyo::Textos(*v->CboPsr),
             (QStringList{"Carlos Mendez Ruiz", "Sin Prescriptor Definido", "Elena Vargas Lima", "TODOS"}));
    QCOMPARE(apoyo::Textos(*v->CboSex), (QStringList{"", "M", "F"}));
    QCOMPARE(v->CboAn1->count(), 62);
    QCOMPARE(v->CboAn1->itemText(0), QString());
    QCOMPARE(v->CboAn1->itemText(2), QStringLiteral("1 año"));
    QCOMPARE(apoyo::Textos(*v->CboClt), (QStringList{"Pre", "Dia", "Pac"}));
    QCOMPARE(v->CboCla->count(), 0);
    QVERIFY(v->ChkSum->isEnabled() && !v->ChkSum->isChecked());
  }

  void pidePrescriptor() {
    FrmUsoRepRar* v = Abrir();
    Elegir(v, "S", "");
    respuestas::Aceptar();
    v->CmdGenerar->click();
    QCOMPARE(apoyo::Textos(), QStringList{"Seleccionar el prescriptor."});
    QCOMPARE(v->VfxRar->Rows(), 1);
  }

  // Source S, women from 30 years: document 11 (attended in February)
  // before document 1; document 2, discharged in April, is out.
  void generaConFiltrosYTotales() {
    FrmUsoRepRar* v = Abrir();
    Elegir(v, "S", "TODOS");
    apoyo::Elegir(v->CboSex, "F");
    apoyo::Elegir(v->CboAn1, "30 años");
    v->CmdGenerar->click();
    Grilla& g = *v->VfxRar;
    QCOMPARE(apoyo::ColumnaGrilla(g, 19), (QStringList{"11", "1", "1", ""}));
    QCOMPARE(apoyo::ColumnaGrilla(g, 0), (QStringList{"1", "2", "3", ""}));
    QCOMPARE(apoyo::FilaGrilla(g, 4).mid(12, 3), (QStringList{"3", "1", "4"}));
    QCOMPARE(g.TextMatrix(4, 18), QStringLiteral("20.50"));
    // The cost columns, hidden again by "&Generar".
    v->ChkSum->click();
    QCOMPARE(g.ColWidth(17), 1800);
    QCOMPARE(g.ColWidth(18), 2000);
    v->CmdGenerar->click();
    QCOMPARE(g.ColWidth(17), 0);
    QCOMPARE(g.ColWidth(18), 0);
    QVERIFY(v->ChkSum->isChecked());
    // The row's R/R; the totals row opens nothing.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(1, 2)).center());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(4, 2)).center());
    QCOMPARE(entorno_.visitas.size(), 1);
    QCOMPARE(entorno_.visitas.at(0).id, 11);
  }

  // A services classification marks its member; the separator changes
  // nothing and narrows nothing.
  void clasificacionMarcaYNarra() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 2}, {"ClaNom", "Laboratorio"}, {"ClaSgs", "LAB"}});
    InsertarFila("TblClasificacion", {{"ClaId", 1}, {"PreId", 1}});
    CerrarConexion();
    FrmUsoRepRar* v = Abrir();
    Elegir(v, "S", "TODOS");
    apoyo::Elegir(v->CboClt, "Pre");
    QCOMPARE(apoyo::Textos(*v->CboCla).first(), QStringLiteral("LAB"));
    QCOMPARE(apoyo::Textos(*v->CboCla).last(), QString());
    apoyo::Elegir(v->CboCla, "LAB");
    QCOMPARE(apoyo::ValorBase("SELECT PreCla FROM TblPrestacion WHERE PreId = 1").toInt(), 1);
    v->CmdGenerar->click();
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRar, 15), (QStringList{"L01", "L01", ""}));
    apoyo::Elegir(v->CboCla, "");
    v->CmdGenerar->click();
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxRar, 19), (QStringList{"11", "1", "1", "5", ""}));
  }

  // A page of the classifications damaged on the disk while the window is
  // open: choosing the kind, whose list reads it, brings the restore
  // questions at once, not a plain error box first.
  void danoLlevaALasPreguntas() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 2}, {"ClaNom", "Laboratorio"}, {"ClaSgs", "LAB"}});
    CerrarConexion();
    FrmUsoRepRar* v = Abrir();
    QVERIFY(apoyo::DanarPagina(RutaBaseLocal(), "TblClasificaciones"));
    {
      const QSignalBlocker bloqueo(v->CboClt);
      apoyo::Elegir(v->CboClt, "Pre");
    }
    respuestas::No();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, v->CboClt_Click());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(respuestas::Mostrados().at(0).texto.startsWith("La base de datos del Sistema TALVO esta dañada\r"),
             qPrintable(apoyo::TextosMostrados()));
  }

  // Source V: two rows, so the totals stay on row 15; the cost columns only
  // under the Sum key.
  void imprimeAmbasClaves() {
    FrmUsoRepRar* v = Abrir();
    Elegir(v, "V", "TODOS");
    v->CmdGenerar->click();
    v->CmdImprimir->click();
    v->ChkSum->click();
    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_.entorno);
    QCOMPARE(escritos.size(), 2);
    for (const QString& ruta : escritos) {
      const auto libro = prueba::LeerXlsx(ruta);
      const bool conCostos = !libro.Celda(15, 19).isEmpty();
      QCOMPARE(libro.Celda(7, 3), QStringLiteral("V"));
      QCOMPARE(libro.Celda(8, 3), QStringLiteral("del: 01/03/2026 al: 31/03/2026"));
      QCOMPARE(libro.Celda(13, 16), QStringLiteral("Z00"));
      QCOMPARE(libro.Celda(15, 13), QStringLiteral("2"));
      QCOMPARE(libro.Celda(15, 15), QStringLiteral("2"));
      QCOMPARE(libro.Celda(19, 3), QStringLiteral("Ana Rojas Vaca"));
      if (conCostos) {
        QCOMPARE(libro.Celda(15, 19), QStringLiteral("150"));
        QCOMPARE(libro.Celda(13, 19), QStringLiteral("150"));
      } else {
        QCOMPARE(libro.Celda(13, 19), QString());
      }
    }
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRepRar);
#include "tst_frm_uso_rep_rar.moc"
