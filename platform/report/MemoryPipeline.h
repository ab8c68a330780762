#pragma once

#include "platform/report/Pipeline.h"

#include <QStringList>
#include <vector>

namespace report {

// Rows held in memory: for tests, benchmarks and small tables a program builds itself.
class MemoryPipeline : public Pipeline
{
public:
    using Row = std::vector<QVariant>;

    explicit MemoryPipeline(const QStringList& fields, std::vector<Row> rows = {});

    // A row with fewer values than fields reads null for the missing ones.
    void addRow(Row row) { m_rows.push_back(std::move(row)); }
    int rowCount() const { return int(m_rows.size()); }
    const QStringList& fields() const { return m_fields; }

    // How many times open() was called: a report reads its pipeline in one pass.
    int openCount() const { return m_openCount; }

    void open() override;
    bool first() override;
    bool next() override;
    bool eof() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int index) const override;

private:
    QStringList m_fields;
    std::vector<Row> m_rows;
    size_t m_current = 0;
    int m_openCount = 0;
};

} // namespace report
