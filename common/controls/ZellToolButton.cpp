/*
 * Keeps the checked state, the fIsSelected flag and the icon of a tool button in step: DoSelect
 * and DoUnselect set all three, using the pictures that SetPictures stored.
 */
#include "common/controls/ZellToolButton.h"

#include <QPixmap>

// setChecked has no effect on a button that is not checkable.
ZellToolButton::ZellToolButton(QWidget* parent) : QToolButton(parent) { setCheckable(true); }

void ZellToolButton::ShowPicture(const QImage& picture) {
    if (picture.isNull()) {
        // A null picture clears the icon, so that no picture of the previous state remains.
        setIcon(QIcon());
        return;
    }
    setIcon(QIcon(QPixmap::fromImage(picture)));
    setIconSize(picture.size());
}

void ZellToolButton::DoSelect(bool) {
    setChecked(true);
    fIsSelected = true;
    ShowPicture(fSelectedPicture);
}

void ZellToolButton::DoUnselect(bool) {
    setChecked(false);
    fIsSelected = false;
    ShowPicture(fDeselectedPicture);
}

void ZellToolButton::SetPictures(const QImage& selected, const QImage& deselected) {
    fSelectedPicture = selected;
    fDeselectedPicture = deselected;
}
