/*
 * Builds and adjusts controls that are laid out in page coordinates. The builders create a widget
 * under its parent, which then owns it, name it and hand its page rectangle to Place, which
 * subtracts the parent's Origin. A parent therefore needs its position before its children are
 * placed; moving it later moves them along. The functions for framed choices work on two parallel
 * arrays, and the last ones reach the main window. The functions keep no state of their own:
 * names, indices, colours and places live in the widgets.
 */
#include "calibrator/pages/PageControls.h"

#include "calibrator/pages/PageCanvas.h"
#include "calibrator/state/App.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardPage.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "platform/framework/MessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace PageControls {

void SetUpPage(QWidget* page, int width, int height) {
    page->setAttribute(Qt::WA_TranslucentBackground);
    page->setAutoFillBackground(false);
    page->setGeometry(0, 0, width, height);
    page->setFixedSize(width, height);
}

void Name(QWidget* control, const QString& name, int64_t index) {
    control->setObjectName(name);
    // A negative index leaves the property untouched; on a control that never had one, Index then
    // answers -1.
    if (index >= 0)
        control->setProperty(StaticTextEX::kControlIndexProperty, QVariant::fromValue<qlonglong>(index));
}

int64_t Index(const QWidget* control) {
    bool numbered = false;
    // An unset property does not convert to a number and leaves numbered false, which tells "no
    // index" from a real index 0.
    const qlonglong index = control->property(StaticTextEX::kControlIndexProperty).toLongLong(&numbered);
    return numbered ? index : -1;
}

QPoint Origin(const QWidget* parent, const QWidget* page) {
    QPoint at;
    // Adds the positions from parent up to, but not including, page: a panel at (5, 5) in a frame
    // at (20, 30) gives (25, 35). If page is not among the ancestors, the walk runs on through the
    // top-level window and adds its position too.
    for (const QWidget* w = parent; w && w != page; w = w->parentWidget())
        at += w->pos();
    return at;
}

void Place(QWidget* control, const QWidget* page, const QRect& onPage) {
    // With the parent's corner at (20, 30) on the page, a page rectangle at (50, 40) lands at (30,
    // 10) in the parent.
    control->setGeometry(onPage.translated(-Origin(control->parentWidget(), page)));
}

QRect OnPage(const QWidget* control, const QWidget* page) {
    return control->geometry().translated(Origin(control->parentWidget(), page));
}

void SetPageTop(QWidget* control, const QWidget* page, int top) {
    QRect place = OnPage(control, page);
    // moveTop shifts the whole rectangle; setTop would hold the bottom edge and change the height.
    place.moveTop(top);
    Place(control, page, place);
}

QLabel* Label(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage, const QString& text,
              int pointSize, const QColor& colour, bool multiline, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    Name(label, name);
    Place(label, page, onPage);
    SetPointSize(label, pointSize);
    SetTextColor(label, colour);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(multiline);
    label->setAlignment(alignment);
    SetText(label, text);
    return label;
}

void SetText(QLabel* label, const QString& text) { label->setText(Lines(text)); }

QString Lines(QString text) { return framework::DisplayedLines(std::move(text)); }

