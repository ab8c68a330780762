/*
 * Holds fixed sample data in constant tables private to this file and hands each out as a
 * read-only span. An accessor only wraps its array, so calls need no order and rows come in table
 * order. The tables refer to each other by plain values, such as a city's state code or a
 * variant's product number, and nothing here checks them. A row that is renamed, renumbered or
 * removed has to be followed through the tables that mention it.
 */
#include "erp/DemoCatalog.h"

namespace erp::demo {
namespace {

// The last figures, 50, 30 and 20, add up to 100; a new row changes that total unless the others
// are rebalanced. The row whose flag is false has 0 where the other two carry hexadecimal values.
const Company kCompanies[] = {
    {1, "FRIGORÍFICO VALE DO IVINHEMA LTDA", true, 0x7a1f1f, 0xc8a24a, 50},
    {2, "FRIGOMAT ALIMENTOS S/A", false, 0, 0, 30},
    {3, "Frigorífico São Gonçalo do Araguaia Ltda", true, 0x1f4e3d, 0xd9822b, 20},
};

// Ordered by name and not by code: AP stands before AM because Amapá sorts before Amazonas. A
// binary search on the code would therefore go wrong.
const State kStates[] = {
    {"AC", "Acre"},
    {"AL", "Alagoas"},
    {"AP", "Amapá"},
    {"AM", "Amazonas"},
    {"BA", "Bahia"},
    {"CE", "Ceará"},
    {"DF", "Distrito Federal"},
    {"ES", "Espírito Santo"},
    {"GO", "Goiás"},
    {"MA", "Maranhão"},
    {"MT", "Mato Grosso"},
    {"MS", "Mato Grosso do Sul"},
    {"MG", "Minas Gerais"},
    {"PA", "Pará"},
    {"PB", "Paraíba"},
    {"PR", "Paraná"},
    {"PE", "Pernambuco"},
    {"PI", "Piauí"},
    {"RJ", "Rio de Janeiro"},
    {"RN", "Rio Grande do Norte"},
    {"RS", "Rio Grande do Sul"},
    {"RO", "Rondônia"},
    {"RR", "Roraima"},
    {"SC", "Santa Catarina"},
    {"SP", "São Paulo"},
    {"SE", "Sergipe"},
    {"TO", "Tocantins"},
};

// Each state code exists in kStates. The five digits are text so that a leading zero survives, as
// in "01310". The last figures total 134, so they are not percentages: the first row's 10 is about
// 7.5 percent of the whole. The rows ending in 0 are all cities named in kRawMaterialSuppliers, so
// removing one would leave a supplier with an unlisted city.
const City kCities[] = {
    {"CAMPO GRANDE", "MS", "79002", 10},
    {"DOURADOS", "MS", "79800", 8},
    {"TRÊS LAGOAS", "MS", "79600", 6},
    {"CORUMBÁ", "MS", "79300", 5},
    {"AQUIDAUANA", "MS", "79200", 6},
    {"NAVIRAÍ", "MS", "79950", 5},
    {"PONTA PORÃ", "MS", "79900", 5},
    {"COXIM", "MS", "79400", 5},
    {"NOVA ANDRADINA", "MS", "79750", 6},
    {"PARANAÍBA", "MS", "79500", 5},
    {"RIBAS DO RIO PARDO", "MS", "79180", 6},
    {"BONITO", "MS", "79290", 3},
    {"MARACAJU", "MS", "79150", 4},
    {"CAMAPUÃ", "MS", "79420", 4},
    {"AMAMBAI", "MS", "79990", 3},
    {"CUIABÁ", "MT", "78005", 2},
    {"RONDONÓPOLIS", "MT", "78700", 4},
    {"CÁCERES", "MT", "78200", 4},
    {"BARRA DO GARÇAS", "MT", "78600", 3},
    {"SINOP", "MT", "78550", 2},
    {"TANGARÁ DA SERRA", "MT", "78300", 2},
    {"ALTA FLORESTA", "MT", "78580", 2},
    {"JUÍNA", "MT", "78320", 2},
    {"PONTES E LACERDA", "MT", "78250", 3},
    {"ÁGUA BOA", "MT", "78635", 2},
    {"GOIÂNIA", "GO", "74003", 1},
    {"RIO VERDE", "GO", "75900", 2},
    {"JATAÍ", "GO", "75800", 2},
    {"MINEIROS", "GO", "75830", 2},
    {"SÃO LUÍS DE MONTES BELOS", "GO", "76100", 1},
    {"PORANGATU", "GO", "76550", 1},
    {"PRESIDENTE PRUDENTE", "SP", "19010", 2},
    {"ARAÇATUBA", "SP", "16010", 2},
    {"SÃO JOSÉ DO RIO PRETO", "SP", "15010", 1},
    {"BARRETOS", "SP", "14780", 1},
    {"ANDRADINA", "SP", "16900", 2},
    {"UMUARAMA", "PR", "87500", 2},
    {"PARANAVAÍ", "PR", "87700", 2},
    {"GUARAPUAVA", "PR", "85010", 1},
    {"UBERABA", "MG", "38010", 1},
    {"UBERLÂNDIA", "MG", "38400", 1},
    {"MONTES CLAROS", "MG", "39400", 1},
    {"GOVERNADOR VALADARES", "MG", "35010", 1},
    {"ITUIUTABA", "MG", "38300", 1},
    {"MARINGÁ", "PR", "87013", 0},
    {"LONDRINA", "PR", "86010", 0},
    {"CURITIBA", "PR", "80010", 0},
    {"SÃO PAULO", "SP", "01310", 0},
    {"CAMPINAS", "SP", "13010", 0},
    {"MOSSORÓ", "RN", "59600", 0},
    {"AREIA BRANCA", "RN", "59655", 0},
    {"JOINVILLE", "SC", "89200", 0},
    {"CHAPECÓ", "SC", "89800", 0},
    {"PORTO ALEGRE", "RS", "90010", 0},
    {"CAXIAS DO SUL", "RS", "95010", 0},
};

// kSpecies repeats these numbers, so renumbering a genus means changing its species too.
const Genus kGenera[] = {
    {1, "BOVINOS"},
    {2, "BUBALINOS"},
};

// The number after the sex letter is the genus from kGenera. The flags depend on the same row: the
// first is true exactly for "M", the second exactly for genus 2, so keep them in step. The figures
// just before the flags add up to 100: 30 + 15 + 38 + 6 + 4 + 3 + 4.
const Species kSpecies[] = {
    {1, "Vaca", "F", 1, 235, 292, 30, false, false},
    {2, "Novilha", "F", 1, 215, 300, 15, false, false},
    {3, "Boi", "M", 1, 295, 315, 38, true, false},
    {4, "Garrote", "M", 1, 250, 310, 6, true, false},
    {5, "Touro", "M", 1, 340, 298, 4, true, false},
    {6, "Búfala", "F", 2, 230, 255, 3, false, true},
    {7, "Búfalo", "M", 2, 290, 262, 4, true, true},
};

// Descriptions as the grading screen stores them, some padded with blanks.
const Typification kTypifications[] = {
    {1, "N", "Normal", 30, 1.0},
    {2, "P", "Precoce - até 2 dentes", 20, 1.03},
    {3, "J", "Jovem - até 4 dentes   ", 18, 1.015},
    {4, "A", "Adulto - 6 a 8 dentes", 15, 0.98},
    {5, "E", "  Europeu cruzado  ", 6, 1.02},
    {6, "N", "Não tipificado", 10, 1.0},
};

// The number after the text is the term in days: 0 for cash and -1 where the text names no term,
// so test for a negative value before adding it to a date. The last figures add up to 100.
const PaymentForm kPaymentForms[] = {
    {1, "À VISTA", 0, 22}, {2, "5 DIAS", 5, 5},       {3, "10 DIAS", 10, 8},  {4, "15 DIAS", 15, 8},
    {5, "21 DIAS", 21, 6}, {6, "28 DIAS", 28, 15},    {7, "30 DIAS", 30, 18}, {8, "45 DIAS", 45, 8},
    {9, "60 DIAS", 60, 5}, {10, "A COMBINAR", -1, 3}, {11, "PERMUTA", -1, 2},
};

// "P": the commission movements of the order's settlements; "K": a rate per kilogram;
// "V": a rate per head; any other method: a share of the price paid.
const CommissionType kCommissionTypes[] = {
    {1, "Comissão lançada em conta corrente", "P", -1, -1, -1, -1, -1},
    {2, "Por quilo abatido", "K", 0.06, 0.07, 0.11, 0.12, -1},
    {3, "Por cabeça", "V", 9.00, 11.00, 10.00, 12.50, -1},
    {4, "Percentual sobre o preço pago", "C", -1, -1, -1, -1, 3.0},
    {5, "Comissão a definir", nullptr, -1, -1, -1, -1, -1},
};

// The last figure is either 0, on rows 508 and 514, or a number that exists in kCommissionTypes.
const Agent kAgents[] = {
    {501, "ESCRITÓRIO PECUÁRIO BOA ESPERANÇA LTDA", 1},
    {502, "MARCOS ANTÔNIO FERREIRA DA SILVA", 2},
    {503, "JOÃO BATISTA NOGUEIRA", 3},
    {504, "ASSESSORIA RURAL PANTANAL LTDA", 1},
    {505, "CARLOS EDUARDO MENDONÇA", 4},
    {506, "LUIZ FERNANDO ARRUDA", 3},
    {507, "PECUÁRIA & NEGÓCIOS CORRETORA DE GADO", 2},
    {508, "JOSÉ ROBERTO TEIXEIRA", 0},
    {509, "ANTÔNIO CARLOS PAIVA", 5},
    {510, "RENATO SÉRGIO CAMARGO", 1},
    {511, "CORRETORA DE BOVINOS VALE DO AQUIDAUANA", 3},
    {512, "PAULO HENRIQUE BARBOSA", 2},
    {513, "FÁBIO AUGUSTO MORAES", 4},
    {514, "EDSON LUÍS TAVARES", 0},
};

// The tens digit follows the supply kind: 200x is salt, 201x packaging, 202x casings, 203x
// seasoning, 204x cleaning and 205x fuel and ice. The gaps let a product join its group without
// renumbering.
const Product kProducts[] = {
    {2001, "SAL GROSSO", "KG", Supply::Salt},
    {2002, "SAL REFINADO IODADO", "KG", Supply::Salt},
    {2010, "CAIXA DE PAPELÃO ONDULADO", "UN", Supply::Packaging},
    {2011, "FILME STRETCH", "RL", Supply::Packaging},
    {2012, "SACO TERMOENCOLHÍVEL PARA VÁCUO", "PCT", Supply::Packaging},
    {2013, "BANDEJA DE ISOPOR", "CX", Supply::Packaging},
    {2014, "ETIQUETA TÉRMICA", "RL", Supply::Packaging},
    {2020, "TRIPA BOVINA SALGADA", "KG", Supply::Casings},
    {2021, "TRIPA DE COLÁGENO", "CX", Supply::Casings},
    {2030, "CONDIMENTO PARA LINGUIÇA", "KG", Supply::Seasoning},
    {2031, "PIMENTA DO REINO MOÍDA", "KG", Supply::Seasoning},
    {2032, "ALHO DESIDRATADO EM PÓ", "KG", Supply::Seasoning},
    {2033, "SAL DE CURA (NITRITO DE SÓDIO)", "KG", Supply::Seasoning},
    {2034, "ERITORBATO DE SÓDIO", "KG", Supply::Seasoning},
    {2035, "FUMAÇA LÍQUIDA", "KG", Supply::Seasoning},
    {2040, "HIPOCLORITO DE SÓDIO 12%", "KG", Supply::Cleaning},
    {2041, "DETERGENTE ALCALINO CLORADO", "KG", Supply::Cleaning},
    {2050, "LENHA DE EUCALIPTO", "T", Supply::FuelAndIce},
    {2051, "GELO EM ESCAMAS", "T", Supply::FuelAndIce},
};

// Product and variant number together identify a row; the variant number starts again at 1 for
// each product, and every row of kProducts has a variant 1. The figure after the text is a weight
// in kilograms, 25 for the 25 kg sack and 1000 for a tonne, but not always the number in the text:
// the "20 KG" carton has 0.65. The last figure does not grow with the pack: sacked salt has 0.92,
// bulk salt 0.78.
const ProductVariant kProductVariants[] = {
    {2001, 1, "SAL GROSSO - SACO 25 KG", 25, 0.92},
    {2001, 2, "SAL GROSSO - GRANEL", 1000, 0.78},
    {2002, 1, "SAL REFINADO IODADO - FARDO 30 KG", 30, 1.35},
    {2010, 1, "CAIXA DE PAPELÃO ONDULADO 20 KG", 0.65, 9.80},
    {2010, 2, "CAIXA DE PAPELÃO ONDULADO 30 KG", 0.82, 9.40},
    {2011, 1, "FILME STRETCH 500 MM X 25 MICRAS", 4, 14.50},
    {2012, 1, "SACO TERMOENCOLHÍVEL 30X50 - PCT 1000", 1, 48.00},
    {2012, 2, "SACO TERMOENCOLHÍVEL 40X60 - PCT 1000", 1.6, 46.50},
    {2013, 1, "BANDEJA DE ISOPOR 24 CM - CX 400", 2.5, 31.00},
    {2014, 1, "ETIQUETA TÉRMICA 100X150 - ROLO", 0.6, 85.00},
    {2020, 1, "TRIPA BOVINA SALGADA - MAÇO", 1.2, 42.00},
    {2021, 1, "TRIPA DE COLÁGENO CALIBRE 21 - CX", 5, 95.00},
    {2030, 1, "CONDIMENTO PARA LINGUIÇA TOSCANA - SACO 5 KG", 5, 24.00},
    {2031, 1, "PIMENTA DO REINO MOÍDA - 1 KG", 1, 68.00},
    {2032, 1, "ALHO DESIDRATADO EM PÓ - 1 KG", 1, 39.00},
    {2033, 1, "SAL DE CURA - SACO 25 KG", 25, 9.60},
    {2034, 1, "ERITORBATO DE SÓDIO - SACO 25 KG", 25, 38.00},
    {2035, 1, "FUMAÇA LÍQUIDA - BOMBONA 20 KG", 20, 22.00},
    {2040, 1, "HIPOCLORITO DE SÓDIO 12% - BOMBONA 50 KG", 50, 3.90},
    {2041, 1, "DETERGENTE ALCALINO CLORADO - BOMBONA 50 KG", 50, 8.70},
    {2050, 1, "LENHA DE EUCALIPTO - CARGA", 1000, 0.19},
    {2051, 1, "GELO EM ESCAMAS - TONELADA", 1000, 0.35},
};

// The city is given by name, spelled with the same capitals and accents as in kCities. Every
// supply kind used in kProducts has at least three suppliers here.
const RawMaterialSupplier kRawMaterialSuppliers[] = {
    {"SALINEIRA POTIGUAR LTDA", Supply::Salt, "AREIA BRANCA"},
    {"SALINAS NORTE RIOGRANDENSE LTDA", Supply::Salt, "MOSSORÓ"},
    {"DISTRIBUIDORA DE SAL PANTANAL LTDA", Supply::Salt, "CAMPO GRANDE"},
    {"EMBALAGENS ONDULADAS DO CENTRO-OESTE LTDA", Supply::Packaging, "DOURADOS"},
    {"PLÁSTICOS TÉCNICOS PARANÁ LTDA", Supply::Packaging, "CURITIBA"},
    {"FILMES FLEXÍVEIS JOINVILLE S/A", Supply::Packaging, "JOINVILLE"},
    {"ETIQUETAS E ROTULAGEM CAMPINAS LTDA", Supply::Packaging, "CAMPINAS"},
    {"CAIXAS ONDULADAS MARINGÁ LTDA", Supply::Packaging, "MARINGÁ"},
    {"TRIPARIA SUL-MATO-GROSSENSE LTDA", Supply::Casings, "CAMPO GRANDE"},
    {"COLÁGENOS DO BRASIL IND. E COM. LTDA", Supply::Casings, "SÃO PAULO"},
    {"TRIPAS CHAPECÓ LTDA", Supply::Casings, "CHAPECÓ"},
    {"CONDIMENTOS SABOR DO CAMPO LTDA", Supply::Seasoning, "LONDRINA"},
    {"ADITIVOS ALIMENTARES PAULISTA LTDA", Supply::Seasoning, "SÃO PAULO"},
    {"ESPECIARIAS SERRA GAÚCHA LTDA", Supply::Seasoning, "CAXIAS DO SUL"},
    {"QUÍMICA HIGIENE INDUSTRIAL LTDA", Supply::Cleaning, "CAMPINAS"},
    {"SANEANTES CUIABÁ LTDA", Supply::Cleaning, "CUIABÁ"},
    {"HIGIPEC PRODUTOS DE LIMPEZA LTDA", Supply::Cleaning, "PORTO ALEGRE"},
    {"LENHA E CAVACO TRÊS LAGOAS LTDA", Supply::FuelAndIce, "TRÊS LAGOAS"},
    {"FLORESTAL RIO VERDE LTDA", Supply::FuelAndIce, "RIO VERDE"},
    {"GELO POLAR DOURADOS LTDA", Supply::FuelAndIce, "DOURADOS"},
    {"EUCALIPTO NAVIRAÍ ME", Supply::FuelAndIce, "NAVIRAÍ"},
};

// Male names fill the first 28 places and female names the last 14, so an even pick over the list
// gives two men for each woman.
const char* const kFirstNames[] = {
    "JOSÉ",     "JOÃO",     "ANTÔNIO",   "FRANCISCO", "CARLOS",    "PAULO",   "PEDRO",
    "LUCAS",    "LUIZ",     "MARCOS",    "LUÍS",      "GABRIEL",   "RAFAEL",  "DANIEL",
    "MARCELO",  "BRUNO",    "EDUARDO",   "FELIPE",    "RAIMUNDO",  "RODRIGO", "SEBASTIÃO",
    "MANOEL",   "VALDIR",   "OSVALDO",   "GERALDO",   "ADEMIR",    "NELSON",  "ROBERTO",
    "MARIA",    "ANA",      "FRANCISCA", "ANTÔNIA",   "ADRIANA",   "JULIANA", "MÁRCIA",
    "FERNANDA", "PATRÍCIA", "ALINE",     "SANDRA",    "CONCEIÇÃO", "LÚCIA",   "TEREZINHA",
};

const char* const kSurnames[] = {
    "SILVA",    "SANTOS",     "OLIVEIRA",  "SOUZA",     "RODRIGUES", "FERREIRA", "ALVES",
    "PEREIRA",  "LIMA",       "GOMES",     "COSTA",     "RIBEIRO",   "MARTINS",  "CARVALHO",
    "ALMEIDA",  "LOPES",      "SOARES",    "FERNANDES", "VIEIRA",    "BARBOSA",  "ROCHA",
    "DIAS",     "NASCIMENTO", "ANDRADE",   "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO",
    "MENDES",   "FREITAS",    "CARDOSO",   "RAMOS",     "GONÇALVES", "SANTANA",  "TEIXEIRA",
    "CAMARGO",  "AZAMBUJA",   "BRANDÃO",   "CORRÊA",    "ARRUDA",    "MACIEL",   "CUNHA",
    "ASSUNÇÃO", "BUENO",      "GUIMARÃES", "QUEIROZ",   "PAIVA",     "MÜLLER",   "TOLEDO",
};

// The names stand bare, without a word for "farm" in front.
const char* const kFarmNames[] = {
    "SANTA MARIA",     "SÃO JOÃO",      "BOA VISTA",     "TRÊS IRMÃOS",   "SANTA FÉ",
    "SÃO JOSÉ",        "BOA ESPERANÇA", "PRIMAVERA",     "ITAQUERÊ",      "RECANTO VERDE",
    "ÁGUA LIMPA",      "SANTA LUZIA",   "BELA VISTA",    "SÃO FRANCISCO", "ESTRELA D'ALVA",
    "NOVA ALIANÇA",    "SANTA RITA",    "CÓRREGO FUNDO", "PARAÍSO",       "SÃO BENTO",
    "SANTA TEREZINHA", "RIO NEGRO",     "PIRAPUTANGA",   "CAMPO ALEGRE",  "SERRA AZUL",
    "SANTO ANTÔNIO",   "LAGOA DOURADA", "PANTANAL",      "DOIS IRMÃOS",   "SÃO PEDRO",
    "BURITI",          "JATOBÁ",        "IPÊ AMARELO",   "CACHOEIRINHA",  "SANTA CLARA",
    "VITÓRIA",         "ARAPONGA",      "TUIUIÚ",        "BOM JARDIM",    "NOSSA SENHORA APARECIDA",
};

// The off-season (dry months) raises the price of the arroba.
const double kMonthlyPriceFactors[] = {1.00, 0.99, 0.98, 0.97, 0.99, 1.02,
                                       1.05, 1.06, 1.05, 1.03, 1.01, 1.00};

} // namespace

// The arrays have static storage, so this span and those below stay valid for the whole run and
// may be kept.
std::span<const Company> companies()
{
    // The length is taken from the array type, so adding a row needs no count changed.
    return kCompanies;
}

std::span<const State> states()
{
    return kStates;
}

std::span<const City> cities()
{
    return kCities;
}

std::span<const Genus> genera()
{
    return kGenera;
}

std::span<const Species> species()
{
    return kSpecies;
}

// The letter is no key: "N" belongs to rows 1 and 6, and only the number tells them apart. Padded
// descriptions are returned untouched.
std::span<const Typification> typifications()
{
    return kTypifications;
}

std::span<const PaymentForm> paymentForms()
{
    return kPaymentForms;
}

// A rate of -1 means the row has none there: "K" and "V" fill the first four, "C" only the fifth.
// The last row's method is nullptr, so test it before comparing letters.
std::span<const CommissionType> commissionTypes()
{
    return kCommissionTypes;
}

std::span<const Agent> agents()
{
    return kAgents;
}

std::span<const Product> products()
{
    return kProducts;
}

// Variants of one product stand next to each other, in order of variant number.
std::span<const ProductVariant> productVariants()
{
    return kProductVariants;
}

std::span<const RawMaterialSupplier> rawMaterialSuppliers()
{
    return kRawMaterialSuppliers;
}

std::span<const char* const> firstNames()
{
    return kFirstNames;
}

std::span<const char* const> surnames()
{
    return kSurnames;
}

std::span<const char* const> farmNames()
{
    return kFarmNames;
}

// Twelve factors from index 0, so a month numbered 1 to 12 needs 1 subtracted. A base price of 100
// becomes 97 at the lowest, index 3, and 106 at the highest, index 7. The factors add up to 12.15,
// so their mean lies slightly above 1.
std::span<const double> monthlyPriceFactors()
{
    return kMonthlyPriceFactors;
}

} // namespace erp::demo
