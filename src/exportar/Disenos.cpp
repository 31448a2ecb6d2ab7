#include "exportar/Disenos.h"

#include <QHash>

#include "exportar/DisenoAlmGra.h"
#include "exportar/DisenoDudRep.h"
#include "exportar/DisenoOtrRep.h"
#include "exportar/DisenoSelGraSel.h"
#include "exportar/DisenoSelRep.h"
#include "exportar/DisenoUsoRepAte.h"
#include "exportar/DisenoUsoRepPre.h"

namespace exportar {

namespace {

struct Registro {
  QHash<QString, CabeceraConsulta> consultas;
  QHash<QString, DisenoGrilla> grillas;
};

// The layouts that come with the program, registered on first use. The
// report layouts of each area are added here as their windows arrive.
void RegistrarIncorporados(Registro& r) {
  r.grillas.insert(QStringLiteral("OtrRep"), DisenoOtrRep());
  // The selection lists and the selection chart's data.
  r.consultas.insert(QStringLiteral("SelRep"), CabeceraSelRep());
  r.consultas.insert(QStringLiteral("SelRepRel"), CabeceraSelRepRel());
  r.grillas.insert(QStringLiteral("SelGraSel"), DisenoSelGraSel());
  // One complementary-services document, and one emergency transfer.
  r.grillas.insert(QStringLiteral("UsoRepPre"), DisenoUsoRepPre());
  r.grillas.insert(QStringLiteral("UsoRepPreTra"), DisenoUsoRepPreTra());
  // The saved national reports printed from their viewer.
  for (const char* clave : kClavesDudRep)
    r.consultas.insert(QLatin1String(clave), CabeceraDudRep(QLatin1String(clave)));
  r.grillas.insert(QStringLiteral("DudRepRps"), DisenoDudRepRps());
  // The stock cards and the months of stock.
  r.consultas.insert(QStringLiteral("DudRepKar"), CabeceraDudRepKar());
  r.grillas.insert(QStringLiteral("DudRepKar"), DisenoDudRepKar());
  r.consultas.insert(QStringLiteral("DisRepKar"), CabeceraDisRepKar());
  r.grillas.insert(QStringLiteral("DudRepMed"), DisenoDudRepMed());
  // The rational-use reports of attentions and transactions.
  r.grillas.insert(QStringLiteral("UsoRepRaa"), DisenoUsoRepRaa(false));
  r.grillas.insert(QStringLiteral("UsoRepRaaSum"), DisenoUsoRepRaa(true));
  r.grillas.insert(QStringLiteral("UsoRepRar"), DisenoUsoRepRar(false));
  r.grillas.insert(QStringLiteral("UsoRepRarSum"), DisenoUsoRepRar(true));
  r.consultas.insert(QStringLiteral("UsoRepTra"), CabeceraUsoRepTra());
  // The data sheets of the storage and rational-use charts; the use of
  // supplies and the use of services and diagnoses share the selection
  // chart's layout.
  r.grillas.insert(QStringLiteral("AlmGraUso"), DisenoSelGraSel());
  r.grillas.insert(QStringLiteral("UsoGraUso"), DisenoSelGraSel());
  r.grillas.insert(QStringLiteral("AlmGraTus"), DisenoAlmGraTus());
  r.grillas.insert(QStringLiteral("AlmGraLot"), DisenoAlmGraLot());
}

Registro& Disenos() {
  static Registro registro = [] {
    Registro r;
    RegistrarIncorporados(r);
    return r;
  }();
  return registro;
}

}  // namespace

void RegistrarCabeceraConsulta(const QString& clave, CabeceraConsulta cabecera) {
  Disenos().consultas.insert(clave, std::move(cabecera));
}

void RegistrarDisenoGrilla(const QString& clave, DisenoGrilla diseno) {
  Disenos().grillas.insert(clave, std::move(diseno));
}

std::optional<CabeceraConsulta> BuscarCabeceraConsulta(const QString& clave) {
  const auto it = Disenos().consultas.constFind(clave);
  if (it == Disenos().consultas.constEnd()) return std::nullopt;
  return *it;
}

std::optional<DisenoGrilla> BuscarDisenoGrilla(const QString& clave) {
  const auto it = Disenos().grillas.constFind(clave);
  if (it == Disenos().grillas.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace exportar
