#include "administracion/IndicadoresUso.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <optional>
#include <utility>

#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace indicadores_uso {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// The month of a stored date, as a number.
QString Mes(const char* fecha) {
  return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(QLatin1String(fecha));
}

// The values of one grouped query: its first column the month (1 to 12), its
// second the value.
std::array<QString, 12> PorMes(const QString& sql, const QVariantList& valores) {
  std::array<QString, 12> meses;
  meses.fill(QStringLiteral("0"));
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    const int mes = q.value(0).toInt();
    if (mes >= 1 && mes <= 12) meses[std::size_t(mes - 1)] = q.value(1).toString();
  }
  return meses;
}

QString Suma(const std::array<QString, 12>& meses) {
  double total = 0;
  for (const QString& m : meses) total += ValorNumerico(m);
  return QString::number(total + 0.0, 'g', 15);
}

class Carga {
 public:
  QList<Fila> filas;

  // A row of counts by month with their sum: `cuenta` over `desde` (FROM
  // and WHERE), grouped by the month of `fecha`.
  void Contar(const QString& etiqueta, const QString& cuenta, const QString& desde, const char* fecha,
              const QVariantList& valores = {}) {
    Agregar(etiqueta, PorMes(QStringLiteral("SELECT %1, %2 %3 GROUP BY 1").arg(Mes(fecha), cuenta, desde), valores));
  }

  // A row of given months with their sum.
  void Agregar(const QString& etiqueta, const std::array<QString, 12>& meses) {
    Fila f;
    f.etiqueta = etiqueta;
    f.meses = meses;
    f.total = Suma(f.meses);
    filas << f;
  }

  // One row per active programme (key above 1) of the output documents of
  // kind `tipo` of source P.
  void PorPrograma(const QString& prefijo, int tipo) {
    QSqlQuery q = EjecutarSql(QStringLiteral(
        "SELECT a.PrgId, a.PrgSgs FROM TblProgramas AS a WHERE a.PrgId > 1 AND a.PrgAct = 1 ORDER BY a.PrgId"));
    QList<QPair<long long, QString>> programas;
    while (q.next()) programas.append({q.value(0).toLongLong(), q.value(1).toString()});
    for (const auto& [id, siglas] : programas)
      Contar(prefijo + siglas + QLatin1Char(')'), QStringLiteral("COUNT(a.SalId)"),
             QStringLiteral("FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalTip = ? AND a.FinId = 2 AND a.PrgId = ?"),
             "a.SalFch", {tipo, id});
  }

  // The output documents of kind `tipo` (a condition on a.SalTip), and of
  // source `fuente` when not 0.
  void Salidas(const QString& etiqueta, const QString& tipo, int fuente = 0) {
    QString desde = QStringLiteral("FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalTip ") + tipo;
    QVariantList valores;
    if (fuente > 0) {
      desde += QStringLiteral(" AND a.FinId = ?");
      valores << fuente;
    }
    Contar(etiqueta, QStringLiteral("COUNT(a.SalId)"), desde, "a.SalFch", valores);
  }

  // Distinct documents of one kind (EntId, PosId, NegId) in the ledger,
  // read from the kind's document index alone (it carries the date and the
  // movement type), so only the rows of that kind are read.
  void Ajustes(const QString& etiqueta, const char* columna) {
    Contar(etiqueta, QStringLiteral("COUNT(DISTINCT a.%1)").arg(QLatin1String(columna)),
           QStringLiteral("FROM TblMovimiento AS a WHERE a.%1 > 0").arg(QLatin1String(columna)), "a.MovFch");
  }

