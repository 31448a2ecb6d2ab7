#pragma once
// The record of the backups this program wrote (bdCopias.reg in the
// application folder): for each, its length and the SHA-256 of its bytes,
// taken while the backup was copied from the checked live database and
// compared with it. A file chosen later whose length and bytes match a
// record is a backup the program wrote and checked, unchanged since: it
// needs no second check of every page and index (the rest of the gate of
// outside files still runs). Any other file, or one changed by a single
// byte, matches nothing.
//
// One line per backup, "<length> <hash in hex>", the newest last; only the
// newest kMaxCopiasRegistradas are kept. The record is rewritten whole under
// a scratch name and renamed into place.

#include <QByteArray>
#include <QString>

constexpr int kMaxCopiasRegistradas = 200;

// The record's file.
QString RutaRegistroCopias();

// Adds a backup of `largo` bytes whose SHA-256 is `huella` (32 bytes). False
// when the record cannot be written (the reason goes to the log): the backup
// is then only read again with the full check.
bool RegistrarCopiaPropia(qint64 largo, const QByteArray& huella);

// Whether the regular file `ruta` has the length and the bytes of a recorded
// backup. A file whose length no record has is not read at all; otherwise
// its bytes are hashed (AvisarAvance between parts). False for anything that
// is not a regular file or cannot be read.
bool EsCopiaPropia(const QString& ruta);

// The record of the closed years' files this program wrote or checked in
// its own folder (bdGestiones.reg): for each, the file on the disk (device
// and inode), its size, its time of last change and its header (whose
// change counter every commit moves), taken when the program had written
// the file, or opened it after every page of it passed the gate. A file in
// that same state needs no second check of every page and index, nor a
// second sum of its ledgers against its kept sums: the program left it so.
// Any write, copy or replacement changes the state, and the file is checked
// in full again. Only regular files are recorded or found, never a link.
//
// One line per file, the newest last; a file recorded again replaces its
// line; only the newest kMaxGestionesRegistradas are kept.
constexpr int kMaxGestionesRegistradas = 100;

QString RutaRegistroGestiones();

// Records the file `ruta` as it is now. False (the reason goes to the log)
// when it is not a regular file or the record cannot be written.
bool RegistrarGestionPropia(const QString& ruta);

// Whether the regular file `ruta` is in a recorded state.
bool EsGestionPropia(const QString& ruta);
