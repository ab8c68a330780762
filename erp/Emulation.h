#pragma once

#include <QString>

struct sqlite3;

namespace erp {

// The ERP's packages and procedures, as SQL functions of the stand-in database. The module's
// SQLite dialect calls them by the packaged name in lower case with schema, package and routine
// joined by underscores, always with parentheses:
//
//   orvex_pkg_orvex_set_empresa(x)            ORVEX.PKG_ORVEX.SET_EMPRESA: the session's
//   orvex_pkg_orvex_get_empresa()             current company (NULL until one is set)
//   orvex_set_nls_parameters()                ORVEX.SET_NLS_PARAMETERS
//   orvex_pkg_erro_mensagem_erro(text)        ORVEX.PKG_ERRO.MENSAGEM_ERRO: the MENSAGEM of
//                                             the first ERRO_MENSAGEM row, by ascending
//                                             PRIORIDADE, whose PADRAO matches the raw failure
//                                             text as a LIKE pattern (ASCII letters in any
//                                             case); the raw text when none does, NULL for NULL
//   set_role(role, password)            SET ROLE role IDENTIFIED BY password: only
//                                             ORVEX_USER, with the password of setRolePassword
//   orvex_fis_pkg_ctb_online_contabiliza(codigo_empresa, chave, especie, documento, descricao)
//                                             an accounting posting that the integration
//                                             rejects: records one pending inconsistency and
//                                             fails with a text holding "CTB_ONLINE"
//   orvex_fis_pkg_inconsistencia_contabil_grava_inconsistencia()
//                                             writes the pending inconsistencies into
//                                             INCONSISTENCIA_CONTABILIZACAO, dated today
//   orvex_fis_pkg_inconsistencia_contabil_zera_inconsistencia()
//                                             forgets the pending inconsistencies
//
// and, to look at a session's state: orvex_nls_parameters_set(), orvex_role_enabled() (1/0).
// Procedures return NULL. Failures are statement errors whose text is the ERP's, ORA code
// included.
//
// As with Oracle package variables, the state (company, NLS and role flags, pending
// inconsistencies) belongs to one connection and lives in memory: a rolled-back statement
// or transaction does not undo it.

/// Registers the functions on `db` with a fresh state for that connection. Does nothing when
/// they are already there (for instance through installEmulationForEveryConnection), so the
/// connection keeps its state. Throws std::runtime_error when sqlite refuses a registration.
void installEmulation(sqlite3* db);

/// Has every connection that the process opens from now on, in this program or in a library
/// using the same sqlite, get the functions as it opens. Calling it again changes nothing.
void installEmulationForEveryConnection();

/// Sets the password of the role ORVEX_USER that set_role() accepts: the deployment
/// setting of the database. Stores a random salt and the SHA-256 of salt and password, never
/// the password. Throws std::invalid_argument for an empty password and std::runtime_error
/// with sqlite's message when the write fails.
void setRolePassword(sqlite3* db, const QString& password);

} // namespace erp
