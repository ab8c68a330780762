/*
 * Creates a fresh SQLite file with the ERP schema and offers two ways to run one statement on any
 * handle: scalar reads a single value and lets failures through as exceptions, while failureOf
 * runs to the end and turns a std::runtime_error into text. Both prepare the statement and bind
 * their parameters through bindAll.
 */
#include "StandInDatabase.h"

#include "erp/Schema.h"
#include "erp/Statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

void bindAll(erp::Statement& statement, const QVariantList& parameters)
{
    // SQLite numbers parameters from 1, the list from 0. Whatever is not null, text or bytes is
    // bound as a double, so the integer 7 arrives as 7.0.
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant& value = parameters[i];
        if (value.isNull())
            statement.bind(i + 1, nullptr);
        else if (value.typeId() == QMetaType::QString)
            statement.bind(i + 1, value.toString());
        else if (value.typeId() == QMetaType::QByteArray)
            statement.bind(i + 1, erp::Statement::Blob{value.toByteArray()});
        else
            statement.bind(i + 1, value.toDouble());
    }
}

} // namespace

StandInDatabase::StandInDatabase()
{
    if (!m_folder.isValid())
        throw std::runtime_error("no temporary folder");
    m_path = m_folder.filePath(QStringLiteral("erp.sqlite"));
    // The connection is declared after the folder in the class, so it is destroyed first and the
    // file is closed before its folder is removed.
    m_connection = std::make_unique<erp::Connection>(m_path, erp::Connection::Mode::Create);
    erp::createSchema(m_connection->handle());
}

QVariant StandInDatabase::scalar(sqlite3* db, const QString& sql, const QVariantList& parameters)
{
    erp::Statement statement(db, sql.toUtf8().constData());
    bindAll(statement, parameters);
    if (!statement.step())
        return {};
    switch (statement.columnType(0)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return statement.columnDouble(0);
    case SQLITE_BLOB:
        return statement.columnBlob(0);
    default:
        return statement.columnText(0);
    }
}

QString StandInDatabase::failureOf(sqlite3* db, const QString& sql, const QVariantList& parameters)
{
    try {
        erp::Statement statement(db, sql.toUtf8().constData());
        bindAll(statement, parameters);
        // Stepping to the end matters, because an error may appear only at a later row.
        while (statement.step()) {
        }
        return {};
    } catch (const std::runtime_error& failure) {
        return QString::fromUtf8(failure.what());
    }
}
