// The registers as a person reaches them: from the pick list's "&Registrar"
// ("Nuevo" or "Modificar" in its menu), modal over the list, through the
// window registry; after the save the list shows the saved record alone,
// chosen. Cancelling leaves the list as it was.

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ApoyoRegistros.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/FrmOtrRegPersona.h"
#include "catalogos/ListaPrescriptores.h"
#include "catalogos/VentanasRegistros.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;

class PruebaRegistroDesdeLista : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  QPointer<FrmOtrLis> lista_;

  FrmOtrLis* AbrirLista() {
    OpcionActual = QStringLiteral("UsoRrs");
    lista_ = new FrmOtrLis(listas::ListaPrescriptores());
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // Runs `accion` on the register once it shows modal, and closes it if
  // the action left it open.
  static void EnElRegistro(std::function<void(FrmOtrRegPersona*)> accion) {
    QTimer::singleShot(0, [accion] {
      auto* v = qobject_cast<FrmOtrRegPersona*>(QApplication::activeModalWidget());
      QVERIFY(v);
      accion(v);
      if (v->isVisible()) v->reject();
    });
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    rm::Activar();
    rm::Limpiar();
    RegistrarVentanasRegistros();
    QVERIFY(AbrirBaseLocal());
    apoyo::CatalogosRegistro();
    InsertarFila("TblPrescriptores", {{"PsrId", 4},
                                      {"PsrNom", "LUIS"},
                                      {"PsrApe", "ROJAS"},
                                      {"PsrApm", "VACA"},
                                      {"PsrIde", "333"},
                                      {"DepCod", "1"},
                                      {"PsrCel", "7"},
                                      {"PsrCor", "l@x.bo"},
                                      {"PrfId", 1},
                                      {"CarId", 1},
                                      {"PsrSts", 1},
                                      {"PsrAct", 1}});
    CerrarConexion();
  }
  void cleanup() {
    delete lista_;
    rm::Limpiar();
    rm::Desactivar();
    OlvidarVentanas();
    OpcionMenu = QStringLiteral("0");
    IdRegistro = 0;
    entorno_.Terminar();
  }

  void nuevoYModificar() {
    FrmOtrLis* lista = AbrirLista();
    QCOMPARE(apoyo::ColumnaGrilla(*lista->VfxLis, 0), QStringList{"4"});
    // "Nuevo": the register typed and saved; the list shows it alone.
    rm::Elegir(QStringLiteral("MnuRegNue"));
    EnElRegistro([](FrmOtrRegPersona* v) {
      QCOMPARE(v->windowTitle(), QString("Registrar Prescriptor"));
      apoyo::Reescribir(v->TxtNom, "PEDRO");
      apoyo::Reescribir(v->TxtApe, "MAMANI");
      apoyo::Reescribir(v->TxtApm, "QUISPE");
      apoyo::Reescribir(v->TxtIde, "8877");
      apoyo::Elegir(v->CboExp, "LPZ");
      apoyo::Reescribir(v->TxtCel, "7123");
      apoyo::Reescribir(v->TxtCor, "p@x.bo");
      apoyo::Elegir(v->CboPro, "ENFERMERA");
      apoyo::Elegir(v->CboCar, "JEFE");
      apoyo::Elegir(v->CboDat, "COMPLETOS");
      respuestas::Si();
      respuestas::Aceptar();
      v->CmdAceptar->click();
    });
    lista->CmdBoton->click();
    QCOMPARE(apoyo::ColumnaGrilla(*lista->VfxLis, 0), QStringList{"5"});
    QCOMPARE(apoyo::ColumnaGrilla(*lista->VfxLis, 1), QStringList{"PEDRO"});
    QCOMPARE(lista->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    // "Modificar" on the chosen row: the register loads it; the change is
    // shown in the list.
    rm::Elegir(QStringLiteral("MnuRegMod"));
    respuestas::Limpiar();
    EnElRegistro([](FrmOtrRegPersona* v) {
      QCOMPARE(v->windowTitle(), QString("Modificar Prescriptor"));
      QCOMPARE(v->TxtNom->text(), QString("PEDRO"));
      apoyo::Reescribir(v->TxtNom, "PEDRO PABLO");
      respuestas::Si();
      respuestas::Aceptar();
      v->CmdAceptar->click();
    });
    lista->CmdBoton->click();
    QCOMPARE(IdRegistro, 5);
    QCOMPARE(apoyo::ColumnaGrilla(*lista->VfxLis, 1), QStringList{"PEDRO PABLO"});
    // "&Cancelar" in the register: nothing written, the list as it was.
    rm::Elegir(QStringLiteral("MnuRegNue"));
    respuestas::Limpiar();
    EnElRegistro([](FrmOtrRegPersona* v) {
      apoyo::Reescribir(v->TxtNom, "OTRO");
      v->CmdCancelar->click();
    });
    lista->CmdBoton->click();
    QCOMPARE(apoyo::ColumnaGrilla(*lista->VfxLis, 0), QStringList{"5"});
    QCOMPARE(apoyo::ContarBase("TblPrescriptores"), 3);
  }
};

REGISTRAR_PRUEBA(PruebaRegistroDesdeLista);
#include "tst_registro_desde_lista.moc"
