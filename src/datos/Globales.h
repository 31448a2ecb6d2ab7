#pragma once
// The shared values of the whole system, kept together in one place.
// Each is read and written by the routines and windows that the comments name;
// the next call of a routine that hands back its result here overwrites it.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

// ---- The shared connection -------------------------------------------------

// The one shared connection: every opening replaces it with a new one.
inline QSqlDatabase ConexionActiva;
// What the shared connection holds: "" before the first opening,
// "Servidor Local", "Servidor Central" or "Ninguna".
inline QString ServidorActual;
// The database password, read from the settings by every opening of a file
// that the system did not write itself. Never shown or logged.
inline QString ClaveBaseDatos;
// Closed-year mode: the closed year's file (relative to the application
// folder) is opened in place of the live database until the next login.
inline bool GestionesCerradas = false;
inline QString ArchivoGestion;
// Reports mode: entered with the reports credentials; only reports and
// queries, nothing that writes. Cleared by a user's login.
inline bool ModoReportes = false;
// Exits counted by CerrarSistema.
inline int IntentosCierre = 0;

// ---- Results handed back by the shared queries --------------------------------

inline int NumeroRegistros = 0;
inline long long UltimoId = 0;

// ---- Window keys and values handed between windows ------------------------------

inline QString OpcionActual;
inline long long IdRegistro = 0;
// True while an entry window hands its just-saved document to its viewer
// (F5 in the saved look), or a report window opens a saved report in the
// viewer of saved reports; the viewer clears it when it closes, and the
// document lists clear it at the end of their opening.
inline bool CargandoRegistro = false;
// The financing source (1 S, 2 P, 3 V) that a document window hands to the
// pick lists before it opens one; with source P, IdPrograma (below) names
// the programme. The service selection dialog reads both and writes neither.
inline int IdFinanciamiento = 0;
// The community kit chosen in the kit chooser (0 = none: the caller sets 0
// before it opens the chooser, which writes both only on a valid choice).
inline int BotiquinSeleccionado = 0;
inline QString NombreBotiquin;
// What the read-only document list behind a report cell shows: the list
// ("ListaEntradasPorSuministroMes", "ListaPacientesPorPrestacionMes", …)
// and the month (1 to 12) of the working year; the supply or service goes in
// IdRegistro, the source in IdFinanciamiento, the programme in IdPrograma.
inline QString ListaReferencia;
inline int MesParametro = 0;

// ---- The user and the system ------------------------------------------------------

inline QString NombreUsuario;
inline long long UsuarioActual = 0;
inline int OpcionBusqueda = 0;
inline int OpcionRelacion = 0;
inline int OpcionDispensador = 0;
inline int OpcionVencimiento = 0;
inline int OpcionDisponible = 0;
inline int OpcionSaldo = 0;
inline int OpcionCosto = 0;
inline std::array<QString, 6> TeclasFavoritas;
inline int VersionDatos = 0;
inline int NivelRestriccion = 0;

// ---- Health programmes with services of their own ---------------------------------

// Whether an active programme of the kind that carries its own services
// exists; refreshed by VerificarProgramaServicios, read by the main menu.
inline bool ExisteProgramaServicios = false;

// ---- The facility (CargarDatosEstablecimiento) ------------------------------------

inline QString CodigoEstablecimiento;
inline QString DepartamentoEstablecimiento;
inline QString RedEstablecimiento;
inline QString MunicipioEstablecimiento;
inline QString ClaseEstablecimiento;
inline QString NombreEstablecimiento;
inline QString DireccionEstablecimiento;
inline QString TelefonoEstablecimiento;
// Also carries the sub-key of three pick lists (written by those windows).
inline QString TipoEstablecimiento;
inline QString NivelEstablecimiento;
// Stock limits in months, as stored ("4.5", "1.5").
inline QString NivelMaximoStock;
inline QString NivelMinimoStock;
// Last use of the system (AdmUlt); 01/01/2000 when the facility is not found.
inline QDateTime FechaUltimoUso;
// Last synchronisation with the central server (AdmHra) as "dd/mm/yyyy hh:mm:ss".
inline QString HoraUltimoUso;
// "first names paternal maternal" of the facility's responsible person.
inline QString NombreResponsable;
// The five facility settings AdmCt1..AdmCt5 in entries 1 to 5 (entry 0 unused),
// each 0 or 1: 1 automatic R/R numbering, 2 stock and expiry alerts,
// 3 overwrite a matched patient from an imported prescription, 4 kits'
// "Consumo Directo" mode, 5 central server in use.
inline std::array<int, 6> OpcionesEstablecimiento{};

// ---- The user's own dispenser record (LeerDispensadorUsuario) -----------------------

inline QString NombreDispensador;
// Status flag of the record last found (DsrSts and the like); 0 = incomplete data.
inline int EstadoEncontrado = 0;

// ---- Working year, financing sources, versions and installation token ---------------

// The year (GesNro) of the newest TblGestion row.
inline int GestionActual = 0;
// Names of the financing sources 1, 2 and 3.
inline QString FinanciamientoS;
inline QString FinanciamientoP;
inline QString FinanciamientoV;
// Program version stored in the facility row (AdmVSi); "0" in an older layout.
inline QString VersionSistema;
// The 27-character installation token; "00" while none has been generated.
inline QString TokenSistema;

