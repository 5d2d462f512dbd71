# Sourced by the scripts of the Wine tests (POSIX sh).
#
# A Wine test that cannot run here (no win32 build, no Wine or X tool, no display) skips with
# exit code 77 on a developer's machine, saying why. On CI (CI=true) it fails instead: there a
# skipped test would let the run pass without the plug-in having been checked at all.

cannot_run() {
  echo "$(basename "$0"): cannot run: $*"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}

# need_programs PROGRAM...: each one on PATH.
need_programs() {
  for wt_program in "$@"; do
    command -v "$wt_program" >/dev/null 2>&1 || cannot_run "$wt_program is not installed (scripts/setup.sh installs it)"
  done
}

# need_files FILE...: each one built by the win32 preset.
need_files() {
  for wt_file in "$@"; do
    [ -f "$wt_file" ] || cannot_run "no $wt_file (build the win32 preset first)"
  done
}

# start_display DEFAULT_RANGE GEOMETRY: Xvfb on the first free display number whose server
# really comes up, from VD_DISPLAYS ("FIRST LAST" or "FIRST-LAST") or else DEFAULT_RANGE;
# exports DISPLAY and leaves the server's process id in $xvfb for the caller to stop.
start_display() {
  wt_range=$(printf '%s' "${VD_DISPLAYS:-$1}" | tr '-' ' ')
  set -- $wt_range "$2"
  xvfb=""
  wt_n=$1
  while [ "$wt_n" -le "$2" ]; do
    if [ ! -e "/tmp/.X$wt_n-lock" ] && [ ! -e "/tmp/.X11-unix/X$wt_n" ]; then
      Xvfb ":$wt_n" -screen 0 "${3}x24" -nolisten tcp >/dev/null 2>&1 &
      xvfb=$!
      wt_tries=0
      while [ "$wt_tries" -lt 50 ] && [ ! -e "/tmp/.X11-unix/X$wt_n" ] && kill -0 "$xvfb" 2>/dev/null; do
        sleep 0.1
        wt_tries=$((wt_tries + 1))
      done
      if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$wt_n" ]; then
        export DISPLAY=":$wt_n"
        return 0
      fi
      kill "$xvfb" 2>/dev/null || true
      xvfb=""
    fi
    wt_n=$((wt_n + 1))
  done
  cannot_run "no display could be started in $1-$2"
}

# end_wine PREFIX: stops the prefix's Wine server and removes the folder it kept its socket
# in (outside the prefix, in TMPDIR); the next run makes it again.
end_wine() {
  WINEPREFIX="$1" wineserver -k 2>/dev/null || true
  WINEPREFIX="$1" wineserver -w 2>/dev/null || true
  wt_server=$(cat "$1/wineserver" 2>/dev/null || true)
  case "$wt_server" in
    wine-*) case "$wt_server" in */*) ;; *) rm -rf "${TMPDIR:-/tmp}/$wt_server" ;; esac ;;
  esac
}