  // One row per movement type with adjustments of the kind, by type key;
  // every type's months come from one grouped read of the kind's document
  // index ("+" keeps SQLite from walking the type index for the grouping),
  // and a type is listed when it has such a row in any month or none.
  void AjustesPorTipo(const QString& prefijo, const char* columna) {
    const QString c = QLatin1String(columna);
    QHash<long long, std::array<QString, 12>> meses;
    QSqlQuery m = EjecutarSql(QStringLiteral("SELECT +a.MvsId, %1, COUNT(DISTINCT a.%2) FROM TblMovimiento AS a "
                                             "WHERE a.%2 > 0 GROUP BY 1, 2")
                                  .arg(Mes("a.MovFch"), c));
    while (m.next()) {
      if (m.value(0).isNull()) continue;  // no type: joins no type's name
      auto& fila = meses[m.value(0).toLongLong()];
      const int mes = m.value(1).toInt();
      if (mes >= 1 && mes <= 12) fila[std::size_t(mes - 1)] = m.value(2).toString();
    }
    if (meses.isEmpty()) return;
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT b.MvsId, b.MvsTip FROM TblMovimientos AS b ORDER BY b.MvsId"));
    while (q.next()) {
      const auto tipo = meses.constFind(q.value(0).toLongLong());
      if (tipo == meses.cend()) continue;
      Fila f;
      f.etiqueta = prefijo + q.value(1).toString() + QLatin1Char(')');
      f.meses = *tipo;
      for (QString& v : f.meses)
        if (v.isEmpty()) v = QStringLiteral("0");
      f.total = Suma(f.meses);
      filas << f;
    }
  }

  // The supplies dispensed with nothing issued against a prescription (the
  // first) and with less issued than prescribed (the second), by month:
  // both from one grouped pass over the ledger (most rows are outputs: "+"
  // keeps SQLite from fetching each through the outputs' index).
  const std::pair<std::array<QString, 12>, std::array<QString, 12>>& Dispensaciones() {
    if (!dispensaciones_) {
      std::pair<std::array<QString, 12>, std::array<QString, 12>> d;
      d.first.fill(QStringLiteral("0"));
      d.second.fill(QStringLiteral("0"));
      QSqlQuery q =
          EjecutarSql(QStringLiteral("SELECT %1, COUNT(DISTINCT CASE WHEN a.MovRec = 0 THEN a.SelId END), "
                                     "COUNT(DISTINCT CASE WHEN a.MovRec > a.MovSal AND a.MovSal > 0 THEN a.SelId END) "
                                     "FROM TblMovimiento AS a WHERE +a.SalId > 0 AND +a.SelId > 0 "
                                     "AND (a.MovRec = 0 OR (a.MovRec > a.MovSal AND a.MovSal > 0)) GROUP BY 1")
                          .arg(Mes("a.MovFch")));
      while (q.next()) {
        const int mes = q.value(0).toInt();
        if (mes < 1 || mes > 12) continue;
        d.first[std::size_t(mes - 1)] = q.value(1).toString();
        d.second[std::size_t(mes - 1)] = q.value(2).toString();
      }
      dispensaciones_ = d;
    }
    return *dispensaciones_;
  }

  // Supplies of the working year's quarterly orders whose months of stock
  // meet `condicion` (over the number v the stored text begins with), in the
  // quarter's last month; the total the whole-number average.
  void Trimestres(const QString& etiqueta, const QString& condicion, const QVariantList& niveles) {
    Fila f;
    f.etiqueta = etiqueta;
    QVariantList valores{GestionActual};
    valores << niveles;
    QSqlQuery q =
        EjecutarSql(QStringLiteral("SELECT b.CPTNro, COUNT(a.SelId) FROM TblCPT AS a, TblCPTs AS b, TblGestion AS c "
                                   "WHERE a.CPTId = b.CPTId AND b.GesId = c.GesId AND c.GesNro = ? AND ") +
                        QString(condicion).replace(QStringLiteral("v"), QStringLiteral("CAST(a.CPTMED AS REAL)")) +
                        QStringLiteral(" GROUP BY b.CPTNro"),
                    valores);
    for (int t = 1; t <= 4; ++t) f.meses[std::size_t(3 * t - 1)] = QStringLiteral("0");
    while (q.next()) {
      const int t = q.value(0).toInt();
      if (t >= 1 && t <= 4) f.meses[std::size_t(3 * t - 1)] = q.value(1).toString();
    }
    f.total = PromediarFila(f.meses, false);
    filas << f;
  }

 private:
  std::optional<std::pair<std::array<QString, 12>, std::array<QString, 12>>> dispensaciones_;
};

// The stock levels, given their defaults when empty.
double NivelMaximo() {
  if (NivelMaximoStock.isEmpty()) NivelMaximoStock = QStringLiteral("4.5");
  return ValorNumerico(NivelMaximoStock);
}
double NivelMinimo() {
  if (NivelMinimoStock.isEmpty()) NivelMinimoStock = QStringLiteral("1.5");
  return ValorNumerico(NivelMinimoStock);
}

// ---- The 42 routines, in the driver's order ---------------------------------------------------

