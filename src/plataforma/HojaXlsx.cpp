#include "plataforma/HojaXlsx.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "plataforma/Hoja.h"
#include "plataforma/HojaXlsxGrafico.h"
#include "plataforma/ReemplazoArchivo.h"
#include "plataforma/TextosError.h"

namespace plataforma {

namespace {

// The longest text a cell of the file may hold.
constexpr int kTextoMaximo = 32767;

// The step in which the book is written out to its file: a failure there is
// the disk's, any other one the sheet's.
constexpr char kPasoArchivo[] = "escritura del archivo";

lxw_color_t ColorXlsx(const QColor& c) { return lxw_color_t(c.rgb() & 0xFFFFFF); }

class LibroXlsx {
 public:
  LibroXlsx(const Hoja& hoja, const QString& ruta, const std::function<void()>& avance) : hoja_(hoja), avance_(avance) {
    libro_ = workbook_new(QFile::encodeName(ruta).constData());
    if (libro_) hoja_xlsx_ = workbook_add_worksheet(libro_, hoja.Nombre().toUtf8().constData());
    formatos_.assign(std::size_t(hoja.CantidadEstilos()), nullptr);
  }
  ~LibroXlsx() {
    // A book that was not closed by Cerrar is closed here so that its
    // memory is released; the caller removes the file.
    if (libro_) workbook_close(libro_);
  }

  bool Valido() const { return libro_ && hoja_xlsx_; }
  // Why the book could not be begun: memory, or a sheet name that the file
  // does not accept.
  lxw_error FallaCreacion() const {
    return libro_ ? LXW_ERROR_INVALID_SHEETNAME_CHARACTER : LXW_ERROR_MEMORY_MALLOC_FAILED;
  }

  // The look of a style as a format of the book (made on first use).
  lxw_format* Formato(int indice) {
    if (indice < 0 || std::size_t(indice) >= formatos_.size()) indice = 0;
    if (formatos_[std::size_t(indice)]) return formatos_[std::size_t(indice)];
    formatos_[std::size_t(indice)] = NuevoFormato(hoja_.Estilo(indice));
    return formatos_[std::size_t(indice)];
  }

  // The look of a style with the number format of a number written from a
  // text (made on first use).
  lxw_format* FormatoNumero(int indice, const QString& numero) {
    if (indice < 0 || std::size_t(indice) >= formatos_.size()) indice = 0;
    const auto clave = std::make_pair(indice, numero);
    if (const auto it = formatosNumero_.find(clave); it != formatosNumero_.end()) return it->second;
    EstiloHoja e = hoja_.Estilo(indice);
    e.formato = numero;
    lxw_format* f = NuevoFormato(e);
    formatosNumero_.emplace(clave, f);
    return f;
  }

  lxw_format* NuevoFormato(const EstiloHoja& e) {
    lxw_format* f = workbook_add_format(libro_);
    format_set_font_name(f, (e.fuente.isEmpty() ? hoja_.FuenteHoja() : e.fuente).toUtf8().constData());
    format_set_font_size(f, e.tamano > 0 ? e.tamano : hoja_.TamanoHoja());
    if (e.negrita) format_set_bold(f);
    if (e.cursiva) format_set_italic(f);
    if (e.subrayada) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (e.fondo.isValid()) format_set_bg_color(f, ColorXlsx(e.fondo));
    if (e.color.isValid()) format_set_font_color(f, ColorXlsx(e.color));
    if (e.borde == 1) format_set_border(f, LXW_BORDER_THIN);
    if (e.borde == 2) format_set_border(f, LXW_BORDER_MEDIUM);
    switch (e.horizontal) {
      case EstiloHoja::Horizontal::General:
        break;
      case EstiloHoja::Horizontal::Izquierda:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
      case EstiloHoja::Horizontal::Centro:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
      case EstiloHoja::Horizontal::Derecha:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    }
    switch (e.vertical) {
      case EstiloHoja::Vertical::Abajo:
        break;
      case EstiloHoja::Vertical::Centro:
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        break;
      case EstiloHoja::Vertical::Arriba:
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        break;
    }
    if (e.ajustar) format_set_text_wrap(f);
    if (!e.formato.isEmpty()) format_set_num_format(f, e.formato.toUtf8().constData());
    return f;
  }

