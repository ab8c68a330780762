/*
 * Copies a fixed list of tables from a SQLite database into PostgreSQL tables of the same names.
 * copyToPostgres takes them in the order of kTables; for each, copyTable streams the rows through
 * COPY, with appendCell turning SQLite values into COPY's text format, and then moves the identity
 * sequence past the copied keys. Errors from libpq surface as std::runtime_error through check and
 * fail. No transaction is opened here, so unless the caller holds one, tables finished before a
 * failure stay filled.
 */
#include "erp/PostgresCopy.h"

#include "erp/Statement.h"

#include <QByteArray>
#include <QLocale>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>

namespace erp {
namespace {

struct Table
{
    // Used only on the PostgreSQL side; the SQLite tables are read by their bare name.
    const char* schema;
    const char* name;
    const char* identity; // the column PostgreSQL numbers itself, if any
};

const Table kTables[] = {
    {"ORVEX", "ROLE_SENHA", nullptr},
    {"ORVEX_FIS", "EMPRESA", nullptr},
    {"ORVEX_FIS", "INCONSISTENCIA_CONTABILIZACAO", nullptr},
    {"ORVEX_PEC", "GENERO", nullptr},
    {"ORVEX_PEC", "ESPECIE_GADO", nullptr},
    {"ORVEX_PEC", "CLASSIFICACAO_PESAGEM", nullptr},
    {"ORVEX_PEC", "TIPIFICACAO_GADO", nullptr},
    {"ORVEX_PEC", "PROPRIEDADE_RURAL", nullptr},
    {"ORVEX_PEC", "TIPO_COMISSAO", nullptr},
    {"ORVEX_PEC", "ASSESSOR_PECUARIO", nullptr},
    {"ORVEX_PEC", "ORDEM_COMPRA_GADO", nullptr},
    {"ORVEX_PEC", "ACERTO", nullptr},
    {"ORVEX_PEC", "ACERTO_NOTA_FISCAL", nullptr},
    {"ORVEX_PEC", "LOTE_ABATE", nullptr},
    {"ORVEX_PEC", "ACERTO_LOTE", nullptr},
    {"ORVEX_PEC", "LOTE_ABATE_PRECO", "ID_LOTE_ABATE_PRECO"},
    {"ORVEX_PEC", "RECEBIMENTO_GADO", "ID_RECEBIMENTO_GADO"},
    {"ORVEX_PEC", "FORMA_PAGAMENTO_ORDEM_COMPRA", "ID_FORMA_PAGAMENTO_ORDEM_COMPRA"},
    {"ORVEX_PEC", "PARAM_REPORTING_MATERIAPRIMA", nullptr},
    {"ORVEX_PEC", "RECEPCAO_MATERIA_PRIMA", "ID_RECEPCAO_MATERIA_PRIMA"},
    {"ORVEX_FIN", "CIDADE", nullptr},
    {"ORVEX_FIN", "CEP", nullptr},
    {"ORVEX_MAT", "ESTADO", nullptr},
    {"ORVEX_MAT", "FORNECEDOR", nullptr},
    {"ORVEX_MAT", "NOTA_ENTRADA", nullptr},
    {"ORVEX_MAT", "FORMA_PAGAMENTO", nullptr},
    {"ORVEX_VEN", "ENTIDADE", nullptr},
    {"ORVEX_VEN", "CONTA_CORRENTE_ENTIDADE", "ID_CONTA_CORRENTE_ENTIDADE"},
    {"ORVEX_VEN", "PRODUTO", nullptr},
};

// For failures that come without a result object. libpq ends its messages with a line break, hence
// the trimming.
[[noreturn]] void fail(PGconn* to)
{
    throw std::runtime_error(QByteArray(PQerrorMessage(to)).trimmed().toStdString());
}

// Takes ownership of the result and clears it on success and failure alike, which is why the
// message is copied first. A null result counts as a failure with an empty message, and the
// connection's own message is used then.
void check(PGconn* to, PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    const QByteArray message = PQresultErrorMessage(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(
            (message.isEmpty() ? QByteArray(PQerrorMessage(to)) : message).trimmed().toStdString());
}

// A text of COPY's text format: backslash, tab, line feed and carriage return escaped.
void appendText(QByteArray& line, const char* text, int size)
{
    // An unescaped tab would start a new column and a line feed a new row, so these bytes must not
    // reach the stream as they are.
    for (int i = 0; i < size; ++i) {
        switch (text[i]) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += text[i];
        }
    }
}

void appendCell(QByteArray& line, sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        // COPY's mark for NULL. A text that really holds \N has its backslash doubled by
        // appendText, so the two stay distinct.
        line += "\\N";
        break;
    case SQLITE_INTEGER:
        line += QByteArray::number(sqlite3_column_int64(row, column));
        break;
    case SQLITE_FLOAT:
        // The shortest text that reads back as the same double.
        line += QByteArray::number(sqlite3_column_double(row, column), 'g',
                                   QLocale::FloatingPointShortest);
        break;
    case SQLITE_BLOB: {
        const int size = sqlite3_column_bytes(row, column);
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(row, column)), size);
        // The literal puts two backslashes into the stream. COPY reduces them to one, and bytea
        // then reads its hex form: the bytes 01 FF travel as \\x01ff.
        line += "\\\\x" + bytes.toHex();
        break;
    }
    default:
        appendText(line, reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                   sqlite3_column_bytes(row, column));
    }
}

