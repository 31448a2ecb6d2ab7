/*
 * Describes the six kinds the movement viewer shows, in a static table built from text arrays and
 * bit flags, and builds their statements and print texts. Queries are run on the connection the
 * caller opened. `LeerCabeceraMovimiento` returns header rows tagged by field name;
 * `PrepararTextosMovimiento` later finds values in those rows by field and places them in the
 * `TextosReporte` entries each layout reads. `ConsultaLineasMovimiento` only returns text and
 * values for the caller to run. The flags `botiquin`, `conTipo`, `parteDelMovimiento` and
 * `impresionDistribucion` pick the ledger table, the extra header row, the table whose party key
 * is read, and the print layout.
 */
#include "almacen/DocumentoMovimiento.h"

#include <QSqlQuery>
#include <array>

#include "datos/Busqueda.h"
#include "datos/FechasConsulta.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace almacen {

namespace {

// The party a document's header names: caption, table, key and name
// columns.
struct Parte {
  const char* etiqueta;
  const char* tabla;
  const char* clave;
  const char* nombre;
};
constexpr Parte kProveedor{"Proveedor:", "TblProveedores", "ProId", "ProNom"};
constexpr Parte kReceptor{"Receptor:", "TblReceptores", "RecId", "RecNom"};
constexpr Parte kBotiquin{"Botiquín:", "TblBotiquines", "BqsId", "BqsNom"};

// What sets a kind apart besides its texts.
enum Marca {
  // Bit flags combined with `|`. `kFarmacia` is 0, meaning no flag is set.
  kFarmacia = 0,
  kDeBotiquin = 1,          // the kits' ledger
  kConTipo = 2,             // an adjustment
  kImpresionBotiquin = 4,   // the distribution print layouts
  kParteDelMovimiento = 8,  // the party's key is read from the ledger row
};

// One kind: its key, caption, banner, report key, header table, key column,
// number field and the ledger's quantity column, in that order.
ClaveMovimiento Documento(const std::array<const char*, 8>& textos, const Parte& parte, int marcas) {
  ClaveMovimiento k;
  // The pointer order must match the order of `textos`, because they pair up by index. For
  // example, `textos[4]` ("TblEntradas") lands in `tablaDocumento`. Swapping two entries silently
  // swaps the fields.
  QString* campos[] = {&k.clave,          &k.titulo,           &k.banner,          &k.claveReporte,
                       &k.tablaDocumento, &k.columnaDocumento, &k.numeroDocumento, &k.cantidad};
  for (std::size_t i = 0; i < textos.size(); ++i) *campos[i] = QString::fromUtf8(textos[i]);
  k.etiquetaParte = QString::fromUtf8(parte.etiqueta);
  k.tablaParte = QString::fromUtf8(parte.tabla);
  k.claveParte = QString::fromUtf8(parte.clave);
  k.nombreParte = QString::fromUtf8(parte.nombre);
  // Each masked `int` turns into a `bool`. For example, `kDeBotiquin | kImpresionBotiquin` is 5,
  // and `5 & kConTipo` is 0, which gives false.
  k.botiquin = marcas & kDeBotiquin;
  k.conTipo = marcas & kConTipo;
  k.impresionDistribucion = marcas & kImpresionBotiquin;
  k.parteDelMovimiento = marcas & kParteDelMovimiento;
  return k;
}

const QList<ClaveMovimiento>& Claves() {
  // A function-local static is built once, on first use. The pointers `BuscarClaveMovimiento`
  // hands out point into it and stay valid until the program ends.
  static const QList<ClaveMovimiento> claves{
      // Pharmacy documents.
      Documento({"OtrMovEnt", "Entradas", "OtrMovEnt", "AlmRepEnt", "TblEntradas", "EntId", "a.EntDoc", "MovEnt"},
                kProveedor, kFarmacia),
      Documento(
          {"OtrMovPos", "Ajustes Positivos", "OtrMovPos", "AlmRepPos", "TblPositivos", "PosId", "a.PosDoc", "MovPos"},
          kProveedor, kConTipo),
      Documento(
          {"OtrMovNeg", "Ajustes Negativos", "OtrMovNeg", "AlmRepNeg", "TblNegativos", "NegId", "a.NegId", "MovNeg"},
          kReceptor, kConTipo),
      // Kit documents.
      Documento({"OtrMvbDis", "Distribución (Saldo Variable)", "OtrMvbDis", "DisRepDsv", "TblBotiquin", "BotId",
                 "a.BotId", "MvbBot"},
                kBotiquin, kDeBotiquin | kImpresionBotiquin),
      Documento({"OtrMvbFra", "Consumo Interno", "OtrMvbFra", "DisRepFra", "TblSalidas", "SalId", "a.SalDoc", "MvbSal"},
                kBotiquin, kDeBotiquin | kImpresionBotiquin),
      // A kit's write-off shows, captions and prints as a negative adjustment,
      // with the kit of its ledger rows in place of the receiver.
      Documento(
          {"OtrMvbNeg", "Ajustes Negativos", "OtrMovNeg", "AlmRepNeg", "TblNegativos", "NegId", "a.NegId", "MvbNeg"},
          kBotiquin, kDeBotiquin | kConTipo | kParteDelMovimiento),
  };
  return claves;
}

QString TablaMovimiento(const ClaveMovimiento& k) {
  // Kit kinds use the kit ledger and its "Mvb" column prefix. For example, `Campo(k, "Fch")` gives
  // "MvbFch" for a kit and "MovFch" otherwise.
  return k.botiquin ? QStringLiteral("TblMovimientoBot") : QStringLiteral("TblMovimiento");
}

QString Campo(const ClaveMovimiento& k, const char* sufijo) {
  return (k.botiquin ? QStringLiteral("Mvb") : QStringLiteral("Mov")) + QLatin1String(sufijo);
}

// The value of the field among the header rows ("" when it has none).
QString ValorCampo(const QList<FilaCabeceraMovimiento>& filas, const QString& campo) {
  // The first row with the field wins.
  for (const FilaCabeceraMovimiento& f : filas)
    if (f.campo == campo) return f.valor;
  return {};
}

QString CampoParte(const ClaveMovimiento& k) {
  // Any other party table, namely the kits, maps to "Bqs". This matches the field names the header
  // rows use.
  if (k.tablaParte == QLatin1String("TblProveedores")) return QStringLiteral("Pro");
  if (k.tablaParte == QLatin1String("TblReceptores")) return QStringLiteral("Rec");
  return QStringLiteral("Bqs");
}

}  // namespace

