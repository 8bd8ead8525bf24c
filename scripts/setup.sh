# Shared by ./play and ./check: installs what is missing, then builds. Sourced from the project root.

install_packages() {
  local package missing=()
  while read -r package; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done < <(grep -vE '^(#|$)' debian-packages.txt)
  ((${#missing[@]})) || return 0

  echo "Installing: ${missing[*]}"
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build TARGET...
build() {
  [[ -f build/build.ninja ]] || cmake -S . -B build -G Ninja
  cmake --build build --target "$@"
}

# build_sanitized TARGET...: the same in build-sanitize/, under the memory and undefined-behaviour checks,
# with the content of build/.
build_sanitized() {
  [[ -f build-sanitize/build.ninja ]] ||
    cmake -S . -B build-sanitize -G Ninja -DNIMBO_SANITIZE=ON -DNIMBO_CONTENT_FROM="$PWD/build"
  cmake --build build-sanitize --target "$@"
}
