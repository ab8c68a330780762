/*
 * Checks the ERP schema by running SQL against a real SQLite file. Test methods build their own
 * StandInDatabase, whose constructor creates the schema, so a row written by one test is not seen
 * by another. The tests ask SQLite itself for declared types, constraints, query plans and catalog
 * entries, and compare the answers with expectations written here. Refusals are read through
 * StandInDatabase::failureOf, where an empty string means success. The helpers in the unnamed
 * namespace build the SQL literals and INSERT statements that the tests share.
 */
#include "StandInDatabase.h"

#include "erp/Connection.h"
#include "erp/Schema.h"
#include "erp/Statement.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <stdexcept>

namespace {

// The position in this list ties things together: it picks the literal inserted for a column, and
// it is the result index when the same list is selected from a view and from the table. Names may
// be reordered freely, but one that RECEPCAO_MATERIA_PRIMA or a view lacks makes the statement
// fail.
const QStringList kReceptionColumns = {
    "CODIGO_EMPRESA",      "DATA_RECEPCAO",      "TIPO_RECEPCAO",     "CODIGO_FORNECEDOR",
    "CODIGO_PRODUTO",      "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "SEQUENCIAL_NOTA_ENTRADA",
    "NUMERO_NOTA_ENTRADA", "QTDE_NOTA",          "PESO_NOTA",         "QTDE_RECEPCAO",
    "PESO_RECEPCAO",       "VALOR_UNITARIO",     "VALOR_ICMS",        "FRETE",
    "VALOR_TOTAL",         "PRAZO_MEDIO",
};

QString declaredType(sqlite3* db, const QString& table, const QString& column)
{
    return StandInDatabase::scalar(db, "SELECT type FROM pragma_table_info(?) WHERE name = ?",
                                   {table, column})
        .toString();
}

// A value of the declared type, distinct per column so that keys never collide.
QString literalFor(const QString& type, int index)
{
    // The quotes belong to the result, because it is pasted into the SQL text and not bound: index
    // 3 gives 'T3'.
    if (type == "TEXT")
        return QStringLiteral("'T%1'").arg(index);
    // The day stays between 1 and 28, so it exists in March whatever the index, and is padded to
    // two digits: index 4 gives '2026-03-05', index 30 wraps to '2026-03-03'. Past 28 columns the
    // dates would repeat.
    if (type == "DATE")
        return QStringLiteral("'2026-03-%1'").arg(index % 28 + 1, 2, 10, QLatin1Char('0'));
    // INTEGER and BLOB columns get one fixed literal, whatever the index.
    if (type == "INTEGER")
        return QStringLiteral("1");
    if (type == "BLOB")
        return QStringLiteral("x'424D'");
    // REAL ends here, and so does an empty type from a column that was not found. The half keeps
    // the value a fraction: index 0 gives 0.5, index 9 gives 9.5.
    return QString::number(index + 0.5);
}

// An INSERT of `column` = `literal` that also fills the columns a row cannot do without.
QString insertWith(sqlite3* db, const QString& table, const QString& column, const QString& literal)
{
    // The column under test goes first with the caller's literal. Names and values grow in step,
    // so equal positions belong together.
    QStringList columns{column};
    QStringList values{literal};
    // NOTNULL is a keyword in SQLite, hence the quotes around that column name. A NULL dflt_value
    // means that no default was declared, so an INSERT has to name the column.
    erp::Statement required(db, "SELECT name FROM pragma_table_info(?) "
                                "WHERE \"notnull\" = 1 AND dflt_value IS NULL");
    required.bind(1, table);
    while (required.step()) {
        // The column under test may itself be required. It is skipped here so that it is listed
        // once and keeps the caller's literal.
        if (required.columnText(0) != column) {
            columns << required.columnText(0);
            values << QStringLiteral("1");
        }
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(", "), values.join(", "));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test of its own: it fills the table of rows, and the slot with the same name without the
// suffix then runs once per row.
class SchemaTest : public QObject
{
    Q_OBJECT

private slots:
    void namedColumnsHaveTheirTypesAndSufficeForARow_data();
    void namedColumnsHaveTheirTypesAndSufficeForARow();
    void receptionViewsExposeTheReceptionColumns_data();
    void receptionViewsExposeTheReceptionColumns();
    void dateTextHasOneForm_data();
    void dateTextHasOneForm();
    void everyDateColumnRefusesAnotherForm();
    void slaughterLookupsUseAnIndex_data();
    void slaughterLookupsUseAnIndex();
    void dualHoldsOneRow();
    void sessionRowsArePrivateToTheirConnection();
    void secondCreationFailsAndChangesNothing();
};

// A row gives a table and its columns as "NAME TYPE" pairs. The test splits this text at a comma
// followed by one space, and each pair at its single space, so other spacing would break the
// parsing. Because the test inserts just the listed columns, a row must also include those the
// table requires.
void SchemaTest::namedColumnsHaveTheirTypesAndSufficeForARow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");

    QTest::newRow("user messages") << "ERRO_MENSAGEM"
                                   << "PRIORIDADE REAL, PADRAO TEXT, MENSAGEM TEXT";
    QTest::newRow("companies") << "EMPRESA"
                               << "CODIGO_EMPRESA REAL, RAZAO_SOCIAL TEXT, LOGOTIPO BLOB";
    // Long column lists are adjacent literals that the compiler joins. The ", " at the end of a
    // piece is the separator for the split; without it the last pair of one piece and the first of
    // the next would merge.
    QTest::newRow("accounting inconsistencies")
        << "INCONSISTENCIA_CONTABILIZACAO"
        << "CODIGO_EMPRESA REAL, DATA DATE, CHAVE REAL, ESPECIE TEXT, DOCUMENTO TEXT, "
           "DESCRICAO_ERRO TEXT";
    QTest::newRow("purchase orders")
        << "ORDEM_COMPRA_GADO"
        << "ID_ORDEM_COMPRA_GADO REAL, CODIGO_EMPRESA REAL, PESO_MORTO INTEGER, "
           "FUNRURAL_LIVRE INTEGER, ID_ENTIDADE_ACESSOR REAL";
    QTest::newRow("settlements") << "ACERTO"
                                 << "ID_ACERTO REAL, ID_ORDEM_COMPRA_GADO REAL, CANCELADO INTEGER, "
                                    "ID_PROPRIEDADE_RURAL REAL, ALIQUOTA_FUNRURAL REAL";
    QTest::newRow("settlement invoices")
        << "ACERTO_NOTA_FISCAL"
        << "ID_ACERTO_NOTA_FISCAL REAL, ID_ACERTO REAL, SEQUENCIAL_NOTA_ENTRADA REAL, "
           "ALIQUOTA_ICMS REAL";
    QTest::newRow("settled lots") << "ACERTO_LOTE"
                                  << "ID_ACERTO REAL, ID_LOTE_ABATE REAL";
    QTest::newRow("slaughter lots")
        << "LOTE_ABATE"
        << "ID_LOTE_ABATE REAL, ID_ORDEM_COMPRA_GADO REAL, DATA DATE, RASTREADO INTEGER";
    QTest::newRow("priced lines")
        << "LOTE_ABATE_PRECO"
        << "ID_LOTE_ABATE REAL, QUANTIDADE REAL, PESO_LIQUIDO REAL, VALOR_UNITARIO REAL, "
           "TIPO_PESO TEXT, ID_CLASSIFICACAO_PESAGEM REAL, ID_TIPIFICACAO_GADO REAL";
    QTest::newRow("weighing classes")
        << "CLASSIFICACAO_PESAGEM"
        << "ID_CLASSIFICACAO_PESAGEM REAL, ID_ESPECIE_GADO REAL, DESCRICAO TEXT";
    QTest::newRow("typifications") << "TIPIFICACAO_GADO"
                                   << "ID_TIPIFICACAO_GADO REAL, SIGLA TEXT, DESCRICAO TEXT";
    QTest::newRow("species") << "ESPECIE_GADO"
                             << "ID_ESPECIE_GADO REAL, SEXO TEXT, DESCRICAO TEXT, ID_GENERO REAL";
    QTest::newRow("genera") << "GENERO"
                            << "ID_GENERO REAL, DESCRICAO TEXT";
    QTest::newRow("farms") << "PROPRIEDADE_RURAL"
                           << "ID_PROPRIEDADE_RURAL REAL, CEP TEXT";
    QTest::newRow("cattle receipts")
        << "RECEBIMENTO_GADO"
        << "ID_ORDEM_COMPRA_GADO REAL, ID_PROPRIEDADE_RURAL REAL, KM_NEGOCIADO REAL, "
           "KM_NEGOCIADO_TERRA REAL, VALOR_FRETE REAL";
    QTest::newRow("order payment forms")
        << "FORMA_PAGAMENTO_ORDEM_COMPRA"
        << "ID_ORDEM_COMPRA_GADO REAL, CODIGO_FORMA_PAGAMENTO REAL";
    QTest::newRow("payment forms") << "FORMA_PAGAMENTO"
                                   << "CODIGO_FORMA_PAGAMENTO REAL, DIAS REAL";
    QTest::newRow("buying agents") << "ASSESSOR_PECUARIO"
                                   << "ID_ENTIDADE REAL, ID_TIPO_COMISSAO REAL";
    QTest::newRow("commission types")
        << "TIPO_COMISSAO"
        << "ID_TIPO_COMISSAO REAL, METODO_CALCULO TEXT, VALOR_CABECA_FEMEA_VIVO REAL, "
           "VALOR_CABECA_MACHO_VIVO REAL, VALOR_CABECA_FEMEA_MORTO REAL, "
           "VALOR_CABECA_MACHO_MORTO REAL, PERCENTUAL_PRECO_PAGO REAL";
    QTest::newRow("payment-term ranges") << "PARAM_REPORTING_MATERIAPRIMA"
                                         << "DESCRICAO TEXT, VALOR_INICIAL REAL, VALOR_FINAL REAL";
    // Names the same eighteen columns as kReceptionColumns, so a column added to or removed from
    // one list belongs in the other as well.
    QTest::newRow("raw-material receptions")
        << "RECEPCAO_MATERIA_PRIMA"
        << "CODIGO_EMPRESA REAL, DATA_RECEPCAO DATE, TIPO_RECEPCAO TEXT, CODIGO_FORNECEDOR REAL, "
           "CODIGO_PRODUTO REAL, SEQUENCIAL_PRODUTO REAL, DESCRICAO_PRODUTO TEXT, "
           "SEQUENCIAL_NOTA_ENTRADA REAL, NUMERO_NOTA_ENTRADA REAL, QTDE_NOTA REAL, "
           "PESO_NOTA REAL, QTDE_RECEPCAO REAL, PESO_RECEPCAO REAL, VALOR_UNITARIO REAL, "
           "VALOR_ICMS REAL, FRETE REAL, VALOR_TOTAL REAL, PRAZO_MEDIO REAL";
    // The table and its key column share the name CEP, which SQLite allows.
    QTest::newRow("postal codes") << "CEP"
                                  << "CEP TEXT, CODIGO_CIDADE REAL";
    QTest::newRow("cities") << "CIDADE"
                            << "CODIGO REAL, DESCRICAO TEXT, UF TEXT";
    QTest::newRow("states") << "ESTADO"
                            << "UF TEXT";
    QTest::newRow("incoming invoices")
        << "NOTA_ENTRADA"
        << "SEQUENCIAL_NOTA_ENTRADA REAL, CODIGO_FORNECEDOR REAL, TIPO TEXT";
    QTest::newRow("suppliers")
        << "FORNECEDOR"
        << "CODIGO_FORNECEDOR REAL, RAZAO_SOCIAL TEXT, CEP TEXT, CIDADE TEXT, UF TEXT";
    QTest::newRow("entities") << "ENTIDADE"
                              << "ID_ENTIDADE REAL, NOME TEXT";
    QTest::newRow("commission movements") << "CONTA_CORRENTE_ENTIDADE"
                                          << "ID_ACERTO REAL, VALOR REAL";
    QTest::newRow("products") << "PRODUTO"
                              << "CODIGO_PRODUTO REAL, DESCRICAO TEXT";
}

// Checks two things per table: that the named columns carry the declared types, and that a row
// made of them alone is accepted. The loop does the first while it collects the names and literals
// for the second.
void SchemaTest::namedColumnsHaveTheirTypesAndSufficeForARow()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    const StandInDatabase db;

