// Times the valued stock card, the months of stock available, the view of
// one recorded R/R and the list of R/R on a large generated facility (1,500
// supplies, 1,000,000 ledger rows over three years, the kits' ledger, the
// IMM, IMP, CPT and per-programme CPP of every month and quarter, as the
// generator writes them, 200,000 R/R documents).
//
// Targets: a full year's card of the busiest supply (lot ledger recomputed
// and as recorded, the January form, the kits' ledger) under 100 ms; the
// months of stock over 24 months for every supply under "TODAS", source S
// and one programme, each under 1 s (the time per month cell is printed);
// one R/R shown in its view under 50 ms; the R/R list opened under 50 ms and
// a one-month period searched under 300 ms. Exit status 1 when a target is
// missed.
//
// Usage: bench_kardex_med [movimientos]

#include <QApplication>
#include <QDateEdit>
#include <QComboBox>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudRepRre.h"
#include "informes/Kardex.h"
#include "informes/MesesExistencia.h"
#include "listas/ListaRecetarios.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace {

long long MasMovido(const QString& tabla) {
  return ValorSql(
             QStringLiteral("SELECT a.SelId FROM %1 AS a GROUP BY a.SelId ORDER BY COUNT(*) DESC LIMIT 1").arg(tabla))
      .toLongLong();
}

// One R/R of the working year with a service and five supply lines.
long long PrepararRecetario(int anio) {
  const long long id = ValorSql(QStringLiteral("SELECT MAX(SalId) FROM TblSalidas WHERE SalFch < ?"),
                                {QStringLiteral("%1-07-01").arg(anio)})
                           .toLongLong();
  Transaccion t;
  InsertarFila("TblPrestaciones", {{"PreCod", "BK1"}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "CONSULTA"}});
  InsertarFila("TblPrestacion", {{"PreId", 9001}, {"PreCod", "BK1"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
  EjecutarSql(QStringLiteral("UPDATE TblSalidas SET FinId = 1, PrgId = 0 WHERE SalId = ?"), {id});
  InsertarFila("TblRelSalPre", {{"SalId", id}, {"PreId", 9001}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
  for (int s = 1; s <= 5; ++s)
    InsertarFila("TblMovimiento", {{"MvsId", 3},
                                   {"SelId", s},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"SalId", id},
                                   {"LotId", s},
                                   {"MovRec", 2},
                                   {"MovSal", 2},
                                   {"MovCos", "1.5"},
                                   {"MovFch", QStringLiteral("%1-06-30").arg(anio)}});
  t.Confirmar();
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::respuestas::Activar();

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  p.salidas = 200000;
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  GestionActual = p.ultimoAnio;
  std::vector<bench::Resultado> resultados;
  int filasMed = 0;
  try {
    const long long lotes = MasMovido(QStringLiteral("TblMovimiento"));
    const long long botiquines = MasMovido(QStringLiteral("TblMovimientoBot"));
    const long long recetario = PrepararRecetario(p.ultimoAnio);
    const int mesImm = informes::LeerMesUltimoImm(GestionActual);
    const int veces = 9;

    using informes::ModoKardex;
    auto kardex = [&](ModoKardex modo, long long sel, int desde, int hasta, bool auditable) {
      return [=](int) {
        Grilla g;
        informes::ConsultaKardex consulta;
        informes::CargarKardex(g, modo, sel, desde, hasta, GestionActual, auditable, QStringLiteral("0"), QString(),
                               consulta);
      };
    };
    resultados.push_back(bench::Medir(QStringLiteral("Kárdex de un año (saldo recalculado)"), veces, 100,
                                      kardex(ModoKardex::Lotes, lotes, 1, 12, false)));
    resultados.push_back(bench::Medir(QStringLiteral("Kárdex de un año (saldo auditable)"), veces, 100,
                                      kardex(ModoKardex::Lotes, lotes, 1, 12, true)));
    resultados.push_back(bench::Medir(QStringLiteral("Kárdex de enero (con el 31/12)"), veces, 100,
                                      kardex(ModoKardex::Lotes, lotes, 1, 1, false)));
    resultados.push_back(bench::Medir(QStringLiteral("Kárdex de botiquines de un año"), veces, 100,
                                      kardex(ModoKardex::Botiquines, botiquines, 1, 12, false)));

    auto med = [&](int fuente, int programa) {
      return [=, &filasMed](int) {
        informes::OpcionesMed o;
        o.fuente = fuente;
        o.programa = programa;
        o.meses = 24;
        o.corte = QDate(GestionActual, 12, 31);
        o.anio = GestionActual;
        filasMed = int(informes::GenerarMesesExistencia(o, mesImm).size());
      };
    };
    const auto medTodas = bench::Medir(QStringLiteral("MED de 24 meses, TODAS"), 3, 1000, med(0, 0));
    const auto medS = bench::Medir(QStringLiteral("MED de 24 meses, S"), 3, 1000, med(1, 0));
    const auto medPrograma = bench::Medir(QStringLiteral("MED de 24 meses, un programa"), 3, 1000, med(2, 1));
    for (const auto& r : {medTodas, medS, medPrograma}) resultados.push_back(r);
    std::printf("MED: %d suministros, %.4f ms por celda de mes (TODAS)\n\n", filasMed,
                medTodas.medianaMs / std::max(1, filasMed * 24));

    CerrarConexion();
    OpcionActual = QStringLiteral("DudRepRre");
    FrmDudRepRre visor;
    resultados.push_back(bench::Medir(QStringLiteral("Vista de un R/R"), veces, 50, [&](int) {
      visor.CargarRecetarioDudRep(recetario, 1, QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("."),
                                  QStringLiteral("30/06/2025"), QStringLiteral("30/06/2025"),
                                  QStringLiteral("30/06/2025"), 1, 0, 1, 0);
    }));
    resultados.push_back(bench::Medir(QStringLiteral("Lista de R/R: apertura"), veces, 50, [&](int) {
      FrmOtrLis lista(listas::DescribirDocumentos(listas::ListaRecetarios()));
    }));
    FrmOtrLis lista(listas::DescribirDocumentos(listas::ListaRecetarios()));
    lista.CboCol->setCurrentIndex(listas::kColumnaPeriodoRre);
    lista.DtpIni->setDate(QDate(GestionActual, 6, 1));
    lista.DtpFin->setDate(QDate(GestionActual, 6, 30));
    resultados.push_back(
        bench::Medir(QStringLiteral("Lista de R/R: un mes"), veces, 300, [&](int) { lista.CmdBuscar_Click(); }));
    std::printf("Lista de R/R de junio: %d filas\n\n", lista.VfxLis->Rows() - 1);
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  }
  return bench::InformarResultados(resultados, 44);
}
