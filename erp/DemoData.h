#pragma once

#include <QDate>
#include <QtGlobal>

#include <functional>

struct sqlite3;

namespace erp {

struct DemoOptions
{
    /// Same seed and options, same data, to the byte.
    quint64 seed = 1;
    /// Number of priced slaughter lines (LOTE_ABATE_PRECO rows); the other tables grow with it.
    qint64 lines = 20000;
    /// The slaughter dates spread evenly over [from, to].
    QDate from = QDate(2026, 1, 1);
    QDate to = QDate(2026, 12, 31);
    /// Called now and then from the filling thread with the lines written so far, and once
    /// at the end with done == total. May be empty.
    std::function<void(qint64 done, qint64 total)> progress;
};

/// Fills a freshly created stand-in database (see createSchema) with the deterministic demo
/// data of a Brazilian meat-packing plant: three companies, species and weighing classes,
/// cattle farmers with their farms, buying agents, purchase orders by live and by dead weight
/// with their slaughter lots, priced lines, settlements, invoices, receipts and commission
/// movements, and raw-material receptions (about one per ten priced lines).
/// PARAM_REPORTING_MATERIAPRIMA stays empty: the module stores its defaults there.
///
/// Runs as one transaction with the journal switched off for speed (the previous journal
/// mode, synchronous setting and cache size are restored afterwards) and ends with ANALYZE
/// of the movement tables (not of the small reference tables, whose statistics mislead
/// sqlite's planner on the report's joins).
/// Throws std::invalid_argument for negative lines or a bad period, and std::runtime_error
/// with sqlite's message when a write fails; the database must then be thrown away, since
/// without a journal it cannot be rolled back.
void fillDemo(sqlite3* db, const DemoOptions& options);

} // namespace erp
