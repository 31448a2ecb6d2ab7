/*
 * Runs the import window for two kinds of file: prescriptions or an external patient list. The
 * kind is fixed at construction from the key current when the window opened. A table of texts for
 * each kind supplies every caption, filter and message, and the kind also decides how many preview
 * grids are laid out. The user goes through "&Nuevo" (checks the store and unlocks), "..." (reads
 * a whole file into datos_ and fills the grids) and "&Aceptar" (hands datos_ to
 * GuardarImportacion). Long steps are paced by the shared progress window FrmOtrPrg, driven
 * through global progress variables and modal pauses.
 */
#include "intercambio/FrmAdmHerImp.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "catalogos/GrillasActualizacion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "interfaz/Tabulacion.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// What the window shows for each key.
struct AspectoImportacion {
  // Every field is a UTF-8 literal, turned into a QString by Texto. banner is a file name under
  // the resources' image folder.
  const char* titulo;
  const char* banner;
  const char* aviso;
  const char* etiqueta;
  const char* ayudaExaminar;
  const char* tituloDialogo;
  const char* filtro;
  const char* nombre;
  const char* sinArchivo;
  const char* vacio;
  const char* pregunta;
};

const AspectoImportacion kPrescripciones{
    "Administración > Herramientas > Importar Archivo de Prescripción (AP)", "AdmHerImpPre.jpg",
    // The two blanks after "por" belong to the text.
    "Todos los registros que se importen en esta ventana podrán cargar recetario/recibo de forma automática con todos "
    "los datos de prescripción, por  ser parte de la prescripción generada por el Sistema (SOAPS).",
    "Archivo de Prescripción (AP):", "Buscar el archivo de prescripción (*.pre)", "Abrir Archivo de Prescripción (AP)",
    "Archivo de Prescripción (*.pre)", "Prescripciones",
    "Busque el archivo de prescripción (*.pre) para importar prescripciones.",
    "El archivo de prescripción no contiene prescripciones para importar.",
    "¿Desea importar prescripciones con este archivo?"};

const AspectoImportacion kLista{
    "Administración > Herramientas > Importar Lista Externa (LE)",
    "AdmHerImpLis.jpg",
    "Todos los pacientes que se importen en esta ventana podrán ser registrados de forma automática.",
    "Lista Externa (LE):",
    "Buscar el archivo de lista externa (*.lis)",
    "Abrir Lista Externa (LE)",
    "Lista Externa (*.lis)",
    "Pacientes",
    "Busque el archivo de lista externa (*.lis) para importar pacientes.",
    "La lista externa no contiene pacientes para importar.",
    "¿Desea importar pacientes con este archivo?"};

// Any kind other than Prescripciones gets the list texts.
const AspectoImportacion& Aspecto(ClaseImportacion clase) {
  return clase == ClaseImportacion::Prescripciones ? kPrescripciones : kLista;
}

// The texts hold accented letters, so they are decoded as UTF-8.
QString Texto(const char* texto) { return QString::fromUtf8(texto); }

// The progress window's modal half alone: animated for a task of `maximo`
// until `cierre` ticks.
void PausaFinal(int maximo, int cierre) {
  // The progress window is a single instance. It is closed first, then given the new maximum and
  // closing tick through the globals. exec() blocks, so the caller resumes only after the window
  // ends.
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  progreso.Cerrar();
  ProgresoMaximo = maximo;
  ProgresoCierre = cierre;
  progreso.exec();
}

void CerrarProgreso() { FrmOtrPrg::Instancia().Cerrar(); }

}  // namespace

