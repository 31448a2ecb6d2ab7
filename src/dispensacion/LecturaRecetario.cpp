#include "dispensacion/LecturaRecetario.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/GeneralCostos.h"
#include "datos/Sql.h"
#include "exportar/ExportarSimple.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"

#include <QPushButton>

namespace dispensacion {

namespace {

// The printout: its template, and the first rows of its two blocks.
const QString kPlantilla = QStringLiteral("\\Reportes\\DudRepRre.kvx");
constexpr int kFilaSuministros = 23;
constexpr int kFilaServicios = 18;
// The source whose documents are sales.
constexpr int kFuenteVenta = 3;

// A stored date (yyyy-MM-dd) as the boxes show it, dd/mm/yyyy; any other
// text as it is.
QString FechaMostrada(const QVariant& valor) {
  const QString texto = valor.toString();
  const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

// The prescriber or dispenser of the document: the person table's prefix
// ("Psr", "Dsr") names its table and columns; never a value from outside.
PersonaRecetario LeerPersona(long long salId, const QString& tabla, const QString& prefijo) {
  const QString sql = QStringLiteral(
                          "SELECT ifnull(b.%2Nom, '') || ' ' || ifnull(b.%2Ape, '') || ' ' || ifnull(b.%2Apm, ''), "
                          "b.%2Sts FROM TblSalidas AS a, %1 AS b WHERE a.SalId = ? AND a.%2Id = b.%2Id")
                          .arg(tabla, prefijo);
  QSqlQuery q = EjecutarSql(sql, {salId});
  PersonaRecetario p;
  if (!q.next()) return p;
  p.hallada = true;
  p.nombre = q.value(0).toString();
  p.estado = q.value(1).toInt();
  return p;
}

}  // namespace

QString NumeroRecetario(int tipo, const QString& numero) {
  static const QStringList prefijos{QStringLiteral("AMB-"), QStringLiteral("INT-"), QStringLiteral("ODO-"),
                                    QStringLiteral("ESP-")};
  if (tipo < 1 || tipo > prefijos.size()) return QString();
  return prefijos.at(tipo - 1) + numero;
}

PacienteRecetario LeerPacienteRecetario(long long salId) {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.SalAno, a.SalMes, a.SalDia, "
                                 "ifnull(b.PacNom, '') || ' ' || ifnull(b.PacApe, '') || ' ' || ifnull(b.PacApm, ''), "
                                 "b.PacSex, b.PacFch, b.PacIde, b.PacAfi, b.PacOtr, b.PacDom, b.PacSts "
                                 "FROM TblSalidas AS a, TblPacientes AS b WHERE a.SalId = ? AND a.PacId = b.PacId"),
                  {salId});
  PacienteRecetario p;
  if (!q.next()) return p;
  p.hallado = true;
  // The age recorded with the R/R for its attention date, not worked out
  // again.
  p.resumen = q.value(3).toString() + QStringLiteral(", ") + FechaMostrada(q.value(5)) + QStringLiteral(", ") +
              q.value(0).toString() + QStringLiteral("a. ") + q.value(1).toString() + QStringLiteral("m. ") +
              q.value(2).toString() + QStringLiteral("d. (") + q.value(4).toString() + QLatin1Char(')');
  p.identidad = q.value(6).toString();
  p.afiliacion = q.value(7).toString();
  p.otroRegistro = q.value(8).toString();
  p.domicilio = q.value(9).toString();
  p.estado = q.value(10).toInt();
  return p;
}

PersonaRecetario LeerPrescriptorRecetario(long long salId) {
  return LeerPersona(salId, QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"));
}

PersonaRecetario LeerDispensadorRecetario(long long salId) {
  return LeerPersona(salId, QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"));
}

// A service counts only when both the facility's selection row and the
// national row belong to the document's source and programme; by name.
void CargarPrestacionesRecetario(Grilla& grilla, long long salId, int fuente, int programa, int columnas,
                                 const QString& mensajeVacio) {
  CargarGrilla(grilla,
               QStringLiteral("SELECT b.PreCod, c.PreNom, a.RelNue, a.RelRep, a.RelNro, '0' "
                              "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                              "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod "
                              "AND b.FinId = ? AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? "
                              "ORDER BY c.PreNom COLLATE ESPANOL"),
               columnas, mensajeVacio, false, {salId, fuente, programa, fuente, programa});
}

// In the order the database keeps them.
void CargarDiagnosticosRecetario(Grilla& grilla, long long salId, int fuente, int programa, int columnas,
                                 const QString& mensajeVacio) {
  CargarGrilla(grilla,
               QStringLiteral("SELECT b.DiaCod, b.DiaNom, a.RelNue, a.RelRep, a.RelNro, '0' "
                              "FROM TblRelSalDia AS a, TblDiagnosticos AS b "
                              "WHERE a.SalId = ? AND a.DiaId = b.DiaId AND b.FinId = ? AND b.PrgId = ?"),
               columnas, mensajeVacio, false, {salId, fuente, programa});
}

// The unit cost as stored and the line's cost as the database computes it
// (the cost read as every cost is).
const QString& SqlSuministrosRecetario() {
  static const QString sql = QStringLiteral(
                                 "SELECT b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, c.LotNro, "
                                 "strftime('%d/%m/%Y', c.LotVto), a.MovRec, a.MovSal, a.MovCos, a.MovSal * ") +
                             LeerCostoSql(QStringLiteral("a.MovCos")) +
                             QStringLiteral(
                                 " FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c "
                                 "WHERE a.SalId = ? AND a.SelId = b.SelId AND a.LotId = c.LotId "
                                 "ORDER BY b.SelTip, b.SelNom COLLATE ESPANOL, b.SelFof COLLATE ESPANOL, "
                                 "b.SelCon COLLATE ESPANOL");
  return sql;
}

void ImprimirRecetario(QWidget& ventana, long long salId, int fuente, const Grilla& servicios, QPushButton& boton) {
  {
    VentanaOcupada ocupada(&ventana);
    TextosReporte[17] = fuente == kFuenteVenta ? TextosReporte[16] : QStringLiteral("0");
    if (AbrirBaseLocal()) {
      ocupada.Terminar();
      int filaGrilla = kFilaServicios;
      ExportarConsultaSimple(SqlSuministrosRecetario(), {salId}, kFilaSuministros, kPlantilla, servicios, filaGrilla);
      CerrarConexion();
    }
  }
  PintarFondo(&boton, colores::Amarillo);
  boton.setFocus();
}

}  // namespace dispensacion
