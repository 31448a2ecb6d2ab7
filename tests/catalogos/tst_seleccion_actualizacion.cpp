// The facility's selection after a new national list: items whose code
// stays take the list's texts, items whose code left become items outside
// the lists under the next off-list code, keeping their key and with it
// their lots, ledger and cost. Other kinds are never touched.

#include <memory>

#include "ApoyoActualizacion.h"
#include "apoyo/Pruebas.h"
#include "catalogos/SeleccionActualizacion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

using prueba_act::Filas;
using prueba_act::LeerFilas;

namespace {

// A preview grid of the six columns of a medicine, supply or reagent list.
std::unique_ptr<Grilla> G(const Filas& filas) { return prueba_act::GrillaDeFilas(filas, 6); }

void Seleccion(int selId, int tipo, const QString& codigo, const QString& nombre, int activo = 1) {
  prueba_act::InsertarSeleccion(selId, tipo, codigo, nombre, QStringLiteral("3.75"), activo);
}

// The national list as the update leaves it before the selection steps.
void Nacional(const QString& tabla, const QString& prefijo, const QStringList& codigos) {
  for (const QString& c : codigos) InsertarFila(tabla, {{prefijo + "Cod", c}, {prefijo + "Nom", "N " + c}});
}

Filas Seleccionados(int desde = 1) {
  return LeerFilas(
      "SELECT SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct FROM TblSeleccion "
      "WHERE SelId >= ? ORDER BY SelId",
      {desde});
}

}  // namespace

