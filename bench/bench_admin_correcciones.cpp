// Times the deletion window's work on a large generated facility (1,500
// supplies, 1,000,000 ledger rows over three years, 20,000 R/R of the
// working year with their document headers):
//
//   the list of deletable documents (the period and the grid filled), under
//   300 ms (or a fifth more than its bare SQL where that alone takes
//   longer: ObjetivoSobreBase), beside the bare SQL of the same list;
//   the deletion of one output document (its transaction: the checks again,
//   the rows, the audit row, the lots' states, the last use), under 200 ms;
//   the safety copy of the live database taken before it, within
//   kFactorCopia times the floor of a copy of the live file (CopiaDesnuda.h,
//   measured in the same run, in alternation with it).
//
// Each figure is the median of a few runs. Exit status 1 when a target is
// missed.
//
// Usage: bench_admin_correcciones [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "CopiaDesnuda.h"
#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "administracion/Eliminaciones.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Grilla.h"

using namespace eliminaciones;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  p.salidas = 20000;

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  GestionActual = p.ultimoAnio;
  CodigoEstablecimiento = QStringLiteral("30105");
  UsuarioActual = 1;
  QList<long long> salidas;
  try {
    LeerVersionDatos();
    // No month report stands in the way of the deletions measured.
    EjecutarSql(QStringLiteral("DELETE FROM TblIMMs"));
    EjecutarSql(QStringLiteral("DELETE FROM TblFOPOs"));
    QSqlQuery q =
        EjecutarSql(QStringLiteral("SELECT a.SalId FROM TblMovimiento AS a WHERE a.SalId > 0 "
                                   "AND a.MvsId <> 33 GROUP BY a.SalId ORDER BY Max(a.MovId) DESC LIMIT 20"));
    while (q.next()) salidas << q.value(0).toLongLong();
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  LiberarConexion();
  if (salidas.size() < 7) {
    std::fprintf(stderr, "La base generada no tiene salidas que eliminar.\n");
    return 2;
  }

  const int veces = 7;
  std::vector<bench::Resultado> resultados;
  bool fallo = false;

  // The list as the window reads it, and the bare SQL of the same rows.
  int filas = 0;
  const bench::Par lista = bench::MedirEnPareja(
      QStringLiteral("lista de movimientos eliminables"), veces, 300,
      [&](int) {
        Grilla grilla;
        try {
          UnidadTrabajo u(true);
          const Periodo periodo = BuscarPeriodoEliminacion(GestionActual, Periodo());
          CargarGrilla(grilla, ConsultaMovimientos(), kColumnasMovimiento, QString(), false,
                       ValoresMovimientos(GestionActual, periodo));
        } catch (const ErrorBaseDatos& e) {
          std::fprintf(stderr, "%s\n", qPrintable(e.DetalleTecnico()));
          fallo = true;
        }
        filas = grilla.Rows() - 1;
      },
      QStringLiteral("SQL sola de la lista"),
      [&](int) {
        UnidadTrabajo u(true);
        const Periodo periodo = BuscarPeriodoEliminacion(GestionActual, Periodo());
        QSqlQuery q = EjecutarSql(ConsultaMovimientos(), ValoresMovimientos(GestionActual, periodo));
        while (q.next()) {
        }
      });
  resultados.push_back(bench::ConBaseYObjetivo(lista));

  // One output document deleted per run, the newest first.
  resultados.push_back(bench::Medir(QStringLiteral("eliminación de una salida"), veces, 200, [&](int i) {
    Documento d;
    d.sal = salidas[i];
    try {
      UnidadTrabajo u(true);
      d.fecha = QDate::fromString(
          ValorSql(QStringLiteral("SELECT substr(SalFch, 1, 10) FROM TblSalidas WHERE SalId = ?"), {d.sal}).toString(),
          QStringLiteral("yyyy-MM-dd"));
      const QString rechazo = EliminarMovimiento(d);
      if (!rechazo.isEmpty()) {
        std::fprintf(stderr, "Rechazada: %s\n", qPrintable(rechazo));
        fallo = true;
      }
    } catch (const ErrorBaseDatos& e) {
      std::fprintf(stderr, "%s\n", qPrintable(e.DetalleTecnico()));
      fallo = true;
    }
  }));

  // The safety copy before a deletion, against the floor of a copy.
  LiberarConexion();
  const QString viva = RutaBaseLocal();
  // Its two parts: the copy flushed to the disk, and the check of every page
  // of the image.
  const QString parte = temporal.path() + QStringLiteral("/parte.db");
  resultados.push_back(bench::Medir(QStringLiteral("  parte: copia escrita a disco"), 5, 1e9, [&](int) {
    FallaArchivo falla;
    if (!CopiarPaso(viva, parte, &falla)) fallo = true;
  }));
  resultados.push_back(bench::Medir(QStringLiteral("  parte: comprobación de la imagen"), 5, 1e9, [&](int) {
    FallaArchivo falla;
    OlvidarProbadas();
    if (!ProbarImagen(parte, VersionDatos, &falla)) fallo = true;
  }));
  resultados.push_back(bench::MedirSobreCopiaDesnuda(
      QStringLiteral("copia de seguridad antes de eliminar"), 5,
      [&](int) {
        FallaArchivo falla;
        QString ruta;
        // Checked anew each time, as after the deletion that changed the file.
        OlvidarProbadas();
        if (!CopiaSeguridadEliminacion(&falla, &ruta)) {
          std::fprintf(stderr, "Falló %s: %s\n", qPrintable(NombrePaso(falla.paso)), qPrintable(falla.motivo));
          fallo = true;
        }
        QFile::remove(ruta);
      },
      viva, temporal.path() + QStringLiteral("/copia.db"), &fallo));

  std::printf("Filas listadas: %d\n", filas);
  const int estado = bench::InformarResultados(resultados, 40);
  return fallo ? 2 : estado;
}
