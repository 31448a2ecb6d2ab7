#pragma once
// Shared fixture of the register windows' tests: the catalogues the
// registers choose from, a pick list stand-in that records what a register
// hands back, a register opened as its list opens it (OpcionMenu and
// IdRegistro set, the list told), and the look-alike grid read from its
// first row.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "catalogos/FrmOtrReg.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"
#include "plataforma/Grilla.h"

namespace apoyo {

// The pick list that opened the register: the keys handed back, in order.
class ListaPrueba : public ReceptorNuevoRegistro {
 public:
  QList<long long> recibidos;
  void CargarNuevoRegistro(long long id) override { recibidos << id; }
};

// Departments (besides the placeholder OTR: CHQ "1", LPZ "2", ÑUF "3"),
// professions (besides OTRO: MEDICO 1, ENFERMERA 2) and posts (JEFE 1,
// RESIDENTE 2), on the open connection.
inline void CatalogosRegistro() {
  InsertarFila("TblDepartamentos", {{"DepCod", "1"}, {"DepNom", "CHUQUISACA"}, {"DepSgs", "CHQ"}});
  InsertarFila("TblDepartamentos", {{"DepCod", "2"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
  InsertarFila("TblProfesiones", {{"PrfId", 1}, {"PrfNom", "MEDICO"}});
  InsertarFila("TblProfesiones", {{"PrfId", 2}, {"PrfNom", "ENFERMERA"}});
  InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "JEFE"}});
  InsertarFila("TblCargos", {{"CarId", 2}, {"CarNom", "RESIDENTE"}});
}

// The register of class V as its list opens it: mode and key set, the
// window made, told its list and shown active.
template <class V>
V* AbrirRegistro(ReceptorNuevoRegistro& lista, bool modificar, long long id = 0) {
  OpcionMenu = modificar ? QStringLiteral("Modificar") : QStringLiteral("Nuevo");
  IdRegistro = id;
  auto* v = new V;
  v->FijarListaOrigen(lista);
  v->setAttribute(Qt::WA_DeleteOnClose, false);
  MostrarActiva(v);
  return v;
}

// The look-alike grid's column, every row (it has no heading row); empty
// when it holds only its one empty row.
inline QStringList Similares(const Grilla& grilla, int columna = 0) {
  QStringList textos;
  for (int fila = 0; fila < grilla.Rows(); ++fila) textos << grilla.TextMatrix(fila, columna);
  if (textos.size() == 1 && textos.first().isEmpty()) textos.clear();
  return textos;
}

inline QWidget* Foco() { return QApplication::focusWidget(); }

}  // namespace apoyo
