#include "catalogos/ListaLotes.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisLot");
const QString kModificacion = QStringLiteral("AdmModLot");

// Kinds 1 to 3 are the national essential lists; 4 to 6 the same kinds
// outside them.
const QString kEsencial = QStringLiteral("c.SelTip < 4");
const QString kNoEsencial = QStringLiteral("c.SelTip > 3");

}  // namespace

DescripcionLista ListaLotes() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Lotes");

  const QString nombre = QStringLiteral("c.SelNom");
  const QString forma = QStringLiteral("c.SelFof");
  const QString concentracion = QStringLiteral("c.SelCon");
  d.columnas = {UnaCaja(QStringLiteral("Nº de Lote"), QStringLiteral("a.LotNro")),
                FechaTresCajas(QStringLiteral("Fecha de Vencimiento"), QStringLiteral("a.LotVto")),
                UnaCaja(QStringLiteral("Código"), QStringLiteral("c.SelCod")),
                TresCajas(QStringLiteral("Suministro"), nombre, forma, concentracion),
                TresCajas(QStringLiteral("Suministro Esencial"), nombre, forma, concentracion, kEsencial),
                TresCajas(QStringLiteral("Suministro NO Esencial"), nombre, forma, concentracion, kNoEsencial)};

  // A lot is listed once however many ledger rows it has, with the supply
  // of its ledger; a lot without any ledger row is not listed. The supply
  // is read from one ledger row of the lot (all of a lot's rows are of its
  // one supply), so the list reads a few rows per lot and never walks the
  // whole ledger.
  d.seleccion = QStringLiteral("a.LotId, a.LotNro, a.LotVto, c.SelCod, c.SelNom, c.SelFof, c.SelCon");
  d.tablas = QStringLiteral("TblLotes AS a, TblSeleccion AS c");
  d.uniones = {QStringLiteral("c.SelId = (SELECT b.SelId FROM TblMovimiento AS b WHERE b.LotId = a.LotId LIMIT 1)"),
               QStringLiteral("a.LotAct = 1"), QStringLiteral("c.SelAct = 1")};
  d.orden = QStringLiteral("a.LotVto, ") +
            OrdenEspanol({QStringLiteral("c.SelNom"), QStringLiteral("c.SelFof"), QStringLiteral("c.SelCon")});

  d.mensajeBusqueda = QStringLiteral("No hay lotes con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay lotes registrados.");

  d.titulos = {QStringLiteral("LotId"),
               QStringLiteral("Nº de Lote"),
               QStringLiteral("Fecha Vto."),
               QStringLiteral("Código"),
               QStringLiteral("Suministro"),
               QStringLiteral("Forma Farm./Presentación"),
               QStringLiteral("Concentración/Unidad de M.")};
  d.anchos = {0, 2000, 1000, 900, 4880, 2500, 2500};

  if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacion>(clave)) r->CargarLote(f.Entero(0));
    };
  }
  d.exportar = false;
  return d;
}

}  // namespace listas

void MostrarListaLotes(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisLot"), listas::ListaLotes, padre);
}
