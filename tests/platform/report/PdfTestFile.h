#pragma once

#include "platform/report/PdfWriter_p.h"

#include <QBuffer>
#include <QRegularExpression>

// What a pdf::Writer wrote, read back object by object.
namespace pdftest {

// The file `write` makes with a writer of its own, finished with no catalog or information.
template <class Write> QByteArray written(Write write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        report::pdf::Writer writer(buffer);
        write(writer);
        writer.finish(0, 0);
    }
    return buffer.data();
}

// The body of object `id`; null when the file has none.
inline QByteArray object(const QByteArray& file, int id)
{
    const QByteArray head = QByteArray::number(id) + " 0 obj\n";
    qsizetype start = file.startsWith(head) ? 0 : file.indexOf("\n" + head);
    if (start < 0)
        return {};
    start = file.indexOf(head, start) + head.size();
    return file.mid(start, file.indexOf("\nendobj\n", start) - start);
}

// The dictionary of stream object `id` without its length, which the data decides.
inline QByteArray streamDictionary(const QByteArray& file, int id)
{
    const QByteArray body = object(file, id);
    QString dictionary = QString::fromLatin1(body.left(body.indexOf(">>stream\n") + 2));
    return dictionary.remove(QRegularExpression(QStringLiteral("/Length \\d+ *"))).toLatin1();
}

// The data of stream object `id`, inflated.
inline QByteArray streamData(const QByteArray& file, int id)
{
    const QByteArray body = object(file, id);
    const qsizetype start = body.indexOf(">>stream\n") + 9;
    const QByteArray data = body.mid(start, body.lastIndexOf("\nendstream") - start);
    if (!body.contains("/FlateDecode"))
        return data;
    // qUncompress wants the size first; a hint is enough.
    return qUncompress(QByteArray("\x00\x10\x00\x00", 4) + data);
}

} // namespace pdftest
