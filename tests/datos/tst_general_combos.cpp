// Combos filled from the catalogue tables (text shown, key in the item data,
// nothing chosen after a fill) and the lookup of a national service's cost
// and kind, on the live database made from the layout.

#include <QComboBox>
#include <QSignalSpy>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

using Rutina = void (*)(QComboBox&, bool);

using apoyo::Textos;

// Reads each item's UserRole data as an int, so a null key comes out as 0 and a text key that is
// not a number also becomes 0; use Datos where the stored type matters.
QList<int> Claves(const QComboBox& c) {
  QList<int> k;
  for (int i = 0; i < c.count(); ++i) k << c.itemData(i, Qt::UserRole).toInt();
  return k;
}

// The item data as stored, its type included (a whole number or a text).
QVariantList Datos(const QComboBox& c) {
  QVariantList d;
  for (int i = 0; i < c.count(); ++i) d << c.itemData(i, Qt::UserRole);
  return d;
}

// Builds the column names from the prefix (for example "Dsr" gives DsrId, DsrNom, DsrApe, DsrApm,
// DsrAct) so one helper fills both people tables; the name parts are QVariant so a default
// QVariant can be passed for an absent part.
void Persona(const QString& tabla, const QString& p, int id, const QVariant& nom, const QVariant& ape,
             const QVariant& apm, int act) {
  InsertarFila(tabla, {{p + "Id", id}, {p + "Nom", nom}, {p + "Ape", ape}, {p + "Apm", apm}, {p + "Act", act}});
}

// One fixed filler with the rows it is tried on and what it must list.
struct CasoFijo {
  // Used as the data row name in rellenosFijos_data.
  const char* nombre;
  Rutina rutina;
  // Emptied before filas runs, so only the rows inserted here can reach the combo.
  QString tabla;
  void (*filas)();
  // Expected display texts in the exact order the filler must produce.
  QStringList textos;
  QVariantList claves;  // whole numbers, or the codes as text
};

