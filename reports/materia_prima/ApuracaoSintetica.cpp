#include "reports/materia_prima/ApuracaoSintetica.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/format/Rounding.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace materia_prima {

namespace {

// A figure as the statements hold it: a number, or NaN for nothing (NULL; no figure the
// engines deliver is NaN). Every operation on nothing gives nothing, as in SQL.
using Num = double;
constexpr Num nada = std::numeric_limits<double>::quiet_NaN();

bool existe(Num a)
{
    return !std::isnan(a);
}

Num num(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return nada;
    return v.toDouble();
}

// A division by zero gives nothing, as on the embedded engine (the statements never divide by
// a zero that reaches the server).
Num dividido(Num a, Num b)
{
    return b != 0 ? a / b : nada;
}

bool igual(Num a, double b)
{
    return a == b; // false for nothing
}

Num arredondado(Num a, int casas)
{
    return format::roundDecimal(a, casas); // nothing stays nothing
}

Num ouZero(Num a)
{
    return existe(a) ? a : 0.0;
}

// SUM of a column: the terms that are not NULL added up; NULL when there are none.
struct Soma
{
    double valor = 0;
    bool algum = false;

    void soma(Num termo)
    {
        if (existe(termo)) {
            valor += termo;
            algum = true;
        }
    }
    Num total() const { return algum ? valor : nada; }
};

// The key of a look-up: the number's bits (0 and -0 alike); NULL finds nothing.
std::optional<quint64> chave(Num n)
{
    if (!existe(n))
        return std::nullopt;
    const double d = n == 0 ? 0.0 : n;
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

std::optional<quint64> chave(const QVariant& v)
{
    return chave(num(v));
}

struct Espalha
{
    size_t operator()(quint64 k) const
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return size_t(k);
    }
};

template <typename V> using Mapa = std::unordered_map<quint64, V, Espalha>;

// Values by the number of a settlement or an order. The numbers of a period's settlements and
// orders lie in a range: a range up to a million numbers is held as a table indexed by number
// (the lines, read day by day, find theirs close to the one before); any number outside it
// goes to a hash table.
template <typename V> class PorNumero
{
public:
    void faixa(Num de, Num ate)
    {
        if (existe(de) && existe(ate) && de == std::floor(de) && ate == std::floor(ate) &&
            ate >= de && ate - de < kMaximo) {
            m_de = de;
            m_tabela.resize(size_t(ate - de) + 1);
            m_tem.assign(m_tabela.size(), 0);
        }
    }
    const V* acha(Num numero) const
    {
        size_t i = 0;
        if (indice(numero, i))
            return m_tem[i] ? &m_tabela[i] : nullptr;
        const auto k = chave(numero);
        if (!k)
            return nullptr;
        const auto it = m_resto.find(*k);
        return it == m_resto.end() ? nullptr : &it->second;
    }
    V* acha(Num numero) { return const_cast<V*>(std::as_const(*this).acha(numero)); }
    // `numero` is a number (not NULL).
    V& poe(Num numero)
    {
        size_t i = 0;
        if (indice(numero, i)) {
            m_tem[i] = 1;
            return m_tabela[i];
        }
        return m_resto[*chave(numero)];
    }

private:
    static constexpr double kMaximo = 1 << 20;

    bool indice(Num numero, size_t& i) const
    {
        const double k = numero - m_de; // NaN for NULL: no index
        if (!(k >= 0 && k < double(m_tabela.size()) && k == std::floor(k)))
            return false;
        i = size_t(k);
        return true;
    }

    double m_de = 0;
    std::vector<V> m_tabela;
    std::vector<char> m_tem;
    Mapa<V> m_resto;
};

QVariant comoVariante(Num a)
{
    return existe(a) ? QVariant(a) : QVariant();
}

// A row as the engine gives it.
class Linha
{
public:
    explicit Linha(const std::vector<QVariant>& celulas) : m_celulas(celulas) {}
    const QVariant& cell(int coluna) const { return m_celulas[size_t(coluna)]; }

private:
    const std::vector<QVariant>& m_celulas;
};

// Runs `sql` on `conexao` with the period and company as parameters (those it names) and hands
// each row to `linha`, reading forward only.
template <typename F>
void percorre(db::Connection& conexao, const QStringList& sql, double empresa,
              const QDate& dataInicial, const QDate& dataFinal, F linha)
{
    const QString texto = sql.join(u'\n');
    db::Params params;
    params.rebuild(db::SqlText::parameterNames(texto));
    if (db::Param* p = params.find(QStringLiteral("CODIGO_EMPRESA")))
        p->setFloat(empresa);
    if (db::Param* p = params.find(QStringLiteral("DATA_INICIAL")))
        p->setDate(dataInicial);
    if (db::Param* p = params.find(QStringLiteral("DATA_FINAL")))
        p->setDate(dataFinal);
    const std::unique_ptr<db::Cursor> cursor = conexao.openCursor(texto, params.items());
    std::vector<QVariant> celulas;
    while (cursor->fetch(celulas))
        linha(Linha(celulas));
}

// " BETWEEN de AND ate" of two numbers read from the database, written into the statement: a
// server then compares them as the column's own type and can use its index (a parameter would
// come as a double).
QString entre(Num de, Num ate)
{
    return QStringLiteral(" BETWEEN %1 AND %2")
        .arg(QString::number(de, 'g', 17), QString::number(ate, 'g', 17));
}

// A settlement whose first invoice is a purchase invoice of a known supplier and whose farm
// has a known place.
struct Acerto
{
    Num funrural = nada;      // the settlement's rate
    bool propriedade = false; // its farm has a known place
    bool primeira = false;    // it has invoices: the first one's
    Num nota = nada;          // incoming invoice
    Num icms = nada;          // and ICMS rate
};

struct Especie
{
    QVariant id;
    QVariant sexo;
    QVariant descricao;
    std::optional<quint64> genero;
    quint64 chave = 0;
    bool femea = false;
};

struct Comissao
{
    QString metodo; // empty for none
    Num femeaVivo, machoVivo, femeaMorto, machoMorto, percentualPago;
};

struct Ordem
{
    Soma liquido; // the net value of its lines of the period
    // Learnt from its first line: its figures, whether its company is known, and its agent's
    // commission type (none without agent or type).
    Num prazo = nada, frete = nada, cabecas = nada, comissao = nada;
    bool visto = false;
    bool empresaConhecida = false;
    const Comissao* comissaoDoAssessor = nullptr;
    quint64 empresa = 0;
    quint64 prazoChave = 0;
    // Its own columns.
    bool existe = false;
    Num pesoMorto = nada, funruralLivre = nada;
    Num codigoEmpresa = nada, assessor = nada;
};

struct Grupo
{
    const Especie* especie = nullptr;
    QVariant generoId;
    QVariant genero;
    Soma cabecas, pesoVivo, pesoMorto, pesoBruto, valorTotal, valorCompraBruto, comissao,
        valorFrete;
};

// The grain of the slaughter share of Q_ValorPorPrazo: company, species, day and term (an
// empty term apart from 0).
struct ChavePrazo
{
    quint64 empresa;
    quint64 especie;
    quint32 dia; // among the days read (as the engine gives them)
    quint64 prazo;

