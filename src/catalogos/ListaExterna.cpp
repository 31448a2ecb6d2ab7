/*
 * Serves the generic list window in one of three take-over modes, chosen by the text in
 * TipoEstablecimiento, which MostrarListaExterna sets for the duration of the call. The modes are
 * imported patients read from the external database, diagnoses of the national list, and local
 * diagnoses without a source. Each mode pairs a layout function with an accept handler. A handler
 * reads the current row, asks the user, checks for a duplicate through Consultar and hands a write
 * to Guardar. Guardar runs that write and the last-use stamp in one transaction and, on success,
 * passes the new key to the opening window's receiver once the list unloads.
 */
#include "catalogos/ListaExterna.h"

#include <QApplication>
#include <QCursor>
#include <optional>

#include "catalogos/FrmOtrLis.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Colores.h"
#include "plataforma/Mensajes.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisOtr");
const QString kExterna = QStringLiteral("Externa");
const QString kDiagnosticos = QStringLiteral("Diagnosticos");
const QString kRegistros = QStringLiteral("Registros");

// The fields of the external TblPacientes in the grid's order, and the local
// TblPacientes column each is copied into.
const char* const kCamposExternos[] = {"PacCod",  "PacNom",  "PacApe", "PacApm", "PacSex", "PacIde",
                                       "PacExp",  "PacDom",  "PacFch", "PacOtr", "PacCom", "Segip",
                                       "CodMuOr", "CodEsOr", "CodEnt", "PacNac"};
// The two arrays are parallel and both have kColumnasExternas entries, so external field i lands
// in local column i; PacCod goes to PacAfi and PacExp goes to DepCod. PacientesExternos selects
// the fields in this order, so grid cell i holds field i.
const char* const kCamposLocales[] = {"PacAfi", "PacNom", "PacApe", "PacApm", "PacSex",  "PacIde",  "DepCod", "PacDom",
                                      "PacFch", "PacOtr", "PacCom", "Segip",  "CodMuOr", "CodEsOr", "CodEnt", "PacNac"};
constexpr int kColumnasExternas = 16;
// Cells of an external row that the duplicate check reads.
constexpr int kCeldaNombres = 1;
constexpr int kCeldaPaterno = 2;
constexpr int kCeldaMaterno = 3;
constexpr int kCeldaIdentidad = 5;
constexpr int kCeldaExpedido = 6;
// Cell 8 is PacFch, the one cell reformatted as a date on copy. Cell 6 is PacExp, which the
// duplicate check compares against the local DepCod.
constexpr int kCeldaNacimiento = 8;
// The identity document of a patient who has none: he is told apart by his
// names instead.
const QString kSinIdentidad = QStringLiteral("0");

// The kind of a diagnosis taken over from the national list.
constexpr int kTipoDiagnosticoCie = 2;

// The financing source (and programme) of the caller, as the questions name
// it; empty for a source outside 1 to 3.
QString NombreFuente(int fuente) {
  // Only source 2 appends the programme name, separated by a space; for example, fuente 3 gives
  // FinanciamientoV alone.
  switch (fuente) {
    case 1:
      return FinanciamientoS;
    case 2:
      return FinanciamientoP + QLatin1Char(' ') + NombrePrograma;
    case 3:
      return FinanciamientoV;
    default:
      return QString();
  }
}

// The accept handlers check this before any question, so a caller that left IdFinanciamiento
// outside 1 to 3 gets kFuenteInvalida, and nothing is asked or written.
bool FuenteValida(int fuente) { return fuente >= 1 && fuente <= 3; }

const QString kFuenteInvalida = QStringLiteral(
    "No se puede registrar el diagnóstico: la ventana que abrió la lista no indicó una fuente de financiamiento "
    "(S, P o V).");

