/*
 * Builds and runs the modal results window: tabbed pages of formatted text with zoom, scroll bars
 * and reference selectors, and a hidden document for printing. Results arrive as XML through
 * SaveAndShowReport or LoadFromXML, are held in mReportXML, and are turned into pages by FillAll.
 * The current window lives in file-level state, and Instance creates it, opens it and replaces it
 * once it has closed. mUnsaved decides whether closing asks a question, while the path members
 * follow where the results were saved, proposed or kept. Control positions are stored for a fixed
 * base size, and ApplyLocks derives the real geometry from them.
 */
#include "analyzer/report/wndReport.h"

#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/ShareInfoLocal.h"
#include "analyzer/app/UtilsWindowPlacement.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/report/ReportBackdrop.h"
#include "analyzer/report/pages/ReportPages.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/texts/Ravel_StringsCHANGED.h"
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeux.h"
#include "analyzer/windows/controls/ZoomPanel.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/PageSetup.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/RecordFileName.h"
#include "platform/files/AtomicWrite.h"
#include "platform/framework/Clock.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The window callers currently get. It may already have closed and still be held here, which is
// why Exists also looks at mClosed.
std::unique_ptr<wndReport> gInstance;
// A closed window stays alive until the next one closes or the report is released, so that a caller's reference
// to it (hiding it after its modal run) never meets a new, empty window.
std::unique_ptr<wndReport> gClosed;
// Replacements for the dialogs, the modal loop and the page filling; an empty one leaves the
// built-in behaviour in place. Each setter swaps and returns the previous value, so a caller can
// put it back.
wndReport::FileDialogHook gFileDialogHook;
wndReport::ModalHook gModalHook;
wndReport::PrintDialogHook gPrintDialogHook;
wndReport::Filler gFiller;

QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("wndReport.") + QLatin1String(key), QString::fromUtf8(english));
}

// Results are the user's documents: they are proposed in the documents folder.
QDir ResultsFolder() { return QDir(PreferencesUtils::DocumentsFolderToOpen()); }

// One printer serves the whole run, so choices made in a print dialog are still set at the next
// print. The second static prepares it once, on the first call, after the printer itself has been
// constructed.
QPrinter& ProgramPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    static const bool made = [] {
        // ft's pages take the printer's paper (the locale's until the user chooses) and carry their own margins:
        // the printer draws from the paper's corner.
        App::PreparePrinter(printer, QString());
        printer.setFullPage(true);
        return true;
    }();
    (void)made;
    return printer;
}

