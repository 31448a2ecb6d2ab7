// The keys of the main window's key strip: function keys, letter
// combinations, the user's favourites and their codes, the end of the
// program by Ctrl+Shift+Delete, and the rule that a key opens only what the
// stage's menu offers.

#include <QFile>
#include <QSet>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "plataforma/FinPrograma.h"
#include "shell/ApoyoMdi.h"
#include "shell/Atajos.h"

using namespace apoyo_mdi;

namespace {
// Shorthands for the modifier bits, combined with | in the rows below; codigosDeTeclas shows that
// Shift, Ctrl and Alt together make the mask 7, so the loop over masks 0 to 7 in tablaDeFavoritos
// reaches every combination of the three.
constexpr int S = kMascaraShift, C = kMascaraCtrl, A = kMascaraAlt;
}

// Qt runs init before and cleanup after every test function and every one of its data rows, so
// each row starts from Iniciar(11) and ends with Terminar.
class PruebaAtajos : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

 private slots:
  // The steady stage offers every entry the keys lead to.
  void init() { entorno_.Iniciar(11); }
  void cleanup() { entorno_.Terminar(); }

  // codigo is a virtual key code as codigosDeTeclas maps them (letters 65 to 90, F1 to F12 from
  // 112 to 123), mascara the modifier bits, and clave the key of the one window the press must
  // open.
  void teclas_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<QString>("clave");  // the window opened; "" for none
    // F8 is 112 + 7 = 119; it opens AdmInd with or without Ctrl, while F9 and F10 below open
    // nothing.
    QTest::newRow("F8") << 119 << 0 << "AdmInd";
    QTest::newRow("Ctrl+F8") << 119 << C << "AdmInd";
    QTest::newRow("F11") << 122 << 0 << "AdmAce";
    QTest::newRow("F12") << 123 << S << "AdmRepAdm";
    QTest::newRow("F9") << 120 << 0 << "";
    QTest::newRow("F10") << 121 << 0 << "";
    QTest::newRow("Ctrl+Shift+H") << 72 << (C | S) << "ProRepCon";
    QTest::newRow("Ctrl+Shift+Q") << 81 << (C | S) << "AdqRepCot";
    QTest::newRow("Ctrl+Shift+S") << 83 << (C | S) << "DisDesRrs";
    QTest::newRow("Ctrl+Shift+P") << 80 << (C | S) << "DisDesRrp";
    QTest::newRow("Ctrl+Shift+V") << 86 << (C | S) << "DisDesRrv";
    QTest::newRow("Ctrl+Shift+N") << 78 << (C | S) << "DisDesNeg";
    QTest::newRow("Shift+D") << 68 << S << "DisRepDsv";
    QTest::newRow("Shift+I") << 73 << S << "DisRepDsf";
    QTest::newRow("Shift+L") << 76 << S << "DisRepRre";
    QTest::newRow("Shift+F") << 70 << S << "DisRepFra";
    QTest::newRow("Shift+N") << 78 << S << "DisRepNeg";
    QTest::newRow("Shift+S") << 83 << S << "DisRepSdo";
    QTest::newRow("Shift+K") << 75 << S << "DisRepKar";
    // A bare F opens DisDesFra under any of the masks tried here, Alt included, whereas D opens
    // something only with Shift (Shift+D gives DisRepDsv; D and Ctrl+D give nothing).
    QTest::newRow("F") << 70 << 0 << "DisDesFra";
    QTest::newRow("Ctrl+F") << 70 << C << "DisDesFra";
    QTest::newRow("Ctrl+Shift+F") << 70 << (C | S) << "DisDesFra";
    QTest::newRow("Alt+F") << 70 << A << "DisDesFra";
    QTest::newRow("Ctrl+Shift+L") << 76 << (C | S) << "UsoRepRre";
    QTest::newRow("Ctrl+Shift+I") << 73 << (C | S) << "DudRepImf";
    QTest::newRow("Ctrl+Shift+C") << 67 << (C | S) << "DudRepCpf";
    // H opens only under exactly Ctrl+Shift: adding Alt or dropping Ctrl gives nothing, so the
    // letter keys match the whole mask, not just some of its bits.
    QTest::newRow("Ctrl+Alt+Shift+H") << 72 << (C | S | A) << "";
    QTest::newRow("Shift+H") << 72 << S << "";
    QTest::newRow("D") << 68 << 0 << "";
    QTest::newRow("Ctrl+D") << 68 << C << "";
  }
  // Each key opens its window from the strip, maximised frame or not.
  void teclas() {
    QFETCH(int, codigo);
    QFETCH(int, mascara);
    QFETCH(QString, clave);
    FrmMdi* mdi = NuevaPrincipal();
    // Set before the press so that the check after it tells whether a window became current; with
    // no window opened it must stay "Mdi".
    OpcionActual = "Mdi";
    mdi->PicSho_KeyDown(codigo, mascara);
    // ClavesCargadas lists the keys of the windows loaded; a row expecting none compares with an
    // empty list.
    QCOMPARE(ClavesCargadas(), clave.isEmpty() ? QStringList() : QStringList{clave});
    QCOMPARE(OpcionActual, clave.isEmpty() ? QStringLiteral("Mdi") : clave);
    if (!clave.isEmpty()) {
      // At normal size the entry's handler first disables the top menus.
      QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
    }
  }

  // The keys as typed on the strip reach the same routine.
  void teclasPulsadas() {
    FrmMdi* mdi = NuevaPrincipal();
    // The frame is shown and its events handled before the strip gets focus, so the simulated
    // clicks reach PicSho as real key events.
    mdi->showMaximized();
    QApplication::processEvents();
    mdi->PicSho->setFocus();
    QTest::keyClick(mdi->PicSho, Qt::Key_D, Qt::ShiftModifier);
    QTest::keyClick(mdi->PicSho, Qt::Key_F8);
    QTest::keyClick(mdi->PicSho, Qt::Key_F, Qt::ControlModifier);
    // The three presses match the rows Shift+D, F8 and Ctrl+F of teclas_data, and the windows are
    // recorded in the order pressed.
    QCOMPARE(ClavesCargadas(), QStringList({"DisRepDsv", "AdmInd", "DisDesFra"}));
    // F1 and Shift+F1 show the help window.
    QTest::keyClick(mdi->PicSho, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(FrmAyuMod::Abierta());
  }

  // ranura indexes TeclasFavoritas from 0 to 5, read by the keys 113 + ranura (F2 to F7); codigo
  // is what the account stores in the slot and clave the window it must open.
  void favoritos_data() {
    QTest::addColumn<int>("ranura");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("clave");
    QTest::newRow("F2 servicios S") << 0 << "SelPrePre"
                                    << "SelPrePrs";
    QTest::newRow("F3 lista servicios S") << 1 << "SelRepPre"
                                          << "SelRepPrs";
    QTest::newRow("F4 saldos") << 2 << "AlmRepSdo"
                               << "AlmRepSdo";
    QTest::newRow("F5 configuraciones") << 3 << "AdmHerCon"
                                        << "AdmHerCon";
    QTest::newRow("F6 equivalencias") << 4 << "AdmRefEqu"
                                      << "AdmRefEqu";
    QTest::newRow("F7 lotes") << 5 << "AdmModLot"
                              << "AdmModLot";
    // The rows from here on open nothing: the word "Ninguno", AlmCubMov (whose entry is empty, as
    // tst_codigos_ventana_atajos checks), an empty slot, a date, the right code in lower case, and
    // a window key that is not itself a code.
    QTest::newRow("Ninguno") << 0 << "Ninguno"
                             << "";
    QTest::newRow("código desconocido") << 1 << "AlmCubMov"
                                        << "";
    QTest::newRow("vacío") << 2 << ""
                           << "";
    QTest::newRow("fecha de último acceso") << 5 << "12/03/2025 10:15:00"
                                            << "";
    QTest::newRow("otra caja") << 0 << "almrepsdo"
                               << "";
    QTest::newRow("clave sin código") << 0 << "AlmEnt"
                                      << "";
  }
  // F2 to F7 run the favourite of their slot, whatever the modifiers.
  void favoritos() {
    QFETCH(int, ranura);
    QFETCH(QString, codigo);
    QFETCH(QString, clave);
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    QApplication::processEvents();
    // The slot is filled after the frame is built, so the key reads the favourite at press time,
    // not when the window was created.
    TeclasFavoritas[ranura] = codigo;
    // Three presses with masks 0, Shift and Ctrl, yet the expected list holds one entry at most,
    // so the presses together must record the window only once.
    mdi->PicSho_KeyDown(113 + ranura, 0);
    mdi->PicSho_KeyDown(113 + ranura, S);
    mdi->PicSho_KeyDown(113 + ranura, C);
    QCOMPARE(ClavesCargadas(), clave.isEmpty() ? QStringList() : QStringList{clave});
  }

  // The favourite codes: 107, each naming a command entry that no fixed key
  // runs; with the fixed keys' entries they leave 76 entries without code.
  void tablaDeFavoritos() {
    const QStringList codigos = CodigosFavoritos();
    QCOMPARE(codigos.size(), 107);
    QSet<QString> entradas;
    // Each code must lead through EntradaDeFavorito to a menu entry that exists and has a
    // non-empty key.
    for (const QString& c : codigos) {
      const QString entrada = EntradaDeFavorito(c);
      const EntradaMenu* e = BuscarEntradaMenu(entrada);
      QVERIFY2(e && *e->clave, qPrintable(c));
      entradas.insert(entrada);
    }
    // 107 distinct entries for 107 codes, so no two codes open the same entry.
    QCOMPARE(entradas.size(), 107);
    QSet<QString> fijas;
    // The entries of F1, F8, F11 and F12 without modifiers.
    for (int codigo : {112, 119, 122, 123}) fijas.insert(AccionesTeclaTira(codigo, 0).entradaFuncion);
    // Every letter under every mask from 0 to 7; only the combinations that have a letter entry
    // add one.
    for (int codigo = 65; codigo <= 90; ++codigo) {
      for (int mascara = 0; mascara < 8; ++mascara) {
        const QString e = AccionesTeclaTira(codigo, mascara).entradaLetra;
        if (!e.isEmpty()) fijas.insert(e);
      }
    }
    QCOMPARE(fijas.size(), 4 + 17);
    QVERIFY((entradas & fijas).isEmpty());
    // 183 less the 107 entries reached by codes gives 76.
    QCOMPARE(183 - entradas.size(), 76);
  }

  // Ctrl+Shift+Delete ends the program at once: no question, no copy.
  void ctrlShiftSuprimir() {
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(AbrirBaseLocal());
    // A working window is opened with the database closed, so the end comes with a window open.
    CerrarConexion();
    mdi->Accion("MnuAlmEnt")->trigger();
    // 46 is Delete; the end is raised as ProgramaTerminado, which the test can catch instead of
    // the process exiting.
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, mdi->PicSho_KeyDown(46, C | S));
    // Unlike the exit through the menu, no restore copy is written.
    QVERIFY(!QFile::exists(RutaBaseRespaldo()));
    // Delete with any other mask ends nothing.
    bool terminado = false;
    try {
      // All four masks run inside one try, so a throw from any of them sets terminado.
      for (int mascara : {0, S, C, C | S | A}) mdi->PicSho_KeyDown(46, mascara);
    } catch (const plataforma::ProgramaTerminado&) {
      terminado = true;
    }
    QVERIFY(!terminado);
  }

  // etapa goes to NivelRestriccion, directo to OpcionesEstablecimiento[4] and programaServicios to
  // ExisteProgramaServicios; favorito fills slot 0, which F2 (113) reads.
  void teclasSegunPerfil_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("directo");
    QTest::addColumn<bool>("programaServicios");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<QString>("favorito");
    QTest::addColumn<QString>("clave");
    QTest::newRow("etapa 0: F11 acerca de") << 0 << false << false << 122 << 0 << ""
                                            << "AdmAce";
    QTest::newRow("etapa 0: F8 indicadores") << 0 << false << false << 119 << 0 << ""
                                             << "";
    QTest::newRow("etapa 0: F12 reportes") << 0 << false << false << 123 << 0 << ""
                                           << "";
    QTest::newRow("etapa 0: Shift+D") << 0 << false << false << 68 << S << ""
                                      << "";
    QTest::newRow("etapa 0: favorito configuraciones") << 0 << false << false << 113 << 0 << "AdmHerCon"
                                                       << "AdmHerCon";
    QTest::newRow("etapa 0: favorito selección") << 0 << false << false << 113 << 0 << "SelMedEse"
                                                 << "";
    QTest::newRow("etapa 8: Ctrl+Shift+S") << 8 << false << false << 83 << (C | S) << ""
                                           << "";
    QTest::newRow("etapa 8: Shift+S") << 8 << false << false << 83 << S << ""
                                      << "DisRepSdo";
    QTest::newRow("etapa 12: F") << 12 << false << false << 70 << 0 << ""
                                 << "";
    // Stage 11 with the direct option on blocks Shift+D but still lets F open DisDesFra.
    QTest::newRow("directo: Shift+D") << 11 << true << false << 68 << S << ""
                                      << "";
    QTest::newRow("directo: F") << 11 << true << false << 70 << 0 << ""
                                << "DisDesFra";
    // The same favourite opens SelPrePrp only when ExisteProgramaServicios is set.
    QTest::newRow("sin programa: favorito") << 11 << false << false << 113 << 0 << "SelPrePrp"
                                            << "";
    QTest::newRow("con programa: favorito") << 11 << false << true << 113 << 0 << "SelPrePrp"
                                            << "SelPrePrp";
  }
  // A key opens a window only when the menu entry that serves the same key
  // is offered by the current profile (enabled and shown).
  void teclasSegunPerfil() {
    QFETCH(int, etapa);
    QFETCH(bool, directo);
    QFETCH(bool, programaServicios);
    QFETCH(int, codigo);
    QFETCH(int, mascara);
    QFETCH(QString, favorito);
    QFETCH(QString, clave);
    // The globals are set before NuevaPrincipal because the first showing of the frame applies the
    // stage's profile.
    NivelRestriccion = etapa;
    OpcionesEstablecimiento[4] = directo ? 1 : 0;
    ExisteProgramaServicios = programaServicios;
    TeclasFavoritas[0] = favorito;
    FrmMdi* mdi = NuevaPrincipal();
    mdi->PicSho_KeyDown(codigo, mascara);
    QCOMPARE(ClavesCargadas(), clave.isEmpty() ? QStringList() : QStringList{clave});
    QCOMPARE(OpcionActual, clave.isEmpty() ? QStringLiteral("Mdi") : clave);
  }

  void codigosDeTeclas() {
    QCOMPARE(CodigoTeclaVirtual(Qt::Key_A), 65);
    QCOMPARE(CodigoTeclaVirtual(Qt::Key_Z), 90);
    QCOMPARE(CodigoTeclaVirtual(Qt::Key_F1), 112);
    QCOMPARE(CodigoTeclaVirtual(Qt::Key_F12), 123);
    QCOMPARE(CodigoTeclaVirtual(Qt::Key_Delete), 46);
    // A key outside the mapped set, such as the digit 1, gives code 0.
    QCOMPARE(CodigoTeclaVirtual(Qt::Key_1), 0);
    QCOMPARE(MascaraModificadores(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    // The keypad modifier adds no bit to the mask.
    QCOMPARE(MascaraModificadores(Qt::KeypadModifier), 0);
  }
};

REGISTRAR_PRUEBA(PruebaAtajos);
#include "tst_atajos.moc"
