# Sourced by the end-to-end scripts whose cases need permissions to bite.
# need_unprivileged <dir> <program>...: as an ordinary user nothing happens;
# as root the programs are run as the user nobody (the folder is handed to
# it) when setpriv can do that and nobody may run them, and the case is
# skipped (exit 77) otherwise.
as_user=()
need_unprivileged() {
  [ "$(id -u)" -ne 0 ] && return 0
  local dir="$1"; shift
  if command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1; then
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    local program usable=1
    for program in "$@"; do "${as_user[@]}" test -x "$program" || usable=0; done
    if [ "$usable" -eq 1 ]; then
      chown -R nobody: "$dir"
      return 0
    fi
    as_user=()
  fi
  echo "skipped: root reads and writes anywhere"
  exit 77
}
