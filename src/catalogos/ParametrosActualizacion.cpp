/*
 * Merges parameter lists read from a grid into the local tables, skipping grid row 0 and writing
 * each later row by its key. Most lists go through Fusionar, which rewrites the row of the same
 * key or appends it with table-specific defaults. Programmes and suppliers look up the local row
 * first and pass over local rows of a non-national type and new keys above kClaveMaximaNacional,
 * listing them for the caller. The update dates are read, replaced and re-inserted so that
 * installed dates survive. RegistrarActualizacion records one installed file.
 */
#include "catalogos/ParametrosActualizacion.h"

#include <QSqlQuery>

#include "catalogos/CeldasActualizacion.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

// 17 characters long, so NombreActualizacion keeps at most 83 characters of the file's name.
const QString kPrefijoNombre = QStringLiteral("Actualización de ");
// Length limit of the stored update names, applied to the names from the file and to the names
// registered here.
constexpr int kAnchoNombre = 100;
// Installed date given to a kind whose local date reads as null.
const QString kSinInstalar = QStringLiteral("2000-01-01");

// entero chooses the integer cell reader, which is also given the list and the column name.
// Otherwise the cell text is taken.
struct ColumnaFusion {
  QString campo;  // local column; the first is the key
  bool entero;
};

QVariant ValorFusion(const Grilla& grilla, int fila, int k, const ColumnaFusion& c, const QString& lista) {
  if (c.entero) return EnteroCelda(grilla, fila, k, lista, c.campo);
  // Texts are written as the file gives them.
  return TextoCelda(grilla, fila, k);
}

// The merge the parameter tables share: rewrite the row of the same key, or
// append it with the table's defaults for a new row.
void Fusionar(const Grilla& grilla, const QString& tabla, const QString& lista, const QList<ColumnaFusion>& columnas,
              const CamposSql& valoresAlta = {}) {
  // The column count is checked once, against the number of columns the caller lists.
  VerificarColumnas(grilla, columnas.size(), lista);
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    CamposSql campos;
    for (int k = 0; k < columnas.size(); ++k) {
      campos.append({columnas.at(k).campo, ValorFusion(grilla, fila, k, columnas.at(k), lista)});
    }
    // The first column's value is the key, and the other columns are rewritten on the row it
    // matches.
    const QVariant clave = campos.first().second;
    const int cambiadas =
        ActualizarFilas(tabla, campos.mid(1), columnas.first().campo + QStringLiteral(" = ?"), {clave});
    // When no row is updated for the key, the full row is appended with the defaults after it. For
    // example, a new botiquín gets BqsAct 0, while an existing one keeps its BqsAct.
    if (cambiadas == 0) InsertarFila(tabla, campos + valoresAlta);
  }
}

}  // namespace

// Seven columns, keyed by MvsId. The three numeric columns are read as integers.
void ActualizarTiposMovimiento(const Grilla& grilla) {
  Fusionar(grilla, QStringLiteral("TblMovimientos"), QStringLiteral("los tipos de movimiento"),
           {{QStringLiteral("MvsId"), true},
            {QStringLiteral("MvsTip"), false},
            {QStringLiteral("MvsSgs"), false},
            {QStringLiteral("ClaNro"), true},
            {QStringLiteral("MvsCla"), false},
            {QStringLiteral("NomNro"), true},
            {QStringLiteral("MvsNom"), false}});
}

void ActualizarFuentesFinanciamiento(const Grilla& grilla) {
  Fusionar(grilla, QStringLiteral("TblFinanciamiento"), QStringLiteral("las fuentes de financiamiento"),
           {{QStringLiteral("FinId"), true}, {QStringLiteral("FinNom"), false}, {QStringLiteral("FinSgs"), false}});
}

