/*
 * Describes, for each national update key, the tables that the update replaces, and writes one
 * table at a time. ListasDeClave gives each table its name, its description for messages, its grid
 * index and its typed columns. ContarFilasLocales, BorrarLista and InsertarLista then count,
 * delete and insert the local rows of one table through the same condition builder. A porFuente
 * list touches only the rows of the part's source and programme. A list with filaPropia keeps its
 * own row under that first-column code unless the file's grid brings one.
 */
#include "catalogos/ListasActualizacion.h"

#include <QStringList>
#include <QVariantList>

#include "catalogos/CeldasActualizacion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

using T = TipoColumnaLista;

// Both column helpers default to untrimmed cells; passing true makes the grid text get trimmed on
// reading.
ColumnaLista Txt(const char* nombre, bool recortar = false) {
  return {QString::fromLatin1(nombre), T::Texto, recortar};
}
ColumnaLista Ent(const char* nombre, bool recortar = false) {
  return {QString::fromLatin1(nombre), T::Entero, recortar};
}

ListaNacional Lista(const QString& tabla, const QString& descripcion, int grilla, const QList<ColumnaLista>& columnas) {
  ListaNacional l;
  l.tabla = tabla;
  l.descripcion = descripcion;
  l.grilla = grilla;
  l.columnas = columnas;
  return l;
}

// The three essential lists share one shape.
ListaNacional ListaEsencial(const char* tabla, const char* prefijo, const QString& descripcion) {
  const QString p = QString::fromLatin1(prefijo);
  auto col = [&p](const char* sufijo) { return ColumnaLista{p + QString::fromLatin1(sufijo), T::Texto, true}; };
  return Lista(QString::fromLatin1(tabla), descripcion, 0,
               {col("Cod"), col("Nom"), col("Fof"), col("Con"), col("Cos"), Ent("NivCod", true)});
}

// Its columns include FinId and PrgId, which InsertarLista looks up by name because porFuente is
// set.
ListaNacional Prestaciones() {
  ListaNacional l =
      Lista(QStringLiteral("TblPrestaciones"), QStringLiteral("la lista de servicios"), 0,
            {Txt("PreCod", true), Ent("PreTip"), Ent("FinId"), Ent("PrgId"), Txt("PreNom", true), Txt("PreCos", true),
             Ent("PreSts"), Ent("PreSbs"), Ent("GruCod"), Ent("TipCod"), Ent("NivCod")});
  l.porFuente = true;
  return l;
}

ListaNacional RelPreMed() {
  ListaNacional l = Lista(QStringLiteral("TblRelPreMed"), QStringLiteral("los medicamentos de los servicios"), 3,
                          {Txt("PreCod"), Txt("MedCod"), Ent("FinId"), Ent("PrgId")});
  l.porFuente = true;
  return l;
}

ListaNacional RelPreIns() {
  ListaNacional l = Lista(QStringLiteral("TblRelPreIns"), QStringLiteral("los insumos de los servicios"), 4,
                          {Txt("PreCod"), Txt("InsCod"), Ent("FinId"), Ent("PrgId")});
  l.porFuente = true;
  return l;
}

// The values are appended in the same order as their placeholders. With porFuente, source 2 and
// programme 5 give " WHERE FinId = ? AND PrgId = ?" with [2, 5]. With only a filaPropia of "0" on
// departments, it gives " WHERE DepCod <> ?" with ["0"]. With neither, it returns empty and the
// statement covers the whole table.
QString Condicion(const ListaNacional& lista, QVariantList* valores, const ParteLista& parte) {
  QStringList condiciones;
  if (lista.porFuente) {
    condiciones << QStringLiteral("FinId = ?") << QStringLiteral("PrgId = ?");
    *valores << parte.fuente << parte.programa;
  }
  if (!lista.filaPropia.isEmpty()) {
    // The excluded code is compared against the first column, so the list needs at least one
    // column.
    condiciones << lista.columnas.first().nombre + QStringLiteral(" <> ?");
    *valores << lista.filaPropia;
  }
  return condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
}

