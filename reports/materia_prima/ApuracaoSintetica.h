#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Dialect;
class Query;
} // namespace db

namespace materia_prima {

// The slaughter figures of the synthetic report, worked out from one reading of the period's
// priced lines: the rows of Q_Abate and of Q_ValorPorPrazo, with the same columns and figures
// as their statements give.
//
// Each statement reads every line of the period with the fifteen tables a line leads to and
// the order's sums once per line, and sorts all lines by order for the order's net value; and
// each of the two statements does it all over again. Here the lines are read once, lot by lot
// with their settlement; the small tables (classes, species, genera, commission types,
// companies, farms with their place) are read once each, and the settlements' and the orders'
// figures once per settlement and order, by the range of their numbers that the period's lots
// cover. A line is kept exactly where the statements keep it (every inner join of theirs is a
// look-up that must find its row), and its figures are worked out with the same operations in
// the same order, rounded by the same rounding; the sums differ from the statements' at most in
// the order of their terms.
//
// Where the engine gives a second connection that reads what the first one reads (a database
// file, no transaction open), the look-ups are read on it while the lines are read on the first;
// the lines read meanwhile wait in memory, and once the lines are read the first connection
// takes the look-ups still left.
//
// For the engines whose datasets take this way (the embedded file and the server); elsewhere
// the datasets run their statements.
class ApuracaoSintetica
{
public:
    static bool atende(const db::Dialect& dialect);

    // A statement that yields no more than the columns of "Q_Abate" or "Q_ValorPorPrazo" (one
    // row of placeholders, deleted before the rows go in): what the in-memory tables are opened
    // with.
    static QStringList colunas(const db::Dialect& d, const QString& dataset);
    // The fields of the two tables that hold text (every other one holds a number).
    static QStringList textosAbate();
    // The columns of "Q_Abate" or "Q_ValorPorPrazo", in their order.
    static QStringList nomes(const QString& dataset);

    // Reads the lines of company `empresa` (0 for all) between the two days on the database
    // `database` and fills the in-memory tables `abate` and `valorPorPrazo` (opened with the
    // statements above) with their rows, in the order of the statements.
    static void apura(const QString& database, double empresa, const QDate& dataInicial,
                      const QDate& dataFinal, db::Query& abate, db::Query& valorPorPrazo);
};

} // namespace materia_prima
