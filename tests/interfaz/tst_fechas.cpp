// Date arithmetic, the elapsed time in years, months and days, the SQL date
// texts, the expiry end-of-month rule, the date guards on real pickers, and
// whole dates typed into a picker as a person types them after Tab, Shift+Tab
// or a click; Tab, Shift+Tab and the arrows around and inside a picker.

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "interfaz/Fechas.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using apoyo::LlegadaFecha;
using plataforma::IconoCuadro;

namespace {

// Reads a day-first date such as "13/03/2025". Text that does not match the pattern gives an
// invalid QDate, and the row would then compare against an invalid date.
QDate F(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

// A shown window with two pickers and a text box that holds the focus
// before a guard runs, so that the guards' focus can be checked.
struct Ventana {
  // The window is declared before the three controls, so it exists when they are created with it
  // as parent. It owns them and deletes them when it goes.
  QWidget ventana;
  // The text box is created first. Qt's default tab order follows creation, so a Tab from this box
  // reaches desde and then hasta, as the keyboard rows expect.
  QLineEdit* otro = new QLineEdit(&ventana);
  QDateEdit* desde = new QDateEdit(&ventana);
  QDateEdit* hasta = new QDateEdit(&ventana);

  Ventana() {
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(otro);
    capa->addWidget(desde);
    capa->addWidget(hasta);
    // Both pickers get the shared preparation, so typing, display format and guards behave as they
    // do on the application's own pickers.
    PrepararSelectorFecha(*desde);
    PrepararSelectorFecha(*hasta);
    ventana.show();
    ventana.activateWindow();
    // This is only a warning, so the tests go on. A window that never became active then shows up
    // as failed focus checks further on.
    if (!QTest::qWaitForWindowActive(&ventana)) qWarning("la ventana de prueba no se activó");
    // The focus starts away from the pickers. A guard that moves it onto a picker can then be told
    // apart from one that leaves it alone, and every Tab walk starts before desde.
    otro->setFocus();
  }
};

}  // namespace

class PruebaFechas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // These run before and after each test function, and around each row of a data-driven one, so
  // every row starts from a fresh environment.
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // ---- Arithmetic ----

  void sumarRestar_data() {
    QTest::addColumn<bool>("sumar");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<int>("anios");
    QTest::addColumn<int>("meses");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QDate>("esperada");

    // The rows pin the rule that each part is added to its own field and the overflow rolls on
    // instead of being clamped. For example, 31/01/2025 plus one month is 31 February, three days
    // past February's 28, which lands on 03/03/2025; in 2024 it is two days past, giving
    // 02/03/2024.
    QTest::newRow("31 ene + 1 mes rueda a marzo") << true << F("31/01/2025") << 0 << 1 << 0 << F("03/03/2025");
    QTest::newRow("31 ene + 1 mes bisiesto") << true << F("31/01/2024") << 0 << 1 << 0 << F("02/03/2024");
    QTest::newRow("31 mar + 1 mes a mes de 30") << true << F("31/03/2025") << 0 << 1 << 0 << F("01/05/2025");
    QTest::newRow("29 feb + 1 año") << true << F("29/02/2024") << 1 << 0 << 0 << F("01/03/2025");
    QTest::newRow("28 feb + 1 año + 1 dia a bisiesto") << true << F("28/02/2023") << 1 << 0 << 1 << F("29/02/2024");
    QTest::newRow("mes 13 es enero siguiente") << true << F("15/12/2024") << 0 << 1 << 0 << F("15/01/2025");
    QTest::newRow("meses negativos cruzan el año") << true << F("15/01/2025") << 0 << -13 << 0 << F("15/12/2023");
    // Day 10 minus 10 is day 0, which means the last day of the month before: 28/02/2025, or
    // 29/02/2024 in the leap year.
    QTest::newRow("dia 0 es el ultimo del mes previo") << true << F("10/03/2025") << 0 << 0 << -10 << F("28/02/2025");
    QTest::newRow("dia 0 en bisiesto") << true << F("10/03/2024") << 0 << 0 << -10 << F("29/02/2024");
    QTest::newRow("fin de año") << true << F("31/12/2025") << 0 << 0 << 1 << F("01/01/2026");
    QTest::newRow("muchos dias") << true << F("01/01/2025") << 0 << 0 << 365 << F("01/01/2026");
    // Traced: 2024+1 is 2025, and month 11+3 is 14, so February 2026. Day 30+5 is 35, seven past
    // February's 28, giving 07/03/2026.
    QTest::newRow("los tres a la vez") << true << F("30/11/2024") << 1 << 3 << 5 << F("07/03/2026");
    QTest::newRow("ceros") << true << F("17/08/2025") << 0 << 0 << 0 << F("17/08/2025");
    QTest::newRow("restar un dia a marzo") << false << F("01/03/2025") << 0 << 0 << 1 << F("28/02/2025");
    QTest::newRow("restar un mes a 31 mar") << false << F("31/03/2025") << 0 << 1 << 0 << F("03/03/2025");
    // Traced: 2025-1 is 2024, and month 5-5 is 0, so December 2023. Day 10-10 is 0, the last of
    // November, giving 30/11/2023.
    QTest::newRow("restar cruzando el año") << false << F("10/05/2025") << 1 << 5 << 10 << F("30/11/2023");
    // Subtracting negative parts adds them: June minus -2 months is August, and day 15 minus -1 is
    // 16.
    QTest::newRow("restar negativos suma") << false << F("15/06/2025") << 0 << -2 << -1 << F("16/08/2025");
    QTest::newRow("restar un año a 29 feb") << false << F("29/02/2024") << 1 << 0 << 0 << F("01/03/2023");
  }

