/*
 * Shared machinery of the register windows. The constructor reads the mode from OpcionMenu once,
 * and in modify mode also the key from IdRegistro, then builds the banner, the look-alike grid and
 * the two buttons. Each register lays out its inputs with Dimensionar, the Etiqueta/Caja/Combo
 * helpers and the disenoPersona rows, then wires them with OrdenarCampos. Aceptar clears the looks
 * of an earlier attempt, runs the register's Validar, runs Guardar inside a GuardadoVentana,
 * paints the saved look and hands the key to the list set by FijarListaOrigen. A failed read in
 * CargarModificacion sets cargaFallida_, which showEvent turns into a queued reject.
 */
#include "catalogos/FrmOtrReg.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The look-alike grid's one column, in twips.
constexpr int kAnchoSimilares = 9000;
// Banner height and margins, in pixels.
constexpr int kAltoBanner = 44;
constexpr int kMargen = 10;
constexpr int kAltoCampo = 21;

}  // namespace

FrmOtrReg::FrmOtrReg(const QString& nombre, const QString& sustantivo, const QString& banner, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(nombre);
  // The mode is fixed here; only the constructor sets modificar_, so a later change of OpcionMenu
  // does not switch an open window.
  modificar_ = OpcionMenu == QLatin1String("Modificar");
  // In new mode id_ stays 0 until Guardar returns the new key.
  if (modificar_) id_ = IdRegistro;
  const QString titulo = (modificar_ ? QStringLiteral("Modificar ") : QStringLiteral("Registrar ")) + sustantivo;
  setWindowTitle(titulo);

  // The banner: the installation's own picture when it has one, else the
  // program's, else the caption in large letters.
  PicTit = new QLabel(this);
  PicTit->setObjectName(QStringLiteral("PicTit"));
  PicTit->setScaledContents(true);
  // For example, banner "Psr" in modify mode gives OtrModPsr.jpg. It is looked for first under the
  // application's Imagenes folder, then among the resources.
  const QString archivo =
      (modificar_ ? QStringLiteral("OtrMod") : QStringLiteral("OtrReg")) + banner + QStringLiteral(".jpg");
  const QString propia = plataforma::RutaAplicacion(QStringLiteral("Imagenes/") + archivo);
  const QPixmap imagen(QFile::exists(propia) ? propia : QStringLiteral(":/recursos/Imagenes/") + archivo);
  // When neither file loads, the caption is drawn instead, in bold at one and a half times the
  // label's point size.
  if (!imagen.isNull()) {
    PicTit->setPixmap(imagen);
  } else {
    PicTit->setText(titulo);
    QFont letra = PicTit->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.5);
    PicTit->setFont(letra);
    PicTit->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); padding-left: 10px;"));
  }

  auto* rotulo = NuevaEtiqueta(this, QStringLiteral("Registros Similares"), QRect(kMargen, kAltoBanner + 4, 300, 18));
  rotulo->setObjectName(QStringLiteral("LblSim"));
  VfxSim = new Grilla(this);
  VfxSim->setObjectName(QStringLiteral("VfxSim"));
  // NoFocus keeps the grid out of the Tab and Enter chain that OrdenarCampos builds.
  VfxSim->setFocusPolicy(Qt::NoFocus);

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(), QStringLiteral("AC1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdCancelar}) {
    // With autoDefault off, and with keyPressEvent swallowing Enter, Enter never clicks a button.
    boton->setAutoDefault(false);
    PintarFondo(boton, colores::CaraBoton);
    InstalarColorFoco(boton);
  }
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrReg::Aceptar);
  // Cancel rejects without calling Guardar, so nothing is written.
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

FrmOtrReg::~FrmOtrReg() = default;

