#pragma once
// What the list of imported prescriptions (FrmOtrLisSoa) lists and deletes:
// the prescriptions of the outside prescription system waiting in the store
// bdPrescripcion.db for the R/R window that opened the list, by its key's
// financing source ("UsoRrs" 1, "UsoRrp" 2 with the programme acronym in
// NombrePrograma, "UsoRrv" 3), oldest import first, with no row limit.
//
// Everything here runs on the prescription store, never on the live
// database. The source and acronym are bound; "Nº Doc." matches the typed
// number exactly while the user searches on request (an empty box then
// finds nothing) and by its beginning while he searches as he types.

#include <QString>

#include "listas/PlantillaListas.h"

class Grilla;

namespace listas {

inline const QString kSoaSeguro = QStringLiteral("UsoRrs");
inline const QString kSoaPrograma = QStringLiteral("UsoRrp");
inline const QString kSoaVoluntario = QStringLiteral("UsoRrv");

// The grid's columns.
namespace columnas_soaps {
inline constexpr int kId = 0;
inline constexpr int kDocumento = 1;
inline constexpr int kTipo = 2;
inline constexpr int kOtroRegistro = 3;
inline constexpr int kFecha = 4;
inline constexpr int kPaciente = 5;
}  // namespace columnas_soaps

// The list FrmOtrLisSoa: its three modes, the key read from OpcionActual
// (NombrePrograma read at load for "UsoRrp"); any other key lists nothing.
// "&Aceptar" hands the prescription to the R/R window open under the key
// (ConfigurarRecetaSoaps), "&Cancelar" gives it a blank R/R
// (ConfigurarReceta); Delete removes a prescription. It leaves
// CargandoRegistro alone.
ListaDocumentos ListaPrescripcionesSoaps();

// The name of a prescription's type code ("1" AMB, "2" INT, "3" ODO, "4"
// ESP); any other text as it stands.
QString NombreTipoReceta(const QString& codigo);

// Replaces each data row's type code by its name.
void MostrarTiposReceta(Grilla& grilla);

// Deletes imported prescription `recId` (its services, supplies and the
// prescription; the patient row stays) in one transaction on the open
// prescription store. Throws ErrorBaseDatos, leaving it whole, on failure.
void EliminarPrescripcionSoaps(long long recId);

}  // namespace listas
