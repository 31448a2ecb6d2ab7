#include "actualizacion/GestionCerrada.h"

#include <QFileInfo>

#include "actualizacion/ArchivoActualizado.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivoBase.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/ArchivosRevisados.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Ajustes.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/LectorJet.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace actualizacion {

namespace {

// The data version whose open year is marked by GesSts rather than GesAct.
constexpr int kVersionEstadoAntiguo = 15;

bool HayFila(const QString& sql, const QVariantList& valores) {
  try {
    QSqlQuery q = EjecutarSql(sql, valores);
    return q.next();
  } catch (const ErrorBaseDatos&) {
    return false;
  }
}

// A report of the year: December IMM, December REPES or fourth-quarter CPT.
bool ExisteInformeGestion(const QString& tabla, const QString& campo, int numero, int anio) {
  return HayFila(QStringLiteral("SELECT 1 FROM %1 AS a, TblGestion AS b WHERE a.GesId = b.GesId "
                                "AND b.GesNro = ? AND a.%2 = ? LIMIT 1")
                     .arg(tabla, campo),
                 {anio, numero});
}

// Opens the file through the gate of files from outside, with the layout
// of its data version, and runs the checks; the connection is released
// after. A file the gate refuses is not valid, and says why. The check of
// every page of a large file takes long: the progress window, captioned
// `titulo`, moves meanwhile and is closed before any message.
ResultadoChequeo ChequearRuta(const QString& ruta, int anio, const QString& titulo, bool enSuLugar = false) {
  ResultadoChequeo r;
  int version = 0;
  ProgresoArchivo progreso(titulo);
  EmpezarPaso(QStringLiteral("la revisión del archivo"));
  if (AbrirRespaldoAjeno(ruta, &version, &r.rechazo, enSuLugar)) {
    const Recibido recibido = ArchivoAjenoRecibido();
    r = ChequearArchivoGestion(anio);
    r.recibido = recibido;
    // What a file of the current layout still lacks is made on a copy
    // before it is read as the year.
    try {
      r.incompleto = r.chequeo == Chequeo::Aceptado && !VersionActualizable(r.version) && NecesitaActualizarArchivo();
    } catch (const ErrorBaseDatos&) {
      r.incompleto = true;
    }
  }
  LiberarConexion();
  return r;
}

// Whether the path is a symbolic link (the year's own file must be a file
// of the application folder, not a way into another folder).
bool EsEnlace(const QString& ruta) { return QFileInfo(ruta).isSymLink(); }

QString TextoVersionActualizada() {
  return QStringLiteral("El archivo se actualizó a la versión %1 correctamente.").arg(VersionMayor());
}

bool EsJet(const QString& ruta) {
  return plataforma::DetectarTipoArchivoBase(ruta) == plataforma::TipoArchivoBase::Jet;
}

// The refusal of a check, with why the gate refused the file when it did.
// The year's own file (`ruta`, when given) refused for a row the layout's
// keys do not take is said as what the year holds, naming the table and the
// row: it is neither damaged nor another system's file (an earlier version
// of the program recovered years so, and consulted them where they lay).
void MostrarResultado(const ResultadoChequeo& r, int anio, const QString& nota, const QString& ruta = QString()) {
  if (!ruta.isEmpty() && r.chequeo == Chequeo::NoValido && !r.rechazo.clave.isEmpty()) {
    MostrarError(QStringLiteral("La base de datos de la gestión %1 (%2) no se puede abrir: %3")
                     .arg(QString::number(anio), QFileInfo(ruta).fileName(), r.rechazo.clave));
    return;
  }
  if (r.chequeo == Chequeo::NoValido && r.rechazo.motivo != MotivoRechazo::Ninguno) {
    MostrarError(ConMotivo(QStringLiteral("El archivo no es valido o esta dañado.\r(") + nota + QStringLiteral(")."),
                           r.rechazo));
    return;
  }
  MostrarChequeo(r.chequeo, anio, nota);
}

}  // namespace

