#pragma once
// Removable drives: the mounted volumes whose disk the kernel marks as
// removable (/sys/block/<disk>/removable), and making every file and folder
// of such a drive visible again by clearing its hidden, system and read-only
// flags. The flags exist only on FAT drives, where the kernel's FAT attribute
// calls read and write them; no outside program is run.

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>

namespace plataforma {

// A mounted volume: its mount point, the device it comes from
// ("/dev/sdb1"), the file-system type ("vfat") and its label.
struct UnidadMontada {
  QString raiz;
  QString dispositivo;
  QString tipo;
  QString etiqueta;
};

// Every mounted volume that is ready, as the system lists them.
QList<UnidadMontada> VolumenesMontados();

// Whether the device ("/dev/sdb1", "sdb1" or a link to it) lies on a disk that
// `raizSys`/block/<disk>/removable marks with 1. A partition is judged by its
// disk. Anything not found under `raizSys` is not removable.
bool EsDispositivoExtraible(const QString& dispositivo, const QString& raizSys = QStringLiteral("/sys"));

// The volumes of `volumenes` that lie on removable disks, in the order of
// their mount points.
QList<UnidadMontada> FiltrarExtraibles(const QList<UnidadMontada>& volumenes,
                                       const QString& raizSys = QStringLiteral("/sys"));

// The removable drives mounted now.
QList<UnidadMontada> BuscarUnidadesExtraibles();

// ---- Hidden, system and read-only flags ----------------------------------------------------

// The FAT attribute bits the clearing removes.
constexpr std::uint32_t kAtributoSoloLectura = 0x01;
constexpr std::uint32_t kAtributoOculto = 0x02;
constexpr std::uint32_t kAtributoSistema = 0x04;
constexpr std::uint32_t kAtributosQueOcultan = kAtributoSoloLectura | kAtributoOculto | kAtributoSistema;

// Reading and writing the attribute bits of one file or folder. Each answers
// false and says why in `error` when it could not.
class AtributosArchivo {
 public:
  virtual ~AtributosArchivo() = default;
  virtual bool Leer(const QString& ruta, std::uint32_t* atributos, QString* error) = 0;
  virtual bool Escribir(const QString& ruta, std::uint32_t atributos, QString* error) = 0;
};

// The attributes of a file on a mounted FAT drive, through the kernel's FAT
// attribute calls. On any other file system both calls fail.
class AtributosFat : public AtributosArchivo {
 public:
  bool Leer(const QString& ruta, std::uint32_t* atributos, QString* error) override;
  bool Escribir(const QString& ruta, std::uint32_t atributos, QString* error) override;
};

// Whether the folder lies on a FAT file system.
bool EsSistemaFat(const QString& ruta);

// What a clearing did.
struct ResultadoLimpieza {
  bool esFat = true;        // false: the drive is not FAT and nothing was tried
  bool raizLegible = true;  // false: the drive's folder could not be opened
  bool cancelado = false;   // stopped before the end
  int revisados = 0;        // files and folders looked at
  int habilitados = 0;      // of them, those whose flags were cleared
  int fallidos = 0;         // those whose flags could not be read or cleared
  QStringList errores;      // "path: reason" of the first failures
  // Every file and folder was looked at and none failed.
  bool Completo() const { return esFat && raizLegible && !cancelado && fallidos == 0; }
};

// Walks every file and folder below `raiz` (the folder itself excluded: a
// drive's root carries no flags) and clears the read-only, hidden and system
// bits of each that carries any of them. Stops early when `cancelar` turns
// true. Does not check the file system.
ResultadoLimpieza LimpiarAtributos(const QString& raiz, AtributosArchivo& atributos,
                                   const std::atomic<bool>* cancelar = nullptr);

// The whole clearing of a drive: refuses a drive that is not FAT, else
// clears with the FAT attribute calls.
ResultadoLimpieza HabilitarArchivosOcultos(const QString& raiz, const std::atomic<bool>* cancelar = nullptr);

// How a drive is cleared: HabilitarArchivosOcultos, or a stand-in.
using Limpiador = std::function<ResultadoLimpieza(const QString& raiz, const std::atomic<bool>* cancelar)>;

// A clearing on a thread of its own (HabilitarArchivosOcultos unless another
// `limpiador` is given). The caller connects to finished() and then reads
// Resultado(); deleting the object stops the walk and waits for it.
class HabilitacionEnSegundoPlano : public QThread {
  Q_OBJECT
 public:
  explicit HabilitacionEnSegundoPlano(const QString& raiz, Limpiador limpiador = {}, QObject* padre = nullptr);
  ~HabilitacionEnSegundoPlano() override;
  const ResultadoLimpieza& Resultado() const { return resultado_; }
  QString Raiz() const { return raiz_; }
  void Cancelar() { cancelar_ = true; }

 protected:
  void run() override;

 private:
  QString raiz_;
  Limpiador limpiador_;
  ResultadoLimpieza resultado_;
  std::atomic<bool> cancelar_{false};
};

}  // namespace plataforma
