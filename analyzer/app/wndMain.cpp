#include "analyzer/app/wndMain.h"

#include "analyzer/app/AppQuit.h"
#include "analyzer/app/InteractiveHelp.h"
#include "analyzer/app/MenuBarMac.h"
#include "analyzer/app/globals.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/texts/Ravel_StringsCHANGED.h"
#include "common/help/HelpPageView.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/RavelStartup.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::unique_ptr<wndMain> gInstance;

QString NameOf(const Lutrix* display) {
    const QString user = DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), QString());
    return user.isEmpty() ? DisplayInfo::GetValue(display, QStringLiteral("DisplayName"), QString()) : user;
}

} // namespace

wndMain& wndMain::Instance() {
    if (!gInstance) {
        gInstance.reset(new wndMain());
        gInstance->Event_Open();
    }
    return *gInstance;
}

bool wndMain::Exists() { return gInstance != nullptr; }

void wndMain::Release() { gInstance.reset(); }

wndMain::wndMain() {
    setObjectName(QStringLiteral("wndMain"));
    setWindowTitle(Ravel_StringsCHANGED::kRavel_Title());
    setMenuBar(new MenuBarMac(this));
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);

    auto* left = new QVBoxLayout();
    auto* title = new QLabel(Ravel_StringsCHANGED::kAdvancedAnalysis(), central);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    left->addWidget(title);
    left->addWidget(new QLabel(Ravel_Strings1::kSelectDisplayPrompt(), central));
    mDisplayPopup = new QComboBox(central);
    mDisplayPopup->setObjectName(QStringLiteral("DisplayPopup"));
    left->addWidget(mDisplayPopup);
    left->addSpacing(12);
    left->addWidget(new QLabel(Ravel_Strings1::kSelectTests(), central));
    const std::pair<QString, QString> tests[] = {
        {Ravel_Strings1::kGamut(), Ravel_Strings1::kGamutExpl()},
        {Ravel_Strings1::kScreenUniformity(), Ravel_Strings1::kUniformityExpl()},
        {Ravel_Strings1::kToneResponse(), Ravel_Strings1::kToneResponseExpl()},
        {Ravel_Strings1::kWhiteLuminanceAndContrast(), Ravel_Strings1::kBrightnessTest()},
        {Ravel_Strings1::kOSDSettings(), Ravel_Strings1::kWhitePointAtDifferentOSDSettings()},
        {Ravel_Strings1::kCalibrationAccuracy(), Ravel_Strings1::kCalibrationAccuracyExpl()},
    };
    for (const auto& [name, explanation] : tests) {
        auto* box = new QCheckBox(name, central);
        box->setToolTip(explanation);
        box->setEnabled(false);
        mTests.push_back(box);
        left->addWidget(box);
        auto* line = new QLabel(explanation, central);
        line->setIndent(24);
        line->setEnabled(false);
        left->addWidget(line);
    }
    left->addStretch(1);
    auto* buttons = new QHBoxLayout();
    mQuit = new QPushButton(Ravel_Strings1::kQuit(), central);
    mQuit->setObjectName(QStringLiteral("cmdQuit"));
    mBegin = new QPushButton(Ravel_Strings1::kBeginTests(), central);
    mBegin->setObjectName(QStringLiteral("cmdBeginTests"));
    mBegin->setEnabled(false);
    buttons->addWidget(mQuit);
    buttons->addStretch(1);
    buttons->addWidget(mBegin);
    left->addLayout(buttons);
    columns->addLayout(left, 3);

    auto* help = new QVBoxLayout();
    help->addWidget(new QLabel(Ravel_StringsCHANGED::IDS_InteractiveHelp(), central));
    mHelpViewer = new HelpPageView(central);
    mHelpViewer->setObjectName(QStringLiteral("HelpViewer"));
    help->addWidget(mHelpViewer, 1);
    btn_ClickToLearn = new QLabel(Ravel_StringsCHANGED::IDS_ClickToLearn(), central);
    btn_ClickToLearn->setObjectName(QStringLiteral("btn_ClickToLearn"));
    btn_ClickToLearn->setCursor(Qt::PointingHandCursor);
    btn_ClickToLearn->installEventFilter(this);
    help->addWidget(btn_ClickToLearn);
    mHelp = new QPushButton(Ravel_Strings1::IDS_Help(), central);
    mHelp->setObjectName(QStringLiteral("HelpButton"));
    help->addWidget(mHelp);
    columns->addLayout(help, 2);
    setCentralWidget(central);
    resize(900, 600);
    // The size limits are settled before the window system sees the window.
    layout()->activate();

    connect(mQuit, &QPushButton::clicked, this, [] { App::DoQuit(); });
    connect(mHelp, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm")); });
}

