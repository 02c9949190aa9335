// The program's start-up: sign-in, the department constants, the hospital record, the suite's components and
// the main window; and the program's life around it, with log-off signing in again.
#pragma once

#include <QString>

// Exit statuses.
inline constexpr int ExitNormal = 0; // the main window was closed, or the sign-in was abandoned
inline constexpr int ExitFailure = 1; // a start-up step failed

// For department "5": gRevenueID and gDeptCode "NU". Any other code sets nothing.
void SetDepartmentCodes(const QString &departmentNumber);

// One start-up, step by step: signs in, reads the hospital record, creates and connects the suite's
// components and shows the main window modeless. Returns ExitNormal when the main window opened or
// the sign-in was abandoned, ExitFailure when a step failed (reported, except the person lookup's
// connection, which ends silently). Never ends the process.
int Main();

// The program: Main, then the main window's life; after a log-off Main runs again. Returns the exit
// status once no main window is left.
int RunProgram();

// Log-off ("Change Active User"): unloads every window through its normal close (a refused close
// cancels the log-off and answers false), closes the operator's connection, and has RunProgram sign
// in again once the main window has gone.
bool LogOff();
