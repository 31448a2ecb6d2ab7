#pragma once
// Fixtures of the modification window tests: one record of every kind the
// window edits, written by the registers' own writers where the registers
// have one, and the steps a person takes in the window (open by key, choose
// the record in the key's pick list, open a field row, apply, save).

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <QTimer>
#include <functional>
#include <memory>
#include <QtTest>

#include "ApoyoAdministracion.h"
#include "administracion/FrmAdmMod.h"
#include "apoyo/ApoyoVentanas.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/RegistroDiagnosticos.h"
#include "catalogos/RegistroPacientes.h"
#include "catalogos/RegistroPartes.h"
#include "catalogos/RegistroPersonas.h"
#include "catalogos/RegistroProgramas.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace modificacion_prueba {

namespace respuestas = plataforma::respuestas;

// The keys of the records the fixture writes.
struct Claves {
  long long paciente = 0;
  long long otroPaciente = 0;
  long long prescriptor = 0;
  long long otroPrescriptor = 0;
  long long dispensador = 0;
  long long representante = 0;
  long long diagnostico = 0;      // kind 1, source 1
  long long otroDiagnostico = 0;  // kind 1, source 1
  long long nacional = 0;         // kind 2
  long long programa = 0;         // facility programme with a balance
  long long programaLibre = 0;    // facility programme without a balance, with saved reports
  long long proveedor = 0;
  long long otroProveedor = 0;
  long long receptor = 0;
  long long suministro = 1;
  long long lote = 7;
};

inline TablaPersona Prescriptores() { return {QStringLiteral("TblPrescriptores"), QStringLiteral("Psr")}; }
inline TablaPersona Dispensadores() { return {QStringLiteral("TblDispensadores"), QStringLiteral("Dsr")}; }
inline TablaPersona Representantes() { return {QStringLiteral("TblRepresentantes"), QStringLiteral("Rep")}; }

inline DatosPersona Persona(const QString& nombres, const QString& identidad) {
  DatosPersona d;
  d.nombres = nombres;
  d.paterno = QStringLiteral("ROJAS");
  d.materno = QStringLiteral("PAZ");
  d.identidad = identidad;
  d.departamento = QStringLiteral("LP");
  d.celular = QStringLiteral("70000000");
  d.correo = QStringLiteral("ana@salud.bo");
  d.profesion = 1;
  d.cargo = 1;
  d.estado = 1;
  return d;
}

inline DatosPaciente Paciente(const QString& nombres, const QString& identidad, const QString& otro) {
  DatosPaciente d;
  d.afiliacion = QStringLiteral("010190MQM");
  d.otro = otro;
  d.nombres = nombres;
  d.paterno = QStringLiteral("QUISPE");
  d.materno = QStringLiteral("MAMANI");
  d.sexo = QStringLiteral("F");
  d.identidad = identidad;
  d.departamento = QStringLiteral("LP");
  d.domicilio = QStringLiteral("CALLE 1");
  d.nacimiento = QDate(1990, 1, 1);
  d.estado = 1;
  return d;
}

inline DatosParte Parte(const QString& nombre) {
  DatosParte d;
  d.nombre = nombre;
  d.direccion = QStringLiteral("AV. ARCE 10");
  d.telefono = QStringLiteral("2222222");
  d.fax = QStringLiteral("2222223");
  d.correo = QStringLiteral("ventas@farma.bo");
  d.estado = 1;
  return d;
}

