// The initial physical inventory as a person uses it: opened by its key,
// locked; "&Nuevo" lays out the list of the lot rows already counted; the
// supply handed back by the pick list (one with movements refused); the
// eight lot rows opened and closed by their marks with the totals, the
// quantities per source and the valued cost following; "&Aceptar" with every
// check in order, the two questions and the save of the count in one
// transaction; the list's searches and the removal of one supply's count.
//
// The supply pick list is stood in for by its hand-back (CargarSuministro),
// called as the list calls it with the window's key in OpcionActual.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

#include "almacen/FrmAlmIni.h"
#include "almacen/InventarioInicial.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace respuestas = plataforma::respuestas;
using apoyo::Reescribir;

namespace {

const QDate kHoy = QDate::currentDate();
// A month two years on: every expiry of a valid row lies there.
const QDate kVencimiento(kHoy.year() + 2, 3, 10);

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Three selected supplies not valued yet (SelCos '0'): 1 and 2 free, 3 with
// a receipt already; programme 7 ("TB").
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "0"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 5},
                                {"SelCod", "I0002"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "5 ml"},
                                {"SelCos", "0"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 3},
                                {"SelTip", 1},
                                {"SelCod", "M0003"},
                                {"SelNom", "AMOXICILINA"},
                                {"SelFof", "CAPSULA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "0"},
                                {"SelAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 10},
                                 {"SelId", 3},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"EntId", 0},
                                 {"PosId", 0},
                                 {"SalId", 0},
                                 {"NegId", 0},
                                 {"MovEnt", 4},
                                 {"MovPos", 0},
                                 {"MovSal", 0},
                                 {"MovNeg", 0},
                                 {"MovSdo", 4},
                                 {"MovCos", "1"},
                                 {"MovVal", "4"},
                                 {"LotId", 0},
                                 {"MovRec", 0},
                                 {"MovFch", FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1))},
                                 {"UsuId", 1}});
  CerrarConexion();
}

// A combo entered as a person enters it (it loads its list then).
void Entrar(QWidget* control) {
  QFocusEvent evento(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(control, &evento);
}

void ElegirCombo(QComboBox* combo, const QString& texto) {
  Entrar(combo);
  apoyo::Elegir(combo, texto);
  emit combo->activated(combo->currentIndex());
}

using apoyo::Textos;

QStringList Filas(const QString& sql, int columnas) {
  QStringList filas;
  if (!AbrirBaseLocal()) return filas;
  QSqlQuery q = EjecutarSql(sql);
  while (q.next()) {
    QStringList v;
    for (int c = 0; c < columnas; ++c) v << q.value(c).toString();
    filas << v.join('|');
  }
  CerrarConexion();
  return filas;
}

int Contar(const QString& sql) {
  if (!AbrirBaseLocal()) return -1;
  const int n = ValorSql(sql).toInt();
  CerrarConexion();
  return n;
}

}  // namespace

