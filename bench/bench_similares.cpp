// How long one look-alike search of the registers takes, as it runs on every
// keystroke: the connection opened, the search of the field that changed
// (the first 20 records whose folded fields begin like the typed texts) into
// the register's grid, the connection closed. On a facility with 50,000
// patients and 5,000 prescribers, for texts that find many records, few, and
// none (a new person's name: the whole table is read). Target: under 20 ms
// each (95th percentile). Prints median, 95th percentile and maximum in
// milliseconds.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "MedicionObjetivos.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "catalogos/RegistroPacientes.h"
#include "catalogos/RegistroPersonas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

constexpr double kObjetivoMs = 20.0;
constexpr int kVeces = 40;
int fallas = 0;

void Medir(const char* nombre, const std::function<void()>& busqueda) {
  // Warm-up (the first opening of a run also checks the whole file).
  if (!AbrirBaseLocal()) std::exit(2);
  busqueda();
  CerrarConexion();
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < bench::Veces(kVeces); ++i) {
    t.start();
    if (!AbrirBaseLocal()) std::exit(2);
    busqueda();
    CerrarConexion();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  const double mediana = tiempos[tiempos.size() / 2];
  const double p95 = tiempos[tiempos.size() * 95 / 100];
  // Judged by the 95th percentile: a single run held up by another program
  // on the machine says nothing of the search.
  const bool ok = bench::Cifra(QStringLiteral("%1 (p95)").arg(QString::fromUtf8(nombre)), p95, kObjetivoMs);
  if (!ok) ++fallas;
  std::printf("%-48s mediana %6.2f ms  p95 %6.2f ms  máximo %6.2f ms  %s\n", nombre, mediana, p95, tiempos.back(),
              ok ? "ok" : "LENTO");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  bench::ParametrosEstablecimiento p;
  p.suministros = 50;
  p.lotes = 100;
  p.movimientos = 1000;
  p.movimientosBotiquin = 100;
  p.suministrosPorPrograma = 10;
  p.pacientes = 50000;
  p.prescriptores = 5000;
  if (!bench::GenerarEnBase(p)) return 2;
  CerrarConexion();
  std::printf("Establecimiento: %d pacientes, %d prescriptores\n", p.pacientes, p.prescriptores);

  Grilla grilla;
  const TablaPersona prescriptores{QStringLiteral("TblPrescriptores"), QStringLiteral("Psr")};
  auto paciente = [&](CampoPaciente campo, const char* n, const char* a, const char* m, const char* i) {
    return [&grilla, campo, n, a, m, i] {
      PrepararGrillaFormulario(grilla, 6, {0, 2000, 3000, 300, 2000, 1500});
      BuscarPacientesSimilares(grilla, campo, QString::fromUtf8(n), QString::fromUtf8(a), QString::fromUtf8(m),
                               QString::fromUtf8(i));
    };
  };
  auto prescriptor = [&](CampoPersona campo, const char* n, const char* a, const char* m, const char* i) {
    return [&grilla, &prescriptores, campo, n, a, m, i] {
      PrepararGrillaUnaColumna(grilla, 9000);
      BuscarPersonasSimilares(grilla, prescriptores, campo, QString::fromUtf8(n), QString::fromUtf8(a),
                              QString::fromUtf8(m), QString::fromUtf8(i));
    };
  };
  Medir("pacientes: nombres \"J\" (muchos)", paciente(CampoPaciente::Nombres, "J", "", "", ""));
  Medir("pacientes: nombres \"MARIA JO\" (pocos)", paciente(CampoPaciente::Nombres, "MARIA JO", "", "", ""));
  Medir("pacientes: nombres \"XIMENA\" (ninguno)", paciente(CampoPaciente::Nombres, "XIMENA", "", "", ""));
  Medir("pacientes: paterno \"J\"+\"PEÑ\"", paciente(CampoPaciente::Paterno, "JUAN", "PEÑ", "", ""));
  Medir("pacientes: materno \"X\"+\"Z\"+\"ZZ\" (ninguno)", paciente(CampoPaciente::Materno, "X", "Z", "ZZ", ""));
  Medir("pacientes: identidad \"1234\"", paciente(CampoPaciente::Identidad, "", "", "", "1234"));
  Medir("pacientes: identidad \"99999999\" (ninguno)", paciente(CampoPaciente::Identidad, "", "", "", "99999999"));
  Medir("prescriptores: nombres \"ÑU\"", prescriptor(CampoPersona::Nombres, "ÑU", "", "", ""));
  Medir("prescriptores: nombres \"XIMENA\" (ninguno)", prescriptor(CampoPersona::Nombres, "XIMENA", "", "", ""));
  Medir("prescriptores: identidad \"99999999\" (ninguno)",
        prescriptor(CampoPersona::Identidad, "", "", "", "99999999"));
  return fallas == 0 ? 0 : 1;
}
