-- Document counts of a sent day; no unique key.
CREATE TABLE TblInventarioReg (
  InvId INT,
  RegId VARCHAR(5),
  RegNro INT
);
