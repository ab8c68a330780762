#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace soap {

/// An xs:dateTime value: date, time with its fraction of a second, and the zone offset when the
/// text gives one. A value read from text is written back as the same instant in the same form.
class XSDateTime
{
public:
    /// 0001-01-01T00:00:00 without zone.
    XSDateTime() = default;
    /// Throws SoapError when `text` is not an xs:dateTime.
    explicit XSDateTime(const QString& text);
    /// Local times are written without zone, UTC with "Z", others with their offset.
    explicit XSDateTime(const QDateTime& value);
    virtual ~XSDateTime() = default;

    QString text() const;
    /// Throws SoapError when `text` is not an xs:dateTime, leaving the value as it was.
    void setText(const QString& text);
    QDateTime toDateTime() const;

private:
    QDate m_date{1, 1, 1};
    QTime m_time{0, 0};
    /// Digits after the seconds' point, as written.
    QString m_fraction;
    std::optional<int> m_offsetSeconds;
};

} // namespace soap
