#pragma once

#include "platform/report/TextElement.h"

#include <QDateTime>

namespace report {

// A value the engine supplies: the moment the report was laid out, or page numbers.
class SystemVariable : public TextElement
{
public:
    enum class Kind : quint8
    {
        PrintDate,  // "05/03/2024", the module's short date format
        PrintTime,  // "18:07"
        PageNumber, // "3"
        PageCount,  // "12"
        PageNofM,   // "Página 3 de 12"
    };

    explicit SystemVariable(Kind kind = Kind::PageNumber);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; }

    // Page numbers are known only where the text lands and the count only when the whole report
    // is laid out, so they are written when the page is painted.
    static bool dependsOnPage(Kind kind) { return kind >= Kind::PageNumber; }

    // The text of `kind`. A page count of 0 or less means "not known yet" and writes "?".
    static QString text(Kind kind, const QDateTime& printedAt, int pageNumber, int pageCount);

    void accept(ElementVisitor& visitor) override;

private:
    Kind m_kind;
};

} // namespace report
