#pragma once

#include "platform/report/Report.h"
#include "reports/materia_prima/layouts/QueryPipeline.h"

#include <QCoreApplication>

namespace db {
class Query;
}
namespace report {
class Label;
}

// The printed list of accounting inconsistencies: a title with the company and period lines,
// one detail row per inconsistency that grows with the whole error description, and a footer
// with the print date and the page number. A4 portrait, in the language of the session when
// it is built.
class RelatorioInconsistencia
{
    Q_DECLARE_TR_FUNCTIONS(RelatorioInconsistencia)

public:
    // `query` (Q_Inconsistencia, not owned) must outlive the layout.
    explicit RelatorioInconsistencia(db::Query& query);
    RelatorioInconsistencia(const RelatorioInconsistencia&) = delete;
    RelatorioInconsistencia& operator=(const RelatorioInconsistencia&) = delete;

    report::Report& report() { return m_report; }
    report::Label* pplbEmpresa() const { return m_empresa; }
    report::Label* pplbPeriodo() const { return m_periodo; }

private:
    materia_prima::QueryPipeline m_pipeline;
    report::Report m_report;
    report::Label* m_empresa = nullptr;
    report::Label* m_periodo = nullptr;
};
