#include "exportar/Salida.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include "datos/AvisoAvance.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Ajustes.h"
#include "plataforma/HojaXlsx.h"
#include "plataforma/TextosError.h"
#include "plataforma/VistaHoja.h"

namespace exportar {

const QString kMensajeSinPrograma = QStringLiteral(
    "No se puede imprimir este reporte, por que su computadora no tiene instalado Microsoft Office Excel.");
const QString kMensajeSinImpresora =
    QStringLiteral("Debe establecer una impresora predeterminada para ver el reporte en vista preliminar.");
const QString kMensajeNoGuardado = QStringLiteral("No se pudo guardar el reporte en la carpeta Reportes.");

namespace {

// A load of the header data: only on an open shared connection; a failure
// leaves the shared values as they were.
template <typename Carga>
void CargarSiHayConexion(Carga carga, const char* nombre) {
  if (!ConexionActiva.isOpen()) return;
  try {
    carga();
  } catch (const ErrorBaseDatos& e) {
    plataforma::RegistrarDetalleTecnico(QLatin1String(nombre), e.DetalleTecnico());
  }
}

}  // namespace

const TextosSalida& TextosSalidaReporte() {
  static const TextosSalida textos{kMensajeSinPrograma, kMensajeSinImpresora, kMensajeNoGuardado};
  return textos;
}

const TextosSalida& TextosSalidaGrafica() {
  static const TextosSalida textos{
      QStringLiteral(
          "No se puede imprimir esta gráfica, por que su computadora no tiene instalado Microsoft Office Excel."),
      QStringLiteral("Debe establecer una impresora predeterminada para ver la gráfica en vista preliminar."),
      QStringLiteral("No se puede imprimir esta gráfica, no se pudo guardar en la carpeta Reportes.")};
  return textos;
}

Salida::Salida(const TextosSalida& textos) : textos_(textos) {}

Salida::~Salida() { CerrarProgreso(); }

bool Salida::Abrir(const QString& rutaPlantilla) {
  // The window is up from the first moment of the work, before the
  // template is read.
  MostrarProgreso();
  if (!hoja_.AbrirPlantilla(rutaPlantilla)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("exportar"), hoja_.Falla());
    CerrarProgreso();
    MostrarError(textos_.sinPrograma);
    return false;
  }
  // A refusal is remembered by the sheet and reported by Terminar.
  hoja_.Desproteger(plataforma::ClavePlantillasHoja());
  return true;
}

void Salida::CargarDatosCabecera() {
  Paso();
  CargarSiHayConexion(CargarDatosEstablecimiento, "datos del establecimiento");
  Paso();
  CargarSiHayConexion(LeerDispensadorUsuario, "dispensador del usuario");
  Paso();
}

void Salida::Paso() {
  if (progreso_) FrmOtrPrg::Instancia().Paso();
}

void Salida::CerrarProgreso() { progreso_.reset(); }

void Salida::MostrarProgreso() {
  if (!progreso_) progreso_ = std::make_unique<ProgresoArchivo>(QStringLiteral("Exportando..."));
}

bool Salida::Terminar(bool conProteccion) {
  if (conProteccion) {
    hoja_.Proteger(plataforma::ClaveReportesHoja());
    hoja_.PermitirAutofiltro(true);
  }
  if (hoja_.Fallida()) {
    CerrarProgreso();
    plataforma::RegistrarDetalleTecnico(QStringLiteral("exportar"),
                                        hoja_.NombrePlantilla() + QStringLiteral(": ") + hoja_.Falla());
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  Paso();
  const QString ruta = RutaNuevoReporte(hoja_.NombrePlantilla());
  QString motivo;
  if (!plataforma::EscribirXlsx(hoja_, ruta, &motivo, AvisarAvance)) {
    CerrarProgreso();
    plataforma::RegistrarDetalleTecnico(QStringLiteral("exportar"), ruta + QStringLiteral(": ") + motivo);
    // The writer is part of the program: a report that cannot be written
    // is a matter of its folder or disk, and the user is told which.
    MostrarError(textos_.noGuardado + QStringLiteral("\r\r") +
                 plataforma::TextoErrorEscritura(QFileInfo(ruta).absolutePath()));
    return false;
  }
  archivo_ = ruta;
  Paso();
  // The preview opens with or without a printer (a PDF is always
  // possible); the printer message waits for a print on paper. It draws
  // its pages as it opens, the progress window still up.
  const bool abierta =
      plataforma::MostrarVistaPreliminar(hoja_, QFileInfo(ruta).fileName(), ruta, textos_.sinImpresora, AvisarAvance);
  // The preview keeps the activation it took.
  if (progreso_) progreso_->Terminar(false);
  CerrarProgreso();
  return abierta;
}

QList<QVariantList> LeerFilasReporte(const QString& textoSql, const QVariantList& valores) {
  // A statement that works long before its first row steps the window
  // between its own steps, as every connection does (AvisarAvanceDesde).
  QSqlQuery consulta = EjecutarSql(textoSql, valores);
  QList<QVariantList> filas;
  const int campos = consulta.record().count();
  while (consulta.next()) {
    QVariantList fila;
    fila.reserve(campos);
    for (int i = 0; i < campos; ++i) fila.append(consulta.value(i));
    filas.append(fila);
    AvisarAvance();
  }
  return filas;
}

QString RutaNuevoReporte(const QString& nombrePlantilla) {
  const QString carpeta = plataforma::RutaAplicacion(QStringLiteral("Reportes"));
  QDir().mkpath(carpeta);
  const QString base = (nombrePlantilla.isEmpty() ? QStringLiteral("Reporte") : nombrePlantilla) + QLatin1Char('_') +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
  QString ruta = carpeta + QLatin1Char('/') + base + QStringLiteral(".xlsx");
  for (int n = 2; QFileInfo::exists(ruta); ++n) {
    ruta = carpeta + QLatin1Char('/') + base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".xlsx");
  }
  return ruta;
}

}  // namespace exportar
