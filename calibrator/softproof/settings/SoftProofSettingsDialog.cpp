/*
 * Shows a fixed-size modal form for the soft-proof settings, holds the edits locally, and writes
 * differences to the preferences and the owner only on OK. The constructor creates the controls,
 * calls Open, then loads the owner's values into them. Pending values live in two places: the
 * location and colour in members, each with a setter or refresh method that updates its display,
 * and the subfolder choice and working space in their controls. PB_OK1_Action reads both, and the
 * caller then learns from RefreshDefaultContent whether to refill its list.
 */
#include "calibrator/softproof/settings/SoftProofSettingsDialog.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/softproof/settings/SoftProofSettingsOwner.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/BetterLookingButton.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/Preferences.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace softproof {

namespace {

const QColor kLabelText(188, 188, 188);

// A label that answers a mouse press; consume decides whether the press goes on to the label's parent.
class PressLabel : public QLabel {
public:
    PressLabel(const QString& text, QWidget* parent, std::function<void()> pressed, bool consume)
        : QLabel(text, parent), mPressed(std::move(pressed)), mConsume(consume) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // An empty std::function throws when called, so a label without a callback just skips this
        // step.
        if (mPressed)
            mPressed();
        if (mConsume)
            event->accept();
        else
            QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> mPressed;
    bool mConsume;
};

// The gamut-warning swatch: its colour inside a one-pixel black border; a press opens the picker.
class Swatch : public QWidget {
public:
    Swatch(QWidget* parent, const QColor* colour, std::function<void()> pressed)
        : QWidget(parent), mColour(colour), mPressed(std::move(pressed)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // The black fill covers the whole widget and the colour is laid over it one pixel in from
        // each side: a 40 by 24 swatch shows 38 by 22 pixels of colour.
        painter.fillRect(rect().adjusted(1, 1, -1, -1), *mColour);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (mPressed)
            mPressed();
        // The base handler ignores the press, so Qt offers it to the parent as well, after the
        // callback has returned.
        QWidget::mousePressEvent(event);
    }

private:
    // Points at the owner's variable instead of holding a copy, so a repaint is enough to show a
    // new colour. The variable must stay alive as long as this widget can paint.
    const QColor* mColour;
    std::function<void()> mPressed;
};

// Starts from the application's default font, so only the size is fixed here.
QFont SystemFont(int points) {
    QFont font;
    font.setPointSize(points);
    return font;
}

// Styles a label the caller has already created, which lets plain labels and PressLabels share one
// look, and returns it for chaining. Vertical centring is always added, so a caller that wants
// text at the top must set the alignment again afterwards.
QLabel* Label(QLabel* l, const QRect& geometry, Qt::Alignment alignment, bool wrap) {
    l->setGeometry(geometry);
    l->setFont(SystemFont(13));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, kLabelText);
    l->setPalette(palette);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setWordWrap(wrap);
    return l;
}

// Both ends are inclusive: 20 to 864 gives a width of 864 - 20 + 1 = 845 pixels.
QFrame* Line(QWidget* parent, int left, int top, int right) {
    auto* line = new QFrame(parent);
    line->setGeometry(left, top, right - left + 1, 1);
    // A child widget does not normally paint its own background; without this the black Window
    // colour set below would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::black);
    line->setPalette(palette);
    return line;
}

} // namespace

SoftProofSettingsDialog::SoftProofSettingsDialog(Preferences& prefs, SoftProofSettingsOwner& owner, QWidget* parent,
                                                 Hooks hooks)
    : HackWindow(parent), mPrefs(prefs), fOwner(owner), mHooks(std::move(hooks)) {
    setWindowTitle(Tolva3_10_Strings::IDS_AdvancedSettings());
    // CustomizeWindowHint turns off the default title-bar hints, so only the title is asked for
    // and no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    // The controls must exist before FinishInit, which uses their pointers without a null check.
    CreateControls();
    Open();
    FinishInit();
}

