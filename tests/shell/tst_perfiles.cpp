// The menu profiles of the workflow stages on the real main window: the
// items each profile leaves enabled in the two consumption modes of the
// kits, the caption, the captions rewritten from the financing sources and
// the working year, the programme-service items, and Desactivar.

#include <QSet>

#include "apoyo/Pruebas.h"
#include "interfaz/PerfilMenu.h"
#include "shell/ApoyoMdi.h"
#include "shell/Perfiles.h"

using namespace apoyo_mdi;

namespace {

// The items that the profiles set: every item of the tree but the help menu,
// its entry and the separators.
QStringList ItemsDePerfil() {
  QStringList r;
  for (const EntradaMenu& e : EntradasMenu()) {
    const QString n = QString::fromUtf8(e.nombre);
    if (!EsSeparador(e) && n != "MnuAyu" && n != "MnuAyuAyu") r << n;
  }
  return r;
}

QSet<QString> Habilitadas(FrmMdi* mdi) {
  QSet<QString> r;
  for (const QString& n : ItemsDePerfil()) {
    if (mdi->Habilitada(n)) r.insert(n);
  }
  return r;
}

QSet<QString> Conjunto(std::initializer_list<const char*> nombres) {
  QSet<QString> r;
  for (const char* n : nombres) r.insert(QString::fromLatin1(n));
  return r;
}

// Applies a profile through the window's own routine of that name.
void Aplicar(FrmMdi* mdi, Perfil p) {
  PerfilesVentanaPrincipal* v = mdi;
  switch (p) {
    case Perfil::Bloqueado:
      v->Bloqueado();
      break;
    case Perfil::Primera:
      v->Primera();
      break;
    case Perfil::Segunda:
      v->Segunda();
      break;
    case Perfil::Tercera:
      v->Tercera();
      break;
    case Perfil::Cuarta:
      v->Cuarta();
      break;
    case Perfil::Quinta:
      v->Quinta();
      break;
    case Perfil::Sexta:
      v->Sexta();
      break;
    case Perfil::Septima:
      v->Septima();
      break;
    case Perfil::Octava:
      v->Octava();
      break;
    case Perfil::Novena:
      v->Novena();
      break;
    case Perfil::Decima:
      v->Decima();
      break;
    case Perfil::Decimaprimera:
      v->Decimaprimera();
      break;
    case Perfil::Decimasegunda:
      v->Decimasegunda();
      break;
    case Perfil::Actualizacion:
      v->Actualizacion();
      break;
  }
}

QSet<QString> HabilitadasEn(FrmMdi* mdi, Perfil p) {
  Aplicar(mdi, p);
  return Habilitadas(mdi);
}

}  // namespace

Q_DECLARE_METATYPE(Perfil)