    bool operator==(const ChavePrazo& o) const
    {
        return empresa == o.empresa && especie == o.especie && dia == o.dia && prazo == o.prazo;
    }
};

struct EspalhaPrazo
{
    size_t operator()(const ChavePrazo& k) const
    {
        const Espalha e;
        return e(k.empresa ^ e(k.especie ^ e(quint64(k.dia) ^ e(k.prazo))));
    }
};

struct Parcela
{
    Soma valor;
    Num prazo = nada;
};

// A line whose commission is a share of its order's net value: what it still needs once every
// line of the order has been read.
struct Pendente
{
    Grupo* grupo;
    Parcela* parcela;
    Ordem* ordem;
    Num base;
    Num liquido;
    Num compraEFrete;
};

// The order of the statements' ORDER BY between two values, NULL last: below 0, 0 or above 0.
// Numbers compare as numbers, anything else as text.
int compara(const QVariant& a, const QVariant& b, bool numeros)
{
    if (a.isNull() || b.isNull())
        return int(a.isNull()) - int(b.isNull());
    if (numeros) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString());
}

void limpa(db::Query& tabela)
{
    tabela.close();
    tabela.open();
    while (!tabela.isEmpty())
        tabela.deleteRecord();
}

} // namespace

bool ApuracaoSintetica::atende(const db::Dialect& dialect)
{
    return dialect.name() == QLatin1String("SQLite") ||
           dialect.name() == QLatin1String("PostgreSQL");
}

QStringList ApuracaoSintetica::textosAbate()
{
    return {QStringLiteral("DESCRICAO_GRUPO_ESPECIE"), QStringLiteral("SEXO"),
            QStringLiteral("DESCRICAO_GENERO"), QStringLiteral("TIPO_SEXO")};
}

QStringList ApuracaoSintetica::nomes(const QString& dataset)
{
    if (dataset == QLatin1String("Q_ValorPorPrazo"))
        return {QStringLiteral("VALOR_ABATE"),        QStringLiteral("VALOR_COMPRA"),
                QStringLiteral("VALOR_RESUMO"),       QStringLiteral("VALOR_TOTAL_ABATE"),
                QStringLiteral("VALOR_TOTAL_COMPRA"), QStringLiteral("VALOR_TOTAL_RESUMO"),
                QStringLiteral("PRAZO_MEDIO")};
    QStringList out;
    for (const char* nome : {"ID_GRUPO_ESPECIE",
                             "DESCRICAO_GRUPO_ESPECIE",
                             "ID_GENERO",
                             "SEXO",
                             "DESCRICAO_GENERO",
                             "CABECAS",
                             "PESO_VIVO",
                             "PESO_MORTO",
                             "PESO_BRUTO",
                             "QUEBRA_RENDIMENTO",
                             "PESO_CABECA",
                             "ARROBA_CABECA",
                             "VALOR_TOTAL",
                             "VALOR_COMPRA_BRUTO",
                             "COMISSAO",
                             "VALOR_FRETE",
                             "VALOR_CABECA",
                             "VALOR_ARROBA",
                             "VALOR_PESO",
                             "TIPO_SEXO",
                             "TOTAL_CABECAS_SEXO",
                             "MEDIA_VALOR_CABECA_TOTAL_GERAL",
                             "MEDIA_VALOR_ARROBA_TOTAL_GERAL",
                             "MEDIA_VALOR_KG_TOTAL_GERAL"})
        out += QLatin1String(nome);
    return out;
}

QStringList ApuracaoSintetica::colunas(const db::Dialect& d, const QString& dataset)
{
    QStringList colunas;
    const QStringList textos = textosAbate();
    for (const QString& coluna : nomes(dataset))
        colunas += (textos.contains(coluna) ? QStringLiteral("CAST(' ' AS VARCHAR(60)) AS %1")
                                            : QStringLiteral("0 AS %1"))
                       .arg(coluna);
    return {QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")),
            QStringLiteral("  FROM %1").arg(d.oneRowTable(QStringLiteral("DUAL")))};
}

namespace {

// Lines read before the look-ups are all there wait in memory, up to so many (some 15 MB).
constexpr size_t kLinhasAguardando = 1 << 18;

// A priced line of the period as read, before its look-ups.
struct LinhaLida
{
    Num quantidade, peso, valorUnitario, classe, acerto, ordem;
    quint32 dia;   // among the days read, in their order
    char tipoPeso; // 'M' or 'V'; 0 for anything else or nothing
};

// Statements that read look-ups, none depending on another's rows: each connection reading
// them takes the next one no connection has taken yet.
struct Leituras
{
    std::vector<std::function<void(db::Connection&)>> lista;
    std::atomic<size_t> proxima{0};

    void le(db::Connection& conexao)
    {
        for (size_t i; (i = proxima.fetch_add(1)) < lista.size();)
            lista[i](conexao);
    }
};

// The look-ups read on a second connection of the same database while the lines are read on
// the first, which then takes the statements still left: the lines wait in memory until the
// look-ups are all there.
struct Apoio
{
    std::thread fio;
    std::atomic<bool> faixasLidas{false}; // and the statements listed
    std::atomic<bool> pronto{false};
    std::atomic<bool> parar{false};
    std::exception_ptr falha;

