/*
 * Builds the facility and the spy window that the usage report tests run against. Preparar writes
 * programmes, prescribers, services, diagnoses, patients, eleven output documents with their
 * service or diagnosis lines, and stock receipts and adjustments. It does so through small helpers
 * that turn a short argument list into one or two InsertarFila calls. EspiarVentana registers a
 * window factory that records what a report handed it and returns a dialog that closes itself.
 * EntornoReporte::Iniciar and Terminar set up and tear down the environment, window registry,
 * print views and connection around each test.
 */
#include "dispensacion/ApoyoReportesUso.h"

#include <QDialog>
#include <QTimer>

#include "exportar/ApoyoExportar.h"
#include "datos/Conexion.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/VistaHoja.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace prueba_uso {

namespace {

// Each service is written twice under the same code, source and programme: to TblPrestaciones,
// which alone carries the tariff (PreCos), and to TblPrestacion, which carries the explicit PreId
// that the document lines reference.
void Servicio(int preId, const QString& codigo, int fin, int prg, const QString& nombre, const QString& costo) {
  InsertarFila(
      "TblPrestaciones",
      {{"PreCod", codigo}, {"FinId", fin}, {"PrgId", prg}, {"PreNom", nombre}, {"PreCos", costo}, {"PreSts", 1}});
  InsertarFila("TblPrestacion", {{"PreId", preId},
                                 {"PreCod", codigo},
                                 {"PreNom", nombre},
                                 {"FinId", fin},
                                 {"PrgId", prg},
                                 {"PreCla", 0},
                                 {"PreAct", 1}});
}

// The field order matters, because Preparar builds every Doc by position: document key, SalTip,
// R/R kind (SalRre), source, programme, patient, prescriber and age in years. Then come the
// registered, attended and discharged dates and the total as text.
struct Doc {
  int salId;
  int tip;
  int rre;
  int fin;
  int prg;
  int pac;
  int psr;
  int ano;
  const char* fch;
  const char* ate;
  const char* alt;
  const char* tot;
};

// The key is also the document number and the printed document "R-<key>". Every document gets
// dispenser 5 and a fixed 2 months and 3 days beside its age in years.
void Documento(const Doc& d) {
  InsertarFila("TblSalidas", {{"SalId", d.salId},
                              {"SalRre", d.rre},
                              {"SalNro", d.salId},
                              {"SalTip", d.tip},
                              {"FinId", d.fin},
                              {"PrgId", d.prg},
                              {"PacId", d.pac},
                              {"PsrId", d.psr},
                              {"DsrId", 5},
                              {"SalAno", d.ano},
                              {"SalMes", 2},
                              {"SalDia", 3},
                              {"SalTot", d.tot},
                              {"SalDoc", QStringLiteral("R-%1").arg(d.salId)},
                              {"SalFch", d.fch},
                              {"SalAte", d.ate},
                              {"SalAlt", d.alt}});
}

// RelNue is always 1 and RelRep is nro - 1, so a line counts nro attentions with one new. Document
// 3's three sputum tests, for example, store RelNro 3 and RelRep 2.
void Linea(const char* tabla, const char* columna, int salId, int id, int nro, const QString& costo) {
  InsertarFila(
      tabla, {{"SalId", salId}, {columna, id}, {"RelNue", 1}, {"RelRep", nro - 1}, {"RelNro", nro}, {"RelCos", costo}});
}
void LineaServicio(int salId, int preId, int nro, const QString& costo) {
  Linea("TblRelSalPre", "PreId", salId, preId, nro, costo);
}
void LineaDiagnostico(int salId, int diaId, int nro, const QString& costo) {
  Linea("TblRelSalDia", "DiaId", salId, diaId, nro, costo);
}

// `documento` names the key column (EntId, PosId or NegId) and `cantidad` the quantity column
// (MovEnt, MovPos or MovNeg), so one helper writes receipts and both kinds of adjustment. Supply
// and lot are always 1.
void Movimiento(const char* documento, int id, const char* cantidad, int n, const QString& costo, int fin, int prg,
                const char* fecha) {
  InsertarFila("TblMovimiento", {{"SelId", 1},
                                 {"FinId", fin},
                                 {"PrgId", prg},
                                 {documento, id},
                                 {cantidad, n},
                                 {"MovCos", costo},
                                 {"LotId", 1},
                                 {"MovFch", fecha}});
}

}  // namespace

