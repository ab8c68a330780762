#include "controls/NumKeyFilter.h"

#include "controls/NumberText.h"

namespace controls {

namespace {

bool wholeTextSelected(const NumKeyFilter::State& s)
{
    return s.selectionLength == s.text.size();
}

void reject(NumKeyFilter::Outcome& out)
{
    out.key = QChar();
    out.beep = true;
}

} // namespace

bool NumKeyFilter::isAccepted(QChar key)
{
    switch (key.unicode()) {
    case 3:
    case 8:
    case 22:
    case 24:
    case u',':
    case u'-':
    case u'.':
        return true;
    default:
        return key >= u'0' && key <= u'9';
    }
}

NumKeyFilter::Outcome NumKeyFilter::filter(const State& state, QChar key) const
{
    Outcome out{state, key, false};
    if (out.key.isNull())
        return out;

    if (out.key == u',' || out.key == u'.')
        out.key = m_separator;
    if (!isAccepted(out.key)) {
        reject(out);
        return out;
    }
    // Nothing may stand in front of the minus sign.
    const State& s = out.state;
    if (NumberText::parse(s.text, m_separator) < 0 && s.caret == 0 && s.selectionLength == 0 &&
        out.key != u'-') {
        reject(out);
        return out;
    }
    if (out.key == m_separator && m_decimals == 0) {
        reject(out);
        return out;
    }

    if (out.key == u'-')
        toggleSign(out);
    if (out.key == m_separator)
        handleSeparator(out);
    if (!out.key.isNull())
        limitDecimals(out);
    return out;
}

void NumKeyFilter::toggleSign(Outcome& out) const
{
    State& s = out.state;
    // A minus typed over the whole text replaces it like any other character.
    if (wholeTextSelected(s))
        return;
    const qsizetype before = s.text.size();
    const double value = NumberText::parse(s.text, m_separator);
    if (value > 0)
        s.text.prepend(u'-');
    else if (value < 0)
        s.text.remove(0, 1);
    s.caret = int(qMax<qsizetype>(0, s.caret + s.text.size() - before));
    s.selectionLength = 0;
    out.key = QChar();
}

void NumKeyFilter::handleSeparator(Outcome& out) const
{
    State& s = out.state;
    if (wholeTextSelected(s))
        return;
    const qsizetype at = s.text.indexOf(m_separator);
    if (at >= 0) {
        s.caret = int(at + 1);
        s.selectionLength = 0;
        out.key = QChar();
        return;
    }
    // The separator goes in at the caret: what lies further right than the
    // allowed decimals would become too many of them.
    if (s.caret + m_decimals < s.text.size())
        s.text.truncate(s.caret + m_decimals);
}

void NumKeyFilter::limitDecimals(Outcome& out) const
{
    // Control codes insert nothing: copying or deleting must never cost a digit.
    if (out.key.unicode() < 32)
        return;
    State& s = out.state;
    const qsizetype p = s.text.indexOf(m_separator) + 1; // 1-based, 0 when absent
    if (p == 0 || s.caret < p || s.text.size() - p < m_decimals || s.selectionLength != 0)
        return;
    if (s.caret < s.text.size())
        s.text.chop(1); // the typed digit takes the place of the last one
    else
        reject(out);
}

} // namespace controls
