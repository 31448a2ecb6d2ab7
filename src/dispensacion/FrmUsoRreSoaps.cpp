// The R/R window's side of the imported prescriptions: the offer of the
// pending ones when "&Nuevo" starts a pharmacy R/R, and the take-over of the
// one chosen in their list into a new R/R (document number and kind, dates,
// the patient found, added or updated, the prescriber, the services or
// diagnoses, the prescribed supplies). The user then completes the lots and
// quantities and saves; the save deletes the prescription from the store.
// The reading and writing is in RecetaSoaps.h.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/DatosReceta.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "dispensacion/RecetaSoaps.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cd = columnas_diagnostico;
namespace cr = columnas_receta;

// The list of the pending imported prescriptions, reached through the
// window registry; it calls back ConfigurarRecetaSoaps or ConfigurarReceta.
const QString kListaPrescripciones = QStringLiteral("OtrLisSoa");

// The services or diagnoses grid's rows still without a key, by row.
QList<int> FilasSinClave(const Grilla& grilla) {
  QList<int> filas;
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    if (grilla.TextMatrix(fila, cd::kId) == QLatin1String("0")) filas << fila;
  }
  return filas;
}

}  // namespace

void FrmUsoRre::BuscarPrescripcionSoaps(int fuente, const QString& programa, bool& encontrada, QString* motivo) {
  encontrada = ContarPrescripcionesSoaps(fuente, programa, motivo) > 0;
}

bool FrmUsoRre::OfrecerPrescripcionesSoaps() {
  bool encontrada = false;
  QString motivo;
  BuscarPrescripcionSoaps(modo_.fuente, modo_.programa ? SiglasProgramaReceta : QStringLiteral("0"), encontrada,
                          &motivo);
  // A store that cannot be read is said: the R/R goes on blank, without the
  // imported prescriptions.
  if (!motivo.isEmpty()) MostrarAdvertencia(motivo);
  if (!encontrada) return false;
  // The list reads the key and the programme's acronym as it loads: the
  // R/R's own.
  OpcionActual = OpcionVentana;
  if (modo_.programa) NombrePrograma = SiglasProgramaReceta;
  AbrirVentanaModal(kListaPrescripciones);
  OpcionActual = OpcionVentana;
  return true;
}

