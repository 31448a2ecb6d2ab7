// Times the import of outside files into the two side stores: a
// prescription file of 5,000 prescriptions (about 25,000 rows in four
// tables) and a patient list of 50,000 patients, each written by the
// generator of the generar_imp tool (tests/apoyo).
//
// Measured, as the import window does them without its progress pauses:
// the preview (the file opened, checked, read whole and its forms checked,
// then every preview grid filled) and the import (every row written to the
// store in one transaction: appended to an emptied prescription store, the
// list replacing the stored one). Targets: prescriptions previewed under
// 2 s and imported under 2 s; the list previewed under 2 s and imported
// under 3 s. Each figure is the median of a few runs. Exit status 1 when a
// target is missed or a run fails.
//
// Usage: bench_importacion

#include <QApplication>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <memory>

#include "MedicionObjetivos.h"
#include "apoyo/GeneradorImportacion.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "intercambio/ImportacionArchivos.h"
#include "plataforma/Grilla.h"

namespace {

constexpr int kRecetas = 5000;
constexpr int kPacientes = 50000;
constexpr int kVeces = 5;

bool fallo = false;

DatosImportacion Previsualizar(const QString& ruta, ClaseImportacion clase) {
  LecturaImportacion lectura = LeerArchivoImportacion(ruta, clase);
  if (!lectura.valida) {
    std::fprintf(stderr, "archivo rechazado: %s\n", qPrintable(lectura.mensaje));
    fallo = true;
    return {};
  }
  const std::vector<TablaImportacion>& tablas = TablasImportacion(clase);
  for (size_t i = 0; i < tablas.size(); ++i) {
    Grilla grilla;
    grilla.SetCols(int(tablas[i].columnas.size()));
    grilla.SetRows(1);
    grilla.SetFixedRows(1);
    LlenarGrillaImportacion(grilla, tablas[i], lectura.datos.tablas[i]);
  }
  return lectura.datos;
}

void Importar(const DatosImportacion& datos) {
  if (datos.clase == ClaseImportacion::Prescripciones) {
    QString error;
    if (!EliminarPrescripcionesPendientes(&error)) fallo = true;
    // The import appends: the patients of the previous run go too.
    if (AbrirBasePrescripcion()) {
      EjecutarSql(QStringLiteral("DELETE FROM TblPacientes"));
      CerrarConexion();
    }
  }
  QString error;
  if (!GuardarImportacion(datos, &error)) {
    std::fprintf(stderr, "importación fallida: %s\n", qPrintable(error));
    fallo = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::SoloGenerar()) return 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());

  const QString recetas = temporal.filePath(QStringLiteral("recetas.pre"));
  const QString lista = temporal.filePath(QStringLiteral("lista.lis"));
  QString error;
  if (!apoyo::EscribirArchivoTablas(recetas, apoyo::TablasPrescripcion(kRecetas), &error) ||
      !apoyo::EscribirArchivoTablas(lista, apoyo::TablasLista(kPacientes), &error)) {
    std::fprintf(stderr, "no se pudieron escribir los archivos: %s\n", qPrintable(error));
    return 1;
  }

  std::vector<bench::Resultado> resultados;
  DatosImportacion datosRecetas;
  DatosImportacion datosLista;
  resultados.push_back(bench::Medir(QStringLiteral("prescripciones (5.000): vista previa"), kVeces, 2000, [&](int) {
    datosRecetas = Previsualizar(recetas, ClaseImportacion::Prescripciones);
  }));
  resultados.push_back(bench::Medir(QStringLiteral("prescripciones (5.000): importación"), kVeces, 2000,
                                    [&](int) { Importar(datosRecetas); }));
  resultados.push_back(bench::Medir(QStringLiteral("lista (50.000 pacientes): vista previa"), kVeces, 2000,
                                    [&](int) { datosLista = Previsualizar(lista, ClaseImportacion::ListaPacientes); }));
  resultados.push_back(bench::Medir(QStringLiteral("lista (50.000 pacientes): importación"), kVeces, 3000,
                                    [&](int) { Importar(datosLista); }));
  const int estado = bench::InformarResultados(resultados, 42);
  if (fallo) {
    std::fprintf(stderr, "una vista previa o una importación falló\n");
    return 1;
  }
  return estado;
}
