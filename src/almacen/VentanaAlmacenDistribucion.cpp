// The receipt loaded from a distribution file ("Archivo de Distribución" in
// the menu of "&Nuevo"): the file chosen, read and checked
// (ArchivoDistribucion.h), its lines matched to the selection and cleaned,
// and the receipt left in its editing look with the file's header, so that
// the user completes it and saves it as a typed one ("&Aceptar" checks every
// loaded line again). The lines dropped for matching nothing are named in a
// warning once the receipt is loaded.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "almacen/ArchivoDistribucion.h"
#include "almacen/GuardadoAlmacen.h"
#include "almacen/VentanaAlmacen.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Source P takes a programme; the file's programme is chosen only then.
constexpr int kFuenteConPrograma = 2;

}  // namespace

void VentanaAlmacen::CargarArchivoDistribucion() {
  setWindowTitle(QStringLiteral("Almacenamiento > Entradas (Archivo de Distribución)"));
  const QString ruta = plataforma::ElegirArchivoAbrir(this, QStringLiteral("Abrir Archivo de Distribución"),
                                                      QStringLiteral("Archivo de Distribución (*.dis)"));
  if (ruta.isEmpty()) return;

  // The facility's code the file must be meant for.
  const ResultadoBase uso = EnBaseLocal([&] { CargarDatosEstablecimiento(); }, MostrarDescripcionBase);
  if (!uso) return;

  const LecturaDistribucion lectura = LeerArchivoDistribucion(ruta, CodigoEstablecimiento);
  if (lectura.resultado != ResultadoDistribucion::Leido) {
    if (lectura.resultado == ResultadoDistribucion::OtroDestino)
      MostrarAdvertencia(lectura.mensaje);
    else
      MostrarError(lectura.mensaje);
    CmdAceptar->setEnabled(false);
    return;
  }

  TitularLineas();
  LlenarGrillaDistribucion(*Vfx, lectura.filas);
  if (lectura.filas.isEmpty()) MostrarInformacion(QStringLiteral("Noy hay suministros registrados."));
  LimpiarCajasFijas();
  LimpiarCabecera();
  LimpiarLinea();

  const auto leer = [&] {
    EmparejarPorCodigo(*Vfx);
    EmparejarPorNombre(*Vfx);
    clave_ = ObtenerNumeroDocumento(tipo_);
    CargarFuentesCombo(*CboFin, false);
    CargarProgramasCombo(*CboPrg, false);
  };
  const ResultadoBase emparejado = EnBaseLocal(leer, [&](const ErrorBaseDatos& e) {
    AspectoBloqueado();
    MostrarDescripcionBase(e);
  });
  if (emparejado.SinAbrir()) AspectoBloqueado();
  if (!emparejado) return;

  // The editing look of a new receipt, then the file's header over it (the
  // source's own rule decides the programme box).
  parte_ = 0;
  AspectoEdicion();

  const CabeceraDistribucion& cabecera = lectura.cabecera;
  TxtDoc->setText(QString::number(cabecera.documento));
  SeleccionarDatoCombo(*CboFin, cabecera.fuente);
  if (CboFin->currentIndex() >= 0) {
    HabilitarProgramaFuente(*CboFin, *CboPrg);
    if (cabecera.fuente == kFuenteConPrograma) SeleccionarDatoCombo(*CboPrg, cabecera.programa);
  }
  if (cabecera.observacion != QLatin1String("0")) TxtObs->setText(cabecera.observacion);

  // The lines that matched nothing are named before they go, so that the
  // receipt is not taken for the whole delivery.
  const QList<LineaDescartada> descartadas = LineasSinEmparejar(*Vfx, lectura.filas);
  DepurarLineasDistribucion(*Vfx);
  TxtTot->setText(SumarColumnaGrilla(*Vfx, ColumnaTotal()));
  // The first row is the chosen one, so that a blue row below it shows.
  if (Vfx->Rows() > 1) Vfx->SetRow(1);
  SeleccionarPrimeraFila(*Vfx);
  if (!descartadas.isEmpty()) MostrarAdvertencia(MensajeLineasDescartadas(descartadas));
  // The file names no supplier and no representative.
  CmdProveedor->setFocus();
}
