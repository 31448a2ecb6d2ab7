/*
 * Produces SQLite files shaped like the data files of older program versions (15 to 18), plus the
 * current one, for testing upgrade code. The current layout is kept as compact text that
 * LeerDiseno parses into tables and typed columns. DisenoVersion then walks that layout backwards
 * through the Hacia* steps, removing and restoring columns and tables. Each sample row is
 * described once, in the columns of every version that holds it, and Inserciones keeps only the
 * columns the chosen layout has. CrearArchivoVersion writes a file of a version from scratch,
 * LlevarAVersion rebuilds an existing file into a version's layout, and FilaEnCadaTabla fills
 * empty tables; all three run their statements through EjecutarSentencias.
 */
#include "apoyo/GeneradorVersiones.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "datos/Conexion.h"

namespace apoyo {

namespace {

// The current layout of the tables as the system specifies them: name,
// then each column with its storage class (I INTEGER, T TEXT, R REAL).
const char* const kDisenoActual = R"(
TblActualizaciones: ActId I, ActNom T, ActFch T, ActAct T
TblAdministrativos: AdmCod T, DepCod T, AdmRed T, AdmMun T, AdmCla T, AdmEst T, AdmDir T, AdmTel T, AdmTip T,
    AdmNiv T, AdmMax T, AdmMin T, AdmUlt T, AdmHra T, AdmCpu T, AdmRam T, AdmWin T, AdmCt1 I, AdmCt2 I,
    AdmCt3 I, AdmCt4 I, AdmCt5 I, ResId I, AdmVer I, AdmVSi T
TblBotiquin: BotId I, BqsId I, RepId I, ObsId I
TblBotiquines: BqsId I, BqsNom T, BqsSgs T, BqsAct I
TblCargos: CarId I, CarNom T
TblClasificacion: ClaId I, SelId I, PreId I, DiaId I, PacId I
TblClasificaciones: ClaId I, ClaTip I, ClaNom T, ClaSgs T
TblCobertura: FinId I, PrgId I, CobNro I, Cobd1 I, Coba1 I, Cobd2 I, Coba2 I, Cobd3 I, Coba3 I
TblCotizacion: CotId I, SelId I, CotCan I, CotCos T
TblCotizaciones: CotId I, FinId I, PrgId I, CotTip T, CotLis T, CotSol T, CotCla T, CotFch T
TblCPP: CPPId I, SelId I, CPPSFP I, CPPCP1 I, CPPCP2 I, CPPCP3 I, CPPCPM I, CPPMED T, CPPCMP I
TblCPPs: CPPId I, PrgId I, CPPNro I, CPPTri T, CPPMax T, CPPMin T, GesId I
TblCPT: CPTId I, SelId I, CPTSFPS I, CPTSFPP I, CPTSFPV I, CPTCS1 I, CPTCS2 I, CPTCS3 I, CPTCPMS I, CPTCP1 I,
    CPTCP2 I, CPTCP3 I, CPTCPMP I, CPTCV1 I, CPTCV2 I, CPTCV3 I, CPTCPMV I, CPTMED T, CPTCMS I, CPTCMP I,
    CPTCMV I
TblCPTs: CPTId I, CPTNro I, CPTTri T, CPTMax T, CPTMin T, GesId I
TblDepartamentos: DepCod T, DepNom T, DepSgs T
TblDiagnostico: DiaCod T, DiaNom T
TblDiagnosticos: DiaId I, DiaCod T, DiaNom T, DiaCos T, DiaCla I, DiaTip I, FinId I, PrgId I, DiaAct I
TblDispensadores: DsrId I, DsrNom T, DsrApe T, DsrApm T, DsrIde T, DepCod T, DsrCel T, DsrCor T, PrfId I,
    CarId I, DsrSts I, DsrAct I
TblDistribucion: DisId I, SelId I, DisCan I, DisCos T
TblDistribuciones: DisId I, FinId I, PrgId I, BqsId I, RepId I, DisRev T, DisFch T, DisObs T
TblEntradas: EntId I, ProId I, RepId I, EntDoc T, ObsId I
TblEquivalencias: MedCod T, EquEmp T, EquReg T, EquNom T
TblErrores: ErrId I, ErrVen T, ErrNom T, ErrTip T, ErrSis T, ErrFch T
TblEstablecimientos: EstCod T, MunCod T, RedCod T, EstNom T, EstAre T, EstNiv I, EstTip T
TblFinanciamiento: FinId I, FinNom T, FinSgs T
TblFOPO: FOPOId I, PreId I, FOPONro I, FOPOCos T, FOPOSum T
TblFOPOs: FOPOId I, FOPONro I, FOPOMes T, GesId I
TblGestion: GesId I, GesNro I, GesDir T, GesFch T, GesAct I, GesMee I, GesMen I, GesIne I, GesInn I,
    GesRee I, GesRen I, GesPre I, GesDia I, GesRes I, GesRep I, GesRev I, GesEnt I, GesPos I, GesNeg I,
    GesDis I, GesPac I, GesAte I
TblGrupos: GruCod I, GruNom T, GruSgs T
TblIMM: IMMId I, SelId I, IMMSMS I, IMMSMP I, IMMSMV I, IMMRMS I, IMMRMP I, IMMRMV I, IMMCMS I, IMMCMP I,
    IMMCMV I, IMMAPS I, IMMAPP I, IMMAPV I, IMMANS I, IMMANP I, IMMANV I
TblIMMs: IMMId I, IMMNro I, IMMMes T, GesId I
TblIMP: IMPId I, SelId I, IMPSM I, IMPRM I, IMPCM I, IMPAP I, IMPAN I
TblIMPs: IMPId I, PrgId I, IMPNro I, IMPMes T, GesId I
TblInsumos: InsCod T, InsNom T, InsFof T, InsCon T, InsCos T, NivCod I
TblInsumosNoe: InsCod T, InsNom T, InsFof T, InsCon T
TblLotes: LotId I, LotNro T, LotVto T, LotCos T, LotAct I, LotGen I, LotNac I
TblMedicamentos: MedCod T, MedNom T, MedFof T, MedCon T, MedCos T, NivCod I
TblMedicamentosNoe: MedCod T, MedNom T, MedFof T, MedCon T
TblModificaciones: ModId I, ModNom T, ModTip T, ModNro I, ModFch T, UsuId I
TblMonitoreo: MonId I, MonCod T
TblMonitoreos: MonId I, MonTip I, MonNom T
TblMovimiento: MovId I, MvsId I, SelId I, FinId I, PrgId I, EntId I, PosId I, SalId I, NegId I, MovEnt I,
    MovPos I, MovSal I, MovNeg I, MovSdo I, MovCos T, MovVal T, LotId I, MovRec I, MovFch T, UsuId I
TblMovimientoBot: MvbId I, MvsId I, SelId I, FinId I, PrgId I, BqsId I, BotId I, SalId I, PosId I, NegId I,
    MvbBot I, MvbSal I, MvbPos I, MvbNeg I, MvbSdo R, MvbCos T, MvbVal T, LotId I, MvbRec I, MvbFch T,
    UsuId I
TblMovimientos: MvsId I, MvsTip T, MvsSgs T, ClaNro I, MvsCla T, NomNro I, MvsNom T
TblMunicipios: MunCod T, ProCod T, MunNom T
TblNegativos: NegId I, NegTip I, RecId I, RepId I, ObsId I
TblNiveles: NivCod I, NivNom T, NivSgs T
TblObservaciones: ObsId I, ObsTxt T
TblPacientes: PacId I, PacAfi T, PacOtr T, PacNom T, PacApe T, PacApm T, PacSex T, PacIde T, DepCod T,
    PacDom T, PacFch T, PacReg T, PacCom T, Segip I, CodMuOr T, CodEsOr T, CodEnt I, PacNac I, PacSts I,
    PacAct I, PacCla I
TblPositivos: PosId I, ProId I, RepId I, PosDoc T, ObsId I
TblPreguntas: PtaCod T, PtaTip I, PtaOrd I, PtaNom T, InsId I, RtaTip I, PtaPer I
TblPrescriptores: PsrId I, PsrNom T, PsrApe T, PsrApm T, PsrIde T, DepCod T, PsrCel T, PsrCor T, PrfId I,
    CarId I, PsrSts I, PsrAct I
TblPrestacion: PreId I, PreCod T, PreNom T, FinId I, PrgId I, PreCla I, PreAct I
TblPrestaciones: PreCod T, FinId I, PrgId I, PreNom T, PreCos T, PreTip I, PreSts I, PreSbs I, GruCod I,
    TipCod I, NivCod I
TblProfesiones: PrfId I, PrfNom T
TblProgramacion: PgsId I, SelId I, PgmCos R, PgmMs1 I, PgmMs2 I, PgmMs3 I, PgmMs4 I, PgmMs5 I, PgmMs6 I,
    PgmMs7 I, PgmMs8 I, PgmMs9 I, PgmMs10 I, PgmMs11 I, PgmMs12 I, PgmCPM I, PgmCon I, PgmInc R, PgmObs T
TblProgramaciones: PgsId I, PgsTip I, FinId I, PrgId I, PgsPer T, PgsPro T, PgsCla T, PgsFch T
TblProgramas: PrgId I, PrgNom T, PrgSgs T, PrgTip I, PrgAct I
TblProveedores: ProId I, ProNom T, ProDir T, ProTel T, ProFax T, ProCor T, ProSts I, ProAct I, ProTip I
TblProvincias: ProCod T, DepCod T, ProNom T
TblReactivos: ReaCod T, ReaNom T, ReaFof T, ReaCon T, ReaCos T, NivCod I
TblReactivosNoe: ReaCod T, ReaNom T, ReaFof T, ReaCon T
TblReceptores: RecId I, RecNom T, RecDir T, RecTel T, RecFax T, RecCor T, RecSts I, RecAct I
TblRedes: RedCod T, DepCod T, RedNom T
TblRelPreIns: PreCod T, InsCod T, FinId I, PrgId I
TblRelPreMed: PreCod T, MedCod T, FinId I, PrgId I
TblRelSalDia: SalId I, DiaId I, RelNue I, RelRep I, RelNro I, RelCos T
TblRelSalPre: SalId I, PreId I, RelNue I, RelRep I, RelNro I, RelCos T
TblRepresentantes: RepId I, RepNom T, RepApe T, RepApm T, RepIde T, DepCod T, RepCel T, RepCor T, PrfId I,
    CarId I, RepSts I, RepAct I
TblResponsables: ResId I, ResNom T, ResApe T, ResApm T, ResIde T, DepCod T, PrfId I, CarId I, ResCel T,
    ResCor T
TblRespuestas: RtaId I, RtaTip I, RtaOpc T
TblRestriccion: RstId I, RstCod I, RstFch T
TblSaldo: SalId I, SelId I, SalSis I, SalFis I, SalCos T
TblSaldos: SalId I, SalTip I, SalNom T, DsrId I, RepId I, SalFch T, SalObs T
TblSalidas: SalId I, SalRre I, SalNro I, SalTip I, FinId I, PrgId I, BqsId I, PacId I, DsrId I, PsrId I,
    RepId I, SalAno I, SalMes I, SalDia I, SalTot T, SalCos T, SalDoc T, ObsId I, SalFch T, SalAte T,
    SalAlt T
TblSeleccion: SelId I, SelTip I, SelCod T, SelNom T, SelFof T, SelCon T, SelCos T, SelPor I, SelSal I,
    SelDis I, SelCla I, SelAct I
TblSupervision: SupId I, PtaCod T, RtaId I, RtaSup T
TblSupervisiones: SupId I, SupNro I, SupTri T, DsrId I, GesId I
TblTipos: TipCod I, TipNom T, TipSgs T
TblUsuarios: UsuId I, UsuNom T, UsuPsw T, UsuBus I, UsuRel I, UsuDsr I, DsrId I, UsuVe1 T, UsuVe2 T,
    UsuVe3 T, UsuVe4 T, UsuVe5 T, UsuVe6 T, UsuVto I, UsuDis I, UsuSdo I, UsuCos I, UsuFch T, UsuAct I
)";

using Diseno = QList<TablaVersion>;

QString Tipo(QChar letra) {
  switch (letra.toLatin1()) {
    case 'I':
      return QStringLiteral("INTEGER");
    case 'R':
      return QStringLiteral("REAL");
    default:
      return QStringLiteral("TEXT");
  }
}

// simplified() turns the line breaks and the indent of continued lines into single spaces, so one
// table may span several lines. Splitting at ':' then gives pieces such as "ActId I, ActNom T,
// ActFch T, ActAct T TblAdministrativos". Each piece holds one table's columns followed by the
// next table's name.
Diseno LeerDiseno() {
  Diseno d;
  const QString texto = QString::fromLatin1(kDisenoActual).simplified();
  // "Tabla: Col T, Col I Tabla: …": each table's name ends with ":".
  const QStringList trozos = texto.split(QLatin1Char(':'));
  // The first piece is only the first table's name, the text before its ':'.
  QString nombre = trozos.value(0).trimmed();
  for (int i = 1; i < trozos.size(); ++i) {
    QStringList columnas = trozos[i].split(QLatin1Char(','));
    QString siguiente;
    // The last piece has no following table, so its last column is kept whole.
    if (i + 1 < trozos.size()) {
      // The last word of this piece is the next table's name.
      QString& ultima = columnas.last();
      // For example, with the entry "ActAct T TblAdministrativos" the cut is at the last space.
      // That gives the next name "TblAdministrativos" and leaves "ActAct T" as the column.
      const int corte = ultima.trimmed().lastIndexOf(QLatin1Char(' '));
      siguiente = ultima.trimmed().mid(corte + 1);
      ultima = ultima.trimmed().left(corte);
    }
    TablaVersion t{nombre, {}};
    for (const QString& c : columnas) {
      // Each column reads "Name Letter". The first character of the letter part picks the type
      // through Tipo.
      const QStringList partes = c.trimmed().split(QLatin1Char(' '));
      t.columnas.append({partes.value(0), Tipo(partes.value(1).at(0))});
    }
    d.append(t);
    // The name cut from this piece becomes the name of the table parsed on the next turn.
    nombre = siguiente;
  }
  return d;
}

// Names compare without case, as SQLite's do. The first match wins, and a missing table gives
// nullptr; Quitar, Poner and Inserciones check for it.
TablaVersion* Buscar(Diseno& d, const QString& tabla) {
  for (TablaVersion& t : d) {
    if (t.nombre.compare(tabla, Qt::CaseInsensitive) == 0) return &t;
  }
  return nullptr;
}

// The const overload reuses the mutable search but hands the result back as const.
const TablaVersion* Buscar(const Diseno& d, const QString& tabla) { return Buscar(const_cast<Diseno&>(d), tabla); }

// Columns a later upgrade adds, taken away.
void Quitar(Diseno& d, const QString& tabla, const QStringList& columnas) {
  // A table an earlier step already removed is skipped without error.
  TablaVersion* t = Buscar(d, tabla);
  if (!t) return;
  for (const QString& c : columnas) {
    // Removes every column of that name, compared without case. A name the table lacks changes
    // nothing.
    t->columnas.removeIf(
        [&](const QPair<QString, QString>& x) { return x.first.compare(c, Qt::CaseInsensitive) == 0; });
  }
}

// Old columns an upgrade drops, put back at the end of the table.
void Poner(Diseno& d, const QString& tabla, const QStringList& columnas, const QString& tipo = "INTEGER") {
  TablaVersion* t = Buscar(d, tabla);
  if (!t) return;
  // Appended after the existing columns, in the order given, all with the same type (INTEGER
  // unless `tipo` says otherwise).
  for (const QString& c : columnas) t->columnas.append({c, tipo});
}

void QuitarTablas(Diseno& d, const QStringList& tablas) {
  for (const QString& tabla : tablas) {
    // Removes each table of the given names, compared without case. Names not present are ignored.
    d.removeIf([&](const TablaVersion& t) { return t.nombre.compare(tabla, Qt::CaseInsensitive) == 0; });
  }
}

// A table of an old layout that an upgrade removes; what it held is no
// longer read, so a key and a name stand for its columns.
void TablaAntigua(Diseno& d, const QString& tabla) { d.append({tabla, {{"Id", "INTEGER"}, {"Nombre", "TEXT"}}}); }

// 18: without the period of the questions and six patient columns.
void Hacia18(Diseno& d) {
  // DisenoVersion runs this first for 15, 16 and 17 as well, since every older layout is reached
  // from 18's.
  Quitar(d, "TblPreguntas", {"PtaPer"});
  Quitar(d, "TblPacientes", {"PacCom", "Segip", "CodMuOr", "CodEsOr", "CodEnt", "PacNac"});
}

// The tables version 18 has and 17 lacks. Because Hacia16 works on 17's result, 16 lacks them too.
const QStringList kTablas17 = {"TblDiagnostico",    "TblCotizaciones",  "TblCotizacion",  "TblPreguntas",
                               "TblRespuestas",     "TblSupervisiones", "TblSupervision", "TblCobertura",
                               "TblMonitoreos",     "TblMonitoreo",     "TblSaldos",      "TblSaldo",
                               "TblDistribuciones", "TblDistribucion"};

// 17 from 18.
void Hacia17(Diseno& d) {
  QuitarTablas(d, kTablas17);
  Quitar(d, "TblDiagnosticos", {"DiaTip", "FinId", "PrgId"});
  // CuaId goes back at the end of TblDiagnosticos, matching the TblCuadernos table restored on the
  // next line.
  Poner(d, "TblDiagnosticos", {"CuaId"});
  // TblCuadernos is not in the current layout, so it exists only in 17 and in 16, which is built
  // from 17.
  d.append({"TblCuadernos", {{"CuaId", "INTEGER"}, {"CuaNom", "TEXT"}}});
  Quitar(d, "TblRelPreMed", {"FinId", "PrgId"});
  Quitar(d, "TblRelPreIns", {"FinId", "PrgId"});
  Quitar(d, "TblSeleccion", {"SelSal", "SelDis"});
  Quitar(d, "TblProveedores", {"ProTip"});
  Quitar(d, "TblProgramaciones", {"PgsTip", "FinId", "PrgId", "PgsPer", "PgsCla"});
  // The programming header loses its later key columns and gets PgsFin, PgsAno and PgsInt back,
  // all as INTEGER.
  Poner(d, "TblProgramaciones", {"PgsFin", "PgsAno", "PgsInt"});
  Quitar(d, "TblAdministrativos", {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"});
  Quitar(d, "TblPrestacion", {"FinId", "PrgId"});
  // The national services list of the older years: one list, without the
  // source and programme of its key and without the later PreSbs.
  Quitar(d, "TblPrestaciones", {"FinId", "PrgId", "PreSbs"});
}

// 16 from 17.
void Hacia16(Diseno& d) {
  // Version 16 is built from 17's result (Hacia18, then Hacia17, then this), so only what 17 still
  // had is taken here.
  QuitarTablas(d, {"TblEquivalencias", "TblErrores", "TblNiveles"});
  Quitar(d, "TblPacientes", {"PacCla"});
  Quitar(d, "TblClasificacion", {"PacId"});
  // NivCod leaves all four catalogues. TblPrestaciones here is the list Hacia17 has already
  // trimmed.
  for (const QString& t : QStringList{"TblPrestaciones", "TblMedicamentos", "TblInsumos", "TblReactivos"}) {
    Quitar(d, t, {"NivCod"});
  }
  Quitar(d, "TblUsuarios", {"UsuVto", "UsuDis", "UsuSdo", "UsuCos"});
  Quitar(d, "TblAdministrativos", {"AdmCpu", "AdmRam", "AdmWin"});
}

// 15 from 18 (not from 16: its upgrade's lists are its own).
void Hacia15(Diseno& d) {
  // Hacia15 starts again from 18's layout and lists everything itself. Some names removed here
  // come back below as old tables, for example TblClasificacion, TblCotizacion and
  // TblCotizaciones.
  QuitarTablas(d, {"TblGrupos",         "TblTipos",           "TblEstablecimientos",
                   "TblMunicipios",     "TblProvincias",      "TblRedes",
                   "TblDepartamentos",  "TblClasificaciones", "TblClasificacion",
                   "TblModificaciones", "TblEquivalencias",   "TblErrores",
                   "TblNiveles",        "TblDiagnostico",     "TblPreguntas",
                   "TblRespuestas",     "TblSupervisiones",   "TblSupervision",
                   "TblCobertura",      "TblMonitoreos",      "TblMonitoreo",
                   "TblSaldos",         "TblSaldo",           "TblDistribuciones",
                   "TblDistribucion",   "TblProfesiones",     "TblActualizaciones",
                   "TblCotizaciones",   "TblCotizacion"});
  for (const QString& t :
       QStringList{"TblClasificacion",  "TblAccesos",     "TblServicios",    "TblRETO",        "TblRETOs",
                   "TblRelPreRea",      "TblRelSelCla",   "TblRelPreEsp",    "TblRelPreNiv",   "TblRelSalSer",
                   "TblEspecialidad",   "TblNivel",       "TblInventario",   "TblInventarios", "TblAdjudicacion",
                   "TblAdjudicaciones", "TblComparativo", "TblComparativos", "TblCotizacion",  "TblCotizaciones",
                   "TblPresentaciones", "TblProduccion",  "TblProducciones"}) {
    // Each old table gets TablaAntigua's Id and Nombre columns. FilasMuestra writes one row into
    // each of these same names, for version 15 only.
    TablaAntigua(d, t);
  }
  // TblSedes exists only in 15; FilasMuestra fills it for that version alone.
  d.append({"TblSedes", {{"SedId", "INTEGER"}, {"SedNom", "TEXT"}}});
  Quitar(d, "TblProgramacion", {"PgmObs"});
  Poner(d, "TblProgramacion", {"ObsId"});
  Quitar(d, "TblMovimientoBot", {"BqsId"});
  // GesREs: one name with GesRes for Jet, dropped and added anew.
  Quitar(d, "TblGestion",
         {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen", "GesPre", "GesRes", "GesRep", "GesRev", "GesEnt",
          "GesPos", "GesNeg", "GesDis", "GesAte", "GesAct"});
  // The old 15 columns go at the end as INTEGER, GesREs among them. FilasMuestra writes that
  // column as GesRes, and the case-blind match in Inserciones still finds it.
  Poner(d, "TblGestion",
        {"GesREs", "GesMEs", "GesMNo", "GesIEs", "GesINo", "GesRNo", "GesPrs", "GesPrp", "GesRRS", "GesRRP", "GesRRV",
         "GesIMM", "GesIMP", "GesCPT", "GesCPP", "GesFPO", "GesRTO", "GesSts", "UsuId"});
  Quitar(d, "TblAdministrativos",
         {"DepCod", "AdmCla", "AdmNiv", "AdmUlt", "AdmHra", "AdmCpu", "AdmRam", "AdmWin", "AdmCt1", "AdmCt2", "AdmCt3",
          "AdmCt4", "AdmCt5"});
  // TblAdministrativos gets its two INTEGER columns here and its five TEXT date columns on the
  // next line, each Poner call with its own type.
  Poner(d, "TblAdministrativos", {"SedId", "NivCod"});
  Poner(d, "TblAdministrativos", {"AdmFMe", "AdmFIn", "AdmFRe", "AdmFPr", "AdmFPa"}, "TEXT");
  Quitar(d, "TblResponsables", {"ResApm", "DepCod", "PrfId", "ResCel", "ResCor"});
  Poner(d, "TblResponsables", {"SedId"});
  // Prescribers and dispensers share one shape, so the prefix builds the same list for both. For
  // example, "Psr" removes PsrApm, PsrCel, PsrCor, PsrSts and PsrAct, plus DepCod and PrfId.
  for (const QString& p : QStringList{"Psr", "Dsr"}) {
    const QString t = p == "Psr" ? "TblPrescriptores" : "TblDispensadores";
    Quitar(d, t, {p + "Apm", "DepCod", "PrfId", p + "Cel", p + "Cor", p + "Sts", p + "Act"});
    Poner(d, t, {"SedId"});
  }
  // RepIde and RepCel: old columns of these names, dropped and added anew.
  Quitar(d, "TblRepresentantes", {"RepApm", "DepCod", "PrfId", "RepCor", "RepSts", "RepAct"});
  Poner(d, "TblRepresentantes", {"SedId"});
  Poner(d, "TblRepresentantes", {"RepTel"}, "TEXT");
  // UsuBus: an old column of that name, dropped and added anew.
  Quitar(d, "TblUsuarios",
         {"UsuRel", "UsuDsr", "UsuVe1", "UsuVe2", "UsuVe3", "UsuVe4", "UsuVe5", "UsuVe6", "UsuAct", "UsuVto", "UsuDis",
          "UsuSdo", "UsuCos"});
  // Patients in 15 have no PacApm; the version-15 sample rows keep both surnames in PacApe
  // instead.
  Quitar(d, "TblPacientes", {"PacApm", "DepCod", "PacReg", "PacSts", "PacAct", "PacCla"});
  Poner(d, "TblPacientes", {"SedId"});
  // These four are the columns Salida fills from its class and number arguments and from the date;
  // version 15 lacks them.
  Quitar(d, "TblSalidas", {"SalRre", "SalNro", "SalAte", "SalAlt"});
  // TblPrestaciones is replaced whole rather than trimmed. Version 15's list has PreOtr, none of
  // the later key columns, and its columns in this order.
  QuitarTablas(d, {"TblPrestaciones"});
  d.append({"TblPrestaciones",
            {{"PreCod", "TEXT"},
             {"PreNom", "TEXT"},
             {"PreCos", "TEXT"},
             {"PreTip", "INTEGER"},
             {"PreSts", "INTEGER"},
             {"PreOtr", "INTEGER"}}});
  // Both relation tables lose source and programme, and gain RelCan as INTEGER and RelPor as REAL.
  for (const QString& t : QStringList{"TblRelPreMed", "TblRelPreIns"}) {
    Quitar(d, t, {"FinId", "PrgId"});
    Poner(d, t, {"RelCan"});
    Poner(d, t, {"RelPor"}, "REAL");
  }
  Quitar(d, "TblSeleccion", {"SelCla", "SelAct", "SelSal", "SelDis"});
  // SelSts is the status column that the base and sample rows fill, and that 15's selection has.
  Poner(d, "TblSeleccion", {"SelSts"});
  Quitar(d, "TblPrestacion", {"FinId", "PrgId", "PreCla", "PreAct"});
  Poner(d, "TblPrestacion", {"PreTip", "PreOtr", "PreSts"});
  Quitar(d, "TblProgramas", {"PrgAct", "PrgTip"});
  Poner(d, "TblProgramas", {"PreTip"});
  Poner(d, "TblProgramas", {"PrgCod", "PrgFch"}, "TEXT");
  Quitar(d, "TblDiagnosticos", {"DiaCod", "DiaTip", "FinId", "PrgId", "DiaCos", "DiaCla", "DiaAct"});
  Quitar(d, "TblLotes", {"LotAct"});
  Poner(d, "TblLotes", {"LotSts"});
  Quitar(d, "TblRelSalDia", {"RelNue", "RelRep", "RelNro", "RelCos"});
  Quitar(d, "TblProveedores", {"ProCor", "ProSts", "ProAct", "ProTip"});
  Poner(d, "TblProveedores", {"ProEma"}, "TEXT");
  Quitar(d, "TblReceptores", {"RecCor", "RecSts", "RecAct"});
  Poner(d, "TblReceptores", {"RecEma"}, "TEXT");
  Quitar(d, "TblBotiquines", {"BqsAct"});
  Quitar(d, "TblProgramaciones", {"PgsTip", "FinId", "PrgId", "PgsPer", "PgsCla"});
  // This is the same trim as in Hacia17, but UsuId comes back ahead of PgsFin, PgsAno and PgsInt.
  Poner(d, "TblProgramaciones", {"UsuId", "PgsFin", "PgsAno", "PgsInt"});
  Poner(d, "TblRestriccion", {"UsuId"});
  // For each prefix p, the header table "Tbl<p>s" gets <p>Ini, <p>Fin and <p>Fch as TEXT, and then
  // UsuId. For example, "IMM" changes TblIMMs.
  for (const QString& p : QStringList{"CPP", "CPT", "IMM", "IMP"}) {
    Poner(d, "Tbl" + p + "s", {p + "Ini", p + "Fin", p + "Fch"}, "TEXT");
    Poner(d, "Tbl" + p + "s", {"UsuId"});
  }
  Poner(d, "TblFOPOs", {"FOPOFch"}, "TEXT");
  Poner(d, "TblFOPOs", {"UsuId"});
  // NivCod also leaves the three catalogues in 15. TblPrestaciones needs no entry here, since it
  // was rebuilt above without NivCod.
  for (const QString& t : QStringList{"TblMedicamentos", "TblInsumos", "TblReactivos"}) Quitar(d, t, {"NivCod"});
}

// ---- Rows ----------------------------------------------------------------------------------

// A row as every version that holds it would have it: its columns and, in
// the same order, its values as SQL literals; the columns its version's
// table lacks are left out. Written for versions `desde` to `hasta` only.
struct Fila {
  // Table name, matched without case against the layout.
  QString tabla;
  // Comma-separated column names; the i-th name pairs with the i-th value that PartirValores
  // returns.
  QString columnas;
  // SQL literals in the same order as the columns, for example "1, 'A1', '10,50'". Commas inside
  // quotes belong to the value.
  QString valores;
  // desde and hasta are inclusive. The default, 15 to 18, writes the row for every older layout,
  // while version 1 (below 15) gets none.
  int desde = 15;
  int hasta = 18;
};

// The values of a row, split at the commas outside quotes.
QStringList PartirValores(const QString& valores) {
  QStringList partes;
  QString actual;
  bool comillas = false;
  // The quote state flips on every apostrophe, so a doubled '' inside a literal flips twice and
  // leaves the state unchanged. For example, "1, '4, ', NULL" splits into 1, '4, ' and NULL.
  // Pieces are trimmed and keep their quotes.
  for (const QChar c : valores) {
    if (c == QLatin1Char('\'')) comillas = !comillas;
    if (c == QLatin1Char(',') && !comillas) {
      partes << actual.trimmed();
      actual.clear();
    } else {
      actual += c;
    }
  }
  // The text after the last comma becomes the final value, so even an empty input gives one empty
  // piece.
  partes << actual.trimmed();
  return partes;
}

// For each row in range whose table the layout has, keeps only the column/value pairs whose column
// the table has, and writes one INSERT. For example, under 18 the Establecimiento row loses SedId,
// NivCod and the AdmF dates, since today's TblAdministrativos lacks them.
QStringList Inserciones(const Diseno& d, int version, const QList<Fila>& filas) {
  QStringList s;
  for (const Fila& f : filas) {
    // Rows outside their version range are skipped entirely.
    if (version < f.desde || version > f.hasta) continue;
    const TablaVersion* t = Buscar(d, f.tabla);
    // A row for a table this layout lacks, such as TblCuadernos under 18, writes nothing.
    if (!t) continue;
    const QStringList nombres = f.columnas.split(QLatin1Char(','));
    const QStringList valores = PartirValores(f.valores);
    QStringList columnas;
    QStringList escritos;
    for (int i = 0; i < nombres.size(); ++i) {
      const QString nombre = nombres[i].trimmed();
      const bool tiene = std::any_of(t->columnas.cbegin(), t->columnas.cend(), [&](const QPair<QString, QString>& c) {
        return c.first.compare(nombre, Qt::CaseInsensitive) == 0;
      });
      if (!tiene) continue;
      columnas << nombre;
      // A column listed without a matching value gets NULL.
      escritos << valores.value(i, QStringLiteral("NULL"));
    }
    // A row with no column left in this layout writes nothing, rather than an empty INSERT.
    if (columnas.isEmpty()) continue;
    // The table name comes from the layout, keeping its spelling; the column names come from the
    // row.
    s << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(t->nombre, columnas.join(QStringLiteral(", ")), escritos.join(QStringLiteral(", ")));
  }
  return s;
}

// The facility row of a file of data version `version`, as the program of
// that time stamped it.
Fila Establecimiento(int version) {
  // One row naming the columns of every version, which Inserciones narrows to each layout. arg
  // replaces each %1, so AdmVer is the version number and AdmVSi is "0.<version>.0"; for example,
  // 16 gives 16 and "0.16.0".
  return {"TblAdministrativos",
          "AdmCod, DepCod, AdmRed, AdmMun, AdmCla, AdmEst, AdmDir, AdmTel, AdmTip, AdmNiv, AdmMax, AdmMin, AdmUlt, "
          "AdmCpu, AdmRam, AdmWin, AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5, ResId, AdmVer, AdmVSi, SedId, NivCod, "
          "AdmFMe, AdmFIn, AdmFRe, AdmFPr, AdmFPa",
          QStringLiteral("'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '4.5', '1.5', '2014-12-31 18:00:00', "
                         "'0', '0', '0', 0, 1, 0, 0, 0, 0, %1, '0.%1.0', 0, 0, "
                         "'2009-04-01', '2009-04-01', '2009-04-01', '2009-10-01', '2009-04-01'")
              .arg(version)};
}

// The placeholder rows of key 0 that every file of the system holds, and
// the three financing sources. The old status columns (SelSts, LotSts, …)
// say what the new flags say: false is active.
const QList<Fila>& FilasBase() {
  // Built once and shared. Rows name columns of several versions together, for example
  // TblSeleccion with both SelAct and SelSts, and TblLotes with both LotAct and LotSts. Each
  // layout keeps only the columns it has.
  static const QList<Fila> filas{
      {"TblUsuarios",
       "UsuId, UsuNom, UsuPsw, UsuBus, UsuRel, UsuDsr, DsrId, UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6, "
       "UsuVto, UsuDis, UsuSdo, UsuCos, UsuFch, UsuAct",
       "0, 'TALVO', '', 1, 0, 0, 0, '0', '0', '0', '0', '0', '0', 1, 1, 1, 1, '2013-01-02', 1"},
      {"TblRestriccion", "RstId, RstCod, RstFch, UsuId", "0, 0, '2013-01-02', 0"},
      {"TblFinanciamiento", "FinId, FinNom, FinSgs", "1, 'S', 'S'"},
      {"TblFinanciamiento", "FinId, FinNom, FinSgs", "2, 'P', 'P'"},
      {"TblFinanciamiento", "FinId, FinNom, FinSgs", "3, 'V', 'V'"},
      {"TblNiveles", "NivCod, NivNom, NivSgs", "0, 'Sin Nivel', 'SN'"},
      {"TblDepartamentos", "DepCod, DepNom, DepSgs", "'0', 'OTRO', 'OTR'"},
      {"TblProfesiones", "PrfId, PrfNom", "0, 'OTRO'"},
      {"TblProgramas", "PrgId, PrgNom, PrgSgs, PrgTip, PrgAct, PreTip, PrgCod, PrgFch",
       "0, 'Sin Programa', 'SP', 0, 0, 0, '0', '2000-01-01'"},
      {"TblBotiquines", "BqsId, BqsNom, BqsSgs, BqsAct", "0, 'Sin Botiquín', 'SB', 0"},
      {"TblSeleccion",
       "SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, "
       "SelAct, SelSts",
       "0, 0, '0', 'Sin', 'Suministro', 'Definido', '0', 10, 0, 0, 0, 0, 1"},
      {"TblPrestacion", "PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct, PreTip, PreOtr, PreSts",
       "0, '0', 'Sin Servicio', 0, 0, 0, 1, 0, 0, 0"},
      {"TblDiagnosticos", "DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct",
       "0, '0', 'Sin Diagnóstico', '0', 0, 0, 3, 0, 1"},
      {"TblPacientes",
       "PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, PacFch, "
       "PacReg, PacSts, PacAct, PacCla, SedId",
       "0, '0', '0', 'Sin', 'Paciente', 'Definido', 'M', '0', '0', '0', '2000-01-01', '2008-01-01', 1, 1, 0, 0"},
      {"TblPrescriptores",
       "PsrId, PsrNom, PsrApe, PsrApm, PsrIde, DepCod, PsrCel, PsrCor, PrfId, CarId, PsrSts, "
       "PsrAct, SedId",
       "0, 'Sin', 'Prescriptor', 'Definido', '0', '0', '0', '0', 0, 0, 1, 1, 0"},
      {"TblDispensadores",
       "DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, DsrCel, DsrCor, PrfId, CarId, DsrSts, "
       "DsrAct, SedId",
       "0, 'Sin', 'Dispensador', 'Definido', '0', '0', '0', '0', 0, 0, 1, 1, 0"},
      {"TblRepresentantes",
       "RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, CarId, RepSts, "
       "RepAct, SedId, RepTel",
       "0, 'Sin', 'Representante', 'Definido', '0', '0', '0', '0', 0, 0, 1, 1, 0, '0'"},
      {"TblProveedores", "ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip, ProEma",
       "0, 'Sin Proveedor', '0', '0', '0', '0', 1, 1, 0, '0'"},
      {"TblReceptores", "RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct, RecEma",
       "0, 'Sin Receptor', '0', '0', '0', '0', 1, 1, '0'"},
      {"TblObservaciones", "ObsId, ObsTxt", "0, '0'"},
      {"TblLotes", "LotId, LotNro, LotVto, LotCos, LotAct, LotSts, LotGen, LotNac",
       "0, '0', '2000-01-31', '0', 0, 1, 0, 0"},
  };
  return filas;
}

// A row of the lots' ledger: the quantity in `columna`, the document's key
// in `documento`.
Fila Movimiento(int id, int suministro, int lote, const QString& columna, int cantidad, const QString& fecha,
                const QString& documento) {
  // The eight quantity and document columns start at '0'. The quantity goes into `columna` and key
  // 1 into `documento`, and both names must be among these eight. For example, Movimiento(2, 1, 1,
  // "MovSal", 5, …, "SalId") gives MovSal 5 and SalId 1, with the rest 0.
  QStringList columnas{"MovEnt", "MovPos", "MovSal", "MovNeg", "EntId", "PosId", "SalId", "NegId"};
  QStringList valores(columnas.size(), QStringLiteral("0"));
  valores[columnas.indexOf(columna)] = QString::number(cantidad);
  valores[columnas.indexOf(documento)] = QStringLiteral("1");
  // The cost '10,50' is a quoted literal with a decimal comma, which PartirValores keeps as one
  // value.
  return {"TblMovimiento",
          "MovId, MvsId, SelId, FinId, PrgId, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId, " +
              columnas.join(QStringLiteral(", ")),
          QStringLiteral("%1, 1, %2, 1, 0, 0, '10,50', '0', %3, 0, '%4', 1, ")
                  .arg(id)
                  .arg(suministro)
                  .arg(lote)
                  .arg(fecha) +
              valores.join(QStringLiteral(", "))};
}

// A row of the kits' ledger: kit 1, supply 1, lot 1.
Fila MovimientoBotiquin(int id, const QString& columna, int cantidad, const QString& fecha) {
  // Same pattern over the kit ledger's four quantity columns; `columna` must be one of them.
  const QStringList columnas{"MvbBot", "MvbSal", "MvbPos", "MvbNeg"};
  QStringList valores(columnas.size(), QStringLiteral("0"));
  valores[columnas.indexOf(columna)] = QString::number(cantidad);
  // Every document key is 0. BqsId is left out for version 15, whose TblMovimientoBot lacks it.
  return {"TblMovimientoBot",
          "MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, SalId, PosId, NegId, MvbSdo, MvbCos, MvbVal, LotId, "
          "MvbRec, MvbFch, UsuId, " +
              columnas.join(QStringLiteral(", ")),
          QStringLiteral("%1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, '10,50', '0', 1, 0, '%2', 1, ").arg(id).arg(fecha) +
              valores.join(QStringLiteral(", "))};
}

// An output document: its old kind, patient and date, and the kind and
// number its version-15 upgrade gives it, as the later versions hold them.
Fila Salida(int id, int tipo, int paciente, const QString& fecha, int clase, int numero) {
  // The date appears three times (SalFch, SalAte, SalAlt), and SalDoc is "D-<id>". For example,
  // Salida(4, 3, 2, "2014-04-04", 5, 1) gives SalTip 3, PacId 2, SalRre 5 and SalNro 1.
  return {"TblSalidas",
          "SalId, SalTip, PacId, SalFch, SalRre, SalNro, SalAte, SalAlt, FinId, PrgId, BqsId, DsrId, PsrId, RepId, "
          "SalAno, SalMes, SalDia, SalTot, SalCos, SalDoc, ObsId",
          QStringLiteral("%1, %2, %3, '%4', %5, %6, '%4', '%4', 1, 0, 0, 1, 1, 0, 2014, 1, 1, '0', '0', 'D-%1', 0")
              .arg(id)
              .arg(tipo)
              .arg(paciente)
              .arg(fecha)
              .arg(clase)
              .arg(numero)};
}

// Most rows use the default 15 to 18 range. People, patients and users appear twice: once in 15's
// shape (one surname column, SedId), limited to 15, and once in the later shape from 16 on, where
// hasta stays 18. The second TblProgramaciones row writes PgsAno as NULL and PgsPer as '4, ',
// whose quoted comma PartirValores keeps.
QList<Fila> FilasMuestra() {
  QList<Fila> f{
      // The working years: 2013 closed, 2014 open, by GesAct or by the old
      // status (false: open), with old counts in a version-15 file (GesRes
      // stands for the old GesREs there).
      {"TblGestion",
       "GesId, GesNro, GesDir, GesFch, GesAct, GesSts, GesMEs, GesRNo, GesRRS, GesRes, GesDia, GesPac, UsuId",
       "1, 2013, '\\bdTalvo_2013.mdb', '2013-01-02', 0, 1, 4, 5, 6, 99, 2, 3, 1"},
      {"TblGestion",
       "GesId, GesNro, GesDir, GesFch, GesAct, GesSts, GesMEs, GesRNo, GesRRS, GesRes, GesDia, GesPac, UsuId",
       "2, 2014, '0', '2014-01-02', 1, 0, 10, 11, 12, 98, 2, 3, 1"},
      {"TblIMMs", "IMMId, IMMNro, IMMMes, GesId, IMMIni, IMMFin, IMMFch, UsuId",
       "1, 12, 'DICIEMBRE', 2, '2014-12-01', '2014-12-31', '2015-01-05', 1"},
      {"TblFOPOs", "FOPOId, FOPONro, FOPOMes, GesId, FOPOFch, UsuId", "1, 12, 'DICIEMBRE', 2, '2015-01-05', 1"},
      {"TblCPTs", "CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId, CPTIni, CPTFin, CPTFch, UsuId",
       "1, 4, 'CUARTO', '4.5', '1.5', 2, '2014-10-01', '2014-12-31', '2015-01-05', 1"},
      {"TblCPPs", "CPPId, PrgId, CPPNro, CPPTri, CPPMax, CPPMin, GesId, CPPIni, CPPFin, CPPFch, UsuId",
       "1, 3, 4, 'CUARTO', '4.5', '1.5', 2, '2014-10-01', '2014-12-31', '2015-01-05', 1"},
      {"TblIMPs", "IMPId, PrgId, IMPNro, IMPMes, GesId, IMPIni, IMPFin, IMPFch, UsuId",
       "1, 3, 12, 'DICIEMBRE', 2, '2014-12-01', '2014-12-31', '2015-01-05', 1"},
      {"TblRestriccion", "RstId, RstCod, RstFch, UsuId", "1, 9, '2014-01-02', 1"},
      // Catalogues, the selection and the services.
      {"TblMedicamentos", "MedCod, MedNom, MedFof, MedCon, MedCos, NivCod",
       "'M1', 'PARACETAMOL', 'TAB', '500 mg', '0.2', 0"},
      {"TblInsumos", "InsCod, InsNom, InsFof, InsCon, InsCos, NivCod", "'I1', 'JERINGA', 'UNIDAD', '5 ml', '0.5', 0"},
      {"TblReactivos", "ReaCod, ReaNom, ReaFof, ReaCon, ReaCos, NivCod",
       "'R1', 'GLUCOSA', 'FRASCO', '100 ml', '20', 0"},
      {"TblSeleccion",
       "SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct, SelSts",
       "1, 1, 'M1', 'PARACETAMOL', 'TAB', '500 mg', '10,50', 10, 0, 0, 0, 1, 0"},
      {"TblSeleccion",
       "SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct, SelSts",
       "2, 2, 'I1', 'JERINGA', 'UNIDAD', '5 ml', '3.2', 10, 0, 0, 0, 0, 1"},
      {"TblPrestaciones",
       "PreCod, FinId, PrgId, PreNom, PreCos, PreTip, PreSts, PreSbs, GruCod, TipCod, NivCod, PreOtr",
       "'A01', 1, 0, 'CONSULTA', '10', 1, 1, 0, 0, 0, 0, 0"},
      {"TblPrestacion", "PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct, PreTip, PreOtr, PreSts",
       "1, 'A01', 'CONSULTA', 1, 0, 0, 1, 1, 0, 0"},
      {"TblRelPreMed", "PreCod, MedCod, FinId, PrgId, RelCan, RelPor", "'A01', 'M1', 1, 0, 1, 0.5"},
      {"TblRelPreIns", "PreCod, InsCod, FinId, PrgId, RelCan, RelPor", "'A01', 'I1', 1, 0, 2, 0.5"},
      {"TblProgramas", "PrgId, PrgNom, PrgSgs, PrgTip, PrgAct, PreTip, PrgCod, PrgFch",
       "3, 'TUBERCULOSIS', 'TB', 1, 1, 0, 'TB', '2010-01-01'"},
      {"TblDiagnosticos", "DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct, CuaId",
       "1, 'J11', 'GRIPE', '0', 3, 1, 0, 0, 1, 2"},
      {"TblCuadernos", "CuaId, CuaNom", "2, 'CUADERNO 2'"},
      {"TblClasificacion", "ClaId, SelId, PreId, DiaId, PacId", "1, 1, 0, 0, 0", 16},
      {"TblProveedores", "ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip, ProEma",
       "1, 'PROV', '0', '0', '0', 'prov@correo', 0, 1, 1, 'prov@correo'"},
      {"TblReceptores", "RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct, RecEma",
       "1, 'REC', '0', '0', '0', 'rec@correo', 0, 1, 'rec@correo'"},
      {"TblProgramaciones",
       "PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch, UsuId, PgsFin, PgsAno, PgsInt",
       "1, 1, 1, 0, '3, 2014', '7', '7', '2014-06-01', 1, 1, 2014, 3"},
      {"TblProgramaciones",
       "PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch, UsuId, PgsFin, PgsAno, PgsInt",
       "2, 1, 1, 0, '4, ', '8', '8', '2014-07-01', 1, 1, NULL, 4"},
      {"TblProgramacion", "PgsId, SelId, PgmCos, PgmCPM, PgmCon, PgmInc, PgmObs, ObsId", "1, 1, 10.5, 1, 1, 0, '0', 0"},
      // The lots and both ledgers.
      {"TblLotes", "LotId, LotNro, LotVto, LotCos, LotAct, LotSts, LotGen, LotNac",
       "1, 'A1', '2016-02-15', '10,50', 0, 1, 1, 0"},
      {"TblLotes", "LotId, LotNro, LotVto, LotCos, LotAct, LotSts, LotGen, LotNac",
       "2, 'B2', '2016-04-10', '3.2', 1, 0, 0, 1"},
      {"TblLotes", "LotId, LotNro, LotVto, LotCos, LotAct, LotSts, LotGen, LotNac",
       "3, 'C3', '2016-12-03', '1', 1, 0, 0, 0"},
      {"TblEntradas", "EntId, ProId, RepId, EntDoc, ObsId", "1, 1, 0, 'F-1', 0"},
      {"TblNegativos", "NegId, NegTip, RecId, RepId, ObsId", "1, 1, 1, 0, 0"},
      Movimiento(1, 1, 1, "MovEnt", 10, "2014-01-10", "EntId"),
      Movimiento(2, 1, 1, "MovSal", 5, "2014-02-03", "SalId"),
      Movimiento(3, 2, 2, "MovEnt", 8, "2014-01-10", "EntId"),
      Movimiento(4, 2, 2, "MovNeg", 8, "2014-03-01", "NegId"),
      {"TblBotiquines", "BqsId, BqsNom, BqsSgs, BqsAct", "1, 'KIT NORTE', 'KN', 1"},
      {"TblBotiquin", "BotId, BqsId, RepId, ObsId", "1, 1, 0, 0"},
      MovimientoBotiquin(1, "MvbBot", 3, "2014-02-01"),
      MovimientoBotiquin(2, "MvbSal", 1, "2014-02-10"),
      // Output documents, with their services and diagnoses.
      Salida(1, 1, 0, "2014-01-02", 1, 1),
      Salida(7, 1, 1, "2014-07-01", 1, 3),
      Salida(3, 2, 1, "2014-03-05", 1, 2),
      Salida(4, 3, 2, "2014-04-04", 5, 1),
      Salida(5, 0, 2, "2014-05-05", 0, 0),
      Salida(6, 8, 2, "2014-06-06", 0, 0),
      Salida(8, 3, 2, "2014-08-08", 5, 2),
      {"TblRelSalPre", "SalId, PreId, RelNue, RelRep, RelNro, RelCos", "1, 1, 1, 0, 1, '10,50'"},
      {"TblRelSalPre", "SalId, PreId, RelNue, RelRep, RelNro, RelCos", "3, 1, 1, 0, 1, '12.5'"},
      {"TblRelSalPre", "SalId, PreId, RelNue, RelRep, RelNro, RelCos", "7, 1, 1, 0, 1, '5'"},
      {"TblRelSalDia", "SalId, DiaId, RelNue, RelRep, RelNro, RelCos", "1, 1, 1, 0, 1, '0'"},
      // People: both surnames in one column and a seat up to version 15.
      {"TblResponsables", "ResId, ResNom, ResApe, ResIde, CarId, SedId", "1, 'ANA', 'ROJAS VACA', '0', 0, 4", 15, 15},
      {"TblResponsables", "ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, ResCor",
       "1, 'ANA', 'ROJAS', 'VACA', '0', '1', 0, 0, '0', '0'", 16},
      {"TblPrescriptores", "PsrId, PsrNom, PsrApe, PsrIde, CarId, SedId", "1, 'LUIS', 'DE LA CRUZ', '0', 0, 12", 15,
       15},
      {"TblDispensadores", "DsrId, DsrNom, DsrApe, DsrIde, CarId, SedId", "1, 'EVA', 'PAZ', '0', 0, 0", 15, 15},
      {"TblRepresentantes", "RepId, RepNom, RepApe, RepIde, RepCel, RepTel, CarId, SedId",
       "1, 'JUAN', 'MAMANI', 'X1', '777', '222', 0, 9", 15, 15},
      {"TblPacientes", "PacId, PacNom, PacApe, PacSex, PacFch, SedId", "1, 'ANA', 'ROJAS VACA', 'F', '1980-05-01', 4",
       15, 15},
      {"TblPacientes", "PacId, PacNom, PacApe, PacSex, PacFch, SedId", "2, 'LUIS', ' SOLIZ', 'M', '1990-01-01', 3", 15,
       15},
      {"TblPacientes", "PacId, PacNom, PacApe, PacApm, PacSex, PacFch, DepCod, PacReg, PacSts, PacAct, PacCla",
       "1, 'ANA', 'ROJAS', 'VACA', 'F', '1980-05-01', '1', '2014-03-05', 1, 1, 0", 16},
      {"TblPacientes", "PacId, PacNom, PacApe, PacApm, PacSex, PacFch, DepCod, PacReg, PacSts, PacAct, PacCla",
       "2, 'LUIS', 'SOLIZ', '0', 'M', '1990-01-01', '3', '2014-04-04', 1, 1, 0", 16},
      {"TblUsuarios", "UsuId, UsuNom, UsuPsw, UsuBus, DsrId, UsuFch", "1, 'ANA', 'x', 9, 1, '2014-01-02'", 15, 15},
      {"TblUsuarios",
       "UsuId, UsuNom, UsuPsw, UsuBus, UsuRel, UsuDsr, DsrId, UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6, "
       "UsuVto, UsuDis, UsuSdo, UsuCos, UsuFch, UsuAct",
       "1, 'ANA', 'x', 1, 0, 1, 1, '0', '0', '0', '0', '0', '0', 1, 1, 1, 1, '2014-01-02', 1", 16},
      {"TblPreguntas", "PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip", "'P1', 1, 1, 'UNO', 0, 1"},
      {"TblPreguntas", "PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip", "'P2', 1, 2, 'DOS', 0, 1"},
      // A second facility row.
      {"TblAdministrativos", "AdmCod, AdmEst", "'SEGUNDO', 'OTRO'", 16, 17},
  };
  // One row in each old table that the version-15 upgrade removes.
  for (const char* t : {"TblClasificacion",  "TblAccesos",     "TblServicios",    "TblRETO",        "TblRETOs",
                        "TblRelPreRea",      "TblRelSelCla",   "TblRelPreEsp",    "TblRelPreNiv",   "TblRelSalSer",
                        "TblEspecialidad",   "TblNivel",       "TblInventario",   "TblInventarios", "TblAdjudicacion",
                        "TblAdjudicaciones", "TblComparativo", "TblComparativos", "TblCotizacion",  "TblCotizaciones",
                        "TblPresentaciones", "TblProduccion",  "TblProducciones"}) {
    // One row for each old table Hacia15 adds through TablaAntigua, using the same 23 names,
    // written only for 15.
    f.append({QString::fromLatin1(t), "Id, Nombre", "1, 'ANTIGUO'", 15, 15});
  }
  // Seat 4 is the SedId that version-15 rows above carry, for the responsible person and the first
  // patient.
  f.append({"TblSedes", "SedId, SedNom", "4, 'SEDE 4'", 15, 15});
  return f;
}

// One CREATE TABLE per layout table, with columns written as "Name TYPE" in layout order, so
// columns added by Poner come last.
QStringList CrearTablas(const Diseno& d) {
  QStringList s;
  for (const TablaVersion& t : d) {
    QStringList columnas;
    for (const auto& [nombre, tipo] : t.columnas) columnas << nombre + QLatin1Char(' ') + tipo;
    s << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nombre, columnas.join(QStringLiteral(", ")));
  }
  return s;
}

// The first column of every row of a query on the file, as texts.
QStringList Leer(const QString& ruta, const QString& sql) {
  // Opens and closes its own connection on every call, so LlevarAVersion and FilaEnCadaTabla see
  // the file as it is before their statements run. A failed open or query gives an empty list.
  QStringList filas;
  const QString nombre = QStringLiteral("generador_lectura");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(sql)) {
        while (q.next()) filas << q.value(0).toString();
      }
      // finish() and the end of the scope release the query and the database handle before
      // removeDatabase.
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return filas;
}

}  // namespace

