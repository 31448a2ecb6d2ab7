/*
 * Lays out the shared form of receivers and suppliers, and reads everything that differs from a
 * DescripcionParte: window name, nouns, e-mail length and table. In modify mode it loads the row
 * from d_.tabla, refusing key 0 and, in the suppliers' table, rows of type 2, with a message that
 * names the row. Validar checks every box, then the name's uniqueness in the table unless a
 * modification leaves it unchanged, and asks for confirmation. Guardar writes a DatosParte to the
 * same table. The two subclasses only pass their descriptions.
 */
#include "catalogos/FrmOtrRegParte.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "datos/AvisoErrorBase.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Filtros.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

constexpr int kAncho = 624;
constexpr int kEtiqueta = 10;
constexpr int kAnchoEtiqueta = 180;
constexpr int kCampo = 196;
constexpr int kAnchoCampo = 418;
constexpr int kAltoGrilla = 110;
constexpr int kPrimeraFila = 196;
// Five rows from y 196, 27 apart, leave y at 331, so the window is 376 high.
constexpr int kPaso = 27;

}  // namespace

FrmOtrRegParte::FrmOtrRegParte(DescripcionParte d, QWidget* padre)
    : FrmOtrReg(d.ventana, d.sustantivo, d.banner, padre), d_(std::move(d)) {
  int y = kPrimeraFila;
  Etiqueta(QStringLiteral("Nombre:"), kEtiqueta, y, kAnchoEtiqueta);
  TxtNom = Caja("TxtNom", 45, TipoFiltro::Texto, kCampo, y, kAnchoCampo);
  y += kPaso;
  Etiqueta(QStringLiteral("Dirección:"), kEtiqueta, y, kAnchoEtiqueta);
  TxtDir = Caja("TxtDir", 45, TipoFiltro::Texto, kCampo, y, kAnchoCampo);
  y += kPaso;
  // Telephone and fax on one line.
  Etiqueta(QStringLiteral("Teléfono/Celular:"), kEtiqueta, y, kAnchoEtiqueta);
  // The telephone takes at most 10 characters, while the fax box takes 200.
  TxtTel = Caja("TxtTel", 10, TipoFiltro::Telefono, kCampo, y, 100);
  Etiqueta(QStringLiteral("Teléfono Fax:"), kCampo + 100, y, 110);
  // The fax box ends at kCampo + kAnchoCampo, like the full-width boxes.
  TxtFax = Caja("TxtFax", 200, TipoFiltro::Telefono, kCampo + 216, y, kAnchoCampo - 216);
  y += kPaso;
  Etiqueta(QStringLiteral("Correo Electrónico:"), kEtiqueta, y, kAnchoEtiqueta);
  // The e-mail length comes from the description: 45 for receivers and 50 for suppliers.
  TxtCor = Caja("TxtCor", d_.largoCorreo, TipoFiltro::Correo, kCampo, y, kAnchoCampo);
  y += kPaso;
  // The label carries the caption noun, for example "Los datos del Proveedor están:". It is wider
  // by 70 so the combo starts 70 further right.
  QLabel* etiquetaDat = Etiqueta(QStringLiteral("Los datos del ") + d_.sustantivo + QStringLiteral(" están:"),
                                 kEtiqueta, y, kAnchoEtiqueta + 70);
  etiquetaDat->setObjectName(QStringLiteral("LblDat"));
  CrearCboDat(kCampo + 70, y, kAnchoCampo - 70);
  y += kPaso;
  Dimensionar(kAncho, y + 45, kAltoGrilla);
  OrdenarCampos({TxtNom, TxtDir, TxtTel, TxtFax, TxtCor, CboDat});

  if (Modificando()) {
    const QString necesario = QStringLiteral("No se puede modificar el ") + d_.nombre + QStringLiteral(": (");
    QString aviso = necesario + QStringLiteral(") sus datos no se encuentran.");
    CargarModificacion(
        [this, &aviso, &necesario] {
          const auto parte = LeerParte(*d_.tabla, IdRegistroVentana());
          if (!parte) return false;
          // The placeholder and the national list's suppliers are the
          // system's: never modified here.
          if (IdRegistroVentana() == 0 || (d_.tabla->proveedores && parte->tipo == 2)) {
            aviso =
                necesario + parte->nombre + QStringLiteral(") por que es un registro necesario para el Sistema TALVO.");
            return false;
          }
          TxtNom->setText(parte->nombre);
          TxtDir->setText(parte->direccion);
          TxtTel->setText(parte->telefono);
          TxtFax->setText(parte->fax);
          TxtCor->setText(parte->correo);
          // Estado 1 selects index 1 and 0 selects index 0. Any other value leaves the combo
          // empty.
          CboDat->setCurrentIndex(parte->estado == 1 ? 1 : (parte->estado == 0 ? 0 : -1));
          return true;
        },
        aviso);
    // Taken after the load, so an unchanged name skips the uniqueness query in Validar.
    nombreCargado_ = TxtNom->text();
  }

  // Only the name searches; the other boxes never refresh the grid.
  connect(TxtNom, &QLineEdit::textChanged, this,
          [this] { Buscar([this] { BuscarPartesSimilares(*VfxSim, *d_.tabla, TxtNom->text()); }); });
}

