/*
 * Builds update files for tests (SQLite files with an ".act" name) and the same rows for the
 * program's own database. Two static lists drive it: one gives each file table's columns in order,
 * the other gives each update kind's key, header code, ActId, display name, file name and tables.
 * Generar makes fixed, repeatable rows for a table from an OpcionesAct. Codes are shared across
 * kinds, so relations, equivalences and monitoring lists name rows that other kinds generate.
 * FilasGeneradas lets a test replace any table's rows; EscribirArchivoActualizacion writes a whole
 * file over a private connection in one transaction; EjecutarEnArchivo and ContarFilasArchivoAct
 * change or count rows in a file already written.
 */
#include "apoyo/GeneradorAct.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <array>

#include "datos/Sql.h"

namespace apoyo {

namespace {

// One column of a file table: its name and whether it holds whole numbers.
struct ColumnaAct {
  const char* nombre;
  // Decides the declared type in the file's CREATE TABLE: INTEGER when true, TEXT otherwise.
  bool entero;
};

// A file table. The order of its columns is the order of the values in each generated row, and it
// is also the column order of the CREATE TABLE and of the fields that InsertarFilasGeneradas
// fills.
struct TablaAct {
  const char* nombre;
  QList<ColumnaAct> columnas;
};

// Every table that any kind writes, the header TblActualizacion included. Each table named in
// Clases() has an entry here, and EscribirArchivoActualizacion reads the columns of the entry it
// finds without checking for nullptr.
const QList<TablaAct>& Tablas() {
  // A function-local static, built once on the first call and shared by every later one.
  static const QList<TablaAct> tablas = {
      {"TblActualizacion", {{"ActPai", false}, {"ActCod", true}, {"ActNom", false}, {"ActFch", false}}},
      {"TblMovimientos",
       {{"MvsId", true},
        {"MvsTip", false},
        {"MvsSgs", false},
        {"ClaNro", true},
        {"MvsCla", false},
        {"NomNro", true},
        {"MvsNom", false}}},
      {"TblFinanciamiento", {{"FinId", true}, {"FinNom", false}, {"FinSgs", false}}},
      {"TblProgramas", {{"PrgId", true}, {"PrgNom", false}, {"PrgSgs", false}, {"PrgTip", true}}},
      {"TblActualizaciones", {{"ActId", true}, {"ActNom", false}, {"ActAct", false}, {"ActFch", false}}},
      {"TblCargos", {{"CarId", true}, {"CarNom", false}}},
      {"TblProfesiones", {{"ProId", true}, {"ProNom", false}}},
      {"TblBotiquines", {{"BqsId", true}, {"BqsNom", false}, {"BqsSgs", false}}},
      {"TblNiveles", {{"NivCod", true}, {"NivNom", false}, {"NivSgs", false}}},
      {"TblProveedores",
       {{"ProId", true},
        {"ProNom", false},
        {"ProDir", false},
        {"ProTel", false},
        {"ProFax", false},
        {"ProCor", false},
        {"DepCod", false}}},
      {"TblMedicamentos",
       {{"MedCod", false},
        {"MedNom", false},
        {"MedFof", false},
        {"MedCon", false},
        {"MedCos", false},
        {"NivCod", true}}},
      {"TblInsumos",
       {{"InsCod", false},
        {"InsNom", false},
        {"InsFof", false},
        {"InsCon", false},
        {"InsCos", false},
        {"NivCod", true}}},
      {"TblReactivos",
       {{"ReaCod", false},
        {"ReaNom", false},
        {"ReaFof", false},
        {"ReaCon", false},
        {"ReaCos", false},
        {"NivCod", true}}},
      {"TblPrestaciones",
       {{"PreCod", false},
        {"PreTip", true},
        {"FinId", true},
        {"PrgId", true},
        {"PreNom", false},
        {"PreCos", false},
        {"PreSts", true},
        {"PreSbs", true},
        {"GruCod", true},
        {"TipCod", true},
        {"NivCod", true}}},
      {"TblGrupos", {{"GruCod", true}, {"GruNom", false}, {"GruSgs", false}}},
      {"TblTipos", {{"TipCod", true}, {"TipNom", false}, {"TipSgs", false}}},
      {"TblRelPreMed", {{"PreCod", false}, {"MedCod", false}, {"FinId", true}, {"PrgId", true}}},
      {"TblRelPreIns", {{"PreCod", false}, {"InsCod", false}, {"FinId", true}, {"PrgId", true}}},
      {"TblDiagnosticos", {{"DiaCod", false}, {"DiaNom", false}}},
      {"TblEstablecimientos",
       {{"EstCod", false},
        {"MunCod", false},
        {"RedCod", false},
        {"EstNom", false},
        {"EstAre", false},
        {"EstNiv", true},
        {"EstTip", false}}},
      {"TblMunicipios", {{"MunCod", false}, {"ProCod", false}, {"MunNom", false}}},
      {"TblProvincias", {{"ProCod", false}, {"DepCod", false}, {"ProNom", false}}},
      {"TblRedes", {{"RedCod", false}, {"DepCod", false}, {"RedNom", false}}},
      {"TblDepartamentos", {{"DepCod", false}, {"DepNom", false}, {"DepSgs", false}}},
      {"TblEquivalencias", {{"MedCod", false}, {"EquEmp", false}, {"EquReg", false}, {"EquNom", false}}},
      {"TblPreguntas",
       {{"PtaCod", false},
        {"PtaTip", true},
        {"PtaOrd", true},
        {"PtaNom", false},
        {"InsId", true},
        {"RtaTip", true},
        {"PtaPer", true}}},
      {"TblRespuestas", {{"RtaId", true}, {"RtaTip", true}, {"RtaOpc", false}}},
      {"TblMonitoreos", {{"MonId", true}, {"MonTip", true}, {"MonNom", false}}},
      {"TblMonitoreo", {{"MonId", true}, {"MonCod", false}}},
  };
  return tablas;
}

// Linear search by exact, case-sensitive name. Returns nullptr when no table matches, which
// ColumnasTablaAct turns into an empty column list.
const TablaAct* BuscarTabla(const QString& nombre) {
  for (const auto& t : Tablas()) {
    if (nombre == QLatin1String(t.nombre)) return &t;
  }
  return nullptr;
}

// The tables whose care-level column came later; old files lack it.
bool LlevaNivel(const QString& tabla) {
  // In each of these four tables NivCod is the last column. The file writer drops it only when
  // op.columnaNivel is false.
  return tabla == QLatin1String("TblMedicamentos") || tabla == QLatin1String("TblInsumos") ||
         tabla == QLatin1String("TblReactivos") || tabla == QLatin1String("TblPrestaciones");
}

// One update kind. Its key selects it, its name gives the default header name, its file name gives
// the ".act" file, and its tables follow the header in the file, in this order.
struct Clase {
  const char* clave;
  int codigo;  // header code; 0 for the programme kind (its PrgId)
  int id;      // ActId; 0 for the programme kind
  const char* nombre;
  // The base of the file name. NombreArchivoAct appends the programme number for the programme
  // kind, then ".act".
  const char* archivo;
  QStringList tablas;
};

// The order here is the order ClavesAct returns, so it is also the order in which EscribirJuegoAct
// writes its files.
const QList<Clase>& Clases() {
  static const QList<Clase> clases = {
      {"AdmActPar",
       60,
       6,
       "Parámetros del Sistema",
       "Parametros",
       {"TblMovimientos", "TblFinanciamiento", "TblProgramas", "TblActualizaciones", "TblCargos", "TblProfesiones",
        "TblBotiquines", "TblNiveles", "TblProveedores"}},
      {"AdmActMed", 1, 1, "Lista Nacional de Medicamentos Esenciales", "Medicamentos", {"TblMedicamentos"}},
      {"AdmActIns", 2, 2, "Lista Nacional de Insumos Esenciales", "Insumos", {"TblInsumos"}},
      {"AdmActRea", 3, 3, "Lista Nacional de Reactivos Esenciales", "Reactivos", {"TblReactivos"}},
      {"AdmActPre",
       40,
       4,
       "Servicios de Salud",
       "Servicios",
       {"TblPrestaciones", "TblGrupos", "TblTipos", "TblRelPreMed", "TblRelPreIns"}},
      {"AdmActPrp",
       0,
       0,
       "Servicios del Programa",
       "ServiciosPrograma",
       {"TblPrestaciones", "TblRelPreMed", "TblRelPreIns"}},
      {"AdmActDia", 9, 9, "Diagnósticos CIE-10", "Diagnosticos", {"TblDiagnosticos"}},
      {"AdmActRed",
       70,
       7,
       "Redes de Salud (SNIS-VE)",
       "RedesSalud",
       {"TblEstablecimientos", "TblMunicipios", "TblProvincias", "TblRedes", "TblDepartamentos"}},
      {"AdmActEqu", 8, 8, "Equivalencias de Medicamentos", "Equivalencias", {"TblEquivalencias"}},
      {"AdmActSup",
       10,
       10,
       "Supervisión Automática",
       "Supervision",
       {"TblPreguntas", "TblRespuestas", "TblMonitoreos", "TblMonitoreo"}},
  };
  return clases;
}

// Returns nullptr for an unknown key. The public functions turn that into -1, an empty name or an
// empty table list.
const Clase* BuscarClase(const QString& clave) {
  for (const auto& c : Clases()) {
    if (clave == QLatin1String(c.clave)) return &c;
  }
  return nullptr;
}

// Only this kind takes its header code, ActId, default name and file name from the programme
// number instead of from its Clase entry.
bool EsPrograma(const QString& clave) { return clave == QLatin1String("AdmActPrp"); }

// The literals in this file hold accented letters as UTF-8, so they are read as UTF-8 and not as
// Latin-1.
QString Texto(const char* s) { return QString::fromUtf8(s); }

// Picks from a pool by row; past the pool's end a number keeps names apart.
// With `largo`, the name is cut before its number so that the whole fits the
// column it goes to (the number keeps it apart all the same).
QString DePozo(const QList<const char*>& pozo, int i, int largo = -1) {
  // Example for the monitoring lists: a pool of 5 names, i = 6 and largo = 25. Row 6 picks
  // pool[1], "SERVICIOS SUS 'CLAVE'" (21 characters). Its number is " Nº 2" (6 / 5 + 1). Together
  // they make 26 characters, which is more than 25, so the name is cut to 20 characters and
  // trimmed. The result is "SERVICIOS SUS 'CLAVE Nº 2".
  QString t = Texto(pozo.at(i % pozo.size()));
  // Rows inside the first pass over the pool take no number, so the first pool.size() names stay
  // as written.
  const QString numero = i >= pozo.size() ? QStringLiteral(" Nº %1").arg(i / pozo.size() + 1) : QString();
  if (largo > 0 && t.size() + numero.size() > largo) t = t.left(largo - numero.size()).trimmed();
  return t + numero;
}

QString Fecha(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// ---- codes shared between kinds (relations, equivalences, monitoring) ----

QString CodigoMedicamento(int i) { return QStringLiteral("M%1").arg(i + 1, 4, 10, QLatin1Char('0')); }
// Supply codes are one-based and padded to four digits: row 0 gives "M0001" and row 11 gives
// "I0012". Suministros, Relaciones, Equivalencias and Supervision all call these functions, so the
// same row index always yields the same code.
QString CodigoInsumo(int i) { return QStringLiteral("I%1").arg(i + 1, 4, 10, QLatin1Char('0')); }
QString CodigoReactivo(int i) { return QStringLiteral("R%1").arg(i + 1, 4, 10, QLatin1Char('0')); }
// Services of the national kind get "S" and three digits (row 0 gives "S001"). Services of a
// programme get its number first: programme 5, row 0 gives "P5-001". Because of this, a
// programme's services never share a code with the national ones.
QString CodigoPrestacion(int programa, int i) {
  if (programa == 0) return QStringLiteral("S%1").arg(i + 1, 3, 10, QLatin1Char('0'));
  return QStringLiteral("P%1-%2").arg(programa).arg(i + 1, 3, 10, QLatin1Char('0'));
}

// The first ten diagnosis codes come from this list, in order.
const QList<const char*> kCodigosCie = {"A09",   "J18.9", "N39.0", "O80",   "E44.0",
                                        "B82.9", "K29.7", "J00",   "A15.0", "R50.9"};
// Past the list, the code is "Z" and the row number padded to four digits: row 12 gives "Z0012".
QString CodigoDiagnostico(int i) {
  if (i < kCodigosCie.size()) return Texto(kCodigosCie.at(i));
  return QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Department of the i-th place of the networks (1 to 9).
int DepartamentoLugar(int i) { return i % 9 + 1; }
// Department first, then a two-digit count of the rounds through the nine departments. For i = 10,
// the department is 10 % 9 + 1 = 2 and the round is 10 / 9 + 1 = 2, so the code is "202".
QString CodigoProvincia(int i) {
  return QStringLiteral("%1%2").arg(DepartamentoLugar(i)).arg(i / 9 + 1, 2, 10, QLatin1Char('0'));
}
// One municipality per province, with "01" appended: row 10 gives "20201".
QString CodigoMunicipio(int i) { return CodigoProvincia(i) + QStringLiteral("01"); }
// Built the same way as a province code but with "R" in front: row 10 gives "R202".
QString CodigoRed(int i) {
  return QStringLiteral("R%1%2").arg(DepartamentoLugar(i)).arg(i / 9 + 1, 2, 10, QLatin1Char('0'));
}

// ---- the generated rows of each table ----

QList<QVariantList> Suministros(const QString& tabla, int n) {
  // One supply in the order of the supply tables' text columns: name, form, concentration and
  // cost.
  struct Item {
    const char* nombre;
    const char* forma;
    const char* concentracion;
    const char* costo;
  };
  static const QList<Item> medicamentos = {
      {"PARACETAMOL", "COMPRIMIDO", "500 mg", "0.20"},
      {"AMOXICILINA", "CÁPSULA", "500 mg", "0.45"},
      {"ÁCIDO ACETILSALICÍLICO", "COMPRIMIDO", "100 mg", "0.10"},
      {"CLORURO DE SODIO", "SOLUCIÓN INYECTABLE", "0,9 % 1000 mL", "7.50"},
      {"SALES DE REHIDRATACIÓN ORAL", "POLVO PARA SOLUCIÓN", "27,9 g", "1.20"},
      {"SOLUCIÓN RINGER 'LACTATO'", "SOLUCIÓN INYECTABLE", "1000 mL", "8.00"},
      {"SULFATO FERROSO + ÁCIDO FÓLICO", "COMPRIMIDO", "200 mg + 0,4 mg", "0.15"},
      {"IBUPROFENO", "SUSPENSIÓN ORAL", "100 mg/5 mL", "6.30"},
      {"DEXTROSA", "SOLUCIÓN INYECTABLE", "5 % 500 mL", "6.80"},
      {"VACUNA PENTAVALENTE (NIÑOS)", "SUSPENSIÓN INYECTABLE", "1 dosis", "12.00"},
  };
  static const QList<Item> insumos = {
      {"ALGODÓN HIDRÓFILO", "ROLLO", "500 g", "18.00"},       {"PAÑAL DESCARTABLE", "UNIDAD", "TALLA 'M'", "1.10"},
      {"JERINGA DESCARTABLE", "UNIDAD", "5 mL", "0.50"},      {"GASA ESTÉRIL", "SOBRE", "10 cm x 10 cm", "0.80"},
      {"GUANTE DE EXAMEN", "PAR", "MEDIANO", "0.60"},         {"SONDA NASOGÁSTRICA", "UNIDAD", "Nº 16", "3.20"},
      {"ALCOHOL ETÍLICO", "FRASCO", "70 % 1000 mL", "25.00"}, {"BAJALENGUA DE MADERA", "UNIDAD", "ADULTO", "0.05"},
  };
  static const QList<Item> reactivos = {
      {"REACTIVO DE GLUCOSA", "KIT", "500 determinaciones", "180.00"},
      {"TIRA REACTIVA DE ORINA", "FRASCO", "100 tiras", "95.00"},
      {"HEMATOXILINA DE HARRIS", "FRASCO", "500 mL", "60.00"},
      {"COLORANTE DE GRAM", "KIT", "4 x 250 mL", "75.50"},
      {"PRUEBA RÁPIDA DE VIH 1/2", "KIT", "25 pruebas", "210.00"},
      {"REACTIVO DE CREATININA 'JAFFÉ'", "KIT", "2 x 100 mL", "130.00"},
      {"ACEITE DE INMERSIÓN", "FRASCO", "100 mL", "40.00"},
  };
  // Any table that is neither medicines nor supplies takes the reagents pool. Generar calls this
  // function only for the three supply tables.
  const bool med = tabla == QLatin1String("TblMedicamentos");
  const bool ins = tabla == QLatin1String("TblInsumos");
  const QList<Item>& pozo = med ? medicamentos : ins ? insumos : reactivos;
  QList<QVariantList> filas;
  for (int i = 0; i < n; ++i) {
    const Item& it = pozo.at(i % pozo.size());
    QString nombre = Texto(it.nombre);
    // Past the pool's end the name takes a number. With the 10 medicines, row 12 is "AMOXICILINA
    // Nº 2" with code "M0013".
    if (i >= pozo.size()) nombre += QStringLiteral(" Nº %1").arg(i / pozo.size() + 1);
    const QString codigo = med ? CodigoMedicamento(i) : ins ? CodigoInsumo(i) : CodigoReactivo(i);
    // The care level goes round 1, 2, 3, so every level has supplies once n is at least 3.
    filas << FilaSuministro(codigo, nombre, Texto(it.forma), Texto(it.concentracion), Texto(it.costo), i % 3 + 1);
  }
  return filas;
}

// Fixed rows that do not depend on the options: every file gets the same 13 movement types.
QList<QVariantList> Movimientos() {
  struct Mov {
    int id;
    const char* tip;
    const char* sgs;
    int cla;
    const char* clase;
    int nom;
    const char* nombre;
  };
  // The classes the ledger's readers go by: receipts and the distributions
  // into a kit are entries (1); the initial inventory and the balances
  // carried into a year (20) are positive adjustments (2), as are the other
  // positive adjustment types, all above 20; the R/R at the pharmacy and at
  // a kit, a kit's internal consumption and the services and transfers are
  // outputs (3); the negative adjustment types are class 4. The data
  // repairs' corrections of negative lots write types 28 (class 2) and 44
  // (class 4).
  static const QList<Mov> movs = {
      {10, "Ingreso", "ING", 1, "ENTRADAS", 1, "Ingreso por compra o distribución"},
      {11, "Distribución a Botiquín", "DIS", 1, "ENTRADAS", 0, "Distribución a botiquín comunal"},
      {20, "Inventario Inicial", "INV", 2, "AJUSTES POSITIVOS", 1, "Inventario inicial de la gestión"},
      {21, "Ajuste (+) por Donación", "A+D", 2, "AJUSTES POSITIVOS", 1, "Donación recibida"},
      {22, "Ajuste (+) por Transferencia", "A+T", 2, "AJUSTES POSITIVOS", 1, "Transferencia recibida"},
      {28, "Ajuste (+) por Corrección de Saldo", "A+C", 2, "AJUSTES POSITIVOS", 0, "Corrección de lote negativo"},
      {30, "Receta/Recibo", "R/R", 3, "SALIDAS", 0, "Dispensación con receta"},
      {31, "R/R Botiquín", "RRB", 3, "SALIDAS", 0, "Dispensación en botiquín"},
      {32, "Consumo Interno Botiquín", "CIB", 3, "SALIDAS", 0, "Consumo interno en botiquín"},
      {33, "Servicios Complementarios", "SCT", 3, "SALIDAS", 0, "Servicios complementarios y traslados"},
      {41, "Ajuste (-) por Vencimiento", "A-V", 4, "AJUSTES NEGATIVOS", 0, "Baja por vencimiento"},
      {42, "Ajuste (-) por Pérdida 'o Robo'", "A-P", 4, "AJUSTES NEGATIVOS", 0, "Baja por pérdida (100 %)"},
      {44, "Ajuste (-) por Corrección de Saldo", "A-C", 4, "AJUSTES NEGATIVOS", 0, "Corrección de lote negativo"},
  };
  QList<QVariantList> filas;
  // Values in the column order of TblMovimientos: MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro,
  // MvsNom.
  for (const auto& m : movs) {
    filas << QVariantList{m.id, Texto(m.tip), Texto(m.sgs), m.cla, Texto(m.clase), m.nom, Texto(m.nombre)};
  }
  return filas;
}

// Row 0 always carries op.programa, so the programme that an AdmActPrp file names exists in the
// parameters file.
QList<QVariantList> Programas(const OpcionesAct& op) {
  static const QList<std::array<const char*, 2>> pozo = {
      {"SALUD SEXUAL Y REPRODUCTIVA", "SSR"},
      {"TUBERCULOSIS", "PNCT"},
      {"MALARIA 'VIVAX'", "MAL"},
      {"CHAGAS", "CHA"},
      {"VIH/SIDA", "VIH"},
      {"NUTRICIÓN - DESNUTRICIÓN CERO", "NUT"},
      {"LEISHMANIASIS", "LEI"},
      {"INMUNIZACIÓN (PAI) NIÑOS < 5 AÑOS", "PAI"},
  };
  QList<QVariantList> filas;
  // National programme keys stay clear of the update kinds' rows (1 to 10).
  int siguiente = 100;
  for (int i = 0; i < op.filas; ++i) {
    int id = op.programa;
    if (i > 0) {
      siguiente += 10;
      // Other rows step by 10 from 110 and jump over op.programa. For example, op.programa = 120
      // and 3 rows give ids 120, 110, 130.
      if (siguiente == op.programa) siguiente += 10;
      id = siguiente;
    }
    const auto& p = pozo.at(i % pozo.size());
    QString nombre = Texto(p[0]);
    QString sigla = Texto(p[1]);
    // Past the pool, the name and the acronym both take the round number: row 9 is "TUBERCULOSIS
    // Nº 2" with "PNCT2".
    if (i >= pozo.size()) {
      nombre += QStringLiteral(" Nº %1").arg(i / pozo.size() + 1);
      sigla += QString::number(i / pozo.size() + 1);
    }
    // PrgTip alternates: 3 for even rows, 2 for odd rows.
    filas << QVariantList{id, nombre, sigla, i % 2 == 0 ? 3 : 2};
  }
  return filas;
}

QList<QVariantList> ActualizacionesParametros(const OpcionesAct& op) {
  static const QList<std::pair<int, const char*>> tipos = {
      {1, "Medicamentos"},  {2, "Insumos"},      {3, "Reactivos"},
      {4, "Servicios"},     {6, "Parámetros"},   {7, "Redes de Salud"},
      {8, "Equivalencias"}, {9, "Diagnósticos"}, {10, "Supervisión Automática"},
  };
  // When the test gives no required date, the file's own date stands for it.
  const QDate requerida = op.fechaRequerida.isValid() ? op.fechaRequerida : op.fecha;
  QList<QVariantList> filas;
  for (const auto& [id, nombre] : tipos) {
    // One row per kind in the list. ActAct takes the required date and ActFch takes the file's
    // date, both written as "yyyy-MM-dd" text.
    filas << QVariantList{id, Texto(nombre), Fecha(requerida), Fecha(op.fecha)};
  }
  return filas;
}

QList<QVariantList> Proveedores(const OpcionesAct& op) {
  static const QList<const char*> nombres = {"DROGUERÍA INTI S.A.", "CEASS", "LABORATORIOS BAGÓ DE BOLIVIA S.A.",
                                             "DISTRIBUIDORA 'LA ESPAÑOLA'", "IMPORTADORA MÉDICA 100 % NACIONAL"};
  QList<QPair<QString, int>> grupos;  // department and how many suppliers
  // With no department, every code from "0" to "9" gets op.filas suppliers. With one department,
  // that department gets op.filas suppliers and one other department gets 2, so a filter by
  // department has rows to leave out.
  if (op.departamento.isEmpty()) {
    for (int d = 0; d <= 9; ++d) grupos << qMakePair(QString::number(d), op.filas);
  } else {
    grupos << qMakePair(op.departamento, op.filas);
    // The other department is "9", or "1" when the chosen one is itself "9". With op.filas = 3 and
    // department "2", ids 1 to 3 go to "2" and ids 4 to 5 go to "9".
    grupos << qMakePair(op.departamento == QLatin1String("9") ? QStringLiteral("1") : QStringLiteral("9"), 2);
  }
  QList<QVariantList> filas;
  int id = 0;
  for (const auto& [dep, n] : grupos) {
    // id runs on across all groups, so supplier keys, names, addresses, phone numbers and mail
    // addresses never repeat within a file.
    for (int i = 0; i < n; ++i, ++id) {
      filas << QVariantList{id + 1,
                            DePozo(nombres, id),
                            QStringLiteral("Av. Arce Nº %1, zona Sopocachi").arg(1000 + id),
                            QStringLiteral("2-24%1").arg(41000 + id),
                            QStringLiteral("2-24%1").arg(51000 + id),
                            QStringLiteral("ventas%1@proveedor.bo").arg(id + 1),
                            dep};
    }
  }
  return filas;
}

// Numbered rows with ids from `desde`, each with a name from the pool. Every call in this file
// keeps the default 1.
QList<QVariantList> Simples(const QList<const char*>& pozo, int n, int desde = 1) {
  QList<QVariantList> filas;
  for (int i = 0; i < n; ++i) filas << QVariantList{i + desde, DePozo(pozo, i)};
  return filas;
}

QList<QVariantList> Prestaciones(const OpcionesAct& op, int fin, int prg) {
  static const QList<const char*> nombres = {"CONSULTA EXTERNA",           "ATENCIÓN DEL PARTO",
                                             "CONTROL PRENATAL",           "HEMOGRAMA COMPLETO",
                                             "RADIOGRAFÍA DE TÓRAX",       "TRANSFUSIÓN DE SANGRE",
                                             "TRASLADO DE EMERGENCIA",     "CHARLA 'LAVADO DE MANOS'",
                                             "ATENCIÓN DEL NIÑO < 5 AÑOS", "TRATAMIENTO DE NEUMONÍA (100 % SUS)"};
  // qMax keeps the modulus at least 1. Since i stays below op.filas, each service gets group and
  // type i + 1, and those are the ids ConSiglas gives TblGrupos and TblTipos for the same row
  // count.
  const int grupos = qMax(1, op.filas);
  QList<QVariantList> filas;
  for (int i = 0; i < op.filas; ++i) {
    // The cost is text: row 2 gives "20.50". PreSts goes round 1 to 6, PreSbs alternates 0 and 1,
    // and the level goes round 1 to 3.
    filas << QVariantList{CodigoPrestacion(prg, i),
                          1,
                          fin,
                          prg,
                          DePozo(nombres, i),
                          QStringLiteral("%1.50").arg(10 + 5 * i),
                          i % 6 + 1,
                          i % 2,
                          i % grupos + 1,
                          i % grupos + 1,
                          i % 3 + 1};
  }
  return filas;
}

// Relation row i pairs service i with medicine or supply i. It carries the same financing and
// programme as Prestaciones, so each relation points to a generated service and to a supply
// generated with at least as many rows.
QList<QVariantList> Relaciones(const OpcionesAct& op, bool medicamentos, int fin, int prg) {
  QList<QVariantList> filas;
  for (int i = 0; i < op.filas; ++i) {
    filas << QVariantList{CodigoPrestacion(prg, i), medicamentos ? CodigoMedicamento(i) : CodigoInsumo(i), fin, prg};
  }
  return filas;
}

// Rows with ids 1 to n, a name and an acronym. Past the pool, both take the round number, as in
// Programas.
QList<QVariantList> ConSiglas(const QList<std::array<const char*, 2>>& pozo, int n) {
  QList<QVariantList> filas;
  for (int i = 0; i < n; ++i) {
    const auto& p = pozo.at(i % pozo.size());
    QString nombre = Texto(p[0]);
    QString sigla = Texto(p[1]);
    if (i >= pozo.size()) {
      nombre += QStringLiteral(" Nº %1").arg(i / pozo.size() + 1);
      sigla += QString::number(i / pozo.size() + 1);
    }
    filas << QVariantList{i + 1, nombre, sigla};
  }
  return filas;
}

QList<QVariantList> Diagnosticos(int n) {
  static const QList<const char*> nombres = {"DIARREA Y GASTROENTERITIS DE PRESUNTO ORIGEN INFECCIOSO",
                                             "NEUMONÍA, NO ESPECIFICADA",
                                             "INFECCIÓN DE VÍAS URINARIAS, SITIO NO ESPECIFICADO",
                                             "PARTO ÚNICO ESPONTÁNEO",
                                             "DESNUTRICIÓN PROTEICOCALÓRICA MODERADA (NIÑO < 5 AÑOS)",
                                             "PARASITOSIS INTESTINAL, SIN OTRA ESPECIFICACIÓN",
                                             "GASTRITIS, NO ESPECIFICADA",
                                             "RINOFARINGITIS AGUDA 'RESFRIADO COMÚN'",
                                             "TUBERCULOSIS DEL PULMÓN, CONFIRMADA 100 %",
                                             "FIEBRE, NO ESPECIFICADA"};
  QList<QVariantList> filas;
  // The code and the name come from the same row index, so within the first ten rows each code
  // keeps the same name.
  for (int i = 0; i < n; ++i) filas << QVariantList{CodigoDiagnostico(i), DePozo(nombres, i)};
  return filas;
}

// Fixed department rows "0" to "9", the codes that Proveedores also uses for its DepCod.
QList<QVariantList> Departamentos() {
  static const QList<std::array<const char*, 3>> deps = {
      {"0", "OTRO", "OTR"}, {"1", "CHUQUISACA", "CH"}, {"2", "LA PAZ", "LP"}, {"3", "COCHABAMBA", "CB"},
      {"4", "ORURO", "OR"}, {"5", "POTOSÍ", "PT"},     {"6", "TARIJA", "TJ"}, {"7", "SANTA CRUZ", "SC"},
      {"8", "BENI", "BN"},  {"9", "PANDO", "PD"}};
  QList<QVariantList> filas;
  for (const auto& d : deps) filas << QVariantList{Texto(d[0]), Texto(d[1]), Texto(d[2])};
  return filas;
}

QList<QVariantList> Redes(const OpcionesAct& op, const QString& tabla) {
  static const QList<const char*> provincias = {"OROPEZA",           "MURILLO",     "CERCADO",
                                                "SEBASTIÁN PAGADOR", "TOMÁS FRÍAS", "GRAN CHACO",
                                                "ÑUFLO DE CHÁVEZ",   "MARBÁN",      "MANURIPI"};
  static const QList<const char*> municipios = {
      "SUCRE", "EL ALTO", "COCHABAMBA", "SANTIAGO DE HUARI", "POTOSÍ", "YACUIBA", "CONCEPCIÓN", "LORETO", "COBIJA"};
  static const QList<const char*> redes = {"RED URBANA", "RED RURAL 'NORTE'", "RED SUR", "RED AÑAHUAYA",
                                           "RED CORDILLERA"};
  static const QList<const char*> establecimientos = {"CENTRO DE SALUD 'SAN JUAN'", "HOSPITAL DEL NIÑO",
                                                      "PUESTO DE SALUD AÑAHUAYA", "HOSPITAL MATERNO INFANTIL",
                                                      "CENTRO DE SALUD INTEGRAL LAS PALMAS"};
  QList<QVariantList> filas;
  for (int i = 0; i < op.filas; ++i) {
    // The same index i gives the department, province, municipality and network codes in all four
    // tables, so the tables generated with the same op.filas refer to one another.
    const QString dep = QString::number(DepartamentoLugar(i));
    if (tabla == QLatin1String("TblProvincias")) {
      filas << QVariantList{CodigoProvincia(i), dep, DePozo(provincias, i)};
    } else if (tabla == QLatin1String("TblMunicipios")) {
      filas << QVariantList{CodigoMunicipio(i), CodigoProvincia(i), DePozo(municipios, i)};
    } else if (tabla == QLatin1String("TblRedes")) {
      filas << QVariantList{CodigoRed(i), dep, DePozo(redes, i)};
    } else {
      // Establishment code example for row 10: department "2" and the row number i + 1 padded to
      // five digits give "200011". The row also links to municipality "20201" and network "R202".
      // The area alternates URBANA and RURAL, the level goes round 1 to 3, and the type goes round
      // CS, HB, PS.
      filas << QVariantList{QStringLiteral("%1%2").arg(dep).arg(i + 1, 5, 10, QLatin1Char('0')),
                            CodigoMunicipio(i),
                            CodigoRed(i),
                            DePozo(establecimientos, i),
                            i % 2 == 0 ? QStringLiteral("URBANA") : QStringLiteral("RURAL"),
                            i % 3 + 1,
                            i % 3 == 0   ? QStringLiteral("CS")
                            : i % 3 == 1 ? QStringLiteral("HB")
                                         : QStringLiteral("PS")};
    }
  }
  return filas;
}

QList<QVariantList> Equivalencias(int n) {
  static const QList<const char*> empresas = {"LABORATORIOS BAGÓ S.A.", "INTI S.A.", "LAFAR S.A.", "IFARBO S.A.",
                                              "COFAR S.A."};
  static const QList<const char*> marcas = {"DOLORÁN 500", "AMOXIL 'FORTE'", "ASPIRINETA", "SUERO FISIOLÓGICO 0,9 %",
                                            "REHIDRATAL"};
  QList<QVariantList> filas;
  for (int i = 0; i < n; ++i) {
    // Two commercial names for each medicine.
    filas << QVariantList{CodigoMedicamento(i / 2), DePozo(empresas, i),
                          QStringLiteral("NN-%1/2020").arg(i + 1, 5, 10, QLatin1Char('0')), DePozo(marcas, i)};
  }
  return filas;
}

// The answer types the supervision window answers: typed whole numbers (1),
// physical counts (3, a typed quantity of the supply the question names or,
// for "Suministro", of one drawn at random) and choices among the options of
// their own type (above 3).
constexpr int kRespuestaNumero = 1;
// Used by TblPreguntas, which takes these values as RtaTip, and by TblRespuestas, which groups its
// options under types 4 to 6.
constexpr int kRespuestaConteo = 3;
constexpr int kRespuestaSiNo = 4;
constexpr int kRespuestaEstado = 5;
constexpr int kRespuestaPorcentaje = 6;

QList<QVariantList> Supervision(const OpcionesAct& op, const QString& tabla) {
  struct Pregunta {
    const char* texto;
    int respuesta;
  };
  // Each question with the kind of answer it asks for; a count question
  // holds "Suministro" or a supply code, as the window reads it, and never
  // takes a number after it.
  static const QList<Pregunta> preguntas = {
      {"¿La farmacia cuenta con un termómetro ambiental?", kRespuestaSiNo},
      {"Número de recetas con 'diagnóstico' registrado en el mes", kRespuestaNumero},
      {"Suministro", kRespuestaConteo},
      {"Estado de conservación del almacén", kRespuestaEstado},
      {"¿Se registra el kárdex de cada medicamento?", kRespuestaSiNo},
      {"Recetas dispensadas en su totalidad (%)", kRespuestaPorcentaje},
      {"¿Se cumple el sistema PEPS (primero en expirar, primero en salir)?", kRespuestaSiNo},
      {nullptr, kRespuestaConteo},  // the code of a national medicine
  };
  static const QList<const char*> listas = {"TRAZADORES MATERNOS", "SERVICIOS SUS 'CLAVE'", "DIAGNÓSTICOS DEL NIÑO",
                                            "ANTIBIÓTICOS", "SERVICIOS 100 %"};
  // The national layout gives a monitoring list's name 25 characters.
  constexpr int kLargoNombreLista = 25;
  QList<QVariantList> filas;
  if (tabla == QLatin1String("TblPreguntas")) {
    // The periods go round 1, 2, 3, so that every quarter has questions of
    // its own besides the counts, which every quarter asks.
    for (int i = 0; i < op.filas; ++i) {
      // Each question is taken from the 8 in turn. Example: row 15 picks the last entry, a count
      // with no text, so its text is the medicine code CodigoMedicamento(15 / 8 = 1), that is
      // "M0002". Row 10 picks "Suministro" unchanged.
      const Pregunta& p = preguntas.at(i % preguntas.size());
      QString texto;
      if (p.respuesta == kRespuestaConteo)
        texto = p.texto ? Texto(p.texto) : CodigoMedicamento(i / preguntas.size());
      else
        texto = DePozo({p.texto}, i / preguntas.size());
      // Values in column order: code "PTA001" and up, PtaTip 1, PtaOrd i + 1, the text, InsId 1,
      // the answer type, and the period i % 3 + 1.
      filas << QVariantList{
          QStringLiteral("PTA%1").arg(i + 1, 3, 10, QLatin1Char('0')), 1, i + 1, texto, 1, p.respuesta, i % 3 + 1};
    }
  } else if (tabla == QLatin1String("TblRespuestas")) {
    static const QList<std::pair<int, const char*>> opciones = {{kRespuestaSiNo, "Sí"},
                                                                {kRespuestaSiNo, "No"},
                                                                {kRespuestaEstado, "Bueno"},
                                                                {kRespuestaEstado, "Regular"},
                                                                {kRespuestaEstado, "Malo"},
                                                                {kRespuestaPorcentaje, "Menos del 50 %"},
                                                                {kRespuestaPorcentaje, "50 % o más"}};
    int id = 0;
    int tipo = 0;
    for (const auto& [t, texto] : opciones) {
      // Option ids restart at 1 when the type changes. Type 4 gets ids 1 and 2, type 5 gets ids 1
      // to 3, and type 6 gets ids 1 and 2. The list has to stay grouped by type for this to hold.
      id = t == tipo ? id + 1 : 1;
      tipo = t;
      filas << QVariantList{id, t, Texto(texto)};
    }
  } else if (tabla == QLatin1String("TblMonitoreos")) {
    for (int i = 0; i < op.filas; ++i) {
      // Names are cut to kLargoNombreLista so that the number keeps them apart within the 25
      // characters (see DePozo).
      filas << QVariantList{i + 1, i % 3 + 1, DePozo(listas, i, kLargoNombreLista)};
    }
  } else {
    // Each list holds codes of its own kind: supplies, services, diagnoses.
    const int n = qMax(1, op.filas);
    for (int i = 0; i < op.filas; ++i) {
      // i never reaches n here, so row i goes to list i + 1, whose kind goes round medicine,
      // service, diagnosis. The code uses the same index, so it names the row that the other kinds
      // generate at i.
      const int lista = i % n + 1;
      const int tipo = (lista - 1) % 3 + 1;
      const QString cod = tipo == 1 ? CodigoMedicamento(i) : tipo == 2 ? CodigoPrestacion(0, i) : CodigoDiagnostico(i);
      filas << QVariantList{lista, cod};
    }
  }
  return filas;
}

QList<QVariantList> Generar(const OpcionesAct& op, const QString& tabla) {
  // A negative row count becomes 0 for the functions that take n. The others read op.filas, and
  // their loops run zero times when it is negative.
  const int n = qMax(0, op.filas);
  if (tabla == QLatin1String("TblActualizacion")) {
    QString nombre = op.nombre;
    // The default header name is the kind's display name, then the programme number for the
    // programme kind, then the year of op.fecha. An unknown key leaves only the year.
    if (nombre.isEmpty()) {
      const Clase* c = BuscarClase(op.clave);
      nombre = c ? Texto(c->nombre) : QString();
      if (EsPrograma(op.clave)) nombre += QStringLiteral(" %1").arg(op.programa);
      nombre += QStringLiteral(" %1").arg(op.fecha.year());
    }
    // The header is always a single row. op.codigo, when set, replaces the kind's code, so a test
    // can write a header with another code.
    return {
        QVariantList{op.pais, op.codigo.value_or(CodigoCabeceraAct(op.clave, op.programa)), nombre, Fecha(op.fecha)}};
  }
  if (tabla == QLatin1String("TblMovimientos")) return Movimientos();
  if (tabla == QLatin1String("TblFinanciamiento")) {
    return {{1, QStringLiteral("SUS"), QStringLiteral("S")},
            {2, QStringLiteral("PROGRAMAS"), QStringLiteral("P")},
            {3, QStringLiteral("VENTA"), QStringLiteral("V")}};
  }
  if (tabla == QLatin1String("TblProgramas")) return Programas(op);
  if (tabla == QLatin1String("TblActualizaciones")) return ActualizacionesParametros(op);
  if (tabla == QLatin1String("TblCargos")) {
    return Simples({"RESPONSABLE DE FARMACIA", "DIRECTOR(A) DEL ESTABLECIMIENTO", "MÉDICO 'DE PLANTA'", "ENFERMERA(O)",
                    "AUXILIAR DE ENFERMERÍA", "ODONTÓLOGO(A)", "BIOQUÍMICO(A)"},
                   n);
  }
  if (tabla == QLatin1String("TblProfesiones")) {
    return Simples({"MÉDICO CIRUJANO", "LICENCIADA EN ENFERMERÍA", "BIOQUÍMICO FARMACÉUTICO", "ODONTÓLOGO",
                    "TÉCNICO EN FARMACIA", "NUTRICIONISTA - DIETISTA"},
                   n);
  }
  if (tabla == QLatin1String("TblBotiquines")) {
    return ConSiglas({{"BOTIQUÍN COMUNAL AÑAHUAYA", "BAÑ"},
                      {"BOTIQUÍN 'SAN PEDRO'", "BSP"},
                      {"BOTIQUÍN DE LA COMUNIDAD PEÑAS", "BPE"},
                      {"BOTIQUÍN ACHACACHI", "BAC"}},
                     n);
  }
  if (tabla == QLatin1String("TblNiveles")) {
    return {{0, QStringLiteral("Sin Nivel"), QStringLiteral("SN")},
            {1, QStringLiteral("Primer Nivel"), QStringLiteral("1er")},
            {2, QStringLiteral("Segundo Nivel"), QStringLiteral("2do")},
            {3, QStringLiteral("Tercer Nivel"), QStringLiteral("3er")}};
  }
  if (tabla == QLatin1String("TblProveedores")) return Proveedores(op);
  if (tabla == QLatin1String("TblMedicamentos") || tabla == QLatin1String("TblInsumos") ||
      tabla == QLatin1String("TblReactivos")) {
    return Suministros(tabla, n);
  }
  const bool programa = EsPrograma(op.clave);
  // Financing 2 is the "PROGRAMAS" row of TblFinanciamiento and 1 is "SUS". The programme kind
  // writes its services, and their relations, under op.programa; every other kind writes them
  // under programme 0.
  const int fin = programa ? 2 : 1;
  const int prg = programa ? op.programa : 0;
  if (tabla == QLatin1String("TblPrestaciones")) return Prestaciones(op, fin, prg);
  if (tabla == QLatin1String("TblGrupos")) {
    return ConSiglas({{"MATERNO", "MAT"},
                      {"NIÑO-NIÑA < 5 AÑOS", "NIÑ"},
                      {"ADULTO MAYOR", "AM"},
                      {"SALUD SEXUAL Y REPRODUCTIVA", "SSR"},
                      {"ODONTOLOGÍA", "ODO"}},
                     n);
  }
  if (tabla == QLatin1String("TblTipos")) {
    return ConSiglas({{"CONSULTA", "CON"},
                      {"LABORATORIO", "LAB"},
                      {"IMAGENOLOGÍA", "IMG"},
                      {"BANCO DE SANGRE", "BS"},
                      {"TRASLADO", "TRA"},
                      {"PROMOCIÓN 'SALUD'", "PRO"}},
                     n);
  }
  if (tabla == QLatin1String("TblRelPreMed")) return Relaciones(op, true, fin, prg);
  if (tabla == QLatin1String("TblRelPreIns")) return Relaciones(op, false, fin, prg);
  if (tabla == QLatin1String("TblDiagnosticos")) return Diagnosticos(n);
  if (tabla == QLatin1String("TblDepartamentos")) return Departamentos();
  if (tabla == QLatin1String("TblEstablecimientos") || tabla == QLatin1String("TblMunicipios") ||
      tabla == QLatin1String("TblProvincias") || tabla == QLatin1String("TblRedes")) {
    return Redes(op, tabla);
  }
  if (tabla == QLatin1String("TblEquivalencias")) return Equivalencias(n);
  if (tabla == QLatin1String("TblPreguntas") || tabla == QLatin1String("TblRespuestas") ||
      tabla == QLatin1String("TblMonitoreos") || tabla == QLatin1String("TblMonitoreo")) {
    return Supervision(op, tabla);
  }
  // A table name that is not listed gets no rows.
  return {};
}

// Dates become "yyyy-MM-dd" text and date-times become "yyyy-MM-dd HH:mm:ss" text, as they are
// written into the TEXT columns. Any other value passes through unchanged.
QVariant ValorArchivo(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDate) return Fecha(v.toDate());
  if (v.metaType().id() == QMetaType::QDateTime) {
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  return v;
}

// A connection of its own on the file, apart from the program's shared one.
class ConexionArchivo {
 public:
  // A random name per instance keeps each connection apart in Qt's connection registry, both from
  // the program's shared connection and from other instances that are open at the same time.
  explicit ConexionArchivo(const QString& ruta)
      : nombre_(QStringLiteral("generador_act_") + QUuid::createUuid().toString(QUuid::Id128)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    db.setDatabaseName(ruta);
    // The QSQLITE driver creates the file when it is missing, so callers that must not create one
    // check that the file exists first.
    abierta_ = db.open();
  }
  ~ConexionArchivo() {
    {
      // The handle is scoped so that no QSqlDatabase copy is alive when removeDatabase runs; Qt
      // warns when a connection that is still in use is removed.
      QSqlDatabase db = QSqlDatabase::database(nombre_, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(nombre_);
  }
  bool Abierta() const { return abierta_; }
  QSqlDatabase Base() const { return QSqlDatabase::database(nombre_, false); }

 private:
  QString nombre_;
  bool abierta_ = false;
};

// The error text is optional: callers that pass nullptr just get the false or empty result.
void Fallo(QString* error, const QString& texto) {
  if (error) *error = texto;
}

}  // namespace

// Returns -1 for an unknown key. The programme kind returns the programme number itself; every
// other kind returns its fixed header code.
int CodigoCabeceraAct(const QString& clave, int programa) {
  const Clase* c = BuscarClase(clave);
  if (!c) return -1;
  return EsPrograma(clave) ? programa : c->codigo;
}

// Follows the same rule as CodigoCabeceraAct, but with the kind's ActId.
int IdActualizacionAct(const QString& clave, int programa) {
  const Clase* c = BuscarClase(clave);
  if (!c) return -1;
  return EsPrograma(clave) ? programa : c->id;
}

QStringList ClavesAct() {
  QStringList claves;
  for (const auto& c : Clases()) claves << QLatin1String(c.clave);
  return claves;
}

// The header always comes first, then the kind's tables in their listed order. An unknown key
// gives an empty list.
QStringList TablasClaseAct(const QString& clave) {
  const Clase* c = BuscarClase(clave);
  if (!c) return {};
  return QStringList{QStringLiteral("TblActualizacion")} + c->tablas;
}

// Column names in row-value order. The list is empty for a table that is not known.
QStringList ColumnasTablaAct(const QString& tabla) {
  QStringList columnas;
  if (const TablaAct* t = BuscarTabla(tabla)) {
    for (const auto& c : t->columnas) columnas << QLatin1String(c.nombre);
  }
  return columnas;
}

// Rows that the test put in op.filasPropias for this table win over the generated ones, even when
// that list is empty.
QList<QVariantList> FilasGeneradas(const OpcionesAct& op, const QString& tabla) {
  const auto propia = op.filasPropias.constFind(tabla);
  if (propia != op.filasPropias.constEnd()) return propia.value();
  return Generar(op, tabla);
}

// Fills the program's database through InsertarFila, one row at a time, with the same rows a file
// would get.
void InsertarFilasGeneradas(const OpcionesAct& op, const QString& tabla) {
  const QStringList columnas = ColumnasTablaAct(tabla);
  for (const QVariantList& fila : FilasGeneradas(op, tabla)) {
    CamposSql campos;
    // Values are paired with columns by position and stop at the shorter of the two lists. A short
    // row leaves its last columns out of the insert, and any extra values are dropped.
    for (int c = 0; c < columnas.size() && c < fila.size(); ++c) campos.append({columnas.at(c), fila.at(c)});
    InsertarFila(tabla, campos);
  }
}

// A row in the column order of the three supply tables, for tests that build their own rows in
// filasPropias.
QVariantList FilaSuministro(const QString& codigo, const QString& nombre, const QString& forma,
                            const QString& concentracion, const QString& costo, int nivel) {
  return {codigo, nombre, forma, concentracion, costo, nivel};
}

bool EscribirArchivoActualizacion(const QString& ruta, const OpcionesAct& op, QString* error) {
  const Clase* clase = BuscarClase(op.clave);
  if (!clase) {
    Fallo(error, QStringLiteral("Clave de actualización desconocida: %1").arg(op.clave));
    return false;
  }
  // An existing file is removed first so that every CREATE TABLE runs on an empty database; a file
  // that cannot be removed stops the write before anything is opened.
  if (QFile::exists(ruta) && !QFile::remove(ruta)) {
    Fallo(error, QStringLiteral("No se puede reemplazar %1").arg(ruta));
    return false;
  }
  bool correcto = false;
  {
    ConexionArchivo conexion(ruta);
    if (!conexion.Abierta()) {
      Fallo(error, QStringLiteral("No se puede crear %1").arg(ruta));
      return false;
    }
    QSqlDatabase db = conexion.Base();
    try {
      // One transaction for the whole file. A failure anywhere rolls back every table, and the
      // file is then deleted, so a failed write leaves no file.
      db.transaction();
      for (const QString& tabla : TablasClaseAct(op.clave)) {
        // An omitted table is neither created nor filled, so a test can write a file that lacks a
        // table.
        if (op.omitirTablas.contains(tabla)) continue;
        const TablaAct* t = BuscarTabla(tabla);
        const bool sinNivel = !op.columnaNivel && LlevaNivel(tabla);
        QStringList definiciones;
        QStringList nombres;
        for (const auto& c : t->columnas) {
          if (sinNivel && QLatin1String(c.nombre) == QLatin1String("NivCod")) continue;
          definiciones << QStringLiteral("%1 %2").arg(QLatin1String(c.nombre),
                                                      c.entero ? QStringLiteral("INTEGER") : QStringLiteral("TEXT"));
          nombres << QLatin1String(c.nombre);
        }
        EjecutarSqlEn(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla, definiciones.join(QStringLiteral(", "))));
        const QString insercion = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabla, nombres.join(QStringLiteral(", ")),
                                           QStringList(nombres.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // The position of NivCod in the full column list, which is also its position in each
        // generated row; for TblMedicamentos it is 5. Rows keep every value, so this index, not
        // the reduced list, tells which value to skip.
        const int nivel = ColumnasTablaAct(tabla).indexOf(QStringLiteral("NivCod"));
        for (const QVariantList& fila : FilasGeneradas(op, tabla)) {
          QVariantList valores;
          for (int k = 0; k < fila.size(); ++k) {
            if (sinNivel && k == nivel) continue;
            valores << ValorArchivo(fila.at(k));
          }
          while (valores.size() < nombres.size()) valores << QVariant();
          valores = valores.mid(0, nombres.size());
          EjecutarSqlEn(db, insercion, valores);
        }
      }
      // The commit result decides success. A failed commit reports the driver's last error text.
      correcto = db.commit();
      if (!correcto) Fallo(error, db.lastError().text());
    } catch (const ErrorBaseDatos& e) {
      db.rollback();
      Fallo(error, e.Descripcion());
    }
  }
  if (!correcto) QFile::remove(ruta);
  return correcto;
}

bool EjecutarEnArchivo(const QString& ruta, const QString& sql, const QVariantList& valores, QString* error) {
  // Checked first because opening a missing file would create an empty database instead of
  // failing.
  if (!QFile::exists(ruta)) {
    Fallo(error, QStringLiteral("No existe %1").arg(ruta));
    return false;
  }
  ConexionArchivo conexion(ruta);
  if (!conexion.Abierta()) {
    Fallo(error, QStringLiteral("No se puede abrir %1").arg(ruta));
    return false;
  }
  try {
    QVariantList convertidos;
    // Dates and date-times are bound as the same text the writer stores, so a condition on a date
    // column matches the stored value.
    for (const QVariant& v : valores) convertidos << ValorArchivo(v);
    EjecutarSqlEn(conexion.Base(), sql, convertidos);
    return true;
  } catch (const ErrorBaseDatos& e) {
    Fallo(error, e.Descripcion());
    return false;
  }
}

// The options for the standard set of files: kFilasJuegoAct rows per table, and no department, so
// the suppliers are spread over all ten department codes.
OpcionesAct OpcionesJuegoAct(const QString& clave, const QDate& fecha, int programa) {
  OpcionesAct op;
  op.clave = clave;
  op.fecha = fecha;
  op.programa = programa;
  op.filas = kFilasJuegoAct;
  op.departamento.clear();
  return op;
}

// Writes one file per kind, in ClavesAct order, creating the folder when needed. The first failure
// stops the loop and returns an empty list, with the failing path in front of the reason. Files
// written before the failure stay in the folder.
QStringList EscribirJuegoAct(const QString& carpeta, const QDate& fecha, int programa, QString* error) {
  const QDir dir(carpeta);
  if (!dir.exists() && !QDir().mkpath(carpeta)) {
    Fallo(error, QStringLiteral("No se puede crear la carpeta %1").arg(carpeta));
    return {};
  }
  QStringList rutas;
  for (const QString& clave : ClavesAct()) {
    const QString ruta = dir.filePath(NombreArchivoAct(clave, programa));
    QString motivo;
    if (!EscribirArchivoActualizacion(ruta, OpcionesJuegoAct(clave, fecha, programa), &motivo)) {
      Fallo(error, ruta + QStringLiteral(": ") + motivo);
      return {};
    }
    rutas << ruta;
  }
  return rutas;
}

// Returns -1 when the file is missing, cannot be opened or the query fails. The condition is
// appended as written after WHERE, and `valores` are bound to its placeholders.
int ContarFilasArchivoAct(const QString& ruta, const QString& tabla, const QString& condicion,
                          const QVariantList& valores) {
  if (!QFile::exists(ruta)) return -1;
  ConexionArchivo conexion(ruta);
  if (!conexion.Abierta()) return -1;
  try {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabla;
    if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
    QSqlQuery q = EjecutarSqlEn(conexion.Base(), sql, valores);
    return q.next() ? q.value(0).toInt() : -1;
  } catch (const ErrorBaseDatos&) {
    return -1;
  }
}

// Examples: "Diagnosticos.act", and for the programme kind with programme 5,
// "ServiciosPrograma5.act". An unknown key gives an empty name.
QString NombreArchivoAct(const QString& clave, int programa) {
  const Clase* c = BuscarClase(clave);
  if (!c) return QString();
  QString nombre = QLatin1String(c->archivo);
  if (EsPrograma(clave)) nombre += QString::number(programa);
  return nombre + QStringLiteral(".act");
}

}  // namespace apoyo
