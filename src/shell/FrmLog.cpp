#include "shell/FrmLog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kLargoMaximo = 10;
}

FrmLog::FrmLog(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("FrmLog"));
  setWindowTitle(QStringLiteral("TALVO"));
  setAttribute(Qt::WA_DeleteOnClose);

  versionPrograma_ = QStringLiteral("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);

  auto* titulo = new QLabel(QStringLiteral("SISTEMA TALVO"), this);
  titulo->setAlignment(Qt::AlignCenter);
  QFont fuente = titulo->font();
  fuente.setPointSizeF(fuente.pointSizeF() * 1.6);
  fuente.setBold(true);
  titulo->setFont(fuente);

  TxtUsu = new QLineEdit(this);
  TxtUsu->setObjectName(QStringLiteral("TxtUsu"));
  TxtUsu->setMaxLength(kLargoMaximo);

  TxtCon = new QLineEdit(this);
  TxtCon->setObjectName(QStringLiteral("TxtCon"));
  TxtCon->setMaxLength(kLargoMaximo);
  TxtCon->setEchoMode(QLineEdit::Password);

  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdAceptar->setToolTip(QStringLiteral("Ingresar al sistema."));

  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setToolTip(QStringLiteral("Cancelar ventana."));

  auto* formulario = new QFormLayout;
  formulario->addRow(QStringLiteral("Usuario:"), TxtUsu);
  formulario->addRow(QStringLiteral("Contraseña:"), TxtCon);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdAceptar);
  botones->addWidget(CmdCancelar);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(titulo);
  principal->addSpacing(12);
  principal->addLayout(formulario);
  principal->addSpacing(12);
  principal->addLayout(botones);

  setTabOrder(TxtUsu, TxtCon);
  setTabOrder(TxtCon, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  connect(CmdCancelar, &QPushButton::clicked, this, &FrmLog::Cancelar);
  auto marcarEscrito = [this] { ingresoLimpio_ = false; };
  connect(TxtUsu, &QLineEdit::textEdited, this, marcarEscrito);
  connect(TxtCon, &QLineEdit::textEdited, this, marcarEscrito);

  setFixedSize(sizeHint().expandedTo(QSize(360, 200)));
}

void FrmLog::Cancelar() {
  if (ingresoLimpio_) {
    close();
    return;
  }
  LimpiarIngreso();
  ingresoLimpio_ = true;
}

void FrmLog::LimpiarIngreso() {
  TxtUsu->clear();
  TxtCon->clear();
}

void FrmLog::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape) {
    Cancelar();
    return;
  }
  QWidget::keyPressEvent(evento);
}
