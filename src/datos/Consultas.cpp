#include "datos/Consultas.h"

#include <QDate>
#include <QDateTime>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlResult>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <type_traits>

#include <sqlite3.h>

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

// The database keeps dates as yyyy-MM-dd text and stamps as
// yyyy-MM-dd HH:mm:ss; grids show them as dd/mm/yyyy (and hh:mm:ss).
// `caracter(i)` gives the code of the text's i-th character, so the same
// rule reads a QString and SQLite's own bytes. Read by hand: this runs for
// every text cell of a load. Writes the shown text into `salida` and
// returns its length, or 0 when the text is no stored date.
template <typename Caracter>
qsizetype ConvertirFechaGuardada(qsizetype largo, Caracter caracter, char16_t (&salida)[19]) {
  if (largo != 10 && largo != 19) return 0;
  // The number written by `cuantos` digits from `desde`, or -1.
  const auto cifras = [&](int desde, int cuantos) {
    int valor = 0;
    for (int i = desde; i < desde + cuantos; ++i) {
      const auto c = caracter(i);
      if (c < '0' || c > '9') return -1;
      valor = valor * 10 + int(c - '0');
    }
    return valor;
  };
  if (caracter(4) != '-' || caracter(7) != '-') return 0;
  const int anio = cifras(0, 4);
  const int mes = cifras(5, 2);
  const int dia = cifras(8, 2);
  if (anio < 0 || mes < 0 || dia < 0 || !QDate::isValid(anio, mes, dia)) return 0;
  if (largo == 19) {
    if ((caracter(10) != ' ' && caracter(10) != 'T') || caracter(13) != ':' || caracter(16) != ':') return 0;
    if (!QTime::isValid(cifras(11, 2), cifras(14, 2), cifras(17, 2))) return 0;
  }
  // dd/MM/yyyy, then a blank and the time as stored.
  constexpr int kOrigen[19] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3, -1, 11, 12, 13, 14, 15, 16, 17, 18};
  for (qsizetype i = 0; i < largo; ++i) {
    salida[i] = kOrigen[i] >= 0 ? char16_t(caracter(kOrigen[i])) : (i == 10 ? u' ' : u'/');
  }
  return largo;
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

}  // namespace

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
      char16_t fecha[19];
      if (const qsizetype largo = ConvertirFechaGuardada(
              texto.size(), [&](qsizetype i) { return texto.at(i).unicode(); }, fecha)) {
        return QString(reinterpret_cast<const QChar*>(fecha), largo);
      }
      return texto;
    }
    default:
      return valor.toString();
  }
}

namespace {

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

// The rows of a statement run by the driver, each cell's text taken from
// SQLite's own statement where the driver has one. The driver would make a
// value of every field of every row and the loader a text of each value;
// read here, a cell's text goes from SQLite's bytes into the grid's store,
// made by the same rules as TextoCampo makes it from the driver's value
// (the driver's own step makes the first row, which the statement still
// holds). On any other connection the rows come through the driver.
class FilasConsulta {
 public:
  FilasConsulta(QSqlQuery& consulta, const QString& sql) : consulta_(&consulta), sql_(&sql) {
    const QVariant manejador = consulta.result() ? consulta.result()->handle() : QVariant();
    if (manejador.isValid() && qstrcmp(manejador.typeName(), "sqlite3_stmt*") == 0) {
      s_ = *static_cast<sqlite3_stmt* const*>(manejador.constData());
    }
    precision_ = consulta.numericalPrecisionPolicy();
  }

  // Moves to the next row; a failure while reading throws ErrorBaseDatos
  // with what the driver would have said.
  bool Siguiente() {
    if (!s_ || !leyendo_) {
      if (!::Siguiente(*consulta_, *sql_)) return false;
      // The driver's first row is the one the statement holds.
      leyendo_ = true;
      if (s_ && sqlite3_data_count(s_) == 0) s_ = nullptr;
      return true;
    }
    const int codigo = sqlite3_step(s_);
    if (codigo == SQLITE_ROW) return true;
    if (codigo == SQLITE_DONE) {
      sqlite3_reset(s_);
      return false;
    }
    Fallar(codigo);
  }

  QString Texto(int c) const {
    return ConTexto(c, [](auto texto) -> QString {
      if constexpr (std::is_same_v<decltype(texto), QStringView>) {
        return texto.toString();
      } else {
        return QString(texto);
      }
    });
  }

  // Writes the cell's text straight into the grid's cell: SQLite's own
  // bytes go into the grid's store with no text made in between.
  void Escribir(int c, ModeloGrilla& modelo, int fila) const {
    ConTexto(c, [&](auto texto) { modelo.FijarTexto(fila, c, texto); });
  }

