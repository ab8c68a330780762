/*
 * Runs one SQL text against a named database and walks its result, either with every row held in
 * memory or through a cursor that keeps one row at hand. Opening fills the columns and rows, moves
 * change the current row or fetch the next, and reads take the edit buffer while a row is being
 * edited. Edits need an in-memory result and change only its rows: the buffer starts as a copy of
 * the row, posting writes it back and cancelling drops it. Moving away from a row posts a pending
 * edit first. Listeners hear of changes through two signals, held back while controls are
 * disabled.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DateText.h"
#include "platform/db/SqlText.h"
#include "platform/db/UpdateSql.h"

#include <algorithm>

namespace db {

namespace {

std::vector<Query*>& live()
{
    // Never destroyed, like the registry of databases: queries may be freed while the
    // program exits.
    static auto* list = new std::vector<Query*>;
    return *list;
}

} // namespace

Query::Query(QObject* parent) : QObject(parent)
{
    live().push_back(this);
}

Query::~Query()
{
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Hands out the registry itself, not a copy: creating or destroying a query while iterating over
// it invalidates the iterators.
const std::vector<Query*>& Query::liveQueries()
{
    return live();
}

void Query::setSql(const QStringList& lines)
{
    // The rows and columns held belong to the old text, so they go before it is replaced.
    close();
    m_sql = lines;
    m_block = false;
    m_params.rebuild(SqlText::parameterNames(sqlText()));
}

void Query::addSql(const QString& line)
{
    QStringList lines = m_sql;
    lines.append(line);
    // setSql() clears the block flag, so it is kept aside and put back. Each added line also
    // closes the dataset and rebuilds the parameters.
    const bool block = m_block;
    setSql(lines);
    m_block = block;
}

void Query::setBlockSql(const QStringList& lines)
{
    setSql(lines);
    m_block = true;
}

QString Query::sqlText() const
{
    return m_sql.join(u'\n');
}

Database& Query::database() const
{
    // Looked up by name on each call and not kept, so a query may exist before its database is
    // registered.
    Database* db = Database::find(m_databaseName);
    if (!db)
        throw DatabaseError(QStringLiteral("Unknown database: %1").arg(m_databaseName));
    return *db;
}

void Query::open()
{
    if (isActive())
        return;
    // Lines are joined without separators and trimmed, so a text of blank lines counts as no
    // statement.
    if (m_sql.join(QString()).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement available"));
    if (m_uniDirectional) {
        // The state changes only after this returns; a statement that fails leaves the query
        // inactive.
        openStream();
        m_state = State::Browse;
        notifyDataSet();
        if (afterOpen)
            afterOpen(*this);
        return;
    }
    ResultSet result = database().connection().select(sqlText(), m_params.items());
    for (ColumnInfo& c : result.columns) {
        // The loop does not stop at a match, so when a name was given several types the last one
        // holds.
        for (const auto& [name, type] : m_typeOverrides)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                c.type = type;
    }
    m_columns = std::move(result.columns);
    m_rows = std::move(result.rows);
    m_current = 0;
    m_bof = true;
    // An empty result stands at its beginning and its end at once.
    m_eof = m_rows.empty();
    m_state = State::Browse;
    notifyDataSet();
    if (afterOpen)
        afterOpen(*this);
}

// Runs the statement and fetches the first row at once, since only that tells whether the result
// is empty. m_rows then holds a single slot, the current row, and m_current stays 0; m_streamPos
// carries the real position.
void Query::openStream()
{
    // The run before goes first, so that what it still holds (a statement of the engine, a
    // cursor of the server) is let go before the statement runs again, not after.
    m_cursor.reset();
    m_rows.clear();
    m_streamPos = m_streamed = 0;
    m_current = 0;
    // Should the cursor fail to open, the query is left without rows and at its end rather than on
    // a row of the earlier run.
    m_eof = true;
    std::unique_ptr<Cursor> cursor =
        database().connection().openCursor(sqlText(), m_params.items());
    m_rows.assign(1, {});
    const bool any = cursor->fetch(m_rows[0]);
    m_columns = cursor->columns();
    for (ColumnInfo& c : m_columns) {
        for (const auto& [name, type] : m_typeOverrides)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                c.type = type;
    }
    if (!any)
        m_rows.clear();
    m_cursor = std::move(cursor);
    m_streamPos = 0;
    m_streamed = any ? 1 : 0;
    m_current = 0;
    m_bof = true;
    m_eof = !any;
}

int Query::recNo() const
{
    // m_streamPos counts from 0 and moves only on a successful fetch. After two of them past the
    // first row it is 2 and m_streamed is 3, giving record 3, which stays 3 once the end is
    // reached.
    if (m_cursor)
        return m_streamed == 0 ? 0 : int(std::min<qint64>(m_streamPos + 1, m_streamed));
    return m_rows.empty() ? 0 : m_current + 1;
}

void Query::requireScrollable() const
{
    if (m_cursor)
        throw DatabaseError(
            QStringLiteral("%1: a forward-only dataset moves only to the next or first row")
                .arg(objectName()));
}

void Query::execSql()
{
    if (m_sql.join(QString()).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement available"));
    m_rowsAffected = database().connection().execute(sqlText(), m_params.items(), m_block);
}

std::vector<ColumnInfo> Query::declaredColumns()
{
    if (m_sql.join(QString()).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement available"));
    return database().connection().declaredColumns(sqlText(), m_params.items());
}

// A pending edit is dropped here, not posted. Listeners are told last, when the dataset is already
// empty.
void Query::close()
{
    if (m_state == State::Inactive)
        return;
    m_state = State::Inactive;
    m_cursor.reset();
    m_streamPos = m_streamed = 0;
    m_rows.clear();
    m_buffer.clear();
    m_columns.clear();
    m_current = 0;
    m_bof = m_eof = true;
    notifyDataSet();
}

void Query::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

Field Query::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Field index out of range"));
    return Field(this, index);
}

std::optional<Field> Query::findField(const QString& name)
{
    // With duplicate column names the leftmost one is found.
    for (int i = 0; i < fieldCount(); ++i)
        if (m_columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(this, i);
    return std::nullopt;
}

Field Query::fieldByName(const QString& name)
{
    if (auto f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

int Query::columnSize(int index) const
{
    const QString& name = m_columns.at(size_t(index)).name;
    for (const auto& [n, size] : m_sizes)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return size;
    return 0;
}

// Applied when a result is opened; one already open keeps its types.
void Query::setFieldType(const QString& name, FieldType type)
{
    m_typeOverrides.emplace_back(name, type);
}

void Query::setFieldSize(const QString& name, int size)
{
    m_sizes.emplace_back(name, size);
}

void Query::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::first()
{
    requireActive();
    checkBrowseMode();
    // The statement runs again only if the stream has left its first row or hit its end. An empty
    // stream is not repeated, and one still on its first row just has its flags set below.
    if (m_cursor && (m_streamPos > 0 || m_eof) && m_streamed > 0) {
        // Read again from the start; the columns are those of the first run.
        std::vector<ColumnInfo> columns = m_columns;
        // openStream() replaces m_columns, so the copy taken above brings back the types that
        // next() has learned meanwhile.
        openStream();
        m_columns = std::move(columns);
        notifyRecord();
        return;
    }
    m_current = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    notifyRecord();
}

void Query::next()
{
    requireActive();
    checkBrowseMode();
    if (m_cursor) {
        if (!m_eof) {
            // Read into the spare row, so that the current one stays as it is past the end,
            // and swap: no allocation per row.
            if (m_cursor->fetch(m_spareRow)) {
                m_rows[0].swap(m_spareRow);
                ++m_streamPos;
                m_streamed = std::max(m_streamed, m_streamPos + 1);
                m_bof = false;
                // Expressions typed by a later first value than the first row's.
                const std::vector<ColumnInfo>& now = m_cursor->columns();
                for (size_t c = 0; c < m_columns.size() && c < now.size(); ++c)
                    if (m_columns[c].type == FieldType::Unknown)
                        m_columns[c].type = now[c].type;
            } else {
                m_eof = true;
            }
        }
        notifyRecord();
        return;
    }
    // The end is flagged by the step that finds no further row: with 3 rows, next() on index 2
    // leaves m_current at 2 and sets m_eof, so the last row stays readable.
    if (m_current + 1 < int(m_rows.size())) {
        ++m_current;
        m_bof = false;
    } else {
        m_eof = true;
    }
    notifyRecord();
}

void Query::prior()
{
    requireActive();
    requireScrollable();
    checkBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
    } else {
        m_bof = true;
    }
    notifyRecord();
}

void Query::last()
{
    requireActive();
    requireScrollable();
    checkBrowseMode();
    m_current = m_rows.empty() ? 0 : int(m_rows.size()) - 1;
    // Set at once, unlike in next(), which needs one more step beyond the last row.
    m_eof = true;
    m_bof = m_rows.empty();
    notifyRecord();
}

void Query::setRecNo(int recNo)
{
    requireActive();
    requireScrollable();
    checkBrowseMode();
    if (m_rows.empty())
        return;
    // Out-of-range numbers go to the nearest row: with 5 rows, 9 gives index 4 and 0 gives index
    // 0.
    m_current = std::clamp(recNo, 1, int(m_rows.size())) - 1;
    m_bof = m_eof = false;
    notifyRecord();
}

// Calls nest, and only the outermost one signals. However many record or dataset changes were held
// back, a single dataSetChanged goes out, as both kinds share one pending flag.
void Query::enableControls()
{
    if (m_disabled > 0)
        --m_disabled;
    if (m_disabled == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        emit dataSetChanged();
    }
}

void Query::notifyRecord()
{
    if (m_disabled > 0) {
        m_pendingNotify = true;
        return;
    }
    emit recordChanged();
}

void Query::notifyDataSet()
{
    if (m_disabled > 0) {
        m_pendingNotify = true;
        return;
    }
    emit dataSetChanged();
}

bool Query::isInMemory() const
{
    // Editing needs an update object that is present and empty; without one the query is
    // read-only.
    return m_cachedUpdates && m_update && m_update->isEmpty();
}

void Query::requireEditable() const
{
    requireActive();
    requireScrollable();
    if (!isInMemory())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// Called by the moves before they touch the position, so an exception from beforePost stops the
// move and leaves the row in edit.
void Query::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Query::beginInsert(size_t position)
{
    requireEditable();
    checkBrowseMode();
    // Limited only after the pending edit is posted, because the handlers run by post() may have
    // changed the number of rows.
    position = std::min(position, m_rows.size());
    // The blank row enters m_rows right away, not at post(); cancel() has to take it out again.
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(position),
                  std::vector<QVariant>(m_columns.size()));
    m_current = int(position);
    m_buffer = m_rows[position];
    m_bof = m_eof = false;
    m_state = State::Insert;
    notifyDataSet();
}

void Query::insert()
{
    // The new row takes the current index and pushes the current row down by one.
    beginInsert(m_rows.empty() ? 0 : size_t(m_current));
}

void Query::append()
{
    beginInsert(m_rows.size());
}

void Query::edit()
{
    requireEditable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_rows.empty()) {
        insert();
        return;
    }
    m_buffer = m_rows[size_t(m_current)];
    m_state = State::Edit;
    notifyRecord();
}

void Query::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (beforePost)
        beforePost(*this); // a refusal leaves the row in edit
    m_rows[size_t(m_current)] = m_buffer;
    m_buffer.clear();
    // Back in browse state before anyone is told, so that listeners and afterPost read the stored
    // row and may start another edit.
    m_state = State::Browse;
    notifyDataSet();
    if (afterPost)
        afterPost(*this);
}

void Query::cancel()
{
    if (m_state == State::Insert) {
        m_rows.erase(m_rows.begin() + m_current);
        // Cancelling a row appended to 3 others leaves m_current at 3 with 3 rows, so it becomes
        // 2. The inner max keeps the upper bound at 0 when no row is left.
        m_current = std::clamp(m_current, 0, std::max(0, int(m_rows.size()) - 1));
        m_eof = m_rows.empty();
        m_bof = m_rows.empty();
    }
    if (m_state == State::Edit || m_state == State::Insert) {
        m_buffer.clear();
        m_state = State::Browse;
        notifyDataSet();
    }
}

void Query::deleteRecord()
{
    requireEditable();
    // A row not yet posted is simply withdrawn, and afterDelete is not called for it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Drops the buffer so that the row goes without being posted first.
    if (m_state == State::Edit)
        cancel();
    if (m_rows.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_rows.erase(m_rows.begin() + m_current);
    m_current = std::clamp(m_current, 0, std::max(0, int(m_rows.size()) - 1));
    m_eof = m_rows.empty();
    m_bof = m_rows.empty();
    notifyDataSet();
    if (afterDelete)
        afterDelete(*this);
}

QVariant Query::cell(int column) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(size_t(column));
    if (m_rows.empty())
        return {};
    return m_rows[size_t(m_current)][size_t(column)];
}

QVariant Query::cellAt(int row, int column) const
{
    if (m_cursor) {
        // Only the current row is at hand.
        if (m_rows.empty() || row != recNo() - 1)
            return {};
        row = 0;
    }
    const QVariant v = row == m_current && (m_state == State::Edit || m_state == State::Insert)
                           ? m_buffer.at(size_t(column))
                           : m_rows.at(size_t(row)).at(size_t(column));
    // Date cells keep the engine's text until they are read, as a field reads them.
    if (v.typeId() == QMetaType::QString &&
        m_columns.at(size_t(column)).type == FieldType::DateTime) {
        const QDateTime dt = DateText::toDateTime(v.toString());
        // Text that does not parse as a date is returned as it stands.
        if (dt.isValid())
            return dt;
    }
    return v;
}

void Query::setCell(int column, const QVariant& value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    QVariant v = value;
    const int size = columnSize(column);
    // Only strings are cut, and size 0 means no limit: with size 3, "ABCDE" is stored as "ABC".
    if (size > 0 && v.typeId() == QMetaType::QString)
        v = v.toString().left(size);
    // The row itself stays unchanged until post().
    m_buffer.at(size_t(column)) = v;
    notifyRecord();
}

} // namespace db
