#include "platform/soap/XmlEncoding.h"

#include "platform/soap/SoapError.h"

#include <QStringEncoder>

#include <optional>

namespace soap {

namespace {

/// Where a character stands in serialized XML, as far as references go.
enum class Place
{
    Content,   // character data: references allowed
    Tag,       // names inside a start or end tag
    Attribute, // an attribute value: references allowed
    Comment,
    CData,
    Instruction,
    Declaration, // <!DOCTYPE ...> and the like
};

/// Steps through serialized markup one character at a time and tells where each one stands.
class MarkupScanner
{
public:
    explicit MarkupScanner(QStringView text) : m_text(text) {}

    /// The place of the character at `i`; called for every index in order.
    Place at(qsizetype i)
    {
        const QStringView rest = m_text.mid(i);
        switch (m_place) {
        case Place::Content:
            if (rest.startsWith(u"<!--"))
                enter(Place::Comment, u"-->", i + 4);
            else if (rest.startsWith(u"<![CDATA["))
                enter(Place::CData, u"]]>", i + 9);
            else if (rest.startsWith(u"<?"))
                enter(Place::Instruction, u"?>", i + 2);
            else if (rest.startsWith(u"<!"))
                enter(Place::Declaration, u">", i + 2);
            else if (rest.startsWith(u'<'))
                m_place = Place::Tag;
            return m_place;
        case Place::Tag:
            if (rest.startsWith(u'"') || rest.startsWith(u'\'')) {
                m_quote = rest.front();
                m_place = Place::Attribute;
                return Place::Tag;
            }
            if (rest.startsWith(u'>'))
                m_place = Place::Content;
            return Place::Tag;
        case Place::Attribute:
            if (rest.front() == m_quote) {
                m_place = Place::Tag;
                return Place::Tag;
            }
            return Place::Attribute;
        default: {
            const Place place = m_place;
            if (i >= m_closedAt)
                m_place = Place::Content;
            return place;
        }
        }
    }

private:
    /// Opens a section that ends with `end`, searched from `from`; the section's last character
    /// is the last of `end`.
    void enter(Place place, QStringView end, qsizetype from)
    {
        m_place = place;
        const qsizetype found = m_text.indexOf(end, from);
        m_closedAt = found < 0 ? m_text.size() : found + end.size() - 1;
    }

    QStringView m_text;
    Place m_place = Place::Content;
    QChar m_quote;
    qsizetype m_closedAt = 0;
};

QString placeName(Place place)
{
    switch (place) {
    case Place::Comment:
        return QStringLiteral("a comment");
    case Place::CData:
        return QStringLiteral("a CDATA section");
    case Place::Instruction:
        return QStringLiteral("a processing instruction");
    case Place::Declaration:
        return QStringLiteral("a declaration");
    default:
        return QStringLiteral("a name");
    }
}

/// The code point at `i` and how many UTF-16 units it takes; none for a surrogate without its
/// partner, which is no character at all.
std::optional<std::pair<char32_t, qsizetype>> codePoint(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (!c.isSurrogate())
        return std::pair<char32_t, qsizetype>{c.unicode(), 1};
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return std::pair<char32_t, qsizetype>{QChar::surrogateToUcs4(c, text.at(i + 1)), 2};
    return std::nullopt;
}

} // namespace

QByteArray encodeDocument(const QString& document, const QString& encoding)
{
    const QString name = encoding.isEmpty() ? QStringLiteral("UTF-8") : encoding;
    // The canonical spelling where Qt knows the encoding by itself ("utf-8" -> "UTF-8").
    const auto known = QStringConverter::encodingForName(name.toLatin1().constData());
    const QString declared =
        known ? QString::fromLatin1(QStringConverter::nameForEncoding(*known)) : name;
    QStringEncoder probe(declared.toLatin1().constData());
    if (!probe.isValid())
        throw SoapError(QStringLiteral("the encoding \"%1\" is not known").arg(encoding));

    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(declared);
    text.reserve(text.size() + document.size());
    MarkupScanner scanner(document);
    for (qsizetype i = 0; i < document.size();) {
        const Place place = scanner.at(i);
        const auto cp = codePoint(document, i);
        if (!cp)
            throw SoapError(QStringLiteral("the message holds a lone surrogate (U+%1), which is "
                                           "no character")
                                .arg(document.at(i).unicode(), 4, 16, QLatin1Char('0')));
        const QStringView character = QStringView(document).mid(i, cp->second);
        bool fits = cp->first < 0x80;
        if (!fits) {
            probe.resetState();
            (void)QByteArray(probe.encode(character));
            fits = !probe.hasError();
        }
        if (fits) {
            text += character;
        } else if (place == Place::Content || place == Place::Attribute) {
            text += QStringLiteral("&#%1;").arg(quint32(cp->first));
        } else {
            throw SoapError(QStringLiteral("\"%1\" in %2 cannot be written in %3")
                                .arg(character.toString(), placeName(place), declared));
        }
        for (qsizetype k = 1; k < cp->second; ++k)
            scanner.at(i + k);
        i += cp->second;
    }
    QStringEncoder encoder(declared.toLatin1().constData());
    return encoder.encode(text);
}

} // namespace soap
