#pragma once
// Generates a large facility into the live database that ConexionActiva holds
// open (a fresh one made from the layout): selected supplies with their
// national reference costs, lots, three working years of lot-ledger rows,
// community kits with their ledger and fixed-balance lists, health
// programmes, the movement types, the header of every document a ledger row
// names, the monthly (IMM, per-programme IMP) and quarterly (CPT,
// per-programme CPP) reports of every month and quarter, the monthly services
// reports (REPES) when asked, the patients register and, when asked,
// prescribers and the R/R output documents of the working year.
//
// Everything is written in one transaction with prepared statements. The
// indexes of the bulk-filled tables are dropped during the load and created
// again from their own definitions afterwards, and the ledgers' kept sums are
// made once at the end rather than row by row, so the layout ends as the
// layout script made it. The generator keeps the balances it wrote, so a
// benchmark can check the readers' answers.
//
// The facility is whole at every size: before the transaction is committed
// a check reads both ledgers and fails the generation when a row names a
// document, movement type, supply, lot, source, programme or kit that has no
// row of its own (an inner join of a card or a report would drop it).
//
// Header-only: the benchmarks include it directly.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <initializer_list>
#include <random>
#include <stdexcept>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"

namespace bench {

struct ParametrosEstablecimiento {
  int suministros = 1500;
  int lotes = 4000;
  int movimientos = 1000000;
  int anios = 3;
  int ultimoAnio = 2025;  // the working year; the ledger covers the years before it too
  int botiquines = 30;
  int programas = 6;
  int movimientosBotiquin = 60000;
  int suministrosPorPrograma = 250;
  int pacientes = 50000;
  // Prescribers (the registers' look-alike searches); none unless asked.
  int prescriptores = 0;
  // R/R output documents (TblSalidas) of the working year; none unless asked.
  int salidas = 0;
  // Dispensers (a document's DsrId among them); none unless asked.
  int dispensadores = 0;
  // Services of source S and diagnoses of sources P and V, with one or two
  // service lines and one or two diagnosis lines on every output document
  // (about 1.5 of each); none unless asked.
  int lineasUso = 0;
  // Services of source S (keys and codes from 1, "R1" …) with a monthly
  // services report (REPES) of every month over them; none unless asked.
  int serviciosRepes = 0;
  // Opening-inventory rows (type 20, one per lot in turn, positive
  // adjustment 1 "1") on the 2nd of January of the working year; none
  // unless asked.
  int inventarioInicial = 0;
  unsigned semilla = 20250101;
};

struct EstablecimientoGenerado {
  ParametrosEstablecimiento parametros;
  // Indexed by key (entry 0 unused).
  QVector<long long> saldoSuministro;  // over the whole lot ledger
  QVector<long long> saldoLote;        // each lot belongs to one supply
  QVector<int> suministroDeLote;
  QVector<QVector<int>> lotesDeSuministro;
  QVector<long long> saldoBotiquinesSuministro;  // kits' ledger, all kits
  // Output documents written per R/R kind 1 to 4 (entry 0: the placeholder
  // row of key 0, written with the documents).
  QVector<int> salidasTipo;
};

// The movement types of both ledgers as the parameters update brings them:
// key, name, abbreviation and class (1 entries, 2 positive adjustments, 3
// outputs, 4 negative adjustments). Type 11, a distribution to a kit, is
// the kits' ledger's own.
struct TipoMovimiento {
  int id;
  const char* nombre;
  const char* sigla;
  int clase;
};
inline const TipoMovimiento kTiposMovimiento[] = {
    {10, "Ingreso", "ING", 1},
    {11, "Distribución a Botiquín", "DIS", 1},
    {20, "Inventario Inicial", "INV", 2},
    {21, "Ajuste (+) por Donación", "A+D", 2},
    {22, "Ajuste (+) por Transferencia", "A+T", 2},
    {30, "Receta/Recibo", "R/R", 3},
    {31, "R/R Botiquín", "RRB", 3},
    {32, "Consumo Interno Botiquín", "CIB", 3},
    {33, "Servicios Complementarios", "SCT", 3},
    {41, "Ajuste (-) por Vencimiento", "A-V", 4},
    {42, "Ajuste (-) por Pérdida", "A-P", 4},
};

namespace detalle {

inline void Fallar(const QSqlError& e, const QString& sql) {
  throw std::runtime_error((e.text() + QStringLiteral(" — ") + sql).toStdString());
}

inline void Ejecutar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) Fallar(q.lastError(), sql);
}

// One prepared INSERT reused for every row of a table.
class Insercion {
 public:
  Insercion(QSqlDatabase& db, const QString& tabla, const QStringList& campos) : q_(db) {
    QStringList marcas;
    for (int i = 0; i < campos.size(); ++i) marcas << QStringLiteral("?");
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(tabla, campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    if (!q_.prepare(sql_)) Fallar(q_.lastError(), sql_);
  }
  void Fila(std::initializer_list<QVariant> valores) {
    int i = 0;
    for (const QVariant& v : valores) q_.bindValue(i++, v);
    if (!q_.exec()) Fallar(q_.lastError(), sql_);
  }

 private:
  QSqlQuery q_;
  QString sql_;
};

inline QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The last day of a month as the lot windows store it: February the 28th.
inline QDate FinDeMesLote(int anio, int mes) {
  return QDate(anio, mes, mes == 2 ? 28 : QDate(anio, mes, 1).daysInMonth());
}

// The document a lot-ledger row names: eight rows in turn share one number
// (in each class its own document).
inline int DocumentoDeFila(int fila) { return fila / 8 + 1; }

// The rows of a ledger that name something without a row of its own, per
// reference; empty when the ledger is whole.
inline QStringList ReferenciasSinFila(QSqlDatabase& db) {
  struct Referencia {
    const char* libro;
    const char* columna;
    const char* tabla;
    const char* clave;
    bool desdeUno;  // key 0 means "no document" and names nothing
  };
  static const Referencia referencias[] = {
      {"TblMovimiento", "EntId", "TblEntradas", "EntId", true},
      {"TblMovimiento", "PosId", "TblPositivos", "PosId", true},
      {"TblMovimiento", "SalId", "TblSalidas", "SalId", true},
      {"TblMovimiento", "NegId", "TblNegativos", "NegId", true},
      {"TblMovimiento", "MvsId", "TblMovimientos", "MvsId", false},
      {"TblMovimiento", "SelId", "TblSeleccion", "SelId", false},
      {"TblMovimiento", "LotId", "TblLotes", "LotId", false},
      {"TblMovimiento", "FinId", "TblFinanciamiento", "FinId", false},
      {"TblMovimiento", "PrgId", "TblProgramas", "PrgId", false},
      {"TblMovimientoBot", "BotId", "TblBotiquin", "BotId", true},
      {"TblMovimientoBot", "SalId", "TblSalidas", "SalId", true},
      {"TblMovimientoBot", "NegId", "TblNegativos", "NegId", true},
      {"TblMovimientoBot", "MvsId", "TblMovimientos", "MvsId", false},
      {"TblMovimientoBot", "SelId", "TblSeleccion", "SelId", false},
      {"TblMovimientoBot", "BqsId", "TblBotiquines", "BqsId", false},
      {"TblMovimientoBot", "FinId", "TblFinanciamiento", "FinId", false},
      {"TblMovimientoBot", "PrgId", "TblProgramas", "PrgId", false},
  };
  QStringList faltas;
  for (const Referencia& r : referencias) {
    // Each value named once (the ledgers' indexes give them in order), then
    // looked up by key: the rows that name a missing one are counted.
    const QString sql =
        QStringLiteral(
            "SELECT COUNT(*), IFNULL(SUM(n), 0) FROM (SELECT a.%2 AS v, COUNT(*) AS n FROM %1 AS a %5GROUP BY a.%2) "
            "WHERE v IS NULL OR NOT EXISTS (SELECT 1 FROM %3 AS c WHERE c.%4 = v)")
            .arg(QLatin1String(r.libro), QLatin1String(r.columna), QLatin1String(r.tabla), QLatin1String(r.clave),
                 r.desdeUno ? QStringLiteral("WHERE a.%1 <> 0 ").arg(QLatin1String(r.columna)) : QString());
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) Fallar(q.lastError(), sql);
    if (q.value(1).toLongLong() > 0) {
      faltas << QStringLiteral("%1 filas de %2 nombran %3 %4 sin su fila en %5")
                    .arg(q.value(1).toLongLong())
                    .arg(QLatin1String(r.libro))
                    .arg(q.value(0).toLongLong())
                    .arg(QLatin1String(r.columna), QLatin1String(r.tabla));
    }
  }
  return faltas;
}

