/*
 * Builds, checks and saves the monthly services report (REPES) of the working year GestionActual.
 * ValidarMesRepes decides which month may be generated: it looks first at the last saved REPES
 * header, then at the first saved IMM, then at the first month with ledger movements.
 * CargarServiciosRepes fills the grid with the month's service outputs and their totals, and
 * CompletarCostoTotal and AgregarFilaTotalRepes complete it. ValidarCostosSuministros checks the
 * length of each supplies cost, and GuardarRepes then writes the header and the detail rows under
 * one transaction.
 */
#include "informes/Repes.h"

#include "datos/Consultas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/MesesInforme.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace repes {

namespace {

// The totals row's background.
constexpr ColorVb kAzulTotales = 0xC07000;

}  // namespace

void TitularGrillaRepes(Grilla& grilla) {
  TitularGrilla(grilla, kColumnasRps,
                {"Id", "Nº", "Código", "Servicio", "Nro de P.", "C./Unitario", "C./Total", "C./Suministros"});
  DimensionarGrilla(grilla, kColumnasRps, {0, 550, 900, 9900, 1000, 1000, 1400, 0});
}

int ObtenerMesReferenciaRepes(const QString& clave) {
  // The key picks the gate's source; any other key gives 0.
  if (clave == QLatin1String("REPES")) {
    // The rows are ordered by FOPOId, so the header saved last gives the month, not the highest
    // FOPONro.
    const QVariant valor =
        ValorSql(QStringLiteral("SELECT a.FOPONro AS Nro FROM TblFOPOs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                "WHERE b.GesNro = ? ORDER BY a.FOPOId DESC LIMIT 1"),
                 {GestionActual});
    return valor.isNull() ? 0 : valor.toInt();
  }
  // With false, this is the month of the IMM with the lowest key, the first one saved.
  if (clave == QLatin1String("IMM")) return MesImmGuardado(GestionActual, false);
  if (clave == QLatin1String("MOV")) return PrimerMesMovimientos(GestionActual);
  return 0;
}

PuertaMesRepes ValidarMesRepes(int mes, const QString& nombreMesElegido) {
  // Builds the refusal that names the month due, e.g. m = 4 gives "… el (REPES) de abril."
  auto debido = [](int m) {
    return PuertaMesRepes{false,
                          QStringLiteral("El (REPES) que corresponde generar es el (REPES) de ") + NombreMesInforme(m) +
                              QStringLiteral("."),
                          false};
  };
  const int ultimo = ObtenerMesReferenciaRepes(QStringLiteral("REPES"));
  // With no REPES saved yet, the first IMM fixes the month. Without an IMM, only the first month
  // with movements is accepted, and any other choice is refused as having no movements in the
  // chosen month.
  if (ultimo == 0) {
    const int primerImm = ObtenerMesReferenciaRepes(QStringLiteral("IMM"));
    if (primerImm != 0) return mes == primerImm ? PuertaMesRepes{true, QString(), false} : debido(primerImm);
    const int primerMov = ObtenerMesReferenciaRepes(QStringLiteral("MOV"));
    if (primerMov != 0 && mes == primerMov) return {true, QString(), false};
    return {false, QStringLiteral("No hay movimientos registrados en ") + nombreMesElegido + QStringLiteral("."),
            false};
  }
  // December is already reported, so the year is closed; this is the only refusal whose third
  // field is true.
  if (ultimo == 12) {
    return {false,
            QStringLiteral("Ya fueron reportados todos los meses correspondientes a la gestión ") +
                QString::number(GestionActual) + QStringLiteral("."),
            true};
  }
  // Example: with month 5 last saved, month 5 is refused as reported, 6 is accepted, and any other
  // month is told that 6 is due.
  if (mes == ultimo) return {false, QStringLiteral("Este mes ya fue reportado."), false};
  if (mes == ultimo + 1) return {true, QString(), false};
  return debido(ultimo + 1);
}

void CargarServiciosRepes(Grilla& grilla, int mes) {
  // Outputs of every kind 1 to 8 of source S dated in the month, services
  // of source S in both the facility's selection and the national list,
  // inactive ones included. The live database holds one working year, so
  // the month is that month of the working year: a date range, which the
  // outputs' date index serves. The total (column 6) is worked out below,
  // in place of the query.
  const int desde = grilla.Rows();
  // Rows already in the grid are kept, and `desde` marks where the loaded rows start. The query
  // leaves column 1 and the total blank, and the supplies column sums the stored costs read
  // through LeerCostoSql.
  CargarGrilla(grilla,
               QStringLiteral("SELECT b.PreId, '', c.PreCod, d.PreNom, SUM(b.RelNro), d.PreCos, '', SUM(") +
                   LeerCostoSql(QStringLiteral("b.RelCos")) +
                   QStringLiteral(
                       ") "
                       "FROM TblSalidas AS a JOIN TblRelSalPre AS b ON a.SalId = b.SalId "
                       "JOIN TblPrestacion AS c ON b.PreId = c.PreId JOIN TblPrestaciones AS d ON c.PreCod = d.PreCod "
                       "WHERE a.SalTip > 0 AND a.SalTip < 9 AND a.FinId = 1 "
                       "AND a.SalFch >= ? AND a.SalFch < ? AND c.FinId = 1 AND d.FinId = 1 "
                       "GROUP BY b.PreId, c.PreCod, d.PreNom, d.PreCos ORDER BY d.PreNom COLLATE ESPANOL"),
               kColumnasRps, QString(), false,
               {InicioMesSql(mes, GestionActual), InicioMesSiguienteSql(mes, GestionActual)});
  // Total = count × unit cost, e.g. 12 outputs at 2.5 give 30.
  for (int fila = desde; fila < grilla.Rows(); ++fila) {
    const double total =
        LeerNumeroFlexible(grilla.TextMatrix(fila, kVeces)) * LeerCosto(grilla.TextMatrix(fila, kUnitario));
    grilla.SetTextMatrix(fila, kTotal, TextoReal(total));
  }
}

void CompletarCostoTotal(Grilla& grilla) {
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    // A service with no unit cost takes its supplies cost as its total.
    if (LeerCosto(grilla.TextMatrix(fila, kUnitario)) == 0) {
      grilla.SetTextMatrix(fila, kTotal, grilla.TextMatrix(fila, kSuministros));
    }
  }
}

