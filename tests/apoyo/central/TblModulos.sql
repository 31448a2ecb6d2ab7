-- Program modules and their published versions.
CREATE TABLE TblModulos (
  MosId INT NOT NULL PRIMARY KEY,
  MosNom VARCHAR(50),
  MosVer VARCHAR(20),
  MosPub DATE
);