const ClaveMovimiento* BuscarClaveMovimiento(const QString& clave) {
  // A linear scan over the six kinds. The returned pointer refers into the static table.
  for (const ClaveMovimiento& k : Claves())
    if (k.clave == clave) return &k;
  return nullptr;
}

QStringList ClavesMovimiento() {
  QStringList claves;
  for (const ClaveMovimiento& k : Claves()) claves << k.clave;
  return claves;
}

CabeceraMovimiento LeerCabeceraMovimiento(const ClaveMovimiento& k, long long id) {
  const QString mov = TablaMovimiento(k);
  // `b` is the document's ledger row with the smallest ledger key. `p` joins on `b` or `a`
  // depending on `parteDelMovimiento`. Wrapping each name part in `ifnull` stops one missing part
  // from blanking the whole name, while the CASE keeps NULL when there is no representative row.
  // Each `%n` may appear more than once and is replaced everywhere it occurs.
  const QString idMov = Campo(k, "Id");
  // The first ledger row of the document gives source, programme, date and
  // movement type; every join is outward, so that a missing row shows empty.
  const QString sql =
      QStringLiteral(
          "SELECT %1, c.FinNom, d.PrgSgs, t.MvsTip, p.%2, "
          "CASE WHEN r.RepId IS NULL THEN NULL ELSE ifnull(r.RepNom, '') || ' ' || ifnull(r.RepApe, '') || ' ' || "
          "ifnull(r.RepApm, '') END, %3, a.ObsId "
          "FROM %4 AS a "
          "LEFT JOIN %5 AS b ON b.%6 = (SELECT min(m.%6) FROM %5 AS m WHERE m.%7 = a.%7) "
          "LEFT JOIN TblFinanciamiento AS c ON c.FinId = b.FinId "
          "LEFT JOIN TblProgramas AS d ON d.PrgId = b.PrgId "
          "LEFT JOIN TblMovimientos AS t ON t.MvsId = b.MvsId "
          "LEFT JOIN %8 AS p ON p.%9 = %10.%9 "
          "LEFT JOIN TblRepresentantes AS r ON r.RepId = a.RepId "
          "WHERE a.%7 = ?")
          .arg(k.numeroDocumento, k.nombreParte, FechaMostradaSql(QStringLiteral("b.") + Campo(k, "Fch")),
               k.tablaDocumento, mov, idMov, k.columnaDocumento, k.tablaParte, k.claveParte,
               k.parteDelMovimiento ? QStringLiteral("b") : QStringLiteral("a"));
  QSqlQuery q = EjecutarSql(sql, {id});
  CabeceraMovimiento c;
  // With no document row, `hallada` stays false and `filas` stays empty.
  if (!q.next()) return c;
  c.hallada = true;
  c.documento = q.value(0).toString();
  // A NULL `ObsId` reads as 0.
  c.observacion = q.value(7).toLongLong();
  const QString fin = q.value(1).toString();
  const QString prg = q.value(2).toString();
  const QString tip = q.value(3).toString();
  const QString parte = q.value(4).toString();
  const QString rep = q.value(5).toString();
  const QString fch = q.value(6).toString();
  c.filas << FilaCabeceraMovimiento{QStringLiteral("Fin"), QStringLiteral("F. / Reposición:"), fin}
          << FilaCabeceraMovimiento{QStringLiteral("Prg"), QStringLiteral("Programa:"), prg};
  // Only adjustments get the type row, so a header has five or six rows.
  if (k.conTipo) c.filas << FilaCabeceraMovimiento{QStringLiteral("Tip"), QStringLiteral("Tipo de Ajuste:"), tip};
  c.filas << FilaCabeceraMovimiento{QStringLiteral("Fch"), QStringLiteral("Fecha:"), fch}
          << FilaCabeceraMovimiento{CampoParte(k), k.etiquetaParte, parte}
          << FilaCabeceraMovimiento{QStringLiteral("Rep"), QStringLiteral("Representante:"), rep};
  return c;
}

