#!/usr/bin/env python3
"""Casting benchmark driver: shows the time-coded scene on Xvfb, runs each sender on it
(ours, ffmpeg, GStreamer) into a loopback listener, and ours and ffmpeg over an emulated
link of several round trips, replays recorded streams into each receiver, and prints one
table plus JSON. Runs inside a private network namespace (bench/cast/run.sh puts it
there), so the fixed ports of our programs never collide."""

import argparse
import bisect
import json
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "link"))
from emulated_link import NEAR_ADDRESS, EmulatedLink  # noqa: E402
from stream_facts import (SCENE_PICTURES_PER_SECOND, distinct_pictures, header_rate_check,  # noqa: E402
                          thread_label, x264_header)

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
SCENE_TICKS_PER_SECOND = 240


# --- the sender's rate control, as our encoder sets it (the peers get the same) --------

def bit_rate(width, height):
    area = width * height
    if area <= 1296000:
        return int(width * 5.5 * height)
    return 5242880 if area < 8294400 else 13631488


def rate_control(width, height, fps):
    rate = bit_rate(width, height)
    coded_fps = min(fps, 20) if fps > 0 else 20
    return {"bitrate": rate, "maxrate": int(rate * 0.7), "bufsize": int(rate * 0.5),
            "gop": coded_fps * 43200, "keyint_min": coded_fps}


def peer_rate_control(width, height, fps, ours_bits_per_s):
    """The peers' rate control at equal bits: the bit rate our sender actually spent on the
    same run (it encodes on a 20 fps time base whatever it captures, so its bytes per second
    differ from its nominal rate) as both average and cap, with our buffer-to-cap proportion.
    Without a run of ours, our encoder's nominal cap (the average above the cap makes x264
    run at the cap)."""
    rc = rate_control(width, height, fps)
    rate = int(ours_bits_per_s) if ours_bits_per_s else rc["maxrate"]
    return dict(rc, bitrate=rate, maxrate=rate, bufsize=int(rate * rc["bufsize"] / rc["maxrate"]),
                basis="ours measured" if ours_bits_per_s else "our nominal cap")


# --- processes -------------------------------------------------------------------------

def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    except OSError:
        return None


