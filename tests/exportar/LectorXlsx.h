#pragma once
// Reads back an .xlsx file the way a test needs it: unzips the worksheet and
// the shared strings with `unzip` and keeps every cell's value by its
// reference ("A1"), the sheet's name, the attributes of its protection, and
// its charts (xl/charts/chartN.xml: type, title, series ranges; where the
// drawing anchors them).

#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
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

// A chart's series as the file gives it: the formulas of its ranges
// ("TALVO!$A$6:$A$9") and of its name (or the name's text).
struct SerieLeida {
  QString nombre;
  QString categorias;
  QString valores;
};

struct GraficoLeido {
  QString tipo;        // "barChart", "lineChart", ...
  QString direccion;   // bar charts: "col" or "bar"
  QString agrupacion;  // "clustered", "standard", "percentStacked", ...
  QString titulo;
  QList<SerieLeida> series;
  QString desde;  // the cell its drawing begins on ("A11"), "" when unknown
};

struct LibroLeido {
  bool valido = false;
  QString nombreHoja;
  QHash<QString, QString> celdas;    // "A1" -> value as text
  QHash<QString, QString> tipos;     // "A1" -> the cell's type ("s" text, "n" or "" number, ...)
  QHash<QString, QString> formatos;  // "A1" -> the number format of the cell's look ("General" when none)
  bool protegida = false;
  QHash<QString, QString> proteccion;  // attributes of <sheetProtection>
  QStringList combinadas;              // "A2:J2"
  QString autofiltro;                  // the filter's range, "" without one
  QList<GraficoLeido> graficos;        // in the order of their parts

