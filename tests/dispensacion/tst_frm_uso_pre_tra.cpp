// The emergency-transfer window as a person uses it: "&Nuevo" numbers the
// transfer among the transfers; the patient is taken with the age at the
// document's date (computed again when the date changes); each line is a
// service or diagnosis with one amount (refused when 0 or malformed, and a
// service only once); the source chosen again drops the line in entry;
// "&Aceptar" checks in order (a table of refusals), asks the confirmation
// and the amount, and writes the output document, the ledger row of type 33
// and the lines in one transaction, without a workflow stage. A saved
// transfer handed over as the document list will hand it is modified:
// another patient (with that patient's age), lines changed, the audit row;
// the date, source and number stay. A failure at each write leaves the
// database as it was. F5 after a save shows the transfer in the viewer.
//
// The pick lists are stood in for by their hand-backs, called as the lists
// call them with the window's key in OpcionActual.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ValorBase;

namespace {

const QDate kHoy = QDate::currentDate();
// The document's date: the 10th of January of the working year (today when
// earlier), and a patient born on the 3rd of December 45 years before it,
// 44 years, 1 month and 7 days old on it.
const QDate kFecha = std::min(kHoy, QDate(kHoy.year(), 1, 10));
const QDate kNacimiento(kHoy.year() - 45, 12, 3);
constexpr int kUsuario = 3;

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Programme 7 (TB) has a service in the selection, programme 8 (MAT) none;
// diagnoses 4 and 5; patients 11 and 12; representative 2; two transfers
// saved before (numbers "77" and "78") and a laboratory document "55".
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblUsuarios", {{"UsuId", kUsuario}, {"UsuNom", "ROSA"}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas", {{"PrgId", 8}, {"PrgNom", "MATERNO"}, {"PrgSgs", "MAT"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblPrestaciones",
               {{"PreCod", "P01"}, {"FinId", 2}, {"PrgId", 7}, {"PreNom", "BACILOSCOPIA"}, {"PreCos", "20"}});
  InsertarFila(
      "TblPrestacion",
      {{"PreId", 3}, {"PreCod", "P01"}, {"PreNom", "BACILOSCOPIA"}, {"FinId", 2}, {"PrgId", 7}, {"PreAct", 1}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 4},
                                   {"DiaCod", "A15"},
                                   {"DiaNom", "TUBERCULOSIS PULMONAR"},
                                   {"DiaCos", "30"},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 5},
                                   {"DiaCod", "Z00"},
                                   {"DiaNom", "CONTROL GENERAL"},
                                   {"DiaCos", ""},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 11},
                                {"PacNom", "ANA"},
                                {"PacApe", "LOPEZ"},
                                {"PacApm", "ROCA"},
                                {"PacSex", "F"},
                                {"PacFch", kNacimiento.toString(Qt::ISODate)},
                                {"PacSts", 1},
                                {"PacIde", "123"},
                                {"DepCod", "0"},
                                {"PacAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 12},
                                {"PacNom", "LUIS"},
                                {"PacApe", "PAZ"},
                                {"PacApm", "VACA"},
                                {"PacSex", "M"},
                                {"PacFch", "2000-03-15"},
                                {"PacSts", 1}});
  InsertarFila("TblRepresentantes",
               {{"RepId", 2}, {"RepNom", "JUAN"}, {"RepApe", "PEREZ"}, {"RepApm", "MAMANI"}, {"RepSts", 1}});
  for (int i : {1, 2}) {
    InsertarFila("TblSalidas", {{"SalId", i},
                                {"SalRre", 9},
                                {"SalNro", i},
                                {"SalTip", 7},
                                {"FinId", 3},
                                {"PrgId", 0},
                                {"PacId", 11},
                                {"RepId", 2},
                                {"SalAno", 30},
                                {"SalMes", 2},
                                {"SalDia", 3},
                                {"SalTot", "150.00"},
                                {"SalDoc", QString::number(76 + i)},
                                {"ObsId", 0},
                                {"SalFch", kFecha.toString(Qt::ISODate)}});
  }
  InsertarFila("TblRelSalDia",
               {{"SalId", 2}, {"DiaId", 4}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "150"}});
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 33},
                                 {"SelId", 0},
                                 {"FinId", 3},
                                 {"SalId", 2},
                                 {"MovFch", kFecha.toString(Qt::ISODate)}});
  InsertarFila("TblSalidas", {{"SalId", 3}, {"SalRre", 6}, {"SalNro", 1}, {"SalTip", 4}, {"SalDoc", "55"}});
  CerrarConexion();
}

