#pragma once

#include <QByteArray>
#include <QString>

namespace soap {

/// `document` (as QXmlStreamWriter writes it to a string: markup without an XML declaration)
/// preceded by a declaration that names `encoding`, all in that encoding; an empty `encoding`
/// is UTF-8. A character the encoding cannot hold goes as a character reference ("&#8364;")
/// in text and attribute values; in a name, comment, CDATA section or processing instruction,
/// where a reference is not read as the character, it is a SoapError, as is an encoding the
/// run time does not know.
QByteArray encodeDocument(const QString& document, const QString& encoding);

} // namespace soap
