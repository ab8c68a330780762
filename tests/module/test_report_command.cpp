#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The report run without a screen, as the ERP's host runs it: erp-host loads
// the module, hands over the connection and calls the export.
class TestReportCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString db;

    int host(const QStringList& args, QString* err = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ERP_HOST_PATH), args);
        if (!p.waitForFinished(300000))
            return -1;
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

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
        QCOMPARE(host({"init-db", db, "--demo", "--lines", "3000"}), 0);
    }

    void bothStylesWriteTheirDatasets()
    {
        const QString s = dir.filePath(QStringLiteral("s.json"));
        const QString a = dir.filePath(QStringLiteral("a.json"));
        QString err;
        QCOMPARE(host({"report", db, "--style", "sintetico", "--from", "01/01/2026", "--to", "31/03/2026",
                       "--json", s}, &err), 0);
        const QJsonObject sintetico = json(s);
        QCOMPARE(sintetico.keys().size(), 5);
        for (const char* key : {"Q_Relatorio", "Q_Abate", "Q_Compras", "Q_ValorPorPrazo", "Q_ResumoPorPrazoPagamento"})
            QVERIFY2(sintetico.contains(QLatin1String(key)), key);
        QCOMPARE(sintetico.value("Q_Relatorio").toArray().at(0).toObject().value("P_PERIODO").toString(),
                 QStringLiteral("01/01/2026 a 31/03/2026"));
        // The five default ranges were stored and used.
        QCOMPARE(sintetico.value("Q_ResumoPorPrazoPagamento").toArray().first().toObject().value("DESCRICAO").toString(),
                 QStringLiteral("À Vista"));

        QCOMPARE(host({"report", db, "--style", "analitico", "--from", "01/01/2026", "--to", "31/03/2026",
                       "--uf", "MS", "--json", a}), 0);
        const QJsonArray rows = json(a).value("Q_Analitico").toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue& r : rows)
            QCOMPARE(r.toObject().value("UF_FORNECEDOR").toString(), QStringLiteral("MS"));
    }

    void refusalsFailWithTheirMessage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no data") << QStringList{"--style", "sintetico", "--from", "01/01/2031", "--to", "31/01/2031"}
                                 << "Não Existem Dados para o Período Informado!";
        QTest::newRow("inverted") << QStringList{"--style", "analitico", "--from", "02/01/2026", "--to", "01/01/2026"}
                                  << "Data Inicial não pode ser maior que a Data Final!";
        QTest::newRow("empty date") << QStringList{"--style", "sintetico", "--to", "01/01/2026"}
                                    << "Data Inicial ou Data Final Inválida!";
    }

    void refusalsFailWithTheirMessage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString out = dir.filePath(QStringLiteral("refused.json"));
        QString err;
        QCOMPARE(host(QStringList{"report", db} + args + QStringList{"--json", out}, &err), 1);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(!QFile::exists(out)); // nothing half written
    }
};

QTEST_GUILESS_MAIN(TestReportCommand)
#include "test_report_command.moc"
