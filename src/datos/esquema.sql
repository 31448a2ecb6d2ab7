-- Layout of the live database (bdTalvoDis.db). A new live database is made
-- from this script on first start; backups, closed years and consolidation
-- files are whole copies of it.
--
-- Rules of the layout:
-- - Keys are whole numbers named by the table prefix + Id. The program takes
--   each new key as the highest key + 1, so no key is numbered by the
--   database (no AUTOINCREMENT); rows of key 0 are placeholders.
-- - National catalogues are keyed by their codes, kept as text.
-- - Dates are TEXT 'yyyy-MM-dd', stamps TEXT 'yyyy-MM-dd HH:mm:ss', yes/no
--   values INTEGER 0/1. Costs and values are TEXT with "." as the decimal
--   point, as the program keeps them.
-- - Each statement ends with ";" at the end of a line; comments stand on
--   lines of their own.

-- ======================================================================
-- Facility, users, working years and workflow stages
-- ======================================================================

-- The facility record: exactly one row, updated in place and never appended
-- to. AdmUlt and AdmHra are stamps (yyyy-MM-dd HH:mm:ss); AdmHra stays Null
-- until the first synchronisation. AdmMax and AdmMin are month counts kept as
-- text with a decimal point.
CREATE TABLE TblAdministrativos (
  AdmCod TEXT,
  DepCod TEXT,
  AdmRed TEXT,
  AdmMun TEXT,
  AdmCla TEXT,
  AdmEst TEXT,
  AdmDir TEXT,
  AdmTel TEXT,
  AdmTip TEXT,
  AdmNiv TEXT,
  AdmMax TEXT,
  AdmMin TEXT,
  AdmUlt TEXT,
  AdmHra TEXT,
  AdmCpu TEXT,
  AdmRam TEXT,
  AdmWin TEXT,
  AdmCt1 INTEGER,
  AdmCt2 INTEGER,
  AdmCt3 INTEGER,
  AdmCt4 INTEGER,
  AdmCt5 INTEGER,
  ResId INTEGER,
  AdmVer INTEGER,
  AdmVSi TEXT
);

-- History of the facility's responsible persons; each save of the facility
-- data appends one row and points the facility row (ResId) to it.
CREATE TABLE TblResponsables (
  ResId INTEGER PRIMARY KEY,
  ResNom TEXT,
  ResApe TEXT,
  ResApm TEXT,
  ResIde TEXT,
  DepCod TEXT,
  PrfId INTEGER,
  CarId INTEGER,
  ResCel TEXT,
  ResCor TEXT
);

-- User accounts. Row 0 is the built-in first-login account and holds the two
-- halves of the installation token in UsuVe1 and UsuVe2. UsuPsw holds the
-- salted hash of the user's password (empty in row 0, whose password is a
-- setting). UsuAcc is the stamp of the user's last access
-- (yyyy-MM-dd HH:mm:ss; empty before the first), kept apart from the six
-- favourite keys.
CREATE TABLE TblUsuarios (
  UsuId INTEGER PRIMARY KEY,
  UsuNom TEXT,
  UsuPsw TEXT,
  UsuBus INTEGER,
  UsuRel INTEGER,
  UsuDsr INTEGER,
  DsrId INTEGER,
  UsuVe1 TEXT DEFAULT '0',
  UsuVe2 TEXT DEFAULT '0',
  UsuVe3 TEXT DEFAULT '0',
  UsuVe4 TEXT DEFAULT '0',
  UsuVe5 TEXT DEFAULT '0',
  UsuVe6 TEXT DEFAULT '0',
  UsuVto INTEGER,
  UsuDis INTEGER,
  UsuSdo INTEGER,
  UsuCos INTEGER,
  UsuFch TEXT,
  UsuAct INTEGER,
  UsuAcc TEXT DEFAULT ''
);

-- Working years: the highest GesId is the open year (GesAct 1); closed years
-- keep their year-end counts and their file (GesDir).
CREATE TABLE TblGestion (
  GesId INTEGER PRIMARY KEY,
  GesNro INTEGER,
  GesDir TEXT,
  GesFch TEXT,
  GesAct INTEGER,
  GesMee INTEGER,
  GesMen INTEGER,
  GesIne INTEGER,
  GesInn INTEGER,
  GesRee INTEGER,
  GesRen INTEGER,
  GesPre INTEGER,
  GesDia INTEGER,
  GesRes INTEGER,
  GesRep INTEGER,
  GesRev INTEGER,
  GesEnt INTEGER,
  GesPos INTEGER,
  GesNeg INTEGER,
  GesDis INTEGER,
  GesPac INTEGER,
  GesAte INTEGER
);

-- Workflow-stage history, append-only; the current stage is RstCod of the
-- highest RstId.
CREATE TABLE TblRestriccion (
  RstId INTEGER PRIMARY KEY,
  RstCod INTEGER,
  RstFch TEXT
);

-- Audit rows of every modification or deletion of recorded data and of every
-- correction tool run.
CREATE TABLE TblModificaciones (
  ModId INTEGER PRIMARY KEY,
  ModNom TEXT NOT NULL CHECK (length(ModNom) <= 50),
  ModTip TEXT NOT NULL CHECK (length(ModTip) <= 50),
  ModNro INTEGER,
  ModFch TEXT NOT NULL,
  UsuId INTEGER
);

-- Error and suggestion reports; counted by the usage indicators.
CREATE TABLE TblErrores (
  ErrId INTEGER PRIMARY KEY,
  ErrVen TEXT,
  ErrNom TEXT,
  ErrTip TEXT,
  ErrSis TEXT,
  ErrFch TEXT
);

-- One row per kind of national update: the date installed (ActFch) and the
-- date the next file of the kind must carry (ActAct). The parameters update
-- brings the rows of the other kinds.
CREATE TABLE TblActualizaciones (
  ActId INTEGER PRIMARY KEY,
  ActNom TEXT CHECK (length(ActNom) <= 100),
  ActFch TEXT,
  ActAct TEXT
);

-- ======================================================================
-- National catalogues, replaced or merged by the national update files
-- ======================================================================
-- Where the national layout gives a text its width, a longer text is
-- refused (CHECK on length), so an update file that does not fit is not
-- applied.

-- National list of essential medicines.
CREATE TABLE TblMedicamentos (
  MedCod TEXT NOT NULL PRIMARY KEY,
  MedNom TEXT,
  MedFof TEXT,
  MedCon TEXT,
  MedCos TEXT,
  NivCod INTEGER
);

-- National list of essential medical supplies.
CREATE TABLE TblInsumos (
  InsCod TEXT NOT NULL PRIMARY KEY,
  InsNom TEXT,
  InsFof TEXT,
  InsCon TEXT,
  InsCos TEXT,
  NivCod INTEGER
);

-- National list of essential laboratory reagents.
CREATE TABLE TblReactivos (
  ReaCod TEXT NOT NULL PRIMARY KEY,
  ReaNom TEXT,
  ReaFof TEXT,
  ReaCon TEXT,
  ReaCos TEXT,
  NivCod INTEGER
);

-- National list of health services: the source S list (FinId 1, PrgId 0) and
-- each programme's own list (FinId 2). A code is unique within its source and
-- programme.
CREATE TABLE TblPrestaciones (
  PreCod TEXT NOT NULL CHECK (length(PreCod) <= 10),
  FinId INTEGER NOT NULL,
  PrgId INTEGER NOT NULL,
  PreNom TEXT CHECK (length(PreNom) <= 250),
  PreCos TEXT CHECK (length(PreCos) <= 10),
  PreTip INTEGER,
  PreSts INTEGER,
  PreSbs INTEGER,
  GruCod INTEGER,
  TipCod INTEGER,
  NivCod INTEGER,
  PRIMARY KEY (PreCod, FinId, PrgId)
);

-- National service groups.
CREATE TABLE TblGrupos (
  GruCod INTEGER PRIMARY KEY,
  GruNom TEXT CHECK (length(GruNom) <= 100),
  GruSgs TEXT CHECK (length(GruSgs) <= 20)
);

-- National service types.
CREATE TABLE TblTipos (
  TipCod INTEGER PRIMARY KEY,
  TipNom TEXT CHECK (length(TipNom) <= 50),
  TipSgs TEXT CHECK (length(TipSgs) <= 20)
);

-- National medicines that belong to a national service. Several rows per
-- service.
CREATE TABLE TblRelPreMed (
  PreCod TEXT,
  MedCod TEXT,
  FinId INTEGER,
  PrgId INTEGER
);

-- National supplies that belong to a national service. Several rows per
-- service.
CREATE TABLE TblRelPreIns (
  PreCod TEXT,
  InsCod TEXT,
  FinId INTEGER,
  PrgId INTEGER
);

