/*
 * Builds the SQL text and its bound values for the usage reports, along with what the screen needs
 * around them: search columns, entry kind, headings, widths and empty-list messages. ClavesUso is
 * the table of reports; each public function first finds the key there and, by its family,
 * dispatches to the detail, monthly or list builders. Each builder fills an Armado with WHERE
 * conditions whose '?' placeholders line up with values appended in the same order. It adds the
 * search conditions for the chosen column only when searching and returns the statement with those
 * values. The column order of each statement matches the headings Titulos gives and the index
 * ColumnaDocumento gives.
 */
#include "dispensacion/ReportesUso.h"

#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralCostos.h"
#include "datos/OrdenPacientes.h"

namespace uso {

namespace {

// The keys of the three detail reports; ColumnasDetalle, BusquedaDetalle, ConsultaDetalle, Titulos
// and ColumnaDocumento tell those reports apart by comparing with these.
const QString kPre = QStringLiteral("UsoRepPdiPre");
const QString kDia = QStringLiteral("UsoRepPdiDia");
const QString kSum = QStringLiteral("UsoRepPdiSum");

// Search column names as the user picks them; BusquedaUso::columna is compared with these texts,
// so a change here must match in ColumnasDetalle, ColumnasMensual, ColumnasLista and
// EntradaDeColumna alike.
const QString kPaciente = QStringLiteral("Paciente");
const QString kPrescriptor = QStringLiteral("Prescriptor");
const QString kDispensador = QStringLiteral("Dispensador");
const QString kMenor = QStringLiteral("Edad/Paciente (Menor a: a/m/d)");
const QString kIgual = QStringLiteral("Edad/Paciente (Igual a: a/m/d)");
const QString kMayor = QStringLiteral("Edad/Paciente (Mayor a: a/m/d)");
const QString kNacimiento = QStringLiteral("Fecha de Nacimiento");
const QString kRegistro = QStringLiteral("Fecha de Registro");
const QString kSexo = QStringLiteral("Sexo del paciente");
const QString kClaPac = QStringLiteral("Clasificaciones (Pac)");
const QString kClaPre = QStringLiteral("Clasificaciones (Pre)");
const QString kClaDia = QStringLiteral("Clasificaciones (Dia)");
const QString kClaSum = QStringLiteral("Clasificaciones (Sum)");

// The conditions of a statement as they are composed, with their values.
struct Armado {
  // Placeholders are bound by position, so conditions and valores must stay in step: Fija adds no
  // value, Valor adds exactly one right after its condition.
  QStringList condiciones;
  QVariantList valores;

  // A condition with no placeholder, such as a join or a fixed flag.
  void Fija(const QString& sql) { condiciones << sql; }
  // A condition holding one placeholder, with the value bound to it.
  void Valor(const QString& sql, const QVariant& valor) {
    condiciones << sql;
    valores << valor;
  }
  // The field begins with the typed text; an empty box keeps the rows whose
  // field holds a value.
  void Prefijo(const QString& campo, const QString& texto) {
    // An empty box adds only the NULL test and no value, so valores stays in step.
    if (texto.isEmpty())
      condiciones << campo + QStringLiteral(" IS NOT NULL");
    else
      AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
  }
  // Even an empty text goes to CondicionBusqueda here, unlike Prefijo, which turns an empty box
  // into a NULL test.
  void Exacto(const QString& campo, const QString& texto) {
    AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Exacto), condiciones, valores);
  }
  // Prefix while the user searches as he types, the whole text otherwise.
  void Numero(const QString& campo, const BusquedaUso& b) {
    if (b.mientrasEscribe)
      Prefijo(campo, b.texto);
    else
      Exacto(campo, b.texto);
  }
  // Takes the first three fields and boxes in order, so campos and b.textos must hold at least
  // three entries. Each box narrows its own field, and an empty one still drops the rows where
  // that field is NULL.
  void Tres(const QStringList& campos, const BusquedaUso& b) {
    for (int k = 0; k < 3; ++k) Prefijo(campos.at(k), b.textos.at(std::size_t(k)));
  }
  // The flag field must equal 1; the search text plays no part.
  void Marca(const QString& campo) { condiciones << campo + QStringLiteral(" = 1"); }
  // The key chosen in CboBus; none chosen narrows nothing.
  void Clave(const QString& campo, const QVariant& dato) {
    // An invalid or null key adds nothing; any other is bound as a 64-bit integer through
    // toLongLong.
    if (!dato.isValid() || dato.isNull()) return;
    Valor(campo + QStringLiteral(" = ?"), dato.toLongLong());
  }
  // The recorded age (years, months, days) as one value over the boxes
  // filled with a whole number, compared with what they hold: "Menor a" 2
  // and 6 keeps 1 year 8 months. Boxes with anything else count as empty.
  void Edad(const QString& operador, const BusquedaUso& b) {
    // The age fields recorded on the document (alias a, TblSalidas, in both the detail and the
    // monthly statements).
    static const char* const campos[3] = {"a.SalAno", "a.SalMes", "a.SalDia"};
    // Weights of 100 keep months and days apart as long as each stays under 100.
    static const int pesos[3] = {10000, 100, 1};
    QStringList partes;
    // Trace: boxes "2", "6" and "" give "(a.SalAno * 10000 + a.SalMes * 100) < ?" bound to 20600;
    // a row of 1 year 8 months scores 10800 and is kept. A skipped box drops its field from both
    // sides, so "6" in the month box alone compares months only.
    long long valor = 0;
    for (int k = 0; k < 3; ++k) {
      const std::optional<int> n = LeerEntero(b.textos.at(std::size_t(k)));
      if (!n) continue;
      partes << QStringLiteral("%1 * %2").arg(QLatin1String(campos[k])).arg(pesos[k]);
      // LeerEntero allows six digits, so 999999 * 10000 needs the 64-bit sum.
      valor += static_cast<long long>(*n) * pesos[k];
    }
    // No box holds a whole number: no condition at all.
    if (partes.isEmpty()) return;
    Valor(
        QLatin1Char('(') + partes.join(QStringLiteral(" + ")) + QStringLiteral(") ") + operador + QStringLiteral(" ?"),
        valor);
  }
  // Day, month and year of a date, each matched as a number's text by its
  // beginning ("1" in the day box keeps the days 1 and 10 to 19).
  void PartesFecha(const QString& campo, const BusquedaUso& b) {
    // strftime pads day and month to two digits; the cast through INTEGER drops the leading zero,
    // so "05" becomes "5" and typing 5 in the month box finds the fifth month. The cast back to
    // TEXT lets the prefix search compare texts. An empty box still drops rows whose date is NULL
    // or unreadable, since strftime then gives NULL.
    static const char* const partes[3] = {"%d", "%m", "%Y"};
    for (int k = 0; k < 3; ++k) {
      Prefijo(QStringLiteral("CAST(CAST(strftime('%1', %2) AS INTEGER) AS TEXT)").arg(QLatin1String(partes[k]), campo),
              b.textos.at(std::size_t(k)));
    }
  }
  // No conditions gives an empty text, so the statement has no WHERE at all; otherwise " WHERE "
  // and the conditions joined by AND.
  QString Donde() const {
    return condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  }
};

