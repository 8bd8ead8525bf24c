#!/usr/bin/env bash
# Plays the whole game at random through the driver, from a new storage folder:
#   chaos.sh DRIVER SEED COUNT [DRIVER OPTIONS...]
# Prints the driver's answer and fails when the driver fails, as a sanitized one does at its first report.
set -euo pipefail
driver=$1 seed=$2 count=$3
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
answer=$(echo "chaos $seed $count" | "$driver" --storage "$storage" "${@:4}")
echo "$answer"
[[ $answer == '{"ok":true'* && $answer != *'"running":false'* ]]