FrmAdmHerImp::FrmAdmHerImp(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmHerImp"));
  // The key is copied from the global option while it still names this window. Nuevo later writes
  // it back into the global.
  OpcionVentana = OpcionActual;
  // A key that ClaseDeClave does not recognise falls back to prescriptions.
  clase_ = ClaseDeClave(OpcionVentana).value_or(ClaseImportacion::Prescripciones);
  const AspectoImportacion& aspecto = Aspecto(clase_);
  setWindowTitle(Texto(aspecto.titulo));
  // 15210 × 9435 twips, fixed single border.
  setFixedSize(Pixeles(15210), Pixeles(9435));

  // The banner spans the full width and is 1050 twips high.
  PicTit = NuevoBanner(this, QRect(0, 0, width(), Pixeles(1050)));
  // A banner that is not installed leaves the strip empty.
  const QPixmap imagen(QStringLiteral(":/recursos/Imagenes/") + QLatin1String(aspecto.banner));
  if (!imagen.isNull()) PicTit->setPixmap(imagen);

  const char* nombres[] = {"VfxRe1", "VfxRe2", "VfxRe3", "VfxRe4"};
  for (size_t i = 0; i < VfxRe.size(); ++i) {
    VfxRe[i] = new Grilla(this);
    VfxRe[i]->setObjectName(QLatin1String(nombres[i]));
  }
  // Prescriptions use four grids: one wide grid on top, two side by side below the fields, and one
  // at the bottom.
  if (Recetas()) {
    VfxRe[0]->setGeometry(LugarTwips(120, 1080, 14820, 2280));
    VfxRe[1]->setGeometry(LugarTwips(120, 5040, 7320, 1680));
    VfxRe[2]->setGeometry(LugarTwips(7560, 5040, 7380, 1680));
    VfxRe[3]->setGeometry(LugarTwips(120, 6840, 14820, 1740));
  } else {
    // The list fills one grid; the other three are not used.
    VfxRe[0]->setGeometry(LugarTwips(120, 1080, 14820, 2280));
    for (size_t i = 1; i < VfxRe.size(); ++i) VfxRe[i]->hide();
  }

  NuevaEtiqueta(this, Texto(aspecto.etiqueta), LugarTwips(120, 3480, 3540, 255));
  CmdExaminar = NuevoBoton(this, "CmdExaminar", QStringLiteral("..."), LugarTwips(3720, 3435, 390, 315),
                           Texto(aspecto.ayudaExaminar));
  TxtExa = NuevaCajaLectura(this, "TxtExa", LugarTwips(4140, 3435, 10800, 315));
  NuevaEtiqueta(this, QStringLiteral("Importar:"), LugarTwips(120, 3870, 1050, 255));
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(1200, 3825, 900, 315));
  TxtNom = NuevaCajaLectura(this, "TxtNom", LugarTwips(2160, 3825, 9240, 315));
  NuevaEtiqueta(this, QStringLiteral("Fecha:"), LugarTwips(11520, 3870, 1800, 255));
  TxtFch = NuevaCajaLectura(this, "TxtFch", LugarTwips(13380, 3825, 1560, 315));
  for (QLineEdit* caja : {TxtNro, TxtFch}) caja->setAlignment(Qt::AlignCenter);

  LblTex = new QLabel(Texto(aspecto.aviso), this);
  LblTex->setObjectName(QStringLiteral("LblTex"));
  LblTex->setGeometry(LugarTwips(120, 4260, 14820, 690));
  LblTex->setWordWrap(true);

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10560, 8820, 1455, 375),
                          QStringLiteral("AC3"));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12045, 8820, 1455, 375), QStringLiteral("NU3"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13530, 8820, 1455, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdExaminar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // The tab order runs through the buttons, starting with "&Nuevo", then through the four grids,
  // hidden ones included.
  QList<QWidget*> orden{CmdNuevo, CmdExaminar, CmdAceptar, CmdCancelar};
  for (Grilla* grilla : VfxRe) orden << grilla;
  OrdenTabulacion(orden);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerImp::Nuevo);
  connect(CmdExaminar, &QPushButton::clicked, this, &FrmAdmHerImp::Examinar);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmHerImp::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerImp::Cancelar);

  // The window starts with shaded fields and its file buttons disabled until Nuevo succeeds.
  PrepararGrillas();
  ColorearCampos(colores::SombraBoton);
  MostrarBloqueado();
  InstalarColoresFocoHijos();
  for (Grilla* grilla : VfxRe) InstalarMenuGrilla(grilla);
}

// ---- Small routines ------------------------------------------------------------------------

void FrmAdmHerImp::PrepararGrillas() {
  // Resetting datos_ drops any rows read earlier and keeps only the kind. Rows read from a file
  // must therefore be moved in after this call, not before.
  datos_ = DatosImportacion();
  datos_.clase = clase_;
  const std::vector<TablaImportacion>& tablas = TablasImportacion(clase_);
  // Grid i takes the headers and widths of table i of the kind, and sizes its columns to their
  // content.
  for (size_t i = 0; i < tablas.size(); ++i) {
    const int n = int(tablas[i].columnas.size());
    TitularGrilla(*VfxRe[i], n, tablas[i].encabezados);
    DimensionarGrilla(*VfxRe[i], n, tablas[i].anchos);
    // The previews show the file's values whole.
    VfxRe[i]->SetColumnasAlContenido(true);
  }
}