// Every control gets the dialog as parent, so Qt deletes it with the dialog; only controls used
// again later are kept in members. Positions are pixels within the fixed kWidth by kHeight area.
void SoftProofSettingsDialog::CreateControls() {
    mOk = new QPushButton(DialogStrings::IDS_OK(), this);
    mOk->setGeometry(743, 365, 120, 22);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one. It is switched off for each button created here.
    mOk->setAutoDefault(false);
    connect(mOk, &QPushButton::clicked, this, [this] { PB_OK1_Action(); });
    mCancel = new QPushButton(DialogStrings::IDS_Cancel(), this);
    mCancel->setGeometry(607, 365, 120, 22);
    mCancel->setAutoDefault(false);
    connect(mCancel, &QPushButton::clicked, this, [this] { PB_Cancel1_Action(); });

    mLocationLine = Label(new QLabel(this), QRect(23, 166, 838, 32), Qt::AlignLeft, true);
    mLocationLine->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const auto button = [this](const QString& text, const QRect& geometry, void (SoftProofSettingsDialog::*action)()) {
        auto* b = new BetterLookingButton(text, this);
        b->setGeometry(geometry);
        b->setFont(SystemFont(13));
        b->setAutoDefault(false);
        // The member pointer is captured by value because the connection outlives this call.
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };
    button(BrindleStrings::kSetFolderOrFile(), QRect(23, 124, 262, 20), &SoftProofSettingsDialog::Set1Button_Action);
    button(BrindleStrings::kBrindleClear(), QRect(578, 124, 120, 20), &SoftProofSettingsDialog::ClearButton_Action);
    // The text's lines are separated by carriage returns, which a label does not break at.
    Label(new QLabel(BrindleStrings::kDefaultContentFolderOrFile().replace(QLatin1Char('\r'), QLatin1Char('\n')), this),
          QRect(20, 23, 843, 89), Qt::AlignLeft, true)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The box has no text of its own. Its caption is a separate PressLabel whose press toggles the
    // box, so both carry the same tooltip.
    mIncludeSubfoldersBox = new QCheckBox(this);
    mIncludeSubfoldersBox->setGeometry(20, 222, 20, 22);
    mIncludeSubfoldersBox->setFont(SystemFont(12));
    mIncludeSubfoldersBox->setToolTip(BrindleStrings::kIncludeSubfoldersHelpTag());
    Label(new PressLabel(
              BrindleStrings::kIncludeSubfolders(), this, [this] { IncludeSubfoldersLabel_MouseDown(); }, true),
          QRect(47, 222, 813, 20), Qt::AlignLeft, false)
        ->setToolTip(BrindleStrings::kIncludeSubfoldersHelpTag());
    button(BrindleStrings::kResetToDefault(), QRect(300, 124, 262, 20),
           &SoftProofSettingsDialog::ResetDefaultSourceButton_Action);
    Line(this, 20, 208, 864);
    Line(this, 20, 260, 864);

    mWorkingSpacePopup = new QComboBox(this);
    mWorkingSpacePopup->setGeometry(217, 284, 213, 20);
    Label(new QLabel(BrindleStrings::kRGBWorkingSpace(), this), QRect(6, 284, 199, 20), Qt::AlignRight, false);
    Label(new PressLabel(
              BrindleStrings::kGamutWarningColor(), this, [this] { DoColorPicker(); }, false),
          QRect(453, 284, 315, 20), Qt::AlignRight, false);
    mSwatch = new Swatch(this, &mSwatchColour, [this] { DoColorPicker(); });
    mSwatch->setGeometry(780, 283, 40, 24);
}

void SoftProofSettingsDialog::Event_Open() {
    Utils::PositionWindowOnCurrentDevice(this, Utils::ePlacement::Centered);
    update();
}