QString Fill1(QString text, const QString& value) {
    const qsizetype at = text.indexOf(QLatin1String("#1"));
    // Only the two characters of the marker are replaced, and only once, so a value that itself
    // holds "#1" is not filled again. A text without the marker comes back unchanged.
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

void SetTextColor(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Labels draw in WindowText and push buttons in ButtonText, so setting both roles lets one
    // call serve either kind.
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

QColor TextColor(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

void SetPointSize(QWidget* control, int pointSize) {
    QFont font = control->font();
    // Zero or less keeps the control's present size, as QFont takes only positive point sizes.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    control->setFont(font);
}

HelpRectangle* Frame(QWidget* page, const QString& name, int64_t index, const QRect& onPage, const QColor& fill,
                     const QColor& border, int thickness) {
    HelpRectangle* frame = Panel(page, page, name, onPage, fill, border, border, thickness);
    // Panel names the frame without an index, so it is named again here to add one.
    Name(frame, name, index);
    return frame;
}

HelpRectangle* Panel(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage, const QColor& fill,
                     const QColor& topLeft, const QColor& bottomRight, int thickness) {
    auto* frame = new HelpRectangle(parent);
    Name(frame, name);
    Place(frame, page, onPage);
    frame->SetFillColor(fill);
    frame->SetBorderColors(topLeft, bottomRight);
    frame->SetBorderThickness(thickness);
    return frame;
}

QWidget* Line(QWidget* parent, const QWidget* page, const QString& name, QPoint from, QPoint to, int thickness,
              const QColor& colour) {
    auto* line = new QWidget(parent);
    Name(line, name);
    // Rounded down: at x = 100 a thickness of 3 covers columns 99 to 101, and a thickness of 2
    // covers 99 and 100. Equal x values make a vertical strip; otherwise the line is horizontal at
    // from.y() and to.y() plays no part.
    const int half = thickness / 2;
    const QRect strip =
        from.x() == to.x() ? QRect(from.x() - half, std::min(from.y(), to.y()), thickness, std::abs(to.y() - from.y()))
                           : QRect(std::min(from.x(), to.x()), from.y() - half, std::abs(to.x() - from.x()), thickness);
    Place(line, page, strip);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    // A plain QWidget fills itself with its Window colour only when this is on.
    line->setAutoFillBackground(true);
    return line;
}

PageCanvas* Picture(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage,
                    const QString& picture, int64_t index) {
    auto* canvas = new PageCanvas(parent);
    Name(canvas, name, index);
    Place(canvas, page, onPage);
    canvas->SetPicture(picture);
    return canvas;
}

PageCanvas* Canvas(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage,
                   const QString& picture) {
    // Created without a picture because Picture passes no drawn size. SetPicture ignores a name it
    // already has, so the real name must first arrive together with the size, as it does below.
    PageCanvas* canvas = Picture(parent, page, name, onPage, QString());
    canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    canvas->SetPicture(picture, onPage.size());
    return canvas;
}

QRadioButton* Radio(QWidget* parent, const QWidget* page, const QString& name, int64_t index, const QRect& onPage) {
    auto* radio = new QRadioButton(parent);
    Name(radio, name, index);
    // The place is the indicator's: a style that draws a larger one (and its focus mark) gets room around the same
    // centre, so that nothing of it is cut.
    // The indicator stands at the button's left, centred in its height.
    const int indicator = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
    QRect place = onPage;
    if (indicator > onPage.width()) {
        // For a place 13 wide at x = 100 and an indicator of 20, the centre is 106 and the left
        // edge becomes 96. setLeft holds the right edge and so changes the width, which is why the
        // width is set afterwards.
        place.setLeft(onPage.center().x() - indicator / 2);
        place.setWidth(std::max(indicator, radio->sizeHint().width()));
    }
    if (radio->sizeHint().height() > onPage.height()) {
        // The height comes first because moveTop uses it; the centre is read from onPage, which is
        // still unchanged.
        place.setHeight(radio->sizeHint().height());
        place.moveTop(onPage.center().y() - place.height() / 2);
    }
    Place(radio, page, place);
    // With Qt's default, the checked one of several sibling buttons refuses setChecked(false),
    // which UnselectFrames relies on. Without it, a click on a checked button turns it off, so the
    // page has to check it again, for instance through SelectFrame.
    radio->setAutoExclusive(false);
    return radio;
}

QCheckBox* Check(QWidget* parent, const QWidget* page, const QString& name, int64_t index, const QRect& onPage) {
    auto* box = new QCheckBox(parent);
    Name(box, name, index);
    Place(box, page, onPage);
    return box;
}

HelpPushButton* Button(QWidget* page, const QString& name, const QRect& onPage, const QString& caption) {
    auto* button = new HelpPushButton(caption, page);
    Name(button, name);
    Place(button, page, onPage);
    return button;
}

void SelectFrame(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index) {
    // The negative test comes before the casts, which would turn -1 into a huge number. Both sizes
    // count because the spans may differ in length.
    if (index < 0 || static_cast<size_t>(index) >= frames.size() || static_cast<size_t>(index) >= buttons.size())
        return;
    // Turns one choice on and leaves the others as they are; UnselectFrames with the same index
    // clears those.
    buttons[index]->setChecked(true);
    frames[index]->SetFillColor(kFrameChosen);
}

void UnselectFrames(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index) {
    // Stops at the end of the shorter span. The entry at index is skipped, not selected, and an
    // index of -1 matches none, so every pair is cleared.
    for (size_t i = 0; i < frames.size() && i < buttons.size(); ++i) {
        if (static_cast<int>(i) == index)
            continue;
        frames[i]->SetFillColor(kFrameNotChosen);
        buttons[i]->setChecked(false);
    }
}

AppDialog* MainWindow(const QWidget* page) {
    // The page's own top-level window is preferred; the window recorded in App serves when that
    // one is not an AppDialog, for example while the page has no parent.
    if (auto* window = qobject_cast<AppDialog*>(page->window()))
        return window;
    return qobject_cast<AppDialog*>(App::mMainAppWindow.data());
}

bool ShortcutChanged(const QWidget* page) {
    const AppDialog* window = MainWindow(page);
    return window && window->shortcutChanged;
}

void PushNext(WizardPage* page) {
    if (AppDialog* window = MainWindow(page)) {
        // Clicking the button runs whatever is bound to it, so WP_Next is called directly only
        // without a main window.
        window->NextButton()->click();
        return;
    }
    page->WP_Next();
}

} // namespace PageControls
