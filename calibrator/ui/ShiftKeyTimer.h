#pragma once

#include <QTimer>

#include <functional>

// Polls the keyboard every 200 ms and turns changes of the Shift key and of the temporary-hand-tool keys (the
// space bar or Command, which is the Control key here) into events. Switching the timer off keeps both flags, so
// a key released meanwhile raises its up event at the first tick after it is switched on again.
class ShiftKeyTimer : public QTimer {
    Q_OBJECT
public:
    // Created enabled and repeating, with both flags false.
    explicit ShiftKeyTimer(QObject* parent = nullptr);

    bool Enabled() const { return isActive(); }
    void SetEnabled(bool enabled);

    // The live state of the keys the timer watches.
    struct KeyState {
        bool shift = false;
        bool space = false;
        bool command = false;
    };
    // Tests answer the key state instead of the keyboard (an empty function restores the real keyboard).
    using KeyStateQuery = std::function<KeyState()>;
    static KeyStateQuery SetKeyStateQuery(KeyStateQuery query);

    // One tick: at most one Shift event, then at most one hand-tool event. Public so that tests can drive it.
    void Action();

    bool fPressed = false;             // Shift down at the last tick
    bool fTempHandToolPressed = false; // space bar or Command down at the last tick

signals:
    void KeyDown(ShiftKeyTimer* timer);
    void KeyTempHandToolDown(ShiftKeyTimer* timer);
    void KeyTempHandToolUp(ShiftKeyTimer* timer);
    void KeyUp(ShiftKeyTimer* timer);
};
