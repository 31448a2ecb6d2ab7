// The about window: its locked and loaded looks, the status list of the
// national updates (order and colours by the dates), its grid menu, its
// print, the negative-lot question after the maintenance, the central
// server's version check, and "&Cancelar" back to the locked look and out.

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoAcerca.h"
#include "apoyo/ApoyoMenus.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/ServidorMariaDB.h"
#include "catalogos/FrmAdmAce.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "plataforma/Aspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using prueba_ace::AbrirAcerca;

namespace {

void Actualizacion(int id, const QString& nombre, const QString& instalada, const QString& necesaria) {
  InsertarFila("TblActualizaciones", {{"ActId", id}, {"ActNom", nombre}, {"ActFch", instalada}, {"ActAct", necesaria}});
}

// A supply with a lot at −2 and another that can give it back.
void LibroConLoteNegativo() {
  InsertarFila(
      "TblSeleccion",
      {{"SelId", 4}, {"SelTip", 1}, {"SelCod", "M4"}, {"SelNom", "AMOXICILINA"}, {"SelCos", "1.00"}, {"SelAct", 1}});
  InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "A"}, {"LotVto", "2025-01-31"}, {"LotCos", "1"}, {"LotAct", 1}});
  InsertarFila("TblLotes", {{"LotId", 2}, {"LotNro", "B"}, {"LotVto", "2025-02-28"}, {"LotCos", "1"}, {"LotAct", 1}});
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 30},
                                 {"SelId", 4},
                                 {"FinId", 1},
                                 {"MovSal", 2},
                                 {"MovCos", "1"},
                                 {"MovVal", "0"},
                                 {"LotId", 1},
                                 {"MovFch", QDate::currentDate().toString("yyyy-MM-dd")}});
  InsertarFila("TblMovimiento", {{"MovId", 2},
                                 {"MvsId", 10},
                                 {"SelId", 4},
                                 {"FinId", 1},
                                 {"MovEnt", 6},
                                 {"MovCos", "1"},
                                 {"MovVal", "0"},
                                 {"LotId", 2},
                                 {"MovFch", QDate::currentDate().toString("yyyy-MM-dd")}});
}

}  // namespace

