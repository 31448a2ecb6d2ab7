// Where the program opens database files, read from its sources, and what
// path each opening gets. A file from outside enters only through the gate
// (datos/ArchivoAjeno.cpp), which reads the chosen file's bytes once into a
// scratch file of the program and hands that copy over: SQLite never opens
// the chosen path. Every other opening in src/ must be of the program's own
// files.
//
// The sources are read line by line (comment lines left out): every way
// SQLite opens, attaches, deserialises or writes a database file is found
// and put down to the function around it, and every function that opens
// the path its caller gives is followed to each place that calls it, then
// to their callers in turn while they too pass on a path they were given.
// The list below names each such function with what it opens and the
// openings and calls it makes (a call as the function it calls and the path
// it passes, the helpers all take that path first). A new opening, or a new
// call that hands a helper a path, anywhere in the chain, fails here until
// it is listed with its reason; a listed one that went away fails too.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "apoyo/Pruebas.h"

namespace {

const QString kPuerta = QStringLiteral("datos/ArchivoAjeno.cpp");

// ---- The list ---------------------------------------------------------------------------------

enum class Clase {
  Puerta,   // the gate itself
  Propia,   // opens, or hands on, only the program's own files
  PorRuta,  // opens the path its caller gives: its callers are followed
};

enum class Alcance {
  Programa,  // callable from any file
  Archivo,   // in an anonymous namespace: its callers are in its own file
};

struct Entrada {
  // "carpeta/Archivo.cpp:Funcion" (Clase::Metodo for a member).
  QString clave;
  Clase clase;
  Alcance alcance;
  QString motivo;
  // Its openings ("setDatabaseName(ruta)", "ATTACH", "VACUUM INTO") and its
  // calls of functions that open the path they receive, each as the
  // function and the path it passes ("VersionArchivo(viva)"); a function
  // handed over by name (to a thread) as its bare name.
  QStringList usos;
};

const QList<Entrada>& Lista() {
  static const QList<Entrada> lista{
      // The gate.
      {"datos/ArchivoAjeno.cpp:Recibir",
       Clase::Puerta,
       Alcance::Archivo,
       "el lector Jet escribe las filas del archivo elegido en un archivo de trabajo del programa",
       {"CopiarJetASqlite(real)"}},
      {"datos/ArchivoAjeno.cpp:AbrirSqliteSoloLectura",
       Clase::Puerta,
       Alcance::Archivo,
       "la copia recibida, solo para leer y como archivo que nada cambia",
       {"immutable=1", "setDatabaseName(direccion.toString(QUrl::FullyEncoded))"}},
      {"datos/ArchivoAjeno.cpp:AbrirSqliteAjeno",
       Clase::Puerta,
       Alcance::Archivo,
       "la copia recibida (o la gestión cerrada propia, donde está), bajo los límites de un archivo ajeno",
       {"AplicarLimitesArchivoAjeno(ConexionActiva)"}},
      {"datos/ArchivoAjeno.cpp:RevisarAbierto",
       Clase::Puerta,
       Alcance::Archivo,
       "la revisión completa de la copia recibida, bajo los mismos límites",
       {"AplicarLimitesConexion(manejador)", "RevisarArchivoCompleto(ruta)"}},
      {"datos/ArchivoAjeno.cpp:LeerDisenoLocal",
       Clase::Puerta,
       Alcance::Archivo,
       "una base en memoria hecha de esquema.sql",
       {"setDatabaseName(QStringLiteral(\":memory:\"))"}},
      {"datos/ArchivoAjeno.cpp:LlevarAlDiseno",
       Clase::Puerta,
       Alcance::Archivo,
       "lleva las filas de la copia recibida a una base nueva del diseño, en la carpeta del programa",
       {"TrasplantarFilas(origen->Ruta())"}},
      {"datos/ArchivoAjeno.cpp:AsegurarAlmacen",
       Clase::Puerta,
       Alcance::Archivo,
       "crea vacío el almacén de importación que falta",
       {"CrearBaseDesdeRecurso(ruta)"}},
      {"datos/ArchivoAjeno.cpp:PrepararAlmacen",
       Clase::Puerta,
       Alcance::Archivo,
       "el almacén de importación de la carpeta del programa, hecho si falta y probado en el disco",
       {"ProbarArchivoBase(ruta)"}},
      {"datos/ArchivoAjeno.cpp:AbrirAlmacen",
       Clase::Puerta,
       Alcance::Archivo,
       "los almacenes de importación de la carpeta del programa, leídos como archivos ajenos",
       {"AplicarLimitesArchivoAjeno(ConexionActiva)", "setDatabaseName(ruta)"}},
      {"datos/ArchivoAjeno.cpp:AplicarLimitesArchivoAjeno",
       Clase::Puerta,
       Alcance::Programa,
       "pone los límites de un archivo ajeno a la conexión",
       {"AplicarLimitesConexion(manejador)"}},
      {"datos/ArchivoAjeno.cpp:AdjuntarBasePrescripcion",
       Clase::Puerta,
       Alcance::Programa,
       "adjunta el almacén de recetas de la carpeta del programa, revisado antes",
       {"ATTACH", "AplicarLimitesArchivoAjeno(db)", "setDatabaseName(ruta)"}},

      // Below the gate: the Jet reader.
      {"plataforma/LectorJet.cpp:CopiarJetASqlite",
       Clase::PorRuta,
       Alcance::Programa,
       "escribe las filas de un archivo Jet en el archivo SQLite nuevo que recibe",
       {"CopiarAlDestino(origen)"}},
      {"plataforma/LectorJet.cpp:CopiarAlDestino",
       Clase::PorRuta,
       Alcance::Archivo,
       "el archivo SQLite de destino que recibe",
       {"setDatabaseName(destino)"}},

      // Helpers that open the path they receive.
      {"datos/ArchivoBase.cpp:AsentarBase",
       Clase::PorRuta,
       Alcance::Programa,
       "asienta el diario que un corte dejó junto al archivo",
       {"sqlite3_open_v2(Nativa(ruta).constData())"}},
      {"datos/Conexion.cpp:PrepararArchivoBase",
       Clase::PorRuta,
       Alcance::Archivo,
       "asienta el diario del archivo antes de leer su cabecera",
       {"AsentarBase(ruta)"}},
      {"datos/Conexion.cpp:AbrirSqliteExistente",
       Clase::PorRuta,
       Alcance::Archivo,
       "abre el archivo en la conexión compartida",
       {"setDatabaseName(ruta)"}},
      {"datos/Conexion.cpp:CrearBaseConGuion",
       Clase::PorRuta,
       Alcance::Archivo,
       "crea una base nueva junto a la ruta y la pone en su lugar",
       {"setDatabaseName(temporal)"}},
      {"datos/Conexion.cpp:CrearBaseLocal",
       Clase::PorRuta,
       Alcance::Programa,
       "crea una base nueva en la ruta",
       {"CrearBaseConGuion(ruta)"}},
      {"datos/Conexion.cpp:CrearBaseDesdeRecurso",
       Clase::PorRuta,
       Alcance::Programa,
       "crea una base nueva en la ruta",
       {"CrearBaseConGuion(ruta)"}},
      {"datos/Conexion.cpp:ProbarArchivoBase",
       Clase::PorRuta,
       Alcance::Programa,
       "la prueba de daño del archivo",
       {"PrepararArchivoBase(ruta)", "setDatabaseName(ruta)"}},
      {"datos/Conexion.cpp:RevisarArchivoEscrito",
       Clase::PorRuta,
       Alcance::Programa,
       "la revisión completa de un archivo escrito",
       {"PrepararArchivoBase(ruta)", "RevisarArchivoCompleto(ruta)"}},
      {"datos/Conexion.cpp:LecturaRetenida::LecturaRetenida",
       Clase::PorRuta,
       Alcance::Programa,
       "retiene el archivo para leerlo sin cambios",
       {"PrepararArchivoBase(ruta)", "setDatabaseName(ruta)"}},
      {"datos/RevisionCompleta.cpp:Abrir",
       Clase::PorRuta,
       Alcance::Archivo,
       "una conexión de la revisión completa del archivo",
       {"sqlite3_open_v2(QFile::encodeName(ruta).constData())"}},
      {"datos/RevisionCompleta.cpp:Correr",
       Clase::PorRuta,
       Alcance::Archivo,
       "las conexiones que revisan las partes del archivo",
       {"Abrir(ruta)"}},
      {"datos/RevisionCompleta.cpp:RevisarArchivoCompleto",
       Clase::PorRuta,
       Alcance::Programa,
       "revisa el archivo entero",
       {"Abrir(ruta)", "Correr(ruta)"}},
      {"datos/LecturaParalela.cpp:LeerParte",
       Clase::PorRuta,
       Alcance::Archivo,
       "lee una parte del archivo en un hilo",
       {"sqlite3_open_v2(ruta.constData())"}},
      {"datos/BackUp.cpp:CompactarBase",
       Clase::PorRuta,
       Alcance::Programa,
       "compacta el archivo en una copia de trabajo y la prueba",
       {"ProbarArchivoBase(archivo)", "ProbarArchivoBase(temporal)", "VACUUM INTO", "setDatabaseName(archivo)"}},
      {"datos/BackUp.cpp:CopiarArchivoSinAvisos",
       Clase::PorRuta,
       Alcance::Programa,
       "asienta el diario del origen antes de copiarlo",
       {"AsentarBase(origen)"}},
      {"datos/BackUp.cpp:CopiarArchivo",
       Clase::PorRuta,
       Alcance::Programa,
       "copia el archivo que recibe",
       {"CopiarArchivoSinAvisos(origen)"}},
      {"datos/BackUp.cpp:CopiarBaseComprobada",
       Clase::PorRuta,
       Alcance::Programa,
       "retiene el origen y revisa la copia",
       {"LecturaRetenida(origen)", "RevisarArchivoEscrito(destino)"}},
      {"datos/ImagenBase.cpp:VersionArchivo",
       Clase::PorRuta,
       Alcance::Programa,
       "lee la versión de datos del archivo",
       {"setDatabaseName(ruta)"}},
      {"datos/ImagenBase.cpp:ProbarContenidoImagen",
       Clase::PorRuta,
       Alcance::Archivo,
       "lee la marca y la versión de la imagen",
       {"setDatabaseName(ruta)"}},
      {"datos/ImagenBase.cpp:ProbarImagen",
       Clase::PorRuta,
       Alcance::Programa,
       "revisa la imagen entera",
       {"ProbarContenidoImagen(ruta)", "RevisarArchivoEscrito(ruta)"}},
      {"datos/ImagenBase.cpp:ProbarImagenCopiada",
       Clase::PorRuta,
       Alcance::Programa,
       "lee la marca y la versión de la imagen",
       {"ProbarContenidoImagen(ruta)"}},
      {"datos/ImagenBase.cpp:CompactarPaso",
       Clase::PorRuta,
       Alcance::Programa,
       "compacta el archivo",
       {"CompactarBase(archivo)"}},
      {"datos/ImagenBase.cpp:CopiarPaso",
       Clase::PorRuta,
       Alcance::Programa,
       "copia el archivo que recibe",
       {"CopiarArchivoSinAvisos(origen)"}},
      {"datos/ImagenBase.cpp:CopiaHecha::Hacer",
       Clase::PorRuta,
       Alcance::Archivo,
       "la copia comprobada del origen",
       {"CopiarBaseComprobada(origen)"}},
      {"datos/ImagenBase.cpp:CopiarImagen",
       Clase::PorRuta,
       Alcance::Archivo,
       "la copia comprobada del origen",
       {"Hacer(origen)"}},
      {"datos/ImagenBase.cpp:EscribirImagen",
       Clase::PorRuta,
       Alcance::Programa,
       "la imagen comprobada del origen",
       {"CopiarImagen(origen)", "ProbarImagenCopiada(temporal)"}},
      {"datos/ImagenBase.cpp:EscribirImagenes",
       Clase::PorRuta,
       Alcance::Programa,
       "las dos imágenes comprobadas del origen",
       {"Hacer(origen)", "ProbarImagenCopiada(gemela)", "ProbarImagenCopiada(temporal)"}},
      {"datos/ImagenBase.cpp:EscribirCopiaSeguridad",
       Clase::PorRuta,
       Alcance::Programa,
       "la imagen comprobada del origen en Seguridad",
       {"EscribirImagen(origen)"}},
      {"datos/ImagenBase.cpp:CopiaSeguridadAdelantada::CopiaSeguridadAdelantada",
       Clase::PorRuta,
       Alcance::Programa,
       "la copia comprobada del origen, en otro hilo",
       {"Hacer(origen)"}},
      {"actualizacion/ArchivoActualizado.cpp:AbrirCopia",
       Clase::PorRuta,
       Alcance::Archivo,
       "la copia que se actualiza",
       {"setDatabaseName(temporal)"}},
      {"actualizacion/ArchivoActualizado.cpp:Actualizar",
       Clase::PorRuta,
       Alcance::Archivo,
       "actualiza la copia que recibe",
       {"AbrirCopia(temporal)"}},
      {"actualizacion/ArchivoActualizado.cpp:PonerAlDia",
       Clase::PorRuta,
       Alcance::Archivo,
       "completa la copia que recibe",
       {"AbrirCopia(temporal)"}},
      {"administracion/BackUpSistema.cpp:EstamparVersiones",
       Clase::PorRuta,
       Alcance::Archivo,
       "marca las versiones en la base que se restaura",
       {"setDatabaseName(ruta)"}},
      {"datos/TrasplanteFilas.cpp:TrasplantarFilas",
       Clase::PorRuta,
       Alcance::Programa,
       "crea la base de destino y lee el origen que recibe, en una conexión propia y adjunto a la de destino "
       "cuando es de la misma codificación",
       {"ATTACH", "CrearBaseLocal(destino)", "setDatabaseName(destino)", "setDatabaseName(origen)"}},
      {"administracion/ConsolidacionMensual.cpp:EscribirConsolidacion",
       Clase::PorRuta,
       Alcance::Programa,
       "compacta el origen que recibe y escribe su imagen",
       {"CompactarPaso(origen)", "EscribirImagen(origen)", "VersionArchivo(origen)"}},

      // The program's own files.
      {"datos/Conexion.cpp:AbrirBaseLocal",
       Clase::Propia,
       Alcance::Programa,
       "la base viva, o la gestión cerrada de la carpeta del programa",
       {"AbrirSqliteExistente(ruta)", "CrearBaseLocal(ruta)", "PrepararArchivoBase(ruta)", "ProbarArchivoBase(ruta)"}},
      {"datos/BaseAnterior.cpp:ProbarRestaurada",
       Clase::Propia,
       Alcance::Archivo,
       "la base viva que una restauración cortada dejó en su lugar, comprobada al iniciar",
       {"ProbarArchivoBase(viva)", "setDatabaseName(viva)"}},
      {"datos/Conexion.cpp:RespaldoDanado",
       Clase::Propia,
       Alcance::Archivo,
       "una copia de trabajo de la copia de restauración",
       {"RevisarArchivoEscrito(prueba)"}},
      {"datos/Conexion.cpp:RestaurarBaseLocal",
       Clase::Propia,
       Alcance::Programa,
       "la copia de restauración y su copia de trabajo",
       {"CopiarArchivoSinAvisos(respaldo)", "RevisarArchivoEscrito(temporal)"}},
      {"datos/ServidorCentral.cpp:ConectarServidorCentral",
       Clase::Propia,
       Alcance::Programa,
       "el servidor central",
       {"setDatabaseName(Ajuste(\"BaseDatos\", QStringLiteral(\"vedorez_az_iz\")))"}},
      {"datos/LecturaParalela.cpp:LeerEnParalelo",
       Clase::Propia,
       Alcance::Programa,
       "la base viva, leída en paralelo",
       {"LeerParte"}},
      {"datos/BackUp.cpp:RespaldarBaseViva",
       Clase::Propia,
       Alcance::Programa,
       "la base viva y la copia de restauración",
       {"CopiarBaseComprobada(RutaBaseLocal())"}},
      {"datos/ImagenBase.cpp:CopiaSeguridadAdelantada::Terminar",
       Clase::Propia,
       Alcance::Programa,
       "la imagen que la copia de seguridad escribió",
       {"ProbarImagenCopiada(temporal_)"}},
      {"actualizacion/ArchivoActualizado.cpp:EsquemaCompleto",
       Clase::Propia,
       Alcance::Archivo,
       "una base en memoria hecha de esquema.sql",
       {"setDatabaseName(QStringLiteral(\":memory:\"))"}},
      {"actualizacion/ArchivoActualizado.cpp:ActualizarArchivo",
       Clase::Propia,
       Alcance::Programa,
       "la copia que recibió la puerta, actualizada antes de tomar el lugar de la gestión",
       {"Actualizar(temporal)", "CompactarPaso(temporal)", "PonerAlDia(temporal)", "ProbarImagen(temporal)"}},
      {"actualizacion/GestionCerrada.cpp:ConsultarGestionCerrada",
       Clase::Propia,
       Alcance::Programa,
       "guarda en Seguridad la copia que recibió la puerta",
       {"EscribirCopiaSeguridad(r.recibido->Ruta())"}},
      {"administracion/BackUpSistema.cpp:GuardarBaseAnterior",
       Clase::Propia,
       Alcance::Archivo,
       "la base viva, guardada aparte durante una restauración",
       {"EscribirImagen(viva)", "VersionArchivo(viva)"}},
      {"administracion/BackUpSistema.cpp:GuardarImagenBackUp",
       Clase::Propia,
       Alcance::Programa,
       "la base viva y la imagen que el programa escribe de ella",
       {"CompactarPaso(viva)", "EscribirImagen(viva)", "VersionArchivo(viva)"}},
      {"administracion/BackUpSistema.cpp:RestaurarRespaldo",
       Clase::Propia,
       Alcance::Programa,
       "la copia que recibió la puerta, la base nueva que se prepara de ella y la base viva",
       {"CopiaSeguridadAdelantada(viva)", "EstamparVersiones(nueva)", "ProbarArchivoBase(nueva)", "ProbarImagen(nueva)",
        "ProbarImagenCopiada(nueva)", "TrasplantarFilas(recibido->Ruta())", "VersionArchivo(viva)"}},
      {"administracion/CorreccionDatos.cpp:CopiaSeguridadCorreccion",
       Clase::Propia,
       Alcance::Programa,
       "la base viva, copiada a Seguridad",
       {"EscribirCopiaSeguridad(RutaBaseLocal())"}},
      {"administracion/Eliminaciones.cpp:CopiaSeguridadEliminacion",
       Clase::Propia,
       Alcance::Programa,
       "la base viva, copiada a Seguridad",
       {"EscribirCopiaSeguridad(viva)", "VersionArchivo(viva)"}},
      {"administracion/Gestiones.cpp:EscribirArchivosApertura",
       Clase::Propia,
       Alcance::Programa,
       "la base viva, copiada a la copia de restauración y a la gestión que se cierra",
       {"CompactarPaso(viva)", "EscribirImagenes(viva)", "VersionArchivo(viva)"}},
      {"administracion/FrmAdmHerGes.cpp:FrmAdmHerGes::AbrirNuevaGestion",
       Clase::Propia,
       Alcance::Programa,
       "compacta la base viva",
       {"CompactarPaso(RutaBaseLocal())"}},
      {"administracion/FrmAdmHerExp.cpp:FrmAdmHerExp::ExportarArchivoConsolidacion",
       Clase::Propia,
       Alcance::Programa,
       "la base abierta (la viva o la de la gestión cerrada) y la imagen que se escribe de ella",
       {"EscribirConsolidacion(origen)"}},
      {"informes/CierreAnio.cpp:EscribirBackUpCierre",
       Clase::Propia,
       Alcance::Programa,
       "la base viva y las imágenes que se escriben de ella",
       {"CompactarBase(base)", "EscribirImagenes(base)", "VersionArchivo(base)"}},
  };
  return lista;
}

const Entrada* EntradaDe(const QString& clave) {
  for (const Entrada& e : Lista()) {
    if (e.clave == clave) return &e;
  }
  return nullptr;
}

// ---- Reading the sources ------------------------------------------------------------------------

// Every *.cpp and *.h of a tree, by path relative to it, as lines; those
// that cannot be read go to `ilegibles`.
using Fuentes = QMap<QString, QStringList>;

Fuentes LeerFuentes(const QString& raiz, QStringList* ilegibles) {
  Fuentes fuentes;
  QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
      *ilegibles << ruta;
      continue;
    }
    fuentes.insert(QDir(raiz).relativeFilePath(ruta), QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')));
  }
  return fuentes;
}

