#pragma once

#include "analyzer/measurements/task/TestHost.h"

#include <QString>
#include <QStringList>

// What the on-screen-menu white-point test needs of the main window beyond every test's needs: the list of the
// settings to measure (lstOSDSettings on page 12, one name per row) and the field a name is typed into
// (txtOSDSetting). Pages used: 11 (question), 12 (names and Next); focus names are the controls' names.
// TestHost is a virtual base, so that one main window can be the host of several tests.
class OSDHost : public virtual TestHost {
public:
    virtual QStringList OSDSettings() const = 0;
    virtual void ClearOSDSettings() = 0;
    virtual void AddOSDSetting(const QString& name) = 0;
    virtual QString OSDSettingTyped() const = 0;
    virtual void SetOSDSettingTyped(const QString& text) = 0;
};
