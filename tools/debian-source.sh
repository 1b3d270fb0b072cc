# Sourced by the scripts that build a lean copy of a library from Debian's own source (tools/lean-*.sh).
# fetch_debian_source PACKAGE VERSION FOLDER: the source package PACKAGE of that Debian VERSION, unpacked (its
# Debian patches applied) into FOLDER/source, fetched with apt through a private configuration that leaves the
# system's sources alone: apt checks the index's signature against Debian's archive keyring, and the files
# against the index. Exits 2 when the source cannot be had (offline, an unknown version).
fetch_debian_source() {
  local package=$1 version=$2 folder=$3
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  [ -f "$keyring" ] || { echo "lean: $keyring is missing (package debian-archive-keyring)" >&2; exit 2; }
  command -v dpkg-source >/dev/null || { echo "lean: dpkg-source is missing (package dpkg-dev)" >&2; exit 2; }
  mkdir -p "$folder/lists/partial" "$folder/cache/archives/partial"
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  cat >"$folder/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
SOURCES
  local apt_options=(-o Dir::Etc::SourceList="$folder/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$folder/lists" -o Dir::Cache="$folder/cache" -o APT::Sandbox::User="$(id -un)"
    -o Acquire::Retries=2 -qq)
  if ! (cd "$folder" && apt-get "${apt_options[@]}" update && apt-get "${apt_options[@]}" source --download-only \
        "$package=$version") >"$folder/apt.log" 2>&1; then
    echo "lean: could not fetch the source of $package $version:" >&2
    grep -E '^(E|W):' "$folder/apt.log" | head -3 >&2 || true
    exit 2
  fi
  (cd "$folder" && dpkg-source --no-check -x "${package}_"*.dsc source >/dev/null)
}