  void sumarRestar() {
    QFETCH(bool, sumar);
    QFETCH(QDate, fecha);
    QFETCH(int, anios);
    QFETCH(int, meses);
    QFETCH(int, dias);
    QFETCH(QDate, esperada);
    // Both routines take the parts in the same order, so one data table serves both, and the flag
    // only chooses the direction.
    const QDate r = sumar ? SumarAFecha(fecha, anios, meses, dias) : RestarAFecha(fecha, anios, meses, dias);
    QCOMPARE(r, esperada);
  }

  // An invalid starting date, or a year count at either end of the int range, must give an invalid
  // date rather than a wrapped or clamped one.
  void sumarFueraDeRango() {
    QVERIFY(!SumarAFecha(QDate(), 0, 0, 1).isValid());
    QVERIFY(!SumarAFecha(F("01/01/2025"), std::numeric_limits<int>::max(), 12, 0).isValid());
    QVERIFY(!RestarAFecha(F("01/01/2025"), std::numeric_limits<int>::min(), 0, 0).isValid());
  }

  void aniosMesesDias_data() {
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("numeros");

    auto fila = [](const char* nombre, const char* d, const char* h, const char* t, QStringList n) {
      QTest::newRow(nombre) << F(d) << F(h) << QString::fromLatin1(t) << n;
    };
    fila("solo dias", "10/01/2000", "20/01/2000", "0a. 0m. 10d.", {"0", "0", "10"});
    fila("31 ene a 1 mar", "31/01/2023", "01/03/2023", "0a. 1m. 1d.", {"0", "1", "1"});
    // This row shows the borrow. Day 10 is less than 20, so 31 days are lent: 10+31-20 is 21 days.
    // The month becomes 5-1-5, which is -1, so it turns into 11 months with one year fewer, 3
    // years in all.
    fila("presta los 31 de mayo", "20/05/2020", "10/05/2024", "3a. 11m. 21d.", {"3", "11", "21"});
    fila("edad de ejemplo", "15/03/1990", "10/12/2024", "34a. 8m. 26d.", {"34", "8", "26"});
    fila("mismo dia", "07/07/2025", "07/07/2025", "0a. 0m. 0d.", {"0", "0", "0"});
    fila("cumpleaños exacto", "15/06/1980", "15/06/2025", "45a. 0m. 0d.", {"45", "0", "0"});
    fila("presta diciembre cruzando el año", "10/12/2023", "05/01/2024", "0a. 0m. 26d.", {"0", "0", "26"});
    fila("febrero presta 29 dias", "20/02/2023", "10/03/2023", "0a. 0m. 19d.", {"0", "0", "19"});
    fila("mes mayor sin prestar", "05/11/2020", "05/02/2021", "0a. 3m. 0d.", {"0", "3", "0"});
    // With the dates reversed, only the years come out negative; the months and days stay as the
    // borrowing leaves them.
    fila("al reves da negativos", "10/05/2024", "20/05/2020", "-4a. 0m. 10d.", {"-4", "0", "10"});
    fila("al reves prestando", "20/08/2024", "10/03/2024", "-1a. 6m. 21d.", {"-1", "6", "21"});
  }