def status_kib(pid, field):
    """A kB figure of /proc/<pid>/status (e.g. "VmRSS", "VmHWM"); None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def peak_rss_mb(pid):
    peak = status_kib(pid, "VmHWM")
    return peak / 1024.0 if peak is not None else None


def stop_process(proc, grace=4.0):
    if proc.poll() is not None:
        return
    proc.send_signal(signal.SIGINT)
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Xvfb:
    """One private X server of the given size. It keeps running when its last client goes
    (-noreset): a server that resets then refuses the clients that arrive meanwhile."""

    def __init__(self, width, height, workdir):
        self.size = (width, height)
        for number in range(140, 400):
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            log = open(os.path.join(workdir, f"xvfb-{number}.log"), "w")
            self.proc = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-ac",
                 "-noreset", "+extension", "DAMAGE", "+extension", "RANDR"], stdout=log, stderr=log)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}") or self.proc.poll() is not None:
                    break
                time.sleep(0.05)
            if self.proc.poll() is None:
                self.display = f":{number}"
                return
        raise RuntimeError("could not start Xvfb")

    def close(self):
        stop_process(self.proc)


class Scene:
    def __init__(self, tools, xvfb, kind, workdir):
        self.ticks_path = os.path.join(workdir, "ticks.txt")
        env = dict(os.environ, DISPLAY=xvfb.display)
        self.proc = subprocess.Popen([tools.scene, "--kind", kind, "--ticks", self.ticks_path], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError("the scene did not start")

    def close(self):
        stop_process(self.proc)
        times = {}
        with open(self.ticks_path) as f:
            for line in f:
                tick, ns = line.split()
                times[int(tick)] = int(ns)
        return times


class Listener:
    """Loopback TCP listener that records the bytes of one connection and when each
    piece arrived (monotonic ns), so that a frame's arrival is its last byte's."""

    def __init__(self, path, host="127.0.0.1", port=0):
        self.path = path
        self.host = host
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind((host, port))
        self.server.listen(1)
        self.port = self.server.getsockname()[1]
        self.offsets = []
        self.times = []
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        try:
            conn, _ = self.server.accept()
        except OSError:
            return
        received = 0
        with conn, open(self.path, "wb") as out:
            while True:
                try:
                    data = conn.recv(1 << 16)
                except OSError:
                    break
                now = time.monotonic_ns()
                if not data:
                    break
                out.write(data)
                received += len(data)
                self.offsets.append(received)
                self.times.append(now)

    def first_byte_ns(self):
        return self.times[0] if self.times else None

    def arrival_ns(self, end_offset):
        index = bisect.bisect_left(self.offsets, end_offset)
        return self.times[index] if index < len(self.times) else None

    def close(self):
        try:
            self.server.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.server.close()
        self.thread.join(5)
        with open(self.path + ".arrivals", "w") as f:
            for offset, ns in zip(self.offsets, self.times):
                f.write(f"{offset} {ns}\n")


# --- the senders ---------------------------------------------------------------------

def ffmpeg_sender(display, width, height, fps, host, port, rc, threads):
    return ["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0",
            "-framerate", str(fps if fps > 0 else 1000), "-video_size", f"{width}x{height}", "-i", display,
            "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "superfast", "-tune", "zerolatency",
            "-b:v", str(rc["bitrate"]), "-maxrate", str(rc["maxrate"]), "-bufsize", str(rc["bufsize"]),
            "-g", str(rc["gop"]), "-keyint_min", str(rc["keyint_min"]), "-bf", "0", "-refs", "1",
            *(["-threads", str(threads)] if threads else []), "-flush_packets", "1", "-f", "h264", f"tcp://{host}:{port}"]


def gstreamer_sender(display, width, height, fps, host, port, rc, threads):
    # x264enc's own rate control decides the cap: in its CBR mode the cap is its bit rate
    # (an option-string cap is overridden), so the bit rate given is the cap wanted.
    kbit = lambda bits: str(int(round(bits / 1000)))
    return ["gst-launch-1.0", "-q",
            "ximagesrc", f"display-name={display}", "show-pointer=false", "use-damage=false", "!",
            f"video/x-raw,framerate={fps if fps > 0 else 1000}/1", "!", "videoconvert", "!",
            "video/x-raw,format=I420", "!",
            "x264enc", "speed-preset=superfast", "tune=zerolatency", "pass=cbr", f"bitrate={kbit(rc['maxrate'])}",
            f"vbv-buf-capacity={int(rc['bufsize'] * 1000 / rc['maxrate'])}", f"key-int-max={rc['gop']}",
            "bframes=0", "ref=1", *([f"threads={threads}"] if threads else []),
            f"option-string=keyint-min={rc['keyint_min']}",
            "!", "video/x-h264,stream-format=byte-stream", "!",
            "tcpclientsink", f"host={host}", f"port={port}", "sync=false"]


class Tools:
    def __init__(self, build_dir):
        here = os.path.join(os.path.abspath(build_dir), "bench", "cast")
        self.scene = os.path.join(here, "cast_scene")
        self.probe = os.path.join(here, "cast_probe")
        self.sender = os.path.join(here, "cast_sender")
        self.receiver = os.path.join(here, "cast_receiver")
        self.encoder = os.path.join(here, "cast_encoder")
        self.delay_line = os.path.join(os.path.abspath(build_dir), "bench", "link", "delay_line")

    def have(self, path):
        return os.access(path, os.X_OK)


def probe_stream(tools, path, framing, kind, width, height, every):
    out = subprocess.run([tools.probe, "--stream", path, "--framing", framing, "--kind", kind,
                          "--size", f"{width}x{height}", "--every", str(every)],
                         capture_output=True, text=True, check=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    units = []
    for line in out.splitlines():
        parts = line.split()
        if parts and parts[0] == "au":
            units.append({"end": int(parts[2]), "bytes": int(parts[3]), "tick": int(parts[4]),
                          "psnr_y": float(parts[5]), "psnr_yuv": float(parts[6])})
    return units


def percentile(values, fraction):
    if not values:
        return None
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, int(round(fraction * (len(ordered) - 1)))))
    return ordered[index]


def mean(values):
    values = [v for v in values if v == v]  # drops NaN
    return statistics.fmean(values) if values else None


def summarise_send(units, listener, ticks, window, cpu, rss, fps, static):
    """Figures over the measured window. Pictures are the scene's distinct pictures among
    the arriving frames (a repeated picture is not counted again); the static scene has one
    picture, so there every frame sent counts as one."""
    start_ns, end_ns = window
    seconds = (end_ns - start_ns) / 1e9
    inside = []
    for unit in units:
        arrival = listener.arrival_ns(unit["end"])
        if arrival is not None and start_ns <= arrival <= end_ns:
            inside.append((unit, arrival))
    frames = len(inside)
    pictures = distinct_pictures([u["tick"] for u, _ in inside], static)
    latencies = [(arrival - ticks[u["tick"]]) / 1e6 for u, arrival in inside if u["tick"] in ticks]
    kbytes_per_s = sum(u["bytes"] for u, _ in inside) / 1024 / seconds if seconds > 0 else None
    result = {
        "frames": frames,
        "frames_per_s": frames / seconds if seconds > 0 else None,
        "pictures": pictures,
        "fps": pictures / seconds if seconds > 0 else None,
        "cpu_ms_per_picture": cpu * 1000 / pictures if pictures and cpu is not None else None,
        "cpu_ms_per_frame": cpu * 1000 / frames if frames and cpu is not None else None,
        "cpu_s_per_s": cpu / seconds if cpu is not None and seconds > 0 else None,
        "peak_rss_mb": rss,
        "kbytes_per_s": kbytes_per_s,
        "kbit_per_picture": kbytes_per_s * 8.192 * seconds / pictures if pictures and kbytes_per_s else None,
        "latency_p50_ms": percentile(latencies, 0.50),
        "latency_p95_ms": percentile(latencies, 0.95),
        "psnr_y": mean([u["psnr_y"] for u in units]),
        "psnr_yuv": mean([u["psnr_yuv"] for u in units]),
    }
    if not static and seconds > 0:
        # Unpaced, the scene's own 60 pictures a second are the most there is to send.
        expected = (fps if fps > 0 else SCENE_PICTURES_PER_SECOND) * seconds
        result["missed_per_100"] = max(0.0, expected - pictures) * 100 / expected
    return result


def own_statistics(log_path, window):
    """The video sender's once-a-second statistics inside the measured window: grab and
    encode time of the frame that closed each second, and frames per reported second."""
    grab, encode, frames = [], [], []
    with open(log_path, errors="replace") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3 or parts[0] != "stats" or not window[0] <= int(parts[1]) <= window[1]:
                continue
            fields = [int(v) for v in parts[2].split("/")]
            grab.append(fields[3])
            encode.append(fields[4])
            frames.append(fields[5])
    return {"own_grab_ms": percentile(grab, 0.5), "own_encode_ms": percentile(encode, 0.5),
            "own_encode_max_ms": max(encode) if encode else None,
            "own_frames_per_report": percentile(frames, 0.5)}


def mirror_to_annexb(path):
    """Our recording in the mirror connection's framing as a plain H.264 stream: the
    payloads of the 128-byte-headed packets, in order."""
    with open(path, "rb") as f:
        data = f.read()
    out_path = path + ".annexb.h264"
    with open(out_path, "wb") as out:
        offset = 0
        while offset + 128 <= len(data):
            length = int.from_bytes(data[offset:offset + 4], "little")
            if offset + 128 + length > len(data):
                break
            out.write(data[offset + 128:offset + 128 + length])
            offset += 128 + length
    return out_path


# --- one run of a sender ---------------------------------------------------------------

class Bench:
    def __init__(self, args):
        self.args = args
        self.tools = Tools(args.build_dir)
        self.workdir = tempfile.mkdtemp(prefix="castbench.")
        self.servers = {}
        self.results = []
        self.recordings = {}
        self.our_bits_per_s = {}  # (scene, width, height, fps, cores, rtt) -> bits/s of our run
        self.our_threads = {}  # (width, height) -> threads in our stream's header

    def xvfb(self, width, height):
        key = (width, height)
        if key not in self.servers:
            self.servers[key] = Xvfb(width, height, self.workdir)
        return self.servers[key]

    def close(self):
        for server in self.servers.values():
            server.close()
        if not self.args.keep:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def record(self, row):
        self.results.append(row)
        print(format_send_row(row), flush=True)

    def send_run(self, sender, kind, width, height, fps, cores, rtt=None, threads="own", loss=None):
        """One sender casting the scene; with rtt (ms) over the emulated link, the sender on
        its far side and the box and the recording listener on this side; loss (% each way)
        in place of --link-loss-percent for this row. The peers run at
        the bit rate ours spent on the same run (ours runs first); threads "ours" holds a
        peer to the threads our encoder wrote into its last stream of that size."""
        row = {"side": "send", "sender": sender, "scene": kind, "size": f"{width}x{height}",
               "fps_target": fps if fps > 0 else "unpaced", "cores": cores or "all",
               "link": "loopback" if rtt is None else f"{rtt:g} ms" + (f" {loss:g}%" if loss else ""),
               "threads_asked": threads}
        loss = self.args.link_loss_percent if loss is None else loss
        same_run = (kind, width, height, fps, cores, rtt, loss)
        thread_count = None
        if threads == "ours":
            thread_count = self.our_threads.get((width, height))
            if not thread_count:
                return self.record(dict(row, status="not available", note="no stream of ours gave its threads"))
        if sender == "ours" and not self.tools.have(self.tools.sender):
            return self.record(dict(row, status="not available",
                                    note="our sender (desktop_rtsp + desktop_namager) is not built"))
        server = self.xvfb(width, height)
        name = f"{sender}-{kind}-{width}x{height}-{fps}-{cores or 'all'}-{threads}" \
            + ("" if rtt is None else f"-rtt{rtt:g}-loss{loss:g}")
        run_dir = os.path.join(self.workdir, name)
        os.makedirs(run_dir)
        stream_path = os.path.join(run_dir, "stream.h264")
        link = box = None
        if rtt is not None:
            link = EmulatedLink(self.tools.delay_line, rtt, self.args.link_jitter_ms, loss, self.args.link_rate_mbit)
            row["link_loss_percent"] = loss
            ping, _ = link.ping(count=10, interval=0.02)
            row["link_ping_ms"] = ping[1] if ping else None
        on_sender_side = link.far_command if link else (lambda argv: argv)
        scene = Scene(self.tools, server, kind, run_dir)
        env = dict(os.environ, DISPLAY=server.display)
        if sender == "ours":
            box_address = NEAR_ADDRESS if link else "127.0.0.2"
            # The box's video data port: the scripted box answers the control session.
            listener = Listener(stream_path, box_address, 51030)
            rate = str(fps if fps > 0 else 1000)
            command = [self.tools.sender, "--fps", rate, "--box", box_address]
            # The sender's own frame-rate setting, read from its working folder.
            with open(os.path.join(run_dir, "Plovex.ini"), "w") as ini:
                ini.write(f"[Video]\nfps={rate}\n")
            home = os.path.join(run_dir, "home")
            os.makedirs(home)
            env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), QT_QPA_PLATFORM="xcb")
            if link:
                box = subprocess.Popen(command + ["--role", "box"], env=env, cwd=run_dir, text=True,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                box.stdout.readline()
                command += ["--role", "sender"]
        else:
            listener = Listener(stream_path, NEAR_ADDRESS if link else "127.0.0.1")
            build = ffmpeg_sender if sender == "ffmpeg" else gstreamer_sender
            rc = peer_rate_control(width, height, fps, self.our_bits_per_s.get(same_run))
            row.update(asked_kbit_per_s=round(rc["maxrate"] / 1000), rate_basis=rc["basis"])
            command = build(server.display, width, height, fps, listener.host, listener.port, rc, thread_count)
        if cores:
            command = ["taskset", "-c", cores] + command
        with open(os.path.join(run_dir, "sender.log"), "w") as log:
            # nsenter enters the far side's namespace and becomes the sender (no fork).
            proc = subprocess.Popen(on_sender_side(command), env=env, stdout=log, stderr=log, cwd=run_dir)
            cpu = rss = None
            window = (0, 0)
            try:
                # Warm-up counts from the first byte: start-up of the peers differs.
                deadline = time.monotonic() + 10
                while listener.first_byte_ns() is None and time.monotonic() < deadline and proc.poll() is None:
                    time.sleep(0.05)
                time.sleep(self.args.warmup)
                cpu0, t0 = cpu_seconds(proc.pid), time.monotonic_ns()
                time.sleep(self.args.seconds)
                cpu1, t1 = cpu_seconds(proc.pid), time.monotonic_ns()
                rss = peak_rss_mb(proc.pid)
                if cpu0 is not None and cpu1 is not None:
                    cpu = cpu1 - cpu0
                window = (t0, t1)
            finally:
                stop_process(proc)
                if box:
                    stop_process(box)
                ticks = scene.close()
                listener.close()
                if link:
                    link.close()
        if cpu is None or not os.path.exists(stream_path):
            return self.record(dict(row, status="failed", note=f"see {run_dir}/sender.log"))
        units = probe_stream(self.tools, stream_path, "mirror" if sender == "ours" else "annexb", kind, width,
                             height, self.args.psnr_every)
        row.update(summarise_send(units, listener, ticks, window, cpu, rss, fps, kind == "static"))
        header = x264_header(stream_path)
        if header is None and sender == "ours":
            # Our stream carries only the parameter sets: the encoder's own settings instead.
            usable = len(cores.split(",")) if cores else len(os.sched_getaffinity(0))
            header = {"rc": "abr", "vbv_maxrate": str(rate_control(width, height, fps)["maxrate"] // 1000),
                      "threads": str(min(4, usable)), "sliced_threads": "1", "source": "encoder settings"}
        row["x264"] = header
        row["threads"] = thread_label(header)
        row.update(header_rate_check(header, row["kbytes_per_s"] * 8.192 if row["kbytes_per_s"] else None))
        if sender != "ours" and row["header_maxrate_kbit"] is not None:
            row["cap_as_asked"] = abs(row["header_maxrate_kbit"] - row["asked_kbit_per_s"]) <= 1
        if sender == "ours":
            row.update(own_statistics(os.path.join(run_dir, "sender.log"), window))
            if row["kbytes_per_s"]:
                self.our_bits_per_s[same_run] = row["kbytes_per_s"] * 8192
            if header and header.get("threads", "").isdigit():
                self.our_threads.setdefault((width, height), int(header["threads"]))
            if kind == "static":
                row["note"] = "ours sends about 5 pictures a second on a still screen by design"
        row["status"] = "ok"
        if kind != "static" and rtt is None and threads == "own":
            if sender == "ours":
                stream_path = mirror_to_annexb(stream_path)
            self.recordings.setdefault((kind, width, height, fps, sender), stream_path)
        self.record(row)

    # --- the encoders alone ----------------------------------------------------------

    def encoder_run(self, kind, width, height, cores):
        raw = os.path.join(self.workdir, f"pictures-{kind}-{width}x{height}.bgra")
        frames = 48 * 4
        command = [self.tools.encoder, "--kind", kind, "--size", f"{width}x{height}", "--frames", str(frames),
                   "--rate", "25", "--raw", raw]
        if cores:
            command = ["taskset", "-c", cores] + command
        out = subprocess.run(command, capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout.split()
        base = {"side": "encode", "scene": kind, "size": f"{width}x{height}", "cores": cores or "all"}
        if len(out) < 7 or out[0] != "encoder":
            return self.record(dict(base, encoder="ours", status="failed", note="cast_encoder gave no figures"))
        self.record(dict(base, encoder="ours (FFEncoder)", status="ok", frames=int(out[1]),
                         cpu_ms_per_frame=float(out[2]), wall_p50_ms=float(out[3]), wall_p99_ms=float(out[4]),
                         convert_ms=float(out[5]), bytes_per_frame=int(out[6])))
        # The peer on the same pictures in the same order, at our encoder's coded rate (20).
        rc = rate_control(width, height, 25)

        def encode(passes):
            command = ["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "bgra",
                       "-video_size", f"{width}x{height}", "-framerate", "20", "-stream_loop", str(passes - 1),
                       "-i", raw, "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "superfast",
                       "-tune", "zerolatency", "-b:v", str(rc["bitrate"]), "-maxrate", str(rc["maxrate"]),
                       "-bufsize", str(rc["bufsize"]), "-g", str(rc["gop"]), "-bf", "0", "-refs", "1",
                       "-f", "h264", "-y", raw + ".h264"]
            if cores:
                command = ["taskset", "-c", cores] + command
            proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            _, _, usage = os.wait4(proc.pid, 0)
            return usage.ru_utime + usage.ru_stime, os.path.getsize(raw + ".h264")

        cpu1, _ = encode(1)
        cpu4, size4 = encode(4)
        self.record(dict(base, encoder="ffmpeg libx264", status="ok", frames=frames,
                         cpu_ms_per_frame=(cpu4 - cpu1) * 1000 / (frames * 3 / 4), wall_p50_ms=None,
                         wall_p99_ms=None, convert_ms=None, bytes_per_frame=size4 // frames))
        os.remove(raw)

    # --- receive side --------------------------------------------------------------

    def our_receiver_pass(self, config, frames, loops, mode, cores, rate=25):
        """Our receiver over the recording repeated loops times on one connection (the
        recording starts with a key frame, so each repeat decodes cleanly), paced at rate
        frames a second or unpaced: wall time from the process start to the last picture
        handed to the view, CPU up to then, peak RSS, the time from the connection to the
        first picture, the first and last picture's times and the pictures the view painted;
        None when the pictures did not all arrive."""
        # The decode thread drops the first five pictures after a codec configuration.
        expected = len(frames) * loops - 5
        command = [self.tools.receiver, "--expect", str(expected), "--view", "1280x720"]
        if cores:
            command = ["taskset", "-c", cores] + command
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("DISPLAY", None)
        started = time.monotonic_ns()
        proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(iter(proc.stdout.readline, "")), daemon=True)
        reader.start()
        cpu = rss = None
        try:
            deadline = time.monotonic() + 10
            while "listening\n" not in lines and time.monotonic() < deadline and proc.poll() is None:
                time.sleep(0.02)
            if "listening\n" not in lines:
                return None, "the receiver did not start"
            with socket.create_connection(("127.0.0.1", 51030)) as conn:
                connected = time.monotonic_ns()
                conn.sendall(config)
                for index, frame in enumerate(frames * loops):
                    if mode == "paced":
                        delay = (connected + index * 1e9 / rate - time.monotonic_ns()) / 1e9
                        if delay > 0:
                            time.sleep(delay)
                    conn.sendall(frame)
                deadline = time.monotonic() + 20 + len(frames) * loops / min(rate, 25)
                while not any(l.startswith("done ") for l in lines) and time.monotonic() < deadline:
                    time.sleep(0.01)
                cpu = cpu_seconds(proc.pid)
                rss = peak_rss_mb(proc.pid)
        finally:
            stop_process(proc)
            reader.join(2)
        first = next((int(l.split()[1]) for l in lines if l.startswith("first ")), None)
        done = next((l.split() for l in lines if l.startswith("done ")), None)
        if done is None or cpu is None:
            shown = next((l.split()[1] for l in lines if l.startswith("count ")), "?")
            return None, f"{shown} of {expected} pictures shown"
        painted = next((int(l.split()[1]) for l in lines if l.startswith("painted ")), None)
        return {"wall": (int(done[1]) - started) / 1e9, "cpu": cpu, "rss": rss, "expected": expected,
                "first_ms": (first - connected) / 1e6 if first else None, "first_ns": first,
                "done_ns": int(done[1]), "painted": painted}, None

    def our_receiver_run(self, stream, mode, cores, rate=25):
        """Measured as ffmpeg is: a run over the recording once and one over it repeated;
        the difference is decoding and showing alone, without start-up. Paced, the rate is
        the pictures handed to the view from the first to the last; dropped are the pictures
        the view never painted (it paints the latest it has, skipping any it fell behind on)."""
        config, frames = mirror_packets(stream)
        loops = self.receive_loops(len(frames), mode, rate)
        once, note = self.our_receiver_pass(config, frames, 1, mode="unpaced", cores=cores)
        looped, note = (self.our_receiver_pass(config, frames, loops, mode, cores, rate) if once else (None, note))
        if not looped:
            return {"status": "failed", "note": note}
        extra = len(frames) * (loops - 1)
        total = len(frames) * loops
        if mode == "paced":
            fps = (looped["expected"] - 1) / max(1e-3, (looped["done_ns"] - looped["first_ns"]) / 1e9)
        else:
            fps = extra / max(1e-3, looped["wall"] - once["wall"])
        painted = looped["painted"]
        return {"status": "ok", "frames": total, "fps": fps,
                "cpu_ms_per_frame": max(0.0, looped["cpu"] - once["cpu"]) * 1000 / extra,
                "peak_rss_mb": looped["rss"], "first_picture_ms": looped["first_ms"],
                "painted": painted, "dropped_percent":
                    100.0 * (1 - painted / looped["expected"]) if painted is not None else None,
                "converted_to": "1280x720 view"}

    def receive_loops(self, frames, mode, rate=25):
        wanted = self.args.seconds * rate if mode == "paced" else max(1500, self.args.seconds * 150)
        return max(2, int(wanted / max(frames, 1) + 0.999))

    def decode_run(self, receiver, stream, label, width, height, mode, view_size, cores, rate=25):
        row = {"side": "receive", "receiver": receiver, "stream": label, "mode": mode, "cores": cores or "all",
               "rate": rate if mode == "paced" else None}
        if receiver == "ours":
            if not self.tools.have(self.tools.receiver):
                return self.record(dict(row, status="not available",
                                        note="our mirror receiver (data server + decode thread + view) is not built yet"))
            figures = self.our_receiver_run(stream, mode, cores, rate)
            return self.record(dict(row, load_1min=os.getloadavg()[0], **figures))
        frames = sum(1 for _ in count_pictures(stream))
        # Two runs, one pass over the recording and several: the difference is the cost
        # of decoding alone, without start-up and the demuxer's probing.
        loops = self.receive_loops(frames, mode, rate)
        convert = ["-vf", f"scale={view_size[0]}:{view_size[1]}:flags=bilinear", "-pix_fmt", "bgra"] \
            if view_size else []

        looped = stream + f".x{loops}"
        if not os.path.exists(looped):
            with open(stream, "rb") as f:
                data = f.read()
            with open(looped, "wb") as f:
                for _ in range(loops):
                    f.write(data)

        def decode(source, paced_units=None):
            # Paced, the access units are written into ffmpeg's input at rate a second, as
            # ours gets them, whatever frame rate the stream declares.
            command = ["ffmpeg", "-loglevel", "error", "-f", "h264", "-i", "pipe:0" if paced_units else source] \
                + convert + ["-f", "null", "-"]
            if cores:
                command = ["taskset", "-c", cores] + command
            started = time.monotonic()
            proc = subprocess.Popen(command, stdin=subprocess.PIPE if paced_units else subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if paced_units:
                try:
                    for index, unit in enumerate(paced_units):
                        delay = started + index / rate - time.monotonic()
                        if delay > 0:
                            time.sleep(delay)
                        proc.stdin.write(unit)
                        proc.stdin.flush()
                    proc.stdin.close()
                except BrokenPipeError:
                    pass
            _, status, usage = os.wait4(proc.pid, 0)
            return status, time.monotonic() - started, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0

        _, base_wall, base_cpu, _ = decode(stream)
        if mode == "paced":
            status, wall, cpu, rss = decode(looped, access_units(stream) * loops)
            base_wall = 0.0
        else:
            status, wall, cpu, rss = decode(looped)
        extra = frames * (loops - 1)
        per_frame = max(0.0, cpu - base_cpu) / extra if extra else None
        frames *= loops
        row.update({"status": "ok" if status == 0 else "failed", "frames": frames,
                    # Paced: from the first unit written to the end of decoding.
                    "fps": (frames if mode == "paced" else extra) / max(1e-3, wall - base_wall),
                    "cpu_ms_per_frame": per_frame * 1000 if per_frame is not None else None,
                    "peak_rss_mb": rss, "first_picture_ms": None, "load_1min": os.getloadavg()[0],
                    "converted_to": f"{view_size[0]}x{view_size[1]} BGRA" if view_size else None})
        self.record(row)


def mirror_packets(stream):
    """The recording as the box would send it: 128-byte headers, the codec configuration
    (SPS and PPS) as type 256, then one access unit a packet as type 257."""
    header = lambda length, kind: length.to_bytes(4, "little") + kind.to_bytes(2, "little") + bytes(122)
    config = bytearray()
    frames = []
    for i, unit in enumerate(access_units(stream)):
        if i == 0:
            # Keep the parameter sets apart, the rest of the first unit is its frame.
            rest = bytearray()
            for nal in split_nals(unit):
                (config if nal[3 if nal[2] == 1 else 4] & 0x1F in (7, 8) else rest).extend(nal)
            unit = bytes(rest)
        frames.append(header(len(unit), 257) + unit)
    return header(len(config), 256) + bytes(config), frames


def access_units(stream):
    """The recording cut into access units, the first with the parameter sets before it."""
    with open(stream, "rb") as f:
        data = f.read()
    starts = list(count_pictures(stream))
    return [data[(0 if i == 0 else start):(starts[i + 1] if i + 1 < len(starts) else len(data))]
            for i, start in enumerate(starts)]


def split_nals(data):
    positions = []
    index = data.find(b"\x00\x00\x01")
    while index >= 0:
        positions.append(index - 1 if index > 0 and data[index - 1] == 0 else index)
        index = data.find(b"\x00\x00\x01", index + 3)
    return [data[a:b] for a, b in zip(positions, positions[1:] + [len(data)])]


def count_pictures(stream):
    with open(stream, "rb") as f:
        data = f.read()
    # Only counts: a frame is a slice whose first macroblock is 0.
    index = 0
    while True:
        index = data.find(b"\x00\x00\x01", index)
        if index < 0 or index + 4 >= len(data):
            return
        nal_type = data[index + 3] & 0x1F
        if nal_type in (1, 5) and data[index + 4] & 0x80:
            yield index
        index += 3


# --- the table -------------------------------------------------------------------------

def fmt(value, digits=1):
    if value is None:
        return "-"
    if isinstance(value, float):
        return f"{value:.{digits}f}"
    return str(value)


SEND_COLUMNS = [("sender", 9), ("scene", 7), ("size", 9), ("fps_target", 7), ("cores", 5), ("link", 10),
                ("threads", 3), ("fps", 5), ("frames_per_s", 5), ("missed_per_100", 5), ("cpu_ms_per_picture", 7),
                ("cpu_s_per_s", 5), ("peak_rss_mb", 6), ("kbytes_per_s", 6), ("kbit_per_picture", 6),
                ("rate_over_cap", 5), ("psnr_y", 5), ("latency_p50_ms", 6), ("latency_p95_ms", 6),
                ("own_grab_ms", 4), ("own_encode_ms", 4), ("own_encode_max_ms", 5)]
SEND_HEAD = ["sender", "scene", "size", "rate", "cores", "link", "thr", "pic/s", "fr/s", "miss%", "cpu ms/p",
             "cpu/s", "rss MB", "KB/s", "kbit/p", "/cap", "PSNR", "lat50", "lat95", "grab", "enc", "encmx"]
RECV_COLUMNS = [("receiver", 8), ("stream", 26), ("mode", 8), ("rate", 4), ("cores", 5), ("fps", 7),
                ("dropped_percent", 6), ("cpu_ms_per_frame", 8), ("peak_rss_mb", 7), ("first_picture_ms", 9),
                ("load_1min", 5), ("converted_to", 18)]
RECV_HEAD = ["receiver", "stream", "mode", "rate", "cores", "pic/s", "drop%", "cpu ms/p", "rss MB", "first ms",
             "load", "conversion"]


SEND_LEGEND = """\
Equal bits: each peer runs at the bit rate ours spent on the same run (average and cap).
pic/s: distinct scene pictures a second; fr/s: frames arriving (repeats included); miss%:
pictures missed against the asked rate (unpaced: against the scene's 60). cpu ms/p: CPU per
distinct picture; static scene: per frame sent (it has one picture), and ours sends about 5
pictures a second there by design. kbit/p: bits per picture. /cap: the measured rate over the
cap the stream's own x264 header declares. thr: x264 threads from that header (s: slice
threads). "/t" rows: the peers held to our thread count."""

RECV_LEGEND = """\
Receivers, both measured alike: a run over the recording once and one over it repeated, the
difference without start-up. pic/s: pictures shown a second (unpaced: as fast as it goes;
paced: frames fed at rate a second, the 60 rows replaying the 25 fps recording faster),
beside CPU per picture. drop%: pictures ours handed to its view that the view never painted
(it paints the latest picture, skipping those it fell behind on; unpaced it paints fewer by
design and its CPU per picture leaves their conversion out). load: the machine's load
average over the last minute at the end of the run."""


def format_row(row, columns):
    if row.get("side") == "send" and row.get("threads_asked") == "ours" and row.get("status") == "ok":
        row = dict(row, sender=row["sender"][:6] + "/t")
    if row.get("status") != "ok":
        keys = [key for key, _ in columns]
        last = keys.index("link") if "link" in keys else keys.index("cores")
        shown = [fmt(row.get(key)).ljust(width) for key, width in columns[:last + 1]]
        return " ".join(shown) + f" {row.get('status')}: {row.get('note', '')}"
    return " ".join(fmt(row.get(key)).ljust(width) for key, width in columns)


ENCODE_COLUMNS = [("encoder", 16), ("scene", 8), ("size", 10), ("cores", 5), ("cpu_ms_per_frame", 8),
                  ("wall_p50_ms", 8), ("wall_p99_ms", 8), ("convert_ms", 9), ("bytes_per_frame", 9)]
ENCODE_HEAD = ["encoder", "scene", "size", "cores", "cpu ms/f", "p50 ms", "p99 ms", "convert", "bytes/f"]


def format_send_row(row):
    if row["side"] == "encode":
        return format_row(row, ENCODE_COLUMNS)
    if row["side"] == "receive":
        return format_row(row, RECV_COLUMNS)
    return format_row(row, SEND_COLUMNS)


def head(names, columns):
    return " ".join(name.ljust(width) for name, (_, width) in zip(names, columns))


RATIO_FIGURES = [("cpu_ms_per_picture", "cpu/picture"), ("cpu_s_per_s", "cpu/s"), ("fps", "pictures/s"),
                 ("peak_rss_mb", "rss"), ("kbytes_per_s", "bytes/s"), ("latency_p50_ms", "lat p50")]


def ratios(results):
    """Each peer row against our row of the same scene, size, rate, cores and link; the
    peers held to our threads are marked "/t"."""
    lines = []
    sends = [r for r in results if r["side"] == "send" and r["status"] == "ok"]
    for peer in [r for r in sends if r["sender"] != "ours"]:
        match = [r for r in sends if r["sender"] == "ours"
                 and all(r[k] == peer[k] for k in ("scene", "size", "fps_target", "cores", "link"))]
        if not match:
            continue
        ours = match[0]
        parts = []
        for key, label in RATIO_FIGURES:
            a, b = ours.get(key), peer.get(key)
            parts.append(f"{label} {a / b:.2f}x" if a is not None and b else f"{label} -")
        a, b = ours.get("psnr_y"), peer.get("psnr_y")
        parts.append(f"PSNR-Y {a - b:+.1f} dB" if a is not None and b is not None else "PSNR-Y -")
        name = peer["sender"] + ("/t" if peer.get("threads_asked") == "ours" else "")
        lines.append(f"ours/{name:<11} {ours['scene']:<8} {ours['size']:<10} {ours['fps_target']!s:<8} "
                     f"{ours['cores']:<5} {ours['link']:<8} " + ", ".join(parts))
    return lines


def link_plan(args):
    """The link rows: 1080p at 25 fps, the senders side by side at each round trip; then the
    desktop at 60 fps over 5 ms, and at 25 fps over 20 ms with 0.5 % loss each way."""
    rtts = [float(v) for v in args.link_rtts.split(",") if v]
    kinds = ["desktop"] if args.smoke else ["desktop", "motion"]
    senders = ("ours", "ffmpeg", "gstreamer")
    plan = [(s, kind, 1920, 1080, 25, None, rtt) for kind in kinds for rtt in rtts for s in senders]
    if not args.smoke:
        plan += [(s, "desktop", 1920, 1080, 60, None, 5.0) for s in senders]
        plan += [(s, "desktop", 1920, 1080, 25, None, 20.0, "own", 0.5) for s in senders]
    return plan


def loopback_plan(args, senders):
    """Ours first in every group: the peers take its bit rate. One group again with the
    peers held to our encoder's threads."""
    peers = [s for s in senders if s != "ours"]
    if args.smoke:
        return [(s, "desktop", 1280, 720, 25, None) for s in senders] \
            + [(s, "desktop", 1280, 720, 25, None, None, "ours") for s in peers]
    plan = [(s, "static", 1920, 1080, 25, None) for s in senders]
    for kind in ("desktop", "motion"):
        for fps in (25, 60, 0):
            plan += [(s, kind, 1920, 1080, fps, None) for s in senders]
            if kind == "desktop" and fps == 25:
                plan += [(s, kind, 1920, 1080, fps, None, None, "ours") for s in peers]
        plan += [(s, kind, 1280, 720, 25, None) for s in senders]
        plan += [(s, kind, 1920, 1080, 25, "0,1") for s in senders]
    return plan


