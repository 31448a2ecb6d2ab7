#include "listas/FrmOtrLisDoc.h"

#include <QDate>

#include "catalogos/FrmOtrLis.h"
#include "datos/Globales.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "listas/ConsultasDocumentos.h"
#include "interfaz/VisoresDocumento.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace listas {

const QString kTituloDocumentos = QStringLiteral("  Lista de Documentos de Referencia");

namespace {

// The totals row's blue (red 0, green 112, blue 192).
constexpr ColorVb kAzulTotales = 0xC07000;
// The code box's width; the name box takes the rest of the band.
constexpr int kAnchoCodigo = 1400;
// The window's width when the key is none of the modes: that of every
// mode's layout.
constexpr int kAnchoSinModo = 13800;

// The lots' expiry is measured from the first day of the current month.
QDate ReferenciaVencimiento() {
  const QDate hoy = QDate::currentDate();
  return QDate(hoy.year(), hoy.month(), 1);
}

// The popup's colour legend and double-click lines.
void TextosMenuModo(ModoDocumentos modo) {
  if (modo == ModoDocumentos::LotesFechasSaldo) {
    TextosMenu[3] = QStringLiteral("SeisColores");
    TextosMenu[4] = QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)");
    TextosMenu[5] = QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)");
    TextosMenu[6] = QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)");
    TextosMenu[7] = QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)");
    TextosMenu[8] = QStringLiteral("Rojo: (Vencido)");
    TextosMenu[9] = QStringLiteral("Azul: (Totales)");
    return;
  }
  TextosMenu[3] = QStringLiteral("UnColor");
  TextosMenu[4] = QStringLiteral("Azul: (Totales)");
  TextosMenu[11] = QStringLiteral("DobleClic");
  TextosMenu[12] = QStringLiteral("UnaColumna");
  TextosMenu[13] = QStringLiteral("Cualquiera");
}

// The double click: the document of the current row, when it is a
// numbered data row.
void AbrirDocumento(FrmOtrLis& ventana, const DisenoModo& diseno) {
  Grilla& g = *ventana.VfxLis;
  const int fila = g.Row();
  if (g.Rows() < 2 || fila < 1 || fila >= g.Rows()) return;
  if (LeerNumeroFlexible(g.TextMatrix(fila, 0)) <= 0 || diseno.columnaClave < 0 || diseno.visor.isEmpty()) return;
  const long long clave = qRound64(LeerNumeroFlexible(g.TextMatrix(fila, diseno.columnaClave)));
  if (diseno.visor == QLatin1String("OtrRre")) {
    // The viewer reads its document from IdRegistro; the list's own key
    // comes back when it closes.
    const long long guardado = IdRegistro;
    IdRegistro = clave;
    MostrarVisorModal(diseno.visor);
    IdRegistro = guardado;
    return;
  }
  MostrarMovimiento(diseno.visor, clave);
}

void DescribirModo(DescripcionLista& d, ModoDocumentos modo, const TraspasoDocumentos& t) {
  const DisenoModo diseno = Diseno(modo);
  d.columnas = diseno.items;
  d.columnaInicial = diseno.itemInicial;
  d.titulos = diseno.titulos;
  d.anchos = diseno.anchos;
  d.mensajeInicial = diseno.mensajeInicial;
  d.mensajeBusqueda = diseno.mensajeBusqueda;
  // A period that is no date or a source the mode does not list by: an
  // empty list where only "&Cancelar" works.
  d.sinConsulta = !ConsultaPosible(modo, t);
  d.consulta = [modo, t](const Busqueda* busqueda) {
    const auto consulta = ConsultaDocumentos(modo, t, busqueda);
    return consulta ? *consulta : ConsultaLista{QStringLiteral("SELECT 1 WHERE 0"), {}};
  };
  d.alLlenar = [modo, diseno](FrmOtrLis& ventana, bool) {
    Grilla& g = *ventana.VfxLis;
    if (modo == ModoDocumentos::LotesFechasSaldo)
      ColorearVencimientos(g, 3, ReferenciaVencimiento());
    else
      NumerarFilasGrilla(g, 0);
    if (diseno.columnaTotal >= 0) AgregarFilaTotales(g, diseno.columnaTotal);
  };
  if (!diseno.visor.isEmpty()) d.dobleClic = [diseno](FrmOtrLis& ventana) { AbrirDocumento(ventana, diseno); };
  d.textosMenuGrilla = [modo] { TextosMenuModo(modo); };
}

}  // namespace

void AgregarFilaTotales(Grilla& grilla, int columna) {
  grilla.AddItem();
  const int fila = grilla.Rows() - 1;
  grilla.SetTextMatrix(fila, columna, SumarColumnaGrillaTexto(grilla, columna));
  ResaltarFilaGrilla(grilla, fila, colores::Blanco);
  ColorearFilaGrilla(grilla, fila, kAzulTotales, true);
}

ListaDocumentos ListaDocumentosReferencia() {
  ListaDocumentos l;
  l.nombre = QStringLiteral("FrmOtrLisDoc");
  l.titulo = kTituloDocumentos;
  l.clave = [] { return ListaReferencia; };
  l.limite = 0;
  l.limpiarCargando = false;
  l.comun = [](DescripcionLista& d, const QString&) {
    const TraspasoDocumentos t = TraspasoDocumentos::Leer();
    d.cabecera = {{QStringLiteral("TxtCod"), t.textos[0], kAnchoCodigo}, {QStringLiteral("TxtNom"), t.textos[1], 0}};
    d.conAceptar = false;
    // Under a key that is none of the modes: no items, no query.
    d.titulos = {QString()};
    d.anchos = {kAnchoSinModo};
    // The row counter as it was when the list opened, for "&Cancelar".
    const int guardado = NumeroRegistros;
    d.alCancelar = [guardado] { NumeroRegistros = guardado; };
  };
  for (const auto& clave :
       {"ListaPacientesPorAtencionPeriodo", "ListaAtencionesPorPacienteMes", "ListaPacientesPorPrestacionMes",
        "ListaEntradasPorSuministroMes", "ListaRecetariosPorSuministroMes", "ListaPositivosPorSuministroMes",
        "ListaNegativosPorSuministroMes", "ListaLotesFechasSaldo", "ListaProveedorEntradas", "ListaProveedorPositivos",
        "ListaProveedorNegativos"}) {
    const ModoDocumentos modo = *ModoDeClave(QLatin1String(clave));
    l.modos.append({{QLatin1String(clave)}, [modo](DescripcionLista& d, const QString&) {
                      DescribirModo(d, modo, TraspasoDocumentos::Leer());
                    }});
  }
  return l;
}

}  // namespace listas

QWidget* CrearFrmOtrLisDoc() { return listas::CrearListaDocumentos(listas::ListaDocumentosReferencia()); }
