// Times the valued stock card, the months of stock available, the view of
// one recorded R/R and the list of R/R on a large generated facility (1,500
// supplies, the kits' ledger, the IMM, IMP, CPT and per-programme CPP of
// every month and quarter, as the generator writes them, 200,000 R/R
// documents) at the sizes of GeneracionBase.h: 1,000,000 ledger rows over
// three years, 3,000,000 over the same years (each month three times as
// dense) and over nine (the first facility's rows per month with six more
// years of history).
//
// The card of the busiest supply, at every size, the sizes generated first
// and then timed in turn so that each meets the same machine: the working
// year's card (lot ledger recomputed and as recorded, the kits' ledger), the
// January form that opens the year with the rows of 31 December, the months
// it opens on and the balance at the last listed date, each with its bare
// statement as baseline. Every row of the supply's year is checked to be on
// its card. Targets: each card under 100 ms, and from the first size to one
// with the same rows per year and more years (pure history) the year's
// card, its opening and its months grow less than 1.2 times.
//
// At the first size only: the months of stock over 24 months for every
// supply under "TODAS", source S and one programme, each under 1 s (the time
// per month cell is printed); one R/R shown in its view under 50 ms; the R/R
// list opened under 50 ms and a one-month period searched under 300 ms.
// Exit status 1 when a target is missed or a card is not whole.
//
// Usage: bench_kardex_med [movimientos[/años]]

#include <QApplication>
#include <QDateEdit>
#include <QComboBox>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <tuple>
#include <memory>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "ReferenciasAlmacen.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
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

// One generated size, kept for the rounds.
struct Tamano {
  bench::Tamano tamano;
  std::unique_ptr<QTemporaryDir> carpeta;
  long long lotes = 0;       // the busiest supply of the lot ledger
  long long botiquines = 0;  // and of the kits' ledger
  int filasAnio = 0;         // its lot-ledger rows in the working year
};

// The figures of the card timed in each round, in this order.
enum Figura { kAnio, kAuditable, kEnero, kBotiquines, kPeriodo, kSaldo, kSqlAnio, kSqlEnero, kSqlBotiquines, kFiguras };

