#pragma once
// The windows of the exchange with the central server, by their keys: the
// balance synchronisation ("OtrSin"), the daily sending ("AdmHerEid" from the
// main menu, "AdmHerEnv" from the start-up dialogue) and the monthly sending
// ("AdmHerEim").

void RegistrarVentanasIntercambio();
