/*
 * Holds, for each window key, the column headings and widths of the nine preview grid slots of the
 * catalogue update window, and applies them. Each kind is a static list of DisenoGrilla entries.
 * Each entry names one grid slot by position and lists its columns in order. DisenoDeClave maps a
 * key to that list, and DisenoDeGrilla picks one slot from it. Preparar walks a kind's entries and
 * lays out only the grids those entries name, so slots the kind leaves out keep whatever they had.
 * The remaining helpers clear or paint the four file boxes and switch the three file buttons
 * between the locked and open states.
 */
#include "catalogos/GrillasActualizacion.h"

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "plataforma/Aspecto.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Grilla.h"

namespace {

// One column of a grid: the heading text, later passed through QString::fromLatin1, and its width.
struct Columna {
  const char* titulo;
  int ancho;  // twips
};

// The layout of one grid slot. indice is a position in GrillasActualizacion and is used unchecked
// with operator[], so it must stay within 0 to 8; the largest value used here is 8, in the
// parameters layout.
struct DisenoGrilla {
  int indice;  // 0 for VfxRe1
  std::vector<Columna> columnas;
};

using Diseno = std::vector<DisenoGrilla>;

// The three supply lists share one shape of six columns.
Diseno DisenoLista(const char* cod, const char* nom, const char* fof, const char* con, const char* cos) {
  // Yields a single grid at slot 0 with six columns. For example, the medicines layout gives
  // widths 1000, 3000, 3000, 3000, 1000 and 1000 under MedCod, MedNom, MedFof, MedCon, MedCos and
  // NivCod, and the last heading is the same in all three lists.
  return {{0, {{cod, 1000}, {nom, 3000}, {fof, 3000}, {con, 3000}, {cos, 1000}, {"NivCod", 1000}}}};
}

// Function-local statics build each layout once, on the first call, and keep it for the program's
// life, so the pointers that DisenoDeClave and DisenoDeGrilla hand out stay valid.
const Diseno& DisenoParametros() {
  static const Diseno d = {
      {0,
       {{"MvsId", 800},
        {"MvsTip", 700},
        {"MvsSgs", 700},
        {"ClaNro", 700},
        {"MvsCla", 4000},
        {"NomNro", 700},
        {"MvsNom", 700}}},
      {1, {{"FinCod", 700}, {"FinNom", 700}, {"FinSgs", 800}}},
      {2, {{"PrgId", 800}, {"PrgNom", 800}, {"PrgSgs", 800}, {"PrgTip", 700}}},
      {3, {{"ActCod", 700}, {"ActNom", 700}, {"ActFch", 800}, {"ActAct", 800}}},
      {4, {{"CarCod", 800}, {"CarNom", 800}}},
      {5, {{"ProCod", 800}, {"ProNom", 800}}},
      {6, {{"BqsCod", 700}, {"BqsNom", 700}, {"BqsSgs", 800}}},
      {7, {{"NivCod", 700}, {"NivNom", 700}, {"NivSgs", 800}}},
      {8, {{"ProId", 700}, {"ProNom", 700}, {"ProDir", 700}, {"ProTel", 700}, {"ProFax", 700}, {"ProCor", 700}}},
  };
  return d;
}

const Diseno& DisenoMedicamentos() {
  static const Diseno d = DisenoLista("MedCod", "MedNom", "MedFof", "MedCon", "MedCos");
  return d;
}

const Diseno& DisenoInsumos() {
  static const Diseno d = DisenoLista("InsCod", "InsNom", "InsFof", "InsCon", "InsCos");
  return d;
}

const Diseno& DisenoReactivos() {
  static const Diseno d = DisenoLista("ReaCod", "ReaNom", "ReaFof", "ReaCon", "ReaCos");
  return d;
}

const Diseno& DisenoPrestaciones() {
  static const Diseno d = {
      {0,
       {{"PreCod", 800},
        {"PreTip", 700},
        {"FinId", 700},
        {"PrgId", 700},
        {"PreNom", 4000},
        {"PreCos", 700},
        {"PreSts", 700},
        {"PreSbs", 700},
        {"GruCod", 700},
        {"TipCod", 700},
        {"NivCod", 700}}},
      {1, {{"GruCod", 800}, {"GruNom", 800}, {"GruSgs", 800}}},
      {2, {{"TipCod", 800}, {"TipNom", 800}, {"TipSgs", 800}}},
      {3, {{"PreCod", 800}, {"MedCod", 800}, {"FinId", 800}, {"PrgId", 800}}},
      {4, {{"PreCod", 800}, {"InsCod", 800}, {"FinId", 800}, {"PrgId", 800}}},
  };
  return d;
}

const Diseno& DisenoDiagnosticos() {
  static const Diseno d = {{0, {{"DiaCod", 1000}, {"DiaNom", 3000}}}};
  return d;
}

const Diseno& DisenoRedes() {
  static const Diseno d = {
      {0,
       {{"EstCod", 700},
        {"MunCod", 700},
        {"RedCod", 2000},
        {"EstNom", 700},
        {"EstAre", 700},
        {"EstNiv", 700},
        {"EstTip", 700}}},
      {1, {{"MunCod", 800}, {"ProCod", 800}, {"MunNom", 2000}}},
      {2, {{"ProCod", 800}, {"DepCod", 800}, {"ProNom", 1200}}},
      {3, {{"RedCod", 800}, {"DepCod", 800}, {"RedNom", 1000}}},
      {4, {{"DepCod", 800}, {"DepNom", 1200}, {"DepSgs", 800}}},
  };
  return d;
}

const Diseno& DisenoEquivalencias() {
  static const Diseno d = {{0, {{"MedCod", 1000}, {"EquEmp", 3000}, {"EquReg", 2000}, {"EquNom", 4000}}}};
  return d;
}

const Diseno& DisenoSupervision() {
  static const Diseno d = {
      {0,
       {{"PtaId", 1000},
        {"PtaTip", 1000},
        {"PtaOrd", 1000},
        {"PtaNom", 3000},
        {"InsId", 1000},
        {"RtaTip", 1000},
        {"PtaPer", 1000}}},
      {1, {{"RtaId", 1000}, {"RtaTip", 1000}, {"RtaOpc", 1000}}},
      {2, {{"MonId", 700}, {"MonTip", 700}, {"MonNom", 800}}},
      {3, {{"MonId", 700}, {"MonCod", 800}}},
  };
  return d;
}

// Compares the key against each name in turn. Both AdmActPre and AdmActPrp yield the services
// layout; any other key yields nullptr, which every caller checks.
const Diseno* DisenoDeClave(const QString& clave) {
  if (clave == QLatin1String("AdmActPar")) return &DisenoParametros();
  if (clave == QLatin1String("AdmActMed")) return &DisenoMedicamentos();
  if (clave == QLatin1String("AdmActIns")) return &DisenoInsumos();
  if (clave == QLatin1String("AdmActRea")) return &DisenoReactivos();
  if (clave == QLatin1String("AdmActPre") || clave == QLatin1String("AdmActPrp")) return &DisenoPrestaciones();
  if (clave == QLatin1String("AdmActDia")) return &DisenoDiagnosticos();
  if (clave == QLatin1String("AdmActRed")) return &DisenoRedes();
  if (clave == QLatin1String("AdmActEqu")) return &DisenoEquivalencias();
  if (clave == QLatin1String("AdmActSup")) return &DisenoSupervision();
  return nullptr;
}

// Matches on the entry's indice, not on its position in the vector. For AdmActMed only slot 0
// exists, so slot 1 yields nullptr and the public getters below return empty lists.
const DisenoGrilla* DisenoDeGrilla(const QString& clave, int indice) {
  const Diseno* diseno = DisenoDeClave(clave);
  if (!diseno) return nullptr;
  for (const DisenoGrilla& g : *diseno) {
    if (g.indice == indice) return &g;
  }
  return nullptr;
}

// Titulos and Anchos give lists of equal length in the same column order, so heading i and width i
// describe the same column.
QStringList Titulos(const DisenoGrilla& g) {
  QStringList titulos;
  for (const Columna& c : g.columnas) titulos << QString::fromLatin1(c.titulo);
  return titulos;
}

QList<int> Anchos(const DisenoGrilla& g) {
  QList<int> anchos;
  for (const Columna& c : g.columnas) anchos << c.ancho;
  return anchos;
}

// A null slot in the array is skipped without notice. n is the column count; for example, slot 0
// of the services layout has 11 columns.
void Preparar(const Diseno& diseno, const GrillasActualizacion& grillas) {
  for (const DisenoGrilla& g : diseno) {
    Grilla* grilla = grillas[size_t(g.indice)];
    if (!grilla) continue;
    const int n = int(g.columnas.size());
    TitularGrilla(*grilla, n, Titulos(g));
    DimensionarGrilla(*grilla, n, Anchos(g));
    // The previews show the file's values whole.
    grilla->SetColumnasAlContenido(true);
  }
}

}  // namespace

