/*
 * Drives a report body from its title through its rows to its summary, one step at a time. The
 * first step binds the elements to slots of a row buffer and prints the title; each later one
 * reads a row, closes and opens the groups that changed, adds the row to the totals and prints the
 * detail. While a band is laid out, the layouter can call back for field values, totals and
 * repeats, which are answered from the row that print() selected and from the running totals. The
 * last step closes the open groups and prints the summary.
 */
#include "platform/report/BodyWalker_p.h"

#include "platform/report/BandSlicer_p.h"
#include "platform/report/BlockSink_p.h"
#include "platform/report/DataText.h"
#include "platform/report/LayoutEnv_p.h"
#include "platform/report/Pipeline.h"
#include "platform/report/ReportBody.h"
#include "platform/report/Subreport.h"
#include "platform/report/Total.h"

namespace report {

BodyWalker::BodyWalker(ReportBody& body, LayoutEnv& env, BlockSink& sink)
    : m_body(body), m_env(env), m_sink(sink), m_pipeline(body.pipeline()), m_layouter(env)
{
}

BodyWalker::~BodyWalker() = default;

void BodyWalker::run()
{
    while (step()) {
    }
}

bool BodyWalker::step()
{
    switch (m_phase) {
    case Phase::Start:
        start();
        return true;
    case Phase::Rows:
        break;
    case Phase::Done:
        return false;
    }
    // A body without a pipeline goes straight from its title to its summary.
    if (!m_pipeline || m_pipeline->eof()) {
        finish();
        return false;
    }

    readRow();
    const auto& groups = m_body.groups();
    const size_t level = m_hadRows ? breakLevel() : 0;
    if (m_hadRows) {
        // Inner groups close first: with three groups and a break at level 1, level 2 closes, then
        // level 1, and both open again in the opposite order.
        for (size_t g = groups.size(); g-- > level;)
            closeGroup(g);
    }
    for (size_t g = level; g < groups.size(); ++g)
        openGroup(g);
    // Must follow openGroup(), which zeroes totals, or a group would lose its first row; it comes
    // before the detail so that a running total printed there includes the current row.
    accumulate();
    print(m_body.detail(), &m_current);
    m_hadRows = true;
    // The row just printed becomes the previous one; the stale values left in m_current are
    // overwritten in full by the next readRow().
    std::swap(m_previous, m_current);
    m_pipeline->next();
    return true;
}

void BodyWalker::start()
{
    bindContainer(m_body.title());
    for (const auto& group : m_body.groups()) {
        m_groupSlots.push_back(slotFor(group->field()));
        bindContainer(group->header());
        bindContainer(group->footer());
    }
    bindContainer(m_body.detail());
    bindContainer(m_body.summary());
    // Binding has created all the slots by now, so both buffers get their final size here.
    m_current.resize(m_fieldIndexes.size());
    m_previous.resize(m_fieldIndexes.size());

    if (m_pipeline) {
        m_pipeline->open();
        m_pipeline->first();
    }
    print(m_body.title(), nullptr);
    m_phase = Phase::Rows;
}

void BodyWalker::finish()
{
    // Without rows no group was opened, so no footer is printed and the summary has no buffered
    // row.
    if (m_hadRows) {
        for (size_t g = m_body.groups().size(); g-- > 0;)
            closeGroup(g);
    }
    print(m_body.summary(), m_hadRows ? &m_previous : nullptr);
    m_phase = Phase::Done;
}

void BodyWalker::bindContainer(const ElementContainer& container)
{
    for (const auto& element : container.elements()) {
        if (const auto* text = dynamic_cast<const DataText*>(element.get())) {
            // A text of another pipeline gets no binding; fieldValue() reads it directly.
            if (text->pipeline() && text->pipeline() != m_pipeline)
                continue;
            Binding binding;
            binding.slot = slotFor(text->field());
            if (text->suppressRepeated()) {
                binding.repeat = int(m_printed.size());
                m_printed.emplace_back();
                m_hasPrinted.push_back(false);
            }
            m_bindings.insert(text, binding);
        } else if (const auto* total = dynamic_cast<const Total*>(element.get())) {
            // Stays -1 when the reset group is not one of this body's; no level matches it, so the
            // total runs over the whole body.
            int reset = -1;
            const auto& groups = m_body.groups();
            for (size_t g = 0; g < groups.size(); ++g) {
                if (groups[g].get() == total->resetGroup())
                    reset = int(g);
            }
            Binding binding;
            binding.slot = slotFor(total->field());
            binding.total = int(m_totals.size());
            m_totals.push_back({total, binding.slot, reset});
            m_bindings.insert(total, binding);
        } else if (dynamic_cast<const Subreport*>(element.get())) {
            continue; // its bands read its own pipeline
        } else if (const auto* inner = dynamic_cast<const ElementContainer*>(element.get())) {
            bindContainer(*inner);
        }
    }
}

// Elements that read the same field share a slot. For -1 a group never breaks, a total adds
// nothing and a text falls back to a direct read.
int BodyWalker::slotFor(const QString& field)
{
    if (!m_pipeline)
        return -1;
    const int index = m_pipeline->fieldIndex(field);
    if (index < 0)
        return -1;
    for (size_t slot = 0; slot < m_fieldIndexes.size(); ++slot) {
        if (m_fieldIndexes[slot] == index)
            return int(slot);
    }
    m_fieldIndexes.push_back(index);
    return int(m_fieldIndexes.size() - 1);
}

void BodyWalker::readRow()
{
    for (size_t slot = 0; slot < m_fieldIndexes.size(); ++slot)
        m_current[slot] = m_pipeline->value(m_fieldIndexes[slot]);
}

// Gives the outermost group whose value changed; those inside it break too, even if their own
// values are equal. When nothing changed it returns the number of groups, and neither loop in
// step() runs.
size_t BodyWalker::breakLevel() const
{
    for (size_t g = 0; g < m_groupSlots.size(); ++g) {
        const int slot = m_groupSlots[g];
        if (slot >= 0 && m_current[size_t(slot)] != m_previous[size_t(slot)])
            return g;
    }
    return m_groupSlots.size();
}

void BodyWalker::openGroup(size_t level)
{
    Group& group = *m_body.groups()[level];
    if (group.keepTogether())
        m_sink.beginKeep();
    for (Accumulator& total : m_totals) {
        if (total.resetGroup == int(level)) {
            total.sum = 0;
            total.count = 0;
        }
    }
    // A new group at any level forgets the printed values, so a suppressed text shows again in its
    // first row even if the value is the same.
    std::fill(m_hasPrinted.begin(), m_hasPrinted.end(), false);
    print(group.header(), &m_current);
}

void BodyWalker::closeGroup(size_t level)
{
    Group& group = *m_body.groups()[level];
    // m_current may already hold the next group's row, so the footer takes the previous one.
    // Totals are reset only on opening and still cover the closing group; the footer goes out
    // before endKeep() to stay with it.
    print(group.footer(), &m_previous);
    if (group.keepTogether())
        m_sink.endKeep();
}

void BodyWalker::accumulate()
{
    for (Accumulator& total : m_totals) {
        if (total.slot < 0)
            continue;
        const QVariant& value = m_current[size_t(total.slot)];
        // Nulls count for nothing: 10, null and 20 give a count of 2 and an average of 15.
        if (value.isNull())
            continue;
        total.sum += value.toDouble();
        ++total.count;
    }
}

void BodyWalker::print(Band& band, const std::vector<QVariant>* row)
{
    m_row = row;
    if (m_layouter.layout(band, *this, m_out))
        BandSlicer::send(m_out, m_sink, m_scratch);
}

QVariant BodyWalker::fieldValue(const DataText& text)
{
    if (text.pipeline() && text.pipeline() != m_pipeline)
        return m_env.fields.read(text.pipeline(), text.field());
    const auto found = m_bindings.constFind(&text);
    if (m_row && found != m_bindings.cend() && found->slot >= 0)
        return (*m_row)[size_t(found->slot)];
    // The title, and elements an event added: the pipeline's current row.
    return m_env.fields.read(m_pipeline, text.field());
}

QVariant BodyWalker::totalValue(const Total& total)
{
    const auto found = m_bindings.constFind(&total);
    if (found == m_bindings.cend() || found->total < 0)
        return {};
    const Accumulator& a = m_totals[size_t(found->total)];
    // With no values yet the result is empty for every function, Count included, and the average
    // cannot divide by zero.
    if (a.count == 0)
        return {};
    switch (total.function()) {
    case Total::Function::Sum:
        return a.sum;
    case Total::Function::Average:
        return a.sum / double(a.count);
    case Total::Function::Count:
        return double(a.count);
    }
    return {};
}

// Asking also records the value, so a second call for the same printing would report a repeat. The
// values A, A, B, A give false, true, false, false.
bool BodyWalker::isRepeated(const DataText& text, const QVariant& value)
{
    const auto found = m_bindings.constFind(&text);
    if (found == m_bindings.cend() || found->repeat < 0)
        return false;
    const auto r = size_t(found->repeat);
    if (m_hasPrinted[r] && m_printed[r] == value)
        return true;
    m_printed[r] = value;
    m_hasPrinted[r] = true;
    return false;
}

} // namespace report
