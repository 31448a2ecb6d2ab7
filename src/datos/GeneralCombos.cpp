#include "datos/GeneralCombos.h"

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>

#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

namespace {

struct Entrada {
  QString texto;
  QVariant id;
};

// How an entry keeps the key of its row: as a whole number, or as the text
// stored (codes such as "01" or "B1" that a number would change).
enum class Clave { Numero, Codigo };

// Reads the whole result first, so that the combo is only touched once the
// query has run to its end.
QList<Entrada> LeerEntradas(const QString& sql, const QVariantList& valores, const QString& campoId,
                            const QString& campoTexto, Clave clave = Clave::Numero) {
  QSqlQuery q = EjecutarSql(sql, valores);
  const QSqlRecord registro = q.record();
  const int colId = registro.indexOf(campoId);
  const int colTexto = registro.indexOf(campoTexto);
  QList<Entrada> entradas;
  while (q.next()) {
    Entrada e;
    if (colTexto >= 0) e.texto = q.value(colTexto).toString();
    const QVariant id = colId >= 0 ? q.value(colId) : QVariant();
    e.id = clave == Clave::Codigo ? QVariant(id.toString()) : QVariant(id.toInt());
    entradas << e;
  }
  return entradas;
}

// Replaces the combo's entries. Emptying it tells listeners that nothing is
// chosen; the combo's signals are then held back while it is filled (a Qt
// combo would otherwise make its first entry current on the first addition),
// and only a chosen final index is signalled.
void LlenarCombo(QComboBox& combo, const QList<Entrada>& entradas, int indice) {
  combo.clear();
  {
    const QSignalBlocker bloqueo(combo);
    for (const Entrada& e : entradas) {
      combo.addItem(e.texto, e.id);
    }
    combo.setCurrentIndex(-1);
  }
  if (indice != -1) combo.setCurrentIndex(indice);
}

void CargarComboFijo(QComboBox& combo, bool abrir, const QString& sql, Clave clave = Clave::Numero) {
  UnidadTrabajo unidad(abrir);
  LlenarCombo(combo, LeerEntradas(sql, {}, QStringLiteral("Id"), QStringLiteral("Nom"), clave), -1);
}

// Jet's "&" joins a Null as an empty text; SQLite's "||" would give Null.
QString NombrePersona(const QString& prefijo) {
  return QStringLiteral("IFNULL(a.%1Nom, '') || ' ' || IFNULL(a.%1Ape, '') || ' ' || IFNULL(a.%1Apm, '')").arg(prefijo);
}

// The whole of a catalogue table `tabla`: key `campoId`, text `campoTexto`,
// in Spanish order of the text.
void CargarCatalogoCombo(QComboBox& combo, bool abrir, const QString& tabla, const QString& campoId,
                         const QString& campoTexto, Clave clave = Clave::Numero) {
  CargarComboFijo(
      combo, abrir,
      QStringLiteral("SELECT a.%1 AS Id, a.%2 AS Nom FROM %3 AS a ORDER BY ").arg(campoId, campoTexto, tabla) +
          OrdenEspanol(QStringLiteral("a.") + campoTexto),
      clave);
}

// The active people of a people table, their names joined, in Spanish order
// of both surnames and the names.
void CargarPersonasCombo(QComboBox& combo, bool abrir, const QString& tabla, const QString& prefijo) {
  const auto campo = [&prefijo](const char* sufijo) { return QStringLiteral("a.") + prefijo + QLatin1String(sufijo); };
  CargarComboFijo(combo, abrir,
                  QStringLiteral("SELECT %1 AS Id, %2 AS Nom FROM %3 AS a WHERE %4 = 1 ORDER BY %5")
                      .arg(campo("Id"), NombrePersona(prefijo), tabla, campo("Act"),
                           OrdenEspanol({campo("Ape"), campo("Apm"), campo("Nom")})));
}

}  // namespace

void CargarComboConsulta(QComboBox& combo, const QString& campoId, const QString& campoTexto, const QString& sql,
                         int indice, const QVariantList& valores) {
  LlenarCombo(combo, LeerEntradas(sql, valores, campoId, campoTexto), indice);
}

void CargarComboCodigos(QComboBox& combo, const QString& campoCodigo, const QString& campoTexto, const QString& sql,
                        int indice, const QVariantList& valores) {
  LlenarCombo(combo, LeerEntradas(sql, valores, campoCodigo, campoTexto, Clave::Codigo), indice);
}

