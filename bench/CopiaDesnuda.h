#pragma once
// The floor of the program's durable copies of a database: the bare
// operations each one cannot do without, measured beside it in the same
// process. A copy the program keeps must be on the disk before it takes its
// name (`cp`, then `sync` on the copy) and every copy is of a file checked
// whole once (one check of every page and index, as the program runs it);
// a copy from a compacted file pays the compaction first, and the restore
// of a backup the program wrote pays the hash that finds it in the record.
// A plain `cp` between two places in the page cache is no floor for them:
// the flush alone takes twice as long on the machines measured.
//
// The goal of such a copy is then its own floor times kFactorCopia: the
// program's own work around the bare operations (the marker and version
// read from the image, the renames, the stamps, the waits in turn) stays
// within that share of them.

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>

#include "MedicionObjetivos.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"

namespace bench {

constexpr double kFactorCopia = 1.3;

// What a copy does bare: `copias` copies of the file, each flushed, and one
// check of the file; with `huella`, a SHA-256 of it read first.
struct PiezasCopia {
  int copias = 1;
  bool huella = false;
};

// `cp` of `origen` to `destino` and `sync` of the copy, `piezas.copias`
// times; one whole check of `origen` (nothing known of it kept); with
// `piezas.huella`, the file's SHA-256 first. False on any failure.
inline bool CopiaDesnuda(const QString& origen, const QString& destino, PiezasCopia piezas = {}) {
  bool ok = true;
  if (piezas.huella) {
    QFile f(origen);
    QCryptographicHash h(QCryptographicHash::Sha256);
    ok = f.open(QIODevice::ReadOnly) && h.addData(&f) && !h.result().isEmpty();
  }
  for (int i = 0; i < piezas.copias; ++i) {
    ok = ok && QProcess::execute(QStringLiteral("cp"), {origen, destino}) == 0 &&
         QProcess::execute(QStringLiteral("sync"), {destino}) == 0;
  }
  OlvidarProbadas();
  return ok && ProbarArchivoBase(origen) == EstadoArchivoBase::Sano;
}

// The bare copy timed `veces` times under `nombre`, a figure kept for
// comparison; *fallo set on any failure.
inline Resultado MedirCopiaDesnuda(const QString& nombre, const QString& origen, const QString& destino, int veces,
                                   bool* fallo, PiezasCopia piezas = {}) {
  return Medir(nombre, veces, 1e9, [&](int) {
    if (!CopiaDesnuda(origen, destino, piezas)) *fallo = true;
  });
}

// `figura` against its floor: its goal kFactorCopia times the floor's
// median, the floor its baseline.
inline Resultado SobreCopiaDesnuda(Resultado figura, const Resultado& desnuda) {
  figura.objetivoMs = kFactorCopia * desnuda.medianaMs;
  figura.baseMs = desnuda.medianaMs;
  return figura;
}

}  // namespace bench
