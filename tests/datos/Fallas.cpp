/*
 * Test helpers that leave SQLite files the way real faults leave them. A forked child writes with
 * SQLite and dies by SIGKILL inside a transaction. Through EscritorVivo, the child instead stays
 * alive in its transaction until its owner is destroyed. Statement texts and paths are converted
 * before the fork, so the child uses only SQLite and system calls. Other helpers build marked
 * files and read the marks back on their own named Qt connections, cut files, and read the page
 * size from the header. Some run work in a child with a private mount namespace holding a small
 * tmpfs or a read-only bind mount, and CarpetaSoloLectura makes a folder refuse new files for its
 * lifetime.
 */
#include "Fallas.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <string>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fallas {

namespace {

// The child's work, with nothing but SQLite and the system: the texts were
// made before the fork. With `aviso` (a pipe), it tells it is inside the
// transaction and waits there to be killed; else it kills itself.
[[noreturn]] void Escritor(const std::string& ruta, bool wal, const std::vector<std::string>& confirmadas,
                           const std::vector<std::string>& pendientes, int aviso = -1) {
  sqlite3* db = nullptr;
  // Exit codes 2, 3 and 5 mark which step failed; the parent sees a normal exit, not SIGKILL, and
  // reports false.
  if (sqlite3_open(ruta.c_str(), &db) != SQLITE_OK) _exit(2);
  auto ejecutar = [db](const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
  };
  if (wal) {
    // Autocheckpoint 0 keeps committed pages in the -wal file instead of copying them back into
    // the database.
    ejecutar("PRAGMA journal_mode = WAL");
    ejecutar("PRAGMA wal_autocheckpoint = 0");
  }
  for (const std::string& sql : confirmadas) ejecutar(sql);
  // Set after the committed statements, so only the pending transaction runs with the 4-page cache
  // that forces its pages out to disk before commit.
  ejecutar("PRAGMA cache_size = 4");
  ejecutar("BEGIN");
  for (const std::string& sql : pendientes) ejecutar(sql);
  if (aviso >= 0) {
    const char listo = 1;
    if (::write(aviso, &listo, 1) != 1) _exit(5);
    // The child never leaves the transaction; only the SIGKILL from ~EscritorVivo ends it.
    for (;;) ::pause();
  }
  // SIGKILL cannot be caught, so SQLite gets no chance to close or roll back; _exit(4) runs only
  // if raise returns.
  std::raise(SIGKILL);
  _exit(4);
}

std::vector<std::string> Textos(const QStringList& lista) {
  std::vector<std::string> textos;
  for (const QString& s : lista) textos.push_back(s.toStdString());
  return textos;
}

}  // namespace