// Scans from row 1 and compares column 0 with the same trimming that insertion uses, so the match
// agrees with what would be inserted.
bool GrillaTraeFilaPropia(const ListaNacional& lista, const Grilla& grilla) {
  const bool recortar = lista.columnas.first().recortar;
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    if (TextoCelda(grilla, fila, 0, recortar) == lista.filaPropia) return true;
  }
  return false;
}

}  // namespace

// An unknown key returns an empty list.
QList<ListaNacional> ListasDeClave(const QString& clave) {
  if (clave == QLatin1String("AdmActMed")) {
    return {ListaEsencial("TblMedicamentos", "Med", QStringLiteral("la lista de medicamentos"))};
  }
  if (clave == QLatin1String("AdmActIns")) {
    return {ListaEsencial("TblInsumos", "Ins", QStringLiteral("la lista de insumos"))};
  }
  if (clave == QLatin1String("AdmActRea")) {
    return {ListaEsencial("TblReactivos", "Rea", QStringLiteral("la lista de reactivos"))};
  }
  if (clave == QLatin1String("AdmActPre")) {
    return {Prestaciones(),
            Lista(QStringLiteral("TblGrupos"), QStringLiteral("los grupos de servicios"), 1,
                  {Ent("GruCod"), Txt("GruNom"), Txt("GruSgs")}),
            Lista(QStringLiteral("TblTipos"), QStringLiteral("los tipos de servicios"), 2,
                  {Ent("TipCod"), Txt("TipNom"), Txt("TipSgs")}),
            RelPreMed(), RelPreIns()};
  }
  // The programme update replaces the services and their medicine and supply relations, but not
  // the groups and types.
  if (clave == QLatin1String("AdmActPrp")) {
    return {Prestaciones(), RelPreMed(), RelPreIns()};
  }
  if (clave == QLatin1String("AdmActDia")) {
    return {Lista(QStringLiteral("TblDiagnostico"), QStringLiteral("la lista de diagnósticos"), 0,
                  {Txt("DiaCod", true), Txt("DiaNom", true)})};
  }
  if (clave == QLatin1String("AdmActRed")) {
    ListaNacional departamentos = Lista(QStringLiteral("TblDepartamentos"), QStringLiteral("los departamentos"), 4,
                                        {Txt("DepCod"), Txt("DepNom"), Txt("DepSgs")});
    // Department "0" (OTRO) is the one people and facilities point to when
    // no department applies.
    departamentos.filaPropia = QStringLiteral("0");
    return {Lista(QStringLiteral("TblEstablecimientos"), QStringLiteral("los establecimientos"), 0,
                  {Txt("EstCod"), Txt("MunCod"), Txt("RedCod"), Txt("EstNom"), Txt("EstAre"), Ent("EstNiv"),
                   Txt("EstTip")}),
            Lista(QStringLiteral("TblMunicipios"), QStringLiteral("los municipios"), 1,
                  {Txt("MunCod"), Txt("ProCod"), Txt("MunNom")}),
            Lista(QStringLiteral("TblProvincias"), QStringLiteral("las provincias"), 2,
                  {Txt("ProCod"), Txt("DepCod"), Txt("ProNom")}),
            Lista(QStringLiteral("TblRedes"), QStringLiteral("las redes de salud"), 3,
                  {Txt("RedCod"), Txt("DepCod"), Txt("RedNom")}),
            departamentos};
  }
  if (clave == QLatin1String("AdmActEqu")) {
    return {Lista(QStringLiteral("TblEquivalencias"), QStringLiteral("las equivalencias"), 0,
                  {Txt("MedCod"), Txt("EquEmp"), Txt("EquReg"), Txt("EquNom")})};
  }
  if (clave == QLatin1String("AdmActSup")) {
    return {
        Lista(QStringLiteral("TblPreguntas"), QStringLiteral("las preguntas de supervisión"), 0,
              {Txt("PtaCod"), Ent("PtaTip"), Ent("PtaOrd"), Txt("PtaNom"), Ent("InsId"), Ent("RtaTip"), Ent("PtaPer")}),
        Lista(QStringLiteral("TblRespuestas"), QStringLiteral("las respuestas de supervisión"), 1,
              {Ent("RtaId"), Ent("RtaTip"), Txt("RtaOpc")}),
        Lista(QStringLiteral("TblMonitoreos"), QStringLiteral("las listas de monitoreo"), 2,
              {Ent("MonId"), Ent("MonTip"), Txt("MonNom")}),
        Lista(QStringLiteral("TblMonitoreo"), QStringLiteral("los códigos de las listas de monitoreo"), 3,
              {Ent("MonId"), Txt("MonCod")})};
  }
  return {};
}

