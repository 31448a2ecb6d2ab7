#include "administracion/Eliminaciones.h"

#include <QDateTime>

#include "administracion/BackUpSistema.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "listas/PiezasConsulta.h"

namespace eliminaciones {

namespace {

const QString kEliminacion = QStringLiteral("Eliminación");

// One Select of the list: the ledger rows of one kind of header, grouped by
// document.
QString SelectMovimientos(const QString& cabecera, const QString& clave, const QString& documento) {
  return QStringLiteral(
             "SELECT a.EntId, a.PosId, a.SalId, a.NegId, strftime('%d/%m/%Y', substr(a.MovFch, 1, 10)), b.MvsNom, "
             "b.MvsCla, b.MvsTip, b.MvsSgs, c.FinNom || ' ' || d.PrgSgs, %3, '0', Max(a.MovId) "
             "FROM TblMovimiento AS a "
             "JOIN TblMovimientos AS b ON a.MvsId = b.MvsId "
             "JOIN TblFinanciamiento AS c ON a.FinId = c.FinId "
             "JOIN TblProgramas AS d ON a.PrgId = d.PrgId "
             "JOIN %1 AS e ON a.%2 = e.%2 "
             "WHERE a.%2 > 0 AND a.MvsId <> 20 AND a.MvsId <> 33 AND a.MovFch >= ? AND a.MovFch < ? "
             "GROUP BY a.EntId, a.PosId, a.SalId, a.NegId, a.MovFch, b.MvsNom, b.MvsCla, b.MvsTip, b.MvsSgs, "
             "c.FinNom, d.PrgSgs, %3 ")
      .arg(cabecera, clave, documento);
}

// The first day of month `mes` of `anio`, as stored; month 13 is January of
// the next year.
QString PrimerDia(int anio, int mes) {
  return FormatearFechaSql(mes > 12 ? QDate(anio + 1, 1, 1) : QDate(anio, mes, 1));
}

// Whether a lot of the document (by its key column) has a later output.
bool ConSalidasPosteriores(const QString& columna, long long clave) {
  return ValorSql(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.%1 = ? AND EXISTS ("
                                 "SELECT 1 FROM TblMovimiento AS b WHERE b.LotId = a.LotId AND b.MovId > a.MovId "
                                 "AND b.EntId = 0 AND b.PosId = 0) LIMIT 1")
                      .arg(columna),
                  {clave})
      .isValid();
}

void Borrar(const QString& tabla, const QString& columna, long long clave) {
  EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, columna), {clave});
}

void Auditar(const QString& nombre, long long clave) {
  RegistrarModificacion(static_cast<int>(ObtenerNuevoIdModificacion()), nombre, kEliminacion, static_cast<int>(clave));
}

}  // namespace

Modo ModoDeClave(const QString& clave) {
  if (clave == kClaveVariable) return Modo::DistribucionVariable;
  if (clave == kClaveFijo) return Modo::DistribucionFijo;
  return Modo::Movimientos;
}

// ---- Stock documents ------------------------------------------------------------------------

QStringList TitulosMovimiento() {
  return {QStringLiteral("EntId"),          QStringLiteral("PosId"),
          QStringLiteral("SalId"),          QStringLiteral("NegId"),
          QStringLiteral("Fecha"),          QStringLiteral("Movimiento"),
          QStringLiteral("Sub-Movimiento"), QStringLiteral("Tipo de Movimiento"),
          QStringLiteral("Siglas"),         QStringLiteral("F. / Reposición"),
          QStringLiteral("Nº Doc."),        QStringLiteral("Sts")};
}

QList<int> AnchosMovimiento() { return {0, 0, 0, 0, 1000, 2200, 2800, 4450, 750, 2500, 1000, 0}; }

Periodo BuscarPeriodoEliminacion(int gestion, const Periodo& previo) {
  // The working year read as a range of dates, so that the date index serves.
  const QVariant maximo =
      ValorSql(QStringLiteral("SELECT Max(a.MovFch) FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ?"),
               {PrimerDia(gestion, 1), PrimerDia(gestion, 13)});
  if (maximo.isNull()) return previo;
  const int mes = QDate::fromString(maximo.toString().left(10), QStringLiteral("yyyy-MM-dd")).month();
  if (mes < 1) return previo;
  return Periodo{mes > 1 ? mes - 1 : mes, mes};
}

QString ConsultaMovimientos() {
  return SelectMovimientos(QStringLiteral("TblEntradas"), QStringLiteral("EntId"), QStringLiteral("e.EntDoc")) +
         QStringLiteral("UNION ALL ") +
         SelectMovimientos(QStringLiteral("TblPositivos"), QStringLiteral("PosId"), QStringLiteral("e.PosDoc")) +
         QStringLiteral("UNION ALL ") +
         SelectMovimientos(QStringLiteral("TblSalidas"), QStringLiteral("SalId"), QStringLiteral("e.SalDoc")) +
         QStringLiteral("UNION ALL ") +
         SelectMovimientos(QStringLiteral("TblNegativos"), QStringLiteral("NegId"), QStringLiteral("e.NegId")) +
         QStringLiteral("ORDER BY 13 DESC");
}

