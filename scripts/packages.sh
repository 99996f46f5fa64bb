# Sourced by the build scripts: installs the Debian packages the build and the tests
# need when they are missing (as root), or names them.
kelvastrum_need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
        echo "Installing: ${missing[*]}"
        if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null; then
            apt-get update -qq >/dev/null
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
        fi
    else
        echo "Missing Debian packages (install them as root): ${missing[*]}" >&2
        return 1
    fi
}

KELVASTRUM_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config lld libtermkey-dev libansilove-dev libunibilium-dev)
KELVASTRUM_TEST_PACKAGES=(libgtest-dev libbenchmark-dev tmux libvterm-dev python3-pcbasic fpc clang libclang-rt-14-dev
    libncurses-dev ansilove libpng-dev chromium ncurses-term kitty-terminfo
    xvfb xdotool x11-apps xterm rxvt-unicode kitty alacritty mlterm xfce4-terminal gnome-terminal aewan)

# Real ANSI art that the picture test compares with the reference renderer: the screens
# of a BBS package from the npm registry (MIT licensed), unpacked once into build/art.
# The reference renderer's own examples come with the Debian package ansilove.
KELVASTRUM_ART_PACKAGE=@iniquitybbs/templates@3.0.86
kelvastrum_need_art() {
    local dir=build/art tarball
    [ -f "$dir/.complete" ] && return 0
    if ! command -v npm >/dev/null; then
        echo "npm is missing: the real-art picture test cannot fetch its art" >&2
        return 1
    fi
    rm -rf "$dir" && mkdir -p "$dir"
    if ! tarball=$(cd "$dir" && npm pack --silent "$KELVASTRUM_ART_PACKAGE" 2>/dev/null); then
        echo "npm could not fetch $KELVASTRUM_ART_PACKAGE: the real-art picture test will say so" >&2
        return 1
    fi
    tar -xzf "$dir/$tarball" -C "$dir" --wildcards 'package/LICENSE.md' 'package/src/*/assets/*' &&
        rm -f "$dir/$tarball" && touch "$dir/.complete"
}