// The code of a line: nothing for a comment line, and a line cut where a
// comment begins outside quotes ("file://" in a text stays).
QString Codigo(const QString& linea) {
  if (linea.trimmed().startsWith(QLatin1String("//"))) return {};
  QChar comilla;
  for (qsizetype i = 0; i + 1 < linea.size(); ++i) {
    const QChar c = linea[i];
    if (!comilla.isNull()) {
      if (c == QLatin1Char('\\')) {
        ++i;
      } else if (c == comilla) {
        comilla = QChar();
      }
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      comilla = c;
    } else if (c == QLatin1Char('/') && linea[i + 1] == QLatin1Char('/')) {
      return linea.left(i);
    }
  }
  return linea;
}

// A function's name where a line could begin its definition or declaration:
// return type and qualifiers, then the name (Clase::Metodo, ~Clase), then "(".
const QRegularExpression kDefinicion(QStringLiteral(
    "^(?:\\[\\[\\w+\\]\\]\\s*)?(?:[A-Za-z_][\\w:<>,*&\\s]*?\\s+[*&]?)?((?:[A-Za-z_]\\w*::)*~?[A-Za-z_]\\w*)\\s*\\("));

bool EsControl(const QString& nombre) {
  static const QSet<QString> control{"if",     "for",           "while",          "switch",   "return", "catch",
                                     "sizeof", "static_assert", "QStringLiteral", "decltype", "else",   "do"};
  return control.contains(nombre.section(QStringLiteral("::"), -1));
}

