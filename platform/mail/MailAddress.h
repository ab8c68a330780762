#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace mail {

// E-mail addresses as the message's headers and the SMTP envelope take them: a bare address
// "name@domain" in ASCII (letters, digits and the other characters an unquoted local part may
// hold; a domain of dot-separated labels of letters, digits and hyphens), at most 254
// characters. Display names, quoted local parts and address literals are not taken.
class MailAddress
{
    Q_DECLARE_TR_FUNCTIONS(MailAddress)

public:
    static bool isValid(const QString& address);
    // The addresses of a list separated by commas or semicolons, blanks around them dropped.
    // Throws MailError (Refused) naming the field (`field`, as the user reads it) when an entry
    // holds a line break or another control character, or is not an address.
    static QStringList parseList(const QString& text, const QString& field);
    // Throws MailError (Refused) when `text` holds a line break or another control character:
    // a header field must stay one field.
    static void checkHeaderText(const QString& text, const QString& field);
};

} // namespace mail