void wndMain::FillDisplayPopup() {
    mDisplays.clear();
    mDisplayPopup->blockSignals(true);
    mDisplayPopup->clear();
    if (globals::gGammaTracker)
        for (auto display = globals::gGammaTracker->GetFirstGammaObject(); display;
             display = globals::gGammaTracker->GetNextGammaObject(display)) {
            mDisplays.push_back(display);
            mDisplayPopup->addItem(NameOf(display.get()));
            if (display == globals::gGamma)
                mDisplayPopup->setCurrentIndex(mDisplayPopup->count() - 1);
        }
    mDisplayPopup->blockSignals(false);
}

void wndMain::Event_Open() {
    FillDisplayPopup();
    const std::optional<RavelStartup::Handoff> handoff = RavelStartup::Take(PreferencesUtils::GetFolderItemForPreferencesFolder(
        globals::kCompanyName(), globals::GetApplicationNameForRavelPrefsFolder()));
    if (handoff) {
        move(static_cast<int>(handoff->left), static_cast<int>(handoff->top));
        bool ok = false;
        const int64_t mode = handoff->sensorMode.trimmed().toLongLong(&ok);
        if (ok)
            globals::gSensorMode = mode;
        for (size_t row = 0; row < mDisplays.size(); ++row) {
            if (DisplayInfo::GetValue(mDisplays[row].get(), QStringLiteral("DisplayName"), QString()) ==
                handoff->displayName) {
                globals::gGamma = mDisplays[row];
                mDisplayPopup->blockSignals(true);
                mDisplayPopup->setCurrentIndex(static_cast<int>(row));
                mDisplayPopup->blockSignals(false);
                break;
            }
        }
    }
    globals::Displayname = mDisplayPopup->currentText();
    connect(mDisplayPopup, &QComboBox::currentIndexChanged, this, &wndMain::DisplayPopup_Change);
}

void wndMain::DisplayPopup_Change(int row) {
    if (row < 0 || static_cast<size_t>(row) >= mDisplays.size())
        return;
    globals::gGamma = mDisplays[static_cast<size_t>(row)];
    globals::Displayname = mDisplayPopup->currentText();
    bool ok = false;
    const int64_t mode =
        DisplayInfo::GetValue(globals::gGamma.get(), QStringLiteral("SensorMode"), QString()).trimmed().toLongLong(&ok);
    globals::gSensorMode = ok ? mode : -1;
}

void wndMain::closeEvent(QCloseEvent* event) {
    event->accept();
    App::DoQuit();
}

void wndMain::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty() && globals::ProcessKeyDown(this, event->text()))
        return;
    QMainWindow::keyPressEvent(event);
}

bool wndMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btn_ClickToLearn) {
        if (event->type() == QEvent::MouseButtonPress) {
            Utils::DisplayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm"));
            return true;
        }
        if (event->type() == QEvent::Enter)
            InteractiveHelp::DisplayControlHelp(this, btn_ClickToLearn);
    }
    return QMainWindow::eventFilter(watched, event);
}
