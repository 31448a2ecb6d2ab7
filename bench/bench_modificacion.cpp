// Times the modification window's data side on a large generated facility
// (1,500 supplies, 4,000 lots, 50,000 patients, six programmes with three
// years of monthly and quarterly programme reports, 1,000,000 ledger rows):
// loading a record of each heavy kind and saving it (its writer, the audit
// row and the last-use stamp in one transaction), under 50 ms each; a
// programme's balance check over the ledger, under 100 ms; the deletion of a
// programme's three years of saved reports, under 200 ms (run in a
// transaction that is rolled back, so every run deletes the same rows).
// Beside them, the bare SQL sum of the programme's ledger rows.
//
// Usage: bench_modificacion [movimientos]

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "administracion/ClasesModificacion.h"
#include "administracion/ModificacionRegistros.h"
#include "datos/Conexion.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir carpeta;
  if (!bench::PrepararBaseGenerada(carpeta, p)) return 2;
  plataforma::respuestas::Activar();
  RegistrarClasesModificacion();

  std::vector<bench::Resultado> r;
  int errores = 0;
  try {
    const QList<QPair<QString, long long>> registros{{QStringLiteral("AdmModPac"), p.pacientes / 2},
                                                     {QStringLiteral("AdmModSum"), p.suministros / 2},
                                                     {QStringLiteral("AdmModLot"), p.lotes / 2},
                                                     {QStringLiteral("AdmModPrg"), 3}};
    for (const auto& [clave, id] : registros) {
      const ClaseModificacion* clase = ClaseModificacionDe(clave);
      std::optional<RegistroModificacion> cargado;
      r.push_back(bench::Medir(QStringLiteral("Cargar ") + clave, 21, 50, [&](int) { cargado = clase->cargar(id); }));
      if (!cargado) {
        std::fprintf(stderr, "ERROR: %s %lld no se cargó\n", qPrintable(clave), id);
        ++errores;
        continue;
      }
      r.push_back(bench::Medir(QStringLiteral("Guardar ") + clave, 21, 50,
                               [&](int) { GuardarModificacion(*clase, *cargado, cargado->filas); }));
    }
    const int programa = 3;
    bool saldo = false;
    r.push_back(bench::Medir(QStringLiteral("Saldo del programa"), 21, 100,
                             [&](int) { saldo = ExisteSaldoPrograma(programa, false); }));
    r.back() = bench::ConBase(
        r.back(), bench::Medir(QStringLiteral("SQL: suma del kárdex del programa"), 5, 1e9, [&](int) {
          ValorSql(QStringLiteral("SELECT SUM(MovEnt) + SUM(MovPos) - SUM(MovSal) - SUM(MovNeg) FROM TblMovimiento "
                                  "WHERE PrgId = ?"),
                   {programa});
        }));
    const long long filasInformes =
        ValorSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM TblIMP WHERE IMPId IN (SELECT IMPId FROM TblIMPs WHERE "
                                "PrgId = ?)) + (SELECT COUNT(*) FROM TblCPP WHERE CPPId IN (SELECT CPPId FROM "
                                "TblCPPs WHERE PrgId = ?))"),
                 {programa, programa})
            .toLongLong();
    std::printf("Programa %d: saldo %s, %lld líneas de informes guardados\n", programa, saldo ? "sí" : "no",
                filasInformes);
    if (filasInformes == 0) {
      std::fprintf(stderr, "ERROR: el programa no tiene informes guardados\n");
      ++errores;
    }
    r.push_back(bench::Medir(QStringLiteral("Borrar informes del programa"), 7, 200, [&](int) {
      Transaccion t;  // rolled back: every run deletes the same rows
      BorrarImpPrograma(programa);
      BorrarImpsPrograma(programa);
      BorrarCppPrograma(programa);
      BorrarCppsPrograma(programa);
    }));
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  const int estado = bench::InformarResultados(r, 40, errores);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