// Fields joined by one blank, a missing part as an empty text.
QString Unir(const QStringList& campos, const QString& separador = QStringLiteral(" ")) {
  // Unir({"x", "y"}) gives "IFNULL(x, '') || ' ' || IFNULL(y, '')", so one NULL part leaves the
  // others shown instead of making the whole text NULL. The separator is pasted between single
  // quotes and must hold none itself.
  QStringList partes;
  for (const QString& c : campos) partes << QStringLiteral("IFNULL(%1, '')").arg(c);
  return partes.join(QStringLiteral(" || '") + separador + QStringLiteral("' || "));
}

// Day/month/year text; NULL when the field is NULL or not a date SQLite can read.
QString Fecha(const QString& campo) { return QStringLiteral("strftime('%d/%m/%Y', ") + campo + QLatin1Char(')'); }

// The comparison operator of an age column; empty for any other column, which callers use to test
// whether a column is an age column at all.
QString Edad(const QString& columna) {
  if (columna == kMenor) return QStringLiteral("<");
  if (columna == kIgual) return QStringLiteral("=");
  if (columna == kMayor) return QStringLiteral(">");
  return {};
}

// ---- Prescription and dispensing details ----------------------------------------------------------

QStringList ColumnasDetalle(const QString& clave, int fuente) {
  // The first three entries keep this order because ColumnaInicial picks index 2, the patient, for
  // every detail report. The programme column is offered only under source 2.
  QStringList c{kPrescriptor, kDispensador, kPaciente};
  if (fuente == 2) c << kColumnaPrograma;
  c << QStringLiteral("Código");
  if (clave == kSum) {
    c << QStringLiteral("Suministro") << QStringLiteral("Suministro Esencial")
      << QStringLiteral("Suministro NO Esencial") << QStringLiteral("Recetado") << QStringLiteral("Dispensado");
  } else {
    c << (clave == kPre ? QStringLiteral("Servicios") : QStringLiteral("Diagnóstico")) << QStringLiteral("Nro.");
  }
  c << kColumnaPeriodo << kNacimiento << kMenor << kIgual << kMayor << kSexo << kClaPac;
  if (clave == kPre) c << kClaPre;
  if (clave == kDia) c << kClaDia;
  if (clave == kSum) c << kClaSum << kColumnaPacSum;
  return c;
}

// Adds the conditions of the chosen search column, the first matching branch winning; a column not
// offered for the report adds nothing.
void BusquedaDetalle(const QString& clave, const BusquedaUso& b, Armado& w) {
  const QString& col = b.columna;
  if (col == kPaciente) {
    w.Tres({QStringLiteral("b.PacNom"), QStringLiteral("b.PacApe"), QStringLiteral("b.PacApm")}, b);
  } else if (col == kPrescriptor) {
    w.Tres({QStringLiteral("c.PsrNom"), QStringLiteral("c.PsrApe"), QStringLiteral("c.PsrApm")}, b);
  } else if (col == kDispensador) {
    w.Tres({QStringLiteral("d.DsrNom"), QStringLiteral("d.DsrApe"), QStringLiteral("d.DsrApm")}, b);
  } else if (col == kColumnaPrograma) {
    // The programme key narrows the document and, where they carry one, the service or diagnosis
    // records; for supplies f is the CTE, which selects no PrgId.
    w.Clave(QStringLiteral("a.PrgId"), b.dato);
    if (clave != kSum) w.Clave(QStringLiteral("f.PrgId"), b.dato);
    if (clave == kPre) w.Clave(QStringLiteral("g.PrgId"), b.dato);
  } else if (col == QStringLiteral("Código")) {
    // The code field of the report's own record table.
    w.Prefijo(clave == kPre   ? QStringLiteral("f.PreCod")
              : clave == kDia ? QStringLiteral("f.DiaCod")
                              : QStringLiteral("f.SelCod"),
              b.texto);
  } else if (col == QLatin1String("Servicios") && clave == kPre) {
    w.Prefijo(QStringLiteral("g.PreNom"), b.texto);
  } else if (col == QStringLiteral("Diagnóstico") && clave == kDia) {
    w.Prefijo(QStringLiteral("f.DiaNom"), b.texto);
  } else if (col == QLatin1String("Nro.") && clave != kSum) {
    w.Numero(QStringLiteral("e.RelNro"), b);
  } else if (clave == kSum && col.startsWith(QLatin1String("Suministro"))) {
    w.Tres({QStringLiteral("f.SelNom"), QStringLiteral("f.SelFof"), QStringLiteral("f.SelCon")}, b);
    if (col == QLatin1String("Suministro Esencial")) w.Fija(QStringLiteral("f.SelTip < 4"));
    if (col == QLatin1String("Suministro NO Esencial")) w.Fija(QStringLiteral("f.SelTip > 3"));
  } else if (col == QLatin1String("Recetado") && clave == kSum) {
    w.Numero(QStringLiteral("e.MovRec"), b);
  } else if (col == QLatin1String("Dispensado") && clave == kSum) {
    w.Numero(QStringLiteral("e.MovSal"), b);
  } else if (col == kNacimiento) {
    w.PartesFecha(QStringLiteral("b.PacFch"), b);
  } else if (!Edad(col).isEmpty()) {
    w.Edad(Edad(col), b);
  } else if (col == kSexo) {
    w.Prefijo(QStringLiteral("b.PacSex"), b.texto);
  } else if (col == kClaPac) {
    w.Marca(QStringLiteral("b.PacCla"));
  } else if (col == kClaPre && clave == kPre) {
    w.Marca(QStringLiteral("f.PreCla"));
  } else if (col == kClaDia && clave == kDia) {
    w.Marca(QStringLiteral("f.DiaCla"));
  } else if (col == kClaSum && clave == kSum) {
    w.Marca(QStringLiteral("f.SelCla"));
  } else if (col == kColumnaPacSum && clave == kSum) {
    w.Marca(QStringLiteral("b.PacCla"));
    w.Marca(QStringLiteral("f.SelCla"));
  }
}

