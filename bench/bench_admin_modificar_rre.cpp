// Times the correction of a recorded R/R on a large generated facility
// (1,500 supplies, 1,000,000 ledger rows over three years, 20,000 R/R of the
// working year with their services and diagnoses, patients, prescribers and
// dispensers):
//
//   loading an R/R as the window does (patient, services or diagnoses,
//   dispensed lines into their grids, observation, prescriber, dispenser),
//   under 50 ms, beside the bare SQL of the same reads;
//   saving it (one transaction: the checks again, the observation, the
//   header, the relations deleted and written again, the audit row and the
//   last use), under 100 ms; and the save that moves the ledger rows to
//   another source with the negative-lot check, beside the bare UPDATE of
//   the same rows.
//
// Each figure is the median of a few runs. Exit status 1 when a target is
// missed.
//
// Usage: bench_admin_modificar_rre [movimientos]

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "administracion/ModificacionRecetario.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

using namespace modificacion_rre;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  p.salidas = 20000;
  p.lineasUso = 200;
  p.prescriptores = 500;
  p.dispensadores = 20;

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  GestionActual = p.ultimoAnio;
  UsuarioActual = 1;
  struct Documento {
    long long id = 0;
    int fuente = 0;
    int programa = 0;
  };
  QList<Documento> documentos;
  try {
    LeerVersionDatos();
    // No month report stands in the way of the saves measured.
    EjecutarSql(QStringLiteral("DELETE FROM TblIMMs"));
    EjecutarSql(QStringLiteral("DELETE FROM TblFOPOs"));
    QSqlQuery q = EjecutarSql(QStringLiteral(
        "SELECT s.SalId, s.FinId, s.PrgId FROM TblSalidas AS s WHERE s.SalId IN (SELECT a.SalId FROM TblMovimiento "
        "AS a WHERE a.SalId > 0 AND a.MvsId <> 33) AND s.FinId = 1 AND s.SalRre > 0 ORDER BY s.SalId DESC LIMIT 20"));
    while (q.next()) documentos.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt()});
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  LiberarConexion();
  if (documentos.size() < 14) {
    std::fprintf(stderr, "La base generada no tiene recetarios que modificar.\n");
    return 2;
  }

  const int veces = 7;
  std::vector<bench::Resultado> resultados;
  bool fallo = false;
  const auto informar = [&](const ErrorBaseDatos& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.DetalleTecnico()));
    fallo = true;
  };

  // The load as CargarRecetarioAdmMod runs it, on one connection.
  // The grids exist in the window before a load: made once, emptied by
  // each load as the window does.
  int lineas = 0;
  Grilla diagnosticos;
  Grilla suministros;
  const bench::Resultado carga = bench::Medir(QStringLiteral("carga de un recetario/recibo"), veces, 50, [&](int i) {
    const Documento& d = documentos[i];
    LimpiarGrilla(diagnosticos, true);
    LimpiarGrilla(suministros, true);
    try {
      UnidadTrabajo u(true);
      LeerPacienteSalida(d.id);
      if (CargaConPrestaciones(d.fuente, d.programa))
        CargarGrilla(diagnosticos, ConsultaPrestacionesSalida(), 7, QString(), false,
                     ValoresPrestacionesSalida(d.id, d.fuente, d.programa));
      else
        CargarGrilla(diagnosticos, ConsultaDiagnosticosSalida(), 7, QString(), false, {d.id});
      CargarGrilla(suministros, ConsultaSuministrosSalida(), 8, QString(), false, {d.id});
      LeerObservacionSalida(d.id);
      LeerPrescriptorSalida(d.id);
      LeerDispensadorSalida(d.id);
    } catch (const ErrorBaseDatos& e) {
      informar(e);
    }
    lineas = suministros.Rows() - 1;
  });
  const bench::Resultado cargaSql = bench::Medir(QStringLiteral("SQL sola de la carga"), veces, 1e9, [&](int i) {
    const Documento& d = documentos[i];
    UnidadTrabajo u(true);
    for (const auto& [sql, valores] : QList<QPair<QString, QVariantList>>{
             {ConsultaPrestacionesSalida(), ValoresPrestacionesSalida(d.id, d.fuente, d.programa)},
             {ConsultaDiagnosticosSalida(), {d.id}},
             {ConsultaSuministrosSalida(), {d.id}},
             {QStringLiteral(
                  "SELECT a.PacId, b.PacNom, b.PacSts, c.ObsTxt, d.PsrNom, e.DsrNom FROM TblSalidas AS a "
                  "JOIN TblPacientes AS b ON a.PacId = b.PacId JOIN TblObservaciones AS c ON a.ObsId = c.ObsId "
                  "JOIN TblPrescriptores AS d ON a.PsrId = d.PsrId JOIN TblDispensadores AS e ON "
                  "a.DsrId = e.DsrId WHERE a.SalId = ?"),
              {d.id}}}) {
      QSqlQuery q = EjecutarSql(sql, valores);
      while (q.next()) {
      }
    }
  });
  resultados.push_back(bench::ConBase(carga, cargaSql));

  // The correction as "&Aceptar" hands it over: the same source, two
  // services, an observation.
  const auto correccion = [](const Documento& d, int fuente) {
    CorreccionRecetario c;
    c.salida = d.id;
    c.fuenteCargada = d.fuente;
    c.programaCargado = d.programa;
    c.tipo = 1;
    c.fuente = fuente;
    c.programa = 0;
    c.paciente = 1;
    c.dispensador = 1;
    c.prescriptor = 1;
    c.anios = 30;
    c.documento = QStringLiteral("12345");
    c.observacion = QStringLiteral("CONTROL MENSUAL");
    c.atencion = QDate(2025, 3, 1);
    c.total = QStringLiteral("1,234.50");
    c.relaciones = {RelacionReceta{1, true, 1}, RelacionReceta{2, false, 3}};
    return c;
  };
  resultados.push_back(bench::Medir(QStringLiteral("guardado de la modificación"), veces, 100, [&](int i) {
    try {
      UnidadTrabajo u(true);
      const QString rechazo = GuardarCorreccionRecetario(correccion(documentos[i], documentos[i].fuente));
      if (!rechazo.isEmpty()) {
        std::fprintf(stderr, "Rechazada: %s\n", qPrintable(rechazo));
        fallo = true;
      }
    } catch (const ErrorBaseDatos& e) {
      informar(e);
    }
  }));
  // Another source: the ledger rows move (the kept sums follow) and the
  // lots are checked; the save may be refused by a negative lot, which
  // rolls it back after the same work.
  int rechazadas = 0;
  const bench::Resultado cambio = bench::Medir(QStringLiteral("guardado con cambio de fuente"), veces, 1e9, [&](int i) {
    try {
      UnidadTrabajo u(true);
      if (!GuardarCorreccionRecetario(correccion(documentos[7 + i], 3)).isEmpty()) ++rechazadas;
    } catch (const ErrorBaseDatos& e) {
      informar(e);
    }
  });
  const bench::Resultado cambioSql =
      bench::Medir(QStringLiteral("SQL sola: UPDATE de cabecera y movimientos"), veces, 1e9, [&](int i) {
        UnidadTrabajo u(true);
        Transaccion t;
        EjecutarSql(QStringLiteral("UPDATE TblSalidas SET SalDoc = ? WHERE SalId = ?"),
                    {QStringLiteral("1"), documentos[i].id});
        EjecutarSql(QStringLiteral("UPDATE TblMovimiento SET FinId = ?, PrgId = 0 WHERE SalId = ?"),
                    {3, documentos[i].id});
      });
  resultados.push_back(bench::ConBase(cambio, cambioSql));

  std::printf("Líneas dispensadas del último recetario cargado: %d; cambios de fuente rechazados: %d\n", lineas,
              rechazadas);
  const int estado = bench::InformarResultados(resultados, 40);
  return fallo ? 2 : estado;
}