// The saving sequence of a take-over: the window disabled with the
// hourglass while `escribir` and the last-use stamp are written in one
// transaction on the live database; then the saved look, the message, the
// unload, and the opening list shown the record. A failure is said, nothing
// is kept, and the list stays usable.
void Guardar(FrmOtrLis& lista, ReceptorNuevoRegistro& origen, const std::function<long long()>& escribir,
             const QString& mensaje) {
  // The list is disabled before the work and enabled again right after the cursor is restored,
  // whether or not the write succeeded.
  lista.setEnabled(false);
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  long long clave = 0;
  bool guardado = false;
  std::optional<ErrorBaseDatos> error;
  // When the database does not open, nothing is written and error stays empty, so the failure
  // branch only makes the row chosen again and shows no message from here.
  if (AbrirBaseLocal()) {
    try {
      Transaccion transaccion;
      clave = escribir();
      RegistrarUltimoUso();
      transaccion.Confirmar();
      guardado = true;
    } catch (const ErrorBaseDatos& e) {
      // The error is kept and shown only after the connection is closed, the cursor restored and
      // the list enabled, so its message appears over an enabled window.
      error = e;
    }
    CerrarConexion();
  }
  QApplication::restoreOverrideCursor();
  lista.setEnabled(true);
  if (!guardado) {
    lista.FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
    if (error) MostrarErrorBase(*error);
    return;
  }
  lista.ColorearControlesBusqueda(colores::Cian);
  MostrarInformacion(mensaje);
  // origen is captured by reference, so the receiver must still exist when the unload runs the
  // callback; clave is copied.
  lista.DescargarYLuego([&origen, clave] { origen.CargarNuevoRegistro(clave); });
}

// A refusal of the chosen row: red while the warning shows, then chosen
// again.
void Rechazar(FrmOtrLis& lista, const QString& aviso) {
  // An empty warning skips the message box, but the selection still passes through Confirmando and
  // back to Elegida.
  lista.FijarSeleccion(FrmOtrLis::Seleccion::Confirmando);
  if (!aviso.isEmpty()) MostrarAdvertencia(aviso);
  lista.FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
}

// Whether a local check found the row; false (after saying why) when the
// live database could not be read.
bool Consultar(const std::function<bool()>& consulta, bool& resultado) {
  // resultado is set only when the query ran. Callers return at once on false and never read it in
  // that case.
  return bool(EnBaseLocal([&] { resultado = consulta(); }));
}

// ---- "Externa": a patient of the imported list --------------------------------------------------

void AceptarPaciente(FrmOtrLis& lista, ReceptorNuevoRegistro& origen) {
  const Fila fila = lista.FilaActual();
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar los registros del panciente (") + fila.Texto(1) +
                            QLatin1Char(' ') + fila.Texto(2) + QLatin1Char(' ') + fila.Texto(3) + QStringLiteral(")?"),
                        QStringLiteral("Que")))
    return;
  // A patient found in the local table is refused. Otherwise the date taken once below goes into
  // PacReg of the new row.
  bool existe = false;
  if (!Consultar([&fila] { return ExistePacienteExterno(fila); }, existe)) return;
  if (existe) return Rechazar(lista, QStringLiteral("Este paciente ya fue registrado."));
  const QDate hoy = QDate::currentDate();
  Guardar(
      lista, origen, [&fila, hoy] { return RegistrarPacienteExterno(fila, hoy); }, QStringLiteral("ACGuardar"));
}

