// The national catalogue updates end to end, as a person does them: update
// files made by the test generator are chosen in the update window opened
// from the window registry, examined and applied with "&Aceptar", and the
// live database is read afterwards. A new installation is taken through
// every kind up to the opening of the first workflow stage; a failure in the
// middle of an apply leaves the database exactly as it was; a Jet file that
// is no update file is refused.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/GeneradorAct.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmAct.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

const QString kExito = QStringLiteral("La actualización se realizo correctamente.");
// The facility of department 4: only the suppliers of department "4" are
// taken from a parameters file.
const QString kEstablecimiento = QStringLiteral("40101");
constexpr int kPrograma = 110;
const QDate kFechaParametros(2026, 1, 15);
const QDate kFechaListas(2026, 2, 1);

QString Dia(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Every row of a query on the live database as "v1|v2|…" lines, sorted.
QStringList Filas(const QString& sql, const QVariantList& valores = {}) {
  QStringList filas;
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    QStringList celdas;
    for (int i = 0; i < q.record().count(); ++i) celdas << q.value(i).toString();
    filas << celdas.join(QLatin1Char('|'));
  }
  filas.sort();
  return filas;
}

// Generated rows as the same lines, cut to the first `columnas` values.
QStringList Lineas(const QList<QVariantList>& filas, int columnas) {
  QStringList lineas;
  for (const QVariantList& fila : filas) {
    QStringList celdas;
    for (int i = 0; i < columnas && i < fila.size(); ++i) celdas << fila.at(i).toString();
    lineas << celdas.join(QLatin1Char('|'));
  }
  lineas.sort();
  return lineas;
}

// Every table an update can write, and what it writes besides.
const QStringList kTablasEscritas = {
    "TblMedicamentos",   "TblInsumos",      "TblReactivos",       "TblPrestaciones",   "TblGrupos",
    "TblTipos",          "TblRelPreMed",    "TblRelPreIns",       "TblDiagnostico",    "TblEstablecimientos",
    "TblMunicipios",     "TblProvincias",   "TblRedes",           "TblDepartamentos",  "TblEquivalencias",
    "TblPreguntas",      "TblRespuestas",   "TblMonitoreos",      "TblMonitoreo",      "TblMovimientos",
    "TblFinanciamiento", "TblProgramas",    "TblCargos",          "TblProfesiones",    "TblBotiquines",
    "TblNiveles",        "TblProveedores",  "TblActualizaciones", "TblSeleccion",      "TblMedicamentosNoe",
    "TblInsumosNoe",     "TblReactivosNoe", "TblRestriccion",     "TblAdministrativos"};

// The whole of those tables, to compare before and after.
QStringList Instantanea() {
  QStringList todo;
  if (!AbrirBaseLocal()) return {QStringLiteral("sin base")};
  for (const QString& tabla : kTablasEscritas) {
    for (const QString& fila : Filas(QStringLiteral("SELECT * FROM %1").arg(tabla))) {
      todo << tabla + QStringLiteral(": ") + fila;
    }
  }
  CerrarConexion();
  return todo;
}

// The local table and the part of it that a file table of a list kind
// replaces.
struct Destino {
  QString tabla;
  QString condicion;
  QVariantList valores;
};

Destino DestinoDe(const QString& clave, const QString& tablaArchivo) {
  Destino d{tablaArchivo == QLatin1String("TblDiagnosticos") ? QStringLiteral("TblDiagnostico") : tablaArchivo, {}, {}};
  const bool partida = tablaArchivo == QLatin1String("TblPrestaciones") ||
                       tablaArchivo == QLatin1String("TblRelPreMed") || tablaArchivo == QLatin1String("TblRelPreIns");
  if (partida) {
    const bool programa = clave == QLatin1String("AdmActPrp");
    d.condicion = QStringLiteral(" WHERE FinId = ? AND PrgId = ?");
    d.valores = {programa ? 2 : 1, programa ? kPrograma : 0};
  }
  return d;
}

}  // namespace

