// Times the configuration window's corrections and the balance control on a
// large generated facility: the transfer of the supply with most ledger
// rows to a supply without any, the grouping of a patient with 200
// documents (each under 1 s, the safety copy timed apart beside a plain
// file copy), the balance control's "&Nuevo" read (under 1 s, beside the
// bare SQL of the same figures) and its save of 1,500 lines (under 300 ms).
// Exit status 1 when a target is missed.
//
// Usage: bench_admin_configuracion [movimientos]   (BENCH_TAMANOS too)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "administracion/HerramientaSaldos.h"
#include "administracion/CorreccionDatos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

int MedirTamano(int movimientos) {
  QTemporaryDir carpeta;
  bench::ParametrosEstablecimiento p;
  p.movimientos = movimientos;
  if (!bench::PrepararBaseGenerada(carpeta, p)) return 2;
  const QString n = bench::NombreTamano(movimientos);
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
    bench::Referencia("SQL de saldos del sistema " + n, Ms(t));
  }

  // Its save of 1,500 lines.
  QList<LineaSaldo> lineas;
  for (int i = 1; i <= 1500; ++i) lineas.append({i, QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("2.50")});
  CabeceraSaldos cabecera{kControlPersonal, QStringLiteral("Regularización personal (Debidamente respaldada)"), 1, 0,
                          QDate(2025, 5, 5), QString()};
  resultados.push_back(bench::Medir("Control de saldos: guardar 1.500 líneas " + n, 5, 300, [&](int) {
    long long numero = 0;
    GuardarControlSaldos(cabecera, lineas, &numero);
  }));

  // The transfer of the supply with most ledger rows to a new supply.
  const long long origen =
      ValorSql(QStringLiteral("SELECT SelId FROM TblMovimiento GROUP BY SelId ORDER BY COUNT(*) DESC LIMIT 1")).toLongLong();
  const long long destino = ValorSql(QStringLiteral("SELECT MAX(SelId) + 1 FROM TblSeleccion")).toLongLong();
  EjecutarSql(QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelAct) "
                             "SELECT ?, SelTip, 'NUEVO', 'NUEVO', '0', 1 FROM TblSeleccion WHERE SelId = ?"),
              {destino, origen});
  // The safety copy apart, beside a plain copy of the file.
  CerrarConexion();
  {
    QElapsedTimer t;
    t.start();
    QFile::copy(RutaBaseLocal(), carpeta.path() + QStringLiteral("/copia.db"));
    bench::Referencia("cp de la base " + n, Ms(t));
    t.start();
    FallaArchivo falla;
    const bool ok = CopiaSeguridadCorreccion(RutaSeguridadCorreccion(QStringLiteral("Transferir"), origen, destino,
                                                                     QDateTime::currentDateTime()),
                                             &falla);
    bench::Referencia(QStringLiteral("copia de seguridad %1 ").arg(ok ? "" : "(FALLÓ)") + n, Ms(t));
  }
  AbrirBaseLocal();
  {
    QElapsedTimer t;
    t.start();
    const bool hecho = TransferirMovimientos(origen, destino, QStringLiteral("1.50")) == ResultadoCorreccion::Hecho;
    if (!bench::Cifra("Transferir el suministro con más movimientos " + n, hecho ? Ms(t) : 1e9, 1000)) ++fuera;
  }

  // The grouping of a patient with 200 documents.
  const long long duplicado = ValorSql(QStringLiteral("SELECT MAX(PacId) FROM TblPacientes WHERE PacAct = 1")).toLongLong();
  const long long original = ValorSql(QStringLiteral("SELECT MIN(PacId) FROM TblPacientes WHERE PacAct = 1 AND PacId > 0"))
                                 .toLongLong();
  long long salida = ValorSql(QStringLiteral("SELECT COALESCE(MAX(SalId), 0) FROM TblSalidas")).toLongLong();
  {
    Transaccion tr;
    for (int i = 0; i < 200; ++i) {
      EjecutarSql(QStringLiteral("INSERT INTO TblSalidas (SalId, SalTip, PacId) VALUES (?, 30, ?)"), {++salida, duplicado});
    }
    tr.Confirmar();
  }
  {
    QElapsedTimer t;
    t.start();
    const bool hecho = AgruparAtenciones(original, duplicado) == ResultadoCorreccion::Hecho;
    if (!bench::Cifra("Agrupar un paciente con 200 documentos " + n, hecho ? Ms(t) : 1e9, 1000)) ++fuera;
  }
  CerrarConexion();
  return bench::InformarResultados(resultados, 48, fuera);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int estado = 0;
  for (int tamano : bench::TamanosPedidos(argc, argv)) estado = std::max(estado, MedirTamano(tamano));
  return estado;
}
