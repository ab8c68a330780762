#pragma once

#include <QWidget>

class QListView;
class QTreeWidget;

namespace report {
class Document;
class ThumbnailModel;
class Viewer;
} // namespace report

// The preview's side panel: the pages as small pictures and the report's outline (its parts
// as the layout heads them, each with its first page). Each list shows on its own toggle;
// choosing a page or a part (click, or Enter on it) turns the viewer to it. Both follow the
// pages as the viewer lays them out, and mark the page shown.
class PreviewSidePanel : public QWidget
{
    Q_OBJECT
public:
    // `viewer` is not owned and must outlive the panel.
    PreviewSidePanel(report::Viewer& viewer, QWidget* parent = nullptr);

    QListView* thumbnails() const { return m_thumbnails; }
    QTreeWidget* outline() const { return m_outline; }

    // Shows or hides one list; the panel shows while one of them does.
    void setThumbnailsShown(bool on);
    void setOutlineShown(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void restart();
    void pagesAdded(int count);
    void pageShown(int absolutePageNo);
    void outlineChosen();
    void updateVisibility();

    report::Viewer& m_viewer;
    // The document the lists show (held by the thumbnails' model).
    const report::Document* m_document = nullptr;
    report::ThumbnailModel* m_model;
    QListView* m_thumbnails;
    QTreeWidget* m_outline;
};
