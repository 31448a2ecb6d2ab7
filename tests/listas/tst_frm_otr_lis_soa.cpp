// The list of imported prescriptions as the R/R window uses it: under its
// key (and, for source P, the programme chosen) the list shows the
// prescriptions waiting in the prescription store, oldest first; the user
// finds one by its number (exactly, or by its beginning while he searches
// as he types), its patient's other record or first name, and deletes one
// that will not be dispensed. The store is filled per source and programme,
// and damaged.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/BorradoDenegado.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "listas/ListaPrescripcionesSoaps.h"
#include "listas/VentanasListasDocumentos.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;

namespace {

void EjecutarEnAlmacen(const QStringList& sentencias) {
  QVERIFY(AbrirBasePrescripcion());
  for (const QString& sql : sentencias) EjecutarSql(sql);
  CerrarConexion();
}

int ContarEnAlmacen(const QString& tabla, int receta) {
  if (!AbrirBasePrescripcion()) return -1;
  const int n = ValorSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecId = ?").arg(tabla), {receta}).toInt();
  CerrarConexion();
  return n;
}

// Source S: prescriptions 1 ("1", type 2), 2 ("10", programme acronym
// "PAI" though S), 3 ("12", type 7); source P: 4 of PAI, 5 of TB; source
// V: 6. Each with its patient, items and services.
void LlenarAlmacen() {
  QStringList sql{
      "INSERT INTO TblReceta (RecId, RecTip, FinId, PrgSgs, RecNro, RecAte) VALUES "
      "(1, 2, 1, '0', '1', '2026-03-01'), (2, 1, 1, 'PAI', '10', '2026-03-02'), (3, 7, 1, '0', '12', '2026-03-03'), "
      "(4, 1, 2, 'PAI', '40', '2026-03-04'), (5, 1, 2, 'TB', '50', '2026-03-05'), (6, 4, 3, '0', '60', "
      "'2026-03-06')",
      "INSERT INTO TblPacientes (RecId, PacOtr, PacNom, PacApe, PacApm) VALUES "
      "(1, 'H-100', 'ANA', 'ROJAS', 'VACA'), (2, 'H-200', 'ROSA', 'ANA', NULL), (3, 'X-1', 'ÑUSTA', 'MAMANI', 'PAZ'), "
      "(4, 'H-400', 'LUIS', 'PEREZ', 'SOLIZ'), (5, 'H-500', 'EVA', 'ARCE', 'RIOS'), (6, 'H-600', 'JUAN', 'CRUZ', "
      "'LIMA')",
  };
  // Prescription 2's patient as the R/R takes her over.
  sql << "UPDATE TblPacientes SET PacSex = 'F', PacFch = '1990-05-01' WHERE RecId = 2"
      << "UPDATE TblReceta SET RecAte = date('now', 'localtime') WHERE RecId = 2";
  for (int receta = 1; receta <= 6; ++receta)
    sql << QStringLiteral("INSERT INTO TblSuministros (RecId, SumCod, SumRec) VALUES (%1, 'S1', 2)").arg(receta)
        << QStringLiteral("INSERT INTO TblPrestaciones (RecId, PreCod, PreNro) VALUES (%1, 'P1', 1)").arg(receta);
  EjecutarEnAlmacen(sql);
}

QList<int> Claves(const Grilla& g) {
  QList<int> n;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) n << t.toInt();
  return n;
}

using apoyo::Textos;

}  // namespace

