#pragma once

#include "platform/report/Band.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportBody.h"

#include <QString>

namespace report {

// A banded report: the body (pipeline, title, groups, detail, summary) laid out on pages of
// `page()`, each page with the page header at its top and the page footer at its bottom.
//
// The report is a description; Layouter turns it with its data into a Document of pages, which
// the devices paint. Events run during layout and may change the report's elements.
class Report : public ReportBody
{
public:
    Report();

    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }

    Band& pageHeader() { return m_pageHeader; }
    // Its designed height is kept free at the bottom of every page; it does not stretch.
    Band& pageFooter() { return m_pageFooter; }

    // The name printers and PDF readers show for the document.
    const QString& documentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }

    OutputSettings& output() { return m_output; }
    const OutputSettings& output() const { return m_output; }

private:
    PageSetup m_page;
    Band m_pageHeader{BandKind::PageHeader};
    Band m_pageFooter{BandKind::PageFooter};
    QString m_documentName = QStringLiteral("Report");
    OutputSettings m_output;
};

} // namespace report
