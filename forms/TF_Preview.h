#pragma once

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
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
    void retranslateUi();

    report::Viewer* m_viewer;
    TNumEdit* m_page;
    QComboBox* m_zoom;
    QLabel* m_status;
    QMenu* m_popup;
    ToolbarButton* m_sair;
    ToolbarButton* m_imprime;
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
