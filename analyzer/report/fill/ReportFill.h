#pragma once

#include "analyzer/report/fill/ElementReaders.h"
#include "analyzer/report/fill/ResultsDictionary.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class FormattedText;

// The report filling: builds the report window's seven result pages and the full report from a results
// document, version 2 through the element readers and version 1 (numbers in attributes) directly, with eight
// flags saying which pages are rebuilt. The window hands over its pages and a few hooks; the filling keeps the
// rating slots. The page builders are virtual; these give each page its title and its table of values.
class ReportFill {
public:
    // Page indexes, the order of the window's tabs.
    enum Page { GamutPage, TonePage, ContrastPage, OSDPage, UniformityPage, AccuracyPage, RatingPage, kPages };

    struct Flags {
        bool tab = true, gamut = true, tone = true, uniformity = true, contrast = true, osd = true, accuracy = true,
             rating = true;
        static Flags All() { return {}; }
        // The reference-gamut boxes rebuild the gamut page; the reference-gamma boxes the tone page.
        static Flags GamutReference() { return {false, true, false, false, false, false, true, true}; }
        static Flags GammaReference() { return {false, false, true, false, false, false, true, true}; }
    };

    // What the filling writes to besides the pages: the display-name labels (the label text and the name; both
    // empty for no name) and the tab strip. Unset hooks are skipped.
    struct Window {
        std::array<FormattedText*, kPages> pages{};
        FormattedText* ft = nullptr;
        std::function<void(const QString& label, const QString& name)> showDisplayName;
        std::function<void(int page)> selectTab;
    };

    explicit ReportFill(Window window);
    virtual ~ReportFill();
    ReportFill(const ReportFill&) = delete;
    ReportFill& operator=(const ReportFill&) = delete;

    // Fills from the document: a "Version" that reads as 2 (its integer part) fills as version 2, anything else
    // (none included) as version 1. A null document changes nothing. Either reads no more entries than the
    // results document's caps allow and reads values out of range at their limit; a page whose results were not all
    // read says so under them.
    void FillAll(const QDomDocument& document, Flags flags);
    void FillAll_V1(const QDomDocument& document, Flags flags);
    void FillAll_V2(const ResultsDictionary& root, Flags flags);

    // The version-2 element readers: each hands its element's values to its builder (none when it is absent),
    // counting in *unread what it did not read.
    void FillAllGamut(const ResultsDictionary& root, ElementReaders::Unread* unread = nullptr);
    void FillAllTone(const ResultsDictionary& root, ElementReaders::Unread* unread = nullptr);
    void FillAllContrast(const ResultsDictionary& root, ElementReaders::Unread* unread = nullptr);
    void FillAllOSD(const ResultsDictionary& root, ElementReaders::Unread* unread = nullptr);
    void FillAllUniformity(const ResultsDictionary& root, bool colour, ElementReaders::Unread* unread = nullptr);
    void FillAllColorAccuracy(const ResultsDictionary& root, ElementReaders::Unread* unread = nullptr);

    // The page builders; each appends its section to its page and to the full report.
    virtual void FillGamut(const XYZColor& black, const XYZColor& red, const XYZColor& green, const XYZColor& blue,
                           const XYZColor& white);
    virtual void FillTone(const std::vector<XYZColor>& levels, const QString& title, double presetGamma);
    virtual void FillContrast(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites);
    virtual void FillOSD(const QStringList& titles, const std::vector<XYZColor>& blacks,
                         const std::vector<XYZColor>& whites);
    virtual void FillUniformity(const QString& title, const std::vector<XYZColor>& cells, bool colour);
    virtual void FillColorAccuracy(const QStringList& names, const std::vector<Types::LabColor>& references,
                                   const std::vector<Types::LabColor>& measured, const std::vector<double>& deltaE,
                                   double min, double max, double avg, const std::vector<int64_t>& colours);
    virtual void FillMonitorRating();

    // The eight rating slots (gamut, tone response, white point, contrast, luminance uniformity, colour
    // uniformity, colour accuracy, overall); -1 is not rated.
    std::array<double, 8> mMonitorRating;
    void ResetRatings() {
        mMonitorRating.fill(-1.0);
        mWithheld.fill(Withheld::None);
        mWithheldNames.fill({});
        mUnratedNotes.fill({});
    }
    // Why a slot of a test in the document holds no score: values of the test could not be read, or the test
    // holds fewer readings than it takes. Set by every filling of the test's page, with the values not read by
    // their names (Unread::named).
    enum class Withheld { None, NotRead, Incomplete };
    std::array<Withheld, 8> mWithheld{};
    std::array<QStringList, 8> mWithheldNames{};
    // Why a slot of a test that was performed and read whole holds no score, as its rating note says it (a tone ramp
    // that gives no gamma, whites too dim to rate); empty for none. Set by the page builders.
    std::array<QString, 8> mUnratedNotes{};

    // The note of a tone ramp that gives no gamma (see ToneGamma::WhyNoEstimate), naming why: its gamma is shown as
    // "na" and not rated.
    static QString kNoGamma(const std::vector<XYZColor>& levels);

    // The root element's child that the document was cut short in (its test is read as incomplete); empty for a
    // document read whole. Holds for every filling until changed.
    void SetCutElement(const QString& name) { mCutElement = name; }
    // What the last filling of all pages could not read, one line per test ("Gamut: ..."), the document's
    // version first when it is none this program reads; empty when everything was read.
    const QStringList& UnreadNotes() const { return mUnreadNotes; }

    FormattedText* page(Page index) const { return mWindow.pages[size_t(index)]; }
    FormattedText* ft() const { return mWindow.ft; }

protected:
    // Starts a builder's part of the full report: a page break before every part but the first of a filling.
    void StartReportPage();
    // A title or line of text, and a table of values, on the page and in the full report.
    void AppendText(Page page, const QString& text);
    void AppendTable(Page page, const QStringList& header, const QList<QStringList>& rows);

private:
    void Begin(Flags flags, const QString& displayName);
    void End(Flags flags, const std::array<bool, kPages>& found, int tab);
    void Clear(Page index);
    // The note under a page's results saying what was not read, when anything was not, and the same under the
    // test's name in the full report.
    void TellUnread(Page index, const ElementReaders::Unread& unread);
    // Takes a test's scores out when its values were not all read or it is incomplete.
    void Withhold(Page index, const ElementReaders::Unread& unread);
    Window mWindow;
    QString mCutElement;
    QStringList mUnreadNotes;
};