    QStringList names;
    QStringList values;
    for (const QString& column : columns.split(", ")) {
        // Cuts a pair such as "PRIORIDADE REAL" at the space: section 0 is the name, section 1 the
        // type.
        const QString name = column.section(' ', 0, 0);
        const QString type = column.section(' ', 1, 1);
        // A column the table does not have yields an empty type, so the test stops here with a
        // clear difference before any INSERT is built.
        QCOMPARE(declaredType(db.handle(), table, name), type);
        // The literal is made before the name is appended, so names.size() is still this column's
        // own position. For EMPRESA the three values become 0.5, 'T1' and x'424D'.
        values << literalFor(type, int(names.size()));
        names << name;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, names.join(", "), values.join(", "));
    // Comparing with an empty string, instead of testing for emptiness, makes a failing run print
    // SQLite's message. A NOT NULL column without a default that the row does not name would show
    // up here.
    QCOMPARE(StandInDatabase::failureOf(db.handle(), insert), QString());
}

void SchemaTest::receptionViewsExposeTheReceptionColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("purchases") << "V_RELACAO_MATERIAPRIMA";
    QTest::newRow("analytic") << "V_RELACAO_MATPRIMA_ANALITICO";
}

// Writes one reception into the base table, then reads it back both through the view and directly,
// and compares the two column by column.
void SchemaTest::receptionViewsExposeTheReceptionColumns()
{
    QFETCH(QString, view);
    const StandInDatabase db;
    QStringList values;
    // The literals follow the types the table declares, so this list needs no second copy of them.
    for (int i = 0; i < kReceptionColumns.size(); ++i)
        values << literalFor(
            declaredType(db.handle(), "RECEPCAO_MATERIA_PRIMA", kReceptionColumns[i]), i);
    QCOMPARE(StandInDatabase::failureOf(
                 db.handle(), QStringLiteral("INSERT INTO RECEPCAO_MATERIA_PRIMA (%1) VALUES (%2)")
                                  .arg(kReceptionColumns.join(", "), values.join(", "))),
             QString());

    // Both statements name their columns explicitly, so index i means the same column in each,
    // whatever order the view itself uses.
    const QString select =
        QStringLiteral("SELECT %1 FROM %2").arg(kReceptionColumns.join(", "), view);
    erp::Statement fromView(db.handle(), select.toUtf8().constData());
    erp::Statement fromTable(db.handle(), QStringLiteral("SELECT %1 FROM RECEPCAO_MATERIA_PRIMA")
                                              .arg(kReceptionColumns.join(", "))
                                              .toUtf8()
                                              .constData());
    QVERIFY(fromView.step());
    QVERIFY(fromTable.step());
    for (int i = 0; i < kReceptionColumns.size(); ++i) {
        // The module types its fields by the declared type, which must come through the view.
        QCOMPARE(fromView.columnDeclaredType(i), fromTable.columnDeclaredType(i));
        // The inserted numbers differ by position, so a view that swapped two columns would be
        // caught: QTDE_NOTA holds 9.5 and PESO_NOTA 10.5.
        QCOMPARE(fromView.columnText(i), fromTable.columnText(i));
    }
    // One stored row must give one row in the view. A join inside the view that multiplied it
    // would be noticed here.
    QVERIFY(!fromView.step());
}

