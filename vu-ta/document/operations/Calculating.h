// Running the calculation on the open project. The results reach the views, and start no further calculation.
#pragma once

#include "planstore/model/Handles.h"

/// Schedules the project. A task whose bar was just moved first gets `startMinute` as its start.
void calculateProjectTimed(const CITask& movedTask = {}, unsigned startMinute = 0);

/// Renews progress, costs and summary values for the reference day; nothing is booked anew.
void refreshCalculatedValues();

/// A developer's aid: while it is on, each calculation is repeated for ten seconds, and the Output pane gets every run
/// that is the fastest since it was switched on.
void setCalculationTimingEnabled(bool enabled);
bool isCalculationTimingEnabled();
