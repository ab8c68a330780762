// What data elements print: totals per group and per report, the rows group bands read,
// blank zeros, values printed once per group, and numbers and dates in the module's format
// whatever the machine's locale.

#include "ReportTestKit.h"

#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Layouter.h"
#include "platform/report/SystemVariable.h"
#include "platform/report/Total.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

using namespace report;

// Lets the enum be stored in a QVariant, as the data column in totals_data() and its QFETCH need.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(report::Total::Function)

namespace {

// Texts whose box starts `xMm` from the left margin, in printing order: one column.
QStringList column(const Document& document, double xMm)
{
    // A value that prints nothing leaves no entry here, so callers compare against a shorter list,
    // not against empty strings.
    QStringList out;
    for (int p = 0; p < document.pageCount(); ++p) {
        // `page` refers into what page() returned, so that result is kept in a local for the whole
        // loop body.
        const auto held = document.page(p);
        const Page& page = *held;
        for (const PageItem& item : page.items()) {
            // Item positions count from the paper's edge in points, so the 6.35 mm margin is taken
            // off after conversion: column 30 matches items at 36.35 mm. The tolerance absorbs the
            // rounding of the conversion.
            if (item.kind == PageItem::Text && qAbs(ptToMm(item.x) - 6.35 - xMm) < 0.01)
                out << page.displayText(item, document.printedPageCount());
        }
    }
    return out;
}

// Returns the new field so that a test can change it further. The box is 28 mm wide unless the
// caller sets another geometry, which matters for long values because a left-aligned field is cut
// to its box.
DataText* addField(Band& band, const QString& field, double x, const QString& mask = {})
{
    auto* text = band.add<DataText>(field);
    text->setGeometry(x, 0, 28, 4);
    text->setDisplayFormat(mask);
    band.setHeight(5);
    return text;
}

// Counts field look-ups, which must not grow with the number of rows.
class CountingPipeline : public MemoryPipeline
{
public:
    using MemoryPipeline::MemoryPipeline;
    int fieldIndex(const QString& name) const override
    {
        ++lookUps;
        return MemoryPipeline::fieldIndex(name);
    }
    // Mutable because fieldIndex() is const in the base class and still has to count.
    mutable int lookUps = 0;
};

} // namespace

class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void totals_data();
    void totals();
    void groupBandsPrintTheirOwnRows();
    void blankWhenZero_data();
    void blankWhenZero();
    void printedOncePerGroup();
    void formatsIgnoreMachineLocale_data();
    void formatsIgnoreMachineLocale();
    void printDateAndTime();
    void overlongText();
    void fieldsAreLookedUpOnce();
};

void TestValues::totals_data()
{
    QTest::addColumn<Total::Function>("function");
    QTest::addColumn<bool>("perGroup");
    QTest::addColumn<QStringList>("footers");
    QTest::addColumn<QString>("summary");

    // Group A holds 1 and 2, group B holds 10 and a null, which counts for nothing.
    const auto sum = Total::Function::Sum;
    // The null in group B must not enter the divisor: B averages 10 / 1 = 10,00 and the report 13
    // / 3 = 4,33, where counting the null would give 5,00 and 3,25.
    const auto average = Total::Function::Average;
    QTest::newRow("sum per group") << sum << true << QStringList{"3,00", "10,00"} << "13,00";
    // A total without a reset group keeps running, so the second footer prints 3 + 10 = 13,00, the
    // same as the summary.
    QTest::newRow("sum per report") << sum << false << QStringList{"3,00", "13,00"} << "13,00";
    QTest::newRow("average per group") << average << true << QStringList{"1,50", "10,00"} << "4,33";
    QTest::newRow("average per report")
        << average << false << QStringList{"1,50", "4,33"} << "4,33";
}

