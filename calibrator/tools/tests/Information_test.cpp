/*
 * Checks what the Information window shows by setting targets and readings on the display object
 * in Globals::gGamma, then reading the texts, geometry and palettes of the window's labels. A
 * window fills its labels when it is constructed, so a test sets its values first, or calls
 * SetInfo(nullptr) to refresh a window that is already open. The fixture supplies the calibration,
 * the second display, a folder for files and the collected messages. The language,
 * Globals::gPrinting and Globals::gInfo are shared beyond one window, so the order of setting,
 * building, checking and resetting them matters.
 */
#include "calibrator/tools/Information.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/runs/PictureFormat.h"
#include "calibrator/state/Globals.h"
#include "common/records/DisplayInfo.h"
#include "common/records/DisplayRecord.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include "calibrator/state/DisplaySession.h"
#include "platform/l10n/Localization.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

class InformationTest : public ToolsFixture {};

// Empty parts are kept, so a text that ends its last line gives one entry more than it has lines:
// "na\nna\nna\n" splits into four, "na\nna\nna" into three.
QStringList LinesOf(const QLabel* label) { return label->text().split(QLatin1Char('\n')); }

// Whether a label's text has the form of the pattern: lines in the same number, "#" standing for a number.
bool HasForm(const QString& text, const char* pattern) {
    // Escaping comes first so that the parentheses and dots of a form such as "# (#)" match
    // literally. It also turns "#" into "\#", which is why the replacement looks for the escaped
    // sign.
    QString expression = QRegularExpression::escape(QString::fromUtf8(pattern));
    expression.replace(QStringLiteral("\\#"), QStringLiteral("-?\\d+\\.\\d+"));
    // The whole text must match, and \z, unlike $, does not overlook a final newline, so "na\nna"
    // and "na\nna\n" are different forms. A number needs a decimal point with digits on both
    // sides: "120.0" and "-0.5" match "#", while "120" and "na" do not.
    return QRegularExpression(QStringLiteral("\\A") + expression + QStringLiteral("\\z")).match(text).hasMatch();
}

// The labels are picked by the start of their object names, hidden ones included, because
// findChildren does not look at visibility. A label named in another way is left out of the colour
// checks and of the count.
QList<QLabel*> PrintedLabels(const Information& window) {
    QList<QLabel*> labels;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("m_Txt")) ||
            l->objectName().startsWith(QLatin1String("StaticText")))
            labels.append(l);
    return labels;
}

