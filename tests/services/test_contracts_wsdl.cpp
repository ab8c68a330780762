// erp-host contracts --wsdl: the documents are well-formed for xmllint and their embedded
// schemas compile as XML Schema.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString Xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// What a finished program left behind: its exit status and both output streams, decoded as UTF-8.
struct Run
{
    // Stays -1 for a program that crashed, a value that matches none of the statuses 0, 1 and 3
    // the tests compare with.
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments)
{
    // Blocks until the program ends, for at most 120000 ms, so a caller reads complete output and
    // can use the files the program wrote straight away.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

/// Writes each schema of `wsdl` to its own file in `folder`, its imports pointing at the files
/// of the other schemas, and returns the files.
QStringList splitSchemas(const QByteArray& wsdl, const QDir& folder, const QString& stem)
{
    // Target namespace to file path, filled in a pass of its own because a schema may import one
    // that stands later in the document. The number in a path is the map's size before the insert,
    // so the first schema gets 0. The second pass numbers by files written, and the two agree as
    // long as no two schemas of a document share a target namespace.
    QHash<QString, QString> files;
    {
        QXmlStreamReader r(wsdl);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.namespaceUri() == Xsd &&
                r.name() == QLatin1String("schema"))
                files.insert(
                    r.attributes().value("targetNamespace").toString(),
                    folder.filePath(QStringLiteral("%1-%2.xsd").arg(stem).arg(files.size())));
        }
    }
    QStringList written;
    QXmlStreamReader r(wsdl);
    QByteArray out;
    // Doubles as the state of the copy: set while the reader is inside a schema, null in the WSDL
    // around it, whose tokens are skipped.
    std::unique_ptr<QXmlStreamWriter> w;
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!w && r.isStartElement() && r.namespaceUri() == Xsd &&
            r.name() == QLatin1String("schema")) {
            out.clear();
            w = std::make_unique<QXmlStreamWriter>(&out);
            w->writeStartDocument();
            depth = 0;
        }
        if (!w)
            continue;
        // The import is written anew instead of copied, so that schemaLocation names the file
        // split from the same document; a namespace with no schema here gets an empty location.
        // Only the start tag is replaced: the matching end tag arrives as a later token and is
        // copied below, which is why depth must grow here before the continue.
        if (r.isStartElement() && r.name() == QLatin1String("import") && r.namespaceUri() == Xsd) {
            w->writeStartElement(Xsd, QStringLiteral("import"));
            const QString ns = r.attributes().value("namespace").toString();
            w->writeAttribute(QStringLiteral("namespace"), ns);
            w->writeAttribute(QStringLiteral("schemaLocation"), files.value(ns));
            ++depth;
            continue;
        }
        w->writeCurrentToken(r);
        if (r.isStartElement())
            ++depth;
        // Depth counts the open elements of the schema. One holding a single import goes 1, 2, 1,
        // 0, and the 0 marks the schema's own end tag, the moment to write the file.
        if (r.isEndElement() && --depth == 0) {
            w->writeEndDocument();
            const QString path =
                folder.filePath(QStringLiteral("%1-%2.xsd").arg(stem).arg(written.size()));
            QFile target(path);
            target.open(QIODevice::WriteOnly);
            target.write(out);
            written << path;
            // Back to the state outside a schema, so that the next schema element starts a new
            // file.
            w.reset();
        }
    }
    return written;
}

} // namespace

class ContractsWsdlTest : public QObject
{
    Q_OBJECT

private slots:
    // A write that fails part of the way (a full disk; here a file size limit of 100 KiB, below
    // the largest document) fails the command, names the file and the cause, and writes no
    // document at all.
    void aFailedWriteLeavesNoDocument()
    {
        QTemporaryDir dir;
        // Ignoring XFSZ turns the size limit into a failed write the command can report, where the
        // signal would by default kill it; the ignored signal carries over the exec. The second
        // "sh" fills $0, so "$@" starts at the host's path, and exec makes the status the host's
        // own.
        const Run contracts =
            run(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 100; exec \"$@\""),
                 QStringLiteral("sh"), QStringLiteral(ERP_HOST_PATH), QStringLiteral("contracts"),
                 QStringLiteral("--wsdl"), dir.path()});
        QCOMPARE(contracts.status, 1);
        QVERIFY2(contracts.err.contains(QLatin1String(".wsdl: File too large")),
                 qPrintable(contracts.err));
        QVERIFY2(contracts.err.contains(QLatin1String("no WSDL document was written")),
                 qPrintable(contracts.err));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void theCommandPrintsTheRegistriesAndWritesValidWsdl()
    {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");
        QTemporaryDir dir;
        const Run contracts =
            run(QStringLiteral(ERP_HOST_PATH),
                {QStringLiteral("contracts"), QStringLiteral("--wsdl"), dir.path()});
        QVERIFY2(contracts.status == 0, qPrintable(contracts.err));
        QVERIFY(contracts.out.contains(QLatin1String("Interfaces: 14")));
        QVERIFY(
            contracts.out.contains(QLatin1String("      action \"urn:ATMWebSvr#averbaNFe20\"")));
        // Runs of spaces match any column width, while the escaped plus is a literal one: the row
        // must contain "31+4".
        QVERIFY(contracts.out.contains(QRegularExpression(
            QStringLiteral("WSIntegracaoRavex +3 +49 +31\\+4 +16 +0 +346 +200 +1 "))));

        const QStringList documents = QDir(dir.path()).entryList({QStringLiteral("*.wsdl")});
        QCOMPARE(documents.size(), 12);
        // xmllint compiles a schema only in order to validate something, so it gets a tiny
        // instance whose root the schemas are expected not to declare.
        QFile dummy(dir.filePath(QStringLiteral("instance.xml")));
        QVERIFY(dummy.open(QIODevice::WriteOnly));
        dummy.write("<none/>");
        dummy.close();
        int schemas = 0;
        for (const QString& name : documents) {
            const QString path = dir.filePath(name);
            const Run wellFormed = run(xmllint, {QStringLiteral("--noout"), path});
            QVERIFY2(wellFormed.status == 0, qPrintable(name + ": " + wellFormed.err));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The schema files land beside the documents, which is harmless to the loop because
            // the list of names was taken before. The document's name is the stem, as in
            // "A.wsdl-0.xsd", so two documents do not overwrite each other's schemas.
            for (const QString& xsd : splitSchemas(file.readAll(), QDir(dir.path()), name)) {
                ++schemas;
                // Status 3 is the instance failing to validate; a schema that does not compile
                // gives another.
                const Run compiled =
                    run(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd,
                                  dummy.fileName()});
                QVERIFY2(compiled.status == 3 &&
                             !compiled.err.contains(QLatin1String("failed to compile")),
                         qPrintable(xsd + ": " + compiled.err));
            }
        }
        // Without a lower bound the loop would also pass if no schema had been found in the
        // documents.
        QVERIFY(schemas >= 30);
    }
};

QTEST_GUILESS_MAIN(ContractsWsdlTest)
#include "test_contracts_wsdl.moc"
