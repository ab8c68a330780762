#include "platform/db/PasswordMask.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace db {

namespace {

// The user's password of a URI: from the colon after the user name to the last "@" before the
// path, the query or the end of the address (an unencoded "@" in a password is taken in).
const QRegularExpression& uriPassword()
{
    static const QRegularExpression re(
        QStringLiteral(R"((postgres(?:ql)?://[^\s:@/?#"']*):([^\s/?#"']*)@)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// "password=VALUE" of a key=value string (VALUE quoted or not) or of a URI's query.
const QRegularExpression& passwordSetting()
{
    static const QRegularExpression re(
        QStringLiteral(R"((\bpassword\s*=\s*)('(?:[^'\\]|\\.)*'?|[^\s&"']*))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The passwords `text` carries, as written and as they read.
void collectPasswords(const QString& text, QStringList& out)
{
    const auto add = [&](const QString& value) {
        if (!value.isEmpty() && value != QLatin1String("***") && !out.contains(value))
            out.append(value);
    };
    for (auto it = uriPassword().globalMatch(text); it.hasNext();) {
        const QString raw = it.next().captured(2);
        add(raw);
        add(QUrl::fromPercentEncoding(raw.toUtf8()));
    }
    for (auto it = passwordSetting().globalMatch(text); it.hasNext();) {
        QString raw = it.next().captured(2);
        add(raw);
        if (raw.startsWith(u'\'')) {
            raw = raw.mid(1);
            if (raw.endsWith(u'\''))
                raw.chop(1);
            raw.replace(QLatin1String("\\'"), QLatin1String("'"));
            raw.replace(QLatin1String("\\\\"), QLatin1String("\\"));
            add(raw);
        } else {
            add(QUrl::fromPercentEncoding(raw.toUtf8()));
        }
    }
}

} // namespace

QString maskPasswords(const QString& text, const QString& address)
{
    QStringList passwords;
    collectPasswords(address, passwords);
    collectPasswords(text, passwords);

    QString masked = text;
    masked.replace(uriPassword(), QStringLiteral("\\1:***@"));
    masked.replace(passwordSetting(), QStringLiteral("\\1***"));
    // A password quoted alone, as libpq's messages about a bad token quote it.
    for (const QString& password : std::as_const(passwords))
        masked.replace(u'"' + password + u'"', QLatin1String("\"***\""));
    return masked;
}

} // namespace db
