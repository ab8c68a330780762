#pragma once

// A catalogue for the tests of the module's languages: it "translates" every text into itself
// between « and », so that a text a window or a report shows without the marks has not gone
// through the session's catalogue.

#include "../MarkingTranslator.h"
#include "platform/report/Document.h"
#include "platform/report/Page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cmath>

namespace marks {

// The marking catalogue as the session's language while it lives: windows switch on its
// installation and switch back on its removal.
using MarkedLanguage = MarkingTranslator;

// A text wholly translated: it opens and closes with the marks (a text cut at its box, which
// ends in "…", opens with them). A text put together from a translated text and a data value
// fails, as it would read half in one language.
inline bool marked(const QString& text)
{
    return text.startsWith(u'«') && (text.endsWith(u'»') || text.endsWith(u'…'));
}

// Texts that are not the program's words: figures, dates and times.
inline bool figure(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(-?[\\d.]*\\d(,\\d+)?|\\d{2}/\\d{2}/\\d{4}|\\d{2}:\\d{2}(:\\d{2})?)$"));
    return pattern.match(text.trimmed()).hasMatch();
}

// The texts of `shown` that are not figures, in order.
inline QStringList words(const QList<std::pair<QString, QString>>& shown)
{
    QStringList out;
    for (const auto& [where, text] : shown) {
        if (!figure(text))
            out << text;
    }
    return out;
}

// The texts of `shown` that are neither marked, nor figures, nor in `allowed` (data of the
// database and the few words written alike in every language), each as "where: text".
inline QStringList unmarked(const QList<std::pair<QString, QString>>& shown,
                            const QSet<QString>& allowed)
{
    QStringList out;
    for (const auto& [where, text] : shown) {
        if (text.trimmed().isEmpty() || marked(text) || figure(text) || allowed.contains(text) ||
            allowed.contains(text.trimmed()))
            continue;
        out << where + QStringLiteral(": ") + text;
    }
    return out;
}

// The texts of a laid-out report, one per text box as the layout wrote it: the lines of a
// wrapped text (each the box's width and a line high, one right under the other) joined by
// blanks, and "…" after a marked text the layout cut at its box (it keeps the characters that
// fit, and its closing mark would not). Page numbers are written in.
inline QStringList boxTexts(const report::Document& document)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(28346); // 720 dpi
    device.setDotsPerMeterY(28346);
    const double scale = 72.0 / device.logicalDpiX();
    QStringList out;
    for (int p = 0; p < document.pageCount(); ++p) {
        const auto page = document.page(p);
        const report::PageItem* last = nullptr;
        for (const report::PageItem& item : page->items()) {
            if (item.kind != report::PageItem::Text)
                continue;
            QString text = page->displayText(item, document.printedPageCount());
            const QFontMetricsF metrics(document.fonts().font(item.font), &device);
            if (item.variable == 0 && text.startsWith(u'«') && !text.endsWith(u'»') &&
                (item.originX - item.x) + metrics.horizontalAdvance(text + u'»') * scale > item.w)
                text += u'…';
            if (last && item.x == last->x && item.w == last->w && item.h == last->h &&
                std::abs(item.y - (last->y + last->h)) < 0.01f)
                out.last() += u' ' + text;
            else
                out << text;
            last = &item;
        }
    }
    return out;
}

} // namespace marks
