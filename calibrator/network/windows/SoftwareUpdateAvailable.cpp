/*
 * Offers a free update above a paid upgrade and tells the caller which button was pushed.
 * ShowModal shortens and hides panes to suit the offers, fills in the texts, centres the window
 * and runs the hook or exec(). A push stores the button in its pane's rVal and hides the whole
 * window, which ends exec(). The buttons belong to the window, so the pointers handed out are
 * valid only while it lives. Hidden or shortened panes are not restored, so each offer needs a new
 * window.
 */
#include "calibrator/network/windows/SoftwareUpdateAvailable.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "calibrator/network/windows/GreyLabel.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/StyledStaticText.h"
#include "common/dialogs/WindowPlacement.h"
#include "common/network/NetworkSettings.h"

#include <QCheckBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

SoftwareUpdateAvailable::ShowHook& Hook() {
    static SoftwareUpdateAvailable::ShowHook hook;
    return hook;
}

// The information text comes from the update server: a link in it opens only when it is an https page on the
// update server's host.
class ServerText : public StyledStaticText {
public:
    using StyledStaticText::StyledStaticText;

    // A release outside the text, or on its very edge, opens nothing, so a press can be abandoned
    // by dragging away. The address is the run's own text, and a refused one is only logged.
    void Event_MouseUp(int x, int y) override {
        if (x <= 0 || x >= width() || y <= 0 || y >= height())
            return;
        const std::optional<Run> run = RunAt(mCharPos);
        if (!run || !IsLink(*run))
            return;
        const std::optional<QUrl> url = OpenableAddress(run->text);
        if (url && network::NetworkSettings::IsOnUpdateServerHost(*url))
            App::OpenURL(*url);
        else
            qWarning().noquote() << QStringLiteral("Software update: link refused:") << run->text;
    }
};

// The dotted line along a pane's top edge.
class DottedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        QPen pen(QColor(0x9A, 0x9A, 0x9A), 1, Qt::DotLine);
        g.setPen(pen);
        g.drawLine(0, height() / 2, width(), height() / 2);
    }
};

QPushButton* PaneButton(QWidget* parent, const QString& name, int left, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, 288, 88, 22);
    // None is the default or the cancel button: no key pushes one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

SoftwareUpdateUpgrade::SoftwareUpdateUpgrade(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    AppIconLabel(this, QPoint(20, 15));
    mTitle = GreyLabel(this, QStringLiteral("ScreenTitle"), QRect(96, 14, 544, 60),
                       SoftwareUpdateSTRs::IDS_SU_NewVersionAvailable());
    mCurrentLabel = GreyLabel(this, QStringLiteral("mCurrent"), QRect(96, 78, 230, 20),
                              SoftwareUpdateSTRs::IDS_SU_InstalledVersion(), false);
    mLatestLabel = GreyLabel(this, QStringLiteral("mLatest"), QRect(352, 78, 230, 20),
                             SoftwareUpdateSTRs::IDS_SU_LatestVersion(), false);
    mInfoText = new ServerText(this);
    mInfoText->setObjectName(QStringLiteral("mInfo"));
    // The area ends at y 260 (112 + 148), above the box and buttons. Its height is the amount
    // DropInfo takes away, so both use kInfoHeight.
    mInfoText->setGeometry(30, 112, 600, kInfoHeight);
    mInfoText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mInfoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The information text is black on white, unlike the grey labels around it.
    QPalette paper = mInfoText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    mInfoText->setPalette(paper);
    mInfoText->URLHoverColor = QColor(0x66, 0xCC, 0xFF);
    mNever = new QCheckBox(this);
    mNever->setObjectName(QStringLiteral("IDNEVER"));
    mNever->setGeometry(20, 286, 20, 20);
    mNeverCaption = new StaticTextEX(SoftwareUpdateSTRs::IDS_SU_DontShowAgain(), this);
    mNeverCaption->setObjectName(QStringLiteral("StaticTextEX1"));
    mNeverCaption->setGeometry(43, 288, 283, 32);
    mNeverCaption->setWordWrap(true);
    mNeverCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The same string as the box's object name; change the two together.
    mNeverCaption->LinkCtl = QStringLiteral("IDNEVER");
    SetGrey(mNeverCaption);
    mLater = PaneButton(this, QStringLiteral("IDLATER"), 352, DialogStrings::IDS_Later());
    mCancel = PaneButton(this, QStringLiteral("IDCANCEL"), 452, DialogStrings::IDS_Cancel());
    mOK = PaneButton(this, QStringLiteral("IDOK"), 552, DialogStrings::IDS_OK());
    mLineWidget = new DottedLine(this);
    mLineWidget->setObjectName(QStringLiteral("mLine"));
    mLineWidget->setGeometry(0, 0, kWidth, 4);
    mLineWidget->setEnabled(false);
    // The button is captured by value, so each connection keeps its own after the loop has ended.
    for (QPushButton* button : {mLater, mCancel, mOK})
        connect(button, &QPushButton::clicked, this, [this, button] { Push(button); });
}

