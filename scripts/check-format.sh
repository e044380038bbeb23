#!/bin/sh
# Checks that the C++ lines a change touches follow .clang-format; the rest of
# each file is left as it is (the tree is not reformatted wholesale).
#
#   scripts/check-format.sh [BASE]   compare against BASE (a commit or branch)
#   MIRELUND_FORMAT_BASE=<ref>       the same through the environment
#
# Without a base: on a branch, the merge base with main (origin/main when
# there is no local main); on main itself, or in a clean CI clone of it, the
# previous commit, so the check covers the newest commit. Uncommitted changes
# are checked too. Exit status 1 with the needed changes as a diff when a
# touched line is off; `git clang-format <base>` then applies them.
set -eu
cd "$(dirname "$0")/.."

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1 || ! command -v git-clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format and git-clang-format are needed (Debian package clang-format)" >&2
    exit 2
fi
if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "check-format: not a git checkout, nothing to compare; skipped"
    exit 0
fi

base=${1:-${MIRELUND_FORMAT_BASE:-}}
if [ -z "$base" ]; then
    main=""
    for candidate in main origin/main; do
        if git rev-parse -q --verify "$candidate^{commit}" >/dev/null; then
            main=$candidate
            break
        fi
    done
    if [ -n "$main" ]; then
        base=$(git merge-base HEAD "$main" 2>/dev/null || true)
    fi
    # On main (or level with it) the change to check is the newest commit.
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
        if git rev-parse -q --verify "HEAD~1^{commit}" >/dev/null; then
            base=$(git rev-parse HEAD~1)
        else
            echo "check-format: no earlier commit to compare with (a single-commit or shallow clone); skipped"
            exit 0
        fi
    fi
fi
git rev-parse -q --verify "$base^{commit}" >/dev/null || { echo "check-format: unknown base '$base'" >&2; exit 2; }

echo "check-format: lines changed since $(git rev-parse --short "$base")"
diff=$(git clang-format --binary "$CLANG_FORMAT" --extensions cpp,h,hpp,cc,cxx --diff "$base" 2>&1) || true
case "$diff" in
    "" | "no modified files to format" | "clang-format did not modify any files")
        echo "check-format: OK"
        exit 0
        ;;
esac
echo "$diff"
echo "check-format: the lines above do not follow .clang-format; 'git clang-format $(git rev-parse --short "$base")' fixes them" >&2
exit 1
