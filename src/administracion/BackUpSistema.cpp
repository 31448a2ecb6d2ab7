#include "administracion/BackUpSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <memory>

#include "datos/TrasplanteFilas.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivoBase.h"
#include "datos/BackUp.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/ArchivosRevisados.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/RestosCopias.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/LectorJet.h"
#include "plataforma/TextosError.h"

namespace {

// The data version that a restore accepts besides the live one, and what it
// becomes.
constexpr int kVersionAntigua = 19;
constexpr int kVersionActual = 1;
const QString kVersionProgramaAntigua = QStringLiteral("1.1.1");

// The prepared database set to write with a rollback journal (a backup
// written with a write-ahead log keeps that in its header), its versions
// written, on a connection of its own (the globals change only once it is
// the live database), and its kept sums and lots' states brought in step
// with its ledgers: group by group for a file from elsewhere, by their
// totals for a backup this program wrote.
bool EstamparVersiones(const QString& ruta, bool antigua, const QString& versionPrograma, bool propio,
                       FallaArchivo* falla) {
  const QString nombre = QStringLiteral("talvo_estampa");
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (!AbrirSqlite(db)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("RestaurarRespaldo"), db.lastError().text());
      if (falla) *falla = {PasoArchivo::Copia, plataforma::TextoErrorBase(db.lastError())};
    } else {
      try {
        EjecutarSqlEn(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
        if (antigua) {
          EjecutarSqlEn(db, QStringLiteral("UPDATE TblAdministrativos SET AdmVer = ?, AdmVSi = ?"),
                        {kVersionActual, kVersionProgramaAntigua});
        } else {
          EjecutarSqlEn(db, QStringLiteral("UPDATE TblAdministrativos SET AdmVSi = ?"), {versionPrograma});
        }
        CuadrarConKardex(db, propio ? RevisionSumas::Totales : RevisionSumas::PorGrupos);
        ok = true;
      } catch (const ErrorBaseDatos& e) {
        if (falla) *falla = {PasoArchivo::Copia, e.Descripcion()};
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return ok;
}

// The live database kept, under the name RutaBaseAnterior, while a restore
// puts another in its place: a second name of the same file (nothing is
// copied), or, where the file system has no such names, its checked copy.
bool GuardarBaseAnterior(FallaArchivo* falla) {
  const QString viva = RutaBaseLocal();
  const QString anterior = RutaBaseAnterior();
  BorrarArchivoTemporal(anterior);
  if (::link(QFile::encodeName(viva).constData(), QFile::encodeName(anterior).constData()) == 0) return true;
  return EscribirImagen(viva, anterior, VersionArchivo(viva), falla);
}

}  // namespace

// ---- Names ----------------------------------------------------------------------------------

QString NombreBackUp(const QDateTime& ultimoUso, const QString& codigo, const QDate& hoy) {
  const bool cero = !ultimoUso.isValid() || ultimoUso.date() <= QDate(1899, 12, 30);
  if (cero) return hoy.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_ES-0");
  return ultimoUso.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_ES-") + codigo;
}

bool EsCopiaSeguridad(const QString& ruta) { return ruta.endsWith(QStringLiteral("_bdSeg.tlv"), Qt::CaseSensitive); }

QString RutaSeguridadRestauracion(const QDateTime& momento, const QString& codigo) {
  return RutaSeguridadLibre(momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QStringLiteral("_ES-") + codigo,
                            QStringLiteral("_bdSeg.tlv"));
}

// ---- Saving ---------------------------------------------------------------------------------

bool GuardarImagenBackUp(const QString& destino, FallaArchivo* falla) {
  LiberarConexion();
  const QString viva = RutaBaseLocal();
  QByteArray huella;
  if (!CompactarPaso(viva, falla) || !EscribirImagen(viva, destino, VersionArchivo(viva), falla, 0, &huella))
    return false;
  // The backup is known again when it is chosen for a restore; without the
  // record it is only checked in full then.
  RegistrarCopiaPropia(QFileInfo(destino).size(), huella);
  return true;
}

// ---- Reading a chosen backup --------------------------------------------------------------------

EstadoRespaldo LeerRespaldo(const QString& ruta, int versionViva, Respaldo* respaldo) {
  *respaldo = Respaldo();
  respaldo->ruta = ruta;
  // The gate with the layout of the file's data version: a file of the live
  // version (or 19) holds the whole layout, or it is not read at all. What
  // it received is what a restore uses.
  if (!AbrirRespaldoAjeno(ruta, &respaldo->version, &respaldo->rechazo)) return EstadoRespaldo::NoValido;
  respaldo->recibido = ArchivoAjenoRecibido();
  EstadoRespaldo estado = EstadoRespaldo::Aceptado;
  try {
    ExisteTabla(ArchivoMarcado::Respaldo);
  } catch (const ErrorBaseDatos&) {
    estado = EstadoRespaldo::NoValido;
  }
  if (estado == EstadoRespaldo::Aceptado) {
    if (respaldo->version == versionViva) {
      estado = EstadoRespaldo::Aceptado;
    } else if (respaldo->version == 0) {
      estado = EstadoRespaldo::Danado;
    } else if (respaldo->version == kVersionAntigua) {
      estado = EstadoRespaldo::Aceptado;
    } else {
      estado = EstadoRespaldo::VersionRechazada;
    }
  }
  if (estado == EstadoRespaldo::Aceptado) {
    try {
      respaldo->ultimoAcceso = ObtenerUltimoAcceso();
    } catch (const ErrorBaseDatos&) {
      respaldo->ultimoAcceso.clear();
    }
    try {
      respaldo->ultimoMovimiento = ObtenerUltimaFechaMovimiento();
    } catch (const ErrorBaseDatos&) {
      respaldo->ultimoMovimiento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
  }
  LiberarConexion();
  return estado;
}

// ---- The restore --------------------------------------------------------------------------------

int VersionRestaurada(const Respaldo& respaldo, int versionViva) {
  return respaldo.version == kVersionAntigua ? kVersionActual : versionViva;
}

bool RestaurarRespaldo(const Respaldo& respaldo, int versionViva, const QString& versionPrograma,
                       const QString& seguridad, FallaArchivo* falla) {
  LiberarConexion();
  const QString viva = RutaBaseLocal();
  if (!respaldo.recibido) {
    if (falla) *falla = {PasoArchivo::Copia, QStringLiteral("El Back Up elegido ya no está disponible; vuelva a elegirlo.")};
    return false;
  }
  // The data an earlier restore replaced, still waiting to be set aside,
  // keep the name this restore would keep the live database under.
  if (BaseAnteriorPorApartar(falla)) return false;
  const bool antigua = respaldo.version == kVersionAntigua;
  const int version = VersionRestaurada(respaldo, versionViva);
  // The safety copy of the live database is written meanwhile, on a thread
  // of its own (the two read and write different files); it is finished,
  // checked and put in place only once the new database is ready, and taken
  // away if that fails.
  std::unique_ptr<CopiaSeguridadAdelantada> adelantada;
  if (!seguridad.isEmpty()) adelantada = std::make_unique<CopiaSeguridadAdelantada>(viva, seguridad);
  // The new live database: the gate's copy itself, which it checked whole
  // (or a backup of the program's own record); a database built from a Jet
  // backup is new and is checked whole.
  const Recibido& recibido = respaldo.recibido;
  const QString nueva = recibido->Jet() ? RutaImagenTemporal(viva) : recibido->Ruta();
  if (recibido->Jet()) BorrarArchivoTemporal(nueva);
  // The new live file must also pass what its opening checks (every page,
  // every constraint), as the next start would: it is checked so on the
  // very file that the rename below puts in place (a rename changes no
  // byte), while the safety copy is still being written, and a file that
  // fails leaves the live database as it is, rather than the restore copy
  // taking its place at the next start.
  const auto comoApertura = [&] {
    QString detalle;
    int codigo = 0;
    OlvidarProbada(nueva);
    const EstadoArchivoBase estado = ProbarArchivoBase(nueva, &detalle, true, &codigo);
    if (estado == EstadoArchivoBase::Sano) return true;
    plataforma::RegistrarDetalleTecnico(QStringLiteral("RestaurarRespaldo"), nueva + QStringLiteral(": ") + detalle);
    if (falla) {
      *falla = {PasoArchivo::Prueba,
                estado == EstadoArchivoBase::Danado
                    ? QStringLiteral("La información del Back Up no pasó la comprobación de la base de datos.")
                    : MotivoBaseViva(estado, codigo)};
    }
    return false;
  };
  const bool preparada =
      recibido->Jet()
          ? TrasplantarFilas(recibido->Ruta(), nueva, falla) &&
                EstamparVersiones(nueva, antigua, versionPrograma, false, falla) && ProbarImagen(nueva, version, falla)
          : EstamparVersiones(nueva, antigua, versionPrograma, recibido->Propio(), falla) &&
                ProbarImagenCopiada(nueva, version, falla) && comoApertura();
  const bool segura = preparada && (!adelantada || adelantada->Terminar(VersionArchivo(viva), falla));
  const bool hecha = segura && GuardarBaseAnterior(falla) && RenombrarPaso(nueva, viva, falla);
  if (!hecha) {
    if (recibido->Jet()) BorrarArchivoTemporal(nueva);
    OlvidarBaseAnterior();
    return false;
  }
  // The gate's copy is the live database now (a Jet backup's copy stays the
  // gate's, and goes with it).
  if (!recibido->Jet()) recibido->Tomar();
  return true;
}