// The class or struct whose body holds line `n`: the nearest line above it
// that starts at column 0 opens one.
QString ClaseDelCuerpo(const QStringList& lineas, int n) {
  static const QRegularExpression cabecera(
      QStringLiteral("^(?:template\\s*<.*>\\s*)?(?:class|struct)\\s+([A-Za-z_][\\w:]*)"));
  for (int j = n - 1; j >= 0; --j) {
    const QString& l = lineas[j];
    if (l.isEmpty() || l[0].isSpace() || l[0] == QLatin1Char('#') || l[0] == QLatin1Char('/')) continue;
    const QRegularExpressionMatch m = cabecera.match(l);
    return m.hasMatch() && !Codigo(l).trimmed().endsWith(QLatin1Char(';')) ? m.captured(1) : QString();
  }
  return {};
}

// The function that line `n` names as a definition or a declaration: at
// column 0, or indented two spaces inside a class body (a member, named
// Clase::Metodo); empty for any other line. `declaracion` admits a line
// that ends with ";".
QString NombreDefinido(const QStringList& lineas, int n, bool declaracion) {
  const QString codigo = Codigo(lineas[n]);
  if (codigo.isEmpty() || codigo[0] == QLatin1Char('}') || codigo[0] == QLatin1Char('#') ||
      codigo[0] == QLatin1Char('/'))
    return {};
  if (!declaracion && codigo.trimmed().endsWith(QLatin1Char(';'))) return {};
  const bool miembro = codigo.startsWith(QLatin1String("  ")) && codigo.size() > 2 &&
                       (codigo[2].isLetter() || codigo[2] == QLatin1Char('_') || codigo[2] == QLatin1Char('~'));
  if (codigo[0].isSpace() && !miembro) return {};
  const QRegularExpressionMatch m = kDefinicion.match(miembro ? codigo.mid(2) : codigo);
  if (!m.hasMatch() || EsControl(m.captured(1))) return {};
  if (!miembro) return m.captured(1);
  const QString clase = ClaseDelCuerpo(lineas, n);
  if (clase.isEmpty()) return {};
  return m.captured(1).contains(QLatin1String("::")) ? m.captured(1) : clase + QStringLiteral("::") + m.captured(1);
}

