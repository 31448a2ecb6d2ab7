/*
 * Holds one worksheet in memory as a vector of rows, each with a vector of cells, that grows only
 * when something is written, so a read past the stored end gives an empty cell with style 0. Every
 * change first passes Modificable, which refuses while the sheet is protected. Each refusal goes
 * through Fallar, which keeps only the first reason, so a caller can run many calls and check
 * Fallida once at the end. Cells refer to styles by their index in a list without duplicates,
 * where index 0 is the plain look. Inserting or deleting rows moves merges, the filter, chart
 * ranges and the repeated print rows along with the rows.
 */
#include "plataforma/Hoja.h"

#include "plataforma/HojaGrafico.h"

#include <algorithm>

// The constructor relies on Vaciar for the default style at index 0, which the member initialisers
// do not create.
Hoja::Hoja() { Vaciar(); }

void Hoja::Vaciar() {
  nombre_ = QStringLiteral("TALVO");
  plantilla_.clear();
  fuente_ = QStringLiteral("Arial");
  tamano_ = 10;
  filas_.clear();
  anchos_.clear();
  // estilos_ must never be empty, because Estilo falls back to front() and every new cell has
  // style 0.
  estilos_.assign(1, EstiloHoja{});
  combinadas_.clear();
  autofiltro_.reset();
  graficos_.clear();
  pagina_ = PaginaHoja{};
  protegida_ = false;
  autofiltroPermitido_ = false;
  clave_.clear();
  falla_.clear();
}

bool Hoja::Fallar(const QString& motivo) {
  // A later failure never overwrites the first one. The function returns false so that a check can
  // end with `return Fallar(...)`.
  if (falla_.isEmpty()) falla_ = motivo;
  return false;
}

bool Hoja::Modificable(const char* operacion) {
  if (!protegida_) return true;
  return Fallar(QStringLiteral("la hoja está protegida (%1)").arg(QLatin1String(operacion)));
}

Hoja::Celda* Hoja::CeldaEscribible(int fila, int col) {
  // Callers must check Dentro first, because a row or column of 0 would index element -1. For
  // example, writing (3, 5) on an empty sheet creates 3 rows: row 3 gets 5 cells and rows 1–2 get
  // none.
  if (std::size_t(fila) > filas_.size()) filas_.resize(std::size_t(fila));
  auto& celdas = filas_[std::size_t(fila) - 1].celdas;
  if (std::size_t(col) > celdas.size()) celdas.resize(std::size_t(col));
  return &celdas[std::size_t(col) - 1];
}

const Hoja::Celda* Hoja::CeldaLeida(int fila, int col) const {
  // Unlike CeldaEscribible, this never grows the storage. A null result makes Valor return an
  // invalid QVariant and EstiloCelda return 0.
  if (fila < 1 || col < 1 || std::size_t(fila) > filas_.size()) return nullptr;
  const auto& celdas = filas_[std::size_t(fila) - 1].celdas;
  if (std::size_t(col) > celdas.size()) return nullptr;
  return &celdas[std::size_t(col) - 1];
}

// ---- Protection ---------------------------------------------------------------------

bool Hoja::Desproteger(const QString& clave) {
  if (!protegida_) return true;
  // On an unprotected sheet any password succeeds. On a mismatch the sheet stays protected and the
  // reason is recorded.
  if (clave != clave_) return Fallar(QStringLiteral("la contraseña de la hoja no es la suya"));
  protegida_ = false;
  clave_.clear();
  return true;
}

bool Hoja::Proteger(const QString& clave) {
  // A second call fails instead of replacing the stored password.
  if (protegida_) return Fallar(QStringLiteral("la hoja ya está protegida"));
  protegida_ = true;
  clave_ = clave;
  return true;
}

// ---- Cells ----------------------------------------------------------------------------

bool Hoja::EscribirCelda(int fila, int col, const QVariant& valor) {
  // Protection is checked before the range, so a protected sheet reports protection even for a
  // cell outside it.
  if (!Modificable("escribir")) return false;
  if (!Dentro(fila, col)) return Fallar(QStringLiteral("celda fuera de la hoja (%1, %2)").arg(fila).arg(col));
  Celda* celda = CeldaEscribible(fila, col);
  // An empty text or a Null leaves the cell empty, as in a spreadsheet.
  const bool vacio =
      !valor.isValid() || valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
  // Only the value is replaced, and the cell's style number stays as it was.
  celda->valor = vacio ? QVariant() : valor;
  return true;
}

