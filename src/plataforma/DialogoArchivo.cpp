#include "plataforma/DialogoArchivo.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

#include "plataforma/Cuadros.h"

namespace plataforma {

namespace {

// The file list's column of the modification date, the last of its four.
constexpr int kColumnaFecha = 3;
// Room for the four columns of the detail view with their Spanish titles.
constexpr QSize kTamanoMinimo(760, 440);

// The file list as the dialog's model gives it, but the modification date in
// the program's date format: the model writes it in the machine's locale,
// which the program leaves alone. Sorting is still the model's own (folders
// first, dates by time).
class FechasEspanol : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& indice, int rol) const override {
    if (rol == Qt::DisplayRole && indice.column() == kColumnaFecha) {
      if (const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        const QDateTime fecha = archivos->lastModified(mapToSource(indice));
        return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
      }
    }
    return QIdentityProxyModel::data(indice, rol);
  }
};

QString Mostrar(QFileDialog& dialogo) {
  PrepararDialogoArchivo(dialogo);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return QString();
  return dialogo.selectedFiles().constFirst();
}

}  // namespace

void PrepararDialogoArchivo(QFileDialog& dialogo) {
  dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
  dialogo.setProxyModel(new FechasEspanol(&dialogo));
  // The detail view's size, type and date columns as wide as their texts
  // (the dialog's default widths cut the Spanish ones), the name taking the
  // rest.
  if (auto* detalle = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* titulos = detalle->header();
    titulos->setStretchLastSection(false);
    titulos->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int columna = 1; columna <= kColumnaFecha; ++columna)
      titulos->setSectionResizeMode(columna, QHeaderView::ResizeToContents);
  }
  dialogo.resize(dialogo.size().expandedTo(kTamanoMinimo));
}

QString ElegirArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                           const QString& carpetaInicial) {
  if (respuestas::Activa()) {
    QString ruta;
    respuestas::TomarArchivo(&ruta, {titulo, filtro, QString()});
    return ruta;
  }
  QFileDialog dialogo(padre, titulo, carpetaInicial, filtro);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  return Mostrar(dialogo);
}

QString ElegirArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro, const QString& propuesta) {
  if (respuestas::Activa()) {
    QString ruta;
    respuestas::TomarArchivo(&ruta, {titulo, filtro, propuesta});
    return ruta;
  }
  QFileDialog dialogo(padre, titulo, propuesta, filtro);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  return Mostrar(dialogo);
}

}  // namespace plataforma
