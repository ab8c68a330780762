/*
 * Switches the application's language by swapping two translators, the program's catalogue and
 * Qt's own, together with the default QLocale. Each switch first undoes the previous one, then
 * installs what the chosen entry asks for, delivers the pending LanguageChange events and finally
 * emits the signal. The destructor undoes the last switch in the same way.
 */
#include "platform/i18n/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

namespace i18n {

LanguageDispatcher::LanguageDispatcher(std::vector<Language> languages, QString catalogueBase,
                                       QObject* parent)
    : QObject(parent), m_languages(std::move(languages)), m_base(std::move(catalogueBase))
{
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (m_localeChanged)
        QLocale::setDefault(m_previousLocale);
}

namespace {

// Loads a catalogue and installs it; none when the file is missing, which is no error.
std::unique_ptr<QTranslator> install(const QString& file, const QString& folder = {})
{
    auto t = std::make_unique<QTranslator>();
    if (!t->load(file, folder))
        return nullptr;
    QCoreApplication::installTranslator(t.get());
    return t;
}

} // namespace

void LanguageDispatcher::setActiveLanguage(int number)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    // Restored before a new locale is set: going from language 2 straight to 3 would otherwise
    // save the locale of 2 as the one to return to.
    if (m_localeChanged) {
        QLocale::setDefault(m_previousLocale);
        m_localeChanged = false;
    }
    m_active = number;
    // Numbers start at 1 and the vector at 0. With three languages, 0 or 4 installs nothing, which
    // leaves the source texts.
    if (number >= 1 && number <= int(m_languages.size())) {
        const Language& language = m_languages[size_t(number - 1)];
        if (!language.code.isEmpty())
            m_translator = install(m_base + u'_' + language.code);
        if (!language.qtLocale.isEmpty()) {
            m_previousLocale = QLocale();
            QLocale::setDefault(QLocale(language.qtLocale));
            m_localeChanged = true;
            m_qtTranslator = install(QStringLiteral("qtbase_") + language.qtLocale,
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        }
    }
    // Windows switch now, not whenever the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Emitted after the windows have handled their events, and also when the number is the same as
    // before.
    emit languageChanged(number);
}

} // namespace i18n
