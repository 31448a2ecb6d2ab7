/*
 * Builds the diagnosis register's three boxes under the frame's grid, fills them from the stored
 * diagnosis in modify mode, and wires the code and name boxes to the look-alike search. Validar
 * checks the boxes, the cost and the uniqueness of the code and name within fuente_ and programa_,
 * then asks for confirmation. Guardar writes the boxes under the same source and programme. The
 * code and name read in modify mode are kept so that Validar can skip the checks of values the
 * user left as loaded, and the origin read there decides which boxes stay editable.
 */
#include "catalogos/FrmOtrRegDia.h"

#include <QLineEdit>

#include "catalogos/RegistroDiagnosticos.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Filtros.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

constexpr int kAncho = 624;
constexpr int kAltoGrilla = 110;
// Rows start at y 196 and move down kPaso each. After the code row and the name row y is 250, so
// the window is sized 624 wide and 295 high, with a 110-high grid.
constexpr int kPrimeraFila = 196;
constexpr int kPaso = 27;

}  // namespace

FrmOtrRegDia::FrmOtrRegDia(QWidget* padre)
    : FrmOtrReg(QStringLiteral("FrmOtrRegDia"), QStringLiteral("Diagnóstico"), QStringLiteral("Dia"), padre),
      fuente_(IdFinanciamiento),
      programa_(IdPrograma) {
  int y = kPrimeraFila;
  // Code and cost on one line, the name below them.
  Etiqueta(QStringLiteral("Código:"), 10, y, 80);
  TxtCod = Caja("TxtCod", 10, TipoFiltro::Codigo, 96, y, 150);
  Etiqueta(QStringLiteral("Costo:"), 256, y, 80);
  TxtCos = Caja("TxtCos", kLargoCostoDiagnostico, TipoFiltro::Decimal, 342, y, 272);
  y += kPaso;
  Etiqueta(QStringLiteral("Nombre:"), 10, y, 80);
  TxtNom = Caja("TxtNom", 45, TipoFiltro::Texto, 96, y, 518);
  y += kPaso;
  Dimensionar(kAncho, y + 45, kAltoGrilla);
  OrdenarCampos({TxtCod, TxtCos, TxtNom});

  if (Modificando()) {
    CargarModificacion(
        [this] {
          const auto diagnostico = LeerDiagnostico(IdRegistroVentana());
          // A record that cannot be read, or the key 0, returns false. That is the failure case
          // handed to CargarModificacion together with the message below.
          if (!diagnostico || IdRegistroVentana() == 0) return false;
          TxtNom->setText(diagnostico->nombre);
          TxtCod->setText(diagnostico->codigo);
          TxtCos->setText(diagnostico->costo);
          // The type is compared right after the load to decide whether code and name may still be
          // edited.
          origen_ = diagnostico->tipo;
          return true;
        },
        QStringLiteral("No se puede modificar el diagnóstico: sus datos no se encuentran."));
    // Taken after the load, so the snapshot holds the stored values rather than empty boxes.
    codigoCargado_ = TxtCod->text();
    nombreCargado_ = TxtNom->text();
    // A diagnosis of the national list keeps its code and name.
    if (origen_ == kDiagnosticoNacional) {
      TxtCod->setEnabled(false);
      TxtNom->setEnabled(false);
      ColorearCampos(colores::Blanco);
      // The cost is then the only editable box, so it takes the focus.
      TxtCos->setFocus(Qt::OtherFocusReason);
    }
  }

  connect(TxtCod, &QLineEdit::textChanged, this, [this] {
    // A code beginning with '0' never searches. In new mode it empties the grid, so typing "0"
    // clears the list. In modify mode it leaves the grid alone.
    if (TxtCod->text().startsWith(QLatin1Char('0'))) {
      if (!Modificando()) LimpiarSimilares();
      return;
    }
    BuscarSimilares(false);
  });
  // A name change searches by name (porNombre true), while code changes search with false.
  connect(TxtNom, &QLineEdit::textChanged, this, [this] { BuscarSimilares(true); });
}

void FrmOtrRegDia::BuscarSimilares(bool porNombre) {
  // The search reads both boxes at the moment it runs, whichever box started it.
  Buscar([this, porNombre] {
    BuscarDiagnosticosSimilares(*VfxSim, fuente_, programa_, porNombre, TxtCod->text(), TxtNom->text());
  });
}

bool FrmOtrRegDia::Validar() {
  // Only the name is trimmed, so the code and the cost are checked as typed.
  Recortar({TxtNom});
  // The name first, although it is the last box.
  if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return false;
  if (ValidarTextoVacio(TxtCod, QStringLiteral("Registrar el código."))) return false;
  if (ValidarTextoVacio(TxtCos, QStringLiteral("Registrar el costo."))) return false;
  // Like the emptiness checks, ValidarCosto returns true when it refuses, and the first refusal
  // ends the click with a single message.
  if (ValidarCosto(TxtCos)) return false;
  try {
    // In new mode the code is always queried. In modify mode it is queried only if it differs from
    // codigoCargado_: a loaded "A01" left as "A01" is skipped, while "A02" is queried.
    if ((!Modificando() || TxtCod->text() != codigoCargado_) &&
        ExisteCodigoDiagnostico(TxtCod->text(), fuente_, programa_, true)) {
      RechazarSimilar(QStringLiteral("Este código ya fué registrado."), {TxtCod});
      return false;
    }
    if ((!Modificando() || TxtNom->text() != nombreCargado_) &&
        ExisteNombreDiagnostico(TxtNom->text(), fuente_, programa_, true)) {
      RechazarSimilar(QStringLiteral("Este diagnóstico ya fué registrado."), {TxtNom});
      return false;
    }
  } catch (const ErrorBaseDatos& e) {
    // A database failure shows its error and refuses the save, as a duplicate would.
    MostrarErrorBase(e);
    return false;
  }
  const QString pregunta = Modificando() ? QStringLiteral("¿Desea guardar las modificaciones del diagnóstico. (")
                                         : QStringLiteral("¿Desea guardar los registros del diagnóstico. (");
  // Answering no calls MarcarAceptar and returns false, so Guardar is not reached.
  if (!PreguntarUsuario(pregunta + TxtNom->text() + QStringLiteral(")?"), QStringLiteral("Que"))) {
    MarcarAceptar();
    return false;
  }
  return true;
}

long long FrmOtrRegDia::Guardar() {
  // Key 0 stands for a new diagnosis; a modification passes the window's key.
  return GuardarDiagnostico(TxtCod->text(), TxtNom->text(), TxtCos->text(), fuente_, programa_,
                            Modificando() ? IdRegistroVentana() : 0);
}
