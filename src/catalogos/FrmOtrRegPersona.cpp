/*
 * Builds the shared form of prescribers, representatives and dispensers: the common name and
 * identity rows, then mobile phone, e-mail, profession and post. The department, profession and
 * post combos are filled from the local base before a modification is loaded into them. Each
 * subclass only passes a DescripcionPersona, whose table goes to every read, search, uniqueness
 * check and save. Changes of names and identity refresh the look-alike grid. Validar checks the
 * boxes in screen order, refuses any look-alike and asks for confirmation, and Guardar stores the
 * combos' item data rather than their text.
 */
#include "catalogos/FrmOtrRegPersona.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Filtros.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using namespace disenoPersona;

FrmOtrRegPersona::FrmOtrRegPersona(DescripcionPersona d, QWidget* padre)
    : FrmOtrReg(d.ventana, d.sustantivo, d.banner, padre), d_(std::move(d)) {
  int y = CrearFilasNombres(TxtNom, TxtApe, TxtApm, TxtIde, CboExp);
  // The lambda captures y by reference, so each labelled row continues from the y left by the
  // previous one.
  const auto fila = [&](const QString& etiqueta) { return FilaPersona(etiqueta, y); };
  // The mobile box takes at most 10 characters with the telephone filter. The e-mail box takes 50.
  TxtCel = Caja("TxtCel", 10, TipoFiltro::Telefono, kCampo, fila(QStringLiteral("Celular:")), 150);
  TxtCor = Caja("TxtCor", 50, TipoFiltro::Correo, kCampo, fila(QStringLiteral("Correo Electrónico:")), kAnchoCampo);
  CboPro = Combo("CboPro", kCampo, fila(QStringLiteral("Profesión:")), kAnchoCampo);
  CboCar = Combo("CboCar", kCampo, fila(QStringLiteral("Cargo:")), kAnchoCampo);
  // The completeness row is labelled with the caption noun of the subclass.
  CrearFilaDatos(d_.sustantivo, y);
  Dimensionar(kAncho, y + 45, kAltoGrilla);
  OrdenarCampos({TxtNom, TxtApe, TxtApm, TxtIde, CboExp, TxtCel, TxtCor, CboPro, CboCar, CboDat});

  // The catalogues, then the record in modify mode.
  EnBaseLocal([&] {
    CargarDepartamentosCombo(*CboExp, false);
    CargarProfesionesCombo(*CboPro, false);
    CargarCargosCombo(*CboCar, false);
  });
  if (Modificando()) {
    CargarModificacion(
        [this] {
          // The read goes to this subclass's table, so each register only ever loads its own rows.
          const auto persona = LeerPersona(d_.tabla, IdRegistroVentana());
          if (!persona) return false;
          const DatosPersona& p = persona->datos;
          TxtNom->setText(p.nombres);
          TxtApe->setText(p.paterno);
          TxtApm->setText(p.materno);
          TxtIde->setText(p.identidad);
          SeleccionarTextoCombo(*CboExp, persona->siglasDepartamento);
          TxtCel->setText(p.celular);
          TxtCor->setText(p.correo);
          SeleccionarTextoCombo(*CboPro, persona->nombreProfesion);
          SeleccionarTextoCombo(*CboCar, persona->nombreCargo);
          // Estado 1 selects index 1 and 0 selects index 0. Any other value leaves the combo
          // empty, so Validar asks for it.
          CboDat->setCurrentIndex(p.estado == 1 ? 1 : (p.estado == 0 ? 0 : -1));
          return true;
        },
        QStringLiteral("No se puede modificar el ") + d_.nombre +
            QStringLiteral(": sus datos no se encuentran o les falta el departamento, la profesión o el cargo."));
    // Taken after the load, and passed to ValidarFilasNombres, so an unchanged identity is not
    // treated as a new one.
    identidadCargada_ = TxtIde->text();
  }

  // Every change of a search field searches again (new mode only).
  connect(TxtNom, &QLineEdit::textChanged, this, [this] { BuscarSimilares(CampoPersona::Nombres); });
  // These connections are made after the load, so filling a modification's boxes does not start a
  // search.
  connect(TxtApe, &QLineEdit::textChanged, this, [this] { BuscarSimilares(CampoPersona::Paterno); });
  connect(TxtApm, &QLineEdit::textChanged, this, [this] { BuscarSimilares(CampoPersona::Materno); });
  connect(TxtIde, &QLineEdit::textChanged, this, [this] {
    // A person without a document ("0…") is not searched by it.
    if (TxtIde->text().startsWith(QLatin1Char('0'))) {
      // In modify mode a "0…" identity leaves the grid as it is; in new mode it clears the grid.
      if (!Modificando()) LimpiarSimilares();
      return;
    }
    BuscarSimilares(CampoPersona::Identidad);
  });
}

