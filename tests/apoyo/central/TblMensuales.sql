-- Headers of the monthly sendings. A key inserted as 0 becomes a new key.
CREATE TABLE TblMensuales (
  MenId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PunId INT,
  MenNro INT,
  MenMes VARCHAR(50),
  MenGes INT,
  MenCon INT,
  MenMax DECIMAL(6,2),
  MenMin DECIMAL(6,2),
  MenFch DATE,
  MenReg INT,
  MenAct INT
);
