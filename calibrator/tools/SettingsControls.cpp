/*
 * Makes the settings dialogs' controls from window coordinates and holds their shared key and
 * program mode rules. Each factory creates a control under its holder and passes it to Place,
 * which names it and uses InHolder to convert the rectangle; fonts, colours and link data are set
 * afterwards. A group box must have its final position before its children are made, because the
 * conversion reads that position once.
 */
#include "calibrator/tools/SettingsControls.h"

#include "calibrator/state/Globals.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/KeyHandling.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/KeyText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace settings {

namespace {

// The control needs its parent already, since the parent decides the conversion. Its own type is
// returned, so a factory can go on setting it up.
template <class Control> Control* Place(Control* control, const char* name, const QRect& rect) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(InHolder(control->parentWidget(), rect));
    return control;
}

QFont Points(QFont font, int points) {
    // 0 keeps the font's size; QFont takes only sizes above zero.
    if (points > 0)
        font.setPointSize(points);
    return font;
}

void Colour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    // Set without a colour group, the colour also holds for a disabled label.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

QRect InHolder(const QWidget* holder, const QRect& rect) {
    // Qt places a child relative to its parent, so the holder's offset in the window is taken off.
    // In a group at (20, 40), a window position of (45, 84) becomes (25, 44). The window itself
    // has no offset and keeps the rectangle.
    if (const QWidget* window = holder->window(); window != holder)
        return rect.translated(-holder->mapTo(window, QPoint(0, 0)));
    return rect;
}

// The pair \r\n comes first in the pattern so that it counts as one break: "A\r\nB" gives two
// rows, not three. An empty text gives one empty row.
QStringList PopupRows(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); }

QPushButton* Button(QWidget* holder, const char* name, const QRect& rect, const QString& caption) {
    auto* button = Place(new QPushButton(caption, holder), name, rect);
    // A push button in a QDialog is auto-default unless told otherwise and would answer Return. A
    // dialog that wants a default button marks it after this call.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QGroupBox* Group(QWidget* holder, const char* name, const QRect& rect) {
    auto* group = Place(new QGroupBox(holder), name, rect);
    group->setFont(Points(group->font(), 10));
    return group;
}

QComboBox* Popup(QWidget* holder, const char* name, const QRect& rect, const QStringList& rows) {
    auto* popup = Place(new QComboBox(holder), name, rect);
    popup->addItems(rows);
    popup->setCurrentIndex(0);
    return popup;
}

QCheckBox* Box(QWidget* holder, const char* name, const QRect& rect) {
    return Place(new QCheckBox(holder), name, rect);
}

QRadioButton* Radio(QWidget* holder, const char* name, int64_t index, const QRect& rect) {
    auto* radio = Place(new QRadioButton(holder), name, rect);
    radio->setProperty(StaticTextEX::kControlIndexProperty, qlonglong(index));
    return radio;
}

QLabel* Label(QWidget* holder, const char* name, const QRect& rect, const QString& text, int points,
              const QColor& colour, Qt::Alignment alignment) {
    auto* label = Place(new QLabel(text, holder), name, rect);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Points(label->font(), points));
    // Vertical centring is added here, so callers pass only the horizontal part.
    label->setAlignment(alignment | Qt::AlignVCenter);
    Colour(label, colour);
    return label;
}

StaticTextEX* Caption(QWidget* holder, const char* name, const QRect& rect, const QString& text, int points,
                      const QString& link, int64_t linkIndex) {
    auto* caption = Place(new StaticTextEX(text, holder), name, rect);
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(Points(caption->font(), points));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Colour(caption, kCaptionGrey);
    caption->LinkCtl = link;
    caption->LinkCtlIndex = linkIndex;
    caption->MouseDownOnTextOnly = true;
    return caption;
}

int64_t ProgramMode() {
    const int64_t mode = Globals::gNewPrefs->GetValueInteger(PrefKeys::kProgramMode);
    // A stored 7 or -1 comes back as 2; the stored value itself is not rewritten.
    return mode >= 0 && mode <= 2 ? mode : 2;
}

bool KeyDown(QWidget* window, QKeyEvent* event) {
    // The flagged buttons must get the key before the switch, which would otherwise swallow the
    // Return meant for a default button. False leaves the key to the caller.
    if (KeyHandling::ProcessKeyDown(window, framework::KeyText(event)))
        return true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace settings
