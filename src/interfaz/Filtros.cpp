#include "interfaz/Filtros.h"

#include <QLineEdit>
#include <QValidator>

namespace {

constexpr int kRetroceso = 8;
constexpr int kEspacio = 32;
constexpr int kEnie = 209;  // Ñ

bool EsMayuscula(int t) { return (t >= 'A' && t <= 'Z') || t == kEnie; }
bool EsDigito(int t) { return t >= '0' && t <= '9'; }

int Permitir(int tecla, bool permitida) { return permitida ? tecla : 0; }

// Each character converted and filtered; the cursor position moves back by
// the characters left out before it.
QString Filtrar(TipoFiltro tipo, const QString& texto, int* posicion) {
  QString resultado;
  resultado.reserve(texto.size());
  const int original = posicion ? *posicion : 0;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    const int tecla = ConvertirTecla(tipo, c.unicode());
    if (c.category() != QChar::Other_Control && FiltrarTecla(tipo, tecla) != 0) {
      resultado.append(QChar(char16_t(tecla)));
    } else if (posicion && i < original) {
      --*posicion;
    }
  }
  return resultado;
}

// The box's side of a filter: every change of the text passes here, so what
// was pasted, dropped or inserted by code is treated as if it had been typed
// key by key. Characters already in the box passed before and pass again
// unchanged.
class FiltroCaja : public QValidator {
 public:
  FiltroCaja(TipoFiltro tipo, QObject* padre) : QValidator(padre), tipo_(tipo) {}

  State validate(QString& texto, int& posicion) const override {
    texto = Filtrar(tipo_, texto, &posicion);
    return Acceptable;
  }

  void fixup(QString& texto) const override { texto = Filtrar(tipo_, texto, nullptr); }

 private:
  TipoFiltro tipo_;
};

}  // namespace

// ---- One key ------------------------------------------------------------------------

int FiltrarTeclaCodigo(int tecla) {
  return Permitir(tecla, EsMayuscula(tecla) || EsDigito(tecla) || tecla == '.' || tecla == kRetroceso);
}

int FiltrarTeclaCorreo(int tecla) {
  const bool minuscula = tecla >= 'a' && tecla <= 'z';
  return Permitir(tecla, minuscula || EsDigito(tecla) || tecla == '_' || tecla == '@' || tecla == '-' || tecla == '.' ||
                             tecla == kRetroceso);
}

int FiltrarTeclaUsuario(int tecla) { return FiltrarTeclaCorreo(tecla); }

int FiltrarTeclaTelefono(int tecla) {
  return Permitir(tecla, EsDigito(tecla) || tecla == kEspacio || tecla == kRetroceso);
}

int FiltrarTeclaLetras(int tecla) {
  return Permitir(tecla, EsMayuscula(tecla) || tecla == kEspacio || tecla == kRetroceso);
}

int FiltrarTeclaAlfanumerica(int tecla) {
  return Permitir(tecla, EsMayuscula(tecla) || EsDigito(tecla) || tecla == kRetroceso);
}

int FiltrarTeclaNumero(int tecla) { return Permitir(tecla, EsDigito(tecla) || tecla == kRetroceso); }

int FiltrarTeclaLote(int tecla) {
  return Permitir(tecla, EsMayuscula(tecla) || EsDigito(tecla) || tecla == '/' || tecla == '-' || tecla == kEspacio ||
                             tecla == kRetroceso || tecla == 7);
}

int FiltrarTeclaDecimal(int tecla) { return Permitir(tecla, EsDigito(tecla) || tecla == '.' || tecla == kRetroceso); }

int FiltrarTeclaComillas(int tecla) {
  return Permitir(tecla, tecla != 180 && tecla != '\'' && tecla != '"' && tecla != '`');
}

int FiltrarTeclaTexto(int tecla) {
  return Permitir(tecla, EsMayuscula(tecla) || (tecla >= 40 && tecla <= 58) || tecla == kEspacio || tecla == '#' ||
                             tecla == '%' || tecla == kRetroceso);
}

int FiltrarTeclaTextoSinComa(int tecla) { return tecla == ',' ? 0 : FiltrarTeclaTexto(tecla); }

int FiltrarTecla(TipoFiltro tipo, int tecla) {
  switch (tipo) {
    case TipoFiltro::Codigo:
      return FiltrarTeclaCodigo(tecla);
    case TipoFiltro::Correo:
      return FiltrarTeclaCorreo(tecla);
    case TipoFiltro::Telefono:
      return FiltrarTeclaTelefono(tecla);
    case TipoFiltro::Letras:
      return FiltrarTeclaLetras(tecla);
    case TipoFiltro::Alfanumerica:
      return FiltrarTeclaAlfanumerica(tecla);
    case TipoFiltro::Numero:
      return FiltrarTeclaNumero(tecla);
    case TipoFiltro::Lote:
      return FiltrarTeclaLote(tecla);
    case TipoFiltro::Decimal:
      return FiltrarTeclaDecimal(tecla);
    case TipoFiltro::Comillas:
      return FiltrarTeclaComillas(tecla);
    case TipoFiltro::Texto:
      return FiltrarTeclaTexto(tecla);
    case TipoFiltro::TextoSinComa:
      return FiltrarTeclaTextoSinComa(tecla);
  }
  return 0;
}

int ConvertirTecla(TipoFiltro tipo, int tecla) {
  if (tecla < 0 || tecla > 0xFFFF) return tecla;
  char32_t convertida = char32_t(tecla);
  switch (tipo) {
    case TipoFiltro::Telefono:
    case TipoFiltro::Numero:
    case TipoFiltro::Decimal:
      return tecla;
    case TipoFiltro::Correo:
      convertida = QChar::toLower(char32_t(tecla));
      break;
    default:
      convertida = QChar::toUpper(char32_t(tecla));
      break;
  }
  // A character whose other case lies outside the basic plane stays as it is.
  return convertida > 0xFFFF ? tecla : int(convertida);
}

// ---- Whole texts and boxes --------------------------------------------------------------

QString FiltrarTexto(TipoFiltro tipo, const QString& texto) { return Filtrar(tipo, texto, nullptr); }

void InstalarFiltro(QLineEdit* caja, TipoFiltro tipo) {
  if (!caja) return;
  // A filter put on the box before is replaced; validators of others are
  // left to whoever made them.
  const auto* anterior = dynamic_cast<const FiltroCaja*>(caja->validator());
  caja->setValidator(new FiltroCaja(tipo, caja));
  delete anterior;
  // What the box already holds is brought to the kind as well.
  const QString filtrado = FiltrarTexto(tipo, caja->text());
  if (filtrado != caja->text()) caja->setText(filtrado);
}

const QValidator* FiltroInstalado(const QLineEdit* caja) {
  if (!caja) return nullptr;
  return dynamic_cast<const FiltroCaja*>(caja->validator());
}
