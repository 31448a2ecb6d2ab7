// The document lists' template as a person meets it in any of the lists: a
// window opens the list under its key, the list shows that key's documents;
// the user types in a search box (upper case, quotes kept out), searches on
// request or while typing (F2 switches it and the choice stays with him),
// moves into the grid and accepts a row, which reaches the opener under the
// key read when the list loaded. A small list of two modes over the output
// documents stands in for the real ones: what is checked here is what every
// document list gets from the template.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "listas/PlantillaListas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
using listas::DescripcionLista;
using listas::Fila;

namespace {

// What the stand-in list handed over: "key|SalId|number".
QStringList& Entregas() {
  static QStringList entregas;
  return entregas;
}

// Output documents of kinds 1 to 3 ("PruRre") or 4 to 8 ("PruPrc"), the
// highest number first.
void DescribirSalidas(DescripcionLista& d, const QString& clave, bool servicios) {
  d.titulo = servicios ? QStringLiteral("Lista de Servicios") : QStringLiteral("Lista de Recetarios");
  d.banner = QStringLiteral("PruebaSinImagen.jpg");
  d.columnas = {
      listas::UnaCaja(QStringLiteral("Nº Documento"), QStringLiteral("a.SalDoc")),
      listas::TresCajas(QStringLiteral("Paciente"), QStringLiteral("b.PacNom"), QStringLiteral("b.PacApe"),
                        QStringLiteral("b.PacApm")),
      listas::TresCajas(QStringLiteral("Fecha Registro"), listas::DiaDe(QStringLiteral("a.SalFch")),
                        listas::MesDe(QStringLiteral("a.SalFch")), listas::AnioDe(QStringLiteral("a.SalFch")))};
  d.columnaInicial = 0;
  d.seleccion = QStringLiteral(
      "a.SalNro, a.SalDoc, b.PacNom || ' ' || b.PacApe || ' ' || b.PacApm, a.SalFch, a.SalTip, a.FinId, a.PrgId, "
      "a.SalId");
  d.tablas = QStringLiteral("TblSalidas AS a, TblPacientes AS b");
  d.uniones = {QStringLiteral("a.PacId = b.PacId")};
  d.filtro = servicios ? listas::Filtro{{QStringLiteral("a.SalTip > ?")}, {3}}
                       : listas::Filtro{{QStringLiteral("a.SalTip < ?")}, {4}};
  d.orden = QStringLiteral("a.SalNro DESC");
  d.mensajeInicial = QStringLiteral("No hay documentos registrados.");
  d.mensajeBusqueda = QStringLiteral("No hay documentos con esa búsqueda.");
  d.titulos = {QStringLiteral("Nº"),   QStringLiteral("Nº Doc."), QStringLiteral("Paciente"), QStringLiteral("Fecha"),
               QStringLiteral("Tipo"), QStringLiteral("F."),      QStringLiteral("P."),       QStringLiteral("SalId")};
  d.anchos = {800, 1000, 5000, 1000, 600, 600, 600, 0};
  d.devolver = [clave](const Fila& f) { Entregas() << QStringLiteral("%1|%2|%3").arg(clave, f.Texto(7), f.Texto(0)); };
}

listas::ListaDocumentos ListaPrueba(bool limpiarCargando = true) {
  listas::ListaDocumentos l;
  l.nombre = QStringLiteral("FrmOtrLisPru");
  l.titulo = QStringLiteral("Lista de Prueba");
  l.limpiarCargando = limpiarCargando;
  l.modos = {{{QStringLiteral("PruRre"), QStringLiteral("PruRr2")},
              [](DescripcionLista& d, const QString& c) { DescribirSalidas(d, c, false); }},
             {{QStringLiteral("PruPrc")}, [](DescripcionLista& d, const QString& c) { DescribirSalidas(d, c, true); }}};
  return l;
}

// Twelve R/R of March (numbers 1 to 12 on the days 1 to 12) and three
// service documents; patients with an accent, an Ñ and a "%" in their
// document numbers.
void LlenarSalidas() {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(
      QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm) VALUES "
                     "(1, 'JUAN', 'PEREZ', 'LOPEZ'), (2, 'MARÍA', 'ÑUÑEZ', 'ROJAS'), (3, 'ANA', 'PAZ', 'GIL')"));
  for (int i = 1; i <= 15; ++i) {
    const bool servicio = i > 12;
    const QString doc = i == 5   ? QStringLiteral("10%A")
                        : i == 6 ? QStringLiteral("10XA")
                                 : QStringLiteral("D%1").arg(i);
    InsertarFila(QStringLiteral("TblSalidas"),
                 {{QStringLiteral("SalId"), 100 + i},
                  {QStringLiteral("SalNro"), i},
                  {QStringLiteral("SalTip"), servicio ? 4 : 1},
                  {QStringLiteral("SalRre"), 1},
                  {QStringLiteral("FinId"), 1},
                  {QStringLiteral("PacId"), 1 + i % 3},
                  {QStringLiteral("SalDoc"), doc},
                  {QStringLiteral("SalFch"),
                   QStringLiteral("2026-%1-%2").arg(servicio ? 11 : 3, 2, 10, QChar('0')).arg(i, 2, 10, QChar('0'))}});
  }
  CerrarConexion();
}