// The three-line blocks hold the uncalibrated reading, the target and the calibrated reading, in
// that order. Without a calibration only the middle line can carry a value, so the first and last
// stay "na".
TEST_F(InformationTest, AnUncalibratedDisplayShowsItsTargetAndNothingMeasured) {
    Lutrix& g = *Globals::gGamma;
    DisplayInfo::SetValue(&g, QStringLiteral("DisplayNameUser"), QStringLiteral("Desk"));
    g.SetTargetWhitePoint(int64_t(6500));
    g.mLuminanceMode = 1;
    g.SetUserWhiteLuminance(120.0);
    g.SetUserBlackLuminance(0.5);
    struct Case {
        double gamma;
        QString line;
    };
    // A positive gamma prints with two decimals and a difference of 0.00, zero reads as leaving
    // the response alone, and -1 has no single number to show. Each pass builds a new window after
    // the gamma is set, so the constructor alone has to produce the text.
    for (const Case& c : {Case{2.2, "2.20 (0.00)"}, Case{0.0, "Do Not Adjust"}, Case{-1.0, "na"}}) {
        SCOPED_TRACE(c.gamma);
        g.SetTargetGamma(c.gamma);
        Information window(DisplaySession::Program());
        EXPECT_EQ(window.m_TxtDisplayName->text(), QStringLiteral("Desk"));
        EXPECT_FALSE(window.m_TxtDisplayName->isHidden());
        EXPECT_TRUE(window.m_selectMonitorControl->isHidden()); // one display: the name, not the chooser
        EXPECT_EQ(window.m_TxtLuminance->text(), QStringLiteral("na\n120.0\nna"));
        EXPECT_EQ(window.m_TxtBlackLevel->text(), QStringLiteral("na\n0.50\nna"));
        const QStringList x = LinesOf(window.m_TxtWhitePointXCtl);
        ASSERT_EQ(x.size(), 3);
        EXPECT_EQ(x[0], QStringLiteral("na"));
        // The target is given as 6500 K but shown as a chromaticity; anything from 0.311 to 0.315
        // passes.
        EXPECT_NEAR(x[1].toDouble(), 0.313, 0.002);
        EXPECT_EQ(x[2], QStringLiteral("na"));
        // With no measured primaries the x column carries the "na" for each row and the y column
        // stays empty, so a row does not read "na" twice.
        EXPECT_EQ(window.m_TxtPhosphorsXCtl->text(), QStringLiteral("na\nna\nna\n"));
        EXPECT_EQ(window.m_TxtPhosphorsYCtl->text(), QString());
        EXPECT_EQ(window.m_TxtColorTempDeltaCtl->text(), QStringLiteral("na\nna"));
        EXPECT_EQ(window.m_TxtGammaCtl->text(), QStringLiteral("na\n") + c.line + QStringLiteral("\nna"));
    }
    // A target typed with two decimals shows both, whole: the widest one the column grows to hold, clear of the
    // black column.
    for (const auto& [white, text] : {std::pair{150.25, "na\n150.25\nna"}, std::pair{4095.25, "na\n4095.25\nna"}}) {
        SCOPED_TRACE(text);
        g.SetUserWhiteLuminance(white);
        Information window(DisplaySession::Program());
        EXPECT_EQ(window.m_TxtLuminance->text(), QString::fromLatin1(text));
        EXPECT_GE(window.m_TxtLuminance->width(), window.m_TxtLuminance->sizeHint().width());
        // QRect::right() is left + width - 1. The column normally starts at 203 and is 45 wide, so
        // it ends at 247, and a wider text has to grow to the left from there. The black column
        // ends at 144 + 45 - 1 = 188, which leaves at most 59 pixels.
        EXPECT_EQ(window.m_TxtLuminance->geometry().right(), 247);
        EXPECT_GT(window.m_TxtLuminance->x(), window.m_TxtBlackLevel->geometry().right());
    }
}

TEST_F(InformationTest, ACalibratedDisplayShowsItsReadingsAndSmallDifferences) {
    std::shared_ptr<Lutrix> g = CalibrateCurrentDisplay();
    // The white difference below is meaningful only when the calibration aimed at a target
    // temperature, so the test stops here otherwise.
    ASSERT_EQ(g->HasBeenCalibratedToTargetTemp(), 1);
    Information window(DisplaySession::Program());
    const QStringList white = LinesOf(window.m_TxtLuminance);
    ASSERT_EQ(white.size(), 3);
    // The expected text goes through the same picture format as the label should use, so the
    // comparison is of rounded texts and not of raw doubles.
    EXPECT_EQ(white[0], PictureFormat::Format(g->GetUncWhiteLumTrue(), QStringLiteral("##0.0")));
    EXPECT_EQ(white[2], PictureFormat::Format(g->GetCorrectedWhiteLuminance(), QStringLiteral("##0.0")));
    // Primaries: three chromaticities each, every line ended.
    EXPECT_EQ(LinesOf(window.m_TxtPhosphorsXCtl).size(), 4);
    EXPECT_GT(LinesOf(window.m_TxtPhosphorsXCtl)[0].toDouble(), 0.5); // red lies far right
    // The calibrated white meets the target: both differences are small numbers.
    const QStringList delta = LinesOf(window.m_TxtColorTempDeltaCtl);
    ASSERT_EQ(delta.size(), 2);
    bool ok = false;
    EXPECT_LT(delta[0].toDouble(&ok), 3.0);
    EXPECT_TRUE(ok) << delta[0].toStdString();
    const QStringList gamma = LinesOf(window.m_TxtGammaCtl);
    // Four entries mean three ended lines. The uncalibrated block has no newline after its last
    // "na" and splits into three.
    ASSERT_EQ(gamma.size(), 4);
    EXPECT_EQ(gamma[1], QStringLiteral("2.20 (0.00)"));
    EXPECT_TRUE(gamma[2].startsWith(QLatin1String("2."))) << gamma[2].toStdString();
}

