#pragma once

#include "platform/report/ZoomMode.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <exception>
#include <memory>
#include <vector>

namespace report {

class Document;
class Layouter;
class Report;
class ScreenDevice;

// Shows a report one page at a time, as the screen device renders it, with page navigation,
// zoom and a status text; prints it on request.
//
// setReport() lays the report out on the event loop, a few pages per turn, and shows page 1 as
// soon as it exists; until the last page is done the status reads "Calculando página N..." and
// page counts print as "?". Going to a page not laid out yet (last page, a page number) lays
// out up to it at once.
//
// The two scroll bars are QAbstractScrollArea's (verticalScrollBar(), horizontalScrollBar()):
// their value is the position, from 0 to maximum(), maximum() being the position where the
// page's bottom (right) edge shows; singleStep() is one arrow step and pageStep() the
// viewport's size. They may be read and set freely; the viewer sets ranges and page steps when
// the page or zoom changes, and keeps single steps as they were set.
//
// Texts of the page shown are selected by dragging the mouse over them (or all with
// Ctrl+A) and copied with Ctrl+C, a row of the page a line, its cells apart by tabs.
class Viewer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // Starts laying out `report` (not owned; it must outlive the viewer or be replaced first).
    // Null clears the viewer.
    void setReport(Report* report);
    Report* report() const { return m_report; }
    // The pages laid out so far; null without a report.
    std::shared_ptr<const Document> document() const;
    bool isLayingOut() const { return m_timer.isActive(); }
    // Lays out what is left now. Exceptions of band events are passed on.
    void finishLayout();
    // The exception that stopped a layout running on the event loop, if any; layoutFailed()
    // announced it.
    std::exception_ptr layoutError() const { return m_error; }

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    // The zoom in percent: as set, or as page width or whole page work out.
    int zoomPercentage() const;
    // Sets a fixed zoom (10 to 400 percent) and switches to ZoomMode::Percentage.
    void setZoomPercentage(int percent);

    // 1-based number of the page shown; 0 when there is none.
    int absolutePageNo() const { return m_page + 1; }
    int pageCount() const;
    QString statusText() const { return m_status; }

    // Room around the page, in pixels.
    static constexpr int kDeadSpace = 30;

    // Boxes (points) marked on page `index` (0-based) while it is shown, `current` (an index
    // into them, or -1) in a stronger colour; an empty list takes the marks away.
    void setHighlights(int index, std::vector<QRectF> boxes, int current);
    // Scrolls the page shown so that `box` (points) is in sight.
    void ensureVisible(const QRectF& box);

    // The selection on the page shown, in points; empty when nothing is selected.
    QRectF selection() const { return m_selection; }
    void setSelection(const QRectF& box);
    void selectAll();
    // The texts of the page shown that the selection touches, as they print.
    QString selectedText() const;
    // Puts selectedText() on the clipboard; false when nothing is selected.
    bool copy();

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Shows the page with that absolute number, laying out up to it when needed; a number out
    // of range goes to the first or last page. Like lastPage() and finishLayout(), it passes on
    // exceptions of band events raised while it lays out.
    void gotoPage(int absolutePageNo);
    // Prints the report with the print dialog (the whole layout first). False when cancelled
    // or when there is no report.
    bool print();

signals:
    void pageChanged(int absolutePageNo);
    // More pages are laid out (or the report is complete and the count is final).
    void pagesAdded(int pageCount);
    void statusChanged(const QString& text);
    void layoutFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The status text follows the session's language (statusChanged announces it).
    void changeEvent(QEvent* event) override;

private:
    void layoutChunk();
    bool layoutOne();
    void showPage(int index);
    void refreshStatus();
    void updateScrollBars();
    double pixelsPerPoint() const;
    QSizeF pageSizePt() const;
    QRect pageRect() const;
    QPointF pointAt(const QPoint& viewportPos) const;
    void paintMarks(QPainter& painter, const QRect& page);

    Report* m_report = nullptr;
    std::unique_ptr<Layouter> m_layouter;
    std::shared_ptr<Document> m_document;
    std::unique_ptr<ScreenDevice> m_screen;
    QTimer m_timer;
    std::exception_ptr m_error;

    int m_page = -1;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_percent = 100;
    QString m_status;
    int m_announcedCount = 0;
    bool m_announcedComplete = false;

    int m_highlightPage = -1;
    std::vector<QRectF> m_highlights;
    int m_currentHighlight = -1;
    QRectF m_selection;
    QPointF m_selectFrom;

    QImage m_rendered;
    int m_renderedPage = -1;
    double m_renderedScale = 0;
    bool m_renderedComplete = false;
};

} // namespace report
