#!/usr/bin/env bash
# Test launcher: run-test.sh [--netns] [--xvfb] [--screen WxHxD] [--pulse] -- command [args...]
#
# Every test gets its own HOME and XDG_DATA_HOME under a temporary folder, a private
# /dev/shm and System V IPC, the offscreen Qt platform unless it asks for Xvfb, and optionally:
#   --netns   a private network namespace with only loopback up (fixed ports never
#             collide, nothing leaves the machine; peers bind 127.0.0.2 and up)
#   --xvfb    a private X server (started inside the namespace: X's abstract socket
#             belongs to the network namespace)
#   --pulse   a private PulseAudio daemon with null sinks
set -euo pipefail

netns=0 xvfb=0 pulse=0 screen=1280x720x24
while [ $# -gt 0 ]; do
    case "$1" in
        --netns) netns=1 ;;
        --xvfb) xvfb=1 ;;
        --pulse) pulse=1 ;;
        --screen) screen="$2"; shift ;;
        --) shift; break ;;
        *) echo "run-test.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

here=$(cd "$(dirname "$0")" && pwd)

# X's abstract socket belongs to the network namespace: a private X server needs one.
[ "$xvfb" = 1 ] && netns=1

# Every test gets IPC and mount namespaces of its own with an empty /dev/shm: the shared
# memory and semaphores of one test (single instance blocks, the simulated display
# driver's section) never meet those of another test or another suite run on the same
# machine, and a killed test leaves none behind. With --netns a network namespace too.
if [ "${CORVANE_IN_IPCNS:-0}" != 1 ]; then
    namespaces=(-i -m) args=() marks=(CORVANE_IN_IPCNS=1)
    [ "$netns" = 1 ] && { namespaces+=(-n); args+=(--netns); marks+=(CORVANE_IN_NETNS=1); }
    [ "$xvfb" = 1 ] && args+=(--xvfb --screen "$screen")
    [ "$pulse" = 1 ] && args+=(--pulse)
    exec unshare "${namespaces[@]}" -- env "${marks[@]}" "$here/run-test.sh" "${args[@]}" -- "$@"
fi

mount -t tmpfs -o mode=1777 corvane-shm /dev/shm
if [ "${CORVANE_IN_NETNS:-0}" = 1 ]; then
    ip link set lo up
    # sysfs shows the network devices of the namespace that mounted it: a fresh mount
    # shows this namespace's links (/sys/class/net), as the machine identity reads them.
    mount -t sysfs corvane-sysfs /sys
fi

work=$(mktemp -d /tmp/corvane-test.XXXXXX)
cleanup() {
    local rc=$?
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${pulse_started:-}" ] && pulseaudio --kill 2>/dev/null || true
    rm -rf "$work"
    exit $rc
}
trap cleanup EXIT

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$work"

if [ "$xvfb" = 1 ]; then
    # Each X test has a network namespace of its own (see below), so its server's
    # abstract socket is private; -displayfd lets Xvfb pick the display itself.
    # X servers starting at the same moment share the display lock files in /tmp and
    # the compiled keymap file, and one of them may die: they start one at a time. On a
    # loaded machine a server now and then names no display at all: it is replaced.
    exec 8>/tmp/corvane-xvfb-start.lock
    flock 8
    display=""
    for attempt in 1 2 3; do
        mkfifo "$work/displayfd$attempt"
        exec 9<>"$work/displayfd$attempt"
        Xvfb -displayfd 9 -screen 0 "$screen" -nolisten tcp -ac +extension RANDR +extension DAMAGE \
            >"$work/xvfb.log" 2>&1 8>&- &
        xvfb_pid=$!
        for _ in $(seq 1 20); do
            read -r -t 1 display <&9 && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
        done
        exec 9<&-
        [ -n "$display" ] && break
        echo "run-test.sh: Xvfb named no display (attempt $attempt)" >&2
        cat "$work/xvfb.log" >&2
        kill -KILL "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    exec 8>&-
    [ -n "$display" ] || { echo "run-test.sh: could not start Xvfb" >&2; exit 1; }
    export DISPLAY=":$display"
    export QT_QPA_PLATFORM=xcb
else
    export QT_QPA_PLATFORM=offscreen
    unset DISPLAY
fi

if [ "$pulse" = 1 ]; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false -n \
        --load="module-null-sink sink_name=Speakers sink_properties=device.description=Speakers" \
        --load="module-null-sink sink_name=VirtualCable sink_properties=device.description=Virtual_Audio_Cable" \
        --load="module-native-protocol-unix" >"$work/pulse.log" 2>&1
    pulse_started=1
    for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    pactl set-default-sink Speakers
fi

"$@"
