/*
 * Builds, for each mode of the document lists, the SQL statement with its bound values and the
 * layout of the grid that shows it. A list key maps to a ModoDocumentos through kClaves, and
 * TraspasoDocumentos::Leer gathers the global values the calling window left. ConsultaDocumentos
 * checks ConsultaPosible first and then sends the mode to one of six builders: three for
 * attentions, one for lots, one for a supplier's or receiver's documents, and one for a supply's
 * ledger rows. Each builder collects its conditions and values in an Armado, so values stay in the
 * order of their "?" marks, and adds the chosen item's search when a Busqueda is given. Diseno
 * gives the titles, widths, search items, key and total columns, viewer key and messages, and its
 * item titles are what the builders compare against.
 */
#include "listas/ConsultasDocumentos.h"

#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "interfaz/GrillaSumas.h"

namespace listas {

namespace {

using M = ModoDocumentos;

// A list key and its mode; ModoDeClave and ClaveDeModo scan kClaves linearly in both directions.
struct Clave {
  const char* texto;
  M modo;
};

// In the order the list compares them.
const Clave kClaves[] = {
    {"ListaPacientesPorAtencionPeriodo", M::PacientesPorAtencionPeriodo},
    {"ListaAtencionesPorPacienteMes", M::AtencionesPorPacienteMes},
    {"ListaPacientesPorPrestacionMes", M::PacientesPorPrestacionMes},
    {"ListaEntradasPorSuministroMes", M::EntradasPorSuministroMes},
    {"ListaRecetariosPorSuministroMes", M::RecetariosPorSuministroMes},
    {"ListaPositivosPorSuministroMes", M::PositivosPorSuministroMes},
    {"ListaNegativosPorSuministroMes", M::NegativosPorSuministroMes},
    {"ListaLotesFechasSaldo", M::LotesFechasSaldo},
    {"ListaProveedorEntradas", M::ProveedorEntradas},
    {"ListaProveedorPositivos", M::ProveedorPositivos},
    {"ListaProveedorNegativos", M::ProveedorNegativos},
};

// The sources of the financing: 1 S, 2 P (programmes), 3 V.
constexpr int kFuenteS = 1;
constexpr int kFuenteP = 2;
constexpr int kFuenteV = 3;
// "Every source" of the attentions per patient.
constexpr int kTodasFuentes = 4;

// The search items' titles.
const QString kNroRre = QStringLiteral("Nº Recetario/Recibo");
// The patient modes search by kNroRre, the R/R ledger mode by kNroRreItem; items match by exact
// title, so each must stay the one Diseno offers the mode that compares with it.
const QString kNroRreItem = QStringLiteral("Nro. Recetario/Recibo");
const QString kDocumento = QStringLiteral("Nº Documento");
const QString kAtenciones = QStringLiteral("Nro. de Atenciones");
const QString kPaciente = QStringLiteral("Paciente");
const QString kAtencion = QStringLiteral("Atención");
const QString kFechaRegistro = QStringLiteral("Fecha Registro");
const QString kFechaAtencion = QStringLiteral("Fecha de Atención");
const QString kFechaAlta = QStringLiteral("Fecha de Alta");
const QString kDeDocumento = QStringLiteral("Nº de Documento");
const QString kFuente = QStringLiteral("F. / Reposición");
const QString kPrograma = QStringLiteral("Programa de Salud");
const QString kObservaciones = QStringLiteral("Observaciones");
const QString kLote = QStringLiteral("Nº de Lote");

// The items whose search takes three boxes.
bool TresPartes(const QString& item) {
  // The patient's name (first, paternal, maternal) and the three dates (day, month, year, through
  // Armado::Fecha) are the items that take three boxes.
  return item == kPaciente || item == kFechaRegistro || item == kFechaAtencion || item == kFechaAlta;
}

ColumnaBusqueda Item(const QString& titulo) {
  ColumnaBusqueda c;
  c.titulo = titulo;
  c.cajas = TresPartes(titulo) ? Cajas::Tres : Cajas::Una;
  return c;
}

QList<ColumnaBusqueda> Items(const QStringList& titulos) {
  QList<ColumnaBusqueda> items;
  for (const QString& t : titulos) items << Item(t);
  return items;
}

// A person's three names joined by single blanks, a missing one standing
// for nothing.
QString NombrePersona(const QString& alias, const QString& nombre, const QString& paterno, const QString& materno) {
  // For example, alias "c" with PacNom, PacApe and PacApm reads IFNULL(c.PacNom, '') || ' ' ||
  // IFNULL(c.PacApe, '') || ' ' || IFNULL(c.PacApm, ''), so a null middle part leaves two blanks
  // side by side.
  return QStringLiteral("IFNULL(%1.%2, '') || ' ' || IFNULL(%1.%3, '') || ' ' || IFNULL(%1.%4, '')")
      .arg(alias, nombre, paterno, materno);
}

// The query being assembled: conditions joined by AND, values in order.
struct Armado {
  QStringList condiciones;
  QVariantList valores;
  // The condition and its value are appended together, which keeps the "?" marks and the values in
  // one order; Fija adds a condition with no value.
  void Igual(const QString& campo, const QVariant& valor) {
    condiciones << campo + QStringLiteral(" = ?");
    valores << valor;
  }
  void Fija(const QString& condicion) { condiciones << condicion; }
  // One search condition: the field begins with the typed text.
  void Prefijo(const QString& campo, const QString& texto) {
    // Whatever CondicionBusqueda and AgregarCondicion add goes into the same two lists, keeping
    // their order.
    AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
  }
  // Box 0 searches the day, box 1 the month and box 2 the year of the date field, each as a
  // prefix.
  void Fecha(const QString& campo, const std::array<QString, 3>& textos) {
    Prefijo(DiaDe(campo), textos[0]);
    Prefijo(MesDe(campo), textos[1]);
    Prefijo(AnioDe(campo), textos[2]);
  }
  QString Donde() const {
    // With no conditions the result is empty and the statement has no WHERE; otherwise it reads "
    // WHERE a AND b ...".
    return condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  }
};

// The chosen item's title, or empty when not searching (or the index is no
// item of the mode).
QString ItemElegido(ModoDocumentos modo, const Busqueda* busqueda) {
  // An index outside the mode's items gives an empty title, which matches no item, so no search
  // condition is added.
  if (!busqueda) return QString();
  const QList<ColumnaBusqueda> items = Diseno(modo).items;
  if (busqueda->columna < 0 || busqueda->columna >= items.size()) return QString();
  return items.at(busqueda->columna).titulo;
}

// ---- The attentions -----------------------------------------------------------------------------

QString SeleccionAtencion(const QString& nombre) {
  // Nine columns: an empty one for the row number, then SalNro, SalDoc, RelNro, the name, the
  // three dates and SalId last, matching the nine pacientes titles of Diseno, where SalId is
  // column 8, the key column.
  return QStringLiteral("'', a.SalNro, a.SalDoc, b.RelNro, %1, a.SalFch, a.SalAte, a.SalAlt, a.SalId").arg(nombre);
}

// The items common to the patient modes.
void BuscarPaciente(Armado& q, const QString& item, const Busqueda& b) {
  // The tests are independent but at most one matches; the patient's three boxes search the first,
  // paternal and maternal names.
  if (item == kNroRre) q.Prefijo(QStringLiteral("a.SalNro"), b.texto);
  if (item == kDocumento) q.Prefijo(QStringLiteral("a.SalDoc"), b.texto);
  if (item == kAtenciones) q.Prefijo(QStringLiteral("b.RelNro"), b.texto);
  if (item == kPaciente) {
    q.Prefijo(QStringLiteral("c.PacNom"), b.textos[0]);
    q.Prefijo(QStringLiteral("c.PacApe"), b.textos[1]);
    q.Prefijo(QStringLiteral("c.PacApm"), b.textos[2]);
  }
  if (item == kFechaRegistro) q.Fecha(QStringLiteral("a.SalFch"), b.textos);
  if (item == kFechaAtencion) q.Fecha(QStringLiteral("a.SalAte"), b.textos);
  if (item == kFechaAlta) q.Fecha(QStringLiteral("a.SalAlt"), b.textos);
}

// The attention date orders the rows; the document's key keeps equal dates
// in a stable order.
const QString kOrdenAtencion = QStringLiteral(" ORDER BY a.SalAte, a.SalId");

std::optional<ConsultaLista> PacientesPorAtencionPeriodo(const TraspasoDocumentos& t, const Busqueda* b) {
  // The texts read as source [2], programme [3], attention kind [4] and period bounds [5] and [6];
  // invalid dates or a source other than 1 to 3 give no statement.
  const int fuente = NumeroTexto(t.textos[2]);
  const int programa = NumeroTexto(t.textos[3]);
  const QDate desde = LeerFechaTexto(t.textos[5].trimmed());
  const QDate hasta = LeerFechaTexto(t.textos[6].trimmed());
  if (!desde.isValid() || !hasta.isValid()) return std::nullopt;
  bool servicios = false;
  // Source 1 always joins services (TblRelSalPre by b.PreId), source 3 diagnoses (TblRelSalDia by
  // b.DiaId), and source 2 services only when ExistePrestacionProgramaCodigo holds for the
  // programme, else diagnoses.
  if (fuente == kFuenteS)
    servicios = true;
  else if (fuente == kFuenteP)
    servicios = ExistePrestacionProgramaCodigo(programa, false);
  else if (fuente != kFuenteV)
    return std::nullopt;

  Armado q;
  q.Igual(QStringLiteral("a.FinId"), fuente);
  q.Igual(QStringLiteral("a.PrgId"), programa);
  q.Igual(servicios ? QStringLiteral("b.PreId") : QStringLiteral("b.DiaId"), t.registro);
  const QString tipo = t.textos[4];
  static const QStringList kRecetas{QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACION"),
                                    QStringLiteral("ODONTOLOGIA"), QStringLiteral("ESPECIALIDAD")};
  if (kRecetas.contains(tipo)) {
    // The R/R kinds 1 and 2, of the attention's kind 1 to 4.
    q.Fija(QStringLiteral("a.SalTip > 0"));
    q.Fija(QStringLiteral("a.SalTip < 3"));
    q.Igual(QStringLiteral("a.SalRre"), int(kRecetas.indexOf(tipo)) + 1);
  } else if (tipo == QLatin1String("COMPLEMENTARIAS")) {
    q.Fija(QStringLiteral("a.SalTip > 3"));
    q.Fija(QStringLiteral("a.SalTip < 9"));
  } else if (tipo == QLatin1String("TODOS")) {
    q.Fija(QStringLiteral("a.SalTip > 0"));
    q.Fija(QStringLiteral("a.SalTip < 9"));
  }
  // The joins of documents, relations and patients come before the search, so their fixed
  // conditions add no values.
  q.Fija(QStringLiteral("a.SalId = b.SalId"));
  q.Fija(QStringLiteral("a.PacId = c.PacId"));
  if (b) BuscarPaciente(q, ItemElegido(M::PacientesPorAtencionPeriodo, b), *b);
  // The registry date is bounded inclusively; its two values go last, matching the two "?" that
  // end the WHERE.
  q.condiciones << QStringLiteral("a.SalFch BETWEEN ? AND ?");
  q.valores << FormatearFechaSql(desde) << FormatearFechaSql(hasta);

  const QString sql = QStringLiteral("SELECT ") +
                      SeleccionAtencion(NombrePersona(QStringLiteral("c"), QStringLiteral("PacNom"),
                                                      QStringLiteral("PacApe"), QStringLiteral("PacApm"))) +
                      QStringLiteral(" FROM TblSalidas AS a, ") +
                      (servicios ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia")) +
                      QStringLiteral(" AS b, TblPacientes AS c") + q.Donde() + kOrdenAtencion;
  return ConsultaLista{sql, q.valores};
}

std::optional<ConsultaLista> AtencionesPorPacienteMes(const TraspasoDocumentos& t, const Busqueda* b) {
  // The texts read as month [2], source [3] and programme [4]. Source 1 lists services only,
  // source 3 diagnoses only, and sources 2 and 4 join both parts by UNION ALL; any other source
  // gives no statement.
  const int mes = NumeroTexto(t.textos[2]);
  const int fuente = NumeroTexto(t.textos[3]);
  const int programa = NumeroTexto(t.textos[4]);
  if (fuente < kFuenteS || fuente > kTodasFuentes) return std::nullopt;
  const QString item = ItemElegido(M::AtencionesPorPacienteMes, b);
  const bool conServicios = fuente != kFuenteV;
  const bool conDiagnosticos = fuente != kFuenteS;

  // One part: the patient, the part's source conditions, the month, the
  // joins, the search.
  const auto parte = [&](bool servicios, QVariantList& valores) {
    Armado q;
    q.Igual(QStringLiteral("a.PacId"), t.registro);
    // Source 4 filters no source or programme; a programme filters only with source 2 and a number
    // above 0, and on services both the attention and the service must match.
    if (fuente != kTodasFuentes) {
      q.Igual(QStringLiteral("a.FinId"), fuente);
      if (servicios) q.Igual(QStringLiteral("d.FinId"), fuente);
      if (fuente == kFuenteP && programa > 0) {
        q.Igual(QStringLiteral("a.PrgId"), programa);
        if (servicios) q.Igual(QStringLiteral("d.PrgId"), programa);
      }
    }
    // A month outside 1 to 12 adds no month condition, so every month is listed.
    if (mes >= 1 && mes <= 12) q.Igual(MesDe(QStringLiteral("a.SalFch")), mes);
    q.Fija(QStringLiteral("a.SalId = b.SalId"));
    const QString nombre = servicios ? QStringLiteral("d.PreNom") : QStringLiteral("c.DiaNom");
    if (servicios) {
      q.Fija(QStringLiteral("b.PreId = c.PreId"));
      q.Fija(QStringLiteral("c.PreCod = d.PreCod"));
    } else {
      q.Fija(QStringLiteral("b.DiaId = c.DiaId"));
    }
    // The "Atención" item searches the service or diagnosis name; Diseno offers this mode only the
    // number items besides it, none of which needs the patient table these parts leave out.
    if (b) {
      if (item == kAtencion)
        q.Prefijo(nombre, b->texto);
      else
        BuscarPaciente(q, item, *b);
    }
    valores << q.valores;
    return QStringLiteral("SELECT ") + SeleccionAtencion(nombre) +
           (servicios ? QStringLiteral(" FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, "
                                       "TblPrestaciones AS d")
                      : QStringLiteral(" FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c")) +
           q.Donde();
  };

  QVariantList valores;
  QStringList partes;
  if (conServicios) partes << parte(true, valores);
  if (conDiagnosticos) partes << parte(false, valores);
  // One order for the whole union: the attention date (7th column), then
  // the document (9th).
  const QString sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 7, 9");
  return ConsultaLista{sql, valores};
}

std::optional<ConsultaLista> PacientesPorPrestacionMes(const TraspasoDocumentos& t, const Busqueda* b) {
  Armado q;
  q.Fija(QStringLiteral("a.SalId = b.SalId"));
  q.Fija(QStringLiteral("a.PacId = c.PacId"));
  // t.registro is the service's PreId here, so only services are joined.
  q.Igual(QStringLiteral("b.PreId"), t.registro);
  // Applied whatever its value: a month outside 1 to 12 lists nothing.
  q.Igual(MesDe(QStringLiteral("a.SalFch")), NumeroTexto(t.textos[2]));
  if (b) BuscarPaciente(q, ItemElegido(M::PacientesPorPrestacionMes, b), *b);
  const QString sql = QStringLiteral("SELECT ") +
                      SeleccionAtencion(NombrePersona(QStringLiteral("c"), QStringLiteral("PacNom"),
                                                      QStringLiteral("PacApe"), QStringLiteral("PacApm"))) +
                      QStringLiteral(" FROM TblSalidas AS a, TblRelSalPre AS b, TblPacientes AS c") + q.Donde() +
                      kOrdenAtencion;
  return ConsultaLista{sql, q.valores};
}

// ---- A supply's ledger rows in a month ---------------------------------------------------------

struct ModoItem {
  QString tabla;      // the document table a
  QString clave;      // its key, also in the ledger
  QString numero;     // the document's number
  QString documento;  // its document number
  QString cantidad;   // the ledger column that moves the supply this way
  QString parte;      // the party's table d
  QString claveParte;
  QString nombreParte;
  QString itemNumero;      // the number's search item
  QString itemParte;       // the party's search item
  bool conSalida = false;  // the R/R mode lists the SalId last
};

// The default case serves NegativosPorSuministroMes and any other mode; only the four ledger modes
// reach this through Diseno and ItemsPorSuministroMes.
ModoItem DatosItem(ModoDocumentos modo) {
  switch (modo) {
    case M::EntradasPorSuministroMes:
      return {QStringLiteral("TblEntradas"), QStringLiteral("EntId"),    QStringLiteral("a.EntId"),
              QStringLiteral("a.EntDoc"),    QStringLiteral("b.MovEnt"), QStringLiteral("TblProveedores"),
              QStringLiteral("ProId"),       QStringLiteral("d.ProNom"), QStringLiteral("Nº Entrada"),
              QStringLiteral("Proveedor")};
    case M::RecetariosPorSuministroMes:
      // For R/R the party is the patient, its name joined by NombrePersona, and conSalida adds the
      // SalId the viewer needs.
      return {QStringLiteral("TblSalidas"),
              QStringLiteral("SalId"),
              QStringLiteral("a.SalNro"),
              QStringLiteral("a.SalDoc"),
              QStringLiteral("b.MovSal"),
              QStringLiteral("TblPacientes"),
              QStringLiteral("PacId"),
              NombrePersona(QStringLiteral("d"), QStringLiteral("PacNom"), QStringLiteral("PacApe"),
                            QStringLiteral("PacApm")),
              kNroRreItem,
              kPaciente,
              true};
    case M::PositivosPorSuministroMes:
      return {QStringLiteral("TblPositivos"), QStringLiteral("PosId"),    QStringLiteral("a.PosId"),
              QStringLiteral("a.PosDoc"),     QStringLiteral("b.MovPos"), QStringLiteral("TblProveedores"),
              QStringLiteral("ProId"),        QStringLiteral("d.ProNom"), QStringLiteral("Nº Positivo"),
              QStringLiteral("Proveedor")};
    default:
      // A negative adjustment has no document number of its own.
      return {QStringLiteral("TblNegativos"), QStringLiteral("NegId"),    QStringLiteral("a.NegId"),
              QStringLiteral("a.NegId"),      QStringLiteral("b.MovNeg"), QStringLiteral("TblReceptores"),
              QStringLiteral("RecId"),        QStringLiteral("d.RecNom"), QStringLiteral("Nº Negativo"),
              QStringLiteral("Receptor")};
  }
}

std::optional<ConsultaLista> ItemsPorSuministroMes(ModoDocumentos modo, const TraspasoDocumentos& t,
                                                   const Busqueda* b) {
  const ModoItem m = DatosItem(modo);
  Armado q;
  // The tables are a document, b ledger row, c movement kind, d party, e financing and f
  // programme; t.registro is the supply's SelId.
  q.Fija(QStringLiteral("a.%1 = b.%1").arg(m.clave));
  q.Fija(QStringLiteral("b.MvsId = c.MvsId"));
  q.Fija(QStringLiteral("a.%1 = d.%1").arg(m.claveParte));
  q.Fija(QStringLiteral("b.FinId = e.FinId"));
  q.Fija(QStringLiteral("b.PrgId = f.PrgId"));
  q.Igual(QStringLiteral("b.SelId"), t.registro);
  // A programme filters only together with a source; a source of 0 or less lists every financing.
  if (t.fuente > 0) {
    q.Igual(QStringLiteral("b.FinId"), t.fuente);
    if (t.programa > 0) q.Igual(QStringLiteral("b.PrgId"), t.programa);
  }
  // Only ledger rows that move the supply in this mode's direction, in the month and year carried
  // over.
  q.Fija(m.cantidad + QStringLiteral(" > 0"));
  q.Igual(MesDe(QStringLiteral("b.MovFch")), t.mes);
  q.Igual(AnioDe(QStringLiteral("b.MovFch")), t.gestion);
  if (b) {
    const QString item = ItemElegido(modo, b);
    if (item == m.itemNumero) q.Prefijo(m.numero, b->texto);
    if (item == kDocumento) q.Prefijo(m.documento, b->texto);
    if (item == m.itemParte) {
      // An R/R's patient is searched by three name boxes; every other party by one box on its
      // name.
      if (modo == M::RecetariosPorSuministroMes) {
        q.Prefijo(QStringLiteral("d.PacNom"), b->textos[0]);
        q.Prefijo(QStringLiteral("d.PacApe"), b->textos[1]);
        q.Prefijo(QStringLiteral("d.PacApm"), b->textos[2]);
      } else {
        q.Prefijo(m.nombreParte, b->texto);
      }
    }
    if (item == kFechaRegistro) q.Fecha(QStringLiteral("b.MovFch"), b->textos);
  }
  // Seven columns, with the movement shown as kind, source and programme, for example kind K,
  // financing F and programme P read "K (F P)"; the R/R mode adds SalId as an eighth, its key
  // column 7.
  QString seleccion = QStringLiteral(
                          "'', %1, %2, %3, IFNULL(c.MvsTip, '') || ' (' || IFNULL(e.FinSgs, '') || ' ' || "
                          "IFNULL(f.PrgSgs, '') || ')', %4, b.MovFch")
                          .arg(m.numero, m.documento, m.cantidad, m.nombreParte);
  if (m.conSalida) seleccion += QStringLiteral(", a.SalId");
  const QString sql = QStringLiteral("SELECT ") + seleccion + QStringLiteral(" FROM ") + m.tabla +
                      QStringLiteral(" AS a, TblMovimiento AS b, TblMovimientos AS c, ") + m.parte +
                      QStringLiteral(" AS d, TblFinanciamiento AS e, TblProgramas AS f") + q.Donde() +
                      QStringLiteral(" ORDER BY b.MovFch, b.MovId");
  return ConsultaLista{sql, q.valores};
}

// ---- The lots ------------------------------------------------------------------------------------

std::optional<ConsultaLista> LotesFechasSaldo(const TraspasoDocumentos& t, const Busqueda* b) {
  Armado q;
  // Only active supplies and active lots; the balance is the sum of SkrSdo per lot, and the supply
  // column joins name, form and strength with ", ".
  q.Fija(QStringLiteral("a.SelId = b.SelId"));
  q.Fija(QStringLiteral("a.LotId = c.LotId"));
  q.Igual(QStringLiteral("a.SelId"), t.registro);
  q.Fija(QStringLiteral("b.SelAct = 1"));
  q.Fija(QStringLiteral("c.LotAct = 1"));
  if (b && ItemElegido(M::LotesFechasSaldo, b) == kLote) q.Prefijo(QStringLiteral("c.LotNro"), b->texto);
  const QString sql =
      QStringLiteral(
          "SELECT b.SelCod, IFNULL(b.SelNom, '') || ', ' || IFNULL(b.SelFof, '') || ', ' || IFNULL(b.SelCon, ''), "
          "c.LotNro, c.LotVto, SUM(a.SkrSdo) AS Sdo "
          "FROM TblSaldoKardex AS a, TblSeleccion AS b, TblLotes AS c") +
      q.Donde() + QStringLiteral(" GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto ORDER BY ") +
      OrdenEspanol({QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")}) +
      QStringLiteral(", c.LotVto, c.LotNro");
  return ConsultaLista{sql, q.valores};
}

// ---- A supplier's or receiver's documents ------------------------------------------------------

std::optional<ConsultaLista> DocumentosProveedor(ModoDocumentos modo, const TraspasoDocumentos& t, const Busqueda* b) {
  // Receipts by default; positives change the table, key and document column, and negatives also
  // take the receiver's RecId and show NegId as document number.
  QString tabla = QStringLiteral("TblEntradas");
  QString clave = QStringLiteral("EntId");
  QString parte = QStringLiteral("ProId");
  QString documento = QStringLiteral("a.EntDoc");
  if (modo == M::ProveedorPositivos) {
    tabla = QStringLiteral("TblPositivos");
    clave = QStringLiteral("PosId");
    documento = QStringLiteral("a.PosDoc");
  } else if (modo == M::ProveedorNegativos) {
    tabla = QStringLiteral("TblNegativos");
    clave = QStringLiteral("NegId");
    parte = QStringLiteral("RecId");
    documento = QStringLiteral("a.NegId");
  }
  Armado q;
  q.Igual(QStringLiteral("a.") + parte, t.registro);
  q.Fija(QStringLiteral("a.%1 = b.%1").arg(clave));
  q.Fija(QStringLiteral("b.FinId = c.FinId"));
  q.Fija(QStringLiteral("b.PrgId = d.PrgId"));
  q.Fija(QStringLiteral("a.ObsId = e.ObsId"));
  if (b) {
    const QString item = ItemElegido(modo, b);
    if (item == kDeDocumento) q.Prefijo(documento, b->texto);
    if (item == kFuente) q.Prefijo(QStringLiteral("c.FinNom"), b->texto);
    if (item == kPrograma) q.Prefijo(QStringLiteral("d.PrgSgs"), b->texto);
    if (item == kObservaciones) q.Prefijo(QStringLiteral("e.ObsTxt"), b->texto);
    if (item == kFechaRegistro) q.Fecha(QStringLiteral("b.MovFch"), b->textos);
  }
  // DISTINCT folds a document's ledger rows into one row as long as they share the date; the rows
  // come with the highest document key first.
  const QString sql = QStringLiteral(
                          "SELECT DISTINCT '', a.%1, %2, c.FinNom, d.PrgSgs, e.ObsTxt, b.MovFch FROM %3 AS a, "
                          "TblMovimiento AS b, TblFinanciamiento AS c, TblProgramas AS d, "
                          "TblObservaciones AS e")
                          .arg(clave, documento, tabla) +
                      q.Donde() + QStringLiteral(" ORDER BY a.%1 DESC, b.MovFch").arg(clave);
  return ConsultaLista{sql, q.valores};
}

}  // namespace

// An exact, case-sensitive match on the key text; an unknown key gives no mode.
std::optional<ModoDocumentos> ModoDeClave(const QString& clave) {
  for (const Clave& c : kClaves) {
    if (clave == QLatin1String(c.texto)) return c.modo;
  }
  return std::nullopt;
}

QString ClaveDeModo(ModoDocumentos modo) {
  for (const Clave& c : kClaves) {
    if (c.modo == modo) return QLatin1String(c.texto);
  }
  return QString();
}

// The values the opening window left in the globals; as many report texts are copied as the textos
// array holds, from index 0.
TraspasoDocumentos TraspasoDocumentos::Leer() {
  TraspasoDocumentos t;
  t.lista = ListaReferencia;
  t.registro = IdRegistro;
  for (std::size_t i = 0; i < t.textos.size(); ++i) t.textos[i] = TextosReporte[i];
  t.mes = MesParametro;
  t.fuente = IdFinanciamiento;
  t.programa = IdPrograma;
  t.gestion = GestionActual;
  return t;
}

// Rounded to the nearest whole number, so a text read as 2.5 gives 3.
int NumeroTexto(const QString& texto) { return qRound(LeerNumeroFlexible(texto)); }

GrupoModo Grupo(ModoDocumentos modo) {
  switch (modo) {
    case M::PacientesPorAtencionPeriodo:
    case M::AtencionesPorPacienteMes:
    case M::PacientesPorPrestacionMes:
      return GrupoModo::Atencion;
    case M::LotesFechasSaldo:
      return GrupoModo::Lotes;
    case M::ProveedorEntradas:
    case M::ProveedorPositivos:
    case M::ProveedorNegativos:
      return GrupoModo::Proveedor;
    default:
      // The default is the ledger group, which takes the four supply-per-month modes.
      return GrupoModo::Item;
  }
}

DisenoModo Diseno(ModoDocumentos modo) {
  DisenoModo d;
  const QStringList pacientes{QStringLiteral("Nº"),         QStringLiteral("Nº R/R"),     QStringLiteral("Nº Doc."),
                              QStringLiteral("Nro./Ate."),  QStringLiteral("Paciente"),   QStringLiteral("Fecha Reg."),
                              QStringLiteral("Fecha Ate."), QStringLiteral("Fecha Alt."), QStringLiteral("SalId")};
  // Nine widths for the nine pacientes titles; the last, 0, hides the SalId column.
  const QList<int> anchosPacientes{400, 1000, 1000, 1000, 7400, 1000, 1000, 1000, 0};
  const QList<int> anchosItem{400, 1000, 1000, 1000, 3900, 5500, 1000};
  const QList<int> anchosProveedor{400, 1000, 1000, 2500, 2500, 5400, 1000};
  // Seven columns with the key in column 1 and the total in column 3, "Cantidad"; the search items
  // are set after the switch.
  const auto item = [&](const QString& numero, const QString& documento, const QString& parte) {
    d.titulos = {
        QStringLiteral("Nº"),   numero, documento, QStringLiteral("Cantidad"), QStringLiteral("Movimiento"), parte,
        QStringLiteral("Fecha")};
    d.anchos = anchosItem;
    d.columnaClave = 1;
    d.columnaTotal = 3;
  };
  // Seven columns with the key in column 1; this helper sets no total column.
  const auto proveedor = [&](const QString& numero) {
    d.titulos = {QStringLiteral("Nº"),       numero,
                 QStringLiteral("Nº Doc"),   QStringLiteral("F. / Reposición"),
                 QStringLiteral("Programa"), QStringLiteral("Observaciones"),
                 QStringLiteral("Fecha")};
    d.anchos = anchosProveedor;
    d.items = Items({kDeDocumento, kFuente, kPrograma, kObservaciones, kFechaRegistro});
    d.itemInicial = 0;
    d.columnaClave = 1;
  };
  switch (modo) {
    case M::PacientesPorAtencionPeriodo:
      d.titulos = pacientes;
      d.anchos = anchosPacientes;
      d.items = Items({kNroRre, kDocumento, kAtenciones, kPaciente});
      d.itemInicial = 3;
      d.mensajeBusqueda = QStringLiteral("No hay pacientes atendidos con esa búsqueda.");
      break;
    case M::AtencionesPorPacienteMes:
      d.titulos = pacientes;
      // The fifth column holds the service or diagnosis name rather than the patient's.
      d.titulos[4] = kAtencion;
      d.anchos = anchosPacientes;
      d.items = Items({kNroRre, kDocumento, kAtenciones, kAtencion});
      d.itemInicial = 3;
      d.mensajeBusqueda = QStringLiteral("No hay servicios establecidos con esa búsqueda.");
      break;
    case M::PacientesPorPrestacionMes:
      // The layout of the attentions by period.
      d.titulos = pacientes;
      d.anchos = anchosPacientes;
      d.items = Items({kNroRre, kDocumento, kAtenciones, kPaciente, kFechaRegistro, kFechaAtencion, kFechaAlta});
      // The initial item is 2, "Nro. de Atenciones", where the other two patient modes start on
      // item 3.
      d.itemInicial = 2;
      d.mensajeBusqueda = QStringLiteral("No hay pacientes atendidos con esa búsqueda.");
      break;
    case M::EntradasPorSuministroMes:
      item(QStringLiteral("Nº Ent."), QStringLiteral("Nº. Doc"), QStringLiteral("Proveedor"));
      d.visor = QStringLiteral("OtrMovEnt");
      d.mensajeBusqueda = QStringLiteral("No hay entradas con esa búsqueda.");
      break;
    case M::RecetariosPorSuministroMes:
      item(QStringLiteral("Nº R/R"), QStringLiteral("Nº Doc."), QStringLiteral("Paciente"));
      // The hidden eighth column, width 0, holds SalId, and the key column 7 hands the viewer that
      // SalId rather than the R/R number.
      d.titulos[6] = QStringLiteral("Fecha Reg.");
      d.titulos << QStringLiteral("SalId");
      d.anchos << 0;
      d.columnaClave = 7;
      d.visor = QStringLiteral("OtrRre");
      d.mensajeBusqueda = QStringLiteral("No hay consumos con esa búsqueda.");
      break;
    case M::PositivosPorSuministroMes:
      item(QStringLiteral("Nº Pos."), QStringLiteral("Nº Doc"), QStringLiteral("Proveedor"));
      d.visor = QStringLiteral("OtrMovPos");
      d.mensajeBusqueda = QStringLiteral("No hay ajustes positivos con esa búsqueda.");
      break;
    case M::NegativosPorSuministroMes:
      item(QStringLiteral("Nº Neg."), QStringLiteral("Nº Doc"), QStringLiteral("Receptor"));
      d.visor = QStringLiteral("OtrMovNeg");
      d.mensajeBusqueda = QStringLiteral("No hay ajustes negativos con esa búsqueda.");
      break;
    case M::LotesFechasSaldo:
      d.titulos = {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Nº de Lote"),
                   QStringLiteral("Fecha Vto."), QStringLiteral("Saldo")};
      d.anchos = {900, 8800, 2000, 1000, 1100};
      d.items = Items({kLote});
      d.columnaTotal = 4;
      d.mensajeBusqueda = QStringLiteral("No hay lotes con esa búsqueda.");
      break;
    case M::ProveedorEntradas:
      proveedor(QStringLiteral("Nº Ent."));
      d.visor = QStringLiteral("OtrMovEnt");
      d.mensajeInicial = QStringLiteral("No hay entradas registradas.");
      d.mensajeBusqueda = QStringLiteral("No hay entradas con esa búsqueda.");
      break;
    case M::ProveedorPositivos:
      proveedor(QStringLiteral("Nº Pos."));
      d.visor = QStringLiteral("OtrMovPos");
      d.mensajeInicial = QStringLiteral("No hay ajustes positivos registrados.");
      d.mensajeBusqueda = QStringLiteral("No hay ajustes positivos con esa búsqueda.");
      break;
    case M::ProveedorNegativos:
      proveedor(QStringLiteral("Nº Neg."));
      d.visor = QStringLiteral("OtrMovNeg");
      d.mensajeInicial = QStringLiteral("No hay ajustes negativos registrados.");
      d.mensajeBusqueda = QStringLiteral("No hay ajustes negtivos con esa búsqueda.");
      break;
  }
  // After the switch, so these values override what each patient case set.
  if (Grupo(modo) == GrupoModo::Atencion) {
    d.columnaClave = 8;
    d.visor = QStringLiteral("OtrRre");
    d.columnaTotal = 3;
  }
  if (Grupo(modo) == GrupoModo::Item) {
    d.items = Items({DatosItem(modo).itemNumero, kDocumento, DatosItem(modo).itemParte, kFechaRegistro});
    // Item 1 is "Nº Documento".
    d.itemInicial = 1;
  }
  return d;
}

bool ConsultaPosible(ModoDocumentos modo, const TraspasoDocumentos& t) {
  // The same tests the two builders repeat; for example, source 4 passes for the attentions per
  // patient but not for the attentions by period.
  if (modo == M::PacientesPorAtencionPeriodo) {
    const int fuente = NumeroTexto(t.textos[2]);
    return fuente >= kFuenteS && fuente <= kFuenteV && LeerFechaTexto(t.textos[5].trimmed()).isValid() &&
           LeerFechaTexto(t.textos[6].trimmed()).isValid();
  }
  if (modo == M::AtencionesPorPacienteMes) {
    const int fuente = NumeroTexto(t.textos[3]);
    return fuente >= kFuenteS && fuente <= kTodasFuentes;
  }
  return true;
}

std::optional<ConsultaLista> ConsultaDocumentos(ModoDocumentos modo, const TraspasoDocumentos& t,
                                                const Busqueda* busqueda) {
  // A mode failing ConsultaPosible gives no statement before any builder runs.
  if (!ConsultaPosible(modo, t)) return std::nullopt;
  switch (modo) {
    case M::PacientesPorAtencionPeriodo:
      return PacientesPorAtencionPeriodo(t, busqueda);
    case M::AtencionesPorPacienteMes:
      return AtencionesPorPacienteMes(t, busqueda);
    case M::PacientesPorPrestacionMes:
      return PacientesPorPrestacionMes(t, busqueda);
    case M::LotesFechasSaldo:
      return LotesFechasSaldo(t, busqueda);
    case M::ProveedorEntradas:
    case M::ProveedorPositivos:
    case M::ProveedorNegativos:
      return DocumentosProveedor(modo, t, busqueda);
    default:
      return ItemsPorSuministroMes(modo, t, busqueda);
  }
}

}  // namespace listas
