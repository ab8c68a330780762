/*
 * Checks editing in a grid from the key press down to the state of the query. GridWindow connects
 * the query to a model and the model to a grid, and records the posts, deletes and questions that
 * follow. Text typed into a cell first becomes a pending change of the record, and moving to
 * another row posts it, so the tests look at the state between these steps. The message responder
 * and the error handler are set through static functions and outlive a single test unless they are
 * put back.
 */
#include "CityDatabase.h"
#include "platform/core/SilentAbort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/MessageDialog.h"
#include "platform/widgets/QueryGrid.h"
#include "platform/widgets/QueryTableModel.h"

#include <QApplication>
#include <QTest>

using widgets::QueryGrid;
using widgets::QueryTableModel;

// A shown grid over an in-memory city table, with counters of the query's
// events and of the questions asked.
struct GridWindow
{
    // The order of these members matters: the query is opened from data, so it is built after it,
    // and grid, model and query are destroyed before the database they use.
    CityDatabase data;
    std::unique_ptr<db::Query> query = data.cities(true);
    QueryTableModel model;
    QueryGrid grid;
    int afterPost = 0;
    int afterDelete = 0;
    QStringList questions;
    // Read when a question is asked, so a test can change the answer between two questions.
    ui::MessageDialog::Button answer = ui::MessageDialog::Ok;