DescripcionLista PacientesExternos(DescripcionLista d) {
  d.titulo = QStringLiteral("Lista Externa de Pacientes");
  d.banner = QStringLiteral("OtrLisOtrExt.jpg");
  // Base Externa makes the window query the imported database, while the accept handler checks and
  // writes the local one through EnBaseLocal and AbrirBaseLocal.
  d.base = BaseLista::Externa;
  d.columnas = {NombreTresCajas(QStringLiteral("Paciente"), QStringLiteral("a"), QStringLiteral("Pac")),
                UnaCaja(QStringLiteral("Documento de Identidad"), QStringLiteral("a.PacIde")),
                UnaCaja(QStringLiteral("Códifo de Afiliación"), QStringLiteral("a.PacCod")),
                UnaCaja(QStringLiteral("Otro Registro"), QStringLiteral("a.PacOtr"))};
  QStringList campos;
  for (const char* campo : kCamposExternos) campos << QStringLiteral("a.") + QLatin1String(campo);
  d.seleccion = campos.join(QStringLiteral(", "));
  d.tablas = QStringLiteral("TblPacientes AS a");
  d.orden = OrdenEspanol({QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm"), QStringLiteral("a.PacNom")});
  d.mensajeBusqueda = QStringLiteral("No hay pacientes con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay pacientes importados.");
  d.titulos = {QStringLiteral("Código de Afiliación"),
               QStringLiteral("Nombres"),
               QStringLiteral("Apellido Paterno"),
               QStringLiteral("Apellido Materno"),
               QStringLiteral("AfiSex"),
               QStringLiteral("Doc. de Identidad"),
               QStringLiteral("AfiExp"),
               QStringLiteral("AfiDom"),
               QStringLiteral("AfiNac"),
               QStringLiteral("Otro Registro"),
               QStringLiteral("PacCom"),
               QStringLiteral("PacSeg"),
               QStringLiteral("CodMun"),
               QStringLiteral("CodEst"),
               QStringLiteral("CodEnt"),
               QStringLiteral("CodPai")};
  // The sixteen widths match the sixteen selected fields. Width 0 hides every field except the
  // code, the three names, the identity document and the other record.
  d.anchos = {1800, 2600, 3100, 3100, 0, 2000, 0, 0, 0, 1200, 0, 0, 0, 0, 0, 0};
  return d;
}

// ---- "Diagnosticos": a diagnosis of the national list ---------------------------------------------

void AceptarDiagnosticoCie(FrmOtrLis& lista, ReceptorNuevoRegistro& origen) {
  const Fila fila = lista.FilaActual();
  // The source and programme are read when the row is accepted, from the globals that the opening
  // window set.
  const int fuente = IdFinanciamiento;
  const int programa = IdPrograma;
  const QString codigo = fila.Texto(0);
  const QString nombre = fila.Texto(1);
  if (!FuenteValida(fuente)) return Rechazar(lista, kFuenteInvalida);
  const QString enFuente = QStringLiteral(" para ") + NombreFuente(fuente) + QStringLiteral("?");
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar el diagnóstico (") + codigo + QStringLiteral(", ") + nombre +
                            QLatin1Char(')') + enFuente,
                        QStringLiteral("Que")))
    return;
  // An active row of the code for the source and programme is refused
  // first, so that a reactivation never makes a second active one.
  bool activo = false;
  // There are three outcomes. An active row for the code, source and programme causes a refusal;
  // an inactive one offers reactivation; no row at all leads to a new insert. For example, a code
  // with only an inactive row for source 2 highlights the row and asks whether to activate it.
  if (!Consultar([&] { return ExisteDiagnostico(codigo, fuente, programa, 1); }, activo)) return;
  if (activo) {
    return Rechazar(lista, QStringLiteral("Este diagnóstico ya fue registrado para (") + NombreFuente(fuente) +
                               QStringLiteral(")."));
  }
  bool inactivo = false;
  if (!Consultar([&] { return ExisteDiagnostico(codigo, fuente, programa, 0); }, inactivo)) return;
  if (inactivo) {
    // Resaltada marks the row while the reactivation question is open. Answering No restores
    // Elegida without writing anything.
    lista.FijarSeleccion(FrmOtrLis::Seleccion::Resaltada);
    if (!PreguntarUsuario(QStringLiteral("Este diagnóstico se encuentra INACTIVO.\r\r¿Desea ACTIVAR el diagnóstico (") +
                              codigo + QStringLiteral(", ") + nombre + QLatin1Char(')') + enFuente,
                          QStringLiteral("Que"))) {
      lista.FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
      return;
    }
    // The lambdas capture the locals by reference, which holds because Guardar calls escribir
    // before it returns.
    Guardar(
        lista, origen, [&] { return ActivarDiagnostico(codigo, fuente, programa); },
        QStringLiteral("El diagnóstico se activó correctamente."));
    return;
  }
  Guardar(
      lista, origen, [&] { return RegistrarDiagnosticoCie(codigo, nombre, fuente, programa); },
      QStringLiteral("ACGuardar"));
}

DescripcionLista DiagnosticosCie(DescripcionLista d) {
  d.titulo = QStringLiteral("Lista de Diagnósticos (CIE)");
  d.banner = QStringLiteral("OtrLisOtrDia.jpg");
  d.columnas = {UnaCaja(QStringLiteral("Código"), QStringLiteral("a.DiaCod")),
                UnaCaja(QStringLiteral("Diagnóstico"), QStringLiteral("a.DiaNom"))};
  // columnaInicial 1 opens the search on the Diagnóstico box.
  d.columnaInicial = 1;
  d.seleccion = QStringLiteral("a.DiaCod, a.DiaNom");
  d.distinta = true;
  d.tablas = QStringLiteral("TblDiagnostico AS a");
  d.orden = OrdenEspanol(QStringLiteral("a.DiaNom"));
  d.mensajeBusqueda = QStringLiteral("No hay diagnósticos con esa búsqueda.");
  d.mensajeInicial = QStringLiteral(
      "El Sistema TALVO no tiene la actualización de diagnósticos.\r\rVea actualizaciones en:\r"
      "Administración > Acerca del Sistema TALVO o presione (F11).");
  d.titulos = {QStringLiteral("Código"), QStringLiteral("Diagnóstico")};
  d.anchos = {1000, 12800};
  return d;
}

// ---- "Registros": a diagnosis without a source ----------------------------------------------------

void AceptarDiagnosticoSinFuente(FrmOtrLis& lista, ReceptorNuevoRegistro& origen) {
  const Fila fila = lista.FilaActual();
  const int fuente = IdFinanciamiento;
  const int programa = IdPrograma;
  // This mode writes to the existing row, so Guardar hands back that row's own DiaId rather than a
  // new one.
  const long long id = fila.Entero(0);
  const QString codigo = fila.Texto(1);
  if (!FuenteValida(fuente)) return Rechazar(lista, kFuenteInvalida);
  if (!PreguntarUsuario(QStringLiteral("¿Desea registrar el diagnóstico (") + codigo + QStringLiteral(", ") +
                            fila.Texto(2) + QStringLiteral(") para ") + NombreFuente(fuente) + QStringLiteral("?"),
                        QStringLiteral("Que")))
    return;
  // A code is active once per source and programme.
  bool activo = false;
  // Only an active row of the same code for the valid source and programme causes a refusal. The
  // sourceless row itself has FinId 0, so it never matches here.
  if (!Consultar([&] { return ExisteDiagnostico(codigo, fuente, programa, 1); }, activo)) return;
  if (activo) {
    return Rechazar(lista, QStringLiteral("Este diagnóstico ya fue registrado para (") + NombreFuente(fuente) +
                               QStringLiteral(")."));
  }
  Guardar(
      lista, origen,
      [&] {
        AsignarFinanciamientoDiagnostico(id, fuente, programa);
        return id;
      },
      QStringLiteral("ACGuardar"));
}

DescripcionLista DiagnosticosSinFuente(DescripcionLista d) {
  d.titulo = QStringLiteral("Lista de Registro de Diagnósticos");
  d.banner = QStringLiteral("OtrLisOtrReg.jpg");
  d.columnas = {UnaCaja(QStringLiteral("Código"), QStringLiteral("a.DiaCod")),
                UnaCaja(QStringLiteral("Diagnóstico"), QStringLiteral("a.DiaNom")),
                UnaCaja(QStringLiteral("Costo"), QStringLiteral("a.DiaCos"), ModoCriterio::Costo),
                TresCajas(QStringLiteral("Cod/Dia/Cos"), QStringLiteral("a.DiaCod"), QStringLiteral("a.DiaNom"),
                          QStringLiteral("a.DiaCos"))};
  d.columnaInicial = 1;
  d.seleccion = QStringLiteral("a.DiaId, a.DiaCod, a.DiaNom, a.DiaCos");
  d.tablas = QStringLiteral("TblDiagnosticos AS a");
  // The FinId = 0 condition goes in through uniones. It selects rows such as those that
  // InactivarDiagnostico leaves.
  d.uniones = {QStringLiteral("a.FinId = 0")};
  d.orden = OrdenEspanol(QStringLiteral("a.DiaNom"));
  d.mensajeBusqueda = QStringLiteral("No hay diagnósticos con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay diagnósticos registrados.");
  d.titulos = {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("Costo")};
  d.anchos = {0, 1000, 11800, 1000};
  return d;
}

}  // namespace

