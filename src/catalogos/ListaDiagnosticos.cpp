/*
 * Builds the diagnoses list description from the caller's key. Document keys see only active
 * diagnoses of the source and programme that were handed over, and get back the row's id, code and
 * name, plus the cost for the service keys. The modification key sees every diagnosis that has a
 * source, active or not, with a check-box column, and gets back only the id. Deletion goes through
 * SupresionInactivar with InactivarDiagnostico.
 */
#include "catalogos/ListaDiagnosticos.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisDia");
const QString kModificacion = QStringLiteral("AdmModDia");

// The R/R of sources P and V and the correction of a recorded R/R: key,
// code and name.
const QStringList kRecetas{QStringLiteral("DisDesRrp"), QStringLiteral("DisDesRrv"), QStringLiteral("UsoRrp"),
                           QStringLiteral("UsoRrv"), QStringLiteral("AdmModRre")};
// The complementary-services documents, the emergency transfer and their
// modification: key, code, name and cost. The health promotion and the
// modification keys are served as their documents are, so that no chosen
// diagnosis is lost on the way.
const QStringList kServicios{QStringLiteral("UsoPreLab"),    QStringLiteral("UsoPreIma"),
                             QStringLiteral("UsoPreSer"),    QStringLiteral("UsoPrePro"),
                             QStringLiteral("UsoPreTra"),    QStringLiteral("AdmModPreLab"),
                             QStringLiteral("AdmModPreIma"), QStringLiteral("AdmModPreSer"),
                             QStringLiteral("AdmModPrePro"), QStringLiteral("AdmModPreTra")};

// Code and name, as the questions and refusals show the row.
QString NombreFila(const Fila& fila) { return fila.Texto(1) + QStringLiteral(", ") + fila.Texto(2); }

}  // namespace

// Setting FinId to 0 is what moves the row into the list that DiagnosticosSinFuente builds from
// FinId = 0, where it can be given a source again.
void InactivarDiagnostico(long long id) {
  ActualizarFilas(QStringLiteral("TblDiagnosticos"),
                  {{QStringLiteral("FinId"), 0}, {QStringLiteral("PrgId"), 0}, {QStringLiteral("DiaAct"), 0}},
                  QStringLiteral("DiaId = ?"), {id});
}

DescripcionLista ListaDiagnosticos() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Diagnósticos");

  d.columnas = {UnaCaja(QStringLiteral("Código"), QStringLiteral("a.DiaCod")),
                TresCajas(QStringLiteral("Diagnóstico"), QStringLiteral("a.DiaNom"), QString(), QString()),
                UnaCaja(QStringLiteral("Costo"), QStringLiteral("a.DiaCos"), ModoCriterio::Costo),
                TresCajas(QStringLiteral("Cod/Dia/Cos"), QStringLiteral("a.DiaCod"), QStringLiteral("a.DiaNom"),
                          QStringLiteral("a.DiaCos"))};
  d.columnaInicial = ColumnaBusquedaDia;

  // Cells by index: 0 is DiaId, 1 DiaCod, 2 DiaNom, 3 the source name joined with the programme
  // abbreviation, 4 DiaCos, 5 DiaAct, 6 FinId and 7 PrgId. The callbacks below read the cells by
  // these numbers.
  d.seleccion = QStringLiteral("a.DiaId, a.DiaCod, a.DiaNom, ") +
                Unir(QStringLiteral("b.FinNom"), QStringLiteral("c.PrgSgs")) +
                QStringLiteral(", a.DiaCos, a.DiaAct, b.FinId, c.PrgId");
  d.tablas = QStringLiteral("TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c");
  d.uniones = {QStringLiteral("a.FinId = b.FinId"), QStringLiteral("a.PrgId = c.PrgId")};
  // IdFinanciamiento and IdPrograma are read here, when the description is built, not when a row
  // is chosen.
  if (kRecetas.contains(clave) || kServicios.contains(clave)) {
    d.filtro = {{QStringLiteral("a.FinId = ?"), QStringLiteral("a.PrgId = ?"), QStringLiteral("a.DiaAct = 1")},
                {IdFinanciamiento, IdPrograma}};
  } else if (clave == kModificacion) {
    // FinId > 0 leaves out the diagnoses without a source, and DiaId > 0 leaves out row 0. DiaAct
    // is not filtered, so inactive diagnoses are listed too.
    d.filtro.condiciones = {QStringLiteral("a.FinId > 0"), QStringLiteral("a.DiaId > 0")};
  }
  d.orden = OrdenEspanol(QStringLiteral("a.DiaNom"));

  d.mensajeBusqueda = QStringLiteral("No hay diagnósticos con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay diagnósticos registrados.");

  d.titulos = {QStringLiteral("Id"),          QStringLiteral("Código"),
               QStringLiteral("Diagnóstico"), QStringLiteral("Fuente de Reposición"),
               QStringLiteral("Costo"),       QStringLiteral("A"),
               QStringLiteral("FinId"),       QStringLiteral("PrgId")};
  // Width 0 hides Id, FinId and PrgId. Only the modification shows column 5 (A), as check boxes,
  // and it narrows the name column by that width: 8580 + 320 = 8900, which is the name width
  // everywhere else.
  if (clave == kModificacion) {
    d.anchos = {0, 900, 8580, 3000, 1000, 320, 0, 0};
    d.columnaCasillas = 5;
  } else {
    d.anchos = {0, 900, 8900, 3000, 1000, 0, 0, 0};
  }

  if (kRecetas.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPrestacion>(clave))
        r->CargarPrestacion(f.Entero(0), f.Texto(1), f.Texto(2));
    };
  } else if (kServicios.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPrestacionCosto>(clave))
        r->CargarPrestacion(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(4));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacion>(clave)) r->CargarDiagnostico(f.Entero(0));
    };
  }

  SupresionInactivar(d, QStringLiteral("diagnóstico"), QStringLiteral("Diagnósticos"), NombreFila,
                     InactivarDiagnostico);

  // The last argument is false only under the modification key. The external options name the
  // Diagnosticos and Registros modes of the external list, which take diagnoses over from the
  // national list or from the diagnoses without a source.
  BotonRegistrar(d, QStringLiteral("Registrar un nuevo diagnóstico."), QStringLiteral("MnuDia"),
                 QStringLiteral("OtrRegDia"), clave != kModificacion);
  d.boton.opcionesExternas = {QStringLiteral("Diagnosticos"), QStringLiteral("Registros")};

  d.campoClave = QStringLiteral("a.DiaId");
  return d;
}

}  // namespace listas

void MostrarListaDiagnosticos(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisDia"), listas::ListaDiagnosticos, padre);
}
