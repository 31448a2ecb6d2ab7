// Times the own account on a large generated facility (its dispensers, 300
// users behind them, 100,000 audit rows): loading the 26 rows of a user
// (connection opened and closed, as the window does), the save without a new
// password (both records, the audit row, the stamp and the options read
// again, in one transaction), and both window-code conversions over all 104
// codes. The salted hash of a new password is timed apart: it is slow by
// design (libsodium's interactive limits). Each figure beside the bare SQL
// doing the same reads and writes. Targets: loading and saving under 50 ms,
// the conversions under 5 ms (medians). Exit status 1 when one is missed.
//
// Usage: bench_admin_cuenta [movimientos]

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "administracion/CodigosVentana.h"
#include "administracion/CuentaPropia.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Claves.h"

namespace {

// With 300 users, the measured user is number 150 (set further down), so the load and save work on
// a row in the middle of the table.
constexpr int kUsuarios = 300;
constexpr int kAuditorias = 100000;
// Each figure is taken over 41 runs, and the median of those runs is what is compared with the
// target.
constexpr int kVeces = 41;

// Inserts the 300 users and the 100,000 audit rows in a single transaction committed at the end.
// User i points at dispenser i, so the generated base needs at least 300 dispensers.
void Cuentas() {
  Transaccion t;
  // INSERT OR IGNORE keeps any role 0 the generator already wrote. The bare query's join on
  // TblCargos needs this row to exist.
  EjecutarSql(QStringLiteral("INSERT OR IGNORE INTO TblCargos (CarId, CarNom) VALUES (0, 'OTRO')"));
  // The password is hashed once and the same hash is shared by every user, because each hash is
  // slow.
  const QString hash = plataforma::CifrarContrasena(QStringLiteral("CLAVE1"));
  for (int i = 1; i <= kUsuarios; ++i) {
    InsertarFila(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuId"), i},
                                                 {QStringLiteral("UsuNom"), QStringLiteral("USUARIO%1").arg(i)},
                                                 {QStringLiteral("UsuPsw"), hash},
                                                 {QStringLiteral("UsuBus"), 1},
                                                 {QStringLiteral("UsuRel"), 0},
                                                 {QStringLiteral("UsuDsr"), i},
                                                 {QStringLiteral("DsrId"), i},
                                                 {QStringLiteral("UsuVe1"), "AlmRepSdo"},
                                                 {QStringLiteral("UsuVto"), 1},
                                                 {QStringLiteral("UsuDis"), 1},
                                                 {QStringLiteral("UsuSdo"), 1},
                                                 {QStringLiteral("UsuCos"), 1},
                                                 {QStringLiteral("UsuAct"), 1}});
  }
  // The statement is prepared once, and only its two bound values change across the 100,000
  // executions.
  QSqlQuery q(ConexionActiva);
  q.prepare(
      QStringLiteral("INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) "
                     "VALUES (?, 'Pacientes', 'Modificación', ?, '2025-03-04', 1)"));
  for (int i = 1; i <= kAuditorias; ++i) {
    q.bindValue(0, i);
    // ModNro cycles through 0 to 4999; for example, row 5001 gets 1.
    q.bindValue(1, i % 5000);
    q.exec();
  }
  t.Confirmar();
}

