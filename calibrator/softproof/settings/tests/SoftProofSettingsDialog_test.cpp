#include "calibrator/softproof/settings/SoftProofSettingsDialog.h"

#include "calibrator/softproof/settings/SoftProofSettingsOwner.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/Preferences.h"
#include "platform/testsupport/PrivateHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace softproof {
namespace {

// A preference store that notes every key written.
class NotingPrefs : public Preferences {
public:
    NotingPrefs() : Preferences(QStringLiteral("Corvane"), QStringLiteral("SettingsTest"), QStringLiteral("Prefs")) {}
    using Preferences::SetValue;
    // The key is noted on every call, so a repeated write shows up twice and the list keeps the
    // order of writes. Overrides hide the base's other SetValue overloads; the using declaration
    // above keeps those callable.
    void SetValue(const QString& key, bool value) override {
        written.append(key);
        Preferences::SetValue(key, value);
    }
    void SetValue(const QString& key, int64_t value) override {
        written.append(key);
        Preferences::SetValue(key, value);
    }
    void SetValue(const QString& key, const QString& value, bool persist) override {
        written.append(key);
        Preferences::SetValue(key, value, persist);
    }
    // Dialog() empties this once the dialog is built, so a test sees only the keys its own actions
    // wrote.
    QStringList written;
};

// The soft-proof window's side, noting each change in order.
struct FakeWindow : SoftProofSettingsOwner {
    bool include = true;
    QString location;
    QColor gamut{127, 127, 127};
    // The row texts are also the stored names: choosing row 2 must store "sRGB IEC61966-2.1".
    QStringList rows{"Adobe RGB", "ColorMatch RGB", "sRGB IEC61966-2.1"};
    int selected = 0;
    // Only setters and actions append here, not the getters, so an empty log means the dialog did
    // no more than read.
    QStringList log;

    bool IncludeSubfolders() const override { return include; }
    void SetIncludeSubfolders(bool value) override {
        include = value;
        log.append("subfolders");
    }
    QString DefaultContentPath() const override { return location; }
    void SetDefaultContentPath(const QString& path) override {
        location = path;
        log.append("location");
    }
    QColor GamutWarningColor() const override { return gamut; }
    void SetGamutWarningColor(const QColor& colour) override {
        gamut = colour;
        log.append("colour");
    }
    void DoUpdateSoftProofAndPreview() override { log.append("update"); }
    QStringList WorkingSpaceRows() const override { return rows; }
    int SelectedWorkingSpaceRow() const override { return selected; }
    void SelectWorkingSpaceRow(int row) override {
        selected = row;
        log.append("select " + QString::number(row));
    }
    void DoSaveImageCrop() override { log.append("save crop"); }
    // The two forms are logged differently so that a test can tell a reread that restores the view
    // from one that doesn't.
    void RefreshUIFromSelection(bool restoreCrop) override { log.append(restoreCrop ? "reread restoring" : "reread"); }
};

class SettingsDialogTest : public ::testing::Test {
protected:
    // The folder and the file must really exist, because the location line tells folders from
    // files and Set ignores an item that is gone. The file stays empty; it is closed when the
    // constructor returns.
    SettingsDialogTest() {
        QDir().mkpath(mDir.filePath("content"));
        QFile image(mDir.filePath("content/picture.jpg"));
        EXPECT_TRUE(image.open(QIODevice::WriteOnly));
    }
    // The built-in location is static and outlives the fixture. Without the reset, a value set by
    // one test would reach the next.
    ~SettingsDialogTest() override { App::fSoftProofFolderItem.reset(); }

    // Builds a dialog from the current state of the window. A change to the window afterwards
    // needs a new dialog.
    std::unique_ptr<SoftProofSettingsDialog> Dialog() {
        SoftProofSettingsDialog::Hooks hooks;
        // The answer is read from the fixture when the prompt is asked for, so a test can change
        // it between two actions of the same dialog.
        hooks.chooseLocation = [this](const OpenPrompt& prompt) {
            prompts.push_back(prompt);
            return chosen;
        };
        hooks.pickColor = [this](const QColor& start) {
            pickerStarts.push_back(start);
            return picked;
        };
        auto dialog = std::make_unique<SoftProofSettingsDialog>(prefs, window, nullptr, hooks);
        prefs.written.clear();
        return dialog;
    }
    QString Folder() const { return mDir.filePath("content"); }
    QString File() const { return mDir.filePath("content/picture.jpg"); }

