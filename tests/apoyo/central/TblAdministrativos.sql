-- The server's own administration rows; 'BOL' marks a server of the country.
CREATE TABLE TblAdministrativos (
  AdmId INT NOT NULL PRIMARY KEY,
  AdmCod VARCHAR(20)
);
