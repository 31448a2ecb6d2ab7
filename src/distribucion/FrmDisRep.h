#pragma once
// "Distribución > Reportes": the distribution viewer. It shows one saved
// distribution document, read-only, searches its lines and prints it, under
// three keys: a distribution to a kit by lot ("DisRepDsv"), a fixed-balance
// list ("DisRepDsf") and a discharge of a kit's internal consumption
// ("DisRepFra"). Built on the document viewer frame: what is its own here is
// the header rows the load methods write, the two line layouts and their
// queries (DetalleDistribucion.h), the searchable columns, the totals and
// the print with the header layouts of the three report keys.
//
// A fixed-balance list's revision date is announced each time the list is
// shown (today, overdue, or the time left); a date due or past offers the
// date dialog, whose new date the viewer stores (FechaRevision.h).

#include <QString>
#include <QVariantList>

#include "distribucion/DetalleDistribucion.h"
#include "distribucion/FrmDisRepCarga.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrDisFch.h"
#include "interfaz/VentanaVisorDocumentos.h"

class FrmDisRep : public VentanaVisorDocumentos, public CargaDistribucion, public ReceptorFechaRevision {
  Q_OBJECT

 public:
  explicit FrmDisRep(QWidget* padre = nullptr);
  // The window of the three keys: a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();

  void CargarDistribucionVariable(long long id, const QString& documento, const QString& financiamiento,
                                  const QString& programa, const QString& botiquin, const QString& representante,
                                  const QString& fecha, long long idObservacion) override;
  void CargarDistribucionFija(long long id, const QString& documento, const QString& financiamiento,
                              const QString& programa, const QString& botiquin, const QString& representante,
                              const QString& fechaRevision, const QString& fecha, const QString& observacion) override;
  void CargarFraccionables(long long id, const QString& documento, const QString& financiamiento,
                           const QString& programa, const QString& botiquin, const QString& representante,
                           const QString& fecha, long long idObservacion) override;
  // The date dialog's new revision date (dd/mm/yyyy): stored in the list
  // shown and written into the header. A failure is thrown as
  // ErrorBaseDatos, which the dialog reports.
  void ModificarFechaRevision(const QString& fecha) override;

  // The document shown: its kind and key (BotId, DisId or SalId).
  distribucion::ClaseDistribucion Clase() const { return clase_; }
  long long Documento() const { return documento_; }
  // The bound values of ConsultaLineas.
  QVariantList ValoresLineas;

 protected:
  void TitularLineas() override;
  void BuscarLineas() override;
  void ExportarDocumento() override;
  void OlvidarDocumento() override;

 private:
  // The first steps of every kind: the kind, the key and number, the
  // header rows from the source to the date (`fechaRevision` before the date
  // when given).
  void IniciarDocumento(distribucion::ClaseDistribucion clase, long long id, const QString& documento,
                        const QString& financiamiento, const QString& programa, const QString& botiquin,
                        const QString& representante, const QString* fechaRevision, const QString& fecha);
  void CargarDocumentoLotes(distribucion::ClaseDistribucion clase, long long id, const QString& documento,
                            const QString& financiamiento, const QString& programa, const QString& botiquin,
                            const QString& representante, const QString& fecha, long long idObservacion);
  // The lines of the document shown, narrowed by the search row when asked,
  // on the connection the caller opened; the total follows them.
  void CargarDetalle(bool busqueda);
  void TitularDetalleLotes();
  void TitularDetalleFijo();
  // The announcement of the list's revision date, and the date dialog when
  // it is due or past.
  void VerificarFechaRevision();

  distribucion::ClaseDistribucion clase_ = distribucion::ClaseDistribucion::Variable;
  long long documento_ = 0;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