void CargarDispensadoresCombo(QComboBox& combo, bool abrir) {
  CargarPersonasCombo(combo, abrir, QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"));
}

void CargarPrescriptoresCombo(QComboBox& combo, bool abrir) {
  CargarPersonasCombo(combo, abrir, QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"));
}

void CargarProfesionesCombo(QComboBox& combo, bool abrir) {
  CargarCatalogoCombo(combo, abrir, QStringLiteral("TblProfesiones"), QStringLiteral("PrfId"),
                      QStringLiteral("PrfNom"));
}

void CargarCargosCombo(QComboBox& combo, bool abrir) {
  CargarCatalogoCombo(combo, abrir, QStringLiteral("TblCargos"), QStringLiteral("CarId"), QStringLiteral("CarNom"));
}

void CargarDepartamentosCombo(QComboBox& combo, bool abrir) {
  CargarCatalogoCombo(combo, abrir, QStringLiteral("TblDepartamentos"), QStringLiteral("DepCod"),
                      QStringLiteral("DepSgs"), Clave::Codigo);
}

void CargarBotiquinesCombo(QComboBox& combo, bool abrir) {
  CargarComboFijo(combo, abrir,
                  QStringLiteral("SELECT a.BqsId AS Id, a.BqsNom AS Nom "
                                 "FROM TblBotiquines AS a "
                                 "WHERE a.BqsId > 0 AND a.BqsAct = 1 "
                                 "ORDER BY a.BqsId"));
}

void CargarTiposAjusteNegativoCombo(QComboBox& combo, bool abrir) {
  CargarComboFijo(combo, abrir,
                  QStringLiteral("SELECT a.MvsId AS Id, a.MvsTip AS Nom "
                                 "FROM TblMovimientos AS a "
                                 "WHERE a.ClaNro = 4 "
                                 "ORDER BY a.MvsId"));
}

void CargarTiposAjustePositivoCombo(QComboBox& combo, bool abrir) {
  CargarComboFijo(combo, abrir,
                  QStringLiteral("SELECT a.MvsId AS Id, a.MvsTip AS Nom "
                                 "FROM TblMovimientos AS a "
                                 "WHERE a.ClaNro = 2 AND a.MvsId > 20 "
                                 "ORDER BY a.MvsId"));
}

void CargarFuentesCombo(QComboBox& combo, bool abrir) {
  CargarComboFijo(combo, abrir,
                  QStringLiteral("SELECT a.FinId AS Id, a.FinNom AS Nom "
                                 "FROM TblFinanciamiento AS a "
                                 "WHERE a.FinId > 0 "
                                 "ORDER BY a.FinId"));
}

void CargarProgramasCombo(QComboBox& combo, bool abrir) {
  CargarComboFijo(combo, abrir,
                  QStringLiteral("SELECT a.PrgId AS Id, a.PrgSgs AS Nom "
                                 "FROM TblProgramas AS a "
                                 "WHERE a.PrgId > 0 AND a.PrgAct = 1 "
                                 "ORDER BY a.PrgId"));
}

void CargarClasificacionesCombo(QComboBox& combo, int tipo, bool abrir) {
  UnidadTrabajo unidad(abrir);
  const QString id = QStringLiteral("Id");
  const QString nom = QStringLiteral("Nom");
  QList<Entrada> entradas = LeerEntradas(QStringLiteral("SELECT a.ClaId AS Id, a.ClaSgs AS Nom "
                                                        "FROM TblClasificaciones AS a "
                                                        "WHERE a.ClaTip = ? "
                                                        "ORDER BY a.ClaId"),
                                         {tipo}, id, nom);
  // Callers tell the separator apart by its item data 0.
  if (!entradas.isEmpty()) entradas << Entrada{kSeparadorClasificaciones, 0};
  entradas << LeerEntradas(QStringLiteral("SELECT a.MonId AS Id, a.MonNom AS Nom "
                                          "FROM TblMonitoreos AS a "
                                          "WHERE a.MonTip = ? "
                                          "ORDER BY a.MonId"),
                           {tipo}, id, nom);
  LlenarCombo(combo, entradas, -1);
}

void CargarMonitoreosCombo(QComboBox& combo, int tipo, bool abrir) {
  UnidadTrabajo unidad(abrir);
  LlenarCombo(combo,
              LeerEntradas(QStringLiteral("SELECT a.MonId AS Id, a.MonNom AS Nom "
                                          "FROM TblMonitoreos AS a "
                                          "WHERE a.MonTip = ? "
                                          "ORDER BY a.MonId"),
                           {tipo}, QStringLiteral("Id"), QStringLiteral("Nom")),
              -1);
}

void ObtenerDatosPrestacion(const QString& codigo) {
  UnidadTrabajo unidad(true);
  // A code may stand in more than one list (source S and programmes); the
  // source S row comes first, then the programmes by key.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PreCos, a.PreSts, a.PreSbs "
                                           "FROM TblPrestaciones AS a "
                                           "WHERE a.PreCod = ? "
                                           "ORDER BY a.FinId, a.PrgId "
                                           "LIMIT 1"),
                            {codigo});
  if (q.next()) {
    const QVariant costo = q.value(0);
    CostoEncontrado = costo.isNull() ? QStringLiteral("0") : costo.toString();
    EstadoEncontrado = q.value(1).toInt();
    SbsPrestacion = q.value(2).toInt();
  } else {
    CostoEncontrado = QStringLiteral("0");
    EstadoEncontrado = 0;
    SbsPrestacion = 0;
  }
}
