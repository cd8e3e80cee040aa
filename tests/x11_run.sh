#!/bin/bash
# Runs a program under an Xvfb of its own, on a display the server chooses.
# usage: x11_run.sh PROGRAM [ARGS...]
set -u
set -o pipefail
. "$(dirname "$0")/e2e/lib.sh"
e2e_begin x11
x_server xvfb Xvfb -screen 0 640x480x24
"$@"