    // Members are constructed in the order of declaration, so the home is in place before the
    // preference store is made and outlasts it.
    testsupport::PrivateHome home;
    QTemporaryDir mDir;
    NotingPrefs prefs;
    FakeWindow window;
    std::vector<OpenPrompt> prompts;
    // An empty list stands for a cancelled prompt.
    QStringList chosen;
    std::vector<QColor> pickerStarts;
    // No value stands for a cancelled picker.
    std::optional<QColor> picked;
};

TEST_F(SettingsDialogTest, FormLoadsFromTheWindow) {
    // Each value set here differs from the fake's default, so a form that didn't read the window
    // would be noticed.
    window.include = false;
    window.selected = 2;
    window.gamut = QColor(10, 20, 30);
    auto dialog = Dialog();
    EXPECT_EQ(dialog->windowTitle(), Tolva3_10_Strings::IDS_AdvancedSettings());
    EXPECT_EQ(dialog->size(), QSize(SoftProofSettingsDialog::kWidth, SoftProofSettingsDialog::kHeight));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->IncludeSubfoldersChecked());
    EXPECT_EQ(dialog->WorkingSpacePopup()->count(), 3);
    EXPECT_EQ(dialog->WorkingSpacePopup()->currentIndex(), 2);
    EXPECT_EQ(dialog->SwatchColour(), QColor(10, 20, 30));
    EXPECT_EQ(dialog->OkButton()->geometry(), QRect(743, 365, 120, 22));
    EXPECT_FALSE(dialog->RefreshDefaultContent());
    // The explanation shows its paragraph, an empty line and the three bullet lines.
    QStringList explanation;
    // The label is found by its opening words. If none matches, the list stays empty and the size
    // assertion ends the test before the lines are indexed.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().startsWith("Each time you start SoftProof"))
            explanation = label->text().split('\n');
    ASSERT_EQ(explanation.size(), 5);
    EXPECT_TRUE(explanation[1].isEmpty());
    for (int line = 2; line < 5; ++line)
        EXPECT_TRUE(explanation[line].startsWith(u"• Use")) << explanation[line].toStdString();

    // The caption toggles the box as the box itself does.
    dialog->IncludeSubfoldersLabel_MouseDown();
    EXPECT_TRUE(dialog->IncludeSubfoldersChecked());
    dialog->IncludeSubfoldersLabel_MouseDown();
    EXPECT_FALSE(dialog->IncludeSubfoldersChecked());
}

TEST_F(SettingsDialogTest, LocationLineNamesTheKindOfLocation) {
    // Builds the expected text: the kind replaces the '#', then a space and the path follow. With
    // no location the path is empty, and the line still ends in that space.
    const auto line = [](const QString& kind, const QString& path) {
        return BrindleStrings::kLocation().replace('#', kind) + ' ' + path;
    };
    struct Case {
        QString location;
        QString expected;
    } cases[] = {
        {QString(), line(BrindleStrings::kNone(), QString())},
        {Folder(), line(BrindleStrings::kAPFolder(), Folder())},
        {File(), line(BrindleStrings::kAPFile(), File())},
        {mDir.filePath("deleted"), line("????", mDir.filePath("deleted"))},
        {"relative/path", line("????", "relative/path")},
    };
    for (const Case& c : cases) {
        window.location = c.location;
        auto dialog = Dialog();
        EXPECT_EQ(dialog->LocationLine(), c.expected) << c.location.toStdString();
        // OK with nothing changed writes nothing and changes nothing in the window.
        dialog->PB_OK1_Action();
        EXPECT_TRUE(prefs.written.isEmpty()) << c.location.toStdString();
        EXPECT_TRUE(window.log.isEmpty()) << c.location.toStdString();
        // This holds for the deleted and the relative path too: OK doesn't clear a location merely
        // because its kind is unknown.
        EXPECT_EQ(window.location, c.location);
    }
}

