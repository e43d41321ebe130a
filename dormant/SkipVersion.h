#pragma once

// The version the presenter chose to ignore: "Update/SkipVersionNumber" in "Plovex.ini" of
// the application-data folder; 0 when none was chosen. Opened for each access.
int readSkipVersion();
void writeSkipVersion(int version);
