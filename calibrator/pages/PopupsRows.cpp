/*
 * Holds the row helpers that the menus share: stripping file suffixes and the recommended mark,
 * adding and selecting rows, and deciding which value is recommended for a kind of monitor. A
 * combo box row carries a tag as its item data, written by AddToList and read back by RowTag. Row
 * texts are compared without regard to case.
 */
#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/Popups.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Popups {

QString Separator() { return QStringLiteral("-"); }

QString RecommendedMark() { return QStringLiteral(" - ") + Tolva3_10_Strings::IDS_TEXT_Recommended(); }

QString WithoutMark(const QString& text) {
    QString result = text;
    // The mark is searched with its leading " - ", so the text before it comes back without a
    // trailing dash or blank.
    const qsizetype at = result.indexOf(RecommendedMark(), 0, Qt::CaseInsensitive);
    if (at >= 0)
        result.remove(at, RecommendedMark().size());
    return result;
}

void RemoveSuffix(QString& name) {
    if (name.size() < 4)
        return;
    const QString last = name.right(4).toLower();
    if (last == QLatin1String(".crv") || last == QLatin1String(".tgt"))
        name.chop(4);
}

QString JustNumber(const QString& text) {
    // A text that begins with a digit is reduced to its number, so "6500K" gives "6500" and a mark
    // behind it goes too; other texts lose only the mark.
    if (!text.isEmpty() && text.at(0).isDigit()) {
        int64_t value = 0;
        SScanfInteger(text, QStringLiteral("%d"), value);
        return QString::number(value);
    }
    return WithoutMark(text);
}

void AddToList(QComboBox* menu, const QString& text, const QString& tag, bool sorted) {
    QString row = text;
    RemoveSuffix(row);
    if (sorted) {
        for (int i = 0; i < menu->count(); ++i) {
            // Goes in before the first greater row, so rows already there must be in order: "beta"
            // lands at index 1 between "Alpha" and "Gamma". An equal text goes after the existing
            // one.
            if (QString::compare(menu->itemText(i), row, Qt::CaseInsensitive) > 0) {
                menu->insertItem(i, row, tag);
                return;
            }
        }
    }
    menu->addItem(row, tag);
}

void AddToListBevel(BevelMenuButton* button, const QString& text, const QString& tag, bool sorted) {
    Q_UNUSED(tag);
    Q_UNUSED(sorted);
    QString row = text;
    RemoveSuffix(row);
    button->AddRow(row);
}

// An index outside 0 to count - 1, such as the -1 of a menu with no selection, gives an empty
// string, as does a row added without a tag.
QString RowTag(const QComboBox* menu, int64_t index) {
    if (index < 0 || index >= menu->count())
        return {};
    return menu->itemData(static_cast<int>(index)).toString();
}

namespace {

bool Same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

using lutrix::MonitorType;

// No display counts as MonitorType::None, which falls to the default case below, so nothing is
// recommended.
MonitorType KindOf(const Lutrix* display) { return display ? display->GetMonitorType() : MonitorType::None; }

} // namespace

bool IsWhitePointRecommended(const Lutrix* display, const QString& text) {
    const QString row = WithoutMark(text);
    switch (KindOf(display)) {
    case MonitorType::LCD:
    case MonitorType::Laptop:
        return Same(row, QStringLiteral("6500K"));
    case MonitorType::CRT:
        return Same(row, QStringLiteral("5800K"));
    case MonitorType::Projector:
        return Same(row, Tolva3_10_Strings::IDS_Native());
    default:
        return false;
    }
}

bool IsLuminanceRecommended(const Lutrix* display, const QString& text) {
    const QString row = WithoutMark(text);
    switch (KindOf(display)) {
    case MonitorType::LCD:
        return Same(row, QStringLiteral("120")) || Same(row, Tolva3_10_Strings::IDS_TEXT_LCD_BrightnessTarget());
    case MonitorType::CRT:
        return Same(row, QStringLiteral("90")) || Same(row, Tolva3_10_Strings::IDS_TEXT_CRT_BrightnessTarget());
    case MonitorType::Projector:
    case MonitorType::Laptop:
        return Same(row, Tolva3_10_Strings::IDS_Native());
    default:
        return false;
    }
}

void SelectQuietly(QComboBox* menu, int64_t index) {
    // Blocks the menu's signals so that a selection made by code is not handled like a user's
    // choice. The menu is left visible, whatever it was before.
    const QSignalBlocker blocker(menu);
    menu->setVisible(false);
    menu->setCurrentIndex(static_cast<int>(index));
    menu->setVisible(true);
}

} // namespace Popups
