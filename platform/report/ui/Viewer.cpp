/*
 * Shows a report one page at a time while it is still being laid out. A zero-interval timer runs
 * layoutChunk() in short turns, and layoutOne() is the single step that it, finishLayout() and
 * gotoPage() share. Navigation ends in showPage(), and refreshStatus() turns the resulting state
 * into signals. Everything on screen is measured in page points and converted by pixelsPerPoint()
 * and pageRect(), so painting, scrolling, highlights and mouse selection agree. m_page counts from
 * 0 and is -1 until a page exists, whereas gotoPage() counts from 1.
 */
#include "platform/report/ui/Viewer.h"

#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/Report.h"
#include "platform/report/ScreenDevice.h"
#include "platform/report/ui/PrinterDevice.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Time given to layout per turn of the event loop: long enough to make progress, short enough
// to keep the preview answering.
constexpr int kChunkMs = 40;

} // namespace

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // An interval of 0 fires whenever the event loop has handled its pending events, so input and
    // painting get their turn between chunks.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &Viewer::layoutChunk);
    refreshStatus();
}

Viewer::~Viewer() = default;

// Drops the old state before building the new, starting with the timer so that no chunk runs in
// between. The report isn't owned and is still read later, by print() for example, so it must stay
// alive until another one or null is set. No page is shown yet; the first one appears from
// layoutOne().
void Viewer::setReport(Report* report)
{
    m_timer.stop();
    m_screen.reset();
    m_layouter.reset();
    m_document.reset();
    m_error = nullptr;
    m_report = report;
    m_page = -1;
    m_renderedPage = -1;
    m_announcedCount = 0;
    m_announcedComplete = false;
    m_highlights.clear();
    m_selection = QRectF();
    if (report) {
        m_layouter = std::make_unique<Layouter>(*report);
        m_document = m_layouter->document();
        m_screen = std::make_unique<ScreenDevice>(*m_document);
        m_timer.start();
    }
    updateScrollBars();
    refreshStatus();
    viewport()->update();
    emit pageChanged(absolutePageNo());
}

std::shared_ptr<const Document> Viewer::document() const
{
    return m_document;
}

int Viewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

// Lays out one page and returns whether more may follow. It needs a layouter, which the callers
// check. The first page is shown as soon as it exists, without waiting for the rest.
bool Viewer::layoutOne()
{
    const bool more = m_layouter->layoutNextPage();
    if (!more)
        m_timer.stop();
    if (m_page < 0 && pageCount() > 0)
        showPage(0);
    return more;
}

void Viewer::layoutChunk()
{
    if (!m_layouter)
        return;
    QElapsedTimer clock;
    clock.start();
    try {
        // The clock is read after each page, so at least one page is made per turn and a slow one
        // can exceed the limit. Pages of 15 ms each give three per turn, ending at 45 ms.
        while (layoutOne() && clock.elapsed() < kChunkMs) {
        }
    } catch (const std::exception& e) {
        // An exception must not cross the event loop; the owner hears of it instead.
        m_timer.stop();
        // Kept until the next setReport(), and it takes precedence over the other status texts.
        m_error = std::current_exception();
        refreshStatus();
        emit layoutFailed(QString::fromUtf8(e.what()));
        return;
    }
    refreshStatus();
    // layoutOne() stops the timer at the end of the layout, so an inactive timer means that the
    // last page is done.
    if (!m_timer.isActive())
        viewport()->update(); // the page count is known now
}

// Runs the remaining layout in one go and blocks until it is done. Unlike in layoutChunk(), an
// exception passes on to the caller.
void Viewer::finishLayout()
{
    if (!m_layouter || m_layouter->isFinished())
        return;
    m_timer.stop();
    while (layoutOne()) {
    }
    refreshStatus();
    viewport()->update();
}

