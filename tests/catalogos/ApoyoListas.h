#pragma once
// Support for the pick-list tests: a window that stands for every caller
// (it implements every receiver interface and writes down each call), a
// register window that hands a saved key back to its list, the facility's
// rows the lists search, and small drivers of a list's controls.

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "catalogos/FrmOtrLis.h"
#include "interfaz/ReceptoresLista.h"

namespace prueba_listas {

// Every call a list made to a caller, as "Metodo(arg|arg|…)".
QStringList& Llamadas();

// A caller window: each method writes its call down, then runs `alRecibir`
// (a caller may show the list again from inside its callback).
class VentanaLlamadora : public QWidget,
                         public ReceptorSuministro,
                         public ReceptorSuministroInventario,
                         public ReceptorSuministroKardex,
                         public ReceptorSuministrosCorreccion,
                         public ReceptorPrestacion,
                         public ReceptorPrestacionCosto,
                         public ReceptorPrescriptor,
                         public ReceptorPaciente,
                         public ReceptorPacienteTraslado,
                         public ReceptorPacientesCorreccion,
                         public ReceptorModificacion,
                         public ReceptorClasificacion {
 public:
  static inline std::function<void()> alRecibir;

  void CargarSuministro(long long id, const QString& c, const QString& d, const QString& k) override;
  void CargarSuministro(long long id, const QString& c, const QString& d) override;
  void CargarSuministro(long long id, const QString& c, const QString& n, const QString& f, const QString& k,
                        const QString& costo) override;
  void CargarSuministroOriginal(long long id, const QString& c, const QString& d, const QString& k) override;
  void CargarSuministroNuevo(long long id, const QString& c, const QString& d) override;
  void CargarPrestacion(long long id, const QString& c, const QString& n) override;
  void CargarPrestacion(long long id, const QString& c, const QString& n, const QString& k) override;
  void CargarPrescriptor(long long id, const QString& n, int e) override;
  void CargarPaciente(long long id, const QString& n, const QString& s, const QDate& f, int e) override;
  void CargarPaciente(long long id, const QString& n, const QString& s, const QString& a, const QString& o,
                      const QDate& f, int e) override;
  void CargarPacienteOriginal(long long id, const QString& d) override;
  void CargarPacienteDuplicado(long long id, const QString& d) override;
  void CargarSuministro(long long id) override;
  void CargarLote(long long id) override;
  void CargarDiagnostico(long long id) override;
  void CargarPrescriptor(long long id) override;
  void CargarPaciente(long long id) override;
  void CargarSumunistros(long long id, const QString& n, const QString& s) override;
  void CargarPrestaciones(long long id, const QString& n, const QString& s) override;
  void CargarDiagnosticos(long long id, const QString& n, const QString& s) override;
  void CargarPacientes(long long id, const QString& n, const QString& s) override;

 private:
  void Anotar(const QString& llamada);
};

// A register window: when it shows it "saves" the key `clave` (and writes
// down the OpcionMenu and IdRegistro it found), closes, and hands the key to
// its list.
class RegistroPrueba : public QDialog, public VentanaRegistroLista {
 public:
  static inline long long clave = 0;
  static inline QStringList abiertos;
  void FijarListaOrigen(ReceptorNuevoRegistro& lista) override { lista_ = &lista; }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  ReceptorNuevoRegistro* lista_ = nullptr;
};

// Registers a caller window under each key and opens it (the list finds it
// through the window registry).
void AbrirLlamadora(const QString& clave);

// The facility's rows the lists search: departments, professions,
// prescribers, patients, programmes, diagnoses, supplies with lots and
// ledger rows, classifications. Opens and closes the connection itself.
void LlenarDatos();

// Runs `accion` once the next modal showing has started (inside its event
// loop).
void AlMostrar(std::function<void()> accion);

// The list loaded under that name (fails when there is none).
FrmOtrLis* Lista(const QString& nombre);

// Types into a search box as a user would; "?" searches.
void Buscar(FrmOtrLis* lista, int columna, const QString& texto, const QStringList& tres = {});
// Focuses the grid on row `fila` (it counts as chosen), then "&Aceptar".
void ElegirFila(FrmOtrLis* lista, int fila);
void Aceptar(FrmOtrLis* lista, int fila);

}  // namespace prueba_listas