class PruebaPerfiles : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void tablaCubreLosItems() {
    QStringList tabla;
    for (const HabilitacionMenu& h : TablaPerfiles()) tabla << QString::fromUtf8(h.nombre);
    QCOMPARE(tabla.size(), 222);
    const QStringList items = ItemsDePerfil();
    QCOMPARE(QSet<QString>(tabla.begin(), tabla.end()), QSet<QString>(items.begin(), items.end()));
  }

  void conteosPorPerfil_data() {
    QTest::addColumn<Perfil>("perfil");
    QTest::addColumn<bool>("directo");
    QTest::addColumn<int>("habilitadas");
    QTest::addColumn<bool>("conUsuario");
    for (const ResumenPerfil& r : ResumenPerfiles()) {
      QTest::addRow("%s real", r.nombre) << r.perfil << false << r.habilitadasReal << r.conUsuario;
      QTest::addRow("%s directo", r.nombre) << r.perfil << true << r.habilitadasDirecto << r.conUsuario;
    }
  }
  // Each profile leaves its recorded number of items enabled, the help menu
  // on top, and its caption.
  void conteosPorPerfil() {
    QFETCH(Perfil, perfil);
    QFETCH(bool, directo);
    QFETCH(int, habilitadas);
    QFETCH(bool, conUsuario);
    OpcionesEstablecimiento[4] = directo ? 1 : 0;
    FrmMdi* mdi = NuevaPrincipal(false);
    Aplicar(mdi, perfil);
    QCOMPARE(Habilitadas(mdi).size(), habilitadas);
    // A shown entry is as enabled as the window records; a hidden one keeps
    // the profile's state for when it shows again.
    for (const QString& n : ItemsDePerfil()) {
      if (mdi->Accion(n)->isVisible()) QCOMPARE(mdi->Accion(n)->isEnabled(), mdi->Habilitada(n));
    }
    QVERIFY(mdi->Accion("MnuAyu")->isEnabled());
    QVERIFY(mdi->Accion("MnuAyuAyu")->isEnabled());
    QCOMPARE(mdi->windowTitle(), conUsuario ? QStringLiteral("TALVO - [Usuario:ANA]") : QStringLiteral("TALVO"));
  }

  // AplicarPerfilMenu reaches the stage's profile on the real window.
  void aplicarPerfilMenuPorEtapa() {
    FrmMdi* mdi = NuevaPrincipal(false);
    for (int etapa = 0; etapa <= 12; ++etapa) {
      NivelRestriccion = etapa;
      OpcionActual = "AlmEnt";
      AplicarPerfilMenu();
      QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
      QCOMPARE(Habilitadas(mdi).size(), ResumenPerfiles()[etapa + 1].habilitadasReal);
    }
  }

  // The state a profile leaves does not depend on the one before.
  void perfilIndependienteDelAnterior() {
    FrmMdi* mdi = NuevaPrincipal(false);
    QHash<int, QSet<QString>> solo;
    for (int p = 0; p < kNumeroPerfiles; ++p) solo[p] = HabilitadasEn(mdi, Perfil(p));
    for (int antes = 0; antes < kNumeroPerfiles; ++antes) {
      for (int p = 0; p < kNumeroPerfiles; ++p) {
        Aplicar(mdi, Perfil(antes));
        mdi->Desactivar();
        QCOMPARE(HabilitadasEn(mdi, Perfil(p)), solo[p]);
      }
    }
  }

  // The relations between the profiles that the stages describe.
  void relacionesEntrePerfiles() {
    FrmMdi* mdi = NuevaPrincipal(false);
    QHash<int, QSet<QString>> h;
    for (int p = 0; p < kNumeroPerfiles; ++p) h[p] = HabilitadasEn(mdi, Perfil(p));
    const int A = int(Perfil::Actualizacion);
    QVERIFY(h[int(Perfil::Primera)].contains(h[A]));
    for (int p = int(Perfil::Segunda); p <= int(Perfil::Quinta); ++p) QVERIFY(h[p].contains(h[p - 1]));

    QCOMPARE(h[A], Conjunto({"MnuAdm", "MnuAdmHer", "MnuAdmHerBac", "MnuAdmAct", "MnuAdmActPar", "MnuAdmActMed",
                             "MnuAdmActIns", "MnuAdmActRea", "MnuAdmActPre", "MnuAdmActPrp", "MnuAdmActDia",
                             "MnuAdmActRed", "MnuAdmActEqu", "MnuAdmActSup", "MnuAdmAce", "MnuSal"}));
    QCOMPARE(h[0], Conjunto({"MnuAdm", "MnuAdmReg", "MnuAdmRegUsu", "MnuAdmHerCon", "MnuAdmAce", "MnuSal"}));
    QCOMPARE(h[6],
             (h[5] - Conjunto({"MnuAlmIni"})) | Conjunto({"MnuDudCpt", "MnuDudRepImm", "MnuDudRepRps", "MnuDudRepImf",
                                                          "MnuAdmHerEid", "MnuAdmHerEim", "MnuAdmHerExp"}));
    QCOMPARE(h[7], h[6] | Conjunto({"MnuPro", "MnuProCon", "MnuProRep", "MnuProRepCon", "MnuAdq", "MnuAdqCot",
                                    "MnuAdqRep", "MnuAdqRepCot", "MnuDudRepCpt", "MnuDudRepCpf", "MnuDudRepMed"}));
    QCOMPARE(h[11], h[7] | Conjunto({"MnuAdmHerCer", "MnuAdmRepGes"}));
    QCOMPARE(h[10], h[11] - Conjunto({"MnuDudCpt", "MnuDudRepCpt", "MnuDudRepCpf", "MnuAdmHerEid", "MnuAdmHerEim",
                                      "MnuAdmHerExp"}));
    // Initial inventory at 3 to 5 only; opening a year at 8 only; the closed
    // years from 9 on; the deletions menu without its items at 3, 4, 8, 9.
    for (int p = 0; p <= 12; ++p) {
      QCOMPARE(h[p].contains("MnuAlmIni"), p >= 3 && p <= 5);
      QCOMPARE(h[p].contains("MnuAdmHerGes"), p == 8);
      QCOMPARE(h[p].contains("MnuAdmHerCer"), p >= 9);
      const bool eliSinItems = h[p].contains("MnuAdmEli") && !h[p].contains("MnuAdmEliMov") &&
                               !h[p].contains("MnuAdmEliDsv") && !h[p].contains("MnuAdmEliDsf");
      QCOMPARE(eliSinItems, p == 3 || p == 4 || p == 8 || p == 9);
    }
    // The reports mode offers no window that records documents.
    for (const char* n : {"MnuAlmEnt", "MnuAlmPos", "MnuAlmNeg", "MnuDisDsv", "MnuDisDsf", "MnuUsoRrs", "MnuDudImm",
                          "MnuDudRps", "MnuDudCpt", "MnuAdmHerBac", "MnuAdmHerCon", "MnuAdmModUsu"}) {
      QVERIFY2(!h[12].contains(n), n);
    }
  }

  // Bloqueado enables the settings entry under its disabled menu.
  void bloqueadoConfiguracionesBajoMenuDeshabilitado() {
    FrmMdi* mdi = NuevaPrincipal(false);
    mdi->Bloqueado();
    QVERIFY(mdi->Accion("MnuAdmHerCon")->isEnabled());
    QVERIFY(!mdi->Accion("MnuAdmHer")->isEnabled());
  }

  // The four programme-service items show only while a programme of
  // services exists, keeping their enabled state while hidden.
  void itemsDeProgramaServicios() {
    FrmMdi* mdi = NuevaPrincipal(false);
    mdi->Actualizacion();
    QCOMPARE(Habilitadas(mdi).size(), 16);
    for (const QString& n : EntradasProgramaServicios()) QVERIFY(!mdi->Accion(n)->isVisible());
    QVERIFY(mdi->Habilitada("MnuAdmActPrp"));
    QVERIFY(!mdi->EntradaDisponible("MnuAdmActPrp"));
    ExisteProgramaServicios = true;
    mdi->Decimaprimera();
    for (const QString& n : EntradasProgramaServicios()) {
      QVERIFY(mdi->Accion(n)->isVisible());
      QVERIFY(mdi->Accion(n)->isEnabled());
    }
    QVERIFY(mdi->Accion("MnuAdmRefPrs")->isVisible());
  }

  void cuartaSegunConsumo() {
    FrmMdi* mdi = NuevaPrincipal(false);
    mdi->Cuarta();
    QCOMPARE(Habilitadas(mdi) & Conjunto({"MnuDisDsv", "MnuDisDsf", "MnuDisDes", "MnuDisDesFra"}),
             Conjunto({"MnuDisDsv", "MnuDisDsf"}));
    OpcionesEstablecimiento[4] = 1;
    mdi->Cuarta();
    QCOMPARE(Habilitadas(mdi) & Conjunto({"MnuDisDsv", "MnuDisDsf", "MnuDisDes", "MnuDisDesFra"}),
             Conjunto({"MnuDisDsf", "MnuDisDes", "MnuDisDesFra"}));
  }

  void consumoDirectoQuita_data() {
    QTest::addColumn<Perfil>("perfil");
    QTest::addColumn<QStringList>("quitadas");
    const QStringList diez = EntradasSaldoVariable();
    const QStringList cinco = {"MnuDisRepDsv", "MnuDisRepRre", "MnuDisRepNeg", "MnuDisRepSal", "MnuDisRepKar"};
    for (Perfil p : {Perfil::Quinta, Perfil::Sexta, Perfil::Septima, Perfil::Decima, Perfil::Decimaprimera})
      QTest::addRow("%s", qPrintable(NombrePerfil(p))) << p << diez;
    for (Perfil p : {Perfil::Octava, Perfil::Decimasegunda})
      QTest::addRow("%s", qPrintable(NombrePerfil(p))) << p << cinco;
    QTest::newRow("Novena") << Perfil::Novena << QStringList{"MnuDisDsv"};
    for (Perfil p : {Perfil::Actualizacion, Perfil::Bloqueado, Perfil::Primera, Perfil::Segunda, Perfil::Tercera})
      QTest::addRow("%s", qPrintable(NombrePerfil(p))) << p << QStringList();
  }
  // What "Consumo Directo" withdraws at each stage.
  void consumoDirectoQuita() {
    QFETCH(Perfil, perfil);
    QFETCH(QStringList, quitadas);
    FrmMdi* mdi = NuevaPrincipal(false);
    const QSet<QString> real = HabilitadasEn(mdi, perfil);
    OpcionesEstablecimiento[4] = 1;
    const QSet<QString> directo = HabilitadasEn(mdi, perfil);
    QCOMPARE(real - directo, QSet<QString>(quitadas.begin(), quitadas.end()));
    QVERIFY((directo - real).isEmpty());
    // Any other value of the setting behaves as "Consumo Real".
    OpcionesEstablecimiento[4] = 2;
    QCOMPARE(HabilitadasEn(mdi, perfil), real);
  }

  void titulosReescritos_data() {
    QTest::addColumn<Perfil>("perfil");
    QTest::newRow("Bloqueado") << Perfil::Bloqueado;
    QTest::newRow("Octava") << Perfil::Octava;
    QTest::newRow("Decimaprimera") << Perfil::Decimaprimera;
  }
  // The fifteen captions carry the financing names and the next working
  // year at every profile, also where the item is disabled.
  void titulosReescritos() {
    QFETCH(Perfil, perfil);
    FrmMdi* mdi = NuevaPrincipal(false);
    QCOMPARE(mdi->Accion("MnuAdmRefPrs")->text(), QStringLiteral("Lista de Servicios (S)"));
    Aplicar(mdi, perfil);
    const QHash<QString, QString> esperados = {{"MnuSelPrePrs", "Servicios SUS"},
                                               {"MnuSelPrePrp", "Servicios PRO"},
                                               {"MnuSelRepPrs", "Lista de Selección de Servicios SUS"},
                                               {"MnuSelRepPrp", "Lista de Selección de Servicios PRO"},
                                               {"MnuDisDesRrs", "Recetario/Recibo SUS"},
                                               {"MnuDisDesRrp", "Recetario/Recibo PRO"},
                                               {"MnuDisDesRrv", "Recetario/Recibo VOL"},
                                               {"MnuUsoRrs", "Recetario/Recibo SUS"},
                                               {"MnuUsoRrp", "Recetario/Recibo PRO"},
                                               {"MnuUsoRrv", "Recetario/Recibo VOL"},
                                               {"MnuAdmActPre", "Servicios SUS"},
                                               {"MnuAdmActPrp", "Servicios PRO"},
                                               {"MnuAdmHerGes", "Abrir Gestión 2026"},
                                               {"MnuAdmRefPrs", "Lista de Servicios SUS"},
                                               {"MnuAdmRefPrp", "Lista de Servicios PRO"}};
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
      QCOMPARE(mdi->Accion(it.key())->text(), it.value());
    // A change of the values reaches the captions at the next application.
    FinanciamientoV = "OTRO";
    GestionActual = 2030;
    Aplicar(mdi, perfil);
    QCOMPARE(mdi->Accion("MnuUsoRrv")->text(), QStringLiteral("Recetario/Recibo OTRO"));
    QCOMPARE(mdi->Accion("MnuAdmHerGes")->text(), QStringLiteral("Abrir Gestión 2031"));
  }

  // Desactivar: caption "TALVO" and the nine top menus off; the help menu
  // and the items below keep their state. Applying a profile undoes it as
  // far as the profile allows.
  void desactivarYVolver() {
    NivelRestriccion = 1;
    FrmMdi* mdi = NuevaPrincipal(false);
    AplicarPerfilMenu();
    const bool conf = mdi->Accion("MnuAdmRefMed")->isEnabled();
    mdi->Desactivar();
    QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
    QVERIFY(mdi->Accion("MnuAyu")->isEnabled());
    QVERIFY(mdi->Accion("MnuAyuAyu")->isEnabled());
    QCOMPARE(mdi->Accion("MnuAdmRefMed")->isEnabled(), conf);
    AplicarPerfilMenu();
    QCOMPARE(MenusSuperioresHabilitados(mdi), QStringList({"MnuAdm", "MnuSal"}));
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO"));

    NivelRestriccion = 2;
    AplicarPerfilMenu();
    mdi->Desactivar();
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO"));
    AplicarPerfilMenu();
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO - [Usuario:ANA]"));
  }
};

REGISTRAR_PRUEBA(PruebaPerfiles);
#include "tst_perfiles.moc"
