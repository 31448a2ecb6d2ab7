#pragma once
// "Administración > Herramientas > Abrir Gestión <year>" and "... > Abrir
// Gestiones Cerradas": one window for the two keys "AdmHerGesAbr" and
// "AdmHerGesCer".
//
// Opening mode: "&Nuevo" asks the password again; AbrirGestion (called back
// by the password dialog) shows the open year with its counts and the year
// to open, and keeps the lots' balances at 31 December in the hidden grid
// VfxInv; "&Aceptar" checks the year's closing reports, asks, forces a
// backup, writes the restore copy and the closed year's file, and opens the
// next year (Gestiones.h).
//
// Closed-years mode: "&Nuevo" lists the closed years; a click shows whether
// the year's file is there; Delete, after two questions and the password,
// moves the file into the folder Seguridad (EliminarBaseDatos); Insert on a
// year whose file is missing rebuilds it from a backup; "&Aceptar" consults
// the chosen year in place of the live database (actualizacion/
// GestionCerrada.h).
//
// The window keeps its key, the year it prepared, the lots it read and the
// backup-saved flag of its own.

#include "administracion/Gestiones.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresContrasena.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmHerGes : public VentanaTrabajo, public ReceptorGestion {
  Q_OBJECT

 public:
  explicit FrmAdmHerGes(QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  QLabel* LblTex = nullptr;
  QLineEdit* TxtGes = nullptr;
  Grilla* VfxGes = nullptr;
  Grilla* VfxInv = nullptr;  // never shown
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The banner picture's path below the application folder.
  QString BannerVentana;
  // Set by the forced backup before an opening.
  bool BackUpGuardado() const { return backUpGuardado_; }

  // Called back by the password dialog: the preparation of the opening
  // ("AdmHerGesAbr") and the deletion of the chosen closed year's file
  // ("AdmHerGesCer").
  void AbrirGestion() override;
  void EliminarBaseDatos() override;

  // The grid's hint at a cell: the row's year over a data row, else the
  // hint of the column's heading.
  QString AyudaGrilla(int fila, int columna) const;

  // The working year of the file open on the shared connection.
  static void CargarGestionArchivo(int& gestion);

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();

 private:
  bool ModoApertura() const;
  void TitularGrillas();
  void CargarGestionesCerradas();
  void MostrarBloqueado();
  void MostrarCargado();
  void MostrarFilas(const QList<QStringList>& filas);
  void ClickGrilla();
  void TeclaGrilla(int tecla);
  bool FilaElegida() const;
  void ActualizarTextoGestion();
  // A stop of the opening: "&Aceptar" yellow with the focus.
  void Seguir();
  // The look after a year was opened or a closed year is consulted: locked,
  // the grid, "&Aceptar" and "&Nuevo" disabled; then "&Cancelar" yellow
  // with the focus.
  void MostrarTerminado();
  void SeguirConCancelar();
  void RecuperarBaseGestion();
  void ConsultarGestion();
  void AbrirNuevaGestion();
  bool PreguntarApertura();
  bool GuardarBackUpAntesAbrir();

  gestiones::PreparacionGestion preparacion_;
  bool backUpGuardado_ = false;

  FinReaccionesVentana finReacciones_{this};
};
