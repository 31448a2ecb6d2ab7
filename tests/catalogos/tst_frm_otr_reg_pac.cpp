// The patient register as a person uses it from the patient list's
// "&Registrar": the affiliation code following the names and the birth
// date; the six-column look-alike grid with F2 taking the first patient
// over; the identity "0" (incomplete, searched by nothing); the checks of
// "&Aceptar" in order (the birth date empty, in the future, today only when
// confirmed; the identity with its department and the other-register code
// unique); the three questions with the age, No at any keeping everything;
// the save (new: registered today, the outside systems' columns at 0;
// modified: the registration date and those columns kept).

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "ApoyoRegistros.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrRegPac.h"
#include "datos/Fechas.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ContarBase;
using apoyo::Foco;
using apoyo::Reescribir;
using apoyo::Similares;
using apoyo::ValorBase;

namespace {

void Paciente(long long id, const QString& nom, const QString& ape, const QString& apm, const QString& ide,
              const QString& dep, const QString& otro, int activo = 1) {
  InsertarFila("TblPacientes", {{"PacId", id},
                                {"PacAfi", "010190XYZ"},
                                {"PacOtr", otro},
                                {"PacNom", nom},
                                {"PacApe", ape},
                                {"PacApm", apm},
                                {"PacSex", "F"},
                                {"PacIde", ide},
                                {"DepCod", dep},
                                {"PacDom", "CALLE"},
                                {"PacFch", "1990-01-01"},
                                {"PacReg", "2015-03-04"},
                                {"PacCom", "AB"},
                                {"Segip", 77},
                                {"CodMuOr", "M1"},
                                {"CodEsOr", "E1"},
                                {"CodEnt", 5},
                                {"PacNac", 68},
                                {"PacSts", 0},
                                {"PacAct", activo},
                                {"PacCla", 1}});
}

// The catalogues; MARIA ELENA CHOQUE APAZA (key 4, identity 5566 of CHQ,
// other register "HC-10") and an inactive ROSA (key 6, "HC-20").
void Fixture() {
  QVERIFY(AbrirBaseLocal());
  apoyo::CatalogosRegistro();
  Paciente(4, "MARIA ELENA", "CHOQUE", "APAZA", "5566", "1", "HC-10");
  Paciente(6, "ROSA", "TICONA", "MITA", "7788", "2", "HC-20", 0);
  CerrarConexion();
}

const QDate kNacimiento(1987, 11, 5);

// Everything a person fills, in screen order, for JUAN PEREZ MAMANI.
void Llenar(FrmOtrRegPac* v, const QString& identidad = "9001", const QString& otro = "") {
  Reescribir(v->TxtNom, "juan");
  Reescribir(v->TxtApe, "perez");
  Reescribir(v->TxtApm, "mamani");
  Reescribir(v->TxtIde, identidad);
  apoyo::Elegir(v->CboExp, "LPZ");
  apoyo::Elegir(v->CboSex, "MASCULINO");
  v->DtpFch->setDate(kNacimiento);
  Reescribir(v->TxtDom, "");
  if (!otro.isEmpty()) Reescribir(v->TxtOtr, otro);
  apoyo::Elegir(v->CboDat, "COMPLETOS");
}

}  // namespace