ResultadoChequeo ChequearArchivoGestion(int anio) {
  ResultadoChequeo r;
  try {
    ExisteTabla(ArchivoMarcado::Respaldo);
  } catch (const ErrorBaseDatos&) {
    r.chequeo = Chequeo::NoValido;
    return r;
  }
  try {
    r.version = ObtenerVersionDatos();
  } catch (const ErrorBaseDatos&) {
    r.version = 0;
  }
  if (r.version != VersionDatos) {
    if (r.version == 0) {
      r.chequeo = Chequeo::Danado;
      return r;
    }
    if (r.version < kVersionEstadoAntiguo) {
      r.chequeo = Chequeo::NoActualizable;
      return r;
    }
  }
  if (!HayFila(QStringLiteral("SELECT 1 FROM TblAdministrativos WHERE AdmCod = ? COLLATE NOCASE LIMIT 1"),
               {CodigoEstablecimiento})) {
    r.chequeo = Chequeo::OtroEstablecimiento;
    return r;
  }
  const QString anioAbierto = r.version == kVersionEstadoAntiguo
                                  ? QStringLiteral("SELECT 1 FROM TblGestion WHERE GesNro = ? AND GesSts = 0 LIMIT 1")
                                  : QStringLiteral("SELECT 1 FROM TblGestion WHERE GesNro = ? AND GesAct = 1 LIMIT 1");
  if (!HayFila(anioAbierto, {anio})) {
    r.chequeo = Chequeo::SinGestion;
    return r;
  }
  if (!ExisteInformeGestion(QStringLiteral("TblIMMs"), QStringLiteral("IMMNro"), 12, anio)) {
    r.chequeo = Chequeo::SinImm;
  } else if (!ExisteInformeGestion(QStringLiteral("TblFOPOs"), QStringLiteral("FOPONro"), 12, anio)) {
    r.chequeo = Chequeo::SinRepes;
  } else if (!ExisteInformeGestion(QStringLiteral("TblCPTs"), QStringLiteral("CPTNro"), 4, anio)) {
    r.chequeo = Chequeo::SinCpt;
  } else {
    r.chequeo = Chequeo::Aceptado;
    try {
      r.anioArchivo = CargarGestionArchivo();
    } catch (const ErrorBaseDatos&) {
      r.chequeo = Chequeo::SinGestion;
    }
  }
  return r;
}

void MostrarChequeo(Chequeo chequeo, int anio, const QString& nota) {
  const QString gestion = QString::number(anio);
  const QString pie = QStringLiteral("\r(") + nota + QStringLiteral(").");
  const auto informe = [&](const QString& nombre) {
    MostrarAdvertencia(QStringLiteral("El archivo no contiene todos los (%1) de la gestión %2.").arg(nombre, gestion) +
                       pie);
  };
  switch (chequeo) {
    case Chequeo::Aceptado:
      break;
    case Chequeo::NoValido:
      MostrarError(QStringLiteral("El archivo no es valido o esta dañado.") + pie);
      break;
    case Chequeo::Danado:
      MostrarError(QStringLiteral("El archivo que intenta abrir esta dañado.") + pie);
      break;
    case Chequeo::NoActualizable:
      MostrarAdvertencia(QStringLiteral("El archivo que intenta abrir no corresponde a una versión que pueda ser "
                                        "actualizada por el Sistema TALVO.") +
                         pie);
      break;
    case Chequeo::OtroEstablecimiento:
      MostrarError(QStringLiteral("El archivo no corresponde a este establecimiento de salud.") + pie);
      break;
    case Chequeo::SinGestion:
      MostrarError(QStringLiteral("El archivo no contiene la gestión %1.").arg(gestion) + pie);
      break;
    case Chequeo::SinImm:
      informe(QStringLiteral("IMM"));
      break;
    case Chequeo::SinRepes:
      informe(QStringLiteral("REPES"));
      break;
    case Chequeo::SinCpt:
      informe(QStringLiteral("CPT"));
      break;
  }
}

bool PreguntarActualizacion(int version) {
  return PreguntarUsuario(QStringLiteral("El archivo seleccionado no corresponde a la versión del Sistema TALVO.\r"
                                         "¿Desea que el Sistema TALVO actualice el archivo de la versión %1 a la %2?")
                              .arg(version)
                              .arg(VersionDatos),
                          QStringLiteral("Exc"));
}

// ---- Recovery ---------------------------------------------------------------------------------

QString RutaBaseGestion(int anio) { return plataforma::RutaAplicacion(NombreArchivoGestion(anio)); }