// Returns one row per service, diagnosis or supply line of a document: prescriber, dispenser and
// patient names, the line's fields, then document number, date and SalId. SalId sits at index 8 (9
// for supplies, which have Rec. and Dis.), as ColumnaDocumento states and Titulos hides with width
// 0.
ConsultaUso ConsultaDetalle(const QString& clave, int fuente, const BusquedaUso& b, bool buscando) {
  const QStringList prescriptor{QStringLiteral("PsrNom"), QStringLiteral("PsrApe"), QStringLiteral("PsrApm")};
  const QStringList dispensador{QStringLiteral("DsrNom"), QStringLiteral("DsrApe"), QStringLiteral("DsrApm")};
  const QStringList suministro{QStringLiteral("SelNom"), QStringLiteral("SelFof"), QStringLiteral("SelCon")};
  // The people's (and the supplies') shown names are made once each, not
  // once a line: a search lists tens of thousands of lines of a few hundred
  // people. The columns the searches name come along.
  QString nombres = QStringLiteral("WITH c AS MATERIALIZED (SELECT PsrId, ") + prescriptor.join(QStringLiteral(", ")) +
                    QStringLiteral(", ") + Unir(prescriptor) +
                    QStringLiteral(" AS Nombre FROM TblPrescriptores), d AS MATERIALIZED (SELECT DsrId, ") +
                    dispensador.join(QStringLiteral(", ")) + QStringLiteral(", ") + Unir(dispensador) +
                    QStringLiteral(" AS Nombre FROM TblDispensadores)");
  // Supplies join this CTE as f, so it must select every field the joins and searches use (SelCod,
  // SelTip, SelCla and the three name parts) besides the composed name.
  if (clave == kSum) {
    nombres += QStringLiteral(", f AS MATERIALIZED (SELECT SelId, SelCod, SelTip, SelCla, ") +
               suministro.join(QStringLiteral(", ")) + QStringLiteral(", ") + Unir(suministro, QStringLiteral(", ")) +
               QStringLiteral(" AS Nombre FROM TblSeleccion)");
  }
  // The three name columns open every detail row, matching Titulos' first three headings.
  const QString personas = QStringLiteral("c.Nombre, d.Nombre, ") +
                           Unir({QStringLiteral("b.PacNom"), QStringLiteral("b.PacApe"), QStringLiteral("b.PacApm")}) +
                           QStringLiteral(", ");
  const QString documento =
      QStringLiteral("a.SalDoc, ") + Fecha(QStringLiteral("a.SalAlt")) + QStringLiteral(", a.SalId");
  // Patients named as the order index keeps them are read first, in its
  // order, so that no sort of every row by names is needed.
  const OrdenPacientes orden = OrdenNombresPacientes(QStringLiteral("b"));
  // With the order index, patients come first in a CROSS JOIN, which SQLite keeps as the outer
  // loop, so rows come out in the index's order; otherwise the comma join leaves the planner free
  // to choose.
  const QString comun = (orden.indice ? QStringLiteral("TblPacientes AS b CROSS JOIN TblSalidas AS a, ")
                                      : QStringLiteral("TblSalidas AS a, TblPacientes AS b, ")) +
                        QStringLiteral("c, d, ");
  Armado w;
  QString select;
  QString desde;
  if (clave == kPre) {
    select = personas + QStringLiteral("f.PreCod, g.PreNom, e.RelNro, ") + documento;
    desde = comun + QStringLiteral("TblRelSalPre AS e, TblPrestacion AS f, TblPrestaciones AS g");
    // Only the services report drops documents whose patient key is not positive.
    w.Fija(QStringLiteral("a.PacId > 0"));
  } else if (clave == kDia) {
    select = personas + QStringLiteral("f.DiaCod, f.DiaNom, e.RelNro, ") + documento;
    desde = comun + QStringLiteral("TblRelSalDia AS e, TblDiagnosticos AS f");
  } else {
    select = personas + QStringLiteral("f.SelCod, f.Nombre, e.MovRec, e.MovSal, ") + documento;
    desde = comun + QStringLiteral("TblMovimiento AS e, f");
  }
  // Joins each document to its patient, prescriber, dispenser and lines; shared by the three
  // reports.
  for (const char* j : {"a.PacId = b.PacId", "a.PsrId = c.PsrId", "a.DsrId = d.DsrId", "a.SalId = e.SalId"})
    w.Fija(QLatin1String(j));
  if (clave == kPre) {
    w.Fija(QStringLiteral("e.PreId = f.PreId"));
    w.Fija(QStringLiteral("f.PreCod = g.PreCod"));
    // One national service per source and programme: the facility's own.
    w.Fija(QStringLiteral("g.PrgId = f.PrgId"));
    // The one source is bound three times, once per table, in the order of these three conditions.
    w.Valor(QStringLiteral("a.FinId = ?"), fuente);
    w.Valor(QStringLiteral("f.FinId = ?"), fuente);
    w.Valor(QStringLiteral("g.FinId = ?"), fuente);
    w.Fija(QStringLiteral("f.PreId > 0"));
  } else if (clave == kDia) {
    w.Fija(QStringLiteral("e.DiaId = f.DiaId"));
    w.Valor(QStringLiteral("a.FinId = ?"), fuente);
    w.Valor(QStringLiteral("f.FinId = ?"), fuente);
  } else {
    w.Fija(QStringLiteral("e.SelId = f.SelId"));
    w.Fija(QStringLiteral("f.SelId > 0"));
    // Supplies leave the source open at 4 or more; services and diagnoses always bind it.
    if (fuente < 4) w.Valor(QStringLiteral("a.FinId = ?"), fuente);
  }
  // Both ends of the period are inclusive on a.SalAte; these values follow the source values, as
  // their conditions do.
  w.Valor(QStringLiteral("a.SalAte >= ?"), FormatearFechaSql(b.inicio));
  w.Valor(QStringLiteral("a.SalAte <= ?"), FormatearFechaSql(b.fin));
  // Search conditions come last, so their values follow every fixed one.
  if (buscando) BusquedaDetalle(clave, b, w);
  // The index's order terms first, then the attention date within each patient.
  QString sql = nombres + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM ") + desde + w.Donde() +
                QStringLiteral(" ORDER BY ") + orden.terminos + QStringLiteral(", a.SalAte");
  // Browsing without a search shows a first page only; a search lists every matching row.
  if (!buscando) sql += QStringLiteral(" LIMIT 50");
  return {sql, w.valores};
}

// ---- Monthly attentions and costs ---------------------------------------------------------------

enum class Sujeto { Pacientes, Prescriptores, Dispensadores, Servicios, Diagnosticos };

// The subject by the key's ending: "UsoRepGcoPsr" gives prescribers, and any ending not listed
// gives diagnoses. Reached only for the monthly keys; the detail key kPre would read as services.
Sujeto SujetoDe(const QString& clave) {
  if (clave.endsWith(QLatin1String("Pac"))) return Sujeto::Pacientes;
  if (clave.endsWith(QLatin1String("Psr"))) return Sujeto::Prescriptores;
  if (clave.endsWith(QLatin1String("Dsr"))) return Sujeto::Dispensadores;
  if (clave.endsWith(QLatin1String("Pre"))) return Sujeto::Servicios;
  return Sujeto::Diagnosticos;
}

// ColumnaInicial picks index 1 (the service or diagnosis) for those two reports and 0 otherwise,
// so the subject's own columns come first. The lambda adds the programme column under source 2 and
// always the attention type. Prescribers and dispensers are offered no age, sex or classification
// columns.
QStringList ColumnasMensual(const QString& clave, int fuente) {
  const QStringList edades{kMenor, kIgual, kMayor};
  QStringList c;
  const auto programa = [&] {
    if (fuente == 2) c << kColumnaPrograma;
    c << kColumnaTipoAtencion;
  };
  switch (SujetoDe(clave)) {
    case Sujeto::Pacientes:
      c << kPaciente << QStringLiteral("Código Afiliación") << QStringLiteral("Otro Registro");
      programa();
      c << edades << kSexo << kClaPac;
      break;
    case Sujeto::Prescriptores:
    case Sujeto::Dispensadores:
      c << (SujetoDe(clave) == Sujeto::Prescriptores ? kPrescriptor : kDispensador) << QStringLiteral("Profesión")
        << QStringLiteral("Cargo");
      programa();
      break;
    case Sujeto::Servicios:
      c << QStringLiteral("Código") << QStringLiteral("Servicio");
      programa();
      c << edades << kSexo << kClaPre << kClaPac;
      break;
    case Sujeto::Diagnosticos:
      c << QStringLiteral("Código") << QStringLiteral("Diagnóstico");
      programa();
      c << edades << kSexo << kClaDia << kClaPac;
      break;
  }
  return c;
}