void FrmAdmHerImp::MostrarDatos() {
  const std::vector<TablaImportacion>& tablas = TablasImportacion(clase_);
  // Stops at the shorter of the kind's tables and the tables read. NumeroRegistros ends as the
  // last table's size: with tables of 5, 12, 3 and 40 rows it is 40, and that number paces the
  // later pauses.
  for (size_t i = 0; i < tablas.size() && i < datos_.tablas.size(); ++i) {
    LlenarGrillaImportacion(*VfxRe[i], tablas[i], datos_.tablas[i]);
    // The progress pulses follow the size of the latest grid filled.
    NumeroRegistros = int(datos_.tablas[i].size());
  }
}

// All four fields are cleared: path, count, name and date.
void FrmAdmHerImp::LimpiarCampos() { LimpiarDatosArchivo({TxtExa, TxtNro, TxtNom, TxtFch}); }

void FrmAdmHerImp::ColorearCampos(ColorVb color) { ColorearDatosArchivo({TxtExa, TxtNro, TxtNom, TxtFch}, color); }

// Only the file, accept and new buttons change. "&Cancelar" stays usable to reset or close.
void FrmAdmHerImp::MostrarBloqueado() { HabilitarBotonesArchivo(*this, {CmdExaminar, CmdAceptar, CmdNuevo}, false); }

void FrmAdmHerImp::Desbloquear() {
  ColorearCampos(colores::Blanco);
  HabilitarBotonesArchivo(*this, {CmdExaminar, CmdAceptar, CmdNuevo}, true);
}

// ---- "&Nuevo" --------------------------------------------------------------------------------

void FrmAdmHerImp::Nuevo() {
  // Puts the global option back to the key the window opened with.
  PintarFondo(CmdNuevo, colores::CaraBoton);
  OpcionActual = OpcionVentana;
  LimpiarCampos();
  // For prescriptions the window unlocks only when SiguienteRecetaImportada returns 1 or less.
  // nullopt shows its reason as an error. A value above 1 goes to ResolverPendientes and returns
  // without unlocking, even after a deletion, so "&Nuevo" must be pressed again.
  if (Recetas()) {
    PrepararGrillas();
    QString motivo;
    const std::optional<long long> siguiente = SiguienteRecetaImportada(&motivo);
    if (!siguiente) {
      MostrarError(motivo);
      return;
    }
    if (*siguiente > 1) {
      ResolverPendientes();
      return;
    }
  } else {
    QString motivo;
    // For a list, the external database is opened and closed at once, only to check that it can be
    // reached. The grids are reset afterwards.
    if (!AbrirBaseExterna(&motivo)) {
      MostrarError(motivo);
      return;
    }
    CerrarConexion();
    PrepararGrillas();
  }
  Desbloquear();
}

void FrmAdmHerImp::ResolverPendientes() {
  MostrarAdvertencia(
      QStringLiteral("No se puede importar el archivo de prescripción mintras no se descargen o "
                     "eliminen las prescripciones pendientes."));
  // Two confirmations guard the deletion. Declining either one leaves the store and the window
  // unchanged.
  if (!PreguntarUsuario(QStringLiteral("¿Desea eliminar las prescripciones pendientes?"), QStringLiteral("Que")))
    return;
  if (!PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro de eliminar las prescripciones pendientes?"),
                        QStringLiteral("Exc"))) {
    return;
  }
  QString error;
  if (!EliminarPrescripcionesPendientes(&error)) {
    MostrarError(error);
    return;
  }
  MostrarInformacion(QStringLiteral("Las prescripciones pendientes se eliminaron correctamente."));
}

// ---- "..." ------------------------------------------------------------------------------------