// The blocks share one window and one store, so their order matters: the first two leave the
// folder in place, the third clears it, and the fourth starts from that empty location.
TEST_F(SettingsDialogTest, LocationButtonsEditACopyThatOkStores) {
    window.location = Folder();
    {
        // Set, then Cancel: neither the window nor the preferences change.
        chosen = {File()};
        auto dialog = Dialog();
        dialog->Set1Button_Action();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].choose, OpenPrompt::Choose::FilesOrFolders);
        EXPECT_FALSE(prompts[0].multiple);
        EXPECT_EQ(prompts[0].title, BrindleStrings::kSelectFolderOrImageFileForDefaultContent());
        EXPECT_EQ(dialog->DefaultSPContentPath(), File());
        dialog->PB_Cancel1_Action();
        EXPECT_TRUE(prefs.written.isEmpty());
        EXPECT_EQ(window.location, Folder());
    }
    {
        // A cancelled prompt or a chosen item that has gone changes nothing.
        auto dialog = Dialog();
        // The first answer is a cancelled prompt; the second names a file that was never created.
        for (const QStringList& answer : {QStringList(), QStringList{mDir.filePath("gone.jpg")}}) {
            chosen = answer;
            dialog->Set1Button_Action();
            EXPECT_EQ(dialog->DefaultSPContentPath(), Folder());
        }
    }
    {
        // Clear, then OK: the stored form of none, and an empty location in the window.
        auto dialog = Dialog();
        dialog->ClearButton_Action();
        dialog->PB_OK1_Action();
        // Just one key is written: OK stores the settings that changed and leaves the others
        // alone.
        EXPECT_EQ(prefs.written, QStringList{"defaultSPContentPath"});
        // The store holds a marker word where the window holds an empty string.
        // SoftProofDialog::Event_Open turns the marker back into an empty path.
        EXPECT_EQ(prefs.GetValue("defaultSPContentPath"), "e-mpty");
        EXPECT_TRUE(window.location.isEmpty());
    }
    {
        // Reset To Default takes the built-in location when it exists, and does nothing otherwise.
        auto dialog = Dialog();
        // No built-in location is set at this point, so the reset has nothing to take and the
        // location stays empty.
        dialog->ResetDefaultSourceButton_Action();
        EXPECT_TRUE(dialog->DefaultSPContentPath().isEmpty());
        App::fSoftProofFolderItem = QFileInfo(mDir.filePath("missing.jpg"));
        dialog->ResetDefaultSourceButton_Action();
        EXPECT_TRUE(dialog->DefaultSPContentPath().isEmpty());
        App::fSoftProofFolderItem = QFileInfo(File());
        dialog->ResetDefaultSourceButton_Action();
        EXPECT_EQ(dialog->DefaultSPContentPath(), File());
        dialog->PB_OK1_Action();
        EXPECT_EQ(prefs.GetValue("defaultSPContentPath"), File());
        EXPECT_EQ(window.location, File());
    }
    {
        // A path that differs only in letter case names another item here: it is stored.
        QDir().mkpath(mDir.filePath("Content"));
        chosen = {mDir.filePath("Content")};
        // The block before left the file as the window's location, so the folder is put back to
        // give a starting path that differs only in case.
        window.location = Folder();
        auto dialog = Dialog();
        dialog->Set1Button_Action();
        dialog->PB_OK1_Action();
        EXPECT_EQ(window.location, mDir.filePath("Content"));
    }
}

TEST_F(SettingsDialogTest, OkAppliesWhatChangedInItsOrder) {
    window.location = Folder();
    {
        // Another row and back again: nothing is stored or rebuilt.
        auto dialog = Dialog();
        // Row 0 is the row the dialog opened with. Going 0, 1, 0 ends where it began, so OK finds
        // no difference although the selection changed twice.
        dialog->WorkingSpacePopup()->setCurrentIndex(1);
        dialog->WorkingSpacePopup()->setCurrentIndex(0);
        dialog->PB_OK1_Action();
        EXPECT_TRUE(prefs.written.isEmpty());
        EXPECT_TRUE(window.log.isEmpty());
    }
    // Every setting changed: subfolders, location, working space (the view saved, the image read again restoring
    // it), colour, in that order.
    chosen = {File()};
    picked = QColor(200, 0, 50);
    auto dialog = Dialog();
    dialog->IncludeSubfoldersLabel_MouseDown();
    dialog->Set1Button_Action();
    dialog->WorkingSpacePopup()->setCurrentIndex(2);
    dialog->DoColorPicker();
    dialog->PB_OK1_Action();
    // The crop must be saved before the reread, because the reread restores the view from it. The
    // preview update comes last, after the new colour has reached the window.
    EXPECT_EQ(window.log,
              QStringList({"subfolders", "location", "select 2", "save crop", "reread restoring", "colour", "update"}));
    // The colour takes three keys, one for each channel, while the window receives it in a single
    // call.
    EXPECT_EQ(prefs.written,
              QStringList({"SoftProofIncludeSubfolders", "defaultSPContentPath", "SoftProofWorkingSpaceName",
                           "GamutWarningColorRed", "GamutWarningColorGreen", "GamutWarningColorBlue"}));
    EXPECT_FALSE(prefs.GetValueBoolean("SoftProofIncludeSubfolders"));
    EXPECT_EQ(prefs.GetValue("SoftProofWorkingSpaceName"), "sRGB IEC61966-2.1");
    EXPECT_EQ(prefs.GetValueInteger("GamutWarningColorRed"), 200);
    EXPECT_EQ(prefs.GetValueInteger("GamutWarningColorBlue"), 50);
    EXPECT_EQ(window.gamut, QColor(200, 0, 50));
    EXPECT_FALSE(window.include);
}

