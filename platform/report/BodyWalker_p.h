#pragma once

#include "platform/report/BandLayouter_p.h"
#include "platform/report/BandOutput_p.h"
#include "platform/report/ValueSource_p.h"

#include <QHash>
#include <QVariant>
#include <vector>

namespace report {

class Band;
class BlockSink;
class ElementContainer;
class Pipeline;
class ReportBody;
struct LayoutEnv;

// Reads a report body's pipeline row by row and sends its bands, in printing order, to a sink:
// title, then for each row the footers of the groups that end and the headers of those that
// start, the detail, and at the end the last footers and the summary.
//
// Every field the body's bands read is looked up once and copied into a row buffer per row. The
// buffer of the previous row is kept, so footers and the summary print the last row of what
// they close although the pipeline has moved on to see that it ended.
class BodyWalker final : public ValueSource
{
public:
    // `body`, `env` and `sink` must outlive the walker.
    BodyWalker(ReportBody& body, LayoutEnv& env, BlockSink& sink);
    ~BodyWalker();

    // Lays out the title, one row with the bands around it, or the end. False once done.
    bool step();
    void run();

    QVariant fieldValue(const DataText& text) override;
    QVariant totalValue(const Total& total) override;
    bool isRepeated(const DataText& text, const QVariant& value) override;

private:
    struct Binding
    {
        int slot = -1;
        int total = -1;
        int repeat = -1;
    };
    struct Accumulator
    {
        const Total* total;
        int slot;
        int resetGroup;
        double sum = 0;
        qint64 count = 0;
    };
    enum class Phase
    {
        Start,
        Rows,
        Done,
    };

    void start();
    void finish();
    void bindContainer(const ElementContainer& container);
    int slotFor(const QString& field);
    void readRow();
    size_t breakLevel() const;
    void openGroup(size_t level);
    void closeGroup(size_t level);
    void accumulate();
    void print(Band& band, const std::vector<QVariant>* row);

    ReportBody& m_body;
    LayoutEnv& m_env;
    BlockSink& m_sink;
    Pipeline* m_pipeline;
    BandLayouter m_layouter;
    BandOutput m_out;
    Block m_scratch;
    Phase m_phase = Phase::Start;
    bool m_hadRows = false;

    std::vector<int> m_fieldIndexes; // per slot
    std::vector<QVariant> m_current;
    std::vector<QVariant> m_previous;
    const std::vector<QVariant>* m_row = nullptr;
    std::vector<int> m_groupSlots;
    QHash<const Element*, Binding> m_bindings;
    std::vector<Accumulator> m_totals;
    std::vector<QVariant> m_printed;
    std::vector<bool> m_hasPrinted;
};

} // namespace report