void FrmUsoRre::ConfigurarRecetaSoaps(long long recId) {
  // The prescription is read and checked before anything changes: one that
  // cannot be taken over leaves a blank R/R, as the list's "&Cancelar" does,
  // and writes nothing.
  QString motivo;
  std::optional<RecetaSoaps> leida = LeerRecetaSoaps(recId, &motivo);
  if (!leida) {
    MostrarAdvertencia(motivo + QStringLiteral("\r\rNo se puede registrar el recetario/recibo desde esta "
                                               "prescripción."));
    ConfigurarReceta();
    return;
  }
  RecetaSoaps& receta = *leida;
  PacienteSoaps& paciente = receta.paciente;

  ConfigurarReceta();
  if (VentanaBloqueada) return;
  IdRecetaSoaps = recId;
  // The dates as imported; their rules run when the user changes them and
  // at the save.
  if (receta.atencion.isValid()) FijarFecha(DtpAte, receta.atencion);
  if (receta.alta.isValid()) FijarFecha(DtpAlt, receta.alta);
  for (const PrestacionSoaps& p : receta.prestaciones) {
    VfxDia->AddItem();
    const int fila = VfxDia->Rows() - 1;
    VfxDia->SetTextMatrix(fila, cd::kId, QStringLiteral("0"));
    VfxDia->SetTextMatrix(fila, cd::kCodigo, p.codigo);
    VfxDia->SetTextMatrix(fila, cd::kNombre, QStringLiteral("0"));
    VfxDia->SetTextMatrix(fila, cd::kNueva, p.nueva);
    VfxDia->SetTextMatrix(fila, cd::kRepetida, p.repetida);
    VfxDia->SetTextMatrix(fila, cd::kNumero, p.numero);
  }
  for (const SuministroSoaps& s : receta.suministros) {
    VfxSum->AddItem();
    const int fila = VfxSum->Rows() - 1;
    VfxSum->SetTextMatrix(fila, cr::kSuministro, QStringLiteral("0"));
    VfxSum->SetTextMatrix(fila, cr::kCodigo, s.codigo);
    VfxSum->SetTextMatrix(fila, cr::kRecetado, s.recetado);
  }

  std::optional<PrescriptorSoaps> prescriptor;
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        const PacienteEncontrado encontrado = BuscarPacienteSoaps(paciente);

        // Services where the key records them, else diagnoses; a code the
        // facility cannot resolve stays (service) or goes (diagnosis).
        const int programa = modo_.programa ? IdProgramaReceta : 0;
        const QList<int> filas = FilasSinClave(*VfxDia);
        QStringList codigos;
        for (int fila : filas) codigos << VfxDia->TextMatrix(fila, cd::kCodigo);
        const bool servicios =
            modo_.fuente == 1 || (modo_.fuente == 2 && ExistePrestacionProgramaCodigo(programa, false));
        const QList<PrestacionResuelta> resueltas = servicios
                                                        ? ResolverPrestacionesSoaps(codigos, modo_.fuente, programa)
                                                        : ResolverDiagnosticosSoaps(codigos, modo_.fuente, programa);
        for (int i = 0; i < filas.size(); ++i) {
          const PrestacionResuelta& r = resueltas.at(i);
          if (r.id == 0) {
            if (servicios) VfxDia->SetTextMatrix(filas.at(i), cd::kCodigo, QStringLiteral("0"));
            continue;
          }
          VfxDia->SetTextMatrix(filas.at(i), cd::kId, QString::number(r.id));
          VfxDia->SetTextMatrix(filas.at(i), cd::kNombre, r.nombre);
          VfxDia->SetTextMatrix(filas.at(i), cd::kTarifa, r.tarifa);
        }
        if (!servicios) QuitarDiagnosticosNoSeleccionados();

        if (VfxSum->Rows() > 1) CompletarSuministrosRelacionados();

        switch (encontrado.resultado) {
          case ResultadoPaciente::NoEncontrado:
            IdPaciente = RegistrarPacienteSoaps(paciente);
            EstadoPaciente = 1;
            break;
          case ResultadoPaciente::Actualizar:
            IdPaciente = encontrado.id;
            ActualizarPacienteSoaps(IdPaciente, paciente, OpcionesEstablecimiento[3] == 1);
            EstadoPaciente = 1;
            break;
          case ResultadoPaciente::SinCambios:
            IdPaciente = encontrado.id;
            EstadoPaciente = encontrado.estado;
            break;
        }
        prescriptor = BuscarPrescriptorSoaps(receta.prescriptor);
      },
      MostrarDescripcionBase);
  if (uso.Fallo()) {
    // Each write is whole or absent; the half-taken R/R gives way to a
    // blank one, and the prescription stays pending.
    ConfigurarReceta();
    return;
  }
  if (!uso) return;
  // A prescriber not found stays to be chosen from the list.
  if (prescriptor) CargarPrescriptor(prescriptor->id, prescriptor->nombre, prescriptor->estado);

  // The kind numbers the R/R. Then the imported dates pass the rules a
  // typed date passes (a date the rules refuse is said and replaced, as for
  // a typed one), so that no R/R is saved with dates the window would not
  // take; the patient's age is then worked out at the attention date kept.
  CboRre->setCurrentIndex(receta.tipo - 1);
  CboRre_Click();
  if (TipoElegido() == kRecetaInternacion) DtpAlt_Change();
  DtpAte_Change();

  CargarPaciente(IdPaciente,
                 paciente.nombre + QLatin1Char(' ') + paciente.paterno + QLatin1Char(' ') + paciente.materno,
                 paciente.sexo, paciente.nacimiento, EstadoPaciente);
  TxtDia->setText(QString::number(VfxDia->Rows() - 1));
  DibujarCasillasGrilla(*VfxDia, cd::kNueva);
  DibujarCasillasGrilla(*VfxDia, cd::kRepetida);
  QuitarSuministrosNoSeleccionados();
  // The document number is the prescription's, in place of any automatic
  // one. The box keeps digits only, up to its length: a number it cannot
  // hold as it is (letters, signs, too long) is taken as the box holds it,
  // and the user is told which number the R/R carries. Blanks around the
  // number are no part of it.
  const QString numero = receta.documento.trimmed();
  TxtDoc->setText(numero);
  if (TxtDoc->text() != numero) {
    MostrarAdvertencia(
        QStringLiteral("El número de la prescripción importada (") + numero +
        QStringLiteral(") no puede registrarse tal como está: el Nº Doc. del recetario/recibo admite solo "
                       "dígitos, hasta %1.")
            .arg(TxtDoc->maxLength()) +
        QLatin1Char('\r') +
        (TxtDoc->text().isEmpty()
             ? QStringLiteral("El recetario/recibo queda sin Nº Doc.; regístrelo antes de guardar.")
             : QStringLiteral("El recetario/recibo llevará el Nº Doc. ") + TxtDoc->text() + QLatin1Char('.')));
  }
}

// Diagnoses the facility does not have active for the source and programme
// are dropped, from the last row up.
void FrmUsoRre::QuitarDiagnosticosNoSeleccionados() {
  for (int fila = VfxDia->Rows() - 1; fila >= 1; --fila) {
    if (VfxDia->TextMatrix(fila, cd::kNombre) != QLatin1String("0")) continue;
    if (VfxDia->Rows() == 2) {
      LimpiarGrilla(*VfxDia, true);
      ConfigurarGrillaDiagnosticos();
    } else {
      VfxDia->RemoveItem(fila);
    }
  }
}
