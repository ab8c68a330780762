#include "platform/db/SqlText.h"

namespace db::SqlText {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Calls onCode(i) for each character that is plain statement code; returns
// the index after a literal or comment that starts at i, or i when none does.
int skipQuoted(const QString& s, int i)
{
    const int n = int(s.size());
    const QChar c = s.at(i);
    if (c == u'\'' || c == u'"') {
        int j = i + 1;
        while (j < n) {
            if (s.at(j) == c) {
                if (j + 1 < n && s.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
        int j = i + 2;
        while (j < n && s.at(j) != u'\n')
            ++j;
        return j;
    }
    if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
        const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace

QStringList parameterNames(const QString& sql)
{
    QStringList names;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == u':' && i + 1 < n) {
            const QChar next = sql.at(i + 1);
            const bool afterIdent = i > 0 && (isIdentChar(sql.at(i - 1)) || sql.at(i - 1) == u':');
            if (!afterIdent && (isIdentChar(next))) {
                int j = i + 1;
                while (j < n && isIdentChar(sql.at(j)))
                    ++j;
                names.append(sql.mid(i + 1, j - i - 1));
                i = j;
                continue;
            }
        }
        ++i;
    }
    return names;
}

QString stripSchemas(const QString& sql, const QStringList& schemas)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            out.append(QStringView(sql).mid(i, skipped - i));
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        const bool boundary = i == 0 || !(isIdentChar(sql.at(i - 1)) || sql.at(i - 1) == u'.'
                                          || sql.at(i - 1) == u':');
        if (boundary && isIdentStart(c)) {
            int j = i;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (j < n && sql.at(j) == u'.' && j + 1 < n && isIdentStart(sql.at(j + 1))) {
                bool isSchema = false;
                for (const QString& schema : schemas)
                    isSchema = isSchema || word.compare(schema, Qt::CaseInsensitive) == 0;
                if (isSchema) {
                    i = j + 1;
                    continue;
                }
            }
            out.append(word);
            i = j;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace db::SqlText
