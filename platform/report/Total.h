#pragma once

#include "platform/report/TextElement.h"

namespace report {

class Group;

// A total the engine computes over the detail rows of the report or subreport whose band holds
// it, usually placed in a group footer or the summary. Null values are left out of the sum and
// the count; with no value counted the total prints nothing.
class Total : public TextElement
{
public:
    enum class Function
    {
        Sum,
        Average,
        Count,
    };

    explicit Total(const QString& field = QString(), Function function = Function::Sum);

    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }

    Function function() const { return m_function; }
    void setFunction(Function function) { m_function = function; }

    // The group whose start sets the total back to nothing (not owned; a group of the same
    // report or subreport). Null totals the whole report or subreport.
    const Group* resetGroup() const { return m_resetGroup; }
    void setResetGroup(const Group* group) { m_resetGroup = group; }

    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& mask) { m_displayFormat = mask; }

    bool blankWhenZero() const { return m_blankWhenZero; }
    void setBlankWhenZero(bool on) { m_blankWhenZero = on; }

    void accept(ElementVisitor& visitor) override;

private:
    QString m_field;
    Function m_function;
    const Group* m_resetGroup = nullptr;
    QString m_displayFormat;
    bool m_blankWhenZero = false;
};

} // namespace report
