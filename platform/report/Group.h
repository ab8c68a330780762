#pragma once

#include "platform/report/Band.h"

#include <QString>

namespace report {

// Rows that share the value of one field of the report's (or subreport's) pipeline. A group
// starts with the first row and again whenever the field's value changes, which also starts
// every group nested inside it. The rows are expected sorted by the field: the engine does not
// sort.
class Group
{
public:
    explicit Group(const QString& field);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const QString& field() const { return m_field; }

    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }

    // Header, rows and footer go on one page: a group that does not fit in the space left but
    // fits on a fresh page starts a new page. A group longer than a page flows on as usual.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }

private:
    QString m_field;
    Band m_header{BandKind::GroupHeader};
    Band m_footer{BandKind::GroupFooter};
    bool m_keepTogether = false;
};

} // namespace report
