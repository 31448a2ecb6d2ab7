// Times the exchange with the central server on a large generated facility
// (1,500 supplies, 1,000,000 ledger rows over three years, the monthly
// reports of every month) against a private mariadbd on this machine:
//
//  - the full balance synchronisation of every supply, as the status menu
//    runs it (the window included), the first time (new rows) and again
//    (updates): target 5 s;
//  - a month's days with their statuses from the server: target 1 s;
//  - one day's five sets collected from the live database: target 2 s;
//  - that day sent (header, lots, movements, counts, off-list items, users,
//    the status read back): target 3 s;
//  - a month's 1,500 report lines with their average consumption loaded:
//    target 1 s; and sent: target 2 s.
//
// The day and month sendings go to a new installation key on each run, so
// that every run writes a whole day or month. The answers are checked: the
// server holds one balance row per supply, each sent day closed with every
// movement row. Exit status 1 when a target is missed or an answer is
// wrong, 2 when the measurement cannot run (no mariadbd).
//
// Usage: bench_intercambio [movimientos]

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "apoyo/ServidorMariaDB.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "catalogos/FrmAdmAce.h"
#include "intercambio/EnvioDiario.h"
#include "intercambio/EnvioMensual.h"
#include "intercambio/Intercambio.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaSincronizacion.h"
#include "plataforma/Cuadros.h"

namespace {

int errores = 0;

void Verificar(bool ok, const QString& que) {
  if (!ok) {
    ++errores;
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(que));
  }
}

// The suppliers, receivers and patients of the documents behind the day's
// ledger rows, which the generator's plain headers leave out: the day's
// movements then carry their counterparts.
void DocumentosDelDia(const QDate& dia) {
  const QVariantList d{dia.toString("yyyy-MM-dd")};
  EjecutarSql("INSERT OR IGNORE INTO TblProveedores (ProId, ProNom) VALUES (1, 'DROGUERIA CENTRAL')");
  EjecutarSql("INSERT OR IGNORE INTO TblReceptores (RecId, RecNom) VALUES (1, 'HOSPITAL VECINO')");
  EjecutarSql(
      "UPDATE TblEntradas SET ProId = 1, EntDoc = 'FAC-' || EntId WHERE EntId IN "
      "(SELECT a.EntId FROM TblMovimiento AS a WHERE a.MovFch = ? AND a.EntId > 0)",
      d);
  EjecutarSql(
      "UPDATE TblPositivos SET ProId = 1, PosDoc = 'AJ-' || PosId WHERE PosId IN "
      "(SELECT a.PosId FROM TblMovimiento AS a WHERE a.MovFch = ? AND a.PosId > 0)",
      d);
  EjecutarSql(
      "UPDATE TblNegativos SET RecId = 1 WHERE NegId IN "
      "(SELECT a.NegId FROM TblMovimiento AS a WHERE a.MovFch = ? AND a.NegId > 0)",
      d);
  EjecutarSql(
      "UPDATE TblSalidas SET PacId = SalId % 1000 + 1, SalDoc = 'RR-' || SalId WHERE SalId IN "
      "(SELECT a.SalId FROM TblMovimiento AS a WHERE a.MovFch = ? AND a.SalId > 0)",
      d);
}

