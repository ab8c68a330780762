#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <memory>

namespace report {

class Document;
class ScreenDevice;

// The pages of a document as a list of small pictures, for a side panel of the viewer.
//
// A picture is drawn when a view first asks for it (a view asks only for the rows it shows)
// and kept among the last kCachedPictures drawn, so a long report costs the memory of a few
// screens of pictures, not of its pages. Rows are the pages laid out so far: setPageCount()
// adds those that came.
class ThumbnailModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ThumbnailModel(QObject* parent = nullptr);
    ~ThumbnailModel() override;

    // Shows the pages of `document` (shared; null empties the list), none of them yet.
    void setDocument(std::shared_ptr<const Document> document);
    // The rows become `count` pages (only more: pages once laid out stay). Once the document
    // is complete, pictures drawn before it are drawn again (their page counts were "?").
    void setPageCount(int count);

    // The pictures are this wide, in pixels; their height follows the paper.
    static constexpr int kWidth = 110;
    static constexpr int kCachedPictures = 120;
    QSize pictureSize() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const Document> m_document;
    std::unique_ptr<ScreenDevice> m_screen;
    int m_count = 0;
    bool m_drawnComplete = false;
    mutable QCache<int, QImage> m_pictures{kCachedPictures};
};

} // namespace report
