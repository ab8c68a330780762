/*
 * Carries a cell's number between a grid's model and a TNumEdit box. Qt's view has createEditor()
 * make the box, setEditorData() fill it and setModelData() write it back. Empty text stands for an
 * empty cell in both directions, which keeps it distinct from 0.
 */
#include "controls/NumEditDelegate.h"

#include "controls/TNumEdit.h"
#include "platform/format/FormatSettings.h"
#include "platform/widgets/CellText.h"

#include <algorithm>

NumEditDelegate::NumEditDelegate(int decimals, QObject* parent)
    : QStyledItemDelegate(parent), m_decimals(decimals)
{
}

QWidget* NumEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const
{
    auto* edit = new TNumEdit(parent);
    edit->setDecimals(m_decimals);
    edit->setShowSeparator(false);
    edit->setFrame(false);
    return edit;
}

void NumEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cast relies on createEditor() making nothing but TNumEdit boxes.
    auto* edit = static_cast<TNumEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (text.isEmpty()) {
        edit->setValue(0);
        // Clearing comes after the value is set, so the box ends up without text rather than
        // showing a 0.
        edit->clear();
        return;
    }
    // A stored value with more decimals than the box shows keeps them all: leaving the cell
    // must not round what nobody typed.
    const int separator = text.indexOf(format::FormatSettings::instance().decimalSeparator());
    // With m_decimals at 2, "1,2345" has its separator at index 1 of 6 characters, so 6 - 1 - 1 =
    // 4 decimals are allowed; "12" has none and stays at 2.
    edit->setDecimals(std::max(m_decimals, separator < 0 ? 0 : int(text.size()) - separator - 1));
    edit->setValue(widgets::CellText::read(text, QMetaType::Double).toDouble());
}

void NumEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const
{
    auto* edit = static_cast<TNumEdit*>(editor);
    // The model reads cells as the module writes numbers.
    model->setData(index,
                   edit->text().trimmed().isEmpty()
                       ? QString()
                       : widgets::CellText::display(QVariant(edit->value())),
                   Qt::EditRole);
}