bool FrmOtrRegParte::Validar() {
  // The e-mail is not trimmed; the other four boxes are.
  Recortar({TxtNom, TxtDir, TxtTel, TxtFax});
  if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return false;
  if (ValidarTextoVacio(TxtDir, QStringLiteral("Registrar la dirección."))) return false;
  // The address is checked for signs only once it is known not to be empty.
  if (ValidarSignosTexto(TxtDir)) return false;
  if (ValidarTextoVacio(TxtTel, QStringLiteral("Registrar el número de teléfono."))) return false;
  if (ValidarTextoVacio(TxtFax, QStringLiteral("Registrar el número de teléfono fax."))) return false;
  if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;
  // In new mode the name is always queried. In modify mode it is queried only if it differs from
  // nombreCargado_.
  if (!Modificando() || TxtNom->text() != nombreCargado_) {
    bool existe = false;
    try {
      existe = ExisteNombreParte(*d_.tabla, TxtNom->text(), true);
    } catch (const ErrorBaseDatos& e) {
      // A database failure shows its error and refuses the save.
      MostrarErrorBase(e);
      return false;
    }
    if (existe) {
      RechazarSimilar(QStringLiteral("Este ") + d_.nombre + QStringLiteral(" ya fué registrado."), {TxtNom});
      return false;
    }
  }
  // Completeness is checked last, after the uniqueness query.
  if (ValidarComboVacio(*CboDat, QStringLiteral("Seleccionar de que manera se registraron los datos."))) return false;
  const QString pregunta = Modificando() ? QStringLiteral("¿Desea guardar las modificaciones del ")
                                         : QStringLiteral("¿Desea guardar los registros del ");
  // For a new receiver "Ana" this asks "¿Desea guardar los registros del receptor. (Ana)?".
  // Answering no marks Aceptar and refuses.
  if (!PreguntarUsuario(pregunta + d_.nombre + QStringLiteral(". (") + TxtNom->text() + QStringLiteral(")?"),
                        QStringLiteral("Que"))) {
    MarcarAceptar();
    return false;
  }
  return true;
}

long long FrmOtrRegParte::Guardar() {
  DatosParte p;
  p.nombre = TxtNom->text();
  p.direccion = TxtDir->text();
  p.telefono = TxtTel->text();
  p.fax = TxtFax->text();
  p.correo = TxtCor->text();
  // The combo index is stored as estado, mirroring the load.
  p.estado = CboDat->currentIndex();
  // Key 0 stands for a new row; a modification passes the window's key.
  return GuardarParte(*d_.tabla, p, Modificando() ? IdRegistroVentana() : 0);
}

// Receivers use a 45-character e-mail and the receivers' table.
FrmOtrRegRec::FrmOtrRegRec(QWidget* padre)
    : FrmOtrRegParte({QStringLiteral("FrmOtrRegRec"), QStringLiteral("Receptor"), QStringLiteral("receptor"),
                      QStringLiteral("Rec"), 45, &TablaReceptores()},
                     padre) {}

// Suppliers use a 50-character e-mail and the suppliers' table.
FrmOtrRegPro::FrmOtrRegPro(QWidget* padre)
    : FrmOtrRegParte({QStringLiteral("FrmOtrRegPro"), QStringLiteral("Proveedor"), QStringLiteral("proveedor"),
                      QStringLiteral("Pro"), 50, &TablaProveedores()},
                     padre) {}
