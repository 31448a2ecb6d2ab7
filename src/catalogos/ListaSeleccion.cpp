/*
 * Describes the supplies pick list for the key in OpcionActual. The key narrows the rows: no-cost
 * supplies for the initial inventory, or supplies with a kits' ledger row for the kit keys and for
 * the internal write-off under "Consumo Real". The key also picks which receiver interface gets
 * which columns of the chosen row. Removal goes through QuitarSeleccion, which can refuse with a
 * message. The button either marks itself or closes the list and opens the selection dialog,
 * depending on CodigoMenu.
 */
#include "catalogos/ListaSeleccion.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSaldos.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisSel");
const QString kInventario = QStringLiteral("AlmIni");
const QString kModificacion = QStringLiteral("AdmModSum");
const QString kCorreccion = QStringLiteral("AdmHerCon");
const QString kDescargaInterna = QStringLiteral("DisDesFra");

// The kit keys offer only supplies with rows in the kits' ledger.
const QStringList kBotiquines{QStringLiteral("DisRepKar"), QStringLiteral("DisDesRrs"), QStringLiteral("DisDesRrp"),
                              QStringLiteral("DisDesRrv"), QStringLiteral("DisDesNeg")};
// The receivers of key, code, description and cost.
const QStringList kConCosto{QStringLiteral("AlmEnt"),
                            QStringLiteral("AlmPos"),
                            QStringLiteral("AlmNeg"),
                            QStringLiteral("DisDesNeg"),
                            QStringLiteral("UsoRrs"),
                            QStringLiteral("UsoRrp"),
                            QStringLiteral("UsoRrv"),
                            QStringLiteral("DisDesRrs"),
                            QStringLiteral("DisDesRrp"),
                            QStringLiteral("DisDesRrv"),
                            QStringLiteral("DisDsv"),
                            QStringLiteral("DisDsf"),
                            kDescargaInterna};
// Kardex receivers get the six selected texts one by one instead of the joined description.
const QStringList kKardex{QStringLiteral("DudRepKar"), QStringLiteral("DisRepKar")};

// The kits' consumption mode "Consumo Real" (the facility's fourth switch 0).
bool ConsumoReal() { return OpcionesEstablecimiento[4] == 0; }

// Name, form and concentration.
QString Descripcion(const Fila& f) {
  // Columns 2, 3 and 4 joined with ", ".
  return f.Texto(2) + QStringLiteral(", ") + f.Texto(3) + QStringLiteral(", ") + f.Texto(4);
}

}  // namespace

// The refusal needs both a found last movement and a balance of at least 1. A supply with no
// movement, or with a last balance of 0, is removed. The check runs before the PuntoGuardado, so a
// refusal writes nothing.
QString QuitarSeleccion(long long id) {
  if (ObtenerUltimoSaldoMovimiento(int(id)) && UltimoSaldo >= 1)
    return QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado.");
  PuntoGuardado punto;
  GuardarEstadoSeleccion(int(id), 0);
  RegistrarUltimoUso();
  punto.Confirmar();
  return QString();
}

