#pragma once

#include "platform/core/Error.h"

namespace db {

// Every failure of the database layer. The message is the engine's own text,
// unchanged, because the ERP's message function translates exactly that text.
class DatabaseError : public core::Error
{
public:
    explicit DatabaseError(const QString& message, int code = 0, const QString& sqlState = {});

    // The engine's numeric code (SQLite's extended result code), 0 when it has none.
    int code() const { return m_code; }
    // The five-character SQLSTATE of an engine that reports one (PostgreSQL), else empty.
    const QString& sqlState() const { return m_sqlState; }

private:
    int m_code;
    QString m_sqlState;
};

} // namespace db
