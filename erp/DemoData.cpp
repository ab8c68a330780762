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

} // namespace

void fillDemo(sqlite3* db, const DemoOptions& options)
{
    if (options.lines < 0)
        throw std::invalid_argument("the number of demo lines is negative");
    if (!options.from.isValid() || !options.to.isValid() || options.to < options.from)
        throw std::invalid_argument("the demo period is not a valid range of dates");

    // Without journal and syncing the bulk load takes seconds instead of minutes; the
    // connection's own settings come back afterwards, whatever happens in between.
    const QByteArray restore = "PRAGMA journal_mode = " + pragmaValue(db, "PRAGMA journal_mode") +
                               "; PRAGMA synchronous = " + pragmaValue(db, "PRAGMA synchronous") +
                               "; PRAGMA cache_size = " + pragmaValue(db, "PRAGMA cache_size");
    execute(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -262144");
    try {
        execute(db, "BEGIN");
        DemoGenerator(db, options).run();
        execute(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(db, restore.constData(), nullptr, nullptr, nullptr);
        throw;
    }
    execute(db, restore.constData());

    // Statistics for the planner, of the movement tables only. With the exact sizes of the
    // small reference tables (cities, species, companies...) as well, sqlite nests those
    // outermost in the twenty-table join of the slaughter purchase lines and runs the lots'
    // date range inside them: one month of a million-line database took 97 s that way
    // against 0.2 s when the join starts from the lots of the period, as it does here.
    execute(db, "ANALYZE ORDEM_COMPRA_GADO; ANALYZE ACERTO; ANALYZE ACERTO_NOTA_FISCAL; "
                "ANALYZE ACERTO_LOTE; ANALYZE LOTE_ABATE; ANALYZE LOTE_ABATE_PRECO; "
                "ANALYZE RECEBIMENTO_GADO; ANALYZE FORMA_PAGAMENTO_ORDEM_COMPRA; "
                "ANALYZE CONTA_CORRENTE_ENTIDADE; ANALYZE NOTA_ENTRADA; "
                "ANALYZE RECEPCAO_MATERIA_PRIMA");
}

} // namespace erp
