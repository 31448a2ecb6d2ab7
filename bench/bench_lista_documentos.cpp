// Times the list of reference documents (FrmOtrLisDoc) on a large generated
// facility (1,500 supplies, 4,000 lots, 1,000,000 ledger rows, 50,000
// patients) whose ledger rows get their documents: receipts, positive and
// negative adjustments, and R/R with a service line each. For the busiest
// supply and month of the working year it opens each of the four item
// modes, the lots mode of that supply, and the attention modes of a month
// (the patients of a service, the R/R of a service over a period, a
// patient's attentions), each opening timed as the report opens it (the
// list made and loaded: connection, query, numbering, totals), then a
// search in each. Target: each under 100 ms (median). Exit status 1 when a
// target is missed or a mode shows no document.
//
// Usage: bench_lista_documentos [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "listas/FrmOtrLisDoc.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace {

constexpr double kObjetivoMs = 100;
constexpr int kVeces = 15;
// Services given one line per R/R, in turn.
constexpr int kPrestaciones = 20;
int errores = 0;

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Informar(const QString& nombre, const std::vector<double>& tiempos, int filas) {
  const double m = Mediana(tiempos);
  const double maximo = *std::max_element(tiempos.begin(), tiempos.end());
  const bool ok = bench::Cifra(nombre, m, kObjetivoMs) && filas > 0;
  if (!ok) ++errores;
  std::printf("%-52s mediana %7.1f ms  máx %7.1f ms  filas %5d  %s\n", qPrintable(nombre), m, maximo, filas,
              ok ? "ok" : "FALLA");
}

// The generated documents made the list's: suppliers, receivers and
// patients on their headers, the outputs R/R of the source and programme of
// their ledger rows, dated as their first one; and one service line per R/R.
void CompletarDocumentos(int pacientes) {
  const QStringList sql{
      QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom) VALUES (1, 'PROVEEDOR UNO'), (2, 'PROVEEDOR DOS')"),
      QStringLiteral("INSERT INTO TblReceptores (RecId, RecNom) VALUES (1, 'RECEPTOR UNO')"),
      QStringLiteral("UPDATE TblEntradas SET ProId = EntId % 2 + 1, EntDoc = 'F-' || EntId WHERE EntId > 0"),
      QStringLiteral("UPDATE TblPositivos SET ProId = 1, PosDoc = 'P-' || PosId WHERE PosId > 0"),
      QStringLiteral("UPDATE TblNegativos SET NegTip = 1, RecId = 1 WHERE NegId > 0"),
      QStringLiteral("UPDATE TblSalidas SET SalNro = SalId, SalDoc = 'R-' || SalId, SalTip = 1, SalRre = 1, "
                     "FinId = m.FinId, PrgId = m.PrgId, PacId = SalId % %1 + 1, SalFch = m.Fch, SalAte = m.Fch, "
                     "SalAlt = m.Fch FROM (SELECT SalId AS Id, MIN(FinId) AS FinId, MIN(PrgId) AS PrgId, "
                     "MIN(MovFch) AS Fch FROM TblMovimiento WHERE SalId > 0 GROUP BY SalId) AS m "
                     "WHERE TblSalidas.SalId = m.Id")
          .arg(pacientes),
      QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro) SELECT SalId, SalId % %1 + 1, 1 FROM TblSalidas "
                     "WHERE SalId > 0")
          .arg(kPrestaciones),
  };
  for (const QString& s : sql) EjecutarSql(s);
  for (int p = 1; p <= kPrestaciones; ++p) {
    EjecutarSql(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                               "VALUES (?, ?, ?, 1, 0, 1)"),
                {p, QStringLiteral("P%1").arg(p), QStringLiteral("SERVICIO %1").arg(p)});
    EjecutarSql(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom) VALUES (?, 1, 0, ?)"),
                {QStringLiteral("P%1").arg(p), QStringLiteral("SERVICIO %1").arg(p)});
  }
  EjecutarSql(QStringLiteral("ANALYZE"));
}

struct Caso {
  QString nombre;
  QString lista;
  long long registro;
  QStringList textos;  // TextosReporte 2 to 6
  int mes = 0;
  int fuente = 0;
  // A search: the item and its boxes.
  int item = -1;
  QString texto;
  QStringList tres;
};

