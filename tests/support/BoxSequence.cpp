/*
 * Hands out process-wide rising numbers from 1, from any thread.
 */
#include "BoxSequence.h"

#include <atomic>

namespace BoxSequence {

quint64 next()
{
    static std::atomic<quint64> counter { 0 };
    return ++counter;
}

} // namespace BoxSequence
