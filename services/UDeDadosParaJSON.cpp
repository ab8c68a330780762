/*
 * Turns constant arrays of field descriptions into five heap-allocated lookup tables and tears
 * them down again. build() sends two arrays through byColumn, which keys an entry by its dataset
 * column, and three through byApiField, which keys it by the API's field name; release() hands the
 * same five global pointers to releaseTable. Those pointers are the shared state, and no lock
 * guards them. Code that reads a table has to run between the two calls, because outside that span
 * the pointer is null.
 */
#include "services/UDeDadosParaJSON.h"

#include <QList>

#include <utility>

namespace services::UDeDadosParaJSON {

// These are owning raw pointers: build() allocates what they point to and releaseTable deletes it.
// ListaCamposTitulo also serves as the sign that the tables exist.
MappingTable* ListaCamposTitulo = nullptr;
MappingTable* ListaCamposImpressao = nullptr;
MappingTable* ListaCamposCedente = nullptr;
MappingTable* ListaCamposConta = nullptr;
MappingTable* ListaCamposConvenio = nullptr;

namespace {

// One line of a table keyed by dataset column. It holds bare literals, so the arrays are constant
// data; QString copies are made when byColumn runs.
struct Row
{
    // Used twice by byColumn: as the key in the table and as the column name inside the entry.
    const char* column;
    const char* api;
    TJSONTipoCampo type;
};

// Dates and amounts travel as text: only the value is money.
const Row Titulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// The single row becomes an entry under the key "TIPO_IMPRESSAO_PLUGBOLETO" that names the API
// field "TipoImpressao" and the type tpInteger.
const Row Impressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// The remaining tables are keyed by the API's field name and carry the type only.
const std::pair<const char*, TJSONTipoCampo> Cedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

// The bank code, agency and account digits are declared as text; just the two flags at the end are
// tpBoolean.
const std::pair<const char*, TJSONTipoCampo> Conta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

// "Conta" is the one key here without the Convenio prefix. A lookup has to use the keys exactly as
// they are spelled in this array.
const std::pair<const char*, TJSONTipoCampo> Convenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// Taking the array by reference lets the compiler deduce N, so a new row needs no change
// elsewhere.
template <std::size_t N> MappingTable* byColumn(const Row (&rows)[N])
{
    auto* table = new MappingTable;
    for (const Row& row : rows) {
        const QString column = QString::fromUtf8(row.column);
        // Rows that share a column text are appended one after another under the same key; nothing
        // here merges or rejects them. The unique_ptr hands the entry over to the table.
        table->append(column, std::make_unique<TDeDadosParaJSON>(column, QString::fromUtf8(row.api),
                                                                 row.type));
    }
    return table;
}

// Builds a table whose entries carry a type and two empty names. The API field name lives in the
// key alone, so NomeColunaAPI() of such an entry returns an empty string and a reader must take
// the name from the key.
template <std::size_t N>
MappingTable* byApiField(const std::pair<const char*, TJSONTipoCampo> (&rows)[N])
{
    auto* table = new MappingTable;
    for (const auto& [field, type] : rows)
        table->append(QString::fromUtf8(field),
                      std::make_unique<TDeDadosParaJSON>(QString(), QString(), type));
    return table;
}

// Takes the pointer by reference so that the global itself becomes null, not a copy of it.
void releaseTable(MappingTable*& table)
{
    // Null means not built or already released, which is what makes a repeated release() harmless.
    if (!table)
        return;
    // The global is nulled before the entries go, so code that looks at it during their
    // destruction finds null and not a table being emptied.
    MappingTable* taken = std::exchange(table, nullptr);
    taken->clear();
    delete taken;
}

} // namespace

void build()
{
    // One pointer can answer for all five because build() and release() handle them together. A
    // new table has to be added to both functions to keep that true.
    if (ListaCamposTitulo)
        return;
    ListaCamposTitulo = byColumn(Titulo);
    ListaCamposImpressao = byColumn(Impressao);
    ListaCamposCedente = byApiField(Cedente);
    ListaCamposConta = byApiField(Conta);
    ListaCamposConvenio = byApiField(Convenio);
}

void release()
{
    releaseTable(ListaCamposTitulo);
    releaseTable(ListaCamposImpressao);
    releaseTable(ListaCamposCedente);
    releaseTable(ListaCamposConta);
    releaseTable(ListaCamposConvenio);
}

} // namespace services::UDeDadosParaJSON
