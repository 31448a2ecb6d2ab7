// Times the configuration window's corrections and the balance control on a
// large generated facility, at each size of GeneracionBase.h: the transfer of the supply with most ledger
// rows to a supply without any, the grouping of a patient with 200
// documents (each under 1 s), the move of the programme with most ledger
// rows to a new programme (within kFactorMover times its own ledger UPDATE
// alone, the two timed in alternation over five rounds; the safety copy and the backup before the move timed apart beside
// a plain file copy), the balance control's "&Nuevo"
// read (under 1 s, the bare SQL of the same figures its baseline, beside the
// sum over the whole ledger it replaced) and its save of 1,500 lines (under
// 300 ms). A count over the whole ledger is given as the machine's own pace,
// and the move's own ledger UPDATE alone, on the backup before it, as its
// floor and baseline; the
// move is also given in parts (its ledger UPDATE, the carry-over of the kept
// monthly sums, the commit, the rest), from SQLite's own statement times.
// Exit status 1 when a target is missed.
//
// Usage: bench_admin_configuracion [movimientos[/años]]   (BENCH_TAMANOS too)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "TrazaSentencias.h"
#include "administracion/HerramientaSaldos.h"
#include "administracion/CorreccionDatos.h"
#include "administracion/MovimientoPrograma.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The time SQLite spent running the statements of the live connection while
// it is installed, by part of the programme move (SQLite gives each
// statement's time in whole milliseconds).
// The move's goal against its floor, the ledger UPDATE alone with its
// commit: the move changes the same ledger rows and, in the same
// transaction, the kits' ledger, the kept balances and monthly sums of the
// programme (rows spread over their whole tables, as the ledger's are), its
// output documents, distributions, diagnoses and report headers, and
// commits them all at once: about twice the floor's pages written and
// flushed, with room for the checks of balances around it. The floor alone
// passes 1 s at 3M rows, so no fixed time can be the goal at every size.
constexpr double kFactorMover = 2.5;

// The parts of the programme move, from the statements of the live
// connection while it is installed.
struct PartesMovimiento {
  double libro = 0, sumasMes = 0, confirmacion = 0;
  bench::TrazaSentencias traza{ManejadorSqlite(ConexionActiva), [this](const char* sql, double ms) {
                                 if (std::strncmp(sql, "UPDATE TblMovimiento ", 21) == 0) {
                                   libro += ms;
                                 } else if (std::strstr(sql, "TblKardexMes")) {
                                   sumasMes += ms;
                                 } else if (std::strncmp(sql, "COMMIT", 6) == 0) {
                                   confirmacion += ms;
                                 }
                               }};
};