-- National diagnosis list (CIE codes); the diagnoses update loads it.
CREATE TABLE TblDiagnostico (
  DiaCod TEXT NOT NULL PRIMARY KEY CHECK (length(DiaCod) <= 20),
  DiaNom TEXT CHECK (length(DiaNom) <= 250)
);

-- The country's health facilities (health-network geography).
CREATE TABLE TblEstablecimientos (
  EstCod TEXT NOT NULL PRIMARY KEY CHECK (length(EstCod) <= 20),
  MunCod TEXT CHECK (length(MunCod) <= 10),
  RedCod TEXT CHECK (length(RedCod) <= 10),
  EstNom TEXT CHECK (length(EstNom) <= 100),
  EstAre TEXT CHECK (length(EstAre) <= 10),
  EstNiv INTEGER,
  EstTip TEXT CHECK (length(EstTip) <= 10)
);

-- Municipalities (health-network geography).
CREATE TABLE TblMunicipios (
  MunCod TEXT NOT NULL PRIMARY KEY CHECK (length(MunCod) <= 10),
  ProCod TEXT CHECK (length(ProCod) <= 10),
  MunNom TEXT CHECK (length(MunNom) <= 100)
);

-- Provinces (health-network geography).
CREATE TABLE TblProvincias (
  ProCod TEXT NOT NULL PRIMARY KEY CHECK (length(ProCod) <= 10),
  DepCod TEXT CHECK (length(DepCod) <= 10),
  ProNom TEXT CHECK (length(ProNom) <= 100)
);

-- Health networks (health-network geography).
CREATE TABLE TblRedes (
  RedCod TEXT NOT NULL PRIMARY KEY CHECK (length(RedCod) <= 10),
  DepCod TEXT CHECK (length(DepCod) <= 10),
  RedNom TEXT CHECK (length(RedNom) <= 100)
);

-- Departments. Codes are digit strings kept as text; department "0" is the
-- placeholder OTRO.
CREATE TABLE TblDepartamentos (
  DepCod TEXT NOT NULL PRIMARY KEY CHECK (length(DepCod) <= 10),
  DepNom TEXT CHECK (length(DepNom) <= 20),
  DepSgs TEXT CHECK (length(DepSgs) <= 10)
);

-- Commercial equivalents of national medicines; several rows per medicine.
CREATE TABLE TblEquivalencias (
  MedCod TEXT CHECK (length(MedCod) <= 10),
  EquEmp TEXT CHECK (length(EquEmp) <= 250),
  EquReg TEXT CHECK (length(EquReg) <= 50),
  EquNom TEXT CHECK (length(EquNom) <= 250)
);

-- Questions and indicators of the automatic supervision.
CREATE TABLE TblPreguntas (
  PtaCod TEXT NOT NULL PRIMARY KEY CHECK (length(PtaCod) <= 20),
  PtaTip INTEGER,
  PtaOrd INTEGER,
  PtaNom TEXT CHECK (length(PtaNom) <= 255),
  InsId INTEGER,
  RtaTip INTEGER,
  PtaPer INTEGER
);

-- Answer options of the supervision questions, by answer type.
CREATE TABLE TblRespuestas (
  RtaId INTEGER,
  RtaTip INTEGER,
  RtaOpc TEXT CHECK (length(RtaOpc) <= 50)
);

-- National monitoring lists (keys from 100 up).
CREATE TABLE TblMonitoreos (
  MonId INTEGER PRIMARY KEY,
  MonTip INTEGER,
  MonNom TEXT CHECK (length(MonNom) <= 25)
);

-- Codes that belong to each monitoring list.
CREATE TABLE TblMonitoreo (
  MonId INTEGER,
  MonCod TEXT CHECK (length(MonCod) <= 10)
);

-- Movement types of both ledgers, with their class (1 entries, 2 positive
-- adjustments, 3 outputs, 4 negative adjustments); brought by the parameters
-- update.
CREATE TABLE TblMovimientos (
  MvsId INTEGER PRIMARY KEY,
  MvsTip TEXT,
  MvsSgs TEXT,
  ClaNro INTEGER,
  MvsCla TEXT,
  NomNro INTEGER,
  MvsNom TEXT
);

-- Financing sources: exactly the rows 1 S, 2 P and 3 V.
CREATE TABLE TblFinanciamiento (
  FinId INTEGER PRIMARY KEY,
  FinNom TEXT,
  FinSgs TEXT
);

-- Health programmes of source P, national and the facility's own; programme 0
-- stands for no programme.
CREATE TABLE TblProgramas (
  PrgId INTEGER PRIMARY KEY,
  PrgNom TEXT,
  PrgSgs TEXT,
  PrgTip INTEGER,
  PrgAct INTEGER
);

-- Posts (job titles) of people.
CREATE TABLE TblCargos (
  CarId INTEGER PRIMARY KEY,
  CarNom TEXT
);

-- Professions of people; profession 0 is OTRO.
CREATE TABLE TblProfesiones (
  PrfId INTEGER PRIMARY KEY,
  PrfNom TEXT CHECK (length(PrfNom) <= 50)
);

-- Community medicine kits and whether the facility works with each; kit 0 is
-- the placeholder.
CREATE TABLE TblBotiquines (
  BqsId INTEGER PRIMARY KEY,
  BqsNom TEXT,
  BqsSgs TEXT,
  BqsAct INTEGER
);

-- Care levels; level 0 is the placeholder.
CREATE TABLE TblNiveles (
  NivCod INTEGER PRIMARY KEY,
  NivNom TEXT CHECK (length(NivNom) <= 50),
  NivSgs TEXT CHECK (length(NivSgs) <= 20)
);

-- ======================================================================
-- The facility's own items outside the national lists
-- ======================================================================

-- The facility's medicines outside the national list (codes OM + n). Append-
-- only.
CREATE TABLE TblMedicamentosNoe (
  MedCod TEXT NOT NULL PRIMARY KEY,
  MedNom TEXT,
  MedFof TEXT,
  MedCon TEXT
);

-- The facility's supplies outside the national list (codes OI + n). Append-
-- only.
CREATE TABLE TblInsumosNoe (
  InsCod TEXT NOT NULL PRIMARY KEY,
  InsNom TEXT,
  InsFof TEXT,
  InsCon TEXT
);

-- The facility's reagents outside the national list (codes OR + n). Append-
-- only.
CREATE TABLE TblReactivosNoe (
  ReaCod TEXT NOT NULL PRIMARY KEY,
  ReaNom TEXT,
  ReaFof TEXT,
  ReaCon TEXT
);

-- ======================================================================
-- The facility's selection of supplies and services, diagnoses and classifications
-- ======================================================================

-- The facility's selection of medicines, supplies and reagents: one row per
-- code ever selected, never deleted. SelCos is the valued cost, kept as text
-- with a decimal point. SelCla Null means never classified.
CREATE TABLE TblSeleccion (
  SelId INTEGER PRIMARY KEY,
  SelTip INTEGER,
  SelCod TEXT,
  SelNom TEXT,
  SelFof TEXT,
  SelCon TEXT,
  SelCos TEXT DEFAULT '0',
  SelPor INTEGER DEFAULT 10,
  SelSal INTEGER DEFAULT 0,
  SelDis INTEGER DEFAULT 0,
  SelCla INTEGER,
  SelAct INTEGER DEFAULT 1
);

-- The facility's selection of services, one row per code, source and
-- programme; never deleted.
CREATE TABLE TblPrestacion (
  PreId INTEGER PRIMARY KEY,
  PreCod TEXT,
  PreNom TEXT,
  FinId INTEGER,
  PrgId INTEGER,
  PreCla INTEGER,
  PreAct INTEGER
);

-- The facility's own diagnoses, per source and programme.
CREATE TABLE TblDiagnosticos (
  DiaId INTEGER PRIMARY KEY,
  DiaCod TEXT,
  DiaNom TEXT,
  DiaCos TEXT,
  DiaCla INTEGER,
  DiaTip INTEGER,
  FinId INTEGER,
  PrgId INTEGER,
  DiaAct INTEGER
);

-- User-defined classifications of supplies, services, diagnoses or patients
-- (keys below 100).
CREATE TABLE TblClasificaciones (
  ClaId INTEGER PRIMARY KEY,
  ClaTip INTEGER,
  ClaNom TEXT NOT NULL CHECK (length(ClaNom) <= 50),
  ClaSgs TEXT NOT NULL CHECK (length(ClaSgs) <= 20)
);

-- Members of each classification; rewritten whole at each save.
CREATE TABLE TblClasificacion (
  ClaId INTEGER,
  SelId INTEGER,
  PreId INTEGER,
  DiaId INTEGER,
  PacId INTEGER
);

