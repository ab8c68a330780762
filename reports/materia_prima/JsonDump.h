#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

namespace db {
class Query;
}

namespace materia_prima {

// Writes report datasets as one JSON object, streamed: each key is a dataset's objectName,
// in the order given, and holds an array of its rows in dataset order; a row is an object
// whose keys are the column names in column order. Numbers are JSON numbers in their
// shortest text that reads back as the same double (non-finite ones as null), texts are
// strings, dates "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" when the time is not midnight,
// binary values base64 strings and Null null. Each dataset is walked from its first row and
// left on its last; a closed dataset gives an empty array.
class JsonDump
{
public:
    static void write(QIODevice& out, const QList<db::Query*>& datasets);
    static QByteArray toJson(const QList<db::Query*>& datasets);
};

} // namespace materia_prima
