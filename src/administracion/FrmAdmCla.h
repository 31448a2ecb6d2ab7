#pragma once
// The classifications window (FrmAdmCla), one class for the eight keys
// "AdmClaSum" … "AdmClaPac" (a new classification of supplies, services,
// diagnoses or patients) and "AdmModClaSum" … "AdmModClaPac" (an existing
// one, chosen in the classifications pick list, which hands it back through
// ReceptorClasificacion). The user names the classification, searches rows of
// the kind and ticks them in VfxCla; each tick is written at once into the
// row's mark, and "&Aceptar" saves the marked rows as the members
// (Clasificaciones.h, one transaction).

#include <QString>

#include "interfaz/FilaBusqueda.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;
struct ClaseClasificacion;
struct ControlesRegistro;

class FrmAdmCla : public VentanaTrabajo, public ReceptorClasificacion, public ControlesBusqueda {
  Q_OBJECT

 public:
  explicit FrmAdmCla(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // The loaders: key 0 prepares a new classification (the texts ignored),
  // another key loads that classification with its name and abbreviation.
  void CargarSumunistros(long long id, const QString& nombre, const QString& siglas) override;
  void CargarPrestaciones(long long id, const QString& nombre, const QString& siglas) override;
  void CargarDiagnosticos(long long id, const QString& nombre, const QString& siglas) override;
  void CargarPacientes(long long id, const QString& nombre, const QString& siglas) override;

  // The key of the classification in the window (TxtNro).
  long long IdClasificacion = 0;

  QLabel* PicTit = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtSgs = nullptr;
  Grilla* VfxCla = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks and keys.
  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdBuscar_Click();
  void CboCol_Click();
  // A click on a row of the grid, or Space on it: the tick of the current row.
  void VfxCla_Click();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  ControlesRegistro Registro();
  QList<QWidget*> Campos() const;

  void Cargar(const ClaseClasificacion& clase, long long id, const QString& nombre, const QString& siglas);
  void TitularGrilla();
  // The kind's list into the grid (on the open connection).
  void Buscar(bool soloClasificados, bool buscar);
  // The mark column drawn as boxes.
  void DibujarMarcas();
  void LimpiarCampos();
  void Guardar();
  bool Validar();

  // The kind of the key the window was opened with; nullptr for another key.
  const ClaseClasificacion* clase_ = nullptr;
  // A loader ran since "&Nuevo" was pressed.
  bool cargado_ = false;
  FilaBusqueda* filaBusqueda_ = nullptr;
};
