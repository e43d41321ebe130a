#pragma once

#include "BoxControlSession.h"
#include "ReceiverBox.h"
#include "TestPlist.h"

// What a receiver box that accepts the cast answers: 1920 x 1080 at 20, no feature bits,
// no sound port.
inline void scriptAcceptingBox(ReceiverBox &box)
{
    BoxControlSession *control = box.controlSession();
    control->setVideoSetupReply(testplist::stringDict({ { "casting_win_width", "1920" },
                                                        { "casting_win_height", "1080" },
                                                        { "Framerate", "20" },
                                                        { "feature", "0" } }));
    control->setAudioSetupReply(testplist::streamsOfUInts({ { "type", 96 }, { "dataPort", 0 }, { "controlPort", 0 } }));
}