// The facility, its catalogues and one or two records of every kind. The
// registers' writers open their own transactions on the open connection.
inline Claves Registros() {
  Claves k;
  if (!AbrirBaseLocal()) return k;
  administracion_prueba::Establecimiento("30105");
  InsertarFila("TblDepartamentos", {{"DepCod", "CB"}, {"DepNom", "COCHABAMBA"}, {"DepSgs", "CBA"}});
  InsertarFila("TblProfesiones", {{"PrfId", 1}, {"PrfNom", "MEDICO"}});
  InsertarFila("TblProfesiones", {{"PrfId", 2}, {"PrfNom", "ENFERMERA"}});
  InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "JEFE"}});
  InsertarFila("TblCargos", {{"CarId", 2}, {"CarNom", "AUXILIAR"}});
  k.paciente = GuardarPaciente(Paciente(QStringLiteral("MARIA"), QStringLiteral("4455"), QStringLiteral("OT1")), 0);
  k.otroPaciente = GuardarPaciente(Paciente(QStringLiteral("ROSA"), QStringLiteral("9900"), QStringLiteral("OT2")), 0);
  k.prescriptor = GuardarPersona(Prescriptores(), Persona(QStringLiteral("JUAN"), QStringLiteral("111")), 0);
  k.otroPrescriptor = GuardarPersona(Prescriptores(), Persona(QStringLiteral("LUIS"), QStringLiteral("222")), 0);
  k.dispensador = GuardarPersona(Dispensadores(), Persona(QStringLiteral("ANA"), QStringLiteral("333")), 0);
  k.representante = GuardarPersona(Representantes(), Persona(QStringLiteral("EVA"), QStringLiteral("444")), 0);
  k.diagnostico = GuardarDiagnostico(QStringLiteral("A00"), QStringLiteral("COLERA"), QStringLiteral("10"), 1, 0, 0);
  k.otroDiagnostico =
      GuardarDiagnostico(QStringLiteral("A01"), QStringLiteral("FIEBRE TIFOIDEA"), QStringLiteral("15.5"), 1, 0, 0);
  k.nacional = 50;
  InsertarFila("TblDiagnosticos", {{"DiaId", k.nacional},
                                   {"DiaCod", "B20"},
                                   {"DiaNom", "VIH"},
                                   {"DiaCos", "5"},
                                   {"DiaCla", 0},
                                   {"DiaTip", 2},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  k.programa = GuardarPrograma(QStringLiteral("TUBERCULOSIS"), QStringLiteral("TB"));
  k.programaLibre = GuardarPrograma(QStringLiteral("MALARIA"), QStringLiteral("MAL"));
  k.proveedor = GuardarParte(TablaProveedores(), Parte(QStringLiteral("FARMA SA")), 0);
  k.otroProveedor = GuardarParte(TablaProveedores(), Parte(QStringLiteral("Droguería Niño")), 0);
  k.receptor = GuardarParte(TablaReceptores(), Parte(QStringLiteral("HOSPITAL NORTE")), 0);
  GuardarParte(TablaReceptores(), Parte(QStringLiteral("Hospital Sur")), 0);
  InsertarFila("TblSeleccion", {{"SelId", k.suministro},
                                {"SelTip", 1},
                                {"SelCod", "M1"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelCos", "0.5"},
                                {"SelPor", 10},
                                {"SelSal", 5},
                                {"SelDis", 1},
                                {"SelAct", 1}});
  InsertarFila("TblLotes", {{"LotId", k.lote},
                            {"LotNro", "L7"},
                            {"LotVto", "2026-05-31"},
                            {"LotCos", "0.5"},
                            {"LotAct", 1},
                            {"LotGen", 2},
                            {"LotNac", 0}});
  InsertarFila("TblMovimientos", {{"MvsId", 10}, {"MvsTip", "INGRESO"}, {"NomNro", 1}});
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 10},
                                 {"SelId", k.suministro},
                                 {"LotId", k.lote},
                                 {"FinId", 1},
                                 {"PrgId", k.programa},
                                 {"MovFch", "2024-06-01"},
                                 {"MovEnt", 25},
                                 {"MovCos", "0.5"},
                                 {"MovVal", "12.5"}});
  InsertarFila("TblIMPs", {{"IMPId", 1}, {"PrgId", k.programaLibre}, {"IMPNro", 1}, {"IMPMes", "05"}, {"GesId", 1}});
  InsertarFila("TblIMP", {{"IMPId", 1}, {"SelId", k.suministro}, {"IMPSM", 3}});
  InsertarFila("TblIMPs", {{"IMPId", 2}, {"PrgId", k.programa}, {"IMPNro", 1}, {"IMPMes", "05"}, {"GesId", 1}});
  InsertarFila("TblIMP", {{"IMPId", 2}, {"SelId", k.suministro}, {"IMPSM", 4}});
  InsertarFila("TblCPPs", {{"CPPId", 1}, {"PrgId", k.programaLibre}, {"CPPNro", 1}, {"CPPTri", "1"}, {"GesId", 1}});
  InsertarFila("TblCPP", {{"CPPId", 1}, {"SelId", k.suministro}, {"CPPSFP", 2}});
  CerrarConexion();
  return k;
}

// The key's window, opened as the main menu opens it.
inline FrmAdmMod* Abrir(const QString& clave) {
  OpcionActual = clave;
  auto* v = qobject_cast<FrmAdmMod*>(AbrirVentana(clave));
  if (v) apoyo::MostrarActiva(v);
  return v;
}

