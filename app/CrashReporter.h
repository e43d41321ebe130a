#pragma once

// Crash handling in two processes: the crashed one writes a dump with async-signal-safe
// calls only and starts the program again as a reporter, which reads the dump, writes
// the crash log and posts the report.

// Installs the handlers for fatal signals (first thing in main).
void installCrashFilter();
// Dumps go to the data folder; called once it exists.
void enableCrashDumps();

// True when argv asks this process to report the crash in a dump.
bool isCrashReporterInvocation(int argc, char **argv);
int runCrashReporter(int argc, char **argv);