void CargarRecetasTotal(Carga& c) { c.Salidas(S("Numero de registros (Recetario/Recibo) TOTAL"), "= 1"); }
void CargarRecetasFinanciamiento(Carga& c, const QString& nombre, int fuente) {
  c.Salidas(S("Numero de registros (Recetario/Recibo ") + nombre + QLatin1Char(')'), "= 1", fuente);
}
void CargarRecetasPrograma(Carga& c) { c.PorPrograma(S("Numero de registros (Recetario/Recibo "), 1); }
void CargarConsumosTotal(Carga& c) { c.Salidas(S("Numero de registros (Consumo Interno) TOTAL"), "= 3"); }
void CargarConsumosFinanciamiento(Carga& c, const QString& nombre, int fuente) {
  c.Salidas(S("Numero de registros (Consumo Interno ") + nombre + QLatin1Char(')'), "= 3", fuente);
}
void CargarConsumosPrograma(Carga& c) { c.PorPrograma(S("Numero de registros (Consumo Interno "), 3); }
void CargarRecetasBotiquinTotal(Carga& c) { c.Salidas(S("Numero de registros (R/R Botiquín) TOTAL"), "= 2"); }
void CargarRecetasBotiquinFinanciamiento(Carga& c, const QString& nombre, int fuente) {
  c.Salidas(S("Numero de registros (R/R Botiquín ") + nombre + QLatin1Char(')'), "= 2", fuente);
}
void CargarRecetasBotiquinPrograma(Carga& c) { c.PorPrograma(S("Numero de registros (R/R Botiquín "), 2); }

void CargarServiciosComplementarios(Carga& c) {
  c.Salidas(S("Numero de registros (Servicios Complemetarios) TOTAL"), "> 3");
}
void CargarServiciosLaboratorio(Carga& c) { c.Salidas(S("Numero de registros (Servicios Comp. Laboratorio)"), "= 4"); }
void CargarServiciosImagenes(Carga& c) {
  c.Salidas(S("Numero de registros (Servicios Comp. Imágenes y Gabinete)"), "= 5");
}
void CargarServiciosBancoSangre(Carga& c) {
  c.Salidas(S("Numero de registros (Servicios Comp. Banco de Sangre)"), "= 6");
}
void CargarServiciosPromocion(Carga& c) {
  c.Salidas(S("Numero de registros (Servicios Comp. Promoción de la Salud)"), "= 8");
}
void CargarTrasladosEmergencia(Carga& c) {
  c.Salidas(S("Numero de registros (Servicios Comp. Traslados de Emergencia)"), "= 7");
}
void CargarEntradas(Carga& c) { c.Ajustes(S("Numero de registros (Entradas)"), "EntId"); }
void CargarAjustesPositivos(Carga& c) { c.Ajustes(S("Numero de registros (Ajustes Positivos)"), "PosId"); }
void CargarAjustesPositivosTipo(Carga& c) { c.AjustesPorTipo(S("Numero de registros (AP - "), "PosId"); }
void CargarAjustesNegativos(Carga& c) { c.Ajustes(S("Numero de registros (Ajustes Negativos)"), "NegId"); }
void CargarAjustesNegativosTipo(Carga& c) { c.AjustesPorTipo(S("Numero de registros (AN - "), "NegId"); }
void CargarDistribucionesSV(Carga& c) {
  c.Contar(S("Numero de registros (Distribución Interna - SV)"), QStringLiteral("COUNT(DISTINCT a.BotId)"),
           QStringLiteral("FROM TblMovimientoBot AS a WHERE a.BotId > 0"), "a.MvbFch");
}
void CargarDistribucionesSF(Carga& c) {
  c.Contar(S("Numero de registros (Distribución Interna - SF)"), QStringLiteral("COUNT(a.DisId)"),
           QStringLiteral("FROM TblDistribuciones AS a WHERE a.DisId > 0"), "a.DisFch");
}
void CargarPacientesRegistrados(Carga& c) {
  c.Contar(S("Numero de Pacientes registrados"), QStringLiteral("COUNT(a.PacId)"),
           QStringLiteral("FROM TblPacientes AS a WHERE a.PacId > 0 AND CAST(strftime('%Y', a.PacReg) AS INTEGER) = ?"),
           "a.PacReg", {GestionActual});
}
void CargarPacientesAtendidos(Carga& c) {
  const QString desde = QStringLiteral("FROM TblSalidas AS a WHERE a.PacId > 0");
  c.Contar(S("Numero de Pacientes atendidos"), QStringLiteral("COUNT(DISTINCT a.PacId)"), desde, "a.SalFch");
  // A patient attended in several months counts once in the total.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT COUNT(DISTINCT a.PacId) ") + desde);
  c.filas.last().total = q.next() ? q.value(0).toString() : QStringLiteral("0");
}

