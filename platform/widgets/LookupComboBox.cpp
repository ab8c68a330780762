/*
 * Keeps two parallel lists filled from the query: the combo's items for display and m_keys for the
 * values behind them, with the same row numbers. A user's choice runs through choose to
 * setKeyValue, which moves the query's cursor and emits. A change in the query runs reload, which
 * only finds the row of m_key again.
 */
#include "platform/widgets/LookupComboBox.h"

#include "platform/db/Query.h"
#include "platform/ui/Dispatcher.h"
#include "platform/widgets/CellText.h"

namespace widgets {

namespace {

int columnOf(db::Query& query, const QString& name)
{
    for (int i = 0; i < query.fieldCount(); ++i)
        if (query.column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Null matches nothing, not even Null. Two non-text values compare as numbers, so 5 equals 5.0; if
// either is text the strings must match, so "05" differs from 5.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace

LookupComboBox::LookupComboBox(QWidget* parent) : QComboBox(parent)
{
    ui::connectHandler(this, &QComboBox::activated, this, [this](int row) { choose(row); });
}

void LookupComboBox::setListSource(db::Query* query, const QString& keyField,
                                   const QString& listField)
{
    // Otherwise the former query would go on triggering reloads here.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_keyField = keyField;
    m_listField = listField;
    if (m_query)
        connect(m_query, &db::Query::dataSetChanged, this, &LookupComboBox::reload);
    reload();
}

void LookupComboBox::reload()
{
    m_loading = true;
    clear();
    m_keys.clear();
    if (m_query && m_query->isActive()) {
        const int key = columnOf(*m_query, m_keyField);
        const int list = columnOf(*m_query, m_listField);
        if (key >= 0 && list >= 0) {
            for (int row = 0; row < m_query->recordCount(); ++row) {
                m_keys.append(m_query->cellAt(row, key));
                addItem(CellText::display(m_query->cellAt(row, list)));
            }
        }
    }
    // m_key outlives the refill: if its row is gone the box is empty, yet keyValue() still returns
    // the key, and the row is selected again once it reappears.
    setCurrentIndex(rowOf(m_key));
    m_loading = false;
}

int LookupComboBox::rowOf(const QVariant& key) const
{
    for (int i = 0; i < m_keys.size(); ++i)
        if (sameKey(m_keys[i], key))
            return i;
    return -1;
}

void LookupComboBox::setKeyValue(const QVariant& key)
{
    m_key = key;
    const int row = rowOf(key);
    setCurrentIndex(row);
    // Record numbers start at 1, so row 0 is record 1. A key without a row leaves the cursor alone
    // but is still announced.
    if (row >= 0 && m_query && m_query->isActive())
        m_query->setRecNo(row + 1);
    emit keyValueChanged(m_key);
}

void LookupComboBox::choose(int row)
{
    if (m_loading || row < 0 || row >= m_keys.size())
        return;
    setKeyValue(m_keys[row]);
}

} // namespace widgets
