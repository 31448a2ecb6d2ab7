// The grid's store of texts and looks: every cell reads back exactly the text
// and look written into it, as one text and one look a cell would keep them,
// whatever the text (null or empty, Latin-1 or not, with nulls, at and past the
// length kept packed) and whatever its neighbours (the same text above, its
// prefix, a text rewritten), through long runs of writes, removed rows,
// resizes and more looks than one byte numbers.

#include <QRandomGenerator>

#include "apoyo/Pruebas.h"
#include "plataforma/ModeloGrilla.h"

namespace {

// What a grid held before its texts were packed: one text and one look a
// cell. Every operation the tests run is done on it and on the model alike.
struct Espejo {
  int filas = 0;
  int columnas = 0;
  std::vector<QString> textos;
  std::vector<EstiloCelda> estilos;

  QString& Texto(int f, int c) { return textos[std::size_t(f) * columnas + c]; }
  EstiloCelda& Estilo(int f, int c) { return estilos[std::size_t(f) * columnas + c]; }
  void FijarFilas(int n) {
    filas = n;
    textos.resize(std::size_t(n) * columnas);
    estilos.resize(std::size_t(n) * columnas);
  }
  void FijarColumnas(int n) {
    std::vector<QString> t(std::size_t(filas) * n);
    std::vector<EstiloCelda> e(std::size_t(filas) * n);
    for (int f = 0; f < filas; ++f) {
      for (int c = 0; c < std::min(n, columnas); ++c) {
        t[std::size_t(f) * n + c] = Texto(f, c);
        e[std::size_t(f) * n + c] = Estilo(f, c);
      }
    }
    columnas = n;
    textos.swap(t);
    estilos.swap(e);
  }
  void QuitarFila(int f) {
    const auto desde = std::ptrdiff_t(std::size_t(f) * columnas);
    textos.erase(textos.begin() + desde, textos.begin() + desde + columnas);
    estilos.erase(estilos.begin() + desde, estilos.begin() + desde + columnas);
    --filas;
  }
};

// Every cell of the model against the mirror; stops at the first that
// differs, naming it.
void CompararConEspejo(const ModeloGrilla& m, Espejo& e, const char* paso) {
  QCOMPARE(m.Filas(), e.filas);
  QCOMPARE(m.Columnas(), e.columnas);
  for (int f = 0; f < e.filas; ++f) {
    for (int c = 0; c < e.columnas; ++c) {
      const QString texto = m.Texto(f, c);
      // A null text and an empty one compare equal, but a window binds the
      // first as NULL and the second as ''.
      if (texto.size() != e.Texto(f, c).size() || texto != e.Texto(f, c) || texto.isNull() != e.Texto(f, c).isNull() ||
          !(m.Estilo(f, c) == e.Estilo(f, c))) {
        QFAIL(qPrintable(QStringLiteral("%1: celda (%2, %3): \"%4\" en lugar de \"%5\" (o su aspecto o nulo)")
                             .arg(QLatin1String(paso))
                             .arg(f)
                             .arg(c)
                             .arg(texto.left(40), e.Texto(f, c).left(40))));
      }
    }
  }
}

EstiloCelda Casilla() {
  EstiloCelda e;
  e.fuente = ModeloGrilla::kFuenteCasillas;
  e.tamano = 11;
  e.alineacion = 4;
  return e;
}

}  // namespace

