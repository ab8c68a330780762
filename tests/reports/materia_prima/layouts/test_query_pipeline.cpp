// A dataset of the report read through the engine's cursor interface.

#include "LayoutTestKit.h"

#include "reports/materia_prima/MateriaPrimaDatasets.h"
#include "reports/materia_prima/layouts/QueryPipeline.h"

#include <QTest>

using materia_prima::MateriaPrimaDatasets;
using materia_prima::QueryPipeline;

class TestQueryPipeline : public QObject
{
    Q_OBJECT

    std::unique_ptr<MateriaPrimaFixture> f;
    std::unique_ptr<MateriaPrimaDatasets> d;

    static int rows(QueryPipeline& pipeline)
    {
        int n = 0;
        for (bool more = pipeline.first(); more; more = pipeline.next())
            ++n;
        return n;
    }

private slots:
    void init()
    {
        f = std::make_unique<MateriaPrimaFixture>();
        layout_testkit::marco2024(*f);
        d = std::make_unique<MateriaPrimaDatasets>();
    }

    void cleanup()
    {
        d.reset();
        f.reset();
    }

    // The run opens the query with its parameters; the report reads it as it stands, and
    // only a closed query is run again, with the parameters it keeps.
    void opensOnlyAClosedQuery()
    {
        MateriaPrimaDatasets::setPeriodoEmpresa(d->compras(), 1, QDate(2024, 3, 1),
                                                QDate(2024, 3, 31));
        QueryPipeline pipeline(d->compras());
        f->recepcao(1, QStringLiteral("2024-03-15"), QStringLiteral("R"), 100, 950,
                    QStringLiteral("Chifre"), 10, 1, 0);
        f->recepcao(1, QStringLiteral("2024-04-15"), QStringLiteral("R"), 100, 951,
                    QStringLiteral("Casco"), 10, 1, 0);
        pipeline.open();
        QCOMPARE(rows(pipeline), 4);

        d->compras().close();
        QVERIFY(pipeline.eof());
        pipeline.open();
        QCOMPARE(rows(pipeline), 5);
    }

    // Fields by name whatever the case, dates as date-times so that date masks apply, and
    // nothing past the last row although the query still shows that row.
    void readsTheCurrentRow()
    {
        d->setFiltrosAnalitico(0, 0, 0, 0, QString());
        MateriaPrimaDatasets::setPeriodoEmpresa(d->analitico(), 1, QDate(2024, 3, 1),
                                                QDate(2024, 3, 31));
        QueryPipeline pipeline(d->analitico());
        pipeline.open();
        const int data = pipeline.fieldIndex(QStringLiteral("data"));
        const int quebra = pipeline.fieldIndex(QStringLiteral("Quebra"));
        const int peso = pipeline.fieldIndex(QStringLiteral("PESO_NOTA"));
        QVERIFY(data >= 0 && quebra >= 0 && peso >= 0);
        QCOMPARE(pipeline.fieldIndex(QStringLiteral("NAO_EXISTE")), -1);

        QVERIFY(pipeline.first());
        QCOMPARE(pipeline.value(data).typeId(), int(QMetaType::QDateTime));
        QCOMPARE(pipeline.value(data).toDateTime().date(), QDate(2024, 3, 5));
        QCOMPARE(pipeline.value(quebra).toString(), QStringLiteral("FÊMEAS ABATIDAS"));
        QCOMPARE(pipeline.value(peso).typeId(), int(QMetaType::Double));
        QVERIFY(pipeline.value(-1).isNull());
        QVERIFY(pipeline.value(d->analitico().fieldCount()).isNull());

        QString ultima;
        while (!pipeline.eof()) {
            ultima = pipeline.value(quebra).toString();
            pipeline.next();
        }
        QCOMPARE(ultima, QStringLiteral("COMPRAS"));
        QVERIFY(!pipeline.next());
        QVERIFY(pipeline.value(quebra).isNull());
        QCOMPARE(pipeline.valueByName(QStringLiteral("QUEBRA")), QVariant());
    }
};

QTEST_MAIN(TestQueryPipeline)
#include "test_query_pipeline.moc"