class PruebaSeleccionActualizacion : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }

  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Renames: every selected medicine with a code of the list, active or
  // not, takes the file's texts exactly; other kinds and codes the facility
  // has not selected change nothing.
  void renombres() {
    Seleccion(1, 1, "M1", "viejo");
    Seleccion(2, 1, "M'2", "inactivo", 0);
    Seleccion(3, 1, "M1", "repetido");
    Seleccion(4, 2, "M1", "insumo con el mismo código");
    Seleccion(5, 4, "M1", "fuera de lista");
    ActualizarNombresSeleccion(1, *G({{" M1 ", " Paracetamol ", "tableta", "500 mg", "0.2", "1"},
                                      {"M'2", "IBUPROFENO", "SUSPENSIÓN", "100 mg/5 ml", "1", "1"},
                                      {"M9", "NO SELECCIONADO", "F", "C", "1", "1"}}));
    QCOMPARE(Seleccionados(), (Filas{{"1", "1", "M1", " Paracetamol ", "tableta", "500 mg", "3.75", "1"},
                                     {"2", "1", "M'2", "IBUPROFENO", "SUSPENSIÓN", "100 mg/5 ml", "3.75", "0"},
                                     {"3", "1", "M1", " Paracetamol ", "tableta", "500 mg", "3.75", "1"},
                                     {"4", "2", "M1", "insumo con el mismo código", "forma M1", "conc M1", "3.75", "1"},
                                     {"5", "4", "M1", "fuera de lista", "forma M1", "conc M1", "3.75", "1"}}));
    QCOMPARE(LeerFilas("SELECT COUNT(*) FROM TblSeleccion"), (Filas{{"6"}}));
  }

  // Moves: each kind's items that left its list become the kind + 3 under
  // the next code of its prefix, numbered in key order from the highest
  // code in use; the off-list table gets the item in upper case; the key,
  // cost, active flag, lots and ledger rows stay.
  void pasanAFueraDeLista_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nacional");
    QTest::addColumn<QString>("fueraLista");
    QTest::addColumn<QString>("prefijo");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("medicamentos") << 1 << "TblMedicamentos"
                                  << "TblMedicamentosNoe"
                                  << "Med"
                                  << "OM";
    QTest::newRow("insumos") << 2 << "TblInsumos"
                             << "TblInsumosNoe"
                             << "Ins"
                             << "OI";
    QTest::newRow("reactivos") << 3 << "TblReactivos"
                               << "TblReactivosNoe"
                               << "Rea"
                               << "OR";
  }

  void pasanAFueraDeLista() {
    QFETCH(int, tipo);
    QFETCH(QString, nacional);
    QFETCH(QString, fueraLista);
    QFETCH(QString, prefijo);
    QFETCH(QString, codigo);
    // Twelve off-list items of the kind recorded before.
    for (int n = 1; n <= 12; ++n) {
      InsertarFila(fueraLista, {{prefijo + "Cod", codigo + QString::number(n)}, {prefijo + "Nom", "PREVIO"}});
    }
    Nacional(nacional, prefijo, {"K1"});
    Seleccion(7, tipo, "K3", "tercero ñandú");
    Seleccion(2, tipo, "K1", "queda");
    Seleccion(5, tipo, "K2", "segundo", 0);
    Seleccion(9, tipo, "K4", "cuarto");
    Seleccion(3, tipo == 1 ? 2 : 1, "K9", "otro tipo");
    Seleccion(4, tipo + 3, "K8", "ya fuera de lista");
    InsertarFila("TblMovimiento",
                 {{"MovId", 1}, {"MvsId", 10}, {"SelId", 5}, {"FinId", 1}, {"PrgId", 0}, {"LotId", 1}});

    const QStringList movidos = ReclasificarSeleccionNoEsencial(tipo);

    const QString c13 = codigo + "13", c14 = codigo + "14", c15 = codigo + "15";
    const QString t = QString::number(tipo), tf = QString::number(tipo + 3), otro = tipo == 1 ? "2" : "1";
    QCOMPARE(Seleccionados(), (Filas{{"2", t, "K1", "queda", "forma K1", "conc K1", "3.75", "1"},
                                     {"3", otro, "K9", "otro tipo", "forma K9", "conc K9", "3.75", "1"},
                                     {"4", tf, "K8", "ya fuera de lista", "forma K8", "conc K8", "3.75", "1"},
                                     {"5", tf, c13, "SEGUNDO", "FORMA K2", "CONC K2", "3.75", "0"},
                                     {"7", tf, c14, "TERCERO ÑANDÚ", "FORMA K3", "CONC K3", "3.75", "1"},
                                     {"9", tf, c15, "CUARTO", "FORMA K4", "CONC K4", "3.75", "1"}}));
    QCOMPARE(LeerFilas(QString("SELECT %1Cod, %1Nom, %1Fof, %1Con FROM %2 WHERE %1Nom <> 'PREVIO' ORDER BY rowid")
                           .arg(prefijo, fueraLista)),
             (Filas{{c13, "SEGUNDO", "FORMA K2", "CONC K2"},
                    {c14, "TERCERO ÑANDÚ", "FORMA K3", "CONC K3"},
                    {c15, "CUARTO", "FORMA K4", "CONC K4"}}));
    QCOMPARE(movidos,
             (QStringList{"K2 → " + c13 + ": SEGUNDO", "K3 → " + c14 + ": TERCERO ÑANDÚ", "K4 → " + c15 + ": CUARTO"}));
    QCOMPARE(LeerFilas("SELECT SelId FROM TblMovimiento WHERE MovId = 1"), (Filas{{"5"}}));
  }

  // Numbering follows the highest code in use, not the row count: with a
  // gap (OM1, OM7) the next item is OM8, never an OM2 already issued.
  void numeracionDesdeElMayorCodigo() {
    InsertarFila("TblMedicamentosNoe", {{"MedCod", "OM1"}, {"MedNom", "A"}});
    InsertarFila("TblMedicamentosNoe", {{"MedCod", "OM7"}, {"MedNom", "B"}});
    Seleccion(1, 1, "M1", "sale");
    QCOMPARE(ReclasificarSeleccionNoEsencial(1), (QStringList{"M1 → OM8: SALE"}));
    QCOMPARE(LeerFilas("SELECT SelCod FROM TblSeleccion WHERE SelId = 1"), (Filas{{"OM8"}}));
  }

  // Nothing leaves while every selected code is still in the list.
  void nadaSaleSiTodoSigueEnLaLista() {
    Nacional("TblInsumos", "Ins", {"I1", "I2"});
    Seleccion(1, 2, "I1", "uno");
    Seleccion(2, 2, "I2", "dos");
    const Filas antes = Seleccionados(0);
    QVERIFY(ReclasificarSeleccionNoEsencial(2).isEmpty());
    QCOMPARE(Seleccionados(0), antes);
    QCOMPARE(LeerFilas("SELECT COUNT(*) FROM TblInsumosNoe"), (Filas{{"0"}}));
  }
};

REGISTRAR_PRUEBA(PruebaSeleccionActualizacion);
#include "tst_seleccion_actualizacion.moc"
