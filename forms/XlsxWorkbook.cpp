/*
 * Opens, checks and closes one libxlsxwriter workbook, turning each reported failure into a
 * core::OutputError that names the target.
 */
#include "forms/XlsxWorkbook.h"

#include "platform/core/OutputFile.h"

#include <QFile>

XlsxWorkbook::XlsxWorkbook(const QString& partFile, const QString& target,
                           lxw_workbook_options* options)
    : m_book(workbook_new_opt(QFile::encodeName(partFile).constData(), options)), m_target(target)
{
    if (!m_book)
        throw core::OutputError(
            QStringLiteral("Cannot write %1: the workbook cannot be created").arg(target));
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (m_book)
        workbook_close(m_book);
}

void XlsxWorkbook::check(lxw_error error) const
{
    if (error != LXW_NO_ERROR)
        throw core::OutputError(QStringLiteral("Cannot write %1: %2")
                                    .arg(m_target, QString::fromUtf8(lxw_strerror(error))));
}

void XlsxWorkbook::close()
{
    // The member is cleared before check() can throw, so the destructor, which still runs after a
    // failed close, does not free the same workbook a second time.
    lxw_workbook* book = m_book;
    // workbook_close frees the workbook whatever it returns.
    m_book = nullptr;
    check(workbook_close(book));
}
