/*
 * Hands out the endpoints that play the box's side of each protocol, all on the one address given
 * at construction. Each accessor builds its endpoint on the first call and returns the same object
 * afterwards, so a test must ask for an endpoint before the client is expected to reach it. The
 * accessors hold no lock.
 */
#include "ReceiverBox.h"

#include "BoxCommandChannel.h"
#include "BoxDiscovery.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxDatagramReceiver.h"
#include "BoxReverseInput.h"
#include "BoxMirrorSource.h"
#include "BoxControlSession.h"
#include "BoxMirrorData.h"
#include "BoxStateChannel.h"
#include "BoxPicturePull.h"
#include "BoxScreenCapture.h"

ReceiverBox::ReceiverBox(const QHostAddress &address, QObject *parent)
    : QObject(parent)
    , m_address(address)
{
}

// Defined here because the unique_ptr members need the complete endpoint types to delete them, and
// the header only forward-declares those.
ReceiverBox::~ReceiverBox() = default;

BoxDiscovery &ReceiverBox::discovery()
{
    if (!m_discovery)
        m_discovery = std::make_unique<BoxDiscovery>(m_address);
    return *m_discovery;
}

// The port counts on the first call only; a later call with another port still returns the
// receiver bound to the first.
BoxDatagramReceiver *ReceiverBox::audioReceiver(quint16 dataPort)
{
    if (!m_audioReceiver)
        m_audioReceiver = new BoxDatagramReceiver(m_address, dataPort, this);
    return m_audioReceiver;
}

BoxDatagramReceiver *ReceiverBox::cursorReceiver()
{
    if (!m_cursorReceiver)
        m_cursorReceiver = new BoxDatagramReceiver(m_address, 51050, this);
    return m_cursorReceiver;
}

BoxReverseInput *ReceiverBox::reverseInput()
{
    if (!m_reverseInput)
        m_reverseInput = new BoxReverseInput(m_address, this);
    return m_reverseInput;
}

BoxMirrorSource &ReceiverBox::mirrorSource()
{
    if (!m_mirrorSource)
        m_mirrorSource = std::make_unique<BoxMirrorSource>(m_address);
    return *m_mirrorSource;
}

BoxCommandChannel &ReceiverBox::commandChannel()
{
    if (!m_commandChannel)
        m_commandChannel = std::make_unique<BoxCommandChannel>(m_address);
    return *m_commandChannel;
}

BoxControlSession *ReceiverBox::controlSession()
{
    if (!m_controlSession)
        m_controlSession = new BoxControlSession(m_address, this);
    return m_controlSession;
}

// As with the audio port, listen matters on the first call only. A test that wants video refused
// must pass false before anything else asks for this endpoint with the default true.
BoxMirrorData *ReceiverBox::mirrorData(bool listen)
{
    if (!m_mirrorData)
        m_mirrorData = new BoxMirrorData(m_address, listen, this);
    return m_mirrorData;
}

BoxStateChannel *ReceiverBox::stateChannel()
{
    if (!m_stateChannel)
        m_stateChannel = new BoxStateChannel(m_address, this);
    return m_stateChannel;
}

BoxMessenger &ReceiverBox::messenger()
{
    if (!m_messenger)
        m_messenger = std::make_unique<BoxMessenger>(m_address);
    return *m_messenger;
}

BoxKeepAlive &ReceiverBox::keepAlive()
{
    if (!m_keepAlive)
        m_keepAlive = std::make_unique<BoxKeepAlive>(m_address);
    return *m_keepAlive;
}

BoxPicturePull *ReceiverBox::picturePull()
{
    if (!m_picturePull)
        m_picturePull = new BoxPicturePull(m_address, this);
    return m_picturePull;
}

BoxScreenCapture *ReceiverBox::screenCapture()
{
    if (!m_screenCapture)
        m_screenCapture = new BoxScreenCapture(m_address, this);
    return m_screenCapture;
}
