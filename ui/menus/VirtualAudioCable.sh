#!/bin/sh
# Installs the virtual audio cable: a playback device of the sound server that plays
# nowhere, whose monitor the sender can capture. Installing it twice adds nothing.
pactl list short sinks | grep -q '[[:space:]]virtual_audio_cable[[:space:]]' && exit 0
exec pactl load-module module-null-sink sink_name=virtual_audio_cable \
    "sink_properties='device.description=\"Virtual Audio Cable\"'"
