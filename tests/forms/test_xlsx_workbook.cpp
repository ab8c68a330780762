// The workbook owner names the file the user asked for in every failure, with libxlsxwriter's
// reason, and frees a workbook that an export abandons.

#include "forms/XlsxWorkbook.h"
#include "platform/core/OutputFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestXlsxWorkbook : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void checkNamesTargetAndReason_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no error") << int(LXW_NO_ERROR) << QString();
        QTest::newRow("file creation")
            << int(LXW_ERROR_CREATING_XLSX_FILE)
            << QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
        QTest::newRow("row out of range")
            << int(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            << QString::fromUtf8(lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    }

    void checkNamesTargetAndReason()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        const XlsxWorkbook book(m_dir.filePath(QStringLiteral(".t.part")),
                                QStringLiteral("Relatório.xlsx"));
        try {
            book.check(lxw_error(error));
            QVERIFY(reason.isEmpty());
        } catch (const core::OutputError& e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot write Relatório.xlsx: ") + reason);
        }
    }

    // libxlsxwriter only touches the disk on close: a part file in a folder that is gone fails
    // there, and the message names the target, not the hidden part file.
    void closeReportsTheWriteFailure()
    {
        const QString target = m_dir.filePath(QStringLiteral("gone/out.xlsx"));
        XlsxWorkbook book(m_dir.filePath(QStringLiteral("gone/.out.xlsx.part")), target);
        workbook_add_worksheet(book.get(), nullptr);
        try {
            book.close();
            QFAIL("a workbook was written into a missing folder");
        } catch (const core::OutputError& e) {
            QCOMPARE(
                e.message(),
                QStringLiteral("Cannot write %1: %2")
                    .arg(target, QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE))));
        }
        QVERIFY(!book.get());
    }

    void closeWritesThePartFile()
    {
        const QString part = m_dir.filePath(QStringLiteral(".ok.part"));
        XlsxWorkbook book(part, m_dir.filePath(QStringLiteral("ok.xlsx")));
        workbook_add_worksheet(book.get(), nullptr);
        book.close();
        QVERIFY(QFileInfo(part).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "test_xlsx_workbook.moc"