void SoftProofSettingsDialog::FinishInit() {
    fRefreshDefaultContent = false;
    mIncludeSubfoldersBox->setChecked(fOwner.IncludeSubfolders());
    fDefaultSPContentPath = fOwner.DefaultContentPath();
    SetLocationText();
    SetSwatchColour(fOwner.GamutWarningColor());
    mWorkingSpacePopup->addItems(fOwner.WorkingSpaceRows());
    const int selected = fOwner.SelectedWorkingSpaceRow();
    // Adding items to an empty popup makes Qt select row 0, so the row is set explicitly even when
    // it is -1, meaning no selection. A row beyond the list also becomes -1: with 4 rows, 3 is
    // kept and 4 is not. OK compares against this value.
    fInitialWorkingSpaceIndex = selected < mWorkingSpacePopup->count() ? selected : -1;
    mWorkingSpacePopup->setCurrentIndex(static_cast<int>(fInitialWorkingSpaceIndex));
}

// Relative text is refused before the disk is asked, because QFileInfo would resolve it against
// the current directory and might find an unrelated item.
bool SoftProofSettingsDialog::NamesAnItem(const QString& path) {
    // The location is stored as an absolute path; any other text names no item.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo::exists(path);
}

// Call this after every change to fDefaultSPContentPath, as the line does not follow it by itself.
// A path that names nothing is still displayed, marked with question marks, so the user can see
// what was stored.
void SoftProofSettingsDialog::SetLocationText() {
    QString kind;
    if (fDefaultSPContentPath.isEmpty())
        kind = BrindleStrings::kNone();
    else if (!NamesAnItem(fDefaultSPContentPath))
        kind = QStringLiteral("????");
    else
        kind = QFileInfo(fDefaultSPContentPath).isDir() ? BrindleStrings::kAPFolder() : BrindleStrings::kAPFile();
    fLocationText = BrindleStrings::kLocation().replace(QLatin1Char('#'), kind);
    mLocationLine->setText(fLocationText + QLatin1Char(' ') + fDefaultSPContentPath);
}

QString SoftProofSettingsDialog::LocationLine() const { return mLocationLine->text(); }

bool SoftProofSettingsDialog::IncludeSubfoldersChecked() const { return mIncludeSubfoldersBox->isChecked(); }

void SoftProofSettingsDialog::SetSwatchColour(const QColor& colour) {
    mSwatchColour = colour;
    // The swatch reads mSwatchColour through its pointer, so the assignment has to come first.
    mSwatch->repaint();
}

void SoftProofSettingsDialog::Set1Button_Action() {
    const OpenPrompt prompt = OpenPrompt::DefaultContentLocation();
    const QStringList chosen = mHooks.chooseLocation ? mHooks.chooseLocation(prompt) : ShowOpenPrompt(prompt, this);
    // Cancelling, or choosing something that does not exist, keeps the previous location. Only the
    // first chosen item is used.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen.constFirst()))
        return;
    fDefaultSPContentPath = QFileInfo(chosen.constFirst()).absoluteFilePath();
    SetLocationText();
}

void SoftProofSettingsDialog::ClearButton_Action() {
    fDefaultSPContentPath.clear();
    SetLocationText();
}

void SoftProofSettingsDialog::ResetDefaultSourceButton_Action() {
    // With no built-in folder, or one missing from disk, the button leaves the location unchanged.
    if (!App::fSoftProofFolderItem)
        return;
    const QFileInfo builtIn(App::fSoftProofFolderItem->absoluteFilePath());
    if (!builtIn.exists())
        return;
    fDefaultSPContentPath = builtIn.absoluteFilePath();
    SetLocationText();
}

void SoftProofSettingsDialog::IncludeSubfoldersLabel_MouseDown() {
    mIncludeSubfoldersBox->setChecked(!mIncludeSubfoldersBox->isChecked());
}

