#include "administracion/MovimientoPrograma.h"

#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"

namespace {

// The source whose rows belong to a programme (P).
constexpr int kFuenteProgramas = 2;

// The tables whose rows follow the programme, in the order they are
// rewritten; `porFuente`: only the rows of source P (the report headers
// have no source). The two ledgers (between the diagnoses and the output
// documents) go with their kept sums through CambiarProgramaLibros.
struct TablaPrograma {
  const char* tabla;
  bool porFuente;
};
constexpr TablaPrograma kTablasAntesLibros[] = {{"TblCPPs", false}, {"TblIMPs", false}, {"TblDiagnosticos", true}};
constexpr TablaPrograma kTablasDespuesLibros[] = {{"TblSalidas", true}, {"TblDistribuciones", true}};

void CambiarPrograma(const TablaPrograma& t, int origen, int destino) {
  QString sql = QStringLiteral("UPDATE %1 SET PrgId = ? WHERE PrgId = ?").arg(QLatin1String(t.tabla));
  QVariantList valores{destino, origen};
  if (t.porFuente) {
    sql += QStringLiteral(" AND FinId = ?");
    valores << kFuenteProgramas;
  }
  EjecutarSql(sql, valores);
}

QString ArchivoSeguridad(const QString& nombre) {
  return NombreSeguridadValido(nombre) ? CarpetaSeguridad() + QLatin1Char('/') + nombre : QString();
}

bool NombresValidos(const ProgramaSalud& origen, const ProgramaSalud& destino) {
  return !RutaCopiaSeguridadMover(origen.sigla, CodigoEstablecimiento).isEmpty() &&
         NombreSeguridadValido(NombreBackUpMover(origen.sigla, destino.sigla, CodigoEstablecimiento));
}

// The move changes rows spread over the whole ledger, so nearly every page
// of it: with SQLite's small default cache the changed pages would be
// written out and read again many times before the end of the transaction.
// The cache is made large enough for the move, and set back after it.
class CacheMovimiento {
 public:
  CacheMovimiento() : anterior_(ValorSql(QStringLiteral("PRAGMA cache_size")).toLongLong()) {
    EjecutarSql(QStringLiteral("PRAGMA cache_size = -%1").arg(kKibibytes));
  }
  ~CacheMovimiento() {
    try {
      EjecutarSql(QStringLiteral("PRAGMA cache_size = %1").arg(anterior_));
    } catch (const ErrorBaseDatos&) {
      // The connection keeps the larger cache until it closes.
    }
  }
  CacheMovimiento(const CacheMovimiento&) = delete;
  CacheMovimiento& operator=(const CacheMovimiento&) = delete;

 private:
  static constexpr int kKibibytes = 512 * 1024;
  long long anterior_;
};

// The balance checks, run before the questions and again inside the move.
MotivoMovimiento RevisarSaldos(const ProgramaSalud& origen, const ProgramaSalud& destino) {
  if (!ExisteSaldoPrograma(origen.id, false)) return MotivoMovimiento::OrigenSinSaldo;
  if (ExisteSaldoPrograma(destino.id, false)) return MotivoMovimiento::DestinoConSaldo;
  return MotivoMovimiento::Ninguno;
}

}  // namespace

MotivoMovimiento RevisarMovimientoPrograma(const ProgramaSalud& origen, const ProgramaSalud& destino) {
  if (origen.sigla == destino.sigla || origen.id == destino.id) return MotivoMovimiento::MismoPrograma;
  if (!NombresValidos(origen, destino)) return MotivoMovimiento::NombreInvalido;
  return RevisarSaldos(origen, destino);
}

// ---- The backup before moving ---------------------------------------------------------------

QString NombreBackUpMover(const QString& origen, const QString& destino, const QString& codigo) {
  return QStringLiteral("AntesMoverInformacion_") + origen + QLatin1Char('-') + destino + QStringLiteral("_ES-") +
         codigo;
}

QString RutaCopiaSeguridadMover(const QString& origen, const QString& codigo) {
  return ArchivoSeguridad(QStringLiteral("AntesMoverInformacion") + origen + QStringLiteral("_ES-") + codigo +
                          QStringLiteral(".tlv"));
}

BackUpObligatorio BackUpAntesMover(const ProgramaSalud& origen, const ProgramaSalud& destino) {
  BackUpObligatorio b;
  b.propuesto = NombreBackUpMover(origen.sigla, destino.sigla, CodigoEstablecimiento);
  b.seguridad =
      NombresValidos(origen, destino) ? RutaCopiaSeguridadMover(origen.sigla, CodigoEstablecimiento) : QString();
  b.nombreInvalido = QStringLiteral("No se puede mover información: las siglas de los programas de salud (") +
                     origen.sigla + QStringLiteral(", ") + destino.sigla +
                     QStringLiteral(") y el código del establecimiento (") + CodigoEstablecimiento +
                     QStringLiteral(") forman el nombre del Back Up y no pueden contener \"/\", \"\\\" ni \"..\".");
  b.lineaReemplazo = QStringLiteral("(%1).");
  b.accion = QStringLiteral("mover información");
  b.sinCambio = QStringLiteral("No se movió ninguna información.");
  b.exito = QStringLiteral("El Back Up antes de mover información se guardó correctamente.");
  return b;
}

// ---- The move --------------------------------------------------------------------------------

ResultadoMovimiento MoverPrograma(const ProgramaSalud& origen, const ProgramaSalud& destino, MotivoMovimiento* motivo) {
  CacheMovimiento cache;
  Transaccion transaccion;
  const MotivoMovimiento revision =
      origen.id == destino.id ? MotivoMovimiento::MismoPrograma : RevisarSaldos(origen, destino);
  if (motivo) *motivo = revision;
  if (revision != MotivoMovimiento::Ninguno) return ResultadoMovimiento::Rechazado;
  for (const TablaPrograma& t : kTablasAntesLibros) CambiarPrograma(t, origen.id, destino.id);
  CambiarProgramaLibros(ConexionActiva, kFuenteProgramas, origen.id, destino.id);
  for (const TablaPrograma& t : kTablasDespuesLibros) CambiarPrograma(t, origen.id, destino.id);
  RegistrarModificacion(
      static_cast<int>(ObtenerNuevoIdModificacion()), QStringLiteral("Mover Programa de Salud"),
      QStringLiteral("(") + origen.sigla + QStringLiteral(") a (") + destino.sigla + QStringLiteral(")"), origen.id);
  EjecutarSql(QStringLiteral("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgId = ?"), {origen.id});
  transaccion.Confirmar();
  return ResultadoMovimiento::Movido;
}