void TestValues::totals()
{
    QFETCH(Total::Function, function);
    QFETCH(bool, perGroup);
    QFETCH(QStringList, footers);
    QFETCH(QString, summary);

    MemoryPipeline data({QStringLiteral("GRUPO"), QStringLiteral("VALOR")},
                        {{QStringLiteral("A"), 1.0},
                         {QStringLiteral("A"), 2.0},
                         {QStringLiteral("B"), 10.0},
                         {QStringLiteral("B"), QVariant()}});
    Report report;
    report.setPipeline(&data);
    Group* group = report.addGroup(QStringLiteral("GRUPO"));
    // A null `reset` makes the total run over the whole report. The summary's total is added that
    // way in all four cases, which is why its expected value does not depend on `perGroup`.
    const auto addTotal = [&](Band& band, const Group* reset) {
        auto* total = band.add<Total>(QStringLiteral("VALOR"), function);
        total->setResetGroup(reset);
        total->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        total->setGeometry(60, 0, 25, 4);
        band.setHeight(5);
    };
    addTotal(group->footer(), perGroup ? group : nullptr);
    addTotal(report.summary(), nullptr);

    const auto document = Layouter::layout(report);
    // Footers and summary place their totals at the same 60 mm, so one column lists them in
    // printing order with the summary last.
    QCOMPARE(column(*document, 60), footers + QStringList{summary});
}

// A header has to read the first row of its group and a footer the last. The end of group A only
// shows once b1 has been read, yet A's footer must still print a2.
void TestValues::groupBandsPrintTheirOwnRows()
{
    MemoryPipeline data({QStringLiteral("GRUPO"), QStringLiteral("NOTA")},
                        {{QStringLiteral("A"), QStringLiteral("a1")},
                         {QStringLiteral("A"), QStringLiteral("a2")},
                         {QStringLiteral("B"), QStringLiteral("b1")},
                         {QStringLiteral("B"), QStringLiteral("b2")}});
    Report report;
    report.setPipeline(&data);
    Group* group = report.addGroup(QStringLiteral("GRUPO"));
    addField(group->header(), QStringLiteral("NOTA"), 0);
    addField(group->footer(), QStringLiteral("NOTA"), 30);
    // The summary comes after the last row and still reads it, so it prints b2.
    addField(report.summary(), QStringLiteral("NOTA"), 60);

    const auto document = Layouter::layout(report);
    QCOMPARE(column(*document, 0), (QStringList{"a1", "b1"}));
    QCOMPARE(column(*document, 30), (QStringList{"a2", "b2"}));
    QCOMPARE(column(*document, 60), QStringList{"b2"});
}

void TestValues::blankWhenZero_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero, blank") << QVariant(0.0) << true << "";
    QTest::newRow("zero, not blank") << QVariant(0.0) << false << "0,00";
    // Negative zero compares equal to zero, so it has to be blanked as well and must not print
    // with a sign.
    QTest::newRow("negative zero, blank") << QVariant(-0.0) << true << "";
    QTest::newRow("whole zero, blank") << QVariant(0) << true << "";
    QTest::newRow("value, blank") << QVariant(5.0) << true << "5,00";
    // Blanking looks at the value and not at the printed text: 0.001 prints as 0,00 but is not
    // zero, so it stays.
    QTest::newRow("rounds to zero, not zero") << QVariant(0.001) << true << "0,00";
}

void TestValues::blankWhenZero()
{
    QFETCH(QVariant, value);
    QFETCH(bool, blank);
    QFETCH(QString, expected);

    MemoryPipeline data({QStringLiteral("VALOR")}, {{value}});
    Report report;
    report.setPipeline(&data);
    addField(report.detail(), QStringLiteral("VALOR"), 0, QStringLiteral("#,0.00;-#,0.00"))
        ->setBlankWhenZero(blank);
    // With a single row the sum equals the value, so the field and the total must print the same
    // thing and share one expectation.
    auto* total = report.summary().add<Total>(QStringLiteral("VALOR"));
    total->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    total->setBlankWhenZero(blank);
    total->setGeometry(30, 0, 25, 4);
    report.summary().setHeight(5);

    const auto document = Layouter::layout(report);
    // A blanked value puts no text on the page at all, so an empty expectation becomes an empty
    // list and not a list holding one empty string.
    const QStringList printed = expected.isEmpty() ? QStringList() : QStringList{expected};
    QCOMPARE(column(*document, 0), printed);
    QCOMPARE(column(*document, 30), printed);
}