// The rows pin the rule for stored dates: a day alone, or a day, a space and a time with seconds.
// Midnight has to be written as the day alone. SQLite compares such values as text, so
// '2026-03-05' and '2026-03-05 00:00:00' would otherwise be two unequal spellings of one moment.
void SchemaTest::dateTextHasOneForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("date") << "2026-03-05" << true;
    QTest::newRow("date and time") << "2026-03-05 14:30:07" << true;
    QTest::newRow("midnight written out") << "2026-03-05 00:00:00" << false;
    QTest::newRow("T separator") << "2026-03-05T14:30:07" << false;
    QTest::newRow("without seconds") << "2026-03-05 14:30" << false;
    QTest::newRow("Brazilian order") << "05/03/2026" << false;
    // The shape is right but February has no day 30. SQLite's date functions roll such a day over
    // into March, so a check of the pattern alone would let it through.
    QTest::newRow("no such day") << "2026-02-30" << false;
}

void SchemaTest::dateTextHasOneForm()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const StandInDatabase db;
    // Only the date column is given, bound as text, so the other columns have no value that could
    // cause the refusal.
    const QString failure = StandInDatabase::failureOf(
        db.handle(), "INSERT INTO RECEPCAO_MATERIA_PRIMA (DATA_RECEPCAO) VALUES (?)", {text});
    QCOMPARE(failure.isEmpty(), accepted);
    // Any SQL error gives a non-empty message, so the wording is checked too. A misspelled column
    // name must not count as a refused date.
    if (!accepted)
        QVERIFY2(failure.contains("CHECK constraint failed"), qPrintable(failure));
}

