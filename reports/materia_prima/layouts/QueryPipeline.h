#pragma once

#include "platform/report/Pipeline.h"

#include <functional>
#include <vector>

namespace db {
class Query;
}

namespace materia_prima {

// A dataset of the report behind the engine's cursor interface, as the report's data
// pipelines put a dataset in front of its layouts.
//
// The query is not owned and must outlive the pipeline. The report run opens the queries with
// their parameters before the report prints, so open() leaves an active query as it stands;
// only a closed one is opened, with whatever parameters it holds.
class QueryPipeline : public report::Pipeline
{
public:
    explicit QueryPipeline(db::Query& query);

    db::Query& query() const { return m_query; }

    // A column of texts the statement writes in the program's own language (the names of the
    // report's sections): the report shows each through `shown`, which returns it in the
    // session's language, while the dataset keeps it as it is. Set before the report prints.
    void showTextsAs(const QString& field, std::function<QString(const QString&)> shown);

    void open() override;
    bool first() override;
    bool next() override;
    // A closed query has no rows to read.
    bool eof() const override;

    int fieldIndex(const QString& name) const override;
    // Date columns arrive as date-times, as the dataset's fields deliver them, so that date
    // masks apply. Null past the last row: the query itself still shows the last row there.
    QVariant value(int index) const override;

private:
    struct ShownColumn
    {
        QString field;
        std::function<QString(const QString&)> shown;
        int index = -1;
    };

    db::Query& m_query;
    std::vector<ShownColumn> m_shown;
};

} // namespace materia_prima