    // Waits for the look-ups; their failure is this thread's from here on.
    void espera()
    {
        if (fio.joinable())
            fio.join();
        if (falha)
            std::rethrow_exception(std::exchange(falha, nullptr));
    }
    ~Apoio()
    {
        parar = true;
        if (fio.joinable())
            fio.join();
    }
};

// Thrown on the second connection's thread to stop its reading when the working-out has failed
// on the first.
struct Interrompida
{
};

// One working-out: the look-ups read for the period and the lines, then the two tables.
class Apuracao
{
public:
    Apuracao(const QString& database, double empresa, const QDate& dataInicial,
             const QDate& dataFinal)
        : m_conexao(db::Database::find(database)->connection()), m_dialect(m_conexao.dialect()),
          m_empresa(empresa), m_dataInicial(dataInicial), m_dataFinal(dataFinal)
    {
    }

    void apura()
    {
        // On a second connection where the engine gives one, the look-ups are read while this
        // one reads the lines.
        const std::unique_ptr<db::Connection> segunda = m_conexao.openSibling();
        if (!segunda) {
            if (!leFaixas(m_conexao))
                return; // no lot in the period
            listaLeituras();
            m_leituras.le(m_conexao);
            leLinhas();
            partilhaComissoes();
            return;
        }
        Apoio apoio;
        m_apoio = &apoio;
        apoio.fio = std::thread([this, &apoio, conexao = segunda.get()] {
            try {
                if (leFaixas(*conexao))
                    listaLeituras();
                apoio.faixasLidas.store(true, std::memory_order_release);
                apoio.faixasLidas.notify_all();
                m_leituras.le(*conexao);
            } catch (...) {
                apoio.falha = std::current_exception();
            }
            apoio.faixasLidas.store(true, std::memory_order_release);
            apoio.faixasLidas.notify_all();
            apoio.pronto.store(true, std::memory_order_release);
        });
        leLinhas();
        terminaApoio();
        partilhaComissoes();
    }

    void preencheAbate(db::Query& abate) const;
    void preencheValorPorPrazo(db::Query& valorPorPrazo);

private:
    template <typename F> void le(const QStringList& sql, F linha) const
    {
        le(m_conexao, sql, linha);
    }
    template <typename F> void le(db::Connection& conexao, const QStringList& sql, F linha) const
    {
        if (&conexao == &m_conexao) {
            percorre(conexao, sql, m_empresa, m_dataInicial, m_dataFinal, linha);
            return;
        }
        const std::atomic<bool>& parar = m_apoio->parar;
        percorre(conexao, sql, m_empresa, m_dataInicial, m_dataFinal, [&](const Linha& q) {
            if (parar.load(std::memory_order_relaxed))
                throw Interrompida();
            linha(q);
        });
    }

    // False when the period has no lot.
    bool leFaixas(db::Connection& conexao);
    // The statements of the look-ups, once the ranges are known.
    void listaLeituras();
    void leTabelasPequenas(db::Connection& conexao);
    void leAcertos(db::Connection& conexao);
    void leOrdens(db::Connection& conexao);
    // One figure per order, from a statement that gives the order and the figure.
    void lePorOrdem(db::Connection& conexao, const QStringList& sql, PorNumero<Num>& figuras);
    void leLinhas();
    // Reads the look-ups the second connection has not taken yet, waits for the others, and
    // works out the lines that waited for them.
    void terminaApoio();
    void processa(const LinhaLida& linha);
    // What the order learns from its first line: whether its company is known, its agent's
    // commission type, and the key of its term.
    void conhece(Ordem& ordem, Num numero) const;
    void somaLinha(const LinhaLida& linha, const Especie& especie, const Acerto& acerto,
                   Ordem& ordem);
    void partilhaComissoes();

    db::Connection& m_conexao;
    const db::Dialect& m_dialect;
    const double m_empresa;
    const QDate m_dataInicial;
    const QDate m_dataFinal;

    Mapa<Especie> m_especies;
    Mapa<const Especie*> m_classes;                // weighing class -> species
    Mapa<std::pair<QVariant, QVariant>> m_generos; // id, description
    Mapa<Comissao> m_assessores; // the agent's commission type; none without a type
    Mapa<bool> m_empresas;
    Mapa<bool> m_propriedades; // farms whose postcode leads to a town of a known state

    QString m_daFaixaDeAcertos, m_daFaixaDeOrdens;
    PorNumero<Acerto> m_acertos;
    PorNumero<Ordem> m_ordens;
    // The orders' figures: the longest term of their payment forms, their freight, their heads
    // (every lot, every weighing) and their booked commission.
    PorNumero<Num> m_prazos, m_fretes, m_cabecas, m_comissoes;
    Leituras m_leituras;
    PorNumero<char> m_notas; // purchase invoices of a known supplier

    Apoio* m_apoio = nullptr;              // while the look-ups are read on a second connection
    std::deque<LinhaLida> m_aguardando;    // the lines read meanwhile
    QHash<QString, quint32> m_indiceDoDia; // the days of the lines read, numbered
    QString m_ultimoDia;
    quint32 m_indiceDoUltimoDia = 0;