void Medir(const Caso& c) {
  ListaReferencia = c.lista;
  IdRegistro = c.registro;
  TextosReporte.fill(QString());
  for (int i = 0; i < c.textos.size(); ++i) TextosReporte[2 + i] = c.textos.at(i);
  MesParametro = c.mes;
  IdFinanciamiento = c.fuente;
  IdPrograma = 0;
  std::vector<double> carga;
  int filas = 0;
  for (int i = 0; i <= bench::Veces(kVeces); ++i) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QWidget> lista(CrearFrmOtrLisDoc());
    const double ms = t.nsecsElapsed() / 1e6;
    if (i > 0) carga.push_back(ms);  // the first run warms the caches
    filas = static_cast<FrmOtrLis*>(lista.get())->VfxLis->Rows() - 2;
  }
  Informar(c.nombre + QStringLiteral(": carga"), carga, filas);
  if (c.item < 0) return;
  std::unique_ptr<QWidget> ventana(CrearFrmOtrLisDoc());
  auto* lista = static_cast<FrmOtrLis*>(ventana.get());
  lista->CboCol->setCurrentIndex(c.item);
  lista->TxtBus->setText(c.texto);
  lista->TxtBu1->setText(c.tres.value(0));
  lista->TxtBu2->setText(c.tres.value(1));
  lista->TxtBu3->setText(c.tres.value(2));
  std::vector<double> tiempos;
  for (int i = 0; i <= bench::Veces(kVeces); ++i) {
    QElapsedTimer t;
    t.start();
    lista->CmdBuscar_Click();
    if (i > 0) tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  Informar(c.nombre + QStringLiteral(": búsqueda"), tiempos, lista->VfxLis->Rows() - 2);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("TALVO_CARPETA", dir.path().toUtf8());
  plataforma::respuestas::Activar();

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "no se pudo crear la base\n");
    return 2;
  }
  QElapsedTimer t;
  t.start();
  long long suministro = 0;
  int mes = 0;
  long long paciente = 0;
  try {
    if (!bench::GenerarEnBase(p)) return 2;
    CompletarDocumentos(p.pacientes);
    // The busiest supply and month of the working year.
    QSqlQuery q = EjecutarSql(
        QStringLiteral("SELECT SelId, CAST(strftime('%m', MovFch) AS INTEGER) AS Mes, COUNT(*) AS N "
                       "FROM TblMovimiento WHERE MovFch >= ? AND MovFch <= ? GROUP BY SelId, Mes ORDER BY N DESC "
                       "LIMIT 1"),
        {QStringLiteral("%1-01-01").arg(p.ultimoAnio), QStringLiteral("%1-12-31").arg(p.ultimoAnio)});
    if (q.next()) {
      suministro = q.value(0).toLongLong();
      mes = q.value(1).toInt();
    }
    QSqlQuery r =
        EjecutarSql(QStringLiteral("SELECT PacId FROM TblSalidas GROUP BY PacId ORDER BY COUNT(*) DESC LIMIT 1"));
    if (r.next()) paciente = r.value(0).toLongLong();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generación: %s\n", e.what());
    return 2;
  }
  CerrarConexion();
  GestionActual = p.ultimoAnio;
  std::printf("Generación: %d movimientos, %d pacientes en %.1f s; suministro %lld, mes %d\n\n", p.movimientos,
              p.pacientes, t.nsecsElapsed() / 1e9, suministro, mes);

  const QString inicio = QDate(p.ultimoAnio, mes, 1).toString(QStringLiteral("dd/MM/yyyy"));
  const QString fin =
      QDate(p.ultimoAnio, mes, QDate(p.ultimoAnio, mes, 1).daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
  const QString textoMes = QString::number(mes);
  const std::vector<Caso> casos{
      {QStringLiteral("Entradas del suministro en el mes"),
       QStringLiteral("ListaEntradasPorSuministroMes"),
       suministro,
       {},
       mes,
       0,
       3,
       QString(),
       {QString(), textoMes}},
      {QStringLiteral("Recetarios del suministro en el mes"),
       QStringLiteral("ListaRecetariosPorSuministroMes"),
       suministro,
       {},
       mes,
       0,
       2,
       QString(),
       {QStringLiteral("A")}},
      {QStringLiteral("Positivos del suministro en el mes"),
       QStringLiteral("ListaPositivosPorSuministroMes"),
       suministro,
       {},
       mes,
       0,
       3,
       QString(),
       {QStringLiteral("1")}},
      {QStringLiteral("Negativos del suministro en el mes"),
       QStringLiteral("ListaNegativosPorSuministroMes"),
       suministro,
       {},
       mes,
       1,
       3,
       QString(),
       {QString(), textoMes}},
      {QStringLiteral("Lotes del suministro"),
       QStringLiteral("ListaLotesFechasSaldo"),
       suministro,
       {},
       0,
       0,
       0,
       QStringLiteral("L"),
       {}},
      {QStringLiteral("Pacientes de un servicio en el mes"),
       QStringLiteral("ListaPacientesPorPrestacionMes"),
       1,
       {textoMes},
       0,
       0,
       4,
       QString(),
       {QStringLiteral("1")}},
      {QStringLiteral("R/R de un servicio en el periodo"),
       QStringLiteral("ListaPacientesPorAtencionPeriodo"),
       1,
       {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("TODOS"), inicio, fin},
       0,
       0,
       3,
       QString(),
       {QStringLiteral("A")}},
      {QStringLiteral("Atenciones de un paciente"),
       QStringLiteral("ListaAtencionesPorPacienteMes"),
       paciente,
       {QStringLiteral("13"), QStringLiteral("4"), QStringLiteral("0")},
       0,
       0,
       3,
       QStringLiteral("SERVICIO"),
       {}},
  };
  for (const Caso& c : casos) Medir(c);

  if (bench::CuadrosSinRespuesta()) ++errores;
  return errores ? 1 : 0;
}
