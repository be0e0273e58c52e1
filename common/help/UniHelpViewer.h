#pragma once

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <optional>

class HelpPageView;
class QLabel;
class QToolButton;

// The help viewer window: Back, Forward and Home over the page view, and a status line. It shows the pages of
// its help folder; links between them open in it, web links in the desktop's browser. It writes its frame into
// the remembered frame of UniHelpGlobals whenever it is deactivated and when it closes, and deletes itself when
// closed. The help engine opens it (UniHelpEngine::Run); at most one is open.
class UniHelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit UniHelpViewer(QWidget* parent = nullptr);

    // The viewer window open now, if any.
    static UniHelpViewer* Open();
    // Closes the open viewer window.
    static void CloseOpen();

    // Prepares the window from its settings: the fonts, and the check that the help folder exists. Without it the
    // user is told and StartError is set.
    void CustomizeHelp();
    // Shows the page.
    void OpenPage(const QFileInfo& page);

    HelpPageView* HelpView() const { return mHelpView; }
    QToolButton* BtnBack() const { return mBtnBack; }
    QToolButton* BtnNext() const { return mBtnNext; }
    QToolButton* BtnHome() const { return mBtnHome; }
    QLabel* StatusLabel() const { return mStatusLabel; }

    bool UseFullTextSearch = false;
    bool ShowSearchHighlights = false;
    bool ShowPrintButton = false;
    bool UseVirtualVolume = false;
    QString FontName;
    QString AltFont;
    int FontSize = 11;
    std::optional<QDir> HelpFolder;
    QFileInfo HomePage;
    bool StartError = false;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnHome_Action();
    void RememberFrame() const;

    HelpPageView* mHelpView = nullptr;
    QToolButton* mBtnBack = nullptr;
    QToolButton* mBtnNext = nullptr;
    QToolButton* mBtnHome = nullptr;
    QLabel* mStatusLabel = nullptr;
    static QPointer<UniHelpViewer> sOpen;
};
