// The report request of the unattended run, as a host in any language may fill it: any
// doubles for the codes (NaN, infinities, 1e300, fractions, negatives), any text for the dates
// and the state, and outputs chosen among the cases the run must tell apart. It must refuse or
// run, never fault. The whole run is fuzzed, not a helper: the request reaches the database
// and the writers, and that is where a code that slipped through would do harm.
//
// The database is a small stand-in one made once per process (schema, emulated packages and
// 40 demo lines) in a temporary folder, which also receives the outputs; output paths are
// never taken from the input, so the fuzzer writes nowhere else.
#include "FuzzInput.h"
#include "erp/Connection.h"
#include "erp/DemoData.h"
#include "erp/Emulation.h"
#include "erp/Schema.h"
#include "module/ModuleLifecycle.h"
#include "module/UnattendedReport.h"
#include "mp_db_handle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

struct StandIn
{
    QTemporaryDir dir;
    std::unique_ptr<erp::Connection> host;
    mp_db_handle handle{};
    QByteArray database, json, pdf, folder;
};

StandIn* standIn = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    lifecycle::ensureApplication();
    lifecycle::startUp();
    standIn = new StandIn;
    const QString path = standIn->dir.filePath(QStringLiteral("erp.sqlite"));
    standIn->host = std::make_unique<erp::Connection>(path, erp::Connection::Mode::Create);
    sqlite3* db = standIn->host->handle();
    erp::createSchema(db);
    erp::installEmulation(db);
    erp::createSessionTable(db);
    erp::setRolePassword(db, QStringLiteral("fuzz-role-password"));
    erp::DemoOptions demo;
    demo.lines = 40;
    demo.from = QDate(2026, 3, 1);
    demo.to = QDate(2026, 3, 31);
    erp::fillDemo(db, demo);
    standIn->handle.marker = MP_DB_HANDLE_MARKER;
    standIn->handle.size = sizeof(mp_db_handle);
    standIn->handle.engine = MP_DB_ENGINE_SQLITE;
    standIn->handle.connection = db;
    lifecycle::dbSync(&standIn->handle);
    standIn->database = path.toUtf8();
    standIn->json = standIn->dir.filePath(QStringLiteral("out.json")).toUtf8();
    standIn->pdf = standIn->dir.filePath(QStringLiteral("out.pdf")).toUtf8();
    standIn->folder = standIn->dir.filePath(QStringLiteral("folder")).toUtf8();
    QDir().mkpath(QString::fromUtf8(standIn->folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    const uint8_t shape = in.byte();
    const uint8_t outputs = in.byte();

    mp_report_request request{};
    request.size = (shape & 0x80) ? uint32_t(in.byte()) : uint32_t(sizeof request);
    request.style = (shape & 0x40) ? uint32_t(in.byte()) : uint32_t(shape & 1);
    request.company = in.anyDouble();
    request.supplier = in.anyDouble();
    request.species = in.anyDouble();
    request.city = in.anyDouble();
    request.product = in.anyDouble();
    const QByteArray from = in.bytesUpToNul();
    const QByteArray to = in.bytesUpToNul();
    const QByteArray uf = in.bytesUpToNul();
    request.date_from = (shape & 0x02) ? nullptr : from.constData();
    request.date_to = (shape & 0x04) ? nullptr : to.constData();
    request.uf = (shape & 0x08) ? nullptr : uf.constData();

    // JSON and PDF each: none, its own file, the database, the folder, or the other's file.
    const auto output = [](uint8_t choice, const QByteArray& own,
                           const QByteArray& other) -> const char* {
        switch (choice % 5) {
        case 1:
            return own.constData();
        case 2:
            return standIn->database.constData();
        case 3:
            return standIn->folder.constData();
        case 4:
            return other.constData();
        default:
            return nullptr;
        }
    };
    request.json_path = output(outputs & 0x0f, standIn->json, standIn->pdf);
    request.pdf_path = output(outputs >> 4, standIn->pdf, standIn->json);
    mp_report_result result{};
    request.result = &result;

    try {
        unattended::run(request);
    } catch (const std::exception&) {
        // A refusal: the request said something the run does not take.
    }
    // Whatever the request, the database it reads is still a database.
    QFile database(QString::fromUtf8(standIn->database));
    if (!database.open(QIODevice::ReadOnly) ||
        database.read(16) != QByteArray("SQLite format 3", 16))
        std::abort();
    QFile::remove(QString::fromUtf8(standIn->json));
    QFile::remove(QString::fromUtf8(standIn->pdf));
    return 0;
}
