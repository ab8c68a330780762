#pragma once

// A catalogue that turns every text into itself between « and »: while it is installed, a text
// that went through tr() reads "«Sair»", one that did not still reads "Sair". A test takes what
// a window shows, installs the catalogue (the open windows switch language), takes it again and
// asks which texts did not come back marked: those escaped tr() or were not set again on the
// change of language. When the catalogue goes, the window must show its first texts again.
//
//   const auto before = MarkingTranslator::shownTexts(window);
//   {
//       MarkingTranslator marking;
//       QCOMPARE(MarkingTranslator::unmarked(before, MarkingTranslator::shownTexts(window)), {});
//   }
//   QCOMPARE(MarkingTranslator::lines(MarkingTranslator::shownTexts(window)),
//            MarkingTranslator::lines(before));

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

class MarkingTranslator : public QTranslator
{
public:
    // One text a window shows or holds ready (a tool tip, a hidden button): where it is, as the
    // path of object names, and what it reads.
    struct Shown
    {
        QString where;
        QString text;
    };

    // Installs itself: the windows that are open switch at once.
    MarkingTranslator()
    {
        QCoreApplication::installTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    // And they switch back.
    ~MarkingTranslator() override
    {
        QCoreApplication::removeTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    MarkingTranslator(const MarkingTranslator&) = delete;
    MarkingTranslator& operator=(const MarkingTranslator&) = delete;

    static QString mark(const QString& text) { return u'«' + text + u'»'; }

    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return sourceText ? mark(QString::fromUtf8(sourceText)) : QString();
    }
    bool isEmpty() const override { return false; }

    // Texts that are no words of the program and go through no catalogue: figures, dates and
    // zoom percentages ("1.234,56", "05/03/2024", "150%"), comparison operators ("<=", "<>"),
    // the arroba's "@", unit symbols, the placeholder "..." and the date box's glyphs. Data read
    // from the database is left out by naming its widgets to shownTexts().
    static bool isNoWord(const QString& text)
    {
        static const QRegularExpression figures(QStringLiteral("^[\\d\\s.,:/%+<=>-]*$"));
        static const QStringList symbols{
            QStringLiteral("@"), QStringLiteral("kg"), QStringLiteral("R$"), QStringLiteral("..."),
            QStringLiteral("▾"), QStringLiteral("✕"),  QStringLiteral("●")};
        return figures.match(text).hasMatch() || symbols.contains(text);
    }

    // Everything `window` shows in words: its title; every widget's tool tip, status tip and
    // "what's this"; texts of labels and buttons, group titles, combo items, tab titles,
    // placeholders, header titles; the texts of actions, also those of the window's menus.
    // Hidden widgets count (a descendant may show them); windows of their own within it (a
    // file dialog, a calendar) do not, menus do. Of the widgets named in `dataWidgets` only the
    // hints count: what they show comes from the database.
    static QList<Shown> shownTexts(const QWidget* window, const QStringList& dataWidgets = {})
    {
        QList<Shown> out;
        collect(window, name(window), dataWidgets, out, true);
        return out;
    }

    // The texts of `before` that `after` does not show marked, one line each; empty when every
    // word went through tr() and was set again. Texts that are no words may stay as they were.
    static QStringList unmarked(const QList<Shown>& before, const QList<Shown>& after)
    {
        QStringList problems;
        if (before.size() != after.size())
            problems
                << QStringLiteral("%1 texts before, %2 after").arg(before.size()).arg(after.size());
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
            const Shown& was = before[i];
            const Shown& is = after[i];
            if (was.where == is.where &&
                (is.text == mark(was.text) || (isNoWord(was.text) && is.text == was.text)))
                continue;
            problems << QStringLiteral("%1: \"%2\" became %3: \"%4\"")
                            .arg(was.where, was.text, is.where, is.text);
        }
        return problems;
    }

    // "where: text", one line each, for comparing two takes.
    static QStringList lines(const QList<Shown>& shown)
    {
        QStringList out;
        for (const Shown& s : shown)
            out << s.where + QStringLiteral(": ") + s.text;
        return out;
    }

private:
    static QString name(const QObject* o)
    {
        return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                         : o->objectName();
    }

    static void add(QList<Shown>& out, const QString& where, const QString& text)
    {
        if (!text.isEmpty())
            out.append({where, text});
    }

    static void collectAction(const QAction* a, const QString& where, QList<Shown>& out)
    {
        const QString at = where + QStringLiteral(" action ") + name(a);
        add(out, at, a->text());
        // An action without a tool tip of its own offers its text without '&' and "...".
        const QString derived = QString(a->text()).remove(QStringLiteral("...")).remove(u'&');
        if (a->toolTip() != derived.trimmed())
            add(out, at + QStringLiteral(" toolTip"), a->toolTip());
        add(out, at + QStringLiteral(" statusTip"), a->statusTip());
    }

    static void collect(const QWidget* w, const QString& where, const QStringList& dataWidgets,
                        QList<Shown>& out, bool root)
    {
        if (root)
            add(out, where + QStringLiteral(" windowTitle"), w->windowTitle());
        add(out, where + QStringLiteral(" toolTip"), w->toolTip());
        add(out, where + QStringLiteral(" statusTip"), w->statusTip());
        add(out, where + QStringLiteral(" whatsThis"), w->whatsThis());
        for (const QAction* a : w->actions())
            collectAction(a, where, out);
        if (!dataWidgets.contains(w->objectName())) {
            if (const auto* label = qobject_cast<const QLabel*>(w))
                add(out, where, label->text());
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                add(out, where, button->text());
            if (const auto* group = qobject_cast<const QGroupBox*>(w))
                add(out, where, group->title());
            if (const auto* edit = qobject_cast<const QLineEdit*>(w))
                add(out, where + QStringLiteral(" placeholder"), edit->placeholderText());
            if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
                for (int i = 0; i < combo->count(); ++i)
                    add(out, where + QStringLiteral(" item %1").arg(i), combo->itemText(i));
            }
            if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    add(out, where + QStringLiteral(" tab %1").arg(i), tabs->tabText(i));
            }
            if (const auto* header = qobject_cast<const QHeaderView*>(w);
                header && header->model()) {
                for (int i = 0; i < header->count(); ++i)
                    add(out, where + QStringLiteral(" section %1").arg(i),
                        header->model()->headerData(i, header->orientation()).toString());
            }
        }
        for (const QObject* child : w->children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            if (!widget || (widget->isWindow() && !qobject_cast<const QMenu*>(widget)))
                continue;
            collect(widget, where + u'/' + name(widget), dataWidgets, out, false);
        }
    }
};