// Takes its columns from the catalog and not from a list, so a DATE column added to the schema
// later is covered without touching this test.
void SchemaTest::everyDateColumnRefusesAnotherForm()
{
    const StandInDatabase db;
    erp::Statement dateColumns(
        db.handle(), "SELECT m.name, c.name FROM sqlite_schema m, pragma_table_info(m.name) c "
                     "WHERE m.type = 'table' AND c.type = 'DATE'");
    int checked = 0;
    while (dateColumns.step()) {
        const QString table = dateColumns.columnText(0);
        const QString column = dateColumns.columnText(1);
        // SQLite tests NOT NULL before CHECK. Without the filler values from insertWith, a table
        // with other required columns would report the wrong constraint. The literal is the
        // midnight form that dateTextHasOneForm also expects to be refused.
        const QString failure = StandInDatabase::failureOf(
            db.handle(), insertWith(db.handle(), table, column, "'2026-03-05 00:00:00'"));
        QVERIFY2(failure.contains("CHECK constraint failed"), qPrintable(table + "." + column));
        ++checked;
    }
    // If the catalog query found no column, the loop would pass without testing anything; this
    // turns that into a failure.
    QVERIFY(checked > 0);
}

// The rows are lookups by a key or by a date range that must not walk the whole table. Their
// parameters stay unbound, since the statements are only explained and never run.
void SchemaTest::slaughterLookupsUseAnIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("lots of a period")
        << "SELECT ID_LOTE_ABATE FROM LOTE_ABATE WHERE DATA BETWEEN ?1 AND ?2";
    QTest::newRow("lots of an order")
        << "SELECT ID_LOTE_ABATE FROM LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = ?1";
    QTest::newRow("priced lines of a lot")
        << "SELECT QUANTIDADE FROM LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = ?1";
    QTest::newRow("settlements of a lot")
        << "SELECT ID_ACERTO FROM ACERTO_LOTE WHERE ID_LOTE_ABATE = ?1";
    QTest::newRow("lots of a settlement")
        << "SELECT ID_LOTE_ABATE FROM ACERTO_LOTE WHERE ID_ACERTO = ?1";
    QTest::newRow("settlements of an order")
        << "SELECT ID_ACERTO FROM ACERTO WHERE ID_ORDEM_COMPRA_GADO = ?1";
    // The minimum has to come from the same single index search; a second step in the plan would
    // fail the test.
    QTest::newRow("first invoice of a settlement")
        << "SELECT min(ID_ACERTO_NOTA_FISCAL) FROM ACERTO_NOTA_FISCAL WHERE ID_ACERTO = ?1";
    QTest::newRow("receipts of an order and farm")
        << "SELECT KM_NEGOCIADO FROM RECEBIMENTO_GADO "
           "WHERE ID_ORDEM_COMPRA_GADO = ?1 AND ID_PROPRIEDADE_RURAL = ?2";
    QTest::newRow("payment forms of an order")
        << "SELECT CODIGO_FORMA_PAGAMENTO FROM FORMA_PAGAMENTO_ORDEM_COMPRA "
           "WHERE ID_ORDEM_COMPRA_GADO = ?1";
    QTest::newRow("commission movements of a settlement")
        << "SELECT VALOR FROM CONTA_CORRENTE_ENTIDADE WHERE ID_ACERTO = ?1";
    QTest::newRow("receptions of a period")
        << "SELECT PESO_NOTA FROM RECEPCAO_MATERIA_PRIMA WHERE DATA_RECEPCAO BETWEEN ?1 AND ?2";
    QTest::newRow("order")
        << "SELECT PESO_MORTO FROM ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = ?1";
    QTest::newRow("invoice") << "SELECT TIPO FROM NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ?1";
    QTest::newRow("postal code") << "SELECT CODIGO_CIDADE FROM CEP WHERE CEP = ?1";
    QTest::newRow("supplier") << "SELECT RAZAO_SOCIAL FROM FORNECEDOR WHERE CODIGO_FORNECEDOR = ?1";
}

