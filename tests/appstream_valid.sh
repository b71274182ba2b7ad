#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Validates the metainfo (validate FILE) or an installed tree (validate-tree ROOT) with every
# hint AppStream has, pedantic ones included: none may be reported but the one accepted below.
# Usage: appstream_valid.sh APPSTREAMCLI validate|validate-tree PATH
set -eu
appstreamcli=$1 command=$2 path=$3

# Moravel has no web site to name: AppStream 1.0 warns of the missing homepage, 0.16 does not.
# validate-tree indents its issues under each file's name.
accepted='^ *W: [^ ]+:~: url-homepage-missing$'

status=0
report=$("$appstreamcli" "$command" --pedantic --no-net "$path" 2>&1) || status=$?
issues=$(printf '%s\n' "$report" | grep -E '^ *[EWIP]: ' || true)
others=$(printf '%s\n' "$issues" | grep -vE "$accepted" || true)
if [ -n "$others" ]; then
  printf '%s\n' "$report" >&2
  echo "appstream_valid: appstreamcli $command reports more than the missing homepage (above)" >&2
  exit 1
fi
# The accepted warning alone fails the command; without it, nothing may.
if [ "$status" -ne 0 ] && [ -z "$issues" ]; then
  printf '%s\n' "$report" >&2
  echo "appstream_valid: appstreamcli $command failed with status $status (above)" >&2
  exit 1
fi
printf '%s\n' "$report"