bool Hoja::EscribirFila(int fila, int col, const QVariantList& valores) {
  bool bien = true;
  // The call comes before `&& bien`, so every value is still tried after an earlier one fails, and
  // the result is false if any of them failed.
  for (int i = 0; i < valores.size(); ++i) bien = EscribirCelda(fila, col + i, valores.at(i)) && bien;
  return bien;
}

int Hoja::CopiarFilas(int fila, int col, const QList<QVariantList>& filas) {
  int escritas = 0;
  for (const auto& valores : filas) {
    // Stops at the first row with any refused cell. That row may be partly written but is not
    // counted. For example, with three rows where the second fails, the result is 1.
    if (!EscribirFila(fila + escritas, col, valores)) break;
    ++escritas;
  }
  return escritas;
}

QVariant Hoja::Valor(int fila, int col) const {
  const Celda* celda = CeldaLeida(fila, col);
  return celda ? celda->valor : QVariant();
}

QString Hoja::Texto(int fila, int col) const { return Valor(fila, col).toString(); }

int Hoja::EstiloCelda(int fila, int col) const {
  const Celda* celda = CeldaLeida(fila, col);
  return celda ? celda->estilo : 0;
}

bool Hoja::FijarEstiloCelda(int fila, int col, int estilo) {
  if (!Modificable("dar formato")) return false;
  if (!Dentro(fila, col)) return Fallar(QStringLiteral("celda fuera de la hoja (%1, %2)").arg(fila).arg(col));
  // The index must already exist, added by AgregarEstilo or by a template.
  if (estilo < 0 || estilo >= int(estilos_.size())) return Fallar(QStringLiteral("estilo inexistente"));
  CeldaEscribible(fila, col)->estilo = estilo;
  return true;
}

const EstiloHoja& Hoja::Estilo(int indice) const {
  if (indice < 0 || indice >= int(estilos_.size())) return estilos_.front();
  return estilos_[std::size_t(indice)];
}

int Hoja::AgregarEstilo(const EstiloHoja& estilo) {
  // Uses the defaulted == over every field, so an equal style gets back its existing number. For
  // example, adding EstiloHoja{} returns 0.
  const auto it = std::find(estilos_.begin(), estilos_.end(), estilo);
  if (it != estilos_.end()) return int(it - estilos_.begin());
  estilos_.push_back(estilo);
  return int(estilos_.size()) - 1;
}

int Hoja::UltimaFila() const {
  int ultima = 0;
  // Scans upward from the last stored row. A row counts when it has a height or any cell with a
  // value or a non-zero style, so a row whose cells were all cleared does not count.
  for (int f = int(filas_.size()); f >= 1; --f) {
    const Fila& fila = filas_[std::size_t(f) - 1];
    const bool usada = fila.alto > 0 || std::any_of(fila.celdas.begin(), fila.celdas.end(),
                                                    [](const Celda& c) { return c.valor.isValid() || c.estilo != 0; });
    if (usada) {
      ultima = f;
      break;
    }
  }
  for (const auto& r : combinadas_) ultima = std::max(ultima, r.fila2);
  for (const auto& g : graficos_) ultima = std::max(ultima, g.lugar.fila2);
  return ultima;
}

int Hoja::UltimaColumna() const {
  int ultima = 0;
  for (const Fila& fila : filas_) {
    // Only columns to the right of the best found so far are checked, and each row stops at its
    // rightmost used cell. For example, with ultima already 4, a row of 6 cells where only column
    // 2 is used checks 6 and 5 and leaves ultima at 4.
    for (int c = int(fila.celdas.size()); c > ultima; --c) {
      const Celda& celda = fila.celdas[std::size_t(c) - 1];
      if (celda.valor.isValid() || celda.estilo != 0) {
        ultima = c;
        break;
      }
    }
  }
  for (const auto& r : combinadas_) ultima = std::max(ultima, r.col2);
  for (const auto& g : graficos_) ultima = std::max(ultima, g.lugar.col2);
  return ultima;
}

// ---- Rows and columns ----------------------------------------------------------------------

