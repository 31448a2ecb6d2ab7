/*
 * Test helpers that drive a kit lot window the way a person would. Catalogo seeds the shared
 * catalogue rows on the open connection. Nuevo and Suministro set the global OpcionActual before
 * acting on the window. Suministro passes the same codes, descriptions and costs that Catalogo
 * writes. Teclear builds on Suministro to pick a lot and type a quantity.
 */
#include "ApoyoLotesBotiquin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/VentanaLotesBotiquin.h"

namespace apoyo::lotes_botiquin {

void Catalogo() {
  // The costs stay text ("2.50", "0.50"), the same strings Suministro hands to CargarSuministro.
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "2.50"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 2},
                                {"SelCod", "I0002"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "5 ml"},
                                {"SelCos", "0.50"},
                                {"SelAct", 1}});
  InsertarFila(
      "TblRepresentantes",
      {{"RepId", 5}, {"RepNom", "ANA"}, {"RepApe", "ROJAS"}, {"RepApm", "VACA"}, {"RepSts", 1}, {"RepAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 3}, {"BqsNom", "BOTIQUIN BAJO"}, {"BqsAct", 1}});
}

void Nuevo(VentanaLotesBotiquin* v) {
  OpcionActual = "Mdi";
  v->CmdNuevo->click();
}

void Suministro(VentanaLotesBotiquin* v, int sel) {
  // Set back to the window's own key, since Nuevo or a test may have left another value.
  OpcionActual = v->OpcionVentana;
  // Any value other than 1 falls through to supply 2.
  if (sel == 1)
    v->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
  else
    v->CargarSuministro(2, "I0002", "JERINGA, UNIDAD, 5 ml", "0.50");
}

void Teclear(VentanaLotesBotiquin* v, int sel, const QString& lote, const QString& cantidad) {
  Suministro(v, sel);
  // The lot is chosen only when it differs from the lot already shown.
  if (v->CboLot->currentText() != lote) ElegirActivando(v->CboLot, lote);
  Reescribir(v->TxtCnt, cantidad);
}

}  // namespace apoyo::lotes_botiquin
