#include "erp/Schema.h"

#include "erp/Connection.h"
#include "erp/Statement.h"

#include <QRegularExpression>
#include <QString>

#include <sqlite3.h>

namespace erp {
namespace {

// CANONICAL_DATE(column) stands for the check that keeps a DATE column in the one text form
// the stand-in uses: date() and datetime() return that form for any moment they understand
// (with '+0 days' they also carry a day past the end of its month over), so a value equal to
// one of them is canonical, leaving out a time of exactly midnight. IS, unlike =, is never
// NULL, which a check would let pass.
const char* const kTables = R"sql(
-- ORVEX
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

-- Patterns (LIKE, case-insensitive for ASCII letters) tried against a raw failure text in
-- ascending PRIORIDADE; the first match gives the message shown to the user.
CREATE TABLE ERRO_MENSAGEM (
    PRIORIDADE REAL NOT NULL,
    PADRAO TEXT NOT NULL,
    MENSAGEM TEXT NOT NULL
);

-- Password of each database role, kept as SHA-256 of SAL followed by the password.
CREATE TABLE ROLE_SENHA (
    NOME_ROLE TEXT NOT NULL PRIMARY KEY,
    SAL TEXT NOT NULL,
    HASH_SENHA TEXT NOT NULL
);

-- ORVEX_FIS
CREATE TABLE EMPRESA (
    CODIGO_EMPRESA REAL NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL TEXT,
    LOGOTIPO BLOB
);

CREATE TABLE INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA REAL,
    DATA DATE CANONICAL_DATE(DATA),
    CHAVE REAL,
    ESPECIE TEXT,
    DOCUMENTO TEXT,
    DESCRICAO_ERRO TEXT
);

-- ORVEX_PEC
CREATE TABLE GENERO (
    ID_GENERO REAL NOT NULL PRIMARY KEY,
    DESCRICAO TEXT
) WITHOUT ROWID;

CREATE TABLE ESPECIE_GADO (
    ID_ESPECIE_GADO REAL NOT NULL PRIMARY KEY,
    DESCRICAO TEXT,
    SEXO TEXT,
    ID_GENERO REAL
) WITHOUT ROWID;

CREATE TABLE CLASSIFICACAO_PESAGEM (
    ID_CLASSIFICACAO_PESAGEM REAL NOT NULL PRIMARY KEY,
    ID_ESPECIE_GADO REAL,
    DESCRICAO TEXT
) WITHOUT ROWID;

CREATE TABLE TIPIFICACAO_GADO (
    ID_TIPIFICACAO_GADO REAL NOT NULL PRIMARY KEY,
    SIGLA TEXT,
    DESCRICAO TEXT
) WITHOUT ROWID;

CREATE TABLE PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL REAL NOT NULL PRIMARY KEY,
    NOME TEXT,
    CEP TEXT,
    CODIGO_FORNECEDOR REAL
) WITHOUT ROWID;

CREATE TABLE TIPO_COMISSAO (
    ID_TIPO_COMISSAO REAL NOT NULL PRIMARY KEY,
    DESCRICAO TEXT,
    METODO_CALCULO TEXT,
    VALOR_CABECA_FEMEA_VIVO REAL,
    VALOR_CABECA_MACHO_VIVO REAL,
    VALOR_CABECA_FEMEA_MORTO REAL,
    VALOR_CABECA_MACHO_MORTO REAL,
    PERCENTUAL_PRECO_PAGO REAL
) WITHOUT ROWID;

CREATE TABLE ASSESSOR_PECUARIO (
    ID_ENTIDADE REAL NOT NULL PRIMARY KEY,
    ID_TIPO_COMISSAO REAL
) WITHOUT ROWID;

CREATE TABLE ORDEM_COMPRA_GADO (
    ID_ORDEM_COMPRA_GADO REAL NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA REAL,
    DATA_ORDEM DATE CANONICAL_DATE(DATA_ORDEM),
    CODIGO_FORNECEDOR REAL,
    PESO_MORTO INTEGER NOT NULL DEFAULT 0 CHECK (PESO_MORTO IN (0, 1)),
    FUNRURAL_LIVRE INTEGER NOT NULL DEFAULT 0 CHECK (FUNRURAL_LIVRE IN (0, 1)),
    ID_ENTIDADE_ACESSOR REAL
) WITHOUT ROWID;

CREATE TABLE ACERTO (
    ID_ACERTO REAL NOT NULL PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO REAL,
    ID_PROPRIEDADE_RURAL REAL,
    DATA_ACERTO DATE CANONICAL_DATE(DATA_ACERTO),
    ALIQUOTA_FUNRURAL REAL,
    CANCELADO INTEGER NOT NULL DEFAULT 0 CHECK (CANCELADO IN (0, 1))
) WITHOUT ROWID;

CREATE TABLE ACERTO_NOTA_FISCAL (
    ID_ACERTO_NOTA_FISCAL REAL NOT NULL PRIMARY KEY,
    ID_ACERTO REAL,
    SEQUENCIAL_NOTA_ENTRADA REAL,
    ALIQUOTA_ICMS REAL
) WITHOUT ROWID;