void Preparar() {
  prueba::PrepararEstablecimiento();
  GestionActual = kAnio;
  // Dispenser 5 is the one every Documento writes, so it is made active here.
  ActualizarFilas("TblDispensadores", {{"DsrAct", 1}}, "DsrId = 5");
  InsertarFila("TblProgramas", {{"PrgId", kProgramaTb}, {"PrgNom", "Tuberculosis"}, {"PrgSgs", "TB"}, {"PrgAct", 1}});
  InsertarFila("TblProgramas", {{"PrgId", kProgramaMal}, {"PrgNom", "Malaria"}, {"PrgSgs", "MAL"}, {"PrgAct", 1}});
  InsertarFila("TblPrescriptores",
               {{"PsrId", 21}, {"PsrNom", "Carlos"}, {"PsrApe", "Mendez"}, {"PsrApm", "Ruiz"}, {"PsrAct", 1}});
  InsertarFila("TblPrescriptores",
               {{"PsrId", 22}, {"PsrNom", "Elena"}, {"PsrApe", "Vargas"}, {"PsrApm", "Lima"}, {"PsrAct", 1}});
  // Source S: a hemogram at 15.5 and a glucose test without tariff; the
  // programme TB's sputum test at 20.
  Servicio(1, "L01", 1, 0, "HEMOGRAMA", "15.5");
  // A tariff of "0" is how the glucose test is recorded without a tariff.
  Servicio(2, "L02", 1, 0, "GLUCOSA", "0");
  Servicio(3, "P01", 2, kProgramaTb, "BACILOSCOPIA", "20");
  // Diagnosis 4 belongs to source 2 and programme kProgramaMal, the source and programme that
  // documents 4 and 9 carry when they use it.
  InsertarFila("TblDiagnosticos", {{"DiaId", 4},
                                   {"DiaCod", "A15"},
                                   {"DiaNom", "TUBERCULOSIS PULMONAR"},
                                   {"DiaCos", "30"},
                                   {"DiaCla", 0},
                                   {"FinId", 2},
                                   {"PrgId", kProgramaMal},
                                   {"DiaAct", 1}});
  // Diagnosis 5 has an empty cost and source 3. Documents 7 and 8 use it, and only document 7
  // records a cost on its line.
  InsertarFila("TblDiagnosticos", {{"DiaId", 5},
                                   {"DiaCod", "Z00"},
                                   {"DiaNom", "CONTROL GENERAL"},
                                   {"DiaCos", ""},
                                   {"DiaCla", 0},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 11},
                                {"PacIde", "111"},
                                {"PacNom", "ANA"},
                                {"PacApe", "LOPEZ"},
                                {"PacApm", "ROCA"},
                                {"PacSex", "F"},
                                {"PacCla", 0},
                                {"PacAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 12},
                                {"PacIde", "112"},
                                {"PacNom", "JUAN"},
                                {"PacApe", "PEREZ"},
                                {"PacApm", "SOSA"},
                                {"PacSex", "M"},
                                {"PacCla", 0},
                                {"PacAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 13},
                                {"PacIde", "113"},
                                {"PacNom", "MARIA"},
                                {"PacApe", "ARCE"},
                                {"PacApm", "PAZ"},
                                {"PacSex", "F"},
                                {"PacCla", 0},
                                {"PacAct", 1}});

  // 1 R/R AMB of S (Ana, 30 years): 2 hemograms (supplies 8), 1 glucose
  //   (supplies 12.5); total 40.
  Documento({1, 1, 1, 1, 0, 11, 21, 30, "2026-03-05", "2026-03-05", "2026-03-05", "40"});
  LineaServicio(1, 1, 2, "8");
  LineaServicio(1, 2, 1, "12.5");
  // 2 R/R INT of S (Juan, 5), discharged in April: 1 hemogram; total 10.
  Documento({2, 2, 2, 1, 0, 12, 22, 5, "2026-03-10", "2026-03-09", "2026-04-02", "10"});
  LineaServicio(2, 1, 1, "0");
  // 3 R/R AMB of P, TB (Maria, 60): 3 sputum tests (supplies 6); total 5.
  Documento({3, 1, 1, 2, kProgramaTb, 13, 21, 60, "2026-03-12", "2026-03-12", "2026-03-12", "5"});
  LineaServicio(3, 3, 3, "6");
  // 4 R/R ODO of P, MAL (Ana, 31): 2 tuberculosis diagnoses (supplies 4).
  Documento({4, 1, 3, 2, kProgramaMal, 11, 22, 31, "2026-03-15", "2026-03-15", "2026-03-15", "0"});
  LineaDiagnostico(4, 4, 2, "4");
  // 5 laboratory of S (Juan, 5): 1 hemogram.
  Documento({5, 4, 6, 1, 0, 12, 21, 5, "2026-03-20", "2026-03-20", "2026-03-20", "0"});
  LineaServicio(5, 1, 1, "0");
  // 6 internal consumption of an INT document of S, no patient; total 7.25.
  Documento({6, 3, 2, 1, 0, 0, 0, 0, "2026-03-21", "2026-03-21", "2026-03-21", "7.25"});
  // 7 emergency transfer of V (Maria, 40): a control at 150 and a hemogram
  //   at 100, the costs recorded on the lines.
  Documento({7, 7, 9, 3, 0, 13, 22, 40, "2026-03-22", "2026-03-22", "2026-03-22", "0"});
  LineaDiagnostico(7, 5, 1, "150");
  LineaServicio(7, 1, 1, "100");
  // 8 R/R AMB of V (Juan, 0 years): 1 control; total 3.
  Documento({8, 1, 1, 3, 0, 12, 21, 0, "2026-03-25", "2026-03-25", "2026-03-25", "3"});
  LineaDiagnostico(8, 5, 1, "0");
  // 9 health promotion of P, MAL (Ana): 1 tuberculosis diagnosis.
  Documento({9, 8, 10, 2, kProgramaMal, 11, 21, 31, "2026-03-26", "2026-03-26", "2026-03-26", "0"});
  LineaDiagnostico(9, 4, 1, "0");
  // 10 R/R of the year before, discharged in March: out of every report.
  Documento({10, 1, 1, 1, 0, 11, 21, 30, "2025-12-30", "2025-12-30", "2026-03-02", "99"});
  LineaServicio(10, 1, 1, "0");
  // 11 R/R AMB of S dated in March, attended in February (Ana): 1 glucose;
  //   total 1000.
  Documento({11, 1, 1, 1, 0, 11, 22, 30, "2026-03-31", "2026-02-27", "2026-03-31", "1000"});
  LineaServicio(11, 2, 1, "0");

  // Receipt 1: 10 at 2.5 of S on 2 March, 4 at 1 of S and 2 at 3 of TB on
  // 3 March; receipt 2 in February. Positive adjustment 2: 5 at 2 of S on 4
  // March. Negative adjustment 3: 1 at 2.5 of S on 6 March.
  InsertarFila("TblEntradas", {{"EntId", 1}, {"EntDoc", "E-1"}});
  InsertarFila("TblEntradas", {{"EntId", 2}, {"EntDoc", "E-2"}});
  InsertarFila("TblPositivos", {{"PosId", 2}, {"PosDoc", "A-2"}});
  InsertarFila("TblNegativos", {{"NegId", 3}, {"NegTip", 1}});
  Movimiento("EntId", 1, "MovEnt", 10, "2.5", 1, 0, "2026-03-02");
  Movimiento("EntId", 1, "MovEnt", 4, "1", 1, 0, "2026-03-03");
  Movimiento("EntId", 1, "MovEnt", 2, "3", 2, kProgramaTb, "2026-03-03");
  Movimiento("EntId", 2, "MovEnt", 7, "1", 1, 0, "2026-02-10");
  Movimiento("PosId", 2, "MovPos", 5, "2", 1, 0, "2026-03-04");
  Movimiento("NegId", 3, "MovNeg", 1, "2.5", 1, 0, "2026-03-06");
}

// The factory runs when a window is opened, not at registration. It therefore copies
// ListaReferencia, IdRegistro and TextosReporte[0..6] as they stand at that moment. `visitas` is
// held as a pointer and must outlive the registration.
void EspiarVentana(const QString& clave, QList<Visita>* visitas) {
  RegistrarVentana(clave, [clave, visitas]() -> QWidget* {
    Visita v{clave, ListaReferencia, IdRegistro, {}};
    for (int i = 0; i < 7; ++i) v.textos << TextosReporte[size_t(i)];
    visitas->append(v);
    auto* dialogo = new QDialog;
    // The zero-delay timer, parented to the dialog, rejects it once control reaches the event
    // loop. A modal open of the spy therefore returns without input, and the timer does not fire
    // if the dialog is already deleted.
    QTimer::singleShot(0, dialogo, &QDialog::reject);
    return dialogo;
  });
}

// The fresh folder comes first, then the main window and an emptied registry with the dispensing
// windows. The visits list is cleared before the spy is registered, so only this test's opens are
// recorded. Leftover print views are cleared before the data are written and the connection
// closed.
void EntornoReporte::Iniciar(const QString& claveEspiada) {
  entorno.Iniciar();
  FijarVentanaPrincipal(&principal);
  OlvidarVentanas();
  RegistrarVentanasDispensacion();
  visitas.clear();
  EspiarVentana(claveEspiada, &visitas);
  plataforma::vistas::Limpiar();
  Preparar();
  CerrarConexion();
}

// `ventana` may be null when the window has already closed itself. The registry is emptied and the
// main window unset before the views are cleared, the connection closed and the environment ended
// last.
void EntornoReporte::Terminar(QWidget* ventana) {
  if (ventana) {
    ventana->hide();
    delete ventana;
  }
  OlvidarVentanas();
  FijarVentanaPrincipal(nullptr);
  plataforma::vistas::Limpiar();
  CerrarConexion();
  entorno.Terminar();
}

}  // namespace prueba_uso
