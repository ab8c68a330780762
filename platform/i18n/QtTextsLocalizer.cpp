/*
 * Overlays chosen translations on those of other translators, from a UTF-8 text file with one
 * section per locale. The "Languages" section maps numbers to the names of those sections. The
 * calls go in order: loadFromFile, setLanguageIndex, then activate, which installs the chosen
 * section; a later index change shows only after another activate.
 */
#include "platform/i18n/QtTextsLocalizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace i18n {

class QtTextsLocalizer::Overrides : public QTranslator
{
public:
    QHash<QString, QString> texts; // "context|source" -> translation

    // The base class judges by a loaded catalogue, which this translator does not have, so the
    // hash answers.
    bool isEmpty() const override { return texts.isEmpty(); }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A missing key gives a null string, which makes Qt ask the next translator.
        return texts.value(QString::fromUtf8(context) + u'|' + QString::fromUtf8(source));
    }
};

QtTextsLocalizer::QtTextsLocalizer() = default;

QtTextsLocalizer::~QtTextsLocalizer()
{
    if (m_overrides)
        QCoreApplication::removeTranslator(m_overrides.get());
}

bool QtTextsLocalizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString section;
    QHash<QString, QString> numbered;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // Only the first '=' splits the line, so a translation may contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (section.compare(QLatin1String("Languages"), Qt::CaseInsensitive) == 0)
            numbered.insert(key, value);
        else
            m_sections[section].insert(key, value);
    }
    m_languages.clear();
    // Numbering starts at 0 and stops at the first gap: keys 0, 1 and 3 give two languages.
    for (int i = 0; numbered.contains(QString::number(i)); ++i)
        m_languages.append(numbered.value(QString::number(i)));
    return !m_languages.isEmpty();
}

void QtTextsLocalizer::setLanguageIndex(int index)
{
    // With three languages, 7 becomes 2 and -1 becomes 0. The empty list is handled apart because
    // clamp needs an upper bound not below the lower.
    m_index = m_languages.isEmpty() ? 0 : std::clamp(index, 0, int(m_languages.size()) - 1);
}

void QtTextsLocalizer::activate()
{
    if (m_languages.isEmpty())
        return;
    const QString locale = m_languages.at(m_index);
    auto overrides = std::make_unique<Overrides>();
    overrides->texts = m_sections.value(locale);
    QCoreApplication::installTranslator(overrides.get());
    m_overrides = std::move(overrides);
    m_active = true;
}

void QtTextsLocalizer::raise()
{
    if (!m_overrides)
        return;
    // Qt asks the translator installed last first, so reinstalling puts these texts back ahead of
    // catalogues installed since activate.
    QCoreApplication::removeTranslator(m_overrides.get());
    QCoreApplication::installTranslator(m_overrides.get());
}

} // namespace i18n
