#pragma once

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class PreviewFindBar;
class PreviewSidePanel;
class TNumEdit;
class ToolbarButton;

namespace report {
class Report;
class Viewer;
} // namespace report

// The window in which a finished report is read on screen before it is
// printed: the pages with navigation, a page box, a zoom choice, printing and
// a status line. It exists for one preview: Execute shows it modally and the
// creator deletes it afterwards.
//
// Beyond paging, the reader finds texts (Ctrl+F: a find box; F3 and Shift+F3 the next and
// previous match), sees the pages as pictures and the report's parts in a side panel, and
// copies the texts selected on a page (Ctrl+C). Esc closes the find box first, then the window.
class TF_Preview : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Shows `report` (not owned) and returns when the window closes.
    void Execute(report::Report* report);

    report::Viewer* ppViewer1() const { return m_viewer; }
    TNumEdit* NumEdit1() const { return m_page; }
    QComboBox* AdrockComboBox1() const { return m_zoom; }
    QLabel* L_Status() const { return m_status; }
    QMenu* PopupMenu1() const { return m_popup; }
    bool executed() const { return m_executed; }
    ToolbarButton* B_Localizar() const { return m_localizar; }
    ToolbarButton* B_Miniaturas() const { return m_miniaturas; }
    ToolbarButton* B_Estrutura() const { return m_estrutura; }
    PreviewFindBar* findBar() const { return m_findBar; }
    PreviewSidePanel* sidePanel() const { return m_side; }

    // Scroll steps of the page area per arrow key, in pixels.
    static constexpr int kScrollStep = 20;

protected:
    virtual void FormShow(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void SpeedButton3Click(QObject* sender);
    virtual void SpeedButton4Click(QObject* sender);
    virtual void SpeedButton5Click(QObject* sender);
    virtual void SpeedButton6Click(QObject* sender);
    virtual void Imprime1Click(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    virtual void Irparapgina1Click(QObject* sender);
    virtual void Zoom1Click(QObject* sender);
    virtual void NumEdit1Enter(QObject* sender);
    virtual void NumEdit1Exit(QObject* sender);
    // Paging and scrolling from the page box; true when the key was taken.
    virtual bool NumEdit1KeyDown(QObject* sender, QKeyEvent* event);
    virtual void ppViewer1PageChange(QObject* sender);
    virtual void ppViewer1StatusChange(QObject* sender);
    virtual void AdrockComboBox1Change(QObject* sender);
    virtual void B_LocalizarClick(QObject* sender);
    virtual void B_MiniaturasClick(QObject* sender);
    virtual void B_EstruturaClick(QObject* sender);

    void showEvent(QShowEvent* event) override;
    // The texts follow the session's language; the status line follows the viewer's.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The paging and scrolling keys, the same from the page box and from the pages.
    bool navigate(QKeyEvent* event);
    QWidget* buildToolBar();
    QWidget* buildPageGroup();
    QWidget* buildZoomGroup();
    void buildPopupMenu();
    QWidget* buildPages();
    void addFindKeys();
    void closeFind();
    void showStatus();
    void retranslateUi();

    report::Viewer* m_viewer;
    TNumEdit* m_page;
    QComboBox* m_zoom;
    QLabel* m_status;
    QMenu* m_popup;
    ToolbarButton* m_sair;
    ToolbarButton* m_imprime;
    ToolbarButton* m_localizar;
    ToolbarButton* m_miniaturas;
    ToolbarButton* m_estrutura;
    PreviewFindBar* m_findBar = nullptr;
    PreviewSidePanel* m_side = nullptr;
    QLabel* m_pageCaption;
    QToolButton* m_first;
    QToolButton* m_prior;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_zoomCaption;
    QAction* m_imprime1;
    QAction* m_irParaPagina1;
    QAction* m_zoom1;
    QAction* m_sair1;
    bool m_executed = false;
};
