#include "platform/report/ui/Viewer.h"

#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/Report.h"
#include "platform/report/ScreenDevice.h"
#include "platform/report/ui/PrinterDevice.h"

#include <QElapsedTimer>
#include <QEvent>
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
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &Viewer::layoutChunk);
    refreshStatus();
}

Viewer::~Viewer() = default;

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
        while (layoutOne() && clock.elapsed() < kChunkMs) {
        }
    } catch (const std::exception& e) {
        // An exception must not cross the event loop; the owner hears of it instead.
        m_timer.stop();
        m_error = std::current_exception();
        refreshStatus();
        emit layoutFailed(QString::fromUtf8(e.what()));
        return;
    }
    refreshStatus();
    if (!m_timer.isActive())
        viewport()->update(); // the page count is known now
}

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
}

void Viewer::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refreshStatus();
}

void Viewer::showPage(int index)
{
    if (index == m_page)
        return;
    m_page = index;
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
    finishLayout();
    gotoPage(pageCount());
}

void Viewer::gotoPage(int absolutePageNo)
{
    if (!m_layouter)
        return;
    if (absolutePageNo > pageCount() && !m_layouter->isFinished()) {
        m_timer.stop();
        while (pageCount() < absolutePageNo && layoutOne()) {
        }
        if (!m_layouter->isFinished())
            m_timer.start();
    }
    if (pageCount() == 0)
        return;
    showPage(std::clamp(absolutePageNo, 1, pageCount()) - 1);
    refreshStatus();
}

bool Viewer::print()
{
    if (!m_report)
        return false;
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

int Viewer::zoomPercentage() const
{
    return int(std::lround(pixelsPerPoint() / (logicalDpiX() / 72.0) * 100));
}

QSizeF Viewer::pageSizePt() const
{
    if (m_document)
        return m_document->pageSizePt();
    return m_report ? m_report->page().paperSizePt() : PageSetup().paperSizePt();
}

double Viewer::pixelsPerPoint() const
{
    const QSizeF page = pageSizePt();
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
    return m_percent / 100.0 * logicalDpiX() / 72.0;
}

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
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void Viewer::scrollContentsBy(int, int)
{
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
    if (m_renderedPage != m_page || m_renderedScale != scale || m_renderedComplete != complete) {
        m_rendered = m_screen->render(m_page, scale);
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
}

} // namespace report
