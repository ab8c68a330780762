#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace soap {

/// The option texts that registrations carry, such as `[ReturnName="GerarEncaixeRetiraResult"]`
/// or `[Namespace="...", ArrayItemName="int"]`: name="value" pairs in brackets, separated by a
/// comma and a blank.
class OptionText
{
public:
    using Pairs = QList<QPair<QString, QString>>;

    /// Empty pairs give the empty text (not "[]").
    static QString format(const Pairs& pairs);
    /// The value of `name` in `text`, or an empty string.
    static QString value(const QString& text, const QString& name);
};

} // namespace soap
