// Outputs are written whole or not at all, never over something that is not a plain writable
// file, and leave nothing behind when they fail.

#include "platform/core/FileName.h"
#include "platform/core/OutputFile.h"
#include "platform/core/ProtectedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using core::OutputError;
using core::OutputFile;

// All tests share one temporary folder, which init empties before each of them, so fixed file
// names can be used again. Most tests end by asking parts() whether an output left its hidden file
// behind.
class TestOutputFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Replaces the whole content; the file is closed on return, so the next step sees the text on
    // disk.
    static void writeText(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // A file that cannot be opened gives a marker text, so a missing file never compares equal to
    // an empty one.
    static QByteArray readText(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // Hidden files of an output left in the folder.
    QStringList parts() const
    {
        // The names begin with a dot, and QDir lists such files only when Hidden is asked for.
        return QDir(m_dir.path())
            .entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
    }

private slots:
    void init()
    {
        // System is needed to list named pipes and broken links, which an ordinary listing passes
        // over.
        for (const QString& name : QDir(m_dir.path())
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot)) {
            const QString p = path(name);
            // A link to a folder is removed as a link; removeRecursively is kept for real folders,
            // so nothing behind a link is deleted.
            if (QFileInfo(p).isDir() && !QFileInfo(p).isSymLink())
                QDir(p).removeRecursively();
            else
                QFile::remove(p);
        }
    }

    void replacesOnlyWhenCommitted()
    {
        const QString target = path(QStringLiteral("report.json"));
        writeText(target, "old");
        ::chmod(QFile::encodeName(target).constData(), 0640);
        {
            OutputFile out(target);
            out.device().write("new");
            // finish completes the content but moves nothing: the target still reads "old" and the
            // new text sits in the one hidden file until commit.
            out.finish();
            QCOMPARE(readText(target), QByteArray("old"));
            QCOMPARE(parts().size(), 1);
            out.commit();
        }
        QCOMPARE(readText(target), QByteArray("new"));
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0640); // a replaced file keeps its permissions
        {
            // Destroyed without a commit: the target keeps its content and the hidden file goes
            // with the object.
            OutputFile dropped(target);
            dropped.device().write("never");
        }
        QCOMPARE(readText(target), QByteArray("new"));
        QVERIFY(parts().isEmpty());
    }

    void refusedTargetsStayAsTheyWere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "empty"
                                    << "No output file named";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
        QTest::newRow("missing folder") << "missing"
                                        << "No such file or directory";
        QTest::newRow("symbolic link") << "link"
                                       << "symbolic link";
        QTest::newRow("named pipe") << "fifo"
                                    << "not a regular file";
        QTest::newRow("device") << "device"
                                << "not a regular file";
        QTest::newRow("read-only file") << "readonly"
                                        << "read-only";
    }

    void refusedTargetsStayAsTheyWere()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString target = path(QStringLiteral("out.pdf"));
        const QString aim = path(QStringLiteral("aim.txt"));
        // The link in the "link" case points at this file; its text shows later that nothing was
        // written through the link.
        writeText(aim, "kept");
        if (kind == QLatin1String("empty"))
            target.clear();
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("out.pdf")));
        else if (kind == QLatin1String("missing"))
            target = path(QStringLiteral("no/such/folder/out.pdf"));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(aim, target));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            target = QStringLiteral("/dev/null");
        else if (kind == QLatin1String("readonly")) {
            // Written before the permissions are taken away, as it could not be opened for writing
            // afterwards.
            writeText(target, "kept");
            ::chmod(QFile::encodeName(target).constData(), 0444);
        }
        try {
            // The refusal comes from the constructor, before the caller can produce any content.
            OutputFile out(target);
            QFAIL("target accepted");
        } catch (const OutputError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // An empty name cannot be shown, so the message is searched for the target only when
            // there is one.
            if (!target.isEmpty())
                QVERIFY2(e.message().contains(target), qPrintable(e.message()));
        }
        QCOMPARE(readText(aim), QByteArray("kept"));
        if (kind == QLatin1String("readonly"))
            QCOMPARE(readText(target), QByteArray("kept"));
        QVERIFY(parts().isEmpty());
    }

    // A write that fails half-way (the disk full, a size limit) names the file and the cause,
    // and the previous file stays.
    void writeErrorKeepsThePreviousFile()
    {
        const QString target = path(QStringLiteral("big.pdf"));
        writeText(target, "previous");
        struct rlimit old
        {
        };
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // leaves the write to fail with "File too large", the error wanted here.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered; the hard one stays, so the old value can be set again
        // without special rights.
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QString failure;
        try {
            OutputFile out(target);
            // 100000 bytes against a limit of 4096. Buffering may delay the error until commit, so
            // both calls are inside the try.
            out.device().write(QByteArray(100000, 'x'));
            out.commit();
        } catch (const OutputError& e) {
            failure = e.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        // Limit and handler hold for the whole process, so both are back before the first check
        // that could leave the function.
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY2(failure.contains(target) && failure.contains(QStringLiteral("File too large")),
                 qPrintable(failure));
        QCOMPARE(readText(target), QByteArray("previous"));
        QVERIFY(parts().isEmpty());
    }

    // A run that was killed leaves its hidden file; the next output of the same target removes
    // it, but not the file of a run still writing, nor anything else.
    void staleFilesOfTheSameTargetGo()
    {
        // A child that ends at once supplies a process number that was real but is no longer in
        // use. _exit skips the destructors and exit handlers the child inherited, which belong to
        // the parent.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0); // now a process that no longer runs
        // The name of a hidden file holds the target's name, the number of the writing process and
        // a random part, here ".out.json.<number>-a1B2c3.part".
        const QString stale = path(QStringLiteral(".out.json.%1-a1B2c3.part").arg(child));
        // Same target, but with the number of this very process, which is plainly still running.
        const QString running = path(QStringLiteral(".out.json.%1-d4E5f6.part").arg(::getpid()));
        const QString otherTarget = path(QStringLiteral(".other.json.%1-g7H8i9.part").arg(child));
        const QString notes = path(QStringLiteral(".out.json.notes"));
        for (const QString& f : {stale, running, otherTarget, notes})
            writeText(f, "x");
        {
            OutputFile out(path(QStringLiteral("out.json")));
            // The clean-up is already done when the constructor returns; no commit is needed for
            // it.
            QVERIFY(!QFile::exists(stale));
        }
        QVERIFY(QFile::exists(running));
        QVERIFY(QFile::exists(otherTarget));
        QVERIFY(QFile::exists(notes));
    }

    void sameFileWhateverTheSpelling()
    {
        const QString db = path(QStringLiteral("erp.sqlite"));
        writeText(db, "db");
        // The folder has to exist, or the system could not follow "sub/.." in the paths below.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(db, path(QStringLiteral("alias.sqlite"))));
        QVERIFY(OutputFile::sameFile(db, path(QStringLiteral("sub/../erp.sqlite"))));
        QVERIFY(OutputFile::sameFile(db, path(QStringLiteral("alias.sqlite"))));
        // Neither spelling exists as a file yet; they must still count as one, so that two outputs
        // of a run cannot take the same new name.
        QVERIFY(OutputFile::sameFile(path(QStringLiteral("new.pdf")),
                                     path(QStringLiteral("sub/../new.pdf"))));
        QVERIFY(!OutputFile::sameFile(db, path(QStringLiteral("new.pdf"))));
        QVERIFY(
            !OutputFile::sameFile(path(QStringLiteral("a.pdf")), path(QStringLiteral("b.pdf"))));
    }

    // The outputs of one piece of work are committed all or none: a target that became
    // read-only during the run stops every output before any moves.
    void aTargetThatChangedStopsEveryOutput()
    {
        const QString pdf = path(QStringLiteral("r.pdf"));
        const QString json = path(QStringLiteral("r.json"));
        writeText(json, "old json");
        QString failure;
        {
            // The first output is fine in itself, so its missing file at the end shows that all
            // targets are checked before the first move.
            OutputFile a(pdf);
            OutputFile b(json);
            a.device().write("new pdf");
            b.device().write("new json");
            ::chmod(QFile::encodeName(json).constData(), 0444);
            // Both constructors accepted their targets while these were still writable, so the
            // refusal has to come from a fresh check in commitAll.
            try {
                OutputFile::commitAll({&a, &b});
            } catch (const OutputError& e) {
                failure = e.message();
            }
        }
        QVERIFY2(failure.contains(json) && failure.contains(QLatin1String("read-only")),
                 qPrintable(failure));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(readText(json), QByteArray("old json"));
        // Both outputs have gone out of scope, and with them their hidden files.
        QVERIFY(parts().isEmpty());
    }

    // A rename that fails half-way puts back what the renames before it replaced.
    void aFailedRenamePutsBackWhatMoved()
    {
        const QString first = path(QStringLiteral("first.pdf"));
        const QString second = path(QStringLiteral("second.json"));
        writeText(first, "old first");
        writeText(second, "old second");
        QString failure;
        {
            // Outputs are moved in the order of the list: this one has replaced its target by the
            // time the second rename fails.
            OutputFile a(first);
            OutputFile b(second);
            a.device().write("new first");
            // A folder in place of the second content: it can be synced, but not renamed over
            // a file.
            const QString part = b.partFileName();
            QVERIFY(QFile::remove(part));
            QVERIFY(QDir().mkdir(part));
            try {
                OutputFile::commitAll({&a, &b});
            } catch (const OutputError& e) {
                failure = e.message();
            }
            QDir(part).removeRecursively();
        }
        // The system's text for renaming a folder over a file, which proves that the failure came
        // from the rename and not from an earlier check.
        QVERIFY2(failure.contains(second) && failure.contains(QLatin1String("Not a directory")),
                 qPrintable(failure));
        QCOMPARE(readText(first), QByteArray("old first"));
        QCOMPARE(readText(second), QByteArray("old second"));
        QVERIFY(parts().isEmpty());
        // parts() looks only for ".part" names, so the ".keep" files are searched for separately:
        // none may stay after the old content is back.
        QVERIFY(QDir(m_dir.path())
                    .entryList({QStringLiteral(".*.keep")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    // Files in use (a database and those beside it) are refused however they are spelled,
    // and only while they are in use.
    void protectedFilesAreRefusedWhileInUse()
    {
        const QString db = path(QStringLiteral("erp.sqlite"));
        writeText(db, "db");
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        // The log does not exist on disk, yet its name is protected too. The returned id is what
        // later lifts the protection of both files.
        const auto id = core::ProtectedFiles::add(
            {{db, QStringLiteral("the open database")},
             {db + QStringLiteral("-wal"), QStringLiteral("the write-ahead log")}});
        for (const QString& target : {path(QStringLiteral("sub/../erp.sqlite")),
                                      path(QStringLiteral("sub/../erp.sqlite-wal"))}) {
            try {
                OutputFile out(target);
                QFAIL(qPrintable(target + QStringLiteral(" accepted")));
            } catch (const OutputError& e) {
                QVERIFY2(e.message().contains(QLatin1String("which is in use")),
                         qPrintable(e.message()));
            }
        }
        core::ProtectedFiles::remove(id);
        // The same name that was refused above; a constructor that still threw would fail the
        // test.
        OutputFile out(path(QStringLiteral("erp.sqlite-wal")));
    }

    void fileNamesKeepTheirBytes_data()
    {
        // Valid UTF-8 is decoded as usual; each byte that is not part of it becomes the single
        // unit 0xDC00 plus the byte, so 0xE9 turns into 0xDCE9 and can be turned back.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("out.json") << QStringLiteral("out.json");
        QTest::newRow("UTF-8") << QByteArray("r\xc3\xa9sum\xc3\xa9.json")
                               << QStringLiteral("résumé.json");
        QTest::newRow("four-byte UTF-8")
            << QByteArray("\xf0\x9f\x90\x82.pdf") << QStringLiteral("🐂.pdf");
        QTest::newRow("Latin-1 bytes")
            << QByteArray("r\xe9sum\xe9.json")
            << QStringLiteral("r") + QChar(0xDCE9) + QStringLiteral("sum") + QChar(0xDCE9) +
                   QStringLiteral(".json");
        // 0xC3 opens a two-byte sequence that never ends, so it is kept as a byte of its own.
        QTest::newRow("cut sequence") << QByteArray("a\xc3") << QStringLiteral("a") + QChar(0xDCC3);
        // Decoded loosely, these two bytes would give "/", a path separator that is not in the
        // name; they are kept as two single bytes instead.
        QTest::newRow("overlong slash")
            << QByteArray("\xc0\xaf") << QString(QChar(0xDCC0)) + QChar(0xDCAF);
        // Taken as UTF-8 these bytes would give 0xDCE9, the unit that already stands for the
        // single byte 0xE9. Keeping them as three units leaves the way back unambiguous.
        QTest::newRow("encoded surrogate")
            << QByteArray("\xed\xb3\xa9") << QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCA9);
    }

    void fileNamesKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Both directions are checked, since a name read from the system must lead back to the
        // same file.
        QCOMPARE(core::fileNameFromNative(bytes), text);
        QCOMPARE(core::fileNameToNative(text), bytes);
    }

    // An output whose name is not UTF-8 is written under exactly that name.
    void nonUtf8TargetIsWrittenByteForByte()
    {
        // Put together as bytes, because encoding a QString with é would give the two-byte form
        // and so another file.
        const QByteArray name = QFile::encodeName(m_dir.path()) + "/r\xe9sum\xe9.json";
        {
            OutputFile out(core::fileNameFromNative(name));
            out.device().write("{}");
            out.commit();
        }
        // Asks the system with the raw bytes, past any conversion of Qt's; the file is then
        // removed the same way.
        QCOMPARE(::access(name.constData(), F_OK), 0);
        ::unlink(name.constData());
    }

    // A database engine writes the content by name.
    void contentWrittenByName()
    {
        const QString target = path(QStringLiteral("erp.sqlite"));
        OutputFile out(target);
        // The hidden file's name is known as soon as the output exists, so other code can open it
        // by name and never touch device().
        const QString part = out.partFileName();
        writeText(part, "database");
        // Moves whatever the hidden file holds at this moment, so the writer has to be done with
        // it, as writeText is.
        out.commit();
        QCOMPARE(readText(target), QByteArray("database"));
        // The output object is still alive here: it is the commit, not the destructor, that leaves
        // no hidden file.
        QVERIFY(parts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "test_output_file.moc"
