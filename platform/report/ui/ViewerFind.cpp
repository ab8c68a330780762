/*
 * Steps through a text's matches, first among those held for the page shown, then page by page
 * through the document. Leaving the page goes through start(), which searches one slice at once
 * and leaves the rest to a zero-interval timer. A hit stops the timer, turns the viewer and marks
 * a match; a full round without one clears the marks. The current index is only meaningful for the
 * match list of the marked page, so they are reset together.
 */
#include "platform/report/ui/ViewerFind.h"

#include "platform/report/Document.h"
#include "platform/report/ui/Viewer.h"

#include <QElapsedTimer>
#include <algorithm>

namespace report {

ViewerFind::ViewerFind(Viewer& viewer, QObject* parent) : QObject(parent), m_viewer(viewer)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ViewerFind::searchChunk);
    connect(&m_viewer, &Viewer::pageChanged, this, &ViewerFind::pageShown);
}

void ViewerFind::setText(const QString& text)
{
    if (text == m_text)
        return;
    clear();
    m_text = text;
    m_search = TextSearch(text);
}

// The text itself stays, so a later findNext() searches for it again, beginning with the page
// shown.
void ViewerFind::clear()
{
    m_timer.stop();
    m_page = -1;
    m_matches.clear();
    m_current = -1;
    m_viewer.setHighlights(-1, {}, -1);
}

void ViewerFind::findNext()
{
    const int shown = m_viewer.absolutePageNo() - 1;
    if (m_search.isEmpty() || shown < 0)
        return;
    // With three matches, index 1 moves on to 2; at index 2 the test 3 < 3 fails and the search
    // leaves the page.
    if (m_page == shown && m_current + 1 < matchCount())
        return markPage(m_current + 1);
    // A new search looks at the page shown first; a search that has gone through its matches
    // moves on to the next page.
    start(m_page == shown ? shown + 1 : shown, 1);
}

void ViewerFind::findPrevious()
{
    const int shown = m_viewer.absolutePageNo() - 1;
    if (m_search.isEmpty() || shown < 0)
        return;
    if (m_page == shown && m_current > 0)
        return markPage(m_current - 1);
    if (m_page == shown && m_current < 0 && matchCount() > 0)
        return markPage(matchCount() - 1);
    // From the first page this passes -1, which searchSome() wraps to the last page laid out.
    start(shown - 1, -1);
}

void ViewerFind::start(int fromIndex, int step)
{
    m_at = fromIndex;
    m_step = step;
    // Every page once, the one shown last (a second match on it may lie behind the others).
    m_visited = 0;
    // Started before the first slice runs, so that a hit or a finished round within that slice can
    // stop it.
    m_timer.start();
    searchChunk();
}

void ViewerFind::searchChunk()
{
    const std::shared_ptr<const Document> document = m_viewer.document();
    if (!document) {
        m_timer.stop();
        return;
    }
    m_error = nullptr;
    try {
        searchSome(*document);
    } catch (const std::exception& e) {
        // An exception must not cross the event loop; the owner hears of it instead.
        m_timer.stop();
        m_error = std::current_exception();
        emit searchFailed(QString::fromUtf8(e.what()));
    }
}

void ViewerFind::searchSome(const Document& document)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const int count = document.pageCount();
        const bool final = !m_viewer.isLayingOut();
        if (m_at >= count) {
            if (!final)
                break; // the viewer lays out meanwhile; look again next turn
            m_at = 0;
        } else if (m_at < 0) {
            m_at = count - 1;
        }
        // The count can still grow during layout, so only a final one ends the round. With five
        // pages and a start at index 3 the order is 3, 4, 0, 1, 2, and the sixth pass stops here.
        if (final && m_visited >= count) {
            m_timer.stop();
            m_matches.clear();
            m_current = -1;
            m_page = -1;
            m_viewer.setHighlights(-1, {}, -1);
            emit notFound();
            return;
        }
        ++m_visited;
        if (searchPage(m_at)) {
            m_timer.stop();
            return;
        }
        m_at += m_step;
    } while (clock.elapsed() < kChunkMs);
    // After the step m_at may be -1 or the page count, hence the clamp; the inner max keeps the
    // upper bound from falling below the lower one.
    emit progress(std::clamp(m_at + 1, 1, std::max(1, document.pageCount())), document.pageCount());
}

bool ViewerFind::searchPage(int index)
{
    const std::shared_ptr<const Document> document = m_viewer.document();
    const int printed = document->printedPageCount();
    const std::shared_ptr<const Page> page = document->page(index);
    if (m_search.count(*page, printed) == 0)
        return false;
    // Turning the page can raise pageChanged, and pageShown() would then replace the matches and
    // stop the search; the flag makes it return early.
    m_turning = true;
    m_viewer.gotoPage(index + 1);
    m_turning = false;
    m_page = index;
    m_matches = m_search.matches(*page, document->fonts(), printed);
    markPage(m_step > 0 ? 0 : matchCount() - 1);
    return true;
}

void ViewerFind::markPage(int current)
{
    m_current = current;
    m_viewer.setHighlights(m_page, m_matches, m_current);
    if (m_current >= 0)
        m_viewer.ensureVisible(m_matches[size_t(m_current)]);
    emit found(currentMatch(), matchCount());
}

void ViewerFind::pageShown()
{
    // A page turned to by hand shows its matches too, none of them gone to yet.
    if (m_turning || m_search.isEmpty())
        return;
    m_timer.stop();
    const std::shared_ptr<const Document> document = m_viewer.document();
    const int shown = m_viewer.absolutePageNo() - 1;
    m_current = -1;
    m_matches.clear();
    m_page = shown;
    if (document && shown >= 0)
        m_matches = m_search.matches(*document->page(shown), document->fonts(),
                                     document->printedPageCount());
    m_viewer.setHighlights(m_page, m_matches, -1);
}

} // namespace report