-- Age ranges covered by a source or by a programme of source P; no row means
-- no restriction.
CREATE TABLE TblCobertura (
  FinId INTEGER,
  PrgId INTEGER,
  CobNro INTEGER,
  Cobd1 INTEGER,
  Coba1 INTEGER,
  Cobd2 INTEGER,
  Coba2 INTEGER,
  Cobd3 INTEGER,
  Coba3 INTEGER
);
-- One row per source and programme: a second row would never be read.
CREATE UNIQUE INDEX IdxCoberturaFuentePrograma ON TblCobertura (FinId, PrgId);

-- ======================================================================
-- People and parties
-- ======================================================================

-- The facility's patients. Birth and registration dates are yyyy-MM-dd. PacCla
-- Null means never classified.
CREATE TABLE TblPacientes (
  PacId INTEGER PRIMARY KEY,
  PacAfi TEXT,
  PacOtr TEXT,
  PacNom TEXT,
  PacApe TEXT,
  PacApm TEXT,
  PacSex TEXT,
  PacIde TEXT,
  DepCod TEXT,
  PacDom TEXT,
  PacFch TEXT,
  PacReg TEXT,
  PacCom TEXT,
  Segip INTEGER,
  CodMuOr TEXT,
  CodEsOr TEXT,
  CodEnt INTEGER,
  PacNac INTEGER,
  PacSts INTEGER,
  PacAct INTEGER,
  PacCla INTEGER
);

-- Prescribers named on R/R documents.
CREATE TABLE TblPrescriptores (
  PsrId INTEGER PRIMARY KEY,
  PsrNom TEXT,
  PsrApe TEXT,
  PsrApm TEXT,
  PsrIde TEXT,
  DepCod TEXT,
  PsrCel TEXT,
  PsrCor TEXT,
  PrfId INTEGER,
  CarId INTEGER,
  PsrSts INTEGER,
  PsrAct INTEGER
);

-- Dispensers; every user of the system is one of them.
CREATE TABLE TblDispensadores (
  DsrId INTEGER PRIMARY KEY,
  DsrNom TEXT,
  DsrApe TEXT,
  DsrApm TEXT,
  DsrIde TEXT,
  DepCod TEXT,
  DsrCel TEXT,
  DsrCor TEXT,
  PrfId INTEGER,
  CarId INTEGER,
  DsrSts INTEGER,
  DsrAct INTEGER
);

-- Representatives named on receipts, adjustments, kit documents, service
-- documents and balance controls.
CREATE TABLE TblRepresentantes (
  RepId INTEGER PRIMARY KEY,
  RepNom TEXT,
  RepApe TEXT,
  RepApm TEXT,
  RepIde TEXT,
  DepCod TEXT,
  RepCel TEXT,
  RepCor TEXT,
  PrfId INTEGER,
  CarId INTEGER,
  RepSts INTEGER,
  RepAct INTEGER
);

-- Suppliers: national ones (ProTip 2) and the facility's own (ProTip 1).
CREATE TABLE TblProveedores (
  ProId INTEGER PRIMARY KEY,
  ProNom TEXT,
  ProDir TEXT,
  ProTel TEXT,
  ProFax TEXT,
  ProCor TEXT,
  ProSts INTEGER,
  ProAct INTEGER,
  ProTip INTEGER
);

-- Institutions that receive negative adjustments.
CREATE TABLE TblReceptores (
  RecId INTEGER PRIMARY KEY,
  RecNom TEXT,
  RecDir TEXT,
  RecTel TEXT,
  RecFax TEXT,
  RecCor TEXT,
  RecSts INTEGER,
  RecAct INTEGER
);

-- ======================================================================
-- Documents, lots and the two ledgers
-- ======================================================================

-- Free-text observations of document headers; observation 0 (text "0") means
-- none.
CREATE TABLE TblObservaciones (
  ObsId INTEGER PRIMARY KEY,
  ObsTxt TEXT
);

-- Header of a stock receipt; date, source and supplies are on its ledger rows.
CREATE TABLE TblEntradas (
  EntId INTEGER PRIMARY KEY,
  ProId INTEGER,
  RepId INTEGER,
  EntDoc TEXT,
  ObsId INTEGER DEFAULT 0
);

-- Header of a positive adjustment; PosId 1 is the initial inventory and the
-- balances carried into a new year.
CREATE TABLE TblPositivos (
  PosId INTEGER PRIMARY KEY,
  ProId INTEGER,
  RepId INTEGER,
  PosDoc TEXT,
  ObsId INTEGER DEFAULT 0
);

-- Header of a negative adjustment (NegTip 1) or of a kit write-off (NegTip 2).
CREATE TABLE TblNegativos (
  NegId INTEGER PRIMARY KEY,
  NegTip INTEGER,
  RecId INTEGER,
  RepId INTEGER,
  ObsId INTEGER DEFAULT 0
);

-- Header of every output document: R/R at the pharmacy or at a kit, internal
-- consumption, laboratory, imaging, blood bank, transfer, health promotion.
-- SalDoc is unique within one SalRre (checked by the windows).
CREATE TABLE TblSalidas (
  SalId INTEGER PRIMARY KEY,
  SalRre INTEGER,
  SalNro INTEGER,
  SalTip INTEGER,
  FinId INTEGER,
  PrgId INTEGER DEFAULT 0,
  BqsId INTEGER DEFAULT 0,
  PacId INTEGER DEFAULT 0,
  DsrId INTEGER DEFAULT 0,
  PsrId INTEGER DEFAULT 0,
  RepId INTEGER DEFAULT 0,
  SalAno INTEGER,
  SalMes INTEGER,
  SalDia INTEGER,
  SalTot TEXT,
  SalCos TEXT,
  SalDoc TEXT,
  ObsId INTEGER DEFAULT 0,
  SalFch TEXT,
  SalAte TEXT,
  SalAlt TEXT
);

-- Service lines of an output document. Not keyed by (SalId, PreId): several
-- lines of one document may point to the placeholder service 0 when an
-- imported code has no match.
CREATE TABLE TblRelSalPre (
  SalId INTEGER,
  PreId INTEGER,
  RelNue INTEGER,
  RelRep INTEGER,
  RelNro INTEGER,
  RelCos TEXT
);

-- Diagnosis lines of an output document, like TblRelSalPre.
CREATE TABLE TblRelSalDia (
  SalId INTEGER,
  DiaId INTEGER,
  RelNue INTEGER,
  RelRep INTEGER,
  RelNro INTEGER,
  RelCos TEXT
);

-- Lots; a lot belongs to a supply only through its ledger rows. LotCos is kept
-- as text with a decimal point; lot 0 is the placeholder.
CREATE TABLE TblLotes (
  LotId INTEGER PRIMARY KEY,
  LotNro TEXT,
  LotVto TEXT,
  LotCos TEXT,
  LotAct INTEGER,
  LotGen INTEGER,
  LotNac INTEGER
);

-- The stock ledger: one row per lot movement; every balance is Sum(MovEnt) +
-- Sum(MovPos) - Sum(MovSal) - Sum(MovNeg) over its rows.
CREATE TABLE TblMovimiento (
  MovId INTEGER PRIMARY KEY,
  MvsId INTEGER,
  SelId INTEGER DEFAULT 0,
  FinId INTEGER,
  PrgId INTEGER DEFAULT 0,
  EntId INTEGER DEFAULT 0,
  PosId INTEGER DEFAULT 0,
  SalId INTEGER DEFAULT 0,
  NegId INTEGER DEFAULT 0,
  MovEnt INTEGER DEFAULT 0,
  MovPos INTEGER DEFAULT 0,
  MovSal INTEGER DEFAULT 0,
  MovNeg INTEGER DEFAULT 0,
  MovSdo INTEGER,
  MovCos TEXT,
  MovVal TEXT,
  LotId INTEGER DEFAULT 0,
  MovRec INTEGER DEFAULT 0,
  MovFch TEXT,
  UsuId INTEGER
);

-- Header of a kit distribution document; its date, source and supplies are on
-- its kit-ledger rows.
CREATE TABLE TblBotiquin (
  BotId INTEGER PRIMARY KEY,
  BqsId INTEGER,
  RepId INTEGER,
  ObsId INTEGER DEFAULT 0
);