  lxw_error EscribirValor(int fila, int col, const QVariant& valor, int estilo) {
    const auto f = lxw_row_t(fila - 1);
    const auto c = lxw_col_t(col - 1);
    lxw_format* formato = Formato(estilo);
    if (!valor.isValid()) return worksheet_write_blank(hoja_xlsx_, f, c, formato);
    switch (valor.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Double:
      case QMetaType::Float:
        return worksheet_write_number(hoja_xlsx_, f, c, valor.toDouble(), formato);
      case QMetaType::Bool:
        return worksheet_write_boolean(hoja_xlsx_, f, c, valor.toBool() ? 1 : 0, formato);
      case QMetaType::QDate: {
        // A date value: its serial day, shown as the cell's look says, else
        // day/month/year.
        const QDate fecha = valor.toDate();
        if (!fecha.isValid()) return worksheet_write_blank(hoja_xlsx_, f, c, formato);
        const QString numero = hoja_.Estilo(estilo).formato;
        return worksheet_write_number(hoja_xlsx_, f, c, double(QDate(1899, 12, 30).daysTo(fecha)),
                                      FormatoNumero(estilo, numero.isEmpty() ? QStringLiteral("dd/mm/yyyy") : numero));
      }
      default:
        break;
    }
    const QString texto = valor.toString();
    // Decided for each value: the cell's look may keep it a text.
    if (hoja_.Estilo(estilo).formato != QLatin1String(kFormatoTexto)) {
      if (const std::optional<NumeroCelda> numero = NumeroCeldaXlsx(texto)) {
        return worksheet_write_number(hoja_xlsx_, f, c, numero->valor, FormatoNumero(estilo, numero->formato));
      }
    }
    return worksheet_write_string(hoja_xlsx_, f, c, texto.left(kTextoMaximo).toUtf8().constData(), formato);
  }

  // Writes the sheet into the book and the book into its file. On failure,
  // *paso says which step failed, for the log.
  lxw_error Escribir(const char** paso) {
    auto fallo = [&](lxw_error e, const char* cual) {
      *paso = cual;
      return e;
    };
    const int ultimaFila = hoja_.UltimaFila();
    const int ultimaCol = hoja_.UltimaColumna();
    lxw_worksheet* ws = hoja_xlsx_;

    // Widths: every column given one, and every used column.
    for (int c = 1; c <= ultimaCol || c <= 256; ++c) {
      const double ancho = hoja_.AnchoColumna(c);
      if (c > ultimaCol && ancho == Hoja::kAnchoPredeterminado) continue;
      if (const lxw_error e = worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), ancho, nullptr)) {
        return fallo(e, "ancho de columna");
      }
    }

    for (const RangoHoja& r : hoja_.Combinadas()) {
      const lxw_error e =
          worksheet_merge_range(ws, lxw_row_t(r.fila1 - 1), lxw_col_t(r.col1 - 1), lxw_row_t(r.fila2 - 1),
                                lxw_col_t(r.col2 - 1), "", Formato(hoja_.EstiloCelda(r.fila1, r.col1)));
      if (e) return fallo(e, "celdas combinadas");
    }
    auto cubierta = [&](int f, int c) {
      for (const RangoHoja& r : hoja_.Combinadas()) {
        if (r.Contiene(f, c)) return !(f == r.fila1 && c == r.col1);
      }
      return false;
    };

    for (int f = 1; f <= ultimaFila; ++f) {
      if (hoja_.AltoFila(f) > 0) {
        if (const lxw_error e = worksheet_set_row(ws, lxw_row_t(f - 1), hoja_.AltoFila(f), nullptr)) {
          return fallo(e, "alto de fila");
        }
      }
      for (int c = 1; c <= ultimaCol; ++c) {
        const QVariant valor = hoja_.Valor(f, c);
        const int estilo = hoja_.EstiloCelda(f, c);
        if ((!valor.isValid() && estilo == 0) || cubierta(f, c)) continue;
        if (const lxw_error e = EscribirValor(f, c, valor, estilo)) return fallo(e, "celda");
      }
      if (avance_) avance_();
    }

    if (const auto& filtro = hoja_.Autofiltro()) {
      const lxw_error e = worksheet_autofilter(ws, lxw_row_t(filtro->fila1 - 1), lxw_col_t(filtro->col1 - 1),
                                               lxw_row_t(filtro->fila2 - 1), lxw_col_t(filtro->col2 - 1));
      if (e) return fallo(e, "autofiltro");
    }

    if (const lxw_error e = EscribirGraficosXlsx(hoja_, libro_, ws)) return fallo(e, "gráficos");

    const PaginaHoja& pagina = hoja_.Pagina();
    if (pagina.horizontal) worksheet_set_landscape(ws);
    if (pagina.ajustarAncho) worksheet_fit_to_pages(ws, 1, 0);
    if (pagina.filaRepetida1 > 0) {
      const lxw_error e =
          worksheet_repeat_rows(ws, lxw_row_t(pagina.filaRepetida1 - 1), lxw_row_t(pagina.filaRepetida2 - 1));
      if (e) return fallo(e, "filas repetidas");
    }

    if (hoja_.Protegida()) {
      lxw_protection opciones{};
      // Set: the users may filter the protected sheet.
      opciones.autofilter = hoja_.AutofiltroPermitido() ? 1 : 0;
      const QByteArray clave = hoja_.ClaveProteccion().toUtf8();
      worksheet_protect(ws, clave.isEmpty() ? nullptr : clave.constData(), &opciones);
    }

