-- The installation's off-list items, replaced whole; no unique key.
CREATE TABLE TblSuministrosFue (
  PunId INT,
  SumTip INT,
  SumCod VARCHAR(20),
  SumNom VARCHAR(200),
  SumFof VARCHAR(100),
  SumCon VARCHAR(100),
  SumAct INT
);
