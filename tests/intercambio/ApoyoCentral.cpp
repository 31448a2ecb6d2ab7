/*
 * Keeps one MariaDB server for the whole test program in a function-local static: the first call
 * to Servidor tries once to start it with the central tables, and every later call returns it, or
 * nullptr when it never started. Preparar clears the statement hook, starts a stopped server
 * again, empties the tables and writes its settings for the test that begins. Sql, Valor and Filas
 * run root statements on it. The *AntesDe and RetenerDesde helpers install a hook that receives
 * each central statement's number and acts on the server only when the chosen number arrives.
 */
#include "ApoyoCentral.h"

#include <QCoreApplication>
#include <QtTest>
#include <memory>

#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "intercambio/VentanaEnvio.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Grilla.h"

namespace central {

namespace {

// intentado keeps Servidor from trying again after its first call, even when that try failed;
// disponible holds the result of the latest start.
struct Compartido {
  std::unique_ptr<apoyo::ServidorMariaDB> servidor;
  bool intentado = false;
  bool disponible = false;
};

Compartido& Estado() {
  static Compartido c;
  return c;
}

// Creates the server object only once, registering its release then; later calls, from Preparar,
// only start it again.
bool Arrancar() {
  Compartido& c = Estado();
  if (!c.servidor) {
    c.servidor = std::make_unique<apoyo::ServidorMariaDB>();
    // Stopped before the application's end, while its drivers still exist.
    qAddPostRoutine([] { Estado().servidor.reset(); });
  }
  // Both the start and the table creation must succeed; otherwise the reason is logged and
  // Servidor returns nullptr from then on.
  c.disponible = c.servidor->Iniciar() && c.servidor->CrearTablasCentrales();
  if (!c.disponible) qWarning("%s", qPrintable(c.servidor->Error()));
  return c.disponible;
}

}  // namespace

apoyo::ServidorMariaDB* Servidor() {
  Compartido& c = Estado();
  if (!c.intentado) {
    c.intentado = true;
    if (apoyo::ServidorMariaDB::Instalado()) Arrancar();
  }
  return c.disponible ? c.servidor.get() : nullptr;
}

bool Preparar() {
  // Clears any hook a previous test left, so no cut, stop or lock fires during this test's own
  // statements.
  FijarGanchoSentenciasCentrales({});
  apoyo::ServidorMariaDB* s = Servidor();
  if (!s) return false;
  // A test that stopped the server leaves it without a port.
  if (s->Puerto() == 0 && !Arrancar()) return false;
  // Rows a previous test still locks are let go first, then every central table is emptied.
  if (!s->SoltarTabla() || !s->VaciarTablasCentrales()) {
    qWarning("%s", qPrintable(s->Error()));
    return false;
  }
  s->EscribirAjustes();
  return true;
}

void Establecimiento(int servidorCentral) {
  CodigoEstablecimiento = kCodigo;
  NombreEstablecimiento = QStringLiteral("CENTRO DE SALUD PRUEBA");
  TokenSistema = kToken;
  // Cleared first, so that entry 5, the central-server switch, is the only option set.
  OpcionesEstablecimiento = {};
  OpcionesEstablecimiento[5] = servidorCentral;
  VersionSistema = QStringLiteral("1.0.0");
}

bool RegistrarPunto(long long punId, const QString& token, const QString& codigo) {
  return Sql(QStringLiteral("INSERT INTO TblPuntos (PunId, PunCod, PunPai, PunTip, PunNom, PunTok, PunImp) "
                            "VALUES (?, ?, 'BOL', 'C.S.', 'PRUEBA', ?, '2000-01-01')"),
             {punId, codigo, token});
}

bool Sql(const QString& sql, const QVariantList& valores) {
  apoyo::ServidorMariaDB* s = Servidor();
  if (!s) return false;
  const bool ok = s->EjecutarComoRoot(sql, valores);
  if (!ok) qWarning("%s: %s", qPrintable(sql), qPrintable(s->Error()));
  return ok;
}

QVariant Valor(const QString& sql, const QVariantList& valores) {
  apoyo::ServidorMariaDB* s = Servidor();
  const QList<QVariantList> filas = s ? s->FilasComoRoot(sql, valores) : QList<QVariantList>();
  // Only the first column of the first row is returned; there is a null QVariant when there is no
  // server, no row or no column.
  return filas.isEmpty() || filas.first().isEmpty() ? QVariant() : filas.first().first();
}

QStringList Filas(const QString& sql, const QVariantList& valores) {
  apoyo::ServidorMariaDB* s = Servidor();
  QStringList filas;
  if (!s) return filas;
  for (const QVariantList& fila : s->FilasComoRoot(sql, valores)) {
    QStringList textos;
    for (const QVariant& v : fila) {
      // Dates and date-times get a fixed format, so the expected strings do not depend on locale:
      // a row (3, NULL, DATE 2025-04-08) reads "3|NULL|2025-04-08".
      if (v.isNull()) {
        textos << QStringLiteral("NULL");
      } else if (v.metaType().id() == QMetaType::QDate) {
        textos << v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
      } else if (v.metaType().id() == QMetaType::QDateTime) {
        textos << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      } else {
        textos << v.toString();
      }
    }
    filas << textos.join(QLatin1Char('|'));
  }
  return filas;
}

QStringList Enviados(const VentanaEnvio& ventana) {
  QStringList e;
  // Row 0 is skipped; a grid of 4 rows gives 3 entries.
  for (int f = 1; f < ventana.VfxEnv->Rows(); ++f) e << (ventana.FilaEnviada(f) ? "1" : "0");
  return e;
}

void CortarAntesDe(int n) {
  if (n <= 0) {
    FijarGanchoSentenciasCentrales({});
    return;
  }
  // A failed kill fails the running test through QVERIFY, inside the hook.
  FijarGanchoSentenciasCentrales([n](int numero) {
    if (numero == n) QVERIFY(Servidor()->CortarConexionesUsuario());
  });
}

void DetenerAntesDe(int n) {
  FijarGanchoSentenciasCentrales([n](int numero) {
    if (numero == n) Estado().servidor->Detener();
  });
}

void ReiniciarAntesDe(int n) {
  FijarGanchoSentenciasCentrales([n](int numero) {
    if (numero == n) QVERIFY2(Estado().servidor->Reiniciar(), qPrintable(Estado().servidor->Error()));
  });
}

bool RetenerDesde(int n, const QString& tabla, int m) {
  if (!Servidor()) return false;
  // One-second waits make the program give up on the held statement while the server still runs
  // it.
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/EsperaLectura"), 1);
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/EsperaEscritura"), 1);
  FijarGanchoSentenciasCentrales([n, m, tabla](int numero) {
    // If m equals n, the rows are locked and let go inside the same call.
    if (numero == n) QVERIFY2(Servidor()->BloquearTabla(tabla), qPrintable(Servidor()->Error()));
    if (numero == m) QVERIFY2(Servidor()->SoltarTabla(), qPrintable(Servidor()->Error()));
  });
  return true;
}

void SoltarAntesDe(int m) {
  FijarGanchoSentenciasCentrales([m](int numero) {
    if (numero == m) QVERIFY2(Servidor()->SoltarTabla(), qPrintable(Servidor()->Error()));
  });
}

namespace {

// One step of the server's; its reason goes to the test's log when it fails.
bool Paso(bool (apoyo::ServidorMariaDB::*paso)()) {
  apoyo::ServidorMariaDB* s = Servidor();
  // Calls the given member on the shared server; its error is logged only when the server exists.
  if (s && (s->*paso)()) return true;
  if (s) qWarning("%s", qPrintable(s->Error()));
  return false;
}

}  // namespace

bool Soltar() { return Paso(&apoyo::ServidorMariaDB::SoltarTabla); }

bool EsperarServidor() { return Paso(&apoyo::ServidorMariaDB::EsperarSentenciasUsuario); }

}  // namespace central
