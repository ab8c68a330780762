/*
 * Composes the subject, body and attachment name for a mailed report. All of them take the style
 * from estilo and the dates from the periodo helper, so they describe the report alike.
 */
#include "reports/materia_prima/ReportMail.h"

#include "platform/format/FormatSettings.h"
#include "reports/materia_prima/FiltroDescricao.h"

namespace materia_prima {

namespace {

QString periodo(const ReportParams& p)
{
    const format::FormatSettings& f = format::FormatSettings::instance();
    return FiltroDescricao::periodo(f.formatDate(p.dataInicial), f.formatDate(p.dataFinal));
}

} // namespace

QString ReportMail::estilo(ReportParams::Estilo estilo)
{
    return estilo == ReportParams::Estilo::Sintetico ? tr("Sintético") : tr("Analítico");
}

QString ReportMail::subject(const ReportParams& p, const QString& empresa)
{
    // This form of arg fills both places in one pass, so a "%" sequence inside a value is not
    // replaced again.
    QString s =
        QStringLiteral("Reporting Matéria-Prima – %1 – %2").arg(estilo(p.estilo), periodo(p));
    // An empty company adds no dangling dash.
    if (!empresa.isEmpty())
        s += QStringLiteral(" – ") + empresa;
    return s;
}

QString ReportMail::body(const ReportParams& p)
{
    return tr("Segue em anexo o relatório Reporting Matéria-Prima (%1) do período %2.")
        .arg(estilo(p.estilo), periodo(p));
}

// The suffix comes without its dot, which the pattern supplies.
QString ReportMail::fileName(const ReportParams& p, const QString& suffix)
{
    // A file name holds no "/": the dates are written with hyphens.
    return QStringLiteral("Reporting Matéria-Prima - %1 - %2.%3")
        .arg(estilo(p.estilo), periodo(p).replace(u'/', u'-'), suffix);
}

} // namespace materia_prima
