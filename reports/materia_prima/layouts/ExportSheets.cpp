/*
 * Pairs the datasets of a run with worksheet names, column captions and number formats. The style
 * picks one analytic sheet or three synthetic ones, and the formats come from the layout passed
 * in, so style and layout must belong together.
 */
#include "reports/materia_prima/layouts/ExportSheets.h"

#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/layouts/ExportFormats.h"
#include "reports/materia_prima/layouts/RB_Analitico.h"
#include "reports/materia_prima/layouts/RB_Relatorio.h"

namespace materia_prima {

std::vector<WorkbookExport::Sheet> ExportSheets::of(MateriaPrimaDatasets& datasets,
                                                    ReportParams::Estilo estilo,
                                                    const report::ReportBody& layout)
{
    // Read once for the whole workbook: a field that occurs in several sheets has the same format
    // in each.
    const QHash<QString, QString> formatos = formatosDeExportacao(layout);
    using Section = RB_Relatorio::Section;
    // A worksheet's name has at most 31 characters.
    if (estilo == ReportParams::Estilo::Analitico)
        return {{tr("Analítico", "worksheet name, at most 31 characters"), &datasets.analitico(),
                 formatos, RB_Analitico::exportCaptions()}};
    // The order here is the order of the returned sheets. The longest name has 29 characters,
    // which leaves a translation only two more.
    return {{tr("Abate", "worksheet name, at most 31 characters"), &datasets.abate(), formatos,
             RB_Relatorio::exportCaptions(Section::Abate)},
            {tr("Compras", "worksheet name, at most 31 characters"), &datasets.compras(), formatos,
             RB_Relatorio::exportCaptions(Section::Compras)},
            {tr("Resumo por Prazo de Pagamento", "worksheet name, at most 31 characters"),
             &datasets.resumoPorPrazoPagamento(), formatos,
             RB_Relatorio::exportCaptions(Section::Resumo)}};
}

} // namespace materia_prima