void PrepararGrillasParametros(const GrillasActualizacion& grillas) { Preparar(DisenoParametros(), grillas); }
void PrepararGrillasMedicamentos(const GrillasActualizacion& grillas) { Preparar(DisenoMedicamentos(), grillas); }
void PrepararGrillasInsumos(const GrillasActualizacion& grillas) { Preparar(DisenoInsumos(), grillas); }
void PrepararGrillasReactivos(const GrillasActualizacion& grillas) { Preparar(DisenoReactivos(), grillas); }
void PrepararGrillasPrestaciones(const GrillasActualizacion& grillas) { Preparar(DisenoPrestaciones(), grillas); }
void PrepararGrillasDiagnosticos(const GrillasActualizacion& grillas) { Preparar(DisenoDiagnosticos(), grillas); }
void PrepararGrillasRedes(const GrillasActualizacion& grillas) { Preparar(DisenoRedes(), grillas); }
void PrepararGrillasEquivalencias(const GrillasActualizacion& grillas) { Preparar(DisenoEquivalencias(), grillas); }
void PrepararGrillasSupervision(const GrillasActualizacion& grillas) { Preparar(DisenoSupervision(), grillas); }

// Does the same as the matching PrepararGrillas… call above, but the layout is chosen at run time
// through DisenoDeClave.
void PrepararGrillasActualizacion(const QString& clave, const GrillasActualizacion& grillas) {
  if (const Diseno* diseno = DisenoDeClave(clave)) Preparar(*diseno, grillas);
}

