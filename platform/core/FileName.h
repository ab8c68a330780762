#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// File names as the system keeps them: bytes, which need not be UTF-8. A name read from the
// command line, a C caller or the database engine comes in through fileNameFromNative() and
// goes back to the system through fileNameToNative(), byte for byte: UTF-8 sequences become
// their characters, and every other byte b (0x80 to 0xFF) stands in the text as the lone
// surrogate U+DC00 + b, which no UTF-8 name can hold. Qt's own decoding would replace such
// bytes with U+FFFD and so write or look for another file.
QString fileNameFromNative(const QByteArray& bytes);
QByteArray fileNameToNative(const QString& name);

} // namespace core
