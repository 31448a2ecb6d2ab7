// Times the administration reports on a large generated facility (the
// ledger, 2,000 off-list supplies of each kind, 60
// closed years and 20,000 audit rows of modifications and deletions):
// "&Nuevo" of the administrative summary (target 300 ms), the first load and
// a search of each administration list (100 ms each) and the 42 usage
// indicators (3 s), each beside the bare SQL of the same figures. A list's
// questions on its row count are answered "Sí", as a user who wants the
// whole list does, so each figure times the whole load. Exit status 1 when
// a target is missed, a load showed fewer rows than its statement gives or
// a box went unanswered.
//
// Usage: bench_admin_reportes [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "administracion/FrmAdmRep.h"
#include "administracion/FrmAdmRepAdm.h"
#include "administracion/IndicadoresUso.h"
#include "administracion/ListasAdministracion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace {

constexpr int kVeces = 11;

// What the generator leaves out: the off-list supplies, closed years, the
// audit log and the facility's registration.
void Completar() {
  QSqlDatabase db = ConexionActiva;
  db.transaction();
  QSqlQuery q(db);
  const char* tablas[][2] = {{"TblMedicamentosNoe", "Med"}, {"TblInsumosNoe", "Ins"}, {"TblReactivosNoe", "Rea"}};
  for (const auto& t : tablas) {
    q.prepare(QStringLiteral("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con) VALUES (?, ?, 'TABLETA', '500 MG')")
                  .arg(QLatin1String(t[0]), QLatin1String(t[1])));
    for (int i = 1; i <= 2000; ++i) {
      q.addBindValue(QStringLiteral("O%1%2").arg(QLatin1Char(t[1][0])).arg(i));
      q.addBindValue(QStringLiteral("NOMBRE %1").arg(i, 5, 10, QLatin1Char('0')));
      q.exec();
    }
  }
  q.prepare(QStringLiteral(
      "INSERT OR REPLACE INTO TblGestion (GesId, GesNro, GesAct, GesFch) VALUES (?, ?, 0, '2000-01-01')"));
  for (int i = 1; i <= 60; ++i) {
    q.addBindValue(100 + i);
    q.addBindValue(1950 + i);
    q.exec();
  }
  // The log's user and its dispenser, and the facility's own programmes.
  QSqlQuery(db).exec(
      QStringLiteral("INSERT OR REPLACE INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm) "
                     "VALUES (901, 'ANA', 'ROJAS', 'VACA')"));
  QSqlQuery(db).exec(
      QStringLiteral("INSERT OR REPLACE INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuAct) "
                     "VALUES (901, 'ana', 901, 1)"));
  q.prepare(QStringLiteral(
      "INSERT OR REPLACE INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, 1, 1)"));
  for (int i = 1; i <= 30; ++i) {
    q.addBindValue(800 + i);
    q.addBindValue(QStringLiteral("PROGRAMA PROPIO %1").arg(i));
    q.addBindValue(QStringLiteral("PP%1").arg(i));
    q.exec();
  }
  q.prepare(
      QStringLiteral("INSERT INTO TblModificaciones (ModNom, ModTip, ModNro, ModFch, UsuId) VALUES (?, ?, ?, ?, 901)"));
  for (int i = 1; i <= 20000; ++i) {
    q.addBindValue(i % 3 ? QStringLiteral("Pacientes") : QStringLiteral("Lotes"));
    q.addBindValue(i % 2 ? QStringLiteral("Modificación") : QStringLiteral("Eliminación"));
    q.addBindValue(i);
    q.addBindValue(QDate(2025, 1, 1).addDays(i % 365).toString(Qt::ISODate));
    q.exec();
  }
  for (const QString& s : bench::RegistroEstablecimiento()) QSqlQuery(db).exec(s);
  QSqlQuery(db).exec(QStringLiteral("UPDATE TblActualizaciones SET ActAct = ActFch"));
  db.commit();
}

double SqlDesnudo(const QStringList& sentencias) {
  QElapsedTimer t;
  t.start();
  for (const QString& s : sentencias) {
    QSqlQuery q(ConexionActiva);
    q.exec(s);
    while (q.next()) {
    }
  }
  return t.nsecsElapsed() / 1e6;
}

// The statement a list ran, stepped to its end on a connection opened and
// closed as the window's own: the list's baseline. Its row count in `filas`.
void Pasos(const QString& sql, const QVariantList& valores, int* filas) {
  AbrirBaseLocal();
  {
    QSqlQuery q(ConexionActiva);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    q.exec();
    *filas = 0;
    while (q.next()) ++*filas;
  }
  CerrarConexion();
}

struct Lista {
  QString nombre;
  QString clave;
  QString menu;  // the kind's item of the "No Esenciales" menu
  QString columna;
  QStringList textos;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("TALVO_CARPETA", dir.path().toUtf8());
  plataforma::respuestas::Activar();
  plataforma::respuestasMenu::Activar();

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  if (!AbrirBaseLocal()) return 2;
  QElapsedTimer t;
  t.start();
  try {
    if (!bench::GenerarEnBase(p)) return 2;
    Completar();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generación: %s\n", e.what());
    return 2;
  }
  GestionActual = p.ultimoAnio;
  NivelRestriccion = 6;
  std::printf("Generación: %d movimientos en %.1f s\n\n", p.movimientos, t.nsecsElapsed() / 1e9);
  // The bare SQL of the figures, on the connection left open: the window's
  // baseline.
  const double recuentos = SqlDesnudo({"SELECT COUNT(*) FROM TblSeleccion WHERE SelAct = 1",
                                       "SELECT COUNT(DISTINCT PacId) FROM TblSalidas WHERE PacId > 0",
                                       "SELECT MAX(MovFch) FROM TblMovimiento", "SELECT * FROM TblUsuarios"});
  CerrarConexion();

