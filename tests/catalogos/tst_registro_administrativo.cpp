// The facility record: the save of the facility row with its new responsible
// person (one transaction), the department codes kept as text, the newest
// responsible person, the not-registered test, the settings and the form of
// the stock limits.

#include <QComboBox>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "catalogos/RegistroAdministrativo.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using apoyo::PrimeraFila;

namespace {

const QDateTime kAhora(QDate(2026, 3, 14), QTime(9, 26, 53));

void Departamento(const QString& codigo, const QString& nombre, const QString& sigla) {
  InsertarFila("TblDepartamentos", {{"DepCod", codigo}, {"DepNom", nombre}, {"DepSgs", sigla}});
}

// Departments whose codes do not survive a trip through a number.
void Catalogos() {
  Departamento("01", "LA PAZ", "LPZ");
  Departamento("B1", "BENI", "BEN");
  Departamento("7", "SANTA CRUZ", "SCZ");
  InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUIMICO"}});
  InsertarFila("TblCargos", {{"CarId", 5}, {"CarNom", "RESPONSABLE DE FARMACIA"}});
}

DatosEstablecimiento Establecimiento(const QString& departamento = "01") {
  DatosEstablecimiento d;
  d.codigo = "200010";
  d.departamento = departamento;
  d.red = "RED NORTE";
  d.municipio = "EL ALTO";
  d.clase = "C.S.";
  d.nombre = "VILLA ADELA";
  d.direccion = "AV. BOLIVIA 12";
  d.telefono = "2845512";
  d.tipo = "FIM";
  d.nivel = "Primer Nivel";
  d.maximo = "4.5";
  d.minimo = "1.5";
  d.cpu = "INTEL I5 (2.49 GHZ)";
  d.ram = "8.00 GB";
  d.sistema = "DEBIAN 12";
  return d;
}

DatosResponsable Responsable(const QString& nombres = "ANA MARIA", const QString& departamento = "B1") {
  DatosResponsable r;
  r.nombres = nombres;
  r.paterno = "QUISPE";
  r.materno = "MAMANI";
  r.identidad = "4455667";
  r.departamento = departamento;
  r.profesion = 3;
  r.cargo = 5;
  r.celular = "71234567";
  r.correo = "ana.quispe@salud.bo";
  return r;
}

int Contar(const QString& tabla) { return ValorSql("SELECT COUNT(*) FROM " + tabla).toInt(); }

}  // namespace