// The function whose body holds line `n`: the nearest definition at or
// above it. "?" when there is none.
QString FuncionQueContiene(const QStringList& lineas, int n) {
  for (int j = n; j >= 0; --j) {
    const QString nombre = NombreDefinido(lineas, j, false);
    if (!nombre.isEmpty()) return nombre;
  }
  return QStringLiteral("?");
}

// The line that defines `funcion`; -1 when none does.
int DefinicionDe(const QStringList& lineas, const QString& funcion) {
  for (int j = 0; j < lineas.size(); ++j) {
    if (NombreDefinido(lineas, j, false) == funcion) return j;
  }
  return -1;
}

// Whether line `n` lies in an anonymous namespace (the layout closes every
// namespace with "}  // namespace").
bool EnEspacioAnonimo(const QStringList& lineas, int n) {
  static const QRegularExpression abre(QStringLiteral("^namespace\\s*([\\w:]*)\\s*\\{"));
  static const QRegularExpression cierra(QStringLiteral("^\\}\\s*//\\s*namespace"));
  QStringList abiertos;
  for (int j = 0; j <= n && j < lineas.size(); ++j) {
    const QRegularExpressionMatch m = abre.match(lineas[j]);
    if (m.hasMatch()) {
      abiertos << m.captured(1);
    } else if (cierra.match(lineas[j]).hasMatch() && !abiertos.isEmpty()) {
      abiertos.removeLast();
    }
  }
  return abiertos.contains(QString());
}

