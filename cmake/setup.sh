# The set-up that ./run and ./test share: missing packages installed, build folders configured and built.
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${BRINDLEMOOR_JOBS:-$(nproc)}
export BRINDLEMOOR_JOBS=$jobs
export CCACHE_DIR=${CCACHE_DIR:-$root/.cache/ccache}

# Installs the packages of packages.txt that are not installed, through sudo unless this is root.
install_missing_packages() {
    local wanted installed missing=() package
    mapfile -t wanted < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$root/packages.txt")
    installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null |
        awk '$1 == "ii" { print $2 }') || true
    for package in "${wanted[@]}"; do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}" >&2
            echo "Install them as root, or install sudo." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing the missing packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure FOLDER [CMAKE ARGUMENTS...]: a Release build with clang-19 and Ninja, configured once.
configure() {
    local folder=$1
    shift
    [ -f "$root/$folder/build.ninja" ] && return
    echo "Configuring $folder/"
    cmake -S "$root" -B "$root/$folder" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER=clang++-19 "$@"
}

# build FOLDER [TARGET...]: builds those targets in it (everything when none is named), saying nothing when nothing
# is out of date.
build() {
    local folder=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$root/$folder" -j "$jobs" "${targets[@]}" |
        sed -u -E '/^\[[0-9]+\/[0-9]+\] (Re-checking globbed directories|Building the content)/d'
}
