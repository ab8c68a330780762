/*
 * Serializes query rows to JSON by appending to one byte buffer that is sent to the device in
 * large pieces. For each cell, write chooses between dataCanonica, which reuses the engine's date
 * text, and valor, which goes by the variant's type to texto, numero or data. These helpers append
 * a complete JSON value and no separator; write alone places commas, colons and brackets. toJson
 * takes the same path into memory.
 */
#include "reports/materia_prima/JsonDump.h"

#include "platform/core/OutputFile.h"
#include "platform/db/Query.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace materia_prima {

namespace {

// Where the text gathers before it goes to the device in large pieces.
using Saida = QByteArray;

// 65536 bytes; write compares against it after a whole row, so the buffer can grow past it by the
// length of that row.
constexpr qsizetype tamanhoDoLote = 1 << 16;

// Sends all that has gathered and empties the buffer for the next rows. A partial write counts as
// a failure, because going on after it would leave a gap in the JSON.
void entrega(QIODevice& device, Saida& out)
{
    if (out.isEmpty())
        return;
    if (device.write(out) != out.size()) {
        // The device's own text names the file and the system's cause.
        const QString why = device.errorString();
        // "Unknown error" is the text a QIODevice gives when no error was set, so it is replaced
        // by a message that says what failed.
        throw core::OutputError(why.isEmpty() || why == QLatin1String("Unknown error")
                                    ? QStringLiteral("Cannot write the report's datasets: the "
                                                     "output did not take the data")
                                    : why);
    }
    out.clear();
}

// Escapes byte by byte on the UTF-8 form. The bytes of a multi-byte character are all 0x80 or
// above, so none can be mistaken for a quote, a backslash or a control character.
void texto(Saida& out, const QString& value)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = value.toUtf8();
    out.append('"');
    for (const char c : utf8) {
        // Where char is signed, bytes from 0x80 are negative; without the cast they would pass the
        // test for control characters below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"", 2);
            break;
        case '\\':
            out.append("\\\\", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        case '\t':
            out.append("\\t", 2);
            break;
        default:
            if (u < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 0xF]};
                out.append(escape, sizeof escape);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

void numero(Saida& out, double value)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out.append("null", 4);
        return;
    }
    char buf[32];
    // Without a format or precision, to_chars picks the shortest text that reads back as the same
    // double, ignoring the locale. That can be the exponent form: 100000 gives 1e+05, which is
    // valid JSON. No double needs more than 24 characters this way, so 32 are enough.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

void data(Saida& out, const QDateTime& value)
{
    const QTime t = value.time();
    // Milliseconds are neither tested nor written.
    const bool meiaNoite = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    const QString text = value.toString(meiaNoite ? QStringLiteral("yyyy-MM-dd")
                                                  : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    texto(out, text);
}

// A date cell as the engine delivers it: its canonical text "YYYY-MM-DD" or
// "YYYY-MM-DD HH:MM:SS". Written without a round trip through the local time zone.
bool dataCanonica(Saida& out, const QVariant& v)
{
    // Whenever this function returns false it has appended nothing, so write can still pass the
    // same cell to valor.
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    const auto digitos = [&s](qsizetype de, qsizetype ate) {
        for (qsizetype i = de; i < ate; ++i)
            if (!s.at(i).isDigit())
                return false;
        return true;
    };
    // The length is tested first because at() needs an index inside the string.
    const bool dia = s.size() >= 10 && digitos(0, 4) && s.at(4) == u'-' && digitos(5, 7) &&
                     s.at(7) == u'-' && digitos(8, 10);
    if (dia && s.size() == 10) {
        texto(out, s);
        return true;
    }
    if (!dia || s.size() != 19 || s.at(10) != u' ' || !digitos(11, 13) || s.at(13) != u':' ||
        !digitos(14, 16) || s.at(16) != u':' || !digitos(17, 19))
        return false;
    // "2024-03-01 00:00:00" becomes "2024-03-01", and "2024-03-01 07:30:00" becomes
    // "2024-03-01T07:30:00"; mid(11) skips the space.
    texto(out, s.endsWith(QLatin1String("00:00:00")) ? s.left(10) : s.left(10) + u'T' + s.mid(11));
    return true;
}

void valor(Saida& out, const QVariant& v)
{
    // Tested before the type, since a null variant can still carry one and would come out as 0 or
    // an empty string.
    if (v.isNull()) {
        out.append("null", 4);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        numero(out, v.toDouble());
        break;
    case QMetaType::QDateTime:
        data(out, v.toDateTime());
        break;
    case QMetaType::QDate:
        // Midnight makes data write the day alone.
        data(out, QDateTime(v.toDate(), QTime(0, 0)));
        break;
    case QMetaType::QByteArray:
        texto(out, QString::fromLatin1(v.toByteArray().toBase64()));
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Float:
        numero(out, v.toDouble());
        break;
    case QMetaType::Bool:
        out.append(v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
        break;
    default:
        texto(out, v.toString());
    }
}

} // namespace

void JsonDump::write(QIODevice& device, const QList<db::Query*>& datasets)
{
    Saida out;
    out.reserve(tamanhoDoLote + 4096);
    out.append('{');
    bool primeiroDataset = true;
    for (db::Query* q : datasets) {
        if (!primeiroDataset)
            out.append(',');
        primeiroDataset = false;
        texto(out, q->objectName());
        out.append(":[", 2);
        if (q->isActive() && !q->isEmpty()) {
            // Column names as JSON keys, written once.
            QList<QByteArray> chaves;
            // Each key is escaped once, with its colon, and reused for every row.
            for (int c = 0; c < q->fieldCount(); ++c) {
                QByteArray chave;
                texto(chave, q->column(c).name);
                chave.append(':');
                chaves.append(chave);
            }
            bool primeiraLinha = true;
            for (q->first(); !q->eof(); q->next()) {
                if (!primeiraLinha)
                    out.append(',');
                primeiraLinha = false;
                out.append('{');
                for (int c = 0; c < q->fieldCount(); ++c) {
                    if (c > 0)
                        out.append(',');
                    out.append(chaves[c]);
                    const db::Field campo = q->field(c);
                    // dataCanonica appends the value itself when it returns true, so valor must
                    // run only when it was not called or returned false.
                    if (campo.type() != db::FieldType::DateTime || !dataCanonica(out, q->cell(c)))
                        valor(out, campo.value());
                }
                out.append('}');
                if (out.size() >= tamanhoDoLote)
                    entrega(device, out);
            }
        }
        out.append(']');
    }
    out.append('}');
    // Sends the remainder with the closing brackets; a result that never reached the limit goes
    // out here in one write.
    entrega(device, out);
}

QByteArray JsonDump::toJson(const QList<db::Query*>& datasets)
{
    QByteArray json;
    QBuffer buffer(&json);
    buffer.open(QIODevice::WriteOnly);
    write(buffer, datasets);
    return json;
}

} // namespace materia_prima
