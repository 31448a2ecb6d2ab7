// The list of external records as the patients and diagnoses lists open it
// from their "&Registrar" menu: the user picks an imported patient, a
// diagnosis of the national list or a diagnosis left without a source, says
// Yes, and the record is written into the facility's own tables and shown
// alone in the list that opened it. Duplicates are refused, an inactive
// diagnosis is reactivated after a question, a missing or damaged import
// store gives an empty list with a message, and a failing write leaves the
// list usable.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ApoyoListas.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaExterna.h"
#include "catalogos/ListaPacientes.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
using namespace prueba_listas;

namespace {

using apoyo::Textos;

QList<int> Ids(const Grilla& g) {
  QList<int> ids;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) ids << t.toInt();
  return ids;
}

// The imported patient list: a new patient (with blanks to trim), one with
// the identity document and place of issue of the local MARIA, one with her
// document but another place, one without document named as the local
// (inactive) ROSA, one without document and an apostrophe in his surname.
void LlenarExterna() {
  QVERIFY(AbrirBaseExterna());
  EjecutarSql(QStringLiteral(
      "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp, PacDom, PacFch, PacOtr, "
      "PacCom, Segip, CodMuOr, CodEsOr, CodEnt, PacNac) VALUES "
      "('AF900', ' PEDRO ', 'MAMANI', 'COPA', 'M', '5555', '1', 'CALLE 1', '1970-05-05', 'X1', 'C', '1', 'M1', "
      "'E1', '2', '1'), "
      "('AF901', 'OTRA', 'PERSONA', 'IGUAL', 'F', '4455', '1', '', '1991-01-01', '', '', '0', '', '', '0', '0'), "
      "('AF902', 'OTRA', 'DE', 'CBBA', 'F', '4455', '2', '', '1992-01-01', '', '', '0', '', '', '0', '0'), "
      "('AF903', 'ROSA', 'ALVAREZ', 'NINA', 'F', '0', '1', '', '2001-11-19', '', '', '0', '', '', '0', '0'), "
      "('AF904', 'JOHN', 'O''NEIL', 'SMITH', 'M', '0', '1', '', '1980-02-02', '', '', '0', '', '', '0', '0')"));
  CerrarConexion();
}

void LlenarNacional() {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(
      QStringLiteral("INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES ('A00', 'COLERA'), "
                     "('B21', 'SIDA'), ('B20', 'VIH'), ('Z99', 'NOMBRE D''ARCO')"));
  CerrarConexion();
}

// A list that receives the records taken over, for the cases that need no
// opening list.
struct Receptor : ReceptorNuevoRegistro {
  QList<long long> ids;
  void CargarNuevoRegistro(long long id) override { ids << id; }
};

}  // namespace

