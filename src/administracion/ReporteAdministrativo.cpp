/*
 * Fills the administrative summary's boxes. CargarTextos reads the facility globals, the register
 * counts, the responsible person, the registration date of user 1 and the last ledger row into a
 * map keyed by the box names that Cajas() lists. TextosImpresion then lays that map out as the 24
 * texts of the print. The helpers in the unnamed namespace turn stored dates and nullable columns
 * into text. Every query runs on the caller's open connection.
 */
#include "administracion/ReporteAdministrativo.h"

#include <QSqlQuery>

#include "catalogos/RegistroAdministrativo.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace reporte_administrativo {

namespace {

QString Numero(int n) { return QString::number(n); }

// Only the first ten characters are read, so a stored "2021-03-15 10:20:00" gives 15 March 2021;
// text not in yyyy-MM-dd form gives an invalid date.
QDate FechaGuardada(const QString& texto) { return QDate::fromString(texto.left(10), Qt::ISODate); }

// A stored date as dd/mm/yyyy (the text itself when it is no date).
QString FechaMostrada(const QString& texto) {
  const QDate fecha = FechaGuardada(texto);
  return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

// Wraps the column in COALESCE so that a NULL name part becomes '' and does not turn the whole ||
// concatenation into NULL, as SQLite's || would.
QString Texto(const char* columna) { return QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(columna)); }

}  // namespace

const QStringList& Cajas() {
  static const QStringList cajas{"TxtEst", "TxtCod", "TxtMun", "TxtCoo", "TxtDep", "TxtDir", "TxtTel", "TxtTip",
                                 "TxtNiv", "TxtMax", "TxtMin", "TxtRes", "TxtSu1", "TxtSu2", "TxtSu3", "TxtMe1",
                                 "TxtMe2", "TxtMe3", "TxtIn1", "TxtIn2", "TxtIn3", "TxtRe1", "TxtRe2", "TxtRe3",
                                 "TxtPre", "TxtDia", "TxtPac", "TxtAfi", "TxtPro", "TxtRep", "TxtGes", "TxtCer",
                                 "TxtFun", "TxtFch", "TxtHor", "TxtKar", "TxtMov"};
  return cajas;
}

QString LineaResponsable() {
  const std::optional<ResponsableMostrado> r = CargarDatosResponsable();
  if (!r) return QString();
  return r->nombres + QLatin1Char(' ') + r->paterno + QLatin1Char(' ') + r->materno + QStringLiteral(", ") +
         r->identidad + QLatin1Char(' ') + r->departamento + QStringLiteral(", ") + r->cargo;
}

QString TextoUltimoUso(const QDateTime& ultimoUso) {
  QString texto = ultimoUso.date().toString(QStringLiteral("dd/MM/yyyy"));
  // Midnight counts as no time recorded: 00:00:00 shows only "15/03/2021", while 09:05:00 shows
  // "15/03/2021 09:05:00".
  if (ultimoUso.time() != QTime(0, 0)) texto += ultimoUso.time().toString(QStringLiteral(" HH:mm:ss"));
  return texto;
}

QString CalcularFuncionamiento(const QDate& ultimoUso) {
  // The registration of the user with key 1 is taken as the start of operation; without that row
  // the box is left empty.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.UsuFch FROM TblUsuarios AS a WHERE a.UsuId = 1"));
  if (!q.next()) return QString();
  const QDate registro = FechaGuardada(q.value(0).toString());
  return CalcularAniosMesesDias(registro, ultimoUso) + QStringLiteral(" (") +
         registro.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
}

QString CargarUltimoMovimiento() {
  // Orders by MovId, not by date, so the result is the row recorded last. A movement whose MvsId
  // has no match in TblMovimientos is left out by the join.
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.MovId, b.MvsCla, b.MvsTip, a.MovFch FROM TblMovimiento AS a, TblMovimientos AS b "
                     "WHERE a.MvsId = b.MvsId ORDER BY a.MovId DESC LIMIT 1"));
  if (!q.next()) return QString();
  return q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString() + QStringLiteral(" (") +
         q.value(2).toString() + QStringLiteral("), ") + FechaMostrada(q.value(3).toString());
}