QStringList TitulosGrillaActualizacion(const QString& clave, int indice) {
  const DisenoGrilla* g = DisenoDeGrilla(clave, indice);
  return g ? Titulos(*g) : QStringList();
}

QList<int> AnchosGrillaActualizacion(const QString& clave, int indice) {
  const DisenoGrilla* g = DisenoDeGrilla(clave, indice);
  return g ? Anchos(*g) : QList<int>();
}

// Null boxes are skipped, so a window may fill only some of the four pointers in CamposArchivo.
void LimpiarDatosArchivo(const CamposArchivo& campos) {
  for (QLineEdit* caja : {campos.TxtExa, campos.TxtNro, campos.TxtNom, campos.TxtFch}) {
    if (caja) caja->clear();
  }
}

void ColorearDatosArchivo(const CamposArchivo& campos, ColorVb color) {
  for (QLineEdit* caja : {campos.TxtExa, campos.TxtNro, campos.TxtNom, campos.TxtFch}) {
    if (caja) PintarFondo(caja, color);
  }
}

// All three buttons are dereferenced without a check, so each must be set. Examinar is enabled
// before it takes the focus, because a disabled Qt widget does not accept focus.
void HabilitarBotonesArchivo(VentanaTrabajo& ventana, const BotonesArchivo& botones, bool abierta) {
  ventana.VentanaBloqueada = !abierta;
  botones.examinar->setEnabled(abierta);
  botones.aceptar->setEnabled(abierta);
  if (abierta) botones.examinar->setFocus();
  botones.nuevo->setEnabled(!abierta);
}
