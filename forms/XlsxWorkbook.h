#pragma once

#include <QString>
#include <xlsxwriter.h>

// The libxlsxwriter workbook of one export, writing the hidden part file of the export's output.
// libxlsxwriter writes nothing to the disk before the workbook is closed, so close() is where
// most failures show. A workbook destroyed unclosed belongs to an export that failed: it is
// closed only to free it, and what it leaves in the part file is discarded with the output.
class XlsxWorkbook
{
public:
    // `target` is the file the user asked for; every failure names it, not the part file.
    // `options` may be null (libxlsxwriter's defaults); it is copied. Throws core::OutputError
    // when the workbook cannot be created.
    XlsxWorkbook(const QString& partFile, const QString& target,
                 lxw_workbook_options* options = nullptr);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Owned by this object; null once closed.
    lxw_workbook* get() const { return m_book; }
    // Throws core::OutputError with libxlsxwriter's reason when `error` is a failure.
    void check(lxw_error error) const;
    // Writes the workbook into the part file; throws as check() does.
    void close();

private:
    lxw_workbook* m_book;
    QString m_target;
};
