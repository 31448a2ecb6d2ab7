#include "distribucion/FrmDisDsv.h"

FrmDisDsv::FrmDisDsv(QWidget* padre) : VentanaLotesBotiquin(DocumentoLotes::Distribucion, "FrmDisDsv", padre) {}

QWidget* FrmDisDsv::Abrir() { return AbrirVentanaUnica<FrmDisDsv>(); }
