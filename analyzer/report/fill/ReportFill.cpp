/*
 * Turns a results document into the report: a page for each test, and a paged full report that
 * takes the same titles and tables one after another. FillAll chooses the version-1 or version-2
 * path by the document's layout. Both paths run Begin, then the Fill methods of the tests present,
 * then TellUnread and Withhold, then FillMonitorRating, and last End. What a reader could not take
 * in is collected in an Unread, which ends up as notes on the page and as withheld ratings. The
 * order matters: Begin resets the scores, Withhold has to come before the rating table that shows
 * its result, and End relies on the list of tests found.
 */
#include "analyzer/report/fill/ReportFill.h"

#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/report/fill/ParagraphBuilder.h"
#include "analyzer/report/fill/ToneGamma.h"
#include "analyzer/report/fill/UniformityGrids.h"
#include "analyzer/report/fill/ValueTable.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "platform/l10n/LocaleForms.h"
#include "platform/l10n/Localization.h"
#include "platform/richtext/FormattedText.h"

#include <QApplication>
#include <QDomElement>
#include <QDomNodeList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Space before each paragraph on a result page. The full report gets 0 at the same calls.
constexpr double kPageSpace = 0.2;
// Shown when an element was present but its builder left the page without a single paragraph.
const QString kUnreadable = QStringLiteral("The results of this test could not be read.");
// Version 1 names its accuracy element differently from version 2. PageOfElement maps both names
// to the same page.
const QString kV1AccuracyElement = QStringLiteral("calibrationaccuracy");