CREATE TABLE LOTE_ABATE (
    ID_LOTE_ABATE REAL NOT NULL PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO REAL,
    DATA DATE CANONICAL_DATE(DATA),
    RASTREADO INTEGER NOT NULL DEFAULT 0 CHECK (RASTREADO IN (0, 1))
) WITHOUT ROWID;

CREATE TABLE ACERTO_LOTE (
    ID_ACERTO REAL NOT NULL,
    ID_LOTE_ABATE REAL NOT NULL,
    PRIMARY KEY (ID_ACERTO, ID_LOTE_ABATE)
) WITHOUT ROWID;

-- TIPO_PESO: "V" live weight, "M" dead weight.
CREATE TABLE LOTE_ABATE_PRECO (
    ID_LOTE_ABATE_PRECO INTEGER PRIMARY KEY,
    ID_LOTE_ABATE REAL,
    ID_CLASSIFICACAO_PESAGEM REAL,
    ID_TIPIFICACAO_GADO REAL,
    TIPO_PESO TEXT,
    QUANTIDADE REAL,
    PESO_LIQUIDO REAL,
    VALOR_UNITARIO REAL
);

CREATE TABLE RECEBIMENTO_GADO (
    ID_RECEBIMENTO_GADO INTEGER PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO REAL,
    ID_PROPRIEDADE_RURAL REAL,
    DATA_RECEBIMENTO DATE CANONICAL_DATE(DATA_RECEBIMENTO),
    KM_NEGOCIADO REAL,
    KM_NEGOCIADO_TERRA REAL,
    VALOR_FRETE REAL
);

CREATE TABLE FORMA_PAGAMENTO_ORDEM_COMPRA (
    ID_FORMA_PAGAMENTO_ORDEM_COMPRA INTEGER PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO REAL,
    CODIGO_FORMA_PAGAMENTO REAL
);

CREATE TABLE PARAM_REPORTING_MATERIAPRIMA (
    DESCRICAO TEXT,
    VALOR_INICIAL REAL,
    VALOR_FINAL REAL
);

-- One row per raw-material reception line. TIPO_RECEPCAO "R", "C" and "M" are the
-- receptions that count as purchases; others ("D", "T"...) are returns and transfers.
CREATE TABLE RECEPCAO_MATERIA_PRIMA (
    ID_RECEPCAO_MATERIA_PRIMA INTEGER PRIMARY KEY,
    CODIGO_EMPRESA REAL,
    DATA_RECEPCAO DATE CANONICAL_DATE(DATA_RECEPCAO),
    TIPO_RECEPCAO TEXT,
    CODIGO_FORNECEDOR REAL,
    CODIGO_PRODUTO REAL,
    SEQUENCIAL_PRODUTO REAL,
    DESCRICAO_PRODUTO TEXT,
    SEQUENCIAL_NOTA_ENTRADA REAL,
    NUMERO_NOTA_ENTRADA REAL,
    QTDE_NOTA REAL,
    PESO_NOTA REAL,
    QTDE_RECEPCAO REAL,
    PESO_RECEPCAO REAL,
    VALOR_UNITARIO REAL,
    VALOR_ICMS REAL,
    FRETE REAL,
    VALOR_TOTAL REAL,
    PRAZO_MEDIO REAL
);

CREATE VIEW V_RELACAO_MATERIAPRIMA AS
SELECT CODIGO_EMPRESA, DATA_RECEPCAO, TIPO_RECEPCAO, CODIGO_FORNECEDOR, CODIGO_PRODUTO,
       SEQUENCIAL_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA_ENTRADA,
       QTDE_NOTA, PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, VALOR_UNITARIO, VALOR_ICMS, FRETE,
       VALOR_TOTAL, PRAZO_MEDIO
  FROM RECEPCAO_MATERIA_PRIMA;

CREATE VIEW V_RELACAO_MATPRIMA_ANALITICO AS
SELECT CODIGO_EMPRESA, DATA_RECEPCAO, TIPO_RECEPCAO, CODIGO_FORNECEDOR, CODIGO_PRODUTO,
       SEQUENCIAL_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA_ENTRADA,
       QTDE_NOTA, PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, VALOR_UNITARIO, VALOR_ICMS, FRETE,
       VALOR_TOTAL, PRAZO_MEDIO
  FROM RECEPCAO_MATERIA_PRIMA;

-- ORVEX_FIN
CREATE TABLE CIDADE (
    CODIGO REAL NOT NULL PRIMARY KEY,
    DESCRICAO TEXT,
    UF TEXT
) WITHOUT ROWID;

-- Postal codes as eight digits.
CREATE TABLE CEP (
    CEP TEXT NOT NULL PRIMARY KEY,
    CODIGO_CIDADE REAL
) WITHOUT ROWID;

-- ORVEX_MAT
CREATE TABLE ESTADO (
    UF TEXT NOT NULL PRIMARY KEY,
    DESCRICAO TEXT
) WITHOUT ROWID;

