#pragma once

#include "platform/report/Document.h"
#include "platform/report/FieldReader_p.h"
#include "platform/report/TextMeasurer_p.h"

#include <QDateTime>

namespace report {

// What every part of one layout pass shares: the document being filled (fonts and images go
// into its tables), text measuring, direct field reads and the moment the report prints.
struct LayoutEnv
{
    explicit LayoutEnv(Document& doc) : document(doc), measurer(doc.fonts()) {}

    Document& document;
    TextMeasurer measurer;
    FieldReader fields;
    QDateTime printedAt;
};

} // namespace report
