#pragma once

#include "platform/report/TextElement.h"

namespace report {

class Pipeline;

// A field of the current row, written through a display format.
//
// In a group footer or summary band the row is the last one of the group or report, the row
// the footer closes. Numbers go through format::FormatSettings (display masks such as
// "#,0.00;-#,0.00"); dates through a date mask such as "dd/mm/yyyy" ("mm" is the month, "nn"
// or "mm" after an hour the minutes), or the short date format when there is no mask. Null
// prints nothing.
class DataText : public TextElement
{
public:
    explicit DataText(const QString& field = QString());

    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }

    // The pipeline to read; null (the default) reads the pipeline of the report or subreport
    // whose band holds the element. Not owned.
    Pipeline* pipeline() const { return m_pipeline; }
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }

    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& mask) { m_displayFormat = mask; }

    // A numeric value of exactly zero prints nothing.
    bool blankWhenZero() const { return m_blankWhenZero; }
    void setBlankWhenZero(bool on) { m_blankWhenZero = on; }

    // Prints the value only when it differs from the value this element printed last; every
    // group start prints it again.
    bool suppressRepeated() const { return m_suppressRepeated; }
    void setSuppressRepeated(bool on) { m_suppressRepeated = on; }

    void accept(ElementVisitor& visitor) override;

private:
    QString m_field;
    Pipeline* m_pipeline = nullptr;
    QString m_displayFormat;
    bool m_blankWhenZero = false;
    bool m_suppressRepeated = false;
};

} // namespace report
