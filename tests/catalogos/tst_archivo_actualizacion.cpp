// National update files: what the examination accepts and refuses, the
// preview grids it fills for every kind (headings, widths and cells, which
// the apply reads back column by column), the care-level column by the
// file's date, the suppliers of the facility's department, and the live
// database given back its place on the shared connection after every
// examination.

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <QSqlDatabase>
#include <memory>
#include <new>
#include <sqlite3.h>
#include <sys/stat.h>

#include "apoyo/GeneradorAct.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "catalogos/ArchivoActualizacion.h"
#include "catalogos/GrillasActualizacion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

// A refused file keeps the message of its kind and adds, after a blank
// line, why it was refused.
bool ConRazon(const QString& mensaje, const QString& texto) {
  return mensaje.startsWith(texto + QStringLiteral("\r\r")) && mensaje.size() > texto.size() + 2;
}

// ---- The contract of the preview grids, as the apply reads them ----------------------

struct ColumnaEsperada {
  const char* titulo;
  int ancho;
  const char* origen;  // the file's column; nullptr: an empty text
};

struct GrillaEsperada {
  int indice;  // 0 for VfxRe1
  const char* tabla;
  QList<ColumnaEsperada> columnas;
};

QList<ColumnaEsperada> Lista(const char* cod, const char* nom, const char* fof, const char* con, const char* cos) {
  return {{cod, 1000, cod}, {nom, 3000, nom}, {fof, 3000, fof},
          {con, 3000, con}, {cos, 1000, cos}, {"NivCod", 1000, "NivCod"}};
}

QList<GrillaEsperada> Contrato(const QString& clave) {
  const QList<GrillaEsperada> prestaciones = {
      {0,
       "TblPrestaciones",
       {{"PreCod", 800, "PreCod"},
        {"PreTip", 700, "PreTip"},
        {"FinId", 700, "FinId"},
        {"PrgId", 700, "PrgId"},
        {"PreNom", 4000, "PreNom"},
        {"PreCos", 700, "PreCos"},
        {"PreSts", 700, "PreSts"},
        {"PreSbs", 700, "PreSbs"},
        {"GruCod", 700, "GruCod"},
        {"TipCod", 700, "TipCod"},
        {"NivCod", 700, "NivCod"}}},
      {1, "TblGrupos", {{"GruCod", 800, "GruCod"}, {"GruNom", 800, "GruNom"}, {"GruSgs", 800, "GruSgs"}}},
      {2, "TblTipos", {{"TipCod", 800, "TipCod"}, {"TipNom", 800, "TipNom"}, {"TipSgs", 800, "TipSgs"}}},
      {3,
       "TblRelPreMed",
       {{"PreCod", 800, "PreCod"}, {"MedCod", 800, "MedCod"}, {"FinId", 800, "FinId"}, {"PrgId", 800, "PrgId"}}},
      {4,
       "TblRelPreIns",
       {{"PreCod", 800, "PreCod"}, {"InsCod", 800, "InsCod"}, {"FinId", 800, "FinId"}, {"PrgId", 800, "PrgId"}}},
  };
  if (clave == "AdmActPar") {
    return {
        {0,
         "TblMovimientos",
         {{"MvsId", 800, "MvsId"},
          {"MvsTip", 700, "MvsTip"},
          {"MvsSgs", 700, "MvsSgs"},
          {"ClaNro", 700, "ClaNro"},
          {"MvsCla", 4000, "MvsCla"},
          {"NomNro", 700, "NomNro"},
          {"MvsNom", 700, "MvsNom"}}},
        {1, "TblFinanciamiento", {{"FinCod", 700, "FinId"}, {"FinNom", 700, "FinNom"}, {"FinSgs", 800, "FinSgs"}}},
        {2,
         "TblProgramas",
         {{"PrgId", 800, "PrgId"}, {"PrgNom", 800, "PrgNom"}, {"PrgSgs", 800, "PrgSgs"}, {"PrgTip", 700, "PrgTip"}}},
        {3,
         "TblActualizaciones",
         {{"ActCod", 700, "ActId"}, {"ActNom", 700, "ActNom"}, {"ActFch", 800, nullptr}, {"ActAct", 800, "ActAct"}}},
        {4, "TblCargos", {{"CarCod", 800, "CarId"}, {"CarNom", 800, "CarNom"}}},
        {5, "TblProfesiones", {{"ProCod", 800, "ProId"}, {"ProNom", 800, "ProNom"}}},
        {6, "TblBotiquines", {{"BqsCod", 700, "BqsId"}, {"BqsNom", 700, "BqsNom"}, {"BqsSgs", 800, "BqsSgs"}}},
        {7, "TblNiveles", {{"NivCod", 700, "NivCod"}, {"NivNom", 700, "NivNom"}, {"NivSgs", 800, "NivSgs"}}},
        {8,
         "TblProveedores",
         {{"ProId", 700, "ProId"},
          {"ProNom", 700, "ProNom"},
          {"ProDir", 700, "ProDir"},
          {"ProTel", 700, "ProTel"},
          {"ProFax", 700, "ProFax"},
          {"ProCor", 700, "ProCor"}}},
    };
  }
  if (clave == "AdmActMed") return {{0, "TblMedicamentos", Lista("MedCod", "MedNom", "MedFof", "MedCon", "MedCos")}};
  if (clave == "AdmActIns") return {{0, "TblInsumos", Lista("InsCod", "InsNom", "InsFof", "InsCon", "InsCos")}};
  if (clave == "AdmActRea") return {{0, "TblReactivos", Lista("ReaCod", "ReaNom", "ReaFof", "ReaCon", "ReaCos")}};
  if (clave == "AdmActPre") return prestaciones;
  if (clave == "AdmActPrp") return {prestaciones[0], prestaciones[3], prestaciones[4]};
  if (clave == "AdmActDia") return {{0, "TblDiagnosticos", {{"DiaCod", 1000, "DiaCod"}, {"DiaNom", 3000, "DiaNom"}}}};
  if (clave == "AdmActRed") {
    return {
        {0,
         "TblEstablecimientos",
         {{"EstCod", 700, "EstCod"},
          {"MunCod", 700, "MunCod"},
          {"RedCod", 2000, "RedCod"},
          {"EstNom", 700, "EstNom"},
          {"EstAre", 700, "EstAre"},
          {"EstNiv", 700, "EstNiv"},
          {"EstTip", 700, "EstTip"}}},
        {1, "TblMunicipios", {{"MunCod", 800, "MunCod"}, {"ProCod", 800, "ProCod"}, {"MunNom", 2000, "MunNom"}}},
        {2, "TblProvincias", {{"ProCod", 800, "ProCod"}, {"DepCod", 800, "DepCod"}, {"ProNom", 1200, "ProNom"}}},
        {3, "TblRedes", {{"RedCod", 800, "RedCod"}, {"DepCod", 800, "DepCod"}, {"RedNom", 1000, "RedNom"}}},
        {4, "TblDepartamentos", {{"DepCod", 800, "DepCod"}, {"DepNom", 1200, "DepNom"}, {"DepSgs", 800, "DepSgs"}}},
    };
  }
  if (clave == "AdmActEqu") {
    return {{0,
             "TblEquivalencias",
             {{"MedCod", 1000, "MedCod"},
              {"EquEmp", 3000, "EquEmp"},
              {"EquReg", 2000, "EquReg"},
              {"EquNom", 4000, "EquNom"}}}};
  }
  if (clave == "AdmActSup") {
    return {
        {0,
         "TblPreguntas",
         {{"PtaId", 1000, "PtaCod"},
          {"PtaTip", 1000, "PtaTip"},
          {"PtaOrd", 1000, "PtaOrd"},
          {"PtaNom", 3000, "PtaNom"},
          {"InsId", 1000, "InsId"},
          {"RtaTip", 1000, "RtaTip"},
          {"PtaPer", 1000, "PtaPer"}}},
        {1, "TblRespuestas", {{"RtaId", 1000, "RtaId"}, {"RtaTip", 1000, "RtaTip"}, {"RtaOpc", 1000, "RtaOpc"}}},
        {2, "TblMonitoreos", {{"MonId", 700, "MonId"}, {"MonTip", 700, "MonTip"}, {"MonNom", 800, "MonNom"}}},
        {3, "TblMonitoreo", {{"MonId", 700, "MonId"}, {"MonCod", 800, "MonCod"}}},
    };
  }
  return {};
}