// ---- Next keys, counts and periods -----------------------------------------------------

// Key of the observation just written; 0 after a save without observation.
inline long long UltimoIdObservacion = 0;
// The next TblRestriccion key (ObtenerUltimoIdRestriccion).
inline long long SiguienteIdRestriccion = 0;
// The last count of ContarProgramas.
inline int NumeroProgramas = 0;
// The period found by the last ObtenerPeriodoFechas.
inline QDate FechaInicioPeriodo;
inline QDate FechaFinPeriodo;

// ---- The national service last looked up (ObtenerDatosPrestacion) --------------------

// Its cost as text with "." as decimal point ("0" when the code was not found);
// its kind goes to EstadoEncontrado (above), 0 when not found.
inline QString CostoEncontrado = QStringLiteral("0");
// Its PreSbs number, kept by the R/R window in its services grid; 0 when not found.
inline int SbsPrestacion = 0;

// ---- Selection writers -----------------------------------------------------------------

// How many rows the last AgregarMedicamentosPrestacion / AgregarInsumosPrestacion added.
inline int NumeroAuxiliar = 0;

// ---- Stock balances and the information boxes -------------------------------------------

// The running balance (MovSdo) of the supply's last ledger row, read by
// ObtenerUltimoSaldoMovimiento; 0 when the supply has no ledger row.
inline int UltimoSaldo = 0;
// The numbers behind the colour of the information boxes, read by the
// indicator hints: 0 the balance shown by the code box; 1, 2, 3 the percentage
// by which the valued, unit and average cost exceed the national reference
// cost; 4 that reference cost; 5 the average monthly consumption ("0" when the
// supply has none); 6 the percentage above the maximum or below the minimum
// stock, or "Sin consumo, sin saldo."; 7 the lot-expiry risk percentage.
// Each slot keeps its text until a box routine writes it again.
inline std::array<QString, 8> TextosIndicador;

// ---- The supply whose card is printed ------------------------------------------------------

// Written by the stock card just before it prints (CostoEncontrado, above,
// carries its valued cost); the card's template prints them in its header.
inline QString CodigoSuministroReporte;
inline QString NombreSuministroReporte;
inline QString FormaSuministroReporte;
inline QString ConcentracionSuministroReporte;

// ---- Report texts --------------------------------------------------------------------------

// The texts a report window fills before printing (header cells, column
// titles). CalcularAniosMesesDias also leaves its years, months and days in
// entries 0, 1 and 2, where the windows read a patient's age.
inline std::array<QString, 30> TextosReporte;
// The title printed above a grid exported by F5: the caption of the grid's
// window, stored by ExportarGrillaExcel just before the export.
inline QString TituloReporte;

// ---- The progress window (FrmOtrPrg) -----------------------------------------------------

// Written by the long tasks before they show the progress window; the window
// itself lengthens the bar and raises the percentage, and clears the bar, the
// percentage and the close tick once the percentage has reached 100.
// The window's caption.
inline QString ProgresoTitulo;
// The bar: one "|" per step.
inline QString ProgresoDetalle;
// The percentage shown, one per step.
inline int ProgresoValor = 0;
// The size of the task, read when the window opens: 1 shows it static (one
// step, closed by the caller), any other value animates it and sets its pace.
inline int ProgresoMaximo = 0;
// The tick at which an animated window closes itself.
inline int ProgresoCierre = 0;

// ---- The computer the system runs on (Computadora) ----------------------------------------

// Whether the operating system's version is later than 5.1; set at login,
// read by the main window and the help window for their sizes.
inline bool WindowsReciente = false;
// The operating system's product name and the processor's name.
inline QString EquipoTexto1;
inline QString EquipoTexto2;

// ---- Popup menus (FrmOtrMnuVar, FrmOtrMnuFij) ----------------------------------------------

// What the variable popup menu loads: "Fondo" (status menu), "Grilla" (grid
// menu), "Boton" (pickers) or "BotonSimple" (service captions only). Set by
// the caller before it refers to one of the window's menus.
inline QString ContextoMenu;
// The grid menu's texts, filled by the grid's window before the menu and
// emptied by the menu's load: 0 rows, 1 columns, 3 number of legend colours
// as a word, 4–9 legend captions, 10 "Exportar", 11 "DobleClic", 12 number
// of double-click columns as a word, 13–16 column captions.
inline std::array<QString, 17> TextosMenu;
// The choice of the last popup menu: the item's number (0 when nothing was
// chosen) and its text code ("0" when nothing was chosen).
inline int CodigoMenu = 0;
inline QString OpcionMenu = QStringLiteral("0");
// The programme chosen in the programme picker (PrgId and PrgSgs); kept
// when the picker is dismissed.
inline int IdPrograma = 0;
inline QString NombrePrograma;

// ---- Search columns of the pick lists (reset at every login) ------------------------------

// The column each of the three pick lists searches by (prescriptions,
// diagnoses, selection); every login that enters sets them back to 1.
inline int ColumnaBusquedaPre = 1;
inline int ColumnaBusquedaDia = 1;
inline int ColumnaBusquedaSel = 1;
// The patients list's own column: 0 ("Paciente") when the program starts;
// the logins leave it as it is.
inline int ColumnaBusquedaPac = 0;
