#pragma once
// Fixtures of the administration tool tests: a registered facility in the
// live database, users, working years, the reports a month's export needs,
// and backup files made from the live database and changed afterwards.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "administracion/VentanasAdministracion.h"
#include "apoyo/ApoyoClaves.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "shell/FrmOtrLog.h"

namespace administracion_prueba {

// A window test of the tools: a fresh application folder, the tools'
// windows registered, a stand-in main window at stage 6; at the end no step
// made to fail any longer and the window closed.
class EntornoHerramientas {
 public:
  apoyo::PrincipalFalsa principal;

  void Iniciar() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAdministracion();
    principal.llamadas.clear();
    FijarVentanaPrincipal(&principal);
    NivelRestriccion = 6;
  }
  void Terminar(QWidget* ventana) {
    FijarFallaPaso({});
    apoyo::TerminarVentana(ventana, entorno_);
  }
  QString Ruta(const QString& nombre) const { return entorno_.Ruta(nombre); }
  QString Carpeta() const { return entorno_.Carpeta(); }

 private:
  apoyo::EntornoPrueba entorno_;
};

// On the open connection: the facility `codigo` with its department and
// responsible person, last used at `ultimoUso`.
inline void Establecimiento(const QString& codigo, const QString& ultimoUso = "2024-05-17 10:20:30") {
  InsertarFila("TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
  InsertarFila("TblResponsables", {{"ResId", 1}, {"ResNom", "ANA"}, {"ResApe", "ROJAS"}, {"ResApm", "PAZ"}});
  EjecutarSql("UPDATE TblAdministrativos SET AdmCod = ?, DepCod = 'LP', ResId = 1, AdmUlt = ?",
              {codigo, ultimoUso.isEmpty() ? QVariant() : QVariant(ultimoUso)});
}

// On the open connection: a user whose password is "CLAVE1".
inline void Usuario(long long id, const QString& nombre) {
  InsertarFila("TblUsuarios", {{"UsuId", id},
                               {"UsuNom", nombre},
                               {"UsuPsw", apoyo::HashClave("CLAVE1")},
                               {"UsuBus", 1},
                               {"UsuRel", 0},
                               {"UsuDsr", 0},
                               {"DsrId", 0},
                               {"UsuVto", 1},
                               {"UsuDis", 1},
                               {"UsuSdo", 1},
                               {"UsuCos", 1},
                               {"UsuAct", 1}});
}

inline void Gestion(long long id, int anio, int activa = 1) {
  InsertarFila("TblGestion",
               {{"GesId", id}, {"GesNro", anio}, {"GesDir", "0"}, {"GesFch", "2024-01-02"}, {"GesAct", activa}});
}

// The live database of facility 123456 with user ANA, working year 2024,
// one ledger row of 03/05/2024 and the observation "VIVA", which the
// backups made of it change to tell the files apart; ANA logged in on it.
inline void BaseParaRespaldo() {
  VersionDatos = 1;
  UsuarioActual = 1;
  NombreUsuario = "ANA";
  QVERIFY(AbrirBaseLocal());
  Establecimiento("123456");
  Usuario(1, "ANA");
  Gestion(1, 2024);
  InsertarFila("TblMovimiento", {{"MovId", 1}, {"MvsId", 10}, {"SelId", 0}, {"MovFch", "2024-05-03"}, {"MovEnt", 5}});
  InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "VIVA"}});
  CerrarConexion();
}

// The observation of the live database.
inline QString Observacion() {
  return apoyo::ValorArchivo(RutaBaseLocal(), "SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1");
}

// A backup file at `ruta`: a byte copy of the live database (closed), then
// changed by `cambios`.
inline void CrearRespaldo(const QString& ruta, const QStringList& cambios = {}) {
  LiberarConexion();
  QFile::remove(ruta);
  QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
  QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
  if (!cambios.isEmpty()) apoyo::EjecutarEnArchivo(ruta, cambios);
}

// Answers the password dialog once it shows: the right password, or
// "&Cancelar" with `cancelar`.
inline void ResponderContrasena(bool cancelar = false) {
  apoyo::Reintentar([cancelar] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<FrmOtrLog*>(w); d && d->isVisible()) {
        if (cancelar) {
          QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
        } else {
          d->TxtCon->setText("CLAVE1");
          QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
        }
        return true;
      }
    }
    return false;
  });
}

// The files of the folder Seguridad.
inline QStringList CopiasSeguridad() {
  return QDir(CarpetaSeguridad()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace administracion_prueba
