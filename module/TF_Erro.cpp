/*
 * Turns a caught exception into something the user can read. Translate sorts failures by their
 * text: those naming CTB_ONLINE go to accountingPath, which brackets an installable report
 * callback between two database blocks, and the others go to ordinaryPath, which asks the database
 * for a readable message and shows the window modally. The raw text stays in sMensagemTecnica from
 * ordinaryPath until the copy command puts it on the clipboard beside the shown text. The callback
 * sits in a function-local static shared by all instances, so it can be installed before a window
 * exists.
 */
#include "module/TF_Erro.h"

#include "base/DatabaseContract.h"
#include "base/ShortQuery.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TF_Erro* F_Erro = nullptr;

namespace {

QColor navy()
{
    return QColor(0, 0, 128);
}

// Built on the first call, so the order in which other static objects are initialised does not
// matter. It starts as an empty function, which is why accountingPath tests it before calling.
TF_Erro::InconsistencyReport& inconsistencyReport()
{
    static TF_Erro::InconsistencyReport report;
    return report;
}

// The window's background: white with a soft band on the left and a thin frame,
// so that the borderless window still reads as a window.
QPixmap backgroundArt(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 150, 0);
    band.setColorAt(0, QColor(200, 214, 238));
    band.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, 150, size.height()), band);
    p.setPen(QPen(QColor(120, 140, 190), 1));
    // Radii 30, 48, 66, 84 and 102 around one point near the lower left corner. At a height of 208
    // the centre is (40, 178), so the larger rings run past the pixmap's edges and show only as
    // arcs.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(40, size.height() - 30), 30.0 + i * 18, 30.0 + i * 18);
    p.setPen(QPen(navy(), 2));
    // A pen 2 wide straddles its path by 1 on each side, so the rectangle is inset by 1 to keep
    // the whole stroke inside the pixmap.
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return pm;
}

// The warning sign beside the message.
QPixmap iconArt(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(size.width() / 2.0, 3);
    triangle.lineTo(size.width() - 3, size.height() - 5);
    triangle.lineTo(3, size.height() - 5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(150, 90, 0), 2));
    p.setBrush(QColor(255, 200, 40));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Only the horizontal centre follows the size; the bar (y 18 to 38) and the dot (centred on y
    // 44) are fixed for the 57 high icon, whose triangle ends at y 52. Another height needs new
    // numbers here.
    const double cx = size.width() / 2.0;
    p.drawRoundedRect(QRectF(cx - 3, 18, 6, 20), 3, 3);
    p.drawEllipse(QPointF(cx, 44), 3.5, 3.5);
    return pm;
}

void runBlock(const QStringList& sql)
{
    ShortQuery s(sql, true);
    s.q.execSql();
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner) : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Created before its siblings, because Qt stacks later children above earlier ones: made last,
    // the background would cover the memo and the button.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(backgroundArt(QSize(479, 208)));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(iconArt(QSize(53, 57)));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, navy());
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);
    // Replaces the editor's built-in menu with a signal, which is connected below to open
    // PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus); // the memo is the only control with focus
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = font;
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPal = SpeedButton1->palette();
    buttonPal.setColor(QPalette::ButtonText, navy());
    SpeedButton1->setPalette(buttonPal);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1); // the shortcut works while the menu is closed

    ui::connectHandler(SpeedButton1, &QPushButton::clicked, this,
                       [this](bool) { SpeedButton1Click(); });
    ui::connectHandler(Fechar1, &QAction::triggered, this, [this](bool) { SpeedButton1Click(); });
    ui::connectHandler(Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this](bool) { Copiarinformaestcnicas1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    // The button and the menu actions were created without text; this call gives them their first
    // captions, so it must follow their creation.
    retranslate();
    Memo1->setFocus();
}

void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

// Qt sends LanguageChange when a translator is installed or removed. Only the fixed captions
// change; a message already in the memo stays as it was.
void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Hands back the callback that was installed, so a caller can restore it later. Passing an empty
// function uninstalls the report.
TF_Erro::InconsistencyReport TF_Erro::setInconsistencyReport(InconsistencyReport report)
{
    InconsistencyReport previous = std::move(inconsistencyReport());
    inconsistencyReport() = std::move(report);
    return previous;
}

// The match is on the exact upper-case text anywhere in the message. The accounting branch leaves
// sMensagemTecnica alone, so technicalMessage() still returns the last ordinary failure.
void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString message = QString::fromUtf8(E.what());
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        accountingPath();
    else
        ordinaryPath(message);
}

void TF_Erro::ordinaryPath(const QString& message)
{
    // Stored before the database is asked, so the copy command has the raw text even when the
    // translation fails.
    sMensagemTecnica = message;
    QString shown;
    try {
        ShortQuery s(contract::errorMessage(moduleDialect()));
        s.q.paramByName(QStringLiteral("1")).setText(message);
        s.q.open();
        shown = s.q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception&) {
        // The database cannot translate the failure (it may be the failure
        // itself): the user reads the raw text rather than nothing.
        shown = message;
    }
    Memo1->setPlainText(shown);
    // Centred anew for each message. With an available area of 1920 by 1080 at the origin, the
    // centre (959, 539) minus the window's own (239, 103) puts the corner at (720, 436).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Memo1->setFocus();
    ui::ModalRunner::exec(this);
}

void TF_Erro::accountingPath()
{
    // If this block throws, neither the report nor the reset runs and the exception goes to the
    // caller of Translate.
    runBlock(contract::recordInconsistencies(moduleDialect()));
    // Holds whatever the report throws, of any type, so that the reset below still runs before the
    // failure travels on.
    std::exception_ptr windowFailure;
    try {
        if (inconsistencyReport())
            inconsistencyReport()();
    } catch (...) {
        windowFailure = std::current_exception();
    }
    // The inconsistencies exist only while the report shows them.
    runBlock(contract::resetInconsistencies(moduleDialect()));
    if (windowFailure)
        std::rethrow_exception(windowFailure);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QString memo = Memo1->toPlainText();
    // The editor returns its lines separated by a bare line feed; the clipboard text uses carriage
    // return and line feed pairs.
    memo.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    const auto heading = [](const QString& title) {
        return QStringLiteral("****** ") + title + QStringLiteral(" ******");
    };
    const QStringList lines{heading(tr("Mensagem Exibida")), memo, QString(),
                            heading(tr("Mensagem Técnica")), sMensagemTecnica};
    // Every entry gets a line end, the last one too, and the empty entry becomes the blank line
    // between the two sections.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}
