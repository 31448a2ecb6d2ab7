#include "catalogos/ListaProveedores.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisPro");

const QString kRecepcion = QStringLiteral("AlmEnt");
// The positive adjustment also lists the placeholder "Sin Proveedor".
const QString kAjustePositivo = QStringLiteral("AlmPos");
const QString kModificacion = QStringLiteral("AdmModPro");

// The grid's column of ProTip, hidden; the refusals read it.
constexpr int kColumnaTipo = 7;

QString NombreFila(const Fila& fila) { return fila.Texto(1); }

// A national supplier belongs to the national list: the facility neither
// inactivates nor modifies it.
bool Nacional(const Fila& fila) { return fila.Entero(kColumnaTipo) == kProveedorNacional; }

}  // namespace

void InactivarProveedor(long long id) {
  InactivarRegistro(QStringLiteral("TblProveedores"), QStringLiteral("Pro"), id);
}

DescripcionLista ListaProveedores() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Proveedores");

  d.columnas = {TresCajas(QStringLiteral("Proveedor"), QStringLiteral("a.ProNom"), QStringLiteral("a.ProDir"),
                          QStringLiteral("a.ProTel")),
                UnaCaja(QStringLiteral("Correo Electrónico"), QStringLiteral("a.ProCor"))};
  d.columnaInicial = 0;

  // Eight columns, the type last, in the search and in CargarNuevoRegistro
  // alike: a saved record passes the same refusals as a searched one.
  d.seleccion = QStringLiteral("a.ProId, a.ProNom, a.ProDir, a.ProTel, a.ProCor, a.ProSts, a.ProAct, a.ProTip");
  d.tablas = QStringLiteral("TblProveedores AS a");
  if (clave == kRecepcion)
    d.filtro.condiciones = {QStringLiteral("a.ProId > 0"), QStringLiteral("a.ProAct = 1")};
  else if (clave == kAjustePositivo)
    d.filtro.condiciones = {QStringLiteral("a.ProAct = 1")};
  else if (clave == kModificacion)
    // Only the facility's own suppliers, inactive ones too.
    d.filtro.condiciones = {QStringLiteral("a.ProId > 0"), QStringLiteral("a.ProTip = 1")};
  // National suppliers first, each kind by name.
  d.orden = QStringLiteral("a.ProTip DESC, ") + OrdenEspanol(QStringLiteral("a.ProNom"));

  d.mensajeBusqueda = QStringLiteral("No hay proveedores con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay proveedores registrados.");

  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nombre"),
               QStringLiteral("Dirección"),
               QStringLiteral("Teléfono"),
               QStringLiteral("Correo Electrónico"),
               QStringLiteral("ProSts"),
               QStringLiteral("A"),
               QStringLiteral("ProTip")};
  if (clave == kModificacion) {
    d.anchos = {0, 5480, 4500, 1500, 2000, 0, 320, 0};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 5800, 4500, 1500, 2000, 0, 0, 0};
  }

  if (clave == kRecepcion || clave == kAjustePositivo) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorProveedor>(clave))
        r->CargarProveedor(f.Entero(0), NombreFila(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacionPersonas>(clave)) r->CargarProveedor(f.Entero(0));
    };
  }

  SupresionInactivar(d, QStringLiteral("proveedor"), QStringLiteral("Proveedores"), NombreFila, InactivarProveedor);
  d.supresion.protegida = Nacional;

  BotonRegistrar(d, QStringLiteral("Registrar o modificar un proveedor."), QStringLiteral("MnuReg"),
                 QStringLiteral("OtrRegPro"), clave != kModificacion);
  d.boton.protegida = Nacional;

  d.campoClave = QStringLiteral("a.ProId");
  return d;
}

}  // namespace listas

void MostrarListaProveedores(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisPro"), listas::ListaProveedores, padre);
}
