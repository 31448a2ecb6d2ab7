/*
 * Holds the main window's whole menu tree as one constexpr table in menu order and answers lookups
 * over it. A shared index is built once, on first use. It maps entry names and window keys to
 * table positions, records each entry's parent from the level column, and flags the entries that
 * open a further level. Callers walk the rows through EntradasMenu and classify them with
 * EsSeparador, EsSubmenu and EsComando. The parent and sub-menu answers depend on the rows' order
 * and nesting, and EsSubmenu and EsComando also need the entry to be a row of this table.
 */
#include "shell/MenuArbol.h"

#include <QHash>
#include <array>

namespace {

// Columns: level, name, caption, shortcut, window key, serving window.
// Key names written inside some captions ("Ctrl+Shift+H", "Shift+D") are
// plain caption text: the main window's key strip serves them.
constexpr EntradaMenu kEntradas[] = {
    // ---- Selección
    {0, "MnuSel", "&Selección", "", "", ""},
    {1, "MnuSelMed", "Medicamentos", "", "", ""},
    {2, "MnuSelMedEse", "Listado Nacional", "", "SelMedEse", "FrmSelSum"},
    {2, "MnuSelMedNoe", "Fuera del Listado", "", "SelMedNoe", "FrmSelSum"},
    {1, "MnuSelIns", "Insumos", "", "", ""},
    {2, "MnuSelInsEse", "Listado Nacional", "", "SelInsEse", "FrmSelSum"},
    {2, "MnuSelInsNoe", "Fuera del Listado", "", "SelInsNoe", "FrmSelSum"},
    {1, "MnuSelRea", "Reactivos", "", "", ""},
    {2, "MnuSelReaEse", "Listado Nacional", "", "SelReaEse", "FrmSelSum"},
    {2, "MnuSelReaNoe", "Fuera del Listado", "", "SelReaNoe", "FrmSelSum"},
    {1, "MnuSelPre", "Servicios", "", "", ""},
    {2, "MnuSelPrePrs", "Servicios S", "", "SelPrePrs", "FrmSelPre"},
    {2, "MnuSelPrePrp", "Servicios P", "", "SelPrePrp", "FrmSelPre"},
    {1, "MnuSelPrg", "Programas de Salud", "", "SelPrg", "FrmSelPre"},
    {1, "MnuSelBqs", "Botiquines", "", "SelBqs", "FrmSelPre"},
    {1, "MnuSelLin1", "-", "", "", ""},
    {1, "MnuSelRep", "Reportes", "", "", ""},
    {2, "MnuSelRepSum", "Lista de Selección de Suministros", "", "SelRepSum", "FrmSelRep"},
    {2, "MnuSelRepPrs", "Lista de Selección de Servicios S", "", "SelRepPrs", "FrmSelRep"},
    {2, "MnuSelRepPrp", "Lista de Selección de Servicios P", "", "SelRepPrp", "FrmSelRep"},
    {2, "MnuSelRepPrg", "Lista de Selección de Programas de Salud", "", "SelRepPrg", "FrmSelRep"},
    {2, "MnuSelRepBqs", "Lista de Selección de Botiquines", "", "SelRepBqs", "FrmSelRep"},
    {1, "MnuSelGra", "Gráficas", "", "SelGra", "FrmSelGra"},

    // ---- Programación
    {0, "MnuPro", "&Programación", "", "", ""},
    {1, "MnuProCon", "Consumo Histórico", "Ctrl+H", "ProCon", "FrmProCon"},
    {1, "MnuProLin1", "-", "", "", ""},
    {1, "MnuProRep", "Reportes", "", "", ""},
    {2, "MnuProRepCon", "Consumo Histórico     Ctrl+Shift+H", "", "ProRepCon", "FrmProRep"},

    // ---- Adquisición
    {0, "MnuAdq", "Ad&quisición", "", "", ""},
    {1, "MnuAdqCot", "Solicitud de Cotización", "Ctrl+Q", "AdqCot", "FrmAdqCot"},
    {1, "MnuAdqLin", "-", "", "", ""},
    {1, "MnuAdqRep", "Reportes", "", "", ""},
    {2, "MnuAdqRepCot", "Solicitud de Cotización     Ctrl+Shift+Q", "", "AdqRepCot", "FrmAdqRep"},

    // ---- Almacenamiento
    {0, "MnuAlm", "&Almacenamiento", "", "", ""},
    {1, "MnuAlmEnt", "Entradas", "Ctrl+E", "AlmEnt", "FrmAlmEnt"},
    {1, "MnuAlmPos", "Ajustes Positivos", "Ctrl+O", "AlmPos", "FrmAlmPos"},
    {1, "MnuAlmNeg", "Ajustes Negativos", "Ctrl+N", "AlmNeg", "FrmAlmNeg"},
    {1, "MnuAlmIni", "Inventario Físico Inicial", "", "AlmIni", "FrmAlmIni"},
    {1, "MnuAlmLin1", "-", "", "", ""},
    {1, "MnuAlmRep", "Reportes", "", "", ""},
    {2, "MnuAlmRepEnt", "Entradas", "", "AlmRepEnt", "FrmAlmRep"},
    {2, "MnuAlmRepPos", "Ajustes Positivos", "", "AlmRepPos", "FrmAlmRep"},
    {2, "MnuAlmRepNeg", "Ajustes Negativos", "", "AlmRepNeg", "FrmAlmRep"},
    {2, "MnuAlmRepIni", "Inventario Físico Inicial", "", "AlmRepIni", "FrmAlmRe1"},
    {2, "MnuAlmRepLin1", "-", "", "", ""},
    {2, "MnuAlmRepGmo", "Gestión de Movimientos", "", "", ""},
    {3, "MnuAlmRepGmoEnt", "Entradas", "", "AlmRepGmoEnt", "FrmAlmRe1"},
    {3, "MnuAlmRepGmoPos", "Ajutes Positivos", "", "AlmRepGmoPos", "FrmAlmRe1"},
    {3, "MnuAlmRepGmoNeg", "Ajustes Negativos", "", "AlmRepGmoNeg", "FrmAlmRe1"},
    {3, "MnuAlmRepGmoCon", "Consumos", "", "AlmRepGmoCon", "FrmAlmRe1"},
    {2, "MnuAlmRepGco", "Gestión de Costos", "", "", ""},
    {3, "MnuAlmRepGcoEnt", "Entradas", "", "AlmRepGcoEnt", "FrmAlmRe1"},
    {3, "MnuAlmRepGcoPos", "Ajutes Positivos", "", "AlmRepGcoPos", "FrmAlmRe1"},
    {3, "MnuAlmRepGcoNeg", "Ajustes Negativos", "", "AlmRepGcoNeg", "FrmAlmRe1"},
    {3, "MnuAlmRepGcoCon", "Consumos", "", "AlmRepGcoCon", "FrmAlmRe1"},
    {2, "MnuAlmRepPmo", "Periodo de Movimientos", "", "", ""},
    {3, "MnuAlmRepPmoEnt", "Entradas", "", "AlmRepPmoEnt", "FrmAlmRe1"},
    {3, "MnuAlmRepPmoPos", "Ajutes Positivos", "", "AlmRepPmoPos", "FrmAlmRe1"},
    {3, "MnuAlmRepPmoNeg", "Ajustes Negativos", "", "AlmRepPmoNeg", "FrmAlmRe1"},
    {3, "MnuAlmRepPmoCon", "Consumos", "", "AlmRepPmoCon", "FrmAlmRe1"},
    {2, "MnuAlmRepLin2", "-", "", "", ""},
    {2, "MnuAlmRepSdo", "Saldos", "", "AlmRepSdo", "FrmAlmRe1"},
    {2, "MnuAlmRepLot", "Lotes", "", "AlmRepLot", "FrmAlmRe1"},
    {2, "MnuAlmRepCos", "Costos", "", "AlmRepCos", "FrmAlmRe1"},
    {2, "MnuAlmRepVid", "Vida Útil", "", "AlmRepVid", "FrmAlmRe1"},
    {2, "MnuAlmRepDis", "Disponibilidad", "", "AlmRepDis", "FrmAlmRe1"},
    {2, "MnuAlmRepInv", "Inventario Físico", "", "AlmRepInv", "FrmAlmRe1"},
    {2, "MnuAlmRepVen", "Fechas de Vencimiento", "", "AlmRepVen", "FrmAlmRepVen"},
    {2, "MnuAlmRepLin3", "-", "", "", ""},
    {2, "MnuAlmRepPro", "Proveedores", "", "AlmRepPro", "FrmAlmRe1"},
    {2, "MnuAlmRepRec", "Receptores", "", "AlmRepRec", "FrmAlmRe1"},
    {2, "MnuAlmRepRep", "Representantes", "", "AlmRepRep", "FrmAlmRe1"},
    {1, "MnuAlmGra", "Gráficas", "", "AlmGra", "FrmAlmGra"},

    // ---- Distribución
    {0, "MnuDis", "&Distribución", "", "", ""},
    {1, "MnuDisDsv", "Distribución Interna (Saldo Variable)", "Ctrl+D", "DisDsv", "FrmDisDsv"},
    {1, "MnuDisDsf", "Distribución Interna (Saldo Fijo)", "", "DisDsf", "FrmDisDsf"},
    {1, "MnuDisDes", "Descargos (Saldo Variable)", "", "", ""},
    {2, "MnuDisDesFra", "Consumo Interno                         Ctrl+F", "", "DisDesFra", "FrmDisDesFra"},
    {2, "MnuDisDesLin1", "-", "", "", ""},
    {2, "MnuDisDesRrs", "Recetario/Recibo (S)", "", "DisDesRrs", "FrmUsoRre"},
    {2, "MnuDisDesRrp", "Recatario/Recibo (P)", "", "DisDesRrp", "FrmUsoRre"},
    {2, "MnuDisDesRrv", "Recetario/Recibo (V)", "", "DisDesRrv", "FrmUsoRre"},
    {2, "MnuDisDesLin2", "-", "", "", ""},
    {2, "MnuDisDesNeg", "Ajustes Negativos", "", "DisDesNeg", "FrmAlmNeg"},
    {1, "MnuDisLin2", "-", "", "", ""},
    {1, "MnuDisRep", "Reportes", "", "", ""},
    {2, "MnuDisRepDsv", "Distribución I. (Saldo Variable)    Shift+D", "", "DisRepDsv", "FrmDisRep"},
    {2, "MnuDisRepDsf", "Distribución I. (Saldo Fijo)           Shift+I", "", "DisRepDsf", "FrmDisRep"},
    {2, "MnuDisRepFra", "Consumo Interno                        Shift+F", "", "DisRepFra", "FrmDisRep"},
    {2, "MnuDisRepRre", "Recetario/Recibo (R/R)               Shift+L", "", "DisRepRre", "FrmDudRepRre"},
    {2, "MnuDisRepNeg", "Ajustes Negativos                       Shift+N", "", "DisRepNeg", "FrmAlmRep"},
    {2, "MnuDisRepSal", "Saldos Distribución I. (SV)           Shift+S", "", "DisRepSdo", "FrmDisRe1"},
    {2, "MnuDisRepKar", "Kárdex Distribución I. (SV)          Shift+K", "", "DisRepKar", "FrmDudRepKar"},

    // ---- Uso Racional
    {0, "MnuUso", "&Uso Racional", "", "", ""},
    {1, "MnuUsoRrs", "Recetario/Recibo (S)", "Ctrl+S", "UsoRrs", "FrmUsoRre"},
    {1, "MnuUsoRrp", "Recetario/Recibo (P)", "Ctrl+P", "UsoRrp", "FrmUsoRre"},
    {1, "MnuUsoRrv", "Recetario/Recibo (V)", "Ctrl+X", "UsoRrv", "FrmUsoRre"},
    {1, "MnuUsoPre", "Servicios Complementarios", "", "", ""},
    {2, "MnuUsoPreLab", "Laboratorio", "", "UsoPreLab", "FrmUsoPre"},
    {2, "MnuUsoPreIma", "Imágenes y Gabinete", "", "UsoPreIma", "FrmUsoPre"},
    {2, "MnuUsoPreSer", "Banco de Sangre", "", "UsoPreSer", "FrmUsoPre"},
    {2, "MnuUsoPrePro", "Promoción de la Salud", "", "UsoPrePro", "FrmUsoPre"},
    {2, "MnuUsoPreTra", "Traslados de Emergencia", "", "UsoPreTra", "FrmUsoPreTra"},
    {1, "MnuUsoLin2", "-", "", "", ""},
    {1, "MnuUsoRep", "Reportes", "", "", ""},
    {2, "MnuUsoRepRre", "Recetario/Recibo (R/R)             Ctrl+Shift+L", "", "UsoRepRre", "FrmDudRepRre"},
    {2, "MnuUsoRepPdi", "Prescripción/Dispensación", "", "", ""},
    {3, "MnuUsoRepPdiPre", "Prestaciones", "", "UsoRepPdiPre", "FrmUsoRe1"},
    {3, "MnuUsoRepPdiDia", "Diagnósticos", "", "UsoRepPdiDia", "FrmUsoRe1"},
    {3, "MnuUsoRepPdiSum", "Suministros", "", "UsoRepPdiSum", "FrmUsoRe1"},
    {2, "MnuUsoRepPre", "Servicios Complementarios", "", "", ""},
    {3, "MnuUsoRepPreLab", "Laboratorio", "", "UsoRepPreLab", "FrmUsoRep"},
    {3, "MnuUsoRepPreIma", "Imágenes y Gabinete", "", "UsoRepPreIma", "FrmUsoRep"},
    {3, "MnuUsoRepPreSer", "Banco de Sangre", "", "UsoRepPreSer", "FrmUsoRep"},
    {3, "MnuUsoRepPrePro", "Promoción de la Salud", "", "UsoRepPrePro", "FrmUsoRep"},
    {3, "MnuUsoRepPreTra", "Traslados de Emergencia", "", "UsoRepPreTra", "FrmUsoRep"},
    {2, "MnuUsoRepLin1", "-", "", "", ""},
    {2, "MnuUsoRepRaa", "Reporte de Atenciones Agrupadas (RAA)", "Ctrl+J", "UsoRepRaa", "FrmUsoRepRaa"},
    {2, "MnuUsoRepRar", "Reporte de Atenciones Realizadas (RAR)", "Ctrl+Z", "UsoRepRar", "FrmUsoRepRar"},
    {2, "MnuUsoRepTra", "Reporte de Transacciones (RT)", "", "UsoRepTra", "FrmUsoRepTra"},
    {2, "MnuUsoRepLin2", "-", "", "", ""},
    {2, "MnuUsoRepGat", "Gestión de Atenciones", "", "", ""},
    {3, "MnuUsoRepGatPac", "Pacientes", "", "UsoRepGatPac", "FrmUsoRe1"},
    {3, "MnuUsoRepGatPsr", "Prescriptores", "", "UsoRepGatPsr", "FrmUsoRe1"},
    {3, "MnuUsoRepGatDsr", "Dispensadores", "", "UsoRepGatDsr", "FrmUsoRe1"},
    {3, "MnuUsoRepGatPre", "Prestaciones", "", "UsoRepGatPre", "FrmUsoRe1"},
    {3, "MnuUsoRepGatDia", "Diagnósticos", "", "UsoRepGatDia", "FrmUsoRe1"},
    {2, "MnuUsoRepGco", "Gestión de Costos", "", "", ""},
    {3, "MnuUsoRepGcoPac", "Pacientes", "", "UsoRepGcoPac", "FrmUsoRe1"},
    {3, "MnuUsoRepGcoPsr", "Prescriptores", "", "UsoRepGcoPsr", "FrmUsoRe1"},
    {3, "MnuUsoRepGcoDsr", "Dispensadores", "", "UsoRepGcoDsr", "FrmUsoRe1"},
    {2, "MnuUsoRepLin3", "-", "", "", ""},
    {2, "MnuUsoRepPac", "Lista de Pacientes", "", "UsoRepPac", "FrmUsoRe1"},
    {2, "MnuUsoRepDia", "Lista de Diagnósticos", "", "UsoRepDia", "FrmUsoRe1"},
    {2, "MnuUsoRepPsr", "Lista de Prescriptores", "", "UsoRepPsr", "FrmUsoRe1"},
    {2, "MnuUsoRepDsr", "Lista de Dispensadores", "", "UsoRepDsr", "FrmUsoRe1"},
    {1, "MnuUsoGra", "Gráficas", "", "UsoGra", "FrmUsoGra"},

    // ---- ZUZU
    {0, "MnuDud", "&ZUZU", "", "", ""},
    {1, "MnuDudImm", "Informe Mensual de Movimiento (IMM)", "Ctrl+M", "DudImm", "FrmDudImm"},
    {1, "MnuDudRps", "Reporte de Servicios Establecidos (REPES)", "Ctrl+Y", "DudRps", "FrmDudRps"},
    {1, "MnuDudCpt", "Consolidado de Pedido Trimestral (CPT)", "Ctrl+T", "DudCpt", "FrmDudCpt"},
    {1, "MnuDudLin3", "-", "", "", ""},
    {1, "MnuDudRep", "Reportes", "", "", ""},
    {2, "MnuDudRepKar", "Kárdex Valorado (KV)", "Ctrl+K", "DudRepKar", "FrmDudRepKar"},
    {2, "MnuDudRepRre", "Recetario/Recibo (R/R)", "Ctrl+L", "DudRepRre", "FrmDudRepRre"},
    {2, "MnuDudRepLin1", "-", "", "", ""},
    {2, "MnuDudRepImm", "Informe Mensual de Movimiento (IMM)", "Ctrl+I", "DudRepImm", "FrmDudRep"},
    {2, "MnuDudRepRps", "Reporte de Servicios Establecidos (REPES)", "Ctrl+R", "DudRepRps", "FrmDudRep"},
    {2, "MnuDudRepCpt", "Consolidado de Pedido Trimestral (CPT)", "Ctrl+C", "DudRepCpt", "FrmDudRep"},
    {2, "MnuDudRepLin2", "-", "", "", ""},
    {2, "MnuDudRepImf", "IMM por F. / Reposición (IMM-F)          Ctrl+Shift+I", "", "DudRepImf", "FrmDudRep"},
    {2, "MnuDudRepCpf", "CPT por F. / Reposición (CPT-F)          Ctrl+Shift+C", "", "DudRepCpf", "FrmDudRep"},
    {2, "MnuDudRepLin3", "-", "", "", ""},
    {2, "MnuDudRepMed", "Meses de Existencia Disponible (MED)", "", "DudRepMed", "FrmDudRepMed"},

    // ---- Administración
    {0, "MnuAdm", "Ad&ministración", "", "", ""},
    {1, "MnuAdmReg", "Registros", "", "", ""},
    {2, "MnuAdmRegAdm", "Administrativos", "", "AdmRegAdm", "FrmAdmRegAdm"},
    {2, "MnuAdmRegUsu", "Usuarios", "", "AdmRegUsu", "FrmAdmRegUsu"},
    {2, "MnuAdmRegLin1", "-", "", "", ""},
    {2, "MnuAdmRegPrg", "Programas de Salud", "", "AdmRegPrg", "FrmAdmRegPrg"},
    {2, "MnuAdmRegMed", "Medicamentos Fuera del Listado", "", "AdmRegMed", "FrmAdmRegMed"},
    {2, "MnuAdmRegIns", "Insumos Fuera del Listado", "", "AdmRegIns", "FrmAdmRegIns"},
    {2, "MnuAdmRegRea", "Reactivos Fuera del Listado", "", "AdmRegRea", "FrmAdmRegRea"},
    {1, "MnuAdmHer", "Herramientas", "", "", ""},
    {2, "MnuAdmHerBac", "Back Up (Sistema TALVO)", "Ctrl+B", "AdmHerBac", "FrmAdmHerBac"},
    {2, "MnuAdmHerEid", "Envío de Información (Diaria)", "Ctrl+V", "AdmHerEid", "FrmAdmHerEid"},
    {2, "MnuAdmHerEim", "Envío de Información (Mensual)", "Ctrl+W", "AdmHerEim", "FrmAdmHerEim"},
    {2, "MnuAdmHerExp", "Exportar Archivo de Consolidación (AC)", "Ctrl+A", "AdmHerExp", "FrmAdmHerExp"},
    {2, "MnuAdmHerLin1", "-", "", "", ""},
    {2, "MnuAdmHerPrn", "Importar Archivo de Prescripción (AP)", "", "AdmHerImpPre", "FrmAdmHerImp"},
    {2, "MnuAdmHerLis", "Importar Lista Externa (LE)", "", "AdmHerImpLis", "FrmAdmHerImp"},
    {2, "MnuAdmHerLin2", "-", "", "", ""},
    {2, "MnuAdmHerGes", "Abrir Gestión", "", "AdmHerGesAbr", "FrmAdmHerGes"},
    {2, "MnuAdmHerCer", "Abrir Gestiones Cerradas", "Ctrl+G", "AdmHerGesCer", "FrmAdmHerGes"},
    {2, "MnuAdmHerLin3", "-", "", "", ""},
    {2, "MnuAdmHerSal", "Control de Saldos (FIM/GAM)", "", "AdmHerSal", "FrmAdmHerSal"},
    {2, "MnuAdmHerCon", "Configuraciones", "F9", "AdmHerCon", "FrmAdmHerCon"},
    {1, "MnuAdmAct", "Actualizaciones", "", "", ""},
    {2, "MnuAdmActPar", "Parámetros", "", "AdmActPar", "FrmAdmAct"},
    {2, "MnuAdmActLin", "-", "", "", ""},
    {2, "MnuAdmActMed", "Medicamentos", "", "AdmActMed", "FrmAdmAct"},
    {2, "MnuAdmActIns", "Insumos", "", "AdmActIns", "FrmAdmAct"},
    {2, "MnuAdmActRea", "Reactivos", "", "AdmActRea", "FrmAdmAct"},
    {2, "MnuAdmActPre", "Servicios S", "", "AdmActPre", "FrmAdmAct"},
    {2, "MnuAdmActPrp", "Servicios P", "", "AdmActPrp", "FrmAdmAct"},
    {2, "MnuAdmActDia", "Diagnósticos", "", "AdmActDia", "FrmAdmAct"},
    {2, "MnuAdmActRed", "Redes de Salud", "", "AdmActRed", "FrmAdmAct"},
    {2, "MnuAdmActEqu", "Equivalencias", "", "AdmActEqu", "FrmAdmAct"},
    {2, "MnuAdmActSup", "Supervisión Automática", "", "AdmActSup", "FrmAdmAct"},
    {1, "MnuAdmCla", "Clasificaciones", "", "", ""},
    {2, "MnuAdmClaSum", "Suministros", "", "AdmClaSum", "FrmAdmCla"},
    {2, "MnuAdmClaPre", "Servicios", "", "AdmClaPre", "FrmAdmCla"},
    {2, "MnuAdmClaDia", "Diagnósticos", "", "AdmClaDia", "FrmAdmCla"},
    {2, "MnuAdmClaPac", "Pacientes", "", "AdmClaPac", "FrmAdmCla"},
    {1, "MnuAdmMod", "Modificaciones", "", "", ""},
    {2, "MnuAdmModUsu", "Usuario", "", "AdmModUsu", "FrmAdmMod"},
    {2, "MnuAdmModPac", "Pacientes", "", "AdmModPac", "FrmAdmMod"},
    {2, "MnuAdmModPsr", "Prescriptores", "", "AdmModPsr", "FrmAdmMod"},
    {2, "MnuAdmModDsr", "Dispensadores", "", "AdmModDsr", "FrmAdmMod"},
    {2, "MnuAdmModRep", "Representantes", "", "AdmModRep", "FrmAdmMod"},
    {2, "MnuAdmModDia", "Diagnósticos", "", "AdmModDia", "FrmAdmMod"},
    {2, "MnuAdmModPrg", "Programas de Salud", "", "AdmModPrg", "FrmAdmMod"},
    {2, "MnuAdmModPro", "Proveedores", "", "AdmModPro", "FrmAdmMod"},
    {2, "MnuAdmModRec", "Receptores", "", "AdmModRec", "FrmAdmMod"},
    {2, "MnuAdmModSum", "Suministros", "", "AdmModSum", "FrmAdmMod"},
    {2, "MnuAdmModLot", "Lotes", "", "AdmModLot", "FrmAdmMod"},
    {2, "MnuAdmModRre", "Recetario/Recibo", "", "AdmModRre", "FrmAdmModRre"},
    {2, "MnuAdmModPre", "Servicios Complementarios", "", "", ""},
    {3, "MnuAdmModPreLab", "Laboratorio", "", "AdmModPreLab", "FrmUsoPre"},
    {3, "MnuAdmModPreIma", "Imágenes y Gabinete", "", "AdmModPreIma", "FrmUsoPre"},
    {3, "MnuAdmModPreSer", "Banco de Sangre", "", "AdmModPreSer", "FrmUsoPre"},
    {3, "MnuAdmModPrePro", "Promoción de la Salud", "", "AdmModPrePro", "FrmUsoPre"},
    {3, "MnuAdmModPreTra", "Traslados de Emergencia", "", "AdmModPreTra", "FrmUsoPreTra"},
    {2, "MnuAdmModCla", "Clasificaciones", "", "", ""},
    {3, "MnuAdmModClaSum", "Suministros", "", "AdmModClaSum", "FrmAdmCla"},
    {3, "MnuAdmModClaPre", "Servicios", "", "AdmModClaPre", "FrmAdmCla"},
    {3, "MnuAdmModClaDia", "Diagnósticos", "", "AdmModClaDia", "FrmAdmCla"},
    {3, "MnuAdmModClaPac", "Pacientes", "", "AdmModClaPac", "FrmAdmCla"},
    {1, "MnuAdmEli", "Eliminaciones", "", "", ""},
    {2, "MnuAdmEliMov", "Movimiento de Suministros", "", "AdmEliMov", "FrmAdmEli"},
    {2, "MnuAdmEliDsv", "Distribución Interna (Saldo Variable)", "", "AdmEliDsv", "FrmAdmEli"},
    {2, "MnuAdmEliDsf", "Distribución Interna (Saldo Fijo)", "", "AdmEliDsf", "FrmAdmEli"},
    {1, "MnuAdmRef", "Referencias", "", "", ""},
    {2, "MnuAdmRefMed", "Lista de Medicamentos Esenciales", "", "AdmRefMed", "FrmAdmRef"},
    {2, "MnuAdmRefIns", "Lista de Insumos Esenciales", "", "AdmRefIns", "FrmAdmRef"},
    {2, "MnuAdmRefRea", "Lista de Reactivos Esenciales", "", "AdmRefRea", "FrmAdmRef"},
    {2, "MnuAdmRefPrs", "Lista de Servicios (S)", "", "AdmRefPrs", "FrmAdmRef"},
    {2, "MnuAdmRefPrp", "Lista de Servicios (P)", "", "AdmRefPrp", "FrmAdmRef"},
    {2, "MnuAdmRefDia", "Lista de Diagnósticos", "", "AdmRefDia", "FrmAdmRef"},
    {2, "MnuAdmRefPrg", "Lista de Programas de Salud", "", "AdmRefPrg", "FrmAdmRef"},
    {2, "MnuAdmRefBqs", "Lista de Botiquines", "", "AdmRefBqs", "FrmAdmRef"},
    {2, "MnuAdmRefEst", "Lista de Establecimientos de Salud", "", "AdmRefEst", "FrmAdmRef"},
    {2, "MnuAdmRefMun", "Lista de Municipios", "", "AdmRefMun", "FrmAdmRef"},
    {2, "MnuAdmRefCoo", "Lista de Coordinaciones de Red", "", "AdmRefCoo", "FrmAdmRef"},
    {2, "MnuAdmRefEqu", "Lista de Equivalencias", "", "AdmRefEqu", "FrmAdmRef"},
    {1, "MnuAdmInd", "Indicadores TALVO", "", "AdmInd", "FrmAdmInd"},
    {1, "MnuAdmAce", "Acerca del Sistema TALVO", "", "AdmAce", "FrmAdmAce"},
    {1, "MnuAdmLin1", "-", "", "", ""},
    {1, "MnuAdmRep", "Reportes", "", "", ""},
    {2, "MnuAdmRepAdm", "Administrativos", "", "AdmRepAdm", "FrmAdmRepAdm"},
    {2, "MnuAdmRepPrg", "Lista de Programas de Salud", "", "AdmRepPrg", "FrmAdmRep"},
    {2, "MnuAdmRepSum", "Lista de Suministros NO Esenciales", "", "AdmRepSum", "FrmAdmRep"},
    {2, "MnuAdmRepGes", "Lista de Gestiones Cerradas", "", "AdmRepGes", "FrmAdmRep"},
    {2, "MnuAdmRepMod", "Lista de Modificaciones y Eliminaciones", "", "AdmRepMod", "FrmAdmRep"},
    {2, "MnuAdmRepLin", "-", "", "", ""},
    {2, "MnuAdmRepSal", "Control de Saldos (FIM/GAM)", "", "AdmRepSal", "FrmAdmRe1"},

    // ---- Ayuda (its entry's handler is the main window's own)
    {0, "MnuAyu", "Ayuda", "", "", ""},
    {1, "MnuAyuAyu", "Módulo de Ayuda TALVO", "F1", "", "FrmAyuMod"},

    // ---- Salir, a command on the bar itself
    {0, "MnuSal", "Sali&r", "", "", ""},
};

// Row count of the table as an int. It sizes the submenu flags of Indices at compile time, so
// adding or removing a row resizes that array with no other edit.
constexpr int kTotal = int(std::size(kEntradas));

// Lookups derived from kEntradas. The two hashes of positions hold indices into that same array,
// so they stay valid for the program's life because the table is constexpr and never changes.
struct Indices {
  // Entry name to row position. If two rows ever shared a name, QHash::insert would keep the later
  // one.
  QHash<QString, int> porNombre;
  // Window key to row position, holding only the rows whose key is not empty. Rows without a
  // window key, such as the separators and the sub-menu headers, never appear here.
  QHash<QString, int> porClave;
  // Entry name to the name of the entry it hangs under. The bar's entries map to an empty QString,
  // which is also what QHash::value returns for an unknown name.
  QHash<QString, QString> padre;
  // One flag per row, at the row's own position: true when the row opens a further level. It is
  // value-initialised to all false, and every slot is then set in the build loop.
  std::array<bool, kTotal> submenu{};
};

// Returns the index, building it on the first call only. The function-local static is initialised
// once, and C++ makes that initialisation safe against concurrent first calls. Every later call
// returns the same object.
const Indices& Indice() {
  // The immediately invoked lambda lets the static be const while it is still filled in a loop.
  static const Indices indices = [] {
    Indices r;
    // The nearest entry above of each level, for finding a parent.
    std::array<QString, 4> ultimo;
    // A single pass in table order. Every row is at most one level deeper than the row before it,
    // so the slot of the level above always names the current branch's head when it is read.
    for (int i = 0; i < kTotal; ++i) {
      const EntradaMenu& e = kEntradas[i];
      const QString nombre = QString::fromUtf8(e.nombre);
      // Every row is indexed by name, including separators. Their names differ, so each separator
      // can still be found by name.
      r.porNombre.insert(nombre, i);
      // A first byte of NUL means the key is empty. Such rows are skipped, so EntradaDeClave finds
      // only rows that really store a key.
      if (*e.clave) r.porClave.insert(QString::fromUtf8(e.clave), i);
      // The parent is the latest row seen one level up. For example, "MnuAlmRepGmoEnt" at level 3
      // reads the level-2 slot, which "MnuAlmRepGmo" set just before it. Level-0 rows get no
      // parent.
      r.padre.insert(nombre, e.nivel > 0 ? ultimo[e.nivel - 1] : QString());
      // This row now heads its level for the rows that follow. Deeper slots may still hold names
      // from an earlier branch, but a deeper row replaces them before any row one level further
      // down reads them.
      ultimo[e.nivel] = nombre;
      // A row opens a sub-menu when the next row is deeper. "MnuSelMed" (level 1) followed by
      // "MnuSelMedEse" (level 2) gives true, and "MnuSelMedEse" followed by "MnuSelMedNoe" (also
      // level 2) gives false. The last row, "MnuSal", has no successor, so it is not a sub-menu
      // and stays a command on the bar.
      r.submenu[i] = i + 1 < kTotal && kEntradas[i + 1].nivel > e.nivel;
    }
    return r;
  }();
  return indices;
}

// Row position found by pointer subtraction. The reference must point into kEntradas, as the
// references from EntradasMenu or BuscarEntradaMenu do. A copy of a row, or a struct built
// elsewhere, gives a meaningless position.
int Posicion(const EntradaMenu& e) { return int(&e - kEntradas); }

}  // namespace