void CargarSobreabastecidos(Carga& c) {
  const double maximo = NivelMaximo();
  c.Trimestres(S("Numero de suministros sobreabastecidos"), QStringLiteral("v > ?"), {maximo});
}
void CargarAbastecidos(Carga& c) {
  const double maximo = NivelMaximo();
  const double minimo = NivelMinimo();
  c.Trimestres(S("Numero de suministros abastecidos"), QStringLiteral("v > ? AND v < ?"), {minimo, maximo});
}
void CargarDesabastecidos(Carga& c) {
  const double minimo = NivelMinimo();
  c.Trimestres(S("Numero de suministros desabastecidos"), QStringLiteral("v < ?"), {minimo});
}
void CargarDispensacionCero(Carga& c) {
  // The prescribed quantity, as the indicator has always read it.
  c.Agregar(S("Numero de suministros con dispensación (0)"), c.Dispensaciones().first);
}
void CargarDispensacionMenor(Carga& c) {
  c.Agregar(S("Numero de suministros con dispensación menor"), c.Dispensaciones().second);
}
void CargarPromedioMedicamentos(Carga& c) {
  Fila f;
  f.etiqueta = S("Promedio de Medicamentos por Paciente");
  // From the documents to their lines and each line's supply: medicines
  // are most of the supplies, so
  // starting from them would read nearly every ledger row by supply.
  f.meses = PorMes(QStringLiteral("SELECT Mes, AVG(Med) FROM (SELECT %1 AS Mes, a.PacId, COUNT(b.SelId) AS Med "
                                  "FROM TblSalidas AS a CROSS JOIN TblMovimiento AS b CROSS JOIN TblSeleccion AS c "
                                  "WHERE a.SalId > 0 "
                                  "AND a.PacId > 0 AND a.SalId = b.SalId AND b.SelId = c.SelId "
                                  "AND (c.SelTip = 1 OR c.SelTip = 4) GROUP BY Mes, a.PacId) GROUP BY Mes")
                       .arg(Mes("a.SalFch")),
                   {});
  for (QString& m : f.meses)
    if (m != QLatin1String("0")) m = FormatearNumero(ValorNumerico(m), 2);
  f.total = PromediarFila(f.meses, true);
  c.filas << f;
}
void CargarRecetasNoEsenciales(Carga& c) {
  c.Contar(S("Numero de R/R (Medicamentos NO Esenciales)"), QStringLiteral("COUNT(DISTINCT a.SalId)"),
           QStringLiteral("FROM TblSalidas AS x, TblMovimiento AS a, TblSeleccion AS b WHERE +a.SalId > 0 "
                          "AND (x.SalTip = 1 OR x.SalTip = 2) AND b.SelTip = 4 AND x.SalId = a.SalId "
                          "AND a.SelId = b.SelId"),
           "a.MovFch");
}
void CargarControlesSaldo(Carga& c) {
  c.Contar(S("Numero de registros (Control de Saldos)"), QStringLiteral("COUNT(a.SalId)"),
           QStringLiteral("FROM TblSaldos AS a WHERE a.SalId > 0"), "a.SalFch");
}
void Auditoria(Carga& c, const QString& etiqueta, const QString& tipo) {
  c.Contar(etiqueta, QStringLiteral("COUNT(a.ModId)"),
           QStringLiteral("FROM TblModificaciones AS a WHERE a.ModId > 0 AND a.ModTip = ?"), "a.ModFch", {tipo});
}
void CargarModificaciones(Carga& c) { Auditoria(c, S("Numero de registros (Mofificaciones)"), S("Modificación")); }
void CargarEliminaciones(Carga& c) { Auditoria(c, S("Numero de registros (Eliminaciones)"), S("Eliminación")); }
void Reportes(Carga& c, const QString& etiqueta, const QString& tipo) {
  c.Contar(etiqueta, QStringLiteral("COUNT(a.ErrId)"),
           QStringLiteral("FROM TblErrores AS a WHERE a.ErrId > 0 AND a.ErrTip = ?"), "a.ErrFch", {tipo});
}
void CargarErrores(Carga& c) { Reportes(c, S("Numero de reportes (Errores)"), S("Error")); }
void CargarSugerencias(Carga& c) { Reportes(c, S("Numero de reportes (Sugerencias)"), S("Sugerencia")); }

}  // namespace