void copyTable(sqlite3* from, PGconn* to, const Table& table)
{
    Statement rows(from, (QByteArray("SELECT * FROM ") + table.name).constData());
    const int columns = sqlite3_column_count(rows.handle());
    QByteArray copy = QByteArray("COPY ") + table.schema + '.' + table.name + " (";
    // The column names come from the query itself, so values and names stay paired even if
    // PostgreSQL declares the columns in another order.
    for (int i = 0; i < columns; ++i)
        copy += (i ? ", " : "") + QByteArray(sqlite3_column_name(rows.handle(), i));
    copy += ") FROM STDIN";
    PGresult* started = PQexec(to, copy.constData());
    // check throws for an error status. fail covers a command that was accepted but did not enter
    // COPY mode, so the code below runs only with the stream open.
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        check(to, started);
        fail(to);
    }
    PQclear(started);

    QByteArray chunk;
    const auto send = [&] {
        if (PQputCopyData(to, chunk.constData(), int(chunk.size())) != 1)
            fail(to);
        chunk.clear();
    };
    while (rows.step()) {
        for (int i = 0; i < columns; ++i) {
            if (i)
                chunk += '\t';
            appendCell(chunk, rows.handle(), i);
        }
        chunk += '\n';
        // Tested after a complete row, so a chunk holds whole rows and stays near 1 MiB, however
        // large the table is.
        if (chunk.size() > (1 << 20))
            send();
    }
    if (!chunk.isEmpty())
        send();
    if (PQputCopyEnd(to, nullptr) != 1)
        fail(to);
    // A rejected row may be reported only here, after the end of the data. The results must then
    // be read until null, or the connection will not accept the next command.
    check(to, PQgetResult(to));
    while (PGresult* more = PQgetResult(to))
        check(to, more);

    // COPY supplied the keys explicitly, which does not advance the sequence. With false as the
    // last argument setval makes its value the next one handed out: a highest key of 41 gives 42,
    // and an empty table gives 1.
    if (table.identity) {
        const QByteArray qualified = QByteArray(table.schema) + '.' + table.name;
        // pg_get_serial_sequence takes the column name literally, while PostgreSQL stores unquoted
        // names in lower case, hence the conversion.
        const QByteArray reset = "SELECT setval(pg_get_serial_sequence('" + qualified.toLower() +
                                 "', '" + QByteArray(table.identity).toLower() +
                                 "'), COALESCE(MAX(" + table.identity + "), 0) + 1, false) FROM " +
                                 qualified;
        check(to, PQexec(to, reset.constData()));
    }
}

} // namespace

void copyToPostgres(sqlite3* from, PGconn* to)
{
    for (const Table& table : kTables) {
        copyTable(from, to, table);
        // Statistics now, so that the first reports are not planned for empty tables.
        check(to,
              PQexec(to, (QByteArray("ANALYZE ") + table.schema + '.' + table.name).constData()));
    }
}

} // namespace erp
