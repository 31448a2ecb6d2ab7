#pragma once
// The floor of the program's durable copies of a database: the bare
// operations each one cannot do without, measured beside it in the same
// process. A copy the program keeps must be on the disk before it takes its
// name (`cp`, then `sync` on the copy) and is checked whole on its own bytes
// (one whole check, as the program runs it: RevisarArchivoEscrito); a copy
// from a compacted file pays the compaction first, the restore of a backup
// the program wrote pays the hash that finds it in the record, and a
// restore pays the check the live database's opening makes on the file that
// becomes live. A plain `cp` between two places in the page cache is no
// floor for them: the flush alone takes twice as long on the machines
// measured.
//
// The goal of such a copy is then its own floor times kFactorCopia: the
// program's own work around the bare operations (the marker and version
// read from the image, the renames, the stamps, the waits in turn) stays
// within that share of them. The copy and its floor are timed in
// alternation (MedirEnPareja), so that the disk's own moments (a flush of
// another program, the page cache given back) fall on both alike.

#include <QFile>
#include <QProcess>
#include <QString>
#include <functional>

#include "MedicionObjetivos.h"
#include "datos/ArchivosRevisados.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"

namespace bench {

constexpr double kFactorCopia = 1.3;

// What a copy does bare: `copias` copies of the file, each flushed, one
// whole check of the copy, `aperturas` checks of an opening (every page) of
// it; with `huella`, the file's hash (the program's, HashContenido) read
// first.
struct PiezasCopia {
  int copias = 1;
  bool huella = false;
  int aperturas = 0;
};

// `cp` of `origen` to `destino` and `sync` of the copy, `piezas.copias`
// times; one whole check of the copy and `piezas.aperturas` checks of an
// opening (nothing known of it kept); with `piezas.huella`, the file's hash
// first. False on any failure.
inline bool CopiaDesnuda(const QString& origen, const QString& destino, PiezasCopia piezas = {}) {
  bool ok = true;
  if (piezas.huella) {
    QFile f(origen);
    ok = f.open(QIODevice::ReadOnly);
    HashContenido hash;
    QByteArray bloque(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 n = 0; ok && (n = f.read(bloque.data(), bloque.size())) > 0;) hash.Agregar(bloque.constData(), n);
    ok = ok && hash.Final().size() == 32;
  }
  for (int i = 0; i < piezas.copias; ++i) {
    ok = ok && QProcess::execute(QStringLiteral("cp"), {origen, destino}) == 0 &&
         QProcess::execute(QStringLiteral("sync"), {destino}) == 0;
  }
  OlvidarProbadas();
  ok = ok && RevisarArchivoEscrito(destino) == EstadoArchivoBase::Sano;
  for (int i = 0; i < piezas.aperturas; ++i) {
    OlvidarProbadas();
    ok = ok && ProbarArchivoBase(destino) == EstadoArchivoBase::Sano;
  }
  return ok;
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

// A copy of the program (`accion`) timed `veces` times under `nombre` in
// alternation with its floor (`desnuda`, run whole; MedirEnPareja), against
// that floor.
inline Resultado MedirSobreCopiaDesnuda(const QString& nombre, int veces, const std::function<void(int)>& accion,
                                        const std::function<void(int)>& desnuda) {
  const Par par = MedirEnPareja(nombre, veces, 1e9, accion, QString(), desnuda);
  return SobreCopiaDesnuda(par.figura, par.base);
}

// The same with the bare copy of `origen` to `destino` (CopiaDesnuda with
// `piezas`) as the floor; *fallo set when it fails.
inline Resultado MedirSobreCopiaDesnuda(const QString& nombre, int veces, const std::function<void(int)>& accion,
                                        const QString& origen, const QString& destino, bool* fallo,
                                        PiezasCopia piezas = {}) {
  return MedirSobreCopiaDesnuda(nombre, veces, accion, [&](int) {
    if (!CopiaDesnuda(origen, destino, piezas)) *fallo = true;
  });
}

}  // namespace bench