QString PromediarFila(const std::array<QString, 12>& meses, bool dosDecimales) {
  double suma = 0;
  int cuenta = 0;
  for (const QString& m : meses) {
    const double v = ValorNumerico(m);
    suma += v;
    if (v > 0) ++cuenta;
  }
  if (suma == 0 || cuenta == 0) return QStringLiteral("0");
  const double promedio = suma / cuenta;
  if (dosDecimales) return FormatearNumero(promedio, 2);
  // Halves to the even neighbour.
  return QString::number(std::nearbyint(promedio), 'f', 0);
}

QList<Fila> CargarIndicadores(const std::function<void(int paso)>& paso,
                              const std::function<void(int rutina)>& terminada) {
  const auto pasar = [&](int n) {
    if (paso) paso(n);
  };
  int rutina = 0;
  const auto hecha = [&] {
    ++rutina;
    if (terminada) terminada(rutina);
  };
  Carga c;
  CargarRecetasTotal(c);
  hecha();
  CargarRecetasFinanciamiento(c, FinanciamientoS, 1);
  hecha();
  CargarRecetasFinanciamiento(c, FinanciamientoP, 2);
  hecha();
  CargarRecetasFinanciamiento(c, FinanciamientoV, 3);
  hecha();
  CargarRecetasPrograma(c);
  hecha();
  pasar(20);
  CargarConsumosTotal(c);
  hecha();
  CargarConsumosFinanciamiento(c, FinanciamientoS, 1);
  hecha();
  CargarConsumosFinanciamiento(c, FinanciamientoP, 2);
  hecha();
  CargarConsumosFinanciamiento(c, FinanciamientoV, 3);
  hecha();
  CargarConsumosPrograma(c);
  hecha();
  pasar(20);
  CargarRecetasBotiquinTotal(c);
  hecha();
  CargarRecetasBotiquinFinanciamiento(c, FinanciamientoS, 1);
  hecha();
  CargarRecetasBotiquinFinanciamiento(c, FinanciamientoP, 2);
  hecha();
  CargarRecetasBotiquinFinanciamiento(c, FinanciamientoV, 3);
  hecha();
  CargarRecetasBotiquinPrograma(c);
  hecha();
  pasar(5);
  CargarServiciosComplementarios(c);
  hecha();
  CargarServiciosLaboratorio(c);
  hecha();
  CargarServiciosImagenes(c);
  hecha();
  CargarServiciosBancoSangre(c);
  hecha();
  CargarServiciosPromocion(c);
  hecha();
  CargarTrasladosEmergencia(c);
  hecha();
  pasar(5);
  CargarEntradas(c);
  hecha();
  CargarAjustesPositivos(c);
  hecha();
  CargarAjustesPositivosTipo(c);
  hecha();
  CargarAjustesNegativos(c);
  hecha();
  CargarAjustesNegativosTipo(c);
  hecha();
  CargarDistribucionesSV(c);
  hecha();
  CargarDistribucionesSF(c);
  hecha();
  CargarPacientesRegistrados(c);
  hecha();
  pasar(10);
  CargarPacientesAtendidos(c);
  hecha();
  CargarSobreabastecidos(c);
  hecha();
  CargarAbastecidos(c);
  hecha();
  CargarDesabastecidos(c);
  hecha();
  pasar(10);
  CargarDispensacionCero(c);
  hecha();
  CargarDispensacionMenor(c);
  hecha();
  CargarPromedioMedicamentos(c);
  hecha();
  CargarRecetasNoEsenciales(c);
  hecha();
  pasar(10);
  CargarControlesSaldo(c);
  hecha();
  CargarModificaciones(c);
  hecha();
  CargarEliminaciones(c);
  hecha();
  CargarErrores(c);
  hecha();
  CargarSugerencias(c);
  hecha();
  return c.filas;
}

}  // namespace indicadores_uso