// The first argument of a call whose "(" (or "{") ends just before `desde`
// on line `n`, read on across the lines that follow, spaces folded.
QString PrimerArgumento(const QStringList& lineas, int n, qsizetype desde) {
  QString argumento;
  int profundidad = 0;
  QChar comilla;
  QString texto = Codigo(lineas[n]).mid(desde);
  for (int k = n + 1;; ++k) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
      const QChar c = texto[i];
      if (!comilla.isNull()) {
        if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
          argumento += c;
          argumento += texto[++i];
          continue;
        }
        if (c == comilla) comilla = QChar();
      } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        comilla = c;
      } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
        ++profundidad;
      } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
        if (profundidad == 0) return argumento.simplified();
        --profundidad;
      } else if (c == QLatin1Char(',') && profundidad == 0) {
        return argumento.simplified();
      }
      argumento += c;
    }
    if (k >= lineas.size() || k > n + 12) return argumento.simplified();
    argumento += QLatin1Char(' ');
    texto = Codigo(lineas[k]);
  }
}

// ---- Openings ---------------------------------------------------------------------------------

// Every way SQLite opens, attaches, deserialises or writes a database file;
// the last four are what only the gate may do (read a Jet file into SQLite,
// open a file as one nothing changes, put a connection under the limits of
// an outside file).
const QRegularExpression kApertura(
    QStringLiteral("\\b(setDatabaseName)\\s*\\(|\\b(sqlite3_open\\w*)\\b|\\b(sqlite3_deserialize)\\b|"
                   "\\b(sqlite3_backup_init)\\b|\\b(attach)\\b|\\b(vacuum\\s+into)\\b|"
                   "\\b(CopiarJetASqlite)\\s*\\(|\\b(immutable\\s*=\\s*\\w*)|\\b(AplicarLimitesArchivoAjeno)\\s*\\(|"
                   "\\b(AplicarLimitesConexion)\\s*\\("),
    QRegularExpression::CaseInsensitiveOption);
const QStringList kSoloPuerta{"CopiarJetASqlite", "AplicarLimitesArchivoAjeno", "AplicarLimitesConexion"};

// What was found on one line of the sources.
struct Hallazgo {
  QString archivo;
  int linea = 0;  // from 1
  QString funcion;
  QString uso;
  QString texto;
  bool soloPuerta = false;

  QString Clave() const { return archivo + QLatin1Char(':') + funcion; }
  QString Lugar() const { return archivo + QLatin1Char(':') + QString::number(linea); }
};

// The openings on line `n`, each as it is listed: a call as its name and
// first argument, an SQL word in capitals. The declaration and definition
// of the gate's own routines are none.
QList<Hallazgo> AperturasEnLinea(const QString& archivo, const QStringList& lineas, int n) {
  QList<Hallazgo> hallados;
  if (!kApertura.match(lineas[n]).hasMatch()) return hallados;
  const QString codigo = Codigo(lineas[n]);
  auto it = kApertura.globalMatch(codigo);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    int grupo = 1;
    while (m.captured(grupo).isEmpty()) ++grupo;
    const QString nombre = m.captured(grupo);
    Hallazgo h{archivo, n + 1, QString(), QString(), lineas[n].trimmed(), false};
    if (grupo == 5 || grupo == 6) {
      h.uso = nombre.toUpper().simplified();
    } else if (grupo == 8) {
      h.uso = nombre;
      h.uso.remove(QLatin1Char(' '));
      h.soloPuerta = true;
    } else {
      h.soloPuerta = kSoloPuerta.contains(nombre);
      if (h.soloPuerta && NombreDefinido(lineas, n, true).section(QStringLiteral("::"), -1) == nombre) continue;
      const qsizetype parentesis = codigo.indexOf(QLatin1Char('('), m.capturedEnd(grupo));
      const bool llamada =
          parentesis >= 0 && codigo.mid(m.capturedEnd(grupo), parentesis - m.capturedEnd(grupo)).trimmed().isEmpty();
      h.uso =
          llamada ? nombre + QLatin1Char('(') + PrimerArgumento(lineas, n, parentesis + 1) + QLatin1Char(')') : nombre;
    }
    h.funcion = FuncionQueContiene(lineas, n);
    hallados << h;
  }
  return hallados;
}

