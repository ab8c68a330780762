/*
 * Exercises the base consultation form through real key presses and mouse clicks: the toolbar, the
 * Enter and Esc rules, and sorting by a click on a grid title. CityConsult supplies a form with
 * different kinds of control and counts the calls of its handlers. ConsultWindow opens a city
 * query, shows the form over it and records beeps and reported exceptions. The tests create their
 * own ConsultWindow, act on its controls, then check focus, counters, query text and grid
 * contents.
 */
#include "../platform/widgets/CityDatabase.h"
#include "controls/Beep.h"
#include "controls/TNumEdit.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TitleSortStatement.h"
#include "forms/ToolbarButton.h"
#include "platform/ui/Dispatcher.h"
#include "platform/widgets/QueryGrid.h"
#include "platform/widgets/QueryTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// A consultation over the cities with one control of every kind the Enter
// rule tells apart, counting the handlers it replaces.
class CityConsult : public TF_Consult_Form5
{
public:
    int creates = 0;
    int shows = 0;
    int exits = 0;
    int destroys = 0;

    QLineEdit* edit1;
    TNumEdit* numEdit1;
    QPlainTextEdit* memo1;
    widgets::QueryGrid* grid1;
    QLineEdit* edit2;
    widgets::QueryTableModel model;

    // Borrows the query and does not own it, so the query must outlive the form. The controls are
    // created in the order Edit1, NumEdit1, Memo1, Grid1, Edit2. Qt's default tab order follows
    // creation, so moving a line changes where the focus goes next.
    explicit CityConsult(db::Query* cities)
    {
        auto* layout = new QVBoxLayout(clientArea());
        edit1 = add<QLineEdit>("Edit1", layout);
        numEdit1 = add<TNumEdit>("NumEdit1", layout);
        memo1 = add<QPlainTextEdit>("Memo1", layout);
        grid1 = add<widgets::QueryGrid>("Grid1", layout);
        edit2 = add<QLineEdit>("Edit2", layout);
        model.setQuery(cities);
        grid1->setQueryModel(&model);
        sortOnTitleClick(grid1);
        resize(600, 500);
    }

    // Creates a control inside the form's client area, which owns it. The object name is what the
    // tests use to find a control and to say where the focus should be.
    template <typename W> W* add(const char* name, QVBoxLayout* layout)
    {
        auto* w = new W(clientArea());
        w->setObjectName(QString::fromUtf8(name));
        layout->addWidget(w);
        return w;
    }

protected:
    // Like the show and destroy handlers, it runs the base handler first and counts afterwards, so
    // a call whose base part throws is not counted.
    void FormCreate(QObject* sender) override
    {
        TF_Consult_Form5::FormCreate(sender);
        ++creates;
    }
    void FormShow(QObject* sender) override
    {
        TF_Consult_Form5::FormShow(sender);
        ++shows;
    }
    void FormDestroy(QObject* sender) override
    {
        TF_Consult_Form5::FormDestroy(sender);
        ++destroys;
    }
    void B_SairClick(QObject* sender) override
    {
        // Counted before the base handler, so the click is on record whatever that handler then
        // does to the form.
        ++exits;
        TF_Consult_Form5::B_SairClick(sender);
    }
};

// Order of the members matters: the database comes first, then the query that uses it, then the
// form that shows the query. Destruction runs the other way, so nothing outlives what it refers
// to.
struct ConsultWindow
{
    CityDatabase data;
    std::unique_ptr<db::Query> cities;
    std::unique_ptr<CityConsult> form;
    int beeps = 0;
    QStringList failures;
    ui::Dispatcher::Handler previousHandler;

