/*
 * Builds the analytic report and its filter captions from run parameters, or takes the captions
 * ready-made from the caller. Both constructors end in the first one, which hands the layout a
 * callback into logo(); the layout thus reaches the caller's source only through the cached
 * answer.
 */
#include "reports/materia_prima/layouts/AnaliticoReport.h"

#include "base/CommonRoutines.h"
#include "platform/format/FormatSettings.h"
#include "reports/materia_prima/FiltroDescricao.h"
#include "reports/materia_prima/ReportParams.h"

namespace materia_prima {

AnaliticoCaptions AnaliticoReport::captionsFor(const ReportParams& p)
{
    using F = FiltroDescricao::Filtro;
    const auto& fs = format::FormatSettings::instance();
    AnaliticoCaptions c;
    c.empresa = FiltroDescricao::empresa(p.codigoEmpresa);
    c.periodo = FiltroDescricao::periodo(fs.formatDate(p.dataInicial), fs.formatDate(p.dataFinal));
    c.fornecedor = FiltroDescricao::descricao(F::Fornecedor, p.codigoFornecedor);
    c.especie = FiltroDescricao::descricao(F::Especie, p.idEspecieGado);
    c.municipio = FiltroDescricao::descricao(F::Municipio, p.cidade);
    c.uf = p.uf.isEmpty() ? FiltroDescricao::todasUfs() : p.uf.toUpper();
    c.produtos = FiltroDescricao::produtos(p.codigoProduto,
                                           FiltroDescricao::descricao(F::Produto, p.codigoProduto));
    return c;
}

AnaliticoReport::AnaliticoReport(MateriaPrimaDatasets& datasets, const AnaliticoCaptions& captions,
                                 RB_Analitico::LogoProvider logo)
    : m_source(std::move(logo)), m_layout(datasets, [this] { return this->logo(); })
{
    m_layout.setCaptions(captions);
}

AnaliticoReport::AnaliticoReport(MateriaPrimaDatasets& datasets, const ReportParams& p)
    : AnaliticoReport(datasets, captionsFor(p), &LogotipoEmpresa)
{
}

// The outer optional records whether the source was asked, the inner one whether it gave a
// picture. A run without a logo is remembered too: m_logo then holds an empty optional, and later
// pages do not ask again.
std::optional<QImage> AnaliticoReport::logo()
{
    if (!m_logo)
        m_logo = m_source ? m_source() : std::nullopt;
    return *m_logo;
}

} // namespace materia_prima
