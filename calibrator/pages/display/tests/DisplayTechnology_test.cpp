// The display-technology page: its form, the link to the product page (only a secure address opens, through the
// system's URL handling) and the program mode 0 route that passes the page by.
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/TGT_DisplayTechnology.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/Lutrix.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

namespace ws = Enums::eWS;

// Takes the addresses the system would hand to the browser.
class Browser : public QObject {
    Q_OBJECT
public:
    // In the order of opening; the link test clears it before each click so that the count belongs
    // to one case.
    QList<QUrl> opened;
public slots:
    // The URL handler is called by its name, so this has to stay a slot of a class with Q_OBJECT,
    // and the name must match the string given in SetUp.
    void Open(const QUrl& url) { opened << url; }
};

// A message handler is a plain function without an object, so its results go to a variable at
// namespace scope.
QStringList gLogged;
// Keeps warnings and drops every other kind of message for as long as it is installed.
void RecordWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        gLogged << text;
}

class DisplayTechnologyPage : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        MarkCalibrated();
        Pages::RegisterDisplayPages();
        // Plain http and file are caught along with https. An address that should have been
        // refused would then turn up in the list instead of starting a real program.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &mBrowser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &mBrowser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &mBrowser, "Open");
    }
    void TearDown() override {
        // URL handlers are registered for the whole process, so each test takes its own away
        // before the base class cleans up.
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        PagesFixture::TearDown();
    }
    TGT_DisplayTechnology* Page() const { return PageAt<TGT_DisplayTechnology>(ws::TGT_DisplayTechnology); }

    Browser mBrowser;
};

TEST_F(DisplayTechnologyPage, FormAsBuiltByThePanel) {
    namespace T = Tolva3_10_Strings;
    Open();
    TGT_DisplayTechnology* page = Page();
    ASSERT_NE(page, nullptr);
    const QColor title(0xFF, 0xFE, 0xFE);
    // The manufacturer label and the gamut menu are built but hidden. The menu is filled all the
    // same, and its rows are checked below.
    ExpectLayout(page,
                 {
                     {"ScreenTitle", -1, {174, 81, 400, 28}, true, QStringLiteral("Display Technology"), 20, title},
                     {"MakeModel",
                      -1,
                      {182, 135, 693, 24},
                      true,
                      QStringLiteral("Identify the technology used in this display"),
                      16,
                      title},
                     {"Manufacturer", -1, {571, 184, 315, 24}, false, QStringLiteral("Gamut"), 16, title},
                     {"GamutPopup", -1, {571, 214, 218, 20}, false},
                     {"BacklightPopup", -1, {190, 214, 267, 20}, true},
                     {"Model", -1, {190, 184, 297, 24}, true, QStringLiteral("Please Select Backlight:"), 16, title},
                     {"StaticText14",
                      -1,
                      {190, 250, 775, 311},
                      true,
                      T::IDS_Backlight_Explanation(),
                      14,
                      QColor(0xFF, 0xFF, 0xFF)},
                     {"FurtherInfoLabel",
                      -1,
                      {190, 572, 423, 24},
                      true,
                      QStringLiteral("For further information, please click here."),
                      14,
                      QColor(0x6F, 0xCD, 0xE4)},
                 });
    // Collects a menu's texts from top to bottom, so that one comparison covers their number,
    // wording and order.
    const auto rows = [](const QComboBox* menu) {
        QStringList texts;
        for (int i = 0; i < menu->count(); ++i)
            texts << menu->itemText(i);
        return texts;
    };
    EXPECT_EQ(rows(page->GamutPopup), QStringList({"Please Select Gamut", "Unknown", "Normal Gamut", "Wide Gamut"}));
    EXPECT_EQ(rows(page->BacklightPopup), QStringList({"Wide LED", "Standard LED", "General", "GB LED"}));
    EXPECT_EQ(page->BacklightPopup->currentIndex(), 0);
    EXPECT_EQ(page->GamutPopup->currentIndex(), 0);
    EXPECT_TRUE(page->FurtherInfoLabel->font().underline());
    // Only the last part of the path is compared, so the test does not depend on the folder of the
    // help files.
    EXPECT_EQ(page->fHelpFileName.section(QLatin1Char('/'), -1), QStringLiteral("TGT_DisplayTechnology.htm"));
}

