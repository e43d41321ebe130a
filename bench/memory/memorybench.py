"""Runs the sender and the mirror receiver under heaptrack for a while and reports
whether their heaps stay flat. Driven by bench/memory/run.sh inside a network namespace."""
import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cast"))
from castbench import Scene, Tools, Xvfb, status_kib, stop_process  # noqa: E402  the casting benchmark's peers

SAMPLE_SECONDS = 5


def child_pid(pid, program):
    """The program that heaptrack's launcher script runs; the script's other children are
    its recording pipeline."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            children = [int(c) for c in f.read().split()]
    except OSError:
        return None
    for child in children:
        try:
            with open(f"/proc/{child}/cmdline", "rb") as f:
                first = f.read().split(b"\0")[0].decode()
        except OSError:
            continue
        if os.path.basename(first) == os.path.basename(program):
            return child
    return None


class Traced:
    """One program under heaptrack; its standard output lines are collected."""

    def __init__(self, name, command, env, outdir):
        self.name = name
        self.program = command[0]
        self.launched = time.monotonic()
        self.output = os.path.join(outdir, f"{name}.heaptrack")
        self.proc = subprocess.Popen(["heaptrack", "-o", self.output] + command, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = []
        self.rss = []
        self.reader = threading.Thread(target=lambda: self.lines.extend(iter(self.proc.stdout.readline, "")),
                                       daemon=True)
        self.reader.start()

    def wait_for(self, prefix, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.proc.poll() is None:
            if any(line.startswith(prefix) for line in self.lines):
                return True
            time.sleep(0.05)
        return False

    def sample(self, since):
        pid = child_pid(self.proc.pid, self.program)
        value = status_kib(pid, "VmRSS") if pid else None
        if value is not None:
            self.rss.append((time.monotonic() - since, value))

    def stop(self):
        pid = child_pid(self.proc.pid, self.program)
        if pid:
            os.kill(pid, signal.SIGINT)
        try:
            self.proc.wait(60)
        except subprocess.TimeoutExpired:
            if pid:
                os.kill(pid, signal.SIGKILL)
            self.proc.wait()
        self.reader.join(2)

    def data_file(self):
        folder = os.path.dirname(self.output)
        for name in sorted(os.listdir(folder)):
            if name.startswith(os.path.basename(self.output)) and name.endswith((".zst", ".gz")):
                return os.path.join(folder, name)
        return None


def heap_series(data_file, massif_path):
    """(seconds, heap bytes) of every snapshot heaptrack_print writes in massif form, and
    the peak heap it reports."""
    printed = subprocess.run(["heaptrack_print", "-f", data_file, "-M", massif_path, "--print-peaks", "0",
                              "--print-allocators", "0", "--print-temporary", "0", "--print-leaks", "0"],
                             capture_output=True, text=True).stdout
    peak = re.search(r"peak heap memory consumption:\s*([\d.]+)([KMGT]?)", printed)
    units = {"": 1, "K": 1e3, "M": 1e6, "G": 1e9, "T": 1e12}
    peak_bytes = float(peak.group(1)) * units[peak.group(2)] if peak else None
    series = []
    time_value = None
    with open(massif_path) as f:
        for line in f:
            if line.startswith("time="):
                time_value = float(line.split("=", 1)[1])
            elif line.startswith("mem_heap_B=") and time_value is not None:
                series.append((time_value, int(line.split("=", 1)[1])))
    # heaptrack writes the time in seconds since the program started.
    return series, peak_bytes, printed


def at(series, seconds):
    """The last point at or before the given time."""
    chosen = series[0]
    for point in series:
        if point[0] <= seconds:
            chosen = point
    return chosen


def mb(value):
    return f"{value / 1e6:7.1f} MB"


def report(name, series, peak, rss, begin, end):
    """Heap from begin to end (seconds since the program started)."""
    print(f"\n{name}")
    if not series:
        print("  no heap data")
        return
    start = at(series, begin)
    middle = at(series, (begin + end) / 2)
    last = at(series, end)
    print(f"  peak heap                 {mb(peak) if peak else '?'}")
    print(f"  heap at start  ({start[0]:5.0f} s) {mb(start[1])}")
    print(f"  heap at middle ({middle[0]:5.0f} s) {mb(middle[1])}")
    print(f"  heap at end    ({last[0]:5.0f} s) {mb(last[1])}")
    print(f"  growth start to end       {(last[1] - start[1]) / 1e6:+7.1f} MB")
    points = [at(series, begin + i * (end - begin) / 10) for i in range(11)]
    print("  series (s: MB)            " + ", ".join(f"{t:.0f}: {b / 1e6:.1f}" for t, b in points))
    if rss:
        print("  RSS under heaptrack (s since first frame: MB) "
              + ", ".join(f"{t:.0f}: {k / 1024:.0f}" for t, k in rss[:: max(1, len(rss) // 10)]))


def cast(tools, args, display, outdir, traced):
    """The receiver, then the sender casting to it for the given time; both are added to
    traced as they start, so that they are stopped whatever happens."""
    home = tempfile.mkdtemp(prefix="memorybench-home.")
    program_env = dict(os.environ, DISPLAY=display, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"))
    receiver_env = dict(program_env, QT_QPA_PLATFORM="offscreen")
    receiver_env.pop("DISPLAY", None)
    receiver = Traced("receiver", [tools.receiver, "--expect", "1000000000", "--view", "1280x720"], receiver_env,
                      outdir)
    traced.append(receiver)
    if not receiver.wait_for("listening", 60):
        sys.exit("the receiver did not start")
    sender = Traced("sender", [tools.sender, "--fps", str(args.fps)], program_env, outdir)
    traced.insert(0, sender)
    if not sender.wait_for("first", 60):
        sys.exit("the sender sent no frame: " + "".join(sender.lines))
    started = time.monotonic()
    print(f"casting {args.size} at {args.fps} fps for {args.seconds} s under heaptrack ...", flush=True)
    while time.monotonic() - started < args.seconds:
        sender.sample(started)
        receiver.sample(started)
        if sender.proc.poll() is not None or receiver.proc.poll() is not None:
            break
        time.sleep(SAMPLE_SECONDS)
    return sender, receiver, started, time.monotonic()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", default="build/release")
    parser.add_argument("--seconds", type=int, default=180, help="how long the cast lasts")
    parser.add_argument("--warmup", type=int, default=20, help="seconds before the start point")
    parser.add_argument("--fps", type=int, default=25)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--out", default=None, help="folder for the heaptrack files")
    args = parser.parse_args()
    tools = Tools(args.build_dir)
    outdir = args.out or tempfile.mkdtemp(prefix="memorybench.")
    os.makedirs(outdir, exist_ok=True)
    width, height = (int(v) for v in args.size.split("x"))
    xvfb = Xvfb(width, height, outdir)
    scene = None
    traced = []
    try:
        scene = Scene(tools, xvfb, "desktop", outdir)
        sender, receiver, started, stopped = cast(tools, args, xvfb.display, outdir, traced)
    finally:
        for program in traced:
            program.stop()
        if scene:
            stop_process(scene.proc)
        xvfb.close()
    shown = next((line.split()[1] for line in receiver.lines if line.startswith("count ")), "?")
    print(f"pictures shown by the receiver: {shown}; heaptrack files in {outdir}")

    for program in (sender, receiver):
        data = program.data_file()
        if not data:
            print(f"\n{program.name}: no heaptrack file")
            continue
        series, peak, _ = heap_series(data, os.path.join(outdir, f"{program.name}.massif"))
        # From the warm-up after the first frame to a few seconds before the stop (the
        # heap's clock starts a little after the launch).
        report(program.name, series, peak, program.rss, started - program.launched + args.warmup,
               stopped - program.launched - 5)


if __name__ == "__main__":
    main()
