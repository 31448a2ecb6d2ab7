#pragma once
// A sending to the central server with a header and its lines (the daily
// sending on TblInventarios, the monthly one on TblMensuales), made safe
// against a sending that stops half-way, since the server's schema is not
// ours and no transaction spans the statements, and against another
// sending of the same installation at the same moment (a second program on
// the same data, or a copy of the installation on another computer):
//
//  0. the installation's named lock on the server ("talvo-<PunId>") is
//     taken first and held to the end, so that two sendings of one
//     installation run one after the other, never into one header;
//  1. just before writing, a closed header of the installation for the same
//     day or month means the data is already there (the answer to an earlier
//     closing may have been lost): nothing is written;
//  2. the installation's oldest unfinished header (flag 0) is reused, its
//     lines deleted from every line table; otherwise a new header is inserted
//     with key 0 (the server numbers it) and provisional values, and its key
//     is the one the server gave that insert on this connection;
//  3. the lines go in, table by table, in multi-row statements;
//  4. one update writes the header's final values and its flag 1, only while
//     it is still unfinished; when it changes no row, the header is read
//     again: closed for the same day or month, the data is there.
//
// Each step runs only when the one before succeeded. A sending that stops
// leaves an unfinished header, which the next sending takes over, so that a
// day or month reaches the server closed once, each of its lines once. When
// a write fails with the connection and the user has it opened again, the
// sending starts again from step 0 at once (the lost connection ended on
// the server first, and its lock with it): it finds what the lost write
// left on the server and goes on from there.
// Runs on the central connection the caller has opened; every value bound.

#include <QList>
#include <QString>
#include <QStringList>

#include "datos/Sql.h"
#include "intercambio/Intercambio.h"

// The rows of one line table; the header's key goes first in every row.
struct LineasEnvio {
  QString tabla;
  // The columns after the header's key.
  QStringList columnas;
  FilasCentrales filas;
};

struct CabeceraEnvio {
  // The installation's key on the server, which names its lock.
  long long punId = 0;
  QString tabla;  // "TblInventarios"
  QString clave;  // "InvId"
  QString marca;  // "InvAct": 0 unfinished, 1 closed
  // The columns that make a header the installation's own (its PunId; for
  // the daily sending also the module).
  CamposSql propia;
  // The columns that find a closed header of the same day or month: the
  // installation's PunId and the day or month, as the window's readers of
  // the server ask.
  CamposSql cerrada;
  // The provisional values of a new header (besides its key, `propia` and
  // the flag 0).
  CamposSql provisional;
  // Every line table of the header, emptied of a reused header's lines.
  QStringList tablasLineas;
  QList<LineasEnvio> lineas;
  // The final values written when the header is closed.
  CamposSql cierre;
};

enum class ResultadoEnvio {
  Enviado,    // the header closed with every line
  YaEnviado,  // a closed header of that day or month was there: nothing written
  Fallido,    // a step failed, or another sending held the installation's
              // lock all along (reported by the central routines)
  // The closing was sent but its answer lost, and the program could not
  // look again (the user declined to reconnect): the day or month may be
  // closed on the server or not; the next sending finds out.
  SinConfirmar,
};

ResultadoEnvio EnviarConCabecera(const CabeceraEnvio& envio);
