-- Current balance of each supply of each installation. The key is numbered
-- by the server; (PunId, SelCod) is not unique here, so a duplicate shows.
CREATE TABLE TblSaldos (
  SalId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PunId INT,
  SelCod VARCHAR(20),
  SalCan INT,
  SalFch DATETIME,
  SalUlt DATE
);
