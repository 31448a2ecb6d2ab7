/*
 * Saves a fixed-balance kit list and gives the number a new list takes. GuardarListaSaldoFijo
 * opens one transaction, checks again that the number is still free, then writes the header row,
 * one line row per list line and the last-use stamp, and commits only when all of them succeeded.
 * The number is taken earlier at "&Nuevo" from the highest DisId, so the save has to check it
 * again.
 */
#include "distribucion/ListasSaldoFijo.h"

#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace distribucion {

long long ObtenerNuevoIdDistribucion() {
  // ObtenerUltimoId leaves its result in the global UltimoId, so the return reads that global
  // right after the call; another ObtenerUltimoId in between would change it.
  ObtenerUltimoId(QStringLiteral("SELECT a.DisId AS Id FROM TblDistribuciones AS a ORDER BY 1 DESC"));
  return UltimoId + 1;
}

bool ExisteDistribucion(long long numero) {
  // Whether a value came back is the test, not the value 1 itself.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblDistribuciones WHERE DisId = ?"), {numero}).isValid();
}

QString MensajeNumeroOcupado(long long numero) {
  // Lines are separated by a bare carriage return, and two of them after the title leave an empty
  // line.
  const QString cr = QStringLiteral("\r");
  return QStringLiteral("¡El registro Nº %1 ya fue guardado!").arg(numero) + cr + cr +
         QStringLiteral(
             "No podrá guardar este registro, posiblemente esta utilizando múltiples sistemas abiertos "
             "que podrían generar datos duplicados.") +
         cr + QStringLiteral("Por favor cancele la ventana y vuelva a intentarlo.");
}

namespace {

// Only the decimal comma is replaced: a cost "1,5" is stored "1.5".
QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

void RegistrarDistribucion(const ListaSaldoFijo& l) {
  InsertarFila(QStringLiteral("TblDistribuciones"),
               {{QStringLiteral("DisId"), l.numero},
                {QStringLiteral("FinId"), l.fuente},
                {QStringLiteral("PrgId"), l.fuente == kFuenteProgramas ? l.programa : 0},
                {QStringLiteral("BqsId"), l.botiquin},
                {QStringLiteral("RepId"), l.representante},
                {QStringLiteral("DisRev"), FormatearFechaSql(l.revision)},
                {QStringLiteral("DisFch"), FormatearFechaSql(l.fecha)},
                {QStringLiteral("DisObs"), l.observacion.isEmpty() ? QStringLiteral("0") : l.observacion}});
}

void RegistrarLineasDistribucion(const ListaSaldoFijo& l) {
  // One row per line, in list order, all under the header's DisId. An empty list writes the header
  // only.
  for (const LineaSaldoFijo& linea : l.lineas) {
    InsertarFila(QStringLiteral("TblDistribucion"), {{QStringLiteral("DisId"), l.numero},
                                                     {QStringLiteral("SelId"), linea.suministro},
                                                     {QStringLiteral("DisCan"), linea.cantidad},
                                                     {QStringLiteral("DisCos"), ConPunto(linea.costo)}});
  }
}

}  // namespace

ResultadoGuardado GuardarListaSaldoFijo(const ListaSaldoFijo& lista) {
  // Nothing is kept unless Confirmar is reached, so a throw from any insert or from the stamp
  // leaves no partial list.
  Transaccion transaccion;
  // The number was taken at "&Nuevo": another copy of the program may have
  // saved it since.
  if (ExisteDistribucion(lista.numero)) return ResultadoGuardado::NumeroOcupado;
  // The header goes before the lines, which carry its DisId.
  RegistrarDistribucion(lista);
  RegistrarLineasDistribucion(lista);
  // The stamp is inside the same transaction, so it is recorded only together with the list.
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return ResultadoGuardado::Guardado;
}

}  // namespace distribucion
