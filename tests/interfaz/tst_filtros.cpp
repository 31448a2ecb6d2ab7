// Key filters: the keys each kind allows, the case each box turns keys to,
// and the same filtering of typed, pasted and inserted text.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QValidator>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "interfaz/Filtros.h"

Q_DECLARE_METATYPE(TipoFiltro)

using apoyo::Teclear;

namespace {

QString Rango(char desde, char hasta) {
  QString s;
  for (char c = desde; c <= hasta; ++c) s += QLatin1Char(c);
  return s;
}

// The single-byte codes 0 to 255 that the kind's routine lets through.
QString Permitidas(TipoFiltro tipo) {
  QString s;
  for (int k = 0; k < 256; ++k) {
    const int r = FiltrarTecla(tipo, k);
    if (r != 0) {
      if (r != k) return QStringLiteral("routine changed key %1 into %2").arg(k).arg(r);
      s += QChar(char16_t(k));
    }
  }
  return s;
}

QString Todas() {
  QString s;
  for (int k = 1; k < 256; ++k) s += QChar(char16_t(k));
  return s;
}

}  // namespace

class PruebaFiltros : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // Every code 0..255 each routine lets through, written out from the list of
  // allowed keys of each kind (\b is backspace, \a code 7, Ñ 209).
  void teclasPermitidas_data() {
    QTest::addColumn<TipoFiltro>("tipo");
    QTest::addColumn<QString>("permitidas");
    const QString az = Rango('A', 'Z');
    const QString d = Rango('0', '9');
    const QString n = QStringLiteral("Ñ");
    QTest::newRow("codigo") << TipoFiltro::Codigo << QString("\b." + d + az + n);
    QTest::newRow("correo") << TipoFiltro::Correo << QString("\b-." + d + "@_" + Rango('a', 'z'));
    QTest::newRow("telefono") << TipoFiltro::Telefono << QString("\b " + d);
    QTest::newRow("letras") << TipoFiltro::Letras << QString("\b " + az + n);
    QTest::newRow("alfanumerica") << TipoFiltro::Alfanumerica << QString("\b" + d + az + n);
    QTest::newRow("numero") << TipoFiltro::Numero << QString("\b" + d);
    QTest::newRow("lote") << TipoFiltro::Lote << QString("\a\b -/" + d + az + n);
    QTest::newRow("decimal") << TipoFiltro::Decimal << QString("\b." + d);
    QString comillas = Todas();
    for (QChar c : {QChar(180), QChar('\''), QChar('"'), QChar('`')}) comillas.remove(c);
    QTest::newRow("comillas") << TipoFiltro::Comillas << comillas;
    QTest::newRow("texto") << TipoFiltro::Texto << QString("\b #%" + Rango('(', ':') + az + n);
    QTest::newRow("texto sin coma") << TipoFiltro::TextoSinComa
                                    << QString("\b #%" + Rango('(', '+') + Rango('-', ':') + az + n);
  }
  void teclasPermitidas() {
    QFETCH(TipoFiltro, tipo);
    QFETCH(QString, permitidas);
    QCOMPARE(Permitidas(tipo), permitidas);
  }

  // The named routines are the kinds' routines and convert nothing themselves.
  void rutinasConNombre() {
    QCOMPARE(FiltrarTeclaLetras(209), 209);
    QCOMPARE(FiltrarTeclaLetras(241), 0);  // ñ has not been upper-cased
    QCOMPARE(FiltrarTeclaLetras('5'), 0);
    QCOMPARE(FiltrarTeclaCorreo('A'), 0);
    QCOMPARE(FiltrarTeclaCorreo('a'), int('a'));
    // The e-mail filter under its other name lets the same keys through.
    for (int k = 0; k < 256; ++k) QCOMPARE(FiltrarTeclaUsuario(k), FiltrarTeclaCorreo(k));
    QCOMPARE(FiltrarTeclaUsuario('@'), int('@'));
    QCOMPARE(FiltrarTeclaUsuario(241), 0);  // ñ
    QCOMPARE(FiltrarTeclaUsuario('Z'), 0);
    QCOMPARE(FiltrarTeclaTexto(','), int(','));
    QCOMPARE(FiltrarTeclaTextoSinComa(','), 0);
    QCOMPARE(FiltrarTeclaTexto(':'), int(':'));
    QCOMPARE(FiltrarTeclaTextoSinComa(':'), int(':'));
    QCOMPARE(FiltrarTeclaTexto(';'), 0);
    QCOMPARE(FiltrarTeclaTextoSinComa(';'), 0);
    QCOMPARE(FiltrarTeclaComillas(193), 193);
    QCOMPARE(FiltrarTeclaComillas(180), 0);
    QCOMPARE(FiltrarTeclaLote(7), 7);
    QCOMPARE(FiltrarTeclaAlfanumerica(8), 8);
    QCOMPARE(FiltrarTeclaNumero('.'), 0);
    QCOMPARE(FiltrarTeclaDecimal('.'), int('.'));
    QCOMPARE(FiltrarTeclaTelefono(' '), int(' '));
  }

  // Accented letters pass only the free-text filter, whatever the case.
  void acentosSoloEnTextoLibre() {
    for (TipoFiltro tipo :
         {TipoFiltro::Codigo, TipoFiltro::Correo, TipoFiltro::Telefono, TipoFiltro::Letras, TipoFiltro::Alfanumerica,
          TipoFiltro::Numero, TipoFiltro::Lote, TipoFiltro::Decimal, TipoFiltro::Texto, TipoFiltro::TextoSinComa}) {
      QCOMPARE(FiltrarTecla(tipo, ConvertirTecla(tipo, 193)), 0);  // Á
      QCOMPARE(FiltrarTecla(tipo, ConvertirTecla(tipo, 225)), 0);  // á
    }
    QCOMPARE(FiltrarTecla(TipoFiltro::Comillas, ConvertirTecla(TipoFiltro::Comillas, 225)), 193);
  }

  // What reaches a box of each kind when the user types the text.
  void tecleado_data() {
    QTest::addColumn<TipoFiltro>("tipo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("caja");
    QTest::newRow("letras: ñ en mayúscula, cifra fuera") << TipoFiltro::Letras << "ñandu 7 perez"
                                                         << "ÑANDU  PEREZ";
    QTest::newRow("correo en minúsculas") << TipoFiltro::Correo << "Juan_Perez-1@Mail.BO"
                                          << "juan_perez-1@mail.bo";
    QTest::newRow("correo sin ñ ni espacio") << TipoFiltro::Correo << "ñu x@y"
                                             << "ux@y";
    QTest::newRow("telefono tal cual") << TipoFiltro::Telefono << "2 44-5a1"
                                       << "2 4451";
    QTest::newRow("numero") << TipoFiltro::Numero << "1.5e3-"
                            << "153";
    QTest::newRow("decimal") << TipoFiltro::Decimal << "12,50.3a"
                             << "1250.3";
    QTest::newRow("codigo") << TipoFiltro::Codigo << "a09.x-1"
                            << "A09.X1";
    QTest::newRow("alfanumerica") << TipoFiltro::Alfanumerica << "usu ario_9ñ"
                                  << "USUARIO9Ñ";
    QTest::newRow("lote") << TipoFiltro::Lote << "ab-12/3 x.y"
                          << "AB-12/3 XY";
    QTest::newRow("comillas fuera, acentos en mayúscula") << TipoFiltro::Comillas << "o'brien \"dúo\" `x´ ;"
                                                          << "OBRIEN DÚO X ;";
    QTest::newRow("texto con coma") << TipoFiltro::Texto << "av. 6 de agosto, #12 (50%); á"
                                    << "AV. 6 DE AGOSTO, #12 (50%) ";
    QTest::newRow("texto sin coma") << TipoFiltro::TextoSinComa << "1,5 mg/ml: x"
                                    << "15 MG/ML: X";
  }
  void tecleado() {
    QFETCH(TipoFiltro, tipo);
    QFETCH(QString, tecleado);
    QFETCH(QString, caja);
    QLineEdit edit;
    InstalarFiltro(&edit, tipo);
    Teclear(&edit, tecleado);
    QCOMPARE(edit.text(), caja);
    QCOMPARE(edit.cursorPosition(), caja.size());
    QVERIFY(edit.hasAcceptableInput());
  }

  // Text pasted from the clipboard (the paste keys and the paste action) and
  // text inserted by code go through the same filter as typed keys, at the
  // cursor, with the cursor after what was kept.
  void pegado_data() {
    QTest::addColumn<TipoFiltro>("tipo");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("portapapeles");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("cursor");
    // The cursor stands after the second character of the box before the paste.
    QTest::newRow("letras") << TipoFiltro::Letras << "ABCD"
                            << "x'y\n1ñ"
                            << "ABXYÑCD" << 5;
    QTest::newRow("numero") << TipoFiltro::Numero << "1234"
                            << " 1,234.5\t"
                            << "121234534" << 7;
    QTest::newRow("correo") << TipoFiltro::Correo << "abcd"
                            << "Ana@Mail.com"
                            << "abana@mail.comcd" << 14;
    QTest::newRow("comillas") << TipoFiltro::Comillas << "ABCD"
                              << "d'Ávila \"x\"\r\n"
                              << "ABDÁVILA XCD" << 10;
    QTest::newRow("nada pasa") << TipoFiltro::Decimal << "1234"
                               << "abc"
                               << "1234" << 2;
  }
  void pegado() {
    QFETCH(TipoFiltro, tipo);
    QFETCH(QString, inicial);
    QFETCH(QString, portapapeles);
    QFETCH(QString, caja);
    QFETCH(int, cursor);

    QApplication::clipboard()->setText(portapapeles);
    const auto preparar = [&](QLineEdit& edit) {
      InstalarFiltro(&edit, tipo);
      edit.setText(inicial);
      edit.setCursorPosition(2);
    };
    {
      QLineEdit edit;
      preparar(edit);
      QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edit.text(), caja);
      QCOMPARE(edit.cursorPosition(), cursor);
    }
    {
      QLineEdit edit;
      preparar(edit);
      QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
      QCOMPARE(edit.text(), caja);
    }
    {
      QLineEdit edit;
      preparar(edit);
      edit.paste();  // the context menu's paste action
      QCOMPARE(edit.text(), caja);
    }
    {
      QLineEdit edit;
      preparar(edit);
      edit.insert(portapapeles);
      QCOMPARE(edit.text(), caja);
      QCOMPARE(edit.cursorPosition(), cursor);
    }
  }

  // A paste that replaces the selection.
  void pegadoSobreSeleccion() {
    QLineEdit edit;
    InstalarFiltro(&edit, TipoFiltro::Lote);
    QTest::keyClicks(&edit, "l-001");
    edit.setSelection(2, 3);
    QApplication::clipboard()->setText("a'b");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString("L-AB"));
  }

  // Backspace and deleting keep working, also where the kind refuses
  // everything else.
  void borrar() {
    QLineEdit edit;
    InstalarFiltro(&edit, TipoFiltro::Numero);
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QString("12"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QString("2"));
  }

  // Text put in by code is brought to the kind as well, so the box always
  // holds what the kind allows; installing on a filled box filters it, and a
  // second installation replaces the first.
  void textoPorCodigoEInstalacion() {
    QLineEdit edit;
    edit.setText("juan's 1");
    InstalarFiltro(&edit, TipoFiltro::Letras);
    QCOMPARE(edit.text(), QString("JUANS "));
    edit.setText("maría-2");
    QCOMPARE(edit.text(), QString("MARA"));
    InstalarFiltro(&edit, TipoFiltro::Correo);
    QCOMPARE(edit.text(), QString("mara"));
    QTest::keyClicks(&edit, "X 1");
    QCOMPARE(edit.text(), QString("marax1"));
    QVERIFY(FiltroInstalado(&edit) != nullptr);
    QCOMPARE(edit.findChildren<QValidator*>().size(), 1);
  }

  // A box of maximum length keeps the limit with converted keys.
  void largoMaximo() {
    QLineEdit edit;
    edit.setMaxLength(4);
    InstalarFiltro(&edit, TipoFiltro::Alfanumerica);
    QTest::keyClicks(&edit, "a-b.c d e");
    QCOMPARE(edit.text(), QString("ABCD"));
  }

  void textoEntero() {
    QCOMPARE(FiltrarTexto(TipoFiltro::TextoSinComa, "paracetamol, 500 mg;\n"), QString("PARACETAMOL 500 MG"));
    QCOMPARE(FiltrarTexto(TipoFiltro::Lote, QString("a\ab")), QString("AB"));  // no control characters in a box
    QCOMPARE(FiltrarTexto(TipoFiltro::Comillas, ""), QString());
  }
};

REGISTRAR_PRUEBA(PruebaFiltros);
#include "tst_filtros.moc"
