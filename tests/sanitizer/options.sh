# shellcheck shell=bash
# The sanitizers' options for every run of the game and its tests: a leak or
# any report ends the program, with the suppressions kept beside this file.
# Sourced by scripts/test.sh and scripts/soak.sh.
sanitizer_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$sanitizer_folder/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$sanitizer_folder/tsan.supp"
