// Workbooks written from queries, read back with a spreadsheet reader: the cells keep their
// types, numbers are stored as their format shows them, columns are headed by their captions,
// a second save writes the same workbook, and a failure leaves no damaged file.

#include "../platform/db/SqliteFixture.h"
#include "forms/WorkbookExport.h"
#include "platform/core/OutputFile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <sys/stat.h>

// Runs WorkbookExport::write against a small SQLite table and checks the resulting .xlsx files
// with tools outside the application. Qt Test calls init and cleanup around each test function and
// data row, so a test starts with a fresh database and folder, shared through the two members.
// Tests open their data through query, write into the fixture's folder, then look at the result in
// two ways: readBack gives the cells as openpyxl understands them, entry gives the raw XML of one
// part of the archive.
class TestWorkbookExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<SqliteFixture> f;
    // Works on the handle inside the fixture, so it must go before the fixture does; cleanup keeps
    // that order.
    std::unique_ptr<db::Database> d;

    // Returns a query that is already open. The database name must be the one init gives to the
    // Database object, so this works only after init has run.
    std::unique_ptr<db::Query> query(const char* sql)
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(QString::fromUtf8(sql));
        q->open();
        return q;
    }

    // Every sheet as {name: [[cell, ...], ...]}, cells typed as the reader sees them, dates as
    // "date:ISO|format".
    static QJsonObject readBack(const QString& path)
    {
        // Prints one JSON object. Numbers become {"n": value, "f": format} so a test can check
        // both; bool is excluded because Python counts it as an int. An empty cell is None in
        // Python and arrives as JSON null.
        const char* script = R"py(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {}
for ws in wb.worksheets:
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if isinstance(v, datetime.datetime):
                v = "date:" + v.isoformat() + "|" + c.number_format
            elif isinstance(v, (int, float)) and not isinstance(v, bool):
                v = {"n": v, "f": c.number_format}
            cells.append(v)
        rows.append(cells)
    out[ws.title] = rows
print(json.dumps(out))
)py";
        // If Python fails or the file cannot be read, the output is not valid JSON and the result
        // is an empty object, so callers see the failure as missing sheets or rows.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromUtf8(script), path});
        p.waitForFinished(60000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    // Extracts one part of the archive to standard output. A part that does not exist gives an
    // empty array, which a test below uses to show that there is no second sheet.
    static QByteArray entry(const QString& xlsx, const char* name)
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QString::fromLatin1(name)});
        p.waitForFinished(60000);
        return p.readAllStandardOutput();
    }

