/*
 * Stacks a 5 pixel margin, a 44 pixel button row and a 3 pixel line without gaps, 52 pixels in
 * all. Items join the row through add(), which relies on the stretch the constructor puts there
 * first.
 */
#include "forms/ToolbarPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ToolbarPanel::ToolbarPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    // Without this the white Window colour set below would not be painted by the panel itself.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    column->addWidget(top);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setFixedHeight(kButtonHeight);
    m_row = new QHBoxLayout(m_toolBar);
    m_row->setContentsMargins(1, 0, 1, 0);
    m_row->setSpacing(0);
    m_row->addStretch(1);
    column->addWidget(m_toolBar);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(3);
    column->addWidget(bevel);
}

void ToolbarPanel::add(QWidget* item)
{
    item->setParent(m_toolBar);
    item->setFixedHeight(kButtonHeight);
    // The stretch stays last and pushes the items to the left: the first item goes in at index 0,
    // the next at 1.
    m_row->insertWidget(m_row->count() - 1, item);
}

QWidget* ToolbarPanel::addDivider(const QString& name)
{
    // Created without a parent; add() hands it to the tool bar, which then owns it.
    auto* divider = new QFrame;
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    add(divider);
    return divider;
}
