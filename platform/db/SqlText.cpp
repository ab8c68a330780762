/*
 * Rewrites and takes apart SQL text in single left-to-right passes, without parsing the grammar.
 * Each public function walks an index through the text, first lets skipQuoted jump over a literal,
 * quoted identifier or comment, and only then interprets the character it stands on.
 * numberParameters and splitStatements also have dollar-quoted bodies skipped. No state outlives a
 * call.
 */
#include "platform/db/SqlText.h"

namespace db::SqlText {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// Wider than isIdentStart: digits, '$' and '#' may continue a name. Parameter names are tested
// with this set alone, so ":1" counts as a parameter.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Length of the tag "$tag$" (or "$$") of a dollar-quoted body that opens at i, 0 when none does.
int dollarTag(const QString& s, int i)
{
    const int n = int(s.size());
    // A '$' right after an identifier character belongs to that name, so "a$b$" opens no body.
    if (s.at(i) != u'$' || (i > 0 && isIdentChar(s.at(i - 1))))
        return 0;
    int j = i + 1;
    if (j < n && isIdentStart(s.at(j))) {
        // isIdentChar accepts '$', so the loop has to stop at it explicitly. For "$fn$" at 0, j
        // stops at 3 and the length is 4; "$1" gives 0.
        while (j < n && isIdentChar(s.at(j)) && s.at(j) != u'$')
            ++j;
    }
    return j < n && s.at(j) == u'$' ? j - i + 1 : 0;
}

// Returns the index after a literal or comment that starts at i, or i when none does. With
// `dollarQuotes`, a body between two equal tags "$tag$" (PostgreSQL) counts as a literal.
int skipQuoted(const QString& s, int i, bool dollarQuotes = false)
{
    const int n = int(s.size());
    const QChar c = s.at(i);
    if (dollarQuotes && c == u'$') {
        if (const int tag = dollarTag(s, i)) {
            // The search starts behind the opening tag, which would otherwise match itself. A body
            // without a closing tag runs to the end of the text.
            const int end = int(s.indexOf(QStringView(s).mid(i, tag), i + tag));
            return end < 0 ? n : end + tag;
        }
    }
    if (c == u'\'' || c == u'"') {
        int j = i + 1;
        while (j < n) {
            if (s.at(j) == c) {
                // A doubled quote is a quote character inside the literal, so 'it''s' is skipped
                // as one piece of 7 characters.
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
        // The line break is left to the caller, which copies or passes it like other text.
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

// Where the parameter that starts at i (its ':') ends, or i when none starts there.
int parameterEnd(const QString& sql, int i)
{
    const int n = int(sql.size());
    if (sql.at(i) != u':' || i + 1 >= n || !isIdentChar(sql.at(i + 1)))
        return i;
    // Rules out "a:b" and the second colon of "x::date"; the first colon already failed above,
    // since ':' is no identifier character.
    if (i > 0 && (isIdentChar(sql.at(i - 1)) || sql.at(i - 1) == u':'))
        return i;
    int j = i + 1;
    while (j < n && isIdentChar(sql.at(j)))
        ++j;
    return j;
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
        // A word is looked up only where a name chain begins, so neither the B of "A.B" nor the
        // name in ":A" is taken for a schema.
        const bool boundary = i == 0 || !(isIdentChar(sql.at(i - 1)) || sql.at(i - 1) == u'.' ||
                                          sql.at(i - 1) == u':');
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
                    // The next character now follows a '.', so it is no boundary: with A and B
                    // both listed, "A.B.C" becomes "B.C".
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

Numbered numberParameters(const QString& sql)
{
    Numbered out;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i, true);
        if (skipped != i) {
            out.text.append(QStringView(sql).mid(i, skipped - i));
            i = skipped;
            continue;
        }
        const int end = parameterEnd(sql, i);
        if (end == i) {
            out.text.append(sql.at(i));
            ++i;
            continue;
        }
        const QString name = sql.mid(i + 1, end - i - 1);
        qsizetype number = 0;
        // Ends at names.size() when the name is new. ":a + :B + :A" becomes "$1 + $2 + $1" with
        // names a and B, the first spelling being kept.
        while (number < out.names.size() &&
               out.names.at(number).compare(name, Qt::CaseInsensitive) != 0)
            ++number;
        if (number == out.names.size())
            out.names.append(name);
        out.text += u'$' + QString::number(number + 1);
        i = end;
    }
    return out;
}

QStringList splitStatements(const QString& sql)
{
    QStringList statements;
    const int n = int(sql.size());
    int start = 0;
    bool hasCode = false; // the piece holds more than blanks and comments
    int i = 0;
    // `end` is the index of the ';' or the text's length. A comment ahead of a statement stays in
    // its piece.
    const auto cut = [&](int end) {
        if (hasCode)
            statements.append(sql.mid(start, end - start).trimmed());
        start = end + 1;
        hasCode = false;
    };
    while (i < n) {
        const int skipped = skipQuoted(sql, i, true);
        if (skipped != i) {
            // A comment alone makes no statement; a literal does.
            const QChar c = sql.at(i);
            hasCode = hasCode || c == u'\'' || c == u'"' || c == u'$';
            i = skipped;
            continue;
        }
        if (sql.at(i) == u';')
            cut(i);
        else if (!sql.at(i).isSpace())
            hasCode = true;
        ++i;
    }
    // The last statement needs no ';', and after a final ';' the empty rest adds nothing.
    cut(n);
    return statements;
}

} // namespace db::SqlText