// Inner joins return no row when any of the dispenser, department, role or profession is missing.
// The SQL figure counts that case as a miss.
const QString kConsultaDesnuda = QStringLiteral(
    "SELECT a.*, b.DepSgs, c.CarNom, d.PrfNom, e.* FROM TblUsuarios e JOIN TblDispensadores a ON a.DsrId = e.DsrId "
    "JOIN TblDepartamentos b ON b.DepCod = a.DepCod JOIN TblCargos c ON c.CarId = a.CarId "
    "JOIN TblProfesiones d ON d.PrfId = a.PrfId WHERE e.UsuId = ?");

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  // A non-numeric argument gives 0 ledger rows.
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  // 2,000 dispensers is more than enough for every user's DsrId to exist.
  p.dispensadores = 2000;
  QTemporaryDir carpeta;
  // Setup failures exit with 2, which keeps them apart from a missed target (exit 1).
  if (!bench::PrepararBaseGenerada(carpeta, p)) return 2;
  Cuentas();
  // The connection is closed here so each timed run opens and closes its own connection, as the
  // window does.
  CerrarConexion();
  std::printf("Establecimiento: %d movimientos, %d dispensadores, %d usuarios, %d auditorías\n", p.movimientos,
              p.dispensadores, kUsuarios, kAuditorias);

  UsuarioActual = kUsuarios / 2;
  FinanciamientoS = QStringLiteral("SUS");
  FinanciamientoP = QStringLiteral("PROPIOS");
  std::vector<bench::Resultado> r;
  int fuera = 0;
  try {
    // The load's result is kept outside the lambda because the save figure below edits and saves
    // it. The save must therefore run after the load.
    std::optional<CuentaPropia> cuenta;
    r.push_back(bench::Medir(QStringLiteral("cargar las 26 filas"), kVeces, 50, [&](int) {
      AbrirBaseLocal();
      cuenta = LeerCuentaPropia(UsuarioActual);
      CerrarConexion();
    }));
    // A missing account or a row count other than 26 counts as one miss.
    if (!cuenta || cuenta->filas.size() != 26) ++fuera;
    const bench::Resultado consulta =
        bench::Medir(QStringLiteral("SQL: la consulta de la cuenta"), kVeces, 1e9, [&](int) {
          AbrirBaseLocal();
          QSqlQuery q = EjecutarSql(kConsultaDesnuda, {UsuarioActual});
          if (!q.next()) ++fuera;
          CerrarConexion();
        });
    // Replaces the load figure with one that carries the bare SQL's median as its baseline.
    r.back() = bench::ConBase(r.back(), consulta);

    r.push_back(bench::Medir(QStringLiteral("guardar sin contraseña nueva"), kVeces, 50, [&](int i) {
      // A different name on each run makes every save write a changed value.
      cuenta->Fila(fila_cuenta::kNombres).valor = QStringLiteral("NOMBRE %1").arg(i);
      AbrirBaseLocal();
      // The empty second argument means no new password, and any non-empty text returned counts as
      // a miss.
      if (!GuardarCuentaPropia(*cuenta, {}).isEmpty()) ++fuera;
      CerrarConexion();
    }));
    const bench::Resultado guardado =
        bench::Medir(QStringLiteral("SQL: dos filas, auditoría y estampa"), kVeces, 1e9, [&](int i) {
          AbrirBaseLocal();
          Transaccion t;
          EjecutarSql(
              QStringLiteral("UPDATE TblDispensadores SET DsrNom = ?, DsrApe = 'A', DsrApm = 'B', DsrIde = '1', "
                             "DepCod = '0', DsrCel = '7', DsrCor = 'c', PrfId = 0, CarId = 0 WHERE DsrId = ?"),
              {QStringLiteral("N %1").arg(i), UsuarioActual});
          EjecutarSql(QStringLiteral("UPDATE TblUsuarios SET UsuNom = UsuNom, UsuRel = 0, UsuBus = 1, UsuVe1 = 'A', "
                                     "UsuVto = 1, UsuDis = 1, UsuSdo = 1, UsuCos = 1, UsuAct = 1 WHERE UsuId = ?"),
                      {UsuarioActual});
          // The new audit id is one past the largest ModId present, so each run appends a row.
          EjecutarSql(QStringLiteral("INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) "
                                     "SELECT MAX(ModId) + 1, 'Usuarios', 'Modificación', ?, '2025-03-04', ? "
                                     "FROM TblModificaciones"),
                      {UsuarioActual, UsuarioActual});
          // This UPDATE has no WHERE clause, so it writes the stamp into every row of
          // TblAdministrativos.
          EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2025-03-04 10:00:00'"));
          t.Confirmar();
          CerrarConexion();
        });
    r.back() = bench::ConBase(r.back(), guardado);

    const QStringList codigos = CodigosVentana();
    r.push_back(bench::Medir(QStringLiteral("códigos y rutas de las 104 ventanas"), kVeces, 5, [&](int) {
      for (const QString& c : codigos) {
        // Each code is turned into its path and back; an empty result counts as a miss.
        if (ObtenerCodigoVentana(ObtenerRutaVentana(c)).isEmpty()) ++fuera;
      }
    }));

    // Only 5 runs are taken because the hash is slow, and the 1e9 ms target keeps it from
    // affecting the exit status.
    r.push_back(bench::Medir(QStringLiteral("  aparte: hash de una contraseña nueva"), 5, 1e9,
                             [](int) { plataforma::CifrarContrasena(QStringLiteral("NUEVA1")); }));
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  // The exit status comes from InformarResultados, given the figures and the miss count.
  return bench::InformarResultados(r, 44, fuera);
}
