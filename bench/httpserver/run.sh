#!/usr/bin/env bash
# Load benchmark of the file sharing server: bench/httpserver/run.sh [seconds] [connections]
#
# Starts our server (bench_httpserver, release build) and nginx on loopback, both serving
# the same folder, drives each with wrk for a bounded time and connection count, on a
# small file (served from our cache) and a 1 MiB file (streamed), and prints requests/s,
# latency percentiles, errors and peak resident memory of both, with ratios.
# As root it runs in a private network namespace, so nothing but loopback is touched.
set -euo pipefail

duration=${1:-10}
connections=${2:-200}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if ! command -v wrk >/dev/null || ! command -v nginx >/dev/null; then
    mapfile -t packages < <(sed 's/#.*//' "$root/scripts/packages/bench.txt" | awk 'NF {print $1}')
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${packages[@]}"
fi

if [ "$(id -u)" = 0 ] && [ "${CORVANE_BENCH_NETNS:-0}" != 1 ]; then
    exec unshare -n -- env CORVANE_BENCH_NETNS=1 "$0" "$@"
fi
[ "${CORVANE_BENCH_NETNS:-0}" = 1 ] && ip link set lo up

cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_httpserver -j4 >/dev/null
server_bin="$root/build/release/bench/httpserver/bench_httpserver"

work=$(mktemp -d /tmp/corvane-bench.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_DATA_HOME="$work/data"
docroot="$XDG_DATA_HOME/CorvaneCastClient"
mkdir -p "$HOME" "$docroot" "$work/nginx"
head -c 4096 /dev/urandom >"$docroot/small.bin"
head -c 1048576 /dev/urandom >"$docroot/large.bin"
# nginx workers run as an unprivileged user; let them read the folder.
chmod -R a+rX "$work"

# One handler thread per connection: allow the benchmark's connections (default is 100).
cat >"$work/webserver.ini" <<INI
[listener]
maxThreads=$((connections + 8))
[docroot]
INI

cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
    access_log off;
    sendfile on;
    keepalive_requests 1000000;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    server {
        listen 127.0.0.1:8889;
        root $docroot;
    }
}
CONF

wait_for_port() {
    for _ in $(seq 1 200); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
        sleep 0.05
    done
    echo "nothing listens on port $1" >&2
    return 1
}

# Peak resident memory in KiB of a process and its children (nginx workers).
peak_rss() {
    local total=0 pid
    for pid in "$1" $(pgrep -P "$1" || true); do
        total=$((total + $(awk '/VmHWM/ {print $2}' "/proc/$pid/status")))
    done
    echo "$total"
}

start_server() {
    case "$1" in
    corvane) QT_LOGGING_RULES="*.debug=false" "$server_bin" "$work/webserver.ini" 2>"$work/corvane.log" &
        server_pid=$!; wait_for_port 8888; port=8888 ;;
    nginx) nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx.log" &
        server_pid=$!; wait_for_port 8889; port=8889 ;;
    esac
    pids+=("$server_pid")
}

declare -A result
run_one() { # server file
    start_server "$1"
    local out="$work/wrk-$1-$2.txt"
    wrk -t4 -c"$connections" -d"${duration}s" --timeout 5s --latency "http://127.0.0.1:$port/$2" >"$out"
    local rss
    rss=$(peak_rss "$server_pid")
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    local rps p50 p90 p99 sock non2xx
    rps=$(awk '/^Requests\/sec:/ {print $2}' "$out")
    p50=$(awk '$1 == "50%" {print $2}' "$out")
    p90=$(awk '$1 == "90%" {print $2}' "$out")
    p99=$(awk '$1 == "99%" {print $2}' "$out")
    sock=$(awk '/Socket errors:/ {gsub(",", ""); print $4 + $6 + $8 + $10}' "$out")
    non2xx=$(awk '/Non-2xx or 3xx responses:/ {print $5}' "$out")
    result[$1,$2]="$rps ${p50:-?} ${p90:-?} ${p99:-?} $(( ${sock:-0} + ${non2xx:-0} )) $rss"
}

# Latency text of wrk (e.g. 1.20ms, 850.00us, 1.02s) in microseconds.
to_us() {
    awk -v v="$1" 'BEGIN { n = v + 0; if (v ~ /us$/) print n; else if (v ~ /ms$/) print n * 1000;
        else if (v ~ /s$/) print n * 1000000; else print 0 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }

for file in small.bin large.bin; do
    run_one corvane "$file"
    run_one nginx "$file"
done

echo "wrk: ${duration} s, ${connections} connections, 4 threads, loopback; nginx $(nginx -v 2>&1 | sed 's/.*\///')"
printf '%-10s %-8s %12s %10s %10s %10s %8s %12s\n' file server "requests/s" p50 p90 p99 errors "peak RSS KiB"
for file in small.bin large.bin; do
    for server in corvane nginx; do
        read -r rps p50 p90 p99 errors rss <<<"${result[$server,$file]}"
        printf '%-10s %-8s %12s %10s %10s %10s %8s %12s\n' "$file" "$server" "$rps" "$p50" "$p90" "$p99" "$errors" "$rss"
    done
    read -r crps c50 c90 c99 cerr crss <<<"${result[corvane,$file]}"
    read -r nrps n50 n90 n99 nerr nrss <<<"${result[nginx,$file]}"
    printf '%-10s %-8s %12s %10s %10s %10s %8s %12s\n' "$file" "ratio" "$(ratio "$crps" "$nrps")" \
        "$(ratio "$(to_us "$c50")" "$(to_us "$n50")")" "$(ratio "$(to_us "$c90")" "$(to_us "$n90")")" \
        "$(ratio "$(to_us "$c99")" "$(to_us "$n99")")" "-" "$(ratio "$crss" "$nrss")"
done
echo "ratio = corvane / nginx; errors = socket errors + answers other than 2xx/3xx"
