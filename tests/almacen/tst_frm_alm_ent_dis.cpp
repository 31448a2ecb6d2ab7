// A receipt loaded from a distribution file, as a person loads it: "&Nuevo"
// of the receipt, "Archivo de Distribución", the file chosen in the dialog;
// the file refused with its message when it is not a distribution file, is
// damaged, is meant for another facility (letter case counts) or holds a
// cell that is not of its type; otherwise the header filled from it, the
// lines matched to the selection (national supplies by code, the others by
// name, form and concentration), those that match nothing dropped, the
// valuation marks set, and the receipt left in editing, to be completed and
// saved as a typed one, whose save checks every loaded line again.
//
// The files are written by the generator of the generar_dis tool
// (tests/apoyo/GeneradorDis.h) and read whole through the window.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "almacen/ArchivoDistribucion.h"
#include "almacen/VentanaAlmacen.h"
#include "almacen/VentanasAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/GeneradorDis.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::LineaDis;

namespace {

const QDate kHoy = QDate::currentDate();
const QString kEstablecimiento = QStringLiteral("20101A");
const QString kTitulo = QStringLiteral("Almacenamiento > Entradas (Archivo de Distribución)");
constexpr ColorVb kAzul = 0xC07000;
const QString kAvisoDescartadas = QStringLiteral(
    "Si guarda la entrada, se guardará sin estas líneas. Si el establecimiento las recibió, agregue los "
    "suministros a la selección y cargue el archivo nuevamente.");

// The facility 20101A (with the department and responsible person its data
// are read with), a programme, and three selected supplies: M0001 valued at
// 2.50, I0002 not valued, and the off-list OM1 (no longer selected) valued at
// 1.00.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql("UPDATE TblAdministrativos SET AdmCod = ?, ResId = 1", {kEstablecimiento});
  InsertarFila("TblResponsables", {{"ResId", 1}, {"ResNom", "LUIS"}, {"ResApe", "PAZ"}, {"ResApm", "ORE"}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 10}, {"MvsTip", "ENTRADA"}, {"ClaNro", 1}});
  InsertarFila("TblProveedores",
               {{"ProId", 4}, {"ProNom", "DROGUERIA SUR"}, {"ProSts", 1}, {"ProAct", 1}, {"ProTip", 1}});
  InsertarFila(
      "TblRepresentantes",
      {{"RepId", 5}, {"RepNom", "ANA"}, {"RepApe", "ROJAS"}, {"RepApm", "VACA"}, {"RepSts", 1}, {"RepAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "2.50"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 2},
                                {"SelCod", "I0002"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "5 ml"},
                                {"SelCos", "0"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 3},
                                {"SelTip", 5},
                                {"SelCod", "OI1"},
                                {"SelNom", "GASA"},
                                {"SelFof", "PAQUETE"},
                                {"SelCon", "10 x 10 cm"},
                                {"SelCos", "1.00"},
                                {"SelAct", 0}});
  CerrarConexion();
}

using apoyo::Textos;

// A file of the facility from the supplying store, with the lines given.
apoyo::OpcionesDis Archivo(const QList<LineaDis>& lineas) {
  apoyo::OpcionesDis op;
  op.destino = kEstablecimiento;
  op.lineas = lineas;
  return op;
}

}  // namespace

