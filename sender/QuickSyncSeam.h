#pragma once

class IScreenEncoder;

// The hardware encoder (Quick Sync), tried before the software one. The probe runs once per
// process; without Intel hardware it answers "not usable" and the software encoder is used.
bool quickSyncProbe();
IScreenEncoder *createQuickSyncEncoder();
