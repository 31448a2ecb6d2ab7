#pragma once
// The generated facility written into the live database the benchmark has
// open, with a failure told on stderr rather than thrown, so that a
// benchmark's main can stop with its "cannot run" status.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <type_traits>
#include <vector>

#include "datos/Conexion.h"
#include "datos/Sql.h"

#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"

namespace bench {

namespace detalle {

// The parameters are plain numbers without padding, so their bytes name
// them: a new field of another kind must be named here by hand.
static_assert(std::has_unique_object_representations_v<ParametrosEstablecimiento>);

// The name of a facility in the cache: its parameters and the layout it was
// made from.
inline QString ClaveCache(const ParametrosEstablecimiento& p) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(QByteArrayView(reinterpret_cast<const char*>(&p), sizeof p));
  h.addData(GuionBaseLocal().toUtf8());
  return QString::fromLatin1(h.result().toHex().left(24));
}

inline QDataStream& operator<<(QDataStream& s, const EstablecimientoGenerado& g) {
  return s << g.saldoSuministro << g.saldoLote << g.suministroDeLote << g.lotesDeSuministro
           << g.saldoBotiquinesSuministro << g.salidasTipo;
}
inline QDataStream& operator>>(QDataStream& s, EstablecimientoGenerado& g) {
  return s >> g.saldoSuministro >> g.saldoLote >> g.suministroDeLote >> g.lotesDeSuministro >>
         g.saldoBotiquinesSuministro >> g.salidasTipo;
}

// The live database file and its companions removed, the connection closed.
inline void QuitarBaseLocal() {
  LiberarConexion();
  for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) QFile::remove(RutaBaseLocal() + QLatin1String(sufijo));
}

}  // namespace detalle

// Generates the facility of `p` into the live database (open on the shared
// connection) and `g` (when given), then opens the database again, so that
// what is measured afterwards runs on the program's own connection rather
// than the generator's. False, with the reason on stderr, when the
// generation failed.
//
// With BENCH_CACHE naming a folder (bench/run-all gives every run one of
// its own), a facility generated once is kept there by its parameters and
// the layout, and a later program asking for the same one gets a copy of
// its file: the same bytes, without generating it again. With
// BENCH_SOLO_GENERAR set too, the facility is only made ready in the cache:
// the answer is false, so the program ends there as when a generation
// fails (run-all fills the cache so, several programs at a time, before it
// measures anything).
inline bool GenerarEnBase(const ParametrosEstablecimiento& p, EstablecimientoGenerado* g = nullptr) {
  const QString cache = qEnvironmentVariable("BENCH_CACHE");
  const bool soloGenerar = !cache.isEmpty() && qEnvironmentVariableIsSet("BENCH_SOLO_GENERAR");
  const QString base = cache.isEmpty() ? QString() : QDir(cache).filePath(detalle::ClaveCache(p));
  const QString archivo = base + QStringLiteral(".db"), datos = base + QStringLiteral(".gen");
  EstablecimientoGenerado generado;
  if (!cache.isEmpty() && QFile::exists(archivo) && QFile::exists(datos)) {
    detalle::QuitarBaseLocal();
    if (soloGenerar) {
      std::fprintf(stderr, "Establecimiento listo en la caché.\n");
      return false;
    }
    QFile f(datos);
    const bool leido = f.open(QIODevice::ReadOnly);
    QDataStream s(&f);
    detalle::operator>>(s, generado);
    generado.parametros = p;
    if (!leido || s.status() != QDataStream::Ok || !QFile::copy(archivo, RutaBaseLocal())) {
      std::fprintf(stderr, "Generación fallida: no se pudo copiar %s\n", qPrintable(base));
      return false;
    }
  } else {
    try {
      generado = GenerarEstablecimiento(p);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Generación fallida: %s\n", e.what());
      return false;
    }
    LiberarConexion();
    if (!cache.isEmpty()) {
      // Written aside under a name of this process and renamed, so that no
      // program takes half a file, whichever of two writes first.
      QDir().mkpath(cache);
      const QString propio = QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
      QFile gen(datos + propio);
      if (gen.open(QIODevice::WriteOnly)) {
        QDataStream s(&gen);
        detalle::operator<<(s, generado);
        gen.close();
        QFile::remove(datos);
        QFile::rename(datos + propio, datos);
      }
      if (QFile::copy(RutaBaseLocal(), archivo + propio)) {
        QFile::remove(archivo);
        QFile::rename(archivo + propio, archivo);
      }
      QFile::remove(datos + propio);
      QFile::remove(archivo + propio);
    }
    if (soloGenerar) {
      detalle::QuitarBaseLocal();
      std::fprintf(stderr, "Establecimiento listo en la caché.\n");
      return false;
    }
  }
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "Generación fallida: no se pudo abrir la base generada.\n");
    return false;
  }
  if (g) *g = std::move(generado);
  return true;
}

