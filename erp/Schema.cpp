/*
 * Builds the SQLite form of the ERP's database in one transaction: the one-row DUAL table, the
 * tables and indexes generated from the shared description, then the patterns that pair engine
 * errors with user texts. The messages come last because their table is made by the generated
 * script. An exception from any of these steps reaches a single rollback. The session table is
 * separate: it belongs to one connection and is created by its own call.
 */
#include "erp/Schema.h"

#include "erp/Connection.h"
#include "erp/ErpTables.h"
#include "erp/Statement.h"
#include "erp/TableDdl.h"

#include <sqlite3.h>

namespace erp {
namespace {

// Oracle's one-row table, for statements written against the ERP that name it. It stays out of
// the shared table description: the PostgreSQL stand-in has none, and the module's dialects put
// a one-row sub-select in its place on either engine.
const char* const kDual = R"sql(
CREATE TABLE DUAL (
    DUMMY TEXT NOT NULL
);
INSERT INTO DUAL (DUMMY) VALUES ('X');
CREATE TRIGGER DUAL_SEM_INCLUSAO BEFORE INSERT ON DUAL
BEGIN
    SELECT RAISE(ABORT, 'DUAL tem exatamente uma linha');
END;
CREATE TRIGGER DUAL_SEM_EXCLUSAO BEFORE DELETE ON DUAL
BEGIN
    SELECT RAISE(ABORT, 'DUAL tem exatamente uma linha');
END;
)sql";

// A row of ERRO_MENSAGEM. The % at both ends lets a pattern match wherever the engine's words
// stand in a longer text: "%UNIQUE constraint failed%" covers "UNIQUE constraint failed: T.C".
struct UserMessage
{
    // The Oracle rows have the same priorities and messages as in the PostgreSQL list, so a change
    // to one of them belongs in both.
    double priority;
    const char* pattern;
    const char* message;
};

// Both the SQLite texts (the stand-in's engine) and the Oracle texts of the same failures.
const UserMessage kUserMessages[] = {
    {10, "%ORA-01979%",
     "Não foi possível habilitar o acesso do módulo ao banco de dados: a senha da atribuição "
     "ORVEX_USER está ausente ou inválida.\nVerifique a configuração da senha com o "
     "administrador do sistema."},
    {11, "%ORA-01924%",
     "A atribuição de acesso do módulo não foi concedida a este usuário.\nSolicite a liberação "
     "ao administrador do sistema."},
    {12, "%ORA-01017%", "Usuário ou senha do banco de dados inválidos."},
    {20, "%UNIQUE constraint failed%",
     "Registro já cadastrado.\nJá existe um registro com a mesma chave."},
    {20, "%ORA-00001%", "Registro já cadastrado.\nJá existe um registro com a mesma chave."},
    {21, "%FOREIGN KEY constraint failed%",
     "Operação não permitida: o registro está relacionado a outro cadastro."},
    {21, "%ORA-02291%", "Operação não permitida: o registro relacionado não foi encontrado."},
    {21, "%ORA-02292%", "Operação não permitida: existem registros dependentes deste cadastro."},
    {22, "%NOT NULL constraint failed%",
     "Campo obrigatório não informado.\nPreencha todos os campos obrigatórios."},
    {22, "%ORA-01400%", "Campo obrigatório não informado.\nPreencha todos os campos obrigatórios."},
    {23, "%CHECK constraint failed%",
     "Valor inválido: o dado informado não atende às regras do cadastro."},
    {23, "%ORA-02290%", "Valor inválido: o dado informado não atende às regras do cadastro."},
    {30, "%database is locked%",
     "O registro está sendo utilizado por outro usuário.\nAguarde alguns instantes e tente "
     "novamente."},
    {30, "%database table is locked%",
     "O registro está sendo utilizado por outro usuário.\nAguarde alguns instantes e tente "
     "novamente."},
    {30, "%ORA-00054%",
     "O registro está sendo utilizado por outro usuário.\nAguarde alguns instantes e tente "
     "novamente."},
    {40, "%no such table%",
     "Tabela ou visão não encontrada no banco de dados.\nVerifique se o banco de dados está "
     "atualizado."},
    {40, "%ORA-00942%",
     "Tabela ou visão não encontrada no banco de dados.\nVerifique se o banco de dados está "
     "atualizado."},
    {41, "%no such column%",
     "Coluna não encontrada no banco de dados.\nVerifique se o banco de dados está atualizado."},
    {41, "%ORA-00904%",
     "Coluna não encontrada no banco de dados.\nVerifique se o banco de dados está atualizado."},
    {42, "%no such function%",
     "Rotina não encontrada no banco de dados.\nVerifique se o banco de dados está atualizado."},
    {42, "%PLS-00201%",
     "Rotina não encontrada no banco de dados.\nVerifique se o banco de dados está atualizado."},
    {50, "%disk I/O error%",
     "Erro de leitura ou gravação no banco de dados.\nContate o administrador do sistema."},
    {51, "%database or disk is full%", "Não há espaço disponível para o banco de dados."},
    {52, "%file is not a database%",
     "O arquivo do banco de dados está danificado ou não é um banco de dados."},
    {52, "%database disk image is malformed%",
     "O arquivo do banco de dados está danificado.\nContate o administrador do sistema."},
    {53, "%unable to open database%", "Não foi possível conectar ao banco de dados."},
    {53, "%ORA-12541%", "Não foi possível conectar ao banco de dados."},
    {53, "%ORA-03113%", "A conexão com o banco de dados foi perdida."},
    {53, "%ORA-03114%", "A conexão com o banco de dados foi perdida."},
    {54, "%attempt to write a readonly database%",
     "O banco de dados está aberto somente para leitura."},
    {60, "%interrupted%", "Operação cancelada."},
    {60, "%ORA-01013%", "Operação cancelada pelo usuário."},
    {61, "%ORA-01476%", "Divisão por zero."},
    {62, "%ORA-01722%", "Número inválido."},
    {63, "%ORA-01843%", "Data inválida."},
    {63, "%ORA-01861%", "Data inválida."},
};

void storeUserMessages(sqlite3* db)
{
    // SQLite resolves table names when a statement is prepared, so ERRO_MENSAGEM must exist before
    // this line, not just before the first insert.
    Statement insert(db,
                     "INSERT INTO ERRO_MENSAGEM (PRIORIDADE, PADRAO, MENSAGEM) VALUES (?, ?, ?)");
    // One prepared statement serves all rows, with new values for each. ORDEM is not supplied
    // here; the rows go in following the array's order.
    for (const UserMessage& row : kUserMessages)
        insert.execute(row.priority, row.pattern, row.message);
}

} // namespace

