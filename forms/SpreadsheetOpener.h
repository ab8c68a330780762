#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

// Opens a written file for the user to look at: with the desktop's default application for its
// kind, else with LibreOffice started directly, else a warning says that neither could start.
class SpreadsheetOpener
{
    Q_DECLARE_TR_FUNCTIONS(SpreadsheetOpener)

public:
    // One way of opening a file; true when the application started.
    using Attempt = std::function<bool(const QString& file)>;

    static void abrir_planilha(const QString& file);

    // Replaces the two ways of opening (tests start no real application). Empty attempts
    // restore the real ones.
    static void setAttempts(Attempt desktop, Attempt office);
};