inline QString Costo(std::mt19937& rnd) {
  std::uniform_int_distribution<int> centavos(50, 50000);
  const int c = centavos(rnd);
  // Some costs keep one decimal, as typed ("10.5"), others two.
  return c % 10 == 0 ? QString::number(c / 100.0, 'f', 1) : QString::number(c / 100.0, 'f', 2);
}

}  // namespace detalle

// Fills the database open in ConexionActiva. Throws std::runtime_error on a
// failing statement (the transaction is rolled back).
inline EstablecimientoGenerado GenerarEstablecimiento(const ParametrosEstablecimiento& p = {}) {
  using namespace detalle;
  QSqlDatabase db = ConexionActiva;
  std::mt19937 rnd(p.semilla);
  auto entre = [&rnd](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };

  EstablecimientoGenerado g;
  g.parametros = p;
  g.saldoSuministro.fill(0, p.suministros + 1);
  g.saldoLote.fill(0, p.lotes + 1);
  g.suministroDeLote.fill(0, p.lotes + 1);
  g.lotesDeSuministro.resize(p.suministros + 1);
  g.saldoBotiquinesSuministro.fill(0, p.suministros + 1);
  g.salidasTipo.fill(0, 5);

  Ejecutar(db, QStringLiteral("PRAGMA cache_size = -262144"));
  Ejecutar(db, QStringLiteral("PRAGMA synchronous = OFF"));

  // The indexes of the bulk-filled tables, kept to be created again.
  const QStringList tablasMasivas{QStringLiteral("TblMovimiento"), QStringLiteral("TblMovimientoBot"),
                                  QStringLiteral("TblIMM"),        QStringLiteral("TblIMP"),
                                  QStringLiteral("TblCPT"),        QStringLiteral("TblSalidas")};
  QStringList nombresIndices, definiciones;
  {
    QSqlQuery q(db);
    const QString sql = QStringLiteral(
                            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                            "AND tbl_name IN ('%1')")
                            .arg(tablasMasivas.join(QStringLiteral("','")));
    if (!q.exec(sql)) Fallar(q.lastError(), sql);
    while (q.next()) {
      nombresIndices << q.value(0).toString();
      definiciones << q.value(1).toString();
    }
  }

  if (!db.transaction()) Fallar(db.lastError(), QStringLiteral("BEGIN"));
  try {
    for (const QString& n : nombresIndices) Ejecutar(db, QStringLiteral("DROP INDEX ") + n);
    SuspenderSumasGuardadas(db);

    const int primerAnio = p.ultimoAnio - p.anios + 1;

    // Working years: the last one is open.
    {
      Insercion ins(db, QStringLiteral("TblGestion"),
                    {QStringLiteral("GesId"), QStringLiteral("GesNro"), QStringLiteral("GesDir"),
                     QStringLiteral("GesFch"), QStringLiteral("GesAct")});
      for (int i = 0; i < p.anios; ++i) {
        const int anio = primerAnio + i;
        ins.Fila({i + 1, anio, i + 1 == p.anios ? QStringLiteral("0") : QStringLiteral("\\bdTalvo_%1.mdb").arg(anio),
                  Iso(QDate(anio, 1, 2)), i + 1 == p.anios ? 1 : 0});
      }
    }

    // Programmes and kits.
    {
      Insercion prg(db, QStringLiteral("TblProgramas"),
                    {QStringLiteral("PrgId"), QStringLiteral("PrgNom"), QStringLiteral("PrgSgs"),
                     QStringLiteral("PrgTip"), QStringLiteral("PrgAct")});
      for (int i = 1; i <= p.programas; ++i)
        prg.Fila({i, QStringLiteral("PROGRAMA %1").arg(i), QStringLiteral("PRG%1").arg(i), 2, 1});
      Insercion bqs(
          db, QStringLiteral("TblBotiquines"),
          {QStringLiteral("BqsId"), QStringLiteral("BqsNom"), QStringLiteral("BqsSgs"), QStringLiteral("BqsAct")});
      for (int i = 1; i <= p.botiquines; ++i)
        bqs.Fila({i, QStringLiteral("BOTIQUIN %1").arg(i), QStringLiteral("B%1").arg(i), 1});
    }

    // Selected supplies (kinds 1 to 3 cycling, every 20th outside the lists)
    // and the national reference cost of those in the lists.
    {
      Insercion sel(
          db, QStringLiteral("TblSeleccion"),
          {QStringLiteral("SelId"), QStringLiteral("SelTip"), QStringLiteral("SelCod"), QStringLiteral("SelNom"),
           QStringLiteral("SelFof"), QStringLiteral("SelCon"), QStringLiteral("SelCos"), QStringLiteral("SelPor"),
           QStringLiteral("SelSal"), QStringLiteral("SelDis"), QStringLiteral("SelAct")});
      Insercion med(db, QStringLiteral("TblMedicamentos"),
                    {QStringLiteral("MedCod"), QStringLiteral("MedNom"), QStringLiteral("MedCos")});
      Insercion insu(db, QStringLiteral("TblInsumos"),
                     {QStringLiteral("InsCod"), QStringLiteral("InsNom"), QStringLiteral("InsCos")});
      Insercion rea(db, QStringLiteral("TblReactivos"),
                    {QStringLiteral("ReaCod"), QStringLiteral("ReaNom"), QStringLiteral("ReaCos")});
      for (int s = 1; s <= p.suministros; ++s) {
        const int base = (s - 1) % 3 + 1;
        const bool fuera = s % 20 == 0;
        const int tipo = fuera ? base + 3 : base;
        const QString prefijo = QStringList{QStringLiteral("M"), QStringLiteral("I"), QStringLiteral("R")}[base - 1];
        const QString codigo = fuera ? QStringLiteral("O%1%2").arg(prefijo).arg(s)
                                     : QStringLiteral("%1%2").arg(prefijo).arg(s, 5, 10, QLatin1Char('0'));
        const QString costo = Costo(rnd);
        sel.Fila({s, tipo, codigo, QStringLiteral("SUMINISTRO %1").arg(s), QStringLiteral("FORMA"),
                  QStringLiteral("CONC"), costo, 10, entre(0, 40), 0, s % 50 == 0 ? 0 : 1});
        if (!fuera) {
          Insercion& lista = base == 1 ? med : base == 2 ? insu : rea;
          lista.Fila({codigo, QStringLiteral("NACIONAL %1").arg(s), Costo(rnd)});
        }
      }
    }

    // Lots, dealt to the supplies in turn; expiries from the first year to
    // two years after the working year, on the last day of their month.
    {
      Insercion lot(
          db, QStringLiteral("TblLotes"),
          {QStringLiteral("LotId"), QStringLiteral("LotNro"), QStringLiteral("LotVto"), QStringLiteral("LotCos"),
           QStringLiteral("LotAct"), QStringLiteral("LotGen"), QStringLiteral("LotNac")});
      const int meses = (p.anios + 2) * 12;
      for (int l = 1; l <= p.lotes; ++l) {
        const int s = (l - 1) % p.suministros + 1;
        g.suministroDeLote[l] = s;
        g.lotesDeSuministro[s].append(l);
        const int m = entre(0, meses - 1);
        lot.Fila({l, QStringLiteral("L%1").arg(l, 6, 10, QLatin1Char('0')),
                  Iso(FinDeMesLote(primerAnio + m / 12, m % 12 + 1)), Costo(rnd), entre(0, 9) == 0 ? 0 : 1, entre(0, 1),
                  entre(0, 1)});
      }
    }

    // The lot ledger, in date order over the years.
    {
      Insercion mov(
          db, QStringLiteral("TblMovimiento"),
          {QStringLiteral("MovId"),  QStringLiteral("MvsId"),  QStringLiteral("SelId"),  QStringLiteral("FinId"),
           QStringLiteral("PrgId"),  QStringLiteral("EntId"),  QStringLiteral("PosId"),  QStringLiteral("SalId"),
           QStringLiteral("NegId"),  QStringLiteral("MovEnt"), QStringLiteral("MovPos"), QStringLiteral("MovSal"),
           QStringLiteral("MovNeg"), QStringLiteral("MovSdo"), QStringLiteral("MovCos"), QStringLiteral("MovVal"),
           QStringLiteral("LotId"),  QStringLiteral("MovRec"), QStringLiteral("MovFch"), QStringLiteral("UsuId")});
      const QDate inicio(primerAnio, 1, 1);
      const qint64 dias = inicio.daysTo(QDate(p.ultimoAnio, 12, 31)) + 1;
      for (int i = 1; i <= p.movimientos; ++i) {
        const QDate fecha = inicio.addDays((qint64(i - 1) * dias) / p.movimientos);
        const int s = entre(1, p.suministros);
        const QVector<int>& lotes = g.lotesDeSuministro[s];
        const int l = lotes.isEmpty() ? 0 : lotes[entre(0, int(lotes.size()) - 1)];
        const int f = entre(0, 99);
        const int fuente = f < 60 ? 1 : f < 85 ? 2 : 3;
        const int programa = fuente == 2 ? entre(1, p.programas) : 0;
        const int clase = entre(0, 99);
        int ent = 0, pos = 0, sal = 0, neg = 0, mvs = 0;
        int entId = 0, posId = 0, salId = 0, negId = 0;
        const int documento = DocumentoDeFila(i);
        if (clase < 20) {
          ent = entre(20, 200);
          mvs = 10;
          entId = documento;
        } else if (clase < 25) {
          pos = entre(1, 20);
          mvs = 21;
          posId = documento;
        } else if (clase < 30) {
          neg = entre(1, 10);
          mvs = 41;
          negId = documento;
        } else {
          sal = entre(1, 50);
          mvs = 30;
          salId = documento;
        }
        const int delta = ent + pos - sal - neg;
        g.saldoSuministro[s] += delta;
        g.saldoLote[l] += delta;
        mov.Fila({i,
                  mvs,
                  s,
                  fuente,
                  programa,
                  entId,
                  posId,
                  salId,
                  negId,
                  ent,
                  pos,
                  sal,
                  neg,
                  g.saldoSuministro[s],
                  QStringLiteral("1.00"),
                  QString::number(g.saldoSuministro[s]),
                  l,
                  sal,
                  Iso(fecha),
                  1});
      }
      for (int k = 1; k <= p.inventarioInicial; ++k) {
        const int l = (k - 1) % p.lotes + 1;
        const int s = g.suministroDeLote[l];
        const int cantidad = entre(1, 500);
        g.saldoSuministro[s] += cantidad;
        g.saldoLote[l] += cantidad;
        mov.Fila({p.movimientos + k,
                  20,
                  s,
                  1,
                  0,
                  0,
                  1,
                  0,
                  0,
                  0,
                  cantidad,
                  0,
                  0,
                  g.saldoSuministro[s],
                  QStringLiteral("1.00"),
                  QString::number(g.saldoSuministro[s]),
                  l,
                  0,
                  Iso(QDate(p.ultimoAnio, 1, 2)),
                  1});
      }
      // The headers of the receipts, positive adjustments and negative
      // adjustments the rows name, with their document numbers (number 1 of
      // the positive adjustments is the opening inventory's).
      Insercion ent(db, QStringLiteral("TblEntradas"),
                    {QStringLiteral("EntId"), QStringLiteral("ProId"), QStringLiteral("RepId"),
                     QStringLiteral("EntDoc"), QStringLiteral("ObsId")});
      Insercion pos(db, QStringLiteral("TblPositivos"),
                    {QStringLiteral("PosId"), QStringLiteral("ProId"), QStringLiteral("RepId"),
                     QStringLiteral("PosDoc"), QStringLiteral("ObsId")});
      Insercion neg(db, QStringLiteral("TblNegativos"),
                    {QStringLiteral("NegId"), QStringLiteral("NegTip"), QStringLiteral("RecId"),
                     QStringLiteral("RepId"), QStringLiteral("ObsId")});
      for (int d = 1; d <= DocumentoDeFila(p.movimientos); ++d) {
        ent.Fila({d, 0, 0, QStringLiteral("E-%1").arg(d), 0});
        pos.Fila({d, 0, 0, QStringLiteral("P-%1").arg(d), 0});
        neg.Fila({d, 41, 0, 0, 0});
      }
    }

    // The movement types both ledgers name.
    {
      Insercion mvs(db, QStringLiteral("TblMovimientos"),
                    {QStringLiteral("MvsId"), QStringLiteral("MvsTip"), QStringLiteral("MvsSgs"),
                     QStringLiteral("ClaNro"), QStringLiteral("MvsNom")});
      for (const TipoMovimiento& t : kTiposMovimiento) {
        mvs.Fila({t.id, QString::fromUtf8(t.nombre), QString::fromUtf8(t.sigla), t.clase, QString::fromUtf8(t.nombre)});
      }
    }

    // The kits' ledger: distributions (type 11) and what the kits dispense.
    {
      Insercion bot(
          db, QStringLiteral("TblBotiquin"),
          {QStringLiteral("BotId"), QStringLiteral("BqsId"), QStringLiteral("RepId"), QStringLiteral("ObsId")});
      Insercion mvb(
          db, QStringLiteral("TblMovimientoBot"),
          {QStringLiteral("MvbId"), QStringLiteral("MvsId"), QStringLiteral("SelId"), QStringLiteral("FinId"),
           QStringLiteral("PrgId"), QStringLiteral("BqsId"), QStringLiteral("BotId"), QStringLiteral("SalId"),
           QStringLiteral("MvbBot"), QStringLiteral("MvbSal"), QStringLiteral("MvbSdo"), QStringLiteral("MvbCos"),
           QStringLiteral("LotId"), QStringLiteral("MvbFch"), QStringLiteral("UsuId")});
      const QDate inicio(primerAnio, 1, 1);
      const qint64 dias = inicio.daysTo(QDate(p.ultimoAnio, 12, 31)) + 1;
      int documento = 0;
      for (int i = 1; i <= p.movimientosBotiquin; ++i) {
        const QDate fecha = inicio.addDays((qint64(i - 1) * dias) / p.movimientosBotiquin);
        const int s = entre(1, p.suministros);
        const int kit = entre(1, p.botiquines);
        const bool distribucion = entre(0, 2) == 0;
        int botId = 0;
        if (distribucion) {
          botId = ++documento;
          bot.Fila({botId, kit, 0, 0});
        }
        const int cantidad = distribucion ? entre(10, 60) : entre(1, 15);
        g.saldoBotiquinesSuministro[s] += distribucion ? cantidad : -cantidad;
        const QVector<int>& lotes = g.lotesDeSuministro[s];
        mvb.Fila({i, distribucion ? 11 : 31, s, 1, 0, kit, botId, distribucion ? 0 : i, distribucion ? cantidad : 0,
                  distribucion ? 0 : cantidad, double(g.saldoBotiquinesSuministro[s]), QStringLiteral("1.00"),
                  lotes.isEmpty() ? 0 : lotes.first(), Iso(fecha), 1});
      }
      // Fixed-balance lists of the kits, with review dates around today.
      Insercion dis(db, QStringLiteral("TblDistribuciones"),
                    {QStringLiteral("DisId"), QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("BqsId"),
                     QStringLiteral("RepId"), QStringLiteral("DisRev"), QStringLiteral("DisFch")});
      for (int k = 1; k <= p.botiquines; ++k)
        dis.Fila({k, 1, 0, k, 0, Iso(QDate::currentDate().addDays(entre(-90, 90))), Iso(QDate(p.ultimoAnio, 1, 15))});
    }

    // Monthly reports of every month: the IMM of all supplies, and one IMP
    // per programme for the programme's supplies.
    {
      static const char* kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                     "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
      Insercion cab(
          db, QStringLiteral("TblIMMs"),
          {QStringLiteral("IMMId"), QStringLiteral("IMMNro"), QStringLiteral("IMMMes"), QStringLiteral("GesId")});
      QStringList camposImm{QStringLiteral("IMMId"), QStringLiteral("SelId")};
      for (const char* c : {"SM", "RM", "CM", "AP", "AN"})
        for (const char* f : {"S", "P", "V"})
          camposImm << QStringLiteral("IMM%1%2").arg(QLatin1String(c), QLatin1String(f));
      Insercion lin(db, QStringLiteral("TblIMM"), camposImm);
      Insercion cabP(db, QStringLiteral("TblIMPs"),
                     {QStringLiteral("IMPId"), QStringLiteral("PrgId"), QStringLiteral("IMPNro"),
                      QStringLiteral("IMPMes"), QStringLiteral("GesId")});
      Insercion linP(
          db, QStringLiteral("TblIMP"),
          {QStringLiteral("IMPId"), QStringLiteral("SelId"), QStringLiteral("IMPSM"), QStringLiteral("IMPRM"),
           QStringLiteral("IMPCM"), QStringLiteral("IMPAP"), QStringLiteral("IMPAN")});
      int immId = 0, impId = 0;
      for (int a = 0; a < p.anios; ++a) {
        for (int m = 1; m <= 12; ++m) {
          ++immId;
          cab.Fila({immId, m, QString::fromLatin1(kMeses[m - 1]), a + 1});
          for (int s = 1; s <= p.suministros; ++s) {
            lin.Fila({immId, s, entre(0, 500), entre(0, 500), entre(0, 500), entre(0, 200), entre(0, 200),
                      entre(0, 200), entre(0, 200), entre(0, 200), entre(0, 200), entre(0, 10), entre(0, 10),
                      entre(0, 10), entre(0, 10), entre(0, 10), entre(0, 10)});
          }
          for (int prg = 1; prg <= p.programas; ++prg) {
            ++impId;
            cabP.Fila({impId, prg, m, QString::fromLatin1(kMeses[m - 1]), a + 1});
            for (int k = 0; k < p.suministrosPorPrograma; ++k) {
              const int s = (prg - 1 + k * p.programas) % p.suministros + 1;
              linP.Fila({impId, s, entre(0, 300), entre(0, 100), entre(0, 100), entre(0, 5), entre(0, 5)});
            }
          }
        }
      }
    }

    // Quarterly orders of every quarter.
    {
      static const char* kTrimestres[] = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                          "cuarto trimestre"};
      Insercion cab(db, QStringLiteral("TblCPTs"),
                    {QStringLiteral("CPTId"), QStringLiteral("CPTNro"), QStringLiteral("CPTTri"),
                     QStringLiteral("CPTMax"), QStringLiteral("CPTMin"), QStringLiteral("GesId")});
      QStringList campos{QStringLiteral("CPTId"), QStringLiteral("SelId")};
      for (const char* f : {"S", "P", "V"}) {
        campos << QStringLiteral("CPTSFP%1").arg(QLatin1String(f));
        for (int m = 1; m <= 3; ++m) campos << QStringLiteral("CPTC%1%2").arg(QLatin1String(f)).arg(m);
        campos << QStringLiteral("CPTCPM%1").arg(QLatin1String(f));
        campos << QStringLiteral("CPTCM%1").arg(QLatin1String(f));
      }
      campos << QStringLiteral("CPTMED");
      Insercion lin(db, QStringLiteral("TblCPT"), campos);
      int cptId = 0;
      for (int a = 0; a < p.anios; ++a) {
        for (int t = 1; t <= 4; ++t) {
          ++cptId;
          cab.Fila(
              {cptId, t, QString::fromLatin1(kTrimestres[t - 1]), QStringLiteral("4.5"), QStringLiteral("1.5"), a + 1});
          for (int s = 1; s <= p.suministros; ++s) {
            const QString meses = QString::number(entre(0, 90) / 10.0, 'f', 1);
            lin.Fila({cptId,         s,
                      entre(0, 900), entre(0, 90),
                      entre(0, 90),  entre(0, 90),
                      entre(0, 90),  entre(0, 300),
                      entre(0, 300), entre(0, 30),
                      entre(0, 30),  entre(0, 30),
                      entre(0, 30),  entre(0, 100),
                      entre(0, 300), entre(0, 20),
                      entre(0, 20),  entre(0, 20),
                      entre(0, 20),  entre(0, 80),
                      meses});
          }
        }
      }
    }

    // The per-programme quarterly orders of every quarter, over the
    // programme's supplies.
    {
      static const char* kTrimestres[] = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                          "cuarto trimestre"};
      Insercion cab(
          db, QStringLiteral("TblCPPs"),
          {QStringLiteral("CPPId"), QStringLiteral("PrgId"), QStringLiteral("CPPNro"), QStringLiteral("CPPTri"),
           QStringLiteral("CPPMax"), QStringLiteral("CPPMin"), QStringLiteral("GesId")});
      Insercion lin(db, QStringLiteral("TblCPP"),
                    {QStringLiteral("CPPId"), QStringLiteral("SelId"), QStringLiteral("CPPSFP"),
                     QStringLiteral("CPPCP1"), QStringLiteral("CPPCP2"), QStringLiteral("CPPCP3"),
                     QStringLiteral("CPPCPM"), QStringLiteral("CPPMED"), QStringLiteral("CPPCMP")});
      int cppId = 0;
      for (int a = 0; a < p.anios; ++a) {
        for (int t = 1; t <= 4; ++t) {
          for (int prg = 1; prg <= p.programas; ++prg) {
            ++cppId;
            cab.Fila({cppId, prg, t, QString::fromLatin1(kTrimestres[t - 1]), QStringLiteral("4.5"),
                      QStringLiteral("1.5"), a + 1});
            for (int k = 0; k < p.suministrosPorPrograma; ++k) {
              const int s = (prg - 1 + k * p.programas) % p.suministros + 1;
              lin.Fila({cppId, s, entre(0, 300), entre(0, 30), entre(0, 30), entre(0, 30), entre(0, 30),
                        QString::number(entre(0, 90) / 10.0, 'f', 1), entre(0, 120)});
            }
          }
        }
      }
    }

    // The services of source S and the monthly services reports of every
    // month over them.
    if (p.serviciosRepes > 0) {
      static const char* kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                     "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
      Insercion nac(
          db, QStringLiteral("TblPrestaciones"),
          {QStringLiteral("PreCod"), QStringLiteral("PreNom"), QStringLiteral("FinId"), QStringLiteral("PrgId")});
      Insercion sel(db, QStringLiteral("TblPrestacion"),
                    {QStringLiteral("PreId"), QStringLiteral("PreCod"), QStringLiteral("FinId"),
                     QStringLiteral("PrgId"), QStringLiteral("PreCla"), QStringLiteral("PreAct")});
      for (int i = 1; i <= p.serviciosRepes; ++i) {
        nac.Fila({QStringLiteral("R%1").arg(i), QStringLiteral("SERVICIO %1").arg(i), 1, 0});
        sel.Fila({i, QStringLiteral("R%1").arg(i), 1, 0, 0, 1});
      }
      Insercion cab(
          db, QStringLiteral("TblFOPOs"),
          {QStringLiteral("FOPOId"), QStringLiteral("FOPONro"), QStringLiteral("FOPOMes"), QStringLiteral("GesId")});
      Insercion lin(db, QStringLiteral("TblFOPO"),
                    {QStringLiteral("FOPOId"), QStringLiteral("PreId"), QStringLiteral("FOPONro"),
                     QStringLiteral("FOPOCos"), QStringLiteral("FOPOSum")});
      int fopoId = 0;
      for (int a = 0; a < p.anios; ++a) {
        for (int m = 1; m <= 12; ++m) {
          ++fopoId;
          cab.Fila({fopoId, m, QString::fromLatin1(kMeses[m - 1]), a + 1});
          for (int i = 1; i <= p.serviciosRepes; ++i) {
            lin.Fila({fopoId, i, entre(0, 40), i % 5 == 0 ? QStringLiteral("0") : QStringLiteral("%1.50").arg(i % 90),
                      QStringLiteral("%1.25").arg(entre(0, 30))});
          }
        }
      }
    }

    // The patients register: names and surnames from small pools, so that
    // many share a surname as in a real facility; identity documents issued
    // in nine departments; one in twenty inactive.
    {
      Insercion dep(db, QStringLiteral("TblDepartamentos"),
                    {QStringLiteral("DepCod"), QStringLiteral("DepNom"), QStringLiteral("DepSgs")});
      for (int d = 1; d <= 9; ++d)
        dep.Fila({QString::number(d), QStringLiteral("DEPARTAMENTO %1").arg(d), QStringLiteral("DP%1").arg(d)});
      const QStringList nombres{"MARIA", "JUAN",  "ROSA",  "JOSE",  "ANA",    "LUIS",  "CARMEN", "PEDRO", "ELENA",
                                "JORGE", "LUCIA", "MARIO", "SONIA", "CARLOS", "JULIA", "VICTOR", "NORA",  "RAUL"};
      const QStringList apellidos{"QUISPE", "MAMANI",  "CHOQUE", "FLORES", "CONDORI", "GUTIERREZ", "LOPEZ",  "PEREZ",
                                  "ROJAS",  "VARGAS",  "APAZA",  "TICONA", "CRUZ",    "LIMACHI",   "HUANCA", "NINA",
                                  "COPA",   "ÁLVAREZ", "ÑANCO",  "SUAREZ", "TORREZ",  "VELASCO"};
      Insercion pac(
          db, QStringLiteral("TblPacientes"),
          {QStringLiteral("PacId"), QStringLiteral("PacAfi"), QStringLiteral("PacOtr"), QStringLiteral("PacNom"),
           QStringLiteral("PacApe"), QStringLiteral("PacApm"), QStringLiteral("PacSex"), QStringLiteral("PacIde"),
           QStringLiteral("DepCod"), QStringLiteral("PacFch"), QStringLiteral("PacReg"), QStringLiteral("PacSts"),
           QStringLiteral("PacAct")});
      for (int i = 1; i <= p.pacientes; ++i) {
        const QDate nacimiento = QDate(1930, 1, 1).addDays(entre(0, 33000));
        pac.Fila({i, QStringLiteral("AF%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("OT%1").arg(i),
                  nombres.at(entre(0, int(nombres.size()) - 1)), apellidos.at(entre(0, int(apellidos.size()) - 1)),
                  apellidos.at(entre(0, int(apellidos.size()) - 1)),
                  entre(0, 1) ? QStringLiteral("F") : QStringLiteral("M"), QString::number(1000000 + i * 37),
                  QString::number(entre(1, 9)), Iso(nacimiento), QStringLiteral("01/01/2024"), entre(0, 3) ? 1 : 0,
                  i % 20 == 0 ? 0 : 1});
      }
    }

    // Prescribers: names and surnames from small pools (some with accents,
    // Ñ or in lower case, as imported lists bring them), identities of
    // digits, departments 1 to 9.
    if (p.prescriptores > 0) {
      static const char* const kNombres[] = {"JUAN",  "MARIA", "José",  "ANA",   "LUIS",   "ROSA",  "CARLOS", "ÑUFLO",
                                             "PEDRO", "elena", "JORGE", "LUCIA", "MIGUEL", "SOFÍA", "RAUL",   "NORA"};
      static const char* const kApellidos[] = {
          "MAMANI", "QUISPE",  "CONDORI", "PÉREZ", "CHOQUE",  "PEÑA", "ROJAS",   "vargas", "FLORES", "GUTIÉRREZ",
          "APAZA",  "LIMACHI", "TICONA",  "CRUZ",  "MENDOZA", "COPA", "ALANOCA", "HUANCA", "YUJRA",  "CALLISAYA"};
      auto nombre = [&](int n) {
        QString t = QString::fromUtf8(kNombres[entre(0, 15)]);
        return n % 3 == 0 ? t + QLatin1Char(' ') + QString::fromUtf8(kNombres[entre(0, 15)]) : t;
      };
      auto apellido = [&] { return QString::fromUtf8(kApellidos[entre(0, 19)]); };
      Insercion psr(
          db, QStringLiteral("TblPrescriptores"),
          {QStringLiteral("PsrId"), QStringLiteral("PsrNom"), QStringLiteral("PsrApe"), QStringLiteral("PsrApm"),
           QStringLiteral("PsrIde"), QStringLiteral("DepCod"), QStringLiteral("PsrCel"), QStringLiteral("PsrCor"),
           QStringLiteral("PrfId"), QStringLiteral("CarId"), QStringLiteral("PsrSts"), QStringLiteral("PsrAct")});
      for (int i = 1; i <= p.prescriptores; ++i) {
        psr.Fila({i, nombre(i), apellido(), apellido(), QString::number(1000000 + entre(0, 8999999)),
                  QString::number(entre(1, 9)), QStringLiteral("70000000"), QStringLiteral("medico@salud.bo"), 0, 0, 1,
                  1});
      }
    }

    // Dispensers, named like the prescribers.
    if (p.dispensadores > 0) {
      Insercion dsr(
          db, QStringLiteral("TblDispensadores"),
          {QStringLiteral("DsrId"), QStringLiteral("DsrNom"), QStringLiteral("DsrApe"), QStringLiteral("DsrApm"),
           QStringLiteral("DsrIde"), QStringLiteral("DepCod"), QStringLiteral("DsrCel"), QStringLiteral("DsrCor"),
           QStringLiteral("PrfId"), QStringLiteral("CarId"), QStringLiteral("DsrSts"), QStringLiteral("DsrAct")});
      for (int i = 1; i <= p.dispensadores; ++i) {
        dsr.Fila({i, QStringLiteral("DISPENSADOR %1").arg(i), QStringLiteral("APELLIDO %1").arg(i % 97),
                  QStringLiteral("SEGUNDO %1").arg(i % 13), QString::number(2000000 + i), QStringLiteral("0"),
                  QStringLiteral("71000000"), QStringLiteral("farmacia@salud.bo"), 0, 0, 1, 1});
      }
    }

    // R/R output documents over the working year, in date order: the placeholder
    // of key 0 first, then most at the pharmacy (ambulatory the commonest
    // kind, then internment, dental and specialities) and one in ten at a
    // kit. Each kind numbers its documents from 1, and the document number
    // is the R/R number, as automatic numbering writes it.
    if (p.salidas > 0) {
      Insercion sal(
          db, QStringLiteral("TblSalidas"),
          {QStringLiteral("SalId"),  QStringLiteral("SalRre"), QStringLiteral("SalNro"), QStringLiteral("SalTip"),
           QStringLiteral("FinId"),  QStringLiteral("PrgId"),  QStringLiteral("BqsId"),  QStringLiteral("PacId"),
           QStringLiteral("DsrId"),  QStringLiteral("PsrId"),  QStringLiteral("RepId"),  QStringLiteral("SalAno"),
           QStringLiteral("SalMes"), QStringLiteral("SalDia"), QStringLiteral("SalTot"), QStringLiteral("SalCos"),
           QStringLiteral("SalDoc"), QStringLiteral("ObsId"),  QStringLiteral("SalFch"), QStringLiteral("SalAte"),
           QStringLiteral("SalAlt")});
      sal.Fila({0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                QStringLiteral("0.00"),
                QStringLiteral("0"),
                QString(),
                0,
                QString(),
                QString(),
                QString()});
      g.salidasTipo[0] = 1;
      const QDate inicio(p.ultimoAnio, 1, 1);
      const qint64 dias = inicio.daysTo(QDate(p.ultimoAnio, 12, 31)) + 1;
      for (int i = 1; i <= p.salidas; ++i) {
        const QDate fecha = inicio.addDays((qint64(i - 1) * dias) / p.salidas);
        const int k = entre(0, 99);
        const int tipo = k < 55 ? 1 : k < 75 ? 2 : k < 90 ? 3 : 4;
        const int numero = ++g.salidasTipo[tipo];
        const bool botiquin = p.botiquines > 0 && entre(0, 9) == 0;
        const int f = entre(0, 99);
        const int fuente = f < 60 ? 1 : f < 85 ? 2 : 3;
        const int programa = fuente == 2 && p.programas > 0 ? entre(1, p.programas) : 0;
        const QDate alta = tipo == 2 ? fecha.addDays(entre(1, 10)) : fecha;
        sal.Fila({i,
                  tipo,
                  numero,
                  botiquin ? 2 : 1,
                  fuente,
                  programa,
                  botiquin ? entre(1, p.botiquines) : 0,
                  p.pacientes > 0 ? entre(1, p.pacientes) : 0,
                  p.dispensadores > 0 ? entre(1, p.dispensadores) : 0,
                  p.prescriptores > 0 ? entre(1, p.prescriptores) : 0,
                  0,
                  entre(0, 90),
                  entre(0, 11),
                  entre(0, 30),
                  QString::number(entre(100, 50000) / 100.0, 'f', 2),
                  fuente == 3 ? QString::number(entre(100, 50000) / 100.0, 'f', 2) : QStringLiteral("0"),
                  QString::number(numero),
                  0,
                  Iso(fecha),
                  Iso(fecha),
                  Iso(alta)});
      }
    }

    // The services and diagnoses of the documents: `lineasUso` of each, one
    // line on every document and a second on every other one.
    if (p.salidas > 0 && p.lineasUso > 0) {
      const QString n = QString::number(p.lineasUso);
      for (const QString& sql : {
               QStringLiteral(
                   "INSERT OR IGNORE INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTAS', 'CON')"),
               QStringLiteral(
                   "INSERT OR IGNORE INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB')"),
               QStringLiteral("INSERT OR IGNORE INTO TblCargos (CarId, CarNom) VALUES (0, 'OTRO')"),
           }) {
        Ejecutar(db, sql);
      }
      Insercion nac(
          db, QStringLiteral("TblPrestaciones"),
          {QStringLiteral("PreCod"), QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("PreNom"),
           QStringLiteral("PreCos"), QStringLiteral("PreSts"), QStringLiteral("GruCod"), QStringLiteral("TipCod")});
      Insercion pre(
          db, QStringLiteral("TblPrestacion"),
          {QStringLiteral("PreId"), QStringLiteral("PreCod"), QStringLiteral("PreNom"), QStringLiteral("FinId"),
           QStringLiteral("PrgId"), QStringLiteral("PreCla"), QStringLiteral("PreAct")});
      Insercion dia(db, QStringLiteral("TblDiagnosticos"),
                    {QStringLiteral("DiaId"), QStringLiteral("DiaCod"), QStringLiteral("DiaNom"),
                     QStringLiteral("DiaCos"), QStringLiteral("DiaCla"), QStringLiteral("DiaTip"),
                     QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("DiaAct")});
      for (int i = 1; i <= p.lineasUso; ++i) {
        const QString cod = QStringLiteral("U%1").arg(i);
        nac.Fila({cod, 1, 0, QStringLiteral("SERVICIO DE USO %1").arg(i), QStringLiteral("5"), 1, 1, 1});
        pre.Fila({i, cod, QStringLiteral("SERVICIO DE USO %1").arg(i), 1, 0, 0, 1});
        dia.Fila({i, QStringLiteral("D%1").arg(i), QStringLiteral("DIAGNOSTICO %1").arg(i), QStringLiteral("3"), 0, 0,
                  i % 2 == 0 ? 2 : 3, i % 2 == 0 && p.programas > 0 ? 1 + i % p.programas : 0, 1});
      }
      for (const QString& sql : {
               QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) "
                              "SELECT SalId, SalId % %1 + 1, 1, 0, 1, '5' FROM TblSalidas WHERE SalId > 0")
                   .arg(n),
               QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) "
                              "SELECT SalId, (SalId * 7) % %1 + 1, 1, 0, 2, '5' FROM TblSalidas "
                              "WHERE SalId > 0 AND SalId % 2 = 0")
                   .arg(n),
               QStringLiteral("INSERT INTO TblRelSalDia (SalId, DiaId, RelNue, RelRep, RelNro, RelCos) "
                              "SELECT SalId, SalId % %1 + 1, 1, 0, 1, '3' FROM TblSalidas WHERE SalId > 0")
                   .arg(n),
               QStringLiteral("INSERT INTO TblRelSalDia (SalId, DiaId, RelNue, RelRep, RelNro, RelCos) "
                              "SELECT SalId, (SalId * 11) % %1 + 1, 1, 0, 2, '3' FROM TblSalidas "
                              "WHERE SalId > 0 AND SalId % 2 = 1")
                   .arg(n),
           }) {
        Ejecutar(db, sql);
      }
    }

    // The other output documents both ledgers name (all of them when no
    // R/R documents were asked for): plain outputs of source S, dated as
    // their first ledger row.
    {
      Insercion sal(
          db, QStringLiteral("TblSalidas"),
          {QStringLiteral("SalId"), QStringLiteral("SalTip"), QStringLiteral("FinId"), QStringLiteral("SalDoc"),
           QStringLiteral("SalFch"), QStringLiteral("SalAte"), QStringLiteral("SalAlt")});
      const QDate inicio(primerAnio, 1, 1);
      const qint64 dias = inicio.daysTo(QDate(p.ultimoAnio, 12, 31)) + 1;
      auto fechaFila = [&](int fila, int filas) { return Iso(inicio.addDays((qint64(fila - 1) * dias) / filas)); };
      const int ultima = std::max(DocumentoDeFila(p.movimientos), p.movimientosBotiquin);
      for (int d = std::max(p.salidas, 0) + 1; d <= ultima; ++d) {
        const QString fecha = d <= DocumentoDeFila(p.movimientos)
                                  ? fechaFila(std::clamp(8 * (d - 1), 1, p.movimientos), p.movimientos)
                                  : fechaFila(d, p.movimientosBotiquin);
        sal.Fila({d, 1, 1, QStringLiteral("%1").arg(d, 5, 10, QLatin1Char('0')), fecha, fecha, fecha});
      }
    }

    for (const QString& d : definiciones) Ejecutar(db, d);
    ReconstruirSumasGuardadas(db);
    const QStringList faltas = ReferenciasSinFila(db);
    if (!faltas.isEmpty()) {
      throw std::runtime_error(
          (QStringLiteral("el establecimiento no está completo: ") + faltas.join(QStringLiteral("; "))).toStdString());
    }
    if (!db.commit()) Fallar(db.lastError(), QStringLiteral("COMMIT"));
  } catch (const ErrorBaseDatos& e) {
    db.rollback();
    throw std::runtime_error((e.DetalleTecnico() + QStringLiteral(" — ") + e.sql).toStdString());
  } catch (...) {
    db.rollback();
    throw;
  }
  Ejecutar(db, QStringLiteral("PRAGMA synchronous = FULL"));
  return g;
}

