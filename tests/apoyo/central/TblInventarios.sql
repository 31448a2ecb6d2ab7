-- Headers of the daily sendings. A key inserted as 0 becomes a new key.
CREATE TABLE TblInventarios (
  InvId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PunId INT,
  MosId INT,
  ModCod INT,
  ModNom VARCHAR(50),
  InvFch DATE,
  InvEnv DATETIME,
  InvUlt INT,
  InvReg INT,
  InvAct INT
);