Recuperacion RecuperarBaseGestion(int anio, QWidget* padre) {
  const QString ruta = plataforma::ElegirArchivoAbrir(padre, QStringLiteral("Recuperar (Gestión Cerrada)"),
                                                      QStringLiteral("Gestión Cerrada (*.tlv)"));
  if (ruta.isEmpty()) return Recuperacion::Cancelada;
  const QString nota = QFileInfo(ruta).fileName();
  const ResultadoChequeo r = ChequearRuta(ruta, anio, QStringLiteral("Revisando el Back Up..."));
  if (r.chequeo != Chequeo::Aceptado) {
    MostrarResultado(r, anio, nota);
    return Recuperacion::Rechazada;
  }
  const bool actualizar = VersionActualizable(r.version);
  if (r.version != VersionDatos && !actualizar) {
    MostrarError(QStringLiteral("La base de datos no pudo se recuperada."));
    return Recuperacion::Rechazada;
  }
  const QString destino = RutaBaseGestion(anio);
  if (TipoEnDisco(destino) != TipoRuta::Inexistente) {
    MostrarError(QStringLiteral("Ya existe la base de datos de la gestión %1 (%2); no se reemplaza.")
                     .arg(anio)
                     .arg(QFileInfo(destino).fileName()));
    return Recuperacion::Rechazada;
  }
  if (actualizar && !PreguntarActualizacion(r.version)) return Recuperacion::Declinada;

  // A file of the current layout goes through the same steps without a
  // driver: its kept sums are made from its ledger before it takes the
  // year's place.
  FallaActualizacion falla;
  if (!ActualizarArchivo(r.recibido, destino, r.version, r.anioArchivo, &falla)) {
    MostrarError(
        actualizar
            ? TextoFallaActualizacion(falla)
            : QStringLiteral("La base de datos no se pudo recuperar: falló %1.\r%2").arg(falla.paso, falla.motivo));
    return Recuperacion::Fallida;
  }
  // Checked in full by the recovery's own steps: the year's file is the
  // program's own from now on.
  RegistrarGestionPropia(destino);
  if (actualizar) MostrarInformacion(TextoVersionActualizada());
  MostrarInformacion(QStringLiteral("La base de datos se recuperó correctamente."));
  return Recuperacion::Recuperada;
}

// ---- Consultation ------------------------------------------------------------------------------

namespace {

// Back to the live database after a refusal.
Consulta Volver(Consulta resultado) {
  GestionesCerradas = false;
  ArchivoGestion.clear();
  LiberarConexion();
  return resultado;
}

}  // namespace

