#pragma once

#include <QImage>
#include <QToolButton>

// One of a set of exclusive tool buttons: shown pressed with one picture while it is the selected tool, released
// with another while it is not. The window that holds the set selects and deselects its buttons.
class ZellToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit ZellToolButton(QWidget* parent = nullptr);

    // The flag changes nothing; neither raises an event.
    void DoSelect(bool flag);
    void DoUnselect(bool flag);
    // The icon changes only at the next DoSelect or DoUnselect.
    void SetPictures(const QImage& selected, const QImage& deselected);

    QImage fDeselectedPicture;
    bool fIsSelected = false;
    QImage fSelectedPicture;

private:
    void ShowPicture(const QImage& picture);
};
