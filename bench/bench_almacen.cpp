// Times the writes of a stock document's save on a large generated facility
// (1,500 supplies, 4,000 lots, 1,000,000 ledger rows over three years, 30
// kits): a 50-line negative adjustment, a 50-line kit write-off and a 50-line
// receipt, each saved as the document window saves it, in one committed
// transaction: the observation, the header, the ledger rows (with the lot
// lookup of each receipt line), the kit rows of the write-off, then the
// deactivation of used-up lots or the valuation of the receipt's marked
// lines.
//
// The figure is the median time of a whole save over many documents; the
// target is 300 ms. The rows written are checked afterwards: one ledger row
// per line, the running balance of each supply's last row equal to its
// balance over the ledger. Exit status 1 when a target is missed or a check
// fails.
//
// Usage: bench_almacen [movimientos [carpeta]]
//   movimientos  ledger rows to generate (default 1000000)
//   carpeta      keep the generated database there (bdTalvoDis.db) instead of
//                in a temporary folder, to look at it afterwards

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "MedicionObjetivos.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "almacen/DocumentoAlmacen.h"
#include "almacen/MovimientosAlmacen.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/ModeloGrilla.h"

namespace {

constexpr int kLineas = 50;
constexpr int kDocumentos = 30;
constexpr double kObjetivoMs = 300.0;
constexpr int kAjusteNegativo = 41;

struct Resultado {
  QString nombre;
  double medianaMs;
  double maximoMs;
};

std::vector<Resultado> resultados;
int errores = 0;

void Medir(const QString& nombre, const std::function<void(int)>& guardar) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < bench::Veces(kDocumentos); ++i) {
    t.start();
    guardar(i);
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  resultados.push_back({nombre, tiempos[tiempos.size() / 2], tiempos.back()});
}

void Verificar(bool ok, const QString& que) {
  if (!ok) {
    ++errores;
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(que));
  }
}

long long Siguiente(const QString& sql) { return ValorSql(sql).toLongLong() + 1; }

// A whole save in one transaction, as the window runs it.
void Guardar(const DocumentoAlmacen& d, ModeloGrilla* grilla) {
  Transaccion t;
  GuardarObservacion(QStringLiteral("documento de prueba de rendimiento"));
  GuardarCabecera(d);
  GuardarMovimientos(d);
  if (d.tipo == TipoDocumentoAlmacen::BajaBotiquin) GuardarMovimientosBotiquin(d);
  if (grilla) {
    ValorizarSuministros(*grilla, columnas_entrada::kValorizar, columnas_entrada::kSuministro,
                         columnas_entrada::kUnitario);
  } else {
    InactivarLotesAgotados(d);
  }
  t.Confirmar();
}