void SchemaTest::slaughterLookupsUseAnIndex()
{
    QFETCH(QString, sql);
    const StandInDatabase db;
    erp::Statement plan(db.handle(), ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData());
    QStringList steps;
    // EXPLAIN QUERY PLAN returns id, parent, an unused column and the description, so index 3 is
    // the readable text of the step.
    while (plan.step())
        steps << plan.columnText(3);
    // SEARCH means that rows are reached through an index or the row key, while SCAN reads the
    // whole table. AUTOMATIC marks an index SQLite would build for this one query, which shows
    // that the schema itself has none that fits. An extra step, such as a temporary sort, fails
    // the count.
    QVERIFY2(steps.size() == 1 && steps.first().startsWith("SEARCH") &&
                 !steps.first().contains("AUTOMATIC"),
             qPrintable(steps.join(" | ")));
}

// DUAL must hold one row with 'X' and stay that way.
void SchemaTest::dualHoldsOneRow()
{
    const StandInDatabase db;
    // Joins the row count and the value into one text, so a single comparison covers both: one row
    // holding X reads "1X".
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) || DUMMY FROM DUAL").toString(),
             QString("1X"));
    QVERIFY(!StandInDatabase::failureOf(db.handle(), "INSERT INTO DUAL VALUES ('Y')").isEmpty());
    QVERIFY(!StandInDatabase::failureOf(db.handle(), "DELETE FROM DUAL").isEmpty());
    // Counts again after the two refusals, to show that neither statement had an effect before it
    // failed.
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM DUAL").toInt(), 1);
}