// A click on the link hands the product page to the system's browser and leaves the page as it is; an address
// setting that is not a secure web address opens nothing and is logged.
TEST_F(DisplayTechnologyPage, LinkOpensOnlyASecureAddress) {
    struct Case {
        const char* setting;
        QString opened; // empty: nothing opens
    };
    const Case cases[] = {
        {"", TGT_DisplayTechnology::kDefaultAddress},
        {"https://www.corvane.example/vireo", "https://www.corvane.example/vireo"},
        {"  HTTPS://shop.corvane.example/a?b=1  ", "https://shop.corvane.example/a?b=1"},
        {"http://www.corvane.example/", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"not an address", ""},
    };
    Open();
    TGT_DisplayTechnology* page = Page();
    Go(ws::TGT_DisplayTechnology);
    // Row 2 differs from the row 0 the page opens with, so a click that rebuilt or reset the page
    // would be noticed.
    page->BacklightPopup->setCurrentIndex(2);
    // Installed only after the page is open, so that warnings from opening it are not counted. The
    // loop uses EXPECT and no ASSERT, because an early return would skip putting the previous
    // handler back.
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarnings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Globals::gNewPrefs->SetValue(QString::fromLatin1(TGT_DisplayTechnology::kAddressKey),
                                     QString::fromLatin1(c.setting), true);
        mBrowser.opened.clear();
        // Cleared after the setting was changed, so only what the click itself logs is counted.
        gLogged.clear();
        QTest::mouseClick(page->FurtherInfoLabel, Qt::LeftButton);
        EXPECT_EQ(mBrowser.opened.size(), c.opened.isEmpty() ? 0 : 1);
        // Asking an empty list for its first entry is not allowed, so the address is compared only
        // when one was opened.
        if (!mBrowser.opened.isEmpty()) {
            EXPECT_EQ(mBrowser.opened.first().toString(), c.opened);
        }
        // A refused address logs exactly one warning and an opened one none.
        EXPECT_EQ(gLogged.size(), c.opened.isEmpty() ? 1 : 0) << gLogged.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Sheet()->CurrentId(), ws::TGT_DisplayTechnology);
        EXPECT_EQ(page->BacklightPopup->currentIndex(), 2);
    }
    qInstallMessageHandler(previous);
    // Pointing at the link and away leaves its colour.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QCoreApplication::sendEvent(page->FurtherInfoLabel, &enter);
    EXPECT_EQ(PageControls::TextColor(page->FurtherInfoLabel), QColor(0x6F, 0xCD, 0xE4));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(page->FurtherInfoLabel, &leave);
    EXPECT_EQ(PageControls::TextColor(page->FurtherInfoLabel), QColor(0x6F, 0xCD, 0xE4));
    // Leaving the page stores nothing of its menus.
    const QString before = Record(QStringLiteral("Backlight"));
    // The backlight menu still stands at row 2 here, so a page that did store its menus could
    // change the record.
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(Record(QStringLiteral("Backlight")), before);
}

// In program mode 0 the display type leads to the make-and-model page, and its Next straight to the sensor
// placement: the display-technology page is passed by.
TEST_F(DisplayTechnologyPage, ModeZeroGoesThroughMakeAndModelToTheSensor) {
    // The mode decides the route, so it is set before the window opens and the first Next is
    // pressed.
    SetMode(0);
    Open();
    Go(ws::TGT_MonitorType);
    auto* type = PageAt<TGT_MonitorType>(ws::TGT_MonitorType);
    // Calls the row's press handler directly to choose the desktop type. Without a choice the page
    // would refuse Next.
    type->m_monitorTypeRect_MouseDown(0);
    mWindow->NextButton()->click();
    // This has to stop the test on failure, since the steps below fill in the make-and-model page
    // and press its Next.
    ASSERT_EQ(Sheet()->CurrentId(), ws::TGT_MakeModel);
    auto* make = PageAt<TGT_MakeModel>(ws::TGT_MakeModel);
    // Row 7 is the manufacturer the record must name at the end; a change in the menu's order
    // would need a new index here.
    make->ManufPopup->setCurrentIndex(7);
    make->ModelField->setText(QStringLiteral("U2410"));
    mWindow->NextButton()->click();
    // Next leads directly to the sensor placement, and the record must by then hold both the
    // manufacturer and the model entered.
    EXPECT_EQ(Sheet()->CurrentId(), ws::CAL_PlaceSensor);
    EXPECT_EQ(Record(QStringLiteral("Manufacturer")), QStringLiteral("Dell"));
    EXPECT_EQ(Record(QStringLiteral("Model")), QStringLiteral("U2410"));
}

} // namespace

#include "DisplayTechnology_test.moc"
