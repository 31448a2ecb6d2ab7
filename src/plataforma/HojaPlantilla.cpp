// Reading the report templates (the JSON format described in Hoja.h) and
// finding them.

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "plataforma/Ajustes.h"
#include "plataforma/Hoja.h"
#include "plataforma/HojaGrafico.h"

namespace plataforma {

// The key that template sheets marked "protegida" are protected with. A stored setting under
// Reportes/ClavePlantillas takes precedence over the built-in default.
QString ClavePlantillasHoja() {
  return LeerAjuste(QStringLiteral("Reportes/ClavePlantillas"), QStringLiteral("mowebiquandzexpul")).toString();
}

// Same lookup as ClavePlantillasHoja, under the setting Reportes/ClaveReportes.
QString ClaveReportesHoja() {
  return LeerAjuste(QStringLiteral("Reportes/ClaveReportes"), QStringLiteral("quend")).toString();
}

// Accepts only a leading separator, the folder Reportes or Graficas, and a name of letters, digits
// and underscores ending in .kvx; any other path gives "". Because the name cannot hold dots or
// separators, no other folder is reached. For example, "/Reportes/Ventas_2.kvx" becomes
// "Reportes/Ventas_2.kvx". A file at that path beside the application wins; otherwise
// ":/recursos/Reportes/Ventas_2.kvx" is returned without checking that it exists.
QString ArchivoPlantilla(const QString& rutaPlantilla) {
  static const QRegularExpression forma(QStringLiteral(R"(^[\\/](Reportes|Graficas)[\\/]([A-Za-z0-9_]+)\.kvx$)"));
  const auto m = forma.match(rutaPlantilla);
  if (!m.hasMatch()) return QString();
  const QString relativa = m.captured(1) + QLatin1Char('/') + m.captured(2) + QStringLiteral(".kvx");
  const QString propia = RutaAplicacion(relativa);
  if (QFileInfo(propia).isFile()) return propia;
  return QStringLiteral(":/recursos/") + relativa;
}

}  // namespace plataforma

namespace {

// One block of a template entry: "fila", "col" and the optional sizes
// "filas" and "cols".
bool LeerBloque(const QJsonObject& o, RangoHoja* r, QString* motivo) {
  // A missing "fila" or "col" reads as 0 and is rejected; missing sizes read as 1. For example,
  // fila 12 with filas 20 gives rows 12 to 31, and row 31 must not pass Hoja::kMaxFilas.
  const int fila = o.value(QStringLiteral("fila")).toInt(0);
  const int col = o.value(QStringLiteral("col")).toInt(0);
  const int filas = o.value(QStringLiteral("filas")).toInt(1);
  const int cols = o.value(QStringLiteral("cols")).toInt(1);
  if (fila < 1 || col < 1 || filas < 1 || cols < 1 || fila + filas - 1 > Hoja::kMaxFilas ||
      col + cols - 1 > Hoja::kMaxColumnas) {
    *motivo = QStringLiteral("bloque fuera de la hoja");
    return false;
  }
  *r = RangoHoja{fila, col, fila + filas - 1, col + cols - 1};
  return true;
}

// An absent key leaves *color untouched. A value that is not a string reads as "", which makes an
// invalid color, so it fails like an unknown name.
bool LeerColor(const QJsonValue& v, QColor* color, QString* motivo) {
  if (v.isUndefined()) return true;
  *color = QColor(v.toString());
  if (!color->isValid()) {
    *motivo = QStringLiteral("color no válido: %1").arg(v.toString());
    return false;
  }
  return true;
}

// A size of 0 means the sheet's own size, since the xlsx writer falls back to TamanoHoja for it.
// Borders 1 and 2 become thin and medium lines. Absent alignments default to "general" and
// "abajo", and any other word fails.
bool LeerEstilo(const QJsonObject& o, EstiloHoja* e, QString* motivo) {
  e->fuente = o.value(QStringLiteral("fuente")).toString();
  e->tamano = o.value(QStringLiteral("tamano")).toDouble(0);
  e->negrita = o.value(QStringLiteral("negrita")).toBool(false);
  e->cursiva = o.value(QStringLiteral("cursiva")).toBool(false);
  e->subrayada = o.value(QStringLiteral("subrayada")).toBool(false);
  e->borde = o.value(QStringLiteral("borde")).toInt(0);
  e->ajustar = o.value(QStringLiteral("ajustar")).toBool(false);
  e->formato = o.value(QStringLiteral("formato")).toString();
  if (e->tamano < 0 || e->tamano > 409 || e->borde < 0 || e->borde > 2) {
    *motivo = QStringLiteral("estilo no válido");
    return false;
  }
  if (!LeerColor(o.value(QStringLiteral("fondo")), &e->fondo, motivo)) return false;
  if (!LeerColor(o.value(QStringLiteral("color")), &e->color, motivo)) return false;

  const QString h = o.value(QStringLiteral("horizontal")).toString(QStringLiteral("general"));
  if (h == QLatin1String("general"))
    e->horizontal = EstiloHoja::Horizontal::General;
  else if (h == QLatin1String("izquierda"))
    e->horizontal = EstiloHoja::Horizontal::Izquierda;
  else if (h == QLatin1String("centro"))
    e->horizontal = EstiloHoja::Horizontal::Centro;
  else if (h == QLatin1String("derecha"))
    e->horizontal = EstiloHoja::Horizontal::Derecha;
  else {
    *motivo = QStringLiteral("alineación no válida: %1").arg(h);
    return false;
  }
  const QString v = o.value(QStringLiteral("vertical")).toString(QStringLiteral("abajo"));
  if (v == QLatin1String("abajo"))
    e->vertical = EstiloHoja::Vertical::Abajo;
  else if (v == QLatin1String("centro"))
    e->vertical = EstiloHoja::Vertical::Centro;
  else if (v == QLatin1String("arriba"))
    e->vertical = EstiloHoja::Vertical::Arriba;
  else {
    *motivo = QStringLiteral("alineación no válida: %1").arg(v);
    return false;
  }
  return true;
}

}  // namespace