DescripcionLista ListaExterna(ReceptorNuevoRegistro& origen) {
  // The mode is read here; during MostrarListaExterna, TipoEstablecimiento holds the subclave
  // passed to it.
  const QString modo = TipoEstablecimiento;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista");
  // Each layout function receives d with nombre and the placeholder title already set, and
  // overwrites the title.
  if (modo == kExterna) {
    d = PacientesExternos(std::move(d));
    d.aceptar = [&origen](FrmOtrLis& lista) { AceptarPaciente(lista, origen); };
  } else if (modo == kDiagnosticos) {
    d = DiagnosticosCie(std::move(d));
    d.aceptar = [&origen](FrmOtrLis& lista) { AceptarDiagnosticoCie(lista, origen); };
  } else if (modo == kRegistros) {
    d = DiagnosticosSinFuente(std::move(d));
    d.aceptar = [&origen](FrmOtrLis& lista) { AceptarDiagnosticoSinFuente(lista, origen); };
  } else {
    // No mode: an empty list that only closes.
    d.titulos = {QString()};
    d.anchos = {13800};
    d.sinConsulta = true;
    d.aceptar = [](FrmOtrLis&) {};
  }
  return d;
}

// ---- The writes -------------------------------------------------------------------------------------

bool ExistePacienteExterno(const Fila& fila) {
  // The identity is trimmed first, so an identity of " 0 " counts as kSinIdentidad, and the
  // patient is matched by the three trimmed names instead.
  const QString identidad = fila.Texto(kCeldaIdentidad).trimmed();
  if (identidad == kSinIdentidad) {
    return ExisteRegistro(QStringLiteral("TblPacientes"), 3, QStringLiteral("PacNom"),
                          fila.Texto(kCeldaNombres).trimmed(), QStringLiteral("PacApe"),
                          fila.Texto(kCeldaPaterno).trimmed(), QStringLiteral("PacApm"),
                          fila.Texto(kCeldaMaterno).trimmed(), 0, QString(), 0, QString(), 0, QString(), 0, false);
  }
  // Otherwise a patient matches on the identity document plus the expedition cell, which is
  // compared with DepCod, the column that cell is copied into.
  return ExisteRegistro(QStringLiteral("TblPacientes"), 2, QStringLiteral("PacIde"), identidad,
                        QStringLiteral("DepCod"), fila.Texto(kCeldaExpedido).trimmed(), QString(), QString(), 0,
                        QString(), 0, QString(), 0, QString(), 0, false);
}

