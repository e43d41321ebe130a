#pragma once

// Creates the one-byte guard block for this user under the key: 0 when this process
// created it (and holds it until it ends), -1 when that failed because another
// instance holds it. The key of the first call stays for later calls.
int isAnotherInstanceRunning(const char *key);