void AgregarFilaTotalRepes(Grilla& grilla) {
  // The appended row has no PreId, which is how ValidarCostosSuministros and GuardarRepes skip it.
  grilla.AddItem();
  const int fila = grilla.Rows() - 1;
  // Only the count and total columns are summed; the other columns of the totals row stay blank.
  grilla.SetTextMatrix(fila, kVeces, SumarColumnaGrillaTexto(grilla, kVeces));
  grilla.SetTextMatrix(fila, kTotal, SumarColumnaGrilla(grilla, kTotal));
  ResaltarFilaGrilla(grilla, fila, colores::Blanco);
  ColorearFilaGrilla(grilla, fila, kAzulTotales, true);
}

QString TextoCostoSuministros(const QString& celda) { return celda.trimmed(); }

// Returns the message for the first service row whose cost is too long, or an empty text when
// every row fits.
QString ValidarCostosSuministros(const Grilla& grilla) {
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    if (LeerNumeroFlexible(grilla.TextMatrix(fila, kPreId)) <= 0) continue;
    const QString costo = TextoCostoSuministros(grilla.TextMatrix(fila, kSuministros));
    // The length is taken after trimming, on the same text GuardarRepes writes to FOPOSum.
    if (costo.size() > kLargoCostoSuministros) {
      return QStringLiteral("No se puede guardar el (REPES): el costo de suministros del servicio ") +
             grilla.TextMatrix(fila, kCodigo) + QStringLiteral(" (") + costo +
             QStringLiteral(") tiene más de 10 caracteres.");
    }
  }
  return QString();
}

long long GuardarRepes(const Grilla& grilla, int mes, const QString& nombreMes) {
  // The header and all detail inserts share this transaction, which is confirmed only at the end.
  Transaccion t;
  const long long gesId = ObtenerUltimoIdGestion();
  // ObtenerUltimoId leaves the highest FOPOId in UltimoId, and the new header takes the next key,
  // e.g. 41 gives 42.
  ObtenerUltimoId(QStringLiteral("SELECT a.FOPOId AS Id FROM TblFOPOs AS a ORDER BY 1 DESC LIMIT 1"));
  const long long id = UltimoId + 1;
  // GuardarCabeceraRepes
  InsertarFila(QStringLiteral("TblFOPOs"), {{QStringLiteral("FOPOId"), id},
                                            {QStringLiteral("FOPONro"), mes},
                                            {QStringLiteral("FOPOMes"), nombreMes},
                                            {QStringLiteral("GesId"), gesId}});
  // GuardarDetalleRepes: the service rows (the totals row has no key).
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    // Only rows with a positive PreId are saved; their grid texts are written as they stand,
    // except the supplies cost, which is trimmed.
    if (LeerNumeroFlexible(grilla.TextMatrix(fila, kPreId)) <= 0) continue;
    InsertarFila(QStringLiteral("TblFOPO"),
                 {{QStringLiteral("FOPOId"), id},
                  {QStringLiteral("PreId"), grilla.TextMatrix(fila, kPreId)},
                  {QStringLiteral("FOPONro"), grilla.TextMatrix(fila, kVeces)},
                  {QStringLiteral("FOPOCos"), grilla.TextMatrix(fila, kUnitario)},
                  {QStringLiteral("FOPOSum"), TextoCostoSuministros(grilla.TextMatrix(fila, kSuministros))}});
  }
  // The use is recorded inside the same transaction, before it is confirmed.
  RegistrarUltimoUso();
  t.Confirmar();
  return id;
}

}  // namespace repes