def wanted(args, entry):
    """Whether a planned send row passes the --senders, --scenes, --rates and --sizes filters."""
    sender, kind, width, height, fps = entry[:5]
    checks = [(args.senders, sender), (args.scenes, kind), (args.rates, str(fps)), (args.sizes, f"{width}x{height}")]
    return all(allowed is None or value in allowed.split(",") for allowed, value in checks)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--json", required=True)
    parser.add_argument("--seconds", type=float, default=8.0, help="measured seconds of each run")
    parser.add_argument("--warmup", type=float, default=2.0)
    parser.add_argument("--psnr-every", type=int, default=5)
    parser.add_argument("--smoke", action="store_true", help="a few seconds: one run of each kind")
    parser.add_argument("--keep", action="store_true", help="keep recordings and logs")
    parser.add_argument("--only", choices=["all", "loopback", "link"], default="all",
                        help="loopback: the senders on loopback, the encoders and the receivers; link: the link rows")
    parser.add_argument("--link-rtts", default="0,2,5,10", help="round trips of the link rows, ms")
    parser.add_argument("--link-rate-mbit", type=float, default=50.0)
    parser.add_argument("--link-jitter-ms", type=float, default=0.0, help="each way, uniform")
    parser.add_argument("--link-loss-percent", type=float, default=0.0, help="each way")
    parser.add_argument("--senders", help="only these senders' rows, e.g. ours,gstreamer")
    parser.add_argument("--scenes", help="only these scenes' rows, e.g. desktop,motion")
    parser.add_argument("--rates", help="only rows at these frame rates, e.g. 60 (0: unpaced)")
    parser.add_argument("--sizes", help="only rows of these sizes, e.g. 1920x1080")
    args = parser.parse_args()
    if args.smoke:
        args.seconds, args.warmup = 2.0, 1.5
        args.link_rtts = "5"

    bench = Bench(args)
    senders = ["ours", "ffmpeg", "gstreamer"]
    loopback = args.only in ("all", "loopback")
    plan = (loopback_plan(args, senders) if loopback else []) + (link_plan(args) if args.only != "loopback" else [])
    plan = [entry for entry in plan if wanted(args, entry)]
    # A filtered run measures senders alone: the receivers need the full set of recordings.
    loopback = loopback and not any((args.senders, args.scenes, args.rates, args.sizes))
    print(f"Casting benchmark: scene on Xvfb, {args.seconds:g} s measured per run after {args.warmup:g} s "
          f"warm-up; link rows over an emulated link of {args.link_rate_mbit:g} Mbit/s, jitter "
          f"{args.link_jitter_ms:g} ms and loss {args.link_loss_percent:g} % each way; workdir {bench.workdir}\n",
          flush=True)
    print(SEND_LEGEND + "\n", flush=True)
    print(head(SEND_HEAD, SEND_COLUMNS), flush=True)
    try:
        for entry in plan:
            bench.send_run(*entry)
        if loopback:
            receive_side(bench, args)
    finally:
        bench.close()

    lines = ratios(bench.results)
    print("\nRatios of ours to each peer (same scene, size, rate, cores, link):")
    print("\n".join(lines) if lines else "  not available: our sender did not run")
    with open(args.json, "w") as f:
        json.dump({"seconds": args.seconds, "warmup": args.warmup, "cpus": os.cpu_count(),
                   "legend": {"send": SEND_LEGEND, "receive": RECV_LEGEND},
                   "results": bench.results, "ratios": lines}, f, indent=2)
    print(f"\nJSON: {args.json}")