int MedirTamano(const bench::Tamano& tamano) {
  QTemporaryDir carpeta;
  bench::ParametrosEstablecimiento p;
  bench::AplicarTamano(p, tamano);
  if (!bench::PrepararBaseGenerada(carpeta, p)) return 2;
  const QString n = bench::NombreTamano(tamano);
  std::vector<bench::Resultado> resultados;
  int fuera = 0;
  VersionDatos = static_cast<int>(ValorSql(QStringLiteral("SELECT MAX(AdmVer) FROM TblAdministrativos")).toInt());

  // The balance control's read at "&Nuevo", into the grid, and the bare SQL.
  Grilla grilla;
  resultados.push_back(bench::Medir("Control de saldos: Nuevo " + n, 3, 1000, [&](int) {
    LimpiarGrilla(grilla, true);
    TitularGrilla(grilla, 9, {});
    ObtenerNumeroControl();
    CargarGrilla(grilla, ConsultaSaldosSistema(), 7, QString(), false);
  }));
  {
    QElapsedTimer t;
    t.start();
    QSqlQuery q = EjecutarSql(ConsultaSaldosSistema());
    int filas = 0;
    while (q.next()) ++filas;
    resultados.back().baseMs = Ms(t);
    // The same figures summed over the whole ledger, as the grid read them
    // before the kept balances.
    t.start();
    q = EjecutarSql(QStringLiteral("SELECT b.SelId, printf('%.2f', AVG(") + LeerCostoSql(QStringLiteral("c.LotCos")) +
                    QStringLiteral(")), ") + SumaSaldoMovimiento() +
                    QStringLiteral(" FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c WHERE a.SelId = b.SelId "
                                   "AND a.LotId = c.LotId AND b.SelId > 0 AND b.SelAct = 1 GROUP BY b.SelId"));
    while (q.next()) ++filas;
    bench::Referencia("SQL de saldos sumando el libro entero " + n, Ms(t));
    t.start();
    const long long contadas =
        ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE MovEnt >= 0")).toLongLong();
    const double conteo = Ms(t);
    bench::Referencia(QStringLiteral("Conteo del libro entero (%1 filas) ").arg(contadas) + n, conteo);
  }

  // Its save of 1,500 lines.
  QList<LineaSaldo> lineas;
  for (int i = 1; i <= 1500; ++i) lineas.append({i, QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("2.50")});
  CabeceraSaldos cabecera{
      kControlPersonal, QStringLiteral("Regularización personal (Debidamente respaldada)"), 1, 0, QDate(2025, 5, 5),
      QString()};
  resultados.push_back(bench::Medir("Control de saldos: guardar 1.500 líneas " + n, 5, 300, [&](int) {
    long long numero = 0;
    GuardarControlSaldos(cabecera, lineas, &numero);
  }));

  // The transfer of the supply with most ledger rows to a new supply.
  const long long origen =
      ValorSql(QStringLiteral("SELECT SelId FROM TblMovimiento GROUP BY SelId ORDER BY COUNT(*) DESC LIMIT 1"))
          .toLongLong();
  const long long destino = ValorSql(QStringLiteral("SELECT MAX(SelId) + 1 FROM TblSeleccion")).toLongLong();
  EjecutarSql(QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelAct) "
                             "SELECT ?, SelTip, 'NUEVO', 'NUEVO', '0', 1 FROM TblSeleccion WHERE SelId = ?"),
              {destino, origen});
  // The safety copy apart, beside a plain copy of the file, its baseline
  // and the backup's before the move.
  CerrarConexion();
  double cp = 0;
  {
    QElapsedTimer t;
    t.start();
    QFile::copy(RutaBaseLocal(), carpeta.path() + QStringLiteral("/copia.db"));
    cp = Ms(t);
    t.start();
    FallaArchivo falla;
    const bool ok = CopiaSeguridadCorreccion(
        RutaSeguridadCorreccion(QStringLiteral("Transferir"), origen, destino, QDateTime::currentDateTime()), &falla);
    bench::Referencia(QStringLiteral("copia de seguridad %1 ").arg(ok ? "" : "(FALLÓ)") + n, Ms(t), "ms", cp);
  }
  AbrirBaseLocal();
  {
    QElapsedTimer t;
    t.start();
    const bool hecho = TransferirMovimientos(origen, destino, QStringLiteral("1.50")) == ResultadoCorreccion::Hecho;
    if (!bench::Cifra("Transferir el suministro con más movimientos " + n, hecho ? Ms(t) : 1e9, 1000)) ++fuera;
  }

  // The grouping of a patient with 200 documents.
  const long long duplicado =
      ValorSql(QStringLiteral("SELECT MAX(PacId) FROM TblPacientes WHERE PacAct = 1")).toLongLong();
  const long long original =
      ValorSql(QStringLiteral("SELECT MIN(PacId) FROM TblPacientes WHERE PacAct = 1 AND PacId > 0")).toLongLong();
  long long salida = ValorSql(QStringLiteral("SELECT COALESCE(MAX(SalId), 0) FROM TblSalidas")).toLongLong();
  {
    Transaccion tr;
    for (int i = 0; i < 200; ++i) {
      EjecutarSql(QStringLiteral("INSERT INTO TblSalidas (SalId, SalTip, PacId) VALUES (?, 30, ?)"),
                  {++salida, duplicado});
    }
    tr.Confirmar();
  }
  {
    QElapsedTimer t;
    t.start();
    const bool hecho = AgruparAtenciones(original, duplicado) == ResultadoCorreccion::Hecho;
    if (!bench::Cifra("Agrupar un paciente con 200 documentos " + n, hecho ? Ms(t) : 1e9, 1000)) ++fuera;
  }

  // The move of the programme with most ledger rows to a new programme.
  const int programa = ValorSql(QStringLiteral("SELECT PrgId FROM TblMovimiento WHERE FinId = 2 GROUP BY PrgId "
                                               "ORDER BY COUNT(*) DESC LIMIT 1"))
                           .toInt();
  const long long filasPrograma =
      ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE FinId = 2 AND PrgId = ?"), {programa})
          .toLongLong();
  const ProgramaSalud origenPrograma{
      programa, ValorSql(QStringLiteral("SELECT PrgSgs FROM TblProgramas WHERE PrgId = ?"), {programa}).toString()};
  // A new programme for every round's move: each round moves the same rows
  // on, from the programme the previous round left them in.
  const int primerDestino = ValorSql(QStringLiteral("SELECT MAX(PrgId) + 1 FROM TblProgramas")).toInt();
  auto programaNuevo = [&](int ronda) {
    return ProgramaSalud{primerDestino + ronda, QStringLiteral("NUEVO%1").arg(ronda)};
  };
  const int rondas = bench::Veces(5);
  for (int i = 0; i < rondas; ++i) {
    const ProgramaSalud nuevo = programaNuevo(i);
    EjecutarSql(
        QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, 2, 1)"),
        {nuevo.id, nuevo.sigla, nuevo.sigla});
  }
  // The backup before it apart: compaction, safety copy and chosen file.
  CerrarConexion();
  {
    QElapsedTimer t;
    t.start();
    QString porque;
    const QString que = EscribirBackUpCierre(RutaCopiaSeguridadMover(origenPrograma.sigla, CodigoEstablecimiento),
                                             carpeta.path() + QStringLiteral("/AntesMover.tlv"), &porque);
    bench::Referencia(QStringLiteral("Back Up antes de mover %1").arg(que.isEmpty() ? "" : "(FALLÓ) ") + n, Ms(t), "ms",
                      cp);
  }
  // The move and its floor, its one ledger UPDATE alone (triggers aside,
  // the same large cache, committed) on the backup made before it, a copy
  // of the same pages, in alternation (bench::Alternar): round i moves the
  // rows from the programme round i - 1 left them in to programme i, and
  // the floor moves them as far on its copy. The parts of the move are
  // those of its median round.
  struct Partes {
    double mover, libro, sumasMes, confirmacion;
  };
  std::vector<Partes> partesRondas;
  bool movidas = true;
  const bench::Par par = bench::ResultadosPar(
      QStringLiteral("Mover el programa con más movimientos (%1 filas) ").arg(filasPrograma) + n, 1e9,
      QStringLiteral("Mover: el UPDATE del kardex solo ") + n,
      bench::Alternar(
          rondas,
          [&](int i) {
            AbrirBaseLocal();
            const ProgramaSalud desde = i == 0 ? origenPrograma : programaNuevo(i - 1);
            double ms = 0;
            {
              // Its statements' times, taken off the connection before it
              // closes.
              PartesMovimiento partes;
              QElapsedTimer t;
              t.start();
              const bool movido = MoverPrograma(desde, programaNuevo(i)) == ResultadoMovimiento::Movido;
              ms = Ms(t);
              if (!movido) movidas = false;
              partesRondas.push_back({ms, partes.libro, partes.sumasMes, partes.confirmacion});
            }
            CerrarConexion();
            return ms;
          },
          [&](int i) {
            QSqlDatabase copia = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("referencia"));
            copia.setDatabaseName(carpeta.path() + QStringLiteral("/AntesMover.tlv"));
            double ms = 1e9;
            if (copia.open()) {
              QSqlQuery q(copia);
              q.exec(QStringLiteral("PRAGMA cache_size = -524288"));
              QElapsedTimer t;
              t.start();
              bool ok = q.exec(QStringLiteral("BEGIN")) &&
                        q.exec(QStringLiteral("DROP TRIGGER IF EXISTS TrgMovimientoCambio")) &&
                        q.prepare(QStringLiteral("UPDATE TblMovimiento SET PrgId = ? WHERE FinId = 2 AND PrgId = ?"));
              q.addBindValue(programaNuevo(i).id);
              q.addBindValue(i == 0 ? origenPrograma.id : programaNuevo(i - 1).id);
              ok = ok && q.exec() && q.numRowsAffected() == filasPrograma && q.exec(QStringLiteral("COMMIT"));
              if (ok) ms = Ms(t);
              q.finish();
              copia.close();
            }
            copia = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("referencia"));
            if (ms >= 1e9) movidas = false;
            return ms;
          }));
  AbrirBaseLocal();
  bench::Resultado mover = par.figura;
  if (!movidas) mover.medianaMs = 1e9;
  mover.objetivoMs = kFactorMover * par.base.medianaMs;
  if (!bench::Cifra(mover.nombre, mover.medianaMs, mover.objetivoMs, "ms", par.base.medianaMs)) ++fuera;
  std::sort(partesRondas.begin(), partesRondas.end(),
            [](const Partes& a, const Partes& b) { return a.mover < b.mover; });
  const Partes& mediana = partesRondas[partesRondas.size() / 2];
  const double libro = mediana.libro, sumasMes = mediana.sumasMes, confirmacion = mediana.confirmacion;
  bench::Referencia("Mover, de ello: el UPDATE del kardex " + n, libro);
  bench::Referencia("Mover, de ello: las sumas mensuales guardadas " + n, sumasMes);
  bench::Referencia("Mover, de ello: el COMMIT " + n, confirmacion);
  bench::Referencia("Mover, de ello: lo demás " + n, mediana.mover - libro - sumasMes - confirmacion);
  return bench::InformarResultados(resultados, 48, fuera);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int estado = 0;
  for (const bench::Tamano& tamano : bench::TamanosPedidos(argc, argv)) estado = std::max(estado, MedirTamano(tamano));
  return estado;
}
