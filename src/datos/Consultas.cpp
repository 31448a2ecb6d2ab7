#include "datos/Consultas.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "datos/CargaPorPartes.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"

namespace {

constexpr int kColumnasGrilla = 35;
constexpr int kColumnasReporte = 21;
constexpr int kColumnasEditable = 6;

// The row counts at which the user may stop a large load.
struct Umbral {
  int filas;
  const char* tipo;
  const char* texto;
};
constexpr Umbral kUmbrales[] = {
    {2000, "Que", "Ya se cargaron (2,000) registros.\r\r¿desea continuar cargando más registros?"},
    {5000, "Que", "Ya se cargaron (5,000) registros.\r\r¿desea continuar cargando más registros?"},
    {10000, "Exc", "Ya se cargaron (10,000) registros.\r\r¿desea continuar cargando más registros?"},
    {20000, "Cri", "Ya se cargaron (20,000) registros.\r\r¿desea continuar cargando todos los registros?"},
};

// Runs `cargar`, which adds rows to the grid, between IniciarCarga and
// TerminarCarga. The end of a load (the views take in every row at once,
// which needs memory) is never left to a destructor, where running out of
// memory would end the program: it runs in the normal course of things, and
// when the load fails, before the failure goes on to the caller. When the
// memory ran out, the rows this load added are let go first.
template <typename Carga>
void CargarEnGrilla(Grilla& grilla, Carga&& cargar) {
  const int filasAntes = grilla.Rows();
  grilla.IniciarCarga();
  try {
    cargar();
  } catch (const std::bad_alloc&) {
    if (grilla.Rows() > filasAntes) grilla.SetRows(filasAntes);
    grilla.TerminarCarga();
    throw;
  } catch (...) {
    grilla.TerminarCarga();
    throw;
  }
  grilla.TerminarCarga();
}

// Lets the user see what is loaded so far (before a question).
void MostrarCarga(Grilla& grilla) {
  grilla.TerminarCarga();
  grilla.IniciarCarga();
}

// The number written by `cuantos` digits from `desde`, or -1.
int Cifras(const QString& t, int desde, int cuantos) {
  int valor = 0;
  for (int i = desde; i < desde + cuantos; ++i) {
    const QChar c = t.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    valor = valor * 10 + (c.unicode() - '0');
  }
  return valor;
}

// The database keeps dates as yyyy-MM-dd text and stamps as
// yyyy-MM-dd HH:mm:ss; grids show them as dd/mm/yyyy (and hh:mm:ss).
// Read by hand: this runs for every text cell of a load.
bool ConvertirFechaGuardada(const QString& t, QString* salida) {
  if (t.size() != 10 && t.size() != 19) return false;
  if (t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-')) return false;
  const int anio = Cifras(t, 0, 4);
  const int mes = Cifras(t, 5, 2);
  const int dia = Cifras(t, 8, 2);
  if (anio < 0 || mes < 0 || dia < 0 || !QDate::isValid(anio, mes, dia)) return false;
  if (t.size() == 19) {
    if ((t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T')) || t.at(13) != QLatin1Char(':') ||
        t.at(16) != QLatin1Char(':')) {
      return false;
    }
    if (!QTime::isValid(Cifras(t, 11, 2), Cifras(t, 14, 2), Cifras(t, 17, 2))) return false;
  }
  QString texto;
  texto.reserve(t.size());
  texto.append(QStringView(t).mid(8, 2)).append(QLatin1Char('/'));
  texto.append(QStringView(t).mid(5, 2)).append(QLatin1Char('/'));
  texto.append(QStringView(t).left(4));
  if (t.size() == 19) texto.append(QLatin1Char(' ')).append(QStringView(t).mid(11));
  *salida = texto;
  return true;
}

// An integer's text. The small ones (ages, days, months, counts) are taken
// from a table made once and shared by every cell that shows them, so a load
// of many rows does not make each of them anew.
QString TextoEntero(qint64 valor) {
  constexpr int kCompartidos = 1000;
  static const std::array<QString, kCompartidos> compartidos = [] {
    std::array<QString, kCompartidos> textos;
    for (int i = 0; i < kCompartidos; ++i) textos[size_t(i)] = QString::number(i);
    return textos;
  }();
  if (valor >= 0 && valor < kCompartidos) return compartidos[size_t(valor)];
  return QString::number(valor);
}

// The text of a field for a grid cell; a Null value is an empty cell.
QString TextoCampo(const QVariant& valor) {
  if (valor.isNull()) return QString();
  switch (valor.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
      return TextoEntero(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return TextoReal(valor.toDouble());
    case QMetaType::QDate:
      return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
      const QDateTime momento = valor.toDateTime();
      if (momento.time() == QTime(0, 0)) return momento.date().toString(QStringLiteral("dd/MM/yyyy"));
      return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QString: {
      QString texto = valor.toString();
      QString fecha;
      if (ConvertirFechaGuardada(texto, &fecha)) return fecha;
      return texto;
    }
    default:
      return valor.toString();
  }
}

// A column count beyond the fields of the result is the caller's fault.
void VerificarCampos(const QSqlQuery& consulta, int columnas, const QString& sql) {
  const int campos = consulta.record().count();
  if (columnas > campos) {
    throw ErrorBaseDatos(
        QSqlError(QStringLiteral("La consulta devuelve %1 campo(s) y se pidieron %2.").arg(campos).arg(columnas),
                  QString(), QSqlError::StatementError),
        sql);
  }
}

// Moves to the next record; a statement that fails while its rows are read
// (not only when it starts) is an error, not the end of the result.
bool Siguiente(QSqlQuery& consulta, const QString& sql) {
  if (consulta.next()) return true;
  if (consulta.lastError().type() != QSqlError::NoError) throw ErrorBaseDatos(consulta.lastError(), sql);
  return false;
}

const Umbral* UmbralAlcanzado(int filas) {
  for (const Umbral& u : kUmbrales) {
    if (u.filas == filas) return &u;
  }
  return nullptr;
}

// The rows of one statement run once per set of bound values, one run after
// another: the statement is prepared once and bound again for each run. With
// a rest statement, the parts left are read through it at a part's end once
// more rows were asked for (Pedidas) or a quarter of the parts was read.
class LectorPartes {
 public:
  LectorPartes(const QString& sql, const QList<QVariantList>& partes, const RestoPartes* resto)
      : sql_(sql), partes_(partes), resto_(resto && !resto->sql.isEmpty() ? resto : nullptr) {}

  // Moves to the next row, running the next set of values when a run ends.
  bool Siguiente() {
    for (;;) {
      if (abierta_ && ::Siguiente(*actual_, *sqlActual_)) return true;
      if (parte_ >= partes_.size()) return false;
      if (resto_ && (pedidas_ || parte_ * 4 >= partes_.size())) {
        if (abierta_) consulta_.finish();
        restante_ = EjecutarSql(resto_->sql, resto_->valores(parte_));
        actual_ = &restante_;
        sqlActual_ = &resto_->sql;
        parte_ = partes_.size();
        continue;
      }
      Ejecutar(partes_.at(parte_++));
    }
  }
  QSqlQuery& Consulta() { return *actual_; }
  // The user asked for the rows beyond a question.
  void Pedidas() { pedidas_ = true; }

 private:
  void Ejecutar(const QVariantList& valores) {
    if (!abierta_) {
      consulta_ = EjecutarSql(sql_, valores);
      abierta_ = true;
      return;
    }
    for (int i = 0; i < valores.size(); ++i) consulta_.bindValue(i, valores.at(i));
    if (!consulta_.exec()) throw ErrorBaseDatos(consulta_.lastError(), sql_);
  }

  const QString& sql_;
  const QList<QVariantList>& partes_;
  const RestoPartes* resto_;
  qsizetype parte_ = 0;
  bool abierta_ = false;
  bool pedidas_ = false;
  QSqlQuery consulta_;
  QSqlQuery restante_;
  QSqlQuery* actual_ = &consulta_;
  const QString* sqlActual_ = &sql_;
};

void CargarFilas(Grilla& grilla, const QString& sql, int columnas, const QString& mensajeVacio, bool preguntar,
                 const QList<QVariantList>& partes, int maximo, const RestoPartes* resto = nullptr) {
  LectorPartes lector(sql, partes, resto);
  if (!lector.Siguiente()) {
    if (!mensajeVacio.isEmpty()) MostrarInformacion(mensajeVacio);
    return;
  }
  const int copiadas = std::clamp(columnas, 0, maximo);
  VerificarCampos(lector.Consulta(), copiadas, sql);
  NumeroRegistros = 0;
  CargarEnGrilla(grilla, [&] {
    // The grid's rows are reserved a block at a time and each record is
    // written into the next one; the rows left over are let go at the end,
    // before a question shows what is loaded, and when the load fails.
    constexpr int kBloque = 4096;
    ModeloGrilla* modelo = grilla.Modelo();
    int fila = grilla.Rows();
    int reservadas = fila;
    const auto recortar = [&] {
      if (reservadas > fila) grilla.SetRows(fila);
      reservadas = fila;
    };
    try {
      do {
        if (preguntar) {
          if (const Umbral* u = UmbralAlcanzado(NumeroRegistros)) {
            recortar();
            MostrarCarga(grilla);
            if (!PreguntarUsuario(QString::fromUtf8(u->texto), QString::fromLatin1(u->tipo))) return;
            lector.Pedidas();
          }
        }
        if (fila == reservadas) {
          reservadas += kBloque;
          grilla.SetRows(reservadas);
        }
        ++NumeroRegistros;
        // Straight into the grid's model, each text moved rather than shared.
        const QSqlQuery& consulta = lector.Consulta();
        for (int c = 0; c < copiadas; ++c) modelo->FijarTexto(fila, c, TextoCampo(consulta.value(c)));
        ++fila;
      } while (lector.Siguiente());
    } catch (...) {
      recortar();
      throw;
    }
    recortar();
  });
}

// The first record overwrites the grid's last row; each record appends the
// row for the next, and the row left over after the last one is removed.
void CargarFilasLista(Grilla& grilla, const QString& sql, int columnas, const QVariantList& valores) {
  QSqlQuery consulta = EjecutarSql(sql, valores);
  if (!Siguiente(consulta, sql)) return;
  VerificarCampos(consulta, columnas, sql);
  CargarEnGrilla(grilla, [&] {
    if (grilla.Rows() == 0) grilla.AddItem();
    do {
      const int fila = grilla.Rows() - 1;
      for (int c = 0; c < columnas; ++c) {
        grilla.SetTextMatrix(fila, c, TextoCampo(consulta.value(c)));
      }
      grilla.AddItem();
    } while (Siguiente(consulta, sql));
    grilla.RemoveItem(grilla.Rows() - 1);
  });
}

}  // namespace

QString TextoReal(double valor) {
  if (!std::isfinite(valor)) return QString::number(valor);
  if (valor == std::trunc(valor) && std::fabs(valor) < 1e15) return QString::number(qint64(valor));
  return QString::number(valor, 'g', 15);
}

void CargarGrilla(Grilla& grilla, const QString& sql, int columnas, const QString& mensajeVacio, bool preguntar,
                  const QVariantList& valores) {
  CargarFilas(grilla, sql, columnas, mensajeVacio, preguntar, {valores}, kColumnasGrilla);
}

void CargarGrillaPorPartes(Grilla& grilla, const QString& sql, const QList<QVariantList>& partes, int columnas,
                           const QString& mensajeVacio, bool preguntar) {
  CargarFilas(grilla, sql, columnas, mensajeVacio, preguntar, partes, kColumnasGrilla);
}

void CargarGrillaPorPartes(Grilla& grilla, const QString& sql, const QList<QVariantList>& partes,
                           const RestoPartes& resto, int columnas, const QString& mensajeVacio, bool preguntar) {
  CargarFilas(grilla, sql, columnas, mensajeVacio, preguntar, partes, kColumnasGrilla, &resto);
}

void CargarGrillaReporte(Grilla& grilla, const QString& sql, int columnas, const QString& mensajeVacio, bool preguntar,
                         const QVariantList& valores) {
  CargarFilas(grilla, sql, columnas, mensajeVacio, preguntar, {valores}, kColumnasReporte);
}

void CargarListaGrilla(Grilla& grilla, const QString& sql, const QVariantList& valores) {
  CargarFilasLista(grilla, sql, 1, valores);
}

void CargarGrillaEditable(Grilla& grilla, const QString& sql, int columnas, const QVariantList& valores) {
  CargarFilasLista(grilla, sql, std::clamp(columnas, 0, kColumnasEditable), valores);
}

void ContarRegistrosConsulta(const QString& sql, const QVariantList& valores) {
  QSqlQuery consulta = EjecutarSql(sql, valores);
  int filas = 0;
  while (Siguiente(consulta, sql)) ++filas;
  NumeroRegistros = filas;
}
