-- The store of imported prescriptions (bdPrescripcion.db), made empty when it
-- is missing; each import fills it.
CREATE TABLE TblReceta (
  RecId INTEGER,
  RecTip INTEGER,
  FinId INTEGER,
  PrgSgs TEXT,
  RecNro TEXT,
  RecAte TEXT,
  RecAlt TEXT,
  PsrIde TEXT
);
CREATE TABLE TblPacientes (
  RecId INTEGER,
  PacOtr TEXT,
  PacNom TEXT,
  PacApe TEXT,
  PacApm TEXT,
  PacSex TEXT,
  PacIde TEXT,
  PacExp TEXT,
  PacDom TEXT,
  PacFch TEXT,
  PacCom TEXT,
  Segip TEXT,
  CodMuOr TEXT,
  CodEsOr TEXT,
  CodEnt TEXT,
  PacNac TEXT
);
CREATE TABLE TblPrestaciones (
  RecId INTEGER,
  PreCod TEXT,
  PreNue INTEGER,
  PreRep INTEGER,
  PreNro INTEGER
);
CREATE TABLE TblSuministros (
  RecId INTEGER,
  SumCod TEXT,
  SumRec INTEGER
);
CREATE INDEX IxRecetaRecId ON TblReceta (RecId);
CREATE INDEX IxPacientesRecId ON TblPacientes (RecId);
CREATE INDEX IxPrestacionesRecId ON TblPrestaciones (RecId);
CREATE INDEX IxSuministrosRecId ON TblSuministros (RecId);
