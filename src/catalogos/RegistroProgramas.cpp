/*
 * Lists the facility's own programmes, checks names and acronyms, and appends new programmes. The
 * duplicate checks scan every programme row and compare folded values in C++, so a facility match
 * can outrank a national one. The save takes its key from ObtenerNuevoIdPrograma inside its
 * transaction, which keeps facility keys above kInicioClavesPrograma.
 */
#include "catalogos/RegistroProgramas.h"

#include <QSqlQuery>
#include <algorithm>

#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

// This must match the four headings, the four widths and the four selected columns.
constexpr int kColumnasProgramas = 4;

// The first programme whose column, folded, equals the folded text: a
// facility programme wins over a national one.
UsoPrograma BuscarEnProgramas(const QString& columna, const QString& texto, bool abrir) {
  UnidadTrabajo unidad(abrir);
  const QString buscado = PlegarTexto(texto);
  // The column is one of the two the callers name; the table is small, and
  // the names are compared here, folded as PLEGAR folds them in SQL, with the
  // blanks at their ends left out.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.") + columna + QStringLiteral(", a.PrgTip FROM TblProgramas AS a"));
  UsoPrograma uso = UsoPrograma::Libre;
  while (q.next()) {
    // A national match only marks Nacional and the scan goes on, so a facility match wins whatever
    // the row order. Only the stored value is trimmed here; the given text is folded as it comes.
    if (PlegarTexto(q.value(0).toString().trimmed()) != buscado) continue;
    if (q.value(1).toInt() == 1) return UsoPrograma::Establecimiento;
    uso = UsoPrograma::Nacional;
  }
  return uso;
}

}  // namespace

void TitularGrillaProgramas(Grilla& grilla) {
  TitularGrilla(grilla, kColumnasProgramas,
                {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas"), QStringLiteral("A")});
  DimensionarGrilla(grilla, kColumnasProgramas, {800, 10630, 3000, 320});
}

void CargarGrillaProgramas(Grilla& grilla) {
  // PrgId > 0 leaves out the key-0 row; rows are ordered by acronym through OrdenEspanol.
  CargarGrilla(grilla,
               QStringLiteral("SELECT a.PrgId, a.PrgNom, a.PrgSgs, a.PrgAct FROM TblProgramas AS a "
                              "WHERE a.PrgId > 0 AND a.PrgTip = 1 ORDER BY ") +
                   OrdenEspanol(QStringLiteral("a.PrgSgs")),
               kColumnasProgramas, QString(), false);
}

UsoPrograma BuscarNombrePrograma(const QString& nombre, bool abrir) {
  return BuscarEnProgramas(QStringLiteral("PrgNom"), nombre, abrir);
}

UsoPrograma BuscarSiglasPrograma(const QString& siglas, bool abrir) {
  return BuscarEnProgramas(QStringLiteral("PrgSgs"), siglas, abrir);
}

long long ObtenerNuevoIdPrograma() {
  const long long mayor =
      ValorSql(QStringLiteral("SELECT MAX(a.PrgId) FROM TblProgramas AS a WHERE a.PrgTip = 1 OR a.PrgId > ?"),
               {kInicioClavesPrograma})
          .toLongLong();
  // Example: with no facility programme, MAX is Null and reads as 0, so the key is 900001; with
  // facility keys up to 900003 it is 900004.
  return std::max(kInicioClavesPrograma, mayor) + 1;
}

long long GuardarPrograma(const QString& nombre, const QString& siglas) {
  Transaccion transaccion;
  // No duplicate check and no kMaximoProgramas check run here.
  const long long id = ObtenerNuevoIdPrograma();
  InsertarFila(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), id},
                                                {QStringLiteral("PrgNom"), nombre},
                                                {QStringLiteral("PrgSgs"), siglas},
                                                {QStringLiteral("PrgTip"), 1},
                                                {QStringLiteral("PrgAct"), 1}});
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return id;
}