// Once the pick list `lista` shows, chooses the row whose first column is
// `id` and accepts it (`id` 0: closes the list without a choice).
inline void ElegirEnLista(const QString& lista, long long id) {
  apoyo::Reintentar([lista, id] {
    FrmOtrLis* l = FrmOtrLis::Cargada(lista);
    if (!l || !l->isVisible()) return false;
    for (int f = 1; id != 0 && f < l->VfxLis->Rows(); ++f) {
      if (l->VfxLis->TextMatrix(f, 0).trimmed() == QString::number(id)) {
        l->VfxLis->setFocus();
        l->VfxLis->SetRow(f);
        l->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
        l->CmdAceptar->click();
        return true;
      }
    }
    l->CmdCancelar->click();
    return true;
  });
}

// The pick list of each key.
inline QString ListaDe(const QString& clave) {
  static const QHash<QString, QString> listas{
      {"AdmModPac", "FrmOtrLisPac"}, {"AdmModPsr", "FrmOtrLisPsr"}, {"AdmModDsr", "FrmOtrLisDsr"},
      {"AdmModRep", "FrmOtrLisRep"}, {"AdmModDia", "FrmOtrLisDia"}, {"AdmModPro", "FrmOtrLisPro"},
      {"AdmModRec", "FrmOtrLisRec"}, {"AdmModSum", "FrmOtrLisSel"}, {"AdmModLot", "FrmOtrLisLot"}};
  return listas.value(clave);
}

// "&Nuevo" and the record `id` chosen as a person chooses it: in the key's
// pick list, or (programmes) in the programme menu by its item.
inline void Nuevo(FrmAdmMod* v, long long id, const QString& itemPrograma = QStringLiteral("MnuPrgP01")) {
  if (v->OpcionVentana == QLatin1String("AdmModPrg")) {
    plataforma::respuestasMenu::Elegir(itemPrograma);
  } else {
    ElegirEnLista(ListaDe(v->OpcionVentana), id);
  }
  QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
  // The window has the keyboard back once the list is gone, as the desktop
  // gives it back.
  apoyo::MostrarActiva(v);
}

// Field row `fila` opened as a person opens it: the grid focused, the row
// made current, Enter.
inline void AbrirFila(FrmAdmMod* v, int fila) {
  v->VfxMod->setFocus();
  QApplication::processEvents();
  v->VfxMod->SetRow(fila);
  QTest::keyClick(v->VfxMod, Qt::Key_Return);
}

// The row opened, its text typed over, applied.
inline void AplicarTexto(FrmAdmMod* v, int fila, const QString& texto) {
  AbrirFila(v, fila);
  v->TxtReg->selectAll();
  apoyo::Teclear(v->TxtReg, texto);
  QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
}

inline void AplicarCombo(FrmAdmMod* v, int fila, const QString& texto) {
  AbrirFila(v, fila);
  v->CboReg->setCurrentIndex(v->CboReg->findText(texto));
  QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
}

inline void AplicarFecha(FrmAdmMod* v, int fila, const QDate& fecha) {
  AbrirFila(v, fila);
  v->DtpReg->setDate(fecha);
  QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
}

// "&Aceptar" answered Yes, then the saved box.
inline void Guardar(FrmAdmMod* v) {
  respuestas::Si();
  respuestas::Aceptar();
  QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
}

// A test of the window: the tools' environment with the popup menus
// answered from their queue, user 1 logged in, the fixture's records.
class EntornoModificacion {
 public:
  Claves k;

  void Iniciar() {
    entorno_.Iniciar();
    plataforma::respuestasMenu::Activar();
    plataforma::respuestasMenu::Limpiar();
    UsuarioActual = 1;
    k = Registros();
  }
  void Terminar(QWidget* ventana) {
    const QStringList inesperados = plataforma::respuestasMenu::Inesperados();
    plataforma::respuestasMenu::Limpiar();
    plataforma::respuestasMenu::Desactivar();
    entorno_.Terminar(ventana);
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join('\n')));
  }

 private:
  administracion_prueba::EntornoHerramientas entorno_;
};

inline bool EdicionAbierta(const FrmAdmMod* v) { return v->VfxMod->BackColorSel() == colores::Amarillo; }

}  // namespace modificacion_prueba