// Each call parses the current layout anew and applies the steps in order: 18 runs Hacia18 alone;
// 17 adds Hacia17; 16 adds Hacia16 after that; 15 goes from 18 straight to Hacia15. Any other
// number, 1 included, returns the current layout unchanged.
QList<TablaVersion> DisenoVersion(int version) {
  Diseno d = LeerDiseno();
  switch (version) {
    case 15:
      Hacia18(d);
      Hacia15(d);
      break;
    case 16:
      Hacia18(d);
      Hacia17(d);
      Hacia16(d);
      break;
    case 17:
      Hacia18(d);
      Hacia17(d);
      break;
    case 18:
      Hacia18(d);
      break;
    default:
      break;
  }
  return d;
}

QStringList FilasEjemplo(int version) {
  // This UPDATE runs before the sample rows. So it touches the facility row already written, but
  // not the second facility row that FilasMuestra adds for 16 and 17.
  QStringList s{QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '123456', AdmEst = 'HOSPITAL 2014', ResId = 1")};
  return s + Inserciones(DisenoVersion(version), version, FilasMuestra());
}

// Runs the statements in order, stopping at the first failure. *error then gets the failing
// statement and the driver's message.
bool EjecutarSentencias(const QString& ruta, const QStringList& sentencias, QString* error) {
  const QString nombre = QStringLiteral("generador_versiones");
  bool hecho = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (!db.open()) {
      hecho = false;
      // Nothing runs after a failed open; the message starts with the file's path.
      if (error) *error = ruta + QStringLiteral(": ") + db.lastError().text();
    } else {
      QSqlQuery q(db);
      // Every statement, table creation and dropping included, falls inside this one transaction.
      q.exec(QStringLiteral("BEGIN"));
      for (const QString& sql : sentencias) {
        if (!q.exec(sql)) {
          hecho = false;
          if (error) *error = sql + QStringLiteral(": ") + q.lastError().text();
          break;
        }
      }
      // Commits only when every statement succeeded; otherwise everything since BEGIN is undone.
      q.exec(hecho ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
      q.finish();
      db.close();
    }
  }
  // Removed after the scope, so the next call can register the same fixed name again.
  QSqlDatabase::removeDatabase(nombre);
  return hecho;
}

// Gives every empty table one row. The value depends on the declared type: INT types get 901 in
// the first column and 1 elsewhere, REAL gets 1.5, and text gets 'Z901' in the first column and
// 'Z' elsewhere. For example, TblCuadernos (CuaId INTEGER, CuaNom TEXT) gets (901, 'Z').
bool FilaEnCadaTabla(const QString& ruta, QString* error) {
  // Anchored at the end, so "SalFch" and "LotVto" match and "GesDir" does not. PgsFin is INTEGER,
  // so it takes the INT branch before this test is reached.
  static const QRegularExpression fecha(QStringLiteral("(Fch|Vto|Rev|Ini|Fin)$"));
  QStringList s;
  for (const QString& tabla :
       Leer(ruta, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
    // count(*) comes back as text. Any answer other than "0" skips the table, and that includes no
    // answer at all from a failed read.
    if (Leer(ruta, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabla)).value(0) != QLatin1String("0")) continue;
    QStringList columnas;
    QStringList valores;
    for (const QString& columna :
         Leer(ruta, QStringLiteral("SELECT name || ' ' || upper(type) FROM pragma_table_info('%1')").arg(tabla))) {
      const QString nombre = columna.section(QLatin1Char(' '), 0, 0);
      const QString tipo = columna.section(QLatin1Char(' '), 1);
      const bool primera = columnas.isEmpty();
      columnas << nombre;
      if (tipo.contains(QLatin1String("INT"))) {
        valores << (primera ? QStringLiteral("901") : QStringLiteral("1"));
      } else if (tipo.contains(QLatin1String("REAL"))) {
        valores << QStringLiteral("1.5");
      } else if (primera) {
        valores << QStringLiteral("'Z901'");
      } else {
        // Text columns whose names look like dates get a 'yyyy-MM-dd' date, so date parsing in
        // upgrade code meets a valid value.
        valores << (fecha.match(nombre).hasMatch() ? QStringLiteral("'2014-06-15'") : QStringLiteral("'Z'"));
      }
    }
    s << QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
             .arg(tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
  }
  // All inserts run in one transaction, after every read above has closed its connection.
  return EjecutarSentencias(ruta, s, error);
}

// Version 1 means the program's own current file: CrearBaseLocal builds it, AdmVSi is set to
// '1.0.0', and `ejemplo` is not used. Every other version gets its layout's tables, the facility
// row and the base rows, plus the sample rows when `ejemplo` is set, all in one transaction.
bool CrearArchivoVersion(const QString& ruta, int version, QString* error, bool ejemplo) {
  // Removing first means the statements below create their tables in a new, empty file.
  QFile::remove(ruta);
  if (version == 1) {
    // The program's own file of the current layout.
    return CrearBaseLocal(ruta, error) &&
           EjecutarSentencias(ruta, {QStringLiteral("UPDATE TblAdministrativos SET AdmVSi = '1.0.0'")}, error);
  }
  const Diseno d = DisenoVersion(version);
  QStringList s = CrearTablas(d);
  // The facility row goes first, so the UPDATE at the start of FilasEjemplo finds it.
  s += Inserciones(d, version, QList<Fila>{Establecimiento(version)} + FilasBase());
  if (ejemplo) s += FilasEjemplo(version);
  return EjecutarSentencias(ruta, s, error);
}

// Turns an existing file, for example one CrearArchivoVersion made for version 1, into the layout
// of `version`. Every read happens first, on the file as it stands. Only then does the whole list
// of statements run in one transaction, so a failure leaves the file as it was.
bool LlevarAVersion(const QString& ruta, int version, QString* error) {
  const Diseno d = DisenoVersion(version);
  QSet<QString> delDiseno;
  for (const TablaVersion& t : d) delDiseno.insert(t.nombre.toLower());
  QStringList s;
  // No trigger and no index, as in a file read from Jet; no table of a
  // later layout.
  for (const QString& nombre : Leer(ruta, "SELECT name FROM sqlite_master WHERE type = 'trigger'")) {
    s << QStringLiteral("DROP TRIGGER \"%1\"").arg(nombre);
  }
  // SQLite's own indexes for constraints have no sql and cannot be dropped, so only indexes
  // declared with CREATE INDEX are listed.
  for (const QString& nombre : Leer(ruta, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")) {
    s << QStringLiteral("DROP INDEX \"%1\"").arg(nombre);
  }
  QSet<QString> presentes;
  for (const QString& nombre :
       Leer(ruta, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
    // Names compare lower-cased, since SQLite table names are case-blind. Tables outside the
    // layout are dropped.
    if (delDiseno.contains(nombre.toLower())) {
      presentes.insert(nombre.toLower());
    } else {
      s << QStringLiteral("DROP TABLE \"%1\"").arg(nombre);
    }
  }
  // Each table of the version made anew, with the rows of the present one
  // in the columns both have.
  for (const TablaVersion& t : d) {
    QStringList columnas;
    for (const auto& [nombre, tipo] : t.columnas) columnas << nombre + QLatin1Char(' ') + tipo;
    QStringList comunes;
    if (presentes.contains(t.nombre.toLower())) {
      // Column names are read lower-cased and matched against the layout's names lower-cased.
      // comunes keeps the layout's spelling and order.
      const QStringList actuales =
          Leer(ruta, QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(t.nombre));
      for (const auto& columna : t.columnas) {
        if (actuales.contains(columna.first.toLower())) comunes << columna.first;
      }
    }
    // A table the version lacks, or an old one of the same name whose
    // columns the present one does not share: made empty.
    if (comunes.isEmpty()) {
      // A table that is present but shares no column is dropped first, since CREATE TABLE would
      // fail on the existing name.
      if (presentes.contains(t.nombre.toLower())) s << QStringLiteral("DROP TABLE %1").arg(t.nombre);
      s << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nombre, columnas.join(QStringLiteral(", ")));
      continue;
    }
    const QString lista = comunes.join(QStringLiteral(", "));
    // The new shape is built as Jet_<name> and the shared columns are copied into it. The old
    // table is then dropped and the copy renamed back. For example, TblPacientes taken to 18 keeps
    // every column except the six Hacia18 removes, and loses their values.
    s << QStringLiteral("CREATE TABLE Jet_%1 (%2)").arg(t.nombre, columnas.join(QStringLiteral(", ")))
      << QStringLiteral("INSERT INTO Jet_%1 (%2) SELECT %2 FROM %1").arg(t.nombre, lista)
      << QStringLiteral("DROP TABLE %1").arg(t.nombre)
      << QStringLiteral("ALTER TABLE Jet_%1 RENAME TO %1").arg(t.nombre);
  }
  // Stamps every facility row the same way Establecimiento does: AdmVer gets the number and AdmVSi
  // gets "0.<version>.0". For example, 17 gives 17 and "0.17.0".
  s << QStringLiteral("UPDATE TblAdministrativos SET AdmVer = %1, AdmVSi = '0.%1.0'").arg(version);
  return EjecutarSentencias(ruta, s, error);
}

}  // namespace apoyo
