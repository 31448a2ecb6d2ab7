/*
 * Turns a key press into the key strip's action and maps favourite codes to menu entries.
 * CodigoTeclaVirtual and MascaraModificadores first turn the Qt key and its modifiers into a
 * virtual-key code and a mask. AccionesTeclaTira then checks the function keys, then the letter
 * table, then Ctrl+Shift+Delete. EntradaDeFavorito looks codes up in a hash built once from
 * kFavoritos, and CodigosFavoritos lists the same codes. The only state is that static hash, built
 * on first use.
 */
#include "shell/Atajos.h"

#include <QHash>

namespace {

// One row of the letter table: a virtual-key code, the mask it needs, and the menu entry it runs.
struct TeclaLetra {
  int codigo;
  int mascara;  // -1: any mask except Shift alone
  const char* entrada;
};

// Tested in this order; the first match acts.
constexpr TeclaLetra kLetras[] = {
    {72, 3, "MnuProRepCon"},   // Ctrl+Shift+H
    {81, 3, "MnuAdqRepCot"},   // Ctrl+Shift+Q
    {83, 3, "MnuDisDesRrs"},   // Ctrl+Shift+S
    {80, 3, "MnuDisDesRrp"},   // Ctrl+Shift+P
    {86, 3, "MnuDisDesRrv"},   // Ctrl+Shift+V
    {78, 3, "MnuDisDesNeg"},   // Ctrl+Shift+N
    {68, 1, "MnuDisRepDsv"},   // Shift+D
    {73, 1, "MnuDisRepDsf"},   // Shift+I
    {76, 1, "MnuDisRepRre"},   // Shift+L
    {70, 1, "MnuDisRepFra"},   // Shift+F
    {78, 1, "MnuDisRepNeg"},   // Shift+N
    {83, 1, "MnuDisRepSal"},   // Shift+S
    {75, 1, "MnuDisRepKar"},   // Shift+K
    {70, -1, "MnuDisDesFra"},  // F, Ctrl+F, Ctrl+Shift+F … (not Shift+F)
    {76, 3, "MnuUsoRepRre"},   // Ctrl+Shift+L
    {73, 3, "MnuDudRepImf"},   // Ctrl+Shift+I
    {67, 3, "MnuDudRepCpf"},   // Ctrl+Shift+C
};

// Delete's virtual-key code, shared by CodigoTeclaVirtual and the Ctrl+Shift+Delete check so both
// use the same value.
constexpr int kSuprimir = 46;

// Favourite codes: the key of a command entry; two differ from their
// entry's key.
constexpr const char* kFavoritos[] = {
    "SelMedEse",    "SelMedNoe",    "SelInsEse",    "SelInsNoe",    "SelReaEse",    "SelReaNoe",    "SelPrePre",
    "SelPrePrp",    "SelRepSum",    "SelRepPre",    "SelRepPrp",    "SelGra",       "AlmIni",       "AlmRepEnt",
    "AlmRepPos",    "AlmRepNeg",    "AlmRepIni",    "AlmRepGmoEnt", "AlmRepGmoPos", "AlmRepGmoNeg", "AlmRepGmoCon",
    "AlmRepPmoEnt", "AlmRepPmoPos", "AlmRepPmoNeg", "AlmRepPmoCon", "AlmRepGcoEnt", "AlmRepGcoPos", "AlmRepGcoNeg",
    "AlmRepGcoCon", "AlmRepSdo",    "AlmRepLot",    "AlmRepCos",    "AlmRepVid",    "AlmRepDis",    "AlmRepInv",
    "AlmRepVen",    "AlmRepPro",    "AlmRepRec",    "AlmRepRep",    "AlmGra",       "UsoPreLab",    "UsoPreIma",
    "UsoPreSer",    "UsoPrePro",    "UsoPreTra",    "UsoRepPdiPre", "UsoRepPdiDia", "UsoRepPdiSum", "UsoRepPreLab",
    "UsoRepPreIma", "UsoRepPreSer", "UsoRepPrePro", "UsoRepPreTra", "UsoRepGatPac", "UsoRepGatPsr", "UsoRepGatDsr",
    "UsoRepGatPre", "UsoRepGatDia", "UsoRepGcoPac", "UsoRepGcoPsr", "UsoRepGcoDsr", "UsoRepPac",    "UsoRepDia",
    "UsoRepPsr",    "UsoRepDsr",    "UsoGra",       "DudRepMed",    "AdmRegMed",    "AdmRegIns",    "AdmRegRea",
    "AdmHerCon",    "AdmClaSum",    "AdmClaPre",    "AdmClaDia",    "AdmClaPac",    "AdmModUsu",    "AdmModPac",
    "AdmModPsr",    "AdmModDsr",    "AdmModRep",    "AdmModDia",    "AdmModPro",    "AdmModRec",    "AdmModSum",
    "AdmModLot",    "AdmModRre",    "AdmModPreLab", "AdmModPreIma", "AdmModPreSer", "AdmModPrePro", "AdmModPreTra",
    "AdmModClaSum", "AdmModClaPre", "AdmModClaDia", "AdmEliMov",    "AdmEliDsv",    "AdmEliDsf",    "AdmRefMed",
    "AdmRefIns",    "AdmRefRea",    "AdmRefPrs",    "AdmRefPrp",    "AdmRefDia",    "AdmRefEst",    "AdmRefMun",
    "AdmRefCoo",    "AdmRefEqu",
};

// Prefixes "Mnu" to the code, so "AlmIni" becomes "MnuAlmIni". The two codes whose entry differs
// are mapped by hand before that, to the "…Prs" entries.
QString EntradaDeCodigo(const char* codigo) {
  const QString texto = QString::fromLatin1(codigo);
  if (texto == QLatin1String("SelPrePre")) return QStringLiteral("MnuSelPrePrs");
  if (texto == QLatin1String("SelRepPre")) return QStringLiteral("MnuSelRepPrs");
  return QStringLiteral("Mnu") + texto;
}

}  // namespace

