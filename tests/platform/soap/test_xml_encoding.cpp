// A written message put in the encoding of its interface.
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlEncoding.h"

#include <QTest>

using soap::encodeDocument;

// One test covers documents that can be written, comparing whole byte arrays, and the other covers
// those that end in a SoapError.
class XmlEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void charactersTheEncodingLacksGoAsReferences_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("expected");
        // The documents passed in have no XML declaration, so the one in the expected bytes is
        // added by encodeDocument().
        const QByteArray latin1 = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
        const QByteArray utf8 = R"(<?xml version="1.0" encoding="UTF-8"?>)";
        // ISO-8859-1 has ç and ã, which become the single bytes E7 and E3. It lacks the euro sign,
        // U+20AC, which becomes its decimal code point, 8364.
        QTest::newRow("text") << QStringLiteral("<a>ção €</a>") << "ISO-8859-1"
                              << latin1 + "<a>\xE7\xE3o &#8364;</a>";
        // QString holds this character as the two units D83D and DC02. They have to give one
        // reference to U+1F402, which is 128002, not one for each half.
        QTest::newRow("outside the basic plane")
            << QStringLiteral("<a>🐂</a>") << "ISO-8859-1" << latin1 + "<a>&#128002;</a>";
        QTest::newRow("attribute value") << QStringLiteral("<a b=\"€\" c='ç'/>") << "ISO-8859-1"
                                         << latin1 + "<a b=\"&#8364;\" c='\xE7'/>";
        // The > inside the quotes does not end the tag, and references already present are not
        // escaped a second time.
        QTest::newRow("markup characters stay markup")
            << QStringLiteral("<a b=\"x>y\">1 &amp; 2 &gt; €</a>") << "ISO-8859-1"
            << latin1 + "<a b=\"x>y\">1 &amp; 2 &gt; &#8364;</a>";
        QTest::newRow("utf-8 under its canonical name")
            << QStringLiteral("<a>€</a>") << "utf-8" << utf8 + "<a>\xE2\x82\xAC</a>";
        QTest::newRow("no encoding is utf-8")
            << QStringLiteral("<a>ç</a>") << "" << utf8 + "<a>\xC3\xA7</a>";
    }

    void charactersTheEncodingLacksGoAsReferences()
    {
        QFETCH(QString, document);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, expected);
        QCOMPARE(encodeDocument(document, encoding), expected);
    }

    // Where a reference would not be read as the character, nothing is written.
    void charactersThatCannotBeReferencedAreRefused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("error");
        QTest::newRow("element name") << QStringLiteral("<a€>x</a€>") << "ISO-8859-1"
                                      << "in a name";
        QTest::newRow("comment") << QStringLiteral("<a><!-- € --></a>") << "ISO-8859-1"
                                 << "in a comment";
        QTest::newRow("cdata") << QStringLiteral("<a><![CDATA[€]]></a>") << "ISO-8859-1"
                               << "in a CDATA section";
        // D83D is the first half of a pair without its second half, so even UTF-8 has no valid
        // bytes for it.
        QTest::newRow("lone surrogate")
            << QStringLiteral("<a>") + QChar(0xD83D) + QStringLiteral("</a>") << "UTF-8"
            << "lone surrogate";
        // The document is plain ASCII, so the encoding's name alone causes the refusal.
        QTest::newRow("unknown encoding") << QStringLiteral("<a/>") << "x-no-such-encoding"
                                          << "the encoding \"x-no-such-encoding\" is not known";
    }

    void charactersThatCannotBeReferencedAreRefused()
    {
        QFETCH(QString, document);
        QFETCH(QString, encoding);
        QFETCH(QString, error);
        try {
            encodeDocument(document, encoding);
            // Reached only when encodeDocument() returns instead of throwing.
            QFAIL("written");
        } catch (const soap::SoapError& e) {
            // Only a fragment is compared, and the whole message is printed when it is missing.
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        }
    }
};

QTEST_APPLESS_MAIN(XmlEncodingTest)
#include "test_xml_encoding.moc"
