#pragma once

#include "calibrator/wizard/WizardPage.h"
#include "common/prefs/PrefKeys.h"

#include <QColor>
#include <QString>
#include <QUrl>

class QComboBox;
class QLabel;

// The display-technology page: the display's backlight kind chosen from a menu, a paragraph on each kind and a link
// to the maker's product page. A gamut menu is built but kept hidden. The page only presents: it preselects nothing
// and nothing reads its menus; no page route leads to it.
class TGT_DisplayTechnology : public WizardPage {
    Q_OBJECT
public:
    // The preference that holds the product page's address, and the address without it.
    static constexpr const char* kAddressKey = PrefKeys::kProductWebPage.name;
    static constexpr const char* kDefaultAddress = "https://www.corvane.example/";

    explicit TGT_DisplayTechnology(const PageContext& context, QWidget* parent = nullptr);

    // The product page's address from the setting; an empty URL when it is not a secure web address.
    static QUrl ProductPage();

    void FurtherInfoLabel_MouseEnter();
    void FurtherInfoLabel_MouseExit();
    // Opens the product page in the system's browser; an address that is not https opens nothing and is logged.
    void FurtherInfoLabel_MouseDown();

    QLabel* ScreenTitle = nullptr;
    QLabel* MakeModel = nullptr;
    QLabel* Manufacturer = nullptr;
    QComboBox* GamutPopup = nullptr;
    QComboBox* BacklightPopup = nullptr;
    QLabel* Model = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* FurtherInfoLabel = nullptr;

    QColor fSavedFurtherInfoBodyColor;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
