#pragma once

class IScreenEncoder;

// The hardware encoder, tried before the software one. Until this build carries a
// hardware encoder the probe answers "not usable" and the software encoder is used.
bool quickSyncProbe();
IScreenEncoder *createQuickSyncEncoder();