// What each block shows for a display in each state: "na" wherever a value does not apply or could not be had.
TEST_F(InformationTest, MissingValuesReadNaByTheDisplaysState) {
    // The lambdas below capture g by reference. When g is assigned again after the calibration,
    // baseline and the calibrated cases act on the object that the calibration returned.
    std::shared_ptr<Lutrix> g = Globals::gGamma;
    XYZColor measuredWhite, measuredGray;
    // Resets the targets before each case, so a case states only what differs. A luminance of -1
    // stands for no target and must read "na".
    const auto baseline = [&] {
        g->SetTargetGamma(2.2);
        g->SetTargetWhitePoint(int64_t(6500));
        g->mLuminanceMode = 0;
        g->SetUserWhiteLuminance(-1.0);
        g->SetUserBlackLuminance(-1.0);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The set function runs after baseline and before the refresh. The seven forms follow the
    // order of the labels array in check, and "#" in a form stands for a number.
    struct Case {
        const char* state;
        std::function<void()> set;
        const char *white, *black, *whiteX, *primariesX, *primariesY, *delta, *gamma;
    };
    // These run before the calibration, because nothing in the test takes a display back to the
    // uncalibrated state.
    const Case uncalibrated[] = {
        {"never calibrated, no luminance target, native white, own response",
         [&] {
             g->SetTargetWhitePoint(int64_t(-1));
             g->SetTargetGamma(0.0);
         },
         "na\nna\nna", "na\nna\nna", "na\nna\nna", "na\nna\nna\n", "", "na\nna", "na\nDo Not Adjust\nna"},
        {"a luminance target without its white",
         [&] {
             g->mLuminanceMode = 1;
             g->SetUserBlackLuminance(0.5);
         },
         "na\nna\nna", "na\n0.50\nna", "na\n#\nna", "na\nna\nna\n", "", "na\nna", "na\n2.20 (0.00)\nna"},
        {"a tone-curve target", [&] { g->SetTargetGamma(-1.0); }, "na\nna\nna", "na\nna\nna", "na\n#\nna",
         "na\nna\nna\n", "", "na\nna", "na\nna\nna"},
    };
    // The two lines of the delta block fail separately: the first needs a calibrated white and a
    // target white, the second a calibrated gray and a target response. A NaN white therefore
    // gives "na\n#", and a gray of zeros gives "#\nna".
    const Case calibrated[] = {
        {"calibrated to 6500 K and validated", [] {}, "#\nna\n#", "#\nna\n#", "#\n#\n#\n", "#\n#\n#\n", "#\n#\n#\n",
         "#\n#", "# (#)\n2.20 (0.00)\n# (#)\n"},
        {"with a luminance target",
         [&] {
             // The black target stays at -1 from baseline, so the same mode shows 120.0 in the
             // white block and "na" in the black one.
             g->mLuminanceMode = 1;
             g->SetUserWhiteLuminance(120.0);
         },
         "#\n120.0\n#", "#\nna\n#", "#\n#\n#\n", "#\n#\n#\n", "#\n#\n#\n", "#\n#", "# (#)\n2.20 (0.00)\n# (#)\n"},
        {"no target gray (own response)", [&] { g->SetTargetGamma(0.0); }, "#\nna\n#", "#\nna\n#", "#\n#\n#\n",
         "#\n#\n#\n", "#\n#\n#\n", "#\nna", "# (#)\nDo Not Adjust\n# (#)\n"},
        {"the calibrated gray never measured",
         [&] {
             g->SetCorrectedGray({0.0, 0.0, 0.0});
         },
         "#\nna\n#", "#\nna\n#", "#\n#\n#\n", "#\n#\n#\n", "#\n#\n#\n", "#\nna", "# (#)\n2.20 (0.00)\n# (#)\n"},
        {"a calibrated white that is no number",
         [&] {
             g->SetCorrectedWhite({nan, nan, nan});
         },
         "#\nna\nna", "#\nna\n#", "#\n#\nna", "#\n#\n#\n", "#\n#\n#\n", "na\n#", "# (#)\n2.20 (0.00)\n# (#)\n"},
        {"calibrated to the native white",
         [&] {
             // A target of -1 is the native white, which leaves no temperature to compare with.
             // ApplyCorrection must follow the change, and the last line of the luminance and
             // white point blocks is then "na" although the display has been calibrated.
             g->SetTargetWhitePoint(int64_t(-1));
             ASSERT_EQ(g->ApplyCorrection(0, 0), 0);
         },
         "#\nna\nna", "#\nna\nna", "#\nna\nna", "#\n#\n#\n", "#\n#\n#\n", "na\nna", "# (#)\n2.20 (0.00)\n# (#)\n"},
    };
    // One window serves all the cases, though it is opened before the calibration. SetInfo
    // therefore has to replace every block, including going from "na" to numbers and back.
    Information window(DisplaySession::Program());
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.state);
        baseline();
        c.set();
        g->GetCorrectedWhite(measuredWhite);
        window.SetInfo(nullptr);
        const std::pair<QLabel*, const char*> labels[] = {{window.m_TxtLuminance, c.white},
                                                          {window.m_TxtBlackLevel, c.black},
                                                          {window.m_TxtWhitePointXCtl, c.whiteX},
                                                          {window.m_TxtPhosphorsXCtl, c.primariesX},
                                                          {window.m_TxtPhosphorsYCtl, c.primariesY},
                                                          {window.m_TxtColorTempDeltaCtl, c.delta},
                                                          {window.m_TxtGammaCtl, c.gamma}};
        for (const auto& [label, form] : labels)
            EXPECT_TRUE(HasForm(label->text(), form))
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        // The form alone would accept a -1 printed with decimals, since "#" allows a minus sign.
        // This catches a marker for a missing value that is shown as if it were a difference.
        EXPECT_FALSE(window.m_TxtColorTempDeltaCtl->text().contains(QLatin1String("-1")));
    };
    for (const Case& c : uncalibrated)
        check(c);
    g = CalibrateCurrentDisplay();
    g->GetCorrectedWhite(measuredWhite);
    g->GetCorrectedGray(measuredGray);
    for (const Case& c : calibrated) {
        check(c);
        g->SetCorrectedWhite(measuredWhite);
        g->SetCorrectedGray(measuredGray);
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString(); // no box mid-computation
}