// The constructor of StandInDatabase has already created the schema, so the call below is the
// second one on this connection.
void SchemaTest::secondCreationFailsAndChangesNothing()
{
    const StandInDatabase db;
    const QVariant messages =
        StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM ERRO_MENSAGEM");
    // Schema creation fills this table. With a count of zero, the comparison at the end could not
    // tell an untouched table from one that had been emptied.
    QVERIFY(messages.toInt() > 0);
    try {
        erp::createSchema(db.handle());
        QFAIL("a second schema was created over the first");
    } catch (const std::runtime_error& failure) {
        QVERIFY2(QString(failure.what()).contains("already exists"), failure.what());
    }
    // An equal count shows that the failed call neither added the messages a second time nor
    // removed them.
    QCOMPARE(StandInDatabase::scalar(db.handle(), "SELECT count(*) FROM ERRO_MENSAGEM"), messages);
}

// Opens two connections to one file and gives each its own orvex_session table. A row inserted
// through the first must not be visible through the second, nor reach the disk.
void SchemaTest::sessionRowsArePrivateToTheirConnection()
{
    const StandInDatabase db;
    // Can be opened only after StandInDatabase has created the file, since it goes by that path.
    erp::Connection workstation(db.path());
    erp::createSessionTable(db.handle());
    erp::createSessionTable(workstation.handle());
    erp::createSessionTable(db.handle()); // again: nothing happens
    // The result is not looked at here; an INSERT that failed would show in the count of the next
    // check.
    StandInDatabase::failureOf(db.handle(), QStringLiteral("INSERT INTO orvex_session VALUES "
                                                           "('*BDE*PASSWORD', 'segredo', 1)"));
    // StandInDatabase::scalar returns SQLite integers as double, so the expected counts are
    // written as 1.0 and 0.0.
    QCOMPARE(
        StandInDatabase::scalar(db.handle(), QStringLiteral("SELECT count(*) FROM orvex_session")),
        QVariant(1.0));
    QCOMPARE(StandInDatabase::scalar(workstation.handle(),
                                     QStringLiteral("SELECT count(*) FROM orvex_session")),
             QVariant(0.0));
    // Nothing of the table or its rows is in the database file.
    QCOMPARE(StandInDatabase::scalar(workstation.handle(),
                                     QStringLiteral("SELECT count(*) FROM main.sqlite_master "
                                                    "WHERE name = 'orvex_session'")),
             QVariant(0.0));
    // Searches the raw bytes of the file. This works because SQLite stores text unencoded in its
    // pages, and it needs a word that the schema and its messages do not contain.
    QFile file(db.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("segredo"));
}

// Starts a QCoreApplication without a GUI, so these tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SchemaTest)
#include "SchemaTest.moc"
