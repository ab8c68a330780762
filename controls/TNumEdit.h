#pragma once

#include "controls/NumKeyFilter.h"

#include <QLineEdit>

class QKeyEvent;

// The edit box for one number, used for every code and number field of the
// module. With the focus it shows the number as plain fixed-point text that
// the user edits under a character filter (digits, one decimal separator, the
// minus key toggling the sign); without the focus it paints the number
// formatted with the module's separators. Its value is read back from
// whatever text it holds, tolerantly. It takes no more digits than it can
// show: a key that would not fit beeps.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ numberAlignment WRITE setNumberAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Value READ value WRITE setValue)

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Qt::AlignLeft, Qt::AlignRight (the default) or Qt::AlignHCenter.
    Qt::Alignment numberAlignment() const { return m_alignment; }
    void setNumberAlignment(Qt::Alignment alignment);
    int decimals() const { return m_decimals; }
    // Rewrites the text from the current value with the new count.
    void setDecimals(int decimals);
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    // Both bounds 0 means no range; otherwise the value must lie within
    // them when the box loses the focus.
    double minValue() const { return m_minValue; }
    void setMinValue(double v) { m_minValue = v; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double v) { m_maxValue = v; }

    // A text equal to the box's name reads 0, as a box placed on a form
    // shows its name until it gets a value.
    double value() const;
    void setValue(double v);

    // The text painted without the focus.
    QString displayText() const;

signals:
    // Before the filter sees the key. A handler that takes the key for
    // itself sets *handled, and the box leaves it alone.
    void KeyDown(QKeyEvent* event, bool* handled);
    // The focus came in (after the text was normalised) or left with a
    // value in range. A box that refuses to let the focus go sends no Exit.
    void Enter();
    void Exit();
    // The value left the range on exit; the focus stays. Without a
    // receiver the box beeps instead.
    void OutOfRange(TNumEdit* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString fixedText() const;
    bool checkRange();
    bool applyFilter(QKeyEvent* event, QChar key);
    bool fits(const controls::NumKeyFilter::State& state, QChar key) const;
    void selectAllWhenFocused();

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_focusedByMouse = false;
};
