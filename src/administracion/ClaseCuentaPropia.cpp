#include "administracion/ClaseCuentaPropia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QValidator>

#include "administracion/CodigosVentana.h"
#include "administracion/CuentaPropia.h"
#include "administracion/FrmAdmMod.h"
#include "catalogos/RegistroUsuarios.h"
#include "datos/Globales.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

using namespace fila_cuenta;

// Login name and password rows take at most ten characters.
constexpr int kLargoCuenta = 10;

// Draws every character of a password box as "?".
class EstiloInterrogacion : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* control,
                QStyleHintReturn* retorno) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '?';
    return QProxyStyle::styleHint(hint, opcion, control, retorno);
  }
};

// Row 11 opens with its mask in the box: the box takes that text as it is,
// and every typed text through the row's own filter.
class MascaraAceptada : public QValidator {
 public:
  MascaraAceptada(QValidator* filtro, QObject* padre) : QValidator(padre), filtro_(filtro) { filtro->setParent(this); }
  State validate(QString& texto, int& posicion) const override {
    if (texto == kMascaraContrasena) return Acceptable;
    return filtro_->validate(texto, posicion);
  }
  void fixup(QString& texto) const override { filtro_->fixup(texto); }

 private:
  QValidator* filtro_;
};

bool EsFilaClave(int fila) { return fila >= kContrasenaActual && fila <= kConfirmacion; }
bool EsFilaFavorita(int fila) { return fila >= kFavorita1 && fila < kFavorita1 + 6; }

ContrasenasCuenta Claves(const FrmAdmMod& v) {
  return {v.ContrasenaActual, v.ContrasenaNueva, v.ContrasenaConfirmacion};
}

// What "&Aceptar" checked for the save that follows it: the stored hash the
// typed current password matched, and the hash of the new one (both empty
// without a new password). Only one modification window exists, and the
// save runs at once after its checks.
struct CambioContrasena {
  QString hashVerificado;
  QString hashNuevo;
};
CambioContrasena& Pendiente() {
  static CambioContrasena cambio;
  return cambio;
}

void Advertir(FrmAdmMod& v, const QString& texto) {
  MostrarAdvertencia(texto);
  v.VfxMod->setFocus(Qt::OtherFocusReason);
}

// Checks a to d before the save's question; with a new password its hash is
// made here, outside the save's transaction.
bool ComprobarContrasenas(FrmAdmMod& v) {
  Pendiente() = {};
  const CuentaPropia cuenta{v.IdRegistroActual, v.FilasGrilla()};
  const ContrasenasCuenta claves = Claves(v);
  if (QString rechazo = RevisarContrasenasTecleadas(cuenta, claves); !rechazo.isEmpty()) {
    Advertir(v, rechazo);
    return true;
  }
  if (claves.nueva.isEmpty()) return false;
  QString rechazo, hash;
  if (!EnBaseLocal([&] {
        rechazo = RevisarContrasenas(cuenta, claves);
        hash = LeerHashContrasena(cuenta.idUsuario);
      })) {
    return true;
  }
  if (!rechazo.isEmpty()) {
    Advertir(v, rechazo);
    return true;
  }
  Pendiente() = {hash, HashContrasenaNueva(claves)};
  return false;
}

bool ComprobarInactivacion(FrmAdmMod& v, int fila) {
  if (fila != kEstado || v.CboReg->currentText() != kInactivo) return false;
  const QString nombre = v.Fila(kUsuario).valor;
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea INACTIVAR el usuario: ") + nombre +
                            QStringLiteral("?\rUna vez inactivado el usuario y cerrado el sistema este quedara "
                                           "inactivo ¡DEFINITIVAMENTE!"),
                        QStringLiteral("Que"))) {
    return true;
  }
  return !PreguntarUsuario(
      QStringLiteral("¿Esta totalmente seguro que desea INACTIVAR el usuario: ") + nombre + QStringLiteral("?"),
      QStringLiteral("Exc"));
}

