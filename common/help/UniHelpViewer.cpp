#include "common/help/UniHelpViewer.h"

#include "common/help/HelpPageView.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpStrings.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<UniHelpViewer> UniHelpViewer::sOpen;

namespace {

QToolButton* MakeButton(QWidget* parent, const QString& name, Qt::ArrowType arrow, const QString& text,
                        const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (arrow != Qt::NoArrow)
        button->setArrowType(arrow);
    else
        button->setText(text);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UniHelpViewer::UniHelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    resize(700, 400);

    mBtnBack = MakeButton(this, QStringLiteral("BtnBack"), Qt::LeftArrow, {}, UniHelpStrings::kUHBack());
    mBtnNext = MakeButton(this, QStringLiteral("BtnNext"), Qt::RightArrow, {}, UniHelpStrings::kUHNext());
    mBtnHome =
        MakeButton(this, QStringLiteral("BtnHome"), Qt::NoArrow, QStringLiteral("\u2302"), UniHelpStrings::kUHHome());
    mHelpView = new HelpPageView(this);
    mHelpView->setObjectName(QStringLiteral("HelpView"));
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("StatusLabel"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(mBtnBack);
    bar->addWidget(mBtnNext);
    bar->addWidget(mBtnHome);
    bar->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(bar);
    column->addWidget(mHelpView, 1);
    column->addWidget(mStatusLabel);

    mBtnBack->setEnabled(false);
    mBtnNext->setEnabled(false);
    connect(mBtnBack, &QToolButton::clicked, mHelpView, &QTextBrowser::backward);
    connect(mBtnNext, &QToolButton::clicked, mHelpView, &QTextBrowser::forward);
    connect(mBtnHome, &QToolButton::clicked, this, &UniHelpViewer::BtnHome_Action);
    connect(mHelpView, &QTextBrowser::backwardAvailable, mBtnBack, &QToolButton::setEnabled);
    connect(mHelpView, &QTextBrowser::forwardAvailable, mBtnNext, &QToolButton::setEnabled);
    connect(mHelpView, &QTextBrowser::highlighted, this,
            [this](const QUrl& link) { mStatusLabel->setText(link.toString()); });
    sOpen = this;
}

void UniHelpViewer::keyPressEvent(QKeyEvent* event) {
    // Escape and Ctrl+W close the viewer, as on Linux desktops; the page passes them on unused.
    const QKeyCombination keys = event->keyCombination();
    if (keys == QKeyCombination(Qt::Key_Escape) || keys == QKeyCombination(Qt::ControlModifier, Qt::Key_W)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

UniHelpViewer* UniHelpViewer::Open() { return sOpen; }

void UniHelpViewer::CloseOpen() {
    if (sOpen) {
        UniHelpViewer* open = sOpen;
        sOpen = nullptr;
        open->close();
    }
}

void UniHelpViewer::CustomizeHelp() {
    // The configured font when installed, else the alternative, else the system's; a size from 9 to 16 points.
    const QStringList families = QFontDatabase::families();
    QFont font = mStatusLabel->font();
    if (families.contains(FontName))
        font.setFamily(FontName);
    else if (families.contains(AltFont))
        font.setFamily(AltFont);
    font.setPointSize(FontSize >= 9 && FontSize <= 16 ? FontSize : 11);
    mStatusLabel->setFont(font);

    StartError = !HelpFolder || !HelpFolder->exists();
    if (StartError) {
        UniHelpGlobals::UHError(UniHelpStrings::kUHNoHelpFolder());
        return;
    }
    mHelpView->SetHelpRoot(*HelpFolder);
}

void UniHelpViewer::OpenPage(const QFileInfo& page) { mHelpView->LoadPage(page); }

void UniHelpViewer::BtnHome_Action() { OpenPage(HomePage); }

void UniHelpViewer::RememberFrame() const {
    const QRect frame = geometry();
    UniHelpGlobals::UHelpLeft = frame.left();
    UniHelpGlobals::UHelpTop = frame.top();
    UniHelpGlobals::UHelpWidth = frame.width();
    UniHelpGlobals::UHelpHeight = frame.height();
}

void UniHelpViewer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        RememberFrame();
    QWidget::changeEvent(event);
}

void UniHelpViewer::closeEvent(QCloseEvent* event) {
    if (isVisible())
        RememberFrame();
    if (sOpen == this)
        sOpen = nullptr;
    QWidget::closeEvent(event);
}
