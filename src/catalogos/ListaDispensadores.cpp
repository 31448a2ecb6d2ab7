#include "catalogos/ListaDispensadores.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisDsr");

// The R/R keys that leave the placeholder out; those that take it (the
// R/R of source V and the correction of a recorded R/R).
const QStringList kRecetasSinCero{QStringLiteral("UsoRrs"), QStringLiteral("UsoRrp"), QStringLiteral("DisDesRrs"),
                                  QStringLiteral("DisDesRrp")};
const QStringList kRecetasConCero{QStringLiteral("UsoRrv"), QStringLiteral("DisDesRrv"), QStringLiteral("AdmModRre")};
const QString kModificacion = QStringLiteral("AdmModDsr");
// The balance control, which chooses the FIM responsible among the users.
const QString kResponsables = QStringLiteral("AdmHerSal");

// Names, then both surnames: the name handed back and shown in the
// questions.
QString NombreFila(const Fila& fila) { return fila.Texto(1) + QLatin1Char(' ') + fila.Texto(2); }

// The responsible's description: the name, the identity document with its
// department's abbreviation, and the profession.
QString DescripcionResponsable(const Fila& fila) {
  return NombreFila(fila) + QStringLiteral(", ") + fila.Texto(3) + QStringLiteral(", ") + fila.Texto(4);
}

}  // namespace

void InactivarDispensador(long long id) {
  ActualizarCampoConsulta(QStringLiteral("TblDispensadores"), QStringLiteral("DsrId = ?"), {id},
                          QStringLiteral("DsrAct"), 0);
}

DescripcionLista ListaDispensadores() {
  const QString clave = OpcionActual;
  const bool responsables = clave == kResponsables;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = responsables ? QStringLiteral("Lista de Responsables (FIM)") : QStringLiteral("Lista de Dispensadores");
  d.banner = responsables ? QStringLiteral("OtrLisDsrRes.jpg") : QStringLiteral("OtrLisDsrDsr.jpg");

  d.columnas = {TresCajas(responsables ? QStringLiteral("Responsable") : QStringLiteral("Dispensador"),
                          QStringLiteral("a.DsrNom"), QStringLiteral("a.DsrApe"), QStringLiteral("a.DsrApm")),
                UnaCaja(QStringLiteral("Documento de Identidad"), QStringLiteral("a.DsrIde")),
                UnaCaja(QStringLiteral("Profesión"), QStringLiteral("c.PrfNom"))};
  d.columnaInicial = 0;

  d.seleccion = QStringLiteral("a.DsrId, a.DsrNom, ") + Unir(QStringLiteral("a.DsrApe"), QStringLiteral("a.DsrApm")) +
                QStringLiteral(", ") + Unir(QStringLiteral("a.DsrIde"), QStringLiteral("b.DepSgs")) +
                QStringLiteral(", c.PrfNom, a.DsrSts, a.DsrAct");
  d.tablas = QStringLiteral("TblDispensadores AS a, TblDepartamentos AS b, TblProfesiones AS c");
  d.uniones = {QStringLiteral("a.DepCod = b.DepCod"), QStringLiteral("a.PrfId = c.PrfId")};
  if (kRecetasSinCero.contains(clave)) {
    d.filtro.condiciones = {QStringLiteral("a.DsrId > 0"), QStringLiteral("a.DsrAct = 1")};
  } else if (kRecetasConCero.contains(clave)) {
    d.filtro.condiciones = {QStringLiteral("a.DsrAct = 1")};
  } else if (clave == kModificacion) {
    // Inactive dispensers too, to be activated again.
    d.filtro.condiciones = {QStringLiteral("a.DsrId > 0")};
  } else if (responsables) {
    // One row per user row that points to the dispenser, whatever the
    // active flags of either. The join goes with the table wherever the
    // table goes (the register, which would show a record without it, is
    // not opened under this key).
    d.tablas += QStringLiteral(", TblUsuarios AS d");
    d.uniones << QStringLiteral("a.DsrId = d.DsrId");
    d.filtro.condiciones = {QStringLiteral("a.DsrId > 0")};
  }
  d.orden = OrdenEspanol({QStringLiteral("a.DsrApe"), QStringLiteral("a.DsrApm"), QStringLiteral("a.DsrNom")});

  if (responsables) {
    d.mensajeBusqueda = QStringLiteral("No hay responsables con esa búsqueda.");
    d.mensajeInicial = QStringLiteral("No hay responsables registrados.");
  } else {
    d.mensajeBusqueda = QStringLiteral("No hay dispensadores con esa búsqueda.");
    d.mensajeInicial = QStringLiteral("No hay dispensadores registrados.");
  }

  d.titulos = {QStringLiteral("Id"),        QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
               QStringLiteral("Doc. de Identidad"), QStringLiteral("Profesión"), QStringLiteral("PacSts"),
               QStringLiteral("A")};
  if (clave == kModificacion) {
    d.anchos = {0, 3800, 5000, 2000, 2680, 0, 320};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 3800, 5000, 2000, 3000, 0, 0};
  }

  if (kRecetasSinCero.contains(clave) || kRecetasConCero.contains(clave)) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorDispensador>(clave))
        r->CargarDispensador(f.Entero(0), NombreFila(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacionPersonas>(clave)) r->CargarDispensador(f.Entero(0));
    };
  } else if (responsables) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorResponsable>(clave))
        r->CargarResponsable(f.Entero(0), DescripcionResponsable(f), int(f.Entero(5)));
    };
  }

  // The same texts in both roles: the row is a dispenser either way.
  d.supresion.nombre = NombreFila;
  d.supresion.rechazoClaveCero = QStringLiteral("No se puede inactivar el dispensador: (");
  d.supresion.preguntas = [](const Fila& f) {
    const QString nombre = NombreFila(f);
    return QList<Pregunta>{
        {QStringLiteral("¿Desea inactivar el dispensador: (") + nombre +
             QStringLiteral(")?\r\rAVISO:\rSi más adelante desea activar el dispensador ir a:\r"
                            "Administración > Modificaciones > Dispensadores."),
         QStringLiteral("Que")},
        {QStringLiteral("¿Esta totalmente seguro que desea inactivar el dispensador: (") + nombre +
             QStringLiteral(")?"),
         QStringLiteral("Exc")}};
  };
  d.supresion.escribir = [](const Fila& f) {
    InactivarDispensador(f.Entero(0));
    return QString();
  };
  d.supresion.exito = QStringLiteral("El dispensador se inactivó correctamente.");

  d.boton.nombre = QStringLiteral("CmdRegistrar");
  d.boton.texto = QStringLiteral("&Registrar");
  // The hint as the list has it, without a full stop.
  d.boton.ayuda = QStringLiteral("Registrar o modificar un dispensador");
  d.boton.menu = QStringLiteral("MnuReg");
  d.boton.habilitado = clave != kModificacion && !responsables;
  d.boton.claveRegistro = QStringLiteral("OtrRegDsr");
  d.boton.rechazoModificar = QStringLiteral("No se puede modificar el dispensador: (");
  d.boton.nombreFila = NombreFila;

  // The saved record is shown without the key's filter.
  d.campoClave = QStringLiteral("a.DsrId");
  return d;
}

}  // namespace listas

void MostrarListaDispensadores(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisDsr"), listas::ListaDispensadores, padre);
}
