# shellcheck shell=sh
# as_root COMMAND [ARGUMENT...]: runs the command as root, directly when root
# already, else through sudo. Sourced by the scripts that install packages
# (POSIX sh, for setup.sh). sudo resets the environment, so settings go in
# through env: as_root env DEBIAN_FRONTEND=noninteractive apt-get ...
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}