// Built once as a function-local static; rellenosFijos_data and rellenosFijos both index into it,
// so the two stay consistent only while the list order is fixed.
const QList<CasoFijo>& CasosFijos() {
  static const QList<CasoFijo> casos{
      {"dispensadores: activos, por apellidos y nombres",
       CargarDispensadoresCombo,
       "TblDispensadores",
       [] {
         const QString t = "TblDispensadores";
         // Each person is stored as id, name, surname, second surname and active flag; the
         // expected list below drops Dsr 4 (flag 0) and orders by surname, second surname, then
         // name: ALBA PEREZ ROJAS comes before ANA PEREZ ROJAS, and both come after LUIS PEREZ
         // AGUILAR because AGUILAR sorts before ROJAS.
         Persona(t, "Dsr", 1, "ANA", "PEREZ", "ROJAS", 1);
         Persona(t, "Dsr", 2, "LUIS", "PEREZ", "AGUILAR", 1);
         Persona(t, "Dsr", 3, "BETO", "ARCE", "ZAPATA", 1);
         Persona(t, "Dsr", 4, "CARLA", "ARCE", "ZAPATA", 0);
         Persona(t, "Dsr", 5, "ALBA", "PEREZ", "ROJAS", 1);
         // Spanish order: the accent beside its letter, Ñ after N.
         Persona(t, "Dsr", 6, "RUTH", "ÑUFLO", "CRUZ", 1);
         Persona(t, "Dsr", 7, "EVA", "NUÑEZ", "ORTIZ", 1);
         // ÁLVAREZ sorts first among the A surnames, and NUÑEZ sorts before ÑUFLO.
         Persona(t, "Dsr", 8, "IVAN", "ÁLVAREZ", "TÓRREZ", 1);
       },
       {"IVAN ÁLVAREZ TÓRREZ", "BETO ARCE ZAPATA", "EVA NUÑEZ ORTIZ", "RUTH ÑUFLO CRUZ", "LUIS PEREZ AGUILAR",
        "ALBA PEREZ ROJAS", "ANA PEREZ ROJAS"},
       {8, 3, 7, 6, 2, 5, 1}},
      {"prescriptores: activos, apellido materno vacío",
       CargarPrescriptoresCombo,
       "TblPrescriptores",
       [] {
         const QString t = "TblPrescriptores";
         // A null second surname still leaves the joining space, giving "JUAN MAMANI "; Psr 9 is
         // inactive and must not appear.
         Persona(t, "Psr", 7, "JUAN", "MAMANI", QVariant(), 1);
         Persona(t, "Psr", 8, "ROSA", "CHOQUE", "LIMA", 1);
         Persona(t, "Psr", 9, "EVA", "ALBA", "LIMA", 0);
       },
       {"ROSA CHOQUE LIMA", "JUAN MAMANI "},
       {8, 7}},
      {"profesiones: todas por nombre",
       CargarProfesionesCombo,
       "TblProfesiones",
       [] {
         InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "ZOOLOGO"}});
         InsertarFila("TblProfesiones", {{"PrfId", 1}, {"PrfNom", "MEDICO"}});
         InsertarFila("TblProfesiones", {{"PrfId", 2}, {"PrfNom", "BIOQUIMICO"}});
         InsertarFila("TblProfesiones", {{"PrfId", 4}, {"PrfNom", "ÓPTICO"}});
         // Lowercase "odontólogo" must land between MEDICO and ÓPTICO, so the ordering ignores
         // case and accents.
         InsertarFila("TblProfesiones", {{"PrfId", 5}, {"PrfNom", "odontólogo"}});
       },
       {"BIOQUIMICO", "MEDICO", "odontólogo", "ÓPTICO", "ZOOLOGO"},
       {2, 1, 5, 4, 3}},
      {"cargos: todos por nombre",
       CargarCargosCombo,
       "TblCargos",
       [] {
         InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "RESPONSABLE"}});
         InsertarFila("TblCargos", {{"CarId", 2}, {"CarNom", "AUXILIAR"}});
       },
       {"AUXILIAR", "RESPONSABLE"},
       {2, 1}},
      {"departamentos: sigla y código como texto",
       CargarDepartamentosCombo,
       "TblDepartamentos",
       [] {
         // The shown text is the abbreviation and the key stays text as stored: "1" and "01" are
         // distinct keys, and "B1" would become 0 through Claves.
         InsertarFila("TblDepartamentos", {{"DepCod", "7"}, {"DepNom", "SANTA CRUZ"}, {"DepSgs", "SC"}});
         InsertarFila("TblDepartamentos", {{"DepCod", "2"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
         InsertarFila("TblDepartamentos", {{"DepCod", "1"}, {"DepNom", "CHUQUISACA"}, {"DepSgs", "CH"}});
         InsertarFila("TblDepartamentos", {{"DepCod", "01"}, {"DepNom", "ORURO"}, {"DepSgs", "OR"}});
         InsertarFila("TblDepartamentos", {{"DepCod", "B1"}, {"DepNom", "BENI"}, {"DepSgs", "BE"}});
       },
       {"BE", "CH", "LP", "OR", "SC"},
       {"B1", "1", "2", "01", "7"}},
      {"botiquines: sin el 0 ni los no elegidos",
       CargarBotiquinesCombo,
       "TblBotiquines",
       [] {
         // Id 0 is left out even though it is active, and id 2 is left out because its flag is 0,
         // leaving PRIMERO and TERCERO.
         InsertarFila("TblBotiquines", {{"BqsId", 0}, {"BqsNom", "NINGUNO"}, {"BqsAct", 1}});
         InsertarFila("TblBotiquines", {{"BqsId", 3}, {"BqsNom", "TERCERO"}, {"BqsAct", 1}});
         InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "SEGUNDO"}, {"BqsAct", 0}});
         InsertarFila("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "PRIMERO"}, {"BqsAct", 1}});
       },
       {"PRIMERO", "TERCERO"},
       {1, 3}},
      {"ajustes negativos: toda la clase 4",
       CargarTiposAjusteNegativoCombo,
       "TblMovimientos",
       [] {
         // Only class 4 rows qualify; the class 2 and 3 rows check that the class filter is
         // applied.
         InsertarFila("TblMovimientos", {{"MvsId", 41}, {"MvsTip", "VENCIMIENTO"}, {"ClaNro", 4}});
         InsertarFila("TblMovimientos", {{"MvsId", 40}, {"MvsTip", "PERDIDA"}, {"ClaNro", 4}});
         InsertarFila("TblMovimientos", {{"MvsId", 21}, {"MvsTip", "DONACION"}, {"ClaNro", 2}});
         InsertarFila("TblMovimientos", {{"MvsId", 30}, {"MvsTip", "RECETA"}, {"ClaNro", 3}});
       },
       {"PERDIDA", "VENCIMIENTO"},
       {40, 41}},
      {"ajustes positivos: clase 2 sobre el 20",
       CargarTiposAjustePositivoCombo,
       "TblMovimientos",
       [] {
         // Of the class 2 rows only ids above 20 qualify (21 and 25), so INVENTARIO INICIAL (20)
         // and ANTIGUO (15) drop out, as does class 4 PERDIDA.
         InsertarFila("TblMovimientos", {{"MvsId", 25}, {"MvsTip", "PRESTAMO"}, {"ClaNro", 2}});
         InsertarFila("TblMovimientos", {{"MvsId", 21}, {"MvsTip", "DONACION"}, {"ClaNro", 2}});
         InsertarFila("TblMovimientos", {{"MvsId", 20}, {"MvsTip", "INVENTARIO INICIAL"}, {"ClaNro", 2}});
         InsertarFila("TblMovimientos", {{"MvsId", 15}, {"MvsTip", "ANTIGUO"}, {"ClaNro", 2}});
         InsertarFila("TblMovimientos", {{"MvsId", 40}, {"MvsTip", "PERDIDA"}, {"ClaNro", 4}});
       },
       {"DONACION", "PRESTAMO"},
       {21, 25}},
      {"programas: activos sobre el 0",
       CargarProgramasCombo,
       "TblProgramas",
       [] {
         // Shown text is the abbreviation; id 0 and the inactive TB row are excluded.
         InsertarFila("TblProgramas", {{"PrgId", 0}, {"PrgSgs", "NINGUNO"}, {"PrgTip", 0}, {"PrgAct", 1}});
         InsertarFila("TblProgramas", {{"PrgId", 4}, {"PrgSgs", "SSR"}, {"PrgTip", 2}, {"PrgAct", 1}});
         InsertarFila("TblProgramas", {{"PrgId", 2}, {"PrgSgs", "TB"}, {"PrgTip", 2}, {"PrgAct", 0}});
         InsertarFila("TblProgramas", {{"PrgId", 1}, {"PrgSgs", "PAI"}, {"PrgTip", 2}, {"PrgAct", 1}});
       },
       {"PAI", "SSR"},
       {1, 4}},
  };
  return casos;
}