// A generated value as the preview shows it.
QString TextoEsperado(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
  const QDate fecha = QDate::fromString(v.toString(), "yyyy-MM-dd");
  if (fecha.isValid()) return fecha.toString("dd/MM/yyyy");
  return v.toString();
}

// Nine grids standing in for the window's.
struct Vistas {
  std::array<std::unique_ptr<Grilla>, 9> g;
  Vistas() {
    for (auto& grilla : g) grilla = std::make_unique<Grilla>();
  }
  GrillasActualizacion Punteros() const {
    GrillasActualizacion p{};
    for (size_t i = 0; i < 9; ++i) p[i] = g[i].get();
    return p;
  }
  Grilla& operator[](int i) { return *g[size_t(i)]; }
};

// The expected code of a kind's header (the programme's PrgId for the
// programme kind).
long long CodigoDe(const QString& clave, int programa = apoyo::OpcionesAct().programa) {
  return apoyo::CodigoCabeceraAct(clave, programa);
}

}  // namespace

class PruebaArchivoActualizacion : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  QString Escribir(const apoyo::OpcionesAct& op, const QString& nombre = QString()) {
    const QString ruta = entorno_.Ruta(nombre.isEmpty() ? apoyo::NombreArchivoAct(op.clave, op.programa) : nombre);
    QString error;
    if (!apoyo::EscribirArchivoActualizacion(ruta, op, &error)) qWarning() << error;
    return ruta;
  }

  // A medicines list of `filas` rows, dated 01/03/2026.
  static apoyo::OpcionesAct Medicamentos(int filas) {
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActMed");
    op.fecha = QDate(2026, 3, 1);
    op.filas = filas;
    return op;
  }

  ExamenActualizacion Examinar(const QString& clave, const QString& ruta, const QString& fechaRequerida, Vistas& vistas,
                               long long codigo = -1) {
    const TipoActualizacion* tipo = BuscarTipoActualizacion(clave);
    if (!tipo) qFatal("clave desconocida");
    return ExaminarArchivoActualizacion(*tipo, ruta, fechaRequerida, codigo >= 0 ? codigo : CodigoDe(clave),
                                        vistas.Punteros());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    CodigoEstablecimiento = QStringLiteral("40201");
  }
  void cleanup() {
    CodigoEstablecimiento.clear();
    entorno_.Terminar();
  }

  // Every kind: the grids of the contract get their headings, widths and
  // the file's rows cell by cell; the grids the kind does not use are left
  // exactly as they were; the count is that of the kind's main grid.
  void examinaCadaClase_data() {
    QTest::addColumn<QString>("clave");
    for (const QString& clave : apoyo::ClavesAct()) QTest::newRow(qPrintable(clave)) << clave;
  }
  void examinaCadaClase() {
    QFETCH(QString, clave);
    apoyo::OpcionesAct op;
    op.clave = clave;
    op.filas = 4;
    op.departamento = QStringLiteral("4");
    op.fecha = QDate(2026, 3, 1);
    const QString ruta = Escribir(op);

    Vistas vistas;
    // Grids of other kinds keep what they showed.
    for (int i = 0; i < 9; ++i) {
      vistas[i].SetRows(2);
      vistas[i].SetCols(1);
      vistas[i].SetTextMatrix(1, 0, QStringLiteral("previo"));
    }
    const ExamenActualizacion examen = Examinar(clave, ruta, QStringLiteral("01/03/2026"), vistas);
    QCOMPARE(int(examen.resultado), int(ResultadoExamen::Aceptado));
    QVERIFY(examen.mensaje.isEmpty());
    QCOMPARE(examen.cabecera.codigo, CodigoDe(clave));
    QCOMPARE(examen.cabecera.fecha, QStringLiteral("01/03/2026"));
    QVERIFY(!examen.cabecera.nombre.isEmpty());

    const QList<GrillaEsperada> contrato = Contrato(clave);
    QVERIFY(!contrato.isEmpty());
    QSet<int> usadas;
    for (const GrillaEsperada& ge : contrato) {
      usadas.insert(ge.indice);
      Grilla& g = vistas[ge.indice];
      const QString donde = QStringLiteral("%1 VfxRe%2").arg(ge.tabla).arg(ge.indice + 1);
      QCOMPARE(g.Cols(), int(ge.columnas.size()));
      QCOMPARE(g.FixedRows(), 1);
      QCOMPARE(g.FixedCols(), 0);
      const QStringList columnasArchivo = apoyo::ColumnasTablaAct(QLatin1String(ge.tabla));
      QList<QVariantList> filas = apoyo::FilasGeneradas(op, QLatin1String(ge.tabla));
      if (QLatin1String(ge.tabla) == QLatin1String("TblProveedores")) {
        const int dep = columnasArchivo.indexOf("DepCod");
        filas.erase(std::remove_if(filas.begin(), filas.end(),
                                   [dep](const QVariantList& f) { return f[dep].toString() != QLatin1String("4"); }),
                    filas.end());
        QCOMPARE(filas.size(), op.filas);
      }
      QVERIFY2(!filas.isEmpty(), qPrintable(donde));
      QCOMPARE(g.Rows() - 1, int(filas.size()));
      for (int k = 0; k < ge.columnas.size(); ++k) {
        const ColumnaEsperada& c = ge.columnas[k];
        QCOMPARE(g.TextMatrix(0, k), QStringLiteral(" ") + QLatin1String(c.titulo));
        QCOMPARE(g.ColWidth(k), c.ancho);
        const int origen = c.origen ? int(columnasArchivo.indexOf(QLatin1String(c.origen))) : -1;
        if (c.origen) QVERIFY2(origen >= 0, c.origen);
        for (int f = 0; f < filas.size(); ++f) {
          const QString esperado = origen >= 0 ? TextoEsperado(filas[f][origen]) : QString();
          QVERIFY2(g.TextMatrix(f + 1, k) == esperado,
                   qPrintable(QStringLiteral("%1 fila %2 columna %3: \"%4\" en lugar de \"%5\"")
                                  .arg(donde)
                                  .arg(f + 1)
                                  .arg(c.titulo)
                                  .arg(g.TextMatrix(f + 1, k), esperado)));
        }
      }
    }
    for (int i = 0; i < 9; ++i) {
      if (usadas.contains(i)) continue;
      // The programme kind shares the services layout: groups and types
      // are laid out, without rows.
      if (clave == QLatin1String("AdmActPrp") && (i == 1 || i == 2)) {
        QCOMPARE(vistas[i].Rows(), 1);
        continue;
      }
      QCOMPARE(vistas[i].Rows(), 2);
      QCOMPARE(vistas[i].TextMatrix(1, 0), QStringLiteral("previo"));
    }
    const int cuenta = clave == QLatin1String("AdmActRed") ? 3 : 0;
    QCOMPARE(examen.filas, vistas[cuenta].Rows() - 1);
  }

  // The programme kind lays out the groups and types grids too but leaves
  // them without rows.
  void programaSinGruposNiTipos() {
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActPrp");
    op.programa = 12;
    Vistas vistas;
    const ExamenActualizacion examen = Examinar(op.clave, Escribir(op), QString(), vistas, 12);
    QCOMPARE(int(examen.resultado), int(ResultadoExamen::Aceptado));
    QCOMPARE(vistas[1].Rows(), 1);
    QCOMPARE(vistas[1].TextMatrix(0, 1), QStringLiteral(" GruNom"));
    QCOMPARE(vistas[2].Rows(), 1);
    QCOMPARE(vistas[2].TextMatrix(0, 2), QStringLiteral(" TipSgs"));
    QVERIFY(vistas[0].Rows() > 1);
    QVERIFY(vistas[3].Rows() > 1);
  }

  // The care-level column: read as "0" for files dated on or before the
  // table's threshold (which then need no such column), read from the file
  // after it (which then must have it).
  void nivelPorFecha_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<bool>("columnaNivel");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<bool>("nivelCero");
    QTest::newRow("medicamentos en el umbral") << "AdmActMed" << QDate(2012, 1, 1) << false << true << true;
    QTest::newRow("medicamentos en el umbral con columna") << "AdmActMed" << QDate(2012, 1, 1) << true << true << true;
    QTest::newRow("medicamentos tras el umbral") << "AdmActMed" << QDate(2012, 1, 2) << true << true << false;
    QTest::newRow("medicamentos tras el umbral sin columna")
        << "AdmActMed" << QDate(2012, 1, 2) << false << false << false;
    QTest::newRow("insumos 31/08/2012") << "AdmActIns" << QDate(2012, 8, 31) << false << true << true;
    QTest::newRow("insumos 01/09/2012") << "AdmActIns" << QDate(2012, 9, 1) << false << true << true;
    QTest::newRow("insumos 02/09/2012 sin columna") << "AdmActIns" << QDate(2012, 9, 2) << false << false << false;
    QTest::newRow("reactivos 15/06/2012 sin columna") << "AdmActRea" << QDate(2012, 6, 15) << false << false << false;
    QTest::newRow("reactivos 15/06/2012") << "AdmActRea" << QDate(2012, 6, 15) << true << true << false;
    QTest::newRow("servicios en el umbral") << "AdmActPre" << QDate(2012, 1, 1) << false << true << true;
    QTest::newRow("servicios de programa en el umbral") << "AdmActPrp" << QDate(2012, 1, 1) << false << true << true;
    QTest::newRow("servicios de programa tras el umbral sin columna")
        << "AdmActPrp" << QDate(2012, 1, 2) << false << false << false;
  }
  void nivelPorFecha() {
    QFETCH(QString, clave);
    QFETCH(QDate, fecha);
    QFETCH(bool, columnaNivel);
    QFETCH(bool, aceptado);
    QFETCH(bool, nivelCero);
    apoyo::OpcionesAct op;
    op.clave = clave;
    op.fecha = fecha;
    op.columnaNivel = columnaNivel;
    Vistas vistas;
    const ExamenActualizacion examen =
        Examinar(clave, Escribir(op), fecha.toString("dd/MM/yyyy"), vistas, CodigoDe(clave, op.programa));
    QCOMPARE(examen.resultado == ResultadoExamen::Aceptado, aceptado);
    Grilla& g = vistas[0];
    if (!aceptado) {
      QCOMPARE(int(examen.resultado), int(ResultadoExamen::Incompleto));
      QCOMPARE(g.Rows(), 1);
      return;
    }
    const int nivel = g.Cols() - 1;
    QCOMPARE(g.TextMatrix(0, nivel), QStringLiteral(" NivCod"));
    QVERIFY(g.Rows() > 1);
    bool distintoDeCero = false;
    for (int f = 1; f < g.Rows(); ++f) {
      if (nivelCero) QCOMPARE(g.TextMatrix(f, nivel), QStringLiteral("0"));
      if (g.TextMatrix(f, nivel) != QLatin1String("0")) distintoDeCero = true;
    }
    // The generated levels are not all 0: read from the file they show.
    QCOMPARE(distintoDeCero, !nivelCero);
  }

  // Every refusal of the examination, in the order of its checks: the
  // message, its box, what was read of the header, and no rows left in the
  // grids.
  void rechazos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("error");
    QTest::newRow("medicamentos en la ventana de insumos")
        << "otra clase"
        << "AdmActIns" << int(ResultadoExamen::SinMarca)
        << "El archivo seleccionado no contiene información de Insumos Listado Nacional.\r(Medicamentos.act)." << true;
    QTest::newRow("insumos con el código de medicamentos")
        << "otro codigo"
        << "AdmActIns" << int(ResultadoExamen::Incorrecto) << "El archivo seleccionado es incorrecto.\r(Insumos.act)."
        << false;
    QTest::newRow("otro país") << "otro pais"
                               << "AdmActIns" << int(ResultadoExamen::OtroPais)
                               << "El archivo que intenta cargar no pertenece a Bolivia." << true;
    QTest::newRow("sin cabecera") << "sin cabecera"
                                  << "AdmActIns" << int(ResultadoExamen::OtroPais)
                                  << "El archivo que intenta cargar no pertenece a Bolivia." << true;
    QTest::newRow("código 0") << "codigo cero"
                              << "AdmActIns" << int(ResultadoExamen::Danado)
                              << "El archivo seleccionado esta dañado.\r(Insumos.act)." << true;
    QTest::newRow("código que no es número") << "codigo texto"
                                             << "AdmActIns" << int(ResultadoExamen::Danado)
                                             << "El archivo seleccionado esta dañado.\r(Insumos.act)." << true;
    QTest::newRow("un día después") << "fecha siguiente"
                                    << "AdmActIns" << int(ResultadoExamen::OtraFecha)
                                    << "El archivo de actualizacion no tiene la fecha que necesita el Sistema TALVO."
                                    << false;
    QTest::newRow("fecha con hora") << "fecha con hora"
                                    << "AdmActIns" << int(ResultadoExamen::OtraFecha)
                                    << "El archivo de actualizacion no tiene la fecha que necesita el Sistema TALVO."
                                    << false;
    QTest::newRow("programa sin fecha")
        << "programa sin fecha"
        << "AdmActPrp" << int(ResultadoExamen::Danado)
        << QStringLiteral("El archivo seleccionado esta dañado.\r(%1).").arg(apoyo::NombreArchivoAct("AdmActPrp"))
        << true;
    QTest::newRow("otro programa")
        << "otro programa"
        << "AdmActPrp" << int(ResultadoExamen::Incorrecto)
        << QStringLiteral("El archivo seleccionado es incorrecto.\r(%1).").arg(apoyo::NombreArchivoAct("AdmActPrp"))
        << false;
    QTest::newRow("tabla que falta")
        << "sin tipos"
        << "AdmActPre" << int(ResultadoExamen::Incompleto)
        << "El archivo de actualización está incompleto: no se pudo leer la tabla TblTipos. No se puede usar para "
           "actualizar.\r(Servicios.act)."
        << true;
    QTest::newRow("columna que falta")
        << "sin columna"
        << "AdmActPar" << int(ResultadoExamen::Incompleto)
        << "El archivo de actualización está incompleto: no se pudo leer la tabla TblNiveles. No se puede usar para "
           "actualizar.\r(Parametros.act)."
        << true;
    QTest::newRow("valor vacío")
        << "valor nulo"
        << "AdmActIns" << int(ResultadoExamen::Incompleto)
        << "El archivo de actualización está incompleto: la tabla TblInsumos tiene datos vacíos. No se puede usar "
           "para actualizar.\r(Insumos.act)."
        << true;
  }
  void rechazos() {
    QFETCH(QString, caso);
    QFETCH(QString, clave);
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    QFETCH(bool, error);
    apoyo::OpcionesAct op;
    op.clave = clave;
    op.fecha = QDate(2026, 3, 1);
    QString nombre;
    if (caso == "otra clase") {
      op.clave = QStringLiteral("AdmActMed");
    } else if (caso == "otro codigo") {
      op.codigo = 1;
    } else if (caso == "otro pais") {
      op.pais = QStringLiteral("PER");
    } else if (caso == "sin cabecera") {
      op.omitirTablas << QStringLiteral("TblActualizacion");
    } else if (caso == "codigo cero") {
      op.codigo = 0;
    } else if (caso == "fecha siguiente") {
      op.fecha = QDate(2026, 3, 2);
    } else if (caso == "otro programa") {
      op.programa += 1;
      nombre = apoyo::NombreArchivoAct(clave);
    } else if (caso == "sin tipos") {
      op.omitirTablas << QStringLiteral("TblTipos");
    }
    const QString ruta = Escribir(op, nombre);
    QVERIFY(QFile::exists(ruta));
    if (caso == "codigo texto") {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblActualizacion SET ActCod = 'dos'"));
    } else if (caso == "fecha con hora") {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblActualizacion SET ActFch = '2026-03-01 10:30:00'"));
    } else if (caso == "programa sin fecha") {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblActualizacion SET ActFch = 'marzo'"));
    } else if (caso == "sin columna") {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "ALTER TABLE TblNiveles DROP COLUMN NivSgs"));
    } else if (caso == "valor nulo") {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblInsumos SET InsFof = NULL WHERE rowid = 3"));
    }

    Vistas vistas;
    const ExamenActualizacion examen = Examinar(clave, ruta, QStringLiteral("01/03/2026"), vistas, CodigoDe(clave));
    QCOMPARE(int(examen.resultado), resultado);
    QCOMPARE(examen.mensaje, mensaje);
    QCOMPARE(examen.error, error);
    QCOMPARE(examen.filas, 0);
    // The kind's grids hold their headings only, also after a table read
    // part of the way.
    for (const GrillaEsperada& ge : Contrato(clave)) {
      QCOMPARE(vistas[ge.indice].Rows(), 1);
      QCOMPARE(vistas[ge.indice].Cols(), int(ge.columnas.size()));
    }
    // What was read of the header stays to be shown.
    if (resultado == int(ResultadoExamen::Incorrecto) || resultado == int(ResultadoExamen::OtraFecha) ||
        caso == "codigo cero") {
      QVERIFY(!examen.cabecera.nombre.isEmpty());
      QVERIFY(!examen.cabecera.fecha.isEmpty());
    }
    if (caso == "fecha con hora") QCOMPARE(examen.cabecera.fecha, QStringLiteral("01/03/2026 10:30:00"));
  }

  // Files that are no update file at all are refused with the kind's marker
  // message; nothing else happens.
  void archivosAjenos_data() {
    QTest::addColumn<QString>("origen");
    QTest::newRow("jet de prueba") << "V2000-test.mdb";
    QTest::newRow("jet 2003") << "V2003-test.mdb";
    QTest::newRow("jet sin tablas") << "V2000-empty.mdb";
    QTest::newRow("jet con contraseña") << "password-V2003_with-password.mdb";
    QTest::newRow("texto") << "";
    QTest::newRow("inexistente") << "-";
  }
  void archivosAjenos() {
    QFETCH(QString, origen);
    const QString ruta = entorno_.Ruta("Medicamentos.act");
    if (origen.isEmpty()) {
      apoyo::EscribirArchivo(ruta, "MedCod;MedNom\nM0001;PARACETAMOL\n");
    } else if (origen != "-") {
      QVERIFY(QFile::copy(apoyo::CarpetaFixturesJet() + "/" + origen, ruta));
    }
    Vistas vistas;
    const ExamenActualizacion examen = Examinar("AdmActMed", ruta, QStringLiteral("01/03/2026"), vistas);
    QCOMPARE(int(examen.resultado), int(ResultadoExamen::SinMarca));
    const QString texto = QStringLiteral(
        "El archivo seleccionado no contiene información de Medicamentos Listado Nacional.\r(Medicamentos.act).");
    // A Jet file passes the gate and lacks the marker; a text is refused by
    // the gate, which says why; of a missing file only that it is missing.
    if (origen == "-") {
      QCOMPARE(examen.mensaje, QStringLiteral("El archivo Medicamentos.act no existe."));
    } else if (origen.isEmpty()) {
      QVERIFY2(ConRazon(examen.mensaje, texto), qPrintable(examen.mensaje));
    } else {
      QCOMPARE(examen.mensaje, texto);
    }
    QVERIFY(examen.error);
    QCOMPARE(vistas[0].Rows(), 1);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // An update file cut short, at every page boundary and by one byte, as a
  // copy that stopped half-way leaves it: never read with rows changed or
  // missing. SQLite alone would read a file cut by one byte with the end of
  // its last page as zeros ("DOLORÁN 500" became "DOLORÁN 50"); every cut is
  // refused like any file that does not open, and the live database is not
  // written.
  void archivoCortado() {
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActMed");
    op.fecha = QDate(2026, 3, 1);
    op.filas = 300;
    const QString entero = Escribir(op, QStringLiteral("entero.act"));
    const QByteArray datos = apoyo::LeerArchivo(entero);
    const int pagina = (quint8(datos[16]) << 8) | quint8(datos[17]);
    QVERIFY(pagina >= 512);
    QVERIFY(datos.size() % pagina == 0 && datos.size() / pagina >= 4);
    {
      Vistas vistas;
      QCOMPARE(int(Examinar(op.clave, entero, "01/03/2026", vistas).resultado), int(ResultadoExamen::Aceptado));
      QCOMPARE(vistas[0].Rows() - 1, 300);
    }
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    QList<qint64> cortes;
    for (qint64 largo = pagina; largo < datos.size(); largo += pagina) cortes << largo;
    cortes << datos.size() - 1 << 100 << 0;
    const QString ruta = entorno_.Ruta(QStringLiteral("Medicamentos.act"));
    for (const qint64 largo : cortes) {
      apoyo::EscribirArchivo(ruta, datos.left(largo));
      Vistas vistas;
      const ExamenActualizacion e = Examinar(op.clave, ruta, "01/03/2026", vistas);
      const QString donde = QStringLiteral("cortado a %1 bytes").arg(largo);
      QVERIFY2(e.resultado == ResultadoExamen::SinMarca, qPrintable(donde + ": " + e.mensaje));
      QVERIFY2(ConRazon(e.mensaje, QStringLiteral("El archivo seleccionado no contiene información de Medicamentos "
                                                  "Listado Nacional.\r(Medicamentos.act).")),
               qPrintable(donde + ": " + e.mensaje));
      QVERIFY2(vistas[0].Rows() == 1, qPrintable(donde));
      QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    }
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
  }

  // Files made to hang or exhaust the program: a FIFO named .act (opening it
  // would wait for a writer), a device, and a list that is a recursive view;
  // and a file the user may not read. What was read is refused with the
  // marker message and why; what was never read (the FIFO, the device, the
  // unreadable file) only with why: nothing can be said of its content.
  void archivosHostiles_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("FIFO") << "fifo" << "Medicamentos.act no es un archivo de datos: es una tubería con nombre (FIFO).";
    QTest::newRow("dispositivo") << "dispositivo" << "Medicamentos.act no es un archivo de datos: es un dispositivo.";
    QTest::newRow("sin permiso de lectura") << "permiso" << "No tiene permiso para leer el archivo Medicamentos.act.";
    QTest::newRow("vista recursiva") << "vista" << QString();
    QTest::newRow("disparador") << "disparador" << QString();
  }
  void archivosHostiles() {
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const QString ruta = entorno_.Ruta("Medicamentos.act");
    if (caso == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    if (caso == "dispositivo") QVERIFY(QFile::link("/dev/zero", ruta));
    if (caso == "vista" || caso == "disparador" || caso == "permiso") {
      apoyo::OpcionesAct op;
      op.clave = QStringLiteral("AdmActMed");
      op.fecha = QDate(2026, 3, 1);
      Escribir(op);
      if (caso == "vista") {
        QVERIFY(apoyo::EjecutarEnArchivo(ruta, "DROP TABLE TblMedicamentos"));
        QVERIFY(apoyo::EjecutarEnArchivo(
            ruta,
            "CREATE VIEW TblMedicamentos AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
            "SELECT printf('M%04d', i) AS MedCod, 'X' AS MedNom, 'X' AS MedFof, 'X' AS MedCon, '1.0' AS MedCos, "
            "1 AS NivCod FROM c"));
      } else if (caso == "disparador") {
        QVERIFY(apoyo::EjecutarEnArchivo(
            ruta, "CREATE TRIGGER Borrar AFTER INSERT ON TblMedicamentos BEGIN DELETE FROM TblMedicamentos; END"));
      }
    }
    const QString marca =
        QStringLiteral("El archivo seleccionado no contiene información de Medicamentos Listado Nacional.\r"
                       "(Medicamentos.act).");
    if (caso == "permiso") {
      // The examination runs where the file cannot be read (as another
      // user when the tests run as root); the child says what it was told.
      QVERIFY(QFile::setPermissions(ruta, QFileDevice::Permissions()));
      const int resultado = apoyo::SinPrivilegios([&] {
        Vistas vistas;
        const ExamenActualizacion e = Examinar("AdmActMed", ruta, "01/03/2026", vistas);
        return e.resultado == ResultadoExamen::SinMarca && e.mensaje == motivo ? 0 : 1;
      });
      QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      QCOMPARE(resultado, 0);
      return;
    }
    Vistas vistas;
    const ExamenActualizacion e = Examinar("AdmActMed", ruta, "01/03/2026", vistas);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::SinMarca));
    if (motivo.isEmpty()) {
      QVERIFY2(ConRazon(e.mensaje, marca), qPrintable(e.mensaje));
    } else {
      QCOMPARE(e.mensaje, motivo);
    }
    QCOMPARE(vistas[0].Rows(), 1);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // A file whose reading reaches a limit, or runs out of memory: refused
  // with a clear sentence, the grids emptied, the live database given back
  // and not written. The limits are lowered here so that a real file of
  // the kind reaches them; out of memory arrives from the progress pause,
  // as it would from any allocation on the way.
  void lecturaExcesiva_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("pasos") << "pasos"
                           << "La lectura del archivo de actualización se detuvo porque la tabla TblMedicamentos "
                              "tardaba demasiado en leerse. No se puede usar para actualizar; no se modificó nada.";
    QTest::newRow("largo") << "largo"
                           << "El archivo de actualización tiene un dato demasiado grande en la tabla "
                              "TblMedicamentos. No se puede usar para actualizar; no se modificó nada.";
    QTest::newRow("sin memoria") << "memoria"
                                 << "No hay memoria suficiente para leer el archivo de actualización. No se puede "
                                    "usar para actualizar; no se modificó nada.";
  }
  void lecturaExcesiva() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActMed");
    op.fecha = QDate(2026, 3, 1);
    op.filas = 3000;
    const QString ruta = Escribir(op);
    if (caso == "largo") {
      QVERIFY(
          apoyo::EjecutarEnArchivo(ruta, "UPDATE TblMedicamentos SET MedNom = printf('%.3000c', 'A') WHERE rowid = 7"));
    }
    struct Restablecer {
      ~Restablecer() { RestablecerLimitesArchivoAjeno(); }
    } restablecer;
    LimitesArchivoAjeno limites = LimitesArchivoVigentes();
    if (caso == "pasos") limites.pasos = 60000;
    if (caso == "largo") limites.largo = 2000;
    FijarLimitesArchivoAjeno(limites);
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());

    Vistas vistas;
    const TipoActualizacion* tipo = BuscarTipoActualizacion(op.clave);
    PausaProgreso pausa;
    if (caso == "memoria") pausa = [](int, int) { throw std::bad_alloc(); };
    const ExamenActualizacion e =
        ExaminarArchivoActualizacion(*tipo, ruta, "01/03/2026", CodigoDe(op.clave), vistas.Punteros(), pausa);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::Excesivo));
    QCOMPARE(e.mensaje, mensaje + QStringLiteral("\r(Medicamentos.act)."));
    QVERIFY(e.error);
    QCOMPARE(vistas[0].Rows(), 1);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QCOMPARE(sqlite3_hard_heap_limit64(-1), sqlite3_int64(0));
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
  }

  // Code of the file's making that a step budget cannot see: a column
  // computed when it is read (here a megabyte of work for every row, though
  // the value shown is short), one computed when written, an index on an
  // expression or with a condition (the page check would compute them for
  // every row). The file is refused as soon as it opens, before any row is
  // read or any page checked.
  void codigoDelArchivo_data() {
    QTest::addColumn<QStringList>("cambios");
    const QString mover = "ALTER TABLE TblMedicamentos RENAME TO Viejos";
    const QString copiar =
        "INSERT INTO TblMedicamentos (MedCod, MedBase, MedFof, MedCon, MedCos, NivCod) "
        "SELECT MedCod, MedNom, MedFof, MedCon, MedCos, NivCod FROM Viejos";
    const QString borrar = "DROP TABLE Viejos";
    QTest::newRow("columna calculada al leer")
        << QStringList{mover,
                       "CREATE TABLE TblMedicamentos (MedCod TEXT, MedBase TEXT, MedNom TEXT GENERATED ALWAYS AS "
                       "(substr(MedBase || printf('%.*c', 1000000, 'x'), 1, length(MedBase))) VIRTUAL, MedFof TEXT, "
                       "MedCon TEXT, MedCos TEXT, NivCod INTEGER)",
                       copiar, borrar};
    QTest::newRow("columna calculada al escribir")
        << QStringList{mover,
                       "CREATE TABLE TblMedicamentos (MedCod TEXT, MedBase TEXT, MedNom TEXT GENERATED ALWAYS AS "
                       "(MedBase) STORED, MedFof TEXT, MedCon TEXT, MedCos TEXT, NivCod INTEGER)",
                       copiar, borrar};
    QTest::newRow("índice sobre una expresión")
        << QStringList{"CREATE INDEX IxPesado ON TblMedicamentos (length(printf('%.*c', 1000000, MedCod)))"};
    QTest::newRow("índice con condición") << QStringList{
        "CREATE INDEX IxParcial ON TblMedicamentos (MedCod) "
        "WHERE length(printf('%.*c', 1000000, MedNom)) > 0"};
  }
  void codigoDelArchivo() {
    QFETCH(QStringList, cambios);
    const apoyo::OpcionesAct op = Medicamentos(300);
    const QString ruta = Escribir(op);
    for (const QString& sql : cambios) QVERIFY2(apoyo::EjecutarEnArchivo(ruta, sql), qPrintable(sql));
    const QByteArray archivo = apoyo::LeerArchivo(ruta);
    Vistas vistas;
    const ExamenActualizacion e = Examinar(op.clave, ruta, "01/03/2026", vistas);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::SinMarca));
    QVERIFY2(ConRazon(e.mensaje, QStringLiteral("El archivo seleccionado no contiene información de Medicamentos "
                                                "Listado Nacional.\r(Medicamentos.act).")),
             qPrintable(e.mensaje));
    QCOMPARE(vistas[0].Rows(), 1);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QCOMPARE(apoyo::LeerArchivo(ruta), archivo);
  }

  // Memory runs out as the grid shows the rows it loaded (the views take
  // them in at once): the file is refused with the sentence for a lack of
  // memory, the grids emptied and the live database given back; the
  // program goes on.
  void memoriaAlMostrarLasFilas() {
    const apoyo::OpcionesAct op = Medicamentos(50);
    const QString ruta = Escribir(op);
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    Vistas vistas;
    bool agotada = false;
    QObject::connect(vistas[0].model(), &QAbstractItemModel::modelReset, vistas[0].model(), [&] {
      if (!agotada && vistas[0].Rows() > 1) {
        agotada = true;
        throw std::bad_alloc();
      }
    });
    const ExamenActualizacion e = Examinar(op.clave, ruta, "01/03/2026", vistas);
    QVERIFY(agotada);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::Excesivo));
    QCOMPARE(e.mensaje, QStringLiteral("No hay memoria suficiente para leer el archivo de actualización. No se puede "
                                       "usar para actualizar; no se modificó nada.\r(Medicamentos.act)."));
    QVERIFY(e.error);
    QCOMPARE(vistas[0].Rows(), 1);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
    // The grid loads again afterwards.
    const ExamenActualizacion otra = Examinar(op.clave, ruta, "01/03/2026", vistas);
    QCOMPARE(int(otra.resultado), int(ResultadoExamen::Aceptado));
    QCOMPARE(vistas[0].Rows() - 1, 50);
  }

  // Pages of one table copied or swapped into another: every tree of the
  // file still holds together, so SQLite's own check of every page passes,
  // and the table shows the other table's rows (a sources grid of supplier
  // names). Rows wider than their table, a key without a value or a value
  // of another kind than its column's make the file a damaged one; no grid
  // keeps a row.
  void tablaFueraDeSuForma_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("clave");
    QTest::newRow("fuentes y proveedores intercambiadas") << "intercambio"
                                                          << "AdmActPar";
    QTest::newRow("hoja de proveedores copiada sobre las fuentes") << "proveedores sobre fuentes"
                                                                   << "AdmActPar";
    QTest::newRow("fuentes copiadas sobre una hoja de proveedores") << "fuentes sobre proveedores"
                                                                    << "AdmActPar";
    QTest::newRow("texto en una columna de números") << "clase"
                                                     << "AdmActMed";
  }
  void tablaFueraDeSuForma() {
    QFETCH(QString, caso);
    QFETCH(QString, clave);
    apoyo::OpcionesAct op;
    op.clave = clave;
    op.fecha = QDate(2026, 3, 1);
    op.filas = 120;
    op.departamento = QStringLiteral("4");
    const QString ruta = Escribir(op);
    const QList<int> fuentes = apoyo::PaginasDeTabla(ruta, "TblFinanciamiento");
    const QList<int> proveedores = apoyo::PaginasDeTabla(ruta, "TblProveedores");
    if (clave == QLatin1String("AdmActPar")) {
      QCOMPARE(fuentes.size(), 1);
      QVERIFY(proveedores.size() >= 3);
    }
    if (caso == "intercambio") QVERIFY(apoyo::IntercambiarPaginas(ruta, fuentes[0], proveedores[0]));
    if (caso == "proveedores sobre fuentes") QVERIFY(apoyo::CopiarPagina(ruta, proveedores.last(), fuentes[0]));
    if (caso == "fuentes sobre proveedores") QVERIFY(apoyo::CopiarPagina(ruta, fuentes[0], proveedores[1]));
    if (caso == "clase")
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblMedicamentos SET NivCod = 'uno' WHERE rowid = 40"));

    Vistas vistas;
    const ExamenActualizacion e = Examinar(clave, ruta, "01/03/2026", vistas);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::Danado));
    QVERIFY2(ConRazon(e.mensaje,
                      QStringLiteral("El archivo seleccionado esta dañado.\r(%1).").arg(QFileInfo(ruta).fileName())),
             qPrintable(e.mensaje));
    QVERIFY(e.error);
    for (const GrillaEsperada& ge : Contrato(clave)) QCOMPARE(vistas[ge.indice].Rows(), 1);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // A journal of unfinished changes, or a log holding committed ones, left
  // beside the user's file (a copy taken while another program wrote it):
  // reading the file would play the journal into it. The file is refused
  // unread as damaged, and it and its companion stay byte for byte.
  void cambiosPendientesAlLado_data() {
    QTest::addColumn<bool>("wal");
    QTest::newRow("diario") << false;
    QTest::newRow("registro") << true;
  }
  void cambiosPendientesAlLado() {
    QFETCH(bool, wal);
    const apoyo::OpcionesAct op = Medicamentos(300);
    const QString ruta = Escribir(op);
    QVERIFY(apoyo::DejarCambiosPendientes(ruta, "UPDATE TblMedicamentos SET MedNom = MedNom || ' CAMBIADO'", wal));
    const QString companero = ruta + (wal ? "-wal" : "-journal");
    const QByteArray archivo = apoyo::LeerArchivo(ruta);
    const QByteArray pendiente = apoyo::LeerArchivo(companero);
    Vistas vistas;
    const ExamenActualizacion e = Examinar(op.clave, ruta, "01/03/2026", vistas);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::Danado));
    QVERIFY2(ConRazon(e.mensaje, QStringLiteral("El archivo seleccionado esta dañado.\r(Medicamentos.act).")),
             qPrintable(e.mensaje));
    QVERIFY(e.mensaje.contains(QStringLiteral("Cópielo de nuevo desde su origen")));
    QCOMPARE(vistas[0].Rows(), 1);
    QCOMPARE(apoyo::LeerArchivo(ruta), archivo);
    QCOMPARE(apoyo::LeerArchivo(companero), pendiente);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // What passes: an empty main table (count 0), a second header row of the
  // country after another one (the kind comes from the first row), extra
  // tables and columns, a parameters file whose update table lacks ActFch
  // and whose date matches no local one.
  void aceptadosAlBorde() {
    {
      apoyo::OpcionesAct op;
      op.clave = QStringLiteral("AdmActDia");
      op.fecha = QDate(2026, 3, 1);
      op.filasPropias["TblDiagnosticos"] = {};
      Vistas vistas;
      const ExamenActualizacion e = Examinar(op.clave, Escribir(op), "01/03/2026", vistas);
      QCOMPARE(int(e.resultado), int(ResultadoExamen::Aceptado));
      QCOMPARE(e.filas, 0);
      QCOMPARE(vistas[0].Rows(), 1);
    }
    {
      apoyo::OpcionesAct op;
      op.clave = QStringLiteral("AdmActEqu");
      op.fecha = QDate(2026, 3, 1);
      op.filasPropias["TblActualizacion"] = {{"PER", 8, "Primera fila", "2026-03-01"},
                                             {"BOL", 1, "Segunda fila", "2020-01-01"}};
      const QString ruta = Escribir(op);
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "ALTER TABLE TblEquivalencias ADD COLUMN EquObs TEXT"));
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "CREATE TABLE TblOtra (Dato TEXT)"));
      Vistas vistas;
      const ExamenActualizacion e = Examinar(op.clave, ruta, "01/03/2026", vistas);
      QCOMPARE(int(e.resultado), int(ResultadoExamen::Aceptado));
      QCOMPARE(e.cabecera.nombre, QStringLiteral("Primera fila"));
      QCOMPARE(vistas[0].Cols(), 4);
      QCOMPARE(e.filas, vistas[0].Rows() - 1);
      QVERIFY(e.filas > 0);
    }
    {
      apoyo::OpcionesAct op;
      op.clave = QStringLiteral("AdmActPar");
      op.fecha = QDate(2019, 7, 15);
      const QString ruta = Escribir(op);
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "ALTER TABLE TblActualizaciones DROP COLUMN ActFch"));
      Vistas vistas;
      const ExamenActualizacion e = Examinar(op.clave, ruta, "01/01/2010", vistas);
      QCOMPARE(int(e.resultado), int(ResultadoExamen::Aceptado));
      QVERIFY(vistas[3].Rows() > 1);
      for (int f = 1; f < vistas[3].Rows(); ++f) QCOMPARE(vistas[3].TextMatrix(f, 2), QString());
    }
  }

  // The suppliers' department is bound as a value: an empty facility code
  // reads the suppliers of an empty department, and a quote in the code is
  // only a value.
  void proveedoresDelDepartamento_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("departamento");
    QTest::addColumn<int>("filas");
    QTest::newRow("departamento 4") << "40201"
                                    << "4" << 3;
    QTest::newRow("código vacío") << ""
                                  << "" << 3;
    QTest::newRow("comilla") << "'; DROP TABLE TblProveedores; --"
                             << "4" << 0;
  }
  void proveedoresDelDepartamento() {
    QFETCH(QString, codigo);
    QFETCH(QString, departamento);
    QFETCH(int, filas);
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActPar");
    op.filas = 3;
    op.departamento = departamento.isEmpty() ? QStringLiteral("4") : departamento;
    const QString ruta = Escribir(op);
    if (departamento.isEmpty()) {
      QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblProveedores SET DepCod = '' WHERE DepCod = '4'"));
    }
    CodigoEstablecimiento = codigo;
    Vistas vistas;
    const ExamenActualizacion e = Examinar(op.clave, ruta, QString(), vistas);
    QCOMPARE(int(e.resultado), int(ResultadoExamen::Aceptado));
    QCOMPARE(vistas[8].Rows() - 1, filas);
    // The file itself was not touched by the value.
    Vistas otra;
    CodigoEstablecimiento = QStringLiteral("9");
    QCOMPARE(int(Examinar(op.clave, ruta, QString(), otra).resultado), int(ResultadoExamen::Aceptado));
    QCOMPARE(otra[8].Rows() - 1, 2);
  }

  // Whatever the outcome, the shared connection is back on the live
  // database when the examination returns: closed as a unit of work ends,
  // or open on the live database while the main window keeps connections
  // open (maximised), never left on the file.
  void baseVivaTrasExaminar_data() {
    QTest::addColumn<int>("estadoPrincipal");
    QTest::addColumn<QString>("servidorAntes");
    QTest::addColumn<bool>("valido");
    QTest::newRow("normal, aceptado") << 0 << "Ninguna" << true;
    QTest::newRow("normal, rechazado") << 0 << "Ninguna" << false;
    QTest::newRow("maximizada, aceptado") << 2 << "Servidor Local" << true;
    QTest::newRow("maximizada, rechazado") << 2 << "Servidor Local" << false;
    QTest::newRow("maximizada tras cerrar, rechazado") << 2 << "Ninguna" << false;
  }
  void baseVivaTrasExaminar() {
    QFETCH(int, estadoPrincipal);
    QFETCH(QString, servidorAntes);
    QFETCH(bool, valido);
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActRed");
    op.fecha = QDate(2026, 3, 1);
    if (!valido) op.pais = QStringLiteral("ARG");
    const QString ruta = Escribir(op);

    FijarLectorEstadoVentana([estadoPrincipal] { return estadoPrincipal; });
    if (servidorAntes == QLatin1String("Servidor Local")) QVERIFY(AbrirBaseLocal());
    QCOMPARE(ServidorActual, servidorAntes);
    Vistas vistas;
    const ExamenActualizacion e = Examinar(op.clave, ruta, "01/03/2026", vistas);
    QCOMPARE(e.resultado == ResultadoExamen::Aceptado, valido);
    if (estadoPrincipal == 0) {
      QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
      QVERIFY(!ConexionActiva.isOpen());
    } else {
      QCOMPARE(ServidorActual, QStringLiteral("Servidor Local"));
      QVERIFY(ConexionActiva.isOpen());
      QCOMPARE(QFileInfo(ConexionActiva.databaseName()).canonicalFilePath(),
               QFileInfo(RutaBaseLocal()).canonicalFilePath());
    }
    FijarLectorEstadoVentana({});
  }

  // The header readers on their own.
  void cabecera() {
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActSup");
    op.fecha = QDate(2025, 12, 31);
    op.nombre = QStringLiteral("Supervisión 'Ñandú' 100 %");
    const QString ruta = Escribir(op);
    apoyo::AbrirElegido(ruta);
    QVERIFY(VerificarPaisActualizacion());
    const CabeceraActualizacion c = LeerCabeceraActualizacion();
    QVERIFY(c.hayFila);
    QCOMPARE(c.codigo, 10LL);
    QCOMPARE(c.nombre, op.nombre);
    QCOMPARE(c.fecha, QStringLiteral("31/12/2025"));
    QVERIFY(AbrirBaseLocal());
    // On a database without a header the country check answers false and
    // the header reader throws.
    QVERIFY(!VerificarPaisActualizacion());
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, LeerCabeceraActualizacion());
    CerrarConexion();
  }

  void fechasDelArchivo() {
    QCOMPARE(TextoFechaArchivo(QVariant()), QString());
    QCOMPARE(TextoFechaArchivo(QStringLiteral("2012-01-01")), QStringLiteral("01/01/2012"));
    QCOMPARE(TextoFechaArchivo(QStringLiteral("01/01/2012")), QStringLiteral("01/01/2012"));
    QCOMPARE(TextoFechaArchivo(QDate(2012, 9, 1)), QStringLiteral("01/09/2012"));
    QCOMPARE(TextoFechaArchivo(QStringLiteral("2012-01-01 08:15:00")), QStringLiteral("01/01/2012 08:15:00"));
    QVERIFY(!ArchivoConNivel("01/01/2012", "01/01/2012"));
    QVERIFY(ArchivoConNivel("02/01/2012", "01/01/2012"));
    QVERIFY(!ArchivoConNivel("31/12/2011", "01/01/2012"));
  }
};

REGISTRAR_PRUEBA(PruebaArchivoActualizacion);
#include "tst_archivo_actualizacion.moc"