void TestValues::printedOncePerGroup()
{
    // The sex prints on the first row of each run of equal values, and again when a group
    // starts even if the value did not change.
    MemoryPipeline data(
        {QStringLiteral("GRUPO"), QStringLiteral("SEXO"), QStringLiteral("ESPECIE")},
        {{1, QStringLiteral("FÊMEAS"), QStringLiteral("e1")},
         {1, QStringLiteral("FÊMEAS"), QStringLiteral("e2")},
         {2, QStringLiteral("FÊMEAS"), QStringLiteral("e3")},
         {2, QStringLiteral("MACHOS"), QStringLiteral("e4")},
         {2, QStringLiteral("MACHOS"), QStringLiteral("e5")}});
    Report report;
    report.setPipeline(&data);
    report.addGroup(QStringLiteral("GRUPO"));
    addField(report.detail(), QStringLiteral("SEXO"), 0)->setSuppressRepeated(true);
    addField(report.detail(), QStringLiteral("ESPECIE"), 30);

    const auto document = Layouter::layout(report);
    // Five rows give three prints: e1 starts the first run, e3 starts group 2 with the value
    // unchanged, and e4 changes the value. The rows e2 and e5 repeat the row before them and stay
    // empty.
    QCOMPARE(column(*document, 0), (QStringList{"FÊMEAS", "FÊMEAS", "MACHOS"}));
    // The column above shows how many values printed but not on which rows, so each one is matched
    // by height with the species on its row. The occurrence number tells the two FÊMEAS apart.
    for (const auto& [sex, occurrence, species] :
         {std::tuple{"FÊMEAS", 0, "e1"}, {"FÊMEAS", 1, "e3"}, {"MACHOS", 0, "e4"}}) {
        QCOMPARE(testkit::find(*document, QString::fromUtf8(sex), occurrence).topMm,
                 testkit::find(*document, QString::fromUtf8(species)).topMm);
    }
}

void TestValues::formatsIgnoreMachineLocale_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    // Day, month and minute have one digit each, so missing padding would show. Month 3 and minute
    // 7 differ, so a mask that mixes them up fails.
    const QDateTime moment(QDate(2024, 3, 5), QTime(18, 7));
    QTest::newRow("two decimals") << QVariant(1234.5) << "#,0.00;-#,0.00"
                                  << "1.234,50";
    QTest::newRow("negative") << QVariant(-1234.5) << "#,0.00;-#,0.00"
                              << "-1.234,50";
    QTest::newRow("whole number") << QVariant(1234567) << "#,0;-#,0"
                                  << "1.234.567";
    QTest::newRow("date, upper case mask") << QVariant(moment) << "DD/MM/YYYY"
                                           << "05/03/2024";
    // Here `mm` is the month and `nn` the minutes, while in the "time" row `MM` after the hours
    // means minutes: 18:07 and not 18:03.
    QTest::newRow("minutes after hours") << QVariant(moment) << "dd/mm/yyyy hh:nn"
                                         << "05/03/2024 18:07";
    QTest::newRow("time") << QVariant(moment) << "HH:MM"
                          << "18:07";
    QTest::newRow("date without mask") << QVariant(QDate(2024, 3, 5)) << ""
                                       << "05/03/2024";
    // A numeric mask applied to a text must leave it as it is.
    QTest::newRow("text ignores mask") << QVariant(QStringLiteral("ABT010")) << "#,0.00"
                                       << "ABT010";
}

void TestValues::formatsIgnoreMachineLocale()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);

    // A default-constructed QLocale takes the current default, so it has to be made before the
    // next line replaces that default.
    const QLocale previous;
    // United States English swaps the separators, so a format that followed the default locale
    // would print 1,234.50 where 1.234,50 is expected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // QCOMPARE returns from the function when it fails; the guard puts the locale back on that
    // path too, so later tests do not run with the changed one.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });

    MemoryPipeline data({QStringLiteral("VALOR")}, {{value}});
    Report report;
    report.setPipeline(&data);
    // Widens addField's box to 60 mm so that no expected text is cut to fit.
    addField(report.detail(), QStringLiteral("VALOR"), 0, mask)->setGeometry(0, 0, 60, 4);
    QCOMPARE(column(*Layouter::layout(report), 0), QStringList{expected});
}