    std::map<quint64, Grupo> m_grupos;
    std::unordered_map<ChavePrazo, Parcela, EspalhaPrazo> m_porPrazo;
    std::vector<Pendente> m_pendentes;
};

// The settlements and orders of the period's lots lie between two numbers (numbered as they are
// made, they lie close together): what is read of them is read by range. False without lots.
bool Apuracao::leFaixas(db::Connection& conexao)
{
    bool algumLote = false;
    le(conexao,
       {QStringLiteral("SELECT MIN(AL.ID_ACERTO), MAX(AL.ID_ACERTO)"),
        QStringLiteral("  FROM ORVEX_PEC.LOTE_ABATE LA"),
        QStringLiteral("  JOIN ORVEX_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE"),
        QStringLiteral(" WHERE LA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL")},
       [&](const Linha& q) {
           algumLote = !q.cell(0).isNull();
           m_acertos.faixa(num(q.cell(0)), num(q.cell(1)));
           m_daFaixaDeAcertos = entre(num(q.cell(0)), num(q.cell(1)));
       });
    if (!algumLote)
        return false;
    // The orders of those settlements.
    le(conexao,
       {QStringLiteral("SELECT MIN(ID_ORDEM_COMPRA_GADO), MAX(ID_ORDEM_COMPRA_GADO)"),
        QStringLiteral("  FROM ORVEX_PEC.ACERTO"),
        QStringLiteral(" WHERE ID_ACERTO") + m_daFaixaDeAcertos},
       [&](const Linha& q) {
           algumLote = !q.cell(0).isNull();
           for (auto* tabela : {&m_prazos, &m_fretes, &m_cabecas, &m_comissoes})
               tabela->faixa(num(q.cell(0)), num(q.cell(1)));
           m_ordens.faixa(num(q.cell(0)), num(q.cell(1)));
           m_daFaixaDeOrdens = entre(num(q.cell(0)), num(q.cell(1)));
       });
    return algumLote;
}

// The small tables, whole. A weighing class leads to its species, a species to its genus.
void Apuracao::leTabelasPequenas(db::Connection& conexao)
{
    le(conexao,
       {QStringLiteral("SELECT ID_ESPECIE_GADO, SEXO, DESCRICAO, ID_GENERO"
                       "  FROM ORVEX_PEC.ESPECIE_GADO")},
       [&](const Linha& q) {
           if (const auto e = chave(q.cell(0))) {
               const QVariant sexo = q.cell(1);
               m_especies.emplace(*e, Especie{q.cell(0), sexo, q.cell(2), chave(q.cell(3)), *e,
                                              !sexo.isNull() && sexo.toString() == u"F"});
           }
       });
    le(conexao,
       {QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO"
                       "  FROM ORVEX_PEC.CLASSIFICACAO_PESAGEM")},
       [&](const Linha& q) {
           const auto c = chave(q.cell(0));
           const auto e = chave(q.cell(1));
           if (!c || !e)
               return;
           if (const auto especie = m_especies.find(*e); especie != m_especies.end())
               m_classes.emplace(*c, &especie->second);
       });
    le(conexao, {QStringLiteral("SELECT ID_GENERO, DESCRICAO FROM ORVEX_PEC.GENERO")},
       [&](const Linha& q) {
           if (const auto g = chave(q.cell(0)))
               m_generos.emplace(*g, std::pair{q.cell(0), q.cell(1)});
       });
    le(conexao,
       {QStringLiteral("SELECT AP.ID_ENTIDADE, TC.METODO_CALCULO, TC.VALOR_CABECA_FEMEA_VIVO,"
                       " TC.VALOR_CABECA_MACHO_VIVO, TC.VALOR_CABECA_FEMEA_MORTO,"
                       " TC.VALOR_CABECA_MACHO_MORTO, TC.PERCENTUAL_PRECO_PAGO"),
        QStringLiteral("  FROM ORVEX_PEC.ASSESSOR_PECUARIO AP"),
        QStringLiteral("  JOIN ORVEX_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = "
                       "AP.ID_TIPO_COMISSAO")},
       [&](const Linha& q) {
           if (const auto a = chave(q.cell(0)))
               m_assessores.emplace(*a,
                                    Comissao{q.cell(1).isNull() ? QString() : q.cell(1).toString(),
                                             num(q.cell(2)), num(q.cell(3)), num(q.cell(4)),
                                             num(q.cell(5)), num(q.cell(6))});
       });
    le(conexao, {QStringLiteral("SELECT CODIGO_EMPRESA FROM ORVEX_FIS.EMPRESA")},
       [&](const Linha& q) {
           if (const auto e = chave(q.cell(0)))
               m_empresas.emplace(*e, true);
       });
    le(conexao,
       {QStringLiteral("SELECT P.ID_PROPRIEDADE_RURAL FROM ORVEX_PEC.PROPRIEDADE_RURAL P"),
        QStringLiteral("  JOIN ORVEX_FIN.CEP CEP ON CEP.CEP = P.CEP"),
        QStringLiteral("  JOIN ORVEX_FIN.CIDADE CID ON CID.CODIGO = CEP.CODIGO_CIDADE"),
        QStringLiteral("  JOIN ORVEX_MAT.ESTADO EST ON EST.UF = CID.UF")},
       [&](const Linha& q) {
           if (const auto p = chave(q.cell(0)))
               m_propriedades.emplace(*p, true);
       });
}

