/*
 * Builds a window with a toolbar strip over a client area that takes the remaining space, and
 * gives it a placeholder title. The placeholder is translated again on a language change for as
 * long as nobody has replaced it.
 */
#include "forms/TF_Global_Form5.h"

#include "forms/ToolbarPanel.h"

#include <QEvent>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new ToolbarPanel(this);
    layout->addWidget(m_toolbar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    layout->addWidget(m_client, 1);
    // With no margins or spacing, this leaves the client area 398 by 210.
    resize(398, 210 + m_toolbar->sizeHint().height());
    retranslateUi();
}

void TF_Global_Form5::retranslateUi()
{
    // On the first call both strings are empty, so they match and the placeholder is set. Later a
    // match means the title is still the one set here. The two must therefore change together, as
    // they do below.
    if (windowTitle() != m_placeholderTitle)
        return; // a descendant titled the window
    //: The title of a window that was given none of its own.
    m_placeholderTitle = tr("<Inserir um Título>");
    setWindowTitle(m_placeholderTitle);
}

void TF_Global_Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