void FrmAdmHerImp::Examinar() {
  // A locked window ignores the button.
  if (VentanaBloqueada) return;
  PintarFondo(CmdExaminar, colores::CaraBoton);
  // The fields are cleared before the dialog, so even a cancelled choice empties the path.
  // "&Aceptar" then answers with the sinArchivo text.
  LimpiarCampos();
  const AspectoImportacion& aspecto = Aspecto(clase_);
  const QString ruta = plataforma::ElegirArchivoAbrir(this, Texto(aspecto.tituloDialogo), Texto(aspecto.filtro));
  if (ruta.isEmpty()) {
    // Cancelled: the grids keep what they showed, "&Aceptar" its state.
    PintarFondo(CmdExaminar, colores::Amarillo);
    return;
  }
  TxtExa->setText(ruta);
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Cargando...");
  FrmOtrPrg::Pausar(100, 10);

  LecturaImportacion lectura = LeerArchivoImportacion(ruta, clase_);
  CerrarProgreso();
  if (!lectura.valida) {
    // The grids keep what they showed; nothing of this file is kept.
    MostrarError(lectura.mensaje);
    // The chosen path stays in TxtExa, but "&Aceptar" is disabled.
    CmdAceptar->setEnabled(false);
    PintarFondo(CmdExaminar, colores::Amarillo);
    CmdExaminar->setFocus();
    return;
  }
  FrmOtrPrg::Pausar(100, Recetas() ? 20 : 60);
  // PrepararGrillas resets datos_, so it must run before the rows read are moved in.
  PrepararGrillas();
  datos_ = std::move(lectura.datos);
  MostrarDatos();
  CerrarProgreso();
  FrmOtrPrg::Pausar(NumeroRegistros, 20);

  // The count is the first grid's rows minus the header row: 41 rows show 40.
  TxtNro->setText(QString::number(VfxRe[0]->Rows() - 1));
  TxtNom->setText(Texto(aspecto.nombre));
  // Prescriptions show the latest attention date taken from the file. A list shows today's date as
  // dd/MM/yyyy.
  TxtFch->setText(Recetas() ? datos_.ultimaAtencion : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  CmdAceptar->setEnabled(true);
  CmdAceptar->setFocus();
  PausaFinal(NumeroRegistros, 20);
}

// ---- "&Aceptar" -------------------------------------------------------------------------------

void FrmAdmHerImp::Aceptar() {
  // The button is repainted even when the window is locked and nothing else happens.
  PintarFondo(CmdAceptar, colores::CaraBoton);
  if (VentanaBloqueada) return;
  const AspectoImportacion& aspecto = Aspecto(clase_);
  if (TxtExa->text().isEmpty()) {
    MostrarAdvertencia(Texto(aspecto.sinArchivo));
    return;
  }
  // Both the grid and the data are checked: the first table must hold at least one row besides the
  // grid's header.
  if (VfxRe[0]->Rows() <= 1 || datos_.tablas.empty() || datos_.tablas.front().empty()) {
    MostrarAdvertencia(Texto(aspecto.vacio));
    return;
  }
  if (!PreguntarUsuario(Texto(aspecto.pregunta), QStringLiteral("Que"))) return;

  // The count comes from the last MostrarDatos and paces every pause of the import.
  const int n = NumeroRegistros;
  VentanaOcupada ocupada(this);
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Importando...");
  FrmOtrPrg::Pausar(n, 20);
  CerrarProgreso();
  FrmOtrPrg::Pausar(n, 10);
  QString error;
  const bool importado = GuardarImportacion(datos_, &error);
  CerrarProgreso();
  // On failure nothing is cleared: datos_ and the grids stay, and the focus returns to "&Aceptar"
  // for another try.
  if (!importado) {
    ocupada.Terminar();
    MostrarError(error);
    CmdAceptar->setFocus();
    return;
  }
  FrmOtrPrg::Pausar(n, 30);
  // Cyan fields and disabled buttons show the import is done, and the user is led to "&Cancelar".
  ColorearCampos(colores::Cian);
  MostrarBloqueado();
  CerrarProgreso();
  PausaFinal(n, 30);
  ocupada.Terminar();
  MostrarInformacion(QStringLiteral("El archivo se importó correctamente."));
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus();
}

// ---- "&Cancelar" ------------------------------------------------------------------------------

void FrmAdmHerImp::Cancelar() {
  // On a locked window "&Cancelar" closes it. Otherwise it resets the grids and fields and
  // disables the file buttons again.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // The entry is dropped without a question.
  PrepararGrillas();
  LimpiarCampos();
  ColorearCampos(colores::SombraBoton);
  MostrarBloqueado();
  CmdNuevo->setFocus();
}