class PruebaFrmAlmEntDis : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<VentanaAlmacen> ventana_;

  VentanaAlmacen* Abrir() { return ventana_ = apoyo::AbrirPorClave<VentanaAlmacen>(QStringLiteral("AlmEnt")); }

  QString Escribir(const apoyo::OpcionesDis& op, const QString& nombre = QStringLiteral("entrega.dis")) {
    const QString ruta = entorno_.Ruta(nombre);
    QString error;
    if (!apoyo::EscribirArchivoDistribucion(ruta, op, &error)) qWarning() << error;
    return ruta;
  }

  // "&Nuevo", "Archivo de Distribución" and the file chosen.
  static void Cargar(VentanaAlmacen* v, const QString& ruta) {
    respuestasMenu::Elegir("MnuEntArc");
    respuestas::EncolarArchivo(ruta);
    OpcionActual = "Mdi";
    v->CmdNuevo->click();
  }

  // The supplier and representative, then "&Aceptar" with both questions
  // answered yes and the saved message.
  static void Guardar(VentanaAlmacen* v) {
    OpcionActual = v->OpcionVentana;
    dynamic_cast<ReceptorProveedor*>(v)->CargarProveedor(4, "DROGUERIA SUR", 1);
    v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
    v->CmdAceptar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    GestionActual = kHoy.year();
    UsuarioActual = 3;
    NivelRestriccion = 11;
    CodigoEstablecimiento.clear();
    OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 0;
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // A file of seven lines: two lots of M0001 (at the valued cost, and one
  // cent above it), I0002 above its cost of 0, the off-list gauze by its
  // name under the file's own code, and three lines that match nothing (an
  // unknown code, a national line whose name is in the selection but whose
  // code is not, a kind outside 1 to 6). The receipt is in editing with the
  // file's header; saved, the ledger holds the four lines and the valued
  // costs rise; the file is left as it was.
  void cargaYGuarda() {
    apoyo::OpcionesDis op = Archivo({
        LineaDis("M0001", "L-1", 10, "2.50"),
        LineaDis("X9999", "L-9", 3, "1.00"),
        LineaDis("M0001", "L-2", 5, "2.51"),
        LineaDis("ZZ01", "L-8", 2, "1.00", 1, "PARACETAMOL", "TABLETA", "500 mg"),
        LineaDis("I0002", "L-3", 4, "0.75", 2),
        LineaDis("OM-77", "L-4", 6, "1.00", 5, "GASA", "PAQUETE", "10 x 10 cm"),
        LineaDis("M0001", "L-7", 1, "9.00", 7),
    });
    op.documento = 4501;
    op.fuente = 2;
    op.programa = 7;
    op.observacion = QStringLiteral("ENTREGA TRIMESTRAL");
    op.lineas[4].generico = QStringLiteral("S");
    const QString ruta = Escribir(op);
    const QByteArray antes = apoyo::LeerArchivo(ruta);

    VentanaAlmacen* v = Abrir();
    respuestas::Aceptar();
    Cargar(v, ruta);
    // The three lines left out are named, in the file's order, with why.
    QCOMPARE(Textos(),
             QStringList{"3 líneas del archivo de distribución no se cargaron en la entrada:\r"
                         "\r- Código X9999, SUMINISTRO X9999, TABLETA, 1 mg, cantidad 3: su código no está en la "
                         "selección del establecimiento."
                         "\r- Código ZZ01, PARACETAMOL, TABLETA, 500 mg, cantidad 2: su código no está en la "
                         "selección del establecimiento."
                         "\r- Código M0001, SUMINISTRO M0001, TABLETA, 1 mg, cantidad 1: su tipo de suministro (7) "
                         "no es válido."
                         "\r\r" +
                         kAvisoDescartadas});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Advertencia);
    respuestas::Limpiar();
    QCOMPARE(CodigoEstablecimiento, kEstablecimiento);
    QCOMPARE(v->windowTitle(), kTitulo);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtDoc->text(), QString("4501"));
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QCOMPARE(v->CboFin->currentText(), QString("P"));
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentData().toInt(), 7);
    QCOMPARE(v->DtpFch->date(), kHoy);
    QCOMPARE(v->TxtObs->text(), QString("ENTREGA TRIMESTRAL"));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 0), (QStringList{"1", "1", "2", "3"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 1), (QStringList{"M0001", "M0001", "I0002", "OI1"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 2), (QStringList{"PARACETAMOL, TABLETA, 500 mg", "PARACETAMOL, TABLETA, 500 mg",
                                                     "JERINGA, UNIDAD, 5 ml", "GASA, PAQUETE, 10 x 10 cm"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 4), (QStringList{"SI", "SI", "NO", "SI"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 6).first(), EscribirFechaTexto(kHoy.addYears(2)));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 9), (QStringList{"25.00", "12.55", "3.00", "6.00"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 10), (QStringList{"0", "1", "1", "0"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 11), (QStringList{"2.50", "2.51", "0.75", "1.00"}));
    QCOMPARE(v->Vfx->ColorFondoCelda(1, 3), ColorVb(0));
    QCOMPARE(v->Vfx->ColorFondoCelda(2, 3), kAzul);
    QCOMPARE(v->TxtTot->text(), QString("46.55"));
    QVERIFY(v->CmdAceptar->isEnabled() && v->CmdSuministro->isEnabled() && v->CmdProveedor->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled() && !v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Blanco);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdProveedor));

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Guardar(v);
    QCOMPARE(Textos().size(), 3);
    QCOMPARE(Textos().last(), QString("La entrada Nº Doc: 4501 se guardó correctamente."));
    QCOMPARE(apoyo::FilaBase("SELECT EntDoc, ProId FROM TblEntradas WHERE EntId = 1"), (QVariantList{"4501", 4}));
    QCOMPARE(apoyo::FilaBase("SELECT MIN(FinId), MAX(FinId), MIN(PrgId), MAX(PrgId) FROM TblMovimiento"),
             (QVariantList{2, 2, 7, 7}));
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelId || ':' || MovEnt || ':' || MovCos, ',') FROM "
                              "(SELECT * FROM TblMovimiento ORDER BY MovId)")
                 .toString(),
             QString("1:10:2.50,1:5:2.51,2:4:0.75,3:6:1.00"));
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelCos, ',') FROM (SELECT SelCos FROM TblSeleccion WHERE SelId > 0 "
                              "ORDER BY SelId)")
                 .toString(),
             QString("2.51,0.75,1.00"));
    QCOMPARE(apoyo::ValorBase("SELECT LotGen FROM TblLotes WHERE LotNro = 'L-3'").toInt(), 0);
    QCOMPARE(apoyo::LeerArchivo(ruta), antes);
  }

  // The warning names at most fifteen lines and counts the rest; one line
  // is spoken of in the singular.
  void mensajeLineasDescartadas_data() {
    QTest::addColumn<int>("descartadas");
    QTest::addColumn<int>("nombradas");
    QTest::addColumn<QString>("comienzo");
    QTest::addColumn<QString>("final");
    const QString varias = "\r\r" + kAvisoDescartadas;
    QTest::newRow("una") << 1 << 1 << "Una línea del archivo de distribución no se cargó en la entrada:"
                         << "\r\rSi guarda la entrada, se guardará sin esta línea. Si el establecimiento la "
                            "recibió, agregue el suministro a la selección y cargue el archivo nuevamente.";
    QTest::newRow("quince") << 15 << 15 << "15 líneas del archivo de distribución no se cargaron en la entrada:"
                            << "C15, N15, cantidad 15: motivo." + varias;
    QTest::newRow("dieciséis") << 16 << 15 << "16 líneas del archivo de distribución no se cargaron en la entrada:"
                               << "C15, N15, cantidad 15: motivo.\r... y una línea más." + varias;
    QTest::newRow("veinte") << 20 << 15 << "20 líneas del archivo de distribución no se cargaron en la entrada:"
                            << "C15, N15, cantidad 15: motivo.\r... y 5 líneas más." + varias;
  }
  void mensajeLineasDescartadas() {
    QFETCH(int, descartadas);
    QFETCH(int, nombradas);
    QFETCH(QString, comienzo);
    QFETCH(QString, final);
    QList<LineaDescartada> lineas;
    for (int i = 1; i <= descartadas; ++i) {
      const QString n = QString::number(i);
      lineas << LineaDescartada{"C" + n, "N" + n, n, "motivo"};
    }
    const QString texto = MensajeLineasDescartadas(lineas);
    QVERIFY2(texto.startsWith(comienzo), qPrintable(texto));
    QVERIFY2(texto.endsWith(final), qPrintable(texto));
    QCOMPARE(texto.count("\r- Código "), nombradas);
  }

  // Refused files: the box and its text; the window stays locked with
  // "&Aceptar" disabled and no line, the caption of the file road; nothing
  // is written anywhere.
  void rechazado_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("advertencia");
    const QString noValido = "El archivo no es valido o esta dañado.\r(entrega.dis).";
    const QString danado = "El archivo de distribución esta dañado.\r(entrega.dis).";
    const QString otro = "El archivo de distribución no esta destinado a este establecimieto de salud.\r(entrega.dis).";
    // A value that is not of its column's kind: the entry's text, then
    // which column of which table holds it.
    const auto celda = [&noValido](const char* tabla, const char* columna, const char* clase) {
      return noValido + QString("\r\rEl archivo entrega.dis no es válido: la columna %1 de la tabla %2 tiene un "
                                "valor que no es %3.")
                            .arg(columna, tabla, clase);
    };
    QTest::newRow("no es una base de datos") << "basura" << noValido << false;
    // Of a file never read, only why.
    QTest::newRow("no existe") << "inexistente" << "El archivo entrega.dis no existe." << false;
    QTest::newRow("sin tabla de cabecera") << "sinCabeceraTabla" << noValido << false;
    QTest::newRow("sin tabla de entradas") << "sinEntradas" << noValido << false;
    QTest::newRow("diario pendiente al lado") << "diario" << noValido << false;
    QTest::newRow("cabecera sin fila") << "sinFila" << danado << false;
    QTest::newRow("documento 0") << "documentoCero" << danado << false;
    QTest::newRow("otro establecimiento") << "otroDestino" << otro << true;
    QTest::newRow("destino en minúsculas") << "minusculas" << otro << true;
    QTest::newRow("documento ilegible") << "documentoTexto" << celda("TblDistribucion", "DisDoc", "un número")
                                        << false;
    QTest::newRow("fecha de cabecera ilegible")
        << "fechaCabecera" << celda("TblDistribucion", "DisFch", "una fecha") << false;
    QTest::newRow("cantidad ilegible") << "cantidadTexto" << celda("TblEntrada", "EntCan", "un número") << false;
    QTest::newRow("cantidad 1e999") << "cantidadInfinita" << celda("TblEntrada", "EntCan", "un número") << false;
    QTest::newRow("cantidad NaN") << "cantidadNaN" << celda("TblEntrada", "EntCan", "un número") << false;
    QTest::newRow("cantidad en cifras anchas")
        << "cantidadAncha" << celda("TblEntrada", "EntCan", "un número") << false;
    QTest::newRow("costo con coma") << "costoComa" << celda("TblEntrada", "EntCos", "un número") << false;
    QTest::newRow("costo 1e999") << "costoInfinito" << celda("TblEntrada", "EntCos", "un número") << false;
    QTest::newRow("vencimiento ilegible")
        << "vencimientoMalo" << celda("TblEntrada", "EntVto", "una fecha") << false;
    QTest::newRow("lote vacío (Null)") << "loteNulo" << celda("TblEntrada", "EntLot", "un texto") << false;
    QTest::newRow("tipo fraccionario") << "tipoFraccion" << celda("TblEntrada", "SelTip", "un número entero")
                                       << false;
    QTest::newRow("archivo Jet de otra clase") << "jet" << noValido << false;
  }
  void rechazado() {
    QFETCH(QString, caso);
    QFETCH(QString, texto);
    QFETCH(bool, advertencia);
    apoyo::OpcionesDis op = Archivo({LineaDis("M0001", "L-1", 10, "2.50")});
    const QString ruta = entorno_.Ruta("entrega.dis");
    if (caso == "sinFila") op.conCabecera = false;
    if (caso == "documentoCero") op.documento = 0;
    if (caso == "otroDestino") op.destino = "20102A";
    if (caso == "minusculas") op.destino = "20101a";
    if (caso == "documentoTexto") op.documento = "45O1";
    if (caso == "fechaCabecera") op.fecha = "15/13/2026";
    if (caso == "cantidadTexto") op.lineas[0].cantidad = "diez";
    if (caso == "cantidadInfinita") op.lineas[0].cantidad = "1e999";
    if (caso == "cantidadNaN") op.lineas[0].cantidad = "NaN";
    if (caso == "cantidadAncha") op.lineas[0].cantidad = "１２";
    if (caso == "costoComa") op.lineas[0].costo = "2,50";
    if (caso == "costoInfinito") op.lineas[0].costo = "1e999";
    if (caso == "vencimientoMalo") op.lineas[0].vencimiento = "2027-02-30";
    if (caso == "loteNulo") op.lineas[0].lote = QVariant();
    if (caso == "tipoFraccion") op.lineas[0].tipo = 1.5;
    if (caso == "sinEntradas") op.conEntradas = false;
    if (caso == "jet") {
      QVERIFY(QFile::copy(apoyo::CarpetaFixturesJet() + "/V2000-test.mdb", ruta));
    } else if (caso == "basura") {
      apoyo::EscribirArchivo(ruta, QByteArray("esto no es una base de datos").repeated(200));
    } else if (caso != "inexistente") {
      Escribir(op);
    }
    if (caso == "sinCabeceraTabla") {
      QString error;
      QVERIFY(apoyo::EjecutarEnArchivoDis(ruta, "DROP TABLE TblDistribucion", &error));
    }
    if (caso == "diario") apoyo::EscribirArchivo(ruta + "-journal", QByteArray(512, '\0'));
    const QByteArray antes = apoyo::LeerArchivo(ruta);

    VentanaAlmacen* v = Abrir();
    respuestas::Aceptar();
    Cargar(v, ruta);
    // A file the gate of outside files refuses: the entry's text, then why.
    const QStringList textos = Textos();
    QCOMPARE(textos.size(), 1);
    if (QStringList{"basura", "sinCabeceraTabla", "sinEntradas", "diario", "jet"}.contains(caso)) {
      QVERIFY2(textos[0].startsWith(texto + "\r\rEl archivo entrega.dis "), qPrintable(textos[0]));
    } else {
      QCOMPARE(textos[0], texto);
    }
    QCOMPARE(respuestas::Mostrados().first().icono,
             advertencia ? plataforma::IconoCuadro::Advertencia : plataforma::IconoCuadro::Critico);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->Vfx->Rows() <= 1);
    QCOMPARE(v->windowTitle(), kTitulo);
    QCOMPARE(apoyo::LeerArchivo(ruta), antes);
    QCOMPARE(ContarBase("TblEntradas"), 0);
    QCOMPARE(ContarBase("TblMovimiento"), 0);
  }

  // An empty line table says so and leaves a receipt without lines in
  // editing; a file whose lines all match nothing does the same, naming the
  // lines it left out.
  void sinLineas_data() {
    QTest::addColumn<bool>("vacia");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("tabla vacía") << true << QStringList{"Noy hay suministros registrados."};
    QTest::newRow("nada coincide")
        << false
        << QStringList{
               "2 líneas del archivo de distribución no se cargaron en la entrada:\r"
               "\r- Código X1, SUMINISTRO X1, TABLETA, 1 mg, cantidad 1: su código no está en la "
               "selección del establecimiento."
               "\r- Código OX, NADA, TABLETA, 1 mg, cantidad 2: su nombre, forma farmacéutica y "
               "concentración no están en la selección del establecimiento."
               "\r\r" +
               kAvisoDescartadas};
  }
  void sinLineas() {
    QFETCH(bool, vacia);
    QFETCH(QStringList, textos);
    apoyo::OpcionesDis op = Archivo({});
    if (!vacia) op.lineas = {LineaDis("X1", "L-1", 1, "1.00"), LineaDis("OX", "L-2", 2, "1.00", 4, "NADA")};
    respuestas::Aceptar();
    VentanaAlmacen* v = Abrir();
    Cargar(v, Escribir(op));
    QCOMPARE(Textos(), textos);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->Vfx->Rows(), 1);
    QCOMPARE(v->Vfx->Cols(), 16);
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QCOMPARE(v->CboFin->currentText(), QString("S"));
    QVERIFY(!v->CboPrg->isEnabled());
    QVERIFY(v->TxtObs->text().isEmpty());

    // Saving it asks for lines.
    respuestas::Limpiar();
    respuestas::Aceptar();
    Guardar(v);
    QCOMPARE(Textos(), QStringList{"No hay suministros registrados."});
  }

  // A line the file may hold but the ledger may not is loaded, then named
  // and refused at the save: nothing is written.
  void lineaMalaAlGuardar_data() {
    QTest::addColumn<QVariant>("cantidad");
    QTest::addColumn<QString>("costo");
    QTest::addColumn<QString>("lote");
    QTest::addColumn<int>("diasVencimiento");
    QTest::addColumn<QString>("texto");
    const QString fila = "La fila 1 del documento ";
    QTest::newRow("cantidad 0") << QVariant(0) << "2.50"
                                << "L-1" << 700
                                << fila + "tiene la cantidad \"0\", que no es un número entero mayor que cero.";
    QTest::newRow("cantidad negativa") << QVariant(-3) << "2.50"
                                       << "L-1" << 700
                                       << fila + "tiene la cantidad \"-3\", que no es un número entero mayor que cero.";
    QTest::newRow("cantidad fraccionaria") << QVariant(2.5) << "2.50"
                                           << "L-1" << 700
                                           << fila +
                                                  "tiene la cantidad \"2.5\", que no es un número entero mayor "
                                                  "que cero.";
    QTest::newRow("costo negativo") << QVariant(4) << "-1.00"
                                    << "L-1" << 700 << fila + "tiene un costo unitario incorrecto (-1.00).";
    QTest::newRow("lote vacío") << QVariant(4) << "2.50"
                                << "" << 700 << fila + "no tiene el Nº de lote.";
    QTest::newRow("vencido") << QVariant(4) << "2.50"
                             << "L-1" << -1
                             << fila + "tiene una fecha de vencimiento expirada o incorrecta (" +
                                    EscribirFechaTexto(kHoy.addDays(-1)) + ").";
  }
  void lineaMalaAlGuardar() {
    QFETCH(QVariant, cantidad);
    QFETCH(QString, costo);
    QFETCH(QString, lote);
    QFETCH(int, diasVencimiento);
    QFETCH(QString, texto);
    LineaDis linea("M0001", lote, cantidad, costo);
    linea.vencimiento = kHoy.addDays(diasVencimiento);
    VentanaAlmacen* v = Abrir();
    Cargar(v, Escribir(Archivo({linea})));
    QVERIFY2(Textos().isEmpty(), qPrintable(Textos().join('\n')));
    QCOMPARE(v->Vfx->Rows(), 2);

    respuestas::Aceptar();
    Guardar(v);
    QCOMPARE(Textos(), QStringList{texto});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ContarBase("TblEntradas"), 0);
    QCOMPARE(ContarBase("TblMovimiento"), 0);
    QCOMPARE(apoyo::ValorBase("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), QString("2.50"));
  }

  // A source or programme that no combo item has leaves the combo without
  // a choice, and the save asks for it; a source other than P takes no
  // programme. Two lines of the same supply and lot are both loaded.
  void cabeceraSinEleccion_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("textoFuente");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("fuente desconocida") << 9 << 0 << ""
                                        << "Seleccionar la fuente de reposición.";
    QTest::newRow("programa desconocido") << 2 << 99 << "P"
                                          << "Seleccionar el programa de salud.";
  }
  void cabeceraSinEleccion() {
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QString, textoFuente);
    QFETCH(QString, aviso);
    apoyo::OpcionesDis op = Archivo({LineaDis("M0001", "L-1", 10, "2.50"), LineaDis("M0001", "L-1", 10, "2.50")});
    op.fuente = fuente;
    op.programa = programa;
    VentanaAlmacen* v = Abrir();
    Cargar(v, Escribir(op));
    QCOMPARE(v->Vfx->Rows(), 3);
    QCOMPARE(v->CboFin->currentText(), textoFuente);
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    respuestas::Aceptar();
    Guardar(v);
    QCOMPARE(Textos(), QStringList{aviso});
    QCOMPARE(ContarBase("TblEntradas"), 0);
  }

  // Source S with a programme in the file: the programme is not chosen.
  void fuenteSinPrograma() {
    apoyo::OpcionesDis op = Archivo({LineaDis("M0001", "L-1", 10, "2.50")});
    op.programa = 7;
    VentanaAlmacen* v = Abrir();
    Cargar(v, Escribir(op));
    QCOMPARE(v->CboFin->currentText(), QString("S"));
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QVERIFY(!v->CboPrg->isEnabled());
  }

  // A cancelled dialog changes nothing but the caption.
  void dialogoCancelado() {
    VentanaAlmacen* v = Abrir();
    Cargar(v, QString());
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(v->windowTitle(), kTitulo);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlmEntDis);
#include "tst_frm_alm_ent_dis.moc"