// The window refills its list at OK when the default content it would load changed: another location, or the same
// one searched with or without its subfolders. Other settings, a cleared location and Cancel leave the list alone.
TEST_F(SettingsDialogTest, OkAsksForARefillWhenTheDefaultContentChanged) {
    struct Case {
        const char* what;
        QString location; // the window's location when the dialog opens
        // An edit that sets a location fills in the answer first, because the hook reads it while
        // Set1Button_Action runs. The comma operator guarantees that order.
        std::function<void(SoftProofSettingsDialog&)> edit;
        bool ok;
        bool refill;
    } cases[] = {
        {"nothing changed", Folder(), [](SoftProofSettingsDialog&) {}, true, false},
        {"another location", Folder(), [this](SoftProofSettingsDialog& d) { chosen = {File()}, d.Set1Button_Action(); },
         true, true},
        {"a first location", QString(),
         [this](SoftProofSettingsDialog& d) { chosen = {File()}, d.Set1Button_Action(); }, true, true},
        {"subfolders no longer searched", Folder(),
         [](SoftProofSettingsDialog& d) { d.IncludeSubfoldersLabel_MouseDown(); }, true, true},
        {"subfolders, but no location", QString(),
         [](SoftProofSettingsDialog& d) { d.IncludeSubfoldersLabel_MouseDown(); }, true, false},
        {"location cleared", Folder(), [](SoftProofSettingsDialog& d) { d.ClearButton_Action(); }, true, false},
        {"only the working space", Folder(),
         [](SoftProofSettingsDialog& d) { d.WorkingSpacePopup()->setCurrentIndex(1); }, true, false},
        {"another location, cancelled", Folder(),
         [this](SoftProofSettingsDialog& d) { chosen = {File()}, d.Set1Button_Action(); }, false, false},
    };
    for (const Case& c : cases) {
        // OK writes into the shared window, so the location, the subfolder choice and the row are
        // put back before each case. Otherwise one case's result would be the next one's starting
        // point.
        window.location = c.location;
        window.include = true;
        window.selected = 0;
        auto dialog = Dialog();
        c.edit(*dialog);
        c.ok ? dialog->PB_OK1_Action() : dialog->PB_Cancel1_Action();
        EXPECT_EQ(dialog->RefreshDefaultContent(), c.refill) << c.what;
    }
}

// The picker is given the window's colour each time, not the last one picked: the second call
// still starts from the grey although the swatch already shows 1, 2, 3.
TEST_F(SettingsDialogTest, ThePickerStartsFromTheWindowsColour) {
    auto dialog = Dialog();
    picked = QColor(1, 2, 3);
    dialog->DoColorPicker();
    picked = QColor(4, 5, 6);
    dialog->DoColorPicker();
    ASSERT_EQ(pickerStarts.size(), 2u);
    EXPECT_EQ(pickerStarts[0], window.gamut);
    EXPECT_EQ(pickerStarts[1], window.gamut);
    EXPECT_EQ(dialog->SwatchColour(), QColor(4, 5, 6));
    picked.reset(); // cancelled
    dialog->DoColorPicker();
    EXPECT_EQ(dialog->SwatchColour(), QColor(4, 5, 6));
    // Cancel drops the picked colour: no key is written and the window keeps its grey.
    dialog->PB_Cancel1_Action();
    EXPECT_TRUE(prefs.written.isEmpty());
    EXPECT_EQ(window.gamut, QColor(127, 127, 127));
}

TEST_F(SettingsDialogTest, RunAnswersWhetherItEndedWithOk) {
    for (const bool ok : {true, false}) {
        auto dialog = Dialog();
        QPushButton* button = ok ? dialog->OkButton() : dialog->CancelButton();
        // Run() blocks until the dialog ends, so the click is queued beforehand and delivered by
        // the event loop that Run() starts.
        QTimer::singleShot(0, button, [button] { button->click(); });
        EXPECT_EQ(dialog->Run(), ok);
    }
}

} // namespace
} // namespace softproof
