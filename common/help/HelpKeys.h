#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

// The keys a Linux user expects in every window of a program: F1 opens the help of the window in front, Ctrl+P
// prints where that window prints. One filter on the application serves every window, those made later included:
// the key presses the window's own Help or Print button (visible and enabled), so each window keeps its own help
// and print road. A window without a Help button hands F1 to the program's fallback (its general help).
class HelpKeys : public QObject {
public:
    // helpCaptions and printCaptions: the buttons' texts (any mnemonic mark ignored) besides the object names that
    // contain "Help" or "Print".
    HelpKeys(QStringList helpCaptions, QStringList printCaptions, std::function<void(QWidget* window)> fallback,
             QObject* parent = nullptr);

    // Installs one filter on the application, replacing the one installed before.
    static void Install(QStringList helpCaptions, QStringList printCaptions,
                        std::function<void(QWidget* window)> fallback);

    // The window's button of that kind, or none.
    QAbstractButton* HelpButtonOf(QWidget* window) const;
    QAbstractButton* PrintButtonOf(QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* ButtonOf(QWidget* window, const QString& name, const QStringList& captions) const;

    QStringList mHelpCaptions, mPrintCaptions;
    std::function<void(QWidget* window)> mFallback;
};