// Writes the abbreviation into both the name and the abbreviation column, so the expected texts
// hold whichever column the filler displays.
void Clasificacion(int id, int tipo, const QString& sigla) {
  InsertarFila("TblClasificaciones", {{"ClaId", id}, {"ClaTip", tipo}, {"ClaNom", sigla}, {"ClaSgs", sigla}});
}

void Monitoreo(int id, int tipo, const QString& nombre) {
  InsertarFila("TblMonitoreos", {{"MonId", id}, {"MonTip", tipo}, {"MonNom", nombre}});
}

// The cost is stored as text and the name is derived from the code; the last two arguments fill
// PreSts and PreSbs, read back later as EstadoEncontrado and SbsPrestacion.
void Prestacion(const QString& cod, int fin, int prg, const QString& costo, int sts, int sbs) {
  InsertarFila("TblPrestaciones", {{"PreCod", cod},
                                   {"FinId", fin},
                                   {"PrgId", prg},
                                   {"PreNom", "SERVICIO " + cod},
                                   {"PreCos", costo},
                                   {"PreSts", sts},
                                   {"PreSbs", sbs}});
}

}  // namespace

class PruebaGeneralCombos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Every test starts from a fresh environment with the local database open; cleanup ends that
  // environment.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  void rellenosFijos_data() {
    QTest::addColumn<int>("caso");
    // The row value is only the index into CasosFijos.
    for (int i = 0; i < CasosFijos().size(); ++i) QTest::newRow(CasosFijos()[i].nombre) << i;
  }
  void rellenosFijos() {
    QFETCH(int, caso);
    const CasoFijo& c = CasosFijos()[caso];
    // Clears the table first, in case the database made from the layout already holds rows that
    // would mix with the expected list.
    EjecutarSql("DELETE FROM " + c.tabla);
    c.filas();
    QComboBox combo;
    // An earlier item with key 99 is chosen so the test proves the fill removes old items and
    // leaves nothing chosen.
    combo.addItem("ANTERIOR", 99);
    combo.setCurrentIndex(0);
    // False means the filler uses the connection init already opened.
    c.rutina(combo, false);
    QCOMPARE(Textos(combo), c.textos);
    // Compares the raw item data so the key type is checked: text codes must stay text, not become
    // numbers.
    QCOMPARE(Datos(combo), c.claves);
    QCOMPARE(combo.currentIndex(), -1);
  }

  // The three sources the layout ships, in key order, nothing chosen.
  void fuentesDeLaBaseNueva() {
    QStringList nombres;
    // The expected names come from the shipped table rather than being written out here.
    QSqlQuery q = EjecutarSql("SELECT FinNom FROM TblFinanciamiento WHERE FinId IN (1, 2, 3) ORDER BY FinId");
    while (q.next()) nombres << q.value(0).toString();
    QCOMPARE(nombres.size(), 3);
    QComboBox combo;
    CargarFuentesCombo(combo, false);
    QCOMPARE(Textos(combo), nombres);
    QCOMPARE(Claves(combo), (QList<int>{1, 2, 3}));
    QCOMPARE(combo.currentIndex(), -1);
  }

  // With the flag on the filler opens and closes the connection itself; with
  // it off it needs the caller's open connection and leaves it open.
  void banderaAbrir() {
    EjecutarSql("DELETE FROM TblCargos");
    InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "RESPONSABLE"}});
    // With the connection closed, a fill with the flag off must throw ErrorBaseDatos and add
    // nothing.
    CerrarConexion();
    QComboBox combo;
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, CargarCargosCombo(combo, false));
    QCOMPARE(combo.count(), 0);

    CargarCargosCombo(combo, true);
    QCOMPARE(Textos(combo), QStringList{"RESPONSABLE"});
    // "Ninguna" here shows the filler closed the connection it opened.
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QVERIFY(!ConexionActiva.isValid() || !ConexionActiva.isOpen());

    // Reopened so the flag-off call can run; that call must leave the connection open afterwards.
    QVERIFY(AbrirBaseLocal());
    CargarCargosCombo(combo, false);
    QCOMPARE(combo.count(), 1);
    QVERIFY(ConexionActiva.isOpen());
  }

  void consultaIndicePedido_data() {
    QTest::addColumn<int>("indice");
    // Index -1 asks for no choice; 0 and 2 are the first and last of the three rows the query
    // returns.
    QTest::newRow("ninguno") << -1;
    QTest::newRow("primero") << 0;
    QTest::newRow("último") << 2;
  }
  void consultaIndicePedido() {
    QFETCH(int, indice);
    QComboBox combo;
    // Attached before the fill so any intermediate index change would be recorded.
    QSignalSpy cambios(&combo, &QComboBox::currentIndexChanged);
    // Arguments are the key column name, the text column name, the query and the index to choose.
    CargarComboConsulta(combo, "Clave", "Texto",
                        "SELECT 10 AS Clave, 'A' AS Texto UNION ALL SELECT 20, 'B' UNION ALL SELECT 30, 'C'", indice);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentIndex(), indice);
    // Listeners hear only the final choice, never a first entry chosen by the fill.
    for (const auto& args : cambios) QCOMPARE(args.at(0).toInt(), indice);
  }

  void consultaValoresEnlazadosYNulos() {
    QComboBox combo;
    // The two question marks take the bound values in order; the NULL row checks that a null text
    // shows as empty and a null key reads as 0, and the apostrophe in O'BRIEN must come through
    // intact.
    CargarComboConsulta(combo, "Id", "Nom", "SELECT ? AS Id, ? AS Nom UNION ALL SELECT NULL, NULL", 0,
                        {5, QStringLiteral("O'BRIEN")});
    QCOMPARE(Textos(combo), (QStringList{"O'BRIEN", ""}));
    QCOMPARE(Claves(combo), (QList<int>{5, 0}));
    QCOMPARE(combo.currentIndex(), 0);
  }

  // The rows are read before the combo is emptied: a failing query leaves
  // the combo and its choice as they were.
  void consultaFallidaDejaElCombo() {
    QComboBox combo;
    // Items and choice set up before the fill, to be checked unchanged after the query fails.
    combo.addItem("UNO", 1);
    combo.addItem("DOS", 2);
    combo.setCurrentIndex(1);
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos,
                             CargarComboConsulta(combo, "Id", "Nom", "SELECT Id, Nom FROM TblQueNoExiste", -1));
    QCOMPARE(Textos(combo), (QStringList{"UNO", "DOS"}));
    QCOMPARE(combo.currentIndex(), 1);
  }

  void clasificacionesYMonitoreos_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<int>>("claves");
    // Type 1 lists its classifications, then the separator with key 0, then its monitoring lists
    // in key order 100, 101, 102, even though ESENCIALES would sort first by name.
    QTest::newRow("con clasificaciones: separador en medio")
        << 1 << QStringList{"ANTIB", "CRON", kSeparadorClasificaciones, "TRAZADORES", "VITALES", "ESENCIALES"}
        << QList<int>{1, 2, 0, 100, 101, 102};
    // With no classifications of type 3 there is no separator, only monitoring list 110.
    QTest::newRow("sin clasificaciones: solo las listas") << 3 << QStringList{"DIAG. TRAZADORES"} << QList<int>{110};
    // With nothing of type 4 the combo ends empty, so the earlier ANTERIOR item must also be gone.
    QTest::newRow("sin nada") << 4 << QStringList{} << QList<int>{};
  }
  void clasificacionesYMonitoreos() {
    QFETCH(int, tipo);
    QFETCH(QStringList, textos);
    QFETCH(QList<int>, claves);
    EjecutarSql("DELETE FROM TblClasificaciones");
    EjecutarSql("DELETE FROM TblMonitoreos");
    // Rows are inserted out of order and across types 1, 2 and 3 so both the ordering and the type
    // filter are exercised.
    Clasificacion(2, 1, "CRON");
    Clasificacion(1, 1, "ANTIB");
    Clasificacion(3, 2, "SERV");
    Monitoreo(102, 1, "ESENCIALES");
    Monitoreo(100, 1, "TRAZADORES");
    Monitoreo(101, 1, "VITALES");
    Monitoreo(105, 2, "SERV. TRAZADORES");
    Monitoreo(110, 3, "DIAG. TRAZADORES");
    QComboBox combo;
    combo.addItem("ANTERIOR", 9);
    CargarClasificacionesCombo(combo, tipo, false);
    QCOMPARE(Textos(combo), textos);
    QCOMPARE(Claves(combo), claves);
    QCOMPARE(combo.currentIndex(), -1);
  }

  void monitoreosDeUnTipo() {
    EjecutarSql("DELETE FROM TblMonitoreos");
    // Inserted 107 before 103; the expected result lists 103 first, and the type 1 row is
    // excluded.
    Monitoreo(107, 2, "SEGUNDO");
    Monitoreo(103, 2, "PRIMERO");
    Monitoreo(100, 1, "OTRO TIPO");
    QComboBox combo;
    // Closed before the call, so the true flag must open the connection itself and close it again,
    // which leaves ServidorActual as "Ninguna".
    CerrarConexion();
    CargarMonitoreosCombo(combo, 2, true);
    QCOMPARE(Textos(combo), (QStringList{"PRIMERO", "SEGUNDO"}));
    QCOMPARE(Claves(combo), (QList<int>{103, 107}));
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // The lookup opens and closes the connection itself; an absent code
  // resets what an earlier lookup found. Codes come from national files and
  // are bound, quotes and all.
  void datosPrestacion() {
    // Code R02 has two rows; the expected 25.00 and 4 belong to the row with source 1 and
    // programme 0, not the first-inserted row with source 2 and programme 5.
    Prestacion("L'01", 1, 0, "12.50", 2, 7);
    Prestacion("R02", 2, 5, "30.00", 1, 3);
    Prestacion("R02", 1, 0, "25.00", 1, 4);
    CerrarConexion();

    ObtenerDatosPrestacion("L'01");
    QCOMPARE(CostoEncontrado, QString("12.50"));
    QCOMPARE(EstadoEncontrado, 2);
    QCOMPARE(SbsPrestacion, 7);
    QCOMPARE(ServidorActual, QString("Ninguna"));

    ObtenerDatosPrestacion("R02");
    QCOMPARE(CostoEncontrado, QString("25.00"));
    QCOMPARE(SbsPrestacion, 4);

    // A code with no row resets the three values to "0", 0 and 0 instead of keeping those from the
    // R02 lookup.
    ObtenerDatosPrestacion("NOEXISTE");
    QCOMPARE(CostoEncontrado, QString("0"));
    QCOMPARE(EstadoEncontrado, 0);
    QCOMPARE(SbsPrestacion, 0);

    // Text shaped like an always-true condition finds no row because the code is bound as a value,
    // so the cost stays "0".
    ObtenerDatosPrestacion("' OR '1'='1");
    QCOMPARE(CostoEncontrado, QString("0"));
  }
};

REGISTRAR_PRUEBA(PruebaGeneralCombos);
#include "tst_general_combos.moc"
