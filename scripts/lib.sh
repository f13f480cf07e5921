# Shared by scripts/test and scripts/demo: installs what is missing and starts the services that the
# tests and the demo need. Sourced, not run.

VX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VX_BUILD=${VX_BUILD:-$VX_ROOT/build}

VX_PACKAGES=(
  cmake ninja-build g++ pkg-config git
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5svg5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  libqt5opengl5-dev qttools5-dev qttools5-dev-tools
  libsqlite3-dev libavcodec-dev libavformat-dev libavfilter-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  libuchardet-dev
  xvfb xauth pulseaudio pulseaudio-utils dbus dbus-x11 openssl curl nginx-light libgl1-mesa-dri espeak-ng
  fonts-noto-ui-core fonts-noto-core fonts-roboto-unhinted
  desktop-file-utils appstream dpkg-dev lintian clang-format
)

vx_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

vx_install() {
  local missing=()
  local p
  for p in "${VX_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  vx_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive vx_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Builds the TARGETs named, with what they need, or everything (tests and benches too) when none is named.
# A failed build stops the caller with the compiler's messages; a compiler cache is used when present.
vx_build() {
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # CI builds treat every warning as an error; a developer's build only shows them.
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  cmake -S "$VX_ROOT" -B "$VX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_WERROR="$werror" \
    "${launcher[@]}" >/dev/null
  local log status=0
  log=$(mktemp)
  cmake --build "$VX_BUILD" -j "$(nproc)" "${targets[@]}" -- --quiet >"$log" 2>&1 || status=$?
  grep -v '^\[' "$log" || true
  rm -f "$log"
  if [ "$status" -ne 0 ]; then
    echo "build failed" >&2
    return "$status"
  fi
}

# A PulseAudio daemon with a null sink, so that audio output works without a sound card.
vx_start_pulse() {
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --start --exit-idle-time=-1 >/dev/null 2>&1 || true
    local i
    for i in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  pactl info >/dev/null 2>&1 || { echo "pulseaudio did not start" >&2; return 1; }
  if ! pactl list short sinks 2>/dev/null | grep -q vxnull; then
    pactl load-module module-null-sink sink_name=vxnull >/dev/null
  fi
  pactl set-default-sink vxnull
}

# An X server for what needs a real window; DISPLAY is exported for the caller. A lock or socket left
# behind by a server that is gone is cleared first, so a stale file never stands in for a running server.
vx_start_xvfb() {
  export DISPLAY=${VX_DISPLAY:-:97}
  local n=${DISPLAY#:}
  local lock=/tmp/.X$n-lock
  if [ -e "$lock" ] && kill -0 "$(tr -d ' ' < "$lock")" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    return 0
  fi
  rm -f "$lock" "/tmp/.X11-unix/X$n"
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  local i
  for i in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}