// Can be called after any change, since it signals only what differs from the last announcement.
// With 12 pages ready and more to come, the text names page 13.
void Viewer::refreshStatus()
{
    QString status;
    if (m_error)
        status = tr("Erro ao gerar o relatório");
    else if (m_layouter && !m_layouter->isFinished())
        //: The status line while the pages are still being laid out: the page under way.
        status = tr("Calculando página %1...").arg(pageCount() + 1);
    else if (pageCount() > 0)
        //: The status line: the page shown and the number of pages.
        status = tr("Página %1 de %2").arg(absolutePageNo()).arg(pageCount());
    if (status != m_status) {
        m_status = status;
        emit statusChanged(m_status);
    }
    const bool complete = m_document && m_document->isComplete();
    // Completion alone also triggers the signal, even when the count stays the same, because
    // pictures drawn with an unknown page total must then be renewed.
    if (pageCount() != m_announcedCount || complete != m_announcedComplete) {
        m_announcedCount = pageCount();
        m_announcedComplete = complete;
        emit pagesAdded(m_announcedCount);
    }
}

void Viewer::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The status is stored as translated text, so it has to be built again in the new language.
    if (event->type() == QEvent::LanguageChange)
        refreshStatus();
}

// `index` counts from 0 and isn't checked here; the callers pass only pages that exist. The
// selection is dropped because its box belongs to the page being left.
void Viewer::showPage(int index)
{
    if (index == m_page)
        return;
    m_page = index;
    m_selection = QRectF();
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    refreshStatus();
    emit pageChanged(absolutePageNo());
}

void Viewer::firstPage()
{
    gotoPage(1);
}

void Viewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void Viewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void Viewer::lastPage()
{
    // The number of the last page is known only once the layout has ended.
    finishLayout();
    gotoPage(pageCount());
}

// Lays out as far as the wanted page if needed. With 5 pages ready, asking for 8 makes three more;
// if the report ends at 6, page 6 is shown. A number below 1, as from priorPage() on the first
// page, leads to page 1.
void Viewer::gotoPage(int absolutePageNo)
{
    if (!m_layouter)
        return;
    if (absolutePageNo > pageCount() && !m_layouter->isFinished()) {
        // The timer rests while this loop advances the layout and resumes only if pages remain.
        m_timer.stop();
        while (pageCount() < absolutePageNo && layoutOne()) {
        }
        if (!m_layouter->isFinished())
            m_timer.start();
    }
    if (pageCount() == 0)
        return;
    showPage(std::clamp(absolutePageNo, 1, pageCount()) - 1);
    // showPage() returns early when the page doesn't change, yet the loop above may have added
    // pages.
    refreshStatus();
}

bool Viewer::print()
{
    if (!m_report)
        return false;
    // The print dialog takes its page range from the page count, which has to be final by then.
    finishLayout();
    return PrinterDevice(*m_document).printWithDialog(this, m_report->output().allowPrintToFile);
}

void Viewer::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percent)
{
    m_percent = std::clamp(percent, 10, 400);
    setZoomMode(ZoomMode::Percentage);
}

// Expresses the current scale as a percentage in the fitted modes too. At 96 dpi, 100 % is 96 / 72
// = 1.33 pixels per point, so a scale of 1 reads as 75.
int Viewer::zoomPercentage() const
{
    return int(std::lround(pixelsPerPoint() / (logicalDpiX() / 72.0) * 100));
}

// Falls back to the report's setup and then to a default one, so the geometry can be computed
// before there is a document.
QSizeF Viewer::pageSizePt() const
{
    if (m_document)
        return m_document->pageSizePt();
    return m_report ? m_report->page().paperSizePt() : PageSetup().paperSizePt();
}

double Viewer::pixelsPerPoint() const
{
    const QSizeF page = pageSizePt();
    // Space is kept free on both sides of the page. The lower bound of 1 below keeps the scale
    // above zero when the window is smaller than that space.
    const QSize area = viewport()->size() - QSize(2 * kDeadSpace, 2 * kDeadSpace);
    const double widthFit = std::max(1, area.width()) / page.width();
    switch (m_zoomMode) {
    case ZoomMode::PageWidth:
        return widthFit;
    case ZoomMode::WholePage:
        return std::min(widthFit, std::max(1, area.height()) / page.height());
    case ZoomMode::Percentage:
        break;
    }
    // At 96 dpi, 150 % gives 1.5 * 96 / 72 = 2 pixels per point.
    return m_percent / 100.0 * logicalDpiX() / 72.0;
}

