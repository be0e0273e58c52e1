#pragma once

#include <QString>

#include <cstdint>

// The callback object the calibration program hands to the display-correction and sensor plug-ins. The plug-ins
// call it on the main thread, from inside a call the program made into them; it may call back into the plug-ins.
// Results come back through the by-reference arguments; only ProfileName_ also has a function result.
class RB_Access {
public:
    virtual ~RB_Access() = default;

    // Shows the program's error dialog and returns when the user has closed it.
    virtual void DisplayError_(const QString& message, int64_t code, const QString& place, int64_t number,
                               int64_t fifth, int64_t sixth) = 0;
    // As DisplayError_, with the text GetStringVal_ gives for textId as the message.
    virtual void DisplayStrError_(int64_t textId, int64_t code, const QString& place, int64_t number, int64_t fifth,
                                  int64_t sixth) = 0;
    // Index 0: the program's version number; any other index: -777.
    virtual void GetIntegerVal_(int64_t index, int64_t& value) = 0;
    // 0 CAM_Mode, 1 ICC_FileVersion, 3 sensorType, 4 sensorPort; -888 for any other index.
    virtual void GetPrefsVal_(int64_t index, int64_t& value) = 0;
    // The program's text number id, placeholders unfilled.
    virtual void GetStringVal_(int64_t id, QString& text) = 0;
    // Lets the user edit a profile name; 1 OK, 2 Cancel. The name holds the dialog's text in both cases.
    virtual int64_t ProfileName_(QString& name) = 0;
};
