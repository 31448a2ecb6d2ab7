// Times the classifications window on a large generated facility (1,500
// supplies, 50,000 patients): "&Nuevo" of a new classification (Null marks,
// the marks cleared, the next key, the first 50 rows), the searches of every
// supply and of every patient with empty boxes and by a surname, "Clasificados",
// one tick, and the save of a classification of all 1,500 supplies. Targets:
// opening and searches under 100 ms, a tick under 20 ms, the save under
// 300 ms (medians). Beside them, the bare SQL of the patients' whole list
// and of a tick's unit of work.
// Exit status 1 when a target is missed.
//
// Usage: bench_admin_clasificaciones [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "administracion/Clasificaciones.h"
#include "administracion/FrmAdmCla.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

constexpr int kVeces = 15;

void EnBase(const QString& sql) {
  AbrirBaseLocal();
  EjecutarSql(sql);
  CerrarConexion();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("TALVO_CARPETA", dir.path().toUtf8());
  respuestas::Activar();

  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "no se pudo crear la base\n");
    return 2;
  }
  try {
    if (!bench::GenerarEnBase(p)) return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generación: %s\n", e.what());
    return 2;
  }
  const int suministros = ValorSql("SELECT COUNT(*) FROM TblSeleccion WHERE SelAct = 1").toInt();
  const int pacientes = ValorSql("SELECT COUNT(*) FROM TblPacientes WHERE PacAct = 1").toInt();
  CerrarConexion();
  std::printf("Suministros activos %d, pacientes activos %d\n\n", suministros, pacientes);

  std::vector<bench::Resultado> r;
  int fuera = 0;
  const auto filas = [&](const char* que, int obtenidas, int minimo) {
    if (obtenidas < minimo) {
      std::printf("%s: %d filas (se esperaban al menos %d)\n", que, obtenidas, minimo);
      ++fuera;
    }
  };

  // Supplies.
  OpcionActual = QStringLiteral("AdmClaSum");
  FrmAdmCla sum;
  r.push_back(bench::Medir("Nuevo (suministros)", kVeces, 100, [&](int) {
    sum.CmdNuevo_Click();
    sum.CmdCancelar_Click();
  }));
  sum.CmdNuevo_Click();
  filas("Nuevo", sum.VfxCla->Rows() - 1, kFilasNuevaClasificacion);
  sum.CboCol->setCurrentText(QStringLiteral("Suministro"));
  r.push_back(bench::Medir("Buscar 3 cajas vacías (suministros)", kVeces, 100, [&](int) { sum.CmdBuscar_Click(); }));
  filas("Buscar suministros", sum.VfxCla->Rows() - 1, 1000);
  r.push_back(bench::Medir("Marca de una fila", kVeces * 4, 20, [&](int) { sum.VfxCla_Click(); }));
  EnBase(QStringLiteral("UPDATE TblSeleccion SET SelCla = 1 WHERE SelAct = 1"));
  r.push_back(bench::Medir("Clasificados (suministros)", kVeces, 100, [&](int) {
    sum.CboCol->setCurrentIndex(0);
    sum.CboCol->setCurrentText(kItemClasificados);
  }));
  filas("Clasificados", sum.VfxCla->Rows() - 1, suministros);
  sum.CmdCancelar_Click();
  // The save of every supply, a new classification each time.
  r.push_back(bench::Medir("Guardar 1.500 suministros", kVeces, 300, [&](int i) {
    sum.CmdNuevo_Click();
    EnBase(QStringLiteral("UPDATE TblSeleccion SET SelCla = 1 WHERE SelAct = 1"));
    sum.TxtNom->setText(QStringLiteral("TODOS %1").arg(i));
    sum.TxtSgs->setText(QStringLiteral("T%1").arg(i));
    respuestas::Si();
    respuestas::Aceptar();
    sum.CmdAceptar_Click();
  }));
  AbrirBaseLocal();
  filas("Guardar", ValorSql("SELECT COUNT(*) FROM TblClasificacion WHERE ClaId = 1").toInt(), suministros);
  CerrarConexion();

  // Patients.
  OpcionActual = QStringLiteral("AdmClaPac");
  FrmAdmCla pac;
  r.push_back(bench::Medir("Nuevo (pacientes)", kVeces, 100, [&](int) {
    pac.CmdNuevo_Click();
    pac.CmdCancelar_Click();
  }));
  pac.CmdNuevo_Click();
  const std::size_t lista = r.size();
  r.push_back(bench::Medir("Buscar 3 cajas vacías (pacientes)", kVeces, 100, [&](int) { pac.CmdBuscar_Click(); }));
  filas("Buscar pacientes", pac.VfxCla->Rows() - 1, pacientes / 2);
  pac.TxtBu2->setText(QStringLiteral("QU"));
  r.push_back(bench::Medir("Buscar por apellido (pacientes)", kVeces, 100, [&](int) { pac.CmdBuscar_Click(); }));
  pac.TxtBu2->clear();
  const std::size_t marca = r.size();
  r.push_back(bench::Medir("Marca de una fila (pacientes)", kVeces * 4 + 1, 20, [&](int) { pac.VfxCla_Click(); }));
  r.push_back(bench::Medir("Clasificados (pacientes)", kVeces, 100, [&](int) {
    pac.CboCol->setCurrentIndex(1);
    pac.CboCol->setCurrentText(kItemClasificados);
  }));
  bench::LimpiarRespuestas();

  // The bare SQL of the whole list of patients, read to the end: the
  // search's baseline.
  AbrirBaseLocal();
  TextosBusquedaClasificacion t;
  t.item = QStringLiteral("Paciente");
  const ConsultaClasificacion c = ArmarBusquedaClasificacion(ClasesClasificacion()[3], false, true, t);
  const bench::Resultado listaSql = bench::Medir("SQL sola: lista de pacientes", kVeces, 1e9, [&](int) {
    QSqlQuery q = EjecutarSql(c.sql, c.valores);
    while (q.next()) {
    }
  });
  r[lista] = bench::ConBase(r[lista], listaSql);
  CerrarConexion();
  // The bare unit of work of a tick: the database opened, one mark written,
  // closed; the mark's baseline.
  const bench::Resultado marcaSql = bench::Medir("SQL sola: abrir, una marca, cerrar", kVeces * 4, 1e9, [&](int i) {
    AbrirBaseLocal();
    EjecutarSql(QStringLiteral("UPDATE TblPacientes SET PacCla = ? WHERE PacId = 1"), {i % 2});
    CerrarConexion();
  });
  r[marca] = bench::ConBase(r[marca], marcaSql);
  const int estado = bench::InformarResultados(r, 40, fuera);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
