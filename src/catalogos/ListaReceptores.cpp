/*
 * Describes the receptors pick list for the key in OpcionActual, read once per build. The key
 * chooses the row filter, whether column 6 shows as a check-box column, and which receiver
 * interface gets the chosen row. Removal and the register button come from the shared helpers
 * SupresionInactivar and BotonRegistrar, fed with this file's name function and inactivation.
 * MostrarListaReceptores passes the builder to FrmOtrLis::Mostrar.
 */
#include "catalogos/ListaReceptores.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisRec");

// The negative adjustment and the kit's write-off: active receptors, the
// placeholder among them.
const QStringList kAjustes{QStringLiteral("AlmNeg"), QStringLiteral("DisDesNeg")};
const QString kModificacion = QStringLiteral("AdmModRec");

// Column 1 is RecNom; the questions and the receiver both name the receptor by it.
QString NombreFila(const Fila& fila) { return fila.Texto(1); }

}  // namespace

void InactivarReceptor(long long id) { InactivarRegistro(QStringLiteral("TblReceptores"), QStringLiteral("Rec"), id); }

DescripcionLista ListaReceptores() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Receptores");

  d.columnas = {TresCajas(QStringLiteral("Receptor"), QStringLiteral("a.RecNom"), QStringLiteral("a.RecDir"),
                          QStringLiteral("a.RecTel")),
                UnaCaja(QStringLiteral("Correo Electrónico"), QStringLiteral("a.RecCor"))};
  d.columnaInicial = 0;

  d.seleccion = QStringLiteral("a.RecId, a.RecNom, a.RecDir, a.RecTel, a.RecCor, a.RecSts, a.RecAct");
  d.tablas = QStringLiteral("TblReceptores AS a");
  // A key in neither set gets no condition and lists every row, whether active or inactive and
  // including the placeholder.
  if (kAjustes.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.RecAct = 1")};
  else if (clave == kModificacion)
    // Inactive receptors too, the placeholder not.
    d.filtro.condiciones = {QStringLiteral("a.RecId > 0")};
  d.orden = OrdenEspanol(QStringLiteral("a.RecNom"));

  d.mensajeBusqueda = QStringLiteral("No hay receptores con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay receptores registrados.");

  // Seven titles over the seven selected columns; the last one, blank, sits over RecAct.
  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nombre"),
               QStringLiteral("Dirección"),
               QStringLiteral("Teléfono"),
               QStringLiteral("Correo Electrónico"),
               QStringLiteral("ProSts"),
               QString()};
  // Under the modification RecAct gets 320 and becomes the check-box column, and the name column
  // shrinks from 5800 to 5480, so the total width stays the same.
  if (clave == kModificacion) {
    d.anchos = {0, 5480, 4500, 1500, 2000, 0, 320};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 5800, 4500, 1500, 2000, 0, 0};
  }

  if (kAjustes.contains(clave)) {
    // Column 5 is RecSts, narrowed to int for the receiver.
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorReceptor>(clave))
        r->CargarReceptor(f.Entero(0), NombreFila(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacionPersonas>(clave)) r->CargarReceptor(f.Entero(0));
    };
  }

  SupresionInactivar(d, QStringLiteral("receptor"), QStringLiteral("Receptores"), NombreFila, InactivarReceptor);

  // The last argument is false only under the modification key.
  BotonRegistrar(d, QStringLiteral("Registrar o modificar un receptor."), QStringLiteral("MnuReg"),
                 QStringLiteral("OtrRegRec"), clave != kModificacion);

  d.campoClave = QStringLiteral("a.RecId");
  return d;
}

}  // namespace listas

void MostrarListaReceptores(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisRec"), listas::ListaReceptores, padre);
}