// Russian and Japanese widen the window and move the value columns; Russian also sets the labels a size smaller and
// widens the help button. Any other language keeps the form. The Close button stays inside, beside Help.
TEST_F(InformationTest, TheLanguageSetsTheLayout) {
    const QString folder = mHome.Path(QStringLiteral("l10n"));
    QDir().mkpath(folder);
    const QString before = l10n::CurrentLanguage();
    struct Case {
        const char *language, *code;
        int width, left, right, pixels, help;
    };
    // The columns are the window width, the x of the left and right value columns, the label font
    // size in pixels and the width of the help button.
    const Case cases[] = {{"ru", "RUS", 307, 155, 225, 12, 150},
                          {"ja", "jpn", 307, 155, 225, 13, 105},
                          {"de", "DEU", 270, 144, 203, 13, 105},
                          {"en", "ENU", 270, 144, 203, 13, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QFile file(folder + QLatin1Char('/') + QString::fromLatin1(c.language) + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Kestra_21_Strings.kLanguage\t") + c.code + "\n");
        // Closing flushes the text to disk before the folder and the language are set; the window
        // comes last because it is laid out for the language in force when it is built.
        file.close();
        l10n::SetTranslationsFolder(folder);
        l10n::SetCurrentLanguage(QString::fromLatin1(c.language));
        Information window(DisplaySession::Program());
        EXPECT_EQ(window.width(), c.width);
        const bool moved = c.width == 307;
        EXPECT_EQ(window.StaticText18->x(), moved ? 155 : 134);
        EXPECT_EQ(window.StaticText19->x(), moved ? 225 : 193);
        // The wider form gives each column 62 pixels: the left one runs from 155 to 216 and the
        // right one starts at 225. In the normal form the left one runs from 144 to 188 and the
        // right one starts at 203.
        for (QLabel* l : {window.m_TxtBlackLevel, window.m_TxtWhitePointXCtl, window.m_TxtPhosphorsXCtl,
                          window.m_TxtColorTempDeltaCtl})
            EXPECT_EQ(l->geometry(), QRect(c.left, l->y(), moved ? 62 : 45, l->height()))
                << l->objectName().toStdString();
        for (QLabel* l : {window.m_TxtLuminance, window.m_TxtWhitePointYCtl, window.m_TxtPhosphorsYCtl})
            EXPECT_EQ(l->geometry(), QRect(c.right, l->y(), moved ? 62 : 45, l->height()))
                << l->objectName().toStdString();
        // The gamma block spans both columns, as its lines hold two numbers. In the normal form it
        // ends at 150 + 98 - 1 = 247, level with the right column.
        EXPECT_EQ(window.m_TxtGammaCtl->geometry(), QRect(c.width == 307 ? 155 : 150, 426, 98, 60));
        EXPECT_EQ(window.m_TxtGammaCtl->font().pixelSize(), c.pixels);
        EXPECT_EQ(window.StaticText6->font().pixelSize(), c.pixels);
        EXPECT_EQ(window.StaticText3->font().pixelSize(), 13); // a heading is never fitted
        EXPECT_EQ(window.m_Help1->width(), c.help);
        EXPECT_TRUE(window.rect().contains(window.m_Close->geometry()));
        EXPECT_FALSE(window.m_Close->geometry().intersects(window.m_Help1->geometry()));
    }
    // The language outlives the windows, so the one in force before the test is put back for the
    // tests that follow.
    l10n::SetCurrentLanguage(before);
    l10n::SetTranslationsFolder(QString());
}

TEST_F(InformationTest, DisplaysWithoutAUserNameGiveEmptyRows) {
    StartWithTwoDisplays();
    // The name is removed before the window is built, since the rows are filled then. A display
    // without a record has no name to remove and is skipped.
    for (int64_t i = 0; i < Globals::gGammaTracker->GetCount(); ++i)
        if (DisplayRecord* record = DisplayInfo::RecordOf(Globals::gGammaTracker->GetGammaObject(i).get()))
            record->Remove(QStringLiteral("DisplayNameUser"));
    Information window(DisplaySession::Program());
    ASSERT_EQ(window.m_selectMonitorControl->count(), 2);
    EXPECT_EQ(window.m_selectMonitorControl->itemText(0), QString());
    EXPECT_EQ(window.m_selectMonitorControl->itemText(1), QString());
    EXPECT_EQ(window.m_TxtDisplayName->text(), QString());
    // Both names are equal: the popup picks the later display, and the window shows that one, not its samples.
    EXPECT_EQ(window.m_selectMonitorControl->currentIndex(), 1);
    EXPECT_TRUE(window.m_TxtGammaCtl->text().startsWith(QLatin1String("na\n")))
        << window.m_TxtGammaCtl->text().toStdString();
}

// The print takes the summary's texts as they stand, with their places and fonts, and prints them black.
TEST_F(InformationTest, ThePrintGetsTheLabelsTextsAndPlaces) {
    Globals::gGamma->SetTargetGamma(2.2);
    Information window(DisplaySession::Program());
    const QList<Information::PrintedText> texts = window.PrintedTexts();
    EXPECT_EQ(texts.size(), 21); // one display: the name label is shown, the popup is not a label
    const auto find = [&texts](const char* name) {
        for (const Information::PrintedText& t : texts)
            if (t.name == QLatin1String(name))
                return t;
        // An unknown name gives an empty entry, so the checks on its place or text fail without
        // reading past the list.
        return Information::PrintedText{};
    };
    const Information::PrintedText gamma = find("m_TxtGammaCtl");
    EXPECT_EQ(gamma.place, QRect(150, 426, 98, 60));
    EXPECT_EQ(gamma.text, window.m_TxtGammaCtl->text());
    EXPECT_TRUE(gamma.alignment & Qt::AlignRight);
    EXPECT_TRUE(find("StaticText3").font.bold());
    EXPECT_EQ(find("m_TxtDisplayName").place.left(), 5);
    EXPECT_EQ(Information::PrintedLines().size(), 6);
    // The texts and places are taken first; this call then changes the colours of the window's own
    // labels, which are read from their palettes below.
    window.SetPrintLook();
    for (QLabel* l : PrintedLabels(window))
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black)) << l->objectName().toStdString();
}

