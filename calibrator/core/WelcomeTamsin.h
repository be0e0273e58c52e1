#pragma once

#include <QDialog>
#include <QFileInfo>
#include <QUrl>

#include <functional>

class QCheckBox;
class QTextBrowser;

// The welcome window: an HTML page and a "don't show again" box, whose state goes into the preference
// "dontShowAgain_FirstTimeVideo" when the window closes.
class WelcomeTamsin : public QDialog {
    Q_OBJECT
public:
    // Shows the page modally; returns when the user has closed the window.
    static void DoModal(const QFileInfo& page);

    // Tests answer the window instead of the user (an empty function removes the hook); the window closes when
    // the hook returns.
    using ShowHook = std::function<void(WelcomeTamsin& window)>;
    static ShowHook SetShowHook(ShowHook hook);

    explicit WelcomeTamsin(QWidget* parent = nullptr);

    void LoadPage(const QFileInfo& page);
    // Web and mail links open outside the window; links to local pages open inside it; every other link is
    // ignored.
    void HTMLViewer_LinkClicked(const QUrl& url);

    QTextBrowser* HTMLViewer = nullptr;
    QCheckBox* CB_DontShowAgain = nullptr;

protected:
    void done(int result) override;

private:
    bool mStored = false;
};
