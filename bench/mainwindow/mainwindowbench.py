#!/usr/bin/env python3
"""Start-up figure of the main window: the time from start to the first painted window against
a minimal Qt Widgets window; run through run.sh (private network and mount namespaces, as root)."""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cast"))
from castbench import Xvfb  # noqa: E402  the casting benchmark's helper

BOX_NS = f"corvbench{os.getpid()}"
PC_ADDRESS, BOX_ADDRESS = "10.78.0.1", "10.78.0.2"
ANSWER = b"Zorvinbox:Bench Room:a:b:c:sn=SN1:id=00AABBCCDDEE"


def sh(*command):
    subprocess.run(command, check=True)


def set_up_box_namespace():
    """A veth pair to a second namespace; the PC's end carries the default route, so the
    program takes it for its wired network."""
    sh("ip", "netns", "add", BOX_NS)
    sh("ip", "link", "add", "cvbench0", "type", "veth", "peer", "name", "cvbench1")
    sh("ip", "link", "set", "cvbench1", "netns", BOX_NS)
    sh("ip", "addr", "add", f"{PC_ADDRESS}/24", "brd", "+", "dev", "cvbench0")
    sh("ip", "link", "set", "cvbench0", "up")
    sh("ip", "route", "add", "default", "via", BOX_ADDRESS, "dev", "cvbench0")
    for command in (["link", "set", "lo", "up"], ["addr", "add", f"{BOX_ADDRESS}/24", "brd", "+", "dev", "cvbench1"],
                    ["link", "set", "cvbench1", "up"]):
        sh("ip", "netns", "exec", BOX_NS, "ip", *command)


def discovery_answerer():
    """The box's discovery side, answering every query from the box's namespace."""
    script = (
        "import socket\n"
        "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
        "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
        "s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)\n"
        "s.bind(('', 48689))\n"
        "out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
        f"out.bind(('{BOX_ADDRESS}', 0))\n"
        "while True:\n"
        "    data, sender = s.recvfrom(2048)\n"
        "    if b'FindZorvinbox' in data:\n"
        f"        out.sendto({ANSWER!r}, (sender[0], 48689))\n")
    return subprocess.Popen(["ip", "netns", "exec", BOX_NS, "python3", "-c", script])


def first_paint(probe, title, command, env):
    out = subprocess.run([probe, title, "30000", "--"] + command, env=env, capture_output=True, text=True)
    words = out.stdout.split()
    if len(words) < 4 or words[1] == "none":
        raise SystemExit(f"no painted window titled {title!r}: {out.stdout} {out.stderr}")
    return float(words[1]), int(words[3])


def kill(pid):
    try:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", default="build/release")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    program = os.path.join(build, "CorvaneCastClient")
    probe = os.path.join(build, "bench", "mainwindow", "bench_first_paint")
    minimal = os.path.join(build, "bench", "mainwindow", "bench_minimal_window")

    set_up_box_namespace()
    answerer = discovery_answerer()
    workdir = tempfile.mkdtemp(prefix="mainwindowbench.")
    xvfb = Xvfb(1920, 1080, workdir)
    home = os.path.join(workdir, "home")
    # Private temporary and runtime folders as well: the single-instance socket lives there.
    tmp, runtime = os.path.join(workdir, "tmp"), os.path.join(workdir, "run")
    for folder in (home, tmp, runtime):
        os.makedirs(folder, mode=0o700)
    env = dict(os.environ, DISPLAY=xvfb.display, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), TMPDIR=tmp, XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="xcb")
    try:
        # Alternate the two programs so that both see the same machine load.
        program_ms, minimal_ms = [], []
        for _ in range(args.runs):
            ms, pid = first_paint(probe, "Minimal window", [minimal], env)
            minimal_ms.append(ms)
            kill(pid)
            ms, pid = first_paint(probe, "Corvane Cast", [program], env)
            program_ms.append(ms)
            kill(pid)
        median = lambda values: sorted(values)[len(values) // 2]
        with open("/proc/loadavg") as f:
            load = " ".join(f.read().split()[:3])
        print(f"first painted window, median of {args.runs}: program {median(program_ms):.0f} ms, "
              f"minimal Qt Widgets window {median(minimal_ms):.0f} ms, "
              f"ratio {median(program_ms) / median(minimal_ms):.2f} (at most 1.5); load average {load}")
    finally:
        answerer.kill()
        xvfb.close()
        subprocess.run(["ip", "netns", "del", BOX_NS])


if __name__ == "__main__":
    main()