 private:
  // Calls `f` with the cell's text as a QLatin1StringView or QStringView
  // over SQLite's (or a local) buffer, or as a QString.
  template <typename F>
  std::invoke_result_t<F, QString> ConTexto(int c, F&& f) const {
    if (!s_) return f(TextoCampo(consulta_->value(c)));
    switch (sqlite3_column_type(s_, c)) {
      case SQLITE_NULL:
        return f(QLatin1StringView());
      case SQLITE_INTEGER: {
        char cifras[24];
        const char* fin = std::to_chars(cifras, cifras + sizeof cifras, sqlite3_column_int64(s_, c)).ptr;
        return f(QLatin1StringView(cifras, fin - cifras));
      }
      case SQLITE_FLOAT:
        if (precision_ == QSql::LowPrecisionInt32) return f(TextoEntero(sqlite3_column_int(s_, c)));
        if (precision_ == QSql::LowPrecisionInt64) return f(TextoEntero(sqlite3_column_int64(s_, c)));
        return f(TextoReal(sqlite3_column_double(s_, c)));
      case SQLITE_BLOB: {
        const char* datos = static_cast<const char*>(sqlite3_column_blob(s_, c));
        return f(QString::fromUtf8(datos, sqlite3_column_bytes(s_, c)));
      }
      default: {
        // Plain ASCII (nearly every cell) is its own Latin-1; anything else
        // goes through SQLite's own conversion, as the driver's does, and
        // is never a stored date.
        const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        const int largo = sqlite3_column_bytes(s_, c);
        unsigned char o = 0;
        for (int i = 0; i < largo; ++i) o |= static_cast<unsigned char>(texto[i]);
        if (o < 0x80) {
          char16_t fecha[19];
          if (const qsizetype n = ConvertirFechaGuardada(
                  largo, [texto](qsizetype i) { return texto[i]; }, fecha))
            return f(QStringView(fecha, n));
          return f(QLatin1StringView(texto, largo));
        }
        return f(QStringView(static_cast<const char16_t*>(sqlite3_column_text16(s_, c)),
                             sqlite3_column_bytes16(s_, c) / qsizetype(sizeof(char16_t))));
      }
    }
  }

  [[noreturn]] void Fallar(int codigo) {
    // As the driver: a generic error's own code comes with the reset.
    const bool generico = codigo == SQLITE_ERROR || codigo == SQLITE_CONSTRAINT;
    if (generico) codigo = sqlite3_reset(s_);
    const QSqlError error(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                          QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(s_)))),
                          QSqlError::ConnectionError, QString::number(codigo));
    if (!generico) sqlite3_reset(s_);
    throw ErrorBaseDatos(error, *sql_, sqlite3_db_handle(s_));
  }

  QSqlQuery* consulta_;
  const QString* sql_;
  sqlite3_stmt* s_ = nullptr;
  QSql::NumericalPrecisionPolicy precision_;
  bool leyendo_ = false;
};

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
      if (filas_ && filas_->Siguiente()) return true;
      if (parte_ >= partes_.size()) return false;
      if (resto_ && (pedidas_ || parte_ * 4 >= partes_.size())) {
        if (abierta_) consulta_.finish();
        restante_ = EjecutarSql(resto_->sql, resto_->valores(parte_));
        actual_ = &restante_;
        filas_.emplace(restante_, resto_->sql);
        parte_ = partes_.size();
        continue;
      }
      Ejecutar(partes_.at(parte_++));
      filas_.emplace(consulta_, sql_);
    }
  }
  QSqlQuery& Consulta() { return *actual_; }
  // Writes the current row's cell `c` into the grid's cell.
  void Escribir(int c, ModeloGrilla& modelo, int fila) const { filas_->Escribir(c, modelo, fila); }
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
  std::optional<FilasConsulta> filas_;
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
        // Straight into the grid's model.
        for (int c = 0; c < copiadas; ++c) lector.Escribir(c, *modelo, fila);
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
  FilasConsulta filas(consulta, sql);
  if (!filas.Siguiente()) return;
  VerificarCampos(consulta, columnas, sql);
  CargarEnGrilla(grilla, [&] {
    if (grilla.Rows() == 0) grilla.AddItem();
    do {
      const int fila = grilla.Rows() - 1;
      for (int c = 0; c < columnas; ++c) {
        grilla.SetTextMatrix(fila, c, filas.Texto(c));
      }
      grilla.AddItem();
    } while (filas.Siguiente());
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
  FilasConsulta lector(consulta, sql);
  int filas = 0;
  while (lector.Siguiente()) ++filas;
  NumeroRegistros = filas;
}