// The settlements: their farm and Funrural rate, their first invoice (the first row of each)
// and whether that is a purchase invoice of a known supplier.
void Apuracao::leAcertos(db::Connection& conexao)
{
    le(conexao,
       {QStringLiteral("SELECT ID_ACERTO, ID_PROPRIEDADE_RURAL, ALIQUOTA_FUNRURAL"),
        QStringLiteral("  FROM ORVEX_PEC.ACERTO"),
        QStringLiteral(" WHERE ID_ACERTO") + m_daFaixaDeAcertos},
       [&](const Linha& q) {
           if (const Num a = num(q.cell(0)); existe(a)) {
               Acerto& acerto = m_acertos.poe(a);
               const auto p = chave(q.cell(1));
               acerto.propriedade = p && m_propriedades.count(*p);
               acerto.funrural = num(q.cell(2));
           }
       });
    Num acertoAnterior = nada;
    Num notaDe = nada, notaAte = nada;
    le(conexao,
       {QStringLiteral("SELECT ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, ALIQUOTA_ICMS"),
        QStringLiteral("  FROM ORVEX_PEC.ACERTO_NOTA_FISCAL"),
        QStringLiteral(" WHERE ID_ACERTO") + m_daFaixaDeAcertos,
        QStringLiteral(" ORDER BY ID_ACERTO, ID_ACERTO_NOTA_FISCAL")},
       [&](const Linha& q) {
           const Num a = num(q.cell(0));
           if (!existe(a) || a == acertoAnterior)
               return; // not the first invoice
           acertoAnterior = a;
           Acerto* acerto = m_acertos.acha(a);
           if (!acerto)
               return;
           acerto->primeira = true;
           acerto->nota = num(q.cell(1));
           acerto->icms = num(q.cell(2));
           if (existe(acerto->nota)) {
               notaDe = existe(notaDe) ? std::min(notaDe, acerto->nota) : acerto->nota;
               notaAte = existe(notaAte) ? std::max(notaAte, acerto->nota) : acerto->nota;
           }
       });
    if (!existe(notaDe))
        return;
    m_notas.faixa(notaDe, notaAte);
    le(conexao,
       {QStringLiteral("SELECT NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("  FROM ORVEX_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("  JOIN ORVEX_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = "
                       "NE.CODIGO_FORNECEDOR"),
        QStringLiteral(" WHERE NE.SEQUENCIAL_NOTA_ENTRADA") + entre(notaDe, notaAte),
        QStringLiteral("   AND (NE.TIPO IS NULL OR NE.TIPO = '')")},
       [&](const Linha& q) {
           if (const Num n = num(q.cell(0)); existe(n))
               m_notas.poe(n) = 1;
       });
}

void Apuracao::listaLeituras()
{
    const QString& daFaixa = m_daFaixaDeOrdens;
    // The longest first, so that neither connection is left with a long one at the end.
    m_leituras.lista = {
        [this, daFaixa](db::Connection& c) {
            lePorOrdem(c,
                       {QStringLiteral("SELECT LAO.ID_ORDEM_COMPRA_GADO, SUM(LAPO.QUANTIDADE)"),
                        QStringLiteral("  FROM ORVEX_PEC.LOTE_ABATE LAO"),
                        QStringLiteral("  JOIN ORVEX_PEC.LOTE_ABATE_PRECO LAPO ON "
                                       "LAPO.ID_LOTE_ABATE = LAO.ID_LOTE_ABATE"),
                        QStringLiteral(" WHERE LAO.ID_ORDEM_COMPRA_GADO") + daFaixa,
                        QStringLiteral(" GROUP BY LAO.ID_ORDEM_COMPRA_GADO")},
                       m_cabecas);
        },
        [this](db::Connection& c) {
            leTabelasPequenas(c);
            leAcertos(c);
        },
        [this, daFaixa](db::Connection& c) {
            lePorOrdem(
                c,
                {QStringLiteral("SELECT FPO.ID_ORDEM_COMPRA_GADO, MAX(COALESCE(FP.DIAS, 0))"),
                 QStringLiteral("  FROM ORVEX_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FPO"),
                 QStringLiteral("  LEFT JOIN ORVEX_MAT.FORMA_PAGAMENTO FP"),
                 QStringLiteral("    ON FP.CODIGO_FORMA_PAGAMENTO = FPO.CODIGO_FORMA_PAGAMENTO"),
                 QStringLiteral(" WHERE FPO.ID_ORDEM_COMPRA_GADO") + daFaixa,
                 QStringLiteral(" GROUP BY FPO.ID_ORDEM_COMPRA_GADO")},
                m_prazos);
        },
        [this, daFaixa](db::Connection& c) {
            lePorOrdem(c,
                       {QStringLiteral("SELECT RG.ID_ORDEM_COMPRA_GADO, SUM(RG.VALOR_FRETE)"),
                        QStringLiteral("  FROM ORVEX_PEC.RECEBIMENTO_GADO RG"),
                        QStringLiteral(" WHERE RG.ID_ORDEM_COMPRA_GADO") + daFaixa,
                        QStringLiteral(" GROUP BY RG.ID_ORDEM_COMPRA_GADO")},
                       m_fretes);
        },
        [this](db::Connection& c) { leOrdens(c); },
        [this, daFaixa](db::Connection& c) {
            lePorOrdem(c,
                       {QStringLiteral("SELECT AC.ID_ORDEM_COMPRA_GADO, SUM(CCE.VALOR)"),
                        QStringLiteral("  FROM ORVEX_PEC.ACERTO AC"),
                        QStringLiteral("  JOIN ORVEX_VEN.CONTA_CORRENTE_ENTIDADE CCE ON "
                                       "CCE.ID_ACERTO = AC.ID_ACERTO"),
                        QStringLiteral(" WHERE AC.ID_ORDEM_COMPRA_GADO") + daFaixa,
                        QStringLiteral(" GROUP BY AC.ID_ORDEM_COMPRA_GADO")},
                       m_comissoes);
        },
    };
}

// The orders' own columns.
void Apuracao::leOrdens(db::Connection& conexao)
{
    le(conexao,
       {QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO, PESO_MORTO, FUNRURAL_LIVRE,"
                       " CODIGO_EMPRESA, ID_ENTIDADE_ACESSOR"),
        QStringLiteral("  FROM ORVEX_PEC.ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE ID_ORDEM_COMPRA_GADO") + m_daFaixaDeOrdens},
       [&](const Linha& q) {
           if (const Num o = num(q.cell(0)); existe(o)) {
               Ordem& ordem = m_ordens.poe(o);
               ordem.existe = true;
               ordem.pesoMorto = num(q.cell(1));
               ordem.funruralLivre = num(q.cell(2));
               ordem.codigoEmpresa = num(q.cell(3));
               ordem.assessor = num(q.cell(4));
           }
       });
}

void Apuracao::lePorOrdem(db::Connection& conexao, const QStringList& sql, PorNumero<Num>& figuras)
{
    le(conexao, sql, [&](const Linha& q) {
        if (const Num o = num(q.cell(0)); existe(o))
            figuras.poe(o) = num(q.cell(1));
    });
}

