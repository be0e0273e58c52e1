#pragma once

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <functional>

class QCheckBox;
class QPushButton;
class QTextBrowser;
class StaticTextEX;

// The welcome window: one help page, a "Don't show again" box and OK, its one answer (Return, Enter, Escape and a close
// from the window system end it as OK does). The box's state goes into the preference "dontShowAgain_FirstTimeVideo"
// whenever the window closes. Web and mail links open in the desktop's programs; links to other help pages and anchors
// open inside the window; nothing else is followed.
class WelcomeTamsin : public QDialog {
    Q_OBJECT
public:
    // Creates the window, loads the page (none: an empty viewer) and runs the window modally. When the page cannot
    // be loaded the window closes unseen (storing the unticked box).
    static void DoModal(const QFileInfo& page);

    // Tests answer the window instead of the user (an empty function removes the hook); the window closes when
    // the hook returns.
    using ShowHook = std::function<void(WelcomeTamsin& window)>;
    static ShowHook SetShowHook(ShowHook hook);

    explicit WelcomeTamsin(QWidget* parent = nullptr);

    // Loads the page into the viewer; throws framework::IOException when it is no readable file.
    void LoadPage(const QFileInfo& page);

    // Asked before the viewer follows an address; true when the viewer must not load it itself. http, https and
    // mailto addresses are handed to the desktop; other help pages (inside the help folder) are left to the viewer;
    // every other address is refused.
    bool HTMLViewer1_CancelLoad(const QString& address);
    // A link the user clicked in the page, resolved against the page shown.
    void HTMLViewer_LinkClicked(const QUrl& url);
    void PB_OK1_Action();

    QString mDontShowAgainIndex;

    QTextBrowser* HTMLViewer1 = nullptr;
    QCheckBox* m_DontShowAgain = nullptr;
    StaticTextEX* m_DontShowAgainLabel = nullptr;
    QPushButton* PB_OK1 = nullptr;

protected:
    void Event_Open();
    void Event_Close();
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool IsInsideHelp(const QString& localFile) const;

    QDir mHelpRoot;
    bool mHelpRootSet = false;
    bool mClosed = false;
};