long long RegistrarPacienteExterno(const Fila& fila, const QDate& hoy) {
  // The savepoint wraps the id read and the insert. The new PacId is UltimoId + 1 after
  // ObtenerUltimoId runs the descending query; for example, 42 when the highest PacId is 41.
  PuntoGuardado punto;
  ObtenerUltimoId(QStringLiteral("SELECT a.PacId AS Id FROM TblPacientes AS a ORDER BY 1 DESC"));
  const long long id = UltimoId + 1;
  CamposSql campos{{QStringLiteral("PacId"), id}};
  for (int i = 0; i < kColumnasExternas; ++i) {
    QString texto = fila.Texto(i).trimmed();
    // The grid shows a stored date as dd/mm/yyyy; it is stored as dates are.
    if (i == kCeldaNacimiento && LeerFechaTexto(texto).isValid()) texto = FormatearFechaSql(texto);
    campos.append({QLatin1String(kCamposLocales[i]), texto});
  }
  // PacReg gets the date handed in, as dd/MM/yyyy text; PacSts and PacAct start at 1.
  campos.append({QStringLiteral("PacReg"), hoy.toString(QStringLiteral("dd/MM/yyyy"))});
  campos.append({QStringLiteral("PacSts"), 1});
  campos.append({QStringLiteral("PacAct"), 1});
  InsertarFila(QStringLiteral("TblPacientes"), campos);
  punto.Confirmar();
  return id;
}

