#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Query;
}

// Writes the records of queries into an xlsx workbook, one worksheet per query: a header row
// with the fields' captions (their names where they have none), then one row per record, each
// cell typed after its field: numbers as numbers, dates as dates (shown "dd/mm/yyyy", with the
// time when there is one), everything else as the text a control shows. A number whose field
// has a number format is stored rounded (halves away from zero) to the decimals the format
// shows, so the cell holds the figure it shows and not the binary noise of a computed value;
// other numbers are stored as they are. Rows stream to the disk as they are written, so a
// large query takes bounded memory.
class WorkbookExport
{
public:
    struct Sheet
    {
        // Up to 31 characters; longer names are cut.
        QString name;
        // Open; read from its first record to its last and left on the last. Not owned.
        db::Query* query = nullptr;
        // Number formats of the spreadsheet ("#,##0.00") by field name, for numbers that must
        // look as the report shows them. Fields not named here take the general format.
        QHash<QString, QString> numberFormats;
        // Headings of the columns by field name, as the report prints them ("Peso Vivo"); a
        // field not named here is headed by its name.
        QHash<QString, QString> captions;
    };

    // Writes the workbook whole or not at all: a failure leaves the previous file at `path`
    // as it was. Throws core::OutputError naming the file and the cause.
    static void write(const QString& path, const std::vector<Sheet>& sheets);
};
