#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

namespace i18n {

// Switches the texts of every translated window at once. Languages are
// numbered from 1; the first is the language the program is written in, the
// others come from compiled catalogues "<base>_<code>.qm". Windows follow by
// retranslating on QEvent::LanguageChange, which Qt sends to every widget when
// the catalogue changes. Numbers and dates the program formats itself do not
// follow the language.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    struct Language
    {
        QString name; // "Portuguese"
        QString code; // catalogue suffix, empty for the source language
        // The locale of Qt's own texts and calendars ("pt_BR"): Qt's catalogue
        // "qtbase_<locale>" is loaded with the language, and Qt's windows
        // (file and print dialogs, standard buttons, the calendar) follow it.
        QString qtLocale = {};
    };

    LanguageDispatcher(std::vector<Language> languages, QString catalogueBase,
                       QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    const std::vector<Language>& languages() const { return m_languages; }
    int activeLanguage() const { return m_active; }
    // A number outside the list keeps it but shows the source language.
    void setActiveLanguage(int number);

signals:
    void languageChanged(int number);

private:
    std::vector<Language> m_languages;
    QString m_base;
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    QLocale m_previousLocale;
    bool m_localeChanged = false;
};

} // namespace i18n
