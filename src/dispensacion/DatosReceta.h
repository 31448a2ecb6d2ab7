#pragma once
// What the R/R window reads for its header and its people: the R/R number
// proposed for a new document and for its kind, whether a document number
// is already used for a kind, and the dispenser proposed for a new R/R; and
// for its services, the supplies related to a service. Each
// reader runs on the shared connection the caller holds open unless its
// `abrir` flag says it opens and closes the live database itself.

#include <QString>
#include <QStringList>

// The kinds of R/R document (SalRre) as the kind combo offers them, with
// their codes 1 to 4 as item data.
inline const QStringList kTiposReceta{QStringLiteral("AMB"), QStringLiteral("INT"), QStringLiteral("ODO"),
                                      QStringLiteral("ESP")};
// The kind whose discharge date is its own (internment): the others take the
// attention date.
constexpr int kRecetaInternacion = 2;

// Every output document recorded (TblSalidas, the placeholder of key 0
// included): the number a new R/R shows until its kind is chosen.
int ContarSalidas();

// The documents of one kind (SalRre), the placeholder of key 0 left out,
// over every source and place: the kind's next R/R number is this + 1.
int ContarSalidasTipo(int tipo);

// A document of that kind already carries the number. Numbers compare as
// the exact text ("7" and "07" differ), bound, through the index on kind and
// number.
bool ExisteDocumentoReceta(int tipo, const QString& numero, bool abrir);

// The dispenser `id` as a new R/R shows it: "names paternal maternal" and
// the data status; a key without a row gives the empty name and status 1.
struct DispensadorReceta {
  QString nombre;
  int estado = 1;
};
DispensadorReceta LeerDispensadorReceta(long long id);

// The national codes of the medicines (TblRelPreMed) or of the medical
// supplies (TblRelPreIns) that go with a service for the source and
// programme, in the order the table gives them. Caller's connection.
enum class Relacionados { Medicamentos, Insumos };
QStringList CodigosRelacionados(Relacionados tipo, const QString& prestacion, int fuente, int programa);

// The facility's selected supply of a national code: its key and its
// description "name, form, concentration"; key 0 when the code is not in
// the selection. Caller's connection.
struct SuministroRelacionado {
  long long id = 0;
  QString descripcion;
};
SuministroRelacionado BuscarSuministroRelacionado(const QString& codigo);
