/*
 * Keeps two lists in step with a report viewer, in both directions. The viewer's pagesAdded and
 * pageChanged signals fill the lists and move the thumbnail selection, while a click or activation
 * in a list calls gotoPage(). m_document remembers which report the lists were filled from; when
 * the viewer holds another, restart() empties them before new pages are added. Pages count from 1
 * in the viewer and from 0 in the lists and outline entries, so each crossing adds or takes one.
 */
#include "forms/PreviewSidePanel.h"

#include "platform/report/Document.h"
#include "platform/report/ui/ThumbnailModel.h"
#include "platform/report/ui/Viewer.h"
#include "platform/ui/Dispatcher.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The outline's item keeps its part's place on the page beside its page index.
constexpr int kTopRole = Qt::UserRole + 1;

} // namespace

PreviewSidePanel::PreviewSidePanel(report::Viewer& viewer, QWidget* parent)
    : QWidget(parent), m_viewer(viewer), m_model(new report::ThumbnailModel(this))
{
    setObjectName(QStringLiteral("PreviewSidePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    column->addWidget(split);

    m_thumbnails = new QListView(split);
    m_thumbnails->setObjectName(QStringLiteral("LV_Miniaturas"));
    m_thumbnails->setModel(m_model);
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    // Top to bottom without wrapping keeps the pictures in a single column, whatever the panel's
    // width.
    m_thumbnails->setWrapping(false);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setUniformItemSizes(true);
    m_thumbnails->setSpacing(6);
    m_thumbnails->setIconSize(m_model->pictureSize());
    m_thumbnails->setSelectionMode(QAbstractItemView::SingleSelection);
    m_thumbnails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thumbnails->setMinimumWidth(report::ThumbnailModel::kWidth + 40);

    m_outline = new QTreeWidget(split);
    m_outline->setObjectName(QStringLiteral("TV_Estrutura"));
    m_outline->setColumnCount(2);
    m_outline->setRootIsDecorated(false);
    m_outline->header()->setStretchLastSection(false);
    m_outline->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_outline->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The outline stays hidden until setOutlineShown(true).
    m_outline->hide();

    // Where the platform activates items on a single click, both signals come for one click; they
    // ask for the same page.
    ui::connectHandler(m_thumbnails, &QListView::activated, this,
                       [this](const QModelIndex& index) { m_viewer.gotoPage(index.row() + 1); });
    ui::connectHandler(m_thumbnails, &QListView::clicked, this,
                       [this](const QModelIndex& index) { m_viewer.gotoPage(index.row() + 1); });
    ui::connectHandler(m_outline, &QTreeWidget::itemActivated, this,
                       [this](QTreeWidgetItem*, int) { outlineChosen(); });
    ui::connectHandler(m_outline, &QTreeWidget::itemClicked, this,
                       [this](QTreeWidgetItem*, int) { outlineChosen(); });
    connect(&m_viewer, &report::Viewer::pagesAdded, this, &PreviewSidePanel::pagesAdded);
    connect(&m_viewer, &report::Viewer::pageChanged, this, &PreviewSidePanel::pageShown);
    restart();
    retranslateUi();
    updateVisibility();
}

void PreviewSidePanel::retranslateUi()
{
    //: Headings of the preview's outline: the parts of the report and their first pages.
    m_outline->setHeaderLabels({tr("Parte do relatório"), tr("Página")});
    m_thumbnails->setToolTip(tr("Páginas do relatório"));
}

void PreviewSidePanel::changeEvent(QEvent* event)
{
    // Only headings and the tooltip are translated again; the part titles come from the document
    // and stay as they are.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void PreviewSidePanel::restart()
{
    // The model is given shared ownership while m_document is only a bare pointer for comparing.
    // As long as the model holds the old report, a new one cannot get the same address and be
    // taken for it.
    const std::shared_ptr<const report::Document> document = m_viewer.document();
    m_document = document.get();
    m_model->setDocument(document);
    m_outline->clear();
}

void PreviewSidePanel::pagesAdded(int count)
{
    const std::shared_ptr<const report::Document> document = m_viewer.document();
    // A new report in the viewer starts both lists again.
    if (document.get() != m_document)
        restart();
    if (!document)
        return;
    m_model->setPageCount(count);
    const std::vector<report::Document::OutlineEntry> entries = document->outline();
    // Only entries beyond those already listed are added: with 3 items shown and 5 entries,
    // indexes 3 and 4 are appended. This relies on a document's outline growing at its end, as
    // earlier items are not compared or updated.
    for (size_t i = size_t(m_outline->topLevelItemCount()); i < entries.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_outline);
        item->setText(0, entries[i].title);
        item->setText(1, QString::number(entries[i].page + 1));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The page index is stored as it is, while the column shows it plus one: index 4 reads
        // "5".
        item->setData(0, Qt::UserRole, entries[i].page);
        item->setData(0, kTopRole, double(entries[i].top));
    }
}

void PreviewSidePanel::pageShown(int absolutePageNo)
{
    if (absolutePageNo == 0)
        pagesAdded(0); // the viewer was given another report, or none
    // A page the model does not list yet has no thumbnail to select.
    if (absolutePageNo < 1 || absolutePageNo > m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(absolutePageNo - 1);
    // Setting the current index emits neither clicked nor activated, so following the viewer does
    // not send it back a page request.
    m_thumbnails->setCurrentIndex(index);
    m_thumbnails->scrollTo(index);
}

void PreviewSidePanel::outlineChosen()
{
    const QTreeWidgetItem* item = m_outline->currentItem();
    if (!item)
        return;
    // The page is turned first because the stored top is a place within that page. The rectangle
    // is 1 wide and 40 high, to bring the start of the part into view and not just its upper edge.
    m_viewer.gotoPage(item->data(0, Qt::UserRole).toInt() + 1);
    const double top = item->data(0, kTopRole).toDouble();
    m_viewer.ensureVisible(QRectF(0, top, 1, 40));
}

void PreviewSidePanel::setThumbnailsShown(bool on)
{
    m_thumbnails->setVisible(on);
    updateVisibility();
}

void PreviewSidePanel::setOutlineShown(bool on)
{
    m_outline->setVisible(on);
    updateVisibility();
}

void PreviewSidePanel::updateVisibility()
{
    // isHidden() tells whether a list itself was hidden. isVisible() would also be false while the
    // panel is hidden, and the panel could then never show itself again.
    setVisible(!m_thumbnails->isHidden() || !m_outline->isHidden());
}
