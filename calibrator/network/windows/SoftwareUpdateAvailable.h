#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class StaticTextEX;
class StyledStaticText;

// One offer pane of the update-available window: the application icon, a title, the installed and the latest
// version, the offer's information text from the update server, a don't-show-again box and Later, Cancel and OK.
// A push stores its button in rVal and hides the window that holds the pane. The dotted line along the top edge
// separates it from a pane above.
class SoftwareUpdateUpgrade : public QWidget {
public:
    static constexpr int kWidth = 660;
    static constexpr int kHeight = 330;
    static constexpr int kInfoHeight = 148;

    explicit SoftwareUpdateUpgrade(QWidget* parent);

    QLabel* ScreenTitle() const { return mTitle; }
    QLabel* mLatest() const { return mLatestLabel; }
    QLabel* mCurrent() const { return mCurrentLabel; }
    QCheckBox* IDNEVER() const { return mNever; }
    StaticTextEX* StaticTextEX1() const { return mNeverCaption; }
    QPushButton* IDLATER() const { return mLater; }
    QPushButton* IDCANCEL() const { return mCancel; }
    QPushButton* IDOK() const { return mOK; }
    QWidget* mLine() const { return mLineWidget; }
    StyledStaticText* mInfo() const { return mInfoText; }

    // Without information text the pane loses its information area; the box, its caption and the buttons move
    // up with the pane's bottom edge.
    void DropInfo();

    // The pushed button; none until one is pushed.
    QPushButton* rVal = nullptr;

private:
    void Push(QPushButton* button);

    QLabel* mTitle = nullptr;
    QLabel* mLatestLabel = nullptr;
    QLabel* mCurrentLabel = nullptr;
    QCheckBox* mNever = nullptr;
    StaticTextEX* mNeverCaption = nullptr;
    QPushButton* mLater = nullptr;
    QPushButton* mCancel = nullptr;
    QPushButton* mOK = nullptr;
    QWidget* mLineWidget = nullptr;
    StyledStaticText* mInfoText = nullptr;
};

// The window that offers a newer version: the pane of a free update above the pane of a paid upgrade, each shown
// only when its entry is newer, on the dark background and without close button. It ends when a button of a
// visible pane is pushed; Return, Enter and Escape push nothing.
class SoftwareUpdateAvailable : public QDialog {
public:
    SoftwareUpdateAvailable();

    SoftwareUpdateUpgrade* FreeUpdate() const { return mFree; }
    SoftwareUpdateUpgrade* PaidUpgrade() const { return mPaid; }

    // Arranges the panes for the entries to show, fills their information texts, shows the window modally and
    // answers each pane's pushed button (none for the pane in which nothing was pushed).
    void ShowModal(bool showFree, const QString& freeInfo, QPushButton*& freeButton, bool showPaid,
                   const QString& paidInfo, QPushButton*& paidButton);

    // Tests install a hook that is run instead of the modal display, after the arrangement (an empty function
    // removes it); the previous hook is answered.
    using ShowHook = std::function<void(SoftwareUpdateAvailable& window)>;
    static ShowHook SetShowHook(ShowHook hook);

    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SoftwareUpdateUpgrade* mFree = nullptr;
    SoftwareUpdateUpgrade* mPaid = nullptr;
};
