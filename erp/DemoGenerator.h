#pragma once

#include "erp/DemoData.h"
#include "erp/DemoRandom.h"

#include <QByteArray>
#include <QDate>

#include <memory>
#include <vector>

struct sqlite3;

namespace erp {
namespace demo {
struct Agent;
}

/// Writes the demo data of fillDemo into the tables of a fresh stand-in database; the caller
/// owns the transaction. Every random choice is drawn, in a fixed order, from one DemoRandom
/// seeded with the options' seed.
class DemoGenerator
{
public:
    /// `db` and `options` must outlive the generator.
    DemoGenerator(sqlite3* db, const DemoOptions& options);
    ~DemoGenerator();

    void run();

private:
    struct Statements;

    struct CityRow
    {
        int code;
        int catalogIndex;
        std::vector<QByteArray> ceps; // the first is the city's general postal code
    };

    struct Farm
    {
        int id;
        int city;
        int kmAsphalt;
        int kmDirtRoad; // -1: not recorded
    };

    struct Farmer
    {
        int code;
        std::vector<int> farms;
    };

    struct Supplier
    {
        int code;
        int catalogIndex;
    };

    enum class Herd
    {
        Males,
        Females,
        Mixed,
        Buffalo,
    };

    void insertCompanies();
    void insertPlaces();
    void insertCattleCatalog();
    void insertCommercialCatalog();
    void insertRawMaterialSuppliers();
    void insertCattleFarmers(int count);
    void insertPurchases();
    qint64 insertOrder(const QDate& day, qint64 linesLeft);
    void insertPaymentForms(int order);
    void insertSettlement(int order, const Farm& farm, const Farmer& farmer, int company,
                          const std::vector<int>& lots, const QDate& day, double funruralRate,
                          const demo::Agent* agent, double heads, bool cancelled);
    void insertReceipts(int order, const Farm& farm, const QDate& day);
    void insertReception(const QDate& day);

    int pickCompany();
    int pickCattleCity();
    int pickSpecies(Herd herd);
    QByteArray cepOf(int city, bool general);
    QByteArray personName();

    const DemoOptions& m_options;
    DemoRandom m_random;
    std::unique_ptr<Statements> m_insert;

    std::vector<CityRow> m_cities;
    std::vector<Farm> m_farms;
    std::vector<Farmer> m_farmers;
    std::vector<Supplier> m_rawMaterialSuppliers;

    int m_lastOrder = 0;
    int m_lastLot = 0;
    int m_lastSettlement = 0;
    int m_lastSettlementInvoice = 0;
    int m_lastInvoice = 0;
    qint64 m_receptionRows = 0;
};

} // namespace erp
