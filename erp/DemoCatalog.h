#pragma once

#include <QtGlobal>

#include <span>

// Reference data of the demo meat-packing plant: real Brazilian places, the plant's
// companies, cattle species and grades, payment terms, commission rules, raw materials and
// their suppliers, and the name parts from which cattle farmers and farms are composed.
// A number below zero stands for an empty (NULL) column.
namespace erp::demo {

struct Company
{
    int code;
    const char* name;
    bool hasLogo;
    quint32 logoInk;
    quint32 logoAccent;
    int share;
};

struct State
{
    const char* uf;
    const char* name;
};

struct City
{
    const char* name;
    const char* uf;
    const char* cepPrefix; // five digits
    int cattleShare;       // 0: no cattle farms bought from there
};

struct Species
{
    int id;
    const char* description;
    const char* sex;
    int genus;
    double carcassKg;      // mean dead weight per head
    double pricePerArroba; // dead weight, reais per 15 kg
    int share;
    bool male;
    bool buffalo;
};

struct Genus
{
    int id;
    const char* description;
};

struct Typification
{
    int id;
    const char* sigla;
    const char* description;
    int share;
    double pricePremium;
};

struct PaymentForm
{
    int code;
    const char* description;
    int days;
    int share;
};

struct CommissionType
{
    int id;
    const char* description;
    const char* method;
    double femaleLive;
    double maleLive;
    double femaleDead;
    double maleDead;
    double percentOfPrice;
};

struct Agent
{
    int id;
    const char* name;
    int commissionType; // 0: none
};

enum class Supply
{
    Salt,
    Packaging,
    Casings,
    Seasoning,
    Cleaning,
    FuelAndIce,
};

struct Product
{
    int code;
    const char* description;
    const char* unit;
    Supply supply;
};

struct ProductVariant
{
    int code;
    int sequence;
    const char* description;
    double unitKg;
    double pricePerKg;
};

struct RawMaterialSupplier
{
    const char* name;
    Supply supply;
    const char* city;
};

std::span<const Company> companies();
std::span<const State> states();
std::span<const City> cities();
std::span<const Genus> genera();
std::span<const Species> species();
std::span<const Typification> typifications();
std::span<const PaymentForm> paymentForms();
std::span<const CommissionType> commissionTypes();
std::span<const Agent> agents();
std::span<const Product> products();
std::span<const ProductVariant> productVariants();
std::span<const RawMaterialSupplier> rawMaterialSuppliers();
std::span<const char* const> firstNames();
std::span<const char* const> surnames();
std::span<const char* const> farmNames();
/// Middle of the seasonal price curve: one factor per month, January first.
std::span<const double> monthlyPriceFactors();

} // namespace erp::demo