  std::vector<bench::Resultado> resultados;
  {
    FrmAdmRepAdm v;
    resultados.push_back(bench::Medir(QStringLiteral("Administrativo: Nuevo"), kVeces, 300, [&](int) {
      v.CmdNuevo_Click();
      v.CmdCancelar_Click();
    }));
    resultados.back().baseMs = recuentos;
  }

  const std::vector<Lista> listas{
      {"Programas", "AdmRepPrg", "", "Nombre", {"PROGRAMA PROPIO 1"}},
      {"NO esenciales", "AdmRepSum", "MnuNoeSum", "Suministro", {"NOMBRE 01", "", ""}},
      {"Medicamentos NO esenciales", "AdmRepSum", "MnuNoeMed", "Medicamento", {"NOMBRE 01", "", ""}},
      {"Gestiones cerradas", "AdmRepGes", "", "Gestión", {"19"}},
      {"Modificaciones", "AdmRepMod", "", "Fecha", {"1", "", "2025"}},
  };
  // The statement the window ran last, stepped to its end, becomes the
  // last figure's baseline. A load that showed fewer rows than it gives
  // (`filas`, the fewest of the figure's runs) stopped at a question: its
  // time is not the whole list's.
  int incompletas = 0;
  const auto conBase = [&](const FrmAdmRep& v, int filas) {
    int filasSql = 0;
    resultados.back().baseMs = bench::Medir(resultados.back().nombre, kVeces, 1e9, [&](int) {
                                 Pasos(v.ConsultaLista, v.ValoresLista, &filasSql);
                               }).medianaMs;
    if (filas != filasSql) {
      std::fprintf(stderr, "%s: la grilla mostró %d de las %d filas\n", qPrintable(resultados.back().nombre), filas,
                   filasSql);
      ++incompletas;
    }
  };
  for (const Lista& l : listas) {
    OpcionActual = l.clave;
    FrmAdmRep v;
    int filas = INT_MAX;
    resultados.push_back(bench::Medir(l.nombre + QStringLiteral(": carga"), kVeces, 100, [&](int) {
      if (!l.menu.isEmpty()) plataforma::respuestasMenu::Elegir(l.menu);
      bench::CargarTodo();
      v.CmdNuevo_Click();
      filas = std::min(filas, v.VfxRep->Rows() - 1);
      v.CmdCancelar_Click();
    }));
    conBase(v, filas);
    if (!l.menu.isEmpty()) plataforma::respuestasMenu::Elegir(l.menu);
    bench::CargarTodo();
    v.CmdNuevo_Click();
    v.CboCol->setCurrentIndex(v.CboCol->findText(l.columna));
    v.TxtBus->setText(l.textos.value(0));
    v.TxtBu1->setText(l.textos.value(0));
    v.TxtBu2->setText(l.textos.value(1));
    v.TxtBu3->setText(l.textos.value(2));
    int encontradas = INT_MAX;
    resultados.push_back(bench::Medir(l.nombre + QStringLiteral(": búsqueda"), kVeces, 100, [&](int) {
      bench::CargarTodo();
      v.CmdBuscar_Click();
      encontradas = std::min(encontradas, v.VfxRep->Rows() - 1);
    }));
    conBase(v, encontradas);
    std::printf("%-32s filas %5d, búsqueda %5d\n", qPrintable(l.nombre), filas, encontradas);
  }

  AbrirBaseLocal();
  int filasIndicadores = 0;
  resultados.push_back(bench::Medir(QStringLiteral("Indicadores: las 42 rutinas"), 3, 3000,
                                    [&](int) { filasIndicadores = int(indicadores_uso::CargarIndicadores().size()); }));
  const std::size_t indicadores = resultados.size() - 1;
  // Where the time goes: each routine of one more load, the slowest first.
  {
    std::vector<std::pair<double, int>> rutinas;
    QElapsedTimer r;
    r.start();
    indicadores_uso::CargarIndicadores({}, [&](int rutina) {
      rutinas.push_back({r.nsecsElapsed() / 1e6, rutina});
      r.restart();
    });
    std::sort(rutinas.begin(), rutinas.end(), std::greater<>());
    std::printf("indicadores, rutinas más lentas:");
    for (std::size_t i = 0; i < rutinas.size() && i < 10; ++i)
      std::printf(" %d: %.1f ms%s", rutinas[i].second, rutinas[i].first, i + 1 < 10 ? "," : "");
    std::printf("\n");
  }
  resultados[indicadores].baseMs =
      SqlDesnudo({"SELECT strftime('%m', SalFch), COUNT(*) FROM TblSalidas GROUP BY 1",
                  "SELECT strftime('%m', MovFch), COUNT(DISTINCT PosId) FROM TblMovimiento "
                  "WHERE PosId > 0 GROUP BY 1"});
  CerrarConexion();
  std::printf("indicadores: %d filas\n\n", filasIndicadores);
  const int estado = bench::InformarResultados(resultados, 44);
  if (incompletas) std::printf("%d cargas no mostraron todas sus filas\n", incompletas);
  const int sinRespuesta = bench::CuadrosSinRespuesta();
  return estado != 0 || incompletas || sinRespuesta ? 1 : 0;
}
