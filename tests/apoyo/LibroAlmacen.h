#pragma once
// Small stock ledgers for the stock report tests, with figures worked by
// hand: supplies, lots, programmes, parties, the document headers and their
// ledger rows, written on the connection the test holds open (the kept sums
// follow the ledger by themselves).
//
// LibroAlmacen writes one document at a time; EscribirLibroEjemplo writes the
// one ledger most report tests share. Its figures, for the working year Y:
//
// Supplies (SelId, SelTip, code, name / form / concentration, SelSal):
//   1  tip 1  M0001  PARACETAMOL / TABLETA / 500 mg    minimum 10
//   2  tip 1  M0002  AMOXICILINA / CAPSULA / 500 mg    minimum 0
//   3  tip 5  I0003  JERINGA / UNIDAD / 5 ml           minimum 0
//   4  tip 2  M0004  ÁCIDO FÓLICO / TABLETA / 5 mg     minimum 5, never moved
// Lots (LotId, number, supply, expiry, cost):
//   1 PA-01 (1) Y+2-06-30 "0.5"   2 PA-02 (1) Y-09-30 "0.25"
//   3 AM-01 (2) Y-05-31  "1.2"    4 AM-02 (2) Y-01-15 "2"
//   5 JE-01 (3) Y-1-12-31 "0.1"   6 JE-02 (3) Y+1-03-31 "1.5"
// Programmes 7 "TB" and 8 "MAL" (active); supplier 1 "DROGUERIA ANDINA",
// representative 1 "JUAN PEREZ", receiver 1 "HOSPITAL VECINO".
//
// Ledger (date, document, type, source/programme, supply/lot, quantity):
//   Y-01-20 opening inventory PosId 1 "1", type 20:
//           S/0 1/1 100 (50.00), S/0 1/2 40 (10.00), P/7 2/3 50 (60.00),
//           P/7 2/4 5 (10.00), V/0 3/5 500 (50.00)      total 180.00
//   Y-03-10 receipt  EntId 1 "E-001" S/0 1/1 200
//   Y-03-15 positive PosId 2 "P-002" type 21 S/0 1/2 10
//   Y-03-20 output   SalId 1 "R-001" type 30 S/0 1/1 3   (value 1.5)
//   Y-04-10 negative NegId 1  type 41 V/0 3/5 20
//   Y-05-05 receipt  EntId 2 "E-002" P/8 2/3 30
//   Y-06-12 negative NegId 10 type 42 S/0 1/2 4
//   Y-07-01 receipt  EntId 4 "E-004" V/0 3/6 2000 (3000.00)
//   Y-08-01 negative NegId 2  type 41 P/7 2/4 5
//   Y-09-30 output   SalId 2 "R-002" type 31 P/7 2/3 12
//   Y-10-05 output   SalId 4 "R-004" type 33 S/0 1/1 7   (the last of S)
//   Y-12-31 output   SalId 3 "R-003" type 30 V/0 3/6 100
//   Y-1-11-20 receipt EntId 3 "E-003" S/0 1/1 1000 (another year)
//   Y+1-01-05 output SalId 5 "R-005" type 30 S/0 1/1 9   (another year)
// Balances at the end: supply 1 = 100+40+200+10+1000−3−4−7−9 = 1327,
// supply 2 = 50+5+30−5−12 = 68, supply 3 = 500+2000−20−100 = 2380, 4 = 0.

#include <QDate>
#include <QList>
#include <QString>

namespace apoyo {

// One ledger row of a document: supply, lot, quantity and the row's cost
// (MovCos; empty: the lot's cost).
struct LineaLibro {
  LineaLibro(int s, int l, int c, QString costoFila = {})
      : suministro(s), lote(l), cantidad(c), costo(std::move(costoFila)) {}
  int suministro = 0;
  int lote = 0;
  int cantidad = 0;
  QString costo;
};

class LibroAlmacen {
 public:
  // The movement types (10, 20, 21, 22, 30–33, 41, 42).
  static void Tipos();
  static void Suministro(int id, int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                         const QString& concentracion, int minimo = 0, const QString& costo = QStringLiteral("0"));
  static void Lote(int id, const QString& numero, const QDate& vencimiento, const QString& costo);
  static void Programa(int id, const QString& siglas, const QString& nombre);

  // The documents: the header (unless it exists) and one ledger row per
  // line, of the movement `tipo`, dated `fecha`, of source `fuente` and
  // programme `programa`.
  void Entrada(int id, const QString& documento, const QDate& fecha, int fuente, int programa,
               const QList<LineaLibro>& lineas, int proveedor = 1, int representante = 1);
  void Positivo(int id, const QString& documento, int tipo, const QDate& fecha, int fuente, int programa,
                const QList<LineaLibro>& lineas, int proveedor = 1, int representante = 1);
  void Negativo(int id, int tipo, const QDate& fecha, int fuente, int programa, const QList<LineaLibro>& lineas,
                int receptor = 1, int representante = 1);
  void Salida(int id, const QString& documento, int tipo, const QDate& fecha, int fuente, int programa,
              const QList<LineaLibro>& lineas);

 private:
  enum class Columna { Ent, Pos, Neg, Sal };
  void Fila(Columna columna, int documento, int tipo, const QDate& fecha, int fuente, int programa,
            const LineaLibro& linea);
  long long siguiente_ = 1;
};

// The ledger above for the working year `gestion`, with its catalogues and
// parties.
void EscribirLibroEjemplo(int gestion);

}  // namespace apoyo
