#pragma once
// Test support of the lists of saved reports: the windows they hand the
// chosen report to (not all of them built yet) stood in for by one test
// window that records every call, registered under the keys those windows
// serve; statements run on the live database; a row chosen, a search made
// and a row deleted as a person does it; the checks of the empty list and
// of the texts.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QTest>
#include <QStringList>
#include <QWidget>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "informes/VisorInformes.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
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
                 int idPrograma) override {
    Anotar({"CargarImf", QString::number(id), QString::number(mes), nombreMes, fuente, QString::number(idFuente),
            QString::number(idPrograma)});
  }
  void CargarCpf(long long id, int trimestre, const QString& nombre, const QString& fuente, const QString& maximo,
                 const QString& minimo, int idFuente, int idPrograma) override {
    Anotar({"CargarCpf", QString::number(id), QString::number(trimestre), nombre, fuente, maximo, minimo,
            QString::number(idFuente), QString::number(idPrograma)});
  }
  void CargarControlSaldos(long long numero, const QString& nombreTipo, const QString& responsable,
                           const QString& representante, const QString& observacion, const QString& fecha,
                           int tipo) override {
    Anotar({"CargarControlSaldos", QString::number(numero), nombreTipo, responsable, representante, observacion, fecha,
            QString::number(tipo)});
  }
  void CargarProgramaciones(long long id, const QString& fuente, const QString& programa, const QString& periodo,
                            const QString& programados, const QString& clasificacion, const QString& fecha) override {
    Anotar({"CargarProgramaciones", QString::number(id), fuente, programa, periodo, programados, clasificacion, fecha});
  }
  void CargarCotizaciones(long long id, const QString& fuente, const QString& programa, const QString& fecha,
                          const QString& tipo, const QString& lista, const QString& solicitados,
                          const QString& clasificacion) override {
    Anotar(
        {"CargarCotizaciones", QString::number(id), fuente, programa, fecha, tipo, lista, solicitados, clasificacion});
  }

 private:
  static void Anotar(const QStringList& partes) { Llamadas() << partes.join(QLatin1Char('|')); }
};

// The receiving windows registered and opened under their keys, as the
// viewer, the balance-control report and the two procurement viewers are
// when their lists open.
inline void AbrirReceptores() {
  ReceptorPrueba::Llamadas().clear();
  for (const char* clave :
       {"DudRepImm", "DudRepRps", "DudRepCpt", "DudRepImf", "DudRepCpf", "AdmRepSal", "ProRepCon", "AdqRepCot"}) {
    RegistrarVentana(QString::fromLatin1(clave), [] { return new ReceptorPrueba; });
    AbrirVentana(QString::fromLatin1(clave))->hide();
  }
}

// The receiving windows closed and forgotten.
inline void CerrarReceptores() {
  for (const char* clave :
       {"DudRepImm", "DudRepRps", "DudRepCpt", "DudRepImf", "DudRepCpf", "AdmRepSal", "ProRepCon", "AdqRepCot"})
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

// The first row of the list showing now taken with Enter, and the list
// closed even should the row not be taken; false when no list shows.
inline bool TomarPrimeraFila() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* lista = qobject_cast<FrmOtrLis*>(w);
    if (!lista || !lista->isVisible()) continue;
    ElegirFila(lista, 1);
    QTest::keyClick(lista->VfxLis, Qt::Key_Return);
    lista->Descargar();
    return true;
  }
  return false;
}

// The keys of column 0, row after row.
inline QList<int> Claves(const FrmOtrLis* lista) {
  QList<int> claves;
  for (const QString& t : apoyo::ColumnaGrilla(*lista->VfxLis, 0)) claves << t.toInt();
  return claves;
}

// A search as a person makes it: the column chosen, its box or three boxes
// typed, "?" pressed.
inline void Buscar(FrmOtrLis* lista, const QString& columna, const QStringList& textos) {
  apoyo::Elegir(lista->CboCol, columna);
  if (lista->TxtBus->isVisibleTo(lista)) {
    apoyo::Reescribir(lista->TxtBus, textos.value(0));
  } else {
    QLineEdit* cajas[] = {lista->TxtBu1, lista->TxtBu2, lista->TxtBu3};
    for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], textos.value(i));
  }
  lista->CmdBuscar_Click();
}

// Delete on row `fila`, both questions answered Yes and the outcome's box
// taken.
inline void Suprimir(FrmOtrLis* lista, int fila) {
  ElegirFila(lista, fila);
  plataforma::respuestas::Si();
  plataforma::respuestas::Si();
  plataforma::respuestas::Aceptar();
  QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
}

// The empty list: every control but "&Cancelar" disabled.
inline void VerificarSoloCancelar(FrmOtrLis* lista) {
  for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->TxtBu1, lista->TxtBu2, lista->TxtBu3,
                                    lista->CmdBuscar, lista->VfxLis, lista->ChkBus, lista->CmdAceptar})
    QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
  QVERIFY(lista->CmdCancelar->isEnabled());
}

// Every text of the list fits its box, under each search column.
inline void VerificarTextosCaben(FrmOtrLis* lista) {
  for (int i = 0; i < lista->CboCol->count(); ++i) {
    lista->CboCol->setCurrentIndex(i);
    QApplication::processEvents();
    const auto cortados = apoyo::TextosCortados(lista);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(lista->objectName(), cortados)));
  }
}

}  // namespace prueba_informes
