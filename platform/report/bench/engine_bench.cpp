// Lays out and writes the synthetic analytic list, and prints how long each step took.
//
//     mp_report_engine_bench [rows] [output.pdf]
//
// Run it under /usr/bin/time -v for the peak memory.

#include "BenchReport.h"

#include "platform/report/Document.h"
#include "platform/report/Layouter.h"
#include "platform/report/PdfDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Resident memory now, in MB, from Linux's process status.
double residentMb()
{
    // Without this file, as on other systems, the result is 0 and not an error.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of 0, so the content is read whole instead of looping until
    // atEnd(). A line "VmRSS:   51200 kB" gives 51200 / 1024 = 50.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Taken from the application and not from argv, because Qt first removes the options it
    // handles itself, such as -platform.
    const QStringList args = app.arguments();
    // Text that isn't a number becomes 0, which gives a list without rows.
    const int rows = args.size() > 1 ? args[1].toInt() : 60000;
    const QString output =
        args.size() > 2 ? args[2] : QDir::temp().filePath(QStringLiteral("mp_report_bench.pdf"));

    report::bench::BenchReport bench(rows);
    const double dataMb = residentMb();

    QElapsedTimer clock;
    clock.start();
    report::Layouter layouter(bench.report());
    layouter.layoutAll();
    // restart() returns the layout time and begins the second period at once, so the memory
    // reading below falls into the PDF time.
    const qint64 layoutMs = clock.restart();
    const auto document = layouter.document();
    const double laidOutMb = residentMb();

    report::PdfDevice(*document).write(output);
    const qint64 pdfMs = clock.elapsed();

    const int pages = document->pageCount();
    const double seconds = double(layoutMs + pdfMs) / 1000.0;
    std::printf("rows            %d\n", rows);
    std::printf("pages           %d\n", pages);
    // A step that took under a millisecond counts as 0 ms; the test avoids dividing by it.
    std::printf("layout          %lld ms (%.0f pages/s)\n", layoutMs,
                layoutMs > 0 ? pages * 1000.0 / double(layoutMs) : 0.0);
    std::printf("pdf             %lld ms (%.0f pages/s)\n", pdfMs,
                pdfMs > 0 ? pages * 1000.0 / double(pdfMs) : 0.0);
    std::printf("total           %.2f s (%.0f pages/s)\n", seconds,
                seconds > 0 ? pages / seconds : 0.0);
    std::printf("memory          %.0f MB with the data, %.0f MB with the pages laid out\n", dataMb,
                laidOutMb);
    // The file size is in millions of bytes, whereas the memory figures divide by 1024.
    std::printf("pdf size        %.1f MB (%s)\n", double(QFileInfo(output).size()) / 1e6,
                qPrintable(output));
    return 0;
}