private slots:
    // A skip in initTestCase skips the whole class. The existence test comes first, so the import
    // is tried only where the interpreter is present.
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")) ||
            QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) != 0)
            QSKIP("python3-openpyxl is not installed");
    }

    void init()
    {
        f = std::make_unique<SqliteFixture>();
        // The rows cover a date alone, a date with a time, a negative value, and a NULL in the
        // text, date and number columns.
        f->exec("CREATE TABLE T (CODIGO REAL, NOME TEXT, DATA DATE, VALOR REAL);"
                "INSERT INTO T VALUES (1, 'Boi Gordo', '2026-03-05', 1234.5);"
                "INSERT INTO T VALUES (2, NULL, '2026-03-06 18:30:00', -0.125);"
                "INSERT INTO T VALUES (3, 'Vaca', NULL, NULL);");
        d = std::make_unique<db::Database>();
        d->setDatabaseName(QStringLiteral("Data_Base"));
        d->adoptHandle(&f->handle);
    }

    void cleanup()
    {
        // The Database object was given the address of the fixture's handle, so it is released
        // while that handle still exists.
        d.reset();
        f.reset();
    }

    void cellsKeepTheirTypes()
    {
        const auto q = query("SELECT CODIGO, NOME, DATA, VALOR FROM T ORDER BY CODIGO");
        const QString path = f->dir.filePath(QStringLiteral("t.xlsx"));
        // The third member of the sheet maps a field name to its number format; only VALOR has one
        // here, so the date formats checked below come from the export itself.
        WorkbookExport::write(path, {{QStringLiteral("Relatório"),
                                      q.get(),
                                      {{QStringLiteral("VALOR"), QStringLiteral("#,##0.00")}},
                                      {}}});
        const QJsonArray rows = readBack(path).value(QStringLiteral("Relatório")).toArray();
        // One heading row and three records.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toArray(), (QJsonArray{"CODIGO", "NOME", "DATA", "VALOR"}));
        const QJsonArray first = rows[1].toArray();
        QCOMPARE(first[0].toObject().value("n").toDouble(), 1.0);
        QCOMPARE(first[1].toString(), QStringLiteral("Boi Gordo"));
        QCOMPARE(first[2].toString(), QStringLiteral("date:2026-03-05T00:00:00|dd/mm/yyyy"));
        QCOMPARE(first[3].toObject().value("n").toDouble(), 1234.5);
        QCOMPARE(first[3].toObject().value("f").toString(), QStringLiteral("#,##0.00"));
        const QJsonArray second = rows[2].toArray();
        QVERIFY(second[1].isNull());
        // The time part selects the longer format: the first record, without one, shows dd/mm/yyyy
        // only.
        QCOMPARE(second[2].toString(),
                 QStringLiteral("date:2026-03-06T18:30:00|dd/mm/yyyy hh:mm:ss"));
        // Stored as its format shows it: -0.125 to two decimals, the half away from zero.
        QVERIFY(second[3].toObject().value("n").toDouble() == -0.13);
        const QJsonArray third = rows[3].toArray();
        QVERIFY(third[2].isNull());
        // VALOR is the last column, so its NULL may read back as a null cell or as a row that ends
        // earlier; both count as empty.
        QVERIFY(third.size() < 4 || third[3].isNull());
    }

    // A computed figure carries binary noise past the decimals its format shows; the cell
    // stores it rounded as the report prints it (halves away from zero, on the decimal value),
    // written as the shortest text that reads back as that number. Without a format a number
    // is stored as it is.
    void numbersStoredAsTheirFormatShows_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("2 decimals") << "627505.0000000002"
                                    << "#,##0.00"
                                    << "627505" << 627505.0;
        QTest::newRow("2 decimals of a sum") << "0.30000000000000004"
                                             << "#,##0.00;-#,##0.00"
                                             << "0.3" << 0.3;
        QTest::newRow("0 decimals") << "41.50000000000001"
                                    << "#,##0;-#,##0"
                                    << "42" << 42.0;
        QTest::newRow("3 decimals") << "33.3335"
                                    << "#,##0.000;-#,##0.000"
                                    << "33.334" << 33.334;
        // In binary, -2.675 lies slightly nearer to zero than the half, so rounding the binary
        // value would give -2.67; rounding the decimal value gives -2.68.
        QTest::newRow("negative half") << "-2.675"
                                       << "#,##0.00;-#,##0.00"
                                       << "-2.68" << -2.68;
        QTest::newRow("huge value") << "123456789012345.67"
                                    << "#,##0"
                                    << "123456789012346" << 123456789012346.0;
        // A percentage format shows the value times 100, so one decimal shown means three stored:
        // 0.12345 shows as 12.3% and is kept as 0.123.
        QTest::newRow("percentage") << "0.12345"
                                    << "0.0%"
                                    << "0.123" << 0.123;
        QTest::newRow("no format") << "1.23456789"
                                   << ""
                                   << "1.23456789" << 1.23456789;
    }

    void numbersStoredAsTheirFormatShows()
    {
        QFETCH(QString, value);
        QFETCH(QString, format);
        QFETCH(QString, stored);
        QFETCH(double, read);
        // The value goes into the statement as text, so SQLite does the conversion to REAL. Table
        // N can be created anew for each data row because init has made a new database.
        f->exec(QStringLiteral("CREATE TABLE N (VALOR REAL); INSERT INTO N VALUES (%1)")
                    .arg(value)
                    .toUtf8()
                    .constData());
        const auto q = query("SELECT VALOR FROM N");
        const QString path = f->dir.filePath(QStringLiteral("n.xlsx"));
        QHash<QString, QString> formats;
        // An empty format in the data means that the field has no entry at all, not an entry with
        // an empty text.
        if (!format.isEmpty())
            formats.insert(QStringLiteral("VALOR"), format);
        WorkbookExport::write(path, {{QStringLiteral("N"), q.get(), formats, {}}});

        const QString sheet = QString::fromUtf8(entry(path, "xl/worksheets/sheet1.xml"));
        // A2 is the first record, below the heading in A1. The pattern captures the number's text
        // exactly as stored, which the reader's parsed value could not show.
        const QRegularExpressionMatch cell =
            QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]*><v>([^<]*)</v>")).match(sheet);
        QVERIFY2(cell.hasMatch(), qPrintable(sheet));
        QCOMPARE(cell.captured(1), stored);
        const QJsonObject number =
            readBack(path).value(QStringLiteral("N")).toArray()[1].toArray()[0].toObject();
        // Compared with == because QCOMPARE accepts doubles that differ very slightly, which would
        // let through the binary noise this test looks for.
        QVERIFY2(
            number.value(QStringLiteral("n")).toDouble() == read,
            qPrintable(QString::number(number.value(QStringLiteral("n")).toDouble(), 'g', 17)));
        if (!format.isEmpty())
            QCOMPARE(number.value(QStringLiteral("f")).toString(), format);
    }

    // Columns are headed by the captions the report prints; a field without one keeps its name.
    void headingsAreCaptions()
    {
        const auto q = query("SELECT CODIGO, NOME, DATA, VALOR FROM T ORDER BY CODIGO");
        const QString path = f->dir.filePath(QStringLiteral("captions.xlsx"));
        // Built as a named object so that the captions can be set by member name. Their keys are
        // field names; CODIGO and DATA are left out to exercise the fallback.
        WorkbookExport::Sheet sheet{QStringLiteral("Relatório"), q.get(), {}, {}};
        sheet.captions = {{QStringLiteral("NOME"), QStringLiteral("Fornecedor")},
                          {QStringLiteral("VALOR"), QStringLiteral("Valor Compra")}};
        WorkbookExport::write(path, {sheet});
        const QJsonArray rows = readBack(path).value(QStringLiteral("Relatório")).toArray();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toArray(), (QJsonArray{"CODIGO", "Fornecedor", "DATA", "Valor Compra"}));
    }

    void emptyQueryGivesTheHeaderOnly()
    {
        // The condition is false for any record, so the columns can be known only from the query
        // itself.
        const auto q = query("SELECT CODIGO, NOME FROM T WHERE 0");
        const QString path = f->dir.filePath(QStringLiteral("empty.xlsx"));
        WorkbookExport::write(path, {{QStringLiteral("Vazio"), q.get(), {}, {}}});
        QCOMPARE(readBack(path).value(QStringLiteral("Vazio")).toArray(),
                 (QJsonArray{QJsonArray{"CODIGO", "NOME"}}));
    }

    void sectionsGoToSheetsOfTheirOwn()
    {
        const auto a = query("SELECT CODIGO FROM T WHERE CODIGO < 3");
        const auto b = query("SELECT NOME FROM T WHERE NOME IS NOT NULL");
        const QString path = f->dir.filePath(QStringLiteral("two.xlsx"));
        WorkbookExport::write(path, {{QStringLiteral("Abate"), a.get(), {}, {}},
                                     {QStringLiteral("Compras"), b.get(), {}, {}}});
        const QJsonObject book = readBack(path);
        // QJsonObject returns its keys sorted, so the expected names are listed alphabetically.
        QCOMPARE(book.keys(), (QStringList{"Abate", "Compras"}));
        // Two records in each query plus the heading: codes 1 and 2 here, the two names that are
        // not NULL below.
        QCOMPARE(book.value("Abate").toArray().size(), 3);
        QCOMPARE(book.value("Compras").toArray().size(), 3);
    }

    void aSecondSaveWritesTheSameWorkbook()
    {
        const auto q = query("SELECT * FROM T");
        const QString first = f->dir.filePath(QStringLiteral("1.xlsx"));
        const QString second = f->dir.filePath(QStringLiteral("2.xlsx"));
        WorkbookExport::write(first, {{QStringLiteral("Relatório"), q.get(), {}, {}}});
        // The same open query is passed again after the first save has read it, so the export must
        // start from the first record whatever position the query was left in.
        WorkbookExport::write(second, {{QStringLiteral("Relatório"), q.get(), {}, {}}});
        // Chosen parts are compared rather than whole files, since an .xlsx archive can also carry
        // times of creation that differ between saves.
        for (const char* part : {"xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
            const QByteArray one = entry(first, part);
            // Without this check, two failed extractions would compare as equal.
            QVERIFY2(!one.isEmpty(), part);
            QCOMPARE(entry(second, part), one);
        }
        QVERIFY(entry(second, "xl/worksheets/sheet2.xml").isEmpty());
    }

    void aFailureLeavesThePreviousFile()
    {
        const auto q = query("SELECT * FROM T");
        const QString path = f->dir.filePath(QStringLiteral("kept.xlsx"));
        {
            // The inner block closes the file at its end, so the old content is on disk before the
            // file is made read-only.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous");
        }
        ::chmod(QFile::encodeName(path).constData(), 0444);
        // On POSIX, renaming a new file over this one needs permission on the folder only, so the
        // expected refusal depends on the target's own mode being respected.
        QVERIFY_THROWS_EXCEPTION(
            core::OutputError,
            WorkbookExport::write(path, {{QStringLiteral("R"), q.get(), {}, {}}}));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous"));
        // The folder "no" was never created, so this covers a target that cannot be created, next
        // to one that cannot be replaced.
        QVERIFY_THROWS_EXCEPTION(
            core::OutputError, WorkbookExport::write(f->dir.filePath(QStringLiteral("no/dir.xlsx")),
                                                     {{QStringLiteral("R"), q.get(), {}, {}}}));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestWorkbookExport)
#include "test_workbook_export.moc"
