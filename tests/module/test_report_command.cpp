/*
 * Runs the erp-host program as a separate process and judges it from outside: by exit code, by the
 * text it prints, and by the JSON and PDF files it leaves. A demo database is made once, before
 * the tests, and all of them read it, so none may change it. Most tests go through one helper that
 * starts the program, waits and hands back code and output; those needing raw bytes, a file size
 * limit or several runs at once start the process themselves. PDFs are checked by turning them
 * into text with pdftotext, and their figures against the JSON of the same run. Exit code 1 is
 * expected for a file that is no ERP database, 2 for usage errors, 3 for a report the module
 * refuses and 5 for an output that can't be written.
 */
#include "platform/format/FormatSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// The report run without a screen, as the ERP's host runs it: erp-host loads
// the module, hands over the connection and calls the export.
class TestReportCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the demo database made by initTestCase. It lies in dir, so it goes away with the
    // temporary directory.
    QString db;

    // Waits for the run and returns its exit code, or one of two negative codes the program can't
    // return itself: -1 when it didn't start or didn't finish in time, -2 when it crashed. On -1,
    // err and out are left as they were.
    int host(const QStringList& args, QString* err = nullptr, QString* out = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Settings are looked for in the temporary directory, so the user's own neither influence
        // a run nor are changed by it.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // Lets Qt run its graphical parts on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ERP_HOST_PATH), args);
        // Five minutes. This is also false when the program could not be started at all.
        if (!p.waitForFinished(300000))
            return -1;
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        // After a crash QProcess's exit code means nothing, so it is not passed on.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // The lone "-" sends the text to standard output, and -layout keeps the words of a line
    // together as on the page. If the tool fails the result is empty, so a test looking for a text
    // fails instead of passing; callers first check that the tool is installed.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A missing file, or one that isn't a JSON object, gives an empty object, so the checks for
    // keys and rows that follow fail.
    QJsonObject json(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

private slots:
    void initTestCase()
    {
        db = dir.filePath(QStringLiteral("erp.sqlite"));
        // The tests count on the demo data covering January to March 2026 and having nothing in
        // January 2031. A failure here stops the whole class, since Qt Test runs no test after a
        // failed initTestCase.
        QCOMPARE(host({"init-db", db, "--demo", "--lines", "3000"}), 0);
    }

    void bothStylesWriteTheirDatasets()
    {
        const QString s = dir.filePath(QStringLiteral("s.json"));
        const QString a = dir.filePath(QStringLiteral("a.json"));
        QString err;
        QCOMPARE(host({"report", db, "--style", "sintetico", "--from", "01/01/2026", "--to",
                       "31/03/2026", "--json", s},
                      &err),
                 0);
        const QJsonObject sintetico = json(s);
        // The count together with the five names below means these datasets and no others.
        QCOMPARE(sintetico.keys().size(), 5);
        for (const char* key : {"Q_Relatorio", "Q_Abate", "Q_Compras", "Q_ValorPorPrazo",
                                "Q_ResumoPorPrazoPagamento"})
            QVERIFY2(sintetico.contains(QLatin1String(key)), key);
        QCOMPARE(
            sintetico.value("Q_Relatorio").toArray().at(0).toObject().value("P_PERIODO").toString(),
            QStringLiteral("01/01/2026 a 31/03/2026"));
        // The five default ranges were stored and used.
        QCOMPARE(sintetico.value("Q_ResumoPorPrazoPagamento")
                     .toArray()
                     .first()
                     .toObject()
                     .value("DESCRICAO")
                     .toString(),
                 QStringLiteral("À Vista"));

        // The second style is run with a state filter, which every row of its dataset must then
        // obey.
        QCOMPARE(host({"report", db, "--style", "analitico", "--from", "01/01/2026", "--to",
                       "31/03/2026", "--uf", "MS", "--json", a}),
                 0);
        const QJsonArray rows = json(a).value("Q_Analitico").toArray();
        // Without this, an empty dataset would pass the loop below unseen.
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue& r : rows)
            QCOMPARE(r.toObject().value("UF_FORNECEDOR").toString(), QStringLiteral("MS"));
    }

    void bothStylesWriteTheirPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString jsonPath = dir.filePath(QStringLiteral("p.json"));
        const QString sintetico = dir.filePath(QStringLiteral("sintetico.pdf"));
        const QString analitico = dir.filePath(QStringLiteral("analitico.pdf"));
        // One run writes both files, so the JSON gives exactly the figures the PDF was made from.
        QCOMPARE(host({"report", db, "--style", "sintetico", "--from", "01/01/2026", "--to",
                       "31/03/2026", "--json", jsonPath, "--pdf", sintetico}),
                 0);
        QCOMPARE(host({"report", db, "--style", "analitico", "--from", "01/01/2026", "--to",
                       "31/03/2026", "--pdf", analitico}),
                 0);

        // The figures of the PDF are those of the datasets, written the module's way.
        const QJsonObject data = json(jsonPath);
        // Adds up the purchase values of the dataset; the formatted sum has to appear in the PDF
        // as its total.
        double compras = 0;
        for (const QJsonValue& r : data.value("Q_Compras").toArray())
            compras += r.toObject().value("VALOR_NOTA").toDouble();
        const QString text = pdfText(sintetico);
        for (const char* expected :
             {"Reporting Matéria-Prima", "Abate", "Compras", "Resumo por Prazo de Pagamento",
              "ABT010", "Período:", "01/01/2026 a 31/03/2026"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Uses the module's own formatter, so separators and decimals are those the report prints.
        // On failure only the first 400 characters of the page text are shown.
        QVERIFY2(text.contains(format::FormatSettings().formatMask(compras, "#,0.00;-#,0.00")),
                 qPrintable(text.left(400)));

        const QString lines = pdfText(analitico);
        // Section titles in their order, and the filter lines of the run.
        qsizetype at = 0;
        for (const char* section : {"FÊMEAS ABATIDAS", "MACHOS ABATIDOS", "COMPRAS"}) {
            // Each search starts where the last title was found, so a title standing only before
            // its predecessor isn't found. At -1 the check below ends the test before the value is
            // used as a start again.
            at = lines.indexOf(QString::fromUtf8(section), at);
            QVERIFY2(at >= 0, section);
        }
        for (const char* expected :
             {"Relatório Analítico (Abate / Matéria Prima)", "(01) - ", "<Todos>", "<Todas>"})
            QVERIFY2(lines.contains(QString::fromUtf8(expected)), expected);
    }

    // A run in the session's language writes its report in that language; the data and the
    // figures stay as they are.
    void theReportFollowsTheLanguage_data()
    {
        // Kept as text because it goes onto the command line as it is: 2 is Spanish and 3 English.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("sintetico");
        QTest::addColumn<QStringList>("analitico");
        QTest::newRow("Spanish") << "2"
                                 << QStringList{"Faena", "Resumen por Plazo de Pago", "Período:"}
                                 << QStringList{"HEMBRAS FAENADAS", "Proveedor"};
        QTest::newRow("English") << "3"
                                 << QStringList{"Slaughter", "Summary by Payment Term",
                                                "Period:", "01/01/2026 to 31/03/2026"}
                                 << QStringList{"FEMALES SLAUGHTERED", "Supplier"};
    }
    void theReportFollowsTheLanguage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QFETCH(QString, language);
        QFETCH(QStringList, sintetico);
        QFETCH(QStringList, analitico);
        // Pairs each style with the words its report must contain, so one body tests both.
        for (const auto& [style, expected] :
             {std::pair{QStringLiteral("sintetico"), sintetico}, {"analitico", analitico}}) {
            // Style and language make the name, as in sintetico2.pdf, so no run writes over
            // another's file.
            const QString pdf = dir.filePath(style + language + QStringLiteral(".pdf"));
            QCOMPARE(host({"report", db, "--style", style, "--from", "01/01/2026", "--to",
                           "31/03/2026", "--pdf", pdf, "--language", language}),
                     0);
            const QString text = pdfText(pdf);
            for (const QString& e : expected)
                QVERIFY2(text.contains(e), qPrintable(style + QStringLiteral(": ") + e));
            // The Portuguese heading must be gone, not merely joined by the translation. The match
            // is case-sensitive and covers the whole text, so demo data containing "Abate" would
            // fail it too.
            QVERIFY2(!text.contains(QStringLiteral("Abate")), qPrintable(style));
        }
    }

    void refusalsFailWithTheirMessage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // A valid period after the demo data, so that only the lack of rows can refuse the run.
        QTest::newRow("no data") << QStringList{"--style",    "sintetico", "--from",
                                                "01/01/2031", "--to",      "31/01/2031"}
                                 << "Não Existem Dados para o Período Informado!";
        // The dates are a single day apart, the smallest inversion there is.
        QTest::newRow("inverted") << QStringList{"--style",    "analitico", "--from",
                                                 "02/01/2026", "--to",      "01/01/2026"}
                                  << "Data Inicial não pode ser maior que a Data Final!";
        // The start date is left out altogether and is expected to reach the module as an empty
        // one, not to end as a usage error.
        QTest::newRow("empty date") << QStringList{"--style", "sintetico", "--to", "01/01/2026"}
                                    << "Data Inicial ou Data Final Inválida!";
    }

    void refusalsFailWithTheirMessage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString out = dir.filePath(QStringLiteral("refused.json"));
        QString err;
        // An output is always named, because a run without one ends as a usage error with code 2
        // before the report is asked for.
        QCOMPARE(host(QStringList{"report", db} + args + QStringList{"--json", out}, &err), 3);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(!QFile::exists(out)); // nothing half written
    }

    // Usage errors name the option at fault and change nothing.
    void badArgumentsNameTheOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // A valid period shared by the rows, so the dates are never what is wrong.
        const QStringList period{"--from", "01/01/2026", "--to", "31/01/2026"};
        // Like several rows below, this one names no output either. The fault in the option must
        // be reported ahead of "the run would write nothing". Style names are case-sensitive.
        QTest::newRow("style") << QStringList{"--style", "Sintetico"} + period
                               << "--style takes sintetico or analitico, not \"Sintetico\"";
        QTest::newRow("company") << QStringList{"--style", "sintetico", "--company", "abc"} + period
                                 << "--company takes a code";
        // 1e300 is a valid number but far beyond any code, so checking that the text parses is not
        // enough.
        QTest::newRow("huge code")
            << QStringList{"--style", "analitico", "--product", "1e300"} + period
            << "--product takes a code";
        QTest::newRow("negative code")
            << QStringList{"--style", "analitico", "--city", "-3"} + period
            << "--city takes a code";
        QTest::newRow("no output")
            << QStringList{"--style", "sintetico"} + period << "the run would write nothing";
        // An empty name counts as a mistake in --pdf, not as if the option had been left out,
        // which would give the message of the row above.
        QTest::newRow("empty pdf name") << QStringList{"--style", "sintetico", "--pdf", ""} + period
                                        << "--pdf takes a file name";
        QTest::newRow("language")
            << QStringList{"--style", "sintetico", "--pdf", "x.pdf", "--language", "en"} + period
            << "--language takes a whole number (1 Portuguese, 2 Spanish, 3 English), not \"en\"";
        // "--from" follows directly and must not be swallowed as the style's value; the message
        // names it, so the user sees where the gap is.
        QTest::newRow("option without its value")
            << QStringList{"--style"} + period + QStringList{"--json", "x.json"}
            << "--style is missing its value (\"--from\" is the next option)";
    }

    void badArgumentsNameTheOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QString err;
        // Code 2 tells a mistake in the command line from a report the module refused, which gives
        // 3. The usage text must follow the specific message.
        QCOMPARE(host(QStringList{"report", db} + args, &err), 2);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(err.contains("Usage: erp-host report"), qPrintable(err));
    }

    void aRunSaysWhatItWrote()
    {
        const QString pdf = dir.filePath(QStringLiteral("said.pdf"));
        const QString json = dir.filePath(QStringLiteral("said.json"));
        QString out;
        // The messages about written files go to standard output, so errors are not collected
        // here.
        QCOMPARE(host({"report", db, "--style", "sintetico", "--from", "01/01/2026", "--to",
                       "31/01/2026", "--json", json, "--pdf", pdf},
                      nullptr, &out),
                 0);
        // Compared only as far as the part that depends on the data.
        QVERIFY2(out.contains(QStringLiteral("wrote %1 (the report's datasets, ").arg(json)),
                 qPrintable(out));
        // A single page must be written in the singular; one month in this style is expected to
        // fit on one.
        QVERIFY2(out.contains(QStringLiteral("wrote %1 (1 page)").arg(pdf)), qPrintable(out));
    }

    // An output never replaces the database being read, whatever its spelling, nor the other
    // output of the same run.
    void outputsThatWouldDestroyDataAreRefused_data()
    {
        // DB, DB_OTHER, LINK_TO_WAL and SAME are placeholders which the test replaces by real
        // paths; what follows DB or DB_OTHER is kept as a suffix.
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("message");
        QTest::newRow("pdf over the database")
            << QStringList{"--pdf", "DB"} << "it is the open database";
        QTest::newRow("json over the database, spelt otherwise")
            << QStringList{"--json", "DB_OTHER"} << "it is the open database";
        // The files the engine keeps beside the database: replacing one loses other
        // connections' commits.
        QTest::newRow("pdf over the shared-memory index")
            << QStringList{"--pdf", "DB-shm"}
            << "it is the shared-memory index of the open database";
        QTest::newRow("json over the write-ahead log, spelt otherwise")
            << QStringList{"--json", "DB_OTHER-wal"}
            << "it is the write-ahead log of the open database";
        QTest::newRow("pdf over the rollback journal")
            << QStringList{"--pdf", "DB-journal"}
            << "it is the rollback journal of the open database";
        // The link's name says nothing about the database, so only comparing the files themselves
        // can find this one.
        QTest::newRow("json over a hard link to the write-ahead log")
            << QStringList{"--json", "LINK_TO_WAL"}
            << "it is the write-ahead log of the open database";
        QTest::newRow("both outputs one file") << QStringList{"--json", "SAME", "--pdf", "SAME"}
                                               << "the JSON and the PDF name the same file";
    }

    void outputsThatWouldDestroyDataAreRefused()
    {
        QFETCH(QStringList, outputs);
        QFETCH(QString, message);
        // The other spelling goes through "sub/..", which the system resolves only if the
        // directory exists.
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        // A write-ahead log that exists, as it does while other connections write in WAL mode.
        const QString wal = db + QStringLiteral("-wal");
        {
            QFile w(wal);
            // An empty file is enough: the check is about which file it is, and a hard link needs
            // an existing one.
            QVERIFY(w.open(QIODevice::WriteOnly));
        }
        // Runs on every way out, including a failed check. A log left beside the shared database
        // would otherwise be there for the tests that follow.
        const auto dropWal = qScopeGuard([&] {
            QFile::remove(wal);
            QFile::remove(dir.filePath(QStringLiteral("wal-link")));
        });
        for (QString& o : outputs) {
            // Has to be tested before plain DB, which is also the beginning of DB_OTHER. The 8 and
            // 2 are the lengths of the placeholders: "DB_OTHER-wal" becomes
            // "sub/../erp.sqlite-wal" in the temporary directory, and "DB-shm" becomes the
            // database path with "-shm".
            if (o.startsWith(QLatin1String("DB_OTHER")))
                o = dir.filePath(QStringLiteral("sub/../erp.sqlite")) + o.mid(8);
            else if (o.startsWith(QLatin1String("DB")))
                o = db + o.mid(2);
            else if (o == QLatin1String("LINK_TO_WAL")) {
                o = dir.filePath(QStringLiteral("wal-link"));
                QCOMPARE(
                    ::link(QFile::encodeName(wal).constData(), QFile::encodeName(o).constData()),
                    0);
            } else if (o == QLatin1String("SAME"))
                o = dir.filePath(QStringLiteral("same.out"));
        }
        QFile before(db);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // Taken before the run, to prove afterwards that not a byte of the database changed. The
        // file is closed in between and opened again, so the second reading starts at the
        // beginning.
        const QByteArray hash =
            QCryptographicHash::hash(before.readAll(), QCryptographicHash::Sha256);
        before.close();
        QString err;
        QCOMPARE(host(QStringList{"report", db, "--style", "sintetico", "--from", "01/01/2026",
                                  "--to", "31/01/2026"} +
                          outputs,
                      &err),
                 5);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(before.readAll(), QCryptographicHash::Sha256), hash);
        // Matters for the row with one name for both outputs: neither may have been written before
        // the clash was noticed.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("same.out"))));
    }

    // File names are the system's bytes: a database and an output whose names are not UTF-8 are
    // found and written under exactly those names, and named so in what the run says.
    void nonUtf8NamesKeepTheirBytes()
    {
        const QByteArray folder = QFile::encodeName(dir.path());
        // The byte E9 is "é" in Latin-1, but followed by "m" it is not valid UTF-8. The hex escape
        // ends there because "m" is no hexadecimal digit; a letter from a to f would have become
        // part of it.
        const QByteArray database = folder + "/d\xe9mo.sqlite";
        const QByteArray output = folder + "/r\xe9sum\xe9.json";
        // A second name for the same database, without copying it. Both lie in one directory, as a
        // hard link needs a single file system.
        QCOMPARE(::link(QFile::encodeName(db).constData(), database.constData()), 0);
        // Removes the names as bytes, without passing them through a QString, whether or not the
        // test succeeds.
        const auto dropLink = qScopeGuard([&] {
            ::unlink(database.constData());
            ::unlink(output.constData());
        });
        // QProcess would pass the names through Qt's decoding; the shell passes bytes.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // The script reads the directory from the environment, which saves quoting it inside the
        // command.
        env.insert(QStringLiteral("MP_DIR"), dir.path());
        p.setProcessEnvironment(env);
        // The program's path comes after the script and so becomes $0. printf writes octal 351,
        // which is 233 or hexadecimal E9, so the arguments hold the same bytes as the names above.
        // After the cd both names are relative.
        p.start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("cd \"$MP_DIR\" && exec \"$0\" report \"$(printf 'd\\351mo.sqlite')\" "
                            "--style sintetico --from 01/01/2026 --to 31/01/2026 "
                            "--json \"$(printf 'r\\351sum\\351.json')\""),
             QStringLiteral(ERP_HOST_PATH)});
        QVERIFY(p.waitForFinished(300000));
        // Stays a byte array: decoding it as UTF-8 would replace the very bytes being checked.
        const QByteArray out = p.readAllStandardOutput();
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // Asks the system for the exact bytes, so a file written under a converted name is not
        // accepted.
        QCOMPARE(::access(output.constData(), F_OK), 0);
        QVERIFY2(out.contains("wrote r\xe9sum\xe9.json ("), out.constData());
    }

    // A write that fails names the file and the system's cause, in the tool's language, and
    // leaves no output.
    void aFailedWriteNamesFileAndCause()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        // The three months of the analytic style are there to give a JSON larger than the limit
        // set below; a smaller one would be written without error.
        const QString json = dir.filePath(QStringLiteral("limited.json"));
        const QString pdf = dir.filePath(QStringLiteral("limited.pdf"));
        // A file size limit of 8 KiB stands for a full disk; the signal it raises is ignored,
        // so the write itself fails.
        p.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$@\""),
                 QStringLiteral("sh"), QStringLiteral(ERP_HOST_PATH), QStringLiteral("report"), db,
                 QStringLiteral("--style"), QStringLiteral("analitico"), QStringLiteral("--from"),
                 QStringLiteral("01/01/2026"), QStringLiteral("--to"), QStringLiteral("31/03/2026"),
                 QStringLiteral("--json"), json, QStringLiteral("--pdf"), pdf});
        QVERIFY(p.waitForFinished(300000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 5);
        // "File too large" is the system's text for EFBIG, the error a write gets at the size
        // limit once the signal is ignored.
        QVERIFY2(err.contains(QStringLiteral("Cannot write %1: File too large").arg(json)),
                 qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("Unknown error")), qPrintable(err));
        // The JSON must not stay behind cut short, and the PDF of the same run must not be there
        // either.
        QVERIFY(!QFile::exists(json));
        QVERIFY(!QFile::exists(pdf));
    }

    // Several reports read one database at once, as several workstations do.
    void concurrentRunsAllSucceed()
    {
        // Held by pointer because a QProcess can be neither copied nor moved.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p->setProcessEnvironment(env);
            // start() returns at once, so the four runs overlap; host() waits for its run and
            // would put them one after the other. Runs 0 and 2 are sintetico, 1 and 3 analitico,
            // each with a JSON file of its own.
            p->start(QStringLiteral(ERP_HOST_PATH),
                     {"report", db, "--style", i % 2 ? "analitico" : "sintetico", "--from",
                      "01/01/2026", "--to", "31/03/2026", "--json",
                      dir.filePath(QStringLiteral("run%1.json").arg(i))});
            runs.push_back(std::move(p));
        }
        for (auto& p : runs) {
            // Waiting for one doesn't hold up the others. If a check fails, the vector is
            // destroyed, and each QProcess still running is killed with it.
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }
    }

    void aFileWithoutTheErpIsNamedAsSuch()
    {
        const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly)); // sqlite takes an empty file as an empty database
        file.close();
        QString err;
        QCOMPARE(host({"report", empty, "--style", "sintetico", "--from", "01/01/2026", "--to",
                       "31/01/2026", "--json", dir.filePath(QStringLiteral("x.json"))},
                      &err),
                 1);
        // Besides naming the problem, the message must point to the command that makes a database.
        QVERIFY2(err.contains(QStringLiteral("holds no ERP database")) &&
                     err.contains("erp-host init-db"),
                 qPrintable(err));
        // The open command has to refuse the file in the same way as a report, with the same code
        // and message.
        QCOMPARE(host({"open", empty}, &err), 1);
        QVERIFY2(err.contains(QStringLiteral("holds no ERP database")), qPrintable(err));
    }
};

// The test itself needs no graphical application: whatever is drawn is drawn in erp-host's own
// process.
QTEST_GUILESS_MAIN(TestReportCommand)
#include "test_report_command.moc"
