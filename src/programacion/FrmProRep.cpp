/*
 * Shows one saved programming's lines in a read-only viewer and prints them. The constructor hides
 * the document number and runs the load. CargarProgramaciones, reached from the list of saved
 * programmings or through MostrarGuardado, keeps the id, adds six header rows and loads the lines
 * from the statement Programacion builds. BuscarLineas runs the same load again with the search
 * column and the typed texts. ExportarDocumento copies header rows and the total into
 * TextosReporte and prints the last statement with its bound values, so it needs a load to have
 * set ConsultaLineas and valores_ first.
 */
#include "programacion/FrmProRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "exportar/DisenoProRep.h"
#include "exportar/Exportar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "programacion/Programacion.h"
#include "programacion/VisoresProgramacion.h"

using programacion::BusquedaReporte;

namespace {

// kClave names this report both in the viewer's description and in the print; kEntrada is the one
// key listed with that entry.
const QString kClave = QStringLiteral("ProRepCon");
const QString kEntrada = QStringLiteral("ProCon");

VentanaVisorDocumentos::DescripcionVisor Descripcion() {
  return {QStringLiteral("Programación > Reportes"),
          {{kClave,
            QStringLiteral("Programación > Reportes > Consumo Histórico"),
            kClave,
            QStringLiteral("Consumo Histórico"),
            {kEntrada}}},
          QStringLiteral("OtrLisPgs"),
          {}};
}

// The line grid: 23 columns of the statement and three empty ones.
constexpr int kColumnas = 26;
// Only the statement's 23 columns are loaded; the three untitled ones of kColumnas stay empty.
constexpr int kColumnasConsulta = 23;
// "Costo" (programmed quantity times average cost), the column summed into TxtTot.
constexpr int kColCosto = 21;

// The header rows the print reads.
constexpr int kFilaFuente = 0;
constexpr int kFilaPrograma = 1;
constexpr int kFilaFecha = 2;
constexpr int kFilaPeriodo = 3;
// These follow the order of the AgregarFilaCabecera calls in CargarProgramaciones; row 4, the
// programmed count, is added but never printed.
constexpr int kFilaClasificacion = 5;

// "Suministro" is the search column chosen at the load.
constexpr int kColumnaDefecto = 1;
constexpr int kFilaInicial = 13;

}  // namespace

QWidget* FrmProRep::Abrir() { return programacion::AbrirVisor<FrmProRep>(); }

FrmProRep* FrmProRep::Abierta() { return programacion::VisorAbierto<FrmProRep>().data(); }

FrmProRep::FrmProRep(QWidget* padre) : VentanaVisorDocumentos(Descripcion(), padre) {
  setObjectName(QStringLiteral("FrmProRep"));
  // Its documents have no document number.
  programacion::OcultarNumeroDocumento(*this);
  Form_Load();
}

void FrmProRep::MostrarGuardado(const QString& claveEntrada, long long id, const QString& fuente,
                                const QString& programa, const QString& periodo, const QString& programados,
                                const QString& clasificacion, const QString& fecha) {
  // The lambda captures the arguments by reference, so it is valid only while this call runs.
  programacion::MostrarGuardadoEn<FrmProRep>(kClave, claveEntrada, [&](FrmProRep& visor) {
    visor.CargarProgramaciones(id, fuente, programa, periodo, programados, clasificacion, fecha);
  });
}

void FrmProRep::TitularLineas() {
  QStringList titulos{QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                      QStringLiteral("Con./Unid."), QStringLiteral("C./Promedio")};
  // "C./Promedio" takes 1100 twips (not 1000) in the application's font.
  QList<int> anchos{900, 2000, 1700, 1700, 1100};
  // Months 1 to 12 sit between "C./Promedio" and "CPM", 800 twips each; with the 5 leading and 9
  // trailing entries this gives the 26 titles and widths of kColumnas.
  for (int m = 1; m <= 12; ++m) {
    titulos << QStringLiteral("Mes %1").arg(m);
    anchos << 800;
  }
  titulos << QStringLiteral("CPM") << QStringLiteral("Total") << QStringLiteral("%/Inc.")
          << QStringLiteral("Programado") << QStringLiteral("Costo") << QStringLiteral("Observaciones") << QString()
          << QString() << QString();
  // The three untitled columns get width 0.
  anchos << 800 << 1100 << 800 << 1100 << 1100 << 5000 << 0 << 0 << 0;
  TitularGrilla(*VfxRep, kColumnas, titulos);
  DimensionarGrilla(*VfxRep, kColumnas, anchos);
}

