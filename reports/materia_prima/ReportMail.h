#pragma once

#include "reports/materia_prima/ReportParams.h"

#include <QCoreApplication>
#include <QString>

namespace materia_prima {

// What a report sent by e-mail says about itself, from the screen and from the run without a
// screen alike, in the session's language.
class ReportMail
{
    Q_DECLARE_TR_FUNCTIONS(materia_prima::ReportMail)

public:
    // "Reporting Matéria-Prima – Sintético – 01/03/2026 a 31/03/2026 – (01) - COMPANY", the
    // company as the company list shows it.
    static QString subject(const ReportParams& p, const QString& empresa);
    // A few lines naming the report, for the message's text.
    static QString body(const ReportParams& p);
    // The name of an attachment: "Reporting Matéria-Prima - Sintético - 01-03-2026 a
    // 31-03-2026.pdf" for the suffix "pdf".
    static QString fileName(const ReportParams& p, const QString& suffix);
    // "Sintético" or "Analítico".
    static QString estilo(ReportParams::Estilo estilo);
};

} // namespace materia_prima
