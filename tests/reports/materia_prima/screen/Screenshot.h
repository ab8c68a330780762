#pragma once

#include <QString>
#include <QWidget>

// With MP_SCREENSHOTS set to a folder, keeps a picture of `widget` there as NAME.png, for a
// person to look at what a test saw.
inline void foto(QWidget* widget, const QString& nome)
{
    if (qEnvironmentVariableIsSet("MP_SCREENSHOTS"))
        widget->grab().save(qEnvironmentVariable("MP_SCREENSHOTS") + u'/' + nome +
                            QStringLiteral(".png"));
}