DescripcionLista ListaSeleccion() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Selección de Suministros");

  const QString nombre = QStringLiteral("a.SelNom");
  const QString forma = QStringLiteral("a.SelFof");
  const QString concentracion = QStringLiteral("a.SelCon");
  // The essential and non-essential boxes search the same three fields but split on SelTip, so an
  // integer SelTip falls under exactly one of them.
  d.columnas = {
      UnaCaja(QStringLiteral("Código"), QStringLiteral("a.SelCod")),
      TresCajas(QStringLiteral("Suministro"), nombre, forma, concentracion),
      TresCajas(QStringLiteral("Suministro Esencial"), nombre, forma, concentracion, QStringLiteral("a.SelTip < 4")),
      TresCajas(QStringLiteral("Suministro NO Esencial"), nombre, forma, concentracion, QStringLiteral("a.SelTip > 3")),
      UnaCaja(QStringLiteral("Costo"), QStringLiteral("a.SelCos"), ModoCriterio::Costo)};
  d.columnaInicial = ColumnaBusquedaSel;
  d.recordarColumna = [](int indice) {
    if (indice >= 0) ColumnaBusquedaSel = indice;
  };

  // The sixth column is the cost read through LeerCostoSql and formatted by SQLite's printf with
  // two decimals, so receivers get text such as "3.50" for 3.5.
  d.seleccion = QStringLiteral("a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, printf('%.2f', ") +
                LeerCostoSql(QStringLiteral("a.SelCos")) + QStringLiteral(")");
  d.tablas = QStringLiteral("TblSeleccion AS a");
  d.uniones = {QStringLiteral("a.SelAct = 1")};
  if (clave == kInventario) {
    // Under the initial inventory only supplies whose stored cost is the text '0' are offered.
    d.uniones << QStringLiteral("a.SelCos = '0'");
  } else if (kBotiquines.contains(clave) || (clave == kDescargaInterna && ConsumoReal())) {
    // Listed once when any kit's ledger has a row of it, whatever the kit.
    d.uniones << QStringLiteral("EXISTS (SELECT 1 FROM TblMovimientoBot AS b WHERE b.SelId = a.SelId)");
  }
  // Ascending SelTip puts the essential types (below 4) before the non-essential ones, each sorted
  // by name, form and concentration.
  d.orden = QStringLiteral("a.SelTip, ") + OrdenEspanol({nombre, forma, concentracion});

  d.mensajeBusqueda = QStringLiteral("No hay suministros con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay suministros seleccionados.");

  d.titulos = {QStringLiteral("Id"),         QStringLiteral("Código"),
               QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
               QStringLiteral("Con./Unid."), QStringLiteral("C./Val.")};
  d.anchos = {0, 900, 6000, 3000, 2980, 900};

  // The branches are tried in order, so a key found in kConCosto never reaches the later ones;
  // "DisRepKar" is not in kConCosto and falls to kKardex.
  if (kConCosto.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorSuministro>(clave))
        r->CargarSuministro(f.Entero(0), f.Texto(1), Descripcion(f), f.Texto(5));
    };
  } else if (clave == kInventario) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorSuministroInventario>(clave))
        r->CargarSuministro(f.Entero(0), f.Texto(1), Descripcion(f));
    };
  } else if (kKardex.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorSuministroKardex>(clave))
        r->CargarSuministro(f.Entero(0), f.Texto(1), f.Texto(2), f.Texto(3), f.Texto(4), f.Texto(5));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacion>(clave)) r->CargarSuministro(f.Entero(0));
    };
  } else if (clave == kCorreccion) {
    d.devolver = [clave](const Fila& f) {
      // TipoEstablecimiento is read when the row is handed back, not when the list is built. Any
      // value other than "Original" or "Nuevo" returns without handing anything back.
      const QString subclave = TipoEstablecimiento;
      if (subclave != QLatin1String("Original") && subclave != QLatin1String("Nuevo")) return;
      auto* r = ReceptorDeClave<ReceptorSuministrosCorreccion>(clave);
      if (!r) return;
      if (subclave == QLatin1String("Original"))
        r->CargarSuministroOriginal(f.Entero(0), f.Texto(1), Descripcion(f), f.Texto(5));
      else
        r->CargarSuministroNuevo(f.Entero(0), f.Texto(1), Descripcion(f));
    };
  }

  d.supresion.preguntas = [](const Fila&) {
    return QList<Pregunta>{
        {QStringLiteral("¿Desea quitar este suministro de la lista de selección?"), QStringLiteral("Que")}};
  };
  // The refusal text from QuitarSeleccion, or its empty result, becomes the outcome of the
  // removal.
  d.supresion.escribir = [](const Fila& f) { return QuitarSeleccion(f.Entero(0)); };
  d.supresion.exito = QStringLiteral("El suministro se quitó correctamente.");
  d.supresion.ajustarControles = false;

  d.boton.nombre = QStringLiteral("CmdSeleccionar");
  d.boton.texto = QStringLiteral("&Seleccionar");
  d.boton.ayuda = QStringLiteral("Agregar suministros a la lista de selección.");
  d.boton.menu = QStringLiteral("MnuSum");
  d.boton.accion = [](FrmOtrLis& lista) {
    // With CodigoMenu 0 the list stays open and only the button is marked.
    if (CodigoMenu == 0) return lista.MarcarBoton();
    // The list closes first; the dialog reads the kind from CodigoMenu.
    lista.DescargarYLuego([] { AbrirVentanaModal(QStringLiteral("OtrSelSum")); });
  };
  return d;
}

}  // namespace listas

void MostrarListaSeleccion(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisSel"), listas::ListaSeleccion, padre);
}
