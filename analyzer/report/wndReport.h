#pragma once

#include "analyzer/report/fill/ReportFill.h"
#include "platform/richtext/FormattedText.h"
#include "plugins/lutrix/XYZColor.h"

#include <QDate>
#include <QDialog>
#include <QDomDocument>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QStackedWidget;
class GraffitiAquaTabPanelDeux;
class ZoomPanel;

// The analysis report: a drawn tab strip over seven read-only formatted-text pages (gamut, tone response,
// brightness and contrast, OSD settings, screen uniformity, colour accuracy, monitor rating), the reference gamut
// and gamma selectors, per-page zoom, Print and Close, and Save while fresh results are not saved. It holds one
// results document, from which every page is built through FillAll; the whole report is built beside the pages
// into the hidden paged document ft, which is what Print prints. A single instance, made on first use and not shown
// until a caller shows it; closing ends it (after the question of unsaved results), and the next use makes a fresh
// one.
class wndReport : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 7;
    // Page indexes: the page of PagePanel1 and the position of its tab.
    enum Page { kGamut, kTone, kContrast, kOSD, kUniformity, kAccuracy, kRating };

    // Which pages a filling rebuilds: tab (afterwards the tab of the first page filled comes to the front), gamut,
    // tone, uniformity, contrast, osd, accuracy and rating (these two clear their pages first; both pages are
    // rebuilt on every filling).
    using FillFlags = ReportFill::Flags;

    // The single instance, made (not shown) when none exists or the last one was closed.
    static wndReport& Instance();
    static bool Exists();
    static void Release();
    ~wndReport() override;

    // Keeps the document, offers the save dialog (the results folder, the display name made into a file name with
    // ".xml") and writes the document whole to the chosen file; a failed write is told to the user and leaves any
    // earlier file as it was. Then builds every page. The file written, none when the user cancelled or the write
    // failed: the results are then held unsaved, the Save button shows, and closing the window asks first.
    std::optional<QString> SaveAndShowReport(const QDomDocument& document, const QString& displayName);
    // The save of the held results again (the Save button): the dialog proposes the file last chosen, and the
    // write is SaveAndShowReport's. True when the results were written.
    bool SaveResults();
    // Fresh results that no file holds yet (never for a reopened file).
    bool UnsavedResults() const { return mUnsaved; }
    // The file the held results were last written to; empty when none.
    QString SavedFile() const { return mSavedFile; }
    // Whether the window may close, or the program end, now: with unsaved results the user is asked first, Save
    // (Return, the default), Discard, or Go Back (Escape, and a close of the question by the window system). Save
    // saves as the Save button does and lets go only once the results are written; Discard lets go of them. True
    // at once without unsaved results.
    enum class Leaving { Close, Quit };
    bool AskToKeepResults(Leaving leaving);
    // The program ends without its user (a signal): unsaved results are written whole to the program's kept folder
    // (KeptFiles, over the kept file they came from), for the next start to offer back, and the window lets go of
    // them without its question. The file written; empty without unsaved results, or when the write failed (*error
    // says why, and the results stay unsaved).
    QString KeepForNextStart(QString* error = nullptr);
    // Results kept by an earlier run taken back: held unsaved and saved and shown as a run's results are
    // (SaveAndShowReport); the kept file goes once they are saved or discarded, and until then an end without the
    // user writes it again.
    std::optional<QString> TakeBackKept(const QDomDocument& document, const QString& displayName,
                                        const QString& keptFile);
    // The kept folder of the analysis program (KeptFiles' application folder).
    static QString KeptFolderName();
    // Reads a saved results document and builds every page from it. Throws framework::IOException, with a message
    // for the user, for a file that cannot be read, is too large, is no XML up to its root, carries a DTD or
    // entities, or is not a results document; the report keeps what it showed then. A file cut short or damaged
    // further on shows what it holds before the fault and the user is told what was not read; entries beyond the
    // document's caps and values out of range are said on their pages. The file is never written.
    void LoadFromXML(const QString& path);
    // Shows the window modally; returns when the user has closed it.
    void ShowModal();

    // Builds the flagged pages, and ft anew, from the held document; nothing without a held document.
    void FillAll(const FillFlags& flags);
    void FillAll(bool tab, bool gamut, bool tone, bool uniformity, bool contrast, bool osd, bool accuracy, bool rating);
    // The report filling of the pages: it keeps the rating slots (-1 not rated).
    ReportFill& Filling() { return *mFill; }
    // Tests put their own filling in place of the report filling (an empty function restores it).
    using Filler = std::function<void(wndReport& window, const FillFlags& flags)>;
    static Filler SetFiller(Filler filler);

    // True while a reopened results document is shown.
    bool openprev = false;
    // Closing the window after a run (not a reopened document, not while the program quits) calls this.
    std::function<void()> closedAfterRun;

    const QDomDocument& Document() const { return mReportXML; }

    // The proposed file name: the display name with separators, "..", control characters and excess length taken
    // out, "Results" when nothing is left, and ".xml".
    static QString ProposedFileName(const QString& displayName);
    // The name of a printed report: the program's title, the display name made safe for a file name (left out
    // when nothing is left) and the date, as "Display Analysis Desk 27 2026-12-27". The PDF's title and the file
    // name the print dialog proposes.
    static QString ReportName(const QString& displayName, const QDate& date);

    // The save and open dialogs: a chosen file or none. Tests answer them through the hook.
    enum class FileDialog { Save, Open };
    using FileDialogHook = std::function<std::optional<QString>(FileDialog kind, const QString& proposedPath)>;
    static FileDialogHook SetFileDialogHook(FileDialogHook hook);
    static std::optional<QString> ChooseFile(FileDialog kind, const QString& proposedPath);
    // ShowModal's loop; tests close the window from the hook instead.
    using ModalHook = std::function<void(wndReport& window)>;
    static ModalHook SetModalHook(ModalHook hook);
    // The page-setup and print dialogs on the program's printer: true when the user confirmed. Tests answer them.
    enum class PrintDialog { PageSetup, Print };
    using PrintDialogHook = std::function<bool(PrintDialog kind, QPrinter& printer)>;
    static PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
    // The program's printer (US letter from the paper's corner when made); its setup lasts from print to print.
    static QPrinter& Printer();

    // The page (its control) of a page index, none outside 0 to 6.
    FormattedText* PageText(int index) const;
    // The page index of the selected tab, found by its caption; 0 for a caption of no page.
    int GetPanelID() const;
    // The window size the layout is made for; controls keep their distances to the edges they are locked to.
    static constexpr int kLayoutWidth = 1230;
    static constexpr int kLayoutHeight = 677;

    // Print: the page setup, then the print dialog, then ft printed with its page header and footer; afterwards
    // every page is built again. ft is built again in full before it is printed, whatever the last filling
    // rebuilt. The number of pages printed.
    int PrintReports();
    // The header and footer of a printed page of ft: the logo, the long title and a rule at the top, the page
    // number, the display name with the date and a rule at the bottom, all a quarter inch (18 points at scale 1)
    // or more from the paper's edges and outside the body's margins. Draws nothing when not printing.
    void ft_PostPageDraw(FormattedText& control, QPainter& painter, const FTPage& page, bool printing, double scale);

    // Handlers of the controls (public for the tests, which raise them as the controls do).
    void tabs_ValueChanged();
    void Close_Action();
    void Print_Action();
    void Save_Action();
    FTScrollbar* Page_GetScrollbar(int page, bool vertical);
    void Page_MouseMove(int page);
    void Page_SingleClick(int page);
    void Zoom_ValueChanged(int page, int mode);
    // A press on a selector's name label toggles its check box; false: the press is not claimed.
    bool SelectorText_MouseDown(QCheckBox* box);
    void GamutBox_Action();
    void GammaBox_Action();

    // ---- State the page builders read and write ----
    QImage FilledGamut;
    XYZColor gammutblack, gammutblue, gammutgreen, gammutred, gammutwhite;
    QDomDocument mReportXML;
    int64_t savelumcount = 0;
    int64_t savelumcount2 = 0;
    std::vector<std::vector<XYZColor>> savelums{std::vector<XYZColor>(1)};
    std::vector<double> savetgamma;

    // ---- Controls, by their names ----
    GraffitiAquaTabPanelDeux* tabs = nullptr;
    QLabel* lblShowDisplayName = nullptr;
    QLabel* lblDisplayName = nullptr;
    FormattedText* ft = nullptr;
    QStackedWidget* PagePanel1 = nullptr;
    FormattedText* GammutText = nullptr;
    FormattedText* ToneText = nullptr;
    FormattedText* ContrastText = nullptr;
    FormattedText* OSDText = nullptr;
    FormattedText* UniformityText = nullptr;
    FormattedText* CalibrationAccuracyText = nullptr;
    FormattedText* MonitorRatingText = nullptr;
    // Vertical and horizontal scroll bar of each page, by page index.
    std::array<FTScrollbar*, kPageCount> verticalBars{};
    std::array<FTScrollbar*, kPageCount> horizontalBars{};
    std::array<ZoomPanel*, kPageCount> zoomPanels{};
    QLabel *NTSCText = nullptr, *sRGBText = nullptr, *AdobeRGBText = nullptr, *DCIP3Text = nullptr;
    QCheckBox *NTSCchkbx = nullptr, *sRGBchkbx = nullptr, *AdobeRGBchkbx = nullptr, *DCIP3chkbx = nullptr;
    QLabel *PercentSRGBText = nullptr, *PercentAdobeRGBText = nullptr, *PercentDCIP3Text = nullptr,
           *PercentNTSCText = nullptr;
    QLabel *StaticText1 = nullptr, *StaticText2 = nullptr;
    QLabel *gamma22text = nullptr, *gamma18text = nullptr;
    QCheckBox *gamma22chkbx = nullptr, *gamma18chkbx = nullptr;
    QPushButton* Close = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Save = nullptr; // shown while the results are unsaved

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    wndReport();
    void CreateControls();
    void Event_Open();
    void WriteChartFile();
    // Records a control's place in window coordinates and the window edges it is locked to; placed now and at
    // every resize.
    enum Lock { L = 1, T = 2, R = 4, B = 8 };
    void Place(QWidget* control, const QRect& windowPlace, int locks);
    void ApplyLocks();

    struct Placement {
        QWidget* control;
        QRect place;
        int locks;
        QRect fitted{}; // a label fitted to its text: its place before the first fitting
    };
    void FitLabels();
    std::vector<Placement> mPlacements;
    std::unique_ptr<ReportFill> mFill;
    bool mClosed = false;
    void SetUnsaved(bool unsaved);
    bool mUnsaved = false;
    QString mSavedFile;
    QString mKeptFile; // the kept file the held results came from, or were kept in; empty when none
    void LetGoOfKept();
    QString mProposedPath; // where the save dialog starts: the file last chosen, else the proposed name
};