// One round of the card's figures on the open connection, each time added to
// `tiempos`; the data rows of the year's card in `filas`.
void RondaKardex(const Tamano& t, int anio, std::vector<std::vector<double>>& tiempos, int* filas) {
  using informes::ModoKardex;
  QElapsedTimer reloj;
  auto medir = [&](Figura f, const std::function<void()>& accion) {
    reloj.start();
    accion();
    tiempos[f].push_back(reloj.nsecsElapsed() / 1e6);
  };
  auto kardex = [&](ModoKardex modo, long long sel, int desde, int hasta, bool auditable, Grilla& g) {
    informes::ConsultaKardex consulta;
    informes::CargarKardex(g, modo, sel, desde, hasta, anio, auditable, QStringLiteral("0"), QString(), consulta);
  };
  Grilla anual;
  medir(kAnio, [&] { kardex(ModoKardex::Lotes, t.lotes, 1, 12, false, anual); });
  *filas = anual.Rows() - 2;
  medir(kAuditable, [&] {
    Grilla g;
    kardex(ModoKardex::Lotes, t.lotes, 1, 12, true, g);
  });
  medir(kEnero, [&] {
    Grilla g;
    kardex(ModoKardex::Lotes, t.lotes, 1, 1, false, g);
  });
  medir(kBotiquines, [&] {
    Grilla g;
    kardex(ModoKardex::Botiquines, t.botiquines, 1, 12, false, g);
  });
  medir(kPeriodo, [&] { informes::ElegirPeriodoKardex(ModoKardex::Lotes, t.lotes, anio); });
  const QDate ultima(anio, 12, 31);
  medir(kSaldo, [&] { ObtenerSaldoAFecha(int(t.lotes), ultima); });
  // The bare statements: the card's own, stepped to its end.
  for (const auto& [figura, modo, sel, desde, hasta] :
       {std::tuple{kSqlAnio, ModoKardex::Lotes, t.lotes, 1, 12},
        std::tuple{kSqlEnero, ModoKardex::Lotes, t.lotes, 1, 1},
        std::tuple{kSqlBotiquines, ModoKardex::Botiquines, t.botiquines, 1, 12}}) {
    const informes::ConsultaKardex c = informes::ArmarConsultaKardex(modo, sel, desde, hasta, anio);
    medir(figura, [&] { bench::PasosConsulta({c.sql, c.valores}); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::respuestas::Activar();

  const int anio = bench::ParametrosEstablecimiento().ultimoAnio;
  GestionActual = anio;
  // Every size generated first and kept, the busiest supplies found.
  std::vector<Tamano> tamanos;
  for (const bench::Tamano& tamano : bench::TamanosPedidos(argc, argv)) {
    Tamano t;
    t.tamano = tamano;
    t.carpeta = std::make_unique<QTemporaryDir>();
    bench::ParametrosEstablecimiento p;
    bench::AplicarTamano(p, tamano);
    p.salidas = 200000;
    if (!bench::PrepararBaseGenerada(*t.carpeta, p)) return 2;
    try {
      t.lotes = MasMovido(QStringLiteral("TblMovimiento"));
      t.botiquines = MasMovido(QStringLiteral("TblMovimientoBot"));
      t.filasAnio = ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = ? AND MovFch >= ? "
                                            "AND MovFch < ?"),
                             {t.lotes, QStringLiteral("%1-01-01").arg(anio), QStringLiteral("%1-01-01").arg(anio + 1)})
                        .toInt();
    } catch (const ErrorBaseDatos& e) {
      std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
      return 2;
    }
    CerrarConexion();
    std::printf("%s: %d filas del kardex en %d años; el suministro %lld tiene %d filas en %d\n",
                qPrintable(bench::NombreTamano(tamano)), p.movimientos, p.anios, t.lotes, t.filasAnio, anio);
    tamanos.push_back(std::move(t));
  }

  // The card's figures on the sizes in turn.
  std::vector<std::vector<std::vector<double>>> tiempos(
      tamanos.size(), std::vector<std::vector<double>>(kFiguras, std::vector<double>()));
  int errores = 0;
  try {
    for (int vuelta = 0; vuelta < bench::Veces(9); ++vuelta) {
      for (std::size_t i = 0; i < tamanos.size(); ++i) {
        qputenv("TALVO_CARPETA", tamanos[i].carpeta->path().toUtf8());
        if (!AbrirBaseLocal()) return 2;
        int filas = 0;
        RondaKardex(tamanos[i], anio, tiempos[i], &filas);
        CerrarConexion();
        if (vuelta == 0 && filas != tamanos[i].filasAnio) {
          std::fprintf(stderr, "ERROR: el kárdex de %d de %s lista %d de sus %d filas\n", anio,
                       qPrintable(bench::NombreTamano(tamanos[i].tamano)), filas, tamanos[i].filasAnio);
          ++errores;
        }
      }
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  }
  std::vector<std::vector<double>> medianas(tamanos.size(), std::vector<double>(kFiguras));
  for (std::size_t i = 0; i < tamanos.size(); ++i)
    for (int f = 0; f < kFiguras; ++f) medianas[i][f] = bench::Mediana(tiempos[i][f]);

  int fuera = 0;
  auto cifra = [&](const QString& nombre, double valor, double objetivo, const char* unidad, double base) {
    if (!bench::Cifra(nombre, valor, objetivo, unidad, base)) ++fuera;
  };
  const struct {
    Figura figura;
    const char* nombre;
    Figura base;  // kFiguras: none
    bool plana;   // must not grow with the years
  } figuras[] = {
      {kAnio, "Kárdex de un año (saldo recalculado)", kSqlAnio, true},
      {kAuditable, "Kárdex de un año (saldo auditable)", kSqlAnio, false},
      {kEnero, "Kárdex de enero (apertura con el 31/12)", kSqlEnero, true},
      {kBotiquines, "Kárdex de botiquines de un año", kSqlBotiquines, false},
      {kPeriodo, "Meses del kárdex (último movimiento del año)", kFiguras, true},
      {kSaldo, "Saldo del kárdex a la fecha (31/12)", kFiguras, false},
  };
  const bench::Tamano& primero = tamanos.front().tamano;
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    const bench::Tamano& t = tamanos[i].tamano;
    const QString tam = QStringLiteral(" [") + bench::NombreTamano(t) + QStringLiteral("]");
    // Same rows per year, more years: the history alone grew.
    const bool historia = i > 0 && qint64(t.movimientos) * primero.anios == qint64(primero.movimientos) * t.anios;
    for (const auto& f : figuras) {
      const double base = f.base == kFiguras ? -1 : medianas[i][f.base];
      const double valor = medianas[i][f.figura];
      if (f.figura == kPeriodo || f.figura == kSaldo) {
        bench::Referencia(QString::fromUtf8(f.nombre) + tam, valor, "ms", base);
      } else {
        cifra(QString::fromUtf8(f.nombre) + tam, valor, 100, "ms", base);
      }
      if (i == 0 || medianas[0][f.figura] <= 0) continue;
      const QString crecimiento =
          QStringLiteral("Crecimiento: %1 [%2 / %3]")
              .arg(QString::fromUtf8(f.nombre), bench::NombreTamano(t), bench::NombreTamano(primero));
      const double razon = valor / medianas[0][f.figura];
      if (historia && f.plana) {
        cifra(crecimiento, razon, 1.2, "x", -1);
      } else {
        bench::Referencia(crecimiento, razon, "x");
      }
    }
  }

  // The months of stock and the R/R at the first size.
  qputenv("TALVO_CARPETA", tamanos.front().carpeta->path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  std::vector<bench::Resultado> resultados;
  int filasMed = 0;
  try {
    const long long recetario = PrepararRecetario(anio);
    const int mesImm = informes::LeerMesUltimoImm(GestionActual);
    const int veces = 9;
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
  const int estado = bench::InformarResultados(resultados, 44, fuera);
  const int sinRespuesta = bench::CuadrosSinRespuesta();
  return errores || sinRespuesta ? 1 : estado;
}
