/*
 * Serves page numbers and small page pictures to a list view. setDocument() starts an empty list,
 * setPageCount() adds rows as the layout advances, and data() draws a picture on first request and
 * caches it by row. When the document becomes complete, the cache is emptied once and the views
 * are told to ask again.
 */
#include "platform/report/ui/ThumbnailModel.h"

#include "platform/report/Document.h"
#include "platform/report/ScreenDevice.h"

#include <QPainter>
#include <cmath>

namespace report {

ThumbnailModel::ThumbnailModel(QObject* parent) : QAbstractListModel(parent) {}

// Defined here because ScreenDevice is only declared in the header, and the unique_ptr needs the
// full type to delete it.
ThumbnailModel::~ThumbnailModel() = default;

void ThumbnailModel::setDocument(std::shared_ptr<const Document> document)
{
    beginResetModel();
    m_pictures.clear();
    // The screen device was built on the old document, so it goes before that document is
    // released.
    m_screen.reset();
    m_document = std::move(document);
    if (m_document)
        m_screen = std::make_unique<ScreenDevice>(*m_document);
    m_count = 0;
    m_drawnComplete = false;
    endResetModel();
}

void ThumbnailModel::setPageCount(int count)
{
    if (!m_document)
        return;
    if (count > m_count) {
        // Both ends are inclusive: growing from 10 to 15 pages inserts rows 10 to 14.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    }
    if (m_document->isComplete() && !m_drawnComplete) {
        m_drawnComplete = true;
        m_pictures.clear();
        if (m_count > 0)
            emit dataChanged(index(0), index(m_count - 1), {Qt::DecorationRole});
    }
}

QSize ThumbnailModel::pictureSize() const
{
    // Without a document the size is that of A4 in points, giving 110 x 156 pixels.
    const QSizeF paper = m_document ? m_document->pageSizePt() : QSizeF(595, 842);
    return QSize(kWidth, int(std::lround(kWidth * paper.height() / paper.width())));
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return {};
    const int row = index.row();
    if (role == Qt::DisplayRole)
        return QString::number(row + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    if (role != Qt::DecorationRole)
        return {};
    // The cache owns this picture and may delete it on a later insert, so a copy is returned and
    // the pointer isn't kept.
    if (const QImage* drawn = m_pictures.object(row))
        return *drawn;
    QImage picture;
    try {
        picture = m_screen->render(row, kWidth / m_document->pageSizePt().width());
    } catch (const std::exception&) {
        // A page that cannot be read back shows as a blank sheet here; the viewer reports it
        // when the page is turned to.
        picture = QImage(pictureSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    QPainter frame(&picture);
    frame.setPen(Qt::gray);
    // With a one-pixel pen drawRect() reaches one pixel beyond the given size, so the rectangle is
    // reduced to keep the right and bottom edges inside.
    frame.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    frame.end();
    // The cache takes ownership. Each entry costs 1 by default, so the limit counts pictures;
    // blank sheets are kept as well.
    m_pictures.insert(row, new QImage(picture));
    return picture;
}

} // namespace report