CREATE TABLE FORNECEDOR (
    CODIGO_FORNECEDOR REAL NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL TEXT,
    CEP TEXT,
    CIDADE TEXT,
    UF TEXT
) WITHOUT ROWID;

-- TIPO is empty for the invoices of cattle purchases.
CREATE TABLE NOTA_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA REAL NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA REAL,
    NUMERO_NOTA REAL,
    DATA_EMISSAO DATE CANONICAL_DATE(DATA_EMISSAO),
    CODIGO_FORNECEDOR REAL,
    TIPO TEXT
) WITHOUT ROWID;

CREATE TABLE FORMA_PAGAMENTO (
    CODIGO_FORMA_PAGAMENTO REAL NOT NULL PRIMARY KEY,
    DESCRICAO TEXT,
    DIAS REAL
) WITHOUT ROWID;

-- ORVEX_VEN
CREATE TABLE ENTIDADE (
    ID_ENTIDADE REAL NOT NULL PRIMARY KEY,
    NOME TEXT
) WITHOUT ROWID;

CREATE TABLE CONTA_CORRENTE_ENTIDADE (
    ID_CONTA_CORRENTE_ENTIDADE INTEGER PRIMARY KEY,
    ID_ENTIDADE REAL,
    ID_ACERTO REAL,
    DATA_MOVIMENTO DATE CANONICAL_DATE(DATA_MOVIMENTO),
    HISTORICO TEXT,
    VALOR REAL
);

CREATE TABLE PRODUTO (
    CODIGO_PRODUTO REAL NOT NULL PRIMARY KEY,
    DESCRICAO TEXT,
    UNIDADE TEXT
) WITHOUT ROWID;
)sql";

// Secondary indexes: the joins and correlated sub-selects of the slaughter purchase lines
// (lots by date and by order, priced lines by lot, settlements by lot and by order, the
// settlement's first invoice, receipts, payment forms and commission movements of an order)
// and the raw-material receptions by date.
const char* const kIndexes = R"sql(
CREATE INDEX LOTE_ABATE_DATA ON LOTE_ABATE (DATA);
CREATE INDEX LOTE_ABATE_ORDEM ON LOTE_ABATE (ID_ORDEM_COMPRA_GADO);
CREATE INDEX LOTE_ABATE_PRECO_LOTE ON LOTE_ABATE_PRECO (ID_LOTE_ABATE);
CREATE INDEX ACERTO_LOTE_LOTE ON ACERTO_LOTE (ID_LOTE_ABATE, ID_ACERTO);
CREATE INDEX ACERTO_ORDEM ON ACERTO (ID_ORDEM_COMPRA_GADO);
CREATE INDEX ACERTO_NOTA_FISCAL_ACERTO ON ACERTO_NOTA_FISCAL (ID_ACERTO, ID_ACERTO_NOTA_FISCAL);
CREATE INDEX RECEBIMENTO_GADO_ORDEM
    ON RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL);
CREATE INDEX FORMA_PAGAMENTO_ORDEM_COMPRA_ORDEM
    ON FORMA_PAGAMENTO_ORDEM_COMPRA (ID_ORDEM_COMPRA_GADO);
CREATE INDEX CONTA_CORRENTE_ENTIDADE_ACERTO ON CONTA_CORRENTE_ENTIDADE (ID_ACERTO);
CREATE INDEX RECEPCAO_MATERIA_PRIMA_DATA ON RECEPCAO_MATERIA_PRIMA (DATA_RECEPCAO);
)sql";

struct UserMessage
{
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

QByteArray withDateChecks(const char* ddl)
{
    static const QRegularExpression marker(QStringLiteral("CANONICAL_DATE\\((\\w+)\\)"));
    QString text = QString::fromUtf8(ddl);
    text.replace(marker, QStringLiteral("CHECK (\\1 IS NULL OR \\1 IS date(\\1, '+0 days') OR "
                                        "(\\1 IS datetime(\\1, '+0 days') AND "
                                        "substr(\\1, 12) <> '00:00:00'))"));
    return text.toUtf8();
}

void storeUserMessages(sqlite3* db)
{
    Statement insert(db,
                     "INSERT INTO ERRO_MENSAGEM (PRIORIDADE, PADRAO, MENSAGEM) VALUES (?, ?, ?)");
    for (const UserMessage& row : kUserMessages)
        insert.execute(row.priority, row.pattern, row.message);
}

} // namespace

void createSchema(sqlite3* db)
{
    execute(db, "BEGIN");
    try {
        execute(db, withDateChecks(kTables).constData());
        execute(db, kIndexes);
        storeUserMessages(db);
        execute(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void createSessionTable(sqlite3* db)
{
    // In the temporary schema of the connection: other connections never see it, and nothing
    // of it reaches the database file.
    execute(db, "CREATE TEMP TABLE IF NOT EXISTS orvex_session ("
                " name TEXT, c_value TEXT, n_value REAL)");
}

} // namespace erp
