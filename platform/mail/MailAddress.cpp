/*
 * Decides what passes as an address and as the text of a header field. An address is cut at its
 * last @, and the part before it and the labels after it each go to a check of their own. Lists
 * take the same path entry by entry; a bad entry throws, so no partial list comes back.
 */
#include "platform/mail/MailAddress.h"

#include "platform/mail/MailError.h"

#include <QRegularExpression>

namespace mail {

namespace {

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label) {
        // Qt counts letters and digits of other scripts too, so the ASCII bound has to stand
        // beside isLetterOrNumber().
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-')))
            return false;
    }
    return true;
}

bool isLocalPart(QStringView local)
{
    static const QString other = QStringLiteral("!#$%&'*+/=?^_`{|}~-");
    if (local.isEmpty() || local.size() > 64 || local.front() == u'.' || local.back() == u'.' ||
        local.contains(QStringLiteral("..")))
        return false;
    for (QChar c : local) {
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == u'.' || other.contains(c))))
            return false;
    }
    return true;
}

} // namespace

bool MailAddress::isValid(const QString& address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    // A missing @ gives -1 and a leading one gives 0, so one test refuses both.
    if (address.size() > 254 || at <= 0)
        return false;
    const QStringView domain = QStringView(address).mid(at + 1);
    if (!isLocalPart(QStringView(address).left(at)) || domain.isEmpty())
        return false;
    // split() keeps empty pieces, so a domain like "a..b" or "a." fails in isLabel(). A single
    // label such as "localhost" passes.
    for (QStringView label : domain.split(u'.')) {
        if (!isLabel(label))
            return false;
    }
    return true;
}

void MailAddress::checkHeaderText(const QString& text, const QString& field)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            throw MailError(MailError::Kind::Refused,
                            tr("O campo \"%1\" tem uma quebra de linha ou um caractere de "
                               "controle; o e-mail não foi enviado.")
                                .arg(field));
    }
}

QStringList MailAddress::parseList(const QString& text, const QString& field)
{
    // Must see the text before trimmed() does, which would silently remove a line break at the end
    // of an entry.
    checkHeaderText(text, field);
    QStringList addresses;
    for (const QString& entry : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString address = entry.trimmed();
        // Doubled or trailing separators leave empty entries, which are skipped; blank text gives
        // an empty list.
        if (address.isEmpty())
            continue;
        if (!isValid(address))
            throw MailError(
                MailError::Kind::Refused,
                tr("Endereço de e-mail inválido no campo \"%1\": %2").arg(field, address));
        addresses << address;
    }
    return addresses;
}

} // namespace mail