// Uses the same condition as the delete, without looking at a grid, so for departments the count
// leaves out the "0" row.
int ContarFilasLocales(const ListaNacional& lista, const ParteLista& parte) {
  QVariantList valores;
  const QString condicion = Condicion(lista, &valores, parte);
  return ValorSql(QStringLiteral("SELECT COUNT(*) FROM ") + lista.tabla + condicion, valores).toInt();
}

// Works on a copy, so the caller's filaPropia is untouched. A null grid always keeps the
// placeholder row.
void BorrarLista(const ListaNacional& lista, const ParteLista& parte, const Grilla* grilla) {
  ListaNacional borrar = lista;
  // A file that brings its own row under the placeholder's code replaces it.
  if (!lista.filaPropia.isEmpty() && grilla && GrillaTraeFilaPropia(lista, *grilla)) borrar.filaPropia.clear();
  QVariantList valores;
  const QString condicion = Condicion(borrar, &valores, parte);
  EjecutarSql(QStringLiteral("DELETE FROM ") + lista.tabla + condicion, valores);
}

// Checks the grid's column count against the list before anything is prepared or written.
void InsertarLista(const ListaNacional& lista, const ParteLista& parte, const Grilla& grilla) {
  const int columnas = lista.columnas.size();
  VerificarColumnas(grilla, columnas, lista.descripcion);
  QStringList nombres;
  QStringList marcas;
  for (const ColumnaLista& c : lista.columnas) {
    nombres << c.nombre;
    marcas << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(lista.tabla, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
  // One statement prepared for every row: national lists run to thousands.
  QSqlQuery consulta(ConexionActiva);
  if (!consulta.prepare(sql)) throw ErrorBaseDatos(consulta.lastError(), sql);
  // Row 0 is skipped, and each later row becomes one execution of the prepared insert.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    QVariantList valores;
    for (int k = 0; k < columnas; ++k) {
      const ColumnaLista& c = lista.columnas.at(k);
      if (c.tipo == TipoColumnaLista::Entero) {
        valores << EnteroCelda(grilla, fila, k, lista.descripcion, c.nombre);
      } else {
        valores << TextoCelda(grilla, fila, k, c.recortar);
      }
    }
    // Every row is checked against the part's source and programme. A mismatch throws, but the
    // rows executed before it stay executed on this connection. Example: a file row with FinId 1
    // under a part of source 2 stops the insert at that row.
    if (lista.porFuente) {
      const int k = nombres.indexOf(QStringLiteral("FinId"));
      const int j = nombres.indexOf(QStringLiteral("PrgId"));
      if (valores.at(k).toLongLong() != parte.fuente || valores.at(j).toLongLong() != parte.programa) {
        throw ErrorActualizacion(
            QStringLiteral("la fila %1 de %2 es de la fuente de financiamiento %3 y el programa %4, y esta "
                           "actualización solo reemplaza los de la fuente %5 y el programa %6")
                .arg(fila)
                .arg(lista.descripcion)
                .arg(valores.at(k).toLongLong())
                .arg(valores.at(j).toLongLong())
                .arg(parte.fuente)
                .arg(parte.programa));
      }
    }
    // Positional binding follows the list's column order, the same order as the names in the
    // statement.
    for (int k = 0; k < valores.size(); ++k) consulta.bindValue(k, valores.at(k));
    if (!consulta.exec()) throw ErrorBaseDatos(consulta.lastError(), sql);
  }
}