// The statements that register the generated facility (which the generator
// leaves as a new database has it): a responsible person on file and the
// facility's code, also in the health-network structure. The windows that
// read the facility (the administrative summary, a printed report's header,
// a closed year consulted) then find it as at a facility at work, with no
// warning that it is not registered.
inline QStringList RegistroEstablecimiento() {
  return {QStringLiteral("INSERT OR IGNORE INTO TblResponsables (ResId, ResNom, ResApe, ResApm) "
                         "VALUES (0, 'RESPONSABLE', 'DE', 'FARMACIA')"),
          QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '200010', DepCod = '0', ResId = 0"),
          QStringLiteral("INSERT OR IGNORE INTO TblEstablecimientos (EstCod) VALUES ('200010')")};
}

// The representatives 1 to `cuantos` (the generator names none), active,
// written in the caller's transaction.
inline void InsertarRepresentantes(int cuantos) {
  for (int i = 1; i <= cuantos; ++i)
    InsertarFila("TblRepresentantes", {{"RepId", i},
                                       {"RepNom", QString("NOMBRE %1").arg(i)},
                                       {"RepApe", "APELLIDO"},
                                       {"RepApm", "MATERNO"},
                                       {"RepSts", 1},
                                       {"RepAct", 1}});
}

// A facility's size: its ledger rows and the years they cover (the last one
// the working year).
struct Tamano {
  int movimientos = 1000000;
  int anios = 3;
};

// A size as the figures' names show it: "1M", "3M", "250k", and the years
// when they are not the usual three ("3M 9 años").
inline QString NombreTamano(const Tamano& t) {
  QString nombre;
  if (t.movimientos % 1000000 == 0) {
    nombre = QStringLiteral("%1M").arg(t.movimientos / 1000000);
  } else if (t.movimientos % 1000 == 0) {
    nombre = QStringLiteral("%1k").arg(t.movimientos / 1000);
  } else {
    nombre = QString::number(t.movimientos);
  }
  if (t.anios != ParametrosEstablecimiento().anios) nombre += QStringLiteral(" %1 años").arg(t.anios);
  return nombre;
}
inline QString NombreTamano(int movimientos) { return NombreTamano(Tamano{movimientos}); }

// `p` with the ledger rows and years of `t`.
inline void AplicarTamano(ParametrosEstablecimiento& p, const Tamano& t) {
  p.movimientos = t.movimientos;
  p.anios = t.anios;
}

// The sizes at which the work that must not grow with the ledger is
// measured: 1,000,000 rows over three years; 3,000,000 over the same three
// years (each month three times as dense); and 3,000,000 over nine years,
// the first facility's rows per month with six more years of history. The
// quick form (BENCH_RAPIDO) measures the first alone. BENCH_TAMANOS replaces
// them: sizes separated by commas, each rows or rows/years
// ("1000000,3000000/9").
inline std::vector<Tamano> TamanosKardex() {
  std::vector<Tamano> tamanos;
  for (const QString& t : qEnvironmentVariable("BENCH_TAMANOS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList partes = t.trimmed().split(QLatin1Char('/'));
    Tamano tamano{partes.value(0).toInt(), partes.size() > 1 ? partes.value(1).toInt() : 3};
    if (tamano.movimientos > 0 && tamano.anios > 0) tamanos.push_back(tamano);
  }
  if (tamanos.empty()) tamanos = {{1000000, 3}, {3000000, 3}, {3000000, 9}};
  if (qEnvironmentVariableIsEmpty("BENCH_TAMANOS") && Rapido()) tamanos.resize(1);
  return tamanos;
}

// The sizes a benchmark measures: the one its command line gives (rows, or
// rows/years), else those of TamanosKardex.
inline std::vector<Tamano> TamanosPedidos(int argc, char** argv) {
  if (argc > 1) {
    const QStringList partes = QString::fromLocal8Bit(argv[1]).split(QLatin1Char('/'));
    return {Tamano{partes.value(0).toInt(), partes.size() > 1 ? partes.value(1).toInt() : 3}};
  }
  return TamanosKardex();
}

// A new live database in `carpeta` (made the application folder) with the
// facility of `p` generated in it, open on the shared connection. False,
// with the reason on stderr, when either failed. BENCH_CONSERVAR keeps the
// folder afterwards and prints where it is, for looking at the database.
inline bool PrepararBaseGenerada(QTemporaryDir& carpeta, const ParametrosEstablecimiento& p,
                                 EstablecimientoGenerado* g = nullptr) {
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  if (qEnvironmentVariableIsSet("BENCH_CONSERVAR")) {
    carpeta.setAutoRemove(false);
    std::printf("Carpeta: %s\n", qPrintable(carpeta.path()));
  }
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return false;
  }
  return GenerarEnBase(p, g);
}

}  // namespace bench