void TestValues::printDateAndTime()
{
    // No pipeline is set: the title band prints without any data.
    Report report;
    report.title().setHeight(5);
    report.title().add<SystemVariable>(SystemVariable::Kind::PrintDate)->setGeometry(0, 0, 25, 4);
    report.title().add<SystemVariable>(SystemVariable::Kind::PrintTime)->setGeometry(30, 0, 25, 4);

    // Passing the moment in makes the result independent of the clock. The 59 seconds are dropped
    // and not rounded up, so 08:07 is expected.
    const auto document = Layouter::layout(report, QDateTime(QDate(2024, 3, 5), QTime(8, 7, 59)));
    QCOMPARE(testkit::texts(*document, 0), (QStringList{"05/03/2024", "08:07"}));
}

void TestValues::overlongText()
{
    const QString name = QStringLiteral("FORNECEDOR 1675 AGROPECUÁRIA LTDA");
    MemoryPipeline data({QStringLiteral("NOME")}, {{name}});
    Report report;
    report.setPipeline(&data);
    auto* field = addField(report.detail(), QStringLiteral("NOME"), 0);
    field->setGeometry(0, 0, 20, 4);
    auto* rightAligned = addField(report.detail(), QStringLiteral("NOME"), 30);
    rightAligned->setGeometry(30, 0, 20, 4);
    rightAligned->setAlignment(Qt::AlignRight);
    report.detail().add<Label>(name)->setGeometry(60, 0, 20, 4);

    const auto document = Layouter::layout(report);
    // A data field is cut at a whole character to fit its box...
    const QString cut = column(*document, 0).value(0);
    // The cut text must be a true beginning of the name, neither whole nor nearly empty. Had
    // nothing printed, value(0) would give an empty string and fail here.
    QVERIFY2(cut.size() > 5 && cut.size() < name.size() && name.startsWith(cut), qPrintable(cut));
    const PageItem* item = testkit::find(*document, cut).item;
    const QFontMetricsF metrics(document->fonts().font(item->font));
    // The advance is in pixels at the metrics' own resolution; times 72 over that resolution gives
    // points, the unit of mmToPt(20). The small allowance covers rounding.
    QVERIFY(metrics.horizontalAdvance(cut) * 72 / metrics.fontDpi() <= mmToPt(20) + 0.01);
    // ...unless it is aligned to the right, where it is clipped whole; labels size themselves.
    QCOMPARE(column(*document, 30), QStringList{name});
    // The left field printed only the cut text, so the first full name on the page is the
    // right-aligned field's and the second is the label's.
    QVERIFY(testkit::find(*document, name, 0).item->flags & PageItem::ClipToBox);
    QCOMPARE(column(*document, 60), QStringList{name});
    QVERIFY(!(testkit::find(*document, name, 1).item->flags & PageItem::ClipToBox));
}

void TestValues::fieldsAreLookedUpOnce()
{
    const auto lookUpsFor = [](int rows) {
        CountingPipeline data({QStringLiteral("GRUPO"), QStringLiteral("VALOR")});
        // Integer division puts ten rows in a group, so 500 rows make 50 groups and the header
        // field is printed 50 times.
        for (int i = 0; i < rows; ++i)
            data.addRow({i / 10, double(i)});
        Report report;
        report.setPipeline(&data);
        Group* group = report.addGroup(QStringLiteral("GRUPO"));
        addField(group->header(), QStringLiteral("GRUPO"), 0);
        addField(report.detail(), QStringLiteral("VALOR"), 0);
        report.summary().add<Total>(QStringLiteral("VALOR"))->setGeometry(0, 0, 20, 4);
        // The document is dropped at once; only the look-ups counted while laying out matter.
        Layouter::layout(report);
        return data.lookUps;
    };
    // Equal counts for 500 rows and for one show that look-ups depend neither on the rows nor on
    // the groups. The exact number is left open.
    QCOMPARE(lookUpsFor(500), lookUpsFor(1));
}

QTEST_MAIN(TestValues)
#include "test_values.moc"
