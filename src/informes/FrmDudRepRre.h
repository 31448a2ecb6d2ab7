#pragma once
// "Recetario/Recibo": the view of one recorded R/R, read-only, under the
// keys "DisRepRre" (distribution reports), "UsoRepRre" (rational use
// reports) and "DudRepRre" (national reports). "&Nuevo" opens the list of
// recorded R/R of the window's key (FrmOtrLisRre), whose "&Aceptar" hands
// the chosen document to CargarRecetarioDudRep; the R/R entry window hands
// the document it just saved the same way, with CargandoRegistro set: the
// window then keys itself "DudRepRre" and its next "&Cancelar" closes it
// and gives the caller's key back to OpcionActual.
//
// The window shows the header it was handed, reads the patient, the
// prescriber, the dispenser, the services (else the diagnoses) and the
// supply lines with the R/R readers shared with the document viewer
// (dispensacion/LecturaRecetario.h), colours the lots' expiry from the first
// day of the attention month, totals the lines and prints the document on
// its template. It writes nothing.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDudRepRre : public VentanaTrabajo, public ReceptorRecetario {
  Q_OBJECT

 public:
  explicit FrmDudRepRre(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // The load: the window's key from OpcionActual, caption, locked look.
  void Form_Load();
  void CargarRecetarioDudRep(long long salId, int numero, const QString& documento, const QString& fuente,
                             const QString& programa, const QString& registro, const QString& atencion,
                             const QString& alta, int finId, int prgId, int tipo, long long obsId) override;

  // The key held before a caller's visit, given back when it ends.
  QString ClaveRetorno;
  // The document shown, its source and programme.
  long long IdSalida = 0;
  int IdFuente = 0;
  int IdPrograma = 0;
  // The supplies statement: the grid's load and the printout's block.
  QString TextoSql;

  QLabel* PicTit = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtFin = nullptr;
  QLineEdit* TxtPrg = nullptr;
  QLineEdit* TxtFch = nullptr;
  QLineEdit* TxtAte = nullptr;
  QLineEdit* TxtAlt = nullptr;
  QLineEdit* TxtPac = nullptr;
  QLineEdit* TxtIde = nullptr;
  QLineEdit* TxtAfi = nullptr;
  QLineEdit* TxtOtr = nullptr;
  QLineEdit* TxtDom = nullptr;
  Grilla* VfxDia = nullptr;
  Grilla* VfxSum = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QLineEdit* TxtPsr = nullptr;
  QLineEdit* TxtDsr = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdNuevo_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();

  // The services grid's hint under the pointer: over a data row the name of
  // its service or diagnosis; over the title row the meaning of "N", "R"
  // and "Nro."; elsewhere the hint stays as it was.
  QString AyudaServicios(int fila, int columna) const;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  void TitularGrillas();
  void CargarLineas();
  QList<QLineEdit*> Cajas() const;

  // Opened by a caller (CargandoRegistro at the load): "&Cancelar" closes
  // at once and gives the key back.
  bool visitaLlamador_ = false;

  FinReaccionesVentana finReacciones_{this};
};
