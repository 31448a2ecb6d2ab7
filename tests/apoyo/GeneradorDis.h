#pragma once
// Distribution files (*.dis) made for tests, for the benchmark and for
// trying the receipt window by hand: an SQLite file with the header table
// TblDistribucion (one row) and the line table TblEntrada, as the supplying
// store sends them. Dates are written as 'yyyy-MM-dd' texts, as the copy of
// a Jet file stores them; numbers as INTEGER, costs as TEXT.
//
// Typical use in a test:
//   apoyo::OpcionesDis op;
//   op.destino = "20101";
//   op.lineas = {apoyo::LineaDis("M0001", "L-1", 10, "2.50")};
//   QVERIFY(apoyo::EscribirArchivoDistribucion(ruta, op));

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace apoyo {

// One line of TblEntrada; the values are written as they are (a test may
// put a value of the wrong type, or a Null, in any of them).
struct LineaDis {
  LineaDis() = default;
  LineaDis(const QString& codigo, const QString& lote, const QVariant& cantidad, const QString& costo, int tipo = 1,
           const QString& nombre = QString(), const QString& forma = QString(),
           const QString& concentracion = QString());
  QVariant codigo;                           // EntCod
  QVariant lote;                             // EntLot
  QVariant generico = QStringLiteral("SI");  // EntGen
  QVariant nacional = QStringLiteral("NO");  // EntNac
  QVariant vencimiento;                      // EntVto: a QDate is written 'yyyy-MM-dd'; invalid: two years from today
  QVariant cantidad;                         // EntCan
  QVariant costo;                            // EntCos
  QVariant tipo = 1;                         // SelTip
  QVariant nombre;                           // SelNom
  QVariant forma;                            // SelFof
  QVariant concentracion;                    // SelCon
};

struct OpcionesDis {
  // Header: document number, source, programme, date, destination code,
  // observation ("0": none).
  QVariant documento = 4501;
  QVariant fuente = 1;
  QVariant programa = 0;
  QVariant fecha = QDate(2026, 1, 15);
  QVariant destino = QStringLiteral("0");
  QVariant observacion = QStringLiteral("0");
  // False: TblDistribucion without its row.
  bool conCabecera = true;
  // False: the file has no TblEntrada at all.
  bool conEntradas = true;
  QList<LineaDis> lineas;
};

// Writes the file (replacing any file at `ruta`). False, with the reason in
// *error when given, on any failure.
bool EscribirArchivoDistribucion(const QString& ruta, const OpcionesDis& op, QString* error = nullptr);

// Runs one statement on a written file (a tweak no option covers).
bool EjecutarEnArchivoDis(const QString& ruta, const QString& sql, QString* error = nullptr);

// `n` lines over the selection codes given in turn ("L-<i>" lots, quantity
// 1 + i % 50, cost 1.00 + i % 7 × 0.25 with two decimals, kind 1), for large
// files.
QList<LineaDis> LineasGeneradasDis(int n, const QStringList& codigos);

}  // namespace apoyo