QVariantList ValoresMovimientos(int gestion, const Periodo& periodo) {
  const QString desde = PrimerDia(gestion, qMax(1, periodo.primero));
  // With no period found yet, nothing is listed.
  const QString hasta = periodo.ultimo < 1 ? desde : PrimerDia(gestion, periodo.ultimo + 1);
  QVariantList valores;
  for (int i = 0; i < 4; ++i) valores << desde << hasta;
  return valores;
}

Clase Documento::ClaseDocumento() const {
  const int mayores = (ent > 0) + (pos > 0) + (sal > 0) + (neg > 0);
  const int ceros = (ent == 0) + (pos == 0) + (sal == 0) + (neg == 0);
  if (mayores != 1 || ceros != 3) return Clase::Ninguna;
  if (ent > 0) return Clase::Entrada;
  if (pos > 0) return Clase::Positivo;
  if (sal > 0) return Clase::Salida;
  return Clase::Negativo;
}

long long Documento::Clave() const {
  switch (ClaseDocumento()) {
    case Clase::Entrada:
      return ent;
    case Clase::Positivo:
      return pos;
    case Clase::Salida:
      return sal;
    case Clase::Negativo:
      return neg;
    case Clase::Ninguna:
      break;
  }
  return 0;
}

bool BuscarEntradasConSalidas(long long entId) { return ConSalidasPosteriores(QStringLiteral("EntId"), entId); }
bool BuscarPositivosConSalidas(long long posId) { return ConSalidasPosteriores(QStringLiteral("PosId"), posId); }

QString RechazoMovimiento(const Documento& d) {
  const int mes = d.fecha.month();
  const QString nombreMes = listas::NombreMes(mes);
  if (ExisteInformeImm(mes, false)) {
    return QStringLiteral("Antes de eliminar el movimiento debe eliminar el (IMM) de ") + nombreMes +
           QStringLiteral(".");
  }
  if (ExisteInformeFopo(mes, false)) {
    return QStringLiteral("Antes de eliminar el movimiento debe eliminar el (REPES) de ") + nombreMes +
           QStringLiteral(".");
  }
  if (d.ClaseDocumento() == Clase::Entrada && BuscarEntradasConSalidas(d.ent)) {
    return QStringLiteral("La Entrada no puede eliminarse por que ya tiene salidas registradas.");
  }
  if (d.ClaseDocumento() == Clase::Positivo && BuscarPositivosConSalidas(d.pos)) {
    return QStringLiteral("El Ajuste Positivo no puede eliminarse por que ya tiene salidas registradas.");
  }
  return QString();
}

QString NombreAuditoria(Clase clase) {
  switch (clase) {
    case Clase::Entrada:
      return QStringLiteral("Entradas");
    case Clase::Positivo:
      return QStringLiteral("Ajustes Positivos");
    case Clase::Salida:
      return QStringLiteral("Salidas (Recetario/Recibo)");
    case Clase::Negativo:
      return QStringLiteral("Ajustes Negativos");
    case Clase::Ninguna:
      break;
  }
  return QString();
}

QString EliminarMovimiento(const Documento& d) {
  const Clase clase = d.ClaseDocumento();
  if (clase == Clase::Ninguna) return QStringLiteral("No hay movimientos para eliminar.");
  Transaccion t;
  // A report or a later output written since the user chose the row refuses
  // it here, with nothing written.
  const QString rechazo = RechazoMovimiento(d);
  if (!rechazo.isEmpty()) return rechazo;
  const long long clave = d.Clave();
  switch (clase) {
    case Clase::Entrada:
      Borrar(QStringLiteral("TblMovimiento"), QStringLiteral("EntId"), clave);
      Borrar(QStringLiteral("TblEntradas"), QStringLiteral("EntId"), clave);
      break;
    case Clase::Positivo:
      Borrar(QStringLiteral("TblMovimiento"), QStringLiteral("PosId"), clave);
      Borrar(QStringLiteral("TblPositivos"), QStringLiteral("PosId"), clave);
      break;
    case Clase::Salida:
      for (const char* tabla : {"TblMovimiento", "TblMovimientoBot", "TblRelSalPre", "TblRelSalDia", "TblSalidas"}) {
        Borrar(QString::fromLatin1(tabla), QStringLiteral("SalId"), clave);
      }
      break;
    case Clase::Negativo:
      for (const char* tabla : {"TblMovimiento", "TblMovimientoBot", "TblNegativos"}) {
        Borrar(QString::fromLatin1(tabla), QStringLiteral("NegId"), clave);
      }
      break;
    case Clase::Ninguna:
      break;
  }
  Auditar(NombreAuditoria(clase), clave);
  ActualizarEstadoLotes();
  RegistrarUltimoUso();
  t.Confirmar();
  return QString();
}