QString ConsultaUsuariosSistema() {
  // The users list is built with the same COALESCE wrapper for every part, so a dispenser missing
  // a surname still yields a line; only the joins and UsuAct = 1 drop users.
  return QStringLiteral(
             "SELECT a.UsuId, %1 || ' ' || %2 || ' ' || %3 || ', ' || %4 || ' ' || %5 || ',  ' || %6 || ',  ' || "
             "%7 || ' - (' || %8 || ')' "
             "FROM TblUsuarios AS a, TblDispensadores AS b, TblDepartamentos AS c, TblCargos AS d, "
             "TblProfesiones AS e WHERE a.DsrId = b.DsrId AND b.DepCod = c.DepCod AND b.CarId = d.CarId "
             "AND b.PrfId = e.PrfId AND a.UsuId > 0 AND a.UsuAct = 1")
      .arg(Texto("b.DsrNom"), Texto("b.DsrApe"), Texto("b.DsrApm"), Texto("b.DsrIde"), Texto("c.DepSgs"),
           Texto("e.PrfNom"), Texto("d.CarNom"), Texto("a.UsuNom"));
}

QMap<QString, QString> CargarTextos(int nivel) {
  QMap<QString, QString> t;
  t["TxtEst"] = ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento;
  t["TxtCod"] = CodigoEstablecimiento;
  t["TxtMun"] = MunicipioEstablecimiento;
  t["TxtCoo"] = RedEstablecimiento;
  t["TxtDep"] = DepartamentoEstablecimiento;
  t["TxtDir"] = DireccionEstablecimiento;
  t["TxtTel"] = TelefonoEstablecimiento;
  t["TxtTip"] = TipoEstablecimiento;
  t["TxtNiv"] = NivelEstablecimiento;
  t["TxtMax"] = NivelMaximoStock;
  t["TxtMin"] = NivelMinimoStock;
  t["TxtRes"] = LineaResponsable();
  t["TxtFch"] = TextoUltimoUso(FechaUltimoUso);
  t["TxtHor"] = HoraUltimoUso;
  t["TxtSu1"] = Numero(ContarSuministros());
  t["TxtSu2"] = Numero(ContarSeleccionLista());
  t["TxtSu3"] = Numero(ContarSeleccionFueraLista());
  t["TxtMe1"] = Numero(ContarMedicamentos());
  t["TxtMe2"] = Numero(ContarMedicamentosLista());
  t["TxtMe3"] = Numero(ContarMedicamentosFueraLista());
  t["TxtIn1"] = Numero(ContarInsumos());
  t["TxtIn2"] = Numero(ContarInsumosLista());
  t["TxtIn3"] = Numero(ContarInsumosFueraLista());
  t["TxtRe1"] = Numero(ContarReactivosTodos());
  t["TxtRe2"] = Numero(ContarReactivosLista());
  t["TxtRe3"] = Numero(ContarReactivosFueraLista());
  t["TxtPre"] = Numero(ContarPrestaciones(true, 0, 0));
  t["TxtDia"] = Numero(ContarDiagnosticos(true, 0, 0));
  t["TxtPac"] = Numero(ContarPacientes());
  t["TxtAfi"] = Numero(ContarPacientesAtendidos());
  t["TxtPro"] = Numero(ContarProveedores());
  t["TxtRep"] = Numero(ContarRepresentantes());
  t["TxtGes"] = QString::number(GestionActual);
  t["TxtCer"] = Numero(ContarGestionesCerradas());
  // Before a user is registered the system has not started working.
  constexpr int kPrimerUsuario = 2;
  // Below stage 2 the box shows "0" without reading TblUsuarios at all.
  t["TxtFun"] = nivel < kPrimerUsuario ? QStringLiteral("0") : CalcularFuncionamiento(FechaUltimoUso.date());
  t["TxtKar"] = ObtenerUltimaFechaMovimiento();
  t["TxtMov"] = CargarUltimoMovimiento();
  return t;
}

std::array<QString, 24> TextosImpresion(const QMap<QString, QString>& textos) {
  // The selection's twelve boxes and the registers' eight, in order.
  static const QStringList ordenadas{"TxtSu1", "TxtSu2", "TxtSu3", "TxtMe1", "TxtMe2", "TxtMe3", "TxtIn1",
                                     "TxtIn2", "TxtIn3", "TxtRe1", "TxtRe2", "TxtRe3", "TxtPre", "TxtDia",
                                     "TxtPac", "TxtAfi", "TxtPro", "TxtRep", "TxtGes", "TxtCer", "TxtFun"};
  std::array<QString, 24> r;
  // Slots 0 to 20 take the ordered boxes; a name missing from the map gives an empty text through
  // value() rather than an error.
  for (int i = 0; i < ordenadas.size(); ++i) r[std::size_t(i)] = textos.value(ordenadas[i]);
  // Slot 21 joins the last-use date and time with ", ", for example "15/03/2021, 10:20".
  r[21] = textos.value("TxtFch") + QStringLiteral(", ") + textos.value("TxtHor");
  r[22] = textos.value("TxtKar");
  r[23] = textos.value("TxtMov");
  return r;
}

}  // namespace reporte_administrativo
