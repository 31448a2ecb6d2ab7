/*
 * Saves a quarterly order in one transaction: its header and lines, then one header per programme
 * and the per-programme lines. GuardarPedidoCpt confirms the transaction only at the end. In the
 * same transaction, the working stage in NivelRestriccion advances from the first-report stage to
 * the first-order stage. EtapaProtegida puts the previous stage back when the function leaves
 * without confirming. Two more routines find the latest supervision of a quarter in the working
 * year and delete a supervision together with its lines.
 */
#include "informes/GuardadoCpt.h"

#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionCpt.h"
#include "plataforma/Grilla.h"

namespace cc = columnas_cpt;

namespace {

// The stage of the first saved monthly report, and the one the first saved
// order opens.
constexpr int kEtapaPrimerImm = 6;
constexpr int kEtapaPrimerCpt = 7;

// The order lines: table column and the order grid's column it takes.
struct ColumnaLinea {
  const char* campo;
  int columna;
};
// Each entry pairs a TblCPT field with the order grid column whose text it stores. Grid columns
// not listed here are not saved.
constexpr ColumnaLinea kColumnasLinea[] = {
    {"CPTSFPS", 5},  {"CPTSFPP", 6}, {"CPTSFPV", 7}, {"CPTCS1", 9},   {"CPTCS2", 10}, {"CPTCS3", 11}, {"CPTCPMS", 12},
    {"CPTCP1", 13},  {"CPTCP2", 14}, {"CPTCP3", 15}, {"CPTCPMP", 16}, {"CPTCV1", 17}, {"CPTCV2", 18}, {"CPTCV3", 19},
    {"CPTCPMV", 20}, {"CPTMED", 22}, {"CPTCMS", 23}, {"CPTCMP", 24},  {"CPTCMV", 25},
};

// The list is positional: index c names the field for per-programme grid column c, so its order
// must match the grid's columns.
constexpr const char* kColumnasLineaPrograma[] = {"CPPId",  "SelId",  "CPPSFP", "CPPCP1", "CPPCP2",
                                                  "CPPCP3", "CPPCPM", "CPPMED", "CPPCMP"};

// Restores the stage the window works with when the save does not commit.
class EtapaProtegida {
 public:
  // Captures the stage at construction, before anything in the save can change it.
  EtapaProtegida() : anterior_(NivelRestriccion) {}
  ~EtapaProtegida() {
    // Runs on every exit, including an exception from a failing statement, so the global goes back
    // unless Confirmar was called.
    if (!confirmada_) NivelRestriccion = anterior_;
  }
  void Confirmar() { confirmada_ = true; }

