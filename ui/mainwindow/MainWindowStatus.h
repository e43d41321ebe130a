#pragma once

// The main window's status codes: everything that changes the window's state arrives as
// one of these through CorvaneMainWindow::signalNotifyStatus. 12 and 33 are unused.
enum MainWindowStatus {
    STATUS_CONNECTING = 1,
    STATUS_CONNECT_FAILED = 2,
    STATUS_CONNECTED = 3,
    STATUS_DISCONNECTED = 4,
    STATUS_MIRROR_START = 5,
    STATUS_MIRROR_SUCCESS = 6,
    STATUS_MIRROR_ERROR = 7,
    STATUS_MIRROR_PAUSE = 8,
    STATUS_MIRROR_RESUME = 9,
    STATUS_MIRROR_STOP = 10,
    STATUS_MIRROR_CONTROL_START = 11,
    STATUS_NETWORK_UNAVAILABLE = 13,
    STATUS_NETWORK_AVAILABLE = 14,
    STATUS_REQUEST_REFUSED = 15,
    STATUS_REQUEST_ALLOWED = 16,
    STATUS_REQUEST_TIMEOUT = 17,
    STATUS_REQUEST_CANCEL = 18,
    STATUS_INVITE_CAST = 19,
    STATUS_INVITE_CAST_TIMEOUT = 20,
    STATUS_INVITE_CAST_CANCELLED = 21,
    STATUS_INVITE_CAST_ACCEPT = 22,
    STATUS_INVITE_CAST_DENY = 23,
    STATUS_CAST_MODE_CHANGED = 24,
    STATUS_MIRROR_MODE_CHANGED = 25,
    STATUS_MULTI_SCREEN_CHANGED = 26,
    STATUS_CAST_STATE_CHANGED = 27,
    STATUS_CLIENT_NAME_CHANGED = 28,
    STATUS_SERVER_NAME_CHANGED = 29,
    STATUS_FULL_SCREEN_REQUEST = 30,
    STATUS_FULL_SCREEN_CANCEL = 31,
    STATUS_MIRROR_RECONNECT = 32,
    STATUS_RECEIVER_START_MIRROR = 34,
    STATUS_RECEIVER_STOP_MIRROR = 35,
    STATUS_MIRROR_STOPPED = 36,
    STATUS_SUPPORT_MIRROR_CHANGED = 37,
    STATUS_EXIT_APP = 38,
    STATUS_SHARE_ITEMS = 39,
    STATUS_REQUEST_AGAIN_CANCEL = 40,
    STATUS_REQUEST_AGAIN = 41,
    STATUS_PASSWORD_INPUT_CANCEL = 42,
    STATUS_VIEW_START = 43,
    STATUS_VIEW_STOP = 44,
    STATUS_VIEW_DISABLED = 45,
    STATUS_RADIO_MODE_CHANGED = 46,
};

// What an outstanding permission request asks for; -1 before the first request.
enum PendingRequestKind {
    REQUEST_NONE = -1,
    REQUEST_MIRROR = 0,
    REQUEST_MIRROR_CONTROL = 1,
    REQUEST_FULL_SCREEN = 2,
    REQUEST_SHARE_ITEMS = 3,
};

// How long the window waits for the receiver's answers, in milliseconds: a permission
// request, a mirror request answered from the receiver's preview queue, an invitation.
constexpr int kRequestWaitMs = 9000;
constexpr int kPreviewQueueWaitMs = 14000;
constexpr int kInviteWaitMs = 10000;

// Receiver's cast mode values the window acts on.
enum CastModeValue {
    CAST_MODE_DISABLED = 0,
    CAST_MODE_ALLOWED = 1,
    CAST_AUTH_MODE_REQUEST = 2,
    CAST_MODE_PREVIEW_QUEUE = 4,
};

// Messenger command codes (signalCmd).
enum MessengerCommand {
    CMD_CONNECTED = 0,
    CMD_DISCONNECTED = 1,
    CMD_CAST_MODE = 2,
    CMD_MIRROR_MODE = 3,
    CMD_MULTI_SCREEN = 4,
    CMD_CAST_STATE = 5,
    CMD_REQUEST_REPLY = 6,
    CMD_INVITE_CAST = 7,
    CMD_INVITE_CANCELLED = 8,
    CMD_DEVICE_NAME = 9,
    CMD_HEARTBEAT_LOST = 10,
    CMD_ROTATION = 11,
    CMD_SUPPORT_MIRROR = 12,
    CMD_CONNECT_FAILED = 13,
    CMD_FULL_SCREEN_LEFT = 14,
    CMD_RADIO_MODE = 15,
};
