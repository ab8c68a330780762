/*
 * Builds the ERP's schemas in a PostgreSQL database through libpq, in one transaction on a
 * connection of its own: the generated tables and indexes come first, then the packaged routines,
 * the error-message patterns and whatever the caller's callback adds. Apart from the rollback,
 * statements pass through one check that turns a server failure into an exception, so an error at
 * any step unwinds to that rollback. The session-table and role-password functions instead work on
 * a connection the caller supplies and need a database where the ORVEX objects already exist. The
 * routines keep their state in session settings and temporary tables, so two connections never see
 * each other's values.
 */
#include "erp/PostgresSchema.h"

#include "erp/ErpTables.h"
#include "erp/RolePassword.h"
#include "erp/TableDdl.h"
#include "platform/db/PasswordMask.h"

#include <libpq-fe.h>

#include <memory>

namespace erp {
namespace {

// The packages. Their variables are settings of the session (set_config with is_local false)
// and, for the pending inconsistencies, a temporary table: private to one connection, gone
// with it. Unlike Oracle's package variables, they follow the transaction: a rolled-back
// transaction takes back what its calls set.
const char* const kRoutines = R"sql(
-- The session rows a host hands to the module: each connection sees only its own.
CREATE FUNCTION ORVEX.ORVEX_SESSION_ROWS()
RETURNS TABLE (NAME TEXT, C_VALUE TEXT, N_VALUE DOUBLE PRECISION)
LANGUAGE plpgsql AS $$
BEGIN
    CREATE TEMPORARY TABLE IF NOT EXISTS ORVEX_SESSION_LOCAL (
        NAME TEXT, C_VALUE TEXT, N_VALUE DOUBLE PRECISION);
    RETURN QUERY SELECT s.NAME, s.C_VALUE, s.N_VALUE FROM pg_temp.ORVEX_SESSION_LOCAL s;
END $$;

CREATE VIEW ORVEX.ORVEX_SESSION AS SELECT * FROM ORVEX.ORVEX_SESSION_ROWS();

CREATE FUNCTION ORVEX.ORVEX_SESSION_CHANGE() RETURNS TRIGGER
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ORVEX.ORVEX_SESSION_ROWS();
    IF TG_OP = 'INSERT' THEN
        INSERT INTO pg_temp.ORVEX_SESSION_LOCAL (NAME, C_VALUE, N_VALUE)
        VALUES (NEW.NAME, NEW.C_VALUE, NEW.N_VALUE);
        RETURN NEW;
    END IF;
    DELETE FROM pg_temp.ORVEX_SESSION_LOCAL s
     WHERE s.NAME IS NOT DISTINCT FROM OLD.NAME
       AND s.C_VALUE IS NOT DISTINCT FROM OLD.C_VALUE
       AND s.N_VALUE IS NOT DISTINCT FROM OLD.N_VALUE;
    RETURN OLD;
END $$;

CREATE TRIGGER ORVEX_SESSION_CHANGE INSTEAD OF INSERT OR DELETE ON ORVEX.ORVEX_SESSION
    FOR EACH ROW EXECUTE FUNCTION ORVEX.ORVEX_SESSION_CHANGE();

CREATE FUNCTION ORVEX.PKG_ORVEX_SET_EMPRESA(P_EMPRESA DOUBLE PRECISION) RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('orvex.empresa', COALESCE(P_EMPRESA::TEXT, ''), false);
END $$;

CREATE FUNCTION ORVEX.PKG_ORVEX_GET_EMPRESA() RETURNS DOUBLE PRECISION
LANGUAGE sql STABLE AS $$
    SELECT NULLIF(current_setting('orvex.empresa', true), '')::DOUBLE PRECISION
$$;

-- The stand-in keeps dates and numbers in one fixed form, so there is nothing to adjust; the
-- session only remembers that the ERP's start-up call was made.
CREATE FUNCTION ORVEX.SET_NLS_PARAMETERS() RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('orvex.nls_parameters_set', '1', false);
END $$;

CREATE FUNCTION ORVEX.NLS_PARAMETERS_SET() RETURNS INTEGER
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN current_setting('orvex.nls_parameters_set', true) = '1' THEN 1 ELSE 0 END
$$;

CREATE FUNCTION ORVEX.ROLE_ENABLED() RETURNS INTEGER
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN current_setting('orvex.role_enabled', true) = '1' THEN 1 ELSE 0 END
$$;

-- SET ROLE role IDENTIFIED BY password: only ORVEX_USER, with the password stored in
-- ROLE_SENHA. A refused attempt leaves the roles of the session as they were.
CREATE FUNCTION public.SET_ROLE(P_ROLE TEXT, P_SENHA TEXT) RETURNS VOID
LANGUAGE plpgsql AS $$
DECLARE
    v_role TEXT := upper(btrim(COALESCE(P_ROLE, '')));
    v_sal TEXT;
    v_hash TEXT;
BEGIN
    IF v_role <> 'ORVEX_USER' THEN
        RAISE EXCEPTION USING
            MESSAGE = format('ORA-01924: atribuição ''%s'' não concedida ou não existe', v_role);
    END IF;
    SELECT r.SAL, r.HASH_SENHA INTO v_sal, v_hash
      FROM ORVEX.ROLE_SENHA r WHERE r.NOME_ROLE = v_role;
    IF P_SENHA IS NULL OR v_hash IS NULL
       OR encode(sha256(convert_to(v_sal || P_SENHA, 'UTF8')), 'hex') <> v_hash THEN
        RAISE EXCEPTION USING
            MESSAGE = 'ORA-01979: senha ausente ou inválida para a atribuição ''ORVEX_USER''';
    END IF;
    PERFORM set_config('orvex.role_enabled', '1', false);
END $$;

CREATE FUNCTION ORVEX.PKG_ERRO_MENSAGEM_ERRO(P_ERRO TEXT) RETURNS TEXT
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN P_ERRO IS NULL THEN NULL
                ELSE COALESCE((SELECT e.MENSAGEM FROM ORVEX.ERRO_MENSAGEM e
                                WHERE P_ERRO ILIKE e.PADRAO
                                ORDER BY e.PRIORIDADE, e.ORDEM LIMIT 1), P_ERRO) END
$$;

CREATE FUNCTION ORVEX_FIS.PENDENTES() RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    CREATE TEMPORARY TABLE IF NOT EXISTS ORVEX_INCONSISTENCIA_PENDENTE (
        ORDEM BIGINT GENERATED ALWAYS AS IDENTITY,
        CODIGO_EMPRESA DOUBLE PRECISION,
        CHAVE DOUBLE PRECISION,
        ESPECIE TEXT,
        DOCUMENTO TEXT,
        DESCRICAO TEXT);
END $$;

-- An accounting posting that the integration rejects: fails with the ERP's text. The pending
-- inconsistency it records goes with the failed statement, since PostgreSQL rolls back all
-- a failing statement wrote: here, unlike on SQLite, only the failure is emulated.
CREATE FUNCTION ORVEX_FIS.PKG_CTB_ONLINE_CONTABILIZA(P_CODIGO_EMPRESA DOUBLE PRECISION,
        P_CHAVE DOUBLE PRECISION, P_ESPECIE TEXT, P_DOCUMENTO TEXT, P_DESCRICAO TEXT)
RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ORVEX_FIS.PENDENTES();
    INSERT INTO pg_temp.ORVEX_INCONSISTENCIA_PENDENTE
        (CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO)
    VALUES (P_CODIGO_EMPRESA, P_CHAVE, P_ESPECIE, P_DOCUMENTO, P_DESCRICAO);
    RAISE EXCEPTION USING
        MESSAGE = 'ORA-20100: CTB_ONLINE - Lançamento contábil rejeitado: ' || COALESCE(P_DESCRICAO, '');
END $$;

CREATE FUNCTION ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA() RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ORVEX_FIS.PENDENTES();
    INSERT INTO ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO
        (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
    SELECT p.CODIGO_EMPRESA, CURRENT_DATE, p.CHAVE, p.ESPECIE, p.DOCUMENTO, p.DESCRICAO
      FROM pg_temp.ORVEX_INCONSISTENCIA_PENDENTE p ORDER BY p.ORDEM;
END $$;

CREATE FUNCTION ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL_ZERA_INCONSISTENCIA() RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ORVEX_FIS.PENDENTES();
    DELETE FROM pg_temp.ORVEX_INCONSISTENCIA_PENDENTE;
END $$;
)sql";

// One row of ERRO_MENSAGEM. PKG_ERRO_MENSAGEM_ERRO returns the message of the first row whose
// pattern matches the error text, or the error text itself when none does.
struct UserMessage
{
    // The lowest number wins when several patterns match; rows with the same priority are then
    // ranked by ORDEM.
    double priority;
    // Matched with ILIKE, so letter case is ignored, % stands for any run of characters and an
    // underscore would stand for any single one. For example, "%relation % does not exist%"
    // matches: relation "x" does not exist.
    const char* pattern;
    const char* message;
};

// The texts from here to kLost are named because several rows share them: PostgreSQL's and
// Oracle's wording of the same failure must show the user an identical message.
const char kLocked[] =
    "O registro está sendo utilizado por outro usuário.\nAguarde alguns instantes e tente "
    "novamente.";
const char kNoTable[] = "Tabela ou visão não encontrada no banco de dados.\nVerifique se o banco "
                        "de dados está atualizado.";
const char kNoColumn[] =
    "Coluna não encontrada no banco de dados.\nVerifique se o banco de dados está atualizado.";
const char kNoRoutine[] =
    "Rotina não encontrada no banco de dados.\nVerifique se o banco de dados está atualizado.";
const char kRequired[] = "Campo obrigatório não informado.\nPreencha todos os campos obrigatórios.";
const char kDuplicate[] = "Registro já cadastrado.\nJá existe um registro com a mesma chave.";
const char kInvalid[] = "Valor inválido: o dado informado não atende às regras do cadastro.";
// For a connection that broke after it was made. It shares priority 53 with the rows for a
// connection that could not be opened, which carry a different text.
const char kLost[] = "A conexão com o banco de dados foi perdida.";

// The Oracle texts of the failures, as on SQLite, and PostgreSQL's own.
const UserMessage kUserMessages[] = {
    {10, "%ORA-01979%",
     "Não foi possível habilitar o acesso do módulo ao banco de dados: a senha da atribuição "
     "ORVEX_USER está ausente ou inválida.\nVerifique a configuração da senha com o "
     "administrador do sistema."},
    {11, "%ORA-01924%",
     "A atribuição de acesso do módulo não foi concedida a este usuário.\nSolicite a liberação "
     "ao administrador do sistema."},
    {12, "%ORA-01017%", "Usuário ou senha do banco de dados inválidos."},
    {12, "%password authentication failed%", "Usuário ou senha do banco de dados inválidos."},
    {20, "%violates unique constraint%", kDuplicate},
    {20, "%ORA-00001%", kDuplicate},
    {21, "%violates foreign key constraint%",
     "Operação não permitida: o registro está relacionado a outro cadastro."},
    {21, "%ORA-02291%", "Operação não permitida: o registro relacionado não foi encontrado."},
    {21, "%ORA-02292%", "Operação não permitida: existem registros dependentes deste cadastro."},
    {22, "%violates not-null constraint%", kRequired},
    {22, "%ORA-01400%", kRequired},
    {23, "%violates check constraint%", kInvalid},
    {23, "%ORA-02290%", kInvalid},
    {30, "%could not obtain lock%", kLocked},
    {30, "%deadlock detected%", kLocked},
    {30, "%ORA-00054%", kLocked},
    {40, "%relation % does not exist%", kNoTable},
    {40, "%ORA-00942%", kNoTable},
    {41, "%column % does not exist%", kNoColumn},
    {41, "%ORA-00904%", kNoColumn},
    {42, "%function % does not exist%", kNoRoutine},
    {42, "%PLS-00201%", kNoRoutine},
    {50, "%could not read block%",
     "Erro de leitura ou gravação no banco de dados.\nContate o administrador do sistema."},
    {51, "%No space left on device%", "Não há espaço disponível para o banco de dados."},
    {53, "%could not connect to server%", "Não foi possível conectar ao banco de dados."},
    {53, "%Connection refused%", "Não foi possível conectar ao banco de dados."},
    {53, "%ORA-12541%", "Não foi possível conectar ao banco de dados."},
    {53, "%server closed the connection unexpectedly%", kLost},
    {53, "%no connection to the server%", kLost},
    {53, "%ORA-03113%", kLost},
    {53, "%ORA-03114%", kLost},
    {54, "%read-only transaction%", "O banco de dados está aberto somente para leitura."},
    {60, "%canceling statement due to user request%", "Operação cancelada."},
    {60, "%ORA-01013%", "Operação cancelada pelo usuário."},
    {61, "%division by zero%", "Divisão por zero."},
    {61, "%ORA-01476%", "Divisão por zero."},
    {62, "%invalid input syntax for type double precision%", "Número inválido."},
    {62, "%invalid input syntax for type numeric%", "Número inválido."},
    {62, "%ORA-01722%", "Número inválido."},
    {63, "%date/time field value out of range%", "Data inválida."},
    {63, "%invalid input syntax for type timestamp%", "Data inválida."},
    {63, "%ORA-01843%", "Data inválida."},
    {63, "%ORA-01861%", "Data inválida."},
};

// libpq requires PQfinish even for a connection that failed to open, so ownership starts as soon
// as the pointer is returned and covers the error paths too.
struct ConnectionCloser
{
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Owned = std::unique_ptr<PGconn, ConnectionCloser>;

// Every PGresult has to be freed with PQclear, including those that report an error; the owner
// does it also when check throws.
struct ResultClearer
{
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

// Accepts only a finished command or a finished set of rows. Any other status throws, which
// includes the one libpq gives for an empty query string.
void check(PGconn* connection, const Result& result)
{
    // PQresultStatus reports a null result as a fatal error, so a null pointer also reaches the
    // throw. There the message has to come from the connection, since no result exists to hold
    // one.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(
            QByteArray(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection))
                .trimmed()
                .toStdString());
}

// Runs a single statement with its values bound as $1, $2 and so on, never spliced into the SQL.
// The extended protocol behind PQexecParams refuses several statements in one string; scripts go
// through executePostgres.
Result run(PGconn* connection, const char* sql, const std::vector<QByteArray>& values)
{
    // These pointers borrow the bytes held by `values`, which stays alive and unchanged until the
    // call returns. A null QByteArray becomes SQL NULL, while an empty but non-null one becomes an
    // empty text.
    std::vector<const char*> pointers;
    for (const QByteArray& v : values)
        pointers.push_back(v.isNull() ? nullptr : v.constData());
    // With no types given, the server infers each parameter's type from where it is used, so the
    // text "10" is stored as a number in PRIORIDADE. The null formats mean text parameters, for
    // which lengths are not needed, and the final 0 asks for text results.
    Result result(PQexecParams(connection, sql, int(pointers.size()), nullptr, pointers.data(),
                               nullptr, nullptr, 0));
    check(connection, result);
    return result;
}

bool holdsSchema(PGconn* connection)
{
    // The name is in lower case because PostgreSQL folds unquoted identifiers: CREATE SCHEMA ORVEX
    // is recorded as orvex, and a search for 'ORVEX' would find nothing.
    const Result found = run(connection, "SELECT 1 FROM pg_namespace WHERE nspname = 'orvex'", {});
    return PQntuples(found.get()) > 0;
}

} // namespace

void executePostgres(PGconn* connection, const QByteArray& script)
{
    // PQexec accepts several statements separated by semicolons and stops at the first that fails,
    // whose error is then the result checked here. On success only the last statement's result is
    // returned. The script is passed as a null-terminated string, so it ends at its first zero
    // byte.
    check(connection, Result(PQexec(connection, script.constData())));
}

PGconn* connectPostgres(const QString& uri)
{
    // The encoding comes after the address, so that it wins over one the address names.
    const QByteArray address = uri.toUtf8();
    // The two arrays run in parallel and end with a null key. The application name is only a
    // fallback: a name given in the address or in the environment takes precedence.
    const char* const keys[] = {"dbname", "client_encoding", "fallback_application_name", nullptr};
    const char* const values[] = {address.constData(), "UTF8", "erp-host", nullptr};
    // The final 1 turns on expansion of dbname, which lets the whole connection string or URI
    // travel in that one value. Without it the address would be taken as a literal database name.
    Owned connection(PQconnectdbParams(keys, values, 1));
    // libpq returns null only when it cannot allocate the connection object; other failures come
    // back as an object with a bad status.
    if (!connection)
        throw std::runtime_error("out of memory while connecting to PostgreSQL");
    // The message is copied into the exception before unwinding closes the connection that owns
    // it. The address goes to the masking call as well, because libpq's text may quote parts of
    // it.
    if (PQstatus(connection.get()) != CONNECTION_OK)
        throw std::runtime_error(
            db::maskPasswords(QString::fromUtf8(PQerrorMessage(connection.get())).trimmed(), uri)
                .toStdString());
    // Gives up ownership without closing; from here the caller must call PQfinish.
    return connection.release();
}

void createPostgresSchema(const QString& uri, bool replace,
                          const std::function<void(PGconn*)>& fill)
{
    Owned connection(connectPostgres(uri));
    // Discards the server's notices, which libpq would otherwise print to stderr, such as those
    // DROP ... IF EXISTS and CASCADE give. Errors are not affected: they arrive in the results.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    PGconn* c = connection.get();

    // Stays outside the try block: if BEGIN fails there is no transaction to roll back, and the
    // owner closes the connection.
    executePostgres(c, "BEGIN");
    try {
        // Taken before the look, so that two runs at once do not both find the database empty.
        executePostgres(c, "SELECT pg_advisory_xact_lock(hashtext('orvex.schema'))");
        // The lock lasts until the transaction ends. A second run waits at the lock, and under the
        // default READ COMMITTED isolation this query then takes a new snapshot and sees the
        // schema the first run committed.
        if (holdsSchema(c)) {
            if (!replace)
                throw SchemaExists("the database already holds the ERP's schema ORVEX");
            // SET_ROLE has to be dropped by name because it lives in public, out of reach of the
            // schemas' CASCADE. If it stayed, the plain CREATE FUNCTION in the routines would fail
            // on the existing signature.
            executePostgres(c, "DROP SCHEMA IF EXISTS ORVEX, ORVEX_FIS, ORVEX_PEC, ORVEX_MAT, "
                               "ORVEX_FIN, ORVEX_VEN CASCADE;"
                               "DROP FUNCTION IF EXISTS public.SET_ROLE(TEXT, TEXT)");
        }
        const TableDdl ddl(TableDdl::Engine::Postgres);
        executePostgres(c, ddl.tables(erpTables()));
        executePostgres(c, ddl.indexes(erpIndexes(), erpTables()));
        // Has to follow the tables: by default PostgreSQL checks the body of a LANGUAGE sql
        // function when it is created, and PKG_ERRO_MENSAGEM_ERRO selects from ERRO_MENSAGEM.
        executePostgres(c, kRoutines);
        for (const UserMessage& row : kUserMessages)
            run(c,
                "INSERT INTO ORVEX.ERRO_MENSAGEM (PRIORIDADE, PADRAO, MENSAGEM) "
                "VALUES ($1, $2, $3)",
                {QByteArray::number(row.priority), row.pattern, row.message});
        // Runs before the commit, so an exception from the callback undoes the schema as well. The
        // callback must not end the transaction, and must let a failed statement surface as an
        // exception: PostgreSQL answers COMMIT in an aborted transaction with a rollback and
        // reports no error.
        if (fill)
            fill(c);
        executePostgres(c, "COMMIT");
    } catch (...) {
        // The outcome is deliberately left unchecked, so that a failed rollback, on a lost
        // connection for instance, cannot replace the exception being rethrown. SchemaExists
        // leaves through here too.
        PQclear(PQexec(c, "ROLLBACK"));
        throw;
    }
}

void createPostgresSessionTable(PGconn* connection)
{
    // Calling the function is what creates the temporary table; the empty select list asks for no
    // columns. Repeating the call keeps rows already there. If the caller's transaction rolls
    // back, a table created in it goes too.
    executePostgres(connection, "SELECT FROM ORVEX.ORVEX_SESSION_ROWS()");
}

void setPostgresRolePassword(PGconn* connection, const QString& password)
{
    // Comes first so that an empty password throws before anything is written.
    const StoredRolePassword stored = storeRolePassword(password);
    // The upsert keeps one row per role, so setting a password again replaces both salt and hash
    // together; a new hash beside an old salt would never match. SET_ROLE repeats the same
    // calculation on the stored salt text.
    run(connection,
        "INSERT INTO ORVEX.ROLE_SENHA (NOME_ROLE, SAL, HASH_SENHA) VALUES ('ORVEX_USER', $1, $2) "
        "ON CONFLICT (NOME_ROLE) DO UPDATE SET SAL = EXCLUDED.SAL, HASH_SENHA = "
        "EXCLUDED.HASH_SENHA",
        {stored.salt, stored.hash});
}

} // namespace erp
