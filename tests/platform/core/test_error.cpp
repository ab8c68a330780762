// A failure's message reaches the user whichever way it is caught: as the QString it was made
// with, or as what()'s UTF-8 bytes by code that only knows the standard exceptions.

#include "platform/core/Error.h"
#include "platform/core/OutputFile.h"

#include <QTest>

#include <functional>

using Thrower = std::function<void(const QString&)>;
// Lets QTest keep a std::function in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Thrower)

class TestError : public QObject
{
    Q_OBJECT

private slots:
    void messageSurvivesEveryCatch_data()
    {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<QString>("message");
        // Each function fixes the type that is thrown, so one test body can check both classes.
        const Thrower error = [](const QString& m) { throw core::Error(m); };
        const Thrower output = [](const QString& m) { throw core::OutputError(m); };
        const QString accented = QStringLiteral("Período inválido: 31/02/2024 — “São João”");
        QTest::newRow("error, accented") << error << accented;
        QTest::newRow("output error, accented") << output << accented;
        QTest::newRow("error, empty") << error << QString();
        // The emoji takes two UTF-16 units in the QString but four bytes in UTF-8, so a conversion
        // unit by unit would show.
        QTest::newRow("output error, emoji") << output << QStringLiteral("Cannot write 🐂.xlsx");
    }

    void messageSurvivesEveryCatch()
    {
        QFETCH(Thrower, thrower);
        QFETCH(QString, message);
        try {
            thrower(message);
            QFAIL("nothing was thrown");
        } catch (const std::runtime_error& e) {
            // Code that knows just the standard exceptions sees these bytes; an empty message must
            // give an empty text.
            QCOMPARE(QByteArray(e.what()), message.toUtf8());
            // Caught by reference to the base, the object keeps its real type, so the QString is
            // still within reach.
            const auto* error = dynamic_cast<const core::Error*>(&e);
            QVERIFY(error);
            QCOMPARE(error->message(), message);
        }
    }

    void copiesKeepTheMessage()
    {
        const core::OutputError original(QStringLiteral("Não há espaço"));
        // The copy must carry both forms of the message, the QString and the bytes behind what().
        const core::OutputError copy = original;
        QCOMPARE(copy.message(), original.message());
        QCOMPARE(QByteArray(copy.what()), QByteArray(original.what()));
    }
};

QTEST_GUILESS_MAIN(TestError)
#include "test_error.moc"
