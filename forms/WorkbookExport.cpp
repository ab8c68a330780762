/*
 * Streams query records into an xlsx file through libxlsxwriter. write() opens a part file and the
 * workbook, makes the two date formats shared by the sheets, and has writeSheet() fill one
 * worksheet after another. writeSheet() settles headings, formats and decimals per column first,
 * then walks the records once. An exception on the way skips the final commit.
 */
#include "forms/WorkbookExport.h"

#include "forms/XlsxWorkbook.h"

#include "platform/core/OutputFile.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/format/Rounding.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

namespace {

lxw_datetime toDatetime(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    lxw_datetime out{};
    out.year = d.year();
    out.month = d.month();
    out.day = d.day();
    out.hour = t.hour();
    out.min = t.minute();
    // Seconds carry the milliseconds as a fraction: 7 s and 250 ms become 7.25.
    out.sec = t.second() + t.msec() / 1000.0;
    return out;
}

// How many decimals the section of the spreadsheet number `format` that shows a value of that
// sign displays ("#,##0.00" 2, "0%" 2 of the stored value); -1 when it shows no fixed number
// of decimals (no digit placeholders, or scientific notation).
int shownDecimals(const QString& format, bool negative)
{
    // Sections split at the semicolons outside quotes: positive;negative;zero;text.
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            sections << QString();
            continue;
        }
        sections.last() += c;
        // An escaped character is copied together with its backslash, so an escaped semicolon does
        // not split the format and an escaped quote does not open a quotation.
        if (c == u'\\' && i + 1 < format.size())
            sections.last() += format[++i];
    }
    // With "0.00;-0.0" a positive value shows 2 decimals and a negative one 1. A format with a
    // single section serves both signs.
    const QString section = negative && sections.size() > 1 ? sections[1] : sections[0];

    bool digits = false;
    bool afterPoint = false;
    int places = 0;
    int percents = 0;
    quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is written or spaced out, not a placeholder
            continue;
        }
        if (c == u'[') {
            // When the bracket is never closed, indexOf gives -1 and the scan ends with what was
            // counted so far.
            i = section.indexOf(u']', i); // a colour or a condition
            if (i < 0)
                break;
            continue;
        }
        if (c == u'E' || c == u'e')
            return -1; // scientific: significant digits, not decimals
        if (c == u'0' || c == u'#' || c == u'?') {
            digits = true;
            if (afterPoint)
                ++places;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u'%') {
            ++percents;
        }
    }
    // Each percent sign shifts the shown value by two places: "0.0%" gives 1 + 2 = 3, so a stored
    // 0.12345 is rounded to 0.123 and appears as 12.3%.
    return digits ? places + 2 * percents : -1;
}

// The decimals a column's format shows, for positive and for negative values.
struct ShownDecimals
{
    int positive = -1;
    int negative = -1;

    // Zero counts as positive.
    int of(double value) const { return value < 0 ? negative : positive; }
};

void writeSheet(const XlsxWorkbook& book, const WorkbookExport::Sheet& sheet, const QString& path,
                lxw_format* date, lxw_format* dateTime)
{
    // Cut before the conversion to UTF-8, so the limit counts characters and not bytes. For an
    // empty name the null pointer lets the library choose a default one.
    const QByteArray name = sheet.name.left(31).toUtf8();
    lxw_worksheet* ws =
        workbook_add_worksheet(book.get(), name.isEmpty() ? nullptr : name.constData());
    // The library returns null for a name it does not accept, such as a duplicate within the
    // workbook.
    if (!ws)
        throw core::OutputError(
            QStringLiteral("Cannot write %1: worksheet \"%2\" refused").arg(path, sheet.name));
    db::Query& q = *sheet.query;
    const int fields = q.fieldCount();
    // A null entry leaves the column in the general format, and its decimals of -1 switch rounding
    // off.
    std::vector<lxw_format*> numberFormat(size_t(fields), nullptr);
    std::vector<ShownDecimals> decimals(static_cast<size_t>(fields));
    for (int c = 0; c < fields; ++c) {
        const QString field = q.field(c).name();
        const QString heading = sheet.captions.value(field, field);
        book.check(
            worksheet_write_string(ws, 0, lxw_col_t(c), heading.toUtf8().constData(), nullptr));
        const auto it = sheet.numberFormats.constFind(field);
        if (it != sheet.numberFormats.constEnd()) {
            numberFormat[size_t(c)] = workbook_add_format(book.get());
            format_set_num_format(numberFormat[size_t(c)], it->toUtf8().constData());
            decimals[size_t(c)] = {shownDecimals(*it, false), shownDecimals(*it, true)};
        }
    }
    // Row 0 holds the headings, so the first record lands in row 1. In constant memory mode a row
    // cannot be revisited once a later one is started, so cells must go out row by row.
    lxw_row_t row = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++row;
        for (int c = 0; c < fields; ++c) {
            const db::Field f = q.field(c);
            // A null leaves the cell blank, neither zero nor empty text.
            if (f.isNull())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            switch (f.type()) {
            case db::FieldType::Float: {
                double value = f.asFloat();
                const int places = decimals[size_t(c)].of(value);
                // With "#,##0.00" a computed 0.30000000000000004 is stored as 0.3.
                if (places >= 0)
                    value = format::roundDecimal(value, places);
                book.check(worksheet_write_number(ws, row, col, value, numberFormat[size_t(c)]));
                break;
            }
            case db::FieldType::DateTime: {
                const QDateTime moment = f.asDateTime();
                // An invalid moment has no date parts to convert, so its display text is written
                // instead.
                if (!moment.isValid()) {
                    book.check(worksheet_write_string(
                        ws, row, col, f.displayText().toUtf8().constData(), nullptr));
                    break;
                }
                lxw_datetime dt = toDatetime(moment);
                // Exactly midnight is taken as having no time and shows the date alone.
                book.check(worksheet_write_datetime(
                    ws, row, col, &dt, moment.time() == QTime(0, 0) ? date : dateTime));
                break;
            }
            default:
                book.check(worksheet_write_string(ws, row, col,
                                                  f.displayText().toUtf8().constData(), nullptr));
                break;
            }
        }
    }
}

} // namespace

void WorkbookExport::write(const QString& path, const std::vector<Sheet>& sheets)
{
    // Declared before the workbook and so destroyed after it, also when an exception unwinds.
    core::OutputFile output(path);
    lxw_workbook_options options{};
    // Rows go to the disk as they are written: the memory stays the same for any number of
    // records.
    options.constant_memory = LXW_TRUE;
    // The library's temporary files go to the target's own folder. The options hold a bare pointer
    // into this array, so it must outlive their use.
    QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    options.tmpdir = tmpdir.data();
    // Lets the zip container grow beyond the 4 GB limit of the plain format.
    options.use_zip64 = LXW_TRUE;
    XlsxWorkbook book(output.partFileName(), path, &options);
    lxw_format* date = workbook_add_format(book.get());
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(book.get());
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    for (const Sheet& sheet : sheets)
        writeSheet(book, sheet, path, date, dateTime);
    // The workbook must be closed first, since the library assembles the xlsx file only then;
    // committing earlier would publish an incomplete file.
    book.close();
    output.commit();
}