// Four columns: key, name, acronym and type. When omitidos is given, each skipped row is added to
// it as "Programa de salud key: acronym (name)".
void ActualizarProgramasNacionales(const Grilla& grilla, QStringList* omitidos) {
  const QString lista = QStringLiteral("los programas de salud");
  VerificarColumnas(grilla, 4, lista);
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const qint64 clave = EnteroCelda(grilla, fila, 0, lista, QStringLiteral("PrgId"));
    const QString nombre = TextoCelda(grilla, fila, 1);
    const QString sigla = TextoCelda(grilla, fila, 2);
    const qint64 tipo = EnteroCelda(grilla, fila, 3, lista, QStringLiteral("PrgTip"));
    // Programme 0 is the system's "no programme" row.
    if (clave == 0) continue;
    QSqlQuery local = EjecutarSql(QStringLiteral("SELECT a.PrgTip FROM TblProgramas AS a WHERE a.PrgId = ?"), {clave});
    const bool existe = local.next();
    // Only a local type above 1 lets an existing programme be overwritten.
    const bool nacionalLocal = existe && local.value(0).toLongLong() > 1;
    // Finished before any write, so no open result is held while the table changes.
    local.finish();
    // Skipped: an existing programme of type 0 or 1, a new key above kClaveMaximaNacional, or a
    // file type below 2. For example, key 5 with local type 1 stays as it is.
    if ((existe && !nacionalLocal) || (!existe && clave > kClaveMaximaNacional) || tipo < 2) {
      if (omitidos) omitidos->append(QStringLiteral("Programa de salud %1: %2 (%3)").arg(clave).arg(sigla, nombre));
      continue;
    }
    if (existe) {
      ActualizarFilas(
          QStringLiteral("TblProgramas"),
          {{QStringLiteral("PrgNom"), nombre}, {QStringLiteral("PrgSgs"), sigla}, {QStringLiteral("PrgTip"), tipo}},
          QStringLiteral("PrgId = ?"), {clave});
    } else {
      // A new national programme starts inactive (PrgAct 0).
      InsertarFila(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), clave},
                                                    {QStringLiteral("PrgNom"), nombre},
                                                    {QStringLiteral("PrgSgs"), sigla},
                                                    {QStringLiteral("PrgTip"), tipo},
                                                    {QStringLiteral("PrgAct"), 0}});
    }
  }
}

void ActualizarCargos(const Grilla& grilla) {
  Fusionar(grilla, QStringLiteral("TblCargos"), QStringLiteral("los cargos"),
           {{QStringLiteral("CarId"), true}, {QStringLiteral("CarNom"), false}});
}

void ActualizarProfesiones(const Grilla& grilla) {
  Fusionar(grilla, QStringLiteral("TblProfesiones"), QStringLiteral("las profesiones"),
           {{QStringLiteral("PrfId"), true}, {QStringLiteral("PrfNom"), false}});
}

void ActualizarBotiquines(const Grilla& grilla) {
  Fusionar(grilla, QStringLiteral("TblBotiquines"), QStringLiteral("los botiquines"),
           {{QStringLiteral("BqsId"), true}, {QStringLiteral("BqsNom"), false}, {QStringLiteral("BqsSgs"), false}},
           {{QStringLiteral("BqsAct"), 0}});
}

void ActualizarNiveles(const Grilla& grilla) {
  Fusionar(grilla, QStringLiteral("TblNiveles"), QStringLiteral("los niveles de atención"),
           {{QStringLiteral("NivCod"), true}, {QStringLiteral("NivNom"), false}, {QStringLiteral("NivSgs"), false}});
}

// Six columns: the key and five texts. The first text, the name, is used in the omitted line.
void ActualizarProveedores(const Grilla& grilla, QStringList* omitidos) {
  const QString lista = QStringLiteral("los proveedores");
  static const QStringList kTextos = {QStringLiteral("ProNom"), QStringLiteral("ProDir"), QStringLiteral("ProTel"),
                                      QStringLiteral("ProFax"), QStringLiteral("ProCor")};
  VerificarColumnas(grilla, 1 + kTextos.size(), lista);
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const qint64 clave = EnteroCelda(grilla, fila, 0, lista, QStringLiteral("ProId"));
    CamposSql textos;
    for (int k = 0; k < kTextos.size(); ++k) textos.append({kTextos.at(k), TextoCelda(grilla, fila, k + 1)});
    QSqlQuery local =
        EjecutarSql(QStringLiteral("SELECT a.ProTip FROM TblProveedores AS a WHERE a.ProId = ?"), {clave});
    const bool existe = local.next();
    // A local supplier of type 1 is never overwritten. Any other existing supplier has only its
    // texts rewritten and keeps its type.
    const bool delEstablecimiento = existe && local.value(0).toLongLong() == 1;
    local.finish();
    if (delEstablecimiento || (!existe && clave > kClaveMaximaNacional)) {
      if (omitidos)
        omitidos->append(QStringLiteral("Proveedor %1: %2").arg(clave).arg(textos.first().second.toString()));
      continue;
    }
    if (existe) {
      ActualizarFilas(QStringLiteral("TblProveedores"), textos, QStringLiteral("ProId = ?"), {clave});
    } else {
      // A new supplier is appended with ProSts 1, ProAct 1 and type 2.
      InsertarFila(
          QStringLiteral("TblProveedores"),
          CamposSql{{QStringLiteral("ProId"), clave}} + textos +
              CamposSql{{QStringLiteral("ProSts"), 1}, {QStringLiteral("ProAct"), 1}, {QStringLiteral("ProTip"), 2}});
    }
  }
}