QList<Hallazgo> Aperturas(const Fuentes& fuentes) {
  QList<Hallazgo> hallados;
  for (auto it = fuentes.constBegin(); it != fuentes.constEnd(); ++it) {
    for (int n = 0; n < it.value().size(); ++n) hallados << AperturasEnLinea(it.key(), it.value(), n);
  }
  return hallados;
}

// ---- Calls ------------------------------------------------------------------------------------

// Every place that calls `funcion` (defined in `archivo`): a call "Nombre(",
// the function handed over by name, or for a constructor Clase::Clase a
// variable "Clase nombre(", make_unique/make_shared<Clase> or new Clase.
// Its own definition and declarations are none. `local`: only in its file.
QList<Hallazgo> Llamadas(const Fuentes& fuentes, const QString& archivo, const QString& funcion, bool local) {
  const QStringList partes = funcion.split(QStringLiteral("::"));
  const QString corto = partes.last();
  const bool constructor = partes.size() >= 2 && partes[partes.size() - 2] == corto;
  const QString nombre = QRegularExpression::escape(corto);
  const QRegularExpression patron(
      constructor ? QStringLiteral("\\b%1\\s+\\w+\\s*[({]|\\bmake_(?:unique|shared)<%1>\\s*\\(|\\bnew\\s+%1\\s*[({]")
                        .arg(nombre)
                  : QStringLiteral("\\b%1\\s*\\(|[(,&]\\s*%1\\s*(?=[,)])").arg(nombre));
  QList<Hallazgo> hallados;
  for (auto it = fuentes.constBegin(); it != fuentes.constEnd(); ++it) {
    if (local && it.key() != archivo) continue;
    const QStringList& lineas = it.value();
    for (int n = 0; n < lineas.size(); ++n) {
      if (!lineas[n].contains(corto)) continue;
      const QString codigo = Codigo(lineas[n]);
      auto m = patron.globalMatch(codigo);
      if (!m.hasNext()) continue;
      if (!constructor && NombreDefinido(lineas, n, true).section(QStringLiteral("::"), -1) == corto) continue;
      while (m.hasNext()) {
        const QRegularExpressionMatch hallada = m.next();
        const QChar ultimo = codigo[hallada.capturedEnd() - 1];
        const bool conArgumentos = ultimo == QLatin1Char('(') || ultimo == QLatin1Char('{');
        const QString uso = conArgumentos ? corto + QLatin1Char('(') +
                                                PrimerArgumento(lineas, n, hallada.capturedEnd()) + QLatin1Char(')')
                                          : corto;
        hallados << Hallazgo{it.key(), n + 1, FuncionQueContiene(lineas, n), uso, lineas[n].trimmed(), false};
      }
    }
  }
  return hallados;
}

// ---- What the tree holds ----------------------------------------------------------------------

struct Arbol {
  Fuentes fuentes;
  QStringList ilegibles;
  QList<Hallazgo> aperturas;
  // The calls of each function of the list that opens the path it receives.
  QMap<QString, QList<Hallazgo>> llamadas;
};

Arbol LeerArbol(const QString& raiz) {
  Arbol arbol;
  arbol.fuentes = LeerFuentes(raiz, &arbol.ilegibles);
  arbol.aperturas = Aperturas(arbol.fuentes);
  for (const Entrada& e : Lista()) {
    if (e.clase != Clase::PorRuta) continue;
    const QString archivo = e.clave.section(QLatin1Char(':'), 0, 0);
    const QString funcion = e.clave.section(QLatin1Char(':'), 1);
    arbol.llamadas.insert(e.clave, Llamadas(arbol.fuentes, archivo, funcion, e.alcance == Alcance::Archivo));
  }
  return arbol;
}

// Fails the test with every fault, each on a line of its own (a message
// of the test itself is cut short).
void SinFaltas(const QStringList& faltas) {
  for (const QString& falta : faltas) qWarning().noquote() << falta;
  QVERIFY2(faltas.isEmpty(),
           qPrintable(QStringLiteral("%1 falta(s); la primera: %2").arg(faltas.size()).arg(faltas.value(0))));
}

QStringList Resumen(const QList<Hallazgo>& hallados) {
  QStringList lineas;
  for (const Hallazgo& h : hallados) lineas << h.Clave() + QLatin1Char(' ') + h.uso;
  lineas.sort();
  return lineas;
}

// A made-up source for the reading itself: a member of a struct in an
// anonymous namespace, a definition spread over two lines, a call spread
// over two lines, a declaration, a constructor built three ways and a
// function handed to a thread by name.
Fuentes FuentesDeMuestra() {
  return {
      {"datos/Muestra.cpp",
       {
           "namespace {",
           "",
           "struct Copia {",
           "  void Hacer(const QString& origen) {",
           "    db.setDatabaseName(origen);",
           "  }",
           "};",
           "",
           "bool Local(const QString& ruta,",
           "           int n) {",
           "  if (n > 0) {",
           "    Copia c;",
           "    c.Hacer(ruta);",
           "  }",
           "  plataforma::Registrar(QStringLiteral(\"x\"),",
           "                        ruta);",
           "  q.exec(QStringLiteral(\"attach database ? as y\"));",
           "  return true;",
           "}",
           "",
           "}  // namespace",
           "",
           "bool Local(const QString& ruta, int n);",
           "",
           "Lector::Lector(const QString& ruta) : ruta_(ruta) {",
           "  sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);",
           "}",
           "",
           "void Usa(const QString& elegida) {",
           "  Lector lector(elegida);",
           "  auto otro = std::make_unique<Lector>(RutaPropia(\"a, b\"));",
           "  std::async(std::launch::async, Local, elegida, 1);",
           "  // Local(elegida, 2);",
           "}",
       }},
      {"datos/Otra.cpp",
       {
           "void Ajena(const QString& x) {",
           "  Local(x,",
           "        3);",
           "  Lector de{x};",
           "}",
       }},
  };
}

}  // namespace