    ConsultWindow()
    {
        cities = std::make_unique<db::Query>();
        cities->setDatabaseName(QStringLiteral("Grid_Base"));
        // The markers stand on lines of their own, where the title sort finds its places. After a
        // click on the second title the last line reads ORDER BY "DESCRICAO" in place of ORDER BY
        // CODIGO.
        cities->setSql(QStringList{QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE"),
                                   TitleSortStatement::whereMarker,
                                   TitleSortStatement::orderByMarker,
                                   QStringLiteral("ORDER BY CODIGO")});
        cities->open();
        form = std::make_unique<CityConsult>(cities.get());
        // The player and the exception handler are global and both capture this object, so the
        // destructor has to take them out again.
        controls::Beep::setPlayer([this] { ++beeps; });
        previousHandler = ui::Dispatcher::setApplicationHandler(
            [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
        form->show();
        QApplication::setActiveWindow(form.get());
        // Focus checks depend on an active window. A failure is only a warning here, and tests
        // that do not look at the focus can still run.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
    }
    ~ConsultWindow()
    {
        // Runs before the members are destroyed, so the form goes away with no callback left that
        // points into this object.
        controls::Beep::setPlayer({});
        ui::Dispatcher::setApplicationHandler(previousHandler);
    }

    // Returns the texts of one column from top to bottom as the model shows them, which is how the
    // sort tests read the row order.
    QStringList column(int c) const
    {
        QStringList values;
        for (int r = 0; r < form->model.rowCount(); ++r)
            values << form->model.index(r, c).data().toString();
        return values;
    }
    void clickTitle(int section)
    {
        QHeaderView* header = form->grid1->horizontalHeader();
        // Clicks ten pixels inside the left edge of the section and at half its height, since a
        // press right at the border between two sections would start a resize. The position is
        // relative to the viewport, so it allows for a scrolled header.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    }
};

class TestBaseForms : public QObject
{
    Q_OBJECT

private slots:
    void toolbar()
    {
        ConsultWindow w;
        QCOMPARE(w.form->windowTitle(), QStringLiteral("F_Consult_Form5"));
        QCOMPARE(w.form->B_Sair()->text(), QStringLiteral("&Sair"));
        QCOMPARE(w.form->B_Sair()->toolTip(), QStringLiteral("Fechar a janela"));
        QCOMPARE(w.form->B_Localiza()->text(), QStringLiteral("&Localizar"));
        QCOMPARE(w.form->b_grafico()->text(), QStringLiteral("&Gráfico"));
        QVERIFY(w.form->b_detalhe()->isVisible());
        QVERIFY(!w.form->b_grafico()->isVisible());
        // Saves a picture only if the variable is set; its value is the target folder.
        if (qEnvironmentVariableIsSet("MP_SCREENSHOTS"))
            w.form->grab().save(qEnvironmentVariable("MP_SCREENSHOTS") +
                                QStringLiteral("/consult_form.png"));
        QCOMPARE(w.form->creates, 1);
        QCOMPARE(w.form->shows, 1);
        // Hiding and showing again must repeat the show handler but not the create handler, so the
        // counts go from 1 and 1 to 1 and 2.
        w.form->hide();
        w.form->show();
        QCOMPARE(w.form->creates, 1);
        QCOMPARE(w.form->shows, 2);
        QPointer<CityConsult> alive(w.form.get());
        // The first release takes the form away from the unique_ptr, which would otherwise delete
        // it a second time. The second is the form's own: the destroy handler has run when it
        // returns, but the object lives until the event loop deletes it. That is why the pointer
        // is still set on the next line and becomes null only while QTRY_VERIFY processes events.
        w.form.release()->release();
        QVERIFY(alive);
        QCOMPARE(alive->destroys, 1);
        QTRY_VERIFY(alive.isNull());
    }

    // A column of -1 means that the case does not involve the grid. From the last column, 2, Enter
    // returns to column 0 of the same row.
    void enterRule_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("columnAfter");
        QTest::newRow("line edit") << "Edit1" << -1 << "NumEdit1" << -1;
        QTest::newRow("numeric edit, no beep") << "NumEdit1" << -1 << "Memo1" << -1;
        QTest::newRow("multi-line box keeps it") << "Memo1" << -1 << "Memo1" << -1;
        QTest::newRow("grid, middle column") << "Grid1" << 1 << "Grid1" << 2;
        QTest::newRow("grid, last column") << "Grid1" << 2 << "Grid1" << 0;
    }
    void enterRule()
    {
        QFETCH(QString, start);
        QFETCH(int, startColumn);
        QFETCH(QString, focusAfter);
        QFETCH(int, columnAfter);

        ConsultWindow w;
        auto* control = w.form->findChild<QWidget*>(start);
        control->setFocus();
        if (startColumn >= 0)
            w.form->grid1->setCurrentIndex(w.form->model.index(1, startColumn));
        // A known text in the first edit shows that Enter moves the focus without changing or
        // clearing what was typed.
        w.form->edit1->setText(QStringLiteral("x"));
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        QCOMPARE(w.beeps, 0);
        QCOMPARE(w.form->edit1->text(), QStringLiteral("x"));
        // The multi-line box is the exception to the rule: the key stays with it and inserts a
        // line break.
        if (start == QLatin1String("Memo1"))
            QCOMPARE(w.form->memo1->toPlainText(), QStringLiteral("\n"));
        if (columnAfter >= 0) {
            QCOMPARE(w.form->grid1->currentIndex().column(), columnAfter);
            // The cell was set in row 1, so this catches an Enter that moves down a row, also when
            // it wraps from the last column.
            QCOMPARE(w.form->grid1->currentIndex().row(), 1);
        }
    }

    void enterInACellBeingEditedFinishesIt()
    {
        ConsultWindow w;
        // An update object with no statements, together with cached updates, lets the cell be
        // changed without writing to the table.
        db::UpdateSql inMemory;
        w.cities->setCachedUpdates(true);
        w.cities->setUpdateObject(&inMemory);
        widgets::QueryGrid* grid = w.form->grid1;
        grid->setFocus();
        grid->setCurrentIndex(w.form->model.index(0, 1));
        grid->edit(grid->currentIndex());
        QWidget* editor = QApplication::focusWidget();
        // Opening the editor moves the focus to it. If the focus were still on the grid, the keys
        // below would test something else.
        QVERIFY(editor && editor != grid);
        // Selects the old text first, so that typing replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Corumba"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt finishes a cell editor on Enter through a queued call, so the events must run before
        // the result can be read.
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex().column(), 2);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(w.form->model.index(0, 1).data().toString(), QStringLiteral("Corumba"));
        // Enter commits the cell to the record but does not post the record, so the query is still
        // in its edit state.
        QCOMPARE(w.cities->state(), db::Query::State::Edit);
        // The update object is declared after the window and is destroyed before it, so the query
        // must let go of it first.
        w.cities->setUpdateObject(nullptr);
    }

    // Esc works in two stages: the first press drops the cell's editor and its text, and only the
    // second, now received by the grid, reaches the exit button.
    void escInACellGivesUpTheCellOnly()
    {
        ConsultWindow w;
        db::UpdateSql inMemory;
        w.cities->setCachedUpdates(true);
        w.cities->setUpdateObject(&inMemory);
        widgets::QueryGrid* grid = w.form->grid1;
        grid->setFocus();
        grid->setCurrentIndex(w.form->model.index(0, 1));
        grid->edit(grid->currentIndex());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, QStringLiteral("Corumba"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(w.form->isVisible());
        QCOMPARE(w.form->exits, 0);
        QCOMPARE(w.form->model.index(0, 1).data().toString(), QStringLiteral("Campo Grande"));
        // Browse shows that the abandoned text never put the record into edit.
        QCOMPARE(w.cities->state(), db::Query::State::Browse);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(w.form->exits, 1);
        w.cities->setUpdateObject(nullptr);
    }

    // The controls listed handle keys in different ways, and none may keep Esc for itself.
    void escClosesThroughTheExitButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("line edit") << "Edit1";
        QTest::newRow("numeric edit") << "NumEdit1";
        QTest::newRow("multi-line box") << "Memo1";
        QTest::newRow("grid") << "Grid1";
    }
    void escClosesThroughTheExitButton()
    {
        QFETCH(QString, control);
        ConsultWindow w;
        auto* widget = w.form->findChild<QWidget*>(control);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        // The counter shows that the form closed through B_SairClick and was not merely hidden.
        QCOMPARE(w.form->exits, 1);
        QVERIFY(!w.form->isVisible());
        QCOMPARE(w.beeps, 0);
    }

    void locateEndsTheFieldsEditingFirst()
    {
        ConsultWindow w;
        QSignalSpy exited(w.form->numEdit1, &TNumEdit::Exit);
        w.form->numEdit1->setFocus();
        // A click() from code does not move the focus by itself, so the Exit signal and the empty
        // focus must come from the form's own handling of the button. This lets a field finish its
        // value before the search uses it.
        w.form->B_Localiza()->click();
        QCOMPARE(exited.count(), 1);
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    // The first click on a title sorts ascending, a second on the same title reverses the order,
    // and a click on another title starts ascending again.
    void titleClickSortsAndTurnsRound()
    {
        ConsultWindow w;
        w.clickTitle(1);
        QCOMPARE(w.column(1), (QStringList{"Araçatuba", "Barretos", "Campo Grande", "Dourados"}));
        QCOMPARE(w.cities->sql().last(), QStringLiteral("ORDER BY \"DESCRICAO\""));
        // The marker must survive the rewriting exactly once, or a later rewrite would not find
        // its place.
        QCOMPARE(w.cities->sql().count(TitleSortStatement::whereMarker), 1);
        QCOMPARE(w.form->grid1->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

        w.clickTitle(1);
        QCOMPARE(w.column(1), (QStringList{"Dourados", "Campo Grande", "Barretos", "Araçatuba"}));
        QCOMPARE(w.form->grid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        w.clickTitle(2);
        QCOMPARE(w.column(2), (QStringList{"MS", "MS", "SP", "SP"}));
        QVERIFY(w.failures.isEmpty());
        // No busy cursor may be left over once the sorting is done.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void failedReopenRestoresTheStatement()
    {
        ConsultWindow w;
        w.clickTitle(1);
        const QStringList before = w.cities->sql();
        // Removes the table behind the open query, so the next title click has a valid statement
        // that cannot be opened.
        QVERIFY(StandInDatabase::failureOf(w.data.erp.handle(), QStringLiteral("DROP TABLE CIDADE"))
                    .isEmpty());
        w.clickTitle(0);
        QCOMPARE(w.failures.size(), 1);
        QVERIFY2(w.failures[0].contains(QLatin1String("CIDADE"), Qt::CaseInsensitive),
                 qPrintable(w.failures[0]));
        // The statement goes back to the one sorted by DESCRICAO, the last that worked, and not to
        // the one the form started with.
        QCOMPARE(w.cities->sql(), before);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestBaseForms)
#include "test_base_forms.moc"
