/*
 * Drives the writing of a whole PDF: pages first, then bookmarks, document information and
 * catalog, which refer to what was written before. A finished document is written straight through
 * on the caller's thread. With a layouter, the caller's thread lays out while a second one writes,
 * and the document is where they meet: the writer waits there for pages, and either side can make
 * the other stop.
 */
#include "platform/report/PdfDevice.h"

#include "platform/core/OutputFile.h"
#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfPainter_p.h"
#include "platform/report/PdfWriter_p.h"

#include <QDateTime>
#include <QIODevice>
#include <atomic>
#include <memory>
#include <thread>

namespace report {

PdfDevice::PdfDevice(const Document& document) : m_document(document) {}

void PdfDevice::write(const QString& fileName)
{
    core::OutputFile file(fileName);
    write(file.device());
    // Reached only when the writing did not throw, so a failed run is never committed.
    file.commit();
}

void PdfDevice::write(QIODevice& out)
{
    writePages(out, false);
}

void PdfDevice::write(Layouter& layouter, const QString& fileName)
{
    core::OutputFile file(fileName);
    write(layouter, file.device());
    file.commit();
}

void PdfDevice::write(Layouter& layouter, QIODevice& out)
{
    const std::shared_ptr<Document> document = layouter.document();
    std::exception_ptr writeError;
    // Tells the layout loop that the writer has ended, by finishing or by failing, so it does not
    // go on for nobody.
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        try {
            writePages(out, true);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept and
            // thrown again after join(), when reading it is no longer a race.
            writeError = std::current_exception();
        }
        writing = false;
    });
    try {
        while (writing && layouter.layoutNextPage()) {
        }
    } catch (...) {
        // The writer may be waiting for a page that will not come, so the document is abandoned
        // before the join. The join itself is needed too: destroying a running std::thread ends
        // the program.
        document->abandon();
        writer.join();
        throw;
    }
    if (!layouter.isFinished())
        document->abandon(); // the writer gave up: no use laying out the rest
    writer.join();
    if (writeError)
        std::rethrow_exception(writeError);
}

void PdfDevice::writePages(QIODevice& out, bool followLayout)
{
    pdf::Writer writer(out);
    // The paper in whole points, as QPdfWriter gives it for the same page layout.
    const QRect paper = m_document.pageSetup().pageLayout().fullRectPoints();
    PdfPainter painter(m_document, writer, m_resolution, QSizeF(paper.size()));
    for (int i = 0;; ++i) {
        if (followLayout ? !m_document.waitForPage(i) : i >= m_document.pageCount())
            break;
        // Holds the page for this round, so the reference stays good until it is painted.
        const std::shared_ptr<const Page> held = m_document.page(i);
        const Page& page = *held;
        if (followLayout && page.printsPageCount() && !m_document.waitForPage(i, true))
            break;
        painter.paint(page);
        // Written as the layout goes on, each page is read once: it need not wait on disk
        // for a second reading.
        if (followLayout)
            m_document.releasePage(i);
    }
    const int pages = painter.finish();

    // The parts of the pages written, as the preview lists them.
    std::vector<pdf::Writer::Bookmark> bookmarks;
    const std::vector<int>& pageObjects = painter.pageObjects();
    const double paperHeight = paper.height();
    // Entries for pages that were not written are left out. Tops are turned into PDF heights: 100
    // on an 842 point page gives 742.
    for (const Document::OutlineEntry& entry : m_document.outline())
        if (entry.page < int(pageObjects.size()))
            bookmarks.push_back(
                {entry.title, pageObjects[size_t(entry.page)], paperHeight - double(entry.top)});
    const int outline = writer.writeOutline(bookmarks);
    const int info =
        writer.writeInfo(m_document.title(), m_creator, QDateTime::currentDateTimeUtc());
    const int catalog = writer.writeCatalog(pages, outline);
    writer.finish(catalog, info);
}

} // namespace report