bool Hoja::InsertarFilas(int fila, int cuantas) {
  if (!Modificable("insertar filas")) return false;
  if (fila < 1 || fila > kMaxFilas || cuantas < 1) return Fallar(QStringLiteral("inserción de filas no válida"));
  // The used rows, or the rows up to the insertion point if that is lower, plus the new rows must
  // fit. For example, with the last used row 10, inserting 5 rows at row 20 needs 19 + 5 rows.
  if (std::max(UltimaFila(), fila - 1) + cuantas > kMaxFilas) {
    return Fallar(QStringLiteral("la hoja no admite más filas"));
  }
  // Pads with empty rows so that the new ones land exactly at `fila`.
  if (std::size_t(fila) - 1 > filas_.size()) filas_.resize(std::size_t(fila) - 1);
  // The new rows look like the row above them, without its values.
  Fila modelo;
  // After the padding the size is at least fila - 1, so only fila >= 2 decides. The model is row
  // fila - 1 with its height and styles kept. For row 1 the model is an empty row.
  if (fila >= 2 && std::size_t(fila) - 1 <= filas_.size()) {
    modelo = filas_[std::size_t(fila) - 2];
    for (auto& celda : modelo.celdas) celda.valor = QVariant();
  }
  // Inserts in the middle, or appends when fila - 1 equals the number of stored rows.
  if (std::size_t(fila) - 1 < filas_.size()) {
    filas_.insert(filas_.begin() + (fila - 1), std::size_t(cuantas), modelo);
  } else {
    filas_.resize(filas_.size() + std::size_t(cuantas), modelo);
  }

  // A block starting at or below `fila` moves down, a block that spans `fila` grows, and a block
  // above it stays. For example, inserting 2 rows at row 5 turns 5–7 into 7–9 and 3–6 into 3–8,
  // and leaves 1–4 unchanged. A cleared range (0, 0) never moves because `fila` is at least 1.
  auto desplazar = [&](RangoHoja& r) {
    if (r.fila1 >= fila) {
      r.fila1 += cuantas;
      r.fila2 += cuantas;
    } else if (r.fila2 >= fila) {
      r.fila2 += cuantas;
    }
  };
  for (auto& r : combinadas_) desplazar(r);
  if (autofiltro_) desplazar(*autofiltro_);
  for (auto& g : graficos_) {
    desplazar(g.lugar);
    for (auto& s : g.series) {
      desplazar(s.categorias);
      desplazar(s.valores);
      if (s.celdaNombre) desplazar(*s.celdaNombre);
    }
  }
  // The same rule applied to the repeated print rows. The value 0 for none stays 0.
  if (pagina_.filaRepetida1 >= fila) {
    pagina_.filaRepetida1 += cuantas;
    pagina_.filaRepetida2 += cuantas;
  } else if (pagina_.filaRepetida2 >= fila) {
    pagina_.filaRepetida2 += cuantas;
  }
  return true;
}

bool Hoja::EliminarFilas(int fila, int cuantas) {
  if (!Modificable("eliminar filas")) return false;
  if (fila < 1 || fila > kMaxFilas || cuantas < 1) return Fallar(QStringLiteral("eliminación de filas no válida"));
  const int ultimaBorrada = fila + cuantas - 1;
  // Only stored rows are erased, and `hasta` stops at the stored end. The blocks are still shifted
  // when the deleted rows lie past that end.
  if (std::size_t(fila) - 1 < filas_.size()) {
    const auto hasta = std::min(filas_.size(), std::size_t(ultimaBorrada));
    filas_.erase(filas_.begin() + (fila - 1), filas_.begin() + std::ptrdiff_t(hasta));
  }

  // A block keeps the rows of it that remain; it goes when none remains.
  auto encoger = [&](int& a, int& b) {
    // For example, deleting rows 5–7 turns block 4–9 into 4–6 and block 6–10 into 8–10 and then
    // 5–7. Block 5–7 gives first row 8 and last row 4, so it is dropped.
    const bool aBorrada = a >= fila && a <= ultimaBorrada;
    const bool bBorrada = b >= fila && b <= ultimaBorrada;
    int primera = aBorrada ? ultimaBorrada + 1 : a;
    int ultima = bBorrada ? fila - 1 : b;
    if (primera > ultima) return false;
    auto mover = [&](int r) { return r > ultimaBorrada ? r - cuantas : r; };
    a = mover(primera);
    b = mover(ultima);
    return true;
  };
  QList<RangoHoja> quedan;
  for (auto r : combinadas_) {
    // A merge shrunk to a single cell is also dropped, because Combinar refuses single-cell
    // merges.
    if (encoger(r.fila1, r.fila2) && !(r.fila1 == r.fila2 && r.col1 == r.col2)) quedan.append(r);
  }
  combinadas_ = quedan;
  if (autofiltro_ && !encoger(autofiltro_->fila1, autofiltro_->fila2)) autofiltro_.reset();
  // A chart goes with its place; a series with its values (its categories
  // and name, when they go, leave it without them).
  QList<GraficoHoja> graficos;
  for (auto g : graficos_) {
    if (!encoger(g.lugar.fila1, g.lugar.fila2)) continue;
    QList<SerieGrafico> series;
    for (auto s : g.series) {
      if (!encoger(s.valores.fila1, s.valores.fila2)) continue;
      if (!encoger(s.categorias.fila1, s.categorias.fila2)) s.categorias = RangoHoja{};
      if (s.celdaNombre && !encoger(s.celdaNombre->fila1, s.celdaNombre->fila2)) s.celdaNombre.reset();
      series.append(s);
    }
    g.series = series;
    // A chart whose series were all dropped is dropped too.
    if (!g.series.isEmpty()) graficos.append(g);
  }
  graficos_ = graficos;
  // Only a set range is shrunk. When all of its rows go, both ends become 0, meaning no repeated
  // rows.
  if (pagina_.filaRepetida1 > 0 && !encoger(pagina_.filaRepetida1, pagina_.filaRepetida2)) {
    pagina_.filaRepetida1 = pagina_.filaRepetida2 = 0;
  }
  return true;
}

