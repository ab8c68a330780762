#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

// Every failure of the database layer. The message is the engine's own text,
// unchanged, because the ERP's message function translates exactly that text.
class DatabaseError : public std::exception
{
public:
    explicit DatabaseError(const QString& message, int code = 0, const QString& sqlState = {});

    const QString& message() const { return m_message; }
    // The engine's numeric code (SQLite's extended result code), 0 when it has none.
    int code() const { return m_code; }
    // The five-character SQLSTATE of an engine that reports one (PostgreSQL), else empty.
    const QString& sqlState() const { return m_sqlState; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    int m_code;
    QString m_sqlState;
};

} // namespace db