void SoftProofSettingsDialog::DoColorPicker() {
    // The picker starts from the window's colour, not from a colour picked earlier in this dialog.
    const QColor start = fOwner.GamutWarningColor();
    std::optional<QColor> chosen;
    if (mHooks.pickColor) {
        chosen = mHooks.pickColor(start);
    } else {
        const QColor picked = QColorDialog::getColor(start, this, BrindleStrings::kSelectAColor());
        // QColorDialog reports a cancel as an invalid colour; it is turned into an empty optional
        // here, the same answer a hook gives.
        if (picked.isValid())
            chosen = picked;
    }
    if (chosen && chosen->isValid())
        SetSwatchColour(chosen->toRgb());
}

// Each setting is compared and applied separately, so OK without edits writes nothing and simply
// closes.
void SoftProofSettingsDialog::PB_OK1_Action() {
    fRefreshDefaultContent = false;

    const bool include = mIncludeSubfoldersBox->isChecked();
    const bool subfoldersChanged = include != fOwner.IncludeSubfolders();
    if (subfoldersChanged) {
        fOwner.SetIncludeSubfolders(include);
        mPrefs.SetValue(PrefKeys::kSoftProofIncludeSubfolders, include);
    }

    // A location that names nothing any more is dropped: the window keeps its own. Paths are compared as the
    // file system does, letter case included.
    bool locationChanged = false;
    // Empty is let through on purpose: it is the user's choice of no location, not a missing item.
    if (fDefaultSPContentPath.isEmpty() || NamesAnItem(fDefaultSPContentPath)) {
        locationChanged = fDefaultSPContentPath != fOwner.DefaultContentPath();
        if (locationChanged) {
            fOwner.SetDefaultContentPath(fDefaultSPContentPath);
            // The preference stores kNoLocation for an empty path, while the owner receives the
            // empty string itself.
            mPrefs.SetValue(PrefKeys::kDefaultSPContentPath,
                            fDefaultSPContentPath.isEmpty() ? QString::fromLatin1(kNoLocation) : fDefaultSPContentPath,
                            true);
        }
    }
    // The list shows the default content as these settings now give it: refilled from a new location, or from the
    // same one when subfolders are now searched or no longer. A cleared location leaves the list as it is (it
    // applies when the window next opens).
    fRefreshDefaultContent = (locationChanged || subfoldersChanged) && !fOwner.DefaultContentPath().isEmpty();

    const int row = mWorkingSpacePopup->currentIndex();
    // Compared with the row found at load: if that was -1, picking row 2 counts as a change.
    if (row != fInitialWorkingSpaceIndex) {
        mPrefs.SetValue(PrefKeys::kSoftProofWorkingSpaceName, mWorkingSpacePopup->itemText(row), true);
        fOwner.SelectWorkingSpaceRow(row);
        // The view has to be saved before the image is read again, since passing true below asks
        // for that saved view to be restored. The row is selected first so that the reading uses
        // the new space.
        fOwner.DoSaveImageCrop();
        fOwner.RefreshUIFromSelection(true);
    }

    const QColor colour = mSwatchColour.toRgb();
    // Comparing rgb() values ignores alpha and the colour model, so the same red given as HSV or
    // RGB is no change; QColor's own equality would tell them apart.
    if (colour.rgb() != fOwner.GamutWarningColor().toRgb().rgb()) {
        mPrefs.SetValue(PrefKeys::kGamutWarningColorRed, static_cast<int64_t>(colour.red()));
        mPrefs.SetValue(PrefKeys::kGamutWarningColorGreen, static_cast<int64_t>(colour.green()));
        mPrefs.SetValue(PrefKeys::kGamutWarningColorBlue, static_cast<int64_t>(colour.blue()));
        // Set before the update, because the rebuilt transform carries this colour.
        fOwner.SetGamutWarningColor(colour);
        fOwner.DoUpdateSoftProofAndPreview();
    }
    accept();
}

void SoftProofSettingsDialog::PB_Cancel1_Action() { reject(); }

// Blocks until the dialog closes. RefreshDefaultContent is meaningful after this returns, and
// stays false after a cancel.
bool SoftProofSettingsDialog::Run() { return exec() == QDialog::Accepted; }

} // namespace softproof
