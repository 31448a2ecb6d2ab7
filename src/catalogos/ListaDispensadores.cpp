#include "catalogos/ListaDispensadores.h"

#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListasPersonas.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisDsr");

// The R/R keys that leave the placeholder out; those that take it (the
// R/R of source V and the correction of a recorded R/R).
const QStringList kRecetasSinCero{QStringLiteral("UsoRrs"), QStringLiteral("UsoRrp"), QStringLiteral("DisDesRrs"),
                                  QStringLiteral("DisDesRrp")};
const QStringList kRecetasConCero{QStringLiteral("UsoRrv"), QStringLiteral("DisDesRrv"), QStringLiteral("AdmModRre")};
const QString kModificacion = QStringLiteral("AdmModDsr");
// The balance control, which chooses the FIM responsible among the users.
const QString kResponsables = QStringLiteral("AdmHerSal");

// The responsible's description: the name, the identity document with its
// department's abbreviation, and the profession.
QString DescripcionResponsable(const Fila& fila) {
  return NombrePersonaFila(fila) + QStringLiteral(", ") + fila.Texto(3) + QStringLiteral(", ") + fila.Texto(4);
}

}  // namespace

void InactivarDispensador(long long id) {
  InactivarRegistro(QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"), id);
}

DescripcionLista ListaDispensadores() {
  const QString clave = OpcionActual;
  const bool responsables = clave == kResponsables;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = responsables ? QStringLiteral("Lista de Responsables (FIM)") : QStringLiteral("Lista de Dispensadores");
  d.banner = responsables ? QStringLiteral("OtrLisDsrRes.jpg") : QStringLiteral("OtrLisDsrDsr.jpg");

  DescribirListaPersonas(d, responsables ? QStringLiteral("Responsable") : QStringLiteral("Dispensador"),
                         QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"), clave == kModificacion);
  if (kRecetasSinCero.contains(clave)) {
    d.filtro.condiciones = {QStringLiteral("a.DsrId > 0"), QStringLiteral("a.DsrAct = 1")};
  } else if (kRecetasConCero.contains(clave)) {
    d.filtro.condiciones = {QStringLiteral("a.DsrAct = 1")};
  } else if (clave == kModificacion) {
    // Inactive dispensers too, to be activated again.
    d.filtro.condiciones = {QStringLiteral("a.DsrId > 0")};
  } else if (responsables) {
    // One row per user row that points to the dispenser, whatever the
    // active flags of either. The join goes with the table wherever the
    // table goes (the register, which would show a record without it, is
    // not opened under this key).
    d.tablas += QStringLiteral(", TblUsuarios AS d");
    d.uniones << QStringLiteral("a.DsrId = d.DsrId");
    d.filtro.condiciones = {QStringLiteral("a.DsrId > 0")};
  }

  if (responsables) {
    d.mensajeBusqueda = QStringLiteral("No hay responsables con esa búsqueda.");
    d.mensajeInicial = QStringLiteral("No hay responsables registrados.");
  } else {
    d.mensajeBusqueda = QStringLiteral("No hay dispensadores con esa búsqueda.");
    d.mensajeInicial = QStringLiteral("No hay dispensadores registrados.");
  }

  if (kRecetasSinCero.contains(clave) || kRecetasConCero.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorDispensador>(clave))
        r->CargarDispensador(f.Entero(0), NombrePersonaFila(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacionPersonas>(clave)) r->CargarDispensador(f.Entero(0));
    };
  } else if (responsables) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorResponsable>(clave))
        r->CargarResponsable(f.Entero(0), DescripcionResponsable(f), int(f.Entero(5)));
    };
  }

  // The same texts in both roles: the row is a dispenser either way.
  SupresionInactivar(d, QStringLiteral("dispensador"), QStringLiteral("Dispensadores"), NombrePersonaFila,
                     InactivarDispensador);

  // The hint as the list has it, without a full stop.
  BotonRegistrar(d, QStringLiteral("Registrar o modificar un dispensador"), QStringLiteral("MnuReg"),
                 QStringLiteral("OtrRegDsr"), clave != kModificacion && !responsables);

  // The saved record is shown without the key's filter.
  d.campoClave = QStringLiteral("a.DsrId");
  return d;
}

}  // namespace listas

void MostrarListaDispensadores(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisDsr"), listas::ListaDispensadores, padre);
}
