-- The store of the last imported outside patient list (bdExterna.db), made
-- empty when it is missing; each import replaces its rows.
CREATE TABLE TblPacientes (
  PacCod TEXT,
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
CREATE INDEX IxPacientesNombre ON TblPacientes (PacApe, PacApm, PacNom);