// The wait cursor while a filling runs, restored however it ends.
class WaitCursor {
public:
    // The cast gives null when there is no application object or only one without widgets, as in a
    // command-line run. No override cursor is set then.
    WaitCursor() : mShown(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (mShown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. mShown
    // repeats the constructor's decision here, even if an exception ends the filling.
    ~WaitCursor() {
        if (mShown)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and take away one that somebody else had set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool mShown;
};

// NaN and infinity both become "na", so callers can pass values that were never read without
// testing them first.
QString Number(double value, int decimals) {
    return std::isfinite(value) ? l10n::ShownNumber(value, decimals) : QStringLiteral("na");
}

QStringList XYZCells(const XYZColor& c) { return {Number(c.X, 4), Number(c.Y, 4), Number(c.Z, 4)}; }

// x and y are the shares of X and Y in the sum of all three. X 95.05, Y 100 and Z 108.9 add up to
// 303.95 and give x 0.3127 and y 0.3290.
QStringList Chromaticity(const XYZColor& c) {
    const double sum = c.X + c.Y + c.Z;
    // Written as a negated comparison so that a NaN sum, which fails every comparison, also ends
    // in "na" together with zero and negative sums.
    if (!(sum > 0.0))
        return {QStringLiteral("na"), QStringLiteral("na")};
    return {Number(c.X / sum, 4), Number(c.Y / sum, 4)};
}

// White over black; none when black is not above zero.
QString Contrast(double white, double black) {
    // White 200 over black 0.25 gives "800:1". A NaN black fails the comparison and a NaN white
    // the finite test, so either one gives "na".
    return black > 0.0 && std::isfinite(white) ? Number(white / black, 0) + QStringLiteral(":1") : QStringLiteral("na");
}

// Each component is formatted by itself, so one that was not read shows as "na" while the other
// two keep their numbers.
QString Lab(const Types::LabColor& c) {
    return Number(c.L, 2) + QStringLiteral("; ") + Number(c.a, 2) + QStringLiteral("; ") + Number(c.b, 2);
}

using ElementReaders::Unread;

// Version-1 values: an attribute's number; NaN when it is missing or no number, and checked by the caller.
double V1Number(const QDomElement& e, const QString& name) {
    // NaN carries "not read" through the rest of the filling: the range checks see it, Summary
    // skips it and Number shows it as "na".
    return ElementReaders::NumberText(e.attribute(name)).value_or(std::numeric_limits<double>::quiet_NaN());
}
// The name under which a value is reported as unread: a tag "sample" with the attribute "deltaE"
// gives "sample deltaE".
QString V1Name(const QDomElement& e, const QString& name) { return e.tagName() + u' ' + name; }
// lit: a reading of a lit patch, which must hold light.
XYZColor V1XYZ(const QDomElement& e, const QString& prefix, Unread* unread, bool lit = false) {
    // One name stands for the three attributes. The prefix "black" reads blackX, blackY and blackZ
    // and reports them as blackXYZ; an empty prefix reads X, Y and Z.
    const QString name = V1Name(e, prefix + QStringLiteral("XYZ"));
    XYZColor c =
        ElementReaders::CheckedXYZ({V1Number(e, prefix + QLatin1Char('X')), V1Number(e, prefix + QLatin1Char('Y')),
                                    V1Number(e, prefix + QLatin1Char('Z'))},
                                   unread, name);
    // Only lit patches are held to this. A black reading may be zero and is still a valid one.
    if (lit)
        ElementReaders::RequireLight(c, unread, name);
    return c;
}
constexpr bool kLit = true;
// The prefix is one letter in the accuracy samples: "o" reads oL, oa and ob for the reference, "m"
// reads mL, ma and mb for the measurement.
Types::LabColor V1Lab(const QDomElement& e, const QString& prefix, Unread* unread) {
    return ElementReaders::CheckedLab({V1Number(e, prefix + QLatin1Char('L')), V1Number(e, prefix + QLatin1Char('a')),
                                       V1Number(e, prefix + QLatin1Char('b'))},
                                      unread, V1Name(e, prefix + QStringLiteral("Lab")));
}
// Serves the samples' own differences as well as the element's min, max and avg, so all of them
// share the range from 0 to kMaxDeltaE.
double V1DeltaE(const QDomElement& e, const QString& name, Unread* unread) {
    return ElementReaders::Checked(V1Number(e, name), 0, ElementReaders::kMaxDeltaE, unread, V1Name(e, name));
}

// The rating slots of a page's test.
std::vector<size_t> SlotsOf(ReportFill::Page page) {
    // The numbers index mMonitorRating and the arrays beside it, and must match the order of the
    // category names in FillMonitorRating. Contrast and uniformity fill two slots each. The OSD
    // page has no rating, and slot 7, the overall one, belongs to no test; Begin adds it for the
    // rating page.
    switch (page) {
    case ReportFill::GamutPage:
        return {0};
    case ReportFill::TonePage:
        return {1};
    case ReportFill::ContrastPage:
        return {2, 3};
    case ReportFill::UniformityPage:
        return {4, 5};
    case ReportFill::AccuracyPage:
        return {6};
    default:
        return {};
    }
}

// The test's name in the note of what was not read.
QString TestName(ReportFill::Page page) {
    // The rating page would fall to the default as well, but TellUnread, the user of this name, is
    // called for test pages only.
    switch (page) {
    case ReportFill::GamutPage:
        return Ravel_Strings1::kGamut();
    case ReportFill::TonePage:
        return Ravel_Strings1::kToneResponse();
    case ReportFill::ContrastPage:
        return Ravel_Strings1::kWhiteLuminanceAndContrast();
    case ReportFill::OSDPage:
        return Ravel_Strings1::kOSDSettings();
    case ReportFill::UniformityPage:
        return Ravel_Strings1::kScreenUniformity();
    default:
        return Ravel_Strings1::kCalibrationAccuracy();
    }
}

// The page of a test element of either layout; kPages for none.
ReportFill::Page PageOfElement(const QString& name) {
    // The pairs hold references to named constants. A temporary string put in here would be gone
    // before the loop reads it.
    const std::pair<const QString&, ReportFill::Page> pages[] = {
        {ElementReaders::kGamutElement, ReportFill::GamutPage},
        {ElementReaders::kToneElement, ReportFill::TonePage},
        {ElementReaders::kContrastElement, ReportFill::ContrastPage},
        {ElementReaders::kOSDElement, ReportFill::OSDPage},
        {ElementReaders::kUniformityElement, ReportFill::UniformityPage},
        {ElementReaders::kColorAccuracyElement, ReportFill::AccuracyPage},
        {kV1AccuracyElement, ReportFill::AccuracyPage}};
    for (const auto& [element, page] : pages)
        if (element.compare(name, Qt::CaseInsensitive) == 0)
            return page;
    // kPages equals no real page, so comparing the result with a page is simply false when nothing
    // was cut or the name is unknown.
    return ReportFill::kPages;
}

// The lowest, highest and mean of the values read (finite); NaN for all three when there is none.
std::array<double, 3> Summary(const std::vector<double>& values) {
    // Starting from NaN makes an empty list, or one with nothing but unread values, come out as
    // "na" in the summary line. For 1, 3 and NaN the result is 1, 3 and 2: the mean divides by the
    // two values read, not by the three entries.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double low = nan, high = nan, sum = 0;
    int read = 0;
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        // The first finite value is taken as it is. What std::min and std::max return with the NaN
        // start value would depend on the order of their arguments.
        low = read == 0 ? v : std::min(low, v);
        high = read == 0 ? v : std::max(high, v);
        sum += v;
        ++read;
    }
    return {low, high, read > 0 ? sum / read : nan};
}

// The child elements, at most cap of them; the rest are counted in *unread.
std::vector<QDomElement> ChildElements(const QDomElement& parent, int cap, Unread* unread) {
    // Elements past the cap are still walked, so that the count of those left out is complete.
    // unread may be null only if the cap cannot be reached.
    std::vector<QDomElement> children;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (int(children.size()) < cap)
            children.push_back(e);
        else
            ++unread->entries;
    return children;
}

// Whether one more element of a kind is within its cap; one beyond it is counted in *unread.
bool Within(int& seen, int cap, Unread& unread) {
    // The counter rises on refused elements too. With a cap of 1 the first call sees 0 and passes;
    // the second sees 1, is refused and adds one entry to the count.
    if (seen++ < cap)
        return true;
    ++unread.entries;
    return false;
}

bool Named(const QDomElement& e, const QString& name) { return e.tagName().compare(name, Qt::CaseInsensitive) == 0; }

// Runs one page builder; an error inside it is told on the page instead of ending the filling.
template <typename Build> void Guarded(ReportFill& fill, ReportFill::Page page, Build build) {
    // Paragraphs appended before the error stay on the page and the message follows them.
    // Exceptions not derived from std::exception pass through and end the filling.
    try {
        build();
    } catch (const std::exception& error) {
        ParagraphBuilder::AppendParagraph(
            fill.page(page), kPageSpace, nullptr, 0,
            QStringLiteral("These results could not be shown: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

// Begin resets only the slots of the pages it is told to rebuild, so the ratings need a defined
// state before the first filling.
ReportFill::ReportFill(Window window) : mWindow(std::move(window)) { ResetRatings(); }

ReportFill::~ReportFill() = default;

// Empties the result page alone; the full report keeps its content. A page the window does not
// supply is skipped.
void ReportFill::Clear(Page index) {
    if (FormattedText* p = page(index))
        p->setText(QString());
}

// Entry point for a whole document. A null document changes nothing: the pages, the ratings and
// the notes of the previous filling all stay.
void ReportFill::FillAll(const QDomDocument& document, Flags flags) {
    if (document.isNull())
        return;
    mUnreadNotes.clear();
    // Looked up as a child element of the root. A document without one gets no remark, since a
    // null element fails the test below.
    const QDomElement version = document.documentElement().firstChildElement(QStringLiteral("Version"));
    // Used only to decide whether a remark is due. "1.3" truncates to 1 and passes; "3" or a text
    // that is no number is reported, with at most 20 characters of it quoted.
    const std::optional<double> number = ElementReaders::NumberText(version.text());
    // Layouts 1 and 2 ("1.3" is layout 1) are read without a word; any other version is said.
    if (!version.isNull() && !(number && (std::trunc(*number) == 1 || std::trunc(*number) == 2)))
        mUnreadNotes << QStringLiteral(
                            "The file's version \"%1\" is none this program writes; it is read as version 1.")
                            .arg(version.text().left(20));
    // The layout, not the version number read above, chooses the path. Anything that is not laid
    // out as version 2 takes the version-1 path.
    if (ResultsDocument::Layout(document) == ResultsDocument::kVersion) {
        // Version 2 is read by key, so the fields go into a dictionary first. Version 1 is read
        // straight from the elements.
        ResultsDictionary root;
        ReadFields(document.documentElement(), root);
        FillAll_V2(root, flags);
    } else {
        FillAll_V1(document, flags);
    }
}

// Prepares a filling: empties the flagged pages, returns their rating slots to -1 (not rated) and
// starts the full report anew. It has to run before any Fill method, because those only append.
void ReportFill::Begin(Flags flags, const QString& displayName) {
    const std::pair<bool, Page> clears[] = {{flags.osd, OSDPage},
                                            {flags.tone, TonePage},
                                            {flags.gamut, GamutPage},
                                            {flags.contrast, ContrastPage},
                                            {flags.uniformity, UniformityPage},
                                            {flags.accuracy, AccuracyPage},
                                            {flags.rating, RatingPage}};
    // A page rebuilt starts its scores afresh, so that a test the document lacks keeps none from an earlier one.
    for (const auto& [clear, index] : clears) {
        if (!clear)
            continue;
        Clear(index);
        std::vector<size_t> scored = SlotsOf(index);
        // The overall rating in slot 7 is reset together with the rating page, since SlotsOf gives
        // that page no slots.
        if (index == RatingPage)
            scored.push_back(7);
        for (size_t slot : scored) {
            mMonitorRating[slot] = -1.0;
            mWithheld[slot] = Withheld::None;
            mWithheldNames[slot].clear();
            mUnratedNotes[slot].clear();
        }
    }
    // False means that no part of the full report has begun, which keeps StartReportPage from
    // putting a page break before the first part.
    globals::gbFirstPage = false;
    // Kept in a global so that End can hand the same name to the window once the pages are filled.
    globals::Displayname = displayName;
    // The full report is emptied whatever the flags say, so after a partial filling it holds only
    // the parts built in that run.
    if (ft()) {
        // The full report stays a paged document: it is printed, never shown.
        ft()->setText(QString());
        ft()->setTopMargin(0.8);
    }
}

// Closes a filling: selects the tab, marks the tests that the document lacks and shows the display
// name.
void ReportFill::End(Flags flags, const std::array<bool, kPages>& found, int tab) {
    if (flags.tab && mWindow.selectTab)
        mWindow.selectTab(tab < 0 ? 0 : tab);
    for (Page index : {GamutPage, UniformityPage, TonePage, ContrastPage, OSDPage, AccuracyPage}) {
        // found is also true for a test that is present but was not asked for, so such a page
        // keeps what it showed. Only a test absent from the document has its page replaced by the
        // message, whatever its flag says.
        if (found[size_t(index)])
            continue;
        Clear(index);
        ParagraphBuilder::AppendParagraph(page(index), kPageSpace, nullptr, 0, Ravel_Strings1::kTestWasNotPerformed());
    }
    if (mWindow.showDisplayName) {
        const QString& name = globals::Displayname;
        // An empty name also sends an empty label, so that no caption is left standing without a
        // value.
        mWindow.showDisplayName(name.isEmpty() ? QString() : Ravel_Strings1::kDisplayName(), name);
    }
}

// Goes through a fixed table of tests, so the parts of the full report follow the table's order
// and not the file's.
void ReportFill::FillAll_V2(const ResultsDictionary& root, Flags flags) {
    WaitCursor wait;
    Begin(flags, root.Lookup(QStringLiteral("DisplayName"), QString()));
    std::array<bool, kPages> found{};
    int tab = -1;
    // Keeps the lowest page index built so far, which End then selects. If pages 4, 2 and 3 are
    // built in turn, tab goes from 4 to 2 and stays there.
    auto built = [&](Page index) { tab = tab < 0 || index < tab ? int(index) : tab; };
    using namespace ElementReaders;
    // One object serves all tests in turn. The table's functions hold it by reference, so it must
    // outlive the loop and be reset before each test.
    Unread unread;
    const struct {
        const QString& name;
        Page page;
        bool build;
        std::function<void()> read;
    } elements[] = {
        {kGamutElement, GamutPage, flags.gamut, [&] { FillAllGamut(root, &unread); }},
        {kToneElement, TonePage, flags.tone, [&] { FillAllTone(root, &unread); }},
        {kContrastElement, ContrastPage, flags.contrast, [&] { FillAllContrast(root, &unread); }},
        {kOSDElement, OSDPage, flags.osd, [&] { FillAllOSD(root, &unread); }},
        {kUniformityElement, UniformityPage, flags.uniformity,
         [&] {
             // The levels are read twice, once for the colour tables and once for the luminance
             // tables. Only the first reading gets the counters; otherwise every unread value
             // would count double.
             FillAllUniformity(root, true, &unread);
             FillAllUniformity(root, false);
         }},
        {kColorAccuracyElement, AccuracyPage, true, [&] { FillAllColorAccuracy(root, &unread); }},
    };
    for (const auto& element : elements) {
        if (!root.HasKey(element.name))
            continue;
        // Set before the build flag is tested, so that End does not report a present but
        // unrequested test as not performed.
        found[size_t(element.page)] = true;
        if (!element.build)
            continue;
        unread = {};
        // Has to be set before the reader runs: FillAllColorAccuracy looks at it to decide whether
        // the stored summary still fits the patches.
        unread.incomplete = PageOfElement(mCutElement) == element.page;
        Guarded(*this, element.page, element.read);
        // An element present under its name but of no readable shape (a text, no set or level) says so.
        FormattedText* shown = page(element.page);
        // Tested before TellUnread, whose notes are paragraphs too and would make an otherwise
        // empty page look filled.
        if (shown && shown->getDoc().getParagraphCount() == 0)
            ParagraphBuilder::AppendParagraph(shown, kPageSpace, nullptr, 0, kUnreadable);
        TellUnread(element.page, unread);
        Withhold(element.page, unread);
        built(element.page);
    }
    // Comes after the last Withhold, so that the table shows withheld tests as not rated.
    Guarded(*this, RatingPage, [&] { FillMonitorRating(); });
    built(RatingPage);
    End(flags, found, tab);
}

// Tone, OSD, contrast and gamut are handled in the order the file has them, then uniformity in two
// passes, then accuracy. Counters are kept per page, because a test such as tone may come as
// several elements whose notes are told together at the end.
void ReportFill::FillAll_V1(const QDomDocument& document, Flags flags) {
    using namespace ResultsDocument::Caps;
    WaitCursor wait;
    const QDomElement root = document.documentElement();
    Begin(flags, root.attribute(QStringLiteral("title")));
    std::array<bool, kPages> found{};
    std::array<Unread, kPages> unread{};
    std::array<int, kPages> seen{};
    int tab = -1;
    auto built = [&](Page index) { tab = tab < 0 || index < tab ? int(index) : tab; };
    // With this cap the branch that counts leftovers is never reached, which is why no Unread is
    // needed here.
    const std::vector<QDomElement> elements = ChildElements(root, INT_MAX, nullptr);

    for (const QDomElement& e : elements) {
        if (Named(e, ElementReaders::kToneElement)) {
            found[TonePage] = true;
            // The flag is tested first, so elements of a test that was not asked for are not
            // counted as left out. Further sets up to kToneSets each get their own part.
            if (!flags.tone || !Within(seen[TonePage], kToneSets, unread[TonePage]))
                continue;
            Unread* u = &unread[TonePage];
            std::vector<XYZColor> levels;
            // Held in a variable because the loop below recognises the last level by its address.
            // Looping over copies would break that comparison and no level would be required to
            // hold light.
            const std::vector<QDomElement> read = ChildElements(e, kToneLevels, u);
            // The ramp rises from black: its top is lit.
            for (const QDomElement& r : read)
                levels.push_back(V1XYZ(r, QString(), u, &r == &read.back()));
            // A set without a preset gamma has none (0).
            const double preset = e.hasAttribute(QStringLiteral("tgamma"))
                                      ? ElementReaders::Checked(V1Number(e, QStringLiteral("tgamma")), 0, 10, u,
                                                                V1Name(e, QStringLiteral("tgamma")))
                                      : 0.0;
            Guarded(*this, TonePage, [&] { FillTone(levels, e.attribute(QStringLiteral("title")), preset); });
            built(TonePage);
        } else if (Named(e, ElementReaders::kOSDElement)) {
            found[OSDPage] = true;
            if (!flags.osd || !Within(seen[OSDPage], 1, unread[OSDPage]))
                continue;
            Unread* u = &unread[OSDPage];
            QStringList titles;
            std::vector<XYZColor> blacks, whites;
            for (const QDomElement& r : ChildElements(e, kOSDSettings, u)) {
                titles << r.attribute(QStringLiteral("title"));
                blacks.push_back(V1XYZ(r, QStringLiteral("black"), u));
                whites.push_back(V1XYZ(r, QStringLiteral("white"), u, kLit));
            }
            Guarded(*this, OSDPage, [&] { FillOSD(titles, blacks, whites); });
            built(OSDPage);
        } else if (Named(e, ElementReaders::kContrastElement)) {
            found[ContrastPage] = true;
            // Only the first contrast element is shown; each further one is counted as an entry
            // left out.
            if (!flags.contrast || !Within(seen[ContrastPage], 1, unread[ContrastPage]))
                continue;
            Unread* u = &unread[ContrastPage];
            std::vector<XYZColor> blacks, whites;
            for (const QDomElement& r : ChildElements(e, kContrastSteps, u)) {
                blacks.push_back(V1XYZ(r, QStringLiteral("black"), u));
                whites.push_back(V1XYZ(r, QStringLiteral("white"), u, kLit));
            }
            Guarded(*this, ContrastPage, [&] { FillContrast(blacks, whites); });
            built(ContrastPage);
        } else if (Named(e, ElementReaders::kGamutElement)) {
            found[GamutPage] = true;
            if (!flags.gamut || !Within(seen[GamutPage], 1, unread[GamutPage]))
                continue;
            Unread* u = &unread[GamutPage];
            Guarded(*this, GamutPage, [&] {
                FillGamut(V1XYZ(e, QStringLiteral("black"), u), V1XYZ(e, QStringLiteral("red"), u, kLit),
                          V1XYZ(e, QStringLiteral("green"), u, kLit), V1XYZ(e, QStringLiteral("blue"), u, kLit),
                          V1XYZ(e, QStringLiteral("white"), u, kLit));
            });
            built(GamutPage);
        }
    }
    // All colour tables come before all luminance tables, the same order as in the version-2 path.
    for (bool colour : {true, false}) {
        // Starts again at zero in each pass, so both passes accept the same levels.
        int levels = 0;
        for (const QDomElement& e : elements) {
            if (!Named(e, ElementReaders::kUniformityElement))
                continue;
            found[UniformityPage] = true;
            // The counts are taken once, on the colour pass.
            Unread ignored;
            // The second pass reads the same elements again. Its counts go into an object that is
            // thrown away, otherwise each unread value would be reported twice.
            Unread& u = colour ? unread[UniformityPage] : ignored;
            if (!flags.uniformity || !Within(levels, kUniformityLevels, u))
                continue;
            std::vector<XYZColor> cells;
            for (const QDomElement& r : ChildElements(e, kUniformityCells, &u))
                cells.push_back(V1XYZ(r, QString(), &u, kLit));
            Guarded(*this, UniformityPage,
                    [&] { FillUniformity(e.attribute(QStringLiteral("title")), cells, colour); });
            built(UniformityPage);
        }
    }
    for (const QDomElement& e : elements) {
        if (!Named(e, kV1AccuracyElement))
            continue;
        found[AccuracyPage] = true;
        if (!Within(seen[AccuracyPage], 1, unread[AccuracyPage]))
            continue;
        Unread* u = &unread[AccuracyPage];
        QStringList names;
        std::vector<Types::LabColor> references, measured;
        std::vector<double> deltaE;
        std::vector<int64_t> colours;
        for (const QDomElement& r : ChildElements(e, kAccuracySamples, u)) {
            names << r.attribute(QStringLiteral("name"));
            references.push_back(V1Lab(r, QStringLiteral("o"), u));
            measured.push_back(V1Lab(r, QStringLiteral("m"), u));
            deltaE.push_back(V1DeltaE(r, QStringLiteral("deltaE"), u));
            // An RGB value outside 0..0xFFFFFF is limited before it becomes an integer.
            const double rgb = ElementReaders::Checked(std::trunc(V1Number(r, QStringLiteral("mIntRGB"))), 0,
                                                       16777215.0, u, V1Name(r, QStringLiteral("mIntRGB")));
            // -1 marks a colour that was not read. Converting NaN to an integer would be
            // undefined.
            colours.push_back(std::isfinite(rgb) ? int64_t(rgb) : -1);
        }
        Guarded(*this, AccuracyPage, [&] {
            FillColorAccuracy(names, references, measured, deltaE, V1DeltaE(e, QStringLiteral("min"), u),
                              V1DeltaE(e, QStringLiteral("max"), u), V1DeltaE(e, QStringLiteral("avg"), u), colours);
        });
        built(AccuracyPage);
    }
    // Runs after all the loops because the counts of a page can still grow until its last element
    // has been read.
    for (Page index : {GamutPage, TonePage, ContrastPage, OSDPage, UniformityPage, AccuracyPage}) {
        if (!found[size_t(index)])
            continue;
        // A cut in the file adds to what the readers found, hence the or-assignment. With no cut
        // element PageOfElement gives kPages, which matches none of these pages.
        unread[size_t(index)].incomplete |= PageOfElement(mCutElement) == index;
        TellUnread(index, unread[size_t(index)]);
        Withhold(index, unread[size_t(index)]);
    }
    Guarded(*this, RatingPage, [&] { FillMonitorRating(); });
    built(RatingPage);
    End(flags, found, tab);
}

// Puts each note in its own paragraph on the test's page, but a single line with the test's name
// into the full report, where no page tells which test is meant. The same line is kept in
// mUnreadNotes.
void ReportFill::TellUnread(Page index, const ElementReaders::Unread& unread) {
    if (!unread.Any())
        return;
    for (const QString& note : unread.Notes())
        ParagraphBuilder::AppendParagraph(page(index), kPageSpace, nullptr, 0, note);
    const QString told = TestName(index) + QStringLiteral(": ") + unread.Note();
    // The printed report names what was left out too, under the test's name: in a version-1 filling the notes
    // follow the last test's part.
    ParagraphBuilder::AppendParagraph(nullptr, 0, ft(), 0, told);
    mUnreadNotes << told;
}

// Decides whether a test may be rated. Incomplete outranks values not read. Entries left out
// beyond a cap do not withhold a rating by themselves.
void ReportFill::Withhold(Page index, const ElementReaders::Unread& unread) {
    const Withheld why = unread.incomplete   ? Withheld::Incomplete
                         : unread.values > 0 ? Withheld::NotRead
                                             : Withheld::None;
    for (size_t slot : SlotsOf(index)) {
        mWithheld[slot] = why;
        // The names are kept only where they explain the reason. In the other cases the list is
        // emptied, so none remain from an earlier call.
        mWithheldNames[slot] = why == Withheld::NotRead ? unread.named : QStringList();
        if (why != Withheld::None)
            mMonitorRating[slot] = -1.0;
    }
}

// Turns the reason for a missing gamma estimate into a sentence, and returns an empty text when
// there is no such reason. FillTone calls it only after CalculateGamma has failed.
QString ReportFill::kNoGamma(const std::vector<XYZColor>& levels) {
    const ToneGamma::Why why = ToneGamma::WhyNoEstimate(levels);
    const auto luminance = [](double y) { return l10n::ShownNumber(y, 3); };
    QString reason;
    switch (why.reason) {
    case ToneGamma::NoEstimate::None:
        return {};
    case ToneGamma::NoEstimate::TooFewReadings:
        reason = l10n::Lookup(QStringLiteral("ReportFill.kNoGammaTooFew"),
                              QStringLiteral("the ramp holds fewer than two levels"));
        break;
    case ToneGamma::NoEstimate::EndNotRead:
        reason = l10n::Lookup(QStringLiteral("ReportFill.kNoGammaEndNotRead"),
                              QStringLiteral("its black or its top was not read"));
        break;
    // Readings are numbered from 1 in the text while why.above counts from 0. In a ramp of 11
    // levels with above at 7, the text names reading 11 as the top and reading 8 as the one above
    // it.
    case ToneGamma::NoEstimate::TopBelowALevel:
        reason = l10n::Lookup(QStringLiteral("ReportFill.kNoGammaTopBelow"),
                              QStringLiteral("its top (reading %1, %2 cd/m2) lies below reading %3 (%4 cd/m2)"))
                     .arg(QString::number(levels.size()), luminance(levels.back().Y), QString::number(why.above + 1),
                          luminance(levels[why.above].Y));
        break;
    case ToneGamma::NoEstimate::TopNotAboveBlack:
        reason = l10n::Lookup(QStringLiteral("ReportFill.kNoGammaTopNotAbove"),
                              QStringLiteral("its top (%1 cd/m2) is not above its black (%2 cd/m2)"))
                     .arg(luminance(levels.back().Y), luminance(levels.front().Y));
        break;
    case ToneGamma::NoEstimate::NoLevelBetween:
        reason = l10n::Lookup(QStringLiteral("ReportFill.kNoGammaNoLevel"),
                              QStringLiteral("none of its levels lies between its black and its top"));
        break;
    }
    return l10n::Lookup(QStringLiteral("ReportFill.kNoGamma"),
                        QStringLiteral("No gamma can be estimated: %1. The gamma is shown as \"na\" and not rated."))
        .arg(reason);
}

// ---- Element readers ----

void ReportFill::FillAllGamut(const ResultsDictionary& root, ElementReaders::Unread* unread) {
    if (const auto gamut = ElementReaders::ReadGamut(root, unread))
        FillGamut(gamut->black, gamut->red, gamut->green, gamut->blue, gamut->white);
}

void ReportFill::FillAllTone(const ResultsDictionary& root, ElementReaders::Unread* unread) {
    // Version 2 passes 0 as the preset gamma, so FillTone writes no preset line for these sets.
    for (const auto& set : ElementReaders::ReadTone(root, unread))
        FillTone(set.levels, set.title, 0);
}

void ReportFill::FillAllContrast(const ResultsDictionary& root, ElementReaders::Unread* unread) {
    if (const auto contrast = ElementReaders::ReadContrast(root, unread))
        FillContrast(contrast->blacks, contrast->whites);
}

void ReportFill::FillAllOSD(const ResultsDictionary& root, ElementReaders::Unread* unread) {
    if (const auto osd = ElementReaders::ReadOSD(root, unread))
        FillOSD(osd->titles, osd->blacks, osd->whites);
}

void ReportFill::FillAllUniformity(const ResultsDictionary& root, bool colour, ElementReaders::Unread* unread) {
    for (const auto& level : ElementReaders::ReadUniformity(root, unread))
        FillUniformity(level.title, level.cells, colour);
}

void ReportFill::FillAllColorAccuracy(const ResultsDictionary& root, ElementReaders::Unread* unread) {
    auto a = ElementReaders::ReadColorAccuracy(root, unread);
    if (!a)
        return;
    // A test cut short keeps the summary of all its patches; the page's summary is that of the patches shown (those
    // whose difference was read).
    if (unread && unread->incomplete) {
        // Patches with an unread difference are NaN in deltaE and drop out here, so the three
        // figures agree with the numbers in the table.
        const std::array<double, 3> shown = Summary(a->deltaE);
        a->min = shown[0];
        a->max = shown[1];
        a->avg = shown[2];
    }
    FillColorAccuracy(a->names, a->references, a->measured, a->deltaE, a->min, a->max, a->avg, a->colours);
}

// ---- Page builders: each page's title and its table of values ----

void ReportFill::StartReportPage() {
    // Called first by every page builder. A filling without a full report needs no break and
    // leaves the flag alone.
    if (!ft())
        return;
    // The break goes on an empty paragraph of its own before each part except the first, so the
    // report does not open with a blank page.
    if (globals::gbFirstPage)
        ft()->getDoc().addNewParagraph()->setPageBreak(true);
    globals::gbFirstPage = true;
}

// Goes to the test's page and the full report together. Messages meant for one of them call
// ParagraphBuilder directly with null for the other.
void ReportFill::AppendText(Page index, const QString& text) {
    ParagraphBuilder::AppendParagraph(page(index), kPageSpace, ft(), 0, text);
}

// The table is drawn as a picture, so the text stays empty. Every row needs as many cells as the
// header.
void ReportFill::AppendTable(Page index, const QStringList& header, const QList<QStringList>& rows) {
    ParagraphBuilder::AppendParagraph(page(index), kPageSpace, ft(), 0, QString(), ValueTable::Draw(header, rows),
                                      false);
}

void ReportFill::FillGamut(const XYZColor& black, const XYZColor& red, const XYZColor& green, const XYZColor& blue,
                           const XYZColor& white) {
    StartReportPage();
    AppendText(GamutPage, Ravel_Strings1::kGamut());
    QList<QStringList> rows;
    // The pairs refer to the parameters and are used only inside this call. Each row becomes the
    // name, three XYZ cells and two chromaticity cells, matching the six headings below.
    const std::pair<const char*, const XYZColor&> readings[] = {
        {"Black", black}, {"Red", red}, {"Green", green}, {"Blue", blue}, {"White", white}};
    for (const auto& [name, c] : readings)
        rows << (QStringList{QString::fromLatin1(name)} + XYZCells(c) + Chromaticity(c));
    AppendTable(GamutPage,
                {QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("x"),
                 QStringLiteral("y")},
                rows);
}

void ReportFill::FillTone(const std::vector<XYZColor>& levels, const QString& title, double presetGamma) {
    StartReportPage();
    AppendText(TonePage, title.isEmpty() ? Ravel_Strings1::kToneResponse()
                                         : Ravel_Strings1::kToneResponse() + QStringLiteral(": ") + title);
    double gamma = 0, deviation = 0;
    // gamma and deviation are meaningful only when this returns true. In the other case the reason
    // is written in their place and the table of levels still follows.
    if (ToneGamma::CalculateGamma(levels, gamma, deviation))
        AppendText(TonePage,
                   QStringLiteral("%1 %2 (%3)").arg(Ravel_Strings1::kGamma(), Number(gamma, 1), Number(deviation, 2)));
    else
        AppendText(TonePage, kNoGamma(levels));
    // Zero stands for no preset, and a preset that could not be read is NaN, which also fails this
    // comparison. Neither one gets a line.
    if (presetGamma > 0)
        AppendText(TonePage, QStringLiteral("Preset %1 %2").arg(Ravel_Strings1::kGamma(), Number(presetGamma, 1)));
    QList<QStringList> rows;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Levels are taken as evenly spaced from 0 to 100 percent. Among 11 levels the one at
        // index 3 gives 100 x 3 / 10 = 30 percent. A single level shows 0, which avoids a division
        // by zero.
        const double level = levels.size() > 1 ? 100.0 * double(i) / double(levels.size() - 1) : 0.0;
        rows << (QStringList{Number(level, 1) + QLatin1Char('%')} + XYZCells(levels[i]));
    }
    AppendTable(TonePage, {QStringLiteral("Level"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")},
                rows);
}

void ReportFill::FillContrast(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites) {
    StartReportPage();
    AppendText(ContrastPage, Ravel_Strings1::kWhiteLuminanceAndContrast());
    QList<QStringList> rows;
    // Black and white readings are paired by position. If one list is longer, its surplus is left
    // out.
    const size_t n = std::min(blacks.size(), whites.size());
    for (size_t i = 0; i < n; ++i)
        rows << QStringList{QString::number(i + 1), Number(whites[i].Y, 2), Number(blacks[i].Y, 4),
                            Contrast(whites[i].Y, blacks[i].Y)};
    AppendTable(
        ContrastPage,
        {QStringLiteral("Step"), QStringLiteral("White Y"), QStringLiteral("Black Y"), QStringLiteral("Contrast")},
        rows);
}

void ReportFill::FillOSD(const QStringList& titles, const std::vector<XYZColor>& blacks,
                         const std::vector<XYZColor>& whites) {
    StartReportPage();
    AppendText(OSDPage, Ravel_Strings1::kOSDSettings());
    QList<QStringList> rows;
    // A setting is shown only when its title and both readings exist, so the shortest of the three
    // lists sets the number of rows.
    const size_t n = std::min({size_t(titles.size()), blacks.size(), whites.size()});
    for (size_t i = 0; i < n; ++i)
        rows << QStringList{titles[qsizetype(i)], Number(whites[i].Y, 2), Number(blacks[i].Y, 4),
                            Contrast(whites[i].Y, blacks[i].Y)};
    AppendTable(
        OSDPage,
        {QStringLiteral("Setting"), QStringLiteral("White Y"), QStringLiteral("Black Y"), QStringLiteral("Contrast")},
        rows);
}

// Builds one table for one level, either of chromaticities or of luminances. The callers run it
// once for each kind.
void ReportFill::FillUniformity(const QString& title, const std::vector<XYZColor>& cells, bool colour) {
    StartReportPage();
    AppendText(UniformityPage, Ravel_Strings1::kScreenUniformity() + QStringLiteral(": ") + title +
                                   (colour ? QStringLiteral(" (color)") : QStringLiteral(" (luminance)")));
    std::vector<double> luminance;
    for (const XYZColor& c : cells)
        luminance.push_back(c.Y);
    std::vector<double> x, y, z;
    // When this returns false the cells are listed by number instead. The 3 x 3 table below
    // indexes cells up to 8 and therefore depends on the early return.
    if (!UniformityGrids::BuildUniformityData1(luminance, x, y, z, colour)) {
        // Too few cells for the 3 x 3 screen: say so and list the cells there are.
        AppendText(UniformityPage, Ravel_Strings1::kUniformityTooFewCells().replace(QStringLiteral("#1"),
                                                                                    QString::number(cells.size())));
        QList<QStringList> rows;
        for (size_t i = 0; i < cells.size(); ++i)
            rows << (QStringList{QString::number(i + 1)} + XYZCells(cells[i]));
        AppendTable(UniformityPage,
                    {QStringLiteral("Cell"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, rows);
        return;
    }
    QList<QStringList> rows;
    const char* rowNames[] = {"Top", "Middle", "Bottom"};
    for (size_t m = 0; m < 3; ++m) {
        QStringList row{QString::fromLatin1(rowNames[m])};
        for (size_t n = 0; n < 3; ++n) {
            // Cells are stored row by row from the top left. Row 1 and column 2 give index 5, the
            // sixth cell, shown under Middle and Right.
            const XYZColor& c = cells[3 * m + n];
            row << (colour ? l10n::ShownList(Chromaticity(c)) : Number(z[3 * m + n], 2));
        }
        rows << row;
    }
    AppendTable(UniformityPage, {QString(), QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
                rows);
}

// min, max and avg are shown as passed in and are not worked out from deltaE here, so a caller
// that shortens the list has to adjust them itself.
void ReportFill::FillColorAccuracy(const QStringList& names, const std::vector<Types::LabColor>& references,
                                   const std::vector<Types::LabColor>& measured, const std::vector<double>& deltaE,
                                   double min, double max, double avg, const std::vector<int64_t>& colours) {
    StartReportPage();
    AppendText(AccuracyPage, Ravel_Strings1::kCalibrationAccuracy());
    AppendText(
        AccuracyPage,
        QStringLiteral("Delta E: min %1, max %2, average %3").arg(Number(min, 2), Number(max, 2), Number(avg, 2)));
    QList<QStringList> rows;
    const size_t n =
        std::min({size_t(names.size()), references.size(), measured.size(), deltaE.size(), colours.size()});
    // The colour is cut to its lowest 24 bits and written as six hexadecimal digits with leading
    // zeros, so 255 becomes "#0000ff".
    for (size_t i = 0; i < n; ++i)
        rows << QStringList{names[qsizetype(i)], Lab(references[i]), Lab(measured[i]), Number(deltaE[i], 2),
                            QStringLiteral("#%1").arg(colours[i] & 0xFFFFFF, 6, 16, QLatin1Char('0'))};
    AppendTable(AccuracyPage,
                {QStringLiteral("Patch"), QStringLiteral("Reference Lab"), QStringLiteral("Measured Lab"),
                 QStringLiteral("Delta E"), QStringLiteral("RGB")},
                rows);
}

// Lists the ratings as they stand and calculates none. Calling it before the tests have been
// withheld would show scores that are about to be removed.
void ReportFill::FillMonitorRating() {
    StartReportPage();
    AppendText(RatingPage, Ravel_Strings1::kMonitorRating());
    // The position in this list is the rating slot, so the order has to agree with SlotsOf, with
    // the overall rating last in slot 7. The loop below runs over mMonitorRating, so a further
    // slot needs a name here.
    const char* categories[] = {
        "Gamut",          "Tone response", "White point", "Contrast", "Luminance uniformity", "Color uniformity",
        "Color accuracy", "Overall"};
    QList<QStringList> rows;
    // Any negative value means not rated, whether the slot was reset or withheld. A rating of 0 is
    // a real score and is shown as a number.
    for (size_t i = 0; i < mMonitorRating.size(); ++i)
        rows << QStringList{QString::fromLatin1(categories[i]),
                            mMonitorRating[i] < 0 ? QStringLiteral("not rated") : Number(mMonitorRating[i], 1)};
    AppendTable(RatingPage, {QStringLiteral("Category"), QStringLiteral("Rating")}, rows);
}
