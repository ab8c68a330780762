#pragma once

// Small models and look-ups shared by the report engine's tests.

#include "platform/report/Document.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

#include <QDir>
#include <QIODevice>
#include <QImage>
#include <QStringList>
#include <cmath>
#include <vector>

namespace testkit {

inline report::FontDescription arial(double size = 8, bool bold = false)
{
    return report::FontDescription{QStringLiteral("Arial"), size, bold, false};
}

// A page of 100 x 60 mm with 5 mm margins: with the 5 mm page header and footer that
// smallReport() adds, the body holds exactly eight 5 mm bands.
inline void useSmallPage(report::Report& report)
{
    report.page().setCustomSize(QSizeF(100, 60));
    report.page().setMarginsMm(QMarginsF(5, 5, 5, 5));
}

constexpr double kBandMm = 5;
constexpr double kBodyTopMm = 10;    // margin + page header
constexpr double kBodyBottomMm = 50; // paper - margin - page footer

// Texts as printed on page `index`, in painting order.
inline QStringList texts(const report::Document& document, int index)
{
    return document.pageTexts(index);
}

inline QStringList allTexts(const report::Document& document)
{
    QStringList out;
    for (int i = 0; i < document.pageCount(); ++i)
        out << texts(document, i);
    return out;
}

// Millimetres to 0.01 mm: the page model keeps points as floats.
inline double mm(float points)
{
    return std::round(report::ptToMm(points) * 100) / 100;
}

struct Found
{
    int page = -1; // 0-based; -1 when not found
    double topMm = 0;
    const report::PageItem* item = nullptr;
};

// The `occurrence`-th text item (0-based) printing exactly `text`.
inline Found find(const report::Document& document, const QString& text, int occurrence = 0)
{
    for (int i = 0; i < document.pageCount(); ++i) {
        const auto held = document.page(i);
        const report::Page& page = *held;
        for (const report::PageItem& item : page.items()) {
            if (item.kind == report::PageItem::Text &&
                page.displayText(item, document.printedPageCount()) == text && occurrence-- == 0)
                return {i, mm(item.y), &item};
        }
    }
    return {};
}

// Items of a kind on a page.
inline int count(const report::Document& document, int index, report::PageItem::Kind kind)
{
    int n = 0;
    for (const auto held = document.page(index); const report::PageItem& item : held->items())
        n += item.kind == kind ? 1 : 0;
    return n;
}

// Saves `image` as NAME.png into the folder MP_SCREENSHOT_DIR names, when it is set.
inline void saveScreenshot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("MP_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

inline QString screenshotDir()
{
    return qEnvironmentVariable("MP_SCREENSHOT_DIR");
}

// A device with room for `room` bytes that refuses the rest, as a full disk does.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (m_written + length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_written += length;
        return length;
    }

private:
    qint64 m_room;
    qint64 m_written = 0;
};

} // namespace testkit
