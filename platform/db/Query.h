#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Database;
class UpdateSql;

// A statement run on a named database, with named typed parameters, a cursor
// over its whole result and typed fields. With cached updates and an update
// object that carries no statements it serves as an in-memory table that can
// be edited row by row without ever touching the database.
class Query : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };

    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString& name) { m_databaseName = name; }
    const QString& databaseName() const { return m_databaseName; }

    // The statement as lines; changing it closes the query and rebuilds the
    // parameter list (values of parameters that keep their name are kept).
    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text) { setSql(QStringList{text}); }
    void addSql(const QString& line);
    // A procedural block as the dialect renders it (Dialect::block). On an
    // engine without blocks its statements run one after the other as one unit.
    void setBlockSql(const QStringList& lines);
    bool isBlock() const { return m_block; }
    // The lines joined by line breaks: the text the engine receives.
    QString sqlText() const;

    Params& params() { return m_params; }
    const Params& params() const { return m_params; }
    Param& paramByName(const QString& name) { return m_params.byName(name); }

    // Forward only: the rows are read from the engine one at a time as the cursor moves, and
    // only the current one is held, so a result of any length fits in memory. first() runs the
    // statement again when the cursor has left the first row; prior(), last(), setRecNo(),
    // cellAt() of another row and editing are refused; recordCount() counts the rows read so
    // far (all of them once the cursor has reached the end). Applies from the next open.
    void setUniDirectional(bool on) { m_uniDirectional = on; }
    bool isUniDirectional() const { return m_uniDirectional; }

    // Runs the statement and positions the cursor on the first row.
    void open();
    // Runs a statement that returns no rows.
    void execSql();
    // The statement's columns as the engine declares them, without running it
    // (Connection::declaredColumns); open or not, the query stays as it is.
    std::vector<ColumnInfo> declaredColumns();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    void setActive(bool active);
    qint64 rowsAffected() const { return m_rowsAffected; }

    int fieldCount() const { return int(m_columns.size()); }
    Field field(int index);
    // Throws DatabaseError when there is no field of that name.
    Field fieldByName(const QString& name);
    std::optional<Field> findField(const QString& name);
    const ColumnInfo& column(int index) const { return m_columns.at(size_t(index)); }
    int columnSize(int index) const;
    // Types for computed columns whose type the engine cannot tell, and the
    // largest length of a text column; both apply from the next open.
    void setFieldType(const QString& name, FieldType type);
    void setFieldSize(const QString& name, int size);
    // Forgets the types given by setFieldType, from the next open.
    void clearFieldTypes() { m_typeOverrides.clear(); }

    // Cursor. Moving posts a pending edit first.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_cursor ? m_streamed == 0 : m_rows.empty(); }
    int recordCount() const { return m_cursor ? int(m_streamed) : int(m_rows.size()); }
    // 1-based; 0 when there is no row.
    int recNo() const;
    void setRecNo(int recNo);

    // While disabled, controls that follow the cursor are not told about moves.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    void setCachedUpdates(bool on) { m_cachedUpdates = on; }
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setUpdateObject(UpdateSql* update) { m_update = update; }
    bool isInMemory() const;

    State state() const { return m_state; }
    void insert();
    void append();
    void edit();
    // Runs beforePost (which may refuse with core::SilentAbort, leaving the
    // row in edit), stores the row, then runs afterPost.
    void post();
    void cancel();
    void deleteRecord();

    std::function<void(Query&)> beforePost;
    std::function<void(Query&)> afterPost;
    std::function<void(Query&)> afterDelete;
    std::function<void(Query&)> afterOpen;

    // Every query alive in the process (for Database::closeDataSets).
    static const std::vector<Query*>& liveQueries();

    // Used by Field.
    QVariant cell(int column) const;
    // The value at a 0-based row without moving the cursor, so that a grid
    // can paint every row; the row being edited reads its pending values.
    QVariant cellAt(int row, int column) const;
    void setCell(int column, const QVariant& value);

signals:
    // Rows or columns changed: opened, closed, posted, deleted, inserted.
    void dataSetChanged();
    // The current row or its values changed.
    void recordChanged();

private:
    Database& database() const;
    void checkBrowseMode();
    void requireEditable() const;
    void requireActive() const;
    void beginInsert(size_t position);
    void notifyRecord();
    void notifyDataSet();
    void openStream();
    void requireScrollable() const;

    QString m_databaseName;
    QStringList m_sql;
    bool m_block = false;
    Params m_params;
    std::vector<std::pair<QString, FieldType>> m_typeOverrides;
    std::vector<std::pair<QString, int>> m_sizes;

    std::vector<ColumnInfo> m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    // Forward only: the engine's cursor, the current row in m_rows[0], its 0-based position,
    // and the rows read so far.
    bool m_uniDirectional = false;
    std::unique_ptr<Cursor> m_cursor;
    std::vector<QVariant> m_spareRow;
    qint64 m_streamPos = 0;
    qint64 m_streamed = 0;
    std::vector<QVariant> m_buffer;
    int m_current = 0;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    qint64 m_rowsAffected = 0;
    int m_disabled = 0;
    bool m_pendingNotify = false;
    bool m_cachedUpdates = false;
    UpdateSql* m_update = nullptr;
};

} // namespace db
