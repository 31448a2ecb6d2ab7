#include "catalogos/ListaPrescriptores.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisPsr");

// The R/R keys that leave the placeholder out; those that take it.
const QStringList kRecetasSinCero{QStringLiteral("UsoRrs"), QStringLiteral("UsoRrp"), QStringLiteral("DisDesRrs"),
                                  QStringLiteral("DisDesRrp")};
const QStringList kRecetasConCero{QStringLiteral("UsoRrv"), QStringLiteral("DisDesRrv"), QStringLiteral("AdmModRre")};
const QStringList kRecetas{QStringLiteral("UsoRrs"),    QStringLiteral("UsoRrp"),    QStringLiteral("UsoRrv"),
                           QStringLiteral("DisDesRrs"), QStringLiteral("DisDesRrp"), QStringLiteral("DisDesRrv")};
const QString kModificacion = QStringLiteral("AdmModPsr");

// Names, then both surnames: the name handed back and shown in the
// questions.
QString NombreFila(const Fila& fila) { return fila.Texto(1) + QLatin1Char(' ') + fila.Texto(2); }

}  // namespace

void InactivarPrescriptor(long long id) {
  ActualizarCampoConsulta(QStringLiteral("TblPrescriptores"), QStringLiteral("PsrId = ?"), {id},
                          QStringLiteral("PsrAct"), 0);
}

DescripcionLista ListaPrescriptores() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Prescriptores");

  d.columnas = {TresCajas(QStringLiteral("Prescriptor"), QStringLiteral("a.PsrNom"), QStringLiteral("a.PsrApe"),
                          QStringLiteral("a.PsrApm")),
                UnaCaja(QStringLiteral("Documento de Identidad"), QStringLiteral("a.PsrIde")),
                UnaCaja(QStringLiteral("Profesión"), QStringLiteral("c.PrfNom"))};
  d.columnaInicial = 0;

  d.seleccion = QStringLiteral("a.PsrId, a.PsrNom, ") + Unir(QStringLiteral("a.PsrApe"), QStringLiteral("a.PsrApm")) +
                QStringLiteral(", ") + Unir(QStringLiteral("a.PsrIde"), QStringLiteral("b.DepSgs")) +
                QStringLiteral(", c.PrfNom, a.PsrSts, a.PsrAct");
  d.tablas = QStringLiteral("TblPrescriptores AS a, TblDepartamentos AS b, TblProfesiones AS c");
  d.uniones = {QStringLiteral("a.DepCod = b.DepCod"), QStringLiteral("a.PrfId = c.PrfId")};
  if (kRecetasSinCero.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.PsrId > 0"), QStringLiteral("a.PsrAct = 1")};
  else if (kRecetasConCero.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.PsrAct = 1")};
  else if (clave == kModificacion)
    d.filtro.condiciones = {QStringLiteral("a.PsrId > 0")};
  d.orden = OrdenEspanol({QStringLiteral("a.PsrApe"), QStringLiteral("a.PsrApm"), QStringLiteral("a.PsrNom")});

  d.mensajeBusqueda = QStringLiteral("No hay prescriptores con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay prescriptores registrados.");

  d.titulos = {QStringLiteral("Id"),        QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
               QStringLiteral("Doc. de Identidad"), QStringLiteral("Profesión"), QStringLiteral("PacSts"),
               QStringLiteral("A")};
  if (clave == kModificacion) {
    d.anchos = {0, 3800, 5000, 2000, 2680, 0, 320};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 3800, 5000, 2000, 3000, 0, 0};
  }

  if (kRecetas.contains(clave) || clave == QLatin1String("AdmModRre")) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPrescriptor>(clave))
        r->CargarPrescriptor(f.Entero(0), NombreFila(f), int(f.Entero(5)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacion>(clave)) r->CargarPrescriptor(f.Entero(0));
    };
  }

  d.supresion.nombre = NombreFila;
  d.supresion.rechazoClaveCero = QStringLiteral("No se puede inactivar el prescriptor: (");
  d.supresion.preguntas = [](const Fila& f) {
    const QString nombre = NombreFila(f);
    return QList<Pregunta>{
        {QStringLiteral("¿Desea inactivar el prescriptor: (") + nombre +
             QStringLiteral(")?\r\rAVISO:\rSi más adelante desea activar el prescriptor ir a:\r"
                            "Administración > Modificaciones > Prescriptores."),
         QStringLiteral("Que")},
        {QStringLiteral("¿Esta totalmente seguro que desea inactivar el prescriptor: (") + nombre +
             QStringLiteral(")?"),
         QStringLiteral("Exc")}};
  };
  d.supresion.escribir = [](const Fila& f) {
    InactivarPrescriptor(f.Entero(0));
    return QString();
  };
  d.supresion.exito = QStringLiteral("El prescriptor se inactivó correctamente.");

  d.boton.nombre = QStringLiteral("CmdRegistrar");
  d.boton.texto = QStringLiteral("&Registrar");
  d.boton.ayuda = QStringLiteral("Registrar o modificar un prescriptor.");
  d.boton.menu = QStringLiteral("MnuReg");
  d.boton.habilitado = clave != kModificacion;
  d.boton.claveRegistro = QStringLiteral("OtrRegPsr");
  d.boton.rechazoModificar = QStringLiteral("No se puede modificar el prescriptor: (");
  d.boton.nombreFila = NombreFila;

  d.campoClave = QStringLiteral("a.PsrId");
  return d;
}

}  // namespace listas

void MostrarListaPrescriptores(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisPsr"), listas::ListaPrescriptores, padre);
}