class PruebaAperturas : public QObject {
  Q_OBJECT

  Arbol arbol_;

 private slots:
  void initTestCase() {
    arbol_ = LeerArbol(QStringLiteral(TALVO_FUENTES));
    QVERIFY2(arbol_.ilegibles.isEmpty(), qPrintable(arbol_.ilegibles.join(QLatin1Char('\n'))));
    QVERIFY(arbol_.fuentes.contains(kPuerta));
  }

  // What one line opens, as the list names it.
  void aperturaDeUnaLinea_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("uso");
    QTest::newRow("setDatabaseName") << "  db.setDatabaseName(ruta);"
                                     << "setDatabaseName(ruta)";
    QTest::newRow("setDatabaseName en dos líneas") << "  db.setDatabaseName(\n      RutaDe(a, b));"
                                                   << "setDatabaseName(RutaDe(a, b))";
    QTest::newRow("sqlite3_open_v2") << "  sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, f, nullptr);"
                                     << "sqlite3_open_v2(QFile::encodeName(ruta).constData())";
    QTest::newRow("sqlite3_open16") << "  rc = sqlite3_open16(nombre, &db);"
                                    << "sqlite3_open16(nombre)";
    QTest::newRow("sqlite3_open sin llamada") << "  auto abrir = &sqlite3_open;"
                                              << "sqlite3_open";
    QTest::newRow("attach en minúsculas") << "  q.exec(QStringLiteral(\"attach database ? as otra\"));"
                                          << "ATTACH";
    QTest::newRow("ATTACH sin DATABASE") << "  EjecutarSql(\"ATTACH 'x.db' AS y\");"
                                         << "ATTACH";
    QTest::newRow("ATTACH con // en el texto") << "  q.exec(\"ATTACH 'file://x' AS y\");"
                                               << "ATTACH";
    QTest::newRow("sqlite3_deserialize") << "  sqlite3_deserialize(db, \"main\", datos, n, n, 0);"
                                         << "sqlite3_deserialize(db)";
    QTest::newRow("sqlite3_backup_init") << "  auto* copia = sqlite3_backup_init(destino, \"main\", origen, \"main\");"
                                         << "sqlite3_backup_init(destino)";
    QTest::newRow("VACUUM INTO") << "  q.prepare(QStringLiteral(\"VACUUM INTO ?\"));"
                                 << "VACUUM INTO";
    QTest::newRow("vacuum into en minúsculas") << "  q.exec(\"vacuum   into '/tmp/x'\");"
                                               << "VACUUM INTO";
    QTest::newRow("immutable") << "  direccion.setQuery(QStringLiteral(\"mode=ro&immutable=1\"));"
                               << "immutable=1";
    QTest::newRow("lector Jet") << "  if (!plataforma::CopiarJetASqlite(real, destino, &error)) {"
                                << "CopiarJetASqlite(real)";
    QTest::newRow("límites de la puerta") << "  AplicarLimitesConexion(manejador);"
                                          << "AplicarLimitesConexion(manejador)";
    QTest::newRow("eje de un gráfico") << "  serie->attachAxis(eje);"
                                       << "";
    QTest::newRow("DETACH") << "  q.exec(QStringLiteral(\"DETACH DATABASE \") + alias);"
                            << "";
    QTest::newRow("VACUUM solo") << "  q.exec(QStringLiteral(\"VACUUM\"));"
                                 << "";
    QTest::newRow("línea de comentario") << "  // ATTACH DATABASE the store first"
                                         << "";
    QTest::newRow("comentario al final") << "  q.exec(sql);  // then attach it"
                                         << "";
    QTest::newRow("declaración de la puerta") << "bool AplicarLimitesArchivoAjeno(const QSqlDatabase& db);"
                                              << "";
    QTest::newRow("nombre en un texto") << "  Registrar(QStringLiteral(\"CopiarJetASqlite\"), error);"
                                        << "";
  }
  void aperturaDeUnaLinea() {
    QFETCH(QString, codigo);
    QFETCH(QString, uso);
    const QStringList lineas = codigo.split(QLatin1Char('\n'));
    QStringList usos;
    for (const Hallazgo& h : AperturasEnLinea(QStringLiteral("datos/X.cpp"), lineas, 0)) usos << h.uso;
    QCOMPARE(usos, uso.isEmpty() ? QStringList() : QStringList{uso});
  }

  // The reading of a made-up source: each opening put down to its function
  // (a struct's member as Clase::Metodo; a call spread over lines is no
  // definition), and anonymous namespaces told.
  void lecturaDeFunciones() {
    const Fuentes fuentes = FuentesDeMuestra();
    QCOMPARE(Resumen(Aperturas(fuentes)),
             (QStringList{"datos/Muestra.cpp:Copia::Hacer setDatabaseName(origen)",
                          "datos/Muestra.cpp:Lector::Lector sqlite3_open_v2(QFile::encodeName(ruta).constData())",
                          "datos/Muestra.cpp:Local ATTACH"}));
    const QStringList& muestra = fuentes["datos/Muestra.cpp"];
    QCOMPARE(DefinicionDe(muestra, "Copia::Hacer"), 3);
    QCOMPARE(DefinicionDe(muestra, "Local"), 8);
    QVERIFY(EnEspacioAnonimo(muestra, DefinicionDe(muestra, "Copia::Hacer")));
    QVERIFY(EnEspacioAnonimo(muestra, DefinicionDe(muestra, "Local")));
    QVERIFY(!EnEspacioAnonimo(muestra, DefinicionDe(muestra, "Lector::Lector")));
  }

  // The places found that call a function: the definition, the declaration
  // and a comment are none; a local function is looked for in its own file.
  void llamadasHalladas_data() {
    QTest::addColumn<QString>("funcion");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QStringList>("llamadas");
    QTest::newRow("miembro de un struct")
        << "Copia::Hacer" << true << QStringList{"datos/Muestra.cpp:Local Hacer(ruta)"};
    QTest::newRow("local, pasada a un hilo") << "Local" << true << QStringList{"datos/Muestra.cpp:Usa Local"};
    QTest::newRow("del programa") << "Local" << false
                                  << QStringList{"datos/Muestra.cpp:Usa Local", "datos/Otra.cpp:Ajena Local(x)"};
    QTest::newRow("constructor") << "Lector::Lector" << false
                                 << QStringList{"datos/Muestra.cpp:Usa Lector(RutaPropia(\"a, b\"))",
                                                "datos/Muestra.cpp:Usa Lector(elegida)",
                                                "datos/Otra.cpp:Ajena Lector(x)"};
  }
  void llamadasHalladas() {
    QFETCH(QString, funcion);
    QFETCH(bool, local);
    QFETCH(QStringList, llamadas);
    QCOMPARE(Resumen(Llamadas(FuentesDeMuestra(), QStringLiteral("datos/Muestra.cpp"), funcion, local)), llamadas);
  }

  // Every opening in src/ is inside a function of the list, which names it.
  void cadaAperturaEstaEnLaLista() {
    QStringList faltas;
    for (const Hallazgo& h : arbol_.aperturas) {
      const Entrada* e = EntradaDe(h.Clave());
      if (!e) {
        faltas << QStringLiteral("%1: %2 abre una base de datos (%3) y no está en la lista: %4")
                      .arg(h.Lugar(), h.funcion, h.uso, h.texto);
      } else if (!e->usos.contains(h.uso)) {
        faltas << QStringLiteral("%1: %2 abre una base de datos con «%3», que la lista no le conoce: %4")
                      .arg(h.Lugar(), h.funcion, h.uso, h.texto);
      }
    }
    SinFaltas(faltas);
  }

  // What only the gate does appears nowhere else.
  void soloLaPuertaUsaSusMarcas() {
    QStringList faltas;
    int enPuerta = 0;
    for (const Hallazgo& h : arbol_.aperturas) {
      if (!h.soloPuerta) continue;
      if (h.archivo == kPuerta) {
        ++enPuerta;
      } else {
        faltas << QStringLiteral("%1: solo la puerta (%2) puede hacer esto: %3").arg(h.Lugar(), kPuerta, h.texto);
      }
    }
    SinFaltas(faltas);
    QVERIFY(enPuerta > 0);
  }

  // Whoever calls a function that opens the path it receives is in the list
  // with that call: so is the caller's caller while it passes on a path it
  // received.
  void quienPasaUnaRutaEstaEnLaLista() {
    QStringList faltas;
    for (auto it = arbol_.llamadas.constBegin(); it != arbol_.llamadas.constEnd(); ++it) {
      const QString llamada = it.key().section(QLatin1Char(':'), 1);
      for (const Hallazgo& h : it.value()) {
        const Entrada* e = EntradaDe(h.Clave());
        if (!e) {
          faltas << QStringLiteral("%1: %2 llama a %3, que abre la ruta que recibe: %4")
                        .arg(h.Lugar(), h.funcion, llamada, h.texto);
        } else if (!e->usos.contains(h.uso)) {
          faltas << QStringLiteral(
                        "%1: %2 llama a %3, que abre la ruta que recibe, con «%4», "
                        "que la lista no le conoce: %5")
                        .arg(h.Lugar(), h.funcion, llamada, h.uso, h.texto);
        }
      }
    }
    SinFaltas(faltas);
  }

  // Every row of the list still holds: its function is where it says, as
  // local as it says, of a kind its file allows, and does all it lists.
  void laListaSigueAlCodigo() {
    QMap<QString, QSet<QString>> hechos;
    for (const Hallazgo& h : arbol_.aperturas) hechos[h.Clave()].insert(h.uso);
    for (const QList<Hallazgo>& llamadas : arbol_.llamadas) {
      for (const Hallazgo& h : llamadas) hechos[h.Clave()].insert(h.uso);
    }
    QStringList faltas;
    QSet<QString> vistas;
    for (const Entrada& e : Lista()) {
      const QString archivo = e.clave.section(QLatin1Char(':'), 0, 0);
      const QString funcion = e.clave.section(QLatin1Char(':'), 1);
      if (vistas.contains(e.clave)) faltas << e.clave + QStringLiteral(": dos veces en la lista");
      vistas.insert(e.clave);
      if ((e.clase == Clase::Puerta) != (archivo == kPuerta)) {
        faltas << e.clave + QStringLiteral(": solo las funciones de %1 son la puerta, y todas lo son").arg(kPuerta);
      }
      const int definicion = DefinicionDe(arbol_.fuentes.value(archivo), funcion);
      if (definicion < 0) {
        faltas << e.clave + QStringLiteral(": no se encontró su definición");
        continue;
      }
      const bool local = EnEspacioAnonimo(arbol_.fuentes.value(archivo), definicion);
      if (local != (e.alcance == Alcance::Archivo)) {
        faltas << e.clave + (local ? QStringLiteral(": está en un espacio de nombres anónimo")
                                   : QStringLiteral(": se puede llamar desde otros archivos"));
      }
      if (e.usos.isEmpty()) faltas << e.clave + QStringLiteral(": la lista no dice qué abre ni a quién llama");
      for (const QString& uso : e.usos) {
        if (!hechos.value(e.clave).contains(uso)) {
          faltas << e.clave + QStringLiteral(": ya no hace «%1»").arg(uso);
        }
      }
    }
    SinFaltas(faltas);
  }
};

REGISTRAR_PRUEBA(PruebaAperturas);
#include "tst_aperturas.moc"
