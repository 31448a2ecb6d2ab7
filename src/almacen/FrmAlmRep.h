#pragma once
// "Almacenamiento > Reportes": the viewer of one saved receipt ("AlmRepEnt"),
// positive adjustment ("AlmRepPos"), negative adjustment ("AlmRepNeg") or
// community kit's write-off ("DisRepNeg", which prints as a negative
// adjustment). Built on the document viewer frame: what is its own here is
// the header rows its three load methods write, the lot lines of the
// document and their search (DocumentoMovimiento.h), and the print on the
// stock documents' templates.
//
// The document list of the kind (FrmOtrLisAlm) hands a document over
// through the load methods; so does F5 of the receipt and adjustment
// windows right after a save (MostrarDocumentoAlmacen), which marks the
// hand-over and gets its own key back when the viewer closes.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaVisorDocumentos.h"
#include "almacen/CargaAlmacen.h"

class FrmAlmRep : public VentanaVisorDocumentos, public CargaAlmacen {
  Q_OBJECT

 public:
  explicit FrmAlmRep(QWidget* padre = nullptr);
  // The window of the four keys: a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();

  void CargarEntrada(long long id, const QString& documento, const QString& financiamiento, const QString& programa,
                     const QString& proveedor, const QString& representante, const QString& fecha,
                     long long idObservacion) override;
  void CargarPositivo(long long id, const QString& documento, const QString& financiamiento, const QString& programa,
                      const QString& tipoAjuste, const QString& proveedor, const QString& representante,
                      const QString& fecha, long long idObservacion) override;
  void CargarNegativo(long long id, const QString& documento, const QString& financiamiento, const QString& programa,
                      const QString& tipoAjuste, const QString& receptor, const QString& representante,
                      const QString& fecha, long long idObservacion) override;

  // The document shown (EntId, PosId or NegId) and the bound values of
  // ConsultaLineas.
  long long Documento() const { return documento_; }
  QVariantList ValoresLineas;

 protected:
  void TitularLineas() override;
  void BuscarLineas() override;
  void ExportarDocumento() override;
  void OlvidarDocumento() override;

 private:
  // The lines of the document shown, narrowed by the search row when asked,
  // on the connection the caller opened; the total follows them.
  void ConsultarLineasDocumento(bool busqueda);
  // The document's number, key and header rows (label, value), its
  // observation and lines, and the shown look.
  void MostrarCabecera(long long id, const QString& documento, const QList<QPair<QString, QString>>& filas,
                       long long idObservacion);

  long long documento_ = 0;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
