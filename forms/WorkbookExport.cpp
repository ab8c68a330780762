#include "forms/WorkbookExport.h"

#include "forms/XlsxWorkbook.h"

#include "platform/core/OutputFile.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QFileInfo>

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
    out.sec = t.second() + t.msec() / 1000.0;
    return out;
}

void writeSheet(const XlsxWorkbook& book, const WorkbookExport::Sheet& sheet, const QString& path,
                lxw_format* date, lxw_format* dateTime)
{
    const QByteArray name = sheet.name.left(31).toUtf8();
    lxw_worksheet* ws =
        workbook_add_worksheet(book.get(), name.isEmpty() ? nullptr : name.constData());
    if (!ws)
        throw core::OutputError(
            QStringLiteral("Cannot write %1: worksheet \"%2\" refused").arg(path, sheet.name));
    db::Query& q = *sheet.query;
    const int fields = q.fieldCount();
    std::vector<lxw_format*> numberFormat(size_t(fields), nullptr);
    for (int c = 0; c < fields; ++c) {
        const QString field = q.field(c).name();
        book.check(
            worksheet_write_string(ws, 0, lxw_col_t(c), field.toUtf8().constData(), nullptr));
        const auto it = sheet.numberFormats.constFind(field);
        if (it != sheet.numberFormats.constEnd()) {
            numberFormat[size_t(c)] = workbook_add_format(book.get());
            format_set_num_format(numberFormat[size_t(c)], it->toUtf8().constData());
        }
    }
    lxw_row_t row = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++row;
        for (int c = 0; c < fields; ++c) {
            const db::Field f = q.field(c);
            if (f.isNull())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            switch (f.type()) {
            case db::FieldType::Float:
                book.check(
                    worksheet_write_number(ws, row, col, f.asFloat(), numberFormat[size_t(c)]));
                break;
            case db::FieldType::DateTime: {
                const QDateTime moment = f.asDateTime();
                if (!moment.isValid()) {
                    book.check(worksheet_write_string(
                        ws, row, col, f.displayText().toUtf8().constData(), nullptr));
                    break;
                }
                lxw_datetime dt = toDatetime(moment);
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
    core::OutputFile output(path);
    lxw_workbook_options options{};
    // Rows go to the disk as they are written: the memory stays the same for any number of
    // records.
    options.constant_memory = LXW_TRUE;
    QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    options.tmpdir = tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    XlsxWorkbook book(output.partFileName(), path, &options);
    lxw_format* date = workbook_add_format(book.get());
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(book.get());
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    for (const Sheet& sheet : sheets)
        writeSheet(book, sheet, path, date, dateTime);
    book.close();
    output.commit();
}