    lxw_workbook* libro = libro_;
    libro_ = nullptr;
    // The file itself is only written now.
    errno = 0;
    if (const lxw_error e = workbook_close(libro)) return fallo(e, kPasoArchivo);
    return LXW_NO_ERROR;
  }

 private:
  const Hoja& hoja_;
  const std::function<void()>& avance_;
  lxw_workbook* libro_ = nullptr;
  lxw_worksheet* hoja_xlsx_ = nullptr;
  std::vector<lxw_format*> formatos_;
  std::map<std::pair<int, QString>, lxw_format*> formatosNumero_;
};

// The Spanish reason why the book could not be written in `paso`, with
// libxlsxwriter's error and the system's error number of that moment.
QString MotivoFalla(const char* paso, lxw_error error, int numero) {
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) return TextoErrorSistema(ENOMEM);
  if (std::strcmp(paso, kPasoArchivo) != 0) {
    return QStringLiteral("El reporte tiene datos que no caben en un libro de Excel.");
  }
  // libxlsxwriter keeps no error number of its own; the one the system
  // left says what happened (a full disk, a folder without permission).
  if (numero != 0) return TextoErrorSistema(numero);
  return error == LXW_ERROR_CREATING_XLSX_FILE ? TextoErrorSistema(EACCES) : TextoErrorSistema(EIO);
}

}  // namespace

std::optional<NumeroCelda> NumeroCeldaXlsx(const QString& texto) {
  // Whole part: 0 alone, or digits not led by 0, plain or in groups of
  // three after the first one to three; then an optional decimal part.
  static const QRegularExpression forma(
      QStringLiteral("^-?(0|[1-9][0-9]*|[1-9][0-9]{0,2}(?:,[0-9]{3})+)(?:\\.([0-9]+))?$"));
  // What a number cell keeps exactly.
  constexpr int kCifrasMaximas = 15;
  // Longer plain runs of digits are numbers of things, not amounts.
  constexpr int kCifrasIdentificador = 9;
  const QRegularExpressionMatch m = forma.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  const QString entero = m.captured(1);
  const QString decimales = m.captured(2);
  const bool agrupado = entero.contains(QLatin1Char(','));
  QString cifras = entero + decimales;
  cifras.remove(QLatin1Char(','));
  if (cifras.size() > kCifrasMaximas) return std::nullopt;
  if (!agrupado && decimales.isEmpty() && cifras.size() > kCifrasIdentificador) return std::nullopt;
  bool ok = false;
  QString plano = texto;
  const double valor = plano.remove(QLatin1Char(',')).toDouble(&ok);
  if (!ok) return std::nullopt;
  NumeroCelda numero;
  numero.valor = valor;
  numero.formato = agrupado ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (!decimales.isEmpty()) numero.formato += QLatin1Char('.') + QString(decimales.size(), QLatin1Char('0'));
  return numero;
}

bool EscribirXlsx(const Hoja& hoja, const QString& ruta, QString* motivo, const std::function<void()>& avance) {
  const QFileInfo destino(ruta);
  const QString nombre = destino.fileName();
  auto fallar = [&](const QString& causa, const QString& detalle) {
    RegistrarDetalleTecnico(QStringLiteral("libro de Excel"), ruta + QStringLiteral(": ") + detalle);
    if (motivo) *motivo = QStringLiteral("No se pudo guardar el libro de Excel \"%1\". %2").arg(nombre, causa);
    return false;
  };
  errno = 0;
  if (!QDir().mkpath(destino.absolutePath())) {
    const int numero = errno;
    return fallar(TextoErrorSistema(numero != 0 ? numero : EACCES),
                  QStringLiteral("no se pudo crear la carpeta ") + destino.absolutePath());
  }
  // Written under a temporary name in the same folder and then put in the
  // target's place in one step: a failure at any moment leaves the file
  // that was there as it was.
  const QString temporal = destino.absolutePath() + QStringLiteral("/.") + destino.completeBaseName() +
                           QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".xlsx");
  const char* paso = "creación del libro";
  lxw_error error = LXW_NO_ERROR;
  int numero = 0;
  {
    LibroXlsx libro(hoja, temporal, avance);
    if (!libro.Valido()) {
      error = libro.FallaCreacion();
    } else {
      error = libro.Escribir(&paso);
      numero = errno;
    }
  }
  if (error != LXW_NO_ERROR) {
    QFile::remove(temporal);
    return fallar(MotivoFalla(paso, error, numero),
                  QStringLiteral("%1: %2 (%3)")
                      .arg(QLatin1String(paso), QString::fromUtf8(lxw_strerror(error)),
                           QString::fromLocal8Bit(std::strerror(numero))));
  }
  if (const int fallo = ReemplazarArchivo(temporal, ruta)) {
    QFile::remove(temporal);
    return fallar(TextoErrorSistema(fallo),
                  QStringLiteral("reemplazo: ") + QString::fromLocal8Bit(std::strerror(fallo)));
  }
  return true;
}

}  // namespace plataforma
