#pragma once

#include "platform/report/TextSearch.h"

#include <QObject>
#include <QRectF>
#include <QTimer>
#include <exception>
#include <vector>

namespace report {

class Document;
class Viewer;

// Finds a text in the report a Viewer shows, turns to the page that holds it and marks every
// match there, the one gone to in a stronger colour.
//
// The pages are searched on the event loop, a few at a time, so a long report keeps the window
// answering; pages not laid out yet are waited for while the viewer lays them out, and pages
// kept on disk are read back one at a time, so memory stays within the document's budget. A
// search that reaches the end goes on from the first page, until it is back where it began.
class ViewerFind : public QObject
{
    Q_OBJECT
public:
    // `viewer` is not owned and must outlive this.
    explicit ViewerFind(Viewer& viewer, QObject* parent = nullptr);

    // The text to find; a new text starts again from the page shown. An empty text takes the
    // marks away.
    void setText(const QString& text);
    QString text() const { return m_text; }

    // The next match: on the page shown after the current match (the first match when there
    // is none), else on the first page after it that holds the text.
    void findNext();
    // The previous match, the same way backwards.
    void findPrevious();
    // Stops a search under way and takes the marks away.
    void clear();

    bool isSearching() const { return m_timer.isActive(); }
    // The matches on the page shown, and which of them was gone to (1-based; 0 for none).
    int matchCount() const { return int(m_matches.size()); }
    int currentMatch() const { return m_current + 1; }
    // The exception that stopped a search running on the event loop (a page kept on disk that
    // could not be read back), if any; searchFailed() announced it.
    std::exception_ptr searchError() const { return m_error; }

    // Time searched per turn of the event loop, in milliseconds.
    static constexpr int kChunkMs = 30;

signals:
    // Page `absolutePageNo` of `pageCount` (laid out so far) is being searched.
    void progress(int absolutePageNo, int pageCount);
    // A match was gone to: `match` of `matches` on the page shown.
    void found(int match, int matches);
    // No page holds the text.
    void notFound();
    void searchFailed(const QString& message);

private:
    void start(int fromIndex, int step);
    void searchChunk();
    void searchSome(const Document& document);
    bool searchPage(int index);
    void markPage(int current);
    void pageShown();

    Viewer& m_viewer;
    QString m_text;
    TextSearch m_search;
    QTimer m_timer;
    std::exception_ptr m_error;

    // The page marked and its matches.
    int m_page = -1;
    std::vector<QRectF> m_matches;
    int m_current = -1;

    // The search under way: the page to look at next, the direction, and how many pages are
    // left to look at before it is back where it began.
    int m_at = 0;
    int m_step = 1;
    int m_visited = 0;
    bool m_turning = false;
};

} // namespace report