// A view over the static table itself, so the span and the pointers taken from it never dangle.
std::span<const EntradaMenu> EntradasMenu() { return kEntradas; }

// The pointer, when not null, points at the row inside kEntradas. That makes it usable with
// EsSubmenu and EsComando.
const EntradaMenu* BuscarEntradaMenu(const QString& nombre) {
  const auto it = Indice().porNombre.constFind(nombre);
  return it == Indice().porNombre.cend() ? nullptr : &kEntradas[*it];
}

// Reverse lookup from a stored window key to the row that holds it. It returns an empty QString
// when no row has that key. Several rows may share one serving window class, but each key listed
// here names a single row.
QString EntradaDeClave(const QString& clave) {
  const auto it = Indice().porClave.constFind(clave);
  return it == Indice().porClave.cend() ? QString() : QString::fromUtf8(kEntradas[*it].nombre);
}

// Both unknown names and the bar's own entries give an empty QString. Callers that must tell the
// two apart should check the name with BuscarEntradaMenu first.
QString PadreEntradaMenu(const QString& nombre) { return Indice().padre.value(nombre); }

// Only a caption of exactly one dash counts as a separator. A caption that merely starts with "-"
// followed by more text does not.
bool EsSeparador(const EntradaMenu& e) { return e.titulo[0] == '-' && e.titulo[1] == '\0'; }

// Answered from the prebuilt flags by row position, so the entry must be a row of kEntradas.
bool EsSubmenu(const EntradaMenu& e) { return Indice().submenu[Posicion(e)]; }

// Anything left over counts as a command, whether or not it has a window key. "MnuSal" has neither
// a key nor a window, and "MnuAyuAyu" has a window but no key, yet both are commands.
bool EsComando(const EntradaMenu& e) { return !EsSeparador(e) && !EsSubmenu(e); }

// The nine bar entry names in bar order, leaving out only "MnuAyu", so help stays reachable while
// these are disabled. A new bar menu is not added here by itself.
QStringList MenusSuperiores() {
  return {QStringLiteral("MnuSel"), QStringLiteral("MnuPro"), QStringLiteral("MnuAdq"),
          QStringLiteral("MnuAlm"), QStringLiteral("MnuDis"), QStringLiteral("MnuUso"),
          QStringLiteral("MnuDud"), QStringLiteral("MnuAdm"), QStringLiteral("MnuSal")};
}
