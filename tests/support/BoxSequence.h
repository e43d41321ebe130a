#pragma once

#include <QtGlobal>

// Orders events across all endpoints of all boxes in a test process (e.g. which of two
// boxes a client tried first).
namespace BoxSequence {
quint64 next();
}