// ---- Kit distributions --------------------------------------------------------------------

QStringList TitulosDistribucion() {
  return {QStringLiteral("Nº"),       QStringLiteral("Nº Doc."),  QStringLiteral("F. / Reposición"),
          QStringLiteral("Programa"), QStringLiteral("Botiquín"), QStringLiteral("Representante"),
          QStringLiteral("Fecha")};
}

QList<int> AnchosDistribucion() { return {700, 1000, 2000, 2000, 3100, 4950, 1000}; }

QString ConsultaDistribucionVariable() {
  return QStringLiteral(
             "SELECT DISTINCT a.BotId, a.BotId, c.FinNom, d.PrgSgs, e.BqsNom, "
             "f.RepNom || ' ' || f.RepApe || ' ' || f.RepApm, strftime('%d/%m/%Y', substr(b.MvbFch, 1, 10)) "
             "FROM TblBotiquin AS a "
             "JOIN TblMovimientoBot AS b ON a.BotId = b.BotId "
             "JOIN TblFinanciamiento AS c ON b.FinId = c.FinId "
             "JOIN TblProgramas AS d ON b.PrgId = d.PrgId "
             "JOIN TblBotiquines AS e ON a.BqsId = e.BqsId "
             "JOIN TblRepresentantes AS f ON a.RepId = f.RepId "
             "WHERE a.BotId > 0 ORDER BY a.BotId DESC LIMIT %1")
      .arg(kMaximoDistribucionesVariables);
}

QString ConsultaDistribucionFijo() {
  return QStringLiteral(
      "SELECT a.DisId, a.DisId, b.FinNom, c.PrgSgs, d.BqsNom, e.RepNom || ' ' || e.RepApe || ' ' || e.RepApm, "
      "strftime('%d/%m/%Y', substr(a.DisFch, 1, 10)) "
      "FROM TblDistribuciones AS a "
      "JOIN TblFinanciamiento AS b ON a.FinId = b.FinId "
      "JOIN TblProgramas AS c ON a.PrgId = c.PrgId "
      "JOIN TblBotiquines AS d ON a.BqsId = d.BqsId "
      "JOIN TblRepresentantes AS e ON a.RepId = e.RepId "
      "ORDER BY a.DisId DESC");
}

QString RechazoDistribucionVariable(long long botId) {
  if (ExisteMovimientoBotiquinPosterior(static_cast<int>(botId), false)) {
    return QStringLiteral("No puede eliminar la distribución por que ya tiene movimientos posteriores registrados.");
  }
  return QString();
}

QString EliminarDistribucionVariable(long long botId) {
  Transaccion t;
  const QString rechazo = RechazoDistribucionVariable(botId);
  if (!rechazo.isEmpty()) return rechazo;
  Borrar(QStringLiteral("TblMovimientoBot"), QStringLiteral("BotId"), botId);
  Borrar(QStringLiteral("TblBotiquin"), QStringLiteral("BotId"), botId);
  Auditar(QStringLiteral("Distribución (Saldo Variable)"), botId);
  RegistrarUltimoUso();
  t.Confirmar();
  return QString();
}

void EliminarDistribucionFijo(long long disId) {
  Transaccion t;
  Borrar(QStringLiteral("TblDistribucion"), QStringLiteral("DisId"), disId);
  Borrar(QStringLiteral("TblDistribuciones"), QStringLiteral("DisId"), disId);
  Auditar(QStringLiteral("Distribución (Saldo Fijo)"), disId);
  RegistrarUltimoUso();
  t.Confirmar();
}

// ---- Before any deletion ------------------------------------------------------------------

QString RechazoSoloConsulta() { return MotivoSoloConsulta(QStringLiteral("La eliminación")); }

bool CopiaSeguridadEliminacion(FallaArchivo* falla, QString* ruta) {
  LiberarConexion();
  const QString viva = RutaBaseLocal();
  const QString destino = RutaSeguridadRestauracion(QDateTime::currentDateTime(), CodigoEstablecimiento);
  if (ruta) *ruta = destino;
  if (destino.isEmpty()) {
    *falla = {PasoArchivo::Copia, QStringLiteral("El código del establecimiento (") + CodigoEstablecimiento +
                                      QStringLiteral(") no puede formar parte del nombre de la copia de seguridad.")};
    return false;
  }
  return EscribirCopiaSeguridad(viva, destino, VersionArchivo(viva), falla);
}

}  // namespace eliminaciones
