#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace materia_prima {

// A report run that refuses to go on, with the message the user is shown.
class ReportRefusal : public std::exception
{
public:
    explicit ReportRefusal(const QString& message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace materia_prima
