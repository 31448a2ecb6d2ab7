/*
 * Supplies the figures behind the monthly consolidation export: the indicator rows, the counts of
 * the month's IMM supply lines by class and of its REPES service lines, the colour a count earns,
 * the states of the month's three reports, the proposed file name, and the writing of the file.
 * The counts are COUNT queries with month and year bound as parameters; only a fixed class filter
 * is spliced into the SQL text. Writing releases the connection, compacts the live database unless
 * the source is a closed year's file, and then writes its image.
 */
#include "administracion/ConsolidacionMensual.h"

#include <QStringList>

#include "datos/Conexion.h"
#include "datos/GeneralGuardas.h"
#include "datos/Sql.h"

namespace {

// The condition on the supply kind (SelTip) of each class key; the program's
// own texts, never the caller's.
QString FiltroClase(const QString& clase) {
  // Every filter ends in a blank so that the next fixed clause can be appended directly. An
  // unknown key returns an empty text, which leaves the count unfiltered.
  static const QList<QPair<QString, QString>> filtros = {
      {QStringLiteral("SumEse"), QStringLiteral("AND a.SelTip < 4 ")},
      {QStringLiteral("SumNoe"), QStringLiteral("AND a.SelTip > 3 ")},
      {QStringLiteral("MedEse"), QStringLiteral("AND a.SelTip = 1 ")},
      {QStringLiteral("MedNoe"), QStringLiteral("AND a.SelTip = 4 ")},
      {QStringLiteral("InsEse"), QStringLiteral("AND a.SelTip = 2 ")},
      {QStringLiteral("InsNoe"), QStringLiteral("AND a.SelTip = 5 ")},
      {QStringLiteral("ReaEse"), QStringLiteral("AND a.SelTip = 3 ")},
      {QStringLiteral("ReaNoe"), QStringLiteral("AND a.SelTip = 6 ")},
  };
  for (const auto& [clave, filtro] : filtros) {
    if (clave == clase) return filtro;
  }
  return QString();
}

QString Estado(bool existe) { return existe ? kGenerado : kFaltaGenerar; }

}  // namespace

// The services row has no class key and is never coloured. Only the four NO esenciales rows are
// coloured.
QList<IndicadorConsolidacion> IndicadoresConsolidacion(const QString& fuenteS) {
  return {
      {QStringLiteral("Número de suministros esenciales para reportar"), QStringLiteral("SumEse"), false},
      {QStringLiteral("Número de suministros NO esenciales para reportar"), QStringLiteral("SumNoe"), true},
      {QStringLiteral("Número de medicamentos esenciales para reportar"), QStringLiteral("MedEse"), false},
      {QStringLiteral("Número de medicamentos NO esenciales para reportar"), QStringLiteral("MedNoe"), true},
      {QStringLiteral("Número de insumos esenciales para reportar"), QStringLiteral("InsEse"), false},
      {QStringLiteral("Número de insumos NO esenciales para reportar"), QStringLiteral("InsNoe"), true},
      {QStringLiteral("Número de reactivos esenciales para reportar"), QStringLiteral("ReaEse"), false},
      {QStringLiteral("Número de reactivos NO esenciales para reportar"), QStringLiteral("ReaNoe"), true},
      {QStringLiteral("Número de servicios ") + fuenteS + QStringLiteral(" para reportar"), QString(), false},
  };
}

// The caller's class text never enters the SQL; only the matching constant does. Month and year
// are bound in that order, one for each ?.
int ContarSuministrosImm(const QString& clase, int mes, int gestion) {
  return ValorSql(QStringLiteral("SELECT count(*) AS Nro "
                                 "FROM TblSeleccion AS a, TblIMM AS b, TblIMMs AS c, TblGestion AS d "
                                 "WHERE a.SelId = b.SelId "
                                 "AND b.IMMId = c.IMMId "
                                 "AND c.GesId = d.GesId ") +
                      FiltroClase(clase) +
                      QStringLiteral("AND c.IMMNro = ? "
                                     "AND d.GesNro = ? "),
                  {mes, gestion})
      .toInt();
}

int ContarServiciosRepes(int mes, int gestion) {
  return ValorSql(QStringLiteral("SELECT count(*) AS Nro "
                                 "FROM TblPrestacion AS a, TblFOPO AS b, TblFOPOs AS c, TblGestion AS d "
                                 "WHERE a.PreId = b.PreId "
                                 "AND b.FOPOId = c.FOPOId "
                                 "AND c.GesId = d.GesId "
                                 "AND c.FOPONro = ? "
                                 "AND d.GesNro = ? "),
                  {mes, gestion})
      .toInt();
}

// The bounds are inclusive: 50 gives light yellow, 51 and 200 give orange, and 201 gives red. A
// negative count also gives 0.
ColorVb ColorIndicador(int cantidad) {
  if (cantidad <= 0) return 0;
  if (cantidad <= 50) return colores::AmarilloClaro;
  if (cantidad <= 200) return colores::Naranja;
  return colores::Rojo;
}

QStringList LeyendaIndicadores() {
  return {QStringLiteral("Blanco: (Solo Esenciales)"), QStringLiteral("Amarillo: (de 1 a 50 NO Esenciales)"),
          QStringLiteral("Naranja: (de 51 a 200 NO Esenciales)"), QStringLiteral("Rojo: (más de 200 NO Esenciales)")};
}

EstadosMes LeerEstadosMes(int mes) {
  EstadosMes estados;
  estados.imm = Estado(ExisteInformeImm(mes, false));
  estados.repes = Estado(ExisteInformeFopo(mes, false));
  // Only months divisible by 3 need a CPT. The quarter is the month divided by 3, so month 9
  // checks quarter 3.
  estados.cpt = mes % 3 == 0 ? Estado(ExisteInformeCpt(mes / 3, false)) : kNoNecesita;
  return estados;
}

QString NombreConsolidacion(int gestion, const QString& mes, const QString& codigo) {
  return QString::number(gestion) + QLatin1Char('-') + mes + QStringLiteral("_ES-") + codigo;
}

// The connection is released in both modes before the file is touched. A failed compaction returns
// before anything is written. The image version is read from the source after the compaction.
bool EscribirConsolidacion(const QString& origen, bool cerrada, const QString& destino, FallaArchivo* falla) {
  LiberarConexion();
  if (!cerrada && !CompactarPaso(origen, falla)) {
    return false;
  }
  return EscribirImagen(origen, destino, VersionArchivo(origen), falla);
}
