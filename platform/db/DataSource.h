#pragma once

#include <QObject>
#include <QPointer>

namespace db {

class Query;

// Joins a query to the controls that show it. Disabling it detaches the
// controls without closing the query.
class DataSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Out of line: QPointer hands out a Query* only where Query is complete.
    Query* dataSet() const;
    void setDataSet(Query* query);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void dataSetChanged();
    void recordChanged();

private:
    QPointer<Query> m_dataSet;
    bool m_enabled = true;
};

} // namespace db
