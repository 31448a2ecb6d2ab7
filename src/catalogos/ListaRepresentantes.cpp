/*
 * Describes the representatives pick list for the key in OpcionActual. The query joins each
 * representative to its department so that column 3 can carry the identity document together with
 * the department's abbreviation. The key picks the filter and the widths, and it decides whether
 * the receiver gets the short or the long text, or only the key under the modification. Delete
 * asks by the short text and inactivates through InactivarRepresentante.
 * MostrarListaRepresentantes passes the builder to FrmOtrLis::Mostrar.
 */
#include "catalogos/ListaRepresentantes.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisRep");

// The documents that name a representative, with the long text: receipts,
// adjustments, the kits' documents and the balance control.
const QStringList kTextoLargo{QStringLiteral("AlmEnt"),    QStringLiteral("AlmPos"),   QStringLiteral("AlmNeg"),
                              QStringLiteral("DisDesNeg"), QStringLiteral("DisDsv"),   QStringLiteral("DisDsf"),
                              QStringLiteral("DisDesFra"), QStringLiteral("AdmHerSal")};
// The complementary-service documents and the emergency transfer, new or
// under modification, with the short text.
const QStringList kTextoCorto{QStringLiteral("UsoPreLab"),    QStringLiteral("UsoPreIma"),
                              QStringLiteral("UsoPreSer"),    QStringLiteral("UsoPrePro"),
                              QStringLiteral("UsoPreTra"),    QStringLiteral("AdmModPreLab"),
                              QStringLiteral("AdmModPreIma"), QStringLiteral("AdmModPreSer"),
                              QStringLiteral("AdmModPrePro"), QStringLiteral("AdmModPreTra")};
const QString kModificacion = QStringLiteral("AdmModRep");

// Names, then both surnames: the short text, and the name in the questions.
QString TextoCorto(const Fila& fila) { return fila.Texto(1) + QLatin1Char(' ') + fila.Texto(2); }
// The short text, then the identity document with its department's
// abbreviation.
QString TextoLargo(const Fila& fila) { return TextoCorto(fila) + QStringLiteral(", ") + fila.Texto(3); }

}  // namespace

void InactivarRepresentante(long long id) {
  InactivarRegistro(QStringLiteral("TblRepresentantes"), QStringLiteral("Rep"), id);
}

DescripcionLista ListaRepresentantes() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Representantes");

  d.columnas = {NombreTresCajas(QStringLiteral("Representante"), QStringLiteral("a"), QStringLiteral("Rep")),
                UnaCaja(QStringLiteral("Documento de Identidad"), QStringLiteral("a.RepIde")),
                UnaCaja(QStringLiteral("Teléfono/Celular"), QStringLiteral("a.RepCel"))};
  d.columnaInicial = 0;

  // Seven columns: 0 RepId, 1 RepNom, 2 surnames, 3 document with department, 4 RepCel, 5 RepSts,
  // 6 RepAct. The titles and widths follow this order.
  d.seleccion = QStringLiteral("a.RepId, a.RepNom, ") + Unir(QStringLiteral("a.RepApe"), QStringLiteral("a.RepApm")) +
                QStringLiteral(", ") + Unir(QStringLiteral("a.RepIde"), QStringLiteral("b.DepSgs")) +
                QStringLiteral(", a.RepCel, a.RepSts, a.RepAct");
  d.tablas = QStringLiteral("TblRepresentantes AS a, TblDepartamentos AS b");
  // Because of this join condition, a representative whose DepCod matches no row of
  // TblDepartamentos is not listed.
  d.uniones = {QStringLiteral("a.DepCod = b.DepCod")};
  // Callers see only active rows and never key 0. The modification also sees inactive rows, and
  // any other key gets no condition at all.
  if (kTextoLargo.contains(clave) || kTextoCorto.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.RepAct = 1"), QStringLiteral("a.RepId > 0")};
  else if (clave == kModificacion)
    d.filtro.condiciones = {QStringLiteral("a.RepId > 0")};
  // Sorted by the first surname, then the second surname, then the names.
  d.orden = OrdenEspanol({QStringLiteral("a.RepApe"), QStringLiteral("a.RepApm"), QStringLiteral("a.RepNom")});

  d.mensajeBusqueda = QStringLiteral("No hay representantes con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay representantes registrados.");

  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nombres"),
               QStringLiteral("Apellidos"),
               QStringLiteral("Doc. de Identidad"),
               QStringLiteral("Teléfono/Celular"),
               QStringLiteral("RepSts"),
               QString()};
  if (clave == kModificacion) {
    // The check-box column takes 320 from the telephone column, 3000 becoming 2680, so the total
    // width is unchanged.
    d.anchos = {0, 3800, 5000, 2000, 2680, 0, 320};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 3800, 5000, 2000, 3000, 0, 0};
  }

  if (kTextoLargo.contains(clave) || kTextoCorto.contains(clave)) {
    // The choice is made once at build time and captured. A key in both sets would get the long
    // text, since kTextoLargo decides it.
    const bool largo = kTextoLargo.contains(clave);
    d.devolver = [clave, largo](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorRepresentante>(clave))
        r->CargarRepresentante(f.Entero(0), largo ? TextoLargo(f) : TextoCorto(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacionPersonas>(clave)) r->CargarRepresentante(f.Entero(0));
    };
  }

  // No refusal of the placeholder: the callers' filters never list it.
  SupresionInactivar(d, QStringLiteral("representante"), QStringLiteral("Representantes"), TextoCorto,
                     InactivarRepresentante, false);

  // The last argument is false only under the modification key.
  BotonRegistrar(d, QStringLiteral("Registrar o modificar un representante."), QStringLiteral("MnuReg"),
                 QStringLiteral("OtrRegRep"), clave != kModificacion);

  d.campoClave = QStringLiteral("a.RepId");
  return d;
}

}  // namespace listas

void MostrarListaRepresentantes(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisRep"), listas::ListaRepresentantes, padre);
}
