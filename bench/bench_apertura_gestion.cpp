// Times the opening of a new working year on a large generated facility
// (1,500 supplies, 4,000 lots, 1,000,000 ledger rows over three years):
// the preparation (the open year's counts and the lots' balances at
// 31 December with their sources), each file step of the opening (the
// restore copy and the closed year's file, each a checked image) against
// the floor of a copy of the live file (CopiaDesnuda.h, timed in
// alternation with each), and the opening's
// transaction (the two year rows, the purge of the whole ledger, the
// carried balances, stage 9).
//
// Targets: the preparation under 2 s; each file step within kFactorCopia
// times the floor;
// the transaction under 10 s. The preparation and the file steps are the
// median of a few runs; the transaction runs once (it purges the ledger it
// is measured on). Exit status 1 when a target is missed.
//
// Usage: bench_apertura_gestion [movimientos]

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "CopiaDesnuda.h"
#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "administracion/Gestiones.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Ajustes.h"

using namespace gestiones;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  GestionActual = p.ultimoAnio;
  try {
    LeerVersionDatos();
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  LiberarConexion();

  const QString viva = RutaBaseLocal();
  const double megas = QFile(viva).size() / 1048576.0;
  const int veces = 3;
  std::vector<bench::Resultado> resultados;
  bool fallo = false;
  auto informar = [&fallo](const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    fallo = true;
  };

  PreparacionGestion preparacion;
  resultados.push_back(bench::Medir(QStringLiteral("Preparación (AbrirGestion)"), veces, 2000, [&](int) {
    try {
      UnidadTrabajo unidad(true);
      preparacion = PrepararGestion();
    } catch (const ErrorBaseDatos& e) {
      informar(e);
    }
  }));
  if (!preparacion.rechazo.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(preparacion.rechazo));
    return 2;
  }

  FallaArchivo falla;
  const int version = VersionArchivo(viva);
  CompactarPaso(viva, &falla);
  // Each file step in alternation with the floor; the floor of the first
  // one is also shown as a row of its own.
  const QString copia = temporal.path() + QStringLiteral("/copia.db");
  bool conPiso = false;
  auto imagen = [&](const QString& nombre, const QString& destino) {
    const bench::Par par = bench::MedirEnPareja(
        nombre, veces, 1e9,
        [&](int) {
          // The live file checked each time, as the first image of an opening.
          OlvidarProbadas();
          if (!EscribirImagen(viva, destino, version, &falla, p.ultimoAnio)) {
            std::fprintf(stderr, "Falló %s: %s\n", qPrintable(NombrePaso(falla.paso)), qPrintable(falla.motivo));
            fallo = true;
          }
        },
        QStringLiteral("cp + fsync + una comprobación"),
        [&](int) {
          if (!bench::CopiaDesnuda(viva, copia)) fallo = true;
        });
    if (!conPiso) resultados.push_back(par.base);
    conPiso = true;
    resultados.push_back(bench::SobreCopiaDesnuda(par.figura, par.base));
  };
  imagen(QStringLiteral("Copia de restauración (bdRespaldo.db)"), RutaBaseRespaldo());
  imagen(QStringLiteral("Base de la gestión cerrada"), plataforma::RutaAplicacion(NombreArchivoGestion(p.ultimoAnio)));

  resultados.push_back(bench::Medir(QStringLiteral("Transacción de la apertura"), 1, 10000, [&](int) {
    try {
      UnidadTrabajo unidad(true);
      GuardarApertura(preparacion, 1);
    } catch (const ErrorBaseDatos& e) {
      informar(e);
    }
  }));
  if (fallo) return 2;

  int trasladados = 0;
  try {
    UnidadTrabajo unidad(true);
    trasladados = ValorSql(QStringLiteral("SELECT count(*) FROM TblMovimiento")).toInt();
  } catch (const ErrorBaseDatos& e) {
    informar(e);
  }
  std::printf(
      "Establecimiento: %d suministros, %d lotes, %d filas del kardex; archivo vivo de %.1f MB; "
      "%lld lotes leídos, %d saldos trasladados\n\n",
      p.suministros, p.lotes, p.movimientos, megas, static_cast<long long>(preparacion.lotes.size()), trasladados);
  return bench::InformarResultados(resultados, 48);
}