class PruebaFrmOtrRegPac : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ListaPrueba lista_;
  QPointer<FrmOtrRegPac> ventana_;

  FrmOtrRegPac* AbrirV(bool modificar = false, long long id = 0) {
    ventana_ = apoyo::AbrirRegistro<FrmOtrRegPac>(lista_, modificar, id);
    ventana_->hoy = QDate(2026, 3, 10);
    return ventana_;
  }

  void Preguntas(const QList<bool>& respuestasSi) {
    for (bool si : respuestasSi) si ? respuestas::Si() : respuestas::No();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    lista_.recibidos.clear();
    Fixture();
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    OpcionMenu = QStringLiteral("0");
    IdRegistro = 0;
    entorno_.Terminar();
  }

  // The code: ddMMyy of the birth date and the initials as they stand; a
  // new window shows today's six digits.
  void afiliacion_data() {
    QTest::addColumn<QString>("nombres");
    QTest::addColumn<QString>("paterno");
    QTest::addColumn<QString>("materno");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("ejemplo") << "JUAN"
                             << "PEREZ"
                             << "MAMANI"
                             << "051187JPM";
    QTest::newRow("sin materno") << "JUAN"
                                 << "PEREZ"
                                 << ""
                                 << "051187JP";
    QTest::newRow("solo la fecha") << ""
                                   << ""
                                   << ""
                                   << "051187";
  }
  void afiliacion() {
    QFETCH(QString, nombres);
    QFETCH(QString, paterno);
    QFETCH(QString, materno);
    QFETCH(QString, codigo);
    FrmOtrRegPac* v = AbrirV();
    QCOMPARE(v->TxtAfi->text(), QDate::currentDate().toString("ddMMyy"));
    v->DtpFch->setDate(kNacimiento);
    if (!nombres.isEmpty()) Reescribir(v->TxtNom, nombres);
    if (!paterno.isEmpty()) Reescribir(v->TxtApe, paterno);
    if (!materno.isEmpty()) Reescribir(v->TxtApm, materno);
    QCOMPARE(v->TxtAfi->text(), codigo);
    // Enter on the date picker moves on; the picker takes no focus colour.
    v->DtpFch->setFocus();
    QCOMPARE(ColorFondo(v->DtpFch), colores::Blanco);
    QTest::keyClick(v->DtpFch, Qt::Key_Return);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->TxtDom));
    QCOMPARE(CalcularCodigoAfiliacion(kNacimiento, nombres, paterno, materno), codigo);
  }

  // A birth date typed whole after Tab, Shift+Tab or a click: every part
  // lands, and the affiliation code follows the typed date.
  void nacimientoTecleado_data() { apoyo::FilasLlegadaFecha(); }
  void nacimientoTecleado() {
    QFETCH(apoyo::LlegadaFecha, llegada);
    FrmOtrRegPac* v = AbrirV();
    v->DtpFch->setDate(QDate(2001, 2, 28));
    apoyo::TeclearFecha(v->DtpFch, "05/11/1987", llegada);
    QCOMPARE(v->DtpFch->date(), kNacimiento);
    QCOMPARE(v->TxtAfi->text(), QString("051187"));
  }

  // The birth date: empty, future, today (No stops silently; Yes asks the
  // age 0a. 0m. 0d.).
  void nacimiento_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QList<bool>>("si");
    QTest::addColumn<QStringList>("cuadros");
    QTest::addColumn<bool>("guarda");
    const QDate hoy(2026, 3, 10);
    QTest::newRow("vacía") << FechaVacia() << QList<bool>{} << QStringList{"Seleccionar la fecha de nacimiento."}
                           << false;
    QTest::newRow("futura") << hoy.addDays(1) << QList<bool>{} << QStringList{"La fecha de nacimiento es incorrecta."}
                            << false;
    QTest::newRow("hoy, no") << hoy << QList<bool>{false} << QStringList{"¿El paciente nació el dia de hoy?"} << false;
    QTest::newRow("hoy, sí") << hoy << QList<bool>{true, true, true, true}
                             << QStringList{"¿El paciente nació el dia de hoy?",
                                            "¿Esta seguro que la edad del nuevo paciente es de: (0a. 0m. 0d.)?",
                                            "¿Esta totalmente seguro que la edad es de: (0a. 0m. 0d.)?",
                                            "¿Desea guardar los registros del paciente. (JUAN PEREZ MAMANI)?",
                                            "Los registros se guardaron correctamente."}
                             << true;
  }
  void nacimiento() {
    QFETCH(QDate, fecha);
    QFETCH(QList<bool>, si);
    QFETCH(QStringList, cuadros);
    QFETCH(bool, guarda);
    FrmOtrRegPac* v = AbrirV();
    Llenar(v);
    v->DtpFch->setDate(fecha);
    Preguntas(si);
    if (si.isEmpty() || guarda) respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), cuadros);
    QCOMPARE(lista_.recibidos.size(), guarda ? 1 : 0);
    if (guarda) return;
    QVERIFY(v->isVisible());
    QCOMPARE(ContarBase("TblPacientes"), 3);
    if (si.isEmpty()) QCOMPARE(Foco(), static_cast<QWidget*>(v->DtpFch));
    QCOMPARE(v->TxtNom->text(), QString("JUAN"));
  }

  // The three questions with the age; a No at any of them writes nothing,
  // keeps what was typed and marks "&Aceptar".
  void preguntas_data() {
    QTest::addColumn<int>("no");
    QTest::newRow("primera") << 0;
    QTest::newRow("segunda") << 1;
    QTest::newRow("tercera") << 2;
  }
  void preguntas() {
    QFETCH(int, no);
    FrmOtrRegPac* v = AbrirV();
    Llenar(v);
    QList<bool> si{true, true, true};
    si[no] = false;
    Preguntas(si.mid(0, no + 1));
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const QStringList esperados{"¿Esta seguro que la edad del nuevo paciente es de: (38a. 4m. 5d.)?",
                                "¿Esta totalmente seguro que la edad es de: (38a. 4m. 5d.)?",
                                "¿Desea guardar los registros del paciente. (JUAN PEREZ MAMANI)?"};
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), esperados.mid(0, no + 1));
    QCOMPARE(respuestas::Mostrados()[no].icono,
             no == 1 ? plataforma::IconoCuadro::Advertencia : plataforma::IconoCuadro::Pregunta);
    QCOMPARE(ContarBase("TblPacientes"), 3);
    QCOMPARE(Foco(), static_cast<QWidget*>(v->CmdAceptar));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QCOMPARE(v->TxtAfi->text(), QString("051187JPM"));
    QCOMPARE(v->TxtDom->text(), QString("0"));
  }

  // Uniqueness: the identity with its department (another department passes
  // that check; "0" never checked and incomplete), the other-register code
  // (an inactive patient's too; "0" shared).
  void unicidad_data() {
    QTest::addColumn<QString>("identidad");
    QTest::addColumn<QString>("departamento");
    QTest::addColumn<QString>("otro");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("datos");
    QTest::newRow("identidad repetida") << "5566"
                                        << "CHQ"
                                        << ""
                                        << "Este documento de identidad ya fue registrado."
                                        << "TxtIde"
                                        << "COMPLETOS";
    QTest::newRow("identidad en otro departamento") << "5566"
                                                    << "LPZ"
                                                    << ""
                                                    << "Este paciente ya fué registrado."
                                                    << ""
                                                    << "COMPLETOS";
    QTest::newRow("otro registro de inactivo") << "9001"
                                               << "LPZ"
                                               << "hc-20"
                                               << "Este código (Otro Registro) ya fue registrado."
                                               << "TxtOtr"
                                               << "COMPLETOS";
    QTest::newRow("identidad cero") << "0"
                                    << "LPZ"
                                    << "" << QString() << ""
                                    << "INCOMPLETOS";
    QTest::newRow("identidad 0123 repetida") << "0123"
                                             << "LPZ"
                                             << ""
                                             << "Este documento de identidad ya fue registrado."
                                             << "TxtIde"
                                             << "INCOMPLETOS";
  }
  void unicidad() {
    QFETCH(QString, identidad);
    QFETCH(QString, departamento);
    QFETCH(QString, otro);
    QFETCH(QString, mensaje);
    QFETCH(QString, campo);
    QFETCH(QString, datos);
    QVERIFY(AbrirBaseLocal());
    Paciente(7, "ZOE", "ZAPATA", "ZEA", "0123", "2", "0");
    Paciente(8, "YOLA", "YUCRA", "YANA", "0", "2", "0");
    CerrarConexion();
    FrmOtrRegPac* v = AbrirV();
    Reescribir(v->TxtNom, "juan");
    Reescribir(v->TxtApe, "perez");
    Reescribir(v->TxtApm, "mamani");
    Reescribir(v->TxtIde, identidad);
    QCOMPARE(v->CboDat->currentText(), datos);
    if (identidad.startsWith('0')) QVERIFY(Similares(*v->VfxSim).isEmpty());
    apoyo::Elegir(v->CboExp, departamento);
    apoyo::Elegir(v->CboSex, "MASCULINO");
    v->DtpFch->setDate(kNacimiento);
    if (!otro.isEmpty()) Reescribir(v->TxtOtr, otro);
    if (mensaje.isEmpty()) {
      Preguntas({true, true, true});
    }
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    if (mensaje.isEmpty()) {
      QCOMPARE(lista_.recibidos, QList<long long>{9});
      QCOMPARE(apoyo::FilaBase("SELECT PacIde, PacOtr, PacSts FROM TblPacientes WHERE PacId = 9"),
               (QVariantList{"0", "0", 0LL}));
      return;
    }
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QVERIFY(lista_.recibidos.isEmpty());
    if (!campo.isEmpty()) {
      QCOMPARE(ColorFondo(v->findChild<QWidget*>(campo)), colores::Amarillo);
      QCOMPARE(Foco(), v->findChild<QWidget*>(campo));
    } else {
      QCOMPARE(Similares(*v->VfxSim, 1), QStringList{"MARIA ELENA"});
      for (QLineEdit* c : {v->TxtNom, v->TxtApe, v->TxtApm, v->TxtIde}) QCOMPARE(ColorFondo(c), colores::Rojo);
    }
  }

  // The six columns, the searched one bold; F2 takes the first patient over
  // (inactive too) and closes writing nothing; with the placeholder first
  // or an empty grid F2 does nothing.
  void similaresYF2() {
    FrmOtrRegPac* v = AbrirV();
    Reescribir(v->TxtNom, "ma");
    QCOMPARE(v->VfxSim->Cols(), 6);
    QCOMPARE(Similares(*v->VfxSim, 0), QStringList{"4"});
    QCOMPARE(Similares(*v->VfxSim, 2), QStringList{"CHOQUE APAZA"});
    QCOMPARE(Similares(*v->VfxSim, 5), QStringList{"HC-10"});
    QCOMPARE(v->VfxSim->ColWidth(0), 0);
    QVERIFY(v->VfxSim->NegritaCelda(0, 1));
    Reescribir(v->TxtNom, "sin");
    QCOMPARE(Similares(*v->VfxSim, 0), QStringList{"0"});
    QTest::keyClick(v->TxtNom, Qt::Key_F2);
    QVERIFY(v->isVisible());
    Reescribir(v->TxtIde, "77");
    QCOMPARE(Similares(*v->VfxSim, 4), QStringList{"7788"});
    QVERIFY(v->VfxSim->NegritaCelda(0, 4));
    QCOMPARE(v->CboDat->currentText(), QString("COMPLETOS"));
    QTest::keyClick(v->TxtIde, Qt::Key_F2);
    QVERIFY(!v->isVisible());
    QCOMPARE(lista_.recibidos, QList<long long>{6});
    QCOMPARE(ContarBase("TblPacientes"), 3);
  }

  // A new patient: the next key, every column as the table says, registered
  // today.
  void guardarNuevo() {
    FrmOtrRegPac* v = AbrirV();
    Llenar(v, "9001", "hc-30");
    Preguntas({true, true, true});
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(lista_.recibidos, QList<long long>{7});
    QCOMPARE(apoyo::FilaBase("SELECT PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, PacFch, "
                             "PacReg, PacCom, Segip, CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, PacAct, PacCla "
                             "FROM TblPacientes WHERE PacId = 7"),
             (QVariantList{"051187JPM",  "HC-30", "JUAN", "PEREZ", "MAMANI", "M", "9001", "2", "0", "1987-11-05",
                           "2026-03-10", "0",     0LL,    "0",     "0",      0LL, 0LL,    1LL, 1LL, 0LL}));
  }

  // Modify mode: the stored code shown until a name changes; the identity
  // and the other-register code not checked while unchanged; the
  // registration date and the outside systems' columns kept; active again.
  void modificar() {
    FrmOtrRegPac* v = AbrirV(true, 6);
    QCOMPARE(v->windowTitle(), QString("Modificar Paciente"));
    QCOMPARE(v->TxtAfi->text(), QString("010190XYZ"));
    QCOMPARE(v->CboSex->currentText(), QString("FEMENINO"));
    QCOMPARE(v->CboExp->currentText(), QString("LPZ"));
    QCOMPARE(v->DtpFch->date(), QDate(1990, 1, 1));
    QCOMPARE(v->VfxSim->BackColor(), colores::SombraBoton);
    Reescribir(v->TxtNom, "rosa maria");
    QCOMPARE(v->TxtAfi->text(), QString("010190RTM"));
    QVERIFY(Similares(*v->VfxSim).isEmpty());
    Preguntas({true, true, true});
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Esta seguro que la edad del paciente es de: (36a. 2m. 9d.)?",
                          "¿Esta totalmente seguro que la edad es de: (36a. 2m. 9d.)?",
                          "¿Desea guardar las modificaciones del paciente. (ROSA MARIA TICONA MITA)?",
                          "Los registros se modificaron correctamente."}));
    QCOMPARE(lista_.recibidos, QList<long long>{6});
    QCOMPARE(apoyo::FilaBase("SELECT PacNom, PacAfi, PacReg, PacCom, Segip, CodMuOr, CodEsOr, CodEnt, PacNac, PacAct, "
                             "PacCla FROM TblPacientes WHERE PacId = 6"),
             (QVariantList{"ROSA MARIA", "010190RTM", "2015-03-04", "AB", 77LL, "M1", "E1", 5LL, 68LL, 1LL, 0LL}));
  }

  // Esc closes writing nothing; a patient whose department has no row is
  // warned about and the window closes.
  void escYSinDepartamento() {
    FrmOtrRegPac* v = AbrirV();
    Llenar(v);
    QTest::keyClick(v->TxtNom, Qt::Key_Escape);
    QVERIFY(!v->isVisible());
    delete ventana_;
    QVERIFY(AbrirBaseLocal());
    Paciente(9, "LUIS", "ROCA", "MAR", "1", "55", "0");
    CerrarConexion();
    respuestas::Aceptar();
    v = AbrirV(true, 9);
    QVERIFY(v->CargaFallida());
    QTRY_VERIFY(!v->isVisible());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(lista_.recibidos.isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrRegPac);
#include "tst_frm_otr_reg_pac.moc"