ConsultaMovimiento ConsultaLineasMovimiento(const ClaveMovimiento& k, long long id, const BusquedaLineas* busqueda) {
  const QString cantidad = QStringLiteral("a.") + k.cantidad;
  // The joins to supplies and lots are written as conditions. The document key is the first bound
  // value, and any search condition and its values are appended after it in the same order.
  QStringList condiciones{QStringLiteral("a.%1 = ?").arg(k.columnaDocumento), QStringLiteral("a.SelId = b.SelId"),
                          QStringLiteral("a.LotId = c.LotId")};
  QVariantList valores{id};
  if (busqueda) AgregarBusquedaLineas(*busqueda, true, condiciones, valores);
  // The lots of one supply in the order the document wrote them.
  const QString sql =
      QStringLiteral(
          "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, %1, %2, c.LotCos, %2 * %3 "
          "FROM %4 AS a, TblSeleccion AS b, TblLotes AS c WHERE %5 ORDER BY b.SelTip, %6")
          .arg(FechaMostradaSql(QStringLiteral("c.LotVto")), cantidad, LeerCostoSql(QStringLiteral("c.LotCos")),
               TablaMovimiento(k), condiciones.join(QStringLiteral(" AND ")),
               OrdenEspanol(
                   QStringList{QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")}) +
                   QStringLiteral(", a.rowid"));
  return {sql, valores};
}

void PrepararTextosMovimiento(const ClaveMovimiento& k, const QList<FilaCabeceraMovimiento>& filas,
                              const QString& numero, const QString& documento, const QString& total,
                              const QString& observacion) {
  // Writes into the shared global `TextosReporte`; entry 0 is never touched here.
  auto& t = TextosReporte;
  const QString parte = ValorCampo(filas, CampoParte(k));
  t[3] = ValorCampo(filas, QStringLiteral("Fin"));
  t[4] = ValorCampo(filas, QStringLiteral("Prg"));
  // For example, with "OtrMvbDis" entry 1 gets the key and entry 2 the number, and entry 10 keeps
  // whatever it held before.
  if (k.impresionDistribucion) {
    // The distribution layouts: number first, then key; the date in 7.
    t[1] = documento;
    t[2] = numero;
    t[5] = parte;
    t[6] = ValorCampo(filas, QStringLiteral("Rep"));
    t[7] = ValorCampo(filas, QStringLiteral("Fch"));
  } else {
    t[1] = numero;
    t[2] = documento;
    // Adjustments shift the party and representative down one entry to make room for the type at
    // 5. For example, "OtrMovNeg" fills 5 with the type, 6 with the receiver, 7 with the
    // representative and 10 with the date. A receipt leaves 7 as it was.
    if (k.conTipo) {
      t[5] = ValorCampo(filas, QStringLiteral("Tip"));
      t[6] = parte;
      t[7] = ValorCampo(filas, QStringLiteral("Rep"));
    } else {
      t[5] = parte;
      t[6] = ValorCampo(filas, QStringLiteral("Rep"));
    }
    t[10] = ValorCampo(filas, QStringLiteral("Fch"));
  }
  // Every layout reads the total at 8 and the observation at 9.
  t[8] = total;
  t[9] = observacion;
}

}  // namespace almacen
