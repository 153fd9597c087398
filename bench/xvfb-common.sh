# Shared by bench/idle-cpu and bench/window-startup: a private X server, the
# editor's build, and the CPU and memory figures of a process.

build_dir=${BUILD:-build}
editor=$build_dir/pixolant

need_tools() {
    local tool
    for tool in Xvfb xdotool "$@"; do
        if ! command -v "$tool" > /dev/null; then
            echo "$(basename "$0"): $tool is missing, skipped"
            exit 0
        fi
    done
}

# Starts Xvfb on the first free display number and exports DISPLAY.
start_x_server() {
    local number
    for number in $(seq 90 140); do
        [ -e /tmp/.X$number-lock ] && continue
        Xvfb :$number -screen 0 1600x1200x24 -nolisten tcp > /dev/null 2>&1 &
        x_server=$!
        export DISPLAY=:$number
        local tries
        for tries in $(seq 100); do
            xdpyinfo > /dev/null 2>&1 && return 0
            kill -0 $x_server 2> /dev/null || break
            sleep 0.05
        done
    done
    echo "$(basename "$0"): no X server could be started" >&2
    exit 1
}

stop_x_server() {
    [ -n "${x_server:-}" ] && kill $x_server 2> /dev/null && wait $x_server 2> /dev/null
    return 0
}

# Clock ticks of CPU time (user + system) the process has used so far.
cpu_ticks() {
    # The command name in field 2 may hold blanks: count from the closing parenthesis.
    sed 's/^.*) //' /proc/$1/stat | awk '{ print $12 + $13 }'
}

# Waits until a visible window whose name matches the pattern exists; prints its id.
wait_for_window() {
    local id
    for _ in $(seq 2000); do
        id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.005
    done
    return 1
}

now_ns() { date +%s%N; }

peak_memory_kb() { awk '/^VmHWM:/ { print $2 }' /proc/$1/status; }
