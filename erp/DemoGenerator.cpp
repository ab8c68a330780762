/*
 * Writes the demo database in one pass: catalog rows first, then purchase orders in slaughter-date
 * order with their lots, priced lines, settlements, invoices and receipts, with raw-material
 * receptions mixed in as the line count grows. Earlier steps fill the city, supplier, farm and
 * farmer lists from which later steps draw, so the order of calls in run() matters. The random
 * choices share one generator seeded from the options; adding, dropping or moving a single draw
 * therefore changes the data that follows it. Row ids come from counters or catalog positions, not
 * from the database. The transaction belongs to the caller.
 */
#include "erp/DemoGenerator.h"

#include "erp/DateText.h"
#include "erp/DemoCatalog.h"
#include "erp/DemoLogo.h"
#include "erp/Statement.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace erp {
namespace {

const double kArrobaKg = 15.0;
// Kilograms of carcass per kilogram of live animal.
const double kCarcassYield = 0.53;
const int kLogoWidth = 240;
const int kLogoHeight = 80;
// Supplier codes: raw-material suppliers from 1, cattle farmers from here on.
const int kFirstFarmerCode = 1001;

// The number of decimals indexes the table of scales, so it must lie between 0 and 4. Halves go
// away from zero, as std::round does. With one decimal, 1234.56 becomes 12345.6, then 12346, then
// 1234.6.
double rounded(double value, int decimals)
{
    static const double kScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const double scale = kScales[decimals];
    return std::round(value * scale) / scale;
}

// Turns the catalog's "below zero" convention into an empty optional, which is bound as NULL. Zero
// is a real value and stays: a term of 0 days is stored as 0, a term of -1 as NULL.
std::optional<double> orNull(double value)
{
    if (value < 0)
        return std::nullopt;
    return value;
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// Weighted draw over rows that have a share field; the shares need not add up to 100, but their
// sum must be above zero. The draw is reduced by each share passed until it falls inside one. With
// shares 5, 3 and 2, a draw of 6 fails against 5, becomes 1 and lands in the second row. A row
// with share 0 is not chosen.
template <typename T> std::size_t pickByShare(DemoRandom& random, std::span<const T> rows)
{
    int total = 0;
    for (const T& row : rows)
        total += row.share;
    int draw = int(random.below(quint32(total)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (draw < rows[i].share)
            return i;
        draw -= rows[i].share;
    }
    // Only there to give every path a result: a draw below the total ends inside the loop.
    return rows.size() - 1;
}

// Derives the class id instead of looking it up, so insertOrder can refer to the rows that
// insertCattleCatalog wrote. Species 7 with grade 2 gives 72. The ids stay distinct because grades
// are single digits.
int weighingClassId(int species, int grade)
{
    return species * 10 + grade;
}

} // namespace

// One INSERT per table, built once and executed again for each row, which spares sqlite from
// parsing the same text for every line. Values are bound by position, so a change to a column list
// has to be matched in the order of arguments at the execute call.
struct DemoGenerator::Statements
{
    explicit Statements(sqlite3* db)
        : empresa(db,
                  "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (?, ?, ?)"),
          estado(db, "INSERT INTO ESTADO (UF, DESCRICAO) VALUES (?, ?)"),
          cidade(db, "INSERT INTO CIDADE (CODIGO, DESCRICAO, UF) VALUES (?, ?, ?)"),
          cep(db, "INSERT INTO CEP (CEP, CODIGO_CIDADE) VALUES (?, ?)"),
          genero(db, "INSERT INTO GENERO (ID_GENERO, DESCRICAO) VALUES (?, ?)"),
          especie(db, "INSERT INTO ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ID_GENERO) "
                      "VALUES (?, ?, ?, ?)"),
          classificacao(db, "INSERT INTO CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, "
                            "ID_ESPECIE_GADO, DESCRICAO) VALUES (?, ?, ?)"),
          tipificacao(db, "INSERT INTO TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, SIGLA, DESCRICAO) "
                          "VALUES (?, ?, ?)"),
          formaPagamento(db, "INSERT INTO FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, "
                             "DIAS) VALUES (?, ?, ?)"),
          tipoComissao(db, "INSERT INTO TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, "
                           "METODO_CALCULO, VALOR_CABECA_FEMEA_VIVO, VALOR_CABECA_MACHO_VIVO, "
                           "VALOR_CABECA_FEMEA_MORTO, VALOR_CABECA_MACHO_MORTO, "
                           "PERCENTUAL_PRECO_PAGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          entidade(db, "INSERT INTO ENTIDADE (ID_ENTIDADE, NOME) VALUES (?, ?)"),
          assessor(db, "INSERT INTO ASSESSOR_PECUARIO (ID_ENTIDADE, ID_TIPO_COMISSAO) "
                       "VALUES (?, ?)"),
          produto(db, "INSERT INTO PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE) VALUES (?, ?, ?)"),
          fornecedor(db, "INSERT INTO FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CEP, CIDADE, "
                         "UF) VALUES (?, ?, ?, ?, ?)"),
          propriedade(db, "INSERT INTO PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP, "
                          "CODIGO_FORNECEDOR) VALUES (?, ?, ?, ?)"),
          ordem(db, "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
                    "DATA_ORDEM, CODIGO_FORNECEDOR, PESO_MORTO, FUNRURAL_LIVRE, "
                    "ID_ENTIDADE_ACESSOR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          formaPagamentoOrdem(db, "INSERT INTO FORMA_PAGAMENTO_ORDEM_COMPRA "
                                  "(ID_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO) VALUES (?, ?)"),
          lote(db, "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, "
                   "RASTREADO) VALUES (?, ?, ?, ?)"),
          lotePreco(db, "INSERT INTO LOTE_ABATE_PRECO (ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM, "
                        "ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE, PESO_LIQUIDO, "
                        "VALOR_UNITARIO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          acerto(db, "INSERT INTO ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
                     "DATA_ACERTO, ALIQUOTA_FUNRURAL, CANCELADO) VALUES (?, ?, ?, ?, ?, ?)"),
          acertoLote(db, "INSERT INTO ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (?, ?)"),
          notaEntrada(db, "INSERT INTO NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                          "NUMERO_NOTA, DATA_EMISSAO, CODIGO_FORNECEDOR, TIPO) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
          acertoNota(db, "INSERT INTO ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, "
                         "SEQUENCIAL_NOTA_ENTRADA, ALIQUOTA_ICMS) VALUES (?, ?, ?, ?)"),
          recebimento(db, "INSERT INTO RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO, "
                          "ID_PROPRIEDADE_RURAL, DATA_RECEBIMENTO, KM_NEGOCIADO, "
                          "KM_NEGOCIADO_TERRA, VALOR_FRETE) VALUES (?, ?, ?, ?, ?, ?)"),
          contaCorrente(db, "INSERT INTO CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE, ID_ACERTO, "
                            "DATA_MOVIMENTO, HISTORICO, VALOR) VALUES (?, ?, ?, ?, ?)"),
          recepcao(db, "INSERT INTO RECEPCAO_MATERIA_PRIMA (CODIGO_EMPRESA, DATA_RECEPCAO, "
                       "TIPO_RECEPCAO, CODIGO_FORNECEDOR, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, "
                       "DESCRICAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA_ENTRADA, "
                       "QTDE_NOTA, PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, VALOR_UNITARIO, "
                       "VALOR_ICMS, FRETE, VALOR_TOTAL, PRAZO_MEDIO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
    {
    }

    // Members are initialized in the order declared here, whatever the order of the initializer
    // list; keep the two alike when adding a table.
    Statement empresa;
    Statement estado;
    Statement cidade;
    Statement cep;
    Statement genero;
    Statement especie;
    Statement classificacao;
    Statement tipificacao;
    Statement formaPagamento;
    Statement tipoComissao;
    Statement entidade;
    Statement assessor;
    Statement produto;
    Statement fornecedor;
    Statement propriedade;
    Statement ordem;
    Statement formaPagamentoOrdem;
    Statement lote;
    Statement lotePreco;
    Statement acerto;
    Statement acertoLote;
    Statement notaEntrada;
    Statement acertoNota;
    Statement recebimento;
    Statement contaCorrente;
    Statement recepcao;
};

// The statements are built against the schema right here, so the tables must exist before a
// generator is constructed.
DemoGenerator::DemoGenerator(sqlite3* db, const DemoOptions& options)
    : m_options(options), m_random(options.seed), m_insert(std::make_unique<Statements>(db))
{
}

// Defaulted here and not in the header because the unique_ptr can delete Statements only where
// that type is complete.
DemoGenerator::~DemoGenerator() = default;

// Places come before suppliers and farmers, which take their postal codes from m_cities, and
// purchases come last because they draw from all the lists. The farmer count is one per 150 lines
// within limits: 20000 lines give 133 farmers, 3000 lines are raised to 40 and a million lines are
// held at 6000. With zero lines the catalogs are still written.
void DemoGenerator::run()
{
    insertCompanies();
    insertPlaces();
    insertCattleCatalog();
    insertCommercialCatalog();
    insertRawMaterialSuppliers();
    // A plant buys from a few dozen farmers a month; the list grows with the volume.
    insertCattleFarmers(int(std::clamp<qint64>(m_options.lines / 150, 40, 6000)));
    insertPurchases();
}

void DemoGenerator::insertCompanies()
{
    for (const demo::Company& company : demo::companies()) {
        // Created anew for each company, so one without a logo does not inherit the bytes of the
        // company before it.
        Statement::Blob logo;
        if (company.hasLogo)
            logo.bytes = demoLogoBmp(kLogoWidth, kLogoHeight, company.logoInk, company.logoAccent);
        m_insert->empresa.execute(company.code, company.name, logo);
    }
}

// City codes are catalog positions plus one. m_cities is filled in catalog order, so the same
// index works for demo::cities() and m_cities, and other methods rely on that. Each city gets four
// distinct postal codes: the general one ending in 000, kept at the front for cepOf, and three
// random ones.
void DemoGenerator::insertPlaces()
{
    for (const demo::State& state : demo::states())
        m_insert->estado.execute(state.uf, state.name);

    const auto cities = demo::cities();
    for (std::size_t i = 0; i < cities.size(); ++i) {
        CityRow row{int(i) + 1, int(i), {}};
        m_insert->cidade.execute(row.code, cities[i].name, cities[i].uf);
        const QByteArray prefix(cities[i].cepPrefix);
        row.ceps.push_back(prefix + "000");
        while (row.ceps.size() < 4) {
            // Padding keeps the suffix at three digits, so 7 becomes "007" and a five-digit prefix
            // gives eight digits in all. Starting at 1 leaves 000 to the general code.
            const QByteArray cep =
                prefix + QByteArray::number(m_random.between(1, 999)).rightJustified(3, '0');
            // A repeated code is dropped and drawn again by the loop, so the number of draws per
            // city can vary, though it is the same for the same seed.
            if (std::find(row.ceps.begin(), row.ceps.end(), cep) == row.ceps.end())
                row.ceps.push_back(cep);
        }
        for (const QByteArray& cep : row.ceps)
            m_insert->cep.execute(cep, row.code);
        m_cities.push_back(std::move(row));
    }
}

void DemoGenerator::insertCattleCatalog()
{
    for (const demo::Genus& genus : demo::genera())
        m_insert->genero.execute(genus.id, genus.description);

    for (const demo::Species& species : demo::species()) {
        m_insert->especie.execute(species.id, species.description, species.sex, species.genus);
        // Three weighing classes around the species' usual carcass, in arrobas.
        const QString name = QString::fromUtf8(species.description).toUpper();
        // A mean carcass of 270 kg is 18 arrobas, which gives limits of 16 and 19 and the classes
        // up to 16, 16 to 19 and above 19. insertOrder works out the same limits when it grades a
        // line; change both places together, or lines will point to classes whose description
        // contradicts their weight.
        const int meanArrobas = int(std::lround(species.carcassKg / kArrobaKg));
        const int low = meanArrobas - 2;
        const int high = meanArrobas + 1;
        m_insert->classificacao.execute(weighingClassId(species.id, 1), species.id,
                                        utf8(QStringLiteral("%1 ATÉ %2@").arg(name).arg(low)));
        m_insert->classificacao.execute(
            weighingClassId(species.id, 2), species.id,
            utf8(QStringLiteral("%1 DE %2@ A %3@").arg(name).arg(low).arg(high)));
        m_insert->classificacao.execute(
            weighingClassId(species.id, 3), species.id,
            utf8(QStringLiteral("%1 ACIMA DE %2@").arg(name).arg(high)));
    }

    for (const demo::Typification& typification : demo::typifications())
        m_insert->tipificacao.execute(typification.id, typification.sigla,
                                      typification.description);
}

void DemoGenerator::insertCommercialCatalog()
{
    for (const demo::PaymentForm& form : demo::paymentForms())
        m_insert->formaPagamento.execute(form.code, form.description, orNull(form.days));

    for (const demo::CommissionType& type : demo::commissionTypes())
        m_insert->tipoComissao.execute(
            type.id, type.description, type.method, orNull(type.femaleLive), orNull(type.maleLive),
            orNull(type.femaleDead), orNull(type.maleDead), orNull(type.percentOfPrice));

    // An agent is written twice under the same id, first as an entity and then as a cattle agent.
    // Commission type 0 means none, so it is mapped to -1 to make orNull store NULL rather than a
    // type 0.
    for (const demo::Agent& agent : demo::agents()) {
        m_insert->entidade.execute(agent.id, agent.name);
        m_insert->assessor.execute(
            agent.id, orNull(agent.commissionType == 0 ? -1.0 : double(agent.commissionType)));
    }

    for (const demo::Product& product : demo::products())
        m_insert->produto.execute(product.code, product.description, product.unit);
}

void DemoGenerator::insertRawMaterialSuppliers()
{
    const auto suppliers = demo::rawMaterialSuppliers();
    const auto cities = demo::cities();
    for (std::size_t i = 0; i < suppliers.size(); ++i) {
        // Cities are matched by exact name, so the city of each supplier must be spelled as in
        // demo::cities(). The position found also serves as the index into m_cities for cepOf.
        const auto city = std::find_if(cities.begin(), cities.end(), [&](const demo::City& c) {
            return qstrcmp(c.name, suppliers[i].city) == 0;
        });
        const int cityIndex = int(city - cities.begin());
        // Codes run from 1 in catalog order and stay apart from the farmers' codes as long as
        // there are no more than 1000 of these suppliers. The catalog index is kept so that
        // insertReception can look up what the supplier sells.
        const Supplier supplier{int(i) + 1, int(i)};
        m_insert->fornecedor.execute(supplier.code, suppliers[i].name, cepOf(cityIndex, false),
                                     city->name, city->uf);
        m_rawMaterialSuppliers.push_back(supplier);
    }
}

// Creates farmers with consecutive codes from kFirstFarmerCode, each with a home city and one to
// three farms. Both lists are complete before the first purchase, so insertOrder can hold
// references into them while it works.
void DemoGenerator::insertCattleFarmers(int count)
{
    const auto farmNames = demo::farmNames();
    for (int i = 0; i < count; ++i) {
        Farmer farmer{kFirstFarmerCode + i, {}};
        QByteArray name;
        if (m_random.chance(0.1))
            name = QByteArray("AGROPECUÁRIA ") +
                   farmNames[m_random.below(quint32(farmNames.size()))] + " LTDA";
        else
            name = personName();
        const int home = pickCattleCity();
        const demo::City& homeCity = demo::cities()[std::size_t(m_cities[home].catalogIndex)];
        m_insert->fornecedor.execute(farmer.code, name, cepOf(home, false), homeCity.name,
                                     homeCity.uf);

        // One draw per statement: the order in which operands are evaluated is not fixed.
        int farmCount = 1;
        // The two extra farms are independent draws: about 58.5 % of farmers end up with one farm,
        // 38 % with two and 3.5 % with three.
        farmCount += m_random.chance(0.35) ? 1 : 0;
        farmCount += m_random.chance(0.1) ? 1 : 0;
        for (int f = 0; f < farmCount; ++f) {
            // Several draws in one expression are fine here because a braced list is evaluated
            // from left to right, unlike function arguments. Another city is drawn only when the
            // farm is not in the home city. A dirt-road distance of -1 means not recorded and is
            // stored as NULL by insertReceipts.
            Farm farm{int(m_farms.size()) + 1, m_random.chance(0.7) ? home : pickCattleCity(),
                      m_random.between(20, 650),
                      m_random.chance(0.3) ? -1 : m_random.between(0, 90)};
            QByteArray farmName =
                QByteArray("FAZENDA ") + farmNames[m_random.below(quint32(farmNames.size()))];
            if (m_random.chance(0.08))
                farmName += " II";
            m_insert->propriedade.execute(farm.id, farmName, cepOf(farm.city, m_random.chance(0.8)),
                                          farmer.code);
            // Farmers keep positions in m_farms, not pointers, since the vector moves its elements
            // as it grows. The position must be taken before the push_back below; the farm's id is
            // that position plus one.
            farmer.farms.push_back(int(m_farms.size()));
            m_farms.push_back(farm);
        }
        m_farmers.push_back(std::move(farmer));
    }
}

// Repeats whole orders until exactly the requested number of priced lines is written. Each order
// gets the number of lines still open as its limit and writes at least one, so the loop always
// moves forward. With zero lines the loop is skipped, and so is the division by the total;
// progress is then called once with 0 and 0.
void DemoGenerator::insertPurchases()
{
    const qint64 total = m_options.lines;
    const qint64 days = m_options.from.daysTo(m_options.to) + 1;
    qint64 done = 0;
    qint64 reported = 0;
    while (done < total) {
        // Orders in date order, the lines spread evenly over the period.
        const QDate day = m_options.from.addDays(done * days / total);
        done += insertOrder(day, total - done);
        // Catches up to one reception row per ten priced lines: after 25 lines it runs until there
        // are at least 3 rows. A reception can write up to three rows at once, so the count may
        // run slightly ahead.
        while (m_receptionRows * 10 < done)
            insertReception(day);
        // At least 1000 new lines lie between two reports. The case done == total is left out so
        // that the final call after the loop is the only one that reports completion.
        if (m_options.progress && done - reported >= 1000 && done < total) {
            reported = done;
            m_options.progress(done, total);
        }
    }
    if (m_options.progress)
        m_options.progress(total, total);
}

// Writes one order with everything that hangs on it and returns the number of LOTE_ABATE_PRECO
// rows added, between 1 and linesLeft. linesLeft must be at least 1. The settlements come after
// the lots because they need the lot ids and the head count.
qint64 DemoGenerator::insertOrder(const QDate& day, qint64 linesLeft)
{
    const int order = ++m_lastOrder;
    const int company = pickCompany();
    const Farmer& farmer = m_farmers[m_random.skewed(m_farmers.size())];
    const Farm& farm =
        m_farms[std::size_t(farmer.farms[m_random.below(quint32(farmer.farms.size()))])];
    const bool deadWeight = m_random.chance(0.65);
    const bool funruralFree = m_random.chance(0.2);
    const double funruralRate = m_random.chance(0.78) ? 1.5 : 2.3;
    const auto agents = demo::agents();
    const demo::Agent* agent =
        m_random.chance(0.75) ? &agents[m_random.below(quint32(agents.size()))] : nullptr;

    // The order is dated before the slaughter, so orders near the start of the period can carry a
    // date earlier than m_options.from. Only the slaughter dates are bound to the period.
    m_insert->ordem.execute(order, company, dateText(day.addDays(-m_random.between(2, 12))),
                            farmer.code, deadWeight ? 1 : 0, funruralFree ? 1 : 0,
                            agent != nullptr ? std::optional<double>(agent->id) : std::nullopt);
    insertPaymentForms(order);

    // Drawn once per order, so all its lots hold the same kind of herd. The cast turns the drawn
    // position into an enumerator, which ties the weights to the order in which Herd is declared.
    const Herd herd = Herd(m_random.weighted({45, 35, 17, 3}));
    // Taken from the order's first day and used for both lots, even when the second lot falls on
    // the first of the next month.
    const double monthFactor = demo::monthlyPriceFactors()[std::size_t(day.month() - 1)];
    const auto typifications = demo::typifications();
    const int lotCount = m_random.chance(0.25) ? 2 : 1;
    std::vector<int> lots;
    qint64 lines = 0;
    double heads = 0;
    // Testing the limit here as well as in the inner loop keeps a second lot from being created
    // without any priced line.
    for (int l = 0; l < lotCount && lines < linesLeft; ++l) {
        const int lot = ++m_lastLot;
        lots.push_back(lot);
        // The second lot is slaughtered a day later, but is held back to the last day of the
        // period.
        const QDate lotDay = l == 0 ? day : std::min(day.addDays(1), m_options.to);
        m_insert->lote.execute(lot, order, dateText(lotDay), m_random.chance(0.3) ? 1 : 0);

        const int lineCount = 1 + int(m_random.weighted({25, 30, 22, 13, 10}));
        for (int i = 0; i < lineCount && lines < linesLeft; ++i) {
            const demo::Species& species = demo::species()[std::size_t(pickSpecies(herd))];
            const double quantity =
                m_random.chance(0.08) ? m_random.between(1, 2) : m_random.between(3, 26);
            const double carcassPerHead = species.carcassKg * m_random.jitter(0.14);
            const double carcassArrobas = carcassPerHead / kArrobaKg;
            const int meanArrobas = int(std::lround(species.carcassKg / kArrobaKg));
            // Uses the limits from insertCattleCatalog. For a mean of 18 arrobas, a drawn carcass
            // of 300 kg is 20 arrobas, above 19, hence grade 3; exactly 16 or 19 still counts as
            // grade 2.
            const int grade = carcassArrobas < meanArrobas - 2    ? 1
                              : carcassArrobas <= meanArrobas + 1 ? 2
                                                                  : 3;
            // About one line in fifty has no grading: the column stays NULL and the price gets no
            // premium.
            std::optional<double> typification;
            double premium = 1.0;
            if (!m_random.chance(0.02)) {
                const auto& row = typifications[pickByShare(m_random, typifications)];
                typification = row.id;
                premium = row.pricePremium;
            }
            const double deadPrice =
                species.pricePerArroba * monthFactor * premium * m_random.jitter(0.03);
            const double deadKg = quantity * carcassPerHead;
            // Dividing the weight by the yield and multiplying the price by it keeps the line's
            // worth the same for either weighing. Ten head of 265 kg are 2650 kg dead or 5000 kg
            // live; at a dead price of 300 the live price is 159, and both products are 795000.
            const double liveKg = deadKg / kCarcassYield;
            // Now and then a line is priced but its weight was never recorded.
            const double weightFactor = m_random.chance(0.003) ? 0.0 : 1.0;

            // Shares lot, class, grading and head count between the two ways of weighing, so that
            // only the type, weight and price differ. It also counts the row, so an extra weighing
            // uses up one of the remaining lines.
            const auto insertLine = [&](bool dead) {
                m_insert->lotePreco.execute(
                    lot, weighingClassId(species.id, grade), typification, dead ? "M" : "V",
                    quantity, rounded((dead ? deadKg : liveKg) * weightFactor, 1),
                    rounded(dead ? deadPrice : deadPrice * kCarcassYield, 2));
                ++lines;
            };
            insertLine(deadWeight);
            // Added once per group of animals, outside the lambda, because a second weighing does
            // not bring more animals. The sum is the basis of the agent's commission.
            heads += quantity;
            // The scale also records the other weighing of the same animals at times; the
            // report must leave that line out.
            if (lines < linesLeft && m_random.chance(0.01))
                insertLine(!deadWeight);
        }
    }

    // An order ends with at most one valid settlement: about 2 % have only a cancelled one, and
    // about 3 % of the others have a cancelled one followed by the valid one. The cancelled one is
    // written first and so gets the lower id.
    const bool cancelledOnly = m_random.chance(0.02);
    const bool settledAgain = !cancelledOnly && m_random.chance(0.03);
    if (cancelledOnly || settledAgain)
        insertSettlement(order, farm, farmer, company, lots, day, funruralRate, agent, heads, true);
    if (!cancelledOnly)
        insertSettlement(order, farm, farmer, company, lots, day, funruralRate, agent, heads,
                         false);
    if (!m_random.chance(0.02))
        insertReceipts(order, farm, day);
    return lines;
}

// Gives an order no payment form, one chosen by share, or two different ones. The split case
// treats the first catalog entry as the immediate payment, so that entry must stay first and at
// least one other must follow it.
void DemoGenerator::insertPaymentForms(int order)
{
    const auto forms = demo::paymentForms();
    switch (m_random.weighted({8, 70, 22})) {
    case 0: // an order bought without payment terms
        break;
    case 1:
        m_insert->formaPagamentoOrdem.execute(order, forms[pickByShare(m_random, forms)].code);
        break;
    default: {
        // Part paid at once, the rest on a term.
        m_insert->formaPagamentoOrdem.execute(order, forms[0].code);
        // Adding 1 to the draw skips the first form, so the pair cannot repeat it. With six forms
        // the draw is 0 to 4 and the index 1 to 5.
        m_insert->formaPagamentoOrdem.execute(
            order, forms[1 + m_random.below(quint32(forms.size() - 1))].code);
        break;
    }
    }
}

// Links one settlement to all lots of the order and gives it one to three invoices. The cancelled
// flag only affects the ACERTO row; invoices and commission movements are written in the same way
// for both kinds.
void DemoGenerator::insertSettlement(int order, const Farm& farm, const Farmer& farmer, int company,
                                     const std::vector<int>& lots, const QDate& day,
                                     double funruralRate, const demo::Agent* agent, double heads,
                                     bool cancelled)
{
    const int settlement = ++m_lastSettlement;
    const QDate settled = day.addDays(m_random.between(1, 3));
    m_insert->acerto.execute(settlement, order, farm.id, dateText(settled), funruralRate,
                             cancelled ? 1 : 0);
    for (int lot : lots)
        m_insert->acertoLote.execute(settlement, lot);

    const int invoices = 1 + int(m_random.weighted({85, 12, 3}));
    for (int i = 0; i < invoices; ++i) {
        // The counter is shared with insertReception, since both write to NOTA_ENTRADA and their
        // ids must not collide. Cattle invoices leave the type NULL, whereas receptions set it.
        const int invoice = ++m_lastInvoice;
        m_insert->notaEntrada.execute(invoice, company, m_random.between(1000, 999999),
                                      dateText(day), farmer.code, nullptr);
        // Percentages here, stored as they are; the table of the same name in insertReception
        // holds fractions, because there the rate is multiplied by an amount.
        static const double kIcmsRates[] = {0.0, 7.0, 12.0};
        m_insert->acertoNota.execute(++m_lastSettlementInvoice, settlement, invoice,
                                     kIcmsRates[m_random.weighted({50, 15, 35})]);
    }

    // Agents paid through their current account ("P") get a movement per settlement.
    if (agent == nullptr || agent->commissionType != 1)
        return;
    const QByteArray history = "COMISSÃO ASSESSOR - ACERTO " + QByteArray::number(settlement);
    // An amount per head: 40 head at 12.50 give 500.00. The reversal below takes back at most 4
    // per head of the 10 or more paid, so the balance of a settlement stays positive.
    m_insert->contaCorrente.execute(agent->id, settlement, dateText(settled), history,
                                    rounded(heads * m_random.between(10.0, 18.0), 2));
    if (m_random.chance(0.08))
        m_insert->contaCorrente.execute(agent->id, settlement, dateText(settled.addDays(5)),
                                        "ESTORNO PARCIAL DE COMISSÃO",
                                        -rounded(heads * m_random.between(1.0, 4.0), 2));
}

// Writes one receipt per truck, dated the day before the slaughter. Each truck draws its own
// origin and freight, so the two receipts of an order may differ in both.
void DemoGenerator::insertReceipts(int order, const Farm& farm, const QDate& day)
{
    const int trucks = m_random.chance(0.2) ? 2 : 1;
    for (int t = 0; t < trucks; ++t) {
        // Rarely the cattle come from another farm than the settlement's.
        const Farm& origin =
            m_random.chance(0.03) ? m_farms[m_random.below(quint32(m_farms.size()))] : farm;
        std::optional<double> freight;
        // Three outcomes that must stay distinct in the data: a computed freight, an explicit
        // zero, and NULL for the remaining 2 %, where freight is left unset. For 100 km of asphalt
        // and 20 km of dirt road the base is 780 + 210 = 990; 40 km of asphalt alone gives 312 and
        // is raised to 450. An unknown dirt distance of -1 counts as 0. The jitter comes after the
        // minimum, so the result need not be exactly 450.
        const std::size_t kind = m_random.weighted({86, 12, 2});
        if (kind == 0)
            freight = rounded(
                std::max(450.0, origin.kmAsphalt * 7.8 + std::max(origin.kmDirtRoad, 0) * 10.5) *
                    m_random.jitter(0.05),
                2);
        else if (kind == 1)
            freight = 0.0; // delivered by the farmer
        m_insert->recebimento.execute(order, origin.id, dateText(day.addDays(-1)),
                                      double(origin.kmAsphalt), orNull(origin.kmDirtRoad), freight);
    }
}

// Writes one delivery from a random supplier: a single NOTA_ENTRADA row and one to three reception
// rows that share its invoice, company, time, type and term.
void DemoGenerator::insertReception(const QDate& day)
{
    const Supplier& supplier =
        m_rawMaterialSuppliers[m_random.below(quint32(m_rawMaterialSuppliers.size()))];
    const demo::Supply supply =
        demo::rawMaterialSuppliers()[std::size_t(supplier.catalogIndex)].supply;
    // Holds pointers to the catalog's variants whose product belongs to the supplier's line of
    // goods. Variants carry only a product code, so the product is looked up to learn its supply;
    // each variant code must therefore exist in demo::products(), and each supply in use needs at
    // least one variant.
    std::vector<const demo::ProductVariant*> offer;
    for (const demo::ProductVariant& variant : demo::productVariants()) {
        const auto products = demo::products();
        const auto product =
            std::find_if(products.begin(), products.end(),
                         [&](const demo::Product& p) { return p.code == variant.code; });
        if (product->supply == supply)
            offer.push_back(&variant);
    }

    static const char* const kTypes[] = {"R", "C", "M", "D", "T"};
    const char* type = kTypes[m_random.weighted({55, 20, 15, 6, 4})];
    // About a third of the receptions keep midnight, that is, a date without a real time of day.
    QDateTime moment(day, QTime(0, 0));
    if (!m_random.chance(0.35)) {
        // Three separate statements fix the order of the draws, which would be unspecified among
        // the arguments of QTime.
        const int hour = m_random.between(6, 18);
        const int minute = m_random.between(0, 59);
        const int second = m_random.between(0, 59);
        moment.setTime(QTime(hour, minute, second));
    }
    const int company = pickCompany();
    const int invoice = ++m_lastInvoice;
    const int invoiceNumber = m_random.between(1000, 899999);
    m_insert->notaEntrada.execute(invoice, company, invoiceNumber, dateText(day), supplier.code,
                                  qstrcmp(type, "D") == 0 ? "D" : "M");

    // The weights below match this table position by position, so an added term needs a weight in
    // the same place. The last entry, -1, is stored as NULL.
    static const int kTerms[] = {0, 7, 14, 21, 28, 30, 35, 45, 60, 90, -1};
    const int term = kTerms[m_random.weighted({15, 5, 8, 8, 20, 20, 6, 8, 4, 1, 5})];
    static const double kIcmsRates[] = {0.0, 0.07, 0.12, 0.17, 0.18};
    const double icmsRate = kIcmsRates[m_random.weighted({20, 15, 35, 20, 10})];
    const bool freightCharged = m_random.chance(0.6);

    // Capped by the number of variants on offer, so walking on from a random start and wrapping
    // round does not list a variant twice. With four variants, a start at 3 and three lines, the
    // positions are 3, 0 and 1.
    const int lineCount = std::min(int(offer.size()), 1 + int(m_random.weighted({55, 30, 15})));
    const std::size_t first = m_random.below(quint32(offer.size()));
    for (int i = 0; i < lineCount; ++i) {
        const demo::ProductVariant& variant = *offer[(first + std::size_t(i)) % offer.size()];
        // The heavier the unit, the fewer are ordered, which keeps the weights of bulk goods and
        // small packs within plausible bounds.
        const int quantity = variant.unitKg >= 500  ? m_random.between(3, 30)
                             : variant.unitKg >= 20 ? m_random.between(20, 400)
                             : variant.unitKg >= 2  ? m_random.between(10, 200)
                                                    : m_random.between(50, 2500);
        const double invoiceKg = rounded(quantity * variant.unitKg, 3);
        int receivedQuantity = quantity;
        double receivedKg = invoiceKg;
        // In about 8 % of the lines some units are missing, up to a twentieth of the quantity but
        // at least one: of 200 units up to 10 are missing, of 10 units exactly one. Since at least
        // 3 are ordered, the received quantity stays above zero. Otherwise, a few lines have the
        // full count but a slightly lower weight.
        if (m_random.chance(0.08)) {
            receivedQuantity = quantity - m_random.between(1, std::max(1, quantity / 20));
            receivedKg = rounded(receivedQuantity * variant.unitKg, 3);
        } else if (m_random.chance(0.05)) {
            receivedKg = rounded(invoiceKg * m_random.between(0.985, 0.999), 3);
        }
        const double unitPrice = rounded(variant.pricePerKg * m_random.jitter(0.06), 4);
        // Based on the invoiced weight, not the received one, so a short delivery does not lower
        // the total. Freight and ICMS are both derived from this rounded amount.
        const double total = rounded(unitPrice * invoiceKg, 2);
        const double freight =
            freightCharged ? rounded(total * m_random.between(0.01, 0.05), 2) : 0.0;
        m_insert->recepcao.execute(company, dateTimeText(moment), type, supplier.code, variant.code,
                                   variant.sequence, variant.description, invoice, invoiceNumber,
                                   double(quantity), invoiceKg, double(receivedQuantity),
                                   receivedKg, unitPrice, rounded(total * icmsRate, 2), freight,
                                   total, orNull(term));
        // Drives the catch-up loop in insertPurchases, which ends only when this count has grown
        // far enough.
        ++m_receptionRows;
    }
}

int DemoGenerator::pickCompany()
{
    return demo::companies()[pickByShare(m_random, demo::companies())].code;
}

// Same walk as pickByShare, but over cattleShare, where 0 excludes a city from cattle buying. The
// result is a zero-based index for both the catalog and m_cities, not the city code, which is one
// higher.
int DemoGenerator::pickCattleCity()
{
    const auto cities = demo::cities();
    int total = 0;
    for (const demo::City& city : cities)
        total += city.cattleShare;
    int draw = int(m_random.below(quint32(total)));
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (draw < cities[i].cattleShare)
            return int(i);
        draw -= cities[i].cattleShare;
    }
    return 0;
}

// Weighted draw among the species that fit the herd, returned as a catalog index. Total and walk
// use the same filter, and must, or the draw could run past the last match. With shares of 50 and
// 30 for males and a female species between them, a draw of 60 becomes 10, skips the female and
// lands in the second male.
int DemoGenerator::pickSpecies(Herd herd)
{
    const auto species = demo::species();
    const auto belongs = [herd](const demo::Species& s) {
        switch (herd) {
        case Herd::Males:
            return s.male && !s.buffalo;
        case Herd::Females:
            return !s.male && !s.buffalo;
        case Herd::Mixed:
            return !s.buffalo;
        case Herd::Buffalo:
            return s.buffalo;
        }
        // Reached only for a value outside the enumerators; the switch has no default, so
        // compilers can warn when a new herd is not handled.
        return false;
    };
    int total = 0;
    for (const demo::Species& s : species)
        total += belongs(s) ? s.share : 0;
    int draw = int(m_random.below(quint32(total)));
    for (std::size_t i = 0; i < species.size(); ++i) {
        if (!belongs(species[i]))
            continue;
        if (draw < species[i].share)
            return int(i);
        draw -= species[i].share;
    }
    return 0;
}

// Takes an index into m_cities, not a city code. The general code is returned without a draw;
// otherwise one of the city's codes is drawn, which may again be the general one.
QByteArray DemoGenerator::cepOf(int city, bool general)
{
    const std::vector<QByteArray>& ceps = m_cities[std::size_t(city)].ceps;
    if (general)
        return ceps.front();
    return ceps[m_random.below(quint32(ceps.size()))];
}

// Composes a first name, in half the cases a middle surname, at times a particle, and a final
// surname. The particle is added just before the last surname, so a name cannot end in one. The
// two surnames are drawn independently and may be equal.
QByteArray DemoGenerator::personName()
{
    const auto first = demo::firstNames();
    const auto last = demo::surnames();
    QByteArray name = first[m_random.below(quint32(first.size()))];
    if (m_random.chance(0.5))
        name += QByteArray(" ") + last[m_random.below(quint32(last.size()))];
    if (m_random.chance(0.3)) {
        static const char* const kParticles[] = {" DA", " DE", " DOS"};
        name += kParticles[m_random.below(3)];
    }
    name += QByteArray(" ") + last[m_random.below(quint32(last.size()))];
    return name;
}

} // namespace erp
