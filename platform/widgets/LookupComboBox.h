#pragma once

#include "platform/db/Query.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace widgets {

// A drop-down list over a query: it lists one field (the list field) and
// stands for the value of another (the key field) of the chosen row. A key
// value that no row has shows an empty box. Choosing a row moves the
// query's cursor there, so that the rest of the row can be read from it.
class LookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupComboBox(QWidget* parent = nullptr);

    // The query is not owned; its rows are read again whenever it changes.
    void setListSource(db::Query* query, const QString& keyField, const QString& listField);

    // Null when no row is chosen.
    QVariant keyValue() const { return m_key; }
    void setKeyValue(const QVariant& key);
    // The list field of the chosen row; empty when none.
    QString text() const { return currentText(); }

signals:
    void keyValueChanged(const QVariant& key);

private:
    void reload();
    void choose(int row);
    int rowOf(const QVariant& key) const;

    QPointer<db::Query> m_query;
    QString m_keyField;
    QString m_listField;
    QVariant m_key;
    QVariantList m_keys;
    bool m_loading = false;
};

} // namespace widgets