// The priced lines of the period, of the weighing their order pays for, with their settlement
// and order; kept where every look-up finds its row.
void Apuracao::leLinhas()
{
    // Lot by lot: a lot's settlement is looked up once for all its lines. The order's company
    // and weighing are the order's own columns, compared here: a server planning the statement
    // sees a plain join of the period's lots. One company's lines are picked out by the
    // statement already.
    const QString junta = m_dialect.joinInOrder();
    QStringList linhas{
        QStringLiteral("SELECT LA.DATA, LAP.QUANTIDADE, LAP.PESO_LIQUIDO, LAP.VALOR_UNITARIO,"
                       " LAP.ID_CLASSIFICACAO_PESAGEM, A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO,"
                       " LAP.TIPO_PESO"),
        QStringLiteral("  FROM ORVEX_PEC.LOTE_ABATE LA"),
        QStringLiteral("  %1 ORVEX_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE")
            .arg(junta),
        QStringLiteral("  %1 ORVEX_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO AND A.CANCELADO = 0")
            .arg(junta),
    };
    if (m_empresa != 0)
        linhas += QStringLiteral("  %1 ORVEX_PEC.ORDEM_COMPRA_GADO OC ON "
                                 "OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO"
                                 " AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA")
                      .arg(junta);
    linhas += QStringList{
        QStringLiteral(
            "  %1 ORVEX_PEC.LOTE_ABATE_PRECO LAP ON LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE")
            .arg(junta),
        QStringLiteral(" WHERE LA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL")};
    le(linhas, [&](const Linha& q) {
        const QVariant& tipoPeso = q.cell(7);
        char tipo = 0;
        if (!tipoPeso.isNull()) {
            const QString t = tipoPeso.toString();
            tipo = t == u"M" ? 'M' : (t == u"V" ? 'V' : 0);
        }
        // The lines come day by day: a day is looked up when it changes.
        const QString dia = q.cell(0).toString();
        if (m_indiceDoDia.isEmpty() || dia != m_ultimoDia) {
            auto it = m_indiceDoDia.constFind(dia);
            if (it == m_indiceDoDia.cend())
                it = m_indiceDoDia.insert(dia, quint32(m_indiceDoDia.size()));
            m_ultimoDia = dia;
            m_indiceDoUltimoDia = *it;
        }
        const LinhaLida linha{num(q.cell(1)), num(q.cell(2)), num(q.cell(3)),      num(q.cell(4)),
                              num(q.cell(5)), num(q.cell(6)), m_indiceDoUltimoDia, tipo};
        if (m_apoio) {
            if (!m_apoio->pronto.load(std::memory_order_acquire)) {
                m_aguardando.push_back(linha);
                // So many lines wait in memory at most: then this connection reads the
                // look-ups still left.
                if (m_aguardando.size() >= kLinhasAguardando)
                    terminaApoio();
                return;
            }
            terminaApoio();
        }
        processa(linha);
    });
}

void Apuracao::terminaApoio()
{
    if (!m_apoio)
        return;
    // The statements the second connection has not taken yet.
    m_apoio->faixasLidas.wait(false, std::memory_order_acquire);
    m_leituras.le(m_conexao);
    m_apoio->espera();
    m_apoio = nullptr;
    for (; !m_aguardando.empty(); m_aguardando.pop_front())
        processa(m_aguardando.front());
}

// A line is kept where every look-up finds its row.
void Apuracao::processa(const LinhaLida& linha)
{
    const auto classe = chave(linha.classe);
    if (!classe)
        return;
    const auto c = m_classes.find(*classe);
    if (c == m_classes.end())
        return;
    const Acerto* acerto = m_acertos.acha(linha.acerto);
    if (!acerto || !acerto->propriedade || !acerto->primeira || !m_notas.acha(acerto->nota))
        return;
    Ordem* ordem = m_ordens.acha(linha.ordem);
    if (!ordem || !ordem->existe)
        return;
    if (!ordem->visto)
        conhece(*ordem, linha.ordem);
    // The order's company (any known one for 0) and the weighing it pays for.
    if (!ordem->empresaConhecida || (m_empresa != 0 && !igual(ordem->codigoEmpresa, m_empresa)))
        return;
    if (linha.tipoPeso != (igual(ordem->pesoMorto, 1) ? 'M' : 'V'))
        return;
    somaLinha(linha, *c->second, *acerto, *ordem);
}

void Apuracao::conhece(Ordem& ordem, Num numero) const
{
    ordem.visto = true;
    const auto figura = [numero](const PorNumero<Num>& figuras) {
        const Num* f = figuras.acha(numero);
        return f ? *f : nada;
    };
    ordem.prazo = figura(m_prazos);
    ordem.frete = figura(m_fretes);
    ordem.cabecas = figura(m_cabecas);
    ordem.comissao = figura(m_comissoes);
    const auto codigoEmpresa = chave(ordem.codigoEmpresa);
    ordem.empresaConhecida = codigoEmpresa && m_empresas.count(*codigoEmpresa);
    if (codigoEmpresa)
        ordem.empresa = *codigoEmpresa;
    if (const auto agente = chave(ordem.assessor)) {
        const auto t = m_assessores.find(*agente);
        if (t != m_assessores.end())
            ordem.comissaoDoAssessor = &t->second;
    }
    // An empty term stands apart from 0 until the terms are put together.
    ordem.prazoChave = chave(ordem.prazo).value_or(~quint64(0));
}