// The saved records the lists of saved reports read, added to a generated
// facility (GenerarEstablecimiento first, same parameters; it wrote the
// per-programme quarterly orders already): the monthly services report
// (REPES) of every month of every year with `servicios` lines, and, over the
// years, `programaciones` programmings of needs, `cotizaciones`
// quotation requests (one in ten of each for every source, FinId 0) and
// `controles` balance controls with their people and 20 lines each.
inline void GenerarInformesGuardados(const ParametrosEstablecimiento& p, int programaciones = 200,
                                     int cotizaciones = 200, int controles = 500, int servicios = 40) {
  using namespace detalle;
  QSqlDatabase db = ConexionActiva;
  std::mt19937 rnd(p.semilla + 38);
  auto entre = [&rnd](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };
  const int primerAnio = p.ultimoAnio - p.anios + 1;
  static const char* kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                 "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  if (!db.transaction()) Fallar(db.lastError(), QStringLiteral("BEGIN"));
  try {
    Insercion fopos(
        db, QStringLiteral("TblFOPOs"),
        {QStringLiteral("FOPOId"), QStringLiteral("FOPONro"), QStringLiteral("FOPOMes"), QStringLiteral("GesId")});
    Insercion fopo(db, QStringLiteral("TblFOPO"),
                   {QStringLiteral("FOPOId"), QStringLiteral("PreId"), QStringLiteral("FOPONro"),
                    QStringLiteral("FOPOCos"), QStringLiteral("FOPOSum")});
    int fopoId = 0;
    for (int a = 0; a < p.anios; ++a) {
      for (int m = 1; m <= 12; ++m) {
        ++fopoId;
        fopos.Fila({fopoId, m, QString::fromLatin1(kMeses[m - 1]), a + 1});
        for (int s = 1; s <= servicios; ++s)
          fopo.Fila({fopoId, s, entre(0, 60), QString::number(entre(100, 9000) / 100.0, 'f', 2), QStringLiteral("0")});
      }
    }

    auto fecha = [&] { return Iso(QDate(primerAnio, 1, 1).addDays(entre(0, 365 * p.anios - 1))); };
    auto fuente = [&](int i) { return i % 10 == 0 ? 0 : 1 + i % 3; };
    auto programa = [&](int fin) { return fin == 2 ? entre(1, p.programas) : 0; };
    Insercion pgs(
        db, QStringLiteral("TblProgramaciones"),
        {QStringLiteral("PgsId"), QStringLiteral("PgsTip"), QStringLiteral("FinId"), QStringLiteral("PrgId"),
         QStringLiteral("PgsPer"), QStringLiteral("PgsPro"), QStringLiteral("PgsCla"), QStringLiteral("PgsFch")});
    Insercion pgm(db, QStringLiteral("TblProgramacion"),
                  {QStringLiteral("PgsId"), QStringLiteral("SelId"), QStringLiteral("PgmCPM")});
    for (int i = 1; i <= programaciones; ++i) {
      const int fin = fuente(i);
      pgs.Fila({i, 1, fin, programa(fin), QStringLiteral("ENERO A DICIEMBRE %1").arg(primerAnio + i % p.anios),
                QString::number(entre(10, 900)), i % 2 ? QStringLiteral("TODAS") : QStringLiteral("ANTIBIOTICOS"),
                fecha()});
      for (int k = 0; k < 50; ++k) pgm.Fila({i, entre(1, p.suministros), entre(0, 300)});
    }
    Insercion cot(
        db, QStringLiteral("TblCotizaciones"),
        {QStringLiteral("CotId"), QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("CotTip"),
         QStringLiteral("CotLis"), QStringLiteral("CotSol"), QStringLiteral("CotCla"), QStringLiteral("CotFch")});
    Insercion coz(
        db, QStringLiteral("TblCotizacion"),
        {QStringLiteral("CotId"), QStringLiteral("SelId"), QStringLiteral("CotCan"), QStringLiteral("CotCos")});
    for (int i = 1; i <= cotizaciones; ++i) {
      const int fin = fuente(i);
      cot.Fila({i, fin, programa(fin), i % 3 ? QStringLiteral("COMPRA DIRECTA") : QStringLiteral("LICITACION"),
                i % 2 ? QStringLiteral("LISTA NACIONAL") : QStringLiteral("LISTA PROPIA"),
                QString::number(entre(1, 90)), QStringLiteral("TODAS"), fecha()});
      for (int k = 0; k < 30; ++k) coz.Fila({i, entre(1, p.suministros), entre(1, 500), Costo(rnd)});
    }

    static const char* kNombres[] = {"ANA", "LUIS", "ROSA", "JORGE", "ELENA", "MARIO", "JULIA", "CARLOS"};
    static const char* kApellidos[] = {"QUISPE", "MAMANI", "ROJAS", "FLORES", "CONDORI", "VARGAS", "CRUZ", "NINA"};
    Insercion dsr(db, QStringLiteral("TblDispensadores"),
                  {QStringLiteral("DsrId"), QStringLiteral("DsrNom"), QStringLiteral("DsrApe"),
                   QStringLiteral("DsrApm"), QStringLiteral("DsrSts"), QStringLiteral("DsrAct")});
    Insercion rep(db, QStringLiteral("TblRepresentantes"),
                  {QStringLiteral("RepId"), QStringLiteral("RepNom"), QStringLiteral("RepApe"),
                   QStringLiteral("RepApm"), QStringLiteral("RepSts"), QStringLiteral("RepAct")});
    for (int i = 1; i <= 8; ++i) {
      dsr.Fila({1000 + i, QString::fromLatin1(kNombres[i - 1]), QString::fromLatin1(kApellidos[i - 1]),
                QString::fromLatin1(kApellidos[8 - i]), 1, 1});
      rep.Fila({1000 + i, QString::fromLatin1(kNombres[8 - i]), QString::fromLatin1(kApellidos[i % 8]),
                QString::fromLatin1(kApellidos[(i + 3) % 8]), 1, 1});
    }
    static const char* kTipos[] = {"Regularización de punto de partida (Por única vez)",
                                   "Regularización por cambio de responsable de la (FIM)",
                                   "Regularización personal (Debidamente respaldada)"};
    Insercion sal(db, QStringLiteral("TblSaldos"),
                  {QStringLiteral("SalId"), QStringLiteral("SalTip"), QStringLiteral("SalNom"), QStringLiteral("DsrId"),
                   QStringLiteral("RepId"), QStringLiteral("SalFch"), QStringLiteral("SalObs")});
    Insercion lin(db, QStringLiteral("TblSaldo"),
                  {QStringLiteral("SalId"), QStringLiteral("SelId"), QStringLiteral("SalSis"), QStringLiteral("SalFis"),
                   QStringLiteral("SalCos")});
    for (int i = 1; i <= controles; ++i) {
      const int tipo = i == 1 ? 1 : (i % 7 == 0 ? 2 : 3);
      sal.Fila({i, tipo, QString::fromUtf8(kTipos[tipo - 1]), 1000 + entre(1, 8), 1000 + entre(1, 8), fecha(),
                QStringLiteral("0")});
      for (int k = 0; k < 20; ++k) {
        const int sistema = entre(0, 500);
        lin.Fila({i, entre(1, p.suministros), sistema, sistema - entre(0, 5), Costo(rnd)});
      }
    }
    if (!db.commit()) Fallar(db.lastError(), QStringLiteral("COMMIT"));
  } catch (...) {
    db.rollback();
    throw;
  }
}

}  // namespace bench
