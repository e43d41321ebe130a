#pragma once

// The process log as every start sets it up: level Trace, the debugger output first and
// "CorvaneCast.txt" in the data folder second (rotated at 10485760 bytes, two backups).
void setUpProcessLog();
