#pragma once
// Test support of the lists of saved reports: the windows they hand the
// chosen report to (not all of them built yet) stood in for by one test
// window that records every call, registered under the keys those windows
// serve; statements run on the live database; a row chosen in the grid as
// a person chooses it.

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "informes/VisorInformes.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Grilla.h"

namespace prueba_informes {

// Every loader of the receiving windows, each call written as its name and
// its arguments joined by "|".
class ReceptorPrueba : public QWidget,
                       public VisorInformesGuardados,
                       public ReceptorControlSaldos,
                       public ReceptorProgramaciones,
                       public ReceptorCotizaciones {
 public:
  static QStringList& Llamadas() {
    static QStringList llamadas;
    return llamadas;
  }
  void CargarImm(long long id, int mes, const QString& nombreMes) override {
    Anotar({"CargarImm", QString::number(id), QString::number(mes), nombreMes});
  }
  void CargarRps(long long id, int mes, const QString& nombreMes) override {
    Anotar({"CargarRps", QString::number(id), QString::number(mes), nombreMes});
  }
  void CargarCpt(long long id, int trimestre, const QString& nombre, const QString& maximo,
                 const QString& minimo) override {
    Anotar({"CargarCpt", QString::number(id), QString::number(trimestre), nombre, maximo, minimo});
  }
  void CargarImf(long long id, int mes, const QString& nombreMes, const QString& fuente, int idFuente,
                 long long idPrograma) override {
    Anotar({"CargarImf", QString::number(id), QString::number(mes), nombreMes, fuente, QString::number(idFuente),
            QString::number(idPrograma)});
  }
  void CargarCpf(long long id, int trimestre, const QString& nombre, const QString& fuente, const QString& maximo,
                 const QString& minimo, int idFuente, long long idPrograma) override {
    Anotar({"CargarCpf", QString::number(id), QString::number(trimestre), nombre, fuente, maximo, minimo,
            QString::number(idFuente), QString::number(idPrograma)});
  }
  void CargarControlSaldos(long long numero, const QString& nombreTipo, const QString& responsable,
                           const QString& representante, const QString& observacion, const QString& fecha,
                           int tipo) override {
    Anotar({"CargarControlSaldos", QString::number(numero), nombreTipo, responsable, representante, observacion,
            fecha, QString::number(tipo)});
  }
  void CargarProgramaciones(long long id, const QString& fuente, const QString& programa, const QString& periodo,
                            const QString& programados, const QString& clasificacion,
                            const QString& fecha) override {
    Anotar({"CargarProgramaciones", QString::number(id), fuente, programa, periodo, programados, clasificacion,
            fecha});
  }
  void CargarCotizaciones(long long id, const QString& fuente, const QString& programa, const QString& fecha,
                          const QString& tipo, const QString& lista, const QString& solicitados,
                          const QString& clasificacion) override {
    Anotar({"CargarCotizaciones", QString::number(id), fuente, programa, fecha, tipo, lista, solicitados,
            clasificacion});
  }

 private:
  static void Anotar(const QStringList& partes) { Llamadas() << partes.join(QLatin1Char('|')); }
};

// The receiving windows registered and opened under their keys, as the
// viewer, the balance-control report and the two procurement viewers are
// when their lists open.
inline void AbrirReceptores() {
  ReceptorPrueba::Llamadas().clear();
  for (const char* clave : {"DudRepImm", "DudRepRps", "DudRepCpt", "DudRepImf", "DudRepCpf", "AdmRepSal",
                            "ProRepCon", "AdqRepCot"}) {
    RegistrarVentana(QString::fromLatin1(clave), [] { return new ReceptorPrueba; });
    AbrirVentana(QString::fromLatin1(clave))->hide();
  }
}

// The receiving windows closed and forgotten.
inline void CerrarReceptores() {
  for (const char* clave : {"DudRepImm", "DudRepRps", "DudRepCpt", "DudRepImf", "DudRepCpf", "AdmRepSal",
                            "ProRepCon", "AdqRepCot"})
    delete VentanaAbierta(QString::fromLatin1(clave));
  OlvidarVentanas();
}

inline void Ejecutar(const QStringList& sentencias) {
  QVERIFY(AbrirBaseLocal());
  for (const QString& sql : sentencias) EjecutarSql(sql);
  CerrarConexion();
}

// The grid focused and row `fila` chosen (grey), as a click on it does.
inline void ElegirFila(FrmOtrLis* lista, int fila) {
  lista->VfxLis->setFocus();
  QApplication::processEvents();
  lista->VfxLis->SetRow(fila);
  lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
}

}  // namespace prueba_informes
