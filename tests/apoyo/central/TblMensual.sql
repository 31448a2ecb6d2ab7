-- Lines of a sent month; no unique key.
CREATE TABLE TblMensual (
  MenId INT,
  SelCod VARCHAR(20),
  MenSM INT,
  MenRM INT,
  MenCM INT,
  MenAP INT,
  MenAN INT,
  MenCP INT,
  MenDI INT,
  MenME VARCHAR(20),
  MenMU VARCHAR(20),
  MenCS INT,
  MenCO VARCHAR(20)
);
