// The own account stores a favourite as a window code of its code table; the
// main window's favourite keys open a code through their own table. Every
// code the account can store, but the one that names no menu item, must open
// a menu entry, and the list the account offers must store only such codes.

#include "administracion/CodigosVentana.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "shell/Atajos.h"
#include "shell/MenuArbol.h"

class PruebaCodigosVentanaAtajos : public QObject {
  Q_OBJECT

 private slots:
  void cadaCodigoAbreUnaEntrada() {
    const QStringList codigos = CodigosVentana();
    QCOMPARE(codigos.size(), 104);
    for (const QString& c : codigos) {
      const QString entrada = EntradaDeFavorito(c);
      if (c == QLatin1String("AlmCubMov")) {
        QVERIFY2(entrada.isEmpty(), qPrintable(entrada));
        continue;
      }
      const EntradaMenu* e = BuscarEntradaMenu(entrada);
      QVERIFY2(e && *e->clave, qPrintable(c + " -> " + entrada));
    }
  }

  // What the list offers, stored and then run: each item stores a code the
  // keys open, or "0" for the three items no code stands for.
  void cadaItemDeLaListaGuardaUnCodigoQueAbre() {
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROPIOS");
    int sinCodigo = 0;
    for (const QString& ruta : ListaVentanas()) {
      const QString codigo = ObtenerCodigoVentana(ruta);
      if (codigo == kCodigoSinVentana) {
        ++sinCodigo;
        continue;
      }
      if (codigo == QLatin1String("AlmCubMov")) continue;
      QVERIFY2(!EntradaDeFavorito(codigo).isEmpty(), qPrintable(ruta));
    }
    QCOMPARE(sinCodigo, 3);
  }
};

REGISTRAR_PRUEBA(PruebaCodigosVentanaAtajos);
#include "tst_codigos_ventana_atajos.moc"
