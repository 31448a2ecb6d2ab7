-- Movements of a sent day (not the local ledger); no unique key.
CREATE TABLE TblMovimiento (
  InvId INT,
  MovDoc VARCHAR(50),
  MovPun VARCHAR(150),
  MovIde VARCHAR(50),
  MovNac DATE,
  MovSex VARCHAR(5),
  MvsId INT,
  SelCod VARCHAR(20),
  FueId INT,
  MovLot VARCHAR(50),
  MovVto DATE,
  MovCan INT,
  MovRec INT,
  MovSdo INT,
  MovCos VARCHAR(20),
  MovFch DATE
);
