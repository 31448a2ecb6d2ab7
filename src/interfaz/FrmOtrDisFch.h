#pragma once
// "Próxima Revisión": the date on which the stock of a fixed-balance kit
// distribution must next be verified. The distribution viewer shows it
// modally when the review date it shows is today or already past; the dialog
// refuses today and earlier dates, asks for confirmation with the time left
// to the date, and hands the date to the viewer, which stores it.

#include "interfaz/DialogoEstado.h"
#include "interfaz/EventosControl.h"

class QDateEdit;
class QPushButton;

// What the dialog asks of the window that shows it: store the new review
// date (dd/mm/yyyy). A failure is thrown as ErrorBaseDatos.
class ReceptorFechaRevision {
 public:
  virtual ~ReceptorFechaRevision() = default;
  virtual void ModificarFechaRevision(const QString& fecha) = 0;
};

class FrmOtrDisFch : public DialogoEstado {
  Q_OBJECT

 public:
  // `receptor` stores the date; `padre` is the window the dialog centres on
  // (normally the receptor itself).
  explicit FrmOtrDisFch(ReceptorFechaRevision& receptor, QWidget* padre = nullptr);

  QDateEdit* DtpRev = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

 public slots:
  void Aceptar();

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  ReceptorFechaRevision& receptor_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