// A kept line's figures, summed at once into its species and into its company, species, day
// and term; a commission shared by the order's net value waits until every line is read.
void Apuracao::somaLinha(const LinhaLida& linha, const Especie& especie, const Acerto& acerto,
                         Ordem& ordem)
{
    const Num quantidade = linha.quantidade;
    const Num peso = linha.peso;
    const Num valorUnitario = linha.valorUnitario;
    const Num pesoMorto = ordem.pesoMorto;

    // Funrural rate of the line's settlement; only orders without the exemption pay it.
    const Num funrural =
        igual(ordem.funruralLivre, 0) ? dividido(acerto.funrural, 100.0) : Num(0.0);
    const Num bruto = dividido(peso, 15.0) * valorUnitario;
    Num liquido;
    if (igual(peso, 0))
        liquido = 0.0;
    else if (igual(pesoMorto, 1))
        liquido = arredondado(bruto - bruto * funrural, 2);
    else
        liquido = arredondado(bruto, 2);
    ordem.liquido.soma(liquido);

    // The species' genus must be known for the line to count in the synthetic report.
    const auto g = especie.genero ? m_generos.find(*especie.genero) : m_generos.end();
    if (g == m_generos.end())
        return;

    const Num valorCompraBruto = igual(peso, 0) ? Num(0.0) : arredondado(bruto, 2);
    // Commission base: the order's booked commission, the rate per kilogram or per head, or the
    // paid share of the price net of Funrural.
    const Comissao* tc = ordem.comissaoDoAssessor;
    const QString metodo = tc ? tc->metodo : QString();
    Num taxa = nada;
    if (tc)
        taxa = igual(pesoMorto, 0) ? (especie.femea ? tc->femeaVivo : tc->machoVivo)
                                   : (especie.femea ? tc->femeaMorto : tc->machoMorto);
    const bool porUnidade = metodo == u"V" || metodo == u"K";
    Num base;
    if (metodo == u"P") {
        base = ouZero(ordem.comissao);
    } else if (metodo == u"K") {
        base = taxa * peso;
    } else if (metodo == u"V") {
        base = taxa * quantidade;
    } else {
        const Num pago = dividido(valorUnitario * (tc ? tc->percentualPago : nada), 100.0);
        const Num parte = pago * quantidade;
        base = ouZero(arredondado(parte - parte * funrural, 2));
    }

    // Freight per head of the whole order, twice over for live weight.
    const Num fator = igual(pesoMorto, 0) ? 2.0 : 1.0;
    const Num frete =
        arredondado(ouZero(igual(ouZero(ordem.cabecas), 0)
                               ? Num(0.0)
                               : dividido(ordem.frete, ordem.cabecas) * quantidade * fator),
                    2);
    const Num icms = arredondado(dividido(valorCompraBruto * ouZero(acerto.icms), 100.0), 2);
    const Num compraEFrete = (valorCompraBruto - icms) + frete;

    Grupo& grupo = m_grupos[especie.chave];
    if (!grupo.especie) {
        grupo.especie = &especie;
        grupo.generoId = g->second.first;
        grupo.genero = g->second.second;
    }
    const bool morto = igual(pesoMorto, 1);
    grupo.cabecas.soma(quantidade);
    grupo.pesoVivo.soma(morto ? Num(0.0) : peso);
    grupo.pesoMorto.soma(morto ? peso : Num(0.0));
    grupo.pesoBruto.soma(peso);
    grupo.valorCompraBruto.soma(valorCompraBruto);
    grupo.valorFrete.soma(frete);

    Parcela& parcela =
        m_porPrazo[ChavePrazo{ordem.empresa, especie.chave, linha.dia, ordem.prazoChave}];
    parcela.prazo = ordem.prazo;

    if (porUnidade) {
        // Commission per head or per kilogram as it is.
        const Num comissao = arredondado(ouZero(base), 2);
        const Num total = compraEFrete + comissao;
        grupo.comissao.soma(comissao);
        grupo.valorTotal.soma(total);
        parcela.valor.soma(total);
    } else {
        m_pendentes.push_back({&grupo, &parcela, &ordem, base, liquido, compraEFrete});
    }
}

// Any other commission, shared by the line's part of the order's net value.
void Apuracao::partilhaComissoes()
{
    for (const Pendente& p : m_pendentes) {
        const Num liquidoOrdem = p.ordem->liquido.total();
        const Num divisor = igual(liquidoOrdem, 0) ? Num(1.0) : liquidoOrdem;
        const Num comissao = arredondado(p.base * dividido(p.liquido, divisor), 2);
        const Num total = p.compraEFrete + comissao;
        p.grupo->comissao.soma(comissao);
        p.grupo->valorTotal.soma(total);
        p.parcela->valor.soma(total);
    }
    m_pendentes = {};
}