class PruebaRegistroAdministrativo : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    Catalogos();
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // The first save on a new installation: responsible row 1, the facility row
  // rewritten and pointing to it, last use stamped, globals loaded.
  void primerGuardado() {
    QVERIFY(EstablecimientoNoRegistrado());
    QCOMPARE(Contar("TblResponsables"), 0);

    QCOMPARE(GuardarRegistroAdministrativo(Establecimiento(), Responsable(), kAhora), 1LL);

    QCOMPARE(
        PrimeraFila("SELECT ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, ResCor "
                    "FROM TblResponsables"),
        (QVariantList{1, "ANA MARIA", "QUISPE", "MAMANI", "4455667", "B1", 3, 5, "71234567", "ana.quispe@salud.bo"}));
    QCOMPARE(PrimeraFila("SELECT AdmCod, DepCod, AdmRed, AdmMun, AdmCla, AdmEst, AdmDir, AdmTel, AdmTip, AdmNiv, "
                         "AdmMax, AdmMin, AdmCpu, AdmRam, AdmWin, ResId, AdmUlt FROM TblAdministrativos"),
             (QVariantList{"200010", "01", "RED NORTE", "EL ALTO", "C.S.", "VILLA ADELA", "AV. BOLIVIA 12", "2845512",
                           "FIM", "Primer Nivel", "4.5", "1.5", "INTEL I5 (2.49 GHZ)", "8.00 GB", "DEBIAN 12", 1,
                           "2026-03-14 09:26:53"}));
    QCOMPARE(Contar("TblAdministrativos"), 1);
    // The other columns of the row are not the save's.
    QCOMPARE(PrimeraFila("SELECT AdmCt1, AdmCt2, AdmVer FROM TblAdministrativos"), (QVariantList{0, 1, 1}));

    QVERIFY(!EstablecimientoNoRegistrado());
    QCOMPARE(CodigoEstablecimiento, QString("200010"));
    QCOMPARE(DepartamentoEstablecimiento, QString("LA PAZ"));
    QCOMPARE(NombreEstablecimiento, QString("VILLA ADELA"));
    QCOMPARE(ClaseEstablecimiento, QString("C.S."));
    QCOMPARE(NivelMaximoStock, QString("4.5"));
    QCOMPARE(NivelMinimoStock, QString("1.5"));
    QCOMPARE(NombreResponsable, QString("ANA MARIA QUISPE MAMANI"));
    QCOMPARE(FechaUltimoUso, kAhora);
  }

  // Every save appends a responsible row, the same person too; the facility
  // row and the newest-person reader follow the last one.
  void guardadosSucesivos() {
    GuardarRegistroAdministrativo(Establecimiento(), Responsable("ANA MARIA"), kAhora);
    GuardarRegistroAdministrativo(Establecimiento(), Responsable("ANA MARIA"), kAhora);
    QCOMPARE(Contar("TblResponsables"), 2);
    QCOMPARE(PrimeraFila("SELECT COUNT(DISTINCT ResNom || ResApe || ResIde) FROM TblResponsables"), QVariantList{1});
    QCOMPARE(GuardarRegistroAdministrativo(Establecimiento(), Responsable("JUAN CARLOS"), kAhora), 3LL);
    QCOMPARE(ValorSql("SELECT ResId FROM TblAdministrativos").toLongLong(), 3LL);
    QCOMPARE(NombreResponsable, QString("JUAN CARLOS QUISPE MAMANI"));

    const auto r = CargarDatosResponsable();
    QVERIFY(r.has_value());
    QCOMPARE(r->nombres, QString("JUAN CARLOS"));
    QCOMPARE(r->departamento, QString("BEN"));
    QCOMPARE(r->profesion, QString("BIOQUIMICO"));
    QCOMPARE(r->cargo, QString("RESPONSABLE DE FARMACIA"));
    QCOMPARE(r->correo, QString("ana.quispe@salud.bo"));
  }

  // A department code with a leading zero or a letter goes from the combo to
  // both tables and back unchanged, and the facility and its responsible
  // person are found through it.
  void codigoDepartamentoComoTexto_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("sigla");
    QTest::newRow("cero a la izquierda") << "01"
                                         << "LA PAZ"
                                         << "LPZ";
    QTest::newRow("letra") << "B1"
                           << "BENI"
                           << "BEN";
    QTest::newRow("dígito") << "7"
                            << "SANTA CRUZ"
                            << "SCZ";
  }
  void codigoDepartamentoComoTexto() {
    QFETCH(QString, codigo);
    QFETCH(QString, nombre);
    QFETCH(QString, sigla);
    QComboBox departamentos;
    QComboBox expedicion;
    CargarDepartamentos(departamentos);
    CargarDepartamentosCombo(expedicion, false);
    // Both lists in abbreviation order, nothing chosen.
    QCOMPARE(departamentos.count(), 4);
    QCOMPARE(departamentos.itemText(0), QString("BENI"));
    QCOMPARE(expedicion.itemText(0), QString("BEN"));
    QCOMPARE(departamentos.currentIndex(), -1);
    QCOMPARE(expedicion.currentIndex(), -1);
    departamentos.setCurrentIndex(departamentos.findText(nombre));
    expedicion.setCurrentIndex(expedicion.findText(sigla));

    GuardarRegistroAdministrativo(Establecimiento(departamentos.currentData().toString()),
                                  Responsable("ANA MARIA", expedicion.currentData().toString()), kAhora);

    QCOMPARE(PrimeraFila("SELECT DepCod, typeof(DepCod) FROM TblAdministrativos"), (QVariantList{codigo, "text"}));
    QCOMPARE(PrimeraFila("SELECT DepCod, typeof(DepCod) FROM TblResponsables"), (QVariantList{codigo, "text"}));
    QCOMPARE(DepartamentoEstablecimiento, nombre);
    QCOMPARE(CargarDatosResponsable()->departamento, sigla);
  }

  // A failure half-way through the save leaves nothing of it: no responsible
  // row without its facility row, no stamp, the old globals.
  void guardadoEnUnaTransaccion() {
    EjecutarSql(
        "CREATE TRIGGER NoCambiar BEFORE UPDATE OF AdmCod ON TblAdministrativos "
        "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    NombreEstablecimiento = "ANTES";
    const QVariantList antes = PrimeraFila("SELECT * FROM TblAdministrativos");
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarRegistroAdministrativo(Establecimiento(), Responsable(), kAhora));
    QCOMPARE(Contar("TblResponsables"), 0);
    QCOMPARE(PrimeraFila("SELECT * FROM TblAdministrativos"), antes);
    QCOMPARE(NombreEstablecimiento, QString("ANTES"));
    // The connection holds no transaction afterwards: the next save commits.
    EjecutarSql("DROP TRIGGER NoCambiar");
    QCOMPARE(GuardarRegistroAdministrativo(Establecimiento(), Responsable(), kAhora), 1LL);
    CerrarConexion();
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Contar("TblResponsables"), 1);
    QCOMPARE(ValorSql("SELECT AdmEst FROM TblAdministrativos").toString(), QString("VILLA ADELA"));
  }

  // A database that lost its facility row gets it back from the save, with
  // the settings of a new installation.
  void filaFaltante() {
    EjecutarSql("DELETE FROM TblAdministrativos");
    GuardarRegistroAdministrativo(Establecimiento(), Responsable(), kAhora);
    QCOMPARE(Contar("TblAdministrativos"), 1);
    QCOMPARE(PrimeraFila("SELECT AdmEst, ResId, AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5, AdmVer, AdmUlt "
                         "FROM TblAdministrativos"),
             (QVariantList{"VILLA ADELA", 1, 0, 1, 0, 0, 0, 1, "2026-03-14 09:26:53"}));
  }

  // Only "0" both as name and as pharmacy kind means never registered.
  void noRegistrado_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("ambos 0") << "0"
                             << "0" << true;
    QTest::newRow("solo nombre") << "0"
                                 << "FIM" << false;
    QTest::newRow("solo tipo") << "VILLA ADELA"
                               << "0" << false;
    QTest::newRow("registrado") << "VILLA ADELA"
                                << "FI" << false;
  }
  void noRegistrado() {
    QFETCH(QString, nombre);
    QFETCH(QString, tipo);
    QFETCH(bool, esperado);
    ActualizarFilas("TblAdministrativos", {{"AdmEst", nombre}, {"AdmTip", tipo}}, QString());
    QCOMPARE(EstablecimientoNoRegistrado(), esperado);
  }

  // The newest responsible person counts only with department, profession and
  // post in their lists; the computer as stored.
  void lecturas() {
    QVERIFY(!CargarDatosResponsable().has_value());
    GuardarRegistroAdministrativo(Establecimiento(), Responsable(), kAhora);
    EjecutarSql("DELETE FROM TblCargos");
    QVERIFY(!CargarDatosResponsable().has_value());

    const DescripcionComputadora c = CargarDatosComputadora();
    QCOMPARE(c.cpu, QString("INTEL I5 (2.49 GHZ)"));
    QCOMPARE(c.ram, QString("8.00 GB"));
    QCOMPARE(c.sistema, QString("DEBIAN 12"));
  }

  void opcionesEstablecimiento() {
    OpcionesEstablecimiento = {};
    GuardarOpcionesEstablecimiento({1, 0, 1, 1, 0});
    QCOMPARE(PrimeraFila("SELECT AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5 FROM TblAdministrativos"),
             (QVariantList{1, 0, 1, 1, 0}));
    QCOMPARE(OpcionesEstablecimiento, (std::array<int, 6>{0, 1, 0, 1, 1, 0}));
  }

  void nivelStock_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("correcto");
    QTest::newRow("decimal") << "4.5" << true;
    QTest::newRow("entero") << "12" << true;
    QTest::newRow("punto al comienzo") << ".5" << false;
    QTest::newRow("punto al final") << "5." << false;
    QTest::newRow("dos puntos") << "4.5.1" << false;
    QTest::newRow("puntos seguidos") << "4..5" << false;
    QTest::newRow("solo punto") << "." << false;
    QTest::newRow("vacío") << "" << false;
  }
  void nivelStock() {
    QFETCH(QString, texto);
    QFETCH(bool, correcto);
    QCOMPARE(NivelStockCorrecto(texto), correcto);
  }
};

REGISTRAR_PRUEBA(PruebaRegistroAdministrativo);
#include "tst_registro_administrativo.moc"