using apoyo::Textos;

// Every row of the tables a transfer writes, for comparing before and after.
QStringList Huella() {
  QStringList filas;
  if (!AbrirBaseLocal()) return {QStringLiteral("sin base")};
  for (const char* tabla : {"TblSalidas", "TblMovimiento", "TblRelSalDia", "TblRelSalPre", "TblObservaciones",
                            "TblModificaciones", "TblRestriccion"}) {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabla)));
    while (q.next()) {
      QStringList valores;
      for (int c = 0; c < q.record().count(); ++c) valores << q.value(c).toString();
      filas << QLatin1String(tabla) + QLatin1Char(':') + valores.join(QLatin1Char('|'));
    }
  }
  CerrarConexion();
  return filas;
}

}  // namespace

class PruebaFrmUsoPreTra : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoPreTra> ventana_;

  FrmUsoPreTra* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmUsoPreTra>(clave); }

  // The key pressed on the grid's current row; 0: a double click on it.
  static void Actuar(Grilla* grilla, int tecla) {
    if (tecla) {
      QTest::keyClick(grilla, Qt::Key(tecla));
      return;
    }
    const QPoint celda = grilla->visualRect(grilla->model()->index(std::max(1, grilla->Row()), 1)).center();
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, celda);
    QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, celda);
  }

  static void Representante(FrmUsoPreTra* v) {
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(2, "JUAN PEREZ MAMANI, 123 LP", 1);
  }
  static void Paciente(FrmUsoPreTra* v, long long id = 11) {
    OpcionActual = v->OpcionVentana;
    if (id == 11)
      v->CargarPaciente(11, "ANA LOPEZ ROCA", "F", "A-1", "", kNacimiento, 1);
    else
      v->CargarPaciente(12, "LUIS PAZ VACA", "M", "", "", QDate(2000, 3, 15), 1);
  }
  // A service or diagnosis from its list, with the amount typed.
  static void Linea(FrmUsoPreTra* v, long long id, const QString& codigo, const QString& nombre, const QString& costo,
                    const QString& monto) {
    OpcionActual = v->OpcionVentana;
    v->CargarPrestacion(id, codigo, nombre, costo);
    apoyo::Reescribir(v->TxtUni, monto);
    v->CmdAgregar->click();
  }

  // A blank transfer of source V dated kFecha, numbered, with its
  // representative and patient.
  FrmUsoPreTra* Cabecera(const QString& documento = "90", int fuente = 2) {
    FrmUsoPreTra* v = Abrir("UsoPreTra");
    v->CmdNuevo->click();
    apoyo::Reescribir(v->TxtDoc, documento);
    v->CboFin->setCurrentIndex(fuente);
    emit v->CboFin->activated(fuente);
    v->DtpFch->setDate(kFecha);
    Representante(v);
    Paciente(v);
    return v;
  }

  // A transfer of source V with two diagnoses (1000 and 250.5).
  FrmUsoPreTra* TrasladoCompleto() {
    FrmUsoPreTra* v = Cabecera();
    Linea(v, 4, "A15", "TUBERCULOSIS PULMONAR", "30", "1000");
    Linea(v, 5, "Z00", "CONTROL GENERAL", "", "250.5");
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    UsuarioActual = kUsuario;
    GestionActual = kHoy.year();
    NivelRestriccion = 4;
    CargandoRegistro = false;
    IdFinanciamiento = 0;
    IdPrograma = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    if (FrmUsoRep* visor = FrmUsoRep::Abierta()) delete visor;
    if (ventana_) {
      ventana_->hide();
      delete ventana_;
    }
    OlvidarVentanas();
    CargandoRegistro = false;
    NivelRestriccion = 0;
    GestionActual = 0;
    FijarVentanaPrincipal(nullptr);
    CerrarConexion();
    entorno_.Terminar();
  }

  void abreYNuevo() {
    FrmUsoPreTra* v = Abrir("UsoPreTra");
    QCOMPARE(v->windowTitle(), QStringLiteral("Uso Racional > Servicios Complementarios > Traslados de Emergencia"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdAceptar->isEnabled() && !v->CmdPaciente->isEnabled());
    v->CmdNuevo->click();
    QCOMPARE(v->TxtNro->text(), QStringLiteral("3"));
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdPaciente->isEnabled() && v->CmdPrestacion->isEnabled() && v->CmdAceptar->isEnabled());
    QVERIFY(!v->TxtUni->isEnabled());
    QCOMPARE(v->CboFin->count(), 3);
    QCOMPARE(v->VfxTra->Cols(), 6);
    QCOMPARE(v->VfxTra->ColWidth(0), 0);

    // The modification key has its own caption; "&Nuevo" opens the list of
    // saved documents, which lands with the document lists.
    delete ventana_;
    v = Abrir("AdmModPreTra");
    QCOMPARE(v->windowTitle(),
             QStringLiteral("Administración > Modificaciones > Servicios Complementarios > Traslados de Emergencia"));
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(v->VentanaBloqueada);
  }

  // Enter in the document number: a number of another transfer is refused
  // at once; one of a laboratory document is accepted and the focus moves
  // on to the source.
  void numeroDocumentoAlEnter() {
    FrmUsoPreTra* v = Abrir("UsoPreTra");
    v->CmdNuevo->click();
    apoyo::Reescribir(v->TxtDoc, "78");
    respuestas::Aceptar();
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{"El Nº Doc. (78) ya fue registrado para servicios complementarios de traslados "
                                   "de emergencia."});
    QVERIFY(v->TxtDoc->hasFocus());
    // Pasted text passes the box's filter: only the digits stay.
    v->TxtDoc->clear();
    v->TxtDoc->insert("5'5 OR 1");
    QCOMPARE(v->TxtDoc->text(), QStringLiteral("551"));
    apoyo::Reescribir(v->TxtDoc, "55");
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(v->CboFin->hasFocus());
  }

  // The patients list and the diagnoses list themselves, opened by their
  // buttons, hand the chosen rows back to this window.
  void listasReales() {
    FrmUsoPreTra* v = Abrir("UsoPreTra");
    v->CmdNuevo->click();
    v->CboFin->setCurrentIndex(2);
    emit v->CboFin->activated(2);
    v->DtpFch->setDate(kFecha);
    OpcionActual = "Mdi";
    const auto elegirPrimera = [this](const QString& nombre) {
      QTimer::singleShot(0, this, [nombre] {
        FrmOtrLis* lista = FrmOtrLis::Cargada(nombre);
        if (!lista) return;
        lista->VfxLis->setFocus();
        QApplication::processEvents();
        lista->VfxLis->SetRow(1);
        lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
        lista->CmdAceptar->click();
      });
    };
    elegirPrimera("FrmOtrLisPac");
    v->CmdPaciente->click();
    QCOMPARE(v->IdPaciente, 11LL);
    QVERIFY(v->TxtPac->text().startsWith("ANA LOPEZ ROCA, "));
    QCOMPARE(v->AniosPaciente, 44);
    OpcionActual = "Mdi";
    elegirPrimera("FrmOtrLisDia");
    v->CmdPrestacion->click();
    QCOMPARE(IdFinanciamiento, 3);
    QCOMPARE(v->IdPrestacion, 5LL);
    QCOMPARE(v->TxtCod->text(), QStringLiteral("Z00"));
    QVERIFY(v->TxtUni->isEnabled());
  }

  // The patient's text and the age at the document's date, computed again
  // when the date changes.
  void pacienteConEdad() {
    FrmUsoPreTra* v = Cabecera();
    QCOMPARE(v->TxtPac->text(),
             QStringLiteral("ANA LOPEZ ROCA, %1, 44a. 1m. 7d. (F)").arg(kNacimiento.toString("dd/MM/yyyy")));
    QCOMPARE(v->AniosPaciente, 44);
    QCOMPARE(v->MesesPaciente, 1);
    QCOMPARE(v->DiasPaciente, 7);
    if (kFecha.addDays(-7) >= QDate(kHoy.year(), 1, 1)) {
      v->DtpFch->setDate(kFecha.addDays(-7));
      QCOMPARE(v->DiasPaciente, 0);
      QVERIFY(v->TxtPac->text().contains(QStringLiteral("44a. 1m. 0d.")));
    }
  }

  // The amounts: refused when 0 or malformed; a service only once; the
  // source chosen again drops a line in entry; lines of 1000 and 250.5.
  void lineas() {
    FrmUsoPreTra* v = Cabecera();
    OpcionActual = v->OpcionVentana;
    v->CargarPrestacion(5, "Z00", "CONTROL GENERAL", "0");
    QCOMPARE(v->TxtUni->text(), QStringLiteral("0"));
    respuestas::Aceptar();
    v->CmdAgregar->click();
    QCOMPARE(Textos().last(), QStringLiteral("Registrar el costo."));
    apoyo::Reescribir(v->TxtUni, "1.2.3");
    QCOMPARE(v->TxtCto->text(), QStringLiteral("1.2.3"));
    respuestas::Aceptar();
    v->CmdAgregar->click();
    QVERIFY(Textos().last().contains(QStringLiteral("más de un punto decimal")));
    QCOMPARE(v->VfxTra->Rows(), 1);
    apoyo::Reescribir(v->TxtUni, "250.5");
    v->CmdAgregar->click();
    Linea(v, 4, "A15", "TUBERCULOSIS PULMONAR", "30", "1000");
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxTra, 3), (QStringList{"1", "1"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxTra, 4), (QStringList{"250.5", "1000"}));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxTra, 5), (QStringList{"250.5", "1000"}));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("1,250.50"));
    QVERIFY(!v->CboFin->isEnabled());

    // The same diagnosis again, whatever its cost.
    respuestas::Aceptar();
    v->CargarPrestacion(4, "A15", "TUBERCULOSIS PULMONAR", "0");
    QCOMPARE(Textos().last(), QStringLiteral("Este servicio ya fue registrado."));
    QVERIFY(v->TxtCod->text().isEmpty());

    // A correction in place, and a deletion with its question.
    v->VfxTra->setFocus();
    v->VfxTra->SetRow(2);
    v->CorregirPrestacionGrilla();
    QCOMPARE(v->TxtUni->text(), QStringLiteral("1000"));
    apoyo::Reescribir(v->TxtUni, "900");
    v->CmdAgregar->click();
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxTra, 5), (QStringList{"250.5", "900"}));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("1,150.50"));
    v->VfxTra->SetRow(1);
    respuestas::Si();
    v->EliminarPrestacionGrilla();
    QCOMPARE(Textos().last(), QStringLiteral("¿Desea eliminar (CONTROL GENERAL) de la grilla?"));
    QCOMPARE(v->TxtTot->text(), QStringLiteral("900.00"));
  }

  void fuenteDeNuevoVaciaLaLinea() {
    FrmUsoPreTra* v = Cabecera();
    OpcionActual = v->OpcionVentana;
    v->CargarPrestacion(4, "A15", "TUBERCULOSIS PULMONAR", "30");
    QVERIFY(v->CmdAgregar->isEnabled());
    emit v->CboFin->activated(2);
    QVERIFY(v->TxtCod->text().isEmpty());
    QVERIFY(!v->TxtUni->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled());
  }

  // A transfer of source V: the questions, the rows written, no stage.
  void guardaTraslado() {
    const int etapas = apoyo::ContarBase("TblRestriccion");
    FrmUsoPreTra* v = TrasladoCompleto();
    apoyo::Reescribir(v->TxtObs, "PACIENTE GRAVE");
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(),
             (QStringList{"¿Desea guardar los servicios complementarios de traslados de emergencia Nº Doc: 90?",
                          "¿Esta totalmente seguro que el monto total del traslado es de 1,250.50 Bs.?",
                          "El servicio complemetario Nº Doc: 90 se guardó correctamente."}));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxTra->BackColorSel(), colores::Cian);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(v->IdSalida, 4LL);

    const QVariantList salida = apoyo::FilaBase(
        "SELECT SalRre, SalTip, SalNro, FinId, PrgId, PacId, RepId, SalAno, SalMes, SalDia, SalTot, SalCos, SalDoc, "
        "SalFch, SalAte, SalAlt, ObsId FROM TblSalidas WHERE SalId = 4");
    const QString fecha = kFecha.toString(Qt::ISODate);
    QCOMPARE(salida, (QVariantList{9, 7, 3, 3, 0, 11, 2, 44, 1, 7, "1250.50", "0", "90", fecha, fecha, fecha, 1}));
    QCOMPARE(ValorBase("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1").toString(),
             QStringLiteral("PACIENTE GRAVE"));
    QCOMPARE(
        apoyo::FilaBase("SELECT MvsId, SelId, FinId, MovSal, MovSdo, MovFch, UsuId FROM TblMovimiento WHERE SalId = 4"),
        (QVariantList{33, 0, 3, 0, 0, fecha, kUsuario}));
    QCOMPARE(ValorBase("SELECT group_concat(DiaId || ':' || RelNro || ':' || RelCos || ':' || RelNue || RelRep, ' ') "
                       "FROM TblRelSalDia WHERE SalId = 4")
                 .toString(),
             QStringLiteral("4:1:1000:10 5:1:250.5:10"));
    // At stage 4 a transfer writes no stage.
    QCOMPARE(apoyo::ContarBase("TblRestriccion"), etapas);
  }

  // Source P with a programme that has services writes services.
  void guardaServiciosDePrograma() {
    FrmUsoPreTra* v = Cabecera("91", 1);
    v->CboPrg->setCurrentIndex(0);
    Linea(v, 3, "P01", "BACILOSCOPIA", "20", "150");
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().at(1),
             QStringLiteral("¿Esta totalmente seguro que el monto total del traslado es de 150.00 Bs.?"));
    QCOMPARE(apoyo::FilaBase("SELECT FinId, PrgId, SalTot FROM TblSalidas WHERE SalId = 4"),
             (QVariantList{2, 7, "150.00"}));
    QCOMPARE(ValorBase("SELECT PreId || ':' || RelCos FROM TblRelSalPre WHERE SalId = 4").toString(),
             QStringLiteral("3:150"));
    QCOMPARE(ValorBase("SELECT count(*) FROM TblRelSalDia WHERE SalId = 4").toInt(), 0);
  }

  // The checks in their order, each with its message; nothing is written.
  void verificaciones_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin documento") << "documento"
                                   << "Registrar el número de documento.";
    QTest::newRow("documento de otro traslado")
        << "repetido"
        << "El Nº Doc. (77) ya fue registrado para servicios complementarios de traslados de emergencia.";
    QTest::newRow("sin representante") << "representante"
                                       << "Seleccione un representante de la lista de representantes.";
    QTest::newRow("sin paciente") << "paciente"
                                  << "Seleccione un paciente de la lista de pacientes.";
    QTest::newRow("sin lineas") << "lineas"
                                << "No hay servicios registrados.";
    QTest::newRow("linea en registro")
        << "registro"
        << "¡Hay un servicio en proceso de registro de datos!\r\rRegistre los datos y presiones el botón agregar o "
           "presione (ESCAPE) para cancelarlo.";
    QTest::newRow("observacion corta")
        << "observacion"
        << "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario dejar en blanco.";
  }
  void verificaciones() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    FrmUsoPreTra* v = Abrir("UsoPreTra");
    v->CmdNuevo->click();
    apoyo::Reescribir(v->TxtDoc, caso == "documento" ? "" : caso == "repetido" ? "77" : "55");
    v->CboFin->setCurrentIndex(2);
    emit v->CboFin->activated(2);
    v->DtpFch->setDate(kFecha);
    if (caso != "representante") Representante(v);
    if (caso != "representante" && caso != "paciente") Paciente(v);
    if (caso != "lineas") Linea(v, 4, "A15", "TUBERCULOSIS PULMONAR", "30", "150");
    if (caso == "registro") v->CargarPrestacion(5, "Z00", "CONTROL GENERAL", "10");
    if (caso == "observacion") apoyo::Reescribir(v->TxtObs, "ABC");
    const QStringList antes = Huella();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().value(0), mensaje);
    QCOMPARE(Huella(), antes);
    QVERIFY(!v->VentanaBloqueada);
  }

  // No to the amount question writes nothing and leaves the transfer as
  // typed; a laboratory document's number is accepted.
  void noAlMonto() {
    FrmUsoPreTra* v = Cabecera("55");
    Linea(v, 4, "A15", "TUBERCULOSIS PULMONAR", "30", "150");
    const QStringList antes = Huella();
    respuestas::Si();
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 2);
    QCOMPARE(Huella(), antes);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxTra->Rows(), 2);
  }

  // A failure at any write of a save leaves the database as it was.
  void fallaAlGuardar_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("observacion") << "BEFORE INSERT ON TblObservaciones";
    QTest::newRow("salida") << "BEFORE INSERT ON TblSalidas";
    QTest::newRow("movimiento") << "BEFORE INSERT ON TblMovimiento";
    QTest::newRow("segunda linea") << "BEFORE INSERT ON TblRelSalDia WHEN NEW.DiaId = 5";
    QTest::newRow("ultimo uso") << "BEFORE UPDATE ON TblAdministrativos";
  }
  void fallaAlGuardar() {
    QFETCH(QString, disparador);
    FrmUsoPreTra* v = TrasladoCompleto();
    apoyo::Reescribir(v->TxtObs, "PACIENTE GRAVE");
    QVERIFY(AbrirBaseLocal());
    Sql(QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(disparador));
    CerrarConexion();
    const QStringList antes = Huella();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 3);
    QVERIFY(!Textos().last().contains(QStringLiteral("correctamente")));
    QCOMPARE(Huella(), antes);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->isEnabled());
  }

  // A saved transfer modified: another patient with that patient's age, a
  // line changed and one added; the audit row; the date, source, numbers
  // and ledger row stay.
  void modificaTraslado() {
    FrmUsoPreTra* v = Abrir("AdmModPreTra");
    OpcionActual = "AdmModPreTra";
    v->CargarPrestacionesComTra(2, "2", "78", "VOL", "", "JUAN PEREZ MAMANI", kFecha, 2, 0, 3, 0);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtPac->text(),
             QStringLiteral("ANA LOPEZ ROCA, %1, 30a. 2m. 3d. (F)").arg(kNacimiento.toString("dd/MM/yyyy")));
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxTra, 4), QStringList{"150"});
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxTra, 5), QStringList{"150"});
    QCOMPARE(v->TxtTot->text(), QStringLiteral("150.00"));
    QVERIFY(!v->CboFin->isEnabled());
    QVERIFY(!v->DtpFch->isEnabled());
    QCOMPARE(v->DtpFch->date(), kFecha);

    Paciente(v, 12);
    const QVariantList edad{v->AniosPaciente, v->MesesPaciente, v->DiasPaciente};
    QVERIFY(v->TxtPac->text().startsWith(QStringLiteral("LUIS PAZ VACA, 15/03/2000, ")));
    QCOMPARE(v->AniosPaciente, kFecha.year() - 2000 - (kFecha < QDate(kFecha.year(), 3, 15) ? 1 : 0));
    Linea(v, 5, "Z00", "CONTROL GENERAL", "", "50");
    apoyo::Reescribir(v->TxtDoc, "79");
    const QString kMovimientos =
        "SELECT group_concat(MovId || ':' || MvsId || ':' || FinId || ':' || SalId || ':' || MovFch) "
        "FROM TblMovimiento";
    const QString movimientos = ValorBase(kMovimientos).toString();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(),
             (QStringList{"¿Desea guardar las modificaciones de servicios complementarios de traslados de emergencia "
                          "Nº Doc: 79?",
                          "¿Esta totalmente seguro que el monto total del traslado es de 200.00 Bs.?",
                          "El servicio complemetario Nº Doc: 79 se modificó correctamente."}));
    const QString fecha = kFecha.toString(Qt::ISODate);
    QCOMPARE(apoyo::FilaBase("SELECT PacId, SalAno, SalMes, SalDia, SalTot, SalDoc, SalNro, SalFch, FinId, PrgId "
                             "FROM TblSalidas WHERE SalId = 2"),
             (QVariantList{12, edad.at(0), edad.at(1), edad.at(2), "200.00", "79", 2, fecha, 3, 0}));
    QCOMPARE(ValorBase("SELECT group_concat(DiaId || ':' || RelCos, ' ') FROM TblRelSalDia WHERE SalId = 2").toString(),
             QStringLiteral("4:150 5:50"));
    QCOMPARE(apoyo::FilaBase("SELECT ModNom, ModTip, ModNro, UsuId FROM TblModificaciones"),
             (QVariantList{"Traslados de Emergencia", "Modificación", 2, kUsuario}));
    QCOMPARE(ValorBase(kMovimientos).toString(), movimientos);
    QCOMPARE(apoyo::ContarBase("TblSalidas"), 3);
  }

  // A failure at any write of a modification leaves the transfer as saved.
  void fallaAlModificar_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("salida") << "BEFORE UPDATE ON TblSalidas";
    QTest::newRow("borrado") << "BEFORE DELETE ON TblRelSalDia";
    QTest::newRow("linea") << "BEFORE INSERT ON TblRelSalDia";
    QTest::newRow("auditoria") << "BEFORE INSERT ON TblModificaciones";
  }
  void fallaAlModificar() {
    QFETCH(QString, disparador);
    FrmUsoPreTra* v = Abrir("AdmModPreTra");
    v->CargarPrestacionesComTra(2, "2", "78", "VOL", "", "JUAN PEREZ MAMANI", kFecha, 2, 0, 3, 0);
    Paciente(v, 12);
    Linea(v, 5, "Z00", "CONTROL GENERAL", "", "50");
    QVERIFY(AbrirBaseLocal());
    Sql(QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(disparador));
    CerrarConexion();
    const QStringList antes = Huella();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Huella(), antes);
    QVERIFY(!v->VentanaBloqueada);
  }

  // F5 acts only in the saved look, and shows the transfer in the viewer,
  // which gives the key back on "&Cancelar".
  void f5MuestraElTraslado() {
    FrmUsoPreTra* v = TrasladoCompleto();
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QVERIFY(!FrmUsoRep::Abierta());
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QPointer<FrmUsoRep> visor = FrmUsoRep::Abierta();
    QVERIFY(visor);
    QCOMPARE(visor->OpcionVentana, QStringLiteral("UsoRepPreTra"));
    QCOMPARE(visor->TxtDoc->text(), QStringLiteral("90"));
    QCOMPARE(visor->VfxCab->TextMatrix(0, 1), QStringLiteral("Traslados de Emergencia"));
    QCOMPARE(visor->VfxCab->TextMatrix(6, 0), QStringLiteral("Paciente:"));
    QCOMPARE(apoyo::ColumnaGrilla(*visor->VfxRep, 6), (QStringList{"250.5", "1000"}));
    QCOMPARE(visor->TxtTot->text(), QStringLiteral("1,250.50"));
    visor->CmdCancelar->click();
    QTRY_VERIFY(!visor);
    QCOMPARE(OpcionActual, QStringLiteral("UsoPreTra"));
    QVERIFY(!CargandoRegistro);
    // Still saved: F5 shows it again.
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(FrmUsoRep::Abierta());
  }

  // The locked window, with no transfer, takes no line from its grid: Enter
  // and a double click (take the line back) and Delete (remove it) on the
  // grid's empty row leave the line entry as it was (no amount open,
  // "A&gregar" disabled, the detail grey, the keyboard on the grid) and show
  // no box. Once "&Nuevo" started a transfer with lines, the same key or
  // double click takes the current line back, Delete asks to remove it.
  void bloqueadaNoTomaLineas_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("tecla");  // 0: a double click
    for (const char* clave : {"UsoPreTra", "AdmModPreTra"}) {
      QTest::addRow("%s, Enter", clave) << clave << int(Qt::Key_Return);
      QTest::addRow("%s, Suprimir", clave) << clave << int(Qt::Key_Delete);
      QTest::addRow("%s, doble clic", clave) << clave << 0;
    }
  }
  void bloqueadaNoTomaLineas() {
    QFETCH(QString, clave);
    QFETCH(int, tecla);
    FrmUsoPreTra* v = Abrir(clave);
    QVERIFY(v->VentanaBloqueada);
    v->VfxTra->setFocus();
    QTRY_VERIFY(v->VfxTra->hasFocus());
    Actuar(v->VfxTra, tecla);
    QVERIFY(!v->TxtUni->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled());
    for (QLineEdit* detalle : {v->TxtCod, v->TxtPre, v->TxtUni})
      QCOMPARE(ColorFondo(detalle), colores::SombraBoton);
    QVERIFY(v->VfxTra->hasFocus());
    QCOMPARE(Textos(), QStringList());
    if (clave != QLatin1String("UsoPreTra")) return;

    delete ventana_;
    v = TrasladoCompleto();
    v->VfxTra->setFocus();
    v->VfxTra->SetRow(1);
    if (tecla == Qt::Key_Delete) respuestas::No();
    Actuar(v->VfxTra, tecla);
    if (tecla == Qt::Key_Delete) {
      QCOMPARE(Textos(), QStringList{"¿Desea eliminar (TUBERCULOSIS PULMONAR) de la grilla?"});
    } else {
      QVERIFY(v->TxtUni->isEnabled());
      QCOMPARE(v->TxtUni->text(), QStringLiteral("1000"));
    }
  }

  // "&Cancelar" while editing asks when the grid has lines; in the locked
  // look it closes the window under the menu profile.
  void cancelar() {
    FrmUsoPreTra* v = TrasladoCompleto();
    respuestas::No();
    v->CmdCancelar->click();
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    respuestas::Si();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtPac->text().isEmpty());
    QCOMPARE(v->VfxTra->Rows(), 0);
    v->CmdCancelar->click();
    QTRY_VERIFY(!ventana_);
    QCOMPARE(principal_.llamadas.size(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoPreTra);
#include "tst_frm_uso_pre_tra.moc"
