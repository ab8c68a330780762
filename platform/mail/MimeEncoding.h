#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace mail {

// The encodings of a message's headers and bodies (RFC 5322, 2045, 2047, 2231). Lines end in
// CRLF.
namespace MimeEncoding {

// A header's text: as it is when it is printable ASCII of a reasonable length, otherwise as
// UTF-8 encoded words of at most 75 characters, folded onto continuation lines. A character is
// never split between two words.
QByteArray headerText(const QString& text);
// A parameter value for a header such as Content-Disposition: `name="value"` for printable
// ASCII, otherwise `name*=UTF-8''percent-encoded`.
QByteArray parameter(const QByteArray& name, const QString& value);
// `data` in base64, in lines of 76 characters, each ended by CRLF.
QByteArray base64Lines(const QByteArray& data);
// The date as a Date header writes it: "Tue, 15 Dec 2026 23:49:34 +0000", in English
// whatever the locale.
QByteArray date(const QDateTime& when);

} // namespace MimeEncoding

} // namespace mail