// With a hook set, no dialog appears and the hook's answer decides. Otherwise page setup opens
// only for a native printer; for other formats the short circuit counts the step as accepted.
bool AskPrintDialog(wndReport::PrintDialog kind, QPrinter& printer) {
    if (gPrintDialogHook)
        return gPrintDialogHook(kind, printer);
    // A PDF printer takes its paper in the print dialog that follows.
    if (kind == wndReport::PrintDialog::PageSetup)
        return printer.outputFormat() != QPrinter::NativeFormat || App::RunPageSetupDialog(printer, nullptr);
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

QFont SystemFont(double pixels, bool bold = false) {
    QFont font = QApplication::font();
    // Qt does not accept a pixel size of zero or less, hence the lower bound: 0.4 rounds to 0 and
    // is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// Takes 0xRRGGBB: 0xFF8040 splits into red 255, green 128 and blue 64.
QColor Rgb(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Loaded at the first call and shared afterwards. A picture that cannot be read gives a null
// image, which ft_PostPageDraw tests for.
const QImage& Logo() {
    static const QImage logo(framework::ResourcesFolder() + QStringLiteral("/pictures/QVLogo.png"));
    return logo;
}

// The caption constants of the tabs, in page order.
QStringList TabCaptions() {
    // The position in this list is the page index: GetPanelID searches it for the selected tab's
    // text, so it must stay in step with the page constants. Captions must differ from each other
    // and hold no comma, since Event_Open joins them with commas.
    return {Ravel_Strings1::kGamut(),
            Ravel_Strings1::kToneResponse(),
            Ravel_Strings1::kWhiteLuminanceAndContrast(),
            Ravel_Strings1::kOSDSettings(),
            Ravel_Strings1::kScreenUniformity(),
            Ravel_Strings1::kCalibrationAccuracy(),
            Ravel_Strings1::kMonitorRating()};
}

// A page's display scale after a click in a zoom mode; none for actual size.
std::optional<double> ClickedScale(int mode, double displayScale) {
    // Steps are added, not multiplied: from 1.0 a click leads to 1.25 or 0.75, and a click in the
    // opposite mode leads back to exactly 1.0.
    constexpr double kStep = 0.25;
    if (mode == 1)
        return displayScale + kStep;
    if (mode == 2)
        return displayScale - kStep;
    return std::nullopt;
}

} // namespace

// ---- Instance and lifecycle ----

wndReport& wndReport::Instance() {
    // The move leaves gInstance null, which makes the next test build a new window. It also
    // destroys the window parked in gClosed before, so references to that older one end here.
    if (gInstance && gInstance->mClosed)
        gClosed = std::move(gInstance);
    if (!gInstance) {
        // The pointer is stored before Event_Open runs, so a call to Instance made from there gets
        // this window and does not build a second one.
        gInstance.reset(new wndReport());
        gInstance->Event_Open();
    }
    return *gInstance;
}

bool wndReport::Exists() { return gInstance != nullptr && !gInstance->mClosed; }

void wndReport::Release() {
    // Ends the life of the current and the parked window, so references obtained from Instance
    // must not be used after this.
    gInstance.reset();
    gClosed.reset();
}

wndReport::~wndReport() = default;

wndReport::wndReport() {
    setObjectName(QStringLiteral("wndReport"));
    setWindowTitle(Ravel_Strings1::kAppTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(650, 500);
    setMaximumSize(32000, 32000);
    resize(kLayoutWidth, kLayoutHeight);
    // Modal from its first showing: its callers show it before its save dialog and only then run its loop, and a
    // window shown without its modality would not take it at the loop (the windows beneath would not be blocked, and
    // the program's end would not find it in front).
    setWindowModality(Qt::ApplicationModal);
    // Must come before the filling is set up: the page pointers and ft handed over below are
    // created by this call and are copied as they stand at that moment.
    CreateControls();
    ReportFill::Window pages;
    for (int i = 0; i < kPageCount; ++i)
        pages.pages[size_t(i)] = PageText(i);
    pages.ft = ft;
    // The filling reaches the window through these callbacks. They capture this and so must not
    // outlive the window, which owns mFill.
    pages.showDisplayName = [this](const QString& label, const QString& name) {
        lblShowDisplayName->setText(label);
        lblDisplayName->setText(name);
    };
    pages.selectTab = [this](int page) { tabs->SetTabValue(page); };
    // Kept under its concrete type until setCoverageLabel is assigned, and only then moved to
    // mFill. FillAll casts mFill back to ReportPages without a check, so no other type may be
    // stored there.
    auto fill = std::make_unique<ReportPages>(std::move(pages));
    fill->setCoverageLabel = [this](ReportPages::Space space, const QString& text) {
        // ReportPages::Space indexes this array, so the labels must stay in the order of its
        // values.
        QLabel* const labels[] = {PercentSRGBText, PercentAdobeRGBText, PercentDCIP3Text, PercentNTSCText};
        labels[space]->setText(text);
        FitLabels();
    };
    mFill = std::move(fill);
    // Quit reaches the program from its modal report too, whose loop blocks the main window's menu: it asks about
    // unsaved results as the program's Quit does.
    auto* quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), this);
    quit->setObjectName(QStringLiteral("Quit"));
    connect(quit, &QShortcut::activated, this, [] { App::Quit(); });
}

void wndReport::FitLabels() {
    // Every label is as wide as its text at least, growing away from the side it is aligned to; its place in the
    // layout is the least it takes.
    const auto fit = [](Placement& p, const QLabel& label) {
        // The first fit remembers the layout rectangle, and later fits start from it again, so a
        // label widened for a long text shrinks for a shorter one. The shifts in Event_Open come
        // before the first fit and are therefore included; a later change to place alone would be
        // undone here.
        if (p.fitted.isNull())
            p.fitted = p.place;
        QRect place = p.fitted;
        const int wanted = label.fontMetrics().horizontalAdvance(label.text()) + 2;
        // A QRect's right() is left + width - 1, hence the + 1. A right-aligned label at x 4 and
        // 76 wide has its right() at 79; a text that wants 100 moves the left edge to 79 + 1 - 100
        // = -20, and the right edge stays.
        if (wanted > place.width()) {
            if (label.alignment() & Qt::AlignRight)
                place.setLeft(place.right() + 1 - wanted);
            else
                place.setWidth(wanted);
        }
        p.place = place;
    };
    for (Placement& p : mPlacements)
        if (const auto* label = qobject_cast<const QLabel*>(p.control))
            fit(p, *label);
    // The coverage labels ("100% of AdobeRGB" as well as "98% of sRGB") keep at least the layout's gap between
    // them, in their order.
    constexpr int kGap = 10;
    // The first column after the previous label, with 0 for none yet, so the first label keeps its
    // place. Labels move only to the right: if this is 200, the next one starts at 210 or beyond.
    int right = 0;
    for (QLabel* label : {PercentSRGBText, PercentAdobeRGBText, PercentDCIP3Text, PercentNTSCText})
        for (Placement& p : mPlacements)
            if (p.control == label) {
                if (right > 0)
                    p.place.moveLeft(std::max(p.place.left(), right + kGap));
                right = p.place.right() + 1;
            }
    ApplyLocks();
}

// Takes the rectangle in window coordinates, even for a control that sits inside a page. The
// control must already have its parent, because ApplyLocks reads it straight away.
void wndReport::Place(QWidget* control, const QRect& windowPlace, int locks) {
    mPlacements.push_back({control, windowPlace, locks});
    ApplyLocks();
}

void wndReport::ApplyLocks() {
    // The geometry is worked out afresh from the stored rectangles, so repeated resizing adds up
    // no error. In a window 100 wider than the layout, a control locked right only moves by 100,
    // one locked left and right grows by 100, and one locked left only stays.
    const int dw = width() - kLayoutWidth;
    const int dh = height() - kLayoutHeight;
    for (const Placement& p : mPlacements) {
        QRect r = p.place;
        if (p.locks & R) {
            if (p.locks & L)
                r.setWidth(r.width() + dw);
            else
                r.translate(dw, 0);
        }
        if (p.locks & B) {
            if (p.locks & T)
                r.setHeight(r.height() + dh);
            else
                r.translate(0, dh);
        }
        QWidget* parent = p.control->parentWidget();
        // setGeometry expects the parent's coordinates, so the parent's offset is taken off: with
        // a page at (1, 28), a control stored at (22, 63) goes to (21, 35). Parents must be
        // registered before their children, so that this offset is already the new one.
        const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
        p.control->setGeometry(r.translated(-origin));
    }
}

void wndReport::CreateControls() {
    const auto label = [this](QWidget* parent, const QString& name, const QString& text, const QRect& place, int locks,
                              const QColor& colour, bool rightAligned = false) {
        auto* control = new QLabel(text, parent);
        control->setObjectName(name);
        control->setFont(SystemFont(13));
        SetTextColour(control, colour);
        // The alignment also steers FitLabels, which lets a right-aligned label grow to the left.
        if (rightAligned)
            control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Place(control, place, locks);
        return control;
    };
    const auto box = [this](QWidget* parent, const QString& name, bool checked, const QRect& place, bool font13) {
        auto* control = new QCheckBox(parent);
        control->setObjectName(name);
        if (font13)
            control->setFont(SystemFont(13));
        control->setChecked(checked);
        Place(control, place, L | T);
        return control;
    };

    tabs = new GraffitiAquaTabPanelDeux(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->SetReportLook();
    tabs->setFocusPolicy(Qt::NoFocus);
    Place(tabs, QRect(0, 0, 1230, 26), L | T | R);

    lblShowDisplayName = label(this, QStringLiteral("lblShowDisplayName"), Ravel_Strings1::kDisplayName(),
                               QRect(-10, 629, 147, 29), L | B, Rgb(0x9A9A9A), true);
    lblShowDisplayName->hide();
    lblDisplayName = label(this, QStringLiteral("lblDisplayName"), QStringLiteral("Untitled"), QRect(146, 629, 403, 29),
                           L | B, Rgb(0x9A9A9A));
    lblDisplayName->setFont(SystemFont(13, true));
    lblDisplayName->hide();

    // The whole report as one paged document, never shown: what Print prints.
    ft = new FormattedText(this);
    ft->setObjectName(QStringLiteral("ft"));
    ft->setMode(FormattedText::PageView);
    // A starting size in inches; PrintReports replaces it with the chosen paper, while the margins
    // set next stay.
    ft->getDoc().setPageSize(8.5, 11.0);
    ft->getDoc().setMargins(0.8, 0.8, 0.8, 0.8);
    Place(ft, QRect(650, 621, 58, 48), L | T);
    ft->hide();
    // Set for ft alone, so the pages shown in the tabs get no printed header or footer.
    ft->PostPageDraw = [this](FormattedText& control, QPainter& painter, const FTPage& page, bool printing,
                              double scale) { ft_PostPageDraw(control, painter, page, printing, scale); };

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    Place(PagePanel1, QRect(1, 28, 1230, 580), L | T | R | B);
    // All pages are added first and in index order, so that a page constant is also the stack
    // index, both for the controls created below and for setCurrentIndex.
    for (int i = 0; i < kPageCount; ++i)
        PagePanel1->addWidget(new QWidget(PagePanel1));
    // The backdrop is painted by the window itself, so a change of page repaints the window and
    // not just the new page.
    connect(PagePanel1, &QStackedWidget::currentChanged, this, [this] { QWidget::update(); });
    const auto page = [this](int index) { return PagePanel1->widget(index); };

    // The selectors of the gamut and tone pages.
    NTSCText = label(page(kGamut), QStringLiteral("NTSCText"), QStringLiteral("NTSC"), QRect(308, 37, 35, 20), L | T,
                     Rgb(0xFF8040));
    NTSCchkbx = box(page(kGamut), QStringLiteral("NTSCchkbx"), false, QRect(288, 37, 21, 17), true);
    sRGBText = label(page(kGamut), QStringLiteral("sRGBText"), QStringLiteral("sRGB"), QRect(108, 37, 34, 20), L | T,
                     Rgb(0x00FF00));
    sRGBchkbx = box(page(kGamut), QStringLiteral("sRGBchkbx"), true, QRect(88, 37, 21, 17), true);
    AdobeRGBText = label(page(kGamut), QStringLiteral("AdobeRGBText"), QStringLiteral("AdobeRGB"),
                         QRect(171, 37, 69, 20), L | T, Rgb(0xAA55FF));
    AdobeRGBchkbx = box(page(kGamut), QStringLiteral("AdobeRGBchkbx"), true, QRect(151, 37, 21, 17), true);
    StaticText1 = label(page(kGamut), QStringLiteral("StaticText1"), Ravel_Strings1::kReference(), QRect(4, 37, 76, 20),
                        L | T, Rgb(0x9A9A9A), true);

    // Holds what varies between the pages. The two scroll bar rectangles are in window
    // coordinates, and the bottom margin is in inches like the page size.
    struct PageSpec {
        int index;
        const char* name;
        QRect vertical;
        QRect horizontal;
        bool doubleBuffer;
        double bottomMargin;
    };
    // Creates a page's read-only text, its two scroll bars and the callbacks that carry the page
    // index. It also enters the bars in verticalBars and horizontalBars, from which
    // Page_GetScrollbar later takes them.
    const auto makePage = [&](const PageSpec& spec) {
        auto* text = new FormattedText(page(spec.index));
        text->setObjectName(QLatin1String(spec.name));
        text->setMode(FormattedText::NormalView);
        text->setReadOnly(true);
        text->setDefaultFont(QStringLiteral("Arial"), 12);
        text->setBackgroundColor(Rgb(0xA0ADCD));
        text->setBorder(true, Rgb(0xA0A0A0));
        text->getDoc().setPageSize(8.5, 11.0);
        text->getDoc().setMargins(0, 0, 0, spec.bottomMargin);
        Place(text, QRect(22, 63, 1188, 531), L | T | R | B);
        const auto bar = [&](Qt::Orientation orientation, const QRect& place) {
            auto* scrollbar = new FTScrollbar(orientation, page(spec.index));
            scrollbar->setRange(0, 100);
            scrollbar->setSingleStep(8);
            scrollbar->setPageStep(20);
            scrollbar->setTracking(true);
            scrollbar->setFocusPolicy(Qt::NoFocus);
            // Its first place only: from then on the page places the bar along its own edge.
            scrollbar->setGeometry(place.translated(-PagePanel1->mapTo(this, QPoint())));
            return scrollbar;
        };
        verticalBars[spec.index] = bar(Qt::Vertical, spec.vertical);
        horizontalBars[spec.index] = bar(Qt::Horizontal, spec.horizontal);
        // Copied because the callbacks live on after spec, which refers to a temporary of the
        // calling line.
        const int index = spec.index;
        text->GetVerticalScrollbar = [this, index](FormattedText&) { return Page_GetScrollbar(index, true); };
        text->GetHorizontalScrollbar = [this, index](FormattedText&) { return Page_GetScrollbar(index, false); };
        text->MouseMove = [this, index](FormattedText&, int, int) { Page_MouseMove(index); };
        text->SingleClick = [this, index](FormattedText&, int, int) { Page_SingleClick(index); };
        return text;
    };

    UniformityText = makePage({kUniformity, "UniformityText", {533, 250, 16, 177}, {425, 421, 203, 16}, false, 0});
    gamma22text = label(page(kTone), QStringLiteral("gamma22text"), QStringLiteral("2.2"), QRect(303, 37, 37, 20),
                        L | T, Rgb(0x9A9A9A));
    gamma22chkbx = box(page(kTone), QStringLiteral("gamma22chkbx"), true, QRect(280, 37, 21, 17), false);
    gamma18text = label(page(kTone), QStringLiteral("gamma18text"), QStringLiteral("1.8"), QRect(243, 37, 25, 20),
                        L | T, Rgb(0x9A9A9A));
    gamma18chkbx = box(page(kTone), QStringLiteral("gamma18chkbx"), true, QRect(219, 37, 21, 17), false);
    StaticText2 = label(page(kTone), QStringLiteral("StaticText2"), Ravel_Strings1::kReferenceGamma(),
                        QRect(22, 37, 191, 20), L | T, Rgb(0x9A9A9A), true);
    ContrastText = makePage({kContrast, "ContrastText", {453, 158, 16, 137}, {322, 329, 203, 16}, false, 0});
    OSDText = makePage({kOSD, "OSDText", {55, 158, 16, 137}, {18, 329, 203, 16}, false, 0});
    GammutText = makePage({kGamut, "GammutText", {436, 132, 16, 137}, {75, 416, 203, 16}, true, 1.0});
    // Page_GetScrollbar shows these bars again as soon as the page asks for them.
    verticalBars[kGamut]->hide();
    horizontalBars[kGamut]->hide();
    ToneText = makePage({kTone, "ToneText", {589, 77, 16, 468}, {61, 486, 575, 16}, false, 0});

    // Each page needs its panel: the connections at the end run over all the page indexes, and
    // Page_MouseMove uses the entry without testing it.
    const auto zoom = [&](int index, const char* name, int left) {
        auto* panel = new ZoomPanel(page(index));
        panel->setObjectName(QLatin1String(name));
        Place(panel, QRect(left, 37, 72, 24), T | R);
        zoomPanels[index] = panel;
    };
    zoom(kUniformity, "zpUniformity", 1138);
    zoom(kTone, "zpTone", 1138);
    zoom(kContrast, "zpContrast", 1138);
    zoom(kOSD, "zpOSD", 1138);
    zoom(kAccuracy, "zpCalibrationAccuracy", 1138);
    CalibrationAccuracyText =
        makePage({kAccuracy, "CalibrationAccuracyText", {60, 176, 16, 137}, {104, 348, 203, 16}, false, 0});
    MonitorRatingText = makePage({kRating, "MonitorRatingText", {60, 176, 16, 137}, {104, 349, 203, 16}, false, 0});
    // NN is a placeholder: Event_Open clears the coverage labels before Instance hands the window
    // out, and the filling sets them later.
    PercentAdobeRGBText = label(page(kGamut), QStringLiteral("PercentAdobeRGBText"), QStringLiteral("NN% of AdobeRGB"),
                                QRect(838, 37, 124, 20), L | T, Rgb(0xAA55FF));
    PercentSRGBText = label(page(kGamut), QStringLiteral("PercentSRGBText"), QStringLiteral("NN% of sRGB"),
                            QRect(738, 37, 90, 20), L | T, Rgb(0x00FF00));
    zoom(kRating, "zpMonitorRating", 1138);
    zoom(kGamut, "zpGammut", 1151);
    DCIP3chkbx = box(page(kGamut), QStringLiteral("DCIP3chkbx"), true, QRect(245, 37, 21, 17), true);
    DCIP3Text = label(page(kGamut), QStringLiteral("DCIP3Text"), QStringLiteral("P3"), QRect(265, 37, 19, 20), L | T,
                      Rgb(0x2B94E6));
    PercentDCIP3Text = label(page(kGamut), QStringLiteral("PercentDCIP3Text"), QStringLiteral("NN% of P3"),
                             QRect(967, 37, 70, 20), L | T, Rgb(0x2B94E6));
    PercentNTSCText = label(page(kGamut), QStringLiteral("PercentNTSCText"), QStringLiteral("NN% of NTSC"),
                            QRect(1048, 37, 91, 20), L | T, Rgb(0xFF8040));

    const auto button = [this](const QString& name, const QString& caption, int left) {
        auto* control = new QPushButton(caption, this);
        control->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
        // press one of them.
        control->setAutoDefault(false);
        control->setDefault(false);
        Place(control, QRect(left, 634, 100, 22), R | B);
        return control;
    };
    Close = button(QStringLiteral("Close"), Ravel_Strings1::kClose(), 1109);
    Print = button(QStringLiteral("Print"), Ravel_Strings1::kPrint(), 999);
    Save = button(QStringLiteral("Save"), Ravel_Strings1::kSave(), 889);
    // SetUnsaved brings the button back while there are results to save.
    Save->hide();

    // Keyboard focus among the selectors and the page text, as the pages order it.
    setTabOrder(AdobeRGBchkbx, sRGBchkbx);
    setTabOrder(sRGBchkbx, NTSCchkbx);
    setTabOrder(NTSCchkbx, GammutText);
    setTabOrder(GammutText, DCIP3chkbx);
    setTabOrder(gamma22chkbx, gamma18chkbx);
    setTabOrder(gamma18chkbx, ToneText);

    // The handlers, bound once every control has its initial state, so creating them runs none.
    connect(tabs, &GraffitiAquaTabPanelDeux::ValueChanged, this, &wndReport::tabs_ValueChanged);
    for (QCheckBox* gamut : {NTSCchkbx, sRGBchkbx, AdobeRGBchkbx, DCIP3chkbx})
        connect(gamut, &QCheckBox::toggled, this, &wndReport::GamutBox_Action);
    for (QCheckBox* gamma : {gamma22chkbx, gamma18chkbx})
        connect(gamma, &QCheckBox::toggled, this, &wndReport::GammaBox_Action);
    // A label has no click signal of its own, so presses on these names are caught in eventFilter.
    for (QLabel* name : {NTSCText, sRGBText, AdobeRGBText, DCIP3Text, gamma22text, gamma18text})
        name->installEventFilter(this);
    for (int i = 0; i < kPageCount; ++i)
        connect(zoomPanels[i], &ZoomPanel::ValueChanged, this, [this, i](int mode) { Zoom_ValueChanged(i, mode); });
    connect(Close, &QPushButton::clicked, this, &wndReport::Close_Action);
    connect(Print, &QPushButton::clicked, this, &wndReport::Print_Action);
    connect(Save, &QPushButton::clicked, this, &wndReport::Save_Action);
}

// Must run only once for each window, as Instance does: the shifts below add to the stored
// rectangles, and a second run would move the check boxes again.
void wndReport::Event_Open() {
    WriteChartFile();
    // The strip appends the tabs of every text it is given: start from none.
    tabs->RemoveAllTabs();
    tabs->SetTabNames(TabCaptions().join(u','));
    setWindowTitle(globals::GetApplicationName() + u' ' + globals::GetApplicationVersion());
    resize(999, height());
    Utils::PositionWindowOnCurrentDevice(this, 1);

    for (QLabel* coverage : {PercentSRGBText, PercentAdobeRGBText, PercentDCIP3Text, PercentNTSCText})
        coverage->clear();
    // The selectors move apart a little, and the coverage labels follow the last of them.
    const auto shift = [this](QWidget* control, int dx) {
        for (Placement& p : mPlacements)
            if (p.control == control)
                p.place.translate(dx, 0);
    };
    const auto placeOf = [this](QWidget* control) {
        for (const Placement& p : mPlacements)
            if (p.control == control)
                return p.place;
        return QRect();
    };
    shift(NTSCText, 12);
    shift(NTSCchkbx, 12);
    shift(DCIP3Text, 8);
    shift(DCIP3chkbx, 8);
    shift(AdobeRGBText, 4);
    shift(AdobeRGBchkbx, 4);
    // The distance that puts the first coverage label 40 past the end of the NTSC name. That name
    // starts at 308 + 12 = 320 and is 35 wide, so the target is 395 and d is 738 - 395 = 343. The
    // other three then land at 507, 648 and 741.
    const int d = placeOf(PercentSRGBText).left() - (placeOf(NTSCText).left() + placeOf(NTSCText).width() + 40);
    shift(PercentSRGBText, -d);
    shift(PercentAdobeRGBText, -d + 12);
    shift(PercentDCIP3Text, -d + 24);
    shift(PercentNTSCText, -d + 36);
    FitLabels();
}

// The chart picture in the preferences folder, written when missing or not the program's own.
void wndReport::WriteChartFile() {
    const QString resource = framework::ResourcesFolder() + QStringLiteral("/pictures/CIE_Chart.png");
    const qint64 expected = QFileInfo(resource).size();
    // A missing resource has size 0; returning here keeps an existing chart from being removed
    // with nothing to put in its place.
    if (expected <= 0)
        return;
    const QDir folder = PreferencesUtils::GetFolderItemForPreferencesFolder(
        globals::kCompanyName(), globals::GetApplicationNameForRavelPrefsFolder());
    const QString path = folder.filePath(QStringLiteral("cie_vect.png"));
    const QFileInfo file(path);
    // The comparison is by size alone. The old file has to go first, because QFile::copy does not
    // overwrite.
    if (file.exists() && file.size() != expected)
        QFile::remove(path);
    if (!QFileInfo::exists(path))
        QFile::copy(resource, path);
}

void wndReport::ShowModal() {
    // With a hook the window is shown without a modal loop of its own, and the hook acts on it. If
    // it is still visible afterwards, done closes it, so the bookkeeping there is not missed.
    if (gModalHook) {
        show();
        gModalHook(*this);
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    exec();
}

void wndReport::Close_Action() {
    if (AskToKeepResults(Leaving::Close))
        done(QDialog::Accepted);
}

void wndReport::closeEvent(QCloseEvent* event) {
    // Ignored first, so that the window system's request does not close the window by itself: it
    // closes through done, or stays open when the user goes back.
    event->ignore();
    if (AskToKeepResults(Leaving::Close))
        done(QDialog::Accepted);
}

// True means the window may go, because nothing was unsaved, the results have just been saved, or
// the user gave them up. Going back, cancelling the file dialog and a failed write all give false.
bool wndReport::AskToKeepResults(Leaving leaving) {
    if (!mUnsaved)
        return true;
    const QString question =
        leaving == Leaving::Quit
            ? Text("kQuitUnsavedResults",
                   "The results of this analysis have not been saved. Do you want to save them before you quit?")
            : Text("kCloseUnsavedResults", "The results of this analysis have not been saved. Do you want to save "
                                           "them before you close the report?");
    // Return saves, Escape and a close of the question by the window system go back; Discard stands apart.
    const int64_t answer = OKCancelDialog::DoModalThree(
        question, Text("kUnsavedGoBack", "Go Back"), Ravel_Strings1::kSave(), Text("kUnsavedDiscard", "Discard"), 0, 1);
    if (answer == 3) {
        // The flag is cleared so that a later close asks nothing, and the copy kept for the next
        // start goes with the discarded results.
        SetUnsaved(false);
        LetGoOfKept();
        return true;
    }
    return answer == 1 && SaveResults();
}

// mClosed makes the next Instance call replace this window, while the object itself lives on.
// openprev suppresses closedAfterRun for one closing and is used up by it; the callback is also
// left out while the program quits.
void wndReport::done(int result) {
    QDialog::done(result);
    mClosed = true;
    if (openprev) {
        openprev = false;
        return;
    }
    if (!App::fQuitting && closedAfterRun)
        closedAfterRun();
}

void wndReport::keyPressEvent(QKeyEvent* event) {
    // The program-wide keys come first, and a key taken there goes no further.
    if (globals::ProcessKeyDown(this, framework::KeyText(event))) {
        event->accept();
        return;
    }
    // The window has no default or cancel button: Return, Enter and Escape neither push a button nor close it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // QDialog would close on Escape without asking about unsaved results, so these keys are
        // kept from it.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void wndReport::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The controls get their new rectangles before the texts are told to resize, so each text
    // works with its final size. ft is not in the list, since its page size comes from the paper.
    ApplyLocks();
    for (FormattedText* text :
         {GammutText, UniformityText, ToneText, ContrastText, OSDText, CalibrationAccuracyText, MonitorRatingText})
        if (text)
            text->resize();
}

void wndReport::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without tabs, 26 stands in, the height the strip has in the layout.
    ReportBackdrop::Paint(painter, width(), height(), tabs ? tabs->height() : 26);
}

bool wndReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Ties each name to its check box, so that a press on the name switches the same selector
        // as the box does.
        const std::pair<QObject*, QCheckBox*> pairs[] = {{NTSCText, NTSCchkbx},         {sRGBText, sRGBchkbx},
                                                         {AdobeRGBText, AdobeRGBchkbx}, {DCIP3Text, DCIP3chkbx},
                                                         {gamma22text, gamma22chkbx},   {gamma18text, gamma18chkbx}};
        for (const auto& [name, box] : pairs)
            if (watched == name)
                return SelectorText_MouseDown(box);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Tabs and pages ----

FormattedText* wndReport::PageText(int index) const {
    switch (index) {
    case kGamut:
        return GammutText;
    case kTone:
        return ToneText;
    case kContrast:
        return ContrastText;
    case kOSD:
        return OSDText;
    case kUniformity:
        return UniformityText;
    case kAccuracy:
        return CalibrationAccuracyText;
    case kRating:
        return MonitorRatingText;
    // An index outside the pages gives null, which the tab, zoom and pointer handlers below test
    // for.
    default:
        return nullptr;
    }
}

int wndReport::GetPanelID() const {
    // Goes from the selected tab to its caption and from there to the page index, so the strip's
    // own numbering does not matter. A caption that is not found gives -1, which becomes page 0.
    const int index = static_cast<int>(TabCaptions().indexOf(tabs->TabName(tabs->TabValue())));
    return index < 0 ? 0 : index;
}

void wndReport::tabs_ValueChanged() {
    PagePanel1->setCurrentIndex(GetPanelID());
    if (FormattedText* text = PageText(GetPanelID()))
        text->update(true, true, 0);
}

// ---- Zoom, scrolling and pointer ----

FTScrollbar* wndReport::Page_GetScrollbar(int page, bool vertical) {
    if (page < 0 || page >= kPageCount)
        return nullptr;
    FTScrollbar* bar = vertical ? verticalBars[page] : horizontalBars[page];
    // Handing a bar out also shows it, so a bar hidden at the start appears when its page first
    // needs it.
    bar->show();
    return bar;
}

void wndReport::Page_MouseMove(int page) {
    // The pointer is chosen anew on each move, so a change of zoom mode shows at the next movement
    // over the page.
    if (FormattedText* text = PageText(page))
        text->setCursor(ZoomPanel::PointerFor(zoomPanels[page]->ZoomValue()));
}

void wndReport::Page_SingleClick(int page) {
    FormattedText* text = PageText(page);
    if (!text)
        return;
    if (const std::optional<double> scale = ClickedScale(zoomPanels[page]->ZoomValue(), text->getDisplayScale()))
        text->setScale(*scale, true);
}

void wndReport::Zoom_ValueChanged(int page, int mode) {
    // Only mode 0 acts at once, by going back to actual size; the other modes wait for a click on
    // the page.
    if (FormattedText* text = PageText(page); text && mode == 0)
        text->setScale(1.0, true);
}

// ---- Reference selectors ----

bool wndReport::SelectorText_MouseDown(QCheckBox* box) {
    // setChecked sends toggled, so the box's own handler refills the pages just as after a click
    // on the box. The false below lets the label go on to handle the event.
    box->setChecked(!box->isChecked());
    return false;
}

void wndReport::GamutBox_Action() {
    // The values stand for tab, gamut, tone, uniformity, contrast, osd, accuracy and rating, in
    // that order: this rebuilds the gamut page together with accuracy and rating.
    FillAll(false, true, false, false, false, false, true, true);
    GammutText->update(true, true, 0);
}

void wndReport::GammaBox_Action() {
    // Same order of values as above, here for the tone, accuracy and rating pages.
    FillAll(false, false, true, false, false, false, true, true);
    ToneText->update(true, true, 0);
}

// ---- Filling ----

wndReport::Filler wndReport::SetFiller(Filler filler) {
    std::swap(gFiller, filler);
    return filler;
}

void wndReport::FillAll(const FillFlags& flags) {
    // Without a loaded document there is nothing to draw, so a selector switched that early has no
    // effect.
    if (mReportXML.documentElement().isNull())
        return;
    if (gFiller) {
        gFiller(*this, flags);
        return;
    }
    // The pages draw the references ticked now, at the window's pixel density.
    auto& pages = static_cast<ReportPages&>(*mFill);
    // The order sRGB, AdobeRGB, P3, NTSC is that of the coverage labels set up in the constructor;
    // keep the two lists alike.
    pages.references.spaces = {sRGBchkbx->isChecked(), AdobeRGBchkbx->isChecked(), DCIP3chkbx->isChecked(),
                               NTSCchkbx->isChecked()};
    pages.references.gamma18 = gamma18chkbx->isChecked();
    pages.references.gamma22 = gamma22chkbx->isChecked();
    pages.windowScale = devicePixelRatioF();
    mFill->FillAll(mReportXML, flags);
}

void wndReport::FillAll(bool tab, bool gamut, bool tone, bool uniformity, bool contrast, bool osd, bool accuracy,
                        bool rating) {
    FillAll(FillFlags{tab, gamut, tone, uniformity, contrast, osd, accuracy, rating});
}

// ---- Reading and saving ----

QString wndReport::ReportName(const QString& displayName, const QDate& date) {
    // For a display called Desk this gives the title, Desk and the ISO date, parted by single
    // spaces. A name that is empty after cleaning, or just one or two dots, is left out, so no
    // double space appears.
    const QString display = RecordFileName::Clean(displayName, RecordFileName::kMaxDisplayNameBytes).trimmed();
    QStringList parts{Ravel_StringsCHANGED::kRavel_Title()};
    if (!display.isEmpty() && display != QLatin1String(".") && display != QLatin1String(".."))
        parts << display;
    parts << date.toString(Qt::ISODate);
    return parts.join(u' ');
}

QString wndReport::ProposedFileName(const QString& displayName) {
    // Unlike the report's title, a file cannot do without a base name, so an unusable one is
    // replaced: Desk gives Desk.xml, an empty name gives Results.xml.
    QString base = RecordFileName::Clean(displayName, RecordFileName::kMaxDisplayNameBytes).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("Results");
    return base + QStringLiteral(".xml");
}

wndReport::FileDialogHook wndReport::SetFileDialogHook(FileDialogHook hook) {
    std::swap(gFileDialogHook, hook);
    return hook;
}

wndReport::ModalHook wndReport::SetModalHook(ModalHook hook) {
    std::swap(gModalHook, hook);
    return hook;
}

QPrinter& wndReport::Printer() { return ProgramPrinter(); }

wndReport::PrintDialogHook wndReport::SetPrintDialogHook(PrintDialogHook hook) {
    std::swap(gPrintDialogHook, hook);
    return hook;
}

std::optional<QString> wndReport::ChooseFile(FileDialog kind, const QString& proposedPath) {
    if (gFileDialogHook)
        return gFileDialogHook(kind, proposedPath);
    const QString filter = QStringLiteral("XML (*.xml)");
    // Exists is asked first, because Instance would otherwise create a window just to be the
    // dialog's parent.
    QWidget* parent = Exists() ? &Instance() : nullptr;
    const QString chosen =
        kind == FileDialog::Save
            ? QFileDialog::getSaveFileName(parent, Ravel_Strings1::kSave(), proposedPath, filter)
            : QFileDialog::getOpenFileName(parent, Ravel_Strings1::kViewReport(), proposedPath, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

QString wndReport::KeptFolderName() {
    return globals::GetApplicationNameForRavelPrefsFolder() + QStringLiteral("/Ravel");
}

QString wndReport::KeepForNextStart(QString* error) {
    // An empty result means that no copy was made, either because there was nothing unsaved or
    // because Keep failed. In both cases the unsaved flag stays as it was.
    if (!mUnsaved || mReportXML.documentElement().isNull())
        return {};
    // Named after the file the save dialog last proposed, always as a results file, which the next start looks for.
    const QString kept =
        KeptFiles::Keep(KeptFolderName(), ProposedFileName(QFileInfo(mProposedPath).completeBaseName()),
                        mReportXML.toByteArray(2), mKeptFile, error);
    if (kept.isEmpty())
        return {};
    mKeptFile = kept;
    // Once a copy is kept, closing the window no longer asks about these results.
    SetUnsaved(false);
    return kept;
}

void wndReport::LetGoOfKept() {
    if (!mKeptFile.isEmpty())
        QFile::remove(mKeptFile);
    // Forgotten after the removal, so that a later call cannot delete another file that has since
    // been written under this path.
    mKeptFile.clear();
}

std::optional<QString> wndReport::TakeBackKept(const QDomDocument& document, const QString& displayName,
                                               const QString& keptFile) {
    // Comes first because it clears mKeptFile. If the user does not save, the kept copy stays and
    // is tied to these results, so a later save or discard removes it; if the user saves, it has
    // served its purpose.
    const std::optional<QString> saved = SaveAndShowReport(document, displayName);
    if (mUnsaved)
        mKeptFile = keptFile;
    else
        QFile::remove(keptFile);
    return saved;
}

std::optional<QString> wndReport::SaveAndShowReport(const QDomDocument& document, const QString& displayName) {
    // Only the path is dropped, no file is deleted: the new results have no kept copy yet.
    mKeptFile.clear();
    // Copies of a QDomDocument share their nodes, so a deep clone is needed to keep later changes
    // to the caller's document out of the report.
    mReportXML = document.cloneNode(true).toDocument();
    mFill->SetCutElement({});
    openprev = false;
    mSavedFile.clear();
    mProposedPath = ResultsFolder().filePath(ProposedFileName(displayName));
    // Set before the save is offered: a cancelled dialog or a failed write then leaves the Save
    // button and the question at closing in force, and only a successful SaveResults clears the
    // flag. The pages are filled in either case.
    SetUnsaved(true);
    SaveResults();
    FillAll(FillFlags::All());
    if (mUnsaved)
        return std::nullopt;
    return mSavedFile;
}

bool wndReport::SaveResults() {
    if (mReportXML.documentElement().isNull())
        return false;
    std::optional<QString> path = ChooseFile(FileDialog::Save, mProposedPath);
    if (!path)
        return false;
    // Desk becomes Desk.xml, while Desk.old already has a suffix and is left as chosen.
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".xml");
    // The next save starts where the user chose, another folder being a click away.
    mProposedPath = *path;
    QString error;
    if (!files::WriteAtomic(*path, mReportXML.toByteArray(2), &error)) {
        // The user is told; the results stay in the window, unsaved, to be saved again.
        framework::ShowMessageBox(Text("kNotSaved", "The results could not be saved: ") + error,
                                  framework::MessageIcon::Error);
        return false;
    }
    // The saved state changes only after the write has succeeded, so until then the copy kept for
    // the next start remains. Now the user's own file holds the results and that copy can go.
    mSavedFile = *path;
    SetUnsaved(false);
    LetGoOfKept();
    // A saved analysis is the usage record's occasion (sent only when the user agreed to share).
    ShareInfoLocal::SendUsageRecord(mReportXML);
    return true;
}

void wndReport::Save_Action() { SaveResults(); }

void wndReport::SetUnsaved(bool unsaved) {
    // The flag and the Save button change together here; setting mUnsaved elsewhere would let them
    // disagree.
    mUnsaved = unsaved;
    Save->setVisible(unsaved);
    // The keyboard stays in the window when the button it was on goes.
    if (!unsaved && focusWidget() == Save)
        Close->setFocus();
}

void wndReport::LoadFromXML(const QString& path) {
    QString error, unread, cut;
    std::optional<QDomDocument> document =
        ResultsDocument::Read(path, &error, ResultsDocument::kMaxFileBytes, &unread, &cut);
    if (!document)
        throw framework::IOException(QFileInfo(path).fileName() + QStringLiteral(": ") + error);
    // Reached only after a successful read: an unreadable file throws above and leaves the report
    // shown so far as it was.
    mReportXML = std::move(*document);
    mKeptFile.clear();
    // A reopened file is saved already.
    mSavedFile = path;
    SetUnsaved(false);
    // Set before the filling, which works with it. SaveAndShowReport sets an empty one at the same
    // point, so that nothing from an earlier file carries over.
    mFill->SetCutElement(cut);
    FillAll(FillFlags::All());
    // A damaged file shows what it holds; the user is told what was left out, test by test. The file itself stays
    // as it is.
    QStringList told;
    if (!unread.isEmpty())
        told << unread;
    // Asked for after FillAll, because these notes come from the filling; the reader's own message
    // stands before them.
    told << mFill->UnreadNotes();
    if (!told.isEmpty())
        framework::ShowMessageBox(QFileInfo(path).fileName() + QStringLiteral(": ") + told.join(QStringLiteral("\n")),
                                  framework::MessageIcon::Information);
}

// ---- Printing ----

void wndReport::Print_Action() { PrintReports(); }

// Returns what ft->print reports, or 0 when a dialog is refused or the painter cannot start. The
// print dialog is not opened when page setup was refused.
int wndReport::PrintReports() {
    int printed = 0;
    QPrinter& printer = ProgramPrinter();
    // The printed document (a PDF) carries the report's name as its title, and a PDF file is proposed under it.
    printer.setDocName(ReportName(globals::Displayname, framework::Now().date()));
    const bool confirmed =
        AskPrintDialog(PrintDialog::PageSetup, printer) && AskPrintDialog(PrintDialog::Print, printer);
    // ft takes the chosen paper, so that its pictures are fitted to that paper's printable width. Every page, and
    // ft in full, is built again: a selector's change rebuilds only some pages, and ft holds only what the last
    // filling wrote.
    if (confirmed) {
        // The whole sheet in inches, turned as the user chose: landscape Letter gives 11 by 8.5.
        // ft takes its own margins off this size.
        const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Inch);
        ft->getDoc().setPageSize(paper.width(), paper.height());
    }
    FillAll(FillFlags::All());
    if (confirmed) {
        QPainter painter;
        // Starting can fail, for instance when the output file cannot be opened; printed then
        // stays 0 and the user is told.
        if (painter.begin(&printer)) {
            // Pictures of tables and charts keep every pixel in a PDF (no lossy compression of their text).
            painter.setRenderHint(QPainter::LosslessImageRendering);
            printed = ft->print(painter, printer, -1, -1);
            painter.end();
        } else {
            framework::ShowMessageBox(Text("kCannotPrint", "The report could not be printed."),
                                      framework::MessageIcon::Error);
        }
    }
    // The filling above rebuilt the visible pages too, so the current one is updated whether or
    // not anything was printed.
    if (FormattedText* text = PageText(GetPanelID()))
        text->update(true, true, 0);
    return printed;
}

void wndReport::ft_PostPageDraw(FormattedText&, QPainter& painter, const FTPage& page, bool printing, double scale) {
    if (!printing)
        return;
    // Turns points into drawing units, so each fixed length below is multiplied by it: at 2 the
    // distance from the paper's edge is 36 units and the gap before a rule is 8.
    const double s = scale;
    // The page's size in the units it was drawn in.
    const int W = static_cast<int>(page.width());
    const int H = static_cast<int>(page.height());
    // The painter belongs to the caller, which goes on using it, so the font and pen set here have
    // to be undone at the end.
    painter.save();
    painter.setFont(SystemFont(12 * s));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    // The texts are single lines: their box is the text's width plus one and its height; they are drawn unwrapped,
    // so that a measurement a little short of the drawn width never breaks one.
    const auto textHeight = [&](const QString& text) {
        // A box of 1 << 20 units on each side is too large to limit the text, so the result is the
        // text's own height.
        return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).height();
    };
    // Takes the baseline, while drawText starts at the top of its rectangle, so the ascent is
    // subtracted. The title passes m plus the ascent and therefore starts exactly at m.
    const auto drawAt = [&](const QString& text, int x, int baseline, int width) {
        painter.drawText(QRect(x, baseline - metrics.ascent(), width, 1 << 20), Qt::TextDontClip, text);
    };
    // A quarter inch from every edge of the paper: inside the printable area of most printers, and clear of the
    // body's 0.8-inch margins.
    const int m = static_cast<int>(18 * s);

    const QImage& logo = Logo();
    if (!logo.isNull()) {
        // The logo is drawn at half its pixel size times the scale, against the top right margin.
        // One 200 pixels wide at scale 1 becomes 100 wide and starts at W - 118.
        const int w = static_cast<int>(logo.width() * s / 2);
        const int h = static_cast<int>(logo.height() * s / 2);
        painter.drawImage(QRect(W - (w + m), m, w, h), logo);
    }

    const QString title = Ravel_Strings1::kRavel();
    const int tw = static_cast<int>(metrics.horizontalAdvance(title) + 1);
    const int th = textHeight(title);
    drawAt(title, m, m + metrics.ascent(), tw);
    const int gap = static_cast<int>(4 * s);
    painter.drawLine(m, m + th + gap, W - m - 1, m + th + gap);

    // Raised by the descent, so that the lowest strokes of the letters still end above the bottom
    // margin.
    const int baseline = H - m - metrics.descent();
    // Absolute pages count from zero, so the first one is printed as p. 1.
    const QString number = QStringLiteral("p. ") + QString::number(page.getAbsolutePage() + 1);
    const int pw = static_cast<int>(metrics.horizontalAdvance(number) + 1);
    drawAt(number, W - (pw + m), baseline, pw);

    const QDate today = framework::Now().date();
    // Twelve spaces part the display's name from the date. The month and day are not padded, so
    // the third month is written 3, unlike the ISO form in ReportName.
    const QString footer = Ravel_Strings1::kDisplayName() + u' ' + globals::Displayname + QString(12, u' ') +
                           Ravel_Strings1::kDate() + u' ' +
                           QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
    const int fw = static_cast<int>(metrics.horizontalAdvance(footer) + 1);
    const int fh = textHeight(footer);
    drawAt(footer, m, baseline, fw);
    // Mirrors the rule under the title. At scale 1 on a page 792 high, a footer 14 high gives 792
    // - 18 - 14 - 4 = 756.
    painter.drawLine(m, H - m - fh - gap, W - m - 1, H - m - fh - gap);
    painter.restore();
}
