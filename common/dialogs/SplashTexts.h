#pragma once

#include <QString>

// The two notice lines of both programs' splash and About windows, shared texts of the dialog text module: the
// maker's copyright notice and the notice about the licensed L-star technology (keys "DialogStrings.<name>").
namespace DialogStrings {

QString IDS_Splash_Copyright(const QString& language = {});
QString IDS_Splash_LSTAR(const QString& language = {});

} // namespace DialogStrings