class PruebaFrmOtrLisSoa : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmOtrLis> lista_;
  QPointer<QWidget> receta_;

  // The list as the R/R window's "&Nuevo" shows it.
  FrmOtrLis* Abrir(const QString& clave, const QString& programa = QString()) {
    OpcionActual = clave;
    NombrePrograma = programa;
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(listas::ListaPrescripcionesSoaps()));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  // The R/R window of the key, opened by the registry as the menu opens it.
  FrmUsoRre* AbrirReceta(const QString& clave) {
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    RegistrarListasDocumentos();
    FijarVentanaPrincipal(&principal_);
    UsuarioActual = 1;
    NivelRestriccion = 5;
    GestionActual = QDate::currentDate().year();
    OpcionActual = clave;
    receta_ = AbrirVentana(clave);
    return qobject_cast<FrmUsoRre*>(receta_.data());
  }

  static void Buscar(FrmOtrLis* lista, const QString& columna, const QString& texto) {
    apoyo::Elegir(lista->CboCol, columna);
    apoyo::Reescribir(lista->TxtBus, texto);
    QTest::keyClick(lista->TxtBus, Qt::Key_Return);
  }

  static void Suprimir(FrmOtrLis* lista, int fila) {
    lista->VfxLis->setFocus();
    QApplication::processEvents();
    lista->VfxLis->SetRow(fila);
    lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
    QTest::keyClick(lista->VfxLis, Qt::Key_Delete);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    LlenarAlmacen();
    OpcionBusqueda = 0;
  }

  void cleanup() {
    delete lista_.data();
    if (receta_) {
      receta_->hide();
      delete receta_.data();
    }
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    OpcionActual.clear();
    NombrePrograma.clear();
    CargandoRegistro = false;
    entorno_.Terminar();
  }

  void claves_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QList<int>>("claves");
    QTest::addColumn<QStringList>("tipos");
    QTest::newRow("S, cualquier programa") << "UsoRrs"
                                           << "" << QList<int>{1, 2, 3} << QStringList{"INT", "AMB", "7"};
    QTest::newRow("P del programa") << "UsoRrp"
                                    << "PAI" << QList<int>{4} << QStringList{"AMB"};
    QTest::newRow("P de otro programa") << "UsoRrp"
                                        << "TB" << QList<int>{5} << QStringList{"AMB"};
    QTest::newRow("V") << "UsoRrv"
                       << "" << QList<int>{6} << QStringList{"ESP"};
  }

  void claves() {
    QFETCH(QString, clave);
    QFETCH(QString, programa);
    QFETCH(QList<int>, claves);
    QFETCH(QStringList, tipos);
    CargandoRegistro = true;
    FrmOtrLis* lista = Abrir(clave, programa);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Lista de Prescripciones (SOAPS)"));
    QVERIFY(!lista->PicTit);
    QCOMPARE(apoyo::TitulosGrilla(*lista->VfxLis),
             (QStringList{"Id", "Nº Doc.", "Tipo", "Otro Reg.", "Fecha Ate.", "Paciente"}));
    QCOMPARE(apoyo::AnchosGrilla(*lista->VfxLis), (QList<int>{0, 1000, 680, 1000, 1000, 3000}));
    QCOMPARE(lista->CboCol->currentText(), QStringLiteral("Nº Doc."));
    QCOMPARE(Claves(*lista->VfxLis), claves);
    QCOMPARE(apoyo::ColumnaGrilla(*lista->VfxLis, 2), tipos);
    // The R/R window's flag is not the list's to clear.
    QVERIFY(CargandoRegistro);
  }

  void busquedas_data() {
    QTest::addColumn<bool>("mientrasEscribe");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("claves");
    QTest::newRow("número exacto") << false << "Nº Doc."
                                   << "1" << QList<int>{1};
    QTest::newRow("número por el comienzo al escribir") << true << "Nº Doc."
                                                        << "1" << QList<int>{1, 2, 3};
    QTest::newRow("vacío no encuentra nada") << false << "Nº Doc."
                                             << "" << QList<int>{};
    QTest::newRow("una palabra no encuentra nada") << false << "Nº Doc."
                                                   << "uno" << QList<int>{};
    QTest::newRow("otro registro") << false << "Otro Reg."
                                   << "h-" << QList<int>{1, 2};
    QTest::newRow("paciente: solo el nombre") << false << "Paciente"
                                              << "ana" << QList<int>{1};
    QTest::newRow("paciente con Ñ") << false << "Paciente"
                                    << "ñus" << QList<int>{3};
  }

  void busquedas() {
    QFETCH(bool, mientrasEscribe);
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    QFETCH(QList<int>, claves);
    OpcionBusqueda = mientrasEscribe ? 1 : 0;
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrs"));
    QCOMPARE(lista->ChkBus->isChecked(), mientrasEscribe);
    if (claves.isEmpty()) {
      respuestas::Aceptar();
      if (mientrasEscribe) respuestas::Aceptar();
    }
    Buscar(lista, columna, texto);
    QCOMPARE(Claves(*lista->VfxLis), claves);
    if (claves.isEmpty()) QCOMPARE(Textos().last(), QStringLiteral("No hay prescripciones (SOAPS) con esa búsqueda."));
  }

  void vacia() {
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrp"), QStringLiteral("SSR"));
    QCOMPARE(Textos(), QStringList{QStringLiteral("No hay prescripciones (SOAPS) registradas.")});
    for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->CmdBuscar, lista->VfxLis, lista->ChkBus,
                                      lista->CmdAceptar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
  }

  // A store that does not open: its damage said once, and nothing is
  // listed.
  void almacenDanado() {
    const QString ruta = plataforma::RutaAplicacion(QStringLiteral("bdPrescripcion.db"));
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(QByteArray(3000, 'x'));
    archivo.close();
    respuestas::Aceptar();
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrs"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(Textos().first(), TextoAlmacenDanado(ruta));
    QCOMPARE(lista->VfxLis->Rows(), 1);
    QVERIFY(!lista->CmdAceptar->isEnabled());
    QVERIFY(lista->CmdCancelar->isEnabled());
  }

  void suprimirNo() {
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrs"));
    respuestas::Si();
    respuestas::No();
    Suprimir(lista, 2);
    QCOMPARE(Textos(), (QStringList{"¿Desea eliminar la prescripción (SOAPS) Nº 10?",
                                    "¿Esta totalmente seguro que desea eliminar la prescripción (SOAPS) Nº 10?"}));
    QCOMPARE(ContarEnAlmacen("TblReceta", 2), 1);
    QCOMPARE(lista->EstadoSeleccion(), FrmOtrLis::Seleccion::Elegida);
  }

  void suprimir() {
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrs"));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Suprimir(lista, 2);
    QCOMPARE(Textos().last(), QStringLiteral("La prescripción (SOAPS) se eliminó correctamente."));
    for (const char* tabla : {"TblReceta", "TblSuministros", "TblPrestaciones"}) QCOMPARE(ContarEnAlmacen(tabla, 2), 0);
    // The patient row stays; the others are untouched.
    QCOMPARE(ContarEnAlmacen("TblPacientes", 2), 1);
    QCOMPARE(ContarEnAlmacen("TblSuministros", 1), 1);
    QCOMPARE(Claves(*lista->VfxLis), (QList<int>{1, 3}));
    // Nothing was written to the live database.
    QVERIFY(lista->VfxLis->hasFocus());
  }

  // A delete that fails part way leaves the prescription whole and says so.
  void suprimirFalla() {
    apoyo::BorradoDenegado falla(plataforma::RutaAplicacion(QStringLiteral("bdPrescripcion.db")),
                                 QStringLiteral("TblReceta"));
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrv"));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Suprimir(lista, 1);
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    for (const char* tabla : {"TblReceta", "TblSuministros", "TblPrestaciones"}) QCOMPARE(ContarEnAlmacen(tabla, 6), 1);
    QCOMPARE(lista->VfxLis->Rows(), 2);
  }

  // ---- The R/R window's "&Nuevo" --------------------------------------------------------------

  // With prescriptions waiting for its source the R/R window offers them:
  // "&Aceptar" takes one over, "&Cancelar" gives a blank R/R, Escape leaves
  // the window as it was; with none waiting no list shows and the R/R is
  // blank at once.
  void receta_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("accion");
    QTest::addColumn<bool>("lista");
    QTest::addColumn<bool>("nuevoHabilitado");
    QTest::addColumn<int>("receta");
    QTest::newRow("aceptar") << "UsoRrs"
                             << "Aceptar" << true << false << 2;
    QTest::newRow("cancelar") << "UsoRrs"
                              << "Cancelar" << true << false << 0;
    QTest::newRow("escape") << "UsoRrs"
                            << "Escape" << true << true << 0;
    QTest::newRow("ninguna esperando") << "UsoRrv"
                                       << "" << false << false << 0;
  }

  void receta() {
    QFETCH(QString, clave);
    QFETCH(QString, accion);
    QFETCH(bool, lista);
    QFETCH(bool, nuevoHabilitado);
    QFETCH(int, receta);
    if (clave == QLatin1String("UsoRrv")) EjecutarEnAlmacen({"DELETE FROM TblReceta WHERE FinId = 3"});
    auto* ventana = AbrirReceta(clave);
    QVERIFY(ventana);
    bool vista = false;
    // The list's part runs inside its modal showing; a timer that finds no
    // list goes with this test.
    QObject contexto;
    QTimer::singleShot(0, &contexto, [&] {
      FrmOtrLis* l = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisSoa"));
      if (!l) return;
      vista = true;
      if (accion == QLatin1String("Cancelar")) {
        l->CmdCancelar->click();
      } else if (accion == QLatin1String("Escape")) {
        QTest::keyClick(l->TxtBus, Qt::Key_Escape);
      } else {
        l->VfxLis->setFocus();
        QApplication::processEvents();
        l->VfxLis->SetRow(2);
        l->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
        l->CmdAceptar->click();
      }
    });
    respuestas::Limpiar();
    ventana->CmdNuevo->click();
    QCOMPARE(vista, lista);
    QCOMPARE(ventana->CmdNuevo->isEnabled(), nuevoHabilitado);
    QCOMPARE(ventana->IdRecetaSoaps, static_cast<long long>(receta));
  }

  // The list shown modally by the R/R window's "&Nuevo" exports its grid
  // (F5): while "Exportando..." is up, F5 and Delete on the grid and a
  // click on "&Aceptar" start nothing (no second export, no deletion
  // question, no prescription taken over), during the export nor once it
  // is over, though the user would have answered "Sí" twice; the export
  // ends as it would alone and the list still takes its keys afterwards.
  void teclasDuranteLaExportacion() {
    plataforma::vistas::Limpiar();
    auto* ventana = AbrirReceta(QStringLiteral("UsoRrs"));
    QVERIFY(ventana);
    FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
    bool modal = false;
    bool durante = false;
    QStringList antes;
    QStringList despues;
    QObject contexto;
    QTimer::singleShot(0, &contexto, [&] {
      FrmOtrLis* l = FrmOtrLis::Cargada(QStringLiteral("FrmOtrLisSoa"));
      if (!l) return;
      modal = QApplication::activeModalWidget() == l;
      const auto conexion = connect(&progreso, &QWidget::windowTitleChanged, &contexto, [&, l](const QString& titulo) {
        if (titulo != QLatin1String("Exportando...")) return;
        QTimer::singleShot(0, &contexto, [&, l] {
          durante = progreso.isVisible() && progreso.windowTitle() == QLatin1String("Exportando...");
          QTest::keyClick(l->VfxLis, Qt::Key_F5);
          QTest::keyClick(l->VfxLis, Qt::Key_Delete);
          QTest::mouseClick(l->CmdAceptar, Qt::LeftButton);
        });
      });
      l->VfxLis->setFocus();
      QApplication::processEvents();
      l->VfxLis->SetRow(2);
      l->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
      // Yes to the export; then what the user would answer to a deletion.
      respuestas::Si();
      respuestas::Si();
      respuestas::Si();
      respuestas::Aceptar();
      QTest::keyClick(l->VfxLis, Qt::Key_F5);
      disconnect(conexion);
      antes = Textos();
      respuestas::Limpiar();
      // Once the export is over the list's keys work again.
      respuestas::No();
      QTest::keyClick(l->VfxLis, Qt::Key_Delete);
      despues = Textos();
      l->CmdCancelar->click();
    });
    respuestas::Limpiar();
    ventana->CmdNuevo->click();
    QVERIFY(modal);
    QVERIFY(durante);
    QCOMPARE(antes, QStringList{"Esta grilla contiene (3) registros.\r\r¿desea exportar estos registros a Excel?"});
    QCOMPARE(plataforma::vistas::Mostradas().size(), 1);
    for (int receta : {1, 2, 3}) QCOMPARE(ContarEnAlmacen("TblReceta", receta), 1);
    QCOMPARE(ventana->IdRecetaSoaps, 0LL);
    QCOMPARE(despues, QStringList{"¿Desea eliminar la prescripción (SOAPS) Nº 10?"});
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(respuestas::Inesperados().join('\n')));
  }

  void suprimirUltima() {
    FrmOtrLis* lista = Abrir(QStringLiteral("UsoRrv"));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Suprimir(lista, 1);
    QCOMPARE(ContarEnAlmacen("TblReceta", 6), 0);
    for (QWidget* w : QList<QWidget*>{lista->CboCol, lista->TxtBus, lista->CmdBuscar, lista->VfxLis, lista->ChkBus,
                                      lista->CmdAceptar})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(lista->CmdCancelar->hasFocus());
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLisSoa);

#include "tst_frm_otr_lis_soa.moc"