class PruebaModeloGrilla : public QObject {
  Q_OBJECT

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // One awkward text among the neighbours a packed store could confuse it
  // with, on a grid of mixed looks: the same text shared down a column and
  // then rewritten above, its prefix above it and a longer text below, the
  // text written through the Latin-1 view the loaders use, and rewritten
  // over itself. Every cell reads back its text and look, and is drawn as
  // that text says (the general alignment, the check boxes).
  void textosRarosSeLeenComoSeEscribieron_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numero");  // the general alignment puts it on the right
    QTest::addColumn<int>("casilla");  // in the box font: -1 no box, else its Qt::CheckState
    QTest::newRow("nulo") << QString() << false << -1;
    QTest::newRow("vacío no nulo") << QString::fromLatin1("", 0) << false << -1;
    QTest::newRow("una letra") << "a" << false << -1;
    QTest::newRow("cero") << "0" << true << -1;
    QTest::newRow("decimal negativo") << "-12.50" << true << -1;
    QTest::newRow("exponente") << "1e3" << true << -1;
    QTest::newRow("acentos") << "ÑANDÚ Pérez ü" << false << -1;
    QTest::newRow("último latin1") << QString(QChar(0xFF)) << false << -1;
    QTest::newRow("primero no latin1") << QString(QChar(0x100)) << false << -1;
    QTest::newRow("chino y acentos") << "中文 SOLUCIÓN 0,9%" << false << -1;
    QTest::newRow("fuera del plano básico") << QString::fromUtf8("\xF0\x9F\x98\x80 x") << false << -1;
    QTest::newRow("casilla marcada") << QString(ModeloGrilla::kCasillaMarcada) << false << int(Qt::Checked);
    QTest::newRow("casilla vacía") << QString(ModeloGrilla::kCasillaVacia) << false << int(Qt::Unchecked);
    QTest::newRow("casilla y algo más") << QString(ModeloGrilla::kCasillaMarcada) + "x" << false << -1;
    QTest::newRow("nulo en medio") << QString::fromUtf16(u"a\0b", 3) << false << -1;
    QTest::newRow("nulo al final") << QString::fromUtf16(u"abc\0", 4) << false << -1;
    QTest::newRow("tabulador y saltos") << "a\tb\r\nc" << false << -1;
    QTest::newRow("blancos") << "   " << false << -1;
    QTest::newRow("largo impar de acentos") << QString(1023, QChar(0xE9)) << false << -1;
    QTest::newRow("el más largo empaquetado") << QString(1024, 'x') << false << -1;
    QTest::newRow("uno más") << QString(1025, 'y') << false << -1;
    QTest::newRow("muy largo no latin1") << QString(70000, QChar(0x4E2D)) << false << -1;
  }
  void textosRarosSeLeenComoSeEscribieron() {
    QFETCH(QString, texto);
    QFETCH(bool, numero);
    QFETCH(int, casilla);
    ModeloGrilla m;
    Espejo e;
    m.FijarColumnas(5);
    e.FijarColumnas(5);
    m.FijarFilas(7);
    e.FijarFilas(7);
    const auto escribir = [&](int f, int c, const QString& t) {
      m.FijarTexto(f, c, t);
      e.Texto(f, c) = t;
    };
    const QString corto = texto.left(texto.size() - 1);
    const QString largo = texto + QChar(0x100);
    for (int f = 0; f < 7; ++f) escribir(f, 0, texto);
    escribir(3, 0, "otro");  // shared above and below, rewritten in between
    escribir(1, 1, corto);
    escribir(2, 1, texto);
    escribir(3, 1, largo);
    escribir(4, 1, texto);
    escribir(2, 2, texto);
    escribir(3, 2, texto);
    escribir(2, 2, corto);
    for (int f = 0; f < 7; ++f) {
      // The loaders write Latin-1 texts through the Latin-1 view.
      bool latin1 = true;
      for (QChar c : texto) latin1 = latin1 && c.unicode() <= 0xFF;
      const QByteArray bytes = texto.toLatin1();
      if (latin1) {
        // SQLite's empty text is an empty view that is not null.
        m.FijarTexto(f, 3,
                     texto.isNull()    ? QLatin1StringView()
                     : bytes.isEmpty() ? QLatin1StringView("")
                                       : QLatin1StringView(bytes.constData(), bytes.size()));
      } else {
        m.FijarTexto(f, 3, texto);
      }
      e.Texto(f, 3) = texto;
    }
    escribir(5, 4, "antes");
    escribir(5, 4, texto);
    escribir(5, 4, texto);
    escribir(6, 4, texto);

    // Mixed looks: a box column, a bold row, coloured cells.
    EstiloCelda negrita;
    negrita.negrita = true;
    EstiloCelda naranja;
    naranja.fondo = colores::Naranja;
    naranja.texto = colores::Blanco;
    for (int f = 0; f < 7; ++f) {
      m.FijarEstilo(f, 4, Casilla());
      e.Estilo(f, 4) = Casilla();
      m.FijarEstilo(f, f % 4, naranja);
      e.Estilo(f, f % 4) = naranja;
    }
    for (int c = 0; c < 4; ++c) {
      m.FijarEstilo(2, c, negrita);
      e.Estilo(2, c) = negrita;
    }
    CompararConEspejo(m, e, "escritos");

    for (int f = 0; f < 7; ++f) {
      for (int c = 0; c < 5; ++c) {
        const QModelIndex i = m.index(f, c);
        QCOMPARE(m.data(i, Qt::DisplayRole).toString(), e.Texto(f, c));
        const bool esTexto = e.Texto(f, c) == texto;
        if (c < 4 && esTexto) {
          const int horizontal = m.data(i, Qt::TextAlignmentRole).toInt() & int(Qt::AlignHorizontal_Mask);
          QCOMPARE(horizontal, int(numero ? Qt::AlignRight : Qt::AlignLeft));
        }
        if (c == 4 && esTexto) {
          const QVariant estado = m.data(i, ModeloGrilla::RolCasilla);
          QCOMPARE(estado.isValid() ? estado.toInt() : -1, casilla);
        }
        if (c < 4) QVERIFY(!m.data(i, ModeloGrilla::RolCasilla).isValid());
      }
    }

    // Removing rows and columns and growing again keeps the rest.
    m.QuitarFila(3);
    e.QuitarFila(3);
    m.FijarColumnas(3);
    e.FijarColumnas(3);
    m.FijarColumnas(5);
    e.FijarColumnas(5);
    m.FijarFilas(9);
    e.FijarFilas(9);
    CompararConEspejo(m, e, "tras quitar");
  }

  // Long runs of random operations on small grids (writes that often repeat
  // the text above or the cell's own, looks, rows added with tabs, rows
  // removed, the size changed, the grid emptied): enough rewrites that the
  // store copies its texts many times over, and more looks than one byte
  // numbers, the model always reads as the mirror.
  void operacionesAlAzarComoUnTextoPorCelda_data() {
    QTest::addColumn<quint32>("semilla");
    QTest::newRow("1") << 1u;
    QTest::newRow("2") << 20250101u;
    QTest::newRow("3") << 977u;
  }
  void operacionesAlAzarComoUnTextoPorCelda() {
    QFETCH(quint32, semilla);
    QRandomGenerator azar(semilla);
    const QStringList base = {QString(),
                              QString::fromLatin1("", 0),
                              "a",
                              "0",
                              "12.5",
                              "ÑANDÚ",
                              "中文",
                              "PARACETAMOL 500 mg TABLETA",
                              QString(ModeloGrilla::kCasillaMarcada),
                              QString::fromUtf16(u"x\0", 2),
                              QString(1024, 'k'),
                              QString(1500, QChar(0x4E2D)),
                              QString(3000, 'z')};
    const auto textoAlAzar = [&] {
      const QString t = base[azar.bounded(int(base.size()))];
      // Variants that differ from the base ones by a letter or in length.
      switch (azar.bounded(4)) {
        case 0:
          return t + QString::number(azar.bounded(50));
        case 1:
          return t.left(azar.bounded(int(t.size()) + 1));
        default:
          return t;
      }
    };
    const auto estiloAlAzar = [&] {
      EstiloCelda s;
      switch (azar.bounded(5)) {
        case 0:
          return s;
        case 1:
          s.negrita = true;
          return s;
        case 2:
          return Casilla();
        default:
          // Up to 400 colours: past 255 looks the numbers widen.
          s.fondo = ColorVb(1 + azar.bounded(400));
          s.alineacion = azar.bounded(10);
          return s;
      }
    };

    ModeloGrilla m;
    Espejo e;
    m.FijarColumnas(4);
    e.FijarColumnas(4);
    m.FijarFilas(30);
    e.FijarFilas(30);
    for (int paso = 0; paso < 60000; ++paso) {
      const int accion = azar.bounded(1000);
      const int f = e.filas > 0 ? azar.bounded(e.filas) : 0;
      const int c = e.columnas > 0 ? azar.bounded(e.columnas) : 0;
      const bool hay = e.filas > 0 && e.columnas > 0;
      if (accion < 700 && hay) {
        // A third of the writes repeat the text above, some the cell's own.
        QString t = textoAlAzar();
        if (f > 0 && accion < 230) t = e.Texto(f - 1, c);
        if (accion >= 650) t = e.Texto(f, c);
        m.FijarTexto(f, c, t);
        e.Texto(f, c) = t;
      } else if (accion < 900 && hay) {
        const EstiloCelda s = estiloAlAzar();
        m.FijarEstilo(f, c, s);
        e.Estilo(f, c) = s;
      } else if (accion < 950) {
        QStringList partes;
        for (int i = azar.bounded(6); i > 0; --i) partes << textoAlAzar().remove(QLatin1Char('\t'));
        // The row's cells as one text a cell took them: the parts split
        // at the tabs (an empty part is an empty text, not a null one).
        const QString fila = partes.join(QLatin1Char('\t'));
        m.AgregarFila(fila);
        e.FijarFilas(e.filas + 1);
        const QStringList celdas = fila.isEmpty() ? QStringList() : fila.split(QLatin1Char('\t'));
        for (int i = 0; i < std::min(int(celdas.size()), e.columnas); ++i) e.Texto(e.filas - 1, i) = celdas[i];
      } else if (accion < 980 && e.filas > 0) {
        m.QuitarFila(f);
        e.QuitarFila(f);
      } else if (accion < 990) {
        const int n = azar.bounded(60);
        m.FijarFilas(n);
        e.FijarFilas(n);
      } else if (accion < 999) {
        const int n = azar.bounded(1, 8);
        m.FijarColumnas(n);
        e.FijarColumnas(n);
      } else {
        m.FijarFilas(0);
        e.FijarFilas(0);
      }
      if (paso % 500 == 0) {
        CompararConEspejo(m, e, qPrintable(QStringLiteral("paso %1").arg(paso)));
        if (QTest::currentTestFailed()) return;
      }
    }
    CompararConEspejo(m, e, "final");
  }

  // A long report's grid: columns that repeat row after row, rewritten
  // whole (figures formatted after the load) three times, rows removed
  // from the middle, then emptied down to its header and filled again.
  void reporteLargoReescrito() {
    ModeloGrilla m;
    Espejo e;
    m.FijarColumnas(5);
    e.FijarColumnas(5);
    m.FijarFilas(1);
    e.FijarFilas(1);
    const QStringList titulos = {"Fecha", "Nº Doc.", "Suministro", "Cantidad", "C./Total"};
    for (int c = 0; c < 5; ++c) {
      m.FijarTexto(0, c, titulos[c]);
      e.Texto(0, c) = titulos[c];
    }
    const auto llenar = [&](int filas) {
      m.IniciarCarga();
      m.FijarFilas(filas + 1);
      e.FijarFilas(filas + 1);
      for (int f = 1; f <= filas; ++f) {
        const QStringList fila = {QStringLiteral("%1/01/2025").arg(1 + f / 700, 2, 10, QLatin1Char('0')),
                                  QString::number(f / 3), QStringLiteral("SUMINISTRO Ñ %1 TABLETA").arg(f / 150),
                                  QString::number(f % 7), QString::number(f * 0.37, 'f', 2)};
        for (int c = 0; c < 5; ++c) {
          const QByteArray b = fila[c].toLatin1();
          m.FijarTexto(f, c, QLatin1StringView(b.constData(), b.size()));
          e.Texto(f, c) = fila[c];
        }
      }
      m.TerminarCarga();
    };
    llenar(20000);
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
      for (int f = 1; f < e.filas; ++f) {
        for (int c : {3, 4}) {
          const QString t = QStringLiteral("%1 %2").arg(e.Texto(f, c)).arg(vuelta);
          m.FijarTexto(f, c, t);
          e.Texto(f, c) = t;
        }
      }
    }
    CompararConEspejo(m, e, "reescrito");
    for (int f = 5000; f < 15000; f += 2) {
      m.QuitarFila(f);
      e.QuitarFila(f);
    }
    CompararConEspejo(m, e, "filas quitadas");
    m.FijarFilas(1);
    e.FijarFilas(1);
    CompararConEspejo(m, e, "vaciado");
    llenar(3000);
    CompararConEspejo(m, e, "lleno otra vez");
  }

 private:
  apoyo::EntornoPrueba entorno_;
};

REGISTRAR_PRUEBA(PruebaModeloGrilla);

#include "tst_modelo_grilla.moc"