void FrmOtrReg::Dimensionar(int ancho, int alto, int altoGrilla) {
  setFixedSize(ancho, alto);
  PicTit->setGeometry(0, 0, ancho, kAltoBanner);
  VfxSim->setGeometry(kMargen, kAltoBanner + 24, ancho - 2 * kMargen, altoGrilla);
  // Buttons are 97 by 25 pixels, 35 from the bottom, with "&Aceptar" 7 pixels left of "&Cancelar".
  // At width 624, Cancelar sits at x 517 and Aceptar at x 413.
  CmdCancelar->setGeometry(ancho - kMargen - 97, alto - 35, 97, 25);
  CmdAceptar->setGeometry(ancho - kMargen - 2 * 97 - 7, alto - 35, 97, 25);
  // Once placed, the grid starts as one empty row in its mode's colours.
  LimpiarSimilares();
  ColorearGrillaModo();
}

QLabel* FrmOtrReg::Etiqueta(const QString& texto, int x, int y, int ancho) {
  QLabel* etiqueta = NuevaEtiqueta(this, texto, QRect(x, y, ancho, kAltoCampo));
  etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return etiqueta;
}

QLineEdit* FrmOtrReg::Caja(const char* nombre, int maximo, TipoFiltro filtro, int x, int y, int ancho) {
  QLineEdit* caja = NuevaCaja(this, nombre, maximo, filtro, QRect(x, y, ancho, kAltoCampo));
  PintarFondo(caja, colores::Blanco);
  return caja;
}

QComboBox* FrmOtrReg::Combo(const char* nombre, int x, int y, int ancho) {
  QComboBox* combo = NuevoCombo(this, nombre, QRect(x, y, ancho, kAltoCampo));
  PintarFondo(combo, colores::Blanco);
  return combo;
}

