#include "platform/i18n/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QEvent>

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
}

void LanguageDispatcher::setActiveLanguage(int number)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_active = number;
    if (number >= 1 && number <= int(m_languages.size())) {
        const QString code = m_languages[size_t(number - 1)].code;
        if (!code.isEmpty()) {
            auto t = std::make_unique<QTranslator>();
            if (t->load(m_base + u'_' + code)) {
                QCoreApplication::installTranslator(t.get());
                m_translator = std::move(t);
            }
        }
    }
    // Windows switch now, not whenever the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    emit languageChanged(number);
}

} // namespace i18n
