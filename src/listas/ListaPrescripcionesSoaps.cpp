#include "listas/ListaPrescripcionesSoaps.h"

#include <QWidget>

#include "catalogos/FrmOtrLis.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/PiezasConsulta.h"
#include "plataforma/Grilla.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisSoa");

// The financing sources of the three keys.
constexpr int kFuenteSeguro = 1;
constexpr int kFuentePrograma = 2;
constexpr int kFuenteVoluntario = 3;

// The type codes' names, code 1 first.
const QStringList kTiposReceta{QStringLiteral("AMB"), QStringLiteral("INT"), QStringLiteral("ODO"),
                               QStringLiteral("ESP")};

// The statements of a delete, in order; the patient row stays.
const char* const kTablasEliminadas[] = {"TblPrestaciones", "TblSuministros", "TblReceta"};

}  // namespace

QString NombreTipoReceta(const QString& codigo) {
  bool numero = false;
  const int tipo = codigo.trimmed().toInt(&numero);
  return numero && tipo >= 1 && tipo <= kTiposReceta.size() ? kTiposReceta.at(tipo - 1) : codigo;
}

namespace {

// The R/R window open under the key; nullptr (after saying so) when none is.
FrmUsoRre* VentanaReceta(const QString& clave) {
  auto* ventana = dynamic_cast<FrmUsoRre*>(VentanaAbierta(clave));
  if (!ventana) AvisarSinReceptor(clave, "FrmUsoRre");
  return ventana;
}

void DescribirSoaps(DescripcionLista& d, const QString& clave) {
  // "Nº Doc." by the number typed (by its beginning while searching as he
  // types); an empty stored number matches nothing, so an empty box finds
  // nothing either.
  d.columnas = {{QStringLiteral("Nº Doc."),
                 Cajas::Una,
                 {{QStringLiteral("NULLIF(a.RecNro, '')"), ModoCriterio::Costo, -1}},
                 QString()},
                UnaCaja(QStringLiteral("Otro Reg."), QStringLiteral("b.PacOtr")),
                // The first name only, although the grid shows the whole name.
                UnaCaja(QStringLiteral("Paciente"), QStringLiteral("b.PacNom"))};
  d.columnaInicial = 0;
  d.titulo = QStringLiteral("Lista de Prescripciones (SOAPS)");
  d.seleccion = QStringLiteral("a.RecId, a.RecNro, a.RecTip, b.PacOtr, a.RecAte, ") +
                NombreCompleto(QStringLiteral("b"), QStringLiteral("Pac"));
  d.tablas = QStringLiteral("TblReceta AS a, TblPacientes AS b");
  d.uniones = {QStringLiteral("a.RecId = b.RecId")};
  if (clave == kSoaSeguro)
    d.filtro = {{QStringLiteral("a.FinId = ?")}, {kFuenteSeguro}};
  else if (clave == kSoaPrograma)
    d.filtro = {{QStringLiteral("a.FinId = ?"), QStringLiteral("a.PrgSgs = ?")}, {kFuentePrograma, NombrePrograma}};
  else
    d.filtro = {{QStringLiteral("a.FinId = ?")}, {kFuenteVoluntario}};
  d.orden = QStringLiteral("a.RecId ASC");
  d.mensajeInicial = QStringLiteral("No hay prescripciones (SOAPS) registradas.");
  d.mensajeBusqueda = QStringLiteral("No hay prescripciones (SOAPS) con esa búsqueda.");
  d.titulos = {QStringLiteral("Id"),        QStringLiteral("Nº Doc."),    QStringLiteral("Tipo"),
               QStringLiteral("Otro Reg."), QStringLiteral("Fecha Ate."), QStringLiteral("Paciente")};
  d.anchos = {0, 1000, 680, 1000, 1000, 3000};
  // Every fill shows the type codes by their names.
  d.alLlenar = [](FrmOtrLis& lista, bool) { MostrarTiposReceta(*lista.VfxLis); };
  d.devolver = [clave](const Fila& f) {
    if (FrmUsoRre* ventana = VentanaReceta(clave)) ventana->ConfigurarRecetaSoaps(f.Entero(columnas_soaps::kId));
  };
  // "&Cancelar" leaves a blank R/R (Escape leaves the window as it was).
  d.alCancelar = [clave] {
    if (FrmUsoRre* ventana = VentanaReceta(clave)) ventana->ConfigurarReceta();
  };
  d.supresion.preguntas = [](const Fila& f) {
    const QString numero = f.Texto(columnas_soaps::kDocumento) + QStringLiteral("?");
    return QList<Pregunta>{
        {QStringLiteral("¿Desea eliminar la prescripción (SOAPS) Nº ") + numero, QStringLiteral("Que")},
        {QStringLiteral("¿Esta totalmente seguro que desea eliminar la prescripción (SOAPS) Nº ") + numero,
         QStringLiteral("Exc")}};
  };
  d.supresion.escribir = [](const Fila& f) {
    EliminarPrescripcionSoaps(f.Entero(columnas_soaps::kId));
    return QString();
  };
  d.supresion.exito = QStringLiteral("La prescripción (SOAPS) se eliminó correctamente.");
}

}  // namespace

void MostrarTiposReceta(Grilla& grilla) {
  for (int fila = 1; fila < grilla.Rows(); ++fila)
    grilla.SetTextMatrix(fila, columnas_soaps::kTipo, NombreTipoReceta(grilla.TextMatrix(fila, columnas_soaps::kTipo)));
}

ListaDocumentos ListaPrescripcionesSoaps() {
  ListaDocumentos l;
  l.nombre = kNombre;
  l.titulo = QStringLiteral("Lista de Prescripciones (SOAPS)");
  l.base = BaseLista::Prescripcion;
  l.limite = 0;
  // The R/R window's own flag is not this list's to clear.
  l.limpiarCargando = false;
  l.comun = [](DescripcionLista& d, const QString&) {
    // Its grid menu has no export line.
    d.exportar = false;
  };
  l.modos = {{{kSoaSeguro, kSoaPrograma, kSoaVoluntario}, DescribirSoaps}};
  return l;
}

void EliminarPrescripcionSoaps(long long recId) {
  Transaccion t;
  for (const char* tabla : kTablasEliminadas)
    EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE RecId = ?").arg(QLatin1String(tabla)), {recId});
  t.Confirmar();
}

}  // namespace listas
