#pragma once

#include "analyzer/measurements/task/TestHost.h"

#include <QString>

// What the tone-response test needs of the main window beyond every test's needs: the gamma preset's name field
// (txtGamma on page 7), whose text names each measured set. Pages used: 6 (question), 7 (name and Measure),
// 8 (New Measurement or Next); focus names are the controls' names.
// TestHost is a virtual base, so that one main window can be the host of several tests.
class ToneHost : public virtual TestHost {
public:
    virtual QString GammaPresetName() const = 0;
    virtual void SetGammaPresetName(const QString& name) = 0;
};
