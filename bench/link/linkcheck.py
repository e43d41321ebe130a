#!/usr/bin/env python3
"""Checks the emulated link against what it is asked to be: for each shape, ping from the
far side (round trip and loss) and a bulk TCP transfer from the far side for a few seconds
(throughput against the rate cap). Runs in a private network namespace (bench/link/run.sh
puts it there). Prints one line per shape, "ok" when the figures are where they belong."""

import argparse
import os
import socket
import subprocess
import sys
import threading
import time

from emulated_link import NEAR_ADDRESS, EmulatedLink

BULK_PORT = 5201
# The far side's sender: writes as fast as the link takes for the given seconds.
BULK_CLIENT = """
import socket, sys, time
s = socket.create_connection((sys.argv[1], int(sys.argv[2])))
block = bytes(65536)
end = time.monotonic() + float(sys.argv[3])
while time.monotonic() < end:
    s.sendall(block)
s.close()
"""


def bulk_transfer(link, seconds):
    """Megabits per second received on the near side, after the first second."""
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((NEAR_ADDRESS, BULK_PORT))
    server.listen(1)
    samples = []

    def serve():
        conn, _ = server.accept()
        with conn:
            while True:
                data = conn.recv(1 << 16)
                if not data:
                    return
                samples.append((time.monotonic(), len(data)))

    thread = threading.Thread(target=serve, daemon=True)
    thread.start()
    subprocess.run(link.far_command([sys.executable, "-c", BULK_CLIENT, NEAR_ADDRESS, str(BULK_PORT),
                                     str(seconds + 1)]), check=True)
    thread.join(10)
    server.close()
    if not samples:
        return 0.0
    start = samples[0][0] + 1.0
    counted = [(t, n) for t, n in samples if t >= start]
    if len(counted) < 2:
        return 0.0
    return sum(n for _, n in counted[1:]) * 8 / (counted[-1][0] - counted[0][0]) / 1e6


def check(delay_line, rtt_ms, jitter_ms, loss_percent, rate_mbit, seconds):
    with EmulatedLink(delay_line, rtt_ms, jitter_ms, loss_percent, rate_mbit) as link:
        (rtt, loss) = link.ping(count=200 if loss_percent else 40, interval=0.01)
        mbit = bulk_transfer(link, seconds) if not loss_percent else None
    verdicts = []
    if rtt is None:
        verdicts.append("no ping answers")
    else:
        # Two TUN devices and the delay line add a few tenths of a millisecond; a busy
        # machine delays the odd ping itself, which shows in the mean only.
        # Jitter applies each way, so a round trip varies by twice as much.
        if not rtt_ms - 2 * jitter_ms - 0.1 <= rtt[0] <= rtt_ms + 0.6:
            verdicts.append(f"shortest round trip {rtt[0]:.2f} ms, asked {rtt_ms}")
        if not rtt_ms - 0.5 <= rtt[1] <= rtt_ms + jitter_ms + 1.0:
            verdicts.append(f"mean round trip {rtt[1]:.2f} ms, asked {rtt_ms}")
        # Each way loses loss_percent: a round trip survives (1 - p)^2 of the time.
        expected_loss = 100 * (1 - (1 - loss_percent / 100) ** 2)
        if abs(loss - expected_loss) > max(3.0, expected_loss * 0.6):
            verdicts.append(f"loss {loss:.1f} %, expected {expected_loss:.1f}")
    # The cap counts whole IP packets: TCP's payload is about 96.5 % of it.
    if mbit is not None and rate_mbit and not (0.85 * rate_mbit <= mbit <= 1.02 * rate_mbit):
        verdicts.append(f"throughput {mbit:.1f} Mbit/s, cap {rate_mbit}")
    shown = "-/-/-" if rtt is None else "/".join(f"{v:.2f}" for v in rtt)
    print(f"rtt {rtt_ms:>4} ms jitter {jitter_ms:>3} ms loss {loss_percent:>3} % cap {rate_mbit:>4} Mbit/s | "
          f"ping min/avg/max {shown} ms, loss {loss if loss is not None else '-'} % | "
          f"bulk {'-' if mbit is None else f'{mbit:.1f}'} Mbit/s | "
          + ("ok" if not verdicts else "OFF: " + "; ".join(verdicts)), flush=True)
    return not verdicts


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--delay-line", required=True)
    parser.add_argument("--seconds", type=float, default=3.0, help="measured seconds of each bulk transfer")
    args = parser.parse_args()
    shapes = [(0, 0, 0, 50), (2, 0, 0, 50), (5, 0, 0, 50), (10, 0, 0, 50), (10, 0, 0, 10), (5, 2, 0, 50),
              (5, 0, 5, 50)]
    good = all([check(args.delay_line, *shape, args.seconds) for shape in shapes])
    print("link check: " + ("every shape as asked" if good else "some shapes are off"))
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