QList<int> Numeros(const Grilla& g) {
  QList<int> n;
  for (const QString& t : apoyo::ColumnaGrilla(g, 0)) n << t.toInt();
  return n;
}

using apoyo::Textos;

}  // namespace

class PruebaPlantillaListas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  QPointer<FrmOtrLis> lista_;

  FrmOtrLis* Abrir(const QString& clave, bool limpiarCargando = true) {
    delete lista_.data();
    OpcionActual = clave;
    lista_ = new FrmOtrLis(listas::DescribirDocumentos(ListaPrueba(limpiarCargando)));
    apoyo::MostrarActiva(lista_);
    return lista_;
  }

  void Buscar(FrmOtrLis* v, const QString& columna, const QStringList& textos) {
    apoyo::Elegir(v->CboCol, columna);
    if (v->TxtBus->isVisibleTo(v)) {
      apoyo::Reescribir(v->TxtBus, textos.value(0));
    } else {
      QLineEdit* cajas[] = {v->TxtBu1, v->TxtBu2, v->TxtBu3};
      for (int i = 0; i < 3; ++i) apoyo::Reescribir(cajas[i], textos.value(i));
    }
    v->CmdBuscar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    rm::Activar();
    rm::Limpiar();
    LlenarSalidas();
    Entregas().clear();
    OpcionBusqueda = 0;
    UsuarioActual = 0;
  }

  void cleanup() {
    delete lista_.data();
    const QStringList inesperados = rm::Inesperados();
    rm::Limpiar();
    rm::Desactivar();
    OpcionActual.clear();
    OpcionBusqueda = 0;
    CargandoRegistro = false;
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // Each key opens its mode: caption, banner, base filter, order; a key
  // that no mode serves leaves only "&Cancelar".
  void claves_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QList<int>>("numeros");
    QTest::newRow("recetarios") << "PruRre"
                                << "Lista de Recetarios" << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("segunda clave") << "PruRr2"
                                   << "Lista de Recetarios" << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("servicios") << "PruPrc"
                               << "Lista de Servicios" << QList<int>{15, 14, 13};
    QTest::newRow("clave ajena") << "AlmEnt"
                                 << "Lista de Prueba" << QList<int>{};
  }
  void claves() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QList<int>, numeros);
    FrmOtrLis* v = Abrir(clave);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(Numeros(*v->VfxLis), numeros);
    const bool datos = !numeros.isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(v->CboCol), static_cast<QWidget*>(v->TxtBus), static_cast<QWidget*>(v->CmdBuscar),
          static_cast<QWidget*>(v->ChkBus), static_cast<QWidget*>(v->VfxLis), static_cast<QWidget*>(v->CmdAceptar)})
      QVERIFY2(w->isEnabled() == datos, qPrintable(w->objectName()));
    QVERIFY(v->CmdCancelar->isEnabled());
    if (!datos) {
      QCOMPARE(v->CboCol->count(), 0);
      return;
    }
    // A missing banner picture names the list in the band.
    QVERIFY(v->PicTit);
    QCOMPARE(v->PicTit->text(), titulo);
    QCOMPARE(v->CboCol->count(), 3);
  }

  // At most 50 rows, the highest numbers, also when searching.
  void limite() {
    QVERIFY(AbrirBaseLocal());
    for (int i = 16; i <= 80; ++i)
      EjecutarSql(QStringLiteral("INSERT INTO TblSalidas (SalId, SalNro, SalTip, PacId, SalDoc, SalFch) "
                                 "VALUES (?, ?, 1, 1, ?, '2026-04-01')"),
                  {100 + i, i, QStringLiteral("D%1").arg(i)});
    CerrarConexion();
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    QCOMPARE(v->VfxLis->Rows(), 51);
    QCOMPARE(Numeros(*v->VfxLis).first(), 80);
    QCOMPARE(Numeros(*v->VfxLis).last(), 31);
    Buscar(v, QStringLiteral("Nº Documento"), {QStringLiteral("D")});
    QCOMPARE(v->VfxLis->Rows(), 51);
  }

  // A search reads the chosen column's boxes: prefixes, folded case and
  // accents, "%" matching itself, the three parts of a name or a date
  // (a day of "1" finds 1 and 10 to 12).
  void busquedas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<int>>("numeros");
    QTest::newRow("documento") << "Nº Documento" << QStringList{"D1"} << QList<int>{12, 11, 10, 1};
    QTest::newRow("porcentaje") << "Nº Documento" << QStringList{"10%"} << QList<int>{5};
    QTest::newRow("paciente acentos") << "Paciente" << QStringList{"maria", "ñu"} << QList<int>{10, 7, 4, 1};
    QTest::newRow("la Ñ no es N") << "Paciente" << QStringList{"maria", "nu"} << QList<int>{};
    QTest::newRow("paciente vacio") << "Paciente" << QStringList{} << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("dia") << "Fecha Registro" << QStringList{"1", "3", "2026"} << QList<int>{12, 11, 10, 1};
    QTest::newRow("mes ajeno") << "Fecha Registro" << QStringList{"", "4"} << QList<int>{};
  }
  void busquedas() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QList<int>, numeros);
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    if (numeros.isEmpty()) respuestas::Aceptar();
    Buscar(v, columna, textos);
    QCOMPARE(Numeros(*v->VfxLis), numeros);
    QCOMPARE(Textos(),
             numeros.isEmpty() ? QStringList{QStringLiteral("No hay documentos con esa búsqueda.")} : QStringList{});
  }

  // Typed and pasted text: upper case, the quote characters kept out; the
  // column chooser switches the box sets and keeps their texts.
  void escritura() {
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    QVERIFY(v->TxtBus->isVisible() && !v->TxtBu1->isVisible());
    v->TxtBus->setFocus();
    QTest::keyClicks(v->TxtBus, QStringLiteral("d'1\"`"));
    QCOMPARE(v->TxtBus->text(), QStringLiteral("D1"));
    QApplication::clipboard()->setText(QStringLiteral("x'y\"z"));
    QTest::keyClick(v->TxtBus, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v->TxtBus->text(), QStringLiteral("D1XYZ"));
    apoyo::Elegir(v->CboCol, QStringLiteral("Paciente"));
    QVERIFY(!v->TxtBus->isVisible() && v->TxtBu1->isVisible() && v->TxtBu3->isVisible());
    apoyo::Elegir(v->CboCol, QStringLiteral("Nº Documento"));
    QCOMPARE(v->TxtBus->text(), QStringLiteral("D1XYZ"));
    // Choosing a column runs no search.
    QCOMPARE(v->VfxLis->Rows(), 13);
  }

  // F2 switches searching while typing and stores it in the user's row
  // each time; the next list opens with it; while it is on, each change
  // searches and "?" is disabled.
  void opcionBusqueda() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuBus) VALUES (7, 0)"));
    CerrarConexion();
    UsuarioActual = 7;
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    const auto guardada = [] {
      return apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt();
    };
    QVERIFY(!v->ChkBus->isChecked() && v->CmdBuscar->isEnabled());
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked() && !v->CmdBuscar->isEnabled());
    QCOMPARE(guardada(), 1);
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(!v->ChkBus->isChecked() && v->CmdBuscar->isEnabled());
    QCOMPARE(guardada(), 0);
    QCOMPARE(OpcionBusqueda, 0);
    // Clear: typing searches nothing until Enter.
    QTest::keyClicks(v->TxtBus, QStringLiteral("d1"));
    QCOMPARE(v->VfxLis->Rows(), 13);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(Numeros(*v->VfxLis), (QList<int>{12, 11, 10, 1}));
    // On, by the box, for this list and the next.
    v->ChkBus->click();
    QCOMPARE(guardada(), 1);
    v = Abrir(QStringLiteral("PruPrc"));
    QVERIFY(v->ChkBus->isChecked() && !v->CmdBuscar->isEnabled());
    v->TxtBus->setFocus();
    QTest::keyClicks(v->TxtBus, QStringLiteral("d1"));
    QCOMPARE(Numeros(*v->VfxLis), (QList<int>{15, 14, 13}));
    QTest::keyClicks(v->TxtBus, QStringLiteral("4"));
    QCOMPARE(Numeros(*v->VfxLis), (QList<int>{14}));
    UsuarioActual = 0;
  }

  // "&Aceptar" after typing is refused (the grid holds no choice); Down
  // then Enter hands row 1 over to the key read at load, even when
  // OpcionActual has changed since.
  void aceptar() {
    FrmOtrLis* v = Abrir(QStringLiteral("PruRr2"));
    OpcionActual = QStringLiteral("OtraVentana");
    v->TxtBus->setFocus();
    QTest::keyClicks(v->TxtBus, QStringLiteral("d1"));
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{QStringLiteral("Seleccionar el registro de la lista.")});
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Advertencia);
    QVERIFY(Entregas().isEmpty());
    QVERIFY(!v->Descargada());
    // The grid's focus chooses row 1, light grey, "&Aceptar" the default.
    QTest::keyClick(v->TxtBus, Qt::Key_Down);
    QVERIFY(v->VfxLis->hasFocus());
    QCOMPARE(v->VfxLis->BackColorSel(), colores::GrisClaro);
    QVERIFY(v->CmdAceptar->isDefault());
    QTest::keyClick(v->VfxLis, Qt::Key_Return);
    QCOMPARE(Entregas(), QStringList{QStringLiteral("PruRr2|112|12")});
    QVERIFY(v->Descargada());
  }

  // A search with the mouse on "?" after the grid was chosen leaves row 1
  // current; a search box's focus takes the choice away again.
  void aceptarTrasBusqueda() {
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    v->VfxLis->setFocus();
    v->VfxLis->SetRow(3);
    apoyo::Reescribir(v->TxtBus, QStringLiteral("D1"));
    QCOMPARE(v->VfxLis->BackColorSel(), colores::Blanco);
    v->CmdBuscar->click();
    v->VfxLis->setFocus();
    v->CmdAceptar->click();
    QCOMPARE(Entregas(), QStringList{QStringLiteral("PruRre|112|12")});
  }

  // Escape closes without a hand-over, from a box, the chooser or the grid.
  void escape_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("caja") << "TxtBus";
    QTest::newRow("combo") << "CboCol";
    QTest::newRow("grilla") << "VfxLis";
  }
  void escape() {
    QFETCH(QString, control);
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    QWidget* w = v->findChild<QWidget*>(control);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(v->Descargada());
    QVERIFY(Entregas().isEmpty());
  }

  // An empty first load: its message, only "&Cancelar" usable.
  void vacia() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("DELETE FROM TblSalidas WHERE SalTip > 3"));
    CerrarConexion();
    respuestas::Aceptar();
    FrmOtrLis* v = Abrir(QStringLiteral("PruPrc"));
    QCOMPARE(Textos(), QStringList{QStringLiteral("No hay documentos registrados.")});
    QVERIFY(!v->CboCol->isEnabled() && !v->VfxLis->isEnabled() && !v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdCancelar->hasFocus());
    v->CmdCancelar->click();
    QVERIFY(v->Descargada());
  }

  // The grid's popup counts the data rows and the columns less one, and
  // offers the export line.
  void menuGrilla() {
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    rm::Descartar();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxLis->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxLis->viewport(), &evento);
    QCOMPARE(rm::Mostrados().size(), 1);
    const QStringList contenido = rm::Mostrados().first().contenido;
    QVERIFY2(contenido.contains(QStringLiteral("Número de Filas: 12")), qPrintable(contenido.join('/')));
    QVERIFY(contenido.contains(QStringLiteral("Número de Columnas: 7")));
    QVERIFY(contenido.contains(QStringLiteral("Exportar Grilla a Excel (F5)")));
  }

  // Focus colours: the chooser and a box yellow while focused, white
  // again after; the buttons yellow while focused; the hints of the three
  // buttons when the mouse moves over them.
  void coloresYAyudas() {
    FrmOtrLis* v = Abrir(QStringLiteral("PruRre"));
    v->CboCol->setFocus();
    QCOMPARE(ColorFondo(v->CboCol), colores::Amarillo);
    v->TxtBus->setFocus();
    QCOMPARE(ColorFondo(v->TxtBus), colores::Amarillo);
    QCOMPARE(ColorFondo(v->CboCol), colores::Blanco);
    v->CmdCancelar->setFocus();
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QCOMPARE(ColorFondo(v->TxtBus), colores::Blanco);
    const QList<QPair<QPushButton*, QString>> ayudas{
        {v->CmdBuscar, QStringLiteral("Buscar registros.")},
        {v->CmdAceptar, QStringLiteral("Aceptar el registro seleccionado.")},
        {v->CmdCancelar, QStringLiteral("Cancelar ventana.")}};
    for (const auto& [boton, ayuda] : ayudas) {
      QTest::mouseMove(boton, QPoint(5, 5));
      QMouseEvent mover(QEvent::MouseMove, QPointF(6, 6), boton->mapToGlobal(QPointF(6, 6)), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(boton, &mover);
      QCOMPARE(boton->toolTip(), ayuda);
    }
  }

  // The load ends with CargandoRegistro false, unless the list keeps it.
  void cargandoRegistro() {
    CargandoRegistro = true;
    Abrir(QStringLiteral("PruRre"));
    QVERIFY(!CargandoRegistro);
    CargandoRegistro = true;
    Abrir(QStringLiteral("PruRre"), false);
    QVERIFY(CargandoRegistro);
  }
};

REGISTRAR_PRUEBA(PruebaPlantillaListas);
#include "tst_plantilla_listas.moc"
