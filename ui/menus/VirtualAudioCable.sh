#!/bin/sh
# Installs the virtual audio cable: a playback device of the sound server that plays
# nowhere, whose monitor the sender can capture. Like a driver it stays installed: the
# user's sound server set-up loads it at every start of the server, and it is loaded now.
# Installing it twice adds nothing, and whatever the user's set-up held is kept.
name=virtual_audio_cable
args="sink_name=$name sink_properties='device.description=\"Virtual Audio Cable\"'"

if pactl info 2>/dev/null | grep -q '^Server Name:.*PipeWire'; then
    # PipeWire's sound server runs the commands of every file in this folder when it starts.
    dir=${XDG_CONFIG_HOME:-$HOME/.config}/pipewire/pipewire-pulse.conf.d
    quoted=$(printf '%s' "$args" | sed 's/"/\\"/g')
    mkdir -p "$dir" &&
        printf 'pulse.cmd = [\n    { cmd = "load-module" args = "module-null-sink %s" flags = [ "nofail" ] }\n]\n' \
            "$quoted" >"$dir/virtual-audio-cable.conf.new" &&
        mv "$dir/virtual-audio-cable.conf.new" "$dir/virtual-audio-cable.conf" || exit 1
else
    # PulseAudio runs the user's script in place of the system's (an older folder first), so
    # a new script starts with the system's. A failing line must not stop the server starting.
    dir=$HOME/.config/pulse
    [ -f "$HOME/.pulse/default.pa" ] && dir=$HOME/.pulse
    script=$dir/default.pa
    if ! grep -Eqs "sink_name=$name([[:space:]]|\$)" "$script"; then
        mkdir -p "$dir" || exit 1
        if [ ! -e "$script" ]; then
            printf '.nofail\n.include /etc/pulse/default.pa\n' >"$script" || exit 1
        elif [ -s "$script" ] && [ -n "$(tail -c 1 "$script")" ]; then
            echo >>"$script" || exit 1
        fi
        printf '.nofail\nload-module module-null-sink %s\n' "$args" >>"$script" || exit 1
    fi
fi

pactl list short sinks | grep -q "[[:space:]]${name}[[:space:]]" && exit 0
exec pactl load-module module-null-sink "$args"