 private:
  int anterior_;
  bool confirmada_ = false;
};

long long ObtenerNuevoIdCPT() {
  // The new key is one above the highest stored CPTId, read from the global UltimoId that
  // ObtenerUltimoId sets.
  ObtenerUltimoId(QStringLiteral("SELECT a.CPTId AS Id FROM TblCPTs AS a ORDER BY 1 DESC"));
  return UltimoId + 1;
}

void GuardarCabeceraCPT(const DatosPedidoCpt& d, long long idCpt, long long idGestion) {
  InsertarFila(QStringLiteral("TblCPTs"), {{QStringLiteral("CPTId"), idCpt},
                                           {QStringLiteral("CPTNro"), d.trimestre},
                                           {QStringLiteral("CPTTri"), d.nombre},
                                           {QStringLiteral("CPTMax"), d.nivelMaximo},
                                           {QStringLiteral("CPTMin"), d.nivelMinimo},
                                           {QStringLiteral("GesId"), idGestion}});
}

void GuardarDetalleCPT(const Grilla& cpt, long long idCpt) {
  for (int f = 1; f < cpt.Rows(); ++f) {
    // Rows with no figures are left out of TblCPT.
    if (FilaCptSinCifras(cpt, f)) continue;
    CamposSql campos{{QStringLiteral("CPTId"), idCpt},
                     {QStringLiteral("SelId"), cpt.TextMatrix(f, cc::kId).toLongLong()}};
    for (const ColumnaLinea& c : kColumnasLinea) {
      campos.append({QString::fromLatin1(c.campo), cpt.TextMatrix(f, c.columna)});
    }
    InsertarFila(QStringLiteral("TblCPT"), campos);
  }
}

void GuardarCabecerasCPP(const DatosPedidoCpt& d, long long idGestion) {
  // Row 0 holds the titles. In each programme row, column 0 is the order key and column 1 the
  // PrgId. All headers share the order's quarter, name and levels.
  for (int f = 1; f < d.prg->Rows(); ++f) {
    InsertarFila(QStringLiteral("TblCPPs"), {{QStringLiteral("CPPId"), d.prg->TextMatrix(f, 0).toLongLong()},
                                             {QStringLiteral("PrgId"), d.prg->TextMatrix(f, 1).toLongLong()},
                                             {QStringLiteral("CPPNro"), d.trimestre},
                                             {QStringLiteral("CPPTri"), d.nombre},
                                             {QStringLiteral("CPPMax"), d.nivelMaximo},
                                             {QStringLiteral("CPPMin"), d.nivelMinimo},
                                             {QStringLiteral("GesId"), idGestion}});
  }
}

void GuardarDetalleCPP(const Grilla& cpp) {
  for (int f = 1; f < cpp.Rows(); ++f) {
    CamposSql campos;
    for (int c = 0; c < columnas_cpp::kTotal; ++c) {
      const QString texto = cpp.TextMatrix(f, c);
      // The two keys as whole numbers; the months of stock keeps its marks.
      campos.append({QString::fromLatin1(kColumnasLineaPrograma[c]),
                     c <= columnas_cpp::kSelId ? QVariant(texto.toLongLong()) : QVariant(texto)});
    }
    InsertarFila(QStringLiteral("TblCPP"), campos);
  }
}

}  // namespace

// The year key and the order key are read before any insert. The stage guard is declared first, so
// it is destroyed last, after the transaction object.
PedidoGuardado GuardarPedidoCpt(const DatosPedidoCpt& datos) {
  EtapaProtegida etapa;
  Transaccion transaccion;
  PedidoGuardado guardado;
  guardado.idGestion = ObtenerUltimoIdGestion();
  guardado.idCpt = ObtenerNuevoIdCPT();
  GuardarCabeceraCPT(datos, guardado.idCpt, guardado.idGestion);
  GuardarDetalleCPT(*datos.cpt, guardado.idCpt);
  GuardarCabecerasCPP(datos, guardado.idGestion);
  GuardarDetalleCPP(*datos.cpp);
  // The stage moves to 7 only when it is exactly 6, so a later order leaves any other stage alone.
  if (NivelRestriccion == kEtapaPrimerImm) RegistrarRestriccion(kEtapaPrimerCpt);
  RegistrarUltimoUso();
  // The transaction is confirmed before the stage guard, so the new stage is kept only once the
  // data are committed.
  transaccion.Confirmar();
  etapa.Confirmar();
  return guardado;
}

bool ExisteSupervisionTrimestre(int trimestre) {
  const QVariant id = ValorSql(QStringLiteral("SELECT a.SupId FROM TblSupervisiones AS a INNER JOIN TblGestion AS g "
                                              "ON a.GesId = g.GesId WHERE a.SupNro = ? AND g.GesNro = ? "
                                              "ORDER BY a.SupId DESC LIMIT 1"),
                               {trimestre, GestionActual});
  // The key found is kept in the global IdRegistro, or 0 when the quarter has none.
  IdRegistro = id.isNull() ? 0 : id.toLongLong();
  return !id.isNull();
}

void EliminarSupervision(long long supId) {
  Transaccion transaccion;
  // The lines are deleted before their header, both inside one transaction.
  EjecutarSql(QStringLiteral("DELETE FROM TblSupervision WHERE SupId = ?"), {supId});
  EjecutarSql(QStringLiteral("DELETE FROM TblSupervisiones WHERE SupId = ?"), {supId});
  transaccion.Confirmar();
}
