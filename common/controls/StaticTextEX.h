#pragma once

#include <QLabel>
#include <QString>

#include <cstdint>

// A label that captions another control (a check box or a radio button), named by LinkCtl and, within a control
// array, by LinkCtlIndex (negative: the name alone decides). A control's index within its control array is its
// dynamic property kControlIndexProperty (a control without it is in no array). A press on the caption acts as a
// press on a native control's own title: the check box flips, the radio button is selected.
class StaticTextEX : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* kControlIndexProperty = "controlIndex";

    explicit StaticTextEX(QWidget* parent = nullptr);
    explicit StaticTextEX(const QString& text, QWidget* parent = nullptr);

    QString LinkCtl;
    int64_t LinkCtlIndex = -1;
    // React only to presses within the width of the text (counted from the label's left edge).
    bool MouseDownOnTextOnly = true;

    // A press at (x, y) in the label's coordinates; true when the label takes it.
    virtual bool Event_MouseDown(int x, int y);

protected:
    virtual void Event_Open() {}
    void mousePressEvent(QMouseEvent* event) override;
};