double Segundos(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir temporal;
  const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporal.path();
  if (argc > 2) {
    QDir().mkpath(carpeta);
    QFile::remove(carpeta + QStringLiteral("/bdTalvoDis.db"));
  }
  qputenv("TALVO_CARPETA", carpeta.toUtf8());

  QElapsedTimer t;
  t.start();
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  const double generacion = Segundos(t);
  CerrarConexion();
  // The save runs on the connection the window opens, with the program's
  // own settings (not the generator's).
  if (!AbrirBaseLocal()) return 2;
  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex, %d botiquines\n", p.suministros, p.lotes,
              p.movimientos, p.botiquines);
  std::printf("Generación %.1f s, archivo %.0f MB\n\n", generacion,
              QFileInfo(RutaBaseLocal()).size() / (1024.0 * 1024.0));
  UsuarioActual = 1;

  // Lines of removals: lots holding enough for one unit per document, one
  // lot per supply so that each line's balance is known.
  std::vector<std::pair<int, int>> lotesConSaldo;  // supply, lot
  for (int l = 1; l <= p.lotes && int(lotesConSaldo.size()) < 3 * kLineas; ++l) {
    const int s = g.suministroDeLote[l];
    const bool repetido =
        std::any_of(lotesConSaldo.begin(), lotesConSaldo.end(), [&](const auto& par) { return par.first == s; });
    if (!repetido && g.saldoLote[l] >= 2 * kDocumentos && g.saldoBotiquinesSuministro[s] >= kDocumentos)
      lotesConSaldo.push_back({s, l});
  }
  if (int(lotesConSaldo.size()) < kLineas) {
    std::fprintf(stderr, "El establecimiento generado no tiene %d lotes con saldo.\n", kLineas);
    return 2;
  }

  const auto documento = [&](TipoDocumentoAlmacen tipo, long long clave) {
    DocumentoAlmacen d;
    d.tipo = tipo;
    d.clave = clave;
    d.fuente = 1;
    d.tipoAjuste = kAjusteNegativo;
    d.fecha = QDate(p.ultimoAnio, 12, 31);
    d.botiquin = 1;
    return d;
  };

  try {
    const long long movimientosAntes = ValorSql(QStringLiteral("SELECT Count(*) FROM TblMovimiento")).toLongLong();

    Medir(QStringLiteral("ajuste negativo de %1 líneas").arg(kLineas), [&](int) {
      DocumentoAlmacen d = documento(TipoDocumentoAlmacen::Negativo,
                                     Siguiente(QStringLiteral("SELECT IFNULL(Max(NegId), 0) FROM TblNegativos")));
      for (int k = 0; k < kLineas; ++k) {
        LineaAlmacen l;
        l.suministro = lotesConSaldo[k].first;
        l.loteId = lotesConSaldo[k].second;
        l.cantidad = 1;
        l.unitario = QStringLiteral("2.35");
        // Half the lines are marked as using their lot up (the lots the
        // receipts below do not look for), so that each save deactivates 25.
        l.agotaLote = k % 2 == 1;
        d.lineas.append(l);
      }
      Guardar(d, nullptr);
    });

    Medir(QStringLiteral("baja de botiquín de %1 líneas").arg(kLineas), [&](int) {
      DocumentoAlmacen d = documento(TipoDocumentoAlmacen::BajaBotiquin,
                                     Siguiente(QStringLiteral("SELECT IFNULL(Max(NegId), 0) FROM TblNegativos")));
      for (int k = 0; k < kLineas; ++k) {
        LineaAlmacen l;
        l.suministro = lotesConSaldo[k].first;
        l.loteId = lotesConSaldo[k].second;
        l.cantidad = 1;
        l.unitario = QStringLiteral("2.35");
        d.lineas.append(l);
      }
      Guardar(d, nullptr);
    });

    // Receipts: half the lines name a lot already in stock (found), half a
    // new one (created); every fifth line raises the supply's valued cost.
    ModeloGrilla grilla;
    grilla.FijarColumnas(12);
    grilla.FijarFilas(kLineas + 1);
    Medir(QStringLiteral("entrada de %1 líneas").arg(kLineas), [&](int i) {
      DocumentoAlmacen d = documento(TipoDocumentoAlmacen::Entrada,
                                     Siguiente(QStringLiteral("SELECT IFNULL(Max(EntId), 0) FROM TblEntradas")));
      for (int k = 0; k < kLineas; ++k) {
        const auto [s, lote] = lotesConSaldo[k];
        const bool nuevo = k % 2 == 1;
        QString numero = QStringLiteral("NUEVO-%1-%2").arg(i).arg(k);
        QString vencimiento = QStringLiteral("31/12/%1").arg(p.ultimoAnio + 2);
        QString costo = QStringLiteral("4.10");
        if (!nuevo) {
          QSqlQuery q =
              EjecutarSql(QStringLiteral("SELECT LotNro, LotVto, LotCos FROM TblLotes WHERE LotId = ?"), {lote});
          q.next();
          numero = q.value(0).toString();
          vencimiento = QDate::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd"))
                            .toString(QStringLiteral("dd/MM/yyyy"));
          costo = q.value(2).toString();
        }
        const QStringList celdas{QString::number(s),
                                 numero,
                                 QStringLiteral("NO"),
                                 QStringLiteral("SI"),
                                 vencimiento,
                                 QStringLiteral("3"),
                                 costo,
                                 k % 5 == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                                 costo};
        namespace c = columnas_entrada;
        const int columnas[] = {c::kSuministro, c::kLote,     c::kGenerico,  c::kNacional, c::kVencimiento,
                                c::kCantidad,   c::kUnitario, c::kValorizar, c::kCosto};
        for (int j = 0; j < 9; ++j) grilla.FijarTexto(k + 1, columnas[j], celdas[j]);
      }
      d.lineas = LeerLineasGrilla(grilla, d.tipo);
      Guardar(d, &grilla);
    });

    // What was written.
    const long long movimientosDespues = ValorSql(QStringLiteral("SELECT Count(*) FROM TblMovimiento")).toLongLong();
    Verificar(movimientosDespues - movimientosAntes == 3LL * bench::Veces(kDocumentos) * kLineas,
              QStringLiteral("filas del kardex escritas: %1").arg(movimientosDespues - movimientosAntes));
    for (int k = 0; k < kLineas; ++k) {
      const int s = lotesConSaldo[k].first;
      Verificar(ObtenerUltimoSaldoMovimiento(s) && UltimoSaldo == ObtenerSaldoSuministro(s, false),
                QStringLiteral("saldo corrido del suministro %1").arg(s));
      Verificar(ObtenerSaldoSuministro(s, false) == g.saldoSuministro[s] + bench::Veces(kDocumentos) * (3 - 2),
                QStringLiteral("saldo del suministro %1").arg(s));
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error: %s\n", e.what());
    return 2;
  }
  CerrarConexion();

  int fuera = 0;
  std::printf("%-40s %10s %10s %10s\n", "guardado", "mediana", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = bench::Cifra(r.nombre, r.medianaMs, kObjetivoMs);
    if (!ok) ++fuera;
    std::printf("%-40s %7.1f ms %7.1f ms %7.0f ms %s\n", qPrintable(r.nombre), r.medianaMs, r.maximoMs, kObjetivoMs,
                ok ? "" : "  FUERA DEL OBJETIVO");
  }
  std::printf("\n%d comprobaciones fallidas, %d guardados fuera del objetivo\n", errores, fuera);
  return errores == 0 && fuera == 0 ? 0 : 1;
}
