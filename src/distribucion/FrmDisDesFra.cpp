/*
 * The kit-lot document window set to the internal-consumption kind, under its own object name.
 */
#include "distribucion/FrmDisDesFra.h"

FrmDisDesFra::FrmDisDesFra(QWidget* padre)
    : VentanaLotesBotiquin(DocumentoLotes::ConsumoInterno, "FrmDisDesFra", padre) {}

QWidget* FrmDisDesFra::Abrir() { return AbrirVentanaUnica<FrmDisDesFra>(); }
