#include "ApoyoListas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Grilla.h"

namespace prueba_listas {

// A function-local static, made on first use and shared by every caller window in the process;
// nothing here clears it, so a test empties it itself.
QStringList& Llamadas() {
  static QStringList llamadas;
  return llamadas;
}

void VentanaLlamadora::Anotar(const QString& llamada) {
  Llamadas() << llamada;
  if (alRecibir) {
    // The hook is copied before it runs, so a callback that replaces or clears alRecibir (for
    // instance by showing the list again) does not destroy the function while it is executing.
    auto accion = alRecibir;
    accion();
  }
}

namespace {
// Arguments are joined with '|', so CargarPrescriptor(7, "JUAN", 1) is written down as
// "CargarPrescriptor(7|JUAN|1)"; dates go in as dd/MM/yyyy, so 15 January 1990 reads "15/01/1990".
QString Args(const QStringList& partes) { return partes.join(QLatin1Char('|')); }
QString N(long long v) { return QString::number(v); }
QString F(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

void VentanaLlamadora::CargarSuministro(long long id, const QString& c, const QString& d, const QString& k) {
  Anotar(QStringLiteral("CargarSuministro(%1)").arg(Args({N(id), c, d, k})));
}
void VentanaLlamadora::CargarSuministro(long long id, const QString& c, const QString& d) {
  Anotar(QStringLiteral("CargarSuministro(%1)").arg(Args({N(id), c, d})));
}
void VentanaLlamadora::CargarSuministro(long long id, const QString& c, const QString& n, const QString& f,
                                        const QString& k, const QString& costo) {
  Anotar(QStringLiteral("CargarSuministro(%1)").arg(Args({N(id), c, n, f, k, costo})));
}
void VentanaLlamadora::CargarSuministroOriginal(long long id, const QString& c, const QString& d, const QString& k) {
  Anotar(QStringLiteral("CargarSuministroOriginal(%1)").arg(Args({N(id), c, d, k})));
}
void VentanaLlamadora::CargarSuministroNuevo(long long id, const QString& c, const QString& d) {
  Anotar(QStringLiteral("CargarSuministroNuevo(%1)").arg(Args({N(id), c, d})));
}
void VentanaLlamadora::CargarPrestacion(long long id, const QString& c, const QString& n) {
  Anotar(QStringLiteral("CargarPrestacion(%1)").arg(Args({N(id), c, n})));
}
void VentanaLlamadora::CargarPrestacion(long long id, const QString& c, const QString& n, const QString& k) {
  Anotar(QStringLiteral("CargarPrestacion(%1)").arg(Args({N(id), c, n, k})));
}
void VentanaLlamadora::CargarPrescriptor(long long id, const QString& n, int e) {
  Anotar(QStringLiteral("CargarPrescriptor(%1)").arg(Args({N(id), n, N(e)})));
}
void VentanaLlamadora::CargarPaciente(long long id, const QString& n, const QString& s, const QDate& f, int e) {
  Anotar(QStringLiteral("CargarPaciente(%1)").arg(Args({N(id), n, s, F(f), N(e)})));
}
void VentanaLlamadora::CargarPaciente(long long id, const QString& n, const QString& s, const QString& a,
                                      const QString& o, const QDate& f, int e) {
  Anotar(QStringLiteral("CargarPaciente(%1)").arg(Args({N(id), n, s, a, o, F(f), N(e)})));
}
void VentanaLlamadora::CargarPacienteOriginal(long long id, const QString& d) {
  Anotar(QStringLiteral("CargarPacienteOriginal(%1)").arg(Args({N(id), d})));
}
void VentanaLlamadora::CargarPacienteDuplicado(long long id, const QString& d) {
  Anotar(QStringLiteral("CargarPacienteDuplicado(%1)").arg(Args({N(id), d})));
}
void VentanaLlamadora::CargarSuministro(long long id) { Anotar(QStringLiteral("CargarSuministro(%1)").arg(id)); }
void VentanaLlamadora::CargarLote(long long id) { Anotar(QStringLiteral("CargarLote(%1)").arg(id)); }
void VentanaLlamadora::CargarDiagnostico(long long id) { Anotar(QStringLiteral("CargarDiagnostico(%1)").arg(id)); }
void VentanaLlamadora::CargarPrescriptor(long long id) { Anotar(QStringLiteral("CargarPrescriptor(%1)").arg(id)); }
void VentanaLlamadora::CargarPaciente(long long id) { Anotar(QStringLiteral("CargarPaciente(%1)").arg(id)); }
void VentanaLlamadora::CargarSumunistros(long long id, const QString& n, const QString& s) {
  Anotar(QStringLiteral("CargarSumunistros(%1)").arg(Args({N(id), n, s})));
}
void VentanaLlamadora::CargarPrestaciones(long long id, const QString& n, const QString& s) {
  Anotar(QStringLiteral("CargarPrestaciones(%1)").arg(Args({N(id), n, s})));
}
void VentanaLlamadora::CargarDiagnosticos(long long id, const QString& n, const QString& s) {
  Anotar(QStringLiteral("CargarDiagnosticos(%1)").arg(Args({N(id), n, s})));
}
void VentanaLlamadora::CargarPacientes(long long id, const QString& n, const QString& s) {
  Anotar(QStringLiteral("CargarPacientes(%1)").arg(Args({N(id), n, s})));
}

void RegistroPrueba::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  abiertos << QStringLiteral("%1 %2").arg(QString(OpcionMenu)).arg(IdRegistro);
  // Closing and handing back wait for the next event-loop pass, so a register shown with a modal
  // loop is already inside it when accept() ends that loop; clave is read at that moment, not at
  // showing, and a window with no list set only closes.
  QTimer::singleShot(0, this, [this] {
    accept();
    long long id = clave;
    if (lista_) lista_->CargarNuevoRegistro(id);
  });
}

void AbrirLlamadora(const QString& clave) {
  // The factory is registered before the opening, so AbrirVentana builds a VentanaLlamadora under
  // that key; a failed QVERIFY returns only from this helper, so the calling test must check
  // QTest::currentTestFailed() itself.
  RegistrarVentana(clave, [] { return new VentanaLlamadora; });
  QVERIFY(AbrirVentana(clave));
}

void LlenarDatos() {
  QVERIFY(AbrirBaseLocal());
  // Rows mix Act values 0 and 1; prescriber 4 and patient 4 name department '9', which no
  // department row holds; classification 3 has no member in TblClasificacion; the ledger gives
  // selection item 1 rows on lots 1 and 3, item 3 a row on lot 5, and lot 4 none.
  const QStringList sql{
      "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'LA PAZ', 'LPZ'), ('2', 'COCHABAMBA', "
      "'CBA')",
      "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'ENFERMERA')",
      "INSERT INTO TblPrescriptores (PsrId, PsrNom, PsrApe, PsrApm, PsrIde, DepCod, PrfId, PsrSts, PsrAct) VALUES "
      "(1, 'JUAN', 'PEREZ', 'LOPEZ', '111', '1', 1, 1, 1), (2, 'ANA', 'PEREZ', 'MAMANI', '222', '2', 2, 0, 1), "
      "(3, 'LUIS', 'ROJAS', 'VACA', '333', '1', 1, 1, 0), (4, 'SIN', 'DEPARTAMENTO', 'X', '444', '9', 1, 1, 1)",
      "INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacFch, "
      "PacSts, PacAct) VALUES "
      "(1, 'AF100', 'OT1', 'MARIA', 'QUISPE', 'MAMANI', 'F', '4455', '1', '1990-01-15', 1, 1), "
      "(2, 'AF200', 'OT12', 'JOSE', 'QUISPE', 'CHOQUE', 'M', '7788', '2', '1985-10-05', 0, 1), "
      "(3, 'AF300', 'OT123', 'ROSA', 'ALVAREZ', 'NINA', 'F', '9900', '1', '2001-11-19', 1, 0), "
      "(4, 'AF400', 'OT4', 'SIN', 'DEPARTAMENTO', 'X', 'M', '1', '9', '1999-01-01', 1, 1)",
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (110, 'TUBERCULOSIS', 'TB', 1, 1)",
      "INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct) VALUES "
      "(1, 'A00', 'COLERA', '10', 0, 1, 3, 0, 1), (2, 'A01', 'FIEBRE TIFOIDEA', '15.5', 0, 1, 3, 0, 1), "
      "(3, 'B20', 'VIH', '100', 0, 1, 2, 110, 1), (4, 'B21', 'SIDA', '0', 0, 1, 2, 110, 0), "
      "(5, 'C00', 'SIN FUENTE', '0', 0, 1, 0, 0, 0)",
      "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct) VALUES "
      "(1, 1, 'M001', 'PARACETAMOL', 'TABLETA', '500 MG', '0', 1), "
      "(2, 4, 'N001', 'JARABE X', 'FRASCO', '100 ML', '0', 1), "
      "(3, 1, 'M002', 'IBUPROFENO', 'TABLETA', '400 MG', '0', 0)",
      "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (1, 'L-A', '2027-03-15', '1', 1), "
      "(2, 'L-B', '2026-12-01', '1', 1), (3, 'L-C', '2027-01-10', '1', 0), (4, 'L-D', '2026-11-20', '1', 1), "
      "(5, 'L-E', '2026-10-01', '1', 1)",
      "INSERT INTO TblMovimiento (MovId, SelId, LotId, FinId, MovEnt, MovSdo, MovFch) VALUES "
      "(1, 1, 1, 1, 10, 10, '2026-01-01'), (2, 1, 1, 1, 5, 15, '2026-01-02'), (3, 2, 2, 1, 4, 4, '2026-01-02'), "
      "(4, 1, 3, 1, 4, 4, '2026-01-02'), (5, 3, 5, 1, 4, 4, '2026-01-02')",
      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANTIBIOTICOS', 'ATB'), "
      "(2, 4, 'CRONICOS', 'CRO'), (3, 1, 'VACIA', 'VAC'), (10, 1, 'ANALGESICOS', 'ANA')",
      "INSERT INTO TblClasificacion (ClaId, SelId, PacId) VALUES (1, 1, NULL), (1, 2, NULL), (2, NULL, 1), "
      "(10, 1, NULL)",
  };
  for (const QString& s : sql) EjecutarSql(s);
  CerrarConexion();
}

// A zero-delay single shot fires on the next pass of whatever event loop runs; called just before
// a modal exec(), that loop is the dialog's own, so the action can drive the window while exec()
// still waits.
void AlMostrar(std::function<void()> accion) { QTimer::singleShot(0, std::move(accion)); }

FrmOtrLis* Lista(const QString& nombre) {
  // It only warns when no list is loaded under that name and returns null, so the caller checks
  // the pointer before using it.
  FrmOtrLis* lista = FrmOtrLis::Cargada(nombre);
  if (!lista) qWarning("la lista %s no está cargada", qPrintable(nombre));
  return lista;
}

void Buscar(FrmOtrLis* lista, int columna, const QString& texto, const QStringList& tres) {
  // The column is chosen first and the box's visibility read afterwards, so the text goes to
  // whichever boxes the list shows for that column: either the single box, or the three boxes
  // filled from `tres`, where a missing entry gives an empty text and clears its box.
  lista->CboCol->setCurrentIndex(columna);
  if (lista->TxtBus->isVisibleTo(lista)) {
    apoyo::Reescribir(lista->TxtBus, texto);
  } else {
    QLineEdit* cajas[] = {lista->TxtBu1, lista->TxtBu2, lista->TxtBu3};
    for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], tres.value(i));
  }
  lista->CmdBuscar_Click();
}

void ElegirFila(FrmOtrLis* lista, int fila) {
  // Focus goes to the grid and pending events are delivered before the row moves, so the grid
  // takes the row change while focused; FijarSeleccion then marks that row as the chosen one.
  lista->VfxLis->setFocus();
  QApplication::processEvents();
  lista->VfxLis->SetRow(fila);
  lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
}

void Aceptar(FrmOtrLis* lista, int fila) {
  ElegirFila(lista, fila);
  // The button is clicked rather than its handler called, so a disabled button does nothing, just
  // as it would for a user.
  lista->CmdAceptar->click();
}

}  // namespace prueba_listas
