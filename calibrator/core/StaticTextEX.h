#pragma once

#include <QLabel>
#include <QString>

#include <cstdint>

// A label that captions another control (a check box or a radio button), named by LinkCtl and, within a control
// array, by LinkCtlIndex (negative: the name alone decides). A control's index within its control array is its
// dynamic property kControlIndexProperty (a control without it is in no array).
class StaticTextEX : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* kControlIndexProperty = "controlIndex";

    explicit StaticTextEX(QWidget* parent = nullptr);
    explicit StaticTextEX(const QString& text, QWidget* parent = nullptr);

    QString LinkCtl;
    int64_t LinkCtlIndex = -1;
};
