/*
 * Builds the prescribers pick list, shaped by the caller's key in OpcionActual.
 * DescribirListaPersonas supplies the shared person columns for TblPrescriptores with the prefix
 * "Psr". The key then picks the filter, the receiver of the chosen row and the register button's
 * last argument. Delete inactivates the prescriber rather than removing the row.
 */
#include "catalogos/ListaPrescriptores.h"

#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListasPersonas.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisPsr");

// The R/R keys that leave the placeholder out; those that take it.
const QStringList kRecetasSinCero{QStringLiteral("UsoRrs"), QStringLiteral("UsoRrp"), QStringLiteral("DisDesRrs"),
                                  QStringLiteral("DisDesRrp")};
const QStringList kRecetasConCero{QStringLiteral("UsoRrv"), QStringLiteral("DisDesRrv"), QStringLiteral("AdmModRre")};
// This group lacks "AdmModRre", yet the returning branch adds it explicitly, so that key also
// hands its prescriber to ReceptorPrescriptor.
const QStringList kRecetas{QStringLiteral("UsoRrs"),    QStringLiteral("UsoRrp"),    QStringLiteral("UsoRrv"),
                           QStringLiteral("DisDesRrs"), QStringLiteral("DisDesRrp"), QStringLiteral("DisDesRrv")};
const QString kModificacion = QStringLiteral("AdmModPsr");

}  // namespace

// Serves as the Delete action given to SupresionInactivar; the table and prefix let
// InactivarRegistro address TblPrescriptores.
void InactivarPrescriptor(long long id) {
  InactivarRegistro(QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"), id);
}

DescripcionLista ListaPrescriptores() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Prescriptores");

  DescribirListaPersonas(d, QStringLiteral("Prescriptor"), QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"),
                         clave == kModificacion);
  // Any other key gets no condition and lists every prescriber, inactive ones and the placeholder
  // included.
  if (kRecetasSinCero.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.PsrId > 0"), QStringLiteral("a.PsrAct = 1")};
  else if (kRecetasConCero.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.PsrAct = 1")};
  else if (clave == kModificacion)
    d.filtro.condiciones = {QStringLiteral("a.PsrId > 0")};

  d.mensajeBusqueda = QStringLiteral("No hay prescriptores con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay prescriptores registrados.");

  if (kRecetas.contains(clave) || clave == QLatin1String("AdmModRre")) {
    d.devolver = [clave](const Fila& f) {
      // The receiver gets the key, the name built by NombrePersonaFila and cell 5 read as an int.
      if (auto* r = ReceptorDeClave<ReceptorPrescriptor>(clave))
        r->CargarPrescriptor(f.Entero(0), NombrePersonaFila(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacion>(clave)) r->CargarPrescriptor(f.Entero(0));
    };
  }

  SupresionInactivar(d, QStringLiteral("prescriptor"), QStringLiteral("Prescriptores"), NombrePersonaFila,
                     InactivarPrescriptor);

  BotonRegistrar(d, QStringLiteral("Registrar o modificar un prescriptor."), QStringLiteral("MnuReg"),
                 QStringLiteral("OtrRegPsr"), clave != kModificacion);

  // No filtrarNuevoRegistro is set here, unlike the patients list.
  d.campoClave = QStringLiteral("a.PsrId");
  return d;
}

}  // namespace listas

void MostrarListaPrescriptores(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisPsr"), listas::ListaPrescriptores, padre);
}