// The sheet is emptied first, so a path or file that fails leaves an empty sheet rather than the
// previous one.
bool Hoja::AbrirPlantilla(const QString& rutaPlantilla) {
  Vaciar();
  const QString archivo = plataforma::ArchivoPlantilla(rutaPlantilla);
  if (archivo.isEmpty()) return Fallar(QStringLiteral("ruta de plantilla no válida: %1").arg(rutaPlantilla));
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) return Fallar(QStringLiteral("no se encontró la plantilla %1").arg(rutaPlantilla));
  const QByteArray texto = f.readAll();
  QString motivo;
  if (!LeerPlantilla(texto, &motivo)) {
    // Emptied again so that a template rejected halfway leaves none of the parts already read.
    Vaciar();
    return Fallar(QStringLiteral("plantilla %1 no válida: %2").arg(rutaPlantilla, motivo));
  }
  // The name is set only on success: the file name without its extension, such as "Ventas_2".
  plantilla_ = QFileInfo(archivo).completeBaseName();
  return true;
}

// The same reading from bytes already in memory. It sets no template name.
bool Hoja::CargarPlantilla(const QByteArray& json) {
  Vaciar();
  QString motivo;
  if (!LeerPlantilla(json, &motivo)) {
    Vaciar();
    return Fallar(QStringLiteral("plantilla no válida: %1").arg(motivo));
  }
  return true;
}

