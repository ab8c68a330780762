#include "erp/DemoData.h"

#include "erp/Connection.h"
#include "erp/DemoGenerator.h"
#include "erp/Statement.h"

#include <QByteArray>

#include <sqlite3.h>

#include <stdexcept>

namespace erp {
namespace {

QByteArray pragmaValue(sqlite3* db, const char* pragma)
{
    Statement query(db, pragma);
    return query.step() ? query.columnText(0).toUtf8() : QByteArray();
}

// Switches the journal and syncing off for the bulk load and puts the connection's settings
// back afterwards, whatever happens in between.
class BulkLoadSettings
{
public:
    explicit BulkLoadSettings(sqlite3* db)
        : m_db(db), m_journalMode(pragmaValue(db, "PRAGMA journal_mode")),
          m_synchronous(pragmaValue(db, "PRAGMA synchronous")),
          m_cacheSize(pragmaValue(db, "PRAGMA cache_size"))
    {
        execute(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                    "PRAGMA cache_size = -262144");
    }

    ~BulkLoadSettings()
    {
        const QByteArray restore = "PRAGMA journal_mode = " + m_journalMode +
                                   "; PRAGMA synchronous = " + m_synchronous +
                                   "; PRAGMA cache_size = " + m_cacheSize;
        sqlite3_exec(m_db, restore.constData(), nullptr, nullptr, nullptr);
    }

    BulkLoadSettings(const BulkLoadSettings&) = delete;
    BulkLoadSettings& operator=(const BulkLoadSettings&) = delete;

private:
    sqlite3* m_db;
    QByteArray m_journalMode;
    QByteArray m_synchronous;
    QByteArray m_cacheSize;
};

} // namespace

void fillDemo(sqlite3* db, const DemoOptions& options)
{
    if (options.lines < 0)
        throw std::invalid_argument("the number of demo lines is negative");
    if (!options.from.isValid() || !options.to.isValid() || options.to < options.from)
        throw std::invalid_argument("the demo period is not a valid range of dates");

    {
        const BulkLoadSettings settings(db);
        execute(db, "BEGIN");
        try {
            DemoGenerator(db, options).run();
            execute(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    // Statistics for the planner: the report's joins start from the right table.
    execute(db, "ANALYZE");
}

} // namespace erp
