/*
 * Runs the software-update and share-information questions inside a simulated program and checks
 * what reaches the preferences file. Both tests go through Kinds, give the key a known value,
 * build the prompt and set a show hook that plays the user while ShowModal runs.
 */
#include "calibrator/network/windows/ShareInformationPrompt.h"
#include "calibrator/network/windows/SoftwareUpdatePrompt.h"

#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/prefs/XmlPreferences.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <type_traits>

namespace {

// A question stores its answer under a named key: a text in its place does not compile.
static_assert(std::is_constructible_v<ConsentPrompt, PrefKeys::Key, QString, int, QString>);
static_assert(!std::is_constructible_v<ConsentPrompt, QString, QString, int, QString>);
static_assert(!std::is_constructible_v<ConsentPrompt, const char*, QString, int, QString>);

class ConsentPrompts : public SimulatedProgram {
protected:
    void SetUp() override {
        SimulatedProgram::SetUp();
        // The tests write through Globals::gNewPrefs, so the preferences are loaded before a test
        // body runs.
        Globals::LoadPreferences();
    }
    void TearDown() override {
        // The hooks hold locals of the test bodies by reference, so none may outlive its test.
        ConsentPrompt::SetShowHook({});
        SimulatedProgram::TearDown();
    }

    struct Kind {
        const char* key;
        int questionHeight;
        std::function<std::unique_ptr<ConsentPrompt>()> make;
    };
    static std::vector<Kind> Kinds() {
        return {{"SU_Check", 40, [] { return std::make_unique<SoftwareUpdatePrompt>(); }},
                {"shareInformation", 60, [] { return std::make_unique<ShareInformationPrompt>(); }}};
    }
};

// Each button stores its answer in the file the moment it is pressed, before the window has ended.
TEST_F(ConsentPrompts, EachButtonStoresItsAnswerAtOnce) {
    for (const Kind& kind : Kinds()) {
        for (bool yes : {true, false}) {
            SCOPED_TRACE(std::string(kind.key) + (yes ? " yes" : " no"));
            // Starts from the opposite answer: for a Yes the key holds false first, so a press
            // that stored nothing would fail the check below.
            Globals::gNewPrefs->SetValue(QString::fromLatin1(kind.key), !yes);
            std::unique_ptr<ConsentPrompt> prompt = kind.make();
            EXPECT_EQ(prompt->m_Text()->height(), kind.questionHeight);
            EXPECT_EQ(prompt->PB_OK()->text(), QStringLiteral("Yes"));
            EXPECT_EQ(prompt->PB_Cancel2()->text(), QStringLiteral("No"));
            EXPECT_FALSE(prompt->m_Text1()->text().contains(QLatin1Char('\r')));
            QString stored;
            ConsentPrompt::SetShowHook([&](ConsentPrompt& shown) {
                QTest::mouseClick(yes ? shown.PB_OK() : shown.PB_Cancel2(), Qt::LeftButton);
                // Read inside the hook, before ShowModal has returned; read later, it could not
                // tell a store at the press from one made at closing.
                stored = FileValue(AppPrefsFile(), QString::fromLatin1(kind.key));
            });
            EXPECT_EQ(prompt->ShowModal(), std::optional<bool>(yes));
            EXPECT_EQ(stored, yes ? QStringLiteral("True") : QStringLiteral("False"));
        }
    }
}

// Return, Enter and Escape answer nothing; a window closed from outside ends without an answer and stores none.
TEST_F(ConsentPrompts, KeysAnswerNothingAndClosingStoresNothing) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.key);
        const QString key = QString::fromLatin1(kind.key);
        // With true stored first, a close that counted as No would show as "False" in the file.
        Globals::gNewPrefs->SetValue(key, true);
        std::unique_ptr<ConsentPrompt> prompt = kind.make();
        bool stillOpen = false;
        ConsentPrompt::SetShowHook([&](ConsentPrompt& shown) {
            // Without this the window might not be visible for reasons of its own, and stillOpen
            // would tell nothing about the keys.
            shown.show();
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(&shown, k);
            stillOpen = shown.isVisible();
            shown.close();
        });
        EXPECT_EQ(prompt->ShowModal(), std::nullopt);
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(prompt->isVisible());
        EXPECT_EQ(FileValue(AppPrefsFile(), key), QStringLiteral("True"));
    }
}

} // namespace