class PruebaFrmAdmAce : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa perfiles_;

  // The colour of each data row ('B' none, 'N' orange, 'R' red) and the
  // kinds in the order listed.
  static QString Colores(const Grilla& g) {
    QString colores;
    for (int f = 1; f < g.Rows(); ++f) {
      const ColorVb c = g.ColorFondoCelda(f, 1);
      colores += c == colores::Naranja ? QLatin1Char('N') : c == colores::Rojo ? QLatin1Char('R') : QLatin1Char('B');
    }
    return colores;
  }
  static QStringList Clases(const Grilla& g) {
    QStringList claves;
    for (int f = 1; f < g.Rows(); ++f) claves << g.TextMatrix(f, 0);
    return claves;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    plataforma::vistas::Limpiar();
    perfiles_.llamadas.clear();
    FijarVentanaPrincipal(&perfiles_);
    NivelRestriccion = 5;
    OpcionesEstablecimiento = {};
    QVERIFY(AbrirBaseLocal());
    ActualizarFilas("TblAdministrativos", {{"AdmVSi", "3.2.1"}}, "1 = 1");
  }
  void cleanup() {
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    OpcionesEstablecimiento = {};
    plataforma::respuestasMenu::Desactivar();
    plataforma::vistas::Limpiar();
    CerrarConexion();
    entorno_.Terminar();
  }

  void abreBloqueadaYSeLlenaConNuevo() {
    Actualizacion(6, "Actualización de Parámetros", "2024-03-01", "2024-03-01");
    QPointer<FrmAdmAce> v = AbrirAcerca();
    QCOMPARE(v->windowTitle(), QStringLiteral("Administración > Acerca del Sistema TALVO"));
    QCOMPARE(v->OpcionVentana, QStringLiteral("AdmAce"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtVer->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtVer), colores::SombraBoton);
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(!v->VfxAct->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->VfxLot->isVisible());

    v->CmdNuevo->click();
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtVer->text(), QStringLiteral("3.2.1"));
    QCOMPARE(v->TxtBas->text(), QStringLiteral("1"));
    QCOMPARE(v->TxtFch->text(), QStringLiteral("Martes 01 de Abril, 2025 (12:47)"));
    for (QLineEdit* caja : {v->TxtVer, v->TxtBas, v->TxtFch}) QCOMPARE(ColorFondo(caja), colores::Blanco);
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->VfxAct->isEnabled());
    QCOMPARE(v->VfxAct->Cols(), 5);
    QCOMPARE(v->VfxAct->ColWidth(0), 0);
    QCOMPARE(v->VfxAct->ColWidth(1), 12450);
    QCOMPARE(v->VfxAct->TextMatrix(1, 2), QStringLiteral("01/03/2024"));
    // The first row is bold black.
    QVERIFY(v->VfxAct->NegritaCelda(1, 1));
    QCOMPARE(v->VfxLot->Cols(), 17);
    delete v;
  }

  // White when up to date, orange for parameters older than another update,
  // red when the installed update is not the one needed (over orange).
  void coloresDelEstado_data() {
    QTest::addColumn<QStringList>("filas");  // "ActId|installed|needed"
    QTest::addColumn<QStringList>("orden");
    QTest::addColumn<QString>("colores");
    QTest::newRow("al día") << QStringList{"6|2024-03-01|2024-03-01", "1|2024-03-01|2024-03-01"}
                            << QStringList{"6", "1"} << "BB";
    QTest::newRow("otra posterior") << QStringList{"1|2024-03-02|2024-03-02", "6|2024-03-01|2024-03-01"}
                                    << QStringList{"6", "1"} << "NB";
    QTest::newRow("pendiente") << QStringList{"6|2024-03-01|2024-03-01", "2|2024-03-01|2024-04-01"}
                               << QStringList{"6", "2"} << "BR";
    QTest::newRow("rojo sobre naranja") << QStringList{"6|2024-03-01|2024-04-01", "1|2024-03-02|2024-03-02"}
                                        << QStringList{"6", "1"} << "RB";
    // 5 January is earlier than 4 February, whatever their texts.
    QTest::newRow("fechas como fechas") << QStringList{"6|2024-01-05|2024-01-05", "9|2024-02-04|2024-02-04"}
                                        << QStringList{"6", "9"} << "NB";
    QTest::newRow("iguales por clase") << QStringList{"9|2024-01-05|2024-01-05", "3|2024-01-05|2024-01-05",
                                                      "6|2024-01-05|2024-01-05", "7|2024-06-01|2024-06-01"}
                                       << QStringList{"6", "7", "3", "9"} << "NBBB";
    QTest::newRow("sin parámetros") << QStringList{"1|2024-01-05|2024-01-05", "2|2024-01-04|2024-01-05"}
                                    << QStringList{"1", "2"} << "BR";
  }
  void coloresDelEstado() {
    QFETCH(QStringList, filas);
    QFETCH(QStringList, orden);
    QFETCH(QString, colores);
    for (const QString& f : filas) {
      const QStringList p = f.split('|');
      Actualizacion(p[0].toInt(), "Actualización " + p[0], p[1], p[2]);
    }
    QPointer<FrmAdmAce> v = AbrirAcerca();
    v->CmdNuevo->click();
    QCOMPARE(Clases(*v->VfxAct), orden);
    QCOMPARE(Colores(*v->VfxAct), colores);
    delete v;
  }

  // The grid menu shows the counts (the hidden columns count) and the legend.
  void menuDeLaLista() {
    Actualizacion(6, "Actualización de Parámetros", "2024-03-01", "2024-03-01");
    Actualizacion(1, "Actualización de Medicamentos", "2024-03-01", "2024-03-01");
    QPointer<FrmAdmAce> v = AbrirAcerca();
    v->CmdNuevo->click();
    plataforma::respuestasMenu::Activar();
    plataforma::respuestasMenu::Descartar();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(20, 20), v->VfxAct->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(v->VfxAct->viewport(), &evento);
    const auto menus = plataforma::respuestasMenu::Mostrados();
    QCOMPARE(menus.size(), 1);
    const QString contenido = menus[0].contenido.join('\n');
    QVERIFY2(contenido.contains("Número de Filas: 2"), qPrintable(contenido));
    QVERIFY2(contenido.contains("Número de Columnas: 4"), qPrintable(contenido));
    for (const char* leyenda : {"Blanco: (Actualizado)", "Naranja: (Falta Actualizar)", "Rojo: (Urgente Actualizar)"})
      QVERIFY2(contenido.contains(QString::fromUtf8(leyenda)), qPrintable(contenido));
    delete v;
  }

  // The printed sheet: versions in C6 and E6, the publication text in D8,
  // one row per update from row 13 with its name in B and its installed
  // date in E; the needed date is not printed.
  void imprimeLaLista() {
    Actualizacion(6, "Actualización de Parámetros", "2024-03-01", "2024-03-01");
    Actualizacion(1, "Actualización de Medicamentos", "2024-05-02", "2024-06-01");
    Actualizacion(9, "Actualización de Diagnósticos", "2024-02-10", "2024-02-10");
    // The facility the export's header loads.
    prueba::PrepararEstablecimiento();
    QPointer<FrmAdmAce> v = AbrirAcerca();
    v->CmdNuevo->click();
    v->CmdImprimir->click();

    QCOMPARE(TextosReporte[0], QStringLiteral("3.2.1"));
    QCOMPARE(plataforma::vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(escritos[0].contains("AdmAce_"));
    const auto libro = prueba::LeerXlsx(escritos[0]);
    QVERIFY(libro.valido);
    QCOMPARE(libro.nombreHoja, QStringLiteral("TALVO"));
    QCOMPARE(libro.Celda(6, 3), QStringLiteral("3.2.1"));
    QCOMPARE(libro.Celda(6, 5), QStringLiteral("1"));
    QCOMPARE(libro.Celda(8, 4), QStringLiteral("Martes 01 de Abril, 2025 (12:47)"));
    QCOMPARE(libro.Fila(13, 5), (QStringList{"", "Actualización de Parámetros", "", "", "01/03/2024"}));
    QCOMPARE(libro.Fila(14, 5), (QStringList{"", "Actualización de Medicamentos", "", "", "02/05/2024"}));
    QCOMPARE(libro.Fila(15, 5), (QStringList{"", "Actualización de Diagnósticos", "", "", "10/02/2024"}));
    QVERIFY(!libro.celdas.values().contains("01/06/2024"));
    // The footer moved down with the rows.
    QCOMPARE(libro.Celda(17, 2), QStringLiteral("Fin del reporte."));
    QVERIFY(libro.protegida);
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    delete v;
  }

  void listaVaciaNoSeImprime() {
    QPointer<FrmAdmAce> v = AbrirAcerca();
    v->CmdNuevo->click();
    QCOMPARE(v->VfxAct->Rows(), 1);
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    delete v;
  }

  // The first "&Cancelar" goes back to the locked look; the second closes
  // the window and applies the stage's profile (the set-up profile while no
  // stage is recorded).
  void cancelarDosVeces_data() {
    QTest::addColumn<bool>("conEtapa");
    QTest::addColumn<QStringList>("perfiles");
    QTest::newRow("etapa 3") << true << QStringList{"Tercera"};
    QTest::newRow("sin etapas") << false << QStringList{};
  }
  void cancelarDosVeces() {
    QFETCH(bool, conEtapa);
    QFETCH(QStringList, perfiles);
    Actualizacion(6, "Actualización de Parámetros", "2024-03-01", "2024-03-01");
    if (conEtapa) InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 3}, {"RstFch", "2024-01-01"}});
    NivelRestriccion = 3;
    QPointer<FrmAdmAce> v = AbrirAcerca();
    v->CmdNuevo->click();
    v->CmdCancelar->click();
    QVERIFY(v);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtVer->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtBas), colores::SombraBoton);
    QCOMPARE(v->VfxAct->Rows(), 0);
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(perfiles_.llamadas.isEmpty());

    v->CmdCancelar->click();
    QTRY_VERIFY(v.isNull());
    QCOMPARE(perfiles_.llamadas, perfiles);
  }

  // After the maintenance the user is asked about the negative lots, except
  // at stage 8 (the year closed); No changes nothing.
  void preguntaPorLotesNegativos_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("etapa 5") << 5 << true;
    QTest::newRow("etapa 8") << 8 << false;
  }
  void preguntaPorLotesNegativos() {
    QFETCH(int, etapa);
    QFETCH(bool, pregunta);
    LibroConLoteNegativo();
    NivelRestriccion = etapa;
    QPointer<FrmAdmAce> v = AbrirAcerca();
    if (pregunta) respuestas::No();
    v->CmdNuevo->click();
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), pregunta ? 1 : 0);
    if (pregunta) {
      QCOMPARE(mostrados[0].texto, QStringLiteral("¡Hay (1) lotes con saldos negativos!\r\r¿Desea que el sistema "
                                                  "TALVO corrija estos lotes mediante ajustes positivos y negativos?"));
      QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Advertencia);
      QCOMPARE(v->VfxLot->Rows(), 2);
    }
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMovimiento").toInt(), 2);
    CerrarConexion();
    delete v;
  }

  // Yes runs the correction; the list is emptied by the next run.
  void siCorrigeLosLotes() {
    LibroConLoteNegativo();
    NivelRestriccion = 5;
    QPointer<FrmAdmAce> v = AbrirAcerca();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QVERIFY(respuestas::Mostrados()[1].texto.startsWith("La corección se realizó correctamente."));
    QCOMPARE(v->VfxLot->TextMatrix(1, 4), QStringLiteral("OK"));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId IN (28, 44)").toInt(), 2);
    CerrarConexion();
    // The next run finds nothing to ask about.
    v->CmdCancelar->click();
    v->CmdNuevo->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(v->VfxLot->Rows(), 1);
    delete v;
  }

  // With the central server in use its version is checked: an unreachable
  // server asks to retry, No goes on; with the setting off nothing is asked.
  void servidorCentral_data() {
    QTest::addColumn<int>("enUso");
    QTest::newRow("en uso") << 1;
    QTest::newRow("apagado") << 0;
  }
  void servidorCentral() {
    QFETCH(int, enUso);
    plataforma::GuardarAjuste("ServidorCentral/Servidor", "127.0.0.1");
    plataforma::GuardarAjuste("ServidorCentral/Puerto", apoyo::ServidorMariaDB::PuertoLibre());
    OpcionesEstablecimiento[5] = enUso;
    QPointer<FrmAdmAce> v = AbrirAcerca();
    if (enUso) respuestas::No();
    v->CmdNuevo->click();
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), enUso);
    if (enUso) {
      QCOMPARE(mostrados[0].titulo, QStringLiteral("TALVO-ES"));
      QVERIFY(mostrados[0].texto.startsWith("Hubo un problema al conectarse al Servidor Central"));
    }
    QVERIFY(!v->VentanaBloqueada);
    delete v;
  }

  // A right click on the background pops the status menu.
  void menuDeEstadoEnElFondo() {
    QPointer<FrmAdmAce> v = AbrirAcerca();
    apoyo::VerificarMenuEstado(v, QPoint(900, 20));
    delete v;
  }

  // The menu item and F11 reach the window by its key.
  void registradaPorSuClave() {
    OlvidarVentanas();
    RegistrarVentanasSistema();
    CerrarConexion();
    OpcionActual = QStringLiteral("AdmAce");
    QPointer<QWidget> v = AbrirVentana(QStringLiteral("AdmAce"));
    QVERIFY(qobject_cast<FrmAdmAce*>(v.data()));
    delete v;
    OlvidarVentanas();
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmAce);
#include "tst_frm_adm_ace.moc"