class PruebaActualizacionCompleta : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;

  QString Ruta(const QString& clave, const QString& sufijo = QString()) {
    return entorno_.Ruta(sufijo + apoyo::NombreArchivoAct(clave, kPrograma));
  }

  static apoyo::OpcionesAct Opciones(const QString& clave, const QDate& fecha) {
    apoyo::OpcionesAct op;
    op.clave = clave;
    op.programa = kPrograma;
    op.fecha = fecha;
    op.fechaRequerida = kFechaListas;
    op.departamento = kEstablecimiento.left(1);
    op.filas = 6;
    return op;
  }

  static void Sql(const QString& sql, const QVariantList& valores = {}) {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(sql, valores);
    CerrarConexion();
  }

  // The window of the key, opened as the main menu opens it.
  static FrmAdmAct* Abrir(const QString& clave) {
    OpcionActual = clave;
    return qobject_cast<FrmAdmAct*>(AbrirVentana(clave));
  }

  // "&Nuevo" (choosing the one active programme for the programme kind),
  // then "..." answered with the file.
  static void Examinar(FrmAdmAct* v, const QString& ruta) {
    if (v->OpcionVentana == QLatin1String("AdmActPrp")) respuestasMenu::Elegir(QStringLiteral("MnuPrgP01"));
    v->CmdNuevo->click();
    QVERIFY2(!v->VentanaBloqueada, qPrintable(apoyo::TextosMostrados()));
    respuestas::EncolarArchivo(ruta);
    v->CmdExaminar->click();
  }

  // "&Aceptar", "Sí" to its question and the closing message.
  static void Confirmar(FrmAdmAct* v) {
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
  }

  // "&Cancelar" on the locked window closes it.
  static void Cerrar(FrmAdmAct* v) {
    QPointer<FrmAdmAct> ventana(v);
    QVERIFY(v->VentanaBloqueada);
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana.isNull());
  }

  // A whole update of one kind with a good file: the preview shows the
  // file, the apply succeeds and the window ends locked.
  void Actualizar(const apoyo::OpcionesAct& op) {
    const QString ruta = Ruta(op.clave);
    QString error;
    QVERIFY2(apoyo::EscribirArchivoActualizacion(ruta, op, &error), qPrintable(error));
    FrmAdmAct* v = Abrir(op.clave);
    QVERIFY(v);
    Examinar(v, ruta);
    if (QTest::currentTestFailed()) return;
    const QVariantList cabecera = apoyo::FilasGeneradas(op, QStringLiteral("TblActualizacion")).value(0);
    QVERIFY2(v->CmdAceptar->isEnabled() && !v->TxtNro->text().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->TxtExa->text(), ruta);
    QCOMPARE(v->TxtNom->text(), cabecera.value(2).toString());
    QCOMPARE(v->TxtFch->text(), op.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    const QString tablaCuenta =
        op.clave == QLatin1String("AdmActRed") ? QStringLiteral("TblRedes") : apoyo::TablasClaseAct(op.clave).value(1);
    QCOMPARE(v->TxtNro->text(), QString::number(apoyo::FilasGeneradas(op, tablaCuenta).size()));

    // Another window's programme picker meanwhile: the apply keeps the
    // programme this window chose at "&Nuevo".
    IdPrograma = kPrograma + 1;
    const int antes = int(respuestas::Mostrados().size());
    Confirmar(v);
    const auto mostrados = respuestas::Mostrados();
    QVERIFY2(mostrados.size() == antes + 2, qPrintable(apoyo::TextosMostrados()));
    QVERIFY(mostrados.at(antes).pregunta);
    QVERIFY2(mostrados.last().texto.startsWith(kExito), qPrintable(mostrados.last().texto));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    Cerrar(v);
  }

  // The lists a kind replaces hold exactly the file's rows; the kind's
  // update row carries the file's name and date.
  static void VerificarListas(const apoyo::OpcionesAct& op) {
    QVERIFY(AbrirBaseLocal());
    for (const QString& tabla : apoyo::TablasClaseAct(op.clave).mid(1)) {
      const Destino d = DestinoDe(op.clave, tabla);
      const QStringList columnas = apoyo::ColumnasTablaAct(tabla);
      const QStringList locales =
          Filas(QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), d.tabla) + d.condicion,
                d.valores);
      const QStringList esperadas = Lineas(apoyo::FilasGeneradas(op, tabla), int(columnas.size()));
      QVERIFY(!esperadas.isEmpty());
      QCOMPARE(locales, esperadas);
    }
    const QVariantList cabecera = apoyo::FilasGeneradas(op, QStringLiteral("TblActualizacion")).value(0);
    const QStringList fila = Filas(QStringLiteral("SELECT ActNom, ActFch FROM TblActualizaciones WHERE ActId = ?"),
                                   {apoyo::IdActualizacionAct(op.clave, kPrograma)});
    CerrarConexion();
    QCOMPARE(fila, QStringList{QStringLiteral("Actualización de ") + cabecera.value(2).toString() +
                               QStringLiteral("|") + Dia(op.fecha)});
  }

  // After the parameters: the update rows of every kind, not installed
  // yet, with the date their files must carry; the merged tables; only the
  // suppliers of the facility's department.
  static void VerificarParametros(const apoyo::OpcionesAct& op) {
    QVERIFY(AbrirBaseLocal());
    QStringList esperadas;
    for (const QVariantList& f : apoyo::FilasGeneradas(op, QStringLiteral("TblActualizaciones"))) {
      const bool parametros = f.at(0).toInt() == 6;
      const QString nombre =
          parametros ? QStringLiteral("Actualización de ") +
                           apoyo::FilasGeneradas(op, QStringLiteral("TblActualizacion")).value(0).value(2).toString()
                     : f.at(1).toString();
      esperadas << QStringLiteral("%1|%2|%3|%4")
                       .arg(f.at(0).toString(), nombre,
                            parametros ? Dia(kFechaParametros) : QStringLiteral("2000-01-01"), Dia(kFechaListas));
    }
    esperadas.sort();
    QCOMPARE(Filas(QStringLiteral("SELECT ActId, ActNom, ActFch, ActAct FROM TblActualizaciones")), esperadas);

    QStringList programas;
    for (const QVariantList& f : apoyo::FilasGeneradas(op, QStringLiteral("TblProgramas"))) {
      programas << QStringLiteral("%1|%2|%3|%4|0")
                       .arg(f.at(0).toString(), f.at(1).toString(), f.at(2).toString(), f.at(3).toString());
    }
    programas << QStringLiteral("0|Sin Programa|SP|0|0");
    programas.sort();
    QCOMPARE(Filas(QStringLiteral("SELECT PrgId, PrgNom, PrgSgs, PrgTip, PrgAct FROM TblProgramas")), programas);

    QCOMPARE(Filas(QStringLiteral("SELECT MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom FROM TblMovimientos")),
             Lineas(apoyo::FilasGeneradas(op, QStringLiteral("TblMovimientos")), 7));
    QStringList profesiones = Lineas(apoyo::FilasGeneradas(op, QStringLiteral("TblProfesiones")), 2);
    profesiones << QStringLiteral("0|OTRO");
    profesiones.sort();
    QCOMPARE(Filas(QStringLiteral("SELECT PrfId, PrfNom FROM TblProfesiones")), profesiones);

    QStringList proveedores;
    for (const QVariantList& f : apoyo::FilasGeneradas(op, QStringLiteral("TblProveedores"))) {
      if (f.at(6).toString() != kEstablecimiento.left(1)) continue;
      proveedores << QStringLiteral("%1|%2|%3|1|1|2").arg(f.at(0).toString(), f.at(1).toString(), f.at(5).toString());
    }
    proveedores.sort();
    QVERIFY(!proveedores.isEmpty());
    QCOMPARE(Filas(QStringLiteral("SELECT ProId, ProNom, ProCor, ProSts, ProAct, ProTip FROM TblProveedores "
                                  "WHERE ProId > 0")),
             proveedores);
    CerrarConexion();
  }

  static int EtapasGuardadas() {
    if (!AbrirBaseLocal()) return -1;
    const int n = ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 1")).toInt();
    CerrarConexion();
    return n;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasSistema();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    NivelRestriccion = 0;
    IdPrograma = 0;
    CodigoEstablecimiento = kEstablecimiento;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = ?"), {kEstablecimiento});
    CerrarConexion();
  }

  void cleanup() {
    const QStringList menus = respuestasMenu::Inesperados();
    const int menusPendientes = respuestasMenu::Pendientes();
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    OlvidarVentanas();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<FrmAdmAct*>(w)) delete w;
    }
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    IdPrograma = 0;
    CodigoEstablecimiento.clear();
    entorno_.Terminar();
    QVERIFY2(menus.isEmpty(), qPrintable(menus.join(QLatin1Char('\n'))));
    QCOMPARE(menusPendientes, 0);
  }

  // A new installation takes every kind in turn: the parameters first
  // (they give every kind the date its file must carry), then each list.
  // Each list is replaced by its file, a medicines list brings the
  // selection in line, the programme's services leave those of source S,
  // and the first stage opens with the last kind that was still missing.
  void instalacionNuevaConTodasLasClases() {
    const apoyo::OpcionesAct parametros = Opciones(QStringLiteral("AdmActPar"), kFechaParametros);
    Actualizar(parametros);
    if (QTest::currentTestFailed()) return;
    VerificarParametros(parametros);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(NivelRestriccion, 0);

    // The facility works with the programme (its selection of programmes)
    // and has selected two medicines: one the new list renames, one that
    // has left the list.
    Sql(QStringLiteral("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = ?"), {kPrograma});
    Sql(
        QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCla) "
                       "VALUES (501, 1, 'M0002', 'amoxicilina vieja', 'cáps.', '250 mg', 0), "
                       "(502, 1, 'X0001', 'Quinina', 'ampolla', '300 mg', 0)"));

    const QStringList claves = {"AdmActMed", "AdmActIns", "AdmActRea", "AdmActPre", "AdmActPrp",
                                "AdmActDia", "AdmActRed", "AdmActEqu", "AdmActSup"};
    for (const QString& clave : claves) {
      const apoyo::OpcionesAct op = Opciones(clave, kFechaListas);
      Actualizar(op);
      if (QTest::currentTestFailed()) return qWarning("al actualizar %s", qPrintable(clave));
      VerificarListas(op);
      if (QTest::currentTestFailed()) return qWarning("al verificar %s", qPrintable(clave));
      const bool ultima = clave == claves.last();
      QVERIFY2(NivelRestriccion == (ultima ? 1 : 0), qPrintable(clave));
      QCOMPARE(EtapasGuardadas(), ultima ? 1 : 0);
    }
    // Closing the window after the stage opened gave the main window the
    // menu of stage 1.
    QCOMPARE(principal_.llamadas.value(principal_.llamadas.size() - 1), QStringLiteral("Primera"));

    QVERIFY(AbrirBaseLocal());
    const QVariantList amoxicilina =
        apoyo::FilasGeneradas(Opciones(QStringLiteral("AdmActMed"), kFechaListas), QStringLiteral("TblMedicamentos"))
            .at(1);
    QCOMPARE(
        Filas(QStringLiteral("SELECT SelId, SelTip, SelCod, SelNom, SelFof, SelCon FROM TblSeleccion "
                             "WHERE SelId > 500")),
        (QStringList{QStringLiteral("501|1|M0002|%1|%2|%3")
                         .arg(amoxicilina.at(1).toString(), amoxicilina.at(2).toString(), amoxicilina.at(3).toString()),
                     QStringLiteral("502|4|OM1|QUININA|AMPOLLA|300 MG")}));
    QCOMPARE(Filas(QStringLiteral("SELECT MedCod, MedNom FROM TblMedicamentosNoe")),
             QStringList{QStringLiteral("OM1|QUININA")});
    // The services of source S stayed through the programme's update.
    QCOMPARE(ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblPrestaciones WHERE FinId = 1 AND PrgId = 0")).toInt(),
             Opciones(QStringLiteral("AdmActPre"), kFechaListas).filas);
    // The programme's own update row takes the file's date as the date its
    // next file must carry too.
    QCOMPARE(Filas(QStringLiteral("SELECT ActFch, ActAct FROM TblActualizaciones WHERE ActId = ?"), {kPrograma}),
             QStringList{Dia(kFechaListas) + QStringLiteral("|") + Dia(kFechaListas)});
    CerrarConexion();
  }

  // The database refuses the last write of a medicines update (its update
  // row), after the list was replaced and the selection renamed and moved:
  // nothing of it stays, the window stays ready, and once the fault is gone
  // the same examined file is applied with a second "&Aceptar".
  void fallaAMitadDejaLaBaseComoEstaba() {
    // The medicines row as a parameters update leaves it: not installed,
    // its file due on kFechaListas.
    Sql(QStringLiteral("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (1, ?, ?, ?)"),
        {QStringLiteral("Medicamentos"), QStringLiteral("2000-01-01"), Dia(kFechaListas)});
    apoyo::OpcionesAct primera = Opciones(QStringLiteral("AdmActMed"), kFechaListas);
    Actualizar(primera);
    if (QTest::currentTestFailed()) return;
    Sql(
        QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCla) "
                       "VALUES (501, 1, 'M0001', 'PARACETAMOL', 'COMPRIMIDO', '500 mg', 0), "
                       "(502, 1, 'M0003', 'ÁCIDO ACETILSALICÍLICO', 'COMPRIMIDO', '100 mg', 0)"));

    // The second list renames M0001 and drops M0003.
    apoyo::OpcionesAct segunda = primera;
    QList<QVariantList> lista = apoyo::FilasGeneradas(primera, QStringLiteral("TblMedicamentos"));
    lista[0][1] = QStringLiteral("PARACETAMOL 'GENÉRICO'");
    lista.removeAt(2);
    lista << apoyo::FilaSuministro(QStringLiteral("M0100"), QStringLiteral("OSELTAMIVIR"), QStringLiteral("CÁPSULA"),
                                   QStringLiteral("75 mg"), QStringLiteral("12.40"), 2);
    segunda.filasPropias[QStringLiteral("TblMedicamentos")] = lista;
    segunda.nombre = QStringLiteral("Lista Nacional de Medicamentos Esenciales, segunda edición");
    const QString ruta = Ruta(segunda.clave, QStringLiteral("Segunda"));
    QVERIFY(apoyo::EscribirArchivoActualizacion(ruta, segunda));

    Sql(
        QStringLiteral("CREATE TRIGGER FallaPrueba BEFORE UPDATE ON TblActualizaciones "
                       "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
    const QStringList antes = Instantanea();
    const QString fuenteAntes = FinanciamientoS;

    FrmAdmAct* v = Abrir(segunda.clave);
    QVERIFY(v);
    Examinar(v, ruta);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(v->TxtNro->text(), QString::number(lista.size()));
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    const auto mostrados = respuestas::Mostrados();
    QVERIFY(mostrados.last().icono == plataforma::IconoCuadro::Critico);
    QVERIFY(!mostrados.last().texto.startsWith(kExito));
    QCOMPARE(Instantanea(), antes);
    QCOMPARE(FinanciamientoS, fuenteAntes);
    QCOMPARE(NivelRestriccion, 0);
    // Not applied: the window is still at the examined file.
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->VfxRe[0]->Rows(), int(lista.size()) + 1);

    Sql(QStringLiteral("DROP TRIGGER FallaPrueba"));
    Confirmar(v);
    QVERIFY2(respuestas::Mostrados().last().texto.startsWith(kExito), qPrintable(apoyo::TextosMostrados()));
    VerificarListas(segunda);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Filas(QStringLiteral("SELECT SelId, SelTip, SelCod, SelNom FROM TblSeleccion WHERE SelId > 500")),
             (QStringList{QStringLiteral("501|1|M0001|PARACETAMOL 'GENÉRICO'"),
                          QStringLiteral("502|4|OM1|ÁCIDO ACETILSALICÍLICO")}));
    CerrarConexion();
    Cerrar(v);
  }

  // A Jet file that is not an update file, chosen as one (with or without
  // its database password), is refused before anything is previewed and
  // nothing is written.
  void archivoJetAjenoRechazado_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("jet") << QStringLiteral("V2003-test.mdb");
    QTest::newRow("jet con contraseña") << QStringLiteral("password-V2000_with-password.mdb");
  }
  void archivoJetAjenoRechazado() {
    QFETCH(QString, fixture);
    const QString ruta = entorno_.Ruta(QStringLiteral("Medicamentos.act"));
    QVERIFY(QFile::copy(apoyo::CarpetaFixturesJet() + QLatin1Char('/') + fixture, ruta));
    const QStringList antes = Instantanea();

    FrmAdmAct* v = Abrir(QStringLiteral("AdmActMed"));
    QVERIFY(v);
    respuestas::Aceptar();
    Examinar(v, ruta);
    if (QTest::currentTestFailed()) return;
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(int(mostrados.size()), 1);
    QVERIFY(mostrados.at(0).icono == plataforma::IconoCuadro::Critico);
    QVERIFY2(mostrados.at(0).texto.startsWith(
                 QStringLiteral("El archivo seleccionado no contiene información de Medicamentos Listado Nacional.")),
             qPrintable(mostrados.at(0).texto));
    QVERIFY(mostrados.at(0).texto.endsWith(QStringLiteral("(Medicamentos.act).")));
    QVERIFY(v->TxtNro->text().isEmpty());
    QCOMPARE(v->VfxRe[0]->Rows(), 1);

    // Nothing to apply from it.
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(int(respuestas::Mostrados().size()), 2);
    QVERIFY(!respuestas::Mostrados().last().texto.startsWith(kExito));
    QCOMPARE(Instantanea(), antes);
    v->CmdCancelar->click();
    Cerrar(v);
  }
};

REGISTRAR_PRUEBA(PruebaActualizacionCompleta);
#include "tst_actualizacion_completa.moc"
