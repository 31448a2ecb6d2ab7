-- Lot balances of a sent day; no unique key, so a duplicate shows.
CREATE TABLE TblInventario (
  InvId INT,
  SelCod VARCHAR(20),
  InvLot VARCHAR(50),
  InvVto DATE,
  InvCan INT,
  InvCos VARCHAR(20)
);