void SoftwareUpdateUpgrade::DropInfo() {
    // A second call must not shorten the pane again. isHidden() is true only after an explicit
    // hide(), whereas isVisible() would be false for every pane before the window is shown.
    if (mInfoText->isHidden())
        return;
    mInfoText->hide();
    // The pane shrinks from 330 to 182, and the buttons move from y 288 to 140, keeping their
    // distance from the bottom edge.
    setFixedHeight(height() - kInfoHeight);
    for (QWidget* control : std::initializer_list<QWidget*>{mNever, mNeverCaption, mLater, mCancel, mOK})
        control->move(control->x(), control->y() - kInfoHeight);
}

void SoftwareUpdateUpgrade::Push(QPushButton* button) {
    rVal = button;
    // window() is the dialog, not the pane. Hiding a modal QDialog makes exec() return, and no
    // result code is needed because rVal carries the answer.
    window()->hide();
}

SoftwareUpdateAvailable::ShowHook SoftwareUpdateAvailable::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

SoftwareUpdateAvailable::SoftwareUpdateAvailable() {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    mFree = new SoftwareUpdateUpgrade(this);
    mFree->setObjectName(QStringLiteral("FreeUpdate"));
    mPaid = new SoftwareUpdateUpgrade(this);
    mPaid->setObjectName(QStringLiteral("PaidUpgrade"));
    mPaid->move(0, SoftwareUpdateUpgrade::kHeight);
    setFixedSize(SoftwareUpdateUpgrade::kWidth, 2 * SoftwareUpdateUpgrade::kHeight);
}

// At least one of showFree and showPaid must be true: with neither, no button is left to end the
// modal run.
void SoftwareUpdateAvailable::ShowModal(bool showFree, const QString& freeInfo, QPushButton*& freeButton, bool showPaid,
                                        const QString& paidInfo, QPushButton*& paidButton) {
    // Panes without text are shortened before their heights are added up below. A free pane with
    // text above a paid one without gives 330 + 182 = 512.
    if (freeInfo.isEmpty())
        mFree->DropInfo();
    if (paidInfo.isEmpty())
        mPaid->DropInfo();
    int height = mFree->height() + mPaid->height();
    if (!showFree) {
        mFree->hide();
        // The dotted line only parts the paid pane from a free one above it.
        mPaid->mLine()->hide();
        height -= mFree->height();
    }
    if (!showPaid) {
        mPaid->hide();
        height -= mPaid->height();
    } else {
        // Moves up to close the gap when the free pane is shortened (y 182 instead of 330) or
        // hidden (y 0).
        mPaid->move(0, showFree ? mFree->height() : 0);
    }
    setFixedSize(SoftwareUpdateUpgrade::kWidth, height);
    // The free pane is at the top whenever it shows, so it has nothing to be separated from.
    mFree->mLine()->hide();
    mFree->mInfo()->setPlainText(freeInfo);
    mFree->mInfo()->verticalScrollBar()->setValue(0);
    mPaid->mInfo()->setPlainText(paidInfo);
    mPaid->mInfo()->verticalScrollBar()->setValue(0);
    // Comes after setFixedSize, since centring depends on the final height.
    Utils::DoCenterOnMainScreen(this, true);
    if (Hook())
        Hook()(*this);
    else
        exec();
    // At most one pane is pushed in a modal run; the other's pointer stays null.
    freeButton = mFree->rVal;
    paidButton = mPaid->rVal;
}

// The panes paint no background of their own, so this fill shows behind their controls too.
void SoftwareUpdateAvailable::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(0, 0, width() + 1, height() + 1, App::GetCustomBackColor());
}
