#include "platform/report/Page.h"

#include "platform/report/SystemVariable.h"

namespace report {

Page::Page(int number) : m_number(number) {}

QString Page::displayText(const PageItem& item, int pageCount) const
{
    if (item.variable == 0)
        return text(item).toString();
    const auto kind = SystemVariable::Kind(item.variable - 1);
    return SystemVariable::text(kind, {}, m_number, pageCount);
}

void Page::add(PageItem item, QStringView text)
{
    if (item.kind == PageItem::Text) {
        item.ref = quint32(m_text.size());
        item.length = quint16(text.size());
        m_text.append(text);
    }
    m_items.push_back(item);
}

void Page::add(const std::vector<PageItem>& items, const QString& text, float dx, float dy)
{
    const auto base = quint32(m_text.size());
    m_text.append(text);
    // No exact reserve here: it would copy the page's items on every band; push_back grows
    // the storage geometrically.
    for (const PageItem& item : items)
        m_items.push_back(item.movedBy(dx, dy, base));
}

} // namespace report