double Hoja::AnchoColumna(int col) const {
  // A width never set or set to 0 reads as the default.
  if (col < 1 || std::size_t(col) > anchos_.size() || anchos_[std::size_t(col) - 1] <= 0) return kAnchoPredeterminado;
  return anchos_[std::size_t(col) - 1];
}

bool Hoja::FijarAnchoColumna(int col, double caracteres) {
  if (!Modificable("cambiar anchos")) return false;
  // Storing 0 is allowed and brings back the default width. Unset columns in between are padded
  // with 0.
  if (col < 1 || col > kMaxColumnas || caracteres < 0 || caracteres > 255) {
    return Fallar(QStringLiteral("ancho de columna no válido"));
  }
  if (std::size_t(col) > anchos_.size()) anchos_.resize(std::size_t(col), 0);
  anchos_[std::size_t(col) - 1] = caracteres;
  return true;
}

double Hoja::AltoFila(int fila) const {
  if (fila < 1 || std::size_t(fila) > filas_.size()) return 0;
  return filas_[std::size_t(fila) - 1].alto;
}

bool Hoja::FijarAltoFila(int fila, double puntos) {
  if (!Modificable("cambiar altos")) return false;
  // The height is limited to 0–409 points. Setting a height creates the row, and any height above
  // 0 makes UltimaFila count that row.
  if (fila < 1 || fila > kMaxFilas || puntos < 0 || puntos > 409)
    return Fallar(QStringLiteral("alto de fila no válido"));
  if (std::size_t(fila) > filas_.size()) filas_.resize(std::size_t(fila));
  filas_[std::size_t(fila) - 1].alto = puntos;
  return true;
}

bool Hoja::AgregarGrafico(const GraficoHoja& grafico) {
  if (!Modificable("agregar un gráfico")) return false;
  // An empty reason means the chart is valid.
  const QString motivo = plataforma::ValidarGrafico(grafico);
  if (!motivo.isEmpty()) return Fallar(motivo);
  graficos_.append(grafico);
  return true;
}

bool Hoja::Combinar(const RangoHoja& rango) {
  if (!Modificable("combinar celdas")) return false;
  // Both corners must be on the sheet and in order, and the range must cover more than one cell.
  if (!Dentro(rango.fila1, rango.col1) || !Dentro(rango.fila2, rango.col2) || rango.fila2 < rango.fila1 ||
      rango.col2 < rango.col1 || (rango.fila1 == rango.fila2 && rango.col1 == rango.col2)) {
    return Fallar(QStringLiteral("rango combinado no válido"));
  }
  for (const auto& r : combinadas_) {
    // Two ranges are separate only when one ends before the other starts in rows or in columns.
    // For example, rows 2–3 × columns 1–4 and rows 3–5 × columns 4–6 share cell (3, 4), so the
    // merge is refused.
    const bool separados = rango.fila2 < r.fila1 || r.fila2 < rango.fila1 || rango.col2 < r.col1 || r.col2 < rango.col1;
    if (!separados) return Fallar(QStringLiteral("rangos combinados superpuestos"));
  }
  combinadas_.append(rango);
  return true;
}