// Q_Abate: each species' sums and averages, the heads of its sex and the averages over all, by
// sex and species.
void Apuracao::preencheAbate(db::Query& abate) const
{
    std::vector<const Grupo*> ordenados;
    for (const auto& [id, g] : m_grupos)
        ordenados.push_back(&g);
    std::stable_sort(ordenados.begin(), ordenados.end(), [](const Grupo* a, const Grupo* b) {
        const Especie& x = *a->especie;
        const Especie& y = *b->especie;
        for (const int ordem :
             {compara(x.sexo, y.sexo, false), compara(x.id, y.id, true),
              compara(x.descricao, y.descricao, false), compara(a->generoId, b->generoId, true),
              compara(a->genero, b->genero, false)})
            if (ordem != 0)
                return ordem < 0;
        return false;
    });
    Soma cabecasGeral, pesoGeral, compraGeral, freteGeral, comissaoGeral;
    QHash<QString, Soma> cabecasDoSexo; // by sex; a line without sex is a sex of its own
    const auto sexo = [](const Grupo& g) {
        return g.especie->sexo.isNull() ? QStringLiteral("\x01") : g.especie->sexo.toString();
    };
    for (const Grupo* g : ordenados) {
        cabecasGeral.soma(g->cabecas.total());
        pesoGeral.soma(g->pesoBruto.total());
        compraGeral.soma(g->valorCompraBruto.total());
        freteGeral.soma(g->valorFrete.total());
        comissaoGeral.soma(g->comissao.total());
        cabecasDoSexo[sexo(*g)].soma(g->cabecas.total());
    }
    const Num custoGeral = compraGeral.total() + freteGeral.total() + comissaoGeral.total();
    const auto media = [](Num dividendo, Num divisor) {
        return igual(divisor, 0) ? Num(0.0) : arredondado(dividido(dividendo, divisor), 2);
    };

    limpa(abate);
    for (const Grupo* g : ordenados) {
        const Num cabecas = g->cabecas.total();
        const Num pesoVivo = g->pesoVivo.total();
        const Num pesoMorto = g->pesoMorto.total();
        const Num pesoBruto = g->pesoBruto.total();
        const Num valorTotal = g->valorTotal.total();
        const Num quebra = pesoVivo > 0 ? pesoMorto - pesoVivo : Num(0.0);
        const Num porCabeca = dividido(pesoBruto, cabecas);
        const Num arrobas = dividido(pesoBruto, 15.0);
        QString tipoSexo;
        if (g->especie->sexo.toString() == QLatin1String("F"))
            tipoSexo = QStringLiteral("FÊMEAS");
        else if (g->especie->sexo.toString() == QLatin1String("M"))
            tipoSexo = QStringLiteral("MACHOS");

        abate.append();
        const auto poe = [&abate](const char* campo, const QVariant& valor) {
            abate.fieldByName(QLatin1String(campo)).setValue(valor);
        };
        poe("ID_GRUPO_ESPECIE", g->especie->id);
        poe("DESCRICAO_GRUPO_ESPECIE", g->especie->descricao);
        poe("ID_GENERO", g->generoId);
        poe("SEXO", g->especie->sexo);
        poe("DESCRICAO_GENERO", g->genero);
        poe("CABECAS", comoVariante(cabecas));
        poe("PESO_VIVO", comoVariante(pesoVivo));
        poe("PESO_MORTO", comoVariante(pesoMorto));
        poe("PESO_BRUTO", comoVariante(pesoBruto));
        poe("QUEBRA_RENDIMENTO", comoVariante(quebra));
        poe("PESO_CABECA", comoVariante(igual(cabecas, 0) ? Num(0.0) : arredondado(porCabeca, 3)));
        poe("ARROBA_CABECA",
            comoVariante(igual(cabecas, 0) ? Num(0.0) : arredondado(dividido(porCabeca, 15.0), 2)));
        poe("VALOR_TOTAL", comoVariante(valorTotal));
        poe("VALOR_COMPRA_BRUTO", comoVariante(g->valorCompraBruto.total()));
        poe("COMISSAO", comoVariante(g->comissao.total()));
        poe("VALOR_FRETE", comoVariante(g->valorFrete.total()));
        poe("VALOR_CABECA", comoVariante(media(valorTotal, cabecas)));
        poe("VALOR_ARROBA",
            comoVariante(igual(pesoBruto, 0) ? Num(0.0)
                                             : arredondado(dividido(valorTotal, arrobas), 2)));
        poe("VALOR_PESO", comoVariante(media(valorTotal, pesoBruto)));
        poe("TIPO_SEXO", tipoSexo.isEmpty() ? QVariant() : QVariant(tipoSexo));
        poe("TOTAL_CABECAS_SEXO", comoVariante(cabecasDoSexo.value(sexo(*g)).total()));
        poe("MEDIA_VALOR_CABECA_TOTAL_GERAL",
            comoVariante(media(custoGeral, cabecasGeral.total())));
        poe("MEDIA_VALOR_ARROBA_TOTAL_GERAL",
            comoVariante(
                igual(pesoGeral.total(), 0)
                    ? Num(0.0)
                    : arredondado(dividido(custoGeral, dividido(pesoGeral.total(), 15.0)), 2)));
        poe("MEDIA_VALOR_KG_TOTAL_GERAL", comoVariante(media(custoGeral, pesoGeral.total())));
        abate.post();
    }
    abate.first();
}

// Q_ValorPorPrazo: by term, the slaughter share (each company, species and day's value rounded)
// and the purchases (each reception's value), with the totals over all terms.
void Apuracao::preencheValorPorPrazo(db::Query& valorPorPrazo)
{
    struct Termo
    {
        Soma abate, compra;
    };
    std::map<double, Termo> termos;
    for (const auto& [k, parcela] : m_porPrazo) {
        Termo& t = termos[ouZero(parcela.prazo)];
        t.abate.soma(arredondado(parcela.valor.total(), 2));
        t.compra.soma(0.0);
    }
    le({QStringLiteral("SELECT RM.VALOR_UNITARIO * RM.PESO_NOTA, COALESCE(RM.PRAZO_MEDIO, 0)"),
        QStringLiteral("  FROM ORVEX_PEC.V_RELACAO_MATERIAPRIMA RM"),
        QStringLiteral(" WHERE RM.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN "
                       "RM.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END"),
        QStringLiteral("   AND RM.DATA_RECEPCAO BETWEEN :DATA_INICIAL AND %1"
                       " AND RM.TIPO_RECEPCAO IN ('R', 'C', 'M')")
            .arg(m_dialect.endOfDay(QStringLiteral(":DATA_FINAL")))},
       [&](const Linha& q) {
           Termo& t = termos[ouZero(num(q.cell(1)))];
           t.abate.soma(0.0);
           t.compra.soma(num(q.cell(0)));
       });
    Soma totalAbate, totalCompra, totalResumo;
    for (const auto& [prazo, t] : termos) {
        totalAbate.soma(t.abate.total());
        totalCompra.soma(t.compra.total());
        totalResumo.soma(t.compra.total() + t.abate.total());
    }
    limpa(valorPorPrazo);
    for (auto it = termos.rbegin(); it != termos.rend(); ++it) {
        const Termo& t = it->second;
        valorPorPrazo.append();
        const auto poe = [&valorPorPrazo](const char* campo, Num valor) {
            valorPorPrazo.fieldByName(QLatin1String(campo)).setValue(comoVariante(valor));
        };
        poe("VALOR_ABATE", t.abate.total());
        poe("VALOR_COMPRA", t.compra.total());
        poe("VALOR_RESUMO", t.compra.total() + t.abate.total());
        poe("VALOR_TOTAL_ABATE", totalAbate.total());
        poe("VALOR_TOTAL_COMPRA", totalCompra.total());
        poe("VALOR_TOTAL_RESUMO", totalResumo.total());
        poe("PRAZO_MEDIO", it->first);
        valorPorPrazo.post();
    }
    valorPorPrazo.first();
}

} // namespace

void ApuracaoSintetica::apura(const QString& database, double empresa, const QDate& dataInicial,
                              const QDate& dataFinal, db::Query& abate, db::Query& valorPorPrazo)
{
    Apuracao apuracao(database, empresa, dataInicial, dataFinal);
    apuracao.apura();
    apuracao.preencheAbate(abate);
    apuracao.preencheValorPorPrazo(valorPorPrazo);
}

} // namespace materia_prima