-- The community kits' ledger: stock lent to kits and what leaves them; kit
-- balance is Sum(MvbBot) + Sum(MvbPos) - Sum(MvbSal) - Sum(MvbNeg).
CREATE TABLE TblMovimientoBot (
  MvbId INTEGER PRIMARY KEY,
  MvsId INTEGER,
  SelId INTEGER,
  FinId INTEGER,
  PrgId INTEGER DEFAULT 0,
  BqsId INTEGER,
  BotId INTEGER DEFAULT 0,
  SalId INTEGER DEFAULT 0,
  PosId INTEGER DEFAULT 0,
  NegId INTEGER DEFAULT 0,
  MvbBot INTEGER DEFAULT 0,
  MvbSal INTEGER DEFAULT 0,
  MvbPos INTEGER DEFAULT 0,
  MvbNeg INTEGER DEFAULT 0,
  MvbSdo REAL,
  MvbCos TEXT,
  MvbVal TEXT,
  LotId INTEGER DEFAULT 0,
  MvbRec INTEGER DEFAULT 0,
  MvbFch TEXT,
  UsuId INTEGER
);

-- Header of a fixed-balance kit list, with its next revision date. DisId is
-- the list's number (highest + 1, taken at "&Nuevo" and checked again at the
-- save). Both dates are days kept as yyyy-MM-dd; the observation is its text
-- or "0" for none.
CREATE TABLE TblDistribuciones (
  DisId INTEGER PRIMARY KEY,
  FinId INTEGER,
  PrgId INTEGER,
  BqsId INTEGER,
  RepId INTEGER,
  DisRev TEXT NOT NULL,
  DisFch TEXT NOT NULL,
  DisObs TEXT NOT NULL DEFAULT '0' CHECK (length(DisObs) <= 255)
);

-- Lines of a fixed-balance kit list: one per supply of a list (the list
-- window keeps DisId, SelId unique), the fixed quantity and the unit cost as
-- text with "." as decimal point ("0.00").
CREATE TABLE TblDistribucion (
  DisId INTEGER,
  SelId INTEGER,
  DisCan INTEGER,
  DisCos TEXT NOT NULL CHECK (length(DisCos) <= 10)
);

-- ======================================================================
-- Reports kept in the database
-- ======================================================================

-- Header of a saved monthly movement report, one per month of a working year.
CREATE TABLE TblIMMs (
  IMMId INTEGER PRIMARY KEY,
  IMMNro INTEGER,
  IMMMes TEXT,
  GesId INTEGER
);

-- Lines of a saved monthly movement report, per supply and source.
CREATE TABLE TblIMM (
  IMMId INTEGER,
  SelId INTEGER,
  IMMSMS INTEGER,
  IMMSMP INTEGER,
  IMMSMV INTEGER,
  IMMRMS INTEGER,
  IMMRMP INTEGER,
  IMMRMV INTEGER,
  IMMCMS INTEGER,
  IMMCMP INTEGER,
  IMMCMV INTEGER,
  IMMAPS INTEGER,
  IMMAPP INTEGER,
  IMMAPV INTEGER,
  IMMANS INTEGER,
  IMMANP INTEGER,
  IMMANV INTEGER
);

-- Header of a saved per-programme monthly movement report.
CREATE TABLE TblIMPs (
  IMPId INTEGER PRIMARY KEY,
  PrgId INTEGER,
  IMPNro INTEGER,
  IMPMes TEXT,
  GesId INTEGER
);

-- Lines of a saved per-programme monthly movement report.
CREATE TABLE TblIMP (
  IMPId INTEGER,
  SelId INTEGER,
  IMPSM INTEGER,
  IMPRM INTEGER,
  IMPCM INTEGER,
  IMPAP INTEGER,
  IMPAN INTEGER
);

-- Header of a saved quarterly consolidated order.
CREATE TABLE TblCPTs (
  CPTId INTEGER PRIMARY KEY,
  CPTNro INTEGER,
  CPTTri TEXT,
  CPTMax TEXT,
  CPTMin TEXT,
  GesId INTEGER
);

-- Lines of a saved quarterly consolidated order.
CREATE TABLE TblCPT (
  CPTId INTEGER,
  SelId INTEGER,
  CPTSFPS INTEGER,
  CPTSFPP INTEGER,
  CPTSFPV INTEGER,
  CPTCS1 INTEGER,
  CPTCS2 INTEGER,
  CPTCS3 INTEGER,
  CPTCPMS INTEGER,
  CPTCP1 INTEGER,
  CPTCP2 INTEGER,
  CPTCP3 INTEGER,
  CPTCPMP INTEGER,
  CPTCV1 INTEGER,
  CPTCV2 INTEGER,
  CPTCV3 INTEGER,
  CPTCPMV INTEGER,
  CPTMED TEXT,
  CPTCMS INTEGER,
  CPTCMP INTEGER,
  CPTCMV INTEGER
);

-- Header of a saved per-programme quarterly order.
CREATE TABLE TblCPPs (
  CPPId INTEGER PRIMARY KEY,
  PrgId INTEGER,
  CPPNro INTEGER,
  CPPTri TEXT,
  CPPMax TEXT,
  CPPMin TEXT,
  GesId INTEGER
);

-- Lines of a saved per-programme quarterly order.
CREATE TABLE TblCPP (
  CPPId INTEGER,
  SelId INTEGER,
  CPPSFP INTEGER,
  CPPCP1 INTEGER,
  CPPCP2 INTEGER,
  CPPCP3 INTEGER,
  CPPCPM INTEGER,
  CPPMED TEXT,
  CPPCMP INTEGER
);

-- Header of a saved monthly services report, one per month.
CREATE TABLE TblFOPOs (
  FOPOId INTEGER PRIMARY KEY,
  FOPONro INTEGER,
  FOPOMes TEXT,
  GesId INTEGER
);

-- Lines of a saved monthly services report.
CREATE TABLE TblFOPO (
  FOPOId INTEGER,
  PreId INTEGER,
  FOPONro INTEGER,
  FOPOCos TEXT,
  FOPOSum TEXT
);

-- Header of a saved quarterly automatic supervision.
CREATE TABLE TblSupervisiones (
  SupId INTEGER PRIMARY KEY,
  SupNro INTEGER,
  SupTri TEXT NOT NULL CHECK (length(SupTri) <= 20),
  DsrId INTEGER,
  GesId INTEGER
);

-- Answers and indicator values of a saved supervision.
CREATE TABLE TblSupervision (
  SupId INTEGER,
  PtaCod TEXT NOT NULL CHECK (length(PtaCod) <= 20),
  RtaId INTEGER,
  RtaSup TEXT NOT NULL CHECK (length(RtaSup) <= 50)
);

-- Header of a balance control (physical count against the ledger).
CREATE TABLE TblSaldos (
  SalId INTEGER PRIMARY KEY,
  SalTip INTEGER,
  SalNom TEXT,
  DsrId INTEGER,
  RepId INTEGER,
  SalFch TEXT,
  SalObs TEXT
);

-- Lines of a balance control.
CREATE TABLE TblSaldo (
  SalId INTEGER,
  SelId INTEGER,
  SalSis INTEGER,
  SalFis INTEGER,
  SalCos TEXT
);

-- Header of a saved programming of needs; FinId 0 means all sources.
CREATE TABLE TblProgramaciones (
  PgsId INTEGER PRIMARY KEY,
  PgsTip INTEGER,
  FinId INTEGER,
  PrgId INTEGER,
  PgsPer TEXT,
  PgsPro TEXT,
  PgsCla TEXT,
  PgsFch TEXT
);

-- Lines of a saved programming of needs.
CREATE TABLE TblProgramacion (
  PgsId INTEGER,
  SelId INTEGER,
  PgmCos REAL,
  PgmMs1 INTEGER,
  PgmMs2 INTEGER,
  PgmMs3 INTEGER,
  PgmMs4 INTEGER,
  PgmMs5 INTEGER,
  PgmMs6 INTEGER,
  PgmMs7 INTEGER,
  PgmMs8 INTEGER,
  PgmMs9 INTEGER,
  PgmMs10 INTEGER,
  PgmMs11 INTEGER,
  PgmMs12 INTEGER,
  PgmCPM INTEGER,
  PgmCon INTEGER,
  PgmInc REAL,
  PgmObs TEXT
);

-- Header of a saved quotation request.
CREATE TABLE TblCotizaciones (
  CotId INTEGER PRIMARY KEY,
  FinId INTEGER,
  PrgId INTEGER,
  CotTip TEXT,
  CotLis TEXT,
  CotSol TEXT,
  CotCla TEXT,
  CotFch TEXT
);

-- Lines of a saved quotation request; CotCos is the unit cost as text.
CREATE TABLE TblCotizacion (
  CotId INTEGER,
  SelId INTEGER,
  CotCan INTEGER,
  CotCos TEXT
);

-- ======================================================================
-- Indexes on what the windows search and the reports group by
-- ======================================================================

