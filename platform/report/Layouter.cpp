/*
 * Lays out a report page by page into a shared Document. layoutNextPage steps the BodyWalker until
 * the document's page count grows, layoutAll repeats that to the end, and the static layout does
 * the whole run in one call. The environment, paginator and walker last for the whole run, so a
 * layouter serves one report once.
 */
#include "platform/report/Layouter.h"

#include "platform/report/BodyWalker_p.h"
#include "platform/report/Document.h"
#include "platform/report/LayoutEnv_p.h"
#include "platform/report/Paginator_p.h"
#include "platform/report/Report.h"

namespace report {

struct Layouter::Private
{
    explicit Private(Report& r)
        : report(r), document(std::make_shared<Document>(r.page())), env(*document)
    {
        document->setTitle(r.documentName());
        env.printedAt = QDateTime::currentDateTime();
    }

    Report& report;
    // Members are built in this order and destroyed in reverse: env is given *document, and walker
    // is given both env and the paginator.
    std::shared_ptr<Document> document;
    LayoutEnv env;
    std::unique_ptr<Paginator> paginator;
    std::unique_ptr<BodyWalker> walker;
    bool finished = false;
};

Layouter::Layouter(Report& report) : d(std::make_unique<Private>(report)) {}

Layouter::~Layouter() = default;

void Layouter::setPrintDateTime(const QDateTime& moment)
{
    d->env.printedAt = moment;
}

bool Layouter::isFinished() const
{
    return d->finished;
}

std::shared_ptr<Document> Layouter::document() const
{
    return d->document;
}

bool Layouter::layoutNextPage()
{
    if (d->finished)
        return false;
    try {
        if (!d->walker) {
            d->paginator = std::make_unique<Paginator>(d->report, d->env);
            d->walker = std::make_unique<BodyWalker>(d->report, d->env, *d->paginator);
        }
        const int target = d->document->pageCount() + 1;
        while (d->document->pageCount() < target) {
            if (!d->walker->step()) {
                // finish comes first, because setComplete wakes the waiting readers and makes the
                // page count final.
                d->paginator->finish();
                d->document->setComplete();
                d->finished = true;
                return false;
            }
        }
    } catch (...) {
        // Later calls then return false rather than step on from the point of failure.
        d->finished = true;
        throw;
    }
    return true;
}

void Layouter::layoutAll()
{
    while (layoutNextPage()) {
    }
}

std::shared_ptr<Document> Layouter::layout(Report& report, const QDateTime& printedAt)
{
    Layouter layouter(report);
    if (printedAt.isValid())
        layouter.setPrintDateTime(printedAt);
    layouter.layoutAll();
    return layouter.document();
}

} // namespace report