class PruebaFrmAlmIni : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAlmIni> ventana_;

  FrmAlmIni* Abrir() { return ventana_ = apoyo::AbrirPorClave<FrmAlmIni>("AlmIni"); }

  static void Suministro(FrmAlmIni* v, int sel) {
    OpcionActual = v->OpcionVentana;
    const QStringList codigos{"", "M0001", "I0002", "M0003"};
    v->CargarSuministro(sel, codigos.at(sel), "SUMINISTRO " + QString::number(sel));
  }

  // Row n filled completely (its mark ticked first when it is not).
  static void Fila(FrmAlmIni* v, int n, const QString& cantidad, const QString& fuente, const QString& lote,
                   const QDate& vencimiento, const QString& costo, const QString& programa = QString()) {
    FilaInventarioControles& f = v->Filas[size_t(n - 1)];
    if (!f.Chk->isChecked()) f.Chk->setChecked(true);
    Reescribir(f.TxtCa, cantidad);
    if (!fuente.isEmpty()) ElegirCombo(f.CboFi, fuente);
    if (!programa.isEmpty()) ElegirCombo(f.CboPr, programa);
    Reescribir(f.TxtLo, lote);
    ElegirCombo(f.CboGe, "SI");
    ElegirCombo(f.CboNa, "NO");
    f.DtpVt->setDate(vencimiento);
    Reescribir(f.TxtCo, costo);
  }

  // A count of supply 1: 10 units of source S at 3.00 and 5 of source P
  // (programme TB) at 2.00, ready for "&Aceptar".
  void CuentaValida(FrmAlmIni* v) {
    v->CmdNuevo->click();
    Suministro(v, 1);
    Fila(v, 1, "10", "S", "L-A", kVencimiento, "3.00");
    Fila(v, 2, "5", "P", "L-B", QDate(kHoy.year() + 3, 2, 3), "2.00", "TB");
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    GestionActual = kHoy.year();
    UsuarioActual = 3;
    NivelRestriccion = 3;
    FinanciamientoS = "S";
    FinanciamientoP = "P";
    FinanciamientoV = "V";
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() { apoyo::TerminarVentana(ventana_, entorno_); }

  // Opened locked; "&Nuevo" with nothing counted leaves the search off; a
  // supply with movements is refused and leaves the entry as it was; a free
  // one opens row 1; "&Cancelar" drops the entry, then closes.
  void abreSuministroYCancela() {
    FrmAlmIni* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Inventario Físico Inicial"));
    QVERIFY(v->VentanaBloqueada && v->CmdNuevo->isEnabled() && !v->CmdSuministro->isEnabled());
    QVERIFY(!v->Filas[0].DtpVt->isEnabled());  // a closed row's expiry cannot be used
    QCOMPARE(ColorFondo(v->TxtCod), colores::SombraBoton);

    v->CmdNuevo->click();
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxIni->Rows(), 1);
    QVERIFY(!v->CboCol->isEnabled() && v->CboCol->count() == 0);
    QVERIFY(v->CmdSuministro->isEnabled() && !v->CmdNuevo->isEnabled());

    Suministro(v, 1);
    QVERIFY(v->Filas[0].Chk->isChecked() && v->Filas[0].TxtCa->isEnabled());
    QCOMPARE(v->Filas[0].DtpVt->date(), QDate(1900, 1, 1));
    QVERIFY(v->CmdAceptar->isEnabled() && v->Filas[7].Chk->isEnabled() && !v->Filas[1].TxtCa->isEnabled());
    Reescribir(v->Filas[0].TxtCa, "12");

    respuestas::Aceptar();
    Suministro(v, 3);
    QCOMPARE(Textos(), QStringList{"Este suministro ya tiene movimientos registrados."});
    QCOMPARE(v->IdSuministro, 1);
    QCOMPARE(v->Filas[0].TxtCa->text(), QString("12"));

    // Another free supply empties the rows and opens row 1 again.
    Suministro(v, 2);
    QCOMPARE(v->IdSuministro, 2);
    QVERIFY(v->Filas[0].TxtCa->text().isEmpty() && v->Filas[0].Chk->isChecked());
    QVERIFY(v->TxtSal->text().isEmpty());

    respuestas::Limpiar();
    v->CmdCancelar->click();
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada && !v->Filas[0].Chk->isChecked() && !v->Filas[0].Chk->isEnabled());
    QCOMPARE(v->VfxIni->Cols(), 0);
    QVERIFY(v->TxtCod->text().isEmpty() && v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!ventana_ || !ventana_->isVisible());
  }

  // The figures follow every change: row totals, the total quantity, the
  // quantities per source, the valued cost (highest typed, ties keep the
  // earlier text) and the total value; a closed row drops out at once; the
  // running balances of the open rows.
  void filasYSumas() {
    FrmAlmIni* v = Abrir();
    v->CmdNuevo->click();
    Suministro(v, 1);
    auto& f = v->Filas;
    Reescribir(f[0].TxtCa, "10");
    Reescribir(f[0].TxtCo, "2.5");
    QCOMPARE(f[0].TxtTo->text(), QString("25"));
    ElegirCombo(f[0].CboFi, "S");
    QCOMPARE(v->TxtSeg->text(), QString("10"));

    f[2].Chk->setChecked(true);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f[2].TxtCa));
    Reescribir(f[2].TxtCa, "7");
    Reescribir(f[2].TxtCo, "12.50");
    QCOMPARE(v->TxtSal->text(), QString("17"));
    QCOMPARE(v->TxtSeg->text(), QString("10"));  // no source chosen: in none of the three
    ElegirCombo(f[2].CboFi, "P");
    QCOMPARE(v->TxtPro->text(), QString("7"));
    QVERIFY(f[2].CboPr->isEnabled());
    ElegirCombo(f[2].CboPr, "TB");
    f[4].Chk->setChecked(true);
    Reescribir(f[4].TxtCo, "12.5");
    QCOMPARE(v->TxtCos->text(), QString("12.50"));
    QCOMPARE(v->TxtTot->text(), QString("212.5"));
    QCOMPARE(f[0].SaldoFila, 10);
    QCOMPARE(f[2].SaldoFila, 17);
    QCOMPARE(f[0].CostoFila, QString("2.5"));
    QCOMPARE(f[2].CostoFila, QString("12.50"));

    // P back to S empties the programme.
    ElegirCombo(f[2].CboFi, "S");
    QVERIFY(!f[2].CboPr->isEnabled() && f[2].CboPr->count() == 0);
    QCOMPARE(v->TxtSeg->text(), QString("17"));

    // Closing row 3 removes its quantity and cost from every figure.
    f[2].Chk->setChecked(false);
    QCOMPARE(v->TxtSal->text(), QString("10"));
    QCOMPARE(v->TxtSeg->text(), QString("10"));
    QCOMPARE(v->TxtCos->text(), QString("12.5"));
    QVERIFY(!f[2].TxtCa->isEnabled() && !f[2].DtpVt->isEnabled());
    QCOMPARE(ColorFondo(f[2].TxtCa), colores::SombraBoton);

    // Every quantity box stops at seven digits: eight full rows stay in range.
    for (int n = 1; n <= FrmAlmIni::kFilas; ++n) {
      if (!f[size_t(n - 1)].Chk->isChecked()) f[size_t(n - 1)].Chk->setChecked(true);
      Reescribir(f[size_t(n - 1)].TxtCa, "123456789");
      QCOMPARE(f[size_t(n - 1)].TxtCa->text(), QString("1234567"));
    }
    QCOMPARE(f[7].SaldoFila, 8 * 1234567);

    // The lot number takes capitals, digits, "-", "/", "Ñ" and the space.
    f[0].TxtLo->clear();
    apoyo::Teclear(f[0].TxtLo, "a-12/b ñ.á_");
    QCOMPARE(f[0].TxtLo->text(), QString("A-12/B Ñ"));

    // Space in a unit cost opens the next row; Enter in a source S skips the
    // programme.
    f[1].Chk->setChecked(false);
    f[0].TxtCo->setFocus();
    QTest::keyClick(f[0].TxtCo, Qt::Key_Space);
    QVERIFY(f[1].Chk->isChecked());
    f[0].CboFi->setFocus();
    QTest::keyClick(f[0].CboFi, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f[0].TxtLo));
  }

  // Each check of "&Aceptar", in order, with its message; nothing written.
  void comprobaciones_data() {
    QTest::addColumn<QString>("defecto");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin cantidad") << "cantidad"
                                  << "Registrar la cantidad.";
    QTest::newRow("sin fuente") << "fuente"
                                << "Seleccionar la fuente de reposición.";
    QTest::newRow("P sin programa") << "programa"
                                    << "Seleccionar el programa de salud.";
    QTest::newRow("sin lote") << "lote"
                              << "Registrar el Nº de lote.";
    QTest::newRow("sin vencimiento") << "vencimiento"
                                     << "Seleccionar la fecha de vencimiento.";
    QTest::newRow("sin costo") << "costo"
                               << "Registrar el costo unitario del lote.";
    QTest::newRow("costo mal escrito") << "costo mal"
                                       << "El costo registrado es incorrecto.";
    QTest::newRow("lote con dos vencimientos") << "lote repetido"
                                               << "Hay un número de lote con fecha de vencimiento incorrecta.";
    QTest::newRow("fecha fuera de gestión")
        << "gestion" << QString("La fecha no puede estar fuera de la gestión %1.").arg(kHoy.year() + 1);
    QTest::newRow("fecha antes del último movimiento") << "fecha anterior"
                                                       << "La fecha no puede ser menor a (";
  }
  void comprobaciones() {
    QFETCH(QString, defecto);
    QFETCH(QString, mensaje);
    FrmAlmIni* v = Abrir();
    v->CmdNuevo->click();
    Suministro(v, 1);
    Fila(v, 1, "10", "S", "L-A", kVencimiento, "3.00");
    auto& f = v->Filas;
    if (defecto == "lote repetido") {
      Fila(v, 2, "4", "S", "L-A", kVencimiento.addMonths(1), "3.00");
    } else if (defecto == "gestion") {
      GestionActual = kHoy.year() + 1;
    } else if (defecto == "fecha anterior") {
      // The receipt of supply 3 lies on the first of this month.
      const QDate antes = QDate(kHoy.year(), kHoy.month(), 1).addDays(-1);
      if (antes.year() != kHoy.year()) QSKIP("the day before this month lies in another working year");
      v->DtpFch->setDate(antes);
    } else {
      Fila(v, 3, "4", defecto == "programa" ? "P" : "S", "L-C", kVencimiento, "2");
      if (defecto == "cantidad") Reescribir(f[2].TxtCa, "0");
      if (defecto == "fuente") {
        f[2].CboFi->setCurrentIndex(-1);
      }
      if (defecto == "lote") f[2].TxtLo->clear();
      if (defecto == "vencimiento") f[2].DtpVt->setDate(QDate(1900, 1, 1));
      if (defecto == "costo") f[2].TxtCo->clear();
      if (defecto == "costo mal") Reescribir(f[2].TxtCo, "2.");
    }
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().join('\n')));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId = 20"), 0);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled());
    if (defecto != "gestion" && defecto != "lote repetido" && defecto != "fecha anterior") {
      // Row 1 passed: its expiry is already on its month's last day.
      QCOMPARE(f[0].DtpVt->date(), UltimoDiaMesVencimiento(kVencimiento));
    }
  }

  // Nothing counted: the warning ticks row 1 again and marks its quantity.
  // An expired lot asks; No stops; Yes goes on to the questions.
  void totalCeroYVencido() {
    FrmAlmIni* v = Abrir();
    v->CmdNuevo->click();
    Suministro(v, 1);
    v->Filas[0].Chk->setChecked(false);
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{"Registrar el inventario para este suministro."});
    QVERIFY(v->Filas[0].Chk->isChecked());
    QCOMPARE(ColorFondo(v->Filas[0].TxtCa), colores::Amarillo);

    Fila(v, 1, "10", "S", "L-A", kHoy.addMonths(-2), "3");
    respuestas::Limpiar();
    respuestas::Aceptar();
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(Textos(),
             (QStringList{"La fecha de vencimiento esta expirada.", "¿Desea registrar esta fecha de todas formas?"}));
    respuestas::Limpiar();
    respuestas::Aceptar();
    respuestas::Si();
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(Textos().last(), QString("¿Desea guardar el inventario de este suministro?"));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId = 20"), 0);
  }

  // The save: both questions (the second with the sums per source), the
  // header written once, one type-20 row per ticked row with its chained
  // balance and its value at the highest cost met so far, the lots (a
  // February expiry on the 28th), SelCos, the stage 3 → 4 once, the saved
  // look; a second supply reuses the header and leaves the stage alone.
  void guarda() {
    FrmAlmIni* v = Abrir();
    CuentaValida(v);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar el inventario de este suministro?",
                                    "¿Esta totalmente seguro que desea guardar estos datos?\r\rS = 10\r\rP = 5\r\rV = "
                                    "0\r___________________\rTOTAL = 15\r\rCosto Valorizado = 3.00 Bs.",
                                    "Los registros se guardaron correctamente."}));
    const QString hoy = FormatearFechaSql(kHoy);
    QCOMPARE(Filas("SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos", 5), QStringList{"1|0|0|1|0"});
    QCOMPARE(Filas("SELECT MovId, MvsId, SelId, FinId, PrgId, PosId, MovPos, MovSdo, MovCos, MovVal, MovFch, UsuId, "
                   "l.LotNro, l.LotVto, l.LotCos FROM TblMovimiento AS m JOIN TblLotes AS l ON l.LotId = m.LotId "
                   "WHERE MvsId = 20 ORDER BY MovId",
                   15),
             (QStringList{"2|20|1|1|0|1|10|10|3.00|30|" + hoy + "|3|L-A|" +
                              FormatearFechaSql(UltimoDiaMesVencimiento(kVencimiento)) + "|3.00",
                          "3|20|1|2|7|1|5|15|2.00|45|" + hoy + "|3|L-B|" +
                              FormatearFechaSql(QDate(kHoy.year() + 3, 2, 28)) + "|2.00"}));
    QCOMPARE(Filas("SELECT SelCos FROM TblSeleccion WHERE SelId = 1", 1), QStringList{"3.00"});
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 4"), 1);
    QCOMPARE(NivelRestriccion, 4);
    QVERIFY(v->VentanaBloqueada && !v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->Filas[0].TxtCa), colores::Cian);
    QCOMPARE(v->VfxIni->Rows(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));

    // The next supply: the list is searchable now; one lot number with the
    // same expiry and cost is one lot; no new header, no new stage row.
    respuestas::Limpiar();
    v->CmdNuevo->click();
    QCOMPARE(v->CboCol->count(), 10);
    QCOMPARE(v->CboCol->currentText(), QString("Suministro"));
    QVERIFY(v->TxtBu1->isVisibleTo(v) && !v->TxtBus->isVisibleTo(v));
    Suministro(v, 2);
    Fila(v, 1, "4", "V", "L-X", kVencimiento, "1.5");
    Fila(v, 2, "6", "V", "L-X", kVencimiento, "1.5");
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Filas("SELECT MovSdo, MovVal, LotId FROM TblMovimiento WHERE SelId = 2 ORDER BY MovId", 3).size(), 2);
    QCOMPARE(Contar("SELECT COUNT(DISTINCT LotId) FROM TblMovimiento WHERE SelId = 2"), 1);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPositivos"), 1);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 4"), 1);
  }

  // An expiry month typed whole through the keyboard after Tab, Shift+Tab or
  // a click is the lot's expiry (the month's last day). The expiry pickers
  // never change colour: the one that had the focus looks like the others in
  // the saved look.
  void vencimientoTecleado_data() { apoyo::FilasLlegadaFecha(); }
  void vencimientoTecleado() {
    QFETCH(apoyo::LlegadaFecha, llegada);
    FrmAlmIni* v = Abrir();
    v->CmdNuevo->click();
    Suministro(v, 1);
    Fila(v, 1, "10", "S", "L-A", QDate(kHoy.year() + 3, 11, 15), "3.00");
    const int anio = kHoy.year() + 2;
    apoyo::TeclearFecha(v->Filas[0].DtpVt, QString("06/%1").arg(anio), llegada);
    QCOMPARE(v->Filas[0].DtpVt->text(), QString("06/%1").arg(anio));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().last(), QString("Los registros se guardaron correctamente."));
    QCOMPARE(Filas("SELECT l.LotVto FROM TblMovimiento AS m JOIN TblLotes AS l ON l.LotId = m.LotId "
                   "WHERE m.MvsId = 20",
                   1),
             QStringList{QString("%1-06-30").arg(anio)});
    for (const FilaInventarioControles& f : v->Filas) {
      QVERIFY(!f.DtpVt->isEnabled());
      QCOMPARE(ColorFondo(f.DtpVt), ColorVb(-1));
    }
  }

  // A write that fails halfway leaves nothing behind and the window usable.
  void falloNoDejaNada() {
    FrmAlmIni* v = Abrir();
    CuentaValida(v);
    QVERIFY(AbrirBaseLocal());
    Sql("CREATE TRIGGER falla BEFORE INSERT ON TblMovimiento WHEN NEW.MovSdo = 15 "
        "BEGIN SELECT RAISE(ABORT, 'disco'); END");
    CerrarConexion();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 3);
    QVERIFY(!Textos().last().contains("disco"));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId = 20"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPositivos"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblLotes WHERE LotNro IN ('L-A', 'L-B')"), 0);
    QCOMPARE(Filas("SELECT SelCos FROM TblSeleccion WHERE SelId = 1", 1), QStringList{"0"});
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 4"), 0);
    QCOMPARE(NivelRestriccion, 3);
    QVERIFY(v->isEnabled() && !v->VentanaBloqueada && v->CmdAceptar->isEnabled());
  }

  // The list's searches (bound, prefix; the cost exact unless searching as
  // one types) and the removal of a supply's count: refused while the
  // ledger holds any other row of it, else all its rows go with its SelCos.
  void listaYEliminacion() {
    FrmAlmIni* v = Abrir();
    CuentaValida(v);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    v->CmdNuevo->click();
    Suministro(v, 2);
    Fila(v, 1, "4", "V", "LX", kVencimiento, "2.5");
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    v->CmdNuevo->click();
    QCOMPARE(v->VfxIni->Rows(), 4);

    auto buscar = [v](const QString& columna, const QString& texto, const QStringList& tres = {}) {
      apoyo::Elegir(v->CboCol, columna);
      v->CboCol_Click();
      if (tres.isEmpty()) {
        v->TxtBus->setText(texto);
      } else {
        v->TxtBu1->setText(tres.value(0));
        v->TxtBu2->setText(tres.value(1));
        v->TxtBu3->setText(tres.value(2));
      }
      v->CmdBuscar_Click();
      return apoyo::ColumnaGrilla(*v->VfxIni, 6);
    };
    QCOMPARE(buscar("Código", "i0"), QStringList{"LX"});
    QCOMPARE(buscar("Nº de Lote", "L-"), (QStringList{"L-A", "L-B"}));
    // Pasted text passes the box's filter; "_" matches itself only.
    v->TxtBus->clear();
    v->TxtBus->insert("l'_");
    QCOMPARE(v->TxtBus->text(), QString("L_"));
    respuestas::Limpiar();
    respuestas::Aceptar();
    QCOMPARE(buscar("Nº de Lote", "L_"), QStringList{});
    respuestas::Limpiar();
    respuestas::Aceptar();
    QCOMPARE(buscar("Nº de Lote", "Z"), QStringList{});
    QCOMPARE(Textos(), QStringList{"No hay suministros con esa búsqueda."});
    QCOMPARE(buscar("Nº de Lote", "lx"), QStringList{"LX"});
    QCOMPARE(buscar("Suministro Esencial", "", {"", "", ""}), (QStringList{"L-A", "L-B"}));
    QCOMPARE(buscar("Suministro NO Esencial", "", {"", "", ""}), QStringList{"LX"});
    QCOMPARE(buscar("Programa", "TB"), QStringList{"L-B"});
    QCOMPARE(buscar("Fecha de Vencimiento", "", {"", "2", QString::number(kHoy.year() + 3)}), QStringList{"L-B"});
    v->ChkBus->setChecked(false);
    QCOMPARE(buscar("Costo Unitario", "2.5"), QStringList{"LX"});
    respuestas::Aceptar();
    QCOMPARE(buscar("Costo Unitario", "2"), QStringList{});
    QCOMPARE(Textos().last(), QString("No hay suministros con esa búsqueda."));
    v->ChkBus->setChecked(true);
    QCOMPARE(buscar("Costo Unitario", "2"), (QStringList{"L-B", "LX"}));

    // A later movement of supply 1 keeps its count, even with the balance
    // unchanged overall.
    QVERIFY(AbrirBaseLocal());
    Sql("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "VALUES (9, 10, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, '3', '45', 0, 0, ?, 1)",
        {FormatearFechaSql(kHoy)});
    CerrarConexion();
    v->TitularInventarios();
    QVERIFY(AbrirBaseLocal());
    v->CargarInventarios(false);
    CerrarConexion();
    v->VfxIni->SetRow(1);
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->EliminarInventario();
    QCOMPARE(Textos().last(),
             QString("No se puede eliminar este suministro por que ya tiene registrados otros movimientos."));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = 1 AND MvsId = 20"), 2);

    // No changes nothing.
    v->VfxIni->SetRow(3);
    respuestas::Limpiar();
    respuestas::No();
    v->EliminarInventario();
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = 2"), 1);

    // Supply 2 has only its count: it goes, and its SelCos back to "0"; the
    // entry under way in the window is emptied, the supply button stays.
    v->CargarSuministro(99, "M0099", "OTRO");
    Reescribir(v->Filas[0].TxtCa, "3");
    v->VfxIni->SetRow(3);
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->EliminarInventario();
    QCOMPARE(Textos().last(), QString("El inventario se eliminó correctamente."));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = 2"), 0);
    QCOMPARE(Filas("SELECT SelCos FROM TblSeleccion WHERE SelId = 2", 1), QStringList{"0"});
    QCOMPARE(v->VfxIni->Rows(), 3);
    QVERIFY(v->TxtCod->text().isEmpty() && v->Filas[0].TxtCa->text().isEmpty());
    QVERIFY(!v->Filas[0].Chk->isChecked() && !v->Filas[0].Chk->isEnabled() && !v->Filas[0].TxtCa->isEnabled());
    QVERIFY(v->CmdSuministro->isEnabled() && !v->VentanaBloqueada);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmIni);
#include "tst_frm_alm_ini.moc"
