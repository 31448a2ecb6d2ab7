#pragma once
// Fixtures of the upgrade tests: older closed-year files made by the
// version generator of tests/apoyo, with the rows each test writes by hand,
// the progress pulses recorded instead of shown, and the reading of the
// upgraded file.

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QtTest>

#include "actualizacion/EsquemaActualizacion.h"
#include "apoyo/ArchivoAlDia.h"
#include "apoyo/GeneradorVersiones.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "plataforma/Ajustes.h"

namespace actualizacion_prueba {

using Pulsos = QList<QPair<int, int>>;

// A fresh application folder, the live data version 1, facility 123456; the
// pulses recorded; at the end no group or file step made to fail.
class EntornoActualizacion {
 public:
  Pulsos pulsos;

  void Iniciar() {
    entorno_.Iniciar();
    VersionDatos = 1;
    CodigoEstablecimiento = "123456";
    pulsos.clear();
    actualizacion::FijarPulso([this](int maximo, int cierre) { pulsos.append({maximo, cierre}); });
  }
  void Terminar() {
    actualizacion::FijarPulso({});
    actualizacion::FijarFallaGrupo({});
    actualizacion::FijarObservadorPasos({});
    FijarFallaPaso({});
    entorno_.Terminar();
  }
  QString Ruta(const QString& nombre) const { return entorno_.Ruta(nombre); }

 private:
  apoyo::EntornoPrueba entorno_;
};

// A file of data version `version` in the application folder, with the
// rows of `filas`: with `ejemplo` over the sample content of that version
// (apoyo::FilasEjemplo), else over its placeholder rows alone.
// Each version's file is made once per run and copied.
inline QString Archivo(const QString& ruta, int version, const QStringList& filas = {}, bool ejemplo = false) {
  static QHash<QPair<int, bool>, QByteArray> plantillas;
  const QPair<int, bool> clave{version, ejemplo};
  if (!plantillas.contains(clave)) {
    QString error;
    [&] { QVERIFY2(apoyo::CrearArchivoVersion(ruta, version, &error, ejemplo), qPrintable(error)); }();
    plantillas.insert(clave, apoyo::LeerArchivo(ruta));
  } else {
    apoyo::EscribirArchivo(ruta, plantillas.value(clave));
  }
  if (!filas.isEmpty()) apoyo::EjecutarEnArchivo(ruta, filas);
  return ruta;
}

// The rows that make a file a closed year `anio` of facility `codigo`
// whose checks all pass: the facility, the year open (GesAct 1, or GesSts 0
// in a version-15 file), the December IMM and REPES and the fourth-quarter
// CPT.
inline QStringList GestionCompleta(int anio, int version, const QString& codigo = "123456") {
  const QString abierta = version == 15 ? QStringLiteral("GesSts") : QStringLiteral("GesAct");
  const QString valor = version == 15 ? QStringLiteral("0") : QStringLiteral("1");
  return {QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '%1', AdmEst = 'HOSPITAL %2'").arg(codigo).arg(anio),
          "INSERT INTO TblResponsables (ResId, ResNom, ResApe) VALUES (0, 'ANA', 'ROJAS')",
          QStringLiteral("INSERT INTO TblGestion (GesId, GesNro, GesDir, %1) VALUES (1, %2, '0', %3)")
              .arg(abierta)
              .arg(anio)
              .arg(valor),
          "INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (1, 12, 1)",
          "INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (1, 12, 1)",
          "INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (1, 4, 1)"};
}

// One value of the file.
inline QString Valor(const QString& ruta, const QString& sql) { return apoyo::ValorArchivo(ruta, sql); }

// Every row of a one-column query, joined by "|".
inline QString Valores(const QString& ruta, const QString& sql) {
  return apoyo::ValorArchivo(ruta, QStringLiteral("SELECT group_concat(v, '|') FROM (") + sql + QStringLiteral(")"));
}

// Whether the file has the table (or the table's column).
inline bool Existe(const QString& ruta, const QString& tabla, const QString& columna = QString()) {
  if (columna.isEmpty()) {
    return Valor(
               ruta,
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabla)) ==
           "1";
  }
  return Valor(ruta,
               QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name = '%2'").arg(tabla, columna)) ==
         "1";
}

inline QString Programa() {
  return QStringLiteral("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);
}

}  // namespace actualizacion_prueba
