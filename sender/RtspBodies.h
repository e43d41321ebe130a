#pragma once

#include <QByteArray>

#include <optional>

// Binary property-list bodies of the control session, and what the receiver's replies
// carry. Pure functions over bytes; a reply that does not parse gives nothing.
namespace RtspBodies {

struct VideoSetupFields {
    bool window8Up = false;
    bool extendScreen = false;
    QByteArray machineName; // UTF-8
    QByteArray machineIp; // Latin-1
    QByteArray machineMac; // Latin-1
};
QByteArray buildVideoSetupBody(const VideoSetupFields &fields);
// audioFormat: what the sound sender really sends (AAC-ELD 16777216, AAC-LC 4194304).
QByteArray buildAudioSetupBody(int audioFormat);

// Size and frame rate the receiver asks for; bit 0 of feature: apply them.
struct Negotiated {
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int feature = 0;
};
// Only when all four keys are present as decimal texts.
std::optional<Negotiated> parseVideoSetupReply(const QByteArray &body);

struct AudioPorts {
    int dataPort = 0;
    int controlPort = 0;
    std::optional<int> mousePort;
};
// Ports that are missing or not numbers stay 0 (absent for the mouse port).
AudioPorts parseAudioSetupReply(const QByteArray &body);

// A keep-alive reply: raw bytes whose JSON body, after the blank line, may carry the four
// keys as numbers or numeric texts. Only when the head announces a non-zero length and
// all four keys are there.
std::optional<Negotiated> parseOptionsReply(const QByteArray &reply);

} // namespace RtspBodies