TEST_F(InformationTest, PrintingPaintsBlackLabelsOnWhiteAndTheScreenKeepsItsColours) {
    Information window(DisplaySession::Program());
    const QList<QLabel*> labels = PrintedLabels(window);
    EXPECT_EQ(labels.size(), 21);
    // The first picture is painted with gPrinting false, as the reference for the screen: the
    // background is not white and the labels keep their gray of 154.
    QImage screen(window.size(), QImage::Format_RGB32);
    window.render(&screen);
    EXPECT_NE(screen.pixelColor(3, 300), QColor(Qt::white));
    for (QLabel* l : labels)
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(154, 154, 154)) << l->objectName().toStdString();

    Globals::gPrinting = true;
    QImage page(window.size(), QImage::Format_RGB32);
    window.render(&page);
    // The flag is cleared before the checks so that a failed one cannot leave printing on. The
    // labels are still black here, so painting the page changes their palettes and clearing the
    // flag does not change them back.
    Globals::gPrinting = false;
    EXPECT_EQ(page.pixelColor(3, 300), QColor(Qt::white));
    for (QLabel* l : labels)
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black)) << l->objectName().toStdString();
}

TEST_F(InformationTest, WithTwoDisplaysThePopupChoosesTheDisplayShownWithoutMakingItCurrent) {
    StartWithTwoDisplays();
    ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    const std::shared_ptr<Lutrix> current = Globals::gGamma;
    const std::shared_ptr<Lutrix> other = Globals::gGammaTracker->GetGammaObject(1);
    // The two names have to differ: with equal names the popup would pick the later display, and
    // the index of 0 expected below would not hold.
    DisplayInfo::SetValue(current.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Main"));
    DisplayInfo::SetValue(other.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Side"));
    // The gammas differ so that the target line tells which display is on show.
    current->SetTargetGamma(2.2);
    other->SetTargetGamma(1.8);

    Information window(DisplaySession::Program());
    // isVisible is true only once the window itself is shown, whereas isHidden can be asked
    // without showing it.
    window.show();
    ASSERT_EQ(window.m_selectMonitorControl->count(), 2);
    EXPECT_EQ(window.m_selectMonitorControl->currentIndex(), 0);
    EXPECT_TRUE(window.m_selectMonitorControl->isVisible());
    EXPECT_TRUE(window.m_TxtDisplayName->isHidden());
    EXPECT_EQ(LinesOf(window.m_TxtGammaCtl)[1], QStringLiteral("2.20 (0.00)"));
    // setCurrentIndex emits currentIndexChanged but not activated, so the labels must follow the
    // change of index itself and not only a choice made with the mouse.
    window.m_selectMonitorControl->setCurrentIndex(1);
    EXPECT_EQ(LinesOf(window.m_TxtGammaCtl)[1], QStringLiteral("1.80 (0.00)"));
    EXPECT_EQ(Globals::gGamma, current);
    // A refresh for the current display leaves the display the user picked on show.
    window.SetInfo(nullptr);
    EXPECT_EQ(LinesOf(window.m_TxtGammaCtl)[1], QStringLiteral("1.80 (0.00)"));
}

TEST_F(InformationTest, OnlyTheKeptWindowEmptiesTheReferenceWhenItCloses) {
    auto* kept = new Information(DisplaySession::Program());
    Globals::gInfo = kept;
    // This window is never stored in gInfo, so closing it must leave the reference to the kept one
    // alone.
    auto* other = new Information(DisplaySession::Program()); // as printing makes one
    other->close();
    EXPECT_EQ(Globals::gInfo.data(), kept);
    // The window's own Close button (it has no close box without a window manager).
    kept->m_Close->click();
    // The reference is read as soon as the click returns, so closing itself has to empty it; a
    // deletion waiting for the event loop would come too late.
    EXPECT_EQ(Globals::gInfo.data(), nullptr);
}

} // namespace
