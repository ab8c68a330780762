#pragma once

#include "platform/db/Query.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

namespace widgets {

// A query's rows and fields as a table for a grid. The grid's current row is
// the query's cursor: moving to another row posts the row being edited (its
// before-post event may refuse, and the cursor then stays), and leaves an
// inserted row that nobody typed into by cancelling it. Cells are editable
// when the query is an in-memory table (cached updates without statements).
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent = nullptr);

    // Not owned.
    void setQuery(db::Query* query);
    db::Query* query() const { return m_query; }
    QString fieldName(int column) const;
    // The title of a field's column; the field's name until one is given.
    void setCaption(const QString& field, const QString& caption);
    // Titles without a caption of their own are the field's name as the session's catalogue
    // gives it under `context` (a name it does not hold stays as it is). The context must live
    // as long as the model (a literal).
    void setCaptionContext(const char* context);
    // The catalogue changed: the grid asks for its titles again.
    void retranslateCaptions();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text is read with the module's number and date formats; a failure
    // goes to the application's error handling and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // 0-based row of the query's cursor, -1 without rows.
    int currentRow() const;
    // Moves the cursor to `row`, first posting or cancelling the row being
    // edited. Passes on the refusal of the before-post event.
    void moveTo(int row);
    // A new empty row before `row` (at the end when row is the row count).
    void insertAt(int row);
    // Deletes the row under the cursor.
    void deleteCurrent();
    // Drops the edits of the row being edited (an inserted row goes).
    void cancel();

private:
    void leaveRow();

    QPointer<db::Query> m_query;
    QHash<QString, QString> m_captions;
    const char* m_captionContext = nullptr;
    bool m_insertTouched = false;
};

} // namespace widgets