Consulta ConsultarGestionCerrada(int anio, const QString& archivo, const QString& estado) {
  const QString gestion = QString::number(anio);
  const QString noEncontrada = QStringLiteral("La base de datos de la gestión %1 no pudo ser encontrada.").arg(gestion);
  if (estado == QStringLiteral("NO encontrada")) {
    MostrarError(noEncontrada);
    return Consulta::Rechazada;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea abrir la información de la gestión %1?").arg(gestion),
                        QStringLiteral("Que"))) {
    return Consulta::Cancelada;
  }
  // Only the year's own file is followed. A Jet file of the old platform is
  // consulted through the year's SQLite file, made from it the first time
  // (once made, the resolver gives that file).
  const QString ruta = RutaGestionCerrada(archivo, anio);
  if (ruta.isEmpty()) {
    MostrarError(noEncontrada);
    return Volver(Consulta::Rechazada);
  }
  const QString hecho = RutaBaseGestion(anio);
  const bool convertir = EsJet(ruta);
  const QString relativo = QFileInfo(convertir ? hecho : ruta).fileName();
  if (TipoEnDisco(ruta) == TipoRuta::Inexistente) {
    // Gone since the row was clicked.
    MostrarError(noEncontrada);
    return Volver(Consulta::Rechazada);
  }
  // The year's own file, as the program recorded it, is read where it lies;
  // any other is received, and a copy the gate checked takes its place.
  const QString tituloRevision = QStringLiteral("Revisando la gestión %1...").arg(gestion);
  ResultadoChequeo r = ChequearRuta(ruta, anio, tituloRevision, true);
  if (r.chequeo != Chequeo::Aceptado) {
    if (r.rechazo.motivo == MotivoRechazo::Danado || r.rechazo.motivo == MotivoRechazo::NoEsBase) {
      // A damaged file is the year's damaged database; the program goes on.
      MostrarAdvertencia(ConMotivo(QStringLiteral("La Base de Datos de esta gestión esta dañada."), r.rechazo));
    } else {
      MostrarResultado(r, anio, archivo, ruta);
    }
    return Volver(Consulta::Rechazada);
  }
  const bool actualizar = r.version != VersionDatos && VersionActualizable(r.version);
  if (actualizar && !PreguntarActualizacion(r.version)) return Volver(Consulta::Declinada);
  // The year's file is changed only on a copy made beside it and renamed
  // into its place: upgraded, given what the layout has and it lacks, or
  // made the program's own when it is a link into another folder (the other
  // folder's file is never written).
  if (actualizar || convertir || r.incompleto || EsEnlace(ruta) || r.recibido) {
    const QString destino = convertir ? hecho : ruta;
    // From the second reading to the renamed file the progress window stays
    // up; it is closed before any message.
    ProgresoArchivo progreso(tituloRevision);
    if (!r.recibido) {
      // Read where it lies, and yet to be changed: changed on a copy the gate
      // receives.
      r = ChequearRuta(ruta, anio, tituloRevision);
      if (r.chequeo != Chequeo::Aceptado || !r.recibido) {
        progreso.Terminar();
        MostrarResultado(r, anio, archivo, ruta);
        return Volver(Consulta::Rechazada);
      }
    }
    if (actualizar && !convertir) {
      // Upgraded in place: the file as it was is kept in Seguridad first,
      // from the copy the gate checked.
      EmpezarPaso(QStringLiteral("la copia de seguridad del archivo"));
      FallaArchivo f;
      const QString copia =
          RutaSeguridadLibre(QStringLiteral("bdTalvo_%1_version%2").arg(anio).arg(r.version), QStringLiteral(".db"));
      if (!EscribirCopiaSeguridad(r.recibido->Ruta(), copia, r.version, &f)) {
        progreso.Terminar();
        MostrarError(QStringLiteral("El archivo no se pudo actualizar: falló %1 en la carpeta Seguridad.\r%2\r"
                                    "El archivo quedó como estaba.")
                         .arg(NombrePaso(f.paso), f.motivo));
        return Volver(Consulta::Fallida);
      }
    }
    FallaActualizacion falla;
    if (!ActualizarArchivo(r.recibido, destino, r.version, r.anioArchivo, &falla)) {
      progreso.Terminar();
      MostrarError(TextoFallaActualizacion(falla));
      return Volver(Consulta::Fallida);
    }
    RegistrarGestionPropia(destino);
    progreso.Terminar();
    if (actualizar) MostrarInformacion(TextoVersionActualizada());
  }

  // Closed-year mode, in memory only.
  const int gestionAnterior = GestionActual;
  const int nivelAnterior = NivelRestriccion;
  GestionesCerradas = true;
  ArchivoGestion = relativo + QLatin1Char(';');
  GestionActual = anio;
  NivelRestriccion = 12;
  // The first opening of the year's file in this run checks it: the
  // progress window stays up until the year is read.
  ProgresoArchivo progreso(tituloRevision);
  EmpezarPaso(QStringLiteral("la apertura de la gestión"));
  if (!AbrirBaseLocal()) {
    GestionActual = gestionAnterior;
    NivelRestriccion = nivelAnterior;
    return Volver(Consulta::Fallida);
  }
  try {
    CargarDatosEstablecimiento();
    LeerNombresFuentes();
  } catch (const ErrorBaseDatos& e) {
    // Back to the live database and its values; the window goes on.
    progreso.Terminar();
    GestionActual = gestionAnterior;
    NivelRestriccion = nivelAnterior;
    Volver(Consulta::Fallida);
    MostrarErrorBase(
        e, QStringLiteral("No se pudo abrir la información de la gestión %1.\r\r").arg(gestion) + e.Descripcion());
    try {
      UnidadTrabajo unidad(true);
      CargarDatosEstablecimiento();
      LeerNombresFuentes();
    } catch (const ErrorBaseDatos& viva) {
      MostrarErrorBase(viva);
    }
    return Consulta::Fallida;
  }
  CerrarConexion();
  // The year's file passed the gate and its first opening in this run: as it
  // is now, it is the program's own, and its next consultation needs neither
  // the check of every page nor the sums of its ledgers again.
  RegistrarGestionPropia(RutaGestionCerrada(ArchivoGestion));
  progreso.Terminar();
  MostrarInformacion(QStringLiteral("La información de la gestión %1 se abrió correctamente.\r\rNOTA:\r"
                                    "Para volver a la gestión actual, debe salir del sistema he ingresar nuevamente.")
                         .arg(gestion));
  return Consulta::Abierta;
}

}  // namespace actualizacion
