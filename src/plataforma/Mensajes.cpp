/*
 * Shows message boxes through plataforma::MostrarCuadro, titled "TALVO" for the base routines and
 * "TALVO-ES" for the SC twins. Each public routine picks its title, passes its text through the
 * key table of its own kind and adds that kind's icon. Avisar and Preguntar differ only in the
 * last Cuadro field (false or true), and Preguntar returns MostrarCuadro's answer.
 */
#include "plataforma/Mensajes.h"

#include "plataforma/Cuadros.h"

using plataforma::Cuadro;
using plataforma::IconoCuadro;

namespace {

const QString kTitulo = QStringLiteral("TALVO");
const QString kTituloSC = QStringLiteral("TALVO-ES");

// Each table knows only the keys of its own kind: "ACGuardar" passed to MostrarAdvertencia is
// shown literally, not as the saved-records text.
QString TextoInformacion(const QString& texto) {
  if (texto == QLatin1String("ACGuardar")) return QStringLiteral("Los registros se guardaron correctamente.");
  if (texto == QLatin1String("ACModificar")) return QStringLiteral("Los registros se modificaron correctamente.");
  return texto;
}

QString TextoAdvertencia(const QString& texto) {
  if (texto == QLatin1String("ACLista")) return QStringLiteral("Seleccionar el registro de la lista.");
  if (texto == QLatin1String("ACListaMod")) return QStringLiteral("Seleccionar el registro que desea modificar.");
  if (texto == QLatin1String("NoReg")) return QStringLiteral("No hay movimientos registrados.");
  return texto;
}

QString TextoError(const QString& texto) {
  if (texto == QLatin1String("ACError")) {
    return QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
  }
  return texto;
}

// An unknown or empty kind falls back to the question icon, the same as "Que".
IconoCuadro IconoPregunta(const QString& tipo) {
  if (tipo == QLatin1String("Inf")) return IconoCuadro::Informacion;
  if (tipo == QLatin1String("Exc")) return IconoCuadro::Advertencia;
  if (tipo == QLatin1String("Que")) return IconoCuadro::Pregunta;
  if (tipo == QLatin1String("Cri")) return IconoCuadro::Critico;
  return IconoCuadro::Pregunta;
}

void Avisar(const QString& titulo, const QString& texto, IconoCuadro icono) {
  plataforma::MostrarCuadro(Cuadro{titulo, texto, icono, false});
}

bool Preguntar(const QString& titulo, const QString& texto, const QString& tipo) {
  return plataforma::MostrarCuadro(Cuadro{titulo, texto, IconoPregunta(tipo), true});
}

}  // namespace

void MostrarInformacion(const QString& texto) { Avisar(kTitulo, TextoInformacion(texto), IconoCuadro::Informacion); }
void MostrarAdvertencia(const QString& texto) { Avisar(kTitulo, TextoAdvertencia(texto), IconoCuadro::Advertencia); }
void MostrarError(const QString& texto) { Avisar(kTitulo, TextoError(texto), IconoCuadro::Critico); }
// Goes through the same TextoError as MostrarError, so it gives the text an error box would show
// without showing one.
QString TextoMostradoError(const QString& texto) { return TextoError(texto); }
bool PreguntarUsuario(const QString& texto, const QString& tipo) { return Preguntar(kTitulo, texto, tipo); }

// The SC twins share the key tables with the base routines and differ only in title, so a key
// added to a table serves both.
void MostrarInformacionSC(const QString& texto) {
  Avisar(kTituloSC, TextoInformacion(texto), IconoCuadro::Informacion);
}
void MostrarAdvertenciaSC(const QString& texto) {
  Avisar(kTituloSC, TextoAdvertencia(texto), IconoCuadro::Advertencia);
}
void MostrarErrorSC(const QString& texto) { Avisar(kTituloSC, TextoError(texto), IconoCuadro::Critico); }
bool PreguntarUsuarioSC(const QString& texto, const QString& tipo) { return Preguntar(kTituloSC, texto, tipo); }
