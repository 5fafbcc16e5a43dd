#!/usr/bin/env bash
# Runs a command under an X server of its own, the one the tests expect: Xvfb with one
# 1280x1024 screen at 24 bits. -noreset keeps the server from resetting whenever its last
# client leaves, which it otherwise does, refusing the connections made meanwhile: a test
# starting just as every running test is off the server would find no X server.
#     scripts/xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