// The page's place in viewport coordinates, with scrolling applied. Painting and pointAt() both
// start from it, so a change here moves the marks and the mouse positions along with the page.
QRect Viewer::pageRect() const
{
    const QSizeF size = pageSizePt() * pixelsPerPoint();
    const int width = int(std::ceil(size.width()));
    const int height = int(std::ceil(size.height()));
    const int contentWidth = width + 2 * kDeadSpace;
    // A page narrower than the viewer stands in the middle.
    const int left = contentWidth < viewport()->width()
                         ? (viewport()->width() - width) / 2
                         : kDeadSpace - horizontalScrollBar()->value();
    return QRect(left, kDeadSpace - verticalScrollBar()->value(), width, height);
}

void Viewer::updateScrollBars()
{
    const QSizeF size = pageSizePt() * pixelsPerPoint();
    const QSize content(int(std::ceil(size.width())) + 2 * kDeadSpace,
                        int(std::ceil(size.height())) + 2 * kDeadSpace);
    const QSize area = viewport()->size();
    // The range is what doesn't fit: 1200 pixels of content in a 900 pixel viewport scroll from 0
    // to 300, and content that fits gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In the fitted modes the scale depends on the viewport, so the content size changes along
    // with it.
    updateScrollBars();
}

void Viewer::scrollContentsBy(int, int)
{
    // pageRect() reads the scroll bars, so a repaint is enough to move the page and its marks
    // together.
    viewport()->update();
}

void Viewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!m_screen || m_page < 0 || m_page >= pageCount())
        return;
    const double dpr = devicePixelRatioF();
    const double scale = pixelsPerPoint() * dpr;
    const bool complete = m_document->isComplete();
    // The last rendered page is reused until the page, the scale or the completeness changes.
    // Scrolling and marking therefore don't render again, while the end of the layout does, since
    // the page total is then known.
    if (m_renderedPage != m_page || m_renderedScale != scale || m_renderedComplete != complete) {
        m_rendered = m_screen->render(m_page, scale);
        // The picture has one pixel per device pixel. On a screen with ratio 2 it is rendered
        // twice as large, and this setting makes it cover the same logical area.
        m_rendered.setDevicePixelRatio(dpr);
        m_renderedPage = m_page;
        m_renderedScale = scale;
        m_renderedComplete = complete;
    }
    const QRect page = pageRect();
    painter.fillRect(page.translated(3, 3), palette().shadow());
    painter.drawImage(page.topLeft(), m_rendered);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    paintMarks(painter, page);
}

// Draws the translucent marks over the rendered picture, so that they can change without rendering
// the page again. The boxes are in points from the page's top left corner.
void Viewer::paintMarks(QPainter& painter, const QRect& page)
{
    const double scale = pixelsPerPoint();
    const auto onScreen = [&](const QRectF& box) {
        return QRectF(page.topLeft() + box.topLeft() * scale, box.size() * scale);
    };
    painter.setPen(Qt::NoPen);
    if (m_highlightPage == m_page) {
        for (int i = 0; i < int(m_highlights.size()); ++i) {
            painter.setBrush(i == m_currentHighlight ? QColor(255, 140, 0, 150)
                                                     : QColor(255, 230, 0, 110));
            painter.drawRect(onScreen(m_highlights[size_t(i)]));
        }
    }
    if (!m_selection.isEmpty()) {
        painter.setBrush(QColor(51, 153, 255, 70));
        painter.drawRect(onScreen(m_selection));
    }
}