// The typed password goes to the window's own copy; the rows get masks only.
bool EscribirFila(FrmAdmMod& v, int fila) {
  if (EsFilaClave(fila)) {
    CuentaPropia cuenta{v.IdRegistroActual, v.FilasGrilla()};
    ContrasenasCuenta claves = Claves(v);
    AplicarContrasena(cuenta, claves, fila, v.TxtReg->text());
    v.ContrasenaActual = claves.actual;
    v.ContrasenaNueva = claves.nueva;
    v.ContrasenaConfirmacion = claves.confirmacion;
    for (int f = kContrasenaActual; f <= kConfirmacion; ++f) v.FijarFila(f, cuenta.Fila(f));
    return true;
  }
  if (EsFilaFavorita(fila)) {
    FilaCampo campo = v.Fila(fila);
    campo.valor = v.CboReg->currentText();
    campo.codigo = ObtenerCodigoVentana(campo.valor);
    v.FijarFila(fila, campo);
    return true;
  }
  return false;
}

void AbrirFila(FrmAdmMod& v, int fila) {
  if (fila < kUsuario || fila > kConfirmacion) return;
  v.TxtReg->setMaxLength(kLargoCuenta);
  if (!EsFilaClave(fila)) return;
  if (!v.TxtReg->property("estiloClave").toBool()) {
    auto* estilo = new EstiloInterrogacion;
    estilo->setParent(v.TxtReg);
    v.TxtReg->setStyle(estilo);
    v.TxtReg->setProperty("estiloClave", true);
  }
  v.TxtReg->setEchoMode(QLineEdit::Password);
  if (auto* filtro = const_cast<QValidator*>(v.TxtReg->validator()); filtro && fila == kContrasenaActual) {
    v.TxtReg->setValidator(new MascaraAceptada(filtro, v.TxtReg));
  }
}

}  // namespace

void RegistrarCuentaPropia() {
  RegistrarComboModificacion(QStringLiteral("CargarComboVentana"), [](QComboBox& combo) { CargarComboVentana(combo); });

  ClaseModificacion c = *ClaseModificacionDe(QStringLiteral("AdmModUsu"));
  c.faltante = kAvisoCuentaNoEncontrada;
  c.elegir = [](FrmAdmMod& v) {
    // A new load starts without typed passwords.
    v.ContrasenaActual.clear();
    v.ContrasenaNueva.clear();
    v.ContrasenaConfirmacion.clear();
    v.CargarRegistro(UsuarioActual);
  };
  c.cargar = [](long long id) -> std::optional<RegistroModificacion> {
    std::optional<CuentaPropia> cuenta = LeerCuentaPropia(id);
    if (!cuenta) return std::nullopt;
    return RegistroModificacion{id, cuenta->filas, 0, QString()};
  };
  c.abrirFila = AbrirFila;
  c.comprobarFila = ComprobarInactivacion;
  c.escribirFila = EscribirFila;
  c.comprobarVentana = ComprobarContrasenas;
  c.validar = [](const RegistroModificacion& cargado, const FilasCampo& filas) -> std::optional<RechazoModificacion> {
    const QString rechazo = RevisarDatosCuenta({cargado.id, filas});
    if (rechazo.isEmpty()) return std::nullopt;
    return RechazoModificacion{rechazo, false};
  };
  // Inside the save's transaction: the checks again, and the password still
  // the one the typed current password matched.
  c.guardar = [](const RegistroModificacion& cargado, const FilasCampo& filas) {
    const CuentaPropia cuenta{cargado.id, filas};
    if (QString rechazo = RevisarDatosCuenta(cuenta); !rechazo.isEmpty()) throw RechazoCuenta(rechazo);
    const CambioContrasena& cambio = Pendiente();
    if (!cambio.hashNuevo.isEmpty() && LeerHashContrasena(cuenta.idUsuario) != cambio.hashVerificado) {
      throw RechazoCuenta(kContrasenaActualIncorrecta);
    }
    EscribirCuentaPropia(cuenta, cambio.hashNuevo);
  };
  c.despuesGuardar = [] {
    Pendiente() = {};
    EnBaseLocal([] { AplicarOpcionesGuardadas(); });
  };
  RegistrarClaseModificacion(c);
}