void FrmOtrRegPersona::BuscarSimilares(CampoPersona campo) {
  Buscar([this, campo] {
    // All four boxes are passed whatever changed; campo only tells which one started the search.
    BuscarPersonasSimilares(*VfxSim, d_.tabla, campo, TxtNom->text(), TxtApe->text(), TxtApm->text(), TxtIde->text());
  });
}

bool FrmOtrRegPersona::Validar() {
  if (!ValidarFilasNombres(TxtNom, TxtApe, TxtApm, TxtIde, CboExp, identidadCargada_,
                           [this](const QString& identidad, const QString& departamento) {
                             return ExisteIdentidadPersona(d_.tabla, identidad, departamento, true);
                           })) {
    return false;
  }
  // Mobile, e-mail, profession and post are checked in screen order, and the first refusal ends
  // the click.
  if (ValidarTextoVacio(TxtCel, QStringLiteral("Registrar el número de celular."))) return false;
  if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;
  if (ValidarComboVacio(*CboPro, QStringLiteral("Seleccionar la profesión."))) return false;
  if (ValidarComboVacio(*CboCar, QStringLiteral("Seleccionar el cargo."))) return false;
  // Any row still in the look-alike grid refuses the save, after the field checks and before
  // completeness.
  if (HaySimilares()) {
    RechazarSimilar(QStringLiteral("Este ") + d_.nombre + QStringLiteral(" ya fué registrado."),
                    {TxtNom, TxtApe, TxtApm, TxtIde});
    return false;
  }
  if (ValidarComboVacio(*CboDat, QStringLiteral("Seleccionar de que manera se registraron los datos."))) return false;
  // The three names joined by spaces, for example "Ana Rojas Vaca", go into the confirmation
  // question.
  const QString persona = TxtNom->text() + QLatin1Char(' ') + TxtApe->text() + QLatin1Char(' ') + TxtApm->text();
  const QString pregunta = Modificando() ? QStringLiteral("¿Desea guardar las modificaciones del ")
                                         : QStringLiteral("¿Desea guardar los registros del ");
  if (!PreguntarUsuario(pregunta + d_.nombre + QStringLiteral(". (") + persona + QStringLiteral(")?"),
                        QStringLiteral("Que"))) {
    // Answering no marks Aceptar and refuses, so nothing is saved.
    MarcarAceptar();
    return false;
  }
  return true;
}

long long FrmOtrRegPersona::Guardar() {
  DatosPersona p;
  p.nombres = TxtNom->text();
  p.paterno = TxtApe->text();
  p.materno = TxtApm->text();
  p.identidad = TxtIde->text();
  // The department is stored as the combo's string data.
  p.departamento = CboExp->currentData().toString();
  p.celular = TxtCel->text();
  p.correo = TxtCor->text();
  // Profession and post are stored as the combos' item data converted to long long, not as their
  // shown text.
  p.profesion = CboPro->currentData().toLongLong();
  p.cargo = CboCar->currentData().toLongLong();
  // The combo index is stored as estado, mirroring the load.
  p.estado = CboDat->currentIndex();
  // Key 0 stands for a new person; a modification passes the window's key.
  return GuardarPersona(d_.tabla, p, Modificando() ? IdRegistroVentana() : 0);
}

// Each subclass differs only in its strings and in the table value it passes, here the
// prescribers' table with code "Psr".
FrmOtrRegPsr::FrmOtrRegPsr(QWidget* padre)
    : FrmOtrRegPersona({QStringLiteral("FrmOtrRegPsr"),
                        QStringLiteral("Prescriptor"),
                        QStringLiteral("prescriptor"),
                        QStringLiteral("Psr"),
                        {QStringLiteral("TblPrescriptores"), QStringLiteral("Psr")}},
                       padre) {}

FrmOtrRegRep::FrmOtrRegRep(QWidget* padre)
    : FrmOtrRegPersona({QStringLiteral("FrmOtrRegRep"),
                        QStringLiteral("Representante"),
                        QStringLiteral("representante"),
                        QStringLiteral("Rep"),
                        {QStringLiteral("TblRepresentantes"), QStringLiteral("Rep")}},
                       padre) {}

FrmOtrRegDsr::FrmOtrRegDsr(QWidget* padre)
    : FrmOtrRegPersona({QStringLiteral("FrmOtrRegDsr"),
                        QStringLiteral("Dispensador"),
                        QStringLiteral("dispensador"),
                        QStringLiteral("Dsr"),
                        {QStringLiteral("TblDispensadores"), QStringLiteral("Dsr")}},
                       padre) {}