-- Stock ledger: balances by supply, source, programme and lot (optionally
-- up to a date) are read from the first index alone; lot balances from the
-- second; period reports by date; deletes and views by document.
CREATE INDEX IxMovimientoSaldo ON TblMovimiento (SelId, FinId, PrgId, LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg);
CREATE INDEX IxMovimientoLote ON TblMovimiento (LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg);
-- The lot ledger report lists the rows by lot and key (its key is the row id
-- every index ends with), so its first 50 lines read no more than 50 rows.
CREATE INDEX IxMovimientoLoteOrden ON TblMovimiento (LotId);
-- By supply and date: the stock card reads a supply's months (its rows, the
-- month of its last movement, its balance up to a date) as one range of this
-- index, so it reads the same few rows whatever the years of history before
-- them; the type lets each class of movement be told from the index alone.
-- The whole balance of every supply at once reads it too, narrower than the
-- first.
CREATE INDEX IxMovimientoSuministro ON TblMovimiento (SelId, MovFch, MvsId, MovEnt, MovPos, MovSal, MovNeg);
CREATE INDEX IxMovimientoFecha ON TblMovimiento (MovFch, MvsId);
-- The rows of one kind in key order (the opening inventory's list, kind 20).
CREATE INDEX IxMovimientoTipo ON TblMovimiento (MvsId, MovId);
-- By document; the receipts and the two adjustments carry the supply and
-- the quantity too, so the quantities per party (supplier, receiver,
-- representative) are summed from these indexes alone. They carry the date
-- (and the adjustments their type) so the usage indicators count documents
-- by month from them without reading the ledger's rows. The outputs' index
-- is ordered by the document and then the row's key, so a document's lines
-- of one supply are listed in the order they were written; it carries the
-- supply and the quantities so the dispensing details read no ledger rows.
CREATE INDEX IxMovimientoEntrada ON TblMovimiento (EntId, SelId, MovEnt, MovFch);
CREATE INDEX IxMovimientoPositivo ON TblMovimiento (PosId, SelId, MovPos, MovFch, MvsId);
CREATE INDEX IxMovimientoSalida ON TblMovimiento (SalId, MovId, SelId, MovRec, MovSal);
CREATE INDEX IxMovimientoNegativo ON TblMovimiento (NegId, SelId, MovNeg, MovFch, MvsId);

-- Kits' ledger: the same by supply and lot, per kit, by date and by document.
-- A supply's balance over every kit is read from the first index alone; a
-- kit's own balance (of a supply, or of everything it holds) from the
-- second.
CREATE INDEX IxMovimientoBotSaldo ON TblMovimientoBot (SelId, FinId, PrgId, LotId, MvbFch, MvbBot, MvbPos, MvbSal, MvbNeg);
CREATE INDEX IxMovimientoBotBotiquin ON TblMovimientoBot (BqsId, SelId, LotId, MvbBot, MvbPos, MvbSal, MvbNeg);
CREATE INDEX IxMovimientoBotLote ON TblMovimientoBot (LotId);
CREATE INDEX IxMovimientoBotFecha ON TblMovimientoBot (MvbFch, MvsId);
CREATE INDEX IxMovimientoBotDocumento ON TblMovimientoBot (BotId);
CREATE INDEX IxMovimientoBotSalida ON TblMovimientoBot (SalId);
CREATE INDEX IxMovimientoBotNegativo ON TblMovimientoBot (NegId);

-- Lots are looked up by number, expiry and cost when a receipt names one.
CREATE INDEX IxLotesNumero ON TblLotes (LotNro, LotVto);

-- Output documents: by date, by kind and typed number, by patient.
-- The period reports read the outputs of a span of dates by kind, source,
-- programme and patient from this index alone.
CREATE INDEX IxSalidasFecha ON TblSalidas (SalFch, SalTip, SalRre, FinId, PrgId, PacId);
CREATE INDEX IxSalidasAtencion ON TblSalidas (SalAte);
-- The attentions performed are listed by their discharge period.
CREATE INDEX IxSalidasAlta ON TblSalidas (SalAlt);
CREATE INDEX IxSalidasDocumento ON TblSalidas (SalRre, SalDoc);
-- A patient's outputs in key order, with what the rational-use details show
-- of them, so a search by patient reads no output rows.
CREATE INDEX IxSalidasPaciente ON TblSalidas (PacId, SalId, SalAte, FinId, PsrId, DsrId, SalDoc, SalAlt);
-- The outputs of one kind, source and programme (the usage indicators count
-- them by month, one programme at a time) from this index alone.
CREATE INDEX IxSalidasTipo ON TblSalidas (SalTip, FinId, PrgId, SalFch);
-- A document's service and diagnosis lines with their counts and costs, so
-- the reports that sum the lines of a period's documents read these indexes
-- alone.
CREATE INDEX IxRelSalPreSalida ON TblRelSalPre (SalId, PreId, RelNro, RelCos);
CREATE INDEX IxRelSalPrePrestacion ON TblRelSalPre (PreId);
CREATE INDEX IxRelSalDiaSalida ON TblRelSalDia (SalId, DiaId, RelNro, RelCos);
CREATE INDEX IxRelSalDiaDiagnostico ON TblRelSalDia (DiaId);

-- Other documents by date.
CREATE INDEX IxDistribucionesFecha ON TblDistribuciones (DisFch);
CREATE INDEX IxDistribucionesRevision ON TblDistribuciones (DisRev);
CREATE INDEX IxDistribucionLista ON TblDistribucion (DisId, SelId);
CREATE INDEX IxSaldosFecha ON TblSaldos (SalFch);
CREATE INDEX IxSaldoControl ON TblSaldo (SalId);
CREATE INDEX IxModificacionesFecha ON TblModificaciones (ModFch);
CREATE INDEX IxCotizacionesFecha ON TblCotizaciones (CotFch);
CREATE INDEX IxCotizacionSolicitud ON TblCotizacion (CotId);
CREATE INDEX IxProgramacionesFecha ON TblProgramaciones (PgsFch);
CREATE INDEX IxProgramacionProgramacion ON TblProgramacion (PgsId);

-- Selection, services, diagnoses and patients as the pick lists search them.
CREATE INDEX IxSeleccionCodigo ON TblSeleccion (SelCod);
CREATE INDEX IxSeleccionTipo ON TblSeleccion (SelTip, SelAct);
CREATE INDEX IxPrestacionCodigo ON TblPrestacion (PreCod, FinId, PrgId);
CREATE INDEX IxDiagnosticosCodigo ON TblDiagnosticos (FinId, PrgId, DiaCod);
CREATE INDEX IxPacientesIdentidad ON TblPacientes (PacIde, DepCod);
CREATE INDEX IxPacientesOtro ON TblPacientes (PacOtr);
CREATE INDEX IxPacientesAfiliacion ON TblPacientes (PacAfi);
CREATE INDEX IxPacientesNombre ON TblPacientes (PacApe, PacApm, PacNom);
-- The registers' look-alike searches begin with the given names.
CREATE INDEX IxPacientesNombres ON TblPacientes (PacNom);
CREATE INDEX IxPacientesMaterno ON TblPacientes (PacApm);
-- Patients in the Spanish order of their names, read from an index of
-- SQLite's own functions (OrdenPacientes.h): per name its letters, then its
-- accents; those whose names hold other characters are listed apart, and
-- while any is, the order is the collation's.
CREATE INDEX IxPacientesOrden ON TblPacientes (
  replace(replace(replace(replace(replace(replace(replace(upper(replace(replace(replace(replace(replace(replace(replace(PacApe, 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ')), 'Á', 'A'), 'É', 'E'), 'Í', 'I'), 'Ó', 'O'), 'Ú', 'U'), 'Ü', 'U'), 'Ñ', 'N~'),
  upper(replace(replace(replace(replace(replace(replace(replace(PacApe, 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ')),
  replace(replace(replace(replace(replace(replace(replace(upper(replace(replace(replace(replace(replace(replace(replace(PacApm, 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ')), 'Á', 'A'), 'É', 'E'), 'Í', 'I'), 'Ó', 'O'), 'Ú', 'U'), 'Ü', 'U'), 'Ñ', 'N~'),
  upper(replace(replace(replace(replace(replace(replace(replace(PacApm, 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ')),
  replace(replace(replace(replace(replace(replace(replace(upper(replace(replace(replace(replace(replace(replace(replace(PacNom, 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ')), 'Á', 'A'), 'É', 'E'), 'Í', 'I'), 'Ó', 'O'), 'Ú', 'U'), 'Ü', 'U'), 'Ñ', 'N~'),
  upper(replace(replace(replace(replace(replace(replace(replace(PacNom, 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ')),
  PacId, PacAct, PacNom, PacApe, PacApm, PacAfi, PacOtr, PacCla
);
CREATE INDEX IxPacientesOrdenAjeno ON TblPacientes (PacId) WHERE
  PacApe GLOB '*[^ -/0-9A-Za-zÁÉÍÓÚÜÑáéíóúüñ]*' OR typeof(PacApe) = 'blob' OR
  PacApm GLOB '*[^ -/0-9A-Za-zÁÉÍÓÚÜÑáéíóúüñ]*' OR typeof(PacApm) = 'blob' OR
  PacNom GLOB '*[^ -/0-9A-Za-zÁÉÍÓÚÜÑáéíóúüñ]*' OR typeof(PacNom) = 'blob';
CREATE INDEX IxPrescriptoresNombres ON TblPrescriptores (PsrNom);
CREATE INDEX IxPrescriptoresIdentidad ON TblPrescriptores (PsrIde, DepCod);
CREATE INDEX IxClasificacionClase ON TblClasificacion (ClaId);

-- National relations and lists joined by code.
CREATE INDEX IxRelPreMedPrestacion ON TblRelPreMed (PreCod, FinId, PrgId);
CREATE INDEX IxRelPreMedMedicamento ON TblRelPreMed (MedCod);
CREATE INDEX IxRelPreInsPrestacion ON TblRelPreIns (PreCod, FinId, PrgId);
CREATE INDEX IxRelPreInsInsumo ON TblRelPreIns (InsCod);
CREATE INDEX IxEquivalenciasMedicamento ON TblEquivalencias (MedCod);
CREATE INDEX IxMonitoreoLista ON TblMonitoreo (MonId, MonCod);
CREATE INDEX IxMonitoreoCodigo ON TblMonitoreo (MonCod);
CREATE INDEX IxRespuestasTipo ON TblRespuestas (RtaTip, RtaId);

-- Saved reports: lines by header and supply, headers by year and period.
CREATE INDEX IxIMMInforme ON TblIMM (IMMId, SelId);
CREATE INDEX IxIMMSuministro ON TblIMM (SelId);
CREATE INDEX IxIMMsPeriodo ON TblIMMs (GesId, IMMNro);
CREATE INDEX IxIMPInforme ON TblIMP (IMPId, SelId);
CREATE INDEX IxIMPSuministro ON TblIMP (SelId);
CREATE INDEX IxIMPsPeriodo ON TblIMPs (GesId, IMPNro, PrgId);
CREATE INDEX IxCPTPedido ON TblCPT (CPTId, SelId);
CREATE INDEX IxCPTSuministro ON TblCPT (SelId);
CREATE INDEX IxCPTsPeriodo ON TblCPTs (GesId, CPTNro);
CREATE INDEX IxCPPPedido ON TblCPP (CPPId, SelId);
CREATE INDEX IxCPPSuministro ON TblCPP (SelId);
CREATE INDEX IxCPPsPeriodo ON TblCPPs (GesId, CPPNro, PrgId);
CREATE INDEX IxFOPOInforme ON TblFOPO (FOPOId);
CREATE INDEX IxFOPOsPeriodo ON TblFOPOs (GesId, FOPONro);
CREATE INDEX IxSupervisionSupervision ON TblSupervision (SupId);
CREATE INDEX IxSupervisionesPeriodo ON TblSupervisiones (GesId, SupNro);

-- ======================================================================
-- Rows a new database carries
-- ======================================================================

-- The facility row, not yet registered ("0" in code, name and pharmacy
-- kind). Alerts are on (second setting); the other settings are off. Data
-- version 1 is the current layout. The last synchronisation stays Null.
INSERT INTO TblAdministrativos (AdmCod, DepCod, AdmRed, AdmMun, AdmCla, AdmEst, AdmDir, AdmTel, AdmTip, AdmNiv, AdmMax, AdmMin, AdmUlt, AdmHra, AdmCpu, AdmRam, AdmWin, AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5, ResId, AdmVer, AdmVSi)
VALUES ('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '4.5', '1.5', '2000-01-01 00:00:00', NULL, '0', '0', '0', 0, 1, 0, 0, 0, 0, 1, '0');

-- The built-in first-login account. The token halves read "0" and "0" until
-- the first start-up generates the installation token. No password is
-- stored: the login checks this account against its setting.
INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuBus, UsuRel, UsuDsr, DsrId, UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6, UsuVto, UsuDis, UsuSdo, UsuCos, UsuFch, UsuAct)
VALUES (0, 'TALVO', '', 1, 0, 0, 0, '0', '0', '0', '0', '0', '0', 1, 1, 1, 1, date('now', 'localtime'), 1);

-- Stage 0. Key 0 keeps the history counting as empty until the first stage
-- row is appended.
INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (0, 0, date('now', 'localtime'));

-- The three financing sources under their default names.
INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'S', 'S');
INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (2, 'P', 'P');
INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (3, 'V', 'V');

-- Placeholder rows of the catalogues.
INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (0, 'Sin Nivel', 'SN');
INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('0', 'OTRO', 'OTR');
INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (0, 'OTRO');
INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (0, 'Sin Programa', 'SP', 0, 0);
INSERT INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) VALUES (0, 'Sin Botiquín', 'SB', 0);

-- Placeholder rows that documents point to when nothing real applies.
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (0, 0, '0', 'Sin', 'Suministro', 'Definido', '0', 10, 0, 0, 0, 0);
INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct)
VALUES (0, '0', 'Sin Servicio', 0, 0, 0, 1);
INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct)
VALUES (0, '0', 'Sin Diagnóstico', '0', 0, 0, 3, 0, 1);
INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, PacFch, PacReg, PacCom, Segip, CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, PacAct, PacCla)
VALUES (0, '0', '0', 'Sin', 'Paciente', 'Definido', 'M', '0', '0', '0', '2000-01-01', '2008-01-01', '0', 0, '0', '0', 0, 0, 1, 1, 0);
INSERT INTO TblPrescriptores (PsrId, PsrNom, PsrApe, PsrApm, PsrIde, DepCod, PsrCel, PsrCor, PrfId, CarId, PsrSts, PsrAct)
VALUES (0, 'Sin', 'Prescriptor', 'Definido', '0', '0', '0', '0', 0, 0, 1, 1);
INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, DsrCel, DsrCor, PrfId, CarId, DsrSts, DsrAct)
VALUES (0, 'Sin', 'Dispensador', 'Definido', '0', '0', '0', '0', 0, 0, 1, 1);
INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, CarId, RepSts, RepAct)
VALUES (0, 'Sin', 'Representante', 'Definido', '0', '0', '0', '0', 0, 0, 1, 1);
INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip)
VALUES (0, 'Sin Proveedor', '0', '0', '0', '0', 1, 1, 0);
INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct)
VALUES (0, 'Sin Receptor', '0', '0', '0', '0', 1, 1);
INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (0, '0');
INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac)
VALUES (0, '0', '2000-01-31', '0', 0, 0, 0);

-- ======================================================================
-- Kept sums of the ledgers
-- ======================================================================
-- Derived from TblMovimiento and TblMovimientoBot and kept up to date by the
-- triggers below, inside the ledger write's own statement (so inside its
-- transaction: a write that fails leaves ledger and sums both as they were).
-- The windows and reports read balances and monthly movements here instead
-- of summing the whole history. A key column that is Null in the ledger is
-- kept as -1 (no real key is negative), a Null quantity counts as 0 and a
-- row without a date is kept under the month ''. A row whose count of
-- ledger rows falls to 0 is removed, so a row here means the ledger has rows
-- of that key. TblKardexControl holds each ledger's row count and highest
-- key, with which the opening of the file finds sums out of step (a file
-- written without these triggers) and rebuilds them. These tables are the
-- program's own working data: they are neither sent nor reported.

-- Balance (entries + positive adjustments - exits - negative adjustments)
-- and ledger rows per supply, source, programme and lot.
CREATE TABLE TblSaldoKardex (
  SelId INTEGER NOT NULL,
  FinId INTEGER NOT NULL,
  PrgId INTEGER NOT NULL,
  LotId INTEGER NOT NULL,
  SkrSdo INTEGER NOT NULL DEFAULT 0,
  SkrFil INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (SelId, FinId, PrgId, LotId)
) WITHOUT ROWID;

-- The same for each supply as a whole (the alert counts and the selection
-- lists read every supply's balance at once).
CREATE TABLE TblSaldoSuministro (
  SelId INTEGER PRIMARY KEY,
  SsuSdo INTEGER NOT NULL DEFAULT 0,
  SsuFil INTEGER NOT NULL DEFAULT 0
);

-- The month's entries, positive adjustments, exits and negative adjustments
-- per supply, source and programme; KmsMes is the date's yyyy-MM.
CREATE TABLE TblKardexMes (
  SelId INTEGER NOT NULL,
  FinId INTEGER NOT NULL,
  PrgId INTEGER NOT NULL,
  KmsMes TEXT NOT NULL,
  KmsEnt INTEGER NOT NULL DEFAULT 0,
  KmsPos INTEGER NOT NULL DEFAULT 0,
  KmsSal INTEGER NOT NULL DEFAULT 0,
  KmsNeg INTEGER NOT NULL DEFAULT 0,
  KmsFil INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (SelId, FinId, PrgId, KmsMes)
) WITHOUT ROWID;

-- The kits' balance (given + positive adjustments - exits - negative
-- adjustments) and ledger rows per kit, supply, source, programme and lot.
CREATE TABLE TblSaldoKardexBot (
  BqsId INTEGER NOT NULL,
  SelId INTEGER NOT NULL,
  FinId INTEGER NOT NULL,
  PrgId INTEGER NOT NULL,
  LotId INTEGER NOT NULL,
  SkbSdo INTEGER NOT NULL DEFAULT 0,
  SkbFil INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (BqsId, SelId, FinId, PrgId, LotId)
) WITHOUT ROWID;
CREATE INDEX IxSaldoKardexBotSuministro ON TblSaldoKardexBot (SelId);

-- Each ledger's row count, highest key and whole balance as the triggers
-- left them.
CREATE TABLE TblKardexControl (
  KctTab TEXT PRIMARY KEY,
  KctFil INTEGER NOT NULL,
  KctUlt INTEGER NOT NULL,
  KctSdo INTEGER NOT NULL
);
INSERT INTO TblKardexControl (KctTab, KctFil, KctUlt, KctSdo) VALUES ('TblMovimiento', 0, 0, 0);
INSERT INTO TblKardexControl (KctTab, KctFil, KctUlt, KctSdo) VALUES ('TblMovimientoBot', 0, 0, 0);

CREATE TRIGGER TrgMovimientoAlta AFTER INSERT ON TblMovimiento
BEGIN
  INSERT INTO TblSaldoKardex (SelId, FinId, PrgId, LotId, SkrSdo, SkrFil)
  VALUES (IFNULL(NEW.SelId, -1), IFNULL(NEW.FinId, -1), IFNULL(NEW.PrgId, -1), IFNULL(NEW.LotId, -1),
          IFNULL(NEW.MovEnt, 0) + IFNULL(NEW.MovPos, 0) - IFNULL(NEW.MovSal, 0) - IFNULL(NEW.MovNeg, 0), 1)
  ON CONFLICT (SelId, FinId, PrgId, LotId) DO UPDATE SET SkrSdo = SkrSdo + excluded.SkrSdo, SkrFil = SkrFil + 1;
  INSERT INTO TblSaldoSuministro (SelId, SsuSdo, SsuFil)
  VALUES (IFNULL(NEW.SelId, -1),
          IFNULL(NEW.MovEnt, 0) + IFNULL(NEW.MovPos, 0) - IFNULL(NEW.MovSal, 0) - IFNULL(NEW.MovNeg, 0), 1)
  ON CONFLICT (SelId) DO UPDATE SET SsuSdo = SsuSdo + excluded.SsuSdo, SsuFil = SsuFil + 1;
  INSERT INTO TblKardexMes (SelId, FinId, PrgId, KmsMes, KmsEnt, KmsPos, KmsSal, KmsNeg, KmsFil)
  VALUES (IFNULL(NEW.SelId, -1), IFNULL(NEW.FinId, -1), IFNULL(NEW.PrgId, -1), IFNULL(substr(NEW.MovFch, 1, 7), ''),
          IFNULL(NEW.MovEnt, 0), IFNULL(NEW.MovPos, 0), IFNULL(NEW.MovSal, 0), IFNULL(NEW.MovNeg, 0), 1)
  ON CONFLICT (SelId, FinId, PrgId, KmsMes) DO UPDATE SET KmsEnt = KmsEnt + excluded.KmsEnt,
    KmsPos = KmsPos + excluded.KmsPos, KmsSal = KmsSal + excluded.KmsSal, KmsNeg = KmsNeg + excluded.KmsNeg,
    KmsFil = KmsFil + 1;
  UPDATE TblKardexControl SET KctFil = KctFil + 1, KctUlt = MAX(KctUlt, NEW.MovId),
    KctSdo = KctSdo + IFNULL(NEW.MovEnt, 0) + IFNULL(NEW.MovPos, 0) - IFNULL(NEW.MovSal, 0) - IFNULL(NEW.MovNeg, 0)
  WHERE KctTab = 'TblMovimiento';
END;

CREATE TRIGGER TrgMovimientoBaja AFTER DELETE ON TblMovimiento
BEGIN
  UPDATE TblSaldoKardex
  SET SkrSdo = SkrSdo - (IFNULL(OLD.MovEnt, 0) + IFNULL(OLD.MovPos, 0) - IFNULL(OLD.MovSal, 0) - IFNULL(OLD.MovNeg, 0)),
      SkrFil = SkrFil - 1
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND LotId = IFNULL(OLD.LotId, -1);
  DELETE FROM TblSaldoKardex
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND LotId = IFNULL(OLD.LotId, -1) AND SkrFil <= 0;
  UPDATE TblSaldoSuministro
  SET SsuSdo = SsuSdo - (IFNULL(OLD.MovEnt, 0) + IFNULL(OLD.MovPos, 0) - IFNULL(OLD.MovSal, 0) - IFNULL(OLD.MovNeg, 0)),
      SsuFil = SsuFil - 1
  WHERE SelId = IFNULL(OLD.SelId, -1);
  DELETE FROM TblSaldoSuministro WHERE SelId = IFNULL(OLD.SelId, -1) AND SsuFil <= 0;
  UPDATE TblKardexMes
  SET KmsEnt = KmsEnt - IFNULL(OLD.MovEnt, 0), KmsPos = KmsPos - IFNULL(OLD.MovPos, 0),
      KmsSal = KmsSal - IFNULL(OLD.MovSal, 0), KmsNeg = KmsNeg - IFNULL(OLD.MovNeg, 0), KmsFil = KmsFil - 1
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND KmsMes = IFNULL(substr(OLD.MovFch, 1, 7), '');
  DELETE FROM TblKardexMes
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND KmsMes = IFNULL(substr(OLD.MovFch, 1, 7), '') AND KmsFil <= 0;
  UPDATE TblKardexControl SET KctFil = KctFil - 1,
    KctUlt = (SELECT IFNULL(MAX(a.MovId), 0) FROM TblMovimiento AS a),
    KctSdo = KctSdo - (IFNULL(OLD.MovEnt, 0) + IFNULL(OLD.MovPos, 0) - IFNULL(OLD.MovSal, 0) - IFNULL(OLD.MovNeg, 0))
  WHERE KctTab = 'TblMovimiento';
END;

CREATE TRIGGER TrgMovimientoCambio
AFTER UPDATE OF MovId, SelId, FinId, PrgId, LotId, MovEnt, MovPos, MovSal, MovNeg, MovFch ON TblMovimiento
BEGIN
  UPDATE TblSaldoKardex
  SET SkrSdo = SkrSdo - (IFNULL(OLD.MovEnt, 0) + IFNULL(OLD.MovPos, 0) - IFNULL(OLD.MovSal, 0) - IFNULL(OLD.MovNeg, 0)),
      SkrFil = SkrFil - 1
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND LotId = IFNULL(OLD.LotId, -1);
  DELETE FROM TblSaldoKardex
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND LotId = IFNULL(OLD.LotId, -1) AND SkrFil <= 0;
  UPDATE TblSaldoSuministro
  SET SsuSdo = SsuSdo - (IFNULL(OLD.MovEnt, 0) + IFNULL(OLD.MovPos, 0) - IFNULL(OLD.MovSal, 0) - IFNULL(OLD.MovNeg, 0)),
      SsuFil = SsuFil - 1
  WHERE SelId = IFNULL(OLD.SelId, -1);
  DELETE FROM TblSaldoSuministro WHERE SelId = IFNULL(OLD.SelId, -1) AND SsuFil <= 0;
  UPDATE TblKardexMes
  SET KmsEnt = KmsEnt - IFNULL(OLD.MovEnt, 0), KmsPos = KmsPos - IFNULL(OLD.MovPos, 0),
      KmsSal = KmsSal - IFNULL(OLD.MovSal, 0), KmsNeg = KmsNeg - IFNULL(OLD.MovNeg, 0), KmsFil = KmsFil - 1
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND KmsMes = IFNULL(substr(OLD.MovFch, 1, 7), '');
  DELETE FROM TblKardexMes
  WHERE SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1) AND PrgId = IFNULL(OLD.PrgId, -1)
    AND KmsMes = IFNULL(substr(OLD.MovFch, 1, 7), '') AND KmsFil <= 0;
  INSERT INTO TblSaldoKardex (SelId, FinId, PrgId, LotId, SkrSdo, SkrFil)
  VALUES (IFNULL(NEW.SelId, -1), IFNULL(NEW.FinId, -1), IFNULL(NEW.PrgId, -1), IFNULL(NEW.LotId, -1),
          IFNULL(NEW.MovEnt, 0) + IFNULL(NEW.MovPos, 0) - IFNULL(NEW.MovSal, 0) - IFNULL(NEW.MovNeg, 0), 1)
  ON CONFLICT (SelId, FinId, PrgId, LotId) DO UPDATE SET SkrSdo = SkrSdo + excluded.SkrSdo, SkrFil = SkrFil + 1;
  INSERT INTO TblSaldoSuministro (SelId, SsuSdo, SsuFil)
  VALUES (IFNULL(NEW.SelId, -1),
          IFNULL(NEW.MovEnt, 0) + IFNULL(NEW.MovPos, 0) - IFNULL(NEW.MovSal, 0) - IFNULL(NEW.MovNeg, 0), 1)
  ON CONFLICT (SelId) DO UPDATE SET SsuSdo = SsuSdo + excluded.SsuSdo, SsuFil = SsuFil + 1;
  INSERT INTO TblKardexMes (SelId, FinId, PrgId, KmsMes, KmsEnt, KmsPos, KmsSal, KmsNeg, KmsFil)
  VALUES (IFNULL(NEW.SelId, -1), IFNULL(NEW.FinId, -1), IFNULL(NEW.PrgId, -1), IFNULL(substr(NEW.MovFch, 1, 7), ''),
          IFNULL(NEW.MovEnt, 0), IFNULL(NEW.MovPos, 0), IFNULL(NEW.MovSal, 0), IFNULL(NEW.MovNeg, 0), 1)
  ON CONFLICT (SelId, FinId, PrgId, KmsMes) DO UPDATE SET KmsEnt = KmsEnt + excluded.KmsEnt,
    KmsPos = KmsPos + excluded.KmsPos, KmsSal = KmsSal + excluded.KmsSal, KmsNeg = KmsNeg + excluded.KmsNeg,
    KmsFil = KmsFil + 1;
  UPDATE TblKardexControl SET KctUlt = (SELECT IFNULL(MAX(a.MovId), 0) FROM TblMovimiento AS a),
    KctSdo = KctSdo - (IFNULL(OLD.MovEnt, 0) + IFNULL(OLD.MovPos, 0) - IFNULL(OLD.MovSal, 0) - IFNULL(OLD.MovNeg, 0))
      + IFNULL(NEW.MovEnt, 0) + IFNULL(NEW.MovPos, 0) - IFNULL(NEW.MovSal, 0) - IFNULL(NEW.MovNeg, 0)
  WHERE KctTab = 'TblMovimiento';
END;

CREATE TRIGGER TrgMovimientoBotAlta AFTER INSERT ON TblMovimientoBot
BEGIN
  INSERT INTO TblSaldoKardexBot (BqsId, SelId, FinId, PrgId, LotId, SkbSdo, SkbFil)
  VALUES (IFNULL(NEW.BqsId, -1), IFNULL(NEW.SelId, -1), IFNULL(NEW.FinId, -1), IFNULL(NEW.PrgId, -1),
          IFNULL(NEW.LotId, -1), IFNULL(NEW.MvbBot, 0) + IFNULL(NEW.MvbPos, 0) - IFNULL(NEW.MvbSal, 0) - IFNULL(NEW.MvbNeg, 0), 1)
  ON CONFLICT (BqsId, SelId, FinId, PrgId, LotId) DO UPDATE SET SkbSdo = SkbSdo + excluded.SkbSdo, SkbFil = SkbFil + 1;
  UPDATE TblKardexControl SET KctFil = KctFil + 1, KctUlt = MAX(KctUlt, NEW.MvbId),
    KctSdo = KctSdo + IFNULL(NEW.MvbBot, 0) + IFNULL(NEW.MvbPos, 0) - IFNULL(NEW.MvbSal, 0) - IFNULL(NEW.MvbNeg, 0)
  WHERE KctTab = 'TblMovimientoBot';
END;

CREATE TRIGGER TrgMovimientoBotBaja AFTER DELETE ON TblMovimientoBot
BEGIN
  UPDATE TblSaldoKardexBot
  SET SkbSdo = SkbSdo - (IFNULL(OLD.MvbBot, 0) + IFNULL(OLD.MvbPos, 0) - IFNULL(OLD.MvbSal, 0) - IFNULL(OLD.MvbNeg, 0)),
      SkbFil = SkbFil - 1
  WHERE BqsId = IFNULL(OLD.BqsId, -1) AND SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1)
    AND PrgId = IFNULL(OLD.PrgId, -1) AND LotId = IFNULL(OLD.LotId, -1);
  DELETE FROM TblSaldoKardexBot
  WHERE BqsId = IFNULL(OLD.BqsId, -1) AND SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1)
    AND PrgId = IFNULL(OLD.PrgId, -1) AND LotId = IFNULL(OLD.LotId, -1) AND SkbFil <= 0;
  UPDATE TblKardexControl SET KctFil = KctFil - 1,
    KctUlt = (SELECT IFNULL(MAX(a.MvbId), 0) FROM TblMovimientoBot AS a),
    KctSdo = KctSdo - (IFNULL(OLD.MvbBot, 0) + IFNULL(OLD.MvbPos, 0) - IFNULL(OLD.MvbSal, 0) - IFNULL(OLD.MvbNeg, 0))
  WHERE KctTab = 'TblMovimientoBot';
END;

CREATE TRIGGER TrgMovimientoBotCambio
AFTER UPDATE OF MvbId, BqsId, SelId, FinId, PrgId, LotId, MvbBot, MvbPos, MvbSal, MvbNeg ON TblMovimientoBot
BEGIN
  UPDATE TblSaldoKardexBot
  SET SkbSdo = SkbSdo - (IFNULL(OLD.MvbBot, 0) + IFNULL(OLD.MvbPos, 0) - IFNULL(OLD.MvbSal, 0) - IFNULL(OLD.MvbNeg, 0)),
      SkbFil = SkbFil - 1
  WHERE BqsId = IFNULL(OLD.BqsId, -1) AND SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1)
    AND PrgId = IFNULL(OLD.PrgId, -1) AND LotId = IFNULL(OLD.LotId, -1);
  DELETE FROM TblSaldoKardexBot
  WHERE BqsId = IFNULL(OLD.BqsId, -1) AND SelId = IFNULL(OLD.SelId, -1) AND FinId = IFNULL(OLD.FinId, -1)
    AND PrgId = IFNULL(OLD.PrgId, -1) AND LotId = IFNULL(OLD.LotId, -1) AND SkbFil <= 0;
  INSERT INTO TblSaldoKardexBot (BqsId, SelId, FinId, PrgId, LotId, SkbSdo, SkbFil)
  VALUES (IFNULL(NEW.BqsId, -1), IFNULL(NEW.SelId, -1), IFNULL(NEW.FinId, -1), IFNULL(NEW.PrgId, -1),
          IFNULL(NEW.LotId, -1), IFNULL(NEW.MvbBot, 0) + IFNULL(NEW.MvbPos, 0) - IFNULL(NEW.MvbSal, 0) - IFNULL(NEW.MvbNeg, 0), 1)
  ON CONFLICT (BqsId, SelId, FinId, PrgId, LotId) DO UPDATE SET SkbSdo = SkbSdo + excluded.SkbSdo, SkbFil = SkbFil + 1;
  UPDATE TblKardexControl SET KctUlt = (SELECT IFNULL(MAX(a.MvbId), 0) FROM TblMovimientoBot AS a),
    KctSdo = KctSdo - (IFNULL(OLD.MvbBot, 0) + IFNULL(OLD.MvbPos, 0) - IFNULL(OLD.MvbSal, 0) - IFNULL(OLD.MvbNeg, 0))
      + IFNULL(NEW.MvbBot, 0) + IFNULL(NEW.MvbPos, 0) - IFNULL(NEW.MvbSal, 0) - IFNULL(NEW.MvbNeg, 0)
  WHERE KctTab = 'TblMovimientoBot';
END;

-- A month's kept movements by source and supply with their figures, read
-- from the index alone: the monthly report's month and its months after.
-- It is the table's only index by month: a second one would add nothing to
-- a read and double the work of every month row a programme move rewrites.
CREATE INDEX IxKardexMesCifras ON TblKardexMes (KmsMes, FinId, SelId, PrgId, KmsEnt, KmsPos, KmsSal, KmsNeg);
