/*
 * Tries a list of ways to open a file in order, the desktop's own application first and a directly
 * started office program second, and warns the user once both have returned false; the two ways
 * sit in replaceable slots that setAttempts can change.
 */
#include "forms/SpreadsheetOpener.h"

#include "platform/ui/MessageDialog.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool openWithDesktop(const QString& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool openWithOffice(const QString& file)
{
    // The first program that is both found and started ends the search; an empty path means it was
    // not found.
    for (const char* program : {"libreoffice", "soffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty() && QProcess::startDetached(path, {QStringLiteral("--nologo"), file}))
            return true;
    }
    return false;
}

// Returns a reference to a static built on first use, so setAttempts can assign through it.
SpreadsheetOpener::Attempt& desktop()
{
    static SpreadsheetOpener::Attempt a = openWithDesktop;
    return a;
}

SpreadsheetOpener::Attempt& office()
{
    static SpreadsheetOpener::Attempt a = openWithOffice;
    return a;
}

} // namespace

void SpreadsheetOpener::abrir_planilha(const QString& file)
{
    if (desktop()(file) || office()(file))
        return;
    ui::MessageDialog::show(tr(".:: Advertência ::."),
                            tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                               "Verifique se algum destes softwares estão instalado!"),
                            ui::MessageDialog::Kind::Warning, ui::MessageDialog::Ok);
}

void SpreadsheetOpener::setAttempts(Attempt d, Attempt o)
{
    desktop() = d ? std::move(d) : Attempt(openWithDesktop);
    office() = o ? std::move(o) : Attempt(openWithOffice);
}
