#include "catalogos/ListasPersonas.h"

#include "datos/Busqueda.h"

namespace listas {

QString NombrePersonaFila(const Fila& fila) { return fila.Texto(1) + QLatin1Char(' ') + fila.Texto(2); }

void DescribirListaPersonas(DescripcionLista& d, const QString& encabezado, const QString& tabla,
                            const QString& prefijo, bool modificacion) {
  const auto campo = [&prefijo](const char* sufijo) { return QStringLiteral("a.") + prefijo + QLatin1String(sufijo); };
  d.columnas = {TresCajas(encabezado, campo("Nom"), campo("Ape"), campo("Apm")),
                UnaCaja(QStringLiteral("Documento de Identidad"), campo("Ide")),
                UnaCaja(QStringLiteral("Profesión"), QStringLiteral("c.PrfNom"))};
  d.columnaInicial = 0;

  d.seleccion = campo("Id") + QStringLiteral(", ") + campo("Nom") + QStringLiteral(", ") +
                Unir(campo("Ape"), campo("Apm")) + QStringLiteral(", ") +
                Unir(campo("Ide"), QStringLiteral("b.DepSgs")) + QStringLiteral(", c.PrfNom, ") + campo("Sts") +
                QStringLiteral(", ") + campo("Act");
  d.tablas = tabla + QStringLiteral(" AS a, TblDepartamentos AS b, TblProfesiones AS c");
  d.uniones = {QStringLiteral("a.DepCod = b.DepCod"), QStringLiteral("a.PrfId = c.PrfId")};
  d.orden = OrdenEspanol({campo("Ape"), campo("Apm"), campo("Nom")});

  d.titulos = {QStringLiteral("Id"),        QStringLiteral("Nombres"),
               QStringLiteral("Apellidos"), QStringLiteral("Doc. de Identidad"),
               QStringLiteral("Profesión"), QStringLiteral("PacSts"),
               QStringLiteral("A")};
  if (modificacion) {
    d.anchos = {0, 3800, 5000, 2000, 2680, 0, 320};
    d.columnaCasillas = 6;
  } else {
    d.anchos = {0, 3800, 5000, 2000, 3000, 0, 0};
  }
}

void SupresionPersona(DescripcionLista& d, const QString& sustantivo, const QString& plural,
                      std::function<void(long long)> inactivar) {
  d.supresion.nombre = NombrePersonaFila;
  d.supresion.rechazoClaveCero = QStringLiteral("No se puede inactivar el ") + sustantivo + QStringLiteral(": (");
  d.supresion.preguntas = [sustantivo, plural](const Fila& f) {
    const QString nombre = NombrePersonaFila(f);
    return QList<Pregunta>{
        {QStringLiteral("¿Desea inactivar el ") + sustantivo + QStringLiteral(": (") + nombre +
             QStringLiteral(")?\r\rAVISO:\rSi más adelante desea activar el ") + sustantivo +
             QStringLiteral(" ir a:\rAdministración > Modificaciones > ") + plural + QStringLiteral("."),
         QStringLiteral("Que")},
        {QStringLiteral("¿Esta totalmente seguro que desea inactivar el ") + sustantivo + QStringLiteral(": (") +
             nombre + QStringLiteral(")?"),
         QStringLiteral("Exc")}};
  };
  d.supresion.escribir = [inactivar = std::move(inactivar)](const Fila& f) {
    inactivar(f.Entero(0));
    return QString();
  };
  d.supresion.exito = QStringLiteral("El ") + sustantivo + QStringLiteral(" se inactivó correctamente.");
  d.boton.rechazoModificar = QStringLiteral("No se puede modificar el ") + sustantivo + QStringLiteral(": (");
  d.boton.nombreFila = NombrePersonaFila;
}

}  // namespace listas