void FrmOtrReg::CrearCboDat(int x, int y, int ancho) {
  CboDat = Combo("CboDat", x, y, ancho);
  CargarOpcionesCombo(*CboDat, 2, {QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")}, -1);
}

int FrmOtrReg::FilaPersona(const QString& etiqueta, int& y) {
  Etiqueta(etiqueta, disenoPersona::kEtiqueta, y, disenoPersona::kAnchoEtiqueta);
  // Returns the top before stepping: with kPrimeraFila 196 and kPaso 27, the first call returns
  // 196 and leaves y at 223.
  const int actual = y;
  y += disenoPersona::kPaso;
  return actual;
}

int FrmOtrReg::CrearFilasNombres(QLineEdit*& nombres, QLineEdit*& paterno, QLineEdit*& materno, QLineEdit*& identidad,
                                 QComboBox*& expedido) {
  using namespace disenoPersona;
  int y = kPrimeraFila;
  nombres = Caja("TxtNom", 45, TipoFiltro::Letras, kCampo, FilaPersona(QStringLiteral("Nombre(s):"), y), kAnchoCampo);
  paterno =
      Caja("TxtApe", 45, TipoFiltro::Letras, kCampo, FilaPersona(QStringLiteral("Apellido Paterno:"), y), kAnchoCampo);
  materno =
      Caja("TxtApm", 45, TipoFiltro::Letras, kCampo, FilaPersona(QStringLiteral("Apellido Materno:"), y), kAnchoCampo);
  // This row holds two inputs: a 150-pixel box, then "Expedido en:" at kCampo+150 and the combo
  // from kCampo+256, which takes the remaining 162 pixels of kAnchoCampo.
  const int yIde = FilaPersona(QStringLiteral("Documento de Identidad:"), y);
  identidad = Caja("TxtIde", 15, TipoFiltro::Numero, kCampo, yIde, 150);
  Etiqueta(QStringLiteral("Expedido en:"), kCampo + 150, yIde, 100);
  expedido = Combo("CboExp", kCampo + 256, yIde, kAnchoCampo - 256);
  // After the four rows, y is 196 + 4 × 27 = 304, the row the register continues from.
  return y;
}

void FrmOtrReg::CrearFilaDatos(const QString& sustantivo, int& y) {
  using namespace disenoPersona;
  QLabel* etiquetaDat = Etiqueta(QStringLiteral("Los datos del ") + sustantivo + QStringLiteral(" están:"), kEtiqueta,
                                 y, kAnchoEtiqueta + 70);
  etiquetaDat->setObjectName(QStringLiteral("LblDat"));
  // The label is 70 pixels wider than usual, so the combo starts 70 further right and is 70
  // narrower, keeping the same right edge as the other inputs.
  CrearCboDat(kCampo + 70, y, kAnchoCampo - 70);
  y += kPaso;
}

bool FrmOtrReg::ValidarFilasNombres(QLineEdit* nombres, QLineEdit* paterno, QLineEdit* materno, QLineEdit* identidad,
                                    QComboBox* expedido, const QString& identidadCargada,
                                    const std::function<bool(const QString&, const QString&)>& existe) {
  // Trimming first means a name made only of spaces counts as empty in the checks below.
  Recortar({nombres, paterno, materno});
  if (ValidarTextoVacio(nombres, QStringLiteral("Registrar el o los nombres."))) return false;
  if (ValidarTextoVacio(paterno, QStringLiteral("Registrar el apellido paterno."))) return false;
  if (ValidarTextoVacio(materno, QStringLiteral("Registrar el apellido materno."))) return false;
  if (ValidarTextoVacio(identidad, QStringLiteral("Registrar el número de documento de identidad."))) return false;
  if (ValidarComboVacio(*expedido, QStringLiteral("Seleccionar el lugar de expedición."))) return false;
  const QString documento = identidad->text();
  // Document "0" is never checked for duplicates. In modify mode an unchanged document is not
  // checked, so a record never collides with its own row.
  if (documento == QLatin1String("0") || (Modificando() && documento == identidadCargada)) return true;
  bool tomado = false;
  // A database error in the lookup is shown and blocks the save, as a taken document would.
  try {
    tomado = existe(documento, expedido->currentData().toString());
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return false;
  }
  if (tomado) {
    // The issuing combo turns yellow beside the rejected box, because the document and department
    // were asked about together.
    PintarFondo(expedido, colores::Amarillo);
    RechazarCampo(identidad, QStringLiteral("Este documento de identidad ya fue registrado."));
    return false;
  }
  return true;
}

void FrmOtrReg::OrdenarCampos(const QList<QWidget*>& campos) {
  // Stored because ColorearCampos uses it, and because the Enter handlers read campos_ when the
  // key is pressed.
  campos_ = campos;
  for (int i = 0; i < campos.size(); ++i) {
    QWidget* campo = campos.at(i);
    if (qobject_cast<QLineEdit*>(campo) || qobject_cast<QComboBox*>(campo)) InstalarColorFoco(campo);
    if (i > 0) setTabOrder(campos.at(i - 1), campo);
    // Each handler captures its own index i. Disabled inputs are skipped: with three inputs and
    // the third disabled, Enter in the second focuses "&Aceptar".
    AlPresionarTecla(campo, Qt::Key_Return, [this, i] {
      // The next enabled input; after the last, "&Aceptar".
      for (int j = i + 1; j < campos_.size(); ++j) {
        if (campos_.at(j)->isEnabled()) {
          campos_.at(j)->setFocus(Qt::TabFocusReason);
          return;
        }
      }
      CmdAceptar->setFocus(Qt::TabFocusReason);
    });
  }
  if (!campos.isEmpty()) setTabOrder(campos.last(), CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
  // The first input takes the focus as the window opens.
  if (!campos.isEmpty()) campos.first()->setFocus(Qt::OtherFocusReason);
}

void FrmOtrReg::LimpiarSimilares() { PrepararGrillaUnaColumna(*VfxSim, kAnchoSimilares); }

void FrmOtrReg::ColorearCampos(ColorVb color) {
  for (QWidget* campo : campos_) {
    if (qobject_cast<QLineEdit*>(campo) || qobject_cast<QComboBox*>(campo)) PintarFondo(campo, color);
  }
}

void FrmOtrReg::ColorearGrillaModo() {
  if (modificar_)
    ColorearGrillaInactiva(*VfxSim);
  else
    ColorearGrillaActiva(*VfxSim);
}

// A single row with an empty first cell is the cleared state from LimpiarSimilares, so it counts
// as no look-alikes.
bool FrmOtrReg::HaySimilares() const { return VfxSim->Rows() > 0 && !VfxSim->TextMatrix(0, 0).isEmpty(); }

void FrmOtrReg::Buscar(const std::function<void()>& busqueda) {
  // Modify mode never searches, so the grid keeps its empty grey look.
  if (modificar_) return;
  EnBaseLocal([&] {
    // The previous search's rows are cleared before the new search fills the grid.
    LimpiarSimilares();
    busqueda();
  });
}

void FrmOtrReg::CargarModificacion(const std::function<bool()>& leer, const QString& aviso) {
  bool leido = false;
  // A failure reported by EnBaseLocal and a false from leer both mark the load failed; only the
  // false from leer shows `aviso` here.
  if (EnBaseLocal([&] { leido = leer(); }).Fallo()) {
    cargaFallida_ = true;
    return;
  }
  if (!leido) {
    MostrarAdvertencia(aviso);
    cargaFallida_ = true;
  }
}

void FrmOtrReg::MarcarAceptar() {
  PintarFondo(CmdAceptar, colores::Amarillo);
  CmdAceptar->setFocus(Qt::OtherFocusReason);
}

void FrmOtrReg::RechazarSimilar(const QString& mensaje, const QList<QWidget*>& campos) {
  for (QWidget* campo : campos) {
    PintarFondo(campo, colores::Rojo);
    // repaint shows the red at once, before the modal error box appears.
    if (campo->isVisible()) campo->repaint();
  }
  MostrarError(mensaje);
  MarcarAceptar();
}

void FrmOtrReg::TomarRegistro(long long id) {
  // The window closes first, then the list is told, so the list loads the record while this window
  // is no longer showing.
  reject();
  if (lista_) lista_->CargarNuevoRegistro(id);
}

void FrmOtrReg::Recortar(const QList<QLineEdit*>& cajas) {
  for (QLineEdit* caja : cajas) {
    const QString recortado = caja->text().trimmed();
    if (recortado != caja->text()) caja->setText(recortado);
  }
}

void FrmOtrReg::Aceptar() {
  // 1. The looks of an earlier attempt are cleared.
  ColorearGrillaModo();
  ColorearCampos(colores::Blanco);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  // 2 to 6. The register's checks and questions.
  if (!Validar()) return;

  // 7. The writes, one transaction; the window disabled meanwhile.
  GuardadoVentana guardado(this);
  // id_ is assigned only when Guardar returns; if the save fails, it keeps its previous value.
  if (!guardado.Guardar([&] { id_ = Guardar(); })) {
    // Nothing was written: the entry stays as typed.
    MarcarAceptar();
    return;
  }
  // 8. The saved look.
  ColorearCampos(colores::Cian);
  ColorearGrillaEdicion(*VfxSim);
  // Terminar runs after the saved look is painted, so the cyan fields are what shows behind the
  // information box.
  guardado.Terminar();
  // 9, 10. The information box; then the window closes and the list shows
  // the record.
  MostrarInformacion(modificar_ ? QStringLiteral("ACModificar") : QStringLiteral("ACGuardar"));
  // Accept comes before the list is told, the same order as in TomarRegistro.
  accept();
  if (lista_) lista_->CargarNuevoRegistro(id_);
}

void FrmOtrReg::keyPressEvent(QKeyEvent* evento) {
  // Enter never presses a button by default: each input moves on by itself.
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(evento);
}

void FrmOtrReg::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::RightButton) {
    // A right click on the window itself opens the state menu instead of the dialog's own
    // handling.
    FrmOtrMnuVar::MostrarMenuEstado(evento->globalPosition().toPoint());
    return;
  }
  QDialog::mousePressEvent(evento);
}

void FrmOtrReg::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Queued, so the reject runs after the show has finished rather than inside showEvent.
  if (cargaFallida_) QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
}