bool ExisteDiagnostico(const QString& codigo, int fuente, int programa, int activo) {
  // True when the query yields a value, that is, at least one row with that code, source,
  // programme and DiaAct; LIMIT 1 stops at the first row.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblDiagnosticos WHERE DiaCod = ? AND FinId = ? AND PrgId = ? "
                                 "AND DiaAct = ? LIMIT 1"),
                  {codigo, fuente, programa, activo})
      .isValid();
}

long long RegistrarDiagnosticoCie(const QString& codigo, const QString& nombre, int fuente, int programa) {
  PuntoGuardado punto;
  ObtenerUltimoId(QStringLiteral("SELECT a.DiaId AS Id FROM TblDiagnosticos AS a ORDER BY 1 DESC"));
  const long long id = UltimoId + 1;
  // The cost is stored as the text 0 and the kind as kTipoDiagnosticoCie. The row starts active
  // under the caller's source and programme.
  InsertarFila(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaId"), id},
                                                   {QStringLiteral("DiaCod"), codigo},
                                                   {QStringLiteral("DiaNom"), nombre},
                                                   {QStringLiteral("DiaCos"), QStringLiteral("0")},
                                                   {QStringLiteral("DiaCla"), 0},
                                                   {QStringLiteral("DiaTip"), kTipoDiagnosticoCie},
                                                   {QStringLiteral("FinId"), fuente},
                                                   {QStringLiteral("PrgId"), programa},
                                                   {QStringLiteral("DiaAct"), 1}});
  punto.Confirmar();
  return id;
}

long long ActivarDiagnostico(const QString& codigo, int fuente, int programa) {
  // The lowest DiaId among the matching inactive rows is chosen, and only that row is reactivated.
  // Returns 0, with nothing updated, when no inactive row matches.
  const QVariant id = ValorSql(QStringLiteral("SELECT DiaId FROM TblDiagnosticos WHERE DiaCod = ? AND FinId = ? "
                                              "AND PrgId = ? AND DiaAct = 0 ORDER BY DiaId LIMIT 1"),
                               {codigo, fuente, programa});
  if (!id.isValid()) return 0;
  ActualizarFilas(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaAct"), 1}}, QStringLiteral("DiaId = ?"),
                  {id});
  return id.toLongLong();
}

void AsignarFinanciamientoDiagnostico(long long id, int fuente, int programa) {
  // The source, the programme and the active flag are set together on the one row, which keeps its
  // DiaId, code, name and cost.
  ActualizarFilas(
      QStringLiteral("TblDiagnosticos"),
      {{QStringLiteral("FinId"), fuente}, {QStringLiteral("PrgId"), programa}, {QStringLiteral("DiaAct"), 1}},
      QStringLiteral("DiaId = ?"), {id});
}

}  // namespace listas

void MostrarListaExterna(const QString& subclave, ReceptorNuevoRegistro& origen, QWidget* ventana) {
  // TipoEstablecimiento is borrowed as the mode for ListaExterna and put back after Mostrar
  // returns, so the caller's value is restored after the list.
  const QString anterior = TipoEstablecimiento;
  TipoEstablecimiento = subclave;
  FrmOtrLis::Mostrar(
      QStringLiteral("FrmOtrLisOtr"), [&origen] { return listas::ListaExterna(origen); }, ventana);
  TipoEstablecimiento = anterior;
}
