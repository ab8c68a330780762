#pragma once

#include <QDateTime>
#include <memory>

namespace report {

class Document;
class Report;

// Lays a report out with its data into a Document of pages: the one layout pass whose result
// every device paints.
//
// Layout is incremental: layoutNextPage() stops as soon as one more page is finished, so a
// viewer can show the first pages of a long report while the rest is still to come. Band
// events run during layout, on the calling thread.
//
//     report::Layouter layouter(report);
//     while (layouter.layoutNextPage())
//         showSomething(layouter.document()->pageCount());
class Layouter
{
public:
    // The report and its pipelines are not owned; they must live and stay unchanged (apart
    // from what band events change) until the layout is finished.
    explicit Layouter(Report& report);
    ~Layouter();
    Layouter(const Layouter&) = delete;
    Layouter& operator=(const Layouter&) = delete;

    // The moment printed by date and time variables; the construction time by default. Only
    // before the first page is laid out.
    void setPrintDateTime(const QDateTime& moment);

    // Lays out until at least one more page is finished or the report ends. Returns false once
    // the document is complete. An exception from a band event or pipeline ends the layout,
    // leaving the document incomplete, and is passed on.
    bool layoutNextPage();
    void layoutAll();
    bool isFinished() const;

    // Shared with whoever shows or prints it; it outlives the layouter as long as it is held.
    std::shared_ptr<Document> document() const;

    // Lays `report` out completely.
    static std::shared_ptr<Document> layout(Report& report, const QDateTime& printedAt = {});

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace report
