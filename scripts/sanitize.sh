#!/usr/bin/env bash
# Builds everything with sanitizers in a build directory of its own and runs the tests there:
#   scripts/sanitize.sh address,undefined   the whole suite under AddressSanitizer and UBSan (build-asan-ubsan)
#   scripts/sanitize.sh thread              the threaded tests under ThreadSanitizer (build-tsan)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitizers="${1:-}"

# The tests that run the plug-in on more than one thread at once.
threaded_tests='Threads\.|RestoreWhileProcessing|AValueChangedDuringABlockTakesEffectAtTheNextBlock'

case "$sanitizers" in
    address,undefined | undefined,address)
        name=asan-ubsan
        selection=()
        # The long pass of the state fuzz test; the normal run keeps its bounded count.
        export QUILLANDROME_FUZZ_ITERATIONS="${QUILLANDROME_FUZZ_ITERATIONS:-100000}"
        ;;
    thread)
        name=tsan
        selection=(--tests-regex "$threaded_tests")
        ;;
    *)
        echo "usage: scripts/sanitize.sh address,undefined | thread" >&2
        exit 2
        ;;
esac

build_dir="${QUILLANDROME_SANITIZE_BUILD_DIR:-$root/build-$name}"

# Light optimisation and line tables only: quicker to build, and reports still name file and line.
flags="-O1 -g1 -DNDEBUG"
bash "$root/scripts/build.sh" "$build_dir" RelWithDebInfo \
    -DQUILLANDROME_SANITIZERS="$sanitizers" -DQUILLANDROME_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags"

suppressions="$root/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan.supp"

xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --test-dir "$build_dir" --output-on-failure --timeout 900 --parallel "${QUILLANDROME_JOBS:-$(nproc)}" "${selection[@]}"
