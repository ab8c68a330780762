#pragma once

#include "base/DatabaseContract.h"
#include "erp/Emulation.h"
#include "erp/Schema.h"
#include "mp_db_handle.h"
#include "platform/db/ConnectionOptions.h"
#include "platform/db/Database.h"

#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

// A stand-in ERP database in a temporary folder, opened by the test as the host and lent to
// the module as the database Data_Base, with small hand-made rows.
//
// Reference rows (cadastros): companies 1 "Frigorífico Boa Carne" and 2 "Frigorífico Serra";
// cities 10 Campinas/SP and 20 Uberaba/MG with the postal codes 13000000 and 38000000;
// suppliers 100 (Campinas) and 200 (Uberaba); farms 1 (Campinas) and 2 (Uberaba); genus 1
// BOVINOS with the species 1 "Vaca" (F) and 2 "Boi" (M); weighing classes 11 "Vaca Classe A"
// (species 1) and 12 "Boi Classe A" (species 2); typifications 1 (SIGLA "N", "Normal") and 2
// ("X", " Angus "); commission types 1 "P", 2 "K", 3 "V", 4 "C" (percentage 3), 5 none; agents
// 501..505 of those types.
class MateriaPrimaFixture
{
public:
    MateriaPrimaFixture()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        path = dir.filePath(QStringLiteral("erp.sqlite"));
        if (sqlite3_open(path.toUtf8().constData(), &host) != SQLITE_OK)
            throw std::runtime_error("cannot open the database");
        erp::createSchema(host);
        erp::installEmulation(host);
        handle.marker = MP_DB_HANDLE_MARKER;
        handle.size = sizeof(mp_db_handle);
        handle.engine = MP_DB_ENGINE_SQLITE;
        handle.connection = host;
        database = std::make_unique<db::Database>();
        database->setDatabaseName(QStringLiteral("Data_Base"));
        database->setConnectionOptions(contract::connectionOptions());
        database->setParams({QStringLiteral("USER NAME=analista")});
        database->adoptHandle(&handle);
    }

    ~MateriaPrimaFixture()
    {
        database.reset();
        sqlite3_close(host);
    }

    MateriaPrimaFixture(const MateriaPrimaFixture&) = delete;
    MateriaPrimaFixture& operator=(const MateriaPrimaFixture&) = delete;

    // A number as SQL text, exactly as the double holds it.
    static QString n(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

    void exec(const QString& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(host, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = std::string(err ? err : "?") + " in: " + sql.toStdString();
            sqlite3_free(err);
            throw std::runtime_error(msg);
        }
    }

    void cadastros()
    {
        exec(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Boa "
            "Carne'),"
            " (2, 'Frigorífico Serra');"
            "INSERT INTO ESTADO (UF, DESCRICAO) VALUES ('SP', 'São Paulo'), ('MG', 'Minas Gerais');"
            "INSERT INTO CIDADE (CODIGO, DESCRICAO, UF) VALUES (10, 'Campinas', 'SP'), (20, "
            "'Uberaba', 'MG');"
            "INSERT INTO CEP (CEP, CODIGO_CIDADE) VALUES ('13000000', 10), ('38000000', 20);"
            "INSERT INTO FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CEP, CIDADE, UF) VALUES"
            " (100, 'Fazenda Santa Rita', '13000000', 'Campinas', 'SP'),"
            " (200, 'Agropecuária Triângulo', '38000000', 'Uberaba', 'MG');"
            "INSERT INTO PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP) VALUES"
            " (1, 'Sítio Campinas', '13000000'), (2, 'Fazenda Uberaba', '38000000');"
            "INSERT INTO GENERO (ID_GENERO, DESCRICAO) VALUES (1, 'BOVINOS');"
            "INSERT INTO ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ID_GENERO) VALUES"
            " (1, 'Vaca', 'F', 1), (2, 'Boi', 'M', 1);"
            "INSERT INTO CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, "
            "DESCRICAO) VALUES"
            " (11, 1, 'Vaca Classe A'), (12, 2, 'Boi Classe A');"
            "INSERT INTO TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, SIGLA, DESCRICAO) VALUES"
            " (1, 'N', 'Normal'), (2, 'X', ' Angus ');"
            "INSERT INTO TIPO_COMISSAO (ID_TIPO_COMISSAO, METODO_CALCULO, VALOR_CABECA_FEMEA_VIVO,"
            " VALOR_CABECA_MACHO_VIVO, VALOR_CABECA_FEMEA_MORTO, VALOR_CABECA_MACHO_MORTO, "
            "PERCENTUAL_PRECO_PAGO)"
            " VALUES (1, 'P', NULL, NULL, NULL, NULL, NULL), (2, 'K', 0.06, 0.07, 0.11, 0.12, "
            "NULL),"
            " (3, 'V', 9, 11, 10, 12.5, NULL), (4, 'C', NULL, NULL, NULL, NULL, 3),"
            " (5, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO ENTIDADE (ID_ENTIDADE, NOME) VALUES (501, 'Assessor Pecuário de Campinas "
            "Ltda'),"
            " (502, 'Quilo'), (503, 'Cabeça'), (504, 'Percentual'), (505, 'A definir');"
            "INSERT INTO ASSESSOR_PECUARIO (ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES"
            " (501, 1), (502, 2), (503, 3), (504, 4), (505, 5);"));
    }

    // A cattle purchase order with one settlement (id = order * 10) on farm `propriedade`,
    // whose single invoice (ACERTO_NOTA_FISCAL and NOTA_ENTRADA, id = order * 10) is the
    // supplier's with the given ICMS rate. `assessor` 0 means no agent.
    void ordem(int id, int empresa, bool pesoMorto, bool funruralLivre = true,
               double aliquotaFunrural = 0, int assessor = 0, int propriedade = 1,
               int fornecedor = 100, double aliquotaIcms = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, PESO_MORTO,"
                 " FUNRURAL_LIVRE, ID_ENTIDADE_ACESSOR) VALUES (%1, %2, %3, %4, %5)")
                 .arg(id)
                 .arg(empresa)
                 .arg(pesoMorto ? 1 : 0)
                 .arg(funruralLivre ? 1 : 0)
                 .arg(assessor == 0 ? QStringLiteral("NULL") : QString::number(assessor)));
        acerto(id * 10, id, propriedade, aliquotaFunrural);
        nota(id * 10, id * 10, fornecedor, aliquotaIcms);
    }

    void acerto(int id, int ordem, int propriedade, double aliquotaFunrural, bool cancelado = false)
    {
        exec(QStringLiteral(
                 "INSERT INTO ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL,"
                 " ALIQUOTA_FUNRURAL, CANCELADO) VALUES (%1, %2, %3, %4, %5)")
                 .arg(id)
                 .arg(ordem)
                 .arg(propriedade)
                 .arg(n(aliquotaFunrural))
                 .arg(cancelado ? 1 : 0));
    }

    // An invoice of a settlement; the incoming invoice has the same number as the link.
    void nota(int id, int acerto, int fornecedor, double aliquotaIcms,
              const QString& tipo = QString())
    {
        exec(QStringLiteral(
                 "INSERT INTO NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, TIPO)"
                 " VALUES (%1, %2, %3);"
                 "INSERT INTO ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO,"
                 " SEQUENCIAL_NOTA_ENTRADA, ALIQUOTA_ICMS) VALUES (%1, %4, %1, %5)")
                 .arg(id)
                 .arg(fornecedor)
                 .arg(tipo.isNull() ? QStringLiteral("NULL")
                                    : QLatin1Char('\'') + tipo + QLatin1Char('\''))
                 .arg(acerto)
                 .arg(n(aliquotaIcms)));
    }

    // A slaughter lot of the order on `data` ("YYYY-MM-DD"), settled by `acerto`.
    void lote(int id, int ordem, const QString& data, int acerto)
    {
        exec(QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) "
                            "VALUES (%1, %2, '%3');"
                            "INSERT INTO ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (%4, %1)")
                 .arg(id)
                 .arg(ordem)
                 .arg(data)
                 .arg(acerto));
    }

    // A priced line of a lot; `tipificacao` 0 means none.
    void linha(int lote, int classificacao, const QString& tipoPeso, double quantidade, double peso,
               double valorUnitario, int tipificacao = 1)
    {
        exec(QStringLiteral(
                 "INSERT INTO LOTE_ABATE_PRECO (ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM,"
                 " ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO)"
                 " VALUES (%1, %2, %3, '%4', %5, %6, %7)")
                 .arg(lote)
                 .arg(classificacao)
                 .arg(tipificacao == 0 ? QStringLiteral("NULL") : QString::number(tipificacao))
                 .arg(tipoPeso)
                 .arg(n(quantidade))
                 .arg(n(peso))
                 .arg(n(valorUnitario)));
    }

    // A payment form of the order; a null `dias` leaves the form's days empty.
    void formaPagamento(int ordem, int codigo, const QVariant& dias)
    {
        exec(QStringLiteral("INSERT OR IGNORE INTO FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DIAS) "
                            "VALUES (%1, %2);"
                            "INSERT INTO FORMA_PAGAMENTO_ORDEM_COMPRA (ID_ORDEM_COMPRA_GADO, "
                            "CODIGO_FORMA_PAGAMENTO)"
                            " VALUES (%3, %1)")
                 .arg(codigo)
                 .arg(dias.isNull() ? QStringLiteral("NULL") : dias.toString())
                 .arg(ordem));
    }

    // A raw-material reception line; `data` is "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
    void recepcao(int empresa, const QString& data, const QString& tipo, int fornecedor,
                  int produto, const QString& descricao, double pesoNota, double valorUnitario,
                  double prazo, int notaEntrada = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO RECEPCAO_MATERIA_PRIMA (CODIGO_EMPRESA, DATA_RECEPCAO, TIPO_RECEPCAO,"
                 " CODIGO_FORNECEDOR, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, DESCRICAO_PRODUTO,"
                 " SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA_ENTRADA, QTDE_NOTA, PESO_NOTA, "
                 "QTDE_RECEPCAO,"
                 " PESO_RECEPCAO, VALOR_UNITARIO, VALOR_ICMS, FRETE, VALOR_TOTAL, PRAZO_MEDIO)"
                 " VALUES (%1, '%2', '%3', %4, %5, %5, '%6', %7, %7, 1, %8, 1, %8, %9, 0, 0, %10, "
                 "%11)")
                 .arg(empresa)
                 .arg(data, tipo)
                 .arg(fornecedor)
                 .arg(produto)
                 .arg(descricao)
                 .arg(notaEntrada)
                 .arg(n(pesoNota))
                 .arg(n(valorUnitario))
                 .arg(n(pesoNota * valorUnitario))
                 .arg(n(prazo)));
    }

    qint64 count(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(host, sql.toUtf8().constData(), -1, &s, nullptr);
        qint64 n = -1;
        if (s && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    }

    QTemporaryDir dir;
    QString path;
    sqlite3* host = nullptr;
    mp_db_handle handle{};
    std::unique_ptr<db::Database> database;
};