class PruebaFrmOtrLisOtr : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  QPointer<FrmOtrLis> origen_;

  using DescripcionListaFn = listas::DescripcionLista (*)();

  FrmOtrLis* Origen(DescripcionListaFn describir, const QString& clave, int fuente, int programa,
                    const QString& subclave = QString()) {
    OpcionActual = clave;
    IdFinanciamiento = fuente;
    IdPrograma = programa;
    TipoEstablecimiento = subclave;
    origen_ = new FrmOtrLis(describir());
    apoyo::MostrarActiva(origen_);
    return origen_;
  }

  // Chooses the menu item of the opening list's "&Registrar" and drives the
  // external records list with `conducir` while it is shown.
  static void AbrirExterna(FrmOtrLis* origen, const QString& elemento, std::function<void(FrmOtrLis*)> conducir) {
    rm::Elegir(elemento);
    AlMostrar([conducir] {
      FrmOtrLis* externa = Lista(QStringLiteral("FrmOtrLisOtr"));
      QVERIFY(externa);
      conducir(externa);
      if (!externa->Descargada()) externa->CmdCancelar->click();
    });
    origen->CmdBoton->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    rm::Activar();
    rm::Limpiar();
    OlvidarVentanas();
    LlenarDatos();
    Llamadas().clear();
    OpcionBusqueda = 0;
    ColumnaBusquedaDia = 1;
    ColumnaBusquedaPac = 0;
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
    FinanciamientoV = QStringLiteral("V");
    NombrePrograma = QStringLiteral("TUBERCULOSIS");
  }

  void cleanup() {
    delete origen_.data();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<VentanaLlamadora*>(w)) delete w;
    }
    OlvidarVentanas();
    const QStringList inesperados = rm::Inesperados();
    rm::Limpiar();
    rm::Desactivar();
    OpcionActual.clear();
    TipoEstablecimiento.clear();
    IdFinanciamiento = 0;
    IdPrograma = 0;
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // ---- Imported patients -------------------------------------------------------------------------

  void pacienteExterno_data() {
    QTest::addColumn<QString>("afiliacion");
    QTest::addColumn<bool>("duplicado");
    QTest::newRow("nuevo") << "AF900" << false;
    QTest::newRow("mismo documento y lugar") << "AF901" << true;
    QTest::newRow("mismo documento, otro lugar") << "AF902" << false;
    QTest::newRow("sin documento, mismos nombres (inactivo)") << "AF903" << true;
    QTest::newRow("sin documento, apostrofo") << "AF904" << false;
  }
  void pacienteExterno() {
    QFETCH(QString, afiliacion);
    QFETCH(bool, duplicado);
    LlenarExterna();
    FrmOtrLis* origen = Origen(listas::ListaPacientes, QStringLiteral("UsoRrv"), 0, 0);
    const int antes = apoyo::ContarBase(QStringLiteral("TblPacientes"));
    AbrirExterna(origen, QStringLiteral("MnuPacExt"), [&](FrmOtrLis* v) {
      QCOMPARE(TipoEstablecimiento, QStringLiteral("Externa"));
      QCOMPARE(v->windowTitle(), QStringLiteral("Lista Externa de Pacientes"));
      QCOMPARE(v->CboCol->currentText(), QStringLiteral("Paciente"));
      QCOMPARE(v->VfxLis->Cols(), 16);
      // By surnames, then names.
      QCOMPARE(apoyo::ColumnaGrilla(*v->VfxLis, 0), (QStringList{"AF903", "AF902", "AF900", "AF904", "AF901"}));
      const int fila = apoyo::ColumnaGrilla(*v->VfxLis, 0).indexOf(afiliacion) + 1;
      respuestas::Si();
      respuestas::Aceptar();
      Aceptar(v, fila);
      QVERIFY(Textos().first().startsWith(QStringLiteral("¿Desea guardar los registros del panciente (")));
      if (duplicado) {
        QCOMPARE(Textos().last(), QStringLiteral("Este paciente ya fue registrado."));
        QVERIFY(!v->Descargada());
        QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
      } else {
        QCOMPARE(Textos().last(), QStringLiteral("Los registros se guardaron correctamente."));
        QVERIFY(v->Descargada());
      }
    });
    QCOMPARE(apoyo::ContarBase(QStringLiteral("TblPacientes")), antes + (duplicado ? 0 : 1));
    // The opening window's sub-key is back.
    QCOMPARE(TipoEstablecimiento, QString());
    if (duplicado) return;
    QCOMPARE(Ids(*origen->VfxLis), QList<int>{5});
    QCOMPARE(origen->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    if (afiliacion != QLatin1String("AF900")) return;
    const QVariantList fila = apoyo::FilaBase(QStringLiteral(
        "SELECT PacAfi, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, PacFch, PacOtr, PacCom, Segip, "
        "CodMuOr, CodEsOr, CodEnt, PacNac, PacReg, PacSts, PacAct FROM TblPacientes WHERE PacId = 5"));
    QStringList textos;
    for (const QVariant& v : fila) textos << v.toString();
    QCOMPARE(textos, (QStringList{"AF900", "PEDRO", "MAMANI", "COPA", "M", "5555", "1", "CALLE 1", "1970-05-05", "X1",
                                  "C", "1", "M1", "E1", "2", "1",
                                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), "1", "1"}));
  }

  // Under "AdmHerCon" the opening window's sub-key survives "Lista Externa",
  // so the patient taken over is handed back to it.
  void subclaveCorreccion() {
    LlenarExterna();
    AbrirLlamadora(QStringLiteral("AdmHerCon"));
    FrmOtrLis* origen = Origen(listas::ListaPacientes, QStringLiteral("AdmHerCon"), 0, 0, QStringLiteral("Duplicado"));
    AbrirExterna(origen, QStringLiteral("MnuPacExt"), [](FrmOtrLis* v) {
      respuestas::Si();
      respuestas::Aceptar();
      Aceptar(v, 3);
    });
    QCOMPARE(TipoEstablecimiento, QStringLiteral("Duplicado"));
    QCOMPARE(Ids(*origen->VfxLis), QList<int>{5});
    origen->CmdAceptar->click();
    QCOMPARE(Llamadas(), QStringList{QStringLiteral("CargarPacienteDuplicado(5|PEDRO MAMANI COPA, 5555 LPZ, M, "
                                                    "05/05/1970)")});
  }

  // A missing store is an empty imported list; a damaged one is said as
  // the store's damage (what to do to have it again) and the list stays
  // empty. A store whose patients are a recursive view (the list would wait
  // for it forever) is refused as promptly, as damaged: the program never
  // writes one.
  void almacenAusenteODanado_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("ausente") << "ausente";
    QTest::newRow("dañado") << "dañado";
    QTest::newRow("vista recursiva") << "vista";
  }
  void almacenAusenteODanado() {
    QFETCH(QString, caso);
    const QString ruta = entorno_.Ruta(QStringLiteral("bdExterna.db"));
    QFile::remove(ruta);
    if (caso == "dañado") apoyo::EscribirArchivo(ruta, QByteArray("SQLite format 3") + QByteArray(5000, '\x7f'));
    if (caso == "vista") {
      QVERIFY(AbrirBaseExterna());
      EjecutarSql(QStringLiteral("DROP TABLE TblPacientes"));
      EjecutarSql(QStringLiteral(
          "CREATE VIEW TblPacientes AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
          "SELECT 'AF' || i AS PacCod, '' AS PacOtr, 'N' AS PacNom, 'A' AS PacApe, 'B' AS PacApm, 'F' AS PacSex, "
          "'0' AS PacIde, '1' AS PacExp, '' AS PacDom, '1990-01-01' AS PacFch, '' AS PacCom, '0' AS Segip, "
          "'' AS CodMuOr, '' AS CodEsOr, '0' AS CodEnt, '0' AS PacNac FROM c"));
      CerrarConexion();
    }
    const QString mensaje =
        caso == "ausente" ? QStringLiteral("No hay pacientes importados.") : TextoAlmacenDanado(ruta);
    FrmOtrLis* origen = Origen(listas::ListaPacientes, QStringLiteral("UsoRrs"), 0, 0);
    respuestas::Aceptar();
    AbrirExterna(origen, QStringLiteral("MnuPacExt"), [](FrmOtrLis* v) {
      QCOMPARE(v->VfxLis->Rows(), 1);
      QVERIFY(!v->CmdAceptar->isEnabled());
      QVERIFY(v->CmdCancelar->isEnabled());
    });
    QCOMPARE(Textos(), QStringList{mensaje});
    QCOMPARE(Ids(*origen->VfxLis), (QList<int>{2, 1}));
  }

  // Searches of the imported list, each column; a text with an apostrophe
  // pasted into a box finds nothing and breaks nothing.
  void busquedaExterna() {
    LlenarExterna();
    FrmOtrLis* origen = Origen(listas::ListaPacientes, QStringLiteral("UsoRrs"), 0, 0);
    AbrirExterna(origen, QStringLiteral("MnuPacExt"), [](FrmOtrLis* v) {
      Buscar(v, 0, QString(), {QStringLiteral("OTRA")});
      QCOMPARE(apoyo::ColumnaGrilla(*v->VfxLis, 0), (QStringList{"AF902", "AF901"}));
      Buscar(v, 1, QStringLiteral("55"));
      QCOMPARE(apoyo::ColumnaGrilla(*v->VfxLis, 0), QStringList{"AF900"});
      Buscar(v, 2, QStringLiteral("AF90"));
      QCOMPARE(v->VfxLis->Rows(), 6);
      Buscar(v, 3, QStringLiteral("X"));
      QCOMPARE(apoyo::ColumnaGrilla(*v->VfxLis, 0), QStringList{"AF900"});
      respuestas::Aceptar();
      v->CboCol->setCurrentIndex(0);
      v->TxtBu2->setText(QStringLiteral("O'N"));
      v->CmdBuscar_Click();
      QCOMPARE(Textos(), QStringList{QStringLiteral("No hay pacientes con esa búsqueda.")});
    });
  }

  // A write that fails says so, keeps nothing and leaves the list usable.
  void escrituraFallida() {
    LlenarExterna();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        QStringLiteral("CREATE TRIGGER NoPacientes BEFORE INSERT ON TblPacientes "
                       "BEGIN SELECT RAISE(ABORT, 'prohibido'); END"));
    const QVariant ultimo = ValorSql(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos"));
    CerrarConexion();
    FrmOtrLis* origen = Origen(listas::ListaPacientes, QStringLiteral("UsoRrs"), 0, 0);
    AbrirExterna(origen, QStringLiteral("MnuPacExt"), [](FrmOtrLis* v) {
      respuestas::Si();
      respuestas::Aceptar();
      Aceptar(v, 3);
      QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
      QVERIFY(!v->Descargada());
      QVERIFY(v->isEnabled());
      QCOMPARE(QApplication::overrideCursor(), nullptr);
      QCOMPARE(v->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
    });
    QCOMPARE(apoyo::ContarBase(QStringLiteral("TblPacientes")), 5);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")), ultimo);
    QCOMPARE(Ids(*origen->VfxLis), (QList<int>{2, 1}));
  }

  // ---- National diagnoses ----------------------------------------------------------------------

  void diagnosticoNacional_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("reactivar");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("fila");
    const QString para = QStringLiteral(" para P TUBERCULOSIS?");
    QTest::newRow("nuevo") << "Z99" << false
                           << QStringList{"¿Desea guardar el diagnóstico (Z99, NOMBRE D'ARCO)" + para,
                                          "Los registros se guardaron correctamente."}
                           << 6 << "Z99|NOMBRE D'ARCO|0|0|2|2|110|1";
    QTest::newRow("otra fuente") << "A00" << false
                                 << QStringList{"¿Desea guardar el diagnóstico (A00, COLERA)" + para,
                                                "Los registros se guardaron correctamente."}
                                 << 6 << "A00|COLERA|0|0|2|2|110|1";
    QTest::newRow("inactivo, se reactiva")
        << "B21" << true
        << QStringList{"¿Desea guardar el diagnóstico (B21, SIDA)" + para,
                       "Este diagnóstico se encuentra INACTIVO.\r\r¿Desea ACTIVAR el diagnóstico (B21, SIDA)" + para,
                       "El diagnóstico se activó correctamente."}
        << 4 << "B21|SIDA|0|0|1|2|110|1";
    QTest::newRow("inactivo, no se reactiva")
        << "B21" << false
        << QStringList{"¿Desea guardar el diagnóstico (B21, SIDA)" + para,
                       "Este diagnóstico se encuentra INACTIVO.\r\r¿Desea ACTIVAR el diagnóstico (B21, SIDA)" + para}
        << 0 << "";
    QTest::newRow("activo") << "B20" << false
                            << QStringList{"¿Desea guardar el diagnóstico (B20, VIH)" + para,
                                           "Este diagnóstico ya fue registrado para (P TUBERCULOSIS)."}
                            << 0 << "";
  }
  void diagnosticoNacional() {
    QFETCH(QString, codigo);
    QFETCH(bool, reactivar);
    QFETCH(QStringList, textos);
    QFETCH(int, id);
    QFETCH(QString, fila);
    LlenarNacional();
    FrmOtrLis* origen = Origen(listas::ListaDiagnosticos, QStringLiteral("UsoRrp"), 2, 110);
    const int antes = apoyo::ContarBase(QStringLiteral("TblDiagnosticos"));
    AbrirExterna(origen, QStringLiteral("MnuDiaDia"), [&](FrmOtrLis* v) {
      QCOMPARE(v->windowTitle(), QStringLiteral("Lista de Diagnósticos (CIE)"));
      QCOMPARE(v->CboCol->currentText(), QStringLiteral("Diagnóstico"));
      QCOMPARE(apoyo::ColumnaGrilla(*v->VfxLis, 0), (QStringList{"A00", "Z99", "B21", "B20"}));
      // Yes to the first question; then the reactivation's answer; then
      // the closing message, when there is one.
      respuestas::Si();
      if (textos.size() > 1 && textos.at(1).startsWith(QStringLiteral("Este diagnóstico se encuentra")))
        reactivar ? respuestas::Si() : respuestas::No();
      if (id != 0 || textos.last().endsWith(QStringLiteral(")."))) respuestas::Aceptar();
      Aceptar(v, apoyo::ColumnaGrilla(*v->VfxLis, 0).indexOf(codigo) + 1);
      QCOMPARE(Textos(), textos);
      QCOMPARE(v->Descargada(), id != 0);
    });
    if (id == 0) {
      QCOMPARE(apoyo::ContarBase(QStringLiteral("TblDiagnosticos")), antes);
      QCOMPARE(Ids(*origen->VfxLis), QList<int>{3});
      return;
    }
    QCOMPARE(apoyo::ContarBase(QStringLiteral("TblDiagnosticos")), antes + (reactivar ? 0 : 1));
    QCOMPARE(Ids(*origen->VfxLis), QList<int>{id});
    QStringList valores;
    for (const QVariant& v : apoyo::FilaBase(QStringLiteral("SELECT DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, "
                                                            "PrgId, DiaAct FROM TblDiagnosticos WHERE DiaId = ?"),
                                             {id}))
      valores << v.toString();
    QCOMPARE(valores.join(QLatin1Char('|')), fila);
  }

  // The national list not loaded yet: the three-line message.
  void sinListaNacional() {
    FrmOtrLis* origen = Origen(listas::ListaDiagnosticos, QStringLiteral("UsoRrv"), 3, 0);
    respuestas::Aceptar();
    AbrirExterna(origen, QStringLiteral("MnuDiaDia"), [](FrmOtrLis* v) { QVERIFY(!v->CboCol->isEnabled()); });
    QCOMPARE(Textos(), QStringList{QStringLiteral("El Sistema TALVO no tiene la actualización de diagnósticos.\r\r"
                                                  "Vea actualizaciones en:\rAdministración > Acerca del Sistema "
                                                  "TALVO o presione (F11).")});
  }

  // A source outside 1 to 3 writes nothing, in either diagnosis mode, and
  // says why.
  void fuenteInvalida_data() {
    QTest::addColumn<QString>("modo");
    QTest::newRow("Diagnosticos") << "Diagnosticos";
    QTest::newRow("Registros") << "Registros";
  }
  void fuenteInvalida() {
    QFETCH(QString, modo);
    LlenarNacional();
    Receptor receptor;
    IdFinanciamiento = 0;
    IdPrograma = 0;
    TipoEstablecimiento = modo;
    QPointer<FrmOtrLis> v = new FrmOtrLis(listas::ListaExterna(receptor));
    apoyo::MostrarActiva(v);
    const int antes = apoyo::ContarBase(QStringLiteral("TblDiagnosticos"));
    respuestas::Aceptar();
    Aceptar(v, 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(Textos().first().contains(QStringLiteral("fuente de financiamiento")));
    QCOMPARE(apoyo::ContarBase(QStringLiteral("TblDiagnosticos")), antes);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT FinId FROM TblDiagnosticos WHERE DiaId = 5")).toInt(), 0);
    QVERIFY(receptor.ids.isEmpty());
    QVERIFY(!v->Descargada());
    delete v.data();
  }

  // ---- Diagnoses without a source --------------------------------------------------------------

  // A diagnosis inactivated in the diagnoses list joins those without a
  // source; "Registros" gives it the caller's source again.
  void sinFuente() {
    FrmOtrLis* origen = Origen(listas::ListaDiagnosticos, QStringLiteral("UsoRrv"), 3, 0);
    ElegirFila(origen, 2);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::keyClick(origen->VfxLis, Qt::Key_Delete);
    QCOMPARE(Ids(*origen->VfxLis), (QList<int>{1, 0}));
    respuestas::Limpiar();
    AbrirExterna(origen, QStringLiteral("MnuDiaReg"), [](FrmOtrLis* v) {
      QCOMPARE(v->windowTitle(), QStringLiteral("Lista de Registro de Diagnósticos"));
      QCOMPARE(Ids(*v->VfxLis), (QList<int>{2, 5}));
      // "Costo" matches the whole cost unless the user searches as he types.
      Buscar(v, 2, QStringLiteral("15"));
      respuestas::Aceptar();
      QCOMPARE(v->VfxLis->Rows(), 1);
      respuestas::Limpiar();
      Buscar(v, 2, QStringLiteral("15.5"));
      QCOMPARE(Ids(*v->VfxLis), QList<int>{2});
      respuestas::Si();
      respuestas::Aceptar();
      Aceptar(v, 1);
      QCOMPARE(Textos(), (QStringList{QStringLiteral("¿Desea registrar el diagnóstico (A01, FIEBRE TIFOIDEA) para V?"),
                                      QStringLiteral("Los registros se guardaron correctamente.")}));
    });
    QCOMPARE(Ids(*origen->VfxLis), QList<int>{2});
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT FinId || PrgId || DiaAct FROM TblDiagnosticos WHERE DiaId = 2"))
                 .toString(),
             QStringLiteral("301"));
  }

  // A code already active for the source and programme is refused with
  // the national mode's message.
  void sinFuenteDuplicado() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, "
                       "PrgId, DiaAct) VALUES (6, 'A00', 'COLERA ANTIGUO', '0', 0, 1, 0, 0, 0)"));
    CerrarConexion();
    FrmOtrLis* origen = Origen(listas::ListaDiagnosticos, QStringLiteral("UsoRrv"), 3, 0);
    AbrirExterna(origen, QStringLiteral("MnuDiaReg"), [](FrmOtrLis* v) {
      QCOMPARE(Ids(*v->VfxLis), (QList<int>{6, 5}));
      respuestas::Si();
      respuestas::Aceptar();
      Aceptar(v, 1);
      QCOMPARE(Textos().last(), QStringLiteral("Este diagnóstico ya fue registrado para (V)."));
      QVERIFY(!v->Descargada());
    });
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT FinId FROM TblDiagnosticos WHERE DiaId = 6")).toInt(), 0);
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisOtr);
#include "tst_frm_otr_lis_otr.moc"