// instaladas receives, in file order, each listed kind's installed date as it was before the
// replacement.
void ActualizarFechasActualizacion(const Grilla& grilla, QStringList* instaladas) {
  const QString lista = QStringLiteral("las fechas de actualización");
  VerificarColumnas(grilla, 4, lista);
  struct Fila {
    qint64 id;
    QString nombre;
    QString instalada;
    QString requerida;
  };
  QList<Fila> filas;
  // The installed date of every kind the file lists is read before the rows
  // are replaced.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    Fila f;
    f.id = EnteroCelda(grilla, fila, 0, lista, QStringLiteral("ActId"));
    f.nombre = TextoCelda(grilla, fila, 1).left(kAnchoNombre);
    f.requerida = FechaCelda(grilla, fila, 3, lista, QStringLiteral("ActAct"));
    const QVariant instalada =
        ValorSql(QStringLiteral("SELECT a.ActFch FROM TblActualizaciones AS a WHERE a.ActId = ?"), {f.id});
    // A null result, as for a kind not yet in the table, counts as installed on kSinInstalar.
    f.instalada = instalada.isNull() ? kSinInstalar : instalada.toString();
    filas.append(f);
    if (instaladas) instaladas->append(f.instalada);
  }
  // Every kind below 99 is removed, including those the file does not list; those are not written
  // back.
  EjecutarSql(QStringLiteral("DELETE FROM TblActualizaciones WHERE ActId < 99"));
  // A kind of 99 or more, which the deletion keeps, or one the file lists
  // twice, takes the file's name and required date on its one row.
  for (const Fila& f : filas) {
    // The reinsert restores each listed kind's installed date read above, so only the name and the
    // required date come from the file.
    EjecutarSql(QStringLiteral("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, ?, ?, ?) ON "
                               "CONFLICT (ActId) DO UPDATE SET ActNom = excluded.ActNom, ActAct = excluded.ActAct"),
                {f.id, f.nombre, f.instalada, f.requerida});
  }
}

// For example, a 90-character file name keeps its first 83 characters after the prefix.
QString NombreActualizacion(const QString& nombreArchivo) {
  return (kPrefijoNombre + nombreArchivo).left(kAnchoNombre);
}

void RegistrarActualizacion(int tipo, const QString& nombreArchivo, const QString& fecha) {
  const QString dia = FechaGuardada(fecha);
  // An empty result from FechaGuardada means the text is not a date, and nothing is written.
  if (dia.isEmpty()) {
    throw ErrorActualizacion(QStringLiteral("la fecha del archivo (\"%1\") no es una fecha válida").arg(fecha));
  }
  const QString nombre = NombreActualizacion(nombreArchivo);
  const bool existe =
      !ValorSql(QStringLiteral("SELECT 1 FROM TblActualizaciones AS a WHERE a.ActId = ?"), {tipo}).isNull();
  // A new kind gets the file's date as both its installed and its required date.
  if (!existe) {
    InsertarFila(QStringLiteral("TblActualizaciones"), {{QStringLiteral("ActId"), tipo},
                                                        {QStringLiteral("ActNom"), nombre},
                                                        {QStringLiteral("ActFch"), dia},
                                                        {QStringLiteral("ActAct"), dia}});
    return;
  }
  CamposSql campos{{QStringLiteral("ActNom"), nombre}, {QStringLiteral("ActFch"), dia}};
  // Kinds up to 100 keep the required date the parameters update gave them.
  if (tipo > 100) campos.append({QStringLiteral("ActAct"), dia});
  ActualizarFilas(QStringLiteral("TblActualizaciones"), campos, QStringLiteral("ActId = ?"), {tipo});
}