  QString Celda(int fila, int col) const { return celdas.value(NombreColumna(col) + QString::number(fila)); }
  bool Tiene(int fila, int col) const { return celdas.contains(NombreColumna(col) + QString::number(fila)); }
  // Whether the cell holds a number (rather than a text).
  bool EsNumero(int fila, int col) const {
    const QString ref = NombreColumna(col) + QString::number(fila);
    const QString tipo = tipos.value(ref, QStringLiteral("?"));
    return celdas.contains(ref) && (tipo.isEmpty() || tipo == QLatin1String("n"));
  }
  // The number format the cell is shown with ("General", "0.00", "@", ...).
  QString Formato(int fila, int col) const {
    return formatos.value(NombreColumna(col) + QString::number(fila), QStringLiteral("General"));
  }
  // The values of one row from column 1 to `columnas`.
  QStringList Fila(int fila, int columnas) const {
    QStringList valores;
    for (int c = 1; c <= columnas; ++c) valores << Celda(fila, c);
    return valores;
  }
  // The cell as a spreadsheet shows it: a number through its cell's number
  // format when that is one of the plain formats the reports use ("0",
  // "0.00", "#,##0", "#,##0.00", ...), otherwise the value as kept.
  QString Mostrado(int fila, int col) const {
    if (!EsNumero(fila, col)) return Celda(fila, col);
    static const QRegularExpression simple(QStringLiteral("^(#,##)?0(?:\\.(0+))?$"));
    const QRegularExpressionMatch m = simple.match(Formato(fila, col));
    if (!m.hasMatch()) return Celda(fila, col);
    QLocale c = QLocale::c();
    c.setNumberOptions(m.captured(1).isEmpty() ? QLocale::OmitGroupSeparator : QLocale::DefaultNumberOptions);
    return c.toString(Celda(fila, col).toDouble(), 'f', int(m.captured(2).size()));
  }
  QStringList FilaMostrada(int fila, int columnas) const {
    QStringList valores;
    for (int c = 1; c <= columnas; ++c) valores << Mostrado(fila, c);
    return valores;
  }
  // The values of the cells of a range formula ("TALVO!$D$6:$D$9"), in
  // order, row by row.
  QStringList ValoresRango(const QString& formula) const {
    QString rango = formula.mid(formula.indexOf(QLatin1Char('!')) + 1);
    rango.remove(QLatin1Char('$'));
    const QStringList extremos = rango.split(QLatin1Char(':'));
    auto partir = [](const QString& ref, int* fila, int* col) {
      int i = 0;
      *col = 0;
      while (i < ref.size() && ref.at(i).isLetter()) *col = *col * 26 + (ref.at(i++).unicode() - u'A' + 1);
      *fila = ref.mid(i).toInt();
    };
    int f1, c1, f2, c2;
    partir(extremos.value(0), &f1, &c1);
    partir(extremos.value(extremos.size() - 1), &f2, &c2);
    QStringList valores;
    for (int f = f1; f1 > 0 && f <= f2; ++f)
      for (int c = c1; c <= c2; ++c) valores << Celda(f, c);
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

// One chart part: its type, grouping, title and series.
inline GraficoLeido LeerGrafico(const QByteArray& xml) {
  GraficoLeido g;
  QXmlStreamReader x(xml);
  QStringList camino;  // the local names of the open elements
  SerieLeida serie;
  auto dentro = [&](const char* nombre) { return camino.contains(QLatin1String(nombre)); };
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const QString nombre = x.name().toString();
      const QString val = x.attributes().value(QLatin1String("val")).toString();
      camino << nombre;
      if (camino.size() >= 2 && camino.at(camino.size() - 2) == QLatin1String("plotArea") &&
          nombre.endsWith(QLatin1String("Chart")) && g.tipo.isEmpty()) {
        g.tipo = nombre;
      } else if (nombre == QLatin1String("barDir")) {
        g.direccion = val;
      } else if (nombre == QLatin1String("grouping")) {
        g.agrupacion = val;
      } else if (nombre == QLatin1String("ser")) {
        serie = SerieLeida{};
      } else if (nombre == QLatin1String("f") || nombre == QLatin1String("v") || nombre == QLatin1String("t")) {
        const QString texto = x.readElementText();
        camino.removeLast();
        if (dentro("ser")) {
          if (nombre == QLatin1String("f") && dentro("cat")) serie.categorias = texto;
          if (nombre == QLatin1String("f") && dentro("val")) serie.valores = texto;
          if (dentro("tx") && !dentro("cat") && !dentro("val") &&
              (nombre == QLatin1String("f") || serie.nombre.isEmpty()))
            serie.nombre = texto;
        } else if (nombre == QLatin1String("t") && dentro("title") && !dentro("valAx") && !dentro("catAx")) {
          g.titulo += texto;
        }
      }
    } else if (x.isEndElement()) {
      if (x.name() == QLatin1String("ser")) g.series << serie;
      if (!camino.isEmpty()) camino.removeLast();
    }
  }
  return g;
}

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

  // The looks' number formats: the codes the book defines, the built-in
  // ones by their number, and the format number of each look (cellXfs).
  QStringList formatosEstilo;
  {
    QHash<int, QString> codigos{{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                                {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                                {4, QStringLiteral("#,##0.00")}, {49, QStringLiteral("@")}};
    QXmlStreamReader e(Descomprimir(archivo, QStringLiteral("xl/styles.xml")));
    bool enXfs = false;
    while (!e.atEnd()) {
      e.readNext();
      if (e.isStartElement() && e.name() == QLatin1String("numFmt")) {
        codigos.insert(e.attributes().value(QLatin1String("numFmtId")).toInt(),
                       e.attributes().value(QLatin1String("formatCode")).toString());
      } else if (e.isStartElement() && e.name() == QLatin1String("cellXfs")) {
        enXfs = true;
      } else if (e.isEndElement() && e.name() == QLatin1String("cellXfs")) {
        enXfs = false;
      } else if (e.isStartElement() && enXfs && e.name() == QLatin1String("xf")) {
        formatosEstilo << codigos.value(e.attributes().value(QLatin1String("numFmtId")).toInt(), QStringLiteral("?"));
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
      const int estilo = x.attributes().value(QLatin1String("s")).toInt();
      libro.formatos.insert(referencia, formatosEstilo.value(estilo, QStringLiteral("General")));
    } else if (x.name() == QLatin1String("v")) {
      valor = x.readElementText();
      libro.celdas.insert(referencia, tipo == QLatin1String("s") ? compartidas.value(valor.toInt()) : valor);
      libro.tipos.insert(referencia, tipo);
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

  // The charts, and where the drawing of the sheet anchors each (in order).
  QStringList anclas;
  {
    QXmlStreamReader d(Descomprimir(archivo, QStringLiteral("xl/drawings/drawing1.xml")));
    bool enDesde = false;
    int fila = 0, col = 0;
    while (!d.atEnd()) {
      d.readNext();
      if (d.isStartElement() && d.name() == QLatin1String("from")) enDesde = true;
      if (d.isStartElement() && enDesde && d.name() == QLatin1String("col")) col = d.readElementText().toInt();
      if (d.isStartElement() && enDesde && d.name() == QLatin1String("row")) fila = d.readElementText().toInt();
      if (d.isEndElement() && d.name() == QLatin1String("from")) {
        enDesde = false;
        anclas << NombreColumna(col + 1) + QString::number(fila + 1);
      }
    }
  }
  for (int n = 1;; ++n) {
    bool hay = false;
    const QByteArray xml = Descomprimir(archivo, QStringLiteral("xl/charts/chart%1.xml").arg(n), &hay);
    if (!hay) break;
    GraficoLeido g = LeerGrafico(xml);
    g.desde = anclas.value(n - 1);
    libro.graficos << g;
  }
  return libro;
}

}  // namespace prueba