// Where each condition of a monthly report goes: the rows counted (the
// documents, with their service or diagnosis lines), the patients those
// rows may belong to, and the record a report row describes.
struct ArmadoMensual {
  // Conditions on TblSalidas (a) and, for lines, the line table (b), placed in step 1's WHERE.
  Armado filas;
  // Conditions on the patients (g) of step 1's IN subquery.
  Armado pacientes;
  // Conditions on the record (b, c, d...) placed in step 3's WHERE.
  Armado sujeto;
};

// Routes each search column to the part of the statement whose aliases it names, the first
// matching branch winning; an unmatched column adds nothing.
void BusquedaMensual(Sujeto s, const BusquedaUso& b, ArmadoMensual& w) {
  const QString& col = b.columna;
  // The patient's conditions: on the report's record for the patients'
  // reports, on the rows' patients (alias g) for services and diagnoses.
  const bool porPaciente = s == Sujeto::Pacientes;
  Armado& pacientes = porPaciente ? w.sujeto : w.pacientes;
  const QString pac = porPaciente ? QStringLiteral("b") : QStringLiteral("g");
  const bool personas = s == Sujeto::Prescriptores || s == Sujeto::Dispensadores;
  const QString p = s == Sujeto::Prescriptores ? QStringLiteral("Psr") : QStringLiteral("Dsr");
  if (col == kColumnaPrograma) {
    // The programme narrows the documents and, for services, both the facility's service (c) and
    // the national one (d).
    w.filas.Clave(QStringLiteral("a.PrgId"), b.dato);
    if (s == Sujeto::Servicios) {
      w.sujeto.Clave(QStringLiteral("c.PrgId"), b.dato);
      w.sujeto.Clave(QStringLiteral("d.PrgId"), b.dato);
    }
  } else if (col == kColumnaTipoAtencion) {
    // The attention type is a key on the document, chosen in a combo.
    w.filas.Clave(QStringLiteral("a.SalRre"), b.dato);
  } else if (s == Sujeto::Pacientes && col == kPaciente) {
    w.sujeto.Tres({QStringLiteral("b.PacNom"), QStringLiteral("b.PacApe"), QStringLiteral("b.PacApm")}, b);
  } else if (s == Sujeto::Pacientes && col == QStringLiteral("Código Afiliación")) {
    w.sujeto.Prefijo(QStringLiteral("b.PacAfi"), b.texto);
  } else if (s == Sujeto::Pacientes && col == QLatin1String("Otro Registro")) {
    w.sujeto.Prefijo(QStringLiteral("b.PacOtr"), b.texto);
  } else if (personas && (col == kPrescriptor || col == kDispensador)) {
    // The person's three name fields on step 3's record b.
    w.sujeto.Tres(
        {QStringLiteral("b.%1Nom").arg(p), QStringLiteral("b.%1Ape").arg(p), QStringLiteral("b.%1Apm").arg(p)}, b);
  } else if (personas && col == QStringLiteral("Profesión")) {
    w.sujeto.Prefijo(QStringLiteral("c.PrfNom"), b.texto);
  } else if (personas && col == QLatin1String("Cargo")) {
    w.sujeto.Prefijo(QStringLiteral("d.CarNom"), b.texto);
  } else if (s == Sujeto::Servicios && col == QStringLiteral("Código")) {
    w.sujeto.Prefijo(QStringLiteral("c.PreCod"), b.texto);
  } else if (s == Sujeto::Diagnosticos && col == QStringLiteral("Código")) {
    w.sujeto.Prefijo(QStringLiteral("c.DiaCod"), b.texto);
  } else if (s == Sujeto::Servicios && col == QLatin1String("Servicio")) {
    w.sujeto.Tres({QStringLiteral("d.PreNom"), QStringLiteral("e.GruNom"), QStringLiteral("f.TipNom")}, b);
  } else if (s == Sujeto::Diagnosticos && col == QStringLiteral("Diagnóstico")) {
    w.sujeto.Prefijo(QStringLiteral("c.DiaNom"), b.texto);
  } else if (!personas && !Edad(col).isEmpty()) {
    // Age is recorded on the document, so it narrows the rows counted rather than the record.
    w.filas.Edad(Edad(col), b);
  } else if (!personas && col == kSexo) {
    // Under the patients' report this lands on step 3's b; under services and diagnoses on the
    // subquery's g.
    pacientes.Prefijo(pac + QStringLiteral(".PacSex"), b.texto);
  } else if (!personas && col == kClaPac) {
    pacientes.Marca(pac + QStringLiteral(".PacCla"));
  } else if (s == Sujeto::Servicios && col == kClaPre) {
    w.sujeto.Marca(QStringLiteral("c.PreCla"));
  } else if (s == Sujeto::Diagnosticos && col == kClaDia) {
    w.sujeto.Marca(QStringLiteral("c.DiaCla"));
  }
}

