#pragma once

#include <string>

class StatusIndicatorControl;

// The stage bar's shown rows as one line, each row a letter for its stage and its state (0 to do, 1 current,
// 2 done), ">" before a sub-stage: W Welcome, F Select Workflow, D Display Type, M Make and Model, I Identify
// Controls, C Calibration, c Choose Settings, a Adjust Settings, r Room Light, N the matching stage, p Place the
// Sensor, R View Results, X Finish, S Save, V View Calibration, O Overview ("?" for anything else). The state is
// read from the row's picture; the caption's colour, font size and place are checked against it on the way.
std::string StageBarText(const StatusIndicatorControl* bar);
