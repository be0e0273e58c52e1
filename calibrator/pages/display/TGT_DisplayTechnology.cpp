/*
 * Builds the page's controls at fixed positions and turns the further-info label into a link by
 * watching its mouse events. A plain label sends no click signal, so the constructor installs the
 * page as event filter, and eventFilter routes enter, leave and press to the three
 * FurtherInfoLabel handlers. The hover pair shares the saved text colour. The press takes its
 * address from ProductPage, where an empty URL means that nothing is opened.
 */
#include "calibrator/pages/display/TGT_DisplayTechnology.h"

#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>

using namespace PageControls;

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLinkColor(0x6F, 0xCD, 0xE4);

// Splits rows at any line ending into menu entries. The two-character ending stands first in the
// pattern; with the single ones first, it would count as two breaks and leave an empty entry
// between rows.
QComboBox* Menu(QWidget* page, const char* name, const QRect& onPage, const QString& rows) {
    auto* menu = new QComboBox(page);
    Name(menu, QString::fromLatin1(name));
    menu->addItems(rows.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
    Place(menu, page, onPage);
    menu->setCurrentIndex(0);
    return menu;
}

} // namespace

TGT_DisplayTechnology::TGT_DisplayTechnology(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    namespace T = Tolva3_10_Strings;
    namespace W = Tolva3_10_WizardStrings;
    setObjectName(QStringLiteral("TGT_DisplayTechnology"));
    SetUpPage(this);
    ScreenTitle =
        Label(this, this, "ScreenTitle", {174, 81, 400, 28}, W::IDS_TGT_DisplayTechnology(), 20, kTitleColor, false);
    MakeModel =
        Label(this, this, "MakeModel", {182, 135, 693, 24}, W::IDS_TGT_DisplayTechnology1(), 16, kTitleColor, true);
    Manufacturer =
        Label(this, this, "Manufacturer", {571, 184, 315, 24}, W::IDS_TGT_DisplayTechnology2(), 16, kTitleColor, true);
    Manufacturer->setVisible(false);
    GamutPopup = Menu(this, "GamutPopup", {571, 214, 218, 20}, T::IDS_GamutList());
    GamutPopup->setVisible(false);
    BacklightPopup = Menu(this, "BacklightPopup", {190, 214, 267, 20}, T::IDS_BacklightListX());
    Model = Label(this, this, "Model", {190, 184, 297, 24}, T::IDS_BacklightPrompt(), 16, kTitleColor, true);
    StaticText14 =
        Label(this, this, "StaticText14", {190, 250, 775, 311}, T::IDS_Backlight_Explanation(), 14, kWhite, true);
    FurtherInfoLabel = Label(this, this, "FurtherInfoLabel", {190, 572, 423, 24}, T::IDS_Backlight_Further_Info(), 14,
                             kLinkColor, false);
    QFont underlined = FurtherInfoLabel->font();
    underlined.setUnderline(true);
    FurtherInfoLabel->setFont(underlined);
    FurtherInfoLabel->setCursor(Qt::PointingHandCursor);
    for (QWidget* watched : {static_cast<QWidget*>(BacklightPopup), static_cast<QWidget*>(Model),
                             static_cast<QWidget*>(FurtherInfoLabel)}) {
        watched->setAttribute(Qt::WA_Hover);
        watched->installEventFilter(this);
    }
}

QUrl TGT_DisplayTechnology::ProductPage() {
    QString address =
        Globals::gNewPrefs ? Globals::gNewPrefs->GetValue(PrefKeys::kProductWebPage).trimmed() : QString();
    if (address.isEmpty())
        address = QString::fromLatin1(kDefaultAddress);
    // Strict mode rejects a malformed address instead of repairing it. QUrl keeps the scheme in
    // lower case, so an address typed with HTTPS passes, while one with http, without a scheme or
    // without a host gives the empty URL.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return {};
    return url;
}

void TGT_DisplayTechnology::FurtherInfoLabel_MouseEnter() {
    // Saved before the new colour is set, since the label's own colour can't be read back
    // afterwards. The exit handler relies on an enter having come first.
    fSavedFurtherInfoBodyColor = TextColor(FurtherInfoLabel);
    SetTextColor(FurtherInfoLabel, App::GetCustomLinkColor());
}

void TGT_DisplayTechnology::FurtherInfoLabel_MouseExit() { SetTextColor(FurtherInfoLabel, fSavedFurtherInfoBodyColor); }

void TGT_DisplayTechnology::FurtherInfoLabel_MouseDown() {
    const QUrl page = ProductPage();
    // Only a stored address can lead here, because a missing preference object or a blank entry
    // falls back to the built-in https address. That is why the message can use gNewPrefs without
    // a null test.
    if (page.isEmpty()) {
        // The setting can be edited by hand: anything but a secure web address is not handed to the system.
        qWarning().noquote() << "Display technology: the product page address is not an https address and is not "
                                "opened:"
                             << Globals::gNewPrefs->GetValue(PrefKeys::kProductWebPage);
        return;
    }
    App::OpenURL(page);
}

bool TGT_DisplayTechnology::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FurtherInfoLabel) {
        switch (event->type()) {
        case QEvent::Enter:
            FurtherInfoLabel_MouseEnter();
            break;
        case QEvent::Leave:
            FurtherInfoLabel_MouseExit();
            break;
        case QEvent::MouseButtonPress:
            FurtherInfoLabel_MouseDown();
            // The press ends here: neither the label nor the base class's filter gets it.
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::Enter) {
        // Reached for each watched control other than the link, so a control added to the
        // constructor's loop shows the page's help as well.
        InteractiveHelp::DisplayWizardPageHelp(fHelpFileName); // the backlight menu and its caption
    }
    return WizardPage::eventFilter(watched, event);
}
