-- The installation's users with its program version, replaced whole; no
-- unique key.
CREATE TABLE TblVersiones (
  PunId INT,
  UsuId INT,
  SisId INT,
  MosId INT,
  ModCod INT,
  DsrNom VARCHAR(100),
  DsrApe VARCHAR(100),
  DsrApm VARCHAR(100),
  DsrIde VARCHAR(50),
  ModNom VARCHAR(50),
  ModVer VARCHAR(20),
  ModPub VARCHAR(100),
  UsuAcc DATETIME,
  UsuAct INT
);