// A monthly report is read in three steps so that the year's documents are
// read once, joined with nothing but what decides whether they count:
// 1. the rows counted (one per document, or per service or diagnosis line),
//    each with its record's key, its month worked out once and its amount;
// 2. those rows grouped by the key: the year's value and one a month;
// 3. the records of the keys (names, profession, group...), with the
//    conditions on them, in the report's order.
// A record's fields depend on its key alone, so grouping by the key before
// joining them gives the rows and figures of one grouped join, read with
// one look-up a record instead of one a document.
ConsultaUso ConsultaMensual(const QString& clave, bool costo, int fuente, const BusquedaUso& b, bool buscando) {
  const Sujeto s = SujetoDe(clave);
  ArmadoMensual w;
  QString llave;             // the key of the rows' record
  QString filas;             // the tables of the rows counted
  bool conPaciente = false;  // the rows need a recorded patient
  QString select;
  QString desde;
  QStringList orden;
  // Prescribers and dispensers: the key is the document's PsrId or DsrId, and step 3 reads the
  // active person with its TblProfesiones and TblCargos rows.
  const auto persona = [&](const QString& p, const QString& tabla) {
    llave = QStringLiteral("a.%1Id").arg(p);
    select = QStringLiteral("t.Clave, b.%1Nom, ").arg(p) +
             Unir({QStringLiteral("b.%1Ape").arg(p), QStringLiteral("b.%1Apm").arg(p)}) +
             QStringLiteral(", c.PrfNom, d.CarNom");
    desde = QStringLiteral("%1 AS b, TblProfesiones AS c, TblCargos AS d").arg(tabla);
    w.sujeto.Fija(QStringLiteral("b.%1Id = t.Clave").arg(p));
    w.sujeto.Fija(QStringLiteral("b.%1Act = 1").arg(p));
    w.sujeto.Fija(QStringLiteral("b.PrfId = c.PrfId"));
    w.sujeto.Fija(QStringLiteral("b.CarId = d.CarId"));
    orden = {QStringLiteral("b.%1Nom").arg(p), QStringLiteral("b.%1Ape").arg(p), QStringLiteral("b.%1Apm").arg(p)};
  };
  // Each subject gives step 3 the key plus four fields, five columns in all, so the thirteen
  // values always start at index 5; diagnoses pad with '' for that.
  switch (s) {
    case Sujeto::Pacientes:
      // Patients are counted by the document's patient key, with no line table.
      llave = QStringLiteral("a.PacId");
      select = QStringLiteral("t.Clave, b.PacNom, ") + Unir({QStringLiteral("b.PacApe"), QStringLiteral("b.PacApm")}) +
               QStringLiteral(", b.PacAfi, b.PacOtr");
      desde = QStringLiteral("TblPacientes AS b");
      for (const char* f : {"b.PacId = t.Clave", "b.PacAct = 1"}) w.sujeto.Fija(QLatin1String(f));
      orden = {QStringLiteral("b.PacNom"), QStringLiteral("b.PacApe"), QStringLiteral("b.PacApm")};
      break;
    case Sujeto::Prescriptores:
      persona(QStringLiteral("Psr"), QStringLiteral("TblPrescriptores"));
      break;
    case Sujeto::Dispensadores:
      persona(QStringLiteral("Dsr"), QStringLiteral("TblDispensadores"));
      break;
    case Sujeto::Servicios:
      // Services count one row per line of TblRelSalPre, keyed by its PreId; step 3 joins the
      // facility's service, its national service by code and programme, that one's group and type,
      // and keeps only PreSts = 1.
      llave = QStringLiteral("b.PreId");
      filas = QStringLiteral(", TblRelSalPre AS b");
      conPaciente = true;
      select = QStringLiteral("t.Clave, c.PreCod, d.PreNom, e.GruNom, f.TipNom");
      desde = QStringLiteral("TblPrestacion AS c, TblPrestaciones AS d, TblGrupos AS e, TblTipos AS f");
      for (const char* f : {"c.PreId = t.Clave", "c.PreCod = d.PreCod", "d.PrgId = c.PrgId", "d.GruCod = e.GruCod",
                            "d.TipCod = f.TipCod", "d.PreSts = 1"})
        w.sujeto.Fija(QLatin1String(f));
      orden = {QStringLiteral("d.PreNom"), QStringLiteral("e.GruNom"), QStringLiteral("f.TipNom")};
      break;
    case Sujeto::Diagnosticos:
      // Diagnoses count one row per diagnosis line; only active diagnoses appear in step 3.
      llave = QStringLiteral("b.DiaId");
      filas = QStringLiteral(", TblRelSalDia AS b");
      conPaciente = true;
      select = QStringLiteral("t.Clave, c.DiaCod, c.DiaNom, d.PrgSgs, ''");
      desde = QStringLiteral("TblDiagnosticos AS c, TblProgramas AS d");
      for (const char* f : {"c.DiaId = t.Clave", "c.DiaAct = 1", "c.PrgId = d.PrgId"}) w.sujeto.Fija(QLatin1String(f));
      orden = {QStringLiteral("c.DiaNom"), QStringLiteral("d.PrgSgs")};
      break;
  }
  if (conPaciente) {
    // Each line joins its document.
    w.filas.Fija(QStringLiteral("a.SalId = b.SalId"));
  } else {
    // The people's reports count R/R documents (kinds 1 and 2) only.
    for (const char* f : {"a.SalId > 0", "a.SalTip > 0", "a.SalTip < 3"}) w.filas.Fija(QLatin1String(f));
  }
  if (s == Sujeto::Servicios) {
    // Services bind the source on the document in filas and on c and d in sujeto; the latter two
    // values come after all of filas' at the end. The other subjects leave the source open at 4 or
    // more.
    w.filas.Valor(QStringLiteral("a.FinId = ?"), fuente);
    for (const char* f : {"c.FinId = ?", "d.FinId = ?"}) w.sujeto.Valor(QLatin1String(f), fuente);
  } else if (fuente < 4) {
    w.filas.Valor(QStringLiteral("a.FinId = ?"), fuente);
  }
  // Searching must run before the patients' subquery is appended, since it is what fills
  // w.pacientes.
  if (buscando) BusquedaMensual(s, b, w);
  if (conPaciente) {
    // The document's patient must be on record (and match the patient's
    // conditions searched).
    w.filas.condiciones << QStringLiteral("a.PacId IN (SELECT g.PacId FROM TblPacientes AS g") + w.pacientes.Donde() +
                               QLatin1Char(')');
    w.filas.valores << w.pacientes.valores;
  }

  // Step 1. LIMIT -1 keeps the rows a subquery of their own, so that the
  // month and the amount are worked out once a row, not once a column.
  QString sqlFilas = QStringLiteral("SELECT ") + llave +
                     QStringLiteral(" AS Clave, a.SalId, CAST(substr(a.SalFch, 6, 2) AS INTEGER) AS Mes");
  // Cost reports exist only for patients, prescribers and dispensers (ClavesUso), so each row is a
  // whole document and its total is counted once.
  if (costo) sqlFilas += QStringLiteral(", ") + LeerCostoSql(QStringLiteral("a.SalTot")) + QStringLiteral(" AS Monto");
  sqlFilas += QStringLiteral(" FROM TblSalidas AS a") + filas + w.filas.Donde() + QStringLiteral(" LIMIT -1");

  // Step 2: the year's value, then one conditional value a month.
  QStringList valores;
  if (costo) {
    // Totals print with two decimals; a month with no rows shows NULL, an empty cell, rather than
    // 0.00, because the row count is tested first.
    valores << QStringLiteral("printf('%.2f', SUM(r.Monto))");
    for (int m = 1; m <= 12; ++m) {
      valores << QStringLiteral(
                     "CASE WHEN SUM(CASE WHEN r.Mes = %1 THEN 1 END) IS NULL THEN NULL ELSE "
                     "printf('%.2f', SUM(CASE WHEN r.Mes = %1 THEN r.Monto END)) END")
                     .arg(m);
    }
  } else {
    // Counts rows, so under services and diagnoses a document with three lines counts three times.
    // A month with no rows gives NULL rather than 0.
    valores << QStringLiteral("COUNT(r.SalId)");
    for (int m = 1; m <= 12; ++m) valores << QStringLiteral("SUM(CASE WHEN r.Mes = %1 THEN 1 END)").arg(m);
  }
  QStringList columnas;
  QStringList nombres;
  // Aliases V0 (the total) through V12 (December), which step 3 reads as t.V0 to t.V12.
  for (int k = 0; k < valores.size(); ++k) {
    columnas << valores.at(k) + QStringLiteral(" AS V%1").arg(k);
    nombres << QStringLiteral("t.V%1").arg(k);
  }
  const QString grupos = QStringLiteral("SELECT r.Clave, ") + columnas.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM (") + sqlFilas + QStringLiteral(") AS r GROUP BY r.Clave");

  // Step 3; records of equal names keep the order of their keys.
  const QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(", ") + nombres.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM (") + grupos + QStringLiteral(") AS t, ") + desde + w.sujeto.Donde() +
                      QStringLiteral(" ORDER BY ") + OrdenEspanol(orden) + QStringLiteral(", t.Clave");
  // The value order follows the text: step 1's placeholders sit inside the subquery, before step
  // 3's WHERE.
  return {sql, w.filas.valores + w.sujeto.valores};
}

// ---- The lists ----------------------------------------------------------------------------------