  void aniosMesesDias() {
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QString, texto);
    QFETCH(QStringList, numeros);
    // Every slot is first set to "x" so the checks can see which slots the routine writes. The
    // first three must hold the years, months and days as text, and the fourth must still be "x".
    TextosReporte.fill(QStringLiteral("x"));
    QCOMPARE(CalcularAniosMesesDias(desde, hasta), texto);
    QCOMPARE(QStringList({TextosReporte[0], TextosReporte[1], TextosReporte[2]}), numeros);
    QCOMPARE(TextosReporte[3], QStringLiteral("x"));
  }

  // ---- SQL texts ----

  void textosSql_data() {
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    // A dd/MM/yyyy text becomes yyyy-MM-dd. Text in any other shape, such as an already converted
    // date, gives an empty string.
    QTest::newRow("formatear") << "F"
                               << "05/11/2025"
                               << "2025-11-05";
    QTest::newRow("primer dia") << "P"
                                << "15/02/2024"
                                << "2024-02-01";
    // The SQL last-day routine follows the calendar, so a leap February ends on the 29th, unlike
    // the expiry rule below.
    QTest::newRow("ultimo dia febrero bisiesto real") << "U"
                                                      << "15/02/2024"
                                                      << "2024-02-29";
    QTest::newRow("ultimo dia febrero") << "U"
                                        << "15/02/2025"
                                        << "2025-02-28";
    QTest::newRow("ultimo dia abril") << "U"
                                      << "03/04/2025"
                                      << "2025-04-30";
    QTest::newRow("ultimo dia diciembre") << "U"
                                          << "01/12/2025"
                                          << "2025-12-31";
    QTest::newRow("texto no fecha") << "F"
                                    << "2025-11-05"
                                    << "";
  }

  void textosSql() {
    QFETCH(QString, rutina);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    // Rows name their routine by a letter, and any letter other than F and P selects the last-day
    // routine.
    const QString r = rutina == "F"   ? FormatearFechaSql(entrada)
                      : rutina == "P" ? PrimerDiaMesSql(entrada)
                                      : UltimoDiaMesSql(entrada);
    QCOMPARE(r, esperado);
  }

  // ---- Expiry end of month ----

  void ajustarUltimoDia_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QDate>("esperada");
    // For expiry dates February always ends on the 28th, even in the leap years 2028 and 2024,
    // while other months end on their real last day.
    QTest::newRow("febrero bisiesto queda en 28") << F("10/02/2028") << F("28/02/2028");
    QTest::newRow("29 feb vuelve al 28") << F("29/02/2024") << F("28/02/2024");
    QTest::newRow("diciembre") << F("01/12/2025") << F("31/12/2025");
    QTest::newRow("abril") << F("15/04/2025") << F("30/04/2025");
    QTest::newRow("ya en fin de mes") << F("31/01/2025") << F("31/01/2025");
    QTest::newRow("septiembre") << F("01/09/2026") << F("30/09/2026");
  }

  void ajustarUltimoDia() {
    QFETCH(QDate, fecha);
    QFETCH(QDate, esperada);
    QDateEdit selector;
    PrepararSelectorFecha(selector);
    selector.setDate(fecha);
    // The picker form and the plain-date form of the rule must agree, and neither may show a
    // message.
    AjustarUltimoDiaMes(selector);
    QCOMPARE(selector.date(), esperada);
    QCOMPARE(UltimoDiaMesVencimiento(fecha), esperada);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // ---- Typing a whole date ----

  // Every way in, every shape of date: the parts typed one after the other
  // with or without separators, a part of one digit closed by "/", a day the
  // shown month lacks (31 while February shows), a 29 February while the
  // shown year is not a leap year, and a month picker.
  void teclearFecha_data() {
    QTest::addColumn<LlegadaFecha>("llegada");
    QTest::addColumn<bool>("mes");
    QTest::addColumn<QDate>("antes");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QDate>("esperada");

    const struct {
      const char* nombre;
      bool mes;
      const char* antes;
      const char* tecleado;
      const char* esperada;
    } casos[] = {
        {"fecha entera", false, "13/03/2025", "10/12/2026", "10/12/2026"},
        {"sin separadores", false, "13/03/2025", "10122026", "10/12/2026"},
        {"partes de un digito", false, "13/03/2025", "1/2/2026", "01/02/2026"},
        {"dia y mes que se llenan solos", false, "13/03/2025", "4/5/2026", "04/05/2026"},
        {"ceros delante", false, "13/03/2025", "01/02/2026", "01/02/2026"},
        {"31 con febrero a la vista", false, "13/02/2025", "31/12/2026", "31/12/2026"},
        {"29 feb con un año no bisiesto a la vista", false, "13/03/2025", "29/02/2028", "29/02/2028"},
        {"solo el dia", false, "13/03/2025", "15", "15/03/2025"},
        {"mes y año", true, "13/12/2025", "08/2028", "13/08/2028"},
        {"mes de un digito", true, "13/12/2025", "6/2028", "13/06/2028"},
        {"mes y año sin separador", true, "13/12/2025", "062028", "13/06/2028"},
    };
    const struct {
      const char* nombre;
      LlegadaFecha llegada;
    } llegadas[] = {{"tab", LlegadaFecha::Tab}, {"shift+tab", LlegadaFecha::ShiftTab}, {"clic", LlegadaFecha::Clic}};
    // Every case is crossed with each of the three ways into the picker, giving 33 rows named like
    // "tab: fecha entera".
    for (const auto& l : llegadas) {
      for (const auto& c : casos) {
        QTest::addRow("%s: %s", l.nombre, c.nombre)
            << l.llegada << c.mes << F(c.antes) << QString::fromLatin1(c.tecleado) << F(c.esperada);
      }
    }
  }

  void teclearFecha() {
    QFETCH(LlegadaFecha, llegada);
    QFETCH(bool, mes);
    QFETCH(QDate, antes);
    QFETCH(QString, tecleado);
    QFETCH(QDate, esperada);
    Ventana v;
    // As a month picker, the typed text fills only the month and year, so the day of antes, 13, is
    // kept: "08/2028" over 13/12/2025 gives 13/08/2028.
    if (mes) PrepararSelectorMes(*v.desde);
    v.desde->setDate(antes);
    // The spy starts after setDate, so the set-up date is not counted among the changes.
    QSignalSpy cambios(v.desde, &QDateEdit::dateChanged);
    apoyo::TeclearFecha(v.desde, tecleado, llegada);
    // Leaving the picker ends a run that did not fill the year.
    v.otro->setFocus();
    QCOMPARE(v.desde->date(), esperada);
    // The windows hear of the typed date once, not of the half-typed ones.
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(cambios.at(0).at(0).toDate(), esperada);
  }

  // A click into the picker that already has the focus chooses the part:
  // the year typed there changes only the year. Then a new Tab starts again
  // at the day.
  void clicDentroEligeLaParte() {
    Ventana v;
    v.desde->setDate(F("13/03/2025"));
    apoyo::TeclearFecha(v.desde, QStringLiteral("10/12/2026"), LlegadaFecha::Tab);
    auto* caja = v.desde->findChild<QLineEdit*>();
    // A point four pixels inside the right edge falls on the year, the last part of dd/MM/yyyy.
    // The typed "2030" therefore replaces only the year of 10/12/2026.
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
    QTest::keyClicks(v.desde, QStringLiteral("2030"));
    QCOMPARE(v.desde->date(), F("10/12/2030"));
    // A fresh Tab arrival starts again at the day, so a whole date typed then replaces all three
    // parts.
    apoyo::TeclearFecha(v.desde, QStringLiteral("05/06/2027"), LlegadaFecha::Tab);
    QCOMPARE(v.desde->date(), F("05/06/2027"));
  }

  // ---- The keyboard around a picker ----

  // Keys as a person presses them, each sent to the control that has the
  // focus: "T" Tab, "S" Shift+Tab, "<" and ">" the arrows, anything else
  // typed. The walk starts on the text box before the two pickers; a picker
  // is one stop whatever part is selected, and the arrows move between its
  // parts.
  void teclado_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QString>("foco");
    const QDate d = F("13/03/2025");
    const QDate h = F("20/04/2025");
    QTest::newRow("un tab entra, otro sale") << "TT" << d << h << "hasta";
    QTest::newRow("shift+tab sale hacia atrás") << "TS" << d << h << "otro";
    QTest::newRow("de un selector al otro y de vuelta") << "TTS" << d << h << "desde";
    QTest::newRow("fecha entera y tab") << "T10/12/2026T" << F("10/12/2026") << h << "hasta";
    QTest::newRow("sin separadores y tab") << "T10122026T" << F("10/12/2026") << h << "hasta";
    QTest::newRow("solo el dia y tab") << "T15T" << F("15/03/2025") << h << "hasta";
    QTest::newRow("dia y mes y shift+tab") << "T15/06S" << F("15/06/2025") << h << "otro";
    // A Tab leaves the picker even from the month part, because the picker is a single stop in the
    // walk.
    QTest::newRow("tab desde el mes") << "T>T" << d << h << "hasta";
    QTest::newRow("shift+tab desde el año") << "T>>S" << d << h << "otro";
    QTest::newRow("la flecha lleva al mes") << "T>06" << F("13/06/2025") << h << "desde";
    QTest::newRow("y al año") << "T>>2030" << F("13/03/2030") << h << "desde";
    QTest::newRow("de vuelta al dia") << "T>>2030<<07" << F("07/03/2030") << h << "desde";
    // Typing "1" then the right arrow closes the day as 01 and moves to the month, which then
    // takes 05.
    QTest::newRow("la flecha corta lo tecleado") << "T1>05" << F("01/05/2025") << h << "desde";
    // The left arrow on the day, and the right arrow on the year in the next row, stay where they
    // are, so the typed digits still go to that part.
    QTest::newRow("antes del dia no hay parte") << "T<09" << F("09/03/2025") << h << "desde";
    QTest::newRow("despues del año no hay parte") << "T>>>1999" << F("13/03/1999") << h << "desde";
    // Shift+Tab from the second picker goes back to the first, and the date typed in the second
    // picker is kept.
    QTest::newRow("shift+tab desde el segundo") << "TT01/01/2024S" << d << F("01/01/2024") << "desde";
    QTest::newRow("segundo selector, vuelta y fecha") << "TTS05/05/2025T" << F("05/05/2025") << h << "hasta";
  }
  void teclado() {
    QFETCH(QString, teclas);
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QString, foco);
    Ventana v;
    v.otro->setObjectName("otro");
    v.desde->setObjectName("desde");
    v.hasta->setObjectName("hasta");
    v.desde->setDate(F("13/03/2025"));
    v.hasta->setDate(F("20/04/2025"));
    // Each key goes to whatever holds the focus at that moment, as a person's key would, not to a
    // fixed control.
    for (const QChar c : teclas) {
      QWidget* enfocado = QApplication::focusWidget();
      QVERIFY(enfocado);
      if (c == 'T')
        QTest::keyClick(enfocado, Qt::Key_Tab);
      else if (c == 'S')
        QTest::keyClick(enfocado, Qt::Key_Backtab, Qt::ShiftModifier);
      else if (c == '<' || c == '>')
        QTest::keyClick(enfocado, c == '<' ? Qt::Key_Left : Qt::Key_Right);
      else
        QTest::keyClicks(enfocado, QString(c));
      // The first part is selected once the picker's own handling is done.
      QApplication::processEvents();
    }
    // With no focused widget the name compares as empty, so the check fails instead of
    // dereferencing null.
    QWidget* enfocado = QApplication::focusWidget();
    QCOMPARE(enfocado ? enfocado->objectName() : QString(), foco);
    // Moving the focus away ends any run that did not reach the year, so the dates read below are
    // the committed ones.
    v.otro->setFocus();
    QCOMPARE(v.desde->date(), desde);
    QCOMPARE(v.hasta->date(), hasta);
  }

  // A date the window's check refuses at Tab keeps the focus: the warning,
  // today's date, the day selected for a new date; the next Tab leaves.
  void tabConFechaRechazada() {
    const QDate hoy = F("15/06/2025");
    Ventana v;
    v.desde->setDate(F("13/03/2025"));
    // The guard runs on each date change with a fixed today of 15/06/2025, so the result does not
    // depend on the clock.
    QObject::connect(v.desde, &QDateEdit::dateChanged, v.desde, [&v, hoy] { ValidarFechaRegistro(*v.desde, hoy); });
    // The first Tab only enters desde. The date does not change, so the guard shows nothing yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), v.desde);
    // This is set up before the step that is expected to show the warning.
    respuestas::Aceptar();
    // "20/06" keeps the shown year, 2025, so the date becomes 20/06/2025, which is after today. At
    // the Tab the guard warns, puts today back and keeps the focus on desde.
    QTest::keyClicks(QApplication::focusWidget(), "20/06");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(QApplication::focusWidget(), v.desde);
    QCOMPARE(v.desde->date(), hoy);
    // 14/06/2025 is before today, so the next Tab passes the guard and reaches hasta without
    // another message.
    QTest::keyClicks(QApplication::focusWidget(), "14");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v.hasta);
    QCOMPARE(v.desde->date(), F("14/06/2025"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
  }

  // ---- Guards ----

  void selectorPreparado() {
    QDateEdit selector;
    PrepararSelectorFecha(selector);
    // On a prepared picker the empty date shows as 01/01/1900, and any date is shown as
    // dd/MM/yyyy.
    selector.setDate(FechaVacia());
    QCOMPARE(selector.date(), QDate(1900, 1, 1));
    QCOMPARE(selector.text(), QStringLiteral("01/01/1900"));
    selector.setDate(F("05/11/2025"));
    QCOMPARE(selector.text(), QStringLiteral("05/11/2025"));
  }

  void fechaVacia() {
    Ventana v;
    v.desde->setDate(FechaVacia());
    respuestas::Aceptar();
    // A true result means the picker holds the empty date. The given text is then shown as a
    // warning titled TALVO, and the focus goes to the picker.
    QVERIFY(ValidarFechaVacia(*v.desde, QStringLiteral("Seleccionar la fecha de vencimiento.")));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].titulo, QStringLiteral("TALVO"));
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("Seleccionar la fecha de vencimiento."));
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    QVERIFY(v.desde->hasFocus());

    v.otro->setFocus();
    // One day after the empty date already counts as filled: no message is shown, and the focus
    // stays on the text box.
    v.desde->setDate(F("02/01/1900"));
    QVERIFY(!ValidarFechaVacia(*v.desde, QStringLiteral("Seleccionar la fecha de nacimiento.")));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(v.otro->hasFocus());
  }

  void vencimiento_data() {
    QTest::addColumn<QDate>("vence");
    QTest::addColumn<bool>("rechazada");
    QTest::newRow("ayer") << F("14/06/2025") << true;
    // Today is refused along with earlier days; an expiry date is accepted only from tomorrow on.
    QTest::newRow("hoy") << F("15/06/2025") << true;
    QTest::newRow("mañana") << F("16/06/2025") << false;
    QTest::newRow("años despues") << F("31/12/2030") << false;
  }

  void vencimiento() {
    QFETCH(QDate, vence);
    QFETCH(bool, rechazada);
    Ventana v;
    v.desde->setDate(vence);
    if (rechazada) respuestas::Aceptar();
    QCOMPARE(ValidarVencimiento(*v.desde, F("15/06/2025")), rechazada);
    // A refused expiry date is left in the picker unchanged; only the focus moves to it.
    QCOMPARE(v.desde->date(), vence);
    QCOMPARE(v.desde->hasFocus(), rechazada);
    if (rechazada) {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("La fecha de vencimiento esta expirada."));
      QCOMPARE(respuestas::Mostrados()[0].titulo, QStringLiteral("TALVO"));
    }
  }

  void vencimientoConElReloj() {
    Ventana v;
    v.desde->setDate(QDate::currentDate().addDays(1));
    // Without the second argument the guard takes today from the clock.
    QVERIFY(!ValidarVencimiento(*v.desde));
    v.desde->setDate(QDate::currentDate());
    respuestas::Aceptar();
    QVERIFY(ValidarVencimiento(*v.desde));
  }

  void fechaGestion_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<bool>("rechazada");
    QTest::newRow("primer dia") << F("01/01/2025") << false;
    QTest::newRow("ultimo dia") << F("31/12/2025") << false;
    QTest::newRow("año siguiente") << F("01/01/2026") << true;
    QTest::newRow("año anterior") << F("31/12/2024") << true;
  }

  void fechaGestion() {
    QFETCH(QDate, fecha);
    QFETCH(bool, rechazada);
    // The managed year is a shared global, set before each row; only dates inside 2025 pass.
    GestionActual = 2025;
    Ventana v;
    v.desde->setDate(fecha);
    if (rechazada) respuestas::Aceptar();
    QCOMPARE(ValidarFechaGestion(*v.desde), rechazada);
    QCOMPARE(v.desde->date(), fecha);
    QCOMPARE(v.desde->hasFocus(), rechazada);
    if (rechazada) {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("La fecha no puede estar fuera de la gestión 2025."));
      QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    }
  }

  void periodo_data() {
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QString>("mensaje");  // empty: accepted
    const QString fuera = QStringLiteral("El periodo no puede estar fuera de la gestión 2025.");
    const QString invertido = QStringLiteral("El periodo seleccionado es incorrecto.");
    QTest::newRow("termina en el año siguiente") << F("01/12/2025") << F("05/01/2026") << fuera;
    QTest::newRow("empieza en el año anterior") << F("31/12/2024") << F("05/01/2025") << fuera;
    // When a period is both reversed and outside the year, the year check runs first, and its
    // message is the one shown.
    QTest::newRow("invertido y fuera: gestion primero") << F("05/01/2026") << F("01/12/2025") << fuera;
    QTest::newRow("invertido") << F("10/03/2025") << F("01/03/2025") << invertido;
    // A one-day period is not reversed, so equal ends pass.
    QTest::newRow("un dia") << F("05/05/2025") << F("05/05/2025") << QString();
    QTest::newRow("todo el año") << F("01/01/2025") << F("31/12/2025") << QString();
  }

  void periodo() {
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QString, mensaje);
    GestionActual = 2025;
    Ventana v;
    v.desde->setDate(desde);
    v.hasta->setDate(hasta);
    const bool rechazado = !mensaje.isEmpty();
    if (rechazado) respuestas::Aceptar();
    QCOMPARE(ValidarPeriodo(*v.desde, *v.hasta), rechazado);
    QCOMPARE(v.desde->date(), desde);
    QCOMPARE(v.hasta->date(), hasta);
    // On refusal the focus goes to the start picker, and neither date is changed.
    QCOMPARE(v.desde->hasFocus(), rechazado);
    if (rechazado) {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
    }
  }

  void fechaRegistro_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<bool>("corregida");
    // Unlike the expiry guard, this one corrects the date: a date after today is replaced by
    // today, with the warning and the focus on the picker. Today and earlier dates pass silently.
    QTest::newRow("mañana") << F("16/06/2025") << true;
    QTest::newRow("el año siguiente") << F("01/01/2026") << true;
    QTest::newRow("hoy") << F("15/06/2025") << false;
    QTest::newRow("ayer") << F("14/06/2025") << false;
  }

  void fechaRegistro() {
    QFETCH(QDate, fecha);
    QFETCH(bool, corregida);
    const QDate hoy = F("15/06/2025");
    Ventana v;
    v.desde->setDate(fecha);
    if (corregida) respuestas::Aceptar();
    ValidarFechaRegistro(*v.desde, hoy);
    QCOMPARE(v.desde->date(), corregida ? hoy : fecha);
    QCOMPARE(v.desde->hasFocus(), corregida);
    if (corregida) {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      const auto c = respuestas::Mostrados()[0];
      QCOMPARE(c.titulo, QStringLiteral("TALVO-ES"));
      QCOMPARE(c.icono, IconoCuadro::Advertencia);
      QCOMPARE(c.texto,
               QStringLiteral("La fecha de registro no puede ser mayor a la fecha de la computadora.\r\r"
                              "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."));
    } else {
      QVERIFY(respuestas::Mostrados().isEmpty());
    }
  }

  void fechaRegistroConElReloj() {
    Ventana v;
    v.desde->setDate(QDate::currentDate().addDays(1));
    respuestas::Aceptar();
    // Without a date argument, the guard compares against today from the clock.
    ValidarFechaRegistro(*v.desde);
    QCOMPARE(v.desde->date(), QDate::currentDate());
  }
};

REGISTRAR_PRUEBA(PruebaFechas);

#include "tst_fechas.moc"
