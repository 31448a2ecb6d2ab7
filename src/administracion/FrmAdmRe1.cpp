/*
 * Shows one saved balance control, read-only. CargarControlSaldos fills the seven header rows in a
 * fixed order and loads the control's lines from the local database into VfxRep. When any line
 * came back, it computes the three summary rows from them. A search reruns the same detail
 * statement, narrowed by the chosen column and the search boxes. The statement and bound values of
 * the last load stay in ConsultaLineas and valores_, and the print runs them again with the
 * template of the control's kind. numero_ and tipo_ are set only by CargarControlSaldos, so
 * searching and printing depend on a load having happened.
 */
#include "administracion/FrmAdmRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "administracion/ControlSaldos.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "exportar/DisenoAdmRep.h"
#include "exportar/Exportar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"
#include "programacion/VisoresProgramacion.h"

using programacion::BusquedaReporte;

namespace {

// One key serves as the viewer entry's key, the print's report key and the key given to the
// export.
const QString kClave = QStringLiteral("AdmRepSal");
// The balance-control tool, whose F5 hands a control just saved.
const QString kHerramienta = QStringLiteral("AdmHerSal");

// Builds the viewer's description: the menu path, a single document entry keyed by kClave with its
// caption and short title, and kHerramienta as the window that hands controls to this one.
VentanaVisorDocumentos::DescripcionVisor Descripcion() {
  return {QStringLiteral("Administración > Reportes"),
          {{kClave,
            QStringLiteral("Administración > Reportes > Control de Saldos (FIM/GAM)"),
            kClave,
            QStringLiteral("Control de Saldos"),
            {kHerramienta}}},
          QStringLiteral("OtrLisAdm"),
          {}};
}

// The header rows the summary writes.
constexpr int kFilaPorcentajes = 4;
// These rows are indexes into VfxCab. The seven AgregarFilaCabecera calls create rows 0 to 6, so
// rows 4, 5 and 6 are "(%) de Error", "Ajustes" and "Costo".
constexpr int kFilaCantidades = 5;
// Reordering the header calls moves which text the summary overwrites.
constexpr int kFilaCostos = 6;
// The print copies header rows 0 to 6, so this count must match the number of AgregarFilaCabecera
// calls.
constexpr int kFilasCabecera = 7;

// "Suministro" is the search column chosen at the load.
constexpr int kColumnaDefecto = 1;
// This is the template row handed to ExportarConsultaExcel for the control's lines.
constexpr int kFilaInicial = 12;

}  // namespace

QWidget* FrmAdmRe1::Abrir() { return programacion::AbrirVisor<FrmAdmRe1>(); }

FrmAdmRe1* FrmAdmRe1::Abierta() { return programacion::VisorAbierto<FrmAdmRe1>().data(); }

FrmAdmRe1::FrmAdmRe1(QWidget* padre) : VentanaVisorDocumentos(Descripcion(), padre) {
  setObjectName(QStringLiteral("FrmAdmRe1"));
  // A control has a number only.
  programacion::OcultarNumeroDocumento(*this);
  // Form_Load runs last, after the document number has been hidden.
  Form_Load();
}

QString FrmAdmRe1::PlantillaTipo(int tipo) {
  // Kinds 1 and 2 get their own template and every other kind gets the third. For example, kind 1
  // gives "\Reportes\AdmRepSal1.kvx", while kind 0 or 5 gives "…AdmRepSal3.kvx".
  const int plantilla = tipo == 1 || tipo == 2 ? tipo : 3;
  return QStringLiteral("\\Reportes\\AdmRepSal%1.kvx").arg(plantilla);
}

void FrmAdmRe1::TitularLineas() {
  TitularGrilla(*VfxRep, control_saldos::kColumnas,
                {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
                 QStringLiteral("Consentración/Unidad"), QStringLiteral("C./Pro."), QStringLiteral("Saldo Sis."),
                 QStringLiteral("Saldo Fís."), QStringLiteral("Ajustes"), QStringLiteral("C./Total"),
                 QStringLiteral("(%) Error")});
  // "(%) Error" takes 900 twips (not 800) in the application's font.
  DimensionarGrilla(*VfxRep, control_saldos::kColumnas, {900, 4000, 2300, 2300, 850, 900, 900, 800, 1000, 900});
}

