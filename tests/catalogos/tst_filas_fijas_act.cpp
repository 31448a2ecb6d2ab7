// The set of national update files that the update-file tool writes
// (tests/herramientas/generar_act, the files a new installation is walked
// with) holds the rows whose meaning the system fixes as the system reads
// them: each file's header code; the movement types with the classes the
// ledger's readers select by (the stock card unites one select per class,
// the adjustment windows offer class 2 above type 20 and class 4); the
// three financing sources; one update row per national kind; and
// supervision questions that the supervision window can answer, so that
// every quarter's supervision can be saved. Each case reads the files as
// written.

#include <QDate>

#include "apoyo/GeneradorAct.h"
#include "apoyo/Pruebas.h"

namespace {

constexpr int kPrograma = 110;

}  // namespace

class PruebaFilasFijasAct : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  QStringList rutas_;

  QString Archivo(const QString& clave) const {
    const QString nombre = QLatin1Char('/') + apoyo::NombreArchivoAct(clave, kPrograma);
    for (const QString& ruta : rutas_) {
      if (ruta.endsWith(nombre)) return ruta;
    }
    return QString();
  }
  int Contar(const QString& clave, const QString& tabla, const QString& condicion,
             const QVariantList& valores = {}) const {
    return apoyo::ContarFilasArchivoAct(Archivo(clave), tabla, condicion, valores);
  }
  QString Lista(const QString& clave, const QString& columna, const QString& tabla) const {
    return apoyo::ValorArchivo(Archivo(clave), QStringLiteral("SELECT group_concat(%1, ',') FROM (SELECT %1 FROM %2 "
                                                              "ORDER BY %1)")
                                                   .arg(columna, tabla));
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QString error;
    rutas_ =
        apoyo::EscribirJuegoAct(entorno_.Ruta(QStringLiteral("Actualizaciones")), QDate(2026, 3, 2), kPrograma, &error);
    QVERIFY2(rutas_.size() == apoyo::ClavesAct().size(), qPrintable(error));
  }
  void cleanup() { entorno_.Terminar(); }

  // The header code each kind's file must carry, and its update row.
  void cabeceras_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("fila");
    QTest::newRow("parámetros") << "AdmActPar" << 60 << 6;
    QTest::newRow("medicamentos") << "AdmActMed" << 1 << 1;
    QTest::newRow("insumos") << "AdmActIns" << 2 << 2;
    QTest::newRow("reactivos") << "AdmActRea" << 3 << 3;
    QTest::newRow("servicios") << "AdmActPre" << 40 << 4;
    QTest::newRow("servicios del programa") << "AdmActPrp" << kPrograma << kPrograma;
    QTest::newRow("diagnósticos") << "AdmActDia" << 9 << 9;
    QTest::newRow("redes de salud") << "AdmActRed" << 70 << 7;
    QTest::newRow("equivalencias") << "AdmActEqu" << 8 << 8;
    QTest::newRow("supervisión") << "AdmActSup" << 10 << 10;
  }
  void cabeceras() {
    QFETCH(QString, clave);
    QFETCH(int, codigo);
    QFETCH(int, fila);
    QCOMPARE(apoyo::ValorArchivo(Archivo(clave), QStringLiteral("SELECT group_concat(ActCod) FROM TblActualizacion")),
             QString::number(codigo));
    QCOMPARE(apoyo::IdActualizacionAct(clave, kPrograma), fila);
  }

  // The types the ledger's rows carry, each once, in its class.
  void tiposDeMovimiento_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("clase");
    QTest::newRow("ingreso") << 10 << 1;
    QTest::newRow("distribución a un botiquín") << 11 << 1;
    QTest::newRow("inventario inicial y saldos llevados al año") << 20 << 2;
    QTest::newRow("R/R en farmacia") << 30 << 3;
    QTest::newRow("R/R en botiquín") << 31 << 3;
    QTest::newRow("consumo interno de botiquín") << 32 << 3;
    QTest::newRow("servicios complementarios y traslados") << 33 << 3;
    QTest::newRow("corrección de un lote negativo") << 28 << 2;
    QTest::newRow("lotes que cubren la corrección") << 44 << 4;
  }
  void tiposDeMovimiento() {
    QFETCH(int, tipo);
    QFETCH(int, clase);
    const QString movimientos = QStringLiteral("TblMovimientos");
    QCOMPARE(Contar(QStringLiteral("AdmActPar"), movimientos, QStringLiteral("MvsId = ?"), {tipo}), 1);
    QCOMPARE(
        Contar(QStringLiteral("AdmActPar"), movimientos, QStringLiteral("MvsId = ? AND ClaNro = ?"), {tipo, clase}), 1);
  }

  // Every other type is an adjustment the adjustment windows offer: class 2
  // above type 20, or class 4; both kinds are there.
  void tiposDeAjuste() {
    const QString par = QStringLiteral("AdmActPar");
    const QString movimientos = QStringLiteral("TblMovimientos");
    QCOMPARE(Contar(par, movimientos,
                    QStringLiteral("MvsId NOT IN (10, 11, 20, 28, 30, 31, 32, 33, 44) "
                                   "AND NOT ((ClaNro = 2 AND MvsId > 20) OR ClaNro = 4)")),
             0);
    QVERIFY(Contar(par, movimientos, QStringLiteral("ClaNro = 2 AND MvsId > 20")) > 0);
    QVERIFY(Contar(par, movimientos, QStringLiteral("ClaNro = 4")) > 0);
  }

  // The three sources, and one update row for each national kind.
  void fuentesYActualizaciones() {
    const QString par = QStringLiteral("AdmActPar");
    QCOMPARE(Lista(par, QStringLiteral("FinId"), QStringLiteral("TblFinanciamiento")), QStringLiteral("1,2,3"));
    QCOMPARE(Lista(par, QStringLiteral("ActId"), QStringLiteral("TblActualizaciones")),
             QStringLiteral("1,2,3,4,6,7,8,9,10"));
  }

  // Questions the supervision reads (kind 1, instrument 1, periods 1 to 3),
  // each with an answer type the window has an editor for: typed (1), a
  // physical count (3) of "Suministro" or of a code of the national
  // medicines, or a choice (above 3) among options of its type. Each
  // quarter asks questions of its own besides the counts.
  void preguntasQueSeResponden() {
    const QString sup = QStringLiteral("AdmActSup");
    const QString preguntas = QStringLiteral("TblPreguntas");
    QVERIFY(Contar(sup, preguntas, QString()) > 0);
    QCOMPARE(Contar(sup, preguntas, QStringLiteral("PtaTip <> 1 OR InsId <> 1 OR PtaPer NOT BETWEEN 1 AND 3")), 0);
    QCOMPARE(Contar(sup, preguntas,
                    QStringLiteral("RtaTip NOT IN (1, 3) AND (RtaTip < 3 OR RtaTip NOT IN "
                                   "(SELECT RtaTip FROM TblRespuestas))")),
             0);
    for (const QString& condicion :
         {QStringLiteral("RtaTip = 1"), QStringLiteral("RtaTip = 3"), QStringLiteral("RtaTip > 3")})
      QVERIFY2(Contar(sup, preguntas, condicion) > 0, qPrintable(condicion));
    for (int periodo : {1, 2})
      QVERIFY(Contar(sup, preguntas, QStringLiteral("RtaTip <> 3 AND PtaPer = ?"), {periodo}) > 0);
    const QStringList conteos =
        apoyo::ValorArchivo(Archivo(sup), QStringLiteral("SELECT group_concat(PtaNom, '|') FROM TblPreguntas "
                                                         "WHERE RtaTip = 3"))
            .split(QLatin1Char('|'));
    QVERIFY(conteos.contains(QStringLiteral("Suministro")));
    for (const QString& texto : conteos) {
      if (texto == QLatin1String("Suministro")) continue;
      QVERIFY2(Contar(QStringLiteral("AdmActMed"), QStringLiteral("TblMedicamentos"), QStringLiteral("MedCod = ?"),
                      {texto}) == 1,
               qPrintable(texto));
    }
  }
};

REGISTRAR_PRUEBA(PruebaFilasFijasAct);
#include "tst_filas_fijas_act.moc"
