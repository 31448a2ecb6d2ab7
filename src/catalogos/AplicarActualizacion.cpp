#include "catalogos/AplicarActualizacion.h"

#include <QGuiApplication>
#include <QStringList>
#include <cerrno>
#include <exception>
#include <new>

#include "catalogos/ArchivoActualizacion.h"
#include "catalogos/CeldasActualizacion.h"
#include "catalogos/ListasActualizacion.h"
#include "catalogos/ParametrosActualizacion.h"
#include "catalogos/SeleccionActualizacion.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"
#include "plataforma/Grilla.h"

namespace {

// What differs between the update kinds.
struct ClaseActualizacion {
  QString clave;
  int actId;          // row of the update table; 0: the chosen programme's key
  int tipoSeleccion;  // supply kind whose selection follows the list; 0 none
  QString sinArchivo;
  QString sinFilas;
  QString pregunta;
};

// A kind whose three texts name what it updates, `objeto`; `busqueda` ends
// the file dialog's title.
ClaseActualizacion Clase(const QString& clave, int actId, int tipoSeleccion, const QString& busqueda,
                         const QString& objeto) {
  return {clave,
          actId,
          tipoSeleccion,
          QStringLiteral("Busque el archivo de actualización (*.act) ") + busqueda,
          QStringLiteral("El archivo de actualización no contiene ") + objeto + QStringLiteral(" para actualizar."),
          QStringLiteral("¿Desea actualizar ") + objeto + QStringLiteral(" con este archivo?")};
}

const QList<ClaseActualizacion>& Clases() {
  static const QString kServicios = QStringLiteral("para actualizar la lista de servicios.");
  static const QList<ClaseActualizacion> clases = {
      Clase(QStringLiteral("AdmActPar"), 6, 0, QStringLiteral("para actualizar parámetros."),
            QStringLiteral("parámetros")),
      Clase(QStringLiteral("AdmActMed"), 1, 1, QStringLiteral("de medicamentos esenciales."),
            QStringLiteral("medicamentos esenciales")),
      Clase(QStringLiteral("AdmActIns"), 2, 2, QStringLiteral("para actualizar la lista de insumos esenciales."),
            QStringLiteral("insumos esenciales")),
      Clase(QStringLiteral("AdmActRea"), 3, 3, QStringLiteral("para actualizar la lista de reactivos esenciales."),
            QStringLiteral("reactivos esenciales")),
      Clase(QStringLiteral("AdmActPre"), 4, 0, kServicios, QStringLiteral("servicios")),
      Clase(QStringLiteral("AdmActPrp"), 0, 0, kServicios, QStringLiteral("servicios")),
      Clase(QStringLiteral("AdmActDia"), 9, 0, QStringLiteral("para actualizar la lista de diagnósticos."),
            QStringLiteral("diagnósticos")),
      Clase(QStringLiteral("AdmActRed"), 7, 0, QStringLiteral("para actualizar redes de salud."),
            QStringLiteral("redes de salud")),
      Clase(QStringLiteral("AdmActEqu"), 8, 0, QStringLiteral("para actualizar equivalencias."),
            QStringLiteral("equivalencias")),
      Clase(QStringLiteral("AdmActSup"), 10, 0, QStringLiteral("para actualizar supervisión automática."),
            QStringLiteral("supervisión automática")),
  };
  return clases;
}

const ClaseActualizacion* BuscarClase(const QString& clave) {
  for (const ClaseActualizacion& c : Clases()) {
    if (c.clave == clave) return &c;
  }
  return nullptr;
}

const QString kNoSeRealizo = QStringLiteral("No se realizó la actualización.");
const QString kExito = QStringLiteral("La actualización se realizo correctamente.");
// The installed date of a kind that was never applied.
const QString kFechaSinInstalar = QStringLiteral("01/01/2000");
// The parameters' row: it is what lists every other kind.
constexpr int kActIdParametros = 6;
constexpr int kLineasDetalle = 30;

bool EsParametros(const ClaseActualizacion& c) { return c.clave == QLatin1String("AdmActPar"); }

ParteLista ParteDe(const ClaseActualizacion& c, int programa) {
  if (c.clave == QLatin1String("AdmActPre")) return {1, 0};
  if (c.clave == QLatin1String("AdmActPrp")) return {2, programa};
  return {};
}

int ActIdDe(const ClaseActualizacion& c, int programa) { return c.actId > 0 ? c.actId : programa; }

// Checks of what the window handed over, before anything is read or
// written; an empty text when all is in order.
QString RevisarDatos(const DatosActualizacion& datos, const ClaseActualizacion& clase) {
  if (clase.actId == 0 && datos.programa <= 0) {
    return QStringLiteral("Elija con \"Nuevo\" el programa de salud cuyos servicios desea actualizar.");
  }
  if (FechaGuardada(datos.fecha).isEmpty()) {
    return QStringLiteral("La fecha del archivo de actualización no es válida; examine el archivo nuevamente.");
  }
  // The count the examination showed must still be what the grid holds: a
  // preview cut short is never applied.
  bool ok = false;
  const int contadas = datos.filas.trimmed().toInt(&ok);
  const int enGrilla = FilasDatos(datos.grillas[size_t(BuscarTipoActualizacion(clase.clave)->grillaCuenta)]);
  if (!ok || contadas != enGrilla) {
    return QStringLiteral(
               "La vista previa no tiene los %1 registros del archivo examinado; examine el archivo nuevamente.")
        .arg(datos.filas.trimmed());
  }
  if (EsParametros(clase) && FilasDatos(datos.grillas[3]) == 0) {
    return QStringLiteral(
               "El archivo de actualización no contiene las fechas de las actualizaciones; sin ellas se perderían las "
               "fechas instaladas. ") +
           kNoSeRealizo;
  }
  return QString();
}

// A list the file brings empty never empties the local one.
QString RevisarListasVacias(const DatosActualizacion& datos, const ClaseActualizacion& clase) {
  const ParteLista parte = ParteDe(clase, datos.programa);
  for (const ListaNacional& lista : ListasDeClave(clase.clave)) {
    if (FilasDatos(datos.grillas[lista.grilla]) > 0) continue;
    if (ContarFilasLocales(lista, parte) > 0) {
      return QStringLiteral("El archivo de actualización no contiene %1 y la actualización dejaría vacía esa lista. ")
                 .arg(lista.descripcion) +
             kNoSeRealizo;
    }
  }
  return QString();
}

QString Detalle(const QString& encabezado, const QStringList& lineas) {
  if (lineas.isEmpty()) return QString();
  QStringList mostradas = lineas.mid(0, kLineasDetalle);
  if (lineas.size() > kLineasDetalle) {
    mostradas.append(QStringLiteral("… y %1 más.").arg(lineas.size() - kLineasDetalle));
  }
  return QStringLiteral("\n\n") + encabezado + QStringLiteral("\n") + mostradas.join(QStringLiteral("\n"));
}

// What the run leaves for the final message.
struct Resultado {
  QStringList omitidos;
  QStringList movidos;
  // Parameters: the installed date kept for each row of the update dates'
  // grid, as stored (yyyy-MM-dd).
  QStringList fechasInstaladas;
};

void EscribirParametros(const DatosActualizacion& datos, Resultado* resultado) {
  const auto& g = datos.grillas;
  ActualizarFechasActualizacion(*g[3], &resultado->fechasInstaladas);
  if (g[0]) ActualizarTiposMovimiento(*g[0]);
  if (g[1]) ActualizarFuentesFinanciamiento(*g[1]);
  if (g[2]) ActualizarProgramasNacionales(*g[2], &resultado->omitidos);
  if (g[4]) ActualizarCargos(*g[4]);
  if (g[5]) ActualizarProfesiones(*g[5]);
  if (g[6]) ActualizarBotiquines(*g[6]);
  if (g[7]) ActualizarNiveles(*g[7]);
  if (g[8]) ActualizarProveedores(*g[8], &resultado->omitidos);
}

void EscribirListas(const DatosActualizacion& datos, const ClaseActualizacion& clase, Resultado* resultado) {
  const ParteLista parte = ParteDe(clase, datos.programa);
  const QList<ListaNacional> listas = ListasDeClave(clase.clave);
  for (const ListaNacional& lista : listas) BorrarLista(lista, parte, datos.grillas[lista.grilla]);
  for (const ListaNacional& lista : listas) {
    if (const Grilla* grilla = datos.grillas[lista.grilla]) InsertarLista(lista, parte, *grilla);
  }
  if (clase.tipoSeleccion > 0) {
    ActualizarNombresSeleccion(clase.tipoSeleccion, *datos.grillas[0]);
    resultado->movidos = ReclasificarSeleccionNoEsencial(clase.tipoSeleccion);
  }
}

// Stage 1 opens at stage 0 once every kind the parameters listed has been
// applied (none is left at the installed date of a kind never applied).
void AbrirPrimeraEtapa() {
  if (NivelRestriccion != 0) return;
  if (ValorSql(QStringLiteral("SELECT 1 FROM TblActualizaciones AS a WHERE a.ActId = ?"), {kActIdParametros})
          .isNull()) {
    return;
  }
  if (ExisteRegistroFecha(QStringLiteral("TblActualizaciones As a"), QStringLiteral("a.ActFch"), kFechaSinInstalar,
                          false)) {
    return;
  }
  RegistrarRestriccion(1);
}

// The shared values the run refreshes, put back when it fails.
struct ValoresCompartidos {
  int nivel = NivelRestriccion;
  bool programaServicios = ExisteProgramaServicios;
  QString fuenteS = FinanciamientoS;
  QString fuenteP = FinanciamientoP;
  QString fuenteV = FinanciamientoV;
  void Restaurar() const {
    NivelRestriccion = nivel;
    ExisteProgramaServicios = programaServicios;
    FinanciamientoS = fuenteS;
    FinanciamientoP = fuenteP;
    FinanciamientoV = fuenteV;
  }
};

// Why an update did not go through: a clause that completes "No se pudo
// realizar la actualización: …", or a sentence of its own (a full disk, a
// file in use…) told after it. Empty on success.
struct Fallo {
  QString motivo;
  bool frase = false;
  bool Vacio() const { return motivo.isEmpty(); }
};

// A database error as the user is told it: a value the database refused is
// a clause; a cause outside the program is its Spanish sentence. The
// technical text goes to the log.
Fallo FalloBase(const ErrorBaseDatos& e) {
  const QString causa = e.Descripcion();
  if (e.FallaDelEntorno()) return {causa, true};
  return {QStringLiteral("la base de datos no aceptó un dato"), false};
}

// The whole update in one transaction. Returns an empty reason on success,
// else what stopped it.
Fallo Ejecutar(const DatosActualizacion& datos, const ClaseActualizacion& clase, Resultado* resultado) {
  const ValoresCompartidos antes;
  try {
    Transaccion transaccion;
    if (EsParametros(clase)) {
      EscribirParametros(datos, resultado);
    } else {
      EscribirListas(datos, clase, resultado);
    }
    RegistrarActualizacion(ActIdDe(clase, datos.programa), datos.nombre, datos.fecha);
    AbrirPrimeraEtapa();
    VerificarProgramaServicios();
    LeerNombresFuentes();
    RegistrarUltimoUso();
    transaccion.Confirmar();
    return {};
  } catch (const ErrorActualizacion& e) {
    antes.Restaurar();
    return {e.mensaje, false};
  } catch (const ErrorBaseDatos& e) {
    antes.Restaurar();
    return FalloBase(e);
  } catch (const std::bad_alloc&) {
    antes.Restaurar();
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AplicarActualizacion"), QStringLiteral("sin memoria"));
    return {plataforma::TextoErrorSistema(ENOMEM), true};
  } catch (const std::exception& e) {
    antes.Restaurar();
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AplicarActualizacion"), QString::fromLocal8Bit(e.what()));
    return {QStringLiteral("se produjo un error interno del sistema"), false};
  }
}

class CursorEspera {
 public:
  CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

bool AplicarActualizacion(const DatosActualizacion& datos) {
  const ClaseActualizacion* clase = BuscarClase(datos.clave);
  if (clase == nullptr) {
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  if (datos.archivo.trimmed().isEmpty()) {
    MostrarAdvertencia(clase->sinArchivo);
    return false;
  }
  if (FilasDatos(datos.grillas[0]) == 0) {
    MostrarAdvertencia(clase->sinFilas);
    return false;
  }
  QString rechazo = RevisarDatos(datos, *clase);
  if (!rechazo.isEmpty()) {
    MostrarAdvertencia(rechazo);
    return false;
  }

  const ResultadoBase lectura = EnBaseLocal([&] { rechazo = RevisarListasVacias(datos, *clase); },
                                            [&](const ErrorBaseDatos& e) {
                                              rechazo = QStringLiteral("No se pudo leer la base de datos. ") +
                                                        e.Descripcion() + QLatin1Char(' ') + kNoSeRealizo;
                                            });
  if (lectura.SinAbrir()) return false;
  if (!rechazo.isEmpty()) {
    MostrarAdvertencia(rechazo);
    return false;
  }

  if (!PreguntarUsuario(clase->pregunta, QStringLiteral("Que"))) return false;

  Resultado resultado;
  Fallo fallo;
  {
    CursorEspera cursor;
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Actualizando...");
    ProgresoMaximo = 1;
    FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
    progreso.show();
    if (!UnidadTrabajo::Ejecutar([&] { fallo = Ejecutar(datos, *clase, &resultado); }))
      fallo = {QStringLiteral("no se pudo abrir la base de datos"), false};
    progreso.Cerrar();
  }

  if (!fallo.Vacio()) {
    const QString quedaron = QStringLiteral(
        "Los catálogos, los parámetros, la selección y las fechas de "
        "actualización quedaron como estaban.");
    MostrarError(fallo.frase
                     ? QStringLiteral("No se pudo realizar la actualización.\n") + fallo.motivo + QStringLiteral("\n") +
                           quedaron
                     : QStringLiteral("No se pudo realizar la actualización: %1.\n").arg(fallo.motivo) + quedaron);
    return false;
  }
  if (datos.alAplicar) {
    QStringList fechas;
    for (const QString& fecha : resultado.fechasInstaladas) fechas << TextoFechaArchivo(fecha);
    datos.alAplicar(fechas);
  }
  MostrarInformacion(kExito +
                     Detalle(QStringLiteral("No se tomaron del archivo estos registros, porque su clave está reservada "
                                            "para los registros del establecimiento o no es de un registro nacional:"),
                             resultado.omitidos) +
                     Detalle(QStringLiteral("Estos suministros seleccionados ya no están en la lista nacional y "
                                            "pasaron a ser suministros fuera del listado:"),
                             resultado.movidos));
  return true;
}
