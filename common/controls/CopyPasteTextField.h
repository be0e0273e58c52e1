#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>

// The one-line text field of the program's windows. It cuts, copies and pastes itself on Command-X/C/V (the
// Control key here), shows the field's context help when the pointer enters it, and on request turns the whole
// text teal and bold while part of it is selected.
class CopyPasteTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit CopyPasteTextField(QWidget* parent = nullptr);

    // The highlight colour of a selection: RGB 0, 144, 144.
    static QColor SpecialHighlightColor() { return QColor(0x00, 0x90, 0x90); }

    // Whether mouse entry shows the help and raises MouseEnter (the calibration program's behaviour, the
    // default); the analysis program switches it off for every field. Returns the previous setting.
    static bool SetMouseEnterHandling(bool enabled);

    void EnableSpecialHighlightColor(bool enabled);

    // The holder's key notification, asked first for every key (the key as text); true = the key is handled.
    std::function<bool(const QString& key)> KeyDown;

    // Handles a key: the holder first, then the Command-X/C/V shortcuts. True = the key is consumed.
    virtual bool Event_KeyDown(const QString& key, bool command);
    virtual void Event_MouseEnter();
    virtual void Event_SelChange();
    virtual void Event_Open() {}

    bool mUseSpecialHighlightColor = false;
    QColor m_DefHColor = Qt::black;

signals:
    void MouseEnter();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QColor TextColor() const;
    void SetTextLook(const QColor& colour, bool bold);
};
