#pragma once
// Reads back an .xlsx file the way a test needs it: unzips the worksheet and
// the shared strings with `unzip` and keeps every cell's value by its
// reference ("A1"), the sheet's name, and the attributes of its protection.

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace prueba {

inline QString NombreColumna(int col) {
  QString nombre;
  for (int n = col; n > 0; n = (n - 1) / 26) nombre.prepend(QChar(u'A' + (n - 1) % 26));
  return nombre;
}

inline QByteArray Descomprimir(const QString& archivo, const QString& miembro, bool* bien = nullptr) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archivo, miembro});
  const bool termino = unzip.waitForFinished(30000);
  if (bien) *bien = termino && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
  return unzip.readAllStandardOutput();
}

struct LibroLeido {
  bool valido = false;
  QString nombreHoja;
  QHash<QString, QString> celdas;  // "A1" -> value as text
  bool protegida = false;
  QHash<QString, QString> proteccion;  // attributes of <sheetProtection>
  QStringList combinadas;              // "A2:J2"
  QString autofiltro;                  // the filter's range, "" without one

  QString Celda(int fila, int col) const { return celdas.value(NombreColumna(col) + QString::number(fila)); }
  bool Tiene(int fila, int col) const { return celdas.contains(NombreColumna(col) + QString::number(fila)); }
  // The values of one row from column 1 to `columnas`.
  QStringList Fila(int fila, int columnas) const {
    QStringList valores;
    for (int c = 1; c <= columnas; ++c) valores << Celda(fila, c);
    return valores;
  }
  // The last row that holds a value.
  int UltimaFila() const {
    int ultima = 0;
    for (auto it = celdas.begin(); it != celdas.end(); ++it) {
      int i = 0;
      while (i < it.key().size() && it.key().at(i).isLetter()) ++i;
      ultima = std::max(ultima, it.key().mid(i).toInt());
    }
    return ultima;
  }
};

inline LibroLeido LeerXlsx(const QString& archivo) {
  LibroLeido libro;
  bool bien = false;
  const QByteArray hoja = Descomprimir(archivo, QStringLiteral("xl/worksheets/sheet1.xml"), &bien);
  if (!bien) return libro;

  QStringList compartidas;
  {
    QXmlStreamReader x(Descomprimir(archivo, QStringLiteral("xl/sharedStrings.xml")));
    QString actual;
    bool dentro = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("si")) {
        dentro = true;
        actual.clear();
      } else if (x.isStartElement() && x.name() == QLatin1String("t") && dentro) {
        actual += x.readElementText();
      } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
        compartidas << actual;
        dentro = false;
      }
    }
  }

  {
    QXmlStreamReader x(Descomprimir(archivo, QStringLiteral("xl/workbook.xml")));
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
        libro.nombreHoja = x.attributes().value(QLatin1String("name")).toString();
        break;
      }
    }
  }

  QXmlStreamReader x(hoja);
  QString referencia, tipo, valor;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == QLatin1String("c")) {
      referencia = x.attributes().value(QLatin1String("r")).toString();
      tipo = x.attributes().value(QLatin1String("t")).toString();
    } else if (x.name() == QLatin1String("v")) {
      valor = x.readElementText();
      libro.celdas.insert(referencia, tipo == QLatin1String("s") ? compartidas.value(valor.toInt()) : valor);
    } else if (x.name() == QLatin1String("sheetProtection")) {
      libro.protegida = true;
      for (const auto& a : x.attributes()) libro.proteccion.insert(a.name().toString(), a.value().toString());
    } else if (x.name() == QLatin1String("mergeCell")) {
      libro.combinadas << x.attributes().value(QLatin1String("ref")).toString();
    } else if (x.name() == QLatin1String("autoFilter")) {
      libro.autofiltro = x.attributes().value(QLatin1String("ref")).toString();
    }
  }
  libro.valido = !x.hasError();
  return libro;
}

}  // namespace prueba
