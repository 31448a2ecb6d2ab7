#pragma once
// Small ledgers for the monthly movement report tests, built row by row so
// that every figure of the expected reports can be worked out by hand.

#include <QString>
#include <QStringList>

namespace libro {

// A working-year row (GesId, GesNro).
void Gestion(long long id, int anio);
// A selected supply of a kind (1 medicine … 6), active or not.
void Suministro(long long id, int tipo, const QString& nombre, int activo = 1);
void Programa(long long id, const QString& siglas, int activo = 1);
// One ledger row dated yyyy-MM-dd: receipts, outputs, positive and negative
// adjustments of a source and programme (lot 0).
void Movimiento(long long sel, int fuente, int programa, const QString& fecha, int ent, int sal = 0, int pos = 0,
                int neg = 0);
// A saved report header and its lines; a line's fifteen figures in the order
// SM S P V, RM S P V, CM S P V, AP S P V, AN S P V (missing ones are 0).
void InformeImm(long long id, int mes, long long gesId);
void LineaImm(long long immId, long long sel, const QList<int>& figuras);
void InformeImp(long long id, long long programa, int mes, long long gesId);
void LineaImp(long long impId, long long sel, int sm, int rm = 0, int cm = 0, int ap = 0, int an = 0);

// The March 2026 fixture worked out in tst_generacion_imm.cpp: working year
// 2026 (GesId 2, the year before GesId 1), February saved with its
// per-programme reports, movements in January, March and April. Opens and
// closes the live database itself.
void LibroMarzo();

}  // namespace libro
