#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as .clang-format says.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== format: clang-format --dry-run -Werror over the tree"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