bool Hoja::LeerPlantilla(const QByteArray& json, QString* motivo) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    *motivo = error.errorString();
    return false;
  }
  const QJsonObject raiz = doc.object();
  nombre_ = raiz.value(QStringLiteral("hoja")).toString();
  // Only templates whose "hoja" is exactly "TALVO" are accepted.
  if (nombre_ != QLatin1String("TALVO")) {
    *motivo = QStringLiteral("la plantilla no tiene la hoja TALVO");
    return false;
  }

  const QJsonObject fuente = raiz.value(QStringLiteral("fuente")).toObject();
  // A missing font or size keeps the value Vaciar left.
  fuente_ = fuente.value(QStringLiteral("nombre")).toString(fuente_);
  tamano_ = fuente.value(QStringLiteral("tamano")).toDouble(tamano_);
  if (tamano_ <= 0 || tamano_ > 409) {
    *motivo = QStringLiteral("tamaño de letra no válido");
    return false;
  }

  const QJsonObject pagina = raiz.value(QStringLiteral("pagina")).toObject();
  pagina_.horizontal = pagina.value(QStringLiteral("horizontal")).toBool(false);
  pagina_.ajustarAncho = pagina.value(QStringLiteral("ajustarAncho")).toBool(false);
  const QJsonArray repetidas = pagina.value(QStringLiteral("filasRepetidas")).toArray();
  if (!repetidas.isEmpty()) {
    pagina_.filaRepetida1 = repetidas.at(0).toInt(0);
    // A single entry repeats one row. For example, [3] gives rows 3 to 3, and [3, 5] gives rows 3
    // to 5.
    pagina_.filaRepetida2 = repetidas.size() > 1 ? repetidas.at(1).toInt(0) : pagina_.filaRepetida1;
    if (pagina_.filaRepetida1 < 1 || pagina_.filaRepetida2 < pagina_.filaRepetida1) {
      *motivo = QStringLiteral("filas repetidas no válidas");
      return false;
    }
  }

  // Maps each style name to the index AgregarEstilo returns. Styles are read before the cells,
  // which refer to them by name. Index 0 stands for no style in the cell loop below.
  QHash<QString, int> estilos;
  const QJsonObject defEstilos = raiz.value(QStringLiteral("estilos")).toObject();
  for (auto it = defEstilos.begin(); it != defEstilos.end(); ++it) {
    EstiloHoja e;
    if (!LeerEstilo(it.value().toObject(), &e, motivo)) return false;
    estilos.insert(it.key(), AgregarEstilo(e));
  }

  // Every column of the block gets the same width. A missing "ancho" is passed as -1, and
  // FijarAnchoColumna decides whether it is accepted.
  for (const auto& v : raiz.value(QStringLiteral("columnas")).toArray()) {
    const QJsonObject o = v.toObject();
    const int col = o.value(QStringLiteral("col")).toInt(0);
    const int cols = o.value(QStringLiteral("cols")).toInt(1);
    const double ancho = o.value(QStringLiteral("ancho")).toDouble(-1);
    if (col < 1 || cols < 1 || col + cols - 1 > kMaxColumnas) {
      *motivo = QStringLiteral("columna fuera de la hoja");
      return false;
    }
    for (int c = col; c < col + cols; ++c) {
      if (!FijarAnchoColumna(c, ancho)) {
        *motivo = falla_;
        return false;
      }
    }
  }

  // A missing "fila" is passed as 0; FijarAltoFila judges it and records why it fails in falla_.
  for (const auto& v : raiz.value(QStringLiteral("filas")).toArray()) {
    const QJsonObject o = v.toObject();
    if (!FijarAltoFila(o.value(QStringLiteral("fila")).toInt(0), o.value(QStringLiteral("alto")).toDouble(-1))) {
      *motivo = falla_;
      return false;
    }
  }

  // Each cell of the block gets the same style and value. For example, {fila 6, col 1, filas 4}
  // writes rows 6 to 9 of column 1. Only string and number values are written; any other value
  // only styles the cells.
  for (const auto& v : raiz.value(QStringLiteral("celdas")).toArray()) {
    const QJsonObject o = v.toObject();
    RangoHoja r;
    if (!LeerBloque(o, &r, motivo)) return false;
    int estilo = 0;
    if (o.contains(QStringLiteral("estilo"))) {
      const QString nombre = o.value(QStringLiteral("estilo")).toString();
      if (!estilos.contains(nombre)) {
        *motivo = QStringLiteral("estilo desconocido: %1").arg(nombre);
        return false;
      }
      estilo = estilos.value(nombre);
    }
    const QJsonValue valor = o.value(QStringLiteral("valor"));
    for (int f = r.fila1; f <= r.fila2; ++f) {
      for (int c = r.col1; c <= r.col2; ++c) {
        if (estilo != 0) FijarEstiloCelda(f, c, estilo);
        if (valor.isString())
          EscribirCelda(f, c, valor.toString());
        else if (valor.isDouble())
          EscribirCelda(f, c, valor.toDouble());
      }
    }
  }

  // Merges are checked by Combinar against the sheet, and its reason comes through falla_.
  for (const auto& v : raiz.value(QStringLiteral("combinadas")).toArray()) {
    RangoHoja r;
    if (!LeerBloque(v.toObject(), &r, motivo)) return false;
    if (!Combinar(r)) {
      *motivo = falla_;
      return false;
    }
  }

  // An autofilter is set only when the key is present. A present key that is not a valid block
  // fails the template.
  if (raiz.contains(QStringLiteral("autofiltro"))) {
    RangoHoja r;
    if (!LeerBloque(raiz.value(QStringLiteral("autofiltro")).toObject(), &r, motivo)) return false;
    autofiltro_ = r;
  }

  QList<GraficoHoja> graficos;
  // Charts are validated against the sheet's bounds as a whole list before any is added.
  if (!plataforma::LeerGraficosPlantilla(raiz.value(QStringLiteral("graficos")).toArray(), &graficos, motivo)) {
    return false;
  }
  for (const auto& g : graficos) AgregarGrafico(g);

  // A failure an earlier call recorded in falla_ without stopping the reading still makes the
  // whole template fail.
  if (!falla_.isEmpty()) {
    *motivo = falla_;
    return false;
  }
  // Protected last: the template's own cells were written above.
  if (raiz.value(QStringLiteral("protegida")).toBool(false)) {
    // The key comes from ClavePlantillasHoja and can therefore be changed in the settings without
    // editing templates.
    protegida_ = true;
    clave_ = plataforma::ClavePlantillasHoja();
  }
  return true;
}