bool SincronizarTodo() {
  bool correcta = false;
  AbrirVentanaModal(
      QStringLiteral("OtrSin"), [](QWidget* v) { dynamic_cast<VentanaSincronizacion*>(v)->SincronizarTodo(true); },
      [&correcta](QWidget* v) { correcta = dynamic_cast<VentanaSincronizacion*>(v)->SincronizacionCorrecta(); });
  return correcta;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // No box may wait for a person: any one shown is an error of the run.
  plataforma::respuestas::Activar();

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());

  apoyo::ServidorMariaDB servidor;
  if (!apoyo::ServidorMariaDB::Instalado() || !servidor.Iniciar() || !servidor.CrearTablasCentrales()) {
    std::fprintf(stderr, "No se pudo iniciar mariadbd: %s\n", qPrintable(servidor.Error()));
    return 2;
  }
  servidor.EscribirAjustes();

  if (!AbrirBaseLocal()) return 2;
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  // A day of the working year, with its documents.
  const QDate dia(p.ultimoAnio, 6, 10);
  DocumentosDelDia(dia);
  CerrarConexion();

  CodigoEstablecimiento = QStringLiteral("200010");
  NombreEstablecimiento = QStringLiteral("CENTRO DE SALUD");
  TokenSistema = QStringLiteral("ABCD20250101120000EFGHIJKLM");
  VersionSistema = QStringLiteral("1.0.0");
  OpcionesEstablecimiento[5] = 1;
  OpcionActual = QStringLiteral("Mdi");
  servidor.EjecutarComoRoot(QStringLiteral("INSERT INTO TblPuntos (PunId, PunCod, PunPai, PunTip, PunNom, PunTok) "
                                           "VALUES (7, ?, 'BOL', 'C.S.', 'PRUEBA', ?)"),
                            {CodigoEstablecimiento, TokenSistema});
  // The keys the day and month sendings write to, one per run.
  for (int k = 101; k <= 120; ++k) {
    servidor.EjecutarComoRoot(QStringLiteral("INSERT INTO TblPuntos (PunId, PunCod, PunPai, PunTip, PunNom, PunTok) "
                                             "VALUES (?, 'OTRO', 'BOL', 'C.S.', 'MEDICION', 'NN')"),
                              {k});
  }
  RegistrarVentanasIntercambio();

  std::printf("Establecimiento: %d suministros, %d filas del kardex, %d años; día %s\n\n", p.suministros, p.movimientos,
              p.anios, qPrintable(dia.toString("dd/MM/yyyy")));

  std::vector<bench::Resultado> resultados;

  // The balances: new rows, then updates of the same rows.
  resultados.push_back(bench::Medir(QStringLiteral("sincronización completa (filas nuevas)"), 1, 5000,
                                    [&](int) { Verificar(SincronizarTodo(), QStringLiteral("sincronización")); }));
  resultados.push_back(bench::Medir(QStringLiteral("sincronización completa (actualización)"), 3, 5000,
                                    [&](int) { Verificar(SincronizarTodo(), QStringLiteral("sincronización")); }));
  const int conSaldo = servidor.ValorComoRoot(QStringLiteral("SELECT COUNT(*) FROM TblSaldos")).toInt();
  Verificar(
      conSaldo > p.suministros * 9 / 10 &&
          conSaldo == servidor.ValorComoRoot(QStringLiteral("SELECT COUNT(DISTINCT SelCod) FROM TblSaldos")).toInt(),
      QStringLiteral("una fila por suministro en TblSaldos (%1)").arg(conSaldo));

  // Half the month's days already on the server.
  for (int d = 1; d <= 31; d += 2) {
    servidor.EjecutarComoRoot(QStringLiteral("INSERT INTO TblInventarios (InvId, PunId, MosId, ModCod, InvFch, "
                                             "InvEnv, InvReg, InvAct) VALUES (0, 7, 3, 1, ?, NOW(), 10, 1)"),
                              {QDate(p.ultimoAnio, 6, 1).addDays(d - 1)});
  }
  int diasListados = 0;
  resultados.push_back(bench::Medir(QStringLiteral("días de un mes con su estado"), 5, 1000, [&](int) {
    AbrirBaseLocal();
    const QList<QDate> dias = DiasMovimiento(6, QDate(p.ultimoAnio, 7, 1));
    CerrarConexion();
    diasListados = int(dias.size());
    bool ok = ConectarServidorCentral();
    const long long punId = ok ? BuscarPuntoServidor(ok) : 0;
    for (const QDate& d : dias) {
      EstadoDiaServidor estado;
      ok = ok && LeerEstadoDiaServidor(punId, d, estado);
    }
    CerrarConexion();
    Verificar(ok && punId == 7, QStringLiteral("estados del mes"));
  }));
  Verificar(diasListados >= 28, QStringLiteral("días de junio listados: %1").arg(diasListados));

  DatosDia datos;
  resultados.push_back(bench::Medir(QStringLiteral("día reunido (cinco conjuntos)"), 5, 2000, [&](int) {
    AbrirBaseLocal();
    datos.saldosLote = CargarSaldosLote(dia);
    datos.movimientos = CargarMovimientosDia(dia);
    datos.registros = CargarRegistrosDia(dia);
    datos.suministrosFuera = CargarSuministrosFuera();
    datos.versiones = CargarVersionesUsuarios(VersionSistema, FrmAdmAce::kFechaPublicacion);
    CerrarConexion();
  }));
  std::printf("Día: %lld lotes con saldo, %lld movimientos, %lld cuentas\n", qlonglong(datos.saldosLote.size()),
              qlonglong(datos.movimientos.size()), qlonglong(datos.registros.size()));
  Verificar(datos.movimientos.size() > 100, QStringLiteral("movimientos del día: %1").arg(datos.movimientos.size()));

  long long punto = 100;
  resultados.push_back(bench::Medir(QStringLiteral("día enviado"), 5, 3000, [&](int) {
    ++punto;
    bool ok = ConectarServidorCentral();
    ok = ok && EnviarInventarioDiario(punto, dia, datos) == ResultadoEnvio::Enviado;
    ok = ok && EnviarSuministrosFuera(punto, datos.suministrosFuera) && EnviarVersionesUsuarios(punto, datos.versiones);
    EstadoDiaServidor estado;
    ok = ok && LeerEstadoDiaServidor(punto, dia, estado);
    CerrarConexion();
    Verificar(ok && estado.registros == datos.movimientos.size(), QStringLiteral("día enviado"));
  }));
  Verificar(servidor.ValorComoRoot(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE InvId IN "
                                                  "(SELECT InvId FROM TblInventarios WHERE PunId = ?)"),
                                   {punto})
                    .toLongLong() == datos.movimientos.size(),
            QStringLiteral("movimientos del día en el servidor"));

  QList<LineaMensual> lineas;
  resultados.push_back(bench::Medir(QStringLiteral("mes cargado con su consumo promedio"), 5, 1000, [&](int) {
    AbrirBaseLocal();
    lineas = LeerLineasIMM(p.ultimoAnio, 5);
    CalcularIndicadoresMensual(lineas);
    CerrarConexion();
  }));
  Verificar(lineas.size() == p.suministros, QStringLiteral("líneas del mes: %1").arg(lineas.size()));
  resultados.push_back(bench::Medir(QStringLiteral("mes enviado"), 5, 2000, [&](int) {
    ++punto;
    bool ok = ConectarServidorCentral();
    ok = ok && EnviarInformeMensual(punto, MesImm{p.ultimoAnio, QStringLiteral("mayo"), 5}, lineas) ==
                   ResultadoEnvio::Enviado;
    CerrarConexion();
    Verificar(ok, QStringLiteral("mes enviado"));
  }));

  Verificar(plataforma::respuestas::Mostrados().isEmpty(),
            QStringLiteral("cuadros mostrados: %1").arg(plataforma::respuestas::Mostrados().size()));
  servidor.Detener();
  const int salida = bench::InformarResultados(resultados, 42, errores);
  return salida;
}
