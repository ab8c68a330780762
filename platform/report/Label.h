#pragma once

#include "platform/report/TextElement.h"

namespace report {

// Fixed text; band events may change it before the band prints.
class Label : public TextElement
{
public:
    explicit Label(const QString& text = QString());

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    void accept(ElementVisitor& visitor) override;

private:
    QString m_text;
};

} // namespace report