int CodigoTeclaVirtual(int teclaQt) {
  // Offsets from Key_A rely on Qt's letter keys being consecutive: Key_C gives 65 + 2 = 67.
  if (teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z) return 65 + (teclaQt - Qt::Key_A);
  // F-keys likewise: Key_F4 gives 112 + 3 = 115.
  if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F12) return 112 + (teclaQt - Qt::Key_F1);
  if (teclaQt == Qt::Key_Delete) return kSuprimir;
  if (teclaQt == Qt::Key_Escape) return 27;
  return 0;
}

int MascaraModificadores(Qt::KeyboardModifiers modificadores) {
  // Alt is part of the mask, so Alt plus a letter never equals an exact row's mask of 1 or 3; only
  // the wildcard row accepts it.
  int mascara = 0;
  if (modificadores & Qt::ShiftModifier) mascara |= kMascaraShift;
  if (modificadores & Qt::ControlModifier) mascara |= kMascaraCtrl;
  if (modificadores & Qt::AltModifier) mascara |= kMascaraAlt;
  return mascara;
}

// The function codes (112 to 123), the letter codes in kLetras and Delete (46) never overlap, so
// at most one of the function result, the letter entry or terminarPrograma comes out set for a
// press.
AccionesTecla AccionesTeclaTira(int codigo, int mascara) {
  AccionesTecla a;
  // Step 1: the function keys, whatever the modifiers.
  switch (codigo) {
    case 112:
      a.entradaFuncion = QStringLiteral("MnuAyuAyu");
      break;
    case 113:
    case 114:
    case 115:
    case 116:
    case 117:
    case 118:
      // F2 to F7 (113 to 118) become favourites 0 to 5: F4 = 115 gives 2. F9 and F10 fall to
      // default and do nothing.
      a.favorita = codigo - 113;
      break;
    case 119:
      a.entradaFuncion = QStringLiteral("MnuAdmInd");
      break;
    case 122:
      a.entradaFuncion = QStringLiteral("MnuAdmAce");
      break;
    case 123:
      a.entradaFuncion = QStringLiteral("MnuAdmRepAdm");
      break;
    default:
      break;
  }
  // Step 2: the letters, on the whole modifier mask.
  for (const auto& t : kLetras) {
    if (t.codigo != codigo) continue;
    // A wildcard row takes any mask but Shift alone. F with mask 0, 2, 3 or 4 matches it, while
    // Shift+F has already matched its own earlier row.
    const bool coincide = t.mascara < 0 ? mascara != kMascaraShift : mascara == t.mascara;
    // The first match returns at once, so table order decides which entry runs when two rows could
    // match.
    if (coincide) {
      a.entradaLetra = QString::fromLatin1(t.entrada);
      return a;
    }
  }
  // Reached only when no letter row matched. The mask must be exactly Ctrl+Shift, so
  // Ctrl+Alt+Shift+Delete (7) ends nothing.
  if (codigo == kSuprimir && mascara == (kMascaraCtrl | kMascaraShift)) a.terminarPrograma = true;
  return a;
}

QString EntradaDeFavorito(const QString& codigo) {
  // Built on the first call from kFavoritos: the codes are the keys and their entry names the
  // values.
  static const QHash<QString, QString> tabla = [] {
    QHash<QString, QString> r;
    for (const char* c : kFavoritos) r.insert(QString::fromLatin1(c), EntradaDeCodigo(c));
    return r;
  }();
  // QHash::value gives an empty QString for any code not in the table, which is how an unknown
  // code yields no entry.
  return tabla.value(codigo);
}

QStringList CodigosFavoritos() {
  QStringList r;
  // Same order as kFavoritos.
  for (const char* c : kFavoritos) r << QString::fromLatin1(c);
  return r;
}
