#pragma once

#include "erp/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;

/// A stand-in ERP database with its schema, in a temporary folder removed with the object.
class StandInDatabase
{
public:
    StandInDatabase();

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_connection->handle(); }

    /// The first column of the first row, or a null QVariant for NULL and for no row. Numbers
    /// come back as double, texts as QString, blobs as QByteArray. Failures throw.
    static QVariant scalar(sqlite3* db, const QString& sql, const QVariantList& parameters = {});
    /// Runs `sql` to its end and returns sqlite's error message, or an empty string.
    static QString failureOf(sqlite3* db, const QString& sql, const QVariantList& parameters = {});

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<erp::Connection> m_connection;
};
