#include "calibrator/pages/PageControls.h"

#include "calibrator/core/App.h"
#include "calibrator/pages/PagePictures.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVariant>

namespace PageControls {

void Name(QWidget* control, const char* name, int64_t index) {
    control->setObjectName(QString::fromLatin1(name));
    if (index >= 0)
        control->setProperty(StaticTextEX::kControlIndexProperty, QVariant::fromValue<qlonglong>(index));
}

int64_t Index(const QWidget* control) {
    bool numbered = false;
    const qlonglong index = control->property(StaticTextEX::kControlIndexProperty).toLongLong(&numbered);
    return numbered ? index : -1;
}

void Place(QWidget* control, const QWidget* page, const QRect& onPage) {
    QWidget* parent = control->parentWidget();
    const QPoint origin = parent && parent != page ? parent->mapTo(page, QPoint(0, 0)) : QPoint(0, 0);
    control->setGeometry(onPage.translated(-origin));
}

QRect OnPage(const QWidget* control, const QWidget* page) {
    const QWidget* parent = control->parentWidget();
    const QPoint origin = parent && parent != page ? parent->mapTo(page, QPoint(0, 0)) : QPoint(0, 0);
    return control->geometry().translated(origin);
}

QLabel* Label(QWidget* parent, const QWidget* page, const char* name, const QRect& onPage, const QString& text,
              int pointSize, const QColor& colour, bool multiline) {
    auto* label = new QLabel(parent);
    Name(label, name);
    Place(label, page, onPage);
    SetPointSize(label, pointSize);
    SetTextColor(label, colour);
    label->setWordWrap(multiline);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetText(label, text);
    return label;
}

void SetText(QLabel* label, const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setText(shown);
}

void SetTextColor(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

QColor TextColor(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

void SetPointSize(QWidget* control, int pointSize) {
    QFont font = control->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    control->setFont(font);
}

HelpRectangle* Frame(QWidget* page, const char* name, int64_t index, const QRect& onPage, const QColor& fill,
                     const QColor& border, int thickness) {
    auto* frame = new HelpRectangle(page);
    Name(frame, name, index);
    Place(frame, page, onPage);
    frame->SetFillColor(fill);
    frame->SetBorderColors(border, border);
    frame->SetBorderThickness(thickness);
    return frame;
}

QLabel* Canvas(QWidget* parent, const QWidget* page, const char* name, const QRect& onPage, const QString& picture) {
    auto* canvas = new QLabel(parent);
    Name(canvas, name);
    Place(canvas, page, onPage);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    canvas->setPixmap(QPixmap::fromImage(PagePictures::Load(picture, onPage.size())));
    return canvas;
}

QRadioButton* Radio(QWidget* parent, const QWidget* page, const char* name, int64_t index, const QRect& onPage) {
    auto* radio = new QRadioButton(parent);
    Name(radio, name, index);
    Place(radio, page, onPage);
    radio->setAutoExclusive(false);
    return radio;
}

QCheckBox* Check(QWidget* parent, const QWidget* page, const char* name, int64_t index, const QRect& onPage) {
    auto* box = new QCheckBox(parent);
    Name(box, name, index);
    Place(box, page, onPage);
    return box;
}

HelpPushButton* Button(QWidget* page, const char* name, const QRect& onPage, const QString& caption) {
    auto* button = new HelpPushButton(caption, page);
    Name(button, name);
    Place(button, page, onPage);
    return button;
}

void SelectFrame(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index) {
    if (index < 0 || static_cast<size_t>(index) >= frames.size() || static_cast<size_t>(index) >= buttons.size())
        return;
    buttons[index]->setChecked(true);
    frames[index]->SetFillColor(kFrameChosen);
}

void UnselectFrames(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index) {
    for (size_t i = 0; i < frames.size() && i < buttons.size(); ++i) {
        if (static_cast<int>(i) == index)
            continue;
        frames[i]->SetFillColor(kFrameNotChosen);
        buttons[i]->setChecked(false);
    }
}

AppDialog* MainWindow(const QWidget* page) {
    if (auto* window = qobject_cast<AppDialog*>(page->window()))
        return window;
    return qobject_cast<AppDialog*>(App::mMainAppWindow.data());
}

} // namespace PageControls
