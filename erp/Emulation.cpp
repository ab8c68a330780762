/*
 * Gives a SQLite connection SQL functions that imitate the ERP's stored packages.
 * registerFunctions binds the entries of kFunctions to one SessionState, which the callbacks reach
 * through stateOf and which lives until sqlite has released the last of them. Callbacks that can
 * fail run inside guarded, so a C++ exception becomes a statement error and does not cross
 * sqlite's C code. Accounting goes in steps: contabiliza queues a rejected posting and fails,
 * gravaInconsistencia writes the queue to its table, and zeraInconsistencia empties it. set_role
 * succeeds only after setRolePassword has stored a password in the same database.
 */
#include "erp/Emulation.h"

#include "erp/DateText.h"
#include "erp/RolePassword.h"
#include "erp/Statement.h"

#include <QDate>

#include <sqlite3.h>

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace erp {
namespace {

// Written by setRolePassword and looked up by setRole, so both must keep using this one spelling,
// in upper case because setRole converts its argument before comparing.
const char kModuleRole[] = "ORVEX_USER";

struct ValueDeleter
{
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using Value = std::unique_ptr<sqlite3_value, ValueDeleter>;

// sqlite's argument values are valid only during the call that receives them. What has to outlive
// the call is duplicated here, with its SQL type kept, and freed by ValueDeleter.
Value copyOf(sqlite3_value* value)
{
    Value copy(sqlite3_value_dup(value));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

struct PendingInconsistency
{
    Value codigoEmpresa;
    Value chave;
    Value especie;
    Value documento;
    Value descricao;
};

// The package variables of one database session. Every function registered on a connection
// holds one reference; sqlite drops the references as it closes the connection.
struct SessionState
{
    // Equals the number of registrations that still point here, which is 10 once kFunctions is
    // fully registered.
    int references = 0;
    std::optional<double> empresa;
    bool nlsParametersSet = false;
    bool roleEnabled = false;
    std::vector<PendingInconsistency> pendingInconsistencies;
};

// sqlite calls this once for each registration it drops, so the state is deleted with the last one
// and not before.
void releaseState(void* data)
{
    auto* state = static_cast<SessionState*>(data);
    if (--state->references == 0)
        delete state;
}

SessionState& stateOf(sqlite3_context* context)
{
    return *static_cast<SessionState*>(sqlite3_user_data(context));
}

// Runs a function body, turning what it throws into the statement's error.
template <typename Body> void guarded(sqlite3_context* context, Body body)
{
    try {
        body();
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first to report the
        // out-of-memory code and not a plain text error.
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& failure) {
        sqlite3_result_error(context, failure.what(), -1);
    }
}

// The text must be fetched before the byte count, because fetching may convert the value to UTF-8
// and change its length. SQL NULL gives an empty array, so a caller that must tell NULL from ''
// checks the type itself.
QByteArray utf8Of(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (text == nullptr)
        return {};
    return QByteArray(text, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QByteArray& utf8)
{
    // SQLITE_TRANSIENT makes sqlite take its own copy, since the array may be gone when the
    // callback returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Takes as long for every wrong password of a given length, whatever its first wrong byte.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered with OR and not returned early: 0x41 against 0x43 leaves the bit
    // 0x02 set, and no later byte can clear it.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

void setEmpresa(sqlite3_context* context, int, sqlite3_value** arguments)
{
    guarded(context, [&] {
        // The numeric type also accepts text that reads as a number, so '12' sets company 12,
        // while 'abc' ends in the ORA-06502 error and leaves the earlier company in place. NULL
        // clears it.
        switch (sqlite3_value_numeric_type(arguments[0])) {
        case SQLITE_NULL:
            stateOf(context).empresa.reset();
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            stateOf(context).empresa = sqlite3_value_double(arguments[0]);
            break;
        default:
            throw std::runtime_error("ORA-06502: PL/SQL: erro numérico ou de valor: erro de "
                                     "conversão de caractere em número");
        }
        sqlite3_result_null(context);
    });
}

void getEmpresa(sqlite3_context* context, int, sqlite3_value**)
{
    // The company is kept as a double, so one set as 3 is returned as 3.0. Zero is a company like
    // any other number; only an unset one gives NULL.
    if (const std::optional<double> empresa = stateOf(context).empresa)
        sqlite3_result_double(context, *empresa);
    else
        sqlite3_result_null(context);
}

void setNlsParameters(sqlite3_context* context, int, sqlite3_value**)
{
    // The stand-in keeps dates and numbers in one fixed form, so there is nothing to adjust;
    // the session only remembers that the ERP's start-up call was made.
    stateOf(context).nlsParametersSet = true;
    sqlite3_result_null(context);
}

void nlsParametersSet(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, stateOf(context).nlsParametersSet ? 1 : 0);
}

void setRole(sqlite3_context* context, int, sqlite3_value** arguments)
{
    guarded(context, [&] {
        // Case and surrounding blanks are ignored, so ' orvex_user ' is accepted. A NULL role
        // becomes empty text and is refused like an unknown name.
        const QString role = QString::fromUtf8(utf8Of(arguments[0])).trimmed().toUpper();
        if (role != QLatin1String(kModuleRole))
            throw std::runtime_error(
                QStringLiteral("ORA-01924: atribuição '%1' não concedida ou não existe")
                    .arg(role)
                    .toStdString());

        Statement stored(sqlite3_context_db_handle(context),
                         "SELECT SAL, HASH_SENHA FROM ROLE_SENHA WHERE NOME_ROLE = ?");
        stored.bind(1, kModuleRole);
        const bool passwordGiven = sqlite3_value_type(arguments[1]) != SQLITE_NULL;
        // The order of these conditions matters: step must find the row before its columns are
        // read, and a NULL password is turned away before anything is hashed. Without a stored
        // password the role cannot be enabled.
        const bool accepted = stored.step() && passwordGiven &&
                              sameBytes(rolePasswordHash(stored.columnText(0).toUtf8(),
                                                         QString::fromUtf8(utf8Of(arguments[1]))),
                                        stored.columnText(1).toUtf8());
        // As with SET ROLE, a refused attempt leaves the roles of the session as they were.
        if (!accepted)
            throw std::runtime_error(
                "ORA-01979: senha ausente ou inválida para a atribuição 'ORVEX_USER'");
        // Reached only after both checks have passed. No function here sets the flag back to
        // false, so it holds until the connection closes.
        stateOf(context).roleEnabled = true;
        sqlite3_result_null(context);
    });
}

void roleEnabled(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, stateOf(context).roleEnabled ? 1 : 0);
}

void mensagemErro(sqlite3_context* context, int, sqlite3_value** arguments)
{
    guarded(context, [&] {
        if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const QByteArray raw = utf8Of(arguments[0]);
        // The lookup runs on the connection that is executing the calling statement. The rowid
        // settles ties in PRIORIDADE, so the same text finds the same message each time.
        Statement lookup(sqlite3_context_db_handle(context),
                         "SELECT MENSAGEM FROM ERRO_MENSAGEM WHERE ?1 LIKE PADRAO "
                         "ORDER BY PRIORIDADE, rowid LIMIT 1");
        lookup.bind(1, raw);
        resultText(context, lookup.step() ? lookup.columnText(0).toUtf8() : raw);
    });
}

void contabiliza(sqlite3_context* context, int, sqlite3_value** arguments)
{
    guarded(context, [&] {
        // The posting is queued before the exception is thrown. The failing statement cannot undo
        // it, because the queue is in memory, and so it is still there for gravaInconsistencia.
        stateOf(context).pendingInconsistencies.push_back(
            {copyOf(arguments[0]), copyOf(arguments[1]), copyOf(arguments[2]), copyOf(arguments[3]),
             copyOf(arguments[4])});
        throw std::runtime_error("ORA-20100: CTB_ONLINE - Lançamento contábil rejeitado: " +
                                 utf8Of(arguments[4]).toStdString());
    });
}

void gravaInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] {
        const std::vector<PendingInconsistency>& pending = stateOf(context).pendingInconsistencies;
        // An empty queue must skip the insert, since VALUES without a row is not valid SQL.
        if (!pending.empty()) {
            // One statement for all rows, so that they are written entirely or not at all.
            std::string sql = "INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, "
                              "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES ";
            for (std::size_t i = 0; i < pending.size(); ++i)
                sql += i == 0 ? "(?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?)";
            Statement insert(sqlite3_context_db_handle(context), sql.c_str());
            const QByteArray today = dateText(QDate::currentDate());
            // Parameters count from 1 and each row uses six: the first row binds 1 to 6, the
            // second 7 to 12. The binds below must follow the column list above.
            int index = 0;
            for (const PendingInconsistency& row : pending) {
                // Binding the stored value itself keeps its SQL type, so a number stays a number
                // and NULL stays NULL.
                sqlite3_bind_value(insert.handle(), ++index, row.codigoEmpresa.get());
                insert.bind(++index, today);
                sqlite3_bind_value(insert.handle(), ++index, row.chave.get());
                sqlite3_bind_value(insert.handle(), ++index, row.especie.get());
                sqlite3_bind_value(insert.handle(), ++index, row.documento.get());
                sqlite3_bind_value(insert.handle(), ++index, row.descricao.get());
            }
            insert.step();
        }
        // The queue is left as it is; until zeraInconsistencia runs, another call inserts the same
        // rows again.
        sqlite3_result_null(context);
    });
}

void zeraInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    stateOf(context).pendingInconsistencies.clear();
    sqlite3_result_null(context);
}

