# The two commands: `make demo` runs the survey in the sample host, `make test` runs every
# test. Both first install what a fresh Debian 12 machine lacks (as root).
#
# Both DLLs are products: the PE32 one for 32-bit hosts (the primary one) and the x86-64 one
# for 64-bit hosts. make test runs the Windows suite of each under Wine. Where the kernel
# cannot run 32-bit programs (some virtual machines), wine32 cannot start: the PE32 build is
# still made and its files checked, and the Windows tests and the demo run on the x86-64
# build only.
.PHONY: all deps native win32 win64 readout test demo dist bench clean

WINE32_RUNS = ./tools/wine32-runs.sh

all: native win32

deps:
	@./tools/install-deps.sh

native: deps
	cmake --preset native >/dev/null
	cmake --build --preset native

win32: deps
	cmake --preset win32 -DSURVEY_WINE_TESTS=$$($(WINE32_RUNS) && echo ON || echo OFF) >/dev/null
	cmake --build --preset win32

win64: deps
	cmake --preset win64 >/dev/null
	cmake --build --preset win64

# survey-answers as people run it: an optimised build without sanitizers,
# build/release/bin/survey-answers (the native preset's copy is the tests' sanitizer build).
readout: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

test: native win32 win64
	ctest --preset native
	@if ! $(WINE32_RUNS); then \
	  echo "make test: this kernel cannot run 32-bit programs, so wine32 cannot start;"; \
	  echo "make test: the PE32 DLL's files are checked, its Windows tests run only on the x86-64 build."; \
	fi
	ctest --preset win32
	ctest --preset win64

demo: all
	@if $(WINE32_RUNS); then ./tools/demo.sh build/win32; else \
	  echo "demo: this kernel cannot run 32-bit programs: the x86-64 build runs under wine64."; \
	  $(MAKE) --no-print-directory win64 && SURVEY_WINE_ARCH=win64 ./tools/demo.sh build/win64; fi

# Figures, never pass/fail on time: both DLLs' sizes and imports, the 1000-survey soak, and
# the readout's summary of 10,000 and 100,000 files against an awk tally.
bench: win32 win64 readout
	./tools/bench.sh
	./tools/bench-readout.sh

# The host kit: dist/survey-<version>/ with a folder per architecture, its zip and
# SHA256SUMS (see README, "The host kit").
dist: win32 win64
	./tools/make-dist.sh dist build/win32 build/win64

clean:
	rm -rf build dist
