/*
 * Folds UTF-16 text by table lookup: the table is built at the first fold and only read
 * afterwards. Both overloads index it by code unit, so the result is as long as the input.
 */
#include "platform/format/TextFold.h"

#include <array>
#include <memory>

namespace format {

namespace {

// The basic plane folded once: texts of a long report are folded page after page.
std::unique_ptr<std::array<char16_t, 0x10000>> makeTable()
{
    auto table = std::make_unique<std::array<char16_t, 0x10000>>();
    for (int code = 0; code < 0x10000; ++code) {
        QChar c{char16_t(code)};
        // ASCII has no accents to strip, and a surrogate half means nothing alone, so both skip
        // decomposition. U+00C3 decomposes to 'A' plus a combining tilde; 'A' is kept and folds to
        // 'a'.
        if (code >= 0x80 && !c.isSurrogate()) {
            const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
            if (!decomposed.isEmpty() && !decomposed.at(0).isMark())
                c = decomposed.at(0);
        }
        (*table)[size_t(code)] = c.toCaseFolded().unicode();
    }
    return table;
}

const std::array<char16_t, 0x10000>& table()
{
    static const auto folded = makeTable();
    return *folded;
}

} // namespace

QChar TextFold::fold(QChar c)
{
    return QChar(table()[c.unicode()]);
}

QString TextFold::fold(QStringView text)
{
    const auto& folded = table();
    QString out(text.size(), Qt::Uninitialized);
    QChar* at = out.data();
    for (const QChar c : text)
        *at++ = QChar(folded[c.unicode()]);
    return out;
}

} // namespace format
