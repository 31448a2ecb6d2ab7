#include "exportar/Salida.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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

Salida::Salida(const TextosSalida& textos) : textos_(textos) {
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Exportando...");
}

Salida::~Salida() { CerrarProgreso(); }

bool Salida::Abrir(const QString& rutaPlantilla) {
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
  Pulso(20);
  CargarSiHayConexion(CargarDatosEstablecimiento, "datos del establecimiento");
  CerrarProgreso();
  Pulso(20);
  CargarSiHayConexion(LeerDispensadorUsuario, "dispensador del usuario");
  CerrarProgreso();
  Pulso(20);
}

void Salida::Pulso(int cierre, bool conPaso) {
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  progreso.Cerrar();
  ProgresoMaximo = tamano_;
  ProgresoCierre = cierre;
  progreso.exec();
  if (conPaso) {
    ProgresoMaximo = 1;
    progreso.show();
  }
}

void Salida::CerrarProgreso() { FrmOtrPrg::Instancia().Cerrar(); }

bool Salida::Terminar(bool conProteccion) {
  if (conProteccion) {
    hoja_.Proteger(plataforma::ClaveReportesHoja());
    hoja_.PermitirAutofiltro(true);
  }
  Pulso(30, false);
  CerrarProgreso();

  if (hoja_.Fallida()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("exportar"),
                                        hoja_.NombrePlantilla() + QStringLiteral(": ") + hoja_.Falla());
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  const QString ruta = RutaNuevoReporte(hoja_.NombrePlantilla());
  QString motivo;
  if (!plataforma::EscribirXlsx(hoja_, ruta, &motivo)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("exportar"), ruta + QStringLiteral(": ") + motivo);
    // The writer is part of the program: a report that cannot be written
    // is a matter of its folder or disk, and the user is told which.
    MostrarError(textos_.noGuardado + QStringLiteral("\r\r") +
                 plataforma::TextoErrorEscritura(QFileInfo(ruta).absolutePath()));
    return false;
  }
  archivo_ = ruta;
  // The preview opens with or without a printer (a PDF is always
  // possible); the printer message waits for a print on paper.
  return plataforma::MostrarVistaPreliminar(hoja_, QFileInfo(ruta).fileName(), ruta, textos_.sinImpresora);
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