bool EscribirYMorir(const QString& ruta, const Escritura& escritura) {
  // encodeName gives the path in the file system's local encoding.
  const std::string nativa = QFile::encodeName(ruta).toStdString();
  const std::vector<std::string> confirmadas = Textos(escritura.confirmadas);
  const std::vector<std::string> pendientes = Textos(escritura.pendientes);
  const pid_t hijo = fork();
  if (hijo < 0) return false;
  if (hijo == 0) Escritor(nativa, escritura.wal, confirmadas, pendientes);
  int estado = 0;
  // waitpid is retried on EINTR; any other error counts as failure.
  while (waitpid(hijo, &estado, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // Only death by SIGKILL counts; any exit code from the child gives false.
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

bool MorirTras(const std::function<void()>& trabajo) {
  const pid_t hijo = fork();
  if (hijo < 0) return false;
  if (hijo == 0) {
    try {
      trabajo();
    } catch (...) {
      // An exception ends the child with code 3, which the parent reports as false.
      _exit(3);
    }
    std::raise(SIGKILL);
    _exit(4);
  }
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// A small SQLite file with one marked row, to tell files apart.
void CrearBaseMarcada(const QString& ruta, const QString& marca) {
  // Fixed connection name. removeDatabase comes after the block so the QSqlDatabase handle is
  // destroyed first, as Qt requires.
  const QString nombre = "prueba_marcada";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE Marca (Texto TEXT)"));
    QVERIFY(q.prepare("INSERT INTO Marca VALUES (?)"));
    q.addBindValue(marca);
    QVERIFY(q.exec());
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
}

// A marked file of several pages: the mark, then `filas` rows of 500 bytes
// in a second table.
void CrearBaseConPaginas(const QString& ruta, const QString& marca, int filas) {
  CrearBaseMarcada(ruta, marca);
  const QString nombre = "prueba_paginas";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE Datos (Id INTEGER PRIMARY KEY, Texto TEXT)"));
    // The recursive CTE counts 1..filas, and printf('%0500d', i) pads each number to 500
    // characters; the default 40 rows come to about 20 000 bytes.
    QVERIFY(
        q.exec("INSERT INTO Datos (Texto) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
               "WHERE i < " +
               QString::number(filas) + ") SELECT printf('%0500d', i) FROM c"));
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
}

QStringList MarcasDe(const QString& ruta) {
  QStringList marcas;
  const QString nombre = "prueba_marcas";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    // Opened read-only, so a missing file fails to open and gives an empty list instead of being
    // created.
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("SELECT Texto FROM Marca ORDER BY rowid")) {
        while (q.next()) marcas << q.value(0).toString();
      }
      // The query is finished before close so no statement is left open on the connection.
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return marcas;
}

QStringList CompanerosPresentes(const QString& ruta) {
  QStringList presentes;
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
    if (QFile::exists(ruta + QLatin1String(sufijo))) presentes << QLatin1String(sufijo);
  }
  return presentes;
}

EscritorVivo::EscritorVivo(const QString& ruta, const Escritura& escritura) {
  const std::string nativa = QFile::encodeName(ruta).toStdString();
  const std::vector<std::string> confirmadas = Textos(escritura.confirmadas);
  const std::vector<std::string> pendientes = Textos(escritura.pendientes);
  int tubo[2];
  // On pipe failure hijo_ stays -1 and listo_ false, so the destructor does nothing.
  if (::pipe(tubo) != 0) return;
  hijo_ = fork();
  if (hijo_ == 0) {
    ::close(tubo[0]);
    Escritor(nativa, escritura.wal, confirmadas, pendientes, tubo[1]);
  }
  ::close(tubo[1]);
  char listo = 0;
  // The parent waits until the child is inside its transaction. listo_ is true only if one byte of
  // value 1 arrived; a failed fork skips the read.
  listo_ = hijo_ > 0 && ::read(tubo[0], &listo, 1) == 1 && listo == 1;
  ::close(tubo[0]);
}

EscritorVivo::~EscritorVivo() {
  if (hijo_ <= 0) return;
  ::kill(hijo_, SIGKILL);
  int estado = 0;
  while (waitpid(hijo_, &estado, 0) < 0 && errno == EINTR) {
  }
}

QStringList TransaccionGrande(const QString& cambio) {
  // The transaction adds 2000 rows of 1000 random bytes, about 2 MB.
  return {cambio, QStringLiteral("CREATE TABLE Relleno (Datos BLOB)"),
          QStringLiteral("INSERT INTO Relleno WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                         "WHERE i < 2000) SELECT randomblob(1000) FROM c")};
}

void Recortar(const QString& ruta, qint64 largo) {
  QFile f(ruta);
  // qFatal stops the whole test run if the file cannot be resized.
  if (!f.resize(largo)) qFatal("no se pudo recortar %s", qPrintable(ruta));
}

int TamanoPagina(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray cabecera = f.read(18);
  if (cabecera.size() < 18) return 0;
  // The page size is a big-endian 16-bit value at offset 16; bytes 0x10 0x00 give 4096, and 1
  // stands for 65536. The result is 0 for an unreadable or short file.
  const int valor = (quint8(cabecera[16]) << 8) | quint8(cabecera[17]);
  return valor == 1 ? 65536 : valor;
}

namespace {

bool EscribirTexto(const char* ruta, const std::string& texto) {
  const int fd = ::open(ruta, O_WRONLY);
  if (fd < 0) return false;
  const bool ok = ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
  ::close(fd);
  return ok;
}

// In the child: a mount namespace of its own (entered through a user
// namespace when not root), its mounts seen by no one else.
bool EspacioMontajesPropio() {
  const uid_t usuario = geteuid();
  const gid_t grupo = getegid();
  if (usuario != 0) {
    // The user namespace grants the rights needed to unshare the mount namespace without root.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // setgroups is denied before gid_map is written; its result is not checked.
    EscribirTexto("/proc/self/setgroups", "deny");
    // Maps uid 0 inside to the caller; for effective uid 1000 this writes "0 1000 1".
    if (!EscribirTexto("/proc/self/uid_map", "0 " + std::to_string(usuario) + " 1") ||
        !EscribirTexto("/proc/self/gid_map", "0 " + std::to_string(grupo) + " 1")) {
      return false;
    }
  } else if (unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  // Making every mount private, recursively, keeps the mounts that follow out of the parent's
  // namespace.
  return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// In the child: the small file system.
bool MontarDiscoPequeno(const std::string& carpeta, qint64 tamano) {
  // The tmpfs size option is given in bytes.
  const std::string opciones = "size=" + std::to_string(tamano);
  return EspacioMontajesPropio() && mount("tmpfs", carpeta.c_str(), "tmpfs", 0, opciones.c_str()) == 0;
}

// In the child: the folder mounted on itself, read-only.
bool MontarSoloLectura(const std::string& carpeta) {
  // The bind mount and the switch to read-only take two mount calls: bind first, then remount with
  // MS_RDONLY.
  return EspacioMontajesPropio() && mount(carpeta.c_str(), carpeta.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, carpeta.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// `trabajo` in a child that first runs `montar`; kSinDiscoPequeno when that
// is not allowed here.
int EnMontajePropio(const std::function<bool()>& montar, const std::function<bool()>& trabajo) {
  const pid_t hijo = fork();
  if (hijo < 0) return kSinDiscoPequeno;
  if (hijo == 0) {
    // Exit 77 means the mount was refused; otherwise the exit code is 0 when trabajo returns true
    // and 1 when it returns false.
    if (!montar()) _exit(kSinDiscoPequeno);
    _exit(trabajo() ? 0 : 1);
  }
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0) {
    if (errno != EINTR) return kSinDiscoPequeno;
  }
  // A child killed by a signal reads as 1, a failure.
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 1;
}

}  // namespace

int EnDiscoPequeno(const QString& carpeta, qint64 tamano, const std::function<bool()>& trabajo) {
  const std::string nativa = QFile::encodeName(carpeta).toStdString();
  // The lambda captures nativa by reference; EnMontajePropio runs it in the child before
  // returning.
  return EnMontajePropio([&] { return MontarDiscoPequeno(nativa, tamano); }, trabajo);
}

int EnMontajeSoloLectura(const QString& carpeta, const std::function<bool()>& trabajo) {
  const std::string nativa = QFile::encodeName(carpeta).toStdString();
  return EnMontajePropio([&] { return MontarSoloLectura(nativa); }, trabajo);
}

CarpetaSoloLectura::CarpetaSoloLectura(const QString& carpeta) : carpeta_(carpeta) {
  const QByteArray nativa = QFile::encodeName(carpeta);
  // Permission bits do not stop root, so root sets the immutable flag; other users drop the write
  // bits.
  if (geteuid() == 0) {
    const int fd = ::open(nativa.constData(), O_RDONLY | O_DIRECTORY);
    int banderas = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0) {
      banderas |= FS_IMMUTABLE_FL;
      inmutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
    }
    if (fd >= 0) ::close(fd);
  } else {
    ::chmod(nativa.constData(), 0555);
  }
  // Whatever was done, it only counts if a new file is really refused.
  const QByteArray prueba = QFile::encodeName(carpeta + QStringLiteral("/.prueba_escritura"));
  // A probe file with O_EXCL: if it can be created, the folder still accepts files, so it is
  // removed and activa_ stays false.
  const int fd = ::open(prueba.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(prueba.constData());
  } else {
    activa_ = true;
  }
}

CarpetaSoloLectura::~CarpetaSoloLectura() {
  const QByteArray nativa = QFile::encodeName(carpeta_);
  // Undoes whichever step the constructor chose: clears the immutable flag, or sets mode 0755.
  if (inmutable_) {
    const int fd = ::open(nativa.constData(), O_RDONLY | O_DIRECTORY);
    int banderas = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0) {
      banderas &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &banderas);
    }
    if (fd >= 0) ::close(fd);
  } else {
    ::chmod(nativa.constData(), 0755);
  }
}

}  // namespace fallas