def receive_side(bench, args):
    """The encoders alone, then the recordings replayed into each receiver."""
    print("\nEncoders alone, same pictures (ours: FFEncoder; peer: ffmpeg's libx264 with its conversion):")
    print(head(ENCODE_HEAD, ENCODE_COLUMNS), flush=True)
    for kind in ["desktop"] if args.smoke else ["desktop", "motion"]:
        for cores in [None] if args.smoke else [None, "0,1"]:
            bench.encoder_run(kind, 1280 if args.smoke else 1920, 720 if args.smoke else 1080, cores)
    print("\n" + RECV_LEGEND + "\n" + head(RECV_HEAD, RECV_COLUMNS), flush=True)
    streams = [(k, v) for k, v in bench.recordings.items() if k[3] == 25 and k[4] in ("ffmpeg", "ours")
               and (k[1], k[2]) == ((1280, 720) if args.smoke else (1920, 1080))]
    for (kind, width, height, _, source), path in streams:
        label = f"{kind} {width}x{height} ({source})"
        runs = [(cores, mode, 25) for cores in ([None] if args.smoke else [None, "0,1"])
                for mode in ("paced", "unpaced")]
        # A 60 frames a second mirror on two cores: the same recording, replayed faster.
        runs.append(("0,1", "paced", 60))
        for cores, mode, rate in runs:
            for receiver in ("ours", "ffmpeg"):
                if receiver == "ffmpeg":
                    bench.decode_run("ffmpeg", path, label, width, height, mode, None, cores, rate)
                    bench.decode_run("ffmpeg", path, label, width, height, mode, (1280, 720), cores, rate)
                else:
                    bench.decode_run("ours", path, label, width, height, mode, None, cores, rate)


if __name__ == "__main__":
    main()