void createSchema(sqlite3* db)
{
    // Kept outside the try block: SQLite refuses a BEGIN inside an open transaction, and a
    // rollback at that point would undo the caller's own work.
    execute(db, "BEGIN");
    try {
        const TableDdl ddl(TableDdl::Engine::Sqlite);
        // The script inserts DUAL's row before it creates the trigger that refuses inserts; in the
        // opposite order its own row would be rejected.
        execute(db, kDual);
        // The tables have to precede the indexes, which name them. SQLite's CREATE statements are
        // transactional, so a failure here also removes the tables already made.
        execute(db, ddl.tables(erpTables()).constData());
        execute(db, ddl.indexes(erpIndexes(), erpTables()).constData());
        storeUserMessages(db);
        // Inside the try block because a COMMIT can fail, for instance when another connection
        // holds a lock, and leave the transaction open; the rollback then closes it.
        execute(db, "COMMIT");
    } catch (...) {
        // Calls sqlite directly and ignores the result. After some errors, such as a full disk,
        // SQLite may already have rolled back by itself, and the complaint about a missing
        // transaction must not hide the original exception.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Repeating the call on the same connection is harmless: IF NOT EXISTS keeps the table and its
// rows. The columns mirror those of the PostgreSQL view ORVEX_SESSION, with separate places for a
// text and a numeric value.
void createSessionTable(sqlite3* db)
{
    // In the temporary schema of the connection: other connections never see it, and nothing
    // of it reaches the database file.
    execute(db, "CREATE TEMP TABLE IF NOT EXISTS orvex_session ("
                " name TEXT, c_value TEXT, n_value REAL)");
}

} // namespace erp
