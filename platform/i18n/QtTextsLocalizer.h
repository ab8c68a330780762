#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace i18n {

// Corrects single texts Qt itself shows (dialog buttons, the print dialog) from
// a small INI file, over Qt's own catalogue of the session's language (which
// the language dispatcher loads):
//
//   [Languages]
//   0=en
//   1=pt_BR
//   [pt_BR]
//   QPlatformTheme|&Cancel=&Cancelar
//
// The language at a position of [Languages] is a locale name, and the lines of
// its section ("context|source text=translation") override single texts.
class QtTextsLocalizer
{
public:
    QtTextsLocalizer();
    ~QtTextsLocalizer();

    // Reads the file; false when it does not exist or holds no language.
    bool loadFromFile(const QString& path);
    const QStringList& languages() const { return m_languages; }
    // Position in [Languages], limited to the languages present.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }
    // Installs the translations of the chosen language.
    void activate();
    // Puts the installed translations back above every catalogue installed since (the
    // dispatcher's, on a change of language), so that they still win.
    void raise();
    bool isActive() const { return m_active; }

private:
    class Overrides;
    QStringList m_languages;
    QHash<QString, QHash<QString, QString>> m_sections;
    int m_index = 0;
    bool m_active = false;
    std::unique_ptr<Overrides> m_overrides;
};

} // namespace i18n
