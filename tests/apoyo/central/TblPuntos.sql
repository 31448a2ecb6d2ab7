-- The registered installations. Rows are made by the tests, as the network
-- makes them outside the system: the key is given, 0 and below included.
CREATE TABLE TblPuntos (
  PunId INT NOT NULL PRIMARY KEY,
  PunCod VARCHAR(20),
  PunPai VARCHAR(5),
  PunTip VARCHAR(50),
  PunNom VARCHAR(150),
  PunTok VARCHAR(40),
  PunImp DATE
);
