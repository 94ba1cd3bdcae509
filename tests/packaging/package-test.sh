#!/usr/bin/env bash
# The Debian package made from this build: built with CPack, unpacked into a
# clean root, its files and fields checked, the installed program run, the
# desktop entry and AppStream data validated. With TARVELIN_SYSTEM_PACKAGE_TEST=1
# (CI, as root, on a throw-away machine) it is also installed with apt and
# removed again, and nothing of it may stay behind.
#     package-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"

missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli od; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: the package test needs ${missing[*]} (scripts/install-deps installs them)"
  exit 77
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack did not build the package"
fi
debs=("$work"/out/tarvelin_*_*.deb)
[ -f "${debs[0]}" ] || fail "no tarvelin_<version>_<arch>.deb in $(ls "$work/out")"
deb="${debs[0]}"
echo "built $(basename "$deb")"

# Fields: dependencies from the libraries linked, the plugins Qt loads, office suite only recommended.
depends="$(dpkg-deb -f "$deb" Depends)"
recommends="$(dpkg-deb -f "$deb" Recommends)"
for dep in libqt6core6 libqt6widgets6 libsqlite3-0 libc6 libqt6sql6-sqlite libqt6svg6; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
grep -q libreoffice <<<"$depends" && fail "LibreOffice must not be required: $depends"
grep -q libreoffice-writer <<<"$recommends" || fail "Recommends lacks LibreOffice: $recommends"
[ "$(dpkg-deb -f "$deb" Package)" = tarvelin ] || fail "wrong package name"

# Everything under /usr, nothing of the tests or the build tools.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
if grep -v '^\./usr/' "$work/contents" | grep -v '^\./$' | grep -q .; then
  fail "files outside /usr: $(grep -v '^\./usr/' "$work/contents" | grep -v '^\./$' | head -5)"
fi
if grep -Eq '/(tst_[^/]*|tarvelin_render_icon|[^/]*\.(py|a|o))$' "$work/contents"; then
  fail "test or build files packaged: $(grep -E '/(tst_[^/]*|tarvelin_render_icon|[^/]*\.(py|a|o))$' "$work/contents" | head -5)"
fi

root="$work/root"
dpkg -x "$deb" "$root"
for f in usr/bin/tarvelin \
         usr/share/applications/org.tarvelin.Tarvelin.desktop \
         usr/share/metainfo/org.tarvelin.Tarvelin.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/tarvelin.svg \
         usr/share/man/man1/tarvelin.1.gz \
         usr/share/doc/tarvelin/copyright \
         usr/share/doc/tarvelin/changelog.gz \
         usr/share/tarvelin/help/index.html; do
  [ -s "$root/$f" ] || fail "missing /$f"
done
[ -x "$root/usr/bin/tarvelin" ] || fail "/usr/bin/tarvelin is not executable"
for size in 48 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/tarvelin.png"
  [ -s "$png" ] || fail "missing ${size}x${size} icon"
  read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
  w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
  h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "${size}x${size} icon is ${w}x${h}"
done
gzip -dc "$root/usr/share/man/man1/tarvelin.1.gz" | grep -q '^\.TH TARVELIN 1' || fail "the manual page does not read"

# The delivered templates, all of them, where the installed program looks for them.
expected=$(cd "$source/templates" && find . -type f ! -path './tools/*' ! -path './src/*' \
             ! -name '*.py' ! -name '*.md' ! -name '*.sh' | sort)
actual=$(cd "$root/usr/share/tarvelin/templates" && find . -type f | sort)
[ -n "$expected" ] || fail "no templates in the source tree"
[ "$expected" = "$actual" ] || fail "installed templates differ: $(diff <(echo "$expected") <(echo "$actual") | head -5)"

desktop-file-validate "$root/usr/share/applications/org.tarvelin.Tarvelin.desktop" || fail "desktop entry"
grep -q '^Categories=.*Office;' "$root/usr/share/applications/org.tarvelin.Tarvelin.desktop" || fail "not in Office"
grep -q '^Name\[ru\]=Тарвелин$' "$root/usr/share/applications/org.tarvelin.Tarvelin.desktop" || fail "no Russian name"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.tarvelin.Tarvelin.metainfo.xml" || fail "AppStream data"

# The installed copy works, and writes only into its data folder.
(cd "$root" && find . | sort) >"$work/before"
export TARVELIN_HOME="$work/home"
"$root/usr/bin/tarvelin" --create-database "$work/school.sqlite" || fail "--create-database from the installed copy"
out="$("$root/usr/bin/tarvelin" --check-database "$work/school.sqlite")" || fail "--check-database: $out"
grep -q 'исправна' <<<"$out" || fail "unexpected verdict: $out"
(cd "$root" && find . | sort) >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the program wrote into its installation: $(diff "$work/before" "$work/after" | head -5)"

if [ "${TARVELIN_SYSTEM_PACKAGE_TEST:-0}" = 1 ]; then
  [ "$(id -u)" = 0 ] || fail "TARVELIN_SYSTEM_PACKAGE_TEST=1 needs root"
  if dpkg-query -W -f='${Status}' tarvelin 2>/dev/null | grep -q 'install ok installed'; then
    fail "tarvelin is installed on this machine already; the test installs and removes it"
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt install"; }
  dpkg -L tarvelin >"$work/installed"
  [ "$(command -v tarvelin)" = /usr/bin/tarvelin ] || fail "tarvelin is not on the PATH"
  tarvelin --create-database "$work/system.sqlite" || fail "--create-database from /usr/bin"
  desktop-file-validate /usr/share/applications/org.tarvelin.Tarvelin.desktop || fail "installed desktop entry"
  apt-get remove -y -qq tarvelin >>"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt remove"; }
  left=()
  while IFS= read -r f; do
    if [ -f "$f" ] || [ -L "$f" ]; then left+=("$f"); fi
  done <"$work/installed"
  [ ${#left[@]} -eq 0 ] || fail "left behind after removal: ${left[*]:0:5}"
  [ -d /usr/share/tarvelin ] && fail "/usr/share/tarvelin left behind"
  if dpkg-query -W -f='${Status}' tarvelin 2>/dev/null | grep -qv 'not-installed'; then
    fail "dpkg still knows tarvelin: $(dpkg-query -W -f='${Status}' tarvelin)"
  fi
  echo "installed with apt, started, removed: nothing left"
fi
echo "package test passed"
