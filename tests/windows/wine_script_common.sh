# Shared by the Wine desktop scripts; sourced after they set wine_run and exe.
# Gives winpath and fail, a work folder, and a clean-up that leaves no program
# behind holding ctest's output when a check fails ($runner: its pid).
winpath() { printf 'Z:%s' "${1//\//\\}"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
runner=""
cleanup() {
  if [ -n "$runner" ] && kill -0 "$runner" 2>/dev/null; then
    "$wine_run" taskkill /f /im "$(basename "$exe")" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