void FrmProRep::CargarProgramaciones(long long id, const QString& fuente, const QString& programa,
                                     const QString& periodo, const QString& programados, const QString& clasificacion,
                                     const QString& fecha) {
  // The load is opened before the header rows are added and the lines are read.
  IniciarCargaDocumento();
  id_ = id;
  TxtNro->setText(QString::number(id));
  AgregarFilaCabecera(QStringLiteral("F. / Reposición:"), fuente);
  AgregarFilaCabecera(QStringLiteral("Programa de Salud"), programa);
  AgregarFilaCabecera(QStringLiteral("Fecha:"), fecha);
  AgregarFilaCabecera(QStringLiteral("Periodo:"), periodo);
  AgregarFilaCabecera(QStringLiteral("Suministros Programados:"), programados);
  AgregarFilaCabecera(QStringLiteral("Clasificación:"), clasificacion);
  // `false`: the first load of the lines takes no search condition, whatever the search boxes
  // hold.
  EnBaseLocal([&] { CargarLineas(false); });
  // Column 1 of the search list, "Suministro", is the one chosen at the load.
  MostrarDocumento(programacion::ColumnasBusquedaReporte(), kColumnaDefecto);
}

void FrmProRep::BuscarLineas() { CargarLineas(true); }

void FrmProRep::CargarLineas(bool busqueda) {
  BusquedaReporte columna = BusquedaReporte::Ninguna;
  // Combo position + 1 gives the search: position 0 "Código" → Codigo, position 4 "Costo Promedio"
  // → Costo; a plain load or no chosen column leaves Ninguna.
  if (busqueda && CboCol->currentIndex() >= 0) columna = static_cast<BusquedaReporte>(CboCol->currentIndex() + 1);
  const programacion::ConsultaReporte consulta = programacion::ConsultaLineasProgramacion(
      id_, columna, TxtBus->text(), TxtBu1->text(), TxtBu2->text(), TxtBu3->text(), ChkBus->isChecked());
  // Kept with its bound values so ExportarDocumento prints exactly the lines on show.
  ConsultaLineas = consulta.sql;
  valores_ = consulta.valores;
  CargarGrilla(*VfxRep, consulta.sql, kColumnasConsulta,
               busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                        : QStringLiteral("No hay suministros programados."),
               true, consulta.valores);
  // Summed after every load, so after a search the total covers only the lines found.
  TxtTot->setText(SumarColumnaGrilla(*VfxRep, kColCosto));
}

void FrmProRep::ExportarDocumento() {
  // Nothing is printed unless BuscarClave accepts OpcionVentana.
  if (!BuscarClave(OpcionVentana)) return;
  TextosReporte[0] = TxtNro->text();
  TextosReporte[1] = VfxCab->TextMatrix(kFilaFuente, 1);
  TextosReporte[2] = VfxCab->TextMatrix(kFilaPrograma, 1);
  TextosReporte[3] = VfxCab->TextMatrix(kFilaFecha, 1);
  TextosReporte[4] = VfxCab->TextMatrix(kFilaPeriodo, 1);
  TextosReporte[5] = VfxCab->TextMatrix(kFilaClasificacion, 1);
  TextosReporte[6] = TxtTot->text();
  // The print's design is registered right before the export that uses it.
  exportar::RegistrarDisenoProRep();
  ExportarConsultaExcel(ConsultaLineas, valores_, QStringLiteral("\\Reportes\\ProRepCon.kvx"), kFilaInicial, true, true,
                        kClave, false);
}