void FrmAdmRe1::CargarControlSaldos(long long numero, const QString& nombreTipo, const QString& responsable,
                                    const QString& representante, const QString& observacion, const QString& fecha,
                                    int tipo) {
  // The load state is started before the fields are set, so the header rows below begin on a fresh
  // document.
  IniciarCargaDocumento();
  numero_ = numero;
  tipo_ = tipo;
  TxtNro->setText(QString::number(numero));
  TxtObs->setText(observacion);
  // The summary's three rows start at "0" and are overwritten only when the control has lines.
  AgregarFilaCabecera(QStringLiteral("Tipo de control de saldos:"), nombreTipo);
  AgregarFilaCabecera(QStringLiteral("Responsable (FIM):"), responsable);
  AgregarFilaCabecera(QStringLiteral("Representante (GAM):"), representante);
  AgregarFilaCabecera(QStringLiteral("Fecha:"), fecha);
  AgregarFilaCabecera(QStringLiteral("(%) de Error:"), QStringLiteral("0"));
  AgregarFilaCabecera(QStringLiteral("Ajustes:"), QStringLiteral("0"));
  AgregarFilaCabecera(QStringLiteral("Costo:"), QStringLiteral("0"));
  // The first load passes no search column and runs inside EnBaseLocal. The search path
  // (BuscarLineas) calls the same loader directly.
  EnBaseLocal([&] { CargarDetalleControl(false); });
  // Row 0 holds the titles, so a control with no lines keeps the zeros.
  if (VfxRep->Rows() > 1) CalcularResumenControl();
  MostrarDocumento(programacion::ColumnasBusquedaReporte(), kColumnaDefecto);
}

void FrmAdmRe1::BuscarLineas() { CargarDetalleControl(true); }

void FrmAdmRe1::CargarDetalleControl(bool busqueda) {
  BusquedaReporte columna = BusquedaReporte::Ninguna;
  // Combo index 0 maps to the first searchable enumerator (value 1), index 1 to value 2, and so
  // on. With no selection, or on the load, the value stays Ninguna.
  if (busqueda && CboCol->currentIndex() >= 0) columna = static_cast<BusquedaReporte>(CboCol->currentIndex() + 1);
  const programacion::ConsultaReporte consulta = control_saldos::ConsultaDetalleControl(
      numero_, columna, {TxtBus->text(), TxtBu1->text(), TxtBu2->text(), TxtBu3->text()}, ChkBus->isChecked());
  // The statement and its values are kept for ExportarDocumento, so the print reproduces the lines
  // on show, searched or not.
  ConsultaLineas = consulta.sql;
  valores_ = consulta.valores;
  CargarGrilla(*VfxRep, consulta.sql, control_saldos::kColumnas,
               busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                        : QStringLiteral("No hay suministros registrados."),
               true, consulta.valores);
  MarcarFilasAdministracion(*VfxRep, control_saldos::kColAjuste);
  // The total box shows the sum of the value column of whatever rows the load or search left.
  TxtTot->setText(SumarColumnaGrilla(*VfxRep, control_saldos::kColValor));
}

void FrmAdmRe1::CalcularResumenControl() {
  QList<control_saldos::LineaControl> lineas;
  // Each data row, starting after the title row, becomes one LineaControl of cost, system balance,
  // physical balance, adjustment and error cell texts.
  for (int f = 1; f < VfxRep->Rows(); ++f) {
    lineas.append({VfxRep->TextMatrix(f, control_saldos::kColCosto), VfxRep->TextMatrix(f, control_saldos::kColSistema),
                   VfxRep->TextMatrix(f, control_saldos::kColFisico), VfxRep->TextMatrix(f, control_saldos::kColAjuste),
                   VfxRep->TextMatrix(f, control_saldos::kColError)});
  }
  const control_saldos::ResumenControl r = control_saldos::CalcularResumen(lineas);
  VfxCab->SetTextMatrix(kFilaPorcentajes, 1, r.porcentajes);
  VfxCab->SetTextMatrix(kFilaCantidades, 1, r.cantidades);
  VfxCab->SetTextMatrix(kFilaCostos, 1, r.costos);
}

void FrmAdmRe1::ExportarDocumento() {
  // Without the window's key the print does nothing.
  if (!BuscarClave(OpcionVentana)) return;
  TextosReporte[0] = TxtNro->text();
  // Header rows shift by one into the report texts. Row 0 (kind) goes to TextosReporte[1] and row
  // 6 (cost) to TextosReporte[7], leaving slot 0 for the number and slot 8 for the observation.
  for (int f = 0; f < kFilasCabecera; ++f) TextosReporte[std::size_t(f) + 1] = VfxCab->TextMatrix(f, 1);
  TextosReporte[8] = TxtObs->text();
  exportar::RegistrarDisenoAdmRepSal();
  // Protection follows the same rule as PlantillaTipo: only kinds 1 and 2 are protected.
  const bool proteger = tipo_ == 1 || tipo_ == 2;
  ExportarConsultaExcel(ConsultaLineas, valores_, PlantillaTipo(tipo_), kFilaInicial, true, true, kClave, proteger);
}
