/*
 * Refuses a missing or inverted period, then opens the datasets of the chosen style through
 * MateriaPrimaDatasets; a synthetic run ends with ResumoPorPrazo working on what was opened. The
 * style and a finished flag are kept from the last run, and resultados(), detalhes() and
 * writeJson() read both, so they yield nothing until run() has got to its end.
 */
#include "reports/materia_prima/ReportRun.h"

#include "platform/db/Query.h"
#include "reports/materia_prima/JsonDump.h"
#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/ReportRefusal.h"
#include "reports/materia_prima/ResumoPorPrazo.h"

namespace materia_prima {

ReportRun::ReportRun(QObject* parent) : QObject(parent), m_datasets(new MateriaPrimaDatasets(this))
{
}

// The caller's datasets must outlive this object, which keeps only their address.
ReportRun::ReportRun(MateriaPrimaDatasets& datasets, QObject* parent)
    : QObject(parent), m_datasets(&datasets)
{
}

ReportRun::~ReportRun() = default;

QString ReportRun::dataInvalida()
{
    return tr("Data Inicial ou Data Final Inválida!");
}

QString ReportRun::periodoInvertido()
{
    return tr("Data Inicial não pode ser maior que a Data Final!");
}

QString ReportRun::semDados()
{
    return tr("Não Existem Dados para o Período Informado!");
}

void ReportRun::run(const ReportParams& params)
{
    // Cleared before the checks, so a refused or failed run leaves the result lists empty instead
    // of passing off an earlier run's datasets as its own.
    m_concluido = false;
    if (params.dataInicial.isNull() || params.dataFinal.isNull() || !params.dataInicial.isValid() ||
        !params.dataFinal.isValid())
        throw ReportRefusal(dataInvalida());
    // Equal dates pass: a period of one day is valid.
    if (params.dataFinal < params.dataInicial)
        throw ReportRefusal(periodoInvertido());

    m_estilo = params.estilo;
    if (params.estilo == ReportParams::Estilo::Analitico)
        runAnalitico(params);
    else
        runSintetico(params);
    m_concluido = true;
}

void ReportRun::runSintetico(const ReportParams& p)
{
    MateriaPrimaDatasets& d = *m_datasets;
    // Only these two are opened one by one; the slaughter and the values per term come together
    // from abreSintetico().
    for (db::Query* q : {&d.relatorio(), &d.compras()})
        MateriaPrimaDatasets::setPeriodoEmpresa(*q, p.codigoEmpresa, p.dataInicial, p.dataFinal);
    d.abreSintetico(p.codigoEmpresa, p.dataInicial, p.dataFinal);
    // Rows in either dataset are enough to go on; what relatorio() holds does not count.
    if (d.compras().isEmpty() && d.abate().isEmpty()) {
        d.valorPorPrazo().close(); // worked out with the slaughter, and of no use now
        throw ReportRefusal(semDados());
    }

    // The ranges are read from the table unless a screen already holds them, edits and all.
    if (!d.prazoPagamento().isActive())
        d.carregaPrazos();
    ResumoPorPrazo::calcula(d.valorPorPrazo(), d.prazoPagamento(), d.resumoPorPrazoPagamento());
}

void ReportRun::runAnalitico(const ReportParams& p)
{
    MateriaPrimaDatasets& d = *m_datasets;
    // The filters go in first, because setPeriodoEmpresa() also opens the query. No rows is no
    // refusal here: the run finishes with an empty dataset.
    d.setFiltrosAnalitico(p.codigoFornecedor, p.idEspecieGado, p.codigoProduto, p.cidade, p.uf);
    MateriaPrimaDatasets::setPeriodoEmpresa(d.analitico(), p.codigoEmpresa, p.dataInicial,
                                            p.dataFinal);
}

QList<db::Query*> ReportRun::resultados() const
{
    if (!m_concluido)
        return {};
    const MateriaPrimaDatasets& d = *m_datasets;
    if (m_estilo == ReportParams::Estilo::Analitico)
        return {&d.analitico()};
    // writeJson() hands the datasets on in this order.
    return {&d.relatorio(), &d.abate(), &d.compras(), &d.valorPorPrazo(),
            &d.resumoPorPrazoPagamento()};
}

QList<db::Query*> ReportRun::detalhes() const
{
    if (!m_concluido)
        return {};
    const MateriaPrimaDatasets& d = *m_datasets;
    if (m_estilo == ReportParams::Estilo::Analitico)
        return {&d.analitico()};
    return {&d.abate(), &d.compras()};
}

void ReportRun::writeJson(QIODevice& out) const
{
    JsonDump::write(out, resultados());
}

} // namespace materia_prima