QStringList ColumnasLista(const QString& clave) {
  if (clave == QLatin1String("UsoRepPac")) {
    return {kPaciente,
            QStringLiteral("Documento de Identidad"),
            QStringLiteral("Sexo"),
            kNacimiento,
            kRegistro,
            QStringLiteral("Código Afiliación"),
            QStringLiteral("Otro Registro"),
            QStringLiteral("Domicilio"),
            kClaPac};
  }
  if (clave == QLatin1String("UsoRepDia")) {
    return {QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("F. / Reposición"),
            kColumnaPrograma,         QStringLiteral("Costo"),       kClaDia};
  }
  // Any other list key gives the people's columns; only UsoRepPsr names prescribers.
  return {clave == QLatin1String("UsoRepPsr") ? kPrescriptor : kDispensador,
          QStringLiteral("Documento de Identidad"),
          QStringLiteral("Celular"),
          QStringLiteral("Correo Electrónico"),
          QStringLiteral("Profesión"),
          QStringLiteral("Cargo")};
}

// Lists the active records of one kind, key first: patients in 10 columns, diagnoses in 6, people
// in 9, the same counts as Titulos' headings. Without a search only 50 rows come back.
ConsultaUso ConsultaLista(const QString& clave, const BusquedaUso& b, bool buscando) {
  Armado w;
  QString select;
  QString desde;
  QStringList orden;
  const QString& col = b.columna;
  if (clave == QLatin1String("UsoRepPac")) {
    // The identity document is shown joined with b.DepSgs, and both dates as day/month/year text.
    select = QStringLiteral("a.PacId, a.PacNom, ") + Unir({QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm")}) +
             QStringLiteral(", ") + Unir({QStringLiteral("a.PacIde"), QStringLiteral("b.DepSgs")}) +
             QStringLiteral(", a.PacSex, ") + Fecha(QStringLiteral("a.PacFch")) + QStringLiteral(", ") +
             Fecha(QStringLiteral("a.PacReg")) + QStringLiteral(", a.PacAfi, a.PacOtr, a.PacDom");
    desde = QStringLiteral("TblPacientes AS a, TblDepartamentos AS b");
    for (const char* f : {"a.DepCod = b.DepCod", "a.PacId > 0", "a.PacAct = 1"}) w.Fija(QLatin1String(f));
    orden = {QStringLiteral("a.PacNom"), QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm")};
    if (buscando) {
      // Columns searched by prefix on one field; the names are distinct, so at most one entry
      // matches.
      static const QList<QPair<QString, QString>> una{
          {QStringLiteral("Documento de Identidad"), QStringLiteral("a.PacIde")},
          {QStringLiteral("Sexo"), QStringLiteral("a.PacSex")},
          {QStringLiteral("Código Afiliación"), QStringLiteral("a.PacAfi")},
          {QStringLiteral("Otro Registro"), QStringLiteral("a.PacOtr")},
          {QStringLiteral("Domicilio"), QStringLiteral("a.PacDom")}};
      for (const auto& [nombre, campo] : una)
        if (col == nombre) w.Prefijo(campo, b.texto);
      if (col == kPaciente)
        w.Tres({QStringLiteral("a.PacNom"), QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm")}, b);
      if (col == kNacimiento) w.PartesFecha(QStringLiteral("a.PacFch"), b);
      if (col == kRegistro) w.PartesFecha(QStringLiteral("a.PacReg"), b);
      if (col == kClaPac) w.Marca(QStringLiteral("a.PacCla"));
    }
  } else if (clave == QLatin1String("UsoRepDia")) {
    // Active diagnoses with their source name and programme, ordered by source, programme, then
    // name.
    select = QStringLiteral("a.DiaId, a.DiaCod, a.DiaNom, b.FinNom, c.PrgSgs, a.DiaCos");
    desde = QStringLiteral("TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c");
    for (const char* f : {"a.FinId = b.FinId", "a.PrgId = c.PrgId", "a.DiaAct = 1"}) w.Fija(QLatin1String(f));
    orden = {QStringLiteral("b.FinNom"), QStringLiteral("c.PrgSgs"), QStringLiteral("a.DiaNom")};
    if (buscando) {
      if (col == QStringLiteral("Código")) w.Prefijo(QStringLiteral("a.DiaCod"), b.texto);
      if (col == QStringLiteral("Diagnóstico")) w.Prefijo(QStringLiteral("a.DiaNom"), b.texto);
      if (col == QStringLiteral("F. / Reposición")) w.Prefijo(QStringLiteral("b.FinNom"), b.texto);
      if (col == kColumnaPrograma) w.Clave(QStringLiteral("a.PrgId"), b.dato);
      // Any cost when the box is empty, else exactly the cost typed.
      if (col == QLatin1String("Costo")) {
        if (b.texto.isEmpty())
          w.Prefijo(QStringLiteral("a.DiaCos"), b.texto);
        else
          w.Exacto(QStringLiteral("a.DiaCos"), b.texto);
      }
      if (col == kClaDia) w.Marca(QStringLiteral("a.DiaCla"));
    }
  } else {
    // ConsultaLista is reached for list keys alone, so any key but UsoRepPsr here is UsoRepDsr.
    const QString p = clave == QLatin1String("UsoRepPsr") ? QStringLiteral("Psr") : QStringLiteral("Dsr");
    select = QStringLiteral("a.%1Id, a.%1Nom, ").arg(p) +
             Unir({QStringLiteral("a.%1Ape").arg(p), QStringLiteral("a.%1Apm").arg(p)}) + QStringLiteral(", ") +
             Unir({QStringLiteral("a.%1Ide").arg(p), QStringLiteral("b.DepSgs")}) +
             QStringLiteral(", a.%1Cel, a.%1Cor, c.PrfNom, d.CarNom, a.%1Sts").arg(p);
    desde =
        QStringLiteral("%1 AS a, TblDepartamentos AS b, TblProfesiones AS c, TblCargos AS d")
            .arg(p == QLatin1String("Psr") ? QStringLiteral("TblPrescriptores") : QStringLiteral("TblDispensadores"));
    w.Fija(QStringLiteral("a.%1Id > 0").arg(p));
    w.Fija(QStringLiteral("a.%1Act = 1").arg(p));
    for (const char* f : {"a.DepCod = b.DepCod", "a.PrfId = c.PrfId", "a.CarId = d.CarId"}) w.Fija(QLatin1String(f));
    orden = {QStringLiteral("a.%1Nom").arg(p), QStringLiteral("a.%1Ape").arg(p), QStringLiteral("a.%1Apm").arg(p)};
    if (buscando) {
      if (col == kPrescriptor || col == kDispensador)
        w.Tres({QStringLiteral("a.%1Nom").arg(p), QStringLiteral("a.%1Ape").arg(p), QStringLiteral("a.%1Apm").arg(p)},
               b);
      if (col == QLatin1String("Documento de Identidad")) w.Prefijo(QStringLiteral("a.%1Ide").arg(p), b.texto);
      if (col == QLatin1String("Celular")) w.Prefijo(QStringLiteral("a.%1Cel").arg(p), b.texto);
      if (col == QStringLiteral("Correo Electrónico")) w.Prefijo(QStringLiteral("a.%1Cor").arg(p), b.texto);
      if (col == QStringLiteral("Profesión")) w.Prefijo(QStringLiteral("c.PrfNom"), b.texto);
      if (col == QLatin1String("Cargo")) w.Prefijo(QStringLiteral("d.CarNom"), b.texto);
    }
  }
  QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + desde + w.Donde() +
                QStringLiteral(" ORDER BY ") + OrdenEspanol(orden);
  if (!buscando) sql += QStringLiteral(" LIMIT 50");
  return {sql, w.valores};
}

// The sources of the reports offered under every source, 1 to 4.
const QList<int> kTodas{1, 2, 3, 4};

}  // namespace

// One entry per report: key, menu title, allowed sources (empty for the lists), group key, family,
// and a sixth value true for the cost reports. Services allow only sources 1 and 2, diagnoses 2
// and 3. The list is static, so the pointers BuscarClaveUso returns stay valid until the program
// ends.
const QList<ClaveUso>& ClavesUso() {
  static const QList<ClaveUso> claves{
      {kPre,
       QStringLiteral("Prescripción/Dispensación > Servicios"),
       {1, 2},
       QStringLiteral("UsoRepPdi"),
       Familia::Detalle},
      {kDia,
       QStringLiteral("Prescripción/Dispensación > Diagnósticos"),
       {2, 3},
       QStringLiteral("UsoRepPdi"),
       Familia::Detalle},
      {kSum, QStringLiteral("Prescripción/Dispensación > Suministros"), kTodas, QStringLiteral("UsoRepPdi"),
       Familia::Detalle},
      {QStringLiteral("UsoRepGatPac"), QStringLiteral("Gestión de Atenciones > Pacientes"), kTodas,
       QStringLiteral("UsoRepGes"), Familia::Mensual},
      {QStringLiteral("UsoRepGatPsr"), QStringLiteral("Gestión de Atenciones > Prescriptores"), kTodas,
       QStringLiteral("UsoRepGes"), Familia::Mensual},
      {QStringLiteral("UsoRepGatDsr"), QStringLiteral("Gestión de Atenciones > Dispensadores"), kTodas,
       QStringLiteral("UsoRepGes"), Familia::Mensual},
      {QStringLiteral("UsoRepGatPre"),
       QStringLiteral("Gestión de Atenciones > Servicios"),
       {1, 2},
       QStringLiteral("UsoRepGes"),
       Familia::Mensual},
      {QStringLiteral("UsoRepGatDia"),
       QStringLiteral("Gestión de Atenciones > Diagnósticos"),
       {2, 3},
       QStringLiteral("UsoRepGes"),
       Familia::Mensual},
      {QStringLiteral("UsoRepGcoPac"), QStringLiteral("Gestión de Costos > Pacientes"), kTodas,
       QStringLiteral("UsoRepGes"), Familia::Mensual, true},
      {QStringLiteral("UsoRepGcoPsr"), QStringLiteral("Gestión de Costos > Prescriptores"), kTodas,
       QStringLiteral("UsoRepGes"), Familia::Mensual, true},
      {QStringLiteral("UsoRepGcoDsr"), QStringLiteral("Gestión de Costos > Dispensadores"), kTodas,
       QStringLiteral("UsoRepGes"), Familia::Mensual, true},
      {QStringLiteral("UsoRepPac"),
       QStringLiteral("Lista de Pacientes"),
       {},
       QStringLiteral("UsoRepPac"),
       Familia::Lista},
      {QStringLiteral("UsoRepDia"),
       QStringLiteral("Lista de Diagnósticos"),
       {},
       QStringLiteral("UsoRepDia"),
       Familia::Lista},
      {QStringLiteral("UsoRepPsr"),
       QStringLiteral("Lista de Prescriptores"),
       {},
       QStringLiteral("UsoRepPsr"),
       Familia::Lista},
      {QStringLiteral("UsoRepDsr"),
       QStringLiteral("Lista de Dispensadores"),
       {},
       QStringLiteral("UsoRepDsr"),
       Familia::Lista},
  };
  return claves;
}

// The first entry with the key, or null for an unknown key; each public function here then returns
// an empty result or 0.
const ClaveUso* BuscarClaveUso(const QString& clave) {
  for (const ClaveUso& c : ClavesUso())
    if (c.clave == clave) return &c;
  return nullptr;
}

// How a search column is entered: a combo for keys and classifications, two dates for the period,
// three boxes for names, ages and dates, one box otherwise. "Servicio" of the monthly report takes
// three boxes, while "Servicios" of the detail report takes one.
EntradaColumna EntradaDeColumna(const QString& columna) {
  if (columna == kColumnaTipoAtencion || columna == kColumnaPrograma || columna == kColumnaPacSum ||
      !TipoClasificacion(columna).isEmpty())
    return EntradaColumna::Combo;
  if (columna == kColumnaPeriodo) return EntradaColumna::Fechas;
  static const QStringList tres{QStringLiteral("Servicio"),
                                QStringLiteral("Suministro"),
                                QStringLiteral("Suministro Esencial"),
                                QStringLiteral("Suministro NO Esencial"),
                                kPaciente,
                                kPrescriptor,
                                kDispensador,
                                kMenor,
                                kIgual,
                                kMayor,
                                kNacimiento,
                                kRegistro};
  return tres.contains(columna) ? EntradaColumna::Tres : EntradaColumna::Una;
}

const QStringList& TiposAtencion() {
  static const QStringList tipos{QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACIÓN"),
                                 QStringLiteral("ODONTOLOGIA"), QStringLiteral("ESPECIALIDAD")};
  return tipos;
}

// The classification kind of a column; a non-empty result makes EntradaDeColumna show a combo.
QString TipoClasificacion(const QString& columna) {
  if (columna == kClaSum) return QStringLiteral("SUM");
  if (columna == kClaPre) return QStringLiteral("PRE");
  if (columna == kClaDia) return QStringLiteral("DIA");
  if (columna == kClaPac) return QStringLiteral("PAC");
  return {};
}

// 1-based position: "SUM" 1, "PRE" 2, "DIA" 3, "PAC" 4; an unknown kind gives -1 + 1 = 0.
int NumeroClasificacion(const QString& tipo) {
  return int(QStringList{QStringLiteral("SUM"), QStringLiteral("PRE"), QStringLiteral("DIA"), QStringLiteral("PAC")}
                 .indexOf(tipo)) +
         1;
}

// An unknown key gives an empty list; the final return is reached only by a family value outside
// the enum.
QStringList ColumnasBusqueda(const QString& clave, int fuente) {
  const ClaveUso* c = BuscarClaveUso(clave);
  if (!c) return {};
  switch (c->familia) {
    case Familia::Detalle:
      return ColumnasDetalle(clave, fuente);
    case Familia::Mensual:
      return ColumnasMensual(clave, fuente);
    case Familia::Lista:
      return ColumnasLista(clave);
  }
  return {};
}

// The combo index of the column searched first: 2, the patient, in detail reports; 1 for the
// monthly services and diagnoses; the caller's index for the diagnoses list; 0 otherwise, unknown
// keys included.
int ColumnaInicial(const QString& clave, int columnaDia) {
  const ClaveUso* c = BuscarClaveUso(clave);
  if (!c) return 0;
  if (c->familia == Familia::Detalle) return 2;
  if (clave == QLatin1String("UsoRepGatPre") || clave == QLatin1String("UsoRepGatDia")) return 1;
  if (clave == QLatin1String("UsoRepDia")) return columnaDia;
  return 0;
}

// Headings and widths as two parallel lists, one entry per statement column; width 0 hides keys
// such as SalId.
TitulosUso Titulos(const QString& clave) {
  const ClaveUso* c = BuscarClaveUso(clave);
  if (!c) return {};
  if (c->familia == Familia::Detalle) {
    const bool sum = clave == kSum;
    TitulosUso t{{QStringLiteral("Prescriptor"), QStringLiteral("Dispensador"), QStringLiteral("Paciente"),
                  QStringLiteral("Código")},
                 {sum ? 2500 : 2700, sum ? 2400 : 2700, 3000, 900}};
    if (sum) {
      t.titulos << QStringLiteral("Suministro") << QStringLiteral("Rec.") << QStringLiteral("Dis.");
      t.anchos << 3000 << 500 << 500;
    } else {
      t.titulos << (clave == kPre ? QStringLiteral("Servicio") : QStringLiteral("Diagnóstico"))
                << QStringLiteral("Nro.");
      t.anchos << 3000 << 500;
    }
    t.titulos << QStringLiteral("Nº Doc.") << QStringLiteral("Fecha") << QStringLiteral("SalId");
    t.anchos << 950 << 1000 << 0;
    return t;
  }
  if (c->familia == Familia::Mensual) {
    TitulosUso t;
    // The hidden key, t.Clave.
    t.titulos << QStringLiteral("Id");
    t.anchos << 0;
    switch (SujetoDe(clave)) {
      case Sujeto::Pacientes:
        t.titulos << QStringLiteral("Nombres") << QStringLiteral("Apellidos") << QStringLiteral("Código de Afiliación")
                  << QStringLiteral("Otro Registro");
        t.anchos << 1800 << 1900 << 1600 << 1150;
        break;
      case Sujeto::Prescriptores:
      case Sujeto::Dispensadores:
        t.titulos << QStringLiteral("Nombres") << QStringLiteral("Apellidos") << QStringLiteral("Profesión")
                  << QStringLiteral("Cargo");
        t.anchos << 1800 << 1900 << 1600 << 1150;
        break;
      case Sujeto::Servicios:
        t.titulos << QStringLiteral("Código") << QStringLiteral("Servicio") << QStringLiteral("Grupo")
                  << QStringLiteral("Tipo");
        t.anchos << 900 << 1900 << 1600 << 1200;
        break;
      case Sujeto::Diagnosticos:
        // The fourth heading is empty and hidden, matching the '' the diagnoses statement selects
        // there.
        t.titulos << QStringLiteral("Código") << QStringLiteral("Diagnóstico") << QStringLiteral("Tipo") << QString();
        t.anchos << 900 << 2800 << 1500 << 0;
        break;
    }
    t.titulos << QStringLiteral("Total");
    // Cost cells are wider to hold amounts with two decimals.
    t.anchos << (c->costo ? 1200 : 1000);
    for (const char* m : {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"}) {
      t.titulos << QLatin1String(m);
      t.anchos << (c->costo ? 1000 : 700);
    }
    return t;
  }
  if (clave == QLatin1String("UsoRepPac")) {
    return {{QStringLiteral("PacId"), QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
             QStringLiteral("Doc./Identidad"), QStringLiteral("Sexo"), QStringLiteral("Fch./Nac."),
             QStringLiteral("Fch./Reg."), QStringLiteral("Código Afiliación"), QStringLiteral("Otro Registro"),
             QStringLiteral("Domicilio")},
            {0, 1800, 2500, 1300, 550, 1000, 1000, 1400, 1150, 4000}};
  }
  if (clave == QLatin1String("UsoRepDia")) {
    return {{QStringLiteral("DiaId"), QStringLiteral("Código"), QStringLiteral("Nombre"),
             QStringLiteral("F. / Reposición"), QStringLiteral("Programa de Salud"), QStringLiteral("Costo")},
            {0, 900, 7850, 3000, 2000, 1000}};
  }
  return {{clave == QLatin1String("UsoRepPsr") ? QStringLiteral("PsrId") : QStringLiteral("DsrId"),
           QStringLiteral("Nombres"), QStringLiteral("Apellidos"), QStringLiteral("Doc./Identidad"),
           QStringLiteral("Celular"), QStringLiteral("Correo Electrónico"), QStringLiteral("Profesión"),
           QStringLiteral("Cargo"), QStringLiteral("Sts")},
          {0, 2500, 3300, 1300, 1200, 2000, 2200, 2200, 0}};
}

// Dispatches on the family; an unknown key gives an empty statement with no values.
ConsultaUso ArmarConsulta(const QString& clave, int fuente, const BusquedaUso& busqueda, bool buscando) {
  const ClaveUso* c = BuscarClaveUso(clave);
  if (!c) return {};
  switch (c->familia) {
    case Familia::Detalle:
      return ConsultaDetalle(clave, fuente, busqueda, buscando);
    case Familia::Mensual:
      return ConsultaMensual(clave, c->costo, fuente, busqueda, buscando);
    case Familia::Lista:
      return ConsultaLista(clave, busqueda, buscando);
  }
  return {};
}

// First and last movement date within the year gestion, from "N-01-01" inclusive to "N+1-01-01"
// exclusive, N being the year. MIN and MAX without GROUP BY give one row even with no movements,
// both NULL then.
ConsultaUso ConsultaPeriodoGestion(int gestion) {
  return {QStringLiteral("SELECT MIN(a.MovFch) AS Ini, MAX(a.MovFch) AS Fin FROM TblMovimiento AS a "
                         "WHERE a.MovFch >= ? AND a.MovFch < ?"),
          {QStringLiteral("%1-01-01").arg(gestion), QStringLiteral("%1-01-01").arg(gestion + 1)}};
}

// Wording by family, and by whether a search or a plain listing came back empty.
QString MensajeVacio(const QString& clave, bool buscando) {
  const ClaveUso* c = BuscarClaveUso(clave);
  if (!c) return {};
  if (c->familia == Familia::Detalle)
    return buscando ? QStringLiteral("No hay pacientes con esa búsqueda.")
                    : QStringLiteral("No hay pacientes Atendidos.");
  if (c->familia == Familia::Mensual) {
    if (c->costo)
      return buscando ? QStringLiteral("No hay costos con esa búsqueda.")
                      : QStringLiteral("No hay costos registrados.");
    return buscando ? QStringLiteral("No hay atenciones con esa búsqueda.")
                    : QStringLiteral("No hay atenciones registradas.");
  }
  QString cosas = clave == QLatin1String("UsoRepPac")   ? QStringLiteral("pacientes")
                  : clave == QLatin1String("UsoRepDia") ? QStringLiteral("diagnósticos")
                  : clave == QLatin1String("UsoRepPsr") ? QStringLiteral("prescriptores")
                                                        : QStringLiteral("dispensadores");
  return buscando ? QStringLiteral("No hay %1 con esa búsqueda.").arg(cosas)
                  : QStringLiteral("No hay %1 registrados.").arg(cosas);
}

// The column holding SalId in the detail statements: 8 for services and diagnoses, 9 for supplies,
// whose Rec. and Dis. take two places where the others have Nro.; -1 for reports without one.
int ColumnaDocumento(const QString& clave) {
  if (clave == kPre || clave == kDia) return 8;
  if (clave == kSum) return 9;
  return -1;
}

// Accepts trimmed text of one to six digits; anything else, signs included, gives nothing.
std::optional<int> LeerEntero(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t.size() > 6) return std::nullopt;
  for (const QChar ch : t)
    if (!ch.isDigit() || ch.unicode() > '9') return std::nullopt;
  return t.toInt();
}

}  // namespace uso