struct Function
{
    const char* name;
    int arguments;
    // Functions that change the session or the data may be called only from the statements
    // themselves, never from a view, trigger or index the database might hold.
    bool directOnly;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

// sqlite matches a call by name and argument count, so the callbacks index their arguments without
// checking how many there are. A changed count here must go with the indexes used in the body.
const Function kFunctions[] = {
    {"orvex_pkg_orvex_set_empresa", 1, true, setEmpresa},
    {"orvex_pkg_orvex_get_empresa", 0, false, getEmpresa},
    {"orvex_set_nls_parameters", 0, true, setNlsParameters},
    {"orvex_nls_parameters_set", 0, false, nlsParametersSet},
    {"set_role", 2, true, setRole},
    {"orvex_role_enabled", 0, false, roleEnabled},
    {"orvex_pkg_erro_mensagem_erro", 1, false, mensagemErro},
    {"orvex_fis_pkg_ctb_online_contabiliza", 5, true, contabiliza},
    {"orvex_fis_pkg_inconsistencia_contabil_grava_inconsistencia", 0, true, gravaInconsistencia},
    {"orvex_fis_pkg_inconsistencia_contabil_zera_inconsistencia", 0, true, zeraInconsistencia},
};

void registerFunctions(sqlite3* db)
{
    // Owned by the registrations, not by this function. If the third one fails, its release brings
    // the count from 3 to 2, and the two that succeeded keep the state until they are dropped.
    auto* state = new SessionState;
    for (const Function& function : kFunctions) {
        // sqlite calls releaseState also when a registration fails, so count it first.
        ++state->references;
        const int flags = SQLITE_UTF8 | (function.directOnly ? SQLITE_DIRECTONLY : 0);
        if (sqlite3_create_function_v2(db, function.name, function.arguments, flags, state,
                                       function.call, nullptr, nullptr, releaseState) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
}

bool isInstalled(sqlite3* db)
{
    sqlite3_stmt* probe = nullptr;
    // Preparing is enough, as an unknown function name already fails there. The probe is not
    // stepped, and finalizing a null statement does nothing.
    const bool found = sqlite3_prepare_v2(db, "SELECT orvex_nls_parameters_set()", -1, &probe,
                                          nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return found;
}

int installOnOpen(sqlite3* db, char** errorMessage, const sqlite3_api_routines*)
{
    try {
        registerFunctions(db);
        return SQLITE_OK;
    } catch (const std::exception& failure) {
        // sqlite frees this message itself, so it must come from sqlite's allocator. The "%s"
        // keeps percent signs in the text from being read as formats.
        if (errorMessage != nullptr)
            *errorMessage = sqlite3_mprintf("%s", failure.what());
        return SQLITE_ERROR;
    }
}

} // namespace

void installEmulation(sqlite3* db)
{
    if (!isInstalled(db))
        registerFunctions(db);
}

void installEmulationForEveryConnection()
{
    // sqlite registers an entry point once however often it is given.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&installOnOpen));
}

void setRolePassword(sqlite3* db, const QString& password)
{
    const StoredRolePassword stored = storeRolePassword(password);
    Statement store(
        db, "INSERT OR REPLACE INTO ROLE_SENHA (NOME_ROLE, SAL, HASH_SENHA) VALUES (?, ?, ?)");
    // Replaces the role's row, so a new password takes effect at the next set_role; sessions that
    // already enabled the role keep it.
    store.execute(kModuleRole, stored.salt, stored.hash);
}

} // namespace erp
