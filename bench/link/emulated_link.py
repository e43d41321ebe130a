"""The emulated link of the benchmarks: the delay line (bench/link/delay_line) joins this
process's network namespace ("near") to a namespace that the delay line makes ("far")
through one TUN device on each side. Programs started with `far_command` run on the far
side and reach the near side at NEAR_ADDRESS. The two addresses (the benchmarking range)
exist only inside these two namespaces, so nothing reaches a real network."""

import re
import subprocess

NEAR_ADDRESS = "198.18.0.2"
FAR_ADDRESS = "198.18.0.1"
NEAR_DEVICE = "linknear"
FAR_DEVICE = "linkfar"


class EmulatedLink:
    def __init__(self, delay_line, rtt_ms, jitter_ms=0.0, loss_percent=0.0, rate_mbit=50.0, queue_ms=100.0):
        self.rtt_ms = rtt_ms
        self.shape = {"rtt_ms": rtt_ms, "jitter_ms": jitter_ms, "loss_percent": loss_percent,
                      "rate_mbit": rate_mbit, "queue_ms": queue_ms}
        self.proc = subprocess.Popen(
            [delay_line, "--delay-ms", str(rtt_ms / 2), "--jitter-ms", str(jitter_ms), "--loss-percent",
             str(loss_percent), "--rate-mbit", str(rate_mbit), "--queue-ms", str(queue_ms),
             "--near", NEAR_DEVICE, "--far", FAR_DEVICE], stdout=subprocess.PIPE, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            self.proc.wait()
            raise RuntimeError("the delay line did not start (root and /dev/net/tun are needed)")
        self.netns = f"/proc/{self.proc.pid}/ns/net"
        self.counters = {}
        try:
            self._ip([], "addr", "add", NEAR_ADDRESS, "peer", FAR_ADDRESS, "dev", NEAR_DEVICE)
            self._ip([], "link", "set", NEAR_DEVICE, "up")
            far = ["nsenter", f"--net={self.netns}", "--"]
            self._ip(far, "link", "set", "lo", "up")
            self._ip(far, "addr", "add", FAR_ADDRESS, "peer", NEAR_ADDRESS, "dev", FAR_DEVICE)
            self._ip(far, "link", "set", FAR_DEVICE, "up")
        except subprocess.CalledProcessError:
            self.close()
            raise

    @staticmethod
    def _ip(prefix, *args):
        subprocess.run(prefix + ["ip"] + list(args), check=True)

    def far_command(self, argv):
        """argv run on the far side of the link."""
        return ["nsenter", f"--net={self.netns}", "--"] + list(argv)

    def ping(self, count=20, interval=0.05):
        """Round trips from the far side to the near side: (min, avg, max) ms and loss %."""
        out = subprocess.run(self.far_command(["ping", "-n", "-q", "-c", str(count), "-i", str(interval),
                                               NEAR_ADDRESS]), capture_output=True, text=True).stdout
        rtt = re.search(r"= ([\d.]+)/([\d.]+)/([\d.]+)/", out)
        loss = re.search(r"([\d.]+)% packet loss", out)
        return (tuple(float(v) for v in rtt.groups()) if rtt else None,
                float(loss.group(1)) if loss else None)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                out, _ = self.proc.communicate(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                out, _ = self.proc.communicate()
            for line in out.splitlines():
                parts = line.split()
                if len(parts) == 9:
                    self.counters[parts[0]] = {parts[i]: int(parts[i + 1]) for i in range(1, 9, 2)}
        return self.counters

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