    GridWindow()
    {
        query->afterPost = [this](db::Query&) { ++afterPost; };
        query->afterDelete = [this](db::Query&) { ++afterDelete; };
        model.setQuery(query.get());
        grid.setQueryModel(&model);
        grid.resize(400, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        // The keys and focusWidget() depend on an active window. A timeout only warns, and the
        // test goes on.
        if (!QTest::qWaitForWindowActive(&grid))
            qWarning("grid not active");
        grid.setFocus();
        ui::MessageDialog::setResponder([this](const QString& text, auto, auto) {
            questions << text;
            return answer;
        });
    }
    // The responder captures this object, so it must not stay installed after it.
    ~GridWindow() { ui::MessageDialog::setResponder({}); }

    QString cell(int row, int column) const { return model.index(row, column).data().toString(); }
    // Types into the cell as a user does: the first key opens the editor.
    void type(int row, int column, const QString& text)
    {
        grid.setCurrentIndex(model.index(row, column));
        grid.edit(model.index(row, column));
        // The open editor is found by its focus; if the grid itself still has it, no editor was
        // opened.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &grid);
        // Selects the old content so that the new text replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor hands its text over on the next turn
    }
};

class TestQueryGrid : public QObject
{
    Q_OBJECT

private slots:
    void showsTheQuery()
    {
        CityDatabase data;
        auto query = data.cities();
        QueryTableModel model;
        model.setQuery(query.get());
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("DESCRICAO"));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Araçatuba"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2"));
        // The mask leaves out the vertical flags; only the right alignment of the numeric column
        // counts.
        QCOMPARE(model.index(1, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        // A query that reaches the database is read-only in the grid.
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        // The model follows the query without another setQuery().
        query->close();
        QCOMPARE(model.rowCount(), 0);
    }

    void editPostsOnLeavingTheRow()
    {
        GridWindow w;
        // Enter closes the cell's editor but does not post: the record stays in Edit until the row
        // is left.
        w.type(1, 1, QStringLiteral("Andradina"));
        QCOMPARE(w.query->state(), db::Query::State::Edit);
        QCOMPARE(w.cell(1, 1), QStringLiteral("Andradina")); // the pending value shows
        QCOMPARE(w.afterPost, 0);
        w.grid.setFocus();
        QTest::keyClick(&w.grid, Qt::Key_Down);
        QCOMPARE(w.query->state(), db::Query::State::Browse);
        QCOMPARE(w.afterPost, 1);
        QCOMPARE(w.cell(1, 1), QStringLiteral("Andradina"));
        // recNo() counts from 1 and grid rows from 0, so record 3 is row 2.
        QCOMPARE(w.query->recNo(), 3);
        QCOMPARE(w.grid.currentIndex().row(), 2);
    }

    void refusedPostKeepsTheRowInEdit()
    {
        GridWindow w;
        // MSX has three characters, so the exception stops the post, and the move to the next row
        // is given up with it.
        w.query->beforePost = [](db::Query& q) {
            if (q.fieldByName(QStringLiteral("UF")).asString().size() != 2)
                throw core::SilentAbort();
        };
        w.type(0, 2, QStringLiteral("MSX"));
        w.grid.setFocus();
        QTest::keyClick(&w.grid, Qt::Key_Down);
        QCOMPARE(w.query->state(), db::Query::State::Edit);
        QCOMPARE(w.grid.currentIndex().row(), 0);
        QCOMPARE(w.afterPost, 0);

        // Esc drops the edit: the stored value is back and the window keeps Esc otherwise.
        QTest::keyClick(&w.grid, Qt::Key_Escape);
        QCOMPARE(w.query->state(), db::Query::State::Browse);
        QCOMPARE(w.cell(0, 2), QStringLiteral("MS"));
    }

    // The new row takes position 2 and pushes Barretos to 3. Leaving it with nothing typed removes
    // it without a post, so Barretos is back at 2.
    void untouchedInsertedRowGoesAway()
    {
        GridWindow w;
        w.grid.setCurrentIndex(w.model.index(2, 0));
        QTest::keyClick(&w.grid, Qt::Key_Insert);
        QCOMPARE(w.model.rowCount(), 5);
        QCOMPARE(w.query->state(), db::Query::State::Insert);
        QCOMPARE(w.grid.currentIndex().row(), 2);
        QTest::keyClick(&w.grid, Qt::Key_Up);
        QCOMPARE(w.model.rowCount(), 4);
        QCOMPARE(w.afterPost, 0);
        QCOMPARE(w.grid.currentIndex().row(), 1);
        QCOMPARE(w.cell(2, 1), QStringLiteral("Barretos"));
    }

    void downOnTheLastRowAppends()
    {
        GridWindow w;
        // Row 3 is the last of four, so Down has no row to go to and starts an insert at row 4.
        w.grid.setCurrentIndex(w.model.index(3, 1));
        QTest::keyClick(&w.grid, Qt::Key_Down);
        QCOMPARE(w.model.rowCount(), 5);
        QCOMPARE(w.query->state(), db::Query::State::Insert);
        w.type(4, 1, QStringLiteral("Tres Lagoas"));
        w.grid.setFocus();
        // Moving up posts this row instead of dropping it, because a value was typed: the count
        // stays at 5.
        QTest::keyClick(&w.grid, Qt::Key_Up);
        QCOMPARE(w.model.rowCount(), 5);
        QCOMPARE(w.afterPost, 1);
        QCOMPARE(w.cell(4, 1), QStringLiteral("Tres Lagoas"));
    }

    void deleteAsksFirst()
    {
        GridWindow w;
        w.grid.setCurrentIndex(w.model.index(1, 0));
        w.answer = ui::MessageDialog::Cancel;
        QTest::keyClick(&w.grid, Qt::Key_Delete, Qt::ControlModifier);
        // The question was asked once, and after Cancel the rows are as before.
        QCOMPARE(w.questions, QStringList{QueryGrid::deleteQuestion()});
        QCOMPARE(w.model.rowCount(), 4);
        QCOMPARE(w.afterDelete, 0);

        w.answer = ui::MessageDialog::Ok;
        QTest::keyClick(&w.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.model.rowCount(), 3);
        QCOMPARE(w.afterDelete, 1);
        // Araçatuba was in row 1; with it gone, Barretos moves up.
        QCOMPARE(w.cell(1, 1), QStringLiteral("Barretos"));
    }

    void badNumberChangesNothing()
    {
        GridWindow w;
        QStringList failures;
        // A failed conversion reaches this handler rather than the caller. The previous handler is
        // put back right after the one call that is meant to fail.
        auto previous = ui::Dispatcher::setApplicationHandler(
            [&](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
        QVERIFY(!w.model.setData(w.model.index(0, 0), QStringLiteral("1x")));
        ui::Dispatcher::setApplicationHandler(previous);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(w.cell(0, 0), QStringLiteral("1"));
        // The dot separates thousands and the comma decimals, so the text is read as 1234.5.
        QVERIFY(w.model.setData(w.model.index(0, 0), QStringLiteral("1.234,5")));
        QCOMPARE(w.query->fieldByName(QStringLiteral("CODIGO")).asFloat(), 1234.5);
    }
};

QTEST_MAIN(TestQueryGrid)
#include "test_query_grid.moc"
