"""What a recorded stream says about itself and about the scene: the rate control and
threads that x264 wrote into the stream's own header (its options SEI), and the distinct
pictures of the scene among the arriving frames."""

import re

# The scene draws a new picture every 4 ticks (60 a second); the stripe ticks 240 times.
TICKS_PER_PICTURE = 4
SCENE_PICTURES_PER_SECOND = 60

_OPTIONS = re.compile(rb"x264 - core [^\x00]*?options: ([^\x00]*)")
_FIELDS = ("rc", "bitrate", "vbv_maxrate", "vbv_bufsize", "crf", "threads", "lookahead_threads",
           "sliced_threads", "keyint", "bframes", "ref")


def x264_header(path, limit=1 << 20):
    """The rate control and threads x264 wrote into the stream (the first options SEI in
    the first MiB), as a dict of texts; None when the stream carries none."""
    with open(path, "rb") as f:
        match = _OPTIONS.search(f.read(limit))
    if not match:
        return None
    options = dict(item.split("=", 1) for item in match.group(1).decode("ascii", "replace").split()
                   if "=" in item)
    return {key: options[key] for key in _FIELDS if key in options}


def thread_label(header):
    """"4s" for four slice threads, "4" for four frame threads, "-" when unknown."""
    if not header or "threads" not in header:
        return "-"
    return header["threads"] + ("s" if header.get("sliced_threads") == "1" else "")


def header_rate_check(header, measured_kbit_per_s):
    """The cap the stream declares (kbit/s) and the measured rate against it."""
    if not header or not header.get("vbv_maxrate", "0").isdigit() or int(header["vbv_maxrate"]) == 0:
        return {"header_rc": header.get("rc") if header else None, "header_maxrate_kbit": None,
                "rate_over_cap": None}
    cap = int(header["vbv_maxrate"])
    return {"header_rc": header.get("rc"), "header_maxrate_kbit": cap,
            "rate_over_cap": measured_kbit_per_s / cap if measured_kbit_per_s is not None else None}


def distinct_pictures(ticks, static):
    """Distinct scene pictures among the ticks read from arriving frames: a frame that
    repeats a picture already sent (a grabber behind the scene) does not count. A static
    scene has one picture; there every frame sent counts."""
    seen = [t for t in ticks if t >= 0]
    if static:
        return len(seen)
    return len({t // TICKS_PER_PICTURE for t in seen})
