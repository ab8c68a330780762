#pragma once

#include <QStyledItemDelegate>

// Edits a grid's number cells in the numeric edit box: digits, the decimal separator and the
// sign only, anything else refused with a beep. An emptied box clears the cell.
class NumEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NumEditDelegate(int decimals, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    int m_decimals;
};