// `index` is the page the boxes belong to, counted from 0, and `current` is the position in
// `boxes` of the one drawn in the stronger colour. An empty list removes the marks.
void Viewer::setHighlights(int index, std::vector<QRectF> boxes, int current)
{
    m_highlightPage = boxes.empty() ? -1 : index;
    m_highlights = std::move(boxes);
    m_currentHighlight = current;
    viewport()->update();
}

void Viewer::ensureVisible(const QRectF& box)
{
    const double scale = pixelsPerPoint();
    // Leaves the bar alone when the stretch is already in view, and otherwise centres it. For 500
    // to 520 in a 400 pixel view the value becomes (1020 - 400) / 2 = 310, which puts the middle,
    // 510, halfway down.
    const auto bring = [](QScrollBar* bar, double from, double to) {
        const int start = int(from) + kDeadSpace;
        const int end = int(std::ceil(to)) + kDeadSpace;
        if (start < bar->value() || end > bar->value() + bar->pageStep())
            bar->setValue(std::max(0, (start + end - bar->pageStep()) / 2));
    };
    bring(verticalScrollBar(), box.top() * scale, box.bottom() * scale);
    bring(horizontalScrollBar(), box.left() * scale, box.right() * scale);
}

QPointF Viewer::pointAt(const QPoint& viewportPos) const
{
    // The reverse of the conversion in paintMarks(). A position outside the page gives coordinates
    // outside it, including negative ones.
    return QPointF(viewportPos - pageRect().topLeft()) / pixelsPerPoint();
}

void Viewer::setSelection(const QRectF& box)
{
    // Dragging up or left gives negative sizes: from (300, 200) to (100, 50) becomes a 200 x 150
    // box at (100, 50).
    m_selection = box.normalized();
    viewport()->update();
}

void Viewer::selectAll()
{
    setSelection(QRectF(QPointF(0, 0), pageSizePt()));
}

QString Viewer::selectedText() const
{
    if (m_selection.isEmpty() || m_page < 0)
        return {};
    const std::shared_ptr<const Page> page = m_document->page(m_page);
    struct Piece
    {
        float baseline;
        float x;
        QString text;
    };
    std::vector<Piece> pieces;
    const int count = m_document->printedPageCount();
    // A text counts as soon as the selection touches it, and is then taken whole. The minimum
    // width of 0.1 is there because a rectangle without width never intersects anything.
    for (const PageItem& item : page->items()) {
        if (item.kind == PageItem::Text &&
            m_selection.intersects(QRectF(item.x, item.y, std::max(item.w, 0.1f), item.h)))
            pieces.push_back({item.baseline, item.x, page->displayText(item, count)});
    }
    // Texts whose baselines lie within a point of the first one of their row are that row of
    // the page, read left to right.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.baseline < b.baseline; });
    QString out;
    // Each baseline is compared with the first of its row, not with its neighbour, so small steps
    // can't chain. Baselines 100, 100.6 and 101.2 give two rows, because 101.2 is more than a
    // point from 100. Tabs separate the texts of a row, and line breaks the rows.
    for (auto row = pieces.begin(); row != pieces.end();) {
        const auto end = std::find_if(
            row, pieces.end(), [&](const Piece& p) { return p.baseline - row->baseline > 1; });
        std::stable_sort(row, end, [](const Piece& a, const Piece& b) { return a.x < b.x; });
        if (row != pieces.begin())
            out += u'\n';
        for (auto it = row; it != end; ++it) {
            if (it != row)
                out += u'\t';
            out += it->text;
        }
        row = end;
    }
    return out;
}

bool Viewer::copy()
{
    const QString text = selectedText();
    // With nothing to copy, the clipboard keeps its present content.
    if (text.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void Viewer::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void Viewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // Stored in page points, so the starting corner stays on the same spot of the page if the view
    // scrolls during the drag.
    m_selectFrom = pointAt(event->position().toPoint());
    setSelection(QRectF());
}

void Viewer::mouseMoveEvent(QMouseEvent* event)
{
    // Move events report no single button, so the set of held buttons is tested instead.
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    setSelection(QRectF(m_selectFrom, pointAt(event->position().toPoint())));
}

} // namespace report
