/*
 * Writes reports and query results to files and tells the user how it went. The PDF and query
 * exports ask before replacing a file, write it and then show the success message; their errors go
 * on to the caller, past that message. The export of ready-made sheets reports its failures itself
 * and offers to open the result. The query export builds its workbook under a part file name,
 * which is committed to the requested path only once the workbook is closed.
 */
#include "forms/ReportExport.h"

#include "forms/SpreadsheetOpener.h"
#include "forms/XlsxWorkbook.h"
#include "platform/core/OutputFile.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/format/FormatSettings.h"
#include "platform/report/Report.h"
#include "platform/report/ui/ReportOutput.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

using ui::MessageDialog;

void exportado()
{
    MessageDialog::show(ReportExport::tr("Relatório exportado com sucesso"),
                        MessageDialog::Kind::Information, MessageDialog::Ok);
}

} // namespace

bool ReportExport::sobrescrever(const QString& caminho)
{
    // A new path needs no question. For an existing one, any answer but Yes counts as a refusal,
    // and the callers here then return without writing.
    if (!QFileInfo::exists(caminho))
        return true;
    return MessageDialog::show(tr("O Arquivo informado já existe. \n"
                                  "Deseja sobrescrever o arquivo existente?"),
                               MessageDialog::Kind::Warning,
                               MessageDialog::Yes | MessageDialog::No) == MessageDialog::Yes;
}

void ReportExport::exportar_excel2(const std::vector<WorkbookExport::Sheet>& sheets,
                                   const QString& caminho)
{
    try {
        WorkbookExport::write(caminho, sheets);
    } catch (const std::exception&) {
        // The user reads the export's own advice; the file at the path is left as it was.
        MessageDialog::show(tr("Erro ao Gerar Arquivo! Por favor verifique se esta "
                               "instalado o programa: Office ou OpenOffice."),
                            MessageDialog::Kind::Information, MessageDialog::Ok);
        // Leaves before the question below, so that only a finished sheet is offered for viewing.
        return;
    }
    if (MessageDialog::show(tr(".:: Processo Concluído ::."),
                            tr("Exportação concluída! \nDeseja visualizar a planilha?"),
                            MessageDialog::Kind::Confirmation,
                            MessageDialog::Yes | MessageDialog::No) == MessageDialog::Yes)
        SpreadsheetOpener::abrir_planilha(caminho);
}

void ReportExport::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    if (!sobrescrever(caminho))
        return;
    report::ReportOutput::writePdf(ppRelatorio, caminho);
    exportado();
}

void ReportExport::exportar_excel(db::Query& q, const QString& caminho, int NumeroTotalColunas)
{
    if (!sobrescrever(caminho))
        return;
    // Zero means all fields, and a larger number is cut to what the query has: with 8 fields, 0
    // gives 8, 5 gives 5 and 12 gives 8.
    const int colunas =
        NumeroTotalColunas == 0 ? q.fieldCount() : std::min(NumeroTotalColunas, q.fieldCount());
    core::OutputFile output(caminho);
    XlsxWorkbook book(output.partFileName(), caminho);
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), nullptr);
    lxw_format* date = workbook_add_format(book.get());
    format_set_num_format(date, "dd/mm/yyyy");
    // A new sheet's columns are 8.43 characters wide.
    std::vector<double> largura(size_t(colunas), 8.43);
    const auto& fs = format::FormatSettings::instance();
    {
        // The block ends the life of the wait cursor before the widths are set and the final
        // message is shown.
        ui::WaitCursor wait;
        lxw_row_t k = 0;
        for (q.first(); !q.eof(); q.next()) {
            // Row 0 is kept for the field names, so the first record goes to row 1.
            ++k;
            for (int i = 0; i < colunas; ++i) {
                const db::Field f = q.field(i);
                double& w = largura[size_t(i)];
                // The header goes with the first record: a query without records gives none.
                if (k == 1) {
                    const QString nome = f.name();
                    // A width grows only when a text exceeds it, and then with room to spare. A
                    // 9-letter name raises 8.43 to 12, a 20-letter value raises that to 30, and a
                    // later one of 25 letters changes nothing.
                    if (w < nome.size())
                        w = nome.size() + 3;
                    book.check(worksheet_write_string(ws, 0, lxw_col_t(i),
                                                      nome.toUtf8().constData(), nullptr));
                }
                const QString texto = f.asString();
                if (!f.isNull() && w < texto.size())
                    w = texto.size() + 10;
                double numero = 0;
                // Each cell's kind is chosen from its own text, not from the field's type: number
                // first, then date, then plain text. The text only decides; the number written is
                // the field's own value. An empty text skips both tests.
                if (!texto.isEmpty() && fs.tryToNumber(texto, &numero)) {
                    book.check(worksheet_write_number(ws, k, lxw_col_t(i), f.asFloat(), nullptr));
                    continue;
                }
                QDateTime momento;
                // A text that is no date makes parseDate() throw. That is the normal way to the
                // string cell below, so the exception is dropped and momento stays invalid.
                try {
                    if (!texto.isEmpty())
                        momento = QDateTime(fs.parseDate(texto).startOfDay());
                } catch (const std::exception&) {
                }
                // The cell takes its value from the field, so the field too must give a valid
                // date. Its time of day is stored as well, though the dd/mm/yyyy format shows only
                // the day.
                if (momento.isValid() && f.asDateTime().isValid()) {
                    const QDateTime v = f.asDateTime();
                    lxw_datetime dt{v.date().year(), v.date().month(),  v.date().day(),
                                    v.time().hour(), v.time().minute(), double(v.time().second())};
                    book.check(worksheet_write_datetime(ws, k, lxw_col_t(i), &dt, date));
                    continue;
                }
                book.check(worksheet_write_string(ws, k, lxw_col_t(i), texto.toUtf8().constData(),
                                                  nullptr));
            }
        }
    }
    // Widths are set after the loop because any record may still widen a column.
    for (int i = 0; i < colunas; ++i)
        book.check(
            worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), largura[size_t(i)], nullptr));
    // The library writes the file on closing, so the close has to come before the commit, and the
    // success message after both.
    book.close();
    output.commit();
    exportado();
}
